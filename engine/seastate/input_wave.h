// Measured-wave input: a surface-elevation record read from a text file,
// cut to a power-of-two length and turned by FFT into one complex amplitude
// per frequency, with its spectrum file, significant wave height and mean
// periods (with and without a frequency band) and a variance check.  The
// record-based wave-component set-up reads its amplitudes from here.
//
// The record is process state: it stays from one read to the next (or to
// the end of the process); before any read every number is zero.
#pragma once

#include <complex>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korva {

struct WaveRecord {
  std::string file_name;  // as given, blanks trimmed
  std::int32_t order = 0;
  double w_low = 0.0;   // rad/s
  double w_high = 0.0;  // rad/s
  bool cutoff = false;  // w_low >= 0 and w_high > 0
  double dt = 0.0;      // s
  std::int32_t N = 0;   // samples used, a power of two
  double dw = 0.0;      // rad/s, 2 pi / (N dt)
  std::vector<double> elevation;                  // m, N samples
  std::vector<std::complex<double>> amplitudes;   // m, value j at frequency j dw
  double m0 = 0.0, m1 = 0.0, m2 = 0.0;
  double m0c = 0.0, m1c = 0.0, m2c = 0.0;
  double hm0 = 0.0, tm02 = 0.0, tm01 = 0.0;
  double hm0c = 0.0, tm02c = 0.0, tm01c = 0.0;
};

// The one record of the process.
const WaveRecord& wave_record();

// Reads the record `file_name` (comment lines first: "#", "'", "%" or "**"
// at the start; then one "time elevation" line per sample, blank lines
// skipped), analyses it and writes "spectrum_wave.txt".  Stops with an
// error line for a missing file, fewer than two data lines, a data line
// that is not two numbers, or a time step that is not positive and finite.
void read_wave_record(std::string_view file_name, std::int32_t order, double w_low,
                      double w_high);

// Writes the information log "wave_ts.log" of the record.
void write_wave_record_log();

// The analysis steps on the stored record: FFT amplitudes, spectrum file,
// moments, statistics and the variance check.
void analyse_wave_record();
void write_wave_record_spectrum();
void compute_wave_record_m0();
void compute_wave_record_m1();
void compute_wave_record_m2();
// Prints "FFT of input wave: errors?" when sqrt(m0) and the record's
// standard deviation differ by more than 1 %.
void check_wave_record_variance();

double wave_record_time_step();       // s
std::int32_t wave_record_length();    // N
// Amplitude i (m) when w_low <= i dw <= w_high, else 0; 0 outside 0..N-1.
std::complex<double> wave_record_amplitude(std::int32_t i);
bool wave_record_has_cutoff();
double wave_record_hm0();          // m
double wave_record_hm0_cutoff();   // m
double wave_record_tm02();         // s
double wave_record_tm02_cutoff();  // s
double wave_record_tm01();         // s
double wave_record_tm01_cutoff();  // s
// The file name blank-padded to 100 characters (whole when longer).
std::string wave_record_file_name();

// Test only: back to the never-read state.
void reset_wave_record_for_testing();

}  // namespace korva
