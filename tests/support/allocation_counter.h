// Counts every heap allocation of the test executable that includes this
// header: the global operator new is replaced by one that counts and
// forwards to malloc.  Include it in exactly one source file of an
// executable (a replaced operator new must be defined once).
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

namespace korva::testing_support {

// Allocations made so far by operator new.
inline std::size_t& allocation_count() {
  static std::size_t count = 0;
  return count;
}

}  // namespace korva::testing_support

void* operator new(std::size_t size) {
  ++korva::testing_support::allocation_count();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
