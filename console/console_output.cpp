/*
 * Writes console lines to the caller's stream, ending them with '\n' and no flush, so a caller
 * flushes when order matters.
 */
#include "console/console_output.h"

namespace korva::console {

void put_free(std::ostream& out, const FreeLine& line) { out << line.str() << '\n'; }

void put_free(std::ostream& out, std::string_view text) { out << ' ' << text << '\n'; }

void put_empty(std::ostream& out) { out << " \n"; }

void put_formatted(std::ostream& out, std::string_view text) { out << text << '\n'; }

}  // namespace korva::console
