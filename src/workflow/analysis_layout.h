#pragma once
// The saved layouts of the results analysis: which rows the pivot of a run's
// results shows on each of its pages ("Desempenho", "Animal", ...). A layout
// is kept in MODELO.CONFIG_GRID of the row whose ID_MODELO is the page's
// number, as the text {"tipos": [...], "variaveis": [...]}: the variable
// types and the result variables (catalogue Ids) shown. A row is shown when
// its type or its variable is listed; with both lists empty every row is.

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace ostrelina {

class Connection;

struct AnalysisLayout {
  std::vector<int> Tipos;
  std::vector<int> Variaveis;

  bool Mostra(int tipo, int variavel) const;
};

// A page of the analysis: its layout number and caption.
struct AnalysisPage {
  int Modelo;
  const char* Titulo;
};
inline constexpr AnalysisPage kPaginasAnalise[] = {
    {1, "Desempenho"},          {2, "Animal"},
    {3, "Pastagem por Período"}, {4, "Avaliação Nutricional"},
    {5, "Níveis Nutricionais"}, {6, "Exigências Nutricionais"},
    {7, "Manejo da Pastagem"},  {8, "Geral"},
};

// Reads a stored layout. Throws EDatabaseError naming the layout when the
// text is not such a document.
AnalysisLayout LerLeiauteAnalise(const QByteArray& texto, int modelo);

// The layout stored for page `modelo`; none when the row is missing or its
// CONFIG_GRID is null or empty. Throws EDatabaseError when it cannot be read.
std::optional<AnalysisLayout> LeiauteGuardado(Connection& conexao, int modelo);

}  // namespace ostrelina
