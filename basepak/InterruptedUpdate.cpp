#include "InterruptedUpdate.h"

#include "PastaPrivada.h"
#include "db/FbDatabase.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Firebird;

namespace {

// The file part of a connection's database name and the service manager that reaches it; false
// when the file lies on another machine.
bool localFile(const QString& database, QString& file, QString& serviceManager)
{
    QString prefix;
    if (!ArquivoDestaMaquina(database, &file, &prefix))
        return false;
    serviceManager = prefix + QStringLiteral("service_mgr");
    return true;
}

// The server's service manager attached with the connection's login (the builder of its parameters
// disposed whatever happens); the caller releases or detaches it.
IService* attachService(IProvider* dispatcher, IUtil* util, ThrowStatusWrapper& st, const QString& serviceManager,
                        const vcl::ConnectionParams& params)
{
    IXpbBuilder* spb = util->getXpbBuilder(&st, IXpbBuilder::SPB_ATTACH, nullptr, 0);
    try {
        spb->insertString(&st, isc_spb_user_name, params.user.toUtf8().constData());
        if (!params.password.isEmpty())
            spb->insertString(&st, isc_spb_password, params.password.toUtf8().constData());
        IService* service = dispatcher->attachServiceManager(&st, serviceManager.toUtf8().constData(),
                                                             spb->getBufferLength(&st), spb->getBuffer(&st));
        spb->dispose();
        return service;
    } catch (...) {
        spb->dispose();
        throw;
    }
}

// One property of the database through a service attachment of its own, which ends with it.
void setProperty(const QString& serviceManager, const QByteArray& file, const vcl::ConnectionParams& params,
                 unsigned char tag, unsigned char value)
{
    IMaster* master = fb_get_master_interface();
    IUtil* util = master->getUtilInterface();
    ThrowStatusWrapper st(master->getStatus());
    IProvider* dispatcher = master->getDispatcher();
    IService* service = nullptr;
    IXpbBuilder* spb = nullptr;
    const auto release = [&] {
        if (spb)
            spb->dispose();
        if (service)
            service->release();
        dispatcher->release();
        st.dispose();
    };
    try {
        service = attachService(dispatcher, util, st, serviceManager, params);
        spb = util->getXpbBuilder(&st, IXpbBuilder::SPB_START, nullptr, 0);
        spb->insertTag(&st, isc_action_svc_properties);
        spb->insertString(&st, isc_spb_dbname, file.constData());
        spb->insertBytes(&st, tag, &value, 1);
        service->start(&st, spb->getBufferLength(&st), spb->getBuffer(&st));
        // Done once the service has no more to say and is not still working (asked a second at a
        // time: isc_info_svc_timeout, a two-byte length, a four-byte value).
        const unsigned char send[] = {isc_info_svc_timeout, 4, 0, 1, 0, 0, 0};
        const unsigned char receive[] = {isc_info_svc_line};
        unsigned char buffer[1024];
        for (;;) {
            service->query(&st, sizeof send, send, sizeof receive, receive, sizeof buffer, buffer);
            if (buffer[0] != isc_info_svc_line)
                break;
            const unsigned length = unsigned(buffer[1]) | unsigned(buffer[2]) << 8;
            const unsigned char next = length + 3 < sizeof buffer ? buffer[3 + length] : 0;
            if (length == 0 && next != isc_info_svc_timeout && next != isc_info_data_not_ready)
                break;
        }
        service->detach(&st);
        service = nullptr;
    } catch (const FbException& e) {
        char text[1024];
        util->formatStatus(text, sizeof text, e.getStatus());
        release();
        throw vcl::DatabaseError(QStringLiteral("A base de dados ficou travada por uma atualização interrompida e não "
                                                "foi possível destravá-la: %1")
                                     .arg(QString::fromLocal8Bit(text)));
    }
    release();
}

// Online (one not shut down refuses: that is fine), then read-write unless the office kept it
// read-only before the update (`readOnly`).
void bringBack(const QString& serviceManager, const QString& file, const vcl::ConnectionParams& params, bool readOnly)
{
    const QByteArray name = QFile::encodeName(file);
    try {
        setProperty(serviceManager, name, params, isc_spb_prp_online_mode, isc_spb_prp_sm_normal);
    } catch (const vcl::DatabaseError&) {
    }
    if (!readOnly)
        setProperty(serviceManager, name, params, isc_spb_prp_access_mode, isc_spb_prp_am_readwrite);
}

}  // namespace

