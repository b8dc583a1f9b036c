#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSqlQuery>

#include "data/database_creation.h"
#include "data/database_error.h"
#include "data/database_location.h"
#include "data/database_login.h"
#include "data/database_startup.h"
#include "database_fixture.h"

namespace ostrelina::testing {
namespace {

QByteArray FileDigest(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

using ConnectionTest = DatabaseFolder;

TEST_F(ConnectionTest, CreatesAMissingDatabaseWithItsFolderAndOpensItAgainLater) {
  {
    auto module = NewModule();
    ASSERT_TRUE(module->ConectarAoBanco());
    EXPECT_TRUE(module->BancoCriado());
    EXPECT_TRUE(QFile::exists(DatabasePath()));
    QSqlQuery query(module->Conexao());
    ASSERT_TRUE(query.exec("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE"));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), "UTF8");
    module->ExecutarComando("CREATE TABLE FAZENDA (ID_FAZENDA INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60))");
    module->ExecutarComando("INSERT INTO FAZENDA VALUES (?, ?)", {7, QString("Boa Vista")});
  }
  auto module = NewModule();
  ASSERT_TRUE(module->ConectarAoBanco());
  EXPECT_FALSE(module->BancoCriado());
  QSqlQuery query(module->Conexao());
  ASSERT_TRUE(query.exec("SELECT NOME FROM FAZENDA WHERE ID_FAZENDA = 7"));
  ASSERT_TRUE(query.next());
  EXPECT_EQ(query.value(0).toString(), "Boa Vista");
  EXPECT_TRUE(shown_.empty());
}

TEST_F(ConnectionTest, WithoutOverrideTheDatabaseLivesInTheUsersDataFolder) {
  qunsetenv("OSTRELINA_DB");
  const QString expected = Path("data") + "/Calvora Ostrelina/BD/OSTRELINA.FDB";
  EXPECT_EQ(DatabaseLocation(), expected);
  auto module = NewModule();
  ASSERT_TRUE(module->ConectarAoBanco());
  EXPECT_EQ(module->Local(), expected);
  EXPECT_TRUE(QFile::exists(expected));
}

TEST_F(ConnectionTest, ForeignOrDamagedFileIsReportedAndLeftByteForByte) {
  const QByteArray header = QByteArray("\x01\x00\x39\x30", 4);  // looks like a page header, then garbage
  const std::vector<QByteArray> contents = {
      QByteArray("planilha de pesagens;lote 3\n"), header + QByteArray(16384, '\x5a'), QByteArray()};
  for (const QByteArray& content : contents) {
    QDir().mkpath(Path("bd"));
    QFile file(DatabasePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    const QByteArray before = FileDigest(DatabasePath());

    shown_.clear();
    auto module = NewModule();
    EXPECT_FALSE(module->ConectarAoBanco());
    EXPECT_FALSE(module->Conectado());
    EXPECT_FALSE(module->BancoCriado());
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].Message, "Não foi possível conectar com o banco de dados.");
    EXPECT_FALSE(shown_[0].Detail.isEmpty());
    EXPECT_EQ(FileDigest(DatabasePath()), before) << content.size() << " bytes";
  }
}

