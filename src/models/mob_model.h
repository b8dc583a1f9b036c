#pragma once
// The animal model of a growing/finishing run: one average animal stands for
// a mob of identical animals. Its body is three integrated pools — DNA (g),
// protein (kg) and fat (kg): DNA accretes towards a mature value, protein is
// synthesis (driven by DNA and nutrition) less degradation, and fat takes up
// the energy retained beyond protein. From the pools come weights, condition,
// carcass and gains; from intake and size, energy demand, retained energy,
// the nutritional restriction on intake and the daily requirements.

#include <memory>
#include <string>

#include "kernel/sim_object.h"
#include "models/nrc2000.h"

namespace ostrelina {

// What a mob is built from: the lot record, the breed/category factors and
// the user's adjustments. Refused by SetState when it cannot describe a
// living animal (see MobParameters::Validate).
struct MobParameters {
  std::string AcessoRegistro;
  double CoefPesoMaturidadeCategoria = 1;  // category factor on the breed's mature weight
  int PesoAdulto = 0;                      // breed mature weight, kg
  double CoefMantenca = 1;                 // maintenance coefficient of breed/category
  double CoefIMS = 1;                      // intake coefficient of breed/category
  double CoefPB = 1;                       // crude-protein coefficient of breed/category
  double PesoInicialMedio = 0;             // average initial live weight, kg
  double CondCorpMed = 5;                  // average body-condition score, 1-9
  double Rendimento = 50;                  // carcass dressing, % of live weight
  double AjusteIMS = 1;                    // user intake adjustment
  double AjustePB = 1;                     // user crude-protein adjustment
  int NAnimais = 1;
};

class MobModel : public SimObject {
public:
  explicit MobModel(Component* owner);
  ~MobModel() override;

  // Configures the mob before a run. Throws Exception with a Portuguese
  // message for parameters that describe no living animal: initial weight
  // not positive, mature weight not above the initial weight, condition
  // score outside 1-9, dressing outside (0, 100], maintenance coefficient not
  // positive, fewer than one animal, or an initial body without fat.
  void SetState(const MobParameters& p);
  // Live weight at which the mob ends the run; 0 or less: no such end.
  void SetFinalLW(double finalLW) { decis_final_lw_ = finalLW; }
  double FinalLW() const { return decis_final_lw_; }
  double NAnimais() const { return out_n_animals_->Value(); }

  void ResetState();
  void Initialize() override;
  void Calculate(double dt) override;
  // Recomputes the day's auxiliaries, rates and outputs from the current
  // pools and inputs without integrating (what a run does at its start).
  void Evaluate();
  // Fixed trace-mineral requirements; the argument is not used.
  void CalcNutRequirements(double aTDNLevel);
  std::string GetStateStr() const;

  // Inputs (pointers to other models' values).
  void LinkDMI(ExternalVariable& v) { v.Connect(dmi_in_); }
  void LinkDMI(const Extended* p) { dmi_in_ = p; }
  void LinkIngestaME(ExternalVariable& v) { v.Connect(ingesta_me_); }
  void LinkIngestaME(const Extended* p) { ingesta_me_ = p; }
  void LinkIngestaCP(ExternalVariable& v) { v.Connect(ingesta_cp_); }
  void LinkIngestaCP(const Extended* p) { ingesta_cp_ = p; }
  void LinkIngestaDIP(ExternalVariable& v) { v.Connect(ingesta_dip_); }
  void LinkIngestaDIP(const Extended* p) { ingesta_dip_ = p; }
  void LinkIngestaEE(ExternalVariable& v) { v.Connect(in_ingesta_ee_); }
  void LinkIngestaEE(const Extended* p) { in_ingesta_ee_ = p; }
  void LinkIngestaNFDA(ExternalVariable& v) { v.Connect(in_ingesta_nfda_); }
  void LinkIngestaNFDA(const Extended* p) { in_ingesta_nfda_ = p; }
  void LinkMicrobialCp(ExternalVariable& v) { v.Connect(in_c_microbiano_); }
  void LinkMicrobialCp(const Extended* p) { in_c_microbiano_ = p; }
  void LinkTechSMult(ExternalVariable& v) { v.Connect(tech_s_mult_); }
  void LinkTechSMult(const Extended* p) { tech_s_mult_ = p; }
  void LinkTechMatureWeightMult(ExternalVariable& v) { v.Connect(tech_mat_wt_mult_); }
  void LinkTechMatureWeightMult(const Extended* p) { tech_mat_wt_mult_ = p; }
  void LinkTechMaintMult(ExternalVariable& v) { v.Connect(in_tech_maint_mult_); }
  void LinkTechMaintMult(const Extended* p) { in_tech_maint_mult_ = p; }
  void LinkTechRumenEffMult(ExternalVariable& v) { v.Connect(in_tech_rumen_eff_mult_); }
  void LinkTechRumenEffMult(const Extended* p) { in_tech_rumen_eff_mult_ = p; }
  void LinkGrazingTime(ExternalVariable& v) { v.Connect(in_grazing_time_); }
  void LinkGrazingTime(const Extended* p) { in_grazing_time_ = p; }

