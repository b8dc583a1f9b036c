#pragma once
// `CoordinateEdit`: the editors of one coordinate, degrees, minutes and
// seconds with the hemisphere beside them ("Sul"/"Norte" for a latitude,
// "Oeste"/"Leste" for a longitude), bound to the record's typed columns
// (see coordinate_fields.h).

#include <QWidget>

class QDataWidgetMapper;
class QLineEdit;

namespace ostrelina {

class LookupCombo;
class SqlRecords;

class CoordinateEdit : public QWidget {
  Q_OBJECT
public:
  enum class Axis { Latitude, Longitude };
  CoordinateEdit(Axis axis, QWidget* parent = nullptr);

  // Binds the four editors to LAT_… or LON_… of the records.
  void MapTo(QDataWidgetMapper& mapper, const SqlRecords& records);
  // The editor of a typed column (LAT_GRAU, …), or null when it is not one of these.
  QWidget* EditorOf(const QString& column) const;

  QLineEdit* Degrees() const { return degrees_; }
  QLineEdit* Minutes() const { return minutes_; }
  QLineEdit* Seconds() const { return seconds_; }
  LookupCombo* Hemisphere() const { return hemisphere_; }

private:
  QString prefix_;
  QLineEdit* degrees_;
  QLineEdit* minutes_;
  QLineEdit* seconds_;
  LookupCombo* hemisphere_;
};

}  // namespace ostrelina
