#pragma once
// A nutritionist's quick answer: what an animal of a given size needs to
// gain at a target rate on a diet of a given energy, as the herd model
// computes it. The intake is searched so that the model's daily gain equals
// the target; requirements follow from that day.

#include <string>
#include <vector>

namespace ostrelina {

struct RequirementsRequest {
  double liveWeight = 0;         // kg
  double matureWeight = 0;       // kg (breed mature weight x category factor)
  double maintenanceCoef = 1;    // breed/category maintenance coefficient
  double bodyCondition = 5;      // 1-9
  double targetGain = 0;         // kg/day of live weight
  double dietTDN = 0;            // % DM
  double dietCP = 12;            // % DM
  double dietDIP = 8;            // % DM
  double dietEE = 3;             // % DM
  double carcassDressing = 52;   // % of live weight
};

struct RequirementFigure {
  std::string name;   // stable key for scripts
  std::string label;  // Portuguese caption
  std::string unit;
  double value;
};

// Throws Exception (Portuguese message) for an animal or diet that cannot be
// described, and when the target gain is out of reach on that diet.
std::vector<RequirementFigure> ComputeRequirements(const RequirementsRequest& request);

}  // namespace ostrelina
