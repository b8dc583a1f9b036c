#pragma once
// The one way the commands write their output files, all together or not at
// all. Each output is first written in full to a staging file of its own,
// created exclusively under a unique name in the target's folder, and every
// write, flush and close is checked; only when all of a command's outputs
// are staged are they put in place: a regular file (or a missing one) is
// replaced by renaming the staging file over it, so a reader sees the old
// file or the new one and never half of either. A target that is a device
// or a FIFO is written straight through (it cannot be replaced, and must not
// be: "--series /dev/null" run by root must leave /dev/null a device), and a
// symbolic link is followed, so the file it points to gets the output and
// the link stays a link.

#include <string>
#include <utility>
#include <vector>

namespace ostrelina::cli {

// One output file of a command: the option that named it and the path.
struct OutputTarget {
  std::string option;
  std::string path;
};

class StagedOutputs {
public:
  StagedOutputs() = default;
  StagedOutputs(const StagedOutputs&) = delete;
  StagedOutputs& operator=(const StagedOutputs&) = delete;
  // Removes the staging files of outputs that were never put in place.
  ~StagedOutputs();

  // Refuses, before a command does any work, targets that can never take
  // its outputs: a folder, a path in a folder that does not exist, and one
  // file named by two options (after following links). Empty paths are
  // options not given and are skipped. Throws std::runtime_error naming the
  // option and the path.
  static void CheckTargets(const std::vector<OutputTarget>& targets);

  // Stages one output with its whole content. Throws std::runtime_error
  // naming the target when it cannot be staged (the other staged outputs are
  // then dropped with this object).
  void Stage(const std::string& target, const std::string& content);

  // Puts every staged output in place: first those written straight through
  // (the ones that can still fail for lack of room), then the renames.
  // Throws std::runtime_error naming the target that failed.
  void Commit();

private:
  struct File {
    std::string target;     // as the person gave it, for messages
    std::string final;      // the file the output goes to, links followed
    std::string staging;    // staging file beside `final`; empty when written through
    std::string content;    // kept only for outputs written through
  };
  std::vector<File> files_;
};

}  // namespace ostrelina::cli
