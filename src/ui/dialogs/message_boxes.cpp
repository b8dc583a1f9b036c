#include "ui/dialogs/message_boxes.h"

#include <exception>
#include <typeinfo>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "common/sim_exceptions.h"

namespace ostrelina {
namespace {

QWidget* Dono(QWidget* parent) { return parent ? parent : QApplication::activeWindow(); }

void Mostrar(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& message) {
  QMessageBox box(icon, caption, message, QMessageBox::NoButton, Dono(parent));
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
}

}  // namespace

void MostrarErro(QWidget* parent, const QString& message) {
  Mostrar(parent, QMessageBox::Critical, QStringLiteral("Erro"), message);
}

void MostrarAviso(QWidget* parent, const QString& message) {
  Mostrar(parent, QMessageBox::Warning, QStringLiteral("Aviso"), message);
}

void MostrarInformacao(QWidget* parent, const QString& message) {
  Mostrar(parent, QMessageBox::Information, QStringLiteral("Informação"), message);
}

bool Confirmar(QWidget* parent, const QString& message) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Confirmação"), message, QMessageBox::NoButton,
                  Dono(parent));
  QPushButton* sim = box.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
  QPushButton* nao = box.addButton(QStringLiteral("Não"), QMessageBox::NoRole);
  box.setDefaultButton(sim);
  box.setEscapeButton(nao);
  box.exec();
  return box.clickedButton() == sim;
}

Answer ConfirmarComCancelamento(QWidget* parent, const QString& message) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Confirmação"), message, QMessageBox::NoButton,
                  Dono(parent));
  QPushButton* sim = box.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
  QPushButton* nao = box.addButton(QStringLiteral("Não"), QMessageBox::NoRole);
  QPushButton* cancelar = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
  box.setDefaultButton(sim);
  box.setEscapeButton(cancelar);
  box.exec();
  if (box.clickedButton() == sim) return Answer::Sim;
  if (box.clickedButton() == nao) return Answer::Nao;
  return Answer::Cancelar;
}

bool ExecutarAcao(QWidget* parent, const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (const EAbort& e) {
    // Only the silent abort itself stays silent, never a subclass of it.
    if (typeid(e) != typeid(EAbort)) MostrarErro(parent, QString::fromUtf8(e.what()));
    return false;
  } catch (const std::exception& e) {
    MostrarErro(parent, QString::fromUtf8(e.what()));
    return false;
  }
}

}  // namespace ostrelina
