/*
 * Edits a vacation acquisition period and, nested inside it, the enjoyment lines that were taken
 * from it. The period lives in tab and the lines in tabGozo; both feed bound controls, and
 * habilita unlocks those controls according to the state of the two sets. Exit handlers check each
 * date as the user leaves it, postaLinha puts the typed line into the nested set, and OK then
 * hands the whole to the base form to save. A line therefore has to be posted or cancelled before
 * its period is saved or abandoned.
 */
#include "employees/UnitFuncionarioSADEFeriasCad.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "core/UnitTrataErros.h"
#include "employees/UnitFuncionarioSADEFeriasCon.h"
#include "employees/UnitFuncionarioSadeFeriasGozoCadDlgAux.h"
#include "forms/UnitComandosGrade.h"
#include "forms/UnitMontador.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmFuncionarioSADEFeriasCad, "Férias", Funcionarios);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }

// Fields that hold S or N. The list drives the defaults of a new line, the creation of the _AUX
// columns and their texts, so a name added here must also be in the nested select.
const char* const Opcoes[] = {"MEDIA_CALCULAR", "MEDIA_DISCRIMINAR", "ABONO_PECUNIARIO", "PARCELA_13", "COLETIVA"};

// Guards the field writes below: a value is set only while the set is inserting or editing.
bool digitando(const vcl::RecordSet& rs)
{
    return rs.state() == vcl::DataSetState::Insert || rs.state() == vcl::DataSetState::Edit;
}

// Counts both ends: 1 to 10 May is 9 days apart and gives 10.
int dias(const QDate& inicio, const QDate& fim) { return int(inicio.daysTo(fim)) + 1; }
}  // namespace

// Has no filter of its own, and the list form passes the same text to SetCadastro. Here the key
// parameter is the column id, while the rows expose it under the alias ID_FERIAS, the name used in
// every field access.
QString TfrmFuncionarioSADEFeriasCad::SqlPadrao()
{
    return s("select id as id_ferias, id_func_sade, periodo_aquis_ini, periodo_aquis_fim, falta_no_periodo, "
             "desconta_faltas from fp_funcionario_sade_ferias ");
}

