#include "workflow/gravar_resultados.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>
#include <map>
#include <vector>

#include "data/data_conexao.h"
#include "data/database_error.h"
#include "kernel/data_store.h"
#include "kernel/scenario_frame.h"
#include "kernel/sim_object.h"
#include "kernel/variables.h"
#include "workflow/sql_rows.h"

namespace ostrelina {
namespace {

// The simulation objects whose series are kept, in the order their object
// rows are written: class, entity name, access path.
struct ClasseObjeto {
  const char* classe;
  const char* entidade;
  const char* acesso;
};
constexpr ClasseObjeto kClasses[] = {
    {"TSimMob", "Mob", "TSimMob"},
    {"TSimPaddocsList", "PaddocsList", "TSimPaddocsList"},
    {"TSimEconomics2", "Economics", "TSimEconomics2"},
    {"TSimRationList", "RationList", "TSimRationList"},
    {"TSimSimpleInputTable", "SimpleInputTable", "TSimSimpleInputTable"},
    {"TClimateData", "ClimateData", "TClimateData"},
    {"TSlaughterPrices2", "SlaughterPrices", "TSlaughterPrices"},
    {"TTechnologyAdj", "TechnologyAdj", "TTechnologyAdj"},
    {"TSimGrazingIntake", "GrazingIntake", "TSimGrazingIntake"},
    {"TSimPastureAccumulation", "PastureAccumulation", "TSimPastureAccumulation"},
};

// A value the columns cannot hold (infinite, undefined) is kept as -1, the
// mark of a value not given.
double Armazenavel(double value) { return std::isfinite(value) ? value : kMissingValue; }

class Gravacao {
public:
  Gravacao(TdtmdlConexao& conexao, int cenario) : conexao_(conexao), db_(conexao.Conexao()), cenario_(cenario) {}

  // Reserves `quantidade` consecutive result keys with one call and hands
  // them out in order: each value still has its own key from the generator.
  void ReservarChaves(int quantidade) {
    if (quantidade <= 0) return;
    QSqlQuery q = sql::Executar(db_, QStringLiteral("SELECT GEN_ID(GERADOR_RESULTADO, %1) FROM RDB$DATABASE")
                                         .arg(quantidade));
    if (!q.next()) throw EDatabaseError(QStringLiteral("O gerador GERADOR_RESULTADO não respondeu."));
    proximaChave_ = q.value(0).toLongLong() - quantidade + 1;
  }

  int InserirObjeto(const QString& entidade, const QString& acesso) {
    const int chave = conexao_.GerarCodigoObjeto();
    sql::Executar(db_,
                  QStringLiteral("INSERT INTO OBJETO (ID_OBJETO, ID_CENARIO, NOME_ENTIDADE, ACESSO_REGISTRO) "
                                 "VALUES (?, ?, ?, ?)"),
                  {chave, cenario_, entidade, acesso});
    return chave;
  }

  void PrepararValores() {
    insercao_ = Preparar(kInsercao);
    QString parametros, corpo;
    for (int r = 0; r < kLote; ++r) {
      // Quoted names keep ":K0" from being read as a named placeholder by
      // the SQL layer, which would rewrite the block's own variables.
      parametros += QStringLiteral("%1\"K%2\" BIGINT = ?, \"O%2\" INTEGER = ?, \"V%2\" INTEGER = ?, "
                                   "\"T%2\" DOUBLE PRECISION = ?, \"X%2\" DOUBLE PRECISION = ?")
                        .arg(r ? QStringLiteral(", ") : QString())
                        .arg(r);
      corpo += QStringLiteral("INSERT INTO RESULTADO (ID_RESULTADO, ID_CENARIO, ID_OBJETO, ID_VARIAVEL, TEMPO, VALOR) "
                              "VALUES (:\"K%1\", %2, :\"O%1\", :\"V%1\", :\"T%1\", :\"X%1\"); ")
                   .arg(r)
                   .arg(cenario_);
    }
    lote_ = Preparar(QStringLiteral("EXECUTE BLOCK (%1) AS BEGIN %2END").arg(parametros, corpo));
    pendentes_.reserve(kLote);
  }

  // Values go to the database in blocks of kLote rows, one statement each:
  // far fewer calls than a statement per value. A refused block is written
  // again value by value, so that the error names the refused value.
  void InserirValor(int objeto, int variavel, double tempo, double valor) {
    pendentes_.push_back({proximaChave_++, objeto, variavel, Armazenavel(tempo), Armazenavel(valor)});
    if (static_cast<int>(pendentes_.size()) == kLote) Descarregar();
  }

