// Console lines of the console program, written to a caller's stream (the
// standard output by default at the readers' entry) in its two forms: a
// free-form line begins with one blank ahead of its text, an empty free-form
// line is that blank alone; a formatted line holds exactly its text.
#pragma once

#include <ostream>
#include <string_view>

#include "engine/foundation/free_format.h"

namespace korva::console {

// Writes the free-form line `line` and a line feed.
void put_free(std::ostream& out, const FreeLine& line);
// Writes " " + `text` and a line feed.
void put_free(std::ostream& out, std::string_view text);
// Writes the empty free-form line " ".
void put_empty(std::ostream& out);
// Writes `text` as it is and a line feed.
void put_formatted(std::ostream& out, std::string_view text);

}  // namespace korva::console
