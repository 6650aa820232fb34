/*
 * Loads a whole keyword file into memory, finds value lines by their keyword and parses them,
 * echoing keywords and values to a log. The calls go in order: open splits the input into lines,
 * find_keyword copies the value line after a match into current_, and a read_values overload
 * parses that copy. Reading consumes nothing, so a second read_values starts again at the first
 * value of the same line. A missing file or keyword lets the run go on, whereas values that are
 * too few or unreadable end the process.
 */
#include "engine/foundation/keyword_file.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "engine/foundation/clock.h"
#include "engine/foundation/field_reading.h"
#include "engine/foundation/fixed_text.h"
#include "engine/foundation/free_format.h"
#include "engine/foundation/messages.h"
#include "engine/foundation/process_exit.h"

namespace korva {

namespace {

std::string_view left_adjusted(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

// A comment line after a keyword: "**" after leading blanks (letters
// upper-cased for the test), or "C" or "'" in the first column.
bool is_comment(std::string_view line) {
  std::string head(left_adjusted(line).substr(0, 2));
  upper_case_latin1(head, 2);
  // The column-one tests use the unadjusted line, so a value line starting there with C or an
  // apostrophe is skipped as a comment; one leading blank prevents that.
  return head == "**" || (!line.empty() && (line[0] == 'C' || line[0] == '\''));
}

std::string date_text(const LocalTime& t) { return long_stamp(t).substr(0, 10); }
std::string time_text(const LocalTime& t) { return long_stamp(t).substr(12, 8); }

}  // namespace

std::string KeywordFile::log_name_for(std::string_view file_name) {
  const std::size_t dot = file_name.size() > 1 ? file_name.find('.', 1) : std::string_view::npos;
  std::string log = std::string(dot == std::string_view::npos ? file_name : file_name.substr(0, dot)) + ".log";
  // "run.log" would be its own log, emptied while it is read.
  if (log == file_name) log = std::string(file_name) + ".log";
  return log;
}

void KeywordFile::open(std::string_view file_name, bool rewind, bool& found) {
  close();
  const std::string name(trim_blanks(file_name));
  std::ifstream in(name, std::ios::binary);
  if (!in) {
    print_free(FreeLine().text("Error opening file: ").text(name));
    found = false;
    return;
  }
  name_ = name;
  // The entries of lines_ are views into text_, so text_ must be complete before the split and
  // stay unchanged until lines_ is cleared.
  text_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  lines_.clear();
  // Empty lines are kept so that positions match line numbers in the file; a final line feed adds
  // no extra line.
  for (std::size_t pos = 0; pos < text_.size();) {
    std::size_t end = text_.find('\n', pos);
    if (end == std::string::npos) end = text_.size();
    std::string_view line(text_.data() + pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_.push_back(line);
    pos = end + 1;
  }
  next_line_ = 0;
  current_.clear();
  current_number_ = 0;
  rewind_ = rewind;
  found = true;

  log_name_ = log_name_for(name_);
  log_ = std::fopen(log_name_.c_str(), "w");
  const LocalTime now = current_time();
  for (const std::string& line :
       {std::string("C"), std::string("C Log file"), std::string("C"), "C Date: " + date_text(now),
        "C Time: " + time_text(now), std::string("C"), std::string("C"),
        "C Data read from file: " + name_, std::string("C"), std::string("C")}) {
    write_text_line(log_, line);
  }
}

bool KeywordFile::find_keyword(std::string_view keyword) {
  const std::string_view wanted = trim_blanks(keyword);
  // Without rewinding, the search resumes after the last value line, so keywords must be asked for
  // in file order, and a failed search leaves later ones nothing to scan.
  if (rewind_) next_line_ = 0;
  while (next_line_ < lines_.size()) {
    if (trim_trailing(left_adjusted(lines_[next_line_++])) != wanted) continue;
    while (next_line_ < lines_.size() && is_comment(lines_[next_line_])) ++next_line_;
    if (next_line_ < lines_.size()) {
      current_ = std::string(lines_[next_line_]);
      current_number_ = ++next_line_;
    } else {
      // A keyword with no value line after it still counts as found; the empty current_ then makes
      // a read of any value stop.
      current_.clear();
      current_number_ = 0;
    }
    write_log_line(wanted);
    return true;
  }
  return false;
}

void KeywordFile::find_keyword_reporting(std::string_view keyword) {
  if (!find_keyword(keyword)) {
    print_free(FreeLine().text("Error finding line: ").text(trim_blanks(keyword)));
  }
}

// Tokens are views into current_, valid until a search, open or close changes it; anything after
// the wanted number of values is ignored.
std::vector<std::string_view> KeywordFile::value_tokens(std::size_t wanted) {
  std::vector<std::string_view> tokens;
  const std::string_view line = current_;
  std::size_t i = 0;
  while (tokens.size() < wanted && i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == ',') {
      ++i;
      continue;
    }
    if (c == '\'' || c == '"') {
      const std::size_t close = line.find(c, i + 1);
      // An unclosed quote takes the rest of the line. For 'a b',3 the closing quote is at index 4,
      // so the token is a b and scanning resumes at the comma.
      const std::size_t end = close == std::string_view::npos ? line.size() : close;
      tokens.push_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
      continue;
    }
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != ',') ++j;
    tokens.push_back(line.substr(i, j - i));
    i = j;
  }
  if (tokens.size() < wanted) {
    print_error("Keyword file " + name_ + ": line " + std::to_string(current_number_) +
                " does not hold the values asked for: \"" + current_ + "\"");
    engine_exit(kFatalExitStatus);
  }
  return tokens;
}

namespace {

[[noreturn]] void unreadable(const std::string& file, std::size_t line, std::string_view token) {
  print_error("Keyword file " + file + ": line " + std::to_string(line) + " holds \"" +
              std::string(token) + "\", which cannot be read as asked");
  engine_exit(kFatalExitStatus);
}

}  // namespace

void KeywordFile::read_values(std::span<std::int32_t> values) {
  const auto tokens = value_tokens(values.size());
  FreeLine echo;
  for (std::size_t k = 0; k < values.size(); ++k) {
    const auto value = parse_list_integer(tokens[k]);
    if (!value) unreadable(name_, current_number_, tokens[k]);
    values[k] = *value;
    echo.integer(*value);
  }
  write_text_line(log_, echo.str());
}

void KeywordFile::read_values(std::span<double> values) {
  const auto tokens = value_tokens(values.size());
  FreeLine echo;
  for (std::size_t k = 0; k < values.size(); ++k) {
    const auto value = parse_list_real(tokens[k]);
    if (!value) unreadable(name_, current_number_, tokens[k]);
    values[k] = *value;
    echo.real(*value);
  }
  write_text_line(log_, echo.str());
}

void KeywordFile::read_values(std::span<std::string> values) {
  const auto tokens = value_tokens(values.size());
  FreeLine echo;
  for (std::size_t k = 0; k < values.size(); ++k) {
    values[k] = std::string(tokens[k]);
    echo.text(values[k]);
  }
  write_text_line(log_, echo.str());
}

void KeywordFile::read_values(double& real, std::int32_t& integer) {
  const auto tokens = value_tokens(2);
  const auto r = parse_list_real(tokens[0]);
  if (!r) unreadable(name_, current_number_, tokens[0]);
  const auto i = parse_list_integer(tokens[1]);
  if (!i) unreadable(name_, current_number_, tokens[1]);
  real = *r;
  integer = *i;
  write_text_line(log_, FreeLine().real(real).integer(integer).str());
}

void KeywordFile::write_log_line(std::string_view text) {
  write_text_line(log_, FreeLine().text(text).str());
}

void KeywordFile::write_text_line(std::FILE* out, std::string_view text) {
  write_line(text, out);
  // Flushing each line puts it in the log before a later bad value can end the process.
  if (out != nullptr) std::fflush(out);
}

void KeywordFile::close() {
  if (log_ != nullptr) std::fclose(log_);
  // The null pointer keeps a repeated close, as from open or the destructor, from closing the
  // stream twice.
  log_ = nullptr;
  lines_.clear();
  text_.clear();
  current_.clear();
}

void upper_case_latin1(std::string& text, std::int64_t count) {
  const std::size_t n =
      count <= 0 ? 0 : std::min(text.size(), static_cast<std::size_t>(count));
  for (std::size_t k = 0; k < n; ++k) {
    // Plain char may be signed, and 0xE5 would then be negative and miss these comparisons; as
    // unsigned it matches and becomes 0xC5.
    const auto c = static_cast<unsigned char>(text[k]);
    if ((c >= 'a' && c <= 'z') || c == 0xE5 || c == 0xE6 || c == 0xF8) {
      text[k] = static_cast<char>(c - 32);
    }
  }
}

}  // namespace korva
