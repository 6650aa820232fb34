// Second-order synthesis of every kinematics instance: the sum- and
// difference-frequency series by the tabulated pair loop and one inverse FFT
// each, the literal pair loop (line and pair values) and the direct sums in
// time.
#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/foundation/fatal_error.h"
#include "engine/foundation/fft.h"
#include "engine/foundation/free_format.h"
#include "engine/foundation/messages.h"
#include "engine/foundation/number_forms.h"
#include "engine/kinematics/same_bits.h"
#include "engine/kinematics/second_order_pass.h"
#include "engine/kinematics/second_order_store.h"
#include "engine/kinematics/second_order_table_rows.h"
#include "engine/kinematics/second_order_tables.h"
#include "engine/kinematics/transfer_kernels.h"
#include "engine/kinematics/wave_amplitudes.h"
#include "engine/kinematics/wave_kinematics.h"
#include "engine/seastate/frequency_window.h"
#include "engine/seastate/random_directions.h"

namespace korva {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

bool is_velocity(KinematicsQuantity q) { return q != KinematicsQuantity::elevation; }

VelocityComponent component_of(KinematicsQuantity q) {
  return q == KinematicsQuantity::u ? VelocityComponent::u : VelocityComponent::v;
}

// The pair kernels of an instance's quantity at its point, higher frequency
// index first.
std::complex<double> sum_kernel(KinematicsQuantity q, const WaveGrid& g, WaveVector k1,
                                WaveVector k2, double w1, double w2) {
  if (!is_velocity(q)) return elevation_kernel_sum(k1, k2, w1, w2, PlanePoint{g.x, g.y});
  return velocity_kernel_sum(k1, k2, w1, w2, SpacePoint{g.x, g.y, g.z}, component_of(q));
}

std::complex<double> difference_kernel(KinematicsQuantity q, const WaveGrid& g, WaveVector k1,
                                       WaveVector k2, double w1, double w2) {
  if (!is_velocity(q)) {
    return elevation_kernel_difference(k1, k2, w1, w2, PlanePoint{g.x, g.y});
  }
  return velocity_kernel_difference(k1, k2, w1, w2, SpacePoint{g.x, g.y, g.z},
                                    component_of(q));
}

// The per-pair exclusion rule, with the cut-off read as the literal loop
// reads it.
bool pair_excluded(double wn, double wm, double max_difference) {
  const double cut = spectrum_upper_cutoff();
  return wn > cut || wm > cut || std::abs(wn - wm) > max_difference;
}

// "     Initializing " / "     Timestep " progress lines of the direct forms.
void write_counter_line(std::string& line, const char* title, std::int64_t count,
                        std::int64_t total) {
  line.assign(title);
  append_integer(line, count, 6);
  line += " /";
  append_integer(line, total, 6);
  write_line(line);
}

// The free-format progress lines of one half: counter b + 1 for every bin b
// = 1 .. bins with b + 1 a multiple of 200.
void write_bin_progress(std::int32_t bins) {
  // Kept for the process: the line's storage then grows once, not once per
  // seed and half.
  static FreeLine line;
  for (std::int32_t b = 1; b <= bins; ++b) {
    if ((b + 1) % 200 != 0) continue;
    line.clear().integer(b + 1).text("/").integer(bins);
    print_free(line);
  }
}

// exp(+2 pi i turns n / N) with the exponent reduced modulo N.
std::complex<double> rotation(std::int64_t turns, std::int32_t n, std::int32_t n_total) {
  std::int64_t r = (turns * n) % n_total;
  if (r < 0) r += n_total;
  const double angle = kTwoPi * static_cast<double>(r) / n_total;
  return {std::cos(angle), std::sin(angle)};
}

// ---- The tables ----

// The factor functions of a family, reading the frequencies and wave vectors
// the table is built for.  Elevation: H, the real factors of the elevation
// kernels.
// Velocity: -C F(|K|, z), the velocity kernels without their direction
// factor K_x or K_y.
struct FamilyFactors {
  const PairTableFamily& f;
  bool velocity;

  WaveVector vector(std::int32_t i) const {
    return {f.kx[static_cast<std::size_t>(i - 1)], f.ky[static_cast<std::size_t>(i - 1)]};
  }
  double omega(std::int32_t i) const { return f.omega[static_cast<std::size_t>(i - 1)]; }

