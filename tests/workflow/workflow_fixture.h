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
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include "data/connection.h"
#include "data/database_startup.h"
#include "common/user_interaction.h"
#include "support/kept_template.h"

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

// The seeded database file the tests copy, built once per build by the
// same start-up code the programs use (see support/kept_template.h).
inline const QString& SeededTemplate() {
  static const QString path = [] {
    const std::string program = QCoreApplication::applicationFilePath().toStdString();
    const std::string kept = KeptTemplate(
        OSTRELINA_TEST_TEMPLATE_DIR, "seeded", TemplateFingerprint(OSTRELINA_SOURCE_DB_DIR, program),
        [](const std::string& file) {
          QTemporaryDir folder;
          qputenv("OSTRELINA_DB", QByteArray::fromStdString(file));
          qputenv("XDG_DATA_HOME", folder.filePath(QStringLiteral("data")).toUtf8());
          qputenv("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config")).toUtf8());
          try {
            Connection conexao;
            PrepararBanco(conexao, folder.filePath(QStringLiteral("programa")));
            return true;
          } catch (const std::exception&) {
            return false;
          }
        });
    return QString::fromStdString(kept);
  }();
  return path;
}

class WorkflowDatabase : public ::testing::Test {
protected:
  void SetUp() override {
    const QString modelo = SeededTemplate();
    ASSERT_FALSE(modelo.isEmpty()) << "the seeded database could not be built";
    ASSERT_TRUE(folder_.isValid());
    const QString file = folder_.filePath(QStringLiteral("teste.fdb"));
    ASSERT_TRUE(QFile::copy(modelo, file));
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    qputenv("OSTRELINA_DB", file.toUtf8());
    qputenv("XDG_DATA_HOME", folder_.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", folder_.filePath(QStringLiteral("config")).toUtf8());
    conexao_ = std::make_unique<Connection>();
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
  std::unique_ptr<Connection> conexao_;
  RecordingInteraction interaction_;
  ScopedUserInteraction installed_{interaction_};
};

// The demonstration scenarios of the seed.
inline constexpr int kCenarioSeca = 1;       // pasture with a dry-season supplement
inline constexpr int kCenarioDoisAnos = 2;   // two years, ends in the feedlot
inline constexpr int kCenarioConfinamento = 3;

}  // namespace ostrelina::testing
