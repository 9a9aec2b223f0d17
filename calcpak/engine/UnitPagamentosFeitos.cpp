#include "engine/UnitPagamentosFeitos.h"

#include "calculo/UnitDataLinkCalculo.h"
#include "calculo/UnitDireitosDoTipo.h"
#include "calculo/UnitNaoDefinido.h"
#include "engine/UnitCalculo.h"
#include "engine/UnitCentroCusto.h"
#include "engine/UnitPeriodoDoSalario.h"
#include "engine/UnitEvento.h"
#include "engine/UnitEventosSistema.h"
#include "engine/UnitFolha.h"
#include "engine/UnitFuncionario.h"
#include "engine/UnitGravacaoEmLote.h"
#include "engine/UnitMedias.h"
#include "helpers/UnitConferenciaCadastro.h"

#include "db/FbDatabase.h"

#include <algorithm>

bool EhArredondamento(const TEvento* Evento)
{
    const int64_t s = Evento->IDEventoSistema();
    return s == 2300 || s == 2350 || s == 6100 || s == 6150;
}

const TPagamentoFeito* TPagoDo13::FeriasDaPrimeiraParcela(int64_t Exceto) const
{
    for (const TPagamentoFeito& p : PrimeirasParcelas)
        if (p.Ferias && p.IDMovimento != Exceto)
            return &p;
    return nullptr;
}

bool TPagoDo13::PagaPor(int64_t Movimento) const
{
    return Movimento >= 0 && std::any_of(PrimeirasParcelas.begin(), PrimeirasParcelas.end(),
                                         [&](const TPagamentoFeito& p) { return p.IDMovimento == Movimento; });
}

bool TPagoDo13::PrimeiraParcelaPagaPorOutro(int64_t Exceto) const
{
    return std::any_of(PrimeirasParcelas.begin(), PrimeirasParcelas.end(),
                       [&](const TPagamentoFeito& p) { return p.IDMovimento != Exceto; });
}

// What each stored payment of the year paid of the 13th salary, by movement: the first instalment
// and the rest, as the papers read it (PAGAMENTOS_PESSOA, a take-back netted against what it takes
// back).
std::map<int64_t, TPagamentosFeitos::TParcelas> TPagamentosFeitos::PagoDo13PorMovimento(int Ano)
{
    std::map<int64_t, TParcelas> pago;
    if (!m_cache->DataLink)
        return pago;
    const auto* funcionario = static_cast<TFuncionario*>(m_cache->Funcionario);
    std::unique_ptr<vcl::Query> q = m_cache->DataLink->GetaQuery();
    TFechaQuery fecha(*q);
    // every engagement of the contract: the cache holds the payments of those a transfer began from
    q->setSql(QStringLiteral("select p.ID_MOVIMENTO, sum(iif(p.DECIMO = 1, p.VALOR, 0)) as PRIMEIRA, "
                             "sum(iif(p.DECIMO = 2, p.VALOR, 0)) as SEGUNDA from VINCULOS_DO_CONTRATO(:F) v "
                             "left join PAGAMENTOS_PESSOA(v.ID, :I, :T, 'S') p on 1 = 1 "
                             "where p.DECIMO > 0 group by p.ID_MOVIMENTO"));
    q->setParam(QStringLiteral("F"), qint64(funcionario->ID));
    q->setParam(QStringLiteral("I"), QDate(Ano, 1, 1));
    q->setParam(QStringLiteral("T"), QDate(Ano, 12, 31));
    q->open();
    while (q->next())
        pago[q->asInt64(QStringLiteral("ID_MOVIMENTO"))] = {q->asCurrency(QStringLiteral("PRIMEIRA")),
                                                            q->asCurrency(QStringLiteral("SEGUNDA"))};
    return pago;
}

