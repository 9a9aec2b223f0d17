/*
 * Groups payroll events by cost centre, totals them as earnings and deductions, and splits amounts
 * among the centres of a calculation. A list asked for a centre it does not hold gets a copy from
 * the shared cost-centre cache, which reads the row from FP_CENTRO_CUSTO and keeps it for later
 * requests. Events likewise enter a centre as copies taken from the event cache, stamped with the
 * centre's ID and code. A centre reaches its caches and its calculation through Owner, so it has
 * to belong to a list before events are added to it. Totals are summed from the events on request
 * and not stored.
 */
#include "engine/UnitCentroCusto.h"

#include "calculo/UnitArredondamento.h"
#include "calculo/UnitDataLinkCalculo.h"
#include "calculo/Unitclasseerros.h"
#include "db/FbDatabase.h"
#include "engine/UnitCalculo.h"
#include "engine/UnitEmpresa.h"
#include "engine/UnitEventosSistema.h"
#include "engine/UnitFolha.h"
#include "engine/UnitFontesCalculo.h"
#include "engine/UnitFuncionario.h"

// --- one cost centre ------------------------------------------------------------------------

TCentroCusto::TCentroCusto(TCentrosCustos* Owner, int64_t ID) : TEventos(true), Owner(Owner), ID(ID) {}

TCentroCusto::~TCentroCusto() = default;

// Takes over Copia in every outcome: the centre keeps it, or it is deleted here. A null result
// means the centre refused the event, so the caller must not touch the pointer it passed in.
TEvento* TCentroCusto::adiciona(TEvento* Copia)
{
    Copia->SetIDcc(ID);
    Copia->SetCodigocc(CODIGO);
    try {
        if (addEvento(Copia))
            return Copia;
    } catch (...) {
        // The exception may come after the event went into the list. Deleting it then would leave
        // the list with a dangling pointer, so only an event that is not in the list is freed.
        if (IndexOf(Copia) < 0)
            delete Copia;
        throw;
    }
    delete Copia;  // the cost centre holds the event already
    return nullptr;
}

TEvento* TCentroCusto::AddEvento(int64_t IDEvento)
{
    return adiciona(Owner->EventosCache->getCopyOfEvento(IDEvento));
}

TEvento* TCentroCusto::AddEventobySISTEMA(int64_t IDEventoSistema)
{
    // An event the payroll has not configured gives null here, before any copy is requested.
    if (!Owner->EventosCache->GetEventoConfigurado(IDEventoSistema))
        return nullptr;
    return adiciona(Owner->EventosCache->getCopyOfEventobySISTEMA(IDEventoSistema));
}

// Finds or adds: unlike AddEventobySISTEMA, which returns null when the event is already present,
// this returns the existing one. The search uses the ID of the configured event because FindEvento
// works on that ID and not on the system one.
TEvento* TCentroCusto::EventobySISTEMA(int64_t IDEventoSistema)
{
    const TEvento* configurado = Owner->EventosCache->GetEventoConfigurado(IDEventoSistema);
    if (!configurado)
        return nullptr;
    if (TEvento* e = FindEvento(configurado->ID()))
        return e;
    return AddEventobySISTEMA(IDEventoSistema);
}

vcl::Currency TCentroCusto::Total(TClassesEventos Classe)
{
    vcl::Currency total;
    // A total configured as an earning or a deduction would read itself.
    for (int i = 0; i < Count(); ++i)
        if (GetItems(i)->Classe() == Classe && !EhTotalizador(GetItems(i)))
            total += GetItems(i)->GetValor();
    return total;
}

vcl::Currency TCentroCusto::GetTotalVencimentos()
{
    return Total(ceVencimento);
}

vcl::Currency TCentroCusto::GetTotalDescontos()
{
    return Total(ceDesconto);
}

vcl::Currency TCentroCusto::GetValorLiquido()
{
    return GetTotalVencimentos() - GetTotalDescontos();
}

