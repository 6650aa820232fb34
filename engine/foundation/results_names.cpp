/*
 * Builds the file, lock and staging names of a results set from its prefix, and recognises such
 * names among folder entries. It works on text alone and does not touch the disk. The recognisers
 * mirror the builders: strip() takes off the fixed head and tail, and what is left must be digits.
 * A change to a built name therefore has to be made in its recogniser too.
 */
#include "engine/foundation/results_names.h"

#include <charconv>

namespace korva {

namespace {

constexpr std::string_view kSeedPiece = "_Results_Seed_";
constexpr std::string_view kTextSuffix = ".txt";

bool all_digits(std::string_view text) {
  // An empty number is refused, so callers may read front() once this has returned true.
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// `entry` without `head` and `tail`, when it has both; otherwise nothing.
bool strip(std::string_view entry, std::string_view head, std::string_view tail, std::string_view& middle) {
  // Keeps head and tail from overlapping, and the unsigned subtractions below from wrapping.
  if (entry.size() < head.size() + tail.size()) return false;
  if (entry.substr(0, head.size()) != head || entry.substr(entry.size() - tail.size()) != tail) return false;
  middle = entry.substr(head.size(), entry.size() - head.size() - tail.size());
  return true;
}

}  // namespace

std::string seed_results_suffix(std::int32_t seed) {
  std::string suffix(kSeedPiece);
  suffix += std::to_string(seed);
  suffix += kTextSuffix;
  return suffix;
}

ResultsSetNames results_set_names(std::string_view prefix, long pid) {
  const std::size_t slash = prefix.rfind('/');
  // For "out/run1" the slash at 3 gives 4, hence "out/" and "run1"; without a slash, 0 leaves the
  // folder empty.
  const std::size_t base_at = slash == std::string_view::npos ? 0 : slash + 1;
  ResultsSetNames names;
  names.folder = std::string(prefix.substr(0, base_at));
  names.base = std::string(prefix.substr(base_at));
  names.lock_path = names.folder + "." + names.base + ".lock";
  names.staging_folder = names.folder + "." + names.base + "." + std::to_string(pid) + ".tmp";
  return names;
}

std::vector<std::string> results_set_files(std::string_view base, bool detailed, std::int32_t seeds) {
  std::vector<std::string> files;
  const std::string b(base);
  if (detailed) {
    files.push_back(b + std::string(kWaveCurrentSuffix));
    for (std::int32_t s = 1; s <= seeds; ++s) files.push_back(b + seed_results_suffix(s));
  }
  files.push_back(b + std::string(kOverviewSuffix));
  return files;
}

bool is_staging_folder_name(std::string_view entry, std::string_view base) {
  const std::string head = "." + std::string(base) + ".";
  std::string_view pid;
  return strip(entry, head, ".tmp", pid) && all_digits(pid);
}

bool is_superseded_results_file(std::string_view entry, std::string_view base, bool detailed,
                                std::int32_t seeds) {
  if (!detailed && entry == std::string(base) + std::string(kWaveCurrentSuffix)) return true;
  std::string_view number;
  if (!strip(entry, std::string(base) + std::string(kSeedPiece), kTextSuffix, number)) return false;
  // Only the names the writer makes: no sign, no leading zero.
  if (!all_digits(number) || number.front() == '0') return false;
  if (!detailed) return true;
  long long seed = 0;
  // With seeds = 20, "20" is kept and "21" is superseded. On overflow from_chars leaves seed at 0,
  // so the error code has to decide.
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), seed);
  // A number too large to read lies past any seed count.
  return error == std::errc::result_out_of_range || (end == number.data() + number.size() && seed > seeds);
}

}  // namespace korva
