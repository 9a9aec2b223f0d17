#include "engine/UnitEventosSistema.h"

#include "calculo/UnitCritica.h"
#include "calculo/Unitclasseerros.h"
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

namespace {

template <class T>
TEvento* cria()
{
    return new T();
}

using TCriador = TEvento* (*)();

// The classes built so far, by system number.
TCriador criador(int32_t numero)
{
    switch (numero) {
    case 50: return cria<TEventoSalarioMensalista>;
    case 800: return cria<TEventoIRRF>;
    case 1950: return cria<TEventoSalarioContratual>;
    case 1955: return cria<TEventoSalarioVariavel>;
    case 2150: return cria<TEventoDeducaoDependente>;
    case 2200: return cria<TEventoDeducaoDependente13Sal>;
    case 2500: return cria<TEventoFerias>;
    case 2501: return cria<TEventoRecesso30Dias>;
    case 2550:
    case 2551: return cria<TEventoAbonoPecuniario>;
    case 2600: return cria<TEventoFeriasEmDobro>;
    case 2650: return cria<TEventoMediasVariaveisSemAbono>;
    case 3250: return cria<TEvento1Parc13Vencimento>;
    case 3300: return cria<TEvento1Parc13Desconto>;
    case 3350: return cria<TEvento13Salario>;
    case 3800: return cria<TEventoFeriasVencidas>;
    case 3850: return cria<TEventoFeriasProporcionais>;
    case 3900: return cria<TEventoFeriasEmDobroNaRescisao>;
    case 3950: return cria<TEvento13SalarioNaRescisao>;
    case 4000: return cria<TEvento13Indenizado>;
    case 4800: return cria<TEventoAfastamentoPagoPeloINSS13>;
    case 4850: return cria<TEventoMediasVariaveisFerias>;
    case 4900: return cria<TEventoMediasVariaveisFeriasResc>;
    case 4950: return cria<TEventoMediasVariaveis13Sal>;
    case 5050: return cria<TEventoMediasVariaveis13Indeniz>;
    case 6100: return cria<TEventoArredondamento13SalVenc>;
    default: return nullptr;
    }
}

// The numbers that have a behaviour of their own: every multiple of 50 up to 7650 but 400, 950,
// 3150, 6400 and 6500 to 7000, and 1130, 1955, 2501, 2551 and 5260.
bool temComportamento(int32_t numero)
{
    if (numero == 1130 || numero == 1955 || numero == 2501 || numero == 2551 || numero == 5260)
        return true;
    if (numero < 50 || numero > 7650 || numero % 50 != 0)
        return false;
    return numero != 400 && numero != 950 && numero != 3150 && numero != 6400 && !(numero >= 6500 && numero <= 7000);
}

}  // namespace

TEvento* CriaEventoSistema(int64_t IDEventoSistema, TCritica* Critica)
{
    const auto numero = int32_t(IDEventoSistema);
    TEvento* evento = nullptr;
    try {
        const TCriador c = criador(numero);
        evento = c ? c() : new TEvento();
    } catch (const EFolhaError&) {
        throw;
    } catch (const std::exception&) {
        throw EEventoAlocation(QStringLiteral("Erro de alocação do evento! - function CriaEventoSistema"));
    }
    if (!temComportamento(numero) && Critica)
        Critica->Aviso(QStringLiteral("Evento de sistema %1 não implementado!").arg(numero), NaoDefinido, QString(),
                       NaoDefinido, QStringLiteral("Sistema"));
    evento->SetIDEventoSistema(IDEventoSistema);
    return evento;
}
