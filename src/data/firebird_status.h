#pragma once
// The engine's own text for a failed call of its client library: the lines
// of its status vector, as the engine words them.

#include <ibase.h>

#include <QString>

namespace ostrelina {

QString FirebirdStatusText(const ISC_STATUS* status);

}  // namespace ostrelina
