/*
 * Manages the pastures of one scenario as editable records, plus two side models for the current
 * pasture: months_ (nitrogen dose, accumulation rate and the growth estimates per month) and
 * fractions_ (nutrient contents of the leaf, stem and dead-material feeds, with a derived
 * whole-plant row). Changing the current row reloads both side models from the database. The
 * fraction masses, shares and total mass are kept consistent by the setters below. Check validates
 * a row and keeps a snapshot in pending_; AddSaveSteps then turns that snapshot into save stages
 * that write the feeds, the scenario link, the initial masses, the monthly settings and the
 * scenario's fraction feeds.
 */
#include "app/library/pasture_records.h"

#include <cmath>

#include <QDate>
#include <QFont>
#include <QSqlQuery>

#include "app/library/feed_content_edit.h"
#include "app/library/feed_name_dialog.h"
#include "app/library/lookup_combo.h"
#include "data/connection.h"
#include "data/database_error.h"
#include "ui/dialogs/message_boxes.h"
#include "workflow/feed_library.h"
#include "workflow/sql_rows.h"

namespace ostrelina {
namespace {

// The last four columns are not in kSelect; AfterLoadRow computes the shares and the total from
// the three selected masses.
QList<RecordColumn> PastureColumns() {
  return {{QStringLiteral("ID_CULTIVO"), QStringLiteral("Código")},
          {QStringLiteral("NOME_CULTIVO"), QStringLiteral("Nome do Pasto")},
          {QStringLiteral("ID_CULTURA"), {}},
          {QStringLiteral("NOME_CULTURA"), QStringLiteral("Espécie Forrageira"), false},
          {QStringLiteral("ID_FAZENDA"), {}},
          {QStringLiteral("ID_GLEBA"), {}},
          {QStringLiteral("NOME_GLEBA"), QStringLiteral("Piquete"), false},
          {QStringLiteral("COEFICIENTE_MAGNITUDE"), QStringLiteral("% Ajuste de Magnitude"), false},
          {QStringLiteral("MASSA_INICIAL_FOLHAS"), QStringLiteral("Folhas (kg MS/ha)"), false},
          {QStringLiteral("MASSA_INICIAL_COLMO"), QStringLiteral("Colmos (kg MS/ha)"), false},
          {QStringLiteral("MASSA_INICIAL_MORTO"), QStringLiteral("Material Morto (kg MS/ha)"), false},
          {QStringLiteral("ID_FOLHA"), {}, false},
          {QStringLiteral("ID_COLMO"), {}, false},
          {QStringLiteral("ID_MATERIAL_MORTO"), {}, false},
          {QStringLiteral("PORCENTAGEM_FOLHAS"), {}, false},
          {QStringLiteral("PORCENTAGEM_COLMO"), {}, false},
          {QStringLiteral("PORCENTAGEM_MORTO"), {}, false},
          {QStringLiteral("MASSA_TOTAL"), {}, false}};
}

// The inner join on CENARIO_CULTIVO keeps only pastures linked to the scenario given as the
// parameter. All other joins are left joins, so a missing plot, species or mass row gives nulls.
// Each fraction feed takes the scenario's FRACAO choice first and falls back to the species'
// FORRAGEIRA default.
const QString kSelect = QStringLiteral(
    "SELECT CU.ID_CULTIVO, CU.NOME_CULTIVO, CU.ID_CULTURA, CT.NOME_CULTURA, CU.ID_FAZENDA, CU.ID_GLEBA, G.NOME_GLEBA, "
    "CC.COEFICIENTE_MAGNITUDE, PA.MASSA_INICIAL_FOLHAS, PA.MASSA_INICIAL_COLMO, PA.MASSA_INICIAL_MORTO, "
    "COALESCE(FR.ID_FOLHA, FG.ID_FOLHA_PADRAO) AS ID_FOLHA, COALESCE(FR.ID_COLMO, FG.ID_COLMO_PADRAO) AS ID_COLMO, "
    "COALESCE(FR.ID_MATERIAL_MORTO, FG.ID_MATERIAL_MORTO_PADRAO) AS ID_MATERIAL_MORTO "
    "FROM CULTIVO CU JOIN CENARIO_CULTIVO CC ON CC.ID_CULTIVO = CU.ID_CULTIVO AND CC.ID_CENARIO = ? "
    "LEFT JOIN CULTURA CT ON CT.ID_CULTURA = CU.ID_CULTURA LEFT JOIN GLEBA G ON G.ID_GLEBA = CU.ID_GLEBA "
    "LEFT JOIN PASTAGEM PA ON PA.ID_CENARIO = CC.ID_CENARIO AND PA.ID_CULTIVO = CU.ID_CULTIVO "
    "LEFT JOIN FRACAO FR ON FR.ID_CENARIO = CC.ID_CENARIO AND FR.ID_CULTURA = CU.ID_CULTURA "
    "LEFT JOIN FORRAGEIRA FG ON FG.ID_CULTURA = CU.ID_CULTURA ORDER BY CU.NOME_CULTIVO");

// Indexed by fraction: 0 leaf, 1 stem, 2 dead material, the same order as FractionFeedColumns,
// MassColumns and ShareColumns.
const char* const kFractionNames[] = {"folhas", "colmos", "material morto"};
const char* const kFractionCaptions[] = {"Folha", "Colmos", "Material Morto"};

// Runs one statement of the pasture's save; a refusal is reported as the
// change of the pasture it belongs to.
QSqlQuery Run(QSqlDatabase& database, const QString& statement, const QVariantList& values, bool inserted,
              const QVariant& pasture) {
  // A database error becomes an ERowRefused on CULTIVO for this pasture, marked as an insert or a
  // modify so it is reported against the right kind of change.
  try {
    return sql::Executar(database, statement, values);
  } catch (const EDatabaseError& e) {
    throw ERowRefused(inserted ? UpdateKind::ukInsert : UpdateKind::ukModify, QString::fromUtf8(e.what()),
                      QStringLiteral("CULTIVO"), pasture);
  }
}

}  // namespace

PastureRecords::PastureRecords(Connection& conexao, int scenario, QObject* parent)
    : SqlRecords(conexao,
                 LibraryTable{QStringLiteral("CULTIVO"),
                              QStringLiteral("ID_CULTIVO"),
                              {QStringLiteral("ID_CULTIVO"), QStringLiteral("NOME_CULTIVO"), QStringLiteral("ID_CULTURA"),
                               QStringLiteral("ID_FAZENDA"), QStringLiteral("ID_GLEBA")},
                              {{QStringLiteral("CONFIG_AC_FORRAGEM"), QStringLiteral("ID_CULTIVO")},
                               {QStringLiteral("PASTAGEM"), QStringLiteral("ID_CULTIVO")},
                               {QStringLiteral("CENARIO_CULTIVO"), QStringLiteral("ID_CULTIVO")}}},
                 PastureColumns(), kSelect, parent),
      scenario_(scenario) {
  SetGenerator(QStringLiteral("GERADOR_CULTIVO"));
  // When the scenario is not found, farm_ and scenario_name_ keep their defaults, and new rows get
  // that farm.
  QSqlQuery query = sql::Executar(Conexao().Conexao(),
                                  QStringLiteral("SELECT ID_FAZENDA, NOME_CENARIO FROM CENARIO WHERE ID_CENARIO = ?"),
                                  {scenario});
  if (query.next()) {
    farm_ = query.value(0).toInt();
    scenario_name_ = query.value(1).toString().trimmed();
  }
  // The header order is month, dose, rate, rain-fed, irrigated, ISNA; BlankMonths relies on the
  // dose and rate columns lying between kNitrogen and kRate.
  months_.setColumnCount(kMonthColumns);
  months_.setHorizontalHeaderLabels({QStringLiteral("Mês"), QStringLiteral("Dose N (kg N/ha)"),
                                     QStringLiteral("Taxa de Acúmulo (kg MS/ha/dia)"),
                                     QStringLiteral("Sequeiro (kg MS/ha/dia)"), QStringLiteral("Irrigada (kg MS/ha/dia)"),
                                     QStringLiteral("ISNA (%)")});
  BlankMonths();
  // While a row is being inserted, AfterNewRow has already blanked the months, so they are not
  // reloaded. A load failure blanks the months instead of letting the exception leave the signal
  // handler, and the fraction feeds are re-read either way.
  connect(this, &RegistryData::RegistroAtualMudou, this, [this](int row) {
    if (Estado() == RecordState::dsInsert) return;
    try {
      LoadMonths(row >= 0 ? Value(row, QStringLiteral("ID_CULTIVO")) : QVariant());
    } catch (const std::exception&) {
      BlankMonths();
    }
    ReadFractionFeeds();
  });
  connect(&months_, &QStandardItemModel::dataChanged, this, [this] { emit MonthsChanged(); });

  // One row per fraction plus a last row for the whole plant. Column 0 holds the feed name and the
  // content columns start at kFirstContentColumn.
  fractions_.setRowCount(kFractionCount + 1);
  fractions_.setColumnCount(kFirstContentColumn + kFractionContentCount);
  QStringList headers{QStringLiteral("Alimento")};
  // Each content column gets the header of the FeedNutrients entry with the same column name, kept
  // in FractionContentColumns order.
  for (const char* column : FractionContentColumns())
    for (const FeedNutrient& n : FeedNutrients())
      if (qstrcmp(n.column, column) == 0) headers << NutrientHeader(n);
  fractions_.setHorizontalHeaderLabels(headers);
  fractions_.setVerticalHeaderLabels({QString::fromUtf8(kFractionCaptions[0]), QString::fromUtf8(kFractionCaptions[1]),
                                      QString::fromUtf8(kFractionCaptions[2]), QStringLiteral("Planta Inteira")});
  for (int r = 0; r <= kFractionCount; ++r)
    for (int c = 0; c < fractions_.columnCount(); ++c) {
      auto* item = new QStandardItem;
      // Only the fraction rows' content cells can be edited; the name column and the whole-plant
      // row are filled by code.
      item->setEditable(r < kFractionCount && c >= kFirstContentColumn);
      if (r == kWholePlantRow) {
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
      }
      fractions_.setItem(r, c, item);
    }
  connect(&fractions_, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
    // reading_fractions_ makes fills done by ReadFractionFeeds count as no edit. Only edits to the
    // fraction content cells mark the fraction changed, which is what later makes Check and
    // PlanFeedEdits look at it.
    if (reading_fractions_ || item->row() >= kFractionCount || item->column() < kFirstContentColumn) return;
    changed_[item->row()] = true;
    UpdateWholePlant();
  });
  // A save may have stored contents or named a copy: show them as stored.
  after_save = [this] { ReadFractionFeeds(); };
  // The default questions open dialogs; SetQuestions replaces both, for example to answer them
  // without a window.
  ask_replicate_ = [](const QString& question) { return Confirmar(nullptr, question); };
  ask_feed_name_ = [this](const QString& proposed) { return AskNewFeedName(Conexao(), proposed, nullptr); };
}

