/*
 * Edits one row of fp_sind_cas, which is keyed by union, event and start date. The caller hands
 * over the union, and for an existing row the event texts, before the form is shown; without a
 * union the form only shows a message and closes. New rows get their defaults in tabAfterInsert,
 * and the key fields can be edited only while inserting. Leaving the start date looks for an
 * existing row with the same key and switches to it. OK checks the event, the dates and the open
 * period before the base form saves.
 */
#include "payconfig/UnitCodigoAutomaticoSindicatoCad.h"

#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include <tuple>

#include "Mensagens.h"
#include "companies/UnitCadastroAuxiliar.h"
#include "controls/DBControls.h"
#include "core/UnitTrataErros.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "payconfig/UnitCodigoEvento.h"
#include "forms/UnitMontador.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmCodigoAutomaticoSindicatoCad, "Cód.Automáticos Sindicato", Folha);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }

// Pairs each month column with its label. The position decides the place in the grid, and the same
// table drives the defaults of a new row and MarcaMeses, so the three stay in step.
const char* const Meses[12][2] = {{"INCID_JAN", "Jan"}, {"INCID_FEV", "Fev"}, {"INCID_MAR", "Mar"},
                                  {"INCID_ABR", "Abr"}, {"INCID_MAI", "Mai"}, {"INCID_JUN", "Jun"},
                                  {"INCID_JUL", "Jul"}, {"INCID_AGO", "Ago"}, {"INCID_SET", "Set"},
                                  {"INCID_OUT", "Out"}, {"INCID_NOV", "Nov"}, {"INCID_DEZ", "Dez"}};

// The defaults of a new row: every condition and month 'S', the advance 'N', the rest '0'.
const char* const OpcoesZero[] = {"CALC_MENSAL_ADMISSAO", "CALC_MENSAL_MESFERIAS", "CALC_MENSAL_AFASTAMENTO",
                                  "CALC_RESCISAO", "CALC_13", "TIPO_CALC_13_SALARIO", "TIPO_CALC_13_INDENIZADO",
                                  "TIPO_CALC_FERIAS", "TIPO_CALC_FERIAS_RESCISAO", "TIPO_CALC_AVISO_INDENIZADO"};
// These columns are filled with 'S' because their radio groups store S or N, while the columns in
// OpcoesZero belong to groups that store 0, 1 or 2.
const char* const Condicoes[] = {"COM_FALTAS", "SEM_FALTAS", "COM_ATRASO", "SEM_ATRASO"};
}  // namespace

// Has no where clause: the key columns are given to Datalink separately in the constructor. A
// column that is bound to a control or set in tabAfterInsert has to be in this list.
QString TfrmCodigoAutomaticoSindicatoCad::SqlPadrao()
{
    return s("select id_sindicatos, id_evento, dataini, datafim, minmestrab, maxmestrab, acum_meses, valor_limite, "
             "com_faltas, sem_faltas, com_atraso, sem_atraso, incid_jan, incid_fev, incid_mar, incid_abr, incid_mai, "
             "incid_jun, incid_jul, incid_ago, incid_set, incid_out, incid_nov, incid_dez, calc_mensal_admissao, "
             "calc_mensal_mesferias, calc_mensal_afastamento, calc_adiantamento, calc_rescisao, calc_13, "
             "tipo_calc_13_salario, tipo_calc_13_indenizado, tipo_calc_ferias, tipo_calc_ferias_rescisao, "
             "tipo_calc_aviso_indenizado from fp_sind_cas");
}

