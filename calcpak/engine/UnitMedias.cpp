#include "engine/UnitMedias.h"

#include "calculo/UnitArredondamento.h"
#include "calculo/UnitCritica.h"
#include "calculo/UnitDataLinkCalculo.h"
#include "calculo/UnitDatas.h"
#include "calculo/Unitclasseerros.h"
#include "db/FbDatabase.h"
#include "engine/UnitCalculo.h"
#include "engine/UnitCalculos.h"
#include "engine/UnitPeriodoDoSalario.h"
#include "engine/UnitFolha.h"
#include "engine/UnitFontesCalculo.h"
#include "engine/UnitFuncionario.h"
#include "engine/UnitNaoConstruido.h"
#include "engine/UnitPagamentosFeitos.h"

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <tuple>

namespace {

// The stored amount of an event; a null one counts nothing.
vcl::Currency Gravado(vcl::Currency Valor)
{
    return IsNaoDefinido(Valor) ? vcl::Currency() : Valor;
}

// The key of a stored calculation in its month.
struct Chave {
    TDateTime Mes;
    int Codigo;
    int Sequencia;
    int Complemento;
};

Chave ChaveDe(const TCalculo* Calculo)
{
    return {InicioDoMes(Calculo->DataReferencia), GetCodigoFromTipoPagamentoN(Calculo->Tipo), Calculo->Sequencia,
            GetComplementoFromTipoPagamentoN(Calculo->Tipo)};
}

int ComparaChaves(const Chave& a, const Chave& b)
{
    if (int r = CompareValues(a.Mes, b.Mes))
        return r;
    if (int r = CompareValues(a.Codigo, b.Codigo))
        return r;
    if (int r = CompareValues(a.Sequencia, b.Sequencia))
        return r;
    return CompareValues(a.Complemento, b.Complemento);
}

// The kinds whose stored calculations give averages.
bool EntraNaMedia(TTipoPagamento Tipo)
{
    return (Tipo >= tpAdiantamento && Tipo <= tpQuinzenal) || (Tipo >= tpAvulso && Tipo <= tpComplementoQuinzenal)
           || Tipo == tpComplementoAvulso;
}

bool MesmoCalculo(const TCalculo* X, const TCalculo* C)
{
    return X->Tipo == C->Tipo && X->Sequencia == C->Sequencia && InicioDoMes(X->DataReferencia) == InicioDoMes(C->DataReferencia);
}

// What a stored calculation X of the month says against a new one C of kind 1 to 4: a message,
// only when X's sequence is above C's, or only when the sequences are equal. Other kinds say nothing.
enum TQuando { Sempre, Posterior, MesmaSequencia };
struct TRecusa {
    const char* Mensagem;  // null: they live together
    TQuando Quando = Sempre;
};

QString Incompatibilidade(const TCalculo* X, TCalculo* C)
{
    // the month's closing of a salary paid by a period comes after the period's payments
    if (const TPeriodoDoSalario* periodo = C->PeriodoFechado();
        periodo && (X->Tipo == periodo->Pagamento || X->Tipo == periodo->Complemento))
        return QString();
    static const char* const incompativeis = "Existem calculos incompativeis!";
    static const std::pair<TTipoPagamento, std::array<TRecusa, 4>> tabela[] = {
        {tpMensal,
         {{{"Já existe calculo mensal, não é possível calcular adiantamento!"},
           {"Já existe um calculo mensal!"},
           {incompativeis},
           {incompativeis}}}},
        {tpSemanal, {{{nullptr}, {incompativeis}, {"Existem calcuos posteriores a este!", Posterior}, {incompativeis}}}},
        {tpQuinzenal,
         {{{nullptr}, {incompativeis}, {incompativeis}, {"Existem calculos posteriores a este!", Posterior}}}},
        {tpComplementoAdiantamento,
         {{{"Já existe o calculo complementar, não é possível calcular adiantamento!"},
           {nullptr},
           {incompativeis},
           {incompativeis}}}},
        {tpComplementoMensal,
         {{{"Já existe calculo mensal, não é possível calcular o adiantamento!"},
           {"Já existe calculo complementar, não é possivel calcular o mensal!"},
           {incompativeis},
           {incompativeis}}}},
        {tpComplementoSemanal,
         {{{nullptr},
           {incompativeis},
           {"Já existe o calculo complementar, não é possível calcular o semanal!", MesmaSequencia},
           {incompativeis}}}},
        {tpComplementoQuinzenal,
         {{{nullptr},
           {incompativeis},
           {incompativeis},
           {"Já existe o calculo complementar, não é possível calcular o quinzenal!", MesmaSequencia}}}},
    };
    if (C->Tipo < tpAdiantamento || C->Tipo > tpQuinzenal)
        return QString();
    for (const auto& [tipo, colunas] : tabela) {
        if (tipo != X->Tipo)
            continue;
        const TRecusa& r = colunas[C->Tipo - tpAdiantamento];
        const bool vale = r.Quando == Sempre || (r.Quando == Posterior && X->Sequencia > C->Sequencia)
                          || (r.Quando == MesmaSequencia && X->Sequencia == C->Sequencia);
        return r.Mensagem && vale ? QString::fromUtf8(r.Mensagem) : QString();
    }
    return QString();
}

// The first instance of an event in the items of a list (calculations, or months), in list order;
// and all of them.
template <class Lista>
TEvento* PrimeiroEmCada(const Lista& L, int64_t ID)
{
    for (int i = 0; i < L.Count(); ++i)
        if (TEvento* e = L.GetItems(i)->FindEvento(ID))
            return e;
    return nullptr;
}

template <class Lista>
TListaEventos TodosEmCada(const Lista& L, int64_t ID)
{
    TListaEventos todos;
    for (int i = 0; i < L.Count(); ++i) {
        const TListaEventos deste = L.GetItems(i)->FindEventos(ID);
        todos.insert(todos.end(), deste.begin(), deste.end());
    }
    return todos;
}

}  // namespace

// --- the calculations of a month ------------------------------------------------------------------

TCalculosDoMes::TCalculosDoMes(TListaMensalCalculos* Lista, const TDateTime& Mes)
    : TListSorted(true), Lista(Lista), Mes(InicioDoMes(Mes))
{
}

int TCalculosDoMes::Compare(const TObject* Item1, const TObject* Item2) const
{
    return ComparaChaves(ChaveDe(static_cast<const TCalculo*>(Item1)), ChaveDe(static_cast<const TCalculo*>(Item2)));
}

// A date, a kind, a sequence and a kind for the complement flag.
int TCalculosDoMes::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    const auto tipo = TTipoPagamento(Params.value(1).toInt());
    const auto complemento = TTipoPagamento(Params.value(3).toInt());
    const Chave chave{InicioDoMes(Params.value(0).value<TDateTime>()), GetCodigoFromTipoPagamentoN(tipo),
                      Params.value(2).toInt(), GetComplementoFromTipoPagamentoN(complemento)};
    return ComparaChaves(chave, ChaveDe(static_cast<const TCalculo*>(Item)));
}

TCalculo* TCalculosDoMes::GetItems(int Index) const
{
    return ItemAs<TCalculo>(Index);
}

TEvento* TCalculosDoMes::FindEvento(int64_t ID) const
{
    return PrimeiroEmCada(*this, ID);
}

