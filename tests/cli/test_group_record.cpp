// The group record: placement and counts, duplicate switches, exclusion
// completion, the lookups, the exclusive and required checks, sanitising,
// release and assignment.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/option_definition.h"

namespace korva::cli {
namespace {

using testing::add;
using testing::make_group;
using testing::option_definition;

// Makes a named option that passes the declaration checks: an optional one gets an empty default,
// a required one is left without any. The tests build their groups from this and at_place, so the
// required flag alone decides which of the group's two counts goes up.
option_definition named(const char* long_switch, const char* short_switch, bool required = false) {
  option_definition d{.switch_text = long_switch, .abbreviation = short_switch,
                      .required = required};
  if (!required) d.default_value = "";
  return d;
}

// Unlike named, this is required unless told otherwise, so a bare at_place(1) adds one to
// required_count in the table below.
option_definition at_place(std::int32_t place, bool required = true) {
  option_definition d{.required = required, .positional = true, .position = place};
  if (!required) d.default_value = "";
  return d;
}

// The switches (or "@place" for positional options) in group order.
std::vector<std::string> layout(const command_line_arguments_group& group) {
  std::vector<std::string> names;
  // Group indices start at 1, and option_count itself is a valid index.
  for (std::int32_t i = 1; i <= group.option_count; ++i) {
    const command_line_argument* member = group.option(i);
    // option gives null for an index it does not expose. Stopping here turns a count that is too
    // high into a layout that is too short, which a comparison shows, instead of a crash.
    if (member == nullptr) break;
    names.push_back(member->positional ? "@" + std::to_string(member->position)
                                       : *member->switch_);
  }
  return names;
}

// Counts the error messages in a text by their common part. Each search starts one character after
// the last match, so the same message is not found twice; an empty text gives 0.
int messages_in(const std::string& stream) {
  int count = 0;
  for (std::size_t at = stream.find(": error:"); at != std::string::npos;
       at = stream.find(": error:", at + 1)) {
    ++count;
  }
  return count;
}

TEST(GroupRecord, PlacementAndCounts) {
  struct Case {
    const char* name;
    std::vector<option_definition> appended;
    std::vector<std::string> layout;
    std::int32_t required, optional;
  };
  // A positional option with place p goes to index p when p lies in 1 .. count+1, and to the end
  // otherwise. In the last row the group holds @1, --a, --b, --c when place 2 arrives, so @2 goes
  // to index 2 and --a moves to 3. There @1 and --a are required, which gives 2, and the other
  // three are optional.
  const Case cases[] = {
      {"named go last",
       {named("--a", "-a"), named("--b", "-b"), named("--c", "-c"), named("--d", "-d")},
       {"--a", "--b", "--c", "--d"}, 0, 4},
      {"positional at place 1 moves the others up",
       {named("--a", "-a"), named("--b", "-b"), named("--c", "-c"), at_place(1)},
       {"@1", "--a", "--b", "--c"}, 1, 3},
      {"positional at place 2 of three",
       {named("--a", "-a"), named("--b", "-b"), named("--c", "-c"), at_place(2)},
       {"--a", "@2", "--b", "--c"}, 1, 3},
      {"first option of all stands at 1 whatever its place", {at_place(3), named("--a", "-a")},
       {"@3", "--a"}, 1, 1},
      {"place beyond count+1 goes last", {named("--a", "-a"), at_place(5)}, {"--a", "@5"}, 1, 1},
      {"place count+1 is the end", {named("--a", "-a"), at_place(2)}, {"--a", "@2"}, 1, 1},
      {"negative place goes last", {named("--a", "-a"), at_place(-1), named("--b", "-b")},
       {"--a", "@-1", "--b"}, 1, 2},
      {"two required, three optional",
       {at_place(1), named("--a", "-a", true), named("--b", "-b"), named("--c", "-c"),
        at_place(2, false)},
       {"@1", "@2", "--a", "--b", "--c"}, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream stream;
    command_line_arguments_group group = make_group(stream);
    for (const option_definition& d : c.appended) add(group, d, stream);
    EXPECT_EQ(layout(group), c.layout);
    // The counts are kept apart from the option list, so each is checked by itself; required and
    // optional must add up to this one.
    EXPECT_EQ(group.option_count, static_cast<std::int32_t>(c.layout.size()));
    EXPECT_EQ(group.required_count, c.required);
    EXPECT_EQ(group.optional_count, c.optional);
    // An unusual place such as 5 or -1 is accepted quietly, with no code and no message.
    EXPECT_EQ(group.error_code, 0);
    EXPECT_EQ(stream.str(), "");
  }
}

TEST(GroupRecord, DuplicateSwitchReportedOncePerCheck) {
  std::ostringstream stream;
  command_line_arguments_group group = make_group(stream, "test");
  add(group, named("--alpha", "-x"), stream);
  add(group, at_place(1, false), stream);  // positional options never clash
  add(group, named("--beta", "-x"), stream);
  EXPECT_EQ(group.error_code, 23);
  EXPECT_EQ(group.option_count, 3);  // the clashing option stays
  // The positional option was added second but took index 1, so "--alpha" is reported as option 2
  // and "--beta" as option 3. The numbers are the indices at the time of the check, not the order
  // of adding.
  const std::string first =
      "prog: error: group (command) name: \"test\" consistency error: \"2-th\" option has the "
      "same switch or abbreviated switch of \"3-th\" option:\n"
      " CLA(2) switches = --alpha -x\n"
      " CLA(3) switches = --beta -x\n\n";
  EXPECT_EQ(stream.str(), first);
  // "--gamma" clashes with nothing, but each add checks the whole group again, so the old clash is
  // printed a second time and the code stays 23.
  add(group, named("--gamma", "-g"), stream);
  EXPECT_EQ(group.error_code, 23);
  EXPECT_EQ(stream.str(), first + first);
}

TEST(GroupRecord, EverySwitchPairingClashes) {
  // Each pair shares a text in just one way, so a comparison that leaves out one of the long and
  // short combinations fails on its own row.
  const std::pair<option_definition, option_definition> pairs[] = {
      {named("--a", "-a"), named("--a", "-b")},  // long and long
      {named("--a", "-a"), named("-a", "-b")},   // short and long
      {named("--a", "-a"), named("--b", "--a")}, // long and short
      {named("--a", "-a "), named("--b", "-a")}, // trailing blanks ignored
  };
  for (const auto& [first, second] : pairs) {
    // A new group for each pair, because the clashing options stay in the group and would be
    // reported again with the next pair.
    std::ostringstream stream;
    command_line_arguments_group group = make_group(stream);
    add(group, first, stream);
    add(group, second, stream);
    EXPECT_EQ(group.error_code, 23) << *second.switch_text;
  }
  std::ostringstream stream;
  command_line_arguments_group group = make_group(stream);
  add(group, named("--a", "-a"), stream);
  add(group, named("--A", " -a"), stream);  // case and leading blanks count
  option_definition placed = at_place(1);
  placed.switch_text = "--a";  // a positional option's switches never clash
  add(group, placed, stream);
  // The same definition is added twice on purpose: two positional options with equal switches do
  // not clash with each other either.
  add(group, placed, stream);
  EXPECT_EQ(group.error_code, 0);
}

TEST(GroupRecord, ExclusionCompletedWithTheLongSwitch) {
  std::ostringstream stream;
  command_line_arguments_group group = make_group(stream);
  option_definition waves = named("--waves", "-w");
  waves.exclusions = "-x";  // lost: the other side's exclusion wins
  add(group, waves, stream);
  option_definition loads = named("--loads", "-l");
  // Only the later option names the other, and it does so by abbreviation. Adding it finds
  // "--waves" through "-w" and writes the long switch "--loads" there, so the exclusion holds from
  // both sides.
  loads.exclusions = "-w";
  add(group, loads, stream);
  EXPECT_EQ(group.option(1)->exclusions, "--loads");
  // The option that declared the exclusion keeps its own text; "-w" is not replaced by "--waves".
  EXPECT_EQ(group.option(2)->exclusions, "-w");
}

TEST(GroupRecord, Lookups) {
  std::ostringstream stream;
  command_line_arguments_group group = make_group(stream);
  EXPECT_FALSE(group.find_option("--a"));
  // Any value but 0 works here. It shows that a failed lookup writes 0 to the index instead of
  // leaving it alone.
  std::int32_t index = 7;
  EXPECT_FALSE(group.option_given_in_group("--a", &index));
  EXPECT_EQ(index, 0);

  add(group, named("--a", "-a"), stream);
  // Place 1 moves "--a" to index 2, and "--b" then goes to 3. The indices in the checks below rely
  // on this order.
  add(group, at_place(1), stream);
  add(group, named("--b", "-b"), stream);
  group.option(1)->passed = true;  // the positional option
  group.option(1)->switch_ = "-p";  // a positional option is never found by switch
  group.option(3)->passed = true;   // --b

  // A lookup answers whether the option was given, not whether it exists: index 2 is "--a", which
  // is declared but not passed, and so gives false.
  EXPECT_TRUE(group.find_option(std::nullopt, 1));
  EXPECT_FALSE(group.find_option(std::nullopt, 2));
  EXPECT_TRUE(group.find_option(std::nullopt, 3));
  // 0 and 4 lie just outside the three options and give false rather than reading beyond the list.
  EXPECT_FALSE(group.find_option(std::nullopt, 0));
  EXPECT_FALSE(group.find_option(std::nullopt, 4));
  EXPECT_FALSE(group.find_option(std::nullopt));
  EXPECT_TRUE(group.find_option("-b"));
  EXPECT_TRUE(group.find_option("-b", 2));  // the switch wins over the index
  EXPECT_FALSE(group.find_option("-a"));
  EXPECT_FALSE(group.find_option("-p"));

  EXPECT_TRUE(group.option_given_in_group("--b ", &index));
  EXPECT_EQ(index, 3);
  // The index still holds 3 from the call before, so the 0 checked next is written by this failed
  // call.
  EXPECT_FALSE(group.option_given_in_group("-p", &index));
  EXPECT_EQ(index, 0);
  EXPECT_FALSE(group.option_given_in_group(" -a", &index));
}

TEST(GroupRecord, ExclusiveOptionsFirstInArrayOrder) {
  std::ostringstream stream;
  command_line_arguments_group group = make_group(stream);
  // The same text serves as switch and abbreviation of one option, which does not count as a
  // clash; the code is still 0 below.
  for (const char* s : {"-a", "-b", "-c", "-d"}) add(group, named(s, s), stream);
  // The exclusions are set on the finished options, so the completion done while adding plays no
  // part and each pair is declared from one side only. The later pair is set first to show that
  // the order of the indices decides.
  group.option(3)->exclusions = "-d";
  group.option(1)->exclusions = "-b";
  for (std::int32_t i = 1; i <= 4; ++i) group.option(i)->passed = true;

  group.check_exclusive_options();  // not called
  EXPECT_EQ(group.error_code, 0);
  group.called = true;
  // Both pairs are violated, yet the check stops at the first one: "-a" with "-b" is reported and
  // "-c" with "-d" is not.
  group.check_exclusive_options("pre: ");
  EXPECT_EQ(group.error_code, 9);
  EXPECT_EQ(stream.str(),
            "pre: prog: error: the options \"-a\" and \"-b\" are mutually exclusive, but both have "
            "been passed!\n\n");
}

TEST(GroupRecord, FirstMissingRequiredOptionThenHelpOnce) {
  std::ostringstream errors;
  // Separate streams show where each part goes: the error message to the error stream, the help
  // text to the usage stream.
  std::ostringstream usage;
  command_line_arguments_group group = make_group(errors);
  group.usage_unit = &usage;
  // An optional option in front, to show that the check passes over it and names the first
  // required one.
  add(group, named("--x", "-x"), errors);
  add(group, named("--a", "-a", true), errors);
  add(group, named("--b", "-b", true), errors);

  group.check_required_options();  // not called
  EXPECT_EQ(group.error_code, 0);
  group.called = true;
  // "--a" and "--b" are both missing, but only "--a" is reported, and the help follows once.
  group.check_required_options("pre: ");
  EXPECT_EQ(group.error_code, 8);
  EXPECT_EQ(errors.str(), "pre: prog: error: named option \"--a\" is required!\n\n");
  // The expected help is asked from the group itself, so this line fixes only the prefix, the
  // single print and the closing line end, not the wording.
  EXPECT_EQ(usage.str(), group.group_help("pre: ") + "\n");
  EXPECT_EQ(messages_in(usage.str()), 0);
}

TEST(GroupRecord, SanitisingOnlyInACalledGroup) {
  std::ostringstream stream;
  command_line_arguments_group group = make_group(stream);
  option_definition list = named("--l", "-l");
  // The list count makes the default a list, so sanitising splits it at runs of blanks and joins
  // the items with the separator: " 1  2 " becomes "1||!||2".
  list.nargs = "*";
  list.default_value = " 1  2 ";
  add(group, list, stream);
  // The group is not called yet, so the default has to keep its blanks.
  group.sanitize_group_defaults();
  EXPECT_EQ(group.option(1)->default_value, " 1  2 ");
  group.called = true;
  group.sanitize_group_defaults();
  EXPECT_EQ(group.option(1)->default_value, "1||!||2");
}

TEST(GroupRecord, ReleaseAndAssign) {
  std::ostringstream stream;
  command_line_arguments_group target = make_group(stream, "run");
  add(target, named("--a", "-a"), stream);
  add(target, named("--b", "-b", true), stream);
  target.called = true;
  // Set so that the copy below can show that assigning does not take over the error code.
  target.error_code = 23;

  command_line_arguments_group empty = make_group(stream, std::nullopt);
  empty.option_count = 0;
  empty.required_count = 0;
  // A count that fits no list of options, so its arrival in the target can only come from the
  // source.
  empty.optional_count = 5;
  empty.called = false;
  // Works on a copy, since target is needed unchanged for the second half of the test.
  command_line_arguments_group kept = target;
  kept.assign_group(empty);  // no options, no name in the source
  EXPECT_EQ(kept.name, "run");
  ASSERT_TRUE(kept.options.has_value());
  EXPECT_EQ(kept.options->size(), 2u);  // the options stay, the counts follow the source
  EXPECT_EQ(kept.optional_count, 5);
  EXPECT_FALSE(kept.called);
  // The two options are still stored, but access goes by option_count, which is now 0. The size of
  // the list is therefore no measure of what can be reached.
  EXPECT_EQ(kept.option(1), nullptr);  // a count of 0 exposes none

  command_line_arguments_group copy = make_group(stream, "other");
  copy.assign_group(target);
  EXPECT_EQ(copy.name, "run");
  EXPECT_EQ(layout(copy), (std::vector<std::string>{"--a", "--b"}));
  EXPECT_EQ(copy.required_count, 1);
  EXPECT_TRUE(copy.called);
  EXPECT_EQ(copy.error_code, 0);
  // Changes the copy only; if the two groups shared their options, the next check would see
  // "--changed" in the target.
  copy.option(1)->switch_ = "--changed";
  EXPECT_EQ(target.option(1)->switch_, "--a");  // deep copies

  // Release returns the group to a state without name, options or counts, and also clears the
  // called flag and the error code of 23.
  target.release_group();
  EXPECT_FALSE(target.name.has_value());
  EXPECT_FALSE(target.options.has_value());
  EXPECT_EQ(target.option_count + target.required_count + target.optional_count, 0);
  EXPECT_FALSE(target.called);
  EXPECT_EQ(target.error_code, 0);
}

}  // namespace
}  // namespace korva::cli
