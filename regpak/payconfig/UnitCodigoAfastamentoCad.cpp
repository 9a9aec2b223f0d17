/*
 * Edits the configuration of a leave code for a period: days paid, yes/no rules and the events
 * used for payment. A record is identified by the code's id and its initial date, and both can be
 * changed only while it is being inserted. The code and event edits are not bound to the table:
 * look-ups translate between the visible code and the id kept in tab, so mostraRegistro must
 * refill them whenever another record is loaded. Exit handlers check one field at a time, and
 * bbtnOkClick repeats the checks that matter before the base form saves. GravaAntes adds the
 * chosen events to the leave events.
 */
#include "payconfig/UnitCodigoAfastamentoCad.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "Mensagens.h"
#include "companies/UnitCadastroAuxiliar.h"
#include "controls/DBControls.h"
#include "core/UnitTrataErros.h"
#include "forms/UnitErroGravacao.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmCodigoAfastamentoCad, "Cadastro de Código de Afastamento", Folha);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }

// The order must match the targets given to the look-ups: code edit, description edit, id field.
const QStringList ColunasCodigo{QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("ID")};
// GravaAntes writes this value in its insert but has 6800 spelled out in its select, so the two
// must change together.
const qint64 EventosAfastamento = 6800;

// The codes in this text repeat the list in confirmaAlteraInicio; change both together.
const QString PerguntaAlteraInicio = QString::fromUtf8(
    "Atenção:\r\rSomente os códigos \"O1,O3,P1,P2,P3\" podem ter os dias pagos pela empresa\rsomados ao início do "
    "afastamento.\r\rDeseja continuar?");
}  // namespace

// The columns here are those the controls and the tab.fieldByName calls rely on, so a new field on
// the form has to be added here too. The key is not part of the text: the constructor names it to
// Datalink separately.
QString TfrmCodigoAfastamentoCad::SqlPadrao()
{
    return s("select id_help_afast, data_inicial, data_final, dias_pagos_empresa, dias_pagos_inss, incide_fgts, "
             "id_evento_pgto_empresa,id_evento_pgto_13Salario, id_evento_medias, exige_exame_ret, dias_estabilidade, "
             "ALTERA_INICIO_AFASTAMENTO, mediaafastamento,mediaafastamentomaternidade from fp_codigo_afastamento_conf");
}

