/*
 * Checks that the process-wide random generator can be put back to one saved state, and that the
 * focused-wave settings give the right switch, crest, phase and printout. The first save call
 * records the state and later ones restore it, so each analysis or seed repeats the same draws.
 * Both fixtures reset their module's shared state before a test, which keeps the tests independent
 * of their order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/foundation/free_format.h"
#include "engine/foundation/random_generator.h"
#include "engine/seastate/focused_wave.h"
#include "engine/seastate/seed_store.h"
#include "tests/support/engine_stop.h"
#include "tests/support/scoped_environment.h"

namespace korva {
namespace {

// Advances the process generator by count values, so two calls in a row agree only if the state
// was put back between them.
std::vector<double> draw(int count) {
  std::vector<double> values(static_cast<std::size_t>(count));
  for (double& v : values) v = random_uniform();
  return values;
}

class SeedStore : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_seed_store_for_testing();
    reset_process_random_generator_for_testing();
    // Moving off the start state matters: otherwise a restore that merely reset the generator
    // would pass as well. The state is recorded after this step, so it is the one a save must
    // capture.
    process_random_generator().discard(17);  // not the start state
    before_ = random_state();
  }
  void TearDown() override { reset_seed_store_for_testing(); }
  RandomStateWords before_{};
};

TEST_F(SeedStore, FirstCallSavesWithoutChangingTheGenerator) {
  save_or_restore_random_seed();
  EXPECT_EQ(random_state(), before_);
  EXPECT_TRUE(random_seed_state().saved);
  EXPECT_EQ(random_seed_state().words, before_);
}

TEST_F(SeedStore, LaterCallsAndRestoresRepeatTheDraws) {
  save_or_restore_random_seed();
  const std::vector<double> first = draw(25);
  // The state is already saved, so this same call now restores it.
  save_or_restore_random_seed();  // a second analysis
  EXPECT_EQ(draw(25), first);
  restore_random_seed();  // a seed
  EXPECT_EQ(draw(25), first);
  // The saved state never changes: a later analysis that finds the
  // generator elsewhere still starts from the first one's state.
  put_random_state({5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u});
  save_or_restore_random_seed();
  EXPECT_EQ(random_state(), before_);
  EXPECT_EQ(draw(25), first);
}

TEST_F(SeedStore, RestoreBeforeAnySaveStops) {
  KORVA_EXPECT_STOP(restore_random_seed(),
                    "^ \\*\\*\\* Error: Random-number state restored before it was saved "
                    "\\*\\*\\*\n$");
  EXPECT_EQ(random_state(), before_);
}

class FocusedWave : public ::testing::Test {
 protected:
  void SetUp() override { reset_focused_wave_for_testing(); }
};

// The phase is kx x + ky y - omega t. With a zero wave number and omega 1, only the time of -99
// counts, giving 99 even while the wave is switched off.
TEST_F(FocusedWave, SwitchedOffByTheAnalysisAndPhaseOfAFocus) {
  EXPECT_FALSE(focused_wave_enabled());
  set_focused_wave(-99, -99, -99, 0, false);
  EXPECT_FALSE(focused_wave_enabled());
  EXPECT_EQ(focused_wave_crest(), 0.0);
  EXPECT_EQ(focused_wave_phase(1.0, {0.0, 0.0}), 99.0);  // -1 * (-99)
  set_focused_wave(4, 8, 1, 2.5, true);
  EXPECT_TRUE(focused_wave_enabled());
  EXPECT_EQ(focused_wave_crest(), 2.5);
  EXPECT_EQ(focused_wave_phase(2.0, {0.5, 0.25}), 2.0);  // 0.5*4 + 0.25*8 - 2*1
}

TEST_F(FocusedWave, PrintsItsSettings) {
  set_focused_wave(4, 8, 1, 2.5, true);
  ::testing::internal::CaptureStdout();
  print_focused_wave();
  // The whole list is compared, so an extra or missing line fails too. In the expected text,
  // substr(1) drops the first character of a fresh FreeLine, as the numbers follow a label.
  const std::vector<std::string> lines =
      testing_support::lines_of(::testing::internal::GetCapturedStdout());
  const std::vector<std::string> expected = {
      " Module NewWave",
      "   Wave focusing at x, y =" + FreeLine().real(4).real(8).str().substr(1),
      "                    time =" + FreeLine().real(1).str().substr(1),
      "                 A crest =" + FreeLine().real(2.5).str().substr(1),
  };
  EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace korva
