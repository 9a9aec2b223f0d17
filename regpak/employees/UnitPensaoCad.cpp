/*
 * Enters and changes an employee's alimony together with the beneficiaries who share it. The
 * header row and the nested beneficiary rows are edited in memory and applied together at OK.
 * Leaving the code or the configuration checks it at once and may pull the focus back, but those
 * checks can be skipped, so OK tests the header, dates, overlaps and shares again before the base
 * class saves. The hidden edtTipo holds the type letter of the chosen configuration and steers the
 * amount's format, its limit and the error texts. The employee comes from ContextoFuncionario()
 * and must be set before the form is shown.
 */
#include "employees/UnitPensaoCad.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

#include "Mensagens.h"
#include "companies/UnitCadastroAuxiliar.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "core/UnitTrataErros.h"
#include "employees/UnitPensaoCadDlgAux.h"
#include "employees/UnitPensaoRegras.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitGradeDetalhe.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "forms/UnitMontador.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmPensaoCad, "Cadastro de Pensão", Funcionarios);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

TfrmPensaoCad::TfrmPensaoCad(QWidget* parent) : TfrmPadraoCad(parent)
{
    setWindowTitle(s("Cadastro de Pensão"));
    bFechaAposIncluir = true;
    // The beneficiaries are a nested set of the alimony, applied with it under the id drawn for it.
    tab.addDataSetField(s("DEPENDENTES"));
    tabDependentes = &tab.detail(s("DEPENDENTES"));
    vcl::DataSetProvider& dependentes =
        DataSetProvider.addDetail(s("DEPENDENTES"), s("ID_PENSAO_FUNCIONARIO"), s("ID_PENSAO_FUNCIONARIO"));
    // CODIGO and NOME come from the joined tables for the grid to show; the table named for
    // updates is FP_DEPENDENTES_PENSAO alone, keyed by the pair of dependant and alimony.
    dependentes.setSelectSql(s("select dp.id_dependentes\n"
                               "         ,dp.id_pensao_funcionario\n"
                               "         ,dp.rateio\n"
                               "         ,d.codigo\n"
                               "         ,p.nome\n"
                               "from fp_dependentes_pensao dp\n"
                               "      inner join fp_dependentes d on (dp.id_dependentes = d.id )\n"
                               "      inner join ge_pessoas P on (d.id_pessoa_dep = p.id )\n"
                               "where dp.id_pensao_funcionario = :id_pensao_funcionario\n"
                               "order by rateio"));
    dependentes.setUpdateTable(s("FP_DEPENDENTES_PENSAO"));
    dependentes.setKeyFields(s("ID_DEPENDENTES;ID_PENSAO_FUNCIONARIO"));
    // The table's id is selected under the name id_pensao_funcionario, the one by which the key
    // and the link to the beneficiaries know it.
    Datalink.SetSQL(s("select id id_pensao_funcionario, codigo, id_func_sade, id_config_pensao, perc_valor_total, "
                      "data_inicial, data_final from fp_pensao_funcionario"));
    Datalink.GetKeyParams() = QStringList{s("codigo"), s("id_func_sade")};
    Datalink.GetKeyParamsValues() = QStringList{QString(), QString()};
    DataSetProvider.setUpdateTable(s("FP_PENSAO_FUNCIONARIO"));
    DataSetProvider.setKeyFields(s("ID_PENSAO_FUNCIONARIO"));
    DataSetProvider.setFieldFlags(s("ID_PENSAO_FUNCIONARIO"), {.inUpdate = true, .inWhere = true, .inKey = true});
    // Runs for each record being applied but acts only on the insert of the header. The
    // placeholder -1 set by tabAfterInsert is below 1, so a number is drawn from the generator; an
    // id of 1 or more is kept. Changing the placeholder to a positive number would stop the draw.
    DataSetProvider.beforeUpdateRecord = [this](vcl::UpdateRecord& r) {
        if (r.kind() != vcl::UpdateKind::Insert || r.level() != 0)
            return;
        const QVariant id = r.value(s("ID_PENSAO_FUNCIONARIO"));
        if (!id.isNull() && id.toLongLong() >= 1)
            return;
        m_idSorteado = vcl::generatorValue(r.transaction(), s("gen_fp_pensoes_funcionario"));
        r.setValue(s("ID_PENSAO_FUNCIONARIO"), m_idSorteado);
        r.setValue(s("ID_FUNC_SADE"), ContextoFuncionario().IDFuncSADE);
    };
    // A beneficiary added to a new alimony takes the header's placeholder -1 as its link, since
    // the real id is drawn only when the rows are applied.
    tabDependentes->onNewRecord = [this](vcl::RecordSet& rs) {
        rs.fieldByName(s("ID_PENSAO_FUNCIONARIO")).setValue(tab.fieldByName(s("ID_PENSAO_FUNCIONARIO")).value());
    };
    tab.afterOpen = [this](vcl::RecordSet&) {
        // A dependant is named once per alimony; the grid lists them by code.
        tabDependentes->addIndex({s("dependente_idx"), {s("ID_DEPENDENTES")}, true, false, {}});
        tabDependentes->setIndexFieldNames(s("CODIGO"));
        // Everything is hidden first and three columns are shown again, so the ids stay out of
        // sight, as would a column added to the query later.
        for (int i = 0; i < tabDependentes->fieldCount(); ++i)
            tabDependentes->field(i).setVisible(false);
        for (const auto& [campo, titulo] : {std::pair{"CODIGO", "Código Dependente"}, std::pair{"NOME", "Nome Dependente"},
                                            std::pair{"RATEIO", "Rateio"}}) {
            tabDependentes->fieldByName(s(campo)).setVisible(true);
            tabDependentes->fieldByName(s(campo)).setDisplayLabel(s(titulo));
        }
        tabDependentes->fieldByName(s("RATEIO")).setDisplayFormat(s("###,##0.00 %"));
    };

    auto* campos = new QFormLayout;
    layoutCampos()->addLayout(campos);
    TMontador m(pnlCampos, campos, &tab);
    dbedtCodigo = Largura(m.chave("dbedtCodigo", "CODIGO", s("999;0;_")), 70);
    m.poe(s("Código"), dbedtCodigo);
    cbeConfiguracao = Largura(m.codigo("cbeConfiguracao", s("999;0;_"), &edtDescConfiguracao, "edtDescConfiguracao"), 70);
    // Never seen by the user: the configuration lookups write the type letter into it, and
    // defineFormatoValor, percentualAceito and validaCampos read it.
    edtTipo = comNome(new QLineEdit(pnlCampos), "edtTipo");
    edtTipo->hide();
    auto* configuracao = new QHBoxLayout;
    configuracao->addWidget(cbeConfiguracao);
    configuracao->addWidget(edtDescConfiguracao, 1);
    m.poe(s("Configuração de Pensão"), configuracao);
    lblValor = m.rotulo(s("Perc./Valor"));
    dbedtValor = Largura(m.numero("dbedtValor", "PERC_VALOR_TOTAL"), 130);
    m.poe(lblValor, dbedtValor);
    std::tie(dbdtInicial, dbdtFinal) =
        m.periodo(s("Data Inicial"), s("Data Final"), {"dbdtInicial", "dbdtFinal"}, {"DATA_INICIAL", "DATA_FINAL"});

    gbxDependentes = new QGroupBox(s("Dependentes"), pnlCampos);
    gbxDependentes->setObjectName(s("gbxDependentes"));
    auto* grupo = new QVBoxLayout(gbxDependentes);
    grdDependentes = new TGradeDetalhe(tabDependentes, s("Dependentes"), gbxDependentes);
    // The header has to be accepted before a beneficiary is added, because the dialog works with
    // the alimony's dates.
    grdDependentes->podeAdicionar = [this] { return podeAdicionar(); };
    grdDependentes->abreDialogo = [this](bool novo) { abreDependente(novo); };
    grdDependentes->grade->setColumns({s("CODIGO"), s("NOME"), s("RATEIO")});
    grupo->addWidget(grdDependentes, 1);
    lblSomaRateio = new QLabel(gbxDependentes);
    lblSomaRateio->setObjectName(s("lblSomaRateio"));
    lblSomaRateio->setAlignment(Qt::AlignRight);
    grupo->addWidget(lblSomaRateio);
    layoutCampos()->addWidget(gbxDependentes, 1);

    connect(dbedtCodigo, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { dbedtCodigoExit(p); }));
    connect(dbedtCodigo, &vcl::ComboEdit::buttonClicked, this, Protegido(this, [this] {
                if (!emInclusao())
                    return;
                // Targets and columns are paired by position: the first target belongs to the
                // first column named, and so on. The configuration lookups below follow the same
                // rule, so both lists must be reordered together.
                ConsultaPensaoFuncionario({&tab.fieldByName(s("ID_FUNC_SADE")), &tab.fieldByName(s("ID_CONFIG_PENSAO")),
                                           &tab.fieldByName(s("DATA_INICIAL")), dbedtCodigo},
                                          {s("ID_FUNC_SADE"), s("ID_CONFIG_PENSAO"), s("DATA_INICIAL"), s("CODIGO")},
                                          false, 1, pvConsulta, ContextoFuncionario().IDFuncSADE);
            }));
    connect(cbeConfiguracao, &vcl::MaskEdit::onExit, this,
            Protegido(this, [this](QWidget* p) { cbeConfiguracaoExit(p); }));
    connect(cbeConfiguracao, &vcl::ComboEdit::buttonClicked, this, Protegido(this, [this] {
                if (!emInclusao())
                    return;
                ConsultaConfiguracaoPensao({cbeConfiguracao, &tab.fieldByName(s("ID_CONFIG_PENSAO")), edtTipo,
                                            edtDescConfiguracao},
                                           {s("CODIGO"), s("ID"), s("TIPO"), s("DESCRICAO")}, false, 1, pvConsulta,
                                           nullptr, nullptr);
                // The lookup may have brought another type letter, so the caption and format of
                // the amount are set again.
                defineFormatoValor();
            }));
    // Enter in the final date goes on to the beneficiaries.
    connect(dbdtFinal, &QLineEdit::returnPressed, this, [this] { grdDependentes->bbtnAdicionar->setFocus(); });
    dbdtFinal->setProperty(TFormPadrao::EnterProprio, true);
    // Two signals are needed for the total to follow both a reload of the rows and a change within
    // one of them.
    connect(tabDependentes, &vcl::RecordSet::rowsReset, this, [this] { mostraSoma(); });
    connect(tabDependentes, &vcl::RecordSet::rowChanged, this, [this] { mostraSoma(); });
    resize(620, 520);
}

