// "Exportar" from the main window's menu with real widgets: the selection
// is checked (nothing ticked, two scenarios, no file) and the package of
// the ticked records is written. With OSTRELINA_CAPTURA set (the main
// window's picture), the selection page goes beside it as a picture.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>

#include "app/exchange/export_assistant.h"
#include "exchange/package_reader.h"
#include "main_window_fixture.h"
#include "ui/message_box_answerer.h"

namespace ostrelina::testing {
namespace {

using ExportAssistantTest = MainWindowTest;

void Tick(QListWidget* list, const QStringList& keys) {
  for (int i = 0; i < list->count(); ++i) {
    QListWidgetItem* item = list->item(i);
    item->setCheckState(keys.contains(item->data(Qt::UserRole).toString()) ? Qt::Checked : Qt::Unchecked);
  }
}

void SelectKind(QComboBox* box, PackageKind kind) { box->setCurrentIndex(box->findData(static_cast<int>(kind))); }

TEST_F(ExportAssistantTest, ChecksTheSelectionThenWritesTheTickedRecords) {
  Abrir();
  const QString file = folder_.filePath(QStringLiteral("tecnologias.ost"));
  MessageBoxAnswerer boxes({"OK", "OK", "OK"});
  bool finished = false;
  QuandoAbrir<ExportAssistant>([&](ExportAssistant& a) {
    a.NextAction()->trigger();
    SelectKind(a.KindBox(), PackageKind::Scenario);
    Tick(a.RecordList(), {QStringLiteral("1"), QStringLiteral("2")});
    a.FileEdit()->setText(file);
    a.NextAction()->trigger();  // two scenarios
    SelectKind(a.KindBox(), PackageKind::Technology);
    a.NextAction()->trigger();  // nothing ticked
    Tick(a.RecordList(), {QStringLiteral("1"), QStringLiteral("2")});
    a.FileEdit()->clear();
    a.NextAction()->trigger();  // no file
    EXPECT_FALSE(QFileInfo::exists(file));
    a.FileEdit()->setText(file);
    const QString picture = qEnvironmentVariable("OSTRELINA_CAPTURA");
    if (!picture.isEmpty()) {
      EXPECT_TRUE(a.grab().save(QFileInfo(picture).absoluteDir().filePath(QStringLiteral("pacote-exportar.png"))));
    }
    a.NextAction()->trigger();
    EXPECT_EQ(a.Titulo(), QStringLiteral("Exportação concluída"));
    EXPECT_TRUE(a.FinalizadoComSucesso());
    finished = true;
    a.FinishAction()->trigger();
  });
  Acao("actnExportar")->trigger();
  ASSERT_TRUE(finished);
  EXPECT_EQ(boxes.texts, (QStringList{QStringLiteral("Não é permitido selecionar mais de um registro para esse tipo de "
                                                     "exportação."),
                                      QStringLiteral("Porfavor, selecione o(s) registro(s) que deseja exportar antes de "
                                                     "avançar."),
                                      QStringLiteral("Favor informar um nome de arquivo.")}));
  const PackageContents written = ReadPackageFile(file);
  EXPECT_EQ(written.Kind, PackageKind::Technology);
  ASSERT_EQ(written.Tables.size(), 1u);
  EXPECT_EQ(written.Tables[0].Rows.size(), 2u);
}

}  // namespace
}  // namespace ostrelina::testing
