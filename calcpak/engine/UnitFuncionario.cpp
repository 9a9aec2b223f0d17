/*
 * Loads employees for a payroll payment and holds, per employee, the stored record and the data
 * derived from it: the calculation, its cache, fixed events, pensions, dated cost centres and the
 * termination entry. TPagamento is itself a sorted TFuncionarios list; its constructor can fill it
 * from a stored procedure, while other employees are read one at a time by ID through the list's
 * prepared query. Both routes end in TFuncionario::Le, so the two column lists must satisfy the
 * same reader. Derived data is built on first request, and a calculation after the first triggers
 * a reread of the record. The list can also mirror itself in a bound dataset, whose hooks it
 * replaces while bound and puts back afterwards.
 */
#include "engine/UnitFuncionario.h"

#include "calculo/UnitArredondamento.h"
#include "calculo/UnitDataLinkCalculo.h"
#include "calculo/UnitDatas.h"
#include "calculo/Unitclasseerros.h"
#include "dataset/RecordSet.h"
#include "db/FbDatabase.h"
#include "engine/UnitEmpresa.h"
#include "engine/UnitCalculo.h"
#include "engine/UnitFolha.h"
#include "engine/UnitEvento.h"
#include "engine/UnitEventosFixos.h"
#include "engine/UnitFontesCalculo.h"
#include "engine/UnitMedias.h"
#include "engine/UnitNaoConstruido.h"
#include "engine/UnitPagamentosFeitos.h"

#include <algorithm>

namespace {

// A date column: the marker given when it is null.
TDateTime dataOu(const vcl::Query& Query, const QString& Campo, const TDateTime& SeNula)
{
    return Query.isNull(Campo) ? SeNula : TDateTime(Query.asDate(Campo));
}

// A text column that holds a number (days of an experience contract): 0 when null or not a number.
int inteiroDoTexto(const vcl::Query& Query, const QString& Campo)
{
    return Query.asString(Campo).trimmed().toInt();
}

}  // namespace

// Reads nothing from the database and does not set m_lidoDoBanco, the flag LeDeNovo tests before
// it rereads the record.
TFuncionario::TFuncionario(TPagamento* Owner, int64_t ID) : Owner(Owner), ID(ID) {}

// With a Query, the employee is taken from its current row; without one, the list's own query
// looks the ID up and a missing row throws. The dynamic_cast gives a null Owner when the list is
// not a TPagamento, and Le then throws because it reaches the company through Owner.
TFuncionario::TFuncionario(TFuncionarios* Lista, int64_t ID, vcl::Query* Query)
    : Owner(dynamic_cast<TPagamento*>(Lista)), ID(ID)
{
    m_lidoDoBanco = true;
    if (Query) {
        Le(*Query);
        return;
    }
    if (!LeDaLista(*Lista))
        throw EFuncionarioCadastroIncorreto(QStringLiteral("Cadastro de pessoa não encontrado no funcionário:"));
}

bool TFuncionario::LeDaLista(TFuncionarios& Lista)
{
    // This is the statement the list prepared in its constructor, shared by the employees it reads
    // by ID; just the parameter changes between uses.
    vcl::Query& propria = *Lista.m_query;
    TFechaQuery fecha(propria);
    propria.setParam(QStringLiteral("ID"), qint64(ID));
    propria.open();
    if (!propria.next())
        return false;
    Le(propria);
    return true;
}

