#include "engine/UnitCalculos.h"

#include "engine/UnitNaoConstruido.h"

TCalculoAdiantamento::TCalculoAdiantamento(FOLHA_PARAMETROS_CALCULO) : TCalculo(FOLHA_ARGUMENTOS_CALCULO)
{
    CriaTipo(tpAdiantamento, false);
    FOLHA_NAO_CONSTRUIDO();  // the kind's calculation period
}
void TCalculoAdiantamento::CarregaEventosObrigatoriosCalculo() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculoAdiantamento::CarregaEventosObrigatoriosImpostos() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculoAdiantamento::ProcessaArredondamento() { FOLHA_NAO_CONSTRUIDO(); }

TCalculoMensal::TCalculoMensal(FOLHA_PARAMETROS_CALCULO) : TCalculo(FOLHA_ARGUMENTOS_CALCULO)
{
    CriaTipo(tpMensal, false);
    FOLHA_NAO_CONSTRUIDO();  // the kind's calculation period
}
vcl::Currency TCalculoMensal::GetSalarioVariavel() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculoMensal::CarregaEventosObrigatoriosCalculo() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculoMensal::CarregaEventosObrigatoriosImpostos() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculoMensal::ProcessaArredondamento() { FOLHA_NAO_CONSTRUIDO(); }

TCalculoSemanal::TCalculoSemanal(FOLHA_PARAMETROS_CALCULO) : TCalculo(FOLHA_ARGUMENTOS_CALCULO)
{
    CriaTipo(tpSemanal, false);
    FOLHA_NAO_CONSTRUIDO();  // the kind's calculation period
}

TCalculoQuinzenal::TCalculoQuinzenal(FOLHA_PARAMETROS_CALCULO) : TCalculo(FOLHA_ARGUMENTOS_CALCULO)
{
    CriaTipo(tpQuinzenal, false);
    FOLHA_NAO_CONSTRUIDO();  // the kind's calculation period
}

TCalculo13Salario::TCalculo13Salario(FOLHA_PARAMETROS_CALCULO) : TCalculo(FOLHA_ARGUMENTOS_CALCULO)
{
    CriaTipo(tp13Salario, false);
    FOLHA_NAO_CONSTRUIDO();  // the kind's calculation period
}
void TCalculo13Salario::SetTipoDiasMes(TTipoDiasDoMes) { FOLHA_NAO_CONSTRUIDO(); }
vcl::Currency TCalculo13Salario::GetSalarioVariavel() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculo13Salario::CarregaEventosObrigatoriosCalculo() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculo13Salario::CarregaEventosObrigatoriosImpostos() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculo13Salario::CarregaEventosDeMedia(TListaEventosAssociados*) { FOLHA_NAO_CONSTRUIDO(); }
void TCalculo13Salario::AjustesDeCalculo() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculo13Salario::ProcessaArredondamento() { FOLHA_NAO_CONSTRUIDO(); }
TAfastamentos* TCalculo13Salario::GetAfastamentos() { FOLHA_NAO_CONSTRUIDO(); }
bool TCalculo13Salario::Calcula() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculo13Salario::CalculaMesesDeDireito() { FOLHA_NAO_CONSTRUIDO(); }

TCalculoFerias::TCalculoFerias(FOLHA_PARAMETROS_CALCULO) : TCalculo(FOLHA_ARGUMENTOS_CALCULO)
{
    CriaTipo(tpFerias, false);
    CommonCreate();
}

