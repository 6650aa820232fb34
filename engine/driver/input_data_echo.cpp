/*
 * Composes the input-data section of the results overview in one string and hands it to
 * write_results_file in a single call. write_input_data_echo checks the seed arrays first, then
 * runs the append functions in the order in which their sections appear in the file. They share
 * only that string and the constant ResultsContext, so changing the order of the calls changes
 * just the layout. Most values are echoed as given; switches, the results mode and the ramp-up
 * period are shown as interpreted, and entries without an input get a fixed text.
 */
#include <string>
#include <string_view>

#include "engine/driver/results_files.h"
#include "engine/driver/results_output.h"
#include "engine/foundation/number_forms.h"

namespace korva {

namespace {

// The longest 32-bit integer, -2147483648, takes 11 characters, so 12 holds it with one to spare.
constexpr int kIntegerWidth = 12;
// With 15 decimals and the point, 9 of the 25 characters remain for the sign and the whole part:
// 123456789 fits, -123456789 does not.
constexpr int kRealWidth = 25;
constexpr int kRealDigits = 15;

// One line of the section, line feed included.
void line(std::string& out, std::string_view text) {
  out += text;
  out += '\n';
}

void heading(std::string& out, std::string_view text) {
  constexpr std::string_view rule = "------------------------------";
  line(out, rule);
  line(out, text);
  line(out, rule);
}

// Label line, value line, empty line.
class EntryWriter {
 public:
  // Keeps a reference and no other state, so the string must outlive the writer. Entries and
  // direct appends to the same string can be mixed freely and come out in call order.
  explicit EntryWriter(std::string& out) : out_(out) {}

  void text(std::string_view label, std::string_view value) {
    line(out_, label);
    line(out_, value);
    out_ += '\n';
  }
  void integer(std::string_view label, std::int64_t value) {
    line(out_, label);
    append_integer(out_, value, kIntegerWidth);
    // The first line feed ends the value line, since append_integer adds none; the second makes
    // the empty line.
    out_ += "\n\n";
  }
  void real(std::string_view label, double value) {
    line(out_, label);
    append_fixed(out_, value, kRealWidth, kRealDigits);
    out_ += "\n\n";
  }
  // Only 1 is on for the engine, so every other value is echoed as off.
  void toggle(std::string_view label, std::int32_t value) {
    // A setting of 2 thus reads "False", and the raw number does not appear in the file.
    text(label, switch_on(value) ? "True" : "False");
  }
  void note(std::string_view label, std::string_view fixed_text) { text(label, fixed_text); }