// Fills the record from the current row without moving the query, which lets LeituraFuncionarios
// pass the query it is looping over. A null in a required column throws part way, leaving the
// fields read so far already changed.
void TFuncionario::Le(vcl::Query& q)
{
    NOME = q.asString(QStringLiteral("NOME"));
    // Read before the required columns, because their error messages name the employee by this
    // code.
    CODIGO = q.asString(QStringLiteral("CODIGO"));
    FLAG_TRANSFERIDO = q.asString(QStringLiteral("FLAG_TRANSFERIDO")) == QLatin1String("S");
    // The column may be absent from a caller's query, so its index is checked before its value.
    // When present it holds 1 if a transfer row exists and null if not, hence a null test instead
    // of a comparison.
    VeioPorTransferencia = q.columnIndex(QStringLiteral("VEIO_POR_TRANSFERENCIA")) >= 0
                           && !q.isNull(QStringLiteral("VEIO_POR_TRANSFERENCIA"));
    OutrosVinculos = q.columnIndex(QStringLiteral("OUTROS_VINCULOS")) >= 0 && !q.isNull(QStringLiteral("OUTROS_VINCULOS"));
    if (q.isNull(QStringLiteral("TIPO_SADE")))
        throw EFuncionarioTipoSADEnaoInformado(QStringLiteral("Tipo do SADE não informada no funcionário:") + CODIGO);
    TIPO_SADE = q.asString(QStringLiteral("TIPO_SADE")).toInt();
    ID_CENTRO_CUSTO = Int64FieldWithNull(q, QStringLiteral("ID_CENTRO_CUSTO"));
    DATA_OPC_FGTS = dataOu(q, QStringLiteral("DATA_OPC_FGTS"), MinDateTime);
    VALE_TRANSPORTE = q.isNull(QStringLiteral("VALE_TRANSPORTE")) ? 0.0 : q.asCurrency(QStringLiteral("VALE_TRANSPORTE")).toDouble();
    if (q.isNull(QStringLiteral("DATA_ADMISSAO")))
        throw EFuncionarioAdmissaoNaoInformada(QStringLiteral("Data de admissão não informada no funcionário:") + CODIGO);
    DATA_ADMISSAO = TDateTime(q.asDate(QStringLiteral("DATA_ADMISSAO")));
    RAIS_DATA_ADM = dataOu(q, QStringLiteral("RAIS_DATA_ADM"), MaxDateTime);
    DATA_DESLIGAMENTO = dataOu(q, QStringLiteral("DATA_DESLIGAMENTO"), MaxDateTime);
    if (q.isNull(QStringLiteral("JORNADA_SEMANAL")))
        throw EFuncionarioJornadaSemanalNaoInformada(QStringLiteral("Jornada semanal não informada no funcionário:") + CODIGO);
    JORNADA_SEMANAL = q.asCurrency(QStringLiteral("JORNADA_SEMANAL"));
    if (q.isNull(QStringLiteral("QUANTIDADE_SEMANAS")))
        throw EFuncionarioQuantidadeSemanasNaoInformada(QStringLiteral("Quantidade de semanas não informada no funcionário:")
                                                        + CODIGO);
    QUANTIDADE_SEMANAS = q.asCurrency(QStringLiteral("QUANTIDADE_SEMANAS"));
    // Cleared first so that a reread cannot keep the previous company. A null ID_EMPRESA, a
    // missing Owner or Folha and a company unknown to the cache all end in the one error below,
    // which names the employee.
    Empresa = nullptr;
    if (!q.isNull(QStringLiteral("ID_EMPRESA")) && Owner && Owner->Folha) {
        try {
            Empresa = Owner->Folha->EmpresaCache->GetEmpresa(q.asInt64(QStringLiteral("ID_EMPRESA")));
        } catch (const EEmpresaNaoExiste&) {
            Empresa = nullptr;
        }
    }
    if (!Empresa)
        throw EFuncionarioEmpresaNaoEncontrada(QStringLiteral("Empresa não encontrada no funcionário:") + CODIGO);
    // The month is the first two characters and the year the last four: "03/2024" gives 3 and
    // 2024. Empty text gives 0 for both.
    const QString contribuicao = q.asString(QStringLiteral("PROX_CONTRIB_SINDICAL"));
    PROX_CONTRIB_SINDICAL_MES = contribuicao.isEmpty() ? 0 : contribuicao.left(2).toInt();
    PROX_CONTRIB_SINDICAL_ANO = contribuicao.isEmpty() ? 0 : contribuicao.right(4).toInt();
    // -1 marks a null percentage, so that it stays distinct from a stored 0.
    PER_ADIANTAMENTO = q.isNull(QStringLiteral("PER_ADIANTAMENTO")) ? -1.0
                                                                     : q.asCurrency(QStringLiteral("PER_ADIANTAMENTO")).toDouble();
    DATA_FIM_CONTR = dataOu(q, QStringLiteral("DATA_FIM_CONTR"), MaxDateTime);
    DIAS_CONTR_EXP1 = inteiroDoTexto(q, QStringLiteral("DIAS_CONTR_EXP1"));
    DIAS_CONTR_EXP2 = inteiroDoTexto(q, QStringLiteral("DIAS_CONTR_EXP2"));
    // The entry's constructor goes through Owner->Folha and uses ID; the company found above
    // proves that Owner and Folha are set. The pointer is overwritten without a delete, which is
    // why LeDeNovo sets the old entry aside before reading again.
    if (DATA_DESLIGAMENTO.isDateTime())
        DigitacaoRescisao = new TDigitacaoRescisao(this);
    if (!q.isNull(QStringLiteral("PERC_BASE")))
        PERC_BASE = q.asCurrency(QStringLiteral("PERC_BASE"));
    if (!q.isNull(QStringLiteral("P_IRRF_AUTONOMO")))
        P_IRRF_AUTONOMO = q.asCurrency(QStringLiteral("P_IRRF_AUTONOMO"));
}

TFuncionario::~TFuncionario()
{
    CalculoFree();
    delete DigitacaoRescisao;
}

vcl::Currency TFuncionario::GetCargaHorariaMensal() const
{
    // The product of two four-decimal values can need eight decimals, so it is computed exactly
    // and rounded once: 44 hours by 4.2857 weeks gives 188.5708.
    return (TValorExato(JORNADA_SEMANAL) * TValorExato(QUANTIDADE_SEMANAS)).Arredonda(4);
}
QString TFuncionario::GetDescricao() const
{
    return CODIGO + QStringLiteral(" - ") + NOME;
}

TDateTime TFuncionario::GetDataAdmissao() const
{
    // After a transfer the date is DATA_ADMISSAO, whatever RAIS_DATA_ADM holds. For the others
    // RAIS_DATA_ADM wins when it is a date, but not while CalculosFerias is other than zero.
    if (VeioPorTransferencia)
        return DATA_ADMISSAO;
    return RAIS_DATA_ADM.isDateTime() && CalculosFerias == 0 ? RAIS_DATA_ADM : DATA_ADMISSAO;
}

