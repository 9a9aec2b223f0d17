/*
 * Edits the GPS settings of one company for one competence, either a new row or a stored one.
 * Amounts and the revenue origin are bound to the row in tab, while the three month edits are
 * unbound, so their exit handlers carry each month into a date field plus a 13th-salary flag.
 * FormShow sets the starting state, the exit handlers check and enable as the user moves on, and
 * bbtnOkClick checks once more before the base form takes over. The caller must set IdEmpresa, the
 * key values and, for a stored row, the month texts before the dialog runs.
 */
#include "companies/UnitEmpresasGPSCad.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "Mensagens.h"
#include "companies/UnitMesAno13.h"
#include "controls/DBControls.h"
#include "controls/MonthEdit.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"

namespace {
// Shared by FormShow, which turns nulls in these fields into 0 on insertion, and intocado, which
// takes any value other than 0 as typed input. A new amount field has to be added here to get
// both.
const char* const Valores[] = {"VLCOOP", "ALIQCOOP", "COMPENSACAO", "PROD_FIS", "PROD_JUR", "VL_EV_DESP"};
bool vazio(const vcl::MonthEdit* e) { return e->isEmpty(); }
}  // namespace

// Each date column comes with its flag column, since TMesAno::DaData needs both to rebuild a
// month. The handlers look fields up by name, so a column dropped here breaks them.
QString TfrmEmpresasGPSCad::SqlPadrao()
{
    return QStringLiteral("select id_empresa, data, vlcoop, aliqcoop, compensacao, per_inicial,  per_final, prod_fis, "
                          "prod_jur, vl_ev_desp, tp_ev_desp, flag_data_13,  flag_per_inicial_13, flag_per_final_13 "
                          "from fp_empresas_gps");
}

