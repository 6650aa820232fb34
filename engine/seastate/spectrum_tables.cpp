/*
 * Writes spectra and directional spreading as plain-text plot files, one per slot and type, with
 * header lines that start with a percent sign. The dispatching writers choose by the slot's type
 * name and do nothing for a name they do not cover. The chosen writer opens a PlotFile, writes the
 * header from the slot's parameters, then the rows, and the destructor closes the file.
 * Single-peak spectra can be written on a grid derived from the peak period or on the caller's
 * grid; both use the same file name, so the later one replaces the earlier.
 */
#include "engine/seastate/spectrum_tables.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>
#include <string_view>

#include "engine/foundation/fatal_error.h"
#include "engine/foundation/fixed_text.h"
#include "engine/foundation/free_format.h"
#include "engine/foundation/messages.h"
#include "engine/foundation/number_forms.h"
#include "engine/seastate/directional_spreading.h"
#include "engine/seastate/frequency_window.h"
#include "engine/seastate/sea_state_setup.h"
#include "engine/seastate/spectral_density.h"
#include "engine/seastate/two_peak_spectra.h"
#include "engine/seastate/wave_spectra.h"

namespace korva {

namespace {

constexpr std::string_view kDashLine = "% -------------------------------------";
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// The grid step of the peak-period files is 0.001 Tp with 0.001 kept as
// the single-precision value it was written as.
constexpr double kPeakGridFactor = 0.001f;

// One plot file, replaced if it exists.  A file that cannot be created is
// told on the console; its lines are then dropped.
class PlotFile {
 public:
  PlotFile(std::string_view stem, std::int32_t slot) {
    sea_state_slot(slot);  // stops for a slot other than 1 and 2
    // For example, stem "JONSWAP" and slot 2 give JONSWAP_2.txt, relative to the current
    // directory.
    name_ = std::string(stem) + (slot == 1 ? "_1.txt" : "_2.txt");
    file_ = std::fopen(name_.c_str(), "w");
    if (!file_) print_error("Could not create " + name_ + ": " + std::strerror(errno));
  }
  ~PlotFile() {
    if (file_) std::fclose(file_);
  }
  // The object owns the FILE handle, so a copy would close it a second time.
  PlotFile(const PlotFile&) = delete;
  PlotFile& operator=(const PlotFile&) = delete;

  void line(std::string_view text) {
    // With no file open the text is dropped here, so the writers run on without checking whether
    // the file was created.
    if (file_) write_line(text, file_);
  }
  void line(const FreeLine& l) { line(l.str()); }
  // Goes through FreeLine and gets the free-format layout, whereas line(std::string_view) passes
  // on a finished row.
  void text(std::string_view text) { line(FreeLine().text(text)); }
  void value(std::string_view label, std::size_t width, double v) {
    line(FreeLine().text(padded(label, width)).real(v));
  }
  // Dash line, the column lines, dash line.
  void columns(std::initializer_list<std::string_view> lines) {
    text(kDashLine);
    for (std::string_view l : lines) text(l);
    text(kDashLine);
  }

