/*
 * Turns a flow velocity series into horizontal and vertical load series, one half wave at a time.
 * fourier_model_forces floors U, loads the coefficient table, has find_cycles locate the
 * crossings, then passes crest and trough of each cycle in time order to half_wave_loads. That
 * order matters: a half wave starts at the sample where the one before it ended, and
 * CrossingMemory hands on the last crossing found. Table and cycles sit in the caller's workspace
 * and are overwritten, so two calls must not use one workspace at once. Load samples outside the
 * half waves keep the caller's values.
 */
#include "engine/solver/fourier_model.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <span>

#include "engine/foundation/environment.h"
#include "engine/foundation/field_reading.h"
#include "engine/foundation/fixed_text.h"
#include "engine/foundation/numeric.h"
#include "engine/foundation/paths.h"
#include "engine/foundation/fatal_error.h"
#include "engine/solver/load_models.h"
#include "engine/solver/one_based.h"
#include "engine/solver/read_error_report.h"
#include "engine/solver/velocity_floor.h"

namespace korva {
namespace {

// Current ratio beyond which the coefficients blend towards the
// current-dominated values; held in single precision.
constexpr double kCurrentDominatedRatio = double{1.6f};
// The blend towards the current-dominated values starts from row 161's
// values at M = 1.6 (the double, unlike the row threshold above).
constexpr double kBlendStartRatio = 1.6;
// Share of a half wave's samples left out at its end, and the inertia
// coefficient; both held in single precision (float literals widened).
constexpr double kHalfWaveEndShare = double{0.15f};
constexpr double kInertiaCoefficient = double{3.29f};
// Lower bound of every vertical load written, so the lift stays positive where the series dips to
// zero or below.
constexpr double kLeastLift = 1e-5;

constexpr std::string_view kInstallationVariable = "KORVA_V_2_0_0";

// All three arguments count from 1 and must lie within the table. Plane 2, class 3, row 5 gives
// ((1 * 12) + 2) * 161 + 4 = 2258.
std::size_t plane_offset(std::size_t plane, std::size_t k_class, std::size_t row) {
  return ((plane - 1) * kFourierClassCount + (k_class - 1)) * kFourierRowCount + (row - 1);
}

}  // namespace

FourierCoefficientTable::FourierCoefficientTable()
    : values(kFourierPlaneCount * kFourierRecordCount, 0.0),
      label_1(kFourierRecordCount, 0.0),
      label_2(kFourierRecordCount, 0.0) {}

double& FourierCoefficientTable::at(std::size_t plane, std::size_t k_class, std::size_t row) {
  return values[plane_offset(plane, k_class, row)];
}
double FourierCoefficientTable::at(std::size_t plane, std::size_t k_class,
                                   std::size_t row) const {
  return values[plane_offset(plane, k_class, row)];
}
// Only the contents are reset; the sizes set by the constructor must stay, because at() and
// store_value index without resizing.
void FourierCoefficientTable::clear() {
  std::fill(values.begin(), values.end(), 0.0);
  std::fill(label_1.begin(), label_1.end(), 0.0);
  std::fill(label_2.begin(), label_2.end(), 0.0);
}

std::string_view fourier_table_file_name(std::int32_t roughness) {
  switch (roughness) {
    case 1: return "arb.dat";
    case 2: return "itr.dat";
    case 3: return "ary.dat";
    default: return {};
  }
}

// ------------------------------------------------------------ table reader

namespace {

// Records run through all rows of a class before the next class begins: record 161 is class 1, row
// 161, and record 162 is class 2, row 1.
std::string record_name(std::size_t record) {
  return "record " + std::to_string(record) + " (K class " +
         std::to_string((record - 1) / kFourierRowCount + 1) + ", row " +
         std::to_string((record - 1) % kFourierRowCount + 1) + ")";
}

// Positions 1 and 2 of a record are its labels; positions 3 to 24 go to planes 1 to 22, hence the
// shift by 2.
void store_value(FourierCoefficientTable& t, std::size_t record, std::size_t position,
                 double value) {
  const std::size_t k_class = (record - 1) / kFourierRowCount + 1;
  const std::size_t row = (record - 1) % kFourierRowCount + 1;
  const std::size_t cell = (k_class - 1) * kFourierRowCount + (row - 1);
  if (position == 1)
    t.label_1[cell] = value;
  else if (position == 2)
    t.label_2[cell] = value;
  else
    t.at(position - 2, k_class, row) = value;
}

}  // namespace

// An empty result means success. After an error the table holds the values read up to that point.
std::optional<std::string> parse_fourier_table(std::string_view text, std::string_view path,
                                               FourierCoefficientTable& t) {
  std::size_t pos = 0;
  std::size_t line_number = 0;
  // A last line without a newline is still returned, and a final newline adds no empty line. pos
  // can end one past the text, which is why the test is >=.
  const auto next_line = [&]() -> std::optional<std::string_view> {
    if (pos >= text.size()) return std::nullopt;
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++line_number;
    return line;
  };
  next_line();  // two header lines, not read
  next_line();

  const std::string file = "file \"" + std::string(path) + "\"";
  for (std::size_t record = 1; record <= kFourierRecordCount; ++record) {
    std::size_t count = 0;
    // One scanner serves all lines of a record, which may be spread over several. Once 24 values
    // are in, the rest of the line is dropped, because the next record begins with a new line.
    ListScanner list;
    while (count < kFourierRecordValues) {
      const auto line = next_line();
      if (!line)
        return "ERROR: The Fourier coefficient " + file + " holds too few numbers: " +
               record_name(record) + " ends after " + std::to_string(count) + " of its " +
               std::to_string(kFourierRecordValues) + " values.";
      std::size_t i = 0;
      while (count < kFourierRecordValues) {
        const ListItem item = list.next(*line, i);
        if (item.kind == ListItem::Kind::end_of_line) break;
        // Stays empty for an item that is not a word as well as for a word that does not parse, so
        // both end in the same error.
        std::optional<double> value;
        if (item.kind == ListItem::Kind::word) value = parse_list_real(item.text);
        if (!value)
          return "ERROR: The Fourier coefficient " + file + " holds \"" +
                 std::string(item.text.substr(0, 40)) + "\", which is not a number, in " +
                 record_name(record) + ", line " + std::to_string(line_number) + ".";
        store_value(t, record, ++count, *value);
      }
    }
  }
  return std::nullopt;
}

namespace {

// Opens the table for reading; the status as the read-error report takes it.
int open_table(const std::string& path, std::FILE*& file) {
  file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    const int error = errno;
    if (error == ENOENT) return kOpenFileNotFound;
    // An errno of 0 names no failure, and one equal to kOpenFileNotFound would pass for a missing
    // file, so both are reported as EIO.
    return error == 0 || error == kOpenFileNotFound ? EIO : error;
  }
  // On POSIX systems fopen may accept a directory for reading and fail only at the first read, so
  // a directory is turned away here. If fstat itself fails, the file is still handed on.
  struct stat info {};
  if (fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
    std::fclose(file);
    file = nullptr;
    return EISDIR;
  }
  return kOpenSucceeded;
}

// Takes over the open file and closes it on success and failure alike.
void read_whole_file(std::FILE* file, const std::string& path, std::string& file_text) {
  file_text.clear();
  std::array<char, 65536> chunk;
  std::size_t got = 0;
  while ((got = std::fread(chunk.data(), 1, chunk.size(), file)) > 0)
    file_text.append(chunk.data(), got);
  // The error flag and errno are saved before fclose, which invalidates the stream and may change
  // errno.
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  std::fclose(file);
  if (failed) report_read_error(path, error == 0 || error == kOpenFileNotFound ? EIO : error);
}

std::string table_path(std::string_view file_name) {
  std::array<char, kTextLength> installation_folder;
  installation_folder.fill(' ');
  get_env_status(kInstallationVariable, installation_folder.data(),
                 installation_folder.size());
  const std::string_view folder =
      trim_trailing(std::string_view(installation_folder.data(), installation_folder.size()));
  // Value, separator, "bin", separator, name: an unset variable gives the
  // root's bin folder, never a bin folder below the working folder.
  std::string path(folder);
  path += kPathSeparator;
  path += "bin";
  path += kPathSeparator;
  path += file_name;
  return path;
}

}  // namespace

