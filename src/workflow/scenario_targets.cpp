#include "workflow/scenario_targets.h"

#include "data/data_conexao.h"
#include "workflow/sql_rows.h"

namespace ostrelina {

RunTargets StoredScenarioTargets(TdtmdlConexao& conexao, int scenario) {
  using sql::Executar;
  const QSqlDatabase db = conexao.Conexao();
  RunTargets targets;
  QSqlQuery cenario = Executar(db, QStringLiteral("SELECT DATA_FIM FROM CENARIO WHERE ID_CENARIO = ?"), {scenario});
  if (!cenario.next()) return targets;
  if (!cenario.value(0).isNull()) targets.slaughterDate = sql::ParaDiaModelo(cenario.value(0).toDate());

  QSqlQuery lote = Executar(
      db, QStringLiteral("SELECT ID_LOTE, PESO_FINAL_ANIMAL FROM CENARIO_LOTE WHERE ID_CENARIO = ?"), {scenario});
  if (!lote.next()) return targets;
  const int idLote = lote.value(0).toInt();
  if (sql::Numero(lote.value(1)) > 0) targets.slaughterWeight = sql::Numero(lote.value(1));

  QSqlQuery periodos = Executar(
      db,
      QStringLiteral("SELECT M.TIPO_MANEJO, P.MASSA_RESID_FORRAGEM, P.PERIODO_FIXO_PASTEJO "
                     "FROM MANEJO_ALIMENTAR M "
                     "LEFT JOIN MA_PASTEJO P ON P.ID_CENARIO = M.ID_CENARIO AND P.ID_LOTE = M.ID_LOTE AND "
                     "P.DATA_INICIO = M.DATA_INICIO "
                     "WHERE M.ID_CENARIO = ? AND M.ID_LOTE = ? ORDER BY M.DATA_INICIO"),
      {scenario, idLote});
  while (periodos.next()) {
    // Grazing (2) and grazing with a supplement (3) aim at a residual unless
    // their length is fixed; none is set by 0 or an empty field.
    const int manejo = periodos.value(0).toInt();
    const bool fixo = periodos.value(2).toString().trimmed() != QLatin1String("N");
    const double residuo = sql::Numero(periodos.value(1));
    const bool alvo = (manejo == 2 || manejo == 3) && !fixo && residuo > 0;
    targets.residualByPeriod.push_back(alvo ? std::optional<double>(residuo) : std::nullopt);
  }
  return targets;
}

}  // namespace ostrelina
