/*
 * Gives system event numbers distinct C++ types, nearly all with empty bodies, so the behaviour of
 * an instance is settled by which parent it derives from. Most take TEvento directly and differ
 * from one another in type alone; the rest inherit the notice, income tax or 13th income tax rules
 * from a more specific parent. Only the class for 850 overrides anything, answering three
 * questions its income tax parent leaves virtual. No class here adds fields, so all state lives in
 * the parents, and a change to a parent reaches its whole group at once.
 */
#pragma once
// The system events without a rule of their own: each number still has its class, whose instances
// behave as the parent with the definition configured for the number. (Their parent's rules stand
// in UnitEvento and UnitEventosSistema.)

#include "engine/UnitEventosSistema.h"

// An empty body still makes a separate type, so a dynamic_cast or typeid can tell these events
// apart even though they run the same code. Constructors of TEvento that take arguments are not
// inherited this way; a class that needs one must declare it or add a using declaration. The
// trailing number is only a comment: nothing in the class stores or checks it.
class TEventoINSS13SalMaternidade : public TEvento {};  // 450
class TEventoAfastamentoPagoPeloINSS : public TEvento {};  // 500
class TEventoAfastPagosINSS13Resc : public TEvento {};  // 550
class TEventoAdiantamentoDesconto : public TEvento {};  // 650
class TEventoContribuicaoSocial : public TEvento {};  // 700
class TEventoEventosAtrasos : public TEvento {};  // 1050
class TEventoEventosFaltas : public TEvento {};  // 1100
class TEventoEventosDeReembolsoDeFaltas : public TEvento {};  // 1130
class TEventoEventosContribAssistencial : public TEvento {};  // 1250
class TEventoEventosContribConfederativa : public TEvento {};  // 1300
class TEventoEventosContribAssociativa : public TEvento {};  // 1350
class TEventoEventosDeHorasExtras : public TEvento {};  // 1400
class TEventoEventosDeComissoes : public TEvento {};  // 1450
class TEventoEventosDeUmTercoFerias : public TEvento {};  // 1500
class TEventoEventosDeUmTercoFeriasRescisao : public TEvento {};  // 1550
class TEventoEventosFeriasIndenizRais : public TEvento {};  // 1600
class TEventoDiasUteisValeTransporte : public TEvento {};  // 1850
class TEventoSalarioMinimo : public TEvento {};  // 1900
class TEventoMediaSalContratual : public TEvento {};  // 2000
class TEventoDeducoesSalFamilia : public TEvento {};  // 2050
class TEventoDeducoesINSS : public TEvento {};  // 2100
class TEventoDeducaoIRMedProv2022004 : public TEvento {};  // 2250
// Where a Vencimento class is followed by a Desconto twin, as 2300 and 2350 here, the two have
// identical code. Nothing in the types sets a sign or direction, so any difference between the
// twins has to come from outside these classes.
class TEventoArredondamentoVencimento : public TEvento {};  // 2300
class TEventoArredondamentoDesconto : public TEvento {};  // 2350
class TEventoSaldoNegativoVencimento : public TEvento {};  // 2400
class TEventoSaldoNegativoDesconto : public TEvento {};  // 2450
class TEventoMediasVariaveisSemAbono : public TEvento {};  // 2650
class TEventoComplFerias : public TEvento {};  // 2700
class TEventoComplAbonoFerias : public TEvento {};  // 2750
class TEventoComplFeriasEmDobro : public TEvento {};  // 2800
class TEventoComplMediasFerias : public TEvento {};  // 2850
class TEventoComplMediasSemAbono : public TEvento {};  // 2900
class TEventoCompl1Parc13SalNasFerias : public TEvento {};  // 2950
class TEventoComplIRRFFerias : public TEvento {};  // 3000
class TEventoLiquidoFerias : public TEvento {};  // 3050
class TEvento1Parc13Desconto : public TEvento {};  // 3300
class TEventoDiferenca13SalarioVenc : public TEvento {};  // 3400
class TEventoDiferenca13SalarioDesc : public TEvento {};  // 3450
class TEventoFeriasVencidas : public TEvento {};  // 3800
class TEventoFeriasProporcionais : public TEvento {};  // 3850
class TEvento13SalarioNaRescisao : public TEvento {};  // 3950
class TEvento13Indenizado : public TEvento {};  // 4000
class TEventoFGTSMesAnterior : public TEvento {};  // 4050
class TEventoSaldoDoExtratoDoFGTS : public TEvento {};  // 4100
class TEventoDiferenca13SalPGRFP : public TEvento {};  // 4250
class TEventoLiquidoRescisao : public TEvento {};  // 4350
class TEventoPISSobreFolha : public TEvento {};  // 4450
class TEventoRemuneracaoRais : public TEvento {};  // 4600
class TEventoDIRF : public TEvento {};  // 4650
class TEventoDIRF13Salario : public TEvento {};  // 4700
class TEventoMediasVariaveisFerias : public TEvento {};  // 4850
class TEventoMediasVariaveisFeriasResc : public TEvento {};  // 4900
class TEventoMediasVariaveis13Sal : public TEvento {};  // 4950
class TEventoMediasVariaveisAvIndeniz : public TEvento {};  // 5000
class TEventoMediasVariaveis13Indeniz : public TEvento {};  // 5050
class TEventoIRRFSAdtoSocio : public TEvento {};  // 5150
class TEventoIRRFSAdtoAuton : public TEvento {};  // 5200
class TEventoComplFolhaAnteriorVencimento : public TEvento {};  // 5250
// The numbers do not advance by a fixed step: this one follows 5250 by 10, and 1130 follows 1100
// by 30, while many neighbours are 50 apart. A class therefore cannot be found by arithmetic on
// its number.
class TEventoComplFolhaAnteriorDesconto : public TEvento {};  // 5260
class TEventoINSS13SalarioSocios : public TEvento {};  // 5700
class TEventoArredondamento13SalVenc : public TEvento {};  // 6100
class TEventoArredondamento13SalDesc : public TEvento {};  // 6150
class TEventoSaldoNegativo13SalVenc : public TEvento {};  // 6200
class TEventoSaldoNegativo13SalDesc : public TEvento {};  // 6250
class TEventoComplementoVencimento : public TEvento {};  // 6300
class TEventoComplementoDesconto : public TEvento {};  // 6350
class TEventoEventosDiariaAjudaCusto : public TEvento {};  // 7050
class TEventoEventosIndenizRescContPDV : public TEvento {};  // 7100
class TEventoEventosAbonoPecuniario : public TEvento {};  // 7150
class TEventoEventosPensaoAposentMolestiaGrave : public TEvento {};  // 7200
class TEventoEventosParcIsentaAposMaior65 : public TEvento {};  // 7250
class TEventoEventosLucrosDividendos1996 : public TEvento {};  // 7300
class TEventoEventosVrPagosSocioMeEPP : public TEvento {};  // 7350
class TEventoEventosOutRendNaoTribInfRend : public TEvento {};  // 7400
class TEventoEventosValeAlimentacao : public TEvento {};  // 7450
class TEventoFeriasSobreAvisoIndenizado : public TEvento {};  // 7500
// The indemnified notice paid when the clerk asks INSS on it: valued as the notice (3750).
class TEventoAvisoIndenizadoComTribINSS : public TEventoAvisoIndenizado {};  // 7550
// Unlike the class for 7550, this one derives straight from TEvento, so it picks up no rule from
// TEventoAvisoIndenizado despite the shared ending of the name.
class TEvento13IndenizadoComTribINSS : public TEvento {};  // 7600
class TEventoEventosDespMedOdontoHospit : public TEvento {};  // 7650
// The maternity pay and its 13th the company pays and deducts in the guide: valued as their
// definition says.
class TEventoSalarioMaternidade : public TEvento {};    // 6950
// The numbers step back here, from 7650 to 6950 and 7000. Declaration order has no effect on these
// types, as none of them refers to another class declared in this header.
class TEventoSalarioMaternidade13 : public TEvento {};  // 7000

