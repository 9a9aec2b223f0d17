#include "engine/UnitCalculo.h"

#include "calculo/UnitArredondamento.h"
#include "calculo/UnitCalendario.h"
#include "calculo/UnitCritica.h"
#include "calculo/UnitDataLinkCalculo.h"
#include "calculo/UnitDatas.h"
#include "calculo/Unitclasseerros.h"
#include "core/UnitValorParametro.h"
#include "db/FbDatabase.h"
#include "engine/UnitCalculos.h"
#include "engine/UnitPeriodoDoSalario.h"
#include "engine/UnitEmpresa.h"
#include "engine/UnitEvento.h"
#include "engine/UnitEventoFaixas.h"
#include "engine/UnitEventosFixos.h"
#include "engine/UnitEventosSistema.h"
#include "engine/UnitParametros.h"
#include "engine/UnitFolha.h"
#include "engine/UnitFontesCalculo.h"
#include "engine/UnitFuncionario.h"
#include "engine/UnitGravacaoEmLote.h"
#include "engine/UnitMedias.h"
#include "engine/UnitNaoConstruido.h"
#include "dataset/RecordChangedError.h"
#include "dataset/RecordSet.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

TFuncionario* exigeFuncionario(TObject* Owner)
{
    auto* funcionario = dynamic_cast<TFuncionario*>(Owner);
    if (!funcionario)
        throw ECalculoCreateErrorOwnerInvalido(QStringLiteral("Erro criando calculo, owner inválido."));
    return funcionario;
}

// A parameter's value as the calculation compares it: its text, an option by its code; a null
// text when the parameter has no value.
QString texto(const TValorParametro& Valor)
{
    if (const auto* t = std::get_if<QString>(&Valor))
        return *t;
    if (const auto* n = std::get_if<qint64>(&Valor))
        return QString::number(*n);
    if (const auto* c = std::get_if<vcl::Currency>(&Valor))
        return c->toString();
    if (const auto* d = std::get_if<QDate>(&Valor))
        return d->toString(Qt::ISODate);
    return QString();
}

// The whole part of an amount of days.
int64_t ParteInteira(vcl::Currency Dias)
{
    return Dias.raw() / vcl::Currency::Scale;
}

}  // namespace

QString TCalculo::Parametro(int64_t IDParametro)
{
    return ParametroNaData(IDParametro, DataReferencia);
}

QString TCalculo::ParametroNaData(int64_t IDParametro, const TDateTime& Data)
{
    return texto(Folha->Parametros->GetParametroValor(IDParametro, Funcionario->Empresa->ID, Data));
}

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
// Only the 13th-salary, vacation and termination kinds have averages: asked of any other kind,
// there are none to load.
void TCalculo::CarregaEventosDeMedia(TListaEventosAssociados*) {}
void TCalculo::AjustesDeCalculo() {}
void TCalculo::ProcessaArredondamento() {}
void TCalculo::AfterReferenciaDateRangeSet()
{
    if (!SomenteLeitura) {
        checkDataPagamento();
        const TDateTime admissao = Funcionario->InicioDoVinculo();
        if (admissao > DataInicioReferencia) {
            if (admissao > DataFimReferencia)
                throw EFuncionarioDataAdmissao(QStringLiteral("Intervalo de pagamento anterior a data de admissão."));
            DataInicioReferencia = admissao;
        }
        const TDateTime desligamento = Funcionario->DATA_DESLIGAMENTO;
        if (DataFimReferencia > desligamento) {
            if (!(desligamento < DataInicioReferencia))
                DataFimReferencia = desligamento;
            else if (Tipo != tpRescisao && Tipo != tpComplementoRescisao)
                throw EFuncionarioDataDesligamento(
                    QStringLiteral("Intervalo de pagamento posterior a data de desligamento."));
        }
        if (!AfastamentosDeFora) {
            // the next GetAfastamentos reads the leaves of the new period
            delete Afastamentos;
            Afastamentos = nullptr;
        }
    }
    const QString p140 = Parametro(140);
    const QString opcao140 = p140.isNull() ? QStringLiteral("1") : p140.left(1);
    if (opcao140 == QLatin1String("1"))
        Parametro140 = false;
    else if (opcao140 == QLatin1String("2"))
        Parametro140 = true;
    FracaoDeHoras = Funcionario->Empresa->GetFracaodeHoras(DataReferencia);
    const QString p60 = Parametro(60);
    const QString opcao60 = p60.isNull() ? QStringLiteral("2") : p60;
    if (opcao60 == QLatin1String("1"))
        Parametro60 = true;
    else if (opcao60 == QLatin1String("2"))
        Parametro60 = false;
    const QString p40 = Parametro(40);
    Parametro40 = p40.isNull() ? QStringLiteral("1") : p40;
}

void TCalculo::AfterCreate()
{
    if (!EventosLancados) {
        EventosLancados = new TEventosLancadosFuncionario(this);
        EventosLancadosDeFora = false;
    }
    const QString p40 = Parametro(40);
    CalculaDSRHoristas = p40.isNull() || p40 == QLatin1String("1");
}

TAfastamentos* TCalculo::GetAfastamentos()
{
    if (!Afastamentos) {
        Afastamentos = new TAfastamentos(this, DataLink, Funcionario->ID, DataInicioReferencia, DataFimReferencia);
        AfastamentosDeFora = false;
    }
    if (Afastamentos->Count() > 0) {
        if (Funcionario->GetDataAdmissao() > Afastamentos->GetItems(0)->DataAfastamento)
            throw EFuncionarioDataAdmissaoAfastamento(QStringLiteral("Existe afastamento anterior a data de admissão."));
        if (Afastamentos->GetItems(Afastamentos->Count() - 1)->UltimoDia() > Funcionario->DATA_DESLIGAMENTO)
            throw EFuncionarioDataDesligamentoAfastamento(
                QStringLiteral("Existe afastamento posterior a data de desligamento e este funcionário não foi desligado "
                               "por falecimento!"));
    }
    return Afastamentos;
}

void TCalculo::LeSalario()
{
    if (IsNaoDefinido(ValorSalario))
        GetValorSalario();
}

QString TCalculo::GetCadastroCategoriaSEFIP()
{
    LeSalario();
    return CadastroCategoriaSEFIP;
}

TDateTime TCalculo::GetDataRetroativa()
{
    LeSalario();
    return DataRetroativa;
}

TDateTime TCalculo::GetDataSalario()
{
    LeSalario();
    return DataSalario;
}

int TCalculo::ContaDependentes(const QString& Sql, const QString& Erro)
{
    try {
        auto q = DataLink->GetaQuery();
        q->setSql(Sql);
        q->setParam(QStringLiteral("IDFUNC"), qint64(Funcionario->ID));
        q->setParam(QStringLiteral("PERIODO"), DataFimReferencia.date());
        q->open();
        return q->next() ? q->value(0).toInt() : 0;  // a null count reads 0
    } catch (const EFolhaException&) {
        throw;
    } catch (const std::exception&) {
        throw ESalarioErroCadastro(Erro + Funcionario->CODIGO);
    }
}

namespace {
const char* const SqlDependentesIR = "select Qtd_Dep_IR from DEPENDENTES_IR(:IDFUNC, :PERIODO)";
const char* const SqlDependentesSF = "select Qtd_Dep_SF from DEPENDENTES_SF(:IDFUNC, :PERIODO)";
const char* const ErroDependentesIR = "Erro no cadastro de Dependentes do funcionario (IR): ";
const char* const ErroDependentesSF = "Erro no cadastro de Dependentes do funcionario (SF) : ";
}  // namespace

// Both counts in one statement, as every monthly calculation asks both; when it fails, each is read
// apart, so that the message names the register that failed.
void TCalculo::LeDependentes()
{
    try {
        auto q = DataLink->GetaQuery();
        q->setSql(QStringLiteral("select (select Qtd_Dep_IR from DEPENDENTES_IR(:IDFUNC, :PERIODO)), "
                                 "(select Qtd_Dep_SF from DEPENDENTES_SF(:IDFUNC, :PERIODO)) from RDB$DATABASE"));
        q->setParam(QStringLiteral("IDFUNC"), qint64(Funcionario->ID));
        q->setParam(QStringLiteral("PERIODO"), DataFimReferencia.date());
        q->open();
        q->next();
        DependentesImpostoRenda = q->value(0).toInt();  // a null count reads 0
        DependentesSalarioFamilia = q->value(1).toInt();
        DataDependentes = DataFimReferencia;
    } catch (const EFolhaException&) {
        throw;
    } catch (const std::exception&) {
        DependentesImpostoRenda = ContaDependentes(QString::fromLatin1(SqlDependentesIR), QString::fromLatin1(ErroDependentesIR));
        DependentesSalarioFamilia = ContaDependentes(QString::fromLatin1(SqlDependentesSF), QString::fromLatin1(ErroDependentesSF));
        DataDependentes = DataFimReferencia;
    }
}

