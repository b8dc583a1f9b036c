#include "app/modelo_analise.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QLocale>

#include <algorithm>
#include <map>

#include "common/not_given.h"
#include "ui/vocabulary_text.h"
#include "workflow/resultados.h"

namespace ostrelina {

AnalysisModel::AnalysisModel(QObject* parent) : QAbstractTableModel(parent) {}

void AnalysisModel::Carregar(const StoredResults& resultados, std::vector<AnalysisPeriod> periodos) {
  beginResetModel();
  FVariaveis.clear();
  FNomesPeriodos = std::move(periodos);
  FPeriodos = 0;
  auto fora = [](const StaticResult& r) {
    return r.NOME_VARIAVEL == "DATA_INICIAL" || r.NOME_VARIAVEL == "DATA_FINAL";
  };
  for (const StaticResult& r : resultados.Estaticos())
    if (!fora(r)) FPeriodos = std::max(FPeriodos, r.PERIODO);
  std::map<int, std::size_t> linhaDe;
  for (const StaticResult& r : resultados.Estaticos()) {
    if (fora(r)) continue;
    auto [it, nova] = linhaDe.try_emplace(r.ID_VARIAVEL, FVariaveis.size());
    if (nova) {
      TableLine linha;
      linha.Id = r.ID_VARIAVEL;
      linha.Tipo = r.TIPO_VARIAVEL;
      linha.Ordem = r.ORDER_IMPRESSAO;
      const QString nome = QString::fromStdString(r.NOME_IMPRESSAO.empty() ? r.NOME_VARIAVEL : r.NOME_IMPRESSAO);
      linha.Nome = VocabLabel(nome, QString::fromStdString(r.UNIDADE));
      linha.Valores.resize(FPeriodos + 1);
      FVariaveis.push_back(std::move(linha));
    }
    // Below 1: a result of the whole run.
    FVariaveis[it->second].Valores[std::max(r.PERIODO, 0)] = r.VALOR;
  }
  std::stable_sort(FVariaveis.begin(), FVariaveis.end(), [](const TableLine& a, const TableLine& b) {
    return a.Tipo != b.Tipo ? a.Tipo < b.Tipo : a.Ordem < b.Ordem;
  });
  Montar();
  endResetModel();
}

void AnalysisModel::Limpar() {
  beginResetModel();
  FVariaveis.clear();
  FLinhas.clear();
  FNomesPeriodos.clear();
  FPeriodos = 0;
  endResetModel();
}

void AnalysisModel::FiltrarTipo(int tipo) {
  beginResetModel();
  FFiltro = tipo;
  Montar();
  endResetModel();
}

void AnalysisModel::AplicarLeiaute(std::optional<AnalysisLayout> leiaute) {
  beginResetModel();
  FLeiaute = std::move(leiaute);
  Montar();
  endResetModel();
}

void AnalysisModel::Montar() {
  FLinhas.clear();
  for (const TableLine& v : FVariaveis) {
    if (FFiltro >= 0 && v.Tipo != FFiltro) continue;
    if (FLeiaute && !FLeiaute->Mostra(v.Tipo, v.Id)) continue;
    if (FLinhas.empty() || FLinhas.back().Tipo != v.Tipo) {
      TableLine grupo;
      grupo.Grupo = true;
      grupo.Tipo = v.Tipo;
      grupo.Nome = QString::fromUtf8(StoredResults::NomeTipoVariavel(v.Tipo));
      if (grupo.Nome.isEmpty()) grupo.Nome = QStringLiteral("Tipo %1").arg(v.Tipo);
      FLinhas.push_back(std::move(grupo));
    }
    FLinhas.push_back(v);
  }
}

bool AnalysisModel::LinhaDeGrupo(int linha) const {
  return linha >= 0 && linha < rowCount() && FLinhas[linha].Grupo;
}

int AnalysisModel::TipoDaLinha(int linha) const {
  return linha >= 0 && linha < rowCount() ? FLinhas[linha].Tipo : -1;
}

int AnalysisModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(FLinhas.size());
}

int AnalysisModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || FLinhas.empty() ? 0 : 2 + FPeriodos;
}

QVariant AnalysisModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  const TableLine& linha = FLinhas[index.row()];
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
  const std::optional<double>& valor = linha.Valores[coluna - kColunaCiclo];
  // A value not given (or that does not apply) is a dash, never "-1,00".
  if (!valor) return role == Qt::DisplayRole ? QVariant(QStringLiteral("—")) : QVariant();
  if (role == Qt::EditRole) return *valor;
  if (!IsGiven(*valor)) return QStringLiteral("—");
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(*valor, 'f', 2);
}

QVariant AnalysisModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section == 0) return VocabText(vocab::caption::kVariable);
  if (section == kColunaCiclo) return VocabText(vocab::caption::kWholeRun);
  const int k = section - kColunaCiclo;
  QString texto = VocabPeriod(k);
  if (k <= static_cast<int>(FNomesPeriodos.size())) {
    const AnalysisPeriod& p = FNomesPeriodos[k - 1];
    const QString formato = QStringLiteral("dd/MM/yyyy");
    // Three short lines keep the period columns as narrow as their numbers.
    texto += QStringLiteral("\n(%1 a %2)\n%3").arg(p.Inicio.toString(formato), p.Fim.toString(formato), p.Manejo);
  }
  return texto;
}

}  // namespace ostrelina
