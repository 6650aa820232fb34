/*
 * Refuses an analysis whose inputs or results cannot be worked with, by a stop that names the
 * offending value. For the inputs, counts are tested first, then the elements that a table selects
 * for this case, then the texts; the checks on the series times build on those counts being valid.
 * Further checks take one seed's input columns, its results and its displacement extremes, and the
 * statistics over the seeds. Nothing is stored between calls: a check reads its arguments and
 * either returns or stops at the first failure it meets. Rows, seeds and quantities are counted
 * from 1 in arguments and messages.
 */
#include "engine/driver/analysis_checks.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "engine/driver/seed_statistics.h"
#include "engine/foundation/fatal_error.h"
#include "engine/foundation/parameter_vectors.h"
#include "engine/solver/load_sampling.h"

namespace korva {

namespace {

// The limits that meets() applies to an element. Both still square within the range of a double,
// to 1e200 and 1e-200. requirement_text spells them out, so a change here needs the same change
// there.
constexpr double kLargest = 1e100;
constexpr double kSmallestPositive = 1e-100;

// What decides which elements an analysis reads.
struct CaseTraits {
  std::int32_t hydromodel = 0;
  std::int32_t flowtype = 0;
  std::int32_t soil_model = 0;
  std::int32_t penetration_model = 0;  // InitialPenetrationModel
  bool user_penetration = false;
  bool calculated_lay_factor = false;
  bool user_lay_factor = false;
  bool water_filled = false;
  bool remoulded = false;
  bool clay_suction = false;
  bool trench = false;
  bool own_hydro_diameter = false;
  bool lift_reduction = false;
  bool ramp_up = false;
  bool return_series = false;
  InputSeriesSource source = InputSeriesSource::loads_given;

