// The error dialog, the Qt message boxes of the simulation layer and the
// progress window, with real widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "kernel/scenario_frame.h"
#include "common/user_interaction.h"
#include "models/variable_catalogue.h"
#include "message_box_answerer.h"
#include "ui/dialogs/error_message_dialog.h"
#include "common/work_progress.h"
#include "ui/dialogs/progress_window.h"
#include "ui/dialogs/qt_user_interaction.h"

namespace ostrelina {
namespace {

TEST(ErrorDialog, DetailsStayHiddenUntilTheLinkIsClickedAndHideAgain) {
  ErrorMessageDialog dialog(nullptr, QStringLiteral("Não foi possível gravar."), QStringLiteral("violation of FOREIGN KEY"));
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Erro"));
  EXPECT_EQ(dialog.Mensagem()->text(), QStringLiteral("Não foi possível gravar."));
  EXPECT_EQ(dialog.Detalhes()->toPlainText(), QStringLiteral("violation of FOREIGN KEY"));
  EXPECT_TRUE(dialog.Detalhes()->isReadOnly());

  EXPECT_FALSE(dialog.Detalhes()->isVisible());
  EXPECT_EQ(dialog.height(), ErrorMessageDialog::kAlturaFechada);
  EXPECT_TRUE(dialog.LinkDetalhes()->text().contains(QStringLiteral("+ Detalhes")));

  // The label's own link signal, as a click on it sends.
  emit dialog.LinkDetalhes()->linkActivated(QStringLiteral("#"));
  EXPECT_TRUE(dialog.Detalhes()->isVisible());
  EXPECT_EQ(dialog.height(), ErrorMessageDialog::kAlturaAberta);
  EXPECT_TRUE(dialog.LinkDetalhes()->text().contains(QStringLiteral("- Detalhes")));

  emit dialog.LinkDetalhes()->linkActivated(QStringLiteral("#"));
  EXPECT_FALSE(dialog.Detalhes()->isVisible());
  EXPECT_EQ(dialog.height(), ErrorMessageDialog::kAlturaFechada);
  EXPECT_TRUE(dialog.LinkDetalhes()->text().contains(QStringLiteral("+ Detalhes")));
}

TEST(ErrorDialog, ShowErrorDialogIsModalAndOkClosesIt) {
  QString seen;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<ErrorMessageDialog*>(QApplication::activeModalWidget());
    if (!dialog || !seen.isEmpty()) return;
    seen = dialog->Mensagem()->text();
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("Ok")) QTimer::singleShot(0, b, &QPushButton::click);
  });
  poll.start(5);
  ShowErrorDialog(nullptr, QStringLiteral("Falha"), QStringLiteral("detalhe"));
  EXPECT_EQ(seen, QStringLiteral("Falha"));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(QtUserInteraction, BoxesSpeakPortugueseAndQuestionsAnswerSimOrNao) {
  QtUserInteraction ui;
  testing::MessageBoxAnswerer answers({QStringLiteral("OK"), QStringLiteral("OK"), QStringLiteral("OK"),
                                       QStringLiteral("Sim"), QStringLiteral("Não")});
  ui.ShowError("Erro no cálculo.\n\rTipo: TSimMob");
  ui.ShowWarning("Animais não sobrevivem.");
  ui.ShowMessage("Pronto.");
  EXPECT_TRUE(ui.Confirm("Continuar?"));
  EXPECT_FALSE(ui.Confirm("Continuar?"));

  ASSERT_EQ(answers.texts.size(), 5);
  EXPECT_EQ(answers.texts[0], QStringLiteral("Erro no cálculo.\nTipo: TSimMob")) << "the simulation's line break";
  EXPECT_EQ(answers.captions.mid(0, 3), (QStringList{"Erro", "Aviso", "Informação"}));
  EXPECT_EQ(answers.buttons[0], QStringList{"OK"});
  EXPECT_EQ(answers.buttons[3], (QStringList{"Sim", "Não"}));
}

