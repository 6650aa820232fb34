// The library as an outside caller sees it: loaded with dlopen, the log and
// environment exports called through plain C function pointers, and the
// dynamic symbol table holding exactly the engine's entries.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "KORVA_DLL.h"
#include "tests/support/scoped_environment.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;
using korva::testing_support::read_file;
using korva::testing_support::ScopedEnvironmentVariable;
using korva::testing_support::TemporaryWorkingFolder;
using korva::testing_support::write_file;

// Every symbol the library defines for its callers.  Extend this list when
// an entry is added to KORVA_EXPORTS.
const std::set<std::string> kExpectedExports = {
    "add2logAPI2",
    "ADD2LOGAPI",
    "EnvironmentVariableValue",
    "KORVAInterface",
    "KORVAExcelAPI",
};

using Add2LogApi2 = void (*)(const char*, int64_t);
using Add2LogApi = void (*)(const char*, const korva_logical*, int64_t);
using EnvValue = void (*)(const char*, char*, int64_t, int64_t);

// The library reads the wall clock, so log contents are compared by shape:
// every digit stands for any digit.
const std::string kStampPattern = "00.00.0000, 00:00:00,000";
// Expected only where a call starts a new log; appending to an existing or absent log adds no such
// header.
const std::string kBannerPattern = "KORVA V2.0.0 - Marovine\nFile generated: 00.00.0000, 00:00\n\n";

// Works on its own copy and maps each digit to '0', so "09:41:07,512" becomes "00:00:00,000".
// Length and punctuation stay as they are and still have to match.
std::string shape(std::string text) {
  for (char& c : text) {
    if (c >= '0' && c <= '9') c = '0';
  }
  return text;
}

// The pattern is shaped too, because expected texts hold real digits: "macro step 1" turns into
// "macro step 0" on both sides. The whole text is compared, so an extra or missing line fails.
bool matches(const std::string& text, const std::string& pattern) {
  return shape(text) == shape(pattern);
}

class LoadedLibrary : public testing::Test {
 protected:
  // Runs once for the suite, so its tests share one loaded library and any state that library
  // keeps between calls. After a failed load the pointers stay null, and the assertions in SetUp
  // then stop each test before its body.
  static void SetUpTestSuite() {
    handle_ = dlopen(KORVA_DLL_PATH, RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) return;
    add2logAPI2_ = reinterpret_cast<Add2LogApi2>(dlsym(handle_, "add2logAPI2"));
    add2logAPI_ = reinterpret_cast<Add2LogApi>(dlsym(handle_, "ADD2LOGAPI"));
    env_value_ = reinterpret_cast<EnvValue>(dlsym(handle_, "EnvironmentVariableValue"));
  }
  static void TearDownTestSuite() {
    if (handle_ != nullptr) dlclose(handle_);
    // SetUp checks the handle before the function pointers, which must not be called once the
    // library is closed.
    handle_ = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(handle_, nullptr) << dlerror();
    ASSERT_NE(add2logAPI2_, nullptr);
    ASSERT_NE(add2logAPI_, nullptr);
    ASSERT_NE(env_value_, nullptr);
  }

  static inline void* handle_ = nullptr;
  static inline Add2LogApi2 add2logAPI2_ = nullptr;
  static inline Add2LogApi add2logAPI_ = nullptr;
  static inline EnvValue env_value_ = nullptr;
  // Not static, unlike the handle: googletest builds a new fixture object for each test, so this
  // is constructed anew each time.
  TemporaryWorkingFolder work_;
};

// Before any analysis has set the log folder, the log is in the working
// folder.
TEST_F(LoadedLibrary, Add2LogApi2AppendsToWorkingFolderLog) {
  write_file("KORVA_log.txt", "kept line\n");
  const char message[] = "macro step 1   XYZ";  // no terminator within the length
  CaptureStdout();
  // The 15 characters are "macro step 1" and three blanks. XYZ lies beyond the length and must not
  // reach the log, and the blanks are trimmed.
  add2logAPI2_(message, 15);
  EXPECT_EQ(GetCapturedStdout(), " add2logAPI2 gLogName :KORVA_log.txt\n");
  const std::string log = read_file(work_.path() + "/KORVA_log.txt");
  EXPECT_TRUE(matches(log, std::string("kept line\n") + kStampPattern + " - macro step 1\n")) << log;
}

TEST_F(LoadedLibrary, Add2LogApiStartsNewLogWhenSwitchPresentWhateverItsValue) {
  write_file("KORVA_log.txt", "previous analysis\n");
  const korva_logical false_value = 0;
  const char message[] = "not written";
  CaptureStdout();
  // A non-null pointer to 0 still starts a new log. The message itself is dropped: only the header
  // and the creation line remain.
  add2logAPI_(message, &false_value, 11);
  EXPECT_EQ(GetCapturedStdout(),
            " add2logAPI gLogName :KORVA_log.txt\n Log file created: KORVA_log.txt\n");
  const std::string log = read_file("KORVA_log.txt");
  EXPECT_TRUE(matches(log, kBannerPattern + kStampPattern +
                               " - Log file created: KORVA_log.txt\n"))
      << log;
}

