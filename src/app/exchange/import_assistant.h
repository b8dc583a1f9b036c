#pragma once
// "Importar": the assistant that brings a data package into the database.
// Welcome page; the file; the package's contents (kind, version, date, rows
// per table) with, for a scenario or a diet, the new name and, for a
// scenario, the farm that will own it; the progress page ("Importando"),
// where every record that matches an existing one is asked about in the
// "Validação de Registros" dialog; the final page, from which another file
// can be imported. All of it in one transaction: a failure or a cancel
// leaves the database as it was.

#include <QSqlDatabase>
#include <optional>

#include "exchange/package_contents.h"
#include "exchange/package_importer.h"
#include "ui/forms/standard_assistant.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;

namespace ostrelina {

class AssistantProgress;

class ImportAssistant : public StandardAssistant {
  Q_OBJECT
public:
  static constexpr const char* kFiltro = "Arquivo de Exportação do Ostrelina (*.ost);;Todos os arquivos (*)";

  ImportAssistant(QSqlDatabase db, QWidget* parent = nullptr);

  void MostrarProximaAba() override;
  void MostrarAbaAnterior() override;

  // In place of the "Validação de Registros" dialog (tests, scripts).
  void SetConflictResolver(ConflictResolver resolver) { resolver_ = std::move(resolver); }

  QLineEdit* FileEdit() const { return arquivo_; }
  QPlainTextEdit* Summary() const { return resumo_; }
  QLineEdit* NameEdit() const { return nome_; }
  QComboBox* FarmBox() const { return fazenda_; }
  QLabel* ResultLabel() const { return resultado_; }
  const ImportSummary& LastSummary() const { return summary_; }

private:
  enum Page { pgBoasVindas, pgArquivo, pgConteudo, pgImportando, pgConcluido };
  void ChooseFile();
  void ReadFile();
  void Import();
  ConflictAnswer AskAboutConflict(const ImportConflict& conflict);
  void UpdateButtons();

  QSqlDatabase db_;
  std::optional<PackageContents> package_;
  ConflictResolver resolver_;
  std::optional<ConflictAnswer> answer_for_all_;
  ImportSummary summary_;
  QLineEdit* arquivo_;
  QPlainTextEdit* resumo_;
  QLabel* rotulo_nome_;
  QLineEdit* nome_;
  QLabel* rotulo_fazenda_;
  QComboBox* fazenda_;
  QLabel* etapa_;
  QProgressBar* barra_;
  QLabel* resultado_;
  AssistantProgress* progress_ = nullptr;
};

}  // namespace ostrelina
