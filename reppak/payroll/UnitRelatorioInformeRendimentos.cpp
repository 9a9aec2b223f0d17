/*
 * Prints the yearly income statement of each person from the informe_rendimento procedure. The
 * emission date drives the form: it fills the hidden dtRef and sets the reference year to the year
 * before, and a change of year resets the vacation-bonus option and field 07. The year gives the
 * period, the layout code goes to the procedure as a parameter, and the remaining options reach
 * the report as variables. Valida collects the missing entries. Without a year, the period and the
 * person selection fall back on dtRef.
 */
#include "payroll/UnitRelatorioInformeRendimentos.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "controls/ExitHook.h"
#include "controls/MaskEdit.h"
#include "core/UnitTrataErros.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"
#include "registry/NomesDoFormulario.h"
#include "report/Report.h"

FOLHA_REGISTRA_CLASSE(TfrmInformeRendimento, "Informe Rendimento", Relatorios);
FOLHA_NOMES_DO_FORMULARIO(TfrmInformeRendimento, "Informe de Rendimentos", "Comprovante de Rendimentos");

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
}  // namespace

TfrmInformeRendimento::TfrmInformeRendimento(QWidget* parent)
    : TfrmRelatorioMovimento(s("Informe Rendimento"),
                             {QStringLiteral("NATUREZA"), QStringLiteral("ABONO"), QStringLiteral("CAMPO07")}, parent, false)
{
    // These options start empty, so the income nature has to be entered before Valida accepts the
    // form.
    for (const char* c : {"NATUREZA", "ABONO", "CAMPO07"})
        DefineOpcao(tabRelatorio, c, QString());
    // one statement a year of every payment kind: no cost centres, order or kinds to choose
    gbCentroCusto->hide();
    pnlOrdem->hide();
    gbTipoPgto->hide();

    // the emission date takes the month's place
    int linha = 0, coluna = 0, linhas = 0, colunas = 0;
    layoutEmpresa()->getItemPosition(layoutEmpresa()->indexOf(dtRef), &linha, &coluna, &linhas, &colunas);
    lblDtRef->setText(s("  Data Emissão"));
    // Hidden but still in use: DateEditEmissaoChange writes it, and get_Periodo and
    // SelecaoFuncionarioLoadParams read it when there is no year.
    dtRef->hide();
    dtRef->setEnabled(false);
    DateEditEmissao = Largura(comNome(new vcl::DateEdit(grpEmpresa), "DateEditEmissao"), TMontador::LarguraData);
    layoutEmpresa()->addWidget(DateEditEmissao, linha, 1);
    edtAnoRef = Largura(comNome(new vcl::MaskEdit(grpEmpresa), "edtAnoRef"), 50);
    edtAnoRef->setMaxLength(4);
    // The year takes the row below the emission date, which sits in the row dtRef had.
    layoutEmpresa()->addWidget(comNome(new QLabel(s("  Ano Ref.  "), grpEmpresa), "lblAnoRef"), linha + 1, 0);
    layoutEmpresa()->addWidget(edtAnoRef, linha + 1, 1);
    setTabOrder(ComboEditSelecaoEmpresaFila, DateEditEmissao);

    grupo(s("  Natureza dos Rendimentos  "), [this](TMontador& m) {
        EditNaturezaRendimento = m.edit("EditNaturezaRendimento", "NATUREZA", 80, {}, false);
        m.poe(EditNaturezaRendimento, 1);
    });
    grupo(s("  Abono Férias  "), [this](TMontador& m) {
        // Labels and stored values pair up by position: the first choice stores S, the second N.
        // edtAnoRefChange and Valida work with the stored value.
        ComBoxAbonoFerias = Largura(m.combo("ComBoxAbonoFerias", "ABONO", {s("1 -  SIM"), s("2 -  NÃO")}, {"S", "N"}), 110);
        m.poe(ComBoxAbonoFerias, 1);
        m.quebra();
        edtCampoOutros = m.edit("edtCampoOutros", "CAMPO07", 53, {}, false);
        m.poe(s("  Campo 07  - Outros ( Especificar )  "), edtCampoOutros);
    });
    grupo(s("  Layout Informe Rendimento   "), [this](TMontador& m) {
        // The call also fills in edtDescLayoutRendimento through its address, so it must run
        // before poeCodigo places the two fields.
        dbedtCodigo = Largura(m.codigo("dbedtCodigo", QStringLiteral("99;0;_"), &edtDescLayoutRendimento,
                                       "edtDescLayoutRendimento"),
                              60);
        m.poeCodigo(s("Código"), dbedtCodigo, edtDescLayoutRendimento, 1);
    });

    // Runs at each edit of the text, and the handler ignores a date still being typed; the check
    // with a message waits for onExit.
    connect(DateEditEmissao, &QLineEdit::textChanged, this, Protegido(this, [this] { DateEditEmissaoChange(); }));
    connect(DateEditEmissao, &vcl::MaskEdit::onExit, this,
            Protegido(this, [this](QWidget* proximo) { DateEditEmissaoExit(proximo); }));
    connect(edtAnoRef, &QLineEdit::textChanged, this, Protegido(this, [this] { edtAnoRefChange(); }));
    connect(dbedtCodigo, &vcl::ComboEdit::buttonClicked, this, Protegido(this, [this] { dbedtCodigoButtonClick(); }));
    connect(dbedtCodigo, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* proximo) { dbedtCodigoExit(proximo); }));
}

