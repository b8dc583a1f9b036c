#pragma once
// The façade through which a growing/finishing scenario is assembled from
// plain records (animals, economics, technologies, prices, climate, paddocks
// with their herbage, growth rates, rations, the feeding plan) and run. The
// database loader, the scenario files and the diet tools all drive it.

#include <memory>
#include <string>

#include "common/currency.h"
#include "kernel/scenario_frame.h"
#include "models/nutrient_profile.h"
#include "scenario/growing_finishing_model.h"

namespace ostrelina {

enum class FeedingType { ftFeedlot, ftGrazing, ftGrazingAndSuppl };
// Accepted for compatibility; they select nothing.
enum class DmiModel { dmDMINDFperc, dmDMINRC };
enum class PgrModel { pmPGRRec, pmPGRDD };

class GrowingFinishingScenario : public DynModelScenario {
public:
  GrowingFinishingScenario();
  ~GrowingFinishingScenario() override;

  // Call before ConfigBovine: whether the mob ends the run at its final weight.
  void ConfigEndSim(bool lastMobLW) { last_mob_lw_ = lastMobLW; }
  void ConfigBovine(const std::string& acessoRegistro, double coefPesoMaturidadeCategoria,
                    int pesoAdulto, double coefMantenca, double coefIMS, double coefPB,
                    double pesoInicialMedio, double condCorpMed, double rendimento, double ajusteIMS,
                    double ajustePB, double finalLW, int nAnimais);
  void ConfigEconomics(double animalPurchasePrice, double nonAnimalCapital, double monthlyCostperHead,
                       double discountRate);
  void AddTechnology(int startDay, int endDay, double techDailyCost, double techDMIMult,
               double techSMult, double techMatWtMult, double techMaintMult,
               double techRumenEffMult);
  // Class 1 weaned male, 2 weaned female, 3 lean male, 4 lean female, 5 fat
  // male, 6 fat female; other classes are ignored.
  void AddCattleSlaughterPrice(int idCategoria, double time, Currency price);
  void AddClimateRecord(int month, double tmin, double tmed, double tmax, double rainfall, double rad);
  // False (and nothing added) when the code already exists.
  bool AddPaddock(int paddockCode, double paddockArea, double pastureLBT, double pastureUBT,
                  double pasturePGRDDSlope, double initialLeafMass, double initialStemMass,
                  double initialDeadMass);
  bool ExistPaddock(int paddockID) const { return Model().ExistPaddock(paddockID); }
  // Herbage-fraction composition; degradable protein as % of crude protein.
  void ConfigLeaf(int paddockCode, int feedCode, const NutrientProfile& contents);
  void ConfigStem(int paddockCode, int feedCode, const NutrientProfile& contents);
  void ConfigDead(int paddockCode, int feedCode, const NutrientProfile& contents);
  void AddPastureAccumulationRecord(int idCultivo, int month, double txAcumulo);
  // A ration; degradable protein as % of crude protein.
  void AddDiet(int dietId, const std::string& dietName, Currency omPrice, const NutrientProfile& contents,
               double crescimentoMicrobiano);
  void AddFeedingRecFeedlot(FeedingType feedingType, double startTime, int rationCode,
                            double qtyOffered, double lossesPerc, double dailyOperCost);
  void AddFeedingRecGrazing(FeedingType feedingType, double startTime, int paddockCode,
                            double grazingEff, double residualMass, double moPastureOportunityCost,
                            double dailyOperCost);
  void AddFeedingRecSupplGrazing(FeedingType feedingType, double startTime, int paddockCode,
                                 bool fixedDMI, double grazingEff, double residualMass,
                                 int supplementCode, double qtyOffered, double lossesPerc,
                                 double moPastureOportunityCost, double dailyOperCost);
  void ConfigDMIModel(DmiModel, double, double, double, double) {}
  void ConfigPGRModel(PgrModel) {}
  void AddDmiRecord(double, double) {}

  // The run's charts: live weight, gains, intake against requirements,
  // herbage masses and rates, body condition and fat.
  std::vector<ChartDefinition> ChartDefinitions() const override;
  // The model's own outputs, read live.
  PeriodResult& ResultVector(int index) const override { return Model().Result(index); }

  GrowingFinishingModel& Model() const { return *model_; }
  int FutureEventCount() const { return sim_control_->FEC().Count(); }
  int PeriodCount() const { return model_->PeriodCount(); }

private:
  void CreateResults() override;
  void RegisterStoredSeries();

  bool last_mob_lw_ = true;
  GrowingFinishingModel* model_;
};

}  // namespace ostrelina
