// Placeholder for the load models of codes 1-5 until they are built: a seed
// that needs one stops with a clear error rather than running on zero loads.
#include "engine/solver/load_models.h"

#include "engine/foundation/messages.h"
#include "engine/foundation/process_exit.h"

namespace korva {
namespace {
[[noreturn]] void refuse(const char* what) {
  print_error(what);
  engine_exit(kFatalExitStatus);
}
}  // namespace

void wake_model_forces(const WakeModelSettings&, std::span<const double>,
                       std::span<double>, std::span<double>, std::span<double>) {
  refuse("The wake load models (hydromodel 1-3) are not available in this build.");
}

void fourier_model_forces(std::span<const double>, std::span<double>,
                          std::span<const double>, double, double, std::int32_t,
                          std::span<double>, std::span<double>, bool) {
  refuse("The Fourier load model (hydromodel 4) is not available in this build.");
}

void sine_force_series(std::span<const double>, double, double, std::span<double>) {
  refuse("The sine force model (hydromodel 5) is not available in this build.");
}

}  // namespace korva
