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
  RegistryData* Dados() const { return dados_; }

  bool ChamadoOutroFormulario() const { return chamado_outro_formulario_; }
  void SetChamadoOutroFormulario(bool value) { chamado_outro_formulario_ = value; }
  int IDGravado() const { return id_gravado_; }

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

  QAction* NewRecordAction() const { return novo_; }
  QAction* EditRecordAction() const { return altera_; }
  QAction* SaveRecordAction() const { return salva_; }
  QAction* CancelRecordAction() const { return cancela_; }
  QAction* DeleteRecordAction() const { return exclusao_; }
  QAction* CloseAction() const { return sair_; }
  QAction* HelpAction() const { return ajuda_; }

  QTabWidget* Paginas() const { return paginas_; }
  int PaginaAtiva() const;
  SearchGrid* Grade() const { return grade_; }
  QToolBar* BarraCadastro() const { return barra_; }
  // Page "Cadastro": derived forms put their editors in its layout.
  QWidget* PaginaCadastro() const { return pagina_cadastro_; }
  QVBoxLayout* LayoutCadastro() const { return layout_cadastro_; }
  QWidget* PaginaPesquisa() const { return pagina_pesquisa_; }
  // Binds editors to columns of the current record.
  QDataWidgetMapper* Mapeador() const { return mapeador_; }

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

  QTabWidget* paginas_;
  QWidget* pagina_pesquisa_;
  QWidget* pagina_cadastro_;
  QVBoxLayout* layout_cadastro_;
  SearchGrid* grade_;
  QToolBar* barra_;
  QToolButton* botao_ajuda_;
  QDataWidgetMapper* mapeador_;
  QPointer<RegistryData> dados_;
  QAction* novo_;
  QAction* altera_;
  QAction* salva_;
  QAction* cancela_;
  QAction* exclusao_;
  QAction* sair_;
  QAction* ajuda_;
  bool chamado_outro_formulario_ = false;
  int id_gravado_ = -1;
  bool novo_ao_mostrar_feito_ = false;
  bool fechando_sem_perguntar_ = false;
};

// Opens `form` as a registry called from another window and returns the key
// of the record it created, or -1.
int AbrirCadastroParaNovoRegistro(StandardWindow& form);

}  // namespace ostrelina
