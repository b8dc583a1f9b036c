#pragma once
// The kinds of diet optimization run. The database keeps a diet's kind in
// DIETA.TIPO_OTIMIZACAO as ordinal + 1.

namespace ostrelina {

enum DietOptType : int {
  doMinCDM = 0,  // least-cost diet (minimum dry-matter cost)
  doMinTDN,      // search of the TDN level with the lowest feeding cost
  doMaxTDN,      // maximum gain (runs nothing)
  doTDNSens,     // TDN sweep
  doMinCWGCost,  // search of the TDN level with the lowest cost per kg of gain
  doFeedLotOpt,  // feedlot optimization (runs nothing)
};

constexpr int DietOptTypeDbValue(DietOptType t) { return static_cast<int>(t) + 1; }
constexpr DietOptType DietOptTypeFromDbValue(int value) { return static_cast<DietOptType>(value - 1); }

}  // namespace ostrelina
