/*
 * Calculates payroll events on demand: reading a value that is still pending sums the event's base
 * from the events composing it, which calculates those first, and then applies type, index,
 * proportionality, table, multiplier, limit and the split over cost centres. Two states, one for
 * the base and one for the value, tell what is pending, in progress or done. The composition links
 * are made when an event joins a cost centre. The caches further down load definitions from the
 * database with their tables and links, and calculations work on copies of those definitions.
 */
#include "engine/UnitEvento.h"

#include "calculo/UnitArredondamento.h"
#include "calculo/Unitclasseerros.h"
#include "engine/UnitCalculo.h"
#include "engine/UnitCentroCusto.h"
#include "engine/UnitEventoFaixas.h"
#include "engine/UnitFolha.h"
#include "engine/UnitFuncionario.h"
#include "engine/UnitEventosSistema.h"
#include "engine/UnitNaoConstruido.h"
#include "calculo/UnitDataLinkCalculo.h"
#include "db/FbDatabase.h"

#include <algorithm>

#include <stdexcept>

// --- composition and incidences -------------------------------------------------------------

TEventosComposicao::TEventosComposicao(TEvento* Evento) : TListSorted(true), Evento(Evento) {}

int TEventosComposicao::Compare(const TObject* Item1, const TObject* Item2) const
{
    return CompareValues<qint64>(static_cast<const TEventoComposicao*>(Item1)->Evento->ID(),
                   static_cast<const TEventoComposicao*>(Item2)->Evento->ID());
}

int TEventosComposicao::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    return CompareParametro<qint64>(Params, static_cast<const TEventoComposicao*>(Item)->Evento->ID());
}

void TEventosComposicao::addEvento(TEvento* Evento, int Sinal)
{
    // A negative index from Add means that the list did not take the entry, so it still belongs to
    // this method.
    auto* entrada = new TEventoComposicao(Evento, Sinal);
    if (Add(entrada) < 0)
        delete entrada;  // the event composes this one already
}

TEventoComposicao* TEventosComposicao::FindEvento(int64_t ID) const
{
    const int i = FindObjectbyParameter({qint64(ID)});
    return i < 0 ? nullptr : GetItems(i);
}

TEventosDeDependencia::TEventosDeDependencia() : TListSorted(true) {}

// The order is by the linked event's id, the same key that ComparebyParameter uses; the binary
// lookups depend on the two agreeing.
int TEventosDeDependencia::Compare(const TObject* Item1, const TObject* Item2) const
{
    return CompareValues<qint64>(static_cast<const TEventoDependencia*>(Item1)->IDEvento,
                   static_cast<const TEventoDependencia*>(Item2)->IDEvento);
}

int TEventosDeDependencia::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    return CompareParametro<qint64>(Params, static_cast<const TEventoDependencia*>(Item)->IDEvento);
}

TEventoDependencia* TEventosDeDependencia::FindEvento(int64_t IDEvento) const
{
    const int i = FindObjectbyParameter({qint64(IDEvento)});
    return i < 0 ? nullptr : GetItems(i);
}

// --- the event ------------------------------------------------------------------------------

namespace {

// A double of the definition (index, fraction, multiplier) as the exact amount of its four decimals.
TValorExato exato(double Valor)
{
    // A double cannot hold 1.1 exactly; passing through Currency makes it exactly 1.1000 before
    // any multiplication.
    return TValorExato(vcl::Currency::fromDouble(Valor));
}

// Leaves exact arithmetic, so it serves just the m_indice and m_numerador figures, which the
// calculation of the value does not read back.
double paraDouble(const TValorExato& Valor)
{
    return double((long double)Valor.Numerador() / (long double)Valor.Denominador());
}

}  // namespace

// The composition exists from construction, so loops over it need no null test, unlike
// m_dependencias and m_incidencias, which may be null.
TEvento::TEvento() : m_composicao(std::make_unique<TEventosComposicao>(this)) {}

TEvento::~TEvento() = default;

// Gives the event a base of zero that counts as calculated, so a later read does not sum the
// composition. Zero is a real amount here, distinct from the -1.00 of "not defined".
void TEvento::ZeraBase()
{
    m_estadoBase = ecCalculando;
    m_valorBase = vcl::Currency();
    m_estadoBase = ecCalculado;
}

// Returns the calculation with the base already summed, or nullptr, with the base untouched, when
// the event is not in a calculation.
TCalculo* TEvento::CalculoComBase()
{
    TCalculo* calculo = Calculo();
    if (calculo && m_estadoBase != ecCalculado)
        CalculaValorBaseEvento();
    return calculo;
}

// Runs a rule that leaves the whole amount in m_valor, then replaces it by this cost centre's
// share. Nothing happens outside a calculation or when the value is already calculated, so the
// rule does not run again over a finished value.
void TEvento::AvaliaParteDoCentroCusto(const std::function<void(TCalculo&)>& Regra)
{
    TCalculo* calculo = Calculo();
    if (!calculo || m_estadoEvento == ecCalculado)
        return;
    // The base is brought up to date before the rule runs, so the rule can read it.
    if (m_estadoBase != ecCalculado)
        CalculaValorBaseEvento();
    m_estadoEvento = ecCalculando;
    try {
        Regra(*calculo);
        m_valor = calculo->ParteDoCentroCusto(CentroCusto(), m_id, m_valor);
    } catch (...) {
        // Going back to "not calculated" makes the next read run the rule again; otherwise the
        // event would stay in progress after the failure.
        m_estadoEvento = ecNaoCalculado;
        throw;
    }
    // Events composed of this one receive the share, not the whole amount that the rule wrote.
    m_valorParaComposicao = m_valor;
    m_estadoEvento = ecCalculado;
}

// The owner may also be a plain event list or the definitions cache; the cast then gives nullptr,
// as it does for an event without an owner.
TCentroCusto* TEvento::CentroCusto() const
{
    return dynamic_cast<TCentroCusto*>(m_owner);
}

// A cost centre may belong to a launch list or to no list at all, so being in a cost centre does
// not imply being in a calculation.
TCalculo* TEvento::Calculo() const
{
    const TCentroCusto* cc = CentroCusto();
    return cc ? dynamic_cast<TCalculo*>(cc->Owner) : nullptr;
}

// nullptr has two meanings here, already calculated or outside a calculation; in both there is
// nothing for the caller to calculate.
TCalculo* TEvento::CalculoPorCalcular() const
{
    return m_estadoEvento == ecCalculado ? nullptr : Calculo();
}

// For steps that cannot work without a calculation, such as the days of the month, the monthly
// hours or the table date. It throws instead of returning null, so callers use the reference
// directly.
TCalculo& TEvento::CalculoExigido() const
{
    TCalculo* calculo = Calculo();
    if (!calculo)
        throw std::logic_error("TEvento: o evento não está num cálculo");
    return *calculo;
}

// The lists in which linked events are looked for: all cost centres of the owning list, or just
// the event's own list when there is no such owner. The result is empty for an event without an
// owner.
std::vector<TEventos*> TEvento::ListasDoCalculo() const
{
    std::vector<TEventos*> listas;
    const TCentroCusto* cc = CentroCusto();
    if (cc && cc->Owner) {
        for (int i = 0; i < cc->Owner->Count(); ++i)
            listas.push_back(cc->Owner->GetItems(i));
    } else if (m_owner) {
        listas.push_back(m_owner);
    }
    return listas;
}

// It leaves by exception on every call, and callers rely on that: the division after their zero
// test has no other protection. The state is reset first so that the event does not remain in
// progress.
void TEvento::ErroDivisaoPorZero(const QString& Divisor)
{
    m_estadoEvento = ecNaoCalculado;
    m_valorIntermediario = NaoDefinidoCurrency;
    throw EFolhaError(QStringLiteral("Divisão por zero no cálculo do evento %1 - %2 (%3).")
                          .arg(m_codigo.trimmed(), m_descricao.trimmed(), Divisor));
}

