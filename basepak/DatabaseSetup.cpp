#include "DatabaseSetup.h"

#include "db/FbDatabase.h"

#include "VersaoEsquemaGerada.h"

#include <functional>

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "EstruturaOds.h"
#include "PastaPrivada.h"
#include "CodigoDoBanco.h"

namespace {

QString readResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw vcl::DatabaseError(QStringLiteral("Database script not found: %1").arg(path));
    return QString::fromUtf8(file.readAll());
}

// What a local database file refused by the engine says of itself: the engine opens it to read and
// write, so a file this user may only read (their own made read-only, or another user's) is refused
// with a cause the engine does not name. Empty when the user may read and write it, or it is remote.
QString causaNoArquivo(const QString& banco)
{
    const QByteArray nome = QFile::encodeName(banco);
    struct stat st {};
    if (::stat(nome.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    const bool le = ::faccessat(AT_FDCWD, nome.constData(), R_OK, AT_EACCESS) == 0;
    if (le && ::faccessat(AT_FDCWD, nome.constData(), W_OK, AT_EACCESS) == 0)
        return {};
    const QString oQue = le ? QStringLiteral("só pode ser lido por este usuário, e o Folha grava no banco de dados")
                            : QStringLiteral("não pode ser lido por este usuário");
    if (st.st_uid == ::geteuid())
        return QStringLiteral("O arquivo do banco de dados %1 %2. Dê-lhe permissão de leitura e gravação (chmod u+rw) e "
                              "abra-o de novo.")
            .arg(banco, oQue);
    // never through a server: a login of the clerk's would run the file's own code there unjudged
    return QStringLiteral("O arquivo do banco de dados %1 é de outro usuário (%2) e %3. Peça a ele uma cópia para você e "
                          "abra a cópia.")
        .arg(banco, DonoDaPasta(st.st_uid), oQue);
}

QStringList scriptsOf(const QString& manifest, ConteudoBanco conteudo)
{
    QStringList scripts;
    const QStringList lines = manifest.split(u'\n');
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (conteudo == ConteudoBanco::SemConfiguracaoPadrao && line.startsWith(QLatin1String("data/padrao/")))
            continue;
        scripts << line;
    }
    return scripts;
}

// The scripts under `folder` (":/db" for the embedded ones), as its scripts.txt lists them, then
// `versao` into VERSAO.
void createFromScripts(const vcl::ConnectionParams& params, const QString& folder, ConteudoBanco conteudo, const QString& versao)
{
    const QStringList scripts = scriptsOf(readResource(folder + QStringLiteral("/scripts.txt")), conteudo);
    vcl::Database db;
    // Built with page writes left to the system (several times faster); forced writes go on once
    // the database is complete, before anyone uses it.
    db.create(params, false);
    vcl::Transaction tr(db);
    auto passo = [&](const QString& nome, const std::function<void()>& executa) {
        try {
            executa();
            if (tr.isActive())
                tr.commit();
        } catch (const vcl::DatabaseError& e) {
            // a half-built database would only fail the next attempt with "file exists"
            try {
                if (tr.isActive())
                    tr.rollback();
                db.drop();
            } catch (const vcl::DatabaseError&) {
            }
            throw vcl::DatabaseError(QStringLiteral("%1: %2").arg(nome, e.message()), e.codes(), e.sqlCode());
        }
    };
    for (const QString& script : scripts) {
        const QString text = readResource(folder + u'/' + script);
        passo(script, [&] { vcl::runScript(tr, text); });
    }
    // The release goes in last: a database without it was never finished. A null release writes
    // none (a db/ folder built only to read its code).
    if (!versao.isNull())
        passo(QStringLiteral("VERSAO"), [&] {
            vcl::Query q(tr, QStringLiteral("INSERT INTO VERSAO (VERSAO) VALUES (:VERSAO)"));
            q.setParam(QStringLiteral("VERSAO"), versao);
            q.execute();
        });
    db.setForcedWrites(true);
}

}  // namespace

QStringList folhaDatabaseScripts(ConteudoBanco conteudo)
{
    return scriptsOf(readResource(QStringLiteral(":/db/scripts.txt")), conteudo);
}

void createFolhaDatabase(const vcl::ConnectionParams& params, ConteudoBanco conteudo)
{
    createFromScripts(params, QStringLiteral(":/db"), conteudo, VersaoEsquema());
}