int DiasAvisoDaLei(const QDate& Admissao, const QDate& Desligamento)
{
    // Invalid dates, or a dismissal before the admission, fall back to the 30-day minimum.
    if (!Admissao.isValid() || !Desligamento.isValid() || Desligamento < Admissao)
        return 30;
    // a year is full on the day before the admission's anniversary
    int anos = Desligamento.year() - Admissao.year();
    // Admitted on 10/03/2020 and dismissed on 09/03/2023, the third anniversary is not later than
    // the day after dismissal, so 3 years count and the result is 39 days. Dismissed on
    // 08/03/2023, one year is taken off and the result is 36.
    if (Admissao.addYears(anos) > Desligamento.addDays(1))
        --anos;
    // Three days per full year, with at most 20 years counted: 25 years give 30 + 60 = 90 days.
    return 30 + 3 * std::clamp(anos, 0, 20);
}

double TDigitacaoRescisao::DiasAviso() const
{
    // A positive DIASAVISO stands as entered. The legal number is worked out just for TIPOAVISO 1
    // or 2, and needs both an employee and a dismissal date; otherwise DIASAVISO is returned
    // unchanged.
    if (DIASAVISO > 0 || !(TIPOAVISO == 1 || TIPOAVISO == 2) || !Funcionario || !DATADESLIG.isDateTime())
        return DIASAVISO;
    return DiasAvisoDaLei(Funcionario->InicioDoVinculo().date(), DATADESLIG.date());
}

TDateTime TFuncionario::InicioDoVinculo() const
{
    // For someone who came by transfer this prefers RAIS_DATA_ADM, where GetDataAdmissao would
    // return DATA_ADMISSAO. DiasAviso counts years from here, so the two methods are not
    // interchangeable.
    return VeioPorTransferencia && RAIS_DATA_ADM.isDateTime() && RAIS_DATA_ADM < MaxDateTime ? RAIS_DATA_ADM
                                                                                             : GetDataAdmissao();
}

vcl::Currency TFuncionario::ValorEventoNoPagamento(const QString&, int64_t IDEvento, int Mes, int Ano, bool Base)
{
    // The text argument is ignored; the event is found by IDEvento, and the month is passed on as
    // its first day.
    return GetCalculoCache()->PagamentosFeitos().DoMesAnteriorPagoNoMes(TDateTime(Ano, Mes, 1), IDEvento, Base);
}

TCalculo* TFuncionario::GetCalculo()
{
    // The object stays owned here, and repeated calls return the same one until CalculoFree. The
    // counter is not reset there, so the next call rereads the record before it builds a new
    // calculation.
    if (!m_calculo) {
        // a calculation after the first (an entry opened again, read anew after another clerk's
        // store) reads the person as stored now: the record, the fixed events, the alimony
        if (m_calculos++ > 0)
            LeDeNovo();
        m_calculo = TCalculo::CreateCalculo(this);
    }
    return m_calculo;
}

void TFuncionario::LeDeNovo()
{
    // These caches are dropped even for an employee whose record was not read from the database.
    // Each "read" flag is cleared along with its data, or the getters would go on answering with
    // nothing.
    m_eventosFixos.reset();
    m_eventosFixosLidos = false;
    m_pensoes.reset();
    m_pensoesLidas = false;
    m_centrosDatados.clear();
    m_centrosLidos = false;
    auto* lista = static_cast<TFuncionarios*>(Owner);
    if (!m_lidoDoBanco || !lista || !lista->m_query)
        return;
    // the termination a screen is entering keeps what the clerk typed, its dismissal date too; a
    // person deleted meanwhile stays as read, for the store's check to say so
    TDigitacaoRescisao* entrada = DigitacaoRescisao;
    // Le overwrites DATA_DESLIGAMENTO and may create another termination entry, so the date and
    // the present entry are held here. Nulling the pointer keeps the present entry from being lost
    // when Le assigns a new one.
    const TDateTime desligamento = DATA_DESLIGAMENTO;
    DigitacaoRescisao = nullptr;
    // Deletes the entry the reread may have built before putting the held one back, so that
    // exactly one remains owned.
    const auto restaura = [&] {
        delete DigitacaoRescisao;
        DigitacaoRescisao = entrada;
        DATA_DESLIGAMENTO = desligamento;
    };
    try {
        // A freshly read entry is kept just when the row was found and there was no entry before.
        // If Le throws, the held entry and date go back before the exception continues, though
        // other fields may already hold new values.
        if (!LeDaLista(*lista) || entrada)
            restaura();
    } catch (...) {
        restaura();
        throw;
    }
}

void TFuncionario::CalculoFree()
{
    // Both pointers are nulled after deletion, so this can be called repeatedly, the destructor
    // included, and the getters know to build again.
    delete m_calculo;
    m_calculo = nullptr;
    delete m_calculoCache;
    m_calculoCache = nullptr;
}

