// The exported run-log writers and environment lookup, for outside callers
// (the console program, spreadsheet macros).  Nothing may escape across the
// C boundary, and a log problem never reaches the caller.
#include "KORVA_DLL.h"

#include "engine/foundation/environment.h"
#include "engine/foundation/fixed_text.h"
#include "engine/foundation/free_format.h"
#include "engine/foundation/run_log.h"

namespace {

void print_log_name(std::string_view entry) {
  print_free(korva::FreeLine().text(entry).text(" gLogName :").text(korva::kLogFileName));
}

}  // namespace

extern "C" {

KORVA_API void add2logAPI2(const char* message, int64_t message_length) {
  try {
    print_log_name("add2logAPI2");
    korva::append_to_log(korva::caller_text(message, message_length));
  } catch (...) {
  }
}

KORVA_API void ADD2LOGAPI(const char* message, const korva_logical* new_log,
                          int64_t message_length) {
  try {
    print_log_name("add2logAPI");
    if (new_log != nullptr) {
      korva::add_to_log(korva::caller_text(message, message_length), true);
    } else {
      korva::append_to_log(korva::caller_text(message, message_length));
    }
  } catch (...) {
  }
}

KORVA_API void EnvironmentVariableValue(const char* name, char* value, int64_t name_length,
                                        int64_t value_length) {
  const std::size_t length = value_length > 0 ? static_cast<std::size_t>(value_length) : 0;
  try {
    korva::environment_variable_value(korva::caller_text(name, name_length), value, length);
  } catch (...) {
    korva::copy_padded({}, value, length);
  }
}

}  // extern "C"
