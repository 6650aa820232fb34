#include "engine/kinematics/second_order_pass.h"

#include <algorithm>

#include "engine/kinematics/same_bits.h"
#include "engine/seastate/frequency_window.h"

namespace korva {

namespace {

bool same_constants(const KernelConstants& a, const KernelConstants& b) {
  return same_double_bits(a.g, b.g) && same_double_bits(a.h, b.h);
}

bool has_amplitude(PairAmplitudes a, std::size_t i) { return a.re[i] != 0.0 || a.im[i] != 0.0; }

// Whether row m (1-based) carries a term in any seed and quantity.
bool row_has_energy(std::span<const PairPassSeed> seeds, std::int32_t m) {
  const std::size_t i = static_cast<std::size_t>(m - 1);
  for (const PairPassSeed& s : seeds) {
    if (has_amplitude(s.elevation, i) || has_amplitude(s.u, i) || has_amplitude(s.v, i)) {
      return true;
    }
  }
  return false;
}

// Rows are built a group at a time and added bin tile by bin tile: within
// a tile every seed's bins take the group's rows in increasing m, so each
// bin still receives its rows in increasing m, while the group's factors
// and one seed's bins of the tile stay in the cache.
constexpr std::int32_t kRowsPerGroup = 16;
constexpr std::int32_t kBinsPerTile = 512;

// The four rows of one lower frequency: w H and w (-C) F of both halves.
enum RowKind { kElevationSum, kElevationDifference, kVelocitySum, kVelocityDifference };

struct RowGroup {
  std::size_t longest = 0;
  std::vector<double> storage;     // [row][kind][longest]
  std::vector<std::int32_t> m;     // lower frequencies of the rows, increasing
  std::vector<std::int32_t> last;  // their last n
  PairRowScratch scratch;