const FourierCoefficientTable& load_fourier_table(std::int32_t roughness,
                                                  FourierWorkspace& workspace) {
  FourierCoefficientTable& table = workspace.table;
  table.clear();
  const std::string_view name = fourier_table_file_name(roughness);
  if (name.empty())
    report_data_file_error("ERROR: Roughness class " + std::to_string(roughness) +
                           " has no Fourier coefficient table (classes 1 \"arb.dat\", "
                           "2 \"itr.dat\", 3 \"ary.dat\").");
  const std::string path = table_path(name);
  std::FILE* file = nullptr;
  // Also called when the open succeeded and must return then; on a failure file is null, so
  // reading relies on this call not returning.
  report_read_error(path, open_table(path, file));
  read_whole_file(file, path, workspace.file_text);
  if (const auto error = parse_fourier_table(workspace.file_text, path, table))
    report_data_file_error(*error);
  // Planes 7-11 and 18-22 are the phases. They must be converted exactly once per read, which
  // holds because the table is parsed afresh just above.
  for (std::size_t k_class = 1; k_class <= kFourierClassCount; ++k_class)
    for (std::size_t row = 1; row <= kFourierRowCount; ++row)
      for (std::size_t plane : {7, 8, 9, 10, 11, 18, 19, 20, 21, 22})
        table.at(plane, k_class, row) *= kDegToRad;
  return table;
}

