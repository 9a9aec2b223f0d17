#pragma once
// The on-disk structure (ODS) of a database file the engine refused as another Firebird's, said so
// the user can act on it: the program and the Updater say it alike.

#include <QString>

struct EstruturaRecusada {
    enum class Tipo { MaisAntiga, MaisNova, NaoEDoFirebird };
    Tipo tipo = Tipo::MaisAntiga;
    QString versao;  // "11.2"; empty when neither the engine nor the file said it
};

// From the engine's refusal ("... found 11.2, support 12.0") and, for a file on this machine
// (`arquivoLocal`, empty for a server's), its header. Firebird marks its structures with 0x8000 on
// the major version; one without the mark past the structures before that mark (10) is no
// Firebird file's (another program's, or damaged), whatever number the engine then reports.
EstruturaRecusada AvaliaEstruturaRecusada(const QString& mensagem, const QString& arquivoLocal = {});
