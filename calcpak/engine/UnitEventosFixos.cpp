/*
 * Reads the fixed events of an employee or a company and puts those that apply into a payroll
 * calculation. Le groups the rows into one item per event holding its dated periods, whose option
 * columns become conditions. LoadEventos2Calculo picks the period in force for each event, and
 * LoadEvento2Calculo branches on the kind of payment; the branches scale and add the amounts
 * through Adiciona. They also write to EventosAssociados, which LoadEventos2Calculo must have set
 * first. RemuneracaoFixa chooses periods the same way but only sums their amounts.
 */
#include "engine/UnitEventosFixos.h"

#include "calculo/UnitArredondamento.h"
#include "calculo/UnitDataLinkCalculo.h"
#include "calculo/Unitclasseerros.h"
#include "db/FbDatabase.h"
#include "engine/UnitCalculo.h"
#include "engine/UnitCalculos.h"
#include "engine/UnitEmpresa.h"
#include "engine/UnitEvento.h"
#include "engine/UnitFolha.h"
#include "engine/UnitFontesCalculo.h"
#include "engine/UnitFuncionario.h"

namespace {

// A yes/no column gives its condition on 'S'.
struct ColunaSN {
    const char* coluna;
    TCondicaoCalculoEventoFixo condicao;
};

// An option column gives the first, second or third condition of its group on '0', '1', '2'.
struct ColunaOpcao {
    const char* coluna;
    TCondicaoCalculoEventoFixo primeira;
};

// Each entry names its own condition, so the order here is free. The month enumerators themselves
// must stay consecutive from cefJaneiro, because the month tests add the month minus one.
const ColunaSN ColunasSN[] = {
    {"JANEIRO", cefJaneiro},     {"FEVEREIRO", cefFevereiro}, {"MARCO", cefFMarco},     {"ABRIL", cefFAbril},
    {"MAIO", cefFMaio},          {"JUNHO", cefJunho},         {"JULHO", cefJulho},      {"AGOSTO", cefAgosto},
    {"SETEMBRO", cefSetembro},   {"OUTUBRO", cefOutubro},     {"NOVEMBRO", cefNovembro}, {"DEZEMBRO", cefDezembro},
    {"CALC_ADIANTAMENTO", cefAdiantamento}, {"ZERA_LANCAMENTO", cefZeraValorLancamento},
};

// Alcanca reaches these conditions by adding the employee's category to cefCalculaFuncionario, so
// the five enumerators must stay consecutive and in category order.
const ColunaSN ColunasCategoria[] = {
    {"CALCULAFUNCIONARIO", cefCalculaFuncionario}, {"CALCULASOCIO", cefCalculaSocio},
    {"CALCULAAUTONOMO", cefCalculaAutonomo},       {"CALCULADOMESTICA", cefCalculaDomestica},
    {"CALCULAESTAGIARIO", cefCalculaEstagiario},
};

// Only the first condition of each group is named; '1' and '2' set the two enumerators after it.
// Inserting an enumerator inside a group would shift the meaning of the stored options.
const ColunaOpcao ColunasOpcao[] = {
    {"CALC_MENSAL_ADMISSAO", cefNaoCalcMesAdmissao},
    {"CALC_MENSAL_MESFERIAS", cefNaoCalcMesFerias},
    {"CALC_MENSAL_AFASTAMENTO", cefNaoCalcMesAfastamento},
    {"CALC_RESCISAO", cefNaoCalcMesRescisao},
    {"CALC_13", cefEventoNao13},
    {"TIPO_CALC_13_SALARIO", cefNao13},
    {"TIPO_CALC_13_INDENIZADO", cefNao13Indenizado},
    {"TIPO_CALC_FERIAS", cefNaoFerias},
    {"TIPO_CALC_FERIAS_RESCISAO", cefNaoFeriasRescisao},
    {"TIPO_CALC_AVISO_INDENIZADO", cefNaoAvisoIndenizado},
};

vcl::Currency moedaOuZero(const vcl::Query& Query, const QString& Campo)
{
    return Query.isNull(Campo) ? vcl::Currency() : Query.asCurrency(Campo);
}

// The kind of a complement is that of the payment it complements.
TTipoPagamento tipoBase(TTipoPagamento Tipo)
{
    return EhComplemento(Tipo) ? GetTipoPagamentoDoComplemento(Tipo) : Tipo;
}

// A date that fails isDateTime matches no month, so an unset date cannot pair with another unset
// one. The day is ignored.
bool mesmoMes(const TDateTime& a, const TDateTime& b)
{
    return a.isDateTime() && b.isDateTime() && a.date().year() == b.date().year()
           && a.date().month() == b.date().month();
}

// A property name followed by its value. Callers that pass an empty list leave the property
// unstated, which is not the same as passing false.
QVariantList proporcional(bool Valor)
{
    return {QStringLiteral("Proporcional"), Valor};
}

}  // namespace

