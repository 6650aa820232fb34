// A whole analysis through KORVAInterface with results files: the files
// read back agree with the arrays the entry returns, the overview's
// statistics agree with statistics recomputed from the per-seed files, and
// each results mode writes exactly its files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "KORVA_DLL.h"
#include "engine/foundation/clock.h"
#include "engine/foundation/number_forms.h"
#include "engine/foundation/run_log.h"
#include "tests/support/scoped_environment.h"

namespace korva {
namespace {

namespace fs = std::filesystem;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;
using testing_support::read_file;
using testing_support::ScopedEnvironmentVariable;
using testing_support::TemporaryWorkingFolder;

// A constant clock keeps every time taken from it the same in each run, which the byte comparison
// of two runs in ARerunReplacesEveryFile depends on.
LocalTime fixed_clock() { return {2026, 12, 31, 10, 15, 0, 0}; }

using testing_support::lines_of;

// One exponent field as written ("0.ddd...E+dd" or "0.ddd...+ddd"), read
// back without the engine's code.
double parse_exponent(std::string field) {
  // The field must hold a number: in a blank field the search gives npos and substr throws
  // std::out_of_range, so the test fails instead of reading a zero.
  const auto first = field.find_first_not_of(' ');
  field = field.substr(first);
  // A three-digit exponent leaves no room for the E, and strtod would stop at the sign and drop
  // the power. The last sign in the field is the exponent's even when the number is negative:
  // "-0.123-101" becomes "-0.123E-101".
  if (field.find('E') == std::string::npos) {
    const auto sign = field.find_last_of("+-");
    field.insert(sign, "E");
  }
  return std::strtod(field.c_str(), nullptr);
}

// Reads `count` adjacent columns of fixed width from `offset`; the columns are cut by position
// because wide numbers may touch. A line that ends before a requested column makes substr or
// parse_exponent throw, so a missing column cannot pass as a value.
std::vector<double> fields(const std::string& line, std::size_t offset, std::size_t count,
                           std::size_t width = 25) {
  std::vector<double> values;
  for (std::size_t k = 0; k < count; ++k) {
    values.push_back(parse_exponent(line.substr(offset + k * width, width)));
  }
  return values;
}

// A friction-only pipe under a horizontal sine load read from the series,
// two seeds with different load amplitudes: 60 s at a 0.05 s step, results
// every 0.5 s, returned every 1 s.
struct SineLoadRun {
  // Sizes the arrays below and is also passed to the engine inside `ho`, so the buffers and the
  // number of seeds the engine is given change together.
  static constexpr std::int32_t kSeeds = 2;
  std::array<double, 12> pp{0.5, 0.5, 1000.0, 1000.0, 1000.0, 500.0, 0.0, 0.0, 1.0, 1e6, 1e5, 0.0};
  std::array<double, 17> hp{1025.0, 1.0, 10.0, 0.0, 0.0, 0.0, 8.0, 50.0, 60.0, 0.25,
                            3.0,    10.0, 0.0, 90.0, 2.0, 0.0, 1.0};
  std::array<std::int32_t, 10> ho{0, 1, 1, 3, 2, 1, 1, kSeeds, 2, 2};
  std::array<std::int32_t, kSeeds> phase{11, 22};
  std::array<std::int32_t, kSeeds> crest{5, 6};
  std::array<double, 22> sp{1e5, 0.6, 8000.0, 0.0, 5.14, 0.0, 0.01, 1.0, 0.0, 0.0, 0.0,
                            1.0, 0.0, 0.0,    0.0, 0.0,  0.0, 18000.0, 0.0, 0.0, 0.0, 0.0};
  std::array<std::int32_t, 9> so{1, 2, 2, 1, 2, 2, 2, 1, 2};
  std::array<double, 4> ts{0.0, 0.05, 0.1, 0.5};
  // The sizes follow from 60 s and the steps, each with one more for the starting point: 60 / 0.05
  // + 1 = 1201, 60 / 0.1 + 1 = 601, 60 / 0.5 + 1 = 121 and 60 / 1 + 1 = 61. A change of duration
  // or step has to be carried into all of them, since the buffers are sized from `n` and `n_ret`.
  std::int32_t nt = 1201, n = 601, m = 121, n_ret = 61, partial = 0;
  double ramp = 0.0, return_step = 1.0;
  std::array<std::int32_t, 2> sv{50, 2};
  std::int32_t reserved_flag = 1, results_mode = 1, waves_from_file = 0;
  korva_logical return_series = -1, acceleration_given = 0;
  std::int32_t reserved_value = 0;
  std::vector<double> time, velocity, acceleration, horizontal, vertical;

