// The view of the fixed-event list: one row per fixed event with the person's and the event's code;
// and what the calculation reads of the fixed events, the employee's and those of the company's groups.
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

class FixedEventsDbTest : public DatabaseTest {};

TEST_F(FixedEventsDbTest, theViewShowsEachFixedEventWithThePersonsAndTheEventsCodes)
{
    const qint64 empresa = insereEmpresa(db(), QStringLiteral("0001"));
    NovoFuncionario n;
    n.idEmpresa = empresa;
    n.codigo = QStringLiteral("00007");
    const qint64 f = insereFuncionario(db(), n);
    const qint64 e = insereEvento(db(), QStringLiteral("0200"), QStringLiteral("CESTA BASICA"));
    for (const char* inicio : {"2021-01-01", "2022-01-01"})
        executaSql(db(), "INSERT INTO FP_FUNCIONARIO_SADE_FIXOS (ID_FUNC_SADE, ID_EVENTO, DATA_INICIAL, REFERENCIA, VALOR)"
                         " VALUES (:F, :E, :I, 1.5, 20)",
                   {{"F", f}, {"E", e}, {"I", QDate::fromString(QString::fromLatin1(inicio), Qt::ISODate)}});
    EXPECT_EQ(valorSql(db(), "SELECT COUNT(*) FROM FUNC_SADE_FIXOS_VIEW WHERE ID_FUNC_SADE = :F AND ID_EVENTO = :E"
                             " AND CODIGO_FUNC_SADE = '00007' AND CODIGO_EVENTO = '0200' AND DESC_EVENTO = 'CESTA BASICA'"
                             " AND REFERENCIA = 1.5 AND VALOR = 20 AND DATA_FINAL IS NULL",
                       {{"F", f}, {"E", e}})
                  .toInt(),
              2);
}

// Two events of the employee, the later one with two periods and averages of its own (a
// vacation average and a 13th-salary average): ordered by event and start, each period with its
// columns as typed, the five averages of its event beside it, null where the event has none.
TEST_F(FixedEventsDbTest, theEmployeesFixedEventsComeByEventAndStartWithTheirAverages)
{
    const qint64 empresa = insereEmpresa(db(), QStringLiteral("0001"));
    NovoFuncionario n;
    n.idEmpresa = empresa;
    const qint64 f = insereFuncionario(db(), n);
    const qint64 outro = insereFuncionario(db(), empresa, QStringLiteral("00002"), QStringLiteral("OUTRO"));
    const qint64 cesta = insereEvento(db(), QStringLiteral("0200"), QStringLiteral("CESTA BASICA"));
    const qint64 premio = insereEvento(db(), QStringLiteral("0100"), QStringLiteral("PREMIO"));
    const qint64 mediaFerias = insereEvento(db(), QStringLiteral("0101"), QStringLiteral("MEDIA FERIAS"));
    const qint64 media13 = insereEvento(db(), QStringLiteral("0102"), QStringLiteral("MEDIA 13"));
    executaSql(db(), "INSERT INTO FP_EVENTOS_MEDIAS (ID_EVENTO, ID_EVENTOS_MEDIA, TP_MEDIA) VALUES (:E, :M, '1')",
               {{"E", premio}, {"M", mediaFerias}});
    executaSql(db(), "INSERT INTO FP_EVENTOS_MEDIAS (ID_EVENTO, ID_EVENTOS_MEDIA, TP_MEDIA) VALUES (:E, :M, '2')",
               {{"E", premio}, {"M", media13}});
    const auto fixo = [&](qint64 pessoa, qint64 evento, const char* inicio, QVariant fim, const char* valor) {
        executaSql(db(),
                   "INSERT INTO FP_FUNCIONARIO_SADE_FIXOS (ID_FUNC_SADE, ID_EVENTO, DATA_INICIAL, DATA_FINAL, REFERENCIA, "
                   "VALOR, ZERA_LANCAMENTO, JANEIRO, MARCO, DEZEMBRO, CALC_MENSAL_ADMISSAO, CALC_ADIANTAMENTO, CALC_13, "
                   "TIPO_CALC_13_SALARIO, TIPO_CALC_AVISO_INDENIZADO) VALUES (:F, :E, :I, :T, 2.5, :V, 'N', 'S', 'N', 'S', "
                   "'2', 'S', '1', '1', '0')",
                   {{"F", pessoa}, {"E", evento}, {"I", QString::fromLatin1(inicio)}, {"T", fim}, {"V", valor}});
    };
    fixo(f, premio, "2023-01-01", QStringLiteral("2023-12-31"), "300");
    fixo(f, cesta, "2021-01-01", QVariant(), "20");
    fixo(f, premio, "2022-01-01", QStringLiteral("2022-12-31"), "250");
    fixo(outro, premio, "2020-01-01", QVariant(), "999");
    const QString colunas = QStringLiteral(
        "ID_EVENTO, DATA_INICIAL, DATA_FINAL, CAST(REFERENCIA AS VARCHAR(20)), CAST(VALOR AS VARCHAR(20)), ZERA_LANCAMENTO, JANEIRO, FEVEREIRO, MARCO, DEZEMBRO, "
        "CALC_MENSAL_ADMISSAO, CALC_MENSAL_MESFERIAS, CALC_ADIANTAMENTO, CALC_13, TIPO_CALC_13_SALARIO, "
        "TIPO_CALC_AVISO_INDENIZADO, ID_EVENTOMEDIA_FERIAS, ID_EVENTOMEDIA_13, ID_EVENTOMEDIA_AVIND, "
        "ID_EVENTOMEDIA_FERIASRESC, ID_EVENTOMEDIA_13IND");
    const QString p = QString::number(premio), c = QString::number(cesta);
    const QString medias = QString::number(mediaFerias) + QStringLiteral("|") + QString::number(media13);
    QStringList esperado = {
        p + "|2022-01-01|2022-12-31|2.50|250.00|N|S|-|N|S|2|-|S|1|1|0|" + medias + "|-|-|-",
        p + "|2023-01-01|2023-12-31|2.50|300.00|N|S|-|N|S|2|-|S|1|1|0|" + medias + "|-|-|-",
        c + "|2021-01-01|-|2.50|20.00|N|S|-|N|S|2|-|S|1|1|0|-|-|-|-|-",
    };
    // the events in ascending order of id, whichever was typed first
    if (cesta < premio)
        esperado = {esperado[2], esperado[0], esperado[1]};
    EXPECT_EQ(linhasSql(db(), QStringLiteral("SELECT %1 FROM GET_EVENTOSFIXOSFUNCIONARIO(:F)").arg(colunas), {{"F", f}})
                  .join(QLatin1Char('\n'))
                  .toStdString(),
              esperado.join(QLatin1Char('\n')).toStdString());
    EXPECT_TRUE(linhasSql(db(), "SELECT ID_EVENTO FROM GET_EVENTOSFIXOSFUNCIONARIO(-5)").isEmpty());
}

