#pragma once
// The embedded Firebird engine runs inside this process. Every program of
// the system (the desktop program, the command-line program, a second
// person's copy) must be able to open the same library database at once,
// which the engine allows only in its shared mode ("SuperClassic"): each
// process then keeps its own cache and they coordinate through lock files
// in a folder they all share. The mode is read from the engine's
// configuration folder, so the program gives the engine a folder of its own
// whose configuration asks for that mode and whose other entries are the
// installed engine's.

#include <QString>

namespace ostrelina {

// Makes sure, before the first call into the client library, that the
// engine runs in the shared mode and has a lock folder it can write. A
// FIREBIRD or FIREBIRD_LOCK set by the person is kept. The lock folder is
// the engine's default while this user may write there, and a folder of
// this user's own otherwise. Safe to call more than once.
void PrepareEmbeddedFirebird();

// The engine configuration folder the program set up (empty when FIREBIRD
// was already set, or when no folder could be prepared: the engine then
// runs in its default, exclusive mode).
QString EmbeddedEngineFolder();

// The text of the engine's configuration in that folder.
QString SharedModeConfiguration();

// Shuts the embedded engine down in order (open connections are closed,
// its threads stopped), waiting at most `timeoutMs`. For a program asked to
// end while a connection is open. Returns whether the engine reported a
// clean shutdown.
bool ShutdownEmbeddedFirebird(unsigned timeoutMs);

}  // namespace ostrelina
