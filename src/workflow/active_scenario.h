#pragma once
// `ActiveScenario`: the scenario the person works on and the list of
// all scenarios with their status. The choice is kept in the configuration
// row (`OSTRELINA_INI.CENARIO_ATIVO`) so the next start opens on it. The
// module also changes a scenario's status, lists recently used scenarios,
// searches scenarios by text, client, farm or period, deletes a scenario
// and takes a saved scenario back to editing (its stored results go).

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace ostrelina {

class Connection;

// Scenario status codes.
enum ScenarioStatus {
  scNaoConfigurado = 1,
  scConfigurado = 2,
  scExecutado = 3,
  scGravado = 4,
  scBibliotecaAlterada = 5,  // library records used by the saved results changed
};

QString NomeStatusCenario(int status);

struct ScenarioListItem {
  int ID_CENARIO = 0;
  QString NOME_CENARIO;
  int ID_TIPO_CENARIO = 0;
  QString NOME_TIPO_CENARIO;
  int ID_FAZENDA = 0;
  QString NOME_FAZENDA;
  int ID_GRUPO_COTACAO = 0;
  QDateTime MOMENTO_SIMULACAO;  // null when never saved
  QDate DATA_INICIO, DATA_FIM;
  double TAXA_JUROS = 0, TAXA_DESCONTO = 0, PRECO_TERRA = 0;
  int STATUS_CENARIO = 0;
  QString DESCRICAO;
  QString IDENTIFICACAO_LOTE;
  int SELECIONADO = 0;  // in memory only
  QDate DATA_CRIACAO;
  QDateTime DATA_ULTIMO_ACESSO;
};

struct RecentScenario {
  int ID_CENARIO = 0;
  QString NOME_CENARIO;
  QString DESCRICAO;
  QDateTime DATA_ULTIMO_ACESSO;
};

// One row per scenario and lot of the search window.
struct ScenarioQueryRow {
  int ID_CENARIO = 0;
  QString NOME_CENARIO, DESCRICAO;
  QDate DATA_INICIO, DATA_FIM;
  int DURACAO = 0;
  QDate DATA_CRIACAO;
  QDateTime DATA_ULTIMO_ACESSO;
  QString IDENTIFICACAO_LOTE;
  int QTDE_ANIMAIS = 0;
  double PESO_INIC_MED = 0, PESO_FINAL_ANIMAL = 0;
  QString NOME_FAZENDA;
  int TIPO = 0;  // 1 "Recria e Engorda" (a farm's), 0 "Dieta" (formulation)
};

struct FeedingPeriod {
  int ID_CENARIO = 0, ID_LOTE = 0, TIPO_MANEJO = 0;
  QDate DATA_INICIO, DATA_FIM;
  int DURACAO = 0;
  double CUSTO_OPER_EXCETO_ALIMENTACAO = 0;
  std::optional<double> QTDE_MATERIA_ORIGINAL;
  QString INGESTAO_VOLUNTARIA, NOME_DIETA;
  std::optional<double> EFICIENCIA_PASTEJO;
  std::optional<int> MASSA_RESID_FORRAGEM;
  QString PERIODO_FIXO_PASTEJO, NOME_CULTIVO;
  std::optional<double> CUSTO_OPORT_PASTAGEM;
};

struct ScenarioTechnology {
  QString NOME_TECNOLOGIA;
  QDate DATA_INICIO, DATA_FIM;
  int DURACAO = 0;
  double PRECO = 0;
  double FATOR_MANTENCA = 0, FATOR_IMS = 0, FATOR_GANHO_MAGRO = 0, FATOR_PESO_ADULTO = 0,
         FATOR_EFICIENCIA_RUMINAL = 0;
};

class ActiveScenario {
public:
  // Search pages' choices.
  enum TextOption { otNome = 0, otDescricao = 1 };
  enum CodeOption { ocCliente = 0, ocFazenda = 1 };
  enum DateOption { odCriacao = 0, odInicio = 1, odUltimoAcesso = 2 };

  explicit ActiveScenario(Connection& conexao);

  int CenarioAtivo() const { return cenario_ativo_; }
  // Makes a scenario active, remembers it in the configuration row and
  // records the moment of access.
  void SetCenarioAtivo(int codigo);
  // The type of the active scenario (its kind of run), -1 when none.
  int TipoCenario() const { return tipo_cenario_; }
  // The stored active scenario of the configuration row (-1 when none or
  // when it no longer exists).
  int CenarioGuardado() const;

  // The list of the farms' scenarios (key > 0), by name.
  void RecuperarCenario();
  const std::vector<ScenarioListItem>& Lista() const { return lista_; }
  const ScenarioListItem* Cenario(int codigo) const;
  const ScenarioListItem* Ativo() const { return Cenario(cenario_ativo_); }
  void SelecionarCenario(int codigo, bool atualizarData);
  void AtualizarListaCenario(int codigoCenarioAtivo);

  // A scenario of the list by key ("12") or by exact name (any letter
  // case); nullopt when none matches. Throws EDatabaseError when a name
  // matches scenarios of several farms.
  std::optional<int> EncontrarCenario(const QString& chaveOuNome) const;

  // Sets the active scenario's status. Status 3 ("Executado") stays in
  // memory; the others are stored at once. Leaving 4 clears the moment of
  // the last saved run.
  void TrocarEstadoCenario(int estado);

  // At most 15 scenarios last used before the active one, newest first.
  std::vector<RecentScenario> CenariosRecentes() const;

  // Searches. Text: names (or descriptions) that begin with `texto`, in any
  // letter case (wildcards in the text are taken literally). Code: by
  // client or farm. Period: from `inicio` (null: the beginning) to the whole
  // of the day `fim`. `PrimeirosCenarios` gives the 20 last accessed.
  std::vector<ScenarioQueryRow> PrimeirosCenarios() const;
  std::vector<ScenarioQueryRow> PesquisarTexto(const QString& texto, TextOption opcao) const;
  std::vector<ScenarioQueryRow> PesquisarCodigo(int codigo, CodeOption opcao) const;
  std::vector<ScenarioQueryRow> PesquisarData(const QDate& inicio, const QDate& fim, DateOption opcao) const;

  // Lookup lists of the search: every farm (farm 0 excluded) and every
  // client, by name.
  struct ListItem {
    int Codigo = 0;
    QString Nome;
  };
  std::vector<ListItem> Fazendas() const;
  std::vector<ListItem> Clientes() const;

  std::vector<FeedingPeriod> ListarAlimentacao(int codigoCenario) const;
  std::vector<ScenarioTechnology> ListarTecnologia(int codigoCenario) const;

  // Deletes a scenario after the person confirms ("Deseja realmente excluir
  // o cenário %s?"); its lots, feeding plan and stored results go with it.
  // When it was the active scenario, the first other scenario of the same
  // farm (else of the list) becomes active, or none. False when nothing was
  // deleted.
  bool ExcluirCenario(int codigoCenario);

  // Takes a saved scenario back to editing: its stored results (values and
  // objects) are deleted and its status becomes 2, in one transaction.
  void Reeditar(int codigoCenario);

private:
  std::vector<ScenarioQueryRow> Consultar(const QString& condicao, const QVariantList& valores, int limite) const;
  void GuardarCenarioAtivo();

  Connection& conexao_;
  int cenario_ativo_ = -1;
  int tipo_cenario_ = -1;
  std::vector<ScenarioListItem> lista_;
};

}  // namespace ostrelina
