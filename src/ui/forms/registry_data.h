#pragma once
// `RegistryData`: what a registry window needs of its records, whatever
// keeps them: the rows (a Qt model), the current row, the edit state of a
// cached dataset (browsing, editing, inserting) and its pending changes, which
// are sent to the store by `AplicarAlteracoes` or dropped by
// `CancelarAlteracoes`. A concrete module supplies the store (a database
// table, an in-memory list) and its checks.

#include <QList>
#include <QMap>
#include <QObject>
#include <QVariant>

class QAbstractItemModel;

namespace ostrelina {

enum class RecordState { dsInactive, dsBrowse, dsEdit, dsInsert };

class RegistryData : public QObject {
  Q_OBJECT
public:
  explicit RegistryData(QObject* parent = nullptr);

  // The rows, one record per row. Editors write into it while editing.
  virtual QAbstractItemModel* Modelo() const = 0;

  RecordState Estado() const { return estado_; }
  bool Aberto() const { return estado_ != RecordState::dsInactive; }
  bool EmEdicao() const { return estado_ == RecordState::dsEdit || estado_ == RecordState::dsInsert; }

  int QuantidadeRegistros() const;
  // The current row, or -1 when there is none.
  int RegistroAtual() const { return registro_atual_; }
  bool TemRegistroAtual() const { return registro_atual_ >= 0; }
  // Moves to another row; while editing the edit is posted first.
  void SetRegistroAtual(int row);

  void Abrir();
  void Fechar();
  // Appends a blank row, makes it current and starts inserting it.
  void Inserir();
  // Starts editing the current row. Does nothing without one.
  void Editar();
  // Accepts the edit of the current row. The record's checks may refuse it
  // (then the state stays as it was and the error propagates).
  void Postar();
  // Drops the edit of the current row (an inserted row goes away).
  void CancelarEdicao();
  // Deletes the current row (a pending change until applied).
  void Excluir();
  // Posts a pending edit, then sends every pending change to the store.
  // False when the store refused a change (already reported to the person).
  bool AplicarAlteracoes();
  // Drops every pending change, the current edit included.
  void CancelarAlteracoes();

  // The key of the current record (column `ColunaChave`), invalid without one.
  virtual QVariant ChaveAtual() const;
  int ColunaChave() const { return coluna_chave_; }
  void SetColunaChave(int column) { coluna_chave_ = column; }

signals:
  // Edit state, row count or current row changed.
  void EstadoMudou();
  void RegistroAtualMudou(int row);

protected:
  // A new row was appended: fill its defaults (key, dates).
  virtual void AoNovoRegistro(int row) { Q_UNUSED(row); }
  // Checks before a row is accepted; throw to refuse (the silent abort after
  // the check's own message).
  virtual void AntesDePostar(int row) { Q_UNUSED(row); }
  // The store's side of the row operations.
  virtual void ExcluirLinha(int row);
  virtual bool EnviarAlteracoes() = 0;
  virtual void DescartarAlteracoes() = 0;

private:
  void SetEstado(RecordState estado);
  void AjustarRegistroAtual();

  RecordState estado_ = RecordState::dsInactive;
  int registro_atual_ = -1;
  int coluna_chave_ = 0;
  // The row's values before an edit, to put back on cancel.
  QList<QMap<int, QVariant>> valores_antes_;
  bool modelo_conectado_ = false;
};

}  // namespace ostrelina
