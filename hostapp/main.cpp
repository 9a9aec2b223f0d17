// folha: the host program. Loads the packages beside it, connects to the database (creating the
// embedded default on first start) and opens the registered forms by name.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QSettings>
#include <QStandardPaths>
#include <QLineEdit>
#include <QPointer>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "AvisoDePartida.h"
#include "DatabaseSetup.h"
#include "EncerraComSinais.h"
#include "FirebirdEnvironment.h"
#include "InterruptedUpdate.h"
#include "Mensagens.h"
#include "PackageLoader.h"
#include "PastaPrivada.h"
#include "PrimeiroAnexo.h"
#include "THostWindow.h"
#include "TraducoesQt.h"
#include "core/GlobalDataModule.h"
#include "core/UnitArquivosDoUsuario.h"
#include "core/UnitTrataErros.h"
#include "registry/ClassRegistry.h"

namespace {
bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void fail(const QString& text)
{
    std::fprintf(stderr, "folha: %s\n", qPrintable(text));
}

// A remote name ("host/port:path") is the server's business; a local file is ours to check.
bool isLocal(const QString& database)
{
    return !database.contains(QLatin1Char(':'));
}

// QSettings reads its files whole as soon as it is made: a pipe (or a device) at one of their names
// would keep the start, or a screen later, waiting for good with nothing on screen. Empty when every
// one that exists is a plain file (a link to one included).
QString RecusaConfiguracao()
{
    if (const QString recusa = RecusaPastaDeConfiguracao(); !recusa.isEmpty())
        return recusa;
    const QStringList pastas = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    for (const QString& pasta : pastas)
        for (const QString& organizacao : {QStringLiteral("TAVORIS"), QStringLiteral("Tavoris")})
            for (const QString& nome : {pasta + u'/' + organizacao + QStringLiteral("/Folha.conf"),
                                        pasta + u'/' + organizacao + QStringLiteral("/HOSTAPP.conf"),
                                        pasta + u'/' + organizacao + QStringLiteral(".conf")})
                if (const QString recusa = RecusaArquivoDeConfiguracao(nome); !recusa.isEmpty())
                    return recusa;
    return {};
}

// The database user the settings name (SYSDBA when they name none). A settings file that could not
// be read, or a user that is no name, is said as such in *recusa rather than left for the
// database to refuse a user nobody typed.
QString UsuarioDaConfiguracao(QString* recusa)
{
    const auto registro = RegistroUsuario();
    const QVariant valor = registro->value(QStringLiteral("Conexao/Usuario"));
    if (registro->status() != QSettings::NoError)
        *recusa = QStringLiteral("O arquivo de configuração %1 não pôde ser lido (%2). Corrija-o ou remova-o e inicie o "
                                 "Folha de novo.")
                      .arg(registro->fileName(), registro->status() == QSettings::AccessError
                                                     ? QStringLiteral("sem permissão de leitura")
                                                     : QStringLiteral("formato inválido"));
    else if (valor.isValid() && (valor.typeId() != QMetaType::QString || valor.toString().trimmed().isEmpty()))
        *recusa = QStringLiteral("O usuário do banco de dados (Conexao/Usuario) no arquivo de configuração %1 não é um "
                                 "nome. Corrija-o ou remova-o e inicie o Folha de novo.")
                      .arg(registro->fileName());
    return valor.isValid() ? valor.toString() : QStringLiteral("SYSDBA");
}

// Why a database named by --database cannot even be looked for, in words; empty when it can.
// The database client reads a name with ':' as "server:path", and a link may lead nowhere.
QString RecusaNomeDoBanco(const QString& database)
{
    const QByteArray nome = QFile::encodeName(database);
    struct stat st {};
    if (::lstat(nome.constData(), &st) != 0)
        return {};
    if (database.contains(u':'))
        return QStringLiteral("O nome do arquivo do banco de dados %1 tem \"%2\", que se lê como o nome de um servidor "
                              "(servidor:caminho). Renomeie o arquivo sem \"%2\" e abra-o com o novo nome.")
            .arg(database, QStringLiteral(":"));
    if (S_ISLNK(st.st_mode) && ::stat(nome.constData(), &st) != 0) {
        if (errno == ELOOP)
            return QStringLiteral("O banco de dados %1 é um link simbólico que leva de volta a si mesmo (um laço de "
                                  "links). Aponte-o para o arquivo do banco de dados ou abra o arquivo pelo seu próprio "
                                  "nome.")
                .arg(database);
        return QStringLiteral("O banco de dados %1 é um link simbólico para %2, que não existe. Aponte-o para o arquivo "
                              "do banco de dados ou abra o arquivo pelo seu próprio nome.")
            .arg(database, QFileInfo(database).symLinkTarget());
    }
    return {};
}

// What the user is told about the database's folder before working on it: a note of an update left
// alone, and a folder others may write (the database's own or one above it), where the Updater will
// not work.
QStringList AvisosDoBanco(const QString& database, const QString& notaRecusada)
{
    QStringList avisos;
    if (!notaRecusada.isEmpty())
        avisos << notaRecusada;
    QString qual;
    const QString motivo = isLocal(database) ? MotivoPastaDoBancoAberta(database, std::nullopt, &qual) : QString();
    const QString pasta = QFileInfo(database).absolutePath();
    if (!motivo.isEmpty() && qual != pasta && qual != QFileInfo(pasta).canonicalFilePath()) {
        avisos << QStringLiteral("A pasta %1, no caminho do banco de dados %2, %3: outro usuário poderia trocar a pasta do "
                                 "banco de dados por uma dele, e o Atualizador não o atualizará ali. %4")
                      .arg(qual, database, motivo,
                           motivo.startsWith(QStringLiteral("pertence a outro usuário"))
                               ? QStringLiteral("Mova o banco de dados para uma pasta sua.")
                               : QStringLiteral("Feche-a (chmod go-w)."));
    } else if (motivo.startsWith(QStringLiteral("pode ser gravada")))
        avisos << QStringLiteral("A pasta do banco de dados %1 %2: outro usuário poderia pôr nela links com os nomes dos "
                                 "arquivos gravados ao lado do banco de dados, e o Atualizador não o atualizará ali. "
                                 "Feche-a (chmod go-w).")
                      .arg(pasta, motivo);
    else if (motivo.startsWith(QStringLiteral("pertence a outro usuário")))
        avisos << QStringLiteral("A pasta do banco de dados %1 %2: ele poderia pôr nela links com os nomes dos arquivos "
                                 "gravados ao lado do banco de dados, e o Atualizador não o atualizará ali. Mova o banco "
                                 "de dados para uma pasta sua.")
                      .arg(pasta, motivo);
    return avisos;
}

// The default database, once opened, is remembered in the user's settings: one missing later was
// moved or removed, and is said instead of being silently replaced by a new, empty one.
const QString ChaveBancoPadrao = QStringLiteral("BancoDeDados/Padrao");

QString RecusaBancoSumido(const QString& banco)
{
    const auto registro = RegistroUsuario();
    if (QFileInfo::exists(banco) || QFileInfo(banco).isSymLink() || registro->value(ChaveBancoPadrao).toString() != banco)
        return {};
    return QStringLiteral("O banco de dados %1 não existe mais: foi movido ou apagado depois de usado. Devolva-o a esse lugar "
                          "(de uma cópia de segurança, se preciso) e inicie o Folha de novo. Para começar com um banco de "
                          "dados novo, vazio, apague a linha Padrao do grupo [BancoDeDados] do arquivo %2.")
        .arg(banco, registro->fileName());
}

}  // namespace

