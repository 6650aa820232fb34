// Plot files of a slot's spectrum or spreading function, written in the
// working folder as "<stem>_1.txt" or "<stem>_2.txt": a header of "%"
// comment lines, then one row per frequency (rad/s) or direction (rad).
// Spectrum rows are the slot's density times the frequency window.  The
// analysis writes none of them.  Slots other than 1 and 2 stop the run.
#pragma once

#include <cstdint>

namespace korva {

// Files on the peak-period grid omega_j = j (0.001 Tp), j = 1, 2, ...,
// up to the first row above 5 omega_p.  By the slot's name: PM, JONSWAP,
// TMA; other names write nothing.  Tp not positive and finite stops the
// run with an error line (the grid would never end).
void write_spectrum_file();
void write_slot_spectrum_file(std::int32_t slot);
void write_pm_file(std::int32_t slot);
void write_jonswap_file(std::int32_t slot);
void write_tma_file(std::int32_t slot);

// Tables on omega_k = omega0 + (k - 1) d_omega, k = 1..n (n <= 0: header
// only).  By the slot's name: PM, JONSWAP, TMA, TORSETHAUGEN,
// TORSETHAUGEN-2004; other names write nothing.
void write_spectrum_tables(double omega0, double d_omega, std::int32_t n);
void write_slot_spectrum_tables(double omega0, double d_omega, std::int32_t n, std::int32_t slot);
void write_pm_table(double omega0, double d_omega, std::int32_t n, std::int32_t slot);
void write_jonswap_table(double omega0, double d_omega, std::int32_t n, std::int32_t slot);
void write_tma_table(double omega0, double d_omega, std::int32_t n, std::int32_t slot);
void write_torsethaugen_table(double omega0, double d_omega, std::int32_t n, std::int32_t slot);
void write_torsethaugen2004_table(double omega0, double d_omega, std::int32_t n, std::int32_t slot);

// Spreading tables on theta_k = theta0 + (k - 1) d_theta (rad), k = 1..n.
// By the slot's spreading name: COS2S, COS2S-THETA2, SWELL, WINDSEA, EWANS
// and EWANS-SECTOR; other names (LONG-CRESTED too) write nothing.
void write_spreading_tables(double theta0, double d_theta, std::int32_t n);
void write_slot_spreading_tables(double theta0, double d_theta, std::int32_t n, std::int32_t slot);
void write_cos2s_table(double theta0, double d_theta, std::int32_t n, std::int32_t slot);
void write_cos2s_theta2_table(double theta0, double d_theta, std::int32_t n, std::int32_t slot);
void write_swell_table(double theta0, double d_theta, std::int32_t n, std::int32_t slot);
void write_windsea_table(double theta0, double d_theta, std::int32_t n, std::int32_t slot);
// 46 blocks for w/wp = 0.5, 0.6, ... 5.0 (summed in steps of 0.1), each
// a ratio line, n rows of D(r omega_p, theta) and two empty lines.
void write_ewans_table(double theta0, double d_theta, std::int32_t n, std::int32_t slot);

}  // namespace korva
