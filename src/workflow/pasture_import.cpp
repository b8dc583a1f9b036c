/*
 * Copies a pasture that one of a farm's scenarios already holds into another scenario, under a new
 * name. ListImportablePastures offers the farm's pastures that have initial masses in some
 * scenario. ImportedPastureName proposes a name that the receiving scenario does not yet use, and
 * ImportNeedsPlot tells whether a plot must be chosen. ImportPasture checks the request, generates
 * the new key and then hands GravarEmTransacao a single step. That step inserts the new CULTIVO
 * and copies its scenario link, initial masses and accumulation settings, and also the fraction
 * feeds when the receiving scenario has none for the species.
 */
#include "workflow/pasture_import.h"

#include <QSqlQuery>

#include "data/connection.h"
#include "workflow/record_refusal.h"
#include "workflow/sql_rows.h"

namespace ostrelina {
namespace {

// CULTIVO.NOME_CULTIVO holds at most this many characters.
constexpr int kNameLength = 50;

// Carries the column the message concerns, so the caller can point at that field; the kind
// defaults to a warning.
[[noreturn]] void Refuse(const QString& text, const QString& field, RefusalKind kind = RefusalKind::Warning) {
  throw ERecordRefused(text, kind, field);
}

QString Required(const QString& label) { return QStringLiteral("O campo %1 deve ser informado.").arg(label); }

// Returns -1 for a scenario without a farm; a scenario that no longer exists throws instead.
int ScenarioFarm(const QSqlDatabase& database, int scenario) {
  QSqlQuery query =
      sql::Executar(database, QStringLiteral("SELECT ID_FAZENDA FROM CENARIO WHERE ID_CENARIO = ?"), {scenario});
  if (!query.next())
    Refuse(QStringLiteral("O cenário que receberia a pastagem não existe mais."), QStringLiteral("ID_CENARIO"));
  return query.value(0).isNull() ? -1 : query.value(0).toInt();
}

// The source's CULTIVO row.
struct SourcePasture {
  int farm = -1, plot = -1;
  QVariant species;
};

// A null farm or plot is kept as -1, and a null species stays a null QVariant.
SourcePasture ReadSource(const QSqlDatabase& database, int pasture) {
  QSqlQuery query = sql::Executar(
      database, QStringLiteral("SELECT ID_FAZENDA, ID_GLEBA, ID_CULTURA FROM CULTIVO WHERE ID_CULTIVO = ?"), {pasture});
  if (!query.next())
    Refuse(QStringLiteral("A pastagem escolhida para importar não existe mais."), QStringLiteral("ID_CULTIVO"));
  SourcePasture source;
  source.farm = query.value(0).isNull() ? -1 : query.value(0).toInt();
  source.plot = query.value(1).isNull() ? -1 : query.value(1).toInt();
  source.species = query.value(2);
  return source;
}

}  // namespace

QList<ImportablePasture> ListImportablePastures(const QSqlDatabase& database, int farm) {
  // Only pastures with a PASTAGEM row in a scenario are listed, once per such scenario, ordered by
  // name and then scenario. CULTURA and GLEBA are left-joined, so a pasture without a species or
  // plot is still listed.
  QSqlQuery query = sql::Executar(
      database,
      QStringLiteral("SELECT CU.ID_CULTIVO, CC.ID_CENARIO, CU.ID_FAZENDA, CU.ID_GLEBA, CU.NOME_CULTIVO, "
                     "C.NOME_CENARIO, CT.NOME_CULTURA, G.NOME_GLEBA FROM CULTIVO CU "
                     "JOIN CENARIO_CULTIVO CC ON CC.ID_CULTIVO = CU.ID_CULTIVO "
                     "JOIN CENARIO C ON C.ID_CENARIO = CC.ID_CENARIO "
                     "JOIN PASTAGEM PA ON PA.ID_CENARIO = CC.ID_CENARIO AND PA.ID_CULTIVO = CU.ID_CULTIVO "
                     "LEFT JOIN CULTURA CT ON CT.ID_CULTURA = CU.ID_CULTURA "
                     "LEFT JOIN GLEBA G ON G.ID_GLEBA = CU.ID_GLEBA "
                     "WHERE CU.ID_FAZENDA = ? ORDER BY CU.NOME_CULTIVO, C.NOME_CENARIO, CC.ID_CENARIO"),
      {farm});
  QList<ImportablePasture> pastures;
  while (query.next()) {
    ImportablePasture p;
    p.pasture = query.value(0).toInt();
    p.scenario = query.value(1).toInt();
    p.farm = query.value(2).toInt();
    p.plot = query.value(3).toInt();
    p.name = query.value(4).toString().trimmed();
    p.scenario_name = query.value(5).toString().trimmed();
    p.species_name = query.value(6).toString().trimmed();
    p.plot_name = query.value(7).toString().trimmed();
    pastures << p;
  }
  return pastures;
}

// Names are compared trimmed and case-insensitively, so "Pasto " and "pasto" count as the same
// name.
int CountPasturesNamed(const QSqlDatabase& database, int scenario, const QString& name) {
  QSqlQuery query = sql::Executar(
      database,
      QStringLiteral("SELECT COUNT(*) FROM CULTIVO CU JOIN CENARIO_CULTIVO CC ON CC.ID_CULTIVO = CU.ID_CULTIVO "
                     "WHERE CC.ID_CENARIO = ? AND LOWER(TRIM(CU.NOME_CULTIVO)) = LOWER(CAST(? AS VARCHAR(255)))"),
      {scenario, name.trimmed()});
  return query.next() ? query.value(0).toInt() : 0;
}

QString ImportedPastureName(const QSqlDatabase& database, int scenario, const QString& sourceName) {
  QString base = sourceName.trimmed();
  // A trailing " (n)" from an earlier import is dropped, so importing "Pasto (2)" starts again
  // from "Pasto". A " (" at position 0 is kept, because only positions above 0 count.
  const int suffix = base.indexOf(QStringLiteral(" ("));
  if (suffix > 0) base = base.left(suffix).trimmed();
  base = base.left(kNameLength);
  // STARTING WITH compares the text as it is: no wildcard in a name counts.
  QSqlQuery query = sql::Executar(
      database,
      QStringLiteral("SELECT COUNT(*) FROM CULTIVO CU JOIN CENARIO_CULTIVO CC ON CC.ID_CULTIVO = CU.ID_CULTIVO "
                     "WHERE CC.ID_CENARIO = ? AND LOWER(TRIM(CU.NOME_CULTIVO)) STARTING WITH "
                     "LOWER(CAST(? AS VARCHAR(255)))"),
      {scenario, base});
  // n counts the names that start with the base, and it is the first number tried. With "Pasto"
  // and "Pasto (1)" present, n is 2, so "Pasto (2)" is tried first and the number goes up until a
  // name is free.
  int n = query.next() ? query.value(0).toInt() : 0;
  if (n == 0) return base;
  for (;; ++n) {
    const QString number = QStringLiteral(" (%1)").arg(n);
    // The base is shortened so that base plus suffix fits in 50 characters, e.g. a 50-character
    // base with " (2)" keeps its first 46.
    const QString name = base.left(kNameLength - number.size()).trimmed() + number;
    if (CountPasturesNamed(database, scenario, name) == 0) return name;
  }
}

// A pasture from another farm must be placed on one of the receiving farm's plots.
bool ImportNeedsPlot(const QSqlDatabase& database, int pasture, int scenario) {
  return ReadSource(database, pasture).farm != ScenarioFarm(database, scenario);
}

int ImportPasture(Connection& connection, const PastureImportRequest& request) {
  const QSqlDatabase database = connection.Conexao();
  // A negative pasture means none was chosen; this is checked before any database read.
  if (request.pasture < 0) Refuse(Required(QStringLiteral("Pastagem")), QStringLiteral("ID_CULTIVO"));
  const int farm = ScenarioFarm(database, request.scenario);
  const SourcePasture source = ReadSource(database, request.pasture);

  int plot = request.plot;
  if (plot < 0) {
    // With no plot chosen, the source's plot is reused, which is allowed only when the pasture
    // already belongs to the scenario's farm.
    if (source.farm != farm) Refuse(Required(QStringLiteral("Gleba")), QStringLiteral("ID_GLEBA"));
    plot = source.plot;
  } else {
    QSqlQuery owner =
        sql::Executar(database, QStringLiteral("SELECT ID_FAZENDA FROM GLEBA WHERE ID_GLEBA = ?"), {plot});
    // An unknown plot, a plot without a farm and a plot of another farm are refused alike.
    if (!owner.next() || owner.value(0).isNull() || owner.value(0).toInt() != farm)
      Refuse(QStringLiteral("A gleba escolhida não pertence à fazenda do cenário."), QStringLiteral("ID_GLEBA"));
  }

  const QString name = request.name.trimmed();
  if (name.isEmpty()) Refuse(Required(QStringLiteral("Nova Pastagem")), QStringLiteral("NOME_CULTIVO"));
  if (name.size() > kNameLength)
    Refuse(QStringLiteral("O nome da pastagem deve ter no máximo %1 caracteres.").arg(kNameLength),
           QStringLiteral("NOME_CULTIVO"));
  // A repeated name is reported as information rather than as a warning.
  if (CountPasturesNamed(database, request.scenario, name) > 0)
    Refuse(QStringLiteral("Já existe uma pastagem cadastrada com o nome informado."), QStringLiteral("NOME_CULTIVO"),
           RefusalKind::Information);

  // The scenario whose rows are copied: the one asked for, else the first
  // that holds the pasture with its initial masses.
  QSqlQuery held = sql::Executar(
      database,
      QStringLiteral("SELECT CC.ID_CENARIO FROM CENARIO_CULTIVO CC JOIN PASTAGEM PA ON PA.ID_CENARIO = CC.ID_CENARIO "
                     "AND PA.ID_CULTIVO = CC.ID_CULTIVO WHERE CC.ID_CULTIVO = ? AND (CAST(? AS INTEGER) < 0 OR CC.ID_CENARIO = ?) "
                     "ORDER BY CC.ID_CENARIO"),
      {request.pasture, request.source_scenario, request.source_scenario});
  // A negative source_scenario makes the CAST test true, so the lowest scenario id that holds the
  // pasture with a PASTAGEM row is used.
  if (!held.next())
    Refuse(QStringLiteral("A pastagem escolhida não tem massa inicial no cenário de origem."),
           QStringLiteral("ID_CULTIVO"));
  const int from = held.value(0).toInt();

  // The key is generated before the writes, so every statement in the step can use it.
  const int key = connection.GerarCodigo(QStringLiteral("GERADOR_CULTIVO"));
  const int to = request.scenario;
  const int pasture = request.pasture;
  const QVariant species = source.species;
  // The five statements are given to GravarEmTransacao as one step named CULTIVO, and the lambda
  // captures the locals above by reference.
  connection.GravarEmTransacao({{QStringLiteral("CULTIVO"), [&](QSqlDatabase& db) {
    // The new CULTIVO takes the receiving scenario's farm and the checked plot, and keeps the
    // source's species.
    sql::Executar(db,
                  QStringLiteral("INSERT INTO CULTIVO (ID_CULTIVO, NOME_CULTIVO, ID_CULTURA, ID_FAZENDA, ID_GLEBA) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {key, name, species, farm, plot});
    // The dates of the pasture's use follow the receiving scenario, as for
    // a pasture made in it.
    sql::Executar(db,
                  QStringLiteral("INSERT INTO CENARIO_CULTIVO (ID_CENARIO, ID_CULTIVO, COEFICIENTE_MAGNITUDE, "
                                 "DATA_PREP_SOLO, DATA_COLHEITA, DATA_VENDA_PROD) "
                                 "SELECT C.ID_CENARIO, ?, S.COEFICIENTE_MAGNITUDE, C.DATA_INICIO, C.DATA_FIM, C.DATA_FIM "
                                 "FROM CENARIO C, CENARIO_CULTIVO S WHERE C.ID_CENARIO = ? "
                                 "AND S.ID_CENARIO = ? AND S.ID_CULTIVO = ?"),
                  {key, to, from, pasture});
    // Copies the three initial masses from the chosen source scenario; the query above has already
    // confirmed that its PASTAGEM row exists.
    sql::Executar(db,
                  QStringLiteral("INSERT INTO PASTAGEM (ID_CENARIO, ID_CULTIVO, MASSA_INICIAL_FOLHAS, "
                                 "MASSA_INICIAL_COLMO, MASSA_INICIAL_MORTO) "
                                 "SELECT ?, ?, MASSA_INICIAL_FOLHAS, MASSA_INICIAL_COLMO, MASSA_INICIAL_MORTO "
                                 "FROM PASTAGEM WHERE ID_CENARIO = ? AND ID_CULTIVO = ?"),
                  {to, key, from, pasture});
    // Copies every accumulation-rate and nitrogen row of the source with its original date; a
    // source with no such rows copies nothing.
    sql::Executar(db,
                  QStringLiteral("INSERT INTO CONFIG_AC_FORRAGEM (ID_CENARIO, ID_CULTIVO, DATA_CONF, "
                                 "TAXA_ACM_FORRAGEM, DOSE_N) "
                                 "SELECT ?, ?, DATA_CONF, TAXA_ACM_FORRAGEM, DOSE_N FROM CONFIG_AC_FORRAGEM "
                                 "WHERE ID_CENARIO = ? AND ID_CULTIVO = ?"),
                  {to, key, from, pasture});
    // The fraction feeds belong to the scenario and species: the receiving
    // scenario keeps its own; otherwise it takes the source scenario's, so
    // that the copy is described as the source was.
    sql::Executar(db,
                  QStringLiteral("INSERT INTO FRACAO (ID_CENARIO, ID_CULTURA, ID_FOLHA, ID_COLMO, ID_MATERIAL_MORTO) "
                                 "SELECT ?, ID_CULTURA, ID_FOLHA, ID_COLMO, ID_MATERIAL_MORTO FROM FRACAO F "
                                 "WHERE F.ID_CENARIO = ? AND F.ID_CULTURA = ? AND NOT EXISTS "
                                 "(SELECT 1 FROM FRACAO T WHERE T.ID_CENARIO = ? AND T.ID_CULTURA = F.ID_CULTURA)"),
                  {to, from, species, to});
  }}});
  // The key returned is the new CULTIVO row's, not the source pasture's.
  return key;
}

}  // namespace ostrelina