// Enters this event in the composition of events already present. AssociaDependencia does the
// reverse, adding events already present to this one's composition, so that a pair can be linked
// whichever of the two joins first.
void TEvento::AssociaIncidencia()
{
    if (!m_incidencias || m_incidencias->Count() == 0)
        return;
    TCentroCusto* proprio = CentroCusto();
    const TCalculo* calculo = Calculo();
    const std::vector<TEventos*> listas = ListasDoCalculo();
    int total = 0;
    for (const TEventos* lista : listas)
        total += lista->Count();
    // An event does not compose itself. A target in another cost centre takes this event only when
    // that target bases itself on all cost centres; a target in the same list needs no such flag.
    const auto recebe = [&](TEvento* Alvo, const TEventos* Lista, int Sinal) {
        if (Alvo != this && (Lista == m_owner || Alvo->UsarTodosCentrosCustosParaBase()))
            Alvo->EventosComposicao()->addEvento(this, Sinal);
    };

    // Walks the shorter side and searches the other: with 5 incidences and 40 events it makes 5
    // searches per list, while with 60 incidences it goes through the 40 events instead.
    if (m_incidencias->Count() < total) {
        for (int k = 0; k < m_incidencias->Count(); ++k) {
            const TEventoDependencia* inc = m_incidencias->GetItems(k);
            for (const TEventos* lista : listas)
                if (TEvento* alvo = lista->FindEvento(inc->IDEvento))
                    recebe(alvo, lista, inc->Sinal);
            if (!calculo || !proprio)
                continue;
            // the average event that stands for the target in this payment kind
            int64_t (TEvento::*media)() const = nullptr;
            // The payment kind selects which average id to read from the target's definition. In a
            // holiday payment, for example, an incidence on an event also reaches that event's
            // holiday average. Kinds not listed leave the pointer null and add no average.
            switch (calculo->Tipo) {
            case tp13Salario:
            case tpComplemento13Salario: media = &TEvento::IDEventoMedia13; break;
            case tpFerias:
            case tpComplementoFerias: media = &TEvento::IDEventoMediaFerias; break;
            case tpRescisao:
            case tpComplementoRescisao: media = &TEvento::IDEventoMediaAvisoIndenizado; break;
            case tp13SalarioIndenizado: media = &TEvento::IDEventoMedia13Indenizado; break;
            case tpFeriasNaRescisao: media = &TEvento::IDEventoMediaFeriasRescisao; break;
            default: break;
            }
            if (!media || !calculo->Folha || !calculo->Folha->EventosCache)
                continue;
            // The target itself need not be in the calculation: its definition supplies the
            // average's id, and the link is made if this cost centre holds that average. The
            // definition may be loaded from the database at this point.
            if (const TEvento* definicao = calculo->Folha->EventosCache->GetEvento(inc->IDEvento))
                if (TEvento* m = proprio->FindEvento((definicao->*media)()))
                    recebe(m, proprio, inc->Sinal);
        }
    } else {
        for (const TEventos* lista : listas)
            for (int i = 0; i < lista->Count(); ++i) {
                TEvento* alvo = lista->GetItems(i);
                // A direct incidence on the event wins. Failing that, an average event is matched
                // through the event it averages, and takes the sign of that incidence.
                if (const TEventoDependencia* inc = m_incidencias->FindEvento(alvo->ID()))
                    recebe(alvo, lista, inc->Sinal);
                else if (calculo && !IsNaoDefinido(alvo->IDEventoOriginal()))
                    if (const TEventoDependencia* incOriginal = m_incidencias->FindEvento(alvo->IDEventoOriginal()))
                        recebe(alvo, lista, incOriginal->Sinal);
            }
    }
}

// Fills this event's own composition with the events present that its definition names. A null
// list means that the definition has no composition, and nothing is searched.
void TEvento::AssociaDependencia()
{
    if (!m_dependencias)
        return;
    const std::vector<TEventos*> listas = ListasDoCalculo();
    int total = 0;
    for (const TEventos* lista : listas)
        total += lista->Count();
    // Parts held by other cost centres count only when m_usarTodosCentrosCustos is set; otherwise
    // the base stays within the event's own list.
    const auto compoe = [&](TEvento* Evento, const TEventos* Lista, int Sinal) {
        if (Lista == m_owner || m_usarTodosCentrosCustos)
            m_composicao->addEvento(Evento, Sinal);
    };
    // The same choice of the shorter side as in AssociaIncidencia; here both branches look for the
    // same ids and apply the same test.
    if (m_dependencias->Count() < total) {
        for (int k = 0; k < m_dependencias->Count(); ++k)
            for (const TEventos* lista : listas)
                if (TEvento* e = lista->FindEvento(m_dependencias->GetItems(k)->IDEvento))
                    compoe(e, lista, m_dependencias->GetItems(k)->Sinal);
    } else {
        for (const TEventos* lista : listas)
            for (int i = 0; i < lista->Count(); ++i)
                if (const TEventoDependencia* dep = m_dependencias->FindEvento(lista->GetItems(i)->ID()))
                    compoe(lista->GetItems(i), lista, dep->Sinal);
    }
}

// Sums the composing values with their signs: 3000.00 with sign 1 and 200.00 with sign -1 give
// 2800.00. Reading each part calculates it first if it is pending, so one read can run down a
// whole chain of events.
void TEvento::CalculaValorBaseEvento()
{
    // While this mark is set, CalculoValorIntermediarioEvento returns the amount it holds instead
    // of starting the sum again, which is what a part that leads back to this event needs.
    m_estadoBase = ecCalculando;
    vcl::Currency soma;
    // an hour's or a day's value takes a fixed monthly amount whole (Súmula 132 I and OJ 259
    // SDI-1 TST, CLT art. 64): a thirtieth of the remuneration, whatever days the month pays
    const bool daHora = m_tipo == teHoras || m_tipo == teDias;
    try {
        for (int i = 0; i < m_composicao->Count(); ++i) {
            const TEventoComposicao* c = m_composicao->GetItems(i);
            soma += (daHora ? c->Evento->ValorMensalParaComposicao() : c->Evento->GetValorParaComposicao())
                    * int64_t(c->Sinal);
        }
        soma += BaseDeFora();
    } catch (...) {
        m_estadoBase = ecNaoCalculado;  // read again, and fail again, on the next read
        throw;
    }
    // A base is not negative: parts of 100.00 and -250.00 give 0.00, not -150.00.
    m_valorBase = soma < vcl::Currency() ? vcl::Currency() : soma;
    // A fresh sum has not gone through the value table yet, so the next calculation may apply it.
    m_baseDaTabela = false;
    m_estadoBase = ecCalculado;
}

// Gives the amount before proportionality, multiplier, limit and split, with four decimals. The
// state it leaves behind matters: after a fresh calculation the event is in progress, and
// calculaValor takes that as the sign to continue.
vcl::Currency TEvento::CalculoValorIntermediarioEvento()
{
    if (m_estadoBase == ecNaoCalculado)
        CalculaValorBaseEvento();
    // Covers a base still being summed and a value in progress or finished. The state must stay
    // unchanged here, because the caller decides by it.
    if (m_estadoBase != ecCalculado || m_estadoEvento != ecNaoCalculado)
        return m_valorIntermediario;

    m_estadoEvento = ecCalculando;
    // A reference that was not given counts as zero, so day, hour and reference events yield zero.
    // A teValor event does not use it.
    const TValorExato R = IsNaoDefinido(m_referencia) ? TValorExato(0) : TValorExato(m_referencia);
    // The flag keeps the table from being applied twice: RefreshValor calculates again from the
    // base already held, which by then is the table's result.
    if ((!m_dependencias || m_dependencias->Count() == 0) && !m_baseDaTabela) {
        m_valorBase = AplicaTabelaValores(m_valorBase);  // no composition: the base comes from the table
        m_baseDaTabela = true;
    }

    const TValorExato B = m_valorBase;
    const TValorExato I = exato(m_indiceDefinicao);
    const bool fracao = m_tipoIndice == tidEvFracao;
    if (fracao && m_denominador == 0)
        ErroDivisaoPorZero(QStringLiteral("denominador"));
    // Fractions stay exact: 100.00 by 1/3 remains 100/3 and becomes 33.3333 only at the rounding
    // below, whereas an index of 0.3333 would give 33.3300.
    const TValorExato N = exato(m_numeradorDefinicao);
    const TValorExato D = fracao ? exato(m_denominador) : TValorExato(1);
    // the index, or the fraction N / D
    const auto fator = [&](const TValorExato& x) { return fracao ? x * N / D : x * I; };

    TValorExato resultado(0);
    switch (m_tipo) {
    case teDias: {
        // an hourly worker's day is her day's hours, the month's over 30 (220 h: 7 h 20 min), not a
        // share of the calendar month
        TCalculo& calculo = CalculoExigido();
        // With index 1, a base of 3100.00 and a reference of 10 in a 31-day month give 3100 / 31 *
        // 10 = 1000.00. An hourly worker's divisor is 30, which gives 1033.3333. A month of zero
        // days is left at zero so that the test below reports it.
        int M = calculo.GetDiasNoMes();
        if (M > 0 && M != 30 && calculo.GetTipoSalario() == tsHorista)
            M = 30;
        if (M == 0)
            ErroDivisaoPorZero(QStringLiteral("dias do mês"));
        resultado = fator(B / TValorExato(M) * R);
        break;
    }
    case teHoras: {
        // With a base of 2200.00, 220 monthly hours, a reference of 10 and an index of 1.5, the
        // result is 2200 / 220 * 10 * 1.5 = 150.00.
        const vcl::Currency H = CalculoExigido().Funcionario->GetCargaHorariaMensal();
        if (H == vcl::Currency())
            ErroDivisaoPorZero(QStringLiteral("carga horária mensal"));
        resultado = fator(B / TValorExato(H) * R);
        break;
    }
    // No calculation is needed for this type: a base of 2000.00, a reference of 8 and an index of
    // 0.01 give 160.00.
    case teReferencia: resultado = fator(B * R); break;
    case teValor: resultado = fator(B); break;
    }
    // The four-decimal amount is stored because the split over cost centres uses it later as this
    // event's weight.
    m_valorIntermediario = resultado.Arredonda(4);
    return m_valorIntermediario;
}

