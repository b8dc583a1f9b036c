/*
 * Keeps the workbench diet's foods by code and derives the diet's composition from them without a
 * solver. InformarIngrediente adds, replaces or removes a food; CalcularNiveisNutricionais then
 * turns the foods' dry-matter shares into the diet's contents, its dry matter, each food's as-fed
 * share and the prices; CalcularProporcoesMS rebalances the shares after one is edited. The diet
 * values are stored in fields, so they reflect the foods only as of the last
 * CalcularNiveisNutricionais and it has to be rerun after any change to the foods or shares.
 */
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
  // The formatted text may carry commas, which are dropped so that Parse reads the 3-decimal value
  // back as a plain number.
  text.erase(std::remove(text.begin(), text.end(), ','), text.end());
  return NumberFormat::Plain().Parse(text);
}

}  // namespace

void NutrientIngredient::InformarNiveisNutricionais(
    int codigoIngrediente, double proporcao, double min, double max, double preco, double aMS,
    double aNDT, double aEE, double aPB, double aN_FDA, double aPDR, double aNNP, double aFDN, double aFDA,
    double lignina, double ca, double aP, double aK, double aS, double na, double cl, double mg,
    double co, double cu, double fe, double aI, double mn, double se, double zn, double vitaminaA,
    double vitaminaD, double vitaminaE) {
  // The as-fed amount of a food is its dry-matter share over its MS: a food
  // without dry matter would make every as-fed figure of the diet infinite.
  if (!(aMS > 0)) {
    throw Exception("Alimento " + std::to_string(codigoIngrediente) + " está com MS = " +
                    NumberFormat::Current().General(aMS));
  }
  // The code is overwritten too, but InformarIngrediente passes the same code it looked the food
  // up by, so the lookup key never changes.
  codigo_ingrediente_ = codigoIngrediente;
  proporcao_ms_ = proporcao;
  min_ = min;
  max_ = max;
  preco_mo_ = preco;
  ms_ = aMS;
  ndt_ = aNDT;
  ee_ = aEE;
  pb_ = aPB;
  n_fda_ = aN_FDA;
  pdr_ = aPDR;
  nnp_ = aNNP;
  fdn_ = aFDN;
  fda_ = aFDA;
  lignina_ = lignina;
  ca_ = ca;
  p_ = aP;
  k_ = aK;
  s_ = aS;
  na_ = na;
  cl_ = cl;
  mg_ = mg;
  co_ = co;
  cu_ = cu;
  fe_ = fe;
  i_ = aI;
  mn_ = mn;
  se_ = se;
  zn_ = zn;
  vitamina_a_ = vitaminaA;
  vitamina_d_ = vitaminaD;
  vitamina_e_ = vitaminaE;
}

double NutrientIngredient::GetQuantidadeMateriaOrganica(double capacidadeMisturador,
                                                  double totalMOPor100KgMS) const {
  // Guards the division below. Example: a food with MOPor100KgMS 20, a total of 80 and a 1000 kg
  // mixer gives 20 / 80 * 1000 = 250 kg.
  if (!(totalMOPor100KgMS > 0)) return 0;
  return MOPor100KgMS() / totalMOPor100KgMS * capacidadeMisturador;
}

NutrientLevels& NutrientLevels::GetInstance() {
  // A function-local static, so C++11 makes its first-use construction thread-safe.
  static NutrientLevels instance;
  return instance;
}

void NutrientLevels::InformarIngrediente(
    int codigoIngrediente, double proporcao, double min, double max, double preco, double aMS,
    double aNDT, double aEE, double aPB, double aN_FDA, double aPDR, double aNNP, double aFDN, double aFDA,
    double lignina, double ca, double aP, double aK, double aS, double na, double cl, double mg,
    double co, double cu, double fe, double aI, double mn, double se, double zn, double vitaminaA,
    double vitaminaD, double vitaminaE) {
  NutrientIngredient* ingrediente = GetIngrediente(codigoIngrediente);
  // Handled before any MS check, so a zero share removes a listed food even when its other values
  // would be refused.
  if (proporcao == 0) {
    if (ingrediente) RemoverIngrediente(codigoIngrediente);
    return;
  }
  // A new food is appended only after its values were accepted, so a food refused for MS <= 0
  // never enters the list. A listed food is updated in place and keeps its position.
  std::unique_ptr<NutrientIngredient> novo;
  if (!ingrediente) {
    novo = std::make_unique<NutrientIngredient>(codigoIngrediente);
    ingrediente = novo.get();
  }
  ingrediente->InformarNiveisNutricionais(codigoIngrediente, proporcao, min, max, preco, aMS, aNDT,
                                          aEE, aPB, aN_FDA, aPDR, aNNP, aFDN, aFDA, lignina, ca, aP,
                                          aK, aS, na, cl, mg, co, cu, fe, aI, mn, se, zn,
                                          vitaminaA, vitaminaD, vitaminaE);
  if (novo) ingredientes_.push_back(std::move(novo));
}

