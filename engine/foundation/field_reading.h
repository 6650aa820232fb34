// Reading column-formatted input: whole text lines (LF or CRLF), values in
// fixed fields (the case file and the time-series files), and values in a
// blank-or-comma separated list (the coefficient tables, a free word of a
// line).  Raw text never reaches the C library's number conversion: every
// field is checked character by character and handed on in one clean form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace korva {

// ------------------------------------------------------------ whole lines

// Reads the next line of `in` into `line`, without its line feed and without
// one carriage return before it (or at the end of the last line).  False,
// with `line` empty, when the input has ended or failed before the line.
bool read_text_line(std::istream& in, std::string& line);

// ------------------------------------------------------------ fixed fields

// Statuses of one value read from a fixed field.
inline constexpr int kFieldRead = 0;
inline constexpr int kFieldEndOfFile = -1;
inline constexpr int kFieldEndOfLine = -2;
inline constexpr int kFieldInvalid = 64;    // value set to 0
inline constexpr int kFieldFileError = 1;   // the stream failed (device error)

// Digits of a real field written without a decimal point count as decimals.
inline constexpr int kImpliedDecimals = 15;

template <class T>
struct FieldValue {
  T value{};
  int status = kFieldRead;
};

// The `width` columns of `line` from column `first` (1-based): what the line
// holds of them; columns beyond its end count as blanks for the readers below.
std::string_view field_columns(std::string_view line, std::size_t first, std::size_t width);

// The real written in `field`.  Blanks (' ') are ignored wherever they stand;
// a comma ends the field; an optional sign, digits with at most one point,
// then optionally an exponent: E or D (either case) with an optional sign,
// or a sign alone, followed by digits.  Without a point the last
// `implied_decimals` digits are decimals ('5' is 5E-15, '5.' is 5).  An
// all-blank field is 0.  Anything else (a tab, a second point, letters,
// no digits, a value beyond the range of a double) gives 0 with status
// kFieldInvalid.  The value is correctly rounded.
FieldValue<double> read_fixed_real(std::string_view field,
                                   int implied_decimals = kImpliedDecimals);

// The 32-bit integer written in `field`: blanks ignored, a comma ends the
// field, an optional sign and digits; all blank is 0.  Anything else (a
// point, an exponent, a value outside the 32-bit range) gives 0 with status
// kFieldInvalid.
FieldValue<std::int32_t> read_fixed_integer(std::string_view field);

// What the reading of a real field makes of it that its writer may not
// mean, for a field that reads without failure.
struct RealFieldNotice {
  enum class Kind {
    none,
    implied_decimals,  // digits but no decimal point, a value other than 0
    decimal_comma,     // a comma followed by digits ended the field
  };
  Kind kind = Kind::none;
  std::string written;     // the field without its leading and trailing blanks
  std::string suggestion;  // the number written as probably meant; may be empty
};

// The notice of `field` as read_fixed_real reads it: none for a field that
// is blank, fails to read, holds a decimal point (before any comma) or
// reads as 0.  The suggestion of implied decimals puts the point after the
// last mantissa digit ('400' -> '400.', '4E2' -> '4.E2'); that of a decimal
// comma puts a point in its place ('400,5' -> '400.5') where that reads.
RealFieldNotice real_field_notice(std::string_view field, int implied_decimals = kImpliedDecimals);

// Fixed fields taken in order from the lines of a stream, as rows of a time
// series are read: a field takes the next `width` columns of the current
// line; a comma ends it early and the next field starts after the comma.
// When the line ends before the field is complete the field takes the
// characters present, the read ends with kFieldEndOfLine and the next read
// starts at the beginning of the next line.
class FieldCursor {
 public:
  explicit FieldCursor(std::istream& in) : in_(in) {}

  // The rest of the current line, or the next whole line when no line is
  // under way.  Status kFieldRead, kFieldEndOfFile or kFieldFileError.
  int read_line(std::string& line);

  // The next real field of `width` columns (see read_fixed_real).  At the
  // end of the input: status kFieldEndOfFile and value 0 (not to be stored).
  // A conversion failure reports kFieldInvalid even when the line also ended.
  FieldValue<double> real_field(std::size_t width, int implied_decimals = kImpliedDecimals);
  // The characters of the field the last real_field read (up to a comma
  // that ended it); valid until the next read.
  std::string_view last_field() const;

  // Leaves the current line.  When no line is under way (right after an end
  // of line) one whole line is skipped, so a row that ran over its line
  // costs the following line.
  void skip_rest_of_line();

 private:
  int fetch();

  std::istream& in_;
  std::string line_;
  std::size_t position_ = 0;
  std::size_t field_start_ = 0;
  std::size_t field_size_ = 0;
  bool in_line_ = false;
};

// ------------------------------------------------------- blank-or-comma lists

// Characters that separate the words of a list: blank, tab, carriage return.
bool is_list_blank(char c);
// Characters that end a word of a list: those above and the comma.
bool ends_list_word(char c);

// One item of a blank-or-comma list.
struct ListItem {
  enum class Kind { word, null_value, end_of_line };
  Kind kind = Kind::end_of_line;
  std::string_view text;  // the word; empty for the other kinds
};

// Walks the items of a list across lines.  A comma right after a word only
// separates; a comma with no word since the previous comma (or since the
// start of the list) is a null value.
class ListScanner {
 public:
  // Starts a new list (the next comma is a null value unless a word comes first).
  void start_list() { word_since_comma_ = false; }

  // The next item of `line` from `position` (0-based), which is moved past
  // it; end_of_line when only separators remain.
  ListItem next(std::string_view line, std::size_t& position);

 private:
  bool word_since_comma_ = false;
};

// A list real: optional '+' or '-', digits, point, exponent with E or D (a
// D stands for E); nothing else, finite, at most 63 characters.
std::optional<double> parse_list_real(std::string_view word);

// A list integer: optional sign and decimal digits within the 32-bit range.
std::optional<std::int32_t> parse_list_integer(std::string_view word);

}  // namespace korva
