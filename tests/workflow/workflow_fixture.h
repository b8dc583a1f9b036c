#pragma once
// Every test works on its own copy of one seeded database (schema,
// reference rows and the demonstration farm), built once per test program
// by the same start-up code the programs use. Copying the closed file is
// far cheaper than seeding a database for each test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include "data/data_conexao.h"
#include "data/database_startup.h"
#include "kernel/user_interaction.h"

namespace ostrelina::testing {

// Records what the workflow would show and answers questions as told.
class RecordingInteraction : public UserInteraction {
public:
  void ShowError(const std::string& m) override { shown.push_back(m); }
  void ShowWarning(const std::string& m) override { shown.push_back(m); }
  void ShowMessage(const std::string& m) override { shown.push_back(m); }
  void ProcessMessages() override {}
  bool Confirm(const std::string& q) override {
    questions.push_back(q);
    return answer;
  }
  bool answer = true;
  std::vector<std::string> shown, questions;
};

// The seeded database file the tests copy. Seeding costs seconds and CTest
// runs every test in a process of its own, so the file is kept in the build
// folder under the fingerprint of the scripts and the test program it is
// built from and built
// only when no file of that fingerprint is there yet (by one process; the
// others find it once it is renamed into place).
inline QString ScriptsFingerprint(const QString& dbDir) {
  QCryptographicHash hash(QCryptographicHash::Sha1);
  // The program that seeds it counts too: its start-up adds rows of its own.
  hash.addData(QFileInfo(QCoreApplication::applicationFilePath()).lastModified().toString(Qt::ISODateWithMs).toUtf8());
  for (const char* sub : {"schema", "seed", "upgrade"}) {
    QDir dir(dbDir + QLatin1Char('/') + QLatin1String(sub));
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
      QFile file(dir.filePath(name));
      if (file.open(QIODevice::ReadOnly)) hash.addData(name.toUtf8() + file.readAll());
    }
  }
  return QString::fromLatin1(hash.result().toHex().left(16));
}

inline const QString& SeededTemplate() {
  static QTemporaryDir folder;
  static const QString path = [] {
    const QString cache = QStringLiteral(OSTRELINA_TEST_TEMPLATE_DIR);
    const QString kept = cache + QStringLiteral("/seeded-") +
                         ScriptsFingerprint(QStringLiteral(OSTRELINA_SOURCE_DB_DIR)) + QStringLiteral(".fdb");
    if (QFile::exists(kept)) return kept;
    const QString file = folder.filePath(QStringLiteral("modelo.fdb"));
    qputenv("OSTRELINA_DB", file.toUtf8());
    qputenv("XDG_DATA_HOME", folder.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config")).toUtf8());
    {
      TdtmdlConexao conexao;
      PrepararBanco(conexao, folder.filePath(QStringLiteral("programa")));
    }
    // Copied next to its final name, then renamed: a reader never sees a
    // half-written file.
    QDir().mkpath(cache);
    const QString staged = kept + QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid());
    if (QFile::copy(file, staged) && (QFile::exists(kept) || QFile::rename(staged, kept))) {
      QFile::remove(staged);
      return kept;
    }
    QFile::remove(staged);
    return file;
  }();
  return path;
}

class WorkflowDatabase : public ::testing::Test {
protected:
  void SetUp() override {
    const QString modelo = SeededTemplate();
    ASSERT_TRUE(folder_.isValid());
    const QString file = folder_.filePath(QStringLiteral("teste.fdb"));
    ASSERT_TRUE(QFile::copy(modelo, file));
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    qputenv("OSTRELINA_DB", file.toUtf8());
    qputenv("XDG_DATA_HOME", folder_.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", folder_.filePath(QStringLiteral("config")).toUtf8());
    conexao_ = std::make_unique<TdtmdlConexao>();
    conexao_->SetMostrarErro([](const QString&, const QString&) {});
    ASSERT_TRUE(conexao_->ConectarAoBanco());
    // Only what the test itself makes the workflow show.
    interaction_.shown.clear();
  }
  void TearDown() override { conexao_.reset(); }

  QVariant Scalar(const QString& sql, const QVariantList& values = {}) {
    QSqlQuery query(conexao_->Conexao());
    query.prepare(sql);
    for (const QVariant& value : values) query.addBindValue(value);
    if (!query.exec() || !query.next()) return {};
    return query.value(0);
  }
  void Exec(const QString& sql, const QVariantList& values = {}) { conexao_->ExecutarComando(sql, values); }

  QTemporaryDir folder_;
  std::unique_ptr<TdtmdlConexao> conexao_;
  RecordingInteraction interaction_;
  ScopedUserInteraction installed_{interaction_};
};

// The demonstration scenarios of the seed.
inline constexpr int kCenarioSeca = 1;       // pasture with a dry-season supplement
inline constexpr int kCenarioDoisAnos = 2;   // two years, ends in the feedlot
inline constexpr int kCenarioConfinamento = 3;

}  // namespace ostrelina::testing
