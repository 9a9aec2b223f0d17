// The rules every save of an insured person keeps: the five-digit code, the kind's letter, the
// defaults of new rows and the columns of the other kinds cleared, checked on the stored rows.
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include "dataset/DataSetProvider.h"
#include "dataset/RecordSet.h"
#include "db/FbDatabase.h"
#include "employees/UnitFuncionarioSADE.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace testsupport;

namespace {

// One row of the table: nome becomes the test's name, digitado is the raw text, and codigo is what
// the output argument must hold after the call, which is "antes" when the input is refused or
// empty.
struct CasoCodigo {
    const char* nome;
    const char* digitado;
    TCodigoFuncionario resultado;
    const char* codigo;
};

class CodigoFuncionario : public ::testing::TestWithParam<CasoCodigo> {};

TEST_P(CodigoFuncionario, isZeroFilledOrRefused)
{
    const CasoCodigo& c = GetParam();
    // The output starts with a marker, so the test can tell an untouched argument from a written
    // one: "000" must leave "antes", while "12" must replace it with "00012".
    QString codigo = QStringLiteral("antes");
    EXPECT_EQ(NormalizaCodigoFuncionario(QString::fromUtf8(c.digitado), codigo), c.resultado);
    EXPECT_EQ(codigo, QString::fromUtf8(c.codigo));
}

// The mask's underscores count as blanks: "12___" becomes "00012", and "_____" is Vazio rather
// than Invalido. Zeros alone are Invalido at any of the tried lengths, so padding cannot turn "0"
// into a stored "00000". The names hold only letters because the test library accepts no spaces or
// punctuation in them.
INSTANTIATE_TEST_SUITE_P(
    Tabela, CodigoFuncionario,
    ::testing::Values(CasoCodigo{"Doze", "12", TCodigoFuncionario::Valido, "00012"},
                      CasoCodigo{"DozeJaPreenchido", "00012", TCodigoFuncionario::Valido, "00012"},
                      CasoCodigo{"ComBrancosDaMascara", "12___", TCodigoFuncionario::Valido, "00012"},
                      CasoCodigo{"Maior", "99999", TCodigoFuncionario::Valido, "99999"},
                      CasoCodigo{"Zero", "0", TCodigoFuncionario::Invalido, "antes"},
                      CasoCodigo{"TresZeros", "000", TCodigoFuncionario::Invalido, "antes"},
                      CasoCodigo{"CincoZeros", "00000", TCodigoFuncionario::Invalido, "antes"},
                      CasoCodigo{"Vazio", "", TCodigoFuncionario::Vazio, "antes"},
                      CasoCodigo{"SoMascara", "_____", TCodigoFuncionario::Vazio, "antes"}),
    [](const auto& info) { return std::string(info.param.nome); });

// Kind "0" is the only one tried that gives "F"; "1" to "4" give "S". An empty kind gives an empty
// letter, so a row whose kind is not chosen yet is not taken for either.
TEST(TipoFuncionario, followsTheKind)
{
    EXPECT_EQ(TipoDoTipoSADE("0"), "F");
    for (const char* k : {"1", "2", "3", "4"})
        EXPECT_EQ(TipoDoTipoSADE(QLatin1String(k)), "S") << k;
    EXPECT_EQ(TipoDoTipoSADE(""), "");
    EXPECT_EQ(MsgCodigoFuncionarioInvalido(), QStringLiteral("Código inválido!"));
}

// The insured-person row as the master form reads and writes it (its own columns, ID aliased).
class RegrasDoTipo : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        empresa = insereEmpresa(db(), QStringLiteral("0001"));
        NovoFuncionario n;
        n.idEmpresa = empresa;
        n.codigo = QStringLiteral("00012");
        id = insereFuncionario(db(), n);
        // The union the rows below point to.
        Transaction t(db());
        // The ID 77 is the value salvaComo() puts into ID_SINDICATO. It has to be committed here,
        // because the later reads and saves run in transactions of their own and would not see it
        // otherwise.
        Query q(t, "insert into FP_SINDICATOS (ID, CODIGO, NOME, TIPO) values (77, '077', 'SINDICATO DOS EMPREGADOS', 'F')");
        q.execute();
        t.commit();
    }

    // Loads one row into tab by its ID. A key that matches nothing, such as -1, gives an empty set
    // with the same columns, which is how the test of a new row gets something to append to.
    void abre(qint64 chave)
    {
        tr = std::make_unique<Transaction>(db());
        provider = std::make_unique<DataSetProvider>(*tr);
        provider->setSelectSql(
            "SELECT F.ID AS ID_FUNC_SADE, F.ID_PESSOAS, F.ID_EMPRESA, F.CODIGO, F.TIPO, F.TIPO_SADE, F.DATA_ADMISSAO,"
            " F.JORNADA_SEMANAL, F.QUANTIDADE_SEMANAS, F.DEPENDENTE_SF, F.DEPENDENTE_IR, F.ID_SINDICATO,"
            " F.DIAS_CONTR_EXP1, F.DIAS_CONTR_EXP2, F.DATA_FIM_CONTR, F.LIVRO_FOLHA, F.NUM_FICHA, F.PERC_BASE,"
            " F.PERC_INSS, F.FAIXA_GRPS, F.FAIXA_GRCI, F.SAL_BASE, F.AUT_TERC, F.P_IRRF_AUTONOMO, F.TRIM_GRCI,"
            " F.ABAT_GRCI, F.ALIQ_REMUN, F.ALIQUOTA"
            " FROM FP_FUNCIONARIO_SADE F WHERE F.ID = :ID");
        provider->setUpdateTable("FP_FUNCIONARIO_SADE");
        // The key goes by the alias the select gives it, ID_FUNC_SADE, since that is the field
        // name the rows in tab carry.
        provider->setKeyFields("ID_FUNC_SADE");
        provider->open(tab, {{"ID", chave}});
    }

    // Gives the row values of both families of columns, applies the rules of its kind, saves.
    void salvaComo(const QString& tipoSade)
    {
        abre(id);
        ASSERT_EQ(tab.recordCount(), 1);
        tab.edit();
        tab.fieldByName("TIPO_SADE").setValue(tipoSade);
        // Both families of columns get a value before the rules run, so a column found null
        // afterwards can only have been cleared by the rules, and one still filled was really left
        // alone.
        tab.fieldByName("ID_SINDICATO").setValue(77);
        tab.fieldByName("DIAS_CONTR_EXP1").setValue("45");
        tab.fieldByName("DIAS_CONTR_EXP2").setValue("45");
        tab.fieldByName("DATA_FIM_CONTR").setValue(QDate(2020, 5, 30));
        tab.fieldByName("LIVRO_FOLHA").setValue("001002");
        tab.fieldByName("NUM_FICHA").setValue("123");
        for (const char* c : {"PERC_BASE", "PERC_INSS", "SAL_BASE", "AUT_TERC", "ALIQ_REMUN", "ALIQUOTA"})
            tab.fieldByName(QLatin1String(c)).setValue(20);
        tab.fieldByName("FAIXA_GRPS").setValue("03");
        tab.fieldByName("FAIXA_GRCI").setValue("04");
        tab.fieldByName("ABAT_GRCI").setValue("S");
        tab.fieldByName("TRIM_GRCI").setValue("S");
        // The rules write into the row, so they run while it is still in edit state and before
        // post(); what applyUpdates() sends is then the row as the rules left it.
        AplicaRegrasDoTipo(tab, empresa);
        tab.post();
        ASSERT_TRUE(provider->applyUpdates(tab, 0).ok());
    }

    // Returns the columns that are null in the stored row, in the order given. A result equal to
    // the whole list therefore means all were cleared, and an empty one means none was. The names
    // are joined into the statement because SQL takes no parameter for a column name.
    QStringList nulas(const QStringList& colunas)
    {
        Transaction leitura(db());
        QStringList vazias;
        for (const QString& c : colunas)
            if (selectValue(leitura, "SELECT " + c + " FROM FP_FUNCIONARIO_SADE WHERE ID = :ID", {{"ID", id}}).isNull())
                vazias << c;
        return vazias;
    }

    // Reads through a transaction of its own, so it shows what the save committed and not what tab
    // still holds in memory.
    QVariant stored(const QString& coluna)
    {
        Transaction leitura(db());
        return selectValue(leitura, "SELECT " + coluna + " FROM FP_FUNCIONARIO_SADE WHERE ID = :ID", {{"ID", id}});
    }

    // A column added to this list or the next needs a value in salvaComo() too; without one it
    // would be null for both kinds and fail the test that expects it kept.
    const QStringList doEmpregado{"ID_SINDICATO", "DIAS_CONTR_EXP1", "DIAS_CONTR_EXP2", "DATA_FIM_CONTR", "LIVRO_FOLHA",
                                  "NUM_FICHA"};
    const QStringList doSocio{"PERC_BASE", "PERC_INSS", "FAIXA_GRPS", "ALIQ_REMUN", "AUT_TERC",
                              "ALIQUOTA", "SAL_BASE", "FAIXA_GRCI", "ABAT_GRCI", "TRIM_GRCI"};
    qint64 empresa = -1;
    qint64 id = -1;
    // Declared before the provider, which is built on *tr: members are destroyed in reverse order,
    // so the provider goes before its transaction.
    std::unique_ptr<Transaction> tr;
    std::unique_ptr<DataSetProvider> provider;
    RecordSet tab;
};