const TPagoDo13& TPagamentosFeitos::Decimo(int Ano, const QDate& Admissao)
{
    if (const auto lido = m_decimos.find(Ano); lido != m_decimos.end())
        return lido->second;
    TPagoDo13& pago = m_decimos[Ano];
    TEventosCache* eventos = m_cache->EventosCache;
    // an office that configured no event of a kind has none of it stored
    const TEvento* eventoPrimeira = eventos->GetEventoConfigurado(3250);
    const int64_t primeira = eventoPrimeira ? eventoPrimeira->ID() : NaoDefinido;
    const TEvento* segunda = eventos->GetEventoConfigurado(3350);
    const TEvento* naRescisao = eventos->GetEventoConfigurado(3950);
    const auto* funcionario = static_cast<TFuncionario*>(m_cache->Funcionario);
    const TFolha* folha = funcionario->Owner ? funcionario->Owner->Folha : nullptr;
    const TListaEventosAssociados* pensoes = folha ? folha->Lista1750 : nullptr;
    const int desde = Admissao.year() == Ano ? Admissao.month() : Admissao.year() > Ano ? 13 : 1;
    const std::map<int64_t, TParcelas> parcelas = desde <= 12 ? PagoDo13PorMovimento(Ano) : std::map<int64_t, TParcelas>();
    const auto doMovimento = [&parcelas](int64_t Movimento) {
        const auto p = parcelas.find(Movimento);
        return p == parcelas.end() ? TParcelas() : p->second;
    };
    for (int m = desde; m <= 12; ++m) {
        const TCalculosDoMes* calculos = m_cache->GetCalculos(TDateTime(Ano, m, 1), tpNenhum, -1, MinDateTime);
        for (int i = 0; i < calculos->Count(); ++i) {
            TCalculo* calculo = calculos->GetItems(i);
            const bool decimo = calculo->Tipo == tp13Salario || calculo->Tipo == tpComplemento13Salario;
            const bool ferias = calculo->Tipo == tpFerias || calculo->Tipo == tpComplementoFerias;
            if (eventoPrimeira && calculo->HaveEvento(primeira)) {
                if (pago.MesPrimeiraParcela == 0)
                    pago.MesPrimeiraParcela = m;
                pago.PrimeirasParcelas.push_back({calculo->ID, m, ferias, calculo->DataInicioReferencia,
                                                  calculo->DataFimReferencia, calculo->DataPagamento,
                                                  doMovimento(calculo->ID).Primeira});
            }
            if ((segunda && calculo->HaveEvento(segunda->ID())) || (naRescisao && calculo->HaveEvento(naRescisao->ID())))
                if (pago.MesSegundaParcela == 0)
                    pago.MesSegundaParcela = m;
            // the second instalments and complements; the termination's own stored 13th is not
            // another payment of it
            if (!decimo || (eventoPrimeira && calculo->HaveEvento(primeira)))
                continue;
            pago.SegundaParcela += doMovimento(calculo->ID).Segunda;
            bool pagou = false;
            for (int j = 0; j < calculo->Count(); ++j)
                for (int k = 0; k < calculo->GetItems(j)->Count(); ++k) {
                    const TEvento* e = calculo->GetItems(j)->GetItems(k);
                    const vcl::Currency valor = OuZero(e->ReadFValor());
                    if (e->Classe() == ceVencimento && !EhArredondamento(e)) {
                        pagou = true;
                    } else if (e->IDEventoSistema() == 3500) {
                        pago.INSS += valor;
                        pago.BaseINSS += OuZero(e->ReadFvalorBaseEvento());
                    } else if (e->IDEventoSistema() == 3550) {
                        pago.IRRF += valor;
                    } else if (pensoes && pensoes->FindEvento(e->ID())) {
                        pago.Pensao += valor;
                    }
                }
            const QString mes = QDate(Ano, m, 1).toString(QStringLiteral("MM/yyyy"));
            if (pagou && !pago.MesesDaSegunda.contains(mes))
                pago.MesesDaSegunda << mes;
        }
    }
    // the first instalment paid is what the earliest month holding it paid
    vcl::Currency valor;
    for (const TPagamentoFeito& p : pago.PrimeirasParcelas)
        if (p.Mes == pago.MesPrimeiraParcela)
            valor += p.Valor;
    pago.PrimeiraParcela = valor;
    return pago;
}

