/*
 * Computes the wave elevation and the horizontal velocities of one simulation at one point, keeps
 * them in process-wide series and writes them to text files on request. A compute call places the
 * quantity's kinematics instance at the point, sizes the series to the FFT length, fills the
 * linear and then the second-order series, and may end by writing and registering a file. The copy
 * functions read what the last compute call left in that shared state. A u or v file also reads
 * the elevation series for its last column, so the elevation of the same simulation must be
 * computed first.
 */
#include "engine/kinematics/simulation_results.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/foundation/clock.h"
#include "engine/foundation/fatal_error.h"
#include "engine/foundation/fixed_text.h"
#include "engine/foundation/messages.h"
#include "engine/foundation/number_forms.h"
#include "engine/foundation/output_registry.h"

namespace korva {

namespace {

// Built on the first call, so the state exists whichever function asks for it first. There is no
// locking: two simulations must not run at the same time.
SimulationResults& results_state() {
  static SimulationResults state;
  return state;
}

QuantitySeries& series_of(KinematicsQuantity q) {
  SimulationResults& r = results_state();
  if (q == KinematicsQuantity::elevation) return r.elevation;
  return q == KinematicsQuantity::u ? r.u : r.v;
}

WaveKinematics& instance_of(KinematicsQuantity q) {
  if (q == KinematicsQuantity::elevation) return elevation_kinematics();
  return q == KinematicsQuantity::u ? u_kinematics() : v_kinematics();
}

// The elevation instance sets the length for u and v as well; a negative length counts as 0.
std::size_t fft_length() {
  return static_cast<std::size_t>(std::max(elevation_kinematics().get_fft_length(), 0));
}

// A non-negative number with leading zeros in `width` characters; asterisks
// when it does not fit (or is negative).
std::string zero_padded(std::int32_t value, int width) {
  std::string digits = std::to_string(value);
  if (value < 0 || static_cast<int>(digits.size()) > width) return std::string(width, '*');
  return std::string(width - digits.size(), '0') + digits;
}

std::string two_digits(int value) { return zero_padded(value, 2); }

// A coordinate in fixed form, 10 characters with 2 decimals, without its
// leading and trailing blanks.
std::string coordinate_text(double value) {
  const std::string field = format_fixed(value, 10, 2);
  const std::size_t first = field.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : field.substr(first);
}

struct QuantityTexts {
  std::string_view file_part;    // after the output name
  std::string_view description;  // registry
  std::string_view variable;     // "elev(", "u(", "v("
};

// v is returned after the switch, so that the function ends in a return on each path.
QuantityTexts texts_of(KinematicsQuantity q) {
  switch (q) {
    case KinematicsQuantity::elevation:
      return {"_p", "Wave elevation", "elev("};
    case KinematicsQuantity::u:
      return {"U_p", "Velocity - u-comp", "u("};
    case KinematicsQuantity::v:
      break;
  }
  return {"V_p", "Velocity - v-comp", "v("};
}

// Looking at two of the vectors is enough, because size_quantity_series gives them all the same
// length. When the length is unchanged nothing is cleared or allocated, and the fill steps
// overwrite the old samples.
void size_if_needed(KinematicsQuantity q) {
  const std::size_t n = fft_length();
  QuantitySeries& s = series_of(q);
  if (s.time.size() == n && s.linear.size() == n) return;
  size_quantity_series(q, static_cast<std::int32_t>(n));
}

// The number in 3 characters (asterisks when it does not fit), built on the
// stack: this line is printed three times per seed.
void print_simulation_line(std::int32_t simulation) {
  char text[32];
  // -99 and 999 are the extremes that fit in three characters; 7 prints as "  7" and 1000 as
  // "***".
  if (simulation > 999 || simulation < -99) {
    std::snprintf(text, sizeof text, "Simulation no: ***");
  } else {
    std::snprintf(text, sizeof text, "Simulation no: %3d", static_cast<int>(simulation));
  }
  std::fputs("\n", stdout);
  print_message(text);
}

// The required size is the current FFT length, not the stored length of the series. A destination
// that is too short ends the run instead of receiving a cut series.
void check_destination(std::span<double> out, std::string_view what) {
  if (out.size() < fft_length()) {
    stop_with_error("Kinematics results, " + std::string(what) + ": destination holds " +
                    std::to_string(out.size()) + " values, fewer than the " +
                    std::to_string(fft_length()) + " samples of a series");
  }
}

void copy_linear(const QuantitySeries& s, std::span<double> out, std::string_view what) {
  check_destination(out, what);
  // Series that were not sized yet, or were released, are shorter than the FFT length; the
  // elements of `out` past their end then stay as the caller left them.
  const std::size_t n = std::min(fft_length(), s.linear.size());
  std::copy_n(s.linear.begin(), n, out.begin());
}

// Adds the stored second-order total, which for u and v already holds the extrapolation term, so
// callers must not add that term again.
void copy_total(const QuantitySeries& s, std::span<double> out, std::string_view what) {
  check_destination(out, what);
  const std::size_t n = std::min({fft_length(), s.linear.size(), s.second_order.size()});
  for (std::size_t i = 0; i < n; ++i) out[i] = s.linear[i] + s.second_order[i];
}

// Second-order series of the instance, or zeros (0 times the linear series)
// with linear only.
void fill_second_order(WaveKinematics& instance, QuantitySeries& s, bool linear_only) {
  if (linear_only) {
    // Multiplying is not the same as storing 0: a negative sample gives -0.0, and an infinite or
    // NaN sample gives NaN, so a bad linear series still shows in the second-order columns.
    for (std::size_t i = 0; i < s.linear.size(); ++i) s.second_order[i] = 0.0 * s.linear[i];
    std::copy(s.second_order.begin(), s.second_order.end(), s.sum.begin());
    std::copy(s.second_order.begin(), s.second_order.end(), s.difference.begin());
    return;
  }
  instance.second_order_response_fft(s.second_order, s.sum, s.difference);
}

// ---- the result file ----

std::string point_line(KinematicsQuantity q, const KinematicsPoint& p) {
  std::string line = " % Point = (";
  append_fixed(line, p.x, 8, 2);
  append_fixed(line, p.y, 8, 2);
  if (q != KinematicsQuantity::elevation) append_fixed(line, p.z, 8, 2);
  return line + " )";
}

// Each line starts with " %", which sets the text apart from the number rows below. A null `point`
// leaves out the point line, as the older writer needs.
std::string header(KinematicsQuantity q, const KinematicsPoint* point) {
  const LocalTime now = current_time();
  std::string h = " %\n";
  h += " % Date: " + zero_padded(now.year, 4) + "/" + two_digits(now.month) + "/" +
       two_digits(now.day) + "\n";
  h += " % Time: " + two_digits(now.hour) + "." + two_digits(now.minute) + "." +
       two_digits(now.second) + "\n";
  h += " %\n % Content of file:\n % 1. column: Time\n";
  h += " % 2. column: Total response (linear and second-order)\n";
  h += " % 3. column: Linear response\n";
  h += " % 4. column: Total second-order response\n";
  h += " % 5. column: Second-order response due to sum-frequencies\n";
  h += " % 6. column: Second-order response due to difference-frequencies\n";
  if (q != KinematicsQuantity::elevation) h += " % 7. column: In/out of fluid (1/0)\n";
  if (point != nullptr) h += point_line(q, *point) + "\n";
  return h + " %\n";
}

// Column 4 may differ from the sum of columns 5 and 6: above the mean water level it also holds
// the extrapolation term, which is not stored in either half.
void append_row(std::string& out, const QuantitySeries& s, std::size_t i, KinematicsQuantity q,
                double z) {
  append_exponent(out, s.time[i], 14, 6);
  append_exponent(out, s.linear[i] + s.second_order[i], 14, 6);
  append_exponent(out, s.linear[i], 14, 6);
  append_exponent(out, s.second_order[i], 14, 6);
  append_exponent(out, s.sum[i], 14, 6);
  append_exponent(out, s.difference[i], 14, 6);
  if (q != KinematicsQuantity::elevation) {
    // The flag compares the true height of the point with the surface: z = 1.0 under eta = 1.2
    // gives 1, z = 1.5 gives 0. A missing elevation sample counts as the mean water level.
    const double eta = i < s.elevation.size() ? s.elevation[i] : 0.0;
    append_integer(out, z <= eta ? 1 : 0, 3);
  }
  out += '\n';
}

// Writes the file; false (with an error line) when it cannot be created.
bool write_series_file(const std::string& name, KinematicsQuantity q, const KinematicsPoint& p,
                       bool with_point_line) {
  QuantitySeries& s = series_of(q);
  // The elevation is fetched before the file is opened, so a stop in the size check leaves no
  // empty file behind.
  if (q != KinematicsQuantity::elevation) {
    s.elevation.resize(s.linear.size());
    get_total_elevation(s.elevation);
  }
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (file == nullptr) {
    print_error("Kinematics result file " + name + " could not be created");
    return false;
  }
  // The whole text is built in memory and written with one call, which leaves a single result to
  // check.
  std::string text = header(q, with_point_line ? &p : nullptr);
  for (std::size_t i = 0; i < s.linear.size(); ++i) append_row(text, s, i, q, p.z);
  const bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // The file is closed even after a short write. The result of closing counts too, because
  // buffered data may fail to reach the disk only then.
  const bool closed = std::fclose(file) == 0;
  if (!ok || !closed) {
    print_error("Kinematics result file " + name + " could not be written completely");
    return false;
  }
  return true;
}

// For the output name "run", point 3 and simulation 2, u goes to "runU_p000003_s0002.txt" and the
// elevation to "run_p000003_s0002.txt".
void write_and_register(KinematicsQuantity q, const KinematicsPoint& p, std::int32_t point_number,
                        std::int32_t simulation) {
  QuantitySeries& s = series_of(q);
  const QuantityTexts t = texts_of(q);
  s.file_name = trim_trailing(s.output_name);
  s.file_name += t.file_part;
  s.file_name += zero_padded(point_number, 6);
  s.file_name += "_s";
  s.file_name += zero_padded(simulation, 4);
  s.file_name += ".txt";
  // A file that failed is not registered; write_series_file has already printed the error.
  if (!write_series_file(s.file_name, q, p, true)) return;
  std::string variable = std::string(t.variable) + coordinate_text(p.x) + "," + coordinate_text(p.y);
  // The elevation belongs to the surface, so its variable has a fixed 0.00 in place of z:
  // "elev(1.00,2.00,0.00,t)" beside "u(1.00,2.00,-3.00,t)".
  variable += q == KinematicsQuantity::elevation ? ",0.00,t)" : "," + coordinate_text(p.z) + ",t)";
  register_output_file(s.file_name, t.description, variable);
}

// Puts a velocity instance at the evaluation point; returns the
// extrapolation height (-1 without extrapolation).  Above the mean water
// level the series are taken at z = 0 and carried up by the extrapolation
// term.
double place_velocity_instance(WaveKinematics& instance, const KinematicsPoint& point,
                               bool extrapolation) {
  // With extrapolation, z = 2.5 is evaluated at 0 with height 2.5, while z = -3 stays at -3 with
  // height -1. Without it, z = 2.5 is evaluated at 2.5 and the height is again -1.
  const bool above = extrapolation && point.z > 0.0;
  const std::array<double, 3> at{point.x, point.y, above ? 0.0 : point.z};
  const double height = above ? point.z : -1.0;
  instance.prepare_velocity_point(at, height);
  return height;
}

void compute_velocity(KinematicsQuantity q, std::int32_t simulation, const KinematicsPoint& point,
                      std::int32_t point_number, bool extrapolation, bool write,
                      bool linear_only) {
  QuantitySeries& s = series_of(q);
  WaveKinematics& instance = instance_of(q);
  // Cleared first, so that a call without writing does not leave the name of an earlier file.
  s.file_name.clear();
  const double height = place_velocity_instance(instance, point, extrapolation);
  size_if_needed(q);
  print_simulation_line(simulation);
  instance.linear_response_fft(s.linear, s.extrapolation);
  fill_second_order(instance, s, linear_only);
  // This has to follow fill_second_order, which overwrites the total, and come before the file is
  // written. The linear series stays the one at z = 0.
  if (height > 0.0) {
    for (std::size_t i = 0; i < s.second_order.size(); ++i) s.second_order[i] += s.extrapolation[i];
  }
  if (write) write_and_register(q, point, point_number, simulation);
}

void set_output_name(KinematicsQuantity q, std::string_view name, std::int32_t count) {
  QuantitySeries& s = series_of(q);
  // The name is stored at fixed length; the code that builds file names trims the trailing blanks
  // again.
  s.output_name = padded(name, kOutputNameLength);
  s.simulation_count = count;
}

}  // namespace

SimulationResults& simulation_results() { return results_state(); }

// Assigns into the same object, so references obtained earlier stay valid, but the vectors they
// lead to are empty afterwards.
void reset_simulation_results_for_testing() { results_state() = SimulationResults{}; }

void size_quantity_series(KinematicsQuantity q, std::int32_t n) {
  QuantitySeries& s = series_of(q);
  // A negative n gives empty series, as n = 0 does.
  const std::size_t size = static_cast<std::size_t>(std::max(n, 0));
  for (std::vector<double>* v : {&s.time, &s.linear, &s.second_order, &s.sum, &s.difference}) {
    v->assign(size, 0.0);
  }
  if (q != KinematicsQuantity::elevation) {
    s.extrapolation.assign(size, 0.0);
    s.elevation.assign(size, 0.0);
  }
  // The times are filled only when the series can hold the instance's whole FFT length; with 8
  // samples and a length of 16 they stay 0. A negative length turns into a huge unsigned number
  // here and so skips the fill too.
  if (size > 0 && static_cast<std::size_t>(instance_of(q).get_fft_length()) <= size) {
    instance_of(q).fill_time_vector(s.time);
  }
}

void release_quantity_series(KinematicsQuantity q) {
  QuantitySeries& s = series_of(q);
  for (std::vector<double>* v : {&s.time, &s.linear, &s.second_order, &s.sum, &s.difference,
                                 &s.extrapolation, &s.elevation}) {
    // Swapping with an empty vector frees the memory, which clear() would keep. The next compute
    // call finds size 0 and sizes the series again.
    std::vector<double>().swap(*v);
  }
}

void compute_elevation_series(std::int32_t simulation, const KinematicsPoint& point,
                              std::int32_t point_number, bool write, bool linear_only) {
  constexpr KinematicsQuantity q = KinematicsQuantity::elevation;
  QuantitySeries& s = series_of(q);
  WaveKinematics& instance = elevation_kinematics();
  s.file_name.clear();
  // The point must be set before the synthesis below, which takes no coordinates of its own.
  instance.set_response_point(point.x, point.y);
  size_if_needed(q);
  print_simulation_line(simulation);
  instance.linear_response_fft(s.linear);
  fill_second_order(instance, s, linear_only);
  if (write) write_and_register(q, point, point_number, simulation);
}

// The heights returned for u and v are dropped, because no extrapolation term is added here.
void prepare_point_instances(const KinematicsPoint& point, bool extrapolation) {
  elevation_kinematics().set_response_point(point.x, point.y);
  place_velocity_instance(u_kinematics(), point, extrapolation);
  place_velocity_instance(v_kinematics(), point, extrapolation);
}

void compute_velocity_u_series(std::int32_t simulation, const KinematicsPoint& point,
                               std::int32_t point_number, bool extrapolation, bool write,
                               bool linear_only) {
  compute_velocity(KinematicsQuantity::u, simulation, point, point_number, extrapolation, write,
                   linear_only);
}

void compute_velocity_v_series(std::int32_t simulation, const KinematicsPoint& point,
                               std::int32_t point_number, bool extrapolation, bool write,
                               bool linear_only) {
  compute_velocity(KinematicsQuantity::v, simulation, point, point_number, extrapolation, write,
                   linear_only);
}

void get_linear_elevation(std::span<double> out) {
  copy_linear(results_state().elevation, out, "get_linear_elevation");
}
void get_total_elevation(std::span<double> out) {
  copy_total(results_state().elevation, out, "get_total_elevation");
}
void get_linear_u_series(std::span<double> out) {
  copy_linear(results_state().u, out, "get_linear_u_series");
}
void get_total_u_series(std::span<double> out) {
  copy_total(results_state().u, out, "get_total_u_series");
}
void get_linear_v_series(std::span<double> out) {
  copy_linear(results_state().v, out, "get_linear_v_series");
}
void get_total_v_series(std::span<double> out) {
  copy_total(results_state().v, out, "get_total_v_series");
}

void set_elevation_output_name(std::string_view name, std::int32_t count) {
  set_output_name(KinematicsQuantity::elevation, name, count);
}
void set_u_output_name(std::string_view name, std::int32_t count) {
  set_output_name(KinematicsQuantity::u, name, count);
}
void set_v_output_name(std::string_view name, std::int32_t count) {
  set_output_name(KinematicsQuantity::v, name, count);
}

// The point number has 4 digits here but 6 in the names built by write_and_register, so the two
// forms are not interchangeable.
std::string point_simulation_suffix(std::int32_t point_number, std::int32_t simulation) {
  std::string suffix = "_p";
  suffix += zero_padded(point_number, 4);
  suffix += "_s";
  suffix += zero_padded(simulation, 4);
  return suffix;
}

std::string simulation_suffix(std::int32_t simulation) {
  std::string suffix = "_";
  suffix += zero_padded(simulation, 3);
  return suffix;
}

std::string join_texts(std::string_view first, std::string_view second) {
  return std::string(trim_trailing(first)) + std::string(trim_trailing(second));
}

// A count of 0 or less writes nothing and returns 0. The compute calls are told not to write, so
// their point number 1 reaches no file name.
std::int32_t write_quantity_simulations(KinematicsQuantity q, const KinematicsPoint& point) {
  QuantitySeries& s = series_of(q);
  // u and v get parts of their own, so that the v files do not overwrite
  // the u files of the same simulation.
  const std::string_view part = q == KinematicsQuantity::elevation ? "_"
                                : q == KinematicsQuantity::u       ? "_u"
                                                                   : "_v";
  std::int32_t written = 0;
  for (std::int32_t f = 1; f <= s.simulation_count; ++f) {
    if (q == KinematicsQuantity::elevation) {
      compute_elevation_series(f, point, 1, false, false);
    } else {
      compute_velocity(q, f, point, 1, false, false, false);
    }
    // For the name "run", simulation 2 of u goes to "run_u002.txt" and that of the elevation to
    // "run_002.txt".
    const std::string name = std::string(trim_trailing(s.output_name)) + std::string(part) +
                             zero_padded(f, 3) + ".txt";
    // A file that fails is left out of the count, and the loop goes on with the next simulation.
    if (write_series_file(name, q, point, false)) ++written;
  }
  return written;
}

}  // namespace korva
