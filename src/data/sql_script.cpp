#include "data/sql_script.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include "common/termination_signals.h"
#include "data/database_error.h"

namespace ostrelina {

namespace {

// The words after SET that isql takes as its own commands.
bool IsIsqlSetCommand(const QString& statement) {
  static const QRegularExpression pattern(
      QStringLiteral("^SET\\s+(SQL\\s+DIALECT|NAMES|AUTODDL|AUTO|ECHO|BAIL|LIST|COUNT|STATS|PLAN|"
                     "PLANONLY|WARNINGS|WNG|HEADING|BLOBDISPLAY|BLOB|TIME|ROWCOUNT|WIDTH|SQLDA_DISPLAY)\\b"),
      QRegularExpression::CaseInsensitiveOption);
  return pattern.match(statement).hasMatch();
}

bool IsCommit(const QString& statement) {
  static const QRegularExpression pattern(QStringLiteral("^COMMIT(\\s+WORK)?$"),
                                          QRegularExpression::CaseInsensitiveOption);
  return pattern.match(statement).hasMatch();
}

// The new terminator of a "SET TERM x" statement, or an empty text.
QString NewTerminator(const QString& statement) {
  static const QRegularExpression pattern(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"),
                                          QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = pattern.match(statement);
  return match.hasMatch() ? match.captured(1) : QString();
}

}  // namespace

std::vector<SqlStatement> SplitSqlScript(const QString& script) {
  std::vector<SqlStatement> statements;
  QString terminator = QStringLiteral(";");
  QString current;
  int line = 1;
  int startLine = 1;
  bool started = false;  // the current statement has more than blanks and comments

  auto finish = [&]() {
    const QString text = current.trimmed();
    current.clear();
    started = false;
    if (text.isEmpty()) return;
    const QString term = NewTerminator(text);
    if (!term.isEmpty()) {
      terminator = term;
    } else if (!IsIsqlSetCommand(text) && !IsCommit(text)) {
      statements.push_back({text, startLine});
    }
  };

  const qsizetype size = script.size();
  qsizetype i = 0;
  while (i < size) {
    const QChar c = script[i];
    if (c == QLatin1Char('-') && i + 1 < size && script[i + 1] == QLatin1Char('-')) {
      qsizetype end = script.indexOf(QLatin1Char('\n'), i);
      if (end < 0) end = size;
      if (started) current += script.mid(i, end - i);
      i = end;
      continue;
    }
    if (c == QLatin1Char('/') && i + 1 < size && script[i + 1] == QLatin1Char('*')) {
      qsizetype end = script.indexOf(QStringLiteral("*/"), i + 2);
      end = end < 0 ? size : end + 2;
      const QString comment = script.mid(i, end - i);
      line += int(comment.count(QLatin1Char('\n')));
      if (started) current += comment;
      i = end;
      continue;
    }
    if (script.mid(i, terminator.size()) == terminator) {
      finish();
      i += terminator.size();
      continue;
    }
    if (c == QLatin1Char('\n')) ++line;
    if (!c.isSpace() && !started) {
      started = true;
      startLine = line;
    }
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      // A quoted text or identifier; a doubled quote stays inside it.
      qsizetype end = i + 1;
      while (end < size) {
        if (script[end] == c) {
          if (end + 1 < size && script[end + 1] == c) {
            end += 2;
            continue;
          }
          break;
        }
        ++end;
      }
      end = end < size ? end + 1 : size;
      const QString quoted = script.mid(i, end - i);
      line += int(quoted.count(QLatin1Char('\n')));
      current += quoted;
      i = end;
      continue;
    }
    current += c;
    ++i;
  }
  finish();
  return statements;
}

void ExecutarScript(QSqlDatabase& database, const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) {
    throw EDatabaseError(QStringLiteral("Não foi possível ler o script %1: %2").arg(fileName, file.errorString()));
  }
  const QString script = QString::fromUtf8(file.readAll());
  for (const SqlStatement& statement : SplitSqlScript(script)) {
    // Creating or upgrading a database may take a while: Ctrl+C or the end
    // of the session stops it here, and the caller rolls back or removes it.
    if (TerminationRequested()) {
      throw EDatabaseError(QStringLiteral("A preparação do banco de dados foi interrompida."));
    }
    QSqlQuery query(database);
    if (!query.exec(statement.Text)) {
      throw EDatabaseError(QStringLiteral("Erro no script %1, linha %2:\n%3")
                               .arg(fileName)
                               .arg(statement.Line)
                               .arg(query.lastError().text()));
    }
  }
}

}  // namespace ostrelina
