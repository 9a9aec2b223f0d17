#include "engine/UnitCalculos.h"

#include "dataset/RecordChangedError.h"

#include "calculo/UnitArredondamento.h"
#include "calculo/UnitCalendario.h"
#include "calculo/UnitCritica.h"
#include "calculo/UnitDataLinkCalculo.h"
#include "calculo/UnitDatas.h"
#include "calculo/Unitclasseerros.h"
#include "db/FbDatabase.h"
#include "engine/UnitPeriodoDoSalario.h"
#include "engine/UnitEmpresa.h"
#include "engine/UnitEvento.h"
#include "engine/UnitEventosFixos.h"
#include "engine/UnitEventosSistema.h"
#include "engine/UnitFolha.h"
#include "engine/UnitFuncionario.h"
#include "engine/UnitMedias.h"
#include "engine/UnitNaoConstruido.h"
#include "engine/UnitPagamentosFeitos.h"
#include "helpers/UnitFuncoesFerias.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace {


// The days of a cost centre as the reference of a salary event: days when the company pays the
// month in days, else the hours of those days (the monthly hours times the days over 30, rounded
// once to four decimals, so that a whole month is the whole monthly hours).
vcl::Currency ReferenciaDoCentroCusto(TCalculo& Calculo, const TCentroCusto& CentroCusto, bool EmDias)
{
    vcl::Currency dias = CentroCusto.Referencia;
    // a salary stipulated by a whole period is the period's whatever its calendar days (CLT arts. 64,
    // 459): the days the period has beyond the salary's, or short of them, shared by the cost
    // centres' days
    const TPeriodoDoSalario* periodo = PeriodoDoSalario(Calculo.GetTipoSalario());
    if (periodo && periodo->Pagamento == Calculo.Tipo && !periodo->CortadoNoMes
        && Calculo.DiasTrabalhados > vcl::Currency()) {
        const vcl::Currency diferenca = Calculo.DiasDoPeriodo - vcl::Currency::fromInt(periodo->DiasDoPeriodo);
        dias = std::max(dias - (TValorExato(diferenca) * dias / Calculo.DiasTrabalhados).Arredonda(4), vcl::Currency());
    }
    if (EmDias)
        return dias;
    return (TValorExato(Calculo.Funcionario->GetCargaHorariaMensal()) * dias / 30).Arredonda(4);
}

// Adds a salary event: to the only cost centre without a reference when the days were not split,
// else to every cost centre with days (with its reference when Referencia gives one).
void AdicionaSalario(TCalculo& Calculo, int64_t Sistema,
                     const std::function<std::optional<vcl::Currency>(const TCentroCusto&)>& Referencia)
{
    // the salary the employee is paid by must have its event: a payroll of zeros is no payroll
    Calculo.EventosCache->GetEventobySISTEMA(Sistema);
    if (Calculo.Count() == 1 && IsNaoDefinido(Calculo.GetItems(0)->Referencia)) {
        Calculo.GetItems(0)->AddEventobySISTEMA(Sistema);
        return;
    }
    for (int i = 0; i < Calculo.Count(); ++i) {
        TCentroCusto* cc = Calculo.GetItems(i);
        if (IsNaoDefinido(cc->Referencia))
            continue;
        TEvento* e = cc->AddEventobySISTEMA(Sistema);
        if (!e)
            continue;
        if (const std::optional<vcl::Currency> r = Referencia(*cc))
            e->SetReferenciaDiretamente(*r);
    }
}

// An employee or domestic worker contributes to the INSS: without its event the payroll would be
// stored as if nothing were owed, so the missing link stops the calculation naming it.
void ExigeINSS(TCalculo& Calculo)
{
    Calculo.EventosCache->GetEventobySISTEMA(900);
}

// The events of the system numbers, in order, in every cost centre.
template <class Sistemas>
void AdicionaEmCadaCentro(TCalculo& Calculo, const Sistemas& Numeros)
{
    for (int64_t sistema : Numeros)
        for (int i = 0; i < Calculo.Count(); ++i)
            Calculo.GetItems(i)->AddEventobySISTEMA(sistema);
}

void AdicionaEmCadaCentro(TCalculo& Calculo, std::initializer_list<int64_t> Numeros)
{
    AdicionaEmCadaCentro<std::initializer_list<int64_t>>(Calculo, Numeros);
}

// The month's INSS of the person's kind, in every cost centre.
void INSSDaCompetencia(TCalculo& Calculo)
{
    const TDireitosDoTipo& d = Calculo.Funcionario->Direitos();
    if (IsNaoDefinido(d.INSS))
        return;
    if (d.ExigeINSS)
        ExigeINSS(Calculo);
    AdicionaEmCadaCentro(Calculo, {d.INSS});
}

// The contract salary events in every cost centre, or an alert when the salary type has no
// contract salary.
void CarregaSalarioContratual(TCalculo& Calculo, std::initializer_list<int64_t> Sistemas)
{
    const TTipoSalario tipo = Calculo.GetTipoSalario();
    if (tipo == tsNenhum || tipo == tsTarefa || tipo == tsOutros) {
        Calculo.RegistraAviso(QStringLiteral("Funcionário sem salário contratual definido."));
        return;
    }
    AdicionaEmCadaCentro(Calculo, Sistemas);
}

// The system events of the kind's table a payment carries, those the kind has (not NaoDefinido).
void AcrescentaDefinidos(std::vector<int64_t>& Sistemas, std::initializer_list<int64_t> DoTipo)
{
    for (const int64_t sistema : DoTipo)
        if (!IsNaoDefinido(sistema))
            Sistemas.push_back(sistema);
}

// The FGTS deposits of the person's kind on the pay (750) or on the 13th (3600), with the deposit
// beside them the kind has (the domestic worker's 3,2 %); a plan that lacks that one's event is
// said, since the deposit is then not made.
std::vector<int64_t> DepositosFGTS(TCalculo& Calculo, bool Decimo)
{
    const TDireitosDoTipo& d = Calculo.Funcionario->Direitos();
    std::vector<int64_t> sistemas{Decimo ? 3600 : 750};
    const int64_t compensatorio = Decimo ? d.FGTSCompensatorio13 : d.FGTSCompensatorio;
    if (IsNaoDefinido(compensatorio))
        return sistemas;
    if (Calculo.EventosCache->GetEventoConfigurado(compensatorio))
        sistemas.push_back(compensatorio);
    else
        Calculo.RegistraAviso(QStringLiteral("O evento de sistema %1 (FGTS compensatório de 3,2 % do %2) não está "
                                             "associado a um evento: o depósito não foi calculado. Associe-o em Eventos "
                                             "de Sistema.")
                                  .arg(compensatorio)
                                  .arg(QString::fromUtf8(d.Nome)));
    return sistemas;
}

// The first instalment of the 13th paid, taken back (3300) once over the cost centres.
void DescontaParcelaPaga(TCalculo& Calculo, vcl::Currency Paga)
{
    const TEvento* desconto = Calculo.EventosCache->GetEventoConfigurado(3300);
    if (!desconto)
        return;
    for (int i = 0; i < Calculo.Count(); ++i)
        Calculo.GetItems(i)->AddEvento(desconto->ID());
    for (int i = 0; i < Calculo.Count(); ++i)
        if (TEvento* e = Calculo.GetItems(i)->FindEvento(desconto->ID()))
            e->SetValor(Calculo.ParteDoCentroCusto(Calculo.GetItems(i), e->ID(), Paga));
}

// The salary events every monthly, weekly and fortnightly calculation carries. TipoDoPeriodo is the
// salary type the kind takes besides the monthly ones (tsNenhum for the month itself).
void CarregaSalarios(TCalculo& Calculo, TTipoSalario TipoDoPeriodo)
{
    const bool rescisao = Calculo.GetnoMesDaRescisao();
    const TTipoSalario tipo = Calculo.GetTipoSalario();
    const bool emDias = Calculo.Funcionario->Empresa->TipoSalarioMensal == 1;
    const TDireitosDoTipo& direitos = Calculo.Funcionario->Direitos();
    if (!rescisao) {
        if (tipo == tsNenhum)
            throw ECalculoErroTipoSalarioVesusTipoPagamento(QStringLiteral("Não há salário cadastrado no funcionário !"));
        const bool mensal = tipo == tsMensal || tipo == tsDiario || (tipo == TipoDoPeriodo && tipo != tsNenhum);
        // the month's closing pays no salary: the period's payments paid it
        const bool fechamento = Calculo.PeriodoFechado() != nullptr;
        if (!mensal && !fechamento && (tipo == tsQuinzenal || tipo == tsSemanal || tipo > tsProfessor))
            throw ECalculoErroTipoSalarioVesusTipoPagamento(QStringLiteral("Tipo de salário do funcionário incompatível."));
        const auto nenhuma = [](const TCentroCusto&) { return std::optional<vcl::Currency>(); };
        if (direitos.SistemaSalario == 50) {
            if (mensal)
                // a daily salary counts days whatever the company's mode
                AdicionaSalario(Calculo, 50, [&](const TCentroCusto& cc) {
                    return std::optional(ReferenciaDoCentroCusto(Calculo, cc, emDias || tipo == tsDiario));
                });
            else if (tipo == tsHorista) {
                AdicionaSalario(Calculo, 100, nenhuma);
                if (Calculo.CalculaDSRHoristas)
                    AdicionaSalario(Calculo, 150, nenhuma);
            }
        } else if (!IsNaoDefinido(direitos.SistemaSalario)) {
            if (mensal || tipo == tsHorista)
                AdicionaSalario(Calculo, direitos.SistemaSalario, [&](const TCentroCusto& cc) {
                    return std::optional(ReferenciaDoCentroCusto(Calculo, cc, emDias && tipo != tsHorista));
                });
        }
    }
    CarregaSalarioContratual(Calculo, {1950, 1955});
    if (!rescisao && direitos.SalarioFamilia && Calculo.GetDependentesSalarioFamilia() > 0) {
        const bool admissao = Calculo.GetnoMesDeAdmissao();
        for (int i = 0; i < Calculo.Count(); ++i)
            if (TEvento* e = Calculo.GetItems(i)->AddEventobySISTEMA(1000))
                e->SetProporcional(admissao);
    }
}

// The reference month as the period; a retroactive date moves to the end of its month.
void PeriodoDoMes(TCalculo& Calculo)
{
    Calculo.SetDataInicioReferencia(InicioDoMes(Calculo.DataReferencia));
    Calculo.SetDataFimReferencia(FimDoMes(Calculo.DataReferencia));
    if (Calculo.DataComplementoRetroativo.isDateTime())
        Calculo.DataComplementoRetroativo = FimDoMes(Calculo.DataComplementoRetroativo);
}

// The tax events of the monthly and one-off kinds, in every cost centre: PIS on the payroll, then
// by the employee's kind. FGTS from the option date on: a one-off payment takes it only when the
// option came strictly before the end of the period.
void CarregaImpostosDoMes(TCalculo& Calculo, bool OpcaoAntesDoFim)
{
    const TFuncionario* f = Calculo.Funcionario;
    if (f->Empresa->PISFolha)
        AdicionaEmCadaCentro(Calculo, {4450});
    const TDateTime opcao = f->DATA_OPC_FGTS;
    const bool optante = opcao.isDateTime()
                         && (OpcaoAntesDoFim ? opcao < Calculo.DataFimReferencia : !(opcao > Calculo.DataFimReferencia));
    const bool dependentesIR = Calculo.GetDependentesImpostoRenda() > 0;
    const TDireitosDoTipo& d = f->Direitos();
    if (d.ExigeINSS)
        ExigeINSS(Calculo);
    std::vector<int64_t> sistemas;
    if (d.DepositaFGTS(optante, Calculo.GetCadastroCategoriaSEFIP()))
        sistemas = DepositosFGTS(Calculo, false);
    AcrescentaDefinidos(sistemas, {d.IRRF, d.IRRFParticipacao, d.INSS});
    if (!sistemas.empty())
        sistemas.push_back(820);  // the monthly reduction the income tax took, shown apart
    if (dependentesIR)
        sistemas.push_back(2150);
    AdicionaEmCadaCentro(Calculo, sistemas);
}

// Where a variable salary is averaged from: the commission's window and month counts (none: no
// variable salary), the window of the contract salary's second attempt over 12 months, the
// leaves whose months are left out, and how a failed evaluation is said.
struct TOrigemSalarioVariavel {
    TTipoPagamento TipoAuxiliar;  // the kind of the auxiliary calculation
    TCalculo* Medias;             // whose stored months are averaged
    TDateTime Inicio, Fim;
    std::vector<int> Meses;
    TDateTime InicioContratual, FimContratual;
    TPularTipoAfastamento Pular;
    std::function<void(const QString&)> Avisa;
};

// The variable salary from averages: an auxiliary calculation holding only the averages of the
// commission events is evaluated and its net pay kept; when that is exactly 0, the averages of the
// contract salary take their place. A failed evaluation (its net pay unreadable included) is said
// and ends the attempts. Kept in the calculation's cache, never below 0.
vcl::Currency SalarioVariavelPorMedias(TCalculo& Calculo, const TOrigemSalarioVariavel& Origem)
{
    if (!Origem.Meses.empty()) {
        TFuncionario* funcionario = Calculo.Funcionario;
        TFolha* folha = Calculo.Folha;
        auto ferias = std::make_unique<TFerias>();
        auto semAfastamentos = std::make_unique<TAfastamentos>();
        auto lancados = std::make_unique<TEventosLancadosFuncionario>(&Calculo);
        // the auxiliary calculation is never paid: a payment date its month's regime accepts keeps its
        // own period checks from saying anything to the clerk
        std::unique_ptr<TCalculo> auxiliar(TCalculo::CreateCalculo(funcionario, Origem.TipoAuxiliar, Calculo.DataReferencia,
                                                                   Calculo.Sequencia,
                                                                   Calculo.MesDoPagamento(Calculo.DataReferencia), MinDateTime,
                                                                   ferias.get(), semAfastamentos.get(), lancados.get(),
                                                                   nullptr, false));
        auxiliar->CacheSalarioVariavel = vcl::Currency();
        // the averages go to the employee's own cost centre, the whole amount there
        const auto avalia = [&](const TDateTime& Inicio, const TDateTime& Fim, const std::vector<int>& Meses,
                                TListaEventosAssociados* Eventos) {
            auxiliar->DeleteAll();
            auxiliar->GetCentroCusto(Calculo.CentroCustoDoPeriodo());
            TMediaSalarioVariavel medias(Origem.Medias, Inicio, Fim, Meses, Calculo.ListaEventosAssociados, Origem.Pular,
                                         Eventos, vcl::Currency::fromInt(1), vcl::Currency::fromInt(1));
            medias.LoadEventos2Calculo(auxiliar.get());
            try {
                auxiliar->CalculaEventos(false, false, true, true);
                Calculo.CacheSalarioVariavel = auxiliar->GetValorLiquido();
            } catch (const EFolhaException&) {
                Origem.Avisa(QStringLiteral("Salario variavel - Calculo intermediario nao realizado!"));
                return false;
            }
            return true;
        };
        if (avalia(Origem.Inicio, Origem.Fim, Origem.Meses, folha->Lista1450) && Calculo.CacheSalarioVariavel.isZero())
            avalia(Origem.InicioContratual, Origem.FimContratual, {12}, folha->Lista2000);
    }
    if (IsNaoDefinido(Calculo.CacheSalarioVariavel) || Calculo.CacheSalarioVariavel < vcl::Currency())
        Calculo.CacheSalarioVariavel = vcl::Currency();
    return Calculo.CacheSalarioVariavel;
}

// A failed evaluation of the variable salary is said under the employee, not under the calculation.
std::function<void(const QString&)> AvisoDoFuncionario(TCalculo& Calculo)
{
    return [&Calculo](const QString& Mensagem) {
        const TFuncionario* funcionario = Calculo.Funcionario;
        Calculo.Folha->Critica->Aviso(Calculo.PrefixoMensagem + funcionario->GetDescricao() + QStringLiteral("\r") + Mensagem,
                                      funcionario->ID, funcionario->GetDescricao(), funcionario->Empresa->ID,
                                      funcionario->Empresa->GetDescricao());
    };
}

// The union's month counts of the commissions' average, said on Registro's log.
std::vector<int> MesesDaComissao(TCalculo& Calculo, TCalculo& Registro)
{
    return MesesDasMedias(
        Calculo.GetSindicato(),
        {&TSindicato::MES_MED_COM_1, &TSindicato::MES_MED_COM_2, &TSindicato::MES_MED_COM_3, &TSindicato::MES_MED_COM_4},
        Registro, QStringLiteral("média de comissão, a comissão não será calculada!"),
        QStringLiteral("O funcionário não possui sindicato, a C.L.T. será usada na comissão."));
}

// The variable salary of a commission earner on leave: the averages of the commission events over
// the thirteen months before the month the first leave starts, evaluated in an auxiliary calculation
// of the same kind, whose net pay it is; kept once worked out, never below 0.
vcl::Currency SalarioVariavelPorComissao(TCalculo& Calculo)
{
    if (!IsNaoDefinido(Calculo.CacheSalarioVariavel))
        return Calculo.CacheSalarioVariavel;
    TAfastamentos* afastamentos = Calculo.GetAfastamentos();
    if (afastamentos->Count() == 0)
        return vcl::Currency();
    TCalculo* doFuncionario = Calculo.Funcionario->GetCalculo();
    const TDateTime fim = InicioDoMes(afastamentos->GetItems(0)->DataAfastamento).addDays(-1);
    const TDateTime inicio = IncMonth(InicioDoMes(fim), -12);
    return SalarioVariavelPorMedias(Calculo, {Calculo.Tipo, doFuncionario, inicio, fim,
                                              MesesDaComissao(Calculo, *doFuncionario), inicio, fim,
                                              TPularTipoAfastamento(), AvisoDoFuncionario(Calculo)});
}

}  // namespace

TCalculoAdiantamento::TCalculoAdiantamento(FOLHA_PARAMETROS_CALCULO) : TCalculo(FOLHA_ARGUMENTOS_CALCULO)
{
    CriaTipo(tpAdiantamento, false);
    CommonCreate();
}

void TCalculoAdiantamento::CommonCreate()
{
    SetDataInicioReferencia(InicioDoMes(DataReferencia));
    SetDataFimReferencia(FimDoMes(DataReferencia));
    bool inteiro = false;
    const int dias = Parametro(90).trimmed().toInt(&inteiro);
    DiasMinimosAdiantamento = inteiro ? dias : 0;
}

bool TCalculoAdiantamento::Calcula()
{
    // the termination pays the month: no advance is due, which is no failure
    if (!SomenteLeitura && GetnoMesDaRescisao())
        throw ECalculoAdiantamentoNoMesDaRescisao(
            QStringLiteral("Funcionário/SADE no mês da rescisão: o desligamento em %1 paga o mês na rescisão; nenhum "
                           "adiantamento é devido.")
                .arg(Funcionario->DATA_DESLIGAMENTO.date().toString(QStringLiteral("dd/MM/yyyy"))));
    return TCalculo::Calcula();
}

void TCalculoAdiantamento::CarregaEventosObrigatoriosCalculo()
{
    if (GetnoMesDaRescisao())
        throw ECalculoAdiantamentoSemPercentual(QStringLiteral("Funcionário/SADE no mes da rescisao"));
    // a salary stipulated by the week or the fortnight is paid by its period's payroll when the
    // period ends (CLT art. 459): there is no month's salary to advance
    if (const TPeriodoDoSalario* periodo = PeriodoDoSalario(GetTipoSalario()))
        throw ECalculoAdiantamentoSemPercentual(
            QStringLiteral("Funcionário/SADE de salário %1: cada período paga o seu salário na folha %1; nenhum "
                           "adiantamento é devido.")
                .arg(QString::fromUtf8(periodo->Nome)));
    // a batch run pays no advance by itself to someone without a percentage: a launch must ask
    if (Folha->CalculoEmLote && !(Funcionario->PER_ADIANTAMENTO > 0)) {
        EventosLancados->LoadEventosLancamentoFromDB();
        bool lancado = false;
        for (int i = 0; i < EventosLancados->Count() && !lancado; ++i)
            lancado = EventosLancados->GetItems(i)->Count() > 0;
        if (!lancado)
            throw ECalculoAdiantamentoSemPercentual(QStringLiteral("Funcionário/SADE sem percentual de adiantamento"));
    }
    CarregaSalarioContratual(*this, {1950});
    const int ausente = GetAfastamentos()->TotalDias + (Ferias ? Ferias->TotalDias : 0);
    if (ausente > 0 && DiasTrabalhados < vcl::Currency::fromInt(DiasMinimosAdiantamento))
        return;
    for (int i = 0; i < Count(); ++i)
        GetItems(i)->AddEventobySISTEMA(600);
}

void TCalculoAdiantamento::CarregaEventosObrigatoriosImpostos()
{
    if (Funcionario->Empresa->TipoRegime != 1)
        return;  // under accrual the month's payroll taxes the advance
    const int64_t sistema = Funcionario->Direitos().IRRFAdiantamento;
    if (IsNaoDefinido(sistema))
        return;
    const bool dependentes = GetDependentesImpostoRenda() > 0;
    for (int i = 0; i < Count(); ++i) {
        GetItems(i)->AddEventobySISTEMA(sistema);
        if (sistema == 5100)
            GetItems(i)->AddEventobySISTEMA(820);  // the reduction its tax takes, shown apart
        if (dependentes)
            GetItems(i)->AddEventobySISTEMA(2150);
    }
}

void TCalculoAdiantamento::ProcessaArredondamento()
{
    // settings 1 and 2 round the advance event itself
    const uint8_t tipo = Funcionario->Empresa->TipoArredondamentoAdiantamento;
    if (tipo == 3 || tipo == 4)
        ArredondaLiquido(tipo == 4);
}

TCalculoDoMes::TCalculoDoMes(bool Avulso, FOLHA_PARAMETROS_CALCULO) : TCalculo(FOLHA_ARGUMENTOS_CALCULO), Avulso(Avulso)
{
}

void TCalculoDoMes::CommonCreate()
{
    PeriodoDoMes(*this);
}

vcl::Currency TCalculoDoMes::GetSalarioVariavel()
{
    return SalarioVariavelPorComissao(*this);
}

void TCalculoDoMes::CarregaEventosObrigatoriosCalculo()
{
    if (Avulso)
        CarregaSalarioContratual(*this, {1950, 1955});  // no salary: what was launched is what it pays
    else
        CarregaSalarios(*this, tsNenhum);
}

void TCalculoDoMes::CarregaEventosObrigatoriosImpostos()
{
    CarregaImpostosDoMes(*this, Avulso);
}

void TCalculoDoMes::ProcessaArredondamento()
{
    ArredondaPelaEmpresa();
}

TCalculoMensal::TCalculoMensal(FOLHA_PARAMETROS_CALCULO) : TCalculoDoMes(false, FOLHA_ARGUMENTOS_CALCULO)
{
    CriaTipo(tpMensal, false);
    CommonCreate();
}

TCalculoPeriodoDoMes::TCalculoPeriodoDoMes(TTipoSalario TipoDoPeriodo, FOLHA_PARAMETROS_CALCULO)
    : TCalculo(FOLHA_ARGUMENTOS_CALCULO), TipoDoPeriodo(TipoDoPeriodo)
{
}

void TCalculoPeriodoDoMes::CarregaEventosObrigatoriosCalculo()
{
    CarregaSalarios(*this, TipoDoPeriodo);
}

