#pragma once
// The embedded Firebird engine runs inside this process and keeps its lock
// files in a folder shared by every process that opens the same database.

namespace ostrelina {

// Makes sure the engine has a lock folder it can write before the first call
// into the client library. A FIREBIRD_LOCK set by the user is kept; else the
// engine's default folder is used while this user may write there, and a
// folder of this user's own otherwise (the default one belongs to someone
// else on a shared machine). Safe to call more than once.
void PrepareEmbeddedFirebird();

// Shuts the embedded engine down in order (open connections are closed,
// its threads stopped), waiting at most `timeoutMs`. For a program ended by
// a signal: closing the connection the ordinary way after the engine has
// seen the signal can leave the engine waiting for itself. Returns whether
// the engine reported a clean shutdown.
bool ShutdownEmbeddedFirebird(unsigned timeoutMs);

}  // namespace ostrelina
