#include "engine/UnitEventosSistema.h"

#include "calculo/UnitCritica.h"
#include "calculo/Unitclasseerros.h"
#include "calculo/UnitArredondamento.h"
#include "calculo/UnitDatas.h"
#include "engine/UnitCalculo.h"
#include "engine/UnitCalculos.h"
#include "engine/UnitCentroCusto.h"
#include "engine/UnitEmpresa.h"
#include "engine/UnitEventoFaixas.h"
#include "engine/UnitEventosFixos.h"
#include "engine/UnitFontesCalculo.h"
#include "engine/UnitFolha.h"
#include "engine/UnitFuncionario.h"
#include "engine/UnitMedias.h"
#include "engine/UnitPagamentosFeitos.h"
#include "engine/UnitEventosSistemaSimples.h"

#include <type_traits>
#include "engine/UnitNaoConstruido.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

TEventoIRRF::TEventoIRRF()
{
    m_referenciaIsConstant = true;
}

// --- salaries ---------------------------------------------------------------------------------

namespace {

const QString cSemSalario = QStringLiteral("Funcionário sem salário definido.");

// A salary of zero, to the cent.
bool zerado(vcl::Currency Valor)
{
    return std::abs(Valor.raw()) <= 99;
}

// The kinds that compute the basic remuneration: monthly, weekly, fortnightly and their complements.
bool calculaRemuneracaoBasica(TTipoPagamento Tipo)
{
    return Tipo == tpMensal || Tipo == tpSemanal || Tipo == tpQuinzenal || Tipo == tpComplementoMensal
           || Tipo == tpComplementoSemanal || Tipo == tpComplementoQuinzenal;
}

// The hours of one day: the monthly workload over 30.
TValorExato horasDoDia(const TCalculo& Calculo)
{
    return TValorExato(Calculo.Funcionario->GetCargaHorariaMensal()) / 30;
}

// The calculation a salary event joins through its cost centre (or through the launches of a
// calculation) when that calculation computes: not rebuilt from stored movement, of an employee.
TCalculo* CalculoQueCalcula(TEventos* Owner)
{
    const auto* cc = dynamic_cast<const TCentroCusto*>(Owner);
    if (!cc)
        return nullptr;
    TCalculo* calculo = dynamic_cast<TCalculo*>(cc->Owner);
    if (const auto* lancados = dynamic_cast<const TEventosLancadosFuncionario*>(cc->Owner))
        calculo = lancados->Calculo;
    if (!calculo || calculo->SomenteLeitura || !calculo->Funcionario)
        return nullptr;
    return calculo;
}

}  // namespace

void TEventoSemBase::CalculaValorBaseEvento()
{
    if (m_owner)
        ZeraBase();
}

void TEventoSalarioMensalista::CalculaValorEvento()
{
    TCalculo* calculo = CalculoComBase();
    if (!calculo)
        return;
    m_estadoEvento = ecCalculando;
    try {
        CalculoInterno(calculo->DiasTrabalhados);
    } catch (...) {
        m_estadoEvento = ecNaoCalculado;  // read again, and reported again, on the next read
        throw;
    }
    m_valorParaComposicao = m_valor;
    m_estadoEvento = ecCalculado;
}

void TEventoSalarioMensalista::CalculoInterno(vcl::Currency Dias)
{
    TCalculo* calculo = Calculo();
    const TTipoSalario tipo = calculo->GetTipoSalario();
    const vcl::Currency S = calculo->GetValorSalario();
    switch (tipo) {
    case tsDiario:
        m_tipo = teDias;
        if (IsNaoDefinido(m_referencia))
            m_referencia = Dias;
        m_valor = (TValorExato(S) * m_referencia).Arredonda(2);
        return;
    case tsMensal:
    case tsQuinzenal:
    case tsSemanal: {
        // the fortnight and the week are always 15 and 7 days
        const int D = tipo == tsMensal ? calculo->GetDiasNoMes() : tipo == tsQuinzenal ? 15 : 7;
        if (calculo->Funcionario->Empresa->TipoSalarioMensal == 1) {
            m_tipo = teDias;
            if (IsNaoDefinido(m_referencia))
                m_referencia = Dias;
            m_valor = D > 0 ? (TValorExato(S) * m_referencia / D).Arredonda(2) : vcl::Currency();
            return;
        }
        m_tipo = teHoras;
        const vcl::Currency H = calculo->Funcionario->GetCargaHorariaMensal();
        // the hours of the days worked; a reference given as those hours to two decimals (typed
        // from a payslip) counts as the same hours
        const TValorExato horas = TValorExato(H) * Dias / 30;
        if (IsNaoDefinido(m_referencia) || std::abs((m_referencia - horas.Arredonda(2)).raw()) <= 1)
            m_referencia = horas.Arredonda(4);
        // S x (reference / (H / 30)) / D
        m_valor = H > vcl::Currency() && D > 0 ? (TValorExato(S) * m_referencia * 30 / H / D).Arredonda(2)
                                                : vcl::Currency();
        m_referencia = RoundTo(m_referencia, 2);
        return;
    }
    default:
        // No monthly rule for this salary type: 0, said, rather than a value left unset.
        m_valor = vcl::Currency();
        calculo->RegistraAviso(tipo == tsNenhum
                                   ? cSemSalario
                                   : QStringLiteral("Salário mensal não calculado para este tipo de salário."));
        return;
    }
}

void TEventoSalarioMensalista::SetOwner(TEventos* Owner)
{
    TEvento::SetOwner(Owner);
    TCalculo* calculo = CalculoQueCalcula(Owner);
    if (!calculo)
        return;
    switch (calculo->GetTipoSalario()) {
    case tsMensal: {
        const uint8_t modo = calculo->Funcionario->Empresa->TipoSalarioMensal;
        if (modo == 1)
            m_tipo = teDias;
        else if (modo == 0)
            m_tipo = teHoras;
        break;
    }
    case tsQuinzenal:
    case tsSemanal:
    case tsDiario: m_tipo = teDias; break;
    case tsHorista:
    case tsProfessor: m_tipo = teHoras; break;
    default: break;
    }
}

// --- vacation pay and cash bonus ------------------------------------------------------------------

namespace {

// A salary within a cent of zero: the variable salary takes its place.
bool SalarioZero(vcl::Currency Salario)
{
    return std::abs(Salario.raw()) <= 99;  // 0.0099
}

// The part of an enjoyment inside one calendar month.
struct MesDoGozo {
    QDate Inicio, Fim;
    qint64 Dias() const { return Inicio.daysTo(Fim) + 1; }
};

// The calendar months an enjoyment touches, in order; none when it has no days.
std::vector<MesDoGozo> MesesDoGozo(const TDateTime& Inicio, const TDateTime& Fim)
{
    std::vector<MesDoGozo> meses;
    if (!Inicio.isDateTime() || !Fim.isDateTime() || Fim < Inicio)
        return meses;
    const QDate inicio = Inicio.date();
    const QDate fim = Fim.date();
    const int M = DiferencaEmMeses(Inicio, Fim) + 1;
    for (int i = 0; i < M; ++i) {
        const QDate mes = QDate(inicio.year(), inicio.month(), 1).addMonths(i);
        meses.push_back({std::max(mes, inicio), std::min(QDate(mes.year(), mes.month(), mes.daysInMonth()), fim)});
    }
    return meses;
}

// The months of the days the vacation pays: a collective vacation's paid leave past them is the
// months' salary.
std::vector<MesDoGozo> MesesDasFerias(const TCalculo* Calculo)
{
    const auto* ferias = dynamic_cast<const TCalculoFerias*>(Calculo);
    return MesesDoGozo(Calculo->DataInicioReferencia, ferias ? ferias->FimDasFeriasPagas() : Calculo->DataFimReferencia);
}

// The share of R of each month: its days over the enjoyment's in cents, or its days themselves;
// the last month takes what the others left.
std::vector<vcl::Currency> PartesDosMeses(const std::vector<MesDoGozo>& Meses, vcl::Currency R, bool DiasCorridos)
{
    std::vector<vcl::Currency> partes;
    if (Meses.empty())
        return partes;
    const qint64 total = Meses.front().Inicio.daysTo(Meses.back().Fim) + 1;
    vcl::Currency soma;
    for (size_t i = 0; i < Meses.size(); ++i) {
        vcl::Currency parte;
        if (i + 1 == Meses.size())
            parte = R - soma;
        else if (DiasCorridos)
            parte = vcl::Currency::fromInt(Meses[i].Dias());
        else
            parte = (TValorExato(int64_t(Meses[i].Dias())) * R / TValorExato(int64_t(total))).Arredonda(2);
        soma += parte;
        partes.push_back(parte);
    }
    return partes;
}

}  // namespace

void TEventoFerias::LimpaMeses()
{
    QuantidadeMeses = 0;
    MesesReferencia.clear();
    MesesValor.clear();
    MesesInicio.clear();
    MesesFim.clear();
}

void TEventoFerias::DivideValor(bool DiasCorridos)
{
    const TCalculo* calculo = Calculo();
    const std::vector<MesDoGozo> meses = MesesDasFerias(calculo);
    const std::vector<vcl::Currency> partes = PartesDosMeses(meses, m_referencia, DiasCorridos);
    vcl::Currency soma;
    for (size_t i = 0; i < meses.size(); ++i) {
        vcl::Currency valor;
        if (i + 1 == meses.size())
            valor = m_valor - soma;
        else if (!m_referencia.isZero())
            valor = (TValorExato(m_valor) * partes[i] / m_referencia).Arredonda(2);
        soma += valor;
        MesesValor.push_back(valor);
        MesesReferencia.push_back(DiasCorridos ? partes[i] : RoundTo(partes[i], 2));
        MesesInicio.push_back(TDateTime(meses[i].Inicio));
        MesesFim.push_back(TDateTime(meses[i].Fim));
    }
    QuantidadeMeses = int(meses.size());
}

void TEventoFerias::SetValor(vcl::Currency Valor)
{
    TEventoSalarioMensalista::SetValor(Valor);
    const TCalculo* calculo = Calculo();
    if (!calculo || calculo->SomenteLeitura || calculo->NaRescisao || IsNaoDefinido(Valor))
        return;
    const std::vector<MesDoGozo> meses = MesesDasFerias(calculo);
    if (meses.empty())
        return;  // a calculation without its period has no months to spread over
    if (IsNaoDefinido(m_referencia))
        m_referencia = vcl::Currency::fromInt(meses.front().Inicio.daysTo(meses.back().Fim) + 1);
    LimpaMeses();
    DivideValor(true);
}

void TEventoFeriasEmDobro::CalculoInterno(vcl::Currency Dias)
{
    auto* ferias = dynamic_cast<TCalculoFerias*>(Calculo());
    // the days paid in double, valued as days of the vacation in the salary's own unit
    TEventoFerias::CalculoInterno(ferias ? ferias->DiasFeriasEmDobro : Dias);
    if (!ferias || !ferias->Medias || !m_exato || !(ferias->DiasFeriasEmDobro > vcl::Currency()))
        return;
    const vcl::Currency dias = ferias->Medias->DiasDasMedias();
    if (!(dias > vcl::Currency()))
        return;
    m_exato = *m_exato + ferias->Medias->ValorExato(ferias) * ferias->DiasFeriasEmDobro / dias;
    m_valor = m_exato->Arredonda(2);
    if (ferias->NaRescisao)
        return;
    LimpaMeses();
    DivideValor(false);
}

void TEventoFerias::SetOwner(TEventos* Owner)
{
    const TCalculo* calculo = CalculoQueCalcula(Owner);
    if (calculo && (calculo->Tipo == tpNenhum || calculo->Tipo == tpComplementoRetroativo)) {
        TEvento::SetOwner(Owner);
        return;
    }
    TEventoSalarioMensalista::SetOwner(Owner);
}

