// The procedures through which the calculation reads an event's definition: its system number
// (a unique number before the lists it is in), a system number's configured event and catalogue
// names, and the composition's two sides with their signs.
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

class EventDefinitionsDbTest : public DatabaseTest {
protected:
    // The rows of a statement, each as its columns joined by '|'.
    QStringList linhas(const QString& sql, const QVariantMap& params)
    {
        vcl::Transaction tr(db());
        vcl::Query q(tr, sql);
        testsupport::ligaParametros(q, params);
        q.open();
        QStringList out;
        while (q.next()) {
            QStringList campos;
            for (int i = 0; i < q.columnCount(); ++i)
                campos << (q.value(i).isNull() ? QStringLiteral("null") : q.value(i).toString().trimmed());
            out << campos.join(QLatin1Char('|'));
        }
        return out;
    }
};

TEST_F(EventDefinitionsDbTest, AnEventReadsWithItsSystemNumberAndAverages)
{
    const qint64 horas = insereEvento(db(), QStringLiteral("0101"), QStringLiteral("HORAS EXTRAS"));
    const qint64 media = insereEvento(db(), QStringLiteral("0102"), QStringLiteral("MEDIA HORAS 13"));
    executaSql(db(), QStringLiteral("insert into FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) values (1400, :E)"),
               {{QStringLiteral("E"), horas}});
    executaSql(db(), QStringLiteral("insert into FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) values (50, :E)"),
               {{QStringLiteral("E"), horas}});
    executaSql(db(), QStringLiteral("insert into FP_EVENTOS_MEDIAS (ID_EVENTO, ID_EVENTOS_MEDIA, TP_MEDIA) values (:E, :M, '2')"),
               {{QStringLiteral("E"), horas}, {QStringLiteral("M"), media}});

    const QString sql = QStringLiteral(
        "select ideventosistema, unico, ideventomediaferias, ideventomedia13, ideventooriginal, tipomedia "
        "from get_evento(:id)");
    EXPECT_EQ(linhas(sql, {{QStringLiteral("id"), horas}}),
              QStringList{QStringLiteral("50|S|null|%1|null|null").arg(media)});
    EXPECT_EQ(linhas(sql, {{QStringLiteral("id"), media}}),
              QStringList{QStringLiteral("null|null|null|null|%1|2").arg(horas)});
    EXPECT_TRUE(linhas(sql, {{QStringLiteral("id"), horas + 1000}}).isEmpty());
}

TEST_F(EventDefinitionsDbTest, ASystemNumberReadsWithItsEventAndItsCataloguePath)
{
    const QString sql = QStringLiteral("select id, unico, path from get_eventosistema(:sysid)");
    EXPECT_EQ(linhas(sql, {{QStringLiteral("sysid"), 800}}),
              QStringList{QStringLiteral("null|S|IMPOSTOS MENSAIS - IRRF - IRRF")});
    EXPECT_TRUE(linhas(sql, {{QStringLiteral("sysid"), 400}}).isEmpty());
    const qint64 irrf = insereEvento(db(), QStringLiteral("0800"), QStringLiteral("IRRF"));
    executaSql(db(), QStringLiteral("insert into FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) values (800, :E)"),
               {{QStringLiteral("E"), irrf}});
    EXPECT_EQ(linhas(sql, {{QStringLiteral("sysid"), 800}}),
              QStringList{QStringLiteral("%1|S|IMPOSTOS MENSAIS - IRRF - IRRF").arg(irrf)});
}

TEST_F(EventDefinitionsDbTest, TheCompositionReadsFromBothSidesWithItsSigns)
{
    const qint64 base = insereEvento(db(), QStringLiteral("0201"), QStringLiteral("BASE"));
    const qint64 a = insereEvento(db(), QStringLiteral("0202"), QStringLiteral("A"));
    const qint64 b = insereEvento(db(), QStringLiteral("0203"), QStringLiteral("B"));
    executaSql(db(), QStringLiteral("insert into FP_EVENTOS_COMPOSICAO (ID_EVENTOS, ID_EVENTOS_COMPOSICAO, SINAL) values (:E, :P, -1)"),
               {{QStringLiteral("E"), base}, {QStringLiteral("P"), a}});
    executaSql(db(), QStringLiteral("insert into FP_EVENTOS_COMPOSICAO (ID_EVENTOS, ID_EVENTOS_COMPOSICAO, SINAL) values (:E, :P, null)"),
               {{QStringLiteral("E"), base}, {QStringLiteral("P"), b}});

    EXPECT_EQ(linhas(QStringLiteral("select id, codigo, sinal from GETCOMPOSICAOEVENTO(:ID)"), {{QStringLiteral("ID"), base}}),
              (QStringList{QStringLiteral("%1|0202|-1").arg(a), QStringLiteral("%1|0203|1").arg(b)}));
    EXPECT_EQ(linhas(QStringLiteral("select id, codigo, sinal from GETINCIDENCIAEVENTO(:ID)"), {{QStringLiteral("ID"), a}}),
              QStringList{QStringLiteral("%1|0201|-1").arg(base)});
    EXPECT_TRUE(linhas(QStringLiteral("select id, codigo, sinal from GETINCIDENCIAEVENTO(:ID)"), {{QStringLiteral("ID"), base}})
                    .isEmpty());
}

}  // namespace
