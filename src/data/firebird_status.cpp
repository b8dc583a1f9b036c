#include "data/firebird_status.h"

#include <QStringList>

namespace ostrelina {

QString FirebirdStatusText(const ISC_STATUS* status) {
  QStringList lines;
  char buffer[1024];
  const ISC_STATUS* cursor = status;
  while (fb_interpret(buffer, sizeof buffer, &cursor) > 0) lines << QString::fromUtf8(buffer);
  return lines.join(QLatin1Char('\n'));
}

}  // namespace ostrelina
