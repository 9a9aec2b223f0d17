#include "support/FolhaCalculada.h"

#include "calcpak/engine/FolhaDeTeste.h"
#include "calculo/UnitArredondamento.h"
#include "core/Currency.h"
#include "engine/UnitCalculos.h"
#include "engine/UnitProcessoCalculo.h"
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

namespace {

// The persons' payment of the kind through the "Calculo" screen's batch route; its errors.
QStringList peloCalculo(vcl::Database& db, qint64 empresa, const QList<qint64>& pessoas, TTipoPagamento tipo, const QDate& mes,
                        const QDate& pago, int sequencia)
{
    // the run's rows name their person by id; the rest of each row is what the screen shows
    TOpcoesProcessoCalculo o = testefolha::opcoesDoCalculo(db, pessoas.front(), empresa, tipo, mes, pago, sequencia);
    for (qsizetype i = 1; i < pessoas.size(); ++i) {
        o.Funcionarios.push_back(o.Funcionarios.front());
        o.Funcionarios.back()[QStringLiteral("ID_FUNCIONARIO")] = pessoas[i];
    }
    TProcessoCalculo processo(o);
    processo.Executa();
    QStringList erros;
    vcl::RecordSet& r = processo.Critica().Erros();
    for (int i = 0; i < r.recordCount(); ++i) {
        r.moveTo(i);
        erros << r.fieldByName(QStringLiteral("OCORRENCIA")).asString();
    }
    return erros;
}

}  // namespace

namespace {

// Company 0001 (FPAS 515, its RAT 3 % with a FAP of 1, GPS code 2100, no Simples) from 2026.
qint64 empresaDaGuia(vcl::Database& db)
{
    const qint64 empresa = empresaCalculada(db, QStringLiteral("0001"), QStringLiteral("EMPRESA CALCULADA LTDA"));
    executaSql(db, QStringLiteral("update GE_EMPRESAS set TIPO_DOC = '3', NUM_DOC = '12345678000195', ENDERECO = 'AV. PAULISTA', "
                                  "NUMERO = '1000', CEP = '01310100', DDD = '11', TELEFONE = '32104567' where ID = :E"),
               {{"E", empresa}});
    executaSql(db, QStringLiteral("insert into GE_EMPRESAS_SIMPLES (ID_EMPRESA, DATA, SIMPLES, ID_FPAS, ID_GPS, RAT, FAP) values "
                                  "(:E, '2026-01-01', '0', (select ID from FP_FPAS where CODIGO = '000515'), :G, 3, 1)"),
               {{"E", empresa}, {"G", idHelp(db, 4, QStringLiteral("2100"))}});
    return empresa;
}

}  // namespace

