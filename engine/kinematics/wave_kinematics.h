// Wave kinematics: one design that turns the sea state into the time series
// of one wave-induced quantity at one point, held three times in the
// process: the surface elevation, and the horizontal flow velocities u
// (along x) and v (along y).  Each instance owns its frequency/direction
// grid, its table of wave components, its complex component amplitudes, its
// response point and its option text.  The elevation instance leads: it alone
// builds the amplitudes from the sea state and re-draws them per seed; the
// velocity instances copy its amplitudes, so that all three quantities of a
// seed belong to one sea surface.
//
// A synthesised series of N samples holds at sample n (1-based) the value at
// t = n dt; sample N is the value at t = 0 (the series is N dt periodic).
// Linear components sit on transform lines 1 .. nfreq.
//
// Indices of the query members are 1-based as the component set-up counts
// them (frequency i = 1 .. nfreq, direction j = 1 .. ndir, table row
// r = (i - 1) ndir + j); an index outside its range stops the run with an
// error line (status 1) instead of reading outside the arrays.
#pragma once

#include <array>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korva {

struct PairFrequencyInputs;

// The quantity an instance synthesises; it selects the transfer kernels.
enum class KinematicsQuantity { elevation, u, v };

inline constexpr std::size_t kKinematicsOptionLength = 20;

// The option text that selects the RAO path of the linear synthesis.
inline constexpr std::string_view kInputRaoOption = "input-rao";

// The grid and settings of one instance (angles rad, frequencies rad/s).
struct WaveGrid {
  std::int32_t n = 0;       // samples of a series = transform length N
  double dt = 0.0;          // time step, s
  double dw = 0.0;          // frequency step 2 pi / (N dt)
  double w_min = 0.0;       // lowest component frequency, dw
  double w_max = 0.0;       // highest component frequency, nfreq dw
  std::int32_t nfreq = 0;   // component frequencies, N / 4
  double theta_min = 0.0;   // direction range as passed
  double theta_max = 0.0;
  double dtheta = 0.0;      // stored direction step (1.0 for one direction)
  std::int32_t ndir = 0;    // grid directions
  std::int32_t ncomp = 0;   // components, nfreq ndir
  double x = 0.0;           // response point, m
  double y = 0.0;
  double bandwidth_factor = 0.0;          // as passed to the set-up
  double max_difference_frequency = 0.0;  // largest difference of second-order pairs
  std::int32_t phase_skip = 0;      // generator values skipped before the phases
  std::int32_t amplitude_skip = 0;  // ... before the stochastic factors
  bool stochastic = false;          // stochastic (Rayleigh) amplitudes on
  std::array<char, kKinematicsOptionLength> option{};  // blank-padded; "input-rao"
  // Velocity instances only: the vertical coordinate of the point (m, up from
  // the mean water level), the extrapolation height (m; > 0 switches the
  // extrapolation term on) and the extrapolation cut-off frequency (rad/s).
  double z = 0.0;
  double extrapolation_height = 0.0;
  double extrapolation_cutoff = 0.0;
};

// The wave components, one row per component (frequency index i, direction
// index j): row (i - 1) ndir + j, element (i - 1) ndir + (j - 1) of each
// column.
struct WaveComponentTable {
  std::vector<double> wave_number;  // k of frequency i, rad/m
  std::vector<double> direction;    // grid direction theta_min + (j - 1) dtheta, rad
  std::vector<double> omega;        // frequency i dw, rad/s
  std::vector<double> phase;        // random (or focused) phase, rad

  std::int32_t rows() const { return static_cast<std::int32_t>(omega.size()); }
};

// Complex amplitudes (m of elevation), ndir rows by nfreq columns,
// column-major: element (j, i) at (j - 1) + (i - 1) ndir.
struct ComponentAmplitudes {
  std::int32_t ndir = 0;
  std::int32_t nfreq = 0;
  std::vector<std::complex<double>> base;     // deterministic amplitudes
  std::vector<std::complex<double>> current;  // used by the synthesis

  bool has_shape(std::int32_t directions, std::int32_t frequencies) const {
    return ndir == directions && nfreq == frequencies;
  }
  // Sizes both arrays to (directions, frequencies), zero-filled.
  void resize(std::int32_t directions, std::int32_t frequencies);
  std::size_t element(std::int32_t j, std::int32_t i) const {
    return static_cast<std::size_t>(j - 1) +
           static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(ndir);
  }
};

class WaveKinematics {
 public:
  explicit WaveKinematics(KinematicsQuantity quantity) : quantity_(quantity) {}

