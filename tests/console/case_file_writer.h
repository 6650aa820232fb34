// A generated case file for the reader's tests: every value line gets a
// value derived from its line number (integers: the line number; reals: the
// line number + 0.5), label lines say which line they are, and single lines
// can be replaced, the file cut or written with CRLF line ends.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace korva::console::console_test {

enum class LineKind { label, integer, real, text, ignored, seeds };

// Where a value line of the case file goes.  `group` names the parameter
// vector ("P" pipe, "HP"/"HO" hydrodynamic reals/integers, "SP"/"SO" soil,
// "TS" time) or a single setting; `element` is 1-based.
struct CaseLine {
  long long line;  // as numbered for N = 0
  LineKind kind;
  std::string group;
  int element = 0;
};

// The value lines as the file format lays them out.
inline const std::vector<CaseLine>& case_value_lines() {
  static const std::vector<CaseLine> lines = {
      {4, LineKind::text, "generator"}, {9, LineKind::text, "format"},
      {18, LineKind::integer, "HO", 1}, {21, LineKind::integer, "HO", 4},
      {24, LineKind::integer, "HO", 2}, {27, LineKind::integer, "SO", 1},
      {30, LineKind::integer, "SO", 4}, {36, LineKind::text, "results"},
      {45, LineKind::integer, "SO", 2}, {48, LineKind::integer, "SO", 3},
      {54, LineKind::integer, "SO", 7}, {60, LineKind::integer, "HO", 9},
      {63, LineKind::real, "P", 1},     {66, LineKind::real, "P", 2},
      {69, LineKind::real, "P", 3},     {72, LineKind::real, "P", 4},
      {75, LineKind::real, "P", 5},     {78, LineKind::real, "P", 6},
      {81, LineKind::real, "P", 8},     {84, LineKind::real, "P", 9},
      {87, LineKind::real, "P", 10},    {90, LineKind::real, "P", 11},
      {93, LineKind::real, "P", 12},    {96, LineKind::ignored, "k"},
      {99, LineKind::ignored, "alpha_k"}, {108, LineKind::integer, "SO", 5},
      {114, LineKind::integer, "SO", 6}, {120, LineKind::integer, "SO", 8},
      {126, LineKind::integer, "SO", 9}, {129, LineKind::real, "SP", 1},
      {132, LineKind::real, "SP", 2},   {135, LineKind::real, "SP", 9},
      {138, LineKind::real, "SP", 3},   {141, LineKind::real, "SP", 18},
      {144, LineKind::real, "SP", 19},  {147, LineKind::real, "SP", 6},
      {150, LineKind::real, "SP", 4},   {153, LineKind::real, "SP", 7},
      {156, LineKind::real, "SP", 8},   {159, LineKind::real, "SP", 5},
      {162, LineKind::real, "SP", 10},  {165, LineKind::real, "SP", 11},
      {168, LineKind::real, "SP", 12},  {174, LineKind::real, "SP", 13},
      {177, LineKind::real, "SP", 15},  {180, LineKind::real, "SP", 17},
      {183, LineKind::real, "SP", 14},  {186, LineKind::real, "SP", 16},
      {189, LineKind::real, "SP", 20},  {192, LineKind::real, "SP", 21},
      {195, LineKind::real, "SP", 22},  {201, LineKind::integer, "HO", 7},
      {204, LineKind::integer, "HO", 6}, {210, LineKind::integer, "HO", 5},
      {216, LineKind::integer, "HO", 10}, {219, LineKind::real, "HP", 9},
      {222, LineKind::real, "HP", 1},   {225, LineKind::real, "HP", 8},
      {228, LineKind::real, "HP", 10},  {231, LineKind::real, "HP", 11},
      {234, LineKind::real, "HP", 12},  {237, LineKind::real, "HP", 13},
      {240, LineKind::real, "HP", 14},  {243, LineKind::real, "HP", 15},
      {246, LineKind::integer, "HO", 3}, {249, LineKind::real, "HP", 2},
      {252, LineKind::real, "HP", 3},   {255, LineKind::real, "HP", 4},
      {258, LineKind::real, "HP", 5},   {261, LineKind::real, "HP", 6},
      {264, LineKind::real, "HP", 7},   {267, LineKind::ignored, "r_H"},
      {270, LineKind::real, "HP", 17},  {276, LineKind::seeds, "HO", 8},
      {287, LineKind::integer, "ramp_up_switch"}, {290, LineKind::real, "TS", 1},
      {293, LineKind::real, "TS", 2},   {296, LineKind::integer, "NrOfTimesteps"},
      {299, LineKind::real, "TS", 3},   {302, LineKind::integer, "NrOfTimesteps_signal"},
      {305, LineKind::real, "RampUpPeriod"}, {308, LineKind::real, "TS", 4},
      {317, LineKind::integer, "reserved_integer_1"},
      {320, LineKind::integer, "reserved_integer_2"},
      {335, LineKind::integer, "maxNrOfIterations"},
  };
  return lines;
}

