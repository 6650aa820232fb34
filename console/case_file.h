// The case file (.krv): one design case in a fixed order of lines, values in
// fixed fields at the start of their lines, label lines in between, and one
// row per random seed.
#pragma once

#include <array>
#include <cstdint>
#include <iostream>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace korva::console {

// Results modes.
inline constexpr std::int32_t RESULTS_DETAILED = 1;
inline constexpr std::int32_t RESULTS_NONE = 2;
inline constexpr std::int32_t RESULTS_OVERVIEW = 3;

// The program's own version and the current format version of case files.
inline constexpr std::string_view kProgramVersion = "V2.0.0 ";
inline constexpr std::string_view kCaseFormatVersion = "v1.0";

// Every setting of a case file.  In the parameter vectors element k is held
// at index k - 1.
struct CaseFileSettings {
  std::array<double, 12> PipeProperties{};         // element 7 has no line, stays 0
  std::array<double, 17> HydroParameters{};        // element 16 has no line, stays 0
  std::array<std::int32_t, 10> HydroOptions{};     // element 8: the number of seeds N
  std::vector<std::int32_t> seedArray_phase;       // N rows
  std::vector<std::int32_t> seedArray_crest;       // N rows
  std::array<double, 22> SoilParameters{};
  std::array<std::int32_t, 9> SoilOptions{};
  std::array<double, 4> TimeSettings{};
  std::int32_t NrOfTimesteps_signal = 0;
  std::int32_t NrOfTimesteps = 0;
  double RampUpPeriod = 0.0;
  std::int32_t reserved_integer_1 = 0;             // 999888777: no value given
  std::int32_t reserved_integer_2 = 0;
  std::int32_t maxNrOfIterations = 0;              // SolverOptions 1
  std::int32_t ramp_up_switch = 0;                 // SolverOptions 2
  std::int32_t results_mode = RESULTS_NONE;
  std::string generator_version = std::string(7, ' ');  // line 4, for messages
  std::string format_version = std::string(4, ' ');     // line 9
};

// Reads the case file `path` (trailing blanks ignored; `verbose` goes to the
// path check).  Read failures are recorded and reported after the pass; the
// user is asked on `in` whether to read again with echo, and a no stops with
// status 1.  A missing file or folder stops with status 2 or 3.
CaseFileSettings read_case_file(std::string_view path, bool verbose = false,
                                std::istream& in = std::cin, std::ostream& out = std::cout);

}  // namespace korva::console
