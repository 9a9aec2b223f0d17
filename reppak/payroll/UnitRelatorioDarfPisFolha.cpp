/*
 * Prints the DARF guides of the PIS on payroll for one month, one guide for each row the
 * darf_pis_folha procedure returns. The constructor builds tabGuia, a record set of one row, and
 * binds some of the controls to it. On OK, bbtnOkRelClick posts that row, gathers the input
 * errors, queries in a read-only transaction and repeats each row in Guias, the table the report
 * reads. A failed check, an empty result or a refused confirmation ends the run before the
 * preview.
 */
#include "payroll/UnitRelatorioDarfPisFolha.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitMontador.h"
#include "UnitTreeComboEmpresas.h"
#include "helpers/UnitFuncoes.h"
#include "impressao/UnitImpressao.h"
#include "payroll/UnitGuiaGPSFolha.h"
#include "payroll/UnitRelatorioDarfIRRF.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioDarfPisFolha, "Relatório Darf - Pis Sobre Folha", Relatorios);

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

}  // namespace

TfrmRelatorioDarfPisFolha::TfrmRelatorioDarfPisFolha(QWidget* parent) : TfrmPadraoSelecaoEmpresaFila(parent)
{
    setWindowTitle(s("Relatório Darf - Pis Sobre Folha"));
    lblTituloRelatorio->setText(s("Relatório Darf - Pis Sobre Folha"));

    // The columns have to be declared before createDataSet; the single row is then posted with Sim
    // and one copy, the values the bound controls below start from.
    tabGuia.addField(QStringLiteral("VENCIMENTO"), vcl::FieldType::String, 3);
    tabGuia.addField(QStringLiteral("OBSERVACAO"), vcl::FieldType::String, 60);
    tabGuia.addField(QStringLiteral("VIAS"), vcl::FieldType::String, 1);
    tabGuia.createDataSet();
    tabGuia.append();
    tabGuia.fieldByName(QStringLiteral("VENCIMENTO")).setValue(QStringLiteral("Sim"));
    tabGuia.fieldByName(QStringLiteral("VIAS")).setValue(QStringLiteral("1"));
    tabGuia.post();

    auto* gbGuia = comNome(new QGroupBox(this), "gbGuia");
    {
        TMontador m(gbGuia, &tabGuia);
        // Neither date is a column of tabGuia, so bbtnOkRelClick reads both from the controls.
        dtRef = comNome(new vcl::MonthEdit(QDate::currentDate(), gbGuia), "dtRef");
        TrabalhaNaCompetencia(dtRef);
        m.poe(s(" Data de Apuração "), dtRef);
        dtVenc = Largura(comNome(new vcl::DateEdit(gbGuia), "dtVenc"), TMontador::LarguraData);
        m.poe(s(" Vencimento "), dtVenc);
        m.quebra();
        numVias = Largura(m.digitos("numVias", QStringLiteral("VIAS"), 1), 40);
        m.poe(s(" Número de Vias "), numVias);
        m.quebra();
        edtObservacao = m.edit("edtObservacao", QStringLiteral("OBSERVACAO"), 60);
        m.poe(s("Observação"), edtObservacao, 3);
        m.fim();
    }
    layoutCorpo()->addWidget(gbGuia);

    auto* gbFolha = comNome(new QGroupBox(s(" Folha "), this), "gbFolha");
    {
        auto* g = new QGridLayout(gbFolha);
        // These three arrays run in parallel: position i links a member, its object name and its
        // caption, so an entry added to one needs its partner in the others.
        QCheckBox** caixas[] = {&cbMensal, &cbSemanal, &cbQuinzenal, &cbAvulsa, &cb13Sal};
        const char* nomes[] = {"cbMensal", "cbSemanal", "cbQuinzenal", "cbAvulsa", "cb13Sal"};
        const char* textos[] = {"Mensal", "Semanal", "Quinzenal", "Avulsa", "13º  Salário"};
        for (int i = 0; i < 5; ++i) {
            *caixas[i] = comNome(new QCheckBox(s(textos[i]), gbFolha), nomes[i]);
            g->addWidget(*caixas[i], 0, i);
        }
    }
    layoutCorpo()->addWidget(gbFolha);

    {
        TMontador m(this, nullptr, &tabGuia);
        // The value kept is Sim or Nao without the accent, not the caption; the print compares it
        // with Sim.
        rgVenc = m.opcoes("rgVenc", QStringLiteral("VENCIMENTO"), s(" Guia no vencimento "), {s("Sim"), s("Não")}, {"Sim", "Nao"});
        rgVenc->setToolTip(s("Quando a guia é paga no vencimento, o total é impresso."));
    }
    layoutCorpo()->addWidget(rgVenc);
}