 private:
  std::string name_;
  std::FILE* file_ = nullptr;
};

constexpr std::string_view kOmegaColumn = "% 1. column: w (radians/second)";
constexpr std::string_view kDensityColumn = "% 2. column: S(w)";

// Width 14 is the length of "% Tp (seconds)", the longest label here, so the values line up.
void pm_header(PlotFile& f, const SeaStateSlot& s) {
  f.text(kDashLine);
  f.text("% Pierson-Moskowitz spectrum");
  f.value("% Hs (metre)", 14, s.hs);
  f.value("% Tp (seconds)", 14, s.tp);
  f.value("% alpha", 14, s.alpha_pm);
  f.columns({kOmegaColumn, kDensityColumn});
}

void jonswap_header(PlotFile& f, const SeaStateSlot& s) {
  f.text(kDashLine);
  f.text("% JONSWAP spectrum");
  f.value("% Hs (metre)", 14, s.hs);
  f.value("% Tp (seconds)", 14, s.tp);
  f.value("% gamma", 14, s.gamma);
  f.value("% tau_a", 14, s.sigma_a);
  f.value("% tau_b", 14, s.sigma_b);
  f.value("% alpha", 14, s.alpha_j);
  f.columns({kOmegaColumn, kDensityColumn});
}

// Stops before the column lines because the two TMA writers differ there: two columns in
// write_tma_file, four in write_tma_table.
void tma_parameters(PlotFile& f, const SeaStateSlot& s) {
  f.text(kDashLine);
  f.text("% TMA spectrum");
  f.value("% Hs (metre)", 15, s.hs);
  f.value("% Tp (seconds)", 15, s.tp);
  f.value("% gamma", 15, s.gamma);
  f.value("% depth (metre)", 15, s.depth);
  f.value("% tau_a", 15, s.sigma_a);
  f.value("% tau_b", 15, s.sigma_b);
  f.value("% alpha", 15, s.alpha_j);
}

// For densities that come without the window. slot_spectral_density already includes it and must
// not be passed through here, or the window would count twice.
double windowed(double density, double omega) { return density * window_factor(wave_spectra().window, omega); }

using SlotDensity = double (*)(double omega, std::int32_t slot);

// Rows omega, S W on the peak-period grid, the last row the first beyond
// 5 omega_p.
void peak_grid_rows(PlotFile& f, std::int32_t slot, SlotDensity density) {
  const SeaStateSlot& s = sea_state_slot(slot);
  // Written as a negated test so that a NaN Tp is refused too. With Tp = 0 the step would be 0,
  // omega would stay at 0 and the loop below would not end.
  if (!(s.tp > 0.0 && std::isfinite(s.tp) && std::isfinite(s.omega_p))) {
    stop_with_error("Spectrum file needs a peak period Tp that is positive and finite");
  }
  const double step = kPeakGridFactor * s.tp;
  const double last = 5.0 * s.omega_p;
  // The row count is about 5 omega_p / (0.001 Tp) and grows quickly for small Tp, hence the 64-bit
  // counter. For Tp = 10 and omega_p = 0.6283 the step is 0.01 and the limit 3.1415, so the last
  // row is j = 315 at 3.15.
  for (std::int64_t j = 1;; ++j) {
    // Multiplying by the row number keeps rounding from building up as it would with repeated
    // addition.
    const double omega = static_cast<double>(j) * step;
    f.line(FreeLine().real(omega).real(windowed(density(omega, slot), omega)));
    // Tested after the row is written, which is what puts one row beyond the limit into the file.
    if (omega > last || !std::isfinite(omega)) break;
  }
}

void given_grid_rows(PlotFile& f, double omega0, double d_omega, std::int32_t n, std::int32_t slot,
                     SlotDensity density) {
  // n counts rows, not intervals: omega0 = 0.2, d_omega = 0.1 and n = 4 give 0.2, 0.3, 0.4 and
  // 0.5. With n of 0 or less the file holds its header alone.
  for (std::int32_t k = 1; k <= n; ++k) {
    const double omega = omega0 + (k - 1) * d_omega;
    f.line(FreeLine().real(omega).real(windowed(density(omega, slot), omega)));
  }
}

// Two-peak rows: free-format omega and the windowed density, or, with one
// slot on a frequency-direction grid, four E13.5 columns with the two
// windowed parts; tiny values are written as 0 so that no three-digit
// exponent appears.
void two_peak_rows(PlotFile& f, double omega0, double d_omega, std::int32_t n, std::int32_t slot) {
  // Must stay the same condition as in two_peak_columns, or the header would announce other
  // columns than the rows hold.
  const bool four = spectrum_count() == 1 && directional_mode() == 2;
  std::string row;
  for (std::int32_t k = 1; k <= n; ++k) {
    const double omega = omega0 + (k - 1) * d_omega;
    const double density = slot_spectral_density(omega, slot);
    if (!four) {
      f.line(FreeLine().real(omega).real(density));
      continue;
    }
    std::array<double, 2> parts{};
    partial_spectral_densities(parts, slot, omega);
    row.clear();
    append_exponent(row, omega, 13, 5);
    append_exponent(row, density < 1e-100 ? 0.0 : density, 13, 5);
    // The parts have a higher cut-off than the total: 5e-99 is kept in the total but written as 0
    // in a part, so at such sizes the columns need not add up.
    for (const double p : parts) append_exponent(row, p < 9.9e-99 ? 0.0 : p, 13, 5);
    f.line(row);
  }
}

void two_peak_columns(PlotFile& f) {
  if (spectrum_count() == 1 && directional_mode() == 2) {
    f.columns({kOmegaColumn, "% 2. column: S(w) (S(w) is the sum of primar and secondary part)",
               "% 3. column: S(w) - primar part", "% 4. column: S(w) - secondary part"});
  } else {
    f.columns({kOmegaColumn, "% 2. column: S(w) (S(w) is the sum of primar and secondary part)"});
  }
}

double degrees(double radians) { return radians * kDegreesPerRadian; }

constexpr std::string_view kThetaColumn = "% 1. column: theta (radians)";

using DirectionDensity = double (*)(double theta, std::int32_t slot);

void direction_rows(PlotFile& f, double theta0, double d_theta, std::int32_t n, std::int32_t slot,
                    DirectionDensity density) {
  for (std::int32_t k = 1; k <= n; ++k) {
    const double theta = theta0 + (k - 1) * d_theta;
    f.line(FreeLine().real(theta).real(density(theta, slot)));
  }
}

// Serves both cosine tables, which differ only in file stem, title and title width. The density
// comes from slot_spreading_density in both cases, so it depends on the slot and not on which
// writer was called.
void cos2s_kind_table(std::string_view stem, std::string_view title, std::size_t title_width,
                      double theta0, double d_theta, std::int32_t n, std::int32_t slot) {
  PlotFile f(stem, slot);
  const SpreadingSlot& s = spreading_slot(slot);
  f.text(kDashLine);
  f.text(padded(title, title_width));
  // The header gives the direction in degrees, while the theta column stays in radians.
  f.value("% Main direction (deg)", 24, degrees(s.theta0));
  f.line(FreeLine().text(padded("% s-parameter", 24)).integer(s.s));
  f.columns({kThetaColumn, "% 2. column: D(theta)"});
  direction_rows(f, theta0, d_theta, n, slot, slot_spreading_density);
}

// Header of the swell and windsea tables: fit parameter, peak frequency,
// principal direction of the type's own parameter group.
void peak_direction_header(PlotFile& f, std::string_view title, std::size_t title_width, double fit,
                           double omega_p, double theta0, std::string_view peak_column) {
  f.text(kDashLine);
  f.text(padded(title, title_width));
  f.value("% Fit parameter           :", 28, fit);
  f.value("% Peak frequency (rad/sec):", 28, omega_p);
  f.value("% Principal direction(deg):", 28, degrees(theta0));
  f.columns({kThetaColumn, "% 2. column: D(wp,theta)", peak_column});
}

}  // namespace

void write_spectrum_file() { write_slot_spectrum_file(1); }

void write_slot_spectrum_file(std::int32_t slot) {
  switch (spectrum_kind(sea_state_slot(slot))) {
    case SpectrumKind::kPiersonMoskowitz:
      return write_pm_file(slot);
    case SpectrumKind::kJonswap:
      return write_jonswap_file(slot);
    case SpectrumKind::kTma:
      return write_tma_file(slot);
    // The two-peak types reach this default and get no file; they are covered only on a given
    // grid, by write_slot_spectrum_tables.
    default:
      return;
  }
}

// A direct call does not check the type name: header and rows use the slot's stored
// Pierson-Moskowitz parameters whatever type is set.
void write_pm_file(std::int32_t slot) {
  PlotFile f("piersonmoskowitz", slot);
  pm_header(f, sea_state_slot(slot));
  peak_grid_rows(f, slot, pm_density);
}

void write_jonswap_file(std::int32_t slot) {
  PlotFile f("JONSWAP", slot);
  jonswap_header(f, sea_state_slot(slot));
  peak_grid_rows(f, slot, jonswap_density);
}

void write_tma_file(std::int32_t slot) {
  PlotFile f("TMA", slot);
  tma_parameters(f, sea_state_slot(slot));
  f.columns({kOmegaColumn, kDensityColumn});
  peak_grid_rows(f, slot, tma_density);
}

void write_spectrum_tables(double omega0, double d_omega, std::int32_t n) {
  write_slot_spectrum_tables(omega0, d_omega, n, 1);
}

void write_slot_spectrum_tables(double omega0, double d_omega, std::int32_t n, std::int32_t slot) {
  switch (spectrum_kind(sea_state_slot(slot))) {
    case SpectrumKind::kPiersonMoskowitz:
      return write_pm_table(omega0, d_omega, n, slot);
    case SpectrumKind::kJonswap:
      return write_jonswap_table(omega0, d_omega, n, slot);
    case SpectrumKind::kTma:
      return write_tma_table(omega0, d_omega, n, slot);
    case SpectrumKind::kTorsethaugen:
      return write_torsethaugen_table(omega0, d_omega, n, slot);
    case SpectrumKind::kTorsethaugen2004:
      return write_torsethaugen2004_table(omega0, d_omega, n, slot);
    default:
      return;
  }
}

void write_pm_table(double omega0, double d_omega, std::int32_t n, std::int32_t slot) {
  PlotFile f("piersonmoskowitz", slot);
  pm_header(f, sea_state_slot(slot));
  given_grid_rows(f, omega0, d_omega, n, slot, pm_density);
}

void write_jonswap_table(double omega0, double d_omega, std::int32_t n, std::int32_t slot) {
  PlotFile f("JONSWAP", slot);
  jonswap_header(f, sea_state_slot(slot));
  given_grid_rows(f, omega0, d_omega, n, slot, jonswap_density);
}

// Writes its own rows so that the density can be shown with its two factors. Columns 2 and 3 carry
// the window and column 4 does not, so column 2 equals column 3 times column 4 apart from
// rounding.
void write_tma_table(double omega0, double d_omega, std::int32_t n, std::int32_t slot) {
  PlotFile f("TMA", slot);
  tma_parameters(f, sea_state_slot(slot));
  f.columns({kOmegaColumn, kDensityColumn, "% 3. column: JONSWAP(w)", "% 4. column: phi(w)"});
  std::string row;
  for (std::int32_t k = 1; k <= n; ++k) {
    const double omega = omega0 + (k - 1) * d_omega;
    row.clear();
    append_exponent(row, omega, 16, 8);
    append_exponent(row, windowed(tma_density(omega, slot), omega), 16, 8);
    append_exponent(row, windowed(jonswap_density(omega, slot), omega), 16, 8);
    append_exponent(row, tma_depth_factor(omega, slot), 16, 8);
    f.line(row);
  }
}

void write_torsethaugen_table(double omega0, double d_omega, std::int32_t n, std::int32_t slot) {
  PlotFile f("torsethaugen", slot);
  const SeaStateSlot& s = sea_state_slot(slot);
  f.text(kDashLine);
  f.text("% Torsethaugen spectrum");
  f.value("% Hs (metre)", 14, s.hs);
  f.value("% Tp (seconds)", 14, s.tp);
  // The scale factors are fetched without a slot, so the files of both slots take them from the
  // same place.
  f.value("% Scaling factor, primar", 28, torsethaugen_scale_factors().c1);
  f.value("% Scaling factor, secondary", 28, torsethaugen_scale_factors().c2);
  two_peak_columns(f);
  two_peak_rows(f, omega0, d_omega, n, slot);
}

void write_torsethaugen2004_table(double omega0, double d_omega, std::int32_t n, std::int32_t slot) {
  PlotFile f("torsethaugen2004", slot);
  const SeaStateSlot& s = sea_state_slot(slot);
  f.text(kDashLine);
  f.text("% Torsethaugen (2004) spectrum");
  f.value("% Hs (metre)", 14, s.hs);
  f.value("% Tp (seconds)", 14, s.tp);
  two_peak_columns(f);
  two_peak_rows(f, omega0, d_omega, n, slot);
}

void write_spreading_tables(double theta0, double d_theta, std::int32_t n) {
  write_slot_spreading_tables(theta0, d_theta, n, 1);
}

// The names are tested in turn and the first match decides. The two Ewans names share one table
// and one file name; an unlisted name creates no file.
void write_slot_spreading_tables(double theta0, double d_theta, std::int32_t n, std::int32_t slot) {
  const SpreadingSlot& s = spreading_slot(slot);
  if (spreading_type_is(s, "COS2S")) return write_cos2s_table(theta0, d_theta, n, slot);
  if (spreading_type_is(s, "COS2S-THETA2")) return write_cos2s_theta2_table(theta0, d_theta, n, slot);
  if (spreading_type_is(s, "SWELL")) return write_swell_table(theta0, d_theta, n, slot);
  if (spreading_type_is(s, "WINDSEA")) return write_windsea_table(theta0, d_theta, n, slot);
  if (spreading_type_is(s, "EWANS") || spreading_type_is(s, "EWANS-SECTOR")) {
    write_ewans_table(theta0, d_theta, n, slot);
  }
}

void write_cos2s_table(double theta0, double d_theta, std::int32_t n, std::int32_t slot) {
  cos2s_kind_table("cos2s", "% Cosine 2s spectrum", 24, theta0, d_theta, n, slot);
}

void write_cos2s_theta2_table(double theta0, double d_theta, std::int32_t n, std::int32_t slot) {
  cos2s_kind_table("cos2s_theta2", "% Cosine 2s theta2 spectrum", 31, theta0, d_theta, n, slot);
}

// The swell density also takes a frequency, so the table fixes it at the swell group's own omega_p
// and varies the angle alone.
void write_swell_table(double theta0, double d_theta, std::int32_t n, std::int32_t slot) {
  PlotFile f("swell", slot);
  const SwellParameters& p = spreading_slot(slot).swell;
  peak_direction_header(f, "% Swell spectrum", 25, p.rho0, p.omega_p, p.theta0,
                        "% wp : peak frequency for swell");
  for (std::int32_t k = 1; k <= n; ++k) {
    const double theta = theta0 + (k - 1) * d_theta;
    f.line(FreeLine().real(theta).real(swell_spreading_density(p.omega_p, theta, slot)));
  }
}

// Built like the swell table, but with s0 as the fit parameter and the windsea group's own peak
// frequency and direction.
void write_windsea_table(double theta0, double d_theta, std::int32_t n, std::int32_t slot) {
  PlotFile f("windsea", slot);
  const WindseaParameters& p = spreading_slot(slot).windsea;
  peak_direction_header(f, "% Windsea spectrum", 28, p.s0, p.omega_p, p.theta0,
                        "% wp       : peak frequency for windsea");
  for (std::int32_t k = 1; k <= n; ++k) {
    const double theta = theta0 + (k - 1) * d_theta;
    f.line(FreeLine().real(theta).real(windsea_spreading_density(p.omega_p, theta, slot)));
  }
}

void write_ewans_table(double theta0, double d_theta, std::int32_t n, std::int32_t slot) {
  PlotFile f("ewans", slot);
  const SpreadingSlot& s = spreading_slot(slot);
  f.text(kDashLine);
  f.text(padded("% Ewans spectrum", 24));
  f.value("% Main direction (deg)", 24, degrees(s.theta0));
  f.text("% D(theta,w) is plottet for several values of w/wp");
  f.columns({kThetaColumn, "% 2. column: D(theta,w)"});
  // Peak frequency of the Ewans parameter group, not of the sea-state slot.
  const double omega_p = s.ewans.omega_p;
  // One block of n rows per frequency ratio, starting at 0.5. With omega_p = 0.6 rad/s the first
  // block is at 0.3 rad/s and the second at 0.36.
  for (double r = 0.5; r <= 5.0; r += 0.1) {
    // Marks the ratio inside the data, since the rows themselves hold only theta and density.
    f.line(FreeLine().text("% w/wp =").real(r));
    for (std::int32_t k = 1; k <= n; ++k) {
      const double theta = theta0 + (k - 1) * d_theta;
      f.line(FreeLine().real(theta).real(slot_spreading_density_freq(r * omega_p, theta, slot)));
    }
    // Two empty lines end each block and keep the curves apart.
    f.line(FreeLine());
    f.line(FreeLine());
  }
}

}  // namespace korva
