// The two analysis entries as an outside program sees them: the library is
// loaded with dlopen, the entries are looked up by name and called with the
// argument record filled field by field.
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "KORVA_DLL.h"
#include "tests/driver/driver_case.h"

namespace korva {
namespace {

using driver_test::bit_identical;
using driver_test::LoadsGivenCase;

using InterfaceEntry = decltype(&KORVAInterface);
using SpreadsheetEntry = decltype(&KORVAExcelAPI);

class EngineEntries : public driver_test::AnalysisTest {
 protected:
  void SetUp() override {
    handle_ = dlopen(KORVA_DLL_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << dlerror();
    interface_ = reinterpret_cast<InterfaceEntry>(dlsym(handle_, "KORVAInterface"));
    spreadsheet_ = reinterpret_cast<SpreadsheetEntry>(dlsym(handle_, "KORVAExcelAPI"));
    ASSERT_NE(interface_, nullptr);
    ASSERT_NE(spreadsheet_, nullptr);
  }
  void TearDown() override {
    if (handle_ != nullptr) dlclose(handle_);
  }

  // Trailing lengths as 64-bit values; a null text is an absent argument.
  std::string call_interface(LoadsGivenCase& c, const char* folder, std::int64_t folder_length,
                             const char* job, std::int64_t job_length) {
    ::testing::internal::CaptureStdout();
    invoke_interface(c, folder, folder_length, job, job_length);
    return ::testing::internal::GetCapturedStdout();
  }
  void invoke_interface(LoadsGivenCase& c, const char* folder, std::int64_t folder_length,
                        const char* job, std::int64_t job_length) {
    interface_(c.pipe.data(), c.hydro.data(), c.hydro_options.data(), c.seed_phase.data(),
               c.seed_crest.data(), c.soil.data(), c.soil_options.data(), c.time.data(),
               &c.reserved_record, &c.nr_of_timesteps, &c.n, &c.result_sample_count,
               &c.ramp_up_period, c.solver_options.data(), c.series_time.data(),
               c.flow_velocity.data(), c.flow_acceleration.data(), c.horizontal_load.data(),
               c.vertical_load.data(), &c.return_sample_count, &c.return_partial_step,
               &c.return_time_step, &c.reserved_flag, &c.results_mode, &c.waves_from_file,
               &c.return_series, &c.acceleration_given, &c.reserved_value_1, &c.reserved_value_2,
               c.statistics.data(), c.maxima.data(), c.minima.data(), c.abs_maxima.data(),
               c.returned_time.data(), c.returned_displacement.data(),
               c.returned_penetration.data(), c.returned_velocity.data(),
               c.returned_acceleration.data(), c.returned_soil_force.data(),
               c.returned_soil_force_undamped.data(), c.returned_horizontal_load.data(),
               c.returned_vertical_load.data(), c.returned_plastic_displacement.data(),
               c.returned_soil_code.data(), c.counters.data(), folder, job, folder_length,
               job_length);
  }

  // Texts of exactly 4096 characters, no lengths.
  std::string call_spreadsheet(LoadsGivenCase& c, const std::int32_t* caller_code,
                               const char* folder, const char* job) {
    ::testing::internal::CaptureStdout();
    invoke_spreadsheet(c, caller_code, folder, job);
    return ::testing::internal::GetCapturedStdout();
  }
  void invoke_spreadsheet(LoadsGivenCase& c, const std::int32_t* caller_code,
                          const char* folder, const char* job) {
    spreadsheet_(c.pipe.data(), c.hydro.data(), c.hydro_options.data(), c.seed_phase.data(),
                 c.seed_crest.data(), c.soil.data(), c.soil_options.data(), c.time.data(),
                 &c.reserved_record, &c.nr_of_timesteps, &c.n, &c.result_sample_count,
                 &c.ramp_up_period, c.solver_options.data(), c.series_time.data(),
                 c.flow_velocity.data(), c.flow_acceleration.data(), c.horizontal_load.data(),
                 c.vertical_load.data(), &c.return_sample_count, &c.return_partial_step,
                 &c.return_time_step, &c.reserved_flag, &c.results_mode, &c.waves_from_file,
                 &c.return_series, &c.acceleration_given, &c.reserved_value_1,
                 &c.reserved_value_2, c.statistics.data(), c.maxima.data(), c.minima.data(),
                 c.abs_maxima.data(), c.returned_time.data(), c.returned_displacement.data(),
                 c.returned_penetration.data(), c.returned_velocity.data(),
                 c.returned_acceleration.data(), c.returned_soil_force.data(),
                 c.returned_soil_force_undamped.data(), c.returned_horizontal_load.data(),
                 c.returned_vertical_load.data(), c.returned_plastic_displacement.data(),
                 c.returned_soil_code.data(), c.counters.data(), caller_code, folder, job);
  }

  static void expect_same_results(LoadsGivenCase& a, LoadsGivenCase& b) {
    EXPECT_TRUE(bit_identical(a.statistics, b.statistics));
    EXPECT_TRUE(bit_identical(a.maxima, b.maxima));
    EXPECT_TRUE(bit_identical(a.minima, b.minima));
    EXPECT_TRUE(bit_identical(a.abs_maxima, b.abs_maxima));
    EXPECT_TRUE(bit_identical(a.counters, b.counters));
    EXPECT_TRUE(bit_identical(a.returned_time, b.returned_time));
    const auto series_a = a.returned_real_series();
    const auto series_b = b.returned_real_series();
    for (std::size_t k = 0; k < series_a.size(); ++k) {
      EXPECT_TRUE(bit_identical(*series_a[k], *series_b[k])) << "returned series " << k;
    }
    EXPECT_TRUE(bit_identical(a.returned_soil_code, b.returned_soil_code));
  }

  void* handle_ = nullptr;
  InterfaceEntry interface_ = nullptr;
  SpreadsheetEntry spreadsheet_ = nullptr;
};

TEST_F(EngineEntries, InterfaceRunsTheLoadsGivenCase) {
  LoadsGivenCase c;
  c.reserved_value_1 = 0x5A5A5A5A;
  c.reserved_value_2 = -1;
  const std::string job = "entry  ";
  call_interface(c, nullptr, 0, job.data(), static_cast<std::int64_t>(job.size()));
  EXPECT_EQ(c.reserved_value_1, 0x5A5A5A5A);
  EXPECT_EQ(c.reserved_value_2, -1);

  // Seed s sticks on its spring: max u = peak load / k, penetration z_ini,
  // loads as given, soil code 1.
  for (std::int32_t s = 1; s <= 2; ++s) {
    const double peak = LoadsGivenCase::load_factor(s) * 300.0;
    EXPECT_NEAR(LoadsGivenCase::extreme(c.maxima, 1, s), peak / 1e6, 0.02 * peak / 1e6);
    EXPECT_DOUBLE_EQ(LoadsGivenCase::extreme(c.maxima, 2, s), 0.01);
    EXPECT_DOUBLE_EQ(LoadsGivenCase::extreme(c.maxima, 7, s), peak);
    EXPECT_DOUBLE_EQ(LoadsGivenCase::extreme(c.minima, 8, s), 100.0);
    EXPECT_EQ(LoadsGivenCase::extreme(c.maxima, 10, s), 1.0);
  }
  // Two seeds: mean and sample standard deviation of the two maxima.
  const double u1 = LoadsGivenCase::extreme(c.maxima, 1, 1);
  const double u2 = LoadsGivenCase::extreme(c.maxima, 1, 2);
  EXPECT_DOUBLE_EQ(c.statistic(1, 1), (u1 + u2) / 2);
  EXPECT_DOUBLE_EQ(c.statistic(1, 4), std::abs(u2 - u1) / std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(c.statistic(1, 3) + c.statistic(1, 6), (u1 + u2) / 2 + std::abs(u2 - u1) / std::sqrt(2.0));
  EXPECT_EQ(log_messages().front(), "Log file created: KORVA_log.txt");
  EXPECT_EQ(log_messages()[1], "Running KORVA (from CLI or API)...");
}

TEST_F(EngineEntries, ReservedValuesNeverChangeTheResults) {
  LoadsGivenCase first, second;
  second.reserved_value_1 = 123456789;
  second.reserved_value_2 = -987654321;
  call_interface(first, nullptr, 0, nullptr, 0);
  call_interface(second, nullptr, 0, nullptr, 0);
  expect_same_results(first, second);
  EXPECT_EQ(second.reserved_value_1, 123456789);
  EXPECT_EQ(second.reserved_value_2, -987654321);
}

TEST_F(EngineEntries, SpreadsheetEntryWithItsCodeAndPaddedTexts) {
  namespace fs = std::filesystem;
  fs::create_directory("results");
  std::string folder = "results\\";
  folder.resize(4096, ' ');
  std::string job = "sheet";
  job.resize(4096, ' ');
  LoadsGivenCase sheet, cli;
  sheet.results_mode = cli.results_mode = 3;
  const std::int32_t code = SPREADSHEET_CALLER_CODE;
  const std::string console = call_spreadsheet(sheet, &code, folder.data(), job.data());
  EXPECT_NE(console.find(" \n Running KORVA (from Excel GUI)...\n"), std::string::npos);
  EXPECT_EQ(log_messages()[1], "Running KORVA (from Excel GUI)...");
  // The folder ends in a separator already: no second one is added.
  EXPECT_TRUE(fs::exists("results\\sheet_ResultsOverview.txt"));

  // The same case through the command-line entry gives the same numbers.
  call_interface(cli, folder.data(), 0, nullptr, 0);
  expect_same_results(sheet, cli);
  EXPECT_TRUE(fs::exists("KORVA_ResultsOverview.txt")) << "folder of length 0: working folder";
}

TEST_F(EngineEntries, SpreadsheetEntryWithoutCodeBehavesAsTheInterface) {
  LoadsGivenCase sheet, cli;
  const std::string sheet_console = call_spreadsheet(sheet, nullptr, nullptr, nullptr);
  const std::vector<std::string> sheet_log = log_messages();
  const std::string cli_console = call_interface(cli, nullptr, 0, nullptr, 0);
  expect_same_results(sheet, cli);
  EXPECT_EQ(sheet_console, cli_console);
  EXPECT_EQ(sheet_log, log_messages());
}

using EngineEntriesDeathTest = EngineEntries;

TEST_F(EngineEntriesDeathTest, UnknownCallerCodeEndsTheProcessWithStatusOne) {
  LoadsGivenCase c;
  const std::int32_t code = 0;
  EXPECT_EXIT(call_spreadsheet(c, &code, nullptr, nullptr), ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(log_messages().back(), "Unidentified caller code. KORVA is shutting down.");
}

// The process-level contract of a stop raised deep in the engine: the
// child's console goes to a file, so that the lines, the run log and the
// status can all be checked from the parent.
class EntryStops : public EngineEntries {
 protected:
  static constexpr const char* kConsoleFile = "console.txt";
  // Runs `call` with the standard output in kConsoleFile.
  template <class Call>
  static void with_console_in_file(Call&& call) {
    if (std::freopen(kConsoleFile, "w", stdout) == nullptr) std::_Exit(99);
    call();
  }
  static std::string console() { return testing_support::read_file(kConsoleFile); }
};

TEST_F(EntryStops, RefusalInTheSolverEndsBothEntriesWithItsLinesAndStatusOne) {
  const std::string text =
      "Unknown soil resistance model (SoilModel) 7: only 1 (friction), 2 (sand) and 3 (clay) "
      "can be simulated.";
  for (const bool spreadsheet : {false, true}) {
    SCOPED_TRACE(spreadsheet);
    LoadsGivenCase c;
    c.soil_options[soil_option::SoilModel - 1] = 7;
    const std::int32_t code = SPREADSHEET_CALLER_CODE;
    EXPECT_EXIT(with_console_in_file([&] {
                  if (spreadsheet) {
                    invoke_spreadsheet(c, &code, nullptr, nullptr);
                  } else {
                    invoke_interface(c, nullptr, 0, nullptr, 0);
                  }
                }),
                ::testing::ExitedWithCode(1), "");
    const std::string out = console();
    EXPECT_NE(out.find(" KORVA is running...\n"), std::string::npos) << out;
    EXPECT_NE(out.find(" *** Error: " + text + " ***\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("successfully completed"), std::string::npos) << out;
    EXPECT_EQ(log_messages().back(), "Error: " + text);
  }
}

// Loads of some 1e155 and 1e200 N/m keep every seed finite, but the
// deviations over the seeds would overflow.  Sliding from rest under
// F_h = -r t with mass m = 500 kg/m, the pipe reaches -r t^3 / (6 m): with
// r = 3e154 N/m/s over 10 s that is -1e154 m, which ends the analysis
// (status 1) instead of an infinite design displacement reported as success.
TEST_F(EntryStops, LoadsBeyondAnySeabedEndTheAnalysisInsteadOfInfiniteStatistics) {
  LoadsGivenCase c(2);
  c.results_mode = RESULTS_OVERVIEW;
  for (std::int32_t s = 1; s <= 2; ++s) {
    for (std::int32_t i = 1; i <= c.n; ++i) c.horizontal_load[c.at(i, s)] *= s == 1 ? -1e153 : -1e198;
  }
  EXPECT_EXIT(with_console_in_file([&] { invoke_interface(c, "", 0, "Job", 3); }), ::testing::ExitedWithCode(1),
              "");
  const std::string out = console();
  EXPECT_THAT(out, ::testing::ContainsRegex(
                       " \\*\\*\\* Error: Seed 1 gives a displacement minimum of -1\\.000[0-9]*e\\+154 m, beyond "
                       "1e\\+100 m either way: that is not a stability result; the analysis is stopped\\. \\*\\*\\*"));
  for (const char* absent : {"Infinity", "DESIGN DISPLACEMENT", "successfully completed", "iSeed =            2"}) {
    EXPECT_EQ(out.find(absent), std::string::npos) << absent << "\n" << out;
  }
  EXPECT_FALSE(std::filesystem::exists("Job_ResultsOverview.txt"));
}

#if !defined(__SANITIZE_ADDRESS__)
// An allocation that fails inside the analysis gives one clear line and
// status 1 instead of an exception across the C boundary.  (The address
// sanitizer reserves its shadow memory up front, so a limit on the address
// space cannot be used there.)
TEST_F(EntryStops, AllocationFailureEndsWithOneLineAndStatusOne) {
  LoadsGivenCase c(1, 1000000);  // the analysis's work copies take 8 MB each
  EXPECT_EXIT(with_console_in_file([&] {
                // Room for what is mapped now and a quarter megabyte more: the
                // analysis's first work array cannot be had.
                std::FILE* statm = std::fopen("/proc/self/statm", "r");
                unsigned long pages = 0;
                if (statm == nullptr || std::fscanf(statm, "%lu", &pages) != 1) std::_Exit(98);
                std::fclose(statm);
                const rlim_t limit = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (1u << 18);
                const rlimit r{limit, limit};
                if (setrlimit(RLIMIT_AS, &r) != 0) std::_Exit(97);
                invoke_interface(c, nullptr, 0, nullptr, 0);
              }),
              ::testing::ExitedWithCode(1), "");
  const std::string out = console();
  EXPECT_NE(out.find(" *** Error: The analysis was stopped: not enough memory. ***\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("successfully completed"), std::string::npos) << out;
  EXPECT_EQ(log_messages().back(), "The analysis was stopped: not enough memory.");
}
#endif

}  // namespace
}  // namespace korva
