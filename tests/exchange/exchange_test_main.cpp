// Qt's SQL drivers are plugins found through the application object.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  // The engine's lock and shared-memory files of this run stay apart from
  // those of other programs: a process killed elsewhere can leave files
  // behind that a later database with the same file identity would map.
  QTemporaryDir locks;
  if (locks.isValid()) qputenv("FIREBIRD_LOCK", locks.path().toUtf8());
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