namespace {

// The person's acquisition periods from the admission to the one starting in the year Ultimo,
// recorded, each before that one enjoyed in the thirty days after it; the last one's id.
qint64 periodosAte(vcl::Database& db, qint64 funcionario, const QDate& admissao, int Ultimo)
{
    qint64 periodo = 0;
    for (QDate inicio = admissao; inicio.year() <= Ultimo; inicio = inicio.addYears(1)) {
        const QDate fim = inicio.addYears(1).addDays(-1);
        executaSql(db,
                   QStringLiteral("insert into FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, "
                                  "FALTA_NO_PERIODO, DESCONTA_FALTAS) values (:F, :I, :T, 0, 'S')"),
                   {{"F", funcionario}, {"I", inicio}, {"T", fim}});
        periodo = valorSql(db, QStringLiteral("select max(ID) from FP_FUNCIONARIO_SADE_FERIAS")).toLongLong();
        if (inicio.year() < Ultimo)
            executaSql(db,
                       QStringLiteral("insert into FP_FUNC_SADE_FERIAS_GOZO (ID_FERIAS, GOZO_INI, GOZO_FIM, DIAS_PAGOS, "
                                      "MEDIA_CALCULAR, MEDIA_DISCRIMINAR, ABONO_PECUNIARIO, PARCELA_13, COLETIVA, SEQUENCIA_GOZO, "
                                      "ATIVO) values (:P, :I, :T, 30, 'N', 'S', 'N', 'N', 'N', 1, 'S')"),
                       {{"P", periodo}, {"I", fim.addDays(1)}, {"T", fim.addDays(30)}});
    }
    return periodo;
}

// The person dismissed on desligamento and the termination's entry as its screen stores it, by the
// shipped dismissal without cause: notice of 30 days given on aviso, worked (tipo "0") or
// indemnified ("1").
void lancaRescisao(vcl::Database& db, qint64 funcionario, const QDate& desligamento, const QDate& aviso, const char* tipo)
{
    executaSql(db, QStringLiteral("update FP_FUNCIONARIO_SADE set DATA_DESLIGAMENTO = :D where ID = :F"),
               {{"D", desligamento}, {"F", funcionario}});
    executaSql(db,
               QStringLiteral("insert into FP_LANCAMENTO_RESCISAO (ID_FUNC_SADE, ID_RESC_CONFIG, COMPLEMENTO, DATAAVISO, TIPOAVISO, "
                              "DIASAVISO, DATADESLIG, DESCONTARAVISO, CALCULAR_MEDIA, INSSAVISOINDENIZADO, INSS13INDENIZADO) "
                              "values (:F, 1, 'N', :A, :T, 30, :D, 'N', '2', 'N', 'N')"),
               {{"F", funcionario}, {"A", aviso}, {"T", tipo}, {"D", desligamento}});
}

}  // namespace

QStringList feriasCalculada(vcl::Database& db, qint64 funcionario, const QDate& admissao, int ultimo, const QDate& inicio,
                            const QDate& fim, const QDate& pago, bool com13)
{
    const qint64 periodo = periodosAte(db, funcionario, admissao, ultimo);
    executaSql(db,
               QStringLiteral("insert into FP_FUNC_SADE_FERIAS_GOZO (ID_FERIAS, GOZO_INI, GOZO_FIM, DIAS_PAGOS, MEDIA_CALCULAR, "
                              "MEDIA_DISCRIMINAR, ABONO_PECUNIARIO, PARCELA_13, COLETIVA, SEQUENCIA_GOZO, ATIVO) values "
                              "(:P, :I, :T, 0, 'N', 'S', 'N', :D, 'N', 1, 'S')"),
               {{"P", periodo}, {"I", inicio}, {"T", fim}, {"D", com13 ? "S" : "N"}});
    const qint64 gozo = valorSql(db, QStringLiteral("select max(ID) from FP_FUNC_SADE_FERIAS_GOZO")).toLongLong();
    QStringList erros;
    vcl::Transaction tr(db);
    TFolha folha(tr);
    TPagamento pagamento(&folha, tpFerias, TDateTime(inicio.year(), inicio.month(), 1),
                         TDateTime(pago.year(), pago.month(), pago.day()), 1, tplNenhum, -1,
                         MinDateTime, MinDateTime);
    TCalculo& calc = *pagamento.GetFuncionario(gozo, periodo, funcionario)->GetCalculo();
    if (calc.Calcula() && folha.Critica->Erros().recordCount() == 0)
        calc.SaveEventosMovimentoToDB(nullptr);
    vcl::RecordSet& e = folha.Critica->Erros();
    for (int i = 0; i < e.recordCount(); ++i) {
        e.moveTo(i);
        erros << e.field(1).asString();
    }
    return erros;
}