NutrientIngredient* NutrientLevels::GetIngrediente(int codigoIngrediente) const {
  // Linear search that returns the first match. Codes stay unique because InformarIngrediente
  // updates a listed food instead of appending a second one.
  for (const auto& i : ingredientes_) {
    if (i->CodigoIngrediente() == codigoIngrediente) return i.get();
  }
  return nullptr;
}

void NutrientLevels::RemoverIngrediente(int codigoIngrediente) {
  const auto it = std::find_if(ingredientes_.begin(), ingredientes_.end(), [&](const auto& i) {
    return i->CodigoIngrediente() == codigoIngrediente;
  });
  // Removes only the first food with that code; an unknown code leaves the list unchanged.
  if (it != ingredientes_.end()) ingredientes_.erase(it);
}

int NutrientLevels::QtdeIngredientesAtivo() const {
  // Only shares above 0 count, so a food whose share was rebalanced to 0 is not active.
  return static_cast<int>(std::count_if(ingredientes_.begin(), ingredientes_.end(),
                                        [](const auto& i) { return i->ProporcaoMS() > 0; }));
}

double NutrientLevels::ProporcaoMS() const {
  double sum = 0;
  for (const auto& i : ingredientes_) sum += i->ProporcaoMS();
  return sum;
}

double NutrientLevels::ProporcaoMO() const {
  double sum = 0;
  for (const auto& i : ingredientes_) sum += i->ProporcaoMO();
  return sum;
}

double NutrientLevels::TotalMOPor100KgMS() const {
  double sum = 0;
  for (const auto& i : ingredientes_) sum += i->MOPor100KgMS();
  return sum;
}

void NutrientLevels::ZerarNiveis() {
  ms_ = preco_mo_ = preco_ms_ = 0;
  ndt_ = ee_ = pb_ = n_fda_ = fdn_ = fda_ = lignina_ = 0;
  pdr_ms_ = pdr_pb_ = nnp_ms_ = nnp_pb_ = nnp_pdr_ = 0;
  ca_ = p_ = k_ = s_ = na_ = cl_ = mg_ = 0;
  co_ = cu_ = fe_ = i_ = mn_ = se_ = zn_ = 0;
  vitamina_a_ = vitamina_d_ = vitamina_e_ = 0;
}

