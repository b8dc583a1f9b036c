#pragma once
// Nutrient levels of the diet being edited in the formulation workbench,
// worked out without any solver: from the foods and their shares of the
// diet's dry matter (MS) come the diet's contents on a dry-matter basis, its
// dry-matter content, each food's share of the as-fed matter (MO), the
// prices per as-fed and per dry-matter unit and the protein fractions. It
// also re-balances the shares when the user changes one of them, so that
// they keep summing to 100 %.
//
// Units: contents per unit of the food's dry matter — % for the proximate
// fractions and macro minerals, mg/kg for micro minerals, IU/kg for
// vitamins. PDR is % of the food's crude protein (PB), NNP % of its PDR.
// Shares are % of the diet's dry matter. Prices are per as-fed unit as
// entered (R$/ton de MO).

#include <memory>
#include <vector>

namespace ostrelina {

class NutrientLevels;

// One food of the edited diet.
class NutrientIngredient {
public:
  explicit NutrientIngredient(int codigoIngrediente) : codigo_ingrediente_(codigoIngrediente) {}

  // Stores every value (the share becomes ProporcaoMS, the price PrecoMO).
  // A food without dry matter (MS not above 0) is refused with
  // "Alimento <code> está com MS = <MS>" and nothing is changed.
  void InformarNiveisNutricionais(int codigoIngrediente, double proporcao, double min, double max,
                                  double preco, double aMS, double aNDT, double aEE, double aPB,
                                  double aN_FDA, double aPDR, double aNNP, double aFDN, double aFDA,
                                  double lignina, double ca, double aP, double aK, double aS, double na,
                                  double cl, double mg, double co, double cu, double fe, double aI,
                                  double mn, double se, double zn, double vitaminaA,
                                  double vitaminaD, double vitaminaE);

  // As-fed quantity of this food in one mixer load of the given capacity.
  // 0 when no food of the diet has a share (totalMOPor100KgMS not above 0).
  double GetQuantidadeMateriaOrganica(double capacidadeMisturador, double totalMOPor100KgMS) const;

  // As-fed amount of the food per unit of diet dry matter (relative scale).
  double MOPor100KgMS() const { return proporcao_ms_ / ms_; }

  int CodigoIngrediente() const { return codigo_ingrediente_; }
  double ProporcaoMS() const { return proporcao_ms_; }
  double ProporcaoMO() const { return proporcao_mo_; }
  double PrecoMO() const { return preco_mo_; }
  double PrecoMS() const { return preco_ms_; }
  double Min() const { return min_; }
  double Max() const { return max_; }
  double MS() const { return ms_; }
  double NDT() const { return ndt_; }
  double EE() const { return ee_; }
  double PB() const { return pb_; }
  double NFda() const { return n_fda_; }
  double PDR() const { return pdr_; }
  double NNP() const { return nnp_; }
  double FDN() const { return fdn_; }
  double FDA() const { return fda_; }
  double Lignina() const { return lignina_; }
  double Ca() const { return ca_; }
  double P() const { return p_; }
  double K() const { return k_; }
  double S() const { return s_; }
  double Na() const { return na_; }
  double Cl() const { return cl_; }
  double Mg() const { return mg_; }
  double Co() const { return co_; }
  double Cu() const { return cu_; }
  double Fe() const { return fe_; }
  double I() const { return i_; }
  double Mn() const { return mn_; }
  double Se() const { return se_; }
  double Zn() const { return zn_; }
  double VitaminaA() const { return vitamina_a_; }
  double VitaminaD() const { return vitamina_d_; }
  double VitaminaE() const { return vitamina_e_; }

private:
  friend class NutrientLevels;

  int codigo_ingrediente_;
  double proporcao_ms_ = 0;  // share of the diet's dry matter, %
  double proporcao_mo_ = 0;  // share of the diet's as-fed matter, % (computed)
  double preco_mo_ = 0;      // price per as-fed unit, as entered
  double preco_ms_ = 0;      // price per dry-matter unit (computed)
  double min_ = 0, max_ = 0;
  double ms_ = 100;         // dry-matter content of the food, %
  double ndt_ = 0, ee_ = 0, pb_ = 0;
  double n_fda_ = 0;        // % of PB
  double pdr_ = 0;          // % of PB
  double nnp_ = 0;          // % of PDR
  double fdn_ = 0, fda_ = 0, lignina_ = 0;
  double ca_ = 0, p_ = 0, k_ = 0, s_ = 0, na_ = 0, cl_ = 0, mg_ = 0;
  double co_ = 0, cu_ = 0, fe_ = 0, i_ = 0, mn_ = 0, se_ = 0, zn_ = 0;
  double vitamina_a_ = 0, vitamina_d_ = 0, vitamina_e_ = 0;
};

// The diet's foods and the levels computed from them. One shared instance
// serves the application (GetInstance); tests and tools may build their own.
class NutrientLevels {
public:
  NutrientLevels() = default;
  NutrientLevels(const NutrientLevels&) = delete;
  NutrientLevels& operator=(const NutrientLevels&) = delete;