// The controls are created first, since habilitaChave, connected at the end, uses them. The key
// columns appear twice, once for Datalink and once for the provider, and both lists must name the
// same three.
TfrmCodigoAutomaticoSindicatoCad::TfrmCodigoAutomaticoSindicatoCad(QWidget* parent) : TfrmPadraoCad(parent)
{
    setWindowTitle(s("Cód.Automáticos Sindicato: "));
    montaTela();
    Datalink.SetSQL(SqlPadrao());
    Datalink.GetKeyParams() = QStringList{s("id_sindicatos"), s("id_evento"), s("dataini")};
    // One empty value for each key column, in the same order as the names above.
    Datalink.GetKeyParamsValues() = QStringList{QString(), QString(), QString()};
    DataSetProvider.setUpdateTable(s("FP_SIND_CAS"));
    DataSetProvider.setKeyFields(s("ID_SINDICATOS;ID_EVENTO;DATAINI"));
    // Moving to another record can change between a new and an existing row, so the key fields are
    // enabled or locked again each time.
    connect(&tab, &vcl::RecordSet::currentChanged, this, [this](int) { habilitaChave(); });
}

// Creates the controls from top to bottom and binds most of them to their columns through
// TMontador. The event code and description are plain edits without a column, so the other methods
// have to fill and clear them by hand.
void TfrmCodigoAutomaticoSindicatoCad::montaTela()
{
    auto* topo = new QFormLayout;
    layoutCampos()->addLayout(topo);
    edtCodigoEvento = new vcl::ComboEdit(pnlCampos);
    edtCodigoEvento->setObjectName(s("edtCodigoEvento"));
    edtCodigoEvento->setEditMask(s("9999;0;_"));
    edtCodigoEvento->setFixedWidth(80);
    edtDescricaoEvento = new vcl::MaskEdit(pnlCampos);
    edtDescricaoEvento->setObjectName(s("edtDescricaoEvento"));
    // Read-only and out of the tab order: the text comes from the event lookup or from
    // DefineEvento, not from typing.
    edtDescricaoEvento->setReadOnly(true);
    edtDescricaoEvento->setFocusPolicy(Qt::NoFocus);
    auto* linhaEvento = new QHBoxLayout;
    linhaEvento->addWidget(edtCodigoEvento);
    linhaEvento->addWidget(edtDescricaoEvento, 1);
    topo->addRow(s("Código Evento"), linhaEvento);

    std::tie(dbdtDataIni, dbdtDataFim) = TMontador(pnlCampos, topo, &tab).periodo(
        s("Início validade"), s("Fim validade"), {"dbdtDataIni", "dbdtDataFim"}, {"DATAINI", "DATAFIM"});

    TMontador m(pnlCampos, nullptr, &tab);  // laid in the groups below
    // Makes a narrow, right-aligned whole-number edit. The validator lets a minus sign and an
    // empty text through; a negative value is turned into 0 only when the field is left, by
    // naoNegativo below.
    auto numero = [&m](const char* nome, const char* campo, int tamanho) {
        auto* e = Largura(m.edit(nome, campo, tamanho, QString(), false), 60);
        e->setAlignment(Qt::AlignRight);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d*")), e));
        return e;
    };
    auto* linhaNumeros = new QHBoxLayout;
    auto* grpMeses = new QGroupBox(s(" Nº Meses "), pnlCampos);
    auto* meses = new QHBoxLayout(grpMeses);
    dbedtMinMeses = numero("dbedtMinMeses", "MINMESTRAB", 4);
    dbedtMaxMeses = numero("dbedtMaxMeses", "MAXMESTRAB", 4);
    meses->addWidget(dbedtMinMeses);
    meses->addWidget(new QLabel(s("-"), grpMeses));
    meses->addWidget(dbedtMaxMeses);
    linhaNumeros->addWidget(grpMeses);
    auto* grpAcum = new QGroupBox(s(" Acumulativo "), pnlCampos);
    dbedtAcumMeses = numero("dbedtAcumMeses", "ACUM_MESES", 4);
    (new QHBoxLayout(grpAcum))->addWidget(dbedtAcumMeses);
    linhaNumeros->addWidget(grpAcum);
    auto* grpLimite = new QGroupBox(s(" Valor Limite "), pnlCampos);
    dbedtValorLimite = Largura(Tamanho(TMontador(grpLimite, nullptr, &tab).numero("dbedtValorLimite", "VALOR_LIMITE"), 14), 120);
    (new QHBoxLayout(grpLimite))->addWidget(dbedtValorLimite);
    linhaNumeros->addWidget(grpLimite);
    linhaNumeros->addStretch();
    layoutCampos()->addLayout(linhaNumeros);

    // Builds a radio group whose captions and stored values are matched by position, so both lists
    // need the same length and order. For example, choosing "Integral" in tipos, at position 1,
    // stores "1" from zeroUmDois.
    auto radio = [this](QWidget* pai, const char* nome, const char* titulo, const char* campo,
                        const QStringList& itens, const QStringList& valores) {
        return TMontador(pai, nullptr, &tab).opcoes(nome, campo, s(titulo), itens, valores);
    };
    // tipos and medias share the stored values 0, 1 and 2 but differ in the last caption: 2 means
    // "Proporcional" in the first and "Média" in the second.
    const QStringList tipos{s("Não"), s("Integral"), s("Proporcional")};
    const QStringList medias{s("Não"), s("Integral"), s("Média")};
    const QStringList zeroUmDois{s("0"), s("1"), s("2")};
    const QStringList simNao{s("Sim"), s("Não")};  // many groups: Tab and the arrows, no Alt letter
    const QStringList sn{s("S"), s("N")};

    auto* grpMensal = new QGroupBox(s(" Cálculo mensal "), pnlCampos);
    auto* mensal = new QGridLayout(grpMensal);
    auto* grpOcorrencias = new QGroupBox(s(" Tipos de ocorrência "), grpMensal);
    auto* ocorrencias = new QHBoxLayout(grpOcorrencias);
    rgAdmissao = radio(grpOcorrencias, "rgAdmissao", " Admissão ", "CALC_MENSAL_ADMISSAO", tipos, zeroUmDois);
    rgMesFerias = radio(grpOcorrencias, "rgMesFerias", " Mês das férias ", "CALC_MENSAL_MESFERIAS", tipos, zeroUmDois);
    rgAfastamento = radio(grpOcorrencias, "rgAfastamento", " Com afastam. ", "CALC_MENSAL_AFASTAMENTO", tipos, zeroUmDois);
    for (auto* r : {rgAdmissao, rgMesFerias, rgAfastamento})
        ocorrencias->addWidget(r);
    mensal->addWidget(grpOcorrencias, 0, 0);
    rgComFaltas = radio(grpMensal, "rgComFaltas", " Com Faltas ", "COM_FALTAS", simNao, sn);
    rgSemFaltas = radio(grpMensal, "rgSemFaltas", " Sem Faltas ", "SEM_FALTAS", simNao, sn);
    rgComAtrasos = radio(grpMensal, "rgComAtrasos", " Com Atrasos ", "COM_ATRASO", simNao, sn);
    rgSemAtrasos = radio(grpMensal, "rgSemAtrasos", " Sem Atrasos ", "SEM_ATRASO", simNao, sn);
    auto* faltas = new QHBoxLayout;
    for (auto* r : {rgComFaltas, rgSemFaltas, rgComAtrasos, rgSemAtrasos})
        faltas->addWidget(r);
    mensal->addLayout(faltas, 0, 1);
    auto* grpIncidencia = new QGroupBox(s(" Meses de Incidência "), grpMensal);
    auto* incidencia = new QGridLayout(grpIncidencia);
    // Inside this loop m is the month index and hides the TMontador of the same name, which is why
    // each check box gets its own builder. The object name comes from the label, so the first box
    // is chkJan, bound to INCID_JAN.
    for (int m = 0; m < 12; ++m) {
        auto* k = TMontador(grpIncidencia, nullptr, &tab).caixa(nullptr, s(Meses[m][0]), s(Meses[m][1]));
        k->setObjectName(s("chk") + s(Meses[m][1]));
        chkMeses[size_t(m)] = k;
        incidencia->addWidget(k, 0, m);
    }
    auto* popup = new QMenu(grpIncidencia);
    popup->addAction(s("&Marcar Todos"), this, [this] { MarcaMeses(true); });
    popup->addAction(s("&Desmarcar todos"), this, [this] { MarcaMeses(false); });
    // Qt emits customContextMenuRequested only under this policy; without it the menu that marks
    // or clears all months would not open.
    grpIncidencia->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the point relative to the group box, while popup needs screen coordinates.
    connect(grpIncidencia, &QWidget::customContextMenuRequested, this,
            [popup, grpIncidencia](const QPoint& p) { popup->popup(grpIncidencia->mapToGlobal(p)); });
    mensal->addWidget(grpIncidencia, 1, 0, 1, 2);
    layoutCampos()->addWidget(grpMensal);

    auto* linhaBaixo = new QHBoxLayout;
    auto* grpOutros = new QGroupBox(s(" Outros Pagamentos "), pnlCampos);
    auto* outros = new QHBoxLayout(grpOutros);
    rgRescisao = radio(grpOutros, "rgRescisao", "Mês da Rescisão ", "CALC_RESCISAO", tipos, zeroUmDois);
    // Listed as "Não" then "Sim", the reverse of simNao, so the values are N then S to keep each
    // caption with its own letter. This is also why CALC_ADIANTAMENTO has a default of its own.
    rgAdiantamento = radio(grpOutros, "rgAdiantamento", "Adiantamento ", "CALC_ADIANTAMENTO", {s("Não"), s("Sim")},
                           {s("N"), s("S")});
    rg13 = radio(grpOutros, "rg13", "13° Salário ", "CALC_13", tipos, zeroUmDois);
    for (auto* r : {rgRescisao, rgAdiantamento, rg13})
        outros->addWidget(r);
    linhaBaixo->addWidget(grpOutros);
    layoutCampos()->addLayout(linhaBaixo);
    // The pointer is reused for a second row; the first one already belongs to the layout of the
    // form.
    linhaBaixo = new QHBoxLayout;
    auto* grpMedias = new QGroupBox(s(" Médias "), pnlCampos);
    auto* gm = new QGridLayout(grpMedias);
    rgMedia13 = radio(grpMedias, "rgMedia13", " 13º Salário ", "TIPO_CALC_13_SALARIO", medias, zeroUmDois);
    rgMedia13Ind = radio(grpMedias, "rgMedia13Ind", " 13º Indeniz.", "TIPO_CALC_13_INDENIZADO", medias, zeroUmDois);
    rgMediaFerias = radio(grpMedias, "rgMediaFerias", " Férias ", "TIPO_CALC_FERIAS", medias, zeroUmDois);
    rgMediaFeriasResc = radio(grpMedias, "rgMediaFeriasResc", " Férias Resc.", "TIPO_CALC_FERIAS_RESCISAO", medias,
                              zeroUmDois);
    rgMediaAviso = radio(grpMedias, "rgMediaAviso", " Aviso Indeniz. ", "TIPO_CALC_AVISO_INDENIZADO", medias, zeroUmDois);
    int c = 0;
    // Puts the five groups in one grid row, c being the next free column.
    for (auto* r : {rgMedia13, rgMedia13Ind, rgMediaFerias, rgMediaFeriasResc, rgMediaAviso})
        gm->addWidget(r, 0, c++);
    linhaBaixo->addWidget(grpMedias, 1);
    layoutCampos()->addLayout(linhaBaixo);

    connect(edtCodigoEvento, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { edtCodigoEventoExit(p); }));
    connect(edtCodigoEvento, &vcl::ComboEdit::buttonClicked, this, Protegido(this, [this] { edtCodigoEventoButtonClick(); }));
    connect(dbdtDataIni, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { dbdtDataIniExit(p); }));
    // A negative number of months or limit becomes 0.
    auto naoNegativo = [this](const char* campo) {
        // Fields are written only while the row is being inserted or edited, so tabbing through a
        // row that is just being viewed changes nothing.
        if (tab.state() != vcl::DataSetState::Insert && tab.state() != vcl::DataSetState::Edit)
            return;
        vcl::Field& f = tab.fieldByName(s(campo));
        // A null stays null and zero or more is kept; -3 becomes 0.
        if (!f.isNull() && f.asDouble() < 0)
            f.setValue(0);
    };
    // Each connection keeps its own copy of naoNegativo, because the local variable is gone by the
    // time the field is left.
    connect(dbedtMinMeses, &vcl::MaskEdit::onExit, this, [naoNegativo](QWidget*) { naoNegativo("MINMESTRAB"); });
    connect(dbedtMaxMeses, &vcl::MaskEdit::onExit, this, [naoNegativo](QWidget*) { naoNegativo("MAXMESTRAB"); });
    connect(dbedtAcumMeses, &vcl::MaskEdit::onExit, this, [naoNegativo](QWidget*) { naoNegativo("ACUM_MESES"); });
    connect(dbedtValorLimite, &vcl::CurrencyEdit::onExit, this, [naoNegativo](QWidget*) { naoNegativo("VALOR_LIMITE"); });
    resize(1000, 700);
}