static int executa(int argc, char** argv)
{
    bool listOnly = false;
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--list-forms") == 0 || qstrcmp(argv[i], "--help") == 0 || qstrcmp(argv[i], "-h") == 0)
            listOnly = true;
    if (listOnly && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!hasDisplay()) {
        std::fprintf(stderr,
                     "folha: nenhuma tela disponível (DISPLAY não definido); inicie numa sessão gráfica ou com "
                     "'xvfb-run %s'.\n",
                     argv[0]);
        return 1;
    }
    const int sinais = BloqueiaSinais();
    QString erroBloqueio;
    const bool bloqueioPronto = prepareFirebirdEnvironment(&erroBloqueio);

    UsaDatasBrasileiras();
    TAplicacao app(argc, argv);
    usaNomesDeArquivoUtf8();  // before the engine's first answer below
    QApplication::setApplicationName(QStringLiteral("Folha"));
    QApplication::setOrganizationName(QStringLiteral("TAVORIS"));
    SetApplicationTitle(QStringLiteral("Folha de Pagamento"));
    CarregaTraducoesQt(app);
    // From here on a session's end is answered: every box before the main window closes on it, as
    // the window does, also while the database is opened or built.
    EncerraComSinais(sinais);
    if (!bloqueioPronto) {
        fail(erroBloqueio);
        MsgErro(erroBloqueio);
        return 1;
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Folha de Pagamento"));
    parser.addHelpOption();
    QCommandLineOption databaseOption(QStringLiteral("database"),
                                      QStringLiteral("Banco de dados (arquivo local ou servidor/porta:caminho)."),
                                      QStringLiteral("caminho"));
    // No password option: a command line is visible to every user in the process list.
    QCommandLineOption userOption(QStringLiteral("user"),
                                  QStringLiteral("Usuário do banco de dados (padrão: FOLHA_DB_USER, o da configuração, "
                                                 "ou SYSDBA); a senha vem de FOLHA_DB_PASSWORD ou é pedida."),
                                  QStringLiteral("usuario"));
    QCommandLineOption openOption(QStringLiteral("open"), QStringLiteral("Abre o formulário registrado com esse nome."),
                                  QStringLiteral("nome"));
    QCommandLineOption tagOption(QStringLiteral("tag"),
                                 QStringLiteral("Com --open: o tipo com que o formulário abre (o tipo de etiqueta, por "
                                                "exemplo)."),
                                 QStringLiteral("numero"), QStringLiteral("0"));
    QCommandLineOption listOption(QStringLiteral("list-forms"),
                                  QStringLiteral("Lista os formulários registrados, um por linha, e termina."));
    parser.addOptions({databaseOption, userOption, openOption, tagOption, listOption});
    parser.process(app);

    PackageLoader packages;
    const QStringList loadErrors = packages.load(QCoreApplication::applicationDirPath());
    for (const QString& e : loadErrors)
        fail(e);

    if (parser.isSet(listOption)) {
        for (const QString& name : RegisteredClasses())
            std::printf("%s\n", qPrintable(name));
        return loadErrors.isEmpty() ? 0 : 1;
    }

    if (parser.isSet(openOption) && !IsClassRegistered(parser.value(openOption))) {
        const QString text = QStringLiteral("Formulário não registrado: %1").arg(parser.value(openOption));
        fail(text);
        MsgErro(text);
        return 2;
    }

    if (const QString recusa = RecusaConfiguracao(); !recusa.isEmpty()) {
        fail(recusa);
        MsgErro(recusa);
        return 1;
    }

    vcl::ConnectionParams params;
    if (parser.isSet(userOption)) {
        params.user = parser.value(userOption);
    } else if (!qEnvironmentVariableIsEmpty("FOLHA_DB_USER")) {
        params.user = qEnvironmentVariable("FOLHA_DB_USER");
    } else {
        QString recusa;
        params.user = UsuarioDaConfiguracao(&recusa);
        if (!recusa.isEmpty()) {
            fail(recusa);
            MsgErro(recusa);
            return 1;
        }
    }
    params.password = qEnvironmentVariable("FOLHA_DB_PASSWORD");
    bool devolvida = false, atualizada = false;
    TAvisoDePartida aviso;
    QStringList avisos;
    try {
        if (parser.isSet(databaseOption)) {
            params.database = parser.value(databaseOption);
            if (const QString recusa = RecusaNomeDoBanco(params.database); !recusa.isEmpty()) {
                fail(recusa);
                MsgErro(recusa);
                return 1;
            }
            if (isLocal(params.database) && !QFileInfo::exists(params.database)) {
                const QString text = QStringLiteral("Banco de dados não encontrado: %1").arg(params.database);
                fail(text);
                MsgErro(text);
                return 1;
            }
            if (!isLocal(params.database) && params.password.isEmpty()
                && QGuiApplication::platformName() != QLatin1String("offscreen")) {
                bool ok = false;
                params.password = QInputDialog::getText(nullptr, ApplicationTitle(),
                                                        QStringLiteral("Senha de %1:").arg(params.user),
                                                        QLineEdit::Password, QString(), &ok);
                if (!ok)
                    return 1;
            }
        } else {
            // The program's own database: whatever another user put at its folder or its name is
            // refused before it is opened or built, or every row typed would land in their file.
            params.database = CaminhoBancoPadrao();
            CriaPastasSoDoUsuario(QFileInfo(params.database).absolutePath());
            QString real;
            QString recusa = RecusaBancoPadrao(params.database, &real);
            if (recusa.isEmpty()) {
                params.database = real;
                recusa = RecusaBancoSumido(params.database);
            }
            if (!recusa.isEmpty()) {
                fail(recusa);
                MsgErro(recusa);
                return 1;
            }
        }
        // The folder of the program's own files, judged as the settings' (after the database's,
        // which says more when both lie in the same folder).
        if (const QString recusa = RecusaPastaDoPrograma(); !recusa.isEmpty()) {
            fail(recusa);
            MsgErro(recusa);
            return 1;
        }
        // The engine is asked once, bounded, before the first database is opened or built: a lock
        // folder a killed process left held would otherwise freeze the program without a word.
        // said in a small window once the engine is slow to answer
        if (isLocal(params.database)
            && !MotorEmbutidoResponde(PrazoPrimeiroAnexo,
                                      [&aviso] { aviso.Mostra(TextoAguardandoMotor(int(PrazoPrimeiroAnexo.count()))); })) {
            aviso.Fecha();
            const QString text = MensagemMotorNaoRespondeu(PastaTravasAtual());
            fail(text);
            MsgErro(text);
            ::_exit(1);  // an orderly end would wait on the engine too
        }
        if (!parser.isSet(databaseOption) && !QFileInfo::exists(params.database)) {
            // the folder of a new user's database is theirs alone, as the database itself
            const QString pasta = QFileInfo(params.database).absolutePath();
            QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            aviso.Mostra(TextoCriandoBanco(params.database));
            createFolhaDatabaseFile(params.database);
        }
        aviso.Fecha();
        // A database a killed update left out of use is given back first, and the user told so.
        QString notaRecusada;
        devolvida = releaseInterruptedUpdate(params, &atualizada, &notaRecusada);
        avisos = AvisosDoBanco(params.database, notaRecusada);
        ConectaBancoDeDados(params);
        if (!parser.isSet(databaseOption))
            RegistroUsuario()->setValue(ChaveBancoPadrao, params.database);
        if (devolvida)
            MsgInformacao(QString::fromUtf8(atualizada ? AvisoAtualizacaoInterrompidaNova : AvisoAtualizacaoInterrompida));
        if (!avisos.isEmpty())
            MsgAviso(avisos.join(u'\n'));
    } catch (const vcl::DatabaseError& e) {
        aviso.Fecha();
        AguardaFimPeloSinal();
        // The engine's text (English, sometimes with a statement) only behind "Detalhes".
        const QString text = QStringLiteral("Não foi possível abrir o banco de dados.\n%1%2%3")
                                 .arg(devolvida ? QString::fromUtf8(atualizada ? AvisoAtualizacaoInterrompidaNova
                                                                               : AvisoAtualizacaoInterrompida) +
                                                      u'\n'
                                                : QString(),
                                      MotivoBancoRecusado(e, params),
                                      avisos.isEmpty() ? QString() : u'\n' + avisos.join(u'\n'));
        fail(text);
        if (e.codes().empty())
            MsgErro(text);
        else
            MessageBoxDetalhes(text, e.message(), ApplicationTitle());
        return 1;
    }

    if (SinalAtendido()) {
        DesconectaBancoDeDados();
        return 0;
    }
    int rc = 0;
    {
        THostWindow window;
        if (parser.isSet(openOption)) {
            AbreFormulario(parser.value(openOption), nullptr, parser.value(tagOption).toInt());
        } else {
            window.show();
        }
        rc = app.exec();
    }
    // Forms still alive hold transactions on the connection: end them before detaching.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<QPointer<QWidget>> janelas;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->parentWidget())
            janelas << w;
    for (const QPointer<QWidget>& w : janelas)
        delete w.data();
    DesconectaBancoDeDados();
    return rc;
}

int main(int argc, char** argv)
{
    const int rc = executa(argc, argv);
    AguardaFimPeloSinal();
    return EncerraPrograma(rc);
}
