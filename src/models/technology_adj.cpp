#include "models/technology_adj.h"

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
      FAdjTable(std::make_unique<PeriodsInputTable>()),
      FCostTable(std::make_unique<PeriodTable>()),
      FTech_Daily_Cost(AddOutput(CatalogueRow(vr::Custo_diario_3001))),
      FTech_DMI_Mult(AddOutput(CatalogueRow(vr::Ajuste_IMS_3002))),
      FTech_S_Mult(AddOutput(CatalogueRow(vr::Ajuste_ganho_magro_3003))),
      FTech_MatWt_Mult(AddOutput(CatalogueRow(vr::Ajuste_peso_adulto_3004))),
      FTech_Maint_Mult(AddOutput(CatalogueRow(vr::Ajuste_exig_mantenca_3005))),
      FTech_RumenEff_Mult(AddOutput(CatalogueRow(vr::Ajuste_eficiencia_ruminal_3006))) {
  // In the order of the Multiplier positions.
  FAdjTable->AddVariable(CatalogueRow(vr::Ajuste_IMS_3002));
  FAdjTable->AddVariable(CatalogueRow(vr::Ajuste_ganho_magro_3003));
  FAdjTable->AddVariable(CatalogueRow(vr::Ajuste_peso_adulto_3004));
  FAdjTable->AddVariable(CatalogueRow(vr::Ajuste_exig_mantenca_3005));
  FAdjTable->AddVariable(CatalogueRow(vr::Ajuste_eficiencia_ruminal_3006));
}

void TechnologyAdjustment::AddTechRecord(double startTime, double endTime, double techDailyCost,
                                   double techDMIMult, double techSMult, double techMatWtMult,
                                   double techMaintMult, double techRumenEff) {
  FCostTable->AddTableRecord(startTime, endTime, techDailyCost);
  FAdjTable->AddTableRecord(kDMI, startTime, endTime, techDMIMult);
  FAdjTable->AddTableRecord(kLeanGain, startTime, endTime, techSMult);
  FAdjTable->AddTableRecord(kMatureWeight, startTime, endTime, techMatWtMult);
  FAdjTable->AddTableRecord(kMaintenance, startTime, endTime, techMaintMult);
  FAdjTable->AddTableRecord(kRumenEff, startTime, endTime, techRumenEff);
}

double TechnologyAdjustment::MultiplierOfPeriod(int multiplier, int period) const {
  return ReadMultiplier(FAdjTable->VariableValue(multiplier, period));
}

double TechnologyAdjustment::MultiplierAt(int multiplier, double time) const {
  // Each period's own "not given" reads as 1 before the product, so a
  // technology that leaves a multiplier unset does not flip the sign of
  // another's where the two overlap.
  const PeriodTable& table = FAdjTable->Table(multiplier);
  double product = 1;
  for (int k = 0; k < table.Count(); ++k) {
    const PeriodValue& period = table.Period(k);
    if (period.Contains(time)) product *= ReadMultiplier(period.Value());
  }
  return ReadMultiplier(product);
}

OutputVariable& TechnologyAdjustment::MultiplierOutput(int multiplier) {
  switch (multiplier) {
    case kDMI: return FTech_DMI_Mult;
    case kLeanGain: return FTech_S_Mult;
    case kMatureWeight: return FTech_MatWt_Mult;
    case kMaintenance: return FTech_Maint_Mult;
    default: return FTech_RumenEff_Mult;
  }
}

void TechnologyAdjustment::Initialize() {
  FTech_Daily_Cost.SetValue(FCostTable->SumValue(0));
  for (int m = 0; m < kMultiplierCount; ++m) MultiplierOutput(m).SetValue(MultiplierOfPeriod(m, 0));
}

void TechnologyAdjustment::Calculate(double) {
  const double t = CurrentTime();
  const double cost = FCostTable->SumValue(t);
  FTech_Daily_Cost.SetValue(cost > 0 ? cost : 0);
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
    lines.push_back(line("Start Time", FCostTable->StartTime(k)));
    lines.push_back(line("End Time", FCostTable->EndTime(k)));
    lines.push_back(line("Daily Cost", FCostTable->Value(k)));
    lines.push_back(line("DMI Mult", FAdjTable->VariableValue(kDMI, k)));
    lines.push_back(line("S Mult", FAdjTable->VariableValue(kLeanGain, k)));
    lines.push_back(line("MatWt Mult", FAdjTable->VariableValue(kMatureWeight, k)));
    lines.push_back(line("Maint Mult", FAdjTable->VariableValue(kMaintenance, k)));
    lines.push_back(line("Rumen Eff Mult", FAdjTable->VariableValue(kRumenEff, k)));
  }
  return JoinLinesCrLf(lines);
}

}  // namespace ostrelina
