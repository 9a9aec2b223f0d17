#pragma once
// The employee of the payroll tests: 44 hours a week in a company paid in days, with the salary,
// total and rounding events configured, three cost centres, and the calculation of a month.

#include "FolhaDeTeste.h"
#include "engine/UnitCalculos.h"
#include "engine/UnitCentroCusto.h"

namespace testefolha {

// One employee of 44 hours a week over 5 weeks (220 hours a month) in a cash-regime company paid
// in days, with the salary events, the totals and the rounding earning configured.
class Mensal : public FolhaDeTeste {
protected:
    static vcl::Currency c(const char* texto) { return *vcl::Currency::parse(QString::fromUtf8(texto)); }
    void SetUp() override
    {
        FolhaDeTeste::SetUp();
        f = funcionario("00001", "ANA");
        altera(f, QStringLiteral("DATA_ADMISSAO = '2001-02-01'"));
        modo("D", "0");
        eventosDoMensal();
        for (int i = 0; i < 3; ++i)
            centros[i] = testsupport::insereCentroCusto(db(), empresa, QStringLiteral("000000000%1").arg(i + 1),
                                                        QStringLiteral("CC %1").arg(i + 1));
        outros = evento("0103", '3');
    }
    static QByteArray codigo(int n) { return QByteArray::number(n).rightJustified(4, '0'); }
    qint64 id(int numero)
    {
        return testsupport::valorSql(db(), QStringLiteral("select IDEVENTO from FP_EVENTOS_SISTEMA_CONFIG where "
                                                          "IDEVENTOSISTEMA = :S"),
                                     {{"S", numero}})
            .toLongLong();
    }
    // The company's monthly mode ('D' days, 'H' hours), its rounding, and a new run that reads them.
    void modo(const char* salarioMensal, const char* arredondamento)
    {
        testsupport::executaSql(db(), QStringLiteral("update GE_EMPRESAS_FOLHA set SAL_MENSAL_TIPO = :S, ARRED_TIPO = :A, "
                                        "TIPO_REGIME = '2' where ID_EMPRESA = :ID"),
                   {{"S", salarioMensal}, {"A", arredondamento}, {"ID", empresa}});
        novaRodada();
    }
    void novaRodada()
    {
        pagamento.reset();
        folha.reset();
        run().Critica->Limpa();
    }
    void salarioDe(const char* valor, const char* tipo)
    {
        testsupport::executaSql(db(), QStringLiteral("delete from FP_FUNCIONARIO_SADE_SALARIO"));
        salario(f, "2001-02-01", valor, tipo);
        novaRodada();
    }
    // The employee's calculation of the kind for the month (June 2024 unless given).
    TCalculo& calculo(TTipoPagamento tipo = tpMensal, const TDateTime& referencia = TDateTime(2024, 6, 1), int sequencia = 1)
    {
        paga(tipo, tplNenhum, -1, referencia, sequencia);
        ana = pagamento->GetFuncionario(f, false, nullptr);
        return *ana->GetCalculo();
    }
    // A launch in cost centre i (-1: the employee's own) with its days (null: not set).
    void lanca(TCalculo& calculo, int i, qint64 idEvento, const char* referencia, const char* valor,
               const char* dias = nullptr)
    {
        const int64_t idcc = i < 0 ? NaoDefinido : centros[i];
        calculo.EventosLancados->AddEvento(idEvento, idcc, referencia ? c(referencia) : NaoDefinidoCurrency,
                                           valor ? c(valor) : NaoDefinidoCurrency, NaoDefinidoCurrency,
                                           NaoDefinidoCurrency);
        if (dias)
            calculo.EventosLancados->FindCentroCusto(idcc)->setReferencia(c(dias));
    }
    // The message of the error E that asking for that week's calculation raises (empty: none).
    template <class E>
    QString erroDaSemana(const TDateTime& mes, int sequencia)
    {
        paga(tpSemanal, tplNenhum, -1, mes, sequencia);
        try {
            pagamento->GetFuncionario(f, false, nullptr)->GetCalculo();
        } catch (const E& e) {
            return e.Message();
        }
        return QString();
    }
    // A leave of the employee from its start to its return (nullptr: open).
    void afastamento(const char* codigo, const char* inicio, const char* retorno)
    {
        testsupport::executaSql(
            db(),
            QStringLiteral("insert into FP_FUNCIONARIO_SADE_AFAST (ID_FUNC_SADE, ID_COD_AFASTAMENTO, DATA_AFASTAMENTO, "
                           "DATA_RETORNO, MESES_MEDIA) values (:F, (select ID from GE_HELP where CHAVE = 204 and "
                           "CODIGO = :C), :I, :R, 0)"),
            {{"F", f}, {"C", codigo}, {"I", inicio}, {"R", retorno ? QVariant(retorno) : QVariant()}});
    }
    TEvento* de(TCalculo& calculo, int numero, int i = 0)
    {
        const TListaEventos eventos = calculo.FindEventoBySistema(numero);
        return i < int(eventos.size()) ? eventos[i] : nullptr;
    }

    qint64 f = 0, outros = 0;
    qint64 centros[3] = {};
    TFuncionario* ana = nullptr;
};

}  // namespace testefolha
