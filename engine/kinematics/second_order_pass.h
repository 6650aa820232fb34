// The second-order pair sums of every seed of an analysis in one pass over
// the pair rows.
//
// The pair factors depend on the sea, the grid, the drawn directions and the
// point, not on the seed: each row of them (one lower frequency m) is built
// once, by the same row builders as the pair tables, and added at once to
// the bins of every seed and of the three quantities (elevation, u, v).
// Only the rows live in memory, never all pairs, so an analysis costs the
// pairs once and holds memory in proportion to the storm length.  Each bin
// receives its rows in increasing m, as in the synthesis of one seed, so the
// bins are the same bits.
//
// The generation captures every seed's pair inputs first, runs the pass,
// and then synthesises the seeds one by one as before: each second-order
// synthesis takes its seed's bins when its inputs are the captured bits,
// and otherwise sums its pairs itself.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/kinematics/second_order_table_rows.h"
#include "engine/kinematics/second_order_tables.h"
#include "engine/kinematics/transfer_kernels.h"
#include "engine/kinematics/wave_kinematics.h"

namespace korva {

// The per-frequency inputs of one instance's pair sums as its synthesis
// reads them, for the frequencies 1 .. count not above the upper cut-off
// (element i - 1 for frequency i).
struct PairFrequencyInputs {
  std::vector<double> omega;  // rad/s
  // Wave-number vector of the drawn direction (rad/m); (k, 0) for a
  // frequency without energy, whose direction is not read.
  std::vector<double> kx;
  std::vector<double> ky;
  // The amplitude summed over direction indices, times the point's phase
  // factor.
  std::vector<double> re;
  std::vector<double> im;
  std::vector<unsigned char> energy;  // 1 where some amplitude is not 0
  std::size_t count() const { return omega.size(); }
};

// One seed in the pass: its pair amplitudes per quantity and the bins of
// the two halves per quantity (sum: 2 count + 1 bins, difference: count + 1).
struct PairPassSeed {
  PairAmplitudes elevation;
  PairAmplitudes u;
  PairAmplitudes v;
  PairBins elevation_sum;
  PairBins elevation_difference;
  PairBins u_sum;
  PairBins u_difference;
  PairBins v_sum;
  PairBins v_difference;
  // u and v have the same amplitudes (bit for bit): one velocity call
  // serves both.
  bool velocity_shared = false;
  // And the elevation has them too: one call serves all three.
  bool all_shared = false;
};

// Adds every included pair (bounds) of every seed to its bins: the
// elevation with w H, u and v with w (-C) F(|K|, z) times K_x or K_y, the
// factors built row by row from `frequencies` with the kernel constants in
// force.  A row whose lower frequency has no amplitude in any seed and
// quantity adds nothing and is not built.  The bins must be zero or hold
// earlier terms.
struct PairPassCounts {
  std::int32_t included_rows = 0;  // lower frequencies not above the cut-off
  std::int32_t built_rows = 0;     // rows built in the pass
  std::int32_t skipped_rows = 0;   // rows without energy (or without pairs)
  std::int64_t pairs = 0;          // included pairs of both halves
  std::int32_t kept_seeds = 0;     // seeds whose bins a kept analysis gave
};
PairPassCounts run_pair_pass(const PairRowInputs& frequencies, const PairBounds& bounds,
                             double z, std::span<const PairPassSeed> seeds);

// ---- The bins of the analysis under way (process state) ----

// One seed's bins of one quantity, with the pair amplitudes they belong to.
struct SeedPairBins {
  std::vector<double> amplitude_re;
  std::vector<double> amplitude_im;
  std::vector<double> sum_re;  // bins 0 .. 2 count
  std::vector<double> sum_im;
  std::vector<double> difference_re;  // bins 0 .. count
  std::vector<double> difference_im;
};

struct AnalysisPairBins {
  bool computed = false;
  // What the pass was run for.
  double cut = 0.0;
  double max_difference = 0.0;
  KernelConstants elevation_constants;
  KernelConstants velocity_constants;
  double z = 0.0;  // m, the velocity instances' point
  std::vector<double> omega;
  std::vector<double> kx;
  std::vector<double> ky;
  // [quantity][seed], quantities in the order elevation, u, v.
  std::array<std::vector<SeedPairBins>, 3> seeds;
  // Work of the captures (kept so that the seeds allocate once).
  PairFrequencyInputs scratch;
  std::int64_t taken = 0;  // syntheses that took their bins from here
  PairPassCounts last_pass;  // of the last pass (kept when released)
};
AnalysisPairBins& analysis_pair_bins();

// The bins of the last analysis, kept for a repeated analysis of the same
// case when they take at most kKeptPairBinsBytes (they grow with the storm
// length and the seed count, not with the pairs).
AnalysisPairBins& kept_pair_bins();
inline constexpr std::size_t kKeptPairBinsBytes = std::size_t{64} << 20;

// Forgets the captures and bins of an earlier analysis.
void begin_analysis_pair_bins();
// Captures the three instances' pair inputs as they stand (the seed's
// amplitudes drawn, every instance at its point) as the next seed.
void capture_seed_pair_inputs();
// The bins of every captured seed: those of a kept analysis with the same
// inputs and amplitudes are taken over, the others summed in one pass
// (nothing without a capture).
void compute_analysis_pair_bins();
// Ends the analysis's bins: kept for the next analysis when small enough,
// else freed (the counts stay readable).
void release_analysis_pair_bins();

// The pass a generation leaves to the first second-order synthesis of its
// seeds: by then that seed's linear synthesis has inverted the directions
// (and printed whatever the inversion prints) where it always did, so the
// pass, which reads them, changes nothing of the console's order.  The
// work is run once, by the first call of run_pending_pair_pass after it is
// armed; disarming forgets it (the guard does so at the end of its scope).
void arm_pending_pair_pass(std::function<void()> work);
void run_pending_pair_pass();
void disarm_pending_pair_pass();
struct PendingPairPassGuard {
  explicit PendingPairPassGuard(std::function<void()> work) {
    arm_pending_pair_pass(std::move(work));
  }
  ~PendingPairPassGuard() { disarm_pending_pair_pass(); }
  PendingPairPassGuard(const PendingPairPassGuard&) = delete;
  PendingPairPassGuard& operator=(const PendingPairPassGuard&) = delete;
};

// When the analysis's bins of quantity q were computed for exactly these
// inputs (the instance's inputs `in`, the cut-off and max difference
// frequency in rad/s, z in m for u and v, the kernel constants in force):
// writes the half's bins into lines 0 .. 2 count (sum) or 0 .. count and
// returns true.  Otherwise returns false and leaves `lines` alone.
bool take_analysis_pair_bins(KinematicsQuantity q, bool sum_half, const PairFrequencyInputs& in,
                             double cut, double max_difference, double z,
                             std::span<std::complex<double>> lines);

}  // namespace korva
