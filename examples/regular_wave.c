/*
 * One regular-wave analysis through KORVAInterface, written as an outside
 * caller writes it: only the public header, every array allocated and
 * zeroed here, every count consistent with the arrays.
 *
 * Case: a 0.5 m pipe of 1000 N/m submerged weight on sand, under a single
 * regular wave of 0.8 m/s amplitude and 10 s period with a 0.1 m/s current,
 * loads from the wake model (hydromodel 1); 120 s of storm at a 0.05 s
 * analysis step, the wave given every 0.1 s, results stored every 0.5 s and
 * returned every 1 s; one seed.  See docs/engine-api.md.
 *
 * Prints one summary line and ends with 0 when every returned number is
 * finite; otherwise names the first bad number and ends with 1.
 */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include "KORVA_DLL.h"

enum { NSEEDS = 1 };

static int all_finite(const char *name, const double *v, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (!isfinite(v[i])) {
      printf("KORVA example: %s[%zu] is not finite\n", name, i);
      return 0;
    }
  }
  return 1;
}

int main(void) {
  /* PipeProperties: D_hydro, D, w_s, w_s_installation, w_s_waterfilled, m,
     reserved, tmgrt, klay, EI, T0, alpha_m. */
  const double pipe[12] = {0.5, 0.5, 1000.0, 1000.0, 1000.0, 400.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0};
  /* HydroParameters: rho_w, U_m, T, U_c, Phi_t, FH_m, T_FH, depth, Tstorm,
     WaveVelRefHeight, Hs, Tp, SpectrumPeakedness, theta_w, n_spreading, r_H, r_L. */
  const double hydro[17] = {1025.0, 0.8, 10.0, 0.1, 0.0, 0.0, 10.0, 50.0, 120.0, 0.25,
                            0.0,    0.0, 0.0,  90.0, 2.0, 0.0, 1.0};
  /* HydroOptions: hydromodel, flowtype, roughness, GenerateRegularWave,
     SmoothWakeVelocity, WaveOrder, SpectrumSpecification, numseeds,
     UserDefinedHydroDiameter, IncludeLiftReduction. */
  const int32_t hydro_options[10] = {1, 1, 1, 1, 1, 1, 1, NSEEDS, 2, 2};
  const int32_t seed_phase[NSEEDS] = {1};
  const int32_t seed_crest[NSEEDS] = {1};
  /* SoilParameters: k_soil, mu, gamma_mark, ... (sand reads k_soil, mu,
     gamma_mark and alpha_soil here). */
  double soil[22] = {0};
  soil[0] = 1.0e5;  /* k_soil [N/m2] */
  soil[1] = 0.6;    /* mu [-] */
  soil[2] = 8000.0; /* gamma_mark [N/m3] */
  /* SoilOptions: SoilModel 2 (sand), switches off, InitialPenetrationModel 1. */
  const int32_t soil_options[9] = {2, 2, 2, 1, 2, 2, 2, 2, 2};
  /* TimeSettings [s]: t_start, delta_t, delta_t_signal, delta_t_plot. */
  const double time_settings[4] = {0.0, 0.05, 0.1, 0.5};
  const int32_t nt = 2401;    /* 120 s / 0.05 s + 1 analysis points */
  const int32_t n = 1201;     /* 120 s / 0.1 s + 1 rows of the input series */
  const int32_t m = 241;      /* 120 s / 0.5 s + 1 stored samples */
  const int32_t n_ret = 121;  /* 120 s / 1 s + 1 returned rows */
  const int32_t partial = 0;  /* 120 s is a whole number of return steps */
  const double ramp_up = 0.0;
  const int32_t solver_options[2] = {50, 2}; /* iteration limit, ramp-up off */
  const double return_step = 1.0;
  const int32_t reserved_flag = 1, results_mode = 2, waves_from_file = 0, reserved = 0;
  const korva_logical return_series = -1, acceleration_given = 0;

  double *t = calloc((size_t)n, sizeof *t);
  double *u = calloc((size_t)n * NSEEDS, sizeof *u);
  double *dudt = calloc((size_t)n * NSEEDS, sizeof *dudt);
  double *fh = calloc((size_t)n * NSEEDS, sizeof *fh);
  double *fv = calloc((size_t)n * NSEEDS, sizeof *fv);
  double statistics[12] = {0}, maxima[10 * NSEEDS] = {0}, minima[10 * NSEEDS] = {0},
         abs_maxima[10 * NSEEDS] = {0};
  int32_t counters[5 * NSEEDS] = {0};
  double *r_time = calloc((size_t)n_ret, sizeof *r_time);
  double *r[9];
  int32_t *r_code = calloc((size_t)n_ret * NSEEDS, sizeof *r_code);
  int ok = t && u && dudt && fh && fv && r_time && r_code;
  for (int k = 0; k < 9; ++k) {
    r[k] = calloc((size_t)n_ret * NSEEDS, sizeof *r[k]);
    ok = ok && r[k] != NULL;
  }
  if (!ok) {
    printf("KORVA example: out of memory\n");
    return 1;
  }
  for (int32_t i = 0; i < n; ++i) t[i] = 0.1 * i; /* the regular wave is computed at these times */

  KORVAInterface(pipe, hydro, hydro_options, seed_phase, seed_crest, soil, soil_options,
                 time_settings, NULL, &nt, &n, &m, &ramp_up, solver_options, t, u, dudt, fh, fv,
                 &n_ret, &partial, &return_step, &reserved_flag, &results_mode, &waves_from_file,
                 &return_series, &acceleration_given, &reserved, &reserved, statistics, maxima,
                 minima, abs_maxima, r_time, r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8],
                 r_code, counters, NULL, NULL, 0, 0);

  const size_t returned = (size_t)n_ret * NSEEDS;
  ok = all_finite("seed_statistics", statistics, 12) && all_finite("seed_maxima", maxima, 10 * NSEEDS) &&
       all_finite("seed_minima", minima, 10 * NSEEDS) &&
       all_finite("seed_abs_maxima", abs_maxima, 10 * NSEEDS) &&
       all_finite("returned_time", r_time, (size_t)n_ret) && all_finite("flow_velocity", u, (size_t)n);
  for (int k = 0; k < 9 && ok; ++k) ok = all_finite("returned series", r[k], returned);
  if (ok) {
    /* Design displacement = mean + one standard deviation of the per-seed
       absolute maxima: elements (1,3) and (1,6) of seed_statistics. */
    printf("KORVA example: design displacement = %.6f m, largest lateral load = %.1f N/m, "
           "%zu returned rows, all results finite\n",
           statistics[4] + statistics[10], abs_maxima[6], (size_t)n_ret);
  }
  free(t);
  free(u);
  free(dudt);
  free(fh);
  free(fv);
  free(r_time);
  free(r_code);
  for (int k = 0; k < 9; ++k) free(r[k]);
  return ok ? 0 : 1;
}