// Creates the controls, describes the record to Datalink and DataSetProvider, and then connects
// the handlers. The grid has the leave code in row 0, four rows of paired fields, the two events
// in rows 5 and 6 and the checkboxes in rows 7 and 8.
TfrmCodigoAfastamentoCad::TfrmCodigoAfastamentoCad(QWidget* parent) : TfrmPadraoCad(parent)
{
    setWindowTitle(s("Cadastro de Código de Afastamento"));
    auto* g = new QGridLayout;
    layoutCampos()->addLayout(g);
    auto rotulo = [&](const char* texto, int l, int c) { g->addWidget(new QLabel(s(texto), pnlCampos), l, c); };
    // Makes a code edit with its description beside it. The description only displays what a
    // look-up found, so it is read-only and takes no focus.
    auto codigo = [&](const char* nome, const char* descricao, QLineEdit*& edtDescricao) {
        auto* e = new vcl::ComboEdit(pnlCampos);
        e->setObjectName(s(nome));
        e->setFixedWidth(70);
        e->setStatusTip(s("F2 - Consulta."));
        edtDescricao = new QLineEdit(pnlCampos);
        edtDescricao->setObjectName(s(descricao));
        edtDescricao->setReadOnly(true);
        edtDescricao->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    TMontador m(pnlCampos, g, &tab);
    // The validator admits a leading minus sign and an empty text; it is the exit handlers that
    // turn a negative number into 0.
    auto numero = [&m](const char* nome, const char* coluna) {
        auto* e = Largura(m.edit(nome, coluna, 5, QString(), false), 70);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(s("-?\\d*")), e));
        return e;
    };
    // The shown texts and the stored values are paired by position: "1 - SIM" stores S and "2 -
    // NÃO" stores N.
    auto simNao = [&m](const char* nome, const char* coluna) {
        return m.combo(nome, coluna, {s("1 - SIM"), s("2 - NÃO")}, {s("S"), s("N")});
    };

    cbeCodigo = codigo("cbeCodigo", "edtDescricao", edtDescricao);
    cbeCodigo->setMaxLength(2);
    cbeCodigo->setUpperCase(true);
    cbeCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(s("[A-Za-z0-9]*")), cbeCodigo));
    rotulo("Afastamento", 0, 0);
    g->addWidget(cbeCodigo, 0, 1);
    g->addWidget(edtDescricao, 0, 2, 1, 3);
    dbdtInicial = m.data("dbdtInicial", "DATA_INICIAL");
    dbdtFinal = m.data("dbdtFinal", "DATA_FINAL");
    dbedtDiasEmpresa = numero("dbedtDiasEmpresa", "DIAS_PAGOS_EMPRESA");
    dbcbAlteraInicio = simNao("dbcbAlteraInicio", "ALTERA_INICIO_AFASTAMENTO");
    dbedtDiasINSS = numero("dbedtDiasINSS", "DIAS_PAGOS_INSS");
    dbedtEstabilidade = numero("dbedtEstabilidade", "DIAS_ESTABILIDADE");
    dbcbFGTS = simNao("dbcbFGTS", "INCIDE_FGTS");
    dbcbExame = simNao("dbcbExame", "EXIGE_EXAME_RET");
    // Two labelled fields a row.
    const std::tuple<const char*, QWidget*, const char*, QWidget*> pares[] = {
        {"Data Inicial ", dbdtInicial, "Data Final ", dbdtFinal},
        {"Dias Empresa ", dbedtDiasEmpresa, "Altera Início Afastamento", dbcbAlteraInicio},
        {"Dias INSS ", dbedtDiasINSS, "Dias estabilidade", dbedtEstabilidade},
        {"Incide FGTS", dbcbFGTS, "Exige Exame Retorno", dbcbExame}};
    // Four pairs starting at row 1 end at row 4, which is why the events below have the fixed rows
    // 5 and 6. A fifth pair would need those rows and the checkbox rows moved.
    int linha = 1;
    for (const auto& [r1, w1, r2, w2] : pares) {
        rotulo(r1, linha, 0);
        g->addWidget(w1, linha, 1);
        rotulo(r2, linha, 2);
        g->addWidget(w2, linha, 3);
        ++linha;
    }
    cbeEventoEmpresa = codigo("cbeEventoEmpresa", "edtEventoEmpresa", edtEventoEmpresa);
    cbeEvento13 = codigo("cbeEvento13", "edtEvento13", edtEvento13);
    for (auto [e, d, texto, l] : {std::tuple{cbeEventoEmpresa, edtEventoEmpresa, "Evento Pagamento Empresa ", 5},
                                  std::tuple{cbeEvento13, edtEvento13, "Evento 13º Salário Maternidade", 6}}) {
        e->setEditMask(s("9999;0;_"));
        rotulo(texto, l, 0);
        g->addWidget(e, l, 1);
        g->addWidget(d, l, 2, 1, 3);
    }
    chkMediaAfastamento = m.caixa("chkMediaAfastamento", "MEDIAAFASTAMENTO", s("Evento Média &Afastamento (em geral)"));
    chkMediaMaternidade = m.caixa("chkMediaMaternidade", "MEDIAAFASTAMENTOMATERNIDADE", s("Evento Média Afastamento &Maternidade"));
    g->addWidget(chkMediaAfastamento, 7, 0, 1, 3);
    g->addWidget(chkMediaMaternidade, 8, 0, 1, 3);
    g->setColumnStretch(4, 1);

    Datalink.SetSQL(SqlPadrao());
    // Id first, then initial date: dbdtInicialExit builds its key values in this same order.
    Datalink.GetKeyParams() = QStringList{s("id_help_afast"), s("data_inicial")};
    Datalink.GetKeyParamsValues() = QStringList{QString(), QString()};
    DataSetProvider.setUpdateTable(s("FP_CODIGO_AFASTAMENTO_CONF"));
    DataSetProvider.setKeyFields(s("ID_HELP_AFAST;DATA_INICIAL"));

    connect(cbeCodigo, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { cbeCodigoExit(p); }));
    connect(cbeCodigo, &vcl::ComboEdit::buttonClicked, this, Protegido(this, [this] {
                // The isEnabled test keeps the button from changing the code of a stored record,
                // where the edit is disabled because the code is part of the key.
                if (digitando() && cbeCodigo->isEnabled())
                    ConsultaHelp({cbeCodigo, edtDescricao, &tab.fieldByName(s("ID_HELP_AFAST"))}, ColunasCodigo, true,
                                 1, pvConsulta, nullptr, nullptr, "chave=204 and ativo='S'");
            }));
    connect(dbdtInicial, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { dbdtInicialExit(p); }));
    connect(dbdtFinal, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { dbdtFinalExit(p); }));
    connect(dbedtDiasEmpresa, &vcl::MaskEdit::onExit, this,
            Protegido(this, [this](QWidget* p) { dbedtDiasEmpresaExit(p); }));
    for (vcl::DBEdit* dias : {dbedtDiasINSS, dbedtEstabilidade})
        connect(dias, &vcl::MaskEdit::onExit, this, [this, dias](QWidget*) {
            // The field is found through the control's own link, so one handler serves both edits.
            // A value of -5 becomes 0, while an empty field stays null.
            vcl::Field& f = tab.fieldByName(dias->link()->fieldName());
            if (digitando() && !f.isNull() && f.asInt() < 0)
                f.setValue(0);
        });
    connect(dbcbAlteraInicio, &vcl::DBComboBox::onExit, this,
            Protegido(this, [this](QWidget* p) { dbcbAlteraInicioExit(p); }));
    for (vcl::ComboEdit* e : {cbeEventoEmpresa, cbeEvento13}) {
        connect(e, &vcl::MaskEdit::onExit, this, Protegido(this, [this, e](QWidget* p) { EventoExit(e, p); }));
        connect(e, &vcl::ComboEdit::buttonClicked, this, Protegido(this, [this, e] {
                    if (digitando())
                        ConsultaEventos({e, descricaoDe(e), &tab.fieldByName(campoDe(e))}, ColunasCodigo, true, 1,
                                        pvConsulta, nullptr, nullptr);
                }));
    }
    connect(chkMediaMaternidade, &vcl::DBCheckBox::onExit, this,
            Protegido(this, [this](QWidget* p) { chkMediaMaternidadeExit(p); }));
    resize(640, 360);
}

