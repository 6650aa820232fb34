#include "cli/base_object.h"

#include <iostream>

#include "cli/string_utilities.h"

namespace korva::cli {

object::object() : usage_unit(&std::cerr), version_unit(&std::cout), error_unit(&std::cerr) {}

void object::release_base_fields() {
  program_name.reset();
  version.reset();
  help.reset();
  description.reset();
  licence.reset();
  authors.reset();
  epilog.reset();
  exclusions.reset();
  error_message.reset();
  error_code = 0;
}

void object::show_version(std::string_view prefix) const {
  if (version_unit == nullptr) return;
  std::ostream& out = *version_unit;
  out << prefix << program_name.value_or("") << " version " << version.value_or("") << '\n';
  if (!is_blank(licence)) out << prefix << *licence << '\n';
  if (!is_blank(authors)) out << prefix << *authors << '\n';
  out.flush();
}

void object::report_error() const {
  if (error_unit == nullptr) return;
  *error_unit << error_message.value_or("") << '\n' << '\n';
  error_unit->flush();
}

void object::copy_base_fields(const object& source) {
  if (&source == this) return;
  const auto copy_present = [](optional_text& target, const optional_text& from) {
    if (from) target = *from;
  };
  copy_present(program_name, source.program_name);
  copy_present(version, source.version);
  copy_present(help, source.help);
  copy_present(description, source.description);
  copy_present(licence, source.licence);
  copy_present(authors, source.authors);
  copy_present(epilog, source.epilog);
  copy_present(exclusions, source.exclusions);
}

}  // namespace korva::cli
