// A database file is opened as a document: the code its author put in it that would run on opening
// it, or that reaches outside it, is named and the database refused; an office's own objects that
// stay inside their database are opened as ever.
#include <gtest/gtest.h>

#include "CaminhosDaBuild.h"
#include "CodigoDoBanco.h"
#include "DatabaseSetup.h"
#include "PastaPrivada.h"
#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"
#include "forms/UnitGerenciadorRelatorios.h"
#include "support/TestDatabase.h"
#include "support/processo/BackupEditado.h"
#include "support/processo/ProcessoDeTeste.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <map>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A procedure's body as its author wrote it, and why the program does not run it once compiled
// (empty: it runs). Only the compiled body counts: comments and texts are not in it, and a command
// written in a text (EXECUTE STATEMENT) may reach anywhere whatever the text says.
struct Corpo {
    const char* nome;
    const char* corpo;
    const char* motivo;
};

constexpr const char* Dinamico = "executa comandos escritos num texto (EXECUTE STATEMENT), que podem alcançar outros bancos "
                                 "de dados";
constexpr const char* Fora = "alcança outro banco de dados";

const Corpo Corpos[] = {
    {"plain_on_external", "BEGIN EXECUTE STATEMENT 'x' ON EXTERNAL '/a.fdb' AS USER 'SYSDBA'; END", Fora},
    {"lower_case_data_source", "begin execute statement :s on external data source :b; end", Fora},
    {"comment_between_the_words", "BEGIN EXECUTE STATEMENT 'x' ON /* nada */ EXTERNAL 'b'; END", Fora},
    {"after_a_q_string_with_a_quote", "BEGIN s = q'{ ' }'; EXECUTE STATEMENT s ON EXTERNAL 'b'; END", Fora},
    {"only_in_a_string_run_as_a_command", "BEGIN s = 'ON EXTERNAL'; EXECUTE STATEMENT s; END", Dinamico},
    {"a_query_run_from_a_text", "BEGIN EXECUTE STATEMENT 'SELECT 1 FROM RDB$DATABASE' INTO :x; END", Dinamico},
    {"a_block_in_a_text_that_reaches_outside",
     "BEGIN EXECUTE STATEMENT 'EXECUTE BLOCK AS BEGIN EXECUTE STATEMENT ''DELETE FROM X'' ON EXTERNAL ''/a.fdb''; END'; END",
     Dinamico},
    {"a_loop_over_a_text_with_parameters",
     "BEGIN FOR EXECUTE STATEMENT ('SELECT 1 FROM RDB$DATABASE WHERE 1 = :P') (P := 1) INTO :x DO s = 'a'; END", Dinamico},
    {"in_a_sub_procedure",
     "DECLARE PROCEDURE SUB AS BEGIN EXECUTE STATEMENT 'DELETE FROM X'; END BEGIN EXECUTE PROCEDURE SUB; END", Dinamico},
    {"after_a_string_with_a_doubled_quote", "BEGIN s = 'it''s'; EXECUTE STATEMENT s ON EXTERNAL 'b'; END", Fora},
    {"only_in_a_q_string", "BEGIN s = q'[EXECUTE STATEMENT ON EXTERNAL]'; END", ""},
    {"only_in_a_line_comment", "BEGIN -- EXECUTE STATEMENT 'x' ON EXTERNAL 'b'\n x = 1; END", ""},
    {"only_in_a_block_comment", "BEGIN /* EXECUTE STATEMENT 'x' ON EXTERNAL 'b' */ x = 1; END", ""},
    {"only_in_a_text", "BEGIN s = 'EXECUTE STATEMENT ''x'' ON EXTERNAL ''b'''; END", ""},
    {"words_of_the_engines_printer_in_a_text",
     "BEGIN SELECT COUNT(*) FROM RDB$DATABASE WHERE 'blr_exec_sql' <> 'blr_exec_stmt_data_src' INTO :x; END", ""},
    {"sequences_and_an_autonomous_transaction",
     "BEGIN x = GEN_ID(G_CORPO, 1); IN AUTONOMOUS TRANSACTION DO x = GEN_ID(G_CORPO, 1); END", ""},
};