TListaEventos TCalculosDoMes::FindEventos(int64_t ID) const
{
    return TodosEmCada(*this, ID);
}

TEvento* TCalculosDoMes::FindEventobySISTEMA(int64_t IDEventoSistema) const
{
    TEventosCache* cache = Lista->EventosCache;
    return FindEvento(cache->GetEventobySISTEMA(IDEventoSistema)->ID());
}

TListaEventos TCalculosDoMes::FindEventosbySISTEMA(int64_t IDEventoSistema) const
{
    TEventosCache* cache = Lista->EventosCache;
    return FindEventos(cache->GetEventobySISTEMA(IDEventoSistema)->ID());
}

// --- the month context ------------------------------------------------------------------------------

TListaMensalCalculos::TListaMensalCalculos() : TListSorted(false) {}

TListaMensalCalculos::TListaMensalCalculos(bool OwnsObjects) : TListSorted(OwnsObjects) {}

TListaMensalCalculos::TListaMensalCalculos(TCalculo* Calculo) : TListSorted(false), Calculo(Calculo)
{
    EventosCache = Calculo->Folha->EventosCache;
    CalculoCache = Calculo->Funcionario->GetCalculoCache();
    const TTipoPagamento tipo = Calculo->Tipo;
    const bool doMes = tipo == tpMensal || tipo == tpSemanal || tipo == tpQuinzenal || tipo == tpRescisao;
    const auto mes = [this](const TDateTime& Mes, TTipoPagamento Tipo, int Sequencia, const TDateTime& Data) {
        TCalculosDoMes* calculos = CalculoCache->GetCalculos(Mes, Tipo, Sequencia, Data);
        Add(calculos);  // a month consulted twice is listed once
        return calculos;
    };
    TPagamentosFeitos& pagos = CalculoCache->PagamentosFeitos();
    const auto saldos = [this](const TPagoNoCalculo& X) {
        SaldoNegativoAnterior += X.SaldoNegativo;
        ArredondamentoAnterior += X.Arredondamento;
    };

    // the advances paid in the month
    if (tipo == tpMensal || tipo == tpRescisao) {
        mes(Calculo->DataReferencia, tpNenhum, -1, MinDateTime);
        AdiantamentoPago += pagos.Mes(Calculo->DataReferencia).Adiantamento;
    }
    if (!doMes) {
        // an advance beside the month's payroll stored before it would never be taken back
        if ((tipo == tpAdiantamento || tipo == tpComplementoAdiantamento) && Calculo->ValidaCalculosDoMes) {
            const TCalculosDoMes* doProprioMes =
                mes(Calculo->DataReferencia, tipo, Calculo->Sequencia, Calculo->DataReferencia);
            for (int i = 0; i < doProprioMes->Count(); ++i) {
                const TCalculo* X = doProprioMes->GetItems(i);
                if (MesmoCalculo(X, Calculo))
                    continue;
                if (const QString erro = Incompatibilidade(X, Calculo); !erro.isEmpty())
                    throw ECalculoCreateError(erro);
            }
        }
        return;
    }

    // the month's other calculations: compatible, and their balances taken back; a termination
    // that takes in the month's payroll removes it when stored, so that payroll's rounding and
    // negative balance were never paid and there is nothing to take back
    const bool tomaOMes = tipo == tpRescisao && Calculo->EventosLancados && Calculo->EventosLancados->TomaLancamentoDoMes;
    mes(Calculo->DataReferencia, tipo, Calculo->Sequencia, Calculo->DataReferencia);
    const std::vector<TPagoNoCalculo>& doProprioMes = pagos.Mes(Calculo->DataReferencia).Pagamentos;
    for (auto x = doProprioMes.rbegin(); x != doProprioMes.rend(); ++x) {
        const TCalculo* X = x->Calculo;
        if (MesmoCalculo(X, Calculo))
            continue;
        if (Calculo->ValidaCalculosDoMes) {
            const QString erro = Incompatibilidade(X, Calculo);
            if (!erro.isEmpty())
                throw ECalculoCreateError(erro);
        }
        if (X->Tipo != tp13Salario && X->Tipo != tpRescisao && !(tomaOMes && X->Tipo == tpMensal))
            saldos(*x);
    }

    // the month before: its 13th salary's balances, and the last payroll's
    const TDateTime mesAnterior = IncMonth(InicioDoMes(Calculo->DataReferencia), -1);
    mes(mesAnterior, tpNenhum, -1, MinDateTime);
    const std::vector<TPagoNoCalculo>& anterior = pagos.Mes(mesAnterior).Pagamentos;
    // a month paid by periods is closed by its monthly payroll, its last, which took back the
    // periods' balances
    const bool fechado = std::any_of(anterior.begin(), anterior.end(),
                                     [](const TPagoNoCalculo& x) { return x.Calculo->Tipo == tpMensal; });
    for (auto x = anterior.rbegin(); x != anterior.rend(); ++x) {
        const TTipoPagamento k = x->Calculo->Tipo;
        if (fechado && (k == tpSemanal || k == tpQuinzenal))
            continue;
        // the engagement a transfer left took back its own balances: each company its months
        if (!IsNaoDefinido(x->Calculo->VinculoAnterior))
            continue;
        if (x->SegundaParcela13) {
            SaldoNegativo13Anterior += x->SaldoNegativo13;
            Arredondamento13Anterior += x->Arredondamento13;
            continue;
        }
        saldos(*x);
        if (k == tpMensal || k == tpSemanal || k == tpQuinzenal || k == tpRescisao)
            break;
    }

    // a raise with retroactive effect: the differences of the months already paid
    const TDateTime retroativa = Calculo->GetDataRetroativa();
    const TDateTime dataSalario = Calculo->GetDataSalario();
    if (!retroativa.isDateTime() || !Calculo->CalculaComplementos || dataSalario < Calculo->DataInicioReferencia
        || dataSalario > Calculo->DataFimReferencia)
        return;
    const int meses = DiferencaEmMeses(retroativa, Calculo->DataReferencia) + 1;
    for (int m = 0; m < meses; ++m) {
        const TDateTime inicio = IncMonth(InicioDoMes(retroativa), m);
        const TCalculosDoMes* calculos = mes(inicio, tpNenhum, -1, MinDateTime);
        for (int i = 0; i < calculos->Count(); ++i) {
            TCalculo* X = calculos->GetItems(i);
            const TTipoPagamento k = X->Tipo;
            const bool diferenca = k == tpMensal || k == tpSemanal || k == tpQuinzenal || k == tpComplementoMensal
                                   || k == tpComplementoSemanal || k == tpComplementoQuinzenal;
            if (!diferenca || MesmoCalculo(X, Calculo) || !IsNaoDefinido(X->VinculoAnterior))
                continue;
            std::unique_ptr<TCalculoComplemento> complemento;
            try {
                complemento = std::make_unique<TCalculoComplemento>(
                    tpComplementoRetroativo, k, Calculo->Funcionario, X->DataReferencia, X->Sequencia, X->DataPagamento,
                    Calculo->DataReferencia, nullptr, nullptr, nullptr, X, false);
                complemento->ComplementaFerias = Calculo->ComplementaFerias;
                complemento->CalculoRetroativo();
            } catch (const EFolhaException& e) {
                throw ECalculoRetroativo(QStringLiteral("Calculo de complemento retroativo (")
                                         + inicio.date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("): ")
                                         + e.Message());
            } catch (const std::exception& e) {
                throw ECalculoRetroativo(QString::fromUtf8(e.what()));
            }
            // the competence's INSS is withheld apart, a legal deduction of the paying month's
            // income tax; any other deduction the raise grew lowers what the month owes
            const int64_t inss = Calculo->Funcionario->Direitos().INSS;
            for (int j = 0; j < complemento->Count(); ++j) {
                const TCentroCusto* cc = complemento->GetItems(j);
                for (int n = 0; n < cc->Count(); ++n) {
                    const TEvento* e = cc->GetItems(n);
                    const vcl::Currency valor = e->ReadFValor();
                    if (!(valor > vcl::Currency()))
                        continue;
                    if (e->Classe() == ceVencimento)
                        ComplementoVencimentos += valor;
                    else if (e->Classe() == ceDesconto && !IsNaoDefinido(inss) && e->IDEventoSistema() == inss)
                        ComplementoDescontos += valor;
                    else if (e->Classe() == ceDesconto)
                        ComplementoVencimentos -= valor;
                }
            }
            for (const TFeriaz* dias : complemento->FeriasNaoComplementadas())
                if (std::find(FeriasDasDiferencas.begin(), FeriasDasDiferencas.end(), dias->Calculo)
                    == FeriasDasDiferencas.end())
                    FeriasDasDiferencas.push_back(dias->Calculo);
        }
    }
}

