// An option's help entry (plain and markdown) and its usage fragment.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/cli/option_definition.h"

namespace korva::cli {
namespace {

using testing::define_option;
using testing::option_definition;

// `plain` is the entry expected for style 0 and `markdown` the one for style 1, both without a
// prefix.
struct HelpCase {
  const char* name;
  option_definition definition;
  std::string plain;
  std::string markdown;
};

TEST(OptionHelp, FirstLineByActionAndForm) {
  // The action picks the form of the first line and nargs the placeholders: "+" gives "value#1
  // [value#2...]", " 3 " is trimmed and gives three, "0" gives none. Two switches repeat the
  // placeholders after each, and switches that differ in outer blanks alone count as one. A flag
  // shows no choices even if it has them. In Markdown the named switch line and the line with the
  // place end in two blanks, which is Markdown's hard line break; the last line has none.
  const HelpCase cases[] = {
      {"positional",
       {.help = " Case file. ", .required = true, .positional = true, .position = 2},
       "  value\n    2-th argument\n    Case file.",
       "  value\n    2-th argument  \n    Case file."},
      {"named, one switch",
       {.switch_text = "--in", .help = "In.", .required = true},
       "   --in value\n    In.",
       "\n* `--in value`  \n    In."},
      {"named, two switches",
       {.switch_text = "--input", .abbreviation = "-i", .help = "In.", .required = true},
       "   --input value, -i value\n    In.",
       "\n* `--input value`, `-i value`  \n    In."},
      {"switches equal but for trailing blanks",
       {.switch_text = "--in", .abbreviation = " --in  ", .help = "In.", .required = true},
       "   --in value\n    In.",
       "\n* `--in value`  \n    In."},
      {"one or more values, one switch",
       {.switch_text = "--list", .help = "L.", .required = true, .nargs = "+"},
       "   --list value#1 [value#2...]\n    L.",
       "\n* `--list value#1 [value#2...]`  \n    L."},
      {"any number of values, two switches",
       {.switch_text = "--list", .abbreviation = "-l", .help = "L.", .required = true,
        .nargs = "*"},
       "   --list [value#1 value#2...], -l [value#1 value#2...]\n    L.",
       "\n* `--list [value#1 value#2...]`, `-l [value#1 value#2...]`  \n    L."},
      {"three values",
       {.switch_text = "--t", .abbreviation = "-t", .help = "T.", .required = true,
        .nargs = " 3 "},
       "   --t value#1 value#2 value#3, -t value#1 value#2 value#3\n    T.",
       "\n* `--t value#1 value#2 value#3`, `-t value#1 value#2 value#3`  \n    T."},
      {"no values",
       {.switch_text = "--z", .abbreviation = "-z", .help = "Z.", .required = true, .nargs = "0"},
       "   --z, -z\n    Z.",
       "\n* `--z`, `-z`  \n    Z."},
      {"value optional after the switch",
       {.switch_text = "--o", .help = "O.", .required = true, .action = "store*",
        .choices = "a,b"},
       "  [value], value in: (a,b)\n    O.",
       "  [value], value in: (a,b)  \n    O."},
      {"flag, one switch",
       {.switch_text = "--flag", .help = "F.", .required = true, .action = "store_true",
        .choices = "x"},
       "   --flag\n    F.",
       "\n* `--flag`  \n    F."},
      {"flag, two switches",
       {.switch_text = "--help", .abbreviation = "-h", .help = "H.", .required = true,
        .action = "print_help"},
       "   --help, -h\n    H.",
       "\n* `--help`, `-h`  \n    H."},
      {"choices of a stored value",
       {.switch_text = "--c", .help = "C.", .required = true, .choices = "1,2"},
       "   --c value, value in: `1,2`\n    C.",
       "\n* `--c value`, value in: `1,2`  \n    C."},
      {"empty choices still shown",
       {.required = true, .positional = true, .position = 1, .choices = ""},
       "  value, value in: ``\n    1-th argument\n    Undocumented argument",
       "  value, value in: ``\n    1-th argument  \n    Undocumented argument"},
  };
  for (const HelpCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream errors;
    const command_line_argument option = define_option(c.definition, errors);
    // Called without arguments, the entry has an empty prefix and the plain style.
    EXPECT_EQ(option.option_help_entry(), c.plain);
    EXPECT_EQ(option.option_help_entry({}, 1), c.markdown);
    // The value 2 has its lowest bit clear (2 & 1 is 0), so it selects the plain style like 0
    // does.
    EXPECT_EQ(option.option_help_entry({}, 2), c.plain);  // only the lowest bit counts
  }
}

TEST(OptionHelp, FurtherLinesPrefixAndSecondHelp) {
  std::ostringstream errors;
  // Stored texts carry blanks and separators to show what the entry does with them: the envvar and
  // both helps are trimmed, the default is trimmed and its separator shown as a blank ("a b"), and
  // the exclusions are printed as stored, trailing blank included.
  command_line_argument option = define_option(
      {.switch_text = "--out", .abbreviation = "-o", .help = " Results. ", .second_help = " More. ",
       .default_value = "  a||!||b  ", .exclusions = "-w ", .envvar = " OUT_DIR "},
      errors);
  // The plain entry leaves the second help out. The further lines come in a fixed order: envvar,
  // default, exclusions, help. The prefix is put before each line as it stands, so the caller
  // supplies the blank after "pre|".
  EXPECT_EQ(option.option_help_entry("pre| "),
            "pre|    --out value, -o value\n"
            "pre|           environment variable name \"OUT_DIR\"\n"
            "pre|     default value a b\n"
            "pre|     mutually exclude \"-w \"\n"
            "pre|     Results.");
  // In Markdown the prefix comes before the line break that opens the bullet, so the bullet line
  // itself starts at the margin. With an envvar shown, the two trailing blanks stand on its line
  // instead of the switch line. The second help follows the first directly, and since both are
  // trimmed nothing separates them: "Results.More.".
  EXPECT_EQ(option.option_help_entry("pre| ", 1),
            "pre| \n"
            "* `--out value`, `-o value`\n"
            "pre|           environment variable name \"OUT_DIR\"  \n"
            "pre|     default value a b\n"
            "pre|     mutually exclude \"-w \"  \n"
            "pre|     Results.More.");

  // No line for a blank envvar, a blank default, or the default of a required option.
  option.envvar = "  ";
  option.default_value = " ";
  // Empty exclusions and a blank second help add nothing either, so the entry shrinks to the
  // switch line and the help.
  option.exclusions = "";
  option.second_help = "  ";
  EXPECT_EQ(option.option_help_entry({}, 1), "\n* `--out value`, `-o value`  \n    Results.");
  option.default_value = "x";
  // The default "x" is set but not shown: a required option that is not given fails with code 8
  // whatever its default, so printing one would mislead the user.
  option.required = true;
  EXPECT_EQ(option.option_help_entry(), "   --out value, -o value\n    Results.");

  option.hidden = true;
  // A hidden option yields an empty text without even the prefix or a line break, so a caller can
  // append the result without testing for it.
  EXPECT_EQ(option.option_help_entry("pre| ", 1), "");
  EXPECT_EQ(option.option_signature(), "");
}

TEST(OptionHelp, Signature) {
  struct Case {
    const char* name;
    option_definition definition;
    std::string signature;
  };
  // Each visible fragment starts with one blank, so fragments can be appended one after another to
  // a usage line, and a hidden option adds nothing. Brackets mark an optional option; with nargs
  // "*" they nest, as in " [--l [value#1 value#2 value#3...]]". Of two switches the fragment shows
  // the long one, trimmed. Its placeholders for "+" and "*" run to value#3, one further than in
  // the help entry, so the two texts cannot be swapped. A negative count such as "-2" gives no
  // placeholders, like "0".
  const Case cases[] = {
      {"positional required", {.required = true, .positional = true, .position = 1}, " value"},
      {"positional optional", {.positional = true, .position = 1, .default_value = ""}, " [value]"},
      {"named required, long switch only",
       {.switch_text = "--input", .abbreviation = "-i", .required = true}, " --input value"},
      {"named optional", {.switch_text = " --in ", .default_value = "x"}, " [--in value]"},
      {"one or more", {.switch_text = "--l", .required = true, .nargs = "+"},
       " --l value#1 [value#2 value#3...]"},
      {"any number", {.switch_text = "--l", .default_value = "", .nargs = "*"},
       " [--l [value#1 value#2 value#3...]]"},
      {"three", {.switch_text = "--t", .required = true, .nargs = "3"},
       " --t value#1 value#2 value#3"},
      {"none", {.switch_text = "--z", .default_value = "", .nargs = "0"}, " [--z]"},
      {"negative count", {.switch_text = "--z", .required = true, .nargs = "-2"}, " --z"},
      {"value optional", {.switch_text = "--o", .required = true, .action = "STORE*"}, " [value]"},
      {"flag required", {.switch_text = "--f", .required = true, .action = "store_false"}, " --f"},
      {"flag optional", {.switch_text = "--f", .action = "store_true", .default_value = "F"},
       " [--f]"},
      {"hidden", {.switch_text = "--", .hidden = true, .default_value = "", .nargs = "*"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream errors;
    // The fragment is returned as a text of its own, so calling this on the temporary option is
    // fine: the comparison ends before the temporary is destroyed.
    EXPECT_EQ(define_option(c.definition, errors).option_signature(), c.signature);
  }
}

TEST(OptionHelp, CountThatIsNoNumberShowsNoPlaceholders) {
  std::ostringstream errors;
  const command_line_argument option =
      define_option({.switch_text = "--b", .abbreviation = "-b", .required = true, .nargs = "x"},
                    errors);
  ::testing::internal::CaptureStderr();
  // Both calls run inside the capture, because each has to turn nargs "x" into a number.
  const std::string entry = option.option_help_entry();
  const std::string signature = option.option_signature();
  const std::string conversion = ::testing::internal::GetCapturedStderr();
  // A failed count is treated as no values and the entry is still built; with no help set,
  // "Undocumented argument" takes its place.
  EXPECT_EQ(entry, "   --b, -b\n    Undocumented argument");
  EXPECT_EQ(signature, " --b");
  // The conversion complaint goes to standard error and not to the option's own stream. A search
  // is used instead of equality because two calls ran within one capture.
  EXPECT_NE(conversion.find("conversion of string \"x\" to integer failed! integer(4)"),
            std::string::npos);
}

}  // namespace
}  // namespace korva::cli
