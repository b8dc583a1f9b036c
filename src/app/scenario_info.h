#pragma once
// `ScenarioInfo`: what the scenario information panel shows of a
// scenario's inputs, read with bound read-only queries: its lots, the diets
// of its feeding plan with their ingredients and composition, and the
// pastures it grazes with their initial masses, monthly accumulation rates
// and the feeds that describe their leaf, stem and dead herbage.
//
// A nutrient value of -1 was not given; it is kept as -1 and shown empty.

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace ostrelina {

// A nutrient column of a feed or diet and its caption.
struct NutrientColumn {
  const char* Coluna;
  const char* Titulo;
};

// Feed-library columns of an ingredient, in the order of its values.
extern const std::vector<NutrientColumn> kNutrientesIngrediente;
// Columns of a diet's composition (`PROC_COMPOSICAO_DIETA`).
extern const std::vector<NutrientColumn> kNutrientesDieta;
// Columns of a herbage fraction's feed and of the whole plant.
extern const std::vector<NutrientColumn> kNutrientesFracao;

struct LotInfo {
  QString IDENTIFICACAO_LOTE, NOME_CATEGORIA, NOME_RACA, DESCRICAO_SEXO;
  int QTDE_ANIMAIS = 0;
  double PESO_INIC_MED = 0, PESO_FINAL_ANIMAL = 0, COND_CORP_MED = 0, RED_MED_CARC = 0, IMS = 0, PB = 0;
  double PRECO_COMP = 0, CUSTO_DIA_ANIMAL = 0, CUSTO_INICIAL_ANIMAL = 0;
  QDate DT_COMPRA, DT_VENDA;
};

struct IngredientInfo {
  QString NOME_ALIMENTO;
  double PROPORCAO = 0, PROPORCAO_MIN = 0, PROPORCAO_MAX = 0, PRECO = 0;
  double PRECO_MS = 0;             // the ingredient's share of the diet's price: PRECO × PROPORCAO / 100
  std::vector<double> Nutrientes;  // in the order of kNutrientesIngrediente
};

struct DietInfo {
  int ID_DIETA = 0;
  QString NOME_DIETA;
  std::vector<IngredientInfo> Ingredientes;
  std::vector<double> Composicao;  // in the order of kNutrientesDieta; empty when the diet has no dry matter
};

struct FractionInfo {
  QString TIPO;              // "Folha", "Hastes", "Material Morto"
  double PORCENTAGEM = 0;    // share of the initial dry matter (%)
  double MASSA_INICIAL = 0;  // kg DM/ha
  std::optional<int> ID_ALIMENTO;
  QString NOME_ALIMENTO;
  int TIPO_REGISTRO = 0;
  std::vector<double> Nutrientes;  // in the order of kNutrientesFracao; empty without a feed
};

struct PastureInfo {
  int ID_CULTIVO = 0;
  std::optional<int> ID_CULTURA;
  QString NOME_CULTIVO, NOME_GLEBA, NOME_CULTURA;
  std::optional<double> AREA;
  std::optional<double> MASSA_INICIAL_FOLHAS, MASSA_INICIAL_COLMO, MASSA_INICIAL_MORTO;
  double MASSA_TOTAL = 0;
  std::array<std::optional<double>, 12> Taxas;  // kg DM/ha/day, January to December
  std::vector<FractionInfo> Fracoes;             // leaf, stem, dead
  std::vector<double> PlantaInteira;            // in the order of kNutrientesFracao
};

// The fraction rows of a pasture from its initial masses and the three
// fraction feeds (leaf, stem, dead), and the whole plant: the mean of the
// fractions' feeds weighted by their share of the dry matter. A nutrient
// that a fraction with a share does not give is not given for the plant
// either (-1); with no initial mass every share is 0 and the plant is -1.
void CalcularFracoes(PastureInfo& pastagem, const std::array<std::optional<FractionInfo>, 3>& alimentos);

class ScenarioInfo {
public:
  explicit ScenarioInfo(const QSqlDatabase& database) : database_(database) {}

  std::vector<LotInfo> Lotes(int cenario) const;
  std::vector<DietInfo> Dietas(int cenario) const;
  std::vector<PastureInfo> Pastagens(int cenario) const;

private:
  std::vector<double> Composicao(int dieta) const;
  std::optional<FractionInfo> AlimentoFracao(const QVariant& alimento) const;

  QSqlDatabase database_;
};

}  // namespace ostrelina