void TEventoFerias::CalculoInterno(vcl::Currency Dias)
{
    TCalculo* calculo = Calculo();
    LimpaMeses();
    m_exato.reset();
    const TTipoSalario tipo = calculo->GetTipoSalario();
    const vcl::Currency S = calculo->GetValorSalario();
    const bool variavel = SalarioZero(S);
    const bool rescisao = calculo->NaRescisao;
    const TFuncionario* funcionario = calculo->Funcionario;
    const vcl::Currency H = funcionario->GetCargaHorariaMensal();
    const uint8_t modo = funcionario->Empresa->TipoSalarioMensal;
    if (tipo == tsMensal && (modo == 1 || modo == 0)) {
        const vcl::Currency salario = variavel ? calculo->GetValorSalarioVariavel() : S;
        if (modo == 1) {
            if (IsNaoDefinido(m_referencia))
                m_referencia = Dias;
        } else {
            const TValorExato horas = TValorExato(H) * Dias / 30;
            if (IsNaoDefinido(m_referencia) || std::abs((m_referencia - horas.Arredonda(2)).raw()) <= 1)
                m_referencia = horas.Arredonda(4);
        }
        // The month's remuneration for the days (CLT arts. 64 and 142): a day is the salary over
        // 30 whatever the calendar, in hours the salary over the monthly hours.
        const auto exato = [&](vcl::Currency Parte) {
            if (modo == 1)
                return TValorExato(salario) * Parte / 30;
            return H > vcl::Currency() ? TValorExato(salario) * Parte / H : TValorExato(0);
        };
        const auto pagamento = [&](vcl::Currency Parte) { return exato(Parte).Arredonda(2); };
        m_exato = exato(m_referencia);
        m_valor = m_exato->Arredonda(2);
        if (rescisao)
            return;
        if (modo == 0 && !(H > vcl::Currency())) {
            // no monthly hours: one month of nothing
            MesesValor = {vcl::Currency()};
            MesesReferencia = {vcl::Currency()};
            MesesInicio = {calculo->DataInicioReferencia};
            MesesFim = {calculo->DataFimReferencia};
            QuantidadeMeses = 1;
        } else {
            // each month its days' pay; the last takes the rest, so the months add up to the vacation
            const std::vector<MesDoGozo> meses = MesesDasFerias(calculo);
            const std::vector<vcl::Currency> partes = PartesDosMeses(meses, m_referencia, false);
            vcl::Currency soma;
            for (size_t i = 0; i < meses.size(); ++i) {
                MesesValor.push_back(i + 1 == meses.size() ? m_valor - soma : pagamento(partes[i]));
                soma += MesesValor.back();
                MesesReferencia.push_back(partes[i]);
                MesesInicio.push_back(TDateTime(meses[i].Inicio));
                MesesFim.push_back(TDateTime(meses[i].Fim));
            }
            QuantidadeMeses = int(meses.size());
        }
        if (modo == 0)
            m_referencia = RoundTo(m_referencia, 2);
        return;
    }
    switch (tipo) {
    case tsQuinzenal:
    case tsSemanal:
    case tsDiario: {
        if (IsNaoDefinido(m_referencia))
            m_referencia = Dias;
        const int divisor = tipo == tsQuinzenal ? 15 : tipo == tsSemanal ? 7 : 1;
        m_exato = variavel ? TValorExato(calculo->GetValorSalarioVariavel()) * m_referencia / 30
                           : TValorExato(S) * m_referencia / divisor;
        m_valor = m_exato->Arredonda(2);
        if (!rescisao)
            DivideValor(false);
        return;
    }
    case tsHorista:
    case tsProfessor: {
        // the days paid in the hours of a day: the monthly hours over 30
        if (IsNaoDefinido(m_referencia))
            m_referencia = (TValorExato(H) / 30 * Dias).Arredonda(2);
        if (!variavel)
            m_exato = TValorExato(S) * m_referencia;
        else
            m_exato = H > vcl::Currency() ? TValorExato(calculo->GetValorSalarioVariavel()) / H * m_referencia
                                          : TValorExato(0);
        m_valor = m_exato->Arredonda(2);
        if (!rescisao)
            DivideValor(false);
        return;
    }
    default: break;
    }
    // No rule for the salary type: a value set from outside stays, else 0, said.
    if (m_tipoOperacao == tovSetado)
        return;
    m_valor = vcl::Currency();
    calculo->RegistraAviso(tipo == tsNenhum ? cSemSalario
                                            : QStringLiteral("Férias não calculadas para este tipo de salário."));
}

void TEventoAbonoPecuniario::CalculaValorEvento()
{
    auto* ferias = dynamic_cast<TCalculoFerias*>(Calculo());
    if (!ferias)
        throw EFolhaWarning(QStringLiteral("Evento de abono pecuniario so pode ser calculado em férias!"));
    if (m_estadoBase != ecCalculado)
        CalculaValorBaseEvento();
    m_estadoEvento = ecCalculando;
    const TTipoSalario tipo = ferias->GetTipoSalario();
    const vcl::Currency B = ferias->DiasAbono;
    try {
        if (tipo == tsHorista || tipo == tsProfessor) {
            const vcl::Currency H = ferias->Funcionario->GetCargaHorariaMensal();
            if (IsNaoDefinido(m_referencia))
                m_referencia = (TValorExato(H) / 30 * B).Arredonda(4);
            const vcl::Currency S = ferias->GetValorSalario();
            if (!SalarioZero(S))
                m_valor = (TValorExato(S) * m_referencia).Arredonda(2);
            else
                m_valor = H > vcl::Currency()
                              ? (TValorExato(ferias->GetValorSalarioVariavel()) / H * m_referencia).Arredonda(2)
                              : vcl::Currency();
        } else if (tipo >= tsMensal && tipo <= tsDiario) {
            // the bonus days are paid as the vacation's: days of 30 in the month (CLT art. 143)
            TEventoSalarioMensalista::CalculoInterno(B);
        } else if (m_tipoOperacao != tovSetado) {
            m_valor = vcl::Currency();
            ferias->RegistraAviso(tipo == tsNenhum
                                      ? cSemSalario
                                      : QStringLiteral("Abono pecuniário não calculado para este tipo de salário."));
        }
    } catch (...) {
        m_estadoEvento = ecNaoCalculado;
        throw;
    }
    m_valorParaComposicao = m_valor;
    m_estadoEvento = ecCalculado;
}

void TEventoSalarioDoCalculo::CalculaValorBaseEvento()
{
    ZeraBase();
}

namespace {

// The salary over a month by its type: the fortnights, the weeks, 30 days or the monthly hours; 0
// for a salary type without a monthly equivalent.
TValorExato SalarioDoMes(TCalculo& Calculo, TTipoSalario Tipo, vcl::Currency Salario)
{
    switch (Tipo) {
    case tsMensal: return TValorExato(Salario);
    case tsQuinzenal: return TValorExato(Salario) * 2;
    case tsSemanal: return TValorExato(Salario) * TValorExato(Calculo.Funcionario->QUANTIDADE_SEMANAS);
    case tsDiario: return TValorExato(Salario) * 30;
    case tsHorista:
    case tsProfessor: return TValorExato(Calculo.Funcionario->GetCargaHorariaMensal()) * TValorExato(Salario);
    default: return TValorExato(0);
    }
}

}  // namespace

vcl::Currency Remuneracao(TCalculo* Calculo)
{
    const TTipoSalario tipo = Calculo->GetTipoSalario();
    const vcl::Currency salario = Calculo->GetValorSalario();
    const vcl::Currency mes =
        SalarioDoMes(*Calculo, tipo, SalarioZero(salario) ? Calculo->GetValorSalarioVariavel() : salario).Arredonda(2);
    return mes + RemuneracaoFixa(Calculo);
}

// --- the 13th salary -------------------------------------------------------------------------------

namespace {

// The 13th-salary calculation an event evaluates in; nullptr in any other kind.
TCalculo13Salario* DecimoTerceiro(TCalculo& Calculo)
{
    return dynamic_cast<TCalculo13Salario*>(&Calculo);
}

}  // namespace

void TEvento13Salario::SetOwner(TEventos* Owner)
{
    TEvento::SetOwner(Owner);
    m_tipo = teValor;
}

void TEvento13Salario::CalculaValorEvento()
{
    AvaliaParteDoCentroCusto([this](TCalculo& Calculo) { Regra(Calculo); });
}

TValorExato TEvento13Salario::CalculoInterno(vcl::Currency Meses)
{
    TCalculo* calculo = Calculo();
    m_referencia = Meses;
    const TTipoSalario tipo = calculo->GetTipoSalario();
    if (tipo == tsNenhum || tipo == tsTarefa || tipo == tsOutros) {
        // no monthly remuneration to take twelfths of: 0, said, rather than a value made up
        m_valor = vcl::Currency();
        calculo->RegistraAviso(tipo == tsNenhum ? cSemSalario
                                                : QStringLiteral("13º salário não calculado para este tipo de salário."));
        return TValorExato(0);
    }
    const vcl::Currency salario = calculo->GetValorSalario();
    TValorExato S = SalarioDoMes(*calculo, tipo, SalarioZero(salario) ? calculo->GetValorSalarioVariavel() : salario);
    // a weekly salary's month is its days at a seventh of the week's salary each: the 13th's twelfth
    // is of December's remuneration (Lei 4.090/62 art. 1 § 1), a termination's of its month's (art. 3),
    // the first instalment half of the month before's (Lei 4.749/65 art. 2)
    if (tipo == tsSemanal && !SalarioZero(salario)) {
        const TCalculo13Salario* decimo = DecimoTerceiro(*calculo);
        const TDateTime mes = decimo && !decimo->SegundaParcela && !decimo->NaRescisao
                                  ? IncMonth(InicioDoMes(calculo->DataReferencia), -1)
                                  : calculo->DataReferencia;
        S = TValorExato(salario) * mes.date().daysInMonth() / 7;
    }
    m_valor = (S * Meses / 12).Arredonda(2);
    return S;
}

void TEvento13Salario::Regra(TCalculo& Calculo)
{
    const TCalculo13Salario* decimo = DecimoTerceiro(Calculo);
    CalculoInterno(vcl::Currency::fromInt(decimo ? std::max(decimo->MesesDireito, 0) : 12));
}

void TEvento1Parc13Vencimento::Regra(TCalculo& Calculo)
{
    const TCalculo13Salario* decimo = DecimoTerceiro(Calculo);
    CalculoInterno(decimo ? (TValorExato(std::max(decimo->MesesDireito, 0)) / 2).Arredonda(4) : vcl::Currency::fromInt(6));
}

void TEventoAfastamentoPagoPeloINSS13::Regra(TCalculo& Calculo)
{
    const TCalculo13Salario* decimo = DecimoTerceiro(Calculo);
    if (!decimo) {
        m_valor = vcl::Currency();
        Calculo.RegistraAviso(QStringLiteral("Evento de 13º salário de afastamento pago pelo INSS só pode ser "
                                             "calculado no 13º salário!"));
        return;
    }
    const int meses = decimo->MesesAfastamentoIncideFGTS;
    const TValorExato S = CalculoInterno(vcl::Currency::fromInt(meses));
    const TValorExato parte = TValorExato(meses) / (decimo->SegundaParcela ? 1 : 2);
    m_valor = (parte * S / 12).Arredonda(2);
    m_referencia = parte.Arredonda(2);
}

void TEventoSalarioContratual::CalculaValorEvento()
{
    TCalculo* calculo = CalculoComBase();
    if (!calculo)
        return;
    // everything is read before the state changes: a failed read leaves the event to be read again
    const TTipoSalario tipo = calculo->GetTipoSalario();
    const vcl::Currency salario = calculo->GetValorSalario();
    const vcl::Currency carga = calculo->Funcionario->GetCargaHorariaMensal();
    m_estadoEvento = ecCalculando;
    TValorExato referencia(0);
    TValorExato composicao = SalarioDoMes(*calculo, tipo, salario);
    vcl::Currency valor = salario;
    switch (tipo) {
    case tsMensal: referencia = 30; break;
    case tsQuinzenal: referencia = 15; break;
    case tsSemanal: referencia = 7; break;
    case tsDiario: referencia = 1; break;
    case tsHorista:
    case tsProfessor: referencia = carga; break;
    case tsNenhum:
        valor = vcl::Currency();
        calculo->RegistraAviso(cSemSalario);
        break;
    default:
        // No rule gives the contract salary of a task or of another salary type: 0, said once,
        // unless a value was given to the event.
        valor = IsNaoDefinido(m_valor) ? vcl::Currency() : m_valor;
        composicao = valor;
        calculo->RegistraAviso(QStringLiteral("Salário contratual não calculado para este tipo de salário."));
        break;
    }
    m_referencia = referencia.Arredonda(4);
    m_valor = valor;
    m_valorParaComposicao = composicao.Arredonda(4);
    m_estadoEvento = ecCalculado;
}

void TEventoSalarioVariavel::CalculaValorEvento()
{
    TCalculo* calculo = CalculoComBase();
    if (!calculo)
        return;
    const TTipoSalario tipo = calculo->GetTipoSalario();
    const vcl::Currency variavel = calculo->GetValorSalarioVariavel();
    m_estadoEvento = ecCalculando;
    if (tipo == tsNenhum) {
        calculo->RegistraAviso(cSemSalario);
        m_referencia = vcl::Currency();
        m_valor = vcl::Currency();
        m_valorParaComposicao = vcl::Currency();
    } else {
        m_valor = variavel;
        m_valorParaComposicao = variavel;
    }
    m_estadoEvento = ecCalculado;
}

void TEventoHorasHoristas::CalculaValorEvento()
{
    TCalculo* calculo = CalculoComBase();
    if (!calculo)
        return;
    const vcl::Currency salario = calculo->GetValorSalario();
    // the hours worked out here stay exact (7 h 20 min a day, not 7.33) until valued; the
    // reference shows them to cents, and hours typed are taken as typed
    const bool proprias = m_horasProprias && !IsNaoDefinido(m_referencia) && m_referencia == m_horas.Arredonda(2);
    const TValorExato horas = IsNaoDefinido(m_referencia) ? Horas(*calculo, horasDoDia(*calculo))
                              : proprias                  ? m_horas
                                                          : TValorExato(m_referencia);
    m_horasProprias = IsNaoDefinido(m_referencia) || proprias;
    m_horas = horas;
    m_estadoEvento = ecCalculando;
    m_referencia = horas.Arredonda(2);
    m_valor = (TValorExato(salario) * horas).Arredonda(2);
    m_estadoEvento = ecCalculado;
}

