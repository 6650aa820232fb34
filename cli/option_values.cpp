// The typed queries of an option: its stored texts read back as a number,
// a logical or a text, as a fixed list or as a list sized to the values,
// and checked against the allowed choices.
#include <type_traits>

#include "cli/command_line_argument.h"
#include "cli/conversions.h"
#include "cli/option_text.h"

namespace korva::cli {
namespace {

// The templates below branch on these with if constexpr because a branch has to compile for its T:
// read_logical, for example, binds a bool& and would reject a double target.
template <class T>
constexpr bool is_logical = std::is_same_v<T, bool>;
template <class T>
constexpr bool is_text = std::is_same_v<T, std::string>;

// Tokens of a split carry blank padding; the parser sees them without it.
std::string piece_text(const std::string& token) { return std::string(trim_trailing(token)); }

// Tells the two flag actions from the others and yields in flag the value that a given switch
// stands for. When it returns false, flag is left as the caller set it.
bool is_flag_action(const optional_text& action, bool& flag) {
  if (is_set_to(action, kActionStoreTrue)) {
    flag = true;
    return true;
  }
  if (is_set_to(action, kActionStoreFalse)) {
    flag = false;
    return true;
  }
  return false;
}

// Both storing actions count here, but the list queries test kActionStore alone, so an optional
// store fills no list.
bool stores_a_value(const optional_text& action) {
  return is_set_to(action, kActionStore) || is_set_to(action, kActionStoreOptional);
}

}  // namespace

// Only the first letter of the first item decides, after one optional leading dot: '.true.', 'T'
// and 'tall' give true, and ' F,T' gives false because the item ends at the comma. value is
// written only when 0 is returned.
int read_logical(std::string_view text, bool& value) {
  std::size_t at = text.find_first_not_of(' ');
  if (at == std::string_view::npos) return kConversionNoValue;
  const std::size_t end = text.find_first_of(" ,/", at);
  std::string_view item = text.substr(at, end == std::string_view::npos ? end : end - at);
  // A text that begins with a separator, such as ',T', ends where it starts, so the item is empty
  // and counts as no value. A lone '.' passes this test and is malformed instead.
  if (item.empty()) return kConversionNoValue;
  if (item.front() == '.') item.remove_prefix(1);
  if (item.empty()) return kConversionMalformed;
  switch (item.front()) {
    case 'T':
    case 't':
      value = true;
      return 0;
    case 'F':
    case 'f':
      value = false;
      return 0;
    default:
      return kConversionMalformed;
  }
}

// Tokens come back padded to the length of choices, so texts are compared with trailing blanks
// ignored and numbers are trimmed before conversion. With choices '1,2,5' a target of 2 returns at
// the second piece, while 3 runs through them all and raises kNotAChoice. Leading blanks of a text
// piece count: 'a, b' allows ' b', not 'b'. A logical target raises kChoicesOnLogical whatever the
// choices hold.
template <option_value_kind T>
void command_line_argument::check_choices(const T& target, std::string_view prefix) {
  std::vector<std::string> pieces;
  tokenize(text_of(choices), ",", pieces);
  if constexpr (is_logical<T>) {
    option_error_message(kChoicesOnLogical, prefix);
  } else {
    bool matched = false;
    for (const std::string& piece : pieces) {
      if constexpr (is_text<T>) {
        matched = equal_ignoring_trailing(target, piece);
      } else {
        // A piece that does not convert never matches, whatever comes back.
        std::int32_t status = 0;
        const T allowed = text_to_number(trimmed_copy(piece), T{}, {}, &status);
        matched = status == 0 && allowed == target;
      }
      if (matched) return;
    }
    // An error the option already holds is kept rather than replaced by kNotAChoice.
    if (error_code != 0) return;
    if constexpr (is_text<T>) {
      option_error_message(kNotAChoice, prefix, {}, target);
    } else {
      option_error_message(kNotAChoice, prefix, {}, trim_trailing(to_text(target)));
    }
  }
}

// tokenize yields one token even for an empty text, so a count of 1 with a blank token means that
// no value was given. Two or more tokens pass without a look at their content. The result false
// tells the caller to stop, and nargs '+' turns the empty list into an error as well.
bool command_line_argument::check_values_remaining(std::int32_t count,
                                                   std::string_view first_value,
                                                   std::string_view prefix) {
  if (count != 1) return true;
  if (!is_blank(first_value)) return true;
  if (is_set_to(nargs, "+")) raise_missing_values(prefix);
  return false;
}

template <option_value_kind T>
void command_line_argument::convert_option_value(std::string_view text, T& target,
                                                 std::string_view prefix) {
  if constexpr (is_text<T>) {
    target = std::string(text);
  } else if constexpr (is_logical<T>) {
    // The status goes straight into error_code, so a logical that reads well also resets it to 0.
    error_code = read_logical(text, target);
    if (error_code != 0) option_error_message(kNotLogical, prefix, {}, {}, text);
  } else {
    target = text_to_number(trimmed_copy(text), T{}, prefix, &error_code);
  }
}

// target keeps the caller's value when nothing is stored: the required check fails, no text is
// set, or a flag action meets a type other than bool. A given option without a value falls back to
// the default text.
template <option_value_kind T>
void command_line_argument::get_option_value(T& target, std::string_view prefix) {
  if (!check_required_given(prefix)) return;
  bool flag = false;
  if (stores_a_value(action)) {
    if (passed && value) {
      convert_option_value(*value, target, prefix);
    } else if (default_value) {
      convert_option_value(*default_value, target, prefix);
    }
    // A default is checked like a given value, so it must itself be one of the choices. After a
    // failed conversion there is no value worth checking.
    if (choices && error_code == 0) check_choices(target, prefix);
  } else if (is_flag_action(action, flag)) {
    if constexpr (is_logical<T>) {
      if (passed) {
        target = flag;
      } else if (default_value) {
        error_code = read_logical(*default_value, target);
        if (error_code != 0) option_error_message(kNotLogical, prefix, {}, {}, *default_value);
      }
    }
  }
}

// Fills the list in order and stops at the first piece that fails; elements without a piece keep
// their content. '1||!||2||!||3' into two elements stores 1 and 2.
template <option_value_kind T>
void command_line_argument::convert_option_list(std::string_view text, std::span<T> list,
                                                std::string_view prefix) {
  std::vector<std::string> values;
  tokenize(text, kListJoiner, values);
  // Values beyond the list's end have no place and are dropped.
  for (std::size_t j = 0; j < values.size() && j < list.size(); ++j) {
    const std::string piece = piece_text(values[j]);
    if constexpr (is_text<T>) {
      list[j] = piece;
      if (choices) check_choices(list[j], prefix);
    } else if constexpr (is_logical<T>) {
      // Read into a local first, so a bad piece leaves its element unchanged.
      bool read = false;
      const int status = read_logical(piece, read);
      if (status != 0) {
        error_code = status;
        option_error_message(kNotLogical, prefix, {}, {}, piece);
        return;
      }
      list[j] = read;
    } else {
      list[j] = text_to_number(trimmed_copy(piece), T{}, prefix, &error_code);
      if (choices && error_code == 0) check_choices(list[j], prefix);
    }
    if (error_code != 0) return;
  }
}

template <option_value_kind T>
void command_line_argument::get_option_list(std::span<T> list, std::string_view prefix) {
  if (!check_required_given(prefix)) return;
  if (!nargs) {
    option_error_message(kNoNargs, prefix);
    return;
  }
  bool flag = false;
  if (is_set_to(action, kActionStore)) {
    // Unlike in get_option_value, a given option without a value does not fall back to the default
    // here; it reads as the empty text.
    convert_option_list(passed ? text_of(value) : text_of(default_value), list, prefix);
  } else if (is_flag_action(action, flag)) {
    if constexpr (is_logical<T>) {
      if (passed) {
        for (bool& element : list) element = flag;
        return;
      }
      // The default's pieces at single blanks, one per element.
      std::vector<std::string> pieces;
      // 'T F' gives two pieces. Two blanks in a row put an empty piece between them, for which
      // read_logical returns kConversionNoValue, so the default needs single blanks.
      tokenize(text_of(default_value), " ", pieces);
      for (std::size_t i = 0; i < pieces.size() && i < list.size(); ++i) {
        const std::string piece = piece_text(pieces[i]);
        const int status = read_logical(piece, list[i]);
        if (status != 0) {
          error_code = status;
          option_error_message(kNotLogical, prefix, {}, {}, piece);
          return;
        }
      }
    }
  }
}

template <option_value_kind T>
void command_line_argument::get_option_varying_list(std::vector<T>& list,
                                                    std::string_view prefix) {
  // Swapping with a fresh vector also gives up the old storage, which clear() would keep. It comes
  // first so that a return before the resize leaves an empty list, not the values of an earlier
  // query.
  std::vector<T>().swap(list);
  if (!check_required_given(prefix)) return;
  if (!nargs) {
    option_error_message(kNoNargs, prefix);
    return;
  }
  if (!is_set_to(action, kActionStore)) return;
  std::vector<std::string> values;
  std::int32_t count = 0;
  tokenize(passed ? text_of(value) : text_of(default_value), kListJoiner, values, &count);
  if (values.empty() || !check_values_remaining(count, values.front(), prefix)) return;
  // New elements start as zero, false or empty. When a piece fails, the list keeps this full size
  // and the elements after the failed one keep those starting values.
  list.resize(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    if constexpr (is_text<T>) {
      // Trimmed on both sides, whereas convert_option_list drops only the trailing blanks of a
      // text.
      list[i] = trimmed_copy(values[i]);
    } else if constexpr (is_logical<T>) {
      // A vector<bool> hands out proxy objects instead of bool&, so read_logical needs a real bool
      // to write to.
      bool read = false;
      const std::string piece = piece_text(values[i]);
      const int status = read_logical(piece, read);
      if (status != 0) {
        error_code = status;
        option_error_message(kNotLogical, prefix, {}, {}, piece);
        return;
      }
      list[i] = read;
    } else {
      list[i] = text_to_number(trimmed_copy(values[i]), T{}, prefix, &error_code);
      if (error_code != 0) return;
    }
  }
}

// The templates are defined in this source file, so other sources can link only against the types
// instantiated here. A further value type needs its own line below.
#define KORVA_OPTION_VALUE_KIND(T)                                                               \
  template void command_line_argument::check_choices<T>(const T&, std::string_view);            \
  template void command_line_argument::convert_option_value<T>(std::string_view, T&,            \
                                                               std::string_view);               \
  template void command_line_argument::get_option_value<T>(T&, std::string_view);               \
  template void command_line_argument::convert_option_list<T>(std::string_view, std::span<T>,   \
                                                              std::string_view);                \
  template void command_line_argument::get_option_list<T>(std::span<T>, std::string_view);      \
  template void command_line_argument::get_option_varying_list<T>(std::vector<T>&,              \
                                                                  std::string_view);
KORVA_OPTION_VALUE_KIND(double)
KORVA_OPTION_VALUE_KIND(float)
KORVA_OPTION_VALUE_KIND(std::int64_t)
KORVA_OPTION_VALUE_KIND(std::int32_t)
KORVA_OPTION_VALUE_KIND(std::int16_t)
KORVA_OPTION_VALUE_KIND(std::int8_t)
KORVA_OPTION_VALUE_KIND(bool)
KORVA_OPTION_VALUE_KIND(std::string)
#undef KORVA_OPTION_VALUE_KIND

}  // namespace korva::cli