TListaMensalCalculos::~TListaMensalCalculos() = default;

int TListaMensalCalculos::Compare(const TObject* Item1, const TObject* Item2) const
{
    return CompareValues(static_cast<const TCalculosDoMes*>(Item1)->Mes, static_cast<const TCalculosDoMes*>(Item2)->Mes);
}

int TListaMensalCalculos::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    return CompareValues(InicioDoMes(Params.value(0).value<TDateTime>()), static_cast<const TCalculosDoMes*>(Item)->Mes);
}

TCalculosDoMes* TListaMensalCalculos::FindCalculos(const TDateTime& Data) const
{
    const int i = FindObjectbyParameter({QVariant::fromValue(Data)});
    return i < 0 ? nullptr : GetItems(i);
}

TEvento* TListaMensalCalculos::FindEvento(int64_t ID) const
{
    return PrimeiroEmCada(*this, ID);
}

TListaEventos TListaMensalCalculos::FindEventos(int64_t ID) const
{
    return TodosEmCada(*this, ID);
}

void TListaMensalCalculos::LoadEventos2Calculo(TCalculo* Calculo)
{
    if (Calculo->GetnoMesDaRescisao())
        return;
    const std::pair<vcl::Currency, int64_t> montantes[] = {
        {AdiantamentoPago, 650},        {ArredondamentoAnterior, 2350},  {Arredondamento13Anterior, 6150},
        {SaldoNegativoAnterior, 2450},  {SaldoNegativo13Anterior, 6250}, {ComplementoVencimentos, 5250},
        {ComplementoDescontos, 5260},
    };
    for (const auto& [montante, sistema] : montantes)
        if (montante > vcl::Currency())
            Calculo->AddEvento2TodosCentrosCusto(EventosCache->GetIDEventoSistema(sistema), {}, NaoDefinidoCurrency,
                                                 montante, NaoDefinidoCurrency);
}

// --- the employee's stored calculations ----------------------------------------------------------------

TCalculoCache::TCalculoCache(TObject* Funcionario, TDataLink* DataLink, TCritica* Critica, TEventosCache* EventosCache)
    : TListaMensalCalculos(true), Funcionario(Funcionario), DataLink(DataLink), Critica(Critica)
{
    this->EventosCache = EventosCache;
    if (DataLink) {
        m_queryMes = DataLink->GetaQuery();
        // the contract's payments: the engagement's own, and those its transfers' origins paid
        // before the month it began
        m_queryMes->setSql(QStringLiteral(
            "select fp_movimento.id,fp_movimento.sequencia,fp_movimento.complemento,fp_movimento.data_ref,"
            "fp_movimento.datapagamento,fp_movimento.id_tp_pagamento,ge_help.codigo,fp_movimento.id_func_sade,"
            "fp_movimento.calcula_complementos,fp_movimento.efetivacao_data,fp_movimento.efetivacao_id_tp_pagamento,"
            "fp_movimento.efetivacao_sequencia,vinculo.id_empresa from VINCULOS_DO_CONTRATO(:id_func_sade) v inner join "
            "fp_movimento on fp_movimento.id_func_sade = v.ID inner join fp_funcionario_sade vinculo on vinculo.id = v.ID "
            "inner join ge_help on ge_help.id = fp_movimento.id_tp_pagamento where "
            "((fp_movimento.data_ref >= :data_refINI) and (fp_movimento.data_ref <= :data_refFIM)) and (v.ATE is null "
            "or fp_movimento.data_ref < v.ATE) order by datapagamento"));
        m_queryMovimento = DataLink->GetaQuery();
        m_queryMovimento->setSql(TCalculo::SqlGetMovimento);
    }
}

TCalculoCache::~TCalculoCache() = default;

TPagamentosFeitos& TCalculoCache::PagamentosFeitos()
{
    if (!m_pagamentosFeitos)
        m_pagamentosFeitos = std::make_unique<TPagamentosFeitos>(this);
    return *m_pagamentosFeitos;
}

const std::vector<TCalculoCache::Armazenado>& TCalculoCache::Armazenados(const QDate& Mes)
{
    if (const auto lidos = m_armazenados.find(Mes); lidos != m_armazenados.end())
        return lidos->second;
    const QDate inicio = Mes.addMonths(-2), fim = Mes.addMonths(2);
    std::vector<QDate> novos;  // a month read before keeps its rows: the same statement gave them
    for (QDate m = inicio; m <= fim; m = m.addMonths(1))
        if (m_armazenados.try_emplace(m).second)
            novos.push_back(m);
    auto* funcionario = static_cast<TFuncionario*>(Funcionario);
    TFechaQuery fecha(*m_queryMes);
    m_queryMes->setParam(QStringLiteral("data_refINI"), inicio);
    m_queryMes->setParam(QStringLiteral("data_refFIM"), fim.addMonths(1).addDays(-1));
    m_queryMes->setParam(QStringLiteral("id_func_sade"), qint64(funcionario->ID));
    m_queryMes->open();
    while (m_queryMes->next()) {
        const QDate referencia = m_queryMes->asDate(QStringLiteral("DATA_REF"));
        const QDate mes(referencia.year(), referencia.month(), 1);
        if (std::find(novos.begin(), novos.end(), mes) == novos.end())
            continue;
        const TDateTime pagamento = m_queryMes->isNull(QStringLiteral("DATAPAGAMENTO"))
                                        ? MinDateTime
                                        : TDateTime(m_queryMes->asDate(QStringLiteral("DATAPAGAMENTO")));
        const int64_t vinculo = m_queryMes->asInt64(QStringLiteral("ID_FUNC_SADE"));
        m_armazenados[mes].push_back(
            {GetTipoPagamentoFromCodigoComplemento(m_queryMes->asString(QStringLiteral("CODIGO")).trimmed(),
                                                   m_queryMes->asString(QStringLiteral("COMPLEMENTO")).trimmed()),
             m_queryMes->asString(QStringLiteral("SEQUENCIA")).trimmed().toInt(), TDateTime(referencia), pagamento,
             vinculo == funcionario->ID ? NaoDefinido : vinculo,
             vinculo == funcionario->ID ? NaoDefinido : m_queryMes->asInt64(QStringLiteral("ID_EMPRESA"))});
    }
    return m_armazenados[Mes];
}