// Income tax withheld under the rules of 800.
// Profit sharing is taxed exclusively at source, on its own table: any amount is withheld and the
// monthly deductions and the monthly reduction do not enter.
class TEventoIRRFParticipLucros : public TEventoIRRF {  // 850
public:
    // This answer and the two below are constants, so neither the state of the instance nor its
    // configured definition can change them for 850. The override keyword makes the build fail if
    // the parent's signature changes, where the method would otherwise silently stop replacing the
    // parent's answer.
    bool DispensaAteOMinimo() const override { return false; }
    // The simplified deduction is refused separately from the monthly reduction below: they are
    // two questions, and turning one off leaves the other at the parent's answer.
    bool AceitaDescontoSimplificado() const override { return false; }
    bool AceitaReducaoMensal() const override { return false; }
};
// From here to 6000 the classes keep all of TEventoIRRF, including its own answers to the three
// questions that 850 overrides. Changing those defaults in the parent changes these events
// together but leaves 850 as it is; changes to other parent rules reach 850 too.
class TEventoIRRFFerias : public TEventoIRRF {};  // 3200
class TEventoIRRFFeriasNaRescisao : public TEventoIRRF {};  // 4400
class TEventoIRRFSocios : public TEventoIRRF {};  // 5300
class TEventoIRRFAutonomos : public TEventoIRRF {};  // 5350
class TEventoIRRFFeriasSocios : public TEventoIRRF {};  // 5600
class TEventoIRRFFeriasAutonomos : public TEventoIRRF {};  // 5650
class TEventoIRRFFeriasRescSocios : public TEventoIRRF {};  // 5800
class TEventoIRRFFerRescAutonomos : public TEventoIRRF {};  // 5850
class TEventoImpostoRendaRescisao : public TEventoIRRF {};  // 5900
class TEventoImpostoRendaRescSocio : public TEventoIRRF {};  // 5950
class TEventoImpostoRendaRescAuton : public TEventoIRRF {};  // 6000

// Income tax withheld under the rules of 3550.
class TEventoIRRF13SalarioSocios : public TEventoIRRF13Salario {};  // 5750