TEST_F(LoadedLibrary, Add2LogApiAppendsWithoutSwitch) {
  const korva_logical true_value = -1;
  CaptureStdout();
  add2logAPI_("", &true_value, 0);
  // Ends the first capture and discards its text, since googletest allows one capture of stdout at
  // a time. The next capture then holds the two appending calls alone.
  GetCapturedStdout();
  CaptureStdout();
  add2logAPI_("sheet done  ", nullptr, 12);
  // A text of blanks is trimmed to nothing but still gives a stamped line.
  add2logAPI_("   ", nullptr, 3);
  EXPECT_EQ(GetCapturedStdout(),
            " add2logAPI gLogName :KORVA_log.txt\n add2logAPI gLogName :KORVA_log.txt\n");
  const std::string log = read_file("KORVA_log.txt");
  EXPECT_TRUE(matches(log, kBannerPattern + kStampPattern +
                               " - Log file created: KORVA_log.txt\n" + kStampPattern +
                               " - sheet done\n" + kStampPattern + " - \n"))
      << log;
}

TEST_F(LoadedLibrary, EnvironmentVariableValueCutsPadsOrBlanks) {
  ScopedEnvironmentVariable variable("KORVA_TEST_INSTALL");
  variable.set("/opt/korva");
  const char name[] = "KORVA_TEST_INSTALL   garbage";  // name length 21: trailing blanks
  // One character more than the 16 passed as length; the last '#' shows that neither padding nor a
  // terminator is written past the end.
  std::string value(17, '#');

  env_value_(name, value.data(), 21, 16);
  EXPECT_EQ(value, "/opt/korva      #");

  value.assign(17, '#');
  env_value_(name, value.data(), 21, 4);
  EXPECT_EQ(value, "/opt#############");

  variable.unset();
  CaptureStdout();
  // The buffer still holds "/opt" and '#' from the call before, so the blanks expected below must
  // come from this call.
  env_value_(name, value.data(), 21, 16);
  EXPECT_EQ(GetCapturedStdout(), " env var does not exist\n");
  EXPECT_EQ(value, std::string(16, ' ') + "#");
}

// A caller's null text or negative length is taken as the empty text.
TEST_F(LoadedLibrary, NullOrNegativeLengthTextsAreEmpty) {
  ScopedEnvironmentVariable variable("KORVA_TEST_INSTALL");
  variable.set("/opt/korva");
  CaptureStdout();
  add2logAPI2_(nullptr, 5);
  add2logAPI_("ignored", nullptr, -3);
  std::string value(4, '#');
  env_value_(nullptr, value.data(), 8, 4);
  // The variable is set and the name is exactly 18 characters, so it is found; with no buffer to
  // fill, the call prints nothing. The single console line expected below belongs to the null name
  // before it.
  env_value_("KORVA_TEST_INSTALL", nullptr, 18, 10);
  EXPECT_EQ(GetCapturedStdout(),
            " add2logAPI2 gLogName :KORVA_log.txt\n add2logAPI gLogName :KORVA_log.txt\n"
            " env var does not exist\n");
  EXPECT_EQ(value, "    ");
  EXPECT_TRUE(matches(read_file("KORVA_log.txt"), kStampPattern + " - \n" + kStampPattern + " - \n"));
}

// Lets nm list the symbols and keeps the last blank-separated field of each line. If the pipe
// cannot be opened the set is empty, which cannot equal the expected list.
std::set<std::string> defined_dynamic_symbols(const std::string& library) {
  const char* nm = std::getenv("KORVA_NM");
  const std::string command =
      std::string(nm != nullptr && *nm != '\0' ? nm : "nm") + " -D --defined-only '" + library + "'";
  std::set<std::string> names;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return names;
  std::string output;
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, n);
  // A missing tool shows up here, as popen only starts a shell, which then exits with a nonzero
  // status. The check is not fatal, so parsing goes on.
  EXPECT_EQ(pclose(pipe), 0) << command;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    const auto start = line.find_last_of(' ');
    std::string name = line.substr(start == std::string::npos ? 0 : start + 1);
    // "name@@V1" is cut to "name"; without an '@', find returns npos and substr keeps the whole
    // name.
    name = name.substr(0, name.find('@'));  // symbol version, if any
    if (!name.empty()) names.insert(name);
  }
  return names;
}

// Set equality fails for a missing entry as well as for an additional one. No fixture is needed,
// because the library file is read and not loaded.
TEST(LibrarySymbols, ExportsExactlyTheEngineEntries) {
  EXPECT_EQ(defined_dynamic_symbols(KORVA_DLL_PATH), kExpectedExports);
}

}  // namespace
