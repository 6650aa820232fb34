// The parser records' common base: version text, error report, release and
// copy of the program texts.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include "cli/base_object.h"

namespace korva::cli {
namespace {

// The base is never created by itself.
struct record : object {};

TEST(BaseObject, NewRecordHasNoTextsAndTheDefaultStreams) {
  const record r;
  EXPECT_FALSE(r.program_name || r.version || r.help || r.second_help || r.description ||
               r.licence || r.authors || r.epilog || r.exclusions || r.error_message);
  EXPECT_EQ(r.error_code, 0);
  EXPECT_EQ(r.usage_unit, &std::cerr);
  EXPECT_EQ(r.version_unit, &std::cout);
  EXPECT_EQ(r.error_unit, &std::cerr);
}

TEST(ShowVersion, LinesByPrefixLicenceAndAuthors) {
  struct Case {
    const char* name;
    std::string prefix;
    optional_text licence, authors;
    std::string expected;
  };
  const Case cases[] = {
      {"blank licence and authors, no prefix", "", "   ", std::nullopt, "korva version 2.0.0\n"},
      {"prefix, both present", "> ", "MIT", "A. Person",
       "> korva version 2.0.0\n> MIT\n> A. Person\n"},
      {"licence of blanks omitted, leading blanks of authors kept", "", "  ", "  Team ",
       "korva version 2.0.0\n  Team \n"},
      {"empty licence omitted", "", "", "Team", "korva version 2.0.0\nTeam\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    record r;
    std::ostringstream out;
    r.version_unit = &out;
    r.program_name = "korva";
    r.version = "2.0.0";
    r.licence = c.licence;
    r.authors = c.authors;
    r.show_version(c.prefix);
    EXPECT_EQ(out.str(), c.expected);
  }
}

TEST(ShowVersion, AbsentNameAndVersionWriteTheirPlaceEmpty) {
  record r;
  std::ostringstream out;
  r.version_unit = &out;
  r.show_version();
  EXPECT_EQ(out.str(), " version \n");
}

TEST(ReportError, MessageThenOneEmptyLine) {
  record r;
  std::ostringstream err;
  r.error_unit = &err;
  r.error_message = "prog: error: first";
  r.report_error();
  r.error_message = "prog: error: two\nlines  ";
  r.report_error();
  EXPECT_EQ(err.str(), "prog: error: first\n\nprog: error: two\nlines  \n\n");
  EXPECT_EQ(r.error_code, 0);

  std::ostringstream empty;
  record none;
  none.error_unit = &empty;
  none.report_error();
  EXPECT_EQ(empty.str(), "\n\n");
}

TEST(ReleaseBaseFields, KeepsSecondHelpAndStreamsAndClearsTheCode) {
  record r;
  std::ostringstream usage, version, error;
  r.usage_unit = &usage;
  r.version_unit = &version;
  r.error_unit = &error;
  r.program_name = "p";
  r.version = "v";
  r.help = "h";
  r.second_help = "more";
  r.description = "d";
  r.licence = "l";
  r.authors = "a";
  r.epilog = "e";
  r.exclusions = "-x";
  r.error_message = "m";
  r.error_code = 23;
  r.release_base_fields();
  EXPECT_FALSE(r.program_name || r.version || r.help || r.description || r.licence || r.authors ||
               r.epilog || r.exclusions || r.error_message);
  EXPECT_EQ(r.second_help, "more");
  EXPECT_EQ(r.error_code, 0);
  EXPECT_EQ(r.usage_unit, &usage);
  EXPECT_EQ(r.version_unit, &version);
  EXPECT_EQ(r.error_unit, &error);
}

TEST(CopyBaseFields, CopiesOnlyPresentProgramTexts) {
  record source;
  source.program_name = "prog";
  source.version = "1.0";
  source.help = "usage: ";
  source.description = "";  // present and empty: empties the receiver's
  source.licence = std::nullopt;
  source.authors = "me";
  source.epilog = "bye";
  source.exclusions = "other";
  source.second_help = "source second";
  source.error_message = "source message";
  source.error_code = 7;
  std::ostringstream stream;
  source.error_unit = &stream;
  source.usage_unit = &stream;
  source.version_unit = &stream;

  record target;
  target.description = "kept?";
  target.licence = "target licence";
  target.second_help = "target second";
  target.error_message = "target message";
  target.error_code = 3;
  target.copy_base_fields(source);

  EXPECT_EQ(target.program_name, "prog");
  EXPECT_EQ(target.version, "1.0");
  EXPECT_EQ(target.help, "usage: ");
  EXPECT_EQ(target.description, "");
  EXPECT_EQ(target.licence, "target licence");  // absent in the source
  EXPECT_EQ(target.authors, "me");
  EXPECT_EQ(target.epilog, "bye");
  EXPECT_EQ(target.exclusions, "other");
  EXPECT_EQ(target.second_help, "target second");
  EXPECT_EQ(target.error_message, "target message");
  EXPECT_EQ(target.error_code, 3);
  EXPECT_EQ(target.error_unit, &std::cerr);
  EXPECT_EQ(target.usage_unit, &std::cerr);
  EXPECT_EQ(target.version_unit, &std::cout);

  // Independent texts: changing the source later does not reach the copy.
  source.program_name->append("-changed");
  EXPECT_EQ(target.program_name, "prog");

  record absent_source;
  record keeps;
  keeps.description = "mine";
  keeps.copy_base_fields(absent_source);
  EXPECT_EQ(keeps.description, "mine");
}

}  // namespace
}  // namespace korva::cli
