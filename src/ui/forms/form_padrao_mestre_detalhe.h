#pragma once
// `TfrmPadraoMestreDetalhe`: a registry whose records own a list of detail
// rows (a station's monthly climate, a farm's plots). Page "Pesquisa" shows
// the master grid above a splitter and the group "Detalhe" with the detail
// grid below it; the detail rows have their own four actions, without
// shortcuts. Everything about the master is as in `TfrmPadrao`.

#include "ui/forms/form_padrao.h"

class QGroupBox;
class QSplitter;

namespace ostrelina {

class TfrmPadraoMestreDetalhe : public TfrmPadrao {
  Q_OBJECT
public:
  explicit TfrmPadraoMestreDetalhe(QWidget* parent = nullptr);

  // The detail rows of the current master record; owned by the form.
  void SetDadosDetalhe(TDadosCadastro* dados);
  TDadosCadastro* DadosDetalhe() const { return FDetalhe; }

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
  TGradePesquisa* GradeDetalhe() const { return FGradeDetalhe; }
  QGroupBox* GrupoDetalhe() const { return FGrupoDetalhe; }
  QSplitter* Divisor() const { return FDivisor; }

private:
  QSplitter* FDivisor;
  QGroupBox* FGrupoDetalhe;
  TGradePesquisa* FGradeDetalhe;
  QPointer<TDadosCadastro> FDetalhe;
  QAction* FIncluir = nullptr;
  QAction* FSalvar = nullptr;
  QAction* FCancelar = nullptr;
  QAction* FExcluir = nullptr;
};

}  // namespace ostrelina
