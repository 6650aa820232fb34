// Small text operations of the console program: case changes of the basic
// Latin letters only, and the search for the last occurrence of a pattern.
#pragma once

#include <cstddef>
#include <iostream>
#include <ostream>
#include <string>
#include <string_view>

namespace korva::console {

// `text` with A-Z turned into a-z; every other character (accented letters
// included) and the length unchanged.
std::string to_lower(std::string_view text);

// `text` with a-z turned into A-Z; every other character unchanged.
std::string to_upper(std::string_view text);

// Whether `pattern` occurs in `text` (trailing blanks of both ignored);
// `position` receives the 1-based position of the last occurrence, 0 when
// there is none.  With `verbose` one free-form line tells the outcome.
bool find_substring(std::string_view text, std::string_view pattern, std::size_t& position,
                    bool verbose = false, std::ostream& out = std::cout);

}  // namespace korva::console
