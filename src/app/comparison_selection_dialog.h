#pragma once
// "Comparação de Cenários": the person picks the scenarios of the active
// one's type to compare with it. "Incluir" moves the current scenario of
// the left list to the selected ones, "Retirar" moves it back; a double
// click or Enter on a list does the same for that list. "Confirmar" puts
// the active scenario at the head of the selection and closes with OK.
// With the comparison groups at hand, a row on top opens a saved group
// ("Abrir grupo": its scenarios become the selection), keeps the selection
// as a group ("Salvar grupo...") or deletes one ("Excluir grupo").

#include <QDialog>

class QComboBox;
class QListWidget;
class QPushButton;

namespace ostrelina {

class ComparisonGroups;
class ScenarioComparison;

class ComparisonSelectionDialog : public QDialog {
  Q_OBJECT
public:
  // `comparacao` has its candidates prepared for the active scenario.
  // `grupos` (not owned) may be null: no group row then.
  explicit ComparisonSelectionDialog(ScenarioComparison& comparacao, QWidget* parent = nullptr,
                                          ComparisonGroups* grupos = nullptr);

  void Incluir();
  void Retirar();
  void Confirmar();
  // The group chosen in the list becomes the selection.
  void AbrirGrupo();
  // Keeps the selection (with the active scenario) as group `nome`; asks
  // before replacing a group of that name. True when it was saved.
  bool SalvarGrupo(const QString& nome);
  void ExcluirGrupo();
  // The group the selection is (last opened or saved here, not changed
  // since), or empty; "Confirmar" hands it to the comparison.
  QString GrupoAtual() const { return current_group_; }

  QComboBox* Grupos() const { return grupos_; }
  QPushButton* BotaoAbrirGrupo() const { return open_group_; }
  QPushButton* BotaoSalvarGrupo() const { return save_group_; }

  QListWidget* Candidatos() const { return candidatos_; }
  QListWidget* Selecionados() const { return selecionados_; }
  QPushButton* BotaoIncluir() const { return incluir_; }
  QPushButton* BotaoRetirar() const { return retirar_; }
  QPushButton* BotaoConfirmar() const { return confirmar_; }
  QPushButton* BotaoCancelar() const { return cancelar_; }

protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
  // Both lists as the module holds them; `linha` stays current in `foco`.
  void Preencher(QListWidget* foco, int linha);
  // The saved groups in the list, `nome` current when given.
  void ListarGrupos(const QString& nome = {});

  ScenarioComparison& comparacao_;
  QListWidget* candidatos_;
  QListWidget* selecionados_;
  QPushButton* incluir_;
  QPushButton* retirar_;
  QPushButton* confirmar_;
  QPushButton* cancelar_;
  ComparisonGroups* saved_groups_;
  QComboBox* grupos_ = nullptr;
  QPushButton* open_group_ = nullptr;
  QPushButton* save_group_ = nullptr;
  QPushButton* delete_group_ = nullptr;
  QString current_group_;
};

}  // namespace ostrelina
