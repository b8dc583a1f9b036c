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
  RegistryData* Dados() const { return FDados; }

  // Posts a pending edit and applies; closes when saved.
  bool Salvar();
  void Cancelar();
  void Sair();

  QAction* actnSalvaRegistro() const { return FSalva; }
  QAction* actnCancelaRegistro() const { return FCancela; }
  QAction* actnSair() const { return FSair; }
  QAction* actnNovoRegistro() const { return FNovo; }
  QAction* actnAlteraRegistro() const { return FAltera; }
  QAction* actnExclusao() const { return FExclusao; }
  QToolBar* Barra() const { return FBarra; }
  QWidget* Editores() const { return FEditores; }
  QVBoxLayout* LayoutEditores() const { return FLayoutEditores; }
  QDataWidgetMapper* Mapeador() const { return FMapeador; }

public slots:
  void done(int result) override;

private:
  bool Gravar();
  void FecharSemPerguntar();

  QToolBar* FBarra;
  QWidget* FEditores;
  QVBoxLayout* FLayoutEditores;
  QDataWidgetMapper* FMapeador;
  QPointer<RegistryData> FDados;
  QAction* FSalva;
  QAction* FCancela;
  QAction* FSair;
  QAction* FNovo;
  QAction* FAltera;
  QAction* FExclusao;
  bool FFechandoSemPerguntar = false;
};

}  // namespace ostrelina
