#pragma once
// `StandardWindow`: the base of the registries. Page "Pesquisa" lists the
// records in a filterable grid, page "Cadastro" holds the editors of one
// record; the toolbar "Cadastro" runs Novo, Alterar, Salvar, Cancelar, Excluir
// and Sair, enabled by the records' edit state. Concrete registries add their
// editors (mapped to model columns through `Mapeador`), their data module and
// their checks.
//
// A registry can also be opened by another window to create one record: the
// caller sets `ChamadoOutroFormulario`, shows the form modally and reads
// `IDGravado` (the new key, or -1 when nothing was saved).

#include <QDialog>
#include <QPointer>

class QAction;
class QDataWidgetMapper;
class QTabWidget;
class QToolBar;
class QToolButton;
class QVBoxLayout;

namespace ostrelina {

class RegistryData;
class SearchGrid;

class StandardWindow : public QDialog {
  Q_OBJECT
public:
  static constexpr int kPaginaPesquisa = 0;
  static constexpr int kPaginaCadastro = 1;
  static constexpr const char* kPerguntaExclusao = "Deseja realmente excluir esse registro?";
  static constexpr const char* kPerguntaFechamento =
      "Você ainda não concluiu a gravação dos dados. Deseja salvar as alterações?";

  explicit StandardWindow(QWidget* parent = nullptr);
  ~StandardWindow() override;

  // The records of the registry; the form takes ownership and opens them.
  void SetDados(RegistryData* dados);
  RegistryData* Dados() const { return FDados; }

  bool ChamadoOutroFormulario() const { return FChamadoOutroFormulario; }
  void SetChamadoOutroFormulario(bool value) { FChamadoOutroFormulario = value; }
  int IDGravado() const { return FIDGravado; }

  // Recomputes which actions and pages are enabled; derived forms extend it.
  virtual void HabilitarAcoes();

  // The action handlers, also reachable through the actions.
  void Novo();
  void Alterar();
  // Posts and applies; false when a check or the database refused.
  bool Salvar();
  void Cancelar();
  void Excluir();
  void Sair();
  void Ajuda();

  QAction* actnNovoRegistro() const { return FNovo; }
  QAction* actnAlteraRegistro() const { return FAltera; }
  QAction* actnSalvaRegistro() const { return FSalva; }
  QAction* actnCancelaRegistro() const { return FCancela; }
  QAction* actnExclusao() const { return FExclusao; }
  QAction* actnSair() const { return FSair; }
  QAction* actnAjuda() const { return FAjuda; }

  QTabWidget* Paginas() const { return FPaginas; }
  int PaginaAtiva() const;
  SearchGrid* Grade() const { return FGrade; }
  QToolBar* BarraCadastro() const { return FBarra; }
  // Page "Cadastro": derived forms put their editors in its layout.
  QWidget* PaginaCadastro() const { return FPaginaCadastro; }
  QVBoxLayout* LayoutCadastro() const { return FLayoutCadastro; }
  QWidget* PaginaPesquisa() const { return FPaginaPesquisa; }
  // Binds editors to columns of the current record.
  QDataWidgetMapper* Mapeador() const { return FMapeador; }

public slots:
  // Every way of closing passes here: a pending edit is asked about first.
  void done(int result) override;

protected:
  void showEvent(QShowEvent* event) override;
  void MostrarPagina(int index);
  // Posts the current edit and applies the pending changes; shows page 0.
  bool GravarRegistro();
  // The page of the user guide that explains this window (F1); the guide's
  // first page until the window has one of its own.
  virtual QString PaginaAjuda() const;
  // Closes without asking about a pending edit (the edit was just settled).
  void FecharSemPerguntar();

private:
  void CriarAcoes();
  void AoMudarRegistroAtual(int row);

  QTabWidget* FPaginas;
  QWidget* FPaginaPesquisa;
  QWidget* FPaginaCadastro;
  QVBoxLayout* FLayoutCadastro;
  SearchGrid* FGrade;
  QToolBar* FBarra;
  QToolButton* FBotaoAjuda;
  QDataWidgetMapper* FMapeador;
  QPointer<RegistryData> FDados;
  QAction* FNovo;
  QAction* FAltera;
  QAction* FSalva;
  QAction* FCancela;
  QAction* FExclusao;
  QAction* FSair;
  QAction* FAjuda;
  bool FChamadoOutroFormulario = false;
  int FIDGravado = -1;
  bool FNovoAoMostrarFeito = false;
  bool FFechandoSemPerguntar = false;
};

// Opens `form` as a registry called from another window and returns the key
// of the record it created, or -1.
int AbrirCadastroParaNovoRegistro(StandardWindow& form);

}  // namespace ostrelina
