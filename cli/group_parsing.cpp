// Parsing one group's share of the command line: each token is matched to
// a named option of the group or to the positional option at its place, and
// the option's value, values or request is stored.
#include "cli/argument_group.h"

#include <cstdlib>
#include <cstring>

#include "cli/conversions.h"
#include "cli/option_messages.h"
#include "cli/option_text.h"

namespace korva::cli {
namespace {

// Longest value an option takes from the environment.
constexpr std::size_t kEnvironmentValueLength = 500;

// The variable's value when it is set and fits the buffer of 500
// characters; nothing otherwise.  Trailing blanks of the name are ignored,
// as in every text comparison.  A plain lookup: it writes nothing.
std::optional<std::string> environment_value(std::string_view name) {
  const std::string key(trim_trailing(name));
  const char* found = std::getenv(key.c_str());
  if (found == nullptr || std::strlen(found) > kEnvironmentValueLength) return std::nullopt;
  return std::string(found);
}

// The walk over one group's tokens.  `d` is the number (1-based) of the last
// token used; it only ever moves forward.
class token_walk {
 public:
  token_walk(command_line_arguments_group& group, std::span<const std::string> tokens,
             std::string_view prefix)
      : group_(group), tokens_(tokens), prefix_(prefix) {}

  // Runs the walk; false when a raiser ended it.
  bool run() {
    while (d_ < count()) {
      ++d_;
      if (!apply_token()) return false;
    }
    return true;
  }

 private:
  std::int64_t count() const { return static_cast<std::int64_t>(tokens_.size()); }
  std::string trimmed_token(std::int64_t number) const {
    return trimmed_copy(tokens_[static_cast<std::size_t>(number - 1)]);
  }
  bool is_switch(const std::string& text) const { return group_.option_given_in_group(text); }
  // The next token exists and names no switch of the group.
  bool value_follows() const { return d_ < count() && !is_switch(trimmed_token(d_ + 1)); }

  // The first named option whose trimmed switch or abbreviation spells the
  // trimmed token.
  command_line_argument* match(const std::string& token) {
    for (std::int32_t i = 1; i <= group_.option_count; ++i) {
      command_line_argument* candidate = group_.option(i);
      if (candidate == nullptr) break;
      if (candidate->positional) continue;
      if (trimmed_copy(text_of(candidate->switch_)) == token ||
          trimmed_copy(text_of(candidate->abbreviation)) == token) {
        return candidate;
      }
    }
    return nullptr;
  }

  bool fail(command_line_argument& option) {
    group_.error_code = option.error_code;
    return false;
  }

  bool apply_token() {
    const std::string token = trimmed_token(d_);
    command_line_argument* option = match(token);
    if (option == nullptr) return apply_positional(token);
    if (!apply_action(*option)) return false;
    option->passed = true;
    return true;
  }

  bool apply_action(command_line_argument& option) {
    if (is_set_to(option.action, kActionStore)) {
      if (option.envvar) return store_with_environment(option);
      if (option.nargs) return store_list(option);
      if (d_ == count()) {
        option.raise_missing_value(prefix_);
        return fail(option);
      }
      ++d_;
      option.value = trimmed_token(d_);
    } else if (is_set_to(option.action, kActionStoreOptional)) {
      if (value_follows()) {
        ++d_;
        option.value = trimmed_token(d_);
      } else if (option.default_value) {
        option.value = option.default_value;
      }
    } else if (is_set_to(option.action, kActionPrintHelp)) {
      group_.error_code = kHelpRequested;
    } else if (is_set_to(option.action, kActionPrintVersion)) {
      group_.error_code = kVersionRequested;
    }
    return true;
  }

  bool store_with_environment(command_line_argument& option) {
    if (value_follows()) {
      ++d_;
      option.value = trimmed_token(d_);
    } else if (std::optional<std::string> found = environment_value(*option.envvar)) {
      option.value = trimmed_copy(*found);
    } else if (option.default_value) {
      option.value = option.default_value;
    }
    return true;
  }

  // The run of tokens after d_ up to the next switch of the group: its last
  // token number (d_ when the run is empty).
  std::int64_t end_of_run() const {
    std::int64_t last = d_;
    while (last < count() && !is_switch(trimmed_token(last + 1))) ++last;
    return last;
  }

  void join_values(command_line_argument& option, std::int64_t last) {
    std::string joined;
    for (std::int64_t number = d_ + 1; number <= last; ++number) {
      joined += trimmed_token(number);
      joined += kListJoiner;
    }
    option.value = std::move(joined);
    d_ = last;
  }

  bool store_list(command_line_argument& option) {
    option.value = std::string();
    if (is_set_to(option.nargs, "+") || is_set_to(option.nargs, "*")) {
      const std::int64_t last = end_of_run();
      if (last == d_ && is_set_to(option.nargs, "+")) {
        option.raise_missing_values(prefix_);
        return fail(option);
      }
      join_values(option, last);
      return true;
    }
    // A count; a text that is no whole number of 0 or more cannot be met.
    std::int32_t status = 0;
    const std::int32_t wanted = text_to_int32(trimmed_copy(*option.nargs), {}, &status);
    if (status != 0 || wanted < 0 || d_ + wanted > count()) {
      option.raise_missing_values(prefix_);
      return fail(option);
    }
    join_values(option, d_ + wanted);
    return true;
  }

  bool apply_positional(const std::string& token) {
    command_line_argument* at_place =
        d_ <= group_.option_count ? group_.option(static_cast<std::int32_t>(d_)) : nullptr;
    if (at_place != nullptr && at_place->positional) {
      at_place->value = token;
      at_place->passed = true;
      return true;
    }
    if (at_place != nullptr) {
      at_place->raise_unknown_switch(token, prefix_);
      return fail(*at_place);
    }
    // No option at that index: the group reports from its own fields.
    group_.error_code = kUnknownSwitch;
    group_.error_message = unknown_switch_message(prefix_, text_of(group_.program_name), token);
    group_.report_error();
    return false;
  }

  command_line_arguments_group& group_;
  std::span<const std::string> tokens_;
  std::string_view prefix_;
  std::int64_t d_ = 0;
};

}  // namespace

void command_line_arguments_group::parse_group(std::span<const std::string> tokens,
                                               std::string_view prefix) {
  if (!called) return;
  if (!token_walk(*this, tokens, prefix).run()) return;
  check_exclusive_options(prefix);
  sanitize_group_defaults();
}

}  // namespace korva::cli