  bool wake() const { return is_wake_model(hydromodel); }
  // Wider than wake(): the Fourier model also counts. The table's rows for D_hydro, tmgrt and
  // rho_w ask for it.
  bool load_diameter() const { return wake() || hydromodel == HYDRO_FOURIER; }
  bool clay() const { return soil_model == 3; }
  bool bearing_capacity() const { return penetration_model == 2 || penetration_model == 3; }
  // The initial penetration is computed (not given, not 0 by friction only).
  bool penetration() const { return !user_penetration && (soil_model == 2 || soil_model == 3); }
  // Three conditions at once: soil model 3, a penetration that is not given, and penetration model
  // 2 or 3. Soil model 3 with penetration model 1 is clay() but not clay_bearing(), so it needs su
  // and not rho_su or St.
  bool clay_bearing() const { return clay() && !user_penetration && bearing_capacity(); }
  // Does not look at user_penetration, unlike clay_bearing(), so the elements of this group are
  // checked even when the penetration is given.
  bool breakout_form_2() const { return clay() && penetration_model == 3; }
  bool regular() const { return source == InputSeriesSource::regular_wave; }
  bool irregular() const { return source == InputSeriesSource::irregular_waves; }
};

// Gathers the options once, so that every row of the table is judged by the same reading of the
// case. The source comes last because it depends on the hydromodel already stored in t.
CaseTraits case_traits(const CaseInputRecord& in) {
  const HydroOptionsView ho(in.hydro_options);
  const SoilOptionsView so(in.soil_options);
  CaseTraits t;
  t.hydromodel = ho[hydro_option::hydromodel];
  t.flowtype = ho[hydro_option::flowtype];
  t.soil_model = so[soil_option::SoilModel];
  t.penetration_model = so[soil_option::InitialPenetrationModel];
  t.user_penetration = switch_on(so[soil_option::UserDefinedPenetration]);
  t.calculated_lay_factor = switch_on(so[soil_option::CalculatedLayFactor]);
  t.user_lay_factor = switch_on(so[soil_option::UserDefinedLayFactor]);
  t.water_filled = switch_on(so[soil_option::WaterFilledPenetration]);
  t.remoulded = switch_on(so[soil_option::RemouldedSoil]);
  t.clay_suction = switch_on(so[soil_option::ClaySuction]);
  t.trench = switch_on(so[soil_option::TrenchShielding]);
  t.own_hydro_diameter = switch_on(ho[hydro_option::UserDefinedHydroDiameter]);
  t.lift_reduction = switch_on(ho[hydro_option::IncludeLiftReduction]);
  t.ramp_up = switch_on(SolverOptionsView(in.solver_options)[solver_option::RampUp]);
  t.return_series = is_true(*in.return_series);
  t.source = input_series_source(t.hydromodel, *in.waves_from_file,
                                 ho[hydro_option::GenerateRegularWave]);
  return t;
}

using Condition = bool (*)(const CaseTraits&);

// Tells element_value which vector or single value a row reads. The index counts only for the
// first four; ramp_up and return_step stand for one value each and carry 1 in the table.
enum class Source { pipe, hydro, soil, time, ramp_up, return_step };

// One row of the table: where the element sits, its echo label, what it
// must be, and when the analysis reads it.
struct TableRow {
  Source source;
  std::size_t index;  // 1-based within its vector
  std::string_view label;
  Requirement requirement;
  Condition read_when;
};

constexpr bool always(const CaseTraits&) { return true; }

using R = Requirement;
using S = Source;

// clang-format off
constexpr TableRow kTable[] = {
  // Pipe properties.
  {S::pipe, pipe::D_hydro, "Dhydro (D_hydro)", R::positive,
   [](const CaseTraits& t) { return t.load_diameter() && t.own_hydro_diameter; }},
  {S::pipe, pipe::D, "Dtotal (D)", R::positive, always},
  {S::pipe, pipe::w_s, "ws (w_s)", R::non_negative,
   [](const CaseTraits& t) { return t.soil_model != 2 && t.soil_model != 3; }},
  {S::pipe, pipe::w_s, "ws (w_s)", R::positive,
   [](const CaseTraits& t) { return t.soil_model == 2 || t.soil_model == 3; }},
  {S::pipe, pipe::w_s_installation, "ws,inst (w_s_installation)", R::non_negative,
   [](const CaseTraits& t) { return t.penetration() && (t.calculated_lay_factor || t.user_lay_factor); }},
  {S::pipe, pipe::w_s_waterfilled, "ws,waterfilled (w_s_waterfilled)", R::non_negative,
   [](const CaseTraits& t) { return t.penetration() && t.water_filled; }},
  {S::pipe, pipe::m, "mtotal (m)", R::positive, always},
  {S::pipe, pipe::tmgrt, "tmgrt (m)", R::non_negative,
   [](const CaseTraits& t) { return t.load_diameter(); }},
  {S::pipe, pipe::klay, "klay (m)", R::non_negative,
   [](const CaseTraits& t) { return t.penetration() && !t.calculated_lay_factor && t.user_lay_factor; }},
  {S::pipe, pipe::EI, "EI (EI)", R::non_negative,
   [](const CaseTraits& t) { return t.penetration() && t.calculated_lay_factor; }},
  {S::pipe, pipe::T0, "T0 (T0)", R::non_negative,
   [](const CaseTraits& t) { return t.penetration() && t.calculated_lay_factor; }},
  {S::pipe, pipe::alpha_m, "alpha_m (alpha_m)", R::non_negative, always},
  // Hydrodynamic parameters.
  {S::hydro, hydro::rho_w, "rho_water (rho_w)", R::positive,
   [](const CaseTraits& t) { return t.load_diameter() || t.clay(); }},
  {S::hydro, hydro::U_m, "Um (U_m)", R::finite, [](const CaseTraits& t) { return t.regular(); }},
  {S::hydro, hydro::U_m, "Um (U_m)", R::positive,
   [](const CaseTraits& t) { return t.hydromodel == 2 || t.hydromodel == 3; }},
  {S::hydro, hydro::T, "T (T)", R::positive,
   [](const CaseTraits& t) {
     // T is read by model 2 with flowtype 1 but not with flowtype 2, where U_c is read instead;
     // model 3 needs it whatever the flowtype.
     return t.regular() || (t.hydromodel == 2 && t.flowtype == 1) || t.hydromodel == 3;
   }},
  {S::hydro, hydro::U_c, "Uc (U_c)", R::finite,
   [](const CaseTraits& t) {
     return t.regular() || t.irregular() || (t.hydromodel == 2 && t.flowtype == 2);
   }},
  {S::hydro, hydro::Phi_t, "Phi_t (Phi_t)", R::finite,
   [](const CaseTraits& t) { return t.regular() || (t.hydromodel == 2 && t.flowtype == 1); }},
  {S::hydro, hydro::FH_m, "FH,m (FH_m)", R::finite,
   [](const CaseTraits& t) { return t.hydromodel == HYDRO_SINE; }},
  {S::hydro, hydro::T_FH, "TF,H (T_FH)", R::positive,
   [](const CaseTraits& t) { return t.hydromodel == HYDRO_SINE; }},
  {S::hydro, hydro::depth, "depth (depth)", R::positive, [](const CaseTraits& t) { return t.irregular(); }},
  {S::hydro, hydro::Tstorm, "Tstorm (Tstorm)", R::positive, [](const CaseTraits& t) { return t.irregular(); }},
  {S::hydro, hydro::WaveVelRefHeight, "href (WaveVelRefHeight)", R::non_negative,
   [](const CaseTraits& t) { return t.irregular(); }},
  {S::hydro, hydro::Hs, "Hs (Hs)", R::positive, [](const CaseTraits& t) { return t.irregular(); }},
  {S::hydro, hydro::Tp, "Tp (Tp)", R::positive, [](const CaseTraits& t) { return t.irregular(); }},
  {S::hydro, hydro::SpectrumPeakedness, "gamma (SpectrumPeakedness)", R::non_negative,
   [](const CaseTraits& t) { return t.irregular(); }},
  // The random directions are spread about theta_w: far beyond one turn
  // their quadrature works at the last bits of the angle and does not end.
  {S::hydro, hydro::theta_w, "theta_w (theta_w)", R::direction, [](const CaseTraits& t) { return t.irregular(); }},
  {S::hydro, hydro::n_spreading, "n (n_spreading)", R::non_negative,
   [](const CaseTraits& t) { return t.irregular(); }},
  {S::hydro, hydro::r_L, "r_perm,z (r_L)", R::non_negative,
   [](const CaseTraits& t) { return t.hydromodel == HYDRO_FOURIER && t.lift_reduction; }},
  // Soil parameters.
  {S::soil, soil::k_soil, "ksoil (k_soil)", R::positive, always},
  {S::soil, soil::mu, "mu (mu)", R::non_negative, always},
  {S::soil, soil::alpha_soil, "alpha,soil (alpha_soil)", R::non_negative, always},
  {S::soil, soil::gamma_mark, "gamma_s_mark (gamma_mark)", R::positive,
   [](const CaseTraits& t) { return t.soil_model == 2; }},
  {S::soil, soil::gamma_mark, "gamma_s_mark (gamma_mark)", R::non_negative,
   [](const CaseTraits& t) { return t.clay(); }},
  {S::soil, soil::gamma_total, "gamma_total (gamma_total)", R::positive,
   [](const CaseTraits& t) { return t.clay(); }},
  {S::soil, soil::su, "su (su)", R::positive,
   [](const CaseTraits& t) { return t.clay() && t.penetration_model == 1; }},
  {S::soil, soil::su_z0, "su,z=0 (su_z0)", R::positive,
   [](const CaseTraits& t) { return t.clay() && t.penetration_model != 1; }},
  {S::soil, soil::rho_su, "rho_su (rho_su)", R::non_negative,
   [](const CaseTraits& t) { return t.clay_bearing(); }},
  {S::soil, soil::delta_mobilization, "delta_f (delta_mobilization)", R::non_negative,
   [](const CaseTraits& t) { return t.clay_bearing(); }},
  {S::soil, soil::St, "St (St)", R::positive,
   [](const CaseTraits& t) { return t.clay_bearing() && (t.penetration_model == 3 || t.remoulded); }},
  {S::soil, soil::Nc, "Nc (Nc)", R::positive,
   [](const CaseTraits& t) { return t.clay_bearing() && t.penetration_model == 3; }},
  {S::soil, soil::su_sigmav_NC, "su_sigmav_NC (su_sigmav_NC)", R::non_negative,
   [](const CaseTraits& t) { return t.breakout_form_2(); }},
  {S::soil, soil::alpha_brk, "alpha_brk (alpha_brk)", R::non_negative,
   [](const CaseTraits& t) { return t.breakout_form_2(); }},
  {S::soil, soil::gamma_pre, "gamma_pre (gamma_pre)", R::positive,
   [](const CaseTraits& t) { return t.breakout_form_2(); }},
  {S::soil, soil::m_OCR, "m_OCR (m_OCR)", R::finite, [](const CaseTraits& t) { return t.breakout_form_2(); }},
  {S::soil, soil::kappa_passive, "kappa_passive (kappa_passive)", R::finite,
   [](const CaseTraits& t) { return t.breakout_form_2(); }},
  {S::soil, soil::su_passive, "su_passive (su_passive)", R::non_negative,
   [](const CaseTraits& t) { return t.breakout_form_2(); }},
  {S::soil, soil::kappa_active, "kappa_active (kappa_active)", R::finite,
   [](const CaseTraits& t) { return t.breakout_form_2() && t.clay_suction; }},
  {S::soil, soil::su_active, "su_active (su_active)", R::non_negative,
   [](const CaseTraits& t) { return t.breakout_form_2() && t.clay_suction; }},
  {S::soil, soil::z_ini, "z_ini (z_ini)", R::non_negative,
   [](const CaseTraits& t) { return t.user_penetration; }},
  {S::soil, soil::z_t, "z_t (z_t)", R::non_negative,
   [](const CaseTraits& t) { return t.hydromodel == HYDRO_FOURIER && t.trench; }},
  {S::soil, soil::theta_t, "theta_t (theta_t)", R::finite,
   [](const CaseTraits& t) { return t.hydromodel == HYDRO_FOURIER && t.trench; }},
  // Time settings, ramp and returned series.
  {S::time, time_setting::t_start, "tstart (t_start)", R::finite, always},
  {S::time, time_setting::delta_t, "delta_t (delta_t)", R::positive, always},
  {S::time, time_setting::delta_t_signal, "delta_t,signal (delta_t_signal)", R::positive,
   [](const CaseTraits& t) { return t.irregular(); }},
  {S::time, time_setting::delta_t_plot, "delta_t,plot (delta_t_plot)", R::positive, always},
  {S::ramp_up, 1, "T,ramp (RampUpPeriod)", R::finite, [](const CaseTraits& t) { return t.ramp_up; }},
  {S::return_step, 1, "return_time_step", R::positive, [](const CaseTraits& t) { return t.return_series; }},
};
// clang-format on

double element_value(const CaseInputRecord& in, const TableRow& row) {
  switch (row.source) {
    case Source::pipe: return PipePropertiesView(in.pipe_properties).element(row.index);
    case Source::hydro: return HydroParametersView(in.hydro_parameters).element(row.index);
    case Source::soil: return SoilParametersView(in.soil_parameters).element(row.index);
    case Source::time: return TimeSettingsView(in.time_settings).element(row.index);
    case Source::ramp_up: return *in.ramp_up_period;
    case Source::return_step: return *in.return_time_step;
  }
  return 0.0;
}

// Completes the sentence that element_error begins with "it must be", so each text is a noun
// phrase without a full stop. The wording has to follow the limits in meets().
std::string_view requirement_text(Requirement r) {
  switch (r) {
    case Requirement::finite: return "a finite number of magnitude up to 1e+100";
    case Requirement::non_negative: return "zero or a positive number up to 1e+100";
    case Requirement::positive: return "a positive number from 1e-100 to 1e+100";
    case Requirement::direction: return "a direction from -360 to 360 degrees";
  }
  return "";
}

std::string count_line(std::string_view label, std::int64_t value, std::string_view why) {
  return std::string(label) + " = " + std::to_string(value) + " cannot be used: " + std::string(why);
}

// Has to pass before the series checks run: they cast the row count to an unsigned size and read
// the last row, which needs a positive count.
void check_counts(const CaseInputRecord& in) {
  const std::int32_t nseeds = HydroOptionsView(in.hydro_options)[hydro_option::numseeds];
  const std::int32_t Nt = *in.nr_of_timesteps;
  const std::int32_t n = *in.nr_of_timesteps_signal;
  const std::int32_t m = *in.result_sample_count;
  const std::int32_t iterations = SolverOptionsView(in.solver_options)[solver_option::maxNrOfIterations];
  if (nseeds < 1) {
    stop_with_error(count_line("Nseeds (numseeds)", nseeds, "an analysis needs at least one seed."));
  }
  if (Nt < 2) {
    stop_with_error(count_line("Nt (NrOfTimesteps)", Nt, "an analysis needs at least 2 time points."));
  }
  if (n < 2) {
    stop_with_error(count_line("Nt,signal (NrOfTimesteps_signal)", n,
                               "the input series need at least 2 rows."));
  }
  // Nt is known to be at least 2 here, so the range 1 to Nt is never empty. With Nt = 1000, a
  // count of 1000 passes and 1001 stops.
  if (m < 1 || m > Nt) {
    stop_with_error(count_line("result_sample_count", m,
                               "it must lie between 1 and Nt (NrOfTimesteps) = " +
                                   std::to_string(Nt) + "."));
  }
  // Only the upper end is tested, since 0 and negative counts are allowed and mean no iterations.
  // The message writes the limit out as a number, so it must change together with
  // kMaxIterationsLimit.
  if (iterations > kMaxIterationsLimit) {
    stop_with_error(count_line("N_iter,max (maxNrOfIterations)", iterations,
                               "it must not exceed 10000 (0 or below: no iterations)."));
  }
}

void check_time_column(std::span<const double> t) {
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (!std::isfinite(t[i])) {
      stop_with_error("The input series series_time holds a non-finite value (" + number_text(t[i]) +
                      ") at row " + std::to_string(i + 1) + ".");
    }
  }
}

// The last analysis time, t_start + (NrOfTimesteps - 1) delta_t.
double last_analysis_time(const CaseInputRecord& in) {
  const TimeSettingsView time(in.time_settings);
  // Nt points span Nt - 1 steps: from t_start = 0 with 101 points and delta_t = 0.1 the last time
  // is 10, not 10.1.
  return time[time_setting::t_start] +
         static_cast<double>(*in.nr_of_timesteps - 1) * time[time_setting::delta_t];
}

// With one series row per analysis point the times are not consulted;
// otherwise the series is interpolated at t_start + i delta_t and must reach
// the last of those times, whose row is at `last_row` (the margin absorbs
// the rounding of equal steps).
void check_series_reaches_end(const CaseInputRecord& in, std::size_t rows, double last_row) {
  if (static_cast<std::size_t>(*in.nr_of_timesteps) == rows) return;
  const double dt = TimeSettingsView(in.time_settings)[time_setting::delta_t];
  const double last = last_analysis_time(in);
  // With delta_t = 0.1 the margin is 1e-7 s: a last time of 100.00000001 passes against a last row
  // at 100, and 100.1 stops. The margin scales with the step, not with the time reached.
  if (last > last_row + 1e-6 * dt) {
    stop_with_error("The analysis runs to t = " + number_text(last) +
                    " s (t_start + (NrOfTimesteps - 1) delta_t), beyond the last row of its input "
                    "series at t = " + number_text(last_row) + " s.");
  }
}

void check_text(const char* text, std::int64_t length, std::string_view name) {
  // A missing text is not an error here. A negative length must also leave now, as the cast below
  // would make it a huge size.
  if (text == nullptr || length <= 0) return;
  // The text comes with its length, so the search covers exactly that many characters and needs no
  // terminator. A NUL as the third of five characters is reported at position 3 of its 5.
  const void* nul = std::memchr(text, '\0', static_cast<std::size_t>(length));
  if (nul == nullptr) return;
  const auto position = static_cast<const char*>(nul) - text + 1;
  stop_with_error("The " + std::string(name) + " holds a NUL character at position " +
                  std::to_string(position) + " of its " + std::to_string(length) +
                  ": it cannot name a file.");
}

std::string_view column_name(std::size_t which) {
  constexpr std::string_view names[] = {"flow_velocity", "flow_acceleration", "horizontal_load",
                                        "vertical_load"};
  // The index is a Column value from check_seed_series, so the names must keep the order of that
  // enum.
  return names[which];
}

void refuse_seed_value(std::size_t which, std::size_t seed, std::size_t row, double value,
                       std::span<const double> t) {
  // t[row - 1] is valid because check_rows keeps its rows within t as well as within the column.
  stop_with_error("The input series " + std::string(column_name(which)) + " of seed " +
                  std::to_string(seed) + " holds a non-finite value (" + number_text(value) +
                  ") at row " + std::to_string(row) + ", t = " + number_text(t[row - 1]) + " s.");
}

// Rows `first`..`last` (1-based) of a column.
void check_rows(std::span<const double> column, std::size_t first, std::size_t last,
                std::size_t which, std::size_t seed, std::span<const double> t) {
  // Reduces the range to rows that both spans hold, so an empty column is passed over without an
  // error. A column of 100 rows against 120 times ends at row 100.
  last = std::min(last, std::min(column.size(), t.size()));
  for (std::size_t row = first; row <= last; ++row) {
    if (!std::isfinite(column[row - 1])) refuse_seed_value(which, seed, row, column[row - 1], t);
  }
}

// The statistics as the summary labels them, in the order of their columns.
constexpr std::string_view kStatisticLabels[] = {"Average max.",   "Average min.",   "Average absolute max.",
                                                 "Std. dev. max.", "Std. dev. min.", "Std. dev. abs. max."};
constexpr std::string_view kQuantityHeadings[] = {"DISPLACEMENT [m]", "PENETRATION [m]"};

// Seed of the largest magnitude in row `quantity` of `matrix` (10 x nseeds).
std::size_t largest_seed(std::span<const double> matrix, std::size_t quantity, std::size_t nseeds) {
  std::size_t largest = 1;
  for (std::size_t s = 1; s <= nseeds; ++s) {
    // Column-major with one column per seed: seed 3, quantity 2 sits at (3 - 1) * 10 + 2 - 1 = 21.
    const double value = std::fabs(matrix[(s - 1) * kExtremeRows + quantity - 1]);
    const double best = std::fabs(matrix[(largest - 1) * kExtremeRows + quantity - 1]);
    // Equal magnitudes keep the earlier seed, and seed 1 compared with itself changes nothing.
    if (!(value <= best)) largest = s;
  }
  return largest;
}

// `what` names the statistic: its label in quotes, and of which quantity.
[[noreturn]] void refuse_statistic(const std::string& what, std::size_t nseeds, double value,
                                   std::size_t seed, double seed_value) {
  stop_with_error("The statistic " + what + " over seeds 1 to " + std::to_string(nseeds) + " is " +
                  number_text(value) + ", not a finite number: the seeds' values (largest " +
                  number_text(seed_value) + " m, seed " + std::to_string(seed) +
                  ") are too large for the statistics; the analysis is stopped.");
}

}  // namespace

