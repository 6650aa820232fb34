/*
 * Draws a reproducible stream of 64-bit values from four state words and converts that state to
 * and from 32-bit words. The free functions all act on one generator, built on first use, so a
 * draw through any of them moves the stream for every caller. The constructor and restart() share
 * start_state(), which makes a restarted stream equal to a fresh one.
 */
#include "engine/foundation/random_generator.h"

#include <bit>

namespace korva {
namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
  x += 0x9e3779b97f4a7c15ULL;
  std::uint64_t z = x;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

}  // namespace

std::array<std::uint64_t, 4> RandomGenerator::start_state() {
  std::uint64_t x = 0;
  std::array<std::uint64_t, 4> s{};
  for (auto& word : s) word = splitmix64(x);
  return s;
}

RandomGenerator::RandomGenerator() : s_(start_state()) {}

std::uint64_t RandomGenerator::next() {
  const std::uint64_t result = std::rotl(s_[1] * 5, 7) * 9;
  // Taken before s_[1] changes. The steps below read words already updated, so their order is part
  // of the stream.
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = std::rotl(s_[3], 45);
  return result;
}

void RandomGenerator::discard(std::int64_t count) {
  for (std::int64_t k = 0; k < count; ++k) next();
}

RandomStateWords RandomGenerator::state() const {
  RandomStateWords words{};
  for (int k = 0; k < 4; ++k) {
    words[2 * k] = static_cast<std::uint32_t>(s_[k]);
    // A state word 0x0000000100000002 gives 2, then 1.
    words[2 * k + 1] = static_cast<std::uint32_t>(s_[k] >> 32);
  }
  return words;
}

void RandomGenerator::put_state(const RandomStateWords& words) {
  std::array<std::uint64_t, 4> s{};
  for (int k = 0; k < 4; ++k) {
    s[k] = static_cast<std::uint64_t>(words[2 * k]) |
           (static_cast<std::uint64_t>(words[2 * k + 1]) << 32);
  }
  // Xors, shifts and rotations keep zero at zero, so the update could never leave this state.
  if ((s[0] | s[1] | s[2] | s[3]) == 0) {
    restart();
    return;
  }
  s_ = s;
}

void RandomGenerator::restart() { s_ = start_state(); }

RandomGenerator& process_random_generator() {
  static RandomGenerator generator;
  return generator;
}

double random_uniform() { return process_random_generator().uniform(); }

RandomStateWords random_state() { return process_random_generator().state(); }

void put_random_state(const RandomStateWords& words) {
  process_random_generator().put_state(words);
}

void reset_process_random_generator_for_testing() {
  process_random_generator().restart();
}

}  // namespace korva
