#pragma once
// `FirebirdService`: one session with the engine's service manager, the way
// the engine's own backup and restore are run through the client library
// (no external program). The embedded engine serves a file of this machine;
// a server location ("host:/path") is served by that server, and a backup
// of it is streamed back to this machine.

#include <QString>

#include "data/database_login.h"

namespace ostrelina {

class WorkProgress;

class FirebirdService {
public:
  // Attaches to the service manager that serves `location` (a database
  // file or a server location). Throws EDatabaseError with the engine's
  // text (never the password).
  FirebirdService(const QString& location, const DatabaseLogin& login);
  ~FirebirdService();
  FirebirdService(const FirebirdService&) = delete;
  FirebirdService& operator=(const FirebirdService&) = delete;

  // The engine's backup of the database (a consistent snapshot of one
  // transaction, taken while others keep working) written to `backupFile`
  // on this machine. Throws EDatabaseError when the engine fails, and
  // EAbort when `progress` asks to stop (the partial file is left to the
  // caller to remove).
  void Backup(const QString& backupFile, WorkProgress* progress);

  // Builds a new database file `newDatabase` (which must not exist) on this
  // machine from an engine backup. Only for a service of this machine.
  // Throws EDatabaseError, or EAbort when asked to stop.
  void Restore(const QString& backupFile, const QString& newDatabase, WorkProgress* progress);

  // The engine's full validation of the database (every page, record and
  // index, and the pages nothing reaches), changing nothing. Returns the
  // engine's summary of what it found, empty when the database is clean.
  // Throws EDatabaseError when the validation cannot run.
  QString Validate();

  // The name of the service manager for a location ("service_mgr", or
  // "host:service_mgr") and the database's name as that manager knows it.
  static QString ManagerName(const QString& location);
  static QString DatabaseName(const QString& location);

private:
  void Start(const QByteArray& request);
  // Waits for the running service to end, reading its output; throws the
  // service's own failure.
  void WaitForEnd(WorkProgress* progress, const std::string& step);

  void WaitForThreadEnd();

  QString location_;
  DatabaseLogin login_;
  unsigned int handle_ = 0;
};

}  // namespace ostrelina
