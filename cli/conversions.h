// Number and text conversions of the command-line parser, one family per
// kind: reals of 8 bytes (`realx`, the extended slot, is also the 8-byte
// real here, and `real64`) and 4 bytes (`real32`), two's complement
// integers of 8, 4, 2 and 1 bytes, and logicals.
//
// Fixed-width results are exactly W characters, blank-padded on the right
// (W: 23 realx/real64, 13 real32, 20 int64, 11 int32, 6 int16, 4 int8).
// Optional switches: `drop_sign` acts by its presence alone, whatever its
// value; `compact_form` acts only when present and true.
//
// The exponent form of these texts: a sign position (blank or '-'), "0.",
// d significant digits rounded to nearest, "E", the exponent's sign and e
// exponent digits, right-aligned in W (d = 15, e = 3 for the 8-byte reals;
// d = 6, e = 2 for real32).  Infinities and NaN are written "Infinity",
// "-Infinity" and "NaN" in every real form (in the plain form after the
// sign position, left-adjusted: "+Infinity", "-Infinity", " NaN").
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace korva::cli {

using optional_switch = std::optional<bool>;
// Opening and closing delimiters of a list text.
using delimiter_texts = std::pair<std::string_view, std::string_view>;

// Status of a text-to-number conversion (never one of the parser's
// numbered error codes 1 to 27).
inline constexpr std::int32_t kConversionNoValue = -1;     // empty or blanks only
inline constexpr std::int32_t kConversionMalformed = 59;   // not a number of the kind's form
inline constexpr std::int32_t kConversionOutOfRange = 64;  // does not fit the kind

// ---- plain form ---------------------------------------------------------
// Reals: the exponent form with '+' in the sign position of a value above
// zero; `drop_sign` removes the sign position; `compact_form` then
// shortens the text as `compact_real_text` does.
std::string realx_to_text(double value, optional_switch drop_sign = {},
                          optional_switch compact_form = {});
std::string real64_to_text(double value, optional_switch drop_sign = {},
                           optional_switch compact_form = {});
std::string real32_to_text(float value, optional_switch drop_sign = {},
                           optional_switch compact_form = {});
// Integers: the decimal digits, left-adjusted, '+' in front of zero and
// positive values; `drop_sign` removes the first character (either sign).
std::string int64_to_text(std::int64_t value, optional_switch drop_sign = {});
std::string int32_to_text(std::int32_t value, optional_switch drop_sign = {});
std::string int16_to_text(std::int16_t value, optional_switch drop_sign = {});
std::string int8_to_text(std::int8_t value, optional_switch drop_sign = {});
// 'T' or 'F'.
std::string logical_to_text(bool value);

// ---- compact form -------------------------------------------------------
// Shortens a real's text in place: left-adjusted, zeros after the point
// trimmed (one digit stays), leading zeros of the exponent dropped (one
// stays), blank-padded to the text's length:
// '+0.100000000000000E+001' -> '+0.1E+1'.  A text without point is only
// left-adjusted.
void compact_real_text(std::string& text);

// ---- zero-padded form (integers) ----------------------------------------
// The N = W-1 digits of the magnitude with leading zeros and one blank (the
// sign is lost); with `digit_count` k, the last k digits left-aligned in W
// (k <= 0: W blanks; k > N is taken as N).
std::string int64_to_zero_padded_text(std::int64_t value,
                                      std::optional<std::int32_t> digit_count = {});
std::string int32_to_zero_padded_text(std::int32_t value,
                                      std::optional<std::int32_t> digit_count = {});
std::string int16_to_zero_padded_text(std::int16_t value,
                                      std::optional<std::int32_t> digit_count = {});
std::string int8_to_zero_padded_text(std::int8_t value,
                                     std::optional<std::int32_t> digit_count = {});

// ---- text to number -----------------------------------------------------
// Reads the first item of `text` (leading blanks skipped; the item ends at a
// blank, ',' or '/'): an optionally signed integer that fits the kind, or
// for a real optionally signed digits with an optional point and an
// optional E/D exponent (either case) with an optionally signed integer.
// Status: 0 read; kConversionNoValue for an empty or blank text;
// kConversionMalformed or kConversionOutOfRange otherwise, the value then
// being 0.  On failure one line goes to standard error, also when no status
// is asked for:
//   prefix + ` Error: conversion of string "` + text + `" to real failed! real(8)`
// (" to integer failed! integer(" for integers; the kind's bytes as digit).
double text_to_realx(std::string_view text, std::string_view prefix = {},
                     std::int32_t* status = nullptr);
double text_to_real64(std::string_view text, std::string_view prefix = {},
                      std::int32_t* status = nullptr);
float text_to_real32(std::string_view text, std::string_view prefix = {},
                     std::int32_t* status = nullptr);
std::int64_t text_to_int64(std::string_view text, std::string_view prefix = {},
                           std::int32_t* status = nullptr);
std::int32_t text_to_int32(std::string_view text, std::string_view prefix = {},
                           std::int32_t* status = nullptr);
std::int16_t text_to_int16(std::string_view text, std::string_view prefix = {},
                           std::int32_t* status = nullptr);
std::int8_t text_to_int8(std::string_view text, std::string_view prefix = {},
                         std::int32_t* status = nullptr);

// ---- formatted form -----------------------------------------------------
// Writes the value with a one-descriptor format, "(I w)", "(I w.m)",
// "(F w.d)", "(E w.d)", "(E w.dEe)" or "(B w.m)" (parentheses optional,
// blanks and letter case free), into a text of W characters, the field
// left in it and blanks after.  I and B take integers, F and E reals, B
// also a real's bit pattern.  A value that does not fit its field gives
// w asterisks, padded to W like any field; a format that cannot be applied
// or a field wider than W gives W asterisks.
std::string realx_to_text_formatted(std::string_view format, double value);
std::string real64_to_text_formatted(std::string_view format, double value);
std::string real32_to_text_formatted(std::string_view format, float value);
std::string int64_to_text_formatted(std::string_view format, std::int64_t value);
std::string int32_to_text_formatted(std::string_view format, std::int32_t value);
std::string int16_to_text_formatted(std::string_view format, std::int16_t value);
std::string int8_to_text_formatted(std::string_view format, std::int8_t value);

// ---- list form ----------------------------------------------------------
// The trimmed plain forms of the values joined by the first character of
// `separator` (default ","), then enclosed in the delimiter texts when
// given: {1,-2,3} -> '+1,-2,+3'; an empty list gives '' or the two
// delimiters joined.
std::string realx_array_to_text(std::span<const double> values, optional_switch drop_sign = {},
                                std::optional<std::string_view> separator = {},
                                std::optional<delimiter_texts> delimiter_pair = {},
                                optional_switch compact_form = {});
std::string real64_array_to_text(std::span<const double> values, optional_switch drop_sign = {},
                                 std::optional<std::string_view> separator = {},
                                 std::optional<delimiter_texts> delimiter_pair = {},
                                 optional_switch compact_form = {});
std::string real32_array_to_text(std::span<const float> values, optional_switch drop_sign = {},
                                 std::optional<std::string_view> separator = {},
                                 std::optional<delimiter_texts> delimiter_pair = {},
                                 optional_switch compact_form = {});
std::string int64_array_to_text(std::span<const std::int64_t> values,
                                optional_switch drop_sign = {},
                                std::optional<std::string_view> separator = {},
                                std::optional<delimiter_texts> delimiter_pair = {});
std::string int32_array_to_text(std::span<const std::int32_t> values,
                                optional_switch drop_sign = {},
                                std::optional<std::string_view> separator = {},
                                std::optional<delimiter_texts> delimiter_pair = {});
std::string int16_array_to_text(std::span<const std::int16_t> values,
                                optional_switch drop_sign = {},
                                std::optional<std::string_view> separator = {},
                                std::optional<delimiter_texts> delimiter_pair = {});
std::string int8_array_to_text(std::span<const std::int8_t> values,
                               optional_switch drop_sign = {},
                               std::optional<std::string_view> separator = {},
                               std::optional<delimiter_texts> delimiter_pair = {});

// ---- bit text -----------------------------------------------------------
// The storage bits, most significant first, as '0'/'1'; realx: 64 zeros,
// then the 64 bits of the 8-byte real (128 characters).
std::string realx_to_bit_text(double value);
std::string real64_to_bit_text(double value);
std::string real32_to_bit_text(float value);
std::string int64_to_bit_text(std::int64_t value);
std::string int32_to_bit_text(std::int32_t value);
std::string int16_to_bit_text(std::int16_t value);
std::string int8_to_bit_text(std::int8_t value);

// ---- bit text to number -------------------------------------------------
// Reads the first n characters (the kind's bit size; 64 for realx) as the
// storage bits.  A text shorter than n, or one with any character other
// than '0' and '1' among them, gives 0.
double bit_text_to_realx(std::string_view text);
double bit_text_to_real64(std::string_view text);
float bit_text_to_real32(std::string_view text);
std::int64_t bit_text_to_int64(std::string_view text);
std::int32_t bit_text_to_int32(std::string_view text);
std::int16_t bit_text_to_int16(std::string_view text);
std::int8_t bit_text_to_int8(std::string_view text);

// ---- sizes (the argument only selects the kind; of a text its length) ----
std::int8_t bit_size_of_realx(double);
std::int8_t bit_size_of_real64(double);
std::int8_t bit_size_of_real32(float);
std::int32_t bit_size_of_text(std::string_view text);  // 8 x length, saturated
std::int32_t byte_size_of_int64(std::int64_t);
std::int32_t byte_size_of_int32(std::int32_t);
std::int32_t byte_size_of_int16(std::int16_t);
std::int32_t byte_size_of_int8(std::int8_t);
std::int32_t byte_size_of_realx(double);
std::int32_t byte_size_of_real64(double);
std::int32_t byte_size_of_real32(float);
std::int32_t byte_size_of_text(std::string_view text);  // length, saturated

// ---- overload sets by kind (double maps to the real64 members) -----------
inline std::string to_text(double v, optional_switch drop = {}, optional_switch compact = {}) {
  return real64_to_text(v, drop, compact);
}
inline std::string to_text(float v, optional_switch drop = {}, optional_switch compact = {}) {
  return real32_to_text(v, drop, compact);
}
inline std::string to_text(std::int64_t v, optional_switch drop = {}) { return int64_to_text(v, drop); }
inline std::string to_text(std::int32_t v, optional_switch drop = {}) { return int32_to_text(v, drop); }
inline std::string to_text(std::int16_t v, optional_switch drop = {}) { return int16_to_text(v, drop); }
inline std::string to_text(std::int8_t v, optional_switch drop = {}) { return int8_to_text(v, drop); }
inline std::string to_text(bool v) { return logical_to_text(v); }

// `kind_selector` only selects the member; its value is not used.
inline double text_to_number(std::string_view t, double, std::string_view p = {},
                             std::int32_t* s = nullptr) {
  return text_to_real64(t, p, s);
}
inline float text_to_number(std::string_view t, float, std::string_view p = {},
                            std::int32_t* s = nullptr) {
  return text_to_real32(t, p, s);
}
inline std::int64_t text_to_number(std::string_view t, std::int64_t, std::string_view p = {},
                                   std::int32_t* s = nullptr) {
  return text_to_int64(t, p, s);
}
inline std::int32_t text_to_number(std::string_view t, std::int32_t, std::string_view p = {},
                                   std::int32_t* s = nullptr) {
  return text_to_int32(t, p, s);
}
inline std::int16_t text_to_number(std::string_view t, std::int16_t, std::string_view p = {},
                                   std::int32_t* s = nullptr) {
  return text_to_int16(t, p, s);
}
inline std::int8_t text_to_number(std::string_view t, std::int8_t, std::string_view p = {},
                                  std::int32_t* s = nullptr) {
  return text_to_int8(t, p, s);
}

}  // namespace korva::cli