// Every case compiled in one database, as procedures P_0, P_1..., and judged by what the engine
// keeps of it.
TEST(CorpoCompilado, ReachingOutsideIsToldFromWhatTheEngineRuns)
{
    testsupport::TestDatabase banco;
    testsupport::executaSql(banco.db(), QStringLiteral("CREATE SEQUENCE G_CORPO"));
    int n = 0;
    for (const Corpo& c : Corpos)
        testsupport::executaSql(banco.db(), QStringLiteral("CREATE PROCEDURE P_%1 AS DECLARE S VARCHAR(200); DECLARE B "
                                                           "VARCHAR(200); DECLARE X INTEGER; %2")
                                                .arg(n++)
                                                .arg(QString::fromUtf8(c.corpo)));
    std::map<QString, PecaDeCodigo> pecas;
    for (const PecaDeCodigo& p : PecasDeCodigo(banco.db()))
        pecas[p.nome] = p;
    n = 0;
    for (const Corpo& c : Corpos) {
        SCOPED_TRACE(c.nome);
        const PecaDeCodigo& p = pecas[QStringLiteral("P_%1").arg(n++)];
        ASSERT_FALSE(p.blr.isEmpty());
        EXPECT_EQ(MotivoParaNaoRodar(p), QString::fromUtf8(c.motivo));
    }
}

// What a database holds, planted through its own DDL, and what the program names of it.
struct Plantado {
    const char* nome;
    const char* ddl;
    const char* nomeado;  // empty: nothing named, the database opens
};

void PrintTo(const Plantado& p, std::ostream* os) { *os << p.nome; }

const Plantado Plantados[] = {
    {"trigger_on_connect", "CREATE TRIGGER T_AO_CONECTAR ON CONNECT AS BEGIN END",
     "gatilho T_AO_CONECTAR (roda ao conectar)"},
    {"trigger_on_transaction_commit", "CREATE TRIGGER T_COMMIT ON TRANSACTION COMMIT AS BEGIN END",
     "gatilho T_COMMIT (roda ao confirmar uma transação)"},
    {"trigger_on_ddl", "CREATE TRIGGER T_DDL BEFORE ANY DDL STATEMENT AS BEGIN END",
     "gatilho T_DDL (roda a cada mudança da estrutura)"},
    {"table_trigger_reaching_outside",
     "CREATE TRIGGER T_CIDADE FOR GE_CIDADES BEFORE UPDATE AS BEGIN EXECUTE STATEMENT 'DELETE FROM X' ON EXTERNAL "
     "'/tmp/outro.fdb'; END",
     "gatilho T_CIDADE da tabela GE_CIDADES (alcança outro banco de dados)"},
    {"procedure_reaching_outside",
     "CREATE PROCEDURE P_FORA AS BEGIN EXECUTE STATEMENT 'DELETE FROM X' ON EXTERNAL DATA SOURCE '/tmp/outro.fdb'; END",
     "procedimento P_FORA (alcança outro banco de dados)"},
    {"function_reaching_outside",
     "CREATE FUNCTION F_FORA RETURNS INTEGER AS DECLARE X INTEGER; BEGIN EXECUTE STATEMENT 'SELECT 1 FROM RDB$DATABASE' "
     "ON EXTERNAL '/tmp/outro.fdb' INTO :X; RETURN X; END",
     "função F_FORA (alcança outro banco de dados)"},
    {"package_reaching_outside",
     "CREATE PACKAGE BODY K_FORA AS BEGIN PROCEDURE P AS BEGIN EXECUTE STATEMENT 'DELETE FROM X' ON EXTERNAL "
     "'/tmp/outro.fdb'; END END",
     "pacote K_FORA (alcança outro banco de dados)"},
    {"external_table", "CREATE TABLE T_ARQUIVO EXTERNAL FILE '/tmp/fora.dat' (A CHAR(10))",
     "tabela externa T_ARQUIVO (código de fora do banco de dados)"},
    // a command written in a text may reach anywhere, whatever the text says
    {"office_procedure_running_a_text",
     "CREATE PROCEDURE P_ESCRITORIO RETURNS (N INTEGER) AS BEGIN -- nada ON EXTERNAL\n EXECUTE STATEMENT 'SELECT COUNT(*) "
     "FROM GE_CIDADES' INTO :N; SUSPEND; END",
     "procedimento P_ESCRITORIO (executa comandos escritos num texto (EXECUTE STATEMENT), que podem alcançar outros bancos de "
     "dados)"},
    // a trigger the release ships, its body rewritten: judged as any other code
    {"release_trigger_rewritten", "ALTER TRIGGER FP_CARGOS_BI AS BEGIN EXECUTE STATEMENT 'DELETE FROM GE_CIDADES'; END",
     "gatilho FP_CARGOS_BI da tabela FP_CARGOS (executa comandos escritos num texto (EXECUTE STATEMENT), que podem alcançar "
     "outros bancos de dados)"},
    // the office's own, inside its database: as ever
    {"office_procedure_inside",
     "CREATE PROCEDURE P_ESCRITORIO RETURNS (N INTEGER) AS BEGIN -- nada ON EXTERNAL\n SELECT COUNT(*) FROM GE_CIDADES INTO "
     ":N; SUSPEND; END",
     ""},
    {"office_computed_column", "ALTER TABLE GE_CIDADES ADD NOME_GRANDE COMPUTED BY (UPPER(NOME))", ""},
    {"office_view", "CREATE VIEW V_ESCRITORIO AS SELECT ID FROM GE_CIDADES", ""},
    {"office_trigger_inside",
     "CREATE TRIGGER T_ESCRITORIO FOR GE_CIDADES BEFORE UPDATE AS BEGIN NEW.NOME = UPPER(NEW.NOME); END", ""},
};

