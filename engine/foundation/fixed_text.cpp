/*
 * Trims, pads and compares blank-padded text, where only the space character counts as blank and a
 * tab is content; the trimming functions and caller_text return views into the caller's storage,
 * which must outlive them.
 */
#include "engine/foundation/fixed_text.h"

#include <algorithm>

namespace korva {

std::string_view trim_trailing(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string_view trim_blanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : trim_trailing(text.substr(first));
}

void copy_padded(std::string_view source, char* destination, std::size_t length) {
  if (destination == nullptr) return;
  // With length 5, "ab" is written as "ab" and three blanks, and "abcdefg" as "abcde"; destination
  // needs room for all length characters.
  const std::size_t copied = std::min(source.size(), length);
  std::copy_n(source.data(), copied, destination);
  std::fill(destination + copied, destination + length, ' ');
}

std::string padded(std::string_view source, std::size_t length) {
  std::string result(length, ' ');
  copy_padded(source, result.data(), length);
  return result;
}

bool equal_ignoring_trailing(std::string_view a, std::string_view b) {
  return trim_trailing(a) == trim_trailing(b);
}

std::string_view caller_text(const char* text, long long length) {
  if (text == nullptr || length <= 0) return {};
  return {text, static_cast<std::size_t>(length)};
}

}  // namespace korva
