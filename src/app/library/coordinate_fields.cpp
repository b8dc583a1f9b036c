/*
 * Converts the stored signed decimal latitude and longitude to and from the typed degree, minute,
 * second and hemisphere columns of a record, and builds the display text for each. The two entries
 * of kAxes drive every function, latitude before longitude, so checks and writes always run in
 * that order. SplitCoordinates fills the typed columns after a row is loaded, BlankCoordinates
 * prepares a new row, and JoinCoordinates checks the typed parts and writes the decimals back.
 * JoinCoordinates refuses bad input by throwing, before anything is written.
 */
#include "app/library/coordinate_fields.h"

#include <QLocale>

#include "workflow/latitude_longitude.h"

namespace ostrelina {
namespace {

// Everything that differs between the two axes: column names, hemisphere letters, and the degree
// limit handed to CheckAngle.
struct Axis {
  const char* prefix;     // "LAT" / "LON"
  const char* stored;     // "LATITUDE"
  const char* text;       // "LATITUDE_TEXTO"
  const char* name;       // "latitude"
  const char* negative;   // "S" / "W"
  const char* positive;   // "N" / "E"
  int maxDegrees;
};

constexpr Axis kAxes[] = {{"LAT", "LATITUDE", "LATITUDE_TEXTO", "latitude", "S", "N", 90},
                          {"LON", "LONGITUDE", "LONGITUDE_TEXTO", "longitude", "W", "E", 180}};

// Builds a typed column name from the axis prefix, such as "LAT" and "GRAU" giving "LAT_GRAU".
QString Col(const Axis& axis, const char* part) { return QString::fromLatin1(axis.prefix) + QLatin1Char('_') + QLatin1String(part); }

// Formats with a decimal comma, then strips trailing zeros. The loop stops once the comma is gone,
// so "10,00" becomes "10,0", then "10,", then "10", and the zero of 10 stays.
QString SecondsText(double seconds) {
  QString text = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(seconds, 'f', LatitudeLongitude::kSecondsDecimals);
  // "12,50" reads "12,5"; "0,00" reads "0".
  while (text.contains(QLatin1Char(',')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char(','))))
    text.chop(1);
  return text;
}

QString CoordinateText(double decimal, const Axis& axis) {
  const DegreesMinutesSeconds g = LatitudeLongitude::RetornarLatitudeLongitudeString(decimal);
  // The hemisphere comes from the sign of the decimal, and zero gets none. The "%4" then leaves a
  // trailing space, which trimmed() removes.
  const char* hemisphere = decimal < 0 ? axis.negative : (decimal > 0 ? axis.positive : "");
  return QStringLiteral("%1° %2' %3\" %4").arg(g.Grau).arg(g.Minutos).arg(SecondsText(g.Segundos))
      .arg(QString::fromLatin1(hemisphere)).trimmed();
}

}  // namespace

// The two text columns carry captions. The eight typed columns have none: four parts for each
// axis.
QList<RecordColumn> CoordinateColumns() {
  QList<RecordColumn> columns;
  columns << RecordColumn{QStringLiteral("LATITUDE_TEXTO"), QStringLiteral("Latitude"), false}
          << RecordColumn{QStringLiteral("LONGITUDE_TEXTO"), QStringLiteral("Longitude"), false};
  for (const Axis& axis : kAxes)
    for (const char* part : {"GRAU", "MINUTO", "SEGUNDO", "HEMISFERIO"}) columns << RecordColumn{Col(axis, part), {}, false};
  return columns;
}

void SplitCoordinates(SqlRecords& records, int row) {
  for (const Axis& axis : kAxes) {
    const QVariant stored = records.Value(row, QString::fromLatin1(axis.stored));
    // One null axis blanks both axes. Any latitude columns already filled are overwritten, so a
    // row never shows half a coordinate.
    if (stored.isNull()) {
      BlankCoordinates(records, row);
      return;
    }
    const double decimal = stored.toDouble();
    const DegreesMinutesSeconds g = LatitudeLongitude::RetornarLatitudeLongitudeString(decimal);
    records.SetValue(row, Col(axis, "GRAU"), QString::number(g.Grau));
    records.SetValue(row, Col(axis, "MINUTO"), QString::number(g.Minutos));
    records.SetValue(row, Col(axis, "SEGUNDO"), SecondsText(g.Segundos));
    records.SetValue(row, Col(axis, "HEMISFERIO"),
                     QString::fromLatin1(g.Negativo ? axis.negative : axis.positive));
    records.SetValue(row, QString::fromLatin1(axis.text), CoordinateText(decimal, axis));
  }
}

