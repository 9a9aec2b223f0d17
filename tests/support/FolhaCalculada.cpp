#include "support/FolhaCalculada.h"

#include "calcpak/engine/FolhaDeTeste.h"
#include "calculo/UnitArredondamento.h"
#include "core/Currency.h"
#include "engine/UnitCalculos.h"
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

namespace testsupport {

qint64 empresaCalculada(vcl::Database& db, const QString& codigo, const QString& nome)
{
    const qint64 id = testefolha::empresaDaFolha(db, codigo);
    executaSql(db, QStringLiteral("update GE_EMPRESAS set NOME = :N, NOME_RED = :N where ID = :E"), {{"N", nome}, {"E", id}});
    return id;
}

qint64 mensalista(vcl::Database& db, qint64 empresa, const QString& codigo, const QString& nome, const char* salario,
                  const QDate& admissao, int dependentes, qint64 centro)
{
    const qint64 f = insereFuncionario(db, empresa, codigo, nome);
    executaSql(db,
               QStringLiteral("update FP_FUNCIONARIO_SADE set DATA_ADMISSAO = :A, DATA_OPC_FGTS = :A, ID_CENTRO_CUSTO = :C "
                              "where ID = :F"),
               {{"A", admissao}, {"C", centro ? QVariant(centro) : QVariant()}, {"F", f}});
    testefolha::salarioDoFuncionario(db, f, admissao.toString(Qt::ISODate).toLatin1().constData(), salario, "1");
    for (int i = 1; i <= dependentes; ++i) {
        const qint64 pessoa = valorSql(db, QStringLiteral("select GEN_ID(GEN_GE_PESSOAS_ID, 1) from RDB$DATABASE")).toLongLong();
        executaSql(db, QStringLiteral("insert into GE_PESSOAS (ID, NOME_RED, NOME) values (:P, :N, :N)"),
                   {{"P", pessoa}, {"N", QStringLiteral("FILHO %1 DE %2").arg(i).arg(nome)}});
        const qint64 dependente = valorSql(db, QStringLiteral("select GEN_ID(GEN_FP_DEPENDENTES_ID, 1) from RDB$DATABASE")).toLongLong();
        executaSql(db,
                   QStringLiteral("insert into FP_DEPENDENTES (ID, CODIGO, ID_PESSOA_RESP, ID_PESSOA_DEP) values (:D, :C, "
                                  "(select ID_PESSOAS from FP_FUNCIONARIO_SADE where ID = :F), :P)"),
                   {{"D", dependente}, {"C", QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))}, {"F", f}, {"P", pessoa}});
        executaSql(db,
                   QStringLiteral("insert into FP_DEPENDENTES_EMPRESA (ID_DEPENDENTES, ID_FUNCSADE, DATA_INICIAL, FLAG, TIPO) "
                                  "values (:D, :F, :A, 'S', 'I')"),
                   {{"D", dependente}, {"F", f}, {"A", admissao}});
    }
    return f;
}

namespace {

QStringList calcula(vcl::Database& db, const QList<qint64>& funcionarios, TTipoPagamento tipo, const QDate& mes,
                    const QDate& pago, int sequencia)
{
    QStringList erros;
    for (qint64 f : funcionarios) {
        vcl::Transaction tr(db);
        TFolha folha(tr);
        TPagamento pagamento(&folha, tipo, TDateTime(mes.year(), mes.month(), 1), TDateTime(pago.year(), pago.month(), pago.day()),
                             sequencia, tplNenhum, -1, MinDateTime, MinDateTime);
        TCalculo& calc = *pagamento.GetFuncionario(f, false, nullptr)->GetCalculo();
        if (!calc.Calcula()) {
            vcl::RecordSet& e = folha.Critica->Erros();
            for (int i = 0; i < e.recordCount(); ++i) {
                e.moveTo(i);
                erros << e.field(1).asString();
            }
            continue;
        }
        calc.SaveEventosMovimentoToDB(nullptr);
    }
    return erros;
}

}  // namespace

QStringList calculaMensal(vcl::Database& db, const QList<qint64>& funcionarios, const QDate& mes)
{
    // paid on the 5th of the next month, as the income tax of that date falls on it
    const QDate pago = mes.addMonths(1);
    return calcula(db, funcionarios, tpMensal, mes, QDate(pago.year(), pago.month(), 5), 1);
}