  double sum(std::int32_t n, std::int32_t m) const {
    const WaveVector kn = vector(n), km = vector(m);
    if (!velocity) return elevation_kernel_sum_value(kn, km, omega(n), omega(m));
    const double kappa = wave_vector_length(kn.x + km.x, kn.y + km.y);
    return -sum_potential_coefficient(kn, km, omega(n), omega(m)) *
           horizontal_depth_factor(kappa, f.z);
  }
  double difference(std::int32_t n, std::int32_t m) const {
    const WaveVector kn = vector(n), km = vector(m);
    // The elevation difference factor is the sum factor at (k_n, -k_m,
    // w_n, -w_m), 0 at equal frequencies as the difference kernel.
    if (!velocity) {
      return elevation_kernel_sum_value(kn, WaveVector{-km.x, -km.y}, omega(n), -omega(m));
    }
    const double kappa = wave_vector_length(kn.x - km.x, kn.y - km.y);
    return -sum_potential_coefficient(kn, WaveVector{-km.x, -km.y}, omega(n), -omega(m)) *
           horizontal_depth_factor(kappa, f.z);
  }
};

}  // namespace

SecondOrderTableStore& second_order_table_store() {
  static SecondOrderTableStore store;
  return store;
}

void reset_second_order_table_store_for_testing() {
  second_order_table_store() = SecondOrderTableStore{};
}

namespace {

PairRowInputs row_inputs(const PairTableFamily& f) { return {f.omega, f.kx, f.ky}; }

// One pass for both families: the elevation rows get w H, the velocity rows
// -C (awaiting their depth factor), C computed once per pair and half.
void build_both_families(SecondOrderTableStore& store, const PairBounds& bounds) {
  PairTableFamily& e = store.elevation;
  PairTableFamily& v = store.velocity;
  e.table.layout(bounds, kPairTableFamilyBudgetBytes);
  v.table.layout(bounds, kPairTableFamilyBudgetBytes);
  const std::int32_t rows = std::min(e.table.stored_rows(), v.table.stored_rows());
  PairRowScratch scratch;
  for (std::int32_t m = 1; m <= rows; ++m) {
    const std::int32_t last = bounds.last[static_cast<std::size_t>(m - 1)];
    fill_coefficient_row(row_inputs(e), m, last, true, e.table.sum_row(m), v.table.sum_row(m),
                         scratch);
    fill_coefficient_row(row_inputs(e), m, last, false, e.table.difference_row(m),
                         v.table.difference_row(m), scratch);
  }
}

// The velocity rows from -C to w (-C) F(|K|, z), as the velocity factors
// give them.
void finish_velocity_family(PairTableFamily& v) {
  const PairBounds& bounds = v.table.bounds();
  PairRowScratch scratch;
  for (std::int32_t m = 1; m <= v.table.stored_rows(); ++m) {
    const std::int32_t last = bounds.last[static_cast<std::size_t>(m - 1)];
    apply_depth_factor_row(row_inputs(v), m, last, true, v.z, v.table.sum_row(m), scratch);
    apply_depth_factor_row(row_inputs(v), m, last, false, v.z, v.table.difference_row(m),
                           scratch);
  }
}

// The velocity family on its own: -C, then the depth factors.
void build_velocity_family(PairTableFamily& v, const PairBounds& bounds) {
  v.table.layout(bounds, kPairTableFamilyBudgetBytes);
  PairRowScratch scratch;
  for (std::int32_t m = 1; m <= v.table.stored_rows(); ++m) {
    const std::int32_t last = bounds.last[static_cast<std::size_t>(m - 1)];
    fill_coefficient_row(row_inputs(v), m, last, true, nullptr, v.table.sum_row(m), scratch);
    fill_coefficient_row(row_inputs(v), m, last, false, nullptr, v.table.difference_row(m),
                         scratch);
  }
  finish_velocity_family(v);
}

void remember_inputs(PairTableFamily& family, const std::vector<double>& key,
                     std::span<const double> omega, std::span<const double> kx,
                     std::span<const double> ky) {
  family.key.assign(key.begin(), key.end());
  family.omega.assign(omega.begin(), omega.end());
  family.kx.assign(kx.begin(), kx.end());
  family.ky.assign(ky.begin(), ky.end());
}

// The family's table for the current inputs, built again when any of them
// differs from the last build.  omega, kx, ky per frequency 1 .. count; cut
// is the window's upper cut-off as the call read it.
PairTableFamily& current_table(PairKernelFamily which, std::span<const double> omega,
                               std::span<const double> kx, std::span<const double> ky,
                               double z, double cut, double max_difference) {
  SecondOrderTableStore& store = second_order_table_store();
  PairTableFamily& family = store.family(which);
  const bool velocity = which == PairKernelFamily::velocity;
  const TransferKernelConstants& constants = transfer_kernel_constants();
  // The inputs both families share, then the velocity family's own.
  std::vector<double>& key = store.scratch_key;
  key.clear();
  key.insert(key.end(), {static_cast<double>(omega.size()), cut, max_difference,
                         constants.elevation.g, constants.elevation.h});
  key.insert(key.end(), omega.begin(), omega.end());
  key.insert(key.end(), kx.begin(), kx.end());
  key.insert(key.end(), ky.begin(), ky.end());
  const std::size_t shared = key.size();
  if (velocity) key.insert(key.end(), {constants.velocity.g, constants.velocity.h, z});

  if (!velocity) {
    if (family.builds > 0 && same_bits(key, family.key)) return family;
    // The builders read the frequencies and wave vectors from the families.
    remember_inputs(store.elevation, key, omega, kx, ky);
    remember_inputs(store.velocity, key, omega, kx, ky);
    build_both_families(store, make_pair_bounds(store.elevation.omega, cut, max_difference));
    store.velocity.awaiting_depth_factor = true;
    ++store.elevation.builds;
    return family;
  }
  if (family.awaiting_depth_factor &&
      same_bits(family.key, std::span<const double>(key).first(shared))) {
    family.z = z;
    finish_velocity_family(family);
    family.key.assign(key.begin(), key.end());
    family.awaiting_depth_factor = false;
    ++family.builds;
    return family;
  }
  if (!family.awaiting_depth_factor && family.builds > 0 && same_bits(key, family.key)) {
    return family;
  }
  remember_inputs(family, key, omega, kx, ky);
  family.z = z;
  family.awaiting_depth_factor = false;
  build_velocity_family(family, make_pair_bounds(family.omega, cut, max_difference));
  ++family.builds;
  return family;
}

}  // namespace