// Rows of kPairs alternate C_H and C_V, so class 2 takes rows 2 and 3 counted from 0. A class
// outside 1 to 3 gets zeros.
SteadyFlowCoefficients steady_flow_coefficient_pairs(std::int32_t roughness) {
  static constexpr std::array<std::array<double, kFourierClassCount>, 6> kPairs = {{
      {0.94, 0.90, 0.86, 0.83, 0.80, 0.77, 0.74, 0.71, 0.70, 0.70, 0.70, 0.70},
      {1.86, 1.72, 1.52, 1.48, 1.38, 1.31, 1.30, 1.25, 1.19, 1.15, 1.12, 1.10},
      {1.15, 1.12, 1.09, 1.06, 1.03, 1.03, 0.97, 0.95, 0.95, 0.95, 0.95, 0.95},
      {1.54, 1.43, 1.43, 1.29, 1.20, 1.19, 1.10, 1.10, 1.00, 1.00, 1.00, 1.00},
      {1.59, 1.51, 1.45, 1.33, 1.28, 1.22, 1.21, 1.16, 1.10, 1.07, 1.07, 1.07},
      {1.44, 1.33, 1.13, 1.00, 0.89, 0.86, 0.80, 0.80, 0.80, 0.80, 0.80, 0.80},
  }};
  SteadyFlowCoefficients pairs;
  if (roughness >= 1 && roughness <= 3) {
    pairs.C_H = kPairs[2 * (roughness - 1)];
    pairs.C_V = kPairs[2 * (roughness - 1) + 1];
  }
  return pairs;
}

// ------------------------------------------------------------ coefficients

std::size_t fourier_table_row(double M) {
  if (M <= 0.0) return 1;
  if (M > kCurrentDominatedRatio) return kFourierRowCount;
  // Rounds to the nearest hundredth, as M is not interpolated: 0.734 gives 73 and so row 74, while
  // 1.6 gives row 161.
  return static_cast<std::size_t>(std::lround(100.0 * M)) + 1;
}

