// The SEFIP file's service-taker, worker and movement records, built from the rows the file reads
// of a real database (the sample month with its SEFIP registry data) and compared field by field
// with the layout's table.
#include "sefip/UnitRegistrosSEFIP.h"
#include "sefip/UnitArquivoSEFIP.h"

#include "db/FbDatabase.h"
#include "helpers/UnitFuncoes.h"
#include "support/Cadastros.h"
#include "support/RegistroEsperado.h"
#include "support/SefipExemplo.h"
#include "support/TestDatabase.h"

#include <QLocale>

#include <functional>

#include <gtest/gtest.h>

using namespace testsupport;
using namespace testsupport::campos;
namespace ex = testsupport::exemplo;

namespace {

QString centavos(qint64 c) { return QString::number(c).rightJustified(15, u'0'); }

class RegistrosTrabalhadorSefipTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ids = insereMovimentoExemplo(db());
        insereCadastroSefipExemplo(db(), ids);
    }

    TParametrosSEFIP parametros(int mes, const char* codigo, int ano = 2010) const
    {
        TParametrosSEFIP p;
        p.mes = mes;
        p.ano = ano;
        p.codigo = s(codigo);
        // the sample's 13th salary is paid as a first instalment
        p.mensal = mes != 13;
        p.primeiraParcela = p.segundaParcela = mes == 13;
        return p;
    }

    TSelecaoSEFIP selecao() const
    {
        TSelecaoSEFIP sel;
        sel.empresas = {ids.empresa};
        for (const auto& [pessoa, id] : ids.pessoas)
            sel.funcionarios.push_back(id);
        return sel;
    }

    // Record 30 of the person under the cost centre ("" for the lines without one).
    QString registro30(const TParametrosSEFIP& p, const char* codigo, const char* centro)
    {
        vcl::Transaction tr(db());
        for (const TTrabalhadorSEFIP& t : SelecionaCentroCustoReg30(tr, p, selecao()))
            if (t.codigo.trimmed() == s(codigo) && t.cCusto.trimmed() == s(centro))
                return registroTipo30(p, t, SelecionaAfastamentoReg32(tr, p, t.idFuncSade));
        ADD_FAILURE() << "no row of " << codigo << " under '" << centro << "'";
        return {};
    }

    TMovimentacaoSEFIP movimentacao(const TParametrosSEFIP& p, const char* codigo)
    {
        vcl::Transaction tr(db());
        for (const TMovimentacaoSEFIP& m : SelecionaFuncionarioReg32(tr, p, selecao()))
            if (m.codigo.trimmed() == s(codigo))
                return m;
        ADD_FAILURE() << "no movement row of " << codigo;
        return {};
    }
    // The worker's record 30 row of that code.
    TTrabalhadorSEFIP trabalhador(const TParametrosSEFIP& p, const char* codigo)
    {
        vcl::Transaction tr(db());
        for (const TTrabalhadorSEFIP& t : SelecionaCentroCustoReg30(tr, p, selecao()))
            if (t.codigo.trimmed() == s(codigo))
                return t;
        ADD_FAILURE() << "no worker row of " << codigo;
        return {};
    }

    ex::Ids ids;
};

// Record 20 of the sample's service taker with these GPS code, family allowance and retention.
std::vector<CampoEsperado> esperado20(const char* nome, const char* gps, const QString& familia, const QString& retencao)
{
    return {{1, 2, "20"},
            {3, 1, "1"},
            {4, 14, "12345678000195"},
            {18, 1, "1"},
            {19, 14, "98765432000198"},
            {33, 21, zeros(21)},
            {54, 40, b(nome, 40)},
            {94, 50, b("RUA DAS PALMEIRAS 10", 50)},
            {144, 20, b("JARDIM AMERICA", 20)},
            {164, 8, "01420000"},
            {172, 20, b("SAO PAULO", 20)},
            {192, 2, "SP"},
            {194, 4, s(gps)},
            {198, 15, familia},
            {213, 15, zeros(15)},
            {228, 1, "0"},
            {229, 14, zeros(14)},
            {243, 15, retencao},
            {258, 15, zeros(15)},
            {273, 45, zeros(45)},
            {318, 42, Space(42)},
            {360, 1, "*"}};
}