namespace {

// How a cost centre's share is taken: its days over the days worked, an equal part, or the whole.
enum class Partilha { PorDias, Igual, Inteira };

// Picks the way of sharing and hands back the calculation through the second parameter. That
// pointer can be null only together with Inteira, so the other two branches of the callers may use
// it unchecked.
Partilha partilha(const TCentroCusto& cc, const TCalculo*& calculo)
{
    calculo = dynamic_cast<const TCalculo*>(cc.Owner);
    if (!calculo)
        return Partilha::Inteira;
    // A single centre without days takes the whole amount. With two or more there is nothing to
    // share by, so the calculation stops with an error that names the centre.
    if (IsNaoDefinido(cc.Referencia)) {
        if (calculo->Count() > 1)
            throw ECentroCustoSemDiasInformados(QStringLiteral("O centro custo ") + cc.CODIGO + QStringLiteral("-")
                                                + cc.NOME + QStringLiteral(" não possui dias informados."));
        return Partilha::Inteira;
    }
    // No day worked (a whole month of leave): the days give no proportion to share by.
    return calculo->DiasTrabalhados == vcl::Currency() ? Partilha::Igual : Partilha::PorDias;
}

}  // namespace

vcl::Currency TCentroCusto::CalculaValorProporcional(vcl::Currency Valor) const
{
    const TCalculo* calculo = nullptr;
    switch (partilha(*this, calculo)) {
    case Partilha::Inteira: return Valor;
    case Partilha::PorDias:
        // Multiplies before dividing and rounds once at the end: 10 days out of 30 on 100.00 gives
        // 1000 / 30, so 33.33.
        return (TValorExato(Referencia) * TValorExato(Valor) / TValorExato(calculo->DiasTrabalhados)).Arredonda(2);
    case Partilha::Igual: break;
    }
    // Equal parts are rounded to cents and the last centre in the list takes what is left, so the
    // parts add up to Valor. For 100.00 over three centres the first two get 33.33 and the last
    // gets 100.00 - 66.66 = 33.34.
    const int n = calculo->Count();
    const vcl::Currency parte = (TValorExato(Valor) / TValorExato(n)).Arredonda(2);
    if (calculo->IndexOf(this) < n - 1)
        return parte;
    return Valor - (TValorExato(parte) * TValorExato(n - 1)).Arredonda(2);
}

// Same sharing rules as the Currency version but with no rounding, for values that are not amounts
// in cents. The two must keep choosing the same branch, which is why both go through partilha.
double TCentroCusto::CalculaValorProporcionalDouble(double Valor) const
{
    const TCalculo* calculo = nullptr;
    switch (partilha(*this, calculo)) {
    case Partilha::Inteira: return Valor;
    case Partilha::PorDias: return Referencia.toDouble() * Valor / calculo->DiasTrabalhados.toDouble();
    case Partilha::Igual: break;
    }
    const int n = calculo->Count();
    const double parte = Valor / n;
    return calculo->IndexOf(this) < n - 1 ? parte : Valor - parte * (n - 1);
}

// --- the cost centres of a calculation ----------------------------------------------------------

TCentrosCustos::TCentrosCustos(TObject* Owner) : TListSorted(true), Owner(Owner)
{
    // The caches are read from the owner's payroll once, here, so the owner must already be linked
    // to its payroll when the list is built. With another kind of owner, or no payroll, this
    // constructor does not assign them.
    const TFolha* folha = nullptr;
    if (const auto* funcionario = dynamic_cast<const TFuncionario*>(Owner))
        folha = funcionario->Owner ? funcionario->Owner->Folha : nullptr;
    else if (const auto* calculo = dynamic_cast<const TCalculo*>(Owner))
        folha = calculo->Folha;
    if (folha) {
        EventosCache = folha->EventosCache;
        CentroCustoCache = folha->CentroCustoCache;
    }
}

TCentrosCustos::~TCentrosCustos() = default;

int TCentrosCustos::Compare(const TObject* Item1, const TObject* Item2) const
{
    return CompareValues<qint64>(static_cast<const TCentroCusto*>(Item1)->ID, static_cast<const TCentroCusto*>(Item2)->ID);
}

// Has to order by the same key as Compare, since FindCentroCusto searches the sorted list through
// it.
int TCentrosCustos::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    return CompareParametro<qint64>(Params, static_cast<const TCentroCusto*>(Item)->ID);
}

TCentroCusto* TCentrosCustos::FindCentroCusto(int64_t ID) const
{
    const int i = FindObjectbyParameter({qint64(ID)});
    return i < 0 ? nullptr : GetItems(i);
}

// Tries the owner first, as an employee and then as a calculation, and last the list's own type,
// for launched events that carry their calculation. The result can be null.
TFuncionario* TCentrosCustos::Funcionario() const
{
    if (auto* funcionario = dynamic_cast<TFuncionario*>(Owner))
        return funcionario;
    if (const auto* calculo = dynamic_cast<const TCalculo*>(Owner))
        return calculo->Funcionario;
    if (const auto* lancados = dynamic_cast<const TEventosLancadosFuncionario*>(this))
        return lancados->Calculo ? lancados->Calculo->Funcionario : nullptr;
    return nullptr;
}