void PastureRecords::SetQuestions(ReplicateQuestion replicate, FeedNameQuestion name) {
  ask_replicate_ = std::move(replicate);
  ask_feed_name_ = std::move(name);
}

// Each content is read as a number: an empty cell gives -1 and text that is not a number gives
// NaN. For example, "12.5" gives 12.5, an empty cell -1, and "abc" NaN.
FractionContents PastureRecords::Contents(int fraction) const {
  FractionContents contents{};
  for (int c = 0; c < kFractionContentCount; ++c) {
    const QVariant value = fractions_.index(fraction, kFirstContentColumn + c).data(Qt::EditRole);
    bool number = false;
    const double v = value.toDouble(&number);
    contents[c] = value.isNull() ? -1 : number ? v : std::nan("");
  }
  return contents;
}

// An empty whole-plant cell reads as 0.
FractionContents PastureRecords::WholePlantContents() const {
  FractionContents plant{};
  for (int c = 0; c < kFractionContentCount; ++c)
    plant[c] = fractions_.index(kWholePlantRow, kFirstContentColumn + c).data(Qt::EditRole).toDouble();
  return plant;
}

// Out-of-range indices are ignored. The setData emits itemChanged, so unless feeds are being read,
// this marks the fraction changed and recomputes the whole plant, just like an edit in the grid.
void PastureRecords::SetContent(int fraction, int content, double value) {
  if (fraction < 0 || fraction >= kFractionCount || content < 0 || content >= kFractionContentCount) return;
  fractions_.setData(fractions_.index(fraction, kFirstContentColumn + content), value, Qt::EditRole);
}

