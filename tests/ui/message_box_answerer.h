#pragma once
// Answers the modal boxes a window opens during a test, as a person would:
// it waits for each modal box, notes its text and presses the button with the
// next planned caption.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

namespace ostrelina::testing {

class MessageBoxAnswerer {
public:
  explicit MessageBoxAnswerer(QStringList answers) : answers_(std::move(answers)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(5);
  }

  // The texts of the boxes seen, in order.
  QStringList texts;
  // Their captions.
  QStringList captions;
  // The button captions each box offered.
  QList<QStringList> buttons;

private:
  void Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Boxes live on the stack one after another and may share an address, so
    // the box itself carries the mark of having been answered.
    if (!box || !box->isVisible() || box->property("answered").toBool()) return;
    box->setProperty("answered", true);
    texts << box->text();
    captions << box->windowTitle();
    QStringList offered;
    for (QAbstractButton* b : box->buttons()) offered << b->text();
    buttons << offered;
    const QString answer = answers_.isEmpty() ? QString() : answers_.takeFirst();
    for (QAbstractButton* b : box->buttons())
      if (b->text() == answer) {
        QTimer::singleShot(0, b, &QAbstractButton::click);
        return;
      }
    // An unplanned box: close it so the test does not hang, and let the
    // recorded texts tell what happened.
    QTimer::singleShot(0, box, &QDialog::reject);
  }

  QStringList answers_;
  QTimer timer_;
};

}  // namespace ostrelina::testing