void TfrmPensaoCad::tabAfterInsert()
{
    // -1 stands for "none yet" in both ids: beforeUpdateRecord replaces the first, and
    // validaCampos refuses the second because it is below 1.
    tab.fieldByName(s("ID_PENSAO_FUNCIONARIO")).setValue(qint64(-1));
    tab.fieldByName(s("ID_CONFIG_PENSAO")).setValue(qint64(-1));
    tab.fieldByName(s("ID_FUNC_SADE")).setValue(ContextoFuncionario().IDFuncSADE);
}

void TfrmPensaoCad::FormShow()
{
    // With no employee the form stops here, before the base class shows anything.
    if (!ExigeFuncionario(this))
        return;
    TfrmPadraoCad::FormShow();
    const TContextoFuncionario& f = ContextoFuncionario();
    setWindowTitle(s("Cadastro de Pensão: ") + f.Codigo + s(" - ") + f.NomeRed);
    const bool novo = emInclusao();
    // Code, configuration, amount and start date can be entered only while the alimony is new. For
    // a stored one the final date and the beneficiaries remain open, which is why the focus goes
    // to the final date then.
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtCodigo, cbeConfiguracao, dbedtValor, dbdtInicial})
        w->setEnabled(novo);
    dbdtFinal->setEnabled(true);
    mostraConfiguracao();
    mostraSoma();
    if (novo)
        dbedtCodigo->setFocus();
    else
        dbdtFinal->setFocus();
}

