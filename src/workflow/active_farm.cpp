#include "workflow/active_farm.h"

#include "data/connection.h"
#include "workflow/latitude_longitude.h"
#include "workflow/sql_rows.h"

namespace ostrelina {

ActiveFarm::ActiveFarm(Connection& conexao) : conexao_(conexao) { RecuperarFazendas(); }

void ActiveFarm::RecuperarFazendas() {
  QSqlQuery q = sql::Executar(
      conexao_.Conexao(),
      QStringLiteral("SELECT F.ID_FAZENDA, F.NOME_FAZENDA, M.MUNICIPIO, M.SIGLA_ESTADO, F.ID_MUNICIPIO, F.LATITUDE, "
                     "F.LONGITUDE, F.ID_ESTACAO FROM FAZENDA F LEFT JOIN MUNICIPIO M ON M.ID_MUNICIPIO = "
                     "F.ID_MUNICIPIO WHERE F.ID_FAZENDA > 0 ORDER BY F.NOME_FAZENDA"));
  lista_.clear();
  while (q.next()) {
    FarmListItem f;
    f.ID_FAZENDA = q.value(0).toInt();
    f.NOME_FAZENDA = q.value(1).toString();
    f.MUNICIPIO = q.value(2).toString();
    f.SIGLA_ESTADO = q.value(3).toString();
    f.ID_MUNICIPIO = q.value(4).toString();
    f.LATITUDE = sql::Numero(q.value(5));
    f.LONGITUDE = sql::Numero(q.value(6));
    f.LATITUDEGRID = LatitudeLongitude::FormatarLatitudeLongitude(f.LATITUDE);
    f.LONGITUDEGRID = LatitudeLongitude::FormatarLatitudeLongitude(f.LONGITUDE);
    f.ID_ESTACAO = q.value(7).toString();
    lista_.push_back(std::move(f));
  }
}

const FarmListItem* ActiveFarm::Fazenda(int codigo) const {
  for (const FarmListItem& f : lista_) {
    if (f.ID_FAZENDA == codigo) return &f;
  }
  return nullptr;
}

void ActiveFarm::SetFazendaAtiva(int codigo) {
  fazenda_ativa_ = codigo;
  conexao_.ExecutarComando(QStringLiteral("UPDATE OSTRELINA_INI SET FAZENDA_ATIVA = ?"),
                           {codigo > 0 ? QVariant(codigo) : QVariant(QMetaType(QMetaType::Int))});
}

QString ActiveFarm::NomeFazendaAtiva() const {
  const FarmListItem* f = Fazenda(fazenda_ativa_);
  return f ? f->NOME_FAZENDA : QString();
}

int ActiveFarm::FazendaGuardada() const {
  QSqlQuery q = sql::Executar(conexao_.Conexao(), QStringLiteral("SELECT FIRST 1 FAZENDA_ATIVA FROM OSTRELINA_INI"));
  if (!q.next() || q.value(0).isNull()) return -1;
  return Fazenda(q.value(0).toInt()) ? q.value(0).toInt() : -1;
}

}  // namespace ostrelina
