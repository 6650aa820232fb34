#include "engine/foundation/messages.h"

#include <cstdio>

#include "engine/foundation/clock.h"
#include "engine/foundation/fixed_text.h"
#include "engine/foundation/free_format.h"

namespace korva {

namespace {

// The free-format line " " + opening + text + " ***", written piece by
// piece: messages are printed once per seed and synthesis, and building the
// line would allocate there.
void print_starred(std::string_view opening, std::string_view text) {
  const std::string_view body = trim_trailing(text);
  std::fputc(' ', stdout);
  std::fwrite(opening.data(), 1, opening.size(), stdout);
  if (!body.empty()) std::fwrite(body.data(), 1, body.size(), stdout);  // data() may be null
  std::fputs(" ***\n", stdout);
}

}  // namespace

void print_message(std::string_view text) { print_starred("*** ", text); }
void print_warning(std::string_view text) { print_starred("*** Warning: ", text); }
void print_error(std::string_view text) { print_starred("*** Error: ", text); }

void append_banner(std::string& out) {
  out += "KORVA ";
  out += "V2.0.0";
  out += " - Marovine\n";
  out += "File generated: ";
  out += short_stamp(current_time());
  out += "\n\n";
}

void write_banner_or_stamp(std::FILE* unit, bool stamp_only_present,
                           std::optional<bool> banner) {
  if (unit == nullptr) return;
  std::string text;
  if (!banner.has_value() || *banner) {
    append_banner(text);
  } else if (stamp_only_present) {
    text = long_stamp(current_time());
  }
  std::fputs(text.c_str(), unit);
}

}  // namespace korva
