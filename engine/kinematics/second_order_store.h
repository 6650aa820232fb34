// The pair-factor tables of the second-order synthesis, shared by the three
// kinematics instances.
//
// Two families: the elevation factors H (elevation instance) and the
// velocity factors -C F (u and v instances, which differ only by the
// direction factor K_x or K_y applied in the pair loop).  Each table holds
// the real factors with the pair weights folded in, evaluated at the origin;
// the point's phase factors are folded into the per-frequency amplitudes
// instead, so a change of the horizontal point needs no new table.  A table
// is built at the first second-order synthesis that needs it and built again
// whenever anything it depends on differs from what it was built for: the
// frequencies, wave numbers and drawn directions, the upper cut-off of the
// frequency window, the max difference frequency, the kernel constants and,
// for the velocity family, the point's z.  Both families call the potential
// coefficient C with the same arguments, so one pass computes it once for
// both (the velocity family's depth factor waits for its first z).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/kinematics/second_order_pass.h"
#include "engine/kinematics/second_order_tables.h"

namespace korva {

enum class PairKernelFamily { elevation, velocity };

// One family's table and what it was built for (per frequency, element
// i - 1 for frequency i).
struct PairTableFamily {
  std::vector<double> key;    // every input, compared bit for bit
  std::vector<double> omega;  // rad/s
  std::vector<double> kx;     // wave-number vector of the drawn direction, rad/m
  std::vector<double> ky;
  double z = 0.0;             // velocity family: vertical coordinate, m
  PairFactorTable table;
  std::int64_t builds = 0;    // number of times this table was built
  // Velocity family: the stored rows hold -C alone, laid down by the
  // elevation family's build (which computes C anyway) for the inputs in
  // `key` without the velocity constants and z; the first velocity synthesis
  // for those inputs multiplies in the depth factors and the weights.
  bool awaiting_depth_factor = false;
};

// Largest table of one family: the two families together stay within 1 GiB;
// pairs beyond a family's share are evaluated per synthesis instead.
inline constexpr std::size_t kPairTableFamilyBudgetBytes = std::size_t{512} << 20;

// The v bins of one half, computed in the pass of u's synthesis over the
// velocity table (u and v differ only by the direction factor, so one read
// of the table serves both), with the inputs they were computed from.  v's
// synthesis takes them when its inputs are the same bits; otherwise it runs
// its own pass, with the same results.
struct PairBinStash {
  bool valid = false;
  std::int64_t builds = 0;  // the velocity table build they belong to
  std::vector<double> amplitude_re;
  std::vector<double> amplitude_im;
  std::vector<double> direction;
  std::vector<double> re;  // bins 0 .. N - 1
  std::vector<double> im;
};

// Process state: the tables live as long as the library is loaded, because
// they depend only on what an analysis sets up once (grid, directions,
// window, point), and rebuilding them per seed would cost more than the
// seed's whole second-order synthesis.  One analysis runs at a time.
struct SecondOrderTableStore {
  PairTableFamily elevation;
  PairTableFamily velocity;
  // Work arrays of the current call (its key and per-frequency inputs),
  // reused so that a seed loop allocates nothing.
  std::vector<double> scratch_key;
  PairFrequencyInputs scratch_inputs;
  PairBinStash v_sum;
  PairBinStash v_difference;
  PairTableFamily& family(PairKernelFamily f) {
    return f == PairKernelFamily::elevation ? elevation : velocity;
  }
};
SecondOrderTableStore& second_order_table_store();

// Tests only: forgets both tables.
void reset_second_order_table_store_for_testing();

}  // namespace korva
