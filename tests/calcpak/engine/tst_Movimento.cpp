// The stored movement of a calculation: the lines the store keeps, all or nothing, refused while
// another user holds it; read back into the cost centres with their days; deleted with the launch.
#include <gtest/gtest.h>

#include "CalculoDeTeste.h"
#include "FolhaDeTeste.h"
#include "calculo/UnitDataLinkCalculo.h"
#include "calculo/Unitclasseerros.h"
#include "db/FbDatabase.h"
#include "engine/UnitCalculo.h"
#include "engine/UnitFontesCalculo.h"

#include <functional>
#include <stdexcept>

namespace {

using testsupport::executaSql;
using testecalculo::c;
using testsupport::contaLinhas;
using testsupport::valorSql;
using testsupport::valoresSql;

// A calculation of the employee whose hook inside the store's transaction the test gives.
struct CalculoGravado : TCalculo {
    using TCalculo::TCalculo;
    void SaveEventosMovimentoToDBAUX(vcl::Transaction* Transacao) override
    {
        if (Gancho)
            Gancho(*Transacao);
    }
    std::function<void(vcl::Transaction&)> Gancho;
};

class Movimento : public testefolha::FolhaDeTeste {
protected:
    void SetUp() override
    {
        FolhaDeTeste::SetUp();
        proprio = testsupport::insereCentroCusto(db(), empresa, QStringLiteral("0000000001"), QStringLiteral("GERAL"));
        obra = testsupport::insereCentroCusto(db(), empresa, QStringLiteral("0000000002"), QStringLiteral("OBRA"));
        loja = testsupport::insereCentroCusto(db(), empresa, QStringLiteral("0000000003"), QStringLiteral("LOJA"));
        f = funcionario("00001", "ANA");
        altera(f, QStringLiteral("ID_CENTRO_CUSTO = %1").arg(proprio));
        sistema(800, evento("0800", '2'));
        sistema(1950, evento("1950", '3'));
        sistema(4550, evento("4550", '3'));
    }
    void TearDown() override
    {
        calculos.clear();
        FolhaDeTeste::TearDown();
    }

    // A fresh calculation of the employee for the monthly payment of June 2024 (sequence given).
    CalculoGravado& calculo(int sequencia = 1)
    {
        if (!pagamento)
            paga();
        TFuncionario* funcionario = pagamento->GetFuncionario(f, false, nullptr);
        calculos.push_back(std::make_unique<CalculoGravado>(funcionario, TDateTime(2024, 6, 1), sequencia,
                                                            TDateTime(2024, 7, 5), MinDateTime, nullptr, nullptr, nullptr,
                                                            nullptr, false));
        CalculoGravado& calc = *calculos.back();
        calc.SetTipo(tpMensal);
        calc.EventosLancados = new TEventosLancadosFuncionario(&calc);
        return calc;
    }
    // Events "0101", "0102", ... of the class given, created once.
    qint64 ganho(int n, char classe = '1')
    {
        while (int(ganhos.size()) < n)
            ganhos.push_back(evento(QByteArray::number(101 + qsizetype(ganhos.size())).rightJustified(4, '0'), classe));
        return ganhos[n - 1];
    }
    // The stored lines as "cost-centre event reference value base" (null as "-"), one a line, sorted.
    QString linhas()
    {
        QStringList todas = valoresSql(db(), QStringLiteral("select coalesce(ID_CENTRO_CUSTO, '-') || ' ' || ID_EVENTO || "
                                                            "' ' || coalesce(REFERENCIA, '-') || ' ' || coalesce(VALOR, "
                                                            "'-') || ' ' || coalesce(VALOR_BASE, '-') from "
                                                            "FP_MOVIMENTO_EVENTOS"));
        todas.sort();
        return todas.join(QLatin1Char('\n'));
    }
    static QString ordenadas(QStringList Linhas)
    {
        Linhas.sort();
        return Linhas.join(QLatin1Char('\n'));
    }
    static QString linha(qint64 cc, qint64 evento, const char* resto)
    {
        return QStringLiteral("%1 %2 %3").arg(cc).arg(evento).arg(QLatin1String(resto));
    }
    // Another user in the middle of storing the employee's movement of that sequence.
    void outroUsuarioGrava(vcl::Transaction& outro, int sequencia = 1)
    {
        vcl::Query q(outro, QStringLiteral("SELECT ID FROM INIT_GRAVACAO_MOVIMENTO(1, '2', :S, 'N', :F, '2024-06-01', "
                                           "'2024-07-05', 'S', null)"));
        q.setParam(QStringLiteral("S"), sequencia);
        q.setParam(QStringLiteral("F"), f);
        q.open();
        ASSERT_TRUE(q.next());
        q.close();
    }