// The company's fixed events are the items of the groups it takes, with the category switches
// under the calculation's names; a group it does not take gives nothing, and two groups with the
// same event give both periods next to each other.
TEST_F(FixedEventsDbTest, theCompanysFixedEventsAreTheItemsOfItsGroups)
{
    const qint64 empresa = insereEmpresa(db(), QStringLiteral("0001"));
    const qint64 outra = insereEmpresa(db(), QStringLiteral("0002"));
    const qint64 cesta = insereEvento(db(), QStringLiteral("0200"), QStringLiteral("CESTA BASICA"));
    const qint64 vale = insereEvento(db(), QStringLiteral("0300"), QStringLiteral("VALE"));
    const qint64 media = insereEvento(db(), QStringLiteral("0301"), QStringLiteral("MEDIA AVISO"));
    executaSql(db(), "INSERT INTO FP_EVENTOS_MEDIAS (ID_EVENTO, ID_EVENTOS_MEDIA, TP_MEDIA) VALUES (:E, :M, '3')",
               {{"E", vale}, {"M", media}});
    const auto grupo = [&](int id, const char* codigo) {
        executaSql(db(), "INSERT INTO FP_GRUPOS_FIXOS (ID, CODIGO, DESCRICAO) VALUES (:I, :C, 'GRUPO')",
                   {{"I", id}, {"C", QString::fromLatin1(codigo)}});
    };
    grupo(1, "0001");
    grupo(2, "0002");
    grupo(3, "0003");
    const auto item = [&](int id, int g, qint64 evento, const char* inicio, const char* socio) {
        executaSql(db(),
                   "INSERT INTO FP_GRUPOS_FIXOS_ITENS (ID, ID_GRUPO_FIXOS, ID_EVENTO, DATA_INICIAL, VALOR, "
                   "ZERA_LANCAMENTO, JANEIRO, FEVEREIRO, MARCO, ABRIL, MAIO, JUNHO, JULHO, AGOSTO, SETEMBRO, OUTUBRO, "
                   "NOVEMBRO, DEZEMBRO, CALC_MENSAL_ADMISSAO, CALC_MENSAL_MESFERIAS, CALC_MENSAL_AFASTAMENTO, "
                   "CALC_ADIANTAMENTO, CALC_RESCISAO, CALC_13, TIPO_CALC_13_SALARIO, TIPO_CALC_13_INDENIZADO, "
                   "TIPO_CALC_FERIAS, TIPO_CALC_FERIAS_RESCISAO, TIPO_CALC_AVISO_INDENIZADO, CALC_FUNCIONARIO, CALC_SOCIO, "
                   "CALC_AUTONOMO, CALC_DOMESTICA, CALC_ESTAGIARIO) VALUES (:I, :G, :E, :D, 10, 'N', 'S', 'S', 'S', 'S', "
                   "'S', 'S', 'S', 'S', 'S', 'S', 'S', 'N', '1', '0', '2', 'N', '1', '2', '0', '1', '2', '0', '1', 'S', "
                   ":S, 'N', 'S', 'N')",
                   {{"I", id}, {"G", g}, {"E", evento}, {"D", QString::fromLatin1(inicio)}, {"S", socio}});
    };
    item(11, 1, cesta, "2022-01-01", "S");
    item(21, 2, cesta, "2023-01-01", "N");
    item(22, 2, vale, "2023-01-01", "N");
    item(31, 3, vale, "2020-01-01", "S");
    for (const auto& [e, g] : {std::pair{empresa, 1}, std::pair{empresa, 2}, std::pair{outra, 3}})
        executaSql(db(), "INSERT INTO FP_GRUPOS_FIXOS_EMPRESA (ID_GRUPOS_FIXOS, ID_EMPRESAS) VALUES (:G, :E)",
                   {{"G", g}, {"E", e}});
    const QString colunas = QStringLiteral(
        "ID_EVENTO, DATA_INICIAL, DATA_FINAL, CAST(VALOR AS VARCHAR(20)), JANEIRO, DEZEMBRO, CALCULAFUNCIONARIO, CALCULASOCIO, "
        "CALCULAAUTONOMO, CALCULADOMESTICA, CALCULAESTAGIARIO, CALC_MENSAL_ADMISSAO, CALC_MENSAL_MESFERIAS, "
        "CALC_MENSAL_AFASTAMENTO, CALC_ADIANTAMENTO, CALC_RESCISAO, CALC_13, TIPO_CALC_13_SALARIO, "
        "TIPO_CALC_13_INDENIZADO, TIPO_CALC_FERIAS, TIPO_CALC_FERIAS_RESCISAO, TIPO_CALC_AVISO_INDENIZADO, "
        "ID_EVENTOMEDIA_FERIAS, ID_EVENTOMEDIA_13, ID_EVENTOMEDIA_AVIND, ID_EVENTOMEDIA_FERIASRESC, ID_EVENTOMEDIA_13IND");
    const QString opcoes = QStringLiteral("|1|0|2|N|1|2|0|1|2|0|1|");
    QStringList esperado = {
        QString::number(cesta) + "|2022-01-01|-|10.00|S|N|S|S|N|S|N" + opcoes + "-|-|-|-|-",
        QString::number(cesta) + "|2023-01-01|-|10.00|S|N|S|N|N|S|N" + opcoes + "-|-|-|-|-",
        QString::number(vale) + "|2023-01-01|-|10.00|S|N|S|N|N|S|N" + opcoes + "-|-|" + QString::number(media) + "|-|-",
    };
    if (vale < cesta)
        esperado = {esperado[2], esperado[0], esperado[1]};
    EXPECT_EQ(linhasSql(db(), QStringLiteral("SELECT %1 FROM GET_EVENTOSFIXOSEMPRESA(:E)").arg(colunas), {{"E", empresa}})
                  .join(QLatin1Char('\n'))
                  .toStdString(),
              esperado.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(valoresSql(db(), "SELECT ID_EVENTO FROM GET_EVENTOSFIXOSEMPRESA(:E)", {{"E", outra}}),
              QStringList{QString::number(vale)});
    const qint64 sem = insereEmpresa(db(), QStringLiteral("0003"));
    EXPECT_TRUE(valoresSql(db(), "SELECT ID_EVENTO FROM GET_EVENTOSFIXOSEMPRESA(:E)", {{"E", sem}}).isEmpty());
}

}  // namespace
