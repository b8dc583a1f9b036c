#include "models/technology_adjustment.h"

#include <vector>

#include "common/number_format.h"
#include "kernel/text_file.h"
#include "models/variable_catalogue.h"

namespace ostrelina {
namespace {

// The value that marks a multiplier as not given.
constexpr double kNoEffect = -1;

double ReadMultiplier(double value) { return value == kNoEffect ? 1 : value; }

}  // namespace

TechnologyAdjustment::TechnologyAdjustment(Component* owner)
    : SimObject(owner),
      adj_table_(std::make_unique<PeriodsInputTable>()),
      cost_table_(std::make_unique<PeriodTable>()),
      tech_daily_cost_(AddOutput(CatalogueRow(vr::Custo_diario_3001))),
      tech_dmi_mult_(AddOutput(CatalogueRow(vr::Ajuste_IMS_3002))),
      tech_s_mult_(AddOutput(CatalogueRow(vr::Ajuste_ganho_magro_3003))),
      tech_mat_wt_mult_(AddOutput(CatalogueRow(vr::Ajuste_peso_adulto_3004))),
      tech_maint_mult_(AddOutput(CatalogueRow(vr::Ajuste_exig_mantenca_3005))),
      tech_rumen_eff_mult_(AddOutput(CatalogueRow(vr::Ajuste_eficiencia_ruminal_3006))) {
  // In the order of the Multiplier positions.
  adj_table_->AddVariable(CatalogueRow(vr::Ajuste_IMS_3002));
  adj_table_->AddVariable(CatalogueRow(vr::Ajuste_ganho_magro_3003));
  adj_table_->AddVariable(CatalogueRow(vr::Ajuste_peso_adulto_3004));
  adj_table_->AddVariable(CatalogueRow(vr::Ajuste_exig_mantenca_3005));
  adj_table_->AddVariable(CatalogueRow(vr::Ajuste_eficiencia_ruminal_3006));
}

void TechnologyAdjustment::AddTechRecord(double startTime, double endTime, double techDailyCost,
                                   double techDMIMult, double techSMult, double techMatWtMult,
                                   double techMaintMult, double techRumenEff) {
  cost_table_->AddTableRecord(startTime, endTime, techDailyCost);
  adj_table_->AddTableRecord(kDMI, startTime, endTime, techDMIMult);
  adj_table_->AddTableRecord(kLeanGain, startTime, endTime, techSMult);
  adj_table_->AddTableRecord(kMatureWeight, startTime, endTime, techMatWtMult);
  adj_table_->AddTableRecord(kMaintenance, startTime, endTime, techMaintMult);
  adj_table_->AddTableRecord(kRumenEff, startTime, endTime, techRumenEff);
}

double TechnologyAdjustment::MultiplierOfPeriod(int multiplier, int period) const {
  return ReadMultiplier(adj_table_->VariableValue(multiplier, period));
}

double TechnologyAdjustment::MultiplierAt(int multiplier, double time) const {
  // Each period's own "not given" reads as 1 before the product, so a
  // technology that leaves a multiplier unset does not flip the sign of
  // another's where the two overlap.
  const PeriodTable& table = adj_table_->Table(multiplier);
  double product = 1;
  for (int k = 0; k < table.Count(); ++k) {
    const PeriodValue& period = table.Period(k);
    if (period.Contains(time)) product *= ReadMultiplier(period.Value());
  }
  return ReadMultiplier(product);
}

OutputVariable& TechnologyAdjustment::MultiplierOutput(int multiplier) {
  switch (multiplier) {
    case kDMI: return tech_dmi_mult_;
    case kLeanGain: return tech_s_mult_;
    case kMatureWeight: return tech_mat_wt_mult_;
    case kMaintenance: return tech_maint_mult_;
    default: return tech_rumen_eff_mult_;
  }
}

void TechnologyAdjustment::Initialize() {
  tech_daily_cost_.SetValue(cost_table_->SumValue(0));
  for (int m = 0; m < kMultiplierCount; ++m) MultiplierOutput(m).SetValue(MultiplierOfPeriod(m, 0));
}

void TechnologyAdjustment::Calculate(double) {
  const double t = CurrentTime();
  const double cost = cost_table_->SumValue(t);
  tech_daily_cost_.SetValue(cost > 0 ? cost : 0);
  for (int m = 0; m < kMultiplierCount; ++m) MultiplierOutput(m).SetValue(MultiplierAt(m, t));
}

std::string TechnologyAdjustment::GetStateStr() const {
  const NumberFormat& format = NumberFormat::Current();
  auto line = [&](const char* label, double value) {
    return std::string(label) + " " + format.General(value);
  };
  std::vector<std::string> lines;
  for (int k = 0; k < PeriodCount(); ++k) {
    lines.emplace_back();
    lines.push_back("Tecnology " + std::to_string(k));
    lines.push_back(line("Start Time", cost_table_->StartTime(k)));
    lines.push_back(line("End Time", cost_table_->EndTime(k)));
    lines.push_back(line("Daily Cost", cost_table_->Value(k)));
    lines.push_back(line("DMI Mult", adj_table_->VariableValue(kDMI, k)));
    lines.push_back(line("S Mult", adj_table_->VariableValue(kLeanGain, k)));
    lines.push_back(line("MatWt Mult", adj_table_->VariableValue(kMatureWeight, k)));
    lines.push_back(line("Maint Mult", adj_table_->VariableValue(kMaintenance, k)));
    lines.push_back(line("Rumen Eff Mult", adj_table_->VariableValue(kRumenEff, k)));
  }
  return JoinLinesCrLf(lines);
}

}  // namespace ostrelina
