/*
 * Keeps one function-local static for the whole process; callers share it by reference, so a write
 * changes later densities.
 */
#include "engine/seastate/torsethaugen2004_constants.h"

namespace korva {

Torsethaugen2004Constants& torsethaugen2004_constants() {
  static Torsethaugen2004Constants constants;
  return constants;
}

void reset_torsethaugen2004_constants_for_testing() { torsethaugen2004_constants() = {}; }

}  // namespace korva
