// Each parameter vector takes only its own index names.
#include <gtest/gtest.h>

#include <array>

#include "engine/foundation/parameter_vectors.h"

namespace korva {
namespace {

template <class View, class Index>
concept IndexableWith = requires(const View& v, Index i) { v[i]; };

static_assert(IndexableWith<PipePropertiesView, pipe::Index>);
static_assert(!IndexableWith<PipePropertiesView, hydro::Index>);
static_assert(!IndexableWith<SoilParametersView, pipe::Index>);
static_assert(!IndexableWith<HydroOptionsView, soil_option::Index>);
static_assert(!IndexableWith<TimeSettingsView, std::size_t>);

TEST(ParameterVector, NamesReadTheirOwnOneBasedElement) {
  std::array<double, kTimeSettingsCount> values = {10.0, 20.0, 30.0, 40.0};
  const TimeSettingsView time(values.data());
  EXPECT_EQ(time[time_setting::t_start], 10.0);
  EXPECT_EQ(time[time_setting::delta_t_plot], 40.0);
  EXPECT_EQ(time.element(3), 30.0);
  // The names still index plain arrays (minus one) where vectors are built.
  values[time_setting::delta_t - 1] = 25.0;
  EXPECT_EQ(time[time_setting::delta_t], 25.0);
}

}  // namespace
}  // namespace korva
