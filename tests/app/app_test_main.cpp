// Entry point of the desktop program's tests: real widgets on the offscreen
// platform, one QApplication for the run, and the engine's lock files in a
// folder of this run only.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir locks;
  if (locks.isValid()) qputenv("FIREBIRD_LOCK", locks.path().toUtf8());
  QApplication app(argc, argv);
  // As the program names itself, for the status bar and the pictures.
  QApplication::setApplicationVersion(QStringLiteral(OSTRELINA_VERSION));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