// Finds the centre or brings it into this list, so a lookup may add an entry. Null means there is
// no employee or no cache; an unknown ID, or a centre of a company that is not accepted, raises an
// exception from getCopyOfCC instead.
TCentroCusto* TCentrosCustos::GetCentroCusto(int64_t ID)
{
    if (TCentroCusto* cc = FindCentroCusto(ID))
        return cc;
    const TFuncionario* funcionario = Funcionario();
    if (!funcionario || !CentroCustoCache)
        return nullptr;
    // a payment the engagement a transfer began from stored names that company's cost centres
    const auto* calculo = dynamic_cast<const TCalculo*>(this);
    // The company recorded in the calculation wins over the employee's current one; with neither,
    // the undefined ID is passed on.
    const int64_t empresa = calculo && !IsNaoDefinido(calculo->EmpresaDoVinculo) ? calculo->EmpresaDoVinculo
                            : funcionario->Empresa                                 ? funcionario->Empresa->ID
                                                                                   : NaoDefinido;
    return CentroCustoCache->getCopyOfCC(this, empresa, ID);
}

// Returns the first match in list order. The same event may sit in several centres; FindEventos
// collects them all, and the overload with IDcc looks in one.
TEvento* TCentrosCustos::FindEvento(int64_t IDEvento) const
{
    for (int i = 0; i < Count(); ++i)
        if (TEvento* e = GetItems(i)->FindEvento(IDEvento))
            return e;
    return nullptr;
}

TEvento* TCentrosCustos::FindEvento(int64_t IDEvento, int64_t IDcc) const
{
    const TCentroCusto* cc = FindCentroCusto(IDcc);
    return cc ? cc->FindEvento(IDEvento) : nullptr;
}

TListaEventos TCentrosCustos::FindEventos(int64_t IDEvento) const
{
    TListaEventos eventos;
    for (int i = 0; i < Count(); ++i)
        if (TEvento* e = GetItems(i)->FindEvento(IDEvento))
            eventos.push_back(e);
    return eventos;
}

bool TCentrosCustos::HaveEvento(int64_t IDEvento) const
{
    return FindEvento(IDEvento) != nullptr;
}

int TCentrosCustos::TotalEventosCount() const
{
    int total = 0;
    for (int i = 0; i < Count(); ++i)
        total += GetItems(i)->Count();
    return total;
}

// Events are cleared first, while the centres can still be reached through the list.
void TCentrosCustos::DeleteAll()
{
    for (int i = 0; i < Count(); ++i)
        GetItems(i)->Clear();
    Clear();
}

vcl::Currency TCentrosCustos::GetTotalVencimentos()
{
    vcl::Currency total;
    for (int i = 0; i < Count(); ++i)
        total += GetItems(i)->GetTotalVencimentos();
    return total;
}

vcl::Currency TCentrosCustos::GetTotalDescontos()
{
    vcl::Currency total;
    for (int i = 0; i < Count(); ++i)
        total += GetItems(i)->GetTotalDescontos();
    return total;
}

vcl::Currency TCentrosCustos::GetValorLiquido()
{
    return GetTotalVencimentos() - GetTotalDescontos();
}

// A negative amount stands for "not given", while zero counts as given: passing -1 leaves a field
// as it is and passing 0 writes zero.
bool Informado(vcl::Currency Valor)
{
    return !(Valor < vcl::Currency());
}

void EscreveInformados(TEvento* Evento, vcl::Currency Referencia, vcl::Currency Valor, vcl::Currency ValorBase,
                       vcl::Currency ValorParaComposicao)
{
    if (Informado(Referencia))
        Evento->SetReferencia(Referencia);
    if (Informado(ValorBase))
        Evento->SetvalorBaseEvento(ValorBase);
    if (Informado(Valor))
        Evento->SetValor(Valor);
    if (Informado(ValorParaComposicao))
        Evento->SetValorParaComposicao(ValorParaComposicao);
}

// Null covers two cases: the centre could not be obtained, or it already holds the event. In the
// second the existing event keeps its amounts, because nothing is written to it. The centre may
// have been added to the list even when the event was not.
TEvento* TCentrosCustos::AddEvento(int64_t IDEvento, int64_t IDCentroCusto, vcl::Currency Referencia,
                                   vcl::Currency Valor, vcl::Currency ValorBase, vcl::Currency ValorParaComposicao)
{
    TCentroCusto* cc = GetCentroCusto(IDCentroCusto);
    if (!cc)
        return nullptr;
    TEvento* e = cc->AddEvento(IDEvento);
    if (e)
        EscreveInformados(e, Referencia, Valor, ValorBase, ValorParaComposicao);
    return e;
}

