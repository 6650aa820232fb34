// Message lines, banner and time stamps.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "engine/foundation/clock.h"
#include "engine/foundation/messages.h"

namespace korva {
namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// 6 March 2026, 09:05:07.045
LocalTime march_sixth() { return {2026, 3, 6, 9, 5, 7, 45}; }

class FixedClock : public testing::Test {
 protected:
  void SetUp() override { set_clock(march_sixth); }
  // The clock is process-wide, so the real one is restored after each test.
  void TearDown() override { set_clock(nullptr); }
};

// Selects in the loop below which of the three print functions gets the text.
enum class Kind { message, warning, error };

struct MessageCase {
  Kind kind;
  std::string text;
  std::string line;
};

TEST(MessageLines, OneFreeFormLineWithTrailingBlanksRemoved) {
  // Trailing blanks go and leading ones stay. A blank text leaves the two blanks around it next to
  // each other, giving " ***  ***".
  const MessageCase cases[] = {
      {Kind::message, "Sea state set up   ", " *** Sea state set up ***\n"},
      {Kind::message, "    ", " ***  ***\n"},
      {Kind::message, "", " ***  ***\n"},
      {Kind::message, "  indented  ", " ***   indented ***\n"},
      {Kind::warning, "The last part is skipped", " *** Warning: The last part is skipped ***\n"},
      {Kind::warning, "     ", " *** Warning:  ***\n"},
      {Kind::error, "no frequencies left ", " *** Error: no frequencies left ***\n"},
      {Kind::error, "  ", " *** Error:  ***\n"},
  };
  for (const auto& c : cases) {
    CaptureStdout();
    switch (c.kind) {
      case Kind::message: print_message(c.text); break;
      case Kind::warning: print_warning(c.text); break;
      case Kind::error: print_error(c.text); break;
    }
    // The quotes make blanks at the ends of the text visible in a failure report.
    EXPECT_EQ(GetCapturedStdout(), c.line) << "text '" << c.text << "'";
  }
}

struct StampCase {
  LocalTime time;
  std::string short_form;
  std::string long_form;
};

TEST(TimeStamps, FieldsAreZeroPadded) {
  // Milliseconds fill three digits after the comma, so 5, 10 and 100 become 005, 010 and 100.
  const StampCase cases[] = {
      {{2026, 3, 6, 9, 5, 7, 45}, "06.03.2026, 09:05", "06.03.2026, 09:05:07,045"},
      {{2026, 3, 6, 9, 5, 7, 0}, "06.03.2026, 09:05", "06.03.2026, 09:05:07,000"},
      {{2026, 3, 6, 9, 5, 7, 5}, "06.03.2026, 09:05", "06.03.2026, 09:05:07,005"},
      {{2026, 3, 6, 9, 5, 7, 10}, "06.03.2026, 09:05", "06.03.2026, 09:05:07,010"},
      {{2026, 3, 6, 9, 5, 7, 100}, "06.03.2026, 09:05", "06.03.2026, 09:05:07,100"},
      {{1999, 12, 31, 23, 59, 59, 999}, "31.12.1999, 23:59", "31.12.1999, 23:59:59,999"},
      {{2031, 1, 1, 0, 0, 0, 0}, "01.01.2031, 00:00", "01.01.2031, 00:00:00,000"},
      {{2026, 10, 10, 10, 10, 10, 10}, "10.10.2026, 10:10", "10.10.2026, 10:10:10,010"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(short_stamp(c.time), c.short_form);
    EXPECT_EQ(long_stamp(c.time), c.long_form);
    // These two check the table itself: 10 characters of date, 2 of separator and 5 of time make
    // 17, and seconds with milliseconds add 7.
    EXPECT_EQ(c.short_form.size(), 17u);
    EXPECT_EQ(c.long_form.size(), 24u);
  }
}

TEST_F(FixedClock, InjectedClockIsReadAndWallClockRestored) {
  EXPECT_EQ(long_stamp(current_time()), "06.03.2026, 09:05:07,045");
  // Back on the real clock the value is unknown, so the checks below just bound the fields.
  set_clock(nullptr);
  // The clock is read once, so all the fields belong to the same moment.
  const LocalTime now = current_time();
  EXPECT_GE(now.year, 2000);
  EXPECT_TRUE(now.month >= 1 && now.month <= 12);
  EXPECT_TRUE(now.day >= 1 && now.day <= 31);
  EXPECT_TRUE(now.hour >= 0 && now.hour <= 23);
  EXPECT_TRUE(now.minute >= 0 && now.minute <= 59);
  // 60 is allowed because C's time fields leave room for a leap second.
  EXPECT_TRUE(now.second >= 0 && now.second <= 60);
  EXPECT_TRUE(now.millisecond >= 0 && now.millisecond <= 999);
}

// Writes to a temporary file and returns its content, so the cases below can compare plain
// strings.
std::string written_to_file(bool stamp_only_present, std::optional<bool> banner) {
  std::FILE* file = std::tmpfile();
  // This text matches no expected output, so a missing file shows up as a failed comparison.
  if (file == nullptr) return "<no temporary file>";
  write_banner_or_stamp(file, stamp_only_present, banner);
  std::string content;
  // The position stands at the end after writing, and a stream open for update must be
  // repositioned before it is read.
  std::rewind(file);
  // The character stays an int until the EOF test; as a char, a byte of 0xFF could be mistaken for
  // the end.
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) content += static_cast<char>(c);
  std::fclose(file);
  return content;
}

TEST_F(FixedClock, BannerOrStampByItsSwitches) {
  const std::string banner = "KORVA V2.0.0 - Marovine\nFile generated: 06.03.2026, 09:05\n\n";
  // An unset banner switch counts as true and yields the banner whatever the first argument is.
  // When the switch is false, the first argument decides between the bare stamp, without a line
  // feed, and nothing.
  EXPECT_EQ(written_to_file(false, std::nullopt), banner);
  EXPECT_EQ(written_to_file(true, std::nullopt), banner);
  EXPECT_EQ(written_to_file(true, true), banner);
  EXPECT_EQ(written_to_file(false, true), banner);
  // The run log continues the stamp's line itself.
  EXPECT_EQ(written_to_file(true, false), "06.03.2026, 09:05:07,045");
  EXPECT_EQ(written_to_file(false, false), "");
}

// The banner goes behind the existing text, which must stay as it is.
TEST_F(FixedClock, AppendBannerAddsToText) {
  std::string text = "head\n";
  append_banner(text);
  EXPECT_EQ(text, "head\nKORVA V2.0.0 - Marovine\nFile generated: 06.03.2026, 09:05\n\n");
}

}  // namespace
}  // namespace korva
