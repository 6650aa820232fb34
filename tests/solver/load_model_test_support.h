// Helpers of the load-model tests: fatal stops with the console lines on
// the captured stream, a temporary installation folder with synthetic
// coefficient tables, and short synthetic series.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "engine/foundation/run_log.h"
#include "tests/support/engine_stop.h"
#include "tests/support/scoped_environment.h"

namespace korva::load_model_testing {

inline constexpr double kPi = std::numbers::pi;


// Times 0, dt, 2 dt, ...
inline std::vector<double> time_series(std::size_t n, double dt, double t0 = 0.0) {
  std::vector<double> t(n);
  for (std::size_t i = 0; i < n; ++i) t[i] = t0 + dt * static_cast<double>(i);
  return t;
}

inline std::vector<double> map_series(const std::vector<double>& t,
                                      const std::function<double(double)>& f) {
  std::vector<double> y(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) y[i] = f(t[i]);
  return y;
}

// One record of a synthetic table: two labels and 22 coefficients.
struct TableRecord {
  double values[24] = {};
};

// Writes a synthetic coefficient table: two header lines, then 12 x 161
// records; `record(c, r)` gives class c's row r (both 1-based).
inline std::string table_text(const std::function<TableRecord(int, int)>& record,
                              bool split_records = false) {
  std::ostringstream out;
  out.precision(17);
  out << "synthetic coefficient table for tests\n";
  out << "label1 label2 a0..a5 phi1..phi5 b0..b5 psi1..psi5\n";
  for (int c = 1; c <= 12; ++c)
    for (int r = 1; r <= 161; ++r) {
      const TableRecord rec = record(c, r);
      for (int k = 0; k < 24; ++k) {
        out << rec.values[k];
        // A record may run over several lines and separate with commas.
        if (split_records && k == 11)
          out << ",\n";
        else
          out << (k == 23 ? "\n" : " ");
      }
    }
  return out.str();
}

// A table whose every record holds the same a_0 and b_0 and nothing else.
inline std::string constant_table_text(double a0, double b0) {
  return table_text([=](int c, int r) {
    TableRecord rec;
    rec.values[0] = c;
    rec.values[1] = r;
    rec.values[2] = a0;
    rec.values[13] = b0;
    return rec;
  });
}

// A temporary installation folder with its bin folder, named by
// KORVA_V_2_0_0 for the life of the object; it is also the working folder,
// so the run log goes there.
class TemporaryInstallation {
 public:
  TemporaryInstallation() : variable_("KORVA_V_2_0_0") {
    std::filesystem::create_directory(folder_.path() + "/bin");
    variable_.set(folder_.path());
    reset_run_log();
  }
  ~TemporaryInstallation() { reset_run_log(); }
  const std::string& path() const { return folder_.path(); }
  std::string table_path(const std::string& name) const {
    return folder_.path() + "/bin/" + name;
  }
  void write_table(const std::string& name, const std::string& text) const {
    testing_support::write_file(table_path(name), text);
  }
  std::string log() const { return testing_support::read_file(folder_.path() + "/KORVA_log.txt"); }

 private:
  testing_support::TemporaryWorkingFolder folder_;
  testing_support::ScopedEnvironmentVariable variable_;
};

using testing_support::lines_of;

// A regular expression that matches `text` literally.
inline std::string literal(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) out += '\\';
    out += c;
  }
  return out;
}

}  // namespace korva::load_model_testing
