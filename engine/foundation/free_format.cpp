#include "engine/foundation/free_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/foundation/number_forms.h"

namespace korva {

namespace {

constexpr std::size_t kIntegerColumns = 12;
constexpr std::size_t kRealColumns = 25;
constexpr int kSignificant = 15;
constexpr std::size_t kLogicalColumns = 2;

void append_right(std::string& out, std::string_view body, std::size_t columns) {
  if (body.size() < columns) out.append(columns - body.size(), ' ');
  out.append(body);
}

// |value| with 15 significant digits, the point always shown, as C's
// "%#.15G" would write it but independent of the C locale: plain decimals
// for decimal exponents -4 to 14, otherwise "d.ddd...E+xx".  Writes at `out`
// (at most 22 characters) and returns the end.
char* general_form(double magnitude, char* out) {
  std::array<char, kSignificant + 8> digits;
  const int exponent = detail::decimal_digits(magnitude, kSignificant, digits.data());
  if (exponent < -4 || exponent >= kSignificant) {
    *out++ = digits[0];
    *out++ = '.';
    out = std::copy_n(digits.data() + 1, kSignificant - 1, out);
    *out++ = 'E';
    *out++ = exponent < 0 ? '-' : '+';
    const int size = std::abs(exponent);
    if (size >= 100) *out++ = static_cast<char>('0' + size / 100);
    *out++ = static_cast<char>('0' + size / 10 % 10);
    *out++ = static_cast<char>('0' + size % 10);
  } else if (exponent >= 0) {
    out = std::copy_n(digits.data(), exponent + 1, out);
    *out++ = '.';
    out = std::copy_n(digits.data() + exponent + 1, kSignificant - 1 - exponent, out);
  } else {
    *out++ = '0';
    *out++ = '.';
    out = std::fill_n(out, -exponent - 1, '0');
    out = std::copy_n(digits.data(), kSignificant, out);
  }
  return out;
}

}  // namespace

FreeLine& FreeLine::text(std::string_view text) {
  line_.append(text);
  return *this;
}

// A number longer than its columns is written whole: a free-format line
// never hides a value behind asterisks.
FreeLine& FreeLine::integer(std::int64_t value) {
  std::array<char, 24> buffer;
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  (void)ec;  // 24 characters hold every 64-bit integer
  append_right(line_, {buffer.data(), static_cast<std::size_t>(end - buffer.data())},
               kIntegerColumns);
  return *this;
}

FreeLine& FreeLine::real(double value) {
  if (std::isnan(value)) {
    append_right(line_, "NaN", kRealColumns);
  } else if (std::isinf(value)) {
    append_right(line_, value < 0.0 ? "-Infinity" : "Infinity", kRealColumns);
  } else {
    std::array<char, 32> text;
    // A zero of either sign is written without a sign.
    char* begin = text.data() + 1;
    if (value < 0.0) *--begin = '-';
    const char* end = general_form(std::fabs(value), text.data() + 1);
    append_right(line_, {begin, static_cast<std::size_t>(end - begin)}, kRealColumns);
  }
  return *this;
}

FreeLine& FreeLine::logical(bool value) {
  append_right(line_, value ? "T" : "F", kLogicalColumns);
  return *this;
}

void write_line(std::string_view line, std::FILE* out) {
  if (out == nullptr) return;
  std::fwrite(line.data(), 1, line.size(), out);
  std::fputc('\n', out);
}

void print_free(const FreeLine& line) { write_line(line.str(), stdout); }

}  // namespace korva