int TCalculo::GetDependentesImpostoRenda()
{
    if (DependentesImpostoRenda == -1 || DataDependentes != DataFimReferencia)
        LeDependentes();
    return DependentesImpostoRenda;
}

int TCalculo::GetDependentesSalarioFamilia()
{
    if (DependentesSalarioFamilia == -1 || DataDependentes != DataFimReferencia)
        LeDependentes();
    return DependentesSalarioFamilia;
}

int TCalculo::GetDiasNoMes()
{
    if (DiasNoMes == -1)
        GetTipoDiasMes();  // decides the rule and sets DiasNoMes
    return DiasNoMes;
}

TSindicato* TCalculo::GetSindicato()
{
    LeSalario();
    return Sindicato;
}

TTipoDiasDoMes TCalculo::GetTipoDiasMes()
{
    if (TipoDiasMes == tdmNaoDecidido) {
        TTipoDiasDoMes tipo = tdmDiasCalendario;
        if (GetTipoSalario() == tsMensal) {
            const QString p490 = Parametro(490);
            tipo = p490.isNull() || p490 == QLatin1String("1") ? tdmDiasCalendario : tdm30Dias;
        }
        SetTipoDiasMes(tipo);
    }
    return TipoDiasMes;
}

TTipoSalario TCalculo::GetTipoSalario()
{
    LeSalario();
    return TipoSalario;
}

TCalculo::TRegistroSalario TCalculo::LeRegistroSalario(const TDateTime& Data)
{
    TRegistroSalario r;
    try {
        auto q = DataLink->GetaQuery();
        q->setSql(QStringLiteral("select SALARIO,COD_CATSEFIP,CODTIPOSAL,DATA,DATARETROATIVA,ID_SINDICATOFUNC,"
                                 "CARGO_SEM_SALARIO from PROCURA_SALARIO_PERIODO(:PERIODO,:IDFUNC)"));
        q->setParam(QStringLiteral("PERIODO"), Data.date());
        q->setParam(QStringLiteral("IDFUNC"), qint64(Funcionario->ID));
        q->open();
        if (!q->next()
            || (q->isNull(QStringLiteral("SALARIO")) && q->isNull(QStringLiteral("DATA"))
                && q->isNull(QStringLiteral("CODTIPOSAL")))) {
            r.Data = Funcionario->DATA_ADMISSAO;  // no salary
            return r;
        }
        // a job title's salary the job title does not have is missing, never a salary of 0
        if (!q->isNull(QStringLiteral("CARGO_SEM_SALARIO")))
            throw ESalarioErroCadastro(QStringLiteral("O cargo ")
                                       + q->asString(QStringLiteral("CARGO_SEM_SALARIO")).trimmed()
                                       + QStringLiteral(" não tem salário cadastrado em ")
                                       + Data.date().toString(QStringLiteral("dd/MM/yyyy"))
                                       + QStringLiteral(": o salário do funcionário ") + Funcionario->CODIGO
                                       + QStringLiteral(" não foi encontrado."));
        r.Salario = q->asCurrency(QStringLiteral("SALARIO"));
        r.Data = q->isNull(QStringLiteral("DATA")) ? MinDateTime : TDateTime(q->asDate(QStringLiteral("DATA")));
        if (!q->isNull(QStringLiteral("DATARETROATIVA")))
            r.DataRetroativa = TDateTime(q->asDate(QStringLiteral("DATARETROATIVA")));
        if (q->isNull(QStringLiteral("CODTIPOSAL")))
            throw EFuncionarioTipoSalarioIncorreto(QStringLiteral("Funcionario:") + Funcionario->CODIGO
                                                   + QStringLiteral("Tipo de saláro incorreto"));
        const QString tipo = q->asString(QStringLiteral("CODTIPOSAL")).trimmed();
        r.Tipo = TTipoSalario(tipo == QLatin1String("P") ? int(tsProfessor) : tipo.toInt());
        r.Categoria = q->asString(QStringLiteral("COD_CATSEFIP")).trimmed();
        r.IDSindicato = Int64FieldWithNull(*q, QStringLiteral("ID_SINDICATOFUNC"));
        r.Existe = true;
    } catch (const EFolhaException&) {
        throw;
    } catch (const std::exception&) {
        throw ESalarioErroCadastro(QStringLiteral("Erro no cadastro de salario do funcionario: ") + Funcionario->CODIGO);
    }
    return r;
}

vcl::Currency TCalculo::GetValorSalario()
{
    if (!IsNaoDefinido(ValorSalario))
        return ValorSalario;
    const TRegistroSalario atual = LeRegistroSalario(DataFimReferencia);
    TSindicato* sindicato = nullptr;
    if (!IsNaoDefinido(atual.IDSindicato)) {
        sindicato = Folha->SindicatoCache->getSindicato(atual.IDSindicato);
        if (!sindicato)
            throw EFuncionarioSindicatoNaoEncontrado(QStringLiteral("Sindicato não encontrado no funcionário:")
                                                     + Funcionario->CODIGO);
    }
    vcl::Currency salario = atual.Salario;
    bool existe = atual.Existe;
    if (DataComplementoRetroativo.isDateTime()) {
        const TRegistroSalario retroativo = LeRegistroSalario(DataComplementoRetroativo);
        existe = retroativo.Existe;
        if (retroativo.Tipo != atual.Tipo || retroativo.Tipo == tsNenhum)
            throw ECalculoRetroativo(QStringLiteral("Um dos salários a complementar é de Tipo \rincompativel com o atual!"));
        salario = retroativo.Salario;
    }
    // Kept only once the whole record is read: a failed read leaves the salary to be read again.
    DataSalario = atual.Data;
    DataRetroativa = atual.DataRetroativa;
    TipoSalario = atual.Tipo;
    CadastroCategoriaSEFIP = atual.Categoria;
    Sindicato = sindicato;
    SalarioVariavel = vcl::Currency();
    ValorSalario = salario;
    // A salary of 0 is variable: worked out once the record is kept, since it reads the union and
    // the leaves of the calculation.
    if (existe && salario.isZero())
        SalarioVariavel = GetSalarioVariavel();
    return ValorSalario;
}

void TCalculo::ExcluirEventosTotalizadores()
{
    for (int64_t sistema : {4500, 4550, 4750, 2400, 2300}) {
        const int64_t id = EventosCache->GetEventobySISTEMA(sistema)->ID();
        for (int i = 0; i < Count(); ++i)
            if (TEvento* e = GetItems(i)->FindEvento(id))
                GetItems(i)->DeletaEvento(e);
    }
}

void TCalculo::SaveEventosMovimentoToDBAUX(vcl::Transaction*) {}

void TCalculo::CarregaEventosParaCalculo(bool ComImpostos, bool Recarrega)
{
    if (Recarrega) {
        DeleteAll();
        EventosLancados->LoadEventos2Calculo(this);
    }
    VerificaFerias();
    ContaDias();
    DistribuiDiasNosCentrosCusto();
    if (Recarrega) {
        EventosDaFerias.clear();
        if (CarregaFontesDoMes())
            Ferias->LoadEventos2Calculo(this);
        if (!GetnoMesDaRescisao())
            CarregaFontesDoFuncionario();
        else if (NaRescisao)
            CarregaEventosFixos();  // the 13th a termination pays takes them by its twelfths
        if (CarregaFontesDoMes() && !GetnoMesDaRescisao())
            GetAfastamentos()->LoadEventos2Calculo(this);
        // the stored termination enters the monthly payroll of the dismissal month
        if ((Tipo == tpMensal || Tipo == tpComplementoMensal) && Funcionario->DigitacaoRescisao)
            Funcionario->DigitacaoRescisao->LoadEventos2Calculo(this);
        if (!ListaMensalCalculos)
            ListaMensalCalculos = new TListaMensalCalculos(this);
        ListaMensalCalculos->LoadEventos2Calculo(this);
        if (Folha->CalcularMedia)
            CarregaEventosDeMedia(ListaEventosAssociados);
        CarregaEventosObrigatoriosCalculo();
        if (CarregaFontesDoMes())
            CarregaDescansoSobreVariaveis();
    }
    if (ComImpostos) {
        CarregaEventosObrigatoriosImpostos();
        CarregaEventosTotalizadores();
    }
}

void TCalculo::CarregaEventosFixos()
{
    // earlier sources win: the employee's fixed events over the company's
    if (TEventosFixosFuncionario* fixos = Funcionario->GetEventosFixos())
        fixos->LoadEventos2Calculo(this, ListaEventosAssociados);
    if (Funcionario->Empresa && Funcionario->Empresa->EventosFixos)
        Funcionario->Empresa->EventosFixos->LoadEventos2Calculo(this, ListaEventosAssociados);
}

