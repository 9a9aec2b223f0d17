/*
 * Turns one company's database row into checked payroll settings and keeps the result in a list
 * sorted by id, so that later requests in the run are answered from memory. A request searches the
 * list first; on a miss, the query prepared in the constructor runs for that id, the columns are
 * translated into numeric settings or refused by an exception, and the company joins the list only
 * after the last check. The company points back to its cache, through which it reaches the run's
 * parameters.
 */
#include "engine/UnitEmpresa.h"

#include "calculo/UnitCalendario.h"
#include "calculo/UnitDataLinkCalculo.h"
#include "calculo/Unitclasseerros.h"
#include "db/FbDatabase.h"
#include "engine/UnitFolha.h"
#include "engine/UnitEventosFixos.h"
#include "engine/UnitParametros.h"

TEmpresa::TEmpresa(TEmpresaCache* Cache, int64_t ID) : Cache(Cache), ID(ID) {}

TEmpresa::~TEmpresa()
{
    // GetEmpresa hands this object over from a unique_ptr, so it is freed here; Cidade is not,
    // because the run's calendar keeps it.
    delete EventosFixos;
}

QString TEmpresa::GetDescricao() const
{
    return Codigo + QStringLiteral(" - ") + Nome;
}

bool TEmpresa::GetFracaodeHoras(const TDateTime& Data) const
{
    const TValorParametro valor = Cache->Folha->Parametros->GetParametroValor(30, ID, Data);
    if (std::holds_alternative<TParametroNaoDefinido>(valor))
        return true;
    // get_if gives nullptr when the parameter holds another type than an integer, so such a value
    // yields false instead of throwing.
    const qint64* opcao = std::get_if<qint64>(&valor);
    return opcao && *opcao == 2;
}

TEmpresaCache::TEmpresaCache(TFolha* Folha, TDataLink* DataLink, TCalendario* Calendario, TCritica* Critica)
    : TListSorted(true), Folha(Folha), DataLink(DataLink), Calendario(Calendario), Critica(Critica)
{
    m_query = DataLink->GetaQuery();
    // The inner join needs a row in both tables: a company without payroll settings returns
    // nothing and is reported as nonexistent.
    m_query->setSql(QStringLiteral(
        "select A.CODIGO,A.NOME_RED NOME,A.ID_CIDADE,B.SAL_MENSAL_TIPO,B.ARRED_MENSAL,B.ARRED_TIPO,B.TIPO_REGIME,"
        "B.ARRED_ADTO, B.PIS_FOLHA, iif(exists(select 1 from FP_FUNCIONARIO_SADE F join FP_FUNCIONARIO_SADE_CCUSTO H on "
        "H.ID_FUNC_SADE = F.ID where F.ID_EMPRESA = A.ID), 'S', 'N') CENTROS_DATADOS from GE_EMPRESAS A inner join "
        "GE_EMPRESAS_FOLHA B on (A.id = B.id_empresa) where A.ID = :ID"));
    m_query->prepare();
}

TEmpresaCache::~TEmpresaCache() = default;

int TEmpresaCache::Compare(const TObject* Item1, const TObject* Item2) const
{
    return CompareValues<qint64>(static_cast<const TEmpresa*>(Item1)->ID, static_cast<const TEmpresa*>(Item2)->ID);
}

int TEmpresaCache::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    return CompareParametro<qint64>(Params, static_cast<const TEmpresa*>(Item)->ID);
}

TEmpresa* TEmpresaCache::FindEmpresa(int64_t ID) const
{
    const int i = FindObjectbyParameter({qint64(ID)});
    return i < 0 ? nullptr : ItemAs<TEmpresa>(i);
}

namespace {

// The first character of a code column, upper case; a null character for a null or empty column.
QChar codigo(const vcl::Query& q, const QString& campo)
{
    const QString valor = q.asString(campo);
    return valor.isEmpty() ? QChar() : valor.front();
}

}  // namespace

