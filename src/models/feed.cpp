#include "models/feed.h"

#include "kernel/sim_exceptions.h"
#include "models/nrc2000.h"

namespace ostrelina {

void T_Feed::SetState(int codAlimento, double qtty, double MS, double ME, double EE, double PB,
                      double N_FDA, double PDR, double NNP_PDR, double FDN, double FDA,
                      double Lignina, double Ca, double P, double K, double S, double Na,
                      double Cl, double Mg, double Co, double Cu, double Fe, double I, double Mn,
                      double Se, double Zn, double vitA, double vitD, double vitE) {
  FCodAlimento = codAlimento;
  FQtty = qtty;
  FOutMS = MS;
  FOutME = ME;
  FOutEE = EE;
  FOutPB = PB;
  FOutN_FDA = N_FDA;
  FOutPDR = PDR;
  FOutNNP = NNP_PDR;
  FOutFDN = FDN;
  FOutFDA = FDA;
  FOutLignina = Lignina;
  FOutCa = Ca;
  FOutP = P;
  FOutK = K;
  FOutS = S;
  FOutNa = Na;
  FOutCl = Cl;
  FOutMg = Mg;
  FOutCo = Co;
  FOutCu = Cu;
  FOutFe = Fe;
  FOutI = I;
  FOutMn = Mn;
  FOutSe = Se;
  FOutZn = Zn;
  FOutvitA = vitA;
  FOutvitD = vitD;
  FOutvitE = vitE;
  FOutTDN = nrc2000::METoTDN(ME);
  FOutELm = nrc2000::NEmFromME(ME);
  FOutELg = nrc2000::NEgFromME(ME);
}

double T_Feed::TDN() const { return nrc2000::METoTDN(FOutME); }

void T_Ingredient::SetState(int codAlimento, double proportion, double minProportion,
                            double maxProportion, double aPrice, double MS, double ME, double EE,
                            double PB, double N_FDA, double PDR, double NNP_PDR, double FDN,
                            double FDA, double Lignina, double Ca, double P, double K, double S,
                            double Na, double Cl, double Mg, double Co, double Cu, double Fe,
                            double I, double Mn, double Se, double Zn, double vitA, double vitD,
                            double vitE) {
  T_Feed::SetState(codAlimento, 0, MS, ME, EE, PB, N_FDA, PDR, NNP_PDR, FDN, FDA, Lignina, Ca, P,
                   K, S, Na, Cl, Mg, Co, Cu, Fe, I, Mn, Se, Zn, vitA, vitD, vitE);
  FProportion = proportion;
  FMinProportion = minProportion;
  FMaxProportion = maxProportion;
  FPrice = aPrice;
  if (MS == 0) {
    // A feed without dry matter cannot enter a diet priced per kg of DM.
    FPrice = 0;
    throw Exception("Alimento " + std::to_string(codAlimento) + " está com MS = 0");
  }
}

}  // namespace ostrelina