void TfrmPensaoCad::mostraConfiguracao()
{
    // Cleared before the lookup, so a new row or an id that is not found shows blanks and not the
    // previous configuration.
    limpaConfiguracao();
    const vcl::Field& id = tab.fieldByName(s("ID_CONFIG_PENSAO"));
    if (!id.isNull() && id.asInt64() > 0) {
        // The lookup takes its key from a control, so the stored id is lent to it in a temporary
        // one. The column itself is not among the targets and keeps its value.
        QLineEdit idTexto(id.asString());
        ConsultaConfiguracaoPensao({&idTexto, cbeConfiguracao, edtDescConfiguracao, edtTipo},
                                   {s("ID"), s("CODIGO"), s("DESCRICAO"), s("TIPO")}, false, 1, pvPreenche, nullptr,
                                   nullptr);
    }
    defineFormatoValor();
}

void TfrmPensaoCad::limpaConfiguracao()
{
    cbeConfiguracao->setFieldText(QString());
    edtDescConfiguracao->clear();
    edtTipo->clear();
}

void TfrmPensaoCad::defineFormatoValor()
{
    // Only the presentation changes, never the number: 30 entered under "F" is an amount of 30,
    // and under "P" or "L" it reads as 30 percent. With any other letter, or none, the caption is
    // neutral and the column keeps the display format it had.
    const QString tipo = edtTipo->text().trimmed();
    if (tipo == s("F")) {
        lblValor->setText(s("Valor ($)"));
        dbedtValor->setSuffix(QString());
        tab.fieldByName(s("PERC_VALOR_TOTAL")).setDisplayFormat(s("###,###,##0.00"));
    } else if (tipo == s("P") || tipo == s("L")) {
        lblValor->setText(s("Percentual (%)"));
        dbedtValor->setSuffix(s(" %"));
        tab.fieldByName(s("PERC_VALOR_TOTAL")).setDisplayFormat(s("##0.00 %"));
    } else {
        lblValor->setText(s("Perc./Valor"));
        dbedtValor->setSuffix(QString());
    }
}

