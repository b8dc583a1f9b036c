#include "workflow/stored_results.h"

#include <cmath>

#include "kernel/data_store.h"
#include "kernel/scenario_frame.h"
#include "kernel/variables.h"
#include "workflow/scenario_life_cycle.h"

namespace ostrelina {
namespace {

std::optional<double> Mostravel(double value) {
  if (std::isnan(value) || value == kMissingValue) return std::nullopt;
  return value;
}

}  // namespace

void StoredResults::Limpar() {
  estaticos_.clear();
  dinamicos_.clear();
  series_.clear();
}

void StoredResults::ObterResultados(const BaseScenario& cenario, const DynDataStore& store) {
  Limpar();
  // Whole-run and per-period figures are told apart by the same rule as
  // the command line's.
  const int periods = ClosedPeriods(cenario);
  for (int i = 0; i < cenario.ResultCount(); ++i) {
    const PeriodResult& v = cenario.ResultVector(i);
    StaticResult row;
    row.ID_VARIAVEL = v.ID();
    row.NOME_VARIAVEL = v.Name();
    row.NOME_IMPRESSAO = v.PrintName();
    row.UNIDADE = v.VarUnit();
    row.ORDER_IMPRESSAO = v.PrintOrder();
    row.TIPO_VARIAVEL = v.VarType();
    if (HasWholeRunValue(v, periods)) {
      row.VALOR = Mostravel(v.Value());
      estaticos_.push_back(row);
    }
    if (!IsPerPeriodResult(v, periods)) continue;
    for (int k = 0; k < v.Count(); ++k) {
      row.PERIODO = k + 1;
      row.VALOR = Mostravel(v.ValueAt(k));
      estaticos_.push_back(row);
    }
  }

  const VariableVector& tempo = store.GetTimeVector();
  dinamicos_.reserve(static_cast<size_t>(store.Count()) * static_cast<size_t>(tempo.Count()));
  for (int s = 0; s < store.Count(); ++s) {
    const VariableVector& v = store.Vector(s);
    const auto* output = dynamic_cast<const OutputVariable*>(v.Variable());
    const int id = output ? output->ID() : 0;
    series_.push_back({id, output ? output->PrintName() : v.Name(), v.VarUnit()});
    for (int j = 0; j < v.Count(); ++j) {
      const double value = v.ValueAt(j);
      if (value == kMissingValue) continue;
      dinamicos_.push_back({id, tempo.ValueAt(j), value, s});
    }
  }
}

const char* StoredResults::NomeTipoVariavel(int tipo) {
  switch (tipo) {
    case 0: return "Geral";
    case 1: return "Animal";
    case 2: return "Economia";
    case 3: return "Pastagem";
    case 4: return "Nutrição";
    case 5: return "Confinamento";
    default: return "";
  }
}

}  // namespace ostrelina
