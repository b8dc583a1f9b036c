// ostrelina: the desktop program. One copy per person; a splash while it
// starts; then the database is opened (created when missing), checked and
// upgraded, the farm and scenario of the last session are restored and the
// main window takes over.

#include <QApplication>
#include <QCommandLineParser>
#include <QEventLoop>
#include <QSplashScreen>
#include <QTimer>
#include <QTranslator>

#include <exception>
#include <memory>

#include "app/startup_picture.h"
#include "app/main_window.h"
#include "app/single_instance.h"
#include "app/shutdown_signals.h"
#include "app/qt_translation.h"
#include "data/connection.h"
#include "data/database_startup.h"
#include "ui/dialogs/error_message_dialog.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/dialogs/qt_user_interaction.h"
#include "workflow/active_scenario.h"
#include "workflow/active_farm.h"
#include "workflow/stored_results.h"

namespace {

using namespace ostrelina;

// While the database is prepared: errors and warnings are shown as usual,
// the information boxes of the preparation are left out.
class SemCaixasDeInformacao : public UserInteraction {
public:
  SemCaixasDeInformacao() : anterior_(CurrentUserInteraction()) {}
  void ShowError(const std::string& m) override { anterior_.ShowError(m); }
  void ShowWarning(const std::string& m) override { anterior_.ShowWarning(m); }
  void ShowMessage(const std::string&) override {}
  void ProcessMessages() override { anterior_.ProcessMessages(); }
  bool Confirm(const std::string& q) override { return anterior_.Confirm(q); }

private:
  UserInteraction& anterior_;
};

// A failure before the main window exists: the message, with the technical
// text (after its first line) behind the details link.
void MostrarFalhaInicio(const QString& texto) {
  const qsizetype quebra = texto.indexOf(QLatin1Char('\n'));
  if (quebra < 0) {
    ShowErrorDialog(nullptr, texto, QString());
  } else {
    ShowErrorDialog(nullptr, texto.left(quebra), texto.mid(quebra + 1));
  }
}

int Executar(QApplication& app, QSplashScreen* abertura, SingleInstance& instancia, bool sairAposIniciar) {
  Connection conexao;
  StoredResults resultados;
  DatabasePreparation preparo;
  try {
    // Creating a new library database takes a second or two: the hourglass
    // and the splash say so, step by step.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto mostrar = [abertura](const QString& texto) {
      if (!abertura) return;
      abertura->showMessage(texto, Qt::AlignBottom | Qt::AlignHCenter);
      QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    mostrar(QStringLiteral("Preparando o banco de dados..."));
    conexao.SetProgressoPreparo([&](const QString& etapa, int atual, int total) {
      mostrar(QStringLiteral("%1... %2%").arg(etapa).arg(total > 0 ? 100 * atual / total : 0));
    });
    // The new database is announced once, below, with the window up.
    SemCaixasDeInformacao semInformacoes;
    ScopedUserInteraction instalada(semInformacoes);
    preparo = PrepararBanco(conexao);
    conexao.SetProgressoPreparo(nullptr);
    QApplication::restoreOverrideCursor();
  } catch (const std::exception& e) {
    QApplication::restoreOverrideCursor();
    if (abertura) abertura->close();
    MostrarFalhaInicio(QString::fromUtf8(e.what()));
    return 1;
  }
  // From here on a lost connection is shown in the error dialog.
  conexao.SetMostrarErro(
      [](const QString& message, const QString& detail) { ShowErrorDialog(nullptr, message, detail); });

  std::unique_ptr<ActiveFarm> fazendas;
  std::unique_ptr<ActiveScenario> cenarios;
  try {
    fazendas = std::make_unique<ActiveFarm>(conexao);
    cenarios = std::make_unique<ActiveScenario>(conexao);
  } catch (const std::exception& e) {
    if (abertura) abertura->close();
    MostrarFalhaInicio(QString::fromUtf8(e.what()));
    return 1;
  }

  MainWindow janela(conexao, *fazendas, *cenarios, resultados);
  QObject::connect(&instancia, &SingleInstance::OutraInstancia, &janela, [&janela] { janela.TrazerParaFrente(); });
  janela.showMaximized();
  if (abertura) abertura->finish(&janela);
  if (preparo.Criado) {
    MostrarInformacao(&janela, QStringLiteral("A biblioteca do Ostrelina foi criada com a fazenda de demonstração e "
                                              "seus três cenários, para você conhecer o programa.\n\nArquivo: %1")
                                   .arg(conexao.Local()));
  }
  // After the engine's own handlers, which were installed on connecting.
  InstalarEncerramentoPorSinal(&janela);
  QTimer::singleShot(0, &janela, [&janela, sairAposIniciar] {
    janela.Iniciar();
    // For smoke tests and start-up timing: the window is up and ready.
    if (sairAposIniciar) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  });
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  ReservarSinaisEncerramento();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Ostrelina"));
  QApplication::setApplicationVersion(QStringLiteral(OSTRELINA_VERSION));
  QApplication::setWindowIcon(IconeOstrelina());
  QApplication::setDesktopFileName(QStringLiteral("ostrelina"));
  // Qt's own dialogs and menus (files, printing, the text menu) in Portuguese.
  QTranslator traducaoQt;
  if (CarregarTraducaoQt(traducaoQt)) QApplication::installTranslator(&traducaoQt);

  QCommandLineParser opcoes;
  opcoes.setApplicationDescription(
      QStringLiteral("Apoio à decisão na recria e engorda de bovinos de corte a pasto e em confinamento."));
  opcoes.addHelpOption();
  opcoes.addVersionOption();
  const QCommandLineOption semAbertura(QStringLiteral("no-splash"),
                                       QStringLiteral("Inicia sem a tela de abertura."));
  opcoes.addOption(semAbertura);
  const QCommandLineOption sairAposIniciar(
      QStringLiteral("quit-after-start"),
      QStringLiteral("Encerra assim que a janela principal estiver pronta (testes e medida da partida)."));
  opcoes.addOption(sairAposIniciar);
  opcoes.process(app);

  // A second start hands its arguments to the first copy, which comes
  // forward, and ends here.
  SingleInstance instancia(SingleInstance::NomePadrao());
  if (!instancia.Iniciar(QApplication::arguments())) return 0;

  std::unique_ptr<QSplashScreen> abertura;
  if (!opcoes.isSet(semAbertura)) {
    abertura = std::make_unique<QSplashScreen>(ImagemAbertura());
    abertura->show();
    QApplication::processEvents();
    QEventLoop espera;
    QTimer::singleShot(kTempoAberturaMs, &espera, &QEventLoop::quit);
    espera.exec(QEventLoop::ExcludeUserInputEvents);
  }

  QtUserInteraction interacao;
  InstallUserInteraction(&interacao);
  const int codigo = Executar(app, abertura.get(), instancia, opcoes.isSet(sairAposIniciar));
  InstallUserInteraction(nullptr);
  return codigo;
}
