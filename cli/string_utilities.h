// Small text operations of the command-line parser: splitting option values
// at a separator, normalising blanks and keywords.  A blank is the space
// character only; a tab is an ordinary character.  Patterns and separators
// are compared over their full length, trailing blanks included.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korva::cli {

// The joiner between the values of a list-valued option.
inline constexpr std::string_view kListJoiner = "||!||";

// True when the text is empty or made of blanks only (absent counts as
// blank for the optional form).
bool is_blank(std::string_view text);
bool is_blank(const std::string& text);
bool is_blank(const char* text);
bool is_blank(const std::optional<std::string>& text);

// The text left-adjusted and without trailing blanks: '  ab c  ' -> 'ab c'.
std::string trimmed_copy(std::string_view text);

// The text with a-z turned into A-Z; every other byte unchanged.
std::string upper_case(std::string_view text);

// Number of occurrences of `pattern`; after a match the search resumes one
// character past the character that follows it, so 'abab' holds 'ab' once.
// An empty pattern, or one longer than the text, counts 0.
std::int32_t count_occurrences(std::string_view text, std::string_view pattern);

// The text (not trimmed) with its first occurrence of `pattern` replaced;
// unchanged when there is none or the pattern is empty.
std::string replace_first(std::string_view text, std::string_view pattern,
                          std::string_view replacement);

// The trimmed copy of the text in which the leftmost occurrence of
// `pattern` is replaced again and again, searching from the start each time,
// until none is left.  An empty pattern, a replacement that contains the
// pattern, or a replacing that would not end (more than 16 x (length + 1) +
// 4096 passes or characters) gives the trimmed copy without any replacement.
std::string replace_all(std::string_view text, std::string_view pattern,
                        std::string_view replacement);

// Splits the text at `separator` into `tokens` (old content replaced), each
// token blank-padded to the text's length.  The count is 1 plus the number
// of start positions 1 .. L-D at which the separator begins (overlapping
// matches counted; a separator ending the text adds none); the pieces are
// cut in order and surplus tokens repeat the remainder.  A separator longer
// than the text, or an empty one, gives the whole text as the one token.
// `count`, when given, receives the number of tokens.
void tokenize(std::string_view text, std::string_view separator,
              std::vector<std::string>& tokens, std::int32_t* count = nullptr);

// A text of the input's length in which every run of two or more
// `separator` characters is shortened to one, the rest moving left and
// blanks filling the end.  For a blank separator only runs before the last
// non-blank character count.  A separator that is not one character, or is
// longer than the text, gives the text unchanged.
std::string collapse_separators(std::string_view text, std::string_view separator);

}  // namespace korva::cli