// Combines the three fractions' contents with the current row's shares; with no valid current row
// the shares are all zero.
void PastureRecords::UpdateWholePlant() {
  const int row = RegistroAtual();
  std::array<FractionContents, kFractionCount> contents{};
  for (int f = 0; f < kFractionCount; ++f) contents[f] = Contents(f);
  const FractionContents plant =
      WholePlant(row >= 0 && row < QuantidadeRegistros() ? Shares(row) : FractionValues{}, contents);
  {
    // Blocked so writing the whole-plant row does not re-enter the itemChanged handler;
    // FractionsChanged is emitted instead, once.
    const QSignalBlocker blocker(&fractions_);
    for (int c = 0; c < kFractionContentCount; ++c)
      fractions_.setData(fractions_.index(kWholePlantRow, kFirstContentColumn + c), plant[c], Qt::EditRole);
  }
  emit FractionsChanged();
}

// Loads the feed named by each fraction column of the current row. A failure for one fraction
// leaves only that fraction empty. changed_ is reset, so edits made before a reload are never
// saved.
void PastureRecords::ReadFractionFeeds() {
  const int row = RegistroAtual();
  const bool hasRow = row >= 0 && row < QuantidadeRegistros();
  reading_fractions_ = true;
  {
    const QSignalBlocker blocker(&fractions_);
    for (int f = 0; f < kFractionCount; ++f) {
      try {
        fraction_feeds_[f] =
            hasRow ? ReadFractionFeed(Conexao().Conexao(), Value(row, FractionFeedColumns()[f])) : FractionFeed{};
      } catch (const std::exception&) {
        fraction_feeds_[f] = FractionFeed{};
      }
      changed_[f] = false;
      const FractionFeed& feed = fraction_feeds_[f];
      // With no feed key the content cells are set to null, which Contents reads as -1.
      fractions_.setData(fractions_.index(f, 0), feed.name);
      for (int c = 0; c < kFractionContentCount; ++c)
        fractions_.setData(fractions_.index(f, kFirstContentColumn + c),
                           feed.key.isNull() ? QVariant() : QVariant(feed.contents[c]), Qt::EditRole);
    }
  }
  // Cleared before UpdateWholePlant so only fills from this method are kept from counting as
  // edits.
  reading_fractions_ = false;
  UpdateWholePlant();
}

QStringList PastureRecords::FractionFeedColumns() {
  return {QStringLiteral("ID_FOLHA"), QStringLiteral("ID_COLMO"), QStringLiteral("ID_MATERIAL_MORTO")};
}

QStringList PastureRecords::MassColumns() {
  return {QStringLiteral("MASSA_INICIAL_FOLHAS"), QStringLiteral("MASSA_INICIAL_COLMO"),
          QStringLiteral("MASSA_INICIAL_MORTO")};
}

QStringList PastureRecords::ShareColumns() {
  return {QStringLiteral("PORCENTAGEM_FOLHAS"), QStringLiteral("PORCENTAGEM_COLMO"), QStringLiteral("PORCENTAGEM_MORTO")};
}

