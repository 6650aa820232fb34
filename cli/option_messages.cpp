// Message texts of the option and group errors.  The texts are the
// program's own, misspellings included; users and scripts match them.
#include "cli/option_messages.h"

#include "cli/argument_group.h"
#include "cli/conversions.h"
#include "cli/option_text.h"

namespace korva::cli {
namespace {

// A number without sign ("2"), or with a plus sign for zero and above ("+2").
std::string number_text(std::int32_t number, bool with_sign) {
  // The conversion can leave blanks after the digits; they are cut so that the text fits directly
  // between quotes or before "-th".
  std::string text = with_sign ? int32_to_text(number) : int32_to_text(number, true);
  return std::string(trim_trailing(text));
}

// Shared by message_body and unknown_switch_message, so an unknown switch reads the same whether
// or not an option is at hand.
std::string unknown_switch_body(std::string_view switch_text) {
  return ": error: switch \"" + trimmed_copy(switch_text) + "\" is unknown!";
}

// The message pieces after the prefix and the program name.
std::string message_body(const command_line_argument& option, std::int32_t code,
                         std::string_view switch_text, std::string_view value_text,
                         std::string_view logical_text) {
  // Two forms of the position are prepared because the messages differ: position 2 shows as "2-th"
  // in some and "+2-th" in others. The switch likewise exists as stored and trimmed. Swapping one
  // form for the other would change texts that scripts match.
  const std::string position = number_text(option.position, false);
  const std::string signed_position = number_text(option.position, true);
  const std::string switch_stored(text_of(option.switch_));
  const std::string switch_trimmed = trimmed_copy(text_of(option.switch_));
  const std::string nargs_trimmed = trimmed_copy(text_of(option.nargs));
  const bool at_place = option.positional;
  const bool one_or_more = is_set_to(option.nargs, "+");
  // Each case returns only the part after the program name. Where a code applies to both kinds of
  // option, at_place picks the wording: by position for positional options, by switch for named
  // ones.
  switch (code) {
    case kNoDefault:
      return at_place ? ": error: \"" + signed_position +
                            "-th\" positional option has not a default value!"
                      : ": error: named option \"" + switch_stored +
                            "\" has not a default value!";
    // Together with the next case this limits exclusions to optional named options: a required
    // option and a positional one are each refused with their own text.
    case kRequiredExcludes:
      return ": error: named option \"" + switch_stored + "\" cannot exclude others" +
             ", it being requiredi, only optional ones can!";
    case kPositionalExcludes:
      return ": error: \"" + signed_position +
             "-th\" positional option cannot exclude others, only optional named options can!";
    case kNoSwitch:
      return ": error: a non positional optiona must have a switch name!";
    case kNoPosition:
      return ": error: a positional option must have a position number different from 0!";
    case kPositionalNotStore:
      return ": error: a positional option must have action set to \"" +
             std::string(kActionStore) + "\"!";
    // Built in three steps because only the opening differs. For position 1, choices a,b and the
    // value c, it ends in: must be chosen in:(a,b) but "c" has been passed! The named form has a
    // blank before the bracket.
    case kNotAChoice: {
      std::string text = at_place ? ": error: value of \"" + signed_position +
                                        "-th\" positional option must be chosen in:"
                                  : ": error: value of named option \"" + switch_stored +
                                        "\" must be chosen in: ";
      text += "(" + std::string(text_of(option.choices)) + ")";
      text += " but \"" + std::string(trim_trailing(value_text)) + "\" has been passed!";
      return text;
    }
    // Uses the unsigned position and the trimmed switch, unlike the choice message above.
    case kRequiredMissing:
      return at_place ? ": error: \"" + position + "-th\" positional option is required!"
                      : ": error: named option \"" + switch_trimmed + "\" is required!";
    case kExclusiveOptions:
      return ": error: the options \"" + switch_stored + "\" and \"" +
             std::string(text_of(option.exclusions)) +
             "\" are mutually exclusive, but both have been passed!";
    // The offending text is quoted exactly as received, trailing blanks included.
    case kNotLogical:
      return ": error: cannot convert \"" + std::string(logical_text) + "\" of option \"" +
             switch_stored + "\" to logical type!";
    case kChoicesOnLogical:
      return ": error: cannot use \"choices\" value check for option \"" + switch_stored +
             "\" it being of logical type! The choices is, by definition of logical, limited "
             "to \".true.\" or \".false.\"";
    // Raised when a list is asked of an option that holds a single value; the remedy is to define
    // nargs or to use the single-value getter.
    case kNoNargs:
      return at_place ? ": error: \"" + position + "-th\" positional option " +
                            "has not \"nargs\" value but an array has been passed to \"get\" "
                            "method!"
                      : ": error: named option \"" + switch_trimmed +
                            "\" has not \"nargs\" value but an array has been passed to "
                            "\"get\" method!";
    // A "+" option needs at least one value, so its text names no count. Otherwise nargs is
    // inserted as the user wrote it: with nargs "3" a named option requires 3 arguments.
    case kMissingValues:
      if (at_place) {
        return one_or_more ? ": error: \"" + position +
                                 "-th\" positional option requires at least 1 argument but no "
                                 "one remains"
                           : ": error: \"" + position + "-th\" positional option requires " +
                                 nargs_trimmed + " arguments but no enough ones remain!";
      }
      return one_or_more ? ": error: named option \"" + switch_trimmed +
                               "\" requires at least 1 argument but no one remains!"
                         : ": error: named option \"" + switch_trimmed + "\" requires " +
                               nargs_trimmed + " arguments but no enough ones remain!";
    case kMissingValue:
      return ": error: named option \"" + switch_trimmed + "\" needs a value that is not passed!";
    // Shows the switch passed in by the caller, since an unknown switch belongs to no option and
    // the option's own would mislead.
    case kUnknownSwitch:
      return unknown_switch_body(switch_text);
    // This and the two cases after it state where an environment variable is refused: on a
    // positional option, with an action other than the plain store, and on a list.
    case kEnvvarPositional:
      return ": error: \"" + position + "-th\" positional option " +
             "has \"envvar\" value that is not allowed for positional option!";
    case kEnvvarNotStore:
      return ": error: named option \"" + switch_trimmed +
             "\" is an envvar with action different from \"" + std::string(kActionStore) +
             "\" that is not allowed!";
    case kEnvvarList:
      return ": error: named option \"" + switch_trimmed +
             "\" is an envvar that is not allowed for list valued option!";
    // The optional store action has three matching limits: not for a positional option, not for a
    // list and not with an environment variable.
    case kStoreOptionalPositional:
      return ": error: \"" + position + "-th\" positional option " + "has \"" +
             std::string(kActionStoreOptional) +
             "\" action that is not allowed for positional option!";
    case kStoreOptionalList:
      return ": error: named option \"" + switch_trimmed + "\" has \"" +
             std::string(kActionStoreOptional) +
             "\" action that is not allowed for list valued option!";
    case kStoreOptionalEnvvar:
      return ": error: named option \"" + switch_trimmed + "\" has \"" +
             std::string(kActionStoreOptional) +
             "\" action that is not allowed for environment variable option!";
    case kUnknownAction:
      return ": error: named option \"" + switch_trimmed + "\" has unknown \"" +
             std::string(text_of(option.action)) + "\" action!";
    // A code without a text of its own contributes nothing here, so option_message_text then
    // yields only the prefix and the program name.
    default:
      return {};
  }
}

// Both switches of option `index` as stored, or two empty texts when the
// group has no such option.
std::string switches_of(const command_line_arguments_group& group, std::int32_t index) {
  const command_line_argument* option = group.option(index);
  // One blank is the same shape as two empty switches joined below, so the line that lists the
  // switches looks alike in both cases.
  if (option == nullptr) return " ";
  return std::string(text_of(option->switch_)) + " " + std::string(text_of(option->abbreviation));
}

// Writes three lines: the clash, then the switches of each of the two options. With i = 3 and j =
// 1 the first says that the "3-th" option has the same switch as the "1-th", and the others start
// with CLA(3) and CLA(1). The same numbers serve as lookup indices and as shown text.
std::string duplicate_switch_message(const command_line_arguments_group& group,
                                     std::string_view prefix, std::int32_t i, std::int32_t j) {
  const std::string head = std::string(prefix) + std::string(text_of(group.program_name));
  const std::string index_i = number_text(i, false);
  const std::string index_j = number_text(j, false);
  // A blank name marks a group that cannot be named, so its message leaves the group part out.
  std::string text = is_blank(group.name)
                         ? head + ": error: consistency error:"
                         : head + ": error: group (command) name: \"" +
                               std::string(text_of(group.name)) + "\" consistency error:";
  text += " \"" + index_i + "-th\" option has the same switch or abbreviated switch of \"" +
          index_j + "-th\" option:\n";
  // The prefix is repeated because these are new lines inside one message, which nothing else
  // would prefix. The last line gets no break, in keeping with the other messages.
  text += std::string(prefix) + " CLA(" + index_i + ") switches = " + switches_of(group, i) + "\n";
  text += std::string(prefix) + " CLA(" + index_j + ") switches = " + switches_of(group, j);
  return text;
}

}  // namespace

// Builds the text without raising anything. The range test needs the option codes to stay in one
// unbroken run from kNoDefault to kUnknownAction; a new option code outside that run would give an
// empty text.
std::string option_message_text(const command_line_argument& option, std::int32_t code,
                                std::string_view prefix, std::string_view switch_text,
                                std::string_view value_text, std::string_view logical_text) {
  if (code < kNoDefault || code > kUnknownAction) return {};
  return std::string(prefix) + std::string(text_of(option.program_name)) +
         message_body(option, code, switch_text, value_text, logical_text);
}

// Takes the program name directly, for a caller that has no option to read it from.
std::string unknown_switch_message(std::string_view prefix, std::string_view program_name,
                                   std::string_view switch_text) {
  return std::string(prefix) + std::string(program_name) + unknown_switch_body(switch_text);
}

// Stores the code, builds the message, then reports, in that order. Code 0 only resets error_code:
// nothing is reported, and error_message keeps its last text.
void command_line_argument::option_error_message(std::int32_t code, std::string_view prefix,
                                                 std::string_view switch_text,
                                                 std::string_view value_text,
                                                 std::string_view logical_text) {
  error_code = code;
  if (code == 0) return;
  // A code no option raises keeps the stored message and reports it again.
  if (code >= kNoDefault && code <= kUnknownAction) {
    // Reads the option's present fields, so switch, position and nargs must already hold their
    // values when an error is raised.
    error_message = option_message_text(*this, code, prefix, switch_text, value_text, logical_text);
  }
  report_error();
}

// The group's counterpart of option_error_message, with the same handling of 0. The numbers i and
// j matter only for a duplicate switch; any code other than the two handled here reports the
// stored message again.
void command_line_arguments_group::group_error_message(std::int32_t code, std::string_view prefix,
                                                       std::int32_t i, std::int32_t j) {
  error_code = code;
  if (code == 0) return;
  if (code == kDuplicateSwitch) {
    error_message = duplicate_switch_message(*this, prefix, i, j);
  } else if (code == kExclusiveGroups) {
    // Names this group first and the one it excludes second; check_groups has made the exclusion
    // mutual, so either group can be the one that raises it.
    error_message = std::string(prefix) + std::string(text_of(program_name)) +
                    ": error: the group \"" + std::string(text_of(name)) + "\" and \"" +
                    std::string(text_of(exclusions)) + "\" are mutually" +
                    " exclusive, but both have been called!";
  }
  report_error();
}

// Lets the interface raise this error without dealing in group codes; check_exclusive_groups then
// copies the group's error_code into its own.
void command_line_arguments_group::raise_exclusive_groups(std::string_view prefix) {
  group_error_message(kExclusiveGroups, prefix);
}

}  // namespace korva::cli
