/*
 * Lists samples of the process generator to the console and to files, so that equal states can be
 * seen to give equal streams. Both routines take a copy of the state first and put it, or a
 * shifted form of it, before each series. The draws are made on the shared generator: after
 * test_random_generator it stands 20 draws past the state it was called with.
 */
#include "engine/foundation/random_generator_checks.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "engine/foundation/free_format.h"
#include "engine/foundation/random_generator.h"

namespace korva {
namespace {

struct FileCloser {
  // unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A listing file of the working folder; an unwritable one is skipped (the
// console listing still runs).
File open_listing(const char* name) { return File(std::fopen(name, "w")); }

void write_to(const File& file, const FreeLine& line) {
  if (file) write_line(line.str(), file.get());
}

void print_blank() { print_free(FreeLine()); }

}  // namespace

void test_random_generator() {
  RandomGenerator& generator = process_random_generator();
  const RandomStateWords saved = generator.state();
  constexpr std::array<int, 3> kCounts = {10, 15, 20};
  constexpr std::array<const char*, 3> kFiles = {"test1.txt", "test2.txt", "test3.txt"};
  FreeLine line;
  for (std::size_t series = 0; series < kCounts.size(); ++series) {
    if (series > 0) {
      print_blank();
      print_free(line.clear().text("Reset"));
    }
    // Starting each series from the same state makes the 10 values of the first series the opening
    // values of the other two.
    generator.put_state(saved);
    const File file = open_listing(kFiles[series]);
    for (int i = 1; i <= kCounts[series]; ++i) {
      const double value = generator.uniform();
      print_free(line.clear().text("random").real(value));
      write_to(file, line.clear().integer(i).real(value));
    }
  }
  print_blank();
}

void test_random_generator_state() {
  RandomGenerator& generator = process_random_generator();
  const RandomStateWords saved = generator.state();
  FreeLine line;
  // The store keeps the words as 4-byte integers: they print as such.
  line.text("Initial state of random generator: ");
  // A word of 4294967295 prints as -1.
  for (const std::uint32_t word : saved) line.integer(static_cast<std::int32_t>(word));
  print_free(line);
  line.clear().text("random");
  // Pass 0 below subtracts nothing, so random_a.txt opens with these same five values.
  for (int i = 0; i < 5; ++i) line.real(generator.uniform());
  print_free(line);

  constexpr int kPasses = 100;
  constexpr int kDraws = 1000;
  const File file_a = open_listing("random_a.txt");
  const File file_b = open_listing("random_b.txt");
  for (int pass = 0; pass < kPasses; ++pass) {
    RandomStateWords shifted = saved;
    // Unsigned words: the subtraction wraps modulo 2^32 by definition.
    for (std::uint32_t& word : shifted) word -= static_cast<std::uint32_t>(pass);
    // Stays null except in pass 1, where write_to then has a file to fill; leaving the loop body
    // closes it.
    File file_3;
    if (pass == 1) {
      file_3 = open_listing("random3.txt");
      // A header line as written, without the free-format blank.
      if (file_3) write_line("# Sample of random numbers", file_3.get());
    }
    generator.put_state(shifted);
    for (int i = 0; i < kDraws; ++i) {
      line.clear().real(generator.uniform());
      write_to(file_a, line);
      write_to(file_3, line);
    }
    // Should the shifted words all be zero, put_state chooses the start state both times, so the
    // two files still agree.
    generator.put_state(shifted);
    for (int i = 0; i < kDraws; ++i) write_to(file_b, line.clear().real(generator.uniform()));
  }
}

}  // namespace korva
