// The manual page and the markdown help written to files, with the clock set.
#include <gmock/gmock.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/foundation/clock.h"
#include "tests/cli/interface_fixture.h"

namespace korva::cli {
namespace {

using testing::joined;
using testing::kExampleOptionLines;
using testing::lines_of;

// The date is kept in globals because the clock is a plain function without arguments, so a test
// has no other way to hand it a year and month.
int g_year = 2024;
int g_month = 3;
LocalTime set_time() { return LocalTime{.year = g_year, .month = g_month, .day = 14}; }

class InterfaceDocuments : public ::testing::Test {
 protected:
  // The date is reset for each test, since the test of the title line changes it and the order of
  // the tests must not matter.
  void SetUp() override {
    g_year = 2024;
    g_month = 3;
    set_clock(&set_time);
    // The process id and the test name keep runs at the same time, and the tests among themselves,
    // out of each other's files.
    folder_ = std::filesystem::temp_directory_path() /
              ("korva_documents_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that ended early may have left a folder with the same name, and an old file could then
    // pass for a written one.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    // Takes the fixed date away again, so that tests of the same process that follow do not see
    // it.
    set_clock(nullptr);
    std::filesystem::remove_all(folder_);
  }

  std::string path(const std::string& name) const { return (folder_ / name).string(); }

  // Reads in binary mode, so line ends are compared as they were written. A file that cannot be
  // opened gives an empty text, and a failed write therefore shows up in the comparison.
  static std::string contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path folder_;
};


TEST_F(InterfaceDocuments, TheDocumentedManualPage) {
  command_line_interface cli;
  testing::declare_parsed_example(cli);
  std::int32_t status = -1;
  cli.write_man_page(path("prog.1"), &status);
  EXPECT_EQ(status, 0);
  // "Mar 2024" comes from the clock set above; the day does not appear. The lines of the options
  // stand between head and tail and are taken from the fixture.
  const std::vector<std::string> head = {
      ".TH prog \"1\" \"Mar 2024\" \"version 1.0\" \"prog Manual\"",
      ".SH NAME",
      "prog - manual page for prog version 1.0",
      ".SH SYNOPSIS",
      ".B prog",
      "--input value [--level value] [--help] [--version] {run} ...",
      ".SH DESCRIPTION",
      "Converts data files.",
      ".SH OPTIONS",
      "",
      "",
      "",
  };
  const std::vector<std::string> tail = {".SH EXAMPLES", ".PP",       ".nf", ".RS", "prog -i a.txt",
                                         "prog run",     ".RE",       ".fi", ".PP", ""};
  EXPECT_EQ(lines_of(contents(path("prog.1"))), joined(joined(head, kExampleOptionLines), tail));
}

TEST_F(InterfaceDocuments, TheDocumentedMarkdownHelp) {
  command_line_interface cli;
  testing::declare_parsed_example(cli);
  std::int32_t status = -1;
  cli.write_markdown_help(path("prog.md"), &status);
  EXPECT_EQ(status, 0);
  // The blanks at the line ends are part of the format: two of them force a line break in
  // markdown, so an editor that strips them would break this test.
  const std::vector<std::string> expected = {
      "",
      "### Short description",
      "",
      "Converts data files.",
      "",
      "### Command line options:",
      "",
      "",
      "",
      "",
      "Required switches:",
      "",
      "* `--input value`, `-i value`  ",
      "    Input file",
      "",
      "Optional switches:",
      "",
      "* `--level value`, `-l value`, value in: `1,2,3`  ",
      "    default value 1  ",
      "    Detail level",
      "",
      "* `--help`, `-h`  ",
      "    Print this help message",
      "",
      "* `--version`, `-v`  ",
      "    Print version",
      "",
      "Commands:",
      "  run",
      "          Runs the job",
      "",
      "For more detailed commands help try:",
      "  prog run -h,--help",
      "### Examples",
      "",
      "`prog -i a.txt` ",
      "",
      "`prog run` ",
      "",
  };
  EXPECT_EQ(lines_of(contents(path("prog.md"))), expected);
}

TEST_F(InterfaceDocuments, BlankSectionsAndNoOptionsAreLeftOut) {
  command_line_interface cli;
  // Texts made only of blanks leave out their sections just as empty ones do. The empty list of
  // examples is different: it has a value, so the EXAMPLES heading is written with nothing under
  // it.
  cli.init_interface({.program_name = "tool", .version = "3", .description = "   ",
                      .licence = "", .authors = "  ",
                      .examples = std::vector<std::string>{}});
  // A command appears in the synopsis as {run}, but alone it does not bring in the OPTIONS
  // section; the main command has no options here.
  cli.add_group({.description = "Runs.", .group = "run"});
  cli.write_man_page(path("tool.1"));
  EXPECT_EQ(contents(path("tool.1")),
            ".TH tool \"1\" \"Mar 2024\" \"version 3\" \"tool Manual\"\n"
            ".SH NAME\ntool - manual page for tool version 3\n"
            ".SH SYNOPSIS\n.B tool\n{run} ...\n"
            ".SH EXAMPLES\n.PP\n.nf\n.RS\n.RE\n.fi\n.PP\n");
  cli.write_markdown_help(path("tool.md"));
  EXPECT_EQ(contents(path("tool.md")), "\n### Examples\n");
}

TEST_F(InterfaceDocuments, AuthorsLicenceAndNoExamples) {
  command_line_interface cli;
  // No examples are given at all, so both documents leave out that section, unlike with the empty
  // list above. The missing version is written as "unknown".
  cli.init_interface({.program_name = "tool", .licence = "GPL", .authors = "A. Author"});
  // An option that stores true takes no value, so the synopsis shows [--go] without the word
  // "value".
  cli.add_option({.switch_text = "--go", .action = "store_true", .default_value = "F"});
  cli.write_man_page(path("tool.1"));
  EXPECT_EQ(contents(path("tool.1")),
            ".TH tool \"1\" \"Mar 2024\" \"version unknown\" \"tool Manual\"\n"
            ".SH NAME\ntool - manual page for tool version unknown\n"
            ".SH SYNOPSIS\n.B tool\n[--go]\n"
            ".SH OPTIONS\n\n\n\nOptional switches:\n   --go\n    default value F\n"
            "    Undocumented argument\n"
            ".SH AUTHOR\nA. Author\n.SH COPYRIGHT\nGPL\n");
  cli.write_markdown_help(path("tool.md"));
  // Without a description the document opens with two empty lines.
  EXPECT_EQ(contents(path("tool.md")),
            "\n\n### Command line options:\n\n\n\n\nOptional switches:\n\n* `--go`  \n"
            "    default value F  \n    Undocumented argument\n");
}

TEST_F(InterfaceDocuments, FileNamesAreStrippedAndRewritten) {
  command_line_interface cli;
  testing::declare_parsed_example(cli);
  std::int32_t status = -1;
  cli.write_markdown_help("  " + path("both.txt") + "   ", &status);
  EXPECT_EQ(status, 0);
  // The same file is written again with another document. It has to be replaced, not extended, so
  // no markdown heading may remain; the second markdown write below checks the other direction.
  cli.write_man_page(path("both.txt") + " ", &status);
  EXPECT_EQ(status, 0);
  std::string written = contents(path("both.txt"));
  EXPECT_THAT(written, ::testing::StartsWith(".TH prog"));
  EXPECT_THAT(written, ::testing::Not(::testing::HasSubstr("###")));
  // The text is changed after the parse and still reaches the file, so the document is built from
  // the fields when it is written.
  cli.description = "Short.";
  cli.write_markdown_help(path("both.txt"));
  written = contents(path("both.txt"));
  EXPECT_THAT(written, ::testing::StartsWith("\n### Short description\n\nShort.\n"));
  EXPECT_THAT(written, ::testing::Not(::testing::HasSubstr(".TH")));
}

TEST_F(InterfaceDocuments, MonthsAndYearsOfTheTitleLine) {
  struct date_case {
    int year;
    int month;
    std::string field;
  };
  // The year is filled with zeros to four digits: 987 becomes "0987" and 5 becomes "0005". Months
  // 1 and 12 check both ends of the names.
  const std::vector<date_case> cases = {
      {2024, 1, "\"Jan 2024\""}, {2024, 12, "\"Dec 2024\""}, {987, 6, "\"Jun 0987\""},
      {5, 2, "\"Feb 0005\""},
  };
  command_line_interface cli;
  cli.init_interface({.program_name = "p", .version = "1"});
  // One interface serves all the dates, which shows that the clock is read at each write and not
  // at the start.
  for (const date_case& c : cases) {
    g_year = c.year;
    g_month = c.month;
    cli.write_man_page(path("p.1"));
    EXPECT_EQ(lines_of(contents(path("p.1"))).front(),
              ".TH p \"1\" " + c.field + " \"version 1\" \"p Manual\"");
  }
}

TEST_F(InterfaceDocuments, AFileThatCannotBeWrittenIsReported) {
  command_line_interface cli;
  std::ostringstream errors;
  cli.init_interface({.program_name = "prog", .error_unit = &errors});
  // The folders above the file do not exist, and writing does not create them.
  const std::string missing = path("no/such/folder/p.1");
  std::int32_t status = 0;
  // With a status to fill, the failure is reported there alone and the error stream stays empty.
  cli.write_man_page(missing, &status);
  EXPECT_NE(status, 0);
  EXPECT_EQ(errors.str(), "");
  // Without a status the message on the error stream is the only sign of the failure. It ends with
  // one line end, not two as in the parsing errors.
  cli.write_markdown_help(missing);
  EXPECT_EQ(errors.str(), "prog: error: cannot write the file \"" + missing + "\"!\n");
  EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace korva::cli