TCalculoFerias::~TCalculoFerias()
{
    delete CalculosIntermediarios;
}
void TCalculoFerias::SetTipoDiasMes(TTipoDiasDoMes) { FOLHA_NAO_CONSTRUIDO(); }
vcl::Currency TCalculoFerias::GetSalarioVariavel() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculoFerias::CarregaEventosObrigatoriosCalculo() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculoFerias::CarregaEventosObrigatoriosImpostos() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculoFerias::CarregaEventosDeMedia(TListaEventosAssociados*) { FOLHA_NAO_CONSTRUIDO(); }
void TCalculoFerias::AjustesDeCalculo() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculoFerias::ProcessaArredondamento() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculoFerias::AfterReferenciaDateRangeSet() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculoFerias::AfterCreate() { FOLHA_NAO_CONSTRUIDO(); }
TAfastamentos* TCalculoFerias::GetAfastamentos() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculoFerias::SaveEventosMovimentoToDBAUX(vcl::Transaction*) { FOLHA_NAO_CONSTRUIDO(); }
void TCalculoFerias::CarregaEventosParaCalculo(bool, bool) { FOLHA_NAO_CONSTRUIDO(); }
bool TCalculoFerias::Calcula() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculoFerias::ProcessaSaldoNegativo() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculoFerias::LoadEventosMovimentoFromDB(vcl::Query*) { FOLHA_NAO_CONSTRUIDO(); }
void TCalculoFerias::SaveEventosMovimentoToDB(vcl::Transaction*) { FOLHA_NAO_CONSTRUIDO(); }
void TCalculoFerias::CommonCreate() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculoFerias::SetFeriasAbonoPecuniario(bool) { FOLHA_NAO_CONSTRUIDO(); }
void TCalculoFerias::ReSetTipoDiasMes(TTipoDiasDoMes Tipo) { TCalculo::SetTipoDiasMes(Tipo); }

TCalculoRecisao::TCalculoRecisao(FOLHA_PARAMETROS_CALCULO) : TCalculo(FOLHA_ARGUMENTOS_CALCULO)
{
    CriaTipo(tpRescisao, false);
    FOLHA_NAO_CONSTRUIDO();  // the kind's calculation period
}
vcl::Currency TCalculoRecisao::GetSalarioVariavel() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculoRecisao::CarregaEventosObrigatoriosCalculo() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculoRecisao::CarregaEventosObrigatoriosImpostos() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculoRecisao::CarregaEventosDeMedia(TListaEventosAssociados*) { FOLHA_NAO_CONSTRUIDO(); }
void TCalculoRecisao::AjustesDeCalculo() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculoRecisao::ProcessaArredondamento() { FOLHA_NAO_CONSTRUIDO(); }
TAfastamentos* TCalculoRecisao::GetAfastamentos() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculoRecisao::Calcula13() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculoRecisao::Calcula13Indenizado() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculoRecisao::CalculaFerias() { FOLHA_NAO_CONSTRUIDO(); }
bool TCalculoRecisao::PagaIndinizacaoLei7238() { FOLHA_NAO_CONSTRUIDO(); }

TCalculoAvulso::TCalculoAvulso(FOLHA_PARAMETROS_CALCULO) : TCalculo(FOLHA_ARGUMENTOS_CALCULO)
{
    CriaTipo(tpAvulso, false);
    FOLHA_NAO_CONSTRUIDO();  // the kind's calculation period
}
vcl::Currency TCalculoAvulso::GetSalarioVariavel() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculoAvulso::CarregaEventosObrigatoriosCalculo() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculoAvulso::CarregaEventosObrigatoriosImpostos() { FOLHA_NAO_CONSTRUIDO(); }
void TCalculoAvulso::ProcessaArredondamento() { FOLHA_NAO_CONSTRUIDO(); }

TCalculoComplemento::TCalculoComplemento(TTipoPagamento Tipo, TTipoPagamento TipoComplementado, FOLHA_PARAMETROS_CALCULO)
    : TCalculo(FOLHA_ARGUMENTOS_CALCULO),
      TipoComplementado(TipoComplementado)
{
    CriaTipo(Tipo, true);
    FOLHA_NAO_CONSTRUIDO();  // the complement's period and the calculation it complements
}

bool TCalculoComplemento::Calcula() { FOLHA_NAO_CONSTRUIDO(); }

TCalculoIntermediario::TCalculoIntermediario(TObject* Owner) : TCalculo(Owner)
{
    AfterCreate();
}

TCalculosIntermediarios::TCalculosIntermediarios() : TListSorted(true) {}

int TCalculosIntermediarios::Compare(const TObject* Item1, const TObject* Item2) const
{
    return CompareValues(static_cast<const TCalculo*>(Item1)->DataReferencia, static_cast<const TCalculo*>(Item2)->DataReferencia);
}

int TCalculosIntermediarios::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    return CompareParametro(Params, static_cast<const TCalculo*>(Item)->DataReferencia);
}

TFeriasCheck::TFeriasCheck(TCalculo* Calculo) : TFerias(Calculo) {}
void TFeriasCheck::LoadEventos2Calculo(TCalculo*) { FOLHA_NAO_CONSTRUIDO(); }
void TFeriasCheck::LoadData() { FOLHA_NAO_CONSTRUIDO(); }
