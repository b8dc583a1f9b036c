#pragma once
// One copy of the desktop program per person: the first start listens on a
// local socket named after the user; a later start hands its arguments to
// the first one (which brings its main window forward) and ends. A socket
// left behind by a copy that crashed is removed and taken over.

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

namespace ostrelina {

class SingleInstance : public QObject {
  Q_OBJECT
public:
  explicit SingleInstance(QString nome, QObject* parent = nullptr);
  ~SingleInstance() override;

  // The per-user name of the program's socket.
  static QString NomePadrao();

  // True when this process is the first copy (it now listens); false when
  // another copy answered and received `argumentos`.
  bool Iniciar(const QStringList& argumentos);

  bool Primeira() const { return servidor_ != nullptr; }

signals:
  // A later start asked for the window, with its arguments.
  void OutraInstancia(const QStringList& argumentos);

private:
  bool EnviarParaPrimeira(const QStringList& argumentos);
  void Receber();

  QString nome_;
  QLocalServer* servidor_ = nullptr;
};

}  // namespace ostrelina
