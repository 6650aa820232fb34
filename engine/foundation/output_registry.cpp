/*
 * Holds one process-wide stream that set-up replaces, registration appends to and closing resets
 * to null, which diverts lines to standard error.
 */
#include "engine/foundation/output_registry.h"

#include <cstdio>

#include "engine/foundation/fixed_text.h"
#include "engine/foundation/free_format.h"

namespace korva {

namespace {

// The registry's one owner: open file (null before set-up) and its name.
struct Registry {
  std::FILE* file = nullptr;
  std::string name;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

bool set_up_registry(std::string_view prefix, std::int64_t n) {
  // Without this, a second set-up would leak the earlier handle.
  close_registry();
  Registry& r = registry();
  r.name = std::string(prefix) + std::to_string(n) + ".map";
  r.file = std::fopen(r.name.c_str(), "w");
  return r.file != nullptr;
}

void register_output_file(std::string_view file, std::string_view description,
                          std::string_view variable) {
  std::string line;
  // Each text gets its '@' even when empty: "a", "b", "" gives "a@b@@".
  for (std::string_view text : {file, description, variable}) {
    line += trim_trailing(text);
    line += '@';
  }
  std::FILE* out = registry().file != nullptr ? registry().file : stderr;
  write_line(line, out);
  // Flushing per line keeps earlier entries if the process later ends abnormally.
  std::fflush(out);
}

void close_registry() {
  Registry& r = registry();
  if (r.file != nullptr) std::fclose(r.file);
  // Null makes a repeated close harmless; the name is kept.
  r.file = nullptr;
}

const std::string& registry_name() { return registry().name; }

}  // namespace korva
