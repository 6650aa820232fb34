// How an option describes itself: its entry in the help text (plain or
// markdown) and its fragment of the usage line.
#include "cli/command_line_argument.h"
#include "cli/conversions.h"
#include "cli/option_text.h"

namespace korva::cli {
namespace {

constexpr char kBacktick = '`';

// The number of values a counted `nargs` asks for; 0 (no placeholders) for
// a text that is no whole number.
std::int32_t counted_values(const optional_text& nargs) {
  std::int32_t status = 0;
  const std::int32_t count = text_to_int32(trimmed_copy(text_of(nargs)), {}, &status);
  return status == 0 ? count : 0;
}

// " value#1 value#2 ... value#N"; empty for N below 1.
std::string numbered_values(std::int32_t count) {
  std::string text;
  for (std::int32_t i = 1; i <= count; ++i) {
    text += " value#" + std::string(trim_trailing(int32_to_text(i, true)));
  }
  return text;
}

// Placeholders after a switch in the help entry.
std::string entry_values(const optional_text& nargs) {
  if (is_set_to(nargs, "+")) return " value#1 [value#2...]";
  if (is_set_to(nargs, "*")) return " [value#1 value#2...]";
  return numbered_values(counted_values(nargs));
}

// Placeholders after the switch in the usage line.
std::string signature_values(const optional_text& nargs) {
  if (!nargs) return " value";
  if (is_set_to(nargs, "+")) return " value#1 [value#2 value#3...]";
  if (is_set_to(nargs, "*")) return " [value#1 value#2 value#3...]";
  return numbered_values(counted_values(nargs));
}

// "S" · tail, or "S" · tail · ", " · "A" · tail when the switches differ;
// each switch with its tail between backticks in the markdown form.
std::string switch_pair(std::string_view s, std::string_view a, bool differ,
                        std::string_view tail, bool markdown) {
  auto one = [&](std::string_view name) {
    std::string piece = std::string(name) + std::string(tail);
    return markdown ? kBacktick + piece + kBacktick : piece;
  };
  std::string text = one(s);
  if (differ) text += ", " + one(a);
  return markdown ? "\n* " + text : "   " + text;
}

}  // namespace

std::string command_line_argument::option_help_entry(std::string_view prefix,
                                                     std::int32_t markdown) const {
  if (hidden) return {};
  const bool md = (markdown & 1) != 0;
  const std::string s = trimmed_copy(text_of(switch_));
  const std::string a = trimmed_copy(text_of(abbreviation));
  const bool differ = !equal_ignoring_trailing(s, a);
  std::string line;
  if (is_set_to(action, kActionStore)) {
    if (positional) {
      line = "  value";
    } else {
      line = switch_pair(s, a, differ, nargs ? entry_values(nargs) : " value", md);
    }
    if (choices) line += ", value in: " + (kBacktick + *choices + kBacktick);
  } else if (is_set_to(action, kActionStoreOptional)) {
    line = "  [value]";
    if (choices) line += ", value in: (" + *choices + ")";
  } else {
    line = switch_pair(s, a, differ, {}, md);
  }

  const std::string p(prefix);
  const std::string markdown_break = md ? "  " : "";
  std::string entry = p + line;
  if (positional) {
    entry += "\n" + p + "    " + std::string(trim_trailing(int32_to_text(position, true))) +
             "-th argument";
  }
  if (!is_blank(envvar)) {
    entry += "\n" + p + "          environment variable name \"" + trimmed_copy(*envvar) + "\"";
  }
  if (!required && !is_blank(default_value)) {
    const std::string shown = replace_all(trimmed_copy(*default_value), kListJoiner, " ");
    entry += markdown_break + "\n" + p + "    default value " + std::string(trim_trailing(shown));
  }
  if (!is_blank(exclusions)) {
    entry += "\n" + p + "    mutually exclude \"" + *exclusions + "\"";
  }
  entry += markdown_break + "\n" + p + "    " + trimmed_copy(text_of(help));
  if (md && !is_blank(second_help)) entry += trimmed_copy(*second_help);
  return entry;
}

std::string command_line_argument::option_signature() const {
  if (hidden) return {};
  const std::string s = trimmed_copy(text_of(switch_));
  if (is_set_to(action, kActionStore)) {
    if (positional) return required ? " value" : " [value]";
    const std::string values = signature_values(nargs);
    return required ? " " + s + values : " [" + s + values + "]";
  }
  if (is_set_to(action, kActionStoreOptional)) return " [value]";
  return required ? " " + s : " [" + s + "]";
}

}  // namespace korva::cli
