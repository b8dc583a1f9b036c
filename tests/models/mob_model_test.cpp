#include "models/mob_model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kernel/sim_control.h"
#include "common/sim_exceptions.h"
#include "support/recording_interaction.h"

namespace ostrelina {
namespace {

// A Nelore steer of 300 kg (breed mature weight 550 kg), condition 5.
MobParameters NeloreSteer() {
  MobParameters p;
  p.AcessoRegistro = "lote-1";
  p.PesoAdulto = 550;
  p.CoefPesoMaturidadeCategoria = 1;
  p.CoefMantenca = 0.9;
  p.PesoInicialMedio = 300;
  p.CondCorpMed = 5;
  p.Rendimento = 52;
  p.NAnimais = 100;
  return p;
}

// A mob on the clock eating a fixed diet given as plain values.
struct MobOnDiet : ::testing::Test {
  testing::RecordingInteraction ui;
  SimulationControl clock;
  MobModel& mob = clock.CreateOwned<MobModel>();
  Extended me = 2.6, cp = 13, dip = 9, dmi = 7.5;

  void SetUp() override {
    clock.SetInitTime(EncodeDate(2026, 5, 1));
    mob.SetState(NeloreSteer());
    mob.LinkIngestaME(&me);
    mob.LinkIngestaCP(&cp);
    mob.LinkIngestaDIP(&dip);
    mob.LinkDMI(&dmi);
  }
  void RunDays(double days) {
    clock.SetEndTime(days);
    clock.Run();
  }
};

TEST_F(MobOnDiet, StartsFromTheEnteredWeightAndCondition) {
  clock.SetEndTime(1);
  clock.InitSimulation();
  EXPECT_NEAR(mob.OutBCS().Value(), 5, 1e-6) << "composition from condition and back";
  EXPECT_NEAR(mob.OutCurrLW().Value(), 300, 1e-9);
  EXPECT_EQ(mob.OutAccLWG().Value(), 0);
  EXPECT_EQ(mob.OutInstLWG().Value(), -1) << "not computed before the first day";
  // Protein at maturity 385 x (0.0461 / 0.143)^1.37.
  EXPECT_NEAR(mob.OutMaturity().Value() * 81.6397, mob.OutBodyProtein().Value(), 1e-2);
  EXPECT_EQ(mob.OutKReq().Value(), 0.8);
  EXPECT_EQ(mob.OutZnReq().Value(), 30);
  // Initial fat from condition 5: 22.75 % of the empty body of 0.891 x 288 kg.
  const double sbw = 0.96 * 300, ebw = 0.891 * sbw;
  const double fatPercent = (0.0833 * 5 + 0.333) * (sbw * 750 / 550 - 54.6) / (0.01 * sbw + 8.26);
  EXPECT_NEAR(mob.OutBodyFat().Value(), fatPercent * ebw / 100, 1e-9);
}

TEST_F(MobOnDiet, GoodRationGrowsASteerAtAPlausibleRate) {
  RunDays(200);
  ASSERT_FALSE(clock.Aborted()) << clock.AbortMessage();
  // A 300 kg Nelore steer on 7.5 kg DM of a 71 % TDN diet: 0.6 to 1.2 kg/day.
  EXPECT_GT(mob.OutAvgLWG().Value(), 0.6);
  EXPECT_LT(mob.OutAvgLWG().Value(), 1.2);
  EXPECT_NEAR(mob.OutAccLWG().Value(), mob.OutCurrLW().Value() - 300, 1e-9);
  EXPECT_NEAR(mob.OutAccCWTGain().Value(), mob.OutAccLWG().Value() * 0.52, 1e-9);
  EXPECT_NEAR(mob.OutAccDMI().Value(), 7.5 * 200, 1e-6);
  EXPECT_NEAR(mob.OutAvgDMI().Value(), 7.5, 1e-9);
  EXPECT_NEAR(mob.OutMethane().Value(), 7.5 * 17, 1e-9);
  EXPECT_GT(mob.OutBCS().Value(), 5) << "a growing steer fattens";
  // Requirements in a sensible range for such a steer.
  EXPECT_GT(mob.OutCPReq().Value(), 8);
  EXPECT_LT(mob.OutCPReq().Value(), 16);
  EXPECT_GT(mob.OutCaReq().Value(), 0.1);
  EXPECT_LT(mob.OutCaReq().Value(), 0.8);
  EXPECT_TRUE(ui.warnings.empty());
}

TEST_F(MobOnDiet, StarvingMobLosesWeightUntilItCannotSurvive) {
  // A third of maintenance: 1 kg DM of a 55 % TDN diet for a 300 kg steer.
  me = 2.0;
  dmi = 1.0;
  RunDays(1000);
  ASSERT_TRUE(clock.Aborted());
  EXPECT_EQ(ui.warnings, (std::vector<std::string>{
      "A simulação foi abortada. A dieta não atende minimamente  às condições para "
      "sobrevivência dos animais. \r\nPor favor, considere utilizar outra dieta ou reduzir a "
      "taxa de lotação da pastagem"}));
  EXPECT_LT(clock.CurrentTime(), 1000);
  EXPECT_LT(mob.OutCurrLW().Value(), 300);
  EXPECT_LT(mob.OutAccLWG().Value(), 0);
  EXPECT_FALSE(std::isnan(mob.OutCurrLW().Value()));
}

TEST_F(MobOnDiet, ZeroEnergyDietAbortsTheRun) {
  me = 0;
  RunDays(10);
  EXPECT_TRUE(clock.Aborted());
  EXPECT_EQ(clock.AbortMessage(),
            "A simulação foi abortada. A dieta dos animais tem concentração energética igual a "
            "zero. \r\nPor favor, modifique a dieta dos animais.");
}

TEST_F(MobOnDiet, FinalWeightEndsTheRunOnlyWhenGiven) {
  mob.SetFinalLW(320);
  RunDays(200);
  EXPECT_FALSE(clock.Aborted());
  EXPECT_LT(clock.CurrentTime(), 60);
  EXPECT_GT(mob.OutCurrLW().Value(), 320);
  EXPECT_LT(mob.OutCurrLW().Value(), 322) << "stops on the first day above the final weight";

  SimulationControl other;
  MobModel& noFinal = other.CreateOwned<MobModel>();
  noFinal.SetState(NeloreSteer());
  noFinal.SetFinalLW(-1);
  noFinal.LinkIngestaME(&me);
  noFinal.LinkIngestaCP(&cp);
  noFinal.LinkIngestaDIP(&dip);
  noFinal.LinkDMI(&dmi);
  other.SetEndTime(30);
  other.Run();
  EXPECT_EQ(other.CurrentTime(), 30) << "no final weight: the run ends by time";
}

TEST_F(MobOnDiet, TechnologyMultipliersChangeGrowth) {
  RunDays(100);
  const double plainGain = mob.OutAccLWG().Value();

  SimulationControl other;
  MobModel& promoted = other.CreateOwned<MobModel>();
  promoted.SetState(NeloreSteer());
  Extended leanGain = 1.1, maintenance = 0.95, one = 1;
  promoted.LinkIngestaME(&me);
  promoted.LinkIngestaCP(&cp);
  promoted.LinkIngestaDIP(&dip);
  promoted.LinkDMI(&dmi);
  promoted.LinkTechSMult(&leanGain);
  promoted.LinkTechMaintMult(&maintenance);
  promoted.LinkTechMatureWeightMult(&one);
  promoted.LinkTechRumenEffMult(&one);
  other.SetEndTime(100);
  other.Run();
  EXPECT_GT(promoted.OutAccLWG().Value(), plainGain);
}

TEST(SimMob, RefusesAnimalsThatCannotExist) {
  struct Case { const char* what; void (*change)(MobParameters&); const char* message; };
  const Case cases[] = {
      {"negative weight", [](MobParameters& p) { p.PesoInicialMedio = -5; }, "Peso vivo inicial deve ser maior que zero"},
      {"mature below current", [](MobParameters& p) { p.PesoAdulto = 280; }, "Peso adulto (280 kg) deve ser maior que o peso vivo inicial (300 kg)"},
      {"category factor", [](MobParameters& p) { p.CoefPesoMaturidadeCategoria = 0.5; }, "Peso adulto (275 kg)"},
      {"condition score", [](MobParameters& p) { p.CondCorpMed = 0; }, "Condição corporal deve estar entre 1 e 9"},
      {"dressing", [](MobParameters& p) { p.Rendimento = 0; }, "Rendimento de carcaça"},
      {"maintenance", [](MobParameters& p) { p.CoefMantenca = 0; }, "Coeficiente de mantença"},
      {"no animals", [](MobParameters& p) { p.NAnimais = 0; }, "pelo menos um animal"},
      {"calf too light for its breed", [](MobParameters& p) { p.PesoInicialMedio = 30; p.PesoAdulto = 800; }, "baixo demais"},
  };
  for (const auto& c : cases) {
    MobModel mob(nullptr);
    MobParameters p = NeloreSteer();
    c.change(p);
    try {
      mob.SetState(p);
      ADD_FAILURE() << c.what << " was accepted";
    } catch (const Exception& e) {
      EXPECT_NE(e.Message().find(c.message), std::string::npos) << c.what << ": " << e.Message();
    }
  }
}

TEST(SimMob, UnlinkedDietInputsAreNamed) {
  MobModel mob(nullptr);
  mob.SetState(NeloreSteer());
  try {
    mob.Initialize();
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Input IngestaME não conectado não foi conectado à classe MobModel");
  }
  Extended me = 2.5;
  mob.LinkIngestaME(&me);
  EXPECT_THROW(mob.Initialize(), Exception);
  try {
    mob.Initialize();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Input IngestaDIP não conectado não foi conectado à classe MobModel");
  }
}

TEST(SimMob, StateTextListsParametersAndPools) {
  MobModel mob(nullptr);
  mob.SetState(NeloreSteer());
  const std::string text = mob.GetStateStr();
  EXPECT_EQ(text.rfind("Grazing = False\r\nInitial LW = 300\r\nFinal LW = -1\r\nMatureLW = 550\r\n", 0), 0u);
  EXPECT_NE(text.find("Maintenance Parameter = 0,0693\r\n"), std::string::npos);
  EXPECT_NE(text.find("Fat mass = "), std::string::npos);
}

}  // namespace
}  // namespace ostrelina