// NaN compares false and so fails each requirement, and infinities lie beyond each upper limit.
// 1e-120 meets non_negative but not positive, whose lower end is 1e-100 and not just above 0.
bool meets(double value, Requirement requirement) {
  switch (requirement) {
    case Requirement::finite: return std::fabs(value) <= kLargest;
    case Requirement::non_negative: return value >= 0.0 && value <= kLargest;
    case Requirement::positive: return value >= kSmallestPositive && value <= kLargest;
    case Requirement::direction: return std::fabs(value) <= 360.0;
  }
  return false;
}

std::string number_text(double value) {
  // Settled before snprintf, whose spelling of NaN and infinity is left to the library, so the
  // messages read the same on each platform.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

// For a mu of -0.2 this gives "mu (mu) = -0.2 cannot be used: it must be zero or a positive number
// up to 1e+100."
std::string element_error(const ElementCheck& check) {
  return std::string(check.label) + " = " + number_text(check.value) + " cannot be used: it must be " +
         std::string(requirement_text(check.requirement)) + ".";
}

// The rows that apply keep the order of the table, and that order decides which of several bad
// elements is reported. An element can have two rows with different requirements, as w_s has:
// positive for soil models 2 and 3, zero allowed otherwise. Their conditions exclude each other,
// so just one is picked.
std::vector<ElementCheck> element_checks(const CaseInputRecord& input) {
  const CaseTraits traits = case_traits(input);
  std::vector<ElementCheck> checks;
  for (const TableRow& row : kTable) {
    if (row.read_when(traits)) checks.push_back({row.label, element_value(input, row), row.requirement});
  }
  return checks;
}

void check_analysis_inputs(const CaseInputRecord& input, const CallerArguments& caller) {
  check_counts(input);
  // Goes through the selected elements only, so a bad value that this case does not read does not
  // stop it.
  for (const ElementCheck& check : element_checks(input)) {
    if (!meets(check.value, check.requirement)) stop_with_error(element_error(check));
  }
  check_text(caller.results_folder, caller.results_folder_length, "results folder text");
  check_text(caller.job_name, caller.job_name_length, "job name");
}

void check_series_times(const CaseInputRecord& input) {
  // Needs check_counts to have passed: a negative row count would become a huge span, and t.back()
  // needs a row.
  const std::span<const double> t(input.series_time,
                                  static_cast<std::size_t>(*input.nr_of_timesteps_signal));
  // Comes before the end test, as a NaN in the last row would make that comparison false and let
  // the series through.
  check_time_column(t);
  check_series_reaches_end(input, t.size(), t.back());
}

void check_generated_rows_cover_analysis(const CaseInputRecord& in) {
  const HydroOptionsView options(in.hydro_options);
  const InputSeriesSource source = input_series_source(
      options[hydro_option::hydromodel], *in.waves_from_file, options[hydro_option::GenerateRegularWave]);
  const std::int32_t Nt = *in.nr_of_timesteps;
  const std::int32_t n = *in.nr_of_timesteps_signal;
  if (source != InputSeriesSource::irregular_waves || Nt == n) return;
  const TimeSettingsView time(in.time_settings);
  const double step = time[time_setting::delta_t_signal];
  // Rows finer than the analysis step are followed one per step and fall
  // behind from the second step on (from t_start >= 0, the rows start at 0).
  const bool finer = time[time_setting::t_start] >= 0.0 && Nt >= 3 &&
                     step * (1.0 + 1e-6) < time[time_setting::delta_t];
  // The factor 1 + 1e-6 keeps steps that differ by rounding from counting as finer. Rows 0.05 s
  // apart against an analysis step of 0.1 s stop here when t_start is 0 and Nt is 3 or more.
  if (finer) stop_with_error(kSeriesFallsBehindText);
  // The rows start at 0, so n of them end at (n - 1) * step: 1001 rows of 0.5 s reach 500 s.
  check_series_reaches_end(in, static_cast<std::size_t>(n), static_cast<double>(n - 1) * step);
}

// Opened for appending, so that the results of an earlier analysis stay as
// they are should this one be refused later; a file made only by the probe
// is removed again (the writer creates it).
void probe_results_file(const std::string& path) {
  // Asked before fopen, because mode "a" creates a missing file and the answer would then be yes
  // after each successful open.
  const bool existed = ::access(path.c_str(), F_OK) == 0;
  // Cleared so that a code left by an earlier call is not reported as the reason; if fopen fails
  // without setting errno, the fixed text is used.
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "a");
  if (file == nullptr) {
    const std::string reason = errno != 0 ? std::strerror(errno) : "cannot be opened";
    stop_with_error("Results file could not be created: " + path + " (" + reason + ").");
  }
  std::fclose(file);
  if (!existed) std::remove(path.c_str());
}

