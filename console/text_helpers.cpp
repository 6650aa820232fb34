/*
 * Changes the case of basic Latin letters by fixed character arithmetic, independent of the
 * locale, and finds the last occurrence of a pattern, with an optional line that tells the
 * outcome.
 */
#include "console/text_helpers.h"

#include "console/console_output.h"
#include "engine/foundation/fixed_text.h"

namespace korva::console {

std::string to_lower(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  return result;
}

std::string to_upper(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
  return result;
}

bool find_substring(std::string_view text, std::string_view pattern, std::size_t& position,
                    bool verbose, std::ostream& out) {
  const std::string_view haystack = trim_trailing(text);
  const std::string_view needle = trim_trailing(pattern);
  const std::size_t found = haystack.rfind(needle);
  // The zero-based hit becomes a 1-based position, which leaves 0 free to mean none: "ab" in
  // "abcab" is hit at 3 and gives 4.
  position = found == std::string_view::npos ? 0 : found + 1;
  if (verbose) {
    FreeLine line;
    line.text(pattern);
    if (position > 0)
      line.text(" is found at index: ").integer(static_cast<std::int64_t>(position));
    else
      line.text(" is not found");
    put_free(out, line);
  }
  return position > 0;
}

}  // namespace korva::console
