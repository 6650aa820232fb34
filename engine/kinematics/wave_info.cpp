// The two text files that describe a kinematics set-up: the wave
// information log (grid, spectra and sea-state statistics, or the measured
// record's statistics) and the listing of the current (stochastic)
// amplitudes.  No analysis writes them; they document a set-up for the
// engineer.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/foundation/clock.h"
#include "engine/foundation/fatal_error.h"
#include "engine/foundation/fixed_text.h"
#include "engine/foundation/free_format.h"
#include "engine/foundation/number_forms.h"
#include "engine/foundation/numeric.h"
#include "engine/kinematics/wave_kinematics.h"
#include "engine/seastate/directional_spreading.h"
#include "engine/seastate/input_wave.h"
#include "engine/seastate/sea_state_setup.h"
#include "engine/seastate/spectral_moments.h"

namespace korva {

namespace {

// Closes the file when a File goes out of scope without close_file, and drops the result of
// fclose; a writer that must know whether the data arrived has to go through close_file.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File create_file(const std::string& name, std::string_view what) {
  // An existing file of that name is emptied, and binary mode keeps line ends as they are written
  // on platforms that would translate them.
  File file(std::fopen(name.c_str(), "wb"));
  if (!file) stop_with_error("The " + std::string(what) + " " + name + " could not be created.");
  return file;
}

// Closes `file`, stopping when anything written was lost.
void close_file(File file, const std::string& name, std::string_view what) {
  // The error flag has to be read while the stream is still open. release() gives up ownership
  // before fclose, so the deleter does not close the stream a second time; and because fclose
  // flushes the buffer, a full disk may show up only in its result.
  const bool failed = std::ferror(file.get()) != 0;
  const bool closed = std::fclose(file.release()) == 0;
  if (failed || !closed) {
    stop_with_error("The " + std::string(what) + " " + name + " could not be written completely.");
  }
}

// A slot's stored name without the padding (blanks, or NULs when never set).
std::string_view trimmed_name(std::string_view name) {
  // The view needs its explicit length of 2, since a plain literal would end at the NUL and only
  // blanks would be stripped. A name of nothing but padding gives an empty view.
  const std::size_t end = name.find_last_not_of(std::string_view(" \0", 2));
  return end == std::string_view::npos ? std::string_view() : name.substr(0, end + 1);
}

// The label as written, followed by the values in their free-format
// columns (the label carries any leading blank of the line).
std::string labelled(std::string_view label, const FreeLine& values) {
  // Drops the first character of the free-format text, so `values` must hold at least one
  // character; substr(1) on an empty string throws.
  return std::string(label) + values.str().substr(1);
}

std::string real_line(std::string_view label, double value) {
  return labelled(label, FreeLine().real(value));
}

// A date or time field of two digits, zero-padded.
std::string two_digits(int value) {
  std::string text = std::to_string(value);
  if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
  return text;
}

std::string spreading_label(std::int32_t slot) {
  const SpreadingSlot& spreading = spreading_slot(slot);
  if (spreading_type_is(spreading, "COS2S")) return "cos-2s";
  if (spreading_type_is(spreading, "LONG-CRESTED")) return "Long crested waves";
  return std::string(trimmed_name({spreading.type_name.data(), spreading.type_name.size()}));
}

// The lines of the information log, each written through the instance's
// write_info_line.
class InfoWriter {
 public:
  // Keeps a reference and a bare pointer and owns neither, so the instance and the open file must
  // outlive the writer; closing stays with the function that made the file.
  InfoWriter(const WaveKinematics& instance, std::FILE* unit) : w_(instance), unit_(unit) {}

  void line(std::string_view text) const { w_.write_info_line(unit_, text); }
  void blank() const { line(FreeLine().str()); }

  void header(std::string_view input) const {
    const LocalTime now = current_time();
    line("C");
    line("C Information file");
    line("C");
    line("C Date: " + format_integer(now.year, 4) + "/" + two_digits(now.month) + "/" +
         two_digits(now.day));
    line("C Time: " + two_digits(now.hour) + "." + two_digits(now.minute) + "." +
         two_digits(now.second));
    line("C");
    line("C Input data: " + std::string(input));
    line("C");
  }

  void grid_lines() const {
    const WaveGrid& g = w_.grid();
    line(real_line(" Simulation time (sec): ", g.n * g.dt));
    line(real_line(" Time step       (sec): ", g.dt));
    blank();
    line(real_line(" Omega min   (rad/sec): ", g.w_min));
    line(real_line(" Omega max   (rad/sec): ", g.w_max));
    line(labelled(" No. of frequencies   : ", FreeLine().integer(g.nfreq)));
    blank();
  }