void TCalculoPeriodoDoMes::CarregaEventosObrigatoriosImpostos() {}

TCalculoSemanal::TCalculoSemanal(FOLHA_PARAMETROS_CALCULO) : TCalculoPeriodoDoMes(tsSemanal, FOLHA_ARGUMENTOS_CALCULO)
{
    CriaTipo(tpSemanal, false);
    CommonCreate();
}

namespace {

// The calendar's week of the sequence of the month, opened on its row (none when the month has no
// such week).
std::unique_ptr<vcl::Query> SemanaDoCalendario(TCalculo& Calculo, int Ano, int Mes, int Sequencia)
{
    auto q = Calculo.DataLink->GetaQuery();
    q->setSql(QStringLiteral("select id,inicio,fim from GETSEMANACALENDARIO(:ID,:ANO,:MES,:SEQ)"));
    q->setParam(QStringLiteral("ID"), qint64(Calculo.Funcionario->Empresa->ID));
    q->setParam(QStringLiteral("ANO"), Ano);
    q->setParam(QStringLiteral("MES"), Mes);
    q->setParam(QStringLiteral("SEQ"), Sequencia);
    q->open();
    return q;
}

}  // namespace

void TCalculoSemanal::CommonCreate()
{
    const TPagamento* pagamento = Funcionario->Owner;
    const int ano = pagamento->DataReferencia.date().year();
    const int mes = pagamento->DataReferencia.date().month();
    const QString semana = QStringLiteral("Empresa-") + Funcionario->Empresa->Codigo + QStringLiteral("->")
                           + QString::number(mes) + QStringLiteral("/") + QString::number(ano) + QStringLiteral(" Ref-")
                           + QString::number(pagamento->Sequencia);
    TDateTime inicio, fim;
    {
        const auto q = SemanaDoCalendario(*this, ano, mes, pagamento->Sequencia);
        if (!q->next())
            throw EFuncionarioSemanaNaoEncontrada(QStringLiteral("Semana não encontrada: ") + semana);
        if (q->isNull(QStringLiteral("INICIO")) || q->isNull(QStringLiteral("FIM")))
            throw EFuncionarioCadastroSemanaIncorreto(QStringLiteral("Cadastro de Semana incorreto: ") + semana);
        inicio = TDateTime(q->asDate(QStringLiteral("INICIO")));
        fim = TDateTime(q->asDate(QStringLiteral("FIM")));
    }
    SetDataInicioReferencia(inicio);
    SetDataFimReferencia(fim);
}

TCalculoQuinzenal::TCalculoQuinzenal(FOLHA_PARAMETROS_CALCULO)
    : TCalculoPeriodoDoMes(tsQuinzenal, FOLHA_ARGUMENTOS_CALCULO)
{
    CriaTipo(tpQuinzenal, false);
    CommonCreate();
}

void TCalculoQuinzenal::CommonCreate()
{
    const QDate mes = DataReferencia.date();
    switch (Funcionario->Owner->Sequencia) {
    case 1:
        SetDataInicioReferencia(InicioDoMes(DataReferencia));
        SetDataFimReferencia(TDateTime(mes.year(), mes.month(), 15));
        break;
    case 2:
        SetDataInicioReferencia(TDateTime(mes.year(), mes.month(), 16));
        SetDataFimReferencia(FimDoMes(DataReferencia));
        break;
    default: break;  // no fortnight: the period stays unset
    }
}

TCalculo13Salario::TCalculo13Salario(FOLHA_PARAMETROS_CALCULO) : TCalculo(FOLHA_ARGUMENTOS_CALCULO)
{
    SegundaParcela = Sequencia != 1;
    CriaTipo(tp13Salario, false);
    JanelaDasMedias();
    CommonCreate();
}

TCalculo13Salario::~TCalculo13Salario()
{
    delete Medias;
}

void TCalculo13Salario::JanelaDasMedias()
{
    const int ano = DataReferencia.date().year();
    DataInicioMedias = std::max(TDateTime(ano, 1, 1), Funcionario->GetDataAdmissao());
    int mes = DataReferencia.date().month();
    const QString p80 = Parametro(80).trimmed();
    if (p80.isNull() || p80 == QLatin1String("3"))
        mes = 12;
    else if (p80 == QLatin1String("1"))
        mes -= 1;
    // the variable pay of December is not known when its 13th is paid: the months up to November,
    // revised with December once the year is over (Decreto 57.155/65 art. 2 and its sole paragraph)
    const bool pagoNoAno = !DataPagamento.isDateTime() || DataPagamento.date().year() <= ano;
    MediasAteNovembro = mes == 12 && DataReferencia.date().month() == 12 && pagoNoAno
                        && !(Funcionario->DATA_DESLIGAMENTO < TDateTime(ano, 12, 31).endOfDay());
    if (MediasAteNovembro)
        mes = 11;
    DataFimMedias = TDateTime(ano, std::max(mes, 1), 1).endOfDay();
    if (Funcionario->DATA_DESLIGAMENTO < DataFimMedias)
        DataFimMedias = Funcionario->DATA_DESLIGAMENTO;
}

TDateTime TCalculo13Salario::FimDasMedias() const
{
    if (SegundaParcela || !DataPagamento.isDateTime())
        return DataFimMedias;
    const QDate pago = DataPagamento.date();
    const TDateTime anterior = TDateTime(pago.year(), pago.month(), 1).addDays(-1).endOfDay();
    return std::min(DataFimMedias, anterior);
}

void TCalculo13Salario::CommonCreate()
{
    MesesDireito = -1;
    MesesPerdidosMaternidade = MesesPerdidosAcidente = MesesPerdidosCodigoR = MesesPerdidosOutros = 0;
    MesesPerdidosFaltas = MesPrimeiraParcela = MesSegundaParcela = MesesAfastamentoIncideFGTS = 0;
    PeriodoDoMes(*this);
}

void TCalculo13Salario::SetTipoDiasMes(TTipoDiasDoMes Tipo)
{
    TipoDiasMes = Tipo;
    DiasNoMes = 12;
}

void TCalculo13Salario::ContaDias()
{
    DiasTrabalhados = vcl::Currency::fromInt(std::max(MesesDireito, 0));
    DiasDoPeriodo = vcl::Currency::fromInt(12);
    DiasUteisTrabalhados = DiasUteisDoPeriodo = DiasNaoUteisTrabalhados = DiasNaoUteisDoPeriodo = 0;
}

vcl::Currency TCalculo13Salario::GetSalarioVariavel()
{
    if (!IsNaoDefinido(CacheSalarioVariavel))
        return CacheSalarioVariavel;
    return SalarioVariavelPorMedias(*this, {tpMensal, this, DataInicioMedias, FimDasMedias(), MesesDaComissao(*this, *this),
                                            DataInicioMedias, FimDasMedias(), TPularTipoAfastamento(),
                                            AvisoDoFuncionario(*this)});
}

TAfastamentos* TCalculo13Salario::GetAfastamentos()
{
    if (!Afastamentos) {
        Afastamentos = new TAfastamentos(this, DataLink, Funcionario->ID, DataInicioMedias, FimDoMes(DataReferencia));
        AfastamentosDeFora = false;
    }
    return Afastamentos;
}

bool TCalculo13Salario::AdmitidoAte(int Mes) const
{
    const QDate mes(DataReferencia.date().year(), Mes, 1);
    return !(Funcionario->GetDataAdmissao().date() > QDate(mes.year(), Mes, mes.daysInMonth()));
}

void TCalculo13Salario::CalculaMesesDeDireito()
{
    if (ModoIndenizado()) {
        MesesDireito = MesesDoAvisoIndenizado();
        return;
    }
    const QDate fimMedias = DataFimMedias.date();
    const int ano = fimMedias.year();
    QDate fim = SegundaParcela ? QDate(ano, 12, 31) : fimMedias;
    const QDate admissao = Funcionario->GetDataAdmissao().date();
    const TDateTime desligamento = Funcionario->DATA_DESLIGAMENTO;
    const bool rescisao = NaRescisao && desligamento.isDateTime();
    if (rescisao && desligamento.date() < fim)
        fim = desligamento.date();
    // a month counts when 15 of its days or more are worked, both ends included
    const bool contaAdmissao = admissao.daysInMonth() - admissao.day() + 1 >= 15;
    int meses = 12;
    if (admissao.year() >= ano && admissao > QDate(ano, 1, 17))
        meses = fim.month() - admissao.month() + (contaAdmissao ? 1 : 0);
    if (rescisao) {
        const QDate d = desligamento.date();
        if (d.year() == admissao.year() && d.month() == admissao.month()) {
            meses = admissao.daysTo(d) + 1 >= 15 ? 1 : 0;
        } else {
            const bool mesmoAno = d.year() == admissao.year();
            meses = fim.month() - (mesmoAno ? admissao.month() - 1 : 0) - (mesmoAno && !contaAdmissao ? 1 : 0);
            if (d.day() < 15)
                --meses;
        }
    }
    MesesDireito = meses;
}

int TCalculo13Salario::MesesDoAvisoIndenizado() const
{
    // The notice projects the service (CLT art. 487 par. 1): the twelfths it adds are the calendar
    // months that reach 15 days of service with the projection and did not without it.
    if (!DesligamentoIndenizado.isDateTime())
        return 0;
    const QDate desligamento = DesligamentoIndenizado.date();
    const QDate projetado = desligamento.addDays(qint64(DiasIndenizados));
    const QDate admissao = Funcionario->GetDataAdmissao().date();
    const auto conta = [&](const QDate& Mes, const QDate& Fim) {
        const QDate inicio = std::max(Mes, admissao);
        const QDate fim = std::min(QDate(Mes.year(), Mes.month(), Mes.daysInMonth()), Fim);
        return fim >= inicio && inicio.daysTo(fim) + 1 >= 15 ? 1 : 0;
    };
    int meses = 0;
    for (QDate mes(desligamento.year(), desligamento.month(), 1); mes <= projetado; mes = mes.addMonths(1))
        meses += conta(mes, projetado) - conta(mes, desligamento);
    return meses;
}

void TCalculo13Salario::ProcessaAfastamento()
{
    const int ano = DataReferencia.date().year();
    const QDate fimDoAno(ano, 12, 31);
    const QDate admissao = Funcionario->GetDataAdmissao().date();
    const QDate desligamento =
        Funcionario->DATA_DESLIGAMENTO.isDateTime() ? Funcionario->DATA_DESLIGAMENTO.date() : fimDoAno;
    TAfastamentos* afastamentos = GetAfastamentos();
    for (int i = 0; i < afastamentos->Count(); ++i) {
        const TAfastamento* a = afastamentos->GetItems(i);
        // an open maternity leave ends as the leave after it says, which gives the kind and events too
        const TAfastamento* fonte = a;
        if (a->TipoAfastamento >= taQ1 && a->TipoAfastamento <= taQ6 && !a->DataRetorno.isDateTime()
            && i + 1 < afastamentos->Count())
            fonte = afastamentos->GetItems(i + 1);
        const TTipoAfastamento tipo = fonte->TipoAfastamento;
        QDate inicio = a->DataAfastamento.date();
        // a return after the year costs no month of another year
        const QDate fim = fonte->DataRetorno.isDateTime() ? std::min(fonte->UltimoDia().date(), fimDoAno) : fimDoAno;
        if (tipo == taO1 || tipo == taO2 || tipo == taP1)
            inicio = inicio.addDays(15);  // the company pays the first 15 days
        else if (tipo == taP3 || fonte->Codigo == QLatin1String("O3"))
            continue;  // a leave of up to 15 days is the company's whole
        if (inicio.year() < ano)
            inicio = QDate(ano, 1, 1);
        if (fim < inicio)
            continue;

        // a month of the year is lost when the leave leaves fewer than 15 days of work in it where
        // the contract gave 15 or more (Lei 4.090/62 art. 1 par. 2), at both ends of the leave
        int h = 0;
        for (QDate mes(inicio.year(), inicio.month(), 1); !(mes > fim); mes = mes.addMonths(1)) {
            const QDate ultimo(mes.year(), mes.month(), mes.daysInMonth());
            const QDate de = std::max(mes, admissao), ate = std::min(ultimo, desligamento);
            if (ate < de)
                continue;
            const qint64 servico = de.daysTo(ate) + 1;
            const QDate li = std::max(inicio, de), lf = std::min(fim, ate);
            const qint64 afastado = lf < li ? 0 : li.daysTo(lf) + 1;
            if (servico >= 15 && servico - afastado < 15)
                ++h;
        }

        const bool maternidade = tipo >= taQ1 && tipo <= taQ6;
        // the maternity months the company pays are the 13th's twelfths it pays by the leave's event
        // (Lei 8.213/91 art. 72 par. 1); lost without it, they would leave the 13th short
        if (maternidade && SegundaParcela && h > 0 && fonte->DiasPagosEmpresa > 0 && fonte->IDEventoPgto13Salario <= 0)
            throw ECalculoFaltaEventoSistema(
                QStringLiteral("O afastamento %1 de %2 tem %3 meses de 13º salário pagos pela empresa e o código não tem "
                               "o evento de 13º salário que os paga: configure-o em Códigos de Afastamento.")
                    .arg(fonte->Codigo.trimmed(), a->DataAfastamento.date().toString(QStringLiteral("dd/MM/yyyy")))
                    .arg(h));
        if (h > 0) {
            if (maternidade)
                MesesPerdidosMaternidade += SegundaParcela ? h : 0;
            else if (tipo == taO1 || tipo == taO2)
                MesesPerdidosAcidente += h;
            else if (tipo == taR)
                MesesPerdidosCodigoR += h;
            else
                MesesPerdidosOutros += h;
        }
        if (fonte->IDEventoPgto13Salario > 0) {
            // the first instalment loses no maternity month, so none is paid apart either
            auto e = std::find_if(EventosAfastamento.begin(), EventosAfastamento.end(),
                                  [&](const TEventoAfastamento& x) { return x.IDEvento == fonte->IDEventoPgto13Salario; });
            const int pagos = SegundaParcela || !maternidade ? h : 0;
            if (e == EventosAfastamento.end())
                EventosAfastamento.push_back({fonte->IDEventoPgto13Salario, vcl::Currency::fromInt(pagos), vcl::Currency()});
            else
                e->Referencia += vcl::Currency::fromInt(pagos);
        } else if (fonte->IncideFGTS) {
            MesesAfastamentoIncideFGTS += h;
        }
    }
}

void TCalculo13Salario::ProcessaFaltas()
{
    const int ano = DataReferencia.date().year();
    const vcl::Currency carga = Funcionario->GetCargaHorariaMensal();
    TCalculoCache* cache = Funcionario->GetCalculoCache();
    const TListaEventosAssociados* faltas = Folha->Lista1100;
    for (int m = DataReferencia.date().month() - 1; m >= 1; --m) {
        if (!AdmitidoAte(m))
            continue;
        const TCalculosDoMes* calculos = cache->GetCalculos(TDateTime(ano, m, 1), tpNenhum, -1, MinDateTime);
        TValorExato dias(0);
        for (int i = 0; i < calculos->Count(); ++i)
            for (int j = 0; j < faltas->Count(); ++j) {
                const TEvento* e = calculos->GetItems(i)->FindEvento(faltas->GetValue(j));
                if (!e)
                    continue;
                if (e->Tipo() == teDias)
                    dias = dias + OuZero(e->Referencia());
                else if (e->Tipo() == teHoras && carga > vcl::Currency())
                    dias = dias + TValorExato(OuZero(e->Referencia())) * 30 / carga;
            }
        if (dias.Compara(0) > 0 && (TValorExato(QDate(ano, m, 1).daysInMonth()) - dias).Compara(15) < 0)
            ++MesesPerdidosFaltas;
    }
}

const TPagoDo13& TCalculo13Salario::PagoNoAno()
{
    return Funcionario->GetCalculoCache()->PagamentosFeitos().Decimo(DataReferencia.date().year(),
                                                                     Funcionario->GetDataAdmissao().date());
}

void TCalculo13Salario::ProcessaParcelaJaPaga()
{
    // a termination's 13th (3950) is demanded inside a termination only: elsewhere an office that
    // configured none has none stored
    if (NaRescisao)
        EventosCache->GetEventobySISTEMA(3950);
    const TPagoDo13& pago = PagoNoAno();
    MesPrimeiraParcela = pago.MesPrimeiraParcela;
    MesSegundaParcela = pago.MesSegundaParcela;
}

vcl::Currency TCalculo13Salario::PrimeiraParcelaPaga()
{
    return PagoNoAno().PrimeiraParcela;
}

QString TCalculo13Salario::ApuraSegundaParcelaPaga()
{
    const TPagoDo13& pago = PagoNoAno();
    SegundaParcelaPagaValor = pago.SegundaParcela;
    INSSJaRetido = pago.INSS;
    INSSBaseJaDeclarada = pago.BaseINSS;
    IRRFJaRetido = pago.IRRF;
    PensaoJaRetida = pago.Pensao;
    return pago.MesesDaSegunda.join(QStringLiteral(", "));
}

bool TCalculo13Salario::Calcula()
{
    if (SomenteLeitura)
        return false;
    LeVersao();  // before anything of the calculation is read
    // a kind the law gives no 13th salary is paid none, said as the other cases nothing is due of
    if (!Funcionario->TemDecimoTerceiro())
        throw ECalculo13SemDireito(QStringLiteral("Func/SADE sem direito a 13 Salario: ") + Funcionario->SemDecimoTerceiro()
                                   + QStringLiteral("."));
    // the termination pays the 13th of its month: nothing is due here, which is no failure
    if (GetnoMesDaRescisao() && !NaRescisao)
        throw ECalculo13SemDireito(QStringLiteral("Func/SADE sem direito a 13 Salario - Mes da rescisão."));
    // the first instalment a vacation paid is not paid again by the company's run (Lei 4.749/65
    // art. 2 par. 2): nothing is due here either
    if (!SegundaParcela && !NaRescisao) {
        const TPagoDo13& pago = PagoNoAno();
        if (const TPagamentoFeito* ferias = pago.FeriasDaPrimeiraParcela(ID))
            throw ECalculo13SemDireito(
                QStringLiteral("Func/SADE já recebeu a PRIMEIRA parcela do 13 Salário nas férias de %1.")
                    .arg(TextoDaFerias(*ferias)));
        // a second instalment (or a termination's 13th) that took back no first one paid the whole
        // 13th: a first one now would be paid twice
        if (pago.MesSegundaParcela > 0 && pago.MesPrimeiraParcela == 0)
            throw ECalculo13SemDireito(QStringLiteral("Func/SADE já recebeu o 13 Salário inteiro em %1: a PRIMEIRA "
                                                      "parcela não é devida.")
                                           .arg(QDate(DataReferencia.date().year(), pago.MesSegundaParcela, 1)
                                                    .toString(QStringLiteral("MM/yyyy"))));
    }
    const TMarcaCalculo marca(*this);
    ApuraMesesDireito();
    return marca.Resultado(TCalculo::Calcula());  // the months of right are the days the load counts
}

void TCalculo13Salario::ApuraMesesDireito()
{
    if (MesesDireito != -1)
        return;
    MesesDireito = 0;
    CalculaMesesDeDireito();
    ProcessaAfastamento();
    ProcessaFaltas();
    if (!ModoIndenizado())
        MesesDireito = std::max(0, MesesDireito - (MesesPerdidosFaltas + MesesPerdidosAcidente + MesesPerdidosOutros
                                                   + MesesPerdidosMaternidade + MesesPerdidosCodigoR));
    if (MesesDireito <= 0) {
        if (!NaRescisao)
            throw ECalculo13SemDireito(QStringLiteral("Func/SADE sem direito a 13 Salario."));
        // the notice's own 13th says it adds no twelfth: the termination's 13th may well pay some
        RegistraAviso(ModoIndenizado() ? QStringLiteral("Aviso indenizado de %1 dias sem avo de 13 salario a mais.")
                                             .arg(TextoDias(DiasIndenizados))
                                       : QStringLiteral("Func/SADE sem direito a 13 salario."));
    }
}

void TCalculo13Salario::CarregaEventosObrigatoriosCalculo()
{
    if (!ModoIndenizado())
        ProcessaParcelaJaPaga();
    const int mes = DataInicioReferencia.date().month();
    if (SegundaParcela) {
        if (!NaRescisao && MesSegundaParcela > 0 && MesSegundaParcela != mes)
            throw ECalculo13(QStringLiteral("Func/SADE já tem calculo da SEGUNDA parcela do 13 Salário no mês ")
                             + QString::number(MesSegundaParcela));
    } else {
        if (MesPrimeiraParcela > 0 && MesPrimeiraParcela != mes)
            throw ECalculo13(QStringLiteral("Func/SADE já tem calculo da PRIMEIRA parcela do 13 Salário no mês ")
                             + QString::number(MesPrimeiraParcela));
        if (MesSegundaParcela > 0)
            RegistraAviso(QStringLiteral("Func/SADE já tem calculo da SEGUNDA parcela do 13 Salario."));
    }
    CarregaSalarioContratual(*this, {1950, 1955});
    if (!Folha->CalcularMedia)
        AvisaSemMedias();
    if (ModoIndenizado()) {
        AdicionaEmCadaCentro(*this, {3350});
        return;
    }
    // the leaves the 13th pays, half of them in the first instalment
    const int divisor = SegundaParcela ? 1 : 2;
    // the leave's twelfths the company pays (the maternity 13th, Lei 8.213/91 art. 72) are of the
    // whole remuneration
    const vcl::Currency remuneracao = EventosAfastamento.empty() ? vcl::Currency() : Remuneracao(this);
    const auto afastamentos = [&](TCentroCusto* cc) {
        for (const TEventoAfastamento& a : EventosAfastamento)
            if (TEvento* e = cc->AddEvento(a.IDEvento)) {
                e->SetReferencia((TValorExato(a.Referencia) / divisor).Arredonda(2));
                const TValorExato valor = a.Valor > vcl::Currency() ? TValorExato(a.Valor)
                                                                   : TValorExato(remuneracao) * a.Referencia / 12;
                if (valor.Compara(0) > 0)
                    e->SetValor(ParteDoCentroCusto(cc, a.IDEvento, (valor / divisor).Arredonda(2)));
            }
        if (MesesAfastamentoIncideFGTS > 0)
            if (TEvento* e = cc->AddEventobySISTEMA(4800))
                e->SetReferencia((TValorExato(MesesAfastamentoIncideFGTS) / divisor).Arredonda(2));
    };
    vcl::Currency paga = SegundaParcela && MesPrimeiraParcela > 0 ? PrimeiraParcelaPaga() : vcl::Currency();
    // a termination pays the year's 13th less every instalment of it already paid, the second too
    // (Lei 4.749/65 arts. 1-2), and says so
    if (NaRescisao) {
        const QString meses = ApuraSegundaParcelaPaga();
        if (SegundaParcelaPagaValor > vcl::Currency()) {
            paga += SegundaParcelaPagaValor;
            RegistraAviso(QStringLiteral("13º salário já pago no ano (2ª parcela de %1): %2 descontados nesta rescisão.")
                              .arg(meses, paga.toBrazilian()));
        }
    }
    for (int i = 0; i < Count(); ++i) {
        GetItems(i)->AddEventobySISTEMA(SegundaParcela ? 3350 : 3250);
        afastamentos(GetItems(i));
    }
    // the instalment paid is taken back once, shared over the cost centres
    if (paga > vcl::Currency())
        DescontaParcelaPaga(*this, paga);
}