namespace {

struct ClassBracket {
  std::size_t lo, hi;
};

// Classes count from 1. K = 12 lies between 10 and 15 and gives {3, 4}; below 2.5 or from 160 on,
// both ends are the same class, so nothing is extrapolated. K must not be NaN, since the search
// would then find no bracket; half_wave_loads stops on a non-finite K first.
ClassBracket class_bracket(double K) {
  if (K < kFourierClassK.front()) return {1, 1};
  if (K >= kFourierClassK.back()) return {kFourierClassCount, kFourierClassCount};
  std::size_t c = 1;
  while (!(kFourierClassK[c - 1] <= K && K < kFourierClassK[c])) ++c;
  return {c, c + 1};
}

// Harmonic factor g_n of the current-dominated amplitudes.
double harmonic_factor(std::size_t n, double x) {
  // These are the terms of (x + cos θ)^2 = x^2 + 0.5 + 2x cos θ + 0.5 cos 2θ, the square of a
  // current plus a wave of unit amplitude. Harmonics from 3 up therefore vanish.
  switch (n) {
    case 0: return x * x + 0.5;
    case 1: return 2.0 * x;
    case 2: return 0.5;
    default: return 0.0;
  }
}

// M up to which amplitude n blends from row 161 to its current-dominated value.
double blend_end(std::size_t n) { return (n == 2 || n == 4 || n == 5) ? 3.0 : 2.0; }

void blend_amplitudes(std::array<double, 11>& amplitudes,
                      const std::array<double, kFourierClassCount>& steady,
                      ClassBracket bracket, double K, double M) {
  const double K_lo = kFourierClassK[bracket.lo - 1];
  const double K_hi = kFourierClassK[bracket.hi - 1];
  const auto in_K = [&](double g) {
    return interpolate_linear(K, K_lo, K_hi, g * steady[bracket.lo - 1],
                              g * steady[bracket.hi - 1]);
  };
  // Only the amplitudes 0 to 5 change; the phases in 6 to 10 keep their row 161 values. For n = 0
  // and M = 1.8 the blend is halfway from 1.6 to 2.0, giving the mean of the table value and 4.5
  // times the steady coefficient. At M = F_n both branches agree, so there is no jump.
  for (std::size_t n = 0; n <= 5; ++n) {
    const double F_n = blend_end(n);
    if (M > F_n) {
      amplitudes[n] = in_K(harmonic_factor(n, M));
    } else {
      const double dominated = in_K(harmonic_factor(n, F_n));
      amplitudes[n] =
          interpolate_linear(M, kBlendStartRatio, F_n, amplitudes[n], dominated);
    }
  }
}

}  // namespace

HalfWaveCoefficients half_wave_coefficients(const FourierCoefficientTable& t,
                                            const SteadyFlowCoefficients& steady, double K,
                                            double M) {
  const std::size_t row = fourier_table_row(M);
  const ClassBracket bracket = class_bracket(K);
  const double K_lo = kFourierClassK[bracket.lo - 1];
  const double K_hi = kFourierClassK[bracket.hi - 1];
  HalfWaveCoefficients c;
  // Amplitudes sit at k = 0 to 5, phases at 6 to 10. k = 6 reads planes 7 and 18, that is phi_1
  // and psi_1.
  for (std::size_t k = 0; k < 11; ++k) {
    c.horizontal[k] = interpolate_linear(K, K_lo, K_hi, t.at(k + 1, bracket.lo, row),
                                         t.at(k + 1, bracket.hi, row));
    c.vertical[k] = interpolate_linear(K, K_lo, K_hi, t.at(k + 12, bracket.lo, row),
                                       t.at(k + 12, bracket.hi, row));
  }
  // Must follow the loop: the blend starts from the row 161 values it has just stored.
  if (M > kCurrentDominatedRatio) {
    blend_amplitudes(c.horizontal, steady.C_H, bracket, K, M);
    blend_amplitudes(c.vertical, steady.C_V, bracket, K, M);
  }
  return c;
}

