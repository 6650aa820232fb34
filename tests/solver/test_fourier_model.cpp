// Fourier coefficient-table load model (hydromodel 4) on synthetic tables
// written into a temporary installation folder.  The half-wave values of
// the short hand-built series below are worked out by hand in the comments.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/solver/fourier_model.h"
#include "engine/solver/load_models.h"
#include "engine/solver/read_error_report.h"
#include "tests/solver/load_model_test_support.h"

namespace korva {
namespace {

using load_model_testing::kPi;
using load_model_testing::literal;
using load_model_testing::TableRecord;
using load_model_testing::TemporaryInstallation;

constexpr double kRho = 1025.0;
constexpr double kD = 0.5;
constexpr double kInertia = 3.2899999618530273 * kRho * kPi / 4.0 * kD * kD;
constexpr double kUnwritten = 5.0;

// t = 0, 0.5, ... 5.5 and U = -1 1 3 1 -1 -2 | -1 1 3 1 -1 -2 (+ shift).
// Mean 1/6 + shift; up-crossings at samples 1 and 7, down-crossings at 4
// and 10: one cycle, A(1) = 1, B(1) = 4, A(2) = 7, crest 3, trough -2
// (+ shift).  Ends: e1 = 4 - int(0.15 * 3) = 4, e2 = 7 - int(0.15 * 3) = 7.
// Window of both half waves: samples 1..7, mean U_c = 0 + shift.
//  crest:  s = 1, e = 4, written 2..4, U_w = 3, crossing of U_c between
//          samples 1 and 2 at f = 1/2: t0 = 0.25; x = 1/3,
//          T = 2 pi (1.5 - 0.25) / (pi + asin(-1/3)).
//  trough: s = 4, e = 7, written 5..7, U_w = 2, crossing between 4 and 5
//          at f = 1/2: t0 = 1.75; x = -1/2, T = 2 pi 1.25 / (5 pi / 6) = 3.
struct HandSeries {
  std::vector<double> t, U, dUdt, F_h, F_v;
  FourierWorkspace workspace;
  explicit HandSeries(double shift = 0.0) {
    const double base[] = {-1, 1, 3, 1, -1, -2, -1, 1, 3, 1, -1, -2};
    for (int i = 0; i < 12; ++i) {
      t.push_back(0.5 * i);
      U.push_back(base[i] + shift);
      dUdt.push_back(0.1 * (i + 1));
    }
    F_h.assign(12, kUnwritten);
    F_v.assign(12, kUnwritten);
  }
  void run(int roughness = 1) {
    fourier_model_forces(t, U, dUdt, kD, kRho, roughness, F_h, F_v, false, workspace);
  }
};

const double kCrestPeriod = 2.0 * kPi * 1.25 / (kPi + std::asin(-1.0 / 3.0));
const double kCrestT0 = 0.25, kTroughT0 = 1.75, kTroughPeriod = 3.0;
double drag(double U_w) { return 0.5 * kRho * kD * U_w * U_w; }

// theta of a written sample (1-based) of the hand series.
double theta(std::size_t i, double U_c) {
  const double time = 0.5 * static_cast<double>(i - 1);
  double th = i <= 4 ? (time - kCrestT0) * 2 * kPi / kCrestPeriod
                     : (time - kTroughT0) * 2 * kPi / kTroughPeriod + kPi;
  if (U_c < 0) th += kPi;
  return th - kPi / 2;
}

std::string single_harmonic_table() {
  // a_0 = 0.5, a_1 = 1 with phi_1 = 0; b_0 = 0, b_1 = 1 with psi_1 = -90 deg.
  return load_model_testing::table_text([](int c, int r) {
    TableRecord rec;
    rec.values[0] = c;
    rec.values[1] = r;
    rec.values[2] = 0.5;
    rec.values[3] = 1.0;
    rec.values[14] = 1.0;
    rec.values[19] = -90.0;
    return rec;
  });
}

class FourierModelTest : public ::testing::Test {
 protected:
  TemporaryInstallation installation;
};

TEST_F(FourierModelTest, ConstantTableGivesDragAndInertiaOnWrittenSamples) {
  installation.write_table("arb.dat", load_model_testing::constant_table_text(1.0, 1.0));
  HandSeries s;
  s.run();
  for (std::size_t i = 1; i <= 12; ++i) {
    SCOPED_TRACE(i);
    if (i == 1 || i > 7) {
      EXPECT_EQ(s.F_h[i - 1], kUnwritten);
      EXPECT_EQ(s.F_v[i - 1], kUnwritten);
      continue;
    }
    const double U_w = i <= 4 ? 3.0 : 2.0;
    EXPECT_NEAR(s.F_v[i - 1], drag(U_w), 1e-9);
    EXPECT_NEAR(s.F_h[i - 1], drag(U_w) + kInertia * s.dUdt[i - 1], 1e-9);
  }
}

TEST_F(FourierModelTest, HarmonicsFollowTheHalfWavePhase) {
  installation.write_table("arb.dat", single_harmonic_table());
  HandSeries s;
  for (double& a : s.dUdt) a = 0.0;
  s.run();
  // Trough by hand: theta - pi/2 ... at t = 2, 2.5, 3: (t - 1.75) 2pi/3 =
  // pi/6, pi/2, 5pi/6, so cos(theta) = -0.5, -1, -0.5.
  EXPECT_NEAR(s.F_h[4], (0.5 - 0.5) * drag(2), 1e-9);
  EXPECT_NEAR(s.F_h[5], (0.5 - 1.0) * drag(2), 1e-9);
  EXPECT_NEAR(s.F_h[6], (0.5 - 0.5) * drag(2), 1e-9);
  for (std::size_t i = 2; i <= 7; ++i) {
    const double U_w = i <= 4 ? 3.0 : 2.0;
    const double th = theta(i, 0.0);
    EXPECT_NEAR(s.F_h[i - 1], (0.5 + std::cos(th)) * drag(U_w), 1e-9) << i;
    // psi_1 = -90 degrees: b_1 cos(theta + pi/2) = -sin(theta); floor 1e-5.
    EXPECT_NEAR(s.F_v[i - 1], std::max(-std::sin(th) * drag(U_w), 1e-5), 1e-9) << i;
  }
}

TEST_F(FourierModelTest, TroughWithoutCrossingTakesTheLastFraction) {
  // U = -1 1 5 0.1 -1 -2 -1 | 1 2 1 -3 -4, dt = 0.5: mean -1.9/12; one
  // cycle A(1) = 1, B(1) = 4, A(2) = 7; e1 = 4, e2 = 7; window 1..7 with
  // U_c = 1.1/7.  Crest: crossing of U_c between samples 1 and 2 at
  // f = (U_c + 1)/2.  Trough (4..6): U(4) = 0.1 is already below U_c, so
  // no downward crossing; t0 = t(4) + f (t(8) - t(7)).
  installation.write_table("arb.dat", single_harmonic_table());
  const std::vector<double> base = {-1, 1, 5, 0.1, -1, -2, -1, 1, 2, 1, -3, -4};
  std::vector<double> t, U(base), a(12, 0.0), F_h(12, kUnwritten), F_v(12, kUnwritten);
  for (int i = 0; i < 12; ++i) t.push_back(0.5 * i);
  FourierWorkspace workspace;
  fourier_model_forces(t, U, a, kD, kRho, 1, F_h, F_v, false, workspace);

  const double U_c = 1.1 / 7.0, f = (U_c + 1.0) / 2.0;
  const double t0 = 1.5 + f * 0.5, U_w = 2.0 + U_c;
  const double x = (-1.0 - U_c) / U_w;
  const double T = 2 * kPi * (3.0 - t0) / (kPi + std::asin(x));
  for (std::size_t i = 5; i <= 7; ++i) {
    const double time = 0.5 * static_cast<double>(i - 1);
    const double theta = (time - t0) * 2 * kPi / T + kPi - kPi / 2;
    EXPECT_NEAR(F_h[i - 1], (0.5 + std::cos(theta)) * drag(U_w), 1e-9) << i;
  }
  EXPECT_EQ(F_h[7], kUnwritten);
}

TEST_F(FourierModelTest, NegativeCurrentMirrorsHorizontalLoadOnly) {
  // Shift -0.5: the same crossings, U_c = -0.5 (sigma = -1, theta + pi).
  installation.write_table("arb.dat", single_harmonic_table());
  HandSeries plain, shifted(-0.5);
  for (auto* s : {&plain, &shifted}) {
    for (double& a : s->dUdt) a = 0.0;
    s->run();
  }
  for (std::size_t i = 2; i <= 7; ++i) {
    SCOPED_TRACE(i);
    const double U_w = i <= 4 ? 3.0 : 2.0;
    const double th = theta(i, 0.0);
    // -(0.5 + cos(theta + pi)) = -0.5 + cos(theta): the harmonic keeps its
    // sign, the steady part turns.
    EXPECT_NEAR(shifted.F_h[i - 1], (-0.5 + std::cos(th)) * drag(U_w), 1e-9);
    EXPECT_NEAR(shifted.F_v[i - 1], std::max(std::sin(th) * drag(U_w), 1e-5), 1e-9);
  }
  EXPECT_EQ(shifted.F_h[0], kUnwritten);
}

TEST_F(FourierModelTest, VerticalLoadNeverBelowFloor) {
  installation.write_table("arb.dat", load_model_testing::constant_table_text(1.0, -1.0));
  HandSeries s;
  s.run();
  for (std::size_t i = 2; i <= 7; ++i) EXPECT_EQ(s.F_v[i - 1], 1e-5) << i;
}

TEST_F(FourierModelTest, FewerThanTwoUpCrossingsLeaveLoadsUnchanged) {
  installation.write_table("arb.dat", load_model_testing::constant_table_text(1.0, 1.0));
  // One up-crossing of the mean only; the zeros get the velocity floor.
  std::vector<double> t = {0, 1, 2, 3, 4, 5}, U = {-1, 0, 0, 1, 2, 0}, a(6, 0.0);
  std::vector<double> F_h(6, 3.0), F_v(6, 4.0);
  FourierWorkspace workspace;
  fourier_model_forces(t, U, a, kD, kRho, 1, F_h, F_v, false, workspace);
  EXPECT_EQ(F_h, std::vector<double>(6, 3.0));
  EXPECT_EQ(F_v, std::vector<double>(6, 4.0));
  EXPECT_EQ(U, (std::vector<double>{-1, -1e-6, -1e-6, 1, 2, 1e-6}));
}

TEST_F(FourierModelTest, RoughnessTwoReadsItsOwnTable) {
  installation.write_table("itr.dat", load_model_testing::constant_table_text(2.0, 1.0));
  HandSeries s;
  s.run(2);
  EXPECT_NEAR(s.F_h[1], 2.0 * drag(3) + kInertia * s.dUdt[1], 1e-9);
  EXPECT_EQ(s.workspace.table.at(1, 7, 80), 2.0);
}

TEST_F(FourierModelTest, TableLayoutLabelsAndPhasesInRadians) {
  // Entries encode their plane, class and row; records run over two lines
  // with commas there.
  installation.write_table("ary.dat", load_model_testing::table_text(
                                          [](int c, int r) {
                                            TableRecord rec;
                                            rec.values[0] = -c;
                                            rec.values[1] = -r;
                                            for (int p = 1; p <= 22; ++p)
                                              rec.values[p + 1] = 1000.0 * p + 10.0 * c + 0.001 * r;
                                            return rec;
                                          },
                                          true));
  FourierWorkspace workspace;
  const FourierCoefficientTable& table = load_fourier_table(3, workspace);
  for (std::size_t c : {1, 5, 12})
    for (std::size_t r : {1, 51, 161}) {
      const std::size_t cell = (c - 1) * 161 + (r - 1);
      EXPECT_EQ(table.label_1[cell], -static_cast<double>(c));
      EXPECT_EQ(table.label_2[cell], -static_cast<double>(r));
      for (std::size_t p = 1; p <= 22; ++p) {
        const double stored = 1000.0 * p + 10.0 * c + 0.001 * r;
        const bool phase = (p >= 7 && p <= 11) || p >= 18;
        EXPECT_NEAR(table.at(p, c, r), phase ? stored * kPi / 180.0 : stored, 1e-9)
            << p << " " << c << " " << r;
      }
    }
}

// ------------------------------------------------------------ lookup

TEST(FourierLookup, RowOfCurrentRatio) {
  struct Case {
    double M;
    std::size_t row;
  };
  const Case cases[] = {{0.0, 1},    {-0.3, 1},  {0.0049, 1}, {0.005, 2},
                        {0.5, 51},   {1.0, 101}, {1.6, 161},  {1.600000023841858, 161},
                        {1.60000003, 161}, {3.5, 161}};
  for (const auto& c : cases) EXPECT_EQ(fourier_table_row(c.M), c.row) << c.M;
}

class FourierLookupTest : public ::testing::Test {
 protected:
  // a value per (plane p, class c, row r): 1000 p + 10 c + 0.001 r.
  static double encoded(double p, double c, double r) { return 1000 * p + 10 * c + 0.001 * r; }
  void SetUp() override {
    for (std::size_t p = 1; p <= 22; ++p)
      for (std::size_t c = 1; c <= 12; ++c)
        for (std::size_t r = 1; r <= 161; ++r) table.at(p, c, r) = encoded(p, c, r);
  }
  FourierCoefficientTable table;
  SteadyFlowCoefficients steady = steady_flow_coefficient_pairs(1);
};

TEST_F(FourierLookupTest, InterpolatesInKAndPicksTheRow) {
  struct Case {
    double K, M, class_value;  // class index the K interpolation gives
    double row;
  };
  // K = 7.5 halfway between classes 2 (5) and 3 (10); 130 halfway between
  // 11 (100) and 12 (160); below 2.5 class 1; 160 and above class 12.
  const Case cases[] = {{7.5, 0.0, 2.5, 1},   {7.5, 0.5, 2.5, 51}, {130, 1.6, 11.5, 161},
                        {1.0, 0.0, 1.0, 1},   {2.5, 0.2, 1.0, 21}, {160, 0.0, 12.0, 1},
                        {400, 1.0, 12.0, 101}, {45, 0.33, 7.5, 34}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.K);
    const HalfWaveCoefficients c = half_wave_coefficients(table, steady, k.K, k.M);
    for (std::size_t j = 0; j < 11; ++j) {
      EXPECT_NEAR(c.horizontal[j], encoded(j + 1, k.class_value, k.row), 1e-9) << j;
      EXPECT_NEAR(c.vertical[j], encoded(j + 12, k.class_value, k.row), 1e-9) << j;
    }
  }
}

TEST_F(FourierLookupTest, CurrentDominatedValuesBeyondTheBlend) {
  // M = 3.5, K = 7.5: C_H = (0.90 + 0.86)/2 = 0.88, C_V = (1.72 + 1.52)/2 = 1.62
  // (roughness 1); a_0 = (M^2 + 0.5) C_H, a_1 = 2 M C_H, a_2 = 0.5 C_H,
  // a_3..a_5 = 0; phases from row 161.
  const HalfWaveCoefficients c = half_wave_coefficients(table, steady, 7.5, 3.5);
  const double amplitude[] = {12.75, 7.0, 0.5, 0.0, 0.0, 0.0};
  for (std::size_t n = 0; n <= 5; ++n) {
    EXPECT_NEAR(c.horizontal[n], amplitude[n] * 0.88, 1e-12) << n;
    EXPECT_NEAR(c.vertical[n], amplitude[n] * 1.62, 1e-12) << n;
  }
  for (std::size_t j = 6; j < 11; ++j) {
    EXPECT_NEAR(c.horizontal[j], encoded(j + 1, 2.5, 161), 1e-9);
    EXPECT_NEAR(c.vertical[j], encoded(j + 12, 2.5, 161), 1e-9);
  }
}

TEST_F(FourierLookupTest, BlendAtMOnePointEight) {
  // On the line from the row-161 value at M = 1.6 to the current-dominated
  // value at M = 2 (a_0, a_1, a_3) or M = 3 (a_2, a_4, a_5).
  const double M = 1.8, start = 1.6;
  const double end_M[] = {2, 2, 3, 2, 3, 3};
  const double C_H = 0.88, C_V = 1.62;
  const auto dominated = [](std::size_t n, double x) {
    return n == 0 ? x * x + 0.5 : n == 1 ? 2 * x : n == 2 ? 0.5 : 0.0;
  };
  const HalfWaveCoefficients c = half_wave_coefficients(table, steady, 7.5, M);
  for (std::size_t n = 0; n <= 5; ++n) {
    const double share = (M - start) / (end_M[n] - start);
    const double h161 = encoded(n + 1, 2.5, 161), v161 = encoded(n + 12, 2.5, 161);
    // Tight enough to tell the node 1.6 from its single-precision value
    // (a difference of about 1e-7 here).
    EXPECT_NEAR(c.horizontal[n], h161 + share * (dominated(n, end_M[n]) * C_H - h161), 1e-11)
        << n;
    EXPECT_NEAR(c.vertical[n], v161 + share * (dominated(n, end_M[n]) * C_V - v161), 1e-11)
        << n;
  }
}

TEST(FourierSteadyFlow, PairsByRoughnessClass) {
  struct Case {
    int roughness;
    std::size_t k_class;
    double C_H, C_V;
  };
  const Case cases[] = {{1, 1, 0.94, 1.86}, {1, 12, 0.70, 1.10}, {2, 3, 1.09, 1.43},
                        {2, 7, 0.97, 1.10}, {3, 4, 1.33, 1.00},  {3, 12, 1.07, 0.80}};
  for (const auto& c : cases) {
    const auto pairs = steady_flow_coefficient_pairs(c.roughness);
    EXPECT_EQ(pairs.C_H[c.k_class - 1], c.C_H) << c.roughness << " " << c.k_class;
    EXPECT_EQ(pairs.C_V[c.k_class - 1], c.C_V) << c.roughness << " " << c.k_class;
  }
}

// ------------------------------------------------------------ table reader

TEST(FourierTableReader, ListDirectedForms) {
  // Header lines, then records with commas, a continuation line, a D
  // exponent, a leading plus, CRLF and extra numbers after the 24th.
  std::string text = "header one\r\nheader two\r\n";
  std::string record = "1, 2 +3.0 4 5 6 7 8 9 10 11 12\r\n13 14 15 16 17 18 19 20 21 22 2.3D1 24 99 x\r\n";
  for (std::size_t k = 0; k < kFourierRecordCount; ++k) text += record;
  FourierCoefficientTable table;
  EXPECT_FALSE(parse_fourier_table(text, "t.dat", table).has_value());
  EXPECT_EQ(table.label_1[7], 1.0);
  EXPECT_EQ(table.label_2[7], 2.0);
  EXPECT_EQ(table.at(1, 3, 9), 3.0);
  EXPECT_EQ(table.at(21, 12, 161), 23.0);
  EXPECT_EQ(table.at(22, 12, 161), 24.0);
}

TEST(FourierTableReader, ShortOrBrokenTablesNameTheRecord) {
  const std::string full = load_model_testing::constant_table_text(1.0, 1.0);
  const auto lines = load_model_testing::lines_of(full);
  struct Case {
    std::string text, message;
  };
  // Record 5 is line 7; record 200 is class 2, row 39.
  std::string cut;
  for (int k = 0; k < 6; ++k) cut += lines[k] + "\n";
  cut += "1 5 1 0 0 0 0 0 0 0\n";
  std::string bad = full, empty = full;
  bad.replace(bad.find(lines[201]), lines[201].size(), "1 39 1 0 zero");
  empty.replace(empty.find(lines[201]), lines[201].size(), "1,,39 1 0");
  const Case cases[] = {
      {cut, "ERROR: The Fourier coefficient file \"t.dat\" holds too few numbers: record 5 "
            "(K class 1, row 5) ends after 10 of its 24 values."},
      {"only a header\n", "ERROR: The Fourier coefficient file \"t.dat\" holds too few "
                          "numbers: record 1 (K class 1, row 1) ends after 0 of its 24 values."},
      {bad, "ERROR: The Fourier coefficient file \"t.dat\" holds \"zero\", which is not a "
            "number, in record 200 (K class 2, row 39), line 202."},
      {empty, "ERROR: The Fourier coefficient file \"t.dat\" holds \"\", which is not a "
              "number, in record 200 (K class 2, row 39), line 202."},
  };
  for (const auto& c : cases) {
    FourierCoefficientTable table;
    const auto error = parse_fourier_table(c.text, "t.dat", table);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, c.message);
  }
  FourierCoefficientTable table;
  for (const char* value : {"nan", "inf", "1e999", "1.2.3", "--1"}) {
    std::string text = full;
    text.replace(text.find(lines[3]), lines[3].size(), std::string("1 2 ") + value);
    EXPECT_TRUE(parse_fourier_table(text, "t.dat", table).has_value()) << value;
  }
}

