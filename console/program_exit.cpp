#include "console/program_exit.h"

#include <optional>

#include "console/console_output.h"
#include "engine/foundation/fixed_text.h"
#include "engine/foundation/number_forms.h"
#include "engine/foundation/process_exit.h"

namespace korva::console {
namespace {

constexpr std::string_view kShuttingDown = "KORVA is shutting down...";
constexpr int kCodeColumns = 3;

[[noreturn]] void exit_with_code(std::int32_t code, std::optional<std::string_view> message,
                                 std::ostream& out) {
  put_empty(out);
  put_empty(out);
  const std::string field = format_integer(code, kCodeColumns);
  const std::string_view shown =
      std::string_view(field).substr(field.find_first_not_of(' ') == std::string::npos
                                         ? field.size()
                                         : field.find_first_not_of(' '));
  put_free(out, FreeLine().text("Exit code: ").text(shown));
  if (message) put_free(out, trim_trailing(*message));
  put_empty(out);
  put_free(out, kShuttingDown);
  out.flush();
  engine_exit(code);
}

}  // namespace

void fatal_exit(std::ostream& out) {
  put_empty(out);
  put_free(out, kShuttingDown);
  out.flush();
  engine_exit(kStopWithoutCodeStatus);
}

void fatal_exit(std::int32_t code, std::ostream& out) { exit_with_code(code, std::nullopt, out); }

void fatal_exit(std::int32_t code, std::string_view message, std::ostream& out) {
  exit_with_code(code, message, out);
}

void fatal_exit(const exit_reason& reason, std::ostream& out) {
  exit_with_code(reason.code, reason.message, out);
}

}  // namespace korva::console
