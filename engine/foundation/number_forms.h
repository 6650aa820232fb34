// Formatted number and text fields of the console summary and the results
// files, in the classic fixed-column forms:
//   Ew.d  exponent form, mantissa 0.ddd (e.g. "0.398426000000000E+01");
//         an exponent of three digits drops the letter: "0.1000+100"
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
void append_fixed(std::string& out, double value, int width, int digits);
void append_integer(std::string& out, std::int64_t value, int width);
void append_text(std::string& out, std::string_view text, int width);

std::string format_exponent(double value, int width, int digits);
std::string format_fixed(double value, int width, int digits);
std::string format_integer(std::int64_t value, int width);
std::string format_text(std::string_view text, int width);

}  // namespace korva
