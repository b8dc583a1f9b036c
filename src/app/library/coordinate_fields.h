#pragma once
// The coordinates of a farm or a station as a person types them: degrees,
// minutes and seconds of latitude and longitude, each with its hemisphere
// (N/S, E/W), kept in columns of the record beside the stored signed
// decimal degrees (LATITUDE, LONGITUDE) and their text for the grid.

#include <QList>
#include <QString>

#include "app/library/sql_records.h"

namespace ostrelina {

// LAT_GRAU, LAT_MINUTO, LAT_SEGUNDO, LAT_HEMISFERIO ("N"/"S"), the same
// with LON_ ("E"/"W"), and LATITUDE_TEXTO / LONGITUDE_TEXTO shown as
// "Latitude" and "Longitude"; none of them stored.
QList<RecordColumn> CoordinateColumns();

// Fills the typed columns and texts from LATITUDE and LONGITUDE.
void SplitCoordinates(SqlRecords& records, int row);
// A new record: blank degrees, southern and western hemispheres.
void BlankCoordinates(SqlRecords& records, int row);

// Checks the typed parts, in the order degrees, minutes, seconds of the
// latitude and then of the longitude, each missing one refused with "O campo
// %s deve ser informado." ("grau da latitude", ...), then the ranges; on
// success writes LATITUDE and LONGITUDE and their texts. Throws
// ERecordRefused naming the column to correct.
void JoinCoordinates(SqlRecords& records, int row);

// A typed number of seconds ("12,5" or "12.5"); false when it is not one.
bool ParseSeconds(const QString& text, double& seconds);

}  // namespace ostrelina
