/*
 * Reads a measured wave elevation record from a text file and turns it into complex component
 * amplitudes, a spectrum file, spectral moments, wave heights and periods. read_wave_record fills
 * the single process-wide record and then runs analyse_wave_record, which transforms the
 * elevations and calls the moment functions in turn. The accessors and the log writer only read
 * that record, so they give meaningful values after a read. Input errors print a message and end
 * the process, while failed output files are just reported.
 */
#include "engine/seastate/input_wave.h"

#include <cmath>
#include <fstream>
#include <optional>

#include "engine/foundation/fft.h"
#include "engine/foundation/field_reading.h"
#include "engine/foundation/fixed_text.h"
#include "engine/foundation/free_format.h"
#include "engine/foundation/messages.h"
#include "engine/foundation/number_forms.h"
#include "engine/foundation/process_exit.h"

namespace korva {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr std::size_t kNameColumns = 100;

WaveRecord& record() {
  static WaveRecord r;
  return r;
}

[[noreturn]] void record_error(const std::string& text) {
  print_error(text);
  engine_exit(kFatalExitStatus);
}

bool is_comment(std::string_view line) {
  // The marker has to be in the first column; a line with blanks before it counts as data.
  return (!line.empty() && (line[0] == '#' || line[0] == '\'' || line[0] == '%')) ||
         line.substr(0, 2) == "**";
}

bool is_blank_line(std::string_view line) {
  for (char c : line) {
    if (!is_list_blank(c)) return false;
  }
  return true;
}

// The first two numbers of a data line (time, elevation).
std::optional<std::pair<double, double>> read_pair(std::string_view line) {
  ListScanner scanner;
  std::size_t position = 0;
  double values[2] = {0.0, 0.0};
  // Stops after two items, so further columns are ignored. A missing item or one that is not a
  // number rejects the line.
  for (double& value : values) {
    const ListItem item = scanner.next(line, position);
    if (item.kind != ListItem::Kind::word) return std::nullopt;
    const std::optional<double> number = parse_list_real(item.text);
    if (!number) return std::nullopt;
    value = *number;
  }
  return std::pair{values[0], values[1]};
}

struct DataLine {
  std::size_t line_number;  // 1-based in the file
  double t, eta;
};

// Every data line of the file after its leading comment lines.
std::vector<DataLine> read_data_lines(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) record_error("The wave record file " + name + " cannot be opened.");
  std::vector<DataLine> data;
  std::string line;
  std::size_t number = 0;
  bool in_comments = true;
  while (read_text_line(in, line)) {
    ++number;
    // Comments are accepted only at the top. The first line that is not one, even a blank line,
    // ends that stretch, and a later line starting with '#' is then read as data and stops the
    // run.
    if (in_comments && is_comment(line)) continue;
    in_comments = false;
    if (is_blank_line(line)) continue;
    const auto pair = read_pair(line);
    if (!pair) {
      record_error("The wave record file " + name + " line " + std::to_string(number) +
                   " is not a time and an elevation: \"" + line.substr(0, 60) + "\"");
    }
    data.push_back({number, pair->first, pair->second});
  }
  // Two lines are the least that give a time step.
  if (data.size() < 2) {
    record_error("The wave record file " + name + " holds fewer than two data lines.");
  }
  return data;
}

bool in_band(const WaveRecord& r, std::int32_t j) {
  const double w = j * r.dw;
  // Both ends belong to the band.
  return r.w_low <= w && w <= r.w_high;
}

// sum over j = 1 .. N/2 - 1 of weight(j) |A_j|^2, all and in the band.
template <class Weight>
std::pair<double, double> moment_sums(const WaveRecord& r, Weight weight) {
  double all = 0.0, band = 0.0;
  // Leaves out j = 0, which holds the mean, and everything from N/2 up, where the upper half
  // mirrors the lower one for a real signal. For N = 8 the sum runs over j = 1, 2, 3.
  for (std::int32_t j = 1; j < r.N / 2; ++j) {
    const double term = weight(j) * std::norm(r.amplitudes[static_cast<std::size_t>(j)]);
    all += term;
    if (in_band(r, j)) band += term;
  }
  return {all, band};
}

void clear_results(WaveRecord& r) {
  // Without a cut-off the band results are not computed, so they stay at these zeros.
  r.m0 = r.m1 = r.m2 = r.m0c = r.m1c = r.m2c = 0.0;
  r.hm0 = r.tm02 = r.tm01 = r.hm0c = r.tm02c = r.tm01c = 0.0;
}

