#pragma once
// Each test gets its own folder: its own database file (OSTRELINA_DB), data
// and configuration folders, so tests run in parallel and never see a
// person's settings.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include "data/data_conexao.h"

namespace ostrelina::testing {

struct TShownError {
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
  std::unique_ptr<TdtmdlConexao> NewModule() {
    auto module = std::make_unique<TdtmdlConexao>();
    module->SetMostrarErro([this](const QString& message, const QString& detail) {
      shown_.push_back({message, detail});
    });
    return module;
  }

  QTemporaryDir folder_;
  std::vector<TShownError> shown_;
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

  std::unique_ptr<TdtmdlConexao> module_;
};

}  // namespace ostrelina::testing
