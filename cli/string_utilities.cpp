#include "cli/string_utilities.h"

#include <algorithm>

#include "engine/foundation/fixed_text.h"

namespace korva::cli {

bool is_blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }
bool is_blank(const std::string& text) { return is_blank(std::string_view{text}); }
bool is_blank(const char* text) { return text == nullptr || is_blank(std::string_view{text}); }
bool is_blank(const std::optional<std::string>& text) { return !text || is_blank(*text); }

std::string trimmed_copy(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string{korva::trim_trailing(text.substr(first))};
}

std::string upper_case(std::string_view text) {
  std::string result{text};
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

std::int32_t count_occurrences(std::string_view text, std::string_view pattern) {
  if (pattern.empty() || pattern.size() > text.size()) return 0;
  std::int32_t count = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    const auto found = text.find(pattern, start);
    if (found == std::string_view::npos) break;
    ++count;
    // Resume one past the character after the match, so a match that
    // begins right after this one is not counted.
    start = found + pattern.size() + 1;
  }
  return count;
}

std::string replace_first(std::string_view text, std::string_view pattern,
                          std::string_view replacement) {
  const auto found = pattern.empty() ? std::string_view::npos : text.find(pattern);
  if (found == std::string_view::npos) return std::string{text};
  std::string result{text.substr(0, found)};
  result += replacement;
  result += text.substr(found + pattern.size());
  return result;
}

std::string replace_all(std::string_view text, std::string_view pattern,
                        std::string_view replacement) {
  const std::string trimmed = trimmed_copy(text);
  // Either would make the search-from-the-start loop run forever.
  if (pattern.empty() || replacement.find(pattern) != std::string_view::npos) return trimmed;
  // Replacements can also keep forming new occurrences with their
  // neighbours ('ab' -> 'bbaa' in 'aab' never ends).  A replacing that goes
  // on far beyond the text's own occurrences is taken as endless.
  const std::size_t limit = 16 * (trimmed.size() + 1) + 4096;
  std::string result = trimmed;
  std::size_t passes = 0;
  for (auto found = result.find(pattern); found != std::string::npos; found = result.find(pattern)) {
    if (++passes > limit || result.size() > limit) return trimmed;
    result.replace(found, pattern.size(), replacement);
  }
  return result;
}

void tokenize(std::string_view text, std::string_view separator,
              std::vector<std::string>& tokens, std::int32_t* count) {
  tokens.clear();
  const std::size_t length = text.size();
  const std::size_t width = separator.size();
  if (width > length || width == 0) {
    tokens.emplace_back(text);
    if (count != nullptr) *count = 1;
    return;
  }
  // Start positions 0 .. L-D-1: a separator that ends the text exactly
  // starts no further token.
  std::size_t n = 1;
  for (std::size_t c = 0; c < length - width; ++c) {
    if (text.compare(c, width, separator) == 0) ++n;
  }
  tokens.reserve(n);
  std::string rest{text};
  for (std::size_t t = 0; t < n; ++t) {
    const auto found = rest.find(separator);
    if (found == std::string::npos) {
      tokens.push_back(rest);
      continue;
    }
    tokens.push_back(korva::padded(std::string_view{rest}.substr(0, found), length));
    rest = korva::padded(std::string_view{rest}.substr(found + width), length);
  }
  if (count != nullptr) *count = static_cast<std::int32_t>(n);
}

namespace {

// Blank separator: runs before the last non-blank character only, so
// trailing blanks stay trailing blanks.
std::string collapse_blanks(std::string result) {
  const std::size_t full = result.size();
  std::size_t trimmed = korva::trim_trailing(result).size();
  std::size_t i = 0;
  while (i + 1 < trimmed) {
    if (result[i] == ' ' && result[i + 1] == ' ') {
      std::size_t j = i + 1;
      while (j + 1 < trimmed && result[j] == ' ') ++j;
      result.erase(i + 1, j - (i + 1));
      result.resize(full, ' ');
      trimmed = korva::trim_trailing(result).size();
    } else {
      ++i;
    }
  }
  return result;
}

// Any other one-character separator: every run, one at the end included.
std::string collapse_runs(std::string_view text, char separator) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == separator && i > 0 && text[i - 1] == separator) continue;
    result += text[i];
  }
  result.resize(text.size(), ' ');
  return result;
}

}  // namespace

std::string collapse_separators(std::string_view text, std::string_view separator) {
  if (separator.size() != 1 || separator.size() > text.size()) return std::string{text};
  if (separator[0] == ' ') return collapse_blanks(std::string{text});
  return collapse_runs(text, separator[0]);
}

}  // namespace korva::cli
