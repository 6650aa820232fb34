// Test helpers: a fresh temporary working folder, environment variables
// that are put back as they were when the test ends, and reading files and
// run logs back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace korva::testing_support {

// Creates a fresh folder under the system's temporary folder, changes into
// it, and on destruction changes back and removes it.
class TemporaryWorkingFolder {
 public:
  TemporaryWorkingFolder() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "korva-test-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) {
      ADD_FAILURE() << "mkdtemp failed for " << pattern;
      return;
    }
    path_ = name.data();
    std::filesystem::current_path(path_);
  }
  ~TemporaryWorkingFolder() {
    std::filesystem::current_path(previous_);
    if (!path_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(path_, ignored);
    }
  }
  TemporaryWorkingFolder(const TemporaryWorkingFolder&) = delete;
  TemporaryWorkingFolder& operator=(const TemporaryWorkingFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::string path_;
};

// Sets or unsets one environment variable; the destructor restores it.
class ScopedEnvironmentVariable {
 public:
  explicit ScopedEnvironmentVariable(std::string name) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) previous_ = old;
  }
  ~ScopedEnvironmentVariable() {
    if (previous_) {
      ::setenv(name_.c_str(), previous_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
  ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

  void set(const std::string& value) { ::setenv(name_.c_str(), value.c_str(), 1); }
  void unset() { ::unsetenv(name_.c_str()); }

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

// Whole content of a file; empty when it cannot be read.
inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

inline void write_file(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

// The lines of a text, without their line feeds.
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The messages of the run log's event lines ("dd.mm.yyyy, hh:mm:ss,mmm - "
// followed by the message) in the file at `path`.
inline std::vector<std::string> log_messages_in(const std::string& path) {
  std::vector<std::string> messages;
  for (const std::string& line : lines_of(read_file(path))) {
    if (line.size() >= 27 && line[2] == '.' && line[5] == '.' && line.compare(24, 3, " - ") == 0) {
      messages.push_back(line.substr(27));
    }
  }
  return messages;
}

}  // namespace korva::testing_support
