/*
 * Prints one termination guide per row that the relatorio_grrf procedure returns for the chosen
 * period and employees. The constructor trims the inherited selection form and adds its own
 * options, most of them bound to a one-row record set that exists only in memory. On OK, the
 * inputs are checked together, the selection is written in the global transaction, and the
 * procedure is read in that same transaction. Each row is copied as stored, extended with the
 * amounts worked out by ValoresRecolher, and kept in Guias, which feeds the report preview.
 */
#include "payroll/UnitRelatorioGRFC.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "Mensagens.h"
#include "calculo/UnitArredondamento.h"
#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitMontador.h"
#include "forms/UnitPadraoRel.h"
#include "helpers/UnitFuncoes.h"
#include "impressao/UnitImpressao.h"
#include "registry/ClassRegistry.h"
#include "registry/NomesDoFormulario.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioGRFC, "GRRF", Relatorios);
FOLHA_NOMES_DO_FORMULARIO(TfrmRelatorioGRFC, "Guia de Recolhimento Rescisório do FGTS");

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// This list is both the select list and the leading columns of Guias. Rows are copied by position,
// so both uses must keep one order. The amounts read by name at print time must stay in it.
const char* const ColunasGuia[] = {
    "ID_MOVIMENTO",    "ID",              "ID_FUNC_SADE",      "TIPO_DOC_EMPRESA",     "NUM_DOC_EMPRESA",
    "NOME_EMPRESA",    "LOG_EMPRESA",     "END_EMPRESA",       "NUM_EMPRESA",          "BAIRRO_EMPRESA",
    "CIDADE_EMPRESA",  "UF_EMPRESA",      "CEP_EMPRESA",       "CNAE",                 "NOM_FUNC",
    "PIS",             "DATA_ADMISSAO",   "DATA_NASCIMENTO",   "NUMERO_CARTEIRA",      "SERIE_CARTEIRA",
    "DATA_OPC_FGTS",   "DATA_DESLIGAMENTO", "TIPOAVISO",       "DATAAVISO",            "SALDOFGTS",
    "FGTSMESANTERIOR", "COD_SEFIP",       "ID_CENTRO_CUSTO",   "NOME_TOMADOR",         "TIPO_DOC_TOMADOR",
    "NUM_DOC_TOMADOR", "TOMADOR",         "FPAS",              "SIMPLES",              "COD_CATSEFIP",
    "TOTAL_AVISO_INDENIZADO", "REMUN_MES_RESCISAO", "SALDO_FINS_RESCISORIOS", "INDICE", "MULTA_RESCISORIA"};

// What the guide adds to each row: field 29 and the amounts to collect.
const char* const ColunasCalculadas[] = {"SOMATORIO", "RECOLHER_MES_ANTERIOR", "RECOLHER_MES_RESCISAO",
                                         "RECOLHER_AVISO_INDENIZADO", "TOTAL_RECOLHER"};

}  // namespace

// Rounding each part before adding keeps the total equal to the printed parts. With a rate of
// 0.08, bases of 100.05 and 200.05 give 8.004 and 16.004, printed as 8.00 and 16.00. With no
// notice amount and a fine of 40.00 the total is 64.00, whereas rounding the sum of the bases at
// the end would give 64.01.
TfrmRelatorioGRFC::TValoresRecolher TfrmRelatorioGRFC::ValoresRecolher(vcl::Currency fgtsMesAnterior,
                                                                       vcl::Currency remuneracaoMesRescisao,
                                                                       vcl::Currency avisoIndenizado, vcl::Currency indice,
                                                                       vcl::Currency multa)
{
    const auto recolher = [&](vcl::Currency base) { return (TValorExato(base) * TValorExato(indice)).Arredonda(2); };
    TValoresRecolher v;
    v.mesAnterior = recolher(fgtsMesAnterior);
    v.mesRescisao = recolher(remuneracaoMesRescisao);
    v.avisoIndenizado = recolher(avisoIndenizado);
    // The fine comes in as a finished amount: the rate is not applied to it.
    v.total = v.mesAnterior + v.mesRescisao + v.avisoIndenizado + multa;
    return v;
}

