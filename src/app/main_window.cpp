/*
 * Builds and drives the program's main window: named actions, the ribbon and application menu, the
 * navigation pane, the results panel and a three-part status bar. Actions are created first and
 * found again by object name wherever they are placed or enabled. Scenario work goes through
 * ActiveScenario and ActiveFarm; simulations run in a SimulationRun created on first use, and
 * executando_ blocks new work while a run or save is under way. The results panel's charts point
 * into the run's scenario object, so the panel is cleared before a run is replaced or freed.
 * AtualizarInfoCenario is the single refresh of the grid, results, status bar and actions after
 * any change.
 */
#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/backup_actions.h"
#include "app/exchange/export_assistant.h"
#include "app/exchange/import_assistant.h"
#include "data/connection.h"
#include "app/startup_picture.h"
#include "app/comparison_panel.h"
#include "app/formulation/diet_list_dialog.h"
#include "app/formulation/formulation_window.h"
#include "app/comparison_selection_dialog.h"
#include "app/scenario_search_dialog.h"
#include "app/library/library_registries.h"
#include "app/library/pasture_registry_window.h"
#include "app/scenario_wizard/scenario_wizard.h"
#include "app/ribbon.h"
#include "app/analysis_panel.h"
#include "app/scenario_info_panel.h"
#include "app/results_panel.h"
#include "app/shutdown_signals.h"
#include "common/sim_exceptions.h"
#include "scenario/growing_finishing_scenario.h"
#include "ui/dialogs/error_message_dialog.h"
#include "ui/dialogs/help_window.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/dialogs/progress_window.h"
#include "ui/report/report_preview.h"
#include "ui/vocabulary_text.h"
#include "workflow/scenario_changed.h"
#include "workflow/active_scenario.h"
#include "workflow/scenario_comparison.h"
#include "workflow/comparison_groups.h"
#include "workflow/settings.h"
#include "workflow/analysis_layout.h"
#include "workflow/simulation_run.h"
#include "workflow/active_farm.h"
#include "workflow/stored_results.h"
#include "app/what_if_window.h"
#include "app/window_progress.h"
#include "workflow/scenario_life_cycle.h"
#include "workflow/scenario_report.h"
#include "workflow/scenario_targets.h"
#include "workflow/stored_scenario_loader.h"

namespace ostrelina {
namespace {

// Title and text are both HTML-escaped before going into the rich-text tooltip, so a name with "<"
// or "&" shows as typed.
QString Dica(const QString& titulo, const QString& texto) {
  return QStringLiteral("<b>%1</b><br>%2").arg(titulo.toHtmlEscaped(), texto.toHtmlEscaped());
}

// The "Tema" list: the name shown, the skin name kept in the configuration
// row, the ribbon's background colour, and whether the whole program turns
// dark with it.
struct Theme {
  const char* Nome;
  const char* Skin;
  const char* Fundo;
  bool Escuro;
};

// The icons of the actions: a freedesktop name, and the icon of Qt's own
// set (all drawn at 32 pixels in one style, in colours that read on light
// and dark themes) taken when the desktop theme lacks any of the names. The
// library's buttons each have one of their own.
struct Icon {
  const char* Acao;
  const char* Tema;
  QStyle::StandardPixmap Padrao;
};
// Actions not found by name are skipped when the icons are applied, so an entry may list an action
// that is never created.
constexpr Icon kIcones[] = {
    {"actnNovoCenario", "document-new", QStyle::SP_FileIcon},
    {"actnSelecionarCenario", "document-open", QStyle::SP_DialogOpenButton},
    {"actnCenario", "document-properties", QStyle::SP_FileDialogInfoView},
    {"actnAnimais", "system-users", QStyle::SP_FileDialogListView},
    {"actnAlimentacao", "x-office-spreadsheet", QStyle::SP_FileDialogDetailedView},
    {"actnTecnologiaWizard", "preferences-system", QStyle::SP_DriveCDIcon},
    {"actnAvaliacaoEconomica", "accessories-calculator", QStyle::SP_DialogApplyButton},
    {"actnFormulacaoWizard", "applications-science", QStyle::SP_DriveDVDIcon},
    {"actnIniciaSimulacao", "media-playback-start", QStyle::SP_ArrowRight},
    {"actnGravar", "document-save", QStyle::SP_DialogSaveButton},
    {"actnReeditar", "document-revert", QStyle::SP_BrowserReload},
    {"actnRelatorio", "document-print-preview", QStyle::SP_FileDialogContentsView},
    {"actnGrafico", "x-office-presentation", QStyle::SP_FileDialogDetailedView},
    {"actnCompararCenarios", "view-dual", QStyle::SP_FileDialogListView},
    {"actnAnaliseSensibilidade", "accessories-calculator", QStyle::SP_FileDialogContentsView},
    // The library.
    {"actnFazenda", "go-home", QStyle::SP_DirHomeIcon},
    {"actnPastagem", "folder-open", QStyle::SP_DialogYesButton},
    {"actnLote", "system-users", QStyle::SP_FileDialogListView},
    {"actnTecnologia", "preferences-system", QStyle::SP_DriveCDIcon},
    {"actnAlimento", "x-office-spreadsheet", QStyle::SP_FileDialogDetailedView},
    {"actnFormulacao", "applications-science", QStyle::SP_DriveDVDIcon},
    {"actnEstacao", "weather-few-clouds", QStyle::SP_FileDialogInfoView},
    {"actnCotacaoAnimais", "x-office-calendar", QStyle::SP_FileLinkIcon},
    {"actnGrupoCotacao", "folder", QStyle::SP_FileDialogNewFolder},
    {"actnCliente", "contact-new", QStyle::SP_FileDialogToParent},
    // Data exchange, backups and the program.
    {"actnImportar", "document-import", QStyle::SP_ArrowDown},
    {"actnExportar", "document-export", QStyle::SP_ArrowUp},
    {"actnBackup", "drive-harddisk", QStyle::SP_DriveHDIcon},
    {"actnRestaurar", "edit-undo", QStyle::SP_DialogResetButton},
    {"actnSobre", "help-about", QStyle::SP_MessageBoxInformation},
    {"actnAjuda", "help-contents", QStyle::SP_DialogHelpButton},
    {"actnSair", "application-exit", QStyle::SP_DialogCloseButton},
};

// The order is the theme list's order: an index of the combo box is an index of this array, and
// index 1 is the start-up theme.
constexpr Theme kTemas[] = {{"Azul", "Blue", "#dbe7f5", false},
                            {"Preto", "Black", "#232629", true},
                            {"Prata", "Silver", "#eef0f2", false}};

// The colours of a dark theme: light text on dark grounds, with enough
// contrast to read (the charts keep their own configured colours).
QPalette PaletaEscura() {
  QPalette p;
  const QColor texto(0xe8, 0xe8, 0xe8), apagado(0x8a, 0x8a, 0x8a);
  p.setColor(QPalette::Window, QColor(0x2b, 0x2d, 0x30));
  p.setColor(QPalette::WindowText, texto);
  p.setColor(QPalette::Base, QColor(0x1e, 0x1f, 0x22));
  p.setColor(QPalette::AlternateBase, QColor(0x2a, 0x2c, 0x30));
  p.setColor(QPalette::Text, texto);
  p.setColor(QPalette::Button, QColor(0x3a, 0x3d, 0x41));
  p.setColor(QPalette::ButtonText, texto);
  p.setColor(QPalette::BrightText, QColor(0xff, 0x80, 0x80));
  p.setColor(QPalette::Light, QColor(0x4a, 0x4d, 0x52));
  p.setColor(QPalette::Midlight, QColor(0x3f, 0x42, 0x46));
  p.setColor(QPalette::Mid, QColor(0x33, 0x35, 0x39));
  p.setColor(QPalette::Dark, QColor(0x19, 0x1a, 0x1c));
  p.setColor(QPalette::Shadow, QColor(0x0c, 0x0c, 0x0c));
  p.setColor(QPalette::Highlight, QColor(0x3d, 0x6f, 0xb8));
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::ToolTipBase, QColor(0x3a, 0x3d, 0x41));
  p.setColor(QPalette::ToolTipText, texto);
  p.setColor(QPalette::PlaceholderText, QColor(0xa8, 0xa8, 0xa8));
  p.setColor(QPalette::Link, QColor(0x7a, 0xb4, 0xff));
  p.setColor(QPalette::LinkVisited, QColor(0xc0, 0x9a, 0xff));
  // Disabled text of every kind is one grey, set after the normal colours so that it only
  // overrides the disabled group.
  for (QPalette::ColorRole papel : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, papel, apagado);
  return p;
}

}  // namespace

