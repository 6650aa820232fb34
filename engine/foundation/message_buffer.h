// The engine's one 4096-character message buffer: the driver, the results
// writers and the read-error report format a progress or error line into it
// before it goes to the console and the run log.
#pragma once

#include <string_view>

namespace korva {

// Sets the buffer (blank-padded, cut at 4096 characters).
void set_message(std::string_view text);
// The buffer's text without trailing blanks.
std::string_view message_text();

// Where a progress line goes.
enum class MessageTarget { console_and_log, log_only, console_only };

// Console: a line holding one blank, then one blank followed by the text;
// log: the text through add_to_log.
void report_message(MessageTarget target = MessageTarget::console_and_log);

// set_message followed by report_message.
void report_message(std::string_view text,
                    MessageTarget target = MessageTarget::console_and_log);

}  // namespace korva