TEST_F(RegistrosTrabalhadorSefipTest, theServiceTakerDeclaresItsGpsCodeFamilyAllowanceAndRetentionByCode)
{
    const char* const nome = "CONSTRUTORA AGUA LTDA";
    const struct {
        const char* caso;
        int mes;
        const char* codigo;
        const char* nomeSefip;
        std::vector<CampoEsperado> esperado;
    } casos[] = {
        {"code 150: family allowance, no GPS code", 3, "150", nullptr, esperado20(nome, "    ", centavos(5000), centavos(11000))},
        {"code 155: both", 3, "155", nullptr, esperado20(nome, "2631", centavos(5000), centavos(11000))},
        {"code 130: the GPS code only", 3, "130", nullptr, esperado20(nome, "2631", zeros(15), centavos(11000))},
        {"the name for the file, when set", 3, "150", "OBRA  DO  CENTRO", esperado20("OBRA DO CENTRO", "    ", centavos(5000),
                                                                                     centavos(11000))},
        {"the 13th salary: its invoice, no family allowance", 13, "150", nullptr,
         esperado20(nome, "    ", zeros(15), centavos(22000))},
    };
    for (const auto& c : casos) {
        executaSql(db(), QStringLiteral("UPDATE FP_CENTRO_CUSTO SET NOME_SEFIP = :N WHERE ID = :C"),
                   {{"N", c.nomeSefip ? QVariant(s(c.nomeSefip)) : QVariant()}, {"C", ids.centros.at(ex::Centro::Administracao)}});
        const TParametrosSEFIP p = parametros(c.mes, c.codigo);
        vcl::Transaction tr(db());
        const std::vector<TTomadorSEFIP> tomadores = SelecionaCentroCustoReg20(tr, p, selecao());
        ASSERT_EQ(tomadores.size(), 1u) << c.caso;
        EXPECT_TRUE(RegistroIgual(registroTipo20(p, tomadores[0]), c.esperado)) << c.caso;
    }
}

TEST_F(RegistrosTrabalhadorSefipTest, theRetentionIsTheRateOfTheInvoicesWithTheFractionOfACentDropped)
{
    const struct {
        const char* caso;
        const char* primeira;
        const char* segunda;
        qint64 retencao;
    } casos[] = {
        {"1000,00 at 11 %", "600.00", "400.00", 11000},
        {"0,05 at 11 %: half a cent", "0.05", "0", 0},
        {"10,09 at 11 %: 1,1099", "10.09", "0", 110},
    };
    const QString sql = QStringLiteral("UPDATE FP_CENTRO_CUSTO_GPS SET VALOR = :V WHERE DATA = '2010-03-01' AND SEQUENCIA = :S");
    for (const auto& c : casos) {
        executaSql(db(), sql, {{"V", s(c.primeira)}, {"S", 1}});
        executaSql(db(), sql, {{"V", s(c.segunda)}, {"S", 2}});
        const TParametrosSEFIP p = parametros(3, "150");
        vcl::Transaction tr(db());
        const QString r = registroTipo20(p, SelecionaCentroCustoReg20(tr, p, selecao()).at(0));
        EXPECT_EQ(r.mid(242, 15), centavos(c.retencao)) << c.caso;
    }
}

// The compensated period is written only with a compensation; a bound not given is blanks, as the
// layout asks of both bounds.
TEST_F(RegistrosTrabalhadorSefipTest, theTakersCompensationWithItsPeriodOrBlanks)
{
    const struct {
        const char* caso;
        const char* valor;
        qint64 centavos;
        QVariant inicio, fim;
        const char* periodo;
    } casos[] = {
        {"from the 13th salary of 2009 to February", "250.75", 25075, QDate(2009, 12, 1), QDate(2010, 2, 1), "200913201002"},
        {"no period", "250.75", 25075, QVariant(), QVariant(), "            "},
        {"no end", "250.75", 25075, QDate(2009, 12, 1), QVariant(), "200913      "},
        {"a period without compensation", "0", 0, QDate(2009, 12, 1), QDate(2010, 2, 1), "            "},
    };
    for (const auto& c : casos) {
        executaSql(db(), QStringLiteral("UPDATE FP_CENTRO_CUSTO_GPS SET VALOR = :V, PER_INICIAL = :I, PER_FINAL = :F"
                                        " WHERE SEQUENCIA = 0"),
                   {{"V", s(c.valor)}, {"I", c.inicio}, {"F", c.fim}});
        const TParametrosSEFIP p = parametros(3, "150");
        vcl::Transaction tr(db());
        const std::vector<TCompensacaoTomadorSEFIP> dados = SelecionaCentroCustoReg21(tr, p, selecao());
        ASSERT_EQ(dados.size(), 1u) << c.caso;
        EXPECT_TRUE(RegistroIgual(registroTipo21(p, dados[0]), {{1, 2, "21"},
                                                                {3, 1, "1"},
                                                                {4, 14, "12345678000195"},
                                                                {18, 1, "1"},
                                                                {19, 14, "98765432000198"},
                                                                {33, 21, zeros(21)},
                                                                {54, 15, centavos(c.centavos)},
                                                                {69, 12, s(c.periodo)},
                                                                {81, 75, zeros(75)},
                                                                {156, 204, Space(204)},
                                                                {360, 1, "*"}}))
            << c.caso;
    }
}

// Record 30's fields, as the layout lists them after the company's document.
struct Trabalhador {
    const char* tomador;     // 15: kind and number, or blanks
    const char* pis;
    const char* admissao;
    const char* categoria;
    const char* nome;
    const char* matricula;   // 11
    const char* carteira;    // 12: number and series
    const char* opcao;
    const char* nascimento;
    QString semDecimo;
    QString decimo;
    const char* classe;
    const char* ocorrencia;
    QString baseAfastamento;
    QString baseDecimo;
    QString descontado = {};  // what the bond withheld, under occurrences 05 to 08; zeros otherwise
};