TCalculosDoMes* TCalculoCache::GetCalculos(const TDateTime& Mes, TTipoPagamento Tipo, int Sequencia,
                                           const TDateTime& DataReferencia)
{
    if (TCalculosDoMes* lidos = FindCalculos(Mes))
        return lidos;
    auto* funcionario = static_cast<TFuncionario*>(Funcionario);
    const std::vector<Armazenado>& linhas = Armazenados(InicioDoMes(Mes).date());
    auto calculos = std::make_unique<TCalculosDoMes>(this, Mes);
    for (const Armazenado& l : linhas) {
        if (l.Tipo == Tipo && l.Sequencia == Sequencia && l.Referencia == DataReferencia && IsNaoDefinido(l.Vinculo))
            continue;  // the calculation that asks
        std::unique_ptr<TCalculo> calculo(TCalculo::CreateCalculo(funcionario, l.Tipo, l.Referencia, l.Sequencia,
                                                                  l.Pagamento, MinDateTime, nullptr, nullptr, nullptr,
                                                                  nullptr, true));
        calculo->VinculoAnterior = l.Vinculo;
        calculo->EmpresaDoVinculo = l.Empresa;
        calculo->LoadEventosMovimentoFromDB(m_queryMovimento.get());
        if (calculos->Add(calculo.get()) >= 0)
            calculo.release();
    }
    TCalculosDoMes* mes = calculos.release();
    Add(mes);
    return mes;
}

// --- averages ------------------------------------------------------------------------------------------

namespace {

// A leave that covers the whole month: its start, moved to the next month's first day unless it is
// a first day, not after the month's first day; its last day (the day before the return), moved to
// the previous month's last day unless it is a last day, not before the month's last day.
bool CobreOMes(const TAfastamento* Afastamento, const TDateTime& Mes)
{
    const QDate primeiro = InicioDoMes(Mes).date();
    const QDate ultimo = FimDoMes(Mes).date();
    QDate inicio = Afastamento->DataAfastamento.date();
    if (inicio.day() != 1)
        inicio = InicioDoMes(IncMonth(Afastamento->DataAfastamento)).date();
    if (inicio > primeiro)
        return false;
    if (!Afastamento->DataRetorno.isDateTime())
        return true;  // open
    QDate retorno = Afastamento->UltimoDia().date();
    if (retorno.day() != retorno.daysInMonth())
        retorno = FimDoMes(IncMonth(Afastamento->UltimoDia(), -1)).date();
    return !(retorno < ultimo);
}

// Overtime, commissions and the earnings the rest pay on variable earnings is worked out on: the
// pay whose average the law asks of the vacation, the 13th salary and the termination.
bool EhVariavel(TCalculo& Calculo, int64_t ID)
{
    const TFolha* folha = Calculo.Folha;
    if (!folha)
        return false;
    for (const TListaEventosAssociados* lista : {folha->Lista1400, folha->Lista1450})
        if (lista && lista->FindEvento(ID))
            return true;
    for (int d = 0; folha->Lista1650 && d < folha->Lista1650->Count(); ++d)
        if (const TEvento* descanso = Calculo.EventosCache->GetEvento(folha->Lista1650->GetValue(d)))
            if (Calculo.EventosCache->ComposicaoCache->GetComposicao(descanso)->FindEvento(ID))
                return true;
    return false;
}

bool EmReferencia(TTiposEventos Tipo)
{
    return Tipo == teDias || Tipo == teHoras || Tipo == teReferencia;
}

// The rest pay increased by habitual overtime repercusses on the vacation, the 13th and the notice
// only for overtime worked from 20/03/2023 (TST IRR 10169-57.2013.5.05.0024, OJ 394 SDI-1 as
// revised): a month's rest pay enters the averages when 15 of its days or more are from then, as a
// month of service counts.
bool DescansoRepercuteNoMes(const TDateTime& Mes)
{
    const TDateTime desde(2023, 3, 20);
    const TDateTime fim = FimDoMes(Mes);
    return !(fim < desde) && MesDeServico(std::max(InicioDoMes(Mes), desde), fim);
}

// What one month's stored calculations hold of an event: its references, values and bases.
struct SomaDoMes {
    TValorExato Referencia = vcl::Currency();
    TValorExato Valor = vcl::Currency();
    TValorExato Base = vcl::Currency();
    bool Achado = false;
};

SomaDoMes SomaNoMes(const TCalculosDoMes* Calculos, int64_t IDEvento)
{
    SomaDoMes soma;
    for (int i = 0; i < Calculos->Count(); ++i) {
        const TCalculo* calculo = Calculos->GetItems(i);
        if (!EntraNaMedia(calculo->Tipo))
            continue;
        for (const TEvento* e : calculo->FindEventos(IDEvento)) {
            soma.Achado = true;
            soma.Referencia = soma.Referencia + Gravado(e->Referencia());
            soma.Valor = soma.Valor + Gravado(e->ReadFValor());
            soma.Base = soma.Base + Gravado(e->ReadFvalorBaseEvento());
        }
    }
    return soma;
}

// What a termination's launch pays of an event in the dismissal month.
SomaDoMes SomaLancada(const TCentrosCustos* Lancados, int64_t IDEvento)
{
    SomaDoMes soma;
    for (const TEvento* e : Lancados->FindEventos(IDEvento)) {
        soma.Achado = true;
        soma.Referencia = soma.Referencia + OuZero(e->Referencia());
        soma.Valor = soma.Valor + OuZero(e->ReadFValor());
        soma.Base = soma.Base + OuZero(e->ReadFvalorBaseEvento());
    }
    return soma;
}

// The dismissal of the termination a calculation is part of; not set outside one.
TDateTime DesligamentoNaRescisao(const TCalculo* Calculo, bool NaRescisao)
{
    const TDigitacaoRescisao* entrada = Calculo->Funcionario->DigitacaoRescisao;
    return NaRescisao && entrada ? entrada->DATADESLIG : TDateTime();
}

}  // namespace

TMediaEventosDeMedia::TMediaEventosDeMedia(TCalculo* Calculo, vcl::Currency Fator, vcl::Currency Divisor)
    : TEventos(true), Calculo(Calculo), Fator(Fator), Divisor(Divisor)
{
    CalculoCache = Calculo->Funcionario->GetCalculoCache();
}

