#include "console/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <streambuf>

#include "console/console_output.h"
#include "console/program_exit.h"
#include "engine/foundation/fixed_text.h"

namespace korva::console {
namespace {

[[noreturn]] void refuse(std::string_view path, std::string_view reason, std::ostream& out) {
  put_free(out, "ERROR: The input file '" + std::string(path) + "' cannot be read: " + std::string(reason) +
                    ".");
  fatal_exit(out);
}

// What a path that is no regular file names instead.
std::string_view kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder, not a file";
  if (S_ISFIFO(mode)) return "it is a FIFO (named pipe), not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  return "it is not a regular file";
}

bool does_not_exist(int error) { return error == ENOENT || error == ENOTDIR; }

}  // namespace

// Reads the file in blocks and hands on no character beyond the first
// kMaxInputLineLength + 1 of a line (one more for a carriage return before
// the line feed): the read that would need more refuses the file.
class InputFile::LineBuffer : public std::streambuf {
 public:
  LineBuffer(int fd, std::string path, std::ostream& out) : fd_(fd), path_(std::move(path)), out_(out) {}
  ~LineBuffer() override { ::close(fd_); }
  LineBuffer(const LineBuffer&) = delete;
  LineBuffer& operator=(const LineBuffer&) = delete;

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (too_long_) refuse_line("is longer than 1 MB (1048576 characters)");
    ssize_t got = 0;
    do {
      got = ::read(fd_, block_.data(), block_.size());
    } while (got < 0 && errno == EINTR);
    if (got < 0) refuse_line(std::string("could not be read (") + std::strerror(errno) + ")");
    if (got == 0) return traits_type::eof();
    const std::size_t usable = accept(static_cast<std::size_t>(got));
    if (usable == 0) refuse_line("is longer than 1 MB (1048576 characters)");
    setg(block_.data(), block_.data(), block_.data() + usable);
    return traits_type::to_int_type(*gptr());
  }

 private:
  // The first characters of a new block that stay within the limit.
  std::size_t accept(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      const char c = block_[i];
      if (c == '\n') {
        ++line_;
        length_ = 0;
        continue;
      }
      ++length_;
      if (length_ > kMaxInputLineLength + 1 || (length_ == kMaxInputLineLength + 1 && c != '\r')) {
        too_long_ = true;
        return i;
      }
    }
    return count;
  }

  [[noreturn]] void refuse_line(std::string_view what) {
    refuse(path_, "line " + std::to_string(line_) + " " + std::string(what), out_);
  }

  int fd_;
  std::string path_;
  std::ostream& out_;
  std::array<char, 1 << 16> block_{};
  std::size_t line_ = 1;    // line of the next character to scan
  std::size_t length_ = 0;  // characters of that line scanned so far
  bool too_long_ = false;
};

InputPath input_path_state(std::string_view path, std::ostream& out) {
  const std::string name(trim_trailing(path));
  struct stat info {};
  if (::stat(name.c_str(), &info) != 0) {
    const int error = errno;
    if (does_not_exist(error)) return InputPath::missing;
    refuse(name, std::strerror(error), out);
  }
  if (!S_ISREG(info.st_mode)) refuse(name, kind_of(info.st_mode), out);
  return InputPath::regular_file;
}

InputFile::InputFile() : stream_(nullptr) {}

InputFile::~InputFile() { close(); }

bool InputFile::open(std::string_view path, std::ostream& out) {
  close();
  const std::string name(trim_trailing(path));
  // Without O_NONBLOCK a FIFO put in the file's place would wait for a writer.
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int error = errno;
    if (does_not_exist(error)) return false;
    refuse(name, std::strerror(error), out);
  }
  struct stat info {};
  std::string reason;
  if (::fstat(fd, &info) != 0) {
    reason = std::strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    reason = kind_of(info.st_mode);
  }
  if (!reason.empty()) {
    ::close(fd);
    refuse(name, reason, out);
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  buffer_ = std::make_unique<LineBuffer>(fd, name, out);
  stream_.rdbuf(buffer_.get());
  // The buffer's refusal is the engine stop; the stream passes it on.
  stream_.exceptions(std::ios::badbit);
  return true;
}

std::istream& InputFile::stream() { return stream_; }

void InputFile::close() {
  stream_.exceptions(std::ios::goodbit);
  stream_.rdbuf(nullptr);
  buffer_.reset();
}

}  // namespace korva::console