std::vector<CampoEsperado> esperado30(const Trabalhador& t)
{
    return {{1, 2, "30"},
            {3, 1, "1"},
            {4, 14, "12345678000195"},
            {18, 15, s(t.tomador)},
            {33, 11, s(t.pis)},
            {44, 8, s(t.admissao)},
            {52, 2, s(t.categoria)},
            {54, 70, b(t.nome, 70)},
            {124, 11, s(t.matricula)},
            {135, 12, s(t.carteira)},
            {147, 8, s(t.opcao)},
            {155, 8, s(t.nascimento)},
            {163, 5, "04110"},
            {168, 15, t.semDecimo},
            {183, 15, t.decimo},
            {198, 2, s(t.classe)},
            {200, 2, s(t.ocorrencia)},
            {202, 15, t.descontado.isEmpty() ? zeros(15) : t.descontado},
            {217, 15, t.baseAfastamento},
            {232, 15, t.baseDecimo},
            {247, 15, zeros(15)},
            {262, 98, Space(98)},
            {360, 1, "*"}};
}

TEST_F(RegistrosTrabalhadorSefipTest, theWorkerRecordByCategoryKindOfPersonPayrollsTickedAndLeave)
{
    const QString z = zeros(15);
    const char* const semTomador = "               ";
    const char* const tomador = "198765432000198";
    const char* const vazio8 = "        ";
    const char* const vazio11 = "           ";
    const char* const vazio12 = "            ";
    insereFgts13RescisaoExemplo(db(), ids);
    const Trabalhador carla{semTomador, "17098765439", "01082007", "01", "CARLA DIAS", "00000000125", "234567800056",
                            "01082007", "31011985", centavos(90000), z, "  ", "  ", z, z};
    const Trabalhador autonomo{semTomador, "12345678900", vazio8, "13", "EDUARDO AUTONOMO", vazio11, vazio12, vazio8, vazio8,
                               centavos(100000), z, "  ", "  ", z, z};
    Trabalhador autonomo14 = autonomo;
    autonomo14.categoria = "14";
    autonomo14.classe = "07";
    const Trabalhador socio{semTomador, "11223344554", "03012005", "11", "DANIEL SOCIO", vazio11, vazio12, vazio8, vazio8,
                            centavos(300000), z, "  ", "  ", z, z};
    Trabalhador socioSemMensal = socio;
    socioSemMensal.semDecimo = z;
    const struct {
        const char* caso;
        const char* codigo;
        const char* centro;
        const char* categoria;   // the person's category for the case, when changed
        bool mensal;
        bool primeiraParcela;
        Trabalhador esperado;
    } casos[] = {
        {"of a cost centre of the company's own: no taker; a leave without return", "00003", "0010000001", nullptr, true,
         false, carla},
        {"under the taker, with a leave P1 and its return O1", "00001", "0020000001", nullptr, true, false,
         {tomador, "12034567899", "01022008", "01", "ANA MARIA DE SAO JOSE", "00000000123", "123456700012", "01022008",
          "15051980", centavos(120000), z, "  ", "  ", centavos(120000), z}},
        {"the first instalment ticked: the 13th salary's base", "00001", "0010000001", nullptr, true, true,
         {semTomador, "12034567899", "01022008", "01", "ANA MARIA DE SAO JOSE", "00000000123", "123456700012", "01022008",
          "15051980", centavos(180000), centavos(45000), "  ", "  ", centavos(180000), z}},
        // of more than one bond (05): what the bond withheld in the month, the month's 60,00 and the
        // termination's 13th 15,00. Under occurrences 05 to 08 the SEFIP takes "valor descontado do
        // segurado" as the whole contribution the record declares and works out none itself, and
        // the termination's 13th base is declared in the same record of the termination's month
        // ("base de cálculo 13º salário previdência social", 232-246): its contribution is in the
        // field beside the month's, else the record would declare that 13th without one
        {"without PIS, dismissed, no 13th-salary box ticked", "00002", "0020000001", nullptr, true, false,
         {tomador, "12012345672", "04052009", "01", "BRUNO COSTA", "00000000124", "765432100034", "04052009", "20101975",
          centavos(75000), centavos(18750), "  ", "05", z, centavos(18750), centavos(7500)}},
        {"category 13: no dates, registration or work book", "00005", "", nullptr, true, false, autonomo},
        {"category 14 declares its class", "00005", "", "14", true, false, autonomo14},
        {"a partner without monthly base: the partner's", "00004", "", nullptr, true, false, socio},
        {"\"Mensal\" not ticked: zeros", "00004", "", nullptr, false, false, socioSemMensal},
    };
    for (const auto& c : casos) {
        if (c.categoria)
            executaSql(db(), QStringLiteral("UPDATE FP_FUNCIONARIO_SADE SET CATEGORIA_TRABALHADOR = :K WHERE CODIGO = :C"),
                       {{"K", idHelp(db(), 200, s(c.categoria))}, {"C", s(c.codigo)}});
        TParametrosSEFIP p = parametros(3, "150");
        p.mensal = c.mensal;
        p.primeiraParcela = c.primeiraParcela;
        EXPECT_TRUE(RegistroIgual(registro30(p, c.codigo, c.centro), esperado30(c.esperado))) << c.caso;
    }

    // a work book number shorter than its field: numeric, so zero-filled on the left
    executaSql(db(), QStringLiteral("UPDATE GE_PESSOAS SET NUMERO_CARTEIRA = '100001' WHERE ID ="
                                    " (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE CODIGO = '00003')"));
    Trabalhador carteiraCurta = carla;
    carteiraCurta.carteira = "010000100056";
    EXPECT_TRUE(RegistroIgual(registro30(parametros(3, "150"), "00003", "0010000001"), esperado30(carteiraCurta)));

    // the registry as the clerk typed it: the name in the layout's upper case, without accents,
    // ordinal sign, special characters, digits or two blanks; the registration and the work
    // book's series numeric, zero-filled
    const struct {
        const char* caso;
        const char* nome;
        const char* serie;
        const char* matricula;
        const char* esperadoNome;
        const char* carteira;
        const char* esperadoMatricula;
    } digitados[] = {
        {"accents, the ordinal sign and a number", "João  da Conceição nº 5", "56", "125", "JOAO DA CONCEICAO NO", "010000100056",
         "00000000125"},
        {"an apostrophe and the other special characters", "João D'Ávila (filho) & cia., s/n - 2", "12", "900001",
         "JOAO D AVILA FILHO CIA S N", "010000100012", "00000900001"},
    };
    for (const auto& c : digitados) {
        executaSql(db(), s("UPDATE GE_PESSOAS SET NOME = :N, SERIE_CARTEIRA = :S WHERE ID ="
                           " (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE CODIGO = '00003')"),
                   {{"N", s(c.nome)}, {"S", s(c.serie)}});
        executaSql(db(), s("UPDATE FP_FUNCIONARIO_SADE SET MATRICULA = :M WHERE CODIGO = '00003'"), {{"M", s(c.matricula)}});
        Trabalhador digitado = carteiraCurta;
        digitado.nome = c.esperadoNome;
        digitado.carteira = c.carteira;
        digitado.matricula = c.esperadoMatricula;
        EXPECT_TRUE(RegistroIgual(registro30(parametros(3, "150"), "00003", "0010000001"), esperado30(digitado))) << c.caso;
    }
}

