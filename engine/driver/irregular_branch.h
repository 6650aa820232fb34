// The driver's irregular-wave branch: the flow velocity and acceleration of
// every seed generated from the case's sea state, with the steady current
// added to the velocity.
#pragma once

#include "engine/driver/analysis_context.h"
#include "engine/driver/analysis_driver.h"

namespace korva {

// Writes series_time (n), flow_velocity and flow_acceleration (n x nseeds)
// of the record from HydroParameters (Hs, Tp, peakedness, depth,
// reference height, storm duration, n_spreading), HydroOptions (wave order,
// spectrum type), delta_t_signal and the seed tables, for the mean
// direction `direction_degrees` (after the wave-direction rule), then adds
// U_c to rows 1 .. n of every velocity column.  Before generating it warns
// (console and run log) when the seeds' random draws overlap.  The
// peakedness is taken from a copy: the caller's vectors are not written.
// Stops (status 1) on input the generation cannot compute with.
void generate_irregular_flow_series(const CaseInputRecord& input, const AnalysisCase& c,
                                    double direction_degrees);

}  // namespace korva
