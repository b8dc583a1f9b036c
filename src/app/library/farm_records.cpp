/*
 * Defines the farm records behind the registry window: a SqlRecords over FAZENDA whose select
 * joins the municipality and the station for display, plus the typed coordinate columns. Loading a
 * row splits the stored coordinates into their parts, and a new row gets blank parts. Check
 * validates a row in the order of the form and throws ERecordRefused naming the column at fault.
 * After the coordinates are joined and at least one plot is confirmed, Check fills in the
 * municipality and station names for the grid. CheckDeletion blocks deleting the last listed farm
 * or the active one.
 */
#include "app/library/farm_records.h"

#include <QDate>
#include <QSqlQuery>

#include "app/library/coordinate_fields.h"
#include "app/library/plot_records.h"

namespace ostrelina {
namespace {

// SIGLA_ESTADO, MUNICIPIO and NOME_ESTACAO are filled by the joins in the select, not from
// FAZENDA. The coordinate columns are appended at the end.
QList<RecordColumn> FarmColumns() {
  QList<RecordColumn> columns{{QStringLiteral("ID_FAZENDA"), QStringLiteral("Código")},
                              {QStringLiteral("NOME_FAZENDA"), QStringLiteral("Nome da Fazenda")},
                              {QStringLiteral("SIGLA_ESTADO"), QStringLiteral("UF"), false},
                              {QStringLiteral("MUNICIPIO"), QStringLiteral("Município"), false},
                              {QStringLiteral("ID_MUNICIPIO"), {}},
                              {QStringLiteral("NOME_ESTACAO"), QStringLiteral("Estação Meteorológica"), false},
                              {QStringLiteral("ID_ESTACAO"), {}},
                              {QStringLiteral("LATITUDE"), {}},
                              {QStringLiteral("LONGITUDE"), {}},
                              {QStringLiteral("DIA_INICIO_SECA_PADRAO"), {}},
                              {QStringLiteral("MES_INICIO_SECA_PADRAO"), {}},
                              {QStringLiteral("DIA_INICIO_AGUA_PADRAO"), {}},
                              {QStringLiteral("MES_INICIO_AGUA_PADRAO"), {}}};
  columns << CoordinateColumns();
  return columns;
}

// Runs a statement with one positional parameter and returns the first column of its first row. A
// failed query or an empty result returns a null QVariant, which callers turn into an empty string
// or 0.
QVariant Scalar(const QSqlDatabase& database, const QString& statement, const QVariant& value) {
  QSqlQuery query(database);
  query.prepare(statement);
  query.addBindValue(value);
  if (!query.exec() || !query.next()) return {};
  return query.value(0);
}

}  // namespace

// The written-column list omits the joined display columns and the typed coordinate columns, so
// only FAZENDA's own fields are saved. The select leaves out farm 0 and sorts by name. The left
// joins keep farms that have no municipality or station.
FarmRecords::FarmRecords(Connection& conexao, PlotRecords& plots, std::function<int()> activeFarm, QObject* parent)
    : SqlRecords(conexao,
                 LibraryTable{QStringLiteral("FAZENDA"),
                              QStringLiteral("ID_FAZENDA"),
                              {QStringLiteral("ID_FAZENDA"), QStringLiteral("NOME_FAZENDA"), QStringLiteral("LATITUDE"),
                               QStringLiteral("LONGITUDE"), QStringLiteral("ID_ESTACAO"), QStringLiteral("ID_MUNICIPIO"),
                               QStringLiteral("DIA_INICIO_SECA_PADRAO"), QStringLiteral("MES_INICIO_SECA_PADRAO"),
                               QStringLiteral("DIA_INICIO_AGUA_PADRAO"), QStringLiteral("MES_INICIO_AGUA_PADRAO")},
                              {{QStringLiteral("GLEBA"), QStringLiteral("ID_FAZENDA")}}},
                 FarmColumns(),
                 QStringLiteral("SELECT F.ID_FAZENDA, F.NOME_FAZENDA, M.SIGLA_ESTADO, M.MUNICIPIO, F.ID_MUNICIPIO, "
                                "E.NOME_ESTACAO, F.ID_ESTACAO, F.LATITUDE, F.LONGITUDE, F.DIA_INICIO_SECA_PADRAO, "
                                "F.MES_INICIO_SECA_PADRAO, F.DIA_INICIO_AGUA_PADRAO, F.MES_INICIO_AGUA_PADRAO "
                                "FROM FAZENDA F LEFT JOIN MUNICIPIO M ON M.ID_MUNICIPIO = F.ID_MUNICIPIO "
                                "LEFT JOIN ESTACAO E ON E.ID_ESTACAO = F.ID_ESTACAO "
                                "WHERE F.ID_FAZENDA <> 0 ORDER BY F.NOME_FAZENDA"),
                 parent),
      active_farm_(std::move(activeFarm)) {
  SetGenerator(QStringLiteral("GERADOR_FAZENDA"));
  // Links the plot records to this table through ID_FAZENDA.
  SetDetail(&plots, QStringLiteral("ID_FAZENDA"));
}

void FarmRecords::AfterLoadRow(int row) { SplitCoordinates(*this, row); }

void FarmRecords::AfterNewRow(int row) { BlankCoordinates(*this, row); }

// The checks stop at the first failure, in the order of the form. Coordinates are checked between
// the municipality and the station because that is where the form shows them.
void FarmRecords::Check(int row) {
  const auto required = [](const QString& label, const QString& column) {
    return ERecordRefused(QStringLiteral("O campo %1 deve ser informado.").arg(label), RefusalKind::Warning, column);
  };
  const QString name = Text(row, QStringLiteral("NOME_FAZENDA"));
  if (name.isEmpty()) throw required(QStringLiteral("nome da fazenda"), QStringLiteral("NOME_FAZENDA"));
  if (name.size() > 50)
    throw ERecordRefused(QStringLiteral("O nome da fazenda deve ter no máximo 50 caracteres."), RefusalKind::Warning,
                         QStringLiteral("NOME_FAZENDA"));
  // A duplicate name is reported with RefusalKind::Information. The other field problems use
  // Warning.
  if (NameTaken(Conexao().Conexao(), QStringLiteral("FAZENDA"), QStringLiteral("NOME_FAZENDA"),
                QStringLiteral("ID_FAZENDA"), Value(row, QStringLiteral("ID_FAZENDA")), name))
    throw ERecordRefused(QStringLiteral("Já existe uma fazenda cadastrada com o nome informado."),
                         RefusalKind::Information, QStringLiteral("NOME_FAZENDA"));
  if (Text(row, QStringLiteral("SIGLA_ESTADO")).isEmpty())
    throw required(QStringLiteral("estado"), QStringLiteral("SIGLA_ESTADO"));
  if (Text(row, QStringLiteral("ID_MUNICIPIO")).isEmpty())
    throw required(QStringLiteral("município"), QStringLiteral("ID_MUNICIPIO"));
  JoinCoordinates(*this, row);
  if (Text(row, QStringLiteral("ID_ESTACAO")).isEmpty())
    throw required(QStringLiteral("estação meteorológica"), QStringLiteral("ID_ESTACAO"));
  const struct {
    const char* day;
    const char* month;
    const char* season;
  } seasons[] = {{"DIA_INICIO_SECA_PADRAO", "MES_INICIO_SECA_PADRAO", "da seca"},
                 {"DIA_INICIO_AGUA_PADRAO", "MES_INICIO_AGUA_PADRAO", "das águas"}};
  for (const auto& s : seasons) {
    const QString day = QString::fromLatin1(s.day), month = QString::fromLatin1(s.month);
    const QString season = QString::fromUtf8(s.season);
    // A day or month of 0 counts as missing, which is what the blank spin box gives. toInt on a
    // null value also gives 0.
    if (Value(row, day).toInt() <= 0) throw required(QStringLiteral("dia de início %1").arg(season), day);
    if (Value(row, month).toInt() <= 0) throw required(QStringLiteral("mês de início %1").arg(season), month);
    // Any year with 29 February will do: the date comes back every year.
    if (!QDate(2000, Value(row, month).toInt(), Value(row, day).toInt()).isValid())
      throw ERecordRefused(QStringLiteral("O dia de início %1 não existe no mês informado.").arg(season),
                           RefusalKind::Warning, day);
  }
  // Posts a plot still being edited first, so a plot that was typed but not posted is included in
  // the count.
  if (Detail() && Detail()->EmEdicao()) Detail()->Postar();
  // The refusal names NOME_GLEBA so the window can move focus to the plot grid.
  if (!Detail() || Detail()->QuantidadeRegistros() == 0)
    throw ERecordRefused(QStringLiteral("Deve-se informar pelo menos um piquete para a fazenda."),
                         RefusalKind::Warning, QStringLiteral("NOME_GLEBA"));
  // Writes back the name as Text returned it, so the saved value is the one that was checked.
  SetValue(row, QStringLiteral("NOME_FAZENDA"), name);
  // What the grid shows beside the keys.
  const QSqlDatabase database = Conexao().Conexao();
  // Refreshes the joined display names from the keys just chosen. A key that is not found gives an
  // empty name.
  SetValue(row, QStringLiteral("MUNICIPIO"),
           Scalar(database, QStringLiteral("SELECT MUNICIPIO FROM MUNICIPIO WHERE ID_MUNICIPIO = ?"),
                  Value(row, QStringLiteral("ID_MUNICIPIO"))).toString().trimmed());
  SetValue(row, QStringLiteral("NOME_ESTACAO"),
           Scalar(database, QStringLiteral("SELECT NOME_ESTACAO FROM ESTACAO WHERE ID_ESTACAO = ?"),
                  Value(row, QStringLiteral("ID_ESTACAO"))).toString().trimmed());
}

void FarmRecords::CheckDeletion(int row) {
  // Counts the listed farms, meaning every farm except id 0, which is bound as the parameter.
  const int farms = Scalar(Conexao().Conexao(), QStringLiteral("SELECT COUNT(*) FROM FAZENDA WHERE ID_FAZENDA <> ?"), 0)
                        .toInt();
  if (farms <= 1)
    throw ERecordRefused(QStringLiteral("É necessário ter mais de uma Fazenda para excluir!"),
                         RefusalKind::Information);
  // This check applies only when an active-farm callback was given.
  if (active_farm_ && Value(row, QStringLiteral("ID_FAZENDA")).toInt() == active_farm_())
    throw ERecordRefused(QStringLiteral("A fazenda ativa não pode ser excluida!"), RefusalKind::Information);
}

}  // namespace ostrelina