void createFolhaDatabaseFromScripts(const QString& path, const QString& folder, ConteudoBanco conteudo, const QString& versao)
{
    vcl::ConnectionParams params;
    params.database = path;
    createFromScripts(params, folder, conteudo, versao);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

void createFolhaDatabaseFile(const QString& path, ConteudoBanco conteudo)
{
    // Two first starts at once: the second waits for the first one's database instead of
    // building over it.
    QLockFile trava(path + QStringLiteral(".trava"));
    if (!trava.tryLock(300000))
        throw vcl::DatabaseError(QStringLiteral("O banco de dados %1 está sendo criado por outro programa. "
                                                "Tente novamente em instantes.")
                                     .arg(path));
    if (QFileInfo::exists(path))
        return;
    const QString temporario = path + QStringLiteral(".criando");
    // What a killed earlier attempt left behind.
    if (QFileInfo::exists(temporario) && !QFile::remove(temporario))
        throw vcl::DatabaseError(QStringLiteral("Não foi possível remover %1").arg(temporario));
    vcl::ConnectionParams params;
    params.database = temporario;
    createFolhaDatabase(params, conteudo);
    // Every salary is in it: the engine makes its files readable by the group, the user's alone.
    QFile::setPermissions(temporario, QFile::ReadOwner | QFile::WriteOwner);
    if (!QFile::rename(temporario, path)) {
        QFile::remove(temporario);
        throw vcl::DatabaseError(QStringLiteral("Não foi possível criar o banco de dados %1").arg(path));
    }
}

QString VersaoEsquema()
{
    return QStringLiteral(FOLHA_VERSAO);
}

QString PapelUsuario() { return QStringLiteral("FOLHA_USUARIO"); }

void VerificaVersaoBanco(vcl::Database& db)
{
    constexpr long semPermissao = 335544352L;  // isc_no_priv
    QVariant versao;
    {
        vcl::Transaction tr(db);
        tr.setReadOnly(true);
        try {
            versao = vcl::selectValue(tr, QStringLiteral("SELECT VERSAO FROM VERSAO"));
        } catch (const vcl::ConnectionLostError&) {
            throw;
        } catch (const vcl::DatabaseError& e) {
            // A login the database knows nothing of: our database, but not for this user yet.
            if (e.hasCode(semPermissao))
                throw vcl::DatabaseError(
                    QStringLiteral("O usuário %1 não tem permissão de acesso ao banco de dados %2. Peça ao administrador "
                                   "que lhe conceda o papel %3 (GRANT %3 TO %1).")
                        .arg(db.params().user.toUpper(), db.params().database, PapelUsuario()));
            // No such table, or one of another system's with other columns: not ours.
        }
    }
    if (versao.isNull())
        throw vcl::DatabaseError(QStringLiteral("O banco de dados %1 não tem a versão da estrutura: está incompleto "
                                                "ou não é um banco de dados da Folha.")
                                     .arg(db.params().database));
    if (versao.toString().trimmed() != VersaoEsquema())
        throw vcl::DatabaseError(QStringLiteral("O banco de dados %1 está na versão %2 e este programa usa a versão %3. "
                                                "Atualize o banco de dados com o Atualizador.")
                                     .arg(db.params().database, versao.toString().trimmed(), VersaoEsquema()));
}

QString MotivoBancoRecusado(const vcl::DatabaseError& erro, const vcl::ConnectionParams& params)
{
    constexpr long login = 335544472L;           // isc_login
    constexpr long ioError = 335544344L;         // isc_io_error
    constexpr long lockTimeout = 335544510L;     // isc_lock_timeout
    constexpr long lockConflict = 335544345L;    // isc_lock_conflict
    constexpr long badDbFormat = 335544323L;     // isc_bad_db_format
    constexpr long unavailable = 335544375L;     // isc_unavailable
    constexpr long networkError = 335544721L;    // isc_network_error
    constexpr long lockDirAccess = 335544992L;   // isc_lock_dir_access
    constexpr long alreadyOpened = 335545107L;   // isc_already_opened
    constexpr long wrongOds = 335544379L;        // isc_wrong_ods
    if (erro.codes().empty())
        return erro.message();  // this program's own refusal, already in the user's words
    const QString banco = params.database;
    if (erro.hasCode(login))
        return QStringLiteral("O banco de dados %1 recusou o usuário %2: usuário ou senha inválidos.").arg(banco, params.user);
    if (erro.hasCode(lockTimeout) || erro.hasCode(lockConflict) || erro.hasCode(alreadyOpened))
        return QStringLiteral("O banco de dados %1 está em uso por outro programa. Feche-o e tente novamente.").arg(banco);
    if (erro.hasCode(wrongOds)) {
        // the structure of the file, as the Updater says it: its header read when it is here
        const bool local = banco.startsWith(u'/') || !banco.contains(u':');
        const EstruturaRecusada estrutura = AvaliaEstruturaRecusada(erro.message(), local ? banco : QString());
        const QString ods = estrutura.versao.isEmpty() ? QString() : QStringLiteral(" (estrutura ODS %1)").arg(estrutura.versao);
        if (estrutura.tipo == EstruturaRecusada::Tipo::NaoEDoFirebird)
            return QStringLiteral("O arquivo %1 não é um banco de dados do Firebird: o seu cabeçalho não traz a estrutura de "
                                  "nenhuma versão dele (é de outro programa ou está danificado).")
                .arg(banco);
        if (estrutura.tipo == EstruturaRecusada::Tipo::MaisNova)
            return QStringLiteral("O banco de dados %1 é de uma versão mais nova do Firebird%2, que este Firebird não abre. "
                                  "Use-o num computador com aquela versão do Firebird.")
                .arg(banco, ods);
        return QStringLiteral("O banco de dados %1 é de uma versão mais antiga do Firebird%2, que este Firebird não abre. Faça "
                              "o backup dele com o gbak da versão do Firebird em que ele foi usado, restaure-o com o gbak "
                              "deste Firebird e abra o banco de dados restaurado.")
            .arg(banco, ods);
    }
    if (erro.hasCode(badDbFormat))
        return QStringLiteral("O arquivo %1 não é um banco de dados.").arg(banco);
    if (erro.hasCode(networkError) || erro.hasCode(unavailable) || dynamic_cast<const vcl::ConnectionLostError*>(&erro))
        return QStringLiteral("O servidor do banco de dados %1 não respondeu. Verifique se ele está ativo.").arg(banco);
    if (erro.hasCode(lockDirAccess))
        return QStringLiteral("O banco de dados %1 não pôde ser aberto: sem acesso à pasta de bloqueio.").arg(banco);
    if (const QString causa = causaNoArquivo(banco); !causa.isEmpty())
        return causa;
    if (erro.hasCode(ioError)) {
        // On a server the file is opened by the server's own user, whom this user cannot see from
        // here: only the server's administrator can give it the file. The client library writes
        // the system's reason it got with the error in this process's language.
        const bool noServidor = !banco.startsWith(u'/') && banco.contains(u':');
        const auto disse = [&](int numero) { return erro.message().contains(QString::fromLocal8Bit(std::strerror(numero))); };
        if (noServidor && (disse(EACCES) || disse(EPERM)))
            return QStringLiteral("O arquivo do banco de dados %1 não pôde ser lido pelo servidor: o usuário com que o "
                                  "servidor trabalha (em geral, firebird) não tem permissão de leitura e gravação no "
                                  "arquivo ou de acesso à sua pasta. Peça ao administrador do servidor que lhe dê essas "
                                  "permissões.")
                .arg(banco);
        return QStringLiteral("O arquivo do banco de dados %1 não pôde ser lido.").arg(banco);
    }
    // No cause the engine named: the file's size, said as the Updater says sizes, may alone tell the
    // user it is no database of theirs.
    struct stat st {};
    if ((banco.startsWith(u'/') || !banco.contains(u':')) && ::stat(QFile::encodeName(banco).constData(), &st) == 0
        && S_ISREG(st.st_mode))
        return QStringLiteral("O banco de dados %1 (um arquivo de %2 MB) recusou a abertura.")
            .arg(banco)
            .arg((quint64(st.st_size) + (1 << 20) - 1) >> 20);
    return QStringLiteral("O banco de dados %1 recusou a abertura.").arg(banco);
}

std::vector<PecaDeCodigo> PecasDeCodigo(vcl::Database& db)
{
    std::vector<PecaDeCodigo> pecas;
    vcl::Transaction tr(db);
    tr.setReadOnly(true);
    vcl::Query q(tr, ConsultaCodigoDoBanco());
    q.open();
    while (q.next())
        pecas.push_back(PecaDaLinha([&q](const QString& campo) { return q.value(campo); }));
    tr.commit();
    return pecas;
}

QStringList LinhasDasDefinicoes(vcl::Database& db)
{
    DefinicoesDasTabelas tabelas;
    vcl::Transaction tr(db);
    tr.setReadOnly(true);
    vcl::Query q(tr, ConsultaDasTabelas());
    q.open();
    while (q.next())
        tabelas.acrescenta([&q](const QString& campo) { return q.value(campo); });
    QStringList linhas;
    for (const auto& [tabela, linha] : tabelas.linhas())
        linhas << linha;
    vcl::Query e(tr, ConsultaDasExcecoes());
    e.open();
    while (e.next())
        if (const QString linha = LinhaDaExcecao(e.value(QStringLiteral("NOME")).toString().trimmed(),
                                                 e.value(QStringLiteral("MENSAGEM")).toString());
            !linha.isEmpty())
            linhas << linha;
    tr.commit();
    return linhas;
}

QStringList CodigoQueNaoRoda(vcl::Database& db)
{
    return CodigoQueNaoRoda(PecasDeCodigo(db), Juiz::Folha);
}

void VerificaCodigoDoBanco(vcl::Database& db)
{
    const QStringList achados = CodigoQueNaoRoda(db);
    if (achados.isEmpty())
        return;
    const QString banco = db.params().database;
    throw vcl::DatabaseError(
        QStringLiteral("O banco de dados %1 (%2) guarda código que o Folha não executa: %3. Esse código poderia ler ou "
                       "alterar outros bancos de dados seus ao abri-lo, e o Folha não o abriu. Se o arquivo veio de "
                       "outra pessoa, não o use: peça o banco de dados a quem o mantém ou restaure uma cópia de "
                       "segurança sua.")
            .arg(banco, DonoDoArquivoDoBanco(banco), achados.join(QStringLiteral("; "))));
}