  std::array<double, 12> statistics{};
  // Ten rows per seed, seed after seed: row r of seed s (both from 0) is element s * 10 + r, so
  // element 10 is the first row of the second seed.
  std::vector<double> maxima = std::vector<double>(10 * kSeeds);
  // Copies `maxima` for its size, which works because members are initialised in the order of
  // their declaration; the same order lets the vectors below use `n_ret`.
  std::vector<double> minima = maxima, abs_maxima = maxima;
  std::vector<double> r_time = std::vector<double>(static_cast<std::size_t>(n_ret));
  // Nine returned series, each with its seeds one after the other: returned row j of seed s is
  // element s * n_ret + j. The soil codes use the same layout.
  std::vector<std::vector<double>> returned =
      std::vector<std::vector<double>>(9, std::vector<double>(static_cast<std::size_t>(n_ret) * kSeeds));
  std::vector<std::int32_t> r_soil_code = std::vector<std::int32_t>(static_cast<std::size_t>(n_ret) * kSeeds);
  // Five counters per seed, again seed after seed.
  std::vector<std::int32_t> counters = std::vector<std::int32_t>(5 * kSeeds);

  SineLoadRun() {
    const auto rows = static_cast<std::size_t>(n);
    time.resize(rows);
    // Velocity, acceleration and vertical load stay zero, so the horizontal series is the one load
    // that varies.
    velocity.assign(rows * kSeeds, 0.0);
    acceleration.assign(rows * kSeeds, 0.0);
    horizontal.resize(rows * kSeeds);
    vertical.assign(rows * kSeeds, 0.0);
    for (std::size_t i = 0; i < rows; ++i) {
      time[i] = 0.1 * static_cast<double>(i);
      for (std::size_t s = 0; s < kSeeds; ++s) {
        // 450 for the first seed and 700 for the second; the first test needs the second to be
        // large enough to make the pipe slide.
        const double amplitude = 450.0 + 250.0 * static_cast<double>(s);
        // One block of `rows` values per seed, with a period of 8 s. At i = 20 the time is 2 s, a
        // quarter period, so the second seed has its peak of 700 at element 601 + 20 = 621.
        horizontal[s * rows + i] = amplitude * std::sin(2.0 * std::numbers::pi * time[i] / 8.0);
      }
    }
  }

  // Everything goes by address, and the engine writes its results into this object's own buffers,
  // so their sizes must match the counts passed with them. The lengths of the two strings follow
  // as the last arguments; a null string gets length 0, because strlen must not be called on it.
  void run(const char* folder, const char* job) {
    KORVAInterface(pp.data(), hp.data(), ho.data(), phase.data(), crest.data(), sp.data(),
                   so.data(), ts.data(), nullptr, &nt, &n, &m, &ramp, sv.data(), time.data(),
                   velocity.data(), acceleration.data(), horizontal.data(), vertical.data(),
                   &n_ret, &partial, &return_step, &reserved_flag, &results_mode,
                   &waves_from_file, &return_series, &acceleration_given, &reserved_value,
                   &reserved_value, statistics.data(), maxima.data(), minima.data(),
                   abs_maxima.data(), r_time.data(), returned[0].data(), returned[1].data(),
                   returned[2].data(), returned[3].data(), returned[4].data(),
                   returned[5].data(), returned[6].data(), returned[7].data(),
                   returned[8].data(), r_soil_code.data(), counters.data(), folder, job,
                   folder != nullptr ? static_cast<std::int64_t>(std::strlen(folder)) : 0,
                   job != nullptr ? static_cast<std::int64_t>(std::strlen(job)) : 0);
  }
};

class ResultsRoundTrip : public testing::Test {
 protected:
  // AppData points into the temporary folder, so the run log lands there and not in the user's
  // profile. The results folder has to exist before a run, since the engine refuses a missing one.
  void SetUp() override {
    app_data_.set(work_.path());
    set_clock(fixed_clock);
    fs::create_directory(results_);
  }
  // The clock and the run log belong to the process, not to the fixture, so they are reset for the
  // tests that follow.
  void TearDown() override {
    set_clock(nullptr);
    reset_run_log();
  }

