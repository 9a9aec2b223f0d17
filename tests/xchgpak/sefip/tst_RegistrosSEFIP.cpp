// The SEFIP file's header, company, additional-data and trailer records, built from the rows the
// file reads of a real database (the sample month, with its family allowance and maternity pay)
// and compared field by field with the layout's table.
#include "sefip/UnitRegistrosSEFIP.h"

#include "db/FbDatabase.h"
#include "helpers/UnitFuncoes.h"
#include "support/Cadastros.h"
#include "support/MovimentoExemplo.h"
#include "support/SefipExemplo.h"
#include "support/RegistroEsperado.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace testsupport;
using namespace testsupport::campos;
namespace ex = testsupport::exemplo;

namespace {

// The text opens with blanks where the other modality used here opens with "9", and the header
// expects just that first character: " " here, "9" for the confirmation case.
const QString ModalidadePadrao = PadR(s("  -  Recolhimento FGTS e declaracao a Previdência"), 56);

// Month 13 stands for the 13th salary. The year is fixed at 2010, and the two payment dates stay
// unset, which the header shows as eight blanks. Tests overwrite the fields they vary.
TParametrosSEFIP parametros(int mes, const char* codigo)
{
    TParametrosSEFIP p;
    p.mes = mes;
    p.ano = 2010;
    p.codigo = s(codigo);
    p.tipoFgts = s("1 -  NO PRAZO");
    p.tipoInss = s("1 -  NO PRAZO");
    p.modalidade = ModalidadePadrao;
    p.cnpjFornecedor = QStringLiteral("99888777000100");
    return p;
}

// The sample company 0001 (a CNPJ) with its address, FGTS account and code 115, and company 0002
// whose CNPJ has 13 digits. Ana, Carla and the partner get family
// allowance (1.000,00 + 224,56 + 10,00 outside any taker), Bruno 50,00 under the administration,
// a service taker under its own CNPJ; Carla maternity pay of 900,00, Bruno 100,00 under the taker,
// and 300,00 on her 13th salary.
class RegistrosSefipTest : public DatabaseTest {
protected:
    // The base class goes first because the inserts need its database, and insereMovimentoExemplo
    // comes next because the later statements use the ids it returns. The payroll lines are added
    // last, once the taker and both companies are in place.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ids = insereMovimentoExemplo(db());
        // The agency code has five characters, but record 10 has four positions for it at 298, so
        // the expected field is "1234". The bank is found by its code, which fills position 295.
        executaSql(db(), QStringLiteral(
                             "INSERT INTO GE_AGENCIAS (ID, CODIGO, DESCRICAO, ID_BANCO) SELECT 1, '1234X', 'CENTRO', ID FROM"
                             " GE_BANCOS WHERE CODIGO = '104'"));
        // The accent, the doubled blanks and the blank inside the telephone are deliberate: the
        // record must show "COMERCIO EXEMPLO LTDA", "BELA VISTA" and "001132323232". The short
        // name differs from the full one so that using the wrong column fails the comparison.
        executaSql(db(), s("UPDATE GE_EMPRESAS SET NOME = 'COMÉRCIO  EXEMPLO LTDA', NOME_RED = 'EXEMPLO', TIPO_DOC = '3',"
                           " NUM_DOC = '12345678000195', ENDERECO = 'PAULISTA', NUMERO = '1000', BAIRRO = 'BELA  VISTA',"
                           " CEP = '01310100', DDD = '11', TELEFONE = '3232 3232', SIMPLES = '0',"
                           " ID_LOGRADOURO = (SELECT ID FROM GE_LOGRADOURO WHERE DESCRICAO = 'AVENIDA'),"
                           " ID_CIDADE = (SELECT ID FROM GE_CIDADES WHERE CODIGO = '3550308'),"
                           " ID_CNAE = (SELECT ID FROM FP_CNAE WHERE CODIGO = '4711301') WHERE ID = :E"),
                   {{"E", ids.empresa}});
        // These settings fill the centralisation, agency, account and GPS fields of record 10. The
        // two codes are stored as ids, so idHelp supplies them from the codes "115" and "2003".
        executaSql(db(), QStringLiteral("UPDATE GE_EMPRESAS_FOLHA SET SEFIP_TP_CENTRAL = '1', SEFIP_ID_AGENCIA = 1,"
                                        " SEFIP_CONTA = '55501', SEFIP_ID_COD_REC_FGTS = :C, ID_GPS = :G WHERE ID_EMPRESA = :E"),
                   {{"C", idHelp(db(), 201, QStringLiteral("115"))}, {"G", idHelp(db(), 4, QStringLiteral("2003"))},
                    {"E", ids.empresa}});
        // The starting point is FPAS 515 at 2 % without Simples. Tests that need another
        // combination call the same helper again.
        empresaFpas("000515", "2.00");
        // The second company has no payroll lines. It gives the queries a neighbour whose document
        // nearly matches the first one's, so totals given to the wrong company show up.
        segunda = insereEmpresa(db(), QStringLiteral("0002"), QStringLiteral("VIZINHA LTDA"));
        executaSql(db(), QStringLiteral("UPDATE GE_EMPRESAS SET TIPO_DOC = '3', NUM_DOC = '1234567000195', CEP = '01310200',"
                                        " ENDERECO = 'RUA AUGUSTA 10', BAIRRO = 'CONSOLACAO',"
                                        " ID_CNAE = (SELECT ID FROM FP_CNAE WHERE CODIGO = '4711301') WHERE ID = :E"),
                   {{"E", segunda}});
        // As a taker with a CNPJ of its own, this cost centre keeps Bruno's lines out of the
        // company's totals. One test later gives it the company's CNPJ to see the difference.
        executaSql(db(), QStringLiteral("UPDATE FP_CENTRO_CUSTO SET TOMADOR = 'S', TIPO_DOC = '3', NUM_DOC = '98765432000198'"
                                        " WHERE ID = :C"),
                   {{"C", ids.centros.at(ex::Centro::Administracao)}});
        using P = ex::Pessoa;
        using C = ex::Centro;
        // Amounts are in cents. Event 2050 outside the taker adds up to 100000 + 22456 + 1000 =
        // 123456, and Bruno's 5000 stays out. Event 6950 leaves 90000 for Carla without Bruno's
        // 10000, and event 7000 gives the 30000 of the 13th salary. The expected amounts of the
        // tests below come from these rows.
        const ex::Linha linhas[] = {
            {P::Ana, ex::Mensal, C::Producao, 2050, ex::SemValor, ex::reais(100000), ex::SemValor},
            {P::Carla, ex::Mensal, C::Producao, 2050, ex::SemValor, ex::reais(22456), ex::SemValor},
            {P::Socio, ex::Mensal, C::Nenhum, 2050, ex::SemValor, ex::reais(1000), ex::SemValor},
            {P::Bruno, ex::Mensal, C::Administracao, 2050, ex::SemValor, ex::reais(5000), ex::SemValor},
            {P::Carla, ex::Mensal, C::Producao, 6950, ex::SemValor, ex::reais(90000), ex::SemValor},
            {P::Bruno, ex::Mensal, C::Administracao, 6950, ex::SemValor, ex::reais(10000), ex::SemValor},
            {P::Carla, ex::DecimoTerceiro, C::Producao, 7000, ex::SemValor, ex::reais(30000), ex::SemValor},
        };
        for (const ex::Linha& l : linhas)
            insereLinhaExemplo(db(), ids, l);
    }