// Returns an empty string for an invalid date, which the guard below leaves untouched.
QString DataPorExtenso(const QDate& data) {
  // "sábado, 12 de dezembro de 2026" with its first letter upper-cased.
  QString texto = QLocale(QLocale::Portuguese, QLocale::Brazil)
                      .toString(data, QStringLiteral("dddd', 'dd' de 'MMMM' de 'yyyy"));
  // The Brazilian locale writes the weekday in lower case.
  if (!texto.isEmpty()) texto[0] = texto[0].toUpper();
  return texto;
}

// Actions come first because the ribbon and navigation pane look them up by name; the theme is
// restored after CriarFaixa has created the theme list.
MainWindow::MainWindow(Connection& conexao, ActiveFarm& fazendas, ActiveScenario& cenarios,
                             StoredResults& resultados, QWidget* parent)
    : QMainWindow(parent), conexao_(conexao), fazendas_(fazendas), cenarios_(cenarios), resultados_(resultados) {
  setObjectName(QStringLiteral("TfrmPrincipal"));
  setWindowTitle(QStringLiteral("Calvora Ostrelina"));
  setWindowIcon(IconeOstrelina());
  CriarAcoes();
  CriarFaixa();
  painel_ = new ResultsPanel(this);
  // The analysis page reads a stored layout per model number from the database when it needs one.
  painel_->Analise()->SetLeitorLeiaute([this](int modelo) { return LeiauteGuardado(conexao_, modelo); });
  auto* divisor = new QSplitter(Qt::Horizontal, this);
  divisor->addWidget(CriarNavegacao());
  divisor->addWidget(painel_);
  divisor->setStretchFactor(0, 0);
  divisor->setStretchFactor(1, 1);
  divisor->setSizes({340, 940});
  divisor->setChildrenCollapsible(false);
  setCentralWidget(divisor);
  setMenuWidget(faixa_);
  CriarBarraStatus();
  resize(1280, 800);
  AplicarTemaGuardado();
  // From here on a change of theme is the person's choice: it is kept at
  // once, so that it survives however the program ends.
  connect(tema_, &QComboBox::currentIndexChanged, this, &MainWindow::GuardarTema);
  AtualizarInfoCenario();
}

// The chart set points into the runner's scenario object, so the panel is cleared before the
// runner is reset.
MainWindow::~MainWindow() {
  // The chart set points into the runner's scenario object: it goes first.
  painel_->Limpar(QString());
  execucao_.reset();
}

// Every action is parented to the window, named for Acao, and added to it so that its shortcut
// works wherever the action is shown; without an effect the caller connects its own slot.
QAction* MainWindow::NovaAcao(const char* nome, const QString& texto, void (MainWindow::*efeito)()) {
  auto* acao = new QAction(texto, this);
  acao->setObjectName(QString::fromLatin1(nome));
  if (efeito) connect(acao, &QAction::triggered, this, [this, efeito] { (this->*efeito)(); });
  addAction(acao);
  return acao;
}

// Returns null when no action has that name; callers here dereference the result, so every name
// they use must have been created by CriarAcoes.
QAction* MainWindow::Acao(const QString& nome) const { return findChild<QAction*>(nome); }

