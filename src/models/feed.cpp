#include "models/feed.h"

#include "common/sim_exceptions.h"
#include "models/nrc2000.h"

namespace ostrelina {

void Feed::SetState(int codAlimento, double qtty, const NutrientProfile& contents) {
  FCodAlimento = codAlimento;
  FQtty = qtty;
  FNutrients = contents;
  const double me = contents[Nutrient::ME];
  FOutTDN = nrc2000::METoTDN(me);
  FOutELm = nrc2000::NEmFromME(me);
  FOutELg = nrc2000::NEgFromME(me);
}

double Feed::TDN() const { return nrc2000::METoTDN(FNutrients[Nutrient::ME]); }

void Ingredient::SetState(int codAlimento, double proportion, double minProportion, double maxProportion,
                            double aPrice, const NutrientProfile& contents) {
  Feed::SetState(codAlimento, 0, contents);
  FProportion = proportion;
  FMinProportion = minProportion;
  FMaxProportion = maxProportion;
  FPrice = aPrice;
  if (contents[Nutrient::DM] == 0) {
    // A feed without dry matter cannot enter a diet priced per kg of DM.
    FPrice = 0;
    throw Exception("Alimento " + std::to_string(codAlimento) + " está com MS = 0");
  }
}

}  // namespace ostrelina
