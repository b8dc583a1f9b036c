#include "app/exchange/assistant_pages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ostrelina {

QLabel* WrappedText(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  return label;
}

QWidget* WelcomePage(const QString& text) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(WrappedText(text, page));
  layout->addStretch();
  return page;
}

FileLine MakeFileLine(QWidget* parent) {
  FileLine line{new QLineEdit(parent), new QPushButton(QStringLiteral("..."), parent), new QHBoxLayout};
  line.Edit->setObjectName(QStringLiteral("edtArquivo"));
  line.Browse->setObjectName(QStringLiteral("btnArquivo"));
  line.Layout->addWidget(line.Edit, 1);
  line.Layout->addWidget(line.Browse);
  return line;
}

ProgressPage MakeProgressPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  ProgressPage progress{page, WrappedText(QStringLiteral("Processando..."), page), new QProgressBar(page)};
  progress.Step->setObjectName(QStringLiteral("lblEtapa"));
  layout->addWidget(progress.Step);
  layout->addWidget(progress.Bar);
  layout->addStretch();
  return progress;
}

DonePage MakeDonePage(const QString& result, const QString& again, const QString& againObjectName) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  DonePage done{page, WrappedText(result, page), new QPushButton(again, page)};
  done.Result->setObjectName(QStringLiteral("lblResultado"));
  done.Again->setObjectName(againObjectName);
  layout->addWidget(done.Result);
  layout->addWidget(done.Again, 0, Qt::AlignLeft);
  layout->addStretch();
  return done;
}

}  // namespace ostrelina
