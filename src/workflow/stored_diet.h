#pragma once
// A formulation diet as the database keeps it: the DIETA row, its
// ingredients (library feeds with their share of the diet's dry matter, the
// share limits and the price per tonne as fed), the animals of its
// formulation scenario, the technologies they receive and the nutrient
// constraints of that scenario.

#include <QDate>
#include <QString>

#include <vector>

#include "optimization/diet_constraint_type.h"
#include "scenario/scenario_description.h"

namespace ostrelina {

// One row of the diet list: a diet fed by a formulation scenario (farm 0).
struct DietListItem {
  int ID_DIETA = 0;
  int ID_CENARIO = 0;
  QString NOME_DIETA;
  QString DESCRICAO;
  QString IDENTIFICACAO_LOTE;
  QDate DATA_INICIO, DATA_FIM, DATA_CRIACAO;
  int DURACAO = 0;
  int ingredientCount = 0;
};

// A feed of the diet. The composition is the library's, per unit of the
// feed's dry matter; a content the library does not give is -1.
struct DietIngredient {
  int feedId = 0;
  QString name;
  int recordType = 1;           // TIPO_REGISTRO: 1 standard feed, 2 the user's
  double share = 0;             // % of the diet's dry matter
  double minShare = 0, maxShare = 100;
  double pricePerTonneAsFed = 0;  // R$/ton de MO, as stored
  int printOrder = 0;
  bool inMixer = true;          // part of a mixer load
  bool compositionEdited = false;  // edited for this diet, not yet in the library
  FeedComposition composition;
};

// The animals of the formulation scenario, with the lot's breed and category.
struct DietAnimals {
  int lotId = 0;
  QString lotName;
  AnimalsDescription description;
};

// One nutrient constraint of the formulation scenario. An active row sends
// its minimum and maximum (the catalogue's defaults when `useDefaults`); an
// inactive one sends nothing, so the nutrient is not limited.
struct NutrientConstraint {
  DietConstraintType type = ctTDN;
  QString description;   // DESC_RESTRICAO, "NDT (% da MS)"
  int group = 1;         // TIPO_RESTRICAO: 1 main nutrients, 2 macro, 3 micro minerals
  double min = 0, max = 100;
  double defaultMin = 0, defaultMax = 100;
  double lowest = 0, highest = 100;  // the catalogue's admissible range
  bool active = false;
  bool useDefaults = true;
  bool stored = false;   // a RESTRICAO row exists for it

  double EffectiveMin() const { return useDefaults ? defaultMin : min; }
  double EffectiveMax() const { return useDefaults ? defaultMax : max; }
  // TDN, CP and DIP are always limited.
  bool AlwaysActive() const { return type == ctTDN || type == ctCP || type == ctDIP; }
};

// A technology the animals of the formulation scenario receive
// (TECNOLOGIA_USADA with the factors of its TECNOLOGIA, in percent).
struct DietTechnology {
  int technologyId = 0;
  QString name;
  int startDay = 0;         // days from the start of feeding
  int duration = 1;         // days of use
  double dailyCost = 0;     // PRECO, R$/cab/dia
  bool wholePeriod = false; // PERIODO_COMPLETO: the whole feeding
  double maintenanceFactor = 100, intakeFactor = 100, leanGainFactor = 100, matureWeightFactor = 100,
         rumenEfficiencyFactor = 100;

  // Its use in days from the start of feeding (day 0). "Período Completo"
  // covers the whole feeding, up to `lastFeedingDay`: the formulation feeds
  // the animals until they reach their final weight, however long that takes.
  TechnologyDescription Description(int lastFeedingDay) const {
    TechnologyDescription t;
    t.name = name.toStdString();
    t.startDate = wholePeriod ? 0 : startDay;
    t.endDate = wholePeriod ? lastFeedingDay : startDay + duration;
    t.dailyCost = dailyCost;
    t.intakeFactor = intakeFactor;
    t.leanGainFactor = leanGainFactor;
    t.matureWeightFactor = matureWeightFactor;
    t.maintenanceFactor = maintenanceFactor;
    t.rumenEfficiencyFactor = rumenEfficiencyFactor;
    return t;
  }
};

struct StoredDiet {
  int id = 0;
  int scenarioId = 0;
  QString name;
  QString description;
  double microbialGrowth = 13;  // CRESC_MICROBIANO
  int optimizationType = 1;     // TIPO_OTIMIZACAO
  QDate start, end;
  int duration = 0;             // days of the feeding period
  DietAnimals animals;
  std::vector<DietIngredient> ingredients;
  std::vector<NutrientConstraint> constraints;  // one per nutrient, in constraint order
  std::vector<DietTechnology> technologies;     // by start day

  std::vector<TechnologyDescription> TechnologyDescriptions(int lastFeedingDay) const {
    std::vector<TechnologyDescription> list;
    for (const DietTechnology& t : technologies) list.push_back(t.Description(lastFeedingDay));
    return list;
  }

  double ShareSum() const {
    double s = 0;
    for (const DietIngredient& i : ingredients) s += i.share;
    return s;
  }
};

}  // namespace ostrelina