// The category is the one the clerk typed on the salary line ("Categoria SEFIP"): a category a
// record brought from elsewhere still carries gives way to it.
TEST_F(RegistrosTrabalhadorSefipTest, theCategoryIsTheOneTypedOnTheSalaryLine)
{
    const QString z = zeros(15);
    Trabalhador autonomo{"               ", "12345678900", "        ", "13", "EDUARDO AUTONOMO", "           ",
                         "            ", "        ", "        ", centavos(100000), z, "  ", "  ", z, z};
    executaSql(db(), QStringLiteral("UPDATE FP_FUNCIONARIO_SADE SET CATEGORIA_TRABALHADOR = :K WHERE CODIGO = '00005'"),
               {{"K", idHelp(db(), 200, s("14"))}});
    Trabalhador trazido = autonomo;
    trazido.categoria = "14";
    trazido.classe = "07";
    EXPECT_TRUE(RegistroIgual(registro30(parametros(3, "150"), "00005", ""), esperado30(trazido)));
    executaSql(db(), QStringLiteral("UPDATE FP_FUNCIONARIO_SADE_SALARIO SET CATEGORIASEFIP = :K WHERE ID_FUNC_SADE ="
                                    " (SELECT ID FROM FP_FUNCIONARIO_SADE WHERE CODIGO = '00005')"),
               {{"K", idHelp(db(), 200, s("13"))}});
    EXPECT_TRUE(RegistroIgual(registro30(parametros(3, "150"), "00005", ""), esperado30(autonomo)));
}