    // Sets the rate, the FPAS and the Simples option together. Leaving out the last argument puts
    // Simples back to "0", so a call never keeps the option of an earlier one.
    void empresaFpas(const char* codigo, const char* rat, const char* simples = "0")
    {
        // The rate is stored on the FPAS row itself, not on the company, so it changes for
        // whichever company is linked to that FPAS.
        executaSql(db(), QStringLiteral("UPDATE FP_FPAS SET PERC_SAT = :R WHERE CODIGO = :C"),
                   {{"R", s(rat)}, {"C", s(codigo)}});
        executaSql(db(), QStringLiteral("UPDATE GE_EMPRESAS_FOLHA SET ID_FPAS = (SELECT ID FROM FP_FPAS WHERE CODIGO = :C)"
                                        " WHERE ID_EMPRESA = :E"),
                   {{"C", s(codigo)}, {"E", ids.empresa}});
        // Simples belongs to the company's main row, while the FPAS link above is in its payroll
        // settings; both must change for a case to be complete.
        executaSql(db(), QStringLiteral("UPDATE GE_EMPRESAS SET SIMPLES = :S WHERE ID = :E"), {{"S", s(simples)}, {"E", ids.empresa}});
    }

    // Chooses both companies and all the sample's persons, and leaves the cost centres empty,
    // which means no filter by centre. Tests take a copy and narrow it.
    TSelecaoSEFIP selecao() const
    {
        TSelecaoSEFIP sel;
        sel.empresas = {ids.empresa, segunda};
        // The map's key is not needed here; the selection holds database ids.
        for (const auto& [pessoa, id] : ids.pessoas)
            sel.funcionarios.push_back(id);
        return sel;
    }