// The shares are percentages; Check requires them to total 100.
FractionValues PastureRecords::Shares(int row) const {
  FractionValues shares{};
  for (int f = 0; f < kFractionCount; ++f) shares[f] = Value(row, ShareColumns()[f]).toDouble();
  return shares;
}

void PastureRecords::SetShares(int row, const FractionValues& shares) {
  for (int f = 0; f < kFractionCount; ++f) SetValue(row, ShareColumns()[f], shares[f]);
  // fractions_ shows only the current row, so only that row's whole-plant figures are recomputed.
  if (row == RegistroAtual()) UpdateWholePlant();
}

double PastureRecords::TotalMass(int row) const { return Value(row, QStringLiteral("MASSA_TOTAL")).toDouble(); }

// Only the masses are stored: the total and shares are derived on load, e.g. masses 600, 300 and
// 100 give a total of 1000.
void PastureRecords::AfterLoadRow(int row) {
  const FractionValues masses = Masses(row);
  SetShares(row, SharesFromMasses(masses));
  SetValue(row, QStringLiteral("MASSA_TOTAL"), Sum(masses));
  // The rows are read: the months of the current one (the current row was
  // chosen while the rows were still being filled in).
  if (row == QuantidadeRegistros() - 1) {
    const int current = RegistroAtual();
    LoadMonths(current >= 0 && current < QuantidadeRegistros() ? Value(current, QStringLiteral("ID_CULTIVO"))
                                                                : QVariant());
    ReadFractionFeeds();
  }
}

// With shares totalling zero, as on a new row, the quality-2 shares are applied first; otherwise
// every fraction mass would come out 0 whatever the total.
void PastureRecords::SetTotalMass(int row, double total) {
  FractionValues shares = Shares(row);
  if (Sum(shares) <= 0) {
    shares = QualityShares(2);
    SetShares(row, shares);
  }
  SetValue(row, QStringLiteral("MASSA_TOTAL"), total);
  SetMasses(row, MassesFromShares(shares, total));
}

void PastureRecords::SetMassClass(int row, int herbageClass) { SetTotalMass(row, ClassMass(herbageClass)); }

void PastureRecords::SetQuality(int row, int qualityClass) {
  const FractionValues shares = QualityShares(qualityClass);
  SetShares(row, shares);
  SetMasses(row, MassesFromShares(shares, TotalMass(row)));
}

// The edited mass drives the rest: the total and shares are rederived. For example, masses 600,
// 300 and 100 with the stem set to 400 give a total of 1100.
void PastureRecords::SetFractionMass(int row, int fraction, double mass) {
  if (fraction < 0 || fraction >= kFractionCount) return;
  FractionValues masses = Masses(row);
  masses[fraction] = mass;
  SetMasses(row, masses);
  SetValue(row, QStringLiteral("MASSA_TOTAL"), Sum(masses));
  SetShares(row, SharesFromMasses(masses));
}

// With redistribute, RedistributeShares decides the other two shares. Without it only this share
// changes, so the total can leave 100 and Check will refuse it. The masses follow the new shares
// at the unchanged total.
void PastureRecords::SetFractionShare(int row, int fraction, double share, bool redistribute) {
  if (fraction < 0 || fraction >= kFractionCount) return;
  FractionValues shares = Shares(row);
  if (redistribute) {
    shares = RedistributeShares(shares, fraction, share);
  } else {
    shares[fraction] = share;
  }
  SetShares(row, shares);
  SetMasses(row, MassesFromShares(shares, TotalMass(row)));
}

FractionValues PastureRecords::Masses(int row) const {
  FractionValues masses{};
  for (int f = 0; f < kFractionCount; ++f) masses[f] = Value(row, MassColumns()[f]).toDouble();
  return masses;
}

void PastureRecords::SetMasses(int row, const FractionValues& masses) {
  for (int f = 0; f < kFractionCount; ++f) SetValue(row, MassColumns()[f], masses[f]);
}

// Months are 1-based, so month m lives in row m - 1; no range check is made here.
double PastureRecords::MonthValue(int month, MonthColumn column) const {
  return months_.index(month - 1, column).data(Qt::EditRole).toDouble();
}

void PastureRecords::SetMonthValue(int month, MonthColumn column, double value) {
  months_.setData(months_.index(month - 1, column), value, Qt::EditRole);
}

void PastureRecords::BlankMonths() {
  const QSignalBlocker blocker(&months_);
  months_.setRowCount(12);
  const auto names = MonthEntries();
  for (int m = 0; m < 12; ++m) {
    months_.setData(months_.index(m, kMonth), names[m].second);
    for (int c = kNitrogen; c < kMonthColumns; ++c) months_.setData(months_.index(m, c), c <= kRate ? QVariant(0.0) : QVariant());
    months_.item(m, kMonth)->setEditable(false);
    for (int c = kRainFed; c < kMonthColumns; ++c) months_.item(m, c)->setEditable(false);
  }
}

