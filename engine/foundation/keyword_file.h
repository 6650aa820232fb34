// Reader of keyword files: keyword lines, each followed (after optional
// comment lines) by one line of values, with everything read echoed into a
// log file beside the input.  Comment lines after a keyword start with "**"
// (after leading blanks), or with "C" or "'" in the first column.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korva {

class KeywordFile {
 public:
  KeywordFile() = default;
  KeywordFile(const KeywordFile&) = delete;
  KeywordFile& operator=(const KeywordFile&) = delete;
  ~KeywordFile() { close(); }

  // Opens `file_name` (leading and trailing blanks ignored) and its log
  // (see log_name_for); `rewind`: every keyword search starts at the top.
  // A missing file prints "Error opening file: " with the name; found is
  // then false.
  void open(std::string_view file_name, bool rewind, bool& found);

  // Positions the reader on the value line after `keyword` (leading and
  // trailing blanks ignored) and echoes the keyword to the log.  Returns
  // false at the end of the file.
  bool find_keyword(std::string_view keyword);
  // The same; a keyword not found prints "Error finding line: " with it.
  void find_keyword_reporting(std::string_view keyword);

  // Reads the leading values of the current value line (free format: blank
  // or comma separated) and echoes them to the log on one line.  1 to 5
  // integers, 1 to 5 reals, 1 to 4 texts, or one real and one integer.  A
  // line without enough readable values stops with an error line naming the
  // file and the line.
  void read_values(std::span<std::int32_t> values);
  void read_values(std::span<double> values);
  void read_values(std::span<std::string> values);
  void read_values(double& real, std::int32_t& integer);

  // Writes `text` to the log as a free-format line.
  void write_log_line(std::string_view text);
  // Writes `text` as one line to `out`.
  static void write_text_line(std::FILE* out, std::string_view text);

  const std::string& input_file_name() const { return name_; }
  const std::string& log_file_name() const { return log_name_; }
  const std::string& current_line() const { return current_; }

  // Closes the input and the log.
  void close();

  // The log of `file_name`: the name up to its first "." (searched from the
  // second character) followed by ".log"; the whole name followed by ".log"
  // when it has no "." or when the cut would name the input itself.
  static std::string log_name_for(std::string_view file_name);

 private:
  std::vector<std::string_view> value_tokens(std::size_t wanted);

  std::string name_;
  std::string log_name_;
  std::string text_;                    // the whole input, read at open
  std::vector<std::string_view> lines_;  // views into text_, CR dropped
  std::size_t next_line_ = 0;           // index of the next line to read
  std::size_t current_number_ = 0;      // 1-based line number of current_
  std::string current_;
  bool rewind_ = false;
  std::FILE* log_ = nullptr;
};

// Upper-cases the first `count` characters of `text` (clamped to its
// length): a-z and the Latin-1 letters 0xE5, 0xE6, 0xF8, by subtracting 32.
void upper_case_latin1(std::string& text, std::int64_t count);

}  // namespace korva