  KinematicsQuantity quantity() const { return quantity_; }
  const WaveGrid& grid() const { return grid_; }
  const WaveComponentTable& table() const { return table_; }
  const ComponentAmplitudes& amplitudes() const { return amplitudes_; }

  // ---- Set-up ----

  // Sets the instance up for series of n samples of step dt (s): frequency
  // grid, direction grid from theta_min .. theta_max with step dtheta (rad;
  // equal angles, or a range that gives no whole step, give one direction
  // with step 1.0), wave numbers for `depth` (m) and g (m/s^2), phases drawn
  // after skipping phase_skip generator values, then:
  //   elevation: focused phases (if on), amplitude steps, amplitudes, point
  //     (0, 0), max difference frequency = last_argument 2 pi / T1 when
  //     last_argument > 0, else 4 pi / dt, elevation kernel constants;
  //   u and v: amplitude copies of the elevation instance (which must be set
  //     up first, with the same grid), point (0, 0, 0), velocity kernel
  //     constants, the elevation's max difference frequency, extrapolation
  //     cut-off = last_argument rad/s, or 4 pi / dt when it is negative.
  // n < 1 or dt <= 0 (or not finite) stops with an error line (status 1).
  void init_wave_components(std::int32_t n, double dt, double theta_min, double theta_max,
                            double dtheta, double depth, double g, std::int32_t phase_skip,
                            double last_argument);

  // Sets the horizontal response point (m).
  void set_response_point(double x, double y);

  // Copies `text` into the option, cut or blank-padded to 20 characters.
  void set_kinematics_option(std::string_view text);
  // True when the option is "input-rao" (trailing blanks ignored).
  bool uses_input_rao() const;

  // Copies base and current amplitudes into the caller's arrays of nd rows by
  // nf columns (leading dimension nd).  Nothing when nf <= 0; otherwise
  // (nd, nf) must be this instance's (ndir, nfreq) and both arrays hold at
  // least nd nf values, else an error line and status 1.
  void copy_complex_amplitudes(std::int32_t nd, std::int32_t nf,
                               std::span<std::complex<double>> base_out,
                               std::span<std::complex<double>> current_out) const;

  // nfreq := N / 4, w_min := dw, w_max := nfreq dw from the stored N and dw.
  void reset_frequency_grid();

  // The direction grid by the set-up's rule: theta_min .. theta_max (rad)
  // in whole steps near dtheta, the step stretched to end on theta_max;
  // equal angles, or a range of no whole step, give one direction with
  // step 1.0; then ncomp := ndir nfreq.  The table is laid out for the new
  // grid (each frequency's k kept, the new grid directions,
  // phases kept only when the shape is unchanged, else 0) and amplitudes of
  // another shape are sized anew with zeros, until rebuild_component_table
  // and the amplitudes' build or copy follow.  Too many directions or
  // components stop with an error line (status 1), the grid unchanged.
  void set_direction_range(double theta_min, double theta_max, double dtheta);
  // The component table alone, as the set-up builds it for the stored grid:
  // wave numbers for `depth` (m) and g (m/s^2), grid directions and
  // frequencies, phases drawn after skipping the stored phase skip (on the
  // elevation instance focused phases when the focused wave is on).  With
  // the generator where it stood at the set-up, the set-up's table bit for
  // bit.  Amplitudes untouched.
  void rebuild_component_table(double depth, double g);

  // ---- Queries ----
  std::int32_t get_fft_length() const { return grid_.n; }
  double get_frequency_step() const { return grid_.dw; }
  std::int32_t get_frequency_count() const { return grid_.nfreq; }
  std::int32_t get_direction_count() const { return grid_.ndir; }
  double get_max_difference_frequency() const { return grid_.max_difference_frequency; }
  // omega of table row 1 (stops when the table is empty).
  double get_first_frequency() const;
  double get_theta_min() const { return grid_.theta_min; }
  double get_direction_step() const { return grid_.dtheta; }
  // theta_min + (j - 1) dtheta, j = 1 .. ndir.
  double get_grid_direction(std::int32_t j) const;
  // Columns of table row r = 1 .. ncomp.
  double get_row_wave_number(std::int32_t r) const;
  double get_row_direction(std::int32_t r) const;
  double get_row_frequency(std::int32_t r) const;
  double get_row_phase(std::int32_t r) const;
  // k and omega of frequency i = 1 .. nfreq (row (i - 1) ndir + 1).
  double get_frequency_wave_number(std::int32_t i) const;
  double get_frequency_value(std::int32_t i) const;
  // Phase of direction j, frequency i.
  double get_component_phase(std::int32_t j, std::int32_t i) const;

