// A payment and its employees: who is listed as launched or calculated, and what an employee reads
// from the registry, with the errors that stop it.
#include <gtest/gtest.h>

#include "FolhaDeTeste.h"
#include "calculo/Unitclasseerros.h"
#include "dataset/RecordSet.h"
#include "engine/UnitEmpresa.h"

namespace {

using testsupport::executaSql;

// Each test writes registry rows, launches or stored calculations straight to the database, then
// opens a payment with paga and compares what it holds. The rows must come first, because with
// tplLancados or tplTodos the list is already expected to be filled when paga returns. Otherwise
// the test triggers the reading itself, through the two Leitura methods or GetFuncionario for one
// employee. The last test binds a record set as well, so that changes pass both ways between the
// grid rows and the payment's list.
class Pagamento : public testefolha::FolhaDeTeste {
protected:
    // A launch or a stored calculation of the employee for a payment.
    void lanca(qint64 f, qint64 tipo = 1090, const char* complemento = "N", const char* ref = "2024-06-01",
               const char* seq = "1")
    {
        executaSql(db(), QStringLiteral("insert into FP_LANCAMENTO (ID, TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, ID_FUNC_SADE, "
                                        "DATA_REF) values (GEN_ID(GEN_FP_LANCAMENTO_ID, 1), :T, :S, :C, :F, :R)"),
                   {{"T", tipo}, {"S", seq}, {"C", complemento}, {"F", f}, {"R", ref}});
    }
    // Returns the movement's ID so that event lines can be attached to it. Complement is fixed to
    // 'N', so these rows never stand for a complementary payment.
    qint64 calcula(qint64 f, qint64 tipo = 1090, const char* ref = "2024-06-01", const char* pagto = "2024-07-05",
                   const char* seq = "1")
    {
        const qint64 id = ++movimentos;
        executaSql(db(), QStringLiteral("insert into FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, "
                                        "COMPLEMENTO, DATA_REF, DATAPAGAMENTO) values (:ID, :F, :T, :S, 'N', :R, :P)"),
                   {{"ID", id}, {"F", f}, {"T", tipo}, {"R", ref}, {"P", pagto}, {"S", seq}});
        return id;
    }
    // Keeps the order of the list, so a comparison with the result checks the order of the
    // employees as well as their presence.
    static QList<qint64> ids(const TFuncionarios& lista)
    {
        QList<qint64> r;
        for (int i = 0; i < lista.Count(); ++i)
            r << lista.GetItems(i)->ID;
        return r;
    }