void TEventoSalarioHoristas::CalculaValorEvento()
{
    TEventoHorasHoristas::CalculaValorEvento();
    if (m_estadoEvento == ecCalculado)
        m_valorParaComposicao = m_valor;
}

TValorExato TEventoSalarioHoristas::Horas(const TCalculo& Calculo, const TValorExato& HorasDoDia)
{
    const vcl::Currency dias = CentroCusto()->Referencia;
    TValorExato horas = IsNaoDefinido(dias) ? TValorExato(0) : HorasDoDia * dias;
    if (Calculo.Parametro40 == QLatin1String("1") && Calculo.DiasTrabalhados != vcl::Currency())
        horas = horas - TValorExato(Calculo.DiasNaoUteisTrabalhados) * horas / Calculo.DiasTrabalhados;
    return horas;
}

TValorExato TEventoDSRHoristas::Horas(const TCalculo& Calculo, const TValorExato& HorasDoDia)
{
    if (Calculo.DiasTrabalhados == vcl::Currency())
        return 0;
    return TValorExato(Calculo.DiasNaoUteisTrabalhados) / Calculo.DiasTrabalhados
           * TValorExato(CentroCusto()->Referencia) * HorasDoDia;
}

void TEventoSalarioBasico::CalculaValorEvento()
{
    TCalculo* calculo = CalculoComBase();
    if (!calculo)
        return;
    if (!calculaRemuneracaoBasica(calculo->Tipo)) {
        m_valorParaComposicao = m_valor;
        m_estadoEvento = ecCalculado;
        return;
    }
    const TTipoSalario tipo = calculo->GetTipoSalario();
    const vcl::Currency salario = calculo->GetValorSalario();
    const vcl::Currency variavel = calculo->GetValorSalarioVariavel();
    const vcl::Currency S = zerado(salario) ? variavel : salario;
    const int diasNoMes = calculo->GetDiasNoMes();
    const vcl::Currency carga = calculo->Funcionario->GetCargaHorariaMensal();
    const vcl::Currency trabalhados = calculo->DiasTrabalhados;
    m_estadoEvento = ecCalculando;
    vcl::Currency valor;
    if (tipo == tsMensal && calculo->Funcionario->Empresa->TipoSalarioMensal == 1) {
        if (IsNaoDefinido(m_referencia))
            m_referencia = trabalhados;
        if (diasNoMes > 0)
            valor = (TValorExato(m_referencia) / diasNoMes * S).Arredonda(2);
    } else if (tipo == tsMensal) {
        // the hours of the days worked, to four decimals; a reference given as those hours to two
        // decimals counts as the same hours
        const TValorExato horas = TValorExato(carga) * trabalhados / 30;
        if (IsNaoDefinido(m_referencia)
            || std::abs((m_referencia - horas.Arredonda(2)).raw()) <= 1)
            m_referencia = horas.Arredonda(4);
        if (carga > vcl::Currency())
            valor = (TValorExato(m_referencia) / horasDoDia(*calculo) / diasNoMes * S).Arredonda(2);
        m_referencia = RoundTo(m_referencia, 2);
    } else if (tipo == tsHorista || tipo == tsProfessor) {
        if (IsNaoDefinido(m_referencia))
            m_referencia = trabalhados;
        valor = zerado(salario) ? (TValorExato(m_referencia) / carga * variavel).Arredonda(2)
                                : (TValorExato(salario) * m_referencia).Arredonda(2);
    } else if (IsNaoDefinido(m_referencia)) {
        m_referencia = vcl::Currency::fromInt(diasNoMes);
    }
    m_valor = valor;
    m_valorParaComposicao = valor;
    m_estadoEvento = ecCalculado;
}

void TEventoSalarioBasico::SetOwner(TEventos* Owner)
{
    TEvento::SetOwner(Owner);
    TCalculo* calculo = CalculoQueCalcula(Owner);
    if (!calculo || !calculaRemuneracaoBasica(calculo->Tipo))
        return;
    const bool horas = calculo->GetTipoSalario() == tsMensal && calculo->Funcionario->Empresa->TipoSalarioMensal != 1;
    m_tipo = horas ? teHoras : teDias;
}

// --- dependants and FGTS ---------------------------------------------------------------------------

namespace {

// Shares Total equally over the instances of the event, in cost-centre order, each showing the
// count of dependants; the last takes the rest.
void ReparteIgual(const TListaEventos& Instancias, vcl::Currency Total, vcl::Currency Referencia)
{
    vcl::Currency resto = Total;
    const int n = int(Instancias.size());
    for (int k = 0; k < n; ++k) {
        TEvento* e = Instancias[k];
        e->SetReferenciaDiretamente(Referencia);
        const vcl::Currency parte = k + 1 < n ? (TValorExato(Total) / n).Arredonda(2) : resto;
        e->SetValor(parte);
        resto -= e->ReadFValor();
    }
}

// The income tax is due when the income is paid: its table, deductions and minimum are those in
// force on the payment date (the reference date when the calculation has none).
TDateTime DataDaRetencao(const TCalculo& Calculo)
{
    return Calculo.DataPagamento.isDateTime() ? Calculo.DataPagamento : Calculo.DataReferencia;
}

// The id of the dependant deduction's event; ECalculoFaltaEventoSistema with Mensagem when none is
// configured.
int64_t IdDeducao(TCalculo* Calculo, int64_t Sistema, const QString& Mensagem)
{
    const TEvento* deducao = Calculo ? Calculo->EventosCache->GetEventoConfigurado(Sistema) : nullptr;
    if (!deducao)
        throw ECalculoFaltaEventoSistema(Mensagem);
    return deducao->ID();
}

}  // namespace

void TEventoSalarioFamilia::CalculaValorEvento()
{
    TCalculo* calculo = CalculoPorCalcular();
    if (!calculo)
        return;
    const vcl::Currency dependentes = vcl::Currency::fromInt(calculo->GetDependentesSalarioFamilia());
    const TEvento* contratual = calculo->EventosCache->GetEventoConfigurado(1950);
    if (!contratual)
        throw ECalculoFaltaEventoSistema(QStringLiteral("Evento de Sistema Salário Contratual não está associado"));
    // The contract salary stands whole in every cost centre: a remuneration composed of it would
    // count it once per cost centre.
    const TListaEventos instancias = calculo->FindEventos(m_id);
    vcl::Currency remuneracao;
    for (TEvento* e : instancias)
        remuneracao += e->GetvalorBaseEvento();
    if (m_dependencias && m_dependencias->FindEvento(contratual->ID()))
        if (TEvento* salario = calculo->FindEvento(contratual->ID()))
            remuneracao -= salario->GetValorParaComposicao() * int64_t(calculo->Count() - 1);
    m_referencia = dependentes;
    vcl::Currency porDependente = AplicaTabelaValores(remuneracao);
    if (m_proporcional)
        porDependente = AplicaProporcionalidade(porDependente);
    const vcl::Currency total = (TValorExato(porDependente) * dependentes).Arredonda(2);
    const bool paga = total > vcl::Currency();
    if (!paga)
        for (TEvento* e : instancias)
            e->SetvalorBaseEvento(vcl::Currency());
    ReparteIgual(instancias, paga ? total : vcl::Currency(), paga ? dependentes : vcl::Currency());
}

TDateTime TEventoDeducaoDependente::DataTabela() const
{
    return DataDaRetencao(CalculoExigido());
}

void TEventoDeducaoDependente::CalculaValorEvento()
{
    TCalculo* calculo = CalculoPorCalcular();
    if (!calculo)
        return;
    const int quantos = calculo->GetDependentesImpostoRenda();
    const vcl::Currency dependentes = vcl::Currency::fromInt(quantos);
    // without a dependant there is nothing to look up, nor a table to require
    TValorExato total = quantos > 0 ? TValorExato(AplicaTabelaValores(vcl::Currency())) * dependentes : TValorExato(0);
    if (calculo->Tipo == tpAdiantamento && calculo->Funcionario->Empresa->TipoRegime == 1) {
        // last month's payroll paid this month deducted already
        const QDate inicio = calculo->DataInicioReferencia.date();
        total = total - TValorExato(calculo->Funcionario->ValorEventoNoPagamento(QString(), m_id, inicio.month(),
                                                                                 inicio.year(), false));
    }
    const vcl::Currency valor = total.Compara(TValorExato(0)) > 0 ? total.Arredonda(2) : vcl::Currency();
    ReparteIgual(calculo->FindEventos(m_id), valor, dependentes);
}

int64_t TEventoIRRF::GetIdDeducaoDependente()
{
    return IdDeducao(Calculo(), 2150, QStringLiteral("Evento de Sistema de Dedução de Dependentes não está associado"));
}

int64_t TEventoIRRF13Salario::GetIdDeducaoDependente()
{
    return IdDeducao(Calculo(), 2200,
                     QStringLiteral("Evento de Sistema de Dedução de Dependentes 13 Salario não está associado"));
}

void TEventoFGTS::CalculaValorEvento()
{
    TCalculo* calculo = Calculo();
    if (calculo && m_estadoEvento != ecCalculado) {
        const QString categoria = calculo->GetCadastroCategoriaSEFIP();
        if (categoria == QLatin1String("04") || categoria == QLatin1String("07")) {
            const bool prazo = categoria == QLatin1String("04");
            const QString texto = calculo->ParametroNaData(prazo ? 10 : 20, calculo->DataInicioReferencia);
            bool numero = false;
            const double percentual = QString(texto).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&numero);
            const double taxa = numero ? percentual / 100 : 0;
            // a deposit worked out at no rate would store a month with its FGTS short: it stops
            if (taxa == 0)
                throw EParametrosTabelaError(
                    QStringLiteral("Parametro de Sistema ")
                    + (prazo ? QStringLiteral("FGTS - Trabalhador por tempo determinado")
                             : QStringLiteral("FGTS - Menor Aprendiz"))
                    + QStringLiteral(" está sem valor definido em %1: o FGTS não foi calculado.")
                          .arg(calculo->DataInicioReferencia.date().toString(QStringLiteral("dd/MM/yyyy"))));
            SetIndice(taxa);
        }
    }
    TEvento::CalculaValorEvento();
    SetReferenciaDiretamente(vcl::Currency::fromDouble(m_indice * 100));
    if (calculo) {
        // the deposit of the month's periodic payments, when one was made, is not made again
        const vcl::Currency depositado = calculo->PagoNosPeriodos(*this).Retido;
        if (depositado > vcl::Currency()) {
            m_valor = std::max(m_valor - depositado, vcl::Currency());
            m_valorParaComposicao = m_valor;
        }
    }
}

vcl::Currency TEventoFGTS::BaseDeFora()
{
    TCalculo* calculo = Calculo();
    return calculo ? calculo->PagoNosPeriodos(*this).Base : vcl::Currency();
}

vcl::Currency TEventoFGTS13Salario::BaseDeFora()
{
    const vcl::Currency fora = TEventoFGTS::BaseDeFora();
    TCalculo* calculo = Calculo();
    if (!calculo || calculo->Tipo != tpRescisao || !CentroCusto())
        return fora;
    // the composition took back the instalments paid and may hold the vacation's lines of the
    // month: the 13th is whole here, and what was deposited on comes from the ledger
    const std::vector<int64_t>& daFerias = calculo->EventosDaFerias;
    vcl::Currency inteiro;
    for (int i = 0; m_composicao && i < m_composicao->Count(); ++i) {
        const TEventoComposicao* c = m_composicao->GetItems(i);
        if (c->Evento->IDEventoSistema() == 3300
            || std::find(daFerias.begin(), daFerias.end(), c->Evento->ID()) != daFerias.end())
            inteiro -= c->Evento->GetValorParaComposicao() * int64_t(c->Sinal);
    }
    const QDate fim = calculo->DataFimReferencia.date();
    const vcl::Currency depositado =
        calculo->Funcionario->GetCalculoCache()->PagamentosFeitos().BaseNoAno(fim.year(), fim.month(), m_id);
    return fora + inteiro - calculo->ParteDoCentroCusto(CentroCusto(), m_id, depositado);
}

vcl::Currency TEventoContribuicaoINSS::BaseDeFora()
{
    TCalculo* calculo = Calculo();
    return calculo ? calculo->PagoNosPeriodos(*this).Base : vcl::Currency();
}

vcl::Currency TEventoIRRF::BaseDeFora()
{
    TCalculo* calculo = Calculo();
    return calculo ? calculo->PagoNosPeriodos(*this).Base : vcl::Currency();
}

// --- social security ---------------------------------------------------------------------------

