/*
 * Runs the transfer procedure for one person and reads the transfer history and employee codes
 * through vcl queries. Each function works inside the transaction its caller passes and neither
 * commits nor rolls back, so the caller decides when the work becomes final. Look-ups that find
 * nothing return a default-constructed result with Existe false instead of failing.
 */
#include "employees/UnitTransferencia.h"

#include "db/FbDatabase.h"

namespace {
// Optional ids: the unset -1 and 0 are both bound as null, while 37 is bound as 37.
QVariant id(qint64 v) { return v > 0 ? QVariant(v) : QVariant(); }
QString sn(bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); }
}  // namespace

void ExecutaTransferencia(vcl::Transaction& tr, const TArgumentosTransferencia& a)
{
    vcl::Query q(tr, QStringLiteral(
                         "EXECUTE PROCEDURE TRANSFERENCIA (:ID_EMPRESA_SAIDA, :ID_EMPRESA_ENT, :DATA_SAIDA, :ID_RAIS_SAIDA,"
                         " :ID_FGTS_SAIDA, :ID_CAGED_SAIDA, :ID_CAGED_ENT, :ID_RAIS_ENT, :ID_FUNCIONARIO,"
                         " :CODIGO_FUNCIONARIO, :DATA_ADM_RAIS, :MOV_AFAST, :MOV_FIXO, :MOV_COND, :MOV_FIN, :MOV_FERIAS,"
                         " :MOV_DEP, :MOV_SAL, :MOV_EXAM, :MOV_OCOR, :MOV_PENSAO, :SOBREESCREVE)"));
    // The two companies and the person are bound as they stand, without id(), so the caller must
    // have set them: an unset one would arrive as -1, not as null.
    q.setParam(QStringLiteral("ID_EMPRESA_SAIDA"), a.IdEmpresaSaida);
    q.setParam(QStringLiteral("ID_EMPRESA_ENT"), a.IdEmpresaEnt);
    // An unset date is bound as an explicit null; DATA_ADM_RAIS below follows the same rule.
    q.setParam(QStringLiteral("DATA_SAIDA"), a.DataSaida.isValid() ? QVariant(a.DataSaida) : QVariant());
    q.setParam(QStringLiteral("ID_RAIS_SAIDA"), id(a.IdRaisSaida));
    q.setParam(QStringLiteral("ID_FGTS_SAIDA"), id(a.IdFgtsSaida));
    q.setParam(QStringLiteral("ID_CAGED_SAIDA"), id(a.IdCagedSaida));
    q.setParam(QStringLiteral("ID_CAGED_ENT"), id(a.IdCagedEnt));
    q.setParam(QStringLiteral("ID_RAIS_ENT"), id(a.IdRaisEnt));
    q.setParam(QStringLiteral("ID_FUNCIONARIO"), a.IdFuncionario);
    q.setParam(QStringLiteral("CODIGO_FUNCIONARIO"), a.CodigoFuncionario);
    q.setParam(QStringLiteral("DATA_ADM_RAIS"), a.DataAdmRais.isValid() ? QVariant(a.DataAdmRais) : QVariant());
    const TMovimentacoesTransferencia& m = a.Mov;
    q.setParam(QStringLiteral("MOV_AFAST"), sn(m.Afastamento));
    q.setParam(QStringLiteral("MOV_FIXO"), sn(m.Fixos));
    q.setParam(QStringLiteral("MOV_COND"), sn(m.Conducoes));
    q.setParam(QStringLiteral("MOV_FIN"), sn(m.FichaFinanceira));
    q.setParam(QStringLiteral("MOV_FERIAS"), sn(m.Ferias));
    q.setParam(QStringLiteral("MOV_DEP"), sn(m.Dependentes));
    q.setParam(QStringLiteral("MOV_SAL"), sn(m.Salario));
    q.setParam(QStringLiteral("MOV_EXAM"), sn(m.Exames));
    q.setParam(QStringLiteral("MOV_OCOR"), sn(m.Ocorrencias));
    q.setParam(QStringLiteral("MOV_PENSAO"), sn(m.Pensao));
    q.setParam(QStringLiteral("SOBREESCREVE"), sn(a.Sobreescreve));
    q.execute();
}

THistoricoTransferencia ChecaHistoricoTransferencia(vcl::Transaction& tr, qint64 idFuncionario)
{
    vcl::Query q(tr, QStringLiteral("SELECT NOME, EMPRESA, CODIGO, EXISTE FROM CHECK_HIST_TRANSF_DESLIGAMENTO(:ID)"));
    q.setParam(QStringLiteral("ID"), idFuncionario);
    q.open();
    THistoricoTransferencia h;
    // A returned row is not enough: only EXISTE = 'S' counts as a history. Otherwise the texts
    // stay empty, whatever the row holds.
    if (q.next() && q.asString(QStringLiteral("EXISTE")) == QLatin1String("S")) {
        h.Existe = true;
        h.Nome = q.asString(QStringLiteral("NOME"));
        h.Empresa = q.asString(QStringLiteral("EMPRESA"));
        h.Codigo = q.asString(QStringLiteral("CODIGO"));
    }
    return h;
}

TOrigemTransferencia OrigemTransferencia(vcl::Transaction& tr, qint64 idFuncionario)
{
    // A person may have several history rows as origin; the descending order with FIRST 1 picks
    // the one with the highest ID_DESTINO.
    vcl::Query q(tr, QStringLiteral("SELECT FIRST 1 ID_EMPRESA_DESTINO, COD_DESTINO FROM FP_HIST_TRANSFERENCIA"
                                    " WHERE ID_ORIGEM = :ID ORDER BY ID_DESTINO DESC"));
    q.setParam(QStringLiteral("ID"), idFuncionario);
    q.open();
    TOrigemTransferencia o;
    if (q.next()) {
        o.Existe = true;
        o.IdEmpresaDestino = q.asInt64(QStringLiteral("ID_EMPRESA_DESTINO"));
        o.CodDestino = q.asString(QStringLiteral("COD_DESTINO"));
    }
    return o;
}

// Five is a minimum width: 42 becomes "00042", while 123456 keeps its six digits.
QString CodigoFuncionario(int n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); }

QString ProximoCodigoFuncionario(vcl::Transaction& tr, qint64 idEmpresa)
{
    const QVariant maior = vcl::selectValue(
        tr, QStringLiteral("SELECT MAX(CODIGO) FROM FP_FUNCIONARIO_SADE WHERE ID_EMPRESA = :ID"), {{QStringLiteral("ID"), idEmpresa}});
    // With no rows MAX is null, which converts to an empty text and then to 0, so the first code
    // is 1. A highest code of "00412" gives "00413". The trim removes padding before the
    // conversion.
    return CodigoFuncionario(maior.toString().trimmed().toInt() + 1);
}
