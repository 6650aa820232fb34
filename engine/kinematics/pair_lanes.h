// The vector lanes of the pair-row loops: several independent pairs per
// step, each lane doing exactly the operations of the one-pair form, so
// every lane count gives the same bits.  Two lanes map to one SSE2 register
// on plain x86-64 (the -O2 vectoriser does not do it for these loops of
// unknown length); four lanes to one AVX2 register in the forms chosen at
// run time on machines that have AVX2.  No fused multiply-add is enabled,
// so every form rounds alike.
//
// Includers silence -Wpsabi first: the four-lane type only ever runs inside
// the AVX2 forms (its helpers are always inlined there), so the note on its
// by-value ABI does not apply.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KORVA_PAIR_LANES_X86 1
#endif

// Always inlined: the lane helpers then run in the caller's instruction set.
#define KORVA_INLINE [[gnu::always_inline]] inline

namespace korva::pair_lanes {

using Lanes2 = double __attribute__((vector_size(2 * sizeof(double))));
using Lanes4 = double __attribute__((vector_size(4 * sizeof(double))));
template <class L>
constexpr std::int32_t kWidth = static_cast<std::int32_t>(sizeof(L) / sizeof(double));

// kWidth<L> doubles from p on, in either direction (p need not be aligned).
template <class L>
KORVA_INLINE L load_lanes(const double* p) {
  L v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <class L>
KORVA_INLINE void store_lanes(double* p, L v) {
  std::memcpy(p, &v, sizeof v);
}
template <class L>
KORVA_INLINE L broadcast_lanes(double x) {
  return L{} + x;
}

#if KORVA_PAIR_LANES_X86
// Whether this machine runs the AVX2 forms (asked once per process).
inline bool machine_has_avx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace korva::pair_lanes
