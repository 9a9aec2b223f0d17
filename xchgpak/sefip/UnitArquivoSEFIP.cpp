#include "sefip/UnitArquivoSEFIP.h"

#include "base/UnitCadastroDoArquivo.h"

#include <QHash>

#include <algorithm>

#include "helpers/UnitFuncoes.h"

namespace {

// A worker's records 30 and 32 meet on the identification they write: PIS, else the INSS
// registration.
QString identificacao(const QString& pis, const QString& inscInss)
{
    return pis.trimmed().isEmpty() ? inscInss.trimmed() : pis.trimmed();
}

// A bound of a compensated period in the order of the competences: the 13th salary of a year
// after its December.
int competencia(const QDate& data, bool decimoTerceiro) { return data.year() * 100 + (decimoTerceiro ? 13 : data.month()); }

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
    // what no record shows on its own: pay after the dismissal, a leave outside its contract, a
    // bond registered twice, a company's CNPJ another holds
    std::vector<qint64> empresas;
    for (const TEmpresaSEFIP& e : d.empresas)
        empresas.push_back(e.id);
    {
        TAbrangenciaArquivo abrangencia{empresas, QDate(p.fim().year(), p.fim().month(), 1), p.fim(), QSet<qint64>()};
        for (const TTrabalhadorSEFIP& t : d.trabalhadores)
            abrangencia.funcionarios->insert(t.idFuncSade);
        ConfereCadastroArquivo(tr, abrangencia);
    }
    const bool codigoTomador = ProcuraTexto(QString::fromLatin1(CodigosTomadorSEFIP), p.codigo);
    // every worker's leaves and dismissal read once, each worker looking up his own
    const QHash<qint64, std::vector<TAfastamentoSEFIP>> afastamentos = SelecionaAfastamentosReg32(tr, p, empresas);
    const std::vector<TAfastamentoSEFIP> nenhum;
    auto afastamentosDe = [&](qint64 funcionario) -> const std::vector<TAfastamentoSEFIP>& {
        const auto a = afastamentos.constFind(funcionario);
        return a == afastamentos.constEnd() ? nenhum : *a;
    };

    // the movements by the worker they follow, indexed once in the file's order: each worker
    // looks up his own instead of walking every movement of the file
    QHash<QString, std::vector<const TMovimentacaoSEFIP*>> porTrabalhador;
    if (!p.competencia13())
        for (const TMovimentacaoSEFIP& m : d.movimentacoes)
            porTrabalhador[m.chave() + identificacao(m.pis, m.inscInss)].push_back(&m);
    auto movimentos = [&](const TTrabalhadorSEFIP& t) {
        const auto doTrabalhador = porTrabalhador.constFind(t.chave() + identificacao(t.pis, t.inscInss));
        if (doTrabalhador == porTrabalhador.constEnd())
            return;
        for (const TMovimentacaoSEFIP* movimento : *doTrabalhador) {
            TMovimentacaoSEFIP m = *movimento;
            // under a taker code the movement goes under the taker of the record 30 it follows
            if (codigoTomador) {
                m.tipoDocTomador = t.tipoDocTomador;
                m.numDocTomador = t.numDocTomador;
            }
            for (const TAfastamentoSEFIP& a : afastamentosDe(t.idFuncSade)) {
                if (a.afastou || a.emAfastamento || a.retornou)
                    poe(registroTipo32(p, m, a.afastamento, a.codigoAfastamento));
                if (a.retornou)
                    poe(registroTipo32(p, m, a.retorno, a.codigoRetorno));
                if (a.desligado && !a.afastou && !a.emAfastamento && !a.retornou)
                    poe(registroTipo32(p, m, a.desligamento, a.codigoDesligamento));
            }
        }
    };
    // the job titles without CBO are named at once, with every person of each
    TCargosSemCbo semCbo(QStringLiteral("Registro 30"));
    auto trabalhador = [&](const TTrabalhadorSEFIP& t) {
        if (semCbo.Falta(t.cbo, NomeFuncionario(t.codigo.trimmed(), t.nome),
                         [&] { return CargoFuncionario(tr, t.idFuncSade, p.fim()); }))
            return;
        poe(registroTipo30(p, t, afastamentosDe(t.idFuncSade)));
        movimentos(t);
    };

