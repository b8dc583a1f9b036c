/*
 * RegistryData puts a dataset-style state machine (inactive, browse, insert, edit) and a current
 * row over a Qt item model. Opening connects once to the model's row signals, so rows added or
 * removed from outside re-clamp the current row. Editing snapshots the current row so a cancel can
 * restore it, while a cancelled insert removes its row. Changes pass through Postar and then
 * AplicarAlteracoes, and EstadoMudou and RegistroAtualMudou tell the window. Abrir must come
 * first, since most methods return at once on a closed dataset.
 */
#include "ui/forms/dados_cadastro.h"

#include <QAbstractItemModel>

namespace ostrelina {

RegistryData::RegistryData(QObject* parent) : QObject(parent) {}

// Zero when closed or with no model, so on a closed dataset the clamp below always lands on -1.
int RegistryData::QuantidadeRegistros() const { return Aberto() && Modelo() ? Modelo()->rowCount() : 0; }

void RegistryData::SetEstado(RecordState estado) {
  FEstado = estado;
  emit EstadoMudou();
}

// Keeps the current row in [-1, rows-1]: with 3 rows, 5 becomes 2 and -1 becomes 0, and with 0
// rows any value becomes -1. The signal is emitted only when the row actually moves.
void RegistryData::AjustarRegistroAtual() {
  const int linhas = QuantidadeRegistros();
  int atual = FRegistroAtual;
  if (linhas == 0) atual = -1;
  else if (atual < 0) atual = 0;
  else if (atual >= linhas) atual = linhas - 1;
  if (atual != FRegistroAtual) {
    FRegistroAtual = atual;
    emit RegistroAtualMudou(atual);
  }
}

void RegistryData::Abrir() {
  if (Aberto()) return;
  // Without this flag, reopening after Fechar would connect the lambdas a second time, and each
  // model change would run them twice.
  if (!FModeloConectado) {
    // Rows that come or go from outside (a refresh, a cancel) move the
    // current row and change what the actions allow.
    QAbstractItemModel* modelo = Modelo();
    const auto mudou = [this] {
      // Model signals that arrive while the dataset is closed are ignored.
      if (!Aberto()) return;
      AjustarRegistroAtual();
      emit EstadoMudou();
    };
    connect(modelo, &QAbstractItemModel::rowsInserted, this, mudou);
    connect(modelo, &QAbstractItemModel::rowsRemoved, this, mudou);
    connect(modelo, &QAbstractItemModel::modelReset, this, mudou);
    FModeloConectado = true;
  }
  FEstado = RecordState::dsBrowse;
  // Starting from -1 lets the clamp pick row 0 and emit RegistroAtualMudou when there are rows;
  // with an empty model it stays -1 and nothing is emitted.
  FRegistroAtual = -1;
  AjustarRegistroAtual();
  emit EstadoMudou();
}

void RegistryData::Fechar() {
  if (!Aberto()) return;
  // Closing discards an open edit instead of posting it.
  if (EmEdicao()) CancelarEdicao();
  FRegistroAtual = -1;
  SetEstado(RecordState::dsInactive);
}

void RegistryData::SetRegistroAtual(int row) {
  // Rows outside [-1, count-1] and the row already current are ignored. Leaving an edited row
  // posts it first.
  if (!Aberto() || row == FRegistroAtual || row < -1 || row >= QuantidadeRegistros()) return;
  if (EmEdicao()) Postar();
  FRegistroAtual = row;
  emit RegistroAtualMudou(row);
  emit EstadoMudou();
}

void RegistryData::Inserir() {
  if (!Aberto()) return;
  if (EmEdicao()) Postar();
  QAbstractItemModel* modelo = Modelo();
  const int linha = modelo->rowCount();
  // The state changes first so that the row count signal sees an insert.
  FEstado = RecordState::dsInsert;
  modelo->insertRow(linha);
  FRegistroAtual = linha;
  // The hook runs once the new row exists and is current, before the window hears of it.
  AoNovoRegistro(linha);
  emit RegistroAtualMudou(linha);
  emit EstadoMudou();
}

void RegistryData::Editar() {
  if (FEstado != RecordState::dsBrowse || !TemRegistroAtual()) return;
  QAbstractItemModel* modelo = Modelo();
  // Every column's item data for the current row is snapshotted, so CancelarEdicao can write it
  // back.
  FValoresAntes.clear();
  for (int coluna = 0; coluna < modelo->columnCount(); ++coluna)
    FValoresAntes.append(modelo->itemData(modelo->index(FRegistroAtual, coluna)));
  SetEstado(RecordState::dsEdit);
}

void RegistryData::Postar() {
  if (!EmEdicao()) return;
  // The hook runs while the state is still the editing one.
  AntesDePostar(FRegistroAtual);
  FValoresAntes.clear();
  SetEstado(RecordState::dsBrowse);
}

void RegistryData::CancelarEdicao() {
  if (!EmEdicao()) return;
  QAbstractItemModel* modelo = Modelo();
  const bool inserindo = FEstado == RecordState::dsInsert;
  // The state becomes browse before the row is removed. Afterwards the clamp moves the current
  // row, for example from the inserted row 4 of 5 to row 3.
  FEstado = RecordState::dsBrowse;
  if (inserindo) {
    modelo->removeRow(FRegistroAtual);
  } else {
    for (int coluna = 0; coluna < FValoresAntes.size(); ++coluna)
      modelo->setItemData(modelo->index(FRegistroAtual, coluna), FValoresAntes[coluna]);
  }
  FValoresAntes.clear();
  AjustarRegistroAtual();
  emit EstadoMudou();
}

void RegistryData::Excluir() {
  if (!Aberto() || !TemRegistroAtual()) return;
  if (EmEdicao()) CancelarEdicao();
  // Cancelling an insert removes its row, and an empty model then leaves no current row, so the
  // check is made again.
  if (!TemRegistroAtual()) return;
  ExcluirLinha(FRegistroAtual);
  AjustarRegistroAtual();
  emit EstadoMudou();
}

void RegistryData::ExcluirLinha(int row) { Modelo()->removeRow(row); }

bool RegistryData::AplicarAlteracoes() {
  if (!Aberto()) return false;
  // An open edit is posted before EnviarAlteracoes. The current row is re-clamped afterwards in
  // case the row count changed.
  Postar();
  const bool aplicado = EnviarAlteracoes();
  AjustarRegistroAtual();
  emit EstadoMudou();
  return aplicado;
}

void RegistryData::CancelarAlteracoes() {
  if (!Aberto()) return;
  // An open edit is dropped without restoring its snapshot; the rows are left to
  // DescartarAlteracoes.
  FEstado = RecordState::dsBrowse;
  FValoresAntes.clear();
  DescartarAlteracoes();
  AjustarRegistroAtual();
  emit EstadoMudou();
}

QVariant RegistryData::ChaveAtual() const {
  if (!TemRegistroAtual()) return {};
  // The key is read in EditRole from column FColunaChave. An invalid QVariant is returned when
  // there is no current row.
  return Modelo()->index(FRegistroAtual, FColunaChave).data(Qt::EditRole);
}

}  // namespace ostrelina