void TMediaEventosDeMedia::CalculaMedias(const TDateTime& DataInicio, const TDateTime& DataFim,
                                         const std::vector<int>& Meses, TListaEventosAssociados* Excluidos,
                                         TPularTipoAfastamento Pular, TListaEventosAssociados* Eventos)
{
    TEventosCache* cache = Calculo->EventosCache;
    // Inside a termination the average is over the months of the period worked, not the window's
    // whole (Decreto 57.155/65 art. 2 and Súmula 347 TST for the 13th, CLT art. 142 for the
    // vacation): from the window's start, or the admission, to the dismissal, whose month counts
    // when it is a month of service, its variable pay then the termination's own launch.
    const TDateTime admissao = Calculo->Funcionario->GetDataAdmissao();
    const TDateTime inicio = std::max(DataInicio, admissao);
    TDateTime fim = DataFim;
    const TCentrosCustos* lancadosNoDesligamento = nullptr;
    if (Desligamento.isDateTime()) {
        fim = std::min(DataFim, Desligamento);
        if (InicioDoMes(fim) == InicioDoMes(Desligamento)) {
            if (!MesDeServico(std::max(InicioDoMes(fim), admissao), Desligamento)) {
                fim = InicioDoMes(fim).addDays(-1).endOfDay();
            } else {
                const TCalculo* rescisao = Calculo->Tipo == tpRescisao ? Calculo : Calculo->Rescisao;
                lancadosNoDesligamento = rescisao ? rescisao->EventosLancados : nullptr;
            }
        }
        if (fim < inicio)
            return;
    }
    // the months of service divide: the admission's counts with 15 days of service or more
    int servico = 0;  // 0: the windows' own months
    if (Desligamento.isDateTime() || PorMesesDeServico) {
        servico = DiferencaEmMeses(inicio, fim) + 1;
        if (!(admissao < InicioDoMes(inicio))
            && !MesDeServico(admissao, std::min(FimDoMes(admissao), std::max(fim, admissao))))
            --servico;
        if (servico <= 0)
            return;
    }
    const int N = DiferencaEmMeses(DataInicio, fim) + 1;
    std::unique_ptr<TListaEventosAssociados> propria;
    TListaEventosAssociados* L = Eventos;
    if (!L) {
        propria = std::make_unique<TListaEventosAssociados>();
        L = propria.get();
    }

    std::set<int64_t> semMedia;  // variable earnings of the window the kind has no average for
    // the N months from the latest back; a skipped month keeps its place, empty
    std::vector<const TCalculosDoMes*> meses;
    for (int k = 0; k < N; ++k) {
        const TDateTime mes = IncMonth(InicioDoMes(fim), -k);
        const TCalculosDoMes* calculos = CalculoCache->GetCalculos(mes, tpNenhum, -1, MinDateTime);
        bool pulado = false;
        for (int i = 0; Pular.any() && i < calculos->Count() && !pulado; ++i) {
            TAfastamentos* afastamentos = calculos->GetItems(i)->GetAfastamentos();
            for (int j = 0; j < afastamentos->Count() && !pulado; ++j) {
                const TAfastamento* a = afastamentos->GetItems(j);
                pulado = Pular.test(size_t(a->TipoAfastamento)) && CobreOMes(a, mes);
            }
        }
        meses.push_back(pulado ? nullptr : calculos);
        if (pulado || Eventos)
            continue;
        const auto toma = [&](const TCentrosCustos* Fonte) {
            for (int j = 0; j < Fonte->Count(); ++j) {
                const TCentroCusto* cc = Fonte->GetItems(j);
                for (int n = 0; n < cc->Count(); ++n) {
                    TEvento* e = cc->GetItems(n);
                    if (e->Classe() != ceVencimento || L->FindEvento(e->ID())
                        || (Excluidos && Excluidos->FindEvento(e->ID())))
                        continue;
                    if (VerificaEventoMedia(e) != NaoDefinido)
                        L->add(e->ID());
                    else if (EhVariavel(*Calculo, e->ID()))
                        semMedia.insert(e->ID());
                }
            }
        };
        for (int i = 0; i < calculos->Count(); ++i)
            if (EntraNaMedia(calculos->GetItems(i)->Tipo))
                toma(calculos->GetItems(i));
        if (k == 0 && lancadosNoDesligamento)
            toma(lancadosNoDesligamento);
    }

    const TFuncionario* funcionario = Calculo->Funcionario;
    const TFolha* folha = Calculo->Folha;
    for (int64_t variavel : semMedia)
        if (const TEvento* e = cache->GetEvento(variavel))
            Calculo->RegistraAviso(QStringLiteral("Funcionário %1 - %2: o evento %3 - %4 é pagamento variável e não tem "
                                                  "média configurada para este cálculo; a sua média não foi paga.")
                                       .arg(funcionario->CODIGO, funcionario->NOME.trimmed(), e->codigo(),
                                            e->Descricao().trimmed()));

    for (int i = 0; i < L->Count(); ++i) {
        const int64_t E = L->GetValue(i);
        const TEvento* definicao = cache->GetEvento(E);
        if (!definicao)
            continue;
        const bool emReferencia = EmReferencia(definicao->Tipo());
        std::vector<SomaDoMes> somas;
        for (const TCalculosDoMes* calculos : meses)
            somas.push_back(calculos ? SomaNoMes(calculos, E) : SomaDoMes());
        if (lancadosNoDesligamento && !meses.empty() && meses.front()) {
            const SomaDoMes lancada = SomaLancada(lancadosNoDesligamento, E);
            somas.front().Referencia = somas.front().Referencia + lancada.Referencia;
            somas.front().Valor = somas.front().Valor + lancada.Valor;
            somas.front().Base = somas.front().Base + lancada.Base;
            somas.front().Achado = somas.front().Achado || lancada.Achado;
        }
        if (folha && folha->Lista1650 && folha->Lista1650->FindEvento(E))
            for (size_t k = 0; k < somas.size(); ++k)
                if (!DescansoRepercuteNoMes(IncMonth(InicioDoMes(fim), -int(k))))
                    somas[k] = SomaDoMes();
        vcl::Currency referencia, valor, base;
        if (!Calculo->Parametro140) {
            // the best of the windows, each over its months counted whether held or skipped
            for (int W : Meses) {
                if (W <= 0)
                    continue;
                // a termination's vacation sums its period's months and divides by the twelfths
                // they earned; elsewhere the months summed are those that divide
                int divisor = W;
                if (Desligamento.isDateTime() && MesesDoPeriodo > 0)
                    divisor = std::min(W, MesesDoPeriodo);
                else if (servico > 0)
                    divisor = W = std::min(W, servico);
                SomaDoMes janela;
                for (int k = 0; k < std::min(W, N); ++k) {
                    janela.Referencia = janela.Referencia + somas[k].Referencia;
                    janela.Valor = janela.Valor + somas[k].Valor;
                    janela.Base = janela.Base + somas[k].Base;
                }
                if (emReferencia) {
                    const vcl::Currency media = (janela.Referencia / divisor).Arredonda(4);
                    if (media > referencia)
                        referencia = media;
                } else {
                    const vcl::Currency media = (janela.Valor / divisor).Arredonda(4);
                    if (media > valor) {
                        valor = media;
                        base = (janela.Base / divisor).Arredonda(4);
                    }
                }
            }
        } else {
            // over the months that hold the event; none holds it: no average
            SomaDoMes total;
            int comEvento = 0;
            for (const SomaDoMes& s : somas) {
                total.Referencia = total.Referencia + s.Referencia;
                total.Valor = total.Valor + s.Valor;
                total.Base = total.Base + s.Base;
                comEvento += s.Achado ? 1 : 0;
            }
            if (comEvento == 0)
                continue;
            referencia = (total.Referencia / comEvento).Arredonda(4);
            valor = (total.Valor / comEvento).Arredonda(4);
            base = (total.Base / comEvento).Arredonda(4);
        }
        if (!(referencia > vcl::Currency()) && !(valor > vcl::Currency()))
            continue;
        int64_t media = E;
        if (!Eventos || EventosSaoGanhos) {
            TEvento* original = cache->GetEvento(E);
            media = VerificaEventoMedia(original);
            if (IsNaoDefinido(media))
                continue;  // an earnings event the kind has no average for
        }
        TEvento* copia = cache->getCopyOfEvento(media);
        if (!copia)
            continue;
        // a value event would pay its base whatever hours or days were averaged into it
        if (emReferencia && media != E && copia->Tipo() == teValor) {
            const QString averiguado = definicao->codigo() + QStringLiteral(" - ") + definicao->Descricao().trimmed();
            const QString daMedia = copia->codigo() + QStringLiteral(" - ") + copia->Descricao().trimmed();
            delete copia;
            throw EFolhaError(QStringLiteral("O evento %1 é em horas, dias ou referência e sua média %2 é em valor: "
                                             "a média não tem como ser valorizada. Associe ao evento uma média do "
                                             "mesmo tipo.")
                                  .arg(averiguado, daMedia));
        }
        if (emReferencia) {
            copia->SetReferenciaDiretamente(referencia);  // its four decimals
        } else {
            copia->SetvalorBaseEvento(base);
            copia->SetValor(valor);
        }
        if (!addEvento(copia))
            delete copia;
        else if (!emReferencia)
            m_valoresExatos[media] = {valor, base};
    }
}

