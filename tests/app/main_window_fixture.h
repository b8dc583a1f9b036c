#pragma once
// A main window over its own copy of the seeded database, with the active
// farm and scenario modules it works with, as the program creates them.

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

#include "app/comparison_selection_dialog.h"
#include "app/main_window.h"
#include "workflow/active_scenario.h"
#include "workflow/active_farm.h"
#include "workflow/stored_results.h"
#include "workflow/workflow_fixture.h"

namespace ostrelina::testing {

class MainWindowTest : public WorkflowDatabase {
protected:
  void TearDown() override {
    Fechar();
    WorkflowDatabase::TearDown();
  }

  MainWindow& Abrir() {
    fazendas_ = std::make_unique<ActiveFarm>(*conexao_);
    cenarios_ = std::make_unique<ActiveScenario>(*conexao_);
    janela_ = std::make_unique<MainWindow>(*conexao_, *fazendas_, *cenarios_, resultados_);
    janela_->resize(1280, 800);
    janela_->show();
    QApplication::processEvents();
    return *janela_;
  }

  // As at the end of the program: the window, then the modules.
  void Fechar() {
    janela_.reset();
    cenarios_.reset();
    fazendas_.reset();
  }

  QAction* Acao(const char* nome) { return janela_->Acao(QString::fromLatin1(nome)); }
  QString Status() { return janela_->PainelStatus(1)->text(); }
  int StatusGravado(int cenario) {
    return Scalar(QStringLiteral("SELECT STATUS_CENARIO FROM CENARIO WHERE ID_CENARIO = ?"), {cenario}).toInt();
  }
  int ResultadosGravados(int cenario) {
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM RESULTADO WHERE ID_CENARIO = ?"), {cenario}).toInt();
  }

  // Runs `passo` once a modal window of type W is open (polling the event
  // loop that the window's exec() runs).
  template <typename W>
  void QuandoAbrir(std::function<void(W&)> passo) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, passo] {
      if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget()); w && w->isVisible()) {
        timer->stop();
        timer->deleteLater();
        passo(*w);
      }
    });
    timer->start();
  }

  // Compares the active scenario with every other of its type: the
  // selection window includes all candidates and confirms. `antes` runs on
  // the open selection window first.
  void CompararComTodos(std::function<void(ComparisonSelectionDialog&)> antes = nullptr) {
    QuandoAbrir<ComparisonSelectionDialog>([antes](ComparisonSelectionDialog& s) {
      if (antes) antes(s);
      while (s.Candidatos()->count() > 0) {
        s.Candidatos()->setCurrentRow(0);
        s.BotaoIncluir()->click();
      }
      s.BotaoConfirmar()->click();
    });
    Acao("actnCompararCenarios")->trigger();
  }

  StoredResults resultados_;
  std::unique_ptr<ActiveFarm> fazendas_;
  std::unique_ptr<ActiveScenario> cenarios_;
  std::unique_ptr<MainWindow> janela_;
};

}  // namespace ostrelina::testing