void check_seed_series(std::int32_t hydromodel, std::size_t seed, const SeedColumns& c) {
  const std::size_t n = c.t.size();
  enum Column : std::size_t { velocity, acceleration, horizontal, vertical };
  // A range test: it covers the models numbered from HYDRO_WAKE to HYDRO_FOURIER, so it depends on
  // how those constants are ordered.
  if (hydromodel >= HYDRO_WAKE && hydromodel <= HYDRO_FOURIER) check_rows(c.velocity, 1, n, velocity, seed, c.t);
  if (hydromodel == HYDRO_FOURIER) check_rows(c.acceleration, 1, n, acceleration, seed, c.t);
  if (hydromodel == HYDRO_FROM_SERIES) check_rows(c.horizontal_load, 1, n, horizontal, seed, c.t);
  // For the sine model only this load is checked here; the table asks it for FH_m and T_FH, and no
  // horizontal column is tested.
  if (hydromodel == HYDRO_FROM_SERIES || hydromodel == HYDRO_SINE) {
    check_rows(c.vertical_load, 1, n, vertical, seed, c.t);
  }
  if (is_wake_model(hydromodel)) {
    // The wake models compute rows 2 to n - 1 only; the end rows stay as given.
    for (const std::size_t row : {std::size_t{1}, n}) {
      check_rows(c.horizontal_load, row, row, horizontal, seed, c.t);
      check_rows(c.vertical_load, row, row, vertical, seed, c.t);
    }
  }
}