  void Descarregar() {
    if (pendentes_.empty()) return;
    if (static_cast<int>(pendentes_.size()) == kLote) {
      for (int r = 0; r < kLote; ++r) {
        const Valor& v = pendentes_[static_cast<size_t>(r)];
        lote_.bindValue(5 * r, v.chave);
        lote_.bindValue(5 * r + 1, v.objeto);
        lote_.bindValue(5 * r + 2, v.variavel);
        lote_.bindValue(5 * r + 3, v.tempo);
        lote_.bindValue(5 * r + 4, v.valor);
      }
      if (lote_.exec()) {
        pendentes_.clear();
        return;
      }
    }
    for (const Valor& v : pendentes_) {
      insercao_.bindValue(0, v.chave);
      insercao_.bindValue(1, cenario_);
      insercao_.bindValue(2, v.objeto);
      insercao_.bindValue(3, v.variavel);
      insercao_.bindValue(4, v.tempo);
      insercao_.bindValue(5, v.valor);
      if (!insercao_.exec()) {
        // The database's message, a blank line and the command refused.
        throw EDatabaseError(QStringLiteral("%1\n\nINSERT INTO RESULTADO (ID_RESULTADO, ID_CENARIO, ID_OBJETO, "
                                            "ID_VARIAVEL, TEMPO, VALOR) VALUES (%2, %3, %4, %5, %6, %7)")
                                 .arg(insercao_.lastError().text())
                                 .arg(v.chave)
                                 .arg(cenario_)
                                 .arg(v.objeto)
                                 .arg(v.variavel)
                                 .arg(v.tempo)
                                 .arg(v.valor));
      }
    }
    pendentes_.clear();
  }

private:
  TdtmdlConexao& conexao_;
  QSqlDatabase db_;
  int cenario_;
  struct Valor {
    qlonglong chave;
    int objeto, variavel;
    double tempo, valor;
  };
  static constexpr int kLote = 200;
  static constexpr const char* kInsercao =
      "INSERT INTO RESULTADO (ID_RESULTADO, ID_CENARIO, ID_OBJETO, ID_VARIAVEL, TEMPO, VALOR) "
      "VALUES (?, ?, ?, ?, ?, ?)";

  QSqlQuery Preparar(const QString& statement) {
    QSqlQuery query(db_);
    if (!query.prepare(statement)) throw EDatabaseError(query.lastError().text());
    return query;
  }

  qlonglong proximaChave_ = 0;
  QSqlQuery insercao_, lote_;
  std::vector<Valor> pendentes_;
};

int IdDe(const TVariableVector& v) {
  const auto* output = dynamic_cast<const TOutputVariable*>(v.ModelVariable());
  return output ? output->ID() : 0;
}

}  // namespace

void TGravarResultadosCenario::GravarResultadoSimulacao(const TDynModelScenario& cenario, int codigoCenario,
                                                        int idTipoCenario) {
  if (idTipoCenario != 1) {
    throw EDatabaseError(QStringLiteral("Somente os resultados de cenários de recria e engorda podem ser gravados."));
  }
  const TDynDataStore& store = cenario.GetDynDataStore();
  const TVariableVector& tempo = store.GetTimeVector();

  // What will be written: every whole-run value, then each series' first
  // point and every later point that is not -1.
  int total = cenario.ResultCount();
  for (int s = 0; s < store.Count(); ++s) {
    const TVariableVector& v = store.Vector(s);
    for (int j = 0; j < v.Count(); ++j) {
      if (j == 0 || v.ValueAt(j) != kMissingValue) ++total;
    }
  }
  FQtdeResultados = total;
  int atual = 0;
  const int passoProgresso = std::max(1, total / 100);
  auto avancar = [&] {
    ++atual;
    if (FProgresso && (atual % passoProgresso == 0 || atual == total)) FProgresso("Gravando Resultados...", atual, total);
  };

  QSqlDatabase db = FConexao.Conexao();
  if (!db.transaction()) throw EDatabaseError(db.lastError().text());
  try {
    Gravacao g(FConexao, codigoCenario);
    g.ReservarChaves(total);
    g.PrepararValores();

    const int objetoCenario =
        g.InserirObjeto(QStringLiteral("CENARIO"), QStringLiteral("ID_CENARIO = %1").arg(codigoCenario));
    for (int i = 0; i < cenario.ResultCount(); ++i) {
      const TVariableVectorPeriod& r = cenario.ResultVector(i);
      g.InserirValor(objetoCenario, r.ID(), -1, r.Value());
      avancar();
    }

    std::map<std::string, int> objetos;
    for (const ClasseObjeto& c : kClasses) {
      objetos[c.classe] = g.InserirObjeto(QString::fromLatin1(c.entidade), QString::fromLatin1(c.acesso));
    }
    for (int s = 0; s < store.Count(); ++s) {
      const TVariableVector& v = store.Vector(s);
      // Series of other objects get an object row of their own class.
      const std::string classe = v.SimObject() ? v.SimObject()->ClassName() : std::string("TSimObject");
      auto found = objetos.find(classe);
      if (found == objetos.end()) {
        const QString nome = QString::fromStdString(classe);
        found = objetos.emplace(classe, g.InserirObjeto(nome.mid(nome.startsWith(QLatin1Char('T')) ? 1 : 0), nome))
                    .first;
      }
      const int id = IdDe(v);
      for (int j = 0; j < v.Count(); ++j) {
        const double valor = v.ValueAt(j);
        if (j != 0 && valor == kMissingValue) continue;
        g.InserirValor(found->second, id, tempo.ValueAt(j), valor);
        avancar();
      }
    }

    g.Descarregar();
    sql::Executar(db,
                  QStringLiteral("UPDATE CENARIO SET MOMENTO_SIMULACAO = ?, STATUS_CENARIO = 4 WHERE ID_CENARIO = ?"),
                  {QDateTime::currentDateTime(), codigoCenario});
    if (!db.commit()) throw EDatabaseError(db.lastError().text());
  } catch (...) {
    db.rollback();
    throw;
  }
}

}  // namespace ostrelina
