/*
 * Turns a text table of complex RAOs into one RAO per wave component. read_raos parses and checks
 * the file through RaoFileReader and stores the result in the single table behind rao_table(),
 * which the other functions share. set_rao_frequencies supplies the target frequencies, and
 * interpolate_raos combines them with the table and the wave directions; get_rao then only looks
 * up the stored results. The table and the targets must both be in place before interpolate_raos,
 * and get_rao stops the run if no interpolation has been done. Both read_raos and interpolate_raos
 * end by writing an echo file from the shared table.
 */
#include "engine/kinematics/rao_transfer.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "engine/foundation/fatal_error.h"
#include "engine/foundation/field_reading.h"
#include "engine/foundation/fixed_text.h"
#include "engine/foundation/free_format.h"
#include "engine/foundation/messages.h"
#include "engine/foundation/number_forms.h"
#include "engine/foundation/numeric.h"
#include "engine/seastate/directional_spreading.h"
#include "engine/seastate/random_directions.h"

namespace korva {

namespace {

constexpr std::string_view kInputEcho = "rao-input.txt";
constexpr std::string_view kInterpolationEcho = "rao-interp.txt";

// Reads the values of the RAO file read by read: each read starts on a new
// line, takes values over as many lines as it needs and ignores the rest of
// its last line.  Every failure stops with an error line naming the file.
class RaoFileReader {
 public:
  // Keeps a reference to the stream, which must outlive the reader, but its own copy of the name.
  RaoFileReader(std::istream& in, std::string_view name) : in_(in), name_(name) {}

  // `count` values of one read; `what` names them in an error line.
  template <class Value, class Parse>
  std::vector<Value> read(std::int64_t count, std::string_view what, Parse parse) {
    std::vector<Value> values;
    // A new scanner for each read, so no list state carries over from the previous one.
    ListScanner scanner;
    scanner.start_list();
    // Lines are fetched until count values are held. With count 5 and three values per line, two
    // lines are used and the sixth value is dropped, because the next read fetches a new line. A
    // count of 0 or less consumes no line.
    while (static_cast<std::int64_t>(values.size()) < count) {
      if (!read_text_line(in_, line_)) {
        fail("ends before " + std::string(what) + " (" + std::to_string(values.size()) +
             " of " + std::to_string(count) + " values read)");
      }
      // Counts over all reads of this reader, so an error gives the line's position in the whole
      // file.
      ++line_number_;
      std::size_t position = 0;
      while (static_cast<std::int64_t>(values.size()) < count) {
        const ListItem item = scanner.next(line_, position);
        if (item.kind == ListItem::Kind::end_of_line) break;
        // Only a word can become a value; an item of any other kind ends in the same error as a
        // word that does not parse.
        const std::optional<Value> value =
            item.kind == ListItem::Kind::word ? parse(item.text) : std::nullopt;
        if (!value) {
          fail("holds \"" + std::string(item.text.substr(0, 40)) +
               "\", which is not a number, in " + std::string(what) + " on line " +
               std::to_string(line_number_));
        }
        values.push_back(*value);
      }
    }
    return values;
  }

  [[noreturn]] void fail(const std::string& text) const {
    stop_with_error("TransferFunctionsRAO: RAO file \"" + name_ + "\" " + text);
  }

