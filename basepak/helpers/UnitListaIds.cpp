#include "helpers/UnitListaIds.h"

#include <set>

#include "db/FbDatabase.h"

void PreencheLista(vcl::Transaction& tr, const QString& lista, const std::vector<qint64>& ids)
{
    vcl::Query apaga(tr, QStringLiteral("DELETE FROM GE_LISTA_IDS WHERE LISTA = :LISTA"));
    apaga.setParam(QStringLiteral("LISTA"), lista);
    apaga.execute();
    // the ids go in texts of fixed-width numbers that one block splits on the server: a few
    // statements for thousands of persons, where one insert each took seconds
    constexpr int Largura = 19;
    constexpr int PorTexto = 1600;
    vcl::Query poe(tr, QStringLiteral(
                           "EXECUTE BLOCK (L VARCHAR(20) = :LISTA, S VARCHAR(32000) CHARACTER SET NONE = :IDS) AS"
                           " DECLARE I INTEGER = 0;"
                           " BEGIN"
                           "   WHILE (I < CHAR_LENGTH(:S) / %1) DO"
                           "   BEGIN"
                           "     INSERT INTO GE_LISTA_IDS (LISTA, ID) VALUES (:L, CAST(SUBSTRING(:S FROM :I * %1 + 1 FOR %1) AS BIGINT));"
                           "     I = I + 1;"
                           "   END"
                           " END")
                           .arg(Largura));
    const std::set<qint64> unicos(ids.begin(), ids.end());
    auto it = unicos.begin();
    while (it != unicos.end()) {
        QString texto;
        for (int i = 0; i < PorTexto && it != unicos.end(); ++i, ++it)
            texto += QString::number(*it).rightJustified(Largura, u'0');
        poe.setParam(QStringLiteral("LISTA"), lista);
        poe.setParam(QStringLiteral("IDS"), texto);
        poe.execute();
    }
}

void PreencheLista(vcl::Transaction& tr, const QString& lista, const std::vector<int64_t>& ids)
{
    PreencheLista(tr, lista, std::vector<qint64>(ids.begin(), ids.end()));
}

QString PreencheCentros(vcl::Transaction& tr, const std::vector<QVariantMap>& linhas)
{
    std::vector<qint64> centros, semCentro;
    for (const QVariantMap& l : linhas) {
        const QVariant id = l.value(QStringLiteral("ID"));
        if (id.isNull() || !id.isValid())
            semCentro.push_back(l.value(QStringLiteral("ID_EMPRESA")).toLongLong());
        else
            centros.push_back(id.toLongLong());
    }
    PreencheLista(tr, QStringLiteral("CENTROS"), centros);
    PreencheLista(tr, QStringLiteral("SEM_CENTRO"), semCentro);
    return linhas.empty() ? QStringLiteral("N") : QStringLiteral("S");
}

QString NaLista(const QString& lista, const QString& coluna)
{
    return QStringLiteral("EXISTS (SELECT * FROM GE_LISTA_IDS L_%1 WHERE L_%1.LISTA = '%1' AND L_%1.ID = %2)").arg(lista, coluna);
}