bool TfrmPensaoCad::pulaSaida(QWidget* proximo) const
{
    // The exit checks put the focus back into their field, which would trap a user on the way to
    // Cancel or to deleting a beneficiary. They are also pointless when no row is being edited. A
    // null proximo matches neither button, so the checks then run.
    return tab.state() == vcl::DataSetState::Browse || tab.state() == vcl::DataSetState::Inactive
        || proximo == bbtnCancela || proximo == grdDependentes->bbtnExcluir;
}

bool TfrmPensaoCad::codigoUsado(const QString& codigo)
{
    // The count runs in a transaction of its own, read-only, so the one used for saving is not
    // touched.
    vcl::Transaction leitura(IBTransaction.database());
    leitura.setReadOnly(true);
    return vcl::selectValue(leitura,
                            s("select count(*) from fp_pensao_funcionario where (id_func_sade = :ID_FUNC_SADE) "
                              "and (codigo = :CODIGO) and (id <> :ID)"),
                            {{s("ID_FUNC_SADE"), ContextoFuncionario().IDFuncSADE},
                             {s("CODIGO"), codigo},
                             {s("ID"), tab.fieldByName(s("ID_PENSAO_FUNCIONARIO")).asInt64()}})
               .toInt()
        > 0;
}

void TfrmPensaoCad::dbedtCodigoExit(QWidget* proximo)
{
    if (pulaSaida(proximo))
        return;
    const QString digitado = TiraMask(dbedtCodigo->fieldText()).trimmed();
    if (emInclusao() && !digitado.isEmpty())
        tab.fieldByName(s("CODIGO")).setValue(Strzero(digitado, 3));
    // Blank and zero are both refused, "000" included, and the focus returns without a message.
    if (digitado.isEmpty() || digitado.toInt() == 0) {
        dbedtCodigo->setFocus();
        return;
    }
    // The row may still lack its placeholders here. They are filled before the code is tested
    // because codigoUsado reads this id to leave the alimony itself out of the count; -1 leaves
    // out no stored row.
    if (tab.fieldByName(s("ID_PENSAO_FUNCIONARIO")).isNull())
        tab.fieldByName(s("ID_PENSAO_FUNCIONARIO")).setValue(qint64(-1));
    if (tab.fieldByName(s("ID_CONFIG_PENSAO")).isNull())
        tab.fieldByName(s("ID_CONFIG_PENSAO")).setValue(qint64(-1));
    if (tab.fieldByName(s("ID_FUNC_SADE")).isNull())
        tab.fieldByName(s("ID_FUNC_SADE")).setValue(ContextoFuncionario().IDFuncSADE);
    if (emInclusao() && codigoUsado(Strzero(digitado, 3))) {
        MsgAviso(s("Código de Pensão já cadastrado"), this);
        dbedtCodigo->setFocus();
    }
}