std::string padded_name(const std::string& name) {
  // A longer name is kept whole, not cut to the column width.
  return name.size() >= kNameColumns ? name : padded(name, kNameColumns);
}

}  // namespace

const WaveRecord& wave_record() { return record(); }

void read_wave_record(std::string_view file_name, std::int32_t order, double w_low,
                      double w_high) {
  WaveRecord& r = record();
  r = WaveRecord{};
  r.file_name = std::string(trim_trailing(file_name));
  r.order = order;
  r.w_low = w_low;
  r.w_high = w_high;
  r.cutoff = w_low >= 0.0 && w_high > 0.0;

  const std::vector<DataLine> data = read_data_lines(r.file_name);
  // The step comes from the first two lines alone; the remaining times are read but not compared
  // with it, so the record is taken as evenly spaced.
  r.dt = data[1].t - data[0].t;
  // Written as a negated test so that a NaN step is refused too.
  if (!(r.dt > 0.0) || !std::isfinite(r.dt)) {
    record_error("The wave record file " + r.file_name + " lines " +
                 std::to_string(data[0].line_number) + " and " +
                 std::to_string(data[1].line_number) + " give no positive time step.");
  }
  // Finds the largest power of 2 that fits: 1000 data lines give n = 512 and the last 488 are
  // dropped. The cap of 2^30 is the largest power of 2 that fits the 32-bit N.
  std::size_t n = 1;
  while (n * 2 <= data.size() && n * 2 <= (std::size_t{1} << 30)) n *= 2;
  if (n < data.size()) {
    print_warning("The length of the wave record is not a power of 2");
    print_warning("The last part is skipped");
  }
  r.N = static_cast<std::int32_t>(n);
  // The spacing is 2 pi over the record length in time: N = 512 and dt = 0.5 s give 2 pi / 256,
  // about 0.0245 rad/s.
  r.dw = kTwoPi / (r.N * r.dt);
  r.elevation.resize(n);
  for (std::size_t k = 0; k < n; ++k) r.elevation[k] = data[k].eta;
  analyse_wave_record();
}

void analyse_wave_record() {
  WaveRecord& r = record();
  clear_results(r);
  r.amplitudes.assign(r.elevation.begin(), r.elevation.end());
  fft_forward(r.amplitudes);
  // A cosine of amplitude a splits evenly between bins j and N - j, each N a / 2 in an
  // unnormalised transform. This factor makes |A_j| equal to a.
  const double scale = 2.0 / r.N;
  for (auto& a : r.amplitudes) a *= scale;
  // The order matters from here: the spectrum and the moments need the scaled amplitudes, the
  // heights and periods need the moments, and the variance check needs m0.
  write_wave_record_spectrum();
  compute_wave_record_m0();
  compute_wave_record_m1();
  compute_wave_record_m2();
  r.hm0 = 4.0 * std::sqrt(r.m0);
  r.tm02 = kTwoPi * std::sqrt(r.m0 / r.m2);
  r.tm01 = kTwoPi * r.m0 / r.m1;
  if (r.cutoff) {
    r.hm0c = 4.0 * std::sqrt(r.m0c);
    r.tm02c = kTwoPi * std::sqrt(r.m0c / r.m2c);
    r.tm01c = kTwoPi * r.m0c / r.m1c;
  }
  check_wave_record_variance();
}

void compute_wave_record_m0() {
  WaveRecord& r = record();
  const auto [all, band] = moment_sums(r, [](std::int32_t) { return 1.0; });
  // A component of amplitude a contributes a^2 / 2 to the variance.
  r.m0 = 0.5 * all;
  if (r.cutoff) r.m0c = 0.5 * band;
}

void compute_wave_record_m1() {
  WaveRecord& r = record();
  const auto [all, band] = moment_sums(r, [](std::int32_t j) { return static_cast<double>(j); });
  // The frequency is j dw; the constant dw is taken out of the sum.
  r.m1 = 0.5 * r.dw * all;
  if (r.cutoff) r.m1c = 0.5 * r.dw * band;
}

void compute_wave_record_m2() {
  WaveRecord& r = record();
  // j is converted before multiplying, since j * j would overflow 32 bits from j = 46341 on.
  const auto [all, band] =
      moment_sums(r, [](std::int32_t j) { return static_cast<double>(j) * j; });
  r.m2 = 0.5 * r.dw * r.dw * all;
  if (r.cutoff) r.m2c = 0.5 * r.dw * r.dw * band;
}

