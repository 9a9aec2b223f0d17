#include "core/GlobalDataModule.h"

#include "DatabaseSetup.h"
#include "db/FbPapel.h"
#include "InterruptedUpdate.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

TGlobalDataModule GlobalDataModule;

qint64 iIDEmp = 0;
QString sCodEmp;
QString sNomeEmp;

namespace {
std::unique_ptr<vcl::Transaction>& globalTransaction()
{
    static std::unique_ptr<vcl::Transaction> t;
    return t;
}
}  // namespace

vcl::Transaction& GlobalTransaction()
{
    auto& t = globalTransaction();
    if (!t) {
        // Open all day: read only, so it holds back no other user's garbage collection. It still
        // fills the lists of GE_LISTA_IDS, a temporary table, for the reports it runs.
        t = std::make_unique<vcl::Transaction>(GlobalDataModule.IBGeral);
        t->setReadOnly(true);
    }
    return *t;
}

void SetEmpresaAtual(qint64 id, const QString& codigo, const QString& nome)
{
    iIDEmp = id;
    sCodEmp = codigo;
    sNomeEmp = nome;
}

QList<TEmpresaResumo> ListaEmpresas()
{
    QList<TEmpresaResumo> empresas;
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    vcl::Query q(tr, QStringLiteral("select ID, CODIGO, NOME_RED from GE_EMPRESAS order by CODIGO"));
    q.open();
    while (q.next())
        empresas.append({q.asInt64(QStringLiteral("ID")), q.asString(QStringLiteral("CODIGO")),
                         q.asString(QStringLiteral("NOME_RED"))});
    return empresas;
}

void ConectaBancoDeDados(const vcl::ConnectionParams& params)
{
    DesconectaBancoDeDados();
    releaseInterruptedUpdate(params);
    // a clerk's rights come with the role, on this attachment and the batch's own
    vcl::setUserRole(PapelUsuario());
    GlobalDataModule.IBGeral.open(params);
    try {
        VerificaVersaoBanco(GlobalDataModule.IBGeral);
    } catch (const vcl::DatabaseError&) {
        GlobalDataModule.IBGeral.close();
        throw;
    }
}

void DesconectaBancoDeDados()
{
    auto& t = globalTransaction();
    if (t && t->isActive())
        t->commit();
    t.reset();
    if (GlobalDataModule.IBGeral.isOpen())
        GlobalDataModule.IBGeral.close();
    SetEmpresaAtual(0, {}, {});
}

QString CaminhoBancoPadrao()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dir.isEmpty())
        dir = QDir::homePath();
    return dir + QStringLiteral("/Folha/folha.fdb");
}

std::unique_ptr<QSettings> RegistroUsuario()
{
    return std::make_unique<QSettings>(QStringLiteral("TAVORIS"), QStringLiteral("Folha"));
}

std::unique_ptr<QSettings> RegistroMaquina()
{
    return std::make_unique<QSettings>(QSettings::SystemScope, QStringLiteral("Tavoris"), QStringLiteral("Folha"));
}
