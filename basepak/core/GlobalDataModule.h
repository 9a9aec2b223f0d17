#pragma once
// Run-time state shared by every package: the one connection and the current company.

#include <QString>

#include <memory>

#include "db/FbDatabase.h"

class QSettings;

class TGlobalDataModule {
public:
    vcl::Database IBGeral;  // the one connection while the host runs
};

extern TGlobalDataModule GlobalDataModule;

// Shared transaction of report queries and a few reads; started on demand on IBGeral. Read only
// (it stays open): it reads and fills the lists of GE_LISTA_IDS, and writes nothing else.
vcl::Transaction& GlobalTransaction();

// The current company, chosen in the host. Ids are 64-bit end to end.
extern qint64 iIDEmp;
extern QString sCodEmp;
extern QString sNomeEmp;
void SetEmpresaAtual(qint64 id, const QString& codigo, const QString& nome);

// The companies the user may choose as the current one, by code (short names).
struct TEmpresaResumo {
    qint64 id = 0;
    QString codigo;
    QString nome;
};
QList<TEmpresaResumo> ListaEmpresas();

// Opens IBGeral on the given database, refusing one of another structure release (or none);
// throws vcl::DatabaseError.
void ConectaBancoDeDados(const vcl::ConnectionParams& params);
void DesconectaBancoDeDados();

// The embedded database of a desktop installation: <user data folder>/folha.fdb.
QString CaminhoBancoPadrao();

// What the registry held: HKEY_CURRENT_USER "Software\TAVORIS\Folha" and the machine key
// "SOFTWARE\Tavoris\Folha", kept by QSettings under the same key names.
std::unique_ptr<QSettings> RegistroUsuario();
std::unique_ptr<QSettings> RegistroMaquina();