void TCalculo::CarregaFontesDoFuncionario()
{
    CarregaEventosFixos();
    if (TSindicato* sindicato = GetSindicato(); sindicato && sindicato->CAS)
        sindicato->CAS->LoadEventos2Calculo(this, ListaEventosAssociados);
    // the kinds paid from the salary items, and the indemnified 13th and the vacation on termination
    const int tipo = Tipo;
    if ((tipo >= 2 && tipo <= 7) || (tipo >= 10 && tipo <= 15) || tipo == 17 || tipo == 18)
        if (TPensoes* pensoes = Funcionario->GetPensoes())
            pensoes->LoadEventos2Calculo(this);
}

void TCalculo::VerificaFerias()
{
    const TFerias* Ferias = GetFerias();
    if (Ferias->Count() == 0)
        return;
    if (Funcionario->GetDataAdmissao() > Ferias->GetItems(0)->Inicio)
        throw EFuncionarioDataAdmissaoFerias(QStringLiteral("Existe ferias anterior a data de admissão."));
    if (Ferias->GetItems(Ferias->Count() - 1)->Fim > Funcionario->DATA_DESLIGAMENTO)
        throw EFuncionarioDataDesligamentoFerias(QStringLiteral("Existe ferias posterior a data de desligamento."));
}

// The kinds paid over the days of a month bring its vacation and leave events in.
bool TCalculo::CarregaFontesDoMes() const
{
    switch (Tipo) {
    case tpMensal:
    case tpSemanal:
    case tpQuinzenal:
    case tpRescisao:
    case tpComplementoMensal:
    case tpComplementoSemanal:
    case tpComplementoQuinzenal:
    case tpComplementoRescisao: return true;
    default: return false;
    }
}

void TCalculo::ContaDias()
{
    const TCidade* cidade = Funcionario->Empresa->Cidade;
    const int D = DataReferencia.date().daysInMonth();
    const int M = GetDiasNoMes();
    const int T = cidade->TotalDias(DataInicioReferencia, DataFimReferencia);
    const int U = cidade->TotalDiasNaoUteis(DataInicioReferencia, DataFimReferencia);
    const int ferias = GetFerias()->TotalDias;
    const int feriasNaoUteis = Ferias->TotalDiasNaoUteis;
    const TAfastamentos* afastamentos = GetAfastamentos();
    const int afastamento = afastamentos->TotalDias;
    const int afastamentoNaoUteis = afastamentos->TotalDiasNaoUteis;
    // a leave over the whole month takes every day the month is counted with; a 31st is no day of
    // a month of 30
    int afastado = 0;
    for (int i = 0; i < afastamentos->Count(); ++i)
        afastado += DiasDoMesEntre(afastamentos->GetItems(i)->Inicio.date(), afastamentos->GetItems(i)->Fim.date());
    afastado = D <= afastamento ? M : std::min(afastado, M);
    // the days of a month counted with fewer days than the calendar's: the days past the last one
    // count as the last (admitted on the 31st of a month of 30 is one day, the 30th)
    int excedentes = D - M;
    const QDate inicio = DataInicioReferencia.date(), fim = DataFimReferencia.date();
    if (D > M && inicio.isValid() && fim.isValid() && !(fim < inicio) && inicio.year() == fim.year()
        && inicio.month() == fim.month())
        excedentes = T - (std::min(fim.day(), M) - std::min(inicio.day(), M) + 1);
    // a collective vacation's paid leave is salary of the month (CLT art. 140)
    DiasTrabalhados = vcl::Currency::fromInt(std::max(T - excedentes - ferias - afastado, 0)) + Ferias->DiasDeLicenca;
    DiasDoPeriodo = vcl::Currency::fromInt(T - excedentes);
    DiasNaoUteisTrabalhados = U - feriasNaoUteis - afastamentoNaoUteis;
    DiasNaoUteisDoPeriodo = U;
    // the working days are the calendar's, whatever days the month's salary counts (Lei 605/49)
    DiasUteisTrabalhados = std::max(T - ferias - afastamento, 0) - DiasNaoUteisTrabalhados;
    DiasUteisDoPeriodo = T - DiasNaoUteisDoPeriodo;
}

int TCalculo::DiasDoMesEntre(const QDate& I, const QDate& F)
{
    if (!I.isValid() || !F.isValid() || F < I)
        return 0;
    const int dias = int(I.daysTo(F)) + 1;
    if (GetTipoDiasMes() != tdm30Dias || I.year() != F.year() || I.month() != F.month())
        return dias;
    if (I.day() == 1 && F.day() == F.daysInMonth())
        return GetDiasNoMes();
    return std::max(std::min(F.day(), 30) - I.day() + 1, 0);
}

int64_t TCalculo::CentroCustoDoPeriodo()
{
    return Funcionario->CentroCustoEm(DataFimReferencia);
}

void TCalculo::DistribuiDiasNosCentrosCusto()
{
    if (Count() == 0) {
        GetCentroCusto(CentroCustoDoPeriodo());
    } else {
        vcl::Currency restante = DiasTrabalhados;
        int semDias = 0;
        QString lista;
        for (int i = 0; i < Count(); ++i) {
            const TCentroCusto* cc = GetItems(i);
            if (cc->Referencia > vcl::Currency()) {
                restante -= cc->Referencia;
            } else {
                ++semDias;
                lista += QStringLiteral("\r\t") + cc->CODIGO + QStringLiteral("-") + cc->NOME;
            }
        }
        // beside a vacation or a leave, days typed beyond those the period pays as salary would pay
        // the vacation's or the leave's days twice, taken back by negative lines: the clerk mends them
        const bool ausente = GetFerias()->TotalDias > 0 || GetAfastamentos()->TotalDias > 0;
        if (restante < vcl::Currency() && ausente && CarregaFontesDoMes())
            throw EFolhaError(QStringLiteral("Os dias dos centros de custo somam %1, mais que os %2 dias de salário do "
                                             "período (os demais são de férias ou de afastamento): corrija os dias dos "
                                             "centros de custo no lançamento.")
                                  .arg(ParteInteira(DiasTrabalhados - restante))
                                  .arg(ParteInteira(DiasTrabalhados)));
        const bool aceito = (restante == vcl::Currency() && semDias <= 1) || (Count() == 1 && semDias == 1);
        if (!aceito) {
            if (Count() > 1 && semDias > 1)
                throw ECentroCustoSemDiasInformados(
                    QStringLiteral("Os dias trabalhados dos seguintes centros de custo não estão definidos:") + lista);
            RegistraAviso(QStringLiteral("Total de dias em centros de custo não corresponde ")
                          + QStringLiteral("ao que o funcionario tem direito (")
                          + QString::number(ParteInteira(DiasTrabalhados)) + QStringLiteral(" dias)"));
        }
    }
    if (Count() == 1 && IsNaoDefinido(GetItems(0)->Referencia))
        GetItems(0)->setReferencia(DiasTrabalhados);
}

bool TCalculo::Calcula()
{
    if (SomenteLeitura)
        return false;
    LeVersao();
    const TMarcaCalculo marca(*this);
    try {
        CarregaEventosParaCalculo(true, true);
        const bool calculado = CalculaEventos(true, true, true, true);
        AvisaLancamentosSemValor();
        AvisaTabelasDoAno();
        return marca.Resultado(calculado);
    } catch (const EFolhaException& e) {
        RegistraErro(e.Message());
        return false;
    }
}

TCalculo::TMarcaCalculo::TMarcaCalculo(TCalculo& Calculo) : m_calculo(Calculo)
{
    if (m_calculo.ProfundidadeCalculo++ == 0)
        m_calculo.ErrosNoInicio = m_calculo.Funcionario->ErrosDeCalculo;
}

TCalculo::TMarcaCalculo::~TMarcaCalculo()
{
    --m_calculo.ProfundidadeCalculo;
}

bool TCalculo::TemErros() const
{
    return ErrosNoInicio >= 0 && Funcionario->ErrosDeCalculo != ErrosNoInicio;
}

void TCalculo::ProcessaSaldoNegativo()
{
    if (NaRescisao && (Tipo == tp13Salario || Tipo == tpComplemento13Salario))
        return;
    const vcl::Currency saldo = SomaLiquidos();
    if (!(saldo < vcl::Currency()))
        return;
    AddEvento2TodosCentrosCusto(EventosCache->GetIDEventoSistema(2400), {QStringLiteral("Proporcional"), false},
                                NaoDefinidoCurrency, -saldo, NaoDefinidoCurrency);
    RecalculaTotais();
}

