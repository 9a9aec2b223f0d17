/*
 * Adds up a year's income rows into seven values per CPF and writes a fixed-width line for each
 * declared beneficiary. RendimentosDoAno supplies the rows, MontaArquivoRendimentos filters and
 * sums them, and LinhaRendimentos lays out the result once the sums are complete.
 */
#include "dirf/UnitArquivoRendimentos.h"

#include <map>
#include <set>

#include "base/UnitArquivoExportacao.h"
#include "db/FbDatabase.h"

namespace {

QString texto(const QVariantMap& linha, const char* coluna) { return linha.value(QString::fromLatin1(coluna)).toString(); }

}  // namespace

// Rows of zero are dropped here, so a person with nothing else gets no line. distinct compares the
// columns listed: taking one out could merge rows of equal value that have to be summed
// separately.
std::vector<QVariantMap> RendimentosDoAno(vcl::Transaction& tr, qint64 empresa, bool filiais, int ano,
                                          const QString& layout)
{
    vcl::Query q(tr, QStringLiteral(
                         "Select  distinct id_func_sade, id_resp_empresas, tipo, nome_emp, doc_emp, nome_func, doc_func,"
                         " nomresponsavel, cod_grupo, cod_linha, desclinha, valorevento"
                         " from GET_FILIAL_RENDIMENTOS(:id_empresas, :filial, :data_ini, :data_fim ,:codigo_layout )"
                         " where  (GET_FILIAL_RENDIMENTOS.valorevento <> 0)"
                         " order by GET_FILIAL_RENDIMENTOS.doc_func"));
    q.setParam(QStringLiteral("id_empresas"), QString::number(empresa));
    q.setParam(QStringLiteral("filial"), filiais ? QStringLiteral("S") : QStringLiteral("N"));
    q.setParam(QStringLiteral("data_ini"), QDate(ano, 1, 1));
    q.setParam(QStringLiteral("data_fim"), QDate(ano, 12, 31));
    q.setParam(QStringLiteral("codigo_layout"), layout);
    return LinhasLidas(q);
}

QString LinhaRendimentos(const QString& cpf, const QString& nome, const TValoresInforme& valores,
                         const QString& descricao)
{
    // The fields must add up to the 421: 11 of CPF, 45 zeros, 6 values of 15, 60 of description,
    // the seventh value of 15 and 200 spaces.
    TRegistro r(QStringLiteral("Informe"), QStringLiteral("Beneficiário %1 - %2").arg(cpf, nome), 421);
    // stored with its mask, a CPF is written by its digits
    if (cpf.size() == 11 || DigitosDocumento(TDocumento::Cpf, cpf).value_or(QString()).size() == 11)
        r.Documento("CPF", TDocumento::Cpf, cpf, 11);
    else
        r.Exato("CPF", cpf, 11);
    r.Replicate(u'0', 45);
    // i counts from zero while the name shown in an error counts from one: 0 is "Linha 01".
    const auto linha = [&](int i) {
        r.Valor(QStringLiteral("Linha %1").arg(i + 1, 2, 10, QLatin1Char('0')).toUtf8().constData(), valores[size_t(i)], 15,
                TArredondamento::Arredonda);
    };
    for (int i = 0; i < 6; ++i)
        linha(i);
    r.PadL("Descrição outros rendimentos", descricao, 60);
    linha(6);
    return r.Space(200).texto();
}

void MontaArquivoRendimentos(const std::vector<QVariantMap>& rendimentos, const std::vector<QVariantMap>& parametros,
                             const QString& descricao, const std::function<void()>& avanca, QStringList& linhas)
{
    // who is declared, found by CPF whatever rows either side has
    std::set<QString> declarados;
    // The CPF is trimmed here and in the rows below, so that both sides give the same key.
    for (const QVariantMap& p : parametros)
        if (texto(p, "BIMPORTA") == QLatin1String("S") && !texto(p, "DOC_FUNC").trimmed().isEmpty())
            declarados.insert(texto(p, "DOC_FUNC").trimmed());
    struct Beneficiario {
        QString nome;
        TValoresInforme valores{};
    };
    // Keeps the order of first appearance, which the map, sorted by CPF, would lose.
    std::vector<QString> ordem;
    std::map<QString, Beneficiario> porCpf;
    for (const QVariantMap& r : rendimentos) {
        const QString cpf = texto(r, "DOC_FUNC").trimmed();
        const int linha = texto(r, "COD_LINHA").trimmed().toInt();
        if (declarados.count(cpf)) {
            auto [b, novo] = porCpf.try_emplace(cpf);
            if (novo) {
                ordem.push_back(cpf);
                b->second.nome = texto(r, "NOME_FUNC");
            }
            // The beneficiary is already registered at this point, so one with rows past 07 alone
            // still gets a line, of zeros. A code that is not a number reads as 0 and is left out
            // too.
            if (linha >= 1 && linha <= 7)
                b->second.valores[size_t(linha - 1)] += r.value(QStringLiteral("VALOREVENTO")).value<vcl::Currency>();
        }
        avanca();
    }
    for (const QString& cpf : ordem)
        linhas << LinhaRendimentos(cpf, porCpf[cpf].nome, porCpf[cpf].valores, descricao);
}