  // ---- Random phases and amplitudes ----

  // Discards `skip` generator values (none when skip <= 0), then sets the
  // phase of every table row r, in row order, to 2 pi u(r).
  void draw_random_phases(std::int32_t skip);
  // Stores the stochastic-amplitude skip and switch.
  void set_stochastic_amplitudes(std::int32_t amplitude_skip, bool on);
  // Base and current amplitudes from the table and the sea state; focused
  // scaling when the focused wave is on; stochastic factors sqrt(-ln u) per
  // frequency when the switch is on (u = 0 taken as 2^-53).  Focused and
  // stochastic together stop the run (status 1).
  void build_component_amplitudes();
  // The Rayleigh factors alone, whatever the stochastic switch: discards the
  // stored amplitude skip of generator values, then per frequency i draws
  // one uniform u (0 taken as 2^-53) and sets current(j, i) := sqrt(-ln u)
  // base(j, i) for every direction j.  The draws of the stochastic branch
  // of advance_wave_components.
  void apply_rayleigh_factors();
  // Per seed: phase skip := phase_skip, new phases, amplitude skip :=
  // amplitude_skip, amplitudes rebuilt.
  void reseed_wave_components(std::int32_t phase_skip, std::int32_t amplitude_skip);
  // For n >= 1: phase skip += n, new phases, amplitudes rebuilt (stochastic:
  // amplitude skip += n).  Nothing for n < 1.  On a velocity instance:
  // `advance_velocity_components`.
  void advance_wave_components(std::int32_t n);

  // ---- Linear synthesis (elevation instance) ----

  // The linear series at the response point by one inverse FFT of length N:
  // prints "Linear response", fills series(1 .. N).  `series` must hold at
  // least N values, else an error line and status 1.
  void linear_response_fft(std::span<double> series);
  // t(n) := n dt, n = 1 .. N (at least N values).
  void fill_time_vector(std::span<double> t) const;
  // The same series by direct summation over components and times (grid
  // directions, amplitudes recomputed from the spectrum); progress lines.
  void linear_response_direct(std::span<double> series) const;
  // Line i of the linear transform: sum over directions of the linear
  // transfer function (drawn direction of frequency i; the instance's
  // kernel, velocity kernels at (x, y, z)) times the current amplitude; 0
  // for i outside 1 .. nfreq, and 0 without reading the direction when every
  // amplitude of frequency i is 0.
  std::complex<double> linear_line_value(std::int32_t i) const;
  // The RAO form: interpolated RAO i times current(1, i); 0 outside 1 .. nfreq.
  std::complex<double> linear_line_value_rao(std::int32_t i) const;

  // ==== BEGIN second-order and velocity members (second-order/velocity
  // module; this block may also add private data members) ====

  // ---- Velocity instances (u, v) ----

  // Stores the point (x, y, z in m, z up from the mean water level) and the
  // extrapolation height h (m; h > 0 switches the extrapolation term on),
  // then copies the elevation instance's base and current amplitudes (sized
  // again when their shape differs).  On the elevation instance, or when this
  // instance's ndir or nfreq differs from the elevation instance's: an error
  // line and status 1.
  void prepare_velocity_point(const std::array<double, 3>& point, double h);
  // Prints "Linear response"; linear(1 .. N) := the linear series at the
  // point (drawn directions), extrapolation(1 .. N) := the extrapolation
  // series when h > 0 (grid directions, frequencies above the extrapolation
  // cut-off left out), else zeros.  Velocity instances only; both outputs
  // hold at least N values, else an error line and status 1.
  void linear_response_fft(std::span<double> linear, std::span<double> extrapolation);
  // Line i of the extrapolation transform: the sum over directions j of the
  // extrapolation kernel at k_i (cos theta_j, sin theta_j) (grid direction)
  // and (x, y, h), times current(j, i); computed whatever the sign of h; 0
  // for i outside 1 .. nfreq or omega_i above the extrapolation cut-off.
  // Velocity instances only (else an error line and status 1).
  std::complex<double> extrapolation_line_value(std::int32_t i) const;
  // The velocity form of advance_wave_components: for n >= 1, phase skip +=
  // n and new phases of its own, the amplitude copies refreshed from the
  // elevation instance, then (stochastic switch on) amplitude skip += n and
  // the factors sqrt(-ln u) applied to its own copies.  Nothing for n < 1.
  void advance_velocity_components(std::int32_t n);

  // ---- Second-order synthesis (every instance) ----