const TPagoNoMes& TPagamentosFeitos::Mes(const TDateTime& Mes)
{
    const TDateTime inicio = InicioDoMes(Mes);
    if (const auto lido = m_meses.find(inicio.date()); lido != m_meses.end())
        return lido->second;
    TPagoNoMes& pago = m_meses[inicio.date()];
    TEventosCache* eventos = m_cache->EventosCache;
    const auto id = [eventos](int64_t Sistema) {
        const TEvento* e = eventos->GetEventoConfigurado(Sistema);
        return e ? e->ID() : NaoDefinido;
    };
    const int64_t arredondamento = id(2300), saldo = id(2400), arredondamento13 = id(6100), saldo13 = id(6200);
    const TEvento* segunda = eventos->GetEventoConfigurado(3350);
    const auto* funcionario = static_cast<TFuncionario*>(m_cache->Funcionario);
    const TFolha* folha = funcionario->Owner ? funcionario->Owner->Folha : nullptr;
    const TListaEventosAssociados* foraDoAdiantamento = folha ? folha->Lista6400 : nullptr;
    const TCalculosDoMes* calculos = m_cache->GetCalculos(inicio, tpNenhum, -1, MinDateTime);
    for (int i = 0; i < calculos->Count(); ++i) {
        TCalculo* calculo = calculos->GetItems(i);
        TPagoNoCalculo feito;
        feito.Calculo = calculo;
        feito.SegundaParcela13 = calculo->Tipo == tp13Salario && segunda && calculo->HaveEvento(segunda->ID());
        const bool adiantamento = calculo->Tipo == tpAdiantamento || calculo->Tipo == tpComplementoAdiantamento;
        for (int j = 0; j < calculo->Count(); ++j)
            for (int k = 0; k < calculo->GetItems(j)->Count(); ++k) {
                const TEvento* e = calculo->GetItems(j)->GetItems(k);
                const vcl::Currency valor = OuZero(e->ReadFValor());
                const int64_t ev = e->ID();
                if (ev == arredondamento)
                    feito.Arredondamento += valor;
                else if (ev == saldo)
                    feito.SaldoNegativo += valor;
                else if (ev == arredondamento13)
                    feito.Arredondamento13 += valor;
                else if (ev == saldo13)
                    feito.SaldoNegativo13 += valor;
                else if (adiantamento && e->Classe() == ceVencimento
                         && !(foraDoAdiantamento && foraDoAdiantamento->FindEvento(ev)))
                    feito.Adiantamento += valor;
            }
        pago.Adiantamento += feito.Adiantamento;
        if (calculo->Tipo == tpFerias)
            pago.Ferias.push_back(calculo);
        pago.Pagamentos.push_back(feito);
    }
    return pago;
}

const TCalculo* TPagamentosFeitos::Pagamento(TTipoPagamento Tipo, int Sequencia, const TDateTime& Referencia)
{
    for (const TPagoNoCalculo& p : Mes(Referencia).Pagamentos)
        if (p.Calculo->Tipo == Tipo && p.Calculo->Sequencia == Sequencia
            && p.Calculo->DataReferencia.date() == Referencia.date() && IsNaoDefinido(p.Calculo->VinculoAnterior))
            return p.Calculo;
    return nullptr;
}

vcl::Currency TPagamentosFeitos::BaseNoAno(int Ano, int AteMes, int64_t Evento)
{
    vcl::Currency base;
    for (int m = 1; m <= AteMes; ++m)
        for (const TPagoNoCalculo& p : Mes(TDateTime(Ano, m, 1)).Pagamentos)
            if (p.Calculo->Tipo != tpRescisao && p.Calculo->Tipo != tpComplementoRescisao)
                for (const TEvento* e : p.Calculo->FindEventos(Evento))
                base += OuZero(e->ReadFvalorBaseEvento());
    return base;
}

vcl::Currency TPagamentosFeitos::DoMesAnteriorPagoNoMes(const TDateTime& Mes, int64_t Evento, bool Base)
{
    const QDate mes = InicioDoMes(Mes).date();
    vcl::Currency total;
    for (const TPagoNoCalculo& p : this->Mes(IncMonth(InicioDoMes(Mes), -1)).Pagamentos) {
        const TCalculo* c = p.Calculo;
        if (c->Tipo != tpMensal && c->Tipo != tpComplementoMensal)
            continue;
        const QDate pago = c->DataPagamento.date();
        if (!c->DataPagamento.isDateTime() || pago.year() != mes.year() || pago.month() != mes.month())
            continue;
        for (int j = 0; j < c->Count(); ++j)
            for (int k = 0; k < c->GetItems(j)->Count(); ++k) {
                const TEvento* e = c->GetItems(j)->GetItems(k);
                if (e->ID() == Evento)
                    total += OuZero(Base ? e->ReadFvalorBaseEvento() : e->ReadFValor());
            }
    }
    return total;
}