// --- one period ---------------------------------------------------------------------------------

TEventoFixoConfig::TEventoFixoConfig(const vcl::Query& Query, bool ComCategorias)
{
    DataInicial = TDateTime(Query.asDate(QStringLiteral("DATA_INICIAL")));
    // the last day of a period holds the whole day, as the calculation's period ends at its close
    if (!Query.isNull(QStringLiteral("DATA_FINAL")))
        DataFinal = TDateTime(Query.asDate(QStringLiteral("DATA_FINAL"))).endOfDay();
    // A null amount becomes zero here, and Adiciona later hands a zero on as undefined.
    Referencia = moedaOuZero(Query, QStringLiteral("REFERENCIA"));
    Valor = moedaOuZero(Query, QStringLiteral("VALOR"));
    for (const ColunaSN& c : ColunasSN)
        if (Query.asString(QLatin1String(c.coluna)) == QLatin1String("S"))
            Condicoes.set(c.condicao);
    for (const ColunaOpcao& c : ColunasOpcao) {
        const QString opcao = Query.asString(QLatin1String(c.coluna));
        // Any other text, an empty one included, sets none of the group's three conditions, so the
        // loading code has to cope with a group that has no option at all. For CALC_RESCISAO, '2'
        // sets cefNaoCalcMesRescisao + 2.
        if (opcao.size() == 1 && opcao[0] >= QLatin1Char('0') && opcao[0] <= QLatin1Char('2'))
            Condicoes.set(c.primeira + (opcao[0].unicode() - '0'));
    }
    // Only the company's query selects these columns; the employee's query does not have them to
    // read.
    if (ComCategorias)
        for (const ColunaSN& c : ColunasCategoria)
            if (Query.asString(QLatin1String(c.coluna)) == QLatin1String("S"))
                Condicoes.set(c.condicao);
}

bool TEventoFixoConfig::Contem(const TDateTime& Data) const
{
    // Both ends belong to the period, and as DataFinal is moved to the end of its day, any time on
    // the last day is still inside.
    return !(Data < DataInicial) && !(DataFinal < Data);
}

// --- one fixed event ----------------------------------------------------------------------------

TEventoFixo::TEventoFixo(const vcl::Query& Query) : TListSorted(true)
{
    // two groups of a company may hold the same event from the same day
    SetDuplicates(true);
    // The event's own ids are taken from the first of its rows that Le meets; its later rows only
    // contribute periods.
    IDEvento = Query.asInt64(QStringLiteral("ID_EVENTO"));
    IDEventoMediaFerias = Int64FieldWithNull(Query, QStringLiteral("ID_EVENTOMEDIA_FERIAS"));
    IDEventoMedia13 = Int64FieldWithNull(Query, QStringLiteral("ID_EVENTOMEDIA_13"));
    IDEventoMediaAvisoIndenizado = Int64FieldWithNull(Query, QStringLiteral("ID_EVENTOMEDIA_AVIND"));
    IDEventoMediaFeriasRescisao = Int64FieldWithNull(Query, QStringLiteral("ID_EVENTOMEDIA_FERIASRESC"));
    IDEventoMedia13Indenizado = Int64FieldWithNull(Query, QStringLiteral("ID_EVENTOMEDIA_13IND"));
}

int TEventoFixo::Compare(const TObject* Item1, const TObject* Item2) const
{
    const auto* a = static_cast<const TEventoFixoConfig*>(Item1);
    const auto* b = static_cast<const TEventoFixoConfig*>(Item2);
    return a->DataInicial < b->DataInicial ? -1 : (b->DataInicial < a->DataInicial ? 1 : 0);
}

int TEventoFixo::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    const auto* config = static_cast<const TEventoFixoConfig*>(Item);
    const TDateTime data = Params.value(0).value<TDateTime>();
    // Inside a period the answer is 0 wherever the date falls. With overlapping periods the
    // answers need not follow the sort order: for January to December and February to March, a
    // June date gives 0 and then 1. GetEventoConfig therefore scans instead of using a binary
    // search.
    if (config->Contem(data))
        return 0;
    return data < config->DataInicial ? -1 : 1;
}