// Blanking first leaves months with no stored setting at 0. The month comes from DATA_CONF, and
// rows are ordered by date, so a later setting in the same month overwrites an earlier one. A
// month outside 1..12 is skipped.
void PastureRecords::LoadMonths(const QVariant& pasture) {
  BlankMonths();
  if (pasture.isValid() && !pasture.isNull()) {
    const QSignalBlocker blocker(&months_);
    QSqlQuery query = sql::Executar(Conexao().Conexao(),
                                    QStringLiteral("SELECT EXTRACT(MONTH FROM DATA_CONF), DOSE_N, TAXA_ACM_FORRAGEM "
                                                   "FROM CONFIG_AC_FORRAGEM WHERE ID_CENARIO = ? AND ID_CULTIVO = ? "
                                                   "ORDER BY DATA_CONF"),
                                    {scenario_, pasture});
    while (query.next()) {
      const int m = query.value(0).toInt();
      if (m < 1 || m > 12) continue;
      SetMonthValue(m, kNitrogen, sql::Numero(query.value(1)));
      SetMonthValue(m, kRate, sql::Numero(query.value(2)));
    }
  }
  emit MonthsChanged();
}

// pending_ is dropped so a snapshot from an earlier Check cannot be saved after the discard. The
// side models are then reloaded exactly as on a row change.
void PastureRecords::DescartarAlteracoes() {
  SqlRecords::DescartarAlteracoes();
  pending_.reset();
  const int row = RegistroAtual();
  try {
    LoadMonths(row >= 0 && row < QuantidadeRegistros() ? Value(row, QStringLiteral("ID_CULTIVO")) : QVariant());
  } catch (const std::exception&) {
    BlankMonths();
  }
  ReadFractionFeeds();
}

// New rows belong to the scenario's farm and start with zero masses and shares. SetTotalMass then
// falls back to quality-2 shares.
void PastureRecords::AfterNewRow(int row) {
  SetValue(row, QStringLiteral("ID_FAZENDA"), farm_);
  SetValue(row, QStringLiteral("COEFICIENTE_MAGNITUDE"), kDefaultMagnitude);
  SetMasses(row, {0, 0, 0});
  SetShares(row, {0, 0, 0});
  SetValue(row, QStringLiteral("MASSA_TOTAL"), 0.0);
  BlankMonths();
  emit MonthsChanged();
  if (row == RegistroAtual()) ReadFractionFeeds();
}

// Picking a species also picks its fraction feeds: the scenario's FRACAO choice, else the species'
// defaults. A null or unknown species leaves all three feeds null, which Check refuses, and an
// unknown species keeps the previous NOME_CULTURA.
void PastureRecords::ChooseSpecies(int row, const QVariant& species) {
  if (row < 0) return;
  SetValue(row, QStringLiteral("ID_CULTURA"), species);
  QVariantList feeds{QVariant(), QVariant(), QVariant()};
  if (!species.isNull()) {
    QSqlQuery query = sql::Executar(
        Conexao().Conexao(),
        QStringLiteral("SELECT C.NOME_CULTURA, COALESCE(FR.ID_FOLHA, FG.ID_FOLHA_PADRAO), "
                       "COALESCE(FR.ID_COLMO, FG.ID_COLMO_PADRAO), "
                       "COALESCE(FR.ID_MATERIAL_MORTO, FG.ID_MATERIAL_MORTO_PADRAO) FROM CULTURA C "
                       "LEFT JOIN FORRAGEIRA FG ON FG.ID_CULTURA = C.ID_CULTURA "
                       "LEFT JOIN FRACAO FR ON FR.ID_CULTURA = C.ID_CULTURA AND FR.ID_CENARIO = ? "
                       "WHERE C.ID_CULTURA = ?"),
        {scenario_, species});
    if (query.next()) {
      SetValue(row, QStringLiteral("NOME_CULTURA"), query.value(0).toString().trimmed());
      feeds = {query.value(1), query.value(2), query.value(3)};
    }
  }
  for (int f = 0; f < kFractionCount; ++f) SetValue(row, FractionFeedColumns()[f], feeds[f]);
  if (row == RegistroAtual()) ReadFractionFeeds();
}

// Uses the nitrogen doses now in months_, and writes only the rain-fed, irrigated and ISNA
// columns. The entered rate changes only through ApplyEstimate.
GrowthEstimate PastureRecords::Estimate() {
  const int row = RegistroAtual();
  if (row < 0) throw ERecordRefused(QStringLiteral("Não há pastagem para estimar."), RefusalKind::Information);
  if (Value(row, QStringLiteral("ID_GLEBA")).isNull() || Value(row, QStringLiteral("ID_CULTURA")).isNull())
    throw ERecordRefused(QStringLiteral("Escolha o piquete e a espécie forrageira antes de estimar."),
                         RefusalKind::Information,
                         Value(row, QStringLiteral("ID_GLEBA")).isNull() ? QStringLiteral("ID_GLEBA")
                                                                        : QStringLiteral("ID_CULTURA"));
  std::array<double, 12> nitrogen{};
  // nitrogen[0] is January's dose, so the array is in the same month order as the estimate it
  // produces.
  for (int m = 1; m <= 12; ++m) nitrogen[m - 1] = MonthValue(m, kNitrogen);
  const GrowthEstimate estimate =
      EstimatePastureGrowth(Conexao().Conexao(), Value(row, QStringLiteral("ID_GLEBA")),
                            Value(row, QStringLiteral("ID_CULTURA")),
                            Value(row, QStringLiteral("COEFICIENTE_MAGNITUDE")).toDouble(), nitrogen);
  {
    const QSignalBlocker blocker(&months_);
    for (int m = 1; m <= 12; ++m) {
      SetMonthValue(m, kRainFed, estimate[m - 1].rain_fed);
      SetMonthValue(m, kIrrigated, estimate[m - 1].irrigated);
      SetMonthValue(m, kIsna, estimate[m - 1].isna);
    }
  }
  emit MonthsChanged();
  return estimate;
}