void RecusaLoginQueOServidorNaoConhece(const QString& serviceManager, const vcl::ConnectionParams& params)
{
    IMaster* master = fb_get_master_interface();
    IUtil* util = master->getUtilInterface();
    ThrowStatusWrapper st(master->getStatus());
    IProvider* dispatcher = master->getDispatcher();
    QString refusal;
    try {
        attachService(dispatcher, util, st, serviceManager, params)->detach(&st);
    } catch (const FbException& e) {
        for (const intptr_t* v = e.getStatus()->getErrors(); *v != isc_arg_end; v += *v == isc_arg_cstring ? 3 : 2)
            if (v[0] == isc_arg_gds && v[1] == isc_login) {
                char text[1024];
                util->formatStatus(text, sizeof text, e.getStatus());
                refusal = QString::fromLocal8Bit(text);
            }
    }
    dispatcher->release();
    st.dispose();
    if (!refusal.isEmpty())
        throw vcl::DatabaseError(refusal, {long(isc_login)});
}

const char* const AvisoAtualizacaoInterrompida =
    "Uma atualização do banco de dados foi interrompida: o banco de dados foi liberado como estava antes dela.";
const char* const AvisoAtualizacaoEmAndamento =
    "Uma atualização do banco de dados está em andamento; aguarde o fim dela.";
const char* const AvisoAtualizacaoInterrompidaNova =
    "Uma atualização do banco de dados foi interrompida depois de pôr o banco de dados atualizado no lugar do "
    "anterior: o banco de dados foi liberado já atualizado.";

QString AvisoBancoSomenteLeitura(const QString& database)
{
    QString file, serviceManager;
    if (localFile(database, file, serviceManager))
        return QStringLiteral("O banco de dados %1 está somente para leitura (como o de um ano fechado), e nenhuma "
                              "atualização está em andamento nele. O Folha só trabalha num banco de dados em que possa "
                              "gravar: para usá-lo, o administrador o torna de leitura e escrita (gfix -mode read_write %2).")
            .arg(database, file);
    return QStringLiteral("O banco de dados %1 está somente para leitura: ou uma atualização dele está em andamento no "
                          "servidor (aguarde o fim dela), ou o administrador o deixou assim, como o de um ano fechado. O "
                          "Folha só trabalha num banco de dados em que possa gravar. Se uma atualização foi interrompida, "
                          "abrir o Folha ou o Atualizador no próprio servidor o libera.")
        .arg(database);
}

bool releaseInterruptedUpdate(const vcl::ConnectionParams& params, bool* updated, QString* refused)
{
    if (updated)
        *updated = false;
    if (refused)
        refused->clear();
    QString file, serviceManager;
    if (!localFile(params.database, file, serviceManager))
        return false;
    const QString journal = file + QStringLiteral(".atualizacao");
    const QByteArray name = QFile::encodeName(journal);
    const auto refuse = [&](const QString& why) {
        if (refused)
            *refused = QStringLiteral("O arquivo %1 %2: não foi lido nem alterado, e o banco de dados não foi destravado por "
                                      "ele.")
                           .arg(journal, why);
        return false;
    };
    struct stat named {}, opened {};
    if (::lstat(name.constData(), &named) != 0)
        return false;  // no note: no update was interrupted
    // Anything but a plain file of this user with one name is never opened for writing, so a link
    // planted there empties nothing.
    if (const QString what = Plantado(named); !what.isEmpty())
        return refuse(QStringLiteral("é ") + what);
    const int fd = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? false : refuse(QStringLiteral("não pôde ser aberto (%1)").arg(QString::fromLocal8Bit(std::strerror(errno))));
    if (::fstat(fd, &opened) != 0 || opened.st_dev != named.st_dev || opened.st_ino != named.st_ino || !Plantado(opened).isEmpty()) {
        ::close(fd);
        return refuse(QStringLiteral("foi trocado enquanto era aberto"));
    }
    char mark = 0;
    bool gaveBack = false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // The Updater holds its note for its whole run: the database is its, read-only or about
        // to be replaced.
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        if (held)
            throw vcl::DatabaseError(QString::fromUtf8(AvisoAtualizacaoEmAndamento));
        return false;
    }
    if (::pread(fd, &mark, 1, 0) == 1) {
        gaveBack = true;
        // The run notes "trocada" once the upgraded file took the live one's place, and "somente
        // leitura" on the next line when the database was read-only before it.
        char note[64] = {};
        const ssize_t length = ::pread(fd, note, sizeof note - 1, 0);
        const QByteArray text(note, length > 0 ? int(length) : 0);
        try {
            bringBack(serviceManager, file, params, text.contains("\nsomente leitura\n"));
        } catch (...) {
            ::close(fd);
            throw;
        }
        if (updated)
            *updated = text.startsWith("trocada\n");
        if (::ftruncate(fd, 0) == 0)
            ::fsync(fd);
    }
    ::close(fd);
    return gaveBack;
}