struct SeedRow {
  std::string tag;  // at most 8 characters
  std::int32_t phase;
  std::int32_t crest;
};

class CaseFileWriter {
 public:
  explicit CaseFileWriter(std::vector<SeedRow> seeds = {}) : seeds_(std::move(seeds)) {}

  // Replaces line `line` by `text`; lines up to the last seed row by their
  // own number, later lines as numbered for N = 0.
  CaseFileWriter& set(long long line, std::string text) {
    overrides_[line] = std::move(text);
    return *this;
  }
  // Writes only the first `lines` lines of the file.
  CaseFileWriter& cut_after(long long lines) {
    cut_ = lines;
    return *this;
  }
  CaseFileWriter& crlf(bool on = true) {
    crlf_ = on;
    return *this;
  }
  // Writes a comment after each value field.
  CaseFileWriter& comments(bool on = true) {
    comments_ = on;
    return *this;
  }
  // Writes the seed count `n` while keeping the rows given.
  CaseFileWriter& seed_count(std::int32_t n) {
    seed_count_ = n;
    return *this;
  }

  // The value a value line holds (see the file comment).
  static std::string value_text(const CaseLine& line) {
    switch (line.kind) {
      case LineKind::integer:
        return line.group == "reserved_integer_1" ? "999888777" : std::to_string(line.line);
      case LineKind::real:
        return std::to_string(line.line) + ".5";
      case LineKind::text:
        if (line.group == "generator") return "V1.9.0";
        if (line.group == "format") return "v1.0";
        return "Detailed";
      case LineKind::ignored:
        return "0.0 " + line.group + " is not used";
      default:
        return {};
    }
  }

  std::vector<std::string> lines() const {
    const long long n = static_cast<long long>(seeds_.size());
    std::vector<std::string> out;
    std::map<long long, std::string> values;
    for (const CaseLine& line : case_value_lines()) {
      std::string text = line.kind == LineKind::seeds
                             ? std::to_string(seed_count_.value_or(static_cast<std::int32_t>(n)))
                             : value_text(line);
      if (comments_ && (line.kind == LineKind::integer || line.kind == LineKind::seeds))
        text = pad(text, 12) + "  integer of line " + std::to_string(line.line);
      if (comments_ && line.kind == LineKind::real)
        text = pad(text, 18) + "x real of line " + std::to_string(line.line);
      if (comments_ && line.group == "results") text = pad(text, 25) + "results";
      values[line.line] = text;
    }
    for (long long k = 1; k <= 344 + n; ++k) {
      const long long as_written = k > 278 + n ? k - n : k;
      std::string text;
      if (k > 278 && k <= 278 + n) {
        const SeedRow& row = seeds_[static_cast<std::size_t>(k - 279)];
        text = pad(row.tag, 8) + right(std::to_string(row.phase), 16) + " " +
               std::to_string(row.crest) + "   remark";
      } else if (values.count(as_written)) {
        text = values.at(as_written);
      } else {
        text = "label line " + std::to_string(as_written);
      }
      if (k <= 278 + n && overrides_.count(k)) text = overrides_.at(k);
      if (k > 278 + n && overrides_.count(as_written)) text = overrides_.at(as_written);
      out.push_back(text);
    }
    if (cut_ && *cut_ < static_cast<long long>(out.size())) out.resize(static_cast<std::size_t>(*cut_));
    return out;
  }

  std::string text() const {
    std::string text;
    for (const std::string& line : lines()) text += line + (crlf_ ? "\r\n" : "\n");
    return text;
  }

  static std::string pad(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
  }
  static std::string right(const std::string& text, std::size_t width) {
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
  }

 private:
  std::vector<SeedRow> seeds_;
  std::map<long long, std::string> overrides_;
  std::optional<long long> cut_;
  std::optional<std::int32_t> seed_count_;
  bool crlf_ = false;
  bool comments_ = false;
};

}  // namespace korva::console::console_test