void TCalculo13Salario::AvisaSemMedias()
{
    // a termination's 13th goes by its entry's choice; a complement's helpers say nothing
    if (m_semMediasAvisado || NaRescisao || !ValidaCalculosDoMes)
        return;
    m_semMediasAvisado = true;
    if (TemPagamentoVariavel(*this, DataInicioMedias, FimDasMedias()))
        RegistraAviso(QStringLiteral("Funcionário %1 - %2: tem pagamento variável no período e o 13º salário foi "
                                     "calculado sem médias; as médias não foram pagas.")
                          .arg(Funcionario->CODIGO, Funcionario->NOME.trimmed()));
}

void TCalculo13Salario::CarregaEventosObrigatoriosImpostos()
{
    if (NaRescisao)
        return;
    if (!SegundaParcela) {
        AdicionaEmCadaCentro(*this, DepositosFGTS(*this, true));
        return;
    }
    std::vector<int64_t> sistemas = {2200};
    if (Funcionario->Empresa->PISFolha)
        sistemas.push_back(4450);
    const TDateTime opcao = Funcionario->DATA_OPC_FGTS;
    const TDireitosDoTipo& d = Funcionario->Direitos();
    AcrescentaDefinidos(sistemas, {d.IRRF13, d.INSS13});
    // an employee's 13th deposits whatever the option date the registry kept
    if (d.DepositaFGTS(d.FGTS == TFGTSDoTipo::Empregado || (opcao.isDateTime() && opcao < DataFimReferencia),
                       GetCadastroCategoriaSEFIP())) {
        const std::vector<int64_t> depositos = DepositosFGTS(*this, true);
        sistemas.insert(sistemas.end(), depositos.begin(), depositos.end());
    }
    sistemas.push_back(820);  // the reduction its tax takes on its own gross
    AdicionaEmCadaCentro(*this, sistemas);
}

void TCalculo13Salario::CarregaEventosDeMedia(TListaEventosAssociados* Associados)
{
    if (!Medias)
        Medias = new TMedias13(this, MesesDireito, DataInicioMedias, FimDasMedias(), Associados);
    Medias->LoadEventos2Calculo(this, Folha->DiscriminarMedia ? (ModoIndenizado() ? 5050 : 4950) : NaoDefinido);
}

void TCalculo13Salario::AjustesDeCalculo()
{
    if (Medias && Folha->DiscriminarMedia)
        Medias->AgrupaEmEventoUnico(this, ModoIndenizado() ? 5050 : 4950);
    TCalculo::AjustesDeCalculo();
}

void TCalculo13Salario::ProcessaArredondamento()
{
    if (!NaRescisao)
        ArredondaPelaEmpresa(6100);
}

void TCalculo13Salario::LoadEventos2Calculo(TCalculo* Calculo)
{
    // in a termination the 13th salary is its own event: 3950, or 4000 for the indemnified notice
    // (7600 where the office keeps one for the clerk's choice of INSS on it)
    const TEvento* decimo = Calculo->Tipo == tpRescisao ? EventosCache->GetEventoConfigurado(3350) : nullptr;
    const TDigitacaoRescisao* entrada = Funcionario->DigitacaoRescisao;
    const bool comINSS = ModoIndenizado() && entrada && entrada->INSS13INDENIZADO && EventosCache->GetEventoConfigurado(7600);
    const int64_t naRescisao =
        decimo ? EventosCache->GetIDEventoSistema(comINSS ? 7600 : ModoIndenizado() ? 4000 : 3950) : NaoDefinido;
    for (int i = 0; i < Count(); ++i)
        for (int j = 0; j < GetItems(i)->Count(); ++j) {
            const TEvento* e = GetItems(i)->GetItems(j);
            if (EhTotalizador(e))
                continue;
            Calculo->AddEvento2TodosCentrosCusto(decimo && e->ID() == decimo->ID() ? naRescisao : e->ID(), {},
                                                 e->Referencia(), e->ReadFValor(), e->ReadFvalorBaseEvento(),
                                                 e->ReadFValorParaComposicao());
        }
}

namespace {

// A day of the date scale after its day 0: a vacation period needs both ends so.
bool DiaInformado(const TDateTime& Data)
{
    return Data.isDateTime() && Data > TDateTime(1899, 12, 30);
}

// An option of the system parameters decided on the first character of its text ('1' no, '2'
// yes; the default when the parameter has no value); any other text leaves the flag as it was.
void OpcaoDoParametro(TCalculo& Calculo, int64_t Parametro, const char* Padrao, bool& Flag)
{
    const QString valor = Calculo.ParametroNaData(Parametro, Calculo.DataReferencia);
    const QString opcao = (valor.isNull() ? QString::fromLatin1(Padrao) : valor).left(1);
    if (opcao == QLatin1String("1"))
        Flag = false;
    else if (opcao == QLatin1String("2"))
        Flag = true;
}

// The months a stretch of the acquisition period gives right to: its whole months, and one more
// when the days left over are 15 or more, both ends counted (CLT art. 146 sole par., "fração
// superior a 14 dias", as the 13th counts its months).
int MesesDeDireito(const TDateTime& De, const TDateTime& Ate)
{
    int dias = 0, meses = 0, anos = 0;
    DateDiff(De, Ate, dias, meses, anos);
    return 12 * anos + meses + (dias + 1 >= 15 ? 1 : 0);
}

QString TextoDeDias(qint64 Dias)
{
    return QStringLiteral("Periodo de gozo inválido! ") + QString::number(Dias) + QStringLiteral(" dias além do de direito");
}

}  // namespace

TCalculoFerias::TCalculoFerias(FOLHA_PARAMETROS_CALCULO) : TCalculo(FOLHA_ARGUMENTOS_CALCULO)
{
    ++Funcionario->CalculosFerias;
    try {
        CriaTipo(tpFerias, false);
        CommonCreate();
    } catch (...) {
        Libera();  // no destructor runs for an object that was never made
        throw;
    }
}

TCalculoFerias::~TCalculoFerias()
{
    Libera();
}

void TCalculoFerias::Libera()
{
    if (m_contado) {
        --Funcionario->CalculosFerias;
        m_contado = false;
    }
    delete Intermediarios;
    Intermediarios = nullptr;
    delete Medias;
    Medias = nullptr;
    delete AfastamentosGozo;
    AfastamentosGozo = nullptr;
    delete AfastamentosConcessivo;
    AfastamentosConcessivo = nullptr;
}

void TCalculoFerias::SetTipoDiasMes(TTipoDiasDoMes Tipo)
{
    TipoDiasMes = Tipo;
    DiasNoMes = 30;
}

void TCalculoFerias::DozeMesesAntesDoGozo(TDateTime& Inicio, TDateTime& Fim) const
{
    Fim = InicioDoMes(DataInicioReferencia).addDays(-1);
    Inicio = InicioDoMes(IncMonth(Fim, -11));
}

// A commission earner's salary: the commissions' average over the union's window and months (the
// twelve months before the enjoyment's, else the acquisition period), else, when it nets 0, the
// contract salary's over 12 months of the vacation averages' window.
vcl::Currency TCalculoFerias::GetSalarioVariavel()
{
    if (!IsNaoDefinido(CacheSalarioVariavel))
        return CacheSalarioVariavel;
    const TSindicato* sindicato = GetSindicato();
    TOrigemSalarioVariavel origem{tpMensal, this, InicioPeriodoAquisitivo, FimPeriodoAquisitivo, {},
                                  InicioPeriodoAquisitivo, FimPeriodoAquisitivo, PulaServicoMilitarESemVencimentos(),
                                  [this](const QString& Mensagem) { RegistraAviso(Mensagem); }};
    if (sindicato) {
        if (sindicato->PERMEDCOM == 2)
            DozeMesesAntesDoGozo(origem.Inicio, origem.Fim);
        if (sindicato->PERMEDFER == 2)
            DozeMesesAntesDoGozo(origem.InicioContratual, origem.FimContratual);
        for (int n : {sindicato->MES_MED_COM_1, sindicato->MES_MED_COM_2, sindicato->MES_MED_COM_3,
                      sindicato->MES_MED_COM_4})
            if (n >= 1)
                origem.Meses.push_back(n);
    } else {
        origem.Meses = {12};
        RegistraAviso(QStringLiteral("O funcionário não possui sindicato, a C.L.T. será usada na comissão."));
    }
    return SalarioVariavelPorMedias(*this, origem);
}

void TCalculoFerias::MesesDoPeriodoNasMedias(TDateTime& Inicio, TDateTime& Fim) const
{
    // a month split between two periods is the later one's when it holds 15 of its days or more,
    // else the earlier one's
    const auto doPeriodoQueComeca = [](const TDateTime& Dia) {
        return Dia.date().day() == 1 || MesDeServico(Dia, FimDoMes(Dia));
    };
    Inicio = doPeriodoQueComeca(InicioPeriodoAquisitivo) ? InicioDoMes(InicioPeriodoAquisitivo)
                                                         : InicioDoMes(IncMonth(InicioPeriodoAquisitivo));
    Fim = FimPeriodoAquisitivo;
    // a period cut by the dismissal ends there: its last month goes by the days worked in it
    const TDigitacaoRescisao* entrada = Funcionario->DigitacaoRescisao;
    if (NaRescisao && entrada && !(FimPeriodoAquisitivo < entrada->DATADESLIG))
        return;
    const TDateTime seguinte = FimPeriodoAquisitivo.addDays(1);
    Fim = doPeriodoQueComeca(seguinte) && InicioDoMes(seguinte) == InicioDoMes(FimPeriodoAquisitivo)
              ? InicioDoMes(FimPeriodoAquisitivo).addDays(-1).endOfDay()
              : FimDoMes(FimPeriodoAquisitivo);
}

// The window of the averages is the union's (the acquisition period's months, or the twelve months
// before the enjoyment's), else the acquisition period; the averages are read on the first load.
void TCalculoFerias::CarregaEventosDeMedia(TListaEventosAssociados* Associados)
{
    TDateTime inicio = InicioPeriodoAquisitivo;
    TDateTime fim = FimPeriodoAquisitivo;
    if (const TSindicato* sindicato = GetSindicato()) {
        switch (sindicato->PERMEDFER) {
        case 1:
            inicio = InicioDoMes(InicioPeriodoAquisitivo);
            fim = InicioDoMes(FimPeriodoAquisitivo).addDays(-1);
            break;
        case 2: DozeMesesAntesDoGozo(inicio, fim); break;
        default:
            RegistraAviso(QStringLiteral("Média de variaávei férias não definido, usando o padrao da C.L.T."));
            MesesDoPeriodoNasMedias(inicio, fim);
            break;
        }
    } else {
        MesesDoPeriodoNasMedias(inicio, fim);
    }
    // without a union the averages (TMediasFerias) say once that the C.L.T.'s months are used
    if (!Medias)
        Medias = new TMediasFerias(this, inicio, fim, Associados);
    const int64_t unico = NaRescisao ? (Folha->DiscriminarMedia ? 4900 : NaoDefinido)
                                     : (DescriminarCalculoMedias ? NaoDefinido : 4850);
    Medias->LoadEventos2Calculo(this, unico);
}

void TCalculoFerias::AjustesDeCalculo()
{
    if (Medias) {
        Medias->AjustaEventosNoCalculo(this);
        if (NaRescisao ? Folha->DiscriminarMedia : !DescriminarCalculoMedias)
            Medias->AgrupaEmEventoUnico(this, NaRescisao ? 4900 : 4850);
    }
    TCalculo::AjustesDeCalculo();
}

void TCalculoFerias::ProcessaArredondamento() {}

void TCalculoFerias::AfterCreate()
{
    if (!EventosLancados) {
        EventosLancados = new TEventosLancadosFuncionario(this);
        EventosLancadosDeFora = false;
    }
}

TAfastamentos* TCalculoFerias::GetAfastamentos()
{
    if (!Afastamentos) {
        Afastamentos = new TAfastamentos(this, DataLink, Funcionario->ID, InicioPeriodoAquisitivo, FimPeriodoAquisitivo);
        AfastamentosDeFora = false;
    }
    return Afastamentos;
}

// --- the stored vacation ---------------------------------------------------------------------------

// The enjoyment row, its dependants cleared before and after it is written, then the movement and
// its months, all in one transaction.
void TCalculoFerias::SaveEventosMovimentoToDB(vcl::Transaction* Transacao)
{
    const int64_t gozo = IDGozo;
    try {
        GravaMovimento(Transacao, [this](vcl::Transaction& t) { GravaGozo(t); });
    } catch (...) {
        IDGozo = gozo;  // nothing of this store remains
        throw;
    }
}

void TCalculoFerias::GravaGozo(vcl::Transaction& Transacao)
{
    vcl::Query dependencias(Transacao, QStringLiteral("execute procedure DELETA_DEPENDENCIA_FERIAS(:IDGOZO, :IDFUNC)"));
    const auto deletaDependencias = [&] {
        dependencias.setParam(QStringLiteral("IDGOZO"), qint64(IDGozo));
        dependencias.setParam(QStringLiteral("IDFUNC"), qint64(Funcionario->ID));
        dependencias.execute();
    };
    const bool novo = IsNaoDefinido(IDGozo);
    if (!novo)
        deletaDependencias();
    vcl::Query q(Transacao);
    if (novo) {
        q.setSql(QStringLiteral("select GEN_ID(GEN_FP_FUNC_SADE_FERIAS_GOZO_ID,1) A from RDB$DATABASE"));
        q.open();
        q.next();
        const int64_t id = q.asInt64(QStringLiteral("A"));
        q.close();
        q.setSql(QStringLiteral("insert into FP_FUNC_SADE_FERIAS_GOZO (ID,ID_FERIAS,GOZO_INI,GOZO_FIM,DIAS_PAGOS,"
                                "MEDIA_CALCULAR,MEDIA_DISCRIMINAR,ABONO_PECUNIARIO,PARCELA_13,COLETIVA,"
                                "COLETIVA_TIPO_LIC_REMUN,SEQUENCIA_GOZO,ATIVO) values (:ID,:ID_FERIAS,:GOZO_INI,:GOZO_FIM,"
                                ":DIAS_PAGOS,:MEDIA_CALCULAR,:MEDIA_DISCRIMINAR,:ABONO_PECUNIARIO,:PARCELA_13,:COLETIVA,"
                                ":COLETIVA_TIPO_LIC_REMUN,:SEQUENCIA_GOZO, :ATIVO)"));
        IDGozo = id;
    } else {
        q.setSql(QStringLiteral("update FP_FUNC_SADE_FERIAS_GOZO set ID_FERIAS = :ID_FERIAS, GOZO_INI = :GOZO_INI,"
                                "GOZO_FIM = :GOZO_FIM,DIAS_PAGOS = :DIAS_PAGOS,MEDIA_CALCULAR = :MEDIA_CALCULAR,"
                                "MEDIA_DISCRIMINAR = :MEDIA_DISCRIMINAR,ABONO_PECUNIARIO = :ABONO_PECUNIARIO,"
                                "PARCELA_13 = :PARCELA_13,COLETIVA = :COLETIVA,COLETIVA_TIPO_LIC_REMUN = "
                                ":COLETIVA_TIPO_LIC_REMUN,SEQUENCIA_GOZO = :SEQUENCIA_GOZO, ATIVO = :ATIVO where (ID = :ID)"));
    }
    const auto sn = [](bool Valor) { return Valor ? QStringLiteral("S") : QStringLiteral("N"); };
    q.setParam(QStringLiteral("ID"), qint64(IDGozo));
    q.setParam(QStringLiteral("ID_FERIAS"), qint64(IDFerias));
    q.setParam(QStringLiteral("GOZO_INI"), DataInicioReferencia.date());
    q.setParam(QStringLiteral("GOZO_FIM"), DataFimReferencia.date());
    q.setParam(QStringLiteral("DIAS_PAGOS"), QVariant::fromValue(DiasTrabalhados));
    q.setParam(QStringLiteral("MEDIA_CALCULAR"), sn(CalcularMedias));
    q.setParam(QStringLiteral("MEDIA_DISCRIMINAR"), sn(DescriminarCalculoMedias));
    q.setParam(QStringLiteral("ABONO_PECUNIARIO"), sn(AbonoPecuniario));
    q.setParam(QStringLiteral("PARCELA_13"), sn(Parcela13));
    q.setParam(QStringLiteral("COLETIVA"), sn(FeriasColetivas));
    q.setParam(QStringLiteral("COLETIVA_TIPO_LIC_REMUN"), FeriasColetivasTipoLicencaRemunerada == 0
                                                              ? QVariant()
                                                              : QVariant(QString::number(FeriasColetivasTipoLicencaRemunerada)));
    q.setParam(QStringLiteral("SEQUENCIA_GOZO"), Sequencia);
    q.setParam(QStringLiteral("ATIVO"), QStringLiteral("S"));
    q.execute();
    // the payment goes only with its enjoyment: one another clerk deleted is not stored again
    // unseen, its payment left with no vacation
    if (!novo && q.rowsAffected() == 0)
        throw vcl::RecordChangedError(QStringLiteral("O gozo de férias foi excluído por outro usuário."));
    deletaDependencias();
    // a collective vacation before 12 months of service closes the period the day before it: the
    // next begins with it (CLT art. 140)
    if (ColetivaProporcional) {
        vcl::Query periodo(Transacao, QStringLiteral("update FP_FUNCIONARIO_SADE_FERIAS set PERIODO_AQUIS_FIM = :FIM "
                                                     "where ID = :ID and PERIODO_AQUIS_FIM >= :FIM"));
        periodo.setParam(QStringLiteral("FIM"), DataInicioReferencia.date().addDays(-1));
        periodo.setParam(QStringLiteral("ID"), qint64(IDFerias));
        periodo.execute();
    }
}

// The months of the vacation under the movement just written, each with its lines by the same
// filter as the movement's.
void TCalculoFerias::SaveEventosMovimentoToDBAUX(vcl::Transaction* Transacao)
{
    if (!Intermediarios || Intermediarios->count() == 0 || IsNaoDefinido(ID))
        return;
    QString meses;
    for (int i = 1; i <= Intermediarios->count(); ++i)
        meses += QString::number(i) + QLatin1Char('|');
    std::vector<qint64> ids;
    {
        vcl::Query q(*Transacao, QStringLiteral("select ID from INIT_GRAVACAO_MOVIMENTO_FERIAS(:ID_CALCULO_FERIAS,:MESES)"));
        q.setParam(QStringLiteral("ID_CALCULO_FERIAS"), qint64(ID));
        q.setParam(QStringLiteral("MESES"), meses);
        const TFechaQuery fecha(q);
        q.open();
        while (q.next())
            ids.push_back(q.asInt64(QStringLiteral("ID")));
    }
    vcl::Query mes(*Transacao, QStringLiteral("insert into FP_MOVIMENTO_FERIAS (ID,DATA_INI,DATA_FIM,ID_MOVIMENTO) values "
                                              "(:ID,:DATA_INI,:DATA_FIM,:ID_MOVIMENTO)"));
    vcl::Query linha(*Transacao,
                     QStringLiteral("insert into FP_MOVIMENTO_FERIAS_EVENTOS (ID_MOVIMENTO_FERIAS,ID_CENTRO_CUSTO,ID_EVENTO,"
                                    "REFERENCIA,VALOR,VALOR_BASE) values (:ID_MOVIMENTO,:ID_CENTRO_CUSTO,:ID_EVENTO,"
                                    ":REFERENCIA,:VALOR,:VALOR_BASE)"));
    for (int k = 0; k < int(ids.size()) && k < Intermediarios->count(); ++k) {
        const TCalculoIntermediario* calculo = Intermediarios->GetItems(k);
        mes.setParam(QStringLiteral("ID"), ids[k]);
        mes.setParam(QStringLiteral("DATA_INI"), calculo->DataInicioReferencia.date());
        mes.setParam(QStringLiteral("DATA_FIM"), calculo->DataFimReferencia.date());
        mes.setParam(QStringLiteral("ID_MOVIMENTO"), qint64(ID));
        mes.execute();
        for (int c = 0; c < calculo->Count(); ++c) {
            const TCentroCusto* cc = calculo->GetItems(c);
            for (int j = 0; j < cc->Count(); ++j) {
                TEvento* e = cc->GetItems(j);
                const TLinhaMovimento l = LinhaMovimento(e);
                if (!l.Gravada)
                    continue;
                linha.setParam(QStringLiteral("ID_MOVIMENTO"), ids[k]);
                linha.setParam(QStringLiteral("ID_CENTRO_CUSTO"), ValueWithNaoDefinido(e->IDcc()));
                linha.setParam(QStringLiteral("ID_EVENTO"), ValueWithNaoDefinido(e->ID()));
                linha.setParam(QStringLiteral("REFERENCIA"), ValueWithNaoDefinido(e->Referencia()));
                linha.setParam(QStringLiteral("VALOR"), l.Valor);
                linha.setParam(QStringLiteral("VALOR_BASE"), l.ValorBase);
                linha.execute();
            }
        }
    }
}

// The stored movement of the vacation, then its months, which carry the stored amounts and are
// never evaluated.
void TCalculoFerias::LoadEventosMovimentoFromDB(vcl::Query* Query)
{
    TCalculo::LoadEventosMovimentoFromDB(Query);
    LoadEventosMovimentoFromDBAUX();
}

void TCalculoFerias::LoadEventosMovimentoFromDBAUX()
{
    if (IsNaoDefinido(ID))
        return;
    delete Intermediarios;
    Intermediarios = new TCalculosIntermediarios(this);
    try {
        auto meses = DataLink->GetaQuery();
        auto eventos = DataLink->GetaQuery();
        meses->setSql(QStringLiteral("select ID,DATA_INI,DATA_FIM from fp_movimento_ferias where id_movimento=:id_movimento "
                                     "order by DATA_INI"));
        eventos->setSql(QStringLiteral("select id_centro_custo,id_evento,referencia,valor,valor_base from "
                                       "fp_movimento_ferias_eventos where id_movimento_ferias=:id_movimento_ferias"));
        meses->setParam(QStringLiteral("id_movimento"), qint64(ID));
        const TFechaQuery fechaMeses(*meses);
        meses->open();
        while (meses->next()) {
            auto* mes = new TCalculoIntermediario(Funcionario);
            mes->CalculoFerias = this;
            mes->VinculoAnterior = VinculoAnterior;
            mes->EmpresaDoVinculo = EmpresaDoVinculo;
            mes->DataInicioReferencia = TDateTime(meses->asDate(QStringLiteral("DATA_INI")));
            mes->DataFimReferencia = TDateTime(meses->asDate(QStringLiteral("DATA_FIM")));
            mes->SetDataReferencia(InicioDoMes(mes->DataInicioReferencia));
            Intermediarios->Add(mes);
            eventos->setParam(QStringLiteral("id_movimento_ferias"), meses->asInt64(QStringLiteral("ID")));
            const TFechaQuery fechaEventos(*eventos);
            eventos->open();
            while (eventos->next())
                mes->AddEvento(Int64FieldWithNull(*eventos, QStringLiteral("id_evento")),
                               Int64FieldWithNull(*eventos, QStringLiteral("id_centro_custo")),
                               CurrencyFieldWithNull(*eventos, QStringLiteral("referencia")),
                               CurrencyFieldWithNull(*eventos, QStringLiteral("valor")),
                               CurrencyFieldWithNull(*eventos, QStringLiteral("valor_base")), NaoDefinidoCurrency);
        }
    } catch (const std::exception& e) {
        throw EErroExecucaoSQL(QStringLiteral("Erro ao recuperar eventos do calculo intermediario de Ferias.\r  ")
                               + QString::fromUtf8(e.what()));
    }
}