// True while the record is being inserted or edited. The handlers test it first so that moving
// through the controls in any other state neither validates nor writes.
bool TfrmCodigoAfastamentoCad::digitando() const
{
    return tab.state() == vcl::DataSetState::Insert || tab.state() == vcl::DataSetState::Edit;
}

// Any edit other than cbeEventoEmpresa is taken for cbeEvento13, here and in campoDe; a third
// event edit needs a case in both.
QLineEdit* TfrmCodigoAfastamentoCad::descricaoDe(vcl::ComboEdit* edit) const
{
    return edit == cbeEventoEmpresa ? edtEventoEmpresa : edtEvento13;
}

QString TfrmCodigoAfastamentoCad::campoDe(vcl::ComboEdit* edit) const
{
    return edit == cbeEventoEmpresa ? s("ID_EVENTO_PGTO_EMPRESA") : s("ID_EVENTO_PGTO_13SALARIO");
}

// Trimmed and in capitals, so that comparisons with codes such as "O1" and with the prefix Q do
// not depend on how the code was typed.
QString TfrmCodigoAfastamentoCad::codigoAfastamento() const { return cbeCodigo->fieldText().trimmed().toUpper(); }

// Gives a new record its defaults. Zero company days go with N for the altered start, the same
// pairing dbedtDiasEmpresaExit enforces. The stability days and the event ids get no default here.
void TfrmCodigoAfastamentoCad::tabAfterInsert()
{
    for (const char* campo : {"INCIDE_FGTS", "EXIGE_EXAME_RET", "MEDIAAFASTAMENTO", "MEDIAAFASTAMENTOMATERNIDADE",
                              "ALTERA_INICIO_AFASTAMENTO"})
        tab.fieldByName(s(campo)).setValue(s("N"));
    for (const char* campo : {"DIAS_PAGOS_EMPRESA", "DIAS_PAGOS_INSS"})
        tab.fieldByName(s(campo)).setValue(0);
}