TfrmEmpresasGPSCad::TfrmEmpresasGPSCad(QWidget* parent) : TfrmPadraoCad(parent)
{
    setWindowTitle(QStringLiteral("Configuração de GPS"));
    lblEmpresa = new QLabel(pnlCampos);
    layoutCampos()->addWidget(lblEmpresa);
    // The builder receives tab, so the controls it makes below are tied to the field named in each
    // call.
    TMontador m(pnlCampos, nullptr, &tab);  // laid in the groups below
    // No field name is given here: a month reaches tab only through the exit handlers.
    auto mes = [this](const char* nome) { return NovoMesGPS(pnlCampos, nome); };
    // Within the constructor this lambda hides the valor() method. The size is 14 unless given, as
    // with the 6 of the rate.
    auto valor = [&m](const char* nome, const char* campo, int tamanho = 14) {
        return Largura(Tamanho(m.numero(nome, campo), tamanho), 120);
    };
    medtCompetencia = mes("medtCompetencia");
    dbedtVlCoop = valor("dbedtVlCoop", "VLCOOP");
    dbedtAliqCoop = valor("dbedtAliqCoop", "ALIQCOOP", 6);
    dbedtCompensacao = valor("dbedtCompensacao", "COMPENSACAO");
    // The two period labels are members because habilitaPeriodo greys them together with their
    // edits.
    lblPerInicial = new QLabel(QStringLiteral("Início Período"), pnlCampos);
    medtPerInicial = mes("medtPerInicial");
    lblPerFinal = new QLabel(QStringLiteral("Fim Período"), pnlCampos);
    medtPerFinal = mes("medtPerFinal");
    dbedtProdFis = valor("dbedtProdFis", "PROD_FIS");
    dbedtProdJur = valor("dbedtProdJur", "PROD_JUR");
    // The two lists run in parallel: the second caption, "Patrocínio", stores P. The list form
    // translates the same letters for its grid, so a new origin must be added there too.
    cboOrigem = m.combo("cboOrigem", "TP_EV_DESP", {QStringLiteral("Eventos"), QStringLiteral("Patrocínio"), QStringLiteral("Ambos")},
                        {QStringLiteral("E"), QStringLiteral("P"), QStringLiteral("A")});
    dbedtVlEvDesp = valor("dbedtVlEvDesp", "VL_EV_DESP");

    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Competência"), pnlCampos));
    topo->addWidget(medtCompetencia);
    topo->addStretch();
    layoutCampos()->addLayout(topo);
    // Puts label and edit pairs side by side in one row. Two pairs fill columns 0 to 3, and the
    // stretch on column 4 then takes the spare width and keeps them to the left.
    auto grupo = [this](const QString& titulo, std::initializer_list<std::pair<QWidget*, QWidget*>> linhas) {
        auto* g = new QGroupBox(titulo, pnlCampos);
        auto* l = new QGridLayout(g);
        int c = 0;
        for (const auto& [rotulo, edit] : linhas) {
            l->addWidget(rotulo, 0, c++);
            l->addWidget(edit, 0, c++);
        }
        l->setColumnStretch(c, 1);
        layoutCampos()->addWidget(g);
    };
    auto r = [this](const char* t) { return new QLabel(QString::fromUtf8(t), pnlCampos); };
    grupo(QStringLiteral("Cooperativa"), {{r("Valor"), dbedtVlCoop}, {r("Alíquota (%)"), dbedtAliqCoop}});
    grupo(QStringLiteral("Compensação"),
          {{r("Valor"), dbedtCompensacao}, {lblPerInicial, medtPerInicial}, {lblPerFinal, medtPerFinal}});
    grupo(QStringLiteral("Produção Rural"), {{r("Física"), dbedtProdFis}, {r("Jurídica"), dbedtProdJur}});
    grupo(QStringLiteral("Receitas"), {{r("Origem"), cboOrigem}, {r("Valor"), dbedtVlEvDesp}});

    Datalink.SetSQL(SqlPadrao());
    // Parameter names and values match by position: company first, then date. Both values start
    // empty, and the caller replaces them to open a stored row.
    Datalink.GetKeyParams() = QStringList{QStringLiteral("id_empresa"), QStringLiteral("data")};
    Datalink.GetKeyParamsValues() = QStringList{QString(), QString()};
    DataSetProvider.setUpdateTable(QStringLiteral("FP_EMPRESAS_GPS"));
    DataSetProvider.setKeyFields(QStringLiteral("ID_EMPRESA;DATA"));

    // Exit handlers receive the widget that gets the focus next, which is how they notice that the
    // user is heading for Cancel.
    connect(medtCompetencia, &vcl::MonthEdit::onExit, this, [this](QWidget* p) { medtCompetenciaExit(p); });
    connect(medtPerInicial, &vcl::MonthEdit::onExit, this, [this](QWidget* p) { medtPerInicialExit(p); });
    connect(medtPerFinal, &vcl::MonthEdit::onExit, this, [this](QWidget* p) { medtPerFinalExit(p); });
    // One handler serves all six amounts. The edit is captured by value, because the loop variable
    // is gone by the time the signal fires.
    for (vcl::DBCurrencyEdit* e : {dbedtVlCoop, dbedtAliqCoop, dbedtCompensacao, dbedtProdFis, dbedtProdJur, dbedtVlEvDesp})
        connect(e, &vcl::CurrencyEdit::onExit, this, [this, e](QWidget* p) { valorExit(e, p); });
    connect(cboOrigem, &vcl::DBComboBox::onExit, this, [this](QWidget* p) { cboOrigemExit(p); });
    resize(620, 380);
}

// Reads the row in tab, not the text on screen.
double TfrmEmpresasGPSCad::valor(const char* campo) const
{
    return tab.fieldByName(QString::fromLatin1(campo)).asDouble();
}

// Only fills the edits; tab is not touched, as a stored row already holds its dates and flags.
void TfrmEmpresasGPSCad::DefineTextos(const QString& competencia, const QString& inicio, const QString& fim)
{
    MostraMes(medtCompetencia, TMesAno::DoTexto(competencia));
    MostraMes(medtPerInicial, TMesAno::DoTexto(inicio));
    MostraMes(medtPerFinal, TMesAno::DoTexto(fim));
}

