#include "app/sinais_encerramento.h"

#include <pthread.h>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

#include "data/firebird_environment.h"

namespace ostrelina {
namespace {

int canal[2] = {-1, -1};

// Only async-signal-safe work here: one byte down the channel.
void AoReceberSinal(int) {
  const char sinal = 1;
  [[maybe_unused]] const ssize_t escrito = ::write(canal[0], &sinal, 1);
}

sigset_t SinaisEncerramento() {
  sigset_t sinais;
  sigemptyset(&sinais);
  for (int sinal : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&sinais, sinal);
  return sinais;
}

}  // namespace

void ReservarSinaisEncerramento() {
  const sigset_t sinais = SinaisEncerramento();
  pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
}

bool InstalarEncerramentoPorSinal(QObject* contexto) {
  if (canal[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, canal) != 0) return false;
  auto* notificador = new QSocketNotifier(canal[1], QSocketNotifier::Read, contexto);
  QObject::connect(notificador, &QSocketNotifier::activated, notificador, [notificador] {
    char sinal = 0;
    [[maybe_unused]] const ssize_t lido = ::read(canal[1], &sinal, 1);
    notificador->setEnabled(false);
    // The engine first, in order; the connection then has nothing to wait for.
    ShutdownEmbeddedFirebird(3000);
    QCoreApplication::quit();
  });
  struct sigaction acao {};
  acao.sa_handler = AoReceberSinal;
  sigemptyset(&acao.sa_mask);
  acao.sa_flags = SA_RESTART;
  for (int sinal : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(sinal, &acao, nullptr);
  const sigset_t sinais = SinaisEncerramento();
  pthread_sigmask(SIG_UNBLOCK, &sinais, nullptr);
  return true;
}

}  // namespace ostrelina
