/*
 * Prints job abandonment letters for the chosen employees, with the absence period, the days
 * allowed for returning and a number of copies. The constructor strips the common selection form
 * of payment kinds and cost centres and adds these inputs, which belong to no dataset and are read
 * straight from the controls. bbtnOkRelClick() first lists what is missing in one box, then checks
 * the values one by one, reads one row for each letter, repeats it for the copies and previews the
 * result. The selection must be filled in the query's own transaction, as the statement names no
 * person or company.
 */
#include "payroll/UnitRelatorioNotificacaoAbandonoEmprego.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitMontador.h"
#include "forms/UnitPadraoRel.h"
#include "helpers/UnitFuncoes.h"
#include "helpers/UnitFuncoesEdit.h"
#include "impressao/UnitImpressao.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioNotificacaoAbandonoEmprego, "Notificação de Abandono de Emprego", Relatorios);

namespace {

// Turns UTF-8 literals into QString, so that accented captions and messages come out right.
QString s(const char* t) { return QString::fromUtf8(t); }

}  // namespace

TfrmRelatorioNotificacaoAbandonoEmprego::TfrmRelatorioNotificacaoAbandonoEmprego(QWidget* parent)
    : TfrmPadraoSelecaoEmpFilaCCFunc(parent)
{
    setWindowTitle(s("Notificação de Abandono de Emprego"));
    lblTituloRelatorio->setText(s("Notificação de Abandono de Emprego"));
    lblDtRef->setText(s("Data de Referência :"));
    dtRef = DataNoLugarDoMes();
    // the registry's active employees: no payroll kinds nor cost centres
    gbTipoPgto->hide();
    gbCentroCusto->hide();
    cbSeparaCCusto->hide();
    cbOrdenarCCusto->hide();
    // The captions of the two combos just hidden would otherwise stay behind. Every label in the
    // panel but lblOrdem goes, so a label added to it later is hidden as well.
    for (QLabel* l : pnlOrdem->findChildren<QLabel*>())
        if (l != lblOrdem)
            l->hide();

    auto* faltas = comNome(new QGroupBox(this), "gbFaltas");
    {
        // No dataset is given, hence the starting values are written by hand below.
        TMontador m(faltas, nullptr);
        dedtInicioFalta = Largura(comNome(new vcl::DateEdit(faltas), "dedtInicioFalta"), TMontador::LarguraData);
        dedtFimFalta = Largura(comNome(new vcl::DateEdit(faltas), "dedtFimFalta"), TMontador::LarguraData);
        m.poe(s("Período de Faltas :"), dedtInicioFalta);
        m.poe(s("à"), dedtFimFalta);
        m.quebra();
        edtDiaRetorno = Largura(m.mascara("edtDiaRetorno", QStringLiteral("!99;1;_")), 40);
        m.poe(s("Nº de dias de Retorno ao trabalho :"), edtDiaRetorno);
        m.quebra();
        edtQtdVias = EditVias(m.mascara("edtQtdVias", QString()));
        m.poe(s("Qtd. Vias :"), edtQtdVias);
        m.fim();
        // the inputs keep their own widths, at the left
        m.grade()->setColumnStretch(4, 1);
    }
    layoutCorpo()->addWidget(faltas);
    edtDiaRetorno->setFieldText(QStringLiteral("01"));
    edtQtdVias->setFieldText(QStringLiteral("1"));
    QWidget::setTabOrder(dtRef, dedtInicioFalta);
    QWidget::setTabOrder(dedtInicioFalta, dedtFimFalta);
    QWidget::setTabOrder(dedtFimFalta, edtDiaRetorno);
    QWidget::setTabOrder(edtDiaRetorno, edtQtdVias);
    connect(edtDiaRetorno, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { edtDiaRetornoExit(p); }));
    // a year typed with two digits is written in full
    for (vcl::DateEdit* d : {dedtInicioFalta, dedtFimFalta})
        connect(d, &vcl::MaskEdit::onExit, this, [d] { d->setFieldText(validaAno(d->fieldText())); });
}

void TfrmRelatorioNotificacaoAbandonoEmprego::FormShow()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::FormShow();
}

void TfrmRelatorioNotificacaoAbandonoEmprego::edtDiaRetornoExit(QWidget* proximo)
{
    // Leaving towards the cancel button skips the check, so a wrong number does not hold the user
    // in the field. An empty field passes here too and is refused on OK.
    if (proximo && proximo == bbtnCancelRel)
        return;
    const QString dias = edtDiaRetorno->fieldText().trimmed();
    if (dias.isEmpty())
        return;
    // Padding to two digits makes the text comparison below agree with the numeric one: "5"
    // becomes "05", which sorts before "10", while a bare "5" would sort after it. "10" passes and
    // "11" brings the focus back to the field.
    const QString preenchido = dias.rightJustified(2, u'0');
    edtDiaRetorno->setFieldText(preenchido);
    if (preenchido > QLatin1String("10"))
        edtDiaRetorno->setFocus();
}