TCalculoCache* TFuncionario::GetCalculoCache()
{
    // Requires Owner and its Folha to be set. The cache outlives single requests and is released
    // together with the calculation in CalculoFree.
    if (!m_calculoCache)
        m_calculoCache = new TCalculoCache(this, Owner->Folha->DataLink, Owner->Folha->Critica, Owner->Folha->EventosCache);
    return m_calculoCache;
}
TEventosFixosFuncionario* TFuncionario::GetEventosFixos()
{
    // The flag tells "read, none found" from "not read yet": an employee without fixed events gets
    // null without another query. It is set last, so a failed read is tried again on the next
    // call.
    if (!m_eventosFixosLidos) {
        auto fixos = std::make_unique<TEventosFixosFuncionario>(this);
        if (fixos->Count() > 0)
            m_eventosFixos = std::move(fixos);
        m_eventosFixosLidos = true;
    }
    return m_eventosFixos.get();
}
int64_t TFuncionario::CentroCustoEm(const TDateTime& Dia)
{
    // Without dated cost centres in the company, or without a day to look up, the centre on the
    // employee's record applies.
    if (!Empresa || !Empresa->CentrosDatados || !Dia.isDateTime())
        return ID_CENTRO_CUSTO;
    if (!m_centrosLidos) {
        auto q = Owner->Folha->DataLink->GetaQuery();
        q->setSql(QStringLiteral("select DATA, ID_CENTRO_CUSTO from FP_FUNCIONARIO_SADE_CCUSTO where ID_FUNC_SADE = :F "
                                 "order by DATA"));
        q->setParam(QStringLiteral("F"), qint64(ID));
        q->open();
        while (q->next())
            m_centrosDatados.emplace_back(q->asDate(QStringLiteral("DATA")), q->asInt64(QStringLiteral("ID_CENTRO_CUSTO")));
        m_centrosLidos = true;
    }
    // The rows come in date order, so the last one not later than the day wins. With centre 7 from
    // 01/03 and centre 9 from 01/06, 15/04 gives 7, 01/06 gives 9, and 15/02 keeps
    // ID_CENTRO_CUSTO.
    int64_t centro = ID_CENTRO_CUSTO;
    for (const auto& [data, id] : m_centrosDatados)
        if (!(data > Dia.date()))
            centro = id;
    return centro;
}

TPensoes* TFuncionario::GetPensoes()
{
    // Works as GetEventosFixos does: null means no pensions, and the flag stops a second read
    // until LeDeNovo clears it.
    if (!m_pensoesLidas) {
        auto pensoes = std::make_unique<TPensoes>(this);
        if (pensoes->Count() > 0)
            m_pensoes = std::move(pensoes);
        m_pensoesLidas = true;
    }
    return m_pensoes.get();
}

// --- the termination entry ---------------------------------------------------------------------

namespace {

bool sim(const vcl::Query& Query, const char* Campo)
{
    return Query.asString(QLatin1String(Campo)).trimmed() == QLatin1String("S");
}

// A choice stored as its caption's number ('1' the first): its index; Nenhuma when none.
int indiceDaOpcao(const vcl::Query& Query, const char* Campo, int Primeiro, int Nenhuma)
{
    bool numero = false;
    const int n = Query.asString(QLatin1String(Campo)).trimmed().toInt(&numero);
    // Four consecutive numbers are accepted, starting at Primeiro. With Primeiro 1 and Nenhuma 3,
    // "1" gives 0, "3" gives 2, and "0" or text that is not a number gives 3.
    return numero && n >= Primeiro && n - Primeiro <= 3 ? n - Primeiro : Nenhuma;
}

double dias(const vcl::Query& Query, const char* Campo)
{
    return Query.isNull(QLatin1String(Campo)) ? 0.0 : Query.asCurrency(QLatin1String(Campo)).toDouble();
}

}  // namespace

TConfiguracaoRescisao::TConfiguracaoRescisao(TDigitacaoRescisao* Owner, int64_t ID)
{
    // Owner is used while its own constructor is still running, which works because Funcionario is
    // set in the initializer list before this object is created.
    const TFuncionario* funcionario = Owner ? Owner->Funcionario : nullptr;
    if (!funcionario || !funcionario->Owner || !funcionario->Owner->Folha)
        return;
    auto q = funcionario->Owner->Folha->DataLink->GetaQuery();
    q->setSql(QStringLiteral("select * from rescisao_config_view where rescisao_config_view.id_config = :pId"));
    q->setParam(QStringLiteral("pId"), qint64(ID));
    q->open();
    if (!q->next())
        return;
    // Assigned once a row is found. An unknown ID throws nothing and leaves the fields at their
    // defaults.
    this->ID = ID;
    Cod_config = q->asString(QStringLiteral("COD_CONFIG"));
    DESCRICAO = q->asString(QStringLiteral("DESCRICAO"));
    ID_HELP_RAIS = Int64FieldWithNull(*q, QStringLiteral("ID_HELP_RAIS"));
    COD_RAIS = q->asString(QStringLiteral("COD_RAIS"));
    ID_HELP_SEFIP = Int64FieldWithNull(*q, QStringLiteral("ID_HELP_SEFIP"));
    COD_SEFIP = q->asString(QStringLiteral("COD_SEFIP"));
    ID_HELP_CAGED = Int64FieldWithNull(*q, QStringLiteral("ID_HELP_CAGED"));
    COD_CAGED = q->asString(QStringLiteral("COD_CAGED"));
    ID_EVENTO_MULTA = Int64FieldWithNull(*q, QStringLiteral("ID_EVENTO_MULTA"));
    ID_EVENTO_CSOC = Int64FieldWithNull(*q, QStringLiteral("ID_EVENTO_CSOC"));
    FERIAS_PROP = sim(*q, "FERIAS_PROP");
    DEC_TERC = sim(*q, "DEC_TERC");
    LEI7238_84 = sim(*q, "LEI7238_84");
    ARTIGO479 = sim(*q, "ARTIGO479");
    ARTIGO480 = sim(*q, "ARTIGO480");
    SAQUE_FGTS = q->asString(QStringLiteral("SAQUE_FGTS"));
    AVISO_METADE = sim(*q, "AVISO_METADE");
}

