#pragma once
// What every test program's process needs around its cases, the Updater's included: a lock folder
// of its own for the embedded engine, and a watchdog that names the case a frozen program was in.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <functional>
#include <memory>
#include <sys/types.h>

namespace testsupport {

// When FOLHA_TESTE_SINAIS is set (a test that sends SIGTERM to a copy of its own program sets it),
// SIGTERM and SIGINT blocked in every thread as the host blocks them (BloqueiaSinais). Call first
// thing in main(), before any thread starts.
void BloqueiaSinaisSePedido();
// The signalfd that reads them then, or -1.
int SinaisDoTeste();

// The first folder above `pasta` another local user cannot pass through (a test that runs a program
// as that user needs every one open), or empty.
QString PastaFechadaAcima(const QString& pasta);

// What keeps another local user (uid, gid and no other group) from running `programa`, asked of
// the system as that user: the first folder above it, or above one of its libraries, that user
// cannot pass, or the first of those files they cannot run or read; empty when nothing does. Its
// libraries are those beside it (the project's own and the packages the host loads) and the shared
// libraries this test program has loaded (Qt, the engine's client), which it loads too. `outros`:
// files and folders the case gives that user besides (a folder must be passable).
QString ForaDoAlcanceDe(const QString& programa, uid_t uid, gid_t gid, const QStringList& outros = {});

// This process's environment for a copy of this test program started to run one case of it: without
// CTest's shard variables, which would otherwise leave that case to another shard and run nothing.
QProcessEnvironment AmbienteDaCopia();

// Points FIREBIRD_LOCK (for this process and the programs it starts) at a new private folder of
// this program alone, removed when it ends: a process killed while it held one of the engine's
// shared mutexes can freeze no other test program. Call before the engine is first touched.
void PastaTravasPropria();

// When FOLHA_TESTE_PRAZO_S is set (CTest sets it a little under its own limit), a thread that,
// once the program has run that long, prints the running case and every thread's stack to stderr
// and ends the program, so the log names where it stood and the rest of the suite goes on.
// Call after InitGoogleTest.
void IniciaVigia();

// Leaves the lock folder of a running engine process as a process killed inside the engine's trace
// memory would: its mutex held by a thread that no longer exists. Every later attachment on that
// folder then waits for ever. Waits (up to 20 s) for the engine to have made its trace file; false
// when it did not, or the folder could not be held.
bool PrendePastaTravas(const QString& pasta);

// Every thread's stack of another process (gdb -batch, bounded), for a test to say where a child
// that did not end stood; what gdb said when it could not.
QString PilhasDoProcesso(qint64 pid);

// A second local user of the clerk's machine (nobody), as the tests plant files and run programs:
// empty when this machine has one the test can act as, else why not (the tests skip with it).
QString SemOutroUsuario();
uid_t OutroUsuario();
gid_t GrupoDoOutroUsuario();

// Runs `acao` in a child process as that user (its groups dropped); true when it returned true.
bool ComoOutroUsuario(const std::function<bool()>& acao);

// A named pipe a reader must refuse at once: if the reader waits on it instead, a writer opens and
// closes it after `depois`, so that a faulty reader ends (with nothing read) instead of holding the
// test for good. soltou() says whether it had to.
class SoltaPipe {
public:
    SoltaPipe(const QString& pipe, int depoisMs = 5000);
    ~SoltaPipe();
    bool soltou() const;

private:
    struct Estado;
    std::shared_ptr<Estado> m_estado;
};

}  // namespace testsupport