vcl::Currency TCalculo::SomaLiquidos()
{
    vcl::Currency soma;
    for (TEvento* liquido : FindEventoBySistema(4750)) {
        vcl::Currency valor;
        if (LeValor(liquido, valor))
            soma += valor;
    }
    return soma;
}

void TCalculo::ArredondaLiquido(bool Dezena, int64_t Sistema)
{
    const vcl::Currency liquido = SomaLiquidos();
    if (!(liquido > vcl::Currency()))
        return;
    const vcl::Currency acima = Dezena ? vcl::Currency::fromInt(Ceil(TValorExato(liquido) / 10) * 10)
                                       : vcl::Currency::fromInt(Ceil(liquido));
    const vcl::Currency diferenca = acima - liquido;
    if (diferenca.isZero())
        return;
    AddEvento2TodosCentrosCusto(EventosCache->GetIDEventoSistema(Sistema), {QStringLiteral("Proporcional"), false},
                                NaoDefinidoCurrency, diferenca < vcl::Currency() ? -diferenca : diferenca,
                                NaoDefinidoCurrency);
    RecalculaTotais();
}

void TCalculo::ArredondaPelaEmpresa(int64_t Sistema)
{
    const uint8_t tipo = Funcionario->Empresa->TipoArredondamento;
    if (tipo == 1 || tipo == 2)
        ArredondaLiquido(tipo == 2, Sistema);
}

void TCalculo::RecalculaTotais()
{
    for (int64_t sistema : {4500, 4550, 4750})
        for (TEvento* total : FindEventoBySistema(sistema)) {
            try {
                total->RefreshValor();
            } catch (const EFolhaException& e) {
                RegistraExcecao(e);
            }
        }
}

// --- the stored movement ------------------------------------------------------------------------

TLinhaMovimento LinhaMovimento(TEvento* Evento)
{
    TLinhaMovimento linha;
    const vcl::Currency base = Evento->GetvalorBaseEvento();
    const int64_t sistema = Evento->IDEventoSistema();
    const bool sempre = sistema == 1950 || sistema == 4500 || sistema == 4550 || sistema == 4750;
    linha.Gravada = base > vcl::Currency() || sempre;
    if (Evento->EstadoEvento() == ecCalculado) {
        const vcl::Currency valor = Evento->GetValor();
        linha.Valor = ValueWithNaoDefinido(valor);
        linha.Gravada = linha.Gravada || valor != vcl::Currency() || dynamic_cast<TEventoIRRF*>(Evento);
    }
    linha.ValorBase = ValueWithNaoDefinido(base);
    return linha;
}

EErroExecucaoSQL ErroAoRecuperarEventos(const std::exception& Causa)
{
    return EErroExecucaoSQL(QStringLiteral("Erro ao recuperar eventos.\r  ") + QString::fromUtf8(Causa.what()));
}

void TraduzVersaoRecusada(const vcl::DatabaseError& Erro)
{
    if (auto* e = dynamic_cast<const vcl::UserExceptionError*>(&Erro);
        e && e->exceptionName().compare(QLatin1String("E_CALCULO_ALTERADO"), Qt::CaseInsensitive) == 0)
        // the database says what the other store changed when it is more than launches or movement
        throw vcl::RecordChangedError(e->message().trimmed().isEmpty()
                                          ? QStringLiteral("Registro não encontrado ou alterado por outro usuário.")
                                          : e->message().trimmed(),
                                      e->codes(), e->sqlCode());
}

void TCalculo::LeVersao()
{
    if (!IsNaoDefinido(Versao) || !Funcionario || !DataLink)
        return;
    // the dependants of the period come with it, when not read yet: one statement less for each
    // employee of a run; should their registers fail, they are read apart later, with the message
    // that names the register
    if (DependentesImpostoRenda == -1 && DataFimReferencia.isDateTime()) {
        try {
            auto q = DataLink->GetaQuery();
            q->setSql(QStringLiteral(
                "select (select VERSAO from FP_VERSAO_CALCULO where ID_FUNC_SADE = :IDFUNC), "
                "(select Qtd_Dep_IR from DEPENDENTES_IR(:IDFUNC, :PERIODO)), "
                "(select Qtd_Dep_SF from DEPENDENTES_SF(:IDFUNC, :PERIODO)) from RDB$DATABASE"));
            q->setParam(QStringLiteral("IDFUNC"), qint64(Funcionario->ID));
            q->setParam(QStringLiteral("PERIODO"), DataFimReferencia.date());
            q->open();
            q->next();
            Versao = q->value(0).isNull() ? 0 : q->value(0).toLongLong();  // never stored: none yet
            DependentesImpostoRenda = q->value(1).toInt();  // a null count reads 0
            DependentesSalarioFamilia = q->value(2).toInt();
            DataDependentes = DataFimReferencia;
            return;
        } catch (const vcl::DatabaseError&) {
        }
    }
    auto q = DataLink->GetaQuery();
    q->setSql(QStringLiteral("select VERSAO from FP_VERSAO_CALCULO where ID_FUNC_SADE = :ID_FUNC_SADE"));
    q->setParam(QStringLiteral("ID_FUNC_SADE"), qint64(Funcionario->ID));
    q->open();
    Versao = q->next() ? q->asInt64(QStringLiteral("VERSAO")) : 0;  // never stored: none yet
    q->close();
}

const QString TCalculo::SqlGetMovimento = QStringLiteral(
    "select ID_CENTRO_CUSTO, ID_EVENTO, REFERENCIA, VALOR, VALOR_BASE, ID, CALCULA_COMPLEMENTOS, DATAPAGAMENTO, CREF "
    "from GET_MOVIMENTO(:SEQUENCIA, :COMPLEMENTO, :DATA_REF, :ID_FUNC_SADE, :TP_PAGAMENTO)");

namespace {

// The lines go to the database in blocks: Firebird 3 has no batch interface, so one prepared
// EXECUTE BLOCK inserts a whole block, one statement per block size met. A block holds the
// monthly movement of an employee in two cost centres, so that his store is one statement.
constexpr int LinhasPorBloco = 64;

struct LinhaGravada {
    QVariant CentroCusto, Evento, Referencia;
    TLinhaMovimento Linha;
};

// A block of Linhas lines: the first one also starts the movement (INIT_GRAVACAO_MOVIMENTO) and
// returns its id, so that a store of up to a block of lines is one statement; the others insert
// under the id M.
QString blocoDeLinhas(int Linhas, bool Primeiro)
{
    QStringList parametros;
    QString corpo;
    if (Primeiro) {
        parametros << QStringLiteral("NUMERO INTEGER = :NUMERO, TP_PAGAMENTO VARCHAR(5) = :TP_PAGAMENTO, "
                                     "SEQUENCIA INTEGER = :SEQUENCIA, COMPLEMENTO CHAR(1) = :COMPLEMENTO, "
                                     "ID_FUNC_SADE BIGINT = :ID_FUNC_SADE, DATA_REF DATE = :DATA_REF, "
                                     "DATAPAGAMENTO DATE = :DATAPAGAMENTO, CALCULA_COMPLEMENTOS CHAR(1) = "
                                     ":CALCULA_COMPLEMENTOS, IDOLD BIGINT = :IDOLD, VERSAO_LIDA BIGINT = :VERSAO_LIDA");
        corpo = QStringLiteral("SELECT ID, VERSAO FROM INIT_GRAVACAO_MOVIMENTO(:NUMERO, :TP_PAGAMENTO, :SEQUENCIA, "
                               ":COMPLEMENTO, :ID_FUNC_SADE, :DATA_REF, :DATAPAGAMENTO, :CALCULA_COMPLEMENTOS, :IDOLD, "
                               ":VERSAO_LIDA) INTO :M, :V;\n");
    } else {
        parametros << QStringLiteral("M BIGINT = :M");
    }
    for (int i = 0; i < Linhas; ++i) {
        parametros << QStringLiteral("C%1 BIGINT = :C%1, E%1 BIGINT = :E%1, R%1 NUMERIC(9,2) = :R%1, "
                                     "V%1 NUMERIC(18,2) = :V%1, B%1 NUMERIC(18,2) = :B%1")
                          .arg(i);
        corpo += QStringLiteral("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_CENTRO_CUSTO, ID_EVENTO, REFERENCIA, "
                                "VALOR, VALOR_BASE) VALUES (:M, :C%1, :E%1, :R%1, :V%1, :B%1);\n")
                     .arg(i);
    }
    if (Primeiro)
        return QStringLiteral("EXECUTE BLOCK (") + parametros.join(QStringLiteral(", ")) +
               QStringLiteral(") RETURNS (M BIGINT, V BIGINT) AS\nBEGIN\n") + corpo + QStringLiteral("SUSPEND;\nEND");
    return QStringLiteral("EXECUTE BLOCK (") + parametros.join(QStringLiteral(", ")) + QStringLiteral(") AS\nBEGIN\n") +
           corpo + QStringLiteral("END");
}

// The parameters of line i of a block (C, E, R, V and B with its number), named once per thread.
const std::array<QString, 5>& nomesDaLinha(int i)
{
    thread_local std::vector<std::array<QString, 5>> nomes;
    while (int(nomes.size()) <= i) {
        const QString k = QString::number(nomes.size());
        nomes.push_back({QLatin1Char('C') + k, QLatin1Char('E') + k, QLatin1Char('R') + k, QLatin1Char('V') + k,
                         QLatin1Char('B') + k});
    }
    return nomes[size_t(i)];
}

// Starts the movement with the first block of lines and writes the rest; the movement's id, not
// defined when the procedure removed it (no events), and in Versao the version the store makes.
int64_t gravaLinhas(vcl::Transaction& Transacao, const std::function<void(vcl::Query&)>& Cabecalho,
                    const std::vector<LinhaGravada>& Linhas, int64_t& Versao)
{
    std::map<std::pair<int, bool>, std::unique_ptr<vcl::Query>> blocos;
    int64_t id = NaoDefinido;
    size_t inicio = 0;
    do {
        const bool primeiro = inicio == 0;
        const int n = int(std::min<size_t>(LinhasPorBloco, Linhas.size() - inicio));
        std::unique_ptr<vcl::Query>& bloco = blocos[{n, primeiro}];
        if (!bloco) {
            // the text of each size is written once per thread, not once per employee of a run
            thread_local std::map<std::pair<int, bool>, QString> textos;
            QString& texto = textos[{n, primeiro}];
            if (texto.isEmpty())
                texto = blocoDeLinhas(n, primeiro);
            bloco = std::make_unique<vcl::Query>(Transacao, texto);
        }
        if (primeiro)
            Cabecalho(*bloco);
        else
            bloco->setParam(QStringLiteral("M"), qint64(id));
        for (int i = 0; i < n; ++i) {
            const LinhaGravada& l = Linhas[inicio + i];
            const std::array<QString, 5>& nome = nomesDaLinha(i);
            bloco->setParam(nome[0], l.CentroCusto);
            bloco->setParam(nome[1], l.Evento);
            bloco->setParam(nome[2], l.Referencia);
            bloco->setParam(nome[3], l.Linha.Valor);
            bloco->setParam(nome[4], l.Linha.ValorBase);
        }
        if (primeiro) {
            const TFechaQuery fecha(*bloco);
            bloco->open();
            if (bloco->next()) {
                id = Int64FieldWithNull(*bloco, QStringLiteral("M"));
                Versao = Int64FieldWithNull(*bloco, QStringLiteral("V"));
            }
        } else {
            bloco->execute();
        }
        inicio += n;
    } while (inicio < Linhas.size());
    return id;
}

}  // namespace