// ---------------------------------------------------------------- helpers

std::int32_t WaveKinematics::pair_frequency_count() const {
  const std::int32_t rows_per_frequency =
      grid_.ndir > 0 ? table_.rows() / grid_.ndir : 0;
  return std::max(0, std::min({grid_.nfreq, amplitudes_.nfreq, rows_per_frequency}));
}

void WaveKinematics::transform_second_order_lines(std::span<double> series) {
  const std::int32_t n = grid_.n;
  fft_backward(n, second_order_lines_.data());
  for (std::int32_t m = 1; m < n; ++m) {
    series[static_cast<std::size_t>(m - 1)] =
        second_order_lines_[static_cast<std::size_t>(m)].real();
  }
  series[static_cast<std::size_t>(n - 1)] = second_order_lines_[0].real();
}

// ---------------------------------------------------------------- FFT forms

void WaveKinematics::second_order_response_fft(std::span<double> total,
                                               std::span<double> sum_series,
                                               std::span<double> difference_series) {
  check_output(total, "second_order_response_fft");
  check_output(sum_series, "second_order_response_fft");
  check_output(difference_series, "second_order_response_fft");
  const std::size_t n = static_cast<std::size_t>(std::max(grid_.n, 0));
  if (!is_velocity(quantity_) && uses_input_rao()) {
    std::fill_n(total.begin(), n, 0.0);
    std::fill_n(sum_series.begin(), n, 0.0);
    std::fill_n(difference_series.begin(), n, 0.0);
    return;
  }
  sum_frequency_response_fft(sum_series);
  difference_frequency_response_fft(difference_series);
  for (std::size_t i = 0; i < n; ++i) total[i] = sum_series[i] + difference_series[i];
}