    for (const TEmpresaSEFIP& e : d.empresas) {
        const QString chave = e.chave();
        const std::vector<TTrabalhadorSEFIP> trabalhadores = TrabalhadoresDeclaradosSEFIP(p, d.trabalhadores, e);
        if (trabalhadores.empty())
            continue;
        poe(registroTipo10(p, e, d.salarioFamilia, d.salarioMaternidade));
        if (!codigoTomador || p.competencia13())
            for (const TDadosEmpresaSEFIP& dados : d.dadosEmpresas)
                if (dados.chave() == chave)
                    if (const std::optional<QString> r = registroTipo12(p, dados, d.maternidade13))
                        poe(*r);

        // under a taker code every worker goes under the record 20 of its taker, the company
        // itself standing for the workers of its own cost centres; under the other codes there
        // is no record 20 and every worker goes under the company
        QString tomadorEscrito;
        for (const TTrabalhadorSEFIP& t : trabalhadores) {
            if (codigoTomador && t.chaveTomador() != tomadorEscrito) {
                tomadorEscrito = t.chaveTomador();
                poe(registroTipo20(p, TomadorDoTrabalhadorSEFIP(d.tomadores, e, t, d.salarioFamilia)));
                if (const std::optional<TCompensacaoTomadorSEFIP> c = CompensacaoDoTomadorSEFIP(d.compensacoes, tomadorEscrito))
                    poe(registroTipo21(p, *c));
            }
            trabalhador(t);
        }
    }
    semCbo.Recusa();
}

std::vector<TTrabalhadorSEFIP> TrabalhadoresDeclaradosSEFIP(const TParametrosSEFIP& p,
                                                            const std::vector<TTrabalhadorSEFIP>& linhas,
                                                            const TEmpresaSEFIP& empresa)
{
    const bool codigoTomador = ProcuraTexto(QString::fromLatin1(CodigosTomadorSEFIP), p.codigo);
    std::vector<TTrabalhadorSEFIP> r;
    for (const TTrabalhadorSEFIP& linha : linhas) {
        if (linha.idEmpresa != empresa.id || linha.chave() != empresa.chave())
            continue;
        TTrabalhadorSEFIP t = linha;
        if (codigoTomador) {
            // the company's own cost centres: the company is the taker
            if (t.tomador.trimmed() != u"S") {
                t.tipoDocTomador = t.tipoDocEmpresa;
                t.numDocTomador = t.numDocEmpresa;
            }
            t.tomador = QStringLiteral("S");
        } else {
            t.tomador = QStringLiteral("N");
            t.tipoDocTomador = t.tipoDocEmpresa;
            t.numDocTomador = t.numDocEmpresa;
        }
        auto mesmo = [&](const TTrabalhadorSEFIP& o) {
            return o.idFuncSade == t.idFuncSade && o.chaveTomador() == t.chaveTomador();
        };
        const auto achado = std::find_if(r.begin(), r.end(), mesmo);
        if (achado == r.end()) {
            r.push_back(std::move(t));
            continue;
        }
        achado->remSemMensal += t.remSemMensal;
        achado->remSemFunc += t.remSemFunc;
        achado->remSemAut += t.remSemAut;
        achado->remSemSoc += t.remSemSoc;
        achado->remSem13 += t.remSem13;
        achado->remSem13Func += t.remSem13Func;
        achado->remSem13Socio += t.remSem13Socio;
        achado->remSem13Fgts += t.remSem13Fgts;
        achado->descontado += t.descontado;
    }
    // by taker, then by the worker's identification (PIS, else the INSS registration)
    std::stable_sort(r.begin(), r.end(), [](const TTrabalhadorSEFIP& a, const TTrabalhadorSEFIP& b) {
        if (a.chaveTomador() != b.chaveTomador())
            return a.chaveTomador() < b.chaveTomador();
        return identificacao(a.pis, a.inscInss) < identificacao(b.pis, b.inscInss);
    });
    return r;
}

