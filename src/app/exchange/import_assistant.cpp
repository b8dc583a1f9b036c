#include "app/exchange/import_assistant.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/exchange/assistant_pages.h"
#include "app/exchange/assistant_progress.h"
#include "app/exchange/conflict_dialog.h"
#include "common/sim_exceptions.h"
#include "exchange/package_reader.h"
#include "ui/dialogs/message_boxes.h"

namespace ostrelina {
namespace {

// Each failed check throws its message, leaving the current page unchanged.
[[noreturn]] void Fail(const QString& why) { throw Exception(why.toStdString()); }

}  // namespace

ImportAssistant::ImportAssistant(QSqlDatabase db, QWidget* parent) : StandardAssistant(parent), db_(std::move(db)) {
  setObjectName(QStringLiteral("frmAssistenteImportacao"));
  setWindowTitle(QStringLiteral("Importar"));
  SetTitulo(QStringLiteral("Bem-vindo"));
  SetSubTitulo(QStringLiteral("Bem-vindo ao Assistente de importação de cenário."));

  AdicionarAba(WelcomePage(QStringLiteral(
                   "Bem-vindo ao Assistente de importação de cenário.\n\nEste assistente inclui neste banco de "
                   "dados os registros de um arquivo de exportação (.ost) feito em outra instalação do Ostrelina. "
                   "Tudo é incluído de uma vez: se algo falhar, nada muda.")),
               QStringLiteral("Bem-vindo"));

  auto* paginaArquivo = new QWidget;
  auto* l1 = new QVBoxLayout(paginaArquivo);
  const FileLine linha = MakeFileLine(paginaArquivo);
  arquivo_ = linha.Edit;
  l1->addWidget(new QLabel(QStringLiteral("Arquivo de exportação:"), paginaArquivo));
  l1->addLayout(linha.Layout);
  l1->addStretch();
  AdicionarAba(paginaArquivo, QStringLiteral("Configuração"));

  auto* conteudo = new QWidget;
  auto* l2 = new QVBoxLayout(conteudo);
  resumo_ = new QPlainTextEdit(conteudo);
  resumo_->setObjectName(QStringLiteral("memResumo"));
  resumo_->setReadOnly(true);
  auto* form = new QFormLayout;
  nome_ = new QLineEdit(conteudo);
  nome_->setObjectName(QStringLiteral("edtNome"));
  fazenda_ = new QComboBox(conteudo);
  fazenda_->setObjectName(QStringLiteral("cbFazenda"));
  rotulo_nome_ = new QLabel(QStringLiteral("Nome:"), conteudo);
  rotulo_fazenda_ = new QLabel(QStringLiteral("Fazenda:"), conteudo);
  form->addRow(rotulo_nome_, nome_);
  form->addRow(rotulo_fazenda_, fazenda_);
  l2->addWidget(resumo_, 1);
  l2->addLayout(form);
  AdicionarAba(conteudo, QStringLiteral("Conteúdo"));

  const ProgressPage importando = MakeProgressPage();
  etapa_ = importando.Step;
  barra_ = importando.Bar;
  AdicionarAba(importando.Page, QStringLiteral("Importando"));

  const DonePage concluido =
      MakeDonePage(QString(), QStringLiteral("Importar outro arquivo"), QStringLiteral("btnOutraImportacao"));
  resultado_ = concluido.Result;
  AdicionarAba(concluido.Page, QStringLiteral("Importação concluída"));

  connect(linha.Browse, &QPushButton::clicked, this, &ImportAssistant::ChooseFile);
  // Starting over drops the read package and the file name, so the contents page can only be
  // reached again through ReadFile.
  connect(concluido.Again, &QPushButton::clicked, this, [this] {
    SetFinalizadoComSucesso(false);
    package_.reset();
    arquivo_->clear();
    MostrarAba(pgArquivo);
    UpdateButtons();
  });
  // The handler does nothing unless an import is running, since progress_ is set only inside
  // Import.
  connect(CancelAction(), &QAction::triggered, this, [this] {
    if (progress_) progress_->RequestCancel();
  });
  MostrarAba(pgBoasVindas);
  UpdateButtons();
}

void ImportAssistant::ChooseFile() {
  QFileDialog dialog(this, QStringLiteral("Arquivo de exportação"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(QString::fromUtf8(kFiltro));
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
    arquivo_->setText(dialog.selectedFiles().constFirst());
  }
}

void ImportAssistant::MostrarProximaAba() {
  switch (Conteudo()->currentIndex()) {
    case pgBoasVindas:
      MostrarAba(pgArquivo);
      SetTitulo(QStringLiteral("Configuração"));
      SetSubTitulo(QStringLiteral("Informe o arquivo de exportação."));
      break;
    case pgArquivo: ReadFile(); break;
    case pgConteudo: Import(); break;
    default: break;
  }
  UpdateButtons();
}

void ImportAssistant::MostrarAbaAnterior() {
  const int page = Conteudo()->currentIndex();
  // Relies on the enum's page order: from the file page this goes back to welcome and from
  // contents back to the file page. The other pages have no way back.
  if (page == pgArquivo || page == pgConteudo) MostrarAba(page - 1);
  UpdateButtons();
}

void ImportAssistant::ReadFile() {
  const QString file = arquivo_->text().trimmed();
  if (file.isEmpty()) Fail(QStringLiteral("Favor informar um nome de arquivo."));
  if (!QFileInfo::exists(file)) Fail(QStringLiteral("O arquivo informado não existe!"));
  PackageContents package = ReadPackageFile(file);
  QSqlQuery versao(db_);
  versao.exec(QStringLiteral("SELECT VERSAO FROM OSTRELINA_INI"));
  // With no row in OSTRELINA_INI the local version is empty. The comparison is made on
  // VersionNumber of both strings, not on the raw text.
  const QString local = versao.next() ? versao.value(0).toString().trimmed() : QString();
  if (VersionNumber(package.Version) != VersionNumber(local)) {
    Fail(QStringLiteral("A versão \"%1\" do arquivo não é suportada!").arg(package.Version));
  }

  QString summary = QStringLiteral("Tipo: %1\nVersão do banco de dados: %2\nData da exportação: %3\n\n")
                        .arg(PackageKindCaption(package.Kind), package.Version,
                             package.Date.isValid() ? package.Date.toString(QStringLiteral("dd/MM/yyyy")) : QString());
  // Tables without rows are left out of the summary. A package whose CENARIO holds one row and
  // whose other tables are empty shows a single table line.
  for (const PackageTable& t : package.Tables) {
    if (!t.Rows.empty()) summary += QStringLiteral("%1: %2 registro(s)\n").arg(PackageTableCaption(t.Name)).arg(t.Rows.size());
  }
  resumo_->setPlainText(summary);
  const bool named = package.Kind == PackageKind::Scenario || package.Kind == PackageKind::Diet;
  const PackageTable* cenario = package.Table(QStringLiteral("CENARIO"));
  // The name field is prefilled from the first CENARIO row's NOME_CENARIO only for scenario and
  // diet packages. Otherwise, or when that table is absent or empty, it is cleared.
  nome_->setText(named && cenario && !cenario->Rows.empty() ? cenario->Rows[0].value(QStringLiteral("NOME_CENARIO"))
                                                             : QString());
  rotulo_nome_->setVisible(named);
  nome_->setVisible(named);
  const bool farm = package.Kind == PackageKind::Scenario;
  rotulo_fazenda_->setVisible(farm);
  fazenda_->setVisible(farm);
  fazenda_->clear();
  if (farm) {
    QSqlQuery farms(db_);
    // Only farms with an ID above zero are offered, sorted by name. Each item's data is the ID as
    // text, which Import passes on as options.Farm.
    farms.exec(QStringLiteral("SELECT ID_FAZENDA, NOME_FAZENDA FROM FAZENDA WHERE ID_FAZENDA > 0 ORDER BY NOME_FAZENDA"));
    while (farms.next()) fazenda_->addItem(farms.value(1).toString(), farms.value(0).toString());
  }
  // The package is stored only after every step above has succeeded, so a failed read keeps the
  // previously read package, if any.
  package_ = std::move(package);
  MostrarAba(pgConteudo);
  SetTitulo(QStringLiteral("Configuração"));
  SetSubTitulo(QStringLiteral("Confira o conteúdo do arquivo."));
}

ConflictAnswer ImportAssistant::AskAboutConflict(const ImportConflict& conflict) {
  // A remembered answer is reused only for conflicts the user could answer freely: not NewCopyOnly
  // and without a Problem text, while other conflicts always reach the resolver or the dialog. For
  // a remembered NewCopy the typed name is swapped for this conflict's SuggestedName, so later
  // records do not all receive one name.
  if (answer_for_all_ && !conflict.NewCopyOnly && conflict.Problem.isEmpty()) {
    ConflictAnswer answer = *answer_for_all_;
    if (answer.Choice == ConflictChoice::NewCopy) answer.NewName = conflict.SuggestedName;
    return answer;
  }
  // A resolver set through SetConflictResolver replaces the dialog entirely, and its answers are
  // never remembered for all.
  if (resolver_) return resolver_(conflict);
  PackageImporter importer(db_);
  // The dialog checks a new name against the conflict's own table and name field through a
  // separate importer on the same database.
  ConflictDialog dialog(conflict, [&](const QString& name) { return importer.NameTaken(conflict.Table, conflict.NameField, name); },
                        this);
  // Anything but OK throws EAbort instead of returning an answer.
  if (dialog.exec() != QDialog::Accepted) throw EAbort();
  if (dialog.ApplyToAll()) answer_for_all_ = dialog.Answer();
  return dialog.Answer();
}

void ImportAssistant::Import() {
  if (!package_) Fail(QStringLiteral("Favor informar um nome de arquivo."));
  ImportOptions options;
  const bool named = package_->Kind == PackageKind::Scenario || package_->Kind == PackageKind::Diet;
  PackageImporter importer(db_);
  if (named) {
    const QString name = nome_->text().trimmed();
    if (name.isEmpty()) Fail(QStringLiteral("O nome deve ser informado."));
    // The new name is checked against NOME_CENARIO in CENARIO for both scenario and diet packages.
    if (importer.NameTaken(QStringLiteral("CENARIO"), QStringLiteral("NOME_CENARIO"), name)) {
      Fail(QStringLiteral("Já existe um registro cadastro com o nome informado.\r\nPorfavor, informe outro nome. "));
    }
    options.Name = name;
  }
  if (package_->Kind == PackageKind::Scenario) {
    if (fazenda_->currentIndex() < 0) Fail(QStringLiteral("Favor informar uma fazenda."));
    options.Farm = fazenda_->currentData().toString();
  }
  answer_for_all_.reset();
  options.Resolve = [this](const ImportConflict& c) { return AskAboutConflict(c); };

  MostrarAba(pgImportando);
  SetTitulo(QStringLiteral("Importando"));
  SetSubTitulo(QStringLiteral("Validando informações do arquivo..."));
  // progress_ points at this stack object only until Import leaves; both exit paths clear it
  // before the object is destroyed.
  AssistantProgress progress(etapa_, barra_);
  progress_ = &progress;
  UpdateButtons();
  try {
    summary_ = importer.Import(*package_, options, &progress);
  } catch (...) {
    progress_ = nullptr;
    MostrarAba(pgConteudo);
    SetTitulo(QStringLiteral("Configuração"));
    SetSubTitulo(QStringLiteral("Nada foi importado."));
    throw;
  }
  progress_ = nullptr;
  int created = 0;
  int reused = 0;
  int skipped = 0;
  // Each comparison adds 1 or 0, so outcomes Created, Created, Skipped give 2 created, 0 reused
  // and 1 not imported.
  for (const auto& r : summary_.Records) {
    created += r.Outcome == ImportOutcome::Created;
    reused += r.Outcome == ImportOutcome::Reused;
    skipped += r.Outcome == ImportOutcome::Skipped;
  }
  resultado_->setText(QStringLiteral("Informações do arquivo incluídas com sucesso.\n\n%1 registro(s) criado(s), %2 "
                                     "reaproveitado(s) e %3 não importado(s).")
                          .arg(created)
                          .arg(reused)
                          .arg(skipped));
  MostrarAba(pgConcluido);
  SetTitulo(QStringLiteral("Importação concluída"));
  SetSubTitulo(QStringLiteral("Informações do arquivo incluídas com sucesso."));
  SetFinalizadoComSucesso(true);
}

void ImportAssistant::UpdateButtons() {
  const int page = Conteudo()->currentIndex();
  BackAction()->setEnabled(page == pgArquivo || page == pgConteudo);
  // Next is enabled on the first three pages, since pgConteudo is the enum's third value. Close
  // stays disabled while the import runs.
  NextAction()->setEnabled(page <= pgConteudo);
  CancelAction()->setEnabled(page != pgConcluido);
  FinishAction()->setEnabled(page == pgConcluido);
  CloseAction()->setEnabled(page != pgImportando);
}

}  // namespace ostrelina
