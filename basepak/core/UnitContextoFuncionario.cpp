#include "core/UnitContextoFuncionario.h"

#include "db/FbDatabase.h"

TContextoFuncionario CarregaContextoFuncionario(vcl::Database& banco, qint64 idFuncSADE)
{
    vcl::Transaction tr(banco);
    vcl::Query q(tr, QStringLiteral("SELECT F.ID, F.ID_PESSOAS, F.ID_EMPRESA, F.CODIGO, P.NOME_RED, F.DATA_ADMISSAO,"
                                    " F.TIPO, F.TIPO_SADE"
                                    " FROM FP_FUNCIONARIO_SADE F JOIN GE_PESSOAS P ON P.ID = F.ID_PESSOAS"
                                    " WHERE F.ID = :ID"));
    q.setParam(QStringLiteral("ID"), idFuncSADE);
    q.open();
    TContextoFuncionario c;
    if (!q.next())
        return c;
    c.IDFuncSADE = q.asInt64(QStringLiteral("ID"));
    c.IDPessoas = q.asInt64(QStringLiteral("ID_PESSOAS"));
    c.IDEmpresa = q.asInt64(QStringLiteral("ID_EMPRESA"));
    c.Codigo = q.asString(QStringLiteral("CODIGO"));
    c.NomeRed = q.asString(QStringLiteral("NOME_RED"));
    c.DataAdmissao = q.asDate(QStringLiteral("DATA_ADMISSAO"));
    c.Tipo = q.asString(QStringLiteral("TIPO"));
    c.TipoSADE = q.asString(QStringLiteral("TIPO_SADE"));
    return c;
}