void TfrmInformeRendimento::FormShow()
{
    TfrmRelatorioMovimento::FormShow();
    edtAnoRef->clear();
    // Disabled because the year comes from the emission date, not from typing.
    edtAnoRef->setEnabled(false);
    // Called directly because clearing a field that is already empty emits no textChanged. With no
    // year it sets ABONO to S, empties field 07 and disables the bonus choice.
    edtAnoRefChange();
}

int TfrmInformeRendimento::ano() const
{
    bool ok = false;
    const int a = edtAnoRef->text().trimmed().toInt(&ok);
    // Text that isn't a number gives 0, which the callers test as having no year.
    return ok ? a : 0;
}

void TfrmInformeRendimento::DateEditEmissaoChange()
{
    // the reference year always follows the emission date
    if (!DateEditEmissao->isValidDate())
        return;
    // An emission date of 15/02/2009 puts that date in dtRef and 2008 in edtAnoRef, whose
    // textChanged then runs edtAnoRefChange. While the date is invalid the method returns early,
    // so the former year stays.
    dtRef->setDate(DateEditEmissao->date());
    edtAnoRef->setText(QString::number(DateEditEmissao->date().year() - 1));
}

void TfrmInformeRendimento::DateEditEmissaoExit(QWidget* proximo)
{
    // leaving for the company choice or to close asks for no date
    for (QWidget* livre : std::initializer_list<QWidget*>{bbtnCancelRel, rbSelecaoEmpresa, rbSelecaoFila, ComboEditSelecaoEmpresaFila})
        if (proximo == livre)
            return;
    // left backwards (to mend the company above), empty or wrong, it is asked for again on printing
    if (vcl::exitGoesBack())
        return;
    // An empty date and a wrong one get different messages, and either way the focus returns to
    // the field.
    if (!DateEditEmissao->isValidDate()) {
        MsgAviso(DateEditEmissao->isEmptyDate() ? s("Digite a data de emissão do informe.")
                                                : s("Data de emissão inválida: \"%1\".").arg(DateEditEmissao->text()),
                 this);
        DateEditEmissao->setFocus();
        return;
    }
    // Repeating this for an unchanged date does no harm: setting the same year emits no
    // textChanged, so a bonus choice already made for 2008 is kept.
    DateEditEmissaoChange();
}

void TfrmInformeRendimento::edtAnoRefChange()
{
    const int a = ano();
    if (a == 2008) {
        // the vacation bonus became exempt that year: the choice is the user's, every time
        DefineOpcao(tabRelatorio, "ABONO", QString());
        // Only a suggestion: for 2008 the field stays enabled and can be edited.
        DefineOpcao(tabRelatorio, "CAMPO07", s("Abono Férias"));
    } else {
        // Outside 2008 the bonus is fixed at S. For 2004 field 07 gets its set text and is locked
        // below; for other years it is emptied and left open.
        DefineOpcao(tabRelatorio, "ABONO", QStringLiteral("S"));
        DefineOpcao(tabRelatorio, "CAMPO07", a == 2004 ? s("Total de Deduções IRRF ( R$ 100,00 ).") : QString());
    }
    ComBoxAbonoFerias->setEnabled(a == 2008);
    edtCampoOutros->setEnabled(a != 2004);
}

TPeriodoIniFin TfrmInformeRendimento::get_Periodo() const
{
    // Reference year 2023 gives 01/01/2023 to 31/12/2023; a year of 0 falls through to the payroll
    // period of dtRef.
    if (const int a = ano())
        return {QDate(a, 1, 1), QDate(a, 12, 31)};
    return SelecionaPeriodo(get_Empresa(), Sequencia(), get_TipoPgto(), dtRef->date());
}

bool TfrmInformeRendimento::SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& d)
{
    // The parent loads first, and the fields it filled are then widened; the other way round it
    // could put its own limits back.
    TfrmRelatorioMovimento::SelecaoFuncionarioLoadParams(d);
    // the persons with movement of any kind, sequence or complement in the year
    d.Pagamentos.clear();
    d.Seq = QStringLiteral("%");
    d.Complemento.clear();
    // Without a year the selection covers the whole month of dtRef, for instance 01/02/2024 to
    // 29/02/2024. With one, the dates loaded by the parent stay.
    if (!ano()) {
        const QDate m = dtRef->date();
        d.DataIni = QDate(m.year(), m.month(), 1);
        d.DataFim = d.DataIni.addMonths(1).addDays(-1);
    }
    return true;
}

