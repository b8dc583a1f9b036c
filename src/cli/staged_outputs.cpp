#include "cli/staged_outputs.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace ostrelina::cli {

StagedOutputs::~StagedOutputs() {
  std::error_code ignored;
  for (const auto& f : files_) std::filesystem::remove(f.temporary, ignored);
}

void StagedOutputs::Stage(const std::string& target, const std::function<void(const std::string& path)>& write) {
  const std::string temporary = target + ".tmp";
  std::FILE* probe = std::fopen(temporary.c_str(), "wb");
  if (!probe) {
    throw std::runtime_error("não foi possível gravar o arquivo \"" + target + "\": " + std::strerror(errno));
  }
  std::fclose(probe);
  files_.push_back({target, temporary});
  write(temporary);
}

void StagedOutputs::Commit() {
  for (const auto& f : files_) std::filesystem::rename(f.temporary, f.target);
  files_.clear();
}

}  // namespace ostrelina::cli
