// The launch of an employee: stored whole in one transaction and read back, fed into the
// calculation, and edited through the entry screens' two grids.
#include <gtest/gtest.h>

#include "FolhaDeTeste.h"
#include "calculo/Unitclasseerros.h"
#include "dataset/RecordSet.h"
#include "engine/UnitCalculo.h"
#include "engine/UnitFontesCalculo.h"

namespace {

using testsupport::executaSql;
using testsupport::contaLinhas;
using testsupport::valorSql;
using testsupport::valoresSql;

vcl::Currency c(const char* texto)
{
    return *vcl::Currency::parse(QString::fromUtf8(texto));
}

// A calculation that only counts how often the launch asks for a new result.
struct CalculoContado : TCalculo {
    using TCalculo::TCalculo;
    bool Calcula() override
    {
        ++calculos;
        return true;
    }
    int calculos = 0;
};

class Lancamentos : public testefolha::FolhaDeTeste {
protected:
    void SetUp() override
    {
        FolhaDeTeste::SetUp();
        proprio = testsupport::insereCentroCusto(db(), empresa, QStringLiteral("0000000001"), QStringLiteral("GERAL"));
        obra = testsupport::insereCentroCusto(db(), empresa, QStringLiteral("0000000002"), QStringLiteral("OBRA"));
        f = funcionario("00001", "ANA");
        altera(f, QStringLiteral("ID_CENTRO_CUSTO = %1").arg(proprio));
        horas = testsupport::insereEvento(db(), QStringLiteral("0101"), QStringLiteral("HORAS EXTRAS"));
        premio = testsupport::insereEvento(db(), QStringLiteral("0102"), QStringLiteral("PREMIO"));
        vale = testsupport::insereEvento(db(), QStringLiteral("0103"), QStringLiteral("VALE"));
    }
    void TearDown() override
    {
        calculos.clear();
        FolhaDeTeste::TearDown();
    }

    // A fresh calculation of the employee for the monthly payment of June 2024, with its launch.
    TEventosLancadosFuncionario& lancamento()
    {
        if (!pagamento)
            paga();
        TFuncionario* funcionario = pagamento->GetFuncionario(f, false, nullptr);
        auto calculo = std::make_unique<CalculoContado>(funcionario, TDateTime(2024, 6, 1), 1, TDateTime(2024, 7, 5),
                                                        MinDateTime, nullptr, nullptr, nullptr, nullptr, false);
        calculo->SetTipo(tpMensal);
        calculo->EventosLancados = new TEventosLancadosFuncionario(calculo.get());
        calculos.push_back(std::move(calculo));
        return *calculos.back()->EventosLancados;
    }
    CalculoContado& calculo() { return *calculos.back(); }
    // The stored events as "event cost-centre reference value" (null as "-").
    QStringList eventosGravados()
    {
        return valoresSql(db(), QStringLiteral(
                                    "select E.ID_EVENTO || ' ' || coalesce(E.ID_CENTRO_CUSTO, '-') || ' ' || "
                                    "coalesce(E.REFERENCIA, '-') || ' ' || coalesce(E.VALOR, '-') from "
                                    "FP_LANCAMENTO_EVENTOS E order by E.ID_EVENTO"));
    }
    QString ev(qint64 evento, const QString& cc, const char* ref, const char* valor)
    {
        return QStringLiteral("%1 %2 %3 %4").arg(evento).arg(cc, QLatin1String(ref), QLatin1String(valor));
    }

