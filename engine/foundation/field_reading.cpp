/*
 * Turns input text into numbers by two routes: fixed columns, where blanks vanish inside a number
 * and a missing point shifts the value, and separated lists, where a blank ends the word. A fixed
 * real goes through split_real, which checks it and gathers its digits, then compose_real, which
 * rounds once in std::from_chars. FieldCursor cuts such fields from a stream, and its buffered
 * line and position carry over between calls, so calls must follow the order of the input.
 * ListScanner remembers just whether a word came since the last comma. Bad text comes back as a
 * status or an empty optional.
 */
#include "engine/foundation/field_reading.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/foundation/fixed_text.h"

namespace korva {

// ------------------------------------------------------------ whole lines

bool read_text_line(std::istream& in, std::string& line) {
  // std::getline leaves the string untouched when the stream has already failed, so without this
  // an old line would survive the end of the input.
  line.clear();
  if (!std::getline(in, line)) {
    // A last line without a line feed still counts as a line.
    if (line.empty()) return false;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // An empty line also returns true, so callers must test the result and not whether `line` is
  // empty.
  return true;
}

// ------------------------------------------------------------ fixed fields

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_exponent_letter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

// Largest exponent kept exactly; beyond it every nonzero value is out of
// range for a double anyway.
constexpr long kExponentCap = 100000;

// The parts of a real field once its characters have been checked.
struct RealParts {
  bool negative = false;
  // A view into the digit buffer the caller passed to split_real, which must outlive these parts.
  std::string_view digits;  // all mantissa digits in order, point removed
  std::size_t digit_count = 0;
  long decimals = 0;        // digits after the point, or the implied ones
  long exponent = 0;
  // Stays true when no character but blanks comes before the comma; `digits` is then unset and the
  // caller returns 0 without composing.
  bool blank = true;
};

// Checks `field` and collects its parts; false when it holds anything that
// is not a real.  `digits` receives the mantissa digits.
bool split_real(std::string_view field, int implied_decimals, char* digits, RealParts& parts) {
  enum class Stage { start, mantissa, exponent_start, exponent };
  Stage stage = Stage::start;
  bool point = false;
  bool exponent_negative = false;
  bool exponent_digit = false;
  long after_point = 0;
  for (const char c : field) {
    if (c == ',') break;
    if (c == ' ') continue;
    parts.blank = false;
    switch (stage) {
      case Stage::start:
        stage = Stage::mantissa;
        if (c == '+' || c == '-') {
          parts.negative = c == '-';
          continue;
        }
        // An unsigned first character already belongs to the mantissa and must be judged there.
        [[fallthrough]];
      case Stage::mantissa:
        if (is_digit(c)) {
          // At most one digit is stored per character, so a buffer as long as the field is enough.
          digits[parts.digit_count++] = c;
          if (point) ++after_point;
        } else if (c == '.' && !point) {
          point = true;
        } else if (parts.digit_count > 0 && is_exponent_letter(c)) {
          stage = Stage::exponent_start;
        } else if (parts.digit_count > 0 && (c == '+' || c == '-')) {
          // A sign after a digit starts an exponent without a letter: '1.5-3' is read as 1.5E-3.
          exponent_negative = c == '-';
          stage = Stage::exponent;
        } else {
          return false;
        }
        break;
      case Stage::exponent_start:
        if (c == '+' || c == '-') {
          exponent_negative = c == '-';
          stage = Stage::exponent;
          break;
        }
        [[fallthrough]];
      case Stage::exponent:
        if (!is_digit(c)) return false;
        stage = Stage::exponent;
        exponent_digit = true;
        // Capping at each step keeps a long run of exponent digits from overflowing the long.
        parts.exponent = std::min(parts.exponent * 10 + (c - '0'), kExponentCap);
        break;
    }
  }
  if (parts.blank) return true;
  if (parts.digit_count == 0) return false;
  // An exponent that was begun needs a digit, so '5E' and '5+' are refused.
  if (stage != Stage::mantissa && !exponent_digit) return false;
  if (exponent_negative) parts.exponent = -parts.exponent;
  // A written point overrides the implied decimals. '1.5E3' gives digits 15, decimals 1 and
  // exponent 3, hence 15e2; '4E2' with 15 implied gives 4e-13.
  parts.decimals = point ? after_point : implied_decimals;
  parts.digits = std::string_view(digits, parts.digit_count);
  return true;
}

// digits x 10^(exponent - decimals), correctly rounded; false when out of
// the range of a double.
bool compose_real(const RealParts& parts, char* buffer, double& value) {
  std::string_view digits = parts.digits;
  const std::size_t first = digits.find_first_not_of('0');
  // Zero is settled before any range check, so '0E99999' reads as 0, and a minus sign is kept as
  // -0.0.
  if (first == std::string_view::npos) {
    value = parts.negative ? -0.0 : 0.0;
    return true;
  }
  digits.remove_prefix(first);
  char* out = std::copy(digits.begin(), digits.end(), buffer);
  *out++ = 'e';
  // Folding the decimals into the exponent leaves a whole number and a power of ten, so the only
  // rounding is the one in from_chars.
  const long exponent = parts.exponent - parts.decimals;
  out = std::to_chars(out, out + 16, exponent).ptr;
  const auto [end, error] = std::from_chars(buffer, out, value);
  if (error != std::errc() || end != out || !std::isfinite(value)) return false;
  if (parts.negative) value = -value;
  return true;
}

FieldValue<double> invalid_real() { return {0.0, kFieldInvalid}; }

}  // namespace

std::string_view field_columns(std::string_view line, std::size_t first, std::size_t width) {
  // substr throws when it starts beyond the end, hence the test; it shortens a width that runs
  // over by itself. The result points into `line`.
  if (first == 0 || first > line.size()) return {};
  return line.substr(first - 1, width);
}

FieldValue<double> read_fixed_real(std::string_view field, int implied_decimals) {
  // Room for every digit of the field and the exponent written after them.
  constexpr std::size_t kStackField = 96;
  std::array<char, kStackField + 24> stack_digits;
  std::array<char, kStackField + 24> stack_text;
  std::string heap_digits, heap_text;
  char* digits = stack_digits.data();
  char* text = stack_text.data();
  // Usual fields stay on the stack; longer ones get heap buffers with the same 24 spare
  // characters, which hold the 'e' and up to 16 characters of exponent.
  if (field.size() > kStackField) {
    heap_digits.resize(field.size() + 24);
    heap_text.resize(field.size() + 24);
    digits = heap_digits.data();
    text = heap_text.data();
  }
  RealParts parts;
  if (!split_real(field, implied_decimals, digits, parts)) return invalid_real();
  if (parts.blank) return {0.0, kFieldRead};
  double value = 0.0;
  if (!compose_real(parts, text, value)) return invalid_real();
  return {value, kFieldRead};
}

namespace {

std::string without_blanks(std::string_view text) {
  std::string out;
  for (const char c : text)
    if (c != ' ') out.push_back(c);
  return out;
}

// `mantissa` (blanks removed) with a point after its last digit: before
// the exponent letter, or before a sign that follows a digit.
std::string with_point(const std::string& number) {
  std::size_t at = number.size();
  // Starts at 1 so that a leading sign is not taken for an exponent: '-4E2' becomes '-4.E2' and
  // '4+2' becomes '4.+2'.
  for (std::size_t k = 1; k < number.size(); ++k) {
    const char c = number[k];
    if (is_exponent_letter(c) || ((c == '+' || c == '-') && is_digit(number[k - 1]))) {
      at = k;
      break;
    }
  }
  return number.substr(0, at) + "." + number.substr(at);
}

// `text` when it reads without failure, else empty.
std::string if_readable(std::string text, int implied_decimals) {
  return read_fixed_real(text, implied_decimals).status == kFieldRead ? text : std::string();
}

}  // namespace

RealFieldNotice real_field_notice(std::string_view field, int implied_decimals) {
  RealFieldNotice notice;
  const FieldValue<double> read = read_fixed_real(field, implied_decimals);
  if (read.status != kFieldRead) return notice;
  const std::size_t comma = field.find(',');
  const std::string_view before = field.substr(0, comma);
  const bool point = before.find('.') != std::string_view::npos;
  bool decimal_comma = false;
  if (comma != std::string_view::npos) {
    const std::string_view after = trim_blanks(field.substr(comma + 1));
    // Only a digit after the comma suggests a decimal comma; '400, text' does not.
    decimal_comma = !after.empty() && is_digit(after.front());
  }
  if (decimal_comma) {
    notice.kind = RealFieldNotice::Kind::decimal_comma;
    const std::string after = without_blanks(field.substr(comma + 1));
    // With a point already before the comma, as in '1.5,2', a second one could not be read, so the
    // suggestion stays empty.
    if (!point) notice.suggestion = if_readable(without_blanks(before) + "." + after, implied_decimals);
  } else if (!point && read.value != 0.0) {
    notice.kind = RealFieldNotice::Kind::implied_decimals;
    notice.suggestion = if_readable(with_point(without_blanks(before)), implied_decimals);
  } else {
    return notice;
  }
  notice.written = std::string(trim_blanks(field));
  return notice;
}

FieldValue<std::int32_t> read_fixed_integer(std::string_view field) {
  // One more than the largest int32, which is the magnitude of the smallest one.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  bool blank = true, negative = false, digit = false;
  std::int64_t magnitude = 0;
  for (const char c : field) {
    if (c == ',') break;
    if (c == ' ') continue;
    if (blank && (c == '+' || c == '-')) {
      negative = c == '-';
      blank = false;
      continue;
    }
    blank = false;
    if (!is_digit(c)) return {0, kFieldInvalid};
    digit = true;
    // Saturates at a magnitude outside the range for either sign, so further digits cannot
    // overflow or bring the value back into range.
    magnitude = std::min(magnitude * 10 + (c - '0'), kLimit + 1);
  }
  if (blank) return {0, kFieldRead};
  if (!digit) return {0, kFieldInvalid};
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<std::int32_t>::max() ||
      value < std::numeric_limits<std::int32_t>::min())
    return {0, kFieldInvalid};
  return {static_cast<std::int32_t>(value), kFieldRead};
}

