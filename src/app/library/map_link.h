#pragma once
// The map buttons of the farm and station registries: the coordinates put
// into an address pattern (setting "Mapa/Endereco" of the program's settings
// file, an OpenStreetMap page by default) and opened in the browser. Tests
// put their own opener in place of the browser.

#include <functional>

#include <QString>
#include <QUrl>

namespace ostrelina {

inline constexpr const char* kDefaultMapAddress =
    "https://www.openstreetmap.org/?mlat={lat}&mlon={lon}#map=12/{lat}/{lon}";

// The address for the coordinates (decimal degrees, "." as separator).
QUrl MapAddress(double latitude, double longitude);

using MapOpener = std::function<bool(const QUrl&)>;
// Replaces the opener (the desktop's browser by default); returns the one
// it replaces. An empty opener puts the browser back.
MapOpener SetMapOpener(MapOpener opener);
bool OpenMap(double latitude, double longitude);

}  // namespace ostrelina
