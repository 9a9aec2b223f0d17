#include "sefip/UnitArquivoSEFIP.h"

#include <algorithm>

#include "helpers/UnitFuncoes.h"

namespace {

// A worker's records 30 and 32 meet on the identification they write: PIS, else the INSS
// registration.
QString identificacao(const QString& pis, const QString& inscInss)
{
    return pis.trimmed().isEmpty() ? inscInss.trimmed() : pis.trimmed();
}

}  // namespace

int TDadosArquivoSEFIP::linhasLidas() const
{
    return int((responsavel ? 1 : 0) + empresas.size() + dadosEmpresas.size() + tomadores.size() + compensacoes.size()
               + trabalhadores.size() + movimentacoes.size());
}

void MontaEmpresasSEFIP(vcl::Transaction& tr, const TParametrosSEFIP& p, const TDadosArquivoSEFIP& d, QStringList& linhas,
                        const std::function<void()>& registro)
{
    auto poe = [&](const QString& linha) {
        linhas << linha;
        if (registro)
            registro();
    };
    const bool codigoTomador = ProcuraTexto(QString::fromLatin1(CodigosTomadorSEFIP), p.codigo);

    auto movimentos = [&](const TTrabalhadorSEFIP& t) {
        if (p.competencia13())
            return;
        const QString chave = t.chave() + identificacao(t.pis, t.inscInss);
        for (const TMovimentacaoSEFIP& m : d.movimentacoes) {
            if (m.chave() + identificacao(m.pis, m.inscInss) != chave)
                continue;
            for (const TAfastamentoSEFIP& a : SelecionaAfastamentoReg32(tr, p, t.idFuncSade)) {
                if (a.afastou || a.emAfastamento || a.retornou)
                    poe(registroTipo32(p, m, a.afastamento, a.codigoAfastamento));
                if (a.retornou)
                    poe(registroTipo32(p, m, a.retorno, a.codigoRetorno));
                if (a.desligado && !a.afastou && !a.emAfastamento && !a.retornou)
                    poe(registroTipo32(p, m, a.desligamento, a.codigoDesligamento));
            }
        }
    };
    auto trabalhador = [&](const TTrabalhadorSEFIP& t) {
        poe(registroTipo30(p, t, SelecionaAfastamentoReg32(tr, p, t.idFuncSade)));
        movimentos(t);
    };

    // the cost centre whose record 20 was written last, across companies
    qint64 centroLembrado = 0;
    for (const TEmpresaSEFIP& e : d.empresas) {
        const QString chave = e.chave();
        const bool temTrabalhador = std::any_of(d.trabalhadores.begin(), d.trabalhadores.end(),
                                                [&](const TTrabalhadorSEFIP& t) { return t.idEmpresa == e.id; });
        if (!temTrabalhador)
            continue;
        poe(registroTipo10(p, e, d.salarioFamilia, d.salarioMaternidade));
        if (!codigoTomador || p.competencia13())
            for (const TDadosEmpresaSEFIP& dados : d.dadosEmpresas)
                if (dados.chave() == chave)
                    if (const std::optional<QString> r = registroTipo12(p, dados, d.maternidade13))
                        poe(*r);

        bool tomadorEscrito = false;
        std::optional<std::pair<qint64, qint64>> trabalhadorLembrado;
        for (const TTrabalhadorSEFIP& t : d.trabalhadores) {
            if (t.chave() != chave)
                continue;
            for (const TTomadorSEFIP& tomador : d.tomadores) {
                // the record 20 of the worker's own cost centre: two cost centres of one taker
                // document are two records 20, each with its own workers
                if (tomador.chaveTomador() != t.chaveTomador() || tomador.idCentroCusto != t.idCentroCusto)
                    continue;
                if (tomador.idCentroCusto != centroLembrado) {
                    poe(registroTipo20(p, tomador));
                    tomadorEscrito = true;
                    trabalhadorLembrado.reset();
                    if (codigoTomador)
                        for (const TCompensacaoTomadorSEFIP& c : d.compensacoes)
                            if (c.chaveTomador() == t.chaveTomador())
                                poe(registroTipo21(p, c));
                    centroLembrado = t.idCentroCusto;
                }
                const std::pair<qint64, qint64> este{t.idFuncSade, t.idCentroCusto};
                if (tomadorEscrito && trabalhadorLembrado != este) {
                    trabalhadorLembrado = este;
                    trabalhador(t);
                }
            }
        }
        if (!tomadorEscrito)
            for (const TTrabalhadorSEFIP& t : d.trabalhadores)
                if (t.chave() == chave)
                    trabalhador(t);
    }
}