void TfrmCodigoAfastamentoCad::FormShow()
{
    // The base form goes first because mostraRegistro shows what is in tab.
    TfrmPadraoCad::FormShow();
    mostraRegistro();
    if (emInclusao())
        cbeCodigo->setFocus();
    else
        dbdtFinal->setFocus();
}

// Brings the unbound edits and the enabled states into line with the current record. It has to run
// after each load, as in FormShow, after dbdtInicialExit finds an existing configuration, and
// after an inserted record is saved.
void TfrmCodigoAfastamentoCad::mostraRegistro()
{
    const bool novo = emInclusao();
    cbeCodigo->setEnabled(novo);
    dbdtInicial->setEnabled(novo);
    // Cleared first because null ids are skipped in the loop below; without this, an empty event
    // would go on showing the code of the previous record.
    limpaCodigos();
    // The stored ids shown silently, retired codes included.
    const std::tuple<vcl::ComboEdit*, QLineEdit*, const char*> codigos[] = {
        {cbeCodigo, edtDescricao, "ID_HELP_AFAST"},
        {cbeEventoEmpresa, edtEventoEmpresa, "ID_EVENTO_PGTO_EMPRESA"},
        {cbeEvento13, edtEvento13, "ID_EVENTO_PGTO_13SALARIO"}};
    for (const auto& [e, d, coluna] : codigos) {
        const vcl::Field& f = tab.fieldByName(s(coluna));
        if (f.isNull())
            continue;
        // A temporary edit carries the stored id as the search key, so the columns start with ID
        // here, unlike ColunasCodigo. The look-up then fills the visible code and description.
        QLineEdit id(f.asString());
        const QStringList colunas{s("ID"), s("CODIGO"), s("DESCRICAO")};
        // The filter leaves out ativo='S', which the code's other two look-ups require: an old
        // record must still show its code, though an inactive one cannot be chosen anew.
        if (e == cbeCodigo)
            ConsultaHelp({&id, e, d}, colunas, false, 3, pvPreenche, nullptr, nullptr, "chave=204");
        else
            ConsultaEventos({&id, e, d}, colunas, false, 3, pvPreenche, nullptr, nullptr);
    }
    dbcbAlteraInicio->setEnabled(tab.fieldByName(s("DIAS_PAGOS_EMPRESA")).asInt() > 0);
}

// Clears the texts only; the ids in tab stay as they are.
void TfrmCodigoAfastamentoCad::limpaCodigos()
{
    for (vcl::ComboEdit* e : {cbeCodigo, cbeEventoEmpresa, cbeEvento13})
        e->setFieldText(QString());
    for (QLineEdit* d : {edtDescricao, edtEventoEmpresa, edtEvento13})
        d->clear();
}

// Checks the typed code and stores its id. An empty code is refused like an unknown one, without a
// look-up. Leaving for the cancel button skips the check, so that a wrong code does not hold the
// user in the form.
void TfrmCodigoAfastamentoCad::cbeCodigoExit(QWidget* proximo)
{
    if (!digitando() || proximo == bbtnCancela)
        return;
    vcl::Field& id = tab.fieldByName(s("ID_HELP_AFAST"));
    const QString digitado = codigoAfastamento();
    if (digitado.isEmpty()
        || !ConsultaHelp({cbeCodigo, edtDescricao, &id}, ColunasCodigo, false, 1, pvVerifica, nullptr, nullptr,
                         "chave=204 and ativo='S'")) {
        // Text, description and id are cleared together, so tab cannot keep the id of an earlier
        // code; the null id is also what bbtnOkClick tests. The typed text was saved beforehand
        // for the refusal.
        cbeCodigo->setFieldText(QString());
        edtDescricao->clear();
        id.clear();
        RecusaCodigo(cbeCodigo, digitado, this);
    }
}

