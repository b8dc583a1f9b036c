#pragma once
// Each test gets its own folder: its own database file (OSTRELINA_DB), data
// and configuration folders, so tests run in parallel and never see a
// person's settings.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include "data/connection.h"
#include "data/database_startup.h"
#include "support/kept_template.h"

namespace ostrelina::testing {

struct ShownError {
  QString Message;
  QString Detail;
};

class DatabaseFolder : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    qputenv("OSTRELINA_DB", DatabasePath().toUtf8());
    qputenv("XDG_DATA_HOME", Path("data").toUtf8());
    qputenv("XDG_CONFIG_HOME", Path("config").toUtf8());
    qunsetenv("OSTRELINA_DB_USER");
    qunsetenv("OSTRELINA_DB_PASSWORD");
  }

  QString Path(const QString& name) const { return folder_.filePath(name); }
  QString DatabasePath() const { return Path("bd/teste.fdb"); }

  // A connection module whose error dialog records what it would show.
  std::unique_ptr<Connection> NewModule() {
    auto module = std::make_unique<Connection>();
    module->SetMostrarErro([this](const QString& message, const QString& detail) {
      shown_.push_back({message, detail});
    });
    return module;
  }

  QTemporaryDir folder_;
  std::vector<ShownError> shown_;
};

// The database a new installation gets (schema, reference rows, the
// demonstration farm and the formulation scenarios of its diets), built once
// per build by the start-up code and copied by the tests that start from it.
inline QString SeededTemplate() {
  const std::string program = QCoreApplication::applicationFilePath().toStdString();
  return QString::fromStdString(KeptTemplate(
      OSTRELINA_TEST_TEMPLATE_DIR, "data-seeded", TemplateFingerprint(OSTRELINA_SOURCE_DB_DIR, program),
      [](const std::string& file) {
        const QByteArray previous = qgetenv("OSTRELINA_DB");
        qputenv("OSTRELINA_DB", QByteArray::fromStdString(file));
        QTemporaryDir programFolder;
        bool built = false;
        try {
          Connection conexao;
          conexao.SetMostrarErro([](const QString&, const QString&) {});
          built = PrepararBanco(conexao, programFolder.path()).Criado;
        } catch (const std::exception&) {
        }
        qputenv("OSTRELINA_DB", previous);
        return built;
      }));
}

// A module connected to this test's own copy of the seeded database.
class SeededDatabase : public DatabaseFolder {
protected:
  void SetUp() override {
    DatabaseFolder::SetUp();
    const QString modelo = SeededTemplate();
    ASSERT_FALSE(modelo.isEmpty()) << "the seeded database could not be built";
    ASSERT_TRUE(QDir().mkpath(Path("bd")));
    ASSERT_TRUE(QFile::copy(modelo, DatabasePath()));
    QFile(DatabasePath()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    module_ = NewModule();
    ASSERT_TRUE(module_->ConectarAoBanco());
  }
  void TearDown() override { module_.reset(); }

  std::unique_ptr<Connection> module_;
};

// A connected module on a fresh database.
class ConnectedDatabase : public DatabaseFolder {
protected:
  void SetUp() override {
    DatabaseFolder::SetUp();
    module_ = NewModule();
    ASSERT_TRUE(module_->ConectarAoBanco());
  }
  void TearDown() override { module_.reset(); }

  // The first column of the first row of a query, or an invalid value.
  QVariant Scalar(const QString& sql, const QVariantList& values = {}) {
    QSqlQuery query(module_->Conexao());
    query.prepare(sql);
    for (const QVariant& value : values) query.addBindValue(value);
    if (!query.exec() || !query.next()) return {};
    return query.value(0);
  }

  std::unique_ptr<Connection> module_;
};

}  // namespace ostrelina::testing