void check_seed_results(const SeedResultMatrices& r, std::size_t column, std::size_t seed,
                        std::span<const double> extremes) {
  const std::size_t m = r.rows;
  bool extremes_finite = true;
  // Gathers a flag instead of stopping, because the extremes carry no time of their own and are
  // counted with the last row below.
  for (const double e : extremes) extremes_finite = extremes_finite && std::isfinite(e);
  const std::vector<double>* series[] = {&r.displacement, &r.penetration, &r.velocity,
                                         &r.acceleration, &r.soil_force, &r.soil_force_undamped,
                                         &r.horizontal_load, &r.vertical_load, &r.plastic_displacement};
  for (std::size_t row = 1; row <= m; ++row) {
    bool finite = std::isfinite(r.time[row - 1]);
    // Each matrix holds m rows per seed column: with m = 100, column 3 and row 5 the index is 2 *
    // 100 + 5 - 1 = 204. The time is read without that offset, as one column serves for each seed.
    for (const std::vector<double>* s : series) finite = finite && std::isfinite((*s)[(column - 1) * m + row - 1]);
    // An extreme may be non-finite where each stored row is finite; the message then gives the
    // time of the last row. A bad row further up is met first and gives its own time.
    if (row == m) finite = finite && extremes_finite;
    if (finite) continue;
    stop_with_error("Seed " + std::to_string(seed) + " gives a non-finite result from t = " +
                    number_text(r.time[row - 1]) +
                    " s on (the time integration became unstable): the analysis is stopped.");
  }
}