TfrmFuncionarioSADEFeriasCad::TfrmFuncionarioSADEFeriasCad(QWidget* parent) : TfrmPadraoCad(parent)
{
    setWindowTitle(s("Férias"));
    bFechaAposIncluir = true;
    Datalink.SetSQL(SqlPadrao());
    Datalink.GetKeyParams() = QStringList{s("id")};
    Datalink.GetKeyParamsValues() = QStringList{QString()};
    DataSetProvider.setUpdateTable(s("FP_FUNCIONARIO_SADE_FERIAS"));
    DataSetProvider.setKeyFields(s("ID_FUNC_SADE;PERIODO_AQUIS_INI;PERIODO_AQUIS_FIM"));
    // The id is written to the table but takes no part in finding the row; the person and the two
    // acquisition dates do that.
    DataSetProvider.setFieldFlags(s("ID_FERIAS"), {.inUpdate = true, .inWhere = false, .inKey = false});

    // The enjoyment lines are a nested set of the period; the database gives each line its id.
    tab.addDataSetField(s("GOZO"));
    tabGozo = &tab.detail(s("GOZO"));
    vcl::DataSetProvider& gozo = DataSetProvider.addDetail(s("GOZO"), s("ID_FERIAS"), s("ID_FERIAS"));
    gozo.setSelectSql(s("select id_ferias, gozo_ini, gozo_fim, dias_pagos, media_calcular, media_discriminar, "
                        "abono_pecuniario, parcela_13, coletiva, coletiva_tipo_lic_remun from fp_func_sade_ferias_gozo "
                        "where id_ferias = :ID_FERIAS order by gozo_ini desc"));
    gozo.setUpdateTable(s("FP_FUNC_SADE_FERIAS_GOZO"));
    gozo.setKeyFields(s("ID_FERIAS;GOZO_INI;GOZO_FIM"));
    // Runs for each record being saved, and only inserts are changed. Level 0 is the period, whose
    // placeholder id of -1 is swapped for a generator value inside the same transaction; an id of
    // 1 or more is kept. The other level is the enjoyment lines.
    DataSetProvider.beforeUpdateRecord = [this](vcl::UpdateRecord& r) {
        if (r.kind() != vcl::UpdateKind::Insert)
            return;
        if (r.level() == 0) {
            const QVariant id = r.value(s("ID_FERIAS"));
            if (id.isNull() || id.toLongLong() < 1)
                r.setValue(s("ID_FERIAS"), vcl::generatorValue(r.transaction(), s("gen_fp_func_sade_ferias")));
            return;
        }
        // A new line is paid its calendar days, both ends counted.
        r.setValue(s("DIAS_PAGOS"), dias(r.value(s("GOZO_INI")).toDate(), r.value(s("GOZO_FIM")).toDate()));
    };
    // The loop first puts N in all the choices; MEDIA_CALCULAR is then overwritten with the
    // configured default, so that write has to stay after the loop.
    tabGozo->onNewRecord = [this](vcl::RecordSet& l) {
        l.fieldByName(s("ID_FERIAS")).setValue(tab.fieldByName(s("ID_FERIAS")).value());
        for (const char* campo : Opcoes)
            l.fieldByName(s(campo)).setValue(s("N"));
        l.fieldByName(s("MEDIA_CALCULAR")).setValue(MediaDeFeriasPorPadrao());
        // Code 0 is the blank entry of the licence combo, the value dependente also goes back to.
        l.fieldByName(s("COLETIVA_TIPO_LIC_REMUN")).setValue(s("0"));
    };
    // Both dates are part of the line's key, so a blank one is filled with today just before
    // posting. A line with a start of 5 May and no end, posted on 20 May, is stored as 5 to 20
    // May.
    tabGozo->beforePost = [](vcl::RecordSet& l) {
        for (const char* campo : {"GOZO_INI", "GOZO_FIM"})
            if (l.fieldByName(s(campo)).isNull())
                l.fieldByName(s(campo)).setValue(QDate::currentDate());
    };
    // The grid shows words while the stored fields keep their letters. Anything but S, null
    // included, reads NÃO.
    for (const char* campo : Opcoes)
        tabGozo->addCalculatedField(s(campo) + s("_AUX"), vcl::FieldType::String, 3);
    tabGozo->onCalcFields = [](vcl::RecordSet& l) {
        for (const char* campo : Opcoes)
            l.fieldByName(s(campo) + s("_AUX")).setValue(l.fieldByName(s(campo)).asString() == s("S") ? s("SIM") : s("NÃO"));
    };
    // The index and the field settings are applied each time the period set opens. The index
    // covers the period and both line dates, the combination whose repetition postaLinha reports.
    // Every column is hidden first, so a field added to the select stays out of the grid until it
    // is listed below.
    tab.afterOpen = [this](vcl::RecordSet&) {
        tabGozo->addIndex({s("chave_idx"), {s("id_ferias;gozo_ini;gozo_fim")}, true, false, {}});
        for (int i = 0; i < tabGozo->fieldCount(); ++i)
            tabGozo->field(i).setVisible(false);
        for (const auto& [campo, titulo] : {std::pair{"GOZO_INI", "Data Inicial"}, std::pair{"GOZO_FIM", "Data Final"},
                                            std::pair{"MEDIA_CALCULAR_AUX", "Calc. Média"},
                                            std::pair{"MEDIA_DISCRIMINAR_AUX", "Discr.Média"},
                                            std::pair{"ABONO_PECUNIARIO_AUX", "Abono Pec."},
                                            std::pair{"PARCELA_13_AUX", "Parcela 13º"}, std::pair{"COLETIVA_AUX", "Coletiva"}}) {
            tabGozo->fieldByName(s(campo)).setVisible(true);
            tabGozo->fieldByName(s(campo)).setDisplayLabel(s(titulo));
        }
    };

    auto data = [](TMontador& m, const char* nome, const char* campo) {
        return Largura(m.data(nome, campo), TMontador::LarguraData);
    };
    auto simNao = [](TMontador& m, const char* nome, const char* titulo, const char* campo) {
        return m.opcoes(nome, campo, s(titulo), {s("Sim"), s("Não")}, {s("S"), s("N")});
    };

    auto* periodo = new QGroupBox(s(" Período Aquisitivo "), pnlCampos);
    auto* linhaPeriodo = new QHBoxLayout(periodo);
    // This builder binds its controls to the period, while linhaGozo further down binds to the
    // nested lines; a control made with the wrong one would write to the other set.
    TMontador aquisitivo(periodo, nullptr, &tab);
    dbdtPeriodoIni = data(aquisitivo, "dbdtPeriodoIni", "PERIODO_AQUIS_INI");
    dbdtPeriodoFim = data(aquisitivo, "dbdtPeriodoFim", "PERIODO_AQUIS_FIM");
    dbedtFaltas = Largura(aquisitivo.numero("dbedtFaltas", "FALTA_NO_PERIODO"), 80);
    rgDescontaFaltas = simNao(aquisitivo, "rgDescontaFaltas", "Desconta Faltas", "DESCONTA_FALTAS");
    linhaPeriodo->addWidget(new QLabel(s("Início"), periodo));
    linhaPeriodo->addWidget(dbdtPeriodoIni);
    linhaPeriodo->addWidget(new QLabel(s("Fim"), periodo));
    linhaPeriodo->addWidget(dbdtPeriodoFim);
    linhaPeriodo->addWidget(new QLabel(s("Faltas"), periodo));
    linhaPeriodo->addWidget(dbedtFaltas);
    linhaPeriodo->addWidget(rgDescontaFaltas);
    linhaPeriodo->addStretch();
    layoutCampos()->addWidget(periodo);

    auto* linha = new QGroupBox(s(" Período de Gozo "), pnlCampos);
    auto* grade = new QGridLayout(linha);
    TMontador linhaGozo(linha, nullptr, tabGozo);
    dbdtGozoIni = data(linhaGozo, "dbdtGozoIni", "GOZO_INI");
    dbdtGozoFim = data(linhaGozo, "dbdtGozoFim", "GOZO_FIM");
    auto* datas = new QHBoxLayout;
    datas->addWidget(new QLabel(s("Início"), linha));
    datas->addWidget(dbdtGozoIni);
    datas->addWidget(new QLabel(s("Fim"), linha));
    datas->addWidget(dbdtGozoFim);
    datas->addStretch();
    grade->addLayout(datas, 0, 0, 1, 5);
    rgCalcularMedia = simNao(linhaGozo, "rgCalcularMedia", "Calcular Média", "MEDIA_CALCULAR");
    rgDiscriminarMedia = simNao(linhaGozo, "rgDiscriminarMedia", "Discriminar Média", "MEDIA_DISCRIMINAR");
    rgAbonoPecuniario = simNao(linhaGozo, "rgAbonoPecuniario", "Abono Pecuniário", "ABONO_PECUNIARIO");
    rgParcela13 = simNao(linhaGozo, "rgParcela13", "Parcela 13º", "PARCELA_13");
    rgColetiva = simNao(linhaGozo, "rgColetiva", "Coletiva", "COLETIVA");
    int coluna = 0;
    for (vcl::DBRadioGroup* g : {rgCalcularMedia, rgDiscriminarMedia, rgAbonoPecuniario, rgParcela13, rgColetiva})
        grade->addWidget(g, 1, coluna++);
    // Texts and codes pair by position: the blank text is 0, the licence in the vacation receipt
    // is 1 and the licence in the vacation payment is 2.
    dbcbTipoLicenca = linhaGozo.combo("dbcbTipoLicenca", "COLETIVA_TIPO_LIC_REMUN",
                                 {QString(), s("Licença no Recibo de Férias"), s("Licença no Pagamento das Férias")},
                                 {s("0"), s("1"), s("2")});
    auto* licenca = new QHBoxLayout;
    licenca->addWidget(new QLabel(s("Tipo de Licença Remunerada"), linha));
    licenca->addWidget(dbcbTipoLicenca, 1);
    grade->addLayout(licenca, 2, 0, 1, 5);
    layoutCampos()->addWidget(linha);

    // Enter on a line takes the user to its choices.
    const TGradeComBotoes linhas =
        MontaGradeComBotoes(pnlCampos, layoutCampos(), s("dbgGozo"), {s("&Adicionar"), QString(), s("&Excluir")},
                            {[this] { bbtnAdicionarClick(); }, [this] { rgCalcularMedia->setFocus(); },
                             [this] { bbtnExcluirClick(); }});
    // The buttons come back in the order of the captions. The middle one has an empty caption and
    // only serves Enter, which is why the code takes positions 0 and 2.
    dbgGozo = linhas.grade;
    dbgGozo->setDataSet(tabGozo);
    bbtnAdicionar = linhas.botoes[0];
    bbtnAdicionar->setObjectName(s("bbtnAdicionar"));
    bbtnExcluir = linhas.botoes[2];
    bbtnExcluir->setObjectName(s("bbtnExcluir"));

    connect(dbdtPeriodoIni, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { dbdtPeriodoIniExit(p); }));
    connect(dbdtPeriodoFim, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { dbdtPeriodoFimExit(p); }));
    connect(dbdtGozoIni, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { dbdtGozoIniExit(p); }));
    connect(dbdtGozoFim, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { dbdtGozoFimExit(p); }));
    // Absences are never negative.
    connect(dbedtFaltas, &vcl::CurrencyEdit::onExit, this, Protegido(this, [this](QWidget*) {
        vcl::Field& f = tab.fieldByName(s("FALTA_NO_PERIODO"));
        if (digitando(tab) && !f.isNull() && f.asDouble() < 0)
            f.setValue(0);
    }));
    // Leaving the last control of the period leads straight to adding a line, except on the way to
    // Cancel.
    connect(rgDescontaFaltas, &vcl::RadioGroup::onExit, this, [this](QWidget* p) {
        if (p != bbtnCancela)
            bbtnAdicionar->setFocus();
    });
    // These two pairs work alike: when the first field is not S, the second falls back to the
    // value given here and its control is locked.
    connect(rgCalcularMedia, &vcl::RadioGroup::itemClicked, this,
            Protegido(this, [this](int) { dependente("MEDIA_CALCULAR", "MEDIA_DISCRIMINAR", "N"); }));
    connect(rgColetiva, &vcl::RadioGroup::itemClicked, this,
            Protegido(this, [this](int) { dependente("COLETIVA", "COLETIVA_TIPO_LIC_REMUN", "0"); }));
    // What may be edited depends on the state of both sets and on the line under the cursor, so
    // each of these changes has to refresh the controls.
    connect(tabGozo, &vcl::RecordSet::stateChanged, this, [this] { habilita(); });
    connect(tabGozo, &vcl::RecordSet::currentChanged, this, [this] { habilita(); });
    connect(&tab, &vcl::RecordSet::stateChanged, this, [this] { habilita(); });
    resize(760, 600);
}