// Keep leaves the rates alone. Otherwise every month's rate is replaced by the chosen estimate,
// e.g. RainFed copies the rain-fed column into the rate column.
void PastureRecords::ApplyEstimate(const GrowthEstimate& estimate, GrowthEstimateMode mode) {
  if (mode == GrowthEstimateMode::Keep) return;
  {
    const QSignalBlocker blocker(&months_);
    for (int m = 1; m <= 12; ++m)
      SetMonthValue(m, kRate,
                    mode == GrowthEstimateMode::RainFed ? estimate[m - 1].rain_fed : estimate[m - 1].irrigated);
  }
  emit MonthsChanged();
}

void PastureRecords::RefuseField(const QString& text, const QString& field, RefusalKind kind) {
  throw ERecordRefused(text, kind, field);
}

// Refuses on the first failed rule, by throwing through RefuseField; nothing is stored in pending_
// unless every rule passes.
void PastureRecords::Check(int row) {
  const QString name = Text(row, QStringLiteral("NOME_CULTIVO"));
  if (name.isEmpty()) RefuseField(QStringLiteral("O campo Nome do Pasto deve ser informado."), QStringLiteral("NOME_CULTIVO"));
  if (name.size() > 50)
    RefuseField(QStringLiteral("O nome do pasto deve ter no máximo 50 caracteres."), QStringLiteral("NOME_CULTIVO"));
  if (Value(row, QStringLiteral("ID_CULTURA")).isNull())
    RefuseField(QStringLiteral("O campo Espécie Forrageira deve ser informado."), QStringLiteral("ID_CULTURA"));
  if (Value(row, QStringLiteral("ID_GLEBA")).isNull())
    RefuseField(QStringLiteral("O campo Piquete deve ser informado."), QStringLiteral("ID_GLEBA"));
  const QVariant key = Value(row, QStringLiteral("ID_CULTIVO"));
  // The duplicate test trims and ignores case, excludes this pasture's own key, and looks only at
  // pastures of this scenario. The CAST gives the name parameter a type the database can compare.
  QSqlQuery same = sql::Executar(
      Conexao().Conexao(),
      QStringLiteral("SELECT COUNT(*) FROM CULTIVO CU JOIN CENARIO_CULTIVO CC ON CC.ID_CULTIVO = CU.ID_CULTIVO "
                     "WHERE CC.ID_CENARIO = ? AND CU.ID_CULTIVO <> ? "
                     "AND LOWER(TRIM(CU.NOME_CULTIVO)) = LOWER(TRIM(CAST(? AS VARCHAR(255))))"),
      {scenario_, key, name});
  if (same.next() && same.value(0).toInt() > 0)
    RefuseField(QStringLiteral("Já existe uma pastagem cadastrada com o nome informado."),
                QStringLiteral("NOME_CULTIVO"), RefusalKind::Information);

  const double magnitude = Value(row, QStringLiteral("COEFICIENTE_MAGNITUDE")).toDouble();
  if (magnitude < 0 || magnitude > 1000)
    RefuseField(QStringLiteral("O % Ajuste de Magnitude deve estar entre 0 e 1000."),
                QStringLiteral("COEFICIENTE_MAGNITUDE"));
  const FractionValues masses = Masses(row);
  for (int f = 0; f < kFractionCount; ++f)
    if (masses[f] < 0)
      RefuseField(QStringLiteral("A massa inicial de %1 não pode ser negativa.").arg(QString::fromUtf8(kFractionNames[f])),
                  MassColumns()[f]);
  if (Sum(masses) <= 0)
    RefuseField(QStringLiteral("Informe a massa inicial de forragem da pastagem."), QStringLiteral("MASSA_TOTAL"));
  // Allows 0.001 of rounding: 60, 30 and 10 pass, while 33.3 three times makes 99.9 and is
  // refused.
  if (std::abs(Sum(Shares(row)) - 100) > 1e-3)
    RefuseField(QStringLiteral("Proporção total deve ser igual a 100%."), ShareColumns()[0]);
  QVariantList feeds;
  for (int f = 0; f < kFractionCount; ++f) {
    const QVariant feed = Value(row, FractionFeedColumns()[f]);
    if (feed.isNull())
      RefuseField(QStringLiteral("A espécie forrageira \"%1\" não tem alimento que descreva a fração %2. "
                                 "Escolha o alimento de cada fração.")
                      .arg(Text(row, QStringLiteral("NOME_CULTURA")), QString::fromUtf8(kFractionNames[f])),
                  FractionFeedColumns()[f]);
    feeds << feed;
  }
  // fractions_ describes only the current row, so its contents are checked only for that row, and
  // only for fractions that were edited.
  if (row == RegistroAtual())
    for (int f = 0; f < kFractionCount; ++f) {
      if (!changed_[f]) continue;
      const QString problem = FractionContentsProblem(Contents(f), QString::fromUtf8(kFractionCaptions[f]));
      if (!problem.isEmpty()) RefuseField(problem, QStringLiteral("FRACOES"));
    }
  // Everything the save will write is copied into this snapshot now, so the save stages do not
  // read the models again.
  Nested nested;
  for (int m = 1; m <= 12; ++m) {
    const double rate = MonthValue(m, kRate), dose = MonthValue(m, kNitrogen);
    if (rate < 0)
      RefuseField(QStringLiteral("A taxa de acúmulo de %1 não pode ser negativa.").arg(MonthName(m)),
                  QStringLiteral("MESES"));
    if (dose < 0)
      RefuseField(QStringLiteral("A dose de nitrogênio de %1 não pode ser negativa.").arg(MonthName(m)),
                  QStringLiteral("MESES"));
    nested.rates[m - 1] = rate;
    nested.nitrogen[m - 1] = dose;
  }
  SetValue(row, QStringLiteral("NOME_CULTIVO"), name);
  nested.pasture = key;
  nested.species = Value(row, QStringLiteral("ID_CULTURA"));
  nested.inserted = Estado() == RecordState::dsInsert;
  nested.magnitude = magnitude;
  nested.masses = masses;
  // Last, once nothing else can refuse the pasture: the questions about
  // the fraction feeds whose contents were edited.
  if (row == RegistroAtual()) nested.feed_edits = PlanFeedEdits(row);
  // When a feed is copied, the row and the snapshot both point at the copy, so the FRACAO write
  // refers to it.
  for (const FeedEdit& edit : nested.feed_edits)
    if (edit.new_key >= 0) {
      feeds[edit.fraction] = edit.new_key;
      SetValue(row, FractionFeedColumns()[edit.fraction], edit.new_key);
    }
  nested.feeds = feeds;
  // Only one snapshot is held: a later Check replaces an earlier one.
  pending_ = nested;
  // What the grid shows for the chosen plot.
  QSqlQuery plot = sql::Executar(Conexao().Conexao(), QStringLiteral("SELECT NOME_GLEBA FROM GLEBA WHERE ID_GLEBA = ?"),
                                 {Value(row, QStringLiteral("ID_GLEBA"))});
  if (plot.next()) SetValue(row, QStringLiteral("NOME_GLEBA"), plot.value(0).toString().trimmed());
}

