#include "engine/UnitCalculo.h"

#include "calculo/Unitclasseerros.h"
#include "engine/UnitCalculos.h"
#include "engine/UnitFolha.h"
#include "engine/UnitFontesCalculo.h"
#include "engine/UnitFuncionario.h"
#include "engine/UnitMedias.h"
#include "engine/UnitNaoConstruido.h"

namespace {

TFuncionario* exigeFuncionario(TObject* Owner)
{
    auto* funcionario = dynamic_cast<TFuncionario*>(Owner);
    if (!funcionario)
        throw ECalculoCreateErrorOwnerInvalido(QStringLiteral("Erro criando calculo, owner inválido."));
    return funcionario;
}

}  // namespace

TCalculo::TCalculo(TObject* Owner) : TCalculo(Owner, TDateTime(), 0, TDateTime(), MinDateTime, nullptr, nullptr, nullptr, nullptr, false)
{
    // the dates and the sequence of the payment
    DataReferencia = Funcionario->Owner->DataReferencia;
    Sequencia = Funcionario->Owner->Sequencia;
    DataPagamento = Funcionario->Owner->DataPagamento;
}

TCalculo::TCalculo(FOLHA_PARAMETROS_CALCULO) : TCentrosCustos(exigeFuncionario(Owner))
{
    Funcionario = static_cast<TFuncionario*>(Owner);
    this->Ferias = Ferias;
    this->Afastamentos = Afastamentos;
    this->EventosLancados = EventosLancados;
    FeriasDeFora = Ferias != nullptr;
    AfastamentosDeFora = Afastamentos != nullptr;
    EventosLancadosDeFora = EventosLancados != nullptr;
    CalculoOrigem = Calculo;
    Folha = Funcionario->Owner->Folha;
    DataLink = Folha ? Folha->DataLink : nullptr;
    BeforeCreate();
    this->SomenteLeitura = SomenteLeitura;
    this->DataReferencia = DataReferencia;
    this->Sequencia = Sequencia;
    this->DataPagamento = DataPagamento;
    this->DataComplementoRetroativo = DataComplementoRetroativo;
}

void TCalculo::CriaTipo(TTipoPagamento TipoDoCalculo, bool EhComplemento)
{
    AfterCreate();
    SetTipo(TipoDoCalculo);
    SetComplemento(EhComplemento);
}

void TCalculo::BeforeCreate()
{
    NaRescisao = false;
    ID = NaoDefinido;
    PrefixoMensagem.clear();
    ValidaCalculosDoMes = true;
    DependentesImpostoRenda = -1;
    DependentesSalarioFamilia = -1;
    ValorSalario = NaoDefinidoCurrency;
    SalarioVariavel = NaoDefinidoCurrency;
    CacheSalarioVariavel = NaoDefinidoCurrency;
    TipoDiasMes = tdmNaoDecidido;
    DiasNoMes = -1;
    ListaEventosAssociados = new TListaEventosAssociados();
}

TCalculo::~TCalculo()
{
    if (!FeriasDeFora)
        delete Ferias;
    if (!AfastamentosDeFora)
        delete Afastamentos;
    if (!EventosLancadosDeFora)
        delete EventosLancados;
    delete ListaMensalCalculos;
    delete ListaEventosAssociados;
    Clear();  // the cost centres with their events
}

TCalculo* TCalculo::CreateCalculo(TFuncionario* Owner)
{
    const TPagamento* pagamento = Owner->Owner;
    return CreateCalculo(Owner, pagamento->Tipo, pagamento->DataReferencia, pagamento->Sequencia,
                         pagamento->DataPagamento, MinDateTime, nullptr, nullptr, nullptr, nullptr, false);
}