// --- construction ----------------------------------------------------------------------------------

void TCalculoFerias::CommonCreate()
{
    IDGozo = IDFerias = NaoDefinido;
    InicioPeriodoAquisitivo = FimPeriodoAquisitivo = MinDateTime;
    AbonoPecuniario = Parcela13 = false;
    PeriodoGozoValido = PeriodoAquisitivoValido = false;
    DiasFeriasEmDobro = vcl::Currency();
    if (!IsNaoDefinido(Funcionario->IDFerias)) {
        IDGozo = Funcionario->IDGozo;
        IDFerias = Funcionario->IDFerias;
        Funcionario->IDGozo = Funcionario->IDFerias = NaoDefinido;
        CarregaPorID();
    } else {
        Procura();
    }
}

void TCalculoFerias::LeFaltas(vcl::Query& Query)
{
    Faltas = Query.asString(QStringLiteral("DESCONTA_FALTAS")) == QLatin1String("S")
                 ? Query.asCurrency(QStringLiteral("FALTA_NO_PERIODO"))
                 : vcl::Currency();
}

void TCalculoFerias::LeOpcoes(vcl::Query& Query)
{
    const auto sim = [&Query](const char* Campo) { return Query.asString(QLatin1String(Campo)) == QLatin1String("S"); };
    CalcularMedias = sim("MEDIA_CALCULAR");
    DescriminarCalculoMedias = sim("MEDIA_DISCRIMINAR");
    AbonoPecuniario = sim("ABONO_PECUNIARIO");
    Parcela13 = sim("PARCELA_13");
    FeriasColetivas = sim("COLETIVA");
    DiasPagosNoGozo = Query.isNull(QStringLiteral("DIAS_PAGOS")) ? NaoDefinidoCurrency
                                                                 : Query.asCurrency(QStringLiteral("DIAS_PAGOS"));
    Sequencia = Query.isNull(QStringLiteral("SEQUENCIA_GOZO")) ? 1 : int(Query.asInt64(QStringLiteral("SEQUENCIA_GOZO")));
    bool numero = false;
    int licenca = Query.asString(QStringLiteral("COLETIVA_TIPO_LIC_REMUN")).trimmed().toInt(&numero);
    if (!numero)
        licenca = -1;
    if (licenca == -1)
        FeriasColetivasTipoLicencaRemunerada = 0;
    else if (licenca == 1 || licenca == 2)
        FeriasColetivasTipoLicencaRemunerada = uint8_t(licenca);
}

void TCalculoFerias::CarregaPorID()
{
    auto q = DataLink->GetaQuery();
    q->setSql(QStringLiteral("select GOZO_INI, GOZO_FIM, SEQUENCIA_GOZO,ABONO_PECUNIARIO,PARCELA_13 from "
                             "FP_FUNC_SADE_FERIAS_GOZO where (ID_FERIAS = :IDFERIAS) and (ID <> :ID) "));
    q->setParam(QStringLiteral("IDFERIAS"), qint64(IDFerias));
    q->setParam(QStringLiteral("ID"), qint64(IDGozo));
    q->open();
    DiasOutrosGozos = 0;
    AbonoJaUtilizado = false;
    PrimeiraParcela13Paga = false;
    Gozos.clear();
    while (q->next()) {
        TGozo gozo;
        gozo.SequenciaGozo = q->isNull(QStringLiteral("SEQUENCIA_GOZO")) ? 0 : int(q->asInt64(QStringLiteral("SEQUENCIA_GOZO")));
        if (!q->isNull(QStringLiteral("GOZO_INI")) && !q->isNull(QStringLiteral("GOZO_FIM"))) {
            gozo.GozoIni = TDateTime(q->asDate(QStringLiteral("GOZO_INI")));
            gozo.GozoFim = TDateTime(q->asDate(QStringLiteral("GOZO_FIM")));
            DiasOutrosGozos += int(gozo.GozoIni.date().daysTo(gozo.GozoFim.date())) + 1;
        }
        Gozos.push_back(gozo);
        AbonoJaUtilizado = AbonoJaUtilizado || q->asString(QStringLiteral("ABONO_PECUNIARIO")) == QLatin1String("S");
    }
    q->close();

    q->setSql(QStringLiteral("select PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM,FALTA_NO_PERIODO, DESCONTA_FALTAS, "
                             "ABONO_PECUNIARIO from FP_FUNCIONARIO_SADE_FERIAS where id = :id"));
    q->setParam(QStringLiteral("id"), qint64(IDFerias));
    q->open();
    if (!q->next())
        throw ECalculoCreateError(QStringLiteral("Periodo aquisitivo não existe!"));
    LeFaltas(*q);
    const TDateTime inicio(q->asDate(QStringLiteral("PERIODO_AQUIS_INI")));
    const TDateTime fim(q->asDate(QStringLiteral("PERIODO_AQUIS_FIM")));
    q->close();
    SetInicioPeriodoAquisitivo(inicio);
    SetFimPeriodoAquisitivo(fim);

    if (!IsNaoDefinido(IDGozo)) {
        q->setSql(QStringLiteral("select GOZO_INI, GOZO_FIM, DIAS_PAGOS,MEDIA_CALCULAR, MEDIA_DISCRIMINAR, "
                                 "ABONO_PECUNIARIO, PARCELA_13, COLETIVA, COLETIVA_TIPO_LIC_REMUN, SEQUENCIA_GOZO, ATIVO  "
                                 "from FP_FUNC_SADE_FERIAS_GOZO where ID = :ID"));
        q->setParam(QStringLiteral("ID"), qint64(IDGozo));
        q->open();
        if (q->next()) {
            LeOpcoes(*q);
            const TDateTime gozoIni(q->asDate(QStringLiteral("GOZO_INI")));
            const TDateTime gozoFim(q->asDate(QStringLiteral("GOZO_FIM")));
            q->close();
            SetDataInicioReferencia(gozoIni);
            SetDataFimReferencia(gozoFim);
        }
        q->close();
        if (DataInicioReferencia.isDateTime()) {
            q->setSql(QStringLiteral("select ID,DATAPAGAMENTO from FP_MOVIMENTO where (SEQUENCIA = :SEQUENCIA) and "
                                     "(COMPLEMENTO = :COMPLEMENTO) and (DATA_REF = :DATA_REF)   and (ID_TP_PAGAMENTO = "
                                     ":TP_PAGAMENTO) and (ID_FUNC_SADE = :ID_FUNC_SADE)"));
            q->setParam(QStringLiteral("SEQUENCIA"), QString::number(Sequencia));
            q->setParam(QStringLiteral("COMPLEMENTO"), GetComplementoFromTipoPagamento(Tipo));
            q->setParam(QStringLiteral("DATA_REF"), DataInicioReferencia.date());
            q->setParam(QStringLiteral("TP_PAGAMENTO"), qint64(GetIDFromTipoPagamento(tpFerias)));
            q->setParam(QStringLiteral("ID_FUNC_SADE"), qint64(Funcionario->ID));
            q->open();
            if (q->next()) {
                ID = q->asInt64(QStringLiteral("ID"));
                // a stored date other than the proposed one was typed: the checks keep it
                if (!q->isNull(QStringLiteral("DATAPAGAMENTO"))) {
                    const TDateTime pago(q->asDate(QStringLiteral("DATAPAGAMENTO")));
                    if (!(pago == DataPagamento))
                        DataPagamentoInformada = pago;
                    DataPagamento = pago;
                }
            }
        }
    }
}

void TCalculoFerias::Procura()
{
    auto q = DataLink->GetaQuery();
    q->setSql(QStringLiteral("select IDGOZO, IDFERIAS, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, FALTA_NO_PERIODO, "
                             "DESCONTA_FALTAS, GOZO_INI, GOZO_FIM, DIAS_PAGOS, MEDIA_CALCULAR, MEDIA_DISCRIMINAR, "
                             "ABONO_PECUNIARIO, PARCELA_13, COLETIVA, COLETIVA_TIPO_LIC_REMUN, SEQUENCIA_GOZO, ATIVO from "
                             "GET_FERIAS_GOZO(:IDFUNC, :COMP, :DATAREF)"));
    q->setParam(QStringLiteral("IDFUNC"), qint64(Funcionario->ID));
    q->setParam(QStringLiteral("COMP"), GetComplementoFromTipoPagamento(Tipo));
    q->setParam(QStringLiteral("DATAREF"), DataReferencia.toQDateTime());
    q->open();
    if (!q->next()) {
        q->close();
        const TPagamento* pagamento = Funcionario->Owner;
        SetDataInicioReferencia(pagamento->DataInicio);
        SetDataFimReferencia(pagamento->DataFim);
        return;
    }
    LeFaltas(*q);
    LeOpcoes(*q);
    const TDateTime inicio(q->asDate(QStringLiteral("PERIODO_AQUIS_INI")));
    const TDateTime fim(q->asDate(QStringLiteral("PERIODO_AQUIS_FIM")));
    const TDateTime gozoIni(q->asDate(QStringLiteral("GOZO_INI")));
    const TDateTime gozoFim(q->asDate(QStringLiteral("GOZO_FIM")));
    const int64_t gozo = q->asInt64(QStringLiteral("IDGOZO"));
    const int64_t ferias = q->asInt64(QStringLiteral("IDFERIAS"));
    q->close();
    SetInicioPeriodoAquisitivo(inicio);
    SetFimPeriodoAquisitivo(fim);
    // the enjoyment stays unchecked until one of its setters runs
    DataInicioReferencia = gozoIni;
    DataFimReferencia = gozoFim;
    IDGozo = gozo;
    IDFerias = ferias;
}

// --- the acquisition period ----------------------------------------------------------------------

void TCalculoFerias::SetInicioPeriodoAquisitivo(const TDateTime& Valor)
{
    InicioPeriodoAquisitivo = Valor;
    if (InicioPeriodoAquisitivo > MinDateTime && FimPeriodoAquisitivo > MinDateTime)
        AfterPeriodoAquisitivoDateRangeSet();
}

void TCalculoFerias::SetFimPeriodoAquisitivo(const TDateTime& Valor)
{
    FimPeriodoAquisitivo = Valor;
    if (InicioPeriodoAquisitivo > MinDateTime && FimPeriodoAquisitivo > MinDateTime)
        AfterPeriodoAquisitivoDateRangeSet();
}

bool TCalculoFerias::CalculaAbono()
{
    if (!AbonoPecuniario && !AbonoJaUtilizado) {
        DiasDireitoLiquido = DiasDireito;
        DiasAbono = vcl::Currency();
        return true;
    }
    DiasAbono = (TValorExato(DiasDireito) / 3).Arredonda(2);
    DiasDireitoLiquido = DiasDireito - DiasAbono;
    return !(DiasDireitoLiquido < vcl::Currency::fromInt(1));
}

void TCalculoFerias::CalculaSaldo()
{
    DiasSaldo = DiasDireitoLiquido;
    for (const TGozo& gozo : Gozos)
        if (gozo.GozoIni.isDateTime() && gozo.GozoFim.isDateTime())
            DiasSaldo -= vcl::Currency::fromInt(gozo.GozoIni.date().daysTo(gozo.GozoFim.date()) + 1);
}

int TCalculoFerias::MesesDoPeriodoAte(const TDateTime& Data) const
{
    const TDateTime fim = std::min(FimPeriodoAquisitivo, Data);
    return fim < InicioPeriodoAquisitivo ? 0 : std::min(MesesDeDireito(InicioPeriodoAquisitivo, fim), 12);
}

void TCalculoFerias::AfterPeriodoAquisitivoDateRangeSet()
{
    PeriodoAquisitivoValido = false;
    MensagemPeriodoAquisitivo.clear();
    if (SomenteLeitura) {
        PeriodoAquisitivoValido = true;
        return;
    }
    const TDateTime admissao = Funcionario->GetDataAdmissao();
    const TDateTime desligamento = Funcionario->DATA_DESLIGAMENTO;
    if (admissao > InicioPeriodoAquisitivo || desligamento < FimPeriodoAquisitivo) {
        MensagemPeriodoAquisitivo = QStringLiteral("Erro no intervalo do período aquisitivo.");
        if (admissao > InicioPeriodoAquisitivo)
            MensagemPeriodoAquisitivo = QStringLiteral("Intervalo do periodo aquisitivo anterior a data de admissão.");
        if (FimPeriodoAquisitivo > desligamento)
            MensagemPeriodoAquisitivo = QStringLiteral("Intervalo de periodo aquisitivo posterior a data de desligamento.");
        return;
    }
    const TAfastamentos* afastamentos = GetAfastamentos();
    if (afastamentos->Count() > 0) {
        if (admissao > afastamentos->GetItems(0)->DataAfastamento) {
            MensagemPeriodoAquisitivo = QStringLiteral("Existe afastamento anterior a data de admissão.");
            return;
        }
        if (!NaRescisao && afastamentos->GetItems(afastamentos->Count() - 1)->UltimoDia() > desligamento) {
            MensagemPeriodoAquisitivo = QStringLiteral("Existe afastamento posterior a data de desligamento.");
            return;
        }
    }
    // military service and unpaid leave do not count as time of service
    int meses = 0;
    TDateTime cursor = InicioPeriodoAquisitivo;
    for (int i = 0; i < afastamentos->Count(); ++i) {
        const TAfastamento* a = afastamentos->GetItems(i);
        if (a->TipoAfastamento != taR && a->TipoAfastamento != taX)
            continue;
        meses += MesesDeDireito(cursor, a->Inicio.addDays(-1));
        cursor = a->Fim.addDays(1);
    }
    meses += MesesDeDireito(cursor, FimPeriodoAquisitivo);
    if (meses > 12) {
        MensagemPeriodoAquisitivo = QStringLiteral("O periodo aquisitivo contém mais de 12 meses de direito");
        return;
    }
    DiasDireito = (TValorExato(meses * FeriasDiasRetirar(Faltas.toDouble())) / 12).Arredonda(2);
    DiasDireitoLiquido = DiasDireito;
    if (!CalculaAbono()) {
        MensagemPeriodoAquisitivo = QStringLiteral("Não é possivel usar o abono pecuniário!");
        return;
    }
    CalculaSaldo();
    PeriodoAquisitivoValido = true;
}

// --- the enjoyment -------------------------------------------------------------------------------

void TCalculoFerias::SetFeriasAbonoPecuniario(bool Valor)
{
    AbonoPecuniario = Valor;
    AfterReferenciaDateRangeSet();
}

void TCalculoFerias::AfterReferenciaDateRangeSet()
{
    PeriodoGozoValido = false;
    MensagemPeriodoGozo.clear();
    if (!SomenteLeitura) {
        MensagemPeriodoGozo = VerificaPeriodoGozo();
        if (!MensagemPeriodoGozo.isEmpty())
            return;
    }
    // the salary, the union and the variable salary of the new reference date
    ValorSalario = NaoDefinidoCurrency;
    SalarioVariavel = NaoDefinidoCurrency;
    CacheSalarioVariavel = NaoDefinidoCurrency;
    Sindicato = nullptr;
    TipoDiasMes = tdmNaoDecidido;
    OpcaoDoParametro(*this, 140, "1", Parametro140);
    OpcaoDoParametro(*this, 30, "2", FracaoDeHoras);
    OpcaoDoParametro(*this, 510, "1", AbonoEvento2551);
    delete AfastamentosConcessivo;  // the leaves before the enjoyment are read again
    AfastamentosConcessivo = nullptr;
    PeriodoGozoValido = true;
}

QString TCalculoFerias::VerificaPeriodoGozo()
{
    if (!CalculaAbono())
        return QStringLiteral("Não é possivel usar o abono pecuniário!");
    if ((AbonoPecuniario || AbonoJaUtilizado) && FeriasColetivas)
        return QStringLiteral("Não é possivel usar o abono pecuniário em férias coletivas!");
    CalculaSaldo();
    const TDateTime inicio = DataInicioReferencia;
    const TDateTime fim = DataFimReferencia;
    if (!DiaInformado(inicio) || !DiaInformado(fim))
        return QStringLiteral("Periodo de gozo não definido !");
    if (inicio < InicioPeriodoAquisitivo || fim < InicioPeriodoAquisitivo)
        return QStringLiteral("Data anterior ao periodo aquisitivo!");
    if (fim < inicio)
        return QStringLiteral("Periodo de gozo inválido, inicio menor que o final!");
    const TDateTime admissao = Funcionario->GetDataAdmissao();
    const TDateTime desligamento = Funcionario->DATA_DESLIGAMENTO;
    if (!NaRescisao && (admissao > inicio || desligamento < fim)) {
        QString texto = QStringLiteral("Periodo de gozo fora do periodo de contrato!\rInício :")
                        + admissao.date().toString(QStringLiteral("dd/MM/yyyy"));
        if (desligamento.isDateTime())
            texto += QStringLiteral("Fim :") + desligamento.date().toString(QStringLiteral("dd/MM/yyyy"));
        return texto;
    }
    const auto entre = [](const TDateTime& d, const TDateTime& de, const TDateTime& ate) { return !(d < de) && !(d > ate); };
    for (const TGozo& g : Gozos)
        if (entre(inicio, g.GozoIni, g.GozoFim) || entre(fim, g.GozoIni, g.GozoFim) || entre(g.GozoIni, inicio, fim)) {
            if (!NaRescisao)
                return QStringLiteral("Este periodo de gozo intercepta outro já existente!");
            // a dismissal inside or before a stored vacation: the clerk is told which and what to do
            return QStringLiteral("O desligamento em %1 cai dentro ou antes das férias já gravadas de %2 a %3: "
                                  "desligue depois do fim dessas férias, ou exclua-as na tela de férias antes de "
                                  "calcular a rescisão.")
                .arg(desligamento.date().toString(QStringLiteral("dd/MM/yyyy")),
                     g.GozoIni.date().toString(QStringLiteral("dd/MM/yyyy")),
                     g.GozoFim.date().toString(QStringLiteral("dd/MM/yyyy")));
        }
    SetDataReferencia(inicio);
    if (!FeriasDeFora) {
        delete Ferias;
        Ferias = new TFeriasCheck(this);
        Ferias->LoadData();
        if (Ferias->Count() > 0)
            return QStringLiteral("Existe outro gozo interceptando o periodo especificado!");
    }
    // the last day the balance covers
    const TDateTime cobertos = inicio.addDays(RoundTo(DiasSaldo, 0).raw() / vcl::Currency::Scale - 1);
    // inside a termination the enjoyment is the one the termination makes: only its balance counts
    if (!NaRescisao) {
        delete AfastamentosGozo;
        AfastamentosGozo = new TAfastamentos(this, DataLink, Funcionario->ID, inicio, fim);
        if (AfastamentosGozo->Count() > 0)
            return QStringLiteral("Afastamento no periodo de gozo!");
        bool saldo = true;
        ColetivaProporcional = false;
        if (FeriasColetivas) {
            const QDate a = admissao.date();
            const int bissexto = QDate::isLeapYear(a.year()) && QDate::isLeapYear(inicio.date().year()) ? 1 : 0;
            if (YearsBetween(admissao, inicio) - bissexto < 1) {
                saldo = false;
                const qint64 dias = inicio.date().daysTo(fim.date()) + 1;
                if (dias > 30)
                    return TextoDeDias(dias - 30);
                if (!Gozos.empty())
                    return QStringLiteral("Existe periodo aquisitivo em aberto!");
                ColetivaProporcional = true;
            }
        }
        if (saldo && fim > cobertos)
            return TextoDeDias(cobertos.date().daysTo(fim.date()));
    }
    DiasTrabalhados = cobertos > fim ? vcl::Currency::fromInt(inicio.date().daysTo(fim.date()) + 1) : DiasSaldo;
    // before 12 months of service a collective vacation is the proportional days of the months
    // served up to it, and a new acquisition period begins with it (CLT art. 140)
    if (ColetivaProporcional) {
        const int meses = MesesDeDireito(InicioPeriodoAquisitivo, inicio.addDays(-1));
        const vcl::Currency proporcionais = (TValorExato(meses * FeriasDiasRetirar(Faltas.toDouble())) / 12).Arredonda(2);
        DiasTrabalhados = std::min(DiasTrabalhados, proporcionais);
    }
    DiasPagosNoGozo = DiasTrabalhados;
    // paid on the last working day two days or more before the enjoyment, unless the clerk said
    // when it was paid
    if (DataPagamentoInformada.isDateTime()) {
        SetDataPagamento(DataPagamentoInformada);
        return QString();
    }
    const TCidade* cidade = Funcionario->Empresa->Cidade;
    TDateTime pagamento = inicio.addDays(-2);
    while (pagamento.date().dayOfWeek() >= 6 || cidade->GetFeriados(pagamento, pagamento) != 0)
        pagamento = pagamento.addDays(-1);
    SetDataPagamento(pagamento);
    return QString();
}

vcl::Currency TCalculoFerias::DiasDeLicenca() const
{
    if (!FeriasColetivas || NaRescisao || IsNaoDefinido(DiasPagosNoGozo) || !(DiasPagosNoGozo > vcl::Currency())
        || !DataInicioReferencia.isDateTime() || !DataFimReferencia.isDateTime())
        return vcl::Currency();
    const vcl::Currency gozo =
        vcl::Currency::fromInt(DataInicioReferencia.date().daysTo(DataFimReferencia.date()) + 1);
    return std::max(gozo - DiasPagosNoGozo, vcl::Currency());
}

TDateTime TCalculoFerias::FimDasFeriasPagas() const
{
    if (!(DiasDeLicenca() > vcl::Currency()))
        return DataFimReferencia;
    // a day partly of the vacation is the vacation's last
    const qint64 dias = (DiasPagosNoGozo.raw() + vcl::Currency::Scale - 1) / vcl::Currency::Scale;
    return DataInicioReferencia.addDays(dias - 1);
}

void TCalculoFerias::CalculaDiasEmDobro()
{
    const TDateTime inicio = DataInicioReferencia;
    if (!AfastamentosConcessivo)
        AfastamentosConcessivo =
            new TAfastamentos(this, DataLink, Funcionario->ID, FimPeriodoAquisitivo.addDays(1), inicio.addDays(-1));
    const TDateTime prazo = IncMonth(FimPeriodoAquisitivo, 12).addDays(AfastamentosConcessivo->TotalDias);
    if (NaRescisao) {
        // a termination pays the period in double only when its concessive period ran out while
        // the contract lasted, the indemnified notice's days counted (CLT arts. 134, 137, 146 and
        // 487 par. 1): the days a vacation from the dismissal would take are no enjoyment
        if (const TDigitacaoRescisao* entrada = Funcionario->DigitacaoRescisao) {
            const TDateTime fimDoContrato = entrada->DATADESLIG.addDays(
                entrada->AvisoIndenizado() ? qint64(entrada->DiasAvisoIndenizado()) : 0);
            DiasFeriasEmDobro = prazo < fimDoContrato ? DiasTrabalhados : vcl::Currency();
            return;
        }
    }
    if (!(prazo < DataFimReferencia))
        return;
    DiasFeriasEmDobro = prazo < inicio ? DiasTrabalhados
                                       : DiasTrabalhados - vcl::Currency::fromInt(inicio.date().daysTo(prazo.date()) + 1);
}

// --- the events ------------------------------------------------------------------------------------

