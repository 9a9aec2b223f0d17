// What the DIRF reads of a company's year: the beneficiaries by revenue code with the reason of
// each one left out, the branches that share the CNPJ root, the declarant, and the stored
// description of other exempt income.
#include "support/DirfExemplo.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

#include <gtest/gtest.h>

using namespace testsupport;
namespace ex = testsupport::exemplo;

namespace {

QString s(const char* texto) { return QString::fromUtf8(texto); }

class DirfDbTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ids = insereDirfExemplo(db());
    }

    // "code|CPF|name|declared|reason|company" of GET_FILIAL_DIRF, in its order; no code: the call
    // with three inputs.
    QStringList beneficiarios(const char* filial, const char* ano = "2010", const char* codigo = nullptr)
    {
        const QString colunas = QStringLiteral(
            "codigo_receita || '|' || coalesce(doc_func, '-') || '|' || nome_func || '|' || bimporta || '|'"
            " || coalesce(tipo_msg, '-') || '|' || cod_emp");
        const QString sql = codigo ? QStringLiteral("select %1 from get_filial_dirf(:E, :F, :A, :C)")
                                   : QStringLiteral("select %1 from get_filial_dirf(:E, :F, :A)");
        QVariantMap p{{"E", QString::number(ids.movimento.empresa)}, {"F", s(filial)}, {"A", s(ano)}};
        if (codigo)
            p.insert("C", s(codigo));
        return valoresSql(db(), sql.arg(colunas), p);
    }

    ex::IdsDirf ids;
};

TEST_F(DirfDbTest, theBeneficiariesOfTheYearByRevenueCodeWithTheReasonOfEachOneLeftOut)
{
    const QStringList semFiliais{
        s("0561|-|BRUNO COSTA|N|D|0001"),
        s("0561|11144477735|ANA  MARIA DE SÃO JOSÉ|S|-|0001"),
        s("0561|22233344405|CARLA DIAS|N|M|0001"),
        s("0561|33344455508|DANIEL SÓCIO|S|-|0001"),
        s("0588|44455566619|EDUARDO AUTÔNOMO|N|M|0001"),
        s("0588|55566677720|FÁBIO ESTAGIÁRIO|N|S|0001"),
    };
    EXPECT_EQ(beneficiarios("N"), semFiliais);
    // one code at a time, as the form asks
    EXPECT_EQ(beneficiarios("N", "2010", "0561"), semFiliais.mid(0, 4));
    EXPECT_EQ(beneficiarios("N", "2010", "0588"), semFiliais.mid(4));
    // the branch of the same root comes in, the other root never
    QStringList comFiliais = semFiliais;
    comFiliais.insert(4, s("0561|66677788830|GABRIEL FILIAL|S|-|0002"));
    EXPECT_EQ(beneficiarios("S"), comFiliais);
    // a year without payments has nobody
    EXPECT_TRUE(beneficiarios("S", "2011").isEmpty());
}

TEST_F(DirfDbTest, theMinimumIsTheCompanysParameterAndAPersonInTwoEstablishmentsIsOneBeneficiary)
{
    // without a minimum, Carla's and Eduardo's income is declared

    executaSql(db(), QStringLiteral("DELETE FROM FP_PARAMETRO_VALORES WHERE ID_PARAMETRO = 440"));
    EXPECT_EQ(beneficiarios("N", "2010", "0588"),
              (QStringList{s("0588|44455566619|EDUARDO AUTÔNOMO|S|-|0001"), s("0588|55566677720|FÁBIO ESTAGIÁRIO|N|S|0001")}));
    // the company's own value, by date, wins over the general one
    executaSql(db(), QStringLiteral("INSERT INTO FP_PARAMETRO_VALORES (ID_PARAMETRO, VALOR) VALUES (440, '100,00')"));
    executaSql(db(), QStringLiteral("INSERT INTO FP_PARAMETRO_VALORES (ID_PARAMETRO, ID_EMPRESA, DATA, VALOR)"
                                    " VALUES (440, :E, '2010-01-01', ' 1000,01')"),
               {{"E", ids.movimento.empresa}});
    EXPECT_EQ(beneficiarios("N", "2010", "0588").first(), s("0588|44455566619|EDUARDO AUTÔNOMO|N|M|0001"));

    // Gabriel also works at the head office, without tax there: one row, declared for the tax
    // withheld at the branch, named as first registered
    executaSql(db(), QStringLiteral("UPDATE GE_PESSOAS SET DOCUMENTO = :D WHERE ID ="
                                    " (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)"),
               {{"D", ex::CpfGabriel}, {"F", ids.movimento.pessoas.at(ex::Pessoa::Carla)}});
    const QStringList linhas = beneficiarios("S", "2010", "0561");
    EXPECT_EQ(linhas.filter(ex::CpfGabriel), QStringList{s("0561|66677788830|CARLA DIAS|S|-|0001")});
    EXPECT_EQ(beneficiarios("N", "2010", "0561").filter(ex::CpfGabriel), QStringList{s("0561|66677788830|CARLA DIAS|N|M|0001")});
}

