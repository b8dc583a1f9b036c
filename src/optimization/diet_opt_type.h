#pragma once
// The kinds of diet optimization run. The database keeps a diet's kind in
// DIETA.TIPO_OTIMIZACAO as ordinal + 1.

namespace ostrelina {

enum TDietOptType : int {
  doMinCDM = 0,  // least-cost diet (minimum dry-matter cost)
  doMinTDN,      // search of the TDN level with the lowest feeding cost
  doMaxTDN,      // maximum gain (runs nothing)
  doTDNSens,     // TDN sweep
  doMinCWGCost,  // search of the TDN level with the lowest cost per kg of gain
  doFeedLotOpt,  // feedlot optimization (runs nothing)
};

constexpr int DietOptTypeDbValue(TDietOptType t) { return static_cast<int>(t) + 1; }
constexpr TDietOptType DietOptTypeFromDbValue(int value) { return static_cast<TDietOptType>(value - 1); }

}  // namespace ostrelina
