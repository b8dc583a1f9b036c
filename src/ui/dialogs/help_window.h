#pragma once
// The user guide in Portuguese (docs/guia, installed with the program),
// shown in a window of its own at the page that explains the window the
// person is looking at. F1 and "?" open it.

#include <QDialog>
#include <QString>

class QTextBrowser;

namespace ostrelina {

// The folder of the guide's pages: the installed "share/ostrelina/guia"
// next to the program when there is one, else this source tree's docs/guia.
QString GuideFolder();

class HelpWindow : public QDialog {
  Q_OBJECT
public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // Shows `page` (a file of the guide, such as "janela-principal.md");
  // false, with the window showing why, when the page is not there.
  bool ShowPage(const QString& page);
  QTextBrowser* Browser() const { return browser_; }

  // The one help window of the program, opened (or brought forward) at `page`.
  static HelpWindow* Open(QWidget* parent, const QString& page);

private:
  QTextBrowser* browser_;
};

}  // namespace ostrelina
