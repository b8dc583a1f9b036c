#pragma once
// `StandardAssistant`: the base of the step-by-step assistants (data
// package export and import). A header with title, subtitle and logo, an
// image column at the left, hidden-tab pages in the middle and the buttons
// Cancelar, "< &Voltar", "&Avançar >", Concluir and Fechar. Derived
// assistants override the page moves to check and to do their work, and set
// `FinalizadoComSucesso` when it is done.

#include <QDialog>
#include <QList>
#include <QPixmap>

class QAction;
class QLabel;
class QPushButton;
class QTabWidget;

namespace ostrelina {

// The operating system family that decides the assistant's font.
enum class OsKind { toVista, toOutros };

class OsVersion {
public:
  // `toVista` when the system is Windows with major version 6.
  static OsKind ObterVersao();
};

class StandardAssistant : public QDialog {
  Q_OBJECT
public:
  static constexpr const char* kPerguntaFechar = "Tem certeza que deseja cancelar?";

  explicit StandardAssistant(QWidget* parent = nullptr);

  virtual QString Titulo() const;
  virtual void SetTitulo(const QString& value);
  virtual QString SubTitulo() const;
  virtual void SetSubTitulo(const QString& value);

  bool FinalizadoComSucesso() const { return finalizado_com_sucesso_; }
  void SetFinalizadoComSucesso(bool value) { finalizado_com_sucesso_ = value; }
  bool Cancelado() const { return cancelado_; }
  void SetCancelado(bool value) { cancelado_ = value; }

  // The images of the left column, and which one is drawn.
  void SetImagens(const QList<QPixmap>& images);
  quint8 IndiceImagem() const { return indice_imagem_; }
  // Writes `IndiceImagem` and repaints the column.
  void CarregarImagemAssistente(quint8 index);
  void SetLogotipo(const QPixmap& logo);

  int AdicionarAba(QWidget* page, const QString& caption);
  void MostrarAba(int indiceAba);
  virtual void MostrarProximaAba();
  virtual void MostrarAbaAnterior();
  static void HabilitarAcao(const QList<QAction*>& actions);
  static void DesabilitarAcao(const QList<QAction*>& actions);
  // Flashes the caption and taskbar button of the owner form (or of the
  // assistant) until the window comes to the front.
  void PiscarAteAtivar();

  QTabWidget* Conteudo() const { return conteudo_; }
  QWidget* ColunaImagem() const { return coluna_imagem_; }
  QAction* CancelAction() const { return cancela_; }
  QAction* BackAction() const { return volta_; }
  QAction* NextAction() const { return avanca_; }
  QAction* FinishAction() const { return conclui_; }
  QAction* CloseAction() const { return fecha_; }
  QPushButton* BotaoAvancar() const { return botao_avancar_; }

public slots:
  // Closing asks first unless the work finished or was cancelled.
  void done(int result) override;

protected:
  void showEvent(QShowEvent* event) override;
  // Escape presses the cancel button.
  void keyPressEvent(QKeyEvent* event) override;

private:
  QLabel* titulo_;
  QLabel* sub_titulo_;
  QLabel* logo_;
  QWidget* coluna_imagem_;
  QTabWidget* conteudo_;
  QList<QPixmap> imagens_;
  quint8 indice_imagem_ = 0;
  bool finalizado_com_sucesso_ = false;
  bool cancelado_ = false;
  bool centralizado_ = false;
  QAction* cancela_;
  QAction* volta_;
  QAction* avanca_;
  QAction* conclui_;
  QAction* fecha_;
  QPushButton* botao_avancar_ = nullptr;

  friend class ImageColumn;
};

}  // namespace ostrelina