// Wraps calculaValor so that a failure does not leave a half-made value behind. An event without
// an owner is not calculated and keeps what it holds.
void TEvento::CalculaValorEvento()
{
    if (!m_owner)
        return;
    try {
        calculaValor();
    } catch (...) {
        // the value stays unset: the next read evaluates (and reports) again
        m_estadoEvento = ecNaoCalculado;
        m_valorIntermediario = NaoDefinidoCurrency;
        m_valor = NaoDefinidoCurrency;
        m_valorParaComposicao = NaoDefinidoCurrency;
        throw;
    }
}

void TEvento::calculaValor()
{
    // The call may calculate the amount or just return the one held; the state tested next tells
    // which.
    m_valor = CalculoValorIntermediarioEvento();
    // "In progress" means that the intermediate amount is ready, either from the call above or
    // from an earlier one made for another cost centre's split. Otherwise the held amount is
    // returned in cents and the state does not change.
    if (m_estadoEvento != ecCalculando) {
        // already computed, or lent while its own base is being summed
        m_valor = RoundTo(m_valor, 2);
        return;
    }

    // From here on the value is exact and rounded once, to cents, at the end.
    TValorExato valor = m_valor;
    // With this distribution, table, multiplier and limit apply to the total of all cost centres,
    // and the result is divided afterwards. Parts of 1000.00 and 3000.00 meet a progressive table
    // as 4000.00, not as two lower amounts.
    const bool rateado = m_distribuicao == dccBaseTotalRateada;
    const TCentroCusto* proprio = CentroCusto();
    std::vector<TEvento*> outros;  // this event in the other cost centres, in their order
    TValorExato soma(0);
    if (rateado && proprio && proprio->Owner) {
        for (int i = 0; i < proprio->Owner->Count(); ++i) {
            TCentroCusto* cc = proprio->Owner->GetItems(i);
            if (cc == proprio) {
                soma = soma + TValorExato(m_valorIntermediario);
            } else if (TEvento* e = cc->FindEvento(m_id)) {
                outros.push_back(e);
                // This leaves the other event in progress with its intermediate amount stored;
                // when its own value is read, calculaValor goes on from there without calculating
                // that amount again.
                soma = soma + TValorExato(e->CalculoValorIntermediarioEvento());
            }
        }
        valor = soma;
    }

    // The scaled index or numerator records what was applied: 15 days of 30 turn an index of 1
    // into 0.5. It is derived from the definition's figure each time, so a new calculation does
    // not reduce it twice.
    if (m_proporcional && !m_rateado) {
        valor = Proporcional(valor);
        if (m_tipoIndice == tidEvIndice)
            m_indice = paraDouble(Proporcional(exato(m_indiceDefinicao)));
        else
            m_numerador = paraDouble(Proporcional(exato(m_numeradorDefinicao)));
    }
    // An event without dependencies had its base put through the table earlier; one with
    // dependencies has its amount put through here. Together the two conditions apply the table on
    // one side only.
    if (m_dependencias && m_dependencias->Count() > 0)
        valor = TabelaValores(valor, false);
    valor = valor * exato(m_multiplicador);
    // The limit comes after the multiplier: 300.00 times 2 with a limit of 500.00 gives 500.00. In
    // a split over cost centres it caps the total, not each share.
    if (!IsNaoDefinido(m_valorLimite) && valor.Compara(m_valorLimite) > 0)
        valor = m_valorLimite;

    if (rateado && proprio && proprio->Owner) {
        const TCentrosCustos* lista = proprio->Owner;
        // Three equal weights of a total of 100.00 give 33.33, 33.33 and, in the last cost centre,
        // 33.34. Only the last one reads the others' final values, so the events do not wait for
        // one another in a circle.
        if (lista->GetItems(lista->Count() - 1) == proprio) {
            // the last cost centre takes what the others left, so that the shares add up
            for (TEvento* e : outros)
                valor = valor - TValorExato(e->GetValor());
        } else {
            // A zero total leaves no weights to divide by, so the share is zero. With weights of
            // 1000.00 and 3000.00, a result of 400.00 gives the first cost centre 100.00.
            valor = soma == TValorExato(0) ? TValorExato(0) : valor * TValorExato(m_valorIntermediario) / soma;
        }
    }

    // Cents go to the value and to the composition, while the unrounded amount is kept for
    // ValorExato. The state changes last, so a failure in an earlier step does not leave the event
    // marked as calculated.
    m_valor = valor.Arredonda(2);
    m_valorExato = valor;
    m_valorParaComposicao = m_valor;
    m_estadoEvento = ecCalculado;
}

// The stored exact amount is used only while it still rounds to the current value. If 100/3 was
// calculated and SetValor then wrote 40.00, the two disagree and 40.00 is returned. An undefined
// value counts as zero.
TValorExato TEvento::ValorExato() const
{
    if (IsNaoDefinido(m_valor))
        return TValorExato(0);
    return m_valorExato && m_valorExato->Arredonda(2) == m_valor ? *m_valorExato : TValorExato(m_valor);
}

// In a calculation, changing the reference of a calculated event recalculates it at once, from the
// base it holds. That includes a value written by SetValor, which is then replaced, so the
// reference has to be written before the value.
void TEvento::SetReferencia(vcl::Currency Valor)
{
    m_referencia = RoundTo(Valor, 2);
    if (Calculo() && m_estadoEvento == ecCalculado) {
        m_estadoEvento = ecNaoCalculado;
        CalculaValorEvento();
    }
}

// Calculates on the first read and marks the value as calculated. A value given through SetValor
// already counts as calculated, so it is returned as it is and keeps its own mark.
vcl::Currency TEvento::GetValor()
{
    if (m_estadoEvento != ecCalculado) {
        CalculaValorEvento();
        m_tipoOperacao = tovCalculado;
    }
    return m_valor;
}

// The amount passed to other events can differ from the value; when it is undefined, the value
// stands in for it.
vcl::Currency TEvento::GetValorParaComposicao()
{
    if (m_estadoEvento != ecCalculado)
        CalculaValorEvento();
    return IsNaoDefinido(m_valorParaComposicao) ? GetValor() : m_valorParaComposicao;
}

vcl::Currency TEvento::ValorMensalParaComposicao()
{
    const vcl::Currency valor = GetValorParaComposicao();
    // ExcluirEvento does not clear the monthly amount, so without the exclusion test an excluded
    // event would still feed it into hour and day bases.
    return IsNaoDefinido(m_valorMensal) || m_excluido ? valor : m_valorMensal;
}

// For an event without dependencies this is the table's result once the value has been calculated,
// since the calculation stores it back in the base.
vcl::Currency TEvento::GetvalorBaseEvento()
{
    if (m_estadoBase != ecCalculado)
        CalculaValorBaseEvento();
    return m_valorBase;
}

