#include "engine/foundation/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace korva {

namespace {

// Process state: the clock a test put in place of the wall clock.
ClockFunction injected_clock = nullptr;

LocalTime wall_clock() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto since_epoch = duration_cast<milliseconds>(now.time_since_epoch());
  const std::time_t seconds = system_clock::to_time_t(time_point_cast<std::chrono::seconds>(now));
  std::tm local{};
  localtime_r(&seconds, &local);
  LocalTime time;
  time.year = local.tm_year + 1900;
  time.month = local.tm_mon + 1;
  time.day = local.tm_mday;
  time.hour = local.tm_hour;
  time.minute = local.tm_min;
  time.second = local.tm_sec;
  time.millisecond = static_cast<int>(since_epoch.count() % 1000);
  if (time.millisecond < 0) time.millisecond += 1000;
  return time;
}

}  // namespace

void set_clock(ClockFunction clock) { injected_clock = clock; }

LocalTime current_time() { return injected_clock != nullptr ? injected_clock() : wall_clock(); }

// Day, month, hour, minute and second in two digits, milliseconds in three,
// the year in four, each with leading zeros.
std::string short_stamp(const LocalTime& time) {
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%02d.%02d.%04d, %02d:%02d", time.day, time.month,
                time.year, time.hour, time.minute);
  return stamp;
}

std::string long_stamp(const LocalTime& time) {
  char tail[32];
  std::snprintf(tail, sizeof tail, ":%02d,%03d", time.second, time.millisecond);
  return short_stamp(time) + tail;
}

}  // namespace korva
