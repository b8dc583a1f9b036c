/*
 * Reads a scenario's lots, diets and pastures with bound queries and turns the rows into the
 * header's structs. Each nutrient column list gives both the column text of a SELECT (through
 * Colunas) and the order of a Nutrientes vector (through Valores), so values are matched to
 * columns purely by position. Dietas gathers joined ingredient rows into diets, then runs the
 * composition procedure once per diet. Pastagens reads the pastures, then their monthly rates,
 * then the three fraction feeds of each crop, and hands them to CalcularFracoes, which derives the
 * shares and the whole-plant figures.
 */
#include "app/scenario_info.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <map>

#include "common/currency.h"
#include "workflow/sql_rows.h"

namespace ostrelina {

using sql::Executar;
using sql::Numero;

// The order is binding: Valores stores values by position in the query built from this list, and
// the panel builds its headings from the same list.
const std::vector<NutrientColumn> kNutrientesIngrediente = {
    {"MS", "MS (%)"},
    {"NDT", "NDT (% da MS)"},
    {"EE", "EE (% da MS)"},
    {"PB", "PB (% da MS)"},
    {"N_FDA", "N_FDA (% da PB)"},
    {"PDR", "PDR (% da PB)"},
    {"NNP", "NNP (% da PDR)"},
    {"I_FIBRA", "FDN (% da MS)"},
    {"CA", "Ca (% da MS)"},
    {"P", "P (% da MS)"},
    {"K", "K (% da MS)"},
    {"S", "S (% da MS)"},
    {"NA", "Na (% da MS)"},
    {"CL", "Cl (% da MS)"},
    {"MG", "Mg (% da MS)"},
    {"CO", "Co (mg/kg)"},
    {"CU", "Cu (mg/kg)"},
    {"FE", "Fe (mg/kg)"},
    {"I", "I (mg/kg)"},
    {"MN", "Mn (mg/kg)"},
    {"SE", "Se (mg/kg)"},
    {"ZN", "Zn (mg/kg)"},
    {"FDA", "FDA (% da MS)"},
    {"LIGNINA", "Lignina (% da MS)"},
    {"VITAMINA_A", "Vitamina A (UI/kg)"},
    {"VITAMINA_D", "Vitamina D (UI/kg)"},
    {"VITAMINA_E", "Vitamina E (UI/kg)"},
};

// Built once at static initialisation: three price and total columns, every ingredient column,
// then one more. It can copy kNutrientesIngrediente because that is defined earlier in the same
// translation unit and so is initialised first.
const std::vector<NutrientColumn> kNutrientesDieta = [] {
  std::vector<NutrientColumn> colunas = {
      {"PRECO_MO", "Preço (R$/t MO)"},
      {"PRECO_MS", "Preço (R$/t MS)"},
      {"TOTAL_MS", "Soma das proporções (% da MS)"},
  };
  colunas.insert(colunas.end(), kNutrientesIngrediente.begin(), kNutrientesIngrediente.end());
  colunas.push_back({"CRESC_MICROBIANO", "Crescimento Microbiano"});
  return colunas;
}();

// The columns read for each herbage fraction's feed; CalcularFracoes sizes PlantaInteira by this
// list.
const std::vector<NutrientColumn> kNutrientesFracao = {
    {"MS", "MS (%)"},         {"NDT", "NDT (% da MS)"},       {"EE", "EE (% da MS)"}, {"PB", "PB (% da MS)"},
    {"N_FDA", "N_FDA (% da PB)"}, {"PDR", "PDR (% da PB)"}, {"CA", "Ca (% da MS)"}, {"P", "P (% da MS)"},
};

namespace {

// With prefix "A." this gives "A.MS, A.NDT, …". The names go into the SQL text as they are and
// come only from the constant lists above.
QString Colunas(const std::vector<NutrientColumn>& colunas, const QString& prefixo = QString()) {
  QStringList nomes;
  for (const NutrientColumn& c : colunas) nomes << prefixo + QLatin1String(c.Coluna);
  return nomes.join(QStringLiteral(", "));
}

// Reads quantas consecutive columns starting at column primeira, in list order.
std::vector<double> Valores(const QSqlQuery& q, int primeira, std::size_t quantas) {
  std::vector<double> valores(quantas);
  for (std::size_t i = 0; i < quantas; ++i) valores[i] = Numero(q.value(primeira + static_cast<int>(i)));
  return valores;
}

// A NULL becomes an empty optional, so the panel shows a blank rather than 0.
std::optional<double> Opcional(const QVariant& v) {
  return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

}  // namespace

void CalcularFracoes(PastureInfo& p, const std::array<std::optional<FractionInfo>, 3>& alimentos) {
  static const char* const kTipos[3] = {"Folha", "Hastes", "Material Morto"};
  // A missing initial mass counts as 0 in the total and in its own share.
  const double massas[3] = {p.MASSA_INICIAL_FOLHAS.value_or(0), p.MASSA_INICIAL_COLMO.value_or(0),
                            p.MASSA_INICIAL_MORTO.value_or(0)};
  p.MASSA_TOTAL = massas[0] + massas[1] + massas[2];
  p.Fracoes.clear();
  double somaPorcentagem = 0;
  for (int i = 0; i < 3; ++i) {
    // A fraction without a feed keeps a default FractionInfo: no ID, no name, empty Nutrientes.
    FractionInfo f = alimentos[i].value_or(FractionInfo{});
    f.TIPO = QString::fromUtf8(kTipos[i]);
    f.MASSA_INICIAL = massas[i];
    // Without any initial mass the shares are not defined: none counts.
    f.PORCENTAGEM = p.MASSA_TOTAL > 0 ? Currency::FromDouble(100.0 * massas[i] / p.MASSA_TOTAL).ToDouble() : 0.0;
    // The weights below divide by this sum, not by a fixed 100.
    somaPorcentagem += f.PORCENTAGEM;
    p.Fracoes.push_back(std::move(f));
  }

  const std::size_t n = kNutrientesFracao.size();
  // Every nutrient starts at 0 to be summed into, or at -1 when no fraction has a share.
  p.PlantaInteira.assign(n, somaPorcentagem > 0 ? 0.0 : -1.0);
  if (!(somaPorcentagem > 0)) return;
  for (std::size_t k = 0; k < n; ++k) {
    for (const FractionInfo& f : p.Fracoes) {
      // A fraction with no share neither adds to the figure nor blanks it. For example, zero dead
      // material lets the plant's figures stand even without a dead-material feed.
      if (f.PORCENTAGEM <= 0) continue;
      // A fraction with a share whose feed lacks the value: the plant's
      // figure is not known (averaged in, -1 would pull it down).
      if (f.Nutrientes.size() != n || f.Nutrientes[k] < 0) {
        p.PlantaInteira[k] = -1;
        break;
      }
      // Leaf at 50% with PB 12, stem at 25% with PB 8 and dead at 25% with PB 4 give 6 + 2 + 1 =
      // 9.
      p.PlantaInteira[k] += f.Nutrientes[k] * f.PORCENTAGEM / somaPorcentagem;
    }
  }
}

std::vector<LotInfo> ScenarioInfo::Lotes(int cenario) const {
  // A category without a sex still shows its lot.
  QSqlQuery q = Executar(
      database_,
      QStringLiteral("SELECT L.IDENTIFICACAO_LOTE, C.NOME_CATEGORIA, R.NOME_RACA, S.DESCRICAO_SEXO, CL.PESO_INIC_MED, "
                     "CL.PESO_FINAL_ANIMAL, CL.QTDE_ANIMAIS, CL.RED_MED_CARC, CL.IMS, CL.PB, CL.COND_CORP_MED, "
                     "CL.PRECO_COMP, CL.CUSTO_DIA_ANIMAL, CL.CUSTO_INICIAL_ANIMAL, CL.DT_COMPRA, CL.DT_VENDA "
                     "FROM CENARIO_LOTE CL JOIN LOTE L ON L.ID_LOTE = CL.ID_LOTE "
                     "JOIN RACA R ON R.ID_RACA = L.ID_RACA JOIN CATEGORIA C ON C.ID_CATEGORIA = L.ID_CATEGORIA "
                     "LEFT JOIN SEXO S ON S.ID_SEXO = C.ID_SEXO WHERE CL.ID_CENARIO = ? "
                     "ORDER BY L.IDENTIFICACAO_LOTE"),
      {cenario});
  // The inner joins on breed and category keep only lots that have both; the missing-sex case
  // gives an empty DESCRICAO_SEXO.
  std::vector<LotInfo> lotes;
  while (q.next()) {
    LotInfo l;
    l.IDENTIFICACAO_LOTE = q.value(0).toString();
    l.NOME_CATEGORIA = q.value(1).toString();
    l.NOME_RACA = q.value(2).toString();
    l.DESCRICAO_SEXO = q.value(3).toString();
    l.PESO_INIC_MED = Numero(q.value(4));
    l.PESO_FINAL_ANIMAL = Numero(q.value(5));
    l.QTDE_ANIMAIS = q.value(6).toInt();
    l.RED_MED_CARC = Numero(q.value(7));
    l.IMS = Numero(q.value(8));
    l.PB = Numero(q.value(9));
    l.COND_CORP_MED = Numero(q.value(10));
    l.PRECO_COMP = Numero(q.value(11));
    l.CUSTO_DIA_ANIMAL = Numero(q.value(12));
    l.CUSTO_INICIAL_ANIMAL = Numero(q.value(13));
    l.DT_COMPRA = q.value(14).toDate();
    l.DT_VENDA = q.value(15).toDate();
    lotes.push_back(std::move(l));
  }
  return lotes;
}

std::vector<DietInfo> ScenarioInfo::Dietas(int cenario) const {
  QSqlQuery q = Executar(
      database_,
      QStringLiteral("SELECT D.ID_DIETA, D.NOME_DIETA, A.NOME_ALIMENTO, IG.PROPORCAO, IG.PRECO, IG.PROPORCAO_MIN, "
                     "IG.PROPORCAO_MAX, %1 FROM DIETA D JOIN INGREDIENTE IG ON IG.ID_DIETA = D.ID_DIETA "
                     "JOIN ALIMENTO A ON A.ID_ALIMENTO = IG.ID_ALIMENTO "
                     "WHERE D.ID_DIETA IN (SELECT MD.ID_DIETA FROM MA_DIETA MD WHERE MD.ID_CENARIO = ?) "
                     "ORDER BY D.NOME_DIETA, D.ID_DIETA, IG.ORDEM_IMPRESSAO, A.NOME_ALIMENTO")
          .arg(Colunas(kNutrientesIngrediente, QStringLiteral("A."))),
      {cenario});
  std::vector<DietInfo> dietas;
  while (q.next()) {
    const int id = q.value(0).toInt();
    // Rows come ordered by diet name and then ID, so each diet's rows are consecutive; a new diet
    // starts whenever the ID changes. Two diets with the same name stay apart because the ID is
    // part of the ORDER BY.
    if (dietas.empty() || dietas.back().ID_DIETA != id) {
      DietInfo d;
      d.ID_DIETA = id;
      d.NOME_DIETA = q.value(1).toString();
      dietas.push_back(std::move(d));
    }
    IngredientInfo i;
    i.NOME_ALIMENTO = q.value(2).toString();
    i.PROPORCAO = Numero(q.value(3));
    i.PRECO = Numero(q.value(4));
    // A price of 800 at a proportion of 25 gives 200.
    i.PRECO_MS = i.PRECO * i.PROPORCAO / 100.0;
    i.PROPORCAO_MIN = Numero(q.value(5));
    i.PROPORCAO_MAX = Numero(q.value(6));
    // Columns 7 onwards are the A.-prefixed ingredient nutrients, in kNutrientesIngrediente order.
    i.Nutrientes = Valores(q, 7, kNutrientesIngrediente.size());
    dietas.back().Ingredientes.push_back(std::move(i));
  }
  // One more query per diet, run after all the ingredient rows have been read.
  for (DietInfo& d : dietas) d.Composicao = Composicao(d.ID_DIETA);
  return dietas;
}

std::vector<double> ScenarioInfo::Composicao(int dieta) const {
  QSqlQuery q = Executar(
      database_, QStringLiteral("SELECT %1 FROM PROC_COMPOSICAO_DIETA(?)").arg(Colunas(kNutrientesDieta)), {dieta});
  // With no row, Composicao stays empty and the panel leaves that diet's column blank.
  if (!q.next()) return {};
  return Valores(q, 0, kNutrientesDieta.size());
}

std::optional<FractionInfo> ScenarioInfo::AlimentoFracao(const QVariant& alimento) const {
  // A null ID, for example when both COALESCE arguments were null, means no feed and no query.
  if (alimento.isNull()) return std::nullopt;
  QSqlQuery q = Executar(database_,
                         QStringLiteral("SELECT ID_ALIMENTO, NOME_ALIMENTO, TIPO_REGISTRO, %1 FROM ALIMENTO "
                                        "WHERE ID_ALIMENTO = ?")
                             .arg(Colunas(kNutrientesFracao)),
                         {alimento});
  if (!q.next()) return std::nullopt;
  FractionInfo f;
  f.ID_ALIMENTO = q.value(0).toInt();
  f.NOME_ALIMENTO = q.value(1).toString();
  f.TIPO_REGISTRO = q.value(2).toInt();
  f.Nutrientes = Valores(q, 3, kNutrientesFracao.size());
  return f;
}

std::vector<PastureInfo> ScenarioInfo::Pastagens(int cenario) const {
  // Every pasture the feeding plan grazes, also one whose initial masses
  // are still missing.
  QSqlQuery q = Executar(
      database_,
      QStringLiteral("SELECT CU.ID_CULTIVO, CU.ID_CULTURA, CU.NOME_CULTIVO, G.NOME_GLEBA, G.AREA, CT.NOME_CULTURA, "
                     "PA.MASSA_INICIAL_FOLHAS, PA.MASSA_INICIAL_COLMO, PA.MASSA_INICIAL_MORTO "
                     "FROM CULTIVO CU LEFT JOIN GLEBA G ON G.ID_GLEBA = CU.ID_GLEBA "
                     "LEFT JOIN CULTURA CT ON CT.ID_CULTURA = CU.ID_CULTURA "
                     "LEFT JOIN PASTAGEM PA ON PA.ID_CENARIO = ? AND PA.ID_CULTIVO = CU.ID_CULTIVO "
                     "WHERE CU.ID_CULTIVO IN (SELECT MP.ID_CULTIVO FROM MA_PASTEJO MP WHERE MP.ID_CENARIO = ?) "
                     "ORDER BY CU.NOME_CULTIVO, CU.ID_CULTIVO"),
      {cenario, cenario});
  std::vector<PastureInfo> pastagens;
  // Maps each crop ID to its index in pastagens, so the rate rows can find their pasture; a
  // repeated ID keeps the last index.
  std::map<int, std::size_t> posicao;
  while (q.next()) {
    PastureInfo p;
    p.ID_CULTIVO = q.value(0).toInt();
    // Without a crop, ID_CULTURA stays empty and the fraction-feed lookup below is skipped.
    if (!q.value(1).isNull()) p.ID_CULTURA = q.value(1).toInt();
    p.NOME_CULTIVO = q.value(2).toString();
    p.NOME_GLEBA = q.value(3).toString();
    p.AREA = Opcional(q.value(4));
    p.NOME_CULTURA = q.value(5).toString();
    p.MASSA_INICIAL_FOLHAS = Opcional(q.value(6));
    p.MASSA_INICIAL_COLMO = Opcional(q.value(7));
    p.MASSA_INICIAL_MORTO = Opcional(q.value(8));
    posicao[p.ID_CULTIVO] = pastagens.size();
    pastagens.push_back(std::move(p));
  }

  // Each rate goes into the slot of its month, whatever the year. For example, a date in March
  // fills slot 2. Because rows come in date order, a later date in the same month overwrites an
  // earlier one.
  QSqlQuery taxas = Executar(database_,
                             QStringLiteral("SELECT ID_CULTIVO, DATA_CONF, TAXA_ACM_FORRAGEM FROM CONFIG_AC_FORRAGEM "
                                            "WHERE ID_CENARIO = ? ORDER BY ID_CULTIVO, DATA_CONF"),
                             {cenario});
  while (taxas.next()) {
    auto it = posicao.find(taxas.value(0).toInt());
    const QDate data = taxas.value(1).toDate();
    // Rates for crops not in the list, or with an invalid date, are dropped.
    if (it == posicao.end() || !data.isValid()) continue;
    pastagens[it->second].Taxas[data.month() - 1] = Numero(taxas.value(2));
  }

  for (PastureInfo& p : pastagens) {
    // All three start empty, which CalcularFracoes treats as fractions without feeds.
    std::array<std::optional<FractionInfo>, 3> alimentos;
    if (p.ID_CULTURA) {
      // The scenario's own fraction feeds for the crop, else the crop's.
      QSqlQuery f = Executar(
          database_,
          QStringLiteral("SELECT COALESCE(FR.ID_FOLHA, F.ID_FOLHA_PADRAO), COALESCE(FR.ID_COLMO, F.ID_COLMO_PADRAO), "
                         "COALESCE(FR.ID_MATERIAL_MORTO, F.ID_MATERIAL_MORTO_PADRAO) FROM CULTURA C "
                         "LEFT JOIN FORRAGEIRA F ON F.ID_CULTURA = C.ID_CULTURA "
                         "LEFT JOIN FRACAO FR ON FR.ID_CENARIO = ? AND FR.ID_CULTURA = C.ID_CULTURA "
                         "WHERE C.ID_CULTURA = ?"),
          {cenario, *p.ID_CULTURA});
      if (f.next()) {
        // The columns are in leaf, stem and dead order, matching kTipos in CalcularFracoes.
        const QVariant ids[3] = {f.value(0), f.value(1), f.value(2)};
        for (int i = 0; i < 3; ++i) alimentos[i] = AlimentoFracao(ids[i]);
      }
    }
    // Runs for every pasture, including one without a crop, so MASSA_TOTAL and the three fraction
    // rows always exist.
    CalcularFracoes(p, alimentos);
  }
  return pastagens;
}

}  // namespace ostrelina