void TCalculo::ParametrosDoMovimento(vcl::Query& Query, bool ComPagamento) const
{
    Query.setParam(QStringLiteral("TP_PAGAMENTO"), GetCodigoFromTipoPagamento(Tipo));
    Query.setParam(QStringLiteral("SEQUENCIA"), Sequencia);
    Query.setParam(QStringLiteral("COMPLEMENTO"), GetComplementoFromTipoPagamento(Tipo));
    Query.setParam(QStringLiteral("ID_FUNC_SADE"), qint64(Funcionario->ID));
    Query.setParam(QStringLiteral("DATA_REF"), DataReferencia.date());
    if (ComPagamento) {
        Query.setParam(QStringLiteral("DATAPAGAMENTO"),
                       DataPagamento.isDateTime() ? QVariant(DataPagamento.date()) : QVariant());
        Query.setParam(QStringLiteral("CALCULA_COMPLEMENTOS"), ValueWithNaoDefinido(CalculaComplementos));
    }
}

namespace {

// Another user holds the movement's row, or is creating the same movement: two new movements meet
// on the movement's key, which no one else's store can touch.
void TraduzConflito(const vcl::DatabaseError& e)
{
    TraduzVersaoRecusada(e);
    if (dynamic_cast<const vcl::LockConflictError*>(&e) || dynamic_cast<const vcl::UniqueKeyError*>(&e))
        throw EGravacaoMovimentoLockError(QStringLiteral("Outro usuário está criando ou alterando este calculo!"));
}

}  // namespace

void TCalculo::GravaNoBanco(vcl::Transaction* Transacao, bool UmComando,
                            const std::function<void(vcl::Transaction&)>& Escrita)
{
    if (!Transacao && Folha && Folha->GravacaoEmLote) {
        try {
            Folha->GravacaoEmLote->Grava(Escrita, UmComando);
        } catch (const vcl::DatabaseError& e) {
            TraduzConflito(e);
            throw;
        }
        return;
    }
    std::unique_ptr<vcl::Transaction> propria;
    if (!Transacao) {
        propria = std::make_unique<vcl::Transaction>(DataLink->Database());
        Transacao = propria.get();
    }
    const auto desfaz = [Transacao] {
        if (Transacao->isActive())
            Transacao->rollback();
    };
    try {
        if (!Transacao->isActive())
            Transacao->start();
        Escrita(*Transacao);
        if (propria)
            Transacao->commit();
        else
            Transacao->commitRetaining();
    } catch (const vcl::DatabaseError& e) {
        desfaz();
        TraduzConflito(e);
        throw;
    } catch (...) {
        desfaz();
        throw;
    }
}

void TCalculo::SaveEventosMovimentoToDB(vcl::Transaction* Transacao)
{
    GravaMovimento(Transacao, {});
}

void TCalculo::SaveLancamentosEMovimentoToDB(vcl::Transaction* Transacao)
{
    const QScopedValueRollback<bool> comLancamentos(m_comLancamentos, true);
    SaveEventosMovimentoToDB(Transacao);
}

void TCalculo::GravaMovimento(vcl::Transaction* Transacao, const std::function<void(vcl::Transaction&)>& Antes)
{
    if (TemErros())
        throw ECalculoComErros(QStringLiteral("O calculo de ") + Funcionario->GetDescricao()
                               + QStringLiteral(" tem erros e não foi gravado!"));
    const int64_t anterior = ID;
    VersaoGravada = NaoDefinido;
    try {
        std::vector<LinhaGravada> linhas;
        for (int i = 0; i < Count(); ++i) {
            const TCentroCusto* cc = GetItems(i);
            for (int j = 0; j < cc->Count(); ++j) {
                TEvento* e = cc->GetItems(j);
                TLinhaMovimento linha = LinhaMovimento(e);
                if (linha.Gravada)
                    linhas.push_back({ValueWithNaoDefinido(e->IDcc()), ValueWithNaoDefinido(e->ID()),
                                      ValueWithNaoDefinido(e->Referencia()), std::move(linha)});
            }
        }
        // the movement alone, in one block: the store is that one statement
        const bool umComando = !m_comLancamentos && !Antes && linhas.size() <= size_t(LinhasPorBloco);
        GravaNoBanco(Transacao, umComando, [this, &Antes, &linhas](vcl::Transaction& t) {
            if (m_comLancamentos)
                EventosLancados->SaveEventosLancamentoToDB(&t);
            if (Antes)
                Antes(t);
            ID = gravaLinhas(t,
                             [this](vcl::Query& inicio) {
                                 inicio.setParam(QStringLiteral("NUMERO"), TotalEventosCount());  // the skipped events too
                                 ParametrosDoMovimento(inicio, true);
                                 inicio.setParam(QStringLiteral("IDOLD"), ValueWithNaoDefinido(ID));
                                 inicio.setParam(QStringLiteral("VERSAO_LIDA"), ValueWithNaoDefinido(Versao));
                             },
                             linhas, VersaoGravada);
            SaveEventosMovimentoToDBAUX(&t);
        });
    } catch (...) {
        ID = anterior;  // nothing of this store remains
        VersaoGravada = NaoDefinido;
        throw;
    }
    // the next store of this calculation follows its own
    Versao = VersaoGravada;
}

