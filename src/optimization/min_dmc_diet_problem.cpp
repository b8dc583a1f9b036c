#include "optimization/min_dmc_diet_problem.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <optional>

#include "common/number_format.h"
#include "common/sim_exceptions.h"
#include "models/nrc2000.h"

namespace ostrelina {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Sums of share limits are compared with 100 % allowing for rounding of the
// values typed by the user (33,33 + 33,33 + 33,34).
constexpr double kShareSumTolerance = 1e-9;

// The food content behind each limited nutrient; none for TDN, which is
// worked out from ME.
std::optional<Nutrient> LimitedContent(DietConstraintType t) {
  switch (t) {
    case ctCP:
      return Nutrient::CP;
    case ctDM:
      return Nutrient::DM;
    case ctEE:
      return Nutrient::EE;
    case ctNDF:
      return Nutrient::NDF;
    case ctNNP:
      return Nutrient::NPN;
    case ctDIP:
      return Nutrient::DIP;
    case ctCa:
      return Nutrient::Ca;
    case ctP:
      return Nutrient::P;
    case ctK:
      return Nutrient::K;
    case ctS:
      return Nutrient::S;
    case ctNa:
      return Nutrient::Na;
    case ctMg:
      return Nutrient::Mg;
    case ctCo:
      return Nutrient::Co;
    case ctCu:
      return Nutrient::Cu;
    case ctFe:
      return Nutrient::Fe;
    case ctI:
      return Nutrient::I;
    case ctMn:
      return Nutrient::Mn;
    case ctSe:
      return Nutrient::Se;
    case ctZn:
      return Nutrient::Zn;
    default:
      return std::nullopt;
  }
}

// The minerals a feed mixture's Update leaves alone.
constexpr Nutrient kRemainingMinerals[] = {Nutrient::K,  Nutrient::S,  Nutrient::Na, Nutrient::Cl,
                                           Nutrient::Mg, Nutrient::Co, Nutrient::Cu, Nutrient::Fe,
                                           Nutrient::I,  Nutrient::Mn, Nutrient::Se, Nutrient::Zn};

bool IsNutrient(DietConstraintType t) { return t >= ctTDN && t < kNutrientConstraintCount; }

// Delphi's "%f": two decimals, the user's decimal separator, no grouping.
std::string FormatF(double value) {
  if (!std::isfinite(value)) return NumberFormat::Current().General(value);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", value);
  std::string text(buf);
  for (char& c : text)
    if (c == '.') c = NumberFormat::Current().DecimalSeparator();
  return text;
}

// Replaces each "%s" / "%f" marker in turn by the next argument.
std::string Fill(const char* pattern, std::initializer_list<std::string> args) {
  std::string out;
  auto arg = args.begin();
  for (const char* p = pattern; *p; ++p) {
    if (p[0] == '%' && (p[1] == 's' || p[1] == 'f') && arg != args.end()) {
      out += *arg++;
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// Row ID: sense code + 2 x nutrient type.
int RowID(char sense, int type) {
  int code = 0;
  switch (sense) {
    case 'L': code = 0; break;
    case 'G': code = 1; break;
    case 'E': code = 1000; break;
    default:
      throw Exception("Valor do sentido da restrição não é válido para minimização do custo da dieta");
  }
  return code + 2 * type;
}

// Penalty per unit of slack of a nutrient, as a multiple of the highest food
// price: the second column serves the plain elastic program.
double PenaltyFactor(DietConstraintType t, bool plainElastic) {
  if (t == ctTDN) return plainElastic ? 0.5 : 200;
  if (t <= ctDIP) return plainElastic ? 0.5 : 0.1;       // CP, DM, EE, NDF, NPN, DIP
  if (t <= ctMg) return plainElastic ? 2 : 1;            // Ca, P, K, S, Na, Mg
  if (t <= ctI) return plainElastic ? 0.5 : 1;           // Co, Cu, Fe, I
  return 5;                                              // Mn, Se, Zn
}

// The program's rows before the total row and after it, in lp_solve order.
struct RowSpec {
  DietConstraintType type;
  char sense;
};
constexpr RowSpec kMajorRows[] = {
    {ctTDN, 'G'}, {ctTDN, 'L'}, {ctCP, 'G'},  {ctCP, 'L'},  {ctDIP, 'G'}, {ctDIP, 'L'},
    {ctNDF, 'G'}, {ctNDF, 'L'}, {ctEE, 'G'},  {ctEE, 'L'},  {ctDM, 'G'},  {ctDM, 'L'},
    {ctNNP, 'G'}, {ctNNP, 'L'}};
constexpr RowSpec kMacroRows[] = {
    {ctCa, 'G'}, {ctP, 'G'},  {ctCa, 'L'}, {ctP, 'L'},  {ctK, 'G'},  {ctMg, 'G'},
    {ctS, 'G'},  {ctNa, 'G'}, {ctK, 'L'},  {ctMg, 'L'}, {ctS, 'L'},  {ctNa, 'L'}};
constexpr RowSpec kMicroRows[] = {
    {ctCu, 'G'}, {ctFe, 'G'}, {ctMn, 'G'}, {ctZn, 'G'}, {ctCu, 'L'}, {ctFe, 'L'}, {ctMn, 'L'},
    {ctZn, 'L'}, {ctI, 'G'},  {ctCo, 'G'}, {ctSe, 'G'}, {ctI, 'L'},  {ctCo, 'L'}, {ctSe, 'L'}};

// Order in which the checks look at the nutrients.
constexpr DietConstraintType kCheckOrder[] = {ctTDN, ctCP, ctDM, ctDIP, ctNDF, ctNNP, ctEE,
                                              ctCa,  ctP,  ctS,  ctMg,  ctNa,  ctK,   ctCu,
                                              ctFe,  ctMn, ctCo, ctI,   ctSe,  ctZn};

bool HasLevelColumns(int variant) { return variant == 3 || variant == 4; }
bool HasDIPColumn(int variant) { return variant >= 3 && variant <= 6; }
bool IsElastic(int variant) { return variant == 2 || variant == 4 || variant == 6; }

}  // namespace

MinDmcDietProblem::MinDmcDietProblem() : feed_mix_(std::make_unique<FeedMixture>()) {
  min_.fill(0);
  max_.fill(1000);
  min_[ctDM] = 1;
  for (DietConstraintType t : {ctTDN, ctCP, ctDM, ctDIP, ctNDF, ctNNP, ctEE}) max_[t] = 100;
}

MinDmcDietProblem::~MinDmcDietProblem() = default;

void MinDmcDietProblem::Clear() {
  lp_valid_ = false;
  str_mandatory_.clear();
  str_information_.clear();
  // An empty mixture in place of the old one; the object itself stays, so
  // references callers hold to FeedMix() remain usable.
  feed_mix_->Clear();
  static_cast<Ingredient&>(*feed_mix_) = Ingredient();
  min_.fill(kUndefinedMin);
  max_.fill(kUndefinedMax);
  min_vit_a_ = min_vit_d_ = min_vit_e_ = kUndefinedMin;
  max_vit_a_ = max_vit_d_ = max_vit_e_ = kUndefinedMax;
}

void MinDmcDietProblem::AddIngredient(int CodAlimento, const std::string& NomeAlimento, double Proportion,
                                       double Min, double Max, double Price,
                                       const NutrientProfile& contents) {
  lp_valid_ = false;
  NutrientProfile stored = contents;
  stored[Nutrient::DIP] = contents[Nutrient::DIP] * contents[Nutrient::CP] / 100;
  stored[Nutrient::NPN] = contents[Nutrient::NPN] * stored[Nutrient::DIP] / 100;
  feed_mix_->AddIngredient(CodAlimento, NomeAlimento, Proportion, Min, Max, Price, stored);
}

void MinDmcDietProblem::MirrorDMCDProblem(const MinDmcDietProblem& minDMCDietProblem) {
  if (&minDMCDietProblem == this) return;  // copying a mixture onto itself would empty it
  feed_mix_->CopyFeedMix(minDMCDietProblem.FeedMix());
  MixRemainingNutrients(*feed_mix_);
  lp_valid_ = minDMCDietProblem.lp_valid_;
  microminerals_constrained_ = minDMCDietProblem.microminerals_constrained_;
  macrominerals_constrained_ = minDMCDietProblem.macrominerals_constrained_;
  min_ = minDMCDietProblem.min_;
  max_ = minDMCDietProblem.max_;
  min_vit_a_ = minDMCDietProblem.min_vit_a_;
  max_vit_a_ = minDMCDietProblem.max_vit_a_;
  min_vit_d_ = minDMCDietProblem.min_vit_d_;
  max_vit_d_ = minDMCDietProblem.max_vit_d_;
  min_vit_e_ = minDMCDietProblem.min_vit_e_;
  max_vit_e_ = minDMCDietProblem.max_vit_e_;
}

// ---------------------------------------------------------------------------
// Columns

void MinDmcDietProblem::AddPBPDRVariables() {
  AddVariable("PBLevel", 'L', kInfinity, 0);
  AddVariable("PDRLevel", 'L', kInfinity, 0);
}

void MinDmcDietProblem::AddPDRVariables() { AddVariable("PDRLevel", 'L', kInfinity, 0); }

void MinDmcDietProblem::AddElasticityVariables() {
  for (int k = 0; k < kSlackCount; ++k) AddVariable(SlackName(k), 'L', kInfinity, 0);
}

std::string MinDmcDietProblem::SlackName(int k) {
  const auto type = static_cast<DietConstraintType>(k / 2);
  return std::string(DietConstraintTag(type)) + (k % 2 == 0 ? "Min" : "Max");
}

std::string MinDmcDietProblem::UnmetLimitMessage(int k) {
  return "A restrição de " + SlackName(k) + " não foi atendida";
}

// ---------------------------------------------------------------------------
// Limits

double MinDmcDietProblem::MinLimit(DietConstraintType t) const {
  return IsNutrient(t) ? min_[static_cast<size_t>(t)] : kUndefinedMin;
}

double MinDmcDietProblem::MaxLimit(DietConstraintType t) const {
  return IsNutrient(t) ? max_[static_cast<size_t>(t)] : kUndefinedMax;
}

void MinDmcDietProblem::SetMinLimit(DietConstraintType t, double value) {
  if (!IsNutrient(t)) return;
  min_[static_cast<size_t>(t)] = value;
  lp_valid_ = false;
}

void MinDmcDietProblem::SetMaxLimit(DietConstraintType t, double value) {
  if (!IsNutrient(t)) return;
  max_[static_cast<size_t>(t)] = value;
  lp_valid_ = false;
}

void MinDmcDietProblem::SetMinVitA(double v) { min_vit_a_ = v; lp_valid_ = false; }
void MinDmcDietProblem::SetMaxVitA(double v) { max_vit_a_ = v; lp_valid_ = false; }
void MinDmcDietProblem::SetMinVitD(double v) { min_vit_d_ = v; lp_valid_ = false; }
void MinDmcDietProblem::SetMaxVitD(double v) { max_vit_d_ = v; lp_valid_ = false; }
void MinDmcDietProblem::SetMinVitE(double v) { min_vit_e_ = v; lp_valid_ = false; }
void MinDmcDietProblem::SetMaxVitE(double v) { max_vit_e_ = v; lp_valid_ = false; }

void MinDmcDietProblem::SetMicromineralsConstrained(bool value) {
  microminerals_constrained_ = value;
  lp_valid_ = false;
}

void MinDmcDietProblem::SetMacromineralsConstrained(bool value) {
  macrominerals_constrained_ = value;
  lp_valid_ = false;
}

// ---------------------------------------------------------------------------
// Checks

void MinDmcDietProblem::NutrientCoefs(DietConstraintType t, DoubleArray& coefs) const {
  const int n = feed_mix_->IngredientCount();
  coefs.resize(static_cast<size_t>(n));
  if (t == ctTDN) {
    feed_mix_->GetTDNCoefs(coefs);
    return;
  }
  const std::optional<Nutrient> content = LimitedContent(t);
  for (int i = 0; i < n; ++i)
    coefs[static_cast<size_t>(i)] = content ? feed_mix_->Ingredients(i).nutrients_[*content] : 0.0;
}

void MinDmcDietProblem::LimitBasisContents(DietConstraintType t, DoubleArray& contents) const {
  if (t != ctDIP && t != ctNNP) {
    NutrientCoefs(t, contents);
    return;
  }
  // DIP limits are percent of CP and NPN limits percent of DIP: a diet's
  // ratio lies between its foods' ratios, so each food is judged by its own.
  contents.clear();
  for (int i = 0; i < feed_mix_->IngredientCount(); ++i) {
    const Ingredient& food = feed_mix_->Ingredients(i);
    const double part = t == ctDIP ? food.nutrients_[Nutrient::DIP] : food.nutrients_[Nutrient::NPN];
    const double whole = t == ctDIP ? food.nutrients_[Nutrient::CP] : food.nutrients_[Nutrient::DIP];
    if (whole > 0) contents.push_back(100 * part / whole);
  }
}

void MinDmcDietProblem::CheckNutrientLimits(DietConstraintType t) {
  const std::string name(DietConstraintName(t));
  const double min = MinLimit(t);
  const double max = MaxLimit(t);
  if (min == kUndefinedMin)
    str_information_.push_back(Fill("Nível mínimo de %s não foi definido", {name}));
  if (max == kUndefinedMax)
    str_information_.push_back(Fill("Nível máximo de %s não foi definido", {name}));

  if (min <= max) {
    LimitBasisContents(t, coef_buf_);
    // Foods that carry none of the reference nutrient (no CP for DIP, no DIP
    // for NPN) leave the diet's ratio alone; without any others nothing can
    // be said here and the program decides.
    bool reachesMin = coef_buf_.empty(), reachesMax = coef_buf_.empty();
    for (double content : coef_buf_) {
      reachesMin = reachesMin || content >= min;
      reachesMax = reachesMax || content <= max;
    }
    if (!reachesMin)
      str_mandatory_.push_back(Fill(
          "Não é possível atender a restrição de nível mínimo de %s (%f) com os alimentos informados",
          {name, FormatF(min)}));
    if (!reachesMax)
      str_mandatory_.push_back(Fill(
          "Não é possível atender a restrição de nível máximo de %s (%f) com os alimentos informados",
          {name, FormatF(max)}));
  } else {
    str_mandatory_.push_back(
        Fill("Restrição de teor mínimo (%f) de %s é maior que a restrição de teor máximo (%f)",
             {FormatF(min), name, FormatF(max)}));
  }
}

// Input the program cannot be trusted with: every share limit and price must
// be a usable number, and a nutrient the program limits must not have a
// negative content (-1, "not given", included) in any food.
void MinDmcDietProblem::CheckFoods() {
  const int n = feed_mix_->IngredientCount();
  if (n == 0) return;
  double sumMin = 0, sumMax = 0;
  bool anyPrice = false;
  for (int i = 0; i < n; ++i) {
    const Ingredient& food = feed_mix_->Ingredients(i);
    const std::string name = Quoted(food.FeedName());
    if (!(food.min_proportion_ >= 0))
      str_mandatory_.push_back(Fill("O alimento %s está com participação mínima negativa (%f)",
                                   {name, FormatF(food.min_proportion_)}));
    if (food.min_proportion_ > food.max_proportion_ || std::isnan(food.max_proportion_))
      str_mandatory_.push_back(
          Fill("O alimento %s está com participação mínima (%f) maior que a máxima (%f)",
               {name, FormatF(food.min_proportion_), FormatF(food.max_proportion_)}));
    sumMin += food.min_proportion_;
    sumMax += food.max_proportion_;
    if (!(food.price_ >= 0))
      str_mandatory_.push_back(
          Fill("O alimento %s está com preço negativo (%f)", {name, FormatF(food.price_)}));
    anyPrice = anyPrice || food.price_ > 0;
  }
  if (sumMax < 100 - kShareSumTolerance)
    str_mandatory_.push_back(Fill(
        "A soma das participações máximas dos alimentos (%f%) é menor que 100%", {FormatF(sumMax)}));
  if (sumMin > 100 + kShareSumTolerance)
    str_mandatory_.push_back(Fill(
        "A soma das participações mínimas dos alimentos (%f%) é maior que 100%", {FormatF(sumMin)}));
  if (!anyPrice)
    str_mandatory_.push_back("Todos os alimentos estão com preço zero: não há custo a minimizar");

  for (int t = 0; t < kNutrientConstraintCount; ++t) {
    const auto type = static_cast<DietConstraintType>(t);
    const bool isRow = type < ctCo || microminerals_constrained_;
    const bool limited = MinLimit(type) != kUndefinedMin || MaxLimit(type) != kUndefinedMax;
    if (!isRow || !limited) continue;
    NutrientCoefs(type, coef_buf_);
    for (int i = 0; i < n; ++i) {
      const double content = coef_buf_[static_cast<size_t>(i)];
      if (!(content >= 0))
        str_mandatory_.push_back(Fill("O alimento %s está com teor negativo de %s (%f)",
                                     {Quoted(feed_mix_->Ingredients(i).FeedName()),
                                      std::string(DietConstraintName(type)), FormatF(content)}));
    }
  }
}

bool MinDmcDietProblem::PreCheck() {
  str_mandatory_.clear();
  // The remarks are those of this check: kept from earlier ones they would
  // repeat in the report once per solve (twice for a relaxed one) and grow
  // without end over a TDN sweep.
  str_information_.clear();
  const int n = feed_mix_->IngredientCount();
  if (n == 0) str_mandatory_.push_back("Nenhum alimento foi cadastrado");
  if (n == 1) str_mandatory_.push_back("Somente um alimento foi cadastrado");
  if (MinTDN() == kUndefinedMin) str_mandatory_.push_back("Restrição de NDT Mínimo não foi definida");
  if (MinCP() == kUndefinedMin) str_mandatory_.push_back("Restrição de PB Mínimo não foi definida");
  for (DietConstraintType t : kCheckOrder) CheckNutrientLimits(t);
  CheckFoods();
  return str_mandatory_.empty();
}

// ---------------------------------------------------------------------------
// Building the program

int MinDmcDietProblem::ColumnCount(int variant) const {
  int count = feed_mix_->IngredientCount();
  if (HasLevelColumns(variant)) count += 2;
  else if (HasDIPColumn(variant)) count += 1;
  if (IsElastic(variant)) count += kSlackCount;
  return count;
}

int MinDmcDietProblem::SlackStart(int variant) const {
  return ColumnCount(variant) - (IsElastic(variant) ? kSlackCount : 0);
}

bool MinDmcDietProblem::Validate() { return ValidateVariant(1); }
bool MinDmcDietProblem::Validate2() { return ValidateVariant(2); }
bool MinDmcDietProblem::Validate3() { return ValidateVariant(3); }
bool MinDmcDietProblem::Validate4() { return ValidateVariant(4); }
bool MinDmcDietProblem::Validate5() { return ValidateVariant(5); }
bool MinDmcDietProblem::Validate6() { return ValidateVariant(6); }

bool MinDmcDietProblem::ValidateVariant(int variant) {
  if (variant < 1 || variant > 6) return false;
  const bool checksPassed = PreCheck();
  const bool built = BuildVariant(variant);
  return checksPassed && built;
}

bool MinDmcDietProblem::BuildVariant(int variant) {
  lp_valid_ = false;
  try {
    // A program is always built on an empty model: building twice without a
    // Reset in between would otherwise append a second set of columns.
    Reset();
    const int n = feed_mix_->IngredientCount();
    for (int i = 0; i < n; ++i) {
      const Ingredient& food = feed_mix_->Ingredients(i);
      AddVariable(std::to_string(food.CodAlimento()), 'L', food.max_proportion_ / 100,
                  food.min_proportion_ / 100);
    }
    if (HasLevelColumns(variant)) AddPBPDRVariables();
    else if (HasDIPColumn(variant)) AddPDRVariables();
    if (IsElastic(variant)) AddElasticityVariables();

    const int columns = VariablesCount();
    row_buf_.assign(static_cast<size_t>(columns), 0.0);
    double highestPrice = 0;
    for (int i = 0; i < n; ++i) {
      const double price = feed_mix_->Ingredients(i).price_;
      row_buf_[static_cast<size_t>(i)] = price;
      if (price > highestPrice) highestPrice = price;
    }
    if (IsElastic(variant)) {
      const int start = SlackStart(variant);
      for (int k = 0; k < kSlackCount; ++k)
        row_buf_[static_cast<size_t>(start + k)] =
            highestPrice * PenaltyFactor(static_cast<DietConstraintType>(k / 2), variant == 2);
    }
    SetObjectiveFunc(true, row_buf_);

    for (const RowSpec& row : kMajorRows)
      AddNutrientRow(row.type, row.sense,
                     row.sense == 'G' ? MinLimit(row.type) : MaxLimit(row.type), variant);
    AddTotalRow();
    for (const RowSpec& row : kMacroRows)
      AddNutrientRow(row.type, row.sense,
                     row.sense == 'G' ? MinLimit(row.type) : MaxLimit(row.type), variant);
    if (microminerals_constrained_)
      for (const RowSpec& row : kMicroRows)
        AddNutrientRow(row.type, row.sense,
                       row.sense == 'G' ? MinLimit(row.type) : MaxLimit(row.type), variant);
    if (HasLevelColumns(variant)) AddLevelRow(ctCPLevel, variant);
    if (HasDIPColumn(variant)) AddLevelRow(ctDIPLevel, variant);

    lp_valid_ = IsValid();
    return lp_valid_;
  } catch (const std::exception& e) {
    // A build error must not leave the caller with a failure and no reason.
    str_mandatory_.push_back(e.what());
    return false;
  }
}

void MinDmcDietProblem::AddNutrientRow(DietConstraintType t, char sense, double limit,
                                        int variant) {
  const bool plain = variant <= 2;
  if (plain && ((sense == 'G' && limit == kUndefinedMin) || (sense == 'L' && limit == kUndefinedMax)))
    return;
  const int id = RowID(sense, t);
  const int n = feed_mix_->IngredientCount();
  const int columns = VariablesCount();
  row_buf_.assign(static_cast<size_t>(columns), 0.0);
  NutrientCoefs(t, coef_buf_);
  for (int i = 0; i < n; ++i) row_buf_[static_cast<size_t>(i)] = coef_buf_[static_cast<size_t>(i)];

  double rhs = limit;
  const int pbColumn = HasLevelColumns(variant) ? n : -1;
  const int dipColumn = HasLevelColumns(variant) ? n + 1 : (HasDIPColumn(variant) ? n : -1);
  if (t == ctNNP && dipColumn >= 0) {
    // NPN limits are percent of the diet's DIP.
    row_buf_[static_cast<size_t>(dipColumn)] = -limit / 100;
    rhs = 0;
  } else if (t == ctDIP && pbColumn >= 0) {
    // DIP limits are percent of the diet's CP.
    row_buf_[static_cast<size_t>(pbColumn)] = -limit / 100;
    rhs = 0;
  } else if (t == ctDIP && (variant == 5 || variant == 6)) {
    // DIP limits are percent of CP, taken here at the CP minimum. The relaxed
    // program scales them the same way as the strict one: compared unscaled,
    // a limit in % of CP would be read as % of DM and never be met.
    rhs = limit * MinCP() / 100;
  }
  if (IsElastic(variant)) {
    const int slack = SlackStart(variant) + 2 * t;
    if (sense == 'G') row_buf_[static_cast<size_t>(slack)] = 1;
    else if (sense == 'L') row_buf_[static_cast<size_t>(slack + 1)] = -1;
  }
  AddConstraint(id, row_buf_, sense, rhs, std::string(DietConstraintTag(t)));
}

void MinDmcDietProblem::AddTotalRow() {
  row_buf_.assign(static_cast<size_t>(VariablesCount()), 0.0);
  for (int i = 0; i < feed_mix_->IngredientCount(); ++i) row_buf_[static_cast<size_t>(i)] = 1;
  AddConstraint(kTotalRowID, row_buf_, 'E', 1, "Total = 1 ton");
}

void MinDmcDietProblem::AddLevelRow(DietConstraintType levelType, int variant) {
  const int n = feed_mix_->IngredientCount();
  const bool cp = levelType == ctCPLevel;
  row_buf_.assign(static_cast<size_t>(VariablesCount()), 0.0);
  NutrientCoefs(cp ? ctCP : ctDIP, coef_buf_);
  for (int i = 0; i < n; ++i) row_buf_[static_cast<size_t>(i)] = coef_buf_[static_cast<size_t>(i)];
  // PBLevel sits right after the foods; PDRLevel after PBLevel when both exist.
  const int column = cp || !HasLevelColumns(variant) ? n : n + 1;
  row_buf_[static_cast<size_t>(column)] = -1;
  AddConstraint(RowID('E', levelType), row_buf_, 'E', 0, cp ? "PBLevel" : "PDRLevel");
}

void MinDmcDietProblem::ShowProblem() const {
  if (!IsValid()) throw Exception("Problema de formulação de dietas não definido");
  LpProblem::ShowProblem();
}

// ---------------------------------------------------------------------------
// The formulated diet

void MinDmcDietProblem::MixRemainingNutrients(FeedMixture& mix) {
  for (Nutrient n : kRemainingMinerals) mix.nutrients_[n] = mix.MixedValue(n);
}

double MinDmcDietProblem::SolutionTDN() const { return feed_mix_->out_tdn_; }
double MinDmcDietProblem::SolutionContent(Nutrient n) const {
  for (Nutrient mineral : kRemainingMinerals) {
    if (n == mineral) return feed_mix_->MixedValue(n);
  }
  return feed_mix_->nutrients_[n];
}
double MinDmcDietProblem::SolutionDMCost() const { return feed_mix_->price_; }
double MinDmcDietProblem::SolutionOMCost() const { return feed_mix_->price_; }

double MinDmcDietProblem::SolutionNutrient(DietConstraintType t) const {
  if (t == ctTDN) return SolutionTDN();
  const std::optional<Nutrient> content = LimitedContent(t);
  return content ? SolutionContent(*content) : -1;
}

}  // namespace ostrelina