void check_seed_displacement(std::size_t seed, std::span<const double> extremes) {
  const struct {
    std::string_view name;
    double value;
  } ends[] = {{"maximum", extremes[max_displacement]}, {"minimum", extremes[min_displacement]}};
  for (const auto& end : ends) {
    // Tighter than a test for finiteness: 1e200 stops here although it is a finite number, and NaN
    // fails the comparison and stops too.
    if (std::fabs(end.value) <= kLargest) continue;
    stop_with_error("Seed " + std::to_string(seed) + " gives a displacement " + std::string(end.name) +
                    " of " + number_text(end.value) +
                    " m, beyond 1e+100 m either way: that is not a stability result; the analysis "
                    "is stopped.");
  }
}

void check_seed_statistics(const SeedExtremeMatrices& extremes, std::size_t nseeds,
                           std::span<const double> statistics) {
  // The order must match the statistics columns, which run maxima, minima, absolute maxima for the
  // averages and again for the standard deviations.
  const std::span<const double> rows[] = {extremes.maxima, extremes.minima, extremes.abs_maxima};
  auto check = [&](std::size_t quantity, std::size_t column) {
    const double value = statistics[statistics_index(quantity, column)];
    if (std::isfinite(value)) return;
    // Column 5 gives (5 - 1) % 3 = 1, the minima, in agreement with its label "Std. dev. min.";
    // columns 2 and 5 thus share a matrix.
    const std::span<const double> matrix = rows[(column - 1) % 3];
    const std::size_t seed = largest_seed(matrix, quantity, nseeds);
    const std::string what = "\"" + std::string(kStatisticLabels[column - 1]) + "\" of " +
                             std::string(kQuantityHeadings[quantity - 1]);
    refuse_statistic(what, nseeds, value, seed, matrix[(seed - 1) * kExtremeRows + quantity - 1]);
  };
  for (std::size_t column = 1; column <= 6; ++column) check(1, column);
  // Two finite terms can still add up to infinity, as 1e308 + 1e308 does, so the sum gets its own
  // test. It runs between displacement and penetration, so a non-finite displacement statistic is
  // reported first.
  const double design = statistics[statistics_index(1, 3)] + statistics[statistics_index(1, 6)];
  if (!std::isfinite(design)) {
    const std::size_t seed = largest_seed(extremes.abs_maxima, 1, nseeds);
    refuse_statistic("\"DESIGN DISPLACEMENT (1 avg. + 1 std.dev.) [m]\"", nseeds, design, seed,
                     extremes.abs_maxima[(seed - 1) * kExtremeRows]);
  }
  for (std::size_t column = 1; column <= 6; ++column) check(2, column);
}

}  // namespace korva