void TCalculo::LoadEventosMovimentoFromDB(vcl::Query* Query)
{
    if (!Query && !SomenteLeitura)
        LeVersao();
    DeleteAll();
    ErrosNoInicio = -1;  // what is stored was stored without errors
    std::unique_ptr<vcl::Query> propria;
    if (!Query) {
        propria = DataLink->GetaQuery();
        propria->setSql(SqlGetMovimento);
        Query = propria.get();
    }
    TFechaQuery fecha(*Query);
    try {
        Query->setParam(QStringLiteral("SEQUENCIA"), Sequencia);
        Query->setParam(QStringLiteral("COMPLEMENTO"), GetComplementoFromTipoPagamento(Tipo));
        Query->setParam(QStringLiteral("DATA_REF"), DataReferencia.date());
        Query->setParam(QStringLiteral("ID_FUNC_SADE"),
                        qint64(IsNaoDefinido(VinculoAnterior) ? Funcionario->ID : VinculoAnterior));
        Query->setParam(QStringLiteral("TP_PAGAMENTO"), qint64(GetIDFromTipoPagamento(Tipo)));
        Query->open();
        bool primeira = true;
        while (Query->next()) {
            if (primeira) {
                ID = Query->asInt64(QStringLiteral("ID"));
                CalculaComplementos = Query->asString(QStringLiteral("CALCULA_COMPLEMENTOS")) == QLatin1String("S");
                DataPagamento = Query->isNull(QStringLiteral("DATAPAGAMENTO"))
                                    ? MinDateTime
                                    : TDateTime(Query->asDate(QStringLiteral("DATAPAGAMENTO")));
                primeira = false;
            }
            const int64_t idcc = Int64FieldWithNull(*Query, QStringLiteral("ID_CENTRO_CUSTO"));
            if (AddEvento(Query->asInt64(QStringLiteral("ID_EVENTO")), idcc,
                          CurrencyFieldWithNull(*Query, QStringLiteral("REFERENCIA")),
                          CurrencyFieldWithNull(*Query, QStringLiteral("VALOR")),
                          CurrencyFieldWithNull(*Query, QStringLiteral("VALOR_BASE")), NaoDefinidoCurrency))
                FindCentroCusto(idcc)->setReferencia(CurrencyFieldWithNull(*Query, QStringLiteral("CREF")));
        }
    } catch (const std::exception& e) {
        throw ErroAoRecuperarEventos(e);
    }
}

void TCalculo::LoadEventosMovimento(const TCalculo& Pago)
{
    DeleteAll();
    ErrosNoInicio = -1;  // what is stored was stored without errors
    ID = Pago.ID;
    CalculaComplementos = Pago.CalculaComplementos;
    DataPagamento = Pago.DataPagamento;
    for (int i = 0; i < Pago.Count(); ++i) {
        const TCentroCusto* cc = Pago.GetItems(i);
        for (int k = 0; k < cc->Count(); ++k) {
            const TEvento* e = cc->GetItems(k);
            if (AddEvento(e->ID(), cc->ID, e->Referencia(), e->ReadFValor(), e->ReadFvalorBaseEvento(), NaoDefinidoCurrency))
                FindCentroCusto(cc->ID)->setReferencia(cc->Referencia);
        }
    }
}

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

TFerias* TCalculo::GetFerias()
{
    if (!Ferias) {
        Ferias = new TFerias(this);
        FeriasDeFora = false;
        Ferias->LoadData();
    }
    return Ferias;
}

QString TCalculo::GetDescricao() const
{
    return DescricaoPagamento(Tipo) + QStringLiteral(" (Ref:") + DataReferencia.date().toString(QStringLiteral("MM/yyyy")) +
           QStringLiteral(" Seq:") + QString::number(Sequencia) + QStringLiteral(")");
}

vcl::Currency TCalculo::GetValorSalarioVariavel()
{
    LeSalario();
    return SalarioVariavel;
}

namespace {

bool mesmoMes(const TDateTime& a, const TDateTime& b)
{
    return a.date().year() == b.date().year() && a.date().month() == b.date().month();
}

}  // namespace

bool TCalculo::GetnoMesDaRescisao()
{
    const bool tipo = (Tipo >= tpAdiantamento && Tipo <= tp13Salario)
                      || (Tipo >= tpComplementoAdiantamento && Tipo <= tpComplemento13Salario);
    // a kind without a termination (the partner, the self-employed) is paid its leaving month by
    // the month's payroll
    return Funcionario->DATA_DESLIGAMENTO.isDateTime() && mesmoMes(DataReferencia, Funcionario->DATA_DESLIGAMENTO)
           && !Funcionario->FLAG_TRANSFERIDO && tipo && Funcionario->Direitos().Rescisao;
}

bool TCalculo::GetnoMesDeAdmissao()
{
    const bool tipo = Tipo == tpMensal || Tipo == tpSemanal || Tipo == tpQuinzenal || Tipo == tpComplementoMensal
                      || Tipo == tpComplementoSemanal || Tipo == tpComplementoQuinzenal;
    return mesmoMes(DataReferencia, Funcionario->DATA_ADMISSAO) && !Funcionario->FLAG_TRANSFERIDO && tipo;
}

const TPeriodoDoSalario* TCalculo::PeriodoFechado()
{
    if (Tipo != tpMensal)
        return nullptr;
    const TPeriodoDoSalario* periodo = PeriodoDoSalario(GetTipoSalario());
    return periodo && periodo->ImpostosDoMes == Tipo ? periodo : nullptr;
}

TPagoNoPeriodo TCalculo::PagoNosPeriodos(const TEvento& Imposto)
{
    const TPeriodoDoSalario* periodo = PeriodoFechado();
    if (!periodo || !Imposto.EventosDeDependencia())
        return {};
    const TCentroCusto* cc = nullptr;
    for (int i = 0; i < Count() && !cc; ++i)
        if (GetItems(i)->FindEvento(Imposto.ID()) == &Imposto)
            cc = GetItems(i);
    if (!cc)
        return {};
    const std::map<int64_t, TPagoNoPeriodo> pago = Funcionario->GetCalculoCache()->PagamentosFeitos().PagoNosPeriodos(
        DataReferencia, *periodo, *Imposto.EventosDeDependencia(), Imposto.ID());
    TPagoNoPeriodo doCentro;
    if (const auto proprio = pago.find(cc->ID); proprio != pago.end())
        doCentro = proprio->second;
    // the first cost centre holding the tax takes what was paid where the closing has no instance
    int primeiro = 0;
    while (primeiro < Count() && !GetItems(primeiro)->FindEvento(Imposto.ID()))
        ++primeiro;
    if (primeiro < Count() && GetItems(primeiro) == cc)
        for (const auto& [centro, parte] : pago) {
            const TCentroCusto* outro = FindCentroCusto(centro);
            if (!outro || !outro->FindEvento(Imposto.ID()))
                doCentro += parte;
        }
    return doCentro;
}

bool TCalculo::TemEventoDaLista(TListaEventosAssociados* Lista)
{
    if (!EventosLancados)
        return false;
    for (int i = 0; i < Lista->Count(); ++i)
        if (EventosLancados->HaveEvento(Lista->GetValue(i)))
            return true;
    return false;
}

bool TCalculo::GetTemAtraso()
{
    return TemEventoDaLista(Folha->Lista1050);
}

bool TCalculo::GetTemFaltas()
{
    return TemEventoDaLista(Folha->Lista1100);
}

TListaEventos TCalculo::FindEventoBySistema(int64_t IDEventoSistema)
{
    return FindEventos(EventosCache->GetEventobySISTEMA(IDEventoSistema)->ID());
}

bool TCalculo::HaveEventosBySistema(int64_t IDEventoSistema)
{
    return HaveEvento(EventosCache->GetEventobySISTEMA(IDEventoSistema)->ID());
}

void TCalculo::AddEvento2TodosCentrosCusto(int64_t IDEvento, const QVariantList& Propriedades, vcl::Currency Referencia,
                                           vcl::Currency Valor, vcl::Currency ValorBase, vcl::Currency ValorParaComposicao)
{
    if (HaveEvento(IDEvento))
        return;
    Distribui([IDEvento](TCentroCusto* cc) { return cc->AddEvento(IDEvento); }, Propriedades, Referencia, Valor,
              ValorBase, ValorParaComposicao);
}

void TCalculo::AddEventoSistema2TodosCentrosCusto(int64_t IDEventoSistema, const QVariantList& Propriedades,
                                                  vcl::Currency Referencia, vcl::Currency Valor, vcl::Currency ValorBase)
{
    if (HaveEventosBySistema(IDEventoSistema))
        return;
    Distribui([IDEventoSistema](TCentroCusto* cc) { return cc->AddEventobySISTEMA(IDEventoSistema); }, Propriedades,
              Referencia, Valor, ValorBase, NaoDefinidoCurrency);
}