// With periods January to December and March to April, a March date gets the second and a June
// date the first. Between two periods that start on the same day and both hold the date, the one
// later in the list wins. The result is nullptr when no period holds the date.
TEventoFixoConfig* TEventoFixo::GetEventoConfig(const TDateTime& Data) const
{
    // Periods may overlap, so the search looks at each of them, the latest start first.
    for (int i = Count() - 1; i >= 0; --i)
        if (GetItems(i)->Contem(Data))
            return GetItems(i);
    return nullptr;
}

// --- the lists ----------------------------------------------------------------------------------

TEventosFixos::TEventosFixos() : TListSorted(true) {}

int TEventosFixos::Compare(const TObject* Item1, const TObject* Item2) const
{
    return CompareValues<qint64>(static_cast<const TEventoFixo*>(Item1)->IDEvento,
                                 static_cast<const TEventoFixo*>(Item2)->IDEvento);
}

int TEventosFixos::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    return CompareParametro<qint64>(Params, static_cast<const TEventoFixo*>(Item)->IDEvento);
}

TEventoFixo* TEventosFixos::FindEvento(int64_t ID) const
{
    const int i = FindObjectbyParameter({qint64(ID)});
    return i < 0 ? nullptr : GetItems(i);
}

// Expects an opened query not yet advanced. A run of rows of one event is handled without
// searching, and an event that turns up again after others is found by FindEvento, so rows need
// not arrive grouped.
void TEventosFixos::Le(vcl::Query& Query, bool DaEmpresa)
{
    TEventoFixo* atual = nullptr;
    while (Query.next()) {
        const int64_t id = Query.asInt64(QStringLiteral("ID_EVENTO"));
        if (!atual || atual->IDEvento != id) {
            atual = FindEvento(id);
            if (!atual) {
                atual = DaEmpresa ? static_cast<TEventoFixo*>(new TEventoFixoEmpresa(Query))
                                  : static_cast<TEventoFixo*>(new TEventoFixoFuncionario(Query));
                // The event can go into the sorted list before it has periods, because its sort
                // key, IDEvento, was set by the constructor.
                Add(atual);
            }
        }
        atual->Add(new TEventoFixoConfig(Query, DaEmpresa));
    }
}

void TEventosFixos::LoadEventos2Calculo(TCalculo* Calculo, TListaEventosAssociados* Associados)
{
    // Set before the loop because the branches write to the list through this member. The pointer
    // is kept after the call, until the next load replaces it.
    EventosAssociados = Associados;
    for (int i = 0; i < Count(); ++i) {
        TEventoFixo* fixo = GetItems(i);
        // The period must hold DataFimReferencia: one that closes earlier in the month is not
        // chosen, even though it covered part of it. A null period is passed on and dropped by
        // LoadEvento2Calculo.
        LoadEvento2Calculo(fixo, fixo->GetEventoConfig(Calculo->DataFimReferencia), Calculo);
    }
}

// Adds an event, which may be the averages event rather than the fixed one, with the period's
// reference and amount multiplied by Numerador / Denominador.
void TEventosFixos::Adiciona(TCalculo* Calculo, int64_t IDEvento, const TEventoFixoConfig* Config,
                             const QVariantList& Propriedades, const TValorExato& Numerador,
                             const TValorExato& Denominador)
{
    vcl::Currency referencia = NaoDefinidoCurrency;
    vcl::Currency valor;
    // With the flag set the event goes in with an undefined reference and an amount of zero.
    // Without it, a part that rounds to zero is passed as undefined instead.
    if (!Config->Tem(cefZeraValorLancamento)) {
        const auto parte = [&](vcl::Currency x) {
            // Multiplies first and rounds once, at the end: 1000.00 for 10 of 30 days gives
            // 333.33.
            const vcl::Currency v = (TValorExato(x) * Numerador / Denominador).Arredonda(2);
            return v.isZero() ? NaoDefinidoCurrency : v;
        };
        referencia = parte(Config->Referencia);
        valor = parte(Config->Valor);
    }
    // Has to be asked before the add, after which a new event could not be told from one that was
    // already there.
    const bool novo = !Calculo->HaveEvento(IDEvento);
    Calculo->AddEvento2TodosCentrosCusto(IDEvento, Propriedades, referencia, valor, NaoDefinidoCurrency);
    // a share of the month's amount keeps its exact value for what takes a share of it in turn,
    // and each cost centre its share of the month's amount for an hour's or a day's value
    if (!novo || IsNaoDefinido(valor))
        return;
    for (int i = 0; i < Calculo->Count(); ++i)
        if (TEvento* e = Calculo->GetItems(i)->FindEvento(IDEvento)) {
            // The unrounded share is the whole amount, so it is set only when a single cost centre
            // carries it.
            if (Calculo->Count() == 1)
                e->SetValorExato(TValorExato(Config->Valor) * Numerador / Denominador);
            // Takes the full Config->Valor and not the fraction: when 333.33 of 1000.00 is paid,
            // the monthly value is still worked out from 1000.00.
            e->SetValorMensal(Calculo->ParteDoCentroCusto(Calculo->GetItems(i), IDEvento, Config->Valor));
        }
}