  // Outputs.
  OutputVariable& OutMethane() const { return *out_methane_; }
  OutputVariable& OutCurrLW() const { return *out_curr_lw_; }
  OutputVariable& OutBodyFat() const { return *out_body_fat_; }
  OutputVariable& OutBodyProtein() const { return *out_body_protein_; }
  OutputVariable& OutDMI() const { return *out_dmi_; }
  OutputVariable& OutAccDMI() const { return *out_acc_dmi_; }
  OutputVariable& OutAvgDMI() const { return *out_avg_dmi_; }
  OutputVariable& OutDMIperc() const { return *out_dmi_perc_; }
  OutputVariable& OutBCS() const { return *out_bcs_; }
  OutputVariable& OutSubCutFat() const { return *out_sub_cut_fat_; }
  OutputVariable& OutCarcassWt() const { return *out_carcass_wt_; }
  OutputVariable& OutMaturity() const { return *out_maturity_; }
  OutputVariable& OutFatPercent() const { return *out_fat_percent_; }
  OutputVariable& OutInstLWG() const { return *out_inst_lwg_; }
  OutputVariable& OutAvgLWG() const { return *out_avg_lwg_; }
  OutputVariable& OutAccLWG() const { return *out_acc_lwg_; }
  OutputVariable& OutInstCWTGain() const { return *out_inst_cwt_gain_; }
  OutputVariable& OutAccCWTGain() const { return *out_acc_cwt_gain_; }
  OutputVariable& OutTDNReq() const { return *out_tdn_req_; }
  OutputVariable& OutEEReq() const { return *out_ee_req_; }
  OutputVariable& OutCPReq() const { return *out_cp_req_; }
  OutputVariable& OutDIPReq() const { return *out_dip_req_; }
  OutputVariable& OutFDINReq() const { return *out_fdin_req_; }
  OutputVariable& OutFDNReq() const { return *out_fdn_req_; }
  OutputVariable& OutNPNReq() const { return *out_npn_req_; }
  OutputVariable& OutCaReq() const { return *out_ca_req_; }
  OutputVariable& OutPReq() const { return *out_p_req_; }
  OutputVariable& OutNaReq() const { return *out_na_req_; }
  OutputVariable& OutKReq() const { return *out_k_req_; }
  OutputVariable& OutSReq() const { return *out_s_req_; }
  OutputVariable& OutMgReq() const { return *out_mg_req_; }
  OutputVariable& OutCoReq() const { return *out_co_req_; }
  OutputVariable& OutCuReq() const { return *out_cu_req_; }
  OutputVariable& OutFeReq() const { return *out_fe_req_; }
  OutputVariable& OutIReq() const { return *out_i_req_; }
  OutputVariable& OutMnReq() const { return *out_mn_req_; }
  OutputVariable& OutSeReq() const { return *out_se_req_; }
  OutputVariable& OutZnReq() const { return *out_zn_req_; }
  OutputVariable& OutMEDemand() const { return *out_me_demand_; }
  OutputVariable& OutIMSAdj() const { return *out_ims_adj_; }
  OutputVariable& OutNAnimals() const { return *out_n_animals_; }
  OutputVariable& OutNutDMIFactor() const { return *out_nut_dmi_factor_; }
  // Share (0-1] of the energy the rumen can draw from the diet with the
  // degradable protein it gets; 1 when that protein covers the microbes' need.
  const Extended* DIPConstraint() const { return &aux_dip_constr_; }

  const std::string& RecordAccess() const { return record_access_; }
  double Rendimento() const { return lc_carcass_dressing_; }
  double UserAdjDmi() const { return lc_user_adj_dmi_; }
  double UserAdjCp() const { return lc_user_adj_cp_; }
  double MatureWeight() const { return lc_mature_weight_; }