TEST_F(DirfDbTest, theDeclarantIsMissingForACompanyClosedBeforeTheYear)
{
    const auto declarante = [&](const char* ano) {
        return valoresSqlComListas(
            db(),
            QStringLiteral("select nome_empresa || '|' || num_doc_empresa || '|' || identificador_registro || '|'"
                           " || identificador_situacao || '|' || trim(data_evento) || '|' || coalesce(num_doc_resp, '-')"
                           " from dirf_declarante(:A)"),
            {{"A", s(ano)}}, {{"EMPRESAS", QString::number(ids.movimento.empresa) + u'|'}});
    };
    EXPECT_EQ(declarante("2010"), QStringList{s("EMPRESA EXEMPLO LTDA|12345678000195|DECPJ|N||77788899941")});
    executaSql(db(), QStringLiteral("UPDATE GE_EMPRESAS_FOLHA SET DATA_ENCERRAMENTO = '2010-12-31' WHERE ID_EMPRESA = :E"),
               {{"E", ids.movimento.empresa}});
    EXPECT_EQ(declarante("2010"), QStringList{s("EMPRESA EXEMPLO LTDA|12345678000195|DECPJ|S|31122010|77788899941")});
    EXPECT_TRUE(declarante("2011").isEmpty());
    executaSql(db(), QStringLiteral("UPDATE GE_EMPRESAS SET TIPO_DOC = '1', NUM_DOC = '12345678909' WHERE ID = :E"),
               {{"E", ids.movimento.empresa}});
    EXPECT_EQ(declarante("2010"), QStringList{s("EMPRESA EXEMPLO LTDA|12345678909|DECPF|S|31122010|77788899941")});
}

TEST_F(DirfDbTest, theMonthlyValuesByPaymentMonthWithTheThirteenthApart)
{
    insereIsentosDirfExemplo(db(), ids);
    const auto mensais = [&](const QString& cpf, const char* filial, qint64 empresa) {
        return valoresSql(db(),
                          QStringLiteral("select meses || ':' || rendtrib || '/' || prevoficial || '/' || irrf || '/'"
                                         " || pensao_alimenticia || '/' || rend_isentos_outros || '/' || inf_complementares"
                                         " || '/' || fapi_prevprivada from dirf_integra_valores_mensais(2010, :D, :F, :E)"),
                          {{"D", cpf}, {"F", s(filial)}, {"E", empresa}});
    };
    QStringList ana;
    for (int mes = 1; mes <= 13; ++mes)
        ana << QStringLiteral("%1:0.00/0.00/0.00/0.00/0.00/0.00/0.00").arg(mes);
    // the monthly payroll of March, paid on 5 April; the advance paid in March has no DIRF event
    ana[3] = s("4:3000.00/330.00/119.56/0.00/0.00/0.00/0.00");
    ana[5] = s("6:0.00/0.00/0.00/45.50/80.00/150.25/0.00");
    // the 13th salary and its INSS, whatever month paid
    ana[12] = s("13:750.00/60.00/0.00/0.00/0.00/0.00/0.00");
    EXPECT_EQ(mensais(ex::CpfAna, "N", ids.movimento.empresa).join(u' ').toStdString(), ana.join(u' ').toStdString());
    // the branch's employee counts under the head office only with the branches
    EXPECT_EQ(mensais(ex::CpfGabriel, "S", ids.movimento.empresa).at(5), s("6:5000.00/0.00/505.64/0.00/0.00/0.00/0.00"));
    EXPECT_EQ(mensais(ex::CpfGabriel, "N", ids.movimento.empresa).at(5), s("6:0.00/0.00/0.00/0.00/0.00/0.00/0.00"));
}

TEST_F(DirfDbTest, aModuleKeepsOneDescription)
{
    executaSql(db(), QStringLiteral("INSERT INTO FP_DESCRICAO (ID_MODULO, DESCRICAO) VALUES (1, 'BOLSA ESTUDO')"));
    EXPECT_THROW(executaSql(db(), QStringLiteral("INSERT INTO FP_DESCRICAO (ID_MODULO, DESCRICAO) VALUES (1, 'OUTRA')")),
                 vcl::UniqueKeyError);
    EXPECT_THROW(executaSql(db(), QStringLiteral("INSERT INTO FP_DESCRICAO (ID_MODULO, DESCRICAO) VALUES (2, :D)"),
                            {{"D", QString(61, u'X')}}),
                 vcl::DatabaseError);
    EXPECT_EQ(valorSql(db(), QStringLiteral("select descricao from fp_descricao where id_modulo = 1")).toString(),
              s("BOLSA ESTUDO"));
}

