// Environment lookup with its status and console reports, and the export's
// cut-or-pad copy.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/foundation/environment.h"
#include "tests/support/scoped_environment.h"

namespace korva {
namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;
using testing_support::ScopedEnvironmentVariable;

// The variable set or unset before each lookup. Some cases look up another spelling on purpose:
// trailing blanks still find it, while blanks alone or an added "=x" do not.
constexpr const char* kName = "KORVA_TEST_LOOKUP";

// Right-aligns a number in 12 columns, so 10 becomes ten blanks and "10". The text must not exceed
// 12 characters, or the unsigned subtraction wraps round.
std::string integer_field(long long value) {
  const std::string digits = std::to_string(value);
  return std::string(12 - digits.size(), ' ') + digits;
}

// The length printed is that of the whole value, not of the part kept. The 40 belongs to the fixed
// text: the same line is expected for caller lengths 4, 0, 100 and 5000.
std::string truncated_line(long long length) {
  return " env var length = " + integer_field(length) + " truncated to 40\n";
}

struct StatusCase {
  const char* label;
  std::optional<std::string> variable;  // nullopt: not set
  std::string name;                     // as passed, trailing blanks included
  std::size_t length;
  int status;
  std::string value;
  std::string console;
};

TEST(GetEnvStatus, StatusValueAndReport) {
  const StatusCase cases[] = {
      {"found, padded", "abc", kName, 6, kEnvFound, "abc   ", ""},
      {"found, exact length", "abcdef", kName, 6, kEnvFound, "abcdef", ""},
      {"name with trailing blanks", "abc", std::string(kName) + "    ", 4, kEnvFound, "abc ", ""},
      {"missing", std::nullopt, kName, 5, kEnvMissing, "     ", " env var does not exist\n"},
      {"empty", "", kName, 5, kEnvEmpty, "     ", " env var exists  but has no value\n"},
      {"longer than the text", "abcdefghij", kName, 4, kEnvTruncated, "abcd", truncated_line(10)},
      {"blank name", "abc", "   ", 3, kEnvMissing, "   ", " env var does not exist\n"},
      // A failed lookup reports length 0, so both lines show and the status
      // ends as "empty".
      {"name holding '='", "abc", std::string(kName) + "=x", 3, kEnvEmpty, "   ",
       " get_environment_variable failed: status = " + integer_field(2) +
           "\n env var exists  but has no value\n"},
  };
  for (const auto& c : cases) {
    ScopedEnvironmentVariable variable(kName);
    if (c.variable) variable.set(*c.variable); else variable.unset();
    // The '#' fill makes untouched characters visible, so the blanks expected in the cases prove
    // that the lookup wrote them.
    std::string value(c.length, '#');
    CaptureStdout();
    const int status = get_env_status(c.name, value.data(), value.size());
    EXPECT_EQ(GetCapturedStdout(), c.console) << c.label;
    EXPECT_EQ(status, c.status) << c.label;
    EXPECT_EQ(value, c.value) << c.label;
  }
}

// Three characters cannot fit in no space, so the status is truncated rather than found, and the
// report still gives length 3. The null pointer is acceptable because nothing is written.
TEST(GetEnvStatus, ZeroLengthTextTakesNothing) {
  ScopedEnvironmentVariable variable(kName);
  variable.set("abc");
  CaptureStdout();
  EXPECT_EQ(get_env_status(kName, nullptr, 0), kEnvTruncated);
  EXPECT_EQ(GetCapturedStdout(), truncated_line(3));
}

struct ExportCase {
  const char* label;
  std::optional<std::string> variable;
  std::size_t length;
  std::string value;
  std::string console;
};

TEST(EnvironmentVariableValue, CutOrPaddedToCallersLength) {
  // 5000 characters whose letter changes at 4000. A cut at 4096 therefore keeps 96 of the 'b's,
  // and a caller's text of 5000 ends in 904 blanks.
  const std::string long_value = std::string(4000, 'a') + std::string(1000, 'b');
  // The truncation report depends on the 4096-character buffer, not on the caller's length:
  // cutting "/opt/korva" to 4 is silent, while the 5000-character value is reported even when 100
  // characters are wanted.
  const ExportCase cases[] = {
      {"padded", "/opt/korva", 14, "/opt/korva    ", ""},
      {"cut", "/opt/korva", 4, "/opt", ""},
      {"missing", std::nullopt, 6, "      ", " env var does not exist\n"},
      {"empty", "", 6, "      ", " env var exists  but has no value\n"},
      {"value of the buffer's length", std::string(4096, 'v'), 4100,
       std::string(4096, 'v') + "    ", ""},
      {"longer than the buffer, short text", long_value, 100, std::string(100, 'a'),
       truncated_line(5000)},
      {"longer than the buffer, long text", long_value, 5000,
       long_value.substr(0, 4096) + std::string(904, ' '), truncated_line(5000)},
  };
  for (const auto& c : cases) {
    ScopedEnvironmentVariable variable(kName);
    if (c.variable) variable.set(*c.variable); else variable.unset();
    std::string value(c.length + 1, '#');  // one guard character after the text
    CaptureStdout();
    environment_variable_value(kName, value.data(), c.length);
    EXPECT_EQ(GetCapturedStdout(), c.console) << c.label;
    EXPECT_EQ(value.substr(0, c.length), c.value) << c.label;
    EXPECT_EQ(value.back(), '#') << c.label;
  }
}

// The first value has 25 characters and the second 5, so anything left from the first lookup would
// show after "short" instead of blanks.
TEST(EnvironmentVariableValue, EarlierValueDoesNotLeakIntoLaterLookup) {
  ScopedEnvironmentVariable variable(kName);
  variable.set("a much longer first value");
  std::string value(30, ' ');
  environment_variable_value(kName, value.data(), value.size());
  variable.set("short");
  environment_variable_value(kName, value.data(), value.size());
  EXPECT_EQ(value, "short" + std::string(25, ' '));
}

}  // namespace
}  // namespace korva