// An edit is planned only for a fraction that was edited and still names the feed that was read. A
// standard feed is copied under a new name if the user agrees; declining, an empty name or "-1"
// drops the edit, and its contents are not stored. Any other feed has its contents written in
// place.
QList<PastureRecords::FeedEdit> PastureRecords::PlanFeedEdits(int row) {
  QList<FeedEdit> edits;
  for (int f = 0; f < kFractionCount; ++f) {
    const FractionFeed& feed = fraction_feeds_[f];
    // Contents edited for a feed no longer chosen are not stored.
    if (!changed_[f] || feed.key.isNull() || Value(row, FractionFeedColumns()[f]).toString() != feed.key.toString())
      continue;
    FeedEdit edit;
    edit.fraction = f;
    edit.feed = feed.key;
    edit.contents = Contents(f);
    if (feed.record_type == kStandardFeed) {
      if (!ask_replicate_(QStringLiteral("A fração %1 foi alterada e um novo alimento será incluido na biblioteca de "
                                         "alimentos. Deseja replicar o alimento?")
                              .arg(QString::fromUtf8(kFractionCaptions[f]))))
        continue;
      edit.name = ask_feed_name_(feed.name).trimmed();
      if (edit.name.isEmpty() || edit.name == QLatin1String("-1")) continue;
      // The key is taken from the generator now, at check time, so the row can refer to the copy
      // before the copy is written.
      edit.new_key = Conexao().GerarCodigo(QStringLiteral("GERADOR_ALIMENTO"));
    }
    edits << edit;
  }
  return edits;
}

