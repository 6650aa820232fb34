// The series of one simulation at one point: the surface elevation and the
// horizontal velocities u and v, each as the linear series, the
// second-order total (sum plus difference terms, for u and v also the
// extrapolation term above the mean water level) and its two halves.  One
// result component per quantity asks its kinematics instance for the series
// and prints the simulation line; on request it writes the series to a text
// file in the working folder and registers that file.
//
// Series are 1-based as the synthesis counts them: sample i (element i - 1)
// belongs to t = i dt.  Their length is the elevation instance's FFT length
// N; they are sized when N changes (once per analysis), so a seed loop
// allocates nothing.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kinematics/wave_kinematics.h"

namespace korva {

// A point of the wave frame (m): z up from the mean water level, so the
// seabed lies at z = -d.
struct KinematicsPoint {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

inline constexpr std::size_t kOutputNameLength = 30;
inline constexpr std::string_view kDefaultOutputName = ".dummy";

// One quantity's series of the last simulation and its file settings.
struct QuantitySeries {
  std::vector<double> time;          // i dt
  std::vector<double> linear;
  std::vector<double> second_order;  // sum + difference (+ extrapolation for u, v)
  std::vector<double> sum;
  std::vector<double> difference;
  std::vector<double> extrapolation;  // u and v only
  std::vector<double> elevation;      // u and v: total elevation, for the file's fluid flag
  std::string output_name = std::string(kOutputNameLength, ' ');  // blank-padded
  std::int32_t simulation_count = 0;
  std::string file_name;  // name of the last written file (empty: none)
};

// The three components.  Process state: they live as long as the library is
// loaded, every analysis sizes them again and every simulation overwrites
// them; the getters return what the last simulation left.
struct SimulationResults {
  QuantitySeries elevation;
  QuantitySeries u;
  QuantitySeries v;
};
SimulationResults& simulation_results();

// Tests only: the three components as at load.
void reset_simulation_results_for_testing();

// Elevation of simulation F at (x, y) of `point` (z is not used): prints an
// empty line and "Simulation no: " with F in 3 characters, the linear
// series, then (unless linear_only) the second-order series; with `write`
// the file "<name>_p<pppppp>_s<FFFF>.txt" and its registry line.  The
// elevation instance must be set up.
void compute_elevation_series(std::int32_t simulation, const KinematicsPoint& point,
                              std::int32_t point_number, bool write = true,
                              bool linear_only = false);

// u (v) of simulation F at the point.  With `extrapolation` on and z > 0 the
// series are evaluated at z = 0 and the extrapolation term (height z) is
// added to the second-order total, also when linear_only.  File
// "<name>U_p..." ("<name>V_p...") with a 7th column: 1 when z is not above
// the total elevation of the same simulation, so the elevation must be
// computed first.  The instances must be set up (elevation first).
void compute_velocity_u_series(std::int32_t simulation, const KinematicsPoint& point,
                               std::int32_t point_number, bool extrapolation,
                               bool write = true, bool linear_only = false);
void compute_velocity_v_series(std::int32_t simulation, const KinematicsPoint& point,
                               std::int32_t point_number, bool extrapolation,
                               bool write = true, bool linear_only = false);

// Puts the three instances at the point as the next simulation's syntheses
// do (the elevation at (x, y); u and v at the evaluation point that the
// extrapolation rule gives, with the elevation's amplitudes copied), without
// synthesising or printing anything.
void prepare_point_instances(const KinematicsPoint& point, bool extrapolation);

// Copy N samples of the last simulation (N = the elevation instance's FFT
// length) into `out` (at least N values, else an error line and status 1):
// the linear series, or linear + second-order total sample by sample.
void get_linear_elevation(std::span<double> out);
void get_total_elevation(std::span<double> out);
void get_linear_u_series(std::span<double> out);
void get_total_u_series(std::span<double> out);
void get_linear_v_series(std::span<double> out);
void get_total_v_series(std::span<double> out);

// Store the output name (blank-padded or cut to 30 characters) and the
// simulation count.
void set_elevation_output_name(std::string_view name, std::int32_t count);
void set_u_output_name(std::string_view name, std::int32_t count);
void set_v_output_name(std::string_view name, std::int32_t count);

// Sizes a quantity's series to n samples (zeroed, time i dt from the
// elevation instance) or releases them.
void size_quantity_series(KinematicsQuantity quantity, std::int32_t n);
void release_quantity_series(KinematicsQuantity quantity);

// File-name parts: "_p" and "_s" with 4-digit numbers ("_p0001_s0002";
// asterisks when a number does not fit), and the 3-digit simulation suffix
// "_001".
std::string point_simulation_suffix(std::int32_t point_number, std::int32_t simulation);
std::string simulation_suffix(std::int32_t simulation);
// The two texts joined, each without trailing blanks.
std::string join_texts(std::string_view first, std::string_view second);

// The older writer of a quantity: for simulations 1 .. the stored count,
// computes both orders at the point (no extrapolation) and writes the six
// columns (u and v: seven) without the point line to
// "<name>_<FFF>.txt" (u: "<name>_u<FFF>.txt", v: "<name>_v<FFF>.txt"); no
// registry line.  Returns the number of files written.
std::int32_t write_quantity_simulations(KinematicsQuantity quantity, const KinematicsPoint& point);

}  // namespace korva