    // Record 10 of each chosen company, with the totals the file reads for them.
    QStringList registros10(const TParametrosSEFIP& p, const TSelecaoSEFIP& sel)
    {
        // The transaction lives for one call, so it is closed before a test updates the data and
        // asks for the records again.
        vcl::Transaction tr(db());
        // Both totals are read once for the whole selection and then handed to each company's
        // record, which finds its own amount by document.
        const TValoresSEFIP familia = SelecionaFuncDadosReg10(tr, p, sel);
        const TValoresSEFIP maternidade = SelecionaFuncDadosMater10(tr, p, sel);
        QStringList r;
        // The records follow the order of this query, not that of the selection: company 0002 is
        // chosen second but comes first.
        for (const TEmpresaSEFIP& e : SelecionaFuncionarioReg10(tr, p, sel.empresas))
            r << registroTipo10(p, e, familia, maternidade);
        return r;
    }
    // Company 0001 is the second record. If fewer records come back, value(1) gives an empty
    // string, so the comparison fails instead of reading out of range.
    QString registroDaEmpresa(const TParametrosSEFIP& p) { return registros10(p, selecao()).value(1); }

    // Filled by SetUp for each test; the id below holds -1 until the second company is inserted.
    ex::Ids ids;
    qint64 segunda = -1;
};

// Record 00 of the responsible person 0007 under these inputs.
std::vector<CampoEsperado> esperado00(const char* competencia, const char* codigo, const char* indicador,
                                      const char* modalidade, const char* dataFgts, const char* inss, const char* dataInss)
{
    // Each entry is a position counted from 1, a length and the text. The entries follow on
    // without gaps up to the "*" at 360, so the whole line is checked. Numbers are filled with
    // zeros on the left: the 11-digit CPF takes 14 positions and the telephone 12.
    return {{1, 2, "00"},
            {3, 51, Space(51)},
            {54, 1, "1"},
            {55, 1, "3"},
            {56, 14, "00012345678909"},
            {70, 30, b("JOSE DA SILVA CONTABILIDADE", 30)},
            {100, 20, b("MARIA", 20)},
            {120, 50, b("RUA DAS FLORES 10", 50)},
            {170, 20, b("CENTRO", 20)},
            {190, 8, "01001000"},
            {198, 20, b("SAO PAULO", 20)},
            {218, 2, "SP"},
            {220, 12, "001133334444"},
            {232, 60, b("rh_folha@exemplo.com.br", 60)},
            {292, 6, s(competencia)},
            {298, 3, s(codigo)},
            {301, 1, s(indicador)},
            {302, 1, s(modalidade)},
            {303, 8, s(dataFgts)},
            {311, 1, s(inss)},
            {312, 8, s(dataInss)},
            {320, 7, Space(7)},
            {327, 1, "1"},
            {328, 14, "99888777000100"},
            {342, 18, Space(18)},
            {360, 1, "*"}};
}

