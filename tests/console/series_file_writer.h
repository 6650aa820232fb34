// Load and wave time-series files for the readers' tests: label lines that
// say which line they are, header values at the start of their lines and
// rows of 25-column fields, each value right-aligned in its field.
#pragma once

#include <string>
#include <vector>

namespace korva::console::console_test {

// `text` right-aligned in a 25-column series field.
inline std::string series_field(const std::string& text) {
  return text.size() < 25 ? std::string(25 - text.size(), ' ') + text : text;
}

// One row line: every value in its own 25-column field.
inline std::string series_row(const std::vector<std::string>& values) {
  std::string line;
  for (const std::string& value : values) line += series_field(value);
  return line;
}

struct SeriesHeader {
  std::string seeds = "1";
  std::string steps = "2";
  std::string time_step = "0.5";
  std::string current = "0.25";  // wave files only
  std::string word = "Yes";      // the lift or acceleration word
};

// Lines of a load file: labels 1, 3, 5, 7, 9-11, header values on 2, 4, 6, 8.
inline std::vector<std::string> load_file_lines(const SeriesHeader& h,
                                                const std::vector<std::string>& rows) {
  std::vector<std::string> lines = {"load label 1", h.seeds,        "load label 3", h.steps,
                                    "load label 5", h.time_step,    "load label 7", h.word,
                                    "load label 9", "load label 10", "load label 11"};
  lines.insert(lines.end(), rows.begin(), rows.end());
  return lines;
}

// Lines of a wave file: labels 1-4, 6, 8, 10, 12, 14-19, values on 5, 7, 9,
// 11, 13.
inline std::vector<std::string> wave_file_lines(const SeriesHeader& h,
                                                const std::vector<std::string>& rows) {
  std::vector<std::string> lines = {"wave label 1", "wave label 2", "wave label 3",
                                    "wave label 4", h.seeds,        "wave label 6",
                                    h.steps,        "wave label 8", h.time_step,
                                    "wave label 10", h.current,     "wave label 12",
                                    h.word};
  for (int k = 14; k <= 19; ++k) lines.push_back("wave label " + std::to_string(k));
  lines.insert(lines.end(), rows.begin(), rows.end());
  return lines;
}

// `lines` as a file text with LF or CRLF line ends.
inline std::string file_text(const std::vector<std::string>& lines, bool crlf = false) {
  std::string text;
  for (const std::string& line : lines) text += line + (crlf ? "\r\n" : "\n");
  return text;
}

}  // namespace korva::console::console_test
