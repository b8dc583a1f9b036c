#include "data/upgrade_scripts.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "data/database_error.h"
#include "data/database_files.h"

namespace ostrelina {

namespace {

// Negative, zero or positive as version a comes before, with or after b.
int CompararVersoes(const QString& a, const QString& b) {
  const QStringList pa = a.split(QLatin1Char('.'));
  const QStringList pb = b.split(QLatin1Char('.'));
  for (qsizetype i = 0; i < std::max(pa.size(), pb.size()); ++i) {
    const int va = i < pa.size() ? pa[i].toInt() : -1;
    const int vb = i < pb.size() ? pb[i].toInt() : -1;
    if (va != vb) return va < vb ? -1 : 1;
  }
  return 0;
}

}  // namespace

std::vector<UpgradeScript> CarregarScriptsAtualizacao(const QString& folder) {
  const QDir dir(folder);
  std::vector<UpgradeScript> scripts;
  for (const QString& file : dir.entryList({QStringLiteral("*.sql")}, QDir::Files)) {
    QFile source(dir.filePath(file));
    if (!source.open(QIODevice::ReadOnly)) {
      throw EDatabaseError(QStringLiteral("Não foi possível ler \"%1\".").arg(source.fileName()));
    }
    QString text = QString::fromUtf8(source.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    scripts.push_back({QFileInfo(file).completeBaseName(), lines});
  }
  std::sort(scripts.begin(), scripts.end(), [](const UpgradeScript& a, const UpgradeScript& b) {
    return CompararVersoes(a.Nome, b.Nome) < 0;
  });
  return scripts;
}

std::vector<UpgradeScript> ScriptsAtualizacao() {
  return CarregarScriptsAtualizacao(QDir(DatabaseFilesFolder()).filePath(QStringLiteral("upgrade")));
}

QStringList ComandosDoScript(const QStringList& linhas) {
  QStringList commands;
  QString command;
  for (const QString& line : linhas) {
    if (line == QLatin1String("GO")) {
      commands << command.trimmed();
      command.clear();
    } else {
      command += QStringLiteral("\r\n") + line;
    }
  }
  return commands;
}

}  // namespace ostrelina