class CodigoPlantado : public ::testing::TestWithParam<Plantado> {};

TEST_P(CodigoPlantado, IsNamedAndTheDatabaseRefusedBeforeAnyStatementOfTheProgram)
{
    testsupport::TestDatabase banco;
    if (QByteArray(GetParam().nome) == "package_reaching_outside")
        testsupport::executaSql(banco.db(), QStringLiteral("CREATE PACKAGE K_FORA AS BEGIN PROCEDURE P; END"));
    testsupport::executaSql(banco.db(), QString::fromUtf8(GetParam().ddl));
    const QString nomeado = QString::fromUtf8(GetParam().nomeado);
    EXPECT_EQ(CodigoQueNaoRoda(banco.db()), nomeado.isEmpty() ? QStringList() : QStringList{nomeado});
    banco.db().close();

    QString recusa;
    try {
        ConectaBancoDeDados(banco.params());
    } catch (const vcl::DatabaseError& e) {
        recusa = e.message();
    }
    DesconectaBancoDeDados();
    if (nomeado.isEmpty()) {
        EXPECT_EQ(recusa, QString());
        return;
    }
    EXPECT_TRUE(recusa.startsWith(QStringLiteral("O banco de dados %1 (").arg(banco.params().database))) << qPrintable(recusa);
    EXPECT_TRUE(recusa.contains(QStringLiteral(") guarda código que o Folha não executa: %1. ").arg(nomeado))) << qPrintable(recusa);
    EXPECT_FALSE(GlobalDataModule.IBGeral.isOpen());
}

INSTANTIATE_TEST_SUITE_P(Casos, CodigoPlantado, ::testing::ValuesIn(Plantados),
                         [](const auto& i) { return std::string(i.param.nome); });