// Disabling also empties both month edits, but PER_INICIAL and PER_FINAL in tab keep their values;
// valorExit clears those itself. Enabling brings no earlier month back.
void TfrmEmpresasGPSCad::habilitaPeriodo(bool sim)
{
    for (QWidget* w : {static_cast<QWidget*>(lblPerInicial), static_cast<QWidget*>(medtPerInicial),
                       static_cast<QWidget*>(lblPerFinal), static_cast<QWidget*>(medtPerFinal)})
        w->setEnabled(sim);
    if (!sim) {
        medtPerInicial->setDate(QDate());
        medtPerFinal->setDate(QDate());
    }
}

// On insertion the row gets its company and zero amounts here, so IdEmpresa must be set before the
// dialog is shown. The enabled states at the end are derived from the row for new and stored rows
// alike.
void TfrmEmpresasGPSCad::FormShow()
{
    TfrmPadraoCad::FormShow();
    if (emInclusao()) {
        tab.fieldByName(QStringLiteral("ID_EMPRESA")).setValue(IdEmpresa);
        // Only nulls are replaced, so a value already present in the new row survives.
        for (const char* c : Valores)
            if (tab.fieldByName(QString::fromLatin1(c)).isNull())
                tab.fieldByName(QString::fromLatin1(c)).setValue(0);
        medtCompetencia->setEnabled(true);
        medtCompetencia->setFocus();
    } else {
        // The competence is part of the row's key and stays fixed once the row exists.
        medtCompetencia->setEnabled(false);
    }
    dbedtVlEvDesp->setEnabled(!tab.fieldByName(QStringLiteral("TP_EV_DESP")).asString().trimmed().isEmpty());
    // The same dependencies that valorExit applies later: with VLCOOP at 0 the rate is disabled.
    dbedtAliqCoop->setEnabled(valor("VLCOOP") != 0);
    // With COMPENSACAO at 0 this also empties the period edits, even if DefineTextos filled them
    // before.
    habilitaPeriodo(valor("COMPENSACAO") != 0);
}

// Stores the month as DATA plus flag, then counts rows with the same company, date and flag. A
// duplicate clears both fields again while the text stays in the edit, and the empty DATA is what
// makes bbtnOkClick refuse the row.
void TfrmEmpresasGPSCad::medtCompetenciaExit(QWidget* proximo)
{
    // Without the Cancel test, an invalid month would raise a message and pull the focus back from
    // the button. An empty competence passes here and is reported by bbtnOkClick.
    if (proximo == bbtnCancela || tab.state() == vcl::DataSetState::Browse || vazio(medtCompetencia))
        return;
    const TMesAno m = TMesAno::DoMes(medtCompetencia);
    if (!m.valido()) {
        MsgAviso(QStringLiteral("Competência inválida, verificar !"), this);
        medtCompetencia->setFocus();
        return;
    }
    tab.fieldByName(QStringLiteral("DATA")).setValue(m.competencia());
    tab.fieldByName(QStringLiteral("FLAG_DATA_13")).setValue(m.flag());
    try {
        vcl::Transaction tr(IBTransaction.database());
        // The flag is part of the test so that a regular month and a 13th are never taken for each
        // other, even where their dates agree.
        const QVariant n = vcl::selectValue(tr,
            QStringLiteral("select count(*) from FP_EMPRESAS_GPS where ID_EMPRESA = :ID_EMPRESA and DATA = :DATA "
                           "and FLAG_DATA_13 = :FLAG"),
            {{QStringLiteral("ID_EMPRESA"), IdEmpresa}, {QStringLiteral("DATA"), m.competencia()},
             {QStringLiteral("FLAG"), m.flag()}});
        if (n.toInt() > 0) {
            MsgInformacao(QStringLiteral("Configuração de G.P.S. já existem para esta empresa, verificar !"), this);
            tab.fieldByName(QStringLiteral("DATA")).clear();
            tab.fieldByName(QStringLiteral("FLAG_DATA_13")).clear();
            medtCompetencia->setFocus();
        }
    } catch (const vcl::DatabaseError&) {
        MsgErro(QStringLiteral("Competência inválida, verificar  !"), this);
        medtCompetencia->setFocus();
    }
}