TEST_F(DirfDbTest, theBeneficiariesOnceEachByCpfWithTheirCodeAndThoseWithoutCpfEachApart)
{
    const auto totais = [&](const char* filial) {
        return valoresSql(db(),
                          QStringLiteral("select doc_func || '|' || codigo || '|' || nome_func || '|' || bimporta"
                                         " from totais_parametros_dirf(:E, :F, 2010) order by doc_func nulls first, codigo"),
                          {{"E", QString::number(ids.movimento.empresa)}, {"F", s(filial)}});
    };
    QStringList esperado{
        s("|00002|BRUNO COSTA|N"),           s("11144477735|00001|ANA  MARIA DE SÃO JOSÉ|S"),
        s("22233344405|00003|CARLA DIAS|N"), s("33344455508|00004|DANIEL SÓCIO|S"),
        s("44455566619|00005|EDUARDO AUTÔNOMO|N"), s("55566677720|00006|FÁBIO ESTAGIÁRIO|N"),
    };
    EXPECT_EQ(totais("N"), esperado);
    esperado << s("66677788830|00001|GABRIEL FILIAL|S");
    EXPECT_EQ(totais("S"), esperado);

    // a CPF under both revenue codes is one beneficiary, declared since it is under one; a zero CPF
    // is a person without one
    const auto cpf = [&](ex::Pessoa p, const QString& documento) {
        executaSql(db(), QStringLiteral("UPDATE GE_PESSOAS SET DOCUMENTO = :D WHERE ID ="
                                        " (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)"),
                   {{"D", documento}, {"F", ids.movimento.pessoas.at(p)}});
    };
    cpf(ex::Pessoa::Autonomo, ex::CpfAna);
    cpf(ex::Pessoa::Carla, QStringLiteral("00000000000"));
    EXPECT_EQ(totais("N"), (QStringList{s("|00002|BRUNO COSTA|N"), s("|00003|CARLA DIAS|N"),
                                        s("11144477735|00001|ANA  MARIA DE SÃO JOSÉ|S"), s("33344455508|00004|DANIEL SÓCIO|S"),
                                        s("55566677720|00006|FÁBIO ESTAGIÁRIO|N")}));
}

TEST_F(DirfDbTest, theMonthlyValuesOfTheFixedWidthFileWithTheDeductionsSummed)
{
    insereIsentosDirfExemplo(db(), ids);
    const QStringList meses = valoresSql(
        db(),
        QStringLiteral("select meses || ':' || rendtrib || '/' || deducao || '/' || irrf || '/' || prevoficial || '/'"
                       " || dependentes || '/' || pensao_alimenticia || '/' || fapi_prevprivada"
                       " from dados_integra_dirf(2010, :D, 'N', :E)"),
        {{"D", ex::CpfAna}, {"E", QString::number(ids.movimento.empresa)}});
    QStringList esperado;
    for (int mes = 1; mes <= 13; ++mes)
        esperado << QStringLiteral("%1:0.00/0.00/0.00/0.00/0.00/0.00/0.00").arg(mes);
    esperado[3] = s("4:3000.00/330.00/119.56/330.00/0.00/0.00/0.00");
    esperado[5] = s("6:0.00/45.50/0.00/0.00/0.00/45.50/0.00");
    esperado[12] = s("13:750.00/60.00/0.00/60.00/0.00/0.00/0.00");
    EXPECT_EQ(meses.join(u' ').toStdString(), esperado.join(u' ').toStdString());
}

