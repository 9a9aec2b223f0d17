/*
 * Lists the social-security withholdings of the movement and replaces each line's stored base with
 * the insured person's capped one before printing. Condicoes narrows the query to the INSS events;
 * once the rows are fetched, Imprime passes them to BasesDoSegurado and then to the parent, which
 * prints the same table. BasesDoSegurado reads the movement again without the cost-centre choice,
 * shares each person's monthly ceiling among the centres, and deals each centre's share out to its
 * printed lines.
 */
#include "payroll/UnitRelatorioINSS.h"

#include <QHash>
#include <QSet>

#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"
#include "payroll/UnitResumoFolha.h"
#include "registry/ClassRegistry.h"
#include "report/ReportDataSource.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioINSS, "INSS", Relatorios);

namespace {

// Condicoes and BasesDoSegurado both use this list: if they differed, the ceiling would be shared
// over other events than those printed.
const QList<int> SistemasINSS{900, 5400, 5450, 3100, 5500, 5550, 450, 3500, 5700};

}  // namespace

TfrmRelatorioINSS::TfrmRelatorioINSS(QWidget* parent)
    : TfrmRelatorioImposto(QStringLiteral("INSS"), QStringLiteral("RELAÇÃO  DE  I.N.S.S"),
                           QStringLiteral("Data final deve ser maior que à data inicial."), {}, parent)
{
}

QList<qint64> TfrmRelatorioINSS::TiposDoMovimento() const { return TiposDaCompetencia(TiposPgto()); }

TSQLCondicoes TfrmRelatorioINSS::Condicoes() const
{
    return CondicoesImposto(CondicaoEventos(SistemasINSS));
}

bool TfrmRelatorioINSS::Imprime(vcl::Report& relatorio, const std::shared_ptr<vcl::ReportTable>& linhas)
{
    // Must come first, since the parent prints from this same table.
    BasesDoSegurado(*linhas);
    return TfrmRelatorioImposto::Imprime(relatorio, linhas);
}

void TfrmRelatorioINSS::BasesDoSegurado(vcl::ReportTable& linhas) const
{
    // the events of the 13th salary's bases, capped on their own
    QSet<qint64> do13;
    {
        vcl::Query q(GlobalTransaction(), QStringLiteral("select IDEVENTO from BUSCA_EVENTO_SISTEMA(:NUMERO)"));
        // Takes the last family as the 13th salary's, so the order of FamiliasINSSSegurado
        // matters.
        for (int n : FamiliasINSSSegurado.back()) {
            q.setParam(QStringLiteral("NUMERO"), n);
            for (q.open(); q.next();)
                do13.insert(q.asInt64(QStringLiteral("IDEVENTO")));
        }
    }
    // the ceiling of an event's INSS table in a month
    QHash<QString, std::optional<vcl::Currency>> tetos;
    vcl::Query teto(GlobalTransaction(), QStringLiteral("select TETO from TETO_INSS(:EVENTO, :DATA)"));
    const auto tetoDe = [&](const QVariant& evento, const QDate& data) {
        const QString k = evento.toString() + u'|' + data.toString(Qt::ISODate);
        auto it = tetos.find(k);
        if (it == tetos.end()) {
            teto.setParam(QStringLiteral("EVENTO"), evento);
            teto.setParam(QStringLiteral("DATA"), data);
            teto.open();
            std::optional<vcl::Currency> t;
            // No row or a null TETO leaves the value empty; that result is cached too, so the
            // query isn't repeated for it.
            if (teto.next() && !teto.value(0).isNull())
                t = teto.value(0).value<vcl::Currency>();
            it = tetos.insert(k, t);
        }
        return *it;
    };
    // what tells apart a person's ceiling: the month and the family of the bases
    const auto periodo = [&](const QVariant& pessoa, const QDate& data, const QVariant& evento) {
        // Person 12 in March 2024 gives 12|202403, or 12|202403|13 for a 13th-salary event, whose
        // ceiling is counted apart.
        return pessoa.toString() + u'|' + data.toString(QStringLiteral("yyyyMM"))
               + (do13.contains(evento.toLongLong()) ? QStringLiteral("|13") : QString());
    };

    // every cost centre of the listed persons in the period, in the register's order
    TSQLCondicoes c = CondicaoPeriodo();
    c.e(CondicaoEventos(SistemasINSS));
    // Persons are filtered here but cost centres are not: a centre the user left out still uses up
    // ceiling.
    c.e(CondicaoFuncionarios(QStringLiteral("fp_funcionario_sade.id")));
    c.e(CondicaoPagamento());
    const TPeriodoIniFin p = PeriodoRelatorio();
    vcl::Query todas(GlobalTransaction(),
                     SelectMovimento(QStringLiteral("fp_movimento.id_func_sade, fp_movimento.data_ref, fp_movimento_eventos.id_evento,"
                                                    " fp_movimento_eventos.id_centro_custo, fp_movimento_eventos.valor_base"))
                         + QStringLiteral(" where ") + c.texto()
                         + QStringLiteral(" order by fp_movimento.id_func_sade, fp_movimento.data_ref,"
                                          " fp_movimento_eventos.id_centro_custo nulls first"));
    c.aplica(todas);
    todas.setParam(QStringLiteral("DATA_INI"), p.Inicio);
    todas.setParam(QStringLiteral("DATA_FIM"), p.Fim);
    // the part of the ceiling each cost centre took
    TTetoPorPessoa segurado;
    QHash<QString, vcl::Currency> doCentro;
    for (todas.open(); todas.next();) {
        const QVariant pessoa = todas.value(0), evento = todas.value(2);
        const QDate data = todas.value(1).toDate();
        const QString k = periodo(pessoa, data, evento);
        // Both loops must build this key alike; a row without a centre ends it in an empty string.
        doCentro[k + u'|' + todas.value(3).toString()] += segurado.Parte(k, MoedaDaCelula(todas.value(4)), tetoDe(evento, data));
    }
    // each line its part of its cost centre's
    const int iPessoa = linhas.columnIndex(QStringLiteral("ID_FUNC_SADE"));
    const int iData = linhas.columnIndex(QStringLiteral("DATA_REF"));
    const int iEvento = linhas.columnIndex(QStringLiteral("ID_EVENTO"));
    const int iCentro = linhas.columnIndex(QStringLiteral("ID_CENTRO_CUSTO"));
    const int iBase = linhas.columnIndex(QStringLiteral("VALOR_BASE"));
    for (QVariantList& l : linhas.rows()) {
        const QString k =
            periodo(l.value(iPessoa), l.value(iData).toDate(), l.value(iEvento)) + u'|' + l.value(iCentro).toString();
        // For a centre that took 300 and has lines of 200 and 400, the first prints 200 and leaves
        // 100, the second prints 100. A line whose key isn't found keeps its stored base.
        const auto it = doCentro.find(k);
        const vcl::Currency base = MoedaDaCelula(l.value(iBase));
        const vcl::Currency parte = it == doCentro.end() ? base : std::min(base, *it);
        if (it != doCentro.end())
            *it -= parte;
        l[iBase] = QVariant::fromValue(parte);
    }
}
