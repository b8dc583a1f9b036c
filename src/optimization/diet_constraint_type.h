#pragma once
// The nutrients a diet constraint can limit. The order is significant: it
// numbers the rows and slack columns of the least-cost program, and the
// database keeps a constraint's nutrient as ordinal + 1.

#include <array>
#include <string_view>

namespace ostrelina {

enum DietConstraintType : int {
  ctTDN = 0,   // total digestible nutrients, % DM
  ctCP,        // crude protein, % DM
  ctDM,        // dry matter, %
  ctEE,        // ether extract, % DM
  ctNDF,       // neutral detergent fibre, % DM
  ctNNP,       // non-protein nitrogen (limits: % of degradable protein)
  ctDIP,       // degradable intake protein (limits: % of crude protein)
  ctCa,        // macro minerals, % DM
  ctP,
  ctK,
  ctS,
  ctNa,
  ctMg,
  ctCo,        // micro minerals, mg/kg DM
  ctCu,
  ctFe,
  ctI,
  ctMn,
  ctSe,
  ctZn,
  ctCPLevel,   // definition row of the diet's CP level
  ctDIPLevel,  // definition row of the diet's DIP level
};

// Nutrients that carry limits (every type before the two level rows).
inline constexpr int kNutrientConstraintCount = ctCPLevel;

// Short tag of a nutrient, used in row descriptions and slack-column names.
constexpr std::string_view DietConstraintTag(DietConstraintType t) {
  constexpr std::array<std::string_view, kNutrientConstraintCount> kTags = {
      "NDT", "PB", "MS", "EE", "FDN", "NNP", "PDR", "Ca", "P", "K",
      "S",   "Na", "Mg", "Co", "Cu",  "Fe",  "I",   "Mn", "Se", "Zn"};
  return t >= 0 && t < kNutrientConstraintCount ? kTags[static_cast<size_t>(t)] : std::string_view();
}

// Long Portuguese name of a nutrient, as the feasibility checks write it.
constexpr std::string_view DietConstraintName(DietConstraintType t) {
  constexpr std::array<std::string_view, kNutrientConstraintCount> kNames = {
      "NDT",      "Proteina Bruta", "Matéria Seca", "Extrato Etéreo", "Fibra em Detergente Neutro",
      "Nitrogênio não protéico", "Proteína Degradável no Rúmen", "Cálcio", "Fósforo", "Potássio",
      "Enxofre",  "Sódio",          "Magnésio",     "Cobalto",        "Cobre",
      "Ferro",    "Iodo",           "Manganês",     "Selênio",        "Zinco"};
  return t >= 0 && t < kNutrientConstraintCount ? kNames[static_cast<size_t>(t)] : std::string_view();
}

// Database value of a constraint type (column ID_RESTRICAO_VARIAVEL) and back.
constexpr int DietConstraintDbValue(DietConstraintType t) { return static_cast<int>(t) + 1; }
constexpr DietConstraintType DietConstraintFromDbValue(int value) {
  return static_cast<DietConstraintType>(value - 1);
}

}  // namespace ostrelina
