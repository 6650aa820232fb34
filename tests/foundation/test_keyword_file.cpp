/*
 * Exercises reading values from keyword files, the log that echoes them, and the registry of
 * output files. A reader is opened on a file, moves to a keyword, then reads values from the line
 * it stands on; closing it comes before its log is checked. The fixture replaces the process-wide
 * clock so that the dates in the log header are fixed. Malformed value lines must stop the run
 * with a message naming file and line.
 */
#include "engine/foundation/keyword_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/foundation/clock.h"
#include "engine/foundation/output_registry.h"
#include "tests/support/engine_stop.h"
#include "tests/support/scoped_environment.h"

namespace korva {
namespace {

using testing_support::capture_stop;
using testing_support::lines_of;
using testing_support::read_file;
using testing_support::TemporaryWorkingFolder;
using testing_support::write_file;

// The fields run from year down to millisecond; the log header's 07.03.2024 and 09:05:04 come from
// here.
LocalTime fixed_time() { return {2024, 3, 7, 9, 5, 4, 321}; }

class KeywordFileTest : public ::testing::Test {
 protected:
  void SetUp() override { set_clock(fixed_time); }
  // The clock outlives the fixture, so a null function puts the real one back for later tests.
  void TearDown() override { set_clock(nullptr); }
  // As a member it exists before SetUp runs and until after TearDown, and GoogleTest builds a new
  // one for each test.
  TemporaryWorkingFolder folder_;
};

// --- output-file registry ---------------------------------------------------

TEST_F(KeywordFileTest, RegistryLinesEndWithTheSeparatorAndBlanksGiveEmptyFields) {
  // The file name is the base, the number and ".map" joined: "kin" and 3 give kin3.map.
  ASSERT_TRUE(set_up_registry("kin", 3));
  EXPECT_EQ(registry_name(), "kin3.map");
  // Trailing blanks of a field are dropped and inner ones kept, so "b c  " becomes "b c". A blank
  // field leaves just its separator.
  register_output_file("a   ", "b c  ", "d");
  register_output_file("   ", "", "  ");
  close_registry();
  EXPECT_EQ(read_file("kin3.map"), "a@b c@d@\n@@@\n");
}

TEST_F(KeywordFileTest, RegistryLinesBeforeASetUpGoToStandardError) {
  // Closing first makes sure no registry from an earlier test is still set up, which would take
  // the line instead of standard error.
  close_registry();
  ::testing::internal::CaptureStderr();
  register_output_file("f.txt", "Wave elevation", "elev(0.00,0.00,0.00,t)");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "f.txt@Wave elevation@elev(0.00,0.00,0.00,t)@\n");
}

// --- keyword files ------------------------------------------------------------

TEST(KeywordFileNames, LogNames) {
  struct Case {
    const char* input;
    const char* log;
  };
  // The name is cut at its first point, so a.b.c gives a.log, but a leading point does not count.
  // An input ending in .log keeps its whole name and gets a second .log, so the log cannot
  // overwrite it.
  for (const Case& c : std::vector<Case>{{"case.dat", "case.log"},
                                         {"casefile", "casefile.log"},
                                         {"a.b.c", "a.log"},
                                         {".hidden", ".hidden.log"},
                                         {"run.log", "run.log.log"}}) {
    EXPECT_EQ(KeywordFile::log_name_for(c.input), c.log) << c.input;
  }
}

TEST_F(KeywordFileTest, OpenWritesTheLogHeader) {
  write_file("input.kw", "KEY\n1\n");
  KeywordFile reader;
  bool found = false;
  reader.open("  input.kw ", false, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(reader.input_file_name(), "input.kw");
  reader.close();
  // The header is ten lines long; the echo test below counts its log indices from there.
  EXPECT_EQ(lines_of(read_file("input.log")),
            (std::vector<std::string>{"C", "C Log file", "C", "C Date: 07.03.2024",
                                      "C Time: 09:05:04", "C", "C",
                                      "C Data read from file: input.kw", "C", "C"}));
}

TEST_F(KeywordFileTest, MissingFileAndMissingKeywordAreReported) {
  KeywordFile reader;
  // Starts as true, so the later check proves that a failed open sets it to false.
  bool found = true;
  ::testing::internal::CaptureStdout();
  reader.open("  nowhere.kw", false, found);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), " Error opening file: nowhere.kw\n");
  EXPECT_FALSE(found);

  write_file("k.kw", "ALPHA\n1\n");
  // The same reader is opened again after the failed attempt, so a failure must leave it usable.
  reader.open("k.kw", true, found);
  ASSERT_TRUE(found);
  EXPECT_FALSE(reader.find_keyword("BETA"));
  ::testing::internal::CaptureStdout();
  reader.find_keyword_reporting("  BETA  ");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), " Error finding line: BETA\n");
}

// Comments after a keyword: "**" after blanks in any case of letters, "C"
// and "'" in the first column; a lower-case "c" is a value line.
TEST_F(KeywordFileTest, CommentLinesAfterTheKeywordAreSkipped) {
  write_file("k.kw",
             "  PIPE  \r\n"
             "   ** note\r\n"
             "C comment\r\n"
             "' quoted comment\r\n"
             " 0.5, 7850.0 2\r\n"
             "SOIL\n"
             "c 1\n");
  KeywordFile reader;
  bool found = false;
  reader.open("k.kw", true, found);
  ASSERT_TRUE(reader.find_keyword("PIPE"));
  // The carriage return is gone but the leading blank stays: the line is kept as written apart
  // from its ending.
  EXPECT_EQ(reader.current_line(), " 0.5, 7850.0 2");
  std::array<double, 2> reals{};
  // The line holds three values and two are asked for; the trailing 2 is left unread without a
  // stop.
  reader.read_values(reals);
  EXPECT_EQ(reals, (std::array<double, 2>{0.5, 7850.0}));
  ASSERT_TRUE(reader.find_keyword("SOIL"));
  EXPECT_EQ(reader.current_line(), "c 1");
}