void MainWindow::CriarAcoes() {
  // Held for the actions that exist in the ribbon without a function yet; they show a notice
  // instead.
  const auto indisponivel = &MainWindow::Indisponivel;

  // The scenario configuration wizard: a new scenario, or one page of the active one.
  auto assistente = [this](const char* nome, const QString& texto, ScenarioWizardPage pagina, bool novo) {
    // Ignored during a run; editing a page of the active scenario first asks about unsaved
    // results, while a new scenario does not.
    connect(NovaAcao(nome, texto, nullptr), &QAction::triggered, this, [this, pagina, novo] {
      if (executando_ || (!novo && !PodeDescartarResultados())) return;
      bool gravado = false;
      const int cenario = ShowScenarioWizard(conexao_, fazendas_, cenarios_, pagina, novo, this, &gravado);
      // The wizard reports through gravado whether it stored the scenario; only then is the
      // returned code made active.
      if (gravado) SelecionarCenario(cenario);
    });
  };
  assistente("actnNovoCenario", QStringLiteral("Novo Cenário"), ScenarioWizardPage::Scenario, true);
  QAction* selecionar = NovaAcao("actnSelecionarCenario", QStringLiteral("Selecionar Cenário"),
                                 &MainWindow::ConsultarCenarios);
  selecionar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  selecionar->setToolTip(Dica(QStringLiteral("Seleção de Cenário (Ctrl+O)"),
                              QStringLiteral("Selecionar cenário a ser utilizado.")));

  // Wizard pages of the navigation pane.
  assistente("actnCenario", QStringLiteral("Cenário"), ScenarioWizardPage::Scenario, false);
  assistente("actnAnimais", QStringLiteral("Animais"), ScenarioWizardPage::Animals, false);
  assistente("actnAlimentacao", QStringLiteral("Alimentação"), ScenarioWizardPage::Feeding, false);
  assistente("actnTecnologiaWizard", QStringLiteral("Tecnologia"), ScenarioWizardPage::Technology, false);
  assistente("actnAvaliacaoEconomica", QStringLiteral("Avaliação Econômica"), ScenarioWizardPage::Economics, false);
  NovaAcao("actnFormulacaoWizard", QStringLiteral("Formulação"), &MainWindow::Formulacao);

  // Simulation and results.
  QAction* executar = NovaAcao("actnIniciaSimulacao", QStringLiteral("Executar"), &MainWindow::Executar);
  executar->setShortcut(QKeySequence(Qt::Key_F9));
  executar->setToolTip(Dica(QStringLiteral("Executar (F9)"), QStringLiteral("Executar a simulação.")));
  QAction* gravar = NovaAcao("actnGravar", QStringLiteral("Gravar"), &MainWindow::Gravar);
  gravar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  gravar->setToolTip(Dica(QStringLiteral("Gravar (Ctrl+S)"), QStringLiteral("Gravar os resultados da simulação.")));
  QAction* reeditar = NovaAcao("actnReeditar", QStringLiteral("Reeditar"), &MainWindow::Reeditar);
  reeditar->setToolTip(Dica(QStringLiteral("Reeditar"),
                            QStringLiteral("Excluir os resultados gravados para alterar o cenário.")));
  QAction* relatorio = NovaAcao("actnRelatorio", QStringLiteral("Relatório"), &MainWindow::Relatorio);
  relatorio->setToolTip(Dica(QStringLiteral("Relatório"),
                             QStringLiteral("Visualizar, imprimir e salvar em PDF o relatório do cenário.")));
  NovaAcao("actnGrafico", QStringLiteral("Gráfico"), &MainWindow::Grafico);
  QAction* comparar = NovaAcao("actnCompararCenarios", QStringLiteral("Comparação"), &MainWindow::CompararCenarios);
  comparar->setToolTip(Dica(QStringLiteral("Comparação"),
                            QStringLiteral("Compara os resultados obtidos em até 5 cenários diferentes.")));
  NovaAcao("actnAnaliseSensibilidade", QStringLiteral("Análise de Sensibilidade"), &MainWindow::AnaliseSensibilidade)
      ->setToolTip(Dica(QStringLiteral("Análise de Sensibilidade"),
                        QStringLiteral("Simula o cenário variando uma ou duas entradas e compara os resultados.")));

  // Library registries.
  const auto registro = [this](const char* nome, const QString& texto, LibraryRegistry cadastro) {
    connect(NovaAcao(nome, texto, nullptr), &QAction::triggered, this, [this, cadastro] {
      // The registry may change the active farm or its data, so the scenario information is
      // refreshed after it closes.
      OpenLibraryRegistry(cadastro, conexao_, &fazendas_, this);
      AtualizarInfoCenario();
    });
  };
  registro("actnFazenda", QStringLiteral("Fazenda"), LibraryRegistry::Farm);
  // The active farm straight in its registry's edit page.
  connect(NovaAcao("actnEditarFazenda", QString(), nullptr), &QAction::triggered, this, [this] {
    // Edits the active farm in place; the view is refreshed only when the edit returns true.
    if (EditLibraryRecord(LibraryRegistry::Farm, conexao_, &fazendas_, fazendas_.FazendaAtiva(), this))
      AtualizarInfoCenario();
  });
  connect(NovaAcao("actnPastagem", QStringLiteral("Pastagem"), nullptr), &QAction::triggered, this, [this] {
    const ScenarioListItem* cenario = cenarios_.Ativo();
    // A scenario without a farm (ID_FAZENDA 0 or less) has no pastures to register.
    if (!cenario || cenario->ID_FAZENDA <= 0) {
      MostrarInformacao(this, QStringLiteral("Selecione um cenário de recria e engorda para cadastrar suas pastagens."));
      return;
    }
    PastureRegistryWindow(conexao_, cenario->ID_CENARIO, this).exec();
    AtualizarInfoCenario();
  });
  registro("actnCliente", QStringLiteral("Cliente"), LibraryRegistry::Client);
  registro("actnLote", QStringLiteral("Lote"), LibraryRegistry::Lot);
  registro("actnTecnologia", QStringLiteral("Tecnologia"), LibraryRegistry::Technology);
  registro("actnAlimento", QStringLiteral("Alimento"), LibraryRegistry::Feed);
  registro("actnEstacao", QStringLiteral("Dados Climáticos"), LibraryRegistry::Station);
  registro("actnCotacaoAnimais", QStringLiteral("Cotações de Animais"), LibraryRegistry::PriceSeries);
  QAction* cotacao = Acao(QStringLiteral("actnCotacaoAnimais"));
  cotacao->setToolTip(Dica(QStringLiteral("Cotações de Animais"), QStringLiteral("Cotações de animais para abate.")));
  registro("actnGrupoCotacao", QStringLiteral("Grupos de Cotação"), LibraryRegistry::QuotationGroup);
  QAction* grupo = Acao(QStringLiteral("actnGrupoCotacao"));
  grupo->setToolTip(Dica(QStringLiteral("Grupos de Cotação"), QStringLiteral("Grupos de cotação.")));
  NovaAcao("actnFormulacao", QStringLiteral("Formulação"), &MainWindow::Formulacao);
  QAction* planejamento = NovaAcao("actnPlanejamentoAlimentar", QStringLiteral("Planejamento Alimentar"), indisponivel);
  // Created so that it can be found by name, but kept out of sight.
  planejamento->setVisible(false);

  // Data exchange, backups and the program.
  NovaAcao("actnImportar", QStringLiteral("Importar"), &MainWindow::ImportPackage);
  NovaAcao("actnExportar", QStringLiteral("Exportar"), &MainWindow::ExportPackage);
  NovaAcao("actnBackup", QStringLiteral("Cópia de segurança"), &MainWindow::CopiaSeguranca);
  NovaAcao("actnRestaurar", QStringLiteral("Restaurar"), &MainWindow::Restaurar);
  NovaAcao("actnSobre", QStringLiteral("Sobre o Ostrelina"), &MainWindow::Sobre);
  QAction* ajuda = NovaAcao("actnAjuda", QStringLiteral("Ajuda"), &MainWindow::Ajuda);
  ajuda->setShortcut(QKeySequence(Qt::Key_F1));
  ajuda->setToolTip(Dica(QStringLiteral("Ajuda do Ostrelina (F1)"), QStringLiteral("Obter ajuda para usar o Ostrelina.")));
  NovaAcao("actnSair", QStringLiteral("Sair do Ostrelina"), nullptr);
  // Closing goes through closeEvent, which may refuse while a run is under way or results are
  // unsaved.
  connect(Acao(QStringLiteral("actnSair")), &QAction::triggered, this, &QWidget::close);

  // Declared for runs that can be paused or stopped from the window; the
  // progress window's cancel button is how a run is stopped today.
  NovaAcao("actnPausaSimulacao", QStringLiteral("Pausar"), nullptr)
      ->setToolTip(QStringLiteral("Pausa uma simulação em andamento."));
  NovaAcao("actnParaSimulacao", QStringLiteral("Parar"), nullptr)
      ->setToolTip(QStringLiteral("Pára a simulação atual."));
  NovaAcao("actnOtimizacaoDieta", QStringLiteral("Otimização"), nullptr);
  // These stay out of sight; runs are stopped through the progress window.
  for (const char* semEfeito : {"actnPausaSimulacao", "actnParaSimulacao", "actnOtimizacaoDieta"}) {
    Acao(QString::fromLatin1(semEfeito))->setVisible(false);
  }
  AplicarIcones();
}

void MainWindow::AplicarIcones() {
  // The desktop theme's icons when it has every one of them; otherwise
  // Qt's own standard set for all, so that the ribbon never mixes styles.
  bool doTema = true;
  // The && stops checking at the first missing name; one missing name sends every action to Qt's
  // standard icons.
  for (const Icon& i : kIcones) doTema = doTema && QIcon::hasThemeIcon(QString::fromLatin1(i.Tema));
  for (const Icon& i : kIcones) {
    QAction* acao = Acao(QString::fromLatin1(i.Acao));
    if (!acao) continue;
    // Example: a theme with every name but "weather-few-clouds" gives doTema false, so the station
    // button gets SP_FileDialogInfoView and so do all the others.
    acao->setIcon(doTema ? QIcon::fromTheme(QString::fromLatin1(i.Tema)) : style()->standardIcon(i.Padrao));
  }
}

