// Sea-state slots: what each set-up stores (and leaves), the type names,
// the options, and the refusal of a slot other than 1 or 2.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "engine/seastate/sea_state_setup.h"
#include "engine/seastate/spectral_density.h"
#include "engine/seastate/spectral_moments.h"
#include "engine/seastate/spectrum_summary.h"
#include "tests/seastate/seastate_fixture.h"
#include "tests/support/engine_stop.h"

namespace {

using korva::sea_state_slot;
using korva::SeaStateSlot;
using korva::testing_support::stdout_of;

class SeaStateSlots : public korva::testing_support::FreshSeaState {};

// Pads with blanks to the 20 characters of a stored type name. The name must not be longer than
// that: the subtraction is unsigned, so it would wrap to a huge count instead of giving no
// padding.
std::string padded20(const std::string& name) { return name + std::string(20 - name.size(), ' '); }

TEST_F(SeaStateSlots, JonswapLevelDependsOnGammaAlone) {
  // 0.0624 / (0.230 + 0.0336 - 0.185 / 2.9), just below 5/16, and
  // 0.0624 / (0.230 + 0.0336 * 3.3 - 0.185 / 5.2).
  EXPECT_EQ(korva::jonswap_level(1.0), 0.3123015325141516);
  EXPECT_EQ(korva::jonswap_level(3.3), 0.20438706556410524);
  EXPECT_LT(korva::jonswap_level(1.0), 5.0 / 16.0);
}

// Writes slot 2, not 1, so that the checks at the end can show slot 1 still unset; a set-up that
// ignored its slot argument would fail there.
TEST_F(SeaStateSlots, JonswapSetupStoresItsFields) {
  stdout_of([] { korva::set_jonswap_spectrum(4.0, 10.0, 9.81, 3.3, 2); });
  const SeaStateSlot& s = sea_state_slot(2);
  EXPECT_EQ(s.hs, 4.0);
  EXPECT_EQ(s.tp, 10.0);
  EXPECT_EQ(s.hs2, 16.0);
  // Exact equality suits one division of the double nearest 2 pi. The fourth power below is
  // compared within 4 units in the last place, because its rounding depends on how the product is
  // formed.
  EXPECT_EQ(s.omega_p, 6.283185307179586 / 10.0);
  EXPECT_DOUBLE_EQ(s.omega_p4, std::pow(2 * std::numbers::pi / 10.0, 4));
  EXPECT_EQ(s.g, 9.81);
  EXPECT_DOUBLE_EQ(s.alpha_j, 0.20438706556410524);
  EXPECT_EQ(s.gamma, 3.3);
  EXPECT_EQ(s.sigma_a, 0.07);
  EXPECT_EQ(s.sigma_b, 0.09);
  EXPECT_EQ(korva::slot_spectrum_type_name(2), padded20("JONSWAP"));
  EXPECT_EQ(korva::slot_wave_height(2), 4.0);
  EXPECT_EQ(korva::slot_peak_period(2), 10.0);
  EXPECT_EQ(korva::slot_peak_frequency(2), s.omega_p);
  // Slot 1 untouched: still never set.
  EXPECT_EQ(korva::spectrum_type_name(), std::string(20, '\0'));
  EXPECT_EQ(korva::slot_wave_height(1), 0.0);
}

// The printed block says JONSWAP but the slot must end up named TMA, so both the captured text and
// the stored name are checked. The level still follows gamma, here 2.0.
TEST_F(SeaStateSlots, TmaSetupPrintsTheJonswapBlockAndEndsNamedTma) {
  const std::string out = stdout_of([] { korva::set_tma_spectrum(3.0, 8.0, 9.81, 2.0, 25.0, 1); });
  EXPECT_THAT(out, ::testing::HasSubstr(" JONSWAP spectrum\n"));
  EXPECT_THAT(out, ::testing::Not(::testing::HasSubstr("TMA")));
  EXPECT_EQ(korva::spectrum_type_name(), padded20("TMA"));
  EXPECT_EQ(sea_state_slot(1).depth, 25.0);
  EXPECT_DOUBLE_EQ(sea_state_slot(1).alpha_j, korva::jonswap_level(2.0));
}

// The JONSWAP set-up has to come first, to leave squares behind in the slot. Squares of the new Hs
// of 6.5 would make hs2 42.25, not the 16 expected here.
TEST_F(SeaStateSlots, PiersonMoskowitzLeavesTheEarlierSquares) {
  stdout_of([] { korva::set_jonswap_spectrum(4.0, 10.0, 9.81, 3.3, 1); });
  const std::string out = stdout_of([] { korva::set_pm_spectrum(6.5, 8.0, 9.81, 1); });
  EXPECT_EQ(out, "");
  const SeaStateSlot& s = sea_state_slot(1);
  EXPECT_EQ(s.hs, 6.5);
  EXPECT_EQ(s.tp, 8.0);
  EXPECT_EQ(s.omega_p, 6.283185307179586 / 8.0);
  EXPECT_EQ(s.hs2, 16.0);  // from the JONSWAP set-up
  EXPECT_DOUBLE_EQ(s.omega_p4, std::pow(2 * std::numbers::pi / 10.0, 4));
  const double wp = 2 * std::numbers::pi / 8.0;
  // The level is 5 wp^4 Hs^2 / (16 g^2) with the new Hs and Tp, so it cannot come from the stale
  // hs2 and omega_p4.
  EXPECT_DOUBLE_EQ(s.alpha_pm, 5.0 * std::pow(wp, 4) * 6.5 * 6.5 / (16.0 * 9.81 * 9.81));
  EXPECT_EQ(korva::spectrum_type_name(), padded20("Pierson-Moskowitz"));
  EXPECT_EQ(s.gamma, 3.3);  // not written by this set-up
}

TEST_F(SeaStateSlots, BeforeAnySetup) {
  // A name never written is 20 NUL characters, not 20 blanks.
  const std::string never(20, '\0');
  EXPECT_EQ(korva::spectrum_type_name(), never);
  EXPECT_EQ(korva::slot_spectrum_type_name(2), never);
  EXPECT_EQ(korva::spectrum_kind(sea_state_slot(1)), korva::SpectrumKind::kNone);
  EXPECT_EQ(korva::spectrum_count(), 0);
  EXPECT_EQ(korva::directional_mode(), 0);
  // The two values differ, so swapped arguments would show.
  korva::set_sea_state_options(1, 2);
  EXPECT_EQ(korva::spectrum_count(), 1);
  EXPECT_EQ(korva::directional_mode(), 2);
}

TEST_F(SeaStateSlots, SlotOutsideOneAndTwoStops) {
  // The message is matched as a regular expression, hence the escaped parentheses.
  const char* message = "Error: Sea-state slot 3 does not exist \\(slots are 1 and 2\\)";
  KORVA_EXPECT_STOP(korva::set_jonswap_spectrum(4.0, 10.0, 9.81, 3.3, 3), message);
  KORVA_EXPECT_STOP(korva::set_pm_spectrum(4.0, 10.0, 9.81, 3), message);
  KORVA_EXPECT_STOP(korva::slot_spectral_density(0.5, 3), message);
  KORVA_EXPECT_STOP(korva::spectral_moment_discrete(0, 0.1, 1, 3, 3), message);
  KORVA_EXPECT_STOP(korva::slot_wave_height(0), "Error: Sea-state slot 0 does not exist");
  KORVA_EXPECT_STOP(korva::print_spectrum_summary(-1), "Error: Sea-state slot -1 does not exist");
}

}  // namespace
