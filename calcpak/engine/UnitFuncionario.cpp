#include "engine/UnitFuncionario.h"

#include "calculo/UnitArredondamento.h"
#include "calculo/UnitDatas.h"
#include "engine/UnitNaoConstruido.h"

TDigitacaoRescisao::~TDigitacaoRescisao()
{
    delete Configuracao;
}

TFuncionario::TFuncionario(TPagamento* Owner, int64_t ID) : Owner(Owner), ID(ID) {}

TFuncionario::~TFuncionario()
{
    delete DigitacaoRescisao;
}

vcl::Currency TFuncionario::GetCargaHorariaMensal() const
{
    return (TValorExato(JORNADA_SEMANAL) * TValorExato(QUANTIDADE_SEMANAS)).Arredonda(4);
}
QString TFuncionario::GetDescricao() const { FOLHA_NAO_CONSTRUIDO(); }
TDateTime TFuncionario::GetDataAdmissao() const { FOLHA_NAO_CONSTRUIDO(); }
TCalculo* TFuncionario::GetCalculo() { FOLHA_NAO_CONSTRUIDO(); }
void TFuncionario::CalculoFree() { FOLHA_NAO_CONSTRUIDO(); }
TCalculoCache* TFuncionario::GetCalculoCache() { FOLHA_NAO_CONSTRUIDO(); }
TObject* TFuncionario::GetEventosFixos() { FOLHA_NAO_CONSTRUIDO(); }
TObject* TFuncionario::GetPensoes() { FOLHA_NAO_CONSTRUIDO(); }

TFuncionarios::TFuncionarios(TFolha* Folha) : TListSorted(true), Folha(Folha) {}

TFuncionarios::~TFuncionarios() = default;

int TFuncionarios::Compare(const TObject* Item1, const TObject* Item2) const
{
    return CompareValues<qint64>(static_cast<const TFuncionario*>(Item1)->ID, static_cast<const TFuncionario*>(Item2)->ID);
}

int TFuncionarios::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    return CompareParametro<qint64>(Params, static_cast<const TFuncionario*>(Item)->ID);
}

TFuncionario* TFuncionarios::GetFuncionario(int64_t, bool, vcl::Query*) { FOLHA_NAO_CONSTRUIDO(); }

TFuncionario* TFuncionarios::FindFuncionario(int64_t ID) const
{
    const int i = FindObjectbyParameter({qint64(ID)});
    return i < 0 ? nullptr : GetItems(i);
}

void TFuncionarios::SetinterfaceCDS(vcl::RecordSet*) { FOLHA_NAO_CONSTRUIDO(); }

void TFuncionarios::Clear()
{
    TListSorted::Clear();
}

TPagamento::TPagamento(TFolha* Folha, TTipoPagamento Tipo, const TDateTime& DataReferencia,
                       const TDateTime& DataPagamento, int Sequencia, TPagamentoLeituraFuncionariosDoDB Leitura,
                       int64_t IDEmpresa, const TDateTime&, const TDateTime&)
    : TFuncionarios(Folha), Tipo(Tipo), DataPagamento(DataPagamento), Sequencia(Sequencia), IDEmpresa(IDEmpresa)
{
    // the vacation screens pass no reference date
    this->DataReferencia = DataReferencia.isDateTime() ? InicioDoMes(DataReferencia) : DataReferencia;
    Complemento = EhComplemento(Tipo) ? QStringLiteral("S") : QStringLiteral("N");
    switch (Leitura) {
    case tplNenhum:
        break;
    case tplLancados:
        LeituraFuncionariosLancados();
        break;
    case tplTodos:
        LeituraFuncionariosCalculados();
        break;
    }
}

TPagamento::~TPagamento() = default;

void TPagamento::LeituraFuncionariosLancados() { FOLHA_NAO_CONSTRUIDO(); }
void TPagamento::LeituraFuncionariosCalculados() { FOLHA_NAO_CONSTRUIDO(); }