TEST_F(ConnectionTest, PasswordAppearsInNoMessage) {
  const QString secret = "Senha-Secreta-7d1f";
  qputenv("OSTRELINA_DB_PASSWORD", secret.toUtf8());
  QFile blocker(Path("arquivo"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.write("x");
  blocker.close();
  QDir().mkpath(Path("bd"));
  QFile foreign(Path("bd/alheio.fdb"));
  ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
  foreign.write("nada de banco aqui");
  foreign.close();

  const std::vector<QString> failingLocations = {
      Path("bd/alheio.fdb"),                 // not a database
      Path("arquivo/sub/teste.fdb"),         // folder cannot be made under a file
      "127.0.0.1/1:" + Path("remoto.fdb"),  // no server listens there
  };
  for (const QString& location : failingLocations) {
    qputenv("OSTRELINA_DB", location.toUtf8());
    shown_.clear();
    auto module = NewModule();
    EXPECT_FALSE(module->ConectarAoBanco()) << location.toStdString();
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_FALSE(shown_[0].Message.contains(secret));
    EXPECT_FALSE(shown_[0].Detail.contains(secret)) << shown_[0].Detail.toStdString();
  }

  try {
    CreateFirebirdDatabase(Path("nao/existe/teste.fdb"), {"sysdba", secret});
    ADD_FAILURE() << "a database in a missing folder was created";
  } catch (const EDatabaseError& error) {
    EXPECT_FALSE(error.Text().isEmpty());
    EXPECT_FALSE(error.Text().contains(secret));
  }
  EXPECT_EQ(HidePassword("login sysdba/" + secret + " refused", {"sysdba", secret}), "login sysdba/**** refused");
  // A one-letter password is masked as a value, never inside words, which
  // would garble the message and show where the letter is.
  EXPECT_EQ(HidePassword("operation failed for user=sysdba;password=a;", {"sysdba", "a"}),
            "operation failed for user=sysdba;password=****;");
  EXPECT_EQ(HidePassword("a", {"sysdba", "a"}), "****");
}

TEST_F(ConnectionTest, LoginComesFromEnvironmentThenSettingsFileThenDefaults) {
  EXPECT_EQ(LoadDatabaseLogin().UserName, "sysdba");
  EXPECT_EQ(LoadDatabaseLogin().Password, "quivbrond");

  EXPECT_TRUE(DatabaseSettingsFile().startsWith(Path("config")));
  {
    QSettings settings(DatabaseSettingsFile(), QSettings::IniFormat);
    settings.setValue("BancoDeDados/Usuario", "tecnico");
    settings.setValue("BancoDeDados/Senha", "do-arquivo");
  }
  EXPECT_EQ(LoadDatabaseLogin().UserName, "tecnico");
  EXPECT_EQ(LoadDatabaseLogin().Password, "do-arquivo");

  // The embedded engine takes the user it is given: the connection's user
  // shows the settings file was read.
  {
    auto module = NewModule();
    ASSERT_TRUE(module->ConectarAoBanco());
    QSqlQuery query(module->Conexao());
    ASSERT_TRUE(query.exec("SELECT CURRENT_USER FROM RDB$DATABASE"));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString().trimmed(), "TECNICO");
  }

  qputenv("OSTRELINA_DB_USER", "gerente");
  qputenv("OSTRELINA_DB_PASSWORD", "do-ambiente");
  EXPECT_EQ(LoadDatabaseLogin().UserName, "gerente");
  EXPECT_EQ(LoadDatabaseLogin().Password, "do-ambiente");
}

TEST(DatabaseLocationKind, ServerLocationsAreToldFromFilePaths) {
  const std::vector<std::pair<QString, bool>> cases = {
      {"/var/lib/ostrelina/OSTRELINA.FDB", false},
      {"relativo/OSTRELINA.FDB", false},
      {"C:/ProgramData/OSTRELINA.FDB", false},
      {"C:\\ProgramData\\OSTRELINA.FDB", false},
      {"./pasta:estranha/x.fdb", false},
      {"servidor:/srv/firebird/OSTRELINA.FDB", true},
      {"10.0.0.5:/srv/OSTRELINA.FDB", true},
      {"servidor/3051:/srv/OSTRELINA.FDB", true},
      {"inet://servidor/srv/OSTRELINA.FDB", true},
  };
  for (const auto& [location, server] : cases) {
    EXPECT_EQ(IsServerLocation(location), server) << location.toStdString();
  }
}

TEST_F(ConnectionTest, OnlyOneModuleAtATime) {
  auto first = NewModule();
  EXPECT_EQ(Connection::Instance(), first.get());
  EXPECT_THROW(Connection(), Exception);
  first.reset();
  EXPECT_EQ(Connection::Instance(), nullptr);
  EXPECT_NO_THROW(NewModule());
}

TEST_F(ConnectionTest, NewDatabaseIsFilledOnceAndRemovedWhenFillingFails) {
  int calls = 0;
  {
    auto module = NewModule();
    module->SetOnBancoCriado([&](Connection&) {
      ++calls;
      throw Exception("schema incompleto");
    });
    EXPECT_FALSE(module->ConectarAoBanco());
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].Detail, "schema incompleto");
    EXPECT_FALSE(QFile::exists(DatabasePath()));
  }
  auto fill = [&](Connection& module) {
    ++calls;
    module.ExecutarComando("CREATE TABLE OSTRELINA_INI (VERSAO CHAR(10))");
  };
  {
    auto module = NewModule();
    module->SetOnBancoCriado(fill);
    ASSERT_TRUE(module->ConectarAoBanco());
  }
  auto module = NewModule();
  module->SetOnBancoCriado(fill);
  ASSERT_TRUE(module->ConectarAoBanco());
  EXPECT_EQ(calls, 2);  // not again for an existing database
  EXPECT_EQ(module->RecuperarInfoBD(), "");
}

// Filling a new database tells its advance (the splash of the desktop
// program shows it): the tables first, then each file of reference rows,
// in order, to the end; and the new database is left in its safe write mode.
TEST_F(ConnectionTest, FillingANewDatabaseTellsItsAdvanceAndEndsWithForcedWrites) {
  auto module = NewModule();
  std::vector<std::pair<int, int>> steps;
  module->SetProgressoPreparo([&](const QString&, int atual, int total) { steps.emplace_back(atual, total); });
  ASSERT_TRUE(PrepararBanco(*module).Criado);
  const int seedFiles = QDir(QStringLiteral(OSTRELINA_SOURCE_DB_DIR "/seed")).entryList({"*.sql"}, QDir::Files).size();
  ASSERT_EQ(steps.size(), size_t(seedFiles + 2));
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].first, int(i)) << i;
    EXPECT_EQ(steps[i].second, seedFiles + 1) << i;
  }
  module.reset();
  // The engine's own tool reads the header: forced writes on.
  QProcess gstat;
  gstat.start(QStringLiteral("fbstat"), {QStringLiteral("-h"), DatabasePath()});
  ASSERT_TRUE(gstat.waitForFinished(30000));
  const QString header = QString::fromUtf8(gstat.readAllStandardOutput());
  EXPECT_TRUE(header.contains(QStringLiteral("force write"))) << header.toStdString();
}

}  // namespace
}  // namespace ostrelina::testing
