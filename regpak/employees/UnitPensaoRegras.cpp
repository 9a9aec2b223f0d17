#include "employees/UnitPensaoRegras.h"

#include "dataset/RecordSet.h"
#include "db/FbDatabase.h"

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

vcl::Currency SomaRateio(const vcl::RecordSet& linhas)
{
    vcl::Currency soma;
    if (!linhas.isActive())
        return soma;
    const int campo = linhas.fieldIndex(s("RATEIO"));
    for (int i = 0; i < linhas.recordCount(); ++i) {
        const QVariant v = linhas.valueAt(i, campo);
        if (v.isNull())
            continue;
        // NUMERIC(9,3) arrives as an exact Currency; anything else is read from its text, never
        // through a double.
        if (v.metaType() == QMetaType::fromType<vcl::Currency>())
            soma += v.value<vcl::Currency>();
        else
            soma += vcl::Currency::parse(v.toString()).value_or(vcl::Currency());
    }
    return soma;
}

TSituacaoRateio SituacaoRateio(vcl::Currency soma)
{
    const vcl::Currency cem = vcl::Currency::fromInt(100);
    if (soma == cem)
        return TSituacaoRateio::Completo;
    return soma > cem ? TSituacaoRateio::Ultrapassa : TSituacaoRateio::Inferior;
}

QString MensagemRateio(TSituacaoRateio situacao)
{
    switch (situacao) {
    case TSituacaoRateio::Ultrapassa: return s("A soma do rateio está ultrapassando 100%. Verifique os valores !");
    case TSituacaoRateio::Inferior: return s("A soma do rateio está inferior a 100%. Verifique os valores !");
    case TSituacaoRateio::Completo: break;
    }
    return {};
}

TSobreposicao CasoSobreposicao(const QDate& fim, bool linhaNova)
{
    if (!fim.isValid())
        return TSobreposicao::Aberta;
    return linhaNova ? TSobreposicao::NovaFechada : TSobreposicao::AlteradaFechada;
}

bool PensaoSobreposta(vcl::Database& banco, TSobreposicao caso, qint64 idDependente, qint64 idPensao,
                      qint64 idFuncSade, const QDate& inicio, const QDate& fim)
{
    QString sql = s("select count(*) from fp_pensao_funcionario p "
                    "inner join fp_dependentes_pensao dp on (dp.id_pensao_funcionario = p.id) "
                    "where (dp.id_dependentes = :ID_DEPENDENTES) and (p.id <> :ID_PENSAO) ");
    QVariantMap params{{s("ID_DEPENDENTES"), idDependente}, {s("ID_PENSAO"), idPensao}};
    if (caso != TSobreposicao::NovaFechada) {
        sql += s("and (p.id_func_sade = :ID_FUNC_SADE) ");
        params.insert(s("ID_FUNC_SADE"), idFuncSade);
    }
    switch (caso) {
    case TSobreposicao::Aberta:
        sql += s("and ((p.data_inicial >= :INICIO) or (p.data_inicial <= :INICIO and p.data_final >= :INICIO) "
                 "or (p.data_final is null))");
        params.insert(s("INICIO"), inicio);
        break;
    case TSobreposicao::NovaFechada:
        sql += s("and ((p.data_inicial <= :INICIO and p.data_final >= :INICIO) "
                 "or (p.data_inicial <= :FIM and p.data_final >= :FIM) "
                 "or (p.data_inicial >= :INICIO and p.data_final <= :FIM) or (p.data_final is null))");
        params.insert(s("INICIO"), inicio);
        params.insert(s("FIM"), fim);
        break;
    case TSobreposicao::AlteradaFechada:
        sql += s("and ((p.data_inicial <= :FIM and p.data_final >= :FIM) or (p.data_final is null))");
        params.insert(s("FIM"), fim);
        break;
    }
    // A read of its own: it neither sees nor holds back the edit form's save.
    vcl::Transaction leitura(banco);
    leitura.setReadOnly(true);
    return vcl::selectValue(leitura, sql, params).toInt() > 0;
}

QString MensagemSobreposicao(TSobreposicao caso, bool doDialogo)
{
    if (caso != TSobreposicao::Aberta)
        return s("Já existe uma Configuração para seu Dependente ou há um período em aberto.");
    return doDialogo ? s("Já existe uma Configuração para seu Dependente ou mais de um período em aberto.")
                     : s("Já existe uma configuração para seu dependente ou mais de um período em aberto.");
}