namespace {

// One cost centre's instance of a tax or contribution: its base and what was already withheld
// there (the vacation pay's INSS of the month).
struct TParteRateio {
    TEvento* Evento;
    vcl::Currency Base;
    vcl::Currency Retido;
};

// The instances of the event in the cost centres that hold it, in their order, each with its base
// (a negative one as 0 when Positivas); Soma gets the sum of those bases.
std::vector<TParteRateio> PartesPorBase(TCalculo& Calculo, int64_t IDEvento, vcl::Currency& Soma, bool Positivas = false)
{
    std::vector<TParteRateio> partes;
    Soma = vcl::Currency();
    for (int i = 0; i < Calculo.Count(); ++i)
        if (TEvento* e = Calculo.GetItems(i)->FindEvento(IDEvento)) {
            const vcl::Currency base = e->GetvalorBaseEvento();
            partes.push_back({e, Positivas ? std::max(base, vcl::Currency()) : base, {}});
            Soma += partes.back().Base;
        }
    return partes;
}

// Writes the rate (when given) and the shares of the amount Total (on BaseTotal) into the parts:
// each its share by base less what it withheld, never below 0 nor beyond what is left of Devido;
// the last part the rest of Devido, so that the parts add up to it whatever the table (a ceiling,
// a progressive table) did to the total. Without a base the last part takes it all.
void RepartePorBase(const std::vector<TParteRateio>& Partes, std::optional<vcl::Currency> Referencia,
                    vcl::Currency Total, vcl::Currency BaseTotal, vcl::Currency Devido)
{
    for (size_t k = 0; k < Partes.size(); ++k) {
        TEvento* e = Partes[k].Evento;
        if (Referencia)
            e->SetReferenciaDiretamente(*Referencia);
        if (k + 1 == Partes.size()) {
            e->SetValor(Devido);
            break;
        }
        vcl::Currency parte;
        if (BaseTotal > vcl::Currency())
            parte = (TValorExato(Total) * Partes[k].Base / BaseTotal - TValorExato(Partes[k].Retido)).Arredonda(2);
        parte = std::clamp(parte, vcl::Currency(), Devido);
        e->SetValor(parte);
        Devido -= parte;
    }
}

}  // namespace

TEventoContribuicaoINSS::TEventoContribuicaoINSS()
{
    m_referenciaIsConstant = true;
}

void TEventoContribuicaoINSS::CalculaValorBaseEvento()
{
    TEvento::CalculaValorBaseEvento();
    const TCalculo* calculo = Calculo();
    if (!calculo || !calculo->Funcionario->Direitos().ContribuinteIndividual)
        return;
    const vcl::Currency percentual = calculo->Funcionario->PERC_BASE;
    if (percentual > vcl::Currency())
        m_valorBase = (TValorExato(m_valorBase) * percentual / 100).Arredonda(2);
}

void TEventoINSS::CalculaValorEvento()
{
    TCalculo* calculo = CalculoPorCalcular();
    if (!calculo)
        return;
    const int64_t sistemaFerias = calculo->Funcionario->Direitos().INSSFerias;
    const TEvento* ferias = calculo->EventosCache->GetEventoConfigurado(IsNaoDefinido(sistemaFerias) ? 3100 : sistemaFerias);
    if (!ferias)
        throw ECalculoFaltaEventoSistema(QStringLiteral("Evento de Sistema de INSS Férias não está associado"));
    // The cost centres with vacation INSS first (the last of them first), then the others in order.
    // The 13th's contribution is on the 13th alone (Lei 8.212/91 art. 28 par. 7, Decreto 3.048/99
    // art. 214 par. 7): the month's vacation is the month's remuneration, never the 13th's.
    const bool decimo = IDEventoSistema() == 3500 || IDEventoSistema() == 5700;
    std::vector<TParteRateio> partes;
    vcl::Currency baseTotal, retidoTotal;
    for (int i = 0; i < calculo->Count(); ++i) {
        TCentroCusto* cc = calculo->GetItems(i);
        TParteRateio parte{cc->FindEvento(m_id), {}, {}};
        if (parte.Evento) {
            parte.Base = parte.Evento->GetvalorBaseEvento();
            // what the month's periodic payments withheld, when they did, is not withheld again
            parte.Retido = calculo->PagoNosPeriodos(*parte.Evento).Retido;
            retidoTotal += parte.Retido;
        }
        TEvento* inssFerias = decimo ? nullptr : cc->FindEvento(ferias->ID());
        if (inssFerias) {
            parte.Base += inssFerias->GetvalorBaseEvento();
            parte.Retido += inssFerias->GetValor();
            retidoTotal += inssFerias->GetValor();
        }
        baseTotal += parte.Base;
        if (!parte.Evento)
            continue;  // its vacation base counts; no share goes where the event is not
        if (inssFerias)
            partes.insert(partes.begin(), parte);
        else
            partes.push_back(parte);
    }
    // a termination's 13th is one base with the year's 13th already paid: what that withheld is
    // off its INSS (Lei 8.212/91 art. 28 par. 7), and the base that payment declared off the base
    // it declares, so the guide counts each part of the base once
    vcl::Currency declarada;
    if (IDEventoSistema() == 3500)
        if (const auto* rescisao = dynamic_cast<const TCalculoRecisao*>(calculo); rescisao && rescisao->Calculo13) {
            retidoTotal += rescisao->Calculo13->INSSJaRetido;
            declarada = rescisao->Calculo13->INSSBaseJaDeclarada;
        }
    // the contribution on the whole base, rounded once. With the person's other engagements, one
    // ceiling over all the remunerations (Lei 8.212/91 art. 28 I and par. 5): this one's rates on
    // the brackets the others' bases left, its table on the sum less its table on theirs (IN RFB
    // 971/2009 art. 64), so a partner's or self-employed person's 11 % falls on what the ceiling
    // leaves above the others' bases (Lei 8.212/91 art. 21, IN RFB 971/2009 arts. 65 and 67); the
    // engagement calculated later withholds the rest. The 13th's over the year's 13th salaries
    // apart (Decreto 3.048/99 art. 214 par. 6 and 7).
    const int64_t sistema = IDEventoSistema();
    const bool mensal = (sistema == 900 || sistema == 5400 || sistema == 5450) && calculo->Tipo != tpAdiantamento;
    const TINSSDosOutrosVinculos* outros =
        mensal || sistema == 3500
            ? &calculo->Funcionario->GetCalculoCache()->PagamentosFeitos().INSSDosOutrosVinculos(calculo->DataReferencia,
                                                                                                 decimo)
            : nullptr;
    vcl::Currency total;
    if (outros && !outros->Vinculos.isEmpty()) {
        const vcl::Currency tomado = TabelaValores(outros->Base, false).Arredonda(2);
        total = std::max(TabelaValores(baseTotal + outros->Base, true).Arredonda(2) - tomado, vcl::Currency());
    } else {
        total = TabelaValores(baseTotal, true).Arredonda(2);
    }
    const vcl::Currency devido = std::max(total - retidoTotal, vcl::Currency());
    RepartePorBase(partes, m_referencia, total, baseTotal, devido);
    for (const TParteRateio& parte : partes) {
        if (!(declarada > vcl::Currency()))
            break;
        const vcl::Currency propria = parte.Evento->GetvalorBaseEvento();
        const vcl::Currency tira = std::clamp(propria, vcl::Currency(), declarada);
        parte.Evento->SetvalorBaseEvento(propria - tira);
        declarada -= tira;
    }
}

void TEventoINSSFerias::CalculaValorEvento()
{
    TCalculo* calculo = CalculoPorCalcular();
    if (!calculo)
        return;
    vcl::Currency baseTotal;
    const std::vector<TParteRateio> partes = PartesPorBase(*calculo, m_id, baseTotal);
    const vcl::Currency total = TabelaValores(baseTotal, true).Arredonda(2);
    for (const TParteRateio& parte : partes)
        parte.Evento->SetvalorBaseEvento(parte.Base);
    RepartePorBase(partes, m_referencia, total, baseTotal, total);
}

// --- income tax ------------------------------------------------------------------------------

void TEventoIRRF::CalculaValorBaseEvento()
{
    TEvento::CalculaValorBaseEvento();
    const TCalculo* calculo = Calculo();
    if (!calculo || !calculo->Funcionario->Direitos().IRRFPorPercentual)
        return;
    // a self-employed worker is taxed on the part of the remuneration the registry gives
    const vcl::Currency percentual = calculo->Funcionario->P_IRRF_AUTONOMO;
    if (percentual > vcl::Currency())
        m_valorBase = (TValorExato(m_valorBase) * percentual / 100).Arredonda(2);
}

vcl::Currency TEventoIRRF::ValorMinimoRetencao()
{
    TCalculo* calculo = Calculo();
    if (!calculo)
        return ValorMinimo;
    const QString texto = calculo->ParametroNaData(70, DataDaRetencao(*calculo));
    vcl::Currency minimo;
    if (texto.isEmpty())
        calculo->RegistraAviso(QStringLiteral("Valor mínimo de retenção para o IRRF não definido!"));
    else
        minimo = vcl::Currency::parse(texto).value_or(vcl::Currency());
    ValorMinimo = minimo;
    return minimo;
}

void TEventoIRRF::GetValorBaseIReDeducao(vcl::Currency& Base, vcl::Currency& Deducao, int64_t IDDeducao)
{
    Base = vcl::Currency();
    Deducao = vcl::Currency();
    const TCalculo* calculo = Calculo();
    for (int i = 0; calculo && i < calculo->Count(); ++i) {
        TCentroCusto* cc = calculo->GetItems(i);
        if (TEvento* e = cc->FindEvento(m_id)) {
            auto* irrf = dynamic_cast<TEventoIRRF*>(e);
            if (irrf && irrf->BaseDoDesconto) {
                irrf->BaseDoDesconto = false;
                irrf->CalculaValorBaseEvento();  // the legal base again
            }
            Base += e->GetvalorBaseEvento();
        }
        if (TEvento* d = cc->FindEvento(IDDeducao))
            Deducao += d->GetValor();
    }
}

TDateTime TEventoIRRF::DataTabela() const
{
    return DataDaRetencao(CalculoExigido());
}

namespace {

bool DeducaoLegal(const TEventoComposicao& Parte)
{
    return DeducaoLegalDoIRRF(Parte.Evento->IDEventoSistema(), Parte.Sinal);
}

}  // namespace

bool DeducaoLegalDoIRRF(int64_t Sistema, int Sinal)
{
    if (Sinal >= 0)
        return false;
    switch (Sistema) {
    case 900: case 3100: case 3500: case 5400: case 5450: case 5500: case 5550: case 5700:  // INSS
    case 5260:  // the INSS of the competences a back-dated raise paid
    case 2150: case 2200:                                                                   // dependants
    case 1700: case 1750:                                                                   // alimony
        return true;
    default: return false;
    }
}

bool TEventoIRRF::DescontoSimplificado(TCalculo& Calculo, vcl::Currency Adiantamento, vcl::Currency& Valor,
                                       vcl::Currency& Base, std::vector<vcl::Currency>& Rendimentos)
{
    if (!AceitaDescontoSimplificado())
        return false;
    const QString texto = Calculo.ParametroNaData(75, DataDaRetencao(Calculo));
    const std::optional<vcl::Currency> desconto = vcl::Currency::parse(texto);
    if (!desconto || !(*desconto > vcl::Currency()))
        return false;
    const vcl::Currency renda = RendaBruta(Calculo, Rendimentos);
    const vcl::Currency base = std::max(renda - Adiantamento - *desconto, vcl::Currency());
    const vcl::Currency valor = std::max(TabelaValores(base, false).Arredonda(2), vcl::Currency());
    if (!(valor < Valor))
        return false;
    Valor = valor;
    Base = base;
    // the instances show the income less the discount, shared by their income
    vcl::Currency resto = renda - *desconto;
    for (size_t k = 0; k < Rendimentos.size(); ++k) {
        vcl::Currency parte = k + 1 < Rendimentos.size() && renda > vcl::Currency()
                                  ? (TValorExato(*desconto) * Rendimentos[k] / renda).Arredonda(2)
                                  : vcl::Currency();
        Rendimentos[k] = k + 1 < Rendimentos.size() ? std::max(Rendimentos[k] - parte, vcl::Currency())
                                                    : std::max(resto, vcl::Currency());
        resto -= Rendimentos[k];
    }
    return true;
}

vcl::Currency TEventoIRRF::RendaBruta(TCalculo& Calculo, std::vector<vcl::Currency>& Rendimentos)
{
    vcl::Currency renda;
    Rendimentos.clear();
    const vcl::Currency percentual =
        Calculo.Funcionario->Direitos().IRRFPorPercentual ? Calculo.Funcionario->P_IRRF_AUTONOMO : vcl::Currency();
    for (int i = 0; i < Calculo.Count(); ++i) {
        TEvento* e = Calculo.GetItems(i)->FindEvento(m_id);
        if (!e)
            continue;
        vcl::Currency r;
        const TEventosComposicao* composicao = e->EventosComposicao();
        for (int k = 0; composicao && k < composicao->Count(); ++k) {
            const TEventoComposicao* parte = composicao->GetItems(k);
            if (!DeducaoLegal(*parte))
                r += parte->Evento->GetValorParaComposicao() * int64_t(parte->Sinal);
        }
        r += Calculo.PagoNosPeriodos(*e).Renda;
        if (percentual > vcl::Currency())
            r = (TValorExato(r) * percentual / 100).Arredonda(2);
        r = std::max(r, vcl::Currency());
        Rendimentos.push_back(r);
        renda += r;
    }
    return renda;
}