void TCalculoFerias::CarregaEventosParaCalculo(bool ComImpostos, bool Recarrega)
{
    if (Recarrega) {
        DeleteAll();
        EventosLancados->LoadEventos2Calculo(this);
    }
    VerificaFerias();
    if (DiasTrabalhados < vcl::Currency())
        DiasTrabalhados = vcl::Currency();
    if (Count() == 0)
        GetCentroCusto(CentroCustoDoPeriodo());
    else if (GetItems(0)->ID != CentroCustoDoPeriodo())
        throw ECalculoFerias(QStringLiteral("Existe eventos lançados com centro de custo diferente do funcionário!"));
    if (Count() == 1 && IsNaoDefinido(GetItems(0)->Referencia))
        GetItems(0)->setReferencia(DiasTrabalhados);
    if (Recarrega) {
        if (!GetnoMesDaRescisao())
            CarregaFontesDoFuncionario();
        GetAfastamentos()->LoadEventos2Calculo(this);
        if (CalcularMedias)
            CarregaEventosDeMedia(ListaEventosAssociados);
        else
            AvisaSemMedias();
        CarregaEventosObrigatoriosCalculo();
    }
    if (ComImpostos) {
        CarregaEventosObrigatoriosImpostos();
        CarregaEventosTotalizadores();
    }
}

void TCalculoFerias::AvisaSemMedias()
{
    // a termination's vacation goes by its entry's choice
    if (m_semMediasAvisado || NaRescisao)
        return;
    m_semMediasAvisado = true;
    if (TemPagamentoVariavel(*this, InicioPeriodoAquisitivo, FimPeriodoAquisitivo, &TEvento::IDEventoMediaFerias))
        RegistraAviso(QStringLiteral("Funcionário %1 - %2: tem pagamento variável no período aquisitivo e as férias "
                                     "foram calculadas sem médias; as médias não foram pagas.")
                          .arg(Funcionario->CODIGO, Funcionario->NOME.trimmed()));
}

void TCalculoFerias::CarregaEventosObrigatoriosCalculo()
{
    if (!DataInicioReferencia.isDateTime() || !DataFimReferencia.isDateTime())
        throw ECalculoFerias(QStringLiteral("Periodo de gozo não infomado!"));
    if (Count() > 1)
        throw ECalculoCreateError(QStringLiteral("O calculo de ferias não pode ter mais de um centro de custo!"));
    TCentroCusto* cc = GetItems(0);
    const auto abono = [&] {
        if (AbonoPecuniario)
            cc->AddEventobySISTEMA(AbonoEvento2551 ? 2551 : 2550);
        if (Parcela13 && Funcionario->TemDecimoTerceiro())
            cc->AddEventobySISTEMA(3250);
        else if (Parcela13)
            RegistraAviso(QStringLiteral("1ª parcela do 13º salário não paga: ") + Funcionario->SemDecimoTerceiro()
                          + QStringLiteral("."));
    };
    const TDireitosDoTipo& direitos = Funcionario->Direitos();
    if (IsNaoDefinido(direitos.SistemaFerias))
        throw ECalculoFerias(direitos.MotivoSemFerias());
    cc->AddEventobySISTEMA(direitos.SistemaFerias);
    if (direitos.TercoDeFerias)
        for (int i = 0; i < Folha->Lista1500->Count(); ++i)
            cc->AddEvento(Folha->Lista1500->GetValue(i));
    abono();
    // the doubled days are the vacation's (CLT art. 137): the recess has none
    if (direitos.SistemaFerias == 2500 && (NaRescisao || DataFimReferencia > IncMonth(FimPeriodoAquisitivo, 12))) {
        CalculaDiasEmDobro();
        if (DiasFeriasEmDobro > vcl::Currency())
            cc->AddEventobySISTEMA(2600);
    }
    if (GetTipoSalario() == tsNenhum)
        throw ECalculoErroTipoSalarioVesusTipoPagamento(QStringLiteral("Não há salário cadastrado no funcionário !"));
    CarregaSalarioContratual(*this, {1950, 1955});
}

void TCalculoFerias::CarregaEventosObrigatoriosImpostos()
{
    TCentroCusto* cc = GetItems(0);
    const TDateTime opcao = Funcionario->DATA_OPC_FGTS;
    const bool optante = opcao.isDateTime() && opcao < DataFimReferencia;
    const auto fgts = [&] {
        for (const int64_t sistema : DepositosFGTS(*this, false))
            cc->AddEventobySISTEMA(sistema);
        if (Parcela13 && Funcionario->TemDecimoTerceiro())
            for (const int64_t sistema : DepositosFGTS(*this, true))
                cc->AddEventobySISTEMA(sistema);
    };
    const TDireitosDoTipo& d = Funcionario->Direitos();
    if (d.DepositaFGTS(optante, GetCadastroCategoriaSEFIP()))
        fgts();
    for (const int64_t sistema : {d.IRRFFerias, d.INSSFerias})
        if (!IsNaoDefinido(sistema))
            cc->AddEventobySISTEMA(sistema);
    cc->AddEventobySISTEMA(820);  // the reduction its tax takes on the vacation's own gross
    if (GetDependentesImpostoRenda() > 0)
        cc->AddEventobySISTEMA(2150);
}

bool TCalculoFerias::PrimeiraParcelaPagaNoAno()
{
    if (!EventosCache->GetEventoConfigurado(3250))
        return false;
    return PagoDo13NoAno().PrimeiraParcelaPagaPorOutro(ID);
}

const TPagoDo13& TCalculoFerias::PagoDo13NoAno()
{
    return Funcionario->GetCalculoCache()->PagamentosFeitos().Decimo(DataReferencia.date().year(),
                                                                     Funcionario->GetDataAdmissao().date());
}

const TCalculo* TCalculoFerias::PagamentoGravadoNoGozo()
{
    TPagamentosFeitos& pagos = Funcionario->GetCalculoCache()->PagamentosFeitos();
    const TCalculo* doMes = nullptr;
    for (TDateTime mes = InicioDoMes(DataInicioReferencia); !(mes > DataFimReferencia); mes = IncMonth(mes))
        for (const TPagoNoCalculo& p : pagos.Mes(mes).Pagamentos) {
            const TTipoPagamento k = p.Calculo->Tipo;
            if (k == tpRescisao || k == tpComplementoRescisao)
                return p.Calculo;
            if (!doMes
                && (k == tpMensal || k == tpSemanal || k == tpQuinzenal || k == tpComplementoMensal
                    || k == tpComplementoSemanal || k == tpComplementoQuinzenal))
                doMes = p.Calculo;
        }
    return doMes;
}

bool TCalculoFerias::Calcula()
{
    if (SomenteLeitura)
        return false;
    LeVersao();  // before anything of the calculation is read
    const TMarcaCalculo marca(*this);
    bool resultado = false;
    if (IsNaoDefinido(Funcionario->Direitos().SistemaFerias)) {
        RegistraErro(Funcionario->Direitos().MotivoSemFerias());
        return false;
    }
    try {
        if (!NaRescisao) {
            QString recusa;
            if (!DiaInformado(DataInicioReferencia) || !DiaInformado(DataFimReferencia))
                recusa = QStringLiteral("Periodo de gozo não definido !");
            else if (!PeriodoAquisitivoValido)
                recusa = MensagemPeriodoAquisitivo;
            else if (!PeriodoGozoValido)
                recusa = MensagemPeriodoGozo;
            if (!recusa.isNull()) {
                RegistraErro(recusa);
                return false;
            }
        }
        PrimeiraParcela13Paga = PrimeiraParcelaPagaNoAno();
        if (!InicioPeriodoAquisitivo.isDateTime() || !FimPeriodoAquisitivo.isDateTime()) {
            RegistraErro(QStringLiteral("Periodo aquisitivo não definido!"));
            return false;
        }
        if (!DataInicioReferencia.isDateTime() || !DataFimReferencia.isDateTime()) {
            RegistraErro(QStringLiteral("Intervalo de gozo não definido!"));
            return false;
        }
        if (AbonoJaUtilizado && AbonoPecuniario)
            RegistraAviso(QStringLiteral("Abono pecuniario ja foi utilizado!"));
        // the vacation is paid up to two days before it starts (CLT art. 145); a later payment is
        // what happened, stored as typed, and said
        if (!NaRescisao && DataPagamento.isDateTime() && DataPagamento.date() > DataInicioReferencia.date().addDays(-2))
            RegistraAviso(QStringLiteral("Pagamento das férias em %1, depois do prazo da CLT art. 145 (até %2, dois "
                                         "dias antes do início do gozo).")
                              .arg(DataPagamento.date().toString(QStringLiteral("dd/MM/yyyy")),
                                   DataInicioReferencia.date().addDays(-2).toString(QStringLiteral("dd/MM/yyyy"))));
        // the right comes with the twelve months (CLT art. 130); before them only collective
        // vacation gives what was acquired (art. 140): the clerk is told what that is
        if (!NaRescisao && !FeriasColetivas && !(DataInicioReferencia > FimPeriodoAquisitivo)) {
            const int meses = DataInicioReferencia > InicioPeriodoAquisitivo
                                  ? MesesDeDireito(InicioPeriodoAquisitivo, DataInicioReferencia.addDays(-1))
                                  : 0;
            RegistraAviso(QStringLiteral("Férias antes do fim do período aquisitivo: %1/12 avos adquiridos até o "
                                         "início do gozo.")
                              .arg(meses));
        }
        // a stored termination paid the months and the vacation owed, a stored payroll the days of
        // its month: a vacation after either would pay them again, and each stays as it was paid
        if (!NaRescisao)
            if (const TCalculo* pago = PagamentoGravadoNoGozo()) {
                const QString formato = QStringLiteral("dd/MM/yyyy");
                const QString inicio = DataInicioReferencia.date().toString(formato);
                const QString fim = DataFimReferencia.date().toString(formato);
                if (pago->Tipo == tpRescisao || pago->Tipo == tpComplementoRescisao) {
                    const TDateTime desligamento = Funcionario->DATA_DESLIGAMENTO < MaxDateTime
                                                       ? Funcionario->DATA_DESLIGAMENTO
                                                       : pago->DataReferencia;
                    RegistraErro(QStringLiteral("A rescisão de %1, com desligamento em %2, já está gravada e paga as "
                                                "férias devidas: as férias de %3 a %4 não são pagas depois dela. "
                                                "Exclua a rescisão para calcular estas férias.")
                                     .arg(Funcionario->NOME.trimmed(), desligamento.date().toString(formato), inicio, fim));
                } else {
                    RegistraErro(QStringLiteral("O cálculo %1 de %2 de %3 já está gravado e paga dias das férias de %4 a "
                                                "%5: exclua-o antes de gravar estas férias e calcule-o de novo depois "
                                                "delas.")
                                     .arg(DescricaoPagamento(pago->Tipo),
                                          pago->DataReferencia.date().toString(QStringLiteral("MM/yyyy")),
                                          Funcionario->NOME.trimmed(), inicio, fim));
                }
                return false;
            }
        if (PrimeiraParcela13Paga && Parcela13) {
            RegistraErro(QStringLiteral("Primeira parcela do 13º já foi paga!"));
            return false;
        }
        // after the year's second instalment (or a termination's 13th) there is no first one to
        // pay ahead; this vacation's own stored instalment, which the second took back, stays
        if (Parcela13 && !NaRescisao)
            if (const int mes = PagoDo13NoAno().MesSegundaParcela; mes > 0 && !PagoDo13NoAno().PagaPor(ID)) {
                RegistraErro(QStringLiteral("O 13º salário de %1 já foi pago (2ª parcela em %2): a parcela do 13º "
                                            "não é paga nestas férias. Desmarque \"Parcela do 13º\" nas férias e "
                                            "calcule de novo.")
                                 .arg(DataReferencia.date().year())
                                 .arg(QDate(DataReferencia.date().year(), mes, 1).toString(QStringLiteral("MM/yyyy"))));
                return false;
            }
        if (!PeriodoGozoValido || !PeriodoAquisitivoValido)
            return false;
        delete Intermediarios;
        Intermediarios = nullptr;
        CarregaEventosParaCalculo(true, true);
        resultado = CalculaEventos(true, true, true, false);
        AvisaLancamentosSemValor();
        // each month of the enjoyment takes its year's table; a termination's is paid in its month
        AvisaTabelasDoAno(NaRescisao ? TDateTime() : DataFimReferencia);
        if (!NaRescisao) {
            Intermediarios = new TCalculosIntermediarios(this);
            Intermediarios->processar();
        }
        CarregaResultadoParaCDS(interfaceResultadoCDS);
    } catch (const EFolhaException& e) {
        RegistraErro(e.Message());
        return false;
    }
    return marca.Resultado(resultado);
}

void TCalculoFerias::ProcessaSaldoNegativo()
{
    if (SomaLiquidos() < vcl::Currency())
        RegistraErro(QStringLiteral("Calculo de férias não pode ter saldo negativo!"));
}

// --- the termination -------------------------------------------------------------------------------

TCalculoRecisao::TCalculoRecisao(FOLHA_PARAMETROS_CALCULO) : TCalculo(FOLHA_ARGUMENTOS_CALCULO)
{
    CriaTipo(tpRescisao, false);
    CommonCreate();
}

TCalculoRecisao::~TCalculoRecisao()
{
    LiberaFerias();
    delete Medias;
    delete Calculo13;
    delete Calculo13Indenizado;
}

void TCalculoRecisao::LiberaFerias()
{
    for (TPeriodoFerias& p : PeriodosFerias) {
        delete p.Calculo;
        p.Calculo = nullptr;
    }
}

void TCalculoRecisao::CommonCreate()
{
    SetDataInicioReferencia(InicioDoMes(DataReferencia));
    const TDigitacaoRescisao* entrada = Funcionario->DigitacaoRescisao;
    SetDataFimReferencia(entrada && entrada->DATADESLIG.isDateTime() ? entrada->DATADESLIG : FimDoMes(DataReferencia));
    if (DataComplementoRetroativo.isDateTime())
        DataComplementoRetroativo = FimDoMes(DataComplementoRetroativo);
}

TDigitacaoRescisao& TCalculoRecisao::Entrada() const
{
    TDigitacaoRescisao* entrada = Funcionario->DigitacaoRescisao;
    if (!entrada || !entrada->DATADESLIG.isDateTime())
        throw ECalculoCreateError(QStringLiteral("Func/SADE sem lançamento de rescisão."));
    return *entrada;
}

vcl::Currency TCalculoRecisao::GetSalarioVariavel()
{
    if (!IsNaoDefinido(CacheSalarioVariavel))
        return CacheSalarioVariavel;
    const TDateTime fim = InicioDoMes(DataReferencia).addDays(-1).endOfDay();
    const TDateTime inicio = IncMonth(InicioDoMes(fim), -12);
    return SalarioVariavelPorMedias(*this, {tpMensal, this, inicio, fim, MesesDaComissao(*this, *this), inicio, fim,
                                            TPularTipoAfastamento(), AvisoDoFuncionario(*this)});
}

TAfastamentos* TCalculoRecisao::GetAfastamentos()
{
    if (!Afastamentos) {
        const TDigitacaoRescisao* entrada = Funcionario->DigitacaoRescisao;
        Afastamentos = entrada && entrada->DATADESLIG.isDateTime()
                           ? new TAfastamentos(this, DataLink, Funcionario->ID, InicioDoMes(DataReferencia),
                                               entrada->DATADESLIG)
                           : new TAfastamentos();
        AfastamentosDeFora = false;
    }
    return Afastamentos;
}

int TCalculoRecisao::DiasDoAvisoTrabalhado(const QDate& Aviso, const QDate& Desligamento)
{
    int dias = int(Aviso.daysTo(Desligamento)) + 1;
    // the vacation and the leave days of the notice are no days of work (CLT arts. 129 and 487):
    // they are paid as what they are, once; what is left is never more than the month's balance
    const auto fora = [&](const TDateRange* r) {
        const QDate inicio = std::max(r->Inicio.date(), Aviso);
        const QDate fim = std::min(r->Fim.date(), Desligamento);
        return fim < inicio ? 0 : int(inicio.daysTo(fim)) + 1;
    };
    TFerias* ferias = GetFerias();
    for (int i = 0; i < ferias->Count(); ++i) {
        const TFeriaz* f = ferias->GetItems(i);
        dias -= fora(f);
        if (!(Aviso < f->GetInicioGozo().date()) && !(Aviso > f->GetFimGozo().date()))
            RegistraAviso(QStringLiteral("Aviso prévio trabalhado com início em %1, dentro das férias de %2 a %3: os "
                                         "dias de férias não contam como aviso trabalhado; confira a data do aviso.")
                              .arg(Aviso.toString(QStringLiteral("dd/MM/yyyy")),
                                   f->GetInicioGozo().date().toString(QStringLiteral("dd/MM/yyyy")),
                                   f->GetFimGozo().date().toString(QStringLiteral("dd/MM/yyyy"))));
    }
    TAfastamentos* afastamentos = GetAfastamentos();
    for (int i = 0; i < afastamentos->Count(); ++i)
        dias -= fora(afastamentos->GetItems(i));
    // a month with absences: the balance is what was worked of its days
    if (ferias->TotalDias > 0 || afastamentos->TotalDias > 0)
        dias = std::min(dias, int(std::max(DiasSaldoSalario, 0.0)));
    return std::max(dias, 0);
}

void TCalculoRecisao::CalculaDiasTrabalhados()
{
    const TDigitacaoRescisao& entrada = Entrada();
    const QDate desligamento = entrada.DATADESLIG.date();
    const QDate admissao = Funcionario->GetDataAdmissao().date();
    const QDate primeiro(desligamento.year(), desligamento.month(), 1);
    // admitted in the dismissal month: the admission day is worked too
    const QDate inicio = admissao > primeiro ? admissao : primeiro;
    const int corridos = int(inicio.daysTo(desligamento)) + 1;
    int dias = corridos;
    // the monthly worker's day is 1/30 of the month and a whole month is the month's salary (CLT
    // arts. 64 sole paragraph and 459): the month's last day is its 30th, as the monthly payroll counts
    if (GetTipoDiasMes() == tdm30Dias) {
        const int fim = desligamento.day() == desligamento.daysInMonth() ? 30 : std::min(desligamento.day(), 30);
        dias = fim - std::min(inicio.day(), 30) + 1;
    }
    const int ausente = std::max(GetAfastamentos()->TotalDias, 0) + std::max(GetFerias()->TotalDias, 0);
    // away the whole period, nothing is worked whatever days the month counts
    DiasSaldoSalario = ausente >= corridos ? 0 : std::max(dias - ausente, 0);
    // a collective vacation's paid leave is salary (CLT art. 140)
    DiasSaldoSalario += GetFerias()->DiasDeLicenca.toDouble();
}

double TCalculoRecisao::CalculaDiasArtigo479_480()
{
    const TDigitacaoRescisao& entrada = Entrada();
    const int experiencia = Funcionario->DIAS_CONTR_EXP1 + Funcionario->DIAS_CONTR_EXP2;
    const bool temFim = Funcionario->DATA_FIM_CONTR.isDateTime() && Funcionario->DATA_FIM_CONTR < MaxDateTime;
    if (experiencia <= 0 && !temFim)
        return 0;
    const QDate fim = temFim ? Funcionario->DATA_FIM_CONTR.date()
                             : Funcionario->GetDataAdmissao().date().addDays(experiencia - 1);
    const QDate desligamento = entrada.DATADESLIG.date();
    return desligamento < fim ? double(desligamento.daysTo(fim)) / 2 : 0;
}

bool TCalculoRecisao::PagaIndinizacaoLei7238()
{
    const TDigitacaoRescisao& entrada = Entrada();
    const TSindicato* sindicato = GetSindicato();
    const int mes = sindicato ? sindicato->MES_DISSIDIO : 0;
    if (!Funcionario->Direitos().IndenizacoesDaCLT || mes <= 0)
        return false;
    const QDate desligamento = entrada.DATADESLIG.date();
    const int ano = desligamento.year() + (desligamento.month() > mes ? 1 : 0);
    const QDate base(ano, mes, 1);
    const QDate projetado = desligamento.addDays(qint64(entrada.DiasAvisoIndenizado()));
    return !(projetado < base.addDays(-30)) && !(projetado > base);
}

// The configuration's option (the proportional vacation, the 13th), 'N' for a dismissal for just
// cause; without a configuration read there is none to go by, and everything owed is paid.
static bool PagaPelaConfiguracao(const TDigitacaoRescisao& Entrada, bool TConfiguracaoRescisao::*Opcao)
{
    const TConfiguracaoRescisao* config = Entrada.Configuracao;
    return !config || config->ID == 0 || config->*Opcao;
}

void TCalculoRecisao::CarregaEventosObrigatoriosCalculo()
{
    const TDireitosDoTipo& direitos = Funcionario->Direitos();
    if (!direitos.Rescisao)
        throw ECalculoCreateError(direitos.MotivoSemRescisao());
    const TDigitacaoRescisao& entrada = Entrada();
    CarregaSalarioContratual(*this, {1950});
    const auto comReferencia = [this](int64_t Sistema, vcl::Currency Referencia) {
        for (int i = 0; i < Count(); ++i)
            if (TEvento* e = GetItems(i)->AddEventobySISTEMA(Sistema))
                e->SetReferencia(Referencia);
    };
    const auto dias = [](double Dias) { return TValorExato(vcl::Currency::fromDouble(Dias)).Arredonda(4); };
    const QDate aviso = entrada.DATAAVISO.isDateTime() ? entrada.DATAAVISO.date() : QDate();
    const QDate desligamento = entrada.DATADESLIG.date();
    // a kind without notice (the intern: Lei 11.788/2008 art. 3) has neither line of it
    const bool trabalhadoNoMes = direitos.AvisoPrevio && (entrada.TIPOAVISO == 0 || entrada.TIPOAVISO == 2) && aviso.isValid()
                                 && aviso.year() == desligamento.year() && aviso.month() == desligamento.month();
    CalculaDiasTrabalhados();
    if (trabalhadoNoMes) {
        const int n = DiasDoAvisoTrabalhado(aviso, desligamento);
        DiasSaldoSalario = std::max(DiasSaldoSalario - n, 0.0);
        comReferencia(3700, vcl::Currency::fromInt(n));
    }
    if (DiasSaldoSalario > 0)
        comReferencia(3650, dias(DiasSaldoSalario));
    // the indemnified notice only for the notices that indemnify; the clerk's choice of INSS on it
    // pays it by the event the office put in the INSS base, which must then be there
    if (direitos.AvisoPrevio && entrada.AvisoIndenizado()) {
        if (entrada.INSSAVISOINDENIZADO)
            EventosCache->GetEventobySISTEMA(7550);
        comReferencia(entrada.INSSAVISOINDENIZADO ? 7550 : 3750, dias(entrada.DiasAvisoIndenizado()));
        if (entrada.Configuracao && entrada.Configuracao->AVISO_METADE)
            RegistraAviso(QStringLiteral("Acordo do art. 484-A da CLT: aviso indenizado pela metade, %1 de %2 dias.")
                              .arg(TextoDias(entrada.DiasAvisoIndenizado()), TextoDias(entrada.DiasAviso())));
    }
    if (direitos.AvisoPrevio && entrada.DESCONTARAVISO && entrada.DIASDESCONTARAVISO > 0)
        comReferencia(4300, dias(entrada.DIASDESCONTARAVISO));
    if (entrada.FGTSMESANTERIOR > vcl::Currency())
        for (int i = 0; i < Count(); ++i)
            if (TEvento* e = GetItems(i)->AddEventobySISTEMA(4050))
                e->SetValor(entrada.FGTSMESANTERIOR);
    const TConfiguracaoRescisao* config = entrada.Configuracao;
    // the fine's base: the balance here, every deposit once the termination's are worked out; the
    // domestic worker's fine is the 3,2 % deposited each month (LC 150/2015 art. 22)
    if (direitos.MultaFGTS && config && entrada.SALDOFGTS > vcl::Currency() && config->ID_EVENTO_MULTA > 0)
        for (int i = 0; i < Count(); ++i)
            if (TEvento* e = GetItems(i)->AddEvento(config->ID_EVENTO_MULTA))
                e->SetvalorBaseEvento(ParteDoCentroCusto(GetItems(i), e->ID(), entrada.SALDOFGTS));
    if (config && (config->ARTIGO479 || config->ARTIGO480) && direitos.IndenizacoesDaCLT) {
        const double d = CalculaDiasArtigo479_480();
        if (d > 0) {
            if (config->ARTIGO479)
                comReferencia(4200, dias(d));
            if (config->ARTIGO480)
                comReferencia(6050, dias(d));
        }
    }
    if (config && config->LEI7238_84 && PagaIndinizacaoLei7238())
        AdicionaEmCadaCentro(*this, {4150});
    GetAfastamentos()->LoadEventos2Calculo(this);
    // a configuration that pays no 13th (dismissal for just cause) pays neither of its shares, and
    // takes back the first instalment paid in the year
    if (PagaPelaConfiguracao(entrada, &TConfiguracaoRescisao::DEC_TERC) && Funcionario->TemDecimoTerceiro()) {
        Calcula13();
        Calcula13Indenizado();
    } else {
        DescontaPrimeiraParcela();
    }
    CalculaFerias();
    if (direitos.SalarioFamilia)
        for (int i = 0; i < Count(); ++i)
            if (GetDependentesSalarioFamilia() > 0)
                if (TEvento* e = GetItems(i)->AddEventobySISTEMA(1000))
                    e->SetProporcional(true);
}

