/*
 * Owns the single spectra state, built zero on first use; whole-state and slot access return
 * references into it, so writes are seen by all callers.
 */
#include "engine/seastate/wave_spectra.h"

#include <string>

#include "engine/foundation/fatal_error.h"

namespace korva {

namespace {

// Process state: see the header.
WaveSpectra& state() {
  static WaveSpectra spectra;
  return spectra;
}

}  // namespace

WaveSpectra& wave_spectra() { return state(); }

SeaStateSlot& sea_state_slot(std::int32_t slot) {
  if (slot < 1 || slot > kSlotCount) {
    stop_with_error("Sea-state slot " + std::to_string(slot) +
                    " does not exist (slots are 1 and 2)");
  }
  // Slot 2 is slots[1]; the check above keeps this index at 0 or 1.
  return state().slots[static_cast<std::size_t>(slot - 1)];
}

void reset_wave_spectra_for_testing() { state() = WaveSpectra{}; }

}  // namespace korva