// The id of -1 marks a period that has no number yet; beforeUpdateRecord looks for values below 1
// and draws the real one on saving.
void TfrmFuncionarioSADEFeriasCad::tabAfterInsert()
{
    tab.fieldByName(s("ID_FERIAS")).setValue(qint64(-1));
    tab.fieldByName(s("ID_FUNC_SADE")).setValue(ContextoFuncionario().IDFuncSADE);
    tab.fieldByName(s("DESCONTA_FALTAS")).setValue(s("S"));
    tab.fieldByName(s("FALTA_NO_PERIODO")).setValue(0);
}

// Without a person the form stops before the base class shows anything. habilita has to run before
// the focus is chosen: it locks the acquisition dates of a stored period, and a disabled control
// cannot take the focus, so the absences get it instead.
void TfrmFuncionarioSADEFeriasCad::FormShow()
{
    if (!ExigeFuncionario(this))
        return;
    TfrmPadraoCad::FormShow();
    setWindowTitle(TituloFerias(ContextoFuncionario()));
    habilita();
    if (dbdtPeriodoIni->isEnabled())
        dbdtPeriodoIni->setFocus();
    else
        dbedtFaltas->setFocus();
}

// Dates are open only while their record is being inserted, because they form its key: the
// acquisition dates for a new period, the enjoyment dates for a new line. To change the dates of a
// posted line the user deletes it and adds another.
void TfrmFuncionarioSADEFeriasCad::habilita()
{
    if (!tab.isActive())
        return;
    dbdtPeriodoIni->setEnabled(emInclusao());
    dbdtPeriodoFim->setEnabled(emInclusao());
    // A line still being inserted counts as a line even though the set may hold no posted ones;
    // without this the choices of the first line would stay locked.
    const bool novaLinha = tabGozo->state() == vcl::DataSetState::Insert;
    const bool temLinha = novaLinha || !tabGozo->isEmpty();
    dbdtGozoIni->setEnabled(novaLinha);
    dbdtGozoFim->setEnabled(novaLinha);
    for (vcl::DBRadioGroup* g : {rgCalcularMedia, rgAbonoPecuniario, rgParcela13, rgColetiva})
        g->setEnabled(temLinha);
    rgDiscriminarMedia->setEnabled(temLinha && tabGozo->fieldByName(s("MEDIA_CALCULAR")).asString() == s("S"));
    dbcbTipoLicenca->setEnabled(temLinha && tabGozo->fieldByName(s("COLETIVA")).asString() == s("S"));
}