void TfrmPensaoCad::cbeConfiguracaoExit(QWidget* proximo)
{
    if (pulaSaida(proximo) || !emInclusao())
        return;
    vcl::Field& id = tab.fieldByName(s("ID_CONFIG_PENSAO"));
    // A configuration is not accepted ahead of the code: what was typed is dropped, the id goes
    // back to -1 and the user is sent to the code.
    if (TiraMask(dbedtCodigo->fieldText()).trimmed().isEmpty()) {
        limpaConfiguracao();
        id.setValue(qint64(-1));
        defineFormatoValor();
        dbedtCodigo->setFocus();
        return;
    }
    const QString digitado = TiraMask(cbeConfiguracao->fieldText()).trimmed();
    bool achou = false;
    if (!digitado.isEmpty()) {
        // The text is brought to three places in the control itself, since it is this control that
        // the lookup takes as its key.
        cbeConfiguracao->setFieldText(Strzero(digitado, 3));
        achou = ConsultaConfiguracaoPensao({cbeConfiguracao, &id, edtTipo, edtDescConfiguracao},
                                           {s("CODIGO"), s("ID"), s("TIPO"), s("DESCRICAO")}, false, 1, pvVerifica,
                                           nullptr, CadastroAuxiliarConfiguracaoPensao);
    }
    // Resetting the id matters as much as clearing the text: an id left over from an earlier
    // choice would pass validaCampos and be saved.
    if (!achou) {
        limpaConfiguracao();
        id.setValue(qint64(-1));
        // Left empty it is the validation list's to say; a code not found is typed again.
        if (!digitado.isEmpty())
            cbeConfiguracao->setFocus();
    }
    defineFormatoValor();
}

void TfrmPensaoCad::validaCampos(TErrosBotaoOk& erros)
{
    // The faults are collected rather than shown, so the user sees them all in one list. For the
    // start date only a blank is reported here; podeAdicionar and bbtnOkClick test whether it is a
    // real date and not before the hire date.
    const QString codigo = TiraMask(dbedtCodigo->fieldText()).trimmed();
    if (codigo.isEmpty() || codigo.toInt() == 0)
        SetaErroBotaoOk(erros, s("Código."), -1, dbedtCodigo);
    const QString tipo = edtTipo->text().trimmed();
    // Both text and id are tested, because text can stand in the field without a configuration
    // having been found for it.
    if (TiraMask(cbeConfiguracao->fieldText()).trimmed().isEmpty() || tab.fieldByName(s("ID_CONFIG_PENSAO")).asInt64() < 1)
        SetaErroBotaoOk(erros, s("Configuração de Pensão."), -1, cbeConfiguracao);
    // An amount of zero or less is refused, and the wording follows the type: "Valor." for "F",
    // "Perc./Valor" while no type is known, "Percentual." for the rest.
    if (dbedtValor->value() <= vcl::Currency())
        SetaErroBotaoOk(erros, tipo == s("F") ? s("Valor.") : (tipo.isEmpty() ? s("Perc./Valor") : s("Percentual.")), -1,
                        dbedtValor);
    if (dbdtInicial->isEmptyDate())
        SetaErroBotaoOk(erros, s("Data Inicial."), -1, dbdtInicial);
}

