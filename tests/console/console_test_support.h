// Helpers of the console tests: running a reader with scripted answers and
// a captured console, and catching the stop it may raise.
#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/foundation/process_exit.h"
#include "tests/support/scoped_environment.h"

namespace korva::console::console_test {

using korva::testing_support::lines_of;

// What a call printed and the status of the stop it raised, if any.
struct ConsoleRun {
  std::string out;
  std::optional<int> stop;
  std::vector<std::string> lines() const { return lines_of(out); }
};

// Runs `body(in, out)` with `answers` as its input.
template <class Body>
ConsoleRun run_console(Body&& body, const std::string& answers = "") {
  std::istringstream in(answers);
  std::ostringstream out;
  ConsoleRun run;
  try {
    std::forward<Body>(body)(in, out);
  } catch (const EngineStop& stop) {
    run.stop = stop.status();
  }
  run.out = out.str();
  return run;
}

// `text` blank-padded to the 50 characters of a context line.
inline std::string padded_context(const std::string& text) {
  return text + std::string(text.size() < 50 ? 50 - text.size() : 0, ' ');
}

// `lines` joined with line feeds, each ended by one.
inline std::string text_of(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace korva::console::console_test

namespace korva::console::console_test {

// An input stream of scripted answers that runs `before_first_read` once,
// right before the first answer is taken (to change a file between the
// reading passes, as a user would before answering).
class AnswerStream : public std::istream {
 public:
  AnswerStream(std::string answers, std::function<void()> before_first_read)
      : std::istream(&buffer_), buffer_(std::move(answers), std::move(before_first_read)) {}

 private:
  class Buffer : public std::streambuf {
   public:
    Buffer(std::string answers, std::function<void()> hook)
        : answers_(std::move(answers)), hook_(std::move(hook)) {}

   protected:
    int_type underflow() override {
      if (hook_) std::exchange(hook_, nullptr)();
      if (!served_) {
        served_ = true;
        setg(answers_.data(), answers_.data(), answers_.data() + answers_.size());
      }
      return gptr() < egptr() ? traits_type::to_int_type(*gptr()) : traits_type::eof();
    }

   private:
    std::string answers_;
    std::function<void()> hook_;
    bool served_ = false;
  };
  Buffer buffer_;
};

}  // namespace korva::console::console_test