void WaveKinematics::sum_frequency_response_fft(std::span<double> sum_series) {
  check_output(sum_series, "sum_frequency_response_fft");
  print_message("Second-order response - sum frequencies");
  write_bin_progress(2 * grid_.nfreq);
  if (grid_.n < 1) return;
  accumulate_second_order_half(true);
  transform_second_order_lines(sum_series);
}

void WaveKinematics::difference_frequency_response_fft(std::span<double> difference_series) {
  check_output(difference_series, "difference_frequency_response_fft");
  print_message("Second-order response - difference frequencies");
  write_bin_progress(grid_.nfreq);
  if (grid_.n < 1) return;
  accumulate_second_order_half(false);
  transform_second_order_lines(difference_series);
}

void WaveKinematics::capture_pair_inputs(double cut, PairFrequencyInputs& out) const {
  // Frequencies above the cut-off are in no pair: their directions, wave
  // numbers and amplitudes are not read (nor part of the table's key).
  const std::size_t ndir = static_cast<std::size_t>(std::max(grid_.ndir, 1));
  std::size_t count = 0;
  while (count < static_cast<std::size_t>(pair_frequency_count()) &&
         !(table_.omega[count * ndir] > cut)) {
    ++count;
  }
  // Per frequency: the wave vector of the drawn direction, and the amplitude
  // summed over direction indices (the kernel does not depend on them) times
  // the phase factor P(k_i) at (x, y), since P(k_n +- k_m) = P(k_n) P(+-k_m).
  for (std::vector<double>* v : {&out.omega, &out.kx, &out.ky, &out.re, &out.im}) {
    v->assign(count, 0.0);
  }
  out.energy.assign(count, 0);
  for (std::size_t i = 0; i < count; ++i) {
    const std::int32_t frequency = static_cast<std::int32_t>(i + 1);
    const double k = table_.wave_number[i * ndir];
    std::complex<double> s = 0.0;
    bool any_energy = false;
    for (std::int32_t j = 1; j <= amplitudes_.ndir; ++j) {
      const std::complex<double> a = amplitudes_.current[amplitudes_.element(j, frequency)];
      s += a;
      any_energy = any_energy || a != std::complex<double>(0.0);
    }
    // A frequency without energy adds nothing to any pair: its direction is
    // not read, which spares its inversion; any finite wave vector of its
    // length serves.
    const double theta = any_energy ? get_component_direction(frequency) : 0.0;
    out.omega[i] = table_.omega[i * ndir];
    const WaveVector kv{k * std::cos(theta), k * std::sin(theta)};
    out.kx[i] = kv.x;
    out.ky[i] = kv.y;
    s *= phase_factor(kv, grid_.x, grid_.y);
    out.re[i] = s.real();
    out.im[i] = s.imag();
    out.energy[i] = any_energy ? 1 : 0;
  }
}

namespace {

// What one half's pass over a table reads and writes.
struct HalfPass {
  bool sum_half;
  bool velocity;  // the family of -C F, else of H
  const PairTableFamily& family;
  PairAmplitudes amplitudes;
  std::span<const double> kx;
  std::span<const double> ky;
  PairBins bins;
};

// The pass with the direction factor `direction` (empty: none).
void run_half(const HalfPass& p, std::span<const double> direction) {
  const FamilyFactors factors{p.family, p.velocity};
  if (p.sum_half) {
    auto sum = [&](std::int32_t a, std::int32_t b) { return factors.sum(a, b); };
    p.family.table.accumulate_sum(p.amplitudes, direction, sum, p.bins);
  } else {
    auto difference = [&](std::int32_t a, std::int32_t b) { return factors.difference(a, b); };
    p.family.table.accumulate_difference(p.amplitudes, direction, difference, p.bins);
  }
}

// u's pass, which fills v's bins in the stash as well: u and v differ only
// by the direction factor (K_x or K_y).
void run_half_for_u_and_v(const HalfPass& p, PairBinStash& stash, std::size_t used) {
  stash.valid = false;
  stash.re.assign(used, 0.0);
  stash.im.assign(used, 0.0);
  const PairBins v_bins{stash.re, stash.im};
  const FamilyFactors factors{p.family, true};
  if (p.sum_half) {
    auto sum = [&](std::int32_t a, std::int32_t b) { return factors.sum(a, b); };
    p.family.table.accumulate_sum_two_directions(p.amplitudes, p.kx, p.bins, p.ky, v_bins, sum);
  } else {
    auto difference = [&](std::int32_t a, std::int32_t b) { return factors.difference(a, b); };
    p.family.table.accumulate_difference_two_directions(p.amplitudes, p.kx, p.bins, p.ky,
                                                        v_bins, difference);
  }
  stash.amplitude_re.assign(p.amplitudes.re.begin(), p.amplitudes.re.end());
  stash.amplitude_im.assign(p.amplitudes.im.begin(), p.amplitudes.im.end());
  stash.direction.assign(p.ky.begin(), p.ky.end());
  stash.builds = p.family.builds;
  stash.valid = true;
}

// Whether the stash holds v's bins for exactly these inputs.
bool stash_matches(const PairBinStash& stash, const HalfPass& p, std::size_t used) {
  return stash.valid && stash.builds == p.family.builds && stash.re.size() == used &&
         same_bits(stash.amplitude_re, p.amplitudes.re) &&
         same_bits(stash.amplitude_im, p.amplitudes.im) && same_bits(stash.direction, p.ky);
}

}  // namespace

