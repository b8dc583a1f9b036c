#pragma once
// The upgrade scripts that bring an older database to the current schema.
// Each one is named by the version it brings the database to; its body is
// a list of lines, each command being the lines before a line "GO".

#include <vector>

#include <QString>
#include <QStringList>

namespace ostrelina {

struct UpgradeScript {
  QString Nome;
  QStringList Linhas;
};

// The scripts "<version>.sql" of `folder` (file name without ".sql" is the
// script's name), ordered by version number part by part (1.9.2 before
// 2.0.1, 1.10 after 1.9). Throws EDatabaseError when a file cannot be read.
std::vector<UpgradeScript> CarregarScriptsAtualizacao(const QString& folder);

// The built-in list: the "upgrade" scripts of DatabaseFilesFolder().
std::vector<UpgradeScript> ScriptsAtualizacao();

// The commands of a body: for each "GO" line, the lines before it (since the
// previous "GO") each preceded by a carriage return and line feed, with
// surrounding blanks removed. Lines after the last "GO" form no command.
QStringList ComandosDoScript(const QStringList& linhas);

}  // namespace ostrelina