// The start is written to tab first and then compared with the competence, which is read from tab
// and so depends on medtCompetenciaExit having stored it.
void TfrmEmpresasGPSCad::medtPerInicialExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || tab.state() == vcl::DataSetState::Browse || vazio(medtPerInicial))
        return;
    const TMesAno inicio = TMesAno::DoMes(medtPerInicial);
    if (!inicio.valido()) {
        MsgAviso(QStringLiteral("Início do período da compensação inválido, verificar !"), this);
        medtPerInicial->setFocus();
        return;
    }
    tab.fieldByName(QStringLiteral("PER_INICIAL")).setValue(inicio.periodo());
    tab.fieldByName(QStringLiteral("FLAG_PER_INICIAL_13")).setValue(inicio.flag());
    // Months compare with the 13th after December of the same year.
    const TMesAno competencia = TMesAno::DaData(tab.fieldByName(QStringLiteral("DATA")).asDate(),
                                                tab.fieldByName(QStringLiteral("FLAG_DATA_13")).asString());
    // Equal months pass: competence 05/2020 accepts a start of 05/2020 and refuses 06/2020. A
    // competence that is not valid is refused with the same message.
    if (!competencia.valido() || competencia.ordem() < inicio.ordem()) {
        MsgAviso(QStringLiteral("O inicio do período não pode ser superior à competência informada !"), this);
        if (medtPerInicial->isEnabled()) {
            medtPerInicial->setFocus();
            tab.fieldByName(QStringLiteral("PER_INICIAL")).clear();
        }
    }
}

// Start and competence are rebuilt from the dates and flags in tab, so this relies on what the two
// other month handlers stored.
void TfrmEmpresasGPSCad::medtPerFinalExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || tab.state() == vcl::DataSetState::Browse || vazio(medtPerFinal))
        return;
    SaidaPeriodoFinalCompensacao(
        medtPerFinal, tab,
        TMesAno::DaData(tab.fieldByName(QStringLiteral("PER_INICIAL")).asDate(),
                        tab.fieldByName(QStringLiteral("FLAG_PER_INICIAL_13")).asString()),
        TMesAno::DaData(tab.fieldByName(QStringLiteral("DATA")).asDate(),
                        tab.fieldByName(QStringLiteral("FLAG_DATA_13")).asString()),
        this);
}

// Normalises the amount just left (null or negative becomes 0), then updates the controls that
// depend on it: the rate on VLCOOP, the period on COMPENSACAO.
void TfrmEmpresasGPSCad::valorExit(vcl::DBCurrencyEdit* edit, QWidget* proximo)
{
    if (proximo == bbtnCancela || tab.state() == vcl::DataSetState::Browse)
        return;
    // The last branch takes any edit not named above, so a further edit connected to this handler
    // needs its own case or it would write to VL_EV_DESP.
    vcl::Field& f = tab.fieldByName(edit == dbedtVlCoop       ? QStringLiteral("VLCOOP")
                                    : edit == dbedtAliqCoop    ? QStringLiteral("ALIQCOOP")
                                    : edit == dbedtCompensacao ? QStringLiteral("COMPENSACAO")
                                    : edit == dbedtProdFis     ? QStringLiteral("PROD_FIS")
                                    : edit == dbedtProdJur     ? QStringLiteral("PROD_JUR")
                                                               : QStringLiteral("VL_EV_DESP"));
    if (f.isNull())
        f.setValue(0);
    // A typed -5 becomes 0 and the focus returns to the edit. The return skips the dependent
    // controls below, which are updated when the edit is left again.
    if (f.asDouble() < 0) {
        f.setValue(0);
        if (edit != dbedtVlEvDesp) {
            edit->setFocus();
            return;
        }
    }
    if (edit == dbedtVlCoop) {
        // With 1000 in VLCOOP the rate is enabled and focused; with 0 it is disabled and its
        // stored value reset, so no rate remains without an amount.
        dbedtAliqCoop->setEnabled(f.asDouble() != 0);
        if (f.asDouble() != 0)
            dbedtAliqCoop->setFocus();
        else
            tab.fieldByName(QStringLiteral("ALIQCOOP")).setValue(0);
    } else if (edit == dbedtCompensacao) {
        if (f.asDouble() > 0)
            MsgInformacao(QStringLiteral("A partir de ABRIL/2004 o valor informado será deduzido integralmente."), this);
        // Must come before the setFocus below, since Qt gives no focus to a disabled widget.
        habilitaPeriodo(f.asDouble() != 0);
        if (f.asDouble() != 0) {
            medtPerInicial->setFocus();
        } else {
            // habilitaPeriodo has emptied only the edits, so the stored months are cleared here.
            tab.fieldByName(QStringLiteral("PER_INICIAL")).clear();
            tab.fieldByName(QStringLiteral("PER_FINAL")).clear();
        }
    }
}