TEST_F(RegistrosSefipTest, theHeaderNamesTheResponsiblePersonTheCompetenceAndTheCollection)
{
    // The address is kept in parts, and the header joins them: 'RUA', 'DAS FLORES' and '10' become
    // "RUA DAS FLORES 10". The stored document type '1' is expected as "3" at position 55.
    executaSql(db(), s("INSERT INTO GE_RESPONSAVEIS (CODIGO, NOME, TIPO_DOC, NUM_DOC, CONTATO, ID_LOGRADOURO, ENDERECO, NUMERO,"
                       " BAIRRO, CEP, ID_MUNICIPIO, DDD, TELEFONE, E_MAIL) SELECT '0007', 'JOSÉ DA SILVA  CONTABILIDADE', '1',"
                       " '12345678909', 'MARIA', L.ID, 'DAS FLORES', '10', 'CENTRO', '01001000', C.ID, '11', '3333 4444',"
                       " 'rh_folha@exemplo.com.br' FROM GE_LOGRADOURO L, GE_CIDADES C WHERE L.DESCRICAO = 'RUA'"
                       " AND C.CODIGO = '3550308'"));
    vcl::Transaction tr(db());
    // The result is optional, and the assertion below must stop the test when it is empty, because
    // the rest dereferences it.
    const std::optional<TResponsavelSEFIP> r = SelecionaResponsavelReg00(tr, QStringLiteral("0007"));
    ASSERT_TRUE(r);
    // An unknown code gives an empty result, not an error.
    EXPECT_FALSE(SelecionaResponsavelReg00(tr, QStringLiteral("0008")));

    // Dates are expected as day, month and year, so 12 April 2010 is "12042010". The 13th salary
    // writes month 13 and leaves the FGTS indicator blank. Code 211 also leaves it blank, yet
    // still writes the FGTS date and both INSS fields.
    const struct {
        const char* caso;
        int mes;
        const char* codigo;
        const char* tipoFgts;
        QDate dataFgts;
        const char* tipoInss;
        QDate dataInss;
        QString modalidade;
        std::vector<CampoEsperado> esperado;
    } casos[] = {
        {"a month paid late, code 115", 3, "115", "2 -  FORA PRAZO", QDate(2010, 4, 12), "1 -  NO PRAZO", {}, ModalidadePadrao,
         esperado00("201003", "115", "2", " ", "12042010", "1", "        ")},
        {"the 13th salary", 13, "115", "1 -  NO PRAZO", {}, "1 -  NO PRAZO", {}, ModalidadePadrao,
         esperado00("201013", "115", " ", " ", "        ", "1", "        ")},
        {"code 211 declares no indicator", 3, "211", "2 -  FORA PRAZO", QDate(2010, 4, 12), "2 -  FORA PRAZO",
         QDate(2010, 4, 20), s("9 -  Confirmação Inf.anteriores: Rec/Dec FGTS, Dec INSS"),
         esperado00("201003", "211", " ", "9", "12042010", "2", "20042010")},
    };
    // Each case starts from fresh parameters, so no date or modality carries over from the one
    // before.
    for (const auto& c : casos) {
        TParametrosSEFIP p = parametros(c.mes, c.codigo);
        p.tipoFgts = s(c.tipoFgts);
        p.dataFgts = c.dataFgts;
        p.tipoInss = s(c.tipoInss);
        p.dataInss = c.dataInss;
        p.modalidade = c.modalidade;
        EXPECT_TRUE(RegistroIgual(registroTipo00(p, *r), c.esperado)) << c.caso;
    }

    // the person as typed: the layout's upper case without accents, and the e-mail address as it is
    TResponsavelSEFIP digitado = *r;
    // Covers what the stored row does not: lower case, a doubled blank next to an accent, and the
    // sign "º", which is expected as the letter "O" in "NO 5".
    digitado.nome = s("João  da Conceição nº 5");
    digitado.contato = s("maria");
    digitado.cidade = s("são  paulo");
    digitado.uf = s("sp");
    // The address keeps its capitals and its underscore, but the blank at the end is dropped.
    digitado.email = s("RH_Folha@Exemplo.com.br ");
    TParametrosSEFIP atrasado = parametros(3, "115");
    atrasado.tipoFgts = s("2 -  FORA PRAZO");
    atrasado.dataFgts = QDate(2010, 4, 12);
    // The contact, city and state were changed too, but their expected values stay those of the
    // base record: "maria" must come out as "MARIA", and "são  paulo" as "SAO PAULO". Just the
    // name and the e-mail address are replaced in the table.
    EXPECT_TRUE(RegistroIgual(registroTipo00(atrasado, digitado),
                              com(esperado00("201003", "115", "2", " ", "12042010", "1", "        "),
                                  {{70, 30, b("JOAO DA CONCEICAO NO 5", 30)}, {232, 60, b("RH_Folha@Exemplo.com.br", 60)}})));

    // without the supplier's CNPJ the file cannot be declared, nor with one whose check digits are
    // wrong, as no other CNPJ of the file goes
    const struct {
        const char* cnpj;
        const char* mensagem;
    } recusas[] = {
        {"", "Geração interrompida: Registro 00, campo CNPJ do fornecedor: informe em \"Configurações da Instalação\" "
             "(Arquivos) o CNPJ de 14 dígitos do fornecedor da folha de pagamento."},
        {"99888777000166", "Geração interrompida: Registro 00, campo CNPJ do fornecedor: \"99888777000166\" tem dígitos "
                           "verificadores errados; corrija-o em \"Configurações da Instalação\" (Arquivos)."},
    };
    for (const auto& c : recusas) {
        TParametrosSEFIP p = parametros(3, "115");
        p.cnpjFornecedor = s(c.cnpj);
        try {
            registroTipo00(p, *r);
            // Reached when nothing was thrown. It marks the test as failed but lets the loop try
            // the next CNPJ.
            ADD_FAILURE() << "a header with the supplier's CNPJ \"" << c.cnpj << '"';
        } catch (const TErroRegistro& e) {
            EXPECT_EQ(e.mensagem(), s(c.mensagem));
        }
    }
}

// Record 10 of company 0001 with these rate, Simples, FPAS, entities, GPS, exemption, family
// allowance and maternity fields.
std::vector<CampoEsperado> esperado10(const char* rat, const char* simples, const char* fpas, const char* terceiros,
                                      const char* gps, const char* isencao, QString familia, QString maternidade)
{
    // The fixed fields repeat what SetUp stores, so a change there must be made here too. Amounts
    // have 15 digits and no decimal separator: 1.234,56 is "000000000123456".
    return {{1, 2, "10"},
            {3, 1, "1"},
            {4, 14, "12345678000195"},
            {18, 36, zeros(36)},
            {54, 40, b("COMERCIO EXEMPLO LTDA", 40)},  // its name, not the short one; one blank between words
            {94, 50, b("AVENIDA PAULISTA 1000", 50)},
            {144, 20, b("BELA VISTA", 20)},
            {164, 8, "01310100"},
            {172, 20, b("SAO PAULO", 20)},
            {192, 2, "SP"},
            {194, 12, "001132323232"},
            {206, 1, "N"},
            {207, 7, "4711301"},
            {214, 1, "N"},
            {215, 2, s(rat)},
            {217, 1, "1"},
            {218, 1, s(simples)},
            {219, 3, s(fpas)},
            {222, 4, s(terceiros)},
            {226, 4, s(gps)},
            {230, 5, s(isencao)},
            {235, 15, familia},
            {250, 15, maternidade},
            {265, 15, zeros(15)},
            {280, 1, "0"},
            {281, 14, zeros(14)},
            {295, 3, "104"},
            {298, 4, "1234"},
            {302, 9, b("55501", 9)},
            {311, 45, zeros(45)},
            {356, 4, Space(4)},
            {360, 1, "*"}};
}

