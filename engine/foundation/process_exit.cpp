#include "engine/foundation/process_exit.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace korva {

void engine_exit(int status) {
  std::cout.flush();
  std::fflush(nullptr);
  std::exit(status);
}

}  // namespace korva