vcl::Currency TEventoIRRF::ReducaoMensal(TCalculo& Calculo, vcl::Currency Renda) const
{
    if (!AceitaReducaoMensal() || !(Renda > vcl::Currency()))
        return vcl::Currency();
    const TEvento* reducao = Calculo.EventosCache->GetEventoConfigurado(820);
    const TEventoFaixas* tabelas = reducao ? reducao->FaixasValores() : nullptr;
    const TEventoFaixaValor* faixa =
        tabelas && !tabelas->Vazia ? tabelas->GetFaixasValores(DataDaRetencao(Calculo), Renda) : nullptr;
    if (!faixa)
        return vcl::Currency();
    // the bracket's fixed amount less its percentage of the income, the product rounded once
    const vcl::Currency parte = (TValorExato(Renda) * TValorExato(faixa->Percentual) / 100).Arredonda(2);
    return std::max(faixa->VrAdiSub - parte, vcl::Currency());
}

vcl::Currency TEventoIRRF::AdiantamentoPago(TCalculo& Calculo) const
{
    if (Calculo.Tipo != tpMensal && Calculo.Tipo != tpComplementoMensal)
        return vcl::Currency();
    // in the cash regime the advance was taxed when paid: it leaves the base
    const TEvento* adiantamento = Calculo.EventosCache->GetEventoConfigurado(650);
    if (adiantamento && Calculo.Funcionario->Empresa->TipoRegime == 1
        && !(m_dependencias && m_dependencias->FindEvento(adiantamento->ID())))
        if (TEvento* descontado = Calculo.FindEvento(adiantamento->ID()))
            return descontado->GetValor();
    return vcl::Currency();
}

bool TEventoIRRF::DeduzPensao13(const TCalculo& Calculo) const
{
    const TListaEventosAssociados* pensoes = Calculo.Folha ? Calculo.Folha->Lista1750 : nullptr;
    for (int k = 0; pensoes && m_dependencias && k < m_dependencias->Count(); ++k) {
        const TEventoDependencia* d = m_dependencias->GetItems(k);
        if (d->Sinal < 0 && pensoes->FindEvento(d->IDEvento))
            return true;
    }
    return false;
}

TEventoIRRF::TSemPensoes TEventoIRRF::SemPensoes(TCalculo& Calculo, const std::vector<int64_t>& Pensoes)
{
    TSemPensoes sem;
    vcl::Currency base;
    for (int i = 0; i < Calculo.Count(); ++i) {
        TEvento* e = Calculo.GetItems(i)->FindEvento(m_id);
        const TEventosComposicao* composicao = e ? e->EventosComposicao() : nullptr;
        for (int k = 0; composicao && k < composicao->Count(); ++k) {
            const TEventoComposicao* parte = composicao->GetItems(k);
            if (std::find(Pensoes.begin(), Pensoes.end(), parte->Evento->ID()) == Pensoes.end())
                base += parte->Evento->GetValorParaComposicao() * int64_t(parte->Sinal);
        }
    }
    sem.Base = base;
    const vcl::Currency percentual =
        Calculo.Funcionario->Direitos().IRRFPorPercentual ? Calculo.Funcionario->P_IRRF_AUTONOMO : vcl::Currency();
    if (percentual > vcl::Currency())
        sem.Fator = TValorExato(percentual) / 100;
    sem.Adiantamento = AdiantamentoPago(Calculo);
    // the table must be there and hold the base as the tax itself will ask
    TabelaValores(std::max(base - sem.Adiantamento, vcl::Currency()), false);
    sem.Tabela = m_faixas && !m_faixas->Vazia ? m_faixas->GetFaixa(DataTabela()) : nullptr;
    vcl::Currency simplificado = vcl::Currency::fromInt(999999999), baseSimplificada;
    std::vector<vcl::Currency> rendimentos;
    if (DescontoSimplificado(Calculo, sem.Adiantamento, simplificado, baseSimplificada, rendimentos))
        sem.Simplificado = simplificado;
    sem.Reducao = ReducaoMensal(Calculo, RendaBruta(Calculo, rendimentos) - sem.Adiantamento);
    if (DispensaAteOMinimo())
        sem.Minimo = vcl::Currency::parse(Calculo.ParametroNaData(70, DataDaRetencao(Calculo))).value_or(vcl::Currency());
    return sem;
}

TValorExato TEventoIRRF::ImpostoComPensao(const TSemPensoes& Sem, const TValorExato& Pensao)
{
    const TValorExato base = Sem.Fator * (Sem.Base - Pensao) - TValorExato(Sem.Adiantamento);
    TValorExato imposto(0);
    if (base.Compara(TValorExato(0)) > 0 && Sem.Tabela && Sem.Tabela->Count() > 0) {
        const TEventoFaixaValor* faixa = Sem.Tabela->GetItems(Sem.Tabela->Count() - 1);
        for (int i = 0; i < Sem.Tabela->Count(); ++i)
            if (base.Compara(TValorExato(Sem.Tabela->GetItems(i)->ValorFim)) <= 0) {
                faixa = Sem.Tabela->GetItems(i);
                break;
            }
        imposto = base * TValorExato(faixa->Percentual) / 100 + TValorExato(faixa->VrAdiSub);
        if (imposto.Compara(TValorExato(0)) < 0)
            imposto = TValorExato(0);
    }
    if (Sem.Simplificado && TValorExato(*Sem.Simplificado).Compara(imposto) < 0)
        imposto = *Sem.Simplificado;
    imposto = imposto - TValorExato(Sem.Reducao);
    if (imposto.Compara(TValorExato(0)) < 0)
        imposto = TValorExato(0);
    return imposto;
}

void TEventoIRRF::CalculaValorEvento()
{
    TCalculo* calculo = CalculoPorCalcular();
    if (!calculo)
        return;
    if (DispensaAteOMinimo())
        ValorMinimoRetencao();
    else
        ValorMinimo = vcl::Currency();
    vcl::Currency base, deducao;  // the dependants' deduction enters through the composition
    GetValorBaseIReDeducao(base, deducao, GetIdDeducaoDependente());
    const vcl::Currency adiantamentoPago = AdiantamentoPago(*calculo);
    base -= adiantamentoPago;
    // a termination's 13th is taxed as one with the year's 13th already paid (taxed at source
    // exclusively, on the whole): its base less the INSS and the alimony that payment withheld (Lei
    // 9.250/95 art. 4 II, where the base deducts the alimony), its tax less what that payment withheld
    vcl::Currency jaRetido;
    if (IDEventoSistema() == 3550)
        if (const auto* rescisao = dynamic_cast<const TCalculoRecisao*>(calculo); rescisao && rescisao->Calculo13) {
            base -= rescisao->Calculo13->INSSJaRetido;
            if (DeduzPensao13(*calculo))
                base -= rescisao->Calculo13->PensaoJaRetida;
            jaRetido = rescisao->Calculo13->IRRFJaRetido;
        }
    // what the month's periodic payments withheld, when they did, is not withheld again
    for (int i = 0; i < calculo->Count(); ++i)
        if (const TEvento* e = calculo->GetItems(i)->FindEvento(m_id))
            jaRetido += calculo->PagoNosPeriodos(*e).Retido;
    const vcl::Currency baseTotal = base;
    base = std::max(base, vcl::Currency());
    // the table on the whole base, rounded once
    vcl::Currency valor = std::max(TabelaValores(base, false).Arredonda(2), vcl::Currency());
    vcl::Currency baseSimplificada;
    std::vector<vcl::Currency> rendimentos;
    const bool simplificado =
        baseTotal > vcl::Currency() && DescontoSimplificado(*calculo, adiantamentoPago, valor, baseSimplificada, rendimentos);
    TabelaValores(simplificado ? baseSimplificada : base, true);  // the rate of the base taxed
    // the monthly reduction on the gross income, never more than the tax found
    std::vector<vcl::Currency> rendas;
    const vcl::Currency renda = RendaBruta(*calculo, rendas) - adiantamentoPago;
    const vcl::Currency reducao =
        baseTotal > vcl::Currency() ? std::min(ReducaoMensal(*calculo, renda), valor) : vcl::Currency();
    const vcl::Currency daTabela = valor;
    valor -= reducao;
    if (ValorMinimo > vcl::Currency() && !(valor > ValorMinimo)) {
        valor = vcl::Currency();
        // a tax the reduction lowered prints at the table's figure beside its bracket; only a tax
        // of the minimum or less with no reduction leaves the bracket
        if (!(daTabela > ValorMinimo) && !(reducao > vcl::Currency()))
            m_referencia = vcl::Currency();
    }
    if (!(baseTotal > vcl::Currency()))
        valor = vcl::Currency();
    valor = std::max(valor - jaRetido, vcl::Currency());
    if (simplificado) {
        size_t k = 0;
        for (int i = 0; i < calculo->Count(); ++i)
            if (auto* e = dynamic_cast<TEventoIRRF*>(calculo->GetItems(i)->FindEvento(m_id))) {
                e->SetvalorBaseEventoDiretamente(rendimentos[k++]);
                e->BaseDoDesconto = true;
            }
    }
    RateiaReducao(*calculo, reducao, rendas);
    SetValorDiretamente(valor);
    RateiaValorPelosCC(baseTotal);
}

void TEventoIRRF::RateiaReducao(TCalculo& Calculo, vcl::Currency Reducao, const std::vector<vcl::Currency>& Rendas)
{
    vcl::Currency rendaTotal;
    for (const vcl::Currency& r : Rendas)
        rendaTotal += r;
    vcl::Currency resto = Reducao;
    size_t k = 0;
    for (int i = 0; i < Calculo.Count() && k < Rendas.size(); ++i)
        if (auto* e = dynamic_cast<TEventoIRRF*>(Calculo.GetItems(i)->FindEvento(m_id))) {
            vcl::Currency parte = resto;
            if (k + 1 < Rendas.size())
                parte = rendaTotal > vcl::Currency()
                            ? std::min((TValorExato(Reducao) * Rendas[k] / rendaTotal).Arredonda(2), resto)
                            : vcl::Currency();
            e->Reducao = parte;
            e->RendaDaReducao = Reducao > vcl::Currency() ? Rendas[k] : vcl::Currency();
            resto -= e->Reducao;
            ++k;
        }
}

void TEventoReducaoIRRF::CalculaValorEvento()
{
    TCalculo* calculo = CalculoPorCalcular();
    TCentroCusto* cc = CentroCusto();
    if (!calculo || !cc)
        return;
    vcl::Currency reducao, renda;
    // every income tax of the cost centre, evaluated first, says what it took
    for (int j = 0; j < cc->Count(); ++j)
        if (auto* irrf = dynamic_cast<TEventoIRRF*>(cc->GetItems(j))) {
            irrf->GetValor();
            reducao += irrf->Reducao;
            renda += irrf->RendaDaReducao;
        }
    m_referencia = vcl::Currency();
    m_valorBase = renda;
    m_estadoBase = ecCalculado;
    m_valor = reducao;
    m_valorParaComposicao = reducao;
    m_estadoEvento = ecCalculado;
}

void TEventoIRRFSAdto::CalculaValorEvento()
{
    TCalculo* calculo = CalculoPorCalcular();
    if (!calculo)
        return;
    ValorMinimoRetencao();
    const int64_t irrf = calculo->EventosCache->GetEventobySISTEMA(800)->ID();
    // The dependants' deduction of the advance comes net of what last month's payroll paid this
    // month used already (the deduction event takes it off): taking it off again would tax twice.
    vcl::Currency base, deducao;
    GetValorBaseIReDeducao(base, deducao, GetIdDeducaoDependente());
    // last month's payroll paid in this month
    TFuncionario* funcionario = calculo->Funcionario;
    const QDate inicio = calculo->DataInicioReferencia.date();
    const auto noPagamento = [&](int64_t Evento, bool Base) {
        return funcionario->ValorEventoNoPagamento(QString(), Evento, inicio.month(), inicio.year(), Base);
    };
    const vcl::Currency basePaga = noPagamento(irrf, true);
    base = std::max(base + basePaga - deducao, vcl::Currency());
    // the table on the whole base, rounded once, or the simplified discount's where it taxes less
    // (the advance alone in its month); less the monthly reduction of the month's gross income (the
    // advance's and that payroll's, as its reduction event showed it, else its base), less what
    // was withheld
    vcl::Currency daTabela = std::max(TabelaValores(base, false).Arredonda(2), vcl::Currency());
    vcl::Currency baseSimplificada;
    std::vector<vcl::Currency> rendimentos;
    const bool simplificado = basePaga.isZero() && base > vcl::Currency()
                              && DescontoSimplificado(*calculo, vcl::Currency(), daTabela, baseSimplificada, rendimentos);
    TabelaValores(simplificado ? baseSimplificada : base, true);  // the rate of the base taxed
    std::vector<vcl::Currency> rendas;
    vcl::Currency renda = RendaBruta(*calculo, rendas);
    if (basePaga > vcl::Currency()) {
        const TEvento* reducaoPaga = calculo->EventosCache->GetEventoConfigurado(820);
        const vcl::Currency rendaPaga = reducaoPaga ? noPagamento(reducaoPaga->ID(), true) : vcl::Currency();
        renda += rendaPaga > vcl::Currency() ? rendaPaga : basePaga;
    }
    const vcl::Currency reducao = base > vcl::Currency() ? std::min(ReducaoMensal(*calculo, renda), daTabela) : vcl::Currency();
    vcl::Currency valor = std::max(daTabela - reducao - noPagamento(irrf, false), vcl::Currency());
    if (ValorMinimo > vcl::Currency() && !(valor > ValorMinimo)) {
        valor = vcl::Currency();
        if (!(reducao > vcl::Currency()))
            m_referencia = vcl::Currency();
    }
    RateiaReducao(*calculo, reducao, rendas);
    SetValorDiretamente(valor);
    // each cost centre's share by its own base; this instance then shows the whole base taxed
    RateiaValorPelosCC(base);
    m_valorBase = simplificado ? baseSimplificada : base;
    m_estadoEvento = ecCalculado;
}