TPagoNoPeriodo& TPagoNoPeriodo::operator+=(const TPagoNoPeriodo& Outro)
{
    Base += Outro.Base;
    Renda += Outro.Renda;
    Retido += Outro.Retido;
    return *this;
}

std::map<int64_t, TPagoNoPeriodo> TPagamentosFeitos::PagoNosPeriodos(const TDateTime& Mes, const TPeriodoDoSalario& Periodo,
                                                                      const TEventosDeDependencia& Composicao,
                                                                      int64_t IDImposto)
{
    std::map<int64_t, TPagoNoPeriodo> pago;
    for (const TPagoNoCalculo& p : this->Mes(Mes).Pagamentos) {
        const TCalculo* c = p.Calculo;
        if (c->Tipo != Periodo.Pagamento && c->Tipo != Periodo.Complemento)
            continue;
        for (int j = 0; j < c->Count(); ++j) {
            const TCentroCusto* cc = c->GetItems(j);
            TPagoNoPeriodo& doCentro = pago[cc->ID];
            for (int k = 0; k < cc->Count(); ++k) {
                const TEvento* e = cc->GetItems(k);
                const vcl::Currency valor = OuZero(e->ReadFValor());
                if (e->ID() == IDImposto)
                    doCentro.Retido += valor;
                if (const TEventoDependencia* parte = Composicao.FindEvento(e->ID())) {
                    doCentro.Base += valor * int64_t(parte->Sinal);
                    if (!DeducaoLegalDoIRRF(e->IDEventoSistema(), parte->Sinal))
                        doCentro.Renda += valor * int64_t(parte->Sinal);
                }
            }
        }
    }
    return pago;
}