QStringList calcula13Salario(vcl::Database& db, const QList<qint64>& funcionarios, const QDate& mes, int parcela,
                             const QDate& pago)
{
    return calcula(db, funcionarios, tp13Salario, mes, pago, parcela);
}

QList<qint64> mensalistasDoTeto(vcl::Database& db, qint64 empresa, qint64 centroDeCarla)
{
    const QDate admissao(2020, 1, 2);
    return {mensalista(db, empresa, QStringLiteral("00001"), QStringLiteral("ANA"), "1800.00", admissao),
            mensalista(db, empresa, QStringLiteral("00002"), QStringLiteral("BRUNO"), "3000.00", admissao, 1),
            mensalista(db, empresa, QStringLiteral("00003"), QStringLiteral("CARLA"), "9000.00", admissao, 0, centroDeCarla)};
}

QStringList junhoDoTetoCalculado(vcl::Database& db)
{
    const qint64 empresa = empresaCalculada(db, QStringLiteral("0001"), QStringLiteral("EMPRESA CALCULADA LTDA"));
    return calculaMensal(db, mensalistasDoTeto(db, empresa), QDate(2024, 6, 1));
}

QStringList junhoDivididoCalculado(vcl::Database& db)
{
    const qint64 empresa = empresaCalculada(db, QStringLiteral("0001"), QStringLiteral("EMPRESA CALCULADA LTDA"));
    const qint64 propria = insereCentroCusto(db, empresa, QStringLiteral("0000000001"), QStringLiteral("ADMINISTRACAO"));
    const qint64 outra = insereCentroCusto(db, empresa, QStringLiteral("0000000002"), QStringLiteral("PRODUCAO"));
    const qint64 carla =
        mensalista(db, empresa, QStringLiteral("00003"), QStringLiteral("CARLA"), "9000.00", QDate(2020, 1, 2), 0, propria);
    return salarioDivididoCalculado(db, carla, "9000.00", outra, 12);
}

QStringList salarioDivididoCalculado(vcl::Database& db, qint64 funcionario, const char* salario, qint64 outroCentro,
                                     int diasNoOutro)
{
    // the salary's parts launched in both cost centres, their days set as the launch screen sets them
    const vcl::Currency mensal = *vcl::Currency::parse(QString::fromLatin1(salario));
    const vcl::Currency noOutro = (TValorExato(mensal) * diasNoOutro / 30).Arredonda(2);
    const qint64 evento = valorSql(db, QStringLiteral("select ID from FP_EVENTOS where CODIGO = '0001'")).toLongLong();
    const qint64 lancamento = insereLancamento(db, funcionario, 1090, QStringLiteral("1"), QStringLiteral("N"), QDate(2026, 6, 1),
                                               {{QVariant(), evento, 30 - diasNoOutro, QVariant::fromValue(mensal - noOutro)},
                                                {outroCentro, evento, diasNoOutro, QVariant::fromValue(noOutro)}});
    executaSql(db, QStringLiteral("update FP_LANCAMENTO_CENTROSCUSTO set REFERENCIA = iif(ID_CC is null, :PROPRIOS, :OUTROS)"
                                  " where ID_LANCAMENTO = :L"),
               {{"L", lancamento}, {"PROPRIOS", 30 - diasNoOutro}, {"OUTROS", diasNoOutro}});
    // the launch read as the calculation screen's run reads it, then calculated and stored
    vcl::Transaction tr(db);
    TFolha folha(tr);
    TPagamento pagamento(&folha, tpMensal, TDateTime(2026, 6, 1), TDateTime(2026, 7, 5), 1, tplNenhum, -1, MinDateTime,
                         MinDateTime);
    TCalculo& calc = *pagamento.GetFuncionario(funcionario, false, nullptr)->GetCalculo();
    calc.EventosLancados->LoadEventosLancamentoFromDB();
    QStringList erros;
    if (!calc.Calcula()) {
        vcl::RecordSet& e = folha.Critica->Erros();
        for (int i = 0; i < e.recordCount(); ++i) {
            e.moveTo(i);
            erros << e.field(1).asString();
        }
        return erros;
    }
    calc.SaveEventosMovimentoToDB(nullptr);
    return erros;
}

}  // namespace testsupport