void WaveKinematics::accumulate_second_order_half(bool sum_half) {
  // The analysis's pass over every seed, when its generation left it to the
  // first second-order synthesis.
  run_pending_pair_pass();
  // The cut-off is read once: nothing changes it during the call.
  const double cut = spectrum_upper_cutoff();
  SecondOrderTableStore& store = second_order_table_store();
  PairFrequencyInputs& in = store.scratch_inputs;
  capture_pair_inputs(cut, in);
  const std::size_t count = in.count();
  const std::size_t n = static_cast<std::size_t>(grid_.n);
  second_order_lines_.assign(n, std::complex<double>(0.0));
  // The analysis's pass may have summed this seed's pairs already.
  if (take_analysis_pair_bins(quantity_, sum_half, in, cut, grid_.max_difference_frequency,
                              grid_.z, second_order_lines_)) {
    return;
  }
  const bool velocity = is_velocity(quantity_);
  PairTableFamily& family =
      current_table(velocity ? PairKernelFamily::velocity : PairKernelFamily::elevation,
                    in.omega, in.kx, in.ky, grid_.z, cut, grid_.max_difference_frequency);
  // Bins 0 .. 2 count (sum) or 0 .. count (difference) can be filled.
  const std::size_t used = std::min(n, sum_half ? 2 * count + 1 : count + 1);
  bin_re_.assign(used, 0.0);
  bin_im_.assign(used, 0.0);
  const HalfPass pass{sum_half, velocity, family, {in.re, in.im}, in.kx, in.ky,
                      {bin_re_, bin_im_}};
  PairBinStash& stash = sum_half ? store.v_sum : store.v_difference;
  if (quantity_ == KinematicsQuantity::u) {
    run_half_for_u_and_v(pass, stash, used);
  } else if (quantity_ == KinematicsQuantity::v && stash_matches(stash, pass, used)) {
    bin_re_.assign(stash.re.begin(), stash.re.end());
    bin_im_.assign(stash.im.begin(), stash.im.end());
  } else {
    run_half(pass, quantity_ == KinematicsQuantity::v ? pass.ky : std::span<const double>{});
  }
  for (std::size_t b = 0; b < used; ++b) second_order_lines_[b] = {bin_re_[b], bin_im_[b]};
}

// ---------------------------------------------------------------- literal loop

std::complex<double> WaveKinematics::sum_pair_value(std::int32_t n, std::int32_t m) const {
  return literal_pair_value(n, m, true);
}

std::complex<double> WaveKinematics::difference_pair_value(std::int32_t n,
                                                           std::int32_t m) const {
  return literal_pair_value(n, m, false);
}

