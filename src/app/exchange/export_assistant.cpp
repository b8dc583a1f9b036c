/*
 * Drives the four-page export assistant: welcome, selection, progress and done. MostrarProximaAba
 * moves from welcome to selection and, on the selection page, calls Export. Export checks the
 * target file, the ticked records and the kind, asks before replacing a file, then has
 * PackageExporter build the package, WritePackage turn it into bytes, and QSaveFile store them.
 * The progress page's label and bar are shared with an AssistantProgress that lives only for one
 * Export call, and progress_ points at it during that call so the Cancelar action can reach it.
 * UpdateButtons runs after each page change to enable the matching navigation actions.
 */
#include "app/exchange/export_assistant.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/exchange/assistant_pages.h"
#include "app/exchange/assistant_progress.h"
#include "common/sim_exceptions.h"
#include "exchange/package_exporter.h"
#include "exchange/package_writer.h"
#include "ui/dialogs/message_boxes.h"

namespace ostrelina {
namespace {

// A failed check leaves through an exception carrying the message, so Export stops at the first
// failure without changing page.
[[noreturn]] void Fail(const QString& why) { throw Exception(why.toStdString()); }

}  // namespace

ExportAssistant::ExportAssistant(QSqlDatabase db, QString version, QWidget* parent)
    : StandardAssistant(parent), db_(std::move(db)), version_(std::move(version)) {
  setObjectName(QStringLiteral("frmAssistenteExportacao"));
  setWindowTitle(QStringLiteral("Exportar"));
  SetTitulo(QStringLiteral("Bem-vindo"));
  SetSubTitulo(QStringLiteral("Bem-vindo ao Assistente de exportação de cenário."));

  AdicionarAba(WelcomePage(QStringLiteral(
                   "Bem-vindo ao Assistente de exportação de cenário.\n\nEste assistente grava num arquivo de "
                   "exportação (.ost) um cenário, uma dieta, lotes, tecnologias, cotações, alimentos ou dados "
                   "climáticos, para levá-los a outra instalação do Ostrelina.")),
               QStringLiteral("Bem-vindo"));

  auto* selecao = new QWidget;
  auto* l1 = new QVBoxLayout(selecao);
  tipo_ = new QComboBox(selecao);
  tipo_->setObjectName(QStringLiteral("cbTipoExportacao"));
  for (PackageKind kind : AllPackageKinds()) tipo_->addItem(PackageKindCaption(kind), static_cast<int>(kind));
  registros_ = new QListWidget(selecao);
  registros_->setObjectName(QStringLiteral("lstRegistros"));
  const FileLine linhaArquivo = MakeFileLine(selecao);
  arquivo_ = linhaArquivo.Edit;
  l1->addWidget(new QLabel(QStringLiteral("Tipo de exportação:"), selecao));
  l1->addWidget(tipo_);
  l1->addWidget(new QLabel(QStringLiteral("Registros a exportar:"), selecao));
  l1->addWidget(registros_, 1);
  l1->addWidget(new QLabel(QStringLiteral("Arquivo:"), selecao));
  l1->addLayout(linhaArquivo.Layout);
  AdicionarAba(selecao, QStringLiteral("Seleção"));

  const ProgressPage exportando = MakeProgressPage();
  etapa_ = exportando.Step;
  barra_ = exportando.Bar;
  AdicionarAba(exportando.Page, QStringLiteral("Exportando"));

  const DonePage concluido =
      MakeDonePage(QStringLiteral("Informações do cenário armazenadas com sucesso no arquivo."),
                   QStringLiteral("Realizar outra exportação"), QStringLiteral("btnOutraExportacao"));
  resultado_ = concluido.Result;
  AdicionarAba(concluido.Page, QStringLiteral("Exportação concluída"));

  // Changing the kind rebuilds the record list, so any ticks made for the previous kind are lost.
  connect(tipo_, &QComboBox::currentIndexChanged, this, [this] { ExecutarAcao(this, [this] { FillRecords(); }); });
  connect(linhaArquivo.Browse, &QPushButton::clicked, this, &ExportAssistant::ChooseFile);
  // Starting over clears the success flag and returns to selection, with the previous kind, ticks
  // and file still in place.
  connect(concluido.Again, &QPushButton::clicked, this, [this] {
    SetFinalizadoComSucesso(false);
    MostrarAba(pgSelecao);
    UpdateButtons();
  });
  // progress_ is non-null only while Export is running, so outside an export this handler does
  // nothing.
  connect(CancelAction(), &QAction::triggered, this, [this] {
    if (progress_) progress_->RequestCancel();
  });
  FillRecords();
  MostrarAba(pgBoasVindas);
  UpdateButtons();
}

void ExportAssistant::FillRecords() {
  registros_->clear();
  const auto kind = static_cast<PackageKind>(tipo_->currentData().toInt());
  // The record key goes into Qt::UserRole and is what Export hands to the exporter; the shown name
  // is only for the list. Every item starts unticked.
  for (const ExportableRecord& r : PackageExporter(db_, version_).Records(kind)) {
    auto* item = new QListWidgetItem(r.Name, registros_);
    item->setData(Qt::UserRole, r.Key);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
}

void ExportAssistant::ChooseFile() {
  QFileDialog dialog(this, QStringLiteral("Arquivo de exportação"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(QString::fromUtf8(kFiltro));
  dialog.setDefaultSuffix(QStringLiteral("ost"));
  // Replacing an existing file is asked when the export starts.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
    arquivo_->setText(dialog.selectedFiles().constFirst());
  }
}

void ExportAssistant::MostrarProximaAba() {
  const int page = Conteudo()->currentIndex();
  if (page == pgBoasVindas) {
    MostrarAba(pgSelecao);
    SetTitulo(QStringLiteral("Seleção"));
    SetSubTitulo(QStringLiteral("Escolha o tipo, os registros e o arquivo."));
  } else if (page == pgSelecao) {
    Export();
  }
  UpdateButtons();
}

void ExportAssistant::MostrarAbaAnterior() {
  if (Conteudo()->currentIndex() == pgSelecao) MostrarAba(pgBoasVindas);
  UpdateButtons();
}

void ExportAssistant::Export() {
  const QString file = arquivo_->text().trimmed();
  if (file.isEmpty()) Fail(QStringLiteral("Favor informar um nome de arquivo."));
  const QFileInfo info(file);
  if (info.exists()) {
    // A file with no write bit for owner, group or others is treated as read-only and refused
    // before anything is written.
    if ((info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)) == 0) {
      Fail(QStringLiteral("O arquivo existe e é somente-leitura. Favor informar outro nome."));
    }
  }
  QStringList keys;
  for (int i = 0; i < registros_->count(); ++i) {
    if (registros_->item(i)->checkState() == Qt::Checked) keys << registros_->item(i)->data(Qt::UserRole).toString();
  }
  if (keys.isEmpty()) Fail(QStringLiteral("Porfavor, selecione o(s) registro(s) que deseja exportar antes de avançar."));
  const auto kind = static_cast<PackageKind>(tipo_->currentData().toInt());
  // Scenario and diet packages take exactly one record; the other kinds accept any number of
  // ticked records.
  if ((kind == PackageKind::Scenario || kind == PackageKind::Diet) && keys.size() > 1) {
    Fail(QStringLiteral("Não é permitido selecionar mais de um registro para esse tipo de exportação."));
  }
  // The replace question comes only after every other check has passed. Answering no returns
  // quietly and leaves the assistant on the selection page.
  if (info.exists() && !Confirmar(this, QStringLiteral("O arquivo informado já existe, deseja substituir?"))) return;

  MostrarAba(pgExportando);
  SetTitulo(QStringLiteral("Exportando"));
  SetSubTitulo(QStringLiteral("Processando..."));
  // The progress object lives on this stack frame, so progress_ must be cleared on every way out;
  // both the catch and the normal path below do it before the object is destroyed.
  AssistantProgress progress(etapa_, barra_);
  progress_ = &progress;
  UpdateButtons();
  try {
    const QByteArray bytes = WritePackage(PackageExporter(db_, version_).Export(kind, keys, &progress));
    QSaveFile out(file);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // open, a short write or a failed commit leaves any existing file as it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
      Fail(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(file, out.errorString()));
    }
  } catch (...) {
    progress_ = nullptr;
    MostrarAba(pgSelecao);
    SetTitulo(QStringLiteral("Seleção"));
    SetSubTitulo(QString());
    throw;
  }
  progress_ = nullptr;
  MostrarAba(pgConcluido);
  SetTitulo(QStringLiteral("Exportação concluída"));
  SetSubTitulo(QStringLiteral("Informações do cenário armazenadas com sucesso no arquivo."));
  SetFinalizadoComSucesso(true);
}

void ExportAssistant::UpdateButtons() {
  const int page = Conteudo()->currentIndex();
  // Back works only on selection, Next only on the first two pages and Finish only on the done
  // page, while Close stays disabled during an export.
  BackAction()->setEnabled(page == pgSelecao);
  NextAction()->setEnabled(page == pgBoasVindas || page == pgSelecao);
  CancelAction()->setEnabled(page != pgConcluido);
  FinishAction()->setEnabled(page == pgConcluido);
  CloseAction()->setEnabled(page != pgExportando);
}

}  // namespace ostrelina
