#include "engine/foundation/number_forms.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

namespace korva {

namespace {

// Digits are correctly rounded and independent of the C locale, which a
// host program may have changed.  The stack buffer holds every field the
// engine writes; wider requests fall back to the heap.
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
// more than three digits.  Rounding that carries (9.99.. -> 10.0) is already
// folded into the exponent of the digits.
std::size_t exponent_body(double value, int digits, char* buffer) {
  // The digits go straight after "-0."; the mantissa is in [0.1, 1).
  const int exponent = detail::decimal_digits(std::fabs(value), digits, buffer + 3) + 1;
  const int magnitude = std::abs(exponent);
  if (magnitude > 999) return 0;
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

#if KORVA_QUICK_DIGITS
__extension__ using Wide = unsigned __int128;

// Quick digits.  Write v = m 2^q (m an integer shifted up to 64 bits) and
// let e be an estimate of its decimal exponent; s = v 10^k with k = d-1-e is
// formed from F 2^E, the power 10^k cut to its top 64 bits
// (10^k = F 2^E (1 + delta), 0 <= delta < 2^-62.9), as s' = m F 2^(q+E): an
// exact 128-bit product read as a fixed-point number.  So s' <= s < s' + E'
// with E' = 10^d 2^-62 whenever s' < 10^d; E' < 0.003 for d <= 16.  Only
// 10^(d-1) <= s' < 10^d is taken; its fraction is kept to 64 bits, the bits
// cut off adding one unit of 2^-64 to the slack.
// When the fraction of s' is farther than the slack from 1/2, no
// half-integer lies between s' and s, so the integer n nearest s' is s
// rounded; an exact tie (s = n + 1/2) never passes and takes the exact path,
// which breaks it to even.  Then:
//  - e right (10^(d-1) <= s < 10^d): n holds the d digits; n = 10^d is the
//    carry, digits 100..0 with exponent e + 1.
//  - e one too small (s within E' above 10^d): n = 10^d, the same carry, and
//    s/10 rounds to 10^(d-1): digits 100..0 with exponent e + 1 either way.
//  - e too large cannot pass: s >= s' >= 10^(d-1).
// So every accepted result equals the correctly rounded one.

constexpr int kLowestScale = -330;
constexpr int kHighestScale = 350;
constexpr std::size_t kScales = kHighestScale - kLowestScale + 1;

struct PowersOfTen {
  std::array<std::uint64_t, kScales> significand{};  // F, in [2^63, 2^64)
  std::array<int, kScales> exponent{};                // E
};

// 10^k for every scale, stepped from 10^0 = 2^127 2^-127 with 128 bits and
// rounded down at every step (at most 350 steps of 2^-127 each), then cut
// to 64 bits: F 2^E <= 10^k < (F + 1) 2^E (1 + 2^-118).
constexpr PowersOfTen kPowersOfTen = [] {
  PowersOfTen table;
  constexpr Wide kTop = Wide{1} << 127;
  const auto store = [&table](int k, Wide g, int b) {
    const auto i = static_cast<std::size_t>(k - kLowestScale);
    table.significand[i] = static_cast<std::uint64_t>(g >> 64);
    table.exponent[i] = b + 64;
  };
  Wide g = kTop;
  int b = -127;
  store(0, g, b);
  for (int k = 1; k <= kHighestScale; ++k) {  // g 10/16 or g 10/8, rounded down
    const Wide sixteenths = (g >> 4) * 10 + ((g & 15) * 10 >> 4);
    if (sixteenths >= kTop) {
      g = sixteenths;
      b += 4;
    } else {
      g = (g >> 3) * 10 + ((g & 7) * 10 >> 3);
      b += 3;
    }
    store(k, g, b);
  }
  g = kTop;
  b = -127;
  for (int k = -1; k >= kLowestScale; --k) {  // g 8/5 or g 4/5, rounded down
    const Wide fifth = g / 5;
    const Wide rest = g % 5;
    if (g < (Wide{5} << 125)) {
      g = fifth * 8 + rest * 8 / 5;
      b -= 4;
    } else {
      g = fifth * 4 + rest * 4 / 5;
      b -= 3;
    }
    store(k, g, b);
  }
  return table;
}();

constexpr std::array<std::uint64_t, 18> kIntegerTens = [] {
  std::array<std::uint64_t, 18> tens{};
  std::uint64_t ten = 1;
  for (std::uint64_t& t : tens) {
    t = ten;
    ten *= 10;
  }
  return tens;
}();

constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// s' = m 10^k 2^q as above, m with its top bit set, as its integer part
// and the top 64 bits of its fraction; false when the binary point falls
// outside the upper word.
struct Scaled {
  std::uint64_t whole;
  std::uint64_t fraction;  // units of 2^-64, rounded down
};

bool scale_by_ten(std::uint64_t m, int q, int k, Scaled& scaled) {
  const auto i = static_cast<std::size_t>(k - kLowestScale);
  const Wide product = Wide{m} * kPowersOfTen.significand[i];
  const int shift = -(q + kPowersOfTen.exponent[i]) - 64;  // point - 64
  if (shift < 1 || shift > 63) return false;
  const auto upper = static_cast<std::uint64_t>(product >> 64);
  const auto lower = static_cast<std::uint64_t>(product);
  scaled.whole = upper >> shift;
  scaled.fraction = upper << (64 - shift) | lower >> shift;
  return true;
}

// `count` digits of `value` (< 10^count) ending at `end`.
void write_digits(std::uint32_t value, int count, char* end) {
  for (; count >= 2; count -= 2) {
    end -= 2;
    std::memcpy(end, kDigitPairs.data() + 2 * (value % 100), 2);
    value /= 100;
  }
  if (count == 1) *--end = static_cast<char>('0' + value);
}

// The eight digits of `value` (< 10^8) at `out`, in two independent halves.
void write_eight(std::uint32_t value, char* out) {
  const std::uint32_t top = value / 10000;
  const std::uint32_t bottom = value % 10000;
  std::memcpy(out, kDigitPairs.data() + 2 * (top / 100), 2);
  std::memcpy(out + 2, kDigitPairs.data() + 2 * (top % 100), 2);
  std::memcpy(out + 4, kDigitPairs.data() + 2 * (bottom / 100), 2);
  std::memcpy(out + 6, kDigitPairs.data() + 2 * (bottom % 100), 2);
}

// The `digits` digits of `value` (< 10^digits) at `out`, which has room for
// digits + 8 characters: from 8 digits on, 16 are written (the value padded
// with zeros), which needs no loop.
void write_significand(std::uint64_t value, int digits, char* out) {
  if (digits < 8) {
    write_digits(static_cast<std::uint32_t>(value), digits, out + digits);
    return;
  }
  constexpr std::uint64_t kEightDigits = 100000000;
  const std::uint64_t padded = value * kIntegerTens[static_cast<std::size_t>(16 - digits)];
  write_eight(static_cast<std::uint32_t>(padded / kEightDigits), out);
  write_eight(static_cast<std::uint32_t>(padded % kEightDigits), out + 8);
}
#endif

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

namespace detail {

int decimal_digits_exact(double magnitude, int digits, char* out) {
  // "d.ddde+xx" (no point for one digit): at most digits + 6 characters.
  const char* end = std::to_chars(out, out + digits + 8, magnitude,
                                  std::chars_format::scientific, digits - 1)
                        .ptr;
  const char* letter = out + digits + (digits > 1 ? 1 : 0);  // the 'e'
  int exponent = 0;
  for (const char* c = letter + 2; c < end; ++c) exponent = exponent * 10 + (*c - '0');
  if (digits > 1) std::memmove(out + 1, out + 2, static_cast<std::size_t>(digits - 1));
  return letter[1] == '-' ? -exponent : exponent;
}

bool decimal_digits_quick(double magnitude, int digits, char* out, int& exponent) {
#if KORVA_QUICK_DIGITS
  if (digits < 1 || digits > kQuickDigitsMax || !(magnitude > 0.0) || !std::isfinite(magnitude)) {
    return false;
  }
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const auto biased = static_cast<int>(bits >> 52);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t mantissa = biased != 0 ? fraction | (std::uint64_t{1} << 52) : fraction;
  const int top = std::countl_zero(mantissa);
  const std::uint64_t m = mantissa << top;
  const int q = (biased != 0 ? biased - 1075 : -1074) - top;
  // e2 = floor(log2 v); floor(e2 log10 2), exact for every double's e2,
  // leaves the decimal exponent at e or e + 1.
  const int e2 = q + 63;
  int e = (e2 * 78913) >> 18;
  const int k = digits - 1 - e;
  if (k - 1 < kLowestScale || k > kHighestScale) return false;
  const std::uint64_t low = kIntegerTens[static_cast<std::size_t>(digits - 1)];
  const std::uint64_t high = kIntegerTens[static_cast<std::size_t>(digits)];
  // The one at e + 1 when the one at e reaches 10^d.
  Scaled s{};
  if (!scale_by_ten(m, q, k, s)) return false;
  if (s.whole >= high) {
    ++e;
    if (!scale_by_ten(m, q, k - 1, s)) return false;
  }
  if (s.whole < low || s.whole >= high) return false;
  // E' = 10^d 2^-62 in units of 2^-64, and one for the bits cut off.
  const std::uint64_t slack = 4 * high + 2;
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  if (s.fraction + slack >= kHalf && s.fraction <= kHalf + slack) return false;
  const std::uint64_t value = s.whole + (s.fraction > kHalf ? 1 : 0);
  if (value == high) {
    out[0] = '1';
    std::memset(out + 1, '0', static_cast<std::size_t>(digits - 1));
    exponent = e + 1;
    return true;
  }
  write_significand(value, digits, out);
  exponent = e;
  return true;
#else
  (void)magnitude;
  (void)digits;
  (void)out;
  (void)exponent;
  return false;
#endif
}

int decimal_digits(double magnitude, int digits, char* out) {
  int exponent = 0;
  if (decimal_digits_quick(magnitude, digits, out, exponent)) return exponent;
  return decimal_digits_exact(magnitude, digits, out);
}

}  // namespace detail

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
  const std::size_t length_signed = exponent_body(value, digits, buffer);
  if (length_signed == 0) {
    append_stars(out, width);
    return;
  }
  // The body was laid out with a sign; unsigned values start after it.
  const std::size_t skip = negative ? 0 : 1;
  out.append(static_cast<std::size_t>(width) - (length_signed - skip), ' ');
  out.append(buffer + skip, length_signed - skip);
}

void append_exponent_e3(std::string& out, double value, int width, int digits) {
  if (width <= 0 || append_special(out, value, width)) return;
  const bool negative = value < 0.0;  // -0.0 is not negative here
  // "0." + digits + "E+ddd"; every finite double's exponent fits three digits.
  const long long length = (negative ? 1LL : 0LL) + 2LL + digits + 5LL;
  if (digits < 1 || length > width) {
    append_stars(out, width);
    return;
  }
  out.append(static_cast<std::size_t>(width - length), ' ');
  if (negative) out += '-';
  out += "0.";
  int exponent = 0;
  if (value == 0.0) {
    out.append(static_cast<std::size_t>(digits), '0');
  } else {
    const std::size_t start = out.size();
    out.append(static_cast<std::size_t>(digits) + 8, '0');
    exponent = detail::decimal_digits(std::fabs(value), digits, out.data() + start) + 1;
    out.resize(start + static_cast<std::size_t>(digits));
  }
  const int magnitude = std::abs(exponent);
  out += 'E';
  out += exponent < 0 ? '-' : '+';
  out += static_cast<char>('0' + magnitude / 100);
  out += static_cast<char>('0' + magnitude / 10 % 10);
  out += static_cast<char>('0' + magnitude % 10);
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

std::string format_exponent_e3(double value, int width, int digits) {
  std::string out;
  append_exponent_e3(out, value, width, digits);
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

std::string format_compact(double value) {
  std::array<char, 40> text{};
  const int length = std::snprintf(text.data(), text.size(), "%.12g", value);
  return std::string(text.data(), static_cast<std::size_t>(std::max(length, 0)));
}

}  // namespace korva