TEST_F(RegistrosSefipTest, theCompanyRecordDeclaresRatSimplesEntitiesAndAmountsByCodeAndFpas)
{
    const QString familia = QStringLiteral("000000000123456");
    const QString maternidade = QStringLiteral("000000000090000");
    // The rate is written times ten, so 1.50 gives "15", but Simples with FPAS 604 gives "00"
    // despite its 3.00. The stored Simples option "0" is declared as "1", "1" as "2", and "6"
    // stays "6". Blanks mean a field is not declared, which differs from the entities field's
    // "0000" for FPAS 868 and 639.
    const struct {
        const char* caso;
        int mes;
        const char* codigo;
        const char* fpas;
        const char* rat;
        const char* simples;
        std::vector<CampoEsperado> esperado;
    } casos[] = {
        {"code 640: no rate, Simples or entities", 3, "640", "000515", "2.00", "0",
         esperado10("  ", " ", "515", "    ", "    ", "     ", zeros(15), zeros(15))},
        {"Simples with FPAS 604", 3, "115", "000604", "3.00", "1",
         esperado10("00", "2", "604", "    ", "2003", "     ", familia, maternidade)},
        {"Simples with FPAS 507 at 2 %", 3, "115", "000507", "2.00", "1",
         esperado10("20", "2", "507", "    ", "2003", "     ", familia, maternidade)},
        {"FPAS 868 without Simples", 3, "115", "000868", "1.00", "0",
         esperado10("10", "1", "868", "0000", "2003", "     ", familia, maternidade)},
        {"a philanthropic entity's exemption", 3, "115", "000639", "1.50", "0",
         esperado10("15", "1", "639", "0000", "2003", "10000", familia, maternidade)},
        {"code 211: family allowance, no maternity pay", 3, "211", "000515", "2.00", "6",
         esperado10("20", "6", "515", "    ", "2003", "     ", familia, zeros(15))},
        {"code 155: maternity pay, no family allowance nor GPS code", 3, "155", "000515", "2.00", "0",
         esperado10("20", "1", "515", "0115", "    ", "     ", zeros(15), maternidade)},
        {"the 13th salary declares no amounts", 13, "115", "000515", "2.00", "0",
         esperado10("20", "1", "515", "0115", "2003", "     ", zeros(15), zeros(15))},
    };
    for (const auto& c : casos) {
        // Rate, FPAS and Simples are all set again for each case, so the order of the cases does
        // not matter.
        empresaFpas(c.fpas, c.rat, c.simples);
        EXPECT_TRUE(RegistroIgual(registroDaEmpresa(parametros(c.mes, c.codigo)), c.esperado)) << c.caso;
    }
}

// The RAT the company's settings in force hold is the file's rate, in place of its FPAS's, and is
// written as typed: the FAP that adjusts it is not the file's rate.
TEST_F(RegistrosSefipTest, theCompanysOwnRatInForceIsTheFilesRate)
{
    // The FPAS keeps 2 % while the row below holds 3, so the expected "30" shows which one was
    // used. Applying the FAP of 0.5 would give "15", and the FPAS's rate "20".
    empresaFpas("000515", "2.00");
    // The settings are dated January 2010, before the March competence of the test, so they are in
    // force for it.
    executaSql(db(), QStringLiteral("INSERT INTO GE_EMPRESAS_SIMPLES (ID_EMPRESA, DATA, SIMPLES, ID_GPS, ID_FPAS, RAT, FAP)"
                                    " VALUES (:E, '2010-01-01', '0', :G, (SELECT ID FROM FP_FPAS WHERE CODIGO = '000515'), 3, 0.5)"),
               {{"E", ids.empresa}, {"G", idHelp(db(), 4, QStringLiteral("2003"))}});
    EXPECT_TRUE(RegistroIgual(registroDaEmpresa(parametros(3, "115")),
                              esperado10("30", "1", "515", "0115", "2003", "     ", QStringLiteral("000000000123456"),
                                         QStringLiteral("000000000090000"))));
}

