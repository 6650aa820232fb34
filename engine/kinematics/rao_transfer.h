// Response amplitude operators (RAOs) as the linear transfer function of a
// kinematics instance in place of the analytic kernels: a table of complex
// RAOs over frequency and direction read from a text file, interpolated to
// the component frequencies and to each component's direction, echoed to
// "rao-input.txt" and "rao-interp.txt" in the working folder.
//
// RAO file (values separated by blanks or commas; every read starts on a new
// line and may continue over several lines; the rest of its last line is
// ignored):
//   nfreq ndir
//   the nfreq frequencies, rad/s, ascending
//   the ndir directions, degrees, ascending
//   ndir x nfreq lines, direction by direction, frequency by frequency:
//   real and imaginary part of one RAO
#pragma once

#include <complex>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace korva {

struct RaoTable {
  std::int32_t nfreq = 0;
  std::int32_t ndir = 0;
  std::vector<double> frequencies;  // rad/s, as read
  std::vector<double> directions;   // rad (read in degrees)
  // Element (k, i), frequency k and direction i, at (k - 1) + (i - 1) nfreq.
  std::vector<std::complex<double>> values;
  // Every component interpolated at slot 1's mean wave direction instead of
  // its own drawn direction.
  bool mean_direction = false;
  // Component frequencies in component order, set once by the first
  // `set_rao_frequencies`.
  bool targets_set = false;
  std::vector<double> target_frequencies;
  // One RAO per target frequency, and the direction (rad) used for it; built
  // by `interpolate_raos`.
  bool interpolated = false;
  std::vector<std::complex<double>> interpolated_raos;
  std::vector<double> interpolation_directions;
};

// The RAO state.  Process state: it lives as long as the library is loaded;
// the table is replaced by every read.
RaoTable& rao_table();
// Tests only: the state as at load.
void reset_rao_table_for_testing();

// Reads the RAO file `file_name` (trailing blanks removed) into the table,
// stores the mean-direction switch, then writes "rao-input.txt".  A missing,
// short or unreadable file, or nfreq or ndir below 1, stops with an error
// line (status 1).
void read_raos(std::string_view file_name, bool mean_direction);

// Sets the target frequencies (rad/s) at the first call; later calls change
// nothing.
void set_rao_frequencies(std::span<const double> frequencies);

// Interpolates the table to every target frequency (per file direction),
// then to the target's direction (the mean direction, or the drawn direction
// of frequency index j), 0 outside the table's ranges; writes "rao-interp.txt".
void interpolate_raos();

// Interpolated RAO i, i = 1 .. number of targets, after `interpolate_raos`;
// otherwise an error line and status 1.
std::complex<double> get_rao(std::int32_t i);

// The echo of the table, as `read_raos` writes it, to `file_name`.
void write_rao_input(std::string_view file_name);

// The interpolated RAOs, as `interpolate_raos` writes them, to `file_name`;
// before any interpolation a warning line and no file.
void write_rao_interp(std::string_view file_name);

}  // namespace korva
