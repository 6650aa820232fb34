// Fourier coefficient-table load model (hydromodel 4): the flow is cut into
// half waves about its mean; each half wave gets its own current, amplitude,
// period, Keulegan-Carpenter number K and current ratio M, takes its load
// coefficients from the installation's table by K and M, and its load is
// rebuilt as a five-harmonic Fourier series plus an inertia term.  The entry
// is fourier_model_forces (load_models.h); the names below are the module's
// own, open to tests.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korva {

inline constexpr std::size_t kFourierClassCount = 12;   // K classes
inline constexpr std::size_t kFourierRowCount = 161;    // M = 0.00 .. 1.60
inline constexpr std::size_t kFourierPlaneCount = 22;   // coefficients per record
inline constexpr std::size_t kFourierRecordValues = 24; // two labels + 22
inline constexpr std::size_t kFourierRecordCount = kFourierClassCount * kFourierRowCount;

// K of the classes, in table order.
inline constexpr std::array<double, kFourierClassCount> kFourierClassK = {
    2.5, 5.0, 10.0, 15.0, 20.0, 30.0, 40.0, 50.0, 60.0, 70.0, 100.0, 160.0};

// Planes (1-based): 1-6 a_0..a_5, 7-11 phi_1..phi_5 [rad], 12-17 b_0..b_5,
// 18-22 psi_1..psi_5 [rad].
struct FourierCoefficientTable {
  FourierCoefficientTable();
  std::vector<double> values;                 // (plane, class, row), row fastest
  std::vector<double> label_1, label_2;       // (class, row), not used by the model
  double& at(std::size_t plane, std::size_t k_class, std::size_t row);
  double at(std::size_t plane, std::size_t k_class, std::size_t row) const;
  void clear();
};

// "arb.dat", "itr.dat", "ary.dat" for roughness classes 1-3; empty otherwise.
std::string_view fourier_table_file_name(std::int32_t roughness);

// Reads the records of a table file's text into `table` (phases still in
// degrees).  On a missing or unreadable number: the error line naming the
// file `path` and the record.
std::optional<std::string> parse_fourier_table(std::string_view text, std::string_view path,
                                               FourierCoefficientTable& table);

// Up- and down-crossings, half-wave ends and peaks of the latest series
// (1-based), rebuilt by every call of the model.
struct FourierCycles {
  std::vector<std::size_t> up, down, crest_end, trough_end;  // A, B, e1, e2
  std::vector<double> crest, trough;
};

// What the model works in within one analysis: the table as last read, the
// table file's text and the cycles.  One analysis owns one, so nothing
// carries over from an earlier analysis.
struct FourierWorkspace {
  FourierCoefficientTable table;
  std::string file_text;
  FourierCycles cycles;
};

// Opens, reads and converts the table of the roughness class from the
// installation's bin folder into workspace.table (returned); any failure
// raises the engine stop through the data-file reports.
const FourierCoefficientTable& load_fourier_table(std::int32_t roughness,
                                                  FourierWorkspace& workspace);

// Steady-flow coefficients (C_H, C_V) per K class for roughness class 1-3.
struct SteadyFlowCoefficients {
  std::array<double, kFourierClassCount> C_H{};
  std::array<double, kFourierClassCount> C_V{};
};
SteadyFlowCoefficients steady_flow_coefficient_pairs(std::int32_t roughness);

// The 22 coefficients of one half wave: a_0..a_5, phi_1..phi_5 and
// b_0..b_5, psi_1..psi_5.
struct HalfWaveCoefficients {
  std::array<double, 11> horizontal{};
  std::array<double, 11> vertical{};
};

// Table row of a current ratio M (1-based).
std::size_t fourier_table_row(double M);

// Coefficients by K (interpolated between classes) and M (row, and beyond
// M = 1.6 the blend towards the current-dominated values).
HalfWaveCoefficients half_wave_coefficients(const FourierCoefficientTable& table,
                                            const SteadyFlowCoefficients& steady,
                                            double K, double M);

}  // namespace korva