// Writing -1.00 withdraws a given value and makes the next read calculate again. Any other amount
// is fixed in cents and also becomes the composition amount, overwriting one set earlier.
void TEvento::SetValor(vcl::Currency Valor)
{
    if (IsNaoDefinido(Valor)) {
        m_valor = NaoDefinidoCurrency;
        m_valorParaComposicao = NaoDefinidoCurrency;
        m_estadoEvento = ecNaoCalculado;
        m_tipoOperacao = tovNenhum;
        return;
    }
    m_valor = RoundTo(Valor, 2);
    m_valorParaComposicao = m_valor;
    m_estadoEvento = ecCalculado;
    m_tipoOperacao = tovSetado;
}

// A value already calculated does not follow the new base by itself; RefreshValor brings it in.
// Clearing the table flag lets an event without dependencies put the new base through its table.
void TEvento::SetvalorBaseEvento(vcl::Currency Valor)
{
    m_valorBase = RoundTo(Valor, 2);
    m_baseDaTabela = false;
    m_estadoBase = ecCalculado;
}

// Takes the cost centre's id into the event, which the lists use as their second sort key, and
// then links the event with those present. In a read-only list no links are made, because nothing
// is calculated there.
void TEvento::SetOwner(TEventos* Owner)
{
    m_owner = Owner;
    if (const TCentroCusto* cc = CentroCusto()) {
        m_idcc = cc->ID;
        if (!cc->Owner || !cc->Owner->SomenteLeitura) {
            AssociaIncidencia();
            AssociaDependencia();
        }
    }
}

// Copies the definition and leaves out amounts, states, reference, owner and composition links, so
// the copy starts uncalculated. Tables, dependencies and incidences are shared by pointer with the
// definition and stay the property of the caches, which must outlive the copy. The target must
// already have been created for the same system number.
void TEvento::CopiarPropriedadesPara(TEvento* Destino) const
{
    Destino->m_id = m_id;
    Destino->m_codigo = m_codigo;
    Destino->m_descricao = m_descricao;
    Destino->m_faixas = m_faixas;
    Destino->m_dependencias = m_dependencias;
    Destino->m_incidencias = m_incidencias;
    Destino->m_idSubsTabela = m_idSubsTabela;
    Destino->m_imprimeEvento = m_imprimeEvento;
    Destino->m_imprimeReferencia = m_imprimeReferencia;
    // Both fields start from the definition's figure, because calculaValor may have scaled the
    // working one by the days worked.
    Destino->m_indice = Destino->m_indiceDefinicao = m_indiceDefinicao;
    Destino->m_numerador = Destino->m_numeradorDefinicao = m_numeradorDefinicao;
    Destino->m_denominador = m_denominador;
    Destino->m_proporcional = m_proporcional;
    Destino->m_classe = m_classe;
    Destino->m_tipo = m_tipo;
    Destino->m_tipoIndice = m_tipoIndice;
    Destino->m_distribuicao = m_distribuicao;
    Destino->m_idMedia13 = m_idMedia13;
    Destino->m_idMedia13Indenizado = m_idMedia13Indenizado;
    Destino->m_idMediaFerias = m_idMediaFerias;
    Destino->m_idMediaFeriasRescisao = m_idMediaFeriasRescisao;
    Destino->m_idMediaAvisoIndenizado = m_idMediaAvisoIndenizado;
    Destino->m_idOriginal = m_idOriginal;
    Destino->m_tipoDeMedia = m_tipoDeMedia;
    Destino->m_rateado = m_rateado;
    Destino->m_usarTodosCentrosCustos = m_usarTodosCentrosCustos;
    Destino->m_multiplicador = m_multiplicador;
    Destino->m_valorLimite = m_valorLimite;
}

// Takes alternating names and values and applies them in the order given. The order has effects: a
// Referencia after a Valor can recalculate and replace that value. Pairs before an unknown name
// stay applied when the exception is thrown.
void TEvento::setaPropriedades(const QVariantList& Propriedades)
{
    if (Propriedades.size() % 2 != 0)
        throw EPropertyError(QStringLiteral("quantidade de parametros incorreta."));
    for (qsizetype i = 0; i < Propriedades.size(); i += 2) {
        const QString nome = Propriedades[i].toString();
        const QVariant& v = Propriedades[i + 1];
        // A null value means "leave as it is"; the pair is skipped before its name is looked at.
        if (v.isNull())
            continue;
        const auto moeda = [&] { return v.value<vcl::Currency>(); };
        if (nome.compare(QLatin1String("Referencia"), Qt::CaseInsensitive) == 0)
            SetReferencia(moeda());
        else if (nome.compare(QLatin1String("Valor"), Qt::CaseInsensitive) == 0)
            SetValor(moeda());
        else if (nome.compare(QLatin1String("ValorParaComposicao"), Qt::CaseInsensitive) == 0)
            SetValorParaComposicao(moeda());
        else if (nome.compare(QLatin1String("valorBaseEvento"), Qt::CaseInsensitive) == 0)
            SetvalorBaseEvento(moeda());
        else if (nome.compare(QLatin1String("TipoIndice"), Qt::CaseInsensitive) == 0)
            m_tipoIndice = TTiposIndicesEventos(v.toInt());
        else if (nome.compare(QLatin1String("Indice"), Qt::CaseInsensitive) == 0)
            SetIndice(v.toDouble());
        else if (nome.compare(QLatin1String("Proporcional"), Qt::CaseInsensitive) == 0)
            m_proporcional = v.toBool();
        else if (nome.compare(QLatin1String("Multiplicador"), Qt::CaseInsensitive) == 0)
            m_multiplicador = v.toDouble();
        else if (nome.compare(QLatin1String("ValorLimite"), Qt::CaseInsensitive) == 0)
            m_valorLimite = moeda();
        else if (nome.compare(QLatin1String("DistribuicaoCentroCusto"), Qt::CaseInsensitive) == 0)
            m_distribuicao = TDistribuicaoCentroCusto(v.toInt());
        else
            throw EPropertyError(QStringLiteral("Propriedade %1 não existe ou não pode ser alterada.").arg(nome));
    }
}

// Days worked over days of the month, kept exact: 3000.00 for 20 days of 30 gives 2000.00. It
// needs an event inside a calculation, and a month of zero days is reported as an error.
TValorExato TEvento::Proporcional(const TValorExato& Valor)
{
    TCalculo& calculo = CalculoExigido();
    const int dias = calculo.GetDiasNoMes();
    if (dias == 0)
        ErroDivisaoPorZero(QStringLiteral("dias do mês"));
    return Valor * TValorExato(calculo.DiasTrabalhados) / TValorExato(dias);
}

vcl::Currency TEvento::AplicaProporcionalidade(vcl::Currency Valor)
{
    return Proporcional(Valor).Arredonda(4);
}

// The table in force is chosen by the calculation's reference date.
TDateTime TEvento::DataTabela() const
{
    return CalculoExigido().DataReferencia;
}

