#include "optimization/nutrient_levels.h"

#include <algorithm>
#include <string>

#include "common/number_format.h"
#include "common/sim_exceptions.h"

namespace ostrelina {
namespace {

// A share rounded to 3 decimals the way the workbench shows it (",0.000"),
// ties away from zero on the decimal text.
double RoundShare(double share) {
  std::string text = NumberFormat::Plain().Number(share, 15, 3);
  text.erase(std::remove(text.begin(), text.end(), ','), text.end());
  return NumberFormat::Plain().Parse(text);
}

}  // namespace

void NutrientIngredient::InformarNiveisNutricionais(
    int aCodigoIngrediente, double aProporcao, double aMin, double aMax, double aPreco, double aMS,
    double aNDT, double aEE, double aPB, double aN_FDA, double aPDR, double aNNP, double aFDN, double aFDA,
    double aLignina, double aCa, double aP, double aK, double aS, double aNa, double aCl, double aMg,
    double aCo, double aCu, double aFe, double aI, double aMn, double aSe, double aZn, double aVitaminaA,
    double aVitaminaD, double aVitaminaE) {
  // The as-fed amount of a food is its dry-matter share over its MS: a food
  // without dry matter would make every as-fed figure of the diet infinite.
  if (!(aMS > 0)) {
    throw Exception("Alimento " + std::to_string(aCodigoIngrediente) + " está com MS = " +
                    NumberFormat::Current().General(aMS));
  }
  FCodigoIngrediente = aCodigoIngrediente;
  FProporcaoMS = aProporcao;
  FMin = aMin;
  FMax = aMax;
  FPrecoMO = aPreco;
  FMS = aMS;
  FNDT = aNDT;
  FEE = aEE;
  FPB = aPB;
  FN_FDA = aN_FDA;
  FPDR = aPDR;
  FNNP = aNNP;
  FFDN = aFDN;
  FFDA = aFDA;
  FLignina = aLignina;
  FCa = aCa;
  FP = aP;
  FK = aK;
  FS = aS;
  FNa = aNa;
  FCl = aCl;
  FMg = aMg;
  FCo = aCo;
  FCu = aCu;
  FFe = aFe;
  FI = aI;
  FMn = aMn;
  FSe = aSe;
  FZn = aZn;
  FVitaminaA = aVitaminaA;
  FVitaminaD = aVitaminaD;
  FVitaminaE = aVitaminaE;
}

double NutrientIngredient::GetQuantidadeMateriaOrganica(double aCapacidadeMisturador,
                                                  double aTotalMOPor100KgMS) const {
  if (!(aTotalMOPor100KgMS > 0)) return 0;
  return MOPor100KgMS() / aTotalMOPor100KgMS * aCapacidadeMisturador;
}

NutrientLevels& NutrientLevels::GetInstance() {
  static NutrientLevels instance;
  return instance;
}

void NutrientLevels::InformarIngrediente(
    int aCodigoIngrediente, double aProporcao, double aMin, double aMax, double aPreco, double aMS,
    double aNDT, double aEE, double aPB, double aN_FDA, double aPDR, double aNNP, double aFDN, double aFDA,
    double aLignina, double aCa, double aP, double aK, double aS, double aNa, double aCl, double aMg,
    double aCo, double aCu, double aFe, double aI, double aMn, double aSe, double aZn, double aVitaminaA,
    double aVitaminaD, double aVitaminaE) {
  NutrientIngredient* ingrediente = GetIngrediente(aCodigoIngrediente);
  if (aProporcao == 0) {
    if (ingrediente) RemoverIngrediente(aCodigoIngrediente);
    return;
  }
  std::unique_ptr<NutrientIngredient> novo;
  if (!ingrediente) {
    novo = std::make_unique<NutrientIngredient>(aCodigoIngrediente);
    ingrediente = novo.get();
  }
  ingrediente->InformarNiveisNutricionais(aCodigoIngrediente, aProporcao, aMin, aMax, aPreco, aMS, aNDT,
                                          aEE, aPB, aN_FDA, aPDR, aNNP, aFDN, aFDA, aLignina, aCa, aP,
                                          aK, aS, aNa, aCl, aMg, aCo, aCu, aFe, aI, aMn, aSe, aZn,
                                          aVitaminaA, aVitaminaD, aVitaminaE);
  if (novo) FIngredientes.push_back(std::move(novo));
}

NutrientIngredient* NutrientLevels::GetIngrediente(int aCodigoIngrediente) const {
  for (const auto& i : FIngredientes) {
    if (i->CodigoIngrediente() == aCodigoIngrediente) return i.get();
  }
  return nullptr;
}

void NutrientLevels::RemoverIngrediente(int aCodigoIngrediente) {
  const auto it = std::find_if(FIngredientes.begin(), FIngredientes.end(), [&](const auto& i) {
    return i->CodigoIngrediente() == aCodigoIngrediente;
  });
  if (it != FIngredientes.end()) FIngredientes.erase(it);
}

int NutrientLevels::QtdeIngredientesAtivo() const {
  return static_cast<int>(std::count_if(FIngredientes.begin(), FIngredientes.end(),
                                        [](const auto& i) { return i->ProporcaoMS() > 0; }));
}

double NutrientLevels::ProporcaoMS() const {
  double sum = 0;
  for (const auto& i : FIngredientes) sum += i->ProporcaoMS();
  return sum;
}

double NutrientLevels::ProporcaoMO() const {
  double sum = 0;
  for (const auto& i : FIngredientes) sum += i->ProporcaoMO();
  return sum;
}

double NutrientLevels::TotalMOPor100KgMS() const {
  double sum = 0;
  for (const auto& i : FIngredientes) sum += i->MOPor100KgMS();
  return sum;
}

void NutrientLevels::ZerarNiveis() {
  FMS = FPrecoMO = FPrecoMS = 0;
  FNDT = FEE = FPB = FN_FDA = FFDN = FFDA = FLignina = 0;
  FPDR_MS = FPDR_PB = FNNP_MS = FNNP_PB = FNNP_PDR = 0;
  FCa = FP = FK = FS = FNa = FCl = FMg = 0;
  FCo = FCu = FFe = FI = FMn = FSe = FZn = 0;
  FVitaminaA = FVitaminaD = FVitaminaE = 0;
}

void NutrientLevels::CalcularNiveisNutricionais() {
  // Contents that are the dry-matter-share weighted mean of the foods'.
  struct Ponderado {
    double NutrientIngredient::*alimento;
    double NutrientLevels::*dieta;
  };
  static constexpr Ponderado kPonderados[] = {
      {&NutrientIngredient::FNDT, &NutrientLevels::FNDT},
      {&NutrientIngredient::FEE, &NutrientLevels::FEE},
      {&NutrientIngredient::FN_FDA, &NutrientLevels::FN_FDA},
      {&NutrientIngredient::FFDN, &NutrientLevels::FFDN},
      {&NutrientIngredient::FFDA, &NutrientLevels::FFDA},
      {&NutrientIngredient::FLignina, &NutrientLevels::FLignina},
      {&NutrientIngredient::FCa, &NutrientLevels::FCa},
      {&NutrientIngredient::FP, &NutrientLevels::FP},
      {&NutrientIngredient::FK, &NutrientLevels::FK},
      {&NutrientIngredient::FS, &NutrientLevels::FS},
      {&NutrientIngredient::FNa, &NutrientLevels::FNa},
      {&NutrientIngredient::FCl, &NutrientLevels::FCl},
      {&NutrientIngredient::FMg, &NutrientLevels::FMg},
      {&NutrientIngredient::FCo, &NutrientLevels::FCo},
      {&NutrientIngredient::FCu, &NutrientLevels::FCu},
      {&NutrientIngredient::FFe, &NutrientLevels::FFe},
      {&NutrientIngredient::FI, &NutrientLevels::FI},
      {&NutrientIngredient::FMn, &NutrientLevels::FMn},
      {&NutrientIngredient::FSe, &NutrientLevels::FSe},
      {&NutrientIngredient::FZn, &NutrientLevels::FZn},
      {&NutrientIngredient::FVitaminaA, &NutrientLevels::FVitaminaA},
      {&NutrientIngredient::FVitaminaD, &NutrientLevels::FVitaminaD},
      {&NutrientIngredient::FVitaminaE, &NutrientLevels::FVitaminaE},
  };

  const double somaMS = ProporcaoMS();
  const double totalMO = TotalMOPor100KgMS();
  ZerarNiveis();
  // Dry matter of the as-fed mix: dry-matter parts over as-fed parts.
  FMS = totalMO > 0 ? somaMS / totalMO : 0;

  for (const auto& item : FIngredientes) {
    NutrientIngredient& i = *item;
    const double fracaoMO = totalMO > 0 ? i.MOPor100KgMS() / totalMO : 0;
    i.FProporcaoMO = somaMS * fracaoMO;
    // Price of a unit of the food's dry matter (MS is a percentage).
    i.FPrecoMS = 100 * i.FPrecoMO / i.FMS;
    FPrecoMO += fracaoMO * i.FPrecoMO;
    if (!(somaMS > 0)) continue;

    const double peso = i.FProporcaoMS / somaMS;
    FPrecoMS += i.FPrecoMS * peso;
    for (const Ponderado& p : kPonderados) this->*p.dieta += i.*p.alimento * peso;
    // Protein fractions: PDR is % of the food's PB, NNP % of its PDR.
    const double pb = i.FPB * peso;
    const double pdr = pb * i.FPDR / 100;
    FPB += pb;
    FPDR_MS += pdr;
    FNNP_MS += pdr * i.FNNP / 100;
  }

  if (FPB > 0) {
    FPDR_PB = 100 * FPDR_MS / FPB;
    FNNP_PB = 100 * FNNP_MS / FPB;
    FNNP_PDR = FPDR_MS > 0 ? 100 * FNNP_MS / FPDR_MS : 0;
  }
}

void NutrientLevels::CalcularProporcoesMS(int aCodigoIngrediente, double aNovaProporcao) {
  NutrientIngredient* alvo = GetIngrediente(aCodigoIngrediente);
  if (!alvo || QtdeIngredientesAtivo() < 2) return;
  if (!(aNovaProporcao >= 0 && aNovaProporcao <= 100)) {
    throw Exception("A proporção deve estar entre 0 e 100.");
  }
  // The other foods keep their proportions to one another and share what
  // the edited food leaves of the 100 %.
  const double outras = ProporcaoMS() - alvo->FProporcaoMS;
  if (!(outras > 0)) return;
  const double fator = (100 - aNovaProporcao) / outras;

  NutrientIngredient* maior = nullptr;  // the other food with the largest share before the change
  double maiorAntes = 0;
  for (const auto& item : FIngredientes) {
    NutrientIngredient& i = *item;
    if (&i == alvo) {
      i.FProporcaoMS = aNovaProporcao;
      continue;
    }
    if (!maior || i.FProporcaoMS > maiorAntes) {
      maior = &i;
      maiorAntes = i.FProporcaoMS;
    }
    i.FProporcaoMS = RoundShare(i.FProporcaoMS * fator);
  }
  if (maior) maior->FProporcaoMS += 100 - ProporcaoMS();
}

}  // namespace ostrelina