void TfrmRelatorioDarfPisFolha::FormShow()
{
    TfrmPadraoSelecaoEmpresaFila::FormShow();
}

void TfrmRelatorioDarfPisFolha::bbtnOkRelClick()
{
    // An edit still pending in the row is posted before anything is read.
    tabGuia.checkBrowseMode();
    // Any day picked is brought back to the first, and the month's end is derived from it:
    // 15/02/2024 gives 01/02/2024 to 29/02/2024.
    const QDate referencia = QDate(dtRef->date().year(), dtRef->date().month(), 1);
    // Ticked kinds are joined with a bar after each id, so monthly and 13th salary give 1090|1093|
    // and no tick leaves the text empty, which is refused below.
    const std::pair<const QCheckBox*, int> caixas[] = {{cbMensal, 1090}, {cbSemanal, 1091}, {cbQuinzenal, 1092}, {cb13Sal, 1093},
                                                       {cbAvulsa, 1096}};
    QString pagamentos;
    for (const auto& [caixa, id] : caixas)
        if (caixa->isChecked())
            pagamentos += QString::number(id) + u'|';
    // Blank or non-numeric text converts to 0, which the vias <= 0 check then reports.
    const int vias = numVias->text().trimmed().toInt();

    // Errors are collected first and shown together, each tied to the control at fault.
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (!odTreeComboBoxEmpresasFilas->temEscolha())
        SetaErroBotaoOk(erros, rbSelecaoFila->isChecked() ? s("Fila.") : s("Empresa."), -1, ComboEditSelecaoEmpresaFila);
    if (!referencia.isValid())
        SetaErroBotaoOk(erros, s("Data de Referência."), -1, dtRef);
    if (dtVenc->isEmptyDate() || !dtVenc->isValidDate())
        SetaErroBotaoOk(erros, s("Vencimento."), -1, dtVenc);
    if (vias <= 0)
        SetaErroBotaoOk(erros, s("Número de Vias."), -1, numVias);
    if (pagamentos.isEmpty())
        SetaErroBotaoOk(erros, s("Folha."), -1, cbMensal);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;
    if (VencimentoAntesDoPeriodo(dtVenc->date(), referencia.addMonths(1).addDays(-1), dtVenc, this))
        return;

    // The procedure gets dates and kinds but no company parameter, so PreencheEmpresas must run
    // first, in this same transaction.
    vcl::Transaction transacao(GlobalDataModule.IBGeral);
    transacao.setReadOnly(true);
    PreencheEmpresas(transacao);
    vcl::Query q(transacao, QStringLiteral("select ID_EMPRESA, NOME, NUM_DOC, DDD, TELEFONE, CODIGO_RECEITA, VALOR_GUIA"
                                           " from darf_pis_folha(:Data_ini, :Data_fim, :Tipopagamento)"));
    q.setParam(QStringLiteral("DATA_INI"), referencia);
    q.setParam(QStringLiteral("DATA_FIM"), referencia.addMonths(1).addDays(-1));
    q.setParam(QStringLiteral("TIPOPAGAMENTO"), pagamentos);
    const auto linhas = vcl::ReportTable::fromQuery(q);
    // Guias is replaced only after this test, so a run without rows keeps the guides of the
    // previous print.
    if (linhas->rowCount() == 0) {
        MsgInformacao(s("Não há dados compatíveis com a opção informada !"), this);
        return;
    }
    // each guide and its copies, one after the other
    Guias = std::make_shared<vcl::ReportTable>(linhas->columns());
    // With guides A and B and two copies the order is A, A, B, B.
    for (const QVariantList& linha : linhas->rows())
        for (int via = 0; via < vias; ++via)
            Guias->append(linha);

    vcl::Report relatorio;
    if (!CarregaModelo(relatorio, QStringLiteral(":/reports/RelatorioDarfPisFolha.json"), this))
        return;
    RegistraFormataSalario(relatorio);
    relatorio.setVariable(QStringLiteral("Vencimento"), dtVenc->text());
    // the reference month's last day: the month the PIS is owed for
    relatorio.setVariable(QStringLiteral("Periodo_Apuracao"), referencia.addMonths(1).addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
    // Late is the opposite of the option: Sim, paid on the due date, sends N.
    relatorio.setVariable(QStringLiteral("Atraso"), rgVenc->value() == QLatin1String("Sim") ? QStringLiteral("N") : QStringLiteral("S"));
    relatorio.setVariable(QStringLiteral("Observacao"), edtObservacao->text());
    // Asked once the guides are known, since only their companies matter; a refusal skips the
    // preview.
    if (!ConfirmaEmpresasSemEndereco(EmpresasDasGuias(*Guias), this))
        return;
    relatorio.setDataSource(QStringLiteral("frxDBDatasetRelatorio"), Guias);
    ProcessPreview(relatorio, nullptr, true);
}