// Must be called before the form is shown: FormShow closes the form when the id is not positive,
// and tabAfterInsert writes this id into new rows.
void TfrmCodigoAutomaticoSindicatoCad::DefineSindicato(qint64 id, const QString& codigo, const QString& nome)
{
    m_idSindicato = id;
    m_codigoSindicato = codigo;
    m_nomeSindicato = nome;
    setWindowTitle(s("Cód.Automáticos Sindicato: ") + codigo + s(" - ") + nome);
}

// Keeps only the texts that FormShow displays. It does not set ID_EVENTO, which comes from the row
// itself or from the event lookup.
void TfrmCodigoAutomaticoSindicatoCad::DefineEvento(const QString& codigo, const QString& nome)
{
    m_codigoEvento = codigo;
    m_nomeEvento = nome;
}

// Fills everything except the event and the dates, which are left to the user. The union has no
// control on the form, so its id has to be set here.
void TfrmCodigoAutomaticoSindicatoCad::tabAfterInsert()
{
    tab.fieldByName(s("ID_SINDICATOS")).setValue(m_idSindicato);
    for (const char* campo : {"MINMESTRAB", "MAXMESTRAB", "ACUM_MESES", "VALOR_LIMITE"})
        tab.fieldByName(s(campo)).setValue(0);
    for (const char* campo : Condicoes)
        tab.fieldByName(s(campo)).setValue(s("S"));
    for (const auto& mes : Meses)
        tab.fieldByName(s(mes[0])).setValue(s("S"));
    for (const char* campo : OpcoesZero)
        tab.fieldByName(s(campo)).setValue(s("0"));
    // Kept apart from the loop above because the group rgAdiantamento stores N or S and has no
    // option for "0".
    tab.fieldByName(s("CALC_ADIANTAMENTO")).setValue(s("N"));
}