TValorExato TEvento::TabelaValores(const TValorExato& Valor, bool ComReferencia)
{
    // nothing to tax needs no table
    const TRegraTabela regra = Valor.Compara(TValorExato(0)) > 0 ? RegraTabela() : rtLivre;
    // A taxed event with nothing to tax gets zero instead of an error about its absent table.
    if (regra == rtLivre && RegraTabela() != rtLivre && (!m_faixas || m_faixas->Vazia || m_faixas->Count() == 0))
        return TValorExato(0);
    const QString evento = QStringLiteral("Evento ") + m_codigo + QStringLiteral("-") + m_descricao + QStringLiteral(": ");
    const auto dia = [](const TDateTime& d) { return d.date().toString(QStringLiteral("dd/MM/yyyy")); };
    if (!m_faixas || m_faixas->Vazia || m_faixas->Count() == 0) {
        // a tax without a table would withhold its whole base
        if (regra != rtLivre)
            throw ECalculoTabelaImposto(evento + QStringLiteral("não tem tabela de valores."));
        return Valor;
    }
    // From here on a table list exists, but it may still have no table for this date; that is an
    // error for a tax and gives zero for a free event.
    const TDateTime data = DataTabela();
    const TEventoFaixa* tabela = m_faixas->GetFaixa(data);
    if (!tabela && regra != rtLivre)
        throw ECalculoTabelaImposto(evento + QStringLiteral("não há tabela de valores em vigor em ") + dia(data)
                                    + QStringLiteral("."));
    // The amount to which the rate applies; it differs from the input only for a contribution
    // above the last bracket.
    TValorExato sobre = Valor;
    // The bracket is chosen by the amount at four decimals, while the rate below is applied to the
    // unrounded amount.
    const TEventoFaixaValor* faixa = tabela ? tabela->GetFaixabyValor(Valor.Arredonda(4)) : nullptr;
    if (!faixa && regra != rtLivre) {
        // If the last bracket ends at 8000.00 with a rate of 10 and no fixed amount, an input of
        // 9000.00 gives 800.00 for a contribution and 900.00 under another tax rule. An amount
        // that no bracket holds and that is not above the last one is an error.
        const TEventoFaixaValor* ultima = tabela->Count() > 0 ? tabela->GetItems(tabela->Count() - 1) : nullptr;
        if (ultima && Valor.Compara(TValorExato(ultima->ValorFim)) > 0) {
            // the law's last bracket has no end: a tax goes on at its rate, a contribution stops
            // at the ceiling
            faixa = ultima;
            if (regra == rtContribuicao)
                sobre = ultima->ValorFim;
        } else {
            throw ECalculoTabelaImposto(evento + QStringLiteral("a base ") + Valor.Arredonda(2).toBrazilian()
                                        + QStringLiteral(" não está em nenhuma faixa da tabela de valores de ")
                                        + dia(tabela->Data) + QStringLiteral(", em vigor em ") + dia(data)
                                        + QStringLiteral("."));
        }
    }
    // Only a free event can arrive here without a bracket; the tax rules have found one or thrown.
    if (!faixa)
        return TValorExato(0);
    // A bracket with a zero rate and a positive fixed amount yields just that amount; the flag
    // then records whether it is the table's last bracket. Other brackets leave the flag
    // unchanged.
    if (faixa->Percentual == vcl::Currency() && faixa->VrAdiSub > vcl::Currency())
        m_valorTeto = tabela->EhUltimaFaixa(faixa);
    if (ComReferencia)
        m_referencia = faixa->PercentualReferencia;
    // An amount of 2500.00 at 7.5 percent with a fixed amount of -150.00 gives 187.50 - 150.00 =
    // 37.50.
    return sobre * TValorExato(faixa->Percentual) / TValorExato(100) + TValorExato(faixa->VrAdiSub);
}

vcl::Currency TEvento::AplicaTabelaValores(vcl::Currency Base)
{
    return TabelaValores(Base, false).Arredonda(4);
}

// Unlike AplicaTabelaValores, this also overwrites the event's reference with the bracket's
// PercentualReferencia when a bracket is found.
vcl::Currency TEvento::AplicaTabelaValoresReferencia(vcl::Currency Base)
{
    return TabelaValores(Base, true).Arredonda(4);
}

void TEvento::RefreshValor()
{
    // Recomputes from the base it holds. A value its producer wrote, and an excluded event, stay
    // as they are: reading the intermediate value would overwrite them.
    if (m_estadoEvento == ecCalculado && (m_tipoOperacao == tovSetado || m_excluido))
        return;
    // The base state is not touched, so changes in the composing events are not picked up here;
    // ResetBase has to come first for that.
    m_estadoEvento = ecNaoCalculado;
    CalculaValorEvento();
}

// Forgets the given reference as well; ResetBase alone keeps it, so the event can be calculated
// again with the same reference.
void TEvento::Reset()
{
    ResetBase();
    m_referencia = NaoDefinidoCurrency;
}

void TEvento::ResetBase()
{
    m_estadoEvento = ecNaoCalculado;
    m_estadoBase = ecNaoCalculado;
    m_valorIntermediario = NaoDefinidoCurrency;
    m_valor = NaoDefinidoCurrency;
    m_valorParaComposicao = NaoDefinidoCurrency;
    m_valorBase = NaoDefinidoCurrency;
    m_baseDaTabela = false;
}

// The zeros count as calculated, so reads return them without calculating, and the event adds
// nothing to the bases it enters. The mark makes RefreshValor leave them alone.
void TEvento::ExcluirEvento()
{
    m_valor = vcl::Currency();
    m_valorParaComposicao = vcl::Currency();
    m_valorBase = vcl::Currency();
    m_estadoEvento = ecCalculado;
    m_estadoBase = ecCalculado;
    m_excluido = true;
}

// Changes neither the state nor the composition amount: on an event still to be calculated, the
// next GetValor overwrites this value.
void TEvento::SetValorDiretamente(vcl::Currency Valor)
{
    m_valor = RoundTo(Valor, 2);
}

void TEvento::SetvalorBaseEventoDiretamente(vcl::Currency Valor)
{
    m_valorBase = RoundTo(Valor, 2);
}

// Must follow SetValor, which writes this field too. The amount is stored without rounding, and
// -1.00 makes GetValorParaComposicao fall back to the value.
void TEvento::SetValorParaComposicao(vcl::Currency Valor)
{
    m_valorParaComposicao = Valor;
}

// --- lists ----------------------------------------------------------------------------------

TEventos::TEventos(bool OwnsObjects) : TListSorted(OwnsObjects) {}

// The id comes first and the cost centre second, so instances of one event lie side by side.
// achaEvento repeats this order by hand and must change together with it.
int TEventos::Compare(const TObject* Item1, const TObject* Item2) const
{
    const auto* a = static_cast<const TEvento*>(Item1);
    const auto* b = static_cast<const TEvento*>(Item2);
    const int c = CompareValues<qint64>(a->ID(), b->ID());
    return c != 0 ? c : CompareValues<qint64>(a->IDcc(), b->IDcc());
}

int TEventos::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    const auto* e = static_cast<const TEvento*>(Item);
    const int c = CompareParametro<qint64>(Params, e->ID());
    // With one parameter, an event matches by id in any cost centre; the second parameter narrows
    // the match to one.
    return c != 0 || Params.size() < 2 ? c : CompareValues<qint64>(Params.value(1).toLongLong(), e->IDcc());
}

// On false the list has not taken the event: the caller still has to free it, and its owner is
// unchanged.
bool TEventos::addEvento(TEvento* Evento)
{
    if (Add(Evento) < 0)
        return false;
    Evento->SetOwner(this);
    return true;
}

namespace {

// The searches by id run for every event a calculation reads: they compare the ids themselves,
// in Compare's order, where a search by parameter made and read a variant per comparison.
TEvento* achaEvento(const TEventos& Lista, int64_t ID, int64_t IDcc, bool ComCentro)
{
    // Tells whether an entry comes before the key. The loop narrows lo to the first entry that
    // does not: searching 20 in 10, 20, 20, 30 ends at index 1, so a search without cost centre
    // returns the first of equal ids.
    const auto antes = [&](const TEvento* e) { return e->ID() < ID || (ComCentro && e->ID() == ID && e->IDcc() < IDcc); };
    int lo = 0, hi = Lista.Count();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (antes(Lista.GetItems(mid)))
            lo = mid + 1;
        else
            hi = mid;
    }
    // Reached when the whole list comes before the key, and also when the list is empty; reading
    // an entry at lo would then be out of range.
    if (lo == Lista.Count())
        return nullptr;
    TEvento* e = Lista.GetItems(lo);
    return e->ID() == ID && (!ComCentro || e->IDcc() == IDcc) ? e : nullptr;
}

}  // namespace

TEvento* TEventos::FindEvento(int64_t ID) const
{
    return achaEvento(*this, ID, std::numeric_limits<int64_t>::min(), false);
}

TEvento* TEventos::FindEvento(int64_t ID, int64_t IDcc) const
{
    return achaEvento(*this, ID, IDcc, true);
}

// Returns the instances in list order; the list keeps owning them.
TListaEventos TEventos::FindEventos(int64_t ID) const
{
    TListaEventos eventos;
    for (int i = 0; i < Count(); ++i)
        if (GetItems(i)->ID() == ID)
            eventos.push_back(GetItems(i));
    return eventos;
}

