#include "dirf/UnitArquivoDIRF2011.h"

#include "base/UnitArquivoExportacao.h"
#include "db/FbDatabase.h"
#include "helpers/UnitFuncoes.h"

namespace {

std::vector<QVariantMap> linhas(vcl::Query& q)
{
    std::vector<QVariantMap> r;
    q.open();
    while (q.next())
        r.push_back(LinhaAtual(q));
    q.close();
    return r;
}

}  // namespace

std::vector<QVariantMap> BeneficiariosDIRF(vcl::Transaction& tr, qint64 empresa, bool filiais, int ano,
                                           const QString& codigoReceita, bool declarados)
{
    vcl::Query q(tr, declarados
                         ? QStringLiteral("select codigo_receita, doc_func, nome_func, bimporta"
                                          " from GET_FILIAL_DIRF(:Id_empresa, :Filial, :ano, :COD_RECEITA)"
                                          " Where GET_FILIAL_DIRF.bimporta = 'S'"
                                          " order by GET_FILIAL_DIRF.codigo_receita, GET_FILIAL_DIRF.doc_func nulls first")
                         : QStringLiteral("select cod_emp, nome_emp, doc_func, nome_func, bimporta, tipo_msg"
                                          " from GET_FILIAL_DIRF(:Id_empresa, :Filial, :ano, :COD_RECEITA)"
                                          " where GET_FILIAL_DIRF.bimporta = 'N'"
                                          " order by GET_FILIAL_DIRF.doc_func nulls first"));
    q.setParam(QStringLiteral("Id_empresa"), QString::number(empresa));
    q.setParam(QStringLiteral("Filial"), filiais ? QStringLiteral("S") : QStringLiteral("N"));
    q.setParam(QStringLiteral("ano"), QString::number(ano));
    q.setParam(QStringLiteral("COD_RECEITA"), codigoReceita);
    return linhas(q);
}

std::vector<QVariantMap> DeclarantesDIRF(vcl::Transaction& tr, const std::vector<int64_t>& empresas, int ano)
{
    vcl::Query q(tr, QStringLiteral("select id_empresa, nome_empresa, tipo_doc_empresa, num_doc_empresa, data_encerramento,"
                                    " identificador_registro, identificador_situacao, data_evento, tipo_evento, num_doc_resp"
                                    " from dirf_declarante(:empresas, :ano)"));
    q.setParam(QStringLiteral("empresas"), MontaListaParaSQL(empresas));
    q.setParam(QStringLiteral("ano"), QString::number(ano));
    return linhas(q);
}
