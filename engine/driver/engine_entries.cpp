// The two exported analysis entries.  Both only gather their arguments into
// the driver's record; nothing may escape across the C boundary, so an
// exception that reaches here ends the run with a clear line instead.
#include <cstdint>
#include <exception>
#include <new>
#include <string>

#include "KORVA_DLL.h"
#include "engine/driver/analysis_driver.h"
#include "engine/foundation/fixed_text.h"
#include "engine/foundation/message_buffer.h"
#include "engine/foundation/messages.h"
#include "engine/foundation/process_exit.h"
#include "engine/foundation/run_log.h"

namespace {

// Length of each text of the spreadsheet entry.
constexpr std::int64_t kSpreadsheetTextLength = static_cast<std::int64_t>(korva::kTextLength);

// Takes what run_guarded caught, except an EngineStop, to the end of the process: one line is
// composed, printed and logged. The steps that can throw stand inside the try, because a second
// exception here would pass through the C entry.
[[noreturn]] void stop_after_exception(std::string_view what) {
  try {
    // Composing the line allocates, so after a std::bad_alloc this may throw again. The run then
    // ends without the line but still with its status.
    korva::set_message("The analysis was stopped: " + std::string(what));
    // Print comes before log, so trouble while logging cannot cost the printed line. Both read the
    // text back from the message buffer and therefore show the same words.
    korva::print_error(korva::message_text());
    korva::add_to_log(korva::message_text());
  } catch (...) {
  }
  // Stands after the try so that it is reached whether or not the reporting worked. The function
  // is [[noreturn]], so control must not come back from this call.
  korva::end_process(korva::kFatalExitStatus);
}

// The one place an analysis stop ends: its lines are shown and logged, then
// the process ends with its status.
void run_guarded(const korva::CaseInputRecord& input, const korva::ResultSet& results,
                 const korva::CallerArguments& caller) {
  // Handlers are tried from top to bottom. EngineStop comes first so that its own status is used
  // whatever its base class, and std::bad_alloc must precede std::exception, from which it
  // derives.
  try {
    // Only a normal return from this call gets back to the calling program; each handler below
    // ends the process.
    korva::run_analysis(input, results, caller);
  } catch (const korva::EngineStop& stop) {
    // An exception thrown inside a handler is not caught by the handlers beside it, so finish_stop
    // needs a try of its own to keep a failure there from leaving the entry.
    try {
      korva::finish_stop(stop);
    } catch (...) {
    }
    // The stop carries its own exit status, unlike the other handlers, which end with
    // kFatalExitStatus.
    korva::end_process(stop.status());
  } catch (const std::bad_alloc&) {
    // A fixed text is used because the wording of what() for this exception differs between
    // standard libraries.
    stop_after_exception("not enough memory.");
  } catch (const std::exception& error) {
    stop_after_exception(error.what());
  } catch (...) {
    stop_after_exception("unknown error.");
  }
}

}  // namespace

// Positions 1 to 27 as the driver's record; positions 28 and 29 are
// reserved and stay with the entry.
#define KORVA_CASE_INPUT_ARGUMENTS                                                            \
  korva::CaseInputRecord {                                                                    \
    pipe_properties, hydro_parameters, hydro_options, seed_array_phase, seed_array_crest,       \
      soil_parameters, soil_options, time_settings, reserved_record, nr_of_timesteps,         \
      nr_of_timesteps_signal, result_sample_count, ramp_up_period, solver_options,            \
      series_time, flow_velocity, flow_acceleration, horizontal_load, vertical_load,          \
      return_sample_count, return_partial_step, return_time_step, reserved_flag,              \
      results_mode, waves_from_file, return_series, acceleration_given                      \
  }

// Fills ResultSet by position from names looked up in the entry that expands it, so both entries
// must keep these parameter names and this list must follow the field order. Most fields are
// double*, so swapping returned_velocity and returned_acceleration, for example, would still
// compile.
#define KORVA_RESULT_SET_ARGUMENTS                                                            \
  korva::ResultSet {                                                                          \
    seed_statistics, seed_maxima, seed_minima, seed_abs_maxima, returned_time,                \
        returned_displacement, returned_penetration, returned_velocity,                       \
        returned_acceleration, returned_soil_force, returned_soil_force_undamped,             \
        returned_horizontal_load, returned_vertical_load, returned_plastic_displacement,      \
        returned_soil_code, seed_counters                                                     \
  }