TEST_F(RegistrosSefipTest, aRateThatIsNotAWholeNumberOfItsUnitsStopsTheFileNamingTheCompany)
{
    // The field has two digits and counts tenths of a percent. 2.55 would be 25.5 tenths, which is
    // not whole, and 10.00 would be 100, which needs three digits. Both are refused instead of
    // being rounded or cut.
    const struct {
        const char* rat;
        const char* motivo;
    } casos[] = {
        {"2.55", "2,55 vezes 10 não é um número inteiro."},
        {"10.00", "\"100\" não cabe em 2 posições."},
    };
    for (const auto& c : casos) {
        empresaFpas("000515", c.rat);
        try {
            registroDaEmpresa(parametros(3, "115"));
            ADD_FAILURE() << c.rat;
        } catch (const TErroRegistro& e) {
            // The message quotes the company's name as stored, with its accent and doubled blank,
            // unlike the name in the record.
            EXPECT_EQ(e.mensagem(), s("Geração interrompida: Registro 10, campo Alíquota RAT (Empresa 0001 - COMÉRCIO  EXEMPLO "
                                      "LTDA): ") + s(c.motivo));
        }
    }
}

TEST_F(RegistrosSefipTest, theAmountsCountTheChosenPersonsAndCostCentresOutsideServiceTakers)
{
    const TParametrosSEFIP p = parametros(3, "115");
    // The layout counts positions from 1 and mid from 0, hence the subtraction. Both amounts are
    // 15 characters long.
    auto campo = [](const QString& registro, int posicao) { return registro.mid(posicao - 1, 15); };
    TSelecaoSEFIP semCarla = selecao();
    // Without Carla the family allowance is 123456 - 22456 = 101000. The maternity pay falls to
    // zero, because the other payment is Bruno's under the taker.
    std::erase(semCarla.funcionarios, ids.pessoas.at(ex::Pessoa::Carla));
    TSelecaoSEFIP producao = selecao();
    // Leaves Ana and Carla, 100000 + 22456 = 122456; the partner's line has no cost centre.
    producao.centros = {ids.centros.at(ex::Centro::Producao)};
    TSelecaoSEFIP semCentro = selecao();
    // An empty optional in the list chooses the lines without a cost centre, here the partner's
    // 1000. That is not the same as an empty list, which filters nothing.
    semCentro.centros = {std::nullopt};
    TSelecaoSEFIP taker = selecao();
    // The centre does hold 5000 and 10000 for Bruno, but choosing it does not turn a taker's
    // amounts into the company's: both are expected as zero.
    taker.centros = {ids.centros.at(ex::Centro::Administracao)};
    // thousands of persons are one bound list: their ids would once have been spliced into the
    // statement, past the engine's 64 KB of text
    TSelecaoSEFIP milhares = selecao();
    // These ids are added to the real ones and match nobody in the sample, so the amounts must
    // equal those of everyone.
    for (qint64 id = 1000000; id < 1003000; ++id)
        milhares.funcionarios.push_back(id);
    const struct {
        const char* caso;
        TSelecaoSEFIP selecao;
        const char* familia;
        const char* maternidade;
    } casos[] = {
        {"everyone", selecao(), "000000000123456", "000000000090000"},
        {"without Carla", semCarla, "000000000101000", "000000000000000"},
        {"the production", producao, "000000000122456", "000000000090000"},
        {"the lines without cost centre", semCentro, "000000000001000", "000000000000000"},
        {"the service taker only", taker, "000000000000000", "000000000000000"},
        {"three thousand persons", milhares, "000000000123456", "000000000090000"},
    };
    for (const auto& c : casos) {
        const QStringList r = registros10(p, c.selecao);
        // The size is asserted first because the next lines index the second record; a shorter
        // list would otherwise be read out of range.
        ASSERT_EQ(r.size(), 2) << c.caso;
        EXPECT_EQ(campo(r[1], 235), s(c.familia)) << c.caso;
        EXPECT_EQ(campo(r[1], 250), s(c.maternidade)) << c.caso;
    }

    // a taker under the company's own CNPJ is the company: its maternity pay counts
    executaSql(db(), QStringLiteral("UPDATE FP_CENTRO_CUSTO SET NUM_DOC = '12345678000195' WHERE ID = :C"),
               {{"C", ids.centros.at(ex::Centro::Administracao)}});
    // Carla's 90000 and Bruno's 10000 now add up to 100000.
    EXPECT_EQ(campo(registroDaEmpresa(p), 250), "000000000100000");
    // The family allowance does not move: Bruno's 5000 stays out, although his maternity pay has
    // just been counted.
    EXPECT_EQ(campo(registroDaEmpresa(p), 235), "000000000123456");
}