  // The day's intermediate figures, for the requirements report.
  struct DailyFigures {
    double emptyBodyWeight, shrunkBodyWeight, liveWeight;
    double meDemand, meIntake, meMaintenance, nemMaintenance, retainedEnergy;
    double relativeIntake, dmi;
    nrc2000::MPRequirements protein;
  };
  DailyFigures Figures() const;

private:
  // Ends the run with a message: through the clock when there is one,
  // otherwise (the mob used on its own) as an exception.
  [[noreturn]] void Abort(const std::string& message);
  void ComputeAuxiliaries();
  void ComputeBodyWeights();
  void ComputeRates();
  void ComputeOutputs();
  void CheckLinks() const;

  // Parameters.
  std::string record_access_;
  Extended lc_mature_weight_ = 0;
  Extended lc_carcass_dressing_ = 0;
  Extended lc_user_adj_dmi_ = 0;
  Extended lc_adj_dmi_ = 0;
  Extended lc_user_adj_cp_ = 0;
  Extended lc_adj_cp_ = 0;
  Extended lc_maint_coef_ = 1;
  Extended lc_alpha_ = 0.077;
  double lc_initial_lw_ = 0;
  bool lc_grazing_ = false;
  Extended lc_max_prot_mass_ = 0;
  Extended lc_c_microbiano_ = 12;
  Extended decis_final_lw_ = -1;

  // Body pools.
  StateVariable lc_body_dna_{"Body DNA", "g"};
  StateVariable lc_body_protein_{"Body Protein", "kg"};
  StateVariable lc_body_fat_{"Body Fat", "kg"};

  // Inputs.
  const Extended* dmi_in_ = nullptr;
  const Extended* ingesta_me_ = nullptr;
  const Extended* ingesta_cp_ = nullptr;
  const Extended* ingesta_dip_ = nullptr;
  const Extended* in_ingesta_ee_ = nullptr;
  const Extended* in_ingesta_nfda_ = nullptr;
  const Extended* in_c_microbiano_ = nullptr;
  const Extended* tech_s_mult_ = nullptr;
  const Extended* tech_mat_wt_mult_ = nullptr;
  const Extended* in_tech_maint_mult_ = nullptr;
  const Extended* in_tech_rumen_eff_mult_ = nullptr;
  const Extended* in_grazing_time_ = nullptr;

  // Daily auxiliaries.
  Extended aux_mat_wt_ratio_ = 0, aux_ebw_ = 0, aux_sbw_ = 0, aux_lw_ = 0;
  Extended aux_mei_norm_ = 0, aux_me_demand_ = 0, aux_dmi_ = 0, aux_dmi_perc_ = 0;
  Extended aux_mei_ = 0, aux_p_ = 0, aux_me_maint_ = 0, aux_re_ = 0;
  // Net energy for maintenance of the day, Mcal/day (before the efficiency).
  Extended aux_ne_maint_ = 0;
  Extended aux_prot_syn_ = 0, aux_prot_deg_ = 0, aux_nut1_ = 0, aux_nut2_ = 0, aux_swg_ = 0;
  nrc2000::MPRequirements aux_mp_;
  double aux_dip_constr_ = 0;
  // Today's pool rates (kg/day of protein and fat, g/day of DNA).
  Extended rate_protein_ = 0, rate_fat_ = 0, rate_dna_ = 0;

  // Outputs, owned by the object's output list (out_ims_adj_ is not
  // registered and is owned here).
  OutputVariable *out_methane_, *out_curr_lw_, *out_body_fat_, *out_body_protein_, *out_dmi_,
      *out_acc_dmi_, *out_avg_dmi_, *out_dmi_perc_, *out_bcs_, *out_sub_cut_fat_, *out_carcass_wt_,
      *out_maturity_, *out_fat_percent_, *out_inst_lwg_, *out_avg_lwg_, *out_acc_lwg_,
      *out_inst_cwt_gain_, *out_acc_cwt_gain_;
  OutputVariable *out_tdn_req_, *out_ee_req_, *out_fdin_req_, *out_fdn_req_, *out_npn_req_, *out_cp_req_,
      *out_dip_req_;
  OutputVariable *out_ca_req_, *out_p_req_, *out_na_req_, *out_k_req_, *out_s_req_, *out_mg_req_,
      *out_co_req_, *out_cu_req_, *out_fe_req_, *out_i_req_, *out_mn_req_, *out_se_req_, *out_zn_req_;
  OutputVariable *out_me_demand_, *out_n_animals_, *out_nut_dmi_factor_;
  std::unique_ptr<OutputVariable> out_ims_adj_;
};

}  // namespace ostrelina
