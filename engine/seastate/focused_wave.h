// Focused-wave settings: a focus point, a focus time and a crest amplitude.
// When switched on, the kinematics set-up phases every component so that
// its crest reaches the focus point at the focus time, and the amplitudes
// are scaled to add up to the crest amplitude there.  The analysis switches
// it off at every run.
#pragma once

#include <array>

namespace korva {

struct FocusedWaveSettings {
  double crest = 0.0;   // sum of the component amplitudes at the focus (m)
  double t0 = 0.0;      // focus time, s
  double x0 = 0.0;      // focus point, m
  double y0 = 0.0;
  bool enabled = false;
};

// The process's settings.  Process state: zero when the library is loaded,
// overwritten by every analysis, read by the kinematics set-ups.
FocusedWaveSettings& focused_wave_settings();

// Tests only: the settings back to zero.
void reset_focused_wave_for_testing();

// Stores the focus point (m), focus time (s), crest amplitude (m) and switch.
void set_focused_wave(double x0, double y0, double t0, double crest, bool enabled);
bool focused_wave_enabled();
double focused_wave_crest();
// kx x0 + ky y0 - omega t0 (rad): the phase that brings the crest of a
// component of angular frequency omega (rad/s) and wave-number vector
// (kx, ky) (rad/m) to the focus point at the focus time.
double focused_wave_phase(double omega, const std::array<double, 2>& k);
// Free-format lines " Module NewWave", "   Wave focusing at x, y =" x0 y0,
// "                    time =" t0, "                 A crest =" A.
void print_focused_wave();

}  // namespace korva