bool TfrmPensaoCad::dataFinalAceita(const QString& antesDoInicio)
{
    // The final date is optional, so blank passes. An end equal to the start passes too: with a
    // start of 10/05, 10/05 is accepted and 09/05 refused. If the start is not a valid date the
    // comparison is left out, as the callers test the start themselves.
    if (dbdtFinal->isEmptyDate())
        return true;
    QString erro;
    if (!dbdtFinal->isValidDate())
        erro = s("Data inválida. Verifique!");
    else if (dbdtInicial->isValidDate() && dbdtFinal->date() < dbdtInicial->date())
        erro = antesDoInicio;
    if (erro.isEmpty())
        return true;
    MsgAviso(erro, this);
    // Control and column are cleared together, so a refused date cannot stay behind in the row.
    dbdtFinal->setDate(QDate());
    tab.fieldByName(s("DATA_FINAL")).clear();
    dbdtFinal->setFocus();
    return false;
}

bool TfrmPensaoCad::percentualAceito()
{
    const QString tipo = edtTipo->text().trimmed();
    // Only the percentage types have a ceiling: exactly 100 passes and 100.01 does not. An amount
    // of type "F" has no limit here.
    if ((tipo == s("P") || tipo == s("L")) && dbedtValor->value() > vcl::Currency::fromInt(100)) {
        MsgAviso(s("O Percentual está ultrapassando 100%, verificar !"), this);
        dbedtValor->setFocus();
        return false;
    }
    return true;
}

// The header as OK checks it: the validation list, then the amount (it may change after lines
// were added).
bool TfrmPensaoCad::cabecalhoAceito()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    validaCampos(erros);
    // The percentage is looked at only when the list had nothing to show, so the user never gets
    // both messages at once.
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return false;
    return percentualAceito();
}

bool TfrmPensaoCad::podeAdicionar()
{
    if (!cabecalhoAceito())
        return false;
    const QDate admissao = ContextoFuncionario().DataAdmissao;
    // A start on the hire date itself is accepted. When the hire date is unknown, only the
    // validity of the start is tested. A refusal here also empties the date, while the same test
    // at OK keeps it and only moves the focus.
    if (!dbdtInicial->isValidDate() || (admissao.isValid() && dbdtInicial->date() < admissao)) {
        MsgAviso(s("A data inicial da pensão não pode ser menor do que a data de admissão do funcionário !"), this);
        dbdtInicial->setDate(QDate());
        tab.fieldByName(s("DATA_INICIAL")).clear();
        dbdtInicial->setFocus();
        return false;
    }
    return dataFinalAceita(s("A data final não pode ser menor do que a data inicial. Verifique!"));
}

void TfrmPensaoCad::abreDependente(bool novo)
{
    // Only for a change: podeAdicionar makes this test before a new line, with its own wording.
    if (!novo && !dataFinalAceita(s("A data final deve ser maior ou igual à data inicial. Verifique!")))
        return;
    TfrmPensaoCadDlgAux dialogo(this);
    dialogo.SetContextoFuncionario(ContextoFuncionario());
    dialogo.DefineLinha(tabDependentes, novo);
    // The dialog gets the dates as they stand in the controls, along with the id, which is still
    // -1 for an alimony not yet saved. Employee, row and period all have to be handed over before
    // exec().
    dialogo.DefinePeriodo(IBTransaction.database(), tab.fieldByName(s("ID_PENSAO_FUNCIONARIO")).asInt64(), dbdtInicial->date(), dbdtFinal->date());
    dialogo.exec();
    mostraSoma();
}

