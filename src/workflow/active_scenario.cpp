#include "workflow/active_scenario.h"

#include <QSqlError>

#include "data/connection.h"
#include "data/database_error.h"
#include "common/user_interaction.h"
#include "workflow/sql_rows.h"

namespace ostrelina {
namespace {

using sql::Executar;
using sql::Numero;

const char* const kColunasConsulta =
    "SELECT C.ID_CENARIO, C.NOME_CENARIO, C.DESCRICAO, C.DATA_INICIO, C.DATA_FIM, C.DATA_FIM - C.DATA_INICIO, "
    "C.DATA_CRIACAO, C.DATA_ULTIMO_ACESSO, L.IDENTIFICACAO_LOTE, CL.QTDE_ANIMAIS, CL.PESO_INIC_MED, "
    "CL.PESO_FINAL_ANIMAL, F.NOME_FAZENDA, CASE WHEN C.ID_FAZENDA = 0 THEN 0 ELSE 1 END "
    "FROM CENARIO C JOIN CENARIO_LOTE CL ON CL.ID_CENARIO = C.ID_CENARIO JOIN LOTE L ON L.ID_LOTE = CL.ID_LOTE "
    "JOIN FAZENDA F ON F.ID_FAZENDA = C.ID_FAZENDA";

// The typed text as a literal prefix: LIKE's wildcards and the escape
// character itself lose their meaning.
QString PrefixoLiteral(const QString& texto) {
  QString escaped;
  for (const QChar ch : texto.toLower()) {
    if (ch == QLatin1Char('%') || ch == QLatin1Char('_') || ch == QLatin1Char('\\')) escaped += QLatin1Char('\\');
    escaped += ch;
  }
  return escaped + QLatin1Char('%');
}

}  // namespace

QString NomeStatusCenario(int status) {
  switch (status) {
    case scNaoConfigurado: return QStringLiteral("Não Configurado");
    case scConfigurado: return QStringLiteral("Configurado");
    case scExecutado: return QStringLiteral("Executado");
    case scGravado: return QStringLiteral("Gravado");
    case scBibliotecaAlterada: return QStringLiteral("Biblioteca alterada");
    default: return QString();
  }
}

ActiveScenario::ActiveScenario(Connection& conexao) : conexao_(conexao) { RecuperarCenario(); }

void ActiveScenario::RecuperarCenario() {
  // A scenario is listed once even when it has several lots.
  QSqlQuery q = Executar(
      conexao_.Conexao(),
      QStringLiteral(
          "SELECT C.ID_CENARIO, C.NOME_CENARIO, C.ID_TIPO_CENARIO, T.NOME_TIPO_CENARIO, C.ID_FAZENDA, F.NOME_FAZENDA, "
          "C.ID_GRUPO_COTACAO, C.MOMENTO_SIMULACAO, C.DATA_INICIO, C.DATA_FIM, C.TAXA_JUROS, C.TAXA_DESCONTO, "
          "C.PRECO_TERRA, C.STATUS_CENARIO, C.DESCRICAO, "
          "(SELECT FIRST 1 L.IDENTIFICACAO_LOTE FROM CENARIO_LOTE CL JOIN LOTE L ON L.ID_LOTE = CL.ID_LOTE "
          " WHERE CL.ID_CENARIO = C.ID_CENARIO ORDER BY CL.ID_LOTE), "
          "C.DATA_CRIACAO, C.DATA_ULTIMO_ACESSO "
          "FROM CENARIO C LEFT JOIN TIPO_CENARIO T ON T.ID_TIPO_CENARIO = C.ID_TIPO_CENARIO "
          "LEFT JOIN FAZENDA F ON F.ID_FAZENDA = C.ID_FAZENDA "
          "WHERE C.ID_CENARIO > 0 AND C.ID_FAZENDA > 0 ORDER BY C.NOME_CENARIO, C.ID_CENARIO"));
  lista_.clear();
  while (q.next()) {
    ScenarioListItem c;
    c.ID_CENARIO = q.value(0).toInt();
    c.NOME_CENARIO = q.value(1).toString();
    c.ID_TIPO_CENARIO = q.value(2).toInt();
    c.NOME_TIPO_CENARIO = q.value(3).toString();
    c.ID_FAZENDA = q.value(4).toInt();
    c.NOME_FAZENDA = q.value(5).toString();
    c.ID_GRUPO_COTACAO = q.value(6).toInt();
    c.MOMENTO_SIMULACAO = q.value(7).toDateTime();
    c.DATA_INICIO = q.value(8).toDate();
    c.DATA_FIM = q.value(9).toDate();
    c.TAXA_JUROS = Numero(q.value(10));
    c.TAXA_DESCONTO = Numero(q.value(11));
    c.PRECO_TERRA = Numero(q.value(12));
    c.STATUS_CENARIO = q.value(13).toInt();
    c.DESCRICAO = q.value(14).toString();
    c.IDENTIFICACAO_LOTE = q.value(15).toString();
    c.DATA_CRIACAO = q.value(16).toDate();
    c.DATA_ULTIMO_ACESSO = q.value(17).toDateTime();
    c.SELECIONADO = c.ID_CENARIO == cenario_ativo_ ? 1 : 0;
    lista_.push_back(std::move(c));
  }
}

const ScenarioListItem* ActiveScenario::Cenario(int codigo) const {
  for (const ScenarioListItem& c : lista_) {
    if (c.ID_CENARIO == codigo) return &c;
  }
  return nullptr;
}

int ActiveScenario::CenarioGuardado() const {
  QSqlQuery q = Executar(conexao_.Conexao(), QStringLiteral("SELECT FIRST 1 CENARIO_ATIVO FROM OSTRELINA_INI"));
  if (!q.next() || q.value(0).isNull()) return -1;
  const int codigo = q.value(0).toInt();
  return Cenario(codigo) ? codigo : -1;
}

void ActiveScenario::SetCenarioAtivo(int codigo) {
  cenario_ativo_ = codigo;
  SelecionarCenario(codigo, true);
  const ScenarioListItem* c = Cenario(codigo);
  tipo_cenario_ = c ? c->ID_TIPO_CENARIO : -1;
  GuardarCenarioAtivo();
}

void ActiveScenario::GuardarCenarioAtivo() {
  conexao_.ExecutarComando(QStringLiteral("UPDATE OSTRELINA_INI SET CENARIO_ATIVO = ?"),
                           {cenario_ativo_ > 0 ? QVariant(cenario_ativo_) : QVariant(QMetaType(QMetaType::Int))});
}

void ActiveScenario::SelecionarCenario(int codigo, bool atualizarData) {
  for (ScenarioListItem& c : lista_) c.SELECIONADO = c.ID_CENARIO == codigo ? 1 : 0;
  if (!atualizarData || !Cenario(codigo)) return;
  const QDateTime agora = QDateTime::currentDateTime();
  conexao_.ExecutarComando(QStringLiteral("UPDATE CENARIO SET DATA_ULTIMO_ACESSO = ? WHERE ID_CENARIO = ?"),
                           {agora, codigo});
  for (ScenarioListItem& c : lista_) {
    if (c.ID_CENARIO == codigo) c.DATA_ULTIMO_ACESSO = agora;
  }
}

void ActiveScenario::AtualizarListaCenario(int codigoCenarioAtivo) {
  RecuperarCenario();
  SetCenarioAtivo(codigoCenarioAtivo);
}

std::optional<int> ActiveScenario::EncontrarCenario(const QString& chaveOuNome) const {
  bool numero = false;
  const int chave = chaveOuNome.trimmed().toInt(&numero);
  if (numero && Cenario(chave)) return chave;
  std::optional<int> encontrado;
  for (const ScenarioListItem& c : lista_) {
    if (c.NOME_CENARIO.compare(chaveOuNome.trimmed(), Qt::CaseInsensitive) != 0) continue;
    if (encontrado)
      throw EDatabaseError(QStringLiteral("Há mais de um cenário chamado \"%1\": indique o código do cenário.")
                               .arg(chaveOuNome.trimmed()));
    encontrado = c.ID_CENARIO;
  }
  return encontrado;
}

void ActiveScenario::TrocarEstadoCenario(int estado) {
  for (ScenarioListItem& c : lista_) {
    if (c.ID_CENARIO != cenario_ativo_) continue;
    if (c.STATUS_CENARIO == estado) return;
    const bool limparMomento = c.STATUS_CENARIO == scGravado;
    if (limparMomento) c.MOMENTO_SIMULACAO = QDateTime();
    c.STATUS_CENARIO = estado;
    // "Executado" lives in memory: the stored status changes when the
    // results are saved (to 4) and returns when the list is reread.
    if (estado == scExecutado) return;
    if (limparMomento) {
      conexao_.ExecutarComando(
          QStringLiteral("UPDATE CENARIO SET STATUS_CENARIO = ?, MOMENTO_SIMULACAO = NULL WHERE ID_CENARIO = ?"),
          {estado, c.ID_CENARIO});
    } else {
      conexao_.ExecutarComando(QStringLiteral("UPDATE CENARIO SET STATUS_CENARIO = ? WHERE ID_CENARIO = ?"),
                               {estado, c.ID_CENARIO});
    }
    return;
  }
}

std::vector<RecentScenario> ActiveScenario::CenariosRecentes() const {
  QSqlQuery q = Executar(conexao_.Conexao(),
                         QStringLiteral("SELECT FIRST 15 ID_CENARIO, NOME_CENARIO, DESCRICAO, DATA_ULTIMO_ACESSO "
                                        "FROM CENARIO WHERE ID_CENARIO > 0 AND ID_FAZENDA > 0 AND ID_TIPO_CENARIO = 1 AND "
                                        "DATA_ULTIMO_ACESSO IS NOT NULL AND ID_CENARIO <> ? "
                                        "ORDER BY DATA_ULTIMO_ACESSO DESC"),
                         {cenario_ativo_});
  std::vector<RecentScenario> recentes;
  while (q.next()) {
    recentes.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toDateTime()});
  }
  return recentes;
}

