// Opening and reading the console's input files.  A path is opened only when
// it names a regular file, and never in a way that waits (a FIFO or a device
// given as the file is refused, also when it takes the file's place between
// the check and the opening).  Lines are read through a buffer that refuses
// a line longer than 1 MB before holding more of it, so no file (a device
// like /dev/zero, gigabytes of NUL bytes) can hang or flood the reader.
// Each refusal is one line naming the path and the reason, then the stop
// with status 1.
#pragma once

#include <cstddef>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace korva::console {

// Longest line an input file may hold, without its line feed (a carriage
// return before the line feed does not count).
inline constexpr std::size_t kMaxInputLineLength = std::size_t{1} << 20;

// What a path check may go on with.
enum class InputPath {
  regular_file,
  missing,  // does not exist: no such file, or a folder on the way is not one
};

// The state of `path` (trailing blanks ignored).  Anything else (a folder,
// FIFO, device or socket; permission denied; a name too long) is refused
// here: " ERROR: The input file '<path>' cannot be read: <reason>." on `out`,
// then the stop with status 1.
InputPath input_path_state(std::string_view path, std::ostream& out);

// One reading pass over an input file.
class InputFile {
 public:
  InputFile();
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Opens `path` (trailing blanks ignored) for reading.  False when it does
  // not exist; every other failure is refused as input_path_state refuses.
  // A line longer than kMaxInputLineLength, or a failing read, is refused
  // the same way ("line N is longer than 1 MB ...") when the stream reaches
  // it.  `out` must outlive the stream's use.
  bool open(std::string_view path, std::ostream& out);

  // The lines of the open file; the refusals above pass through its reads.
  std::istream& stream();

  void close();

 private:
  class LineBuffer;
  std::unique_ptr<LineBuffer> buffer_;
  std::istream stream_;
};

}  // namespace korva::console
