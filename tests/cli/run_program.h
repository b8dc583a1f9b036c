#pragma once
// Runs the command-line program and captures what it printed.

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace ostrelina::testing {

struct ProgramResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs ostrelina-cli with the arguments (no shell involved).
ProgramResult RunCli(const std::vector<std::string>& arguments);

// Runs ostrelina-cli with its stdout opened on `stdoutPath` (a file, or a
// device such as /dev/full); `out` of the result stays empty.
ProgramResult RunCliWithStdout(const std::vector<std::string>& arguments, const std::string& stdoutPath);

// Runs ostrelina-cli with stderr on a pseudo-terminal, as a person at a
// terminal would, and stdout into a pipe. `watch`, when given, sees what
// stderr holds so far after each read, with the program's process id (to
// send it a signal, say).
using TerminalWatch = std::function<void(const std::string& err, pid_t pid)>;
ProgramResult RunCliAtTerminal(const std::vector<std::string>& arguments, const TerminalWatch& watch = {});

}  // namespace ostrelina::testing