void MainWindow::CriarFaixa() {
  faixa_ = new Ribbon(this);
  // Looks actions up by name, so CriarAcoes must have run first.
  auto a = [this](const char* nome) { return Acao(QString::fromLatin1(nome)); };

  QWidget* analise = faixa_->NovaAba(QStringLiteral("Análise"));
  faixa_->NovoGrupo(analise, QStringLiteral("Cenário"), {a("actnNovoCenario"), a("actnSelecionarCenario")});
  faixa_->NovoGrupo(analise, QStringLiteral("Simulação"), {a("actnIniciaSimulacao"), a("actnGravar"), a("actnReeditar")});
  faixa_->NovoGrupo(analise, QStringLiteral("Resultados"),
                    {a("actnRelatorio"), a("actnGrafico"), a("actnCompararCenarios"), a("actnAnaliseSensibilidade")});
  QWidget* biblioteca = faixa_->NovaAba(QStringLiteral("Biblioteca"));
  faixa_->NovoGrupo(biblioteca, QStringLiteral("Fazenda"), {a("actnFazenda")});
  faixa_->NovoGrupo(biblioteca, QStringLiteral("Pastagem"), {a("actnPastagem")});
  faixa_->NovoGrupo(biblioteca, QStringLiteral("Animais"), {a("actnLote"), a("actnTecnologia")});
  faixa_->NovoGrupo(biblioteca, QStringLiteral("Nutrição"), {a("actnAlimento"), a("actnFormulacao")});
  faixa_->NovoGrupo(biblioteca, QStringLiteral("Clima"), {a("actnEstacao")});
  faixa_->NovoGrupo(biblioteca, QStringLiteral("Cotações"), {a("actnCotacaoAnimais"), a("actnGrupoCotacao")});
  faixa_->NovoGrupo(biblioteca, QStringLiteral("Cliente"), {a("actnCliente")});

  // The application button and its menu.
  menu_aplicacao_ = new QMenu(this);
  for (const char* nome : {"actnNovoCenario", "actnSelecionarCenario", "actnIniciaSimulacao", "actnGravar"})
    menu_aplicacao_->addAction(a(nome));
  menu_aplicacao_->addSeparator();
  menu_aplicacao_->addAction(a("actnFormulacao"));
  menu_aplicacao_->addSeparator();
  menu_aplicacao_->addAction(a("actnImportar"));
  menu_aplicacao_->addAction(a("actnExportar"));
  menu_aplicacao_->addSeparator();
  menu_aplicacao_->addAction(a("actnBackup"));
  menu_aplicacao_->addAction(a("actnRestaurar"));
  menu_aplicacao_->addSeparator();
  // Its entries are rebuilt by AtualizarRecentes each time a scenario is selected or the search
  // closes.
  menu_recentes_ = menu_aplicacao_->addMenu(QStringLiteral("Cenários utilizados recentemente"));
  menu_aplicacao_->addSeparator();
  menu_aplicacao_->addAction(a("actnSobre"));
  menu_aplicacao_->addAction(a("actnSair"));
  auto* botaoAplicacao = new QToolButton(faixa_);
  botaoAplicacao->setText(QStringLiteral("Ostrelina"));
  botaoAplicacao->setIcon(IconeOstrelina());
  botaoAplicacao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  botaoAplicacao->setPopupMode(QToolButton::InstantPopup);
  botaoAplicacao->setMenu(menu_aplicacao_);
  botaoAplicacao->setObjectName(QStringLiteral("botaoAplicacao"));
  faixa_->setCornerWidget(botaoAplicacao, Qt::TopLeftCorner);

  // Quick access: the theme list and help.
  auto* direita = new QWidget(faixa_);
  auto* linha = new QHBoxLayout(direita);
  linha->setContentsMargins(0, 0, 4, 0);
  linha->addWidget(new QLabel(VocabText(vocab::caption::kTheme), direita));
  tema_ = new QComboBox(direita);
  for (const Theme& t : kTemas) tema_->addItem(QString::fromUtf8(t.Nome));
  tema_->setToolTip(Dica(QStringLiteral("Seleção de Tema"), QStringLiteral("Selecionar tema para o Ostrelina.")));
  tema_->setStatusTip(QStringLiteral("Alterar o tema padrão do sistema"));
  linha->addWidget(tema_);
  auto* botaoAjuda = new QToolButton(direita);
  botaoAjuda->setDefaultAction(a("actnAjuda"));
  botaoAjuda->setToolButtonStyle(Qt::ToolButtonTextOnly);
  botaoAjuda->setText(QStringLiteral("?"));
  botaoAjuda->setAutoRaise(true);
  linha->addWidget(botaoAjuda);
  faixa_->setCornerWidget(direita, Qt::TopRightCorner);
  // Connected before the index is set below, so the change of index already applies the theme's
  // colours.
  connect(tema_, &QComboBox::currentIndexChanged, this, &MainWindow::TrocarTema);
  tema_->setCurrentIndex(1);  // "Preto", the ribbon's default scheme
  TrocarTema(1);
}

QWidget* MainWindow::CriarNavegacao() {
  auto* painel = new QWidget(this);
  painel->setMinimumWidth(300);
  auto* layout = new QVBoxLayout(painel);
  layout->setContentsMargins(4, 4, 0, 4);

  auto* configurar = new QGroupBox(QStringLiteral("Configurar Análise"), painel);
  auto* botoes = new QVBoxLayout(configurar);
  botoes->setSpacing(0);
  for (const char* nome : {"actnCenario", "actnAnimais", "actnAlimentacao", "actnTecnologiaWizard",
                           "actnAvaliacaoEconomica", "actnFormulacaoWizard"}) {
    auto* botao = new QToolButton(configurar);
    botao->setDefaultAction(Acao(QString::fromLatin1(nome)));
    botao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    botao->setAutoRaise(true);
    botao->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    SeguirVisibilidade(botao);
    botoes->addWidget(botao);
  }
  layout->addWidget(configurar);

  auto* ativo = new QGroupBox(QStringLiteral("Cenário Ativo"), painel);
  auto* grade = new QVBoxLayout(ativo);
  // Five rows, in the order the header labels and AtualizarGradeInfo's texts use: scenario, farm,
  // period, creation and last access.
  info_cenario_ = new QTableWidget(5, 1, ativo);
  info_cenario_->setVerticalHeaderLabels({VocabText(vocab::caption::kScenario), VocabText(vocab::caption::kFarm),
                                         VocabText(vocab::caption::kPeriod), VocabText(vocab::caption::kCreated),
                                         VocabText(vocab::caption::kLastAccess)});
  info_cenario_->horizontalHeader()->setVisible(false);
  info_cenario_->horizontalHeader()->setStretchLastSection(true);
  info_cenario_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  info_cenario_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  info_cenario_->setSelectionMode(QAbstractItemView::NoSelection);
  info_cenario_->setWordWrap(true);
  info_cenario_->setFocusPolicy(Qt::NoFocus);
  for (int i = 0; i < 5; ++i) info_cenario_->setItem(i, 0, new QTableWidgetItem);
  // A double click on the farm edits the active farm.
  connect(info_cenario_, &QTableWidget::cellDoubleClicked, this, [this](int row) {
    // Row 1 is the farm row.
    if (row == 1) Acao(QStringLiteral("actnEditarFazenda"))->trigger();
  });
  grade->addWidget(info_cenario_);
  grade->addStretch();
  layout->addWidget(ativo, 1);
  return painel;
}

