/*
 * Answers a requirements query by building a herd model with no owner for a single animal and
 * searching the dry-matter intake at which its live-weight gain equals the target. The request is
 * validated and turned into mob parameters and diet inputs linked to the model. Intake is then
 * bisected between two bounds until the model's gain meets the target. The model is evaluated once
 * more at the final intake, so its outputs and daily figures describe that day, and they are
 * copied into labelled figures. Failures are reported by throwing Exception with a Portuguese
 * message.
 */
#include "models/requirements.h"

#include <cmath>

#include "common/number_format.h"
#include "common/sim_exceptions.h"
#include "models/nrc2000.h"
#include "models/mob_model.h"

namespace ostrelina {
namespace {

// The conditions passed in are written so that a NaN field makes them false, and so is refused as
// well.
void Check(bool ok, const std::string& message) {
  if (!ok) throw Exception(message);
}

// TDN must be above zero, while CP, DIP and EE may be zero. DIP may not exceed CP because both are
// % of dry matter: CP 12 with DIP 14 is refused. The target gain only has to be finite, so a
// negative gain passes this check.
void ValidateDiet(const RequirementsRequest& r) {
  Check(r.dietTDN > 0 && r.dietTDN <= 100, "NDT da dieta deve estar entre 0 e 100 % da MS.");
  Check(r.dietCP >= 0 && r.dietCP <= 100, "PB da dieta deve estar entre 0 e 100 % da MS.");
  Check(r.dietDIP >= 0 && r.dietDIP <= r.dietCP,
        "PDR da dieta deve estar entre 0 e a PB da dieta (% da MS).");
  Check(r.dietEE >= 0 && r.dietEE <= 100, "EE da dieta deve estar entre 0 e 100 % da MS.");
  Check(std::isfinite(r.targetGain), "Ganho desejado deve ser informado.");
}

}  // namespace

std::vector<RequirementFigure> ComputeRequirements(const RequirementsRequest& r) {
  ValidateDiet(r);
  Check(r.matureWeight > 0 && r.matureWeight < 2000, "Peso adulto deve estar entre 0 e 2.000 kg.");

  MobModel mob(nullptr);
  MobParameters p;
  // The mature weight is split into a rounded integer and a factor whose product, which SetState
  // uses as the mature weight, gives back the request: 450.4 kg becomes 450 × 1.000889.
  p.PesoAdulto = static_cast<int>(std::lround(r.matureWeight));
  p.CoefPesoMaturidadeCategoria = r.matureWeight / p.PesoAdulto;
  p.CoefMantenca = r.maintenanceCoef;
  p.PesoInicialMedio = r.liveWeight;
  p.CondCorpMed = r.bodyCondition;
  p.Rendimento = r.carcassDressing;
  // Fields not set here, such as the head count and the intake and protein adjustments, keep their
  // values from MobParameters as constructed. SetState throws for an animal it cannot describe,
  // such as a live weight not below the mature weight.
  mob.SetState(p);

  // These locals are linked by address, so writing dmi inside gainAt changes what the next
  // evaluation reads. They live as long as mob. dmi starts at 1 kg for the evaluation that
  // Initialize performs.
  Extended me = nrc2000::TDNToME(r.dietTDN);
  Extended cp = r.dietCP, dip = r.dietDIP, ee = r.dietEE, dmi = 1;
  mob.LinkIngestaME(&me);
  mob.LinkIngestaCP(&cp);
  mob.LinkIngestaDIP(&dip);
  mob.LinkIngestaEE(&ee);
  mob.LinkDMI(&dmi);
  mob.Initialize();

  // Daily gain rises with intake, so the intake for the target is bracketed
  // between almost nothing and 5 % of live weight and found by bisection.
  auto gainAt = [&](double intake) {
    dmi = intake;
    mob.Evaluate();
    return mob.OutInstLWG().Value();
  };
  // For a 400 kg animal the bracket is 0.4 to 20 kg DM per day.
  double low = 0.001 * r.liveWeight, high = 0.05 * r.liveWeight;
  const NumberFormat& f = NumberFormat::Current();
  // The top of the bracket is tried first: if even 5 % of live weight falls short, the message
  // reports that intake and the gain it gives.
  const double maxGain = gainAt(high);
  if (maxGain < r.targetGain) {
    throw Exception("Ganho de " + f.Number(r.targetGain, 12, 2) +
                    " kg/dia não é alcançável com esta dieta: mesmo com ingestão de " +
                    f.Number(high, 12, 1) + " kg MS/dia (5 % do PV) o ganho seria de " +
                    f.Number(maxGain, 12, 2) + " kg/dia.");
  }
  // A target below the gain at the minimum intake cannot be bracketed either.
  if (gainAt(low) > r.targetGain) {
    throw Exception("Ganho desejado abaixo do que o modelo prevê com ingestão mínima.");
  }
  // The loop keeps gain(low) < target <= gain(high) and stops when the bracket is narrower than
  // 1e-9 kg, or after 80 halvings. For the 19.6 kg bracket of a 400 kg animal this takes about 35
  // halvings.
  for (int i = 0; i < 80 && high - low > 1e-9; ++i) {
    const double mid = (low + high) / 2;
    (gainAt(mid) < r.targetGain ? low : high) = mid;
  }
  // Without this call the outputs would describe the last midpoint tried, not the centre of the
  // final bracket.
  gainAt((low + high) / 2);

  // Figures copies the auxiliaries of this last evaluation. For example, 8 kg DMI on 400 kg live
  // weight gives dmi_percent_lw 2.
  const MobModel::DailyFigures d = mob.Figures();
  return {
      {"live_weight", "Peso vivo", "kg", d.liveWeight},
      {"shrunk_weight", "Peso vivo em jejum", "kg", d.shrunkBodyWeight},
      {"empty_body_weight", "Peso de corpo vazio", "kg", d.emptyBodyWeight},
      {"daily_gain", "Ganho médio diário", "kg/dia", mob.OutInstLWG().Value()},
      {"carcass_gain", "Ganho de carcaça", "kg/dia", mob.OutInstCWTGain().Value()},
      {"dmi", "IMS necessária", "kg/cab/dia", d.dmi},
      {"dmi_percent_lw", "IMS em % do PV", "% do PV", d.dmi * 100 / d.liveWeight},
      {"diet_me", "EM da dieta", "Mcal/kg MS", static_cast<double>(me)},
      {"diet_nem", "ELm da dieta", "Mcal/kg MS", nrc2000::NEmFromME(me)},
      {"diet_neg", "ELg da dieta", "Mcal/kg MS", nrc2000::NEgFromME(me)},
      {"me_intake", "EM ingerida", "Mcal/dia", d.meIntake},
      {"nem_maintenance", "Exigência de ELm (mantença)", "Mcal/dia", d.nemMaintenance},
      {"me_maintenance", "EM para mantença", "Mcal/dia", d.meMaintenance},
      {"neg_gain", "Energia retida (ELg do ganho)", "Mcal/dia", d.retainedEnergy},
      {"mp_maintenance", "PM para mantença", "g/dia", d.protein.mpMaintenance},
      {"mp_gain", "PM para ganho", "g/dia", d.protein.mpGain},
      {"mp_bacteria", "PM microbiana", "g/dia", d.protein.mpFromBacteria},
      {"mp_diet", "PM fornecida pela dieta", "g/dia", d.protein.mpDiet},
      {"mp_allowable_gain", "Ganho permitido pela PM", "kg/dia", d.protein.mpAllowableGain},
      {"cp_required", "PB exigida", "g/dia", d.protein.cpRequired},
      {"cp_required_percent", "PB exigida", "% da MS", mob.OutCPReq().Value()},
      {"dip_required", "PDR exigida", "g/dia", d.protein.dipRequired},
      {"dip_required_percent", "PDR exigida", "% da MS", mob.OutDIPReq().Value()},
      {"uip_required", "PNDR exigida", "g/dia", d.protein.uipRequired},
      {"ca", "Exigência de Ca", "% da MS", mob.OutCaReq().Value()},
      {"p", "Exigência de P", "% da MS", mob.OutPReq().Value()},
      {"na", "Exigência de Na", "% da MS", mob.OutNaReq().Value()},
      {"k", "Exigência de K", "% da MS", mob.OutKReq().Value()},
      {"s", "Exigência de S", "% da MS", mob.OutSReq().Value()},
      {"mg", "Exigência de Mg", "% da MS", mob.OutMgReq().Value()},
      {"co", "Exigência de Co", "mg/kg MS", mob.OutCoReq().Value()},
      {"cu", "Exigência de Cu", "mg/kg MS", mob.OutCuReq().Value()},
      {"fe", "Exigência de Fe", "mg/kg MS", mob.OutFeReq().Value()},
      {"i", "Exigência de I", "mg/kg MS", mob.OutIReq().Value()},
      {"mn", "Exigência de Mn", "mg/kg MS", mob.OutMnReq().Value()},
      {"se", "Exigência de Se", "mg/kg MS", mob.OutSeReq().Value()},
      {"zn", "Exigência de Zn", "mg/kg MS", mob.OutZnReq().Value()},
      {"nutritional_dmi_factor", "Fator de restrição nutricional da ingestão", "-",
       mob.OutNutDMIFactor().Value()},
  };
}

}  // namespace ostrelina
