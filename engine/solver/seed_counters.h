// The five counters and flags of one seed: capped increments, steps whose
// equilibrium iterations did not converge (with the first such step and
// runs of four or more in a row) and buoyancy.
#pragma once

#include <cstdint>
#include <span>

#include "engine/foundation/result_layout.h"

namespace korva {

inline constexpr std::int32_t kFlagOccurred = 1;
inline constexpr std::int32_t kFlagNotOccurred = 2;

class SeedCounterRecord {
 public:
  void count_capped_increment() { ++capped_; }

  // Step i ended without meeting the convergence test.
  void count_unconverged_step(std::int32_t i) {
    if (first_unconverged_ == 0) first_unconverged_ = i;
    run_length_ = (i == 1 || last_unconverged_ != i - 1) ? 1 : run_length_ + 1;
    if (run_length_ > 3) consecutive_ = true;
    ++unconverged_;
    last_unconverged_ = i;
  }

  void note_vertical_load(double F_v, double w_s) {
    if (F_v > w_s) buoyancy_ = true;
  }

  std::int32_t capped() const { return capped_; }
  std::int32_t unconverged() const { return unconverged_; }
  std::int32_t first_unconverged() const { return first_unconverged_; }
  std::int32_t consecutive_flag() const { return consecutive_ ? kFlagOccurred : kFlagNotOccurred; }
  std::int32_t buoyancy_flag() const { return buoyancy_ ? kFlagOccurred : kFlagNotOccurred; }

  void write(std::span<std::int32_t> out) const {
    const std::int32_t values[kSeedCounterCount] = {capped(), unconverged(), first_unconverged(),
                                                     consecutive_flag(), buoyancy_flag()};
    for (std::size_t i = 0; i < out.size() && i < kSeedCounterCount; ++i) out[i] = values[i];
  }

 private:
  std::int32_t capped_ = 0;
  std::int32_t unconverged_ = 0;
  std::int32_t first_unconverged_ = 0;
  std::int32_t run_length_ = 0;
  std::int32_t last_unconverged_ = 0;
  bool consecutive_ = false;
  bool buoyancy_ = false;
};

}  // namespace korva