void TCalculoRecisao::Calcula13()
{
    const TDateTime desligamento = Funcionario->DATA_DESLIGAMENTO;
    if (!Calculo13)
        Calculo13 = new TCalculo13Salario(Funcionario, DataReferencia, 2, DataFimReferencia, MinDateTime, nullptr,
                                          nullptr, nullptr, nullptr, false);
    Calculo13->NaRescisao = true;
    Calculo13->Rescisao = this;
    Calculo13->Calcula();
    Funcionario->setDataDesligamento(desligamento);
    Calculo13->LoadEventos2Calculo(this);
}

void TCalculoRecisao::DescontaPrimeiraParcela()
{
    const TDateTime desligamento = Funcionario->DATA_DESLIGAMENTO;
    if (!Calculo13)
        Calculo13 = new TCalculo13Salario(Funcionario, DataReferencia, 2, DataFimReferencia, MinDateTime, nullptr,
                                          nullptr, nullptr, nullptr, false);
    vcl::Currency paga;
    try {
        Calculo13->ProcessaParcelaJaPaga();
        if (Calculo13->MesPrimeiraParcela > 0)
            paga = Calculo13->PrimeiraParcelaPaga();
    } catch (...) {
        Funcionario->setDataDesligamento(desligamento);
        throw;
    }
    Funcionario->setDataDesligamento(desligamento);
    if (paga > vcl::Currency())
        DescontaParcelaPaga(*this, paga);
}

void TCalculoRecisao::Calcula13Indenizado()
{
    const TDigitacaoRescisao& entrada = Entrada();
    if (!entrada.AvisoIndenizado()) {
        delete Calculo13Indenizado;
        Calculo13Indenizado = nullptr;
        return;
    }
    // the notice's 13th counts as if the employee were still there
    const TDateTime desligamento = Funcionario->DATA_DESLIGAMENTO;
    Funcionario->setDataDesligamento(MaxDateTime);
    try {
        if (!Calculo13Indenizado)
            Calculo13Indenizado = new TCalculo13Salario(Funcionario, DataReferencia, 2, DataFimReferencia, MinDateTime,
                                                        nullptr, nullptr, nullptr, nullptr, false);
        Calculo13Indenizado->NaRescisao = true;
        Calculo13Indenizado->Rescisao = this;
        Calculo13Indenizado->Indenizado = true;
        Calculo13Indenizado->DiasIndenizados = entrada.DiasAvisoIndenizado();
        Calculo13Indenizado->DesligamentoIndenizado = entrada.DATADESLIG;
        Calculo13Indenizado->Calcula();
    } catch (...) {
        Funcionario->setDataDesligamento(desligamento);
        throw;
    }
    Funcionario->setDataDesligamento(desligamento);
    Calculo13Indenizado->LoadEventos2Calculo(this);
}

void TCalculoRecisao::CarregaEventosObrigatoriosImpostos()
{
    const TFuncionario* f = Funcionario;
    if (f->Empresa->PISFolha)
        AdicionaEmCadaCentro(*this, {4450});
    const bool optante = f->DATA_OPC_FGTS.isDateTime() && f->DATA_OPC_FGTS < DataFimReferencia;
    // the 13th salary is taxed apart with its own dependants' deduction (2200), as in its own kind
    const TDireitosDoTipo& d = f->Direitos();
    if (d.ExigeINSS)
        ExigeINSS(*this);
    std::vector<int64_t> sistemas;
    if (d.DepositaFGTS(optante, GetCadastroCategoriaSEFIP()))
        sistemas = DepositosFGTS(*this, false);
    AcrescentaDefinidos(sistemas, {d.IRRF, d.INSS, 2150});
    if (d.DecimoTerceiro)
        sistemas.push_back(2200);
    AcrescentaDefinidos(sistemas, {d.IRRFFeriasRescisao});
    // the 13th's FGTS of every kind that deposits it (LC 150/2015 art. 21 for the domestic worker)
    if (d.DecimoTerceiro) {
        AcrescentaDefinidos(sistemas, {d.IRRF13, d.INSS13});
        if (d.FGTS == TFGTSDoTipo::Empregado) {
            const std::vector<int64_t> depositos = DepositosFGTS(*this, true);
            sistemas.insert(sistemas.end(), depositos.begin(), depositos.end());
        }
    }
    // the reductions each of its taxes takes, on its own gross, shown together
    if (!sistemas.empty())
        sistemas.push_back(820);
    AdicionaEmCadaCentro(*this, sistemas);
    if (d.TercoDeFerias)
        for (int j = 0; j < Folha->Lista1550->Count(); ++j)
            for (int i = 0; i < Count(); ++i)
                GetItems(i)->AddEvento(Folha->Lista1550->GetValue(j));
}

void TCalculoRecisao::CarregaEventosDeMedia(TListaEventosAssociados* Associados)
{
    if (!Medias) {
        TDateTime inicio, fim;
        JanelaDasMedias(Funcionario->GetDataAdmissao(), Entrada().DATADESLIG, inicio, fim);
        Medias = new TMediasRescisao(this, inicio, fim, Associados);
    }
    Medias->LoadEventos2Calculo(this, Folha->DiscriminarMedia ? 5000 : NaoDefinido);
}

void TCalculoRecisao::JanelaDasMedias(const TDateTime& Admissao, const TDateTime& Desligamento, TDateTime& Inicio,
                                      TDateTime& Fim)
{
    // the last twelve months of service (CLT art. 487 par. 3), the dismissal's when it is one
    Fim = MesDeServico(std::max(InicioDoMes(Desligamento), Admissao), Desligamento)
              ? Desligamento
              : InicioDoMes(Desligamento).addDays(-1).endOfDay();
    Inicio = InicioDoMes(IncMonth(Fim, -11));
}

void TCalculoRecisao::AjustesDeCalculo()
{
    if (Medias && Folha->DiscriminarMedia)
        Medias->AgrupaEmEventoUnico(this, 5000);
    BaseDaMultaFGTS();
    TCalculo::AjustesDeCalculo();
}

void TCalculoRecisao::SaveEventosMovimentoToDBAUX(vcl::Transaction* Transacao)
{
    if (!Transacao || !EventosLancados || !EventosLancados->TomaLancamentoDoMes)
        return;
    // the month's payroll stored is a payment made: the termination is refused naming it, never
    // stored over it (the clerk excludes it first, and the termination then pays the month's days)
    const QDate desligamento = Entrada().DATADESLIG.date();
    const QDate inicio = InicioDoMes(Entrada().DATADESLIG).date();
    vcl::Query q(*Transacao, QStringLiteral("select COMPLEMENTO, DATA_REF from FP_MOVIMENTO where ID_FUNC_SADE = :F and "
                                            "ID_TP_PAGAMENTO = :TP and DATA_REF between :INICIO and :FIM order by "
                                            "COMPLEMENTO, DATA_REF"));
    q.setParam(QStringLiteral("F"), qint64(Funcionario->ID));
    q.setParam(QStringLiteral("TP"), qint64(GetIDFromTipoPagamento(tpMensal)));
    q.setParam(QStringLiteral("INICIO"), inicio);
    q.setParam(QStringLiteral("FIM"), inicio.addMonths(1).addDays(-1));
    q.open();
    if (!q.next())
        return;
    const TTipoPagamento tipo = q.asString(QStringLiteral("COMPLEMENTO")) == QLatin1String("S") ? tpComplementoMensal : tpMensal;
    throw EFolhaException(QStringLiteral("O cálculo %1 de %2 de %3 já está gravado no mês do desligamento em %4: exclua-o "
                                         "antes de gravar a rescisão, que paga os dias desse mês.")
                              .arg(DescricaoPagamento(tipo), q.asDate(QStringLiteral("DATA_REF")).toString(QStringLiteral("MM/yyyy")),
                                   Funcionario->NOME.trimmed(), desligamento.toString(QStringLiteral("dd/MM/yyyy"))));
}

vcl::Currency TCalculoRecisao::DepositosDoMesDaRescisao()
{
    const TEvento* fgts = EventosCache->GetEventoConfigurado(750);
    if (!fgts)
        return vcl::Currency();
    const TDigitacaoRescisao& entrada = Entrada();
    // a monthly payroll that took the stored termination in holds the termination's deposit
    vcl::Currency daRescisaoGravada;
    for (const TDigitacaoRescisao::TEventoMovimento& m : entrada.EventosMovimento)
        if (m.IDEvento == fgts->ID())
            daRescisaoGravada += OuZero(m.Valor);
    std::vector<int64_t> daRescisao;
    for (int64_t sistema : {3650, 3700, 3750, 7550, 3800, 3850, 3950})
        if (const TEvento* e = EventosCache->GetEventoConfigurado(sistema))
            daRescisao.push_back(e->ID());
    // a termination that takes the month's payroll in removes its monthly movement when stored
    const bool semMensal = EventosLancados && EventosLancados->TomaLancamentoDoMes;
    vcl::Currency depositos;
    for (const TPagoNoCalculo& pago : Funcionario->GetCalculoCache()->PagamentosFeitos().Mes(entrada.DATADESLIG).Pagamentos) {
        const TCalculo* calculo = pago.Calculo;
        if ((calculo->Tipo != tpMensal || semMensal) && calculo->Tipo != tpComplementoMensal)
            continue;
        vcl::Currency mes;
        for (const TEvento* e : calculo->FindEventos(fgts->ID()))
            mes += OuZero(e->ReadFValor());
        if (std::any_of(daRescisao.begin(), daRescisao.end(), [calculo](int64_t id) { return calculo->HaveEvento(id); }))
            mes -= daRescisaoGravada;
        depositos += std::max(mes, vcl::Currency());
    }
    return depositos;
}

void TCalculoRecisao::BaseDaMultaFGTS()
{
    const TDigitacaoRescisao& entrada = Entrada();
    const TConfiguracaoRescisao* config = entrada.Configuracao;
    if (!config || !(entrada.SALDOFGTS > vcl::Currency()) || config->ID_EVENTO_MULTA <= 0
        || !HaveEvento(config->ID_EVENTO_MULTA))
        return;
    // the fine is on every deposit of the contract (Lei 8.036/90 art. 18 par. 1): the balance typed,
    // the month before's, the dismissal month's payroll and the termination's own
    vcl::Currency base = entrada.SALDOFGTS + entrada.FGTSMESANTERIOR + DepositosDoMesDaRescisao();
    for (int64_t sistema : {750, 3600})
        if (const TEvento* deposito = EventosCache->GetEventoConfigurado(sistema))
            for (TEvento* e : FindEventos(deposito->ID())) {
                vcl::Currency valor;
                if (LeValor(e, valor))
                    base += OuZero(valor);
            }
    for (TEvento* multa : FindEventos(config->ID_EVENTO_MULTA)) {
        multa->SetvalorBaseEvento(ParteDoCentroCusto(static_cast<const TCentroCusto*>(multa->owner()), multa->ID(), base));
        multa->RefreshValor();
    }
    RecalculaTotais();
}

void TCalculoRecisao::ProcessaArredondamento() {}

// --- the vacation owed ------------------------------------------------------------------------------

void TCalculoRecisao::addEventoLista(int64_t IDEvento, vcl::Currency Referencia, vcl::Currency Valor,
                                     vcl::Currency ValorBase)
{
    auto e = std::find_if(EventosFerias.begin(), EventosFerias.end(),
                          [IDEvento](const TEventoFeriasRescisao& x) { return x.IDEvento == IDEvento; });
    if (e == EventosFerias.end())
        e = EventosFerias.insert(EventosFerias.end(), TEventoFeriasRescisao{IDEvento});
    // an amount not given is no -1.00 to add
    const auto soma = [](vcl::Currency& Total, vcl::Currency Parte) {
        if (!IsNaoDefinido(Parte))
            Total = IsNaoDefinido(Total) ? Parte : Total + Parte;
    };
    soma(e->Referencia, Referencia);
    soma(e->Valor, Valor);
    soma(e->ValorBase, ValorBase);
}

void TCalculoRecisao::ProcuraPeriodosPelaRegra()
{
    const TDateTime D = Entrada().DATADESLIG;
    TDateTime inicio = MaxDateTime, fim = MaxDateTime;
    {
        auto q = DataLink->GetaQuery();
        q->setSql(QStringLiteral("select * from calcperaq_rescisao(:id)"));
        q->prepare();
        q->setParam(QStringLiteral("id"), qint64(Funcionario->ID));
        bool linha = false;
        try {
            q->open();
            linha = q->next();  // a selectable procedure raises on the fetch
        } catch (const vcl::UserExceptionError&) {
            // the period's end is unknown: said as the periods after it are
            RegistraAviso(QStringLiteral("Func/SADE está com afastamento em aberto."));
            return;
        }
        if (linha && !q->isNull(QStringLiteral("PERIODO_AQUIS_INI")) && !q->isNull(QStringLiteral("PERIODO_AQUIS_FIM"))) {
            inicio = TDateTime(q->asDate(QStringLiteral("PERIODO_AQUIS_INI")));
            fim = TDateTime(q->asDate(QStringLiteral("PERIODO_AQUIS_FIM")));
        }
    }
    if (!(D > inicio))
        return;
    if (D < fim) {
        PeriodosFerias.push_back({inicio, D, nullptr, true, false});
        return;
    }
    PeriodosFerias.push_back({inicio, fim, nullptr, false, false});
    auto q = DataLink->GetaQuery();
    q->setSql(QStringLiteral("select * from AUX_LOOP_PER_AQUIS_RESCISAO(:id, :data, :dDesligamento)"));
    q->prepare();
    for (;;) {
        inicio = fim.addDays(1);
        if (!(D > inicio))
            return;
        q->close();
        q->setParam(QStringLiteral("id"), qint64(Funcionario->ID));
        q->setParam(QStringLiteral("data"), inicio.date());
        q->setParam(QStringLiteral("dDesligamento"), D.date());
        bool linha = false;
        try {
            q->open();
            linha = q->next();  // a selectable procedure raises on the fetch
        } catch (const vcl::UserExceptionError&) {
            // only the procedure's own refusal: a lost connection is no open leave
            RegistraAviso(QStringLiteral("Func/SADE está com afastamento em aberto."));
            return;
        }
        if (!linha)
            return;
        inicio = TDateTime(q->asDate(QStringLiteral("INICIO")));
        fim = TDateTime(q->asDate(QStringLiteral("FIM")));
        if (!(D > inicio))
            return;
        const bool completo = !(D < fim);
        if (!completo)
            fim = D;
        PeriodosFerias.push_back({inicio, fim, nullptr, !completo, false});
    }
}

void TCalculoRecisao::ProcuraPeriodosFerias()
{
    ProcuraPeriodosPelaRegra();
    // the rule starts after the last stored period: one the contract holds before or between the
    // stored ones is owed all the same (paid once the clerk confirms it)
    for (const TPeriodoFerias& p : PeriodosDoContratoSemRegistro())
        if (std::none_of(PeriodosFerias.begin(), PeriodosFerias.end(),
                         [&](const TPeriodoFerias& x) { return x.Inicio == p.Inicio; }))
            PeriodosFerias.push_back(p);
    std::stable_sort(PeriodosFerias.begin(), PeriodosFerias.end(),
                     [](const TPeriodoFerias& a, const TPeriodoFerias& b) { return a.Inicio < b.Inicio; });
}

std::vector<TCalculoRecisao::TPeriodoFerias> TCalculoRecisao::PeriodosDoContratoSemRegistro()
{
    const TDateTime D = Entrada().DATADESLIG;
    std::set<QDate> registrados;
    {
        auto q = DataLink->GetaQuery();
        q->setSql(QStringLiteral("select PERIODO_AQUIS_INI from FP_FUNCIONARIO_SADE_FERIAS where ID_FUNC_SADE = :F "
                                 "and PERIODO_AQUIS_INI is not null"));
        q->setParam(QStringLiteral("F"), qint64(Funcionario->ID));
        q->open();
        while (q->next())
            registrados.insert(q->asDate(QStringLiteral("PERIODO_AQUIS_INI")));
    }
    // the periods follow each other from the admission, a stored one with its own end
    std::vector<TPeriodoFerias> periodos;
    auto q = DataLink->GetaQuery();
    q->setSql(QStringLiteral("select INICIO, FIM from AUX_LOOP_PERIODO_AQUISITIVO(:id, :data)"));
    q->prepare();
    for (TDateTime inicio = Funcionario->GetDataAdmissao(); inicio.isDateTime() && D > inicio;) {
        q->close();
        q->setParam(QStringLiteral("id"), qint64(Funcionario->ID));
        q->setParam(QStringLiteral("data"), inicio.date());
        bool linha = false;
        try {
            q->open();
            linha = q->next();
        } catch (const vcl::UserExceptionError&) {
            break;  // an open leave: said by the rule's own search
        }
        if (!linha || q->isNull(QStringLiteral("FIM")))
            break;
        // a period lost (CLT art. 133) gives the one begun again on the return
        inicio = TDateTime(q->asDate(QStringLiteral("INICIO")));
        const TDateTime fim = TDateTime(q->asDate(QStringLiteral("FIM")));
        if (!(D > inicio))
            break;
        if (!registrados.count(inicio.date()))
            periodos.push_back({inicio, D < fim ? D : fim, nullptr, D < fim, false});
        if (D < fim)
            break;
        inicio = fim.addDays(1);
    }
    return periodos;
}

std::unique_ptr<TCalculoFerias> TCalculoRecisao::FeriasDoPeriodo(const TDateTime& Inicio, const TDateTime& Fim)
{
    const TDigitacaoRescisao& entrada = Entrada();
    // enjoyed from the dismissal (a period the notice starts, from its first day)
    const TDateTime D = std::max(entrada.DATADESLIG, Inicio);
    // a stored period hands its enjoyments over, so that the balance counts what was enjoyed
    {
        auto q = DataLink->GetaQuery();
        q->setSql(QStringLiteral("select ID from FP_FUNCIONARIO_SADE_FERIAS where ID_FUNC_SADE = :F and "
                                 "PERIODO_AQUIS_INI = :I"));
        q->setParam(QStringLiteral("F"), qint64(Funcionario->ID));
        q->setParam(QStringLiteral("I"), Inicio.date());
        q->open();
        if (q->next()) {
            Funcionario->IDFerias = q->asInt64(QStringLiteral("ID"));
            Funcionario->IDGozo = NaoDefinido;
        }
    }
    auto calculo = std::make_unique<TCalculoFerias>(Funcionario, DataReferencia, Sequencia, DataPagamento, MinDateTime,
                                                    nullptr, nullptr, nullptr, nullptr, false);
    calculo->NaRescisao = true;
    calculo->Rescisao = this;
    calculo->SetInicioPeriodoAquisitivo(Inicio);
    calculo->SetFimPeriodoAquisitivo(Fim);
    calculo->SetDataInicioReferencia(D);
    calculo->SetDataFimReferencia(D.addDays(29));
    calculo->SetFeriasAbonoPecuniario(false);
    calculo->Parcela13 = false;
    calculo->FeriasColetivas = false;
    calculo->CalcularMedias = entrada.CALCULAR_MEDIA == 2;  // "3 - COM MÉDIAS"
    calculo->DescriminarCalculoMedias = entrada.DISCRIMINAR_MEDIA == 1 || entrada.DISCRIMINAR_MEDIA == 2;
    calculo->Calcula();
    // inside a termination the vacation does not log its refusals itself: a period whose
    // vacation cannot be worked out must not vanish from what is owed unsaid
    if (!calculo->PeriodoAquisitivoValido && !calculo->MensagemPeriodoAquisitivo.isEmpty())
        RegistraErro(calculo->MensagemPeriodoAquisitivo);
    else if (!calculo->PeriodoGozoValido && !calculo->MensagemPeriodoGozo.isEmpty())
        RegistraErro(calculo->MensagemPeriodoGozo);
    return calculo;
}

QStringList TCalculoRecisao::PeriodosFeriasSemRegistro()
{
    if (PeriodosFerias.empty())
        ProcuraPeriodosFerias();
    // a complete period nobody recorded may have been enjoyed unrecorded, wherever it lies, or be
    // paid doubled (CLT art. 137) though it was never due: each is the clerk's word; the running
    // one is what any dismissal pays
    const std::vector<TPeriodoFerias> semRegistro = PeriodosDoContratoSemRegistro();
    if (std::none_of(semRegistro.begin(), semRegistro.end(), [](const TPeriodoFerias& p) { return !p.Proporcional; }))
        return {};
    QStringList periodos;
    for (const TPeriodoFerias& p : semRegistro)
        periodos << p.Inicio.date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
                        + p.Fim.date().toString(QStringLiteral("dd/MM/yyyy"))
                        + (p.Proporcional ? QStringLiteral(" (proporcional)") : QString());
    return periodos;
}

QString TCalculoRecisao::MensagemFeriasSemRegistro(const QStringList& Periodos) const
{
    return Funcionario->GetDescricao() + QStringLiteral(" não tem período aquisitivo de férias registrado:"
                                                        " a rescisão pagaria as férias dos períodos ")
           + Periodos.join(QStringLiteral(", ")) + u'.';
}

namespace {

// The days a vacation event pays: its reference, or the vacation's days where the salary's unit
// made it hours.
vcl::Currency DiasDasFerias(const TCalculoFerias& Ferias, const TEvento& Evento)
{
    return Evento.Tipo() == teHoras ? Ferias.DiasTrabalhados : OuZero(Evento.Referencia());
}

}  // namespace

