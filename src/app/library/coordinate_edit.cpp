/*
 * Builds one coordinate's editors: three digit-only line edits and a two-entry hemisphere combo in
 * one row, with degree, minute and second marks between them. prefix_ (LAT_ or LON_) ties them to
 * the record: MapTo binds each editor to prefix plus GRAU, MINUTO, SEGUNDO or HEMISFERIO. EditorOf
 * maps those same four names back to their widgets, so a caller holding a column name can reach
 * its editor.
 */
#include "app/library/coordinate_edit.h"

#include <QDataWidgetMapper>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "app/library/lookup_combo.h"
#include "app/library/sql_records.h"

namespace ostrelina {

CoordinateEdit::CoordinateEdit(Axis axis, QWidget* parent) : QWidget(parent) {
  const bool latitude = axis == Axis::Latitude;
  prefix_ = latitude ? QStringLiteral("LAT_") : QStringLiteral("LON_");
  const QString name = latitude ? QStringLiteral("latitude") : QStringLiteral("longitude");
  // Object names follow the part and the axis, e.g. "grau_latitude" or "segundo_longitude".
  auto make = [this, &name](const QString& part, int width) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(part + QStringLiteral("_") + name);
    edit->setMaximumWidth(width);
    return edit;
  };
  degrees_ = make(QStringLiteral("grau"), 60);
  // Digits only: a value out of range is still taken, so that the check
  // can say what is wrong with it.
  degrees_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), degrees_));
  minutes_ = make(QStringLiteral("minuto"), 50);
  // Minutes take up to three digits, like degrees. Seconds also accept a comma or a point with up
  // to two decimals, e.g. "12,5" or "7.25".
  minutes_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), minutes_));
  seconds_ = make(QStringLiteral("segundo"), 70);
  seconds_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}([.,]\\d{0,2})?")), seconds_));
  hemisphere_ = new LookupCombo(this);
  hemisphere_->setObjectName(QStringLiteral("hemisferio_") + name);
  if (latitude)
    hemisphere_->FillWith({{QStringLiteral("S"), QStringLiteral("Sul (S)")}, {QStringLiteral("N"), QStringLiteral("Norte (N)")}});
  else
    hemisphere_->FillWith({{QStringLiteral("W"), QStringLiteral("Oeste (W)")}, {QStringLiteral("E"), QStringLiteral("Leste (E)")}});
  // The hemisphere always has a value: no blank entry.
  hemisphere_->removeItem(0);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(degrees_);
  layout->addWidget(new QLabel(QStringLiteral("°"), this));
  layout->addWidget(minutes_);
  layout->addWidget(new QLabel(QStringLiteral("'"), this));
  layout->addWidget(seconds_);
  layout->addWidget(new QLabel(QStringLiteral("\""), this));
  layout->addWidget(hemisphere_);
  layout->addStretch(1);
}

void CoordinateEdit::MapTo(QDataWidgetMapper& mapper, const SqlRecords& records) {
  mapper.addMapping(degrees_, records.Column(prefix_ + QStringLiteral("GRAU")));
  mapper.addMapping(minutes_, records.Column(prefix_ + QStringLiteral("MINUTO")));
  mapper.addMapping(seconds_, records.Column(prefix_ + QStringLiteral("SEGUNDO")));
  mapper.addMapping(hemisphere_, records.Column(prefix_ + QStringLiteral("HEMISFERIO")));
  // A chosen hemisphere is submitted to the mapper at once, so the record gets it without waiting
  // for the mapper's own submit.
  connect(hemisphere_, &LookupCombo::KeyChosen, &mapper, &QDataWidgetMapper::submit);
}

QWidget* CoordinateEdit::EditorOf(const QString& column) const {
  if (column == prefix_ + QStringLiteral("GRAU")) return degrees_;
  if (column == prefix_ + QStringLiteral("MINUTO")) return minutes_;
  if (column == prefix_ + QStringLiteral("SEGUNDO")) return seconds_;
  if (column == prefix_ + QStringLiteral("HEMISFERIO")) return hemisphere_;
  // Any other column, including the other axis's LAT_ or LON_ names, gives null.
  return nullptr;
}

}  // namespace ostrelina
