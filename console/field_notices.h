// Warnings on real fields that read as the file format says but probably
// not as their writer meant: digits without a decimal point (15 implied
// decimals) and a decimal comma (which ends the field).  The readings stay;
// the warnings say what was read and how to write what was meant.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/foundation/field_reading.h"

namespace korva::console {

// The warning line (without the free form's leading blank) for the real
// `field` that read as `value`, placed by `where` (e.g. "'Hs' (line 231)");
// nothing when the field reads as written.
std::optional<std::string> real_field_warning(std::string_view field, double value, std::string_view where);

// A label line in quotes, without its surrounding blanks; empty for a
// blank line.
std::string quoted_label(std::string_view label_line);

// The fields without a decimal point among the rows of a series file: how
// many, and the first of them.
class ImpliedDecimalsTally {
 public:
  // Notes the field `field_number` (1-based) of row `row` (1-based).
  void note(std::string_view field, double value, std::size_t row, std::size_t field_number);
  // The one warning line of the rows, nothing when no field was noted.
  std::optional<std::string> warning() const;

 private:
  std::size_t count_ = 0;
  std::size_t row_ = 0;
  std::size_t field_ = 0;
  double value_ = 0.0;
  RealFieldNotice first_;
};

}  // namespace korva::console
