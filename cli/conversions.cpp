#include "cli/conversions.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <system_error>
#include <type_traits>

#include "engine/foundation/fixed_text.h"
#include "engine/foundation/number_forms.h"

namespace korva::cli {

namespace {

// Widths of the fixed-width texts.
constexpr std::size_t kWidthReal64 = 23;
constexpr std::size_t kWidthReal32 = 13;
template <typename Integer>
constexpr std::size_t integer_width() {
  if constexpr (sizeof(Integer) == 8) return 20;
  if constexpr (sizeof(Integer) == 4) return 11;
  if constexpr (sizeof(Integer) == 2) return 6;
  return 4;
}

std::string stars(std::size_t width) { return std::string(width, '*'); }

bool drops(optional_switch drop_sign) { return drop_sign.has_value(); }
bool compacts(optional_switch compact_form) { return compact_form.value_or(false); }

// ---- the exponent form of these texts -----------------------------------

// The special texts shared by every real form, without sign position.
const char* special_text(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0.0 ? "-Infinity" : "Infinity";
}

// `value` (finite) as "0.ddd" "E" sign e digits, with '-' for a negative
// value, right-aligned in `width`; asterisks when it does not fit (also an
// exponent needing more than `exponent_digits` digits).
std::string exponent_field(double value, int width, int digits, int exponent_digits) {
  if (width <= 0) return {};
  if (!std::isfinite(value)) {
    const std::string_view special = special_text(value);
    if (special.size() > static_cast<std::size_t>(width)) return stars(static_cast<std::size_t>(width));
    return std::string(static_cast<std::size_t>(width) - special.size(), ' ') + std::string{special};
  }
  if (digits < 1 || exponent_digits < 1) return stars(static_cast<std::size_t>(width));
  std::string body;
  if (value < 0.0) body += '-';  // -0.0 is written as zero
  body += "0.";
  int exponent = 0;
  if (value == 0.0) {
    body.append(static_cast<std::size_t>(digits), '0');
  } else {
    std::string buffer(static_cast<std::size_t>(digits) + 8, '0');
    exponent = korva::detail::decimal_digits(std::fabs(value), digits, buffer.data()) + 1;
    body.append(buffer, 0, static_cast<std::size_t>(digits));
  }
  body += 'E';
  body += exponent < 0 ? '-' : '+';
  std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
  if (magnitude.size() > static_cast<std::size_t>(exponent_digits)) {
    return stars(static_cast<std::size_t>(width));
  }
  body.append(static_cast<std::size_t>(exponent_digits) - magnitude.size(), '0');
  body += magnitude;
  if (body.size() > static_cast<std::size_t>(width)) return stars(static_cast<std::size_t>(width));
  return std::string(static_cast<std::size_t>(width) - body.size(), ' ') + body;
}

// Plain form of a real: the exponent form (or the special text behind a
// sign position), '+' for a value above zero, then the switches.
std::string real_plain(double value, std::size_t width, int digits, int exponent_digits,
                       optional_switch drop_sign, optional_switch compact_form) {
  std::string text;
  if (std::isfinite(value)) {
    text = exponent_field(value, static_cast<int>(width), digits, exponent_digits);
  } else {
    text = korva::padded(std::isnan(value) ? " NaN" : (value < 0.0 ? "-Infinity" : " Infinity"), width);
  }
  if (value > 0.0) text[0] = '+';
  if (drops(drop_sign)) text = korva::padded(std::string_view{text}.substr(1), width);
  if (compacts(compact_form)) compact_real_text(text);
  return text;
}

// ---- integers ------------------------------------------------------------

template <typename Integer>
std::uint64_t magnitude_of(Integer value) {
  const auto wide = static_cast<std::int64_t>(value);
  return wide < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(wide)
                  : static_cast<std::uint64_t>(wide);
}

template <typename Integer>
std::string integer_plain(Integer value, optional_switch drop_sign) {
  constexpr std::size_t width = integer_width<Integer>();
  std::string text = value < 0 ? "-" : "+";
  text += std::to_string(magnitude_of(value));
  if (drops(drop_sign)) text.erase(0, 1);
  return korva::padded(text, width);
}

template <typename Integer>
std::string integer_zero_padded(Integer value, std::optional<std::int32_t> digit_count) {
  constexpr std::size_t width = integer_width<Integer>();
  constexpr std::size_t digits = width - 1;
  const std::string magnitude = std::to_string(magnitude_of(value));
  const std::string all = std::string(digits - magnitude.size(), '0') + magnitude;
  if (!digit_count) return korva::padded(all, width);
  if (*digit_count <= 0) return std::string(width, ' ');
  const std::size_t kept = std::min(static_cast<std::size_t>(*digit_count), digits);
  return korva::padded(std::string_view{all}.substr(digits - kept), width);
}

// ---- text to number -------------------------------------------------------

// The first free-form item: leading blanks skipped, ended by a blank, a
// comma or a slash.  `none` when only blanks are left.
std::string_view first_item(std::string_view text, bool& none) {
  const auto start = text.find_first_not_of(' ');
  none = start == std::string_view::npos;
  if (none) return {};
  const auto rest = text.substr(start);
  return rest.substr(0, rest.find_first_of(" ,/"));
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

template <typename Integer>
std::int32_t read_integer(std::string_view item, Integer& value) {
  std::size_t i = 0;
  const bool negative = !item.empty() && item[0] == '-';
  if (!item.empty() && (item[0] == '-' || item[0] == '+')) i = 1;
  if (i == item.size()) return kConversionMalformed;
  for (std::size_t k = i; k < item.size(); ++k) {
    if (!is_digit(item[k])) return kConversionMalformed;
  }
  const std::uint64_t limit = negative ? magnitude_of(std::numeric_limits<Integer>::min())
                                       : static_cast<std::uint64_t>(std::numeric_limits<Integer>::max());
  std::uint64_t magnitude = 0;
  for (std::size_t k = i; k < item.size(); ++k) {
    const auto digit = static_cast<std::uint64_t>(item[k] - '0');
    if (magnitude > (limit - digit) / 10) return kConversionOutOfRange;
    magnitude = magnitude * 10 + digit;
  }
  // magnitude <= limit, so the negation and the cast stay in range.
  value = negative ? static_cast<Integer>(-static_cast<std::int64_t>(magnitude - 1) - 1)
                   : static_cast<Integer>(magnitude);
  return 0;
}

// Checks the real's form (sign, digits with an optional point, optional
// E/D exponent with an optionally signed integer) and converts the checked
// text, with the letter as 'e' and the sign taken off, by std::from_chars.
template <typename Real>
std::int32_t read_real(std::string_view item, Real& value) {
  std::size_t i = 0;
  const bool negative = !item.empty() && item[0] == '-';
  if (!item.empty() && (item[0] == '-' || item[0] == '+')) i = 1;
  std::string checked;
  std::size_t mantissa_digits = 0;
  bool point = false;
  for (; i < item.size(); ++i) {
    const char c = item[i];
    if (is_digit(c)) {
      ++mantissa_digits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    checked += c;
  }
  if (mantissa_digits == 0) return kConversionMalformed;
  if (i < item.size()) {
    const char letter = item[i];
    if (letter != 'e' && letter != 'E' && letter != 'd' && letter != 'D') return kConversionMalformed;
    checked += 'e';
    ++i;
    if (i < item.size() && (item[i] == '+' || item[i] == '-')) checked += item[i++];
    if (i == item.size()) return kConversionMalformed;
    for (; i < item.size(); ++i) {
      if (!is_digit(item[i])) return kConversionMalformed;
      checked += item[i];
    }
  }
  Real read{};
  const auto [end, error] =
      std::from_chars(checked.data(), checked.data() + checked.size(), read, std::chars_format::general);
  // Overflow, and underflow past the smallest subnormal, do not fit.
  if (error == std::errc::result_out_of_range) return kConversionOutOfRange;
  if (error != std::errc{} || end != checked.data() + checked.size()) return kConversionMalformed;
  value = negative ? -read : read;
  return 0;
}

void report_failed_conversion(std::string_view text, std::string_view prefix, bool real, int bytes) {
  std::cerr << prefix << " Error: conversion of string \"" << text << '"'
            << (real ? " to real failed! real(" : " to integer failed! integer(") << bytes << ")\n";
  std::cerr.flush();
}

template <typename Number>
Number text_to(std::string_view text, std::string_view prefix, std::int32_t* status) {
  bool none = false;
  const std::string_view item = first_item(text, none);
  Number value{};
  std::int32_t result = kConversionNoValue;
  if (!none) {
    if constexpr (std::is_floating_point_v<Number>) {
      result = read_real(item, value);
    } else {
      result = read_integer(item, value);
    }
  }
  if (result != 0) {
    value = Number{};
    report_failed_conversion(text, prefix, std::is_floating_point_v<Number>,
                             static_cast<int>(sizeof(Number)));
  }
  if (status != nullptr) *status = result;
  return value;
}

// ---- bit patterns ---------------------------------------------------------

std::string bits_of(std::uint64_t pattern, int count) {
  std::string text(static_cast<std::size_t>(count), '0');
  for (int k = 0; k < count; ++k) {
    if ((pattern >> (count - 1 - k)) & 1U) text[static_cast<std::size_t>(k)] = '1';
  }
  return text;
}

// The first `count` characters as binary digits; false for a short text
// or a character other than '0' and '1'.
bool pattern_of(std::string_view text, int count, std::uint64_t& pattern) {
  if (text.size() < static_cast<std::size_t>(count)) return false;
  pattern = 0;
  for (int k = 0; k < count; ++k) {
    const char c = text[static_cast<std::size_t>(k)];
    if (c != '0' && c != '1') return false;
    pattern = (pattern << 1) | static_cast<std::uint64_t>(c == '1');
  }
  return true;
}

template <typename Integer>
std::uint64_t storage_of(Integer value) {
  using Unsigned = std::make_unsigned_t<Integer>;
  return static_cast<std::uint64_t>(static_cast<Unsigned>(value));
}

template <typename Integer>
Integer integer_from_bits(std::string_view text) {
  using Unsigned = std::make_unsigned_t<Integer>;
  std::uint64_t pattern = 0;
  if (!pattern_of(text, static_cast<int>(8 * sizeof(Integer)), pattern)) return 0;
  return std::bit_cast<Integer>(static_cast<Unsigned>(pattern));
}

// ---- formatted form ---------------------------------------------------------

// One edit descriptor: letter, w, optional .m (or .d), optional Ee.
struct Descriptor {
  char letter = 0;
  int width = 0;
  std::optional<int> minimum;   // m of I and B, d of F and E
  std::optional<int> exponent;  // e of E w.dEe
};

// Reads an unsigned number of at most three digits at `at`.
std::optional<int> read_count(std::string_view text, std::size_t& at) {
  int value = 0;
  std::size_t digits = 0;
  while (at < text.size() && is_digit(text[at])) {
    if (++digits > 3) return std::nullopt;
    value = value * 10 + (text[at++] - '0');
  }
  if (digits == 0) return std::nullopt;
  return value;
}

std::optional<Descriptor> parse_format(std::string_view format) {
  std::string text;
  for (const char c : format) {
    if (c != ' ') text += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  if (!text.empty() && text.front() == '(') {
    if (text.size() < 2 || text.back() != ')') return std::nullopt;
    text = text.substr(1, text.size() - 2);
  }
  if (text.empty()) return std::nullopt;
  Descriptor descriptor;
  descriptor.letter = text[0];
  if (descriptor.letter != 'I' && descriptor.letter != 'F' && descriptor.letter != 'E' &&
      descriptor.letter != 'B') {
    return std::nullopt;
  }
  std::size_t at = 1;
  const auto width = read_count(text, at);
  if (!width || *width < 1) return std::nullopt;
  descriptor.width = *width;
  if (at < text.size() && text[at] == '.') {
    ++at;
    descriptor.minimum = read_count(text, at);
    if (!descriptor.minimum) return std::nullopt;
  }
  if (descriptor.letter == 'E' && descriptor.minimum && at < text.size() && text[at] == 'E') {
    ++at;
    descriptor.exponent = read_count(text, at);
    if (!descriptor.exponent) return std::nullopt;
  }
  if (at != text.size()) return std::nullopt;
  if (descriptor.letter == 'F' || descriptor.letter == 'E') {
    if (!descriptor.minimum) return std::nullopt;
  } else if (descriptor.minimum && *descriptor.minimum > descriptor.width) {
    return std::nullopt;
  }
  return descriptor;
}

// Digits (decimal or binary) of an I or B field: at least m of them, none
// for a zero with m = 0; the field right-aligned in w, or empty when it
// does not fit.
std::string digit_field(std::string digits, bool negative, const Descriptor& descriptor,
                        bool zero) {
  const int minimum = descriptor.minimum.value_or(1);
  if (zero && minimum == 0) return std::string(static_cast<std::size_t>(descriptor.width), ' ');
  if (digits.size() < static_cast<std::size_t>(minimum)) {
    digits.insert(0, static_cast<std::size_t>(minimum) - digits.size(), '0');
  }
  if (negative) digits.insert(0, 1, '-');
  if (digits.size() > static_cast<std::size_t>(descriptor.width)) return {};
  return std::string(static_cast<std::size_t>(descriptor.width) - digits.size(), ' ') + digits;
}

// Binary digits of a storage pattern without leading zeros ("0" for 0).
std::string binary_digits(std::uint64_t pattern) {
  const int count = pattern == 0 ? 1 : 64 - std::countl_zero(pattern);
  return bits_of(pattern, count);
}

// Places the written field of a descriptor `field_width` wide in a text of
// `width` (W) characters.  A value that does not fit its descriptor fills
// the descriptor's own width with asterisks, as writing with the format
// does, and blanks pad the text after them as after any field.
std::string in_text(const std::string& field, int field_width, std::size_t width) {
  const auto w = static_cast<std::size_t>(field_width);
  if (field.empty() || field.find('*') != std::string::npos) {
    return korva::padded(stars(w), width);
  }
  return korva::padded(field, width);
}

template <typename Integer>
std::string integer_formatted(std::string_view format, Integer value) {
  constexpr std::size_t width = integer_width<Integer>();
  const auto descriptor = parse_format(korva::trim_trailing(format));
  if (!descriptor || static_cast<std::size_t>(descriptor->width) > width) return stars(width);
  if (descriptor->letter == 'I') {
    return in_text(digit_field(std::to_string(magnitude_of(value)), value < 0, *descriptor, value == 0),
                   descriptor->width, width);
  }
  if (descriptor->letter == 'B') {
    return in_text(digit_field(binary_digits(storage_of(value)), false, *descriptor, value == 0),
                   descriptor->width, width);
  }
  return stars(width);
}

std::string real_formatted(std::string_view format, double value, std::uint64_t storage,
                           std::size_t width) {
  const auto descriptor = parse_format(korva::trim_trailing(format));
  if (!descriptor || static_cast<std::size_t>(descriptor->width) > width) return stars(width);
  const int w = descriptor->width;
  switch (descriptor->letter) {
    case 'F':
      return in_text(korva::format_fixed(value, w, *descriptor->minimum), w, width);
    case 'E':
      if (descriptor->exponent) {
        return in_text(exponent_field(value, w, *descriptor->minimum, *descriptor->exponent), w, width);
      }
      return in_text(korva::format_exponent(value, w, *descriptor->minimum), w, width);
    case 'B':
      return in_text(digit_field(binary_digits(storage), false, *descriptor, storage == 0), w, width);
    default:
      return stars(width);
  }
}

// ---- list form -----------------------------------------------------------------

template <typename Value, typename Plain>
std::string list_text(std::span<const Value> values, std::optional<std::string_view> separator,
                      std::optional<delimiter_texts> delimiter_pair, Plain plain) {
  const std::string_view sep = separator ? separator->substr(0, 1) : std::string_view{","};
  std::string result;
  for (const Value& value : values) {
    result += sep;
    result += korva::trim_trailing(plain(value));
  }
  result.erase(0, std::min(sep.size(), result.size()));
  result.resize(korva::trim_trailing(result).size());
  if (delimiter_pair) {
    result = std::string{delimiter_pair->first} + result + std::string{delimiter_pair->second};
  }
  return result;
}

}  // namespace

// ---- plain form ---------------------------------------------------------------

std::string realx_to_text(double value, optional_switch drop_sign, optional_switch compact_form) {
  return real64_to_text(value, drop_sign, compact_form);
}
std::string real64_to_text(double value, optional_switch drop_sign, optional_switch compact_form) {
  return real_plain(value, kWidthReal64, 15, 3, drop_sign, compact_form);
}
std::string real32_to_text(float value, optional_switch drop_sign, optional_switch compact_form) {
  return real_plain(static_cast<double>(value), kWidthReal32, 6, 2, drop_sign, compact_form);
}
std::string int64_to_text(std::int64_t value, optional_switch drop_sign) {
  return integer_plain(value, drop_sign);
}
std::string int32_to_text(std::int32_t value, optional_switch drop_sign) {
  return integer_plain(value, drop_sign);
}
std::string int16_to_text(std::int16_t value, optional_switch drop_sign) {
  return integer_plain(value, drop_sign);
}
std::string int8_to_text(std::int8_t value, optional_switch drop_sign) {
  return integer_plain(value, drop_sign);
}
std::string logical_to_text(bool value) { return value ? "T" : "F"; }

// ---- compact form ---------------------------------------------------------------

void compact_real_text(std::string& text) {
  const std::size_t length = text.size();
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return;
  const std::string s = korva::padded(std::string_view{text}.substr(first), length);
  auto x = s.find_first_of("eEdD");
  if (x == std::string::npos) x = s.find_last_of("+-");
  const auto p = s.find('.');
  const auto trimmed_length = [](std::string_view piece) { return korva::trim_trailing(piece).size(); };
  // Zeros after the point are dropped, one digit after it always stays;
  // without a point no zero is a trailing decimal.
  const auto drop_zeros = [&](std::string_view piece) {
    std::size_t k = trimmed_length(piece);
    if (p == std::string::npos || p >= piece.size()) return std::string{piece.substr(0, k)};
    while (k > p + 2 && piece[k - 1] == '0') --k;
    return std::string{piece.substr(0, k)};
  };
  if (x == std::string::npos && p == std::string::npos) {
    text = s;
  } else if (x == std::string::npos || (p != std::string::npos && x < p)) {
    text = korva::padded(drop_zeros(s), length);
  } else {
    std::string separator(1, s[x]);
    std::string_view exponent = std::string_view{s}.substr(x + 1);
    exponent.remove_prefix(std::min(exponent.find_first_not_of(' '), exponent.size()));
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
      separator += exponent[0];
      exponent.remove_prefix(1);
      exponent.remove_prefix(std::min(exponent.find_first_not_of(' '), exponent.size()));
    }
    exponent = korva::trim_trailing(exponent);
    while (exponent.size() > 1 && exponent[0] == '0') exponent.remove_prefix(1);
    const std::string significand = drop_zeros(std::string_view{s}.substr(0, x));
    text = korva::padded(significand + separator + std::string{exponent}, length);
  }
}

// ---- zero-padded form -----------------------------------------------------------

std::string int64_to_zero_padded_text(std::int64_t value, std::optional<std::int32_t> digit_count) {
  return integer_zero_padded(value, digit_count);
}
std::string int32_to_zero_padded_text(std::int32_t value, std::optional<std::int32_t> digit_count) {
  return integer_zero_padded(value, digit_count);
}
std::string int16_to_zero_padded_text(std::int16_t value, std::optional<std::int32_t> digit_count) {
  return integer_zero_padded(value, digit_count);
}
std::string int8_to_zero_padded_text(std::int8_t value, std::optional<std::int32_t> digit_count) {
  return integer_zero_padded(value, digit_count);
}

// ---- text to number -------------------------------------------------------------

double text_to_realx(std::string_view text, std::string_view prefix, std::int32_t* status) {
  return text_to<double>(text, prefix, status);
}
double text_to_real64(std::string_view text, std::string_view prefix, std::int32_t* status) {
  return text_to<double>(text, prefix, status);
}
float text_to_real32(std::string_view text, std::string_view prefix, std::int32_t* status) {
  return text_to<float>(text, prefix, status);
}
std::int64_t text_to_int64(std::string_view text, std::string_view prefix, std::int32_t* status) {
  return text_to<std::int64_t>(text, prefix, status);
}
std::int32_t text_to_int32(std::string_view text, std::string_view prefix, std::int32_t* status) {
  return text_to<std::int32_t>(text, prefix, status);
}
std::int16_t text_to_int16(std::string_view text, std::string_view prefix, std::int32_t* status) {
  return text_to<std::int16_t>(text, prefix, status);
}
std::int8_t text_to_int8(std::string_view text, std::string_view prefix, std::int32_t* status) {
  return text_to<std::int8_t>(text, prefix, status);
}

// ---- formatted form -------------------------------------------------------------

std::string realx_to_text_formatted(std::string_view format, double value) {
  return real64_to_text_formatted(format, value);
}
std::string real64_to_text_formatted(std::string_view format, double value) {
  return real_formatted(format, value, std::bit_cast<std::uint64_t>(value), kWidthReal64);
}
std::string real32_to_text_formatted(std::string_view format, float value) {
  return real_formatted(format, static_cast<double>(value), std::bit_cast<std::uint32_t>(value),
                        kWidthReal32);
}
std::string int64_to_text_formatted(std::string_view format, std::int64_t value) {
  return integer_formatted(format, value);
}
std::string int32_to_text_formatted(std::string_view format, std::int32_t value) {
  return integer_formatted(format, value);
}
std::string int16_to_text_formatted(std::string_view format, std::int16_t value) {
  return integer_formatted(format, value);
}
std::string int8_to_text_formatted(std::string_view format, std::int8_t value) {
  return integer_formatted(format, value);
}

// ---- list form -------------------------------------------------------------------

std::string realx_array_to_text(std::span<const double> values, optional_switch drop_sign,
                                std::optional<std::string_view> separator,
                                std::optional<delimiter_texts> delimiter_pair,
                                optional_switch compact_form) {
  return real64_array_to_text(values, drop_sign, separator, delimiter_pair, compact_form);
}
std::string real64_array_to_text(std::span<const double> values, optional_switch drop_sign,
                                 std::optional<std::string_view> separator,
                                 std::optional<delimiter_texts> delimiter_pair,
                                 optional_switch compact_form) {
  return list_text(values, separator, delimiter_pair,
                   [&](double v) { return real64_to_text(v, drop_sign, compact_form); });
}
std::string real32_array_to_text(std::span<const float> values, optional_switch drop_sign,
                                 std::optional<std::string_view> separator,
                                 std::optional<delimiter_texts> delimiter_pair,
                                 optional_switch compact_form) {
  return list_text(values, separator, delimiter_pair,
                   [&](float v) { return real32_to_text(v, drop_sign, compact_form); });
}
std::string int64_array_to_text(std::span<const std::int64_t> values, optional_switch drop_sign,
                                std::optional<std::string_view> separator,
                                std::optional<delimiter_texts> delimiter_pair) {
  return list_text(values, separator, delimiter_pair,
                   [&](std::int64_t v) { return int64_to_text(v, drop_sign); });
}
std::string int32_array_to_text(std::span<const std::int32_t> values, optional_switch drop_sign,
                                std::optional<std::string_view> separator,
                                std::optional<delimiter_texts> delimiter_pair) {
  return list_text(values, separator, delimiter_pair,
                   [&](std::int32_t v) { return int32_to_text(v, drop_sign); });
}
std::string int16_array_to_text(std::span<const std::int16_t> values, optional_switch drop_sign,
                                std::optional<std::string_view> separator,
                                std::optional<delimiter_texts> delimiter_pair) {
  return list_text(values, separator, delimiter_pair,
                   [&](std::int16_t v) { return int16_to_text(v, drop_sign); });
}
std::string int8_array_to_text(std::span<const std::int8_t> values, optional_switch drop_sign,
                               std::optional<std::string_view> separator,
                               std::optional<delimiter_texts> delimiter_pair) {
  return list_text(values, separator, delimiter_pair,
                   [&](std::int8_t v) { return int8_to_text(v, drop_sign); });
}

// ---- bit text ----------------------------------------------------------------------

std::string realx_to_bit_text(double value) {
  return std::string(64, '0') + real64_to_bit_text(value);
}
std::string real64_to_bit_text(double value) { return bits_of(std::bit_cast<std::uint64_t>(value), 64); }
std::string real32_to_bit_text(float value) { return bits_of(std::bit_cast<std::uint32_t>(value), 32); }
std::string int64_to_bit_text(std::int64_t value) { return bits_of(storage_of(value), 64); }
std::string int32_to_bit_text(std::int32_t value) { return bits_of(storage_of(value), 32); }
std::string int16_to_bit_text(std::int16_t value) { return bits_of(storage_of(value), 16); }
std::string int8_to_bit_text(std::int8_t value) { return bits_of(storage_of(value), 8); }

// ---- bit text to number ------------------------------------------------------------

double bit_text_to_realx(std::string_view text) { return bit_text_to_real64(text); }
double bit_text_to_real64(std::string_view text) {
  std::uint64_t pattern = 0;
  if (!pattern_of(text, bit_size_of_real64(0.0), pattern)) return 0.0;
  return std::bit_cast<double>(pattern);
}
float bit_text_to_real32(std::string_view text) {
  std::uint64_t pattern = 0;
  if (!pattern_of(text, bit_size_of_real32(0.0F), pattern)) return 0.0F;
  return std::bit_cast<float>(static_cast<std::uint32_t>(pattern));
}
std::int64_t bit_text_to_int64(std::string_view text) { return integer_from_bits<std::int64_t>(text); }
std::int32_t bit_text_to_int32(std::string_view text) { return integer_from_bits<std::int32_t>(text); }
std::int16_t bit_text_to_int16(std::string_view text) { return integer_from_bits<std::int16_t>(text); }
std::int8_t bit_text_to_int8(std::string_view text) { return integer_from_bits<std::int8_t>(text); }

// ---- sizes ---------------------------------------------------------------------------

namespace {
std::int32_t saturated(std::size_t value) {
  constexpr auto kMax = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
  return static_cast<std::int32_t>(std::min(value, kMax));
}
}  // namespace

std::int8_t bit_size_of_realx(double) { return 64; }
std::int8_t bit_size_of_real64(double) { return 64; }
std::int8_t bit_size_of_real32(float) { return 32; }
std::int32_t bit_size_of_text(std::string_view text) {
  return text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) / 8
             ? std::numeric_limits<std::int32_t>::max()
             : saturated(8 * text.size());
}
std::int32_t byte_size_of_int64(std::int64_t) { return 8; }
std::int32_t byte_size_of_int32(std::int32_t) { return 4; }
std::int32_t byte_size_of_int16(std::int16_t) { return 2; }
std::int32_t byte_size_of_int8(std::int8_t) { return 1; }
std::int32_t byte_size_of_realx(double) { return 8; }
std::int32_t byte_size_of_real64(double) { return 8; }
std::int32_t byte_size_of_real32(float) { return 4; }
std::int32_t byte_size_of_text(std::string_view text) { return saturated(text.size()); }

}  // namespace korva::cli
