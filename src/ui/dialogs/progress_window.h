#pragma once
// `ProgressWindow`: the "Aguarde..." window of long work (a run, a save). It
// shows a message and, when a total is known, a bar; for work that can stop
// it offers a button that asks it to. The person cannot close it; the work
// that opened it closes it.

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace ostrelina {

class WorkProgress;

class ProgressWindow : public QDialog {
  Q_OBJECT
public:
  explicit ProgressWindow(QWidget* parent = nullptr);

  // Sets the message; hides the bar when `total` <= 0, otherwise sets its
  // maximum to `total` and its position to `atual`; remembers the work
  // and shows the cancel button only when there is work that can stop;
  // shows the window if hidden and lets pending interface messages run.
  void MostrarProgresso(const QString& mensagem, int atual, int total, WorkProgress* cancelable);

  // Whether the window stays above the others (it does from creation).
  void SetFicarNoTopo(bool onTop);
  bool FicaNoTopo() const;

  // Closes the window; the only way it closes.
  void Fechar();

  QLabel* Mensagem() const { return mensagem_; }
  QProgressBar* Barra() const { return barra_; }
  QPushButton* BotaoCancelar() const { return cancelar_; }
  WorkProgress* Trabalho() const { return trabalho_; }

public slots:
  void reject() override;

protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void Cancelar();

  QLabel* mensagem_;
  QProgressBar* barra_;
  QPushButton* cancelar_;
  WorkProgress* trabalho_ = nullptr;
  bool fechando_ = false;
};

}  // namespace ostrelina
