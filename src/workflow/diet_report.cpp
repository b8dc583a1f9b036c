#include "workflow/diet_report.h"

#include <QLocale>

#include <cmath>

#include "workflow/diet_workbench.h"

namespace ostrelina {
namespace {

QString Num(double value, int decimals) {
  if (value == -1) return QStringLiteral("—");
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(value, 'f', decimals);
}

QString Optional(const std::optional<double>& v, int decimals) { return v ? Num(*v, decimals) : QString(); }

QStringList Subtitle(const StoredDiet& d) {
  return {d.name,
          QStringLiteral("De %1 a %2 (%3 dias)")
              .arg(d.start.toString(QStringLiteral("dd/MM/yyyy")), d.end.toString(QStringLiteral("dd/MM/yyyy")))
              .arg(d.duration)};
}

ReportTable Ingredients(const DietWorkbench& bench) {
  const StoredDiet& d = bench.Diet();
  const NutrientLevels& l = bench.Levels();
  ReportTable t;
  t.header = {QStringLiteral("Alimento"),         QStringLiteral("Atual na MS (%)"), QStringLiteral("Atual na MO (%)"),
              QStringLiteral("Min na MS (%)"),    QStringLiteral("Max na MS (%)"),   QStringLiteral("R$/ton de MO"),
              QStringLiteral("R$/ton de MS"),     QStringLiteral("IMS (kg/cab/dia)"), QStringLiteral("IMO (kg/cab/dia)")};
  for (size_t i = 0; i < d.ingredients.size(); ++i) {
    const DietIngredient& in = d.ingredients[i];
    const NutrientIngredient* calc = l.GetIngrediente(in.feedId);
    t.rows.push_back({in.name, Num(in.share, 3), Num(calc ? calc->ProporcaoMO() : 0, 3), Num(in.minShare, 2),
                      Num(in.maxShare, 2), Num(in.pricePerTonneAsFed, 2), Num(calc ? calc->PrecoMS() : 0, 2),
                      Num(bench.IngredientDMIntake(i), 4), Num(bench.IngredientAsFedIntake(i), 4)});
  }
  t.rows.push_back({QStringLiteral("Total"), Num(bench.ShareSum(), 3), QString(), QString(), QString(),
                    Num(l.PrecoMO(), 2), Num(l.MS() > 0 ? l.PrecoMO() * 100 / l.MS() : 0, 2), QString(), QString()});
  return t;
}

}  // namespace

std::string DietReportRefusal(const DietWorkbench& bench) {
  if (std::fabs(bench.ShareSum() - 100) <= 0.01) return {};
  return "Para gerar o relatório da dieta " + bench.Diet().name.toStdString() +
         " e necessário que a proporção total dos ingredientes seja de 100 %.";
}

ReportDocument DietIngredientsReport(const DietWorkbench& bench) {
  ReportDocument doc;
  doc.title = QStringLiteral("Composição da Dieta");
  doc.subtitle = Subtitle(bench.Diet());
  doc.footer = QStringLiteral("Formulação - %1").arg(bench.Diet().name);
  doc.blocks.push_back(Ingredients(bench));
  if (!bench.Warning().empty()) doc.blocks.push_back(ReportNote{QString::fromStdString(bench.Warning())});
  return doc;
}

ReportDocument DietFullReport(const DietWorkbench& bench) {
  const StoredDiet& d = bench.Diet();
  const AnimalsDescription& a = d.animals.description;
  ReportDocument doc;
  doc.title = QStringLiteral("Relatório de Formulação");
  doc.subtitle = Subtitle(d);
  doc.footer = QStringLiteral("Formulação - %1").arg(d.name);
  if (!d.description.isEmpty()) doc.blocks.push_back(ReportNote{d.description});

  doc.blocks.push_back(ReportHeading{QStringLiteral("Animais")});
  doc.blocks.push_back(ReportFields{{{QStringLiteral("Lote"), d.animals.lotName},
                                     {QStringLiteral("Número de animais"), QString::number(a.count)},
                                     {QStringLiteral("Peso Vivo Inicial (kg)"), Num(a.initialWeight, 1)},
                                     {QStringLiteral("Peso Vivo Final (kg)"), Num(a.finalWeight.value_or(-1), 1)},
                                     {QStringLiteral("Rendimento da Carcaça (% PV)"), Num(a.carcassDressing, 1)},
                                     {QStringLiteral("Crescimento Microbiano"), Num(d.microbialGrowth, 2)}}});
  if (!d.technologies.empty()) {
    ReportTable tech;
    tech.header = {QStringLiteral("Tecnologia"), QStringLiteral("Dia inicial"), QStringLiteral("Duração (dias)"),
                   QStringLiteral("Preço (R$/cab/dia)")};
    for (const DietTechnology& t : d.technologies) {
      tech.rows.push_back({t.name, t.wholePeriod ? QStringLiteral("0") : QString::number(t.startDay),
                           t.wholePeriod ? QStringLiteral("Período Completo") : QString::number(t.duration),
                           Num(t.dailyCost, 2)});
    }
    doc.blocks.push_back(ReportHeading{QStringLiteral("Tecnologias")});
    doc.blocks.push_back(tech);
  }

  doc.blocks.push_back(ReportHeading{QStringLiteral("Ingredientes")});
  doc.blocks.push_back(Ingredients(bench));

  ReportTable levels;
  levels.header = {QStringLiteral("Nutrientes"), QStringLiteral("Dieta"), QStringLiteral("Exigência"),
                   QStringLiteral("Diferença")};
  for (const ComparisonRow& r : bench.Comparison()) {
    levels.rows.push_back({QString::fromStdString(r.label), Num(r.diet, 4), Optional(r.requirement, 4),
                           Optional(r.difference, 4)});
  }
  doc.blocks.push_back(ReportHeading{QStringLiteral("Níveis e Exigências Nutricionais")});
  doc.blocks.push_back(levels);

  doc.blocks.push_back(ReportHeading{QStringLiteral("Desempenho do Animal")});
  if (const std::optional<AnimalPerformance>& p = bench.Performance()) {
    doc.blocks.push_back(ReportFields{{{QStringLiteral("Tempo de Alimentação (dias)"), Num(p->feedingDays, 0)},
                                       {QStringLiteral("Peso Final (kg)"), Num(p->finalWeight, 2)},
                                       {QStringLiteral("Ganho de Peso Médio (kg/dia)"), Num(p->dailyGain, 3)},
                                       {QStringLiteral("IMS Média (kg/cab/dia)"), Num(p->dmIntake, 3)},
                                       {QStringLiteral("Custo de Alimentação (R$/cab)"), Num(p->feedingCost, 2)},
                                       {QStringLiteral("Custo da @ Engordada (R$/@)"), Num(p->costPerArroba, 2)},
                                       {QStringLiteral("Dias para engordar 1 @"), Num(p->daysPerArroba, 1)},
                                       {QStringLiteral("Relação Ca/P"), Num(p->caToP, 2)}}});
  } else {
    doc.blocks.push_back(ReportNote{QStringLiteral("Os animais não puderam ser simulados com esta dieta.")});
  }
  if (!bench.Warning().empty()) doc.blocks.push_back(ReportNote{QString::fromStdString(bench.Warning())});
  return doc;
}

}  // namespace ostrelina