// A choice that only counts while another one is Sim: Não there sets it back and locks it.
void TfrmFuncionarioSADEFeriasCad::dependente(const char* mestre, const char* campo, const char* valorNao)
{
    // With MEDIA_CALCULAR at N, MEDIA_DISCRIMINAR becomes N; with COLETIVA at N, the licence type
    // becomes 0. Outside insert or edit nothing is written and only the locks are refreshed.
    if (digitando(*tabGozo) && tabGozo->fieldByName(s(mestre)).asString() != s("S"))
        tabGozo->fieldByName(s(campo)).setValue(s(valorNao));
    habilita();
}

// On the way to Cancel or Excluir the date is not checked, otherwise a bad date would pull the
// focus back and keep the user from discarding it.
bool TfrmFuncionarioSADEFeriasCad::saiDaData(QWidget* proximo) const
{
    return digitando(tab) && proximo != bbtnCancela && proximo != bbtnExcluir;
}

bool TfrmFuncionarioSADEFeriasCad::checaData(vcl::DBDateEdit* data, vcl::DBDateEdit* inicio, vcl::DBDateEdit* fim,
                                            vcl::RecordSet& linhas, const QString& campo)
{
    // A blank date may be left: bbtnAdicionarClick and bbtnOkClick insist on the acquisition dates
    // later, and beforePost fills blank enjoyment dates.
    if (data->isEmptyDate())
        return true;
    if (!data->isValidDate()) {
        MsgAviso(s("Data inválida, favor verificar !"), this);
        data->setFocus();
        return false;
    }
    // Compared only when both ends are valid, so the first date typed passes alone. Equal dates
    // are refused too: 10 May to 10 May fails, 10 to 11 May passes.
    if (inicio->isValidDate() && fim->isValidDate() && inicio->date() >= fim->date()) {
        MsgAviso(s("A data final não pode ser menor ou igual a inicial, favor verificar !"), this);
        // Only the date being left is cleared, so campo must name the field that data is bound to;
        // the other end keeps its value.
        if (digitando(linhas))
            linhas.fieldByName(campo).clear();
        data->setFocus();
        return false;
    }
    return true;
}