// An event that is not in this list is left alone, links included. Otherwise the links pointing at
// it are removed before the event itself, while its owner can still supply the lists to search.
void TEventos::DeletaEvento(TEvento* Evento)
{
    const int i = IndexOf(Evento);
    if (i < 0)
        return;
    // Besides the events it is incident on, an average of its target's kind and the events of
    // other cost centres may hold it: none may keep pointing at it.
    for (TEventos* lista : Evento->ListasDoCalculo())
        for (int k = 0; k < lista->Count(); ++k) {
            TEventosComposicao* composicao = lista->GetItems(k)->EventosComposicao();
            // Runs backwards because Delete moves the later entries down by one.
            for (int j = composicao->Count() - 1; j >= 0; --j)
                if (composicao->GetItems(j)->Evento == Evento)
                    composicao->Delete(j);
        }
    Delete(i);
}

int TEventosbyCODIGO::Compare(const TObject* Item1, const TObject* Item2) const
{
    // The comparison is case-sensitive and covers the whole code, spaces included, so a lookup
    // needs the code exactly as it is stored.
    return static_cast<const TEvento*>(Item1)->codigo().compare(static_cast<const TEvento*>(Item2)->codigo());
}

int TEventosbyCODIGO::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    return Params.value(0).toString().compare(static_cast<const TEvento*>(Item)->codigo());
}

TEvento* TEventosbyCODIGO::FindEvento(const QString& Codigo) const
{
    const int i = FindObjectbyParameter({Codigo});
    return i < 0 ? nullptr : ItemAs<TEvento>(i);
}

int TEventosbySISTEMA::Compare(const TObject* Item1, const TObject* Item2) const
{
    return CompareValues<qint64>(static_cast<const TEvento*>(Item1)->IDEventoSistema(),
                                 static_cast<const TEvento*>(Item2)->IDEventoSistema());
}

int TEventosbySISTEMA::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    return CompareParametro<qint64>(Params, static_cast<const TEvento*>(Item)->IDEventoSistema());
}

TEvento* TEventosbySISTEMA::FindEvento(int64_t IDEventoSistema) const
{
    const int i = FindObjectbyParameter({qint64(IDEventoSistema)});
    return i < 0 ? nullptr : ItemAs<TEvento>(i);
}

// --- compositions and incidences of the definitions -------------------------------------------

void TEventosDeDependencia::add(int64_t IDEvento, int Sinal)
{
    // When the event is already in the list, Add refuses the entry, the unique_ptr frees it and
    // the first sign stays.
    auto entrada = std::make_unique<TEventoDependencia>(IDEvento, Sinal);
    if (Add(entrada.get()) >= 0)
        entrada.release();
}

namespace {

// The average event that stands for Evento in an average of that kind; -1 when it has none.
int64_t mediaDoTipo(const TEvento& Evento, TTipoEventoMedia Tipo)
{
    switch (Tipo) {
    case temFerias: return Evento.IDEventoMediaFerias();
    case tem13Salario: return Evento.IDEventoMedia13();
    // The indemnified 13th salary follows the indemnified notice's average, as the notice's
    // average carries it.
    case temAvisoIndenizado:
    case tem13Indenizado: return Evento.IDEventoMediaAvisoIndenizado();
    case temFeriasRescisao: return Evento.IDEventoMediaFeriasRescisao();
    default: return NaoDefinido;
    }
}

}  // namespace

TListasPorEventoCache::TListasPorEventoCache(TEventosCache* Cache, TDataLink* DataLink, const QString& Sql)
    : TListSorted(true), m_cache(Cache), m_query(DataLink->GetaQuery())
{
    // The statement is prepared once and run again for each event; it must take an :ID parameter
    // and return the columns ID and SINAL, which Le reads.
    m_query->setSql(Sql);
    m_query->prepare();
}

TListasPorEventoCache::~TListasPorEventoCache() = default;

// Lists are ordered by the event they belong to, so IDEvento must be set on a list before it is
// added.
int TListasPorEventoCache::Compare(const TObject* Item1, const TObject* Item2) const
{
    return CompareValues<qint64>(static_cast<const TEventosDeDependencia*>(Item1)->IDEvento,
                                 static_cast<const TEventosDeDependencia*>(Item2)->IDEvento);
}

int TListasPorEventoCache::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    return CompareParametro<qint64>(Params, static_cast<const TEventosDeDependencia*>(Item)->IDEvento);
}

TEventosDeDependencia* TListasPorEventoCache::FindLista(int64_t ID) const
{
    const int i = FindObjectbyParameter({qint64(ID)});
    return i < 0 ? nullptr : ItemAs<TEventosDeDependencia>(i);
}

void TListasPorEventoCache::Le(int64_t IDEvento, TEventosDeDependencia& Lista)
{
    const TFechaQuery fecha(*m_query);
    m_query->setParam(QStringLiteral("ID"), qint64(IDEvento));
    m_query->open();
    while (m_query->next()) {
        // Rows without an id name no event and are skipped.
        const int64_t id = Int64FieldWithNull(*m_query, QStringLiteral("ID"));
        if (!IsNaoDefinido(id))
            Lista.add(id, int(m_query->asInt64(QStringLiteral("SINAL"))));
    }
}

TEventosDeDependenciaCache::TEventosDeDependenciaCache(TEventosCache* Cache, TDataLink* DataLink)
    : TListasPorEventoCache(Cache, DataLink, QStringLiteral("select id,codigo,sinal from GETCOMPOSICAOEVENTO(:ID)"))
{
}

TEventosDeDependenciaCache::~TEventosDeDependenciaCache() = default;

TEventosDeDependencia* TEventosDeDependenciaCache::GetComposicao(const TEvento* Evento)
{
    auto lista = std::make_unique<TEventosDeDependencia>();
    lista->IDEvento = Evento->ID();
    // An ordinary event's composition comes from the database and is kept by event id. The list is
    // filled before it is added, so a failed read leaves no partial list in the cache.
    if (Evento->TipoDeMedia() == temNenhum) {
        if (TEventosDeDependencia* cache = FindComposicao(Evento->ID()))
            return cache;
        Le(Evento->ID(), *lista);
        Add(lista.get());
        return lista.release();
    }
    // The average follows the averaged event's composition through the averages of its parts.
    if (const TEvento* original = m_cache->GetEvento(Evento->IDEventoOriginal()))
        if (const TEventosDeDependencia* dependencias = original->EventosDeDependencia())
            for (int i = 0; i < dependencias->Count(); ++i) {
                // Suppose event 10 is composed of 20 and 30, and only 20 has a holiday average,
                // 21. The holiday average of 10 is then composed of 21 and 30: a part without an
                // average of that kind enters itself. Signs are kept.
                const TEventoDependencia* dep = dependencias->GetItems(i);
                const TEvento* parte = m_cache->GetEvento(dep->IDEvento);
                const int64_t media = parte ? mediaDoTipo(*parte, Evento->TipoDeMedia()) : NaoDefinido;
                lista->add(IsNaoDefinido(media) ? dep->IDEvento : media, dep->Sinal);
            }
    // The definition will point at this list, so it must be kept; growing the vector moves the
    // owning pointers, not the lists themselves.
    m_medias.push_back(std::move(lista));
    return m_medias.back().get();
}

TEventosDeIncidenciaCache::TEventosDeIncidenciaCache(TEventosCache* Cache, TDataLink* DataLink)
    : TListasPorEventoCache(Cache, DataLink, QStringLiteral("select id,codigo,sinal from GETINCIDENCIAEVENTO(:ID)"))
{
}

// Reads the event's own incidences and, for an average, adds those derived from the averaged
// event. The result is cached by event id whether or not the event is an average.
TEventosDeIncidencia* TEventosDeIncidenciaCache::GetIncidencia(const TEvento* Evento)
{
    if (TEventosDeIncidencia* cache = FindIncidencia(Evento->ID()))
        return cache;
    auto lista = std::make_unique<TEventosDeIncidencia>();
    lista->IDEvento = Evento->ID();
    try {
        Le(Evento->ID(), *lista);
    } catch (const EFolhaError&) {
        throw;
    } catch (const std::exception& e) {
        throw EErroExecucaoSQL(QStringLiteral("Erro ao excutar o SQL no servidor!\r  Incidências do evento %1 - %2: %3")
                                   .arg(Evento->codigo(), Evento->Descricao().trimmed(), QString::fromUtf8(e.what())));
    }
    if (Evento->TipoDeMedia() != temNenhum)
        // The average enters the averages of the events its averaged event enters.
        if (const TEvento* original = m_cache->GetEvento(Evento->IDEventoOriginal()))
            if (const TEventosDeIncidencia* incidencias = original->EventosDeIncidencia())
                for (int i = 0; i < incidencias->Count(); ++i) {
                    const TEventoDependencia* inc = incidencias->GetItems(i);
                    if (const TEvento* alvo = m_cache->GetEvento(inc->IDEvento)) {
                        const int64_t media = mediaDoTipo(*alvo, Evento->TipoDeMedia());
                        // Here a target without an average of that kind is left out, whereas
                        // GetComposicao falls back to the part itself.
                        if (!IsNaoDefinido(media))
                            lista->add(media, inc->Sinal);
                    }
                }
    Add(lista.get());
    return lista.release();
}

