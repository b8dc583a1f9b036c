#pragma once
// The lot of animals and the feed contents as scenario files and diet
// requests describe them.
// Only for .cpp files of the core, which link the JSON library.

#include "common/json_fields.h"
#include "scenario/scenario_description.h"

namespace ostrelina {

// `finalWeightRequired`: diet requests simulate feeding until the final
// weight, scenario files may end by date alone.
template <class E>
AnimalsDescription ReadAnimals(const JsonFields<E>& f, bool finalWeightRequired) {
  f.OnlyKnown({"lot", "count", "initial_weight", "final_weight", "body_condition", "mature_weight",
               "mature_weight_factor", "maintenance_coef", "intake_coef", "protein_coef",
               "carcass_dressing", "intake_adjustment", "protein_adjustment"});
  AnimalsDescription a;
  a.lot = f.Text("lot");
  a.count = f.Integer("count", 1, 1000000);
  a.initialWeight = f.Number("initial_weight", 0, 2000, true);
  a.matureWeight = f.Integer("mature_weight", 1, 2000);
  a.matureWeightFactor = f.Number("mature_weight_factor", 0, 3, 1.0, true);
  if (!(a.matureWeight * a.matureWeightFactor > a.initialWeight)) {
    JsonFields<E>::Fail(f.Path("mature_weight"),
                        "o peso adulto (× mature_weight_factor) deve ser maior que initial_weight");
  }
  if (finalWeightRequired) {
    a.finalWeight = f.Number("final_weight", a.initialWeight, 2000, true);
  } else {
    a.finalWeight = f.OptionalNumber("final_weight", a.initialWeight, 2000, true);
  }
  a.bodyCondition = f.Number("body_condition", 1, 9, 5.0);
  a.maintenanceCoef = f.Number("maintenance_coef", 0, 3, 1.0, true);
  a.intakeCoef = f.Number("intake_coef", 0, 3, 1.0, true);
  a.proteinCoef = f.Number("protein_coef", 0, 3, 1.0, true);
  a.carcassDressing = f.Number("carcass_dressing", 0, 100, 52.0, true);
  a.intakeAdjustment = f.Number("intake_adjustment", 0, 300, 100.0, true);
  a.proteinAdjustment = f.Number("protein_adjustment", 0, 300, 100.0, true);
  return a;
}

// The contents shared by every feed composition: fibre, fat, minerals and
// vitamins, each optional (0). `percent` and `amount` read one field with the
// file's own rules for % DM and for mg/kg or IU/kg.
template <class Percent, class Amount>
void ReadFeedContents(FeedComposition& c, Percent percent, Amount amount) {
  c.npn = percent("npn");
  c.ee = percent("ee");
  c.nAdf = percent("n_adf");
  c.ndf = percent("ndf");
  c.adf = percent("adf");
  c.lignin = percent("lignin");
  c.ca = percent("ca");
  c.p = percent("p");
  c.k = percent("k");
  c.s = percent("s");
  c.na = percent("na");
  c.cl = percent("cl");
  c.mg = percent("mg");
  c.co = amount("co");
  c.cu = amount("cu");
  c.fe = amount("fe");
  c.i = amount("i");
  c.mn = amount("mn");
  c.se = amount("se");
  c.zn = amount("zn");
  c.vitA = amount("vit_a");
  c.vitD = amount("vit_d");
  c.vitE = amount("vit_e");
}

}  // namespace ostrelina