TEST_F(RegistrosSefipTest, aCompanysAmountsAreFoundByItsExactDocument)
{
    // company 0002's 13-digit CNPJ comes first and has no allowance of its own
    const QStringList r = registros10(parametros(3, "115"), selecao());
    ASSERT_EQ(r.size(), 2);
    // Here the offsets count from 0, so 3 is position 4 of the layout.
    EXPECT_EQ(r[0].mid(3, 14), "01234567000195");  // numeric: zero-filled
    // Thirty characters cover both amounts, family allowance and maternity pay, which lie side by
    // side from position 235.
    EXPECT_EQ(r[0].mid(234, 30), zeros(30));
    EXPECT_EQ(r[1].mid(3, 14), "12345678000195");
    EXPECT_EQ(r[1].mid(234, 15), "000000000123456");

    // nor does a document of another kind with the same number
    const TValoresSEFIP valores{{ids.empresa, QStringLiteral("1"), QStringLiteral("12345678000195"), ex::reais(100)}};
    // The type and the number must both match. Another type, or just the first 13 digits of the
    // number, finds nothing, and the answer is then zero, not an error.
    EXPECT_EQ(ValorDaEmpresa(valores, QStringLiteral("1"), QStringLiteral("12345678000195")), ex::reais(100));
    EXPECT_EQ(ValorDaEmpresa(valores, QStringLiteral("2"), QStringLiteral("12345678000195")), vcl::Currency());
    EXPECT_EQ(ValorDaEmpresa(valores, QStringLiteral("1"), QStringLiteral("1234567800019")), vcl::Currency());
}

// Record 12 of company 0001 with this 13th-salary deduction, sports revenue and its origin.
std::vector<CampoEsperado> esperado12(const char* deducao, const char* receita, const char* origem)
{
    // The values come from the rows the test inserts: products of 10 and 20, a compensation of
    // 250.75 and 1500 for the cooperatives, all in cents. The start 2009-12-01 with its 13th flag
    // set becomes "200913", and the end 2010-02-01 without it "201002".
    return {{1, 2, "12"},
            {3, 1, "1"},
            {4, 14, "12345678000195"},
            {18, 36, zeros(36)},
            {54, 15, s(deducao)},
            {69, 15, s(receita)},
            {84, 1, s(origem)},
            {85, 15, "000000000001000"},
            {100, 15, "000000000002000"},
            {115, 32, Space(32)},
            {147, 15, "000000000025075"},
            {162, 6, "200913"},
            {168, 6, "201002"},
            {174, 120, zeros(120)},
            {294, 15, "000000000150000"},
            {309, 45, zeros(45)},
            {354, 6, Space(6)},
            {360, 1, "*"}};
}

TEST_F(RegistrosSefipTest, theAdditionalDataOfTheCompetenceWithTheExceptionsOfTheTakerCodes)
{
    // March and the 13th salary hold the same data; the compensation runs from the 13th salary
    // of 2009 to February
    const QString insere = QStringLiteral(
        "INSERT INTO FP_EMPRESAS_GPS (ID_EMPRESA, DATA, FLAG_DATA_13, VLCOOP, COMPENSACAO, PER_INICIAL, FLAG_PER_INICIAL_13,"
        " PER_FINAL, FLAG_PER_FINAL_13, PROD_FIS, PROD_JUR, VL_EV_DESP, TP_EV_DESP)"
        " VALUES (:E, :D, :F, 1500, 250.75, '2009-12-01', '1', '2010-02-01', '0', 10, 20, :V, :T)");
    // The sports revenue and its origin are null here, and the record must show zeros and a blank
    // for them.
    executaSql(db(), insere, {{"E", ids.empresa}, {"D", QDate(2010, 3, 1)}, {"F", "0"}, {"V", QVariant()}, {"T", QVariant()}});
    // The 13th salary is stored in December with the flag "1", and month 13 of the parameters must
    // find this row.
    executaSql(db(), insere, {{"E", ids.empresa}, {"D", QDate(2010, 12, 13)}, {"F", "1"}, {"V", "300.00"}, {"T", "P"}});

    const QString semReceita = zeros(15);
    // An empty expected value means no record is written. Code 150 gets none in March but does at
    // the 13th salary, where Carla's 300,00 gives a deduction of 30000. Code 130 is written there
    // with a zero deduction, its revenue unchanged.
    const struct {
        const char* caso;
        int mes;
        const char* codigo;
        std::optional<std::vector<CampoEsperado>> esperado;
    } casos[] = {
        {"a month without sports revenue", 3, "115", esperado12("000000000000000", "000000000000000", " ")},
        {"the 13th salary's deduction and revenue", 13, "115", esperado12("000000000030000", "000000000030000", "P")},
        {"a taker code in a month", 3, "150", std::nullopt},
        {"a taker code at the 13th salary with a deduction", 13, "150", esperado12("000000000030000", "000000000030000", "P")},
        {"code 130 writes the record without the deduction", 13, "130", esperado12("000000000000000", "000000000030000", "P")},
    };
    for (const auto& c : casos) {
        const TParametrosSEFIP p = parametros(c.mes, c.codigo);
        vcl::Transaction tr(db());
        const std::vector<TDadosEmpresaSEFIP> dados = SelecionaFuncionarioReg12(tr, p, {ids.empresa, segunda});
        // Both companies are asked for, but 0002 has no row of additional data, so one result is
        // expected. The assertion also guards the access to dados[0].
        ASSERT_EQ(dados.size(), 1u) << c.caso;
        const std::optional<QString> r = registroTipo12(p, dados[0], SelecionaFuncDados13Mater10(tr, p, selecao()));
        // Stops the test when one side has a record and the other does not, so the expected value
        // can be dereferenced below.
        ASSERT_EQ(r.has_value(), c.esperado.has_value()) << c.caso;
        if (r) {
            EXPECT_TRUE(RegistroIgual(*r, *c.esperado)) << c.caso;
        }
    }

    // without the 13th-salary maternity pay a taker code writes nothing at the 13th salary either
    executaSql(db(), QStringLiteral("DELETE FROM FP_MOVIMENTO_EVENTOS WHERE ID_EVENTO = :E"), {{"E", ids.eventos.at(7000)}});
    // The additional data of the 13th salary, with its sports revenue, is still stored. Only the
    // deduction has gone, which shows that it alone made code 150 write the record.
    const TParametrosSEFIP p = parametros(13, "150");
    vcl::Transaction tr(db());
    EXPECT_FALSE(registroTipo12(p, SelecionaFuncionarioReg12(tr, p, {ids.empresa}).at(0),
                                SelecionaFuncDados13Mater10(tr, p, selecao())));
}

