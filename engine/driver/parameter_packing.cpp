/*
 * Copies scalars between argument lists and flat vectors by position. Two templates hold the logic
 * for both element types, and the public functions merely select the type, so reals and integers
 * follow the same rules.
 */
#include "engine/driver/parameter_packing.h"

#include <algorithm>

namespace korva {

namespace {

template <typename T>
void pack(std::span<T> values, std::initializer_list<std::optional<T>> arguments) {
  // The smallest of list length, vector length and the packing limit bounds both sides: 5
  // arguments for a vector of 3 copy 3 elements.
  const std::size_t count = std::min({arguments.size(), values.size(), kMaxPackedArguments});
  const std::optional<T>* argument = arguments.begin();
  for (std::size_t k = 0; k < count; ++k, ++argument) {
    // The test is on presence, not value: a present 0 overwrites the element. The double
    // dereference goes from list entry to optional to value.
    if (argument->has_value()) values[k] = **argument;
  }
}

template <typename T>
void unpack(std::span<const T> values, std::initializer_list<T*> arguments) {
  const std::size_t count = std::min({arguments.size(), values.size(), kMaxPackedArguments});
  T* const* argument = arguments.begin();
  for (std::size_t k = 0; k < count; ++k, ++argument) {
    // A null destination is skipped but still uses up its position, so later arguments keep their
    // elements.
    if (*argument != nullptr) **argument = values[k];
  }
}

}  // namespace

void pack_real_parameters(std::span<double> values,
                          std::initializer_list<std::optional<double>> arguments) {
  pack(values, arguments);
}

void pack_integer_parameters(std::span<std::int32_t> values,
                             std::initializer_list<std::optional<std::int32_t>> arguments) {
  pack(values, arguments);
}

void unpack_real_parameters(std::span<const double> values,
                            std::initializer_list<double*> arguments) {
  unpack(values, arguments);
}

void unpack_integer_parameters(std::span<const std::int32_t> values,
                               std::initializer_list<std::int32_t*> arguments) {
  unpack(values, arguments);
}

}  // namespace korva
