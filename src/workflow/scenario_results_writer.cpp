#include "workflow/scenario_results_writer.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "data/connection.h"
#include "data/database_error.h"
#include "data/native_statements.h"
#include "kernel/data_store.h"
#include "kernel/scenario_frame.h"
#include "kernel/sim_object.h"
#include "kernel/variables.h"
#include "models/climate_data.h"
#include "models/economics.h"
#include "models/grazing_intake.h"
#include "models/herbage_fraction.h"
#include "models/paddock.h"
#include "models/paddock_list.h"
#include "models/pasture_accumulation.h"
#include "models/ration_list.h"
#include "models/mob_model.h"
#include "models/slaughter_prices.h"
#include "models/supplement.h"
#include "models/tabled_input.h"
#include "models/technology_adjustment.h"
#include "kernel/input_tables.h"
#include "workflow/sql_rows.h"

namespace ostrelina {
namespace {

// The simulation objects whose series are kept, in the order their object
// rows are written: the model class, the class name stored with the results,
// entity name, access path. The stored names are data that earlier results
// carry, so they stay fixed whatever the classes are called in the code.
struct ClasseObjeto {
  std::type_index tipo;
  const char* classe;
  const char* entidade;
  const char* acesso;
};
const std::vector<ClasseObjeto>& Classes() {
  static const std::vector<ClasseObjeto> classes = {
      {typeid(MobModel), "TSimMob", "Mob", "TSimMob"},
      {typeid(PaddockList), "TSimPaddocsList", "PaddocsList", "TSimPaddocsList"},
      {typeid(EconomicsModel), "TSimEconomics2", "Economics", "TSimEconomics2"},
      {typeid(RationList), "TSimRationList", "RationList", "TSimRationList"},
      {typeid(SimpleInputTable), "TSimSimpleInputTable", "SimpleInputTable", "TSimSimpleInputTable"},
      {typeid(ClimateData), "TClimateData", "ClimateData", "TClimateData"},
      {typeid(SlaughterPriceTable), "TSlaughterPrices2", "SlaughterPrices", "TSlaughterPrices"},
      {typeid(TechnologyAdjustment), "TTechnologyAdj", "TechnologyAdj", "TTechnologyAdj"},
      {typeid(GrazingIntakeModel), "TSimGrazingIntake", "GrazingIntake", "TSimGrazingIntake"},
      {typeid(PastureAccumulation), "TSimPastureAccumulation", "PastureAccumulation", "TSimPastureAccumulation"},
  };
  return classes;
}

// Stored class names of the other objects that may own series; they get an
// object row of their own on first use.
const char* NomeGravado(const SimObject* objeto) {
  if (!objeto) return "TSimObject";
  static const std::map<std::type_index, const char*> outras = {
      {typeid(PaddockModel), "TSimPaddock"},
      {typeid(HerbageFraction), "THerbageFraction"},
      {typeid(StaticSupplement), "TSimStaticSupplement"},
      {typeid(TabledInput), "TSimTabledInput"},
      {typeid(SimObjectList), "TSimObjectsList"},
      {typeid(SimObject), "TSimObject"},
  };
  const std::type_index tipo(typeid(*objeto));
  for (const ClasseObjeto& c : Classes()) {
    if (c.tipo == tipo) return c.classe;
  }
  const auto found = outras.find(tipo);
  return found != outras.end() ? found->second : "TSimObject";
}

// A value the columns cannot hold (infinite, undefined) is kept as -1, the
// mark of a value not given.
double Armazenavel(double value) { return std::isfinite(value) ? value : kMissingValue; }

class Gravacao {
public:
  Gravacao(Connection& conexao, NativeTransaction& transacao, int cenario)
      : conexao_(conexao), transacao_(transacao), cenario_(cenario) {}

  // Reserves `quantidade` consecutive result keys with one call and hands
  // them out in order: each value still has its own key from the generator.
  void ReservarChaves(int quantidade) {
    if (quantidade <= 0) return;
    QSqlQuery q = sql::Executar(conexao_.Conexao(),
                                QStringLiteral("SELECT GEN_ID(GERADOR_RESULTADO, %1) FROM RDB$DATABASE").arg(quantidade));
    if (!q.next()) throw EDatabaseError(QStringLiteral("O gerador GERADOR_RESULTADO não respondeu."));
    next_key_ = q.value(0).toLongLong() - quantidade + 1;
  }

  int InserirObjeto(const QString& entidade, const QString& acesso) {
    const int chave = conexao_.GerarCodigoObjeto();
    if (!objeto_) {
      objeto_ = std::make_unique<NativeStatement>(
          transacao_, QStringLiteral("INSERT INTO OBJETO (ID_OBJETO, ID_CENARIO, NOME_ENTIDADE, ACESSO_REGISTRO) "
                                     "VALUES (?, ?, ?, ?)"));
    }
    objeto_->SetInt32(0, chave);
    objeto_->SetInt32(1, cenario_);
    objeto_->SetText(2, entidade);
    objeto_->SetText(3, acesso);
    objeto_->Execute();
    return chave;
  }

  void PrepararValores() {
    insercao_ = std::make_unique<NativeStatement>(transacao_, QString::fromLatin1(kInsercao));
    QString parametros, corpo;
    for (int r = 0; r < kLote; ++r) {
      parametros += QStringLiteral("%1K%2 BIGINT = ?, O%2 INTEGER = ?, V%2 INTEGER = ?, "
                                   "T%2 DOUBLE PRECISION = ?, X%2 DOUBLE PRECISION = ?")
                        .arg(r ? QStringLiteral(", ") : QString())
                        .arg(r);
      corpo += QStringLiteral("INSERT INTO RESULTADO (ID_RESULTADO, ID_CENARIO, ID_OBJETO, ID_VARIAVEL, TEMPO, VALOR) "
                              "VALUES (:K%1, %2, :O%1, :V%1, :T%1, :X%1); ")
                   .arg(r)
                   .arg(cenario_);
    }
    lote_ = std::make_unique<NativeStatement>(transacao_,
                                              QStringLiteral("EXECUTE BLOCK (%1) AS BEGIN %2END").arg(parametros, corpo));
    pendentes_.reserve(kLote);
  }

