#pragma once
// A seeded database file built once and kept in the build folder, for tests
// that copy it instead of seeding a database of their own (seeding costs a
// second or more, and CTest runs every test case in a process of its own).
//
// The file is kept under a fingerprint of the scripts it is built from and
// of the program that builds it, so a change to either builds a new one. One
// process builds it while the others wait on a lock file; it is written
// beside its final name and renamed into place, so no reader ever sees a
// half-written file.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace ostrelina::testing {

namespace kept_template_detail {

inline void Mix(std::uint64_t& hash, const std::string& bytes) {
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;  // FNV-1a
  }
}

inline std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace kept_template_detail

// The fingerprint of the schema, seed and upgrade scripts under `dbDir` and
// of the program file at `programPath` (its size and modification time).
inline std::string TemplateFingerprint(const std::string& dbDir, const std::string& programPath) {
  namespace fs = std::filesystem;
  using namespace kept_template_detail;
  std::uint64_t hash = 14695981039346656037ull;
  std::error_code ignored;
  Mix(hash, std::to_string(fs::file_size(programPath, ignored)));
  Mix(hash, std::to_string(fs::last_write_time(programPath, ignored).time_since_epoch().count()));
  for (const char* sub : {"schema", "seed", "upgrade"}) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(dbDir) / sub, ignored)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      Mix(hash, file.filename().string());
      Mix(hash, ReadAll(file));
    }
  }
  std::ostringstream text;
  text << std::hex << hash;
  return text.str();
}

// The kept file `<cacheDir>/<name>-<fingerprint>.fdb`, built by
// `build(path)` when it is not there yet. `build` writes a database at the
// path it is given and returns whether it succeeded. Returns an empty text
// when the file could not be built.
inline std::string KeptTemplate(const std::string& cacheDir, const std::string& name, const std::string& fingerprint,
                                const std::function<bool(const std::string&)>& build) {
  namespace fs = std::filesystem;
  std::error_code ignored;
  fs::create_directories(cacheDir, ignored);
  const fs::path kept = fs::path(cacheDir) / (name + "-" + fingerprint + ".fdb");
  if (fs::exists(kept)) return kept.string();

  const fs::path lockPath = fs::path(cacheDir) / (name + "-" + fingerprint + ".lock");
  const int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lock >= 0) ::flock(lock, LOCK_EX);
  std::string result;
  if (fs::exists(kept)) {
    result = kept.string();
  } else {
    const fs::path staged = fs::path(cacheDir) / (name + "-" + fingerprint + "." + std::to_string(::getpid()) + ".tmp.fdb");
    fs::remove(staged, ignored);
    if (build(staged.string()) && fs::exists(staged)) {
      std::error_code renamed;
      fs::rename(staged, kept, renamed);
      if (!renamed) result = kept.string();
    }
    fs::remove(staged, ignored);
  }
  if (lock >= 0) {
    ::flock(lock, LOCK_UN);
    ::close(lock);
  }
  return result;
}

}  // namespace ostrelina::testing