  // total, sum_series, difference_series (each at least N values, else an
  // error line and status 1): the second-order series at the point, sample n
  // at t = n dt; total = sum + difference.  The elevation instance with the
  // option "input-rao" gives three zero series.  Pairs with a frequency above
  // the window's upper cut-off or further apart than the max difference
  // frequency are left out (both limits inclusive).
  void second_order_response_fft(std::span<double> total, std::span<double> sum_series,
                                 std::span<double> difference_series);
  // The two halves on their own (no option test), with their message and
  // progress lines.
  void sum_frequency_response_fft(std::span<double> sum_series);
  void difference_frequency_response_fft(std::span<double> difference_series);
  // Sum line b = 2 .. 2 nfreq and difference line b = 1 .. nfreq - 1 by the
  // literal pair loop (kernel per pair, both exclusions tested per pair); 0
  // for any other b.
  std::complex<double> sum_bin_value(std::int32_t b) const;
  std::complex<double> difference_bin_value(std::int32_t b) const;
  // One pair term of those loops, frequency indices 1 .. nfreq, the kernel
  // called with (n, m) in that order: w K+(n, m) sum_k,l A(l, m) A(k, n)
  // (w = 1 for n = m, else 2) and 2 K-(n, m) sum_k,l conj(A(l, m)) A(k, n);
  // 0 for an excluded pair or an index out of range.
  std::complex<double> sum_pair_value(std::int32_t n, std::int32_t m) const;
  std::complex<double> difference_pair_value(std::int32_t n, std::int32_t m) const;
  // The same series by summing in time over component pairs (grid
  // directions, amplitudes recomputed from the spectrum, no exclusions,
  // zero-frequency terms included); prints "Second-order response",
  // "     Initializing " and "     Timestep " lines.  The first sums all
  // ordered (direction, frequency) pairs with weight 1, the second frequency
  // pairs q <= p with weight 2 for q < p.
  void second_order_response_direct(std::span<double> total, std::span<double> sum_series,
                                    std::span<double> difference_series) const;
  // The pair sums' per-frequency inputs at the current amplitudes and point,
  // as the next second-order synthesis reads them, for the frequencies not
  // above `cut` (rad/s): omega, the drawn wave vectors, the amplitudes with
  // the phase factor and which frequencies have energy.
  void capture_pair_inputs(double cut, PairFrequencyInputs& out) const;
  void second_order_response_direct_triangular(std::span<double> total,
                                               std::span<double> sum_series,
                                               std::span<double> difference_series) const;

 private:
  void require_velocity_instance(std::string_view what) const;
  // Stops with an error line (status 1) when this velocity instance's ndir or
  // nfreq differs from the elevation instance's: the amplitude copies and the
  // pair sums need equal grids.
  void require_elevation_grid(std::string_view what) const;
  // sum_pair_value (sum_half) or difference_pair_value.
  std::complex<double> literal_pair_value(std::int32_t n, std::int32_t m, bool sum_half) const;
  // The frequencies that the pair sums and the amplitude copies share.
  std::int32_t pair_frequency_count() const;
  // Writes the real parts of the N lines in second_order_lines_ after the
  // backward transform into series(1 .. N) (line 0 to sample N); the
  // velocity linear and extrapolation series use it too.
  void transform_second_order_lines(std::span<double> series);
  // Fills second_order_lines_ with the bins of the sum half (true) or the
  // difference half by the tabulated pair loop.
  void accumulate_second_order_half(bool sum_half);
  // Second-order work arrays, kept so that a seed loop allocates nothing
  // after its first synthesis: the bins and the transform.
  std::vector<double> bin_re_;
  std::vector<double> bin_im_;
  std::vector<std::complex<double>> second_order_lines_;

 public:
  // ==== END second-order and velocity members ====

  // ==== BEGIN information files and record set-up (wave_info.cpp,
  // record_setup.cpp) ====

  // ---- Wave information files ----

  // The information-log name of the input file `name`: the trimmed name cut
  // before its first "." from the second character on (whole when it has
  // none), then "_info.log".  Never cut to a length, so that a long name
  // keeps its suffix and the log never takes the input's name.
  void set_info_log_name(std::string_view name);
  const std::string& info_log_name() const { return info_log_name_; }
  // Writes `text` and a line feed on `unit` (an open file).
  void write_info_line(std::FILE* unit, std::string_view text) const;
  // Elevation instance: writes the information log of the current set-up
  // for the input file `name` (the log name as set_info_log_name gives it);
  // mode "simulate" or "input-rao" adds the direction grid, spectra and
  // sea-state statistics, "input-wave" the measured record's statistics.
  // A log that cannot be written stops with an error line (status 1).
  void write_wave_info_log(std::string_view name, std::string_view mode);
  // Velocity instances: the velocity form (the grid lines, the direction
  // lines, spectra and Hs and Tz statistics; no T1, record or bandwidth).
  void write_wave_info_log(std::string_view name);
  // Elevation instance: "spectrum_stoch<n>.txt", a header and one row of
  // seven Ew.dE3 fields per component with a non-zero current amplitude
  // (omega, |A|^2 / (2 dw), |A|, Re A, Im A, grid direction in degrees,
  // phase), two empty lines after each frequency that gave a row.
  void write_stochastic_spectrum(std::int32_t n) const;

