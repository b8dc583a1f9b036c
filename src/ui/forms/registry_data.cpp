/*
 * Runs the record state machine over the subclass's model. Abrir connects once to the model's row
 * signals and enters browse state; Inserir and Editar start an edit that Postar accepts or
 * CancelarEdicao undoes; AplicarAlteracoes and CancelarAlteracoes pass pending changes to the
 * subclass's store. Paths that may change the row count end by clamping the current row with
 * AjustarRegistroAtual (Inserir sets it to the new row instead) and then emit EstadoMudou.
 */
#include "ui/forms/registry_data.h"

#include <QAbstractItemModel>

namespace ostrelina {

RegistryData::RegistryData(QObject* parent) : QObject(parent) {}

int RegistryData::QuantidadeRegistros() const { return Aberto() && Modelo() ? Modelo()->rowCount() : 0; }

void RegistryData::SetEstado(RecordState estado) {
  estado_ = estado;
  emit EstadoMudou();
}

// Clamps the current row into range: with 3 rows, 5 becomes 2 and -1 becomes 0; with no rows it
// becomes -1. It signals only when the value actually changes.
void RegistryData::AjustarRegistroAtual() {
  const int linhas = QuantidadeRegistros();
  int atual = registro_atual_;
  if (linhas == 0) atual = -1;
  else if (atual < 0) atual = 0;
  else if (atual >= linhas) atual = linhas - 1;
  if (atual != registro_atual_) {
    registro_atual_ = atual;
    emit RegistroAtualMudou(atual);
  }
}

void RegistryData::Abrir() {
  if (Aberto()) return;
  // The flag stops a reopen after Fechar from connecting the same handlers a second time.
  if (!modelo_conectado_) {
    // Rows that come or go from outside (a refresh, a cancel) move the
    // current row and change what the actions allow.
    QAbstractItemModel* modelo = Modelo();
    const auto mudou = [this] {
      // Signals that arrive while closed are ignored, so a closed dataset keeps row -1.
      if (!Aberto()) return;
      AjustarRegistroAtual();
      emit EstadoMudou();
    };
    connect(modelo, &QAbstractItemModel::rowsInserted, this, mudou);
    connect(modelo, &QAbstractItemModel::rowsRemoved, this, mudou);
    connect(modelo, &QAbstractItemModel::modelReset, this, mudou);
    modelo_conectado_ = true;
  }
  estado_ = RecordState::dsBrowse;
  // Resetting to -1 before clamping makes the first row current when there are rows (4 rows give
  // 0).
  registro_atual_ = -1;
  AjustarRegistroAtual();
  emit EstadoMudou();
}

void RegistryData::Fechar() {
  if (!Aberto()) return;
  if (EmEdicao()) CancelarEdicao();
  registro_atual_ = -1;
  SetEstado(RecordState::dsInactive);
}

void RegistryData::SetRegistroAtual(int row) {
  // A row of -1 is accepted and clears the current row. The edit is posted first, so a refused
  // check throws before the row moves.
  if (!Aberto() || row == registro_atual_ || row < -1 || row >= QuantidadeRegistros()) return;
  if (EmEdicao()) Postar();
  registro_atual_ = row;
  emit RegistroAtualMudou(row);
  emit EstadoMudou();
}

void RegistryData::Inserir() {
  if (!Aberto()) return;
  if (EmEdicao()) Postar();
  QAbstractItemModel* modelo = Modelo();
  const int linha = modelo->rowCount();
  // The state changes first so that the row count signal sees an insert.
  estado_ = RecordState::dsInsert;
  modelo->insertRow(linha);
  registro_atual_ = linha;
  AoNovoRegistro(linha);
  emit RegistroAtualMudou(linha);
  emit EstadoMudou();
}

void RegistryData::Editar() {
  if (estado_ != RecordState::dsBrowse || !TemRegistroAtual()) return;
  QAbstractItemModel* modelo = Modelo();
  // Saves every role of each column before entering edit state, so CancelarEdicao can put the row
  // back with setItemData.
  valores_antes_.clear();
  for (int coluna = 0; coluna < modelo->columnCount(); ++coluna)
    valores_antes_.append(modelo->itemData(modelo->index(registro_atual_, coluna)));
  SetEstado(RecordState::dsEdit);
}

void RegistryData::Postar() {
  if (!EmEdicao()) return;
  // If the check throws, the saved values and the edit state stay, so a later cancel can still
  // restore the row.
  AntesDePostar(registro_atual_);
  valores_antes_.clear();
  SetEstado(RecordState::dsBrowse);
}

void RegistryData::CancelarEdicao() {
  if (!EmEdicao()) return;
  QAbstractItemModel* modelo = Modelo();
  const bool inserindo = estado_ == RecordState::dsInsert;
  // Browse is set before the model is touched, so handlers fired by removeRow or setItemData
  // already see no edit in progress.
  estado_ = RecordState::dsBrowse;
  if (inserindo) {
    modelo->removeRow(registro_atual_);
  } else {
    for (int coluna = 0; coluna < valores_antes_.size(); ++coluna)
      modelo->setItemData(modelo->index(registro_atual_, coluna), valores_antes_[coluna]);
  }
  valores_antes_.clear();
  AjustarRegistroAtual();
  emit EstadoMudou();
}

void RegistryData::Excluir() {
  if (!Aberto() || !TemRegistroAtual()) return;
  if (EmEdicao()) CancelarEdicao();
  // Cancelling an insert removes that row, which can leave no current row.
  if (!TemRegistroAtual()) return;
  ExcluirLinha(registro_atual_);
  AjustarRegistroAtual();
  emit EstadoMudou();
}

void RegistryData::ExcluirLinha(int row) { Modelo()->removeRow(row); }

bool RegistryData::AplicarAlteracoes() {
  if (!Aberto()) return false;
  Postar();
  const bool aplicado = EnviarAlteracoes();
  AjustarRegistroAtual();
  emit EstadoMudou();
  return aplicado;
}

void RegistryData::CancelarAlteracoes() {
  if (!Aberto()) return;
  // The edit is dropped by resetting the state and the saved values, not by restoring them; the
  // rows are left to DescartarAlteracoes.
  estado_ = RecordState::dsBrowse;
  valores_antes_.clear();
  DescartarAlteracoes();
  AjustarRegistroAtual();
  emit EstadoMudou();
}

QVariant RegistryData::ChaveAtual() const {
  if (!TemRegistroAtual()) return {};
  // EditRole gives the stored key value rather than its display text.
  return Modelo()->index(registro_atual_, coluna_chave_).data(Qt::EditRole);
}

}  // namespace ostrelina