TDigitacaoRescisao::TDigitacaoRescisao(int64_t IDConfiguracao, TFuncionario* Funcionario) : Funcionario(Funcionario)
{
    // This form loads just the configuration; dates, options and stored movement are not read,
    // unlike in the constructor that takes an employee alone.
    Configuracao = new TConfiguracaoRescisao(this, IDConfiguracao);
}

TDataLink* TDigitacaoRescisao::DataLinkDaFolha() const
{
    return Funcionario->Owner->Folha->DataLink;
}

TDigitacaoRescisao::TDigitacaoRescisao(TFuncionario* Funcionario) : Funcionario(Funcionario)
{
    auto q = DataLinkDaFolha()->GetaQuery();
    // the termination itself before its complement
    q->setSql(QStringLiteral("select * from fp_lancamento_rescisao where id_func_sade = :pId order by complemento"));
    q->setParam(QStringLiteral("pId"), qint64(Funcionario->ID));
    q->open();
    // Just the first row is used, so the sort order decides which termination is loaded. With no
    // row the entry exists but keeps its defaults.
    if (!q->next())
        return;
    // Kept in a local because the same query object is closed and given other SQL before the
    // configuration is loaded.
    const int64_t configuracao = Int64FieldWithNull(*q, QStringLiteral("ID_RESC_CONFIG"));
    if (!q->isNull(QStringLiteral("DATAAVISO")))
        DATAAVISO = TDateTime(q->asDate(QStringLiteral("DATAAVISO")));
    if (!q->isNull(QStringLiteral("DATADESLIG")))
        DATADESLIG = TDateTime(q->asDate(QStringLiteral("DATADESLIG")));
    IDMovimento = Int64FieldWithNull(*q, QStringLiteral("ID_MOVIMENTO"));
    LeOpcoes(*q);
    q->close();
    // When the termination row names no movement, one is searched for among the employee's
    // non-complement movements of payment type 1095 in the dismissal month: a dismissal on 17/05
    // searches 01/05 to 31/05. If none is found, no events are loaded.
    if (IsNaoDefinido(IDMovimento) && DATADESLIG.isDateTime()) {
        q->setSql(QStringLiteral("select ID from fp_movimento where (id_func_sade = :pId) and  (ID_TP_PAGAMENTO = 1095) "
                                 "and (COMPLEMENTO='N') and (DATA_REF between :inicio and :fim)"));
        q->setParam(QStringLiteral("pId"), qint64(Funcionario->ID));
        q->setParam(QStringLiteral("inicio"), InicioDoMes(DATADESLIG).date());
        q->setParam(QStringLiteral("fim"), FimDoMes(DATADESLIG).date());
        q->open();
        if (q->next())
            IDMovimento = q->asInt64(QStringLiteral("ID"));
    }
    if (configuracao > 0)
        Configuracao = new TConfiguracaoRescisao(this, configuracao);
    if (IDMovimento > 0)
        LeEventosMovimento();
}

// The options as the termination screen stored them, so that the termination calculated again
// (by the batch run, say) is the one the clerk entered.
void TDigitacaoRescisao::LeOpcoes(const vcl::Query& q)
{
    COMPLEMENTO = sim(q, "COMPLEMENTO");
    // Stored from 0, so the number is the index itself, and 4 stands for no choice. DiasAviso
    // compares this value with 1 and 2, so changing the base would change who gets the legal
    // notice days.
    TIPOAVISO = indiceDaOpcao(q, "TIPOAVISO", 0, 4);
    DIASAVISO = dias(q, "DIASAVISO");
    DESCONTARAVISO = sim(q, "DESCONTARAVISO");
    DIASDESCONTARAVISO = dias(q, "DIASDESCONTARAVISO");
    // Stored from 1, unlike TIPOAVISO, so "1" becomes index 0; 3 stands for no choice.
    CALCULAR_MEDIA = indiceDaOpcao(q, "CALCULAR_MEDIA", 1, 3);
    DISCRIMINAR_MEDIA = indiceDaOpcao(q, "DISCRIMINAR_MEDIA", 1, 3);
    FGTSMESANTERIOR = q.isNull(QStringLiteral("FGTSMESANTERIOR")) ? vcl::Currency() : q.asCurrency(QStringLiteral("FGTSMESANTERIOR"));
    SALDOFGTS = q.isNull(QStringLiteral("SALDOFGTS")) ? vcl::Currency() : q.asCurrency(QStringLiteral("SALDOFGTS"));
    FALTA_FERIAS = sim(q, "FALTA_FERIAS");
    REP_VAGA = sim(q, "REP_VAGA");
    INSSAVISOINDENIZADO = sim(q, "INSSAVISOINDENIZADO");
    INSS13INDENIZADO = sim(q, "INSS13INDENIZADO");
    IRSOBFERIAS = sim(q, "IRSOBFERIAS");
    FeriasSemPeriodoConfirmadas = sim(q, "FERIAS_SEM_PERIODO");
    if (!q.isNull(QStringLiteral("DATA_HOMOL")))
        DATA_HOMOL = TDateTime(q.asDate(QStringLiteral("DATA_HOMOL")));
}