TCalculo* TCalculo::CreateCalculo(TFuncionario* Owner, TTipoPagamento Tipo, const TDateTime& DataReferencia,
                                  int Sequencia, const TDateTime& DataPagamento,
                                  const TDateTime& DataComplementoRetroativo, TFerias* Ferias,
                                  TAfastamentos* Afastamentos, TEventosLancadosFuncionario* EventosLancados,
                                  TCalculo* Calculo, bool SomenteLeitura)
{
    switch (Tipo) {
    case tpAdiantamento: return new TCalculoAdiantamento(FOLHA_ARGUMENTOS_CALCULO);
    case tpMensal: return new TCalculoMensal(FOLHA_ARGUMENTOS_CALCULO);
    case tpSemanal: return new TCalculoSemanal(FOLHA_ARGUMENTOS_CALCULO);
    case tpQuinzenal: return new TCalculoQuinzenal(FOLHA_ARGUMENTOS_CALCULO);
    case tp13Salario: return new TCalculo13Salario(FOLHA_ARGUMENTOS_CALCULO);
    case tpFerias: return new TCalculoFerias(FOLHA_ARGUMENTOS_CALCULO);
    case tpRescisao: return new TCalculoRecisao(FOLHA_ARGUMENTOS_CALCULO);
    case tpAvulso: return new TCalculoAvulso(FOLHA_ARGUMENTOS_CALCULO);
    default:
        if (EhComplemento(Tipo))
            return new TCalculoComplemento(Tipo, GetTipoPagamentoDoComplemento(Tipo), FOLHA_ARGUMENTOS_CALCULO);
        return nullptr;
    }
}

// --- virtual operations ---------------------------------------------------------------------

void TCalculo::SetTipoDiasMes(TTipoDiasDoMes Tipo)
{
    TipoDiasMes = Tipo;
    if (Tipo == tdmDiasCalendario)
        DiasNoMes = DataReferencia.date().daysInMonth();
    else if (Tipo == tdm30Dias)
        DiasNoMes = 30;
}

vcl::Currency TCalculo::GetSalarioVariavel()
{
    return vcl::Currency();
}

void TCalculo::CarregaEventosObrigatoriosCalculo() { FOLHA_ABSTRATA(); }
void TCalculo::CarregaEventosObrigatoriosImpostos() { FOLHA_ABSTRATA(); }
void TCalculo::CarregaEventosDeMedia(TListaEventosAssociados*) { FOLHA_ABSTRATA(); }
void TCalculo::AjustesDeCalculo() {}
void TCalculo::ProcessaArredondamento() {}
void TCalculo::AfterReferenciaDateRangeSet() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculo::AfterCreate() { FOLHA_NAO_CONSTRUIDO(); }
TAfastamentos* TCalculo::GetAfastamentos() { FOLHA_NAO_CONSTRUIDO(); }
QString TCalculo::GetCadastroCategoriaSEFIP() { FOLHA_NAO_CONSTRUIDO(); }
TDateTime TCalculo::GetDataRetroativa() { FOLHA_NAO_CONSTRUIDO(); }
TDateTime TCalculo::GetDataSalario() { FOLHA_NAO_CONSTRUIDO(); }
int TCalculo::GetDependentesImpostoRenda() { FOLHA_NAO_CONSTRUIDO(); }
int TCalculo::GetDependentesSalarioFamilia() { FOLHA_NAO_CONSTRUIDO(); }

int TCalculo::GetDiasNoMes()
{
    if (DiasNoMes == -1)
        GetTipoDiasMes();  // decides the rule and sets DiasNoMes
    return DiasNoMes;
}

TSindicato* TCalculo::GetSindicato() { FOLHA_NAO_CONSTRUIDO(); }
TTipoDiasDoMes TCalculo::GetTipoDiasMes() { FOLHA_NAO_CONSTRUIDO(); }
TTipoSalario TCalculo::GetTipoSalario() { FOLHA_NAO_CONSTRUIDO(); }
vcl::Currency TCalculo::GetValorSalario() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculo::ExcluirEventosTotalizadores() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculo::SaveEventosMovimentoToDBAUX(vcl::Transaction*) {}
void TCalculo::CarregaEventosParaCalculo(bool, bool) { FOLHA_NAO_CONSTRUIDO(); }
bool TCalculo::Calcula() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculo::ProcessaSaldoNegativo() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculo::LoadEventosMovimentoFromDB(vcl::Query*) { FOLHA_NAO_CONSTRUIDO(); }
void TCalculo::SaveEventosMovimentoToDB(vcl::Transaction*) { FOLHA_NAO_CONSTRUIDO(); }

