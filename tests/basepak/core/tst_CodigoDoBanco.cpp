// A database file is opened as a document: the code its author put in it that would run on opening
// it, or that reaches outside it, is named and the database refused; an office's own objects that
// stay inside their database are opened as ever.
#include <gtest/gtest.h>

#include "DatabaseSetup.h"
#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"
#include "support/TestDatabase.h"

#include <QStringList>

namespace {

struct Fonte {
    const char* nome;
    const char* texto;
    bool alcancaFora;
};

void PrintTo(const Fonte& f, std::ostream* os) { *os << f.nome; }

const Fonte Fontes[] = {
    {"plain_on_external", "AS BEGIN EXECUTE STATEMENT 'x' ON EXTERNAL '/a.fdb' AS USER 'SYSDBA'; END", true},
    {"lower_case_data_source", "as begin execute statement :s on external data source :b; end", true},
    {"comment_between_the_words", "AS BEGIN EXECUTE STATEMENT 'x' ON /* nada */ EXTERNAL 'b'; END", true},
    {"external_routine", "EXTERNAL NAME 'udr!f' ENGINE UDR", true},
    {"after_a_string_with_a_doubled_quote", "AS BEGIN s = 'it''s'; EXECUTE STATEMENT s ON EXTERNAL 'b'; END", true},
    // a q-string holding a lone quote: read as a plain string it would hide what follows
    {"after_a_q_string_with_a_quote", "AS BEGIN s = q'{ ' }'; EXECUTE STATEMENT s ON EXTERNAL 'b'; END", true},
    {"after_a_quoted_name_with_a_quote", "AS BEGIN SELECT \"A'B\" FROM T INTO :x; EXECUTE STATEMENT s ON EXTERNAL 'b'; END",
     true},
    {"only_in_a_line_comment", "AS BEGIN -- ON EXTERNAL 'b'\n x = 1; END", false},
    {"only_in_a_block_comment", "AS BEGIN /* EXECUTE STATEMENT 'x' ON EXTERNAL 'b' */ x = 1; END", false},
    {"only_in_a_string", "AS BEGIN s = 'ON EXTERNAL'; EXECUTE STATEMENT s; END", false},
    {"only_in_a_q_string", "AS BEGIN s = q'[ON EXTERNAL]'; END", false},
    {"only_in_a_quoted_name", "AS BEGIN SELECT \"EXTERNAL\" FROM T INTO :x; END", false},
    {"part_of_a_longer_word", "AS BEGIN EXTERNALIDADE = 1; X_EXTERNAL = 2; END", false},
    {"execute_statement_inside", "AS BEGIN EXECUTE STATEMENT 'SELECT 1 FROM RDB$DATABASE' INTO :x; END", false},
};

class FonteDoCodigo : public ::testing::TestWithParam<Fonte> {};

TEST_P(FonteDoCodigo, ReachingOutsideIsToldFromCommentsAndTexts)
{
    EXPECT_EQ(FonteAlcancaFora(QString::fromUtf8(GetParam().texto)), GetParam().alcancaFora);
}

INSTANTIATE_TEST_SUITE_P(Casos, FonteDoCodigo, ::testing::ValuesIn(Fontes),
                         [](const auto& i) { return std::string(i.param.nome); });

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
    // the office's own, inside its database: as ever
    {"office_procedure_inside",
     "CREATE PROCEDURE P_ESCRITORIO RETURNS (N INTEGER) AS BEGIN -- nada ON EXTERNAL\n EXECUTE STATEMENT 'SELECT COUNT(*) "
     "FROM GE_CIDADES' INTO :N; SUSPEND; END",
     ""},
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

}  // namespace
