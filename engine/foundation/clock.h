// Local wall-clock time with milliseconds, and the stamps built from it.
// The clock can be replaced for tests.
#pragma once

#include <string>

namespace korva {

struct LocalTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

using ClockFunction = LocalTime (*)();

// Replaces the wall clock (nullptr restores it).
void set_clock(ClockFunction clock);
LocalTime current_time();

// "dd.mm.yyyy, hh:mm" (17 characters).
std::string short_stamp(const LocalTime& time);
// "dd.mm.yyyy, hh:mm:ss,mmm" (24 characters).
std::string long_stamp(const LocalTime& time);

}  // namespace korva
