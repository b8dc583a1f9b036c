#pragma once
// `StandardMasterDetailWindow`: a registry whose records own a list of detail
// rows (a station's monthly climate, a farm's plots). Page "Pesquisa" shows
// the master grid above a splitter and the group "Detalhe" with the detail
// grid below it; the detail rows have their own four actions, without
// shortcuts. Everything about the master is as in `StandardWindow`.

#include "ui/forms/form_padrao.h"

class QGroupBox;
class QSplitter;

namespace ostrelina {

class StandardMasterDetailWindow : public StandardWindow {
  Q_OBJECT
public:
  explicit StandardMasterDetailWindow(QWidget* parent = nullptr);

  // The detail rows of the current master record; owned by the form.
  void SetDadosDetalhe(RegistryData* dados);
  RegistryData* DadosDetalhe() const { return FDetalhe; }

  void HabilitarAcoes() override;

  void IncluirDetalhe();
  void SalvarDetalhe();
  void CancelarDetalhe();
  void ExcluirDetalhe();

  // A money editor refused its text: the editor's error text and "." in an
  // error box; the edit is abandoned silently afterwards.
  void MostrarErroValorMonetario(const QString& editorError);

  QAction* actnIncluirDetalhe() const { return FIncluir; }
  QAction* actnSalvarDetalhe() const { return FSalvar; }
  QAction* actnCancelarDetalhe() const { return FCancelar; }
  QAction* actnExcluirDetalhe() const { return FExcluir; }
  SearchGrid* GradeDetalhe() const { return FGradeDetalhe; }
  QGroupBox* GrupoDetalhe() const { return FGrupoDetalhe; }
  QSplitter* Divisor() const { return FDivisor; }

private:
  QSplitter* FDivisor;
  QGroupBox* FGrupoDetalhe;
  SearchGrid* FGradeDetalhe;
  QPointer<RegistryData> FDetalhe;
  QAction* FIncluir = nullptr;
  QAction* FSalvar = nullptr;
  QAction* FCancelar = nullptr;
  QAction* FExcluir = nullptr;
};

}  // namespace ostrelina
