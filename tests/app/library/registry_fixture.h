#pragma once
// Library registry windows over their own copy of the seeded database,
// shown on the offscreen platform, with the boxes they open answered as a
// person would and the error dialog of refused changes read and closed.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <memory>

#include "app/library/lookup_combo.h"
#include "ui/dialogs/error_message_dialog.h"
#include "ui/message_box_answerer.h"
#include "workflow/workflow_fixture.h"

namespace ostrelina::testing {

// Reads and closes every error dialog shown while it lives.
class ErrorDialogReader {
public:
  ErrorDialogReader() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* dialog = qobject_cast<ErrorMessageDialog*>(QApplication::activeModalWidget());
      if (!dialog || !dialog->isVisible() || dialog->property("read").toBool()) return;
      dialog->setProperty("read", true);
      messages << dialog->Mensagem()->text();
      QTimer::singleShot(0, dialog, &QDialog::accept);
    });
    timer_.start(5);
  }
  QStringList messages;

private:
  QTimer timer_;
};

// A modal window nobody answers within a few seconds fails the test and is
// closed, so that a test never hangs on an unplanned box.
class StuckModalGuard {
public:
  StuckModalGuard() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal != seen_) {
        seen_ = modal;
        ticks_ = 0;
        return;
      }
      if (!modal || ++ticks_ < 15) return;
      const auto* box = qobject_cast<QMessageBox*>(modal);
      ADD_FAILURE() << "unanswered window: "
                    << (box ? box->text() : modal->windowTitle()).toStdString();
      ticks_ = 0;
      QTimer::singleShot(0, modal, [modal] {
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        else modal->close();
      });
    });
    timer_.start(200);
  }

private:
  QTimer timer_;
  QPointer<QWidget> seen_;
  int ticks_ = 0;
};

class RegistryTest : public WorkflowDatabase {
protected:
  StuckModalGuard guard_;
  static void Type(QLineEdit* editor, const QString& text) {
    editor->setText(text);
    emit editor->editingFinished();
  }
  // As when the person picks an entry of the list.
  static void Choose(LookupCombo* combo, const QVariant& key) {
    combo->SetKey(key);
    ASSERT_EQ(combo->Key().toString(), key.toString()) << "not offered: " << key.toString().toStdString();
    emit combo->KeyChosen();
  }
  int Count(const QString& sql, const QVariantList& values = {}) { return Scalar(sql, values).toInt(); }

  // With OSTRELINA_CAPTURA set (the main window's picture), the registry
  // pictures go beside it: "<folder>/biblioteca-<name>.png".
  static void Capture(QWidget& window, const QString& name) {
    const QString destination = qEnvironmentVariable("OSTRELINA_CAPTURA");
    if (destination.isEmpty()) return;
    QApplication::processEvents();
    const QString file = QFileInfo(destination).absoluteDir().filePath(QStringLiteral("biblioteca-%1.png").arg(name));
    EXPECT_TRUE(window.grab().save(file)) << file.toStdString();
  }
};

}  // namespace ostrelina::testing
