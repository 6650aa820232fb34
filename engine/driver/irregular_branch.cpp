/*
 * Turns one analysis case into the input of the irregular-wave generation, lets it fill the
 * record's own series arrays, and then superimposes the steady current on the velocities. The
 * parameter vectors are read through views, and the overlap warning comes before the generation,
 * so it is reported even if the generation stops.
 */
#include "engine/driver/irregular_branch.h"

#include <span>

#include "engine/foundation/parameter_vectors.h"
#include "engine/kinematics/irregular_kinematics.h"

namespace korva {

void generate_irregular_flow_series(const CaseInputRecord& in, const AnalysisCase& c,
                                    double direction_degrees) {
  const HydroParametersView hydro(in.hydro_parameters);
  const HydroOptionsView options(in.hydro_options);
  const TimeSettingsView time(in.time_settings);
  IrregularWaveInput wave;
  wave.spectrum_type = options[hydro_option::SpectrumSpecification];
  wave.wave_order = options[hydro_option::WaveOrder];
  wave.hs = hydro[hydro::Hs];
  wave.tp = hydro[hydro::Tp];
  wave.gamma = hydro[hydro::SpectrumPeakedness];  // the copy the generation may replace
  wave.depth = hydro[hydro::depth];
  wave.reference_height = hydro[hydro::WaveVelRefHeight];
  wave.duration = hydro[hydro::Tstorm];
  wave.dt = time[time_setting::delta_t_signal];
  wave.phase_seeds = rows_of(in.seed_array_phase, c.nseeds);
  wave.crest_seeds = rows_of(in.seed_array_crest, c.nseeds);
  wave.nseeds = static_cast<std::int32_t>(c.nseeds);
  wave.rows = static_cast<std::int32_t>(c.n);
  wave.direction = direction_degrees;
  wave.spreading = hydro[hydro::n_spreading];
  const std::size_t cells = c.n * c.nseeds;
  // The three outputs are views on the record's arrays, so the generation writes straight into the
  // caller's storage. Time has one column of n values shared by all seeds; velocity and
  // acceleration hold n times nseeds cells.
  const KinematicsSeries out{rows_of(in.series_time, c.n), rows_of(in.flow_velocity, cells),
                             rows_of(in.flow_acceleration, cells)};
  // Only a sea that is generated draws anything (another spectrum stops).
  if (wave.spectrum_type == 1 && !wave.phase_seeds.empty() && !wave.crest_seeds.empty())
    warn_overlapping_draws(wave.phase_seeds, wave.crest_seeds.front(), generation_draw_counts(wave));
  generate_irregular_kinematics(wave, out);
  const double current = hydro[hydro::U_c];
  // This must follow the generation, which fills these cells. A constant current has no time
  // derivative, so the accelerations stay as they are.
  for (double& u : out.u) u += current;
}

}  // namespace korva