// ------------------------------------------------------------ fatal stops

TEST_F(FourierModelTest, MissingTableGivesReportLinesAndStatusOne) {
  installation.write_table("itr.dat", load_model_testing::constant_table_text(1.0, 1.0));
  const std::string path = installation.table_path("arb.dat");
  const std::string not_found = "ERROR: File \"" + path +
                                "\" is not found. Please contact Quarvo in order to recover the file.";
  HandSeries s;
  KORVA_EXPECT_STOP(s.run(1), "(^|\n) \n " + literal(not_found) +
                                  "\n KORVA is shutting down\\.\\.\\.\n");
  const auto log = load_model_testing::lines_of(installation.log());
  ASSERT_GE(log.size(), 2u);
  EXPECT_TRUE(log[log.size() - 2].ends_with(" - " + not_found)) << log[log.size() - 2];
  EXPECT_TRUE(log.back().ends_with(" - KORVA is shutting down...")) << log.back();
  EXPECT_EQ(log[log.size() - 2].find(" - "), 24u);  // after the time stamp
}

TEST_F(FourierModelTest, MissingInstallationFolderIsAMissingTable) {
  ::unsetenv("KORVA_V_2_0_0");
  HandSeries s;
  // A blank folder: the table is looked for in the root's bin folder, never
  // in a bin folder below the working folder, even where one holds a table.
  // (The working folder is the temporary installation: ./bin/arb.dat exists.)
  installation.write_table("arb.dat", load_model_testing::constant_table_text(1.0, 1.0));
  KORVA_EXPECT_STOP(s.run(1), "env var does not exist\n \n ERROR: File \"/bin/arb\\.dat\" is "
                              "not found\\.");
}