// Checks the date on its own, then against the final date, and last against the stored
// configurations. An empty date passes here and is reported by bbtnOkClick.
void TfrmCodigoAfastamentoCad::dbdtInicialExit(QWidget* proximo)
{
    if (!digitando() || proximo == bbtnCancela || dbdtInicial->isEmptyDate())
        return;
    if (!dbdtInicial->isValidDate()) {
        MsgInformacao(s("Data inválida, verificar !"), this);
        dbdtInicial->setFocus();
        return;
    }
    if (dbdtFinal->isValidDate() && dbdtFinal->date() < dbdtInicial->date()) {
        MsgInformacao(s("Data inicial não pode ser maior do que data final !"), this);
        dbdtInicial->setFocus();
        return;
    }
    // This code already configured from this date: the form edits that configuration.
    const vcl::Field& id = tab.fieldByName(s("ID_HELP_AFAST"));
    // Only a new record with its code already chosen can match a stored one; without the id there
    // is no key to look for.
    if (!emInclusao() || id.isNull())
        return;
    // The values follow the order of the key params, and 5 March 2020 is written as 05.03.2020.
    const QStringList chave{id.asString(), dbdtInicial->date().toString(s("dd.MM.yyyy"))};
    if (!Datalink.Existe(chave))
        return;
    CarregaRegistro(chave);
    // The load does not go through the unbound code edits, so they are refreshed here, along with
    // the enabled states.
    mostraRegistro();
    dbdtFinal->setFocus();
}

// Mirrors the checks of dbdtInicialExit from the other end, with the focus going back to the final
// date. An empty final date is accepted, since it means an open period.
void TfrmCodigoAfastamentoCad::dbdtFinalExit(QWidget* proximo)
{
    if (!digitando() || proximo == bbtnCancela || dbdtFinal->isEmptyDate())
        return;
    if (!dbdtFinal->isValidDate()) {
        MsgInformacao(s("Data inválida, verificar !"), this);
        dbdtFinal->setFocus();
    } else if (dbdtInicial->isValidDate() && dbdtFinal->date() < dbdtInicial->date()) {
        MsgInformacao(s("Data inicial não pode ser maior do que data final !"), this);
        dbdtFinal->setFocus();
    }
}

// Ties the altered start to the days the company pays. With 15 days the choice is enabled; null, 0
// or -3 all store 0, put the choice back to N and disable it. Resetting the value matters because
// a disabled combo could otherwise keep an S the user cannot change.
void TfrmCodigoAfastamentoCad::dbedtDiasEmpresaExit(QWidget* proximo)
{
    if (!digitando() || proximo == bbtnCancela)
        return;
    vcl::Field& dias = tab.fieldByName(s("DIAS_PAGOS_EMPRESA"));
    if (!dias.isNull() && dias.asInt() > 0) {
        dbcbAlteraInicio->setEnabled(true);
        return;
    }
    dias.setValue(0);
    tab.fieldByName(s("ALTERA_INICIO_AFASTAMENTO")).setValue(s("N"));
    dbcbAlteraInicio->setEnabled(false);
}

// True when nothing needs asking, because the choice is not S or the code is in the list, or when
// the user agrees. padraoSim picks the default button: Yes when saving, No when merely leaving the
// field. A refusal returns the focus to the combo but leaves its value at S.
bool TfrmCodigoAfastamentoCad::confirmaAlteraInicio(bool padraoSim)
{
    static const QStringList permitidos{s("O1"), s("O3"), s("P1"), s("P2"), s("P3")};
    if (dbcbAlteraInicio->value() != QLatin1String("S") || permitidos.contains(codigoAfastamento()))
        return true;
    if (MessageBox(PerguntaAlteraInicio, s("Confirmação !"), TMsgIcone::Pergunta, mbYes | mbNo,
                   padraoSim ? mbYes : mbNo, this)
        == mbYes)
        return true;
    dbcbAlteraInicio->setFocus();
    return false;
}