TMediaEventosDeMedia::~TMediaEventosDeMedia() = default;

int64_t TMediaEventosDeMedia::VerificaEventoMedia(TEvento*) { FOLHA_ABSTRATA(); }
void TMediaEventosDeMedia::AgrupaEmEventoUnico(TCalculo* Calculo, int64_t IDEventoSistema)
{
    const TEvento* unico = Calculo->EventosCache->GetEventoConfigurado(IDEventoSistema);
    if (!unico || (Calculo->EventosLancados && Calculo->EventosLancados->HaveEvento(unico->ID())))
        return;
    vcl::Currency soma;
    bool algum = false;
    const TValorExato exato = ValorExato(Calculo);
    for (int c = 0; c < Calculo->Count(); ++c) {
        TCentroCusto* cc = Calculo->GetItems(c);
        for (int i = 0; i < Count(); ++i)
            if (TEvento* e = cc->FindEvento(GetItems(i)->ID())) {
                soma += e->GetValor();
                algum = true;
                cc->DeletaEvento(e);
            }
    }
    if (algum) {
        Calculo->AddEventoSistema2TodosCentrosCusto(IDEventoSistema, {}, NaoDefinidoCurrency, soma,
                                                    NaoDefinidoCurrency);
        m_idAgrupado = unico->ID();
        m_exatoAgrupado = exato;
    }
}

TValorExato TMediaEventosDeMedia::ValorExato(TCalculo* Calculo) const
{
    TValorExato total(0);
    for (int i = 0; i < Count(); ++i) {
        const int64_t id = GetItems(i)->ID();
        const TListaEventos eventos = Calculo->FindEventos(id);
        vcl::Currency soma;
        TValorExato exato(0);
        for (TEvento* e : eventos) {
            soma += OuZero(e->GetValor());
            exato = exato + e->ValorExato();
        }
        // a value average in one cost centre as worked out, while the event holds its rounding
        const auto medio = m_valoresExatos.find(id);
        if (eventos.size() == 1 && medio != m_valoresExatos.end() && !IsNaoDefinido(medio->second.first)) {
            const TValorExato parte = TValorExato(medio->second.first) * Fator / Divisor;
            if (parte.Arredonda(2) == soma)
                exato = parte;
        }
        total = total + exato;
    }
    if (!IsNaoDefinido(m_idAgrupado) && Calculo->HaveEvento(m_idAgrupado))
        total = total + m_exatoAgrupado;
    return total;
}

bool TMediaEventosDeMedia::EhMedia(const TEvento* Evento) const
{
    if (Evento->ID() == m_idAgrupado)
        return true;
    for (int i = 0; i < Count(); ++i)
        if (GetItems(i)->ID() == Evento->ID())
            return true;
    return false;
}

void TMediaEventosDeMedia::LoadEventos2Calculo(TCalculo* Calculo, int64_t IDEventoSistema)
{
    if (!IsNaoDefinido(IDEventoSistema)) {
        const TEvento* configurado = Calculo->EventosCache->GetEventoConfigurado(IDEventoSistema);
        if (configurado && Calculo->EventosLancados && Calculo->EventosLancados->HaveEvento(configurado->ID()))
            return;
    }
    // money to cents; a reference (hours, days) keeps its four decimals until the event values it
    // and rounds once: 10 hours over 12 months are 0.8333 h, not 0.83
    const auto parte = [this](vcl::Currency x, int Casas) {
        return IsNaoDefinido(x) ? x : (TValorExato(x) * Fator / Divisor).Arredonda(Casas);
    };
    for (int i = 0; i < Count(); ++i) {
        const TEvento* media = GetItems(i);
        const vcl::Currency referencia = parte(media->Referencia(), 4);
        const bool novo = !Calculo->HaveEvento(media->ID());
        vcl::Currency valor = media->ReadFValor();
        vcl::Currency base = media->ReadFvalorBaseEvento();
        if (const auto exato = m_valoresExatos.find(media->ID()); exato != m_valoresExatos.end())
            std::tie(valor, base) = exato->second;
        Calculo->AddEvento2TodosCentrosCusto(media->ID(), {}, referencia, parte(valor, 2), parte(base, 2));
        // the cost centre takes a reference to cents: one cost centre holds it whole, to four
        if (novo && Calculo->Count() == 1 && !IsNaoDefinido(referencia))
            if (TEvento* e = Calculo->GetItems(0)->FindEvento(media->ID()))
                e->SetReferenciaDiretamente(referencia);
    }
}

TMediaSalarioVariavel::TMediaSalarioVariavel(FOLHA_PARAMETROS_MEDIA) : TMediaEventosDeMedia(Calculo, Fator, Divisor)
{
    CalculaMedias(DataInicio, DataFim, Meses, Excluidos, Pular, Eventos);
    // the averaged events stay out of the calculation's later averages
    if (Excluidos && Eventos) {
        Excluidos->Clear();
        for (int i = 0; i < Eventos->Count(); ++i)
            Excluidos->add(Eventos->GetValue(i));
    }
}

void TMediaSalarioVariavel::LoadEventos2Calculo(TCalculo* Calculo)
{
    TMediaEventosDeMedia::LoadEventos2Calculo(Calculo, NaoDefinido);
}


bool PlanoComMediasDo13(vcl::Transaction& Transacao)
{
    return vcl::selectValue(Transacao, QStringLiteral("select count(*) from FP_EVENTOS_MEDIAS where TP_MEDIA = '2'")).toInt()
           > 0;
}

