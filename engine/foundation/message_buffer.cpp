#include "engine/foundation/message_buffer.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/foundation/fixed_text.h"
#include "engine/foundation/free_format.h"
#include "engine/foundation/run_log.h"

namespace korva {

namespace {

// Process state: the one message text that every report goes through; it
// keeps the latest text until the next report replaces it.
std::array<char, kTextLength> message_buffer = [] {
  std::array<char, kTextLength> blank;
  blank.fill(' ');
  return blank;
}();

}  // namespace

void set_message(std::string_view text) {
  // The text may be a view of the buffer itself (message_text()).
  const std::string copy(text.substr(0, std::min(text.size(), message_buffer.size())));
  copy_padded(copy, message_buffer.data(), message_buffer.size());
}

std::string_view message_text() {
  return trim_trailing({message_buffer.data(), message_buffer.size()});
}

void report_message(MessageTarget target) {
  if (target != MessageTarget::log_only) {
    print_free(FreeLine());
    print_free(FreeLine().text(message_text()));
  }
  if (target != MessageTarget::console_only) add_to_log(message_text());
}

void report_message(std::string_view text, MessageTarget target) {
  set_message(text);
  report_message(target);
}

}  // namespace korva
