#include "app/single_instance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace ostrelina {
namespace {

constexpr int kEsperaMs = 1000;

}  // namespace

SingleInstance::SingleInstance(QString nome, QObject* parent) : QObject(parent), nome_(std::move(nome)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::NomePadrao() {
  // The home folder tells users apart without depending on a login name.
  const QByteArray usuario =
      QCryptographicHash::hash(QDir::homePath().toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
  return QStringLiteral("ostrelina-") + QString::fromLatin1(usuario);
}

bool SingleInstance::Iniciar(const QStringList& argumentos) {
  if (EnviarParaPrimeira(argumentos)) return false;
  auto* servidor = new QLocalServer(this);
  servidor->setSocketOptions(QLocalServer::UserAccessOption);
  if (!servidor->listen(nome_)) {
    // Nobody answered on the name, so what is left there is a socket of a
    // copy that ended without closing it.
    QLocalServer::removeServer(nome_);
    if (!servidor->listen(nome_)) {
      // Another copy may have won the race in between.
      delete servidor;
      if (EnviarParaPrimeira(argumentos)) return false;
      // Without the guard the program still works; it is only not unique.
      return true;
    }
  }
  servidor_ = servidor;
  connect(servidor_, &QLocalServer::newConnection, this, [this] { Receber(); });
  return true;
}

bool SingleInstance::EnviarParaPrimeira(const QStringList& argumentos) {
  QLocalSocket socket;
  socket.connectToServer(nome_);
  if (!socket.waitForConnected(kEsperaMs)) return false;
  QByteArray dados;
  QDataStream saida(&dados, QIODevice::WriteOnly);
  saida << argumentos;
  socket.write(dados);
  if (!socket.waitForBytesWritten(kEsperaMs)) return false;
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kEsperaMs);
  return true;
}

void SingleInstance::Receber() {
  while (QLocalSocket* socket = servidor_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // The message is complete once the sender has disconnected.
    auto ler = [this, socket] {
      QDataStream entrada(socket->readAll());
      QStringList argumentos;
      entrada >> argumentos;
      emit OutraInstancia(argumentos);
    };
    if (socket->state() == QLocalSocket::UnconnectedState) {
      ler();
    } else {
      connect(socket, &QLocalSocket::disconnected, this, ler);
    }
  }
}

}  // namespace ostrelina
