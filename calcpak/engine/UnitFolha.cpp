/*
 * Builds and frees the shared context of a calculation run and implements the sorted id set it
 * hands out. The constructor makes the data link and the critic first, because the lists, the
 * calendar and the caches are built from them. It then loads one id list per system event of
 * EventosAssociados, and GetLista finds a list again by its position there. Libera undoes all of
 * it, in the destructor and after a failed construction.
 */
#include "engine/UnitFolha.h"

#include "calculo/UnitCalendario.h"
#include "calculo/UnitCritica.h"
#include "calculo/UnitDataLinkCalculo.h"
#include "calculo/Unitclasseerros.h"
#include "db/FbDatabase.h"
#include "engine/UnitCentroCusto.h"
#include "engine/UnitEmpresa.h"
#include "engine/UnitEvento.h"
#include "engine/UnitFontesCalculo.h"
#include "engine/UnitParametros.h"

#include <memory>

namespace {

struct TIDEvento : TObject {
    explicit TIDEvento(int64_t ID) : ID(ID) {}
    int64_t ID;
};

}  // namespace

TListaEventosAssociados::TListaEventosAssociados() : TListSorted(true) {}

TListaEventosAssociados::~TListaEventosAssociados()
{
    Clear();
}

int TListaEventosAssociados::Compare(const TObject* Item1, const TObject* Item2) const
{
    return CompareValues<qint64>(static_cast<const TIDEvento*>(Item1)->ID, static_cast<const TIDEvento*>(Item2)->ID);
}

int TListaEventosAssociados::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    return CompareParametro<qint64>(Params, static_cast<const TIDEvento*>(Item)->ID);
}

int TListaEventosAssociados::add(int64_t ID)
{
    // The list takes the record over when Add accepts it. For an id already present Add gives a
    // negative position, and the record is still this method's to delete.
    auto* item = new TIDEvento(ID);
    const int pos = Add(item);
    if (pos < 0)
        delete item;
    return pos;
}

bool TListaEventosAssociados::FindEvento(int64_t ID) const
{
    return FindObjectbyParameter({qint64(ID)}) >= 0;
}

int64_t TListaEventosAssociados::GetValue(int Index) const
{
    return ItemAs<TIDEvento>(Index)->ID;
}

void TListaEventosAssociados::Clear()
{
    TListSorted::Clear();
}

TFolha::TFolha(vcl::Transaction& Transacao)
{
    // The run only reads through its transaction; the calculations store their movement in
    // transactions of their own.
    if (!Transacao.isActive())
        Transacao.setReadOnly(true);
    // A destructor does not run for an object whose constructor threw, so the catch frees what was
    // built so far. The members start as nullptr, which lets Libera run at whatever point the
    // failure came.
    try {
        DataLink = new TDataLink(Transacao);
        Critica = new TCritica;
        CalculoEmLote = false;
        // Paired by position with EventosAssociados: index 2 is 1130 there and Lista1130 here. A
        // new system event needs the same position here and in GetLista, and an entry in Libera.
        TListaEventosAssociados** listas[] = {
            &Lista1050, &Lista1100, &Lista1130, &Lista1150, &Lista1200, &Lista1250, &Lista1300,
            &Lista1350, &Lista1400, &Lista1450, &Lista1500, &Lista1550, &Lista1600, &Lista1650,
            &Lista1700, &Lista1750, &Lista1800, &Lista2000, &Lista6400};
        for (size_t i = 0; i < EventosAssociados.size(); ++i)
            *listas[i] = CarregaLista(EventosAssociados[i]);
        Calendario = new TCalendario(*DataLink, *Critica);
        EmpresaCache = new TEmpresaCache(this, DataLink, Calendario, Critica);
        EventosCache = new TEventosCache(DataLink, Critica);
        CentroCustoCache = new TCentroCustoCache(DataLink, Critica);
        SindicatoCache = new TSindicatoCache(DataLink, Critica);
        Parametros = new TFolhaParametros(DataLink);
    } catch (...) {
        Libera();
        throw;
    }
}

TFolha::~TFolha()
{
    Libera();
}

TListaEventosAssociados* TFolha::CarregaLista(int64_t IDEventoSistema)
{
    // Held by the smart pointer until the last row is in, so a failed read frees the partial list.
    auto lista = std::make_unique<TListaEventosAssociados>();
    try {
        auto q = DataLink->GetaQuery();
        q->setSql(QStringLiteral("select idevento from FP_EVENTOS_SISTEMA_CONFIG where ideventosistema = :evento"));
        q->setParam(QStringLiteral("evento"), qint64(IDEventoSistema));
        q->open();
        while (q->next())
            lista->add(q->value(0).toLongLong());
    } catch (const std::exception& e) {
        // A list read in part would let the calculation leave out events it must count.
        throw EErroExecucaoSQL(QStringLiteral("Erro ao excutar o SQL no servidor!\r  Eventos associados ao evento de "
                                              "sistema %1: %2")
                                   .arg(IDEventoSistema)
                                   .arg(QString::fromUtf8(e.what())));
    }
    return lista.release();
}

void TFolha::Libera()
{
    // Takes the pointer by reference in order to null the member too, so that a second call finds
    // nothing to delete.
    auto libera = [](auto*& membro) {
        delete membro;
        membro = nullptr;
    };
    libera(Parametros);
    libera(SindicatoCache);
    libera(CentroCustoCache);
    libera(EventosCache);
    libera(EmpresaCache);
    libera(Calendario);
    for (TListaEventosAssociados** lista :
         {&Lista1050, &Lista1100, &Lista1130, &Lista1150, &Lista1200, &Lista1250, &Lista1300, &Lista1350,
          &Lista1400, &Lista1450, &Lista1500, &Lista1550, &Lista1600, &Lista1650, &Lista1700, &Lista1750,
          &Lista1800, &Lista2000, &Lista6400})
        libera(*lista);
    // Freed last: the objects deleted above were constructed with these two.
    libera(Critica);
    libera(DataLink);
}

TListaEventosAssociados* TFolha::GetLista(int64_t IDEventoSistema) const
{
    TListaEventosAssociados* const listas[] = {
        Lista1050, Lista1100, Lista1130, Lista1150, Lista1200, Lista1250, Lista1300, Lista1350, Lista1400, Lista1450,
        Lista1500, Lista1550, Lista1600, Lista1650, Lista1700, Lista1750, Lista1800, Lista2000, Lista6400};
    for (size_t i = 0; i < EventosAssociados.size(); ++i)
        if (EventosAssociados[i] == IDEventoSistema)
            return listas[i];
    return nullptr;
}