// Union, event and start date identify the row, so an existing row keeps its event and start date
// locked. Call this after any step that may switch between inserting and editing.
void TfrmCodigoAutomaticoSindicatoCad::habilitaChave()
{
    edtCodigoEvento->setEnabled(emInclusao());
    dbdtDataIni->setEnabled(emInclusao());
}

void TfrmCodigoAutomaticoSindicatoCad::FormShow()
{
    // The id starts at -1, so this is true until DefineSindicato has been given a real union.
    if (m_idSindicato <= 0) {
        // Opened by name: the codes belong to a union chosen in its list.
        MsgInformacao(s("Os códigos automáticos são cadastrados pelo Cadastro de Sindicato Funcionários."), this);
        // The zero timer postpones the close until control is back in the event loop, so the
        // dialog is not rejected in the middle of being shown. As the timer is tied to this form,
        // it does not fire once the form is destroyed.
        QTimer::singleShot(0, this, [this] { reject(); });
        return;
    }
    TfrmPadraoCad::FormShow();
    // These edits are not bound to the table, so the texts handed over by the list are copied in
    // here.
    edtCodigoEvento->setFieldText(m_codigoEvento);
    edtDescricaoEvento->setText(m_nomeEvento);
    habilitaChave();
    // In an existing row the event and start date are disabled, so the end date is the first field
    // that can take the focus.
    if (emInclusao())
        edtCodigoEvento->setFocus();
    else
        dbdtDataFim->setFocus();
}