void TCalculo::Distribui(const std::function<TEvento*(TCentroCusto*)>& Adiciona, const QVariantList& Propriedades,
                         vcl::Currency Referencia, vcl::Currency Valor, vcl::Currency ValorBase,
                         vcl::Currency ValorParaComposicao)
{
    // What the cost centres before the last received of each amount: the last takes the rest.
    vcl::Currency partilhadoReferencia, partilhadoBase, partilhadoValor, partilhadoComposicao, partilhadoMensal;
    double partilhadoIndice = 0;
    const int ultimo = Count() - 1;
    for (int i = 0; i <= ultimo; ++i) {
        TCentroCusto* cc = GetItems(i);
        TEvento* e = Adiciona(cc);
        if (!e)
            continue;
        e->setaPropriedades(Propriedades);
        if (e->DistribuicaoCentroCusto() == dccValorIntegral) {
            EscreveInformados(e, Referencia, Valor, ValorBase, NaoDefinidoCurrency);
            if (Informado(ValorParaComposicao))
                e->SetValorParaComposicao(ValorParaComposicao);
        } else {
            const auto p = [e](vcl::Currency x) { return e->Proporcional() ? RoundTo(e->AplicaProporcionalidade(x), 2) : x; };
            const auto parte = [&](vcl::Currency total, vcl::Currency& partilhado) {
                const vcl::Currency v = i < ultimo ? cc->CalculaValorProporcional(total) : total - partilhado;
                partilhado += v;
                return v;
            };
            if (Informado(Referencia))
                e->SetReferencia(e->ReferenciaIsConstant() ? p(Referencia) : parte(p(Referencia), partilhadoReferencia));
            if (Informado(ValorBase))
                e->SetvalorBaseEvento(parte(p(ValorBase), partilhadoBase));
            if (Informado(Valor))
                e->SetValor(parte(p(Valor), partilhadoValor));
            // a month's amount paid by its days still is the month's amount in an hour's value
            if (Informado(Valor) && e->Proporcional())
                e->SetValorMensal(parte(Valor, partilhadoMensal));
            if (!Informado(Referencia) && !Informado(Valor)) {
                const double indice = e->Proporcional()
                                          ? e->AplicaProporcionalidade(vcl::Currency::fromDouble(e->Indice())).toDouble()
                                          : e->Indice();
                const double v = i < ultimo ? cc->CalculaValorProporcionalDouble(indice) : indice - partilhadoIndice;
                partilhadoIndice += v;
                e->SetIndice(v);
            }
            // what the event gives the bases is shared as its value is: a whole in every cost
            // centre would tax the whole once per cost centre
            if (Informado(ValorParaComposicao))
                e->SetValorParaComposicao(parte(p(ValorParaComposicao), partilhadoComposicao));
            e->SetEventoRateadoNosCentrosCusto(true);
        }
    }
}

vcl::Currency TCalculo::ParteDoCentroCusto(const TCentroCusto* CentroCusto, int64_t IDEvento, vcl::Currency Inteiro) const
{
    std::vector<const TCentroCusto*> centros;
    bool porDias = true;
    vcl::Currency dias;
    for (int i = 0; i < Count(); ++i) {
        const TCentroCusto* cc = GetItems(i);
        if (cc != CentroCusto && !cc->FindEvento(IDEvento))
            continue;
        centros.push_back(cc);
        porDias = porDias && !IsNaoDefinido(cc->Referencia) && cc->Referencia > vcl::Currency();
        if (porDias)
            dias += cc->Referencia;
    }
    if (centros.size() <= 1 || IsNaoDefinido(Inteiro))
        return Inteiro;
    const auto parte = [&](const TCentroCusto* cc) {
        return porDias ? (TValorExato(Inteiro) * cc->Referencia / dias).Arredonda(2)
                       : (TValorExato(Inteiro) / int64_t(centros.size())).Arredonda(2);
    };
    if (centros.back() != CentroCusto)
        return parte(CentroCusto);
    vcl::Currency resto = Inteiro;
    for (size_t i = 0; i + 1 < centros.size(); ++i)
        resto -= parte(centros[i]);
    return resto;
}

TDateTime TCalculo::MesDoPagamento(const TDateTime& Referencia) const
{
    return Funcionario->Empresa->TipoRegime == 1 ? IncMonth(Referencia) : Referencia;
}

void TCalculo::checkDataPagamento()
{
    if (Tipo != tpMensal && Tipo != tpSemanal && Tipo != tpQuinzenal && Tipo != tpComplementoMensal
        && Tipo != tpComplementoSemanal && Tipo != tpComplementoQuinzenal)
        return;
    const bool caixa = Funcionario->Empresa->TipoRegime == 1;
    if (mesmoMes(MesDoPagamento(DataReferencia), DataPagamento))
        return;
    RegistraAviso(caixa ? QStringLiteral("Conflito entre a data de pagamento e o regime de caixa da empresa do "
                                         "funcionário!")
                        : QStringLiteral("Conflito entre a data de pagamento e o regime de competência da empresa "
                                         "do funcionário!"));
}

void TCalculo::RegistraAviso(const QString& Mensagem)
{
    Folha->Critica->Aviso(PrefixoMensagem + GetDescricao() + QStringLiteral("\r") + Mensagem, Funcionario->ID,
                          Funcionario->GetDescricao(), Funcionario->Empresa->ID, Funcionario->Empresa->GetDescricao());
}

void TCalculo::RegistraErro(const QString& Mensagem)
{
    ++Funcionario->ErrosDeCalculo;
    Folha->Critica->Erro(PrefixoMensagem + GetDescricao() + QStringLiteral("\r") + Mensagem, Funcionario->ID,
                         Funcionario->GetDescricao(), Funcionario->Empresa->ID, Funcionario->Empresa->GetDescricao());
}

void TCalculo::RegistraExcecao(const EFolhaException& Excecao)
{
    if (dynamic_cast<const EFolhaWarning*>(&Excecao))
        RegistraAviso(Excecao.Message());
    else
        RegistraErro(Excecao.Message());
}

namespace {
// "0010 - HORAS EXTRAS 50%, 0011 - ..." of the events a definition is composed of.
QString EventosDaBase(const TEvento& Evento, TEventosCache* Cache)
{
    QStringList nomes;
    const TEventosDeDependencia* base = Evento.EventosDeDependencia();
    for (int i = 0; base && Cache && i < base->Count(); ++i)
        if (const TEvento* parte = Cache->GetEvento(base->GetItems(i)->IDEvento))
            nomes << parte->codigo() + QStringLiteral(" - ") + parte->Descricao();
    return nomes.join(QStringLiteral(", "));
}

// Why an event computed by its formula came to nothing, in the clerk's words.
QString MotivoSemValor(const TEvento& Evento, TEventosCache* Cache)
{
    const bool porReferencia = Evento.Tipo() != teValor;
    if (porReferencia && (IsNaoDefinido(Evento.Referencia()) || Evento.Referencia().isZero()))
        return QStringLiteral("a referência lançada é zero.");
    const TEventosDeDependencia* base = Evento.EventosDeDependencia();
    if (base && base->Count() > 0) {
        const QString nomes = EventosDaBase(Evento, Cache);
        const TEventosComposicao* presentes = Evento.EventosComposicao();
        if (!presentes || presentes->Count() == 0)
            return QStringLiteral("nenhum evento da sua base (%1) faz parte deste cálculo.").arg(nomes);
        return QStringLiteral("a sua base (%1) está zerada neste cálculo.").arg(nomes);
    }
    if (Evento.ReadFvalorBaseEvento().isZero())
        return QStringLiteral("o evento não tem base de cálculo (nem composição, nem valor na tabela de valores).");
    return QStringLiteral("a fórmula do evento resultou em zero.");
}
}  // namespace

void TCalculo::AvisaTabelasDoAno(const TDateTime& Ate)
{
    const TDateTime data = Ate.isDateTime() ? Ate : DataReferencia;
    if (!EventosCache || !data.isDateTime())
        return;
    const int ano = data.date().year();
    const std::pair<int64_t, QString> tabelas[] = {{900, QStringLiteral("INSS")},
                                                   {1900, QStringLiteral("salário mínimo")}};
    for (const auto& [sistema, nome] : tabelas) {
        const TEvento* evento = EventosCache->GetEventoConfigurado(sistema);
        const TEventoFaixas* faixas = evento ? evento->FaixasValores() : nullptr;
        if (!faixas || faixas->Count() == 0)
            continue;
        const TEventoFaixa* ultima = faixas->GetItems(faixas->Count() - 1);
        if (!(ultima->Data.date().year() < ano))
            continue;
        RegistraAviso(QStringLiteral("Calculado com a tabela de %1 de %2, a última cadastrada: a de %3 ainda não está no "
                                     "banco de dados. Quando o Atualizador trouxer a tabela nova, calcule o mês "
                                     "novamente.")
                          .arg(nome, ultima->Data.date().toString(QStringLiteral("dd/MM/yyyy")), QString::number(ano)));
    }
}