TEvento* TCentrosCustos::AddEventobySISTEMA(int64_t IDEventoSistema, int64_t IDCentroCusto, vcl::Currency Referencia,
                                            vcl::Currency Valor, vcl::Currency ValorBase)
{
    TCentroCusto* cc = GetCentroCusto(IDCentroCusto);
    if (!cc)
        return nullptr;
    TEvento* e = cc->AddEventobySISTEMA(IDEventoSistema);
    if (!e)
        return nullptr;
    // The value is set before the base here, while EscreveInformados sets the base first. Check
    // what the setters do before merging the two.
    if (Informado(Referencia))
        e->SetReferencia(Referencia);
    if (Informado(Valor))
        e->SetValor(Valor);
    if (Informado(ValorBase))
        e->SetvalorBaseEvento(ValorBase);
    return e;
}

// Copies the centres and their days, not their events. Centres missing from Destino are created
// there, and those already present have their Referencia overwritten.
void TCentrosCustos::CopiaCentrosCustos2CentrosCustos(TCentrosCustos* Destino)
{
    for (int i = 0; i < Count(); ++i)
        if (TCentroCusto* cc = Destino->GetCentroCusto(GetItems(i)->ID))
            cc->setReferencia(GetItems(i)->Referencia);
}

// --- the run's cost-centre rows -----------------------------------------------------------------

int TCentrosCustosbyCODIGO::Compare(const TObject* Item1, const TObject* Item2) const
{
    return static_cast<const TCentroCusto*>(Item1)->CODIGO.compare(static_cast<const TCentroCusto*>(Item2)->CODIGO);
}

int TCentrosCustosbyCODIGO::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    // The parameter stands on the left, as Item1 does in Compare, so both give the same order. The
    // comparison is case-sensitive, so codes that differ only in case are different keys.
    return Params.value(0).toString().compare(static_cast<const TCentroCusto*>(Item)->CODIGO);
}

TCentroCusto* TCentrosCustosbyCODIGO::FindCentroCusto(const QString& Codigo) const
{
    const int i = FindObjectbyParameter({Codigo});
    return i < 0 ? nullptr : ItemAs<TCentroCusto>(i);
}

// An empty code means the undefined centre. Other codes are looked up in the index, then in the
// database, where only the ID is read; the cache then loads the row and adds it to this index, so
// the next request needs no query. A code not found is not remembered and is queried again.
TCentroCusto* TCentrosCustosbyCODIGO::GetCentroCusto(const QString& Codigo)
{
    if (Codigo.isEmpty())
        return Cache->GetCentroCusto(NaoDefinido);
    if (TCentroCusto* cc = FindCentroCusto(Codigo))
        return cc;
    const QVariant id = vcl::selectValue(Cache->DataLink->Transaction(),
                                         QStringLiteral("select id from FP_CENTRO_CUSTO where C_CUSTO = :CODIGO"),
                                         {{QStringLiteral("CODIGO"), Codigo}});
    return id.isNull() ? nullptr : Cache->GetCentroCusto(id.toLongLong());
}

TCentroCustoCache::TCentroCustoCache(TDataLink* DataLink, TCritica* Critica)
    : TCentrosCustos(nullptr), DataLink(DataLink), Critica(Critica),
      IndiceCodigo(std::make_unique<TCentrosCustosbyCODIGO>(this))
{
}

TCentroCustoCache::~TCentroCustoCache()
{
    // The index points at the same centres as this list, so it is dropped while they still exist.
    IndiceCodigo.reset();
}