// --- the definitions cache --------------------------------------------------------------------

TEventosCache::TEventosCache(TDataLink* DataLink, TCritica* Critica)
    : TEventos(true), DataLink(DataLink), Critica(Critica),
      EventoFaixasCache(std::make_unique<TEventoFaixasCache>(DataLink, Critica)),
      IndiceCodigo(std::make_unique<TEventosbyCODIGO>()), IndiceSistema(std::make_unique<TEventosbySISTEMA>()),
      ComposicaoCache(std::make_unique<TEventosDeDependenciaCache>(this, DataLink)),
      IncidenciaCache(std::make_unique<TEventosDeIncidenciaCache>(this, DataLink)),
      m_evento(DataLink->GetaQuery()), m_sistema(DataLink->GetaQuery())
{
    // carrega reads these columns by name, so the select and that method have to change together.
    m_evento->setSql(QStringLiteral(
        "select codigo, descricao, classe, tipo,tipoindice, indice,numerador, denominador, proporcional, "
        "emite_refer,id_ev_tabvalores,ideventosistema,unico,ideventomediaferias,ideventomedia13,"
        "ideventomediaavisoindenizado,ideventomediaferiasrescisao,ideventomedia13indenizado,ideventooriginal,"
        "tipomedia,TIPO_CALCULO_CC from get_evento(:id)"));
    m_evento->prepare();
    m_sistema->setSql(QStringLiteral("select id, unico, descricao, path from get_eventosistema(:sysid)"));
    m_sistema->prepare();
}

TEventosCache::~TEventosCache()
{
    // The indexes and the lists point at the definitions: let them go first.
    IndiceCodigo.reset();
    IndiceSistema.reset();
    // C++ destroys members before the base class, so without this call the definitions would still
    // be in the list after the caches of their tables and links were gone.
    Clear();
}

TEvento* TEventosCache::GetEvento(int64_t ID)
{
    if (TEvento* definicao = FindEvento(ID))
        return definicao;
    // An undefined id is answered before any query, so optional links can be passed in without a
    // test.
    if (IsNaoDefinido(ID))
        return nullptr;
    // Loading an average loads the events it is linked to. If event 5 leads to 8 and 8 back to 5,
    // the second request for 5 finds it in this stack and stops what would be endless recursion.
    if (std::find(m_carregando.begin(), m_carregando.end(), ID) != m_carregando.end())
        throw EEventoAlocation(QStringLiteral("Os eventos de média do evento de id %1 levam de volta a ele mesmo. "
                                              "Entre em contato com o suporte!")
                                   .arg(ID));
    m_carregando.push_back(ID);
    try {
        TEvento* definicao = carrega(ID);
        m_carregando.pop_back();
        return definicao;
    } catch (...) {
        // The id leaves the stack on failure too; otherwise a later request for it would be
        // reported as a circle.
        m_carregando.pop_back();
        throw;
    }
}

TEvento* TEventosCache::carrega(int64_t ID)
{
    vcl::Query& q = *m_evento;
    std::unique_ptr<TEvento> e;
    bool unico = false;
    {
        // The query is shared by all loads, so its use is confined to this block: the link lookups
        // after it can call GetEvento, which opens the same query for another id.
        const TFechaQuery fecha(q);
        q.setParam(QStringLiteral("id"), qint64(ID));
        q.open();
        if (!q.next())
            return nullptr;

        const int64_t sistema = Int64FieldWithNull(q, QStringLiteral("IDEVENTOSISTEMA"));
        // An event with a system number gets its object from CriaEventoSistema, the others a plain
        // TEvento, so the number must be read before any property is set.
        e.reset(IsNaoDefinido(sistema) ? new TEvento() : CriaEventoSistema(sistema, Critica));
        e->SetID(ID);
        e->SetCodigo(q.asString(QStringLiteral("CODIGO")));
        e->SetDescricao(q.asString(QStringLiteral("DESCRICAO")));
        e->SetIDEventoMediaFerias(Int64FieldWithNull(q, QStringLiteral("IDEVENTOMEDIAFERIAS")));
        e->SetIDEventoMedia13(Int64FieldWithNull(q, QStringLiteral("IDEVENTOMEDIA13")));
        e->SetIDEventoMediaAvisoIndenizado(Int64FieldWithNull(q, QStringLiteral("IDEVENTOMEDIAAVISOINDENIZADO")));
        e->SetIDEventoMediaFeriasRescisao(Int64FieldWithNull(q, QStringLiteral("IDEVENTOMEDIAFERIASRESCISAO")));
        e->SetIDEventoMedia13Indenizado(Int64FieldWithNull(q, QStringLiteral("IDEVENTOMEDIA13INDENIZADO")));
        e->SetIDEventoOriginal(Int64FieldWithNull(q, QStringLiteral("IDEVENTOORIGINAL")));
        // An event that names itself as its average or its original is refused here, before its
        // links are followed.
        for (int64_t ligado : {e->IDEventoMediaFerias(), e->IDEventoMedia13(), e->IDEventoMediaAvisoIndenizado(),
                               e->IDEventoMediaFeriasRescisao(), e->IDEventoMedia13Indenizado(), e->IDEventoOriginal()})
            if (ligado == ID)
                throw EEventoAlocation(QStringLiteral("O evento:") + e->codigo() + QStringLiteral(" - ") + e->Descricao()
                                       + QStringLiteral("\r  É auto-referenciado nos eventos de média. Entre em "
                                                        "contato com o suporte!"));

        const int tipoMedia = q.isNull(QStringLiteral("TIPOMEDIA")) ? 0 : int(q.asInt64(QStringLiteral("TIPOMEDIA")));
        // Codes outside 0 to 5 are treated as "not an average", so no unknown number is cast to
        // the enumeration.
        e->SetTipoDeMedia(tipoMedia >= 0 && tipoMedia <= 5 ? TTipoEventoMedia(tipoMedia) : temNenhum);

        bool ok = false;
        const int classe = q.asString(QStringLiteral("CLASSE")).trimmed().toInt(&ok);
        // The stored 1 to 3 become 0 to 2. Other contents leave the class that the object was
        // created with, and an unrecognised type letter below is handled the same way.
        if (ok && classe >= 1 && classe <= 3)
            e->SetClasse(TClassesEventos(classe - 1));
        const QString tipo = q.asString(QStringLiteral("TIPO")).trimmed().toUpper();
        if (tipo.startsWith(QLatin1Char('H')))
            e->SetTipo(teHoras);
        else if (tipo.startsWith(QLatin1Char('R')))
            e->SetTipo(teReferencia);
        else if (tipo.startsWith(QLatin1Char('V')))
            e->SetTipo(teValor);
        e->SetTipoIndice(q.asString(QStringLiteral("TIPOINDICE")).trimmed().toUpper().startsWith(QLatin1Char('F'))
                             ? tidEvFracao
                             : tidEvIndice);
        const QString distribuicao = q.asString(QStringLiteral("TIPO_CALCULO_CC")).trimmed();
        if (distribuicao == QLatin1String("1"))
            e->SetDistribuicaoCentroCusto(dccValorIntegral);
        else if (distribuicao == QLatin1String("2"))
            e->SetDistribuicaoCentroCusto(dccBaseTotalRateada);
        else
            e->SetDistribuicaoCentroCusto(dccBaseDoCentroCusto);
        // Null becomes the neutral 1, but a stored zero is kept: a zero denominator loads normally
        // and is reported when a fraction event is calculated.
        e->SetIndice(q.isNull(QStringLiteral("INDICE")) ? 1.0 : q.asCurrency(QStringLiteral("INDICE")).toDouble());
        e->SetNumerador(q.isNull(QStringLiteral("NUMERADOR")) ? 1.0 : double(q.asInt64(QStringLiteral("NUMERADOR"))));
        e->SetDenominador(q.isNull(QStringLiteral("DENOMINADOR")) ? 1.0
                                                                  : double(q.asInt64(QStringLiteral("DENOMINADOR"))));
        e->SetImprimeReferencia(q.asString(QStringLiteral("EMITE_REFER")) == QLatin1String("S"));
        // An average is loaded as not proportional, whatever its column says.
        e->SetProporcional(e->TipoDeMedia() == temNenhum && q.asString(QStringLiteral("PROPORCIONAL")) == QLatin1String("S"));

        const int64_t substituta = Int64FieldWithNull(q, QStringLiteral("ID_EV_TABVALORES"));
        // Order of choice for the value tables: the substitute event's, then, for an average,
        // those of the event it averages, then the event's own.
        int64_t tabelas = ID;
        if (!IsNaoDefinido(substituta)) {
            e->SetIDEventoSubsTabelaValores(substituta);
            tabelas = substituta;
        } else if (e->TipoDeMedia() != temNenhum && !IsNaoDefinido(e->IDEventoOriginal())) {
            tabelas = e->IDEventoOriginal();
        }
        e->SetEventoFaixas(EventoFaixasCache->GetEventoFaixas(tabelas));
        unico = q.asString(QStringLiteral("UNICO")) == QLatin1String("S");
    }

    // Both calls need the id, the average kind and the original event, which were set above.
    e->SetEventosDeDependencia(ComposicaoCache->GetComposicao(e.get()));
    e->SetEventosDeIncidencia(IncidenciaCache->GetIncidencia(e.get()));

    TEvento* definicao = e.get();
    if (Add(definicao) < 0)
        return FindEvento(ID);  // loaded meanwhile through its own links
    e.release();
    IndiceCodigo->Add(definicao);
    // Grouping definitions, not marked as unique, stay out of this index; definicaoDoSistema
    // refuses them as an answer.
    if (!IsNaoDefinido(definicao->IDEventoSistema()) && unico)
        IndiceSistema->Add(definicao);
    // The cache is not a cost centre, so this records the owner without linking definitions to one
    // another.
    definicao->SetOwner(this);
    return definicao;
}

