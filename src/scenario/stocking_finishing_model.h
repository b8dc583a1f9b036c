#pragma once
// The system model of one growing/finishing run: a mob of cattle that, day
// by day, grazes a paddock, grazes with a supplement or eats a ration in the
// feedlot, as its plan of feeding events dictates. It creates and wires the
// herd, pasture, ration, input and economics models, owns the scenario's
// paddocks and rations, switches the feeding regime when an event falls due,
// and condenses the daily series into one row of results per feeding period
// and one set of whole-run results.

#include <array>
#include <memory>
#include <string>

#include "common/currency.h"
#include "kernel/data_store.h"
#include "kernel/dyn_model.h"
#include "kernel/future_events.h"
#include "common/sim_exceptions.h"
#include "models/nutrient_profile.h"

namespace ostrelina {

class ClimateData;
class PastureAccumulation;
class RationList;
class PaddockList;
class TechnologyAdjustment;
class GrazingIntakeModel;
class SlaughterPriceTable;
class MobModel;
class EconomicsModel;
class PaddockModel;
class StaticSupplement;

// The feeding plan cannot be simulated (a feedlot ration too poor to feed).
class EFeedingPlan : public Exception {
public:
  using Exception::Exception;
};

// The four results of one nutrient per period: content in the intake, the
// requirement, their difference and the amount to supplement.
struct NutrientResults {
  PeriodResult* Ingesta;
  PeriodResult* Exigencia;
  PeriodResult* Diferenca;
  PeriodResult* Suplemento;
};

class GrowingFinishingModel : public SysDynModel {
public:
  // A feedlot ration must have at least this TDN (% DM) to be simulated.
  static constexpr double kMinFeedlotTDN = 45;

  GrowingFinishingModel(Component* owner, SimulationControl* aSimControl, DynDataStore* aDataStore);
  ~GrowingFinishingModel() override;

  void CreateModels() override;
  void LinkModels() override;
  // The composite finalisation, then the run close.
  void Finalize() override;
  // Checks the feeding plan, then runs the clock. A plan that cannot be
  // simulated ends the run at time 0 and raises EFeedingPlan naming the ration.
  void Run() override;
  // True when every feedlot ration of the plan reaches kMinFeedlotTDN; else
  // false with the offending ration's code and TDN in the out-arguments.
  virtual bool CheckFeedingPlan(int* badRation = nullptr, double* badTDN = nullptr);

  // Scenario contents.
  PaddockModel& Addpaddock(int paddockCode, double paddockArea, double pastureLBT, double pastureUBT,
                          double pasturePGRDDSlope, double initialLeafMass, double initialStemMass,
                          double initialDeadMass);
  bool ExistPaddock(int paddockID) const;
  PaddockModel* PaddockByCode(int paddockCode) const;
  void AddPGRRecord(int paddockCode, int month, double pgr);
  // A ration or supplement; composition as the models use it (ME in Mcal/kg
  // DM, degradable protein in % DM).
  StaticSupplement& AddDiet(const std::string& acessoRegistro, int dietId, Currency price,
                                double aproveitamento, const NutrientProfile& contents,
                                double crescimentoMicrobiano);

  // Feeding events, queued on the clock.
  void addGrazingEvent(double time, int paddockCode, double grazingEff, double residualMass,
                       double moPastureOportunityCost, double dailyOperCost);
  void addGrazingSupplEvent(double time, int dietCode, int paddockCode, double grazingEff,
                            double residualMass, double qtyOffered, double lossesPerc,
                            double moPastureOportunityCost, double dailyOperCost);
  void addDietEvent(double time, int dietCode, double qtyOffered, double lossesPerc,
                    double dailyOperCost);

  // Average of the mob's stored daily crude-protein requirement.
  double MobCPReq() const;
  // The end state of the mob, paddocks, rations and technologies as text;
  // WriteState writes it to a file.
  std::string StateText() const;
  void WriteState(const std::string& aFileName) const;

  int PeriodCount() const { return FPeriodNb; }

  ClimateData& Climate() const { return *FClimateData; }
  PastureAccumulation& PastureAccRates() const { return *FPastureAccRates; }
  RationList& DietsQueue() const { return *FDietsList; }
  PaddockList& PaddocksQueue() const { return *FPaddocksList; }
  TechnologyAdjustment& TechnologyAdj() const { return *FTechnologyAdj; }
  GrazingIntakeModel& GrazingIntake() const { return *FSimGrazingIntake; }
  SlaughterPriceTable& SlaughterPrices() const { return *FSlaughterPrices; }
  MobModel& Mob() const { return *FSimBovine; }
  EconomicsModel& Economics() const { return *FSimEconomics; }