  // Values go to the database in blocks of kLote rows, one execution each:
  // far fewer calls than one per value. A refused block is written again
  // value by value, so that the error names the refused value.
  void InserirValor(int objeto, int variavel, double tempo, double valor) {
    pendentes_.push_back({next_key_++, objeto, variavel, Armazenavel(tempo), Armazenavel(valor)});
    if (static_cast<int>(pendentes_.size()) == kLote) Descarregar();
  }

  void Descarregar() {
    if (pendentes_.empty()) return;
    if (static_cast<int>(pendentes_.size()) == kLote) {
      for (int r = 0; r < kLote; ++r) {
        const Valor& v = pendentes_[static_cast<size_t>(r)];
        lote_->SetInt64(5 * r, v.chave);
        lote_->SetInt32(5 * r + 1, v.objeto);
        lote_->SetInt32(5 * r + 2, v.variavel);
        lote_->SetDouble(5 * r + 3, v.tempo);
        lote_->SetDouble(5 * r + 4, v.valor);
      }
      try {
        lote_->Execute();
        pendentes_.clear();
        return;
      } catch (const EDatabaseError&) {
        // Written again one by one below, to name the refused value.
      }
    }
    for (const Valor& v : pendentes_) {
      insercao_->SetInt64(0, v.chave);
      insercao_->SetInt32(1, cenario_);
      insercao_->SetInt32(2, v.objeto);
      insercao_->SetInt32(3, v.variavel);
      insercao_->SetDouble(4, v.tempo);
      insercao_->SetDouble(5, v.valor);
      try {
        insercao_->Execute();
      } catch (const EDatabaseError& error) {
        // The database's message, a blank line and the command refused.
        throw EDatabaseError(QStringLiteral("%1\n\nINSERT INTO RESULTADO (ID_RESULTADO, ID_CENARIO, ID_OBJETO, "
                                            "ID_VARIAVEL, TEMPO, VALOR) VALUES (%2, %3, %4, %5, %6, %7)")
                                 .arg(error.Text())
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

  // The run's moment and status 4, in the same transaction.
  void MarcarGravado() {
    NativeStatement marcar(transacao_, QStringLiteral("UPDATE CENARIO SET MOMENTO_SIMULACAO = CURRENT_TIMESTAMP, "
                                                      "STATUS_CENARIO = 4 WHERE ID_CENARIO = ?"));
    marcar.SetInt32(0, cenario_);
    marcar.Execute();
  }

private:
  Connection& conexao_;
  NativeTransaction& transacao_;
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

  qlonglong next_key_ = 0;
  std::unique_ptr<NativeStatement> objeto_, insercao_, lote_;
  std::vector<Valor> pendentes_;
};

int IdDe(const VariableVector& v) {
  const auto* output = dynamic_cast<const OutputVariable*>(v.Variable());
  return output ? output->ID() : 0;
}

}  // namespace

void ScenarioResultsWriter::GravarResultadoSimulacao(const DynModelScenario& cenario, int codigoCenario,
                                                        int idTipoCenario) {
  if (idTipoCenario != 1) {
    throw EDatabaseError(QStringLiteral("Somente os resultados de cenários de recria e engorda podem ser gravados."));
  }
  const DynDataStore& store = cenario.GetDynDataStore();
  const VariableVector& tempo = store.GetTimeVector();

  // What will be written: every whole-run value, then each series' first
  // point and every later point that is not -1.
  int total = cenario.ResultCount();
  for (int s = 0; s < store.Count(); ++s) {
    const VariableVector& v = store.Vector(s);
    for (int j = 0; j < v.Count(); ++j) {
      if (j == 0 || v.ValueAt(j) != kMissingValue) ++total;
    }
  }
  qtde_resultados_ = total;
  int atual = 0;
  const int passoProgresso = std::max(1, total / 100);
  auto avancar = [&] {
    ++atual;
    if (progresso_ && (atual % passoProgresso == 0 || atual == total)) progresso_("Gravando Resultados...", atual, total);
  };

  // Rolled back when it goes without a commit: a failure, or a save given
  // up from the progress hook, leaves nothing of itself behind.
  NativeTransaction transacao(conexao_.Conexao());
  {
    Gravacao g(conexao_, transacao, codigoCenario);
    g.ReservarChaves(total);
    g.PrepararValores();

    const int objetoCenario =
        g.InserirObjeto(QStringLiteral("CENARIO"), QStringLiteral("ID_CENARIO = %1").arg(codigoCenario));
    for (int i = 0; i < cenario.ResultCount(); ++i) {
      const PeriodResult& r = cenario.ResultVector(i);
      g.InserirValor(objetoCenario, r.ID(), -1, r.Value());
      avancar();
    }

    std::map<std::string, int> objetos;
    for (const ClasseObjeto& c : Classes()) {
      objetos[c.classe] = g.InserirObjeto(QString::fromLatin1(c.entidade), QString::fromLatin1(c.acesso));
    }
    for (int s = 0; s < store.Count(); ++s) {
      const VariableVector& v = store.Vector(s);
      // Series of other objects get an object row of their own class.
      const std::string classe = NomeGravado(v.Source());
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
    g.MarcarGravado();
  }
  transacao.Commit();
}

}  // namespace ostrelina