// An index of -1 means no origin is chosen; the amount is then disabled and set to 0. Otherwise
// the edit is enabled first, so that it can take the focus.
void TfrmEmpresasGPSCad::cboOrigemExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || tab.state() == vcl::DataSetState::Browse)
        return;
    const bool escolhida = cboOrigem->currentIndex() >= 0;
    dbedtVlEvDesp->setEnabled(escolhida);
    if (!escolhida)
        tab.fieldByName(QStringLiteral("VL_EV_DESP")).setValue(0);
    else
        dbedtVlEvDesp->setFocus();
}

// Repeats the essential checks on the whole row, because an exit handler passes over empty months.
// Each failed check returns false before the base method is reached.
bool TfrmEmpresasGPSCad::bbtnOkClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    // Both tests are needed: after a duplicate the edit still shows a valid month, but DATA is
    // null.
    if (!TMesAno::DoMes(medtCompetencia).valido() || tab.fieldByName(QStringLiteral("DATA")).isNull())
        SetaErroBotaoOk(erros, QStringLiteral("Competência."), -1, medtCompetencia);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return false;
    // A compensation above 0 requires both ends of the period; without one they may stay empty.
    if (valor("COMPENSACAO") > 0) {
        if (vazio(medtPerInicial)) {
            MsgInformacao(QStringLiteral("Informar competência válida para o inicio do período."), this);
            medtPerInicial->setFocus();
            return false;
        }
        if (vazio(medtPerFinal)) {
            MsgInformacao(QStringLiteral("Informar competência válida para o final do período."), this);
            medtPerFinal->setFocus();
            return false;
        }
    }
    const TMesAno inicio = TMesAno::DaData(tab.fieldByName(QStringLiteral("PER_INICIAL")).asDate(),
                                           tab.fieldByName(QStringLiteral("FLAG_PER_INICIAL_13")).asString());
    const TMesAno fim = TMesAno::DaData(tab.fieldByName(QStringLiteral("PER_FINAL")).asDate(),
                                        tab.fieldByName(QStringLiteral("FLAG_PER_FINAL_13")).asString());
    // Compared only when both ends are valid, so an absent period passes. Start 05/2020 with end
    // 04/2020 is refused, while equal months are accepted.
    if (inicio.valido() && fim.valido() && inicio.ordem() > fim.ordem()) {
        MsgAviso(QStringLiteral("O final do período não pode ser menor do que o inicial, verificar !"), this);
        medtPerFinal->setFocus();
        return false;
    }
    bFechaAposIncluir = true;
    return TfrmPadraoCad::bbtnOkClick();
}

// True while the form holds nothing but the defaults FormShow put there. ID_EMPRESA is not looked
// at, because the form fills it itself.
bool TfrmEmpresasGPSCad::intocado() const
{
    if (!vazio(medtCompetencia) || !vazio(medtPerInicial) || !vazio(medtPerFinal) || cboOrigem->currentIndex() >= 0)
        return false;
    for (const char* c : Valores)
        if (valor(c) != 0)
            return false;
    return true;
}

void TfrmEmpresasGPSCad::bbtnCancelaClick()
{
    // An untouched insertion is dropped and the dialog closed directly. Anything else goes through
    // the base form's cancel.
    if (emInclusao() && intocado()) {
        tab.cancel();
        tab.cancelUpdates();
        reject();
        return;
    }
    TfrmPadraoCad::bbtnCancelaClick();
}