TEST_F(RegrasDoTipo, aPartnerLosesUnionContractAndRegisterButKeepsItsContribution)
{
    salvaComo("1");
    EXPECT_EQ(stored("TIPO").toString(), "S");
    // The two checks work as a pair: the first shows that the employee's columns were all cleared,
    // the second that the clearing did not reach the partner's own. The streamed list names the
    // columns wrongly lost.
    EXPECT_EQ(nulas(doEmpregado), doEmpregado);
    EXPECT_TRUE(nulas(doSocio).isEmpty()) << qPrintable(nulas(doSocio).join(','));
}

TEST_F(RegrasDoTipo, anEmployeeLosesThePartnerContributionFields)
{
    salvaComo("0");
    EXPECT_EQ(stored("TIPO").toString(), "F");
    EXPECT_EQ(nulas(doSocio), doSocio);
    EXPECT_TRUE(nulas(doEmpregado).isEmpty()) << qPrintable(nulas(doEmpregado).join(','));
}

TEST_F(RegrasDoTipo, aNewRowStartsWithItsDefaultsAndTheOpenersCompany)
{
    abre(-1);
    tab.append();
    DefaultsFuncionarioSADE(tab, empresa);
    EXPECT_EQ(tab.fieldByName("ID_FUNC_SADE").asInt64(), -1);
    EXPECT_EQ(tab.fieldByName("ID_EMPRESA").asInt64(), empresa);
    EXPECT_EQ(tab.fieldByName("TIPO_SADE").asString(), "0");
    EXPECT_EQ(tab.fieldByName("ABAT_GRCI").asString(), "N");
    EXPECT_EQ(tab.fieldByName("TRIM_GRCI").asString(), "N");
    // Null is checked apart from the value, so a column left empty cannot pass as a default of 0.
    for (const char* c : {"JORNADA_SEMANAL", "DEPENDENTE_SF", "DEPENDENTE_IR", "PERC_BASE", "PERC_INSS", "ALIQ_REMUN",
                          "AUT_TERC", "P_IRRF_AUTONOMO", "ALIQUOTA", "SAL_BASE"}) {
        EXPECT_FALSE(tab.fieldByName(QLatin1String(c)).isNull()) << c;
        EXPECT_EQ(tab.fieldByName(QLatin1String(c)).asDouble(), 0.0) << c;
    }
    // The letter has no default because it follows from the kind, and the rules fill it in later.
    // The admission date is left for the user.
    EXPECT_TRUE(tab.fieldByName("TIPO").isNull());
    EXPECT_TRUE(tab.fieldByName("DATA_ADMISSAO").isNull());
    // a domestic worker saved without TIPO gets 'S'; the company stays the opener's
    tab.fieldByName("TIPO_SADE").setValue("3");
    tab.fieldByName("CODIGO").setValue("00012");
    tab.fieldByName("ID_PESSOAS").setValue(selectValue(*tr, "SELECT MIN(ID) FROM GE_PESSOAS"));
    // Clearing the company shows that the rules put it back from their argument and do not depend
    // on the default set earlier.
    tab.fieldByName("ID_EMPRESA").clear();
    AplicaRegrasDoTipo(tab, empresa);
    EXPECT_EQ(tab.fieldByName("TIPO").asString(), "S");
    EXPECT_EQ(tab.fieldByName("ID_EMPRESA").asInt64(), empresa);
    tab.post();
    ASSERT_TRUE(provider->applyUpdates(tab, 0).ok());
    Transaction leitura(db());
    // SetUp() already stored a row with code 00012, so a count of 2 means the new row was added
    // beside it and did not replace it.
    EXPECT_EQ(selectValue(leitura, "SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE WHERE CODIGO = '00012'").toInt(), 2);
}