std::optional<TCompensacaoTomadorSEFIP> CompensacaoDoTomadorSEFIP(const std::vector<TCompensacaoTomadorSEFIP>& compensacoes,
                                                                  const QString& chaveTomador)
{
    std::optional<TCompensacaoTomadorSEFIP> r;
    TPeriodoCompensadoSEFIP periodo;
    for (const TCompensacaoTomadorSEFIP& c : compensacoes) {
        if (c.chaveTomador() != chaveTomador)
            continue;
        if (!r) {
            r = c;
            r->valor = vcl::Currency();
        }
        r->valor += c.valor;
        if (c.valor == vcl::Currency())
            continue;
        const TPeriodoCompensadoSEFIP& o = c.periodo;
        if (o.inicial.isValid()
            && (!periodo.inicial.isValid()
                || competencia(o.inicial, o.inicial13) < competencia(periodo.inicial, periodo.inicial13))) {
            periodo.inicial = o.inicial;
            periodo.inicial13 = o.inicial13;
        }
        if (o.final.isValid()
            && (!periodo.final.isValid() || competencia(o.final, o.final13) > competencia(periodo.final, periodo.final13))) {
            periodo.final = o.final;
            periodo.final13 = o.final13;
        }
    }
    if (r)
        r->periodo = periodo;
    return r;
}

TTomadorSEFIP TomadorDoTrabalhadorSEFIP(const std::vector<TTomadorSEFIP>& tomadores, const TEmpresaSEFIP& empresa,
                                        const TTrabalhadorSEFIP& t, const TValoresSEFIP& salarioFamilia)
{
    // a taker of two cost centres is one record: its retention and family allowance summed
    std::optional<TTomadorSEFIP> r;
    for (const TTomadorSEFIP& tomador : tomadores) {
        if (tomador.chaveTomador() != t.chaveTomador())
            continue;
        if (!r) {
            r = tomador;
            continue;
        }
        r->valorRetencao += tomador.valorRetencao;
        r->salarioFamilia += tomador.salarioFamilia;
        r->aliqRecNf = std::max(r->aliqRecNf, tomador.aliqRecNf);
    }
    if (r)
        return *r;
    // the company itself, for the workers of its own cost centres
    TTomadorSEFIP proprio;
    proprio.tipoDocEmpresa = empresa.tipoDoc;
    proprio.numDocEmpresa = empresa.numDoc;
    proprio.codRecFgtsEmpresa = empresa.codRecFgts;
    proprio.tipoDocTomador = empresa.tipoDoc;
    proprio.numDocTomador = empresa.numDoc;
    proprio.tomador = QStringLiteral("N");
    proprio.nome = empresa.nome;
    proprio.logradouro = empresa.endereco;
    proprio.bairro = empresa.bairro;
    proprio.cep = empresa.cep;
    proprio.codCidade = empresa.codCidade;
    proprio.cidade = empresa.cidade;
    proprio.uf = empresa.uf;
    proprio.codGps = empresa.codGps;
    proprio.salarioFamilia = ValorDaEmpresa(salarioFamilia, empresa.tipoDoc, empresa.numDoc);
    return proprio;
}

QStringList TrabalhadoresSemRemuneracaoSEFIP(const QStringList& linhas)
{
    // record 30: the PIS at 33 (11), the name at 54 (70), the remunerations without and of the
    // 13th salary at 168 and 183 (15 each); a worker under several takers is paid under one of
    // them, so only a worker with nothing under any of them is named
    const QString zero(15, u'0');
    QStringList ordem;
    QHash<QString, bool> pago;
    QHash<QString, QString> nome;
    for (const QString& l : linhas) {
        if (!l.startsWith(QStringLiteral("30")))
            continue;
        const QString pis = l.mid(32, 11);
        if (!pago.contains(pis)) {
            ordem << pis;
            nome.insert(pis, l.mid(53, 70).trimmed());
        }
        pago[pis] = pago.value(pis) || l.mid(167, 15) != zero || l.mid(182, 15) != zero;
    }
    QStringList r;
    for (const QString& pis : ordem)
        if (!pago.value(pis))
            r << QStringLiteral("PIS %1 - %2").arg(pis, nome.value(pis));
    return r;
}
