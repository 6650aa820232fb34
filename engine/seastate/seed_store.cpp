/*
 * A function-local static holds the state, so it is built on first use and shared by all callers;
 * the saved flag alone decides whether a call captures the generator's words or puts them back.
 */
#include "engine/seastate/seed_store.h"

#include "engine/foundation/fatal_error.h"

namespace korva {

RandomSeedState& random_seed_state() {
  static RandomSeedState store;
  return store;
}

void reset_seed_store_for_testing() { random_seed_state() = {}; }

void save_or_restore_random_seed() {
  RandomSeedState& store = random_seed_state();
  if (store.saved) {
    put_random_state(store.words);
    return;
  }
  store.words = random_state();
  store.saved = true;
}

void restore_random_seed() {
  const RandomSeedState& store = random_seed_state();
  if (!store.saved) {
    stop_with_error("Random-number state restored before it was saved");
  }
  put_random_state(store.words);
}

}  // namespace korva