void TEventoAdiantamentoVencimento::CalculaValorEvento()
{
    TCalculo* calculo = Calculo();
    if (!calculo)
        return;
    if (m_estadoBase != ecCalculado)
        CalculaValorBaseEvento();
    if (m_estadoEvento == ecCalculado)
        return;
    const double percentual = calculo->Funcionario->PER_ADIANTAMENTO;
    if (!(percentual > 0)) {
        m_valor = vcl::Currency();
        m_valorParaComposicao = vcl::Currency();
        m_estadoEvento = ecCalculado;
        return;
    }
    const TTipoSalario tipo = calculo->GetTipoSalario();
    TValorExato total = SalarioDoMes(*calculo, tipo, calculo->GetValorSalario());
    m_estadoEvento = ecCalculando;
    // the earnings nobody launched are paid within the advance
    for (int i = 0; i < calculo->Count(); ++i) {
        TCentroCusto* cc = calculo->GetItems(i);
        for (int j = 0; j < cc->Count(); ++j) {
            TEvento* e = cc->GetItems(j);
            if (e->ID() == m_id || e->Classe() != ceVencimento || calculo->EventosLancados->FindEvento(e->ID()))
                continue;
            total = total + TValorExato(e->GetValor());
            e->SetValorDiretamente(vcl::Currency());
            e->SetvalorBaseEventoDiretamente(vcl::Currency());
            e->SetReferenciaDiretamente(vcl::Currency());
        }
    }
    vcl::Currency valor = (total * TValorExato(vcl::Currency::fromDouble(percentual)) / 100).Arredonda(4);
    if (m_proporcional) {
        valor = AplicaProporcionalidade(valor);
        m_indice = AplicaProporcionalidade(vcl::Currency::fromDouble(m_indice)).toDouble();
    }
    valor = AplicaTabelaValores(valor);
    switch (calculo->Funcionario->Empresa->TipoArredondamentoAdiantamento) {
    case 1: valor = vcl::Currency::fromInt(Ceil(valor)); break;
    case 2: valor = vcl::Currency::fromInt(Ceil(TValorExato(valor) / 10) * 10); break;
    default: break;
    }
    m_valor = RoundTo(valor, 2);
    m_valorParaComposicao = m_valor;
    m_estadoEvento = ecCalculado;
}

void TEventoIRRF::RateiaValorPelosCC(vcl::Currency)
{
    // Each cost centre by its positive base over the sum of the positive bases, whatever the
    // advance took from the total; the last holding the event takes the rest, so the parts add up.
    TCalculo* calculo = Calculo();
    if (!calculo)
        return;
    vcl::Currency bases;
    const std::vector<TParteRateio> partes = PartesPorBase(*calculo, m_id, bases, true);
    const vcl::Currency valor = m_valor;
    RepartePorBase(partes, m_referencia, valor, bases, valor);
}

// --- alimony on the net pay -------------------------------------------------------------------

namespace {

// The contributions to the social security that an income tax deducts.
bool ContribuicaoINSS(int64_t Sistema)
{
    switch (Sistema) {
    case 900: case 3100: case 3500: case 5400: case 5450: case 5500: case 5550: case 5700: return true;
    default: return false;
    }
}

// One alimony on the net pay solved with the tax it lowers: its rate and its net before the tax.
struct TPensaoSobreLiquido {
    TEventoPensao* Evento;
    TValorExato Taxa;
    TValorExato Liquido;
};

}  // namespace

TEventoIRRF* TEventoPensao::ImpostoQueDeduz(TCalculo& Calculo)
{
    TEventoIRRF* imposto = nullptr;
    for (int k = 0; m_incidencias && k < m_incidencias->Count(); ++k) {
        if (m_incidencias->GetItems(k)->Sinal >= 0)
            continue;
        auto* irrf = dynamic_cast<TEventoIRRF*>(Calculo.FindEvento(m_incidencias->GetItems(k)->IDEvento));
        if (!irrf || (imposto && imposto->ID() == irrf->ID()))
            continue;
        if (imposto)
            throw EFolhaError(QStringLiteral("Evento ") + m_codigo + QStringLiteral("-") + m_descricao
                              + QStringLiteral(": a pensão sobre o líquido é deduzida de mais de um imposto de renda."));
        imposto = irrf;
    }
    return imposto;
}

namespace {

// Inside a termination the 13th is one payment with the year's instalments already paid: the 13th
// there, nullptr elsewhere or for an alimony not of the 13th.
const TCalculo13Salario* DecimoDaRescisao(const TCalculo* Calculo, const TEvento* Pensao)
{
    const auto* rescisao = dynamic_cast<const TCalculoRecisao*>(Calculo);
    if (!rescisao || !rescisao->Calculo13 || !dynamic_cast<const TEventoEventosPensaoAliment13Sal*>(Pensao))
        return nullptr;
    return rescisao->Calculo13;
}

}  // namespace

void TEventoPensao::CalculaValorBaseEvento()
{
    const TCalculo* calculo = Calculo();
    if (const TCalculo13Salario* decimo = DecimoDaRescisao(calculo, this)) {
        // the alimony on the whole 13th is on the whole 13th less the whole 13th's INSS, of which
        // the instalments withheld a part the termination's INSS leaves out
        TEvento::CalculaValorBaseEvento();
        bool deduzINSS = false;
        for (int i = 0; m_composicao && i < m_composicao->Count(); ++i) {
            const TEventoComposicao* c = m_composicao->GetItems(i);
            deduzINSS = deduzINSS || (c->Sinal < 0 && c->Evento->IDEventoSistema() == 3500);
        }
        if (deduzINSS && decimo->INSSJaRetido > vcl::Currency() && CentroCusto())
            m_valorBase = std::max(m_valorBase - calculo->ParteDoCentroCusto(CentroCusto(), m_id, decimo->INSSJaRetido),
                                   vcl::Currency());
        return;
    }
    if (!calculo || calculo->EventosDaFerias.empty()) {
        TEvento::CalculaValorBaseEvento();
        return;
    }
    const std::vector<int64_t>& daFerias = calculo->EventosDaFerias;
    m_estadoBase = ecCalculando;
    vcl::Currency soma;
    try {
        for (int i = 0; i < m_composicao->Count(); ++i) {
            const TEventoComposicao* c = m_composicao->GetItems(i);
            if (std::find(daFerias.begin(), daFerias.end(), c->Evento->ID()) == daFerias.end())
                soma += c->Evento->GetValorParaComposicao() * int64_t(c->Sinal);
        }
    } catch (...) {
        m_estadoBase = ecNaoCalculado;
        throw;
    }
    m_valorBase = std::max(soma, vcl::Currency());
    m_baseDaTabela = false;
    m_estadoBase = ecCalculado;
}

vcl::Currency TEventoPensao::GetValor()
{
    const vcl::Currency proprio = TEvento::GetValor();
    return PagaNaFerias.isZero() ? proprio : OuZero(proprio) + PagaNaFerias;
}

void TEventoPensao::CalculaValorEvento()
{
    if (TipoPensao != iPensaoSobreLiquido) {
        TEvento::CalculaValorEvento();
        // what the 13th's instalments withheld of it is not withheld again
        const TCalculo* calculo = Calculo();
        if (const TCalculo13Salario* decimo = DecimoDaRescisao(calculo, this);
            decimo && decimo->PensaoJaRetida > vcl::Currency() && CentroCusto() && !IsNaoDefinido(m_valor)) {
            m_valor = std::max(m_valor - calculo->ParteDoCentroCusto(CentroCusto(), m_id, decimo->PensaoJaRetida),
                               vcl::Currency());
            m_valorParaComposicao = m_valor;
        }
        return;
    }
    TCalculo* calculo = CalculoPorCalcular();
    if (!calculo)
        return;
    if (m_estadoEvento == ecCalculando)
        throw EFolhaError(QStringLiteral("Evento ") + m_codigo + QStringLiteral("-") + m_descricao
                          + QStringLiteral(": a pensão sobre o líquido entra na sua própria base."));
    TEventoIRRF* irrf = ImpostoQueDeduz(*calculo);

    // The alimonies on the net pay that the same tax deducts are solved together (only this one
    // when no tax deducts it).
    std::vector<TPensaoSobreLiquido> pensoes;
    std::vector<int64_t> ids;
    for (int i = 0; i < calculo->Count(); ++i) {
        TCentroCusto* cc = calculo->GetItems(i);
        for (int j = 0; j < cc->Count(); ++j) {
            auto* p = dynamic_cast<TEventoPensao*>(cc->GetItems(j));
            if (!p || p->TipoPensao != iPensaoSobreLiquido
                || std::find(ids.begin(), ids.end(), p->ID()) != ids.end())
                continue;
            if (p->ID() != m_id && (!irrf || p->ImpostoQueDeduz(*calculo) != irrf))
                continue;
            ids.push_back(p->ID());
            pensoes.push_back({p, TValorExato(vcl::Currency::fromDouble(p->m_indiceDefinicao)), TValorExato(0)});
        }
    }
    // while solved they are being calculated: one that comes back to itself is a cycle
    const auto marca = [&](TEstadoCalculo De, TEstadoCalculo Para) {
        for (int64_t id : ids)
            for (TEvento* e : calculo->FindEventos(id))
                if (auto* p = dynamic_cast<TEventoPensao*>(e); p && p->m_estadoEvento == De)
                    p->m_estadoEvento = Para;
    };
    marca(ecNaoCalculado, ecCalculando);
    try {
        // each one's net before the tax: its composed base less the social security the tax deducts
        for (TPensaoSobreLiquido& p : pensoes) {
            vcl::Currency liquido;
            for (TEvento* e : calculo->FindEventos(p.Evento->ID()))
                liquido += e->GetvalorBaseEvento();
            for (int i = 0; irrf && i < calculo->Count(); ++i) {
                TEvento* e = calculo->GetItems(i)->FindEvento(irrf->ID());
                const TEventosComposicao* composicao = e ? e->EventosComposicao() : nullptr;
                for (int k = 0; composicao && k < composicao->Count(); ++k) {
                    const TEventoComposicao* parte = composicao->GetItems(k);
                    if (parte->Sinal < 0 && ContribuicaoINSS(parte->Evento->IDEventoSistema())
                        && !(p.Evento->m_dependencias && p.Evento->m_dependencias->FindEvento(parte->Evento->ID())))
                        liquido -= parte->Evento->GetValorParaComposicao();
                }
            }
            p.Liquido = liquido;
        }
        // The alimonies when the tax is T: each its rate of its net less T, never below 0.
        const auto soma = [&pensoes](const TValorExato& T) {
            TValorExato total(0);
            for (const TPensaoSobreLiquido& p : pensoes) {
                const TValorExato l = p.Liquido - T;
                if (l.Compara(TValorExato(0)) > 0)
                    total = total + p.Taxa * l;
            }
            return total;
        };
        TValorExato imposto(0);
        if (irrf) {
            const TEventoIRRF::TSemPensoes sem = irrf->SemPensoes(*calculo, ids);
            // g(S) = S - the alimonies at the tax on the base less S: increasing, as the tax
            // falls by at most its top rate for each unit of S; its root is the alimony.
            const auto g = [&](const TValorExato& S) { return S - soma(TEventoIRRF::ImpostoComPensao(sem, S)); };
            const auto centavos = [](int64_t c) { return TValorExato(c) / 100; };
            int64_t lo = 0, hi = Ceil(soma(TValorExato(0))) * 100 + 1;
            TValorExato raiz(0);
            if (g(TValorExato(0)).Compara(TValorExato(0)) < 0) {
                while (hi - lo > 1) {
                    const int64_t meio = lo + (hi - lo) / 2;
                    (g(centavos(meio)).Compara(TValorExato(0)) < 0 ? lo : hi) = meio;
                }
                // within the cent the tax is linear but for a bracket's bound: the secant's root,
                // checked, is exact
                TValorExato a = centavos(lo), b = centavos(hi), ga = g(a), gb = g(b);
                raiz = b;
                try {
                    for (int passo = 0; passo < 8 && gb.Compara(TValorExato(0)) != 0; ++passo) {
                        const TValorExato c = a - ga * (b - a) / (gb - ga);
                        const TValorExato gc = g(c);
                        raiz = c;
                        if (gc.Compara(TValorExato(0)) == 0)
                            break;
                        (gc.Compara(TValorExato(0)) < 0 ? a : b) = c;
                        (gc.Compara(TValorExato(0)) < 0 ? ga : gb) = gc;
                    }
                } catch (const std::overflow_error&) {
                    // a root between several bounds of a cent: the last secant is within it
                }
            }
            imposto = TEventoIRRF::ImpostoComPensao(sem, raiz);
            // a tax the minimum waives leaves the whole net
            if (sem.Minimo > vcl::Currency() && !(imposto.Arredonda(2) > sem.Minimo))
                imposto = TValorExato(0);
        }
        for (const TPensaoSobreLiquido& p : pensoes) {
            TValorExato liquido = p.Liquido - imposto;
            if (liquido.Compara(TValorExato(0)) < 0)
                liquido = TValorExato(0);
            vcl::Currency valor = (p.Taxa * liquido).Arredonda(2);
            // the whole 13th's alimony less what its instalments withheld, as the percentage kind
            if (const TCalculo13Salario* decimo = DecimoDaRescisao(calculo, p.Evento))
                valor = std::max(valor - decimo->PensaoJaRetida, vcl::Currency());
            const vcl::Currency base = liquido.Arredonda(2);
            // each cost centre its share by its composed base; the last the rest
            vcl::Currency bases;
            const std::vector<TParteRateio> partes = PartesPorBase(*calculo, p.Evento->ID(), bases, true);
            RepartePorBase(partes, std::nullopt, valor, bases, valor);
            vcl::Currency resto = base;
            for (size_t k = 0; k < partes.size(); ++k) {
                const vcl::Currency parte = k + 1 < partes.size() && bases > vcl::Currency()
                                                ? (TValorExato(base) * partes[k].Base / bases).Arredonda(2)
                                                : resto;
                partes[k].Evento->SetvalorBaseEvento(parte);
                resto -= parte;
            }
        }
    } catch (...) {
        marca(ecCalculando, ecNaoCalculado);
        throw;
    }
}

