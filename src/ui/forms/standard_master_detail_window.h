#pragma once
// `StandardMasterDetailWindow`: a registry whose records own a list of detail
// rows (a station's monthly climate, a farm's plots). Page "Pesquisa" shows
// the master grid above a splitter and the group "Detalhe" with the detail
// grid below it; the detail rows have their own four actions, without
// shortcuts. Everything about the master is as in `StandardWindow`.

#include "ui/forms/standard_window.h"

class QGroupBox;
class QSplitter;

namespace ostrelina {

class StandardMasterDetailWindow : public StandardWindow {
  Q_OBJECT
public:
  explicit StandardMasterDetailWindow(QWidget* parent = nullptr);

  // The detail rows of the current master record; owned by the form.
  void SetDadosDetalhe(RegistryData* dados);
  RegistryData* DadosDetalhe() const { return detalhe_; }

  void HabilitarAcoes() override;

  void IncluirDetalhe();
  void SalvarDetalhe();
  void CancelarDetalhe();
  void ExcluirDetalhe();

  // A money editor refused its text: the editor's error text and "." in an
  // error box; the edit is abandoned silently afterwards.
  void MostrarErroValorMonetario(const QString& editorError);

  QAction* AddDetailAction() const { return incluir_; }
  QAction* SaveDetailAction() const { return salvar_; }
  QAction* CancelDetailAction() const { return cancelar_; }
  QAction* DeleteDetailAction() const { return excluir_; }
  SearchGrid* GradeDetalhe() const { return grade_detalhe_; }
  QGroupBox* GrupoDetalhe() const { return grupo_detalhe_; }
  QSplitter* Divisor() const { return divisor_; }

private:
  QSplitter* divisor_;
  QGroupBox* grupo_detalhe_;
  SearchGrid* grade_detalhe_;
  QPointer<RegistryData> detalhe_;
  QAction* incluir_ = nullptr;
  QAction* salvar_ = nullptr;
  QAction* cancelar_ = nullptr;
  QAction* excluir_ = nullptr;
};

}  // namespace ostrelina