DezembroCalculado dezembroCalculado(vcl::Database& db, bool avisoTrabalhado, bool feriasCom13)
{
    DezembroCalculado d;
    d.empresa = empresaDaGuia(db);
    const QDate admissao(2020, 1, 2);
    d.ana = mensalista(db, d.empresa, QStringLiteral("00001"), QStringLiteral("ANA"), "3000.00", admissao);
    d.bruno = mensalista(db, d.empresa, QStringLiteral("00002"), QStringLiteral("BRUNO"), "2200.00", admissao);

    // ANA's periods up to 2024's enjoyed, each in the thirty days after it; 2025's from 01/12 to
    // 20/12, before the instalment of the 30th
    const QList<qint64> ambos{d.ana, d.bruno};
    d.erros << feriasCalculada(db, d.ana, admissao, 2025, QDate(2026, 12, 1), QDate(2026, 12, 20), QDate(2026, 11, 27),
                               feriasCom13);
    d.erros << peloCalculo(db, d.empresa, ambos, tp13Salario, QDate(2026, 11, 1), QDate(2026, 11, 30), 1);
    d.erros << peloCalculo(db, d.empresa, ambos, tp13Salario, QDate(2026, 12, 1), QDate(2026, 12, 18), 2);

    // ANA's termination entry
    const QDate desligamento(2026, 12, 31);
    lancaRescisao(db, d.ana, desligamento, avisoTrabalhado ? QDate(2026, 12, 2) : desligamento, avisoTrabalhado ? "0" : "1");
    d.erros << peloCalculo(db, d.empresa, {d.ana}, tpRescisao, QDate(2026, 12, 1), desligamento, 1);
    d.erros << peloCalculo(db, d.empresa, ambos, tpMensal, QDate(2026, 12, 1), QDate(2027, 1, 5), 1);
    return d;
}

DesligadaEntreAsParcelas desligadaEntreAsParcelas(vcl::Database& db, qint64 empresa)
{
    DesligadaEntreAsParcelas d;
    d.carla = mensalista(db, empresa, QStringLiteral("00003"), QStringLiteral("CARLA"), "2400.00", QDate(2020, 1, 2));
    // her periods up to 2025's enjoyed, 2026's running
    periodosAte(db, d.carla, QDate(2020, 1, 2), 2026);
    d.erros << peloCalculo(db, empresa, {d.carla}, tp13Salario, QDate(2026, 11, 1), QDate(2026, 11, 30), 1);
    const QDate desligamento(2026, 12, 10);
    lancaRescisao(db, d.carla, desligamento, desligamento, "1");
    d.erros << peloCalculo(db, empresa, {d.carla}, tpRescisao, QDate(2026, 12, 1), desligamento, 1);
    return d;
}

MaternidadeCalculada maternidadeCalculada(vcl::Database& db)
{
    MaternidadeCalculada m;
    m.empresa = empresaDaGuia(db);
    const QDate admissao(2020, 1, 2);
    m.ana = mensalista(db, m.empresa, QStringLiteral("00001"), QStringLiteral("ANA"), "5400.00", admissao);
    m.bruno = mensalista(db, m.empresa, QStringLiteral("00002"), QStringLiteral("BRUNO"), "30000.00", admissao);
    // CARLA's child counts for the family allowance, not for income tax
    m.carla = mensalista(db, m.empresa, QStringLiteral("00003"), QStringLiteral("CARLA"), "1800.00", admissao, 1);
    executaSql(db, QStringLiteral("update FP_DEPENDENTES_EMPRESA set TIPO = 'S' where ID_FUNCSADE = :F"), {{"F", m.carla}});
    // the plan's leave code of the maternity pays its days by the plan's event
    m.evento = valorSql(db, QStringLiteral("select ID from FP_EVENTOS where CODIGO = '0018'")).toLongLong();
    const qint64 licenca = idHelp(db, 204, QStringLiteral("Q1"));
    executaSql(db, QStringLiteral("insert into FP_FUNCIONARIO_SADE_AFAST (ID_FUNC_SADE, ID_COD_AFASTAMENTO, DATA_AFASTAMENTO) "
                                  "values (:F, :H, '2026-08-02')"),
               {{"F", m.ana}, {"H", licenca}});
    m.erros << peloCalculo(db, m.empresa, {m.ana, m.bruno, m.carla}, tpMensal, QDate(2026, 9, 1), QDate(2026, 10, 5), 1);
    return m;
}

}  // namespace testsupport
