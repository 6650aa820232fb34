/*
 * Checks the copying between parameter vectors and lists of optional arguments, in both
 * directions. Packing stores the values that are present at their position in the list; unpacking
 * writes through the pointers that are not null. The position alone links an argument to its
 * element, and the shorter of list and vector ends the copy. The tests fill the targets with
 * marker values first, so an element that should stay untouched can be told from one that was
 * written.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>

#include "engine/driver/parameter_packing.h"

namespace korva {
namespace {

constexpr auto none = std::nullopt;

TEST(ParameterPacking, PresenceAloneDecidesWhatIsPacked) {
  std::array<double, 12> pipe;
  pipe.fill(-1.0);
  pack_real_parameters(pipe, {});
  for (double value : pipe) EXPECT_EQ(value, -1.0) << "all absent leaves the vector as it was";

  // Element 7 absent, every other present; a packed 0 is stored.
  pack_real_parameters(pipe, {0.0, 2.0, 3.0, 4.0, 5.0, 6.0, none, 8.0, 9.0, 10.0, 11.0, 12.0});
  const std::array<double, 12> expected{0.0, 2.0, 3.0, 4.0, 5.0, 6.0, -1.0, 8.0, 9.0, 10.0, 11.0, 12.0};
  EXPECT_EQ(pipe, expected);
}

TEST(ParameterPacking, IntegerVectorsAndTheOneElementVector) {
  std::array<std::int32_t, 10> options;
  options.fill(7);
  pack_integer_parameters(options, {0, none, 2, none, none, none, none, 5, none, 0});
  const std::array<std::int32_t, 10> expected{0, 7, 2, 7, 7, 7, 7, 5, 7, 0};
  EXPECT_EQ(options, expected);

  std::array<double, 1> ramp_up{0.0};
  pack_real_parameters(ramp_up, {30.0});
  double back = -1.0;
  unpack_real_parameters(ramp_up, {&back});
  EXPECT_EQ(back, 30.0);
}

TEST(ParameterPacking, UnpackingFillsExactlyThePresentArguments) {
  const std::array<double, 4> time{0.5, 0.05, 0.1, 0.2};
  double t_start = -9.0, delta_t = -9.0, delta_t_signal = -9.0;
  // The null second entry skips 0.05 without shifting the third, and the list may end before the
  // vector does.
  unpack_real_parameters(time, {&t_start, nullptr, &delta_t_signal});
  EXPECT_EQ(t_start, 0.5);
  EXPECT_EQ(delta_t, -9.0);
  EXPECT_EQ(delta_t_signal, 0.1);

  const std::array<std::int32_t, 2> solver{50, 2};
  std::int32_t iterations = 0, ramp = 0;
  unpack_integer_parameters(solver, {nullptr, &ramp});
  EXPECT_EQ(ramp, 2);
  unpack_integer_parameters(solver, {&iterations});
  EXPECT_EQ(iterations, 50);
}

TEST(ParameterPacking, TwentyTwoArgumentsReachEveryElementButNeverBeyondTheVector) {
  std::array<double, 24> soil;
  soil.fill(0.0);
  pack_real_parameters(std::span<double>(soil.data(), 22),
                       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22});
  for (std::size_t k = 0; k < 22; ++k) EXPECT_EQ(soil[k], static_cast<double>(k + 1));

  // A list longer than the vector stops at the vector's end.
  std::array<std::int32_t, 3> small{0, 0, 0};
  // The span covers two of the four elements, so writing the values 3 and 4 as well would change
  // the 0 and the -5 behind it.
  std::array<std::int32_t, 4> guarded{0, 0, 0, -5};
  pack_integer_parameters(std::span<std::int32_t>(guarded.data(), 2), {1, 2, 3, 4});
  EXPECT_EQ(guarded[2], 0);
  EXPECT_EQ(guarded[3], -5);
  std::int32_t beyond = -1;
  // The pointer stands in the fourth place of a list for three elements, so there is nothing to
  // read for it and it keeps -1.
  unpack_integer_parameters(small, {nullptr, nullptr, nullptr, &beyond});
  EXPECT_EQ(beyond, -1);
}

}  // namespace
}  // namespace korva
