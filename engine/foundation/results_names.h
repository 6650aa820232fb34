// The names of one results set and of the files that guard it while it is
// written.  The engine writes by these names and the console, which sees
// only the library's exports, derives the same names to clean up after an
// interrupted analysis.
//
// A set is named by its results prefix P: the results-folder prefix and
// the job name joined ("out/run1").  Its folder D is P up to and with the
// last '/' (empty: the working folder) and its base B the rest ("run1"):
//   D B_ResultsOverview.txt, D B_WaveCurrentData.txt, D B_Results_Seed_<s>.txt
//                           the final files
//   D .B.lock               lock file, held with flock while a set is written;
//                           it stays in place
//   D .B.<pid>.tmp/         staging folder of process <pid>: the new files
//                           under their final names until all are complete
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korva {

inline constexpr std::string_view kOverviewSuffix = "_ResultsOverview.txt";
inline constexpr std::string_view kWaveCurrentSuffix = "_WaveCurrentData.txt";

// "_Results_Seed_<seed>.txt", the seed without padding.
std::string seed_results_suffix(std::int32_t seed);

struct ResultsSetNames {
  std::string folder;          // D, empty or ending in '/'
  std::string base;            // B
  std::string lock_path;       // D.B.lock
  std::string staging_folder;  // D.B.<pid>.tmp, without a trailing '/'
};

// The names of the set with results prefix `prefix` written by process `pid`.
ResultsSetNames results_set_names(std::string_view prefix, long pid);

// The file names (without folder) of a set of base `base`: with `detailed`
// the wave and current file and seeds 1..seeds, then always the overview,
// last.
std::vector<std::string> results_set_files(std::string_view base, bool detailed, std::int32_t seeds);

// True when `entry` (a name in D) is the staging folder of some process for
// base `base`: "." + base + "." + digits + ".tmp".
bool is_staging_folder_name(std::string_view entry, std::string_view base);

// True when `entry` (a name in D) is a file of an earlier set of base
// `base` that a new set (`detailed`, `seeds`) does not write: a seed file
// past `seeds`, or after an overview-only set any seed file and the wave
// and current file.
bool is_superseded_results_file(std::string_view entry, std::string_view base, bool detailed,
                                std::int32_t seeds);

}  // namespace korva