// The pair's term summed over both direction indices, the kernel called for
// every one as the literal definition has it; the sum half takes A_m, the
// difference half conj(A_m).  Off-diagonal sum pairs and every difference
// pair count twice.
std::complex<double> WaveKinematics::literal_pair_value(std::int32_t n, std::int32_t m,
                                                        bool sum_half) const {
  const std::int32_t nf = pair_frequency_count();
  if (n < 1 || n > nf || m < 1 || m > nf) return 0.0;
  const double wn = table_.omega[row_of(n, 1)];
  const double wm = table_.omega[row_of(m, 1)];
  if (pair_excluded(wn, wm, grid_.max_difference_frequency)) return 0.0;
  const double kn = table_.wave_number[row_of(n, 1)];
  const double km = table_.wave_number[row_of(m, 1)];
  const double tn = get_component_direction(n);
  const double tm = get_component_direction(m);
  const WaveVector kvn{kn * std::cos(tn), kn * std::sin(tn)};
  const WaveVector kvm{km * std::cos(tm), km * std::sin(tm)};
  std::complex<double> term = 0.0;
  for (std::int32_t k = 1; k <= amplitudes_.ndir; ++k) {
    for (std::int32_t l = 1; l <= amplitudes_.ndir; ++l) {
      const std::complex<double> am = amplitudes_.current[amplitudes_.element(l, m)];
      const std::complex<double> kernel = sum_half ? sum_kernel(quantity_, grid_, kvn, kvm, wn, wm)
                                                   : difference_kernel(quantity_, grid_, kvn, kvm, wn, wm);
      term += kernel * (sum_half ? am : std::conj(am)) * amplitudes_.current[amplitudes_.element(k, n)];
    }
  }
  return (sum_half && n == m ? 1.0 : 2.0) * term;
}

std::complex<double> WaveKinematics::sum_bin_value(std::int32_t b) const {
  const std::int32_t nf = grid_.nfreq;
  if (b < 2 || b > 2 * nf) return 0.0;
  std::complex<double> line = 0.0;
  for (std::int32_t m = std::max(1, b - nf); m <= b / 2; ++m) line += sum_pair_value(b - m, m);
  return line;
}

std::complex<double> WaveKinematics::difference_bin_value(std::int32_t b) const {
  const std::int32_t nf = grid_.nfreq;
  if (b < 1 || b > nf - 1) return 0.0;
  std::complex<double> line = 0.0;
  for (std::int32_t m = 1; m <= nf - b; ++m) line += difference_pair_value(m + b, m);
  return line;
}

// ---------------------------------------------------------------- direct forms

namespace {

// One wave component of the direct forms: frequency index, grid direction
// wave vector, frequency and amplitude recomputed from the spectrum.
struct DirectComponent {
  std::int32_t p;
  WaveVector k;
  double w;
  std::complex<double> a;
};

// One precomputed pair term: Q at line turns (p + q or p - q).
struct DirectTerm {
  std::int64_t turns;
  std::complex<double> q;
};

void direct_time_loop(std::int32_t n_total, const std::vector<DirectTerm>& sum_terms,
                      const std::vector<DirectTerm>& difference_terms, std::span<double> total,
                      std::span<double> sum_series, std::span<double> difference_series) {
  std::string line;
  for (std::int32_t n = 1; n <= n_total; ++n) {
    if (n % 10 == 0) write_counter_line(line, "     Timestep ", n, n_total);
    double s = 0.0;
    for (const DirectTerm& t : sum_terms) s += (t.q * rotation(t.turns, n, n_total)).real();
    double d = 0.0;
    for (const DirectTerm& t : difference_terms) {
      d += (t.q * rotation(t.turns, n, n_total)).real();
    }
    const std::size_t i = static_cast<std::size_t>(n - 1);
    sum_series[i] = s;
    difference_series[i] = d;
    total[i] = s + d;
  }
}

}  // namespace

