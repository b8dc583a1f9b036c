/*
 * Turns the stored static results into a pivot table model. Carregar collects one line per
 * variable id, with one value slot for the whole run and one for each period up to the highest
 * period seen, and sorts the lines by type and then print order. Montar derives the shown rows
 * from those lines by applying the type filter and the layout, and puts a group row before each
 * type. Every change (load, clear, filter, layout) runs inside a model reset, so views fetch all
 * rows and columns again. data draws group rows as bold bands and shows values in Brazilian
 * Portuguese format, or a dash when a value is absent.
 */
#include "app/analysis_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QLocale>

#include <algorithm>
#include <map>

#include "common/not_given.h"
#include "ui/vocabulary_text.h"
#include "workflow/stored_results.h"

namespace ostrelina {

AnalysisModel::AnalysisModel(QObject* parent) : QAbstractTableModel(parent) {}

void AnalysisModel::Carregar(const StoredResults& resultados, std::vector<AnalysisPeriod> periodos) {
  beginResetModel();
  variaveis_.clear();
  nomes_periodos_ = std::move(periodos);
  // Reset before the scan, so reloading a run with fewer periods also reduces the number of
  // columns.
  periodos_ = 0;
  auto fora = [](const StaticResult& r) {
    return r.NOME_VARIAVEL == "DATA_INICIAL" || r.NOME_VARIAVEL == "DATA_FINAL";
  };
  // The first pass finds the highest period, so each line's Valores is sized once. For example,
  // periods 0 to 3 give 4 slots and 2 + 3 = 5 columns.
  for (const StaticResult& r : resultados.Estaticos())
    if (!fora(r)) periodos_ = std::max(periodos_, r.PERIODO);
  std::map<int, std::size_t> linhaDe;
  for (const StaticResult& r : resultados.Estaticos()) {
    if (fora(r)) continue;
    // The first result seen for an id creates the line and fixes its type, order and name. Later
    // results for the same id only fill value slots, and a repeated period overwrites the earlier
    // value.
    auto [it, nova] = linhaDe.try_emplace(r.ID_VARIAVEL, variaveis_.size());
    if (nova) {
      TableLine linha;
      linha.Id = r.ID_VARIAVEL;
      linha.Tipo = r.TIPO_VARIAVEL;
      linha.Ordem = r.ORDER_IMPRESSAO;
      const QString nome = QString::fromStdString(r.NOME_IMPRESSAO.empty() ? r.NOME_VARIAVEL : r.NOME_IMPRESSAO);
      linha.Nome = VocabLabel(nome, QString::fromStdString(r.UNIDADE));
      linha.Valores.resize(periodos_ + 1);
      variaveis_.push_back(std::move(linha));
    }
    // Below 1: a result of the whole run.
    variaveis_[it->second].Valores[std::max(r.PERIODO, 0)] = r.VALOR;
  }
  // A stable sort keeps the first-seen order among lines with the same type and print order.
  std::stable_sort(variaveis_.begin(), variaveis_.end(), [](const TableLine& a, const TableLine& b) {
    return a.Tipo != b.Tipo ? a.Tipo < b.Tipo : a.Ordem < b.Ordem;
  });
  // Runs inside the reset, so views never see variaveis_ and linhas_ out of step.
  Montar();
  endResetModel();
}

void AnalysisModel::Limpar() {
  beginResetModel();
  variaveis_.clear();
  linhas_.clear();
  nomes_periodos_.clear();
  periodos_ = 0;
  endResetModel();
}

void AnalysisModel::FiltrarTipo(int tipo) {
  beginResetModel();
  filtro_ = tipo;
  Montar();
  endResetModel();
}

void AnalysisModel::AplicarLeiaute(std::optional<AnalysisLayout> leiaute) {
  beginResetModel();
  leiaute_ = std::move(leiaute);
  Montar();
  endResetModel();
}

void AnalysisModel::Montar() {
  linhas_.clear();
  for (const TableLine& v : variaveis_) {
    // A filter of -1 (or any negative value) lets every type through.
    if (filtro_ >= 0 && v.Tipo != filtro_) continue;
    if (leiaute_ && !leiaute_->Mostra(v.Tipo, v.Id)) continue;
    // variaveis_ is sorted by type, so each type's shown variables are contiguous and get exactly
    // one group row above them. A type with every variable filtered out gets no group row.
    if (linhas_.empty() || linhas_.back().Tipo != v.Tipo) {
      TableLine grupo;
      grupo.Grupo = true;
      grupo.Tipo = v.Tipo;
      grupo.Nome = QString::fromUtf8(StoredResults::NomeTipoVariavel(v.Tipo));
      // Fallback caption when the type has no name.
      if (grupo.Nome.isEmpty()) grupo.Nome = QStringLiteral("Tipo %1").arg(v.Tipo);
      linhas_.push_back(std::move(grupo));
    }
    linhas_.push_back(v);
  }
}

bool AnalysisModel::LinhaDeGrupo(int linha) const {
  return linha >= 0 && linha < rowCount() && linhas_[linha].Grupo;
}

int AnalysisModel::TipoDaLinha(int linha) const {
  return linha >= 0 && linha < rowCount() ? linhas_[linha].Tipo : -1;
}

int AnalysisModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(linhas_.size());
}

