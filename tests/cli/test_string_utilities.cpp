// Text utilities of the parser: splitting at a separator with its counting
// rule, repeated replacement, blank collapsing, upper case and trimming.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/string_utilities.h"
#include "engine/foundation/fixed_text.h"

namespace korva::cli {
namespace {

struct SplitCase {
  std::string text;
  std::string separator;
  std::vector<std::string> tokens;  // trimmed
};

// The count is 1 plus the separator's start positions 1 .. L-D: a separator
// ending the text adds no token, overlapping matches are all counted and the
// surplus tokens repeat the remainder.
TEST(Tokenize, SplitsByTheCountingRule) {
  const std::vector<SplitCase> cases = {
      {"a,b,c", ",", {"a", "b", "c"}},
      {",a", ",", {"", "a"}},
      {"a,,b", ",", {"a", "", "b"}},
      {"a,", ",", {"a"}},
      {"a, ", ",", {"a", ""}},
      {"", ",", {""}},
      {"ab", "||!||", {"ab"}},
      {",", ",", {""}},
      {"x||!||y||!||z", "||!||", {"x", "y", "z"}},
      {"x||!||y||!||", "||!||", {"x", "y"}},
      {"a||!||!||b", "||!||", {"a", "!||b", "!||b"}},
      {"a b  ", " ", {"a", "b", ""}},
      {"a\tb", " ", {"a\tb"}},
      {"ab", "", {"ab"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("'" + c.text + "' at '" + c.separator + "'");
    std::vector<std::string> tokens = {"old content"};
    std::int32_t count = -99;
    tokenize(c.text, c.separator, tokens, &count);
    EXPECT_EQ(count, static_cast<std::int32_t>(c.tokens.size()));
    ASSERT_EQ(tokens.size(), c.tokens.size());
    for (std::size_t k = 0; k < tokens.size(); ++k) {
      EXPECT_EQ(tokens[k].size(), c.text.size()) << "token " << k << " is blank-padded";
      EXPECT_EQ(std::string{trim_trailing(tokens[k])}, c.tokens[k]) << "token " << k;
    }
  }
}

TEST(Tokenize, CountIsOptional) {
  std::vector<std::string> tokens;
  tokenize("p,q", ",", tokens);
  ASSERT_EQ(tokens.size(), 2U);
  EXPECT_EQ(tokens[1], "q  ");
}

struct ReplaceCase {
  std::string text, pattern, replacement, expected;
};

TEST(ReplaceAll, TrimsThenReplacesUntilNoneIsLeft) {
  const std::vector<ReplaceCase> cases = {
      {"  1 2  3 ", " ", "||!||", "1||!||2||!||||!||3"},
      {"1  2 3  ", " ", "||!||", "1||!||||!||2||!||3"},
      {"p||!||q", "||!||", " ", "p q"},
      {"  abc  ", "x", "y", "abc"},
      // A replacement that forms a new occurrence with its neighbours is
      // replaced again: each pass searches from the start.
      {"aab", "ab", "b", "b"},
      // Either of these would never end: the trimmed text comes back.
      {" a-b ", "", "+", "a-b"},
      {"a-b", "-", "--", "a-b"},
      {" aab", "ab", "bbaa", "aab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("'" + c.text + "' '" + c.pattern + "' -> '" + c.replacement + "'");
    EXPECT_EQ(replace_all(c.text, c.pattern, c.replacement), c.expected);
  }
}

TEST(ReplaceFirst, ReplacesOnlyTheFirstAndKeepsBlanks) {
  const std::vector<ReplaceCase> cases = {
      {"a-b-c", "-", "+", "a+b-c"},
      {"-b", "-", "++", "++b"},
      {" a-b ", "-", "", " ab "},
      {"abc", "x", "y", "abc"},
      {"abc", "", "y", "abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("'" + c.text + "' '" + c.pattern + "' -> '" + c.replacement + "'");
    EXPECT_EQ(replace_first(c.text, c.pattern, c.replacement), c.expected);
  }
}

TEST(CountOccurrences, ResumesOnePastTheCharacterAfterAMatch) {
  struct Case {
    std::string text, pattern;
    std::int32_t count;
  };
  const std::vector<Case> cases = {
      {"abab", "ab", 1}, {"ab-ab", "ab", 2}, {"ab", "abc", 0},
      {"aaa", "a", 2},   {"xyz", "q", 0},    {"abc", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("'" + c.pattern + "' in '" + c.text + "'");
    EXPECT_EQ(count_occurrences(c.text, c.pattern), c.count);
  }
}

TEST(CollapseSeparators, ShortensRunsAndKeepsTheLength) {
  const std::vector<ReplaceCase> cases = {
      // text, separator, (unused), expected
      {"   a  b", " ", "", " a b   "},
      {"a   b c", " ", "", "a b c  "},
      {"a b   ", " ", "", "a b   "},
      {"", " ", "", ""},
      {"a,,b", ",,", "", "a,,b"},
      // A run of a non-blank separator reaching the end is shortened too.
      {"a,,,", ",", "", "a,  "},
      {",,a,,,b", ",", "", ",a,b   "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("'" + c.text + "' at '" + c.pattern + "'");
    EXPECT_EQ(collapse_separators(c.text, c.pattern), c.expected);
  }
}

TEST(UpperCaseAndTrimmedCopy, Table) {
  EXPECT_EQ(upper_case("store_true"), "STORE_TRUE");
  EXPECT_EQ(upper_case("1-?"), "1-?");
  EXPECT_EQ(upper_case(""), "");
  EXPECT_EQ(upper_case("\xe4z "), "\xe4Z ");
  EXPECT_EQ(trimmed_copy("  ab c  "), "ab c");
  EXPECT_EQ(trimmed_copy("   "), "");
  EXPECT_EQ(trimmed_copy(""), "");
  EXPECT_EQ(trimmed_copy("\tx "), "\tx");
}

TEST(IsBlank, AbsentEmptyAndBlanksOnly) {
  EXPECT_TRUE(is_blank(std::optional<std::string>{}));
  EXPECT_TRUE(is_blank(std::optional<std::string>{""}));
  EXPECT_TRUE(is_blank(std::string{"   "}));
  EXPECT_FALSE(is_blank(std::string{" x "}));
  EXPECT_FALSE(is_blank("\t"));
}

}  // namespace
}  // namespace korva::cli
