/*
 * KORVA_DLL: public C interface of the KORVA engine library
 * (libKORVA_DLL.so on Linux).
 *
 * For outside callers: C and C++ programs, scripts through a foreign-function
 * interface, spreadsheet macros.  Conventions of every entry:
 *   - every argument is passed by reference (a pointer), except the text
 *     lengths, which are 64-bit integers passed by value after all other
 *     arguments;
 *   - texts are blank-padded character blocks without a terminating NUL;
 *     their trailing blanks are ignored;
 *   - reals are 64-bit doubles, counts, codes and flags 32-bit integers;
 *   - a logical is a 32-bit integer, true = -1 and false = 0; only its lowest
 *     bit is tested;
 *   - an optional argument is absent when its pointer is NULL;
 *   - no entry returns a value or keeps a reference to an argument.
 * The engine runs one call at a time per process: do not call it from
 * several threads at once.
 *
 * docs/engine-api.md describes every parameter-vector element (unit, which
 * models read it, what the engine requires of it), how the counts relate,
 * and one whole call; examples/regular_wave.c is a complete caller.
 */
#ifndef KORVA_DLL_H
#define KORVA_DLL_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(KORVA_BUILDING_LIBRARY)
#define KORVA_API __attribute__((visibility("default")))
#else
#define KORVA_API
#endif

/* Logical value: -1 true, 0 false. */
typedef int32_t korva_logical;

/*
 * Appends one stamped line with `message` (message_length characters) to the
 * run log KORVA_log.txt and first prints the console line
 * " add2logAPI2 gLogName :KORVA_log.txt".
 */
KORVA_API void add2logAPI2(const char *message, int64_t message_length);

/*
 * Prints " add2logAPI gLogName :KORVA_log.txt", then:
 *   new_log != NULL: starts a new run log (its value is never read: presence
 *                    alone counts); the message is not used;
 *   new_log == NULL: appends one stamped line with `message`.
 */
KORVA_API void ADD2LOGAPI(const char *message, const korva_logical *new_log,
                          int64_t message_length);

/*
 * Looks up the environment variable `name` (name_length characters, trailing
 * blanks ignored) and copies its value into `value`, cut or blank-padded to
 * value_length characters.  A missing or empty variable yields blanks.
 * Problems are reported on the console; nothing is returned.
 */
KORVA_API void EnvironmentVariableValue(const char *name, char *value,
                                        int64_t name_length,
                                        int64_t value_length);

/*
 * Caller code with which the spreadsheet front end identifies itself to
 * KORVAExcelAPI.  Any other code ends the process (status 1) after the line
 * "Unidentified caller code. KORVA is shutting down." on the console and in
 * the run log.
 */
#define SPREADSHEET_CALLER_CODE 4711

