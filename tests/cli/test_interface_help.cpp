// The interface's help texts: the documented example line by line, the
// variants without header, examples or epilog, and the prefix.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/interface_fixture.h"

namespace korva::cli {
namespace {

using testing::joined;
using testing::kExampleOptionLines;
using testing::lines_of;

// The main command's help of the documented example, after a parse: lines
// 6 to 24 are the documented example's option block.
const std::vector<std::string> kMainHelp = joined(
    joined({"usage: prog  --input value [--level value] [--help] [--version] {run} ...", "",
            "Converts data files.", "", ""},
           kExampleOptionLines),
    {"", "Examples:", "   prog -i a.txt", "   prog run", "See the manual for details."});

const std::vector<std::string> kRunHelp = {
    "usage:  prog run [--help] [--version]",
    "",
    "Runs the job",
    "",
    "Optional switches:",
    "   --help, -h",
    "    Print this help message",
    "   --version, -v",
    "    Print version",
    "",
    "Examples:",
    "   prog -i a.txt",
    "   prog run",
    "See the manual for details.",
};

// Lines first .. last (1-based) of `lines`.
std::vector<std::string> slice(const std::vector<std::string>& lines, std::size_t first,
                               std::size_t last) {
  // A 1-based inclusive range becomes a half-open one: first drops by one and last stays, so
  // slice(kMainHelp, 4, 24) yields 21 lines. first must be at least 1 and last at most the size,
  // as nothing here checks the iterators.
  return {lines.begin() + static_cast<std::ptrdiff_t>(first - 1),
          lines.begin() + static_cast<std::ptrdiff_t>(last)};
}


TEST(InterfaceHelp, TheDocumentedExample) {
  command_line_interface cli;
  testing::declare_parsed_example(cli);
  // 5 header lines, 19 option lines and 5 closing lines make 29. The line numbers passed to slice
  // in the next test depend on these two sizes.
  ASSERT_EQ(kMainHelp.size(), 29U);
  ASSERT_EQ(kRunHelp.size(), 14U);
  EXPECT_EQ(lines_of(cli.help_text(0)), kMainHelp);
  EXPECT_EQ(lines_of(cli.help_text(1)), kRunHelp);
  // Any index that names no sub-command gives the main command's help.
  EXPECT_EQ(cli.help_text(-1), cli.help_text(0));
  // The example has group 0 (main) and group 1 (run), so 2 is the first index past the end.
  EXPECT_EQ(cli.help_text(2), cli.help_text(0));
  // The signature opens with its own blank, which after "usage: prog " yields the two blanks seen
  // in the usage line.
  EXPECT_EQ(cli.signature_line(), " --input value [--level value] [--help] [--version] {run} ...");
}

TEST(InterfaceHelp, LeavingOutHeaderExamplesAndEpilog) {
  command_line_interface cli;
  testing::declare_parsed_example(cli);
  // Without the header the text begins with the line feed before the options.
  EXPECT_EQ(lines_of(cli.help_text(0, {}, true)), joined({""}, slice(kMainHelp, 4, 29)));
  EXPECT_EQ(lines_of(cli.help_text(0, {}, false, true)),
            joined(slice(kMainHelp, 1, 24), {"See the manual for details."}));
  EXPECT_EQ(lines_of(cli.help_text(0, {}, false, false, true)), slice(kMainHelp, 1, 28));
  EXPECT_EQ(lines_of(cli.help_text(0, {}, true, true, true)), joined({""}, slice(kMainHelp, 4, 24)));
  // For run, two empty lines precede the options where the main help has three.
  EXPECT_EQ(lines_of(cli.help_text(1, {}, true, true, true)),
            joined({"", ""}, slice(kRunHelp, 5, 9)));
}

TEST(InterfaceHelp, APrefixOpensEveryLineThatIsNotEmpty) {
  command_line_interface cli;
  testing::declare_parsed_example(cli);
  for (const std::int32_t group : {0, 1}) {
    const std::vector<std::string> plain = lines_of(cli.help_text(group));
    const std::vector<std::string> prefixed = lines_of(cli.help_text(group, "# "));
    // The loop indexes both lists by the size of plain, so a different line count must end the
    // test here.
    ASSERT_EQ(prefixed.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
      // An empty line stays empty, so the prefix "# " leaves no trailing blank on it.
      EXPECT_EQ(prefixed[i], plain[i].empty() ? "" : "# " + plain[i]) << group << " line " << i;
    }
  }
}

TEST(InterfaceHelp, AnInterfaceWithoutSubCommands) {
  command_line_interface cli;
  cli.init_interface({.program_name = "prog"});
  cli.add_option({.switch_text = "--input", .abbreviation = "-i", .help = "Input file",
                  .required = true});
  // Without a description the usage line is followed by two empty lines. No parse has run, so
  // --help and --version do not appear.
  EXPECT_EQ(cli.help_text(0), "usage: prog  --input value\n\n\nRequired switches:\n"
                              "   --input value, -i value\n    Input file");
  EXPECT_EQ(cli.signature_line(), " --input value");
  // No options, no sub-commands: the usage line ends in one blank.
  command_line_interface bare;
  bare.init_interface({.program_name = "prog"});
  EXPECT_EQ(bare.help_text(0), "usage: prog ");
  EXPECT_EQ(bare.help_text(0, {}, true), "");
  EXPECT_EQ(bare.signature_line(), "");
}

TEST(InterfaceHelp, SubCommandsWithoutMainOptionsOrDescriptions) {
  command_line_interface cli;
  // Leading blanks of an example survive behind the three-blank indent and trailing ones are
  // dropped: "  lead  " comes out as five blanks and lead, the all-blank example as the indent
  // alone.
  cli.init_interface({.program_name = "prog",
                      .examples = std::vector<std::string>{"  lead  ", "      "}});
  // A group without a description still gets its description line, made of the prefix and the
  // indent.
  cli.add_group({.group = "run"});
  cli.add_group({.description = "Checks.", .group = "check"});
  EXPECT_EQ(cli.signature_line(), " {run,check} ...");
  EXPECT_EQ(lines_of(cli.help_text(0, "P")),
            (std::vector<std::string>{"Pusage: prog  {run,check} ...", "", "PCommands:", "P  run",
                                      "P          ", "P  check", "P          Checks.", "",
                                      "PFor more detailed commands help try:",
                                      "P  prog run -h,--help", "P  prog check -h,--help", "",
                                      "PExamples:", "P     lead", "P   "}));
  // Two line feeds and the nine characters of "Commands:" make the 11 compared.
  EXPECT_EQ(cli.help_text(0, {}, true, true).substr(0, 11), "\n\nCommands:");
}

TEST(InterfaceHelp, AllOptionalOptionsHiddenLeaveTheHeadingAlone) {
  command_line_interface cli;
  cli.init_interface({.program_name = "prog", .no_builtin_options = true});
  cli.parse_command_line({}, "");
  // The one option is the hidden "--" that the parse added. It is enough to bring up the heading,
  // but it prints no entry and no part of the usage line.
  ASSERT_EQ(cli.groups->front().option_count, 1);
  EXPECT_EQ(cli.help_text(0), "usage: prog \n\n\nOptional switches:");
}

TEST(InterfaceHelp, PrintingWritesTheMainHelpAsOneRecord) {
  command_line_interface cli;
  std::ostringstream usage;
  testing::declare_parsed_example(cli);
  cli.usage_unit = &usage;
  cli.print_help_text("> ");
  // help_text ends without a line feed; printing adds the one that closes the record.
  EXPECT_EQ(usage.str(), cli.help_text(0, "> ") + "\n");
}

TEST(InterfaceHelp, BeforeAParseThereAreNoBuiltInOptions) {
  command_line_interface cli;
  testing::declare_example(cli);
  // The parse is what adds --help and --version, so both are absent from the signature of the
  // merely declared example.
  EXPECT_EQ(cli.signature_line(), " --input value [--level value] {run} ...");
  EXPECT_THAT(cli.help_text(0), ::testing::Not(::testing::HasSubstr("--help, -h")));
}

}  // namespace
}  // namespace korva::cli