void MainWindow::CriarBarraStatus() {
  // The middle part, the scenario's status, gets twice the width of the version on the left and of
  // the date on the right.
  const int estica[3] = {1, 2, 1};
  for (int i = 0; i < 3; ++i) {
    status_[i] = new QLabel(this);
    status_[i]->setContentsMargins(4, 0, 4, 0);
    statusBar()->addPermanentWidget(status_[i], estica[i]);
  }
  status_[0]->setText(VocabText(vocab::caption::kVersion) + QStringLiteral(":  ") +
                      QCoreApplication::applicationVersion());
  status_[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Out-of-range parts give null instead of reading outside the three labels.
QLabel* MainWindow::PainelStatus(int parte) const { return parte >= 0 && parte < 3 ? status_[parte] : nullptr; }

// --- start-up and selection -------------------------------------------------

void MainWindow::Iniciar() {
  // The saved farm is restored before the saved scenario, which may switch the farm again to its
  // own.
  const int fazenda = fazendas_.FazendaGuardada();
  if (fazenda > 0) fazendas_.SetFazendaAtiva(fazenda);
  const int cenario = cenarios_.CenarioGuardado();
  // SelecionarCenario does every refresh itself, so nothing else is needed here.
  if (cenario > 0) {
    SelecionarCenario(cenario);
    return;
  }
  AtualizarInfoCenario();
  AtualizarRecentes();
  // With no saved scenario but some on record, the person is asked to pick one straight away.
  if (!cenarios_.Lista().empty()) Acao(QStringLiteral("actnSelecionarCenario"))->trigger();
}

void MainWindow::SelecionarCenario(int codigo) {
  // A selection during a run is ignored; the run owns the objects the panel would replace.
  if (executando_) return;
  ExecutarAcao(this, [&] { cenarios_.AtualizarListaCenario(codigo); });
  const ScenarioListItem* cenario = cenarios_.Ativo();
  // The active farm follows the scenario's farm; farm-less scenarios (ID_FAZENDA 0) leave it as it
  // is.
  if (cenario && cenario->ID_FAZENDA > 0 && cenario->ID_FAZENDA != fazendas_.FazendaAtiva()) {
    ExecutarAcao(this, [&] { fazendas_.SetFazendaAtiva(cenario->ID_FAZENDA); });
  }
  AtualizarInfoCenario();
  AtualizarRecentes();
  if (!cenario) return;
  if (cenario->STATUS_CENARIO == scGravado) {
    // A saved scenario runs again so that its results are in memory.
    Acao(QStringLiteral("actnIniciaSimulacao"))->setEnabled(true);
    Acao(QStringLiteral("actnIniciaSimulacao"))->trigger();
  } else if (cenario->STATUS_CENARIO == scBibliotecaAlterada) {
    // The scenario's library data changed; the panel drops the charts before
    // AtualizarCenarioAlterado works on the runner, and mostrado_ is reset so the next refresh
    // draws the new results.
    painel_->Limpar(QStringLiteral("Simulando cenário..."));
    mostrado_ = nullptr;
    ComProgresso([&] { AtualizarCenarioAlterado(cenarios_, Runner(), codigo); });
    AtualizarInfoCenario();
  }
}

void MainWindow::ConsultarCenarios() {
  const int anterior = cenarios_.CenarioAtivo();
  ScenarioSearchDialog consulta(cenarios_, this);
  if (anterior > 0) consulta.IrPara(anterior);
  if (consulta.exec() == QDialog::Accepted && consulta.CenarioEscolhido() > 0) {
    // Another scenario replaces the results on screen.
    if (consulta.CenarioEscolhido() != anterior && !PodeDescartarResultados()) return;
    SelecionarCenario(consulta.CenarioEscolhido());
  } else {
    // Nothing was made active by the search; the list of recent ones may
    // still have changed elsewhere.
    AtualizarRecentes();
  }
}

void MainWindow::TrazerParaFrente() {
  // A minimized window comes back maximized, as the program starts.
  if (isMinimized()) showMaximized();
  show();
  raise();
  activateWindow();
}

// --- running and saving -----------------------------------------------------

SimulationRun& MainWindow::Runner() {
  // Created on first use and kept until Reeditar or the destructor frees it; every run reuses it.
  if (!execucao_) execucao_ = std::make_unique<SimulationRun>(conexao_, resultados_);
  return *execucao_;
}

bool MainWindow::ComProgresso(const std::function<void()>& trabalho) {
  executando_ = true;
  cancelado_ = false;
  // With executando_ set, AtualizarAcoes turns off everything but the free actions.
  AtualizarAcoes();
  const WorkInProgress protegido;
  // The run stops at its next day when Cancel is pressed or the program is
  // asked to end.
  WindowProgress progresso(this, /*cancelable=*/true);
  // The progress window is hooked to the runner only for the length of the work, and unhooked
  // before it closes so the runner never reports to a closed window.
  Runner().SetProgress(&progresso);
  const bool ok = ExecutarAcao(this, trabalho);
  Runner().SetProgress(nullptr);
  // Read before Close, so the cancel request is not lost with the window; executando_ is cleared
  // here but actions are refreshed by the caller's AtualizarInfoCenario.
  cancelado_ = progresso.CancelRequested();
  progresso.Close();
  executando_ = false;
  return ok;
}

void MainWindow::Executar() {
  if (executando_) return;
  const ScenarioListItem* ativo = cenarios_.Ativo();
  if (!ativo) {
    MostrarInformacao(this, QStringLiteral("Selecione um cenário antes de executar a simulação."));
    return;
  }
  const int codigo = ativo->ID_CENARIO;
  const int statusAntes = ativo->STATUS_CENARIO;
  const std::string nome = ativo->NOME_CENARIO.toStdString();
  const int tipoGuardado = ativo->ID_TIPO_CENARIO;
  QAction* acao = Acao(QStringLiteral("actnIniciaSimulacao"));
  acao->setEnabled(false);
  // The chart set refers to the scenario object the new run replaces.
  painel_->Limpar(QStringLiteral("Simulando cenário..."));
  mostrado_ = nullptr;
  const bool ok =
      ComProgresso([&] { Runner().ExecutarSimulacao(StoredScenarioType(tipoGuardado, nome), codigo, true); });
  // The run counts only when it finished its work and the runner holds this very scenario.
  const bool executou = ok && execucao_->CenarioExecutado() && execucao_->CodigoCenarioExecutado() == codigo;
  // A run the model stopped on a calculation error keeps the days simulated
  // until then on screen, but they are not the scenario's results: the
  // status stays and they cannot be saved.
  const bool completo =
      executou && execucao_->StatusSimulacao() != SimulationStatus::ssPaused && execucao_->ErroCalculo().empty();
  // StatusAfterRun gets whether the run was complete; the stored status is written only when it
  // changes.
  if (const int statusDepois = StatusAfterRun(statusAntes, completo); statusDepois != statusAntes) {
    ExecutarAcao(this, [&] { cenarios_.TrocarEstadoCenario(statusDepois); });
  }
  acao->setEnabled(true);
  AtualizarInfoCenario();
  if (executou && cancelado_) statusBar()->showMessage(QStringLiteral("Simulação cancelada."), 5000);
  // A run the model ended early stays on screen but is not saved; the bar
  // says why until something else replaces the message.
  if (executou && !execucao_->ErroCalculo().empty()) {
    // SimTime gives the day the model had reached when it stopped.
    const int dia = static_cast<int>(execucao_->CenarioExecutado()->SimTime());
    QString motivo = QString::fromStdString(execucao_->ErroCalculo()).simplified();
    // The trailing period is removed because the message continues after it; "Divisão por zero."
    // becomes "Divisão por zero".
    if (motivo.endsWith(QLatin1Char('.'))) motivo.chop(1);
    statusBar()->showMessage(
        QStringLiteral("A simulação terminou antes do fim, no dia %1: %2. Os resultados mostrados cobrem os dias "
                       "simulados até lá e não podem ser gravados.")
            .arg(dia)
            .arg(motivo));
  }
}

void MainWindow::Gravar() {
  const ScenarioListItem* ativo = cenarios_.Ativo();
  // Only an executed, unsaved scenario with a run in memory can be saved.
  if (!ativo || ativo->STATUS_CENARIO != scExecutado || !execucao_) return;
  if (!Confirmar(this, QStringLiteral("Deseja realmente gravar os resultados da simulação?"))) return;
  GravarResultados();
}

// True only for an executed scenario whose run is still in memory.
bool MainWindow::ResultadosNaoGravados() const {
  const ScenarioListItem* ativo = cenarios_.Ativo();
  return ativo && ativo->STATUS_CENARIO == scExecutado && execucao_ && execucao_->CenarioExecutado();
}

bool MainWindow::PodeDescartarResultados() {
  if (!ResultadosNaoGravados()) return true;
  const QString nome = cenarios_.Ativo()->NOME_CENARIO;
  switch (ConfirmarComCancelamento(
      this, QStringLiteral("Os resultados da simulação do cenário \"%1\" ainda não foram gravados e serão "
                           "perdidos. Deseja gravá-los agora?")
                .arg(nome))) {
    // After saving, true only if the scenario is no longer executed and unsaved.
    case Answer::Sim:
      GravarResultados();
      // Kept only when the save went through.
      return !ResultadosNaoGravados();
    case Answer::Nao:
      return true;
    // Cancelar falls through to false, keeping the results and stopping the caller.
    case Answer::Cancelar:
      break;
  }
  return false;
}

void MainWindow::GravarResultados() {
  const ScenarioListItem* ativo = cenarios_.Ativo();
  if (!ativo || !execucao_) return;
  const int codigo = ativo->ID_CENARIO;
  QAction* acao = Acao(QStringLiteral("actnGravar"));
  acao->setEnabled(false);
  QString erro;
  // executando_ blocks other work and closing while the save runs; it is cleared before any
  // message is shown.
  executando_ = true;
  AtualizarAcoes();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const WorkInProgress protegido;
  // Cancel, or the program asked to end, gives the save up: it rolls back.
  WindowProgress progresso(this, /*cancelable=*/true);
  execucao_->SetProgress(&progresso);
  bool cancelada = false;
  try {
    execucao_->GravarResultadosSimulacao();
  } catch (const EAbort&) {
    cancelada = true;
  } catch (const std::exception& e) {
    erro = QString::fromUtf8(e.what());
  }
  execucao_->SetProgress(nullptr);
  progresso.Close();
  QApplication::restoreOverrideCursor();
  executando_ = false;
  // When the program is ending and the save did not complete, no message is shown.
  if (WorkInProgress::EncerramentoPedido() && (cancelada || !erro.isEmpty())) {
    // The program is ending: nothing was stored and nobody is left to answer.
  } else if (cancelada) {
    statusBar()->showMessage(QStringLiteral("Gravação cancelada: nada foi gravado."), 5000);
  } else if (!erro.isEmpty()) {
    // The save is all or nothing: the stored data are as they were, and the
    // run stays in memory to be saved again.
    ShowErrorDialog(this,
                    QStringLiteral("Não foi possível gravar os resultados da simulação. Os dados gravados não foram "
                                   "alterados."),
                    erro);
  } else {
    // The save stored status 4; the list is read again to show it.
    ExecutarAcao(this, [&] {
      // The list is read again and the scenario selected again without a second run, so the grid
      // and actions show the saved status.
      cenarios_.RecuperarCenario();
      cenarios_.SelecionarCenario(codigo, false);
    });
    statusBar()->showMessage(QStringLiteral("Resultados gravados."), 5000);
  }
  AtualizarInfoCenario();
}

void MainWindow::Reeditar() {
  const ScenarioListItem* ativo = cenarios_.Ativo();
  // Only saved scenarios can be reopened for editing, and never during a run.
  if (!ativo || ativo->STATUS_CENARIO != scGravado || executando_) return;
  if (!Confirmar(this, QStringLiteral("Os resultados gravados do cenário \"%1\" serão excluídos para que ele "
                                      "possa ser alterado. Deseja continuar?")
                           .arg(ativo->NOME_CENARIO))) {
    return;
  }
  const int codigo = ativo->ID_CENARIO;
  WindowProgress progresso(this, /*cancelable=*/false);
  progresso.Report("Excluindo resultados...", 0, 0);
  const bool ok = ExecutarAcao(this, [&] { cenarios_.Reeditar(codigo); });
  progresso.Close();
  if (!ok) return;
  // The results on screen (and the run in memory behind them) were the ones
  // just deleted; the charts go before the run they point into.
  painel_->Limpar(QString());
  mostrado_ = nullptr;
  execucao_.reset();
  SelecionarCenario(codigo);
}

void MainWindow::Relatorio() {
  const ScenarioListItem* ativo = cenarios_.Ativo();
  if (!ativo || executando_) return;
  // A configured scenario has no run yet; the report needs one, so it is run first when the person
  // agrees.
  if (ativo->STATUS_CENARIO == scConfigurado) {
    if (!Confirmar(this, QStringLiteral("Executar simulação?"))) return;
    Executar();
  }
  GrowingFinishingScenario* run = execucao_ ? execucao_->CenarioExecutado() : nullptr;
  // No report when the runner holds no run or a run of another scenario, for example after a
  // failed or declined run.
  if (!run || execucao_->CodigoCenarioExecutado() != ativo->ID_CENARIO) return;
  ReportDocument relatorio;
  if (!ExecutarAcao(this, [&] {
        relatorio = BuildScenarioReport(LoadScenarioReportSource(conexao_, ativo->ID_CENARIO), *run,
                                        execucao_->Resultados());
      }))
    return;
  ReportPreviewDialog(std::move(relatorio), this).exec();
}

void MainWindow::Grafico() {
  // Only brings the charts tab forward; nothing is drawn here.
  if (painel_->TemResultados()) painel_->MostrarAba(ResultsPanel::abGraficos);
}

void MainWindow::AnaliseSensibilidade() {
  const ScenarioListItem* ativo = cenarios_.Ativo();
  if (!ativo || executando_) return;
  std::optional<StoredScenario> lido;
  if (!ExecutarAcao(this, [&] { lido = LoadStoredScenario(conexao_, ativo->ID_CENARIO); })) return;
  // lido is set, since a failed load already returned.
  WhatIfWindow janela(std::move(lido->description), ativo->NOME_CENARIO, this);
  janela.exec();
}

// The diet list, then the workbench on the chosen diet.
void MainWindow::Formulacao() {
  if (executando_) return;
  DietListDialog lista(conexao_, this);
  // Nothing is opened when the list is closed without a diet or with a code of 0 or less.
  if (lista.exec() != QDialog::Accepted || lista.ChosenDiet() <= 0) return;
  ExecutarAcao(this, [&] {
    FormulationWindow bancada(conexao_, lista.ChosenDiet(), this);
    bancada.exec();
  });
}

void MainWindow::CompararCenarios() {
  const ScenarioListItem* ativo = cenarios_.Ativo();
  if (!ativo || executando_) return;
  const int codigo = ativo->ID_CENARIO;
  // The comparison panel is created on first use and then kept as a page of the results panel.
  if (!comparacao_) {
    comparacao_ = new ComparisonPanel(conexao_, painel_);
    painel_->addWidget(comparacao_);
    connect(comparacao_, &ComparisonPanel::Encerrada, this, &MainWindow::AtualizarInfoCenario);
  }
  // Backing out of a new comparison also ends the one on show.
  const auto desistir = [this] {
    if (painel_->currentWidget() == comparacao_) AtualizarInfoCenario();
    else comparacao_->Encerrar();
  };
  ScenarioComparison* comparacao = nullptr;
  if (!ExecutarAcao(this, [&] { comparacao = &comparacao_->NovaComparacao(codigo); })) return desistir();
  // With neither candidates nor a selection there is nothing to compare.
  if (comparacao->Candidatos().empty() && comparacao->Selecionados().empty()) {
    desistir();
    MostrarInformacao(this, QStringLiteral("Não existem cenários para serem comparados!"));
    return;
  }
  ComparisonGroups grupos(conexao_);
  ComparisonSelectionDialog selecao(*comparacao, this, &grupos);
  if (selecao.exec() != QDialog::Accepted) return desistir();
  painel_->setCurrentWidget(comparacao_);
  comparacao_->Preencher();
}

// --- the program ------------------------------------------------------------

void MainWindow::CopiaSeguranca() { BackUpFromWindow(this, conexao_); }

void MainWindow::ExportPackage() {
  ExportAssistant assistente(conexao_.Conexao(), conexao_.RecuperarInfoBD(), this);
  assistente.exec();
}

void MainWindow::ImportPackage() {
  ImportAssistant assistente(conexao_.Conexao(), this);
  assistente.exec();
}

void MainWindow::Restaurar() {
  // The restored database is opened, checked and upgraded by the next start.
  if (executando_ || !PodeDescartarResultados()) return;
  // The program quits once the backup is restored so that the next start opens the restored
  // database.
  if (RestoreFromWindow(this, conexao_)) QCoreApplication::quit();
}

void MainWindow::Indisponivel() { MostrarInformacao(this, QString::fromUtf8(kMensagemIndisponivel)); }

void MainWindow::Ajuda() { HelpWindow::Open(this, PaginaDeAjuda()); }

QString MainWindow::PaginaDeAjuda() const {
  // The page of what is on screen: the comparison, a page of the results,
  // or the main window itself.
  if (comparacao_ && painel_->currentWidget() == comparacao_) return QStringLiteral("comparacao.md");
  if (painel_->TemResultados()) {
    switch (painel_->Abas()->currentIndex()) {
      case ResultsPanel::abGraficos: return QStringLiteral("graficos.md");
      case ResultsPanel::abAnalise: return QStringLiteral("analise.md");
      default: return QStringLiteral("resultados.md");
    }
  }
  return QStringLiteral("janela-principal.md");
}

void MainWindow::Sobre() {
  QMessageBox sobre(this);
  sobre.setWindowTitle(QStringLiteral("Sobre o Ostrelina"));
  sobre.setIconPixmap(IconeOstrelina().pixmap(64, 64));
  sobre.setText(QStringLiteral("<b>Calvora Ostrelina</b> %1").arg(QCoreApplication::applicationVersion()));
  sobre.setInformativeText(QStringLiteral(
      "Sistema de apoio à decisão para a recria e a engorda de bovinos de corte a pasto, a pasto com "
      "suplemento e em confinamento: simulação de cenários e formulação de dietas de custo mínimo."));
  sobre.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  sobre.exec();
}

void MainWindow::TrocarTema(int indice) {
  // Indexes outside the list are ignored, including the -1 of an empty combo box.
  if (indice < 0 || indice >= static_cast<int>(std::size(kTemas))) return;
  // The whole program, its dialogs included, takes the theme's colours.
  const QPalette cores = kTemas[indice].Escuro ? PaletaEscura() : QApplication::style()->standardPalette();
  QApplication::setPalette(cores);
  setPalette(cores);
  for (int i = 0; i < faixa_->count(); ++i) {
    QWidget* aba = faixa_->widget(i);
    QPalette fundo = aba->palette();
    // Each ribbon tab fills its background with the theme's colour; without autoFillBackground the
    // colour would not be painted.
    fundo.setColor(QPalette::Window, QColor(QString::fromLatin1(kTemas[indice].Fundo)));
    aba->setPalette(fundo);
    aba->setAutoFillBackground(true);
  }
}

void MainWindow::AplicarTemaGuardado() {
  const QString skin = Settings(conexao_).TemaAtivo();
  for (int i = 0; i < static_cast<int>(std::size(kTemas)); ++i) {
    // The comparison ignores case; an unknown or empty skin leaves the default theme, and an index
    // change applies the theme through TrocarTema.
    if (skin.compare(QLatin1String(kTemas[i].Skin), Qt::CaseInsensitive) == 0 && i != tema_->currentIndex()) {
      tema_->setCurrentIndex(i);
    }
  }
}

void MainWindow::GuardarTema(int indice) {
  if (indice < 0 || indice >= static_cast<int>(std::size(kTemas))) return;
  ExecutarAcao(this, [this, indice] {
    // Stores the skin name, not the index, so that AplicarTemaGuardado can match it by name.
    Settings(conexao_).GuardarTemaAtivo(QString::fromLatin1(kTemas[indice].Skin));
  });
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The run in progress owns the objects the window would free; results not
  // yet saved are lost only when the person says so (the program ended by
  // the system has nobody to ask).
  if (executando_ || (!WorkInProgress::EncerramentoPedido() && !PodeDescartarResultados())) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

// --- the view ---------------------------------------------------------------

void MainWindow::AtualizarInfoCenario() {
  AtualizarGradeInfo();
  // The information panel is not refreshed while a run holds the program.
  if (!executando_) ExecutarAcao(this, [this] { painel_->Informacoes()->AtualizarInfoCenario(conexao_, cenarios_); });
  AtualizarPainelResultados();
  AtualizarStatus();
  AtualizarAcoes();
}

void MainWindow::AtualizarGradeInfo() {
  const ScenarioListItem* c = cenarios_.Ativo();
  // With no active scenario all five texts stay empty, clearing the grid.
  QStringList textos(5);
  if (c) {
    const FarmListItem* fazenda = fazendas_.Fazenda(c->ID_FAZENDA);
    textos[0] = c->NOME_CENARIO;
    textos[1] = fazenda ? fazenda->NOME_FAZENDA : QString();
    // The day count is daysTo, which leaves out the first day: a period from the 1st to the 31st
    // of one month shows "30 dias".
    textos[2] = QStringLiteral("%1 a %2\n%3")
                    .arg(c->DATA_INICIO.toString(QStringLiteral("dd/MM/yyyy")),
                         c->DATA_FIM.toString(QStringLiteral("dd/MM/yyyy")),
                         QStringLiteral("%1 dias").arg(c->DATA_INICIO.daysTo(c->DATA_FIM)));
    textos[3] = c->DATA_CRIACAO.toString(QStringLiteral("dd/MM/yyyy"));
    textos[4] = c->DATA_ULTIMO_ACESSO.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
  }
  for (int i = 0; i < 5; ++i) {
    info_cenario_->item(i, 0)->setText(textos[i]);
    info_cenario_->item(i, 0)->setToolTip(textos[i]);
  }
  info_cenario_->resizeRowsToContents();
  // As tall as its rows, so the pane shows no empty grid below them.
  int altura = 2 * info_cenario_->frameWidth();
  for (int i = 0; i < info_cenario_->rowCount(); ++i) altura += info_cenario_->rowHeight(i);
  info_cenario_->setFixedHeight(altura);
}

void MainWindow::AtualizarPainelResultados() {
  // The panel's objects belong to the run during a run, so nothing is redrawn then.
  if (executando_) return;
  // The scenario's own view replaces a comparison on show, which ends.
  if (comparacao_) {
    comparacao_->Encerrar();
    if (painel_->currentWidget() == comparacao_) painel_->setCurrentIndex(ResultsPanel::pgResultados);
  }
  const ScenarioListItem* c = cenarios_.Ativo();
  GrowingFinishingScenario* execucao = execucao_ ? execucao_->CenarioExecutado() : nullptr;
  // Results are shown only when the runner holds a run of the active scenario.
  if (c && execucao && execucao_->CodigoCenarioExecutado() == c->ID_CENARIO) {
    // A run already on screen is not drawn again; a failure clears the panel and mostrado_ so the
    // next refresh tries again.
    if (mostrado_ != execucao) {
      const bool ok = ExecutarAcao(this, [&] {
        ResultsContext contexto;
        contexto.scenarioName = c->NOME_CENARIO;
        contexto.farmName = c->NOME_FAZENDA;
        contexto.targets = StoredScenarioTargets(conexao_, c->ID_CENARIO);
        painel_->Mostrar(resultados_, *execucao, contexto);
      });
      mostrado_ = ok ? execucao : nullptr;
      if (!ok) painel_->Limpar(QString());
    }
    // While the stored status is below scExecutado, the results tab is brought forward.
    if (c->STATUS_CENARIO < scExecutado) painel_->MostrarAba(ResultsPanel::abResultados);
    return;
  }
  mostrado_ = nullptr;
  QString aviso;
  // The notice says what is missing: any scenario, an active one, a kind that is never simulated,
  // or a run.
  if (!c) {
    aviso = cenarios_.Lista().empty()
                ? QStringLiteral("Não há cenários cadastrados. Crie um cenário com \"Novo Cenário\".")
                : QStringLiteral("Nenhum cenário ativo. Escolha um cenário com \"Selecionar Cenário\".");
  } else if (c->ID_TIPO_CENARIO == static_cast<int>(ScenarioKind::tcPlanejamentoAlimentar)) {
    aviso = QStringLiteral("Cenários de planejamento alimentar não são simulados.");
  } else {
    aviso = QStringLiteral("Execute a simulação do cenário (\"Executar\") para ver os resultados.");
  }
  painel_->Limpar(aviso);
}

void MainWindow::AtualizarStatus() {
  const ScenarioListItem* c = cenarios_.Ativo();
  if (!c) {
    status_[1]->setText(VocabText(vocab::caption::kScenarioStatus) + QStringLiteral(":  -"));
  } else if (c->STATUS_CENARIO >= scNaoConfigurado && c->STATUS_CENARIO <= scGravado) {
    status_[1]->setText(VocabText(vocab::caption::kScenarioStatus) + QStringLiteral(":  ") +
                        NomeStatusCenario(c->STATUS_CENARIO));
  }
  // Today's date may change while the window stays open.
  status_[2]->setText(DataPorExtenso(QDate::currentDate()));
}

void MainWindow::AtualizarAcoes() {
  const ScenarioListItem* c = cenarios_.Ativo();
  const bool livre = !executando_;
  const bool tem = c != nullptr && livre;
  const int status = c ? c->STATUS_CENARIO : 0;
  auto habilitar = [this](const char* nome, bool sim) { Acao(QString::fromLatin1(nome))->setEnabled(sim); };
  // tem requires an active scenario and no run in progress; every scenario action depends on it.
  habilitar("actnIniciaSimulacao", tem);
  // Saving needs an executed, unsaved scenario and its run in memory, the same test as Gravar.
  habilitar("actnGravar", tem && status == scExecutado && execucao_ && execucao_->CenarioExecutado());
  habilitar("actnReeditar", tem && status == scGravado);
  habilitar("actnRelatorio", tem);
  // Charts need a status past configured and results already drawn in the panel.
  habilitar("actnGrafico", tem && status > scConfigurado && painel_->TemResultados());
  habilitar("actnCompararCenarios", tem);
  habilitar("actnAnaliseSensibilidade", tem);
  habilitar("actnSelecionarCenario", livre);
  habilitar("actnNovoCenario", livre);
  for (const char* nome : {"actnCenario", "actnAnimais", "actnAlimentacao", "actnTecnologiaWizard",
                           "actnAvaliacaoEconomica", "actnFormulacaoWizard"})
    habilitar(nome, tem);
  // Farm scenarios are configured page by page; farm-less (formulation)
  // scenarios only through their diet.
  const bool daFazenda = !c || c->ID_FAZENDA > 0;
  for (const char* nome : {"actnCenario", "actnAnimais", "actnAlimentacao", "actnTecnologiaWizard"})
    Acao(QString::fromLatin1(nome))->setVisible(daFazenda);
  // The formulation wizard shows only for an active farm-less scenario, so with none active it is
  // hidden.
  Acao(QStringLiteral("actnFormulacaoWizard"))->setVisible(c && c->ID_FAZENDA == 0);
}

void MainWindow::AtualizarRecentes() {
  // Rebuilt from scratch so that removed or renamed scenarios leave no stale entries.
  menu_recentes_->clear();
  std::vector<RecentScenario> recentes;
  ExecutarAcao(this, [&] { recentes = cenarios_.CenariosRecentes(); });
  for (const RecentScenario& r : recentes) {
    QAction* item = menu_recentes_->addAction(r.NOME_CENARIO);
    item->setToolTip(r.DESCRICAO);
    item->setStatusTip(r.DESCRICAO);
    // Each entry captures its own scenario code; choosing another scenario first asks about
    // unsaved results.
    const int codigo = r.ID_CENARIO;
    connect(item, &QAction::triggered, this, [this, codigo] {
      if (codigo != cenarios_.CenarioAtivo() && !PodeDescartarResultados()) return;
      SelecionarCenario(codigo);
    });
  }
  // The submenu is disabled when there are no recent scenarios or their reading failed.
  menu_recentes_->setEnabled(!recentes.empty());
}

}  // namespace ostrelina
