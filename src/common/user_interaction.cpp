#include "common/user_interaction.h"

#include <cstdio>

namespace ostrelina {
namespace {

StderrUserInteraction& DefaultInteraction() {
  static StderrUserInteraction instance;
  return instance;
}

UserInteraction*& Installed() {
  static UserInteraction* installed = nullptr;
  return installed;
}

UserInteraction*& ThreadInstalled() {
  thread_local UserInteraction* installed = nullptr;
  return installed;
}

// Model messages separate lines with "\n\r"; a terminal wants plain "\n".
void Print(const char* prefix, const std::string& message) {
  std::string text;
  text.reserve(message.size());
  for (size_t i = 0; i < message.size(); ++i) {
    if (message[i] == '\r') continue;
    text += message[i];
  }
  std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
}

}  // namespace

void StderrUserInteraction::ShowError(const std::string& message) { Print("Erro: ", message); }
void StderrUserInteraction::ShowWarning(const std::string& message) { Print("Aviso: ", message); }
void StderrUserInteraction::ShowMessage(const std::string& message) { Print("", message); }

UserInteraction& CurrentUserInteraction() {
  if (UserInteraction* own = ThreadInstalled()) return *own;
  UserInteraction* installed = Installed();
  return installed ? *installed : DefaultInteraction();
}

void InstallUserInteraction(UserInteraction* interaction) { Installed() = interaction; }

ScopedUserInteraction::ScopedUserInteraction(UserInteraction& interaction)
    : previous_(Installed()) {
  Installed() = &interaction;
}

ScopedUserInteraction::~ScopedUserInteraction() { Installed() = previous_; }

ScopedThreadUserInteraction::ScopedThreadUserInteraction(UserInteraction& interaction)
    : previous_(ThreadInstalled()) {
  ThreadInstalled() = &interaction;
}

ScopedThreadUserInteraction::~ScopedThreadUserInteraction() { ThreadInstalled() = previous_; }

}  // namespace ostrelina
