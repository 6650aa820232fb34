// A stand-in for the engine entry in the console tests: a plain function
// that copies every argument it is given into one global record.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "KORVA_DLL.h"

namespace korva::console::console_test {

// What the entry was given.  Each array is read over the extent the engine
// would use, so that an array passed too short shows under the address
// sanitizer.
struct Recorded {
  int calls = 0;
  std::vector<double> pipe, hydro, soil, time_settings, ramp_up;
  std::vector<std::int32_t> hydro_options, soil_options, solver;
  std::vector<std::int32_t> seed_phase, seed_crest;  // numseeds rows
  bool reserved_record_given = false;
  std::int32_t nt = 0, n = 0, m = 0;
  std::vector<double> time, velocity, acceleration, horizontal, vertical;
  bool series_pointers_given = false;
  std::int32_t return_count = 0, return_partial = 0, reserved_option = 0, results_mode = 0,
               waves_from_file = 0;
  double return_step = 0.0;
  korva_logical return_series = 99, acceleration_given = 99, reserved_1 = 99, reserved_2 = 99;
  bool results_zero = false;  // every result array zero over its whole shape
  const char* folder_pointer = nullptr;
  const char* job_pointer = nullptr;
  std::optional<std::string> folder, job;
  std::int64_t folder_length = -1, job_length = -1;
};

inline Recorded g_record;

template <class T>
inline std::vector<T> copied(const T* p, std::int64_t count) {
  return count > 0 ? std::vector<T>(p, p + count) : std::vector<T>{};
}

template <class T>
inline bool all_zero(const T* p, std::int64_t count) {
  for (std::int64_t k = 0; k < count; ++k)
    if (p[k] != T{}) return false;
  return true;
}

inline void recording_entry(const double* pipe, const double* hydro, const int32_t* hydro_options,
                     const int32_t* seed_phase, const int32_t* seed_crest, const double* soil,
                     const int32_t* soil_options, const double* time_settings, const void* reserved_record,
                     const int32_t* nt, const int32_t* n, const int32_t* m, const double* ramp_up,
                     const int32_t* solver, double* time, double* velocity, double* acceleration,
                     const double* horizontal, const double* vertical, const int32_t* return_count,
                     const int32_t* return_partial, const double* return_step, const int32_t* reserved_option,
                     const int32_t* results_mode, const int32_t* waves_from_file, const korva_logical* return_series,
                     const korva_logical* acceleration_given, const int32_t* reserved_1, const int32_t* reserved_2,
                     double* statistics, double* maxima, double* minima, double* abs_maxima, double* returned_time,
                     double* r1, double* r2, double* r3, double* r4, double* r5, double* r6, double* r7,
                     double* r8, double* r9, int32_t* returned_soil_code, int32_t* seed_counters,
                     const char* folder, const char* job, int64_t folder_length, int64_t job_length) {
  Recorded& r = g_record;
  ++r.calls;
  r.pipe = copied(pipe, 12);
  r.hydro = copied(hydro, 17);
  r.hydro_options = copied(hydro_options, 10);
  r.soil = copied(soil, 22);
  r.soil_options = copied(soil_options, 9);
  r.time_settings = copied(time_settings, 4);
  r.ramp_up = copied(ramp_up, 1);
  r.solver = copied(solver, 2);
  const std::int64_t seeds = hydro_options[7];
  r.seed_phase = copied(seed_phase, seeds);
  r.seed_crest = copied(seed_crest, seeds);
  r.reserved_record_given = reserved_record != nullptr;
  r.nt = *nt;
  r.n = *n;
  r.m = *m;
  const std::int64_t cells = static_cast<std::int64_t>(*n) * std::max<std::int64_t>(seeds, 0);
  r.series_pointers_given =
      time && velocity && acceleration && horizontal && vertical && statistics && maxima && minima &&
      abs_maxima && returned_time && r1 && r2 && r3 && r4 && r5 && r6 && r7 && r8 && r9 &&
      returned_soil_code && seed_counters && seed_phase && seed_crest;
  r.time = copied(time, *n);
  r.velocity = copied(velocity, cells);
  r.acceleration = copied(acceleration, cells);
  r.horizontal = copied(horizontal, cells);
  r.vertical = copied(vertical, cells);
  r.return_count = *return_count;
  r.return_partial = *return_partial;
  r.return_step = *return_step;
  r.reserved_option = *reserved_option;
  r.results_mode = *results_mode;
  r.waves_from_file = *waves_from_file;
  r.return_series = *return_series;
  r.acceleration_given = *acceleration_given;
  r.reserved_1 = *reserved_1;
  r.reserved_2 = *reserved_2;
  const std::int64_t rows = *return_count;
  bool zero = all_zero(statistics, 12) && all_zero(maxima, 10 * seeds) && all_zero(minima, 10 * seeds) &&
              all_zero(abs_maxima, 10 * seeds) && all_zero(returned_time, rows) &&
              all_zero(returned_soil_code, rows * seeds) && all_zero(seed_counters, 5 * seeds);
  for (const double* series : {r1, r2, r3, r4, r5, r6, r7, r8, r9}) zero = zero && all_zero(series, rows * seeds);
  r.results_zero = zero;
  r.folder_pointer = folder;
  r.job_pointer = job;
  r.folder = folder ? std::optional<std::string>(std::string(folder, static_cast<std::size_t>(folder_length)))
                    : std::nullopt;
  r.job = job ? std::optional<std::string>(std::string(job, static_cast<std::size_t>(job_length))) : std::nullopt;
  r.folder_length = folder_length;
  r.job_length = job_length;
}

}  // namespace korva::console::console_test
