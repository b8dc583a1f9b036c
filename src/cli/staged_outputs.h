#pragma once
// Output files written all together or not at all: each is first written
// beside its target and moved into place only when every one of them was
// written, so a failure leaves no file, not even a partial one, behind.

#include <functional>
#include <string>
#include <vector>

namespace ostrelina::cli {

class StagedOutputs {
public:
  StagedOutputs() = default;
  StagedOutputs(const StagedOutputs&) = delete;
  StagedOutputs& operator=(const StagedOutputs&) = delete;
  // Removes the staging files of outputs that were never committed.
  ~StagedOutputs();

  // Writes one output to its staging file through `write`, which receives
  // the staging path. Fails, naming the target, when its folder cannot take it.
  void Stage(const std::string& target, const std::function<void(const std::string& path)>& write);
  // Moves every staged file into place.
  void Commit();

private:
  struct File {
    std::string target;
    std::string temporary;
  };
  std::vector<File> files_;
};

}  // namespace ostrelina::cli