bool TemPagamentoVariavel(TCalculo& Calculo, const TDateTime& Inicio, const TDateTime& Fim,
                          int64_t (TEvento::*Media)() const)
{
    TCalculoCache* cache = Calculo.Funcionario->GetCalculoCache();
    for (TDateTime mes = InicioDoMes(Inicio); !(mes > Fim); mes = IncMonth(mes)) {
        const TCalculosDoMes* calculos = cache->GetCalculos(mes, tpNenhum, -1, MinDateTime);
        for (int i = 0; i < calculos->Count(); ++i) {
            const TCalculo* c = calculos->GetItems(i);
            if (!EntraNaMedia(c->Tipo))
                continue;
            for (int j = 0; j < c->Count(); ++j) {
                const TCentroCusto* cc = c->GetItems(j);
                for (int n = 0; n < cc->Count(); ++n) {
                    const TEvento* e = cc->GetItems(n);
                    // an event the averages leave out (a fixed additional the payment pays
                    // itself) is no average left unpaid
                    if (Calculo.ListaEventosAssociados && Calculo.ListaEventosAssociados->FindEvento(e->ID()))
                        continue;
                    if (e->Classe() == ceVencimento && !IsNaoDefinido(e->ReadFValor()) && e->ReadFValor() > vcl::Currency()
                        && !IsNaoDefinido((e->*Media)()))
                        return true;
                }
            }
        }
    }
    return false;
}

bool MesDeServico(const TDateTime& Inicio, const TDateTime& Fim)
{
    return Inicio.date().daysTo(Fim.date()) + 1 >= 15;
}

TPularTipoAfastamento PulaServicoMilitarESemVencimentos()
{
    TPularTipoAfastamento pular;
    pular.set(taR);
    pular.set(taX);
    return pular;
}

TMediasFerias::TMediasFerias(TCalculoFerias* Ferias, const TDateTime& DataInicio, const TDateTime& DataFim,
                             TListaEventosAssociados* Associados)
    : TMediaEventosDeMedia(Ferias, Ferias->DiasTrabalhados + Ferias->DiasAbonoPagos(), vcl::Currency::fromInt(30)),
      Ferias(Ferias)
{
    // the cash bonus is the pay of its days, their averages included (CLT art. 143), and stays
    // outside the contributions and the tax (Lei 8.212/91 art. 28 par. 9 e 6): the averages of its
    // days are its own unless the office chose to integrate them
    MediasSobreAbonoSeparadas = Ferias->ParametroNaData(130, Ferias->DataReferencia) != QLatin1String("2");
    Desligamento = DesligamentoNaRescisao(Ferias, Ferias->NaRescisao);
    if (Desligamento.isDateTime())
        MesesDoPeriodo = Ferias->MesesDoPeriodoAte(Desligamento);
    const std::vector<int> meses = MesesDasMedias(
        Ferias->GetSindicato(),
        {&TSindicato::MES_MED_FER_1, &TSindicato::MES_MED_FER_2, &TSindicato::MES_MED_FER_3, &TSindicato::MES_MED_FER_4},
        *Ferias, QStringLiteral("média de férias, as médias não serão calculadas!"),
        QStringLiteral("O funcionário não possui sindicato, a C.L.T. será usada nas médias."));
    if (meses.empty())
        return;
    // By the C.L.T. the window goes by the pay's nature: percentages, commissions and trips over
    // the twelve months before the vacation is granted (art. 142 par. 3), hours and additionals
    // over the acquisition period (pars. 5 and 6); a union's agreement sets one window for all.
    const TSindicato* sindicato = Ferias->GetSindicato();
    const bool clt = !sindicato || (sindicato->PERMEDFER != 1 && sindicato->PERMEDFER != 2);
    // the vacation a termination pays is granted at the dismissal
    const TDateTime concessao = Desligamento.isDateTime() ? Desligamento : Ferias->DataInicioReferencia;
    TListaEventosAssociados comissoes;
    if (clt && concessao.isDateTime())
        EventosDaComissao(Ferias, concessao, comissoes);
    if (comissoes.Count() == 0) {
        CalculaMedias(DataInicio, DataFim, meses, Associados, PulaServicoMilitarESemVencimentos(), nullptr);
        return;
    }
    const TDateTime fim12 = InicioDoMes(concessao).addDays(-1).endOfDay();
    const TDateTime inicio12 = InicioDoMes(IncMonth(fim12, -11));
    TListaEventosAssociados excluidos;
    for (int i = 0; Associados && i < Associados->Count(); ++i)
        excluidos.add(Associados->GetValue(i));
    for (int i = 0; i < comissoes.Count(); ++i)
        excluidos.add(comissoes.GetValue(i));
    TListaEventosAssociados daComissao;
    for (int i = 0; i < comissoes.Count(); ++i)
        if (!Associados || !Associados->FindEvento(comissoes.GetValue(i)))
            daComissao.add(comissoes.GetValue(i));
    CalculaMedias(DataInicio, DataFim, meses, &excluidos, PulaServicoMilitarESemVencimentos(), nullptr);
    // the twelve months divide by the months served in them, not by the period's twelfths
    const int mesesDoPeriodo = MesesDoPeriodo;
    MesesDoPeriodo = 0;
    EventosSaoGanhos = true;
    CalculaMedias(inicio12, fim12, meses, Associados, PulaServicoMilitarESemVencimentos(), &daComissao);
    EventosSaoGanhos = false;
    MesesDoPeriodo = mesesDoPeriodo;
}

void TMediasFerias::EventosDaComissao(TCalculoFerias* Ferias, const TDateTime& Concessao,
                                      TListaEventosAssociados& eventos)
{
    const TFolha* folha = Ferias->Folha;
    if (!folha || !folha->Lista1450 || folha->Lista1450->Count() == 0)
        return;
    for (int i = 0; i < folha->Lista1450->Count(); ++i)
        eventos.add(folha->Lista1450->GetValue(i));
    // the rest pay goes with what it rests on: with commissions and no hours, the commissions'
    // window; mixed with hours it stays with the period's
    if (!folha->Lista1650)
        return;
    bool horas = false, comissao = false;
    const TDateTime fim = InicioDoMes(Concessao).addDays(-1);
    const TDateTime inicio = std::min(InicioDoMes(Ferias->InicioPeriodoAquisitivo), InicioDoMes(IncMonth(fim, -11)));
    for (TDateTime mes = InicioDoMes(fim); !(mes < inicio) && !horas; mes = IncMonth(mes, -1)) {
        const TCalculosDoMes* calculos = CalculoCache->GetCalculos(mes, tpNenhum, -1, MinDateTime);
        for (int c = 0; c < calculos->Count(); ++c) {
            const TCalculo* calculo = calculos->GetItems(c);
            for (int j = 0; j < calculo->Count(); ++j)
                for (int k = 0; k < calculo->GetItems(j)->Count(); ++k) {
                    const TEvento* e = calculo->GetItems(j)->GetItems(k);
                    if (e->Classe() != ceVencimento || !(OuZero(e->ReadFValor()) > vcl::Currency()))
                        continue;
                    if (folha->Lista1450->FindEvento(e->ID()))
                        comissao = true;
                    else if (e->Tipo() == teHoras && !IsNaoDefinido(e->IDEventoMediaFerias()))
                        horas = true;
                }
        }
    }
    if (comissao && !horas)
        for (int i = 0; i < folha->Lista1650->Count(); ++i)
            eventos.add(folha->Lista1650->GetValue(i));
}

int64_t TMediasFerias::VerificaEventoMedia(TEvento* Evento)
{
    return Evento->IDEventoMediaFerias();
}