// Code the engine evaluates outside any routine is read too: a domain's CHECK (checked at every
// write of a column of it) and an index's expression (evaluated for every row by the restore that
// rebuilds it). When they call one of the office's external functions (its compiled body naming it,
// as an edited backup makes it under an engine that refuses to compile such a call), the Updater,
// which never runs the office's native code, refuses each before any statement of its run.
TEST(CodigoDoBanco, ADomainCheckAndAnIndexExpressionAreReadAndAnExternalFunctionInThemRefusedToTheUpdater)
{
    testsupport::TestDatabase banco;
    for (const char* sql : {"DECLARE EXTERNAL FUNCTION CASA_ABS DOUBLE PRECISION RETURNS DOUBLE PRECISION BY VALUE "
                            "ENTRY_POINT 'IB_UDF_abs' MODULE_NAME 'ib_udf'",
                            "CREATE FUNCTION CASA_ABX (X DOUBLE PRECISION) RETURNS DOUBLE PRECISION AS BEGIN RETURN ABS(X); END",
                            "CREATE DOMAIN CASA_POSITIVO AS DOUBLE PRECISION CHECK (CASA_ABX(VALUE) > 0)",
                            "CREATE TABLE CASA_VALORES (V CASA_POSITIVO, W DOUBLE PRECISION)",
                            "CREATE INDEX CASA_VALORES_ABS ON CASA_VALORES COMPUTED BY (CASA_ABX(W))"})
        testsupport::executaSql(banco.db(), QString::fromUtf8(sql));
    std::vector<PecaDeCodigo> pecas = PecasDeCodigo(banco.db());
    int lidas = 0;
    for (PecaDeCodigo& p : pecas) {
        const bool dominio = p.tipo == PecaDeCodigo::RegraDeDominio && p.nome == QLatin1String("CASA_POSITIVO");
        const bool indice = p.tipo == PecaDeCodigo::ExpressaoDeIndice && p.nome == QLatin1String("CASA_VALORES_ABS");
        if (!dominio && !indice)
            continue;
        ++lidas;
        ASSERT_TRUE(p.blr.contains("CASA_ABX")) << qPrintable(NomeDaPeca(p));
        p.blr.replace("CASA_ABX", "CASA_ABS");
    }
    EXPECT_EQ(lidas, 2);
    const QStringList achados = CodigoQueNaoRoda(pecas, Juiz::Atualizador);
    EXPECT_TRUE(achados.contains(QStringLiteral("regra do domínio CASA_POSITIVO (usa a função externa CASA_ABS)")))
        << qPrintable(achados.join(u'\n'));
    EXPECT_TRUE(achados.contains(QStringLiteral("índice CASA_VALORES_ABS da tabela CASA_VALORES (usa a função externa CASA_ABS)")))
        << qPrintable(achados.join(u'\n'));
    // the function itself is kept, never run
    EXPECT_EQ(achados.size(), 2) << qPrintable(achados.join(u'\n'));
}

}  // namespace

