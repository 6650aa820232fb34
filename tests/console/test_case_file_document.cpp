// The case-file reference (docs/case-file.md) against the reader: a case
// file generated from the document's table alone must put every value into
// the element the document names, and the table must name every element.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "console/case_file.h"
#include "tests/console/console_test_support.h"

namespace korva::console {
namespace {

using console_test::ConsoleRun;
using console_test::run_console;
using testing_support::read_file;
using testing_support::TemporaryWorkingFolder;
using testing_support::write_file;

// Starts from the source tree, so the test reads the maintained reference and not a copy.
const std::string kDocument = std::string(KORVA_SOURCE_DIR) + "/docs/case-file.md";

// One row of the document's table of value lines.
struct DocumentLine {
  long long line = 0;      // as numbered for N = 0
  bool shifted = false;    // written "line+N"
  int labels_before = 0;
  // The cells as they stand in the table, backticks included. Later comparisons rely on those
  // backticks.
  std::string columns, type, setting, element;
};

// Splits a table row at its bars and trims blanks: '| 18 | 3 |' gives '18' and '3'. Reading starts
// behind the leading bar, an empty cell becomes an empty string, and text after the last bar is
// dropped.
std::vector<std::string> cells_of(const std::string& row) {
  std::vector<std::string> cells;
  std::size_t at = 1;
  while (at < row.size()) {
    const std::size_t end = row.find('|', at);
    if (end == std::string::npos) break;
    std::string cell = row.substr(at, end - at);
    const std::size_t first = cell.find_first_not_of(' ');
    cells.push_back(first == std::string::npos ? "" : cell.substr(first, cell.find_last_not_of(' ') - first + 1));
    at = end + 1;
  }
  return cells;
}

// The value lines of the section "Every value line", seed rows excluded.
std::vector<DocumentLine> document_lines() {
  std::vector<DocumentLine> lines;
  bool in_section = false;
  // Accepts '285' as well as '285+N'; the second group tells whether the line moves with the seed
  // rows.
  const std::regex number(R"((\d+)(\+N)?)");
  for (const std::string& row : testing_support::lines_of(read_file(kDocument))) {
    // Any other second-level heading ends the section, while deeper headings leave it open.
    if (row.rfind("## ", 0) == 0) in_section = row == "## Every value line";
    if (!in_section || row.rfind("| ", 0) != 0) continue;
    const std::vector<std::string> c = cells_of(row);
    std::smatch m;
    // Needs nine cells and a line number in the first, which drops the table's heading and
    // separator rows as well as the seed rows.
    if (c.size() != 9 || !std::regex_match(c[0], m, number)) continue;
    lines.push_back({std::stoll(m[1]), m[2].matched, std::stoi(c[1]), c[2], c[3], c[4], c[8]});
  }
  return lines;
}

std::string without_backticks(std::string text) {
  std::erase(text, '`');
  return text;
}

// The width of a field "1-w".
std::size_t width_of(const std::string& columns) {
  // Records a failure but goes on; if no number follows the first two characters, substr or stoul
  // throws.
  EXPECT_EQ(columns.rfind("1-", 0), 0u) << columns;
  return static_cast<std::size_t>(std::stoul(columns.substr(2)));
}

std::string right(const std::string& text, std::size_t width) {
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// More than zero, so that the lines written 'line+N' really move and a wrong mark in the document
// shows.
constexpr std::int32_t kSeeds = 2;

// The value written on a line: integers the line number, reals the line
// number + 0.5, the seed count N.
std::string value_text(const DocumentLine& d) {
  // Numbers are set flush against the right edge of the documented field, so a field that is
  // really narrower would lose its last digits. The unit after a real lies outside the field and
  // must be ignored.
  const std::size_t width = width_of(d.columns);
  if (d.type == "integer")
    return right(std::to_string(d.element == "`HydroOptions` 8" ? kSeeds : d.line), width);
  if (d.type == "real") return right(std::to_string(d.line) + ".5", width) + "   [unit]";
  if (d.type == "ignored") return "0.0 not used";
  if (d.setting == "`generator_version`") return "V1.9.0";
  if (d.setting == "`format_version`") return "v1.0";
  return "Overview";
}

// The setting the document's element names, as read.
std::optional<double> element_value(const CaseFileSettings& s, const DocumentLine& d) {
  static const std::regex vector_element(R"(`(\w+)` (\d+))");
  std::smatch m;
  const std::string e = d.element;
  if (std::regex_match(e, m, vector_element)) {
    // Elements count from 1 in the document. A 0 would wrap to a huge index, which the size checks
    // below turn away like any index that is too large.
    const auto k = static_cast<std::size_t>(std::stoi(m[2]) - 1);
    const std::string v = m[1];
    if (v == "PipeProperties" && k < s.PipeProperties.size()) return s.PipeProperties[k];
    if (v == "HydroParameters" && k < s.HydroParameters.size()) return s.HydroParameters[k];
    if (v == "HydroOptions" && k < s.HydroOptions.size()) return s.HydroOptions[k];
    if (v == "SoilParameters" && k < s.SoilParameters.size()) return s.SoilParameters[k];
    if (v == "SoilOptions" && k < s.SoilOptions.size()) return s.SoilOptions[k];
    if (v == "TimeSettings" && k < s.TimeSettings.size()) return s.TimeSettings[k];
    // The settings have no SolverOptions array; the document's two elements are kept as separate
    // members.
    if (v == "SolverOptions" && k == 0) return s.maxNrOfIterations;
    if (v == "SolverOptions" && k == 1) return s.ramp_up_switch;
    return std::nullopt;
  }
  if (e == "`NrOfTimesteps`") return s.NrOfTimesteps;
  if (e == "`NrOfTimesteps_signal`") return s.NrOfTimesteps_signal;
  if (e == "`RampUpPeriod`") return s.RampUpPeriod;
  if (e == "`results_mode`") return s.results_mode;
  // Both reserved integers have the same element text, so the setting's name tells them apart.
  if (e == "reserved" && d.setting == "`reserved_integer_1`") return s.reserved_integer_1;
  if (e == "reserved" && d.setting == "`reserved_integer_2`") return s.reserved_integer_2;
  return std::nullopt;
}

// Mirrors value_text and must change along with it. Lines behind the seed rows expect their number
// for N = 0, since that is what was written there.
double expected_value(const DocumentLine& d) {
  if (d.element == "`HydroOptions` 8") return kSeeds;
  if (d.type == "real") return static_cast<double>(d.line) + 0.5;
  if (d.type == "text 25") return RESULTS_OVERVIEW;
  return static_cast<double>(d.line);
}

TEST(CaseFileDocument, TheTableIsTheReadersLayout) {
  const std::vector<DocumentLine> doc = document_lines();
  // Without this an empty table would pass the loops over the document unnoticed.
  ASSERT_GT(doc.size(), 80u) << "the table of " << kDocument << " was not found";

  // Line order and the labels between the value lines.
  long long previous = 0;
  // Points into doc, which is const and outlives the map.
  std::map<long long, const DocumentLine*> by_line;
  for (const DocumentLine& d : doc) {
    SCOPED_TRACE(d.line);
    const long long after = d.shifted ? std::max(previous, 278LL) : previous;  // seed rows end on 278 for N = 0
    EXPECT_EQ(d.labels_before, d.line - after - 1);
    EXPECT_GT(d.line, previous);
    EXPECT_EQ(d.shifted, d.line > 278);
    previous = d.line;
    by_line[d.line] = &d;
    const std::map<std::string, std::string> widths = {{"integer", "1-12"}, {"real", "1-18"}, {"ignored", "1-50"}};
    if (widths.count(d.type)) {
      EXPECT_EQ(d.columns, widths.at(d.type));
    }
    if (d.type.rfind("text ", 0) == 0) {
      EXPECT_EQ(d.columns, "1-" + d.type.substr(5));
    }
  }

  // A case file from the table alone, with two seed rows.
  std::vector<std::string> file;
  for (long long k = 1; k <= 344 + kSeeds; ++k) {
    if (k > 278 && k <= 278 + kSeeds) {
      const long long j = k - 278;
      file.push_back(std::string("seed") + std::to_string(j) + "   " + right(std::to_string(1000 * j + 7), 16) +
                     " " + std::to_string(50 + j) + "  remark");
      continue;
    }
    const long long as_numbered = k > 278 + kSeeds ? k - kSeeds : k;
    const auto at = by_line.find(as_numbered);
    // A line the table does not list is written as a label, so a value line missing from the
    // document leaves the reader with text where it expects a value.
    file.push_back(at == by_line.end() ? "label line " + std::to_string(k) : value_text(*at->second));
  }
  std::string text;
  for (const std::string& line : file) text += line + "\n";
  TemporaryWorkingFolder folder;
  write_file("case.krv", text);
  CaseFileSettings s;
  const ConsoleRun run = run_console([&](auto& in, auto& out) { s = read_case_file("case.krv", false, in, out); });
  ASSERT_FALSE(run.stop) << run.out;
  // The exact output also rules out warnings about fields and the notice about versions.
  EXPECT_EQ(run.out, " \n File \"case.krv\" was successfully read.\n \n \n");

  // Every value where the document says, and every element named once.
  std::map<std::string, int> named;
  for (const DocumentLine& d : doc) {
    SCOPED_TRACE(d.line);
    // Counted before any line is skipped, so elements without a numeric check are counted too.
    named[d.element]++;
    if (d.type == "ignored") continue;
    if (d.setting == "`generator_version`") {
      EXPECT_EQ(s.generator_version, "V1.9.0 ");
      continue;
    }
    if (d.setting == "`format_version`") {
      EXPECT_EQ(s.format_version, "v1.0");
      continue;
    }
    const std::optional<double> got = element_value(s, d);
    // Has to end the test, because reading an empty optional below would be undefined.
    ASSERT_TRUE(got.has_value()) << "no setting for the element " << d.element;
    EXPECT_EQ(*got, expected_value(d)) << without_backticks(d.setting);
  }
  EXPECT_EQ(s.seedArray_phase, (std::vector<std::int32_t>{1007, 2007}));
  EXPECT_EQ(s.seedArray_crest, (std::vector<std::int32_t>{51, 52}));
  const std::map<std::string, int> vectors = {{"PipeProperties", 12}, {"HydroParameters", 17}, {"HydroOptions", 10},
                                              {"SoilParameters", 22}, {"SoilOptions", 9},     {"TimeSettings", 4},
                                              {"SolverOptions", 2}};
  // These two elements exist in the arrays but have no line in the file, so the document must not
  // name them.
  const std::set<std::string> without_line = {"`PipeProperties` 7", "`HydroParameters` 16"};
  for (const auto& [vector, size] : vectors) {
    for (int k = 1; k <= size; ++k) {
      const std::string element = "`" + vector + "` " + std::to_string(k);
      // A missing element counts as 0 through the map's default, so this catches elements left out
      // as well as those named twice.
      EXPECT_EQ(named[element], without_line.count(element) ? 0 : 1) << element;
    }
  }
  for (const char* single : {"`NrOfTimesteps`", "`NrOfTimesteps_signal`", "`RampUpPeriod`", "`results_mode`"})
    EXPECT_EQ(named[single], 1) << single;
}

}  // namespace
}  // namespace korva::console