void WaveKinematics::second_order_response_direct(std::span<double> total,
                                                  std::span<double> sum_series,
                                                  std::span<double> difference_series) const {
  check_output(total, "second_order_response_direct");
  check_output(sum_series, "second_order_response_direct");
  check_output(difference_series, "second_order_response_direct");
  print_message("Second-order response");
  const std::size_t n = static_cast<std::size_t>(std::max(grid_.n, 0));
  std::fill_n(total.begin(), n, 0.0);
  std::fill_n(sum_series.begin(), n, 0.0);
  std::fill_n(difference_series.begin(), n, 0.0);
  const std::int32_t nf = pair_frequency_count();
  const std::int32_t ndir = grid_.ndir;
  // Components by direction index, then frequency.
  std::vector<DirectComponent> components;
  for (std::int32_t j = 1; j <= ndir; ++j) {
    const double theta = table_.direction[static_cast<std::size_t>(j - 1)];
    for (std::int32_t i = 1; i <= nf; ++i) {
      const double k = table_.wave_number[row_of(i, 1)];
      const double w = table_.omega[row_of(i, 1)];
      components.push_back({i, {k * std::cos(theta), k * std::sin(theta)}, w,
                            complex_wave_amplitude(w, theta, table_.phase[row_of(i, j)])});
    }
  }
  std::vector<DirectTerm> sum_terms, difference_terms;
  std::string line;
  const std::size_t per_direction = static_cast<std::size_t>(nf);
  for (std::int32_t j = 1; j <= ndir; ++j) {
    write_counter_line(line, "     Initializing ", j, ndir);
    for (std::size_t c1 = (j - 1) * per_direction; c1 < j * per_direction; ++c1) {
      const DirectComponent& a = components[c1];
      for (const DirectComponent& b : components) {
        sum_terms.push_back(
            {a.p + b.p, sum_kernel(quantity_, grid_, a.k, b.k, a.w, b.w) * a.a * b.a});
        difference_terms.push_back(
            {a.p - b.p,
             difference_kernel(quantity_, grid_, a.k, b.k, a.w, b.w) * a.a * std::conj(b.a)});
      }
    }
  }
  direct_time_loop(grid_.n, sum_terms, difference_terms, total, sum_series, difference_series);
}

void WaveKinematics::second_order_response_direct_triangular(
    std::span<double> total, std::span<double> sum_series,
    std::span<double> difference_series) const {
  check_output(total, "second_order_response_direct_triangular");
  check_output(sum_series, "second_order_response_direct_triangular");
  check_output(difference_series, "second_order_response_direct_triangular");
  print_message("Second-order response");
  const std::size_t n = static_cast<std::size_t>(std::max(grid_.n, 0));
  std::fill_n(total.begin(), n, 0.0);
  std::fill_n(sum_series.begin(), n, 0.0);
  std::fill_n(difference_series.begin(), n, 0.0);
  const std::int32_t nf = pair_frequency_count();
  const std::int32_t ndir = grid_.ndir;
  // components[(p - 1) ndir + (j - 1)]: frequency p, grid direction j.
  std::vector<DirectComponent> components;
  for (std::int32_t p = 1; p <= nf; ++p) {
    const double k = table_.wave_number[row_of(p, 1)];
    const double w = table_.omega[row_of(p, 1)];
    for (std::int32_t j = 1; j <= ndir; ++j) {
      const double theta = table_.direction[static_cast<std::size_t>(j - 1)];
      components.push_back({p, {k * std::cos(theta), k * std::sin(theta)}, w,
                            complex_wave_amplitude(w, theta, table_.phase[row_of(p, j)])});
    }
  }
  std::vector<DirectTerm> sum_terms, difference_terms;
  std::string line;
  const std::size_t nd = static_cast<std::size_t>(std::max(ndir, 0));
  for (std::int32_t p = 1; p <= nf; ++p) {
    if (p % 200 == 0) write_counter_line(line, "     Initializing ", p, nf);
    for (std::int32_t q = 1; q <= p; ++q) {
      const double weight = q < p ? 2.0 : 1.0;
      for (std::size_t ja = 0; ja < nd; ++ja) {
        const DirectComponent& a = components[static_cast<std::size_t>(p - 1) * nd + ja];
        for (std::size_t jb = 0; jb < nd; ++jb) {
          const DirectComponent& b = components[static_cast<std::size_t>(q - 1) * nd + jb];
          sum_terms.push_back(
              {p + q, weight * sum_kernel(quantity_, grid_, a.k, b.k, a.w, b.w) * a.a * b.a});
          difference_terms.push_back(
              {p - q, weight * difference_kernel(quantity_, grid_, a.k, b.k, a.w, b.w) * a.a *
                          std::conj(b.a)});
        }
      }
    }
  }
  direct_time_loop(grid_.n, sum_terms, difference_terms, total, sum_series, difference_series);
}

}  // namespace korva
