// Every sea-state test starts from the state the library has when it is
// loaded: slots, options, window, moment control and dispersion constants
// all zero.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/seastate/wave_number.h"
#include "engine/seastate/wave_spectra.h"

namespace korva::testing_support {

class FreshSeaState : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_wave_spectra_for_testing();
    reset_dispersion_constants_for_testing();
  }
  void TearDown() override { SetUp(); }
};

// Standard output of `body`.
template <class Body>
std::string stdout_of(Body&& body) {
  ::testing::internal::CaptureStdout();
  body();
  return ::testing::internal::GetCapturedStdout();
}

}  // namespace korva::testing_support

namespace korva::testing_support {

// Gives a slot a type name as a set-up would (blank-padded), without
// touching its parameters.
inline void name_slot(std::int32_t slot, std::string_view name) {
  TypeName& type = wave_spectra().slots[static_cast<std::size_t>(slot - 1)].type_name;
  type.fill(' ');
  name.copy(type.data(), std::min(name.size(), type.size()));
}

}  // namespace korva::testing_support