// Serves the two ways temMedia can be false. A missing definition raises and stops the load, while
// a definition without an averages event only records a warning and the calculation goes on.
void TEventosFixos::AvisaSemMedia(TCalculo* Calculo, const TEvento* Definicao, const QString& Mensagem)
{
    if (!Definicao)
        throw EEventoInesistente(QStringLiteral("Evento Inexistente."));
    Calculo->RegistraAviso(QStringLiteral("Evento ") + Definicao->codigo() + QStringLiteral("-") + Definicao->Descricao()
                           + Mensagem);
}

void TEventosFixos::LoadEvento2Calculo(TEventoFixo* Fixo, TEventoFixoConfig* Config, TCalculo* Calculo)
{
    if (!Config)
        return;
    const int mes = Calculo->DataReferencia.date().month();
    // March tests cefJaneiro + 2. The range test comes first because an invalid QDate has month 0,
    // which would address the enumerator before cefJaneiro.
    const bool noMes = mes >= 1 && mes <= 12 && Config->Tem(TCondicaoCalculoEventoFixo(cefJaneiro + mes - 1));
    // noMes gates only the advance and the monthly payment. Carrega13 and CarregaFerias do not
    // look at the month's condition, and CarregaRescisao tests it itself for one of its two parts.
    switch (tipoBase(Calculo->Tipo)) {
    case tpAdiantamento:
        if (Config->Tem(cefAdiantamento) && noMes)
            Adiciona(Calculo, Fixo->IDEvento, Config, {});
        break;
    case tpMensal: {
        if (!noMes)
            break;
        // The first situation the period has an option for decides: termination, vacation,
        // leave, admission.
        struct Situacao {
            bool vale;
            TCondicaoCalculoEventoFixo nao;  // then Integral, then Proporcional
        };
        TFuncionario* funcionario = Calculo->Funcionario;
        const Situacao situacoes[] = {
            {mesmoMes(funcionario->DATA_DESLIGAMENTO, Calculo->DataReferencia), cefNaoCalcMesRescisao},
            {Calculo->GetFerias()->Count() > 0, cefNaoCalcMesFerias},
            {Calculo->GetAfastamentos()->Count() > 0, cefNaoCalcMesAfastamento},
            {mesmoMes(funcionario->GetDataAdmissao(), Calculo->DataReferencia), cefNaoCalcMesAdmissao},
        };
        // A situation that applies but has no option set passes the decision to the next one. For
        // someone on vacation in the month of admission, a vacation option '0' leaves the event
        // out even when the admission option is '1'.
        for (const Situacao& s : situacoes) {
            if (!s.vale)
                continue;
            if (Config->Tem(TCondicaoCalculoEventoFixo(s.nao + 1))) {
                Adiciona(Calculo, Fixo->IDEvento, Config, proporcional(false));
                return;
            }
            if (Config->Tem(TCondicaoCalculoEventoFixo(s.nao + 2))) {
                Adiciona(Calculo, Fixo->IDEvento, Config, proporcional(true));
                return;
            }
            if (Config->Tem(s.nao))
                return;
        }
        // Reached when no situation applies, or when none that applies has an option.
        Adiciona(Calculo, Fixo->IDEvento, Config, {});
        break;
    }
    case tp13Salario: Carrega13(Fixo, Config, Calculo); break;
    case tpFerias: CarregaFerias(Fixo, Config, Calculo); break;
    case tpRescisao: CarregaRescisao(Fixo, Config, Calculo); break;
    default: break;  // weekly, fortnightly and one-off payments take no fixed event
    }
}