// Every form of value line, each echoed to the log in free format.
TEST_F(KeywordFileTest, ValueLinesOfEveryFormAreReadAndEchoed) {
  // Blanks and commas both separate values, and D works as an exponent letter, so 2D1 is 20.
  // Quotes of either kind keep a text together, blanks included.
  write_file("v.kw",
             "INTS\n1 2,3 -4 +5\n"
             "REALS\n1.5 2D1 -3e-1 4 5.\n"
             "TEXTS\n 'a b' c,\"d\" e\n"
             "MIXED\n2.5 7\n");
  KeywordFile reader;
  bool found = false;
  reader.open("v.kw", false, found);
  std::array<std::int32_t, 5> ints{};
  ASSERT_TRUE(reader.find_keyword("INTS"));
  reader.read_values(ints);
  EXPECT_EQ(ints, (std::array<std::int32_t, 5>{1, 2, 3, -4, 5}));
  std::array<double, 5> reals{};
  ASSERT_TRUE(reader.find_keyword("REALS"));
  reader.read_values(reals);
  EXPECT_EQ(reals, (std::array<double, 5>{1.5, 20.0, -0.3, 4.0, 5.0}));
  std::array<std::string, 4> texts;
  ASSERT_TRUE(reader.find_keyword("TEXTS"));
  reader.read_values(texts);
  EXPECT_EQ(texts, (std::array<std::string, 4>{"a b", "c", "d", "e"}));
  double r = 0.0;
  std::int32_t i = 0;
  ASSERT_TRUE(reader.find_keyword("MIXED"));
  reader.read_values(r, i);
  EXPECT_EQ(r, 2.5);
  EXPECT_EQ(i, 7);
  // Without rewind the search goes on from the current line: INTS lies behind.
  EXPECT_FALSE(reader.find_keyword("INTS"));
  reader.close();
  const auto log = lines_of(read_file("v.log"));
  // Ten header lines and four pairs of keyword and value line; the failed search for INTS adds
  // nothing.
  ASSERT_EQ(log.size(), 18U);
  EXPECT_EQ(log[10], " INTS");
  EXPECT_EQ(log[11], "            1           2           3          -4           5");
  EXPECT_EQ(log[13], "          1.50000000000000         20.0000000000000"
                     "       -0.300000000000000         4.00000000000000"
                     "         5.00000000000000");
  // Texts are echoed without separators, so "a b", "c", "d" and "e" run together after the leading
  // blank.
  EXPECT_EQ(log[15], " a bcde");
  EXPECT_EQ(log[17], "          2.50000000000000           7");
}

TEST_F(KeywordFileTest, RewindStartsEverySearchAtTheTop) {
  write_file("r.kw", "A\n1\nB\n2\n");
  KeywordFile reader;
  bool found = false;
  reader.open("r.kw", true, found);
  std::array<std::int32_t, 1> v{};
  ASSERT_TRUE(reader.find_keyword("B"));
  // A lies before B, so this search succeeds because the second argument of open was true; with
  // false it would go on from B.
  ASSERT_TRUE(reader.find_keyword("A"));
  reader.read_values(v);
  EXPECT_EQ(v[0], 1);
}

TEST_F(KeywordFileTest, AnUnreadableValueLineStopsNamingFileAndLine) {
  write_file("bad.kw", "A\n1 x\nB\n3\n");
  KeywordFile reader;
  bool found = false;
  reader.open("bad.kw", true, found);
  ASSERT_TRUE(reader.find_keyword("A"));
  std::array<std::int32_t, 2> two{};
  // The 1 is read and the x is not, so the message quotes the text that failed.
  KORVA_EXPECT_STOP(reader.read_values(two), "Keyword file bad.kw: line 2 holds \"x\"");
  ASSERT_TRUE(reader.find_keyword("B"));
  KORVA_EXPECT_STOP(reader.read_values(two), "Keyword file bad.kw: line 4 does not hold");
}

TEST_F(KeywordFileTest, TheInputNamedLikeItsLogKeepsItsContent) {
  write_file("run.log", "A\n1\n");
  KeywordFile reader;
  bool found = false;
  reader.open("run.log", true, found);
  // The log of run.log goes to run.log.log, so writing it leaves the input untouched.
  reader.close();
  EXPECT_EQ(read_file("run.log"), "A\n1\n");
}

TEST(UpperCaseLatin1, LettersAndTheThreeLatin1Bytes) {
  // The literal is split because a hex escape takes all hex digits that follow, and the 9 would
  // join \xE4. E5, E6 and F8 go down by 0x20 like ASCII letters, while E4 stays as it is.
  std::string text = "abz{\xE5\xE6\xF8\xE4" "9";
  upper_case_latin1(text, 100);  // a count beyond the text is clamped
  EXPECT_EQ(text, "ABZ{\xC5\xC6\xD8\xE4" "9");
  std::string part = "abc";
  upper_case_latin1(part, 2);
  EXPECT_EQ(part, "ABc");
  // A negative count changes nothing.
  upper_case_latin1(part, -1);
  EXPECT_EQ(part, "ABc");
}

}  // namespace
}  // namespace korva
