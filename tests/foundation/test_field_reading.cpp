/*
 * Checks two ways of reading numbers from text: fields of fixed column width, and lists separated
 * by blanks and commas. The fixed readers drop blanks inside a field and supply implied decimals,
 * whereas the list parsers do neither. A cursor applies the fixed rules along a stream and reports
 * where lines and the file end; a scanner splits list lines into words and null values and
 * remembers across lines whether a comma is still due. Failed fixed conversions give the value 0
 * with an invalid status, so callers must look at the status.
 */
#include "engine/foundation/field_reading.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace korva {
namespace {

struct RealCase {
  std::string field;
  double value;
  int status;
};

TEST(FixedRealField, ReadsTheWrittenFormsAndRefusesTheRest) {
  // Without a decimal point the last 15 digits are decimals, so "5" is 5e-15 and "5E2" is 5e-13.
  // Blanks vanish, making "1 2.5" read as 12.5, and a comma ends the field, so "2,5" is just the
  // 2. An exponent may lack its letter: "1.5-3" is 0.0015. Blank fields are a valid zero, but a
  // tab is not a blank, and values beyond the range of a double, in either direction, are refused.
  const std::vector<RealCase> cases = {
      {"5", 5e-15, kFieldRead},
      {"5.", 5.0, kFieldRead},
      {"5.0", 5.0, kFieldRead},
      {"2,5", 2e-15, kFieldRead},
      {"1 2.5", 12.5, kFieldRead},
      {"   -0.125   ", -0.125, kFieldRead},
      {"- 1.5", -1.5, kFieldRead},
      {"+.5", 0.5, kFieldRead},
      {"1.5D3", 1500.0, kFieldRead},
      {"1.5d3", 1500.0, kFieldRead},
      {"1.5e+03", 1500.0, kFieldRead},
      {"1.5+3", 1500.0, kFieldRead},
      {"1.5-3", 0.0015, kFieldRead},
      {"-1.25E+02", -125.0, kFieldRead},
      {"5E2", 5e-13, kFieldRead},
      {"123456789012345678", 123.456789012345678, kFieldRead},
      {"0.1", 0.1, kFieldRead},
      {"", 0.0, kFieldRead},
      {"                  ", 0.0, kFieldRead},
      {",7", 0.0, kFieldRead},
      {"abc", 0.0, kFieldInvalid},
      {"1.2.3", 0.0, kFieldInvalid},
      {"1.0E400", 0.0, kFieldInvalid},
      {"1.0E-400", 0.0, kFieldInvalid},
      {"1.0\t", 0.0, kFieldInvalid},
      {"\t", 0.0, kFieldInvalid},
      {"inf", 0.0, kFieldInvalid},
      {"nan", 0.0, kFieldInvalid},
      {"+", 0.0, kFieldInvalid},
      {".", 0.0, kFieldInvalid},
      {"E5", 0.0, kFieldInvalid},
      {"1.5E", 0.0, kFieldInvalid},
      {"1.5+", 0.0, kFieldInvalid},
      {"1.5E+-3", 0.0, kFieldInvalid},
      {"1.5E3.0", 0.0, kFieldInvalid},
      {"--1", 0.0, kFieldInvalid},
      {"0x10", 0.0, kFieldInvalid},
  };
  for (const RealCase& c : cases) {
    const FieldValue<double> read = read_fixed_real(c.field);
    EXPECT_EQ(read.status, c.status) << "'" << c.field << "'";
    // The comparison has no tolerance: the reader must give the same double as the literal, not
    // merely a close one.
    EXPECT_EQ(read.value, c.value) << "'" << c.field << "'";
  }
}

// The second argument sets the implied decimals: "125" with 2 is 1.25. A written point overrides
// it, so "1.25" with 0 stays 1.25.
TEST(FixedRealField, ImpliedDecimalsCanBeChosen) {
  EXPECT_EQ(read_fixed_real("125", 2).value, 1.25);
  EXPECT_EQ(read_fixed_real("125", 0).value, 125.0);
  EXPECT_EQ(read_fixed_real("1.25", 0).value, 1.25);
}

struct IntegerCase {
  std::string field;
  std::int32_t value;
  int status;
};

TEST(FixedIntegerField, ReadsSignedDigitsWithinThirtyTwoBits) {
  // Blanks and commas act as in real fields, but a point or exponent is refused. The limits are
  // tested on both sides, and the longest number exceeds 64 bits too, so an accumulator that wraps
  // would be caught. The smallest value is written as a subtraction because 2147483648 does not
  // fit a 32-bit int.
  const std::vector<IntegerCase> cases = {
      {"12", 12, kFieldRead},
      {"          12", 12, kFieldRead},
      {"1 2", 12, kFieldRead},
      {"7,8", 7, kFieldRead},
      {"-5", -5, kFieldRead},
      {"+2147483647", 2147483647, kFieldRead},
      {"-2147483648", -2147483647 - 1, kFieldRead},
      {"", 0, kFieldRead},
      {"    ", 0, kFieldRead},
      {"1.0", 0, kFieldInvalid},
      {"1E2", 0, kFieldInvalid},
      {"2147483648", 0, kFieldInvalid},
      {"-2147483649", 0, kFieldInvalid},
      {"99999999999", 0, kFieldInvalid},
      {"99999999999999999999999", 0, kFieldInvalid},
      {"x", 0, kFieldInvalid},
      {"-", 0, kFieldInvalid},
      {"+-1", 0, kFieldInvalid},
      {"1\t", 0, kFieldInvalid},
  };
  for (const IntegerCase& c : cases) {
    const FieldValue<std::int32_t> read = read_fixed_integer(c.field);
    EXPECT_EQ(read.status, c.status) << "'" << c.field << "'";
    EXPECT_EQ(read.value, c.value) << "'" << c.field << "'";
  }
}

// The arguments are the first column, counted from 1, and the width: 3 and 4 select columns 3 to
// 6. A line that ends early gives a shorter field, and one that ends before the first column gives
// an empty one.
TEST(FieldColumns, TakesWhatTheLineHoldsOfTheColumns) {
  EXPECT_EQ(field_columns("abcdefgh", 3, 4), "cdef");
  EXPECT_EQ(field_columns("abcdefgh", 7, 4), "gh");
  EXPECT_EQ(field_columns("abc", 9, 4), "");
  EXPECT_EQ(field_columns("", 1, 12), "");
}

std::vector<std::string> all_lines(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  // The loop stops at the first failed read, so text after the last line feed must still count as
  // a line, while an empty stream must give none.
  for (std::string line; read_text_line(in, line);) lines.push_back(line);
  return lines;
}

TEST(TextLines, CarriageReturnsBeforeTheLineFeedAreDroppedOnce) {
  const std::vector<std::string> lf = {"one", "", "  three  "};
  EXPECT_EQ(all_lines("one\n\n  three  \n"), lf);
  EXPECT_EQ(all_lines("one\r\n\r\n  three  \r\n"), lf);
  EXPECT_EQ(all_lines("one\n\n  three  "), lf);  // no line feed at the end
  // One carriage return belongs to the line ending; the second is data and stays.
  EXPECT_EQ(all_lines("a\r\r\n"), std::vector<std::string>{"a\r"});
  EXPECT_TRUE(all_lines("").empty());
}

// A field of 6 columns in the rows below.
constexpr std::size_t kWidth = 6;

TEST(FieldCursor, TakesFieldsInOrderAcrossTheLineModel) {
  std::istringstream in(
      "label\r\n"
      "   1.0   2.0\r\n"       // two complete fields
      "   3.0 4.0\n"           // the second field ends early: end of line
      "   5.0   6.0   7.0\n"   // its rest would come from here ...
      "1.,2.,3.\n");           // commas end fields early
  FieldCursor cursor(in);
  std::string line;
  ASSERT_EQ(cursor.read_line(line), kFieldRead);
  EXPECT_EQ(line, "label");

  FieldValue<double> f = cursor.real_field(kWidth);
  EXPECT_EQ(f.value, 1.0);
  EXPECT_EQ(f.status, kFieldRead);
  f = cursor.real_field(kWidth);
  EXPECT_EQ(f.value, 2.0);
  EXPECT_EQ(f.status, kFieldRead);
  // The two fields used all 12 columns, yet the cursor still stands on that line. Without this
  // call the next field would be blank with an end-of-line status.
  cursor.skip_rest_of_line();

  f = cursor.real_field(kWidth);
  EXPECT_EQ(f.value, 3.0);
  // This field finds four of its six columns, " 4.0". The value counts, but the status reports the
  // end of the line and the cursor has already moved to the next one.
  f = cursor.real_field(kWidth);
  EXPECT_EQ(f.value, 4.0);
  EXPECT_EQ(f.status, kFieldEndOfLine);
  // ... so skipping the rest of the row now costs the whole next line.
  cursor.skip_rest_of_line();

  // The row of 5.0, 6.0 and 7.0 has been skipped. In "1.,2.,3." each comma closes a field before
  // its six columns are used, and the next field starts right after the comma.
  f = cursor.real_field(kWidth);
  EXPECT_EQ(f.value, 1.0);
  f = cursor.real_field(kWidth);
  EXPECT_EQ(f.value, 2.0);
  f = cursor.real_field(kWidth);
  EXPECT_EQ(f.value, 3.0);
  EXPECT_EQ(f.status, kFieldEndOfLine);
  f = cursor.real_field(kWidth);
  EXPECT_EQ(f.status, kFieldEndOfFile);
  EXPECT_EQ(cursor.read_line(line), kFieldEndOfFile);
}

// "   1.0" fills exactly six columns, so the second field has no characters left. It reads as 0.0,
// and just the status tells it from a blank field within the line. The third read then starts on
// the next line.
TEST(FieldCursor, AFieldRightAtTheEndOfTheLineIsBlankAndEndsTheLine) {
  std::istringstream in("   1.0\n   2.0\n");
  FieldCursor cursor(in);
  EXPECT_EQ(cursor.real_field(kWidth).status, kFieldRead);
  const FieldValue<double> f = cursor.real_field(kWidth);
  EXPECT_EQ(f.value, 0.0);
  EXPECT_EQ(f.status, kFieldEndOfLine);
  EXPECT_EQ(cursor.real_field(kWidth).value, 2.0);
}

// "   x" is both too short and unreadable; the conversion failure takes precedence over the end of
// the line.
TEST(FieldCursor, AnInvalidShortFieldReportsTheConversionFailure) {
  std::istringstream in("   x\n   2.0\n");
  FieldCursor cursor(in);
  const FieldValue<double> f = cursor.real_field(kWidth);
  EXPECT_EQ(f.status, kFieldInvalid);
  EXPECT_EQ(cursor.real_field(kWidth).value, 2.0);  // the line was left all the same
}

// Six columns are taken first, so the rest begins with the blank before "rest". The second call
// reads a whole line.
TEST(FieldCursor, ReadLineTakesTheRestOfALineUnderWay) {
  std::istringstream in("   1.0 rest\nnext\n");
  FieldCursor cursor(in);
  cursor.real_field(kWidth);
  std::string line;
  cursor.read_line(line);
  EXPECT_EQ(line, " rest");
  cursor.read_line(line);
  EXPECT_EQ(line, "next");
}

// Flattens lines into one list of items, showing null values as "<null>". One scanner serves all
// the lines so that its comma state carries over, while the position starts again at 0 for each
// line.
std::vector<std::string> items_of(const std::vector<std::string>& lines) {
  std::vector<std::string> items;
  ListScanner scanner;
  for (const std::string& line : lines) {
    std::size_t position = 0;
    for (ListItem item = scanner.next(line, position);
         item.kind != ListItem::Kind::end_of_line; item = scanner.next(line, position))
      items.push_back(item.kind == ListItem::Kind::word ? std::string(item.text) : "<null>");
  }
  return items;
}

TEST(ListScanner, CommasAfterWordsSeparateAndOtherCommasAreNullValues) {
  using V = std::vector<std::string>;
  // The blank between 3 and its comma does not detach them: the comma still closes the 3 and adds
  // no null value. A tab separates words, and the trailing carriage return is not part of the 5.
  EXPECT_EQ(items_of({"  1.5  2,3 ,4\t5\r"}), (V{"1.5", "2", "3", "4", "5"}));
  EXPECT_EQ(items_of({",1"}), (V{"<null>", "1"}));
  // The first comma closes the 1; the second has no word before it and so stands for a null value.
  EXPECT_EQ(items_of({"1,,2"}), (V{"1", "<null>", "2"}));
  EXPECT_EQ(items_of({"1,", ",2"}), (V{"1", "<null>", "2"}));  // the state spans lines
  EXPECT_EQ(items_of({"   ", ""}), V{});
}

TEST(ListScanner, StartingANewListForgetsTheWordBeforeTheComma) {
  ListScanner scanner;
  std::size_t position = 0;
  scanner.next("1", position);
  // Without this call the comma below would count as the separator after "1", since the state
  // outlives the line.
  scanner.start_list();
  position = 0;
  EXPECT_EQ(scanner.next(",", position).kind, ListItem::Kind::null_value);
}

TEST(ListValues, RealsAndIntegersOfAList) {
  EXPECT_EQ(parse_list_real("1.5"), 1.5);
  EXPECT_EQ(parse_list_real("+1.5D2"), 150.0);
  EXPECT_EQ(parse_list_real("-2.5e-1"), -0.25);
  EXPECT_EQ(parse_list_real("5"), 5.0);  // no implied decimals in a list
  EXPECT_FALSE(parse_list_real("abc"));
  EXPECT_FALSE(parse_list_real("1e400"));
  EXPECT_FALSE(parse_list_real("inf"));
  EXPECT_FALSE(parse_list_real(""));
  // 64 ones, about 1.1e63, lie well within the range of a double, so this refusal concerns the
  // length of the text and not its value.
  EXPECT_FALSE(parse_list_real(std::string(64, '1')));
  // A single leading plus is accepted, so removing it must not let a second sign through: "+-1.5"
  // is not -1.5.
  EXPECT_FALSE(parse_list_real("+-1.5"));
  EXPECT_FALSE(parse_list_real("++1"));

  EXPECT_EQ(parse_list_integer("678"), 678);
  EXPECT_EQ(parse_list_integer("+9"), 9);
  EXPECT_EQ(parse_list_integer("-12"), -12);
  EXPECT_FALSE(parse_list_integer("x"));
  EXPECT_FALSE(parse_list_integer("1.0"));
  EXPECT_FALSE(parse_list_integer("+-1"));
  EXPECT_FALSE(parse_list_integer("2147483648"));
  EXPECT_FALSE(parse_list_integer(""));
}

}  // namespace
}  // namespace korva