QString TfrmInformeRendimento::codigoLayout() const { return TiraMask(dbedtCodigo->fieldText()).trimmed(); }

void TfrmInformeRendimento::dbedtCodigoButtonClick()
{
    ConsultaInfRend({dbedtCodigo, edtDescLayoutRendimento}, {s("CODIGO"), s("DESCRICAO")}, false, 1, pvConsulta, nullptr, nullptr);
}

void TfrmInformeRendimento::dbedtCodigoExit(QWidget* proximo)
{
    // Leaving to cancel, or with no code, asks for nothing; an empty code is reported by Valida.
    if (proximo == bbtnCancelRel || codigoLayout().isEmpty())
        return;
    // A typed 5 is looked up as 05, the same two-digit form that Condicoes sends to the procedure.
    dbedtCodigo->setFieldText(Strzero(codigoLayout(), 2));
    // An unknown code clears both fields, so that no old description stays beside it and Valida
    // then finds the layout missing.
    if (!ConsultaInfRend({dbedtCodigo, edtDescLayoutRendimento}, {s("CODIGO"), s("DESCRICAO")}, false, 1, pvVerifica,
                         nullptr, nullptr)) {
        dbedtCodigo->setFieldText(QString());
        edtDescLayoutRendimento->clear();
    }
}

void TfrmInformeRendimento::Valida(TErrosBotaoOk& erros)
{
    TfrmRelatorioMovimento::Valida(erros);
    if (!DateEditEmissao->isValidDate())
        SetaErroBotaoOk(erros, s("Data Emissão."), -1, DateEditEmissao);
    if (TiraMask(valorOpcao("NATUREZA")).trimmed().isEmpty())
        SetaErroBotaoOk(erros, s("Natureza dos Rendimentos."), -1, EditNaturezaRendimento);
    // Checked for 2008 alone, the one year in which edtAnoRefChange leaves the choice empty.
    if (ano() == 2008 && valorOpcao("ABONO").isEmpty())
        SetaErroBotaoOk(erros, s("Abono Férias."), -1, ComBoxAbonoFerias);
    const QString layout = codigoLayout();
    // A code of 00 counts as no layout.
    if (layout.isEmpty() || layout == QLatin1String("00"))
        SetaErroBotaoOk(erros, s("Layout Informe Rendimento."), -1, dbedtCodigo);
}

QString TfrmInformeRendimento::Select() const
{
    // The period enters as the procedure's DATA_INI and DATA_FIM, which is why CondicaoPeriodo is
    // overridden to give no condition.
    return QStringLiteral(
        "select distinct informe_rendimento.id_func_sade, informe_rendimento.id_empresa,"
        " informe_rendimento.id_resp_empresas, informe_rendimento.nom_empresa, informe_rendimento.doc_empresa,"
        " informe_rendimento.nom_funcionario, informe_rendimento.doc_funcionario, informe_rendimento.nomresponsavel,"
        " informe_rendimento.id_grupo, informe_rendimento.id_linha, informe_rendimento.cod_grupo,"
        " informe_rendimento.cod_linha, informe_rendimento.descgrupo, informe_rendimento.desclinha,"
        " informe_rendimento.valorevento"
        " from informe_rendimento(:DATA_INI, :DATA_FIM, 'EMPRESAS', :CODIGO_LAYOUT)");
}

TSQLCondicoes TfrmInformeRendimento::Condicoes() const
{
    // the layout is the procedure's input, bound like the conditions' values; the companies and
    // persons are read from the run's lists
    TSQLCondicoes c(QString(), {{QStringLiteral("CODIGO_LAYOUT"), Strzero(codigoLayout(), 2)}});
    // With no persons chosen no filter is added, and the procedure's rows are kept for each person
    // it returns.
    if (!FuncionariosClientDataSet.empty())
        c.e(CondicaoFuncionarios(QStringLiteral("informe_rendimento.id_func_sade")));
    return c;
}

QString TfrmInformeRendimento::Ordem() const
{
    // The person comes first so that the lines of one statement are contiguous; groups and their
    // lines then follow the layout's codes.
    return QStringLiteral("informe_rendimento.id_func_sade, informe_rendimento.cod_grupo, informe_rendimento.cod_linha");
}

QString TfrmInformeRendimento::Modelo() const { return QStringLiteral(":/reports/InformeRendimento.json"); }

void TfrmInformeRendimento::Variaveis(vcl::Report& relatorio) const
{
    // OutroAbono carries the text of field 07, whether set by edtAnoRefChange or typed by the
    // user.
    relatorio.setVariable(QStringLiteral("NaturezaRend"), valorOpcao("NATUREZA"));
    relatorio.setVariable(QStringLiteral("OutroAbono"), valorOpcao("CAMPO07"));
    relatorio.setVariable(QStringLiteral("AnoRef"), edtAnoRef->text().trimmed());
    relatorio.setVariable(QStringLiteral("DataEmissao"), DateEditEmissao->date().toString(QStringLiteral("dd/MM/yyyy")));
}
