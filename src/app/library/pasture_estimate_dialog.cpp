/*
 * Builds a read-only table with one row per month, showing the current rate, the estimated rate
 * and their difference, with buttons that only accept or reject. The dialog changes nothing
 * itself; the caller reads the result and applies the estimate.
 */
#include "app/library/pasture_estimate_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/library/lookup_combo.h"

namespace ostrelina {

PastureEstimateDialog::PastureEstimateDialog(const std::array<double, 12>& current,
                                             const std::array<double, 12>& estimated, const QString& title,
                                             QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Estimativa da Taxa de Acúmulo"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Taxas de acúmulo (kg MS/ha/dia) estimadas (%1) e as atuais da "
                                              "pastagem. \"Aceitar\" substitui as atuais pelas estimadas.")
                                   .arg(title),
                               this));
  table_ = new QTableWidget(12, 4, this);
  table_->setHorizontalHeaderLabels(
      {QStringLiteral("Mês"), QStringLiteral("Atual"), QStringLiteral("Estimada"), QStringLiteral("Diferença")});
  table_->verticalHeader()->hide();
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Numbers are shown the Brazilian way, with a decimal comma and two decimals.
  const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
  const auto months = MonthEntries();
  for (int m = 0; m < 12; ++m) {
    // The difference is estimated minus current: 30 current and 42.5 estimated give 12.5, shown as
    // "12,50". Row m is month m+1, named from `MonthEntries`.
    const double values[] = {current[m], estimated[m], estimated[m] - current[m]};
    table_->setItem(m, 0, new QTableWidgetItem(months[m].second));
    for (int c = 0; c < 3; ++c) {
      auto* item = new QTableWidgetItem(locale.toString(values[c], 'f', 2));
      // `UserRole` keeps the unrounded number, so readers of `Table()` need not parse the locale
      // text.
      item->setData(Qt::UserRole, values[c]);
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      table_->setItem(m, c + 1, item);
    }
  }
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  layout->addWidget(table_, 1);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("Aceitar"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(460, 460);
}

}  // namespace ostrelina