void TEventosFixos::Carrega13(TEventoFixo* Fixo, TEventoFixoConfig* Config, TCalculo* Calculo)
{
    bool algumaOpcao = false;
    // An event with no condition in this range is left out quietly, before a missing averages
    // event could cause a warning and before the Sequencia 2 step at the end.
    for (int c = cefNao13; c <= cefMedia13Indenizado; ++c)
        algumaOpcao = algumaOpcao || Config->Tem(TCondicaoCalculoEventoFixo(c));
    if (!algumaOpcao)
        return;
    // A calculation of another class gives null here; it is then treated as not indemnified and
    // with zero months.
    auto* decimo = dynamic_cast<TCalculo13Salario*>(Calculo);
    const bool indenizado = Calculo->NaRescisao && decimo && decimo->Indenizado;
    const TCondicaoCalculoEventoFixo integral = indenizado ? cefIntegral13Indenizado : cefIntegral13;
    const TCondicaoCalculoEventoFixo nao = indenizado ? cefNao13Indenizado : cefNao13;
    // This id, read with the fixed event, is the one added below. The id from the event's
    // definition only decides whether an averages event exists.
    const int64_t mediaDoFixo = indenizado ? Fixo->IDEventoMedia13Indenizado : Fixo->IDEventoMedia13;
    const QString mensagem = indenizado ? QStringLiteral(", não tem evento de média de 13º indenizado")
                                        : QStringLiteral(", não tem evento de média de 13º");
    const TEvento* definicao = Calculo->EventosCache->GetEvento(Fixo->IDEvento);
    const bool vencimento = definicao && definicao->Classe() == ceVencimento;
    const int64_t mediaDaDefinicao =
        definicao ? (indenizado ? definicao->IDEventoMedia13Indenizado() : definicao->IDEventoMedia13()) : NaoDefinido;
    // Only a ceVencimento event needs an averages event. Other classes pass without one, so they
    // cause no warning, and the integral branch then adds nothing for them.
    const bool temMedia = definicao && (!vencimento || !IsNaoDefinido(mediaDaDefinicao));

    if (Config->Tem(integral)) {
        if (!temMedia) {
            AvisaSemMedia(Calculo, definicao, mensagem);
        } else if (vencimento) {
            // the 13th a termination pays is the whole of its twelfths, never a first instalment
            const int meses = decimo ? decimo->MesesDireito : 0;
            // With 1200.00 and 10 months, Sequencia 1 outside a termination gives 10/24, or
            // 500.00; Sequencia 2, or any termination, gives 10/12, or 1000.00. Another Sequencia
            // adds nothing, though the event is still noted as associated.
            if (Calculo->Sequencia == 1 && !Calculo->NaRescisao)
                Adiciona(Calculo, mediaDoFixo, Config, proporcional(false), meses, 24);
            else if (Calculo->Sequencia == 2 || Calculo->NaRescisao)
                Adiciona(Calculo, mediaDoFixo, Config, proporcional(false), meses, 12);
            EventosAssociados->add(Fixo->IDEvento);
        }
    } else if (Config->Tem(nao)) {
        // The option not to take averages is a settled choice, so no averages event is looked for
        // and no warning is given.
        EventosAssociados->add(Fixo->IDEvento);
    } else if (!temMedia) {
        // Neither the integral nor the negative option is set for this kind of 13th, so nothing is
        // added here and only a missing averages event is reported.
        AvisaSemMedia(Calculo, definicao, mensagem);
    }

    // Independent of the averages above: the fixed event itself enters the 13th only in Sequencia
    // 2, so one run can add both the averages event and the event. If both options were set, the
    // integral one would win.
    if (Calculo->Sequencia == 2) {
        if (Config->Tem(cefEventoIntegral13))
            Adiciona(Calculo, Fixo->IDEvento, Config, proporcional(false));
        else if (Config->Tem(cefEventoProporcional13))
            Adiciona(Calculo, Fixo->IDEvento, Config, proporcional(true));
    }
}

