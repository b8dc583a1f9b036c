#include "cli/staged_outputs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace ostrelina::cli {
namespace {

namespace fs = std::filesystem;

std::runtime_error WriteError(const std::string& target, const std::string& why) {
  return std::runtime_error("não foi possível gravar o arquivo \"" + target + "\": " + why);
}

std::runtime_error WriteError(const std::string& target, int error) {
  return WriteError(target, std::strerror(error));
}

// The path a target finally names once every symbolic link on it is
// followed, also when the last link points at a file that does not exist
// yet (the output then creates that file).
std::string FollowLinks(const std::string& target) {
  std::string path = target;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string link(PATH_MAX, '\0');
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n < 0) throw WriteError(target, errno);
    link.resize(static_cast<size_t>(n));
    const fs::path next(link);
    path = next.is_absolute() ? next.string() : (fs::path(path).parent_path() / next).string();
  }
  throw WriteError(target, std::strerror(ELOOP));
}

// What lies at a path: nothing, a regular file, a folder, or something to
// write through (device, FIFO, socket).
enum class Kind { Missing, Regular, Folder, WriteThrough };

Kind KindOf(const std::string& path, struct stat* st) {
  if (::stat(path.c_str(), st) != 0) return Kind::Missing;
  if (S_ISREG(st->st_mode)) return Kind::Regular;
  if (S_ISDIR(st->st_mode)) return Kind::Folder;
  return Kind::WriteThrough;
}

std::string FolderOf(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// One name for one file however it was spelt (relative, with "..", through
// links to folders), to find one file named twice.
std::string Identity(const std::string& finalPath) {
  std::error_code ignored;
  const fs::path canonical = fs::weakly_canonical(fs::absolute(finalPath), ignored);
  return canonical.empty() ? fs::absolute(finalPath).lexically_normal().string() : canonical.string();
}

// Writes all of `content` to `fd`, through short writes and interruptions.
void WriteAll(int fd, const std::string& content, const std::string& target) {
  size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw WriteError(target, errno);
    }
    if (n == 0) throw WriteError(target, std::strerror(ENOSPC));
    done += static_cast<size_t>(n);
  }
}

// Closes `fd` and fails, naming the target, when the close reports an error
// (some file systems only report a lack of room there).
void CloseChecked(int fd, const std::string& target) {
  if (::close(fd) != 0 && errno != EINTR) throw WriteError(target, errno);
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

StagedOutputs::~StagedOutputs() {
  for (const auto& f : files_)
    if (!f.staging.empty()) ::unlink(f.staging.c_str());
}

void StagedOutputs::CheckTargets(const std::vector<OutputTarget>& targets) {
  std::vector<std::pair<std::string, const OutputTarget*>> seen;
  for (const OutputTarget& t : targets) {
    if (t.path.empty()) continue;
    const std::string final = FollowLinks(t.path);
    struct stat st {};
    const Kind kind = KindOf(final, &st);
    if (kind == Kind::Folder) {
      throw std::runtime_error("opção " + t.option + ": \"" + t.path + "\" é uma pasta, não um arquivo");
    }
    if (kind == Kind::Missing) {
      struct stat folder {};
      if (::stat(FolderOf(final).c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) {
        throw std::runtime_error("opção " + t.option + ": a pasta de \"" + t.path + "\" não existe");
      }
    }
    const std::string identity = Identity(final);
    for (const auto& [other, first] : seen) {
      if (other == identity) {
        throw std::runtime_error("as opções " + first->option + " e " + t.option + " indicam o mesmo arquivo (\"" +
                                 t.path + "\"); cada saída precisa de um arquivo próprio");
      }
    }
    seen.emplace_back(identity, &t);
  }
}

void StagedOutputs::Stage(const std::string& target, const std::string& content) {
  const std::string final = FollowLinks(target);
  const std::string identity = Identity(final);
  for (const File& f : files_) {
    if (Identity(f.final) == identity) throw WriteError(target, "o mesmo arquivo já recebe outra saída");
  }
  struct stat st {};
  const Kind kind = KindOf(final, &st);
  if (kind == Kind::Folder) throw WriteError(target, "é uma pasta");
  if (kind == Kind::WriteThrough) {
    files_.push_back({target, final, "", content});
    return;
  }

  // A unique name in the target's own folder, so the rename that puts it in
  // place stays within one file system and never touches a file of the
  // person's (such as their own "<target>.tmp").
  std::string hidden(1, '.');
  hidden += fs::path(final).filename().string();
  hidden += ".XXXXXX";
  std::string pattern = (fs::path(FolderOf(final)) / hidden).string();
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) throw WriteError(target, errno);
  files_.push_back({target, final, pattern, ""});
  try {
    // The file that replaces an existing one keeps its permissions; a new
    // one gets those any new file of the person's gets.
    if (::fchmod(fd, kind == Kind::Regular ? (st.st_mode & 07777) : NewFileMode()) != 0) throw WriteError(target, errno);
    WriteAll(fd, content, target);
    if (::fsync(fd) != 0 && errno != EINVAL) throw WriteError(target, errno);
  } catch (...) {
    ::close(fd);
    throw;
  }
  CloseChecked(fd, target);
}

void StagedOutputs::Commit() {
  for (const File& f : files_) {
    if (!f.staging.empty()) continue;
    // No O_CREAT: the device or FIFO must still be what it was when staged.
    const int fd = ::open(f.final.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw WriteError(f.target, errno);
    try {
      WriteAll(fd, f.content, f.target);
    } catch (...) {
      ::close(fd);
      throw;
    }
    CloseChecked(fd, f.target);
  }
  for (File& f : files_) {
    if (f.staging.empty()) continue;
    if (::rename(f.staging.c_str(), f.final.c_str()) != 0) throw WriteError(f.target, errno);
    f.staging.clear();
  }
  files_.clear();
}

}  // namespace ostrelina::cli