  double* row(std::size_t r, RowKind kind) {
    return storage.data() + (r * 4 + static_cast<std::size_t>(kind)) * longest;
  }
  const double* row(std::size_t r, RowKind kind) const {
    return storage.data() + (r * 4 + static_cast<std::size_t>(kind)) * longest;
  }
};

// The four kinds of row m into the group's row r.
void build_rows(const PairRowInputs& in, std::int32_t m, std::int32_t last, double z,
                RowGroup& g, std::size_t r) {
  fill_pair_rows(in, m, last, true, z, g.row(r, kElevationSum), g.row(r, kVelocitySum),
                 g.scratch);
  fill_pair_rows(in, m, last, false, z, g.row(r, kElevationDifference),
                 g.row(r, kVelocityDifference), g.scratch);
}

// u and v of one seed from one velocity row: one call when they share the
// amplitudes (the product of the pair's amplitudes is then shared too).
void add_velocity_row(const PairRow& row, const PairPassSeed& s, const PairRowInputs& in,
                      PairBins u_bins, PairBins v_bins) {
  if (s.velocity_shared) {
    add_pair_row_two_directions(row, s.u, in.kx, u_bins, in.ky, v_bins);
    return;
  }
  add_pair_row_with_direction(row, s.u, in.kx, u_bins);
  add_pair_row_with_direction(row, s.v, in.ky, v_bins);
}

// The first bin of row m's terms and the number of its terms.
std::int32_t first_bin(bool sum_half, std::int32_t m) { return sum_half ? 2 * m : 1; }
std::int32_t term_count(bool sum_half, std::int32_t m, std::int32_t last) {
  return sum_half ? last - m + 1 : last - m;
}

// Row r's terms whose bins fall in tile .. tile_end - 1, as a segment of
// row `kind`; empty (begin >= end) when it has none there.
PairRow tile_segment(const RowGroup& g, std::size_t r, RowKind kind, bool sum_half,
                     std::int32_t tile, std::int32_t tile_end) {
  const std::int32_t b = first_bin(sum_half, g.m[r]);
  const std::int32_t begin = std::max(0, tile - b);
  const std::int32_t end = std::min(term_count(sum_half, g.m[r], g.last[r]), tile_end - b);
  return PairRow{sum_half, g.m[r], g.last[r], g.row(r, kind), begin, end};
}

// The group's rows into one tile of a seed whose three quantities share
// their amplitudes.
void add_shared_tile(const RowGroup& g, bool sum_half, const PairRowInputs& in,
                     const PairPassSeed& s, std::int32_t tile, std::int32_t tile_end) {
  const RowKind e_kind = sum_half ? kElevationSum : kElevationDifference;
  const RowKind v_kind = sum_half ? kVelocitySum : kVelocityDifference;
  for (std::size_t r = 0; r < g.m.size(); ++r) {
    const PairRow e = tile_segment(g, r, e_kind, sum_half, tile, tile_end);
    if (e.begin >= e.end) continue;
    const PairRow v = tile_segment(g, r, v_kind, sum_half, tile, tile_end);
    add_pair_rows_shared(e, v, s.elevation, sum_half ? s.elevation_sum : s.elevation_difference,
                         in.kx, sum_half ? s.u_sum : s.u_difference, in.ky,
                         sum_half ? s.v_sum : s.v_difference);
  }
}

// One half of the group's rows into every seed's bins, tile by tile.
void add_group_half(RowGroup& g, bool sum_half, const PairRowInputs& in,
                    std::span<const PairPassSeed> seeds) {
  std::int32_t low = 0;
  std::int32_t high = 0;  // bins low .. high - 1 receive terms
  for (std::size_t r = 0; r < g.m.size(); ++r) {
    const std::int32_t b = first_bin(sum_half, g.m[r]);
    const std::int32_t end = b + term_count(sum_half, g.m[r], g.last[r]);
    low = r == 0 ? b : std::min(low, b);
    high = std::max(high, end);
  }
  const RowKind e_kind = sum_half ? kElevationSum : kElevationDifference;
  const RowKind v_kind = sum_half ? kVelocitySum : kVelocityDifference;
  for (std::int32_t tile = low; tile < high; tile += kBinsPerTile) {
    const std::int32_t tile_end = std::min(high, tile + kBinsPerTile);
    for (const PairPassSeed& s : seeds) {
      if (s.all_shared) {
        add_shared_tile(g, sum_half, in, s, tile, tile_end);
        continue;
      }
      for (RowKind kind : {e_kind, v_kind}) {
        for (std::size_t r = 0; r < g.m.size(); ++r) {
          const PairRow row = tile_segment(g, r, kind, sum_half, tile, tile_end);
          if (row.begin >= row.end) continue;
          if (kind == e_kind) {
            add_pair_row(row, s.elevation, sum_half ? s.elevation_sum : s.elevation_difference);
          } else if (sum_half) {
            add_velocity_row(row, s, in, s.u_sum, s.v_sum);
          } else {
            add_velocity_row(row, s, in, s.u_difference, s.v_difference);
          }
        }
      }
    }
  }
}

}  // namespace

PairPassCounts run_pair_pass(const PairRowInputs& frequencies, const PairBounds& bounds,
                             double z, std::span<const PairPassSeed> seeds) {
  PairPassCounts counts;
  counts.included_rows = bounds.included_count;
  counts.pairs = bounds.sum_pairs + bounds.difference_pairs;
  if (seeds.empty()) return counts;
  RowGroup g;
  g.longest = static_cast<std::size_t>(std::max(bounds.included_count, 1));
  g.storage.assign(g.longest * 4 * kRowsPerGroup, 0.0);
  std::int32_t m = 1;
  while (m <= bounds.included_count) {
    g.m.clear();
    g.last.clear();
    for (; m <= bounds.included_count && g.m.size() < kRowsPerGroup; ++m) {
      const std::int32_t last = bounds.last[static_cast<std::size_t>(m - 1)];
      if (last < m || !row_has_energy(seeds, m)) {
        ++counts.skipped_rows;
        continue;
      }
      build_rows(frequencies, m, last, z, g, g.m.size());
      ++counts.built_rows;
      g.m.push_back(m);
      g.last.push_back(last);
    }
    if (g.m.empty()) continue;
    add_group_half(g, true, frequencies, seeds);
    add_group_half(g, false, frequencies, seeds);
  }
  return counts;
}

// ---------------------------------------------------------------- the analysis's bins

AnalysisPairBins& analysis_pair_bins() {
  static AnalysisPairBins bins;
  return bins;
}

void begin_analysis_pair_bins() {
  AnalysisPairBins& a = analysis_pair_bins();
  a.computed = false;
  for (std::vector<SeedPairBins>& q : a.seeds) q.clear();
}

namespace {

constexpr std::array<KinematicsQuantity, 3> kQuantities{
    KinematicsQuantity::elevation, KinematicsQuantity::u, KinematicsQuantity::v};

WaveKinematics& instance_of(KinematicsQuantity q) {
  switch (q) {
    case KinematicsQuantity::elevation: return elevation_kinematics();
    case KinematicsQuantity::u: return u_kinematics();
    default: return v_kinematics();
  }
}

std::size_t index_of(KinematicsQuantity q) { return static_cast<std::size_t>(q); }

}  // namespace

void capture_seed_pair_inputs() {
  AnalysisPairBins& a = analysis_pair_bins();
  const double cut = spectrum_upper_cutoff();
  const bool first_seed = a.seeds[0].empty();
  for (KinematicsQuantity q : kQuantities) {
    PairFrequencyInputs& in = a.scratch;
    instance_of(q).capture_pair_inputs(cut, in);
    if (first_seed && q == KinematicsQuantity::elevation) {
      a.omega = in.omega;
      a.kx = in.kx;
      a.ky = in.ky;
      a.cut = cut;
      a.max_difference = elevation_kinematics().get_max_difference_frequency();
      a.z = u_kinematics().grid().z;
    }
    // The pass's wave vectors: of a frequency with energy, the drawn one
    // (every capture with energy there reads the same); of a frequency
    // without energy anywhere, any of its length, as it adds nothing.
    const std::size_t n = std::min(in.count(), a.omega.size());
    for (std::size_t i = 0; i < n; ++i) {
      if (in.energy[i] == 0) continue;
      a.kx[i] = in.kx[i];
      a.ky[i] = in.ky[i];
    }
    SeedPairBins s;
    s.amplitude_re = in.re;
    s.amplitude_im = in.im;
    a.seeds[index_of(q)].push_back(std::move(s));
  }
}

namespace {

void size_bins(SeedPairBins& s, std::size_t count) {
  s.sum_re.assign(2 * count + 1, 0.0);
  s.sum_im.assign(2 * count + 1, 0.0);
  s.difference_re.assign(count + 1, 0.0);
  s.difference_im.assign(count + 1, 0.0);
}

PairAmplitudes amplitudes_of(const SeedPairBins& s) { return {s.amplitude_re, s.amplitude_im}; }

}  // namespace

namespace {

// What the bins of two analyses were computed for is the same, bit for bit.
bool same_pass_inputs(const AnalysisPairBins& a, const AnalysisPairBins& b) {
  return same_double_bits(a.cut, b.cut) && same_double_bits(a.max_difference, b.max_difference) &&
         same_constants(a.elevation_constants, b.elevation_constants) &&
         same_constants(a.velocity_constants, b.velocity_constants) && same_double_bits(a.z, b.z) &&
         same_bits(a.omega, b.omega) && same_bits(a.kx, b.kx) && same_bits(a.ky, b.ky);
}

bool same_amplitudes(const SeedPairBins& a, const SeedPairBins& b) {
  return same_bits(a.amplitude_re, b.amplitude_re) && same_bits(a.amplitude_im, b.amplitude_im);
}

// Seed f's bins of all three quantities from a kept analysis that summed
// the same amplitudes; false when it has none.
bool bins_from_kept(AnalysisPairBins& a, std::size_t f) {
  const AnalysisPairBins& k = kept_pair_bins();
  for (std::size_t g = 0; g < k.seeds[0].size(); ++g) {
    bool all = true;
    for (std::size_t q = 0; q < 3 && all; ++q) all = same_amplitudes(a.seeds[q][f], k.seeds[q][g]);
    if (!all) continue;
    for (std::size_t q = 0; q < 3; ++q) a.seeds[q][f] = k.seeds[q][g];
    return true;
  }
  return false;
}

std::size_t bytes_of(const AnalysisPairBins& a) {
  std::size_t values = 0;
  for (const std::vector<SeedPairBins>& q : a.seeds) {
    for (const SeedPairBins& s : q) {
      values += s.amplitude_re.size() + s.amplitude_im.size() + s.sum_re.size() +
                s.sum_im.size() + s.difference_re.size() + s.difference_im.size();
    }
  }
  return values * sizeof(double);
}

}  // namespace

AnalysisPairBins& kept_pair_bins() {
  static AnalysisPairBins kept;
  return kept;
}

void compute_analysis_pair_bins() {
  AnalysisPairBins& a = analysis_pair_bins();
  const std::size_t seeds = a.seeds[0].size();
  if (seeds == 0) return;
  const TransferKernelConstants& constants = transfer_kernel_constants();
  a.elevation_constants = constants.elevation;
  a.velocity_constants = constants.velocity;
  const bool kept = kept_pair_bins().computed && same_pass_inputs(a, kept_pair_bins());
  const std::size_t count = a.omega.size();
  std::vector<PairPassSeed> pass;
  pass.reserve(seeds);
  for (std::size_t f = 0; f < seeds; ++f) {
    if (kept && bins_from_kept(a, f)) continue;
    SeedPairBins& e = a.seeds[0][f];
    SeedPairBins& u = a.seeds[1][f];
    SeedPairBins& v = a.seeds[2][f];
    // A capture of another length (an instance on another grid) adds
    // nothing; its syntheses find no bins of their length and sum their
    // own pairs.
    for (SeedPairBins* s : {&e, &u, &v}) {
      if (s->amplitude_re.size() != count) {
        s->amplitude_re.assign(count, 0.0);
        s->amplitude_im.assign(count, 0.0);
      }
      size_bins(*s, count);
    }
    const bool velocity_shared = same_amplitudes(u, v);
    pass.push_back({amplitudes_of(e), amplitudes_of(u), amplitudes_of(v),
                    {e.sum_re, e.sum_im}, {e.difference_re, e.difference_im},
                    {u.sum_re, u.sum_im}, {u.difference_re, u.difference_im},
                    {v.sum_re, v.sum_im}, {v.difference_re, v.difference_im},
                    velocity_shared, velocity_shared && same_amplitudes(e, u)});
  }
  a.last_pass = PairPassCounts{};
  if (!pass.empty()) {
    const PairBounds bounds = make_pair_bounds(a.omega, a.cut, a.max_difference);
    a.last_pass = run_pair_pass({a.omega, a.kx, a.ky}, bounds, a.z, pass);
  }
  a.last_pass.kept_seeds = static_cast<std::int32_t>(seeds - pass.size());
  a.computed = true;
}

void release_analysis_pair_bins() {
  AnalysisPairBins& a = analysis_pair_bins();
  const std::int64_t taken = a.taken;
  const PairPassCounts counts = a.last_pass;
  AnalysisPairBins& k = kept_pair_bins();
  k = AnalysisPairBins{};
  if (a.computed && bytes_of(a) <= kKeptPairBinsBytes) {
    k = std::move(a);
    k.scratch = PairFrequencyInputs{};
  }
  a = AnalysisPairBins{};
  a.taken = taken;
  a.last_pass = counts;
}

namespace {

std::function<void()>& pending_pass() {
  static std::function<void()> work;
  return work;
}

}  // namespace

void arm_pending_pair_pass(std::function<void()> work) { pending_pass() = std::move(work); }

void run_pending_pair_pass() {
  if (!pending_pass()) return;
  // Taken out first: the work runs syntheses' set-ups of its own and is
  // never run twice, even when it stops.
  const std::function<void()> work = std::move(pending_pass());
  pending_pass() = nullptr;
  work();
}

void disarm_pending_pair_pass() { pending_pass() = nullptr; }

bool take_analysis_pair_bins(KinematicsQuantity q, bool sum_half, const PairFrequencyInputs& in,
                             double cut, double max_difference, double z,
                             std::span<std::complex<double>> lines) {
  const AnalysisPairBins& a = analysis_pair_bins();
  if (!a.computed || in.count() != a.omega.size()) return false;
  const TransferKernelConstants& constants = transfer_kernel_constants();
  const bool velocity = q != KinematicsQuantity::elevation;
  if (!same_double_bits(cut, a.cut) || !same_double_bits(max_difference, a.max_difference) ||
      !same_constants(constants.elevation, a.elevation_constants) ||
      (velocity && (!same_constants(constants.velocity, a.velocity_constants) ||
                    !same_double_bits(z, a.z))) ||
      !same_bits(in.omega, a.omega)) {
    return false;
  }
  // Frequencies with energy must have the pass's wave vectors; the others
  // add nothing whatever their vectors.
  for (std::size_t i = 0; i < in.count(); ++i) {
    if (in.energy[i] != 0 && (!same_double_bits(in.kx[i], a.kx[i]) || !same_double_bits(in.ky[i], a.ky[i]))) {
      return false;
    }
  }
  for (const SeedPairBins& s : a.seeds[index_of(q)]) {
    if (!same_bits(s.amplitude_re, in.re) || !same_bits(s.amplitude_im, in.im)) continue;
    const std::vector<double>& re = sum_half ? s.sum_re : s.difference_re;
    const std::vector<double>& im = sum_half ? s.sum_im : s.difference_im;
    if (lines.size() < re.size()) return false;
    for (std::size_t b = 0; b < re.size(); ++b) lines[b] = {re[b], im[b]};
    ++analysis_pair_bins().taken;
    return true;
  }
  return false;
}

}  // namespace korva
