// The one way the engine ends the process on a fatal error: flush what was
// written, then exit with `status`.  Kept in one place so that tests can
// watch fatal stops with death tests.
#pragma once

namespace korva {

// Exit status of an engine stop caused by an error.
inline constexpr int kFatalExitStatus = 1;

[[noreturn]] void engine_exit(int status);

}  // namespace korva
