#include "cli/run_program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace ostrelina::testing {
namespace {

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  return text;
}

// Runs the program with its stdout and stderr on the given files; its exit
// status (-1 when it did not end normally).
int RunWithOutputs(const std::vector<std::string>& arguments, int outFd, int errFd) {
  std::string program = OSTRELINA_CLI_PATH;
  std::vector<std::string> args = arguments;
  std::vector<char*> argv{program.data()};
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(outFd, STDOUT_FILENO);
    dup2(errFd, STDERR_FILENO);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A temporary file of its own for what the program writes to stderr.
struct CaptureFile {
  CaptureFile() : fd(mkstemp(name)) {
    if (fd < 0) throw std::runtime_error("cannot create capture files");
  }
  ~CaptureFile() {
    close(fd);
    unlink(name);
  }
  std::string Text() const {
    lseek(fd, 0, SEEK_SET);
    return ReadAll(fd);
  }
  char name[32] = "/tmp/ostrelina-cli-XXXXXX";
  int fd;
};

}  // namespace

ProgramResult RunCli(const std::vector<std::string>& arguments) {
  // Output goes to temporary files so that large outputs cannot block the child.
  const CaptureFile out, err;
  ProgramResult result;
  result.exitCode = RunWithOutputs(arguments, out.fd, err.fd);
  result.out = out.Text();
  result.err = err.Text();
  return result;
}

ProgramResult RunCliWithStdout(const std::vector<std::string>& arguments, const std::string& stdoutPath) {
  const CaptureFile err;
  const int outFd = open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (outFd < 0) throw std::runtime_error("cannot open " + stdoutPath);
  ProgramResult result;
  result.exitCode = RunWithOutputs(arguments, outFd, err.fd);
  close(outFd);
  result.err = err.Text();
  return result;
}

ProgramResult RunCliAtTerminal(const std::vector<std::string>& arguments, const TerminalWatch& watch) {
  int master = -1, slave = -1;
  int outPipe[2];
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0 || pipe(outPipe) != 0) {
    ADD_FAILURE() << "cannot open a pseudo-terminal";
    return {};
  }
  std::string program = OSTRELINA_CLI_PATH;
  std::vector<std::string> args = arguments;
  std::vector<char*> argv{program.data()};
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(outPipe[1], STDOUT_FILENO);
    dup2(slave, STDERR_FILENO);
    close(master);
    close(slave);
    close(outPipe[0]);
    close(outPipe[1]);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(slave);
  close(outPipe[1]);
  ProgramResult result;
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {master, POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int openStreams = 2;
  while (openStreams > 0 && poll(fds, 2, -1) > 0) {
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<size_t>(n));
      } else {  // end of the pipe, or EIO once the terminal's last writer is gone
        close(fds[i].fd);
        fds[i].fd = -1;
        --openStreams;
      }
    }
    if (watch) watch(result.err, pid);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace ostrelina::testing