std::vector<ScenarioQueryRow> ActiveScenario::Consultar(const QString& condicao, const QVariantList& valores,
                                                            int limite) const {
  QString sqlText = QString::fromLatin1(kColunasConsulta);
  if (limite > 0) sqlText.replace(0, 6, QStringLiteral("SELECT FIRST %1").arg(limite));
  // Only growing/finishing scenarios are searched here; a diet's formulation
  // scenarios belong to the formulation windows.
  sqlText += QStringLiteral(" WHERE C.ID_CENARIO > 0 AND C.ID_TIPO_CENARIO = 1");
  if (!condicao.isEmpty()) sqlText += QStringLiteral(" AND ") + condicao;
  sqlText += QStringLiteral(" ORDER BY C.DATA_ULTIMO_ACESSO DESC NULLS LAST, C.NOME_CENARIO");
  QSqlQuery q = Executar(conexao_.Conexao(), sqlText, valores);
  std::vector<ScenarioQueryRow> rows;
  while (q.next()) {
    ScenarioQueryRow c;
    c.ID_CENARIO = q.value(0).toInt();
    c.NOME_CENARIO = q.value(1).toString();
    c.DESCRICAO = q.value(2).toString();
    c.DATA_INICIO = q.value(3).toDate();
    c.DATA_FIM = q.value(4).toDate();
    c.DURACAO = q.value(5).toInt();
    c.DATA_CRIACAO = q.value(6).toDate();
    c.DATA_ULTIMO_ACESSO = q.value(7).toDateTime();
    c.IDENTIFICACAO_LOTE = q.value(8).toString();
    c.QTDE_ANIMAIS = q.value(9).toInt();
    c.PESO_INIC_MED = Numero(q.value(10));
    c.PESO_FINAL_ANIMAL = Numero(q.value(11));
    c.NOME_FAZENDA = q.value(12).toString();
    c.TIPO = q.value(13).toInt();
    rows.push_back(std::move(c));
  }
  return rows;
}

