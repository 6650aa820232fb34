// The argument vector of a child process started with posix_spawn: the
// program, then its arguments, ending in a null pointer.
#pragma once

#include <string>
#include <vector>

namespace korva::console::console_test {

class ChildArguments {
 public:
  ChildArguments(const std::string& program, const std::vector<std::string>& arguments) : text_{program} {
    text_.insert(text_.end(), arguments.begin(), arguments.end());
    for (std::string& a : text_) pointers_.push_back(a.data());
    pointers_.push_back(nullptr);
  }
  ChildArguments(const ChildArguments&) = delete;
  ChildArguments& operator=(const ChildArguments&) = delete;

  char* const* argv() { return pointers_.data(); }

 private:
  std::vector<std::string> text_;
  std::vector<char*> pointers_;
};

}  // namespace korva::console::console_test