// Checks the typed event through SaidaCodigoEvento when the field is left. Nothing is checked when
// the user is heading for Cancel or the table is not being edited, so a wrong code cannot hold
// anyone in the form.
void TfrmCodigoAutomaticoSindicatoCad::edtCodigoEventoExit(QWidget* proximo)
{
    if (tab.state() == vcl::DataSetState::Browse || tab.state() == vcl::DataSetState::Inactive || proximo == bbtnCancela)
        return;
    if (!SaidaCodigoEvento(edtCodigoEvento, edtDescricaoEvento, tab, emInclusao(), this)) {
        // The union id is written again so that the row still belongs to the union of this form,
        // and the focus is not moved on.
        tab.fieldByName(s("ID_SINDICATOS")).setValue(m_idSindicato);
        return;
    }
    // With a start date already filled in, the focus goes to it so that leaving it runs
    // dbdtDataIniExit, which compares the new event and date with the stored rows.
    if (!dbdtDataIni->isEmptyDate())
        dbdtDataIni->setFocus();
}

// The event is part of the key, so the lookup opens only for a new row. Targets and result columns
// are matched by position: the code and description go to the two edits and the id straight into
// ID_EVENTO.
void TfrmCodigoAutomaticoSindicatoCad::edtCodigoEventoButtonClick()
{
    if (!emInclusao())
        return;
    ConsultaEventos({edtCodigoEvento, edtDescricaoEvento, &tab.fieldByName(s("ID_EVENTO"))},
                    {s("CODIGO"), s("DESCRICAO"), s("ID")}, false, 1, pvConsulta, nullptr, nullptr);
}

