/*
 * Keeps the up to five average events of a payroll event, one per type from 1 to 5, both in the
 * database and in a one-row working dataset. PegaMedias loads the stored links and fills that row
 * through ControlaMedias; CheckMedias then compares a typed code with the other columns. For
 * saving, each tEventoMedia takes its values from its public fields: incluiMedia finds or creates
 * the average event and sets IdMedia, and associaMedia writes the link with it, so they must run
 * in that order.
 */
#include "payconfig/UnitdmEventosCad.h"

#include "Mensagens.h"

namespace {
// The position is the average type minus one: type 1 is CodFerias, type 5 is Cod13Ind. Reordering
// the names would move codes to another type.
const char* const CamposTmp[5] = {"CodFerias", "Cod13sal", "CodAvInd", "CodFerResc", "Cod13Ind"};
}  // namespace

tEventoMedia::tEventoMedia(vcl::Database& banco) : m_banco(banco) {}

// True means the average event in IdMedia is already linked under a different event or a different
// type. An event without any link, or whose link read here is this very one, gives false.
bool tEventoMedia::CheckMedia()
{
    vcl::Transaction tr(m_banco);
    vcl::Query q(tr, QStringLiteral("SELECT ID_EVENTO, TP_MEDIA FROM FP_EVENTOS_MEDIAS WHERE ID_EVENTOS_MEDIA = :MEDIA"));
    q.setParam(QStringLiteral("MEDIA"), IdMedia);
    q.open();
    if (!q.next())
        return false;
    return q.asInt64(QStringLiteral("ID_EVENTO")) != IdEvento || q.asString(QStringLiteral("TP_MEDIA")) != TipoMedia;
}

// Gives -1 when no event has the code. It reads in a transaction of its own, so it sees only rows
// that are already committed.
qint64 tEventoMedia::buscaIdEvento()
{
    vcl::Transaction tr(m_banco);
    const QVariant id = vcl::selectValue(tr, QStringLiteral("select id from fp_eventos where codigo=:codeve"),
                                         {{QStringLiteral("CODEVE"), CodMedia}});
    return id.isNull() ? -1 : id.toLongLong();
}