void TfrmPensaoCad::mostraSoma()
{
    // The sum is taken anew from the rows and printed with three places, while the column shows
    // two, so the total can reveal a small remainder that the grid does not.
    lblSomaRateio->setText(s("Total do Rateio: ") + SomaRateio(*tabDependentes).toBrazilian(3) + s(" %"));
}

bool TfrmPensaoCad::bbtnOkClick()
{
    if (!cabecalhoAceito())
        return false;
    const TContextoFuncionario& f = ContextoFuncionario();
    // A row without its employee takes the one of the context; if that has no id either, saving
    // stops here, since the alimony would belong to nobody.
    if (tab.fieldByName(s("ID_FUNC_SADE")).isNull() && f.IDFuncSADE > 0)
        tab.fieldByName(s("ID_FUNC_SADE")).setValue(f.IDFuncSADE);
    if (tab.fieldByName(s("ID_FUNC_SADE")).isNull()) {
        MsgAviso(s("Código de Funcionário_SADE vazio. !"), this);
        return false;
    }
    if (!dbdtInicial->isValidDate() || (f.DataAdmissao.isValid() && dbdtInicial->date() < f.DataAdmissao)) {
        MsgAviso(s("A data inicial não pode ser anterior à data de admissão !"), this);
        dbdtInicial->setFocus();
        return false;
    }
    // Only for a stored alimony whose beneficiary rows are not in the middle of an edit: its final
    // date may have changed after they were entered. A final date that is not valid skips the loop
    // and is reported by dataFinalAceita below.
    if (!emInclusao() && tabDependentes->state() == vcl::DataSetState::Browse
        && (dbdtFinal->isEmptyDate() || dbdtFinal->isValidDate())) {
        // Every beneficiary against the person's other alimonies with the dates as they now stand.
        const TSobreposicao caso = CasoSobreposicao(dbdtFinal->date(), false);
        // Rows are read by position, which leaves the grid's current row where it is. The first
        // overlap found ends the check, and the focus goes to the final date because the start is
        // locked on a stored alimony.
        const int campo = tabDependentes->fieldIndex(s("ID_DEPENDENTES"));
        for (int i = 0; i < tabDependentes->recordCount(); ++i) {
            if (PensaoSobreposta(IBTransaction.database(), caso, tabDependentes->valueAt(i, campo).toLongLong(),
                                 tab.fieldByName(s("ID_PENSAO_FUNCIONARIO")).asInt64(), f.IDFuncSADE,
                                 dbdtInicial->date(), dbdtFinal->date())) {
                MsgAviso(MensagemSobreposicao(caso, false), this);
                dbdtFinal->setFocus();
                return false;
            }
        }
    }
    if (!dataFinalAceita(s("A data final não pode ser menor do que a data inicial. Verifique!")))
        return false;
    // Tested before the shares, so an alimony without beneficiaries gets the message that asks for
    // one and not a complaint about the total.
    if (tabDependentes->isEmpty()) {
        MsgAviso(s("Adicione um Dependente."), this);
        grdDependentes->bbtnAdicionar->setFocus();
        return false;
    }
    const TSituacaoRateio situacao = SituacaoRateio(SomaRateio(*tabDependentes));
    // The focus goes to the change button, as a wrong total is put right by editing the share of
    // an existing line.
    if (situacao != TSituacaoRateio::Completo) {
        MsgAviso(MensagemRateio(situacao), this);
        grdDependentes->bbtnAlterar->setFocus();
        return false;
    }
    // The code was tested on leaving its field, but that test can be skipped, and another user may
    // have stored the same code since.
    if (emInclusao() && codigoUsado(TiraMask(dbedtCodigo->fieldText()).trimmed())) {
        MsgAviso(s("Já existe essa configuração de pensão. Verifique!"), this);
        dbedtCodigo->setFocus();
        return false;
    }
    // Reached only when every test above has passed; the saving itself is the base class's, and
    // beforeUpdateRecord gives a new alimony its id on the way.
    return TfrmPadraoCad::bbtnOkClick();
}