void TfrmCodigoAfastamentoCad::dbcbAlteraInicioExit(QWidget* proximo)
{
    // Leaving for the OK button asks nothing here, because bbtnOkClick puts the same question and
    // the user would have to answer twice. The result is ignored: a refusal has already moved the
    // focus back.
    if (digitando() && proximo != bbtnCancela && proximo != bbtnOk)
        confirmaAlteraInicio(false);
}

// Serves both event edits: the typed code is normalised, looked up and turned into the id in tab.
// An event is optional, so an empty or unknown one just leaves the edit, description and id
// cleared, without the refusal given for the leave code.
void TfrmCodigoAfastamentoCad::EventoExit(vcl::ComboEdit* edit, QWidget* proximo)
{
    if (!digitando() || proximo == bbtnCancela)
        return;
    vcl::Field& id = tab.fieldByName(campoDe(edit));
    const QString digitado = TiraMask(edit->fieldText()).trimmed();
    if (!digitado.isEmpty())
        edit->setFieldText(Strzero(digitado, 4));
    if (digitado.isEmpty()
        || !ConsultaEventos({edit, descricaoDe(edit), &id}, ColunasCodigo, false, 1, pvVerifica, nullptr,
                            CadastroAuxiliarEventos)) {
        edit->setFieldText(QString());
        descricaoDe(edit)->clear();
        id.clear();
    }
    // The warning concerns the 13th-salary event alone, when one remains after the look-up and the
    // leave code does not start with Q. With code P1 it asks; with Q1 it does not.
    if (edit != cbeEvento13 || TiraMask(edit->fieldText()).trimmed().isEmpty()
        || codigoAfastamento().startsWith(QLatin1Char('Q')))
        return;
    // Either answer keeps the event in the record; only the focus differs. After No the user is
    // back in the edit and can clear it, and the question returns if the event is still there on
    // leaving.
    if (MessageBox(s("Atenção:\r\rEvento só deve ser informado para afastamentos\rdo tipo Maternidade(família "
                     "Q1,Q2,Q3,Q4,Q5).\r\rDeseja prosseguir?"),
                   ApplicationTitle(), TMsgIcone::Pergunta, mbYes | mbNo, mbNo, this)
        == mbYes)
        chkMediaAfastamento->setFocus();
    else
        edit->setFocus();
}

// The same question for the maternity average, asked only when the box is ticked for a code
// outside the Q family. No returns to the box without unticking it; Yes goes on to the OK button.
void TfrmCodigoAfastamentoCad::chkMediaMaternidadeExit(QWidget* proximo)
{
    if (!digitando() || proximo == bbtnCancela || !chkMediaMaternidade->isChecked()
        || codigoAfastamento().startsWith(QLatin1Char('Q')))
        return;
    if (MessageBox(s("Atenção:\r\rEvento de Média de Salário Maternidade só deve ser informado\rpara afastamentos do "
                     "tipo maternidade(família Q1,Q2,Q3,Q4,Q5).\r\rDeseja prosseguir?"),
                   ApplicationTitle(), TMsgIcone::Pergunta, mbYes | mbNo, mbNo, this)
        == mbYes)
        bbtnOk->setFocus();
    else
        chkMediaMaternidade->setFocus();
}

