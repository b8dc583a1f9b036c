/*
 * Flattens the stored static results into a table model. Carregar groups result records by
 * variable id into one row each, sorts the rows by type and then print order, and keeps one
 * optional value per period, with slot 0 for the whole run. data formats values for display
 * (dates, Brazilian numbers, a dash when missing), while the edit role returns the raw number.
 * Carregar and Limpar wrap their changes in a model reset so that attached proxies and views
 * rebuild.
 */
#include "app/results_model.h"

#include <QDate>
#include <QLocale>

#include <algorithm>
#include <map>

#include "common/not_given.h"
#include "ui/vocabulary_text.h"
#include "workflow/stored_results.h"

namespace ostrelina {

ResultsModel::ResultsModel(QObject* parent) : QAbstractTableModel(parent) {}

void ResultsModel::Carregar(const StoredResults& resultados) {
  beginResetModel();
  linhas_.clear();
  periodos_ = 0;
  // The highest period sets the column count; with no records it stays 0, leaving only the fixed
  // columns.
  for (const StaticResult& r : resultados.Estaticos()) periodos_ = std::max(periodos_, r.PERIODO);
  std::map<int, std::size_t> linhaDe;
  for (const StaticResult& r : resultados.Estaticos()) {
    // The first record seen for an id creates the row and fixes its type, order, name and unit;
    // later records only fill values. A repeated id and period pair keeps the last value.
    auto [it, nova] = linhaDe.try_emplace(r.ID_VARIAVEL, linhas_.size());
    if (nova) {
      TableLine linha;
      linha.IdVariavel = r.ID_VARIAVEL;
      linha.Tipo = r.TIPO_VARIAVEL;
      linha.Ordem = r.ORDER_IMPRESSAO;
      linha.Nome = QString::fromStdString(r.NOME_IMPRESSAO.empty() ? r.NOME_VARIAVEL : r.NOME_IMPRESSAO);
      linha.Unidade = QString::fromStdString(r.UNIDADE);
      // Sized periods + 1 so that index k is period k and index 0 is the whole run.
      linha.Valores.resize(periodos_ + 1);
      linhas_.push_back(std::move(linha));
    }
    // Records with a negative period are skipped; slots never filled stay empty and show as a
    // dash.
    if (r.PERIODO >= 0) linhas_[it->second].Valores[r.PERIODO] = r.VALOR;
  }
  // The stable sort keeps rows with equal type and order in first-appearance order.
  std::stable_sort(linhas_.begin(), linhas_.end(), [](const TableLine& a, const TableLine& b) {
    return a.Tipo != b.Tipo ? a.Tipo < b.Tipo : a.Ordem < b.Ordem;
  });
  endResetModel();
}

void ResultsModel::Limpar() {
  beginResetModel();
  linhas_.clear();
  periodos_ = 0;
  endResetModel();
}

int ResultsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(linhas_.size());
}

int ResultsModel::columnCount(const QModelIndex& parent) const {
  // With 3 periods there are 4 + 3 = 7 columns.
  return parent.isValid() ? 0 : kColunasFixas + periodos_;
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const TableLine& linha = linhas_[index.row()];
  const int coluna = index.column();
  if (role == Qt::TextAlignmentRole) {
    // Columns from 3 onwards hold values and are right-aligned.
    return coluna >= kColunasFixas - 1 ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                       : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
  }
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  switch (coluna) {
    case 0: return QString::fromUtf8(StoredResults::NomeTipoVariavel(linha.Tipo));
    case 1: return linha.Nome;
    case 2: return linha.Unidade;
    default: break;
  }
  // Column 3 maps to Valores[0] (the whole run) and column 5 to Valores[2].
  const std::optional<double>& valor = linha.Valores[coluna - (kColunasFixas - 1)];
  // A value not given (or that does not apply) is a dash, never "-1,00".
  if (!valor) return role == Qt::DisplayRole ? QVariant(QStringLiteral("—")) : QVariant();
  if (role == Qt::EditRole) return *valor;
  // Dates of the periods are day numbers counted from 30/12/1899.
  if (linha.Unidade.isEmpty() && linha.Nome.startsWith(QStringLiteral("Data "))) {
    // The cast drops any fraction, so 2.7 becomes 01/01/1900.
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(*valor)).toString(QStringLiteral("dd/MM/yyyy"));
  }
  if (!IsGiven(*valor)) return QStringLiteral("—");
  // ",0.00": thousands grouped, two decimals, Brazilian separators.
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(*valor, 'f', 2);
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // Vertical headers are 1-based row numbers.
  if (orientation == Qt::Vertical) return section + 1;
  switch (section) {
    case 0: return VocabText(vocab::caption::kType);
    case 1: return VocabText(vocab::caption::kVariable);
    case 2: return VocabText(vocab::caption::kUnit);
    case 3: return VocabText(vocab::caption::kWholeRun);
    // Section 4 is period 1.
    default: return VocabPeriod(section - (kColunasFixas - 1));
  }
}

}  // namespace ostrelina