void tEventoMedia::incluiMedia(bool marcador)
{
    // Without a code IdMedia keeps its earlier value; associaMedia does not use it in that case,
    // as it then deletes the link or does nothing.
    if (CodMedia.isEmpty())
        return;
    bool criada = false;
    if (buscaIdEvento() < 0) {
        // Inserted without an id: the database gives it one.
        vcl::Transaction tr(m_banco);
        vcl::Query q(tr, QStringLiteral(
            "INSERT INTO FP_EVENTOS (CODIGO, DESCRICAO, CLASSE, TIPO, INDICE, TIPOINDICE, NUMERADOR, DENOMINADOR, "
            "PROPORCIONAL, EMITE_REFER) VALUES (:CODIGO, :DESCRICAO, :CLASSE, :TIPO, :INDICE, :TIPOINDICE, 0, 0, "
            ":PROPORCIONAL, :EMITE_REFER)"));
        q.setParam(QStringLiteral("CODIGO"), CodMedia);
        q.setParam(QStringLiteral("DESCRICAO"), DescMedia);
        q.setParam(QStringLiteral("CLASSE"), ClasseMedia);
        q.setParam(QStringLiteral("TIPO"), Tipo);
        const auto indice = vcl::Currency::parse(Indice);
        // Text that does not parse as a number is stored as null.
        q.setParam(QStringLiteral("INDICE"), indice ? QVariant::fromValue(*indice) : QVariant());
        q.setParam(QStringLiteral("TIPOINDICE"), TpIndice);
        q.setParam(QStringLiteral("PROPORCIONAL"), Proporcional);
        q.setParam(QStringLiteral("EMITE_REFER"), EmiteRefer);
        q.execute();
        // The commit has to come before the search below, which uses another transaction and would
        // otherwise not find the new event.
        tr.commit();
        criada = true;
    }
    IdMedia = buscaIdEvento();
    // An event that already existed gets its id and nothing more; the compositions are extended
    // only for one created just now, and only when the caller asks.
    if (!criada || !marcador)
        return;
    // The new average falls on the configured event of each unique system event of its kind.
    vcl::Transaction tr(m_banco);
    vcl::Query sistemas(tr, QStringLiteral(
        "Select CODIGO, TP_MEDIA from FP_EVENTOS_SISTEMA where TP_MEDIA LIKE '%' || :DIGITO || '%' and unico = 'S'"));
    // TP_MEDIA of a system event can hold several digits, and LIKE finds the type anywhere in it:
    // type 3 matches both "3" and "135".
    sistemas.setParam(QStringLiteral("DIGITO"), TipoMedia);
    sistemas.open();
    // The codes are gathered first and the cursor closed, so the queries and inserts below do not
    // run while it is still being read.
    std::vector<qint64> codigos;
    while (sistemas.next())
        codigos.push_back(sistemas.asInt64(QStringLiteral("CODIGO")));
    sistemas.close();
    for (const qint64 sistema : codigos) {
        const QVariant configurado = vcl::selectValue(
            tr, QStringLiteral("SELECT IDEVENTO FROM FP_EVENTOS_SISTEMA_CONFIG WHERE IDEVENTOSISTEMA = :S"),
            {{QStringLiteral("S"), sistema}});
        // A system event with no configured event has no composition to extend.
        if (configurado.isNull() || configurado.toLongLong() <= 0)
            continue;
        // RDB$DATABASE has exactly one row in Firebird, so the select yields one row to insert, or
        // none when the pair is already there. Two system events configured to the same event
        // therefore add the average once.
        vcl::Query inclui(tr, QStringLiteral(
            "INSERT INTO FP_EVENTOS_COMPOSICAO (ID_EVENTOS, ID_EVENTOS_COMPOSICAO, SINAL) SELECT :E, :M, 1 "
            "FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM FP_EVENTOS_COMPOSICAO WHERE ID_EVENTOS = :E "
            "AND ID_EVENTOS_COMPOSICAO = :M)"));
        inclui.setParam(QStringLiteral("E"), configurado.toLongLong());
        inclui.setParam(QStringLiteral("M"), IdMedia);
        inclui.execute();
    }
    tr.commit();
}

void tEventoMedia::associaMedia()
{
    vcl::Transaction tr(m_banco);
    const QVariant atual = vcl::selectValue(
        tr, QStringLiteral("SELECT ID_EVENTOS_MEDIA FROM FP_EVENTOS_MEDIAS WHERE ID_EVENTO = :E AND TP_MEDIA = :T"),
        {{QStringLiteral("E"), IdEvento}, {QStringLiteral("T"), TipoMedia}});
    // The stored link and the typed code decide the statement: no link and a code inserts, a link
    // and a code updates, a link and no code deletes, and neither leaves the table alone.
    QString sql;
    if (atual.isNull() && !CodMedia.isEmpty())
        sql = QStringLiteral("INSERT INTO FP_EVENTOS_MEDIAS (ID_EVENTO, ID_EVENTOS_MEDIA, TP_MEDIA) VALUES (:E, :M, :T)");
    else if (!atual.isNull() && !CodMedia.isEmpty())
        sql = QStringLiteral("UPDATE FP_EVENTOS_MEDIAS SET ID_EVENTOS_MEDIA = :M WHERE ID_EVENTO = :E AND TP_MEDIA = :T");
    else if (!atual.isNull())
        sql = QStringLiteral("DELETE FROM FP_EVENTOS_MEDIAS WHERE ID_EVENTO = :E AND TP_MEDIA = :T");
    else
        return;
    vcl::Query q(tr, sql);
    q.setParam(QStringLiteral("E"), IdEvento);
    q.setParam(QStringLiteral("T"), TipoMedia);
    // The delete has no :M, so the parameter is set only where the chosen statement names it.
    if (q.paramNames().contains(QStringLiteral("M"), Qt::CaseInsensitive))
        q.setParam(QStringLiteral("M"), IdMedia);
    q.execute();
    tr.commit();
}