  // The application's instance, created on first use, lives until the end.
  static NutrientLevels& GetInstance();

  // Finds the food by code. Not listed: a share of 0 does nothing, any other
  // share appends it. Listed: a share of 0 removes it, any other replaces all
  // its values. A food without dry matter is refused (see NutrientIngredient).
  void InformarIngrediente(int codigoIngrediente, double proporcao, double min, double max,
                           double preco, double aMS, double aNDT, double aEE, double aPB,
                           double aN_FDA, double aPDR, double aNNP, double aFDN, double aFDA,
                           double lignina, double ca, double aP, double aK, double aS, double na,
                           double cl, double mg, double co, double cu, double fe, double aI,
                           double mn, double se, double zn, double vitaminaA, double vitaminaD,
                           double vitaminaE);
  // The food with that code, or null.
  NutrientIngredient* GetIngrediente(int codigoIngrediente) const;
  void RemoverIngrediente(int codigoIngrediente);
  void Limpar() { ingredientes_.clear(); }

  // Recomputes every diet value and each food's as-fed share and price per
  // dry-matter unit.
  void CalcularNiveisNutricionais();
  // Sets one food's share of dry matter and re-balances the others in
  // proportion to their shares so that all add up to 100 %; the other food
  // with the largest share absorbs the rounding to 3 decimals. Does nothing
  // unless the food is listed and at least two foods have a share. A share
  // outside 0-100 is refused.
  void CalcularProporcoesMS(int codigoIngrediente, double novaProporcao);

  // Foods in the order they were added.
  int QtdeIngredientes() const { return static_cast<int>(ingredientes_.size()); }
  const NutrientIngredient& Ingrediente(int index) const { return *ingredientes_.at(static_cast<size_t>(index)); }
  int QtdeIngredientesAtivo() const;   // foods with a share above 0
  double ProporcaoMS() const;          // sum of the dry-matter shares
  double ProporcaoMO() const;          // sum of the as-fed shares
  double TotalMOPor100KgMS() const;    // sum of the foods' MOPor100KgMS

  // Diet values, dry-matter basis, as of the last CalcularNiveisNutricionais.
  double MS() const { return ms_; }              // % of the as-fed diet
  double PrecoMO() const { return preco_mo_; }    // per as-fed unit
  double PrecoMS() const { return preco_ms_; }    // per dry-matter unit
  double NDT() const { return ndt_; }
  double EE() const { return ee_; }
  double PB() const { return pb_; }
  double NFda() const { return n_fda_; }
  double FDN() const { return fdn_; }
  double FDA() const { return fda_; }
  double Lignina() const { return lignina_; }
  double PdrMs() const { return pdr_ms_; }      // PDR, % of DM
  double PdrPb() const { return pdr_pb_; }      // PDR, % of PB
  double NnpMs() const { return nnp_ms_; }      // NNP, % of DM
  double NnpPb() const { return nnp_pb_; }      // NNP, % of PB
  double NnpPdr() const { return nnp_pdr_; }    // NNP, % of PDR
  double Ca() const { return ca_; }
  double P() const { return p_; }
  double K() const { return k_; }
  double S() const { return s_; }
  double Na() const { return na_; }
  double Cl() const { return cl_; }
  double Mg() const { return mg_; }
  double Co() const { return co_; }
  double Cu() const { return cu_; }
  double Fe() const { return fe_; }
  double I() const { return i_; }
  double Mn() const { return mn_; }
  double Se() const { return se_; }
  double Zn() const { return zn_; }
  double VitaminaA() const { return vitamina_a_; }
  double VitaminaD() const { return vitamina_d_; }
  double VitaminaE() const { return vitamina_e_; }

private:
  void ZerarNiveis();

  std::vector<std::unique_ptr<NutrientIngredient>> ingredientes_;
  double ms_ = 0, preco_mo_ = 0, preco_ms_ = 0;
  double ndt_ = 0, ee_ = 0, pb_ = 0, n_fda_ = 0, fdn_ = 0, fda_ = 0, lignina_ = 0;
  double pdr_ms_ = 0, pdr_pb_ = 0, nnp_ms_ = 0, nnp_pb_ = 0, nnp_pdr_ = 0;
  double ca_ = 0, p_ = 0, k_ = 0, s_ = 0, na_ = 0, cl_ = 0, mg_ = 0;
  double co_ = 0, cu_ = 0, fe_ = 0, i_ = 0, mn_ = 0, se_ = 0, zn_ = 0;
  double vitamina_a_ = 0, vitamina_d_ = 0, vitamina_e_ = 0;
};

}  // namespace ostrelina
