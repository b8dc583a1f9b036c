#pragma once
// "Exportar": the assistant that writes a data package. Welcome page; the
// selection page with the kind ("Cenário", "Dieta", "Lote", "Tecnologia",
// "Cotação", "Alimento", "Dados Climáticos"), the records to tick and the
// target file; the progress page ("Exportando"); the final page, from which
// another export can be started.

#include <QSqlDatabase>

#include "exchange/package_kind.h"
#include "ui/forms/standard_assistant.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;

namespace ostrelina {

class AssistantProgress;

class ExportAssistant : public StandardAssistant {
  Q_OBJECT
public:
  static constexpr const char* kFiltro = "Arquivo de Exportação do Ostrelina (*.ost)";

  ExportAssistant(QSqlDatabase db, QString version, QWidget* parent = nullptr);

  void MostrarProximaAba() override;
  void MostrarAbaAnterior() override;

  QComboBox* KindBox() const { return tipo_; }
  QListWidget* RecordList() const { return registros_; }
  QLineEdit* FileEdit() const { return arquivo_; }
  QLabel* StepLabel() const { return etapa_; }
  QLabel* ResultLabel() const { return resultado_; }

private:
  enum Page { pgBoasVindas, pgSelecao, pgExportando, pgConcluido };
  void FillRecords();
  void ChooseFile();
  void Export();
  void UpdateButtons();

  QSqlDatabase db_;
  QString version_;
  QComboBox* tipo_;
  QListWidget* registros_;
  QLineEdit* arquivo_;
  QLabel* etapa_;
  QProgressBar* barra_;
  QLabel* resultado_;
  AssistantProgress* progress_ = nullptr;
};

}  // namespace ostrelina
