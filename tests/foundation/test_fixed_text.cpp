/*
 * Checks the helpers for blank-padded text of fixed length and the joining of folder and file
 * names. Trimming and comparison treat trailing blanks as padding, while copying cuts or pads to
 * an exact length given by the caller. The path tests cover how a separator is added between the
 * parts.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "engine/foundation/fixed_text.h"
#include "engine/foundation/paths.h"

namespace {

using namespace korva;

TEST(FixedText, TrimsRemoveBlanksOnly) {
  // The text, without its trailing blanks, and without the blanks at both ends.
  const struct {
    std::string_view text, trailing, both;
  } cases[] = {
      {"ab  ", "ab", "ab"},
      {"  a b ", "  a b", "a b"},
      {"ab", "ab", "ab"},
      {"   ", "", ""},
      {"", "", ""},
      {"ab\t", "ab\t", "ab\t"},  // only blanks count
      {"\tab ", "\tab", "\tab"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(trim_trailing(c.text), c.trailing) << '"' << c.text << '"';
    EXPECT_EQ(trim_blanks(c.text), c.both) << '"' << c.text << '"';
  }
}

TEST(FixedText, CopyPaddedCutsAndPadsWithinTheLength) {
  std::array<char, 6> block;
  // The '#' fill shows which characters a copy touched, so both missing padding and writing too
  // far are noticed.
  block.fill('#');
  copy_padded("abcdef", block.data(), 3);
  EXPECT_EQ(std::string(block.data(), 6), "abc###");  // nothing beyond the length

  block.fill('#');
  copy_padded("ab", block.data(), 5);
  EXPECT_EQ(std::string(block.data(), 6), "ab   #");

  block.fill('#');
  copy_padded("ab", block.data(), 0);
  EXPECT_EQ(std::string(block.data(), 6), "######");

  copy_padded("ab", nullptr, 5);  // no destination: nothing written, no crash
}

TEST(FixedText, PaddedGivesExactlyTheLength) {
  EXPECT_EQ(padded("abc", 5), "abc  ");
  EXPECT_EQ(padded("abcdef", 2), "ab");
  EXPECT_EQ(padded("x", 0), "");
  EXPECT_EQ(padded("", 3), "   ");
  EXPECT_EQ(padded("C:", kTextLength).size(), 4096U);
}

// Padding is ignored, so an empty text equals three blanks. Leading blanks, letter case and a mere
// common beginning still make texts differ.
TEST(FixedText, EqualityIgnoresTrailingBlanksOnly) {
  EXPECT_TRUE(equal_ignoring_trailing("JONSWAP", "JONSWAP             "));
  EXPECT_TRUE(equal_ignoring_trailing("", "   "));
  EXPECT_FALSE(equal_ignoring_trailing("JONSWAP", " JONSWAP"));
  EXPECT_FALSE(equal_ignoring_trailing("JONSWAP", "jonswap"));
  EXPECT_FALSE(equal_ignoring_trailing("JONS", "JONSWAP"));
}

// The length is signed, and zero, negative or a null pointer gives an empty text. Taken as
// unsigned, -1 would become a huge length.
TEST(FixedText, CallerTextGuardsItsArguments) {
  const char block[] = "abc   xyz";
  EXPECT_EQ(caller_text(block, 6), "abc   ");  // trailing blanks stay until trimmed
  EXPECT_EQ(caller_text(block, 0), "");
  EXPECT_EQ(caller_text(block, -1), "");
  EXPECT_EQ(caller_text(nullptr, 5), "");
}

TEST(Paths, JoinWithTheSeparator) {
  EXPECT_EQ(join_path("/home/user/results", "case1_overview.txt"),
            "/home/user/results/case1_overview.txt");
  EXPECT_EQ(join_path("install", "bin"), "install/bin");
  EXPECT_EQ(folder_prefix("/home/user/results"), "/home/user/results/");
  EXPECT_EQ(folder_prefix("Quarvo") + "KORVA", "Quarvo/KORVA");
}

// Adding the separator to an empty folder would give "/KORVA_log.txt", a file in the root.
TEST(Paths, EmptyFolderIsTheWorkingFolderNotTheRoot) {
  EXPECT_EQ(folder_prefix(""), "");
  EXPECT_EQ(join_path("", "KORVA_log.txt"), "KORVA_log.txt");
}

TEST(Paths, FolderEndingInASeparatorGetsNoSecondOne) {
  EXPECT_EQ(folder_prefix("results/"), "results/");
  // A backslash also counts as a closing separator and is kept as written.
  EXPECT_EQ(folder_prefix("results\\"), "results\\");
  EXPECT_EQ(join_path("results/", "a.txt"), "results/a.txt");
}

}  // namespace