TEST_F(RegrasDoTipo, aNewPersonSavedWithOnlyAShortNameTakesItAsFullName)
{
    Transaction t(db());
    DataSetProvider pessoas(t);
    pessoas.setSelectSql("SELECT P.ID, P.NOME_RED, P.NOME, P.SEXO, P.ALVARA, P.RG, P.RG_NAOFORMATADO"
                         " FROM GE_PESSOAS P WHERE (P.id = :id)");
    pessoas.setUpdateTable("GE_PESSOAS");
    pessoas.setKeyFields("ID");
    RecordSet p;
    // No person has the ID -1, so the set opens empty and the appended row is its only one.
    pessoas.open(p, {{"id", -1}});
    p.append();
    DefaultsPessoa(p);
    EXPECT_EQ(p.fieldByName("SEXO").asString(), "M");
    EXPECT_EQ(p.fieldByName("ALVARA").asString(), "N");
    p.fieldByName("ID").setValue(generatorValue(t, "GEN_GE_PESSOAS_ID"));
    p.fieldByName("NOME_RED").setValue("ANA LIMA");
    p.fieldByName("RG").setValue("12.345.678-X");
    // Runs before post() so that the derived columns are saved with the row: NOME takes the short
    // name "ANA LIMA", and RG_NAOFORMATADO keeps only the digits of "12.345.678-X", dropping the
    // dots, the dash and the letter.
    CompletaPessoa(p);
    p.post();
    ASSERT_TRUE(pessoas.applyUpdates(p, 0).ok());
    Transaction leitura(db());
    EXPECT_EQ(selectValue(leitura, "SELECT NOME FROM GE_PESSOAS WHERE NOME_RED = 'ANA LIMA'").toString(), "ANA LIMA");
    EXPECT_EQ(selectValue(leitura, "SELECT RG_NAOFORMATADO FROM GE_PESSOAS WHERE NOME_RED = 'ANA LIMA'").toString(),
              "12345678");
}

TEST_F(RegrasDoTipo, aFullNameTypedIsKept)
{
    // An in-memory set with just the two name columns is enough here, which also means
    // CompletaPessoa() has to cope with a row that has no RG columns.
    RecordSet p;
    p.addField("NOME_RED", FieldType::String, 30);
    p.addField("NOME", FieldType::String, 70);
    p.createDataSet();
    p.append();
    p.fieldByName("NOME_RED").setValue("ANA LIMA");
    p.fieldByName("NOME").setValue("ANA MARIA LIMA");
    CompletaPessoa(p);
    EXPECT_EQ(p.fieldByName("NOME").asString(), "ANA MARIA LIMA");
}

}  // namespace
