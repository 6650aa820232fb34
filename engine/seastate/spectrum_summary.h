// Summary blocks of a slot on standard output (free-format lines): an
// empty line, 37 hyphens, the title, the stored parameters behind labels
// padded to 12 characters (13 in the TMA block), "Est. Hs" with 4 sqrt(m0)
// of the windowed spectrum in force, 37 hyphens.
#pragma once

#include <cstdint>

namespace korva {

// The block of the slot's type (Pierson-Moskowitz, JONSWAP, TMA); nothing
// for any other type.
void print_spectrum_summary(std::int32_t slot);

void print_jonswap_summary(std::int32_t slot);
void print_tma_summary(std::int32_t slot);
void print_pm_summary(std::int32_t slot);

}  // namespace korva
