#include "engine/foundation/number_forms.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace korva {

namespace {

// Digits come from std::to_chars: correctly rounded and independent of the
// C locale, which a host program may have changed.  The stack buffer holds
// every field the engine writes; wider requests fall back to the heap.
constexpr std::size_t kStackDigits = 512;

void append_stars(std::string& out, int width) {
  if (width > 0) out.append(static_cast<std::size_t>(width), '*');
}

// `body` right-aligned in `width`, or asterisks when it does not fit.
void append_right(std::string& out, std::string_view body, int width) {
  if (width <= 0) return;
  const auto field = static_cast<std::size_t>(width);
  if (body.size() > field) {
    append_stars(out, width);
    return;
  }
  out.append(field - body.size(), ' ');
  out.append(body);
}

// NaN and the infinities; false for finite values.
bool append_special(std::string& out, double value, int width) {
  if (std::isnan(value)) {
    append_right(out, "NaN", width);
  } else if (std::isinf(value)) {
    append_right(out, value < 0.0 ? "-Infinity" : "Infinity", width);
  } else {
    return false;
  }
  return true;
}

// Lays out "-0.dddd" + exponent part for |value| > 0 at `buffer` (size at
// least digits + 16) and returns its length, or 0 when the exponent needs
// more than three digits.  The digits come from to_chars at buffer + 2 as
// "d.ddde+xx"; rounding that carries (9.99.. -> 10.0) is already folded
// into its exponent.
std::size_t exponent_body(double value, int digits, char* buffer, std::size_t size) {
  const char* end = std::to_chars(buffer + 2, buffer + size, std::fabs(value),
                                  std::chars_format::scientific, digits - 1)
                        .ptr;
  char* letter = buffer + 3 + (digits > 1 ? digits : 0);  // the 'e'
  int exponent = 0;
  for (const char* c = letter + 2; c < end; ++c) exponent = exponent * 10 + (*c - '0');
  exponent = (letter[1] == '-' ? -exponent : exponent) + 1;  // mantissa in [0.1, 1)
  const int magnitude = std::abs(exponent);
  if (magnitude > 999) return 0;
  // "d.ddd" -> "0.dddd": the leading digit moves over the point.
  buffer[3] = buffer[2];
  buffer[0] = '-';
  buffer[1] = '0';
  buffer[2] = '.';
  char* out = buffer + 3 + digits;
  if (magnitude <= 99) *out++ = 'E';
  *out++ = exponent < 0 ? '-' : '+';
  if (magnitude > 99) *out++ = static_cast<char>('0' + magnitude / 100);
  *out++ = static_cast<char>('0' + magnitude / 10 % 10);
  *out++ = static_cast<char>('0' + magnitude % 10);
  return static_cast<std::size_t>(out - buffer);
}

// Plain decimals of `magnitude`, in `stack` or, for fields wider than it,
// in `heap`; empty when they cannot fit `width` anyway.
std::string_view fixed_digits(double magnitude, int digits, int width,
                              std::array<char, kStackDigits>& stack, std::string& heap) {
  auto result = std::to_chars(stack.data(), stack.data() + stack.size(), magnitude,
                              std::chars_format::fixed, digits);
  if (result.ec == std::errc{}) {
    return {stack.data(), static_cast<std::size_t>(result.ptr - stack.data())};
  }
  if (static_cast<std::size_t>(width) <= stack.size()) return {};
  heap.resize(static_cast<std::size_t>(std::numeric_limits<double>::max_exponent10) + 8 +
              static_cast<std::size_t>(digits));
  result = std::to_chars(heap.data(), heap.data() + heap.size(), magnitude,
                         std::chars_format::fixed, digits);
  return {heap.data(), static_cast<std::size_t>(result.ptr - heap.data())};
}

}  // namespace

void append_exponent(std::string& out, double value, int width, int digits) {
  if (width <= 0 || append_special(out, value, width)) return;
  const bool negative = value < 0.0;  // -0.0 is not negative here
  // The exponent part is always four characters ("E+dd" or "+ddd").
  const long long length = (negative ? 1LL : 0LL) + 2LL + digits + 4LL;
  if (digits < 1 || length > width) {
    append_stars(out, width);
    return;
  }
  if (value == 0.0) {
    out.append(static_cast<std::size_t>(width - length), ' ');
    out += "0.";
    out.append(static_cast<std::size_t>(digits), '0');
    out += "E+00";
    return;
  }
  const std::size_t size = static_cast<std::size_t>(digits) + 16;
  std::array<char, kStackDigits> stack;
  std::string heap;
  char* buffer = stack.data();
  if (size > stack.size()) {
    heap.resize(size);
    buffer = heap.data();
  }
  const std::size_t length_signed = exponent_body(value, digits, buffer, size);
  if (length_signed == 0) {
    append_stars(out, width);
    return;
  }
  // The body was laid out with a sign; unsigned values start after it.
  const std::size_t skip = negative ? 0 : 1;
  out.append(static_cast<std::size_t>(width) - (length_signed - skip), ' ');
  out.append(buffer + skip, length_signed - skip);
}

void append_fixed(std::string& out, double value, int width, int digits) {
  if (width <= 0 || append_special(out, value, width)) return;
  const bool negative = value < 0.0;  // -0.0 is not negative here
  if (digits < 0 || (negative ? 1LL : 0LL) + 2LL + digits > width) {
    append_stars(out, width);
    return;
  }
  std::array<char, kStackDigits> stack;
  std::string heap;
  const std::string_view text = fixed_digits(std::fabs(value), digits, width, stack, heap);
  // Without decimals the point still ends the number ("5.").
  const bool point = digits == 0;
  const std::size_t length = text.size() + (point ? 1U : 0U) + (negative ? 1U : 0U);
  if (text.empty() || length > static_cast<std::size_t>(width)) {
    append_stars(out, width);
    return;
  }
  out.append(static_cast<std::size_t>(width) - length, ' ');
  if (negative) out += '-';
  out.append(text);
  if (point) out += '.';
}

void append_integer(std::string& out, std::int64_t value, int width) {
  std::array<char, 24> buffer;
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  (void)ec;  // 24 characters hold every 64-bit integer
  append_right(out, std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())),
               width);
}

void append_text(std::string& out, std::string_view text, int width) {
  if (width <= 0) return;
  const auto field = static_cast<std::size_t>(width);
  if (text.size() >= field) {
    out.append(text.substr(0, field));
    return;
  }
  out.append(field - text.size(), ' ');
  out.append(text);
}

std::string format_exponent(double value, int width, int digits) {
  std::string out;
  append_exponent(out, value, width, digits);
  return out;
}

std::string format_fixed(double value, int width, int digits) {
  std::string out;
  append_fixed(out, value, width, digits);
  return out;
}

std::string format_integer(std::int64_t value, int width) {
  std::string out;
  append_integer(out, value, width);
  return out;
}

std::string format_text(std::string_view text, int width) {
  std::string out;
  append_text(out, text, width);
  return out;
}

}  // namespace korva