// --- setters and queries --------------------------------------------------------------------

void TCalculo::SetFerias(TFerias* Valor)
{
    if (Ferias != Valor && !FeriasDeFora)
        delete Ferias;
    Ferias = Valor;
    FeriasDeFora = true;
}

void TCalculo::SetEventosLancados(TEventosLancadosFuncionario* Valor)
{
    if (EventosLancados != Valor && !EventosLancadosDeFora)
        delete EventosLancados;
    EventosLancados = Valor;
    EventosLancadosDeFora = true;
}

void TCalculo::SetDataInicioReferencia(const TDateTime& Valor)
{
    DataInicioReferencia = Valor;
    if (DataInicioReferencia > MinDateTime && DataFimReferencia > MinDateTime)
        AfterReferenciaDateRangeSet();
}

void TCalculo::SetDataFimReferencia(const TDateTime& Valor)
{
    DataFimReferencia = Valor;
    if (DataInicioReferencia > MinDateTime && DataFimReferencia > MinDateTime)
        AfterReferenciaDateRangeSet();
}

TFerias* TCalculo::GetFerias() { FOLHA_NAO_CONSTRUIDO(); }

QString TCalculo::GetDescricao() const
{
    return DescricaoPagamento(Tipo) + QStringLiteral(" (Ref:") + DataReferencia.date().toString(QStringLiteral("MM/yyyy")) +
           QStringLiteral(" Seq:") + QString::number(Sequencia) + QStringLiteral(")");
}

vcl::Currency TCalculo::GetValorSalarioVariavel() { FOLHA_NAO_CONSTRUIDO(); }
bool TCalculo::GetnoMesDaRescisao() { FOLHA_NAO_CONSTRUIDO(); }
bool TCalculo::GetnoMesDeAdmissao() { FOLHA_NAO_CONSTRUIDO(); }
bool TCalculo::TemEventoDaLista(TListaEventosAssociados*) { FOLHA_NAO_CONSTRUIDO(); }
bool TCalculo::GetTemAtraso() { FOLHA_NAO_CONSTRUIDO(); }
bool TCalculo::GetTemFaltas() { FOLHA_NAO_CONSTRUIDO(); }
TListaEventos TCalculo::FindEventoBySistema(int64_t) { FOLHA_NAO_CONSTRUIDO(); }
bool TCalculo::HaveEventosBySistema(int64_t) { FOLHA_NAO_CONSTRUIDO(); }

void TCalculo::AddEvento2TodosCentrosCusto(int64_t, const QVariantList&, vcl::Currency, vcl::Currency, vcl::Currency,
                                           vcl::Currency)
{
    FOLHA_NAO_CONSTRUIDO();
}

void TCalculo::AddEventoSistema2TodosCentrosCusto(int64_t, const QVariantList&, vcl::Currency, vcl::Currency,
                                                  vcl::Currency)
{
    FOLHA_NAO_CONSTRUIDO();
}

void TCalculo::checkDataPagamento() { FOLHA_NAO_CONSTRUIDO(); }
bool TCalculo::CalculaEventos(bool, bool, bool, bool) { FOLHA_NAO_CONSTRUIDO(); }
void TCalculo::CarregaEventosTotalizadores() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculo::CarregaResultadoParaCDS(vcl::RecordSet*) { FOLHA_NAO_CONSTRUIDO(); }
void TCalculo::ApagaEventosOfDB() { FOLHA_NAO_CONSTRUIDO(); }
