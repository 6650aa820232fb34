// The engine's random-number generator: xoshiro256** on four 64-bit words.
//
// Every random value of the sea-state and kinematics code (phases, stochastic
// amplitudes, wave directions) comes from one generator per process, in a
// fixed stream order, so that a seed's realisation can be reproduced from a
// saved state.  It is never seeded from the clock: every process starts from
// the first four SplitMix64 outputs of seed 0.
//
// Uniform value: (next() >> 11) * 2^-53, in [0, 1) with 0 included.
// State: 256 bits, got and put as eight 32-bit words, word 2k the low half
// and word 2k+1 the high half of 64-bit word k.
#pragma once

#include <array>
#include <cstdint>

namespace korva {

// Number of 32-bit words of the generator state.
inline constexpr int kRandomStateWords = 8;

// The state as it is got and put (low half of the first 64-bit word first).
using RandomStateWords = std::array<std::uint32_t, kRandomStateWords>;

class RandomGenerator {
 public:
  // Starts at the start state (first four SplitMix64 outputs from 0).
  RandomGenerator();

  // The next 64-bit output; advances the state by one draw.
  std::uint64_t next();

  // The next uniform value in [0, 1): the top 53 bits of next() times 2^-53.
  double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

  // Advances the state as `count` draws would (nothing for count <= 0).
  void discard(std::int64_t count);

  // The whole state as eight 32-bit words.
  RandomStateWords state() const;

  // Puts the whole state.  An all-zero state (which would draw 0 forever)
  // puts the start state instead.
  void put_state(const RandomStateWords& words);

  // Puts the start state.
  void restart();

  // The start state as four 64-bit words.
  static std::array<std::uint64_t, 4> start_state();

 private:
  std::array<std::uint64_t, 4> s_;
};

// The process's one generator.  Process state: it lives as long as the
// library is loaded, because reproducing a seed needs the stream to continue
// across set-ups and analyses (the random-state store saves and restores it).
// One analysis runs at a time; there is no locking.
RandomGenerator& process_random_generator();

// Shorthands for the process generator.
double random_uniform();
RandomStateWords random_state();
void put_random_state(const RandomStateWords& words);

// Test only: puts the start state into the process generator, so that a test
// does not depend on what earlier tests drew.
void reset_process_random_generator_for_testing();

}  // namespace korva
