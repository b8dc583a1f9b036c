#pragma once
// Where the database scripts are: the schema that fills a new database
// ("schema/*.sql") and the ordered upgrade scripts ("upgrade/*.sql").

#include <QString>

namespace ostrelina {

// The "db" folder shipped with the program: "<program folder>/../share/
// ostrelina/db" when it exists (an installed copy), else the one of the
// source tree this program was built from.
QString DatabaseFilesFolder();

}  // namespace ostrelina