// The index knows only definitions loaded so far. On a miss the database supplies the id and
// GetEvento does the loading, which also enters the definition in the index; an unknown code gives
// nullptr.
TEvento* TEventosCache::GetEventobyCODIGO(const QString& Codigo)
{
    if (TEvento* definicao = IndiceCodigo->FindEvento(Codigo))
        return definicao;
    const QVariant id = vcl::selectValue(DataLink->Transaction(),
                                         QStringLiteral("select ID,CODIGO from FP_EVENTOS WHERE CODIGO=:CODIGO"),
                                         {{QStringLiteral("CODIGO"), Codigo}});
    return id.isNull() ? nullptr : GetEvento(id.toLongLong());
}

TEvento* TEventosCache::GetEventobySISTEMA(int64_t IDEventoSistema)
{
    return definicaoDoSistema(IDEventoSistema, true);
}

// Differs from GetEventobySISTEMA for a number with no event configured: nullptr here, an
// exception there. A number that does not exist, or one that leads to a grouping event, throws in
// both.
TEvento* TEventosCache::GetEventoConfigurado(int64_t IDEventoSistema)
{
    return definicaoDoSistema(IDEventoSistema, false);
}

TEvento* TEventosCache::definicaoDoSistema(int64_t IDEventoSistema, bool Exigida)
{
    if (TEvento* definicao = IndiceSistema->FindEvento(IDEventoSistema))
        return definicao;
    // Remembers "not configured" as -1 too, so repeated optional lookups do not go back to the
    // database.
    if (const auto lido = m_configurado.find(IDEventoSistema); lido != m_configurado.end()) {
        if (!IsNaoDefinido(lido->second))
            return GetEvento(lido->second);
        if (!Exigida)
            return nullptr;
        // Not cached as an answer: the message below needs the catalogue's path.
    }
    int64_t id = NaoDefinido;
    {
        vcl::Query& q = *m_sistema;
        const TFechaQuery fecha(q);
        q.setParam(QStringLiteral("sysid"), qint64(IDEventoSistema));
        q.open();
        if (!q.next())
            throw EEventoSistemaAssociado(QStringLiteral("Evento de sistema: %1 não existe!").arg(IDEventoSistema));
        const QString caminho = q.asString(QStringLiteral("PATH"));
        if (q.isNull(QStringLiteral("ID"))) {
            // When a required lookup reads the row again, emplace leaves the entry already stored
            // as it is.
            m_configurado.emplace(IDEventoSistema, NaoDefinido);
            if (!Exigida)
                return nullptr;
            throw EEventoSistemaAssociado(QStringLiteral("Evento de sistema: ") + caminho + QStringLiteral(" não associado!"));
        }
        if (q.asString(QStringLiteral("UNICO")) != QLatin1String("S"))
            throw EEventoSistemaAssociado(QStringLiteral("Evento de sistema: ") + caminho + QStringLiteral(" é agrupador!"));
        id = q.asInt64(QStringLiteral("ID"));
    }
    // Stored only after the checks above, so a refused number is read and refused again next time.
    m_configurado.emplace(IDEventoSistema, id);
    return GetEvento(id);
}

int64_t TEventosCache::GetIDEventoSistema(int64_t IDEventoSistema)
{
    const TEvento* definicao = GetEventobySISTEMA(IDEventoSistema);
    return definicao ? definicao->ID() : NaoDefinido;
}

// Returns a new event without owner or amounts, which the caller must add to a list or free. A
// null definition raises EEventoInesistente, which the lookups by code and by system number turn
// into their own messages.
TEvento* TEventosCache::copia(const TEvento* Definicao)
{
    if (!Definicao)
        throw EEventoInesistente(QStringLiteral("Evento Inexistente."));
    std::unique_ptr<TEvento> copia;
    try {
        // The copy is created the same way as the definition, so a system event keeps its special
        // behaviour; the property copy alone would not carry that over.
        copia.reset(IsNaoDefinido(Definicao->IDEventoSistema()) ? new TEvento()
                                                                 : CriaEventoSistema(Definicao->IDEventoSistema(), Critica));
        Definicao->CopiarPropriedadesPara(copia.get());
    } catch (const std::exception&) {
        throw EEventoAlocation(QStringLiteral("Erro ao alocação de evento."));
    }
    return copia.release();
}

// Both an undefined id and an id without a row end in EEventoInesistente, since GetEvento gives
// nullptr for either.
TEvento* TEventosCache::getCopyOfEvento(int64_t ID)
{
    return copia(GetEvento(ID));
}

TEvento* TEventosCache::getCopyOfEventobyCODIGO(const QString& Codigo)
{
    try {
        return copia(GetEventobyCODIGO(Codigo));
    } catch (const EEventoInesistente&) {
        throw EEventoAlocation(QStringLiteral("Evento ") + Codigo + QStringLiteral(" Inexistente."));
    }
}

TEvento* TEventosCache::getCopyOfEventobySISTEMA(int64_t IDEventoSistema)
{
    try {
        return copia(GetEventobySISTEMA(IDEventoSistema));
    } catch (const EEventoInesistente&) {
        // The catalogue is queried only on this failure path, to name the group, subgroup and
        // event in the message. Without a matching row the message ends after its first line.
        auto q = DataLink->GetaQuery();
        q->setSql(QStringLiteral(
            "select G.descricao Grupo, SB.descricao subgrupo, S.descricao from fp_eventos_sistema S inner join "
            "fp_eventos_sistema_subgrupo SB on (S.id_subgrupo = SB.id) inner join fp_eventos_sistema_grupos G on "
            "(SB.id_grupo = G.id) where S.codigo = :cod"));
        q->setParam(QStringLiteral("cod"), qint64(IDEventoSistema));
        q->open();
        QString texto;
        if (q->next())
            texto = QStringLiteral("Grupo: ") + q->asString(QStringLiteral("GRUPO")) + QStringLiteral("\rSubgrupo: ")
                    + q->asString(QStringLiteral("SUBGRUPO")) + QStringLiteral("\rEvento: ")
                    + q->asString(QStringLiteral("DESCRICAO"));
        throw EEventoAlocation(QStringLiteral("Erro na configuração do evento de sistema:\r") + texto);
    }
}
