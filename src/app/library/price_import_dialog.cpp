/*
 * Builds the import window: a quotation combo, start and end dates, a year and a percentage, with
 * Importar and Cancelar buttons. Choosing a quotation loads its dated prices into source_ and
 * bounds both date fields by the first and last of them. Importar checks the choices, then passes
 * source_, the dates, the year and the percentage to ImportedPrices and keeps the result in
 * imported_ before accepting. source_ stays empty until a quotation with prices is chosen.
 */
#include "app/library/price_import_dialog.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QSqlQuery>

#include "app/library/lookup_combo.h"
#include "data/connection.h"
#include "ui/dialogs/message_boxes.h"

namespace ostrelina {

PriceImportDialog::PriceImportDialog(Connection& conexao, const QList<QPair<QVariant, QString>>& quotations,
                                     QWidget* parent)
    : QDialog(parent), conexao_(conexao) {
  setWindowTitle(QStringLiteral("Importar Cotação"));
  quotation_ = new LookupCombo(this);
  quotation_->FillWith(quotations);
  start_ = new QDateEdit(this);
  end_ = new QDateEdit(this);
  for (QDateEdit* date : {start_, end_}) {
    date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    date->setCalendarPopup(true);
  }
  // The year starts as the current year. The validator allows up to four digits, including none,
  // so Import checks for an empty year and a short one.
  year_ = new QLineEdit(QString::number(QDate::currentDate().year()), this);
  year_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), year_));
  percentage_ = new QSpinBox(this);
  // The range is 0 to 1000 percent, starting at 100. The spin box can reach 0, which Import
  // refuses.
  percentage_->setRange(0, 1000);
  percentage_->setValue(100);
  percentage_->setSuffix(QStringLiteral(" %"));
  auto* form = new QFormLayout(this);
  form->addRow(QStringLiteral("Cotação"), quotation_);
  form->addRow(QStringLiteral("Data de Início"), start_);
  form->addRow(QStringLiteral("Data de Termino"), end_);
  form->addRow(QStringLiteral("Ano Inicial"), year_);
  form->addRow(QStringLiteral("Coeficiente Magnitude"), percentage_);
  auto* buttons = new QDialogButtonBox(this);
  import_ = buttons->addButton(QStringLiteral("Importar"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  form->addRow(buttons);
  // Importar is wired to Import rather than to accept, so the window closes only after the checks
  // pass.
  connect(import_, &QPushButton::clicked, this, [this] { Import(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Each change of quotation reloads source_ and resets the date fields.
  connect(quotation_, &LookupCombo::KeyChanged, this, [this] { QuotationChosen(); });
}

void PriceImportDialog::QuotationChosen() {
  // source_ is cleared first, so a quotation with no prices keeps nothing from the one chosen
  // before it.
  source_.clear();
  QSqlQuery query(conexao_.Conexao());
  query.prepare(QStringLiteral("SELECT DATA_COTACAO, PRECO_VENDA FROM PRECO WHERE ID_COTACAO = ? ORDER BY DATA_COTACAO"));
  query.addBindValue(quotation_->Key());
  if (query.exec())
    while (query.next()) source_ << DatedPrice{query.value(0).toDate(), query.value(1).toDouble()};
  // If the quotation has no prices, the date fields keep their earlier ranges and values.
  if (source_.isEmpty()) return;
  // The dates offered are those of the quotation's prices; a date typed
  // outside them is brought to the nearest bound.
  for (QDateEdit* date : {start_, end_}) date->setDateRange(source_.first().date, source_.last().date);
  // The whole span of the quotation's prices is selected at first.
  start_->setDate(source_.first().date);
  end_->setDate(source_.last().date);
}

void PriceImportDialog::Import() {
  // refuse returns void, so each check below can `return refuse(...)` and leave Import at its
  // first failed check.
  const auto refuse = [this](const QString& message, QWidget* field) {
    MostrarAviso(this, message);
    field->setFocus(Qt::OtherFocusReason);
  };
  if (!quotation_->HasKey()) return refuse(QStringLiteral("O campo Cotação deve ser informado."), quotation_);
  if (year_->text().trimmed().isEmpty()) return refuse(QStringLiteral("O campo Ano Inicial deve ser informado."), year_);
  if (end_->date() < start_->date())
    return refuse(QStringLiteral("A Data de Termino deve ser maior que a Data de Início."), end_);
  // For example, "208" is refused and "2008" passes. The validator allows digits only, so toInt
  // below reads a four-digit number.
  if (year_->text().trimmed().size() != 4)
    return refuse(QStringLiteral("O ano de início deve conter 4 dígitos. Ex: 2008, 1985..."), year_);
  // A price of zero is no price: the receiving quotation would refuse it.
  if (percentage_->value() <= 0)
    return refuse(QStringLiteral("O coeficiente de magnitude deve ser maior que zero."), percentage_);
  // Only prices from source_ are used, so the dialog's own date fields limit what can be chosen.
  imported_ = ImportedPrices(source_, start_->date(), end_->date(), year_->text().toInt(), percentage_->value());
  accept();
}

}  // namespace ostrelina