// A person paid in the month only by a termination (no monthly payroll): record 30's remuneration
// is the base of the INSS the kind pays on it, whatever insured kind the person is. The intern,
// neither insured nor of the FGTS, has no record 30 nor 32, dismissed in the month as well.
TEST_F(RegistrosTrabalhadorSefipTest, theRemunerationOfAMonthWithoutPayrollIsTheBaseOfTheKindsOwnInss)
{
    const QString z = zeros(15);
    const Trabalhador autonomo{"               ", "12345678900", "        ", "13", "EDUARDO AUTONOMO", "           ",
                               "            ", "        ", "        ", centavos(100000), z, "  ", "  ", z, z};
    const struct {
        const char* tipoSade;
        int inss;  // the system event of the kind's INSS, 0: none
        qint64 base;  // 0: the kind is not declared
    } casos[] = {{"0", 900, 100000}, {"1", 5400, 100000}, {"2", 5450, 100000}, {"3", 900, 100000}, {"4", 0, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipoSade);
        const qint64 pessoa = ids.pessoas.at(ex::Pessoa::Autonomo);
        executaSql(db(), QStringLiteral("DELETE FROM FP_MOVIMENTO_EVENTOS WHERE ID_MOVIMENTO IN (SELECT ID FROM FP_MOVIMENTO WHERE "
                                        "ID_FUNC_SADE = :F)"),
                   {{"F", pessoa}});
        executaSql(db(), QStringLiteral("DELETE FROM FP_MOVIMENTO WHERE ID_FUNC_SADE = :F"), {{"F", pessoa}});
        executaSql(db(), QStringLiteral("UPDATE FP_FUNCIONARIO_SADE SET TIPO_SADE = :T, TIPO = IIF(:T = '0', 'F', 'S') WHERE ID = :F"),
                   {{"T", s(c.tipoSade)}, {"F", pessoa}});
        // the termination's pay, and its INSS where the kind pays one
        insereLinhaExemplo(db(), ids, {ex::Pessoa::Autonomo, 1095, ex::Centro::Nenhum, 50, ex::SemValor, ex::reais(100000),
                                       ex::SemValor});
        if (c.inss)
            insereLinhaExemplo(db(), ids, {ex::Pessoa::Autonomo, 1095, ex::Centro::Nenhum, c.inss, ex::reais(1100),
                                           ex::reais(11000), ex::reais(100000)});
        const TParametrosSEFIP p = parametros(3, "150");
        if (!c.base) {
            executaSql(db(), QStringLiteral("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2010-03-15' WHERE ID = :F"),
                       {{"F", pessoa}});
            vcl::Transaction tr(db());
            for (const TTrabalhadorSEFIP& t : SelecionaCentroCustoReg30(tr, p, selecao()))
                EXPECT_NE(t.codigo.trimmed(), "00005");
            for (const TMovimentacaoSEFIP& m : SelecionaFuncionarioReg32(tr, p, selecao()))
                EXPECT_NE(m.codigo.trimmed(), "00005");
            continue;
        }
        Trabalhador esperado = autonomo;
        esperado.semDecimo = centavos(c.base);
        EXPECT_TRUE(RegistroIgual(registro30(p, "00005", ""), esperado30(esperado)));
    }
}

std::vector<CampoEsperado> esperado32(const char* tomador, const char* pis, const char* admissao, const char* nome,
                                      const char* codigo, const char* data, const char* indicador)
{
    return {{1, 2, "32"},
            {3, 1, "1"},
            {4, 14, "12345678000195"},
            {18, 15, s(tomador)},
            {33, 11, s(pis)},
            {44, 8, s(admissao)},
            {52, 2, "01"},
            {54, 70, b(nome, 70)},
            {124, 2, s(codigo)},
            {126, 8, s(data)},
            {134, 1, s(indicador)},
            {135, 225, Space(225)},
            {360, 1, "*"}};
}

TEST_F(RegistrosTrabalhadorSefipTest, theMovementRecordsOfALeaveAndOfADismissal)
{
    const TParametrosSEFIP p = parametros(3, "150");
    // the company's own cost centre is the company as taker
    EXPECT_TRUE(RegistroIgual(registroTipo32(p, movimentacao(p, "00003"), QDate(2010, 3, 16), QStringLiteral("P1   ")),
                              esperado32("112345678000195", "17098765439", "01082007", "CARLA DIAS", "P1", "16032010", " ")));
    // a worker without PIS is named as in his record 30
    EXPECT_TRUE(RegistroIgual(registroTipo32(p, movimentacao(p, "00002"), QDate(2010, 3, 15), QStringLiteral(" I1")),
                              esperado32("198765432000198", "12012345672", "04052009", "BRUNO COSTA", "I1", "15032010", "S")));
    EXPECT_TRUE(RegistroIgual(registroTipo32(p, movimentacao(p, "00002"), QDate(), QStringLiteral("I1")),
                              esperado32("198765432000198", "12012345672", "04052009", "BRUNO COSTA", "I1", "        ", "S")));
    // the name as typed, as in record 30
    TMovimentacaoSEFIP digitado = movimentacao(p, "00002");
    digitado.nome = s("bruno  da Conceição");
    EXPECT_TRUE(RegistroIgual(registroTipo32(p, digitado, QDate(), QStringLiteral("I1")),
                              esperado32("198765432000198", "12012345672", "04052009", "BRUNO DA CONCEICAO", "I1", "        ",
                                         "S")));
}