std::vector<ScenarioQueryRow> ActiveScenario::PrimeirosCenarios() const { return Consultar({}, {}, 20); }

std::vector<ScenarioQueryRow> ActiveScenario::PesquisarTexto(const QString& texto, TextOption opcao) const {
  const QString coluna = opcao == otNome ? QStringLiteral("C.NOME_CENARIO") : QStringLiteral("C.DESCRICAO");
  return Consultar(QStringLiteral("LOWER(%1) LIKE ? ESCAPE '\\'").arg(coluna), {PrefixoLiteral(texto)}, 0);
}

std::vector<ScenarioQueryRow> ActiveScenario::PesquisarCodigo(int codigo, CodeOption opcao) const {
  return Consultar(opcao == ocCliente ? QStringLiteral("C.ID_CLIENTE = ?") : QStringLiteral("C.ID_FAZENDA = ?"),
                   {codigo}, 0);
}

std::vector<ScenarioQueryRow> ActiveScenario::PesquisarData(const QDate& inicio, const QDate& fim,
                                                                DateOption opcao) const {
  if (!fim.isValid()) return {};
  const QString coluna = opcao == odCriacao ? QStringLiteral("C.DATA_CRIACAO")
                         : opcao == odInicio ? QStringLiteral("C.DATA_INICIO")
                                             : QStringLiteral("C.DATA_ULTIMO_ACESSO");
  // The whole of the last day counts, also for moments within it.
  const QDateTime de(inicio.isValid() ? inicio : QDate(1899, 12, 30), QTime(0, 0));
  const QDateTime ate(fim.addDays(1), QTime(0, 0));
  return Consultar(QStringLiteral("%1 >= ? AND %1 < ?").arg(coluna), {de, ate}, 0);
}