    qint64 proprio = 0, obra = 0, f = 0, horas = 0, premio = 0, vale = 0;
    std::vector<std::unique_ptr<CalculoContado>> calculos;
};

TEST_F(Lancamentos, aStoredLaunchReadsBackWithItsTypedValues)
{
    TEventosLancadosFuncionario& l = lancamento();
    l.LoadEventosLancamentoFromDB();  // none stored: the list stays as it is
    EXPECT_EQ(l.Count(), 0);
    EXPECT_EQ(l.IDOLD, NaoDefinido);
    l.AddEvento(horas, NaoDefinido, c("8"), c("0"), NaoDefinidoCurrency, NaoDefinidoCurrency);
    l.AddEvento(premio, obra, c("0"), c("0"), NaoDefinidoCurrency, NaoDefinidoCurrency);
    l.AddEvento(vale, obra, NaoDefinidoCurrency, c("150.25"), NaoDefinidoCurrency, NaoDefinidoCurrency);
    l.FindCentroCusto(obra)->setReferencia(c("10"));
    l.SaveEventosLancamentoToDB();

    EXPECT_EQ(valoresSql(db(), QStringLiteral("select TP_PAGAMENTO || SEQUENCIA || COMPLEMENTO || ID_FUNC_SADE || "
                                              "' ' || DATA_REF from FP_LANCAMENTO")),
              QStringList{QStringLiteral("1090 1N%1 2024-06-01").arg(f).remove(4, 1)});
    EXPECT_EQ(valoresSql(db(), QStringLiteral("select coalesce(ID_CC, '-') || ' ' || coalesce(REFERENCIA, '-') from "
                                              "FP_LANCAMENTO_CENTROSCUSTO order by ID_CC nulls first")),
              (QStringList{QStringLiteral("- -"), QStringLiteral("%1 10.00").arg(obra)}));
    EXPECT_EQ(eventosGravados(), (QStringList{ev(horas, "-", "8.00", "0.00"), ev(premio, QString::number(obra), "0.00", "0.00"),
                                              ev(vale, QString::number(obra), "-", "150.25")}));

    TEventosLancadosFuncionario& lido = lancamento();
    lido.LoadEventosLancamentoFromDB();
    EXPECT_EQ(lido.IDOLD, valorSql(db(), QStringLiteral("select ID from FP_LANCAMENTO")).toLongLong());
    ASSERT_EQ(lido.TotalEventosCount(), 3);
    TEvento* soReferencia = lido.FindEvento(horas, NaoDefinido);
    ASSERT_NE(soReferencia, nullptr);
    EXPECT_EQ(soReferencia->Referencia(), c("8"));
    EXPECT_NE(soReferencia->EstadoEvento(), ecCalculado);  // the calculation computes its value
    TEvento* zero = lido.FindEvento(premio, obra);
    EXPECT_EQ(zero->EstadoEvento(), ecCalculado);
    EXPECT_EQ(zero->ReadFValor(), c("0"));
    EXPECT_EQ(lido.FindEvento(vale, obra)->ReadFValor(), c("150.25"));
    EXPECT_EQ(lido.FindCentroCusto(obra)->Referencia, c("10"));
    EXPECT_EQ(lido.FindCentroCusto(NaoDefinido)->Referencia, NaoDefinidoCurrency);
}

// A launch written without cost-centre rows (an older store, another program) is never skipped:
// an event of a cost centre the launch has no row for is read in the employee's own, unless the
// own one launched the same event, and then it stays where it was stored.
TEST_F(Lancamentos, aLaunchWithoutCostCentreRowsIsReadWholeInTheEmployeesOwnCostCentre)
{
    struct Caso {
        const char* nome;
        std::vector<qint64> linhas;                     // cost centres with a row (-1: null)
        std::vector<std::pair<qint64, qint64>> eventos;  // event, cost centre (-1: null)
        QStringList lidos;                              // "event cost-centre" as read (-1: the own)
    };
    const std::vector<Caso> casos = {
        {"no row at all", {}, {{horas, proprio}, {vale, obra}, {premio, -1}},
         {QStringLiteral("%1 -1").arg(horas), QStringLiteral("%1 -1").arg(premio), QStringLiteral("%1 -1").arg(vale)}},
        {"a row for another cost centre only", {obra}, {{horas, obra}, {vale, proprio}, {vale, -1}},
         {QStringLiteral("%1 %2").arg(horas).arg(obra), QStringLiteral("%1 -1").arg(vale),
          QStringLiteral("%1 %2").arg(vale).arg(proprio)}},
    };
    const auto nulo = [](qint64 id) { return id < 0 ? QVariant() : QVariant(id); };
    for (const Caso& caso : casos) {
        executaSql(db(), QStringLiteral("delete from FP_LANCAMENTO"));
        executaSql(db(), QStringLiteral("insert into FP_LANCAMENTO (ID, TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, ID_FUNC_SADE, "
                                        "DATA_REF) values (77, 1090, '1', 'N', :F, '2024-06-01')"),
                   {{QStringLiteral("F"), f}});
        for (qint64 cc : caso.linhas)
            executaSql(db(), QStringLiteral("insert into FP_LANCAMENTO_CENTROSCUSTO (ID_LANCAMENTO, ID_CC, REFERENCIA) "
                                            "values (77, :C, 10)"),
                       {{QStringLiteral("C"), nulo(cc)}});
        for (const auto& [evento, cc] : caso.eventos)
            executaSql(db(), QStringLiteral("insert into FP_LANCAMENTO_EVENTOS (ID_LANCAMENTO, ID_CENTRO_CUSTO, ID_EVENTO, "
                                            "VALOR) values (77, :C, :E, 5)"),
                       {{QStringLiteral("C"), nulo(cc)}, {QStringLiteral("E"), evento}});

        TEventosLancadosFuncionario& lido = lancamento();
        lido.LoadEventosLancamentoFromDB();
        EXPECT_EQ(lido.IDOLD, 77) << caso.nome;
        QStringList lidos;
        for (int i = 0; i < lido.Count(); ++i)
            for (int j = 0; j < lido.GetItems(i)->Count(); ++j)
                lidos << QStringLiteral("%1 %2").arg(lido.GetItems(i)->GetItems(j)->ID()).arg(lido.GetItems(i)->ID);
        lidos.sort();
        QStringList esperados = caso.lidos;
        esperados.sort();
        EXPECT_EQ(lidos, esperados) << caso.nome;
    }
}

TEST_F(Lancamentos, aReplacedOrEmptiedLaunchLeavesNothingOfTheOldOne)
{
    TEventosLancadosFuncionario& l = lancamento();
    l.AddEvento(horas, obra, c("8"), NaoDefinidoCurrency, NaoDefinidoCurrency, NaoDefinidoCurrency);
    l.AddEvento(vale, NaoDefinido, NaoDefinidoCurrency, c("20"), NaoDefinidoCurrency, NaoDefinidoCurrency);
    l.SaveEventosLancamentoToDB();
    const qint64 id = valorSql(db(), QStringLiteral("select ID from FP_LANCAMENTO")).toLongLong();

    TEventosLancadosFuncionario& menor = lancamento();
    menor.LoadEventosLancamentoFromDB();
    menor.FindCentroCusto(obra)->DeletaEvento(menor.FindEvento(horas, obra));
    menor.Delete(menor.IndexOf(menor.FindCentroCusto(obra)));
    menor.SaveEventosLancamentoToDB();
    EXPECT_EQ(valorSql(db(), QStringLiteral("select ID from FP_LANCAMENTO")).toLongLong(), id);
    EXPECT_EQ(eventosGravados(), QStringList{ev(vale, "-", "-", "20.00")});
    EXPECT_EQ(contaLinhas(db(), QStringLiteral("FP_LANCAMENTO_CENTROSCUSTO")), 1);

    // Reduced to the empty entry of the employee's own cost centre: the launch goes with its rows.
    TEventosLancadosFuncionario& vazio = lancamento();
    vazio.LoadEventosLancamentoFromDB();
    vazio.FindCentroCusto(NaoDefinido)->DeletaEvento(vazio.FindEvento(vale));
    vazio.SaveEventosLancamentoToDB();
    EXPECT_EQ(contaLinhas(db(), QStringLiteral("FP_LANCAMENTO")), 0);
    EXPECT_EQ(contaLinhas(db(), QStringLiteral("FP_LANCAMENTO_CENTROSCUSTO")), 0);
    EXPECT_EQ(contaLinhas(db(), QStringLiteral("FP_LANCAMENTO_EVENTOS")), 0);

    // Storing nothing where nothing was read writes nothing.
    lancamento().SaveEventosLancamentoToDB();
    EXPECT_EQ(contaLinhas(db(), QStringLiteral("FP_LANCAMENTO")), 0);
}

TEST_F(Lancamentos, theLaunchFeedsTheCalculationInTheEmployeesOwnCostCentre)
{
    TEventosLancadosFuncionario& l = lancamento();
    l.AddEvento(horas, NaoDefinido, c("8"), NaoDefinidoCurrency, NaoDefinidoCurrency, NaoDefinidoCurrency);
    l.AddEvento(vale, obra, NaoDefinidoCurrency, c("20"), NaoDefinidoCurrency, NaoDefinidoCurrency);
    l.FindCentroCusto(NaoDefinido)->setReferencia(c("12"));
    l.FindCentroCusto(obra)->setReferencia(c("18"));

    CalculoContado& destino = calculo();
    l.LoadEventos2Calculo(&destino);
    ASSERT_EQ(destino.Count(), 2);
    EXPECT_EQ(destino.FindCentroCusto(NaoDefinido), nullptr);
    EXPECT_EQ(destino.FindCentroCusto(proprio)->Referencia, c("12"));
    EXPECT_EQ(destino.FindCentroCusto(obra)->Referencia, c("18"));
    TEvento* porFormula = destino.FindEvento(horas, proprio);
    ASSERT_NE(porFormula, nullptr);
    EXPECT_EQ(porFormula->Referencia(), c("8"));
    EXPECT_NE(porFormula->EstadoEvento(), ecCalculado);
    TEvento* digitado = destino.FindEvento(vale, obra);
    EXPECT_EQ(digitado->EstadoEvento(), ecCalculado);
    EXPECT_EQ(digitado->ReadFValor(), c("20"));
}

TEST_F(Lancamentos, theGridsEditTheLaunchAndRecalculate)
{
    TEventosLancadosFuncionario& l = lancamento();
    l.AddEvento(horas, obra, c("8"), NaoDefinidoCurrency, NaoDefinidoCurrency, NaoDefinidoCurrency);
    l.FindCentroCusto(obra)->setReferencia(c("30"));

    vcl::RecordSet eventos;
    eventos.addField(QStringLiteral("IDEvento"), vcl::FieldType::BigInt);
    eventos.addField(QStringLiteral("CODEvento"), vcl::FieldType::String, 4);
    eventos.addField(QStringLiteral("Evento"), vcl::FieldType::String, 50);
    eventos.addField(QStringLiteral("IDCentroCusto"), vcl::FieldType::BigInt);
    eventos.addField(QStringLiteral("CODCentroCusto"), vcl::FieldType::String, 10);
    eventos.addField(QStringLiteral("CentroCusto"), vcl::FieldType::String, 50);
    eventos.addField(QStringLiteral("Referencia"), vcl::FieldType::Currency);
    eventos.addField(QStringLiteral("Valor"), vcl::FieldType::Currency);
    eventos.createDataSet();
    vcl::RecordSet centros;
    centros.addField(QStringLiteral("IDCentroCusto"), vcl::FieldType::BigInt);
    centros.addField(QStringLiteral("CODCentroCusto"), vcl::FieldType::String, 10);
    centros.addField(QStringLiteral("CentroCusto"), vcl::FieldType::String, 35);
    centros.addField(QStringLiteral("Referencia"), vcl::FieldType::Currency);
    centros.createDataSet();
    l.SetinterfaceCDSeventos(&eventos);
    l.SetinterfaceCDSCentrosCusto(&centros);
    ASSERT_EQ(eventos.recordCount(), 1);
    EXPECT_EQ(eventos.fieldByName(QStringLiteral("CODEvento")).asString(), QStringLiteral("0101"));
    EXPECT_EQ(eventos.fieldByName(QStringLiteral("CentroCusto")).asString(), QStringLiteral("OBRA"));
    EXPECT_EQ(eventos.fieldByName(QStringLiteral("Referencia")).asCurrency(), c("8"));
    EXPECT_TRUE(eventos.fieldByName(QStringLiteral("Valor")).isNull());
    ASSERT_EQ(centros.recordCount(), 1);
    EXPECT_EQ(centros.fieldByName(QStringLiteral("Referencia")).asCurrency(), c("30"));

    auto digita = [&](qint64 evento, QVariant cc, QVariant referencia, QVariant valor) {
        eventos.append();
        eventos.fieldByName(QStringLiteral("IDEvento")).setValue(evento);
        eventos.fieldByName(QStringLiteral("IDCentroCusto")).setValue(cc);
        eventos.fieldByName(QStringLiteral("Referencia")).setValue(referencia);
        eventos.fieldByName(QStringLiteral("Valor")).setValue(valor);
        eventos.post();
    };
    try {
        digita(horas, obra, QVariant::fromValue(c("2")), QVariant());
        ADD_FAILURE() << "the cost centre took the event twice";
    } catch (const EEventoJaExistente& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Evento ja existe!"));
    }
    eventos.cancel();
    EXPECT_EQ(l.TotalEventosCount(), 1);
    EXPECT_EQ(l.FindEvento(horas, obra)->Referencia(), c("8"));
    EXPECT_EQ(calculo().calculos, 0);

    digita(vale, QVariant(), QVariant(), QVariant::fromValue(c("35.5")));  // in the employee's own cost centre
    EXPECT_EQ(calculo().calculos, 1);
    ASSERT_NE(l.FindEvento(vale, NaoDefinido), nullptr);
    EXPECT_EQ(l.FindEvento(vale, NaoDefinido)->ReadFValor(), c("35.5"));
    ASSERT_EQ(centros.recordCount(), 2);  // the new cost centre shows, days not informed
    EXPECT_TRUE(centros.valueAt(1, 0).isNull());
    EXPECT_TRUE(centros.valueAt(1, 3).isNull());

    eventos.moveTo(0);  // the overtime's reference changes
    eventos.edit();
    eventos.fieldByName(QStringLiteral("Referencia")).setValue(QVariant::fromValue(c("10")));
    eventos.post();
    EXPECT_EQ(l.FindEvento(horas, obra)->Referencia(), c("10"));
    EXPECT_EQ(calculo().calculos, 2);

    centros.moveTo(0);
    try {
        centros.remove();
        ADD_FAILURE() << "a cost centre with events was removed";
    } catch (const ECentroCustoContemEventos& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Centro de custo contém eventos!"));
    }
    EXPECT_NE(l.FindCentroCusto(obra), nullptr);
    EXPECT_EQ(centros.recordCount(), 2);

    eventos.moveTo(0);
    eventos.remove();
    EXPECT_EQ(l.FindEvento(horas, obra), nullptr);
    EXPECT_EQ(calculo().calculos, 3);
    centros.moveTo(0);
    centros.remove();  // now empty
    EXPECT_EQ(l.FindCentroCusto(obra), nullptr);
    EXPECT_EQ(calculo().calculos, 4);

    l.SetinterfaceCDSeventos(nullptr);
    l.SetinterfaceCDSCentrosCusto(nullptr);
    EXPECT_FALSE(eventos.beforePost);
    EXPECT_FALSE(centros.beforeDelete);
}

// Another user storing the same launch holds its row until it commits.
TEST_F(Lancamentos, aLaunchAnotherUserIsStoringIsRefusedAndLeftAsItWas)
{
    TEventosLancadosFuncionario& l = lancamento();
    l.AddEvento(horas, obra, c("8"), NaoDefinidoCurrency, NaoDefinidoCurrency, NaoDefinidoCurrency);
    l.SaveEventosLancamentoToDB();

    vcl::Database outra;
    outra.open(testDatabase().params());
    struct Caso {
        const char* nome;
        qint64 funcionario;
    };
    const qint64 novo = funcionario("00002", "BIA");
    for (const Caso& caso : {Caso{"a stored launch", f}, Caso{"a launch being created", novo}}) {
        vcl::Transaction outroUsuario(outra);
        vcl::Query q(outroUsuario, QStringLiteral("SELECT ID FROM INIT_GRAVACAO_LANCAMENTO(1, '2', 1, 'N', :F, "
                                                  "'2024-06-01', null)"));
        q.setParam(QStringLiteral("F"), caso.funcionario);
        q.open();
        ASSERT_TRUE(q.next());
        q.close();

        f = caso.funcionario;
        TEventosLancadosFuncionario& meu = lancamento();
        meu.LoadEventosLancamentoFromDB();
        meu.AddEvento(vale, NaoDefinido, NaoDefinidoCurrency, c("20"), NaoDefinidoCurrency, NaoDefinidoCurrency);
        try {
            meu.SaveEventosLancamentoToDB();
            ADD_FAILURE() << caso.nome << ": stored over another user";
        } catch (const EGravacaoLancamentoLockError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Outro usuário está criando ou alterando este lançamento!")) << caso.nome;
        }
        outroUsuario.rollback();
        EXPECT_EQ(contaLinhas(db(), QStringLiteral("FP_LANCAMENTO")), 1) << caso.nome;
        EXPECT_EQ(eventosGravados(), QStringList{ev(horas, QString::number(obra), "8.00", "-")}) << caso.nome;
    }
}

}  // namespace