void TEventosFixos::CarregaFerias(TEventoFixo* Fixo, TEventoFixoConfig* Config, TCalculo* Calculo)
{
    bool algumaOpcao = false;
    for (int c = cefNaoFerias; c <= cefMediaFeriasRescisao; ++c)
        algumaOpcao = algumaOpcao || Config->Tem(TCondicaoCalculoEventoFixo(c));
    if (!algumaOpcao)
        return;
    // Vacation paid inside a termination has its own option group, averages event and warning
    // text; this flag selects all three, so they must be switched together.
    const bool rescisao = Calculo->NaRescisao;
    const TEvento* definicao = Calculo->EventosCache->GetEvento(Fixo->IDEvento);
    const bool vencimento = definicao && definicao->Classe() == ceVencimento;
    const int64_t mediaDaDefinicao =
        definicao ? (rescisao ? definicao->IDEventoMediaFeriasRescisao() : definicao->IDEventoMediaFerias()) : NaoDefinido;
    const bool temMedia = definicao && (!vencimento || !IsNaoDefinido(mediaDaDefinicao));
    const QString mensagem = rescisao ? QStringLiteral(", não tem evento de média de férias recisao")
                                      : QStringLiteral(", não tem evento de média de férias");
    if (Config->Tem(rescisao ? cefIntegralFeriasRescisao : cefIntegralFerias)) {
        if (!temMedia) {
            AvisaSemMedia(Calculo, definicao, mensagem);
        } else if (vencimento && rescisao) {
            // each vacation a termination pays takes the month's amount for its days (its twelfths)
            const auto* ferias = dynamic_cast<const TCalculoFerias*>(Calculo);
            // Enjoyed and sold days count together over 30: 1500.00 for 15 days gives 750.00. A
            // calculation that is not a TCalculoFerias counts as 30 days and so takes the whole
            // amount.
            const vcl::Currency dias = ferias ? ferias->DiasTrabalhados + ferias->DiasAbonoPagos() : vcl::Currency::fromInt(30);
            Adiciona(Calculo, Fixo->IDEventoMediaFeriasRescisao, Config, {}, dias, 30);
            EventosAssociados->add(Fixo->IDEvento);
        } else if (vencimento) {
            FeriasPelosDias(Fixo, Config, Calculo);
            EventosAssociados->add(Fixo->IDEvento);
        }
    } else if (Config->Tem(rescisao ? cefNaoFeriasRescisao : cefNaoFerias)) {
        EventosAssociados->add(Fixo->IDEvento);
    } else if (!temMedia) {
        AvisaSemMedia(Calculo, definicao, mensagem);
    }
}

void TEventosFixos::FeriasPelosDias(TEventoFixo* Fixo, TEventoFixoConfig* Config, TCalculo* Calculo)
{
    // Each vacation, and each part of a split one, takes the month's amount for the days it pays
    // (CLT arts. 134 par. 1, 142 and 143): its enjoyed days in the additional's vacation event, the
    // days sold beside the abono's averages (2650), or with the enjoyed ones when the office
    // integrates those averages (parameter 130 '2') or has no event for them.
    const auto* ferias = dynamic_cast<const TCalculoFerias*>(Calculo);
    // Without a TCalculoFerias the defaults are 30 enjoyed days and none sold, which again gives
    // the whole month's amount.
    const vcl::Currency gozados = ferias ? ferias->DiasTrabalhados : vcl::Currency::fromInt(30);
    const vcl::Currency vendidos = ferias ? ferias->DiasAbonoPagos() : vcl::Currency();
    TEvento* abono = nullptr;
    // Event 2650 is looked up only when there are sold days, the amount is not to be zeroed and
    // the parameter is not '2'. The lookup covers the first cost centre only and may still find
    // nothing, which leaves abono null.
    if (vendidos > vcl::Currency() && !Config->Tem(cefZeraValorLancamento)
        && Calculo->ParametroNaData(130, Calculo->DataReferencia) != QLatin1String("2"))
        abono = Calculo->GetItems(0)->EventobySISTEMA(2650);
    // With 1500.00, 20 enjoyed and 10 sold days, the averages event takes 1000.00 when the abono's
    // event exists and the full 1500.00 when it does not, so the sold days are paid exactly once.
    Adiciona(Calculo, Fixo->IDEventoMediaFerias, Config, {}, abono ? gozados : gozados + vendidos, 30);
    // Adds to the amount already there instead of replacing it, because several fixed events may
    // each bring a share for the sold days; here that share is 500.00.
    if (abono)
        abono->SetValor(OuZero(abono->ReadFValor()) + (TValorExato(Config->Valor) * vendidos / 30).Arredonda(2));
}

