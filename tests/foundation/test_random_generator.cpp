/*
 * Checks a random generator with a state of eight 32-bit words against fixed reference values: raw
 * outputs, uniform doubles and state words. A new RandomGenerator begins at kStartWords, so the
 * tests step two or more instances side by side and compare them, with no need for a reset. The
 * process-wide generator is shared between tests, so those that use it first reset it or put a
 * state. The last three tests run the check routines, which write files by relative name and print
 * to stdout; they replay the same stream in a separate generator and compare it with that text.
 */
#include "engine/foundation/random_generator.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/foundation/free_format.h"
#include "engine/foundation/random_generator_checks.h"
#include "tests/support/scoped_environment.h"

namespace korva {
namespace {

using testing_support::lines_of;
using testing_support::read_file;

// From tests/tools/xoshiro_reference.py (arbitrary-precision integers).
constexpr RandomStateWords kStartWords = {0x7b1dcdafu, 0xe220a839u, 0xa1b965f4u,
                                          0x6e789e6au, 0x8009454fu, 0x06c45d18u,
                                          0x724c81ecu, 0xf88bb8a8u};
// The outputs and the uniforms below are the same eight draws: a uniform is the top 53 bits of the
// output times 2^-53, so 0x99ec5f36cb75f2b4 gives 0.60126...
constexpr std::array<std::uint64_t, 8> kFirstOutputs = {
    0x99ec5f36cb75f2b4ULL, 0xbf6e1f784956452aULL, 0x1a5f849d4933e6e0ULL,
    0x6aa594f1262d2d2cULL, 0xbba5ad4a1f842e59ULL, 0xffef8375d9ebcacaULL,
    0x6c160deed2f54c98ULL, 0x8920ad648fc30a3fULL};
constexpr std::array<double, 8> kFirstUniforms = {
    0.6012629994179048, 0.7477740925472398, 0.10301998939503632, 0.4165890778296456,
    0.7329967790569901, 0.9997484362337864, 0.42221152382531557, 0.5356548662673611};
// State reached from kStartWords after 1000 draws; it serves both as an expected result and as a
// state to put.
constexpr RandomStateWords kWordsAfter1000 = {0x38e5a5c1u, 0x7314d8d6u, 0x2faa3d57u,
                                              0x942f7e8du, 0x07606cedu, 0xd2b734f1u,
                                              0xb2c41f34u, 0x5f16eb1bu};

// Both next() and uniform() advance the state by one draw, so two generators are stepped in
// parallel to compare draw i in both forms. The first check also fixes the word order: words 0 and
// 1 of kStartWords are the low and high halves of the first 64-bit state value.
TEST(RandomGenerator, StartStateAndFirstOutputsMatchTheReference) {
  EXPECT_EQ(RandomGenerator::start_state()[0], 0xe220a8397b1dcdafULL);
  RandomGenerator outputs;
  RandomGenerator uniforms;
  EXPECT_EQ(outputs.state(), kStartWords);
  for (std::size_t i = 0; i < kFirstOutputs.size(); ++i) {
    EXPECT_EQ(outputs.next(), kFirstOutputs[i]) << "draw " << i + 1;
    EXPECT_EQ(uniforms.uniform(), kFirstUniforms[i]) << "draw " << i + 1;
  }
}

// Inverse of an odd number modulo 2^64 (Newton's iteration doubles the
// correct low bits each step).
std::uint64_t inverse_mod_2_64(std::uint64_t a) {
  // The square of an odd number is 1 modulo 8, so a is its own inverse in the low 3 bits.
  std::uint64_t x = a;  // correct to 3 bits for odd a
  // The correct bits go 3, 6, 12, 24, 48, 96, so five steps cover 64 bits and the sixth changes
  // nothing. Unsigned wrap-around is the arithmetic modulo 2^64 that is wanted here.
  for (int i = 0; i < 6; ++i) x *= 2 - a * x;
  return x;
}

// A state whose next output is `output`: only s1 enters the output,
// output = rotl(s1 * 5, 7) * 9, solved backwards.
RandomStateWords state_giving(std::uint64_t output) {
  // Multiplying by the inverse of 9 undoes the last factor exactly, because 9 is odd.
  const std::uint64_t rotated = output * inverse_mod_2_64(9);
  // The rotation right by 7 undoes rotl 7; the inverse of 5 then undoes the first factor.
  const std::uint64_t s1 = ((rotated >> 7) | (rotated << 57)) * inverse_mod_2_64(5);
  // Words 2 and 3 are s1, low half first. The 1 in word 0 keeps the state non-zero for output 0,
  // where s1 is 0 too; an all-zero state would be replaced by the start state.
  return {1u, 0u, static_cast<std::uint32_t>(s1), static_cast<std::uint32_t>(s1 >> 32),
          0u, 0u, 0u, 0u};
}

TEST(RandomGenerator, UniformMapsTheExtremeOutputsIntoTheHalfOpenRange) {
  struct Case {
    std::uint64_t output;
    double uniform;
  };
  // The expected values are exact doubles, so they are compared with EXPECT_EQ: 2^63 shifted right
  // by 11 is 2^52, and 2^52 * 2^-53 = 0.5.
  const std::vector<Case> cases = {
      {0, 0.0},
      {(1ULL << 11) - 1, 0.0},                  // bits below the top 53 are dropped
      {1ULL << 11, 0x1.0p-53},                  // the smallest positive value
      {1ULL << 63, 0.5},
      {~0ULL, 1.0 - 0x1.0p-53},                 // the largest, below 1
  };
  for (const Case& c : cases) {
    RandomGenerator generator;
    generator.put_state(state_giving(c.output));
    // The twin holds the same state and shows that state_giving really produces the wanted output,
    // so a wrong uniform can be told from a wrong state.
    RandomGenerator twin;
    twin.put_state(state_giving(c.output));
    EXPECT_EQ(twin.next(), c.output);
    EXPECT_EQ(generator.uniform(), c.uniform) << std::hex << c.output;
  }
}

TEST(RandomGenerator, DiscardEqualsSingleDrawsAndMatchesTheReference) {
  // For -5 the loop below draws nothing, so a negative count must leave the state as it was, like
  // 0.
  const std::vector<std::int64_t> counts = {-5, 0, 1, 7, 1000};
  for (const std::int64_t count : counts) {
    RandomGenerator skipped;
    RandomGenerator drawn;
    skipped.discard(count);
    for (std::int64_t k = 0; k < count; ++k) drawn.next();
    EXPECT_EQ(skipped.state(), drawn.state()) << "count " << count;
    EXPECT_EQ(skipped.next(), drawn.next()) << "count " << count;
  }
  RandomGenerator thousand;
  thousand.discard(1000);
  EXPECT_EQ(thousand.state(), kWordsAfter1000);
}

TEST(RandomGenerator, StateRoundTripRepeatsTheStream) {
  RandomGenerator generator;
  // Moves away from the start state, so that a put_state that merely restarted the generator would
  // fail.
  generator.discard(3);
  const RandomStateWords saved = generator.state();
  std::vector<std::uint64_t> first(50);
  for (auto& value : first) value = generator.next();
  generator.put_state(saved);
  EXPECT_EQ(generator.state(), saved);
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(generator.next(), first[i]);
  // Words go low half first: putting the reference words of 1000 draws
  // continues the reference stream.
  RandomGenerator from_words;
  from_words.put_state(kWordsAfter1000);
  RandomGenerator stepped;
  stepped.discard(1000);
  EXPECT_EQ(from_words.next(), stepped.next());
}

TEST(RandomGenerator, AllZeroStatePutsTheStartState) {
  RandomGenerator generator;
  // Without these draws the state would already be kStartWords, and a put_state that ignored the
  // zero words would pass unnoticed.
  generator.discard(10);
  generator.put_state(RandomStateWords{});
  EXPECT_EQ(generator.state(), kStartWords);
  EXPECT_EQ(generator.next(), kFirstOutputs[0]);
  // One non-zero bit anywhere is a valid state and is kept.
  RandomStateWords one_bit{};
  // The top bit of the last word: a zero test that skipped the last word or a high bit would lose
  // this state.
  one_bit[7] = 0x80000000u;
  generator.put_state(one_bit);
  EXPECT_EQ(generator.state(), one_bit);
}

TEST(RandomGenerator, ProcessGeneratorResetsForTests) {
  reset_process_random_generator_for_testing();
  // Reading the state must not draw: the next uniform is still the first one.
  EXPECT_EQ(random_state(), kStartWords);
  EXPECT_EQ(random_uniform(), kFirstUniforms[0]);
  // The free functions and process_random_generator() must work on one and the same generator. The
  // reset that follows has to undo a put state, not just draws.
  put_random_state(kWordsAfter1000);
  EXPECT_EQ(process_random_generator().state(), kWordsAfter1000);
  reset_process_random_generator_for_testing();
  EXPECT_EQ(random_uniform(), kFirstUniforms[0]);
}

std::string free_real(double value) { return FreeLine().real(value).str(); }

TEST(RandomGeneratorChecks, ThreeSeriesRepeatFromTheSavedState) {
  // Stands before the routine runs, since its files go to the current folder and are read back
  // from there by relative name.
  testing_support::TemporaryWorkingFolder folder;
  reset_process_random_generator_for_testing();
  ::testing::internal::CaptureStdout();
  test_random_generator();
  const std::vector<std::string> console = lines_of(::testing::internal::GetCapturedStdout());

  std::vector<std::string> expected;
  const std::array<int, 3> counts = {10, 15, 20};
  for (std::size_t series = 0; series < counts.size(); ++series) {
    if (series > 0) {
      expected.push_back(" ");
      expected.push_back(" Reset");
    }
    // A new reference for each series, as each one starts again from the saved state: the 15
    // values of the second begin with the 10 of the first.
    RandomGenerator reference;
    const std::vector<std::string> file =
        lines_of(read_file("test" + std::to_string(series + 1) + ".txt"));
    // An assertion that ends the test, because the loop below indexes the file by counts[series].
    ASSERT_EQ(file.size(), static_cast<std::size_t>(counts[series]));
    for (int i = 1; i <= counts[series]; ++i) {
      const double value = reference.uniform();
      // The value follows the word on the same line, so the first character of its own formatted
      // line is cut off.
      expected.push_back(" random" + free_real(value).substr(1));
      EXPECT_EQ(file[i - 1], FreeLine().integer(i).real(value).str());
    }
  }
  expected.push_back(" ");
  EXPECT_EQ(console, expected);
}

TEST(RandomGeneratorChecks, PassesPutTheShiftedStateTwice) {
  testing_support::TemporaryWorkingFolder folder;
  reset_process_random_generator_for_testing();
  ::testing::internal::CaptureStdout();
  test_random_generator_state();
  const std::vector<std::string> console = lines_of(::testing::internal::GetCapturedStdout());

  ASSERT_EQ(console.size(), 2u);
  // The start words as 4-byte signed integers (the words of the high bit
  // set are negative), by hand from kStartWords.
  EXPECT_EQ(console[0],
            " Initial state of random generator:   2065550767  -501176263 -1581685260"
            "  1853398634 -2146876081   113532184  1917616620  -125060952");
  FreeLine random_line;
  random_line.text("random");
  for (std::size_t i = 0; i < 5; ++i) random_line.real(kFirstUniforms[i]);
  EXPECT_EQ(console[1], random_line.str());

  const std::vector<std::string> a = lines_of(read_file("random_a.txt"));
  const std::vector<std::string> b = lines_of(read_file("random_b.txt"));
  const std::vector<std::string> sample = lines_of(read_file("random3.txt"));
  // Must hold before the indexing below. A pass takes 1000 lines, so pass 1 starts at index 1000.
  ASSERT_EQ(a.size(), 100000u);
  EXPECT_EQ(a, b);
  ASSERT_EQ(sample.size(), 1001u);
  EXPECT_EQ(sample[0], "# Sample of random numbers");
  // Pass 0 is the saved state itself; pass 1 is every word minus 1, and the
  // subtraction wraps: a zero word becomes 0xffffffff.
  RandomGenerator pass0;
  EXPECT_EQ(a[0], free_real(pass0.uniform()));
  // No start word is 0, so nothing wraps in this pass; the next test puts zero words for that.
  RandomStateWords minus_one = kStartWords;
  for (auto& word : minus_one) word -= 1u;
  RandomGenerator pass1;
  pass1.put_state(minus_one);
  for (std::size_t i = 0; i < 1000; ++i) {
    const std::string expected = free_real(pass1.uniform());
    EXPECT_EQ(a[1000 + i], expected);
    // The sample file repeats pass 1 after its heading, hence the offset of 1.
    EXPECT_EQ(sample[1 + i], expected);
  }
}

TEST(RandomGeneratorChecks, PassShiftWrapsEveryWordModulo2To32) {
  testing_support::TemporaryWorkingFolder folder;
  // Pass k subtracts k from the words: 1 becomes 0 and then 0xffffffff, 0 becomes 0xffffffff and
  // then 0xfffffffe, and 2 becomes 1 and then 0. No word borrows from its neighbour.
  const RandomStateWords saved = {1u, 0u, 0u, 0u, 0u, 0u, 0u, 2u};
  put_random_state(saved);
  ::testing::internal::CaptureStdout();
  test_random_generator_state();
  const std::vector<std::string> console = lines_of(::testing::internal::GetCapturedStdout());
  ASSERT_FALSE(console.empty());
  EXPECT_EQ(console[0],
            " Initial state of random generator: " + std::string(11, ' ') + "1" +
                (std::string(11, ' ') + "0") + (std::string(11, ' ') + "0") +
                (std::string(11, ' ') + "0") + (std::string(11, ' ') + "0") +
                (std::string(11, ' ') + "0") + (std::string(11, ' ') + "0") +
                (std::string(11, ' ') + "2"));
  const std::vector<std::string> a = lines_of(read_file("random_a.txt"));
  ASSERT_EQ(a.size(), 100000u);
  // Hand-computed shifts: pass 1 and pass 2.
  const std::vector<std::pair<std::size_t, RandomStateWords>> passes = {
      {1, {0u, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu,
           0xffffffffu, 1u}},
      {2, {0xffffffffu, 0xfffffffeu, 0xfffffffeu, 0xfffffffeu, 0xfffffffeu, 0xfffffffeu,
           0xfffffffeu, 0u}}};
  for (const auto& [pass, words] : passes) {
    RandomGenerator reference;
    reference.put_state(words);
    for (std::size_t i = 0; i < 1000; ++i) {
      // Stops at the first mismatch, as one wrong state would otherwise report up to 1000 lines.
      ASSERT_EQ(a[pass * 1000 + i], free_real(reference.uniform())) << "pass " << pass;
    }
  }
}

}  // namespace
}  // namespace korva