  // Directions, spectrum names and the Hs and Tz estimates of each slot.
  void sea_state_lines() const {
    const WaveGrid& g = w_.grid();
    line(real_line("Theta min       (deg): ", g.theta_min * rad_to_deg()));
    line(real_line("Theta max       (deg): ", g.theta_max * rad_to_deg()));
    line(labelled("No. of directions    : ", FreeLine().integer(g.ndir)));
    blank();
    const bool two_slots = spectrum_count() == 2;
    line(" Wave spectrum 1       : " + std::string(trimmed_name(slot_spectrum_type_name(1))));
    if (two_slots) {
      line(" Wave spectrum 2       : " + std::string(trimmed_name(slot_spectrum_type_name(2))));
    }
    line(" Directional spectrum 1: " + spreading_label(1));
    if (directional_mode() == 2) line(" Directional spectrum 2: " + spreading_label(2));
    blank();
    statistics(1);
    if (two_slots) {
      blank();
      statistics(2);
    }
  }

  // Prints Hs and then Tz, each three ways. The first uses the component grid's own bins 1 to
  // nfreq, the second the same band finely resolved, the third the whole spectrum: a gap between
  // the first two shows a coarse dw, a gap between the last two shows energy outside the band.
  void statistics(std::int32_t slot) const {
    const WaveGrid& g = w_.grid();
    const std::string spectrum = std::to_string(slot);
    line(" Estimated Hs (m) from spectrum " + spectrum + ":           ");
    three_lines(slot_significant_wave_height_discrete(g.dw, 1, g.nfreq, slot),
                slot_significant_wave_height_band(g.w_min, g.w_max, slot),
                slot_significant_wave_height(slot));
    blank();
    line(" Estimated Tz (sec) from spectrum " + spectrum + ":         ");
    three_lines(slot_zero_crossing_period_discrete(g.dw, 1, g.nfreq, slot),
                slot_zero_crossing_period_band(g.w_min, g.w_max, slot),
                slot_zero_crossing_period(slot));
  }

  void three_lines(double grid, double band, double full) const {
    line(real_line(" 1. w_min < w < w_max, spacing: dw        : ", grid));
    line(real_line(" 2. w_min < w < w_max, fine spacing       : ", band));
    line(real_line(" 3. w: Full range. Fine spacing.          : ", full));
  }

  void mean_period_lines() const {
    blank();
    line(" Estimated T1 (sec) from spectrum 1:         ");
    line(real_line(" Tm01                                     : ", mean_period_t1(1)));
  }

  void record_lines() const {
    line(" Wave elevation from file : " + std::string(trim_trailing(wave_record_file_name())));
    record_statistics(wave_record_hm0(), wave_record_tm02(), wave_record_tm01(),
                      " (no frequency cutoff)");
    blank();
    if (wave_record_has_cutoff()) {
      record_statistics(wave_record_hm0_cutoff(), wave_record_tm02_cutoff(),
                        wave_record_tm01_cutoff(), " (frequency cutoff)");
    } else {
      line("No frequency cut-off is specified");
    }
  }

  void record_statistics(double hm0, double tm02, double tm01, std::string_view note) const {
    line(real_line(" Hm0 from time series :", hm0) + " m" + std::string(note));
    line(real_line(" Tm02 from time series:", tm02) + " s" + std::string(note));
    line(real_line(" Tm01 from time series:", tm01) + " s" + std::string(note));
  }

  void bandwidth_lines() const {
    const WaveGrid& g = w_.grid();
    blank();
    // A factor of zero or below means no bandwidth limit. With a factor of 0.5 and Tm01 = 10 s the
    // printed bandwidth is 0.5 * 2 pi / 10 = 0.314 rad/s.
    if (g.bandwidth_factor > 0.0) {
      line(" Bandwidth option");
      line(real_line(" Bandwidth factor                         : ", g.bandwidth_factor));
      line(real_line(" Bandwidth                                : ", g.max_difference_frequency) +
           " rad/s  (factor*w1, w1=2*pi/Tm01)");
    } else {
      line(" No bandwidth option");
    }
  }

 private:
  const WaveKinematics& w_;
  std::FILE* unit_;
};

constexpr std::string_view kInfoLog = "information log";

}  // namespace

// The writers below call this before they create a file, so a call on the wrong instance leaves
// nothing on disk.
void WaveKinematics::require_elevation_instance(std::string_view what) const {
  if (quantity_ != KinematicsQuantity::elevation) {
    stop_with_error("Wave kinematics, " + std::string(what) +
                    ": a member of the elevation instance, called on a velocity instance");
  }
}

