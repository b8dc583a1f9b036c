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

  double Qtty() const { return qtty_; }
  void SetQtty(double qtty) { qtty_ = qtty; }
  // TDN of the current ME, worked out afresh (out_tdn_ may be stale after a
  // field was written directly).
  double TDN() const;

  const std::string& FeedName() const { return feed_name_; }
  void SetFeedName(std::string name) { feed_name_ = std::move(name); }
  int CodAlimento() const { return cod_alimento_; }

  std::string feed_name_;
  int cod_alimento_ = 0;
  // A quantity of this feed; the herbage mass of an age state, kg DM/ha.
  double qtty_ = 0;

  NutrientProfile nutrients_;
  // Derived from ME by SetState (a mixture's Update refreshes TDN).
  double out_tdn_ = -1;
  double out_e_lm_ = -1;
  double out_e_lg_ = -1;
};

// A feed in a mixture: its share, the limits the optimiser may move the share
// within, and its price per kg.
class Ingredient : public Feed {
public:
  // The feed's composition with quantity 0, then share, limits and price.
  // Every ingredient must carry dry matter: one with DM exactly 0 is refused
  // (its price is zeroed first) with "Alimento <code> está com MS = 0".
  void SetState(int codAlimento, double proportion, double minProportion, double maxProportion, double price,
                const NutrientProfile& contents);

  // Share in the mixture, in the same units as the other ingredients' shares
  // (usually percent).
  double proportion_ = -1;
  double min_proportion_ = -1;
  double max_proportion_ = -1;
  double price_ = -1;
};

}  // namespace ostrelina
