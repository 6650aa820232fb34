#include "engine/foundation/environment.h"

#include <array>
#include <cstdlib>
#include <string>

#include "engine/foundation/fixed_text.h"
#include "engine/foundation/free_format.h"

namespace korva {

namespace {

// Status of a lookup the process environment cannot answer: a name holding
// '=' or a NUL can never name a variable.
constexpr int kEnvLookupFailed = 2;

struct Lookup {
  int status = kEnvMissing;
  std::size_t length = 0;  // full length of the value
};

Lookup look_up(std::string_view name, char* value, std::size_t length) {
  copy_padded({}, value, length);
  const std::string_view bare = trim_trailing(name);
  if (bare.find_first_of(std::string_view("=\0", 2)) != std::string_view::npos) {
    return {kEnvLookupFailed, 0};
  }
  const char* found = bare.empty() ? nullptr : std::getenv(std::string(bare).c_str());
  if (found == nullptr) return {kEnvMissing, 0};
  const std::string_view text(found);
  copy_padded(text, value, length);
  return {text.size() > length ? kEnvTruncated : kEnvFound, text.size()};
}

int report(const Lookup& lookup) {
  int status = lookup.status;
  if (status >= kEnvLookupFailed) {
    print_free(FreeLine().text("get_environment_variable failed: status = ").integer(status));
  } else if (status == kEnvMissing) {
    print_free(FreeLine().text("env var does not exist"));
  } else if (status == kEnvTruncated) {
    print_free(FreeLine()
                   .text("env var length = ")
                   .integer(static_cast<std::int64_t>(lookup.length))
                   .text(" truncated to 40"));
  }
  if (status != kEnvMissing && status != kEnvTruncated && lookup.length == 0) {
    status = kEnvEmpty;
    print_free(FreeLine().text("env var exists  but has no value"));
  }
  return status;
}

}  // namespace

int get_env_status(std::string_view name, char* value, std::size_t length) {
  if (value == nullptr) length = 0;
  return report(look_up(name, value, length));
}

void environment_variable_value(std::string_view name, char* value, std::size_t length) {
  // Looked up at full text length first, then cut or padded to the caller's.
  std::array<char, kTextLength> found;
  get_env_status(name, found.data(), found.size());
  copy_padded({found.data(), found.size()}, value, length);
}

}  // namespace korva