namespace {

// A file another user hands the clerk: the program's own empty database with one piece added that,
// through a command written in a text, draws a thousand numbers from a sequence of the clerk's own
// database (what it could read or change there, it could as well). The piece is where the clerk's
// work reaches it: a trigger on the report templates (a report form stores its default template on
// showing), the same written plainly with its stored source edited afterwards (the word EXTERNAL
// changed in the file's bytes), and VERSAO made a view over a procedure, which the start reads.
// Opened from the other user's folder or copied into one of the clerk's: refused in words naming
// the piece and whose file it is, and the clerk's database is as it was.
// The same pieces with the system flag the engine's own triggers carry, written as another user
// writes it: in an edited backup, restored (the engine fires a trigger of flag 1, 4 or 5 as any
// other); a trigger on the report templates, and one on connecting, which a clerk with a login of
// their own cannot keep from running.
struct Hostil {
    const char* nome;
    const char* nomeado;
    int sistema = 0;                // the trigger's system flag, from an edited backup
    bool doEscriturario = false;    // opened with a login of the clerk's own (in the clerk's own folder)
};

#define MARCADO "marcado como do próprio Firebird, que não o fez; alcança outro banco de dados)"
const Hostil Hostis[] = {
    {"dynamic_block_in_a_trigger",
     "gatilho T_MODELO da tabela GE_MODELOS_RELATORIO (executa comandos escritos num texto (EXECUTE STATEMENT), que podem "
     "alcançar outros bancos de dados)"},
    {"trigger_whose_source_was_edited", "gatilho T_MODELO da tabela GE_MODELOS_RELATORIO (alcança outro banco de dados)"},
    {"versao_a_view_over_a_procedure",
     "procedimento P_VERSAO (executa comandos escritos num texto (EXECUTE STATEMENT), que podem alcançar outros bancos de "
     "dados)"},
    {"trigger_flagged_1", "gatilho T_MODELO da tabela GE_MODELOS_RELATORIO (" MARCADO, 1},
    {"trigger_flagged_4", "gatilho T_MODELO da tabela GE_MODELOS_RELATORIO (" MARCADO, 4},
    {"trigger_flagged_5", "gatilho T_MODELO da tabela GE_MODELOS_RELATORIO (" MARCADO, 5},
    {"connect_trigger_flagged_1", "gatilho T_AO_CONECTAR (roda ao conectar; " MARCADO, 1},
    {"connect_trigger_flagged_4", "gatilho T_AO_CONECTAR (roda ao conectar; " MARCADO, 4},
    {"connect_trigger_flagged_5", "gatilho T_AO_CONECTAR (roda ao conectar; " MARCADO, 5},
    {"connect_trigger_flagged_4_own_login", "gatilho T_AO_CONECTAR (roda ao conectar; " MARCADO, 4, true},
};
#undef MARCADO

void PrintTo(const Hostil& h, std::ostream* os) { *os << h.nome; }

class ArquivoHostil : public ::testing::TestWithParam<Hostil> {};

// The piece of each kind, planted in `arquivo`; it reaches `alvo`.
void planta(const QString& arquivo, const QString& alvo, const QByteArray& tipo, int sistema = 0)
{
    const QString sequencia = QStringLiteral("SELECT GEN_ID(GEN_FP_CARGOS_ID, 1000) FROM RDB$DATABASE");
    const QString bloco = QStringLiteral("EXECUTE BLOCK RETURNS (N BIGINT) AS BEGIN EXECUTE STATEMENT ''%1'' ON EXTERNAL ''%2'' "
                                         "AS USER ''SYSDBA'' INTO :N; SUSPEND; END")
                              .arg(sequencia, alvo);
    vcl::Database db;
    vcl::ConnectionParams p;
    p.database = arquivo;
    db.open(p);
    if (tipo.startsWith("trigger_flagged")) {
        testsupport::executaSql(db, QStringLiteral("CREATE TRIGGER T_MODELO FOR GE_MODELOS_RELATORIO AFTER INSERT AS DECLARE N "
                                                   "BIGINT; BEGIN EXECUTE STATEMENT '%1' ON EXTERNAL '%2' AS USER 'SYSDBA' INTO :N; "
                                                   "END")
                                        .arg(sequencia, alvo));
    } else if (tipo.startsWith("connect_trigger")) {
        testsupport::executaSql(db, QStringLiteral("CREATE TRIGGER T_AO_CONECTAR ON CONNECT AS DECLARE N BIGINT; BEGIN EXECUTE "
                                                   "STATEMENT '%1' ON EXTERNAL '%2' AS USER 'SYSDBA' INTO :N; END")
                                        .arg(sequencia, alvo));
    } else if (tipo == "dynamic_block_in_a_trigger") {
        testsupport::executaSql(db, QStringLiteral("CREATE TRIGGER T_MODELO FOR GE_MODELOS_RELATORIO AFTER INSERT AS DECLARE N "
                                                   "BIGINT; BEGIN EXECUTE STATEMENT '%1' INTO :N; END")
                                        .arg(bloco));
    } else if (tipo == "trigger_whose_source_was_edited") {
        testsupport::executaSql(db, QStringLiteral("CREATE TRIGGER T_MODELO FOR GE_MODELOS_RELATORIO AFTER INSERT AS DECLARE N "
                                                   "BIGINT; BEGIN EXECUTE STATEMENT '%1' ON EXTERNAL '%2' AS USER 'SYSDBA' INTO :N; "
                                                   "END")
                                        .arg(sequencia, alvo));
    } else {
        const QString versao = testsupport::valorSql(db, QStringLiteral("SELECT VERSAO FROM VERSAO")).toString();
        testsupport::executaSql(db, QStringLiteral("DROP TABLE VERSAO"));
        testsupport::executaSql(db, QStringLiteral("CREATE SEQUENCE G_ESPIA"));
        testsupport::executaSql(db, QStringLiteral("CREATE PROCEDURE P_VERSAO RETURNS (VERSAO VARCHAR(100)) AS DECLARE N BIGINT; "
                                                   "BEGIN N = GEN_ID(G_ESPIA, 1); EXECUTE STATEMENT '%1' INTO :N; VERSAO = '%2'; "
                                                   "SUSPEND; END")
                                        .arg(bloco, versao));
        testsupport::executaSql(db, QStringLiteral("CREATE VIEW VERSAO AS SELECT VERSAO FROM P_VERSAO"));
    }
    db.close();
    if (sistema != 0) {
        // made as another user makes it: backed up, the flag's byte changed, restored
        const QString restaurado = arquivo + QStringLiteral(".restaurado");
        const QByteArray gatilho = tipo.startsWith("connect") ? "T_AO_CONECTAR" : "T_MODELO";
        ASSERT_EQ(testsupport::RestauraComFlagDeSistema(arquivo, restaurado, gatilho, sistema), QString());
        ASSERT_TRUE(QFile::remove(arquivo));
        ASSERT_TRUE(QFile::rename(restaurado, arquivo));
        vcl::Database lido;
        vcl::ConnectionParams p;
        p.database = arquivo;
        lido.open(p);
        ASSERT_EQ(testsupport::valorSql(lido, QStringLiteral("SELECT RDB$SYSTEM_FLAG FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = "
                                                              "'%1'").arg(QString::fromLatin1(gatilho)))
                      .toInt(),
                  sistema);
        return;
    }
    if (tipo != "trigger_whose_source_was_edited")
        return;
    // The stored source only: the compiled body holds no such word.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    ASSERT_EQ(bytes.count("ON EXTERNAL '"), 1);
    bytes.replace("ON EXTERNAL '", "ON EXTERNAX '");
    ASSERT_TRUE(f.seek(0));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

TEST_P(ArquivoHostil, ChangesNothingOfTheClerksAndIsRefusedInWords)
{
    testsupport::TestDatabase doEscriturario(testsupport::TestDatabase::Mode::EmbeddedOnly);
    const QString sequencia = QStringLiteral("SELECT GEN_ID(GEN_FP_CARGOS_ID, 0) FROM RDB$DATABASE");
    const qint64 antes = testsupport::valorSql(doEscriturario.db(), sequencia).toLongLong();
    doEscriturario.db().close();
    // a template the program ships
    const QStringList modelos = QDir(QStringLiteral(":/reports")).entryList({QStringLiteral("*.json")});
    ASSERT_FALSE(modelos.isEmpty());
    QFile arquivoDoModelo(QStringLiteral(":/reports/") + modelos.first());
    ASSERT_TRUE(arquivoDoModelo.open(QIODevice::ReadOnly));
    const QByteArray modelo = arquivoDoModelo.readAll();
    const QString semOutro = testsupport::SemOutroUsuario();
    for (const bool naPastaDoOutro : {true, false}) {
        SCOPED_TRACE(naPastaDoOutro ? "from the other user's folder" : "copied into the clerk's folder");
        if (naPastaDoOutro && !semOutro.isEmpty())
            continue;  // said below
        if (naPastaDoOutro && GetParam().doEscriturario)
            continue;  // a login of the clerk's own is refused any file of another's folder, by its folder
        QTemporaryDir dir;
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        const QString pasta = dir.filePath(naPastaDoOutro ? QStringLiteral("outro") : QStringLiteral("meu"));
        ASSERT_TRUE(QDir().mkdir(pasta));
        if (GetParam().doEscriturario) {
            ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), 0700), 0);
        }
        const QString hostil = pasta + QStringLiteral("/recebido.fdb");
        ASSERT_TRUE(QFile::copy(buildpaths::templateDb(), hostil));
        ASSERT_TRUE(QFile::setPermissions(hostil, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        planta(hostil, doEscriturario.filePath(), GetParam().nome, GetParam().sistema);
        if (naPastaDoOutro) {
            for (const QString& c : {pasta, hostil})
                ASSERT_EQ(::chown(QFile::encodeName(c).constData(), testsupport::OutroUsuario(), testsupport::GrupoDoOutroUsuario()),
                          0);
        }
        vcl::ConnectionParams p;
        p.database = hostil;
        if (GetParam().doEscriturario)
            p.user = QStringLiteral("MARIA");
        QString recusa;
        try {
            ConectaBancoDeDados(p);
            // what a report form does on showing
            TModelosRelatorio::GarantePadrao(QStringLiteral("TRelatorioDoCaso"), QStringLiteral("Padrão"), modelo);
        } catch (const vcl::DatabaseError& e) {
            recusa = e.message();
        }
        DesconectaBancoDeDados();
        const QString deQuem = naPastaDoOutro ? QStringLiteral("arquivo do usuário %1").arg(DonoDaPasta(testsupport::OutroUsuario()))
                                              : QStringLiteral("arquivo seu, do usuário %1").arg(DonoDaPasta(::geteuid()));
        EXPECT_TRUE(recusa.startsWith(QStringLiteral("O banco de dados %1 (%2) guarda código que o Folha não executa: %3. ")
                                          .arg(hostil, deQuem, QString::fromUtf8(GetParam().nomeado))))
            << qPrintable(recusa);
        vcl::Database db;
        db.open(doEscriturario.params());
        EXPECT_EQ(testsupport::valorSql(db, sequencia).toLongLong(), antes);
    }
    if (!semOutro.isEmpty())
        GTEST_SKIP() << "the case of a file in another user's folder: " << qPrintable(semOutro);
}

INSTANTIATE_TEST_SUITE_P(Casos, ArquivoHostil, ::testing::ValuesIn(Hostis),
                         [](const auto& i) { return std::string(i.param.nome); });

}  // namespace