  // Suits runs that return. A run that ends the process would never reach GetCapturedStdout, which
  // is why the refusal test runs in a child process instead.
  std::string run_captured(const char* folder, const char* job = "Trip") {
    CaptureStdout();
    run_.run(folder, job);
    return GetCapturedStdout();
  }
  // The results files, or with `hidden` the entries whose names begin
  // with a dot (the lock file, staging folders).
  std::vector<std::string> files(bool hidden = false) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(results_)) {
      const std::string name = entry.path().filename().string();
      // The comparison of two booleans keeps dot names when `hidden` is true and the other names
      // when it is false.
      if ((name.front() == '.') == hidden) names.push_back(name);
    }
    // A directory iterator gives its entries in no specified order; sorting lets callers compare
    // whole lists and pair the files of two runs.
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<std::string> logged() const {
    std::vector<std::string> messages;
    for (const auto& line : lines_of(read_file(log_file_path()))) {
      // Cuts at the first " - ", so a message that contains the same characters later is kept
      // whole. Lines without it are left out.
      const auto dash = line.find(" - ");
      if (dash != std::string::npos) messages.push_back(line.substr(dash + 3));
    }
    return messages;
  }

  // The order of these members matters: the paths below are built from `work_`, and `app_data_` is
  // destroyed before the folder it points to.
  TemporaryWorkingFolder work_;
  ScopedEnvironmentVariable app_data_{"AppData"};
  std::string results_ = work_.path() + "/results";
  std::string prefix_ = results_ + "/";
  SineLoadRun run_;
};

// Columns of the per-seed files against the returned series: returned row
// 1 is sample 1, returned row j > 1 is sample 2 (j - 1) (return step 1 s,
// result step 0.5 s).
TEST_F(ResultsRoundTrip, PerSeedFilesGiveTheReturnedNumbersToPrintedPrecision) {
  run_captured(results_.c_str());
  // The heavier load exceeds the friction capacity: seed 2 slides.
  ASSERT_GT(run_.abs_maxima[10], 1e-3);
  const std::size_t n_ret = static_cast<std::size_t>(run_.n_ret);
  for (std::size_t s = 0; s < SineLoadRun::kSeeds; ++s) {
    const auto lines =
        lines_of(read_file(prefix_ + "Trip_Results_Seed_" + std::to_string(s + 1) + ".txt"));
    // 14 heading lines and one line per result sample: 14 + 121 = 135. The check comes first
    // because the fixed line indexes below rely on it.
    ASSERT_EQ(lines.size(), 14U + static_cast<std::size_t>(run_.m)) << s;
    // A 25-character label precedes the ten values on both the maxima and the minima line.
    const auto file_maxima = fields(lines[9], 25, 10);
    const auto file_minima = fields(lines[11], 25, 10);
    for (std::size_t r = 0; r < 10; ++r) {
      // The file holds rounded decimals, so the doubles need not be equal to the last bit. Both
      // sides are printed in the same form and the texts compared.
      EXPECT_EQ(format_exponent(file_maxima[r], 25, 15),
                format_exponent(run_.maxima[s * 10 + r], 25, 15)) << s << " row " << r;
      EXPECT_EQ(format_exponent(file_minima[r], 25, 15),
                format_exponent(run_.minima[s * 10 + r], 25, 15)) << s << " row " << r;
    }
    for (std::size_t j = 0; j < n_ret; ++j) {
      // j = 0, 1, 2 and 60 give samples 1, 2, 4 and 120. Sample 1 stands on lines[14], the first
      // line after the heading, hence the 13 below.
      const std::size_t sample = j == 0 ? 1 : 2 * j;  // 1-based
      // Eleven columns: the time, the nine returned series and the soil code.
      const auto row = fields(lines[13 + sample], 0, 11);
      const std::size_t k = s * n_ret + j;
      EXPECT_EQ(format_exponent(row[0], 25, 15), format_exponent(run_.r_time[j], 25, 15));
      for (std::size_t q = 0; q < 9; ++q) {
        EXPECT_EQ(format_exponent(row[q + 1], 25, 15),
                  format_exponent(run_.returned[q][k], 25, 15))
            << "seed " << s + 1 << " returned row " << j + 1 << " column " << q + 2;
      }
      // Soil codes are whole numbers that a double holds exactly, so they are compared without
      // formatting.
      EXPECT_EQ(row[10], static_cast<double>(run_.r_soil_code[k]));
    }
    const auto counters = lines[3];
    // The count is the second of the seed's five, padded to 12 characters as in the file, so the
    // search also checks its alignment.
    EXPECT_NE(counters.find(", Nr. of steps without convergence: " +
                            format_integer(run_.counters[s * 5 + 1], 12)),
              std::string::npos);
  }
}

// Design displacement and the displacement statistics of the overview,
// recomputed from the maxima and minima of the per-seed files.
TEST_F(ResultsRoundTrip, OverviewStatisticsAgreeWithThePerSeedFiles) {
  run_captured(results_.c_str());
  std::vector<double> max_u, min_u, abs_u;
  for (int s = 1; s <= SineLoadRun::kSeeds; ++s) {
    const auto lines = lines_of(read_file(prefix_ + "Trip_Results_Seed_" + std::to_string(s) + ".txt"));
    ASSERT_GT(lines.size(), 12U);
    max_u.push_back(fields(lines[9], 25, 1)[0]);
    min_u.push_back(fields(lines[11], 25, 1)[0]);
    // The larger magnitude of either direction: a maximum of 0.2 and a minimum of -0.5 give 0.5.
    abs_u.push_back(std::max(std::fabs(max_u.back()), std::fabs(min_u.back())));
  }
  const auto mean = [](const std::vector<double>& x) { return (x[0] + x[1]) / 2.0; };
  // Sample standard deviation: the divisor is n - 1, which is 1 for two seeds and so does not
  // appear. For 1 and 3 the mean is 2 and the result sqrt(2), not 1. Both lambdas hold for exactly
  // two seeds.
  const auto deviation = [&](const std::vector<double>& x) {
    const double mu = mean(x);
    return std::sqrt((x[0] - mu) * (x[0] - mu) + (x[1] - mu) * (x[1] - mu));
  };
  const auto overview = lines_of(read_file(prefix_ + "Trip_ResultsOverview.txt"));
  // The last line read is overview[20 + 2], the row of the second seed.
  ASSERT_GT(overview.size(), 22U);
  // Relative tolerance of 1e-11, with a floor that makes it 1e-14 absolute for values below 1e-3,
  // so a statistic near zero does not demand impossible agreement. For 0.5 it allows 5e-12.
  const auto close = [](double printed, double expected) {
    return std::fabs(printed - expected) <= 1e-11 * std::max(1e-3, std::fabs(expected));
  };
  EXPECT_EQ(overview[9], "DESIGN DISPLACEMENT (1 avg. + 1 std.dev.) [m]:");
  EXPECT_TRUE(close(fields(overview[10], 0, 1)[0], mean(abs_u) + deviation(abs_u))) << overview[10];
  const auto means = fields(overview[15], 0, 3);
  const auto deviations = fields(overview[18], 0, 3);
  EXPECT_TRUE(close(means[0], mean(max_u)));
  EXPECT_TRUE(close(means[1], mean(min_u)));
  EXPECT_TRUE(close(means[2], mean(abs_u)));
  EXPECT_TRUE(close(deviations[0], deviation(max_u)));
  EXPECT_TRUE(close(deviations[1], deviation(min_u)));
  EXPECT_TRUE(close(deviations[2], deviation(abs_u)));
  for (int s = 1; s <= SineLoadRun::kSeeds; ++s) {
    const auto& row = overview[20 + s];
    // Stops the test if the rows have shifted, before numbers are read from the wrong line. The
    // label takes 7 characters, so the values start at column 7.
    ASSERT_EQ(row.substr(0, 7), "Seed  " + std::to_string(s));
    const auto extremes = fields(row, 7, 3);
    EXPECT_TRUE(close(extremes[0], max_u[s - 1]));
    EXPECT_TRUE(close(extremes[1], min_u[s - 1]));
    EXPECT_TRUE(close(extremes[2], abs_u[s - 1]));
  }
}

TEST_F(ResultsRoundTrip, DetailedModeWritesEveryFileWithItsProgressLineInOrder) {
  const std::string console = run_captured(results_.c_str());
  EXPECT_EQ(files(), (std::vector<std::string>{"Trip_ResultsOverview.txt", "Trip_Results_Seed_1.txt",
                                               "Trip_Results_Seed_2.txt", "Trip_WaveCurrentData.txt"}));
  EXPECT_EQ(files(true), std::vector<std::string>{".Trip.lock"}) << "the lock stays, no staging folder";
  std::size_t at = 0;
  for (const char* line : {" Writing main results to screen...\n", " Writing main results to file...\n",
                           " Writing wave and current data to file...\n",
                           " Writing detailed results to file...\n",
                           " KORVA has successfully completed.\n"}) {
    // Each search starts where the previous line was found, so a line printed too early is not
    // accepted.
    const auto found = console.find(line, at);
    ASSERT_NE(found, std::string::npos) << line;
    at = found;
  }
  const auto log = logged();
  // A text that is not in the log gets the position log.size(), which fails any comparison where
  // it stands on the left.
  const auto position = [&](const std::string& text) {
    return std::find(log.begin(), log.end(), text) - log.begin();
  };
  EXPECT_LT(position("Writing main results to screen..."), position("Writing main results to file..."));
  EXPECT_LT(position("Writing main results to file..."), position("Writing wave and current data to file..."));
  EXPECT_LT(position("Writing wave and current data to file..."), position("Writing detailed results to file..."));
  EXPECT_LT(position("Writing detailed results to file..."), position("KORVA has successfully completed."));
  EXPECT_NE(read_file(prefix_ + "Trip_ResultsOverview.txt").find("INPUT DATA"), std::string::npos);
}

TEST_F(ResultsRoundTrip, OverviewModeWritesTheOverviewWithItsEchoOnly) {
  run_.results_mode = 3;
  const std::string console = run_captured(results_.c_str());
  EXPECT_EQ(files(), std::vector<std::string>{"Trip_ResultsOverview.txt"});
  const std::string overview = read_file(prefix_ + "Trip_ResultsOverview.txt");
  // The input echo names the mode by its word, not by the number 3 passed in.
  EXPECT_NE(overview.find("Write results to file (sResultsToFile)\noverview\n"), std::string::npos);
  EXPECT_EQ(console.find("Writing wave and current data"), std::string::npos);
  EXPECT_EQ(console.find("Writing detailed results"), std::string::npos);
}

TEST_F(ResultsRoundTrip, NoneModeWritesNothingAndLogsIt) {
  run_.results_mode = 2;
  run_captured(results_.c_str());
  // files() leaves out names that begin with a dot, so this check covers the results files and not
  // a lock file.
  EXPECT_TRUE(files().empty());
  const auto log = logged();
  EXPECT_NE(std::find(log.begin(), log.end(), "No results written to file."), log.end());
}

TEST_F(ResultsRoundTrip, WithoutAFolderNothingIsWritten) {
  const std::string console = run_captured(nullptr);
  EXPECT_TRUE(files().empty());
  // Counts the entries at the top of the temporary folder, so a file written beside the results
  // folder would be noticed too.
  EXPECT_EQ(std::distance(fs::directory_iterator(work_.path()), fs::directory_iterator()), 2)
      << "only the results folder and the log folder";
  EXPECT_EQ(console.find("to file..."), std::string::npos);
}

TEST_F(ResultsRoundTrip, ARerunReplacesEveryFile) {
  run_captured(results_.c_str());
  std::vector<std::string> first;
  for (const auto& name : files()) first.push_back(read_file(prefix_ + name));
  for (const auto& name : files()) {
    // The filler is longer than a new overview, and by 100000 characters at least, so a file
    // overwritten without being cut to its new length would keep a tail of x and differ from the
    // first run.
    testing_support::write_file(prefix_ + name, std::string(2 * first[0].size() + 100000, 'x'));
  }
  run_captured(results_.c_str());
  std::vector<std::string> second;
  for (const auto& name : files()) second.push_back(read_file(prefix_ + name));
  EXPECT_EQ(first, second);
}

// A folder that is gone is found before the storm is computed: one line
// naming the overview file, status 1, no seed run and no success line.
TEST_F(ResultsRoundTrip, ARemovedFolderIsRefusedBeforeTheFirstSeed) {
  // The folder is still empty here, which fs::remove needs: it does not delete a folder with
  // contents.
  fs::remove(results_);
  // The engine ends the process, so the run happens in a child. EXPECT_EXIT matches stderr and the
  // child's memory is lost to the parent, so stdout goes to a file that is read afterwards. Status
  // 99 tells a failed redirection from the engine's own status 1.
  EXPECT_EXIT(
      {
        if (std::freopen("console.txt", "w", stdout) == nullptr) std::_Exit(99);
        run_.run(results_.c_str(), "Trip");
      },
      ::testing::ExitedWithCode(1), "");
  const std::string console = read_file("console.txt");
  EXPECT_NE(console.find(" *** Error: Results file could not be created: " + prefix_ +
                         "Trip_ResultsOverview.txt (No such file or directory). ***\n"),
            std::string::npos)
      << console;
  EXPECT_EQ(console.find("iSeed"), std::string::npos) << console;
  EXPECT_EQ(console.find("successfully completed"), std::string::npos) << console;
  // The refusal must not create the missing folder either.
  EXPECT_FALSE(fs::exists(results_));
}

}  // namespace
}  // namespace korva