void TCalculo::AvisaLancamentosSemValor()
{
    if (!EventosLancados)
        return;
    std::vector<int64_t> ditos;
    for (int i = 0; i < EventosLancados->Count(); ++i) {
        const TCentroCusto* lancado = EventosLancados->GetItems(i);
        for (int j = 0; j < lancado->Count(); ++j) {
            const TEvento* lancamento = lancado->GetItems(j);
            // a typed value is the clerk's own, zero or not
            if (lancamento->EstadoEvento() == ecCalculado
                || std::find(ditos.begin(), ditos.end(), lancamento->ID()) != ditos.end())
                continue;
            const TListaEventos instancias = FindEventos(lancamento->ID());
            // a system class with a rule of its own says itself why it has nothing
            if (instancias.empty() || instancias.front()->RegraPropria())
                continue;
            vcl::Currency total;
            bool calculado = true;
            for (const TEvento* e : instancias) {
                calculado = calculado && e->EstadoEvento() == ecCalculado;
                total += OuZero(e->ReadFValor());
            }
            // one that failed has its error in the log already
            if (!calculado || !total.isZero())
                continue;
            ditos.push_back(lancamento->ID());
            const TEvento& e = *instancias.front();
            RegistraAviso(QStringLiteral("O lançamento do evento %1 - %2 não gerou valor: %3")
                              .arg(e.codigo(), e.Descricao(), MotivoSemValor(e, EventosCache)));
        }
    }
}

// Lei 605/49 art. 7 and Súmula 172 TST: the weekly rest and the holidays are paid on the overtime
// and the other variable earnings of the month, whether or not the clerk launched the rest pay.
void TCalculo::CarregaDescansoSobreVariaveis()
{
    std::set<int64_t> comDescanso;
    const TListaEventosAssociados* descansos = Folha ? Folha->Lista1650 : nullptr;
    for (int d = 0; descansos && d < descansos->Count(); ++d) {
        const int64_t descanso = descansos->GetValue(d);
        const TEvento* definicao = EventosCache->GetEvento(descanso);
        if (!definicao)
            continue;
        const TEventosDeDependencia* base = EventosCache->ComposicaoCache->GetComposicao(definicao);
        for (int b = 0; b < base->Count(); ++b)
            comDescanso.insert(base->GetItems(b)->IDEvento);
        for (int i = 0; i < Count(); ++i) {
            TCentroCusto* centro = GetItems(i);
            if (centro->HaveEvento(descanso))
                continue;
            for (int j = 0; j < centro->Count(); ++j)
                if (base->FindEvento(centro->GetItems(j)->ID())) {
                    centro->AddEvento(descanso);
                    break;
                }
        }
    }
    const TListaEventosAssociados* extras = Folha ? Folha->Lista1400 : nullptr;
    for (int x = 0; extras && x < extras->Count(); ++x) {
        const int64_t extra = extras->GetValue(x);
        if (comDescanso.count(extra))
            continue;
        const TListaEventos instancias = FindEventos(extra);
        if (instancias.empty())
            continue;
        const TEvento& e = *instancias.front();
        RegistraAviso(QStringLiteral("O evento %1 - %2 não faz parte da base de nenhum evento de DSR sobre variáveis "
                                     "(evento de sistema 1650): o descanso semanal remunerado sobre ele não foi pago.")
                          .arg(e.codigo(), e.Descricao()));
    }
}

bool TCalculo::LeValor(TEvento* Evento, vcl::Currency& Valor)
{
    try {
        Valor = Evento->GetValor();
        return true;
    } catch (const EFolhaException& e) {
        RegistraExcecao(e);
        return false;
    }
}

bool TCalculo::CalculaEventos(bool Arredondamento, bool SaldoNegativo, bool Ajustes, bool AtualizaResultado)
{
    for (int i = 0; i < Count(); ++i) {
        TCentroCusto* cc = GetItems(i);
        if (IsNaoDefinido(cc->Referencia) && Count() > 1)
            RegistraErro(QStringLiteral("O centro custo ") + cc->CODIGO + QStringLiteral("-") + cc->NOME
                         + QStringLiteral(" não possui dias informados."));
        for (int j = 0; j < cc->Count(); ++j) {
            vcl::Currency valor;
            LeValor(cc->GetItems(j), valor);
        }
    }
    if (Ajustes)
        AjustesDeCalculo();
    if (!GetnoMesDaRescisao()) {
        if (SaldoNegativo)
            ProcessaSaldoNegativo();
        if (Arredondamento)
            ProcessaArredondamento();
    }
    if (AtualizaResultado && interfaceCentrosCustoCDS) {
        interfaceCentrosCustoCDS->emptyDataSet();
        CarregaResultadoParaCDS(interfaceResultadoCDS);
    }
    return true;
}

void TCalculo::CarregaEventosTotalizadores()
{
    for (int i = 0; i < Count(); ++i)
        for (int64_t sistema : {4500, 4550, 4750})
            GetItems(i)->AddEventobySISTEMA(sistema);
}

void TCalculo::CarregaResultadoParaCDS(vcl::RecordSet* DataSet)
{
    if (!DataSet)
        return;
    DataSet->emptyDataSet();
    const auto coluna = [DataSet](const char* Nome) { return DataSet->fieldIndex(QString::fromLatin1(Nome)); };
    const int cIDcc = coluna("ID_CENTRO_CUSTO"), cCODcc = coluna("CODCentroCusto"), cCC = coluna("CentroCusto"),
              cID = coluna("ID_EVENTO"), cCOD = coluna("CODEvento"), cEvento = coluna("Evento"),
              cReferencia = coluna("REFERENCIA"), cVencimento = coluna("VENCIMENTO"), cDesconto = coluna("DESCONTO"),
              cOutros = coluna("OUTROS"), cBase = coluna("VALOR_BASE"), cRefCC = coluna("RefCC");
    try {
        for (int i = 0; i < Count(); ++i) {
            const TCentroCusto* cc = GetItems(i);
            for (int j = 0; j < cc->Count(); ++j) {
                const TEvento* e = cc->GetItems(j);
                // what kept it from a value is in the log already; this says which event went without
                if (e->EstadoEvento() != ecCalculado)
                    throw EFolhaError(QStringLiteral("O evento %1 - %2%3 não foi calculado.")
                                          .arg(e->codigo().trimmed(), e->Descricao().trimmed(),
                                               cc->CODIGO.trimmed().isEmpty()
                                                   ? QString()
                                                   : QStringLiteral(" do centro de custo %1 - %2")
                                                         .arg(cc->CODIGO.trimmed(), cc->NOME.trimmed())));
                const vcl::Currency valor = e->ReadFValor();
                int cValor = cOutros;
                if (e->Classe() == ceOutros) {
                    if (!MostraEventosOutros)
                        continue;
                } else {
                    if (!(e->Referencia() > vcl::Currency() || valor > vcl::Currency() || MostraEventosOutros))
                        continue;
                    cValor = e->Classe() == ceVencimento ? cVencimento : cDesconto;
                }
                QVariantList linha;
                for (int k = 0; k < DataSet->fieldCount(); ++k)
                    linha << QVariant();
                linha[cIDcc] = ValueWithNaoDefinido(e->IDcc());
                linha[cCODcc] = cc->CODIGO;
                linha[cCC] = cc->NOME;
                linha[cID] = ValueWithNaoDefinido(e->ID());
                linha[cCOD] = e->codigo();
                linha[cEvento] = e->Descricao();
                linha[cReferencia] = ValueWithNaoDefinido(e->Referencia());
                linha[cValor] = QVariant::fromValue(valor);
                linha[cBase] = ValueWithNaoDefinido(e->ReadFvalorBaseEvento());
                linha[cRefCC] = ValueWithNaoDefinido(cc->Referencia);
                DataSet->appendLoadedRow(linha);
            }
        }
    } catch (...) {
        DataSet->endLoad();
        throw;
    }
    DataSet->endLoad();
}

void TCalculo::ApagaEventosOfDB()
{
    GravaNoBanco(nullptr, false, [this](vcl::Transaction& t) {
        vcl::Query q(t, QStringLiteral("EXECUTE PROCEDURE INIT_GRAVACAO_MOVIMENTO(:NUMERO,:TP_PAGAMENTO,:SEQUENCIA,"
                                       ":COMPLEMENTO,:ID_FUNC_SADE,:DATA_REF,:DATAPAGAMENTO,:CALCULA_COMPLEMENTOS,null)"));
        q.setParam(QStringLiteral("NUMERO"), 0);
        ParametrosDoMovimento(q, true);
        q.execute();
        q.setSql(QStringLiteral("EXECUTE PROCEDURE INIT_GRAVACAO_LANCAMENTO(:NUMERO,:TP_PAGAMENTO,:SEQUENCIA,:COMPLEMENTO,"
                                ":ID_FUNC_SADE,:DATA_REF,null)"));
        q.setParam(QStringLiteral("NUMERO"), 0);
        ParametrosDoMovimento(q, false);
        q.execute();
    });
}
