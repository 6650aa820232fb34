/*
 * Builds the warning texts for real fields that read differently from how they look, either one
 * line per field or one tally for a whole series file. Classification is left to
 * real_field_notice; the code here turns its kind, written text and suggestion into a sentence. No
 * reading is changed.
 */
#include "console/field_notices.h"

#include "engine/foundation/fixed_text.h"
#include "engine/foundation/number_forms.h"

namespace korva::console {
namespace {

// "; write 'S' for V" when there is a suggestion.
std::string how_to_write(const RealFieldNotice& notice) {
  // The suggestion is read back with the fixed-field reader, so the value shown is what the user
  // would really get by typing it.
  if (notice.suggestion.empty()) return {};
  return "; write '" + notice.suggestion + "' for " + format_compact(read_fixed_real(notice.suggestion).value);
}

// With 15 implied decimals, the field '12' reads as 12 x 10^-15 = 1.2e-14, which is why the text
// shows both forms.
std::string implied_text(const RealFieldNotice& notice, double value) {
  return "'" + notice.written + "' has no decimal point and reads as " + format_compact(value) +
         " (its digits taken with " + std::to_string(kImpliedDecimals) + " implied decimals)" +
         how_to_write(notice) + ".";
}

}  // namespace

std::string quoted_label(std::string_view label_line) {
  const std::size_t first = label_line.find_first_not_of(' ');
  // A blank line has no first non-blank position, and substr would throw on npos.
  if (first == std::string_view::npos) return {};
  return "'" + std::string(trim_trailing(label_line.substr(first))) + "'";
}

std::optional<std::string> real_field_warning(std::string_view field, double value, std::string_view where) {
  const RealFieldNotice notice = real_field_notice(field);
  switch (notice.kind) {
    case RealFieldNotice::Kind::none:
      return std::nullopt;
    case RealFieldNotice::Kind::implied_decimals:
      return "WARNING: " + std::string(where) + ": " + implied_text(notice, value);
    case RealFieldNotice::Kind::decimal_comma:
      return "WARNING: " + std::string(where) + ": the comma in '" + notice.written +
             "' ends the field and the digits after it are dropped, so it reads as " + format_compact(value) +
             how_to_write(notice) + ".";
  }
  // Reached only if kind holds none of the listed values.
  return std::nullopt;
}

void ImpliedDecimalsTally::note(std::string_view field, double value, std::size_t row, std::size_t field_number) {
  // The common field, with its point (or zero), costs one search.
  if (value == 0.0 || field.find('.') != std::string_view::npos) return;
  RealFieldNotice notice = real_field_notice(field);
  // A decimal comma also gets past the test for a point, but it is another kind and is not
  // counted.
  if (notice.kind != RealFieldNotice::Kind::implied_decimals) return;
  // The post-increment counts every such field, while only the first goes on to be stored, so
  // memory stays constant however long the file is.
  if (count_++ > 0) return;
  row_ = row;
  field_ = field_number;
  value_ = value;
  first_ = std::move(notice);
}

std::optional<std::string> ImpliedDecimalsTally::warning() const {
  if (count_ == 0) return std::nullopt;
  const bool one = count_ == 1;
  return "WARNING: " + std::to_string(count_) + (one ? " field" : " fields") + " of the time-series rows " +
         (one ? "has" : "have") + " no decimal point and " + (one ? "is" : "are") + " read with " +
         std::to_string(kImpliedDecimals) + " implied decimals; the first, row " + std::to_string(row_) +
         ", field " + std::to_string(field_) + ": '" + first_.written + "' reads as " + format_compact(value_) +
         how_to_write(first_) + ".";
}

}  // namespace korva::console