TdmEventosCad::TdmEventosCad(vcl::Database& banco) : m_banco(banco)
{
    for (const char* campo : CamposTmp)
        cdsMediasTmp.addField(QString::fromLatin1(campo), vcl::FieldType::String, 4);
    cdsMediasTmp.createDataSet();
    for (auto& m : medias)
        m = std::make_unique<tEventoMedia>(banco);
}

void TdmEventosCad::ControlaMedias(const QString& codigo, int tipo)
{
    // The dataset holds a single row: the first code appends it and later ones edit it, each
    // filling its own column.
    if (cdsMediasTmp.isEmpty())
        cdsMediasTmp.append();
    else
        cdsMediasTmp.edit();
    // The type must be from 1 to 5, as it indexes the array directly; PegaMedias filters its
    // values before calling.
    cdsMediasTmp.fieldByName(QString::fromLatin1(CamposTmp[tipo - 1])).setValue(codigo);
    cdsMediasTmp.post();
}

bool TdmEventosCad::CheckMedias(int tipo, const QString& codigo, const QString& titulo, QWidget* parent)
{
    if (codigo.isEmpty() || cdsMediasTmp.isEmpty())
        return false;
    for (int k = 1; k <= 5; ++k) {
        // The type's own column is skipped, so retyping its present code is accepted. With "0101"
        // under type 1, entering "0101" for type 2 matches at k = 1, shows the message and returns
        // true.
        if (k != tipo && cdsMediasTmp.fieldByName(QString::fromLatin1(CamposTmp[k - 1])).asString() == codigo) {
            MessageBox(QString::fromUtf8("Código já foi informado como média."), titulo, TMsgIcone::Informacao, mbOK,
                       mbOK, parent);
            return true;
        }
    }
    return false;
}

bool TdmEventosCad::temMedia(qint64 idEvento)
{
    vcl::Transaction tr(m_banco);
    return vcl::selectValue(tr, QStringLiteral("SELECT COUNT(*) FROM FP_EVENTOS_MEDIAS WHERE ID_EVENTO = :E"),
                            {{QStringLiteral("E"), idEvento}})
               .toInt()
           > 0;
}

std::vector<TdmEventosCad::TMediaLida> TdmEventosCad::PegaMedias(qint64 idEvento)
{
    // Clears the codes of the event loaded before, which CheckMedias would otherwise still compare
    // against.
    cdsMediasTmp.emptyDataSet();
    std::vector<TMediaLida> lidas;
    vcl::Transaction tr(m_banco);
    vcl::Query q(tr, QStringLiteral(
        "SELECT FP_EVENTOS_MEDIAS.TP_MEDIA, FP_EVENTOS_MEDIAS.ID_EVENTOS_MEDIA, FP_EVENTOS.CODIGO, FP_EVENTOS.DESCRICAO "
        "FROM FP_EVENTOS_MEDIAS LEFT OUTER JOIN FP_EVENTOS ON FP_EVENTOS.ID = FP_EVENTOS_MEDIAS.ID_EVENTOS_MEDIA "
        "WHERE FP_EVENTOS_MEDIAS.ID_EVENTO = :ID"));
    q.setParam(QStringLiteral("ID"), idEvento);
    q.open();
    while (q.next()) {
        const int tipo = q.asString(QStringLiteral("TP_MEDIA")).toInt();
        // Text that is not a number converts to 0 and is dropped here too, which protects the
        // array index in ControlaMedias.
        if (tipo < 1 || tipo > 5)
            continue;
        // The left join keeps a link whose average event is not found; its id is still returned,
        // with no code or description from the event table.
        lidas.push_back({tipo, q.asInt64(QStringLiteral("ID_EVENTOS_MEDIA")), q.asString(QStringLiteral("CODIGO")),
                         q.asString(QStringLiteral("DESCRICAO"))});
        ControlaMedias(lidas.back().codigo, tipo);
    }
    return lidas;
}