void BlankCoordinates(SqlRecords& records, int row) {
  for (const Axis& axis : kAxes) {
    for (const char* part : {"GRAU", "MINUTO", "SEGUNDO"}) records.SetValue(row, Col(axis, part), QString());
    // A new row starts in the southern and western hemispheres, the negative letters of kAxes.
    records.SetValue(row, Col(axis, "HEMISFERIO"), QString::fromLatin1(axis.negative));
    records.SetValue(row, QString::fromLatin1(axis.text), QString());
  }
}

bool ParseSeconds(const QString& text, double& seconds) {
  QString t = text.trimmed();
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  seconds = t.toDouble(&ok);
  return ok;
}

// Runs in three passes: parse all six parts, check both ranges, then write. A refusal in any pass
// therefore leaves LATITUDE and LONGITUDE untouched.
void JoinCoordinates(SqlRecords& records, int row) {
  struct Typed {
    int degrees = 0, minutes = 0;
    double seconds = 0;
  } typed[2];
  for (int a = 0; a < 2; ++a) {
    const Axis& axis = kAxes[a];
    const struct {
      const char* part;
      const char* label;
    } parts[] = {{"GRAU", "grau"}, {"MINUTO", "minuto"}, {"SEGUNDO", "segundo"}};
    for (const auto& p : parts) {
      const QString column = Col(axis, p.part);
      const QString text = records.Text(row, column);
      // Builds the label used in messages, such as "grau da latitude".
      const QString label = QStringLiteral("%1 da %2").arg(QLatin1String(p.label), QLatin1String(axis.name));
      if (text.isEmpty())
        throw ERecordRefused(QStringLiteral("O campo %1 deve ser informado.").arg(label), RefusalKind::Warning, column);
      bool ok = false;
      if (QLatin1String(p.part) == QLatin1String("SEGUNDO")) {
        ok = ParseSeconds(text, typed[a].seconds);
      } else {
        const int value = text.toInt(&ok);
        (QLatin1String(p.part) == QLatin1String("GRAU") ? typed[a].degrees : typed[a].minutes) = value;
      }
      if (!ok)
        throw ERecordRefused(QStringLiteral("O %1 não é um número válido.").arg(label), RefusalKind::Warning, column);
    }
  }
  for (int a = 0; a < 2; ++a) {
    const Axis& axis = kAxes[a];
    const QString problem = LatitudeLongitude::CheckAngle(typed[a].degrees, typed[a].minutes, typed[a].seconds,
                                                          axis.maxDegrees, QString::fromLatin1(axis.name));
    if (!problem.isEmpty()) {
      // Picks the column to blame from the wording of the message: "minutos" blames MINUTO,
      // "segundos" blames SEGUNDO, and anything else blames GRAU.
      const char* part = problem.contains(QStringLiteral("minutos"))    ? "MINUTO"
                         : problem.contains(QStringLiteral("segundos")) ? "SEGUNDO"
                                                                        : "GRAU";
      throw ERecordRefused(problem, RefusalKind::Warning, Col(axis, part));
    }
  }
  for (int a = 0; a < 2; ++a) {
    const Axis& axis = kAxes[a];
    // Only an exact match with the negative letter ("S" or "W") counts as negative. Any other
    // text, empty included, gives a positive decimal.
    const bool negative = records.Text(row, Col(axis, "HEMISFERIO")) == QLatin1String(axis.negative);
    const double decimal =
        LatitudeLongitude::StoredDegrees(typed[a].degrees, typed[a].minutes, typed[a].seconds, negative);
    records.SetValue(row, QString::fromLatin1(axis.stored), decimal);
    records.SetValue(row, QString::fromLatin1(axis.text), CoordinateText(decimal, axis));
  }
}

}  // namespace ostrelina