// --- transport voucher, rest pay, working days, commission guarantee ----------------------------

void TEventoSobreBase::CalculaValorEvento()
{
    TCalculo* calculo = CalculoPorCalcular();
    if (!calculo)
        return;
    if (m_estadoBase == ecNaoCalculado)
        CalculaValorBaseEvento();
    m_estadoEvento = ecCalculando;
    m_valor = ValorSobreBase(*calculo);
    m_valorParaComposicao = m_valor;
    m_estadoEvento = ecCalculado;
}

vcl::Currency TEventoEventosValeTransporte::ValorSobreBase(TCalculo& Calculo)
{
    m_referencia = vcl::Currency();
    const double percentual = Calculo.Funcionario->VALE_TRANSPORTE;
    TValorExato valor(0);
    if (percentual > 0)
        valor = TValorExato(m_valorBase) * TValorExato(vcl::Currency::fromDouble(percentual)) / 100;
    if (m_proporcional)
        valor = Proporcional(valor);
    return valor.Arredonda(2);
}

vcl::Currency TEventoEventosContribSindical::ValorSobreBase(TCalculo& Calculo)
{
    const TSindicato* sindicato = Calculo.GetSindicato();
    if (!sindicato) {
        m_valorBase = vcl::Currency();
        Calculo.RegistraAviso(QStringLiteral("Funcionário não possui sindicato cadastrado.\rNão é possivel calcular o "
                                             "evento: ")
                              + codigo() + QStringLiteral(" - ") + Descricao());
        return vcl::Currency();
    }
    const QDate inicio = Calculo.DataInicioReferencia.date();
    const TFuncionario* funcionario = Calculo.Funcionario;
    const bool admitidoNoAno = funcionario->GetDataAdmissao().date().year() == inicio.year();
    const bool cobra = (inicio.month() == sindicato->MES_CONTRIB_SINDICAL && !admitidoNoAno)
                       || (inicio.month() == funcionario->PROX_CONTRIB_SINDICAL_MES
                           && inicio.year() == funcionario->PROX_CONTRIB_SINDICAL_ANO && admitidoNoAno);
    if (!cobra) {
        m_valorBase = vcl::Currency();
        return vcl::Currency();
    }
    return (TValorExato(m_valorBase) / 30).Arredonda(2);
}

vcl::Currency TEventoEventosDsrSobreVariaveis::ValorSobreBase(TCalculo& Calculo)
{
    const int uteis = m_proporcional ? Calculo.DiasUteisTrabalhados : Calculo.DiasUteisDoPeriodo;
    const int descanso = m_proporcional ? Calculo.DiasNaoUteisTrabalhados : Calculo.DiasNaoUteisDoPeriodo;
    // a period of Sundays and holidays alone has no working day to pay the rest of
    if (uteis <= 0)
        return vcl::Currency();
    return (TValorExato(m_valorBase) * descanso / uteis).Arredonda(2);
}

void TEventoEventosCalcSobreDiasUteis::CalculaValorEvento()
{
    TCalculo* calculo = CalculoPorCalcular();
    if (!calculo)
        return;
    const int dias = calculo->GetDiasNoMes();
    const int pagos = dias - calculo->DiasNaoUteisTrabalhados;
    for (int i = 0; i < calculo->Count(); ++i)
        if (TEvento* e = calculo->GetItems(i)->FindEvento(m_id))
            e->SetValorDiretamente((TValorExato(e->GetvalorBaseEvento()) * pagos / dias).Arredonda(2));
    m_estadoEvento = ecCalculado;
}

void TEventoEventosDeGarantiaDeComissao::CalculaValorEvento()
{
    TCalculo* calculo = CalculoPorCalcular();
    if (!calculo)
        return;
    vcl::Currency comissoes;
    const std::vector<TParteRateio> partes = PartesPorBase(*calculo, m_id, comissoes);
    // The table's bracket of 100 % plus the guaranteed amount gives the commissions and the
    // guarantee: less the commissions twice, what they fall short of it.
    const TValorExato garantia = TabelaValores(comissoes, false);
    const vcl::Currency total = std::max((garantia - TValorExato(comissoes) * 2).Arredonda(2), vcl::Currency());
    RepartePorBase(partes, std::nullopt, total, comissoes, total);
}

// --- totals ----------------------------------------------------------------------------------

bool EhTotalizador(const TEvento* Evento)
{
    const int64_t numero = Evento->IDEventoSistema();
    return numero == 4500 || numero == 4550 || numero == 4750;
}

void TEventoTotalizador::AssociaIncidencia() {}
void TEventoTotalizador::AssociaDependencia() {}

void TEventoTotalizador::CalculaValorBaseEvento()
{
    if (!m_owner)
        return;
    m_estadoBase = ecCalculando;
    m_valorBase = NaoDefinidoCurrency;
    m_estadoBase = ecCalculado;
}

void TEventoTotalizador::CalculaValorEvento()
{
    if (m_estadoBase != ecCalculado)
        CalculaValorBaseEvento();
    TCentroCusto* cc = CentroCusto();
    if (!cc)
        return;
    m_estadoEvento = ecCalculando;
    const vcl::Currency total = Total(*cc);
    m_valor = total;
    m_valorParaComposicao = total;
    m_estadoEvento = ecCalculado;
    m_valorBase = NaoDefinidoCurrency;
    m_estadoBase = ecCalculado;
}

vcl::Currency TEventoTotalVencimentos::Total(TCentroCusto& CentroCusto)
{
    return CentroCusto.GetTotalVencimentos();
}

vcl::Currency TEventoTotalDescontos::Total(TCentroCusto& CentroCusto)
{
    return CentroCusto.GetTotalDescontos();
}

vcl::Currency TEventoValorLiquido::Total(TCentroCusto& CentroCusto)
{
    return CentroCusto.GetValorLiquido();
}

// --- the termination's events over days of the salary -------------------------------------------

namespace {

// A monthly salary in a company that says neither days nor hours has no rule: said once per
// calculation, or once per event outside a termination.
void AvisaModoMensal(TCalculo& Calculo)
{
    static const QString texto =
        QStringLiteral("Tipo de salário mensal (dias ou horas) não informado no cadastro da empresa.");
    if (auto* rescisao = dynamic_cast<TCalculoRecisao*>(&Calculo)) {
        if (rescisao->AvisouModoMensal)
            return;
        rescisao->AvisouModoMensal = true;
    }
    Calculo.RegistraAviso(texto);
}

// The salary for the rule: the variable salary when asked for and the salary is zero.
TValorExato SalarioOuVariavel(TCalculo& Calculo, bool UsaVariavel, bool& Variavel)
{
    const vcl::Currency S = Calculo.GetValorSalario();
    Variavel = UsaVariavel && SalarioZero(S);
    return Variavel ? TValorExato(Calculo.GetValorSalarioVariavel()) : TValorExato(S);
}

}  // namespace

void TEventoSaldoDeSalario::Avalia(bool UsaVariavel)
{
    AvaliaParteDoCentroCusto([this, UsaVariavel](TCalculo&) { CalculoInterno(UsaVariavel); });
}

void TEventoSaldoDeSalario::CalculaValorEvento()
{
    Avalia(false);
}

void TEventoAvisoIndenizado::CalculaValorEvento()
{
    Avalia(true);
}

void TEventoSaldoDeSalario::CalculoInterno(bool UsaVariavel)
{
    TCalculo& calculo = *Calculo();
    const TTipoSalario tipo = calculo.GetTipoSalario();
    const vcl::Currency R = IsNaoDefinido(m_referencia) ? vcl::Currency() : m_referencia;
    if (tipo == tsNenhum) {
        m_referencia = m_valor = m_valorParaComposicao = vcl::Currency();
        calculo.RegistraAviso(cSemSalario);
        return;
    }
    bool variavel = false;
    const TValorExato S = SalarioOuVariavel(calculo, UsaVariavel, variavel);
    const int D = calculo.GetDiasNoMes();
    const vcl::Currency H = calculo.Funcionario->GetCargaHorariaMensal();
    const TValorExato horas = TValorExato(H) * R / 30;
    TValorExato valor(0);
    m_tipo = teDias;
    switch (tipo) {
    case tsMensal:
        switch (calculo.Funcionario->Empresa->TipoSalarioMensal) {
        case 1: valor = D > 0 ? S * R / D : TValorExato(0); break;
        case 0:
            valor = D > 0 ? S * R / D : TValorExato(0);
            m_tipo = teHoras;
            m_referencia = horas.Arredonda(4);
            break;
        default:
            AvisaModoMensal(calculo);
            break;
        }
        break;
    case tsQuinzenal: valor = variavel ? S / 30 * R : S / 15 * R; break;
    case tsSemanal: valor = variavel ? S / 30 * R : S / 7 * R; break;
    case tsDiario: valor = variavel ? (D > 0 ? S * R / D : TValorExato(0)) : S * R; break;
    case tsHorista:
    case tsProfessor:
        valor = variavel ? (H > vcl::Currency() ? S / H * horas : TValorExato(0)) : S * horas;
        m_tipo = teHoras;
        m_referencia = horas.Arredonda(4);
        break;
    default: valor = S / 30 * R; break;  // task and other
    }
    m_valor = valor.Arredonda(2);
}

void TEventoIndenizLei723884::CalculaValorEvento()
{
    TCalculo* calculo = Calculo();
    if (!calculo || m_estadoEvento == ecCalculado)
        return;
    if (m_estadoBase != ecCalculado)
        CalculaValorBaseEvento();
    const TTipoSalario tipo = calculo->GetTipoSalario();
    m_estadoEvento = ecCalculando;
    try {
        if (!IsNaoDefinido(m_valorBase) && m_valorBase > vcl::Currency()) {
            m_valor = m_valorBase;
        } else if (tipo == tsNenhum) {
            m_valor = vcl::Currency();
            calculo->RegistraAviso(cSemSalario);
        } else {
            bool variavel = false;
            const TValorExato S = SalarioOuVariavel(*calculo, true, variavel);
            TValorExato mes(0);
            switch (tipo) {
            case tsMensal:
                if (calculo->Funcionario->Empresa->TipoSalarioMensal <= 1)
                    mes = S;
                else
                    AvisaModoMensal(*calculo);
                break;
            case tsQuinzenal: mes = S * 2; break;
            case tsSemanal: mes = S * TValorExato(calculo->Funcionario->QUANTIDADE_SEMANAS); break;
            case tsDiario: mes = S * calculo->GetDiasNoMes(); break;
            case tsHorista:
            case tsProfessor: mes = S * TValorExato(calculo->Funcionario->GetCargaHorariaMensal()); break;
            default: mes = S; break;
            }
            // a month's remuneration (Súmula 242 TST): the salary with every fixed additional
            mes = mes + TValorExato(RemuneracaoFixa(calculo));
            m_valor = calculo->ParteDoCentroCusto(CentroCusto(), m_id, mes.Arredonda(2));
        }
    } catch (...) {
        m_estadoEvento = ecNaoCalculado;
        throw;
    }
    m_valorParaComposicao = m_valor;
    m_estadoEvento = ecCalculado;
}