bool TfrmRelatorioNotificacaoAbandonoEmprego::SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& d)
{
    // Without a company the registry's selection is not loaded at all, and false is returned.
    return TemEmpresa() && SelecaoFuncionarioCadastro(d);
}

void TfrmRelatorioNotificacaoAbandonoEmprego::bbtnOkRelClick()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::bbtnOkRelClick();
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    // From here to ExibeErrosBotaoOk() the faults are gathered, not shown, so the user sees all
    // missing entries at once. The company's entry is named after the radio button, as the same
    // field takes a company or a list.
    if (EmpresasClientDataSet.empty())
        SetaErroBotaoOk(erros, rbSelecaoFila->isChecked() ? s("Fila.") : s("Empresa."), -1, ComboEditSelecaoEmpresaFila);
    ValidaDia(erros);
    if (!dedtInicioFalta->isValidDate())
        SetaErroBotaoOk(erros, s("Período de Faltas (início)."), -1, dedtInicioFalta);
    if (!dedtFimFalta->isValidDate())
        SetaErroBotaoOk(erros, s("Período de Faltas (fim)."), -1, dedtFimFalta);
    if (FuncionariosClientDataSet.empty())
        SetaErroBotaoOk(erros, s("Funcionário."), -1, ComboEditSelecaoFuncionario);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;
    // For values that are present but not acceptable: one message, and the focus on the control to
    // correct. It returns nothing, which lets the checks below write "return recusa(...)".
    const auto recusa = [this](const char* texto, QWidget* controle) {
        MsgInformacao(s(texto), this);
        controle->setFocus();
    };
    const QString dias = edtDiaRetorno->fieldText().trimmed();
    // "00" satisfies the mask and the exit check, so zero is caught here.
    if (dias.isEmpty() || dias.toInt() == 0)
        return recusa("Entre com um Número de dias de Retorno válido.", edtDiaRetorno);
    // Equal dates pass, for an absence of a single day.
    if (dedtInicioFalta->date() > dedtFimFalta->date())
        return recusa("Data final deve ser maior que à data inicial.", dedtFimFalta);
    // toInt() gives 0 for an empty text, so the one test below covers both an empty field and a
    // zero.
    const int vias = edtQtdVias->fieldText().trimmed().toInt();
    if (vias < 1)
        return recusa("Entre com uma quantidade de vias válida.", edtQtdVias);

    TBotaoDesabilitado ok(bbtnOkRel), cancela(bbtnCancelRel);
    vcl::Transaction transacao(GlobalDataModule.IBGeral);
    transacao.setReadOnly(true);
    // Must come before the query and in the same transaction: the select has no parameters, so
    // this is the only way the chosen persons reach it.
    PreencheSelecao(transacao);
    vcl::Query cartas(transacao, QStringLiteral("select CODIGO_EMPRESA, NOME_EMPRESA, CODIGO_FUNCIONARIO, NOME_FUNCIONARIO,"
                                                " NUMERO_CARTEIRA, SERIE_CARTEIRA, UF_CARTEIRA, CIDADE"
                                                " from notificacao_abandono_emprego"
                                                " order by notificacao_abandono_emprego.codigo_empresa, ")
                                     + (ordemAlfabetica() ? QStringLiteral("notificacao_abandono_emprego.nome_funcionario")
                                                          : QStringLiteral("notificacao_abandono_emprego.codigo_funcionario")));
    const std::shared_ptr<vcl::ReportTable> lidas = vcl::ReportTable::fromQuery(cartas);
    // whatever the copies, nothing read is nothing to print
    if (lidas->rowCount() == 0) {
        MessageBox(s("Não há dados compatíveis com a opção informada !"), QString(), TMsgIcone::Nenhum, mbOK, mbOK, this);
        return;
    }
    // the copies of one letter follow each other
    auto relatorio = std::make_shared<vcl::ReportTable>(lidas->columns());
    // With two copies, rows A and B become A, A, B, B, so the printed sets need no sorting. vias
    // is at least 1 here, so no letter is lost.
    for (const QVariantList& linha : lidas->rows())
        for (int via = 0; via < vias; ++via)
            relatorio->append(linha);

    vcl::Report report;
    if (!CarregaModelo(report, QStringLiteral(":/reports/NotificacaoAbandonoEmprego.json"), this))
        return;
    // The template gets the number twice: as typed and padded, "05", and in words from the integer
    // 5.
    const int n = dias.toInt();
    report.setVariable(QStringLiteral("dataReferencia"), dtRef->date().toString(QStringLiteral("dd/MM/yyyy")));
    // The absence dates are passed as the fields show them, while the reference date is formatted
    // here.
    report.setVariable(QStringLiteral("dataInicioFaltas"), dedtInicioFalta->text());
    report.setVariable(QStringLiteral("dataFimFaltas"), dedtFimFalta->text());
    report.setVariable(QStringLiteral("diasRetorno"), edtDiaRetorno->fieldText().trimmed());
    report.setVariable(QStringLiteral("diasRetornoExtenso"), NumeroExtenso(n));
    report.setDataSource(QStringLiteral("frxDBRelatorio"), relatorio);
    ProcessPreview(report, nullptr, true);
}
