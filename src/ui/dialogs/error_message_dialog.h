#pragma once
// `ErrorMessageDialog`: the error dialog of refused database changes and
// connection failures. It shows the message; the technical text stays hidden
// behind the "+ Detalhes" link until the person asks for it.

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace ostrelina {

class ErrorMessageDialog : public QDialog {
  Q_OBJECT
public:
  static constexpr int kAlturaFechada = 128;
  static constexpr int kAlturaAberta = 192;

  ErrorMessageDialog(QWidget* parent, const QString& message, const QString& detail);

  QLabel* Mensagem() const { return mensagem_; }
  QLabel* LinkDetalhes() const { return link_detalhes_; }
  QPlainTextEdit* Detalhes() const { return detalhes_; }
  bool DetalhesVisiveis() const;
  // What a click on the link does: shows or hides the details.
  void AlternarDetalhes();

protected:
  void showEvent(QShowEvent* event) override;

private:
  QLabel* mensagem_;
  QLabel* link_detalhes_;
  QPlainTextEdit* detalhes_;
};

// Creates the dialog, shows it modally and destroys it.
void ShowErrorDialog(QWidget* parent, QString message, QString detail);

}  // namespace ostrelina
