// One seed: load series, initial penetration and soil set-up, then the
// incremental Newmark (average acceleration) integration with equilibrium
// iterations, sampled at the result time step.
#include "engine/solver/seed_simulation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>

#include "engine/foundation/fatal_error.h"
#include "engine/foundation/messages.h"
#include "engine/foundation/parameter_vectors.h"
#include "engine/foundation/process_exit.h"
#include "engine/solver/fourier_load_update.h"
#include "engine/solver/load_models.h"
#include "engine/solver/load_reduction.h"
#include "engine/solver/load_sampling.h"
#include "engine/solver/seed_counters.h"
#include "engine/solver/soil_model.h"
#include "engine/solver/soil_resistance.h"

namespace korva {

namespace {

// ---------------------------------------------------------------- settings

struct SeedCase {
  // Decides which loads are computed and whether they are corrected for the pipe's motion at each
  // iteration.
  std::int32_t hydro_code = HYDRO_FROM_SERIES;
  SoilModelCode soil_model = SoilModelCode::SOIL_FRICTION;
  double D = 0.0;      // total outer diameter
  double w_s = 0.0;    // submerged weight
  double mass = 0.0;   // total mass per length
  double damping = 0.0;  // alpha_m * mass
  double tmgrt = 0.0;
  // Filled for every load code: the wake models and the soil set-up also read its diameter or
  // water density.
  FourierCorrection fourier;
  SoilConstants soil;
  SamplingGrid grid;
  double dt_plot = 0.0;
  // Zero or less switches the iterations off, and each step then counts as converged.
  std::int32_t max_iterations = 0;
};

// Merges two options into one code. The penetration model matters for clay alone, where 2 and 3
// select the breakout variants; friction and sand ignore it.
SoilModelCode soil_model_code(std::int32_t soil_model, std::int32_t penetration_model) {
  switch (soil_model) {
    case 1:
      return SoilModelCode::SOIL_FRICTION;
    case 2:
      return SoilModelCode::SOIL_SAND;
    case 3:
      if (penetration_model == 2) return SoilModelCode::SOIL_CLAY_BREAKOUT_1;
      if (penetration_model == 3) return SoilModelCode::SOIL_CLAY_BREAKOUT_2;
      return SoilModelCode::SOIL_CLAY;
    default:
      stop_with_error("Unknown soil resistance model (SoilModel) " + std::to_string(soil_model) +
             ": only 1 (friction), 2 (sand) and 3 (clay) can be simulated.");
  }
}

// The result is kept in SoilConstants::s_u, and the input check, initial penetration and soil
// set-up read it from there, so all of them work with the same strength.
double chosen_strength(const SoilParametersView& soil, const SoilOptionsView& opt) {
  return opt[soil_option::InitialPenetrationModel] == 1 ? soil[soil::su] : soil[soil::su_z0];
}

// Gathers the step-independent part of the load correction, so that the trench factors are
// computed once per seed and not in every iteration.
FourierCorrection make_fourier_correction(const PipePropertiesView& pipe,
                                          const HydroParametersView& hydro,
                                          const HydroOptionsView& hopt,
                                          const SoilParametersView& soil,
                                          const SoilOptionsView& sopt, bool brelox) {
  FourierCorrection f;
  f.rho_w = hydro[hydro::rho_w];
  f.tmgrt = pipe[pipe::tmgrt];
  const bool own_diameter = switch_on(hopt[hydro_option::UserDefinedHydroDiameter]);
  // Marine growth adds its thickness on both sides: a diameter of 0.5 with 0.02 of growth gives a
  // load diameter of 0.54. This holds for a user-defined diameter too.
  f.D_L = (own_diameter ? pipe[pipe::D_hydro] : pipe[pipe::D]) + 2.0 * f.tmgrt;
  f.r_L = switch_on(hopt[hydro_option::IncludeLiftReduction]) ? hydro[hydro::r_L] : 1.0;
  f.brelox_alignment = brelox;
  // With shielding off, the trench factors keep their default of 1 and leave the loads alone.
  if (switch_on(sopt[soil_option::TrenchShielding])) {
    f.trench = trench_load_reduction(f.D_L, soil[soil::theta_t], soil[soil::z_t]);
  }
  return f;
}

// Collects what the soil step needs at each evaluation. The diameter here is the pipe's own,
// without the marine growth that enters the load diameter.
SoilConstants make_soil_constants(const PipePropertiesView& pipe, const HydroParametersView& hydro,
                                  const SoilParametersView& soil, const SoilOptionsView& sopt,
                                  const TimeSettingsView& time, bool reduced_build_up) {
  SoilConstants s;
  s.D = pipe[pipe::D];
  s.rho_w = hydro[hydro::rho_w];
  s.w_s = pipe[pipe::w_s];
  s.alpha_soil = soil[soil::alpha_soil];
  s.mu = soil[soil::mu];
  s.gamma_mark = soil[soil::gamma_mark];
  s.gamma_total = soil[soil::gamma_total];
  s.s_u = chosen_strength(soil, sopt);
  s.k_soil = soil[soil::k_soil];
  s.dt = time[time_setting::delta_t];
  s.reduced_penetration_build_up = reduced_build_up;
  return s;
}

// Settings that the integration, the soil model or the code-4 load terms
// would divide by or take roots of.
void check_case(const SeedCase& c, const HydroParametersView& hydro,
                const SoilParametersView& soil, const SoilOptionsView& sopt) {
  // Written as negated comparisons so that NaN is refused as well as zero and negative values. The
  // mean increment, which divides in the convergence test, relies on D being positive.
  if (!(c.D > 0.0) || !(c.mass > 0.0)) {
    stop_with_error("A seed needs a positive pipe diameter (D) and mass (m).");
  }
  // A single time point takes no step, so its time step may be anything; from two points on, dt is
  // a divisor in the Newmark constants and the load sampling.
  if (c.grid.Nt >= 2 && !(c.grid.dt > 0.0)) {
    stop_with_error("A seed needs a positive analysis time step (delta_t).");
  }
  SoilInputCheck s;
  s.model = c.soil_model;
  s.k_soil = c.soil.k_soil;
  s.w_s = c.w_s;
  s.s_u = c.soil.s_u;
  s.gamma_total = c.soil.gamma_total;
  s.gamma_mark = soil[soil::gamma_mark];
  s.St = soil[soil::St];
  s.z_ini = soil[soil::z_ini];
  s.user_penetration = switch_on(sopt[soil_option::UserDefinedPenetration]);
  s.initial_penetration_model = sopt[soil_option::InitialPenetrationModel];
  s.remoulded = switch_on(sopt[soil_option::RemouldedSoil]);
  check_soil_inputs(s);
  if (c.hydro_code == HYDRO_FOURIER && !(hydro[hydro::rho_w] > 0.0)) {
    stop_with_error("The Fourier load model needs a positive water density (rho_w).");
  }
}

// Translates the caller's option and parameter vectors into one SeedCase. The codes are refused
// first, since later choices branch on them; the numeric checks come last because they read the
// finished case.
SeedCase make_case(const SeedInputs& in) {
  const PipePropertiesView& pipe = in.pipe;
  const HydroParametersView& hydro = in.hydro;
  const HydroOptionsView& hopt = in.hydro_options;
  const SoilParametersView& soil = in.soil;
  const SoilOptionsView& sopt = in.soil_options;
  const TimeSettingsView& time = in.time;
  SeedCase c;
  c.hydro_code = hopt[hydro_option::hydromodel];
  if (!is_known_hydro_model(c.hydro_code)) {
    stop_with_error("Unknown hydrodynamic load model (hydromodel) " + std::to_string(c.hydro_code) +
           ": only the codes 0 to 5 can be simulated.");
  }
  c.soil_model = soil_model_code(sopt[soil_option::SoilModel],
                                 sopt[soil_option::InitialPenetrationModel]);
  c.D = pipe[pipe::D];
  c.w_s = pipe[pipe::w_s];
  c.mass = pipe[pipe::m];
  c.damping = pipe[pipe::alpha_m] * c.mass;
  c.tmgrt = pipe[pipe::tmgrt];
  c.fourier = make_fourier_correction(pipe, hydro, hopt, soil, sopt, in.brelox_alignment);
  c.soil = make_soil_constants(pipe, hydro, soil, sopt, time, in.reduced_penetration_build_up);
  c.grid = {in.Nt, time[time_setting::t_start], time[time_setting::delta_t], in.acceleration_given};
  c.dt_plot = time[time_setting::delta_t_plot];
  c.max_iterations = in.solver[solver_option::maxNrOfIterations];
  check_case(c, hydro, soil, sopt);
  return c;
}

// ---------------------------------------------------------- load series

struct SeedSeries {
  // Views into the caller's memory, not copies: model loads and the ramp overwrite the caller's
  // own columns through the writable spans.
  std::span<const double> t;
  std::span<double> U;
  std::span<const double> dUdt;
  std::span<double> F_h;
  std::span<double> F_v;
};

// Overwrites the loads according to the load code. A code that matches no branch keeps the loads
// that came in, and the sine model writes the horizontal load only, so the vertical one stays as
// supplied.
void fill_model_loads(const SeedCase& c, const HydroParametersView& hydro,
                      const HydroOptionsView& hopt, const SeedSeries& s,
                      LoadModelWorkspace& workspace) {
  const std::int32_t code = c.hydro_code;
  if (is_wake_model(code)) {
    const std::int32_t flow = hopt[hydro_option::flowtype];
    // For codes 2 and 3, flow types 1 and 3 force the current to zero even when U_c was supplied;
    // the other wake codes take U_c as given.
    const bool no_current = (code == 2 || code == 3) && (flow == 1 || flow == 3);
    WakeModelSettings w;
    w.load_diameter = c.fourier.D_L;
    w.rho_w = c.fourier.rho_w;
    w.code = code;
    w.flow_type = flow;
    w.roughness = hopt[hydro_option::roughness];
    w.smooth_wake = hopt[hydro_option::SmoothWakeVelocity];
    w.U_m = hydro[hydro::U_m];
    w.T = hydro[hydro::T];
    w.U_c = no_current ? 0.0 : hydro[hydro::U_c];
    w.Phi_t = hydro[hydro::Phi_t];
    wake_model_forces(w, s.t, s.U, s.F_h, s.F_v, workspace.wake);
  } else if (code == HYDRO_FOURIER) {
    fourier_model_forces(s.t, s.U, s.dUdt, c.fourier.D_L, c.fourier.rho_w,
                         hopt[hydro_option::roughness], s.F_h, s.F_v,
                         c.fourier.brelox_alignment, workspace.fourier);
  } else if (code == HYDRO_SINE) {
    sine_force_series(s.t, hydro[hydro::FH_m], hydro[hydro::T_FH], s.F_h);
  }
}

// Linear ramp over the series' own times before the ramp period ends.
void ramp_up(const SeedSeries& s, double period) {
  // Stops at the first time at or past the period, so the times must ascend. With a period of 100,
  // the row at t = 25 keeps a quarter of its load. Each load column is bounded separately because
  // it may be shorter than t.
  for (std::size_t i = 0; i < s.t.size() && s.t[i] < period; ++i) {
    if (i < s.F_h.size()) s.F_h[i] = s.F_h[i] * s.t[i] / period;
    if (i < s.F_v.size()) s.F_v[i] = s.F_v[i] * s.t[i] / period;
  }
}

// ------------------------------------------------------ initial penetration

double initial_soil_penetration(const SeedCase& c, const PipePropertiesView& pipe,
                                const SoilParametersView& soil, const SoilOptionsView& sopt) {
  // A penetration given by the user is final: neither the water-filled weight nor a lay factor is
  // applied to it.
  if (switch_on(sopt[soil_option::UserDefinedPenetration])) return soil[soil::z_ini];
  PenetrationSoil p;
  p.model = c.soil_model;
  p.initial_penetration_model = sopt[soil_option::InitialPenetrationModel];
  p.D = c.D;
  p.gamma_mark = soil[soil::gamma_mark];
  p.gamma_total = soil[soil::gamma_total];
  p.s_u = c.soil.s_u;
  p.rho_su = soil[soil::rho_su];
  p.Nc = soil[soil::Nc];
  p.delta_f = soil[soil::delta_mobilization];
  p.St = soil[soil::St];
  p.remoulded = switch_on(sopt[soil_option::RemouldedSoil]);
  p.EI = pipe[pipe::EI];
  p.T0 = pipe[pipe::T0];
  const double W = switch_on(sopt[soil_option::WaterFilledPenetration]) ? pipe[pipe::w_s_waterfilled]
                                                                       : c.w_s;
  // Penetration under the pipe's own weight, or under its water-filled weight when that option is
  // on. The laying cases below compete with this value.
  double z0 = initial_penetration(p, W, false);
  const double w_inst = pipe[pipe::w_s_installation];
  // Taking the maximum means that laying can deepen the pipe but never lift it. When both lay
  // options are on, the calculated factor wins and klay is not used.
  if (switch_on(sopt[soil_option::CalculatedLayFactor])) {
    z0 = std::max(z0, initial_penetration(p, w_inst, true));
  } else if (switch_on(sopt[soil_option::UserDefinedLayFactor])) {
    // The factor scales the load, not the depth: klay = 2 with an installation weight of 800 gives
    // the penetration under 1600.
    z0 = std::max(z0, initial_penetration(p, pipe[pipe::klay] * w_inst, false));
  }
  return z0;
}

// Builds the soil state from which the integration starts. It needs the final z0, so it has to
// follow initial_soil_penetration.
SoilState initial_soil_state(const SeedCase& c, const SoilParametersView& soil,
                             const SoilOptionsView& sopt, double z0) {
  SoilSetup s;
  s.model = c.soil_model;
  s.D = c.D;
  s.w_s = c.w_s;
  s.gamma_mark = soil[soil::gamma_mark];
  s.gamma_total = soil[soil::gamma_total];
  s.rho_w = c.fourier.rho_w;
  s.z0 = z0;
  // For D = 0.5 and z0 = 0.04 this gives 0.01 + 0.01 = 0.02.
  s.y_brk = 0.02 * c.D + 0.25 * z0;
  s.s_u = c.soil.s_u;
  s.alpha_brk = soil[soil::alpha_brk];
  s.su_sigmav_NC = soil[soil::su_sigmav_NC];
  s.gamma_pre = soil[soil::gamma_pre];
  s.m_OCR = soil[soil::m_OCR];
  s.kappa_active = soil[soil::kappa_active];
  s.kappa_passive = soil[soil::kappa_passive];
  s.su_active = soil[soil::su_active];
  s.su_passive = soil[soil::su_passive];
  s.k_soil = soil[soil::k_soil];
  s.clay_suction = switch_on(sopt[soil_option::ClaySuction]);
  return setup_soil_model(s);
}

// ---------------------------------------------------------- results

struct ResultSeries {
  std::span<double> time, u, v, a, R, R_nd, u_p;
  std::span<std::int32_t> soil_code;
  std::span<double> F_h, F_v, z;
  // Limits how many elements are stored. The single series may be shorter, which put() checks for
  // each one.
  std::size_t m = 0;  // elements the caller gave
};

// Writes the 1-based element e unless it lies beyond the caller's series.
template <typename T>
void put(std::span<T> series, std::size_t e, T value) {
  // Testing e >= 1 first keeps e - 1 from wrapping around for element 0; an empty series simply
  // receives nothing.
  if (e >= 1 && e <= series.size()) series[e - 1] = value;
}

// ---------------------------------------------------------- integration

struct Motion {
  double u = 0.0, v = 0.0, a = 0.0;
};

// Newmark constants for beta = 1/4, gamma = 1/2.
struct NewmarkConstants {
  // For dt = 0.1 the constants are a0 = 400, a1 = 20 and a2 = 40. They depend on dt alone, so one
  // set serves the whole seed.
  explicit NewmarkConstants(double dt)
      : a0(1.0 / (0.25 * dt * dt)), a1(0.5 / (0.25 * dt)), a2(1.0 / (0.25 * dt)) {}
  double a0;  // 1/(beta dt^2) = 4/dt^2
  double a1;  // gamma/(beta dt) = 2/dt
  double a2;  // 1/(beta dt) = 4/dt
};

// Integrates the motion of one seed. The calls must come as start(), run(), finish(): start()
// takes sample 0 and sets the reference increment, run() advances step by step, and finish()
// writes the last state and the summaries. In a step, the predictor moves x_, update_loads()
// refreshes applied_ from that motion, evaluate_soil() derives soil_ from prev_, and residual()
// measures the remaining imbalance, which iterate() then reduces.
class SeedIntegrator {
 public:
  // The case, input and result views are held by reference and must outlive the integrator. The
  // soil state is copied, into both the current and the previous state.
  SeedIntegrator(const SeedCase& c, const InputSeries& in, const ResultSeries& out,
                 SoilState soil)
      : c_(c), in_(in), out_(out), nm_(c.grid.dt), soil_(soil), prev_(soil) {}