const TINSSDosOutrosVinculos& TPagamentosFeitos::INSSDosOutrosVinculos(const TDateTime& Mes, bool Decimo)
{
    // the 13th's competence is its year, paid by the 13th's payrolls and the terminations
    const QDate inicio = Decimo ? QDate(Mes.date().year(), 1, 1) : InicioDoMes(Mes).date();
    const QDate fim = Decimo ? QDate(Mes.date().year(), 12, 31) : FimDoMes(InicioDoMes(Mes)).date();
    const std::pair<QDate, bool> competencia{inicio, Decimo};
    if (const auto lido = m_outrosVinculos.find(competencia); lido != m_outrosVinculos.end())
        return lido->second;
    TINSSDosOutrosVinculos& outros = m_outrosVinculos[competencia];
    const auto* funcionario = static_cast<TFuncionario*>(m_cache->Funcionario);
    if (!m_cache->DataLink || !funcionario->OutrosVinculos)
        return outros;
    const TFolha* folha = funcionario->Owner ? funcionario->Owner->Folha : nullptr;
    // the monthly payrolls and terminations of the month, with their complements: a vacation's part
    // of the month is in the month's payroll; of the 13th, its payrolls and the terminations of the
    // year. Every kind's INSS events: an employee's bond and a partner's share one ceiling. Only the
    // engagements stored before this one's payment of the competence, when it has one: calculated
    // again, an engagement keeps the brackets it took and the later ones theirs.
    const QString sql = QStringLiteral(
        "select P.ID, P.NOME, P.DATA_NASCIMENTO, P.DOCUMENTO, P.PIS, EU.ID EU_ID, EU.NOME EU_NOME, "
        "EU.DATA_NASCIMENTO EU_NASCIMENTO, EU.DOCUMENTO EU_DOCUMENTO, EU.PIS EU_PIS, E.CODIGO EMPRESA, "
        "sum(coalesce(ME.VALOR_BASE, 0)) BASE "
        "from VINCULOS_DA_PESSOA(:F) V join FP_FUNCIONARIO_SADE O on O.ID = V.ID "
        "join GE_PESSOAS P on P.ID = O.ID_PESSOAS join GE_EMPRESAS E on E.ID = O.ID_EMPRESA "
        "join FP_FUNCIONARIO_SADE F on F.ID = :F join GE_PESSOAS EU on EU.ID = F.ID_PESSOAS "
        "join FP_MOVIMENTO M on M.ID_FUNC_SADE = O.ID and M.DATA_REF between :I and :T "
        "and M.ID_TP_PAGAMENTO in (:PAGAMENTO, :RESCISAO) and M.ID < coalesce((select min(X.ID) from FP_MOVIMENTO X "
        "where X.ID_FUNC_SADE = :F and X.DATA_REF between :I and :T and X.ID_TP_PAGAMENTO in (:PAGAMENTO, :RESCISAO)), "
        "M.ID + 1) "
        "join FP_MOVIMENTO_EVENTOS ME on ME.ID_MOVIMENTO = M.ID and exists (select 1 from FP_EVENTOS_SISTEMA_CONFIG C "
        "where C.IDEVENTO = ME.ID_EVENTO and position('|' || C.IDEVENTOSISTEMA || '|' in cast(:SISTEMAS as varchar(200))) > 0) "
        "group by O.ID, P.ID, P.NOME, P.DATA_NASCIMENTO, P.DOCUMENTO, P.PIS, EU.ID, EU.NOME, EU.DATA_NASCIMENTO, "
        "EU.DOCUMENTO, EU.PIS, E.CODIGO order by E.CODIGO");
    vcl::Transaction& transacao = folha && folha->GravacaoEmLote ? folha->GravacaoEmLote->Transacao()
                                                                  : m_cache->DataLink->Transaction();
    auto q = std::make_unique<vcl::Query>(transacao, sql);
    TFechaQuery fecha(*q);
    q->setParam(QStringLiteral("F"), qint64(funcionario->ID));
    q->setParam(QStringLiteral("SISTEMAS"), EventosINSSQue([](const TDireitosDoTipo&) { return true; }, Decimo));
    q->setParam(QStringLiteral("I"), inicio);
    q->setParam(QStringLiteral("T"), fim);
    q->setParam(QStringLiteral("PAGAMENTO"), qint64(GetIDFromTipoPagamento(Decimo ? tp13Salario : tpMensal)));
    q->setParam(QStringLiteral("RESCISAO"), qint64(GetIDFromTipoPagamento(tpRescisao)));
    q->open();
    const auto pessoa = [&q](const QString& prefixo) {
        const auto texto = [&](const char* campo) { return q->asString(prefixo + QLatin1String(campo)); };
        const QString nascimento = prefixo + (prefixo.isEmpty() ? QStringLiteral("DATA_NASCIMENTO") : QStringLiteral("NASCIMENTO"));
        return TPessoaCadastro{q->asInt64(prefixo + QStringLiteral("ID")), texto("NOME"),
                               q->isNull(nascimento) ? QDate() : q->asDate(nascimento), texto("DOCUMENTO"), texto("PIS")};
    };
    while (q->next()) {
        // a CPF typed for another person joins no one: the registry's rule says who is the same
        const TPessoaCadastro outro = pessoa(QString());
        if (!MesmaPessoa(pessoa(QStringLiteral("EU_")), outro))
            continue;
        outros.Base += q->asCurrency(QStringLiteral("BASE"));
        outros.Vinculos << q->asString(QStringLiteral("EMPRESA")).trimmed() + QStringLiteral(" - ") + outro.nome.trimmed();
    }
    return outros;
}

QString TextoDaFerias(const TPagamentoFeito& Ferias)
{
    const QString formato = QStringLiteral("dd/MM/yyyy");
    QString texto = Ferias.Inicio.date().toString(formato);
    if (Ferias.Fim.isDateTime() && Ferias.Fim < MaxDateTime)
        texto += QStringLiteral(" a ") + Ferias.Fim.date().toString(formato);
    if (Ferias.Pagamento.isDateTime())
        texto += QStringLiteral(", paga em ") + Ferias.Pagamento.date().toString(formato);
    return texto;
}