    // Raised before use, so the first movement gets 9001. The test framework builds a new fixture
    // for each test, which starts the count again.
    qint64 movimentos = 9000;
};

TEST_F(Pagamento, keepsTheFirstDayOfTheReferenceMonthAndTheComplementFlag)
{
    const qint64 f = funcionario("00001", "ANA");
    lanca(f, 1090, "S");
    // The date is given as the 17th although the launch is stored under the 1st; the complement
    // payment below finds it only if the day is brought back to 1.
    TPagamento& mensal = paga(tpMensal, tplLancados, -1, TDateTime(2024, 6, 17));
    EXPECT_EQ(mensal.DataReferencia, TDateTime(2024, 6, 1));
    EXPECT_EQ(mensal.Mes, 6);
    EXPECT_EQ(mensal.Ano, 2024);
    EXPECT_EQ(mensal.Complemento, "N");
    EXPECT_EQ(mensal.Count(), 0);  // its launch is the complement's

    TPagamento& complemento = paga(tpComplementoMensal, tplLancados, -1, TDateTime(2024, 6, 17));
    EXPECT_EQ(complemento.Complemento, "S");
    EXPECT_EQ(ids(complemento), QList<qint64>{f});
}

TEST_F(Pagamento, readsEachEmployeeOnceWhetherLaunchedOrCalculated)
{
    const qint64 outraEmpresa = novaEmpresa(QStringLiteral("0002"));
    const qint64 lancado = funcionario("00001", "ANA");
    const qint64 ambos = funcionario("00002", "BIA");
    const qint64 calculado = funcionario("00003", "CAIO");
    const qint64 deOutra = funcionario("00001", "DITO", outraEmpresa);
    const qint64 deOutroMes = funcionario("00004", "EVA");
    const qint64 deOutraSequencia = funcionario("00005", "FABIO");
    lanca(lancado);
    lanca(ambos);
    calcula(ambos);
    calcula(calculado);
    lanca(deOutra);
    lanca(deOutroMes, 1090, "N", "2024-05-01");
    lanca(deOutraSequencia, 1090, "N", "2024-06-01", "2");
    // The same employee has a May launch of type 1090 and a June calculation of type 1089, so the
    // June monthly payment must skip both, while the June advance must find the second.
    calcula(deOutroMes, 1089);

    TPagamento& nenhum = paga(tpMensal, tplNenhum);
    EXPECT_EQ(nenhum.Count(), 0);
    nenhum.LeituraFuncionariosLancados();
    nenhum.LeituraFuncionariosCalculados();
    // BIA is launched and calculated but appears once. CAIO comes only from the second reading yet
    // stands before DITO, who comes from the first, so the list is not in reading order.
    EXPECT_EQ(ids(nenhum), (QList<qint64>{lancado, ambos, calculado, deOutra}));

    EXPECT_EQ(ids(paga(tpMensal, tplLancados, empresa)), (QList<qint64>{lancado, ambos}));
    // tplTodos takes the employees with a stored calculation, not the union of both groups: ANA,
    // who is only launched, is absent. Passing the company also leaves out DITO.
    EXPECT_EQ(ids(paga(tpMensal, tplTodos, empresa)), (QList<qint64>{ambos, calculado}));
    EXPECT_EQ(ids(paga(tpMensal, tplLancados, -1, TDateTime(2024, 6, 1), 2)), QList<qint64>{deOutraSequencia});
    EXPECT_EQ(ids(paga(tpAdiantamento, tplTodos, -1, TDateTime(2024, 6, 1))), QList<qint64>{deOutroMes});
}

TEST_F(Pagamento, aFailedEmployeeKeepsThoseReadBefore)
{
    const qint64 bom = funcionario("00001", "ANA");
    const qint64 semJornada = funcionario("00002", "BIA");
    altera(semJornada, QStringLiteral("JORNADA_SEMANAL = null"));
    lanca(bom);
    lanca(semJornada);
    // Created outside the try, so it must not read any employee by itself; the error has to come
    // from the explicit reading below.
    TPagamento& p = paga();
    try {
        p.LeituraFuncionariosLancados();
        // FAIL leaves the test at once, whereas the ADD_FAILURE used in the next test records the
        // failure and lets the remaining cases run.
        FAIL() << "the employee without weekly hours was read";
    } catch (const EFuncionarioJornadaSemanalNaoInformada& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Jornada semanal não informada no funcionário:00002"));
    }
    // The exception ends the reading at BIA, but ANA, already in the list, is not rolled back and
    // the failed employee is not left half read in it.
    EXPECT_EQ(ids(p), QList<qint64>{bom});
}

TEST_F(Pagamento, eachMissingRegistryValueHasItsMessage)
{
    struct Caso {
        QString atribuicoes;
        QString mensagem;
    };
    const Caso casos[] = {
        {QStringLiteral("TIPO_SADE = null"), QStringLiteral("Tipo do SADE não informada no funcionário:00001")},
        {QStringLiteral("DATA_ADMISSAO = null"), QStringLiteral("Data de admissão não informada no funcionário:00001")},
        {QStringLiteral("JORNADA_SEMANAL = null"), QStringLiteral("Jornada semanal não informada no funcionário:00001")},
        {QStringLiteral("QUANTIDADE_SEMANAS = null"),
         QStringLiteral("Quantidade de semanas não informada no funcionário:00001")},
    };
    // Each round empties a single column of an otherwise complete employee, so the message can
    // only come from that column. A new payment per round makes the zero count speak for that
    // round alone.
    for (const Caso& c : casos) {
        const qint64 f = funcionario("00001", "ANA");
        altera(f, c.atribuicoes);
        TPagamento& p = paga();
        try {
            p.GetFuncionario(f, false, nullptr);
            ADD_FAILURE() << c.atribuicoes.toStdString();
        } catch (const EFolhaError& e) {
            EXPECT_EQ(e.Message(), c.mensagem);
        }
        EXPECT_EQ(p.Count(), 0);
        // Frees the code 00001 for the next round, since all the expected messages name it.
        executaSql(db(), QStringLiteral("delete from FP_FUNCIONARIO_SADE where ID = :ID"), {{"ID", f}});
    }

    try {
        paga().GetFuncionario(424242, false, nullptr);
        ADD_FAILURE() << "an employee without a row was read";
    } catch (const EFuncionarioCadastroIncorreto& e) {
        // With no row there is no code to name, so the message ends at the colon.
        EXPECT_EQ(e.Message(), QStringLiteral("Cadastro de pessoa não encontrado no funcionário:"));
    }

    // A company that the run cannot read (no payroll settings row).
    const qint64 semFolha = novaEmpresa(QStringLiteral("0003"));
    const qint64 f = funcionario("00007", "GIL", semFolha);
    executaSql(db(), QStringLiteral("delete from GE_EMPRESAS_FOLHA where ID_EMPRESA = :E"), {{"E", semFolha}});
    try {
        paga().GetFuncionario(f, false, nullptr);
        ADD_FAILURE() << "an employee without a company was read";
    } catch (const EFuncionarioEmpresaNaoEncontrada& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Empresa não encontrada no funcionário:00007"));
    }
}

TEST_F(Pagamento, anEmployeeReadsTheValuesTheCalculationNeeds)
{
    const qint64 cc = testsupport::insereCentroCusto(db(), empresa, QStringLiteral("0000000001"), QStringLiteral("GERAL"));
    const qint64 f = funcionario("00001", "ANA");
    altera(f, QStringLiteral("JORNADA_SEMANAL = 44, QUANTIDADE_SEMANAS = 5, PROX_CONTRIB_SINDICAL = '032008', "
                             "RAIS_DATA_ADM = '2019-01-10', ID_CENTRO_CUSTO = %1, DIAS_CONTR_EXP1 = ' 9', "
                             "DIAS_CONTR_EXP2 = 'xx', PER_ADIANTAMENTO = null, PERC_BASE = null, "
                             "P_IRRF_AUTONOMO = 27.5, FLAG_TRANSFERIDO = 'S'")
                  .arg(cc));
    const qint64 semDados = funcionario("00002", "BIA");
    altera(semDados, QStringLiteral("PROX_CONTRIB_SINDICAL = null, PER_ADIANTAMENTO = 40"));

    TPagamento& p = paga();
    TFuncionario* ana = p.GetFuncionario(f, false, nullptr);
    EXPECT_EQ(ana->GetDescricao(), QStringLiteral("00001 - ANA"));
    // 44 weekly hours times 5 weeks gives 220.
    EXPECT_EQ(ana->GetCargaHorariaMensal(), vcl::Currency::fromInt(220));
    // The text '032008' splits into a two-digit month, 03, and a four-digit year, 2008. A null
    // gives 0 for both, as BIA shows below.
    EXPECT_EQ(ana->PROX_CONTRIB_SINDICAL_MES, 3);
    EXPECT_EQ(ana->PROX_CONTRIB_SINDICAL_ANO, 2008);
    EXPECT_EQ(ana->ID_CENTRO_CUSTO, cc);
    EXPECT_EQ(ana->Empresa->ID, empresa);
    // Trial days are stored as text: the leading blank of ' 9' is tolerated, and 'xx', which is no
    // number, becomes 0 instead of raising an error.
    EXPECT_EQ(ana->DIAS_CONTR_EXP1, 9);
    EXPECT_EQ(ana->DIAS_CONTR_EXP2, 0);
    // Nulls do not share one default: the advance percentage becomes -1, which stays distinct from
    // a registered 0, while the base percentage becomes 100.
    EXPECT_EQ(ana->PER_ADIANTAMENTO, -1.0);
    EXPECT_EQ(ana->PERC_BASE, vcl::Currency::fromInt(100));
    EXPECT_EQ(ana->P_IRRF_AUTONOMO, *vcl::Currency::parse(QStringLiteral("27.5")));
    EXPECT_TRUE(ana->FLAG_TRANSFERIDO);
    // This test sets neither date. They are expected at opposite extremes, the leaving date at the
    // latest and the FGTS option date at the earliest.
    EXPECT_EQ(ana->DATA_DESLIGAMENTO, MaxDateTime);
    EXPECT_EQ(ana->DATA_OPC_FGTS, MinDateTime);
    // The RAIS admission date stands for the admission, except while a vacation is calculated.
    EXPECT_EQ(ana->GetDataAdmissao(), TDateTime(2019, 1, 10));
    // The choice of date is made at each call, not when the employee is read: changing the field
    // on the loaded object is enough to move the result from 2019 to 2020.
    ana->CalculosFerias = 1;
    EXPECT_EQ(ana->GetDataAdmissao(), TDateTime(2020, 3, 2));

    TFuncionario* bia = p.GetFuncionario(semDados, false, nullptr);
    EXPECT_EQ(bia->PROX_CONTRIB_SINDICAL_MES, 0);
    EXPECT_EQ(bia->PROX_CONTRIB_SINDICAL_ANO, 0);
    EXPECT_EQ(bia->PER_ADIANTAMENTO, 40.0);
    EXPECT_EQ(bia->ID_CENTRO_CUSTO, NaoDefinido);
    EXPECT_EQ(bia->GetDataAdmissao(), TDateTime(2020, 3, 2));
    // Compares pointers: a second request must return the same object, so changes made to it, such
    // as CalculosFerias above, stay visible to later callers.
    EXPECT_EQ(p.GetFuncionario(f, false, nullptr), ana);  // read once per payment
}

TEST_F(Pagamento, theValueOfAnEventInTheMonthlyPaymentOfTheMonthBefore)
{
    const qint64 f = funcionario("00001", "ANA");
    const qint64 evento = testsupport::insereEvento(db(), QStringLiteral("0101"), QStringLiteral("HORAS EXTRAS"));
    const qint64 outro = testsupport::insereEvento(db(), QStringLiteral("0102"), QStringLiteral("COMISSOES"));
    auto linha = [&](qint64 movimento, qint64 e, const char* valor, const char* base) {
        executaSql(db(), QStringLiteral("insert into FP_MOVIMENTO_EVENTOS (ID, ID_MOVIMENTO, ID_EVENTO, VALOR, VALOR_BASE) "
                                        "values (GEN_ID(GEN_FP_MOVIMENTO_EVENTOS_ID, 1), :M, :E, :V, :B)"),
                   {{"M", movimento}, {"E", e}, {"V", valor}, {"B", base}});
    };
    // Counts for January 2009: the reference is December 2008 and the payment date falls in
    // January, so the month before has to cross the year.
    linha(calcula(f, 1090, "2008-12-01", "2009-01-05"), evento, "100.10", "1000.00");
    const qint64 segundo = calcula(f, 1090, "2008-12-01", "2009-01-20", "2");
    linha(segundo, evento, "0.05", "10.00");
    // Shares a movement with a line that counts, so the filter must work on the event too; without
    // it the total would be 107.15.
    linha(segundo, outro, "7.00", "70.00");
    linha(calcula(f, 1090, "2008-12-01", "2008-12-30", "3"), evento, "1.00", "1.00");  // paid in December
    linha(calcula(f, 1090, "2008-11-01", "2009-01-05"), evento, "2.00", "2.00");  // of November
    linha(calcula(f, 1089, "2008-12-01", "2009-01-05"), evento, "4.00", "4.00");  // an advance

    TFuncionario* ana = paga().GetFuncionario(f, false, nullptr);
    // Adds up both sequences: 100.10 + 0.05 = 100.15. With the last argument true the base values
    // are added instead: 1000.00 + 10.00 = 1010.00.
    EXPECT_EQ(ana->ValorEventoNoPagamento(QString(), evento, 1, 2009, false), *vcl::Currency::parse("100.15"));
    EXPECT_EQ(ana->ValorEventoNoPagamento(QString(), evento, 1, 2009, true), *vcl::Currency::parse("1010.00"));
    // February would need movements with a January reference; there are none, and the result is
    // zero rather than an error.
    EXPECT_EQ(ana->ValorEventoNoPagamento(QString(), evento, 2, 2009, false), vcl::Currency());
}

TEST_F(Pagamento, theGridShowsTheEmployeesAndFollowsItsRows)
{
    const qint64 ana = funcionario("00001", "ANA");
    const qint64 bia = funcionario("00002", "BIA");
    testsupport::NovoFuncionario socio;
    socio.idEmpresa = empresa;
    socio.codigo = QStringLiteral("00003");
    socio.tipoSade = QStringLiteral("1");
    socio.nomeRed = QStringLiteral("CAIO");
    const qint64 caio = testsupport::insereFuncionario(db(), socio);
    TPagamento& p = paga();
    p.GetFuncionario(ana, false, nullptr);
    p.GetFuncionario(caio, false, nullptr);

    vcl::RecordSet grade;
    grade.addField(QStringLiteral("ID"), vcl::FieldType::BigInt);
    grade.addField(QStringLiteral("CODIGO"), vcl::FieldType::String, 5);
    grade.addField(QStringLiteral("TIPOSADE"), vcl::FieldType::String, 1);
    grade.addField(QStringLiteral("NOME"), vcl::FieldType::String, 40);
    grade.createDataSet();
    // A row left from earlier use; binding must drop it, so that two rows remain below and not
    // three.
    grade.appendLoadedRow({qint64(1), QStringLiteral("99999"), QStringLiteral("F"), QStringLiteral("ANTIGO")});
    int postsDaTela = 0;
    // Set before the binding, so the payment finds a handler already in place and has to keep
    // calling it.
    grade.beforePost = [&](vcl::RecordSet&) { ++postsDaTela; };

    p.SetinterfaceCDS(&grade);
    ASSERT_EQ(grade.recordCount(), 2);
    EXPECT_EQ(grade.valueAt(0, 1).toString(), QStringLiteral("00001"));
    // The registry type "1" is shown in the grid as the letter S.
    EXPECT_EQ(grade.valueAt(1, 2).toString(), QStringLiteral("S"));
    EXPECT_EQ(grade.valueAt(1, 3).toString(), QStringLiteral("CAIO"));

    p.GetFuncionario(bia, false, nullptr);  // appended to the grid
    ASSERT_EQ(grade.recordCount(), 3);
    EXPECT_EQ(grade.valueAt(2, 0).toLongLong(), bia);

    grade.moveTo(0);
    grade.remove();  // the employee leaves the payment
    EXPECT_EQ(p.FindFuncionario(ana), nullptr);
    EXPECT_EQ(p.Count(), 2);

    // Filling the grid may already have raised the counter, so the checks below compare with this
    // value instead of with zero.
    const int antes = postsDaTela;
    grade.append();  // a row the screen inserts reads its employee
    // Only the ID is filled in; posting the row is what makes the payment read ANA again after her
    // removal.
    grade.field(0).setValue(ana);
    grade.post();
    EXPECT_NE(p.FindFuncionario(ana), nullptr);
    // Reading BIA added a grid row, but here the row being posted already stands for ANA, so the
    // reading must not add a second one.
    EXPECT_EQ(grade.recordCount(), 3);
    EXPECT_EQ(postsDaTela, antes + 1);  // the screen's own handler still runs

    // Unbinding detaches the payment but leaves the screen's handler working: the count of posts
    // still rises, while the list keeps its three employees.
    p.SetinterfaceCDS(nullptr);
    grade.append();
    grade.field(0).setValue(qint64(777));
    grade.post();  // unbound: the list does not follow
    EXPECT_EQ(p.Count(), 3);
    EXPECT_EQ(postsDaTela, antes + 2);
}

}  // namespace