extern "C" {

// The two text lengths arrive by value after all the pointers, in the same order as the texts.
// There is no caller code in this argument list.
KORVA_API void KORVAInterface(
    const double* pipe_properties, const double* hydro_parameters, const int32_t* hydro_options,
    const int32_t* seed_array_phase, const int32_t* seed_array_crest,
    const double* soil_parameters, const int32_t* soil_options, const double* time_settings,
    const void* reserved_record, const int32_t* nr_of_timesteps,
    const int32_t* nr_of_timesteps_signal, const int32_t* result_sample_count,
    const double* ramp_up_period, const int32_t* solver_options, double* series_time,
    double* flow_velocity, double* flow_acceleration, const double* horizontal_load,
    const double* vertical_load, const int32_t* return_sample_count,
    const int32_t* return_partial_step, const double* return_time_step,
    const int32_t* reserved_flag, const int32_t* results_mode, const int32_t* waves_from_file,
    const korva_logical* return_series, const korva_logical* acceleration_given,
    const int32_t* /*reserved_value_1*/, const int32_t* /*reserved_value_2*/,
    double* seed_statistics, double* seed_maxima, double* seed_minima, double* seed_abs_maxima,
    double* returned_time, double* returned_displacement, double* returned_penetration,
    double* returned_velocity, double* returned_acceleration, double* returned_soil_force,
    double* returned_soil_force_undamped, double* returned_horizontal_load,
    double* returned_vertical_load, double* returned_plastic_displacement,
    int32_t* returned_soil_code, int32_t* seed_counters, const char* results_folder,
    const char* job_name, int64_t results_folder_length, int64_t job_name_length) {
  // The null first member tells the driver that the caller code is absent. The three records are
  // temporaries that live until the call returns, which suffices because the driver keeps no
  // reference.
  run_guarded(KORVA_CASE_INPUT_ARGUMENTS, KORVA_RESULT_SET_ARGUMENTS,
              {nullptr, results_folder, job_name, results_folder_length, job_name_length});
}

// Has no length arguments: both texts are taken to be kTextLength characters long, so the caller
// must provide buffers of that size. The caller code sits between the results and the texts.
KORVA_API void KORVAExcelAPI(
    const double* pipe_properties, const double* hydro_parameters, const int32_t* hydro_options,
    const int32_t* seed_array_phase, const int32_t* seed_array_crest,
    const double* soil_parameters, const int32_t* soil_options, const double* time_settings,
    const void* reserved_record, const int32_t* nr_of_timesteps,
    const int32_t* nr_of_timesteps_signal, const int32_t* result_sample_count,
    const double* ramp_up_period, const int32_t* solver_options, double* series_time,
    double* flow_velocity, double* flow_acceleration, const double* horizontal_load,
    const double* vertical_load, const int32_t* return_sample_count,
    const int32_t* return_partial_step, const double* return_time_step,
    const int32_t* reserved_flag, const int32_t* results_mode, const int32_t* waves_from_file,
    const korva_logical* return_series, const korva_logical* acceleration_given,
    const int32_t* /*reserved_value_1*/, const int32_t* /*reserved_value_2*/,
    double* seed_statistics, double* seed_maxima, double* seed_minima, double* seed_abs_maxima,
    double* returned_time, double* returned_displacement, double* returned_penetration,
    double* returned_velocity, double* returned_acceleration, double* returned_soil_force,
    double* returned_soil_force_undamped, double* returned_horizontal_load,
    double* returned_vertical_load, double* returned_plastic_displacement,
    int32_t* returned_soil_code, int32_t* seed_counters, const int32_t* caller_code,
    const char* results_folder, const char* job_name) {
  // Expands the same two macros as KORVAInterface, so the entries differ only in this last record.
  // A null caller_code is passed on as it is and then counts as absent.
  run_guarded(KORVA_CASE_INPUT_ARGUMENTS, KORVA_RESULT_SET_ARGUMENTS,
              {caller_code, results_folder, job_name, kSpreadsheetTextLength,
               kSpreadsheetTextLength});
}

}  // extern "C"
