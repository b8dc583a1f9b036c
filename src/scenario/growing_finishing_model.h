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

  GrowingFinishingModel(Component* owner, SimulationControl* simControl, DynDataStore* dataStore);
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
  void AddGrazingEvent(double time, int paddockCode, double grazingEff, double residualMass,
                       double moPastureOportunityCost, double dailyOperCost);
  void AddGrazingSupplementEvent(double time, int dietCode, int paddockCode, double grazingEff,
                            double residualMass, double qtyOffered, double lossesPerc,
                            double moPastureOportunityCost, double dailyOperCost);
  void AddDietEvent(double time, int dietCode, double qtyOffered, double lossesPerc,
                    double dailyOperCost);

  // Average of the mob's stored daily crude-protein requirement.
  double MobCPReq() const;
  // The end state of the mob, paddocks, rations and technologies as text;
  // WriteState writes it to a file.
  std::string StateText() const;
  void WriteState(const std::string& fileName) const;

  int PeriodCount() const { return period_nb_; }

  ClimateData& Climate() const { return *climate_data_; }
  PastureAccumulation& PastureAccRates() const { return *pasture_acc_rates_; }
  RationList& DietsQueue() const { return *diets_list_; }
  PaddockList& PaddocksQueue() const { return *paddocks_list_; }
  TechnologyAdjustment& TechnologyAdj() const { return *technology_adj_; }
  GrazingIntakeModel& GrazingIntake() const { return *sim_grazing_intake_; }
  SlaughterPriceTable& SlaughterPrices() const { return *slaughter_prices_; }
  MobModel& Mob() const { return *sim_bovine_; }
  EconomicsModel& Economics() const { return *sim_economics_; }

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

  int period_nb_ = 0;
  ClimateData* climate_data_ = nullptr;
  PastureAccumulation* pasture_acc_rates_ = nullptr;
  RationList* diets_list_ = nullptr;
  PaddockList* paddocks_list_ = nullptr;
  TechnologyAdjustment* technology_adj_ = nullptr;
  GrazingIntakeModel* sim_grazing_intake_ = nullptr;
  SlaughterPriceTable* slaughter_prices_ = nullptr;
  MobModel* sim_bovine_ = nullptr;
  EconomicsModel* sim_economics_ = nullptr;

  // Intake accumulators at the last period close.
  double last_acc_dmi_ = 0;
  double last_acc_grazing_dmi_ = 0;

  // Per-period and whole-run results.
  PeriodResult *out_data_inicial_, *out_data_final_, *out_pv_inicial_periodo_, *out_pv_final_periodo_,
      *out_ims_, *out_gmd_, *out_peso_inicial_, *out_peso_final_, *out_ingestao_total_forragem_,
      *out_ingestao_total_suplemento_, *out_ingestao_total_, *out_ganho_peso_total_periodo_,
      *out_ingestao_forragem_periodo_, *out_ingestao_suplemento_periodo_, *out_massa_in_forragem_,
      *out_massa_fin_forragem_, *out_duracao_total_, *out_duracao_periodo_, *out_massa_inicial_,
      *out_massa_media_, *out_massa_final_, *out_massa_pre_, *out_massa_pos_, *out_folha_, *out_haste_,
      *out_material_morto_, *out_consumo_acumulado_, *out_fdn_pv_, *out_ims_pv_, *out_taxa_acumulo_,
      *out_taxa_lotacao_, *out_taxa_lotacao_periodo_, *out_teor_ndt_ingesta_, *out_teor_ee_ingesta_,
      *out_teor_nnp_ingesta_, *out_teor_fdn_ingesta_, *out_ims_pastagem_, *out_teor_ndt_pastagem_,
      *out_teor_pb_pastagem_, *out_teor_pdr_pastagem_, *out_ims_suplemento_, *out_teor_ndt_suplemento_,
      *out_teor_pb_suplemento_, *out_teor_pdr_suplemento_, *out_ca_p_;
  // PB, PDR, Ca, P, Na, K, S, Mg, Co, Cu, Fe, I, Mn, Se, Zn, FDA, Lignina,
  // Vitamina A, Vitamina D, Vitamina E.
  std::array<NutrientResults, 20> nutrients_{};
  PeriodResult *out_ganho_medio_diario_geral_, *out_ganho_peso_total_geral_,
      *out_ingestao_media_materia_seca_, *out_ingestao_total_materia_seca_, *out_custo_diario_alimentacao_final_,
      *out_custo_medio_diario_final_, *out_custo_ganho_final_, *out_custo_total_alimentacao_final_,
      *out_custos_variaveis_exceto_alimentacao_final_, *out_custo_total_final_, *out_user_adj_cp_,
      *out_user_adj_dmi_, *out_rendimento_, *out_conversao_final_, *out_dias_por_arroba_,
      *out_dias_por_arroba_periodo_, *out_conversao_periodo_, *out_ims_pv_periodo_, *out_imo_,
      *out_imo_periodo_;
  // The economics of a sale at the end of the run, per head, and the sale
  // and purchase prices at which its gross margin is zero.
  PeriodResult *revenue_ = nullptr, *gross_margin_ = nullptr, *npv_ = nullptr, *irr_ = nullptr,
                        *break_even_sale_price_ = nullptr, *break_even_purchase_price_ = nullptr;
};

}  // namespace ostrelina