TEST_F(RegistrosSefipTest, theTrailerClosesTheFile)
{
    // The four fields fill the whole line: 2 + 51 + 306 + 1 = 360.
    EXPECT_TRUE(RegistroIgual(registroTipo90(), {{1, 2, "90"}, {3, 51, Replicate("9", 51)}, {54, 306, Space(306)}, {360, 1, "*"}}));
}

// Record 10 cannot go with its centralisation blank, nor with its GPS code blank under a code that
// pays by GPS (115, 150, 211, 650), nor without the CNAE: the check before the file names what the
// company lacks.
TEST(CodigosAusentesRegistro10, nameTheMandatoryCodesTheCompanyLacks)
{
    // Empty and blank both count as missing, while a centralisation of "0" is a real value. When
    // both codes are missing, the centralisation is named first. Code 130 accepts an empty GPS
    // code.
    const struct {
        const char* codigo;
        const char* central;
        const char* gps;
        QStringList ausentes;
    } casos[] = {
        {"115", "0", "2100", {}},
        {"115", "", "2100", {s("Código de centralização")}},
        {"150", "1", " ", {s("Código de pagamento GPS")}},
        {"211", "", "", {s("Código de centralização"), s("Código de pagamento GPS")}},
        {"650", "2", "", {s("Código de pagamento GPS")}},
        {"130", "0", "", {}},
    };
    for (const auto& c : casos) {
        TParametrosSEFIP p;
        p.codigo = s(c.codigo);
        TEmpresaSEFIP e;
        // CEP and CNAE are filled so that the answer depends on the two codes of the table alone.
        e.cep = QStringLiteral("01310100");
        e.codCnae = QStringLiteral("4711301");
        e.tpCentral = s(c.central);
        e.codGps = s(c.gps);
        EXPECT_EQ(CodigosAusentesRegistro10(p, e), c.ausentes) << c.codigo << " '" << c.central << "' '" << c.gps << "'";
    }
    // a CEP the program would read as another: short, or typed with its hyphen
    for (const char* cep : {"", "8002031", "80020-31"}) {
        // The last CEP has eight characters but seven digits, so a check of the length alone would
        // let it pass. Code 130 keeps the empty GPS code from being named as well.
        TParametrosSEFIP p;
        p.codigo = QStringLiteral("130");
        TEmpresaSEFIP e;
        e.tpCentral = QStringLiteral("0");
        e.codCnae = QStringLiteral("4711301");
        e.cep = QString::fromLatin1(cep);
        EXPECT_EQ(CodigosAusentesRegistro10(p, e), QStringList{QStringLiteral("CEP")}) << cep;
    }
    // the company's activity, which every record 10 declares
    TParametrosSEFIP p;
    p.codigo = QStringLiteral("130");
    TEmpresaSEFIP e;
    e.tpCentral = QStringLiteral("0");
    e.cep = QStringLiteral("01310100");
    // Two blanks must count as no CNAE, just as an empty one would.
    e.codCnae = QStringLiteral("  ");
    EXPECT_EQ(CodigosAusentesRegistro10(p, e), QStringList{QStringLiteral("CNAE")});
}

}  // namespace