TfrmRelatorioGRFC::TfrmRelatorioGRFC(QWidget* parent) : TfrmPadraoSelecaoEmpFilaCCFunc(parent)
{
    setWindowTitle(QStringLiteral("GRRF"));
    lblTituloRelatorio->setText(QStringLiteral("GRRF"));
    // one company and its dismissed employees: no list, payroll kinds, cost centres or order
    rbSelecaoFila->hide();
    gbTipoPgto->hide();
    gbCentroCusto->hide();
    pnlOrdem->hide();
    gbFuncionarios->setTitle(s("  Funcionários  "));

    // The fields are defined before the data set is created, and one row is then posted so that
    // the bound controls have a record to edit.
    tabGuia.addField(QStringLiteral("DATA_EMISSAO"), vcl::FieldType::Date);
    tabGuia.addField(QStringLiteral("RESCISAO"), vcl::FieldType::String, 1);
    tabGuia.addField(QStringLiteral("VENCIMENTO"), vcl::FieldType::String, 1);
    tabGuia.addField(QStringLiteral("CONTATO"), vcl::FieldType::String, 15);
    tabGuia.createDataSet();
    tabGuia.append();
    tabGuia.post();

    // Taken before anything is added, so the label and the date editor share the first free row of
    // the inherited grid.
    const int linha = layoutEmpresa()->rowCount();
    {
        TMontador m(grpEmpresa, nullptr, &tabGuia);
        dbeDataEmissao = m.data("dbeDataEmissao", QStringLiteral("DATA_EMISSAO"));
    }
    auto* lblDataEmissao = comNome(new QLabel(s("Data Emissão"), grpEmpresa), "lblDataEmissao");
    lblDataEmissao->setBuddy(dbeDataEmissao);
    layoutEmpresa()->addWidget(lblDataEmissao, linha, 0);
    layoutEmpresa()->addWidget(dbeDataEmissao, linha, 1, 1, 2, Qt::AlignLeft);

    auto* opcoes = new QWidget(this);
    auto* g = new QGridLayout(opcoes);
    g->setContentsMargins(0, 0, 0, 0);
    gbRescisao = comNome(new QGroupBox(s("  Rescisão  "), opcoes), "gbRescisao");
    gbVencimento = comNome(new QGroupBox(s(" Vencimento "), opcoes), "gbVencimento");
    gbContato = comNome(new QGroupBox(s("  Contato  "), opcoes), "gbContato");
    gbTelefone = comNome(new QGroupBox(s(" Telefone "), opcoes), "gbTelefone");
    {
        TMontador m(opcoes, nullptr, &tabGuia);
        // Captions and stored values pair by position. The print goes by the index, not the stored
        // letter, so reordering these items also means changing how the COMP parameter is chosen.
        ComboBoxRescisao = m.combo("ComboBoxRescisao", QStringLiteral("RESCISAO"),
                                   {s("1 -  NORMAL"), s("2 -  COMPLEMENTAR"), s("3 -  AMBAS")}, {"N", "S", "A"});
        ComboBoxVencimento = m.combo("ComboBoxVencimento", QStringLiteral("VENCIMENTO"),
                                     {s("1 -  NO PRAZO"), s("2 -  ATRASADO")}, {"1", "2"});
        EditContatoResp = m.edit("EditContatoResp", QStringLiteral("CONTATO"), 15);
        // Only a mask is given here, no field, so the telephone is not in the options row and is
        // read from the control when printing.
        MaskEditTelefone = m.mascara("MaskEditTelefone", QStringLiteral("####-#########"));
    }
    const std::pair<QGroupBox*, QWidget*> grupos[] = {
        {gbRescisao, ComboBoxRescisao}, {gbVencimento, ComboBoxVencimento}, {gbContato, EditContatoResp}, {gbTelefone, MaskEditTelefone}};
    // Fills a grid of two columns: indexes 0 and 1 go to the first row, 2 and 3 to the second.
    // Each editor was built on the options panel and moves into its group box here.
    for (size_t i = 0; i < std::size(grupos); ++i) {
        auto* l = new QHBoxLayout(grupos[i].first);
        grupos[i].second->setParent(grupos[i].first);
        l->addWidget(grupos[i].second);
        g->addWidget(grupos[i].first, int(i / 2), int(i % 2));
    }
    layoutCorpo()->addWidget(opcoes);
    // Each call places the second control after the first, so the pairs are chained in visiting
    // order, starting from the inherited month field.
    QWidget::setTabOrder(dtRef, dbeDataEmissao);
    QWidget::setTabOrder(dbeDataEmissao, ComboEditSelecaoFuncionario);
    QWidget::setTabOrder(ComboEditSelecaoFuncionario, ComboBoxRescisao);
    QWidget::setTabOrder(ComboBoxRescisao, ComboBoxVencimento);
    QWidget::setTabOrder(ComboBoxVencimento, EditContatoResp);
    QWidget::setTabOrder(EditContatoResp, MaskEditTelefone);
}

void TfrmRelatorioGRFC::FormShow()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::FormShow();
}

// Without a company the inherited loader is not even called. The termination filter is added last,
// on parameters the base has already accepted.
bool TfrmRelatorioGRFC::SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& d)
{
    if (!TemEmpresa() || !TfrmPadraoSelecaoEmpFilaCCFunc::SelecaoFuncionarioLoadParams(d))
        return false;
    SelecaoMovimentoRescisao(d, true);
    return true;
}

bool TfrmRelatorioGRFC::SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& d)
{
    if (!TemEmpresa() || !TfrmPadraoSelecaoEmpFilaCCFunc::SelecaoCentroCustoLoadParams(d))
        return false;
    SelecaoMovimentoRescisao(d, false);
    return true;
}

