#pragma once
// SQL scripts in the form Firebird's isql reads: statements end with the
// current terminator (";" at first); "SET TERM ^ ;" ... "SET TERM ; ^"
// changes it around procedure and trigger bodies, whose inner ";" belong to
// the body. Comments and quoted texts never end a statement.

#include <vector>

#include <QSqlDatabase>
#include <QString>

namespace ostrelina {

struct SqlStatement {
  QString Text;  // without its terminator
  int Line = 0;  // where it starts in the script, from 1
};

// The statements the database must run, in order. isql's own commands
// (SET TERM, SET SQL DIALECT, SET NAMES, SET AUTODDL and the like, COMMIT)
// are consumed here and not returned.
std::vector<SqlStatement> SplitSqlScript(const QString& script);

// Runs every statement of a UTF-8 script file on the connection, each one
// committed as it runs (isql's AUTODDL: a table created by one statement is
// there for the next). Stops at the first failure with EDatabaseError naming
// the file, the statement's line and the engine's text.
void ExecutarScript(QSqlDatabase& database, const QString& fileName);

}  // namespace ostrelina