std::vector<ActiveScenario::ListItem> ActiveScenario::Fazendas() const {
  QSqlQuery q = Executar(conexao_.Conexao(), QStringLiteral("SELECT ID_FAZENDA, NOME_FAZENDA FROM FAZENDA "
                                                            "WHERE ID_FAZENDA > 0 ORDER BY NOME_FAZENDA"));
  std::vector<ListItem> itens;
  while (q.next()) itens.push_back({q.value(0).toInt(), q.value(1).toString()});
  return itens;
}

std::vector<ActiveScenario::ListItem> ActiveScenario::Clientes() const {
  QSqlQuery q = Executar(conexao_.Conexao(),
                         QStringLiteral("SELECT ID_CLIENTE, NOME_CLIENTE FROM CLIENTE ORDER BY NOME_CLIENTE"));
  std::vector<ListItem> itens;
  while (q.next()) itens.push_back({q.value(0).toInt(), q.value(1).toString()});
  return itens;
}

std::vector<FeedingPeriod> ActiveScenario::ListarAlimentacao(int codigoCenario) const {
  QSqlQuery q = Executar(
      conexao_.Conexao(),
      QStringLiteral("SELECT M.ID_CENARIO, M.ID_LOTE, M.TIPO_MANEJO, M.DATA_INICIO, M.DURACAO, "
                     "M.CUSTO_OPER_EXCETO_ALIMENTACAO, D.QTDE_MATERIA_ORIGINAL, D.INGESTAO_VOLUNTARIA, DI.NOME_DIETA, "
                     "P.EFICIENCIA_PASTEJO, P.MASSA_RESID_FORRAGEM, P.PERIODO_FIXO_PASTEJO, P.CUSTO_OPORT_PASTAGEM, "
                     "CU.NOME_CULTIVO FROM MANEJO_ALIMENTAR M "
                     "LEFT JOIN MA_DIETA D ON D.ID_CENARIO = M.ID_CENARIO AND D.ID_LOTE = M.ID_LOTE AND "
                     "D.DATA_INICIO = M.DATA_INICIO LEFT JOIN DIETA DI ON DI.ID_DIETA = D.ID_DIETA "
                     "LEFT JOIN MA_PASTEJO P ON P.ID_CENARIO = M.ID_CENARIO AND P.ID_LOTE = M.ID_LOTE AND "
                     "P.DATA_INICIO = M.DATA_INICIO LEFT JOIN CULTIVO CU ON CU.ID_CULTIVO = P.ID_CULTIVO "
                     "WHERE M.ID_CENARIO = ? ORDER BY M.DATA_INICIO"),
      {codigoCenario});
  std::vector<FeedingPeriod> rows;
  auto optDouble = [](const QVariant& v) { return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble()); };
  while (q.next()) {
    FeedingPeriod p;
    p.ID_CENARIO = q.value(0).toInt();
    p.ID_LOTE = q.value(1).toInt();
    p.TIPO_MANEJO = q.value(2).toInt();
    p.DATA_INICIO = q.value(3).toDate();
    p.DURACAO = q.value(4).toInt();
    p.DATA_FIM = p.DATA_INICIO.addDays(p.DURACAO);
    p.CUSTO_OPER_EXCETO_ALIMENTACAO = Numero(q.value(5));
    p.QTDE_MATERIA_ORIGINAL = optDouble(q.value(6));
    p.INGESTAO_VOLUNTARIA = q.value(7).toString().trimmed();
    p.NOME_DIETA = q.value(8).toString();
    p.EFICIENCIA_PASTEJO = optDouble(q.value(9));
    if (!q.value(10).isNull()) p.MASSA_RESID_FORRAGEM = q.value(10).toInt();
    p.PERIODO_FIXO_PASTEJO = q.value(11).toString().trimmed();
    p.CUSTO_OPORT_PASTAGEM = optDouble(q.value(12));
    p.NOME_CULTIVO = q.value(13).toString();
    rows.push_back(std::move(p));
  }
  return rows;
}

