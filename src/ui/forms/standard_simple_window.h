#pragma once
// `StandardSimpleWindow`: an edit-only window over one record (a diet, an
// optimization request). "Salvar" applies and closes, "Cancelar" drops the
// changes and closes, "Sair" closes; "Novo", "Alterar" and "Excluir" exist
// but stay disabled. Enter and the question on closing mid-edit are those of
// the registries.

#include <QDialog>
#include <QPointer>

class QAction;
class QDataWidgetMapper;
class QToolBar;
class QVBoxLayout;

namespace ostrelina {

class RegistryData;

class StandardSimpleWindow : public QDialog {
  Q_OBJECT
public:
  explicit StandardSimpleWindow(QWidget* parent = nullptr);

  // The record's data; the form takes ownership and opens it.
  void SetDados(RegistryData* dados);
  RegistryData* Dados() const { return dados_; }

  // Posts a pending edit and applies; closes when saved.
  bool Salvar();
  void Cancelar();
  void Sair();

  QAction* SaveRecordAction() const { return salva_; }
  QAction* CancelRecordAction() const { return cancela_; }
  QAction* CloseAction() const { return sair_; }
  QAction* NewRecordAction() const { return novo_; }
  QAction* EditRecordAction() const { return altera_; }
  QAction* DeleteRecordAction() const { return exclusao_; }
  QToolBar* Barra() const { return barra_; }
  QWidget* Editores() const { return editores_; }
  QVBoxLayout* LayoutEditores() const { return layout_editores_; }
  QDataWidgetMapper* Mapeador() const { return mapeador_; }

public slots:
  void done(int result) override;

private:
  bool Gravar();
  void FecharSemPerguntar();

  QToolBar* barra_;
  QWidget* editores_;
  QVBoxLayout* layout_editores_;
  QDataWidgetMapper* mapeador_;
  QPointer<RegistryData> dados_;
  QAction* salva_;
  QAction* cancela_;
  QAction* sair_;
  QAction* novo_;
  QAction* altera_;
  QAction* exclusao_;
  bool fechando_sem_perguntar_ = false;
};

}  // namespace ostrelina