// The taker of records 30 and 32 (positions 18 to 32) is filled under the collection codes of service
// takers and works only, blanks under the others: a movement names the taker exactly as the
// worker's record does.
TEST_F(RegistrosTrabalhadorSefipTest, theMovementNamesTheTakerUnderTheTakerCodesOnlyAsTheWorkersRecord)
{
    const char* const tomador = "198765432000198";
    const char* const empresa = "112345678000195";
    const char* const brancos = "               ";
    const struct {
        const char* codigo;
        bool declaraTomador;
    } casos[] = {
        {"130", true}, {"135", true}, {"150", true}, {"155", true}, {"211", true}, {"317", true}, {"337", true},
        {"608", true}, {"115", false}, {"145", false}, {"307", false}, {"650", false}, {"660", false},
    };
    for (const auto& c : casos) {
        const TParametrosSEFIP p = parametros(3, c.codigo);
        // Bruno works for the administration's taker; Carla for a cost centre of the company's own
        EXPECT_TRUE(RegistroIgual(registroTipo32(p, movimentacao(p, "00002"), QDate(2010, 3, 15), QStringLiteral("I1")),
                                  esperado32(c.declaraTomador ? tomador : brancos, "12012345672", "04052009", "BRUNO COSTA",
                                             "I1", "15032010", "S")))
            << c.codigo;
        EXPECT_TRUE(RegistroIgual(registroTipo32(p, movimentacao(p, "00003"), QDate(2010, 3, 16), QStringLiteral("P1")),
                                  esperado32(c.declaraTomador ? empresa : brancos, "17098765439", "01082007", "CARLA DIAS",
                                             "P1", "16032010", " ")))
            << c.codigo;
        EXPECT_EQ(registro30(p, "00002", "0020000001").mid(17, 15), s(c.declaraTomador ? tomador : brancos)) << c.codigo;
    }
}

TEST_F(RegistrosTrabalhadorSefipTest, theFgtsIndicatorOfADismissalByMonthDestinationAndThePreviousMonthsFgts)
{
    // Bruno also had a December payroll; his termination in January 2011 paid December's FGTS
    insereLinhaExemplo(db(), ids, {ex::Pessoa::Bruno, ex::Mensal, ex::Centro::Administracao, 50, ex::reais(3000), ex::reais(150000),
                                   ex::SemValor},
                       QDate(2010, 12, 1));
    insereLinhaExemplo(db(), ids, {ex::Pessoa::Bruno, 1095, ex::Centro::Administracao, 4050, ex::SemValor, ex::reais(12000),
                                   ex::SemValor},
                       QDate(2011, 1, 1));
    // Carla has a termination entry, but no dismissal date
    executaSql(db(), QStringLiteral("INSERT INTO FP_LANCAMENTO_RESCISAO (ID, ID_FUNC_SADE, ID_RESC_CONFIG)"
                                    " SELECT GEN_ID(GEN_FP_LANCAMENTO_RESCISAO_ID, 1), :F, ID FROM FP_RESCISAO_CONFIG"),
               {{"F", ids.pessoas.at(ex::Pessoa::Carla)}});
    const struct {
        const char* caso;
        const char* pessoa;
        QDate desligamento;
        const char* destino;
        const char* fgtsAnterior;
        int mes;
        const char* codigo;
        const char* indicador;
    } casos[] = {
        {"dismissed in the month, FGTS with the termination", "00002", QDate(2010, 3, 15), "1", "0", 3, "I1", "S"},
        {"dismissed in January, December's FGTS paid with it", "00002", QDate(2011, 1, 10), "1", "120.00", 12, "I1", "S"},
        {"dismissed in January, December's FGTS not paid with it", "00002", QDate(2011, 1, 10), "1", "0", 12, "I1", "N"},
        {"destination 2", "00002", QDate(2010, 3, 15), "2", "0", 3, "L", "N"},
        {"destination 3", "00002", QDate(2010, 3, 15), "3", "0", 3, "I4", "N"},
        // the kinds of the shipped plan, each with its own destination
        {"an agreement of CLT art. 484-A, FGTS with the termination", "00002", QDate(2010, 3, 15), "1", "0", 3, "I5", "S"},
        {"culpa recíproca, FGTS with the termination", "00002", QDate(2010, 3, 15), "1", "0", 3, "I2", "S"},
        {"end of a fixed-term contract, FGTS by the SEFIP", "00002", QDate(2010, 3, 15), "2", "0", 3, "I3", "N"},
        {"with just cause: the layout asks no indicator", "00002", QDate(2010, 3, 15), "2", "0", 3, "H", " "},
        {"resignation: the layout asks no indicator", "00002", QDate(2010, 3, 15), "2", "0", 3, "J", " "},
        {"death: the layout asks no indicator", "00002", QDate(2010, 3, 15), "2", "0", 3, "S2", " "},
        {"no dismissal date", "00003", QDate(), "1", "0", 3, "I1", " "},
        {"a leave is no dismissal", "00003", QDate(), "2", "0", 3, "P1", " "},
    };
    for (const auto& c : casos) {
        executaSql(db(), QStringLiteral("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = :D WHERE ID = :F"),
                   {{"D", c.desligamento.isValid() ? QVariant(c.desligamento) : QVariant()}, {"F", ids.pessoas.at(ex::Pessoa::Bruno)}});
        executaSql(db(), QStringLiteral("UPDATE FP_RESCISAO_CONFIG SET DEST_FGTS = :D"), {{"D", s(c.destino)}});
        executaSql(db(), QStringLiteral("UPDATE FP_MOVIMENTO_EVENTOS SET VALOR = :V WHERE ID_EVENTO = :E"),
                   {{"V", s(c.fgtsAnterior)}, {"E", ids.eventos.at(4050)}});
        const TParametrosSEFIP p = parametros(c.mes, "115");
        const TMovimentacaoSEFIP m = movimentacao(p, c.pessoa);
        EXPECT_EQ(registroTipo32(p, m, m.desligamento, s(c.codigo)).mid(133, 1), s(c.indicador)) << c.caso;
    }
}

