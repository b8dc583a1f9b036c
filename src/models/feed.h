#pragma once
// The nutrient record every feed carries — a pasture fraction, a concentrate,
// a ration — and the ingredient, a feed with its share in a mixture. The
// contents and their units are those of NutrientProfile; a value of -1 was
// not given.

#include <string>
#include <utility>

#include "models/nutrient_profile.h"

namespace ostrelina {

// A plain nutrient record, with no simulation links. The fields are public:
// it is read field by field by mixtures, herbage fractions and the diet
// problem, and written only through SetState or by those owners.
class Feed {
public:
  Feed() = default;
  virtual ~Feed() = default;
  Feed(const Feed&) = default;
  Feed& operator=(const Feed&) = default;

  // Stores code, quantity and contents, and derives TDN, NEm and NEg from ME.
  void SetState(int codAlimento, double qtty, const NutrientProfile& contents);

  double Qtty() const { return FQtty; }
  void SetQtty(double qtty) { FQtty = qtty; }
  // TDN of the current ME, worked out afresh (FOutTDN may be stale after a
  // field was written directly).
  double TDN() const;

  const std::string& FeedName() const { return FFeedName; }
  void SetFeedName(std::string name) { FFeedName = std::move(name); }
  int CodAlimento() const { return FCodAlimento; }

  std::string FFeedName;
  int FCodAlimento = 0;
  // A quantity of this feed; the herbage mass of an age state, kg DM/ha.
  double FQtty = 0;

  NutrientProfile FNutrients;
  // Derived from ME by SetState (a mixture's Update refreshes TDN).
  double FOutTDN = -1;
  double FOutELm = -1;
  double FOutELg = -1;
};

// A feed in a mixture: its share, the limits the optimiser may move the share
// within, and its price per kg.
class Ingredient : public Feed {
public:
  // The feed's composition with quantity 0, then share, limits and price.
  // Every ingredient must carry dry matter: one with DM exactly 0 is refused
  // (its price is zeroed first) with "Alimento <code> está com MS = 0".
  void SetState(int codAlimento, double proportion, double minProportion, double maxProportion, double aPrice,
                const NutrientProfile& contents);

  // Share in the mixture, in the same units as the other ingredients' shares
  // (usually percent).
  double FProportion = -1;
  double FMinProportion = -1;
  double FMaxProportion = -1;
  double FPrice = -1;
};

}  // namespace ostrelina