void TDigitacaoRescisao::LeEventosMovimento()
{
    auto q = DataLinkDaFolha()->GetaQuery();
    q->setSql(QStringLiteral("select * from fp_movimento_eventos where id_movimento = :pId"));
    q->setParam(QStringLiteral("pId"), qint64(IDMovimento));
    q->open();
    // A null amount becomes the undefined marker and not zero, so LoadEventos2Calculo can hand on
    // the difference between an absent amount and a stored 0.
    const auto valor = [&q](const char* Campo) {
        return q->isNull(QLatin1String(Campo)) ? NaoDefinidoCurrency : q->asCurrency(QLatin1String(Campo));
    };
    while (q->next())
        EventosMovimento.push_back({q->asInt64(QStringLiteral("ID_EVENTO")), valor("REFERENCIA"), valor("VALOR"),
                                    valor("VALOR_BASE")});
}

TDigitacaoRescisao::~TDigitacaoRescisao()
{
    // The configuration belongs to this entry; Funcionario is only a pointer back to the owner and
    // is not deleted.
    delete Configuracao;
}

void TDigitacaoRescisao::setDataDeligamento(const TDateTime& Data)
{
    // The date is held in both the entry and the employee, so a change must go through here to
    // keep them equal.
    DATADESLIG = Data;
    if (Funcionario)
        Funcionario->setDataDesligamento(Data);
}

void TDigitacaoRescisao::LoadEventos2Calculo(TCalculo* Calculo)
{
    // another month needs nothing of the termination, not even its configuration
    if (!DATADESLIG.isDateTime() || Calculo->DataReferencia.date().year() != DATADESLIG.date().year()
        || Calculo->DataReferencia.date().month() != DATADESLIG.date().month())
        return;
    TEventosCache* cache = Calculo->EventosCache;
    // The four lookups are dereferenced at once, so these system events must exist in the cache
    // whenever the calculation falls in the dismissal month.
    const int64_t liquido = cache->GetEventobySISTEMA(4750)->ID();
    const int64_t liquidoRescisao = cache->GetEventobySISTEMA(4350)->ID();
    const int64_t vencimentos = cache->GetEventobySISTEMA(4500)->ID();
    const int64_t descontos = cache->GetEventobySISTEMA(4550)->ID();
    for (const TEventoMovimento& m : EventosMovimento) {
        int64_t id = m.IDEvento;
        // These two events are not copied from the stored movement into the calculation.
        if (id == vencimentos || id == descontos)
            continue;
        // The event with system number 4750 is carried over as the one numbered 4350, and just
        // when Parametro60 is set; otherwise it is skipped.
        if (id == liquido) {
            if (!Calculo->Parametro60)
                continue;
            id = liquidoRescisao;
        }
        // Added with undefined amounts first; the stored ones then go to the first item that holds
        // the event. The break matters: with three items holding it, 1000.00 is written once and
        // not three times.
        Calculo->AddEvento2TodosCentrosCusto(id, {}, NaoDefinidoCurrency, NaoDefinidoCurrency, NaoDefinidoCurrency);
        for (int i = 0; i < Calculo->Count(); ++i)
            if (TEvento* e = Calculo->GetItems(i)->FindEvento(id)) {
                // the stored amounts stand as written
                e->SetvalorBaseEvento(m.ValorBase);
                e->SetValor(m.Valor);
                e->SetReferenciaDiretamente(m.Referencia);
                break;
            }
    }
}

void TFuncionario::setDigitacaoRescisao(int64_t IDConfiguracao)
{
    delete DigitacaoRescisao;
    // Nulled between the delete and the new, so that if the constructor throws, the destructor
    // does not delete the old entry a second time.
    DigitacaoRescisao = nullptr;
    DigitacaoRescisao = new TDigitacaoRescisao(IDConfiguracao, this);
}

// The five handlers a bound dataset had before the list put its own in their place.
struct TFuncionarios::HandlersGuardados {
    vcl::RecordSet::Hook afterInsert, afterDelete, beforeDelete, afterOpen, beforePost;
};

TFuncionarios::TFuncionarios(TFolha* Folha) : TListSorted(true), Folha(Folha)
{
    // Without a Folha no query is prepared, so employees cannot then be looked up by ID alone.
    if (!Folha)
        return;
    DataLink = Folha->DataLink;
    Critica = Folha->Critica;
    m_query = DataLink->GetaQuery();
    // The column names here are those Le asks for, and LeituraFuncionarios selects them again from
    // its procedure. A column added to Le has to be added in both places, unless Le checks that it
    // is present.
    m_query->setSql(QStringLiteral(
        "select P.NOME_RED NOME,F.CODIGO,F.ID_EMPRESA, F.ID_PESSOAS, F.ID_EMPRESA, F.TIPO_SADE, F.DATA_ADMISSAO, "
        "F.ID_CENTRO_CUSTO, F.JORNADA_SEMANAL, F.QUANTIDADE_SEMANAS, F.VALE_TRANSPORTE, F.DEPENDENTE_SF, "
        "F.DEPENDENTE_IR, F.PER_ADIANTAMENTO, F.DATA_OPC_FGTS, F.RAIS_DATA_ADM, F.DATA_DESLIGAMENTO, F.ID_SINDICATO, "
        "F.DIAS_CONTR_EXP1, F.DIAS_CONTR_EXP2, F.DATA_FIM_CONTR, F.FLAG_TRANSFERIDO, F.PROX_CONTRIB_SINDICAL, "
        "F.P_IRRF_AUTONOMO, F.PERC_BASE, (select first 1 1 from FP_HIST_TRANSFERENCIA H where H.ID_DESTINO = F.ID) "
        "VEIO_POR_TRANSFERENCIA, (select first 1 1 from VINCULOS_DA_PESSOA(F.ID)) OUTROS_VINCULOS "
        "FROM FP_FUNCIONARIO_SADE F inner JOIN GE_PESSOAS P   on P.ID=F.id_pessoas "
        "WHERE F.ID = :ID"));
    m_query->prepare();
}