// Loads a centre at the first request and returns null if the table has no such row. The undefined
// ID gets a blank entry without a query. These rows have a null Owner, so events cannot be added
// to them; getCopyOfCC makes the copies used for that.
TCentroCusto* TCentroCustoCache::GetCentroCusto(int64_t ID)
{
    if (TCentroCusto* cc = FindCentroCusto(ID))
        return cc;
    auto cc = std::make_unique<TCentroCusto>(nullptr, ID);
    if (!IsNaoDefinido(ID)) {
        auto q = DataLink->GetaQuery();
        q->setSql(QStringLiteral("select C_CUSTO, NOME, ID_EMPRESA from FP_CENTRO_CUSTO WHERE ID=:IDCC"));
        q->setParam(QStringLiteral("IDCC"), qint64(ID));
        q->open();
        if (!q->next())
            return nullptr;
        cc->CODIGO = q->asString(QStringLiteral("C_CUSTO"));
        cc->NOME = q->asString(QStringLiteral("NOME"));
        cc->IDEmpresa = q->asInt64(QStringLiteral("ID_EMPRESA"));
    }
    Add(cc.get());
    // The undefined centre has no code, so it stays out of the index, which answers an empty code
    // by asking for the undefined ID directly.
    if (!IsNaoDefinido(ID))
        IndiceCodigo->Add(cc.get());
    return cc.release();
}

namespace {

// The employee whose company a cost centre without code belongs to, by the kind of list.
const TFuncionario& funcionarioDaLista(const TCentrosCustos* Lista)
{
    const TFuncionario* funcionario = nullptr;
    if (const auto* calculo = dynamic_cast<const TCalculo*>(Lista)) {
        funcionario = calculo->Funcionario;
        if (!funcionario)
            throw ECentroCustoAlocation(QStringLiteral("Centro de custo: calculo sem Funcionário."));
    } else if (const auto* lancados = dynamic_cast<const TEventosLancadosFuncionario*>(Lista)) {
        if (!lancados->Calculo || !lancados->Calculo->Funcionario)
            throw ECentroCustoAlocation(QStringLiteral("Centro de custo: TEventosLancados sem Funcionário."));
        funcionario = lancados->Calculo->Funcionario;
    } else {
        // The test is on the type of the list and not on its Owner, so a plain list owned by an
        // employee ends here too.
        throw ECentroCustoAlocation(QStringLiteral("Owner inválido."));
    }
    // Checked here so that the caller can read Empresa->ID without a test of its own.
    if (!funcionario->Empresa)
        throw ECentroCustoAlocation(QStringLiteral("Centro de custo: Funcionário sem empresa."));
    return *funcionario;
}

}  // namespace

TCentroCusto* TCentroCustoCache::getCopyOfCC(TCentrosCustos* Lista, int64_t IDEmpresa, int64_t IDcc)
{
    const TCentroCusto* linha = GetCentroCusto(IDcc);
    if (!linha)
        throw ECentroCustoInesistente(QStringLiteral("Centro de custo Inexistente."));
    auto cc = std::make_unique<TCentroCusto>(Lista, IDcc);
    if (IsNaoDefinido(IDcc)) {
        // For the undefined centre the IDEmpresa argument is ignored and the employee's company is
        // used; code and name stay empty.
        cc->IDEmpresa = funcionarioDaLista(Lista).Empresa->ID;
    } else {
        // A centre of another company is accepted only in a read-only calculation whose reference
        // period starts before RAIS_DATA_ADM. A start on that same date is refused.
        if (linha->IDEmpresa != IDEmpresa) {
            // A stored movement may keep a cost centre of the company the employee came from.
            const auto* calculo = dynamic_cast<const TCalculo*>(Lista);
            if (!calculo || !calculo->Funcionario || !calculo->SomenteLeitura
                || !(calculo->DataInicioReferencia < calculo->Funcionario->RAIS_DATA_ADM))
                throw ECentroCustoNaoAssociado(QStringLiteral("Centro custo não associado a empresa."));
        }
        cc->CODIGO = linha->CODIGO;
        cc->NOME = linha->NOME;
        // The copy carries the company that was asked for, even when the row belongs to another
        // one.
        cc->IDEmpresa = IDEmpresa;
    }
    // A negative result means the list did not take the copy. It is then still owned by cc and
    // freed on return, and the caller gets the entry the list already has under that ID.
    if (Lista->Add(cc.get()) < 0)
        return Lista->FindCentroCusto(IDcc);
    return cc.release();
}

// Turns the code into an ID and leaves the company check and the insertion to getCopyOfCC. An
// empty code therefore gives the undefined centre, while an unknown one raises an exception.
TCentroCusto* TCentroCustoCache::getCopyOfCCbyCODIGO(TCentrosCustos* Lista, const QString& Codigo, int64_t IDEmpresa)
{
    const TCentroCusto* linha = IndiceCodigo->GetCentroCusto(Codigo);
    if (!linha)
        throw ECentroCustoInesistente(QStringLiteral("Centro de custo Inexistente."));
    return getCopyOfCC(Lista, IDEmpresa, linha->ID);
}