/*
 * One complete analysis of a design case (one call per analysis).
 *
 * Symbols: nseeds = hydro_options[7] (HydroOptions element 8),
 * n = *nr_of_timesteps_signal, m = *result_sample_count,
 * n_ret = *return_sample_count.  Matrices are column-major: element (i, s)
 * of an n x nseeds matrix is at [(s - 1) * n + (i - 1)].
 * [in]     read only;  [out] written by the engine;  [in/out] both.
 * The caller allocates every array, zeroes the outputs before the call and
 * keeps everything; the engine keeps no reference after returning.  The
 * call returns when the analysis, its results files and the run log are
 * complete and every returned number is finite.  An input it cannot compute
 * with (a count out of range, a non-finite or physically impossible element
 * that the chosen models read, a non-finite series value, a results file
 * that cannot be created or written) and any other fatal error print one
 * error line, log it and end the process with status 1.
 *
 * Case input:
 *   pipe_properties          [in]  PipeProperties, 12 reals (diameters [m],
 *                                  weights [N/m], mass [kg/m], ...)
 *   hydro_parameters         [in]  HydroParameters, 17 reals (velocities
 *                                  [m/s], periods [s], directions [deg], ...)
 *   hydro_options            [in]  HydroOptions, 10 int32 (element 1 load
 *                                  model 0..5, element 8 nseeds, ...)
 *   seed_array_phase         [in]  nseeds int32, phase seed per seed
 *   seed_array_crest         [in]  nseeds int32, short-crested seed per seed
 *   soil_parameters          [in]  SoilParameters, 22 reals (SI)
 *   soil_options             [in]  SoilOptions, 9 int32 (element 1 soil
 *                                  model 1 friction, 2 sand, 3 clay, ...)
 *   time_settings            [in]  TimeSettings, 4 reals [s]: t_start,
 *                                  delta_t, delta_t_signal, delta_t_plot
 *   reserved_record          [-]   reserved, never read; may be NULL
 *   nr_of_timesteps          [in]  int32, analysis time steps
 *   nr_of_timesteps_signal   [in]  int32, n, rows of the input series
 *   result_sample_count      [in]  int32, m, stored samples per seed
 *                                  (1 <= m <= *nr_of_timesteps)
 *   ramp_up_period           [in]  1 real [s], ramp-up of the load signal
 *   solver_options           [in]  SolverOptions, 2 int32: iteration limit,
 *                                  ramp-up switch (1 on, 2 off)
 *   series_time              [in/out] n reals [s], time of the input series
 *   flow_velocity            [in/out] n x nseeds reals [m/s], near-bed flow
 *                                  velocity; a regular wave is written into
 *                                  column 1
 *   flow_acceleration        [in/out] n x nseeds reals [m/s2], its time
 *                                  derivative, written like flow_velocity
 *   horizontal_load          [in]  n x nseeds reals [N/m], horizontal load
 *                                  per seed (used by load model 0); never
 *                                  changed
 *   vertical_load            [in]  n x nseeds reals [N/m], vertical load,
 *                                  as horizontal_load
 *   return_sample_count      [in]  int32, n_ret, rows of the returned series
 *   return_partial_step      [in]  int32, 1 when the storm length is not a
 *                                  whole multiple of return_time_step (the
 *                                  last returned row is then the last
 *                                  stored sample), else 0
 *   return_time_step         [in]  real [s], step of the returned series
 *   reserved_flag            [-]   int32, reserved (pass 1)
 *   results_mode             [in]  int32, 1 detailed, 3 overview, 2 none
 *   waves_from_file          [in]  int32, 1 when series_time,
 *                                  flow_velocity and flow_acceleration were
 *                                  read from a file (used unchanged)
 *   return_series            [in]  logical, fill the returned series
 *   acceleration_given       [in]  logical, flow_acceleration is valid (else
 *                                  the solver differentiates the velocity)
 *   reserved_value_1,
 *   reserved_value_2         [-]   any 32-bit values; ignored, never changed
 * Results:
 *   seed_statistics          [out] 2 x 6 reals [m]; row 1 displacement,
 *                                  row 2 penetration; columns 1-3 means of
 *                                  the per-seed maxima, minima and absolute
 *                                  maxima, 4-6 their sample standard
 *                                  deviations.  Written only for nseeds >= 2.
 *                                  Design displacement = (1,3) + (1,6).
 *   seed_maxima              [out] 10 x nseeds reals, per-seed maxima of:
 *                                  displacement [m], penetration [m],
 *                                  velocity [m/s], acceleration [m/s2], soil
 *                                  force total [N/m], soil force without
 *                                  damping [N/m], horizontal load [N/m],
 *                                  vertical load [N/m], total plastic
 *                                  displacement [m], soil code [-]
 *   seed_minima              [out] 10 x nseeds reals, the minima, same rows
 *   seed_abs_maxima          [out] 10 x nseeds reals, larger of |max|, |min|
 *   returned_time            [out] n_ret reals [s]  (these eleven only when
 *   returned_displacement    [out] n_ret x nseeds [m]   return_series is
 *   returned_penetration     [out] n_ret x nseeds [m]   true; otherwise
 *   returned_velocity        [out] n_ret x nseeds [m/s] untouched and may
 *   returned_acceleration    [out] n_ret x nseeds [m/s2] be NULL)
 *   returned_soil_force      [out] n_ret x nseeds [N/m], total
 *   returned_soil_force_undamped [out] n_ret x nseeds [N/m]
 *   returned_horizontal_load [out] n_ret x nseeds [N/m]
 *   returned_vertical_load   [out] n_ret x nseeds [N/m]
 *   returned_plastic_displacement [out] n_ret x nseeds [m]
 *   returned_soil_code       [out] n_ret x nseeds int32, 1 stick, 2 slide
 *   seed_counters            [out] 5 x nseeds int32 per seed: capped steps,
 *                                  steps without convergence, first such
 *                                  step (0 none), consecutive flag (1 more
 *                                  than three in a row, else 2), buoyancy
 *                                  flag (1 lift exceeded w_s, else 2)
 * Texts:
 *   results_folder           [in]  blank-padded folder of the results files
 *                                  (must exist); NULL: no results files;
 *                                  blanks only or length 0: working folder
 *   job_name                 [in]  blank-padded prefix of the results file
 *                                  names; NULL: "KORVA"
 *   results_folder_length    [in]  characters of results_folder, by value
 *   job_name_length          [in]  characters of job_name, by value
 */
