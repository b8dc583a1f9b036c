#include "app/shutdown_signals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include "common/termination_signals.h"
#include "data/firebird_environment.h"

namespace ostrelina {
namespace {

// The watcher writes one byte per signal; the event loop reads them.
int canal[2] = {-1, -1};
// Runs and saves under way, and whether a signal waits for them to end.
int trabalhos = 0;
bool encerrarAoTerminar = false;

void Encerrar() {
  // The engine first, in order; the connection then has nothing to wait for.
  ShutdownEmbeddedFirebird(3000);
  QCoreApplication::quit();
}

}  // namespace

void ReservarSinaisEncerramento() {
  BlockTerminationSignals();
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, canal) != 0) canal[0] = canal[1] = -1;
  WatchTerminationSignals([](int, int) {
    if (canal[0] < 0) return;
    const char sinal = 1;
    [[maybe_unused]] const ssize_t escrito = ::write(canal[0], &sinal, 1);
  });
}

bool InstalarEncerramentoPorSinal(QObject* contexto) {
  if (canal[1] < 0) return false;
  auto* notificador = new QSocketNotifier(canal[1], QSocketNotifier::Read, contexto);
  QObject::connect(notificador, &QSocketNotifier::activated, notificador, [notificador] {
    char sinal = 0;
    [[maybe_unused]] const ssize_t lido = ::read(canal[1], &sinal, 1);
    notificador->setEnabled(false);
    if (trabalhos > 0) {
      encerrarAoTerminar = true;
    } else {
      Encerrar();
    }
  });
  return true;
}

WorkInProgress::WorkInProgress() { ++trabalhos; }

WorkInProgress::~WorkInProgress() {
  if (--trabalhos == 0 && encerrarAoTerminar) {
    encerrarAoTerminar = false;
    // After the caller has finished with the work's results.
    QTimer::singleShot(0, QCoreApplication::instance(), &Encerrar);
  }
}

bool WorkInProgress::EncerramentoPedido() { return TerminationRequested(); }

}  // namespace ostrelina
