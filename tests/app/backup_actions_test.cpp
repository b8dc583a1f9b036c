// "Cópia de segurança" and "Restaurar" from the main window's menu with
// real widgets: the file dialogs, the question before the restore and the
// messages; the data of the backup come back, and the connection is open
// again afterwards. With OSTRELINA_CAPTURA_RESTAURACAO set to a file name,
// the question is saved there as a picture (for the guide).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>

#include "app/backup_actions.h"
#include "main_window_fixture.h"

namespace ostrelina::testing {
namespace {

class BackupActionsTest : public MainWindowTest {
protected:
  int Clients() {
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTE WHERE NOME_CLIENTE = 'Cliente da cópia'")).toInt();
  }
  // Answers the file dialog with `file`, then the message box that follows
  // with the button `button`, recording their texts.
  void Answer(const QString& file, const QString& button, QStringList* texts) {
    QuandoAbrir<QFileDialog>([this, file, button, texts](QFileDialog& dialog) {
      texts->append(dialog.windowTitle());
      AnswerBox(button, texts);
      dialog.selectFile(file);
      QMetaObject::invokeMethod(&dialog, "accept");
    });
  }
  void AnswerBox(const QString& button, QStringList* texts) {
    QuandoAbrir<QMessageBox>([this, button, texts](QMessageBox& box) {
      texts->append(box.text());
      if (button == QLatin1String("Sim")) {
        const QString picture = qEnvironmentVariable("OSTRELINA_CAPTURA_RESTAURACAO");
        if (!picture.isEmpty()) {
          EXPECT_TRUE(box.grab().save(picture));
        }
        AnswerBox(QStringLiteral("OK"), texts);
      }
      for (QAbstractButton* b : box.buttons()) {
        if (b->text() == button) b->click();
      }
    });
  }
};

TEST_F(BackupActionsTest, BackupFromTheMenuThenRestoreBringsItsDataBack) {
  Abrir();
  Exec(QStringLiteral("INSERT INTO CLIENTE (ID_CLIENTE, NOME_CLIENTE) VALUES (GEN_ID(GERADOR_CLIENTE, 1), "
                      "'Cliente da cópia')"));
  const QString archive = folder_.filePath(QStringLiteral("copia.obk"));
  QStringList backup;
  Answer(archive, QStringLiteral("OK"), &backup);
  Acao("actnBackup")->trigger();
  EXPECT_EQ(backup, (QStringList{QString::fromUtf8(kTituloDestinoBackup), QString::fromUtf8(kBackupGerado)}));
  ASSERT_TRUE(QFileInfo::exists(archive));

  Exec(QStringLiteral("DELETE FROM CLIENTE WHERE NOME_CLIENTE = 'Cliente da cópia'"));
  QStringList restore;
  Answer(archive, QStringLiteral("Sim"), &restore);
  Acao("actnRestaurar")->trigger();
  ASSERT_EQ(restore.size(), 3) << restore.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(restore[0], QString::fromUtf8(kTituloArquivoRestauracao));
  EXPECT_EQ(restore[1], QString::fromUtf8(kPerguntaRestauracao));
  EXPECT_TRUE(restore[2].startsWith(QString::fromUtf8(kBackupRestaurado))) << restore[2].toStdString();
  EXPECT_TRUE(restore[2].contains(QStringLiteral(".anterior-"))) << "the person is told where the previous file is";
  ASSERT_TRUE(conexao_->Conectado());
  EXPECT_EQ(Clients(), 1);
}

TEST_F(BackupActionsTest, RestoreAnsweredNoOrRefusedKeepsTheDatabaseOpenAndUnchanged) {
  Abrir();
  const QString archive = folder_.filePath(QStringLiteral("falso.obk"));
  {
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("não sou um arquivo 7z");
  }
  QStringList no;
  Answer(archive, QStringLiteral("Não"), &no);
  Acao("actnRestaurar")->trigger();
  EXPECT_EQ(no.size(), 2);

  QStringList refused;
  QuandoAbrir<QFileDialog>([&](QFileDialog& dialog) {
    QuandoAbrir<QMessageBox>([&](QMessageBox& question) {
      AnswerBox(QStringLiteral("OK"), &refused);
      for (QAbstractButton* b : question.buttons()) {
        if (b->text() == QLatin1String("Sim")) b->click();
      }
    });
    dialog.selectFile(archive);
    QMetaObject::invokeMethod(&dialog, "accept");
  });
  Acao("actnRestaurar")->trigger();
  ASSERT_EQ(refused.size(), 1);
  EXPECT_TRUE(refused[0].startsWith(QString::fromUtf8(kFalhaRestauracao))) << refused[0].toStdString();
  EXPECT_TRUE(conexao_->Conectado());
  EXPECT_EQ(QDir(folder_.path()).entryList({QStringLiteral("teste.fdb*")}), QStringList{QStringLiteral("teste.fdb")});
}

}  // namespace
}  // namespace ostrelina::testing
