// What the payroll reports and files call first: the persons with stored movement, the events of
// a system event, a person's situation at a date, the transport-voucher lines in force and the
// weeks of the weekly payroll.
#include "support/Cadastros.h"
#include "support/MovimentoExemplo.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"
#include "helpers/UnitListaIds.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace testsupport;
namespace ex = testsupport::exemplo;

namespace {

class ReportProceduresTest : public DatabaseTest {
protected:
    // The first column of every row, joined by blanks.
    QString coluna(const QString& sql, const QVariantMap& params = {}) { return valoresSql(db(), sql, params).join(u' '); }
};

class MovementSelectionTest : public ReportProceduresTest {
protected:
    void SetUp() override
    {
        ReportProceduresTest::SetUp();
        ids = insereMovimentoExemplo(db());
        // a complement of Carla's monthly and a second 13th of sequence 2
        movimento(ex::Pessoa::Carla, ex::Mensal, "1", "S");
        movimento(ex::Pessoa::Bruno, ex::DecimoTerceiro, "2", "N");
    }

    void movimento(ex::Pessoa p, int tipo, const char* seq, const char* complemento)
    {
        const QVariantMap chave{{"F", ids.pessoas.at(p)}, {"T", tipo}, {"S", QString::fromLatin1(seq)},
                                {"C", QString::fromLatin1(complemento)}};
        executaSql(db(), "INSERT INTO FP_MOVIMENTO (ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF)"
                         " VALUES (:F, :T, :S, :C, '2010-03-01')", chave);
        QVariantMap linha = chave;
        linha.insert("E", ids.eventos.at(4750));
        executaSql(db(), "INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_EVENTO, VALOR) SELECT ID, :E, 10"
                         " FROM FP_MOVIMENTO WHERE ID_FUNC_SADE = :F AND ID_TP_PAGAMENTO = :T AND SEQUENCIA = :S"
                         " AND COMPLEMENTO = :C",
                   linha);
    }

    // "code/cost centre" per row of the selection ("-" without cost centre), of the chosen cost
    // centres and companies whose lines without one are chosen (none of either: every line).
    QString mov(const char* procedimento, const char* pagamentos, const char* complemento, const QVariant& seq,
                const std::vector<qint64>& centros = {}, const std::vector<qint64>& semCentro = {}, const char* nome = "")
    {
        Transaction t(db());
        PreencheLista(t, QStringLiteral("EMPRESAS"), std::vector<qint64>{ids.empresa});
        PreencheLista(t, QStringLiteral("CENTROS"), centros);
        PreencheLista(t, QStringLiteral("SEM_CENTRO"), semCentro);
        Query q(t, QStringLiteral("SELECT * FROM %1('2010-03-01', '2010-03-31', :P, '', :C, :S, '', :N)")
                       .arg(QString::fromLatin1(procedimento)));
        q.setParam("P", QString::fromLatin1(pagamentos));
        q.setParam("C", QString::fromLatin1(complemento));
        q.setParam("S", seq);
        q.setParam("N", QString::fromLatin1(nome));
        q.open();
        QStringList r;
        const bool comCentro = q.columnIndex("CENTROCUSTO") >= 0;
        while (q.next())
            r << q.asString("COD_FUNCIONARIO")
                     + (comCentro ? u'/' + (q.isNull("ID_CENTROCUSTO") ? QStringLiteral("-") : q.asString("CENTROCUSTO"))
                                  : QString());
        return r.join(u' ');
    }