void WaveKinematics::set_info_log_name(std::string_view name) {
  const std::string_view trimmed = trim_trailing(name);
  // Cuts at the first dot after the first character, not the last: "run.v2.sim" gives
  // "run_info.log". A leading dot is kept as part of the name, and a name without a dot is kept
  // whole.
  const std::size_t dot = trimmed.size() > 1 ? trimmed.find('.', 1) : std::string_view::npos;
  info_log_name_.assign(trimmed.substr(0, dot));
  info_log_name_ += "_info.log";
}

void WaveKinematics::write_info_line(std::FILE* unit, std::string_view text) const {
  write_line(text, unit);
}

// Writes the elevation instance's log. The mode picks the middle part: "simulate" and "input-rao"
// print the spectra, "input-wave" the measured record, and another mode leaves just header, grid
// and bandwidth. The chosen log name stays in the instance after the call.
void WaveKinematics::write_wave_info_log(std::string_view name, std::string_view mode) {
  require_elevation_instance("write_wave_info_log");
  set_info_log_name(name);
  File file = create_file(info_log_name_, kInfoLog);
  const InfoWriter out(*this, file.get());
  out.header(trim_trailing(name));
  out.grid_lines();
  const std::string_view m = trim_trailing(mode);
  if (m == "simulate" || m == "input-rao") {
    out.sea_state_lines();
    out.mean_period_lines();
  } else if (m == "input-wave") {
    out.record_lines();
  }
  out.bandwidth_lines();
  close_file(std::move(file), info_log_name_, kInfoLog);
}

// The velocity instances' form takes no mode: it prints the sea state in every case, and no mean
// period or bandwidth lines.
void WaveKinematics::write_wave_info_log(std::string_view name) {
  require_velocity_instance("write_wave_info_log");
  set_info_log_name(name);
  File file = create_file(info_log_name_, kInfoLog);
  const InfoWriter out(*this, file.get());
  out.header(trim_trailing(name));
  out.grid_lines();
  out.sea_state_lines();
  close_file(std::move(file), info_log_name_, kInfoLog);
}

// Lists one row per component with energy, grouped by frequency. The current amplitudes are read,
// so random factors applied to them are included. n only numbers the file: 3 gives
// "spectrum_stoch3.txt".
void WaveKinematics::write_stochastic_spectrum(std::int32_t n) const {
  require_elevation_instance("write_stochastic_spectrum");
  const std::string name = "spectrum_stoch" + std::to_string(n) + ".txt";
  constexpr std::string_view what = "amplitude listing";
  File file = create_file(name, what);
  for (std::string_view header :
       {"% Stochastic wave amplitudes (non-zero values)", "% 1. column: wave frequency [rad/sec]",
        "% 2. column: wave spectrum [m*m/s]", "% 3. column: wave amplitude - abs value [m]",
        "% 4. column: wave amplitude - real part [m]",
        "% 5. column: wave amplitude - imag part [m]", "% 6. column: wave direction [deg]",
        "% 7. column: phase"}) {
    write_info_line(file.get(), header);
  }
  // Grid and amplitudes can differ in size, since the grid counts can change without a resize of
  // the amplitudes; the smaller count keeps both indices in range.
  const std::int32_t ndir = std::min(grid_.ndir, amplitudes_.ndir);
  const std::int32_t nfreq = std::min(grid_.nfreq, amplitudes_.nfreq);
  std::string row;
  for (std::int32_t i = 1; i <= nfreq; ++i) {
    bool any = false;
    for (std::int32_t j = 1; j <= ndir; ++j) {
      const std::complex<double> a = amplitudes_.current[amplitudes_.element(j, i)];
      const double modulus = std::abs(a);
      // Written this way round the test also skips a NaN modulus, which `modulus <= 0.0` would let
      // through.
      if (!(modulus > 0.0)) continue;
      const std::size_t r = row_of(i, j);
      // The table may hold fewer rows than the amplitudes have elements; later directions of this
      // frequency lie further on, so the inner loop ends.
      if (r >= table_.omega.size()) break;
      row.clear();
      // The density is won back from the modulus by undoing a = sqrt(2 S dw): a modulus of 0.2
      // with dw = 0.01 gives 0.04 / 0.02 = 2.
      for (double value : {table_.omega[r], modulus * modulus / (2.0 * grid_.dw), modulus,
                           a.real(), a.imag(), table_.direction[r] * rad_to_deg(),
                           table_.phase[r]}) {
        append_exponent_e3(row, value, 15, 6);
      }
      write_info_line(file.get(), row);
      any = true;
    }
    // Two empty lines end the block of a frequency that wrote at least one row; a frequency
    // without energy leaves no gap.
    if (any) {
      write_info_line(file.get(), "");
      write_info_line(file.get(), "");
    }
  }
  close_file(std::move(file), name, what);
}

}  // namespace korva