// Compares the period with the others stored for the same code and explains a refusal itself. It
// expects a code and a valid initial date, which bbtnOkClick checks beforehand.
bool TfrmCodigoAfastamentoCad::periodosValidos()
{
    // Every stored period of the code counts, not only those a search happened to list.
    const QDate inicio = dbdtInicial->date();
    const bool aberto = dbdtFinal->isEmptyDate();
    // The initial date as it was loaded tells the record's own row apart; otherwise an open
    // configuration could be refused because of itself.
    const QVariant original = tab.fieldByName(s("DATA_INICIAL")).oldValue();
    vcl::Query q(IBTransaction, s("select DATA_INICIAL, DATA_FINAL from FP_CODIGO_AFASTAMENTO_CONF "
                                  "where ID_HELP_AFAST = :ID"));
    q.setParam(s("ID"), tab.fieldByName(s("ID_HELP_AFAST")).value());
    q.open();
    while (q.next()) {
        const QDate pInicio = q.value(0).toDate();
        const QDate pFim = q.value(1).toDate();
        if (!emInclusao() && original.toDate() == pInicio)
            continue;  // the configuration being edited
        // A missing final date, or one before 1900, counts as open. With a stored period open from
        // 01.01.2020, a new one from 01.06.2020 is refused until the stored one is given a final
        // date.
        if ((!pFim.isValid() || pFim < QDate(1900, 1, 1)) && inicio > pInicio) {
            MsgInformacao(s("É necessário que se feche o período anterior para iniciar um novo !"), this);
            return false;
        }
        // An open period would run into any that starts later: one from 01.01.2019 without an end
        // is refused when another starts on 01.01.2020.
        if (aberto && inicio < pInicio) {
            MsgInformacao(s("O período que esta sendo criado é menor do que um período já existente, verificar !"),
                          this);
            return false;
        }
    }
    return true;
}

// Checks in order of cost to the user: required fields, date order, stored periods, then the
// question on the altered start. The base form saves only when all of them pass, and false means
// nothing was handed to it.
bool TfrmCodigoAfastamentoCad::bbtnOkClick()
{
    if (!digitando())
        return false;
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    // The id is tested as well as the text, because a code may be visible without a look-up having
    // stored its id.
    if (codigoAfastamento().isEmpty() || tab.fieldByName(s("ID_HELP_AFAST")).isNull())
        SetaErroBotaoOk(erros, s("Código Afastamento."), -1, cbeCodigo);
    if (!dbdtInicial->isValidDate())
        SetaErroBotaoOk(erros, s("Data Inicial."), -1, dbdtInicial);
    // The date order has its own message and returns at once, before the collected list of missing
    // fields is shown.
    if (dbdtInicial->isValidDate() && dbdtFinal->isValidDate() && dbdtFinal->date() < dbdtInicial->date()) {
        MsgInformacao(s("Data inicial não pode ser maior do que data final !"), this);
        dbdtFinal->setFocus();
        return false;
    }
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return false;
    if (!periodosValidos() || !confirmaAlteraInicio(true))
        return false;
    // Read before the save, which may change the insertion state that the test below depends on.
    const bool novo = emInclusao();
    const bool salvo = TfrmPadraoCad::bbtnOkClick();
    if (salvo && novo && isVisible()) {
        // The next configuration starts from a clean code and events.
        mostraRegistro();
        cbeCodigo->setFocus();
    }
    return salvo;
}

// Receives the transaction of the save, so the added events stand or fall with the configuration.
// It raises no objection of its own: the result is true whenever it reaches the end.
bool TfrmCodigoAfastamentoCad::GravaAntes(vcl::Transaction& gravacao)
{
    // The configuration's events join the leave events; none is ever taken out here.
    for (const char* coluna : {"ID_EVENTO_PGTO_EMPRESA", "ID_EVENTO_PGTO_13SALARIO"}) {
        const vcl::Field& evento = tab.fieldByName(s(coluna));
        if (evento.isNull())
            continue;
        const QVariantMap params{{s("ID_EVENTO"), evento.asInt64()}};
        // Inserts only when the pair is absent. If both columns name event 120, the first pass
        // adds it and the second finds it in the same transaction, so it is not inserted twice.
        if (!vcl::selectValue(gravacao,
                              s("select IDEVENTO from FP_EVENTOS_SISTEMA_CONFIG where (IDEVENTOSISTEMA = 6800) and "
                                "(IDEVENTO = :ID_EVENTO)"),
                              params)
                 .isNull())
            continue;
        vcl::Query q(gravacao, s("insert into FP_EVENTOS_SISTEMA_CONFIG(IDEVENTOSISTEMA,IDEVENTO)values(:SISTEMA, "
                                 ":ID_EVENTO)"));
        q.setParam(s("SISTEMA"), EventosAfastamento);
        q.setParam(s("ID_EVENTO"), evento.asInt64());
        q.execute();
    }
    return true;
}