// Checks the start date and, once event and date are both known, looks for a stored row with that
// key. Going back to the event code is let through, so the user can correct the event first.
void TfrmCodigoAutomaticoSindicatoCad::dbdtDataIniExit(QWidget* proximo)
{
    if (tab.state() == vcl::DataSetState::Browse || tab.state() == vcl::DataSetState::Inactive
        || proximo == bbtnCancela || proximo == edtCodigoEvento)
        return;
    // An empty date is allowed at this point and refused later by bbtnOkClick; only a date typed
    // wrongly brings the focus back.
    if (!dbdtDataIni->isEmptyDate() && !dbdtDataIni->isValidDate()) {
        MsgAviso(s("Data inicial inválida. Verifique !"), this);
        dbdtDataIni->setFocus();
        return;
    }
    const qint64 evento = tab.fieldByName(s("ID_EVENTO")).asInt64();
    const QDate data = dbdtDataIni->date();
    // The lookup needs the complete key, so without an event or a date there is nothing to compare
    // yet.
    if (evento <= 0 || !data.isValid())
        return;
    // An existing row typed into a new one opens that row; the event shown stays.
    const QString codigo = edtCodigoEvento->fieldText(), descricao = edtDescricaoEvento->text();
    // When the row exists, the form turns from inserting to editing it: the mode is refreshed, the
    // event texts saved above are put back, the key is locked and the focus moves to the end date.
    // This avoids a second row with the same union, event and start date.
    if (emInclusao() && ConsultaCodAutomSindicatoFunc(Datalink, m_idSindicato, evento, data)) {
        AtualizaModo();
        edtCodigoEvento->setFieldText(codigo);
        edtDescricaoEvento->setText(descricao);
        habilitaChave();
        dbdtDataFim->setFocus();
        return;
    }
    // Fills in the union id only when it is missing, so the key is complete before saving.
    if (tab.fieldByName(s("ID_SINDICATOS")).isNull())
        tab.fieldByName(s("ID_SINDICATOS")).setValue(m_idSindicato);
    if (tab.fieldByName(s("ID_EVENTO")).isNull())
        tab.fieldByName(s("ID_EVENTO")).setValue(evento);
    dbdtDataFim->setFocus();
}