void TfrmFuncionarioSADEFeriasCad::dbdtPeriodoIniExit(QWidget* proximo)
{
    if (!saiDaData(proximo) || !checaData(dbdtPeriodoIni, dbdtPeriodoIni, dbdtPeriodoFim, tab, s("PERIODO_AQUIS_INI")))
        return;
    const qint64 idFuncSade = ContextoFuncionario().IDFuncSADE;
    // A stored period's start typed into a new one opens that period.
    if (emInclusao() && ConsultaFuncSADEFerias(Datalink, idFuncSade, dbdtPeriodoIni->date())) {
        // The id is read from tab after the lookup has found the stored period, and becomes the
        // key the form works on. AtualizaModo has to come before habilita, which asks emInclusao
        // whether the acquisition dates stay open.
        Datalink.GetKeyParamsValues() = {tab.fieldByName(s("ID_FERIAS")).asString()};
        AtualizaModo();
        habilita();
        dbedtFaltas->setFocus();
    }
    // The state is tested again because switching to a stored period may have ended the insertion.
    if (digitando(tab))
        tab.fieldByName(s("ID_FUNC_SADE")).setValue(idFuncSade);
}

void TfrmFuncionarioSADEFeriasCad::dbdtPeriodoFimExit(QWidget* proximo)
{
    if (saiDaData(proximo))
        checaData(dbdtPeriodoFim, dbdtPeriodoIni, dbdtPeriodoFim, tab, s("PERIODO_AQUIS_FIM"));
}

void TfrmFuncionarioSADEFeriasCad::dbdtGozoIniExit(QWidget* proximo)
{
    // Two conditions meet here: saiDaData looks at the state of the period, digitando at the state
    // of the line.
    if (saiDaData(proximo) && digitando(*tabGozo))
        checaData(dbdtGozoIni, dbdtGozoIni, dbdtGozoFim, *tabGozo, s("GOZO_INI"));
}