void NutrientLevels::CalcularNiveisNutricionais() {
  // Contents that are the dry-matter-share weighted mean of the foods'.
  struct Ponderado {
    double NutrientIngredient::*alimento;
    double NutrientLevels::*dieta;
  };
  static constexpr Ponderado kPonderados[] = {
      {&NutrientIngredient::ndt_, &NutrientLevels::ndt_},
      {&NutrientIngredient::ee_, &NutrientLevels::ee_},
      {&NutrientIngredient::n_fda_, &NutrientLevels::n_fda_},
      {&NutrientIngredient::fdn_, &NutrientLevels::fdn_},
      {&NutrientIngredient::fda_, &NutrientLevels::fda_},
      {&NutrientIngredient::lignina_, &NutrientLevels::lignina_},
      {&NutrientIngredient::ca_, &NutrientLevels::ca_},
      {&NutrientIngredient::p_, &NutrientLevels::p_},
      {&NutrientIngredient::k_, &NutrientLevels::k_},
      {&NutrientIngredient::s_, &NutrientLevels::s_},
      {&NutrientIngredient::na_, &NutrientLevels::na_},
      {&NutrientIngredient::cl_, &NutrientLevels::cl_},
      {&NutrientIngredient::mg_, &NutrientLevels::mg_},
      {&NutrientIngredient::co_, &NutrientLevels::co_},
      {&NutrientIngredient::cu_, &NutrientLevels::cu_},
      {&NutrientIngredient::fe_, &NutrientLevels::fe_},
      {&NutrientIngredient::i_, &NutrientLevels::i_},
      {&NutrientIngredient::mn_, &NutrientLevels::mn_},
      {&NutrientIngredient::se_, &NutrientLevels::se_},
      {&NutrientIngredient::zn_, &NutrientLevels::zn_},
      {&NutrientIngredient::vitamina_a_, &NutrientLevels::vitamina_a_},
      {&NutrientIngredient::vitamina_d_, &NutrientLevels::vitamina_d_},
      {&NutrientIngredient::vitamina_e_, &NutrientLevels::vitamina_e_},
  };

  // Shares need not sum to 100: the weights below divide by this sum, so the contents are true
  // means even when the shares total, say, 80.
  const double somaMS = ProporcaoMS();
  const double totalMO = TotalMOPor100KgMS();
  ZerarNiveis();
  // Dry matter of the as-fed mix: dry-matter parts over as-fed parts.
  ms_ = totalMO > 0 ? somaMS / totalMO : 0;

  // Example: shares 60 and 40 with MS 90 and 20 give MOPor100KgMS 0.667 and 2, a total of 2.667
  // and a diet MS of 37.5 %. The second food's as-fed fraction is 0.75, so its ProporcaoMO is 75.
  for (const auto& item : ingredientes_) {
    NutrientIngredient& i = *item;
    const double fracaoMO = totalMO > 0 ? i.MOPor100KgMS() / totalMO : 0;
    i.proporcao_mo_ = somaMS * fracaoMO;
    // Price of a unit of the food's dry matter (MS is a percentage).
    i.preco_ms_ = 100 * i.preco_mo_ / i.ms_;
    // The as-fed price weighs each food by its as-fed fraction, not by its dry-matter share.
    preco_mo_ += fracaoMO * i.preco_mo_;
    // With no dry-matter share at all, the weights would divide by zero, so the dry-matter means
    // stay at the 0 set by ZerarNiveis.
    if (!(somaMS > 0)) continue;

    const double peso = i.proporcao_ms_ / somaMS;
    preco_ms_ += i.preco_ms_ * peso;
    for (const Ponderado& p : kPonderados) this->*p.dieta += i.*p.alimento * peso;
    // Protein fractions: PDR is % of the food's PB, NNP % of its PDR.
    const double pb = i.pb_ * peso;
    // Example: a food with PB 20 % of DM, PDR 60 % of PB and NNP 50 % of PDR, at weight 1, adds 12
    // to pdr_ms_ and 6 to nnp_ms_.
    const double pdr = pb * i.pdr_ / 100;
    pb_ += pb;
    pdr_ms_ += pdr;
    nnp_ms_ += pdr * i.nnp_ / 100;
  }

  // Without protein the three ratios are left at 0 rather than dividing by zero.
  if (pb_ > 0) {
    pdr_pb_ = 100 * pdr_ms_ / pb_;
    nnp_pb_ = 100 * nnp_ms_ / pb_;
    nnp_pdr_ = pdr_ms_ > 0 ? 100 * nnp_ms_ / pdr_ms_ : 0;
  }
}

void NutrientLevels::CalcularProporcoesMS(int codigoIngrediente, double novaProporcao) {
  NutrientIngredient* alvo = GetIngrediente(codigoIngrediente);
  // With fewer than two active foods there is nothing to rebalance against, so even the edited
  // food's share stays as it was.
  if (!alvo || QtdeIngredientesAtivo() < 2) return;
  if (!(novaProporcao >= 0 && novaProporcao <= 100)) {
    throw Exception("A proporção deve estar entre 0 e 100.");
  }
  // The other foods keep their proportions to one another and share what
  // the edited food leaves of the 100 %.
  const double outras = ProporcaoMS() - alvo->proporcao_ms_;
  // When the other foods have no share, nothing can absorb the change, and the edited food is not
  // set either.
  if (!(outras > 0)) return;
  // Example: shares 50, 30 and 20, with the first edited to 60. Then outras = 50 and fator = 0.8,
  // so the other two become 24 and 16.
  const double fator = (100 - novaProporcao) / outras;

  NutrientIngredient* maior = nullptr;  // the other food with the largest share before the change
  double maiorAntes = 0;
  for (const auto& item : ingredientes_) {
    NutrientIngredient& i = *item;
    if (&i == alvo) {
      i.proporcao_ms_ = novaProporcao;
      continue;
    }
    // The comparison uses each share before it is scaled. The strict > keeps the first food on a
    // tie.
    if (!maior || i.proporcao_ms_ > maiorAntes) {
      maior = &i;
      maiorAntes = i.proporcao_ms_;
    }
    i.proporcao_ms_ = RoundShare(i.proporcao_ms_ * fator);
  }
  // The edited share is not rounded, so the sum after rounding can miss 100 by a few thousandths;
  // that residue goes to the largest other food.
  if (maior) maior->proporcao_ms_ += 100 - ProporcaoMS();
}

}  // namespace ostrelina
