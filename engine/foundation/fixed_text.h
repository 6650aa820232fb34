// Blank-padded fixed-length texts as they cross the engine's entries:
// trailing blanks carry no meaning, a text is cut or padded to the length
// its receiver declares.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korva {

// Declared length of the engine's path, name and message texts.
inline constexpr std::size_t kTextLength = 4096;

// The text without its trailing blanks (leading blanks stay).
std::string_view trim_trailing(std::string_view text);

// The text without its leading and trailing blanks.
std::string_view trim_blanks(std::string_view text);

// Copies `source` into the `length` characters at `destination`: cut when
// longer, padded with blanks when shorter.  No terminator is written.
void copy_padded(std::string_view source, char* destination, std::size_t length);

// `source` cut or blank-padded to exactly `length` characters.
std::string padded(std::string_view source, std::size_t length);

// Equality of two texts with trailing blanks ignored.
bool equal_ignoring_trailing(std::string_view a, std::string_view b);

// View of a caller's text block; a null pointer or a negative length gives
// the empty text.
std::string_view caller_text(const char* text, long long length);

}  // namespace korva