 private:
  std::string& out_;
};

// A mode outside the three named ones does not stop the run here: the word ERROR goes into the
// file and the section continues. The returned views point to literals and stay valid.
std::string_view results_mode_word(std::int32_t mode) {
  switch (mode) {
    case RESULTS_DETAILED: return "Yes";
    case RESULTS_NONE: return "No";
    case RESULTS_OVERVIEW: return "overview";
    default: return "ERROR";
  }
}

void append_preamble(std::string& out) {
  // Sets the section apart from what the file already holds, as it is appended.
  out += "\n\n\n";
  line(out, "==================================== INPUT DATA ====================================");
  line(out, "The current analysis is based on the following input data:");
  out += '\n';
  heading(out, "KORVA version number");
  // Both version texts of this preamble are constants, not taken from the context, so they have to
  // be kept up to date here by hand.
  line(out, "V2.0.0");
  out += '\n';
  heading(out, "KORVA Case File version number");
  line(out, "v1.0");
  out += '\n';
}

// The model choices are echoed as their raw option numbers, so an unknown number is still visible;
// only the results mode is turned into a word.
void append_input_specification(std::string& out, const ResultsContext& c) {
  EntryWriter entry(out);
  heading(out, "Input specification");
  entry.note("KORVA Set-up (GUI only)", "N/A");
  entry.integer("Hydrodynamic load model (hydromodel)", c.hydro_options[hydro_option::hydromodel]);
  entry.integer("Wave time series type (GenerateRegularWave)",
                c.hydro_options[hydro_option::GenerateRegularWave]);
  entry.integer("Select flow type (flowtype)", c.hydro_options[hydro_option::flowtype]);
  entry.integer("Soil resistance model (SoilModel)", c.soil_options[soil_option::SoilModel]);
  entry.integer("Initial penetration model (InitialPenetrationModel)",
                c.soil_options[soil_option::InitialPenetrationModel]);
  entry.note("Plot options (plotOption)", "N/A");
  entry.text("Write results to file (sResultsToFile)", results_mode_word(c.results_mode));
}

void append_cross_section(std::string& out, const ResultsContext& c) {
  EntryWriter entry(out);
  const auto& pp = c.pipe_properties;
  heading(out, "Cross-sectional data");
  entry.toggle("Include calculated lay factor", c.soil_options[soil_option::CalculatedLayFactor]);
  entry.toggle("Include user-defined lay factor", c.soil_options[soil_option::UserDefinedLayFactor]);
  entry.toggle("Calculate Initial penetration based on water-filled pipe",
               c.soil_options[soil_option::WaterFilledPenetration]);
  entry.toggle("User defined hydrodynamic diameter",
               c.hydro_options[hydro_option::UserDefinedHydroDiameter]);
  entry.real("Dhydro (D_hydro)", pp[pipe::D_hydro]);
  entry.real("Dtotal (D)", pp[pipe::D]);
  entry.real("ws (w_s)", pp[pipe::w_s]);
  entry.real("ws,inst (w_s_installation)", pp[pipe::w_s_installation]);
  entry.real("ws,waterfilled (w_s_waterfilled)", pp[pipe::w_s_waterfilled]);
  entry.real("mtotal (m)", pp[pipe::m]);
  entry.real("tmgrt (m)", pp[pipe::tmgrt]);
  entry.real("klay (m)", pp[pipe::klay]);
  entry.real("EI (EI)", pp[pipe::EI]);
  entry.real("T0 (T0)", pp[pipe::T0]);
  entry.real("alpha_m (alpha_m)", pp[pipe::alpha_m]);
  // This entry and the next have no element in the context, so the text stands where a value
  // would.
  entry.note("kpipe (k)", "k is currently hardcoded in KORVA");
  entry.note("alpha_k (alpha_k)", "alpha_k is currently hardcoded in KORVA");
}

// Each value is printed whatever the switches say: z_ini appears even when the user-defined
// initial penetration is off. A value in the file is therefore no sign that the analysis used it.
void append_soil(std::string& out, const ResultsContext& c) {
  EntryWriter entry(out);
  const auto& sp = c.soil_parameters;
  heading(out, "Soil variables");
  entry.toggle("Consider remoulded soil", c.soil_options[soil_option::RemouldedSoil]);
  entry.toggle("Account for clay suction", c.soil_options[soil_option::ClaySuction]);
  entry.toggle("User-defined initial penetration", c.soil_options[soil_option::UserDefinedPenetration]);
  entry.toggle("Consider shielding from trench", c.soil_options[soil_option::TrenchShielding]);
  entry.real("ksoil (k_soil)", sp[soil::k_soil]);
  entry.real("mu (mu)", sp[soil::mu]);
  entry.real("alpha,soil (alpha_soil)", sp[soil::alpha_soil]);
  entry.real("gamma_s_mark (gamma_mark)", sp[soil::gamma_mark]);
  entry.real("gamma_total (gamma_total)", sp[soil::gamma_total]);
  entry.real("su (su)", sp[soil::su]);
  entry.real("su,z=0 (su_z0)", sp[soil::su_z0]);
  entry.real("rho_su (rho_su)", sp[soil::rho_su]);
  entry.real("delta_f (delta_mobilization)", sp[soil::delta_mobilization]);
  entry.real("St (St)", sp[soil::St]);
  entry.real("Nc (Nc)", sp[soil::Nc]);
  entry.real("su_sigmav_NC (su_sigmav_NC)", sp[soil::su_sigmav_NC]);
  entry.real("alpha_brk (alpha_brk)", sp[soil::alpha_brk]);
  entry.real("gamma_pre (gamma_pre)", sp[soil::gamma_pre]);
  // Reads the same element as the entry above, so the two printed values are always equal.
  entry.real("OCR (= gamma_pre)", sp[soil::gamma_pre]);
  entry.real("m_OCR (m_OCR)", sp[soil::m_OCR]);
  entry.real("kappa_passive (kappa_passive)", sp[soil::kappa_passive]);
  entry.real("su_passive (su_passive)", sp[soil::su_passive]);
  entry.real("kappa_active (kappa_active)", sp[soil::kappa_active]);
  entry.real("su_active (su_active)", sp[soil::su_active]);
  entry.real("z_ini (z_ini)", sp[soil::z_ini]);
  entry.real("z_t (z_t)", sp[soil::z_t]);
  entry.real("theta_t (theta_t)", sp[soil::theta_t]);
}

void append_hydrodynamics(std::string& out, const ResultsContext& c) {
  EntryWriter entry(out);
  const auto& hp = c.hydro_parameters;
  const auto& ho = c.hydro_options;
  heading(out, "Hydrodynamic variables");
  entry.integer("Wave Spectrum (SpectrumSpecification)", ho[hydro_option::SpectrumSpecification]);
  entry.integer("Wave Order (WaveOrder)", ho[hydro_option::WaveOrder]);
  entry.toggle("Smooth wake velocity", ho[hydro_option::SmoothWakeVelocity]);
  entry.toggle("Include lift reduction factor", ho[hydro_option::IncludeLiftReduction]);
  entry.real("Tstorm (Tstorm)", hp[hydro::Tstorm]);
  entry.real("rho_water (rho_w)", hp[hydro::rho_w]);
  entry.real("depth (depth)", hp[hydro::depth]);
  entry.real("href (WaveVelRefHeight)", hp[hydro::WaveVelRefHeight]);
  entry.real("Hs (Hs)", hp[hydro::Hs]);
  entry.real("Tp (Tp)", hp[hydro::Tp]);
  entry.real("gamma (SpectrumPeakedness)", hp[hydro::SpectrumPeakedness]);
  entry.real("theta_w (theta_w)", hp[hydro::theta_w]);
  entry.real("n (n_spreading)", hp[hydro::n_spreading]);
  // Comes from the integer options rather than from hydro_parameters, hence an integer among the
  // real values.
  entry.integer("ks/D (roughness)", ho[hydro_option::roughness]);
  entry.real("Um (U_m)", hp[hydro::U_m]);
  entry.real("T (T)", hp[hydro::T]);
  entry.real("Uc (U_c)", hp[hydro::U_c]);
  entry.real("Phi_t (Phi_t)", hp[hydro::Phi_t]);
  entry.real("FH,m (FH_m)", hp[hydro::FH_m]);
  entry.real("TF,H (T_FH)", hp[hydro::T_FH]);
  entry.note("r_y (r_H)", "r_y is currently hardcoded in KORVA");
  entry.real("r_perm,z (r_L)", hp[hydro::r_L]);
}

// Reads both seed arrays without checking them, so the caller must have made sure that they hold
// the given number of seeds.
void append_seed_table(std::string& out, const ResultsContext& c, std::int32_t seeds) {
  out += "Seed no. ";
  append_text(out, "Phase (seedArray_phase)", 25);
  append_text(out, "Short crested sea (seedArray_crest)", 27);
  out += '\n';
  // Seeds are numbered from 1 in the file but indexed from 0 in the arrays. With zero or a
  // negative count the loop is skipped, leaving the header line and the empty line.
  for (std::int32_t i = 1; i <= seeds; ++i) {
    const auto index = static_cast<std::size_t>(i - 1);
    out += "Seed ";
    // "Seed ", two digits and ": " make 9 characters, as many as "Seed no. " in the header; this
    // holds up to seed 99.
    append_integer(out, i, 2);
    out += ": ";
    append_integer(out, c.seed_array_phase[index], 15);
    append_integer(out, c.seed_array_crest[index], 25);
    out += '\n';
  }
  out += '\n';
}

void append_random_seeds(std::string& out, const ResultsContext& c, std::int32_t seeds) {
  EntryWriter entry(out);
  heading(out, "Random seed generation");
  // The same element from which write_input_data_echo takes the seeds argument, so a positive
  // number shown here equals the number of table rows.
  entry.integer("Nseeds (numseeds)", c.hydro_options[hydro_option::numseeds]);
  append_seed_table(out, c, seeds);
}

void append_time_series(std::string& out, const ResultsContext& c) {
  EntryWriter entry(out);
  const auto& ts = c.time_settings;
  // Decides both the switch and the period below. With RampUp 0 and a RampUpPeriod of 100 the file
  // shows "False" and zero, not 100.
  const std::int32_t ramp_up = c.solver_options[solver_option::RampUp];
  heading(out, "Timeseries variables");
  entry.toggle("Include ramp-up period", ramp_up);
  entry.real("tstart (t_start)", ts[time_setting::t_start]);
  entry.real("delta_t (delta_t)", ts[time_setting::delta_t]);
  entry.integer("Nt (NrOfTimesteps)", c.nr_of_timesteps);
  entry.real("delta_t,signal (delta_t_signal)", ts[time_setting::delta_t_signal]);
  entry.integer("Nt,signal (NrOfTimesteps_signal)", c.nr_of_timesteps_signal);
  // The solver ramps up only for 1; for it every other value means none.
  entry.real("T,ramp (RampUpPeriod)", switch_on(ramp_up) ? c.ramp_up_period : 0.0);
  entry.note("delta_t,plot (delta_t_plot)", "N/A");
}

void append_dynamic_solution(std::string& out, const ResultsContext& c) {
  EntryWriter entry(out);
  heading(out, "Dynamic solution variables");
  // This entry appears only when the alignment is on, and the next only when the build-up is off.
  // A file with neither line thus means alignment off and build-up on.
  if (c.brelox_alignment) entry.note("Align with BRELOX - value (BreloxAlignment)", "True");
  if (!c.reduced_penetration_build_up) {
    entry.note("Reduced penetration build-up on clay - value (ReducedPenetrationBuildUp)", "False");
  }
  entry.note("beta", "beta is currently hardcoded in KORVA");
  entry.note("gamma_sol", "gamma_sol is currently hardcoded in KORVA");
  entry.note("yconv,min", "gamma_conv_min is currently hardcoded in KORVA");
  entry.note("epsilon", "epsilon is currently hardcoded in KORVA");
  entry.integer("N_iter,max (maxNrOfIterations)", c.solver_options[solver_option::maxNrOfIterations]);
}

}  // namespace

// Both exits pass on the result of the helper they call, so the caller learns the outcome from the
// return value.
bool write_input_data_echo(const ResultsContext& context) {
  const std::string path = results_overview_path(context);
  const std::int32_t seeds = context.hydro_options[hydro_option::numseeds];
  // Must come before the text is built, because append_seed_table relies on it. If either array
  // fails the check, no part of the section is written.
  if (!results_output::holds(context.seed_array_phase, seeds) ||
      !results_output::holds(context.seed_array_crest, seeds)) {
    return report_incomplete_results(context, path);
  }
  std::string text;
  // Only a size estimate; the string still grows if needed. A seed row takes 5 + 2 + 2 + 15 + 25 +
  // 1 = 50 characters, within the 64 allowed, so 10 seeds reserve 12928. A negative count is taken
  // as 0, since its cast to std::size_t would give a huge number and make reserve throw.
  text.reserve(12288 + 64 * static_cast<std::size_t>(seeds > 0 ? seeds : 0));
  append_preamble(text);
  append_input_specification(text, context);
  append_cross_section(text, context);
  append_soil(text, context);
  append_hydrodynamics(text, context);
  append_random_seeds(text, context, seeds);
  append_time_series(text, context);
  append_dynamic_solution(text, context);
  // Appending keeps the earlier content of the overview, so a second call for the same path would
  // add the section again.
  return write_results_file(context, path, text, results_output::WriteMode::append_existing);
}

}  // namespace korva
