/*
 * Registry of stations: ESTACAO rows joined with their municipality for the state and municipality
 * names, each owning its monthly climate rows in the ClimateRecords detail. New stations get text
 * keys from GERADOR_ESTACAO, altitude zero, the user type, blank coordinates and twelve months.
 * Standard stations are refused on posting and on deletion, but they can be copied. Search filters
 * by state and municipality together or not at all. CopyCurrent starts a new station with the
 * source's place, coordinates and monthly values under a copy name not yet taken.
 */
#include "app/library/station_records.h"

#include <QDate>
#include <QSqlQuery>

#include "app/library/climate_records.h"
#include "app/library/coordinate_fields.h"

namespace ostrelina {
namespace {

QList<RecordColumn> StationColumns() {
  // SIGLA_ESTADO, MUNICIPIO and TIPO are not written back, since they come from the join or are
  // derived. The columns with empty headers are not shown in grids.
  QList<RecordColumn> columns{{QStringLiteral("ID_ESTACAO"), QStringLiteral("Código")},
                              {QStringLiteral("NOME_ESTACAO"), QStringLiteral("Nome da Estação")},
                              {QStringLiteral("SIGLA_ESTADO"), QStringLiteral("UF"), false},
                              {QStringLiteral("MUNICIPIO"), QStringLiteral("Município"), false},
                              {QStringLiteral("ID_MUNICIPIO"), {}},
                              {QStringLiteral("LATITUDE"), {}},
                              {QStringLiteral("LONGITUDE"), {}},
                              {QStringLiteral("ALTITUDE"), QStringLiteral("Altitude (m)")},
                              {QStringLiteral("TIPO_REGISTRO"), {}},
                              {QStringLiteral("TIPO"), QStringLiteral("Tipo"), false}};
  columns << CoordinateColumns();
  return columns;
}

// The bound on a station's name, used both by Check and by the names CopyCurrent builds.
constexpr int kNameLength = 80;

}  // namespace

// The CLIMA pair lists rows the station owns, so a foreign-key refusal on CLIMA is attributed to
// the station. In the select, each filter is skipped when its value is null or empty.
StationRecords::StationRecords(Connection& conexao, ClimateRecords& climate, QObject* parent)
    : SqlRecords(conexao,
                 LibraryTable{QStringLiteral("ESTACAO"),
                              QStringLiteral("ID_ESTACAO"),
                              {QStringLiteral("ID_ESTACAO"), QStringLiteral("NOME_ESTACAO"), QStringLiteral("LATITUDE"),
                               QStringLiteral("LONGITUDE"), QStringLiteral("ALTITUDE"), QStringLiteral("ID_MUNICIPIO"),
                               QStringLiteral("TIPO_REGISTRO")},
                              {{QStringLiteral("CLIMA"), QStringLiteral("ID_ESTACAO")}}},
                 StationColumns(),
                 QStringLiteral("SELECT E.ID_ESTACAO, E.NOME_ESTACAO, M.SIGLA_ESTADO, M.MUNICIPIO, E.ID_MUNICIPIO, "
                                "E.LATITUDE, E.LONGITUDE, E.ALTITUDE, E.TIPO_REGISTRO FROM ESTACAO E "
                                "LEFT JOIN MUNICIPIO M ON M.ID_MUNICIPIO = E.ID_MUNICIPIO "
                                "WHERE (COALESCE(CAST(? AS VARCHAR(2)), '') = '' OR M.SIGLA_ESTADO = ?) "
                                "AND (COALESCE(CAST(? AS VARCHAR(16)), '') = '' OR E.ID_MUNICIPIO = ?) "
                                "ORDER BY E.NOME_ESTACAO"),
                 parent),
      climate_(climate) {
  SetGenerator(QStringLiteral("GERADOR_ESTACAO"), true);
  SetDefaults({{QStringLiteral("ALTITUDE"), 0.0}, {QStringLiteral("TIPO_REGISTRO"), kUser}});
  SetDetail(&climate, QStringLiteral("ID_ESTACAO"));
}

// Refuse throws, so a one-sided filter never reaches Reload. For example, state "SP" with no
// municipality is refused, while both empty lists every station.
void StationRecords::Search(const QString& state, const QString& municipality) {
  if (!state.isEmpty() || !municipality.isEmpty()) {
    if (state.isEmpty())
      Refuse(ERecordRefused(QStringLiteral("Informe o Estado antes de pesquisar."), RefusalKind::Information,
                            QStringLiteral("SIGLA_ESTADO")));
    if (municipality.isEmpty())
      Refuse(ERecordRefused(QStringLiteral("Informe o município antes de pesquisar."), RefusalKind::Information,
                            QStringLiteral("ID_MUNICIPIO")));
  }
  // Each value is bound twice, matching the two placeholders each filter uses.
  Reload({state, state, municipality, municipality});
}

void StationRecords::AfterLoadRow(int row) {
  SplitCoordinates(*this, row);
  // TIPO is not returned by the select, so it is derived on every load.
  SetValue(row, QStringLiteral("TIPO"), IsStandard(row) ? QStringLiteral("Padrão") : QStringLiteral("Usuário"));
}

void StationRecords::AfterNewRow(int row) {
  BlankCoordinates(*this, row);
  SetValue(row, QStringLiteral("TIPO"), QStringLiteral("Usuário"));
  // This runs after AoNovoRegistro has given the climate detail the new key.
  climate_.AppendTwelveMonths();
}

void StationRecords::CopyCurrent() {
  // The source's values and months are copied out first, because the new row then becomes current
  // and its setup reloads the climate detail.
  const int source = RegistroAtual();
  if (source < 0 || EmEdicao()) return;
  QVariantMap values;
  for (const char* column : {"SIGLA_ESTADO", "MUNICIPIO", "ID_MUNICIPIO", "LATITUDE", "LONGITUDE", "ALTITUDE"})
    values.insert(QString::fromLatin1(column), Value(source, QString::fromLatin1(column)));
  QList<QVariantMap> months;
  for (int r = 0; r < climate_.QuantidadeRegistros(); ++r) {
    QVariantMap month;
    for (const QString& column : ClimateRecords::ValueColumns()) month.insert(column, climate_.Value(r, column));
    month.insert(QStringLiteral("DATA_CLIMA"), climate_.Value(r, QStringLiteral("DATA_CLIMA")));
    months << month;
  }
  // "Cópia de X", then "Cópia de X (2)", ... within the name's length.
  const QString original = Text(source, QStringLiteral("NOME_ESTACAO"));
  QString name;
  for (int n = 1;; ++n) {
    const QString suffix = n == 1 ? QString() : QStringLiteral(" (%1)").arg(n);
    // For "Alfa" the first try is "Cópia de Alfa", then "Cópia de Alfa (2)". A long name is cut to
    // 76 characters before " (2)", keeping the total at 80. The null key excludes no row from
    // NameTaken.
    name = (QStringLiteral("Cópia de ") + original).left(kNameLength - suffix.size()) + suffix;
    if (!NameTaken(Conexao().Conexao(), QStringLiteral("ESTACAO"), QStringLiteral("NOME_ESTACAO"),
                   QStringLiteral("ID_ESTACAO"), QVariant(), name))
      break;
  }
  Inserir();
  const int row = RegistroAtual();
  // The copied values overwrite the blank coordinates AfterNewRow set, and SplitCoordinates is
  // then applied to them as it is to a loaded row.
  for (auto it = values.constBegin(); it != values.constEnd(); ++it) SetValue(row, it.key(), it.value());
  SetValue(row, QStringLiteral("NOME_ESTACAO"), name);
  SplitCoordinates(*this, row);
  // Months are matched by month: the shipped normals are dated otherwise
  // than the typical year of a new station.
  for (int r = 0; r < climate_.QuantidadeRegistros(); ++r) {
    // Each new month takes the values of the source month with the same calendar month. If several
    // source rows shared a month, the last one would win.
    const int monthOfRow = climate_.Value(r, QStringLiteral("DATA_CLIMA")).toDate().month();
    for (const QVariantMap& month : months) {
      if (month.value(QStringLiteral("DATA_CLIMA")).toDate().month() != monthOfRow) continue;
      for (const QString& column : ClimateRecords::ValueColumns()) climate_.SetValue(r, column, month.value(column));
    }
  }
}

void StationRecords::Check(int row) {
  const QVariant key = Value(row, QStringLiteral("ID_ESTACAO"));
  // The checks run in this order: standard station, name (present, length, unique), state,
  // municipality, coordinates, altitude. The first failure is the one shown.
  if (IsStandard(row))
    throw ERecordRefused(QStringLiteral("Uma estação padrão não pode ser alterada. "
                                        "Use \"Copiar\" para criar uma estação do usuário a partir dela."),
                         RefusalKind::Information);
  const QString name = Text(row, QStringLiteral("NOME_ESTACAO"));
  if (name.isEmpty())
    throw ERecordRefused(RequiredFieldText(QStringLiteral("Nome da Estação")), RefusalKind::Warning,
                         QStringLiteral("NOME_ESTACAO"));
  if (name.size() > kNameLength)
    throw ERecordRefused(QStringLiteral("O nome da estação deve ter no máximo %1 caracteres.").arg(kNameLength),
                         RefusalKind::Warning, QStringLiteral("NOME_ESTACAO"));
  // Passing the station's key keeps its own row from counting as a duplicate.
  if (NameTaken(Conexao().Conexao(), QStringLiteral("ESTACAO"), QStringLiteral("NOME_ESTACAO"),
                QStringLiteral("ID_ESTACAO"), key, name))
    throw ERecordRefused(QStringLiteral("Já existe uma estação cadastrada com o nome informado."),
                         RefusalKind::Information, QStringLiteral("NOME_ESTACAO"));
  if (Text(row, QStringLiteral("SIGLA_ESTADO")).isEmpty())
    throw ERecordRefused(RequiredFieldText(QStringLiteral("Estado")), RefusalKind::Warning,
                         QStringLiteral("SIGLA_ESTADO"));
  if (Text(row, QStringLiteral("ID_MUNICIPIO")).isEmpty())
    throw ERecordRefused(RequiredFieldText(QStringLiteral("Município")), RefusalKind::Warning,
                         QStringLiteral("ID_MUNICIPIO"));
  JoinCoordinates(*this, row);
  if (Value(row, QStringLiteral("ALTITUDE")).isNull())
    throw ERecordRefused(RequiredFieldText(QStringLiteral("Altitude")), RefusalKind::Warning,
                         QStringLiteral("ALTITUDE"));
  // Posting the climate row here makes it part of this save.
  if (Detail() && Detail()->EmEdicao()) Detail()->Postar();
  // The trimmed name is written back, so the stored name has no surrounding blanks.
  SetValue(row, QStringLiteral("NOME_ESTACAO"), name);
  QSqlQuery query(Conexao().Conexao());
  query.prepare(QStringLiteral("SELECT MUNICIPIO FROM MUNICIPIO WHERE ID_MUNICIPIO = ?"));
  query.addBindValue(Value(row, QStringLiteral("ID_MUNICIPIO")));
  // MUNICIPIO is refreshed only for display. If the query fails, the previous text stays.
  if (query.exec() && query.next()) SetValue(row, QStringLiteral("MUNICIPIO"), query.value(0).toString().trimmed());
}

void StationRecords::CheckDeletion(int row) {
  // Only standard stations are refused here; foreign-key refusals surface later through
  // EnviarAlteracoes.
  if (IsStandard(row))
    throw ERecordRefused(QStringLiteral("Não é possível excluir uma estação padrão!"), RefusalKind::Information);
}

}  // namespace ostrelina
