// "Importar" from the main window's menu with real widgets: the package's
// contents shown, the new name and the farm of a scenario, and the
// "Validação de Registros" dialog answered as a person would (a taken name
// keeps it open; "Aplicar a todos" answers the rest); a cancel in that
// dialog leaves the database as it was. With OSTRELINA_CAPTURA set, the
// contents page and the dialog go beside the main window's picture.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "app/exchange/conflict_dialog.h"
#include "app/exchange/import_assistant.h"
#include "exchange/package_exporter.h"
#include "exchange/package_writer.h"
#include "main_window_fixture.h"
#include "ui/message_box_answerer.h"

namespace ostrelina::testing {
namespace {

class ImportAssistantTest : public MainWindowTest {
protected:
  QString WritePackageOf(PackageKind kind, const QStringList& keys) {
    const QString file = folder_.filePath(QStringLiteral("pacote.ost"));
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(WritePackage(PackageExporter(conexao_->Conexao(), conexao_->RecuperarInfoBD()).Export(kind, keys)));
    return file;
  }
  static void Capture(QWidget& w, const char* name) {
    const QString picture = qEnvironmentVariable("OSTRELINA_CAPTURA");
    if (picture.isEmpty()) return;
    EXPECT_TRUE(w.grab().save(QFileInfo(picture).absoluteDir().filePath(QString::fromLatin1(name))));
  }
  int Count(const QString& table) { return Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
};

TEST_F(ImportAssistantTest, AScenarioComesInWithItsNameFarmAndTheAnswersGiven) {
  Abrir();
  const QString file = WritePackageOf(PackageKind::Scenario, {QStringLiteral("3")});
  const QString existingName = Scalar(QStringLiteral("SELECT NOME_CENARIO FROM CENARIO WHERE ID_CENARIO = 3")).toString();
  const int scenarios = Count(QStringLiteral("CENARIO"));
  const int lots = Count(QStringLiteral("LOTE"));
  const int feeds = Count(QStringLiteral("ALIMENTO"));
  MessageBoxAnswerer boxes({"OK", "OK"});
  QStringList asked;
  QString problem;
  bool finished = false;
  QuandoAbrir<ImportAssistant>([&](ImportAssistant& a) {
    a.NextAction()->trigger();
    a.FileEdit()->setText(file);
    a.NextAction()->trigger();
    EXPECT_TRUE(a.Summary()->toPlainText().contains(QStringLiteral("Tipo: Cenário")))
        << a.Summary()->toPlainText().toStdString();
    EXPECT_EQ(a.NameEdit()->text(), existingName);
    EXPECT_GT(a.FarmBox()->count(), 0);
    Capture(a, "pacote-importar.png");
    a.NextAction()->trigger();  // the name is taken
    a.NameEdit()->setText(QStringLiteral("Terminação trazida"));
    // First conflict (the quotation group): a new copy under its own,
    // taken name, then a free one; the next: keep, and the same for all.
    QuandoAbrir<ConflictDialog>([&](ConflictDialog& d) {
      asked << d.windowTitle();
      d.ImportButton()->setChecked(true);
      d.NameEdit()->setText(d.NameEdit()->text().remove(QStringLiteral(" (2)")));
      d.accept();
      problem = d.Problem()->text();
      d.NameEdit()->setText(QStringLiteral("Grupo trazido"));
      Capture(d, "pacote-conflito.png");
      d.accept();
      QuandoAbrir<ConflictDialog>([&](ConflictDialog& d2) {
        asked << d2.windowTitle();
        d2.KeepButton()->setChecked(true);
        d2.findChild<QCheckBox*>(QStringLiteral("chkAplicarTodos"))->setChecked(true);
        d2.accept();
      });
    });
    a.NextAction()->trigger();
    EXPECT_EQ(a.Titulo(), QStringLiteral("Importação concluída"));
    finished = a.FinalizadoComSucesso();
    a.FinishAction()->trigger();
  });
  Acao("actnImportar")->trigger();
  ASSERT_TRUE(finished);
  EXPECT_EQ(boxes.texts, (QStringList{QStringLiteral("Já existe um registro cadastro com o nome informado.\r\nPorfavor, "
                                                     "informe outro nome. ")}));
  EXPECT_EQ(asked, (QStringList{QStringLiteral("Validação de Registros"), QStringLiteral("Validação de Registros")}));
  EXPECT_TRUE(problem.startsWith(QStringLiteral("Já existe um registro cadastro"))) << problem.toStdString();
  EXPECT_EQ(Count(QStringLiteral("CENARIO")), scenarios + 1);
  EXPECT_EQ(Count(QStringLiteral("LOTE")), lots);    // kept, as for all after the second answer
  EXPECT_EQ(Count(QStringLiteral("ALIMENTO")), feeds);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM CENARIO C JOIN CENARIO_LOTE L ON L.ID_CENARIO = C.ID_CENARIO "
                                  "WHERE C.NOME_CENARIO = ?"),
                   {QStringLiteral("Terminação trazida")})
                .toInt(),
            Scalar(QStringLiteral("SELECT COUNT(*) FROM CENARIO_LOTE WHERE ID_CENARIO = 3")).toInt());
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM CENARIO C JOIN GRUPO_COTACAO G ON G.ID_GRUPO_COTACAO = "
                                  "C.ID_GRUPO_COTACAO WHERE C.NOME_CENARIO = ? AND G.NOME_GRUPO_COTACAO = ?"),
                   {QStringLiteral("Terminação trazida"), QStringLiteral("Grupo trazido")})
                .toInt(),
            1);
}

TEST_F(ImportAssistantTest, CancellingTheConflictDialogImportsNothing) {
  Abrir();
  const QString file = WritePackageOf(PackageKind::Quotation, {QStringLiteral("1"), QStringLiteral("2")});
  const int quotations = Count(QStringLiteral("COTACAO"));
  bool back = false;
  QuandoAbrir<ImportAssistant>([&](ImportAssistant& a) {
    a.NextAction()->trigger();
    a.FileEdit()->setText(file);
    a.NextAction()->trigger();
    EXPECT_FALSE(a.NameEdit()->isVisible());
    QuandoAbrir<ConflictDialog>([&](ConflictDialog& d) {
      d.ImportButton()->setChecked(true);
      QuandoAbrir<ConflictDialog>([&](ConflictDialog& d2) { d2.reject(); });
      d.accept();  // the first quotation as a new copy, then cancel at the second
    });
    a.NextAction()->trigger();
    back = a.Titulo() == QStringLiteral("Configuração") && !a.FinalizadoComSucesso();
    a.SetCancelado(true);
    a.CancelAction()->trigger();
  });
  Acao("actnImportar")->trigger();
  EXPECT_TRUE(back);
  EXPECT_EQ(Count(QStringLiteral("COTACAO")), quotations);
}

}  // namespace
}  // namespace ostrelina::testing
