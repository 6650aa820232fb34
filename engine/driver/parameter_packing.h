// Moving scalar settings into and out of the flat parameter vectors that
// carry a design case across the engine's entries.  Shared by the engine's
// input-data echo and the console program's packing of the case file (the
// console builds its own copy; nothing here is exported).
//
// Each operation takes the vector and up to 22 optional scalars, one per
// element in index order (argument k belongs to element k).  Presence alone
// decides: a present argument is copied whatever its value, an absent one
// leaves its element (or, when unpacking, its destination) untouched.
// Arguments beyond the vector's length or beyond the 22nd are ignored, so a
// miscounted list never writes outside the vector.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>

namespace korva {

// Most elements of any parameter vector (SoilParameters).
inline constexpr std::size_t kMaxPackedArguments = 22;

void pack_real_parameters(std::span<double> values,
                          std::initializer_list<std::optional<double>> arguments);
void pack_integer_parameters(std::span<std::int32_t> values,
                             std::initializer_list<std::optional<std::int32_t>> arguments);

// Destinations are pointers; nullptr marks an absent argument.
void unpack_real_parameters(std::span<const double> values,
                            std::initializer_list<double*> arguments);
void unpack_integer_parameters(std::span<const std::int32_t> values,
                               std::initializer_list<std::int32_t*> arguments);

}  // namespace korva
