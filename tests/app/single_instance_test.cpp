#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QUuid>

#include <cstring>

#include "app/single_instance.h"

namespace ostrelina {
namespace {

QString NomeDeTeste() { return QStringLiteral("ostrelina-teste-") + QUuid::createUuid().toString(QUuid::Id128); }

// Lets the first copy's event loop take the connection until `pronto`.
template <typename F>
void Esperar(F pronto) {
  QElapsedTimer relogio;
  relogio.start();
  while (!pronto() && relogio.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

TEST(InstanciaUnica, ASecondStartHandsItsArgumentsToTheFirstAndEnds) {
  const QString nome = NomeDeTeste();
  SingleInstance primeira(nome);
  ASSERT_TRUE(primeira.Iniciar({"ostrelina"}));
  EXPECT_TRUE(primeira.Primeira());
  QList<QStringList> recebidos;
  QObject::connect(&primeira, &SingleInstance::OutraInstancia,
                   [&](const QStringList& argumentos) { recebidos << argumentos; });

  SingleInstance segunda(nome);
  EXPECT_FALSE(segunda.Iniciar({"ostrelina", "--no-splash"}));
  EXPECT_FALSE(segunda.Primeira());
  Esperar([&] { return !recebidos.isEmpty(); });
  ASSERT_EQ(recebidos.size(), 1);
  EXPECT_EQ(recebidos[0], (QStringList{"ostrelina", "--no-splash"}));
}

TEST(InstanciaUnica, ASocketLeftByACrashedCopyIsTakenOver) {
  const QString nome = NomeDeTeste();
  // What a killed copy leaves: the socket file, with nobody listening.
  const QString caminho = QDir(QDir::tempPath()).filePath(nome);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un endereco{};
  endereco.sun_family = AF_UNIX;
  const QByteArray bytes = QFile::encodeName(caminho);
  ASSERT_LT(static_cast<std::size_t>(bytes.size()), sizeof(endereco.sun_path));
  std::memcpy(endereco.sun_path, bytes.constData(), bytes.size());
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&endereco), sizeof(endereco)), 0);
  ::close(fd);
  ASSERT_TRUE(QFile::exists(caminho));

  SingleInstance nova(nome);
  ASSERT_TRUE(nova.Iniciar({"ostrelina"}));
  EXPECT_TRUE(nova.Primeira());
  // And it is found by the next start.
  bool chamada = false;
  QObject::connect(&nova, &SingleInstance::OutraInstancia, [&] { chamada = true; });
  SingleInstance depois(nome);
  EXPECT_FALSE(depois.Iniciar({"ostrelina"}));
  Esperar([&] { return chamada; });
  EXPECT_TRUE(chamada);
}

}  // namespace
}  // namespace ostrelina