std::vector<ScenarioTechnology> ActiveScenario::ListarTecnologia(int codigoCenario) const {
  QSqlQuery q = Executar(
      conexao_.Conexao(),
      QStringLiteral("SELECT T.NOME_TECNOLOGIA, TU.DATA_INICIO, TU.DURACAO, TU.DATA_INICIO + TU.DURACAO, TU.PRECO, "
                     "T.FATOR_MANTENCA, T.FATOR_IMS, T.FATOR_GANHO_MAGRO, T.FATOR_PESO_ADULTO, "
                     "T.FATOR_EFICIENCIA_RUMINAL FROM TECNOLOGIA_USADA TU JOIN TECNOLOGIA T ON "
                     "T.ID_TECNOLOGIA = TU.ID_TECNOLOGIA WHERE TU.ID_CENARIO = ? ORDER BY TU.DATA_INICIO"),
      {codigoCenario});
  std::vector<ScenarioTechnology> rows;
  while (q.next()) {
    ScenarioTechnology t;
    t.NOME_TECNOLOGIA = q.value(0).toString();
    t.DATA_INICIO = q.value(1).toDate();
    t.DURACAO = q.value(2).toInt();
    t.DATA_FIM = q.value(3).toDate();
    t.PRECO = Numero(q.value(4));
    t.FATOR_MANTENCA = Numero(q.value(5));
    t.FATOR_IMS = Numero(q.value(6));
    t.FATOR_GANHO_MAGRO = Numero(q.value(7));
    t.FATOR_PESO_ADULTO = Numero(q.value(8));
    t.FATOR_EFICIENCIA_RUMINAL = Numero(q.value(9));
    rows.push_back(std::move(t));
  }
  return rows;
}

bool ActiveScenario::ExcluirCenario(int codigoCenario) {
  const ScenarioListItem* c = Cenario(codigoCenario);
  if (!c) return false;
  if (!CurrentUserInteraction().Confirm(
          QStringLiteral("Deseja realmente excluir o cenário %1?").arg(c->NOME_CENARIO).toStdString()))
    return false;
  const int fazenda = c->ID_FAZENDA;
  // Stored results are not linked to the scenario by a foreign key of
  // their own objects: they go first, with the scenario, in one transaction.
  conexao_.GravarEmTransacao({
      {QStringLiteral("RESULTADO"),
       [&](QSqlDatabase& db) {
         Executar(db, QStringLiteral("DELETE FROM RESULTADO WHERE ID_CENARIO = ?"), {codigoCenario});
         Executar(db, QStringLiteral("DELETE FROM OBJETO WHERE ID_CENARIO = ?"), {codigoCenario});
       }},
      {QStringLiteral("CENARIO"),
       [&](QSqlDatabase& db) {
         Executar(db, QStringLiteral("DELETE FROM CENARIO WHERE ID_CENARIO = ?"), {codigoCenario});
       }},
  });
  RecuperarCenario();
  if (codigoCenario == cenario_ativo_) {
    int proximo = -1;
    for (const ScenarioListItem& outro : lista_) {
      if (outro.ID_FAZENDA == fazenda) {
        proximo = outro.ID_CENARIO;
        break;
      }
    }
    if (proximo < 0 && !lista_.empty()) proximo = lista_.front().ID_CENARIO;
    if (proximo > 0) {
      SetCenarioAtivo(proximo);
    } else {
      cenario_ativo_ = -1;
      tipo_cenario_ = -1;
      GuardarCenarioAtivo();
    }
  }
  return true;
}

void ActiveScenario::Reeditar(int codigoCenario) {
  conexao_.GravarEmTransacao({
      {QStringLiteral("RESULTADO"),
       [&](QSqlDatabase& db) {
         Executar(db, QStringLiteral("DELETE FROM RESULTADO WHERE ID_CENARIO = ?"), {codigoCenario});
         Executar(db, QStringLiteral("DELETE FROM OBJETO WHERE ID_CENARIO = ?"), {codigoCenario});
       }},
      {QStringLiteral("CENARIO"),
       [&](QSqlDatabase& db) {
         Executar(db,
                  QStringLiteral("UPDATE CENARIO SET STATUS_CENARIO = 2, MOMENTO_SIMULACAO = NULL "
                                 "WHERE ID_CENARIO = ?"),
                  {codigoCenario});
       }},
  });
  for (ScenarioListItem& c : lista_) {
    if (c.ID_CENARIO == codigoCenario) {
      c.STATUS_CENARIO = scConfigurado;
      c.MOMENTO_SIMULACAO = QDateTime();
    }
  }
}

}  // namespace ostrelina
