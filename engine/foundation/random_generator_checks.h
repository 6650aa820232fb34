// Self-test routines of the process random-number generator.  No part of the
// engine calls them; they write their listings to the console and to text
// files in the working folder, so that a user can check the stream and its
// state get/put by eye or with outside tools.
#pragma once

namespace korva {

// Saves the generator state, then three times puts the saved state back and
// draws 10, 15 and 20 uniform values.  Console: " random" and the value per
// draw, an empty line and " Reset" before the second and third series, an
// empty line at the end.  Files "test1.txt", "test2.txt", "test3.txt" (one
// per series): the index and the value per line.
void test_random_generator();

// Prints " Initial state of random generator: " with the eight state words
// (as 4-byte signed integers) and one line " random" with five values drawn
// from it; then for the passes p = 0..99 puts the saved state with p
// subtracted from every 32-bit word (modulo 2^32),
// draws 1000 values into "random_a.txt", puts the same state again and
// draws 1000 more into "random_b.txt" (both files list every pass, so the
// two must agree line by line).  Pass 1 also writes "random3.txt": the line
// "# Sample of random numbers" and its first 1000 values.
void test_random_generator_state();

}  // namespace korva