 private:
  std::istream& in_;
  std::string name_;
  std::string line_;
  std::int64_t line_number_ = 0;
};

std::optional<double> parse_real(std::string_view word) { return parse_list_real(word); }
std::optional<std::int32_t> parse_integer(std::string_view word) {
  return parse_list_integer(word);
}

void write_text(std::string_view file_name, const std::string& text) {
  // Blanks are trimmed as in read_raos, so a blank-padded name reaches the file system without its
  // padding.
  const std::string name(trim_trailing(file_name));
  std::FILE* file = std::fopen(name.c_str(), "wb");
  // A failed echo only warns and the run goes on, as the calculation does not depend on the file;
  // a failed read of the input stops instead.
  if (file == nullptr) {
    print_warning("TransferFunctionsRAO: cannot write " + name);
    return;
  }
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

void append_line(std::string& out, std::string_view line) {
  out += line;
  out += '\n';
}

// j counts from 1, as the drawn directions do.
double direction_of_target(const RaoTable& table, std::int32_t j) {
  return table.mean_direction ? mean_wave_direction() : get_component_direction(j);
}

}  // namespace

RaoTable& rao_table() {
  static RaoTable table;
  return table;
}

// Clears targets_set too, so the next set_rao_frequencies takes effect again.
void reset_rao_table_for_testing() { rao_table() = RaoTable{}; }

void read_raos(std::string_view file_name, bool mean_direction) {
  const std::string name(trim_trailing(file_name));
  std::ifstream in(name, std::ios::binary);
  RaoFileReader reader(in, name);
  if (!in) reader.fail("not found or not readable");

  const std::vector<std::int32_t> sizes =
      reader.read<std::int32_t>(2, "the numbers of frequencies and directions", parse_integer);
  // Checked before the sizes serve as counts: a value below 1 would make the later reads return
  // nothing and leave an empty table.
  if (sizes[0] < 1 || sizes[1] < 1) {
    reader.fail("gives " + std::to_string(sizes[0]) + " frequencies and " +
                std::to_string(sizes[1]) + " directions; both must be at least 1");
  }
  RaoTable read_table;
  read_table.nfreq = sizes[0];
  read_table.ndir = sizes[1];
  read_table.frequencies = reader.read<double>(read_table.nfreq, "the frequencies", parse_real);
  read_table.directions = reader.read<double>(read_table.ndir, "the directions", parse_real);
  // Stored in radians to match the wave directions they are interpolated against; the echo
  // converts back to degrees.
  for (double& direction : read_table.directions) direction *= deg_to_rad();
  for (std::int32_t i = 1; i <= read_table.ndir; ++i) {
    for (std::int32_t k = 1; k <= read_table.nfreq; ++k) {
      const std::vector<double> parts = reader.read<double>(
          2, "the RAO of direction " + std::to_string(i) + ", frequency " + std::to_string(k),
          parse_real);
      // Frequency runs fastest, which gives the index k + i * nfreq (both from 0) used by the
      // lookups. With nfreq 3, the first RAO of the second direction lands at element 3.
      read_table.values.emplace_back(parts[0], parts[1]);
    }
  }

  // Reached only after the whole file has been read. Fields are replaced one by one, so that the
  // target frequencies, which are accepted only once, survive a second read.
  RaoTable& table = rao_table();
  table.mean_direction = mean_direction;
  table.nfreq = read_table.nfreq;
  table.ndir = read_table.ndir;
  table.frequencies = std::move(read_table.frequencies);
  table.directions = std::move(read_table.directions);
  table.values = std::move(read_table.values);
  // Must follow the moves, since the echo is written from the shared table and not from
  // read_table.
  write_rao_input(kInputEcho);
}

void set_rao_frequencies(std::span<const double> frequencies) {
  RaoTable& table = rao_table();
  // Tests the flag and not the list, so even an empty first list counts as set.
  if (table.targets_set) return;
  table.targets_set = true;
  table.target_frequencies.assign(frequencies.begin(), frequencies.end());
}

// Interpolates in two steps, first along frequency for every file direction, then along direction
// for each target. Real and imaginary parts are handled as separate real tables. Without targets
// the results are empty and the echo holds only its headings.
void interpolate_raos() {
  RaoTable& table = rao_table();
  const std::size_t count = table.target_frequencies.size();
  const std::size_t nfreq = static_cast<std::size_t>(table.nfreq);
  const std::size_t ndir = static_cast<std::size_t>(table.ndir);
  // work(j, i): column i of the table interpolated at target frequency j.
  std::vector<double> re_column(nfreq), im_column(nfreq);
  // Target j runs fastest: with 4 targets, target 2 of direction 1 (both from 0) is at 2 + 1 * 4 =
  // 6.
  std::vector<double> work_re(count * ndir), work_im(count * ndir);
  for (std::size_t i = 0; i < ndir; ++i) {
    for (std::size_t k = 0; k < nfreq; ++k) {
      re_column[k] = table.values[k + i * nfreq].real();
      im_column[k] = table.values[k + i * nfreq].imag();
    }
    for (std::size_t j = 0; j < count; ++j) {
      const double w = table.target_frequencies[j];
      work_re[j + i * count] = interpolate_table(table.frequencies, re_column, w);
      work_im[j + i * count] = interpolate_table(table.frequencies, im_column, w);
    }
  }
  table.interpolated_raos.assign(count, std::complex<double>(0.0));
  table.interpolation_directions.assign(count, 0.0);
  std::vector<double> re_row(ndir), im_row(ndir);
  for (std::size_t j = 0; j < count; ++j) {
    // The direction is read now and kept with the result, so directions changed later need another
    // interpolate_raos to take effect.
    const double theta = direction_of_target(table, static_cast<std::int32_t>(j + 1));
    for (std::size_t i = 0; i < ndir; ++i) {
      re_row[i] = work_re[j + i * count];
      im_row[i] = work_im[j + i * count];
    }
    table.interpolated_raos[j] = {interpolate_table(table.directions, re_row, theta),
                                  interpolate_table(table.directions, im_row, theta)};
    table.interpolation_directions[j] = theta;
  }
  // Set before the echo, which would otherwise warn and write no file.
  table.interpolated = true;
  write_rao_interp(kInterpolationEcho);
}

std::complex<double> get_rao(std::int32_t i) {
  const RaoTable& table = rao_table();
  const auto count = static_cast<std::int64_t>(table.interpolated_raos.size());
  // i counts from 1, so RAO 1 is element 0. The message tells a missing interpolation from an
  // index out of range.
  if (!table.interpolated || i < 1 || i > count) {
    stop_with_error("TransferFunctionsRAO, get_rao: RAO " + std::to_string(i) +
                    (table.interpolated ? " outside 1 .. " + std::to_string(count)
                                        : std::string(" asked for before interpolation")));
  }
  return table.interpolated_raos[static_cast<std::size_t>(i - 1)];
}

void write_rao_input(std::string_view file_name) {
  const RaoTable& table = rao_table();
  std::string out;
  out += "nfreq";
  append_integer(out, table.nfreq, 4);
  out += "  ndir";
  append_integer(out, table.ndir, 4);
  out += '\n';
  append_line(out, "omega");
  FreeLine line;
  for (double w : table.frequencies) line.real(w);
  append_line(out, line.str());
  append_line(out, "Wave directions (deg)");
  // The same line object is reused; without clearing it the directions would follow the
  // frequencies on one line.
  line.clear();
  for (double theta : table.directions) line.real(theta * rad_to_deg());
  append_line(out, line.str());
  append_line(out, "RAOs");
  const std::size_t nfreq = static_cast<std::size_t>(table.nfreq);
  for (std::size_t i = 0; i < table.directions.size(); ++i) {
    out += "Direction";
    append_fixed(out, table.directions[i] * rad_to_deg(), 8, 2);
    append_line(out, " deg");
    for (std::size_t k = 0; k < nfreq; ++k) {
      const std::complex<double> value = table.values[k + i * nfreq];
      append_line(out, line.clear().real(value.real()).real(value.imag()).str());
    }
  }
  write_text(file_name, out);
}

void write_rao_interp(std::string_view file_name) {
  const RaoTable& table = rao_table();
  if (!table.interpolated) {
    print_warning("TransferFunctionsRAO, sub. write_rao_interp: RAOs not interpolated");
    return;
  }
  std::string out;
  append_line(out, "% Interpolated RAOs");
  append_line(out, "omega(rad/s)    re-RAO   im-RAO   theta(rad)");
  // interpolate_raos sized the RAOs and directions to the targets, so index j means the same
  // component in all three lists.
  for (std::size_t j = 0; j < table.interpolated_raos.size(); ++j) {
    append_exponent(out, table.target_frequencies[j], 16, 6);
    append_exponent(out, table.interpolated_raos[j].real(), 16, 6);
    append_exponent(out, table.interpolated_raos[j].imag(), 16, 6);
    append_exponent(out, table.interpolation_directions[j], 16, 6);
    out += '\n';
  }
  write_text(file_name, out);
}

}  // namespace korva