TEmpresa* TEmpresaCache::GetEmpresa(int64_t ID)
{
    if (TEmpresa* empresa = FindEmpresa(ID))
        return empresa;

    vcl::Query& q = *m_query;
    const TFechaQuery fecha(q);
    try {
        q.setParam(QStringLiteral("ID"), qint64(ID));
        q.open();
        if (!q.next())
            throw EEmpresaNaoExiste(QStringLiteral("Empresa não existe!"));

        // Owned here until it has passed every check.
        auto empresa = std::make_unique<TEmpresa>(this, ID);
        empresa->Codigo = q.asString(QStringLiteral("CODIGO"));
        empresa->Nome = q.asString(QStringLiteral("NOME"));

        // Null means "not informed", but a column that is present and empty reaches the last
        // branch and is refused.
        if (q.isNull(QStringLiteral("SAL_MENSAL_TIPO")))
            empresa->TipoSalarioMensal = 2;
        else {
            const QChar tipo = codigo(q, QStringLiteral("SAL_MENSAL_TIPO")).toUpper();
            if (tipo == QLatin1Char('D'))
                empresa->TipoSalarioMensal = 1;
            else if (tipo == QLatin1Char('H'))
                empresa->TipoSalarioMensal = 0;
            else
                throw EEmpresaTipoSalarioIncorreto(QStringLiteral("Tipo de saláro da empresa está incorreto."));
        }

        const QString arredondamento = q.asString(QStringLiteral("ARRED_TIPO"));
        if (q.isNull(QStringLiteral("ARRED_TIPO")) || arredondamento == QLatin1String("0"))
            empresa->TipoArredondamento = 0;
        else if (arredondamento == QLatin1String("1"))
            empresa->TipoArredondamento = 1;
        else if (arredondamento == QLatin1String("2"))
            empresa->TipoArredondamento = 2;
        else
            throw EEmpresaTipoArredondamentoIncorreto(
                QStringLiteral("Tipo de arredondamento incorreto no cadastro da empresa."));

        // This setting has no default: null is an error, and the stored codes 1 and 2 become 0 and
        // 1.
        const QString regime = q.asString(QStringLiteral("TIPO_REGIME"));
        if (q.isNull(QStringLiteral("TIPO_REGIME")))
            throw EEmpresaTipoRegimeIncorreto(QStringLiteral("Tipo de regime não informado no cadastro da empresa."));
        if (regime == QLatin1String("1"))
            empresa->TipoRegime = 0;
        else if (regime == QLatin1String("2"))
            empresa->TipoRegime = 1;
        else
            throw EEmpresaTipoRegimeIncorreto(QStringLiteral("Tipo de regime incorreto no cadastro da empresa."));

        empresa->PISFolha = q.asString(QStringLiteral("PIS_FOLHA")) == QLatin1String("S");
        empresa->CentrosDatados = q.asString(QStringLiteral("CENTROS_DATADOS")) == QLatin1String("S");

        const QString adiantamento = q.asString(QStringLiteral("ARRED_ADTO"));
        // The length test is needed because strings compare character by character: "10" also lies
        // between "0" and "4".
        if (q.isNull(QStringLiteral("ARRED_ADTO")))
            empresa->TipoArredondamentoAdiantamento = 0;
        else if (adiantamento.size() == 1 && adiantamento >= QLatin1String("0") && adiantamento <= QLatin1String("4"))
            empresa->TipoArredondamentoAdiantamento = uint8_t(adiantamento.front().unicode() - '0');
        else
            throw EEmpresaTipoArredondamentoAdiantamentoIncorreto(
                QStringLiteral("Tipo de arredondamento do adiantamento incorreto no cadastro da empresa."));

        // With no fixed event the object dies at the end of the block and the pointer stays null.
        // Once released, it belongs to the company, whose destructor frees it if the city check
        // below fails.
        auto fixos = std::make_unique<TEventosFixosEmpresa>(empresa.get(), DataLink);
        if (fixos->Count() > 0)
            empresa->EventosFixos = fixos.release();

        if (q.isNull(QStringLiteral("ID_CIDADE")))
            throw EEmpresaSemCidade(QStringLiteral("A empresa:") + empresa->Codigo + QStringLiteral(" - ")
                                    + empresa->Nome + QStringLiteral(" não tem cidade cadastrada."));
        empresa->Cidade = Calendario->Cidades.GetCidade(q.asInt64(QStringLiteral("ID_CIDADE")));

        // The unique_ptr lets go only after Add returns, so an exception inside Add still frees
        // the company.
        Add(empresa.get());
        return empresa.release();
    } catch (const EFolhaError&) {
        // Handlers are tried in order, so this one must stay first: payroll errors keep their own
        // type and message, and other standard exceptions are wrapped below.
        throw;
    } catch (const std::exception& e) {
        throw EErroExecucaoSQL(QStringLiteral("Erro ao excutar o SQL no servidor!\r  ") + QString::fromUtf8(e.what()));
    }
}