// Problems are gathered in one list and shown together, and nothing is written or queried while
// any remains. The telephone is not checked, so it may stay blank.
void TfrmRelatorioGRFC::bbtnOkRelClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    TfrmPadraoSelecaoEmpFilaCCFunc::bbtnOkRelClick();
    tabGuia.checkBrowseMode();
    if (!dbeDataEmissao->isValidDate())
        SetaErroBotaoOk(erros, s("Data Emissão."), -1, dbeDataEmissao);
    if (ComboBoxRescisao->currentIndex() < 0)
        SetaErroBotaoOk(erros, s("Rescisão."), -1, ComboBoxRescisao);
    // Trimmed first, so a contact made only of spaces counts as missing.
    if (EditContatoResp->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, s("Contato."), -1, EditContatoResp);
    if (ComboBoxVencimento->currentIndex() < 0)
        SetaErroBotaoOk(erros, s("Vencimento."), -1, ComboBoxVencimento);
    ValidaSelecao(erros);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;

    // Both buttons are held disabled by these two objects until the method ends, whichever return
    // it takes.
    TBotaoDesabilitado ok(bbtnOkRel), cancela(bbtnCancelRel);
    QStringList colunas;
    for (const char* c : ColunasGuia)
        colunas << QString::fromLatin1(c);
    // The procedure receives only the dates and the kind of termination, so the chosen employees
    // must be stored, in the same transaction, before the query opens.
    PreencheSelecao(GlobalTransaction());
    vcl::Query guias(GlobalTransaction(), QStringLiteral("select ") + colunas.join(QStringLiteral(", "))
                                              + QStringLiteral(" from relatorio_grrf(:DATA_INI, :DATA_FIM, :COMP)"));
    const TPeriodoIniFin periodo = get_Periodo();
    guias.setParam(QStringLiteral("DATA_INI"), periodo.Inicio);
    guias.setParam(QStringLiteral("DATA_FIM"), periodo.Fim);
    // both kinds of termination: no flag
    const QString comp = ComboBoxRescisao->currentIndex() == 2 ? QString() : (ComboBoxRescisao->currentIndex() == 1 ? QStringLiteral("S") : QStringLiteral("N"));
    // Index 0 sends "N", index 1 sends "S", and index 2 leaves the text empty, which becomes a
    // null parameter. Index -1 was already refused above.
    guias.setParam(QStringLiteral("COMP"), comp.isEmpty() ? QVariant() : QVariant(comp));

    // Added only after the select text is built, because the procedure does not return these
    // columns.
    for (const char* c : ColunasCalculadas)
        colunas << QString::fromLatin1(c);
    Guias = std::make_shared<vcl::ReportTable>(colunas);
    for (guias.open(); guias.next();) {
        QVariantList linha;
        for (int c = 0; c < guias.columnCount(); ++c)
            linha << guias.value(c);
        const vcl::Currency mesAnterior = guias.asCurrency(QStringLiteral("FGTSMESANTERIOR")),
                            mesRescisao = guias.asCurrency(QStringLiteral("REMUN_MES_RESCISAO")),
                            aviso = guias.asCurrency(QStringLiteral("TOTAL_AVISO_INDENIZADO")),
                            saldo = guias.asCurrency(QStringLiteral("SALDO_FINS_RESCISORIOS"));
        const TValoresRecolher v = ValoresRecolher(mesAnterior, mesRescisao, aviso, guias.asCurrency(QStringLiteral("INDICE")),
                                                   guias.asCurrency(QStringLiteral("MULTA_RESCISORIA")));
        // The order must match ColunasCalculadas. The first value adds the four stored amounts
        // with no rate: 1000, 500, 250 and 2000 give 3750. The balance enters this sum but not the
        // total to collect, which takes the fine instead.
        for (vcl::Currency c : {mesAnterior + mesRescisao + aviso + saldo, v.mesAnterior, v.mesRescisao, v.avisoIndenizado, v.total})
            linha << QVariant::fromValue(c);
        Guias->append(linha);
    }
    // Leaves before the template is loaded; Guias then holds a table with columns and no rows.
    if (Guias->rowCount() == 0) {
        MessageBox(s("Não há dados compatíveis com a opção informada !"), QApplication::applicationName(),
                   TMsgIcone::Informacao, mbOK, mbOK, this);
        return;
    }

    vcl::Report relatorio;
    if (!CarregaModelo(relatorio, QStringLiteral(":/reports/GuiaGRRF.json"), this))
        return;
    // The mask has four positions, a dash at index 4 and nine more positions, hence the cuts at 0
    // and 5. The text "11__-987654321" gives "11" and "987654321", and an unfilled mask gives two
    // empty texts.
    const QString telefone = MaskEditTelefone->editText();
    const auto semBrancos = [](QString t) { return t.remove(u'_').trimmed(); };
    relatorio.setVariable(QStringLiteral("CONTATO"), EditContatoResp->text().trimmed());
    relatorio.setVariable(QStringLiteral("DDD"), semBrancos(telefone.left(4)));
    relatorio.setVariable(QStringLiteral("TELEFONE"), semBrancos(telefone.mid(5, 9)));
    relatorio.setDataSource(QStringLiteral("frxDBDatasetGRFC"), Guias);
    ProcessPreview(relatorio, nullptr, true);
}