int FieldCursor::fetch() {
  // The position and the in-line flag change only after a successful read, so at the end of the
  // input a repeated call asks the stream again.
  if (!read_text_line(in_, line_)) return in_.bad() ? kFieldFileError : kFieldEndOfFile;
  position_ = 0;
  in_line_ = true;
  return kFieldRead;
}

int FieldCursor::read_line(std::string& line) {
  if (!in_line_) {
    const int status = fetch();
    if (status != kFieldRead) {
      line.clear();
      return status;
    }
  }
  // After a field that ended exactly at the end of the line, the rest is empty and still counts as
  // read.
  line.assign(line_, position_);
  in_line_ = false;
  return kFieldRead;
}

FieldValue<double> FieldCursor::real_field(std::size_t width, int implied_decimals) {
  if (!in_line_) {
    const int status = fetch();
    if (status != kFieldRead) return {0.0, status};
  }
  const std::string_view rest = std::string_view(line_).substr(position_);
  std::string_view field = rest.substr(0, width);
  field_start_ = position_;
  bool ended = false;
  const std::size_t comma = field.find(',');
  if (comma != std::string_view::npos) {
    field = field.substr(0, comma);
    position_ += comma + 1;
  } else {
    position_ += field.size();
    // Only a short field ends the line. With width 10, '1.5,2.25' gives 1.5 as read, then 2.25
    // with kFieldEndOfLine. A field that fills the line exactly leaves it open, and the next call
    // gets 0 with kFieldEndOfLine.
    ended = field.size() < width;
  }
  field_size_ = field.size();
  FieldValue<double> result = read_fixed_real(field, implied_decimals);
  if (ended) {
    in_line_ = false;
    // The value is still good with this status; an invalid field keeps its own status.
    if (result.status == kFieldRead) result.status = kFieldEndOfLine;
  }
  return result;
}

