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
  void SetFinalLW(double finalLW) { FDecisFinalLW = finalLW; }
  double FinalLW() const { return FDecisFinalLW; }
  double NAnimais() const { return FOutNAnimals->Value(); }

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
  void LinkDMI(ExternalVariable& v) { v.Connect(FDMIIn); }
  void LinkDMI(const Extended* p) { FDMIIn = p; }
  void LinkIngestaME(ExternalVariable& v) { v.Connect(FIngestaME); }
  void LinkIngestaME(const Extended* p) { FIngestaME = p; }
  void LinkIngestaCP(ExternalVariable& v) { v.Connect(FIngestaCP); }
  void LinkIngestaCP(const Extended* p) { FIngestaCP = p; }
  void LinkIngestaDIP(ExternalVariable& v) { v.Connect(FIngestaDIP); }
  void LinkIngestaDIP(const Extended* p) { FIngestaDIP = p; }
  void LinkIngestaEE(ExternalVariable& v) { v.Connect(FInIngestaEE); }
  void LinkIngestaEE(const Extended* p) { FInIngestaEE = p; }
  void LinkIngestaNFDA(ExternalVariable& v) { v.Connect(FInIngestaNFDA); }
  void LinkIngestaNFDA(const Extended* p) { FInIngestaNFDA = p; }
  void LinkC_Microbiano(ExternalVariable& v) { v.Connect(FInC_Microbiano); }
  void LinkC_Microbiano(const Extended* p) { FInC_Microbiano = p; }
  void LinkTech_S_Mult(ExternalVariable& v) { v.Connect(FTech_S_Mult); }
  void LinkTech_S_Mult(const Extended* p) { FTech_S_Mult = p; }
  void LinkTech_MatWt_Mult(ExternalVariable& v) { v.Connect(FTech_MatWt_Mult); }
  void LinkTech_MatWt_Mult(const Extended* p) { FTech_MatWt_Mult = p; }
  void LinkTech_Maint_Mult(ExternalVariable& v) { v.Connect(FInTech_Maint_Mult); }
  void LinkTech_Maint_Mult(const Extended* p) { FInTech_Maint_Mult = p; }
  void LinkTech_RumenEff_Mult(ExternalVariable& v) { v.Connect(FInTech_RumenEff_Mult); }
  void LinkTech_RumenEff_Mult(const Extended* p) { FInTech_RumenEff_Mult = p; }
  void LinkGrazingTime(ExternalVariable& v) { v.Connect(FInGrazingTime); }
  void LinkGrazingTime(const Extended* p) { FInGrazingTime = p; }

  // Outputs.
  OutputVariable& OutMethane() const { return *FOutMethane; }
  OutputVariable& OutCurrLW() const { return *FOutCurrLW; }
  OutputVariable& OutBodyFat() const { return *FOutBodyFat; }
  OutputVariable& OutBodyProtein() const { return *FOutBodyProtein; }
  OutputVariable& OutDMI() const { return *FOutDMI; }
  OutputVariable& OutAccDMI() const { return *FOutAccDMI; }
  OutputVariable& OutAvgDMI() const { return *FOutAvgDMI; }
  OutputVariable& OutDMIperc() const { return *FOutDMIperc; }
  OutputVariable& OutBCS() const { return *FOutBCS; }
  OutputVariable& OutSubCutFat() const { return *FOutSubCutFat; }
  OutputVariable& OutCarcassWt() const { return *FOutCarcassWt; }
  OutputVariable& OutMaturity() const { return *FOutMaturity; }
  OutputVariable& OutFatPercent() const { return *FOutFatPercent; }
  OutputVariable& OutInstLWG() const { return *FOutInstLWG; }
  OutputVariable& OutAvgLWG() const { return *FOutAvgLWG; }
  OutputVariable& OutAccLWG() const { return *FOutAccLWG; }
  OutputVariable& OutInstCWTGain() const { return *FOutInstCWTGain; }
  OutputVariable& OutAccCWTGain() const { return *FOutAccCWTGain; }
  OutputVariable& OutTDNReq() const { return *FOutTDNReq; }
  OutputVariable& OutEEReq() const { return *FOutEEReq; }
  OutputVariable& OutCPReq() const { return *FOutCPReq; }
  OutputVariable& OutDIPReq() const { return *FOutDIPReq; }
  OutputVariable& OutFDINReq() const { return *FOutFDINReq; }
  OutputVariable& OutFDNReq() const { return *FOutFDNReq; }
  OutputVariable& OutNPNReq() const { return *FOutNPNReq; }
  OutputVariable& OutCaReq() const { return *FOutCaReq; }
  OutputVariable& OutPReq() const { return *FOutPReq; }
  OutputVariable& OutNaReq() const { return *FOutNaReq; }
  OutputVariable& OutKReq() const { return *FOutKReq; }
  OutputVariable& OutSReq() const { return *FOutSReq; }
  OutputVariable& OutMgReq() const { return *FOutMgReq; }
  OutputVariable& OutCoReq() const { return *FOutCoReq; }
  OutputVariable& OutCuReq() const { return *FOutCuReq; }
  OutputVariable& OutFeReq() const { return *FOutFeReq; }
  OutputVariable& OutIReq() const { return *FOutIReq; }
  OutputVariable& OutMnReq() const { return *FOutMnReq; }
  OutputVariable& OutSeReq() const { return *FOutSeReq; }
  OutputVariable& OutZnReq() const { return *FOutZnReq; }
  OutputVariable& OutMEDemand() const { return *FOutMEDemand; }
  OutputVariable& OutIMSAdj() const { return *FOutIMSAdj; }
  OutputVariable& OutNAnimals() const { return *FOutNAnimals; }
  OutputVariable& OutNutDMIFactor() const { return *FOutNutDMIFactor; }
  // Share (0-1] of the energy the rumen can draw from the diet with the
  // degradable protein it gets; 1 when that protein covers the microbes' need.
  const Extended* DIPConstraint() const { return &FAuxDIPConstr; }

  const std::string& RecordAccess() const { return FRecordAccess; }
  double Rendimento() const { return FLcCarcassDressing; }
  double UserAdj_DMI() const { return FLcUserAdj_DMI; }
  double UserAdj_CP() const { return FLcUserAdj_CP; }
  double MatureWeight() const { return FLcMatureWeight; }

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
  std::string FRecordAccess;
  Extended FLcMatureWeight = 0;
  Extended FLcCarcassDressing = 0;
  Extended FLcUserAdj_DMI = 0;
  Extended FLcAdj_DMI = 0;
  Extended FLcUserAdj_CP = 0;
  Extended FLcAdj_CP = 0;
  Extended FLcMaintCoef = 1;
  Extended FLcAlpha = 0.077;
  double FLcInitialLW = 0;
  bool FLcGrazing = false;
  Extended FLcMaxProtMass = 0;
  Extended FLcC_Microbiano = 12;
  Extended FDecisFinalLW = -1;

  // Body pools.
  StateVariable FLcBodyDNA{"Body DNA", "g"};
  StateVariable FLcBodyProtein{"Body Protein", "kg"};
  StateVariable FLcBodyFat{"Body Fat", "kg"};

  // Inputs.
  const Extended* FDMIIn = nullptr;
  const Extended* FIngestaME = nullptr;
  const Extended* FIngestaCP = nullptr;
  const Extended* FIngestaDIP = nullptr;
  const Extended* FInIngestaEE = nullptr;
  const Extended* FInIngestaNFDA = nullptr;
  const Extended* FInC_Microbiano = nullptr;
  const Extended* FTech_S_Mult = nullptr;
  const Extended* FTech_MatWt_Mult = nullptr;
  const Extended* FInTech_Maint_Mult = nullptr;
  const Extended* FInTech_RumenEff_Mult = nullptr;
  const Extended* FInGrazingTime = nullptr;

  // Daily auxiliaries.
  Extended FAuxMatWtRatio = 0, FAuxEBW = 0, FAuxSBW = 0, FAuxLW = 0;
  Extended FAuxMEInorm = 0, FAuxMEDemand = 0, FAuxDMI = 0, FAuxDMIperc = 0;
  Extended FAuxMEI = 0, FAuxP = 0, FAuxMEmaint = 0, FAuxRE = 0;
  // Net energy for maintenance of the day, Mcal/day (before the efficiency).
  Extended FAuxNEmaint = 0;
  Extended FAuxProtSyn = 0, FAuxProtDeg = 0, FAuxNut1 = 0, FAuxNut2 = 0, FAuxSWG = 0;
  nrc2000::MPRequirements FAuxMP;
  double FAuxDIPConstr = 0;
  // Today's pool rates (kg/day of protein and fat, g/day of DNA).
  Extended FRateProtein = 0, FRateFat = 0, FRateDNA = 0;

  // Outputs, owned by the object's output list (FOutIMSAdj is not
  // registered and is owned here).
  OutputVariable *FOutMethane, *FOutCurrLW, *FOutBodyFat, *FOutBodyProtein, *FOutDMI,
      *FOutAccDMI, *FOutAvgDMI, *FOutDMIperc, *FOutBCS, *FOutSubCutFat, *FOutCarcassWt,
      *FOutMaturity, *FOutFatPercent, *FOutInstLWG, *FOutAvgLWG, *FOutAccLWG,
      *FOutInstCWTGain, *FOutAccCWTGain;
  OutputVariable *FOutTDNReq, *FOutEEReq, *FOutFDINReq, *FOutFDNReq, *FOutNPNReq, *FOutCPReq,
      *FOutDIPReq;
  OutputVariable *FOutCaReq, *FOutPReq, *FOutNaReq, *FOutKReq, *FOutSReq, *FOutMgReq,
      *FOutCoReq, *FOutCuReq, *FOutFeReq, *FOutIReq, *FOutMnReq, *FOutSeReq, *FOutZnReq;
  OutputVariable *FOutMEDemand, *FOutNAnimals, *FOutNutDMIFactor;
  std::unique_ptr<OutputVariable> FOutIMSAdj;
};

}  // namespace ostrelina
