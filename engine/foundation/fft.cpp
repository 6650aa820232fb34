#include "engine/foundation/fft.h"

#include <fftw3.h>

#include <climits>
#include <vector>

#include "engine/foundation/fatal_error.h"

namespace korva {

namespace {

enum class Direction { backward, forward };

// The FFTW plans made so far, one per length and direction.  Process state:
// plans are costly to make and depend only on their length, so they live as
// long as the library is loaded.  Plans are made with FFTW_ESTIMATE (no timed
// planning, so the last bits never change between runs) and FFTW_UNALIGNED,
// so one plan serves any caller's array; they are made on a scratch array
// and executed on the caller's series with the new-array interface.
class FftPlanCache {
 public:
  FftPlanCache() = default;
  FftPlanCache(const FftPlanCache&) = delete;
  FftPlanCache& operator=(const FftPlanCache&) = delete;
  ~FftPlanCache() {
    for (Entry& entry : entries_) fftw_destroy_plan(entry.plan);
  }

  fftw_plan plan(std::int32_t n, Direction direction) {
    for (const Entry& entry : entries_) {
      if (entry.n == n && entry.direction == direction) return entry.plan;
    }
    return make(n, direction);
  }

  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::int32_t n;
    Direction direction;
    fftw_plan plan;
  };

  fftw_plan make(std::int32_t n, Direction direction) {
    auto* scratch = static_cast<fftw_complex*>(
        fftw_malloc(sizeof(fftw_complex) * static_cast<std::size_t>(n)));
    if (scratch == nullptr) stop_with_error("FFT: no memory for a transform plan");
    const int sign = direction == Direction::backward ? FFTW_BACKWARD : FFTW_FORWARD;
    fftw_plan made = fftw_plan_dft_1d(n, scratch, scratch, sign,
                                      FFTW_ESTIMATE | FFTW_UNALIGNED);
    fftw_free(scratch);
    if (made == nullptr) stop_with_error("FFT: no transform plan for this length");
    entries_.push_back(Entry{n, direction, made});
    return made;
  }

  std::vector<Entry> entries_;
};

FftPlanCache& fft_plan_cache() {
  static FftPlanCache cache;
  return cache;
}

void transform(std::int32_t n, std::complex<double>* series, Direction direction) {
  if (n < 1) return;
  fftw_plan plan = fft_plan_cache().plan(n, direction);
  // std::complex<double> has the layout of fftw_complex (two doubles).
  auto* data = reinterpret_cast<fftw_complex*>(series);
  fftw_execute_dft(plan, data, data);
}

std::int32_t span_length(std::span<std::complex<double>> series) {
  if (series.size() > static_cast<std::size_t>(INT32_MAX)) {
    stop_with_error("FFT: series longer than the largest transform length");
  }
  return static_cast<std::int32_t>(series.size());
}

}  // namespace

void fft_backward(std::int32_t n, std::complex<double>* series) {
  transform(n, series, Direction::backward);
}

void fft_forward(std::int32_t n, std::complex<double>* series) {
  transform(n, series, Direction::forward);
}

void fft_backward(std::span<std::complex<double>> series) {
  transform(span_length(series), series.data(), Direction::backward);
}

void fft_forward(std::span<std::complex<double>> series) {
  transform(span_length(series), series.data(), Direction::forward);
}

std::size_t fft_cached_plan_count() { return fft_plan_cache().size(); }

}  // namespace korva