    ex::Ids ids;
};

TEST_F(MovementSelectionTest, thePersonsWithMovementOfTheKindsComplementAndSequence)
{
    const QVariant todas(QStringLiteral("%"));
    const struct {
        const char* pagamentos;
        const char* complemento;
        QVariant seq;
        const char* esperado;
    } casos[] = {
        {"1089|", "N", todas, "00001/0010000001 00001/0020000001 00002/0020000001 00003/0010000001"},
        {"1090|", "N", todas,
         "00001/0010000001 00001/0020000001 00002/0020000001 00003/0010000001 00004/- 00005/-"},
        {"1090|", "S", todas, "00003/-"},
        {"1090|", "", todas,
         "00001/0010000001 00001/0020000001 00002/0020000001 00003/- 00003/0010000001 00004/- 00005/-"},
        {"1093|", "N", todas, "00001/0010000001 00001/0020000001 00002/-"},
        {"1093|", "N", QString(), "00001/0010000001 00001/0020000001 00002/-"},
        {"1093|", "N", QStringLiteral("2"), "00002/-"},
        {"1093|", "N", QStringLiteral("1"), "00001/0010000001 00001/0020000001"},
        {"1089|1093|", "N", QStringLiteral("2"), "00002/-"},
        {"1096|", "N", todas, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(mov("GET_FUNC_DO_MOV", c.pagamentos, c.complemento, c.seq), c.esperado)
            << c.pagamentos << " " << c.complemento << " " << c.seq.toString().toStdString();
}

TEST_F(MovementSelectionTest, theDistinctSelectionGivesAPersonOnceAndCostCentresSelectLines)
{
    EXPECT_EQ(mov("GET_FUNC_DO_MOV_DIST", "1090|", "N", QStringLiteral("%")), "00001 00002 00003 00004 00005");
    const qint64 administracao = ids.centros.at(ex::Centro::Administracao);
    EXPECT_EQ(mov("GET_FUNC_DO_MOV", "1090|", "N", QStringLiteral("%"), {administracao}),
              "00001/0020000001 00002/0020000001");
    EXPECT_EQ(mov("GET_FUNC_DO_MOV_DIST", "1090|", "N", QStringLiteral("%"), {}, {ids.empresa}), "00004 00005");
    EXPECT_EQ(mov("GET_FUNC_DO_MOV", "1090|", "N", QStringLiteral("%"), {administracao}, {ids.empresa}),
              "00001/0020000001 00002/0020000001 00004/- 00005/-");
    // a filter text is a value, never part of the statement
    EXPECT_EQ(mov("GET_FUNC_DO_MOV_DIST", "1090|", "N", QStringLiteral("%"), {}, {}, "' OR 1=1 --"), "");
    EXPECT_EQ(mov("GET_FUNC_DO_MOV_DIST", "1090|", "N", QStringLiteral("%"), {}, {}, "aRl"), "00003");
}

TEST_F(ReportProceduresTest, aSystemEventGivesEveryEventConfiguredForIt)
{
    const qint64 a = insereEvento(db(), "0101", "HORA EXTRA 50%");
    const qint64 b = insereEvento(db(), "0102", "HORA EXTRA 100%");
    const qint64 liquido = insereEvento(db(), "0900", "LIQUIDO");
    for (auto [sistema, evento] : {std::pair{1400, a}, {1400, b}, {4750, liquido}})
        executaSql(db(), "INSERT INTO FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) VALUES (:S, :E)",
                   {{"S", sistema}, {"E", evento}});
    EXPECT_EQ(coluna("SELECT IDEVENTO || '/' || IDEVENTOSISTEMA FROM BUSCA_EVENTO_SISTEMA(1400)"),
              QStringLiteral("%1/1400 %2/1400").arg(a).arg(b));
    EXPECT_EQ(coluna("SELECT IDEVENTO FROM BUSCA_EVENTO_SISTEMA(4750)"), QString::number(liquido));
    EXPECT_EQ(coluna("SELECT IDEVENTO FROM BUSCA_EVENTO_SISTEMA(4500)"), "");
}

TEST_F(ReportProceduresTest, theSituationBeforeOnAndAfterADismissalAndATransfer)
{
    const qint64 empresa = insereEmpresa(db(), "0001");
    const qint64 ativo = insereFuncionario(db(), empresa, "00001", "ATIVO");
    const qint64 saiu = insereFuncionario(db(), empresa, "00002", "DESLIGADO");
    const qint64 transferido = insereFuncionario(db(), empresa, "00003", "TRANSFERIDO");
    executaSql(db(), "UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2010-03-15' WHERE ID IN (:A, :B)",
               {{"A", saiu}, {"B", transferido}});
    executaSql(db(), "UPDATE FP_FUNCIONARIO_SADE SET FLAG_TRANSFERIDO = 'S' WHERE ID = :A", {{"A", transferido}});
    const struct {
        qint64 pessoa;
        const char* data;
        const char* esperado;
    } casos[] = {
        {ativo, "2010-03-31", "ATIVO/A"},          {saiu, "2010-03-14", "ATIVO/A"},
        {saiu, "2010-03-15", "ATIVO/A"},           {saiu, "2010-03-16", "DESLIGADO/D"},
        {saiu, "2010-03-31", "DESLIGADO/D"},       {transferido, "2010-03-15", "ATIVO/A"},
        {transferido, "2010-03-16", "EXCLUIDO/D"}, {-1, "2010-03-16", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(coluna("SELECT SITUACAO || '/' || SITUACAO_ABRV FROM VERIFICA_SITUACAO(:F, :D)",
                         {{"F", c.pessoa}, {"D", QString::fromLatin1(c.data)}}),
                  c.esperado)
            << c.pessoa << " " << c.data;
}

TEST_F(ReportProceduresTest, theRidesInForceAtTheDateWithTheFareOfThatDate)
{
    const qint64 empresa = insereEmpresa(db(), "0001");
    const qint64 pessoa = insereFuncionario(db(), empresa, "00001", "ANA");
    executaSql(db(), "INSERT INTO FP_VT_PERIMETRO (ID, CODIGO, DESCRICAO, PERIMETRO) VALUES"
                     " (1, '0001', 'ONIBUS MUNICIPAL LINHA CENTRO-BAIRRO NORTE', '1')");
    executaSql(db(), "INSERT INTO FP_VT_PERIMETRO (ID, CODIGO, DESCRICAO, PERIMETRO) VALUES (2, '0002', 'METRO', '1')");
    executaSql(db(), "INSERT INTO FP_VT_PRECOS (ID_PERIMETRO, DATA, VALOR) VALUES (1, '2009-01-01', 2.30)");
    executaSql(db(), "INSERT INTO FP_VT_PRECOS (ID_PERIMETRO, DATA, VALOR) VALUES (1, '2010-03-10', 2.50)");
    executaSql(db(), "INSERT INTO FP_VT_PRECOS (ID_PERIMETRO, DATA, VALOR) VALUES (2, '2009-01-01', 2.65)");
    // the bus all along, the underground until 28/02/2010, a second bus line from April
    const char* conducoes[][3] = {{"1", "2009-06-01", nullptr}, {"2", "2009-06-01", "2010-02-28"}, {"1", "2010-04-01", nullptr}};
    int n = 0;
    for (auto c : conducoes)
        executaSql(db(), "INSERT INTO FP_FUNCIONARIO_CONDUCOES (ID_FUNC_SADE, ID_PERIMETRO, DATA_INICIAL, DATA_FINAL,"
                         " QUANTIDADE_DIARIA) VALUES (:F, :P, :I, :D, :Q)",
                   {{"F", pessoa}, {"P", QString::fromLatin1(c[0])}, {"I", QString::fromLatin1(c[1])},
                    {"D", c[2] ? QVariant(QString::fromLatin1(c[2])) : QVariant()}, {"Q", ++n}});
    const QString sql = QStringLiteral("SELECT ID_PERIMETRO || '|' || TIPO || '|' || QUANTIDADE || '|' || VALORUNITARIO"
                                       " FROM RELATORIO_VALE_TRANSPORTE(:F, :D)");
    EXPECT_EQ(coluna(sql, {{"F", pessoa}, {"D", "2010-02-28"}}),
              "1|ONIBUS MUNICIPAL LINHA CENTRO-|1|2.30 2|METRO|2|2.65");
    EXPECT_EQ(coluna(sql, {{"F", pessoa}, {"D", "2010-03-10"}}), "1|ONIBUS MUNICIPAL LINHA CENTRO-|1|2.50");
    EXPECT_EQ(coluna(sql, {{"F", pessoa}, {"D", "2009-05-31"}}), "");
}

TEST_F(ReportProceduresTest, theWeeksOfAMonthRunMondayToSundayWithinIt)
{
    const struct {
        int ano, mes, semana;
        const char* esperado;
    } casos[] = {
        {2010, 3, 1, "2010-03-01 2010-03-07"}, {2010, 3, 5, "2010-03-29 2010-03-31"}, {2010, 3, 6, ""},
        // August 2010 starts on a Sunday: the first week is that day, the sixth its last two
        {2010, 8, 1, "2010-08-01 2010-08-01"}, {2010, 8, 2, "2010-08-02 2010-08-08"}, {2010, 8, 6, "2010-08-30 2010-08-31"},
        {2009, 2, 4, "2009-02-16 2009-02-22"}, {2009, 2, 5, "2009-02-23 2009-02-28"}, {2010, 3, 0, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(coluna("SELECT INICIO || ' ' || FIM FROM GETSEMANACALENDARIO(1, :A, :M, :S)",
                         {{"A", c.ano}, {"M", c.mes}, {"S", c.semana}}),
                  c.esperado)
            << c.ano << "/" << c.mes << " " << c.semana;
}

}  // namespace