TFuncionarios::~TFuncionarios()
{
    // The hooks placed in the dataset capture this list, so they must be taken out before it goes.
    // The rows stay in the dataset, as unbinding does not empty it.
    SetinterfaceCDS(nullptr);
    TListSorted::Clear();
}

int TFuncionarios::Compare(const TObject* Item1, const TObject* Item2) const
{
    // The sort key is the ID alone; ComparebyParameter must compare by the same key, or lookups
    // would not match the order of the list.
    return CompareValues<qint64>(static_cast<const TFuncionario*>(Item1)->ID, static_cast<const TFuncionario*>(Item2)->ID);
}

int TFuncionarios::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    return CompareParametro<qint64>(Params, static_cast<const TFuncionario*>(Item)->ID);
}

TFuncionario* TFuncionarios::GetFuncionario(int64_t ID, bool SemCDS, vcl::Query* Query)
{
    if (TFuncionario* funcionario = FindFuncionario(ID))
        return funcionario;
    // If reading the employee throws, nothing has been added to the list. The unique_ptr gives up
    // ownership after Add has returned.
    auto funcionario = std::make_unique<TFuncionario>(this, ID, Query);
    Add(funcionario.get());
    TFuncionario* novo = funcionario.release();
    // Add has to come first: posting the new row runs the beforePost hook, which looks the same ID
    // up and must find it instead of creating a second employee. That hook passes SemCDS as true,
    // since its row is already being inserted.
    if (interfaceCDS && !SemCDS)
        AddFuncionarioToCDS(novo);
    return novo;
}

TFuncionario* TFuncionarios::GetFuncionario(int64_t IDFeriasGozo, int64_t IDFerias, int64_t ID)
{
    // An employee already in the list is returned as is, without taking the vacation IDs; they are
    // set just on a newly read one. Mind the argument order, as the three IDs share one type.
    if (TFuncionario* funcionario = FindFuncionario(ID))
        return funcionario;
    TFuncionario* novo = GetFuncionario(ID, false, nullptr);
    novo->IDFerias = IDFerias;
    novo->IDGozo = IDFeriasGozo;
    return novo;
}

void TFuncionarios::AddFuncionarioToCDS(const TFuncionario* Funcionario)
{
    interfaceCDS->append();
    // Fields are written by position, and position 0 must stay the ID because the dataset hooks
    // read it from there. The third field is "S" for a TIPO_SADE other than zero and "F" for zero.
    interfaceCDS->field(0).setValue(qint64(Funcionario->ID));
    interfaceCDS->field(1).setValue(Funcionario->CODIGO);
    interfaceCDS->field(2).setValue(Funcionario->TIPO_SADE != 0 ? QStringLiteral("S") : QStringLiteral("F"));
    interfaceCDS->field(3).setValue(Funcionario->NOME);
    interfaceCDS->post();
}

TFuncionario* TFuncionarios::FindFuncionario(int64_t ID) const
{
    const int i = FindObjectbyParameter({qint64(ID)});
    return i < 0 ? nullptr : GetItems(i);
}

void TFuncionarios::SetinterfaceCDS(vcl::RecordSet* DataSet)
{
    // The previous dataset gets its own hooks back before the new one is bound, and this also runs
    // when the argument is null.
    if (interfaceCDS && m_handlers) {
        interfaceCDS->afterInsert = m_handlers->afterInsert;
        interfaceCDS->afterDelete = m_handlers->afterDelete;
        interfaceCDS->beforeDelete = m_handlers->beforeDelete;
        interfaceCDS->afterOpen = m_handlers->afterOpen;
        interfaceCDS->beforePost = m_handlers->beforePost;
    }
    m_handlers.reset();
    interfaceCDS = DataSet;
    if (!DataSet)
        return;
    // The dataset is emptied and filled before the list's hooks go in, so loading the rows does
    // not call back into the list. The dataset's own hooks do run meanwhile.
    DataSet->emptyDataSet();
    for (int i = 0; i < Count(); ++i)
        AddFuncionarioToCDS(GetItems(i));
    DataSet->first();
    m_handlers = std::make_unique<HandlersGuardados>(HandlersGuardados{
        DataSet->afterInsert, DataSet->afterDelete, DataSet->beforeDelete, DataSet->afterOpen, DataSet->beforePost});
    // Each of the list's handlers ends with the one it replaced.
    auto encadeia = [](const vcl::RecordSet::Hook& proprio, const vcl::RecordSet::Hook& guardado) {
        // Both hooks are copied into the lambda, and either may be empty. If the list's part
        // throws, the replaced hook is not run.
        return [proprio, guardado](vcl::RecordSet& ds) {
            if (proprio)
                proprio(ds);
            if (guardado)
                guardado(ds);
        };
    };
    auto idDaLinha = [](vcl::RecordSet& ds) { return ds.field(0).asInt64(); };
    DataSet->beforePost = encadeia(
        [this, idDaLinha](vcl::RecordSet& ds) {
            // Just a newly inserted row brings in an employee; posting an edited row leaves the
            // list alone. An ID not found in the database throws from here.
            if (ds.state() == vcl::DataSetState::Insert)
                GetFuncionario(idDaLinha(ds), true, nullptr);
        },
        m_handlers->beforePost);
    DataSet->beforeDelete = encadeia(
        [this, idDaLinha](vcl::RecordSet& ds) {
            // Done before the deletion, while the row's ID can still be read.
            const int i = FindObjectbyParameter({qint64(idDaLinha(ds))});
            if (i >= 0)
                Delete(i);
        },
        m_handlers->beforeDelete);
    // The list has nothing of its own to do on these three events, so they simply pass on to the
    // replaced hooks.
    DataSet->afterInsert = encadeia({}, m_handlers->afterInsert);
    DataSet->afterDelete = encadeia({}, m_handlers->afterDelete);
    DataSet->afterOpen = encadeia({}, m_handlers->afterOpen);
}

