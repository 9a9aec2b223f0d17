#pragma once
// A run over a real database for the tests of payments, employees and launches: one company with
// valid payroll settings, its employees, and the run context with a payment over the test's
// transaction.

#include "calculo/UnitCritica.h"
#include "dataset/RecordSet.h"
#include "engine/UnitCalculo.h"
#include "engine/UnitFolha.h"
#include "engine/UnitFuncionario.h"
#include "engine/UnitProcessoCalculo.h"
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include <memory>
#include <vector>

namespace testefolha {

// The batch run's options for employee 00001 ANA of company 0001, as the calculation screen sets
// them for one employee ticked: the kind, the month, the payment date and the sequence.
inline TOpcoesProcessoCalculo opcoesDoCalculo(vcl::Database& db, qint64 funcionario, qint64 empresa, TTipoPagamento tipo,
                                              const QDate& mes, const QDate& pago, int sequencia = 1)
{
    TOpcoesProcessoCalculo o;
    o.Conexao = db.params();
    o.TipoPagamento = tipo;
    o.DataReferencia = mes;
    o.DataPagamento = pago;
    o.Sequencia = sequencia;
    o.Funcionarios.push_back({{"ID_FUNCIONARIO", funcionario}, {"ID_EMPRESA", empresa}, {"COD_EMPRESA", QStringLiteral("0001")},
                              {"NOME_EMPRESA", QStringLiteral("EMPRESA")}, {"COD_FUNCIONARIO", QStringLiteral("00001")},
                              {"NOME_FUNCIONARIO", QStringLiteral("ANA")}});
    return o;
}

// A bracket of a value table as typed: its number, bounds, rate and amount to add or subtract.
struct Faixa {
    const char* numero;
    const char* ini;
    const char* fim;         // nullptr: null
    const char* percentual;  // nullptr: null
    const char* adisub;
};

// The event's value table in force from the date, with its brackets; its id.
inline qint64 insereTabela(vcl::Database& db, qint64 idEvento, const QDate& data, const std::vector<Faixa>& faixas)
{
    testsupport::executaSql(db, QStringLiteral("INSERT INTO FP_VALORES (ID, DATA, ID_EVENTO) VALUES "
                                               "(GEN_ID(GEN_FP_VALORES_ID, 1), :D, :E)"),
                            {{"D", data}, {"E", idEvento}});
    const qint64 id = testsupport::valorSql(db, QStringLiteral("SELECT ID FROM FP_VALORES WHERE DATA = :D AND ID_EVENTO = :E"),
                                            {{"D", data}, {"E", idEvento}})
                          .toLongLong();
    const auto valor = [](const char* t) {
        return t ? QVariant::fromValue(*vcl::Currency::parse(QString::fromLatin1(t))) : QVariant();
    };
    for (const Faixa& f : faixas)
        testsupport::executaSql(db,
                                QStringLiteral("INSERT INTO FP_VALORES_FAIXA (ID, ID_VALORES, FAIXA, VALORINI, VALORFIM, "
                                               "PERCENTUAL, VR_ADISUB) VALUES (GEN_ID(GEN_FP_VALORES_FAIXA_ID, 1), :V, :F, "
                                               ":I, :T, :P, :A)"),
                                {{"V", id}, {"F", QString::fromLatin1(f.numero)}, {"I", valor(f.ini)}, {"T", valor(f.fim)},
                                 {"P", valor(f.percentual)}, {"A", valor(f.adisub)}});
    return id;
}

// The INSS table of 2024: progressive brackets up to the ceiling of 7786.02.
inline const std::vector<Faixa> Inss2024 = {
    {"01", "0", "1412.00", "7.5", "0"},
    {"02", "1412.01", "2666.68", "9", "-21.18"},
    {"03", "2666.69", "4000.03", "12", "-101.1804"},
    {"04", "4000.04", "7786.02", "14", "-181.181"},
    {"05", "7786.03", "999999999.99", "0", "908.86"},
};

// The income tax of Lei 14.848/2024, from February 2024.
inline const std::vector<Faixa> Irrf2024 = {
    {"01", "0", "2259.20", "0", "0"},
    {"02", "2259.21", "2826.65", "7.5", "-169.44"},
    {"03", "2826.66", "3751.05", "15", "-381.44"},
    {"04", "3751.06", "4664.68", "22.5", "-662.77"},
    {"05", "4664.69", "999999999.99", "27.5", "-896.00"},
};

// A company whose settings the run accepts.
inline qint64 empresaDaFolha(vcl::Database& db, const QString& codigo)
{
    const qint64 id = testsupport::insereEmpresa(db, codigo);
    testsupport::executaSql(db,
                            QStringLiteral("update GE_EMPRESAS_FOLHA set SAL_MENSAL_TIPO = 'D', ARRED_TIPO = '1', "
                                           "TIPO_REGIME = '1', ARRED_ADTO = '0', PIS_FOLHA = 'N' where ID_EMPRESA = :ID"),
                            {{QStringLiteral("ID"), id}});
    testsupport::executaSql(db,
                            QStringLiteral("update GE_EMPRESAS set ID_CIDADE = (select ID from GE_CIDADES where "
                                           "CODIGO = '3550308') where ID = :ID"),
                            {{QStringLiteral("ID"), id}});
    return id;
}

// A salary row of the employee: origin '1' with its value, or '2' (the job title's).
inline void salarioDoFuncionario(vcl::Database& db, qint64 idFuncionario, const char* data, const char* valor,
                                 const char* tipo, const char* origem = "1", QVariant sindicato = QVariant())
{
    testsupport::executaSql(db, QStringLiteral("UPDATE OR INSERT INTO FP_CARGOS (ID, CODIGO, NOME) VALUES (71, '0071', "
                                               "'VENDEDOR') MATCHING (ID)"));
    testsupport::executaSql(db,
                            QStringLiteral("insert into FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, DATA, ORIGEM_SALARIO, "
                                           "VALOR, ID_TIPO_SALARIO, ID_SINDICATOFUNC, ID_CARGO) values (:F, :D, :O, :V, "
                                           "(select ID from GE_HELP where CHAVE = 5 and CODIGO = :T), :S, 71)"),
                            {{"F", idFuncionario}, {"D", data}, {"O", origem}, {"V", valor}, {"T", tipo}, {"S", sindicato}});
}

// A person of the kind (TIPO_SADE) admitted and opting for the FGTS on 02/01/2020 in the cost
// centre, with a monthly salary of that amount since.
inline qint64 pessoaDesde2020(vcl::Database& db, qint64 idEmpresa, qint64 idCentro, const char* codigo, char tipoSade,
                              const char* salario)
{
    const qint64 id = testsupport::insereFuncionario(db, idEmpresa, codigo, tipoSade, QDate(2020, 1, 2),
                                                     QStringLiteral("PESSOA ") + QLatin1String(codigo));
    testsupport::executaSql(db, QStringLiteral("update FP_FUNCIONARIO_SADE set DATA_OPC_FGTS = '2020-01-02', "
                                               "ID_CENTRO_CUSTO = :C where ID = :F"),
                            {{"C", idCentro}, {"F", id}});
    salarioDoFuncionario(db, id, "2020-01-02", salario, "1");
    return id;
}

// The person's monthly payroll of the month paid on the date, calculated by the engine and stored.
inline bool calculaEGrava(vcl::Database& db, qint64 idFuncionario, const TDateTime& referencia, const TDateTime& pagamento)
{
    vcl::Transaction tr(db);
    TFolha folha(tr);
    TPagamento p(&folha, tpMensal, referencia, pagamento, 1, tplNenhum, -1, MinDateTime, MinDateTime);
    TCalculo& calc = *p.GetFuncionario(idFuncionario, false, nullptr)->GetCalculo();
    if (!calc.Calcula())
        return false;
    calc.SaveEventosMovimentoToDB(nullptr);
    return true;
}

// An event of the class ('1' earning, '2' deduction, '3' others).
inline qint64 eventoDaClasse(vcl::Database& db, const char* codigo, char classe)
{
    const qint64 id = testsupport::insereEvento(db, QString::fromLatin1(codigo), QStringLiteral("EVENTO %1").arg(codigo));
    testsupport::executaSql(db, QStringLiteral("update FP_EVENTOS set CLASSE = :C where ID = :ID"),
                            {{"C", QString(QLatin1Char(classe))}, {"ID", id}});
    return id;
}

// The system number the event stands for.
inline void eventoDoSistema(vcl::Database& db, int numero, qint64 idEvento)
{
    testsupport::executaSql(db, QStringLiteral("insert into FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) "
                                               "values (:S, :E)"),
                            {{"S", numero}, {"E", idEvento}});
}

// The event that stands for the system number; 0 when none does.
inline qint64 eventoDoSistemaLigado(vcl::Database& db, int numero)
{
    return testsupport::valorSql(db, QStringLiteral("select IDEVENTO from FP_EVENTOS_SISTEMA_CONFIG where "
                                                    "IDEVENTOSISTEMA = :S"),
                                 {{"S", numero}})
        .toLongLong();
}

// The system events a monthly payroll reads: the totals, the salary kinds and the rounding
// earning, the contract salary, and the employee's INSS (900) with the vacation's (3100) it
// reads beside it; each an event coded by its number. The INSS has no base here: a test about it
// gives it its own (id(900)).
inline void eventosDoMensal(vcl::Database& db)
{
    const auto codigo = [](int n) { return QByteArray::number(n).rightJustified(4, '0'); };
    for (int n : {4500, 4550, 4750})
        eventoDoSistema(db, n, eventoDaClasse(db, codigo(n), '3'));
    for (int n : {50, 100, 150, 200, 250, 300, 350, 1000, 2300})
        eventoDoSistema(db, n, eventoDaClasse(db, codigo(n), '1'));
    for (int n : {1950, 1955})
        eventoDoSistema(db, n, eventoDaClasse(db, codigo(n), '3'));
    for (int n : {900, 3100})
        eventoDoSistema(db, n, eventoDaClasse(db, codigo(n), '2'));
}

// The system events the vacation screen reads beside the monthly ones: the vacation's earnings
// and deductions and the FGTS of the 13th; returns the FGTS of the 13th.
inline qint64 eventosDeFerias(vcl::Database& db)
{
    const auto codigo = [](int n) { return QByteArray::number(n).rightJustified(4, '0'); };
    for (int n : {2500, 2501, 2550, 2551, 2600, 3250, 1500, 2400})
        eventoDoSistema(db, n, eventoDaClasse(db, codigo(n), '1'));
    const qint64 fgts13 = eventoDaClasse(db, "3600", '3');
    eventoDoSistema(db, 3600, fgts13);
    for (int n : {3100, 3200, 5500, 5600, 5550, 5650, 2150})
        if (n != 3100 || !eventoDoSistemaLigado(db, n))  // the monthly ones may have brought 3100
            eventoDoSistema(db, n, eventoDaClasse(db, codigo(n), '2'));
    return fgts13;
}

class FolhaDeTeste : public testsupport::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        empresa = novaEmpresa(QStringLiteral("0001"));
    }
    void TearDown() override
    {
        pagamento.reset();
        folha.reset();
        tr.reset();
        DatabaseTest::TearDown();
    }

    // A company whose settings the run accepts.
    qint64 novaEmpresa(const QString& codigo) { return empresaDaFolha(db(), codigo); }
    qint64 funcionario(const QString& codigo, const QString& nome, qint64 idEmpresa = 0)
    {
        return testsupport::insereFuncionario(db(), idEmpresa ? idEmpresa : empresa, codigo, nome);
    }
    void altera(qint64 id, const QString& atribuicoes)
    {
        testsupport::executaSql(db(), QStringLiteral("update FP_FUNCIONARIO_SADE set %1 where ID = :ID").arg(atribuicoes),
                                {{QStringLiteral("ID"), id}});
    }

    // A system parameter of the company, from 2000 on.
    void parametro(int id, const char* valor)
    {
        testsupport::executaSql(db(),
                                QStringLiteral("insert into FP_PARAMETRO_VALORES (ID, ID_PARAMETRO, ID_EMPRESA, DATA, VALOR) "
                                               "values (GEN_ID(GEN_FP_PARAMETRO_VALORES_ID, 1), :P, :E, '2000-01-01', :V)"),
                                {{"P", id}, {"E", empresa}, {"V", valor}});
    }
    // A salary row of the employee: origin '1' with its value, or '2' (the job title's).
    void salario(qint64 idFuncionario, const char* data, const char* valor, const char* tipo, const char* origem = "1",
                 QVariant sindicato = QVariant())
    {
        salarioDoFuncionario(db(), idFuncionario, data, valor, tipo, origem, sindicato);
    }
    // An event of the class ('1' earning, '2' deduction, '3' others), and the system number it stands for.
    qint64 evento(const char* codigo, char classe) { return eventoDaClasse(db(), codigo, classe); }
    // The event enters the base of the other.
    void compoe(qint64 idEvento, qint64 parte)
    {
        testsupport::executaSql(db(), QStringLiteral("insert into FP_EVENTOS_COMPOSICAO (ID_EVENTOS, ID_EVENTOS_COMPOSICAO, "
                                                     "SINAL) values (:E, :C, 1)"),
                                {{"E", idEvento}, {"C", parte}});
    }
    void sistema(int numero, qint64 idEvento) { eventoDoSistema(db(), numero, idEvento); }
    void eventosDoMensal() { testefolha::eventosDoMensal(db()); }
    // The run's log entries.
    QString alerta(int i = 0)
    {
        run().Critica->Alertas().moveTo(i);
        return run().Critica->Alertas().field(1).asString();
    }
    QString erro(int i = 0)
    {
        run().Critica->Erros().moveTo(i);
        return run().Critica->Erros().field(1).asString();
    }
    // The values of a system number's events over the cost centres.
    static vcl::Currency soma(TCalculo& calculo, int numero)
    {
        vcl::Currency total;
        for (TEvento* e : calculo.FindEventoBySistema(numero))
            total += e->ReadFValor();
        return total;
    }

    TFolha& run()
    {
        if (!folha) {
            tr = std::make_unique<vcl::Transaction>(db());
            folha = std::make_unique<TFolha>(*tr);
        }
        return *folha;
    }
    TPagamento& paga(TTipoPagamento tipo = tpMensal, TPagamentoLeituraFuncionariosDoDB leitura = tplNenhum,
                     qint64 idEmpresa = -1, const TDateTime& referencia = TDateTime(2024, 6, 1), int sequencia = 1)
    {
        pagamento.reset();
        // paid on the 5th of the next month, as the income tax of that date falls on it
        const QDate pago = referencia.date().addMonths(1);
        pagamento = std::make_unique<TPagamento>(&run(), tipo, referencia, TDateTime(pago.year(), pago.month(), 5), sequencia, leitura,
                                                 idEmpresa, MinDateTime, MinDateTime);
        return *pagamento;
    }

    qint64 empresa = 0;
    std::unique_ptr<vcl::Transaction> tr;
    std::unique_ptr<TFolha> folha;
    std::unique_ptr<TPagamento> pagamento;
};

}  // namespace testefolha
