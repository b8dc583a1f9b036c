// The monthly accumulation rates estimated from the library on a real
// embedded database: the demonstration farm's plots, the shipped normals of
// its station and the shipped forage species; and the inputs the estimator
// cannot take, refused with a message naming what is missing.
#include <gtest/gtest.h>

#include <cmath>

#include "models/pasture_growth_estimator.h"
#include "workflow/pasture_growth_estimate.h"
#include "workflow/record_refusal.h"
#include "workflow_fixture.h"

namespace ostrelina::testing {
namespace {

constexpr int kPlot = 1;      // "Piquete 1 - Marandu", demonstration farm
constexpr int kMarandu = 1;

class PastureGrowthEstimateTest : public WorkflowDatabase {
protected:
  QString Refusal(const std::array<double, 12>& nitrogen = {}) {
    try {
      EstimatePastureGrowth(conexao_->Conexao(), kPlot, kMarandu, 10, nitrogen);
    } catch (const ERecordRefused& refusal) {
      return refusal.Text();
    }
    return {};
  }
};

// The inputs are the stored rows, month by month; the figures are the
// estimator's on them, with more growth where nitrogen is given.
TEST_F(PastureGrowthEstimateTest, TheStationsNormalsDriveTheEstimate) {
  const PastureGrowthInputs in = ReadPastureGrowthInputs(conexao_->Conexao(), kPlot, kMarandu);
  EXPECT_NEAR(in.latitude, -20.4697, 1e-9);
  EXPECT_DOUBLE_EQ(in.soil_capacity,
                   Scalar(QStringLiteral("SELECT S.CAP_ARMAZENAMENTO FROM GLEBA G JOIN SOLO S ON S.ID_SOLO = G.ID_SOLO "
                                         "WHERE G.ID_GLEBA = ?"),
                          {kPlot})
                       .toDouble());
  EXPECT_EQ(in.growth_per_degree, 100);
  for (int m = 1; m <= 12; ++m) {
    EXPECT_DOUBLE_EQ(in.rain[m - 1], Scalar(QStringLiteral("SELECT PRECIPTACAO FROM CLIMA WHERE ID_ESTACAO = '83611' "
                                                           "AND EXTRACT(MONTH FROM DATA_CLIMA) = ?"),
                                            {m})
                                         .toDouble())
        << m;
  }
  std::array<double, 12> nitrogen{};
  nitrogen[0] = 50;
  const GrowthEstimate estimate = EstimatePastureGrowth(conexao_->Conexao(), kPlot, kMarandu, 10, nitrogen);
  SimpleDmarModel model;
  SetUpGrowthModel(model, in, 10, nitrogen);
  model.Calculate();
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(estimate[m - 1].rain_fed, model.DMAR(m)) << m;
    EXPECT_EQ(estimate[m - 1].irrigated, model.PotDMAR(m)) << m;
    EXPECT_EQ(estimate[m - 1].isna, model.ISNA(m) * 100) << m;
    EXPECT_GE(estimate[m - 1].irrigated, estimate[m - 1].rain_fed) << m;
  }
  const GrowthEstimate without = EstimatePastureGrowth(conexao_->Conexao(), kPlot, kMarandu, 10, {});
  EXPECT_GT(estimate[0].irrigated, without[0].irrigated);
  EXPECT_EQ(estimate[5].irrigated, without[5].irrigated);
  EXPECT_GT(without[0].rain_fed, 0);
}

TEST_F(PastureGrowthEstimateTest, WhatTheEstimateLacksIsNamed) {
  Exec(QStringLiteral("DELETE FROM CLIMA WHERE ID_ESTACAO = '83611' AND EXTRACT(MONTH FROM DATA_CLIMA) = 3"));
  const QString station =
      Scalar(QStringLiteral("SELECT NOME_ESTACAO FROM ESTACAO WHERE ID_ESTACAO = '83611'")).toString().trimmed();
  EXPECT_EQ(Refusal(), QStringLiteral("A estação \"%1\" não tem as normais climáticas de março; complete-as em Dados "
                                      "Climáticos antes de estimar.")
                           .arg(station));

  Exec(QStringLiteral("UPDATE GLEBA SET ID_SOLO = NULL WHERE ID_GLEBA = 1"));
  EXPECT_EQ(Refusal(), QStringLiteral("O piquete \"Piquete 1 - Marandu\" não tem solo com capacidade de armazenamento "
                                      "de água informada."));

  Exec(QStringLiteral("UPDATE FAZENDA SET ID_ESTACAO = NULL WHERE ID_FAZENDA = 1"));
  EXPECT_EQ(Refusal(), QStringLiteral("A fazenda \"Fazenda Demonstração\" não tem estação meteorológica. Informe a "
                                      "estação no cadastro da fazenda para estimar as taxas de acúmulo."));
}

}  // namespace
}  // namespace ostrelina::testing