void TfrmFuncionarioSADEFeriasCad::dbdtGozoFimExit(QWidget* proximo)
{
    if (!saiDaData(proximo) || !digitando(*tabGozo)
        || !checaData(dbdtGozoFim, dbdtGozoIni, dbdtGozoFim, *tabGozo, s("GOZO_FIM")))
        return;
    // Only a notice; the date is accepted. 1 to 9 May counts 9 days and warns, 1 to 10 May counts
    // 10 and does not. Validity is tested again because checaData lets a blank date through.
    if (dbdtGozoIni->isValidDate() && dbdtGozoFim->isValidDate() && dias(dbdtGozoIni->date(), dbdtGozoFim->date()) < 10)
        MsgInformacao(s("O intervalo de férias que esta sendo informado é menor que 10 dias."), this);
}

// Returns true when there was nothing to post, so callers can go on. After a duplicate the typed
// line is gone from the set and the controls are refreshed for the line that is now current.
bool TfrmFuncionarioSADEFeriasCad::postaLinha()
{
    if (!digitando(*tabGozo))
        return true;
    try {
        tabGozo->post();
    } catch (const vcl::KeyViolation&) {
        MsgAviso(s("Já existe esta configuração de gozo das férias !"), this);
        tabGozo->cancel();
        habilita();
        return false;
    }
    return true;
}

void TfrmFuncionarioSADEFeriasCad::bbtnAdicionarClick()
{
    if (!digitando(tab))
        return;
    if (dbdtPeriodoIni->isEmptyDate() || dbdtPeriodoFim->isEmptyDate()) {
        MsgAviso(s("Favor informar um período de aquisição !"), this);
        return;
    }
    if (digitando(*tabGozo) && dbdtGozoIni->isValidDate() && dbdtGozoFim->isValidDate()
        && dias(dbdtGozoIni->date(), dbdtGozoFim->date()) < 10)
        MsgInformacao(s("Antenção, o intervalo de férias que esta sendo informado é menor que 10 dias !"), this);
    // The line being typed must be posted before another is appended. If it is refused, no new
    // line is opened.
    if (!postaLinha())
        return;
    tabGozo->append();
    // The new line's dates are unlocked here, so the focus can only move to them afterwards.
    habilita();
    dbdtGozoIni->setFocus();
}

void TfrmFuncionarioSADEFeriasCad::bbtnExcluirClick()
{
    // A line being inserted can be discarded even when the set holds no posted lines.
    if (!tab.isActive() || (tabGozo->isEmpty() && tabGozo->state() != vcl::DataSetState::Insert))
        return;
    if (MessageBox(s("Deseja realmente excluir este registro ?"), ApplicationTitle(), TMsgIcone::Pergunta, mbYes | mbNo,
                   mbNo, this)
        != mbYes)
        return;
    // A line that was never posted is only cancelled; remove is for one already in the set.
    if (tabGozo->state() == vcl::DataSetState::Insert)
        tabGozo->cancel();
    else
        tabGozo->remove();
    // Removing a line leaves the period itself unchanged, yet bbtnOkClick refuses to save unless
    // the period is in insert or edit. Putting it in edit lets the removal be saved.
    if (tab.state() == vcl::DataSetState::Browse)
        tab.edit();
    habilita();
}

bool TfrmFuncionarioSADEFeriasCad::bbtnOkClick()
{
    if (!digitando(tab) || dbdtPeriodoIni->isEmptyDate() || dbdtPeriodoFim->isEmptyDate())
        return false;
    // The first invalid date takes the focus and stops the saving; blank ones were turned away
    // above.
    for (vcl::DBDateEdit* d : {dbdtPeriodoIni, dbdtPeriodoFim})
        if (!d->isValidDate()) {
            MsgAviso(s("Data inválida, favor verificar !"), this);
            d->setFocus();
            return false;
        }
    // Has to come before the base class saves, so that the line still being typed goes along with
    // its period.
    postaLinha();
    tab.fieldByName(s("ID_FUNC_SADE")).setValue(ContextoFuncionario().IDFuncSADE);
    return TfrmPadraoCad::bbtnOkClick();
}

void TfrmFuncionarioSADEFeriasCad::bbtnCancelaClick()
{
    // The nested line is given up first, then the base class cancels the period that holds it.
    if (digitando(*tabGozo))
        tabGozo->cancel();
    TfrmPadraoCad::bbtnCancelaClick();
}