TEST_F(FourierModelTest, TableThatCannotBeReadGivesTheOtherReport) {
  std::filesystem::create_directory(installation.table_path("arb.dat"));
  const std::string line = "ERROR: Error while trying to read file \"" +
                           installation.table_path("arb.dat") + "\". libc error message:    21";
  HandSeries s;
  KORVA_EXPECT_STOP(s.run(1), "(^|\n) " + literal(line) + "\n KORVA is shutting down\\.\\.\\.\n");
  const auto log = load_model_testing::lines_of(installation.log());
  ASSERT_GE(log.size(), 2u);
  EXPECT_TRUE(log[log.size() - 2].ends_with(" - " + line));
}

TEST_F(FourierModelTest, BrokenTableStopsWithRecordLine) {
  std::string text = load_model_testing::constant_table_text(1.0, 1.0);
  text.resize(text.size() / 2);
  installation.write_table("arb.dat", text);
  HandSeries s;
  KORVA_EXPECT_STOP(s.run(1), "(^|\n) \n ERROR: The Fourier coefficient file \"" +
                                  literal(installation.table_path("arb.dat")) +
                                  "\" holds too few numbers: record [0-9]+ .*\n KORVA is "
                                  "shutting down\\.\\.\\.\n");
  const auto log = load_model_testing::lines_of(installation.log());
  ASSERT_GE(log.size(), 2u);
  EXPECT_NE(log[log.size() - 2].find("holds too few numbers"), std::string::npos);
  EXPECT_TRUE(log.back().ends_with(" - KORVA is shutting down..."));
}

TEST_F(FourierModelTest, RoughnessOutsideTheTablesStops) {
  HandSeries s;
  for (int roughness : {0, 4}) {
    KORVA_EXPECT_STOP(s.run(roughness),
                      "(^|\n) \n ERROR: Roughness class " + std::to_string(roughness) +
                          " has no Fourier coefficient table \\(classes 1 \"arb\\.dat\", 2 "
                          "\"itr\\.dat\", 3 \"ary\\.dat\"\\)\\.\n KORVA is shutting down");
  }
}

}  // namespace
}  // namespace korva