void TCalculoRecisao::FeriasDoAvisoIndenizado()
{
    const TDigitacaoRescisao& entrada = Entrada();
    const TEvento* evento = EventosCache->GetEventoConfigurado(7500);
    const bool indenizado = entrada.AvisoIndenizado();
    if (!indenizado || PeriodosFerias.empty()
        || !PagaPelaConfiguracao(entrada, &TConfiguracaoRescisao::FERIAS_PROP))
        return;
    // the notice counts as time of service (CLT art. 487 par. 1): the period running at the
    // dismissal, or the one starting the day after, goes on up to the notice's end, and the
    // periods after it as far as the notice reaches
    const TPeriodoFerias& ultimo = PeriodosFerias.back();
    const TDateTime inicio = ultimo.Proporcional ? ultimo.Inicio : ultimo.Fim.addDays(1);
    const TDateTime projetado = entrada.DATADESLIG.addDays(qint64(entrada.DiasAvisoIndenizado()));
    if (!(projetado > inicio))
        return;
    const int64_t ferias = EventosCache->GetIDEventoSistema(2500);
    const int64_t medias = EventosCache->GetIDEventoSistema(4900);
    // the vacation's days and pay with its averages, which the notice's twelfths take too; the pay
    // and each average before their rounding, so that the twelfths are rounded once
    const auto pagamento = [this, ferias, medias](TCalculoFerias* Calculo, vcl::Currency& Referencia, TValorExato& Valor) {
        if (!Calculo)
            return;
        if (Calculo->Medias)
            Valor = Valor + Calculo->Medias->ValorExato(Calculo);
        for (int i = 0; i < Calculo->Count(); ++i) {
            const TCentroCusto* cc = Calculo->GetItems(i);
            for (int j = 0; j < cc->Count(); ++j) {
                TEvento* e = cc->GetItems(j);
                if (Calculo->Medias && Calculo->Medias->EhMedia(e))
                    continue;
                const TEvento* original =
                    IsNaoDefinido(e->IDEventoOriginal()) ? nullptr : EventosCache->GetEvento(e->IDEventoOriginal());
                const bool media = e->ID() == medias || (original && !IsNaoDefinido(original->IDEventoMediaFeriasRescisao()));
                if (e->ID() == ferias)
                    Referencia += DiasDasFerias(*Calculo, *e);
                if (e->ID() == ferias || media) {
                    e->GetValor();
                    Valor = Valor + e->ValorExato();
                }
            }
        }
    };
    vcl::Currency diasAntes, diasDepois;
    TValorExato antes(0), depois(0);
    if (ultimo.Proporcional)
        pagamento(ultimo.Calculo, diasAntes, antes);
    // the projected periods lie beyond the dismissal: the employee counts as not dismissed
    const TDateTime desligamento = Funcionario->DATA_DESLIGAMENTO;
    Funcionario->setDataDesligamento(MaxDateTime);
    try {
        for (TDateTime periodo = inicio; projetado > periodo; periodo = IncMonth(periodo, 12)) {
            const TDateTime fim = std::min(projetado, IncMonth(periodo, 12).addDays(-1));
            // a period after the running one gives a twelfth from its 15th day on
            if (!(fim > periodo) || (periodo > inicio && periodo.date().daysTo(fim.date()) + 1 < 15))
                break;
            pagamento(FeriasDoPeriodo(periodo, fim).get(), diasDepois, depois);
        }
    } catch (...) {
        Funcionario->setDataDesligamento(desligamento);
        throw;
    }
    Funcionario->setDataDesligamento(desligamento);
    const TValorExato valor = depois - antes;
    if (valor.Compara(0) <= 0)
        return;
    // what the notice adds is owed: without its event it cannot be paid, and is said
    if (!evento)
        evento = EventosCache->GetEventobySISTEMA(7500);
    // its twelfths (30 days are 12) with their third, rounded once: (salary + averages) / 12 x 4/3
    // a twelfth, in its own event so the term shows them
    const vcl::Currency avos = (TValorExato(diasDepois - diasAntes) * 2 / 5).Arredonda(4);
    const vcl::Currency comTerco = (valor * 4 / 3).Arredonda(2);
    AddEvento2TodosCentrosCusto(evento->ID(), {}, avos, comTerco, NaoDefinidoCurrency);
}

void TCalculoRecisao::CalculaFerias()
{
    EventosFerias.clear();
    const TDireitosDoTipo& direitos = Funcionario->Direitos();
    if (IsNaoDefinido(direitos.SistemaFerias))
        return;
    const int64_t ferias = EventosCache->GetIDEventoSistema(direitos.SistemaFerias);
    const int64_t vencidas = EventosCache->GetIDEventoSistema(3800);
    const int64_t proporcionais = EventosCache->GetIDEventoSistema(3850);
    const int64_t emDobro = EventosCache->GetIDEventoSistema(2600);
    const int64_t emDobroNaRescisao = EventosCache->GetIDEventoSistema(3900);
    const int64_t medias = EventosCache->GetIDEventoSistema(4900);
    if (PeriodosFerias.empty())
        ProcuraPeriodosFerias();

    const TDigitacaoRescisao& entrada = Entrada();
    // a complete period nobody recorded is paid only on the clerk's word: a run nobody confirmed
    // (a batch, an import) stops here naming the person and the periods
    if (!entrada.FeriasSemPeriodoConfirmadas)
        if (const QStringList periodos = PeriodosFeriasSemRegistro(); !periodos.isEmpty()) {
            RegistraErro(MensagemFeriasSemRegistro(periodos)
                         + QStringLiteral(" Registre os períodos aquisitivos ou confirme-os no cálculo da rescisão."));
            return;
        }
    // the periods complete are owed whatever the cause; the proportional one as configured
    const bool proporcional = PagaPelaConfiguracao(entrada, &TConfiguracaoRescisao::FERIAS_PROP);
    for (TPeriodoFerias& p : PeriodosFerias) {
        // a new load makes them anew: those of the load before go
        delete p.Calculo;
        p.Calculo = nullptr;
        if (p.Proporcional && !proporcional)
            continue;
        p.Calculo = FeriasDoPeriodo(p.Inicio, p.Fim).release();
    }

    for (const TPeriodoFerias& p : PeriodosFerias) {
        TCalculoFerias* calculo = p.Calculo;
        if (!calculo)
            continue;
        for (int i = 0; i < calculo->Count(); ++i) {
            TCentroCusto* cc = calculo->GetItems(i);
            for (int j = 0; j < cc->Count(); ++j) {
                TEvento* e = cc->GetItems(j);
                const vcl::Currency referencia = e->Referencia();
                const vcl::Currency valor = e->GetValor();
                const vcl::Currency base = e->GetvalorBaseEvento();
                if (!IsNaoDefinido(e->IDEventoOriginal()))
                    if (const TEvento* original = EventosCache->GetEvento(e->IDEventoOriginal());
                        original && !IsNaoDefinido(original->IDEventoMediaFeriasRescisao()))
                        addEventoLista(original->IDEventoMediaFeriasRescisao(), referencia, valor, base);
                if (e->ID() == medias)
                    addEventoLista(medias, referencia, valor, base);
                // the intern's recess not taken is paid as itself, its days proportional to the
                // internship under a year (Lei 11.788/2008 art. 13 par. 2)
                if (e->ID() == ferias && direitos.SistemaFerias == 2501) {
                    addEventoLista(ferias, referencia, valor, base);
                } else if (e->ID() == ferias) {
                    if (p.Proporcional) {
                        // 30 days are 12 twelfths
                        const TValorExato avos = TValorExato(DiasDasFerias(*calculo, *e)) * 2 / 5;
                        addEventoLista(proporcionais, avos.Arredonda(4), valor, base);
                    } else {
                        addEventoLista(vencidas, vcl::Currency::fromInt(1), valor, base);
                    }
                }
                // the days paid in double, whatever the unit the vacation was paid in
                if (e->ID() == emDobro)
                    addEventoLista(emDobroNaRescisao, calculo->DiasFeriasEmDobro, valor, base);
            }
        }
    }
    for (const TEventoFeriasRescisao& e : EventosFerias)
        AddEvento2TodosCentrosCusto(e.IDEvento, {}, e.Referencia, e.Valor, e.ValorBase);
    FeriasDoAvisoIndenizado();
}

TCalculoAvulso::TCalculoAvulso(FOLHA_PARAMETROS_CALCULO) : TCalculoDoMes(true, FOLHA_ARGUMENTOS_CALCULO)
{
    CriaTipo(tpAvulso, false);
    CommonCreate();
}

namespace {

bool EhTotal(const TEvento* Evento)
{
    const int64_t s = Evento->IDEventoSistema();
    return s == 4500 || s == 4550 || s == 4750;
}

// The sum of two amounts of which either may be not set; not set when both are.
vcl::Currency SomaInformados(vcl::Currency a, vcl::Currency b)
{
    if (IsNaoDefinido(a) && IsNaoDefinido(b))
        return NaoDefinidoCurrency;
    return (IsNaoDefinido(a) ? vcl::Currency() : a) + (IsNaoDefinido(b) ? vcl::Currency() : b);
}

// Adds an event's amounts to a calculation's cost centre; refused when it holds the event.
void Copia(TCalculo* Destino, const TEvento* Evento, int64_t IDcc)
{
    Destino->AddEvento(Evento->ID(), IDcc, Evento->Referencia(), Evento->ReadFValor(), Evento->ReadFvalorBaseEvento(),
                       Evento->ReadFValorParaComposicao());
}

// The 13th's averages the stored cost centre S holds under other events than the total's T:
// grouped in one event (Agrupada) on one side and itemised on the other, as when December's were
// grouped and January's revision itemises them. The grouped event of T stands against the sum
// of S's itemised ones; T's itemised ones share S's grouped one by their values, the last the
// rest, so that the revision pays the difference of the averages and not the whole again.
std::map<const TEvento*, TArmazenado> MediasSobOutrosEventos(const TCentroCusto* T, const TCentroCusto* S,
                                                            const TEvento* Agrupada, const TMediaEventosDeMedia* Medias)
{
    std::map<const TEvento*, TArmazenado> armazenados;
    if (!Agrupada || !Medias)
        return armazenados;
    const auto itemizada = [Medias](const TEvento* e) {
        for (int i = 0; i < Medias->Count(); ++i)
            if (Medias->GetItems(i)->ID() == e->ID())
                return true;
        return false;
    };
    const auto soDeUmLado = [&](const TCentroCusto* Lado, const TCentroCusto* Outro) {
        std::vector<const TEvento*> eventos;
        for (int i = 0; i < Lado->Count(); ++i)
            if (const TEvento* e = Lado->GetItems(i); itemizada(e) && !Outro->FindEvento(e->ID()))
                eventos.push_back(e);
        return eventos;
    };
    const TEvento* agrupadaT = T->FindEvento(Agrupada->ID());
    const TEvento* agrupadaS = S->FindEvento(Agrupada->ID());
    if (agrupadaT && !agrupadaS) {
        TArmazenado soma;
        for (const TEvento* e : soDeUmLado(S, T)) {
            soma.Valor += OuZero(e->ReadFValor());
            soma.Base += OuZero(e->ReadFvalorBaseEvento());
        }
        armazenados[agrupadaT] = soma;
    } else if (agrupadaS && !agrupadaT) {
        const std::vector<const TEvento*> itens = soDeUmLado(T, S);
        vcl::Currency total;
        for (const TEvento* e : itens)
            total += OuZero(e->ReadFValor());
        const TArmazenado grupo{OuZero(agrupadaS->ReadFValor()), OuZero(agrupadaS->ReadFvalorBaseEvento())};
        TArmazenado dado;
        for (size_t i = 0; i < itens.size(); ++i) {
            TArmazenado parte = grupo;
            if (i + 1 < itens.size()) {
                const vcl::Currency v = OuZero(itens[i]->ReadFValor());
                parte.Valor = total > vcl::Currency() ? (TValorExato(grupo.Valor) * v / total).Arredonda(2) : vcl::Currency();
                parte.Base = total > vcl::Currency() ? (TValorExato(grupo.Base) * v / total).Arredonda(2) : vcl::Currency();
            } else {
                parte.Valor = grupo.Valor - dado.Valor;
                parte.Base = grupo.Base - dado.Base;
            }
            dado.Valor += parte.Valor;
            dado.Base += parte.Base;
            armazenados[itens[i]] = parte;
        }
    }
    return armazenados;
}

}  // namespace

TCalculoComplemento::TCalculoComplemento(TTipoPagamento Tipo, TTipoPagamento TipoComplementado, FOLHA_PARAMETROS_CALCULO)
    : TCalculo(Owner, DataReferencia, Sequencia, DataPagamento, DataComplementoRetroativo,
               Calculo ? Calculo->GetFerias() : Ferias, Calculo ? Calculo->GetAfastamentos() : Afastamentos,
               Calculo ? Calculo->EventosLancados : EventosLancados, Calculo, SomenteLeitura),
      ParametrosInformados(true),
      TipoComplementado(TipoComplementado)
{
    CriaTipo(Tipo, true);
    CalculoAComplementarExterno = Calculo != nullptr;
    // A vacation's complement is stored, as the vacation is, under its first day of enjoyment and
    // its sequence; the run names a month: the vacation is the one the ledger holds stored in it.
    if (TipoComplementado == tpFerias && !Calculo && !this->SomenteLeitura)
        if (const TCalculoFerias* ferias = FeriasDoMes(DataReferencia, Sequencia)) {
            SetDataReferencia(ferias->DataReferencia);
            this->Sequencia = ferias->Sequencia;
            FeriasComplementadas = ferias->IDFerias;
            GozoComplementado = ferias->IDGozo;
        }
    // one rebuilt from its movement pays over its reference month, as the payroll it complements;
    // a complement calculated takes the period of the calculation it complements
    if (!Calculo && this->SomenteLeitura) {
        SetDataInicioReferencia(InicioDoMes(DataReferencia));
        SetDataFimReferencia(FimDoMes(DataReferencia));
    }
}

TCalculoComplemento::~TCalculoComplemento()
{
    // the totals and the launched calculation share the updated one's periods, which shares the
    // launch of the calculation complemented
    delete CalculoTotal;
    delete CalculoLancado;
    delete CalculoAtualizado;
    if (!CalculoAComplementarExterno)
        delete CalculoAComplementar;
}

bool TCalculoComplemento::Calcula()
{
    if (SomenteLeitura)
        return false;
    LeVersao();  // before anything of the calculation is read
    return CalculoInterno(false);
}

bool TCalculoComplemento::CalculoRetroativo()
{
    return CalculoInterno(true);
}

void TCalculoComplemento::CreateCalculosAuxiliares(TTipoPagamento Tipo, const TDateTime& DataReferencia, int Sequencia,
                                                   const TDateTime& DataPagamento,
                                                   const TDateTime& DataComplementoRetroativo, TCalculo* Calculo)
{
    const auto auxiliar = [&](const TDateTime& Retroativa, TFerias* F, TAfastamentos* A, TEventosLancadosFuncionario* L,
                              const QString& Prefixo) {
        // each vacation reads its enjoyment by its ids, as the vacation screen does
        if (!IsNaoDefinido(GozoComplementado)) {
            Funcionario->IDFerias = FeriasComplementadas;
            Funcionario->IDGozo = GozoComplementado;
        }
        TCalculo* c = TCalculo::CreateCalculo(Funcionario, Tipo, DataReferencia, Sequencia, DataPagamento, Retroativa, F,
                                              A, L, nullptr, false);
        c->ValidaCalculosDoMes = false;
        c->PrefixoMensagem = Prefixo;
        return c;
    };
    if (Calculo) {
        CalculoAComplementar = Calculo;
    } else {
        CalculoAComplementar = auxiliar(MinDateTime, nullptr, nullptr, nullptr, QStringLiteral("Complemento retroativo: "));
    }
    // the complement pays over the period of the calculation it complements
    SetDataInicioReferencia(CalculoAComplementar->DataInicioReferencia);
    SetDataFimReferencia(CalculoAComplementar->DataFimReferencia);
    // the payment complemented as the ledger read it
    if (CalculoAComplementar->Count() == 0)
        if (const TCalculo* pago = Funcionario->GetCalculoCache()->PagamentosFeitos().Pagamento(
                CalculoAComplementar->Tipo, CalculoAComplementar->Sequencia, CalculoAComplementar->DataReferencia))
            CalculoAComplementar->LoadEventosMovimento(*pago);
    if (CalculoAComplementar->Count() == 0)
        throw ECalculoComplementoSemCalculoAComplementar(QStringLiteral("Não há calculo a complementar!"));
    TEventosLancadosFuncionario* lancados = CalculoAComplementar->EventosLancados;
    if (lancados->Count() == 0)
        lancados->LoadEventosLancamentoFromDB();
    lancados->CopiaCentrosCustos2CentrosCustos(EventosLancados);

    // A 13th pays by its months of right, which its Calcula works out and these helpers never run.
    const auto mesesDeDireito = [](TCalculo* c) {
        if (auto* decimo = dynamic_cast<TCalculo13Salario*>(c))
            decimo->ApuraMesesDireito();
    };
    CalculoAtualizado = auxiliar(DataComplementoRetroativo, nullptr, nullptr, lancados,
                                 QStringLiteral("Calculo Auxiliar de complemento(Calculo a complemaentar atualizado) -"));
    mesesDeDireito(CalculoAtualizado);
    CalculoAtualizado->CarregaEventosParaCalculo(false, true);
    CalculoAtualizado->CalculaEventos(true, true, true, true);
    CalculoLancado = auxiliar(DataComplementoRetroativo, CalculoAtualizado->GetFerias(), CalculoAtualizado->GetAfastamentos(),
                              EventosLancados,
                              QStringLiteral("Calculo Auxiliar de complemento(Calculo complementar lançado) -"));
    CalculoTotal = auxiliar(DataComplementoRetroativo, CalculoAtualizado->GetFerias(), CalculoAtualizado->GetAfastamentos(),
                            nullptr, QStringLiteral("Calculo Auxiliar de complemento(Calculo total) -"));
    mesesDeDireito(CalculoLancado);
    mesesDeDireito(CalculoTotal);
}

const TCalculoFerias* TCalculoComplemento::FeriasDoMes(const TDateTime& Mes, int Sequencia) const
{
    const std::vector<TCalculo*>& doMes = Funcionario->GetCalculoCache()->PagamentosFeitos().Mes(Mes).Ferias;
    const TCalculoFerias* escolhida = nullptr;
    for (const TCalculo* c : doMes) {
        const auto* f = dynamic_cast<const TCalculoFerias*>(c);
        if (f && !IsNaoDefinido(f->IDGozo) && (doMes.size() == 1 || f->Sequencia == Sequencia))
            escolhida = f;
    }
    return escolhida;
}

bool TCalculoComplemento::CalculoInterno(bool Retroativo)
{
    const TMarcaCalculo marca(*this);
    try {
        if (!AuxiliaresCriados) {
            CreateCalculosAuxiliares(TipoComplementado, DataReferencia, Sequencia, DataPagamento,
                                     DataComplementoRetroativo, CalculoOrigem);
            AuxiliaresCriados = true;
        }
        DeleteAll();
        CalculoTotal->DeleteAll();
        CalculoLancado->DeleteAll();

        // A retroactive difference complements with the stored calculation's own launch, which the
        // updated calculation holds already: it counts once, there.
        const bool lancadosProprios = !Retroativo && EventosLancados->Count() > 0;
        if (lancadosProprios) {
            CalculoLancado->CarregaEventosParaCalculo(false, true);
            CalculoLancado->CalculaEventos(true, true, true, true);
        }

        // The alimony is withheld on the pay less the taxes, which the updated and launched
        // calculations leave out: outside a vacation's month the total takes it anew from the
        // person's records, on its own pay and taxes, so the difference is only what is due more.
        // A retroactive difference keeps the alimony the month withheld: the payment that pays the
        // difference withholds it once, on what it pays.
        const bool pensaoDoTotal = !Retroativo && CalculoAtualizado->GetFerias()->Count() == 0;
        const auto fica = [pensaoDoTotal, Retroativo](const TEvento* E) {
            return !EhArredondamento(E) && !((pensaoDoTotal || Retroativo) && dynamic_cast<const TEventoPensao*>(E));
        };

        // the updated calculation with what the complement launched on top
        for (int i = 0; i < CalculoAtualizado->Count(); ++i) {
            const TCentroCusto* C = CalculoAtualizado->GetItems(i);
            const TCentroCusto* L = CalculoLancado->FindCentroCusto(C->ID);
            const TCentroCusto* lancadosNoCC = L ? EventosLancados->FindCentroCusto(L->ID) : nullptr;
            for (int j = 0; j < C->Count(); ++j) {
                const TEvento* E = C->GetItems(j);
                if (!fica(E))
                    continue;
                const TEvento* lancado = lancadosNoCC && lancadosNoCC->FindEvento(E->ID()) ? L->FindEvento(E->ID()) : nullptr;
                if (lancado)
                    CalculoTotal->AddEvento(E->ID(), C->ID, lancado->Referencia(),
                                            SomaInformados(E->ReadFValor(), lancado->ReadFValor()),
                                            SomaInformados(E->ReadFvalorBaseEvento(), lancado->ReadFvalorBaseEvento()),
                                            SomaInformados(E->ReadFValorParaComposicao(), lancado->ReadFValorParaComposicao()));
                else
                    CalculoTotal->AddEvento(E->ID(), C->ID, NaoDefinidoCurrency, E->ReadFValor(),
                                            E->ReadFvalorBaseEvento(), E->ReadFValorParaComposicao());
            }
            CalculoTotal->GetCentroCusto(C->ID)->setReferencia(C->Referencia);
        }
        for (int i = 0; i < CalculoLancado->Count(); ++i) {
            const TCentroCusto* L = CalculoLancado->GetItems(i);
            for (int j = 0; j < L->Count(); ++j)
                if (EhArredondamento(L->GetItems(j)) || fica(L->GetItems(j)))
                    Copia(CalculoTotal, L->GetItems(j), L->ID);
            CalculoTotal->GetCentroCusto(L->ID)->setReferencia(L->Referencia);
        }

        CalculoTotal->CarregaEventosParaCalculo(!Retroativo, false);
        // the competence a difference raises owes its INSS on the whole remuneration due in it, by
        // its own table and ceiling (Lei 8.212/91 art. 28 I): the difference is that less what it
        // withheld; its income tax is the paying month's
        if (Retroativo && TipoComplementado == tpMensal)
            INSSDaCompetencia(*CalculoTotal);
        if (pensaoDoTotal)
            if (TPensoes* pensoes = Funcionario->GetPensoes())
                pensoes->LoadEventos2Calculo(CalculoTotal);
        if (Retroativo)  // the stored taxes and totals enter unchanged
            for (int i = 0; i < CalculoAComplementar->Count(); ++i) {
                const TCentroCusto* S = CalculoAComplementar->GetItems(i);
                for (int j = 0; j < S->Count(); ++j)
                    Copia(CalculoTotal, S->GetItems(j), S->GetItems(j)->IDcc());
            }
        // the vacation the raise reaches is owed at the salary due, and its complement withholds
        // its own INSS: the competence's INSS is on that share, less what the complement withholds
        const std::vector<std::pair<TEvento*, TArmazenado>> ferias =
            Retroativo && TipoComplementado == tpMensal ? SomaComplementosDasFerias()
                                                        : std::vector<std::pair<TEvento*, TArmazenado>>();
        CalculoTotal->CalculaEventos(false, true, true, true);
        // what the vacation's complement pays is no difference of this month
        for (const auto& [evento, complemento] : ferias) {
            evento->SetValor(OuZero(evento->ReadFValor()) - complemento.Valor);
            evento->SetvalorBaseEvento(OuZero(evento->ReadFvalorBaseEvento()) - complemento.Base);
        }

        // the differences, cost centre by cost centre
        const auto* decimo = dynamic_cast<const TCalculo13Salario*>(CalculoAtualizado);
        std::vector<TEvento*> negativos;
        for (int i = 0; i < CalculoTotal->Count(); ++i) {
            const TCentroCusto* T = CalculoTotal->GetItems(i);
            const TCentroCusto* S = CalculoAComplementar->FindCentroCusto(T->ID);
            if (!S)
                continue;
            const std::map<const TEvento*, TArmazenado> outros =
                decimo ? MediasSobOutrosEventos(T, S, EventosCache->GetEventoConfigurado(4950), decimo->Medias)
                       : std::map<const TEvento*, TArmazenado>();
            for (int j = 0; j < T->Count(); ++j) {
                TEvento* X = T->GetItems(j);
                TArmazenado Y;
                if (const TEvento* armazenado = S->FindEvento(X->ID())) {
                    if (EhTotal(X)) {
                        X->Reset();
                        continue;
                    }
                    Y = {OuZero(armazenado->ReadFValor()), OuZero(armazenado->ReadFvalorBaseEvento())};
                } else if (const auto outro = outros.find(X); outro != outros.end()) {
                    Y = outro->second;
                } else {
                    continue;
                }
                X->SetvalorBaseEvento(OuZero(X->ReadFvalorBaseEvento()) - Y.Base);
                const vcl::Currency diferenca = OuZero(X->ReadFValor()) - Y.Valor;
                X->SetValor(diferenca);
                X->SetValorParaComposicao(diferenca);
                if (diferenca < vcl::Currency())
                    negativos.push_back(X);
            }
        }
        for (TEvento* X : negativos)
            RedistribuiNegativo(X);

        CalculoTotal->CalculaEventos(!Retroativo, true, true, true);

        // the competence's INSS is a line where it was withheld or is owed, no other
        const auto semLinha = [&](const TCentroCusto* T, const TEvento* E) {
            if (!Retroativo || E->IDEventoSistema() != Funcionario->Direitos().INSS || !(OuZero(E->ReadFValor()) == vcl::Currency()))
                return false;
            const TCentroCusto* S = CalculoAComplementar->FindCentroCusto(T->ID);
            return !S || !S->FindEvento(E->ID());
        };
        for (int i = 0; i < CalculoTotal->Count(); ++i) {
            const TCentroCusto* T = CalculoTotal->GetItems(i);
            for (int j = 0; j < T->Count(); ++j)
                if (!semLinha(T, T->GetItems(j)))
                    Copia(this, T->GetItems(j), T->ID);
            // every cost centre keeps its days, one without events too
            GetCentroCusto(T->ID)->setReferencia(T->Referencia);
        }

        // the whole contract salary, not a difference
        if (const TEvento* contratual = EventosCache->GetEventoConfigurado(1950)) {
            if (const TEvento* atual = CalculoAtualizado->FindEvento(contratual->ID()))
                for (TEvento* e : FindEventos(contratual->ID()))
                    e->SetValor(atual->ReadFValor());
        }
        AvisaFeriasNaoComplementadas();
        CarregaResultadoParaCDS(interfaceResultadoCDS);
        return marca.Resultado(true);
    } catch (const EFolhaException& e) {
        RegistraErro(QStringLiteral("Calculo Complemento: ") + e.Message());
        throw;
    }
}

