#pragma once
// The pages the two package assistants have in common: the welcome text,
// the file line with its "..." button, the progress page that the work's
// advance fills, and the closing page with its button for another round.

#include <QString>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace ostrelina {

// A label that wraps its text to the page's width.
QLabel* WrappedText(const QString& text, QWidget* parent);

// A page holding only `text`, at the top.
QWidget* WelcomePage(const QString& text);

struct FileLine {
  QLineEdit* Edit;
  QPushButton* Browse;
  QHBoxLayout* Layout;  // for the caller's page layout to take
};
FileLine MakeFileLine(QWidget* parent);

struct ProgressPage {
  QWidget* Page;
  QLabel* Step;
  QProgressBar* Bar;
};
ProgressPage MakeProgressPage();

struct DonePage {
  QWidget* Page;
  QLabel* Result;
  QPushButton* Again;
};
DonePage MakeDonePage(const QString& result, const QString& again, const QString& againObjectName);

}  // namespace ostrelina