// Dates are written as "ddMMyyyy" whatever the program's locale, which building a record leaves
// as it was.
TEST_F(RegistrosTrabalhadorSefipTest, theDatesAreWrittenInTheLayoutsFormatAndTheLocaleIsLeftAlone)
{
    const QLocale anterior;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const TParametrosSEFIP p = parametros(3, "150");
    const QString r30 = registro30(p, "00003", "0010000001");
    const QString r32 = registroTipo32(p, movimentacao(p, "00003"), QDate(2010, 3, 16), QStringLiteral("P1"));
    EXPECT_EQ(QLocale().name(), "en_US");
    QLocale::setDefault(anterior);
    EXPECT_EQ(r30.mid(43, 8), "01082007");
    EXPECT_EQ(r30.mid(146, 16), "0108200731011985");
    EXPECT_EQ(r32.mid(43, 8), "01082007");
    EXPECT_EQ(r32.mid(125, 8), "16032010");
}

// A PIS, CPF or CNPJ with wrong check digits stops the file, naming the person and the field: the
// program of the FGTS refuses the whole file for it.
TEST_F(RegistrosTrabalhadorSefipTest, aNumberWithWrongCheckDigitsStopsTheFileNamingThePersonAndTheField)
{
    const TParametrosSEFIP p = parametros(3, "150");
    TTrabalhadorSEFIP carla = trabalhador(p, "00003");
    ASSERT_EQ(carla.pis.trimmed(), "17098765439");
    ASSERT_NO_THROW(registroTipo30(p, carla, {}));
    const TMovimentacaoSEFIP m = movimentacao(p, "00003");
    ASSERT_NO_THROW(registroTipo32(p, m, QDate(2010, 3, 16), QStringLiteral("P1")));

    const struct {
        const char* caso;
        std::function<void(TTrabalhadorSEFIP&)> muda;
        const char* campo;
        const char* numero;
    } casos[] = {
        {"a PIS", [](TTrabalhadorSEFIP& t) { t.pis = QStringLiteral("17098765438"); }, "PIS", "17098765438"},
        {"the INSS registration of a worker without PIS",
         [](TTrabalhadorSEFIP& t) {
             t.pis.clear();
             t.inscInss = QStringLiteral("12012345673");
         },
         "PIS", "12012345673"},
        {"the company's CNPJ", [](TTrabalhadorSEFIP& t) { t.numDocEmpresa = QStringLiteral("12345678000196"); },
         "Inscrição da empresa", "12345678000196"},
        {"a taker's CNPJ",
         [](TTrabalhadorSEFIP& t) {
             t.tomador = QStringLiteral("S");
             t.tipoDocTomador = QStringLiteral("1");
             t.numDocTomador = QStringLiteral("98765432000110");
         },
         "Inscrição do tomador", "98765432000110"},
        {"a taker's CPF",
         [](TTrabalhadorSEFIP& t) {
             t.tomador = QStringLiteral("S");
             t.tipoDocTomador = QStringLiteral("3");
             t.numDocTomador = QStringLiteral("12345678900");
         },
         "Inscrição do tomador", "12345678900"},
    };
    for (const auto& c : casos) {
        TTrabalhadorSEFIP t = carla;
        c.muda(t);
        try {
            registroTipo30(p, t, {});
            ADD_FAILURE() << c.caso;
        } catch (const TErroRegistro& e) {
            EXPECT_EQ(e.mensagem(), s("Geração interrompida: Registro 30, campo %1 (Funcionário 00003 - CARLA DIAS): \"%2\" tem"
                                      " dígitos verificadores errados; corrija o cadastro.")
                                        .arg(s(c.campo), s(c.numero)))
                << c.caso;
        }
    }
    // a CEI by its own check digit
    TTrabalhadorSEFIP obra = carla;
    obra.tomador = QStringLiteral("S");
    obra.tipoDocTomador = QStringLiteral("2");
    obra.numDocTomador = QStringLiteral("123456789010");
    EXPECT_EQ(registroTipo30(p, obra, {}).mid(17, 15), "2001234567890" "10");
    obra.numDocTomador = QStringLiteral("123456789012");
    EXPECT_THROW(registroTipo30(p, obra, {}), TErroRegistro);

    TMovimentacaoSEFIP errada = m;
    errada.pis = QStringLiteral("17098765438");
    EXPECT_THROW(registroTipo32(p, errada, QDate(2010, 3, 16), QStringLiteral("P1")), TErroRegistro);
}