  // ---- Set-up from the measured wave record ----

  // Sets the instance up from the wave record read last: one direction
  // (theta_min kept), nfreq = N / 4, wave numbers for `depth` (m) and g
  // (m/s^2), no phases drawn; then
  //   elevation: amplitudes 1 .. nfreq of the record, point (0, 0), max
  //     difference frequency = last_argument 2 pi / Tm01c when
  //     last_argument > 0 and the record has a band, else 4 pi / dt,
  //     elevation kernel constants;
  //   u: as its spectral set-up (amplitude copies of the elevation, which
  //     must be set up first, point (0, 0, 0), extrapolation cut-off from
  //     last_argument).
  // No record read, an n or dt (s) other than the record's, or the v
  // instance: an error line and status 1.
  void init_wave_components_from_record(std::int32_t n, double dt, double depth, double g,
                                        double last_argument);
  // Elevation instance: base and current amplitude (1, i) := the record's
  // amplitude i, i = 1 .. nfreq (the grid must be the record's, else an
  // error line and status 1).
  void build_amplitudes_from_record();
  // Velocity instances: the amplitude copies sized and refilled from the
  // elevation instance; point and extrapolation height untouched.
  void refresh_velocity_amplitudes();
  // Elevation instance: the phase of every table row r := the focused phase
  // of its wave number along the drawn direction r (get_component_direction,
  // which stops for an index never drawn), then build_component_amplitudes.
  // With stochastic amplitudes on: the focused-wave error line, status 1.
  void build_amplitudes_with_drawn_focus();

 private:
  void require_elevation_instance(std::string_view what) const;
  std::string info_log_name_;

 public:
  // ==== END information files and record set-up ====

 private:
  void set_up_grid(std::int32_t n, double dt, double theta_min, double theta_max,
                   double dtheta);
  void build_component_table(double depth, double g);
  void finish_elevation_setup(double depth, double g, double bandwidth_factor);
  void finish_velocity_setup(double depth, double g, double cutoff);
  // The direction fields of the grid and ncomp by the set-up's rule.
  void set_direction_grid(double theta_min, double theta_max, double dtheta);
  // The table's rows for the stored grid: wave number wave_number_of(i) and
  // frequency i dw for frequency i, the grid directions, phases 0.
  template <class WaveNumberOf>
  void lay_out_table(WaveNumberOf wave_number_of);
  // Elevation instance with the focused wave on: the focused phase of every
  // row in place of its random one.
  void apply_focused_phases();
  std::size_t row_of(std::int32_t i, std::int32_t j) const {
    return static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(grid_.ndir) +
           static_cast<std::size_t>(j - 1);
  }
  // Fills lines 1 .. nfreq of `lines` (size N, zeroed) with `line(i)`, then
  // transforms and writes the real parts into series(1 .. N).
  template <class LineValue>
  void synthesise(std::span<double> series, LineValue line);
  void check_output(std::span<const double> series, std::string_view what) const;

  KinematicsQuantity quantity_;
  WaveGrid grid_;
  WaveComponentTable table_;
  ComponentAmplitudes amplitudes_;
  // Transform work array of N lines; kept between calls so that a seed loop
  // allocates nothing after its first synthesis.
  std::vector<std::complex<double>> lines_;
};

// The three instances.  Process state: they live as long as the library is
// loaded and every analysis sets them up again (elevation first, then u and
// v); one analysis runs at a time per process.
struct KinematicsInstances {
  WaveKinematics elevation{KinematicsQuantity::elevation};
  WaveKinematics u{KinematicsQuantity::u};
  WaveKinematics v{KinematicsQuantity::v};
};
KinematicsInstances& kinematics_instances();

// Shorthands for the three instances.
WaveKinematics& elevation_kinematics();
WaveKinematics& u_kinematics();
WaveKinematics& v_kinematics();

// Tests only: the three instances as at load.
void reset_kinematics_instances_for_testing();

}  // namespace korva