    qint64 proprio = 0, obra = 0, loja = 0, f = 0;
    std::vector<qint64> ganhos;
    std::vector<std::unique_ptr<CalculoGravado>> calculos;
};

// Which events become lines and with what value: a value other than 0, a base above 0, the totals,
// the contract salary and the income tax; an event not evaluated keeps a null value.
TEST_F(Movimento, theStoreWritesTheLinesTheRuleKeeps)
{
    struct Caso {
        const char* nome;
        int sistema;           // 0: an ordinary earning
        const char* referencia;
        const char* valor;     // nullptr: not evaluated
        const char* base;
        const char* gravada;   // "reference value base"; nullptr: no line
    };
    const Caso casos[] = {
        {"an earning of 0 with base 0", 0, nullptr, "0", "0", nullptr},
        {"an earning", 0, "8", "12.34", "0", "8.00 12.34 0.00"},
        {"a negative amount", 0, nullptr, "-5.00", "0", "- -5.00 0.00"},
        {"0 on a base", 0, nullptr, "0", "10", "- 0.00 10.00"},
        {"the income tax of 0", 800, "0", "0", "0", "0.00 0.00 0.00"},
        {"total deductions of 0", 4550, nullptr, "0", "0", "- 0.00 0.00"},
        {"not evaluated, on a base", 0, nullptr, nullptr, "150.00", "- - 150.00"},
        {"not evaluated, without base", 0, nullptr, nullptr, "0", nullptr},
        {"the contract salary not evaluated", 1950, nullptr, nullptr, "0", "- - 0.00"},
    };
    CalculoGravado& calc = calculo();
    QStringList esperadas;
    int n = 0;
    for (const Caso& k : casos) {
        const vcl::Currency referencia = k.referencia ? c(k.referencia) : NaoDefinidoCurrency;
        TEvento* e = k.sistema ? calc.AddEventobySISTEMA(k.sistema, proprio, referencia, NaoDefinidoCurrency, c(k.base))
                               : calc.AddEvento(ganho(++n), proprio, referencia, NaoDefinidoCurrency, c(k.base),
                                                NaoDefinidoCurrency);
        ASSERT_NE(e, nullptr) << k.nome;
        if (k.valor)
            e->SetValor(c(k.valor));
        ASSERT_EQ(e->EstadoEvento() == ecCalculado, k.valor != nullptr) << k.nome;
        if (k.gravada)
            esperadas << linha(proprio, e->ID(), k.gravada);
    }

    calc.SaveEventosMovimentoToDB(nullptr);
    EXPECT_EQ(linhas(), ordenadas(esperadas));
    EXPECT_EQ(valoresSql(db(), QStringLiteral("select ID_TP_PAGAMENTO || ' ' || SEQUENCIA || COMPLEMENTO || ' ' || "
                                              "DATA_REF || ' ' || DATAPAGAMENTO || ' ' || CALCULA_COMPLEMENTOS from "
                                              "FP_MOVIMENTO")),
              QStringList{QStringLiteral("1090 1N 2024-06-01 2024-07-05 S")});
    EXPECT_EQ(calc.ID, valorSql(db(), QStringLiteral("select ID from FP_MOVIMENTO")).toLongLong());

    // stored again, the same movement with the lines of now
    const int64_t id = calc.ID;
    calc.FindEvento(ganho(2))->SetValor(c("0"));
    calc.CalculaComplementos = false;
    calc.SaveEventosMovimentoToDB(nullptr);
    EXPECT_EQ(calc.ID, id);
    esperadas.removeFirst();
    EXPECT_EQ(linhas(), ordenadas(esperadas));
    EXPECT_EQ(valorSql(db(), QStringLiteral("select CALCULA_COMPLEMENTOS from FP_MOVIMENTO")).toString(), QStringLiteral("N"));
}

// The movement's count of events includes those without a line: a calculation whose events are
// all skipped keeps its movement; one with no event at all has none.
TEST_F(Movimento, theCountOfEventsIncludesTheSkippedOnes)
{
    CalculoGravado& calc = calculo();
    calc.AddEvento(ganho(1), obra, NaoDefinidoCurrency, c("0"), c("0"), NaoDefinidoCurrency);
    calc.SaveEventosMovimentoToDB(nullptr);
    EXPECT_EQ(contaLinhas(db(), QStringLiteral("FP_MOVIMENTO")), 1);
    EXPECT_EQ(contaLinhas(db(), QStringLiteral("FP_MOVIMENTO_EVENTOS")), 0);
    EXPECT_EQ(calc.ID, valorSql(db(), QStringLiteral("select ID from FP_MOVIMENTO")).toLongLong());

    calc.DeleteAll();
    calc.SaveEventosMovimentoToDB(nullptr);
    EXPECT_EQ(contaLinhas(db(), QStringLiteral("FP_MOVIMENTO")), 0);
    EXPECT_EQ(calc.ID, NaoDefinido);
}

// Read back: the stored amounts, a null value left unwritten, the days that the launch gives each
// cost centre, the movement's id, flag and payment date; nothing stored leaves the calculation empty.
TEST_F(Movimento, theStoredMovementReadsBackIntoTheCostCentres)
{
    CalculoGravado& calc = calculo();
    calc.AddEvento(ganho(1), proprio, c("8"), c("100.50"), c("1000"), NaoDefinidoCurrency);
    calc.AddEvento(ganho(2), obra, NaoDefinidoCurrency, NaoDefinidoCurrency, c("150"), NaoDefinidoCurrency);
    calc.AddEvento(ganho(1), loja, NaoDefinidoCurrency, c("7"), NaoDefinidoCurrency, NaoDefinidoCurrency);
    calc.FindEvento(ganho(1), loja)->SetvalorBaseEvento(c("0"));
    calc.CalculaComplementos = false;
    calc.SaveEventosMovimentoToDB(nullptr);
    calc.EventosLancados->AddEvento(ganho(3), NaoDefinido, NaoDefinidoCurrency, c("1"), NaoDefinidoCurrency,
                                    NaoDefinidoCurrency);
    calc.EventosLancados->FindCentroCusto(NaoDefinido)->setReferencia(c("20"));
    calc.EventosLancados->AddEvento(ganho(3), obra, NaoDefinidoCurrency, c("1"), NaoDefinidoCurrency, NaoDefinidoCurrency);
    calc.EventosLancados->FindCentroCusto(obra)->setReferencia(c("10"));
    calc.EventosLancados->SaveEventosLancamentoToDB();

    CalculoGravado& lido = calculo();
    lido.AddEvento(ganho(3), loja, NaoDefinidoCurrency, c("1"), NaoDefinidoCurrency, NaoDefinidoCurrency);
    lido.DataPagamento = MinDateTime;
    lido.LoadEventosMovimentoFromDB(nullptr);
    EXPECT_EQ(lido.ID, calc.ID);
    EXPECT_FALSE(lido.CalculaComplementos);
    EXPECT_EQ(lido.DataPagamento.date(), QDate(2024, 7, 5));
    ASSERT_EQ(lido.TotalEventosCount(), 3);  // what it held before is gone
    TEvento* comTudo = lido.FindEvento(ganho(1), proprio);
    ASSERT_NE(comTudo, nullptr);
    EXPECT_EQ(comTudo->Referencia(), c("8"));
    EXPECT_EQ(comTudo->ReadFValor(), c("100.50"));
    EXPECT_EQ(comTudo->ReadFvalorBaseEvento(), c("1000"));
    TEvento* semValor = lido.FindEvento(ganho(2), obra);
    ASSERT_NE(semValor, nullptr);
    EXPECT_NE(semValor->EstadoEvento(), ecCalculado);
    EXPECT_EQ(semValor->ReadFvalorBaseEvento(), c("150"));
    EXPECT_EQ(lido.FindEvento(ganho(1), loja)->ReadFValor(), c("7"));
    EXPECT_EQ(lido.FindCentroCusto(proprio)->Referencia, c("20"));  // the launch's entry of the employee's own
    EXPECT_EQ(lido.FindCentroCusto(obra)->Referencia, c("10"));
    EXPECT_EQ(lido.FindCentroCusto(loja)->Referencia, NaoDefinidoCurrency);

    // one prepared query for many calculations: the second has nothing stored
    auto q = run().DataLink->GetaQuery();
    q->setSql(TCalculo::SqlGetMovimento);
    CalculoGravado& deNovo = calculo();
    deNovo.LoadEventosMovimentoFromDB(q.get());
    EXPECT_EQ(deNovo.TotalEventosCount(), 3);
    EXPECT_FALSE(q->isOpen());
    CalculoGravado& nada = calculo(2);
    nada.ID = 77;
    nada.AddEvento(ganho(3), loja, NaoDefinidoCurrency, c("1"), NaoDefinidoCurrency, NaoDefinidoCurrency);
    nada.LoadEventosMovimentoFromDB(q.get());
    EXPECT_EQ(nada.Count(), 0);
    EXPECT_EQ(nada.ID, 77);
    EXPECT_FALSE(q->isOpen());

    // a query that cannot be read
    q->setSql(QStringLiteral("select * from GET_MOVIMENTO(:SEQUENCIA, :COMPLEMENTO, :DATA_REF, :ID_FUNC_SADE, "
                             ":TP_PAGAMENTO) where 1 / 0 = 1"));
    try {
        calculo().LoadEventosMovimentoFromDB(q.get());
        ADD_FAILURE() << "read a query that fails";
    } catch (const EErroExecucaoSQL& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erro ao recuperar eventos.\r  "))) << qPrintable(e.Message());
    }
}

// Another user storing the same movement holds its row until it commits: the store and the delete
// are refused, what was stored stays, and a caller's transaction is rolled back.
TEST_F(Movimento, aMovementAnotherUserIsStoringIsRefusedAndLeftAsItWas)
{
    CalculoGravado& calc = calculo();
    calc.AddEvento(ganho(1), proprio, NaoDefinidoCurrency, c("10"), NaoDefinidoCurrency, NaoDefinidoCurrency);
    calc.SaveEventosMovimentoToDB(nullptr);
    const QString antes = linhas();

    vcl::Database outra;
    outra.open(testDatabase().params());
    struct Caso {
        const char* nome;
        int sequencia;  // 1: the stored movement; 2: one being created
        bool transacaoDada;
        bool apaga;
    };
    for (const Caso& k : {Caso{"a stored movement", 1, false, false}, Caso{"a movement being created", 2, false, false},
                          Caso{"in the caller's transaction", 1, true, false}, Caso{"deleting", 1, false, true}}) {
        vcl::Transaction outroUsuario(outra);
        outroUsuarioGrava(outroUsuario, k.sequencia);

        CalculoGravado& meu = calculo(k.sequencia);
        meu.AddEvento(ganho(2), obra, NaoDefinidoCurrency, c("20"), NaoDefinidoCurrency, NaoDefinidoCurrency);
        vcl::Transaction dada(db());
        dada.start();
        try {
            if (k.apaga)
                meu.ApagaEventosOfDB();
            else
                meu.SaveEventosMovimentoToDB(k.transacaoDada ? &dada : nullptr);
            ADD_FAILURE() << k.nome << ": stored over another user";
        } catch (const EGravacaoMovimentoLockError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Outro usuário está criando ou alterando este calculo!")) << k.nome;
        }
        EXPECT_EQ(dada.isActive(), !k.transacaoDada) << k.nome;
        EXPECT_EQ(meu.ID, NaoDefinido) << k.nome;
        outroUsuario.rollback();
        EXPECT_EQ(contaLinhas(db(), QStringLiteral("FP_MOVIMENTO")), 1) << k.nome;
        EXPECT_EQ(linhas(), antes) << k.nome;
    }
}

// A store that fails anywhere, in a block of lines past the first or in the hook after the lines,
// leaves nothing of itself: the movement stored before is whole again.
TEST_F(Movimento, aStoreThatFailsHalfwayLeavesNothingOfItself)
{
    const qint64 centros[] = {proprio, obra, loja};
    const auto preenche = [&](CalculoGravado& calc, const char* valor) {
        for (qint64 cc : centros)
            for (int i = 1; i <= 25; ++i)
                calc.AddEvento(ganho(i), cc, NaoDefinidoCurrency, c(valor), NaoDefinidoCurrency, NaoDefinidoCurrency);
    };
    CalculoGravado& primeiro = calculo();
    preenche(primeiro, "1");
    primeiro.SaveEventosMovimentoToDB(nullptr);
    const QString antes = linhas();
    ASSERT_EQ(antes.count(QLatin1Char('\n')), 74);

    // an event that vanished from the register meanwhile, among the last cost centre's lines
    CalculoGravado& falha = calculo();
    falha.ID = primeiro.ID;
    preenche(falha, "2");
    const qint64 sumido = evento("0999", '1');
    ASSERT_NE(falha.AddEvento(sumido, loja, NaoDefinidoCurrency, c("3"), NaoDefinidoCurrency, NaoDefinidoCurrency),
              nullptr);
    executaSql(db(), QStringLiteral("delete from FP_EVENTOS where ID = :ID"), {{"ID", sumido}});
    EXPECT_THROW(falha.SaveEventosMovimentoToDB(nullptr), vcl::ForeignKeyError);
    EXPECT_EQ(linhas(), antes);
    EXPECT_EQ(falha.ID, primeiro.ID);

    // the hook runs inside the store, after every line
    CalculoGravado& gancho = calculo(2);
    preenche(gancho, "2");
    int vistas = -1;
    gancho.Gancho = [&vistas](vcl::Transaction& t) {
        vistas = vcl::selectValue(t, QStringLiteral("select count(*) from FP_MOVIMENTO_EVENTOS E join FP_MOVIMENTO M on "
                                                    "M.ID = E.ID_MOVIMENTO where M.SEQUENCIA = '2'"))
                     .toInt();
        throw std::runtime_error("falha no gancho");
    };
    EXPECT_THROW(gancho.SaveEventosMovimentoToDB(nullptr), std::runtime_error);
    EXPECT_EQ(vistas, 75);
    EXPECT_EQ(gancho.ID, NaoDefinido);
    EXPECT_EQ(contaLinhas(db(), QStringLiteral("FP_MOVIMENTO")), 1);
    EXPECT_EQ(linhas(), antes);
}

// Deleting a calculation removes its movement and its launch, nothing of another payment, and
// leaves the calculation as it was.
TEST_F(Movimento, deletingRemovesTheMovementAndTheLaunchOfThePayment)
{
    for (int sequencia : {1, 2}) {
        CalculoGravado& calc = calculo(sequencia);
        calc.AddEvento(ganho(1), obra, c("4"), c("10"), NaoDefinidoCurrency, NaoDefinidoCurrency);
        calc.SaveEventosMovimentoToDB(nullptr);
        calc.EventosLancados->AddEvento(ganho(1), obra, c("4"), NaoDefinidoCurrency, NaoDefinidoCurrency,
                                        NaoDefinidoCurrency);
        calc.EventosLancados->FindCentroCusto(obra)->setReferencia(c("30"));
        calc.EventosLancados->SaveEventosLancamentoToDB();
    }
    CalculoGravado& primeiro = *calculos.front();
    const int64_t id = primeiro.ID;
    primeiro.ApagaEventosOfDB();
    EXPECT_EQ(primeiro.ID, id);
    EXPECT_EQ(primeiro.TotalEventosCount(), 1);
    EXPECT_EQ(valoresSql(db(), QStringLiteral("select SEQUENCIA from FP_MOVIMENTO")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(valoresSql(db(), QStringLiteral("select SEQUENCIA from FP_LANCAMENTO")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(contaLinhas(db(), QStringLiteral("FP_MOVIMENTO_EVENTOS")), 1);
    EXPECT_EQ(contaLinhas(db(), QStringLiteral("FP_LANCAMENTO_CENTROSCUSTO")), 1);
    EXPECT_EQ(contaLinhas(db(), QStringLiteral("FP_LANCAMENTO_EVENTOS")), 1);
}

}  // namespace