void TFuncionarios::Clear()
{
    TListSorted::Clear();
    // The dataset stays bound with the hooks in place; its rows are emptied along with the list.
    if (interfaceCDS)
        interfaceCDS->emptyDataSet();
}

TPagamento::TPagamento(TFolha* Folha, TTipoPagamento Tipo, const TDateTime& DataReferencia,
                       const TDateTime& DataPagamento, int Sequencia, TPagamentoLeituraFuncionariosDoDB Leitura,
                       int64_t IDEmpresa, const TDateTime& DataInicio, const TDateTime& DataFim)
    : TFuncionarios(Folha), Tipo(Tipo), DataPagamento(DataPagamento), Sequencia(Sequencia), DataInicio(DataInicio),
      DataFim(DataFim), Leitura(Leitura), IDEmpresa(IDEmpresa)
{
    // the vacation screens pass no reference date
    this->DataReferencia = DataReferencia.isDateTime() ? InicioDoMes(DataReferencia) : DataReferencia;
    // Taken from the parameter, which hides the member of the same name; moving the member to the
    // first day leaves month and year the same.
    Mes = DataReferencia.date().month();
    Ano = DataReferencia.date().year();
    Complemento = EhComplemento(Tipo) ? QStringLiteral("S") : QStringLiteral("N");
    // Comes after the fields the query parameters use, DataReferencia among them. The reading must
    // also stay in this body: during the base constructor the object is not yet a TPagamento, and
    // the employees' dynamic_cast would give a null Owner.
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

void TPagamento::LeituraFuncionariosLancados()
{
    LeituraFuncionarios(QStringLiteral("GET_FUNC_LANCAMENTOS"));
}

void TPagamento::LeituraFuncionariosCalculados()
{
    LeituraFuncionarios(QStringLiteral("GET_FUNC_CALCULADOS"));
}

void TPagamento::LeituraFuncionarios(const QString& Procedimento)
{
    auto q = DataLink->GetaQuery();
    // The procedure name is joined into the text because SQL cannot take it as a parameter; the
    // two callers pass fixed names.
    q->setSql(QStringLiteral("select NOME, CODIGO, ID_EMPRESA, ID_PESSOAS, ID_EMPRESA1, TIPO_SADE, DATA_ADMISSAO, "
                             "ID_CENTRO_CUSTO, JORNADA_SEMANAL, QUANTIDADE_SEMANAS, VALE_TRANSPORTE, DEPENDENTE_SF, "
                             "DEPENDENTE_IR, PER_ADIANTAMENTO, DATA_OPC_FGTS, RAIS_DATA_ADM, DATA_DESLIGAMENTO, "
                             "ID_SINDICATO, DIAS_CONTR_EXP1, DIAS_CONTR_EXP2, DATA_FIM_CONTR, FLAG_TRANSFERIDO, "
                             "PROX_CONTRIB_SINDICAL, ID_FUNC_SADE, P_IRRF_AUTONOMO, PERC_BASE, (select first 1 1 "
                             "from FP_HIST_TRANSFERENCIA H where H.ID_DESTINO = G.ID_FUNC_SADE) VEIO_POR_TRANSFERENCIA, "
                             "(select first 1 1 from VINCULOS_DA_PESSOA(G.ID_FUNC_SADE)) OUTROS_VINCULOS from ")
              + Procedimento + QStringLiteral("(:IDEMPRESA, :SEQ, :CMP, :REF, :ID) G"));
    q->setParam(QStringLiteral("IDEMPRESA"), qint64(IDEmpresa));
    q->setParam(QStringLiteral("ID"), qint64(GetIDFromTipoPagamento(Tipo)));
    q->setParam(QStringLiteral("CMP"), GetComplementoFromTipoPagamento(Tipo));
    q->setParam(QStringLiteral("REF"), DataReferencia.date());
    q->setParam(QStringLiteral("SEQ"), Sequencia);
    q->open();
    // The current row goes straight to Le, which saves a query per employee. An ID that comes
    // twice returns the employee already in the list.
    while (q->next())
        GetFuncionario(q->asInt64(QStringLiteral("ID_FUNC_SADE")), false, q.get());
}

QString TextoDias(double Dias)
{
    // 2.5 becomes "2.5000", then "2.5", then "2,5". For 30 the zeros are cut from "30.0000" down
    // to "30." and the point goes next; the point stops the loop from eating the zero of 30.
    QString t = QString::number(Dias, 'f', 4);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t.replace(u'.', u',');
}