std::vector<const TFeriaz*> TCalculoComplemento::FeriasNaoComplementadas()
{
    std::vector<const TFeriaz*> lista;
    const TEvento* contratual = EventosCache->GetEventoConfigurado(1950);
    TFerias* ferias = CalculoAtualizado ? CalculoAtualizado->GetFerias() : nullptr;
    const bool doMes = TipoComplementado == tpMensal || TipoComplementado == tpSemanal || TipoComplementado == tpQuinzenal;
    if (!contratual || !ferias || !doMes)
        return lista;
    for (int i = 0; i < ferias->Count(); ++i) {
        const TFeriaz* dias = ferias->GetItems(i);
        const TEvento* pago = dias->Calculo->FindEvento(contratual->ID());
        if (pago && SalarioDevido(dias) > OuZero(pago->ReadFValor()))
            lista.push_back(dias);
    }
    return lista;
}

std::vector<std::pair<TEvento*, TArmazenado>> TCalculoComplemento::SomaComplementosDasFerias()
{
    std::vector<std::pair<TEvento*, TArmazenado>> somados;
    const int64_t sistema = Funcionario->Direitos().INSSFerias;
    const TEvento* inss = EventosCache->GetEventoConfigurado(IsNaoDefinido(sistema) ? 3100 : sistema);
    if (!inss)
        return somados;
    for (const TFeriaz* dias : FeriasNaoComplementadas()) {
        const TCalculo& pagas = *dias->Calculo;
        TCalculoComplemento complemento(tpComplementoFerias, tpFerias, Funcionario, pagas.DataReferencia, pagas.Sequencia,
                                        DataPagamento, DataComplementoRetroativo, nullptr, nullptr, nullptr, nullptr,
                                        false);
        if (!complemento.Calcula() || complemento.TemErros())
            continue;  // its own run says why
        TArmazenado mais;
        for (const TEvento* e : complemento.FindEventos(inss->ID())) {
            mais.Base += OuZero(e->ReadFvalorBaseEvento());
            mais.Valor += OuZero(e->ReadFValor());
        }
        // of a vacation over two months, this month's share of what the vacation paid
        vcl::Currency todo;
        for (const TEvento* e : pagas.FindEventos(inss->ID()))
            todo += OuZero(e->ReadFvalorBaseEvento());
        TEvento* alvo = nullptr;
        for (TEvento* e : CalculoTotal->FindEventos(inss->ID()))
            if (!alvo || OuZero(e->ReadFvalorBaseEvento()) > OuZero(alvo->ReadFvalorBaseEvento()))
                alvo = e;
        if (!alvo || !(todo > vcl::Currency()))
            continue;
        const vcl::Currency doMes = OuZero(alvo->ReadFvalorBaseEvento());
        if (doMes < todo)
            mais = {(TValorExato(mais.Valor) * doMes / todo).Arredonda(2), (TValorExato(mais.Base) * doMes / todo).Arredonda(2)};
        alvo->SetvalorBaseEvento(doMes + mais.Base);
        alvo->SetValor(OuZero(alvo->ReadFValor()) + mais.Valor);
        somados.emplace_back(alvo, mais);
    }
    return somados;
}

vcl::Currency TCalculoComplemento::SalarioDevido(const TFeriaz* Dias)
{
    return SalarioEm(DataComplementoRetroativo.isDateTime() ? DataComplementoRetroativo : Dias->Fim);
}

void TCalculoComplemento::AvisaFeriasNaoComplementadas()
{
    const TEvento* contratual = EventosCache->GetEventoConfigurado(1950);
    const QString formato = QStringLiteral("dd/MM/yyyy");
    for (const TFeriaz* dias : FeriasNaoComplementadas()) {
        const TEvento* pago = dias->Calculo->FindEvento(contratual->ID());
        TPagamentoFeito feito{dias->Calculo->ID, 0, true, dias->Calculo->DataInicioReferencia,
                              dias->Calculo->DataFimReferencia, dias->Calculo->DataPagamento, {}};
        RegistraAviso(QStringLiteral("Este complemento não paga a diferença dos dias de %1 a %2: as férias de %3, os "
                                     "pagaram com o salário de %4, e o salário em vigor é %5. %6")
                          .arg(dias->Inicio.date().toString(formato), dias->Fim.date().toString(formato),
                               TextoDaFerias(feito), OuZero(pago->ReadFValor()).toBrazilian(),
                               SalarioDevido(dias).toBrazilian(),
                               ComplementaFerias ? QStringLiteral("O complemento dessas férias é calculado com ele.")
                                                 : QStringLiteral("Calcule o complemento dessas férias.")));
    }
}

// A difference below 0 is made good over the cost centres of the event: its total, when above 0, is
// shared by their days, most days first, the last taking the rest; otherwise every one gets 0.
void TCalculoComplemento::RedistribuiNegativo(TEvento* X)
{
    TListaEventos instancias = CalculoTotal->FindEventos(X->ID());
    vcl::Currency total;
    for (const TEvento* e : instancias)
        total += OuZero(e->ReadFValor());
    const vcl::Currency montante = total > vcl::Currency() ? total : vcl::Currency();
    const auto dias = [](const TEvento* e) { return static_cast<const TCentroCusto*>(e->owner())->Referencia; };
    const QString evento = QStringLiteral("O evento: ") + X->codigo() + QStringLiteral(" - ") + X->Descricao()
                           + QStringLiteral("\r");
    if (montante > vcl::Currency()) {
        for (size_t i = 0; i < instancias.size(); ++i)
            for (size_t j = i + 1; j < instancias.size(); ++j)
                if (dias(instancias[j]) > dias(instancias[i]))
                    std::swap(instancias[i], instancias[j]);
        const auto* cc = static_cast<const TCentroCusto*>(X->owner());
        RegistraAviso(evento + QStringLiteral("Centro de custo: ") + cc->CODIGO + QStringLiteral(" - ") + cc->NOME
                      + QStringLiteral("\r")
                      + QStringLiteral(" tem complemento negativo, o valor total foi re-distribuido entre os centros de "
                                       "custo, ")
                      + QStringLiteral("\r") + QStringLiteral("o que pode causar problemas no SEFIP se o evento compuser a base.")
                      + QStringLiteral("\r") + QStringLiteral("Para mais informaçoes contate o suporte."));
    } else {
        RegistraAviso(evento + QStringLiteral(" possui diferença negativa (inconsistente), está sendo atribuido valor zero."));
    }
    vcl::Currency dado;
    for (size_t i = 0; i < instancias.size(); ++i) {
        TEvento* e = instancias[i];
        const vcl::Currency parte = i + 1 < instancias.size()
                                        ? static_cast<const TCentroCusto*>(e->owner())->CalculaValorProporcional(montante)
                                        : montante - dado;
        dado += parte;
        e->SetValor(parte);
    }
}

TCalculoIntermediario::TCalculoIntermediario(TObject* Owner) : TCalculo(Owner)
{
    AfterCreate();
}

namespace {

// A sum or difference where a marker operand gives the marker.
vcl::Currency SomaMarcada(vcl::Currency A, vcl::Currency B)
{
    return IsNaoDefinido(A) || IsNaoDefinido(B) ? NaoDefinidoCurrency : A + B;
}
vcl::Currency DiferencaMarcada(vcl::Currency A, vcl::Currency B)
{
    return IsNaoDefinido(A) || IsNaoDefinido(B) ? NaoDefinidoCurrency : A - B;
}

}  // namespace

TCalculosIntermediarios::TCalculosIntermediarios(TCalculoFerias* Ferias) : TListSorted(true), Ferias(Ferias)
{
    if (Ferias->SomenteLeitura)
        return;
    const TDireitosDoTipo& d = Ferias->Funcionario->Direitos();
    SistemaINSS = d.INSSFerias;
    SistemaIRRF = d.IRRFFerias;
    // an intern's vacation pays the recess
    EventosFerias = Ferias->FindEventoBySistema(d.SistemaFerias);
    if (!IsNaoDefinido(SistemaINSS)) {
        const TListaEventos inss = Ferias->FindEventoBySistema(SistemaINSS);
        EventoINSS = inss.empty() ? nullptr : inss.front();
    }
    if (!IsNaoDefinido(SistemaIRRF)) {
        const TListaEventos irrf = Ferias->FindEventoBySistema(SistemaIRRF);
        EventoIRRF = irrf.empty() ? nullptr : irrf.front();
    }
    IDEventoINSS = EventoINSS ? EventoINSS->ID() : NaoDefinido;
    IDEventoIRRF = EventoIRRF ? EventoIRRF->ID() : NaoDefinido;
}

void TCalculosIntermediarios::processar()
{
    if (EventosFerias.empty())
        throw ECalculoFerias(QStringLiteral("Não há evento de férias!"));
    if (EventosFerias.size() > 1)
        throw ECalculoFerias(QStringLiteral("Férias possui mais de um centro de custo!"));
    EventoFerias = dynamic_cast<TEventoFerias*>(EventosFerias.front());
    if (!EventoFerias)
        throw ECalculoFerias(QStringLiteral("Não há evento de férias!"));
    CarregaEventosDasFerias();
    Calcula();
    ReprocessaCalculoFeriaseIntermediarios();
}

void TCalculosIntermediarios::CarregaEventosDasFerias()
{
    Clear();
    const int M = EventoFerias->QuantidadeMeses;
    for (int i = 0; i < M; ++i) {
        auto* mes = new TCalculoIntermediario(Ferias->Funcionario);
        mes->CalculoFerias = Ferias;
        mes->SetDataReferencia(InicioDoMes(EventoFerias->MesesInicio[i]));
        mes->SetDataFimReferencia(EventoFerias->MesesFim[i]);
        mes->SetDataInicioReferencia(EventoFerias->MesesInicio[i]);
        Add(mes);
    }
    if (Count() == 0 || Ferias->Count() == 0)
        return;
    const int64_t pagamento = EventoFerias->IDEventoSistema();
    const TEventosDeIncidencia* doINSS = EventoINSS ? EventoINSS->EventosDeIncidencia() : nullptr;
    const TCentroCusto* cc = Ferias->GetItems(0);
    for (int k = 0; k < cc->Count(); ++k) {
        TEvento* e = cc->GetItems(k);
        const int64_t sistema = e->IDEventoSistema();
        const bool setado = e->TipoDeOperacaoDoValor() == tovSetado;
        // the events whose base takes in the INSS are worked out in each month
        const bool questaoINSS = EventoINSS && !setado && doINSS && doINSS->FindEvento(e->ID());
        const bool imposto = sistema == 3100 || sistema == 5500 || sistema == 5550 || sistema == 4500
                             || sistema == 4550 || sistema == 4750;
        const vcl::Currency R = e->Referencia();
        const vcl::Currency V = e->GetValor();
        const vcl::Currency B = e->GetvalorBaseEvento();
        vcl::Currency somaR, somaV, somaB;
        for (int i = 0; i < Count(); ++i) {
            const bool ultimo = i == Count() - 1;
            // the share of the month; the last month takes what the others left
            const auto parte = [&](vcl::Currency Total, vcl::Currency& Soma) {
                const vcl::Currency p = ultimo ? DiferencaMarcada(Total, Soma) : proporcional(i, Total);
                Soma = SomaMarcada(Soma, p);
                return p;
            };
            vcl::Currency r = NaoDefinidoCurrency, v = NaoDefinidoCurrency, b = NaoDefinidoCurrency;
            if (sistema == pagamento) {
                r = EventoFerias->MesesReferencia[i];
                v = EventoFerias->MesesValor[i];
                b = B;
            } else if (imposto) {
                if (setado) {
                    r = parte(R, somaR);
                    v = parte(V, somaV);
                    b = parte(B, somaB);
                }
            } else if (questaoINSS) {
                r = parte(R, somaR);
            } else {
                r = parte(R, somaR);
                v = parte(V, somaV);
                b = parte(B, somaB);
            }
            if (TEvento* novo = GetItems(i)->AddEvento(e->ID(), e->IDcc(), r, v, b, NaoDefinidoCurrency))
                e->CopiarPropriedadesPara(novo);
        }
    }
}

void TCalculosIntermediarios::Calcula()
{
    for (int i = 0; i < Count(); ++i)
        GetItems(i)->CalculaEventos(true, true, true, false);
}

void TCalculosIntermediarios::ResetIncidencia(TEvento* Evento, int64_t ExcetoID)
{
    const TEventosDeIncidencia* incidencias = Evento->EventosDeIncidencia();
    const TEventos* cc = Evento->owner();
    for (int i = 0; incidencias && cc && i < incidencias->Count(); ++i) {
        const int64_t id = incidencias->GetItems(i)->IDEvento;
        if (id != ExcetoID)
            if (TEvento* x = cc->FindEvento(id))
                ResetSelfAndIncidencia(x, NaoDefinido);
    }
}

void TCalculosIntermediarios::ResetSelfAndIncidencia(TEvento* Evento, int64_t ExcetoID)
{
    if (!Evento)
        return;
    ResetIncidencia(Evento, ExcetoID);
    Evento->Reset();
}

vcl::Currency TCalculosIntermediarios::proporcional(int Mes, vcl::Currency Valor) const
{
    if (Valor < vcl::Currency())
        return NaoDefinidoCurrency;
    const vcl::Currency valor = EventoFerias->ReadFValor();
    if (!valor.isZero())
        return (TValorExato(Valor) * EventoFerias->MesesValor[Mes] / valor).Arredonda(2);
    const vcl::Currency referencia = EventoFerias->Referencia();
    if (!referencia.isZero())
        return (TValorExato(Valor) * EventoFerias->MesesReferencia[Mes] / referencia).Arredonda(2);
    return vcl::Currency();
}

void TCalculosIntermediarios::ReprocessaCalculoFeriaseIntermediarios()
{
    // a vacation pay with no months (a salary type without a rule) leaves the vacation as it is:
    // an INSS worked out on no month would be 0
    if (Count() == 0)
        return;
    struct INSSDoMes {
        vcl::Currency Valor, Referencia, Base;
    };
    std::vector<INSSDoMes> inssDoMes(Count());
    const auto inssNoMes = [this](int i) -> TEvento* {
        TCalculoIntermediario* mes = GetItems(i);
        return mes->Count() > 0 ? mes->GetItems(0)->FindEvento(IDEventoINSS) : nullptr;
    };
    if (EventoINSS) {
        vcl::Currency base, valor;
        for (int i = 0; i < Count(); ++i)
            if (TEvento* e = inssNoMes(i)) {
                base += e->GetvalorBaseEvento();
                valor += e->GetValor();
            }
        // each month's portion is that month's remuneration, with its own table and ceiling
        // (Lei 8.212/91 art. 28 par. 5): the vacation's INSS is the months' sum, above the ceiling too
        if (Count() == 1)
            EventoINSS->SetValor(RoundTo(EventoINSS->AplicaTabelaValoresReferencia(base), 2));
        EventoINSS->SetValor(valor);
        if (Count() > 1)
            EventoINSS->SetReferenciaDiretamente(NaoDefinidoCurrency);
        // what takes the INSS in is worked out again on it (the income tax, the net pay), unless set
        if (const TEventosDeIncidencia* incidencias = EventoINSS->EventosDeIncidencia())
            for (int i = 0; i < incidencias->Count(); ++i)
                if (TEvento* x = Ferias->GetItems(0)->FindEvento(incidencias->GetItems(i)->IDEvento);
                    x && x->TipoDeOperacaoDoValor() != tovSetado)
                    ResetSelfAndIncidencia(x, NaoDefinido);
        for (int i = 0; i < Count(); ++i)
            if (TEvento* e = inssNoMes(i)) {
                inssDoMes[i] = INSSDoMes{e->GetValor(), e->Referencia(), e->GetvalorBaseEvento()};
                ResetSelfAndIncidencia(e, NaoDefinido);
            }
    }
    Ferias->ExcluirEventosTotalizadores();
    Ferias->CarregaEventosTotalizadores();
    Ferias->CalculaEventos(true, true, true, false);

    TEvento* T = IsNaoDefinido(IDEventoIRRF) ? nullptr : Ferias->FindEvento(IDEventoIRRF);
    vcl::Currency resta = T ? T->GetValor() : vcl::Currency();
    for (int i = 0; i < Count(); ++i) {
        TCalculoIntermediario* mes = GetItems(i);
        mes->ExcluirEventosTotalizadores();
        mes->CarregaEventosTotalizadores();
        if (mes->Count() == 0)
            continue;
        TCentroCusto* cc = mes->GetItems(0);
        if (TEvento* proprio = IsNaoDefinido(IDEventoIRRF) ? nullptr : cc->FindEvento(IDEventoIRRF))
            cc->DeletaEvento(proprio);
        TEvento* inss = EventoINSS ? cc->FindEvento(IDEventoINSS) : nullptr;
        if (inss) {
            ResetSelfAndIncidencia(inss, NaoDefinido);
            inss->SetReferencia(inssDoMes[i].Referencia);
            inss->SetvalorBaseEvento(inssDoMes[i].Base);
            inss->SetValor(inssDoMes[i].Valor);
        }
        // the tax withheld up to each month's net pay, never below 0; the last month takes the rest
        if (T && (i == 0 || resta > vcl::Currency())) {
            vcl::Currency parte = resta;
            if (i < Count() - 1) {
                vcl::Currency liquido = mes->GetValorLiquido();
                if (liquido < vcl::Currency())
                    liquido = vcl::Currency();
                if (liquido < parte)
                    parte = liquido;
            }
            mes->AddEventobySISTEMA(3200, cc->ID, T->Referencia(), parte, T->GetvalorBaseEvento());
            resta -= parte;
        }
        if (inss)
            ResetIncidencia(inss, T ? T->ID() : NaoDefinido);
    }
    Calcula();
}

int TCalculosIntermediarios::Compare(const TObject* Item1, const TObject* Item2) const
{
    return CompareValues(static_cast<const TCalculo*>(Item1)->DataReferencia, static_cast<const TCalculo*>(Item2)->DataReferencia);
}

int TCalculosIntermediarios::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    return CompareParametro(Params, static_cast<const TCalculo*>(Item)->DataReferencia);
}

TFeriasCheck::TFeriasCheck(TCalculo* Calculo) : TFerias(Calculo) {}
void TFeriasCheck::LoadEventos2Calculo(TCalculo*) {}

void TFeriasCheck::LoadData()
{
    Clear();
    EventosFerias.Clear();
    TotalDias = TotalDiasNaoUteis = 0;
    // a vacation stored before the kind was refused one is still what was paid
    const int64_t sistema = Calculo->Funcionario->Direitos().SistemaFerias;
    const TEvento* pagamento = Calculo->EventosCache->GetEventoConfigurado(IsNaoDefinido(sistema) ? 2500 : sistema);
    if (!pagamento)
        return;
    const auto* proprio = dynamic_cast<const TCalculoFerias*>(Calculo);
    const int64_t gozo = proprio ? proprio->IDGozo : NaoDefinido;
    const TDateTime inicio = Calculo->DataInicioReferencia;
    const TDateTime fim = Calculo->DataFimReferencia;
    const auto dentro = [&](const TDateTime& Dia) { return !(Dia < inicio) && !(Dia > fim); };
    TCalculoCache* cache = Calculo->Funcionario->GetCalculoCache();
    for (const TDateTime& mes : {InicioDoMes(inicio), InicioDoMes(fim)}) {
        const TCalculosDoMes* calculos = cache->GetCalculos(mes, tpNenhum, -1, MinDateTime);
        for (int i = 0; i < calculos->Count(); ++i) {
            auto* outro = dynamic_cast<TCalculoFerias*>(calculos->GetItems(i));
            if (!outro || outro->IDGozo == gozo)
                continue;
            for (size_t n = outro->FindEventos(pagamento->ID()).size(); n > 0; --n)
                if (dentro(outro->DataInicioReferencia) || dentro(outro->DataFimReferencia))
                    Add(new TFeriaz(this, outro, inicio, fim));
        }
    }
}