int AnalysisModel::columnCount(const QModelIndex& parent) const {
  // With no rows there are no columns either, so an empty or fully filtered table shows no header.
  // Otherwise the columns are the name, the whole run, and one per period.
  return parent.isValid() || linhas_.empty() ? 0 : 2 + periodos_;
}

QVariant AnalysisModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  const TableLine& linha = linhas_[index.row()];
  const int coluna = index.column();
  if (linha.Grupo) {
    switch (role) {
      case Qt::DisplayRole:
        return coluna == 0 ? QVariant(linha.Nome) : QVariant();
      case Qt::FontRole: {
        QFont fonte;
        fonte.setBold(true);
        return fonte;
      }
      case Qt::BackgroundRole:
        return QBrush(QColor(0xdb, 0xe7, 0xf5));
      // Dark text on the light band, whatever the theme.
      case Qt::ForegroundRole:
        return QBrush(QColor(0x1a, 0x1a, 0x1a));
      default:
        return {};
    }
  }
  if (role == Qt::TextAlignmentRole)
    return coluna == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  if (coluna == 0) return linha.Nome;
  // Column 1 maps to Valores[0] (the whole run) and column k + 1 to Valores[k]. The last column, 1
  // + periodos_, stays within the periodos_ + 1 slots.
  const std::optional<double>& valor = linha.Valores[coluna - kColunaCiclo];
  // A value not given (or that does not apply) is a dash, never "-1,00".
  if (!valor) return role == Qt::DisplayRole ? QVariant(QStringLiteral("—")) : QVariant();
  // The edit role returns the raw number, before the IsGiven check below.
  if (role == Qt::EditRole) return *valor;
  if (!IsGiven(*valor)) return QStringLiteral("—");
  // Two decimals in Brazilian format, for example 1234.5 is shown as "1.234,50".
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(*valor, 'f', 2);
}

QVariant AnalysisModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section == 0) return VocabText(vocab::caption::kVariable);
  if (section == kColunaCiclo) return VocabText(vocab::caption::kWholeRun);
  const int k = section - kColunaCiclo;
  QString texto = VocabPeriod(k);
  // Only periods that have an entry in nomes_periodos_ get dates and feeding kind. Any later
  // period keeps the plain caption.
  if (k <= static_cast<int>(nomes_periodos_.size())) {
    const AnalysisPeriod& p = nomes_periodos_[k - 1];
    const QString formato = QStringLiteral("dd/MM/yyyy");
    // Three short lines keep the period columns as narrow as their numbers.
    texto += QStringLiteral("\n(%1 a %2)\n%3").arg(p.Inicio.toString(formato), p.Fim.toString(formato), p.Manejo);
  }
  return texto;
}

}  // namespace ostrelina
