// Formatted number and text fields of the console summary and the results
// files, in the classic fixed-column forms:
//   Ew.d  exponent form, mantissa 0.ddd (e.g. "0.398426000000000E+01");
//         an exponent of three digits drops the letter: "0.1000+100"
//   Ew.dE3  exponent form with the letter E and three exponent digits
//         always: "0.123456E+003", "0.100000E-100"
//   Fw.d  fixed form, at least one digit before the point
//   Iw    integer, right-aligned
//   Aw    text, right-aligned when shorter, its first w characters when longer
// A value that does not fit fills the field with asterisks.  Zero of either
// sign is written without a minus sign; NaN and the infinities are written
// right-aligned as "NaN", "Infinity", "-Infinity" (asterisks if too narrow).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korva {

void append_exponent(std::string& out, double value, int width, int digits);
void append_exponent_e3(std::string& out, double value, int width, int digits);
void append_fixed(std::string& out, double value, int width, int digits);
void append_integer(std::string& out, std::int64_t value, int width);
void append_text(std::string& out, std::string_view text, int width);

std::string format_exponent(double value, int width, int digits);
std::string format_exponent_e3(double value, int width, int digits);
std::string format_fixed(double value, int width, int digits);
std::string format_integer(std::int64_t value, int width);
std::string format_text(std::string_view text, int width);

// `value` with at most 12 significant digits and no trailing zeros ("400",
// "0.05", "4e-13"), for numbers inside the sentences of messages.
std::string format_compact(double value);

// The significant digits behind the exponent form and the free-format reals
// (one digit generator for both).
namespace detail {

// The first `digits` (>= 1) significant decimal digits of `magnitude`
// (finite, >= 0), correctly rounded with ties to even, written at `out`,
// which has room for digits + 8 characters.  Returns the decimal exponent of
// the first digit (magnitude = d.ddd x 10^exponent; 0 for zero).
int decimal_digits(double magnitude, int digits, char* out);

// The two ways decimal_digits takes, exposed so tests can hold them against
// each other.  The exact one goes through std::to_chars; the quick one works
// for up to kQuickDigitsMax digits and returns false, writing nothing
// useful, whenever it cannot prove its digits equal the exact ones.
int decimal_digits_exact(double magnitude, int digits, char* out);
bool decimal_digits_quick(double magnitude, int digits, char* out, int& exponent);

inline constexpr int kQuickDigitsMax = 16;
// The quick way needs 128-bit integer products.
#if defined(__SIZEOF_INT128__)
#define KORVA_QUICK_DIGITS 1
inline constexpr bool kQuickDigits = true;
#else
#define KORVA_QUICK_DIGITS 0
inline constexpr bool kQuickDigits = false;
#endif

}  // namespace detail

}  // namespace korva