// ------------------------------------------------------------ the model

namespace {

// Number of complete cycles about the mean (up-crossing to up-crossing);
// 0 when there are fewer than two up-crossings.
std::size_t find_cycles(std::span<const double> U_series, FourierCycles& r) {
  const std::size_t n = U_series.size();
  const auto U = one_based(U_series);
  double sum = 0.0;
  for (double u : U_series) sum += u;
  const double mean = sum / static_cast<double>(n);
  // Equality is allowed on one side only, so a sample lying on the mean gives one crossing, not
  // two. For -1, 0, 1 about mean 0 the crossing is at the middle sample. The index is that of the
  // last sample before the change.
  const auto up = [&](std::size_t i) { return U[i] <= mean && mean < U[i + 1]; };
  const auto down = [&](std::size_t i) { return U[i] > mean && mean >= U[i + 1]; };

  std::size_t up_count = 0, first_up = 0;
  for (std::size_t i = 1; i + 1 <= n; ++i)
    if (up(i) && up_count++ == 0) first_up = i;
  if (up_count < 2) return 0;

  // Index 0 stays unused so that cycle k sits at index k. A down-crossing after the last
  // up-crossing is still stored, at index up_count.
  for (auto* v : {&r.up, &r.down, &r.crest_end, &r.trough_end}) v->assign(up_count + 2, 0);
  for (auto* v : {&r.crest, &r.trough}) v->assign(up_count + 2, 0.0);
  r.up[1] = first_up;
  std::size_t k = 1;
  double running_max = mean, running_min = mean;
  for (std::size_t i = first_up + 1; i + 1 <= n; ++i) {
    // Each extreme restarts from the mean when the opposite half wave has closed, so a crest never
    // inherits an earlier crest's height.
    running_max = std::max(running_max, U[i]);
    running_min = std::min(running_min, U[i]);
    if (down(i)) {
      r.down[k] = i;
      r.crest[k] = running_max;
      running_min = mean;
    } else if (up(i)) {
      r.up[k + 1] = i;
      r.trough[k] = running_min;
      ++k;
      running_max = mean;
    }
  }
  // The last up-crossing only closes the cycle before it.
  const std::size_t cycle_count = up_count - 1;
  const auto cut = [](std::size_t count) {
    return static_cast<std::size_t>(kHalfWaveEndShare * static_cast<double>(count));
  };
  // Ends each half wave ahead of its crossing, so the crossing falls inside the next half wave,
  // where reference_time looks for it. With up 10, down 30 and next up 52, the cuts are 3 and 3
  // samples, the ends 27 and 49.
  for (std::size_t c = 1; c <= cycle_count; ++c) {
    r.crest_end[c] = r.down[c] - cut(r.down[c] - r.up[c]);
    r.trough_end[c] = r.up[c + 1] - cut(r.up[c + 1] - r.down[c]);
  }
  return cycle_count;
}

struct SeriesView {
  OneBased<const double> t, U, dUdt;
  OneBased<double> F_h, F_v;
};

// start is the last sample of the previous half wave, so loads are written from start + 1 to end.
// The window is the range averaged to get the half wave's current.
struct HalfWave {
  std::size_t cycle = 1;
  int half = 1;  // 1 crest, 2 trough
  std::size_t start = 0, end = 0;
  std::size_t window_from = 0, window_to = 0;
};

// Crossing state carried from one half wave to the next within a call.
struct CrossingMemory {
  double fraction = 0.0;
  // 0 means no crossing found yet, as samples count from 1.
  std::size_t index = 0;
};

struct ModelInput {
  double D_L, rho;
  bool alignment;
  const FourierCoefficientTable* table;
  const FourierCycles* cycles;
  SteadyFlowCoefficients steady;
};

// Time at which U passes U_c, upwards for a crest and downwards for a trough, interpolated between
// samples. U from 0.2 to 0.6 with U_c = 0.3 gives f = 0.25. The strict comparison on one side
// keeps the divisor from being zero.
double reference_time(const SeriesView& s, const HalfWave& w, double U_c, bool alignment,
                       CrossingMemory& memory) {
  for (std::size_t i = w.start; i + 1 <= w.end; ++i) {
    const bool crosses = w.half == 1 ? (s.U[i] < U_c && U_c <= s.U[i + 1])
                                     : (s.U[i] > U_c && U_c >= s.U[i + 1]);
    if (crosses) {
      const double f = (U_c - s.U[i]) / (s.U[i + 1] - s.U[i]);
      memory.fraction = f;
      memory.index = i;
      return s.t[i] + f * (s.t[i + 1] - s.t[i]);
    }
  }
  // Without a crossing, the remembered fraction is applied to the step after m, from the half
  // wave's start or, with alignment from cycle 2 on, from the remembered sample. m + 1 stays in
  // range because half waves end no later than a crossing, and a crossing has a sample after it.
  const std::size_t m = w.start + 1 <= w.end ? w.end : w.start;
  const std::size_t base =
      alignment && w.cycle >= 2 && memory.index > 0 ? memory.index : w.start;
  return s.t[base] + memory.fraction * (s.t[m + 1] - s.t[m]);
}

double fourier_series(const std::array<double, 11>& c, double theta) {
  double sum = c[0];
  for (std::size_t n = 1; n <= 5; ++n) {
    const double k = static_cast<double>(n);
    // The phase is subtracted before multiplying by k, so it is an angle of the base wave: 0.1 rad
    // shifts harmonic 2 by 0.2 rad.
    sum += c[n] * std::cos(k * (theta - c[5 + n]));
  }
  return sum;
}

void half_wave_loads(const SeriesView& s, const HalfWave& w, const ModelInput& in,
                     CrossingMemory& memory) {
  double U_c = 0.0;
  if (w.window_from <= w.window_to) {
    double sum = 0.0;
    for (std::size_t i = w.window_from; i <= w.window_to; ++i) sum += s.U[i];
    U_c = sum / static_cast<double>(w.window_to - w.window_from + 1);
  }
  const double peak = w.half == 1 ? in.cycles->crest[w.cycle] : in.cycles->trough[w.cycle];
  // Amplitude measured from this half wave's own current, not from the mean of the whole series.
  const double U_w = std::abs(peak - U_c);
  const double t0 = reference_time(s, w, U_c, in.alignment, memory);
  // Treats the half wave as a sine about U_c that has not quite finished at its cut end. From t0
  // it has covered the angle π - asin(x) for a crest and π + asin(x) for a trough. A crest ending
  // at x = 0.5 has covered 5π/6, so T is 2.4 times the elapsed time; x = 0 gives twice. The clamp
  // keeps asin within its domain.
  const double x = std::clamp((s.U[w.end] - U_c) / U_w, -1.0, 1.0);
  const double T = 2.0 * std::numbers::pi * (s.t[w.end] - t0) /
                   (std::numbers::pi + std::asin(w.half == 1 ? -x : x));
  const double K = U_w * T / in.D_L;
  const double M = std::abs(U_c) / U_w;
  // Tested after the divisions but before the table lookup. The negated comparisons also catch
  // NaN, which a flat half wave can produce.
  if (!(U_w > 0.0) || !(T > 0.0) || !std::isfinite(K))
    stop_with_error(
        "The Fourier load model finds no oscillation amplitude or period in the half "
        "wave of samples " + std::to_string(w.start + 1) + " to " + std::to_string(w.end) +
        ".");
  const HalfWaveCoefficients c = half_wave_coefficients(*in.table, in.steady, K, M);

  // The table is entered with |U_c|, so a negative current is handled as the mirrored flow: theta
  // moves by half a cycle and the horizontal series changes sign. Lift keeps its sign, and the
  // inertia term needs no sigma because dUdt already carries its direction.
  const double sigma = U_c < 0.0 ? -1.0 : 1.0;
  const double drag = 0.5 * in.rho * in.D_L * U_w * U_w;
  const double inertia = kInertiaCoefficient * in.rho * (std::numbers::pi / 4.0) * in.D_L * in.D_L;
  for (std::size_t i = w.start + 1; i <= w.end; ++i) {
    // Half a cycle is added for a trough because t0 is then its down-crossing. The later shift by
    // π/2 turns the sine into a cosine, so with a positive current theta is 0 at the crest, a
    // quarter period after t0.
    double theta = (s.t[i] - t0) * 2.0 * std::numbers::pi / T + static_cast<double>(w.half - 1) * std::numbers::pi;
    if (U_c < 0.0) theta += std::numbers::pi;
    theta -= std::numbers::pi / 2.0;
    s.F_h[i] = sigma * fourier_series(c.horizontal, theta) * drag + inertia * s.dUdt[i];
    s.F_v[i] = std::max(fourier_series(c.vertical, theta) * drag, kLeastLift);
  }
}

// Half waves join without gaps: each starts at the end of the one before, the first at sample 1.
HalfWave half_wave_of(const FourierCycles& r, std::size_t k, int half) {
  HalfWave w;
  w.cycle = k;
  w.half = half;
  if (half == 1) {
    w.start = k == 1 ? 1 : r.trough_end[k - 1];
    w.end = r.crest_end[k];
  } else {
    w.start = r.crest_end[k];
    w.end = r.trough_end[k];
  }
  // The first cycle has no earlier end to average from, so both its halves use the span between
  // the first two up-crossings. Later halves average from the end of the same half one cycle back
  // up to their own end, about one full period.
  if (k == 1) {
    w.window_from = r.up[1];
    w.window_to = r.up[2];
  } else if (half == 1) {
    w.window_from = r.crest_end[k - 1];
    w.window_to = r.crest_end[k];
  } else {
    w.window_from = r.trough_end[k - 1];
    w.window_to = r.trough_end[k];
  }
  return w;
}

}  // namespace

