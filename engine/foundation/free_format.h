// Free-format lines (console lines and file lines written without an
// explicit layout): one leading blank, then the items joined without
// separators; texts as they are, integers right-aligned in 12 columns,
// reals right-aligned in 25 columns with 15 significant digits (the C form
// "%#25.15G", e.g. "         3.98426000000000"), logicals as " T" or " F".
// Every free-format line of the engine and the console program is built here.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace korva {

class FreeLine {
 public:
  FreeLine() : line_(" ") {}
  FreeLine& text(std::string_view text);
  FreeLine& integer(std::int64_t value);
  FreeLine& real(double value);
  // A logical: "T" or "F" right-aligned in 2 columns (one blank before it).
  FreeLine& logical(bool value);
  const std::string& str() const { return line_; }
  // Starts the line again, keeping its storage, so that a line reused in a
  // loop allocates nothing after its first use.
  FreeLine& clear() {
    line_.assign(1, ' ');
    return *this;
  }
  void reserve(std::size_t characters) { line_.reserve(characters); }

 private:
  std::string line_;
};

// Writes `line` and a line feed to `out` (standard output by default).
void write_line(std::string_view line, std::FILE* out = stdout);

// Writes a free-format line to standard output.
void print_free(const FreeLine& line);

}  // namespace korva
