// The random-state store: the generator state of the process's first
// analysis, put back at the start of every later analysis and of every
// seed, so that a seed's phases and directions depend only on its skip
// counts and never on what was drawn before.
#pragma once

#include "engine/foundation/random_generator.h"

namespace korva {

// The saved state (8 words of 32 bits) and whether it exists yet.
struct RandomSeedState {
  bool saved = false;
  RandomStateWords words{};
};

// The process's store.  Process state: it is filled once, at the first
// analysis, and never changed afterwards (the spreadsheet front end may run
// several analyses in one process, all from this state).
RandomSeedState& random_seed_state();

// Tests only: forgets the saved state, as in a fresh process.
void reset_seed_store_for_testing();

// First call of the process: saves the generator's state, leaving the
// generator unchanged.  Every later call puts the saved state back.
void save_or_restore_random_seed();

// Puts the saved state back.  Before any save there is nothing to put
// back: stops (status 1) with an error line instead of putting a state
// that was never saved.
void restore_random_seed();

}  // namespace korva