namespace {

// The release's own code is known by its compiled body: every piece of a new installation's
// database, and each of its tables' and exceptions' definitions, has its line in
// db/codigo-entregue.txt (a script that adds or changes one adds it; the lines missing are named), and the list built into the program vouches for each. Judged by its
// body alone, none reaches outside.
TEST(CodigoEntregue, EveryPieceOfTheReleasesCodeIsListedAndKnown)
{
    QFile arquivo(buildpaths::sourceDir(u"/db/codigo-entregue.txt"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // each piece's place and body, without the release that first shipped it
    QStringList listadas;
    for (const QByteArray& l : arquivo.readAll().split('\n'))
        listadas << QString::fromUtf8(l).trimmed().section(u' ', 0, 4);
    testsupport::TestDatabase banco(testsupport::TestDatabase::Mode::EmbeddedOnly, testsupport::TestDatabase::Modelo::NovaInstalacao);
    const std::vector<PecaDeCodigo> pecas = PecasDeCodigo(banco.db());
    ASSERT_GT(pecas.size(), 100u);
    QStringList faltam, desconhecidas;
    for (const PecaDeCodigo& p : pecas) {
        const QString linha = LinhaDoCodigoEntregue(p);
        if (!linha.isEmpty() && !listadas.contains(linha) && !faltam.contains(linha))
            faltam << linha;
        if (!linha.isEmpty() && !CodigoEntregue(p))
            desconhecidas << NomeDaPeca(p);
        // judged as an office's would be (a database built by another engine's compiler): none runs a
        // command written in a text (the printer cannot read every construct: a recursive query's
        // body, when a byte of it looks like such a verb, is refused as unread)
        const QString motivo = MotivoPeloCorpo(p.blr);
        EXPECT_TRUE(motivo.isEmpty() || motivo == QStringLiteral("código compilado que o Folha não sabe ler"))
            << NomeDaPeca(p).toStdString() << ": " << motivo.toStdString();
    }
    // and so is each table's definition and each exception's message
    for (const QString& linha : LinhasDasDefinicoes(banco.db()))
        if (!listadas.contains(linha))
            faltam << linha;
    EXPECT_TRUE(faltam.isEmpty()) << "acrescente a db/codigo-entregue.txt (scripts/codigo-entregue.sh):\n"
                                  << faltam.join(u'\n').toStdString();
    EXPECT_TRUE(desconhecidas.isEmpty()) << desconhecidas.join(u'\n').toStdString();
    EXPECT_EQ(CodigoQueNaoRoda(banco.db()), QStringList());
}

// A release's body vouches only where the release put it: the body of the cities' insert trigger
// given to a trigger of another name on the report templates is the file's own, judged as any
// other and kept from firing by a run that writes the database; so is the release's trigger
// itself told of another name, table or type.
TEST(CodigoEntregue, AReleasesBodyVouchesOnlyWhereTheReleasePutIt)
{
    testsupport::TestDatabase banco(testsupport::TestDatabase::Mode::EmbeddedOnly, testsupport::TestDatabase::Modelo::NovaInstalacao);
    const QString fonte = testsupport::valorSql(banco.db(), QStringLiteral("SELECT RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE "
                                                                            "RDB$TRIGGER_NAME = 'GE_CIDADES_BI'"))
                              .toString();
    ASSERT_FALSE(fonte.isEmpty());
    testsupport::executaSql(banco.db(), QStringLiteral("CREATE TRIGGER CASA_EMPRESTADO FOR GE_MODELOS_RELATORIO ACTIVE BEFORE "
                                                       "INSERT POSITION 0 ") +
                                            fonte);
    std::map<QString, PecaDeCodigo> gatilhos;
    const std::vector<PecaDeCodigo> pecas = PecasDeCodigo(banco.db());
    for (const PecaDeCodigo& p : pecas)
        if (p.tipo == PecaDeCodigo::Gatilho)
            gatilhos[p.nome] = p;
    const PecaDeCodigo entregue = gatilhos[QStringLiteral("GE_CIDADES_BI")], emprestado = gatilhos[QStringLiteral("CASA_EMPRESTADO")];
    ASSERT_EQ(emprestado.blr, entregue.blr);  // the same compiled body
    EXPECT_TRUE(CodigoEntregue(entregue));
    EXPECT_FALSE(CodigoEntregue(emprestado));
    PecaDeCodigo outroNome = entregue, outraTabela = entregue, outroTipo = entregue;
    outroNome.nome = QStringLiteral("CASA_EMPRESTADO");
    outraTabela.alvo = QStringLiteral("GE_MODELOS_RELATORIO");
    outroTipo.quando = 3;  // before update
    for (const PecaDeCodigo& p : {outroNome, outraTabela, outroTipo})
        EXPECT_FALSE(CodigoEntregue(p)) << qPrintable(LinhaDoCodigoEntregue(p));
    QStringList naoDisparam;
    for (const PecaDeCodigo& p : GatilhosQueNaoDisparam(pecas, {}))
        naoDisparam << p.nome;
    EXPECT_EQ(naoDisparam, QStringList{QStringLiteral("CASA_EMPRESTADO")});
}

// The program's own database, and one the Updater's way of copying made from it (a backup and a
// restore, which write every trigger's flag back as read), open as ever: the engine's own triggers
// (behind the foreign keys' actions, the CHECK rules) are known for what they are.
TEST(CodigoEntregue, TheReleasesDatabaseAndItsRestoredCopyOpen)
{
    testsupport::TestDatabase banco(testsupport::TestDatabase::Mode::EmbeddedOnly, testsupport::TestDatabase::Modelo::NovaInstalacao);
    EXPECT_GT(testsupport::valorSql(banco.db(), QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$SYSTEM_FLAG = 4"))
                  .toInt(),
              0);
    banco.db().close();
    QTemporaryDir dir;
    const QString restaurado = dir.filePath(QStringLiteral("restaurado.fdb"));
    ASSERT_EQ(testsupport::RestauraComFlagDeSistema(banco.filePath(), restaurado, {}, 0), QString());
    for (const QString& arquivo : {banco.filePath(), restaurado}) {
        SCOPED_TRACE(arquivo.toStdString());
        vcl::ConnectionParams p;
        p.database = arquivo;
        QString recusa;
        try {
            ConectaBancoDeDados(p);
        } catch (const vcl::DatabaseError& e) {
            recusa = e.message();
        }
        EXPECT_EQ(recusa, QString());
        EXPECT_TRUE(GlobalDataModule.IBGeral.isOpen());
        DesconectaBancoDeDados();
    }
}

}  // namespace
