/*
 * Checks that case change touches ASCII letters alone and that the substring search reports
 * one-based positions, with 0 for a miss.
 */
#include "console/text_helpers.h"

#include <gtest/gtest.h>

#include <sstream>

namespace korva::console {
namespace {

TEST(CaseChange, OnlyTheBasicLatinLettersChange) {
  EXPECT_EQ(to_lower("DeTailed"), "detailed");
  EXPECT_EQ(to_lower("A1 b,C.@[`Z  "), "a1 b,c.@[`z  ");  // '@' '[' '`' border A-Z and a-z
  EXPECT_EQ(to_lower("\xC3\x84"), "\xC3\x84");               // an accented capital stays
  EXPECT_EQ(to_lower(""), "");
  EXPECT_EQ(to_upper("overview {z}"), "OVERVIEW {Z}");
  EXPECT_EQ(to_upper("x\xC3\xA4"), "X\xC3\xA4");
}

TEST(FindSubstring, GivesTheLastOccurrence) {
  std::size_t position = 99;
  EXPECT_TRUE(find_substring("abcab", "ab", position));
  // The last "ab" starts at offset 3, which is position 4 counted from 1; the miss below must
  // overwrite it with 0.
  EXPECT_EQ(position, 4u);
  EXPECT_FALSE(find_substring("abc", "x", position));
  EXPECT_EQ(position, 0u);
  EXPECT_TRUE(find_substring("abc   ", "c  ", position));  // trailing blanks ignored
  EXPECT_EQ(position, 3u);
}

TEST(FindSubstring, VerboseTellsTheOutcome) {
  std::ostringstream out;
  std::size_t position = 0;
  find_substring("abcab", "ab", position, true, out);
  find_substring("abc", "x", position, true, out);
  // Both calls append to one stream, so the hit's line has to end before the miss's line begins.
  EXPECT_EQ(out.str(), " ab is found at index:            4\n x is not found\n");
}

}  // namespace
}  // namespace korva::console
