#include "engine/kinematics/second_order_pass.h"

#include <algorithm>
#include <cstring>

#include "engine/seastate/frequency_window.h"

namespace korva {

namespace {

bool same_bits(std::span<const double> a, std::span<const double> b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

bool same_double(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool same_constants(const KernelConstants& a, const KernelConstants& b) {
  return same_double(a.g, b.g) && same_double(a.h, b.h);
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

// The four rows of one lower frequency: w H and w (-C) F of both halves.
struct RowBuffers {
  std::vector<double> elevation_sum;
  std::vector<double> elevation_difference;
  std::vector<double> velocity_sum;
  std::vector<double> velocity_difference;
  PairRowScratch scratch;
};

void build_rows(const PairRowInputs& in, std::int32_t m, std::int32_t last, double z,
                RowBuffers& r) {
  fill_coefficient_row(in, m, last, true, r.elevation_sum.data(), r.velocity_sum.data(),
                       r.scratch);
  fill_coefficient_row(in, m, last, false, r.elevation_difference.data(),
                       r.velocity_difference.data(), r.scratch);
  apply_depth_factor_row(in, m, last, true, z, r.velocity_sum.data(), r.scratch);
  apply_depth_factor_row(in, m, last, false, z, r.velocity_difference.data(), r.scratch);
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

void add_rows(const RowBuffers& r, std::int32_t m, std::int32_t last, const PairRowInputs& in,
              const PairPassSeed& s) {
  const PairRow e_sum{true, m, last, r.elevation_sum.data()};
  const PairRow e_difference{false, m, last, r.elevation_difference.data()};
  const PairRow v_sum{true, m, last, r.velocity_sum.data()};
  const PairRow v_difference{false, m, last, r.velocity_difference.data()};
  add_pair_row(e_sum, s.elevation, s.elevation_sum);
  add_velocity_row(v_sum, s, in, s.u_sum, s.v_sum);
  add_pair_row(e_difference, s.elevation, s.elevation_difference);
  add_velocity_row(v_difference, s, in, s.u_difference, s.v_difference);
}

}  // namespace

void run_pair_pass(const PairRowInputs& frequencies, const PairBounds& bounds, double z,
                   std::span<const PairPassSeed> seeds) {
  if (seeds.empty()) return;
  RowBuffers r;
  const std::size_t longest = static_cast<std::size_t>(std::max(bounds.included_count, 0));
  for (std::vector<double>* v : {&r.elevation_sum, &r.elevation_difference, &r.velocity_sum,
                                 &r.velocity_difference}) {
    v->assign(longest, 0.0);
  }
  for (std::int32_t m = 1; m <= bounds.included_count; ++m) {
    const std::int32_t last = bounds.last[static_cast<std::size_t>(m - 1)];
    if (last < m || !row_has_energy(seeds, m)) continue;
    build_rows(frequencies, m, last, z, r);
    for (const PairPassSeed& s : seeds) add_rows(r, m, last, frequencies, s);
  }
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

// The pass's per-frequency inputs from the captures: the wave vector of a
// frequency comes from a capture in which it has energy (every capture
// with energy reads the same drawn direction); a frequency without energy
// anywhere adds nothing, any capture's vector serves.
void merge_frequency_inputs(AnalysisPairBins& a, const PairFrequencyInputs& first) {
  a.omega = first.omega;
  a.kx = first.kx;
  a.ky = first.ky;
}

}  // namespace

void capture_seed_pair_inputs() {
  AnalysisPairBins& a = analysis_pair_bins();
  const double cut = spectrum_upper_cutoff();
  const bool first_seed = a.seeds[0].empty();
  for (KinematicsQuantity q : kQuantities) {
    PairFrequencyInputs& in = a.scratch;
    instance_of(q).capture_pair_inputs(cut, in);
    if (first_seed && q == KinematicsQuantity::elevation) {
      merge_frequency_inputs(a, in);
      a.cut = cut;
      a.max_difference = elevation_kinematics().get_max_difference_frequency();
      a.z = u_kinematics().grid().z;
    }
    // Frequencies with energy here take this capture's wave vectors where
    // no earlier capture had energy.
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

void compute_analysis_pair_bins() {
  AnalysisPairBins& a = analysis_pair_bins();
  const std::size_t seeds = a.seeds[0].size();
  if (seeds == 0) return;
  const std::size_t count = a.omega.size();
  std::vector<PairPassSeed> pass;
  pass.reserve(seeds);
  for (std::size_t f = 0; f < seeds; ++f) {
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
    pass.push_back({amplitudes_of(e), amplitudes_of(u), amplitudes_of(v),
                    {e.sum_re, e.sum_im}, {e.difference_re, e.difference_im},
                    {u.sum_re, u.sum_im}, {u.difference_re, u.difference_im},
                    {v.sum_re, v.sum_im}, {v.difference_re, v.difference_im},
                    same_bits(u.amplitude_re, v.amplitude_re) &&
                        same_bits(u.amplitude_im, v.amplitude_im)});
  }
  const TransferKernelConstants& constants = transfer_kernel_constants();
  a.elevation_constants = constants.elevation;
  a.velocity_constants = constants.velocity;
  const PairBounds bounds = make_pair_bounds(a.omega, a.cut, a.max_difference);
  run_pair_pass({a.omega, a.kx, a.ky}, bounds, a.z, pass);
  a.computed = true;
}

void release_analysis_pair_bins() {
  AnalysisPairBins& a = analysis_pair_bins();
  const std::int64_t taken = a.taken;
  a = AnalysisPairBins{};
  a.taken = taken;
}

bool take_analysis_pair_bins(KinematicsQuantity q, bool sum_half, const PairFrequencyInputs& in,
                             double cut, double max_difference, double z,
                             std::span<std::complex<double>> lines) {
  const AnalysisPairBins& a = analysis_pair_bins();
  if (!a.computed || in.count() != a.omega.size()) return false;
  const TransferKernelConstants& constants = transfer_kernel_constants();
  const bool velocity = q != KinematicsQuantity::elevation;
  if (!same_double(cut, a.cut) || !same_double(max_difference, a.max_difference) ||
      !same_constants(constants.elevation, a.elevation_constants) ||
      (velocity && (!same_constants(constants.velocity, a.velocity_constants) ||
                    !same_double(z, a.z))) ||
      !same_bits(in.omega, a.omega)) {
    return false;
  }
  // Frequencies with energy must have the pass's wave vectors; the others
  // add nothing whatever their vectors.
  for (std::size_t i = 0; i < in.count(); ++i) {
    if (in.energy[i] != 0 && (!same_double(in.kx[i], a.kx[i]) || !same_double(in.ky[i], a.ky[i]))) {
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
