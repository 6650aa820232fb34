// A 1-based view of a contiguous series: the load models are written in the
// sample numbering of their formulas (sample 1 is the first), and this keeps
// the shift by one in a single place.
#pragma once

#include <cstddef>
#include <iterator>
#include <type_traits>

namespace korva {

template <class T>
class OneBased {
 public:
  explicit OneBased(T* first) : data_(first) {}
  T& operator[](std::size_t i) const { return data_[i - 1]; }

 private:
  T* data_;
};

// one_based(series)[1] is series[0]; works for spans and vectors.
template <class Series>
auto one_based(Series& series) {
  using Element = std::remove_pointer_t<decltype(std::data(series))>;
  return OneBased<Element>(std::data(series));
}

}  // namespace korva