// The writer holds the contract's order itself, whoever calls it: an admission after the dismissal
// stops records 30 and 32 naming both dates, as the form's own pre-check does.
TEST_F(RegistrosTrabalhadorSefipTest, anAdmissionAfterTheDismissalStopsTheWorkersRecordsWithoutTheForm)
{
    const TParametrosSEFIP p = parametros(3, "150");
    TTrabalhadorSEFIP carla = trabalhador(p, "00003");
    ASSERT_EQ(carla.pis.trimmed(), "17098765439");
    carla.admissao = QDate(2010, 3, 20);
    carla.desligamento = QDate(2010, 3, 16);
    TMovimentacaoSEFIP m = movimentacao(p, "00003");
    m.admissao = carla.admissao;
    m.desligamento = carla.desligamento;
    const QString motivo = s("(Funcionário 00003 - CARLA DIAS): admissão em 20/03/2010 depois do desligamento em 16/03/2010; "
                             "corrija as datas no cadastro.");
    try {
        registroTipo30(p, carla, {});
        ADD_FAILURE() << "record 30 written";
    } catch (const TErroRegistro& e) {
        EXPECT_EQ(e.mensagem(), s("Geração interrompida: Registro 30, campo Admissão ") + motivo);
    }
    try {
        registroTipo32(p, m, QDate(2010, 3, 16), QStringLiteral("P1"));
        ADD_FAILURE() << "record 32 written";
    } catch (const TErroRegistro& e) {
        EXPECT_EQ(e.mensagem(), s("Geração interrompida: Registro 32, campo Admissão ") + motivo);
    }
    // the same day is a contract of one day
    carla.admissao = carla.desligamento;
    EXPECT_NO_THROW(registroTipo30(p, carla, {}));
}

// The layout takes a worker declared with no remuneration (away the whole month); the closing
// message names him, by PIS and name, unless another of his records 30 (another taker) pays him.
TEST_F(RegistrosTrabalhadorSefipTest, theWorkersDeclaredWithoutRemunerationAreNamedForTheClosingMessage)
{
    const TParametrosSEFIP p = parametros(3, "150");
    const TTrabalhadorSEFIP carla = trabalhador(p, "00003");
    TTrabalhadorSEFIP semNada = carla;
    for (vcl::Currency* valor : {&semNada.remSemMensal, &semNada.remSemFunc, &semNada.remSemAut, &semNada.remSemSoc,
                                 &semNada.remSem13, &semNada.remSem13Func, &semNada.remSem13Socio})
        *valor = vcl::Currency();
    const QString pago = registroTipo30(p, carla, {}), zerado = registroTipo30(p, semNada, {});
    ASSERT_NE(pago.mid(167, 15), QString(15, u'0'));
    EXPECT_EQ(TrabalhadoresSemRemuneracaoSEFIP({pago}), QStringList());
    EXPECT_EQ(TrabalhadoresSemRemuneracaoSEFIP({zerado}), QStringList{s("PIS 17098765439 - CARLA DIAS")});
    EXPECT_EQ(TrabalhadoresSemRemuneracaoSEFIP({zerado, pago}), QStringList());
}

// A choice has no limit of size: ten thousand more persons and companies, with ids of seven digits
// (a joined text of them would pass 32,000 characters), give the same workers and movements.
TEST_F(RegistrosTrabalhadorSefipTest, aChoiceOfTenThousandPersonsReadsTheSameWorkers)
{
    const TParametrosSEFIP p = parametros(3, "115");
    TSelecaoSEFIP grande = selecao();
    for (qint64 id = 1000000; id < 1010000; ++id) {
        grande.funcionarios.push_back(id);
        grande.empresas.push_back(id);
    }
    const auto codigos30 = [&](const TSelecaoSEFIP& sel) {
        vcl::Transaction tr(db());
        QStringList r;
        for (const TTrabalhadorSEFIP& t : SelecionaCentroCustoReg30(tr, p, sel))
            r << t.codigo.trimmed() + u'/' + t.cCusto.trimmed();
        return r;
    };
    const auto codigos32 = [&](const TSelecaoSEFIP& sel) {
        vcl::Transaction tr(db());
        QStringList r;
        for (const TMovimentacaoSEFIP& m : SelecionaFuncionarioReg32(tr, p, sel))
            r << m.codigo.trimmed();
        return r;
    };
    const QStringList trabalhadores = codigos30(selecao());
    ASSERT_GE(trabalhadores.size(), 5);
    EXPECT_EQ(codigos30(grande), trabalhadores);
    EXPECT_EQ(codigos32(grande), codigos32(selecao()));
}

}  // namespace