void TEventosFixos::CarregaRescisao(TEventoFixo* Fixo, TEventoFixoConfig* Config, TCalculo* Calculo)
{
    const int mes = Calculo->DataReferencia.date().month();
    // The month's condition governs only the event's own amount. When it is not set, the notice's
    // average further down is still worked out.
    if (mes >= 1 && mes <= 12 && Config->Tem(TCondicaoCalculoEventoFixo(cefJaneiro + mes - 1))) {
        if (Config->Tem(cefIntegralMesRescisao))
            Adiciona(Calculo, Fixo->IDEvento, Config, proporcional(false));
        else if (Config->Tem(cefProporcionalMesRescisao))
            Adiciona(Calculo, Fixo->IDEvento, Config, proporcional(true));
    }
    // the notice's average only when the notice is indemnified ("2 - INDENIZADO", "3 - TRAB/ INDENI")
    const TDigitacaoRescisao* digitacao = Calculo->Funcionario->DigitacaoRescisao;
    // Without termination data, or with another kind of notice, the load ends here and no warning
    // about averages is given.
    if (!digitacao || (digitacao->TIPOAVISO != 1 && digitacao->TIPOAVISO != 2))
        return;
    const TEvento* definicao = Calculo->EventosCache->GetEvento(Fixo->IDEvento);
    const bool vencimento = definicao && definicao->Classe() == ceVencimento;
    const bool temMedia = definicao && (!vencimento || !IsNaoDefinido(definicao->IDEventoMediaAvisoIndenizado()));
    const QString mensagem = QStringLiteral(", não tem evento de média de Aviso Indenizado");
    if (Config->Tem(cefIntegralAvisoIndenizado)) {
        // the month's amount for the notice's days (CLT art. 487 par. 1)
        if (!temMedia)
            AvisaSemMedia(Calculo, definicao, mensagem);
        else if (vencimento) {
            // The days are not capped at 30, so the result can exceed the month's amount: 3000.00
            // with 33 days gives 3300.00.
            Adiciona(Calculo, Fixo->IDEventoMediaAvisoIndenizado, Config, {},
                     vcl::Currency::fromDouble(digitacao->DiasAvisoIndenizado()), 30);
            EventosAssociados->add(Fixo->IDEvento);
        }
    } else if (Config->Tem(cefNaoAvisoIndenizado)) {
        EventosAssociados->add(Fixo->IDEvento);
    } else if (!temMedia) {
        AvisaSemMedia(Calculo, definicao, mensagem);
    }
}

// --- the owners ---------------------------------------------------------------------------------

TEventosFixosFuncionario::TEventosFixosFuncionario(TFuncionario* Owner) : Owner(Owner)
{
    // Any failure while querying or building the list leaves as one error type. As the constructor
    // does not complete, a partly filled list is never seen by a caller.
    try {
        auto q = Owner->Owner->Folha->DataLink->GetaQuery();
        q->setSql(QStringLiteral(
            "select id_evento,data_inicial, data_final,referencia, valor,zera_lancamento,janeiro, fevereiro, marco, "
            "abril, maio, junho, julho,agosto, setembro, outubro, novembro, dezembro,calc_mensal_admissao, "
            "calc_mensal_mesferias, calc_mensal_afastamento,calc_adiantamento, calc_rescisao,tipo_calc_13_salario, "
            "tipo_calc_13_indenizado,tipo_calc_ferias, tipo_calc_ferias_rescisao,tipo_calc_aviso_indenizado, "
            "id_eventomedia_ferias,id_eventomedia_13,id_eventomedia_avind,id_eventomedia_feriasresc,"
            "id_eventomedia_13ind, CALC_13 from get_eventosfixosfuncionario(:idfunc)"));
        q->setParam(QStringLiteral("idfunc"), qint64(Owner->ID));
        q->open();
        Le(*q, false);
    } catch (const std::exception&) {
        throw EFixoFuncionarioTabelaError(QStringLiteral("Erro na tabela de fixos do funcionário."));
    }
}

