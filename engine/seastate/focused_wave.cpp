/*
 * Keeps one process-wide set of focus settings, replaced as a whole by the setter and read by the
 * phase, crest and printing functions.
 */
#include "engine/seastate/focused_wave.h"

#include "engine/foundation/free_format.h"

namespace korva {

FocusedWaveSettings& focused_wave_settings() {
  static FocusedWaveSettings settings;
  return settings;
}

void reset_focused_wave_for_testing() { focused_wave_settings() = {}; }

void set_focused_wave(double x0, double y0, double t0, double crest, bool enabled) {
  // The braces follow the member order of FocusedWaveSettings, not the parameter order. The first
  // four are doubles, so a swapped pair would compile without complaint.
  focused_wave_settings() = {crest, t0, x0, y0, enabled};
}

bool focused_wave_enabled() { return focused_wave_settings().enabled; }

double focused_wave_crest() { return focused_wave_settings().crest; }

double focused_wave_phase(double omega, const std::array<double, 2>& k) {
  const FocusedWaveSettings& f = focused_wave_settings();
  return k[0] * f.x0 + k[1] * f.y0 - omega * f.t0;
}

void print_focused_wave() {
  const FocusedWaveSettings& f = focused_wave_settings();
  print_free(FreeLine().text("Module NewWave"));
  print_free(FreeLine().text("  Wave focusing at x, y =").real(f.x0).real(f.y0));
  print_free(FreeLine().text("                   time =").real(f.t0));
  print_free(FreeLine().text("                A crest =").real(f.crest));
}

}  // namespace korva