// Writes all twelve month columns rather than the check boxes, which are bound to those columns.
// Outside insert and edit it returns without touching the row.
void TfrmCodigoAutomaticoSindicatoCad::MarcaMeses(bool marcar)
{
    if (tab.state() != vcl::DataSetState::Insert && tab.state() != vcl::DataSetState::Edit)
        return;
    for (const auto& mes : Meses)
        tab.fieldByName(s(mes[0])).setValue(marcar ? s("S") : s("N"));
}

// Runs the checks in order and stops at the first failure, with false and nothing saved. The base
// form saves only after all of them pass.
bool TfrmCodigoAutomaticoSindicatoCad::bbtnOkClick()
{
    // Both tests are needed: the code is only text on the screen, while ID_EVENTO is what gets
    // stored, and either can be empty without the other.
    if (TiraMask(edtCodigoEvento->fieldText()).trimmed().isEmpty() || tab.fieldByName(s("ID_EVENTO")).isNull()) {
        MsgAviso(s("Código de evento inválido !"), this);
        edtCodigoEvento->setFocus();
        return false;
    }
    if (!dbdtDataIni->isValidDate()) {
        MsgAviso(s("Data inicial inválida !"), this);
        dbdtDataIni->setFocus();
        return false;
    }
    const QDate inicio = dbdtDataIni->date();
    // An empty end date means an open period. A filled one must be later than the start: with a
    // start of 01.03.2024, an end of 01.03.2024 is refused and 02.03.2024 is accepted.
    if (!dbdtDataFim->isEmptyDate() && (!dbdtDataFim->isValidDate() || dbdtDataFim->date() <= inicio)) {
        MsgAviso(s("Intervalo de datas inválido !"), this);
        dbdtDataFim->setFocus();
        return false;
    }
    // Only a row without an end date can clash with another open period. The query counts the open
    // rows of the same union and event, and dataini <> :D leaves out the row being saved, so
    // saving an open row again does not clash with itself.
    if (dbdtDataFim->isEmptyDate() &&
        OutroPeriodoAberto(IBTransaction.database(),
                           s("select count(*) as Qtde from fp_sind_cas where (id_sindicatos = :S) "
                             "and (id_evento = :E) and (dataini <> :D) and (datafim is null)"),
                           {{s("S"), m_idSindicato}, {s("E"), tab.fieldByName(s("ID_EVENTO")).asInt64()}, {s("D"), inicio}},
                           this))
        return false;
    const bool salvo = TfrmPadraoCad::bbtnOkClick();
    // The form can stay open after saving. The event edits have no column behind them and would go
    // on showing the saved event, so they are cleared by hand and the key fields are set for the
    // current mode.
    if (salvo && isVisible()) {
        edtCodigoEvento->setFieldText(QString());
        edtDescricaoEvento->clear();
        habilitaChave();
        // Only a new row that has no start date yet sends the focus back to the event code, ready
        // for the next entry.
        if (emInclusao() && dbdtDataIni->isEmptyDate())
            edtCodigoEvento->setFocus();
    }
    return salvo;
}

void TfrmCodigoAutomaticoSindicatoCad::bbtnCancelaClick()
{
    // When the helper returns true, the dialog is closed through QDialog::reject directly, which
    // skips the cancel handling of the base form; otherwise that handling runs as usual.
    if (DescartaSemCodigoEvento(edtCodigoEvento, tab, emInclusao())) {
        QDialog::reject();
        return;
    }
    TfrmPadraoCad::bbtnCancelaClick();
}