// A CPF is its digits whatever mask or blanks it was stored with: the persons of one CPF are one
// beneficiary, in the order of the digits, their months summed, and the income statement keys them
// as the DIRF does.
TEST_F(DirfDbTest, aBeneficiaryIsHerCpfsDigitsWhateverItsMaskInTheirOrder)
{
    const auto cpf = [&](ex::Pessoa p, const QString& documento) {
        executaSql(db(), QStringLiteral("UPDATE GE_PESSOAS SET DOCUMENTO = :D WHERE ID ="
                                        " (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)"),
                   {{"D", documento}, {"F", ids.movimento.pessoas.at(p)}});
    };
    const auto meses = [&](const QString& documento) {
        return valoresSql(db(),
                          QStringLiteral("select rendtrib || '/' || deducao || '/' || irrf from dados_integra_dirf(2010, :D, 'N', :E)"),
                          {{"D", documento}, {"E", QString::number(ids.movimento.empresa)}});
    };
    // what each of the two declares alone, summed month by month
    const QStringList ana = meses(ex::CpfAna), socio = meses(ex::CpfSocio);
    ASSERT_EQ(ana.size(), 13);
    ASSERT_EQ(socio.size(), 13);
    QStringList somados;
    for (int m = 0; m < 13; ++m) {
        const QStringList a = ana[m].split(u'/'), b = socio[m].split(u'/');
        QStringList soma;
        for (int i = 0; i < 3; ++i)
            soma << QString::number(a[i].toDouble() + b[i].toDouble(), 'f', 2);
        somados << soma.join(u'/');
    }

    // the partner under Ana's CPF with its mask, Carla's without its leading zeros and with blanks
    cpf(ex::Pessoa::Socio, QStringLiteral("111.444.777-35"));
    cpf(ex::Pessoa::Carla, QStringLiteral(" 2.333.444 05"));
    EXPECT_EQ(beneficiarios("N"), (QStringList{
                                      s("0561|-|BRUNO COSTA|N|D|0001"),
                                      s("0561|00233344405|CARLA DIAS|N|M|0001"),
                                      s("0561|11144477735|ANA  MARIA DE SÃO JOSÉ|S|-|0001"),
                                      s("0588|44455566619|EDUARDO AUTÔNOMO|N|M|0001"),
                                      s("0588|55566677720|FÁBIO ESTAGIÁRIO|N|S|0001"),
                                  }));
    EXPECT_EQ(meses(ex::CpfAna), somados);
    insereRendimentosDirfExemplo(db(), ids);
    EXPECT_EQ(valoresSql(db(), QStringLiteral("select distinct coalesce(doc_func, '-') from get_filial_rendimentos(:E, 'N',"
                                              " '2010-01-01', '2010-12-31', '02') order by 1"),
                         {{"E", QString::number(ids.movimento.empresa)}}),
              (QStringList{s("-"), s("00233344405"), ex::CpfAna}));
}

TEST_F(DirfDbTest, theYearsValueOfEachBeneficiaryOnEachLineOfTheLayout)
{
    insereRendimentosDirfExemplo(db(), ids);
    const auto rendimentos = [&](const char* filial, int ano, const char* layout) {
        return valoresSql(db(),
                          QStringLiteral("select coalesce(doc_func, '-') || '|' || nome_func || '|' || tipo || '|'"
                                         " || cod_grupo || '/' || cod_linha || '|' || valorevento"
                                         " from get_filial_rendimentos(:E, :F, :I, :T, :L)"
                                         " order by doc_func nulls first, cod_grupo, cod_linha"),
                          {{"E", QString::number(ids.movimento.empresa)}, {"F", s(filial)}, {"I", QDate(ano, 1, 1)},
                           {"T", QDate(ano, 12, 31)}, {"L", s(layout)}});
    };
    // a line's events summed over the year's payments; a line without value has no row
    const QStringList semFiliais{
        s("-|BRUNO COSTA|F|03/01|750.00"),
        s("11144477735|ANA  MARIA DE SÃO JOSÉ|F|03/01|3000.00"),
        s("11144477735|ANA  MARIA DE SÃO JOSÉ|F|03/03|1000.00"),
        s("11144477735|ANA  MARIA DE SÃO JOSÉ|F|04/07|80.00"),
        s("11144477735|ANA  MARIA DE SÃO JOSÉ|F|05/03|234.56"),
        s("11144477735|ANA  MARIA DE SÃO JOSÉ|F|06/08|99.99"),
        s("22233344405|CARLA DIAS|F|03/01|900.00"),
        s("33344455508|DANIEL SÓCIO|S|03/01|5000.00"),
    };
    EXPECT_EQ(rendimentos("N", 2010, "02"), semFiliais);
    QStringList comFiliais = semFiliais;
    comFiliais << s("66677788830|GABRIEL FILIAL|F|03/01|2000.00") << s("66677788830|GABRIEL FILIAL|F|04/07|10.50");
    EXPECT_EQ(rendimentos("S", 2010, "02"), comFiliais);
    // what was paid in January belongs to that year; another layout adds up other events
    EXPECT_EQ(rendimentos("N", 2011, "02"), QStringList{s("11144477735|ANA  MARIA DE SÃO JOSÉ|F|03/01|777.77")});
    EXPECT_TRUE(rendimentos("N", 2010, "03").isEmpty());
}

}  // namespace
