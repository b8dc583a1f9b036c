/*
 * Imports a pasture from any scenario into a given scenario. The constructor reads the receiving
 * scenario's farm, fills the farms and that farm's plots, then lists the chosen farm's pastures.
 * `sources_` holds the listed pastures, and the pasture combo's key is an index into `sources_`,
 * not a database key. `accept` checks the four fields in form order, builds a
 * `PastureImportRequest` and calls `ImportPasture`; on a refusal the dialog stays open and focuses
 * the field the refusal names. `ImportPastureInto` imports at once when no plot is needed, and
 * otherwise runs the dialog preselected.
 */
#include "app/library/pasture_import_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "app/library/lookup_combo.h"
#include "data/connection.h"
#include "ui/dialogs/message_boxes.h"
#include "workflow/record_refusal.h"
#include "workflow/sql_rows.h"

namespace ostrelina {

PastureImportDialog::PastureImportDialog(Connection& conexao, int scenario, QWidget* parent)
    : QDialog(parent), conexao_(conexao), scenario_(scenario) {
  setWindowTitle(QStringLiteral("Importador de Pastagem"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  farm_ = new LookupCombo(this);
  farm_->setObjectName(QStringLiteral("fazenda"));
  pasture_ = new LookupCombo(this);
  pasture_->setObjectName(QStringLiteral("pastagem"));
  pasture_->setMinimumContentsLength(40);
  plot_ = new LookupCombo(this);
  plot_->setObjectName(QStringLiteral("gleba"));
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("nova_pastagem"));
  name_->setMaxLength(50);
  form->addRow(QStringLiteral("Fazenda"), farm_);
  form->addRow(QStringLiteral("Pastagem"), pasture_);
  form->addRow(QStringLiteral("Gleba"), plot_);
  form->addRow(QStringLiteral("Nova Pastagem"), name_);
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(this);
  import_ = buttons->addButton(QStringLiteral("Importar"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &PastureImportDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &PastureImportDialog::reject);
  layout->addWidget(buttons);

  // Only `KeyChosen` refills the pastures, so changes made by the program (`SetKey`) leave the
  // list alone. That is why the constructor and `Preselect` call `FillPastures` themselves.
  connect(farm_, &LookupCombo::KeyChosen, this, [this] { FillPastures(); });
  connect(pasture_, &LookupCombo::KeyChosen, this, [this] {
    // The blank entry and any index beyond `sources_` are ignored.
    const int index = pasture_->HasKey() ? pasture_->Key().toInt() : -1;
    if (index < 0 || index >= sources_.size()) return;
    // A pasture of the receiving farm keeps its plot unless the person
    // chooses another.
    if (sources_[index].farm == scenario_farm_) plot_->SetKey(sources_[index].plot);
    ProposeName();
  });

  ExecutarAcao(this, [this] {
    const QSqlDatabase db = conexao_.Conexao();
    QSqlQuery owner =
        sql::Executar(db, QStringLiteral("SELECT ID_FAZENDA FROM CENARIO WHERE ID_CENARIO = ?"), {scenario_});
    // When the scenario is not found, `scenario_farm_` stays -1.
    if (owner.next()) scenario_farm_ = owner.value(0).toInt();
    farm_->Fill(db, QStringLiteral("SELECT ID_FAZENDA, NOME_FAZENDA FROM FAZENDA ORDER BY NOME_FAZENDA"));
    plot_->Fill(db, QStringLiteral("SELECT ID_GLEBA, NOME_GLEBA FROM GLEBA WHERE ID_FAZENDA = ? ORDER BY NOME_GLEBA"),
                {scenario_farm_});
    // The receiving farm is offered first.
    farm_->SetKey(scenario_farm_);
    FillPastures();
  });
  resize(560, sizeHint().height());
}

void PastureImportDialog::FillPastures() {
  // The list is cleared before the query, so a failed query, or no farm chosen, leaves no
  // pastures.
  sources_.clear();
  QList<QPair<QVariant, QString>> entries;
  ExecutarAcao(this, [this] {
    if (farm_->HasKey()) sources_ = ListImportablePastures(conexao_.Conexao(), farm_->Key().toInt());
  });
  for (int i = 0; i < sources_.size(); ++i)
    entries.append({i, QStringLiteral("%1 — %2").arg(sources_[i].name, sources_[i].scenario_name)});
  pasture_->FillWith(entries);
  // The blank entry is forced because `FillWith` would keep the old index, and after a refill that
  // index may point at a different pasture.
  pasture_->SetKey(QVariant());
}

void PastureImportDialog::ProposeName() {
  const int index = pasture_->HasKey() ? pasture_->Key().toInt() : -1;
  if (index < 0 || index >= sources_.size()) return;
  ExecutarAcao(this, [&] { name_->setText(ImportedPastureName(conexao_.Conexao(), scenario_, sources_[index].name)); });
}

// A `sourceScenario` of -1 accepts any scenario, and the first match wins. Emitting `KeyChosen`
// runs the same plot and name steps as a person's choice. With no match, the pasture stays blank.
void PastureImportDialog::Preselect(int farm, int pasture, int sourceScenario) {
  farm_->SetKey(farm);
  FillPastures();
  for (int i = 0; i < sources_.size(); ++i)
    if (sources_[i].pasture == pasture && (sourceScenario < 0 || sources_[i].scenario == sourceScenario)) {
      pasture_->SetKey(i);
      emit pasture_->KeyChosen();
      return;
    }
}

void PastureImportDialog::accept() {
  // Each choice in the order of the form, then the import's own checks.
  const struct {
    QWidget* editor;
    bool given;
    const char* label;
  } required[] = {{farm_, farm_->HasKey(), "Fazenda"},
                  {pasture_, pasture_->HasKey(), "Pastagem"},
                  {plot_, plot_->HasKey(), "Gleba"},
                  {name_, !name_->text().trimmed().isEmpty(), "Nova Pastagem"}};
  for (const auto& r : required)
    if (!r.given) {
      MostrarAviso(this, QStringLiteral("O campo %1 deve ser informado.").arg(QString::fromUtf8(r.label)));
      r.editor->setFocus();
      return;
    }
  // The key is an index into `sources_` as `FillPastures` last filled it.
  const ImportablePasture& source = sources_.at(pasture_->Key().toInt());
  PastureImportRequest request;
  request.pasture = source.pasture;
  request.source_scenario = source.scenario;
  request.scenario = scenario_;
  request.name = name_->text();
  request.plot = plot_->Key().toInt();
  try {
    imported_ = ImportPasture(conexao_, request);
  } catch (const ERecordRefused& refusal) {
    if (refusal.Kind() == RefusalKind::Information) MostrarInformacao(this, refusal.Text());
    else MostrarAviso(this, refusal.Text());
    // The refusal's field names the column at fault: ID_GLEBA focuses the plot, ID_CULTIVO the
    // pasture, and any other the name.
    if (refusal.Field() == QLatin1String("ID_GLEBA")) plot_->setFocus();
    else if (refusal.Field() == QLatin1String("ID_CULTIVO")) pasture_->setFocus();
    else name_->setFocus();
    return;
  } catch (const std::exception& e) {
    // On any other failure the dialog stays open and `imported_` stays -1.
    MostrarErro(this, QStringLiteral("A pastagem não foi importada: %1").arg(QString::fromUtf8(e.what())));
    return;
  }
  // The dialog closes only after a successful import, so `ImportedKey` is set whenever `exec`
  // returns Accepted.
  QDialog::accept();
}

int ImportPastureInto(Connection& conexao, int scenario, int pasture, int sourceScenario, const QString& name,
                      QWidget* parent) {
  const QSqlDatabase db = conexao.Conexao();
  // When no plot is needed, the request goes without a plot and without the dialog, and refusals
  // and failures reach the caller.
  if (!ImportNeedsPlot(db, pasture, scenario)) {
    PastureImportRequest request;
    request.pasture = pasture;
    request.source_scenario = sourceScenario;
    request.scenario = scenario;
    request.name = name;
    return ImportPasture(conexao, request);
  }
  QSqlQuery owner = sql::Executar(db, QStringLiteral("SELECT ID_FAZENDA FROM CULTIVO WHERE ID_CULTIVO = ?"), {pasture});
  // A pasture that is not found gives farm -1, which leaves the farm and the pasture blank in the
  // dialog.
  const int farm = owner.next() ? owner.value(0).toInt() : -1;
  PastureImportDialog dialog(conexao, scenario, parent);
  dialog.Preselect(farm, pasture, sourceScenario);
  // This runs after `Preselect`, so the caller's name replaces the proposed one. An empty name
  // keeps the proposal.
  if (!name.trimmed().isEmpty()) dialog.Name()->setText(name.trimmed());
  return dialog.exec() == QDialog::Accepted ? dialog.ImportedKey() : -1;
}

}  // namespace ostrelina
