#include "core/GlobalDataModule.h"
#include "core/UnitArquivosDoUsuario.h"

#include "DatabaseSetup.h"
#include "db/FbPapel.h"
#include "InterruptedUpdate.h"

#include "PastaPrivada.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

// The Updater holds the database read-only from its lock to its swap. From another workstation its
// note is out of reach: the clerk learns of the update here, not from a refused save.
void recusaBancoEmAtualizacao(vcl::Database& db)
{
    vcl::Transaction tr(db);
    tr.setReadOnly(true);
    if (vcl::selectValue(tr, QStringLiteral("SELECT MON$READ_ONLY FROM MON$DATABASE")).toInt() == 1)
        throw vcl::DatabaseError(QString::fromUtf8(AvisoAtualizacaoEmAndamento));
}

}  // namespace

void ConectaBancoDeDados(const vcl::ConnectionParams& params)
{
    DesconectaBancoDeDados();
    releaseInterruptedUpdate(params);
    // a clerk's rights come with the role, on this attachment and the batch's own
    vcl::setUserRole(PapelUsuario());
    GlobalDataModule.IBGeral.open(params);
    try {
        recusaBancoEmAtualizacao(GlobalDataModule.IBGeral);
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

namespace {

// The folder of this user's own files of the program, made for them alone (0700 whatever the
// umask); one of theirs an older release left open to the group is closed, through its open handle.
bool pastaSoDoUsuario(const QString& pasta)
{
    if (!CriaPastasSoDoUsuario(pasta))
        return false;
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool minha = ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid();
    const bool fechada = minha && ((st.st_mode & 077) == 0 || ::fchmod(fd, st.st_mode & 0700) == 0);
    ::close(fd);
    return fechada;
}

}  // namespace

QString PastaDoPrograma()
{
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    pastaSoDoUsuario(pasta);
    return pasta;
}

QString RecusaArquivoDeConfiguracao(const QString& arquivo)
{
    const int fd = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {};  // missing, or QSettings says it cannot be read
    struct stat st {};
    const bool comum = ::fstat(fd, &st) != 0 || S_ISREG(st.st_mode);
    ::close(fd);
    if (comum)
        return {};
    const QString oQue = S_ISFIFO(st.st_mode)  ? QStringLiteral("é um pipe")
                         : S_ISDIR(st.st_mode) ? QStringLiteral("é uma pasta")
                                               : QStringLiteral("não é um arquivo comum");
    return QStringLiteral("O arquivo de configuração %1 %2: o Folha não o lê. Remova-o (o Folha o faz de novo ao gravar uma "
                          "configuração) e inicie o Folha de novo.")
        .arg(arquivo, oQue);
}

std::unique_ptr<QSettings> RegistroUsuario(const QString& aplicacao)
{
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/TAVORIS");
    const QString arquivo = pasta + u'/' + aplicacao + QStringLiteral(".conf");
    // QSettings replaces the file keeping its mode, and makes a missing one (and its folder) as the
    // umask leaves them: both are made first, for this user alone.
    if (pastaSoDoUsuario(pasta)) {
        const int fd = ::open(QFile::encodeName(arquivo).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::fchmod(fd, 0600);
            ::close(fd);
        }
    }
    // QSettings reads the file whole as soon as it is made: what is not a plain file (a pipe would
    // hold the screen for good) is not read, and nothing is kept until it is removed. The start of
    // the program says so.
    if (!RecusaArquivoDeConfiguracao(arquivo).isEmpty())
        return std::make_unique<QSettings>(QString(), QSettings::IniFormat);
    return std::make_unique<QSettings>(QStringLiteral("TAVORIS"), aplicacao);
}

std::unique_ptr<QSettings> RegistroUsuario() { return RegistroUsuario(QStringLiteral("Folha")); }

std::unique_ptr<QSettings> RegistroMaquina()
{
    return std::make_unique<QSettings>(QSettings::SystemScope, QStringLiteral("Tavoris"), QStringLiteral("Folha"));
}