std::string_view FieldCursor::last_field() const {
  // The start is clamped because a failed fetch may have emptied the line since the field was
  // read, and substr would throw.
  return std::string_view(line_).substr(std::min(field_start_, line_.size()), field_size_);
}

void FieldCursor::skip_rest_of_line() {
  // A failed fetch needs no handling here, as there is no line to skip.
  if (!in_line_) fetch();
  in_line_ = false;
}

// ------------------------------------------------------- blank-or-comma lists

bool is_list_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool ends_list_word(char c) { return is_list_blank(c) || c == ','; }

// In '1,,2' the first comma separates, the second is a null value. The flag outlives the line, so
// a line ending in '3,' followed by one starting with ',' also gives a null value. Words are views
// into `line`.
ListItem ListScanner::next(std::string_view line, std::size_t& position) {
  while (position < line.size()) {
    const char c = line[position];
    if (is_list_blank(c)) {
      ++position;
      continue;
    }
    if (c == ',') {
      ++position;
      if (word_since_comma_) {
        word_since_comma_ = false;
        continue;
      }
      return {ListItem::Kind::null_value, {}};
    }
    std::size_t end = position;
    while (end < line.size() && !ends_list_word(line[end])) ++end;
    const std::string_view word = line.substr(position, end - position);
    position = end;
    word_since_comma_ = true;
    return {ListItem::Kind::word, word};
  }
  return {ListItem::Kind::end_of_line, {}};
}

std::optional<double> parse_list_real(std::string_view word) {
  std::array<char, 64> digits{};
  if (word.empty() || word.size() >= digits.size()) return std::nullopt;
  std::size_t length = 0;
  for (std::size_t k = 0; k < word.size(); ++k) {
    char c = word[k];
    if (k == 0 && c == '+') {
      // One sign only: from_chars would take a second one after the '+'.
      if (word.size() > 1 && (word[1] == '+' || word[1] == '-')) return std::nullopt;
      continue;
    }
    // from_chars knows no D exponent.
    if (c == 'd' || c == 'D') c = 'e';
    digits[length++] = c;
  }
  double value = 0.0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + length, value);
  // The end test refuses trailing characters such as '1.5x', and the finite test refuses 'inf' and
  // 'nan', which from_chars accepts.
  if (error != std::errc() || end != digits.data() + length || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<std::int32_t> parse_list_integer(std::string_view word) {
  // from_chars takes a minus but no plus, so the plus is removed here; the digit test then refuses
  // '+-5'.
  if (!word.empty() && word.front() == '+') {
    word.remove_prefix(1);
    if (word.empty() || !is_digit(word.front())) return std::nullopt;
  }
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // A word that is only partly a number, such as '12.0', stops at the point and is refused.
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

}  // namespace korva