KORVA_API void KORVAInterface(
    const double *pipe_properties, const double *hydro_parameters,
    const int32_t *hydro_options, const int32_t *seed_array_phase,
    const int32_t *seed_array_crest, const double *soil_parameters,
    const int32_t *soil_options, const double *time_settings,
    const void *reserved_record, const int32_t *nr_of_timesteps,
    const int32_t *nr_of_timesteps_signal, const int32_t *result_sample_count,
    const double *ramp_up_period, const int32_t *solver_options,
    double *series_time, double *flow_velocity, double *flow_acceleration,
    const double *horizontal_load, const double *vertical_load,
    const int32_t *return_sample_count, const int32_t *return_partial_step,
    const double *return_time_step, const int32_t *reserved_flag,
    const int32_t *results_mode, const int32_t *waves_from_file,
    const korva_logical *return_series, const korva_logical *acceleration_given,
    const int32_t *reserved_value_1, const int32_t *reserved_value_2,
    double *seed_statistics, double *seed_maxima, double *seed_minima,
    double *seed_abs_maxima, double *returned_time,
    double *returned_displacement, double *returned_penetration,
    double *returned_velocity, double *returned_acceleration,
    double *returned_soil_force, double *returned_soil_force_undamped,
    double *returned_horizontal_load, double *returned_vertical_load,
    double *returned_plastic_displacement, int32_t *returned_soil_code,
    int32_t *seed_counters, const char *results_folder, const char *job_name,
    int64_t results_folder_length, int64_t job_name_length);

/*
 * The same analysis for the spreadsheet front end: arguments 1 to 45 as for
 * KORVAInterface, then
 *   caller_code     [in] int32, SPREADSHEET_CALLER_CODE; NULL: behaves as
 *                        KORVAInterface; any other value ends the process
 *                        with status 1
 *   results_folder  [in] exactly 4096 blank-padded characters; NULL: no
 *                        results files
 *   job_name        [in] exactly 4096 blank-padded characters; NULL: "KORVA"
 */
KORVA_API void KORVAExcelAPI(
    const double *pipe_properties, const double *hydro_parameters,
    const int32_t *hydro_options, const int32_t *seed_array_phase,
    const int32_t *seed_array_crest, const double *soil_parameters,
    const int32_t *soil_options, const double *time_settings,
    const void *reserved_record, const int32_t *nr_of_timesteps,
    const int32_t *nr_of_timesteps_signal, const int32_t *result_sample_count,
    const double *ramp_up_period, const int32_t *solver_options,
    double *series_time, double *flow_velocity, double *flow_acceleration,
    const double *horizontal_load, const double *vertical_load,
    const int32_t *return_sample_count, const int32_t *return_partial_step,
    const double *return_time_step, const int32_t *reserved_flag,
    const int32_t *results_mode, const int32_t *waves_from_file,
    const korva_logical *return_series, const korva_logical *acceleration_given,
    const int32_t *reserved_value_1, const int32_t *reserved_value_2,
    double *seed_statistics, double *seed_maxima, double *seed_minima,
    double *seed_abs_maxima, double *returned_time,
    double *returned_displacement, double *returned_penetration,
    double *returned_velocity, double *returned_acceleration,
    double *returned_soil_force, double *returned_soil_force_undamped,
    double *returned_horizontal_load, double *returned_vertical_load,
    double *returned_plastic_displacement, int32_t *returned_soil_code,
    int32_t *seed_counters, const int32_t *caller_code,
    const char *results_folder, const char *job_name);

#ifdef __cplusplus
}
#endif

#endif /* KORVA_DLL_H */