void TEventoIndenizArt479Clt::CalculaValorEvento()
{
    TCalculo* calculo = Calculo();
    if (!calculo || m_estadoEvento != ecNaoCalculado)
        return;
    if (m_estadoBase != ecCalculado)
        CalculaValorBaseEvento();
    const TTipoSalario tipo = calculo->GetTipoSalario();
    m_estadoEvento = ecCalculando;
    try {
        if (tipo == tsNenhum) {
            m_valor = vcl::Currency();
            calculo->RegistraAviso(cSemSalario);
        } else {
            bool variavel = false;
            const TValorExato S = SalarioOuVariavel(*calculo, true, variavel);
            const TValorExato R = IsNaoDefinido(m_referencia) ? vcl::Currency() : m_referencia;
            const int D = calculo->GetDiasNoMes();
            const vcl::Currency H = calculo->Funcionario->GetCargaHorariaMensal();
            const TValorExato porDiaDoMes = D > 0 ? S / D * R : TValorExato(0);
            TValorExato valor(0);
            switch (tipo) {
            case tsMensal: valor = porDiaDoMes; break;
            case tsQuinzenal: valor = variavel ? porDiaDoMes : S / 15 * R; break;
            case tsSemanal: valor = variavel ? porDiaDoMes : S / 7 * R; break;
            case tsDiario: valor = variavel ? porDiaDoMes : S * R; break;
            case tsHorista:
            case tsProfessor:
                valor = variavel ? (H > vcl::Currency() ? S / H * R : TValorExato(0)) : S * R * TValorExato(H) / 30;
                break;
            default: valor = S / 30 * R; break;
            }
            // half the remuneration (CLT art. 479): the salary with every fixed additional
            // (art. 457 par. 1), each a month's amount, by the days as the monthly salary goes
            const vcl::Currency F = RemuneracaoFixa(calculo);
            if (F > vcl::Currency())
                valor = valor + (tipo == tsMensal && D > 0 ? TValorExato(F) / D * R : TValorExato(F) / 30 * R);
            m_valor = calculo->ParteDoCentroCusto(CentroCusto(), m_id, valor.Arredonda(2));
        }
    } catch (...) {
        m_estadoEvento = ecNaoCalculado;
        throw;
    }
    m_valorParaComposicao = m_valor;
    m_estadoEvento = ecCalculado;
}

// --- the factory -------------------------------------------------------------------------------

namespace {

template <class T>
TEvento* cria()
{
    // Whether the class computes in a way of its own (the declaring class of what it evaluates
    // through is not the plain event's): such a class says itself why it has no value.
    constexpr bool propria = !std::is_same_v<decltype(&T::CalculaValorEvento), void (TEvento::*)()>
                             || !std::is_same_v<decltype(&T::CalculaValorBaseEvento), void (TEvento::*)()>
                             || !std::is_same_v<decltype(&T::GetValor), vcl::Currency (TEvento::*)()>
                             || !std::is_same_v<decltype(&T::GetvalorBaseEvento), vcl::Currency (TEvento::*)()>;
    T* evento = new T();
    evento->SetRegraPropria(propria);
    return evento;
}

using TCriador = TEvento* (*)();

// The class of each system number whose behaviour is built, by number.
TCriador criador(int32_t numero)
{
    switch (numero) {
    case 50: return cria<TEventoSalarioMensalista>;
    case 100: return cria<TEventoSalarioHoristas>;
    case 150: return cria<TEventoDSRHoristas>;
    case 200: return cria<TEventoProLabore>;
    case 250: return cria<TEventoRemuneracaoAutonomos>;
    case 300: return cria<TEventoSalarioEmpregDomestica>;
    case 350: return cria<TEventoRemuneracaoEstagiario>;
    case 450: return cria<TEventoINSS13SalMaternidade>;
    case 500: return cria<TEventoAfastamentoPagoPeloINSS>;
    case 550: return cria<TEventoAfastPagosINSS13Resc>;
    case 600: return cria<TEventoAdiantamentoVencimento>;
    case 650: return cria<TEventoAdiantamentoDesconto>;
    case 700: return cria<TEventoContribuicaoSocial>;
    case 750: return cria<TEventoFGTS>;
    case 760: return cria<TEventoFGTS>;
    case 800: return cria<TEventoIRRF>;
    case 820: return cria<TEventoReducaoIRRF>;
    case 900: return cria<TEventoINSS>;
    case 850: return cria<TEventoIRRFParticipLucros>;
    case 1000: return cria<TEventoSalarioFamilia>;
    case 1050: return cria<TEventoEventosAtrasos>;
    case 1100: return cria<TEventoEventosFaltas>;
    case 1130: return cria<TEventoEventosDeReembolsoDeFaltas>;
    case 1150: return cria<TEventoEventosValeTransporte>;
    case 1200: return cria<TEventoEventosContribSindical>;
    case 1250: return cria<TEventoEventosContribAssistencial>;
    case 1300: return cria<TEventoEventosContribConfederativa>;
    case 1350: return cria<TEventoEventosContribAssociativa>;
    case 1400: return cria<TEventoEventosDeHorasExtras>;
    case 1450: return cria<TEventoEventosDeComissoes>;
    case 1500: return cria<TEventoEventosDeUmTercoFerias>;
    case 1550: return cria<TEventoEventosDeUmTercoFeriasRescisao>;
    case 1600: return cria<TEventoEventosFeriasIndenizRais>;
    case 1650: return cria<TEventoEventosDsrSobreVariaveis>;
    case 1700: return cria<TEventoEventosPensaoAlimenticia>;
    case 1750: return cria<TEventoEventosPensaoAliment13Sal>;
    case 1800: return cria<TEventoEventosCalcSobreDiasUteis>;
    case 1850: return cria<TEventoDiasUteisValeTransporte>;
    case 1900: return cria<TEventoSalarioMinimo>;
    case 1950: return cria<TEventoSalarioContratual>;
    case 1955: return cria<TEventoSalarioVariavel>;
    case 2000: return cria<TEventoMediaSalContratual>;
    case 2050: return cria<TEventoDeducoesSalFamilia>;
    case 2100: return cria<TEventoDeducoesINSS>;
    case 2150: return cria<TEventoDeducaoDependente>;
    case 2200: return cria<TEventoDeducaoDependente13Sal>;
    case 2250: return cria<TEventoDeducaoIRMedProv2022004>;
    case 2300: return cria<TEventoArredondamentoVencimento>;
    case 2350: return cria<TEventoArredondamentoDesconto>;
    case 2400: return cria<TEventoSaldoNegativoVencimento>;
    case 2450: return cria<TEventoSaldoNegativoDesconto>;
    case 2500: return cria<TEventoFerias>;
    case 2501: return cria<TEventoRecesso30Dias>;
    case 2550:
    case 2551: return cria<TEventoAbonoPecuniario>;
    case 2600: return cria<TEventoFeriasEmDobro>;
    case 2650: return cria<TEventoMediasVariaveisSemAbono>;
    case 2700: return cria<TEventoComplFerias>;
    case 2750: return cria<TEventoComplAbonoFerias>;
    case 2800: return cria<TEventoComplFeriasEmDobro>;
    case 2850: return cria<TEventoComplMediasFerias>;
    case 2900: return cria<TEventoComplMediasSemAbono>;
    case 2950: return cria<TEventoCompl1Parc13SalNasFerias>;
    case 3000: return cria<TEventoComplIRRFFerias>;
    case 3050: return cria<TEventoLiquidoFerias>;
    case 3100: return cria<TEventoINSSFerias>;
    case 3200: return cria<TEventoIRRFFerias>;
    case 3250: return cria<TEvento1Parc13Vencimento>;
    case 3300: return cria<TEvento1Parc13Desconto>;
    case 3350: return cria<TEvento13Salario>;
    case 3400: return cria<TEventoDiferenca13SalarioVenc>;
    case 3450: return cria<TEventoDiferenca13SalarioDesc>;
    case 3500: return cria<TEventoINSS13Salario>;
    case 3550: return cria<TEventoIRRF13Salario>;
    case 3600: return cria<TEventoFGTS13Salario>;
    case 3610: return cria<TEventoFGTS13Salario>;
    case 3800: return cria<TEventoFeriasVencidas>;
    case 3850: return cria<TEventoFeriasProporcionais>;
    case 3650: return cria<TEventoSaldoDeSalario>;
    case 3700: return cria<TEventoAvisoTrabalhado>;
    case 3750: return cria<TEventoAvisoIndenizado>;
    case 3900: return cria<TEventoFeriasEmDobroNaRescisao>;
    case 3950: return cria<TEvento13SalarioNaRescisao>;
    case 4000: return cria<TEvento13Indenizado>;
    case 4050: return cria<TEventoFGTSMesAnterior>;
    case 4100: return cria<TEventoSaldoDoExtratoDoFGTS>;
    case 4150: return cria<TEventoIndenizLei723884>;
    case 4200: return cria<TEventoIndenizArt479Clt>;
    case 4250: return cria<TEventoDiferenca13SalPGRFP>;
    case 4300: return cria<TEventoAvisoDescontado>;
    case 4350: return cria<TEventoLiquidoRescisao>;
    case 4400: return cria<TEventoIRRFFeriasNaRescisao>;
    case 4450: return cria<TEventoPISSobreFolha>;
    case 4500: return cria<TEventoTotalVencimentos>;
    case 4550: return cria<TEventoTotalDescontos>;
    case 4600: return cria<TEventoRemuneracaoRais>;
    case 4650: return cria<TEventoDIRF>;
    case 4700: return cria<TEventoDIRF13Salario>;
    case 4750: return cria<TEventoValorLiquido>;
    case 4800: return cria<TEventoAfastamentoPagoPeloINSS13>;
    case 4850: return cria<TEventoMediasVariaveisFerias>;
    case 4900: return cria<TEventoMediasVariaveisFeriasResc>;
    case 4950: return cria<TEventoMediasVariaveis13Sal>;
    case 5000: return cria<TEventoMediasVariaveisAvIndeniz>;
    case 5050: return cria<TEventoMediasVariaveis13Indeniz>;
    case 5100: return cria<TEventoIRRFSAdto>;
    case 5150: return cria<TEventoIRRFSAdtoSocio>;
    case 5200: return cria<TEventoIRRFSAdtoAuton>;
    case 5250: return cria<TEventoComplFolhaAnteriorVencimento>;
    case 5260: return cria<TEventoComplFolhaAnteriorDesconto>;
    case 5300: return cria<TEventoIRRFSocios>;
    case 5350: return cria<TEventoIRRFAutonomos>;
    case 5400: return cria<TEventoINSSSocios>;
    case 5450: return cria<TEventoINSSAutonomos>;
    case 5500: return cria<TEventoINSSFeriasSocios>;
    case 5550: return cria<TEventoINSSFeriasAutonomos>;
    case 5600: return cria<TEventoIRRFFeriasSocios>;
    case 5650: return cria<TEventoIRRFFeriasAutonomos>;
    case 5700: return cria<TEventoINSS13SalarioSocios>;
    case 5750: return cria<TEventoIRRF13SalarioSocios>;
    case 5800: return cria<TEventoIRRFFeriasRescSocios>;
    case 5850: return cria<TEventoIRRFFerRescAutonomos>;
    case 5900: return cria<TEventoImpostoRendaRescisao>;
    case 5950: return cria<TEventoImpostoRendaRescSocio>;
    case 6000: return cria<TEventoImpostoRendaRescAuton>;
    case 6050: return cria<TEventoArtigo480>;
    case 6100: return cria<TEventoArredondamento13SalVenc>;
    case 6150: return cria<TEventoArredondamento13SalDesc>;
    case 6200: return cria<TEventoSaldoNegativo13SalVenc>;
    case 6250: return cria<TEventoSaldoNegativo13SalDesc>;
    case 6300: return cria<TEventoComplementoVencimento>;
    case 6350: return cria<TEventoComplementoDesconto>;
    case 6450: return cria<TEventoEventosDeGarantiaDeComissao>;
    case 6950: return cria<TEventoSalarioMaternidade>;
    case 7000: return cria<TEventoSalarioMaternidade13>;
    case 7050: return cria<TEventoEventosDiariaAjudaCusto>;
    case 7100: return cria<TEventoEventosIndenizRescContPDV>;
    case 7150: return cria<TEventoEventosAbonoPecuniario>;
    case 7200: return cria<TEventoEventosPensaoAposentMolestiaGrave>;
    case 7250: return cria<TEventoEventosParcIsentaAposMaior65>;
    case 7300: return cria<TEventoEventosLucrosDividendos1996>;
    case 7350: return cria<TEventoEventosVrPagosSocioMeEPP>;
    case 7400: return cria<TEventoEventosOutRendNaoTribInfRend>;
    case 7450: return cria<TEventoEventosValeAlimentacao>;
    case 7500: return cria<TEventoFeriasSobreAvisoIndenizado>;
    case 7550: return cria<TEventoAvisoIndenizadoComTribINSS>;
    case 7600: return cria<TEvento13IndenizadoComTribINSS>;
    case 7650: return cria<TEventoEventosDespMedOdontoHospit>;
    default: return nullptr;
    }
}

}  // namespace

TEvento* CriaEventoSistema(int64_t IDEventoSistema, TCritica* Critica)
{
    const auto numero = int32_t(IDEventoSistema);
    TEvento* evento = nullptr;
    const TCriador c = criador(numero);
    try {
        evento = c ? c() : new TEvento();
    } catch (const EFolhaError&) {
        throw;
    } catch (const std::exception&) {
        throw EEventoAlocation(QStringLiteral("Erro de alocação do evento! - function CriaEventoSistema"));
    }
    if (!c && Critica)
        Critica->Aviso(QStringLiteral("Evento de sistema %1 não implementado!").arg(numero), NaoDefinido, QString(),
                       NaoDefinido, QStringLiteral("Sistema"));
    evento->SetIDEventoSistema(IDEventoSistema);
    return evento;
}
