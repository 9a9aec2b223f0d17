#include "engine/UnitEventosSistema.h"

#include "engine/UnitNaoConstruido.h"

void TEventoSalarioMensalista::CalculaValorEvento() { FOLHA_NAO_CONSTRUIDO(); }
void TEventoSalarioMensalista::CalculoInterno(vcl::Currency) { FOLHA_NAO_CONSTRUIDO(); }
void TEventoFerias::CalculaValorEvento() { FOLHA_NAO_CONSTRUIDO(); }
void TEventoAbonoPecuniario::CalculaValorEvento() { FOLHA_NAO_CONSTRUIDO(); }
void TEventoSalarioContratual::CalculaValorBaseEvento() { FOLHA_NAO_CONSTRUIDO(); }
void TEventoSalarioContratual::CalculaValorEvento() { FOLHA_NAO_CONSTRUIDO(); }
void TEventoSalarioVariavel::CalculaValorBaseEvento() { FOLHA_NAO_CONSTRUIDO(); }
void TEventoSalarioVariavel::CalculaValorEvento() { FOLHA_NAO_CONSTRUIDO(); }
void TEventoDeducaoDependente::CalculaValorEvento() { FOLHA_NAO_CONSTRUIDO(); }
void TEvento13Salario::CalculaValorEvento() { FOLHA_NAO_CONSTRUIDO(); }
void TEvento13Salario::SetOwner(TEventos*) { FOLHA_NAO_CONSTRUIDO(); }
void TEvento1Parc13Vencimento::CalculaValorEvento() { FOLHA_NAO_CONSTRUIDO(); }
void TEventoAfastamentoPagoPeloINSS13::CalculaValorEvento() { FOLHA_NAO_CONSTRUIDO(); }
void TEventoMediasVariaveisSemAbono::CalculaValorEvento() { FOLHA_NAO_CONSTRUIDO(); }
void TEventoMediasVariaveisFerias::CalculaValorEvento() { FOLHA_NAO_CONSTRUIDO(); }
void TEventoMediasVariaveisFeriasResc::CalculaValorEvento() { FOLHA_NAO_CONSTRUIDO(); }
void TEvento1Parc13Desconto::CalculaValorEvento() { FOLHA_NAO_CONSTRUIDO(); }
void TEventoMediasVariaveis13Sal::CalculaValorEvento() { FOLHA_NAO_CONSTRUIDO(); }
void TEventoMediasVariaveis13Indeniz::CalculaValorEvento() { FOLHA_NAO_CONSTRUIDO(); }
void TEventoArredondamento13SalVenc::CalculaValorEvento() { FOLHA_NAO_CONSTRUIDO(); }
void TEventoFeriasVencidas::CalculaValorEvento() { FOLHA_NAO_CONSTRUIDO(); }
void TEventoFeriasProporcionais::CalculaValorEvento() { FOLHA_NAO_CONSTRUIDO(); }
void TEvento13SalarioNaRescisao::CalculaValorEvento() { FOLHA_NAO_CONSTRUIDO(); }
void TEvento13Indenizado::CalculaValorEvento() { FOLHA_NAO_CONSTRUIDO(); }

TEventoIRRF::TEventoIRRF()
{
    m_referenciaIsConstant = true;
}

void TEventoIRRF::CalculaValorEvento() { FOLHA_NAO_CONSTRUIDO(); }
vcl::Currency TEventoIRRF::ValorMinimoRetencao() { FOLHA_NAO_CONSTRUIDO(); }
int64_t TEventoIRRF::GetIdDeducaoDependente() { FOLHA_NAO_CONSTRUIDO(); }
void TEventoIRRF::GetValorBaseIReDeducao(vcl::Currency&, vcl::Currency&, int64_t) { FOLHA_NAO_CONSTRUIDO(); }
void TEventoIRRF::RateiaValorPelosCC(vcl::Currency) { FOLHA_NAO_CONSTRUIDO(); }
