// The process state the kinematics tests touch, back to its load-time zero,
// and the example sea most of them start from.
#pragma once

#include <cmath>

#include "engine/foundation/random_generator.h"
#include "engine/kinematics/rao_transfer.h"
#include "engine/kinematics/second_order_store.h"
#include "engine/kinematics/transfer_kernels.h"
#include "engine/kinematics/wave_amplitudes.h"
#include "engine/kinematics/wave_kinematics.h"
#include "engine/seastate/directional_spreading.h"
#include "engine/seastate/focused_wave.h"
#include "engine/seastate/frequency_window.h"
#include "engine/seastate/input_wave.h"
#include "engine/seastate/random_directions.h"
#include "engine/seastate/sea_state_setup.h"
#include "engine/seastate/wave_number.h"
#include "engine/seastate/wave_spectra.h"

#include <gtest/gtest.h>

namespace korva::testing_support {

inline void reset_kinematics_process_state() {
  reset_process_random_generator_for_testing();
  reset_wave_spectra_for_testing();
  reset_dispersion_constants_for_testing();
  reset_directional_spreading_for_testing();
  reset_random_directions_for_testing();
  reset_focused_wave_for_testing();
  reset_wave_record_for_testing();
  reset_rao_table_for_testing();
  reset_kinematics_instances_for_testing();
  reset_second_order_table_store_for_testing();
  analysis_pair_bins() = AnalysisPairBins{};
  kept_pair_bins() = AnalysisPairBins{};
  amplitude_steps() = {};
  transfer_kernel_constants() = {};
}

// The analysis's sea: JONSWAP Hs 4 m, Tp 10 s, gamma 3.3 (its summary
// block swallowed) with its window, long-crested along 0.
inline void set_up_example_sea() {
  ::testing::internal::CaptureStdout();
  set_sea_state_options(1, 1);
  set_jonswap_spectrum(4.0, 10.0, 9.81, 3.3, 1);
  ::testing::internal::GetCapturedStdout();
  set_frequency_window(0.1, std::sqrt(19.62 / 4.0), 0.01, 0.01);
  set_long_crested(0.0, 1);
}

}  // namespace korva::testing_support