TEST(ProgressWindow, BarAndCancelButtonFollowTotalAndWork) {
  ProgressWindow window;
  window.MostrarProgresso(QStringLiteral("Gravando Resultados..."), 3, 0, nullptr);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Aguarde..."));
  EXPECT_EQ(window.Mensagem()->text(), QStringLiteral("Gravando Resultados..."));
  EXPECT_FALSE(window.Barra()->isVisible()) << "no total, no bar";
  EXPECT_FALSE(window.BotaoCancelar()->isVisible()) << "nothing to cancel without work that can stop";
  EXPECT_TRUE(window.FicaNoTopo());

  WorkProgress work;
  window.MostrarProgresso(QStringLiteral("Simulando cenário..."), 40, 100, &work);
  EXPECT_TRUE(window.Barra()->isVisible());
  EXPECT_EQ(window.Barra()->maximum(), 100);
  EXPECT_EQ(window.Barra()->value(), 40);
  EXPECT_TRUE(window.BotaoCancelar()->isVisible());

  window.SetFicarNoTopo(false);
  EXPECT_FALSE(window.FicaNoTopo());
  EXPECT_TRUE(window.isVisible());
}

TEST(ProgressWindow, ThePersonCannotCloseItOnlyTheWorkCan) {
  ProgressWindow window;
  window.MostrarProgresso(QStringLiteral("Simulando cenário..."), 1, 100, nullptr);
  window.close();
  window.reject();  // what Escape does
  EXPECT_TRUE(window.isVisible());
  window.Fechar();
  EXPECT_FALSE(window.isVisible());
}

// A herd that gains half a kilogram a day, run by the real scenario frame.
class SimGainer : public SimObject {
public:
  explicit SimGainer(Component* owner) : SimObject(owner), weight_(AddOutput(CatalogueRow(vr::Peso_201))) {}
  void Initialize() override { weight_.SetValue(300); }
  void Calculate(double dt) override { weight_.SetValue(weight_.Value() + 0.5 * dt); }
  OutputVariable& weight_;
};

class GainerModel : public SysDynModel {
public:
  GainerModel(SimulationControl* clock, DynDataStore* store) : SysDynModel(nullptr, clock, store) { BuildModel(); }
  void CreateModels() override { gainer = &sim_control_->CreateOwned<SimGainer>(); }
  SimGainer* gainer = nullptr;
};

class GainerScenario : public DynModelScenario {
public:
  GainerScenario(double days, NotifyEvent afterStep) {
    auto model = std::make_unique<GainerModel>(sim_control_.get(), dyn_data_store_.get());
    dyn_data_store_->AddAllOutputs(*model->gainer);
    SetDynModel(std::move(model));
    ConfigSim(EncodeDate(2026, 7, 1), 1, "Dias", 1, days, std::move(afterStep));
  }
};

TEST(ProgressWindow, CancelButtonStopsARunningScenario) {
  QtUserInteraction ui;
  ScopedUserInteraction installed(ui);
  ProgressWindow window;
  WorkProgress work;
  int steps = 0;
  std::unique_ptr<GainerScenario> scenario;
  // The run's hook, as the workflow's: report, then stop when asked to.
  scenario = std::make_unique<GainerScenario>(1000, [&](Object&) {
    ++steps;
    // The person presses the button while the fifth step is shown.
    if (steps == 5) QTimer::singleShot(0, window.BotaoCancelar(), &QPushButton::click);
    window.MostrarProgresso(QStringLiteral("Simulando cenário..."), scenario->ProgressPercent(), 100, &work);
    if (work.CancelRequested()) scenario->Stop();
  });
  scenario->RunScenario();

  EXPECT_LT(steps, 20) << "the run ended soon after the click instead of running 1000 days";
  EXPECT_GE(steps, 5);
  EXPECT_LT(scenario->SimTime(), 20);
  EXPECT_NE(scenario->SimStatus(), SimulationStatus::ssRunning);
  EXPECT_TRUE(work.CancelRequested());
}

}  // namespace
}  // namespace ostrelina