  void start();
  void run();
  void finish(std::span<double> extremes, std::span<std::int32_t> counters);

 private:
  void step(std::int32_t i);
  void update_loads(double v, double a);
  void evaluate_soil();
  double residual() const;
  bool iterate(const HydroTerms& h, double dF_v);
  void track_extremes();
  void store(std::size_t element, double time);
  void store_if_due(std::int32_t i);

  const SeedCase& c_;
  const InputSeries& in_;
  const ResultSeries& out_;
  NewmarkConstants nm_;
  // Carries the sampling position from step to step, which is why samples must be requested in
  // ascending order without gaps.
  LoadSampleWindow window_;
  LoadSample sample_;
  SoilState soil_;
  // State at the start of the step. Each soil evaluation in the step starts from it, so repeated
  // trials do not accumulate.
  SoilState prev_;
  Motion x_;
  Motion x_prev_;
  AppliedLoads applied_;
  AppliedLoads applied_prev_;
  double U_e_ = 0.0;
  double r_ = 0.0;       // residual force carried into the next predictor
  double u_mean_ = 0.0;  // running mean increment
  // Number of result elements filled so far; it also fixes when the next one is due.
  std::size_t stored_ = 0;
  double u_max_ = 0.0, u_min_ = 0.0, z_max_ = 0.0, z_min_ = 0.0;
  SeedCounterRecord counters_;
  std::int32_t steps_taken_ = 0;
};

// Outside the Fourier model the loads do not depend on the pipe's motion, so the sample is used as
// it is. The Fourier loads depend on v, a and the current penetration and must be recomputed
// whenever the motion changes.
void SeedIntegrator::update_loads(double v, double a) {
  if (c_.hydro_code != HYDRO_FOURIER) {
    applied_ = {sample_.F_h, sample_.F_v};
    return;
  }
  const CorrectedLoads cl = correct_fourier_loads(c_.fourier, sample_, v, a, soil_.z);
  applied_ = cl.loads;
  U_e_ = cl.U_e;
}

void SeedIntegrator::start() {
  sample_ = sample_load_series(window_, in_, c_.grid, 0);
  U_e_ = sample_.U;
  // Gives the convergence test a positive reference from the outset; the first step replaces it.
  u_mean_ = 0.001 * c_.D;
  // The pipe starts at rest, so the initial loads are those for zero velocity and acceleration.
  update_loads(0.0, 0.0);
  // The extremes begin at the initial penetration, not at zero, so that a minimum of zero is not
  // reported for a pipe that never rose that far.
  z_max_ = z_min_ = soil_.z;
  stored_ = out_.m >= 1 ? 1 : 0;
  put(out_.time, 1, c_.grid.t_start);
  put(out_.u, 1, 0.0);
  put(out_.v, 1, 0.0);
  put(out_.a, 1, 0.0);
  put(out_.z, 1, soil_.z);
  put(out_.u_p, 1, soil_.u_p);
  put(out_.soil_code, 1, soil_.soil_code);
  put(out_.F_h, 1, applied_.F_h);
  put(out_.F_v, 1, applied_.F_v);
}

// Passes the motion and vertical load at both ends of the step. The result goes into soil_, while
// prev_ provides the starting state.
void SeedIntegrator::evaluate_soil() {
  const TrialMotion m{x_prev_.u, x_.u, x_prev_.v, x_.v, x_prev_.a, x_.a,
                      applied_prev_.F_v, applied_.F_v};
  soil_resistance_step(c_.soil, m, prev_, soil_);
}

// Horizontal force left unbalanced. Only the structural mass and damping appear, because the
// Fourier loads already respond to v and a through update_loads(); the hydrodynamic terms of h
// serve the stiffness alone.
double SeedIntegrator::residual() const {
  return applied_.F_h - soil_.R - (c_.mass * x_.a + c_.damping * x_.v);
}

// Equilibrium iterations of step i; false when they ran out without meeting
// the convergence test.
bool SeedIntegrator::iterate(const HydroTerms& h, double dF_v) {
  const double M_t = c_.mass + h.M_h;
  const double cap = 100.0 * c_.D;
  for (std::int32_t j = 1; j <= c_.max_iterations; ++j) {
    // After a flagged reversal the start state takes over the new soil code, so that the remaining
    // evaluations of this step begin from it.
    if (soil_.reversal_processed) prev_.soil_code = soil_.soil_code;
    const SoilTerms st = split_soil_terms(soil_.soil_code, soil_.k, c_.soil.alpha_soil,
                                          c_.soil.mu, soil_.s, h.k_L, dF_v, x_.v);
    // The soil part is rebuilt in every pass because its code, stiffness and velocity can change;
    // the hydrodynamic terms stay those of the step's start.
    const double K = nm_.a0 * M_t + nm_.a1 * (c_.damping + h.c_h + st.C_s) + st.K_s;
    const double delta = std::min(cap, r_ / K);
    // The same increment updates all three quantities through a1 and a0, which keeps them
    // consistent with the Newmark relations.
    x_.u += delta;
    x_.v += nm_.a1 * delta;
    x_.a += nm_.a0 * delta;
    update_loads(x_.v, x_.a);
    evaluate_soil();
    // Refreshed before the convergence test, so that even the last pass leaves the current
    // imbalance for the next step's predictor.
    r_ = residual();
    // Relative to the mean step increment: with a mean of 0.002, a correction below 2e-8 ends the
    // iterations.
    if (std::abs(delta) / u_mean_ < 1e-5) return true;
  }
  // With iterations switched off there was no test to fail, so the step is not counted as
  // unconverged.
  return c_.max_iterations < 1;
}

void SeedIntegrator::step(std::int32_t i) {
  // These copies must precede any change in the step: the soil evaluation and the load increments
  // are measured against them.
  prev_ = soil_;
  x_prev_ = x_;
  applied_prev_ = applied_;
  // Saved because the new sample and the load correction overwrite both values, while the
  // hydrodynamic terms need them at both ends of the step.
  const double U_e_prev = U_e_;
  const double F_v_sampled_prev = sample_.F_v;

  sample_ = sample_load_series(window_, in_, c_.grid, i);
  HydroTerms h;
  if (c_.hydro_code == HYDRO_FOURIER) {
    // New flow sample with the motion of the step's start: the pipe has not moved yet, so the
    // increments below reflect the change of flow, plus any change of penetration since the last
    // load update.
    const CorrectedLoads cl = correct_fourier_loads(c_.fourier, sample_, x_.v, x_.a, soil_.z);
    applied_ = cl.loads;
    U_e_ = cl.U_e;
    h = fourier_hydro_terms(c_.fourier, U_e_prev, U_e_, F_v_sampled_prev, sample_.F_v, cl.r, x_.v);
  } else {
    applied_ = {sample_.F_h, sample_.F_v};
  }
  const double dF_h = applied_.F_h - applied_prev_.F_h;
  const double dF_v = applied_.F_v - applied_prev_.F_v;

  // Predictor with the soil terms of the step's start.
  const SoilTerms st = split_soil_terms(prev_.soil_code, soil_.k, c_.soil.alpha_soil, c_.soil.mu,
                                        soil_.s, h.k_L, dF_v, x_.v);
  const double M_t = c_.mass + h.M_h;
  const double C_t = c_.damping + h.c_h + st.C_s;
  const double K_star = nm_.a0 * M_t + nm_.a1 * C_t + st.K_s;
  // Effective load of the incremental Newmark form. Adding r_ passes on the imbalance left by the
  // previous step, which would otherwise build up as drift.
  const double R_star =
      dF_h + st.P_s + r_ + M_t * (nm_.a2 * x_.v + 2.0 * x_.a) + 2.0 * x_.v * C_t;
  double du = R_star / K_star;
  if (du > 100.0 * c_.D) {
    du = 100.0 * c_.D;
    counters_.count_capped_increment();
  }
  // The new acceleration and velocity both need the old velocity, so it is kept before x_ is
  // overwritten.
  const double v_old = x_.v;
  x_.u += du;
  x_.a = nm_.a0 * du - nm_.a2 * v_old - x_.a;
  x_.v = nm_.a1 * du - v_old;
  // Average over the steps so far of the predictor increment plus 0.001 D. For D = 0.5, increments
  // of 0.002 and then 0.001 give 0.0025 and then 0.002. The added term keeps the mean positive
  // while the pipe stands still.
  u_mean_ = ((i - 1) * u_mean_ + std::abs(du) + 0.001 * c_.D) / i;

  // Loads come before soil, since the soil evaluation reads the new vertical load, and the
  // residual needs both.
  update_loads(x_.v, x_.a);
  // Cleared ahead of the first evaluation, so that a reversal from an earlier step cannot change
  // this step's starting code in iterate().
  soil_.reversal_processed = false;
  evaluate_soil();
  r_ = residual();
  if (!iterate(h, dF_v)) counters_.count_unconverged_step(i);

  // Extremes, results and the buoyancy check follow the iterations, so they see the accepted state
  // and not the trial positions.
  track_extremes();
  store_if_due(i);
  counters_.note_vertical_load(applied_.F_v, c_.w_s);
}

void SeedIntegrator::track_extremes() {
  u_max_ = std::max(u_max_, x_.u);
  u_min_ = std::min(u_min_, x_.u);
  z_max_ = std::max(z_max_, soil_.z);
  z_min_ = std::min(z_min_, soil_.z);
}

// Writes the complete current state to the 1-based element e; put() drops whatever a shorter
// series cannot hold.
void SeedIntegrator::store(std::size_t e, double time) {
  put(out_.time, e, time);
  put(out_.u, e, x_.u);
  put(out_.v, e, x_.v);
  put(out_.a, e, x_.a);
  put(out_.R, e, soil_.R);
  put(out_.R_nd, e, soil_.R_nd);
  put(out_.u_p, e, soil_.u_p);
  put(out_.soil_code, e, soil_.soil_code);
  put(out_.F_h, e, applied_.F_h);
  put(out_.F_v, e, applied_.F_v);
  put(out_.z, e, soil_.z);
}

void SeedIntegrator::store_if_due(std::int32_t i) {
  const double t = i * c_.grid.dt;
  // The element after stored_ is due at stored_ * dt_plot. With dt = 0.25 and dt_plot = 1, element
  // 2 is taken at step 4. A step stores at most one element, so a plot step finer than dt yields
  // one element per step.
  if (stored_ >= out_.m || t < static_cast<double>(stored_) * c_.dt_plot) return;
  ++stored_;
  store(stored_, t);
}

// Nt - 1 is formed only for Nt >= 2: any count of the caller stays defined.
void SeedIntegrator::run() {
  for (std::int32_t i = 1; i < c_.grid.Nt; ++i) step(i);
  steps_taken_ = c_.grid.Nt >= 2 ? c_.grid.Nt - 1 : 0;
}

// Must follow run(), whose step count gives the final time.
void SeedIntegrator::finish(std::span<double> extremes, std::span<std::int32_t> counters) {
  if (out_.m >= 1) {
    if (steps_taken_ == 0) {
      // No soil step has been evaluated: no soil force yet.
      soil_.R = 0.0;
      soil_.R_nd = 0.0;
    }
    // The last element always holds the final state and replaces anything stored there; elements
    // between the last one due and this one are not written.
    store(out_.m, steps_taken_ * c_.grid.dt);
  }
  SeedExtremes values{};
  values[max_displacement] = u_max_;
  values[min_displacement] = u_min_;
  values[max_penetration] = z_max_;
  values[min_penetration] = z_min_;
  // Stops at the shorter of the two, so an empty span, used when the caller wants no extremes, is
  // left alone.
  for (std::size_t k = 0; k < extremes.size() && k < values.size(); ++k) extremes[k] = values[k];
  counters_.write(counters);
}

}  // namespace

// Runs one seed from settings to results. The settings are checked before any load is written, so
// a refused seed leaves the caller's series untouched.
void simulate_seed(const SeedInputs& in, const SeedOutputs& out, LoadModelWorkspace& workspace) {
  const SeedCase c = make_case(in);
  const SeedSeries series{in.t, in.U, in.dUdt, in.F_h, in.F_v};
  fill_model_loads(c, in.hydro, in.hydro_options, series, workspace);
  // The ramp follows the load models because they would overwrite it. It works in place, so loads
  // supplied by the caller come back ramped.
  if (in.solver[solver_option::RampUp] == 1) ramp_up(series, in.ramp_up_period);

  const double z0 = initial_soil_penetration(c, in.pipe, in.soil, in.soil_options);
  const SoilState soil_state = initial_soil_state(c, in.soil, in.soil_options, z0);

  // A read-only view of the same memory, so the integrator sees the computed and ramped loads
  // without a copy.
  const InputSeries input{series.t, series.U, series.dUdt, series.F_h, series.F_v};
  const SeedResultSeries& r = out.series;
  const ResultSeries results{r.time,        r.displacement,         r.velocity,
                             r.acceleration, r.soil_force,          r.soil_force_undamped,
                             r.plastic_displacement, r.soil_code,   r.horizontal_load,
                             r.vertical_load, r.penetration,         out.m};

  SeedIntegrator integrator(c, input, results, soil_state);
  integrator.start();
  integrator.run();
  // Both summaries are optional; a null pointer becomes an empty span, into which finish() writes
  // nothing.
  integrator.finish(out.extremes != nullptr ? std::span<double>(*out.extremes) : std::span<double>(),
                    out.counters != nullptr ? std::span<std::int32_t>(*out.counters)
                                            : std::span<std::int32_t>());
}

}  // namespace korva
