// Writes the two series templates of the installation into the folder given
// as the only argument: a hydrodynamic-load file over 200 s and a wave file
// over 2000 s, both at 0.1 s.  Every field is right-aligned in its 25
// columns and every real carries a decimal point, as the readers expect.
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "engine/foundation/number_forms.h"

namespace {

constexpr double kStep = 0.1;  // s
constexpr double kTwoPi = 2.0 * std::numbers::pi;

std::string real_field(double v) { return korva::format_fixed(v, 25, 10); }
std::string int_field(long v) { return korva::format_integer(v, 25); }
std::string text_field(const std::string& t) { return std::string(25 - t.size(), ' ') + t; }

bool write(const std::string& path, const std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && ok;
}

// Loads of a pipe in a wave group: horizontal drag-inertia load and a lift
// that stays positive, different per seed.
std::string force_template() {
  const int seeds = 2, rows = 2001;
  std::string s;
  s += "Number of seeds [-]\n" + int_field(seeds) + "\n";
  s += "Number of time steps [-]\n" + int_field(rows) + "\n";
  s += "Time step [s]\n" + real_field(kStep) + "\n";
  s += "Vertical (lift) load given [Yes/No]\n" + text_field("Yes") + "\n";
  s += "Time [s], then per seed: horizontal load [N/m], vertical load [N/m]\n";
  s += "Template: loads over 200 s at 0.1 s\n";
  s += "-------------------------------------------------------------------\n";
  for (int k = 0; k < rows; ++k) {
    const double t = k * kStep;
    s += real_field(t);
    for (int j = 1; j <= seeds; ++j) {
      const double phase = 0.7 * j;
      const double fh = 420.0 * std::sin(kTwoPi * t / 10.0 + phase) + 160.0 * std::sin(kTwoPi * t / 6.5 + 2 * phase);
      const double fv = 180.0 + 120.0 * std::sin(2.0 * (kTwoPi * t / 10.0 + phase));
      s += real_field(fh) + real_field(fv);
    }
    s += "\n";
  }
  return s;
}

// Near-bed flow velocity (without the current) and its acceleration.
std::string wave_template() {
  const int rows = 20001;
  std::string s;
  s += "KORVA wave time-series template\n";
  s += "Flow velocity at the pipe over 2000 s at 0.1 s, one seed\n";
  s += "-------------------------------------------------------------------\n";
  s += "Number of seeds [-]\n" + int_field(1) + "\n";
  s += "Number of time steps [-]\n" + int_field(rows) + "\n";
  s += "Time step [s]\n" + real_field(kStep) + "\n";
  s += "Steady current velocity U_c [m/s]\n" + real_field(0.3) + "\n";
  s += "Acceleration given [Yes/No]\n" + text_field("Yes") + "\n";
  s += "\n";
  s += "Columns: time [s], then per seed: velocity [m/s], acceleration [m/s2]\n";
  s += "The velocity excludes the steady current\n";
  s += "\n";
  s += "\n";
  s += "-------------------------------------------------------------------\n";
  const double a1 = 0.55, t1 = 10.0, a2 = 0.25, t2 = 13.0, a3 = 0.15, t3 = 7.5;
  for (int k = 0; k < rows; ++k) {
    const double t = k * kStep;
    const double w1 = kTwoPi / t1, w2 = kTwoPi / t2, w3 = kTwoPi / t3;
    const double u = a1 * std::sin(w1 * t) + a2 * std::sin(w2 * t + 0.5) + a3 * std::sin(w3 * t + 1.3);
    const double du = a1 * w1 * std::cos(w1 * t) + a2 * w2 * std::cos(w2 * t + 0.5) +
                      a3 * w3 * std::cos(w3 * t + 1.3);
    s += real_field(t) + real_field(u) + real_field(du) + "\n";
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: korva_make_templates <folder>\n", stderr);
    return 1;
  }
  const std::string folder = argv[1];
  const bool ok = write(folder + "/KORVA_Template_Forceseries_200s.txt", force_template()) &&
                  write(folder + "/KORVA_Template_Waveseries_2000s.txt", wave_template());
  if (!ok) std::fputs("korva_make_templates: a template could not be written\n", stderr);
  return ok ? 0 : 1;
}
