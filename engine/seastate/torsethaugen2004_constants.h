// Model constants of the 2004 form of the two-peak (wind sea plus swell)
// spectrum.  Written by the by-name sea-component set-up, read by the
// two-peak densities.
#pragma once

namespace korva {

struct Torsethaugen2004Constants {
  double af = 0.0;   // Tf = af Hs^(1/3), s m^(-1/3)
  double al = 0.0;   // lower period al sqrt(Hs), s m^(-1/2)
  double au = 0.0;   // upper period, s
  double a10 = 0.0;  // wind-sea share floor
  double a1 = 0.0;   // wind-sea share width
  double kg = 0.0;   // peak-enhancement level
  double b1 = 0.0;   // secondary period offset for wind sea, s
  double a20 = 0.0;  // swell share floor
  double a2 = 0.0;   // swell share width
  double a3 = 0.0;   // peak-enhancement growth for swell
};

// The default values of the ten constants, in their order.
inline constexpr Torsethaugen2004Constants kTorsethaugen2004Defaults = {
    6.6, 2.0, 25.0, 0.7, 0.5, 35.0, 2.0, 0.6, 0.3, 6.0};

// The process's constants.  Process state: zero when the library is loaded,
// set by the set-ups and kept for the densities of later calls.
Torsethaugen2004Constants& torsethaugen2004_constants();

// Tests only: the constants back to zero.
void reset_torsethaugen2004_constants_for_testing();

}  // namespace korva