void fourier_model_forces(std::span<const double> t, std::span<double> U,
                          std::span<const double> dUdt, double load_diameter, double rho_w,
                          std::int32_t roughness, std::span<double> F_h,
                          std::span<double> F_v, bool brelox_alignment,
                          FourierWorkspace& workspace) {
  const std::size_t n = U.size();
  if (t.size() != n || dUdt.size() != n || F_h.size() != n || F_v.size() != n)
    stop_with_error("The Fourier load model was given series of unequal length.");
  if (!(load_diameter > 0.0))
    stop_with_error("The Fourier load model needs a positive load diameter.");
  // Has to come before find_cycles and the load loop, which both read the changed U.
  apply_velocity_floor(U);
  ModelInput in{load_diameter, rho_w, brelox_alignment, &load_fourier_table(roughness, workspace),
                &workspace.cycles,
                steady_flow_coefficient_pairs(roughness)};
  // Comes after the table load, so an unusable table stops the run even for a series too short to
  // have cycles.
  if (n < 2) return;
  const std::size_t cycle_count = find_cycles(U, workspace.cycles);
  const SeriesView s{one_based(t), OneBased<const double>(U.data()), one_based(dUdt),
                     one_based(F_h), one_based(F_v)};
  CrossingMemory memory;
  for (std::size_t k = 1; k <= cycle_count; ++k)
    for (int half : {1, 2}) {
      const HalfWave w = half_wave_of(workspace.cycles, k, half);
      // An empty half wave has no samples to fill and would have no elapsed time to derive a
      // period from.
      if (w.start < w.end) half_wave_loads(s, w, in, memory);
    }
}

}  // namespace korva