TEventosFixosEmpresa::TEventosFixosEmpresa(TEmpresa* Owner, TDataLink* DataLink) : Owner(Owner)
{
    auto q = DataLink->GetaQuery();
    q->setSql(QStringLiteral(
        "select id_evento,data_inicial,data_final,referencia,valor,zera_lancamento,janeiro,fevereiro,marco,abril,maio,"
        "junho,julho,agosto,setembro,outubro, novembro,dezembro,id_eventomedia_ferias,id_eventomedia_13,"
        "id_eventomedia_avind,id_eventomedia_feriasresc,id_eventomedia_13ind,calculafuncionario,calculasocio,"
        "calculaautonomo,calculadomestica,calculaestagiario, CALC_MENSAL_ADMISSAO, CALC_MENSAL_MESFERIAS, "
        "CALC_MENSAL_AFASTAMENTO, CALC_ADIANTAMENTO, CALC_RESCISAO, TIPO_CALC_13_SALARIO, TIPO_CALC_13_INDENIZADO, "
        "TIPO_CALC_FERIAS, TIPO_CALC_FERIAS_RESCISAO, TIPO_CALC_AVISO_INDENIZADO, CALC_13 from "
        "get_eventosfixosempresa(:IDEmpresa)"));
    q->setParam(QStringLiteral("IDEmpresa"), qint64(Owner->ID));
    q->open();
    // Passing true makes Le create company events and read the category columns. There is no catch
    // in this constructor, so an error reaches the caller as it was raised.
    Le(*q, true);
}

bool TEventosFixosEmpresa::Alcanca(const TEventoFixoConfig* Config, const TCalculo* Calculo) const
{
    const int categoria = Calculo->Funcionario->TIPO_SADE;
    // Category 0 tests cefCalculaFuncionario and category 4 the fourth enumerator after it. A
    // category outside 0 to 4 is reached by no company event, and the range test keeps the offset
    // within the group.
    return categoria >= 0 && categoria <= 4 && Config->Tem(TCondicaoCalculoEventoFixo(cefCalculaFuncionario + categoria));
}

void TEventosFixosEmpresa::LoadEvento2Calculo(TEventoFixo* Fixo, TEventoFixoConfig* Config, TCalculo* Calculo)
{
    // The null test must come first, since Alcanca reads the period's conditions.
    if (!Config || !Alcanca(Config, Calculo))
        return;
    TEventosFixos::LoadEvento2Calculo(Fixo, Config, Calculo);
}

// Sums the full monthly amounts, with no fraction for days or months, and changes nothing in the
// calculation. Vistos is shared between the sources, so the order in which they are called decides
// which one counts an event.
vcl::Currency TEventosFixos::RemuneracaoFixa(TCalculo* Calculo, std::set<int64_t>& Vistos) const
{
    vcl::Currency soma;
    const int mes = Calculo->DataReferencia.date().month();
    for (int i = 0; i < Count(); ++i) {
        const TEventoFixo* fixo = GetItems(i);
        // In the test that follows, the insert into Vistos comes last, so an event is marked only
        // after its period, month and category have passed. One refused on those grounds can still
        // count in a later source.
        const TEventoFixoConfig* config = fixo->GetEventoConfig(Calculo->DataFimReferencia);
        // an event the month pays stands for itself in the sources after this one, as in the load
        if (!config || !config->Tem(TCondicaoCalculoEventoFixo(cefJaneiro + mes - 1)) || !Alcanca(config, Calculo)
            || !Vistos.insert(fixo->IDEvento).second)
            continue;
        // The event is already marked at this point: one that is not ceVencimento, or whose amount
        // is zeroed, adds nothing and still keeps the same event out of the next source.
        const TEvento* definicao = Calculo->EventosCache->GetEvento(fixo->IDEvento);
        if (definicao && definicao->Classe() == ceVencimento && !config->Tem(cefZeraValorLancamento))
            soma += config->Valor;
    }
    return soma;
}

// The employee's list goes first, so its amount stands for an event both lists pay: 500.00 there
// and 300.00 in the company's list give 500.00, not 800.00. Either list may be absent and then
// adds nothing.
vcl::Currency RemuneracaoFixa(TCalculo* Calculo)
{
    std::set<int64_t> vistos;
    vcl::Currency soma;
    if (const TEventosFixosFuncionario* fixos = Calculo->Funcionario->GetEventosFixos())
        soma += fixos->RemuneracaoFixa(Calculo, vistos);
    if (Calculo->Funcionario->Empresa && Calculo->Funcionario->Empresa->EventosFixos)
        soma += Calculo->Funcionario->Empresa->EventosFixos->RemuneracaoFixa(Calculo, vistos);
    return soma;
}