void check_wave_record_variance() {
  const WaveRecord& r = record();
  double mean = 0.0;
  for (double x : r.elevation) mean += x;
  mean /= r.N;
  double sum = 0.0;
  for (double x : r.elevation) sum += (x - mean) * (x - mean);
  const double sigma = std::sqrt(sum / r.N);
  const double root = std::sqrt(r.m0);
  // Compares the standard deviation from the amplitudes with the one from the elevations; they
  // should agree because m0 leaves out the mean as well. Energy at j = N/2 is not in m0 and lowers
  // the ratio. A constant record whose two values are both exactly 0 gives NaN, which prints no
  // warning.
  if (std::min(root, sigma) / std::max(root, sigma) < 0.99) {
    print_warning("FFT of input wave: errors?");
  }
}

void write_wave_record_spectrum() {
  const WaveRecord& r = record();
  std::string out;
  const std::string rule = " % -------------------------------------\n";
  out += rule;
  out += " % Input file: " + padded_name(r.file_name) + "\n";
  out += rule;
  out += " % 1. column: w (radians/second)\n";
  out += " % 2. column: S(w) = 0.5*a^2/dw\n";
  out += " % 3. column: S(w) = 0.5*a^2/dw with frequency cut-off\n";
  out += rule;
  for (std::int32_t j = 1; j < r.N / 2; ++j) {
    // Dividing by dw makes the sum of S dw equal to m0. For a = 0.2 m and dw = 0.05 rad/s, S is
    // 0.4.
    const double s = 0.5 * std::norm(r.amplitudes[static_cast<std::size_t>(j)]) / r.dw;
    append_exponent(out, j * r.dw, 16, 6);
    append_exponent(out, s, 16, 6);
    append_exponent(out, in_band(r, j) ? s : 0.0, 16, 6);
    out += '\n';
  }
  std::ofstream file("spectrum_wave.txt", std::ios::binary | std::ios::trunc);
  file << out;
  // The stream is tested after the write, which catches a failed open as well; the analysis
  // carries on either way.
  if (!file) print_error("The file spectrum_wave.txt could not be written.");
}

void write_wave_record_log() {
  const WaveRecord& r = record();
  std::string out = "Module InputWave\n";
  out += "  fname    = " + padded_name(r.file_name) + "\n";
  out += "  dt       = " + format_fixed(r.dt, 8, 4) + " s\n";
  out += "  length   = " + format_integer(r.N, 6) + "\n";
  out += "  dw       = " + format_exponent(r.dw, 10, 4) + " rad/s\n";
  out += "  wlim-low = " + format_fixed(r.w_low, 10, 4) + " rad/s\n";
  out += "  wlim-up  = " + format_fixed(r.w_high, 10, 4) + " rad/s\n";
  out += "  order    = " + format_integer(r.order, 6) + "\n";
  out += "  Hm0      = " + format_fixed(r.hm0, 10, 3) + " m (without cut-off)\n";
  out += "  Tm02     = " + format_fixed(r.tm02, 10, 3) + " s (without cut-off)\n";
  out += "  Tm01     = " + format_fixed(r.tm01, 10, 3) + " s (without cut-off)\n";
  out += " \n";
  if (r.cutoff) {
    out += "  Hm0      = " + format_fixed(r.hm0c, 10, 3) + " m (with cut-off)\n";
    out += "  Tm02     = " + format_fixed(r.tm02c, 10, 3) + " s (with cut-off)\n";
    out += "  Tm01     = " + format_fixed(r.tm01c, 10, 3) + " s (with cut-off)\n";
  } else {
    out += "No frequency cut-off is specified\n";
  }
  std::ofstream file("wave_ts.log", std::ios::binary | std::ios::trunc);
  file << out;
  if (!file) print_error("The file wave_ts.log could not be written.");
}

double wave_record_time_step() { return record().dt; }
std::int32_t wave_record_length() { return record().N; }

std::complex<double> wave_record_amplitude(std::int32_t i) {
  const WaveRecord& r = record();
  // The range test comes before the element access. With no record read N is 0, so the answer is
  // zero for any i.
  if (i < 0 || i >= r.N || !in_band(r, i)) return {0.0, 0.0};
  return r.amplitudes[static_cast<std::size_t>(i)];
}

bool wave_record_has_cutoff() { return record().cutoff; }
double wave_record_hm0() { return record().hm0; }
double wave_record_hm0_cutoff() { return record().hm0c; }
double wave_record_tm02() { return record().tm02; }
double wave_record_tm02_cutoff() { return record().tm02c; }
double wave_record_tm01() { return record().tm01; }
double wave_record_tm01_cutoff() { return record().tm01c; }
std::string wave_record_file_name() { return padded_name(record().file_name); }

void reset_wave_record_for_testing() { record() = WaveRecord{}; }

}  // namespace korva