// Uses up pending_, so each snapshot adds its stages once; with no Check since the last save,
// nothing is added.
void PastureRecords::AddSaveSteps(std::vector<SaveStage>& steps) {
  if (!pending_) return;
  Nested n = *pending_;
  pending_.reset();
  // A pasture deleted in the same save has nothing more to write.
  for (const RowChange& change : PendingChanges())
    if (change.kind == RowChangeKind::Delete && change.key.toString() == n.pasture.toString()) return;
  const int scenario = scenario_;
  // The fraction feeds first: the scenario's FRACAO row may name a copy.
  if (!n.feed_edits.isEmpty())
    steps.push_back({QStringLiteral("ALIMENTO"), [n](QSqlDatabase& db) {
      for (const FeedEdit& edit : n.feed_edits) {
        try {
          // A non-negative new_key means a copy under the chosen name; otherwise the chosen feed
          // is overwritten with the edited contents.
          if (edit.new_key >= 0) ReplicateFractionFeed(db, edit.new_key, edit.feed, edit.name, edit.contents);
          else WriteFractionFeed(db, edit.feed, edit.contents);
        } catch (const EDatabaseError& e) {
          throw ERowRefused(n.inserted ? UpdateKind::ukInsert : UpdateKind::ukModify, QString::fromUtf8(e.what()),
                            QStringLiteral("CULTIVO"), n.pasture);
        }
      }
    }});
  steps.push_back({QStringLiteral("PASTAGEM"), [n, scenario](QSqlDatabase& db) {
    const QVariant p = n.pasture;
    // Counts the rows of the given table that belong to this scenario and match the given value.
    const auto exists = [&](const QString& table, const QString& column, const QVariant& value) {
      QSqlQuery q = Run(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_CENARIO = ? AND %2 = ?").arg(table, column),
                        {scenario, value}, n.inserted, p);
      return q.next() && q.value(0).toInt() > 0;
    };
    // The link is updated or inserted. An insert takes the preparation, harvest and sale dates
    // from the scenario's start and end.
    if (exists(QStringLiteral("CENARIO_CULTIVO"), QStringLiteral("ID_CULTIVO"), p))
      Run(db, QStringLiteral("UPDATE CENARIO_CULTIVO SET COEFICIENTE_MAGNITUDE = ? WHERE ID_CENARIO = ? AND ID_CULTIVO = ?"),
          {n.magnitude, scenario, p}, n.inserted, p);
    else
      Run(db, QStringLiteral("INSERT INTO CENARIO_CULTIVO (ID_CENARIO, ID_CULTIVO, COEFICIENTE_MAGNITUDE, "
                             "DATA_PREP_SOLO, DATA_COLHEITA, DATA_VENDA_PROD) "
                             "SELECT ID_CENARIO, ?, ?, DATA_INICIO, DATA_FIM, DATA_FIM FROM CENARIO WHERE ID_CENARIO = ?"),
          {p, n.magnitude, scenario}, n.inserted, p);
    if (exists(QStringLiteral("PASTAGEM"), QStringLiteral("ID_CULTIVO"), p))
      Run(db, QStringLiteral("UPDATE PASTAGEM SET MASSA_INICIAL_FOLHAS = ?, MASSA_INICIAL_COLMO = ?, "
                             "MASSA_INICIAL_MORTO = ? WHERE ID_CENARIO = ? AND ID_CULTIVO = ?"),
          {n.masses[0], n.masses[1], n.masses[2], scenario, p}, n.inserted, p);
    else
      Run(db, QStringLiteral("INSERT INTO PASTAGEM (ID_CENARIO, ID_CULTIVO, MASSA_INICIAL_FOLHAS, MASSA_INICIAL_COLMO, "
                             "MASSA_INICIAL_MORTO) VALUES (?, ?, ?, ?, ?)"),
          {scenario, p, n.masses[0], n.masses[1], n.masses[2]}, n.inserted, p);
    // The months are rewritten whole: all old settings are deleted and twelve new ones inserted.
    // Each is dated the 15th of its month in 1900, since LoadMonths reads back only the month.
    Run(db, QStringLiteral("DELETE FROM CONFIG_AC_FORRAGEM WHERE ID_CENARIO = ? AND ID_CULTIVO = ?"), {scenario, p},
        n.inserted, p);
    for (int m = 1; m <= 12; ++m)
      Run(db, QStringLiteral("INSERT INTO CONFIG_AC_FORRAGEM (ID_CENARIO, ID_CULTIVO, DATA_CONF, TAXA_ACM_FORRAGEM, "
                             "DOSE_N) VALUES (?, ?, ?, ?, ?)"),
          {scenario, p, QDate(1900, m, 15), n.rates[m - 1], n.nitrogen[m - 1]}, n.inserted, p);
    // The scenario's fraction feeds for the species: kept when they differ
    // from the species' defaults (or were the scenario's already).
    if (exists(QStringLiteral("FRACAO"), QStringLiteral("ID_CULTURA"), n.species)) {
      Run(db, QStringLiteral("UPDATE FRACAO SET ID_FOLHA = ?, ID_COLMO = ?, ID_MATERIAL_MORTO = ? "
                             "WHERE ID_CENARIO = ? AND ID_CULTURA = ?"),
          {n.feeds[0], n.feeds[1], n.feeds[2], scenario, n.species}, n.inserted, p);
    } else {
      // With no scenario FRACAO row, one is inserted only when the feeds differ from the species'
      // defaults; matching defaults need no row, since kSelect falls back to them.
      QSqlQuery defaults = Run(db, QStringLiteral("SELECT COUNT(*) FROM FORRAGEIRA WHERE ID_CULTURA = ? AND "
                                                  "ID_FOLHA_PADRAO = ? AND ID_COLMO_PADRAO = ? AND "
                                                  "ID_MATERIAL_MORTO_PADRAO = ?"),
                               {n.species, n.feeds[0], n.feeds[1], n.feeds[2]}, n.inserted, p);
      if (!defaults.next() || defaults.value(0).toInt() == 0)
        Run(db, QStringLiteral("INSERT INTO FRACAO (ID_CENARIO, ID_CULTURA, ID_FOLHA, ID_COLMO, ID_MATERIAL_MORTO) "
                               "VALUES (?, ?, ?, ?, ?)"),
            {scenario, n.species, n.feeds[0], n.feeds[1], n.feeds[2]}, n.inserted, p);
    }
  }});
}

}  // namespace ostrelina