  // Results, in registration order (the model's outputs).
  int ResultCount() const { return OutputCount(); }
  PeriodResult& Result(int index) const;

private:
  void CreateResults();
  PeriodResult* AddResult(int row);
  void NextPeriod();
  void ClosePeriod();
  void CloseRun();
  // A result that cannot be computed (a zero-day period, no gain) is stored
  // as -1, "not given", never as an infinity or NaN.
  static void Append(PeriodResult* result, double value);
  static void Put(PeriodResult* result, double value);
  // Average of a stored daily series over [start, end] of simulated time.
  double PeriodAverage(ExternalVariable& variable, double startTime, double endTime) const;
  // The same for a content or requirement: not given when no day of the
  // window gives it (an average of nothing is not 0 % of the diet).
  double PeriodContent(ExternalVariable& variable, double startTime, double endTime) const;
  void OnFeedlot(Object& sender);
  void OnGrazing(Object& sender);
  void OnGrazingSuppl(Object& sender);
  void SelectPaddock(int paddockCode, double grazingEff, double residualMass);

  int FPeriodNb = 0;
  ClimateData* FClimateData = nullptr;
  PastureAccumulation* FPastureAccRates = nullptr;
  RationList* FDietsList = nullptr;
  PaddockList* FPaddocksList = nullptr;
  TechnologyAdjustment* FTechnologyAdj = nullptr;
  GrazingIntakeModel* FSimGrazingIntake = nullptr;
  SlaughterPriceTable* FSlaughterPrices = nullptr;
  MobModel* FSimBovine = nullptr;
  EconomicsModel* FSimEconomics = nullptr;

  // Intake accumulators at the last period close.
  double FLastAccDMI = 0;
  double FLastAccGrazingDMI = 0;

  // Per-period and whole-run results.
  PeriodResult *FOutDataInicial, *FOutDataFinal, *FOutPVInicialPeriodo, *FOutPVFinalPeriodo,
      *FOutIMS, *FOutGMD, *FOutPesoInicial, *FOutPesoFinal, *FOutIngestaoTotalForragem,
      *FOutIngestaoTotalSuplemento, *FOutIngestaoTotal, *FOutGanhoPesoTotalPeriodo,
      *FOutIngestaoForragemPeriodo, *FOutIngestaoSuplementoPeriodo, *FOutMassaInForragem,
      *FOutMassaFinForragem, *FOutDuracaoTotal, *FOutDuracaoPeriodo, *FOutMassaInicial,
      *FOutMassaMedia, *FOutMassaFinal, *FOutMassaPre, *FOutMassaPos, *FOutFolha, *FOutHaste,
      *FOutMaterialMorto, *FOutConsumoAcumulado, *FOutFDN_PV, *FOutIMS_PV, *FOutTaxaAcumulo,
      *FOutTaxaLotacao, *FOutTaxaLotacaoPeriodo, *FOutTeorNDTIngesta, *FOutTeorEEIngesta,
      *FOutTeorNNPIngesta, *FOutTeorFDNIngesta, *FOutIMSPastagem, *FOutTeorNDTPastagem,
      *FOutTeorPBPastagem, *FOutTeorPDRPastagem, *FOutIMSSuplemento, *FOutTeorNDTSuplemento,
      *FOutTeorPBSuplemento, *FOutTeorPDRSuplemento, *FOutCaP;
  // PB, PDR, Ca, P, Na, K, S, Mg, Co, Cu, Fe, I, Mn, Se, Zn, FDA, Lignina,
  // Vitamina A, Vitamina D, Vitamina E.
  std::array<NutrientResults, 20> FNutrients{};
  PeriodResult *FOutGanhoMedioDiarioGeral, *FOutGanhoPesoTotalGeral,
      *FOutIngestaoMediaMateriaSeca, *FOutIngestaoTotalMateriaSeca, *FOutCustoDiarioAlimentacaoFinal,
      *FOutCustoMedioDiarioFinal, *FOutCustoGanhoFinal, *FOutCustoTotalAlimentacaoFinal,
      *FOutCustosVariaveisExcetoAlimentacaoFinal, *FOutCustoTotalFinal, *FOutUserAdj_CP,
      *FOutUserAdj_DMI, *FOutRendimento, *FOutConversaoFinal, *FOutDiasPorArroba,
      *FOutDiasPorArrobaPeriodo, *FOutConversaoPeriodo, *FOutIMS_PV_Periodo, *FOutIMO,
      *FOutIMO_Periodo;
};

}  // namespace ostrelina
