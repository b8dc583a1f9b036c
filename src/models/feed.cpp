/*
 * Fills a feed's nutrient record and derives its energy figures from ME; an ingredient also takes
 * share, limits and price, and refuses a feed with no dry matter.
 */
#include "models/feed.h"

#include "common/sim_exceptions.h"
#include "models/nrc2000.h"

namespace ostrelina {

void Feed::SetState(int codAlimento, double qtty, const NutrientProfile& contents) {
  cod_alimento_ = codAlimento;
  qtty_ = qtty;
  nutrients_ = contents;
  const double me = contents[Nutrient::ME];
  out_tdn_ = nrc2000::METoTDN(me);
  out_e_lm_ = nrc2000::NEmFromME(me);
  out_e_lg_ = nrc2000::NEgFromME(me);
}

double Feed::TDN() const { return nrc2000::METoTDN(nutrients_[Nutrient::ME]); }

void Ingredient::SetState(int codAlimento, double proportion, double minProportion, double maxProportion,
                            double price, const NutrientProfile& contents) {
  // The base record is filled before the DM check, so TDN, NEm and NEg are already set when the
  // refusal is thrown.
  Feed::SetState(codAlimento, 0, contents);
  proportion_ = proportion;
  min_proportion_ = minProportion;
  max_proportion_ = maxProportion;
  price_ = price;
  if (contents[Nutrient::DM] == 0) {
    // A feed without dry matter cannot enter a diet priced per kg of DM.
    price_ = 0;
    throw Exception("Alimento " + std::to_string(codAlimento) + " está com MS = 0");
  }
}

}  // namespace ostrelina