void TMediasFerias::LoadEventos2Calculo(TCalculo* Calculo, int64_t IDEventoSistema)
{
    Fator = Ferias->DiasTrabalhados + Ferias->DiasAbonoPagos();
    m_ajustado = false;
    TMediaEventosDeMedia::LoadEventos2Calculo(Calculo, IDEventoSistema);
}

vcl::Currency TMediasFerias::DiasDasMedias() const
{
    return m_ajustado ? Ferias->DiasTrabalhados : Ferias->DiasTrabalhados + Ferias->DiasAbonoPagos();
}

void TMediasFerias::AjustaEventosNoCalculo(TCalculo* Calculo)
{
    const vcl::Currency P = Ferias->DiasTrabalhados;
    const vcl::Currency A = Ferias->DiasAbonoPagos();
    if (m_ajustado || !MediasSobreAbonoSeparadas || !(A > vcl::Currency()))
        return;
    m_ajustado = true;
    const auto semAbono = [&](vcl::Currency x) { return (TValorExato(x) * P / TValorExato(P + A)).Arredonda(2); };
    vcl::Currency movido;
    for (int i = 0; i < Count(); ++i) {
        TEvento* e = Calculo->FindEvento(GetItems(i)->ID());
        if (!e)
            continue;
        if (!IsNaoDefinido(e->Referencia()))
            e->SetReferenciaDiretamente(semAbono(e->Referencia()));
        const vcl::Currency V = e->GetValor();
        const vcl::Currency novo = semAbono(V);
        movido += V - novo;
        e->SetValorDiretamente(novo);
        // what takes the average in (the third, the taxes) reads this share, not the month's
        if (!IsNaoDefinido(e->ReadFValorParaComposicao()))
            e->SetValorParaComposicao(semAbono(e->ReadFValorParaComposicao()));
        // the events whose base takes the average work their base out again
        if (const TEventosDeIncidencia* incidencias = e->EventosDeIncidencia())
            for (int j = 0; j < incidencias->Count(); ++j)
                if (TEvento* x = Calculo->FindEvento(incidencias->GetItems(j)->IDEvento);
                    x && x->TipoDeOperacaoDoValor() != tovSetado)
                    x->ResetBase();
    }
    // beside the share of the fixed amounts the vacation paid for the sold days
    if (TEvento* abono = Calculo->GetItems(0)->EventobySISTEMA(2650)) {
        abono->SetValor(OuZero(abono->ReadFValor()) + movido);
        // what takes the bonus's averages in (its third) works its base out again
        if (const TEventosDeIncidencia* incidencias = abono->EventosDeIncidencia())
            for (int j = 0; j < incidencias->Count(); ++j)
                if (TEvento* x = Calculo->FindEvento(incidencias->GetItems(j)->IDEvento);
                    x && x->TipoDeOperacaoDoValor() != tovSetado)
                    x->ResetBase();
    }
    Calculo->CalculaEventos(false, false, false, true);
}

std::vector<int> MesesDasMedias(const TSindicato* Sindicato, const TMesesDoSindicato& Campos, TCalculo& Registro,
                                const QString& SemConfiguracao, const QString& SemSindicato)
{
    if (!Sindicato) {
        Registro.RegistraAviso(SemSindicato);
        return {12};
    }
    std::vector<int> meses;
    for (int TSindicato::*campo : Campos)
        if (Sindicato->*campo > 0)
            meses.push_back(Sindicato->*campo);
    if (meses.empty())
        Registro.RegistraAviso(QStringLiteral("Sindicato do funcionário não possui configuração de ") + SemConfiguracao);
    return meses;
}

namespace {

// The divisor of the 13th's averages: 24 pays the first instalment half of them.
vcl::Currency DivisorDas13(const TCalculo* Calculo)
{
    if (!dynamic_cast<const TCalculo13Salario*>(Calculo))
        return vcl::Currency::fromInt(24);
    switch (Calculo->Sequencia) {
    case 1: return vcl::Currency::fromInt(24);
    case 2: return vcl::Currency::fromInt(12);
    default: throw ECalculo13(QStringLiteral("Calculo de 13º possui sequência inválida!"));
    }
}

}  // namespace

TMedias13::TMedias13(TCalculo* Calculo, int Meses, const TDateTime& DataInicio, const TDateTime& DataFim,
                     TListaEventosAssociados* Associados)
    : TMediaEventosDeMedia(Calculo, vcl::Currency::fromInt(Meses), vcl::Currency::fromInt(24))
{
    std::vector<int> meses = MesesDasMedias(
        Calculo->GetSindicato(),
        {&TSindicato::MES_MED_13_1, &TSindicato::MES_MED_13_2, &TSindicato::MES_MED_13_3, &TSindicato::MES_MED_13_4},
        *Calculo, QStringLiteral("média de 13º, as médias não serão calculadas!"),
        QStringLiteral("O funcionário não possui sindicato, a C.L.T. será usada nas médias."));
    // December's 13th paid in December: the months up to November are the year's whole
    if (const auto* decimo = dynamic_cast<const TCalculo13Salario*>(Calculo); decimo && decimo->MediasAteNovembro)
        for (int& W : meses)
            W = std::min(W, 11);
    Divisor = DivisorDas13(Calculo);
    Desligamento = DesligamentoNaRescisao(Calculo, Calculo->NaRescisao);
    PorMesesDeServico = true;
    if (!meses.empty())
        CalculaMedias(DataInicio, DataFim, meses, Associados, TPularTipoAfastamento(), nullptr);
}

int64_t TMedias13::VerificaEventoMedia(TEvento* Evento)
{
    const auto* decimo = dynamic_cast<const TCalculo13Salario*>(Calculo);
    return decimo && decimo->ModoIndenizado() ? Evento->IDEventoMedia13Indenizado() : Evento->IDEventoMedia13();
}
TMediasRescisao::TMediasRescisao(TCalculo* Calculo, const TDateTime& DataInicio, const TDateTime& DataFim,
                                 TListaEventosAssociados* Associados)
    : TMediaEventosDeMedia(Calculo, vcl::Currency(), vcl::Currency::fromInt(30))
{
    // the notice's averages are the pay of the days indemnified (CLT art. 487 par. 3): a notice
    // worked was paid as it was worked, and takes none
    const TDigitacaoRescisao* entrada = Calculo->Funcionario->DigitacaoRescisao;
    if (!entrada || !entrada->AvisoIndenizado())
        return;
    if (Calculo->Tipo == tpRescisao)
        Fator = vcl::Currency::fromDouble(entrada->DiasAvisoIndenizado());
    Desligamento = DesligamentoNaRescisao(Calculo, Calculo->Tipo == tpRescisao);
    const std::vector<int> meses = MesesDasMedias(
        Calculo->GetSindicato(),
        {&TSindicato::MES_MED_AVIND_1, &TSindicato::MES_MED_AVIND_2, &TSindicato::MES_MED_AVIND_3,
         &TSindicato::MES_MED_AVIND_4},
        *Calculo, QStringLiteral("média de 13º, as médias não serão calculadas!"),
        QStringLiteral("O funcionário não possui sindicato, a C.L.T. será usada nas médias."));
    if (!meses.empty())
        CalculaMedias(DataInicio, DataFim, meses, Associados, TPularTipoAfastamento(), nullptr);
}

int64_t TMediasRescisao::VerificaEventoMedia(TEvento* Evento)
{
    return Evento->IDEventoMediaAvisoIndenizado();
}
