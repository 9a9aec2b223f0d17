/*
 * Collects the competence, FGTS code, payment terms, modality and payrolls of a SEFIP.RE file,
 * checks them together with the database rows, and writes the file. On OK, Parametros and selecao
 * freeze what is on the form, AberturArquivos reads every row in one read-only transaction, and
 * the checks gather their errors into a single list. Only when that list is empty do the remaining
 * refusals and questions come, followed by the header, the companies' records and the trailer. Two
 * fields share the competence: medtMesAno is what the clerk types, while the hidden dtRef keeps
 * the last plain month, since it cannot stand for a 13th salary.
 */
#include "sefip/UnitIntegracaoSEFIP.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "base/UnitConfiguracoesInstalacao.h"
#include "UnitTreeComboEmpresas.h"
#include "controls/MaskEdit.h"
#include "controls/MonthEdit.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"
#include "registry/NomesDoFormulario.h"

FOLHA_REGISTRA_CLASSE(TfrmIntegracaoSEFIP, "S.E.F.I.P.", Arquivos);
FOLHA_NOMES_DO_FORMULARIO(TfrmIntegracaoSEFIP, "GFIP");

namespace {

// The literals carry accents, so their bytes are read explicitly as UTF-8. The two constants below
// call it during static initialisation, which is why it stands before them.
QString s(const char* t) { return QString::fromUtf8(t); }

// Both payment combos take their late entry from this one string, and habilitaData and the OK
// checks compare the whole text with it, double blank included. It must stay above Pagamentos,
// which copies it while the file's statics are initialised in order.
const QString ForaPrazo = s("2 -  FORA PRAZO");
const QStringList Pagamentos{s("1 -  NO PRAZO"), ForaPrazo};

// The modalities a code may declare; a code 211 file only collects or confirms.
QStringList modalidades(const QString& codigo)
{
    // The first character of an entry is its modality code, and here that code is a blank.
    // modalidadeUsual and the OK checks look at that character alone, so the leading blank must
    // survive any change of wording.
    const char* const recolhimento = "  -  Recolhimento FGTS e declaracao a Previdência";
    const char* const confirmacao = "9 -  Confirmação Inf.anteriores: Rec/Dec FGTS, Dec INSS";
    QStringList itens;
    // This shorter list has no entry beginning with 1. At the 13th-salary competence
    // modalidadeUsual therefore finds nothing to propose for code 211, and the clerk has to
    // choose.
    if (codigo == u"211") {
        for (const char* t : {recolhimento, confirmacao})
            itens << PadR(s(t), 56);
    } else {
        for (const char* t : {recolhimento, "1 -  Declaração ao FGTS e a Previdência",
                              "7 -  Retificação recolhimento ao FGTS e a Previdência",
                              "8 -  Retificação de Declaração ao FGTS e a Previdência", confirmacao})
            itens << PadR(s(t), 57);
    }
    return itens;
}

// A payment date is asked for only when the payment is late.
void habilitaData(const QComboBox* tipo, vcl::DateEdit* data)
{
    // Parametros reads the date whether or not its field is enabled, so a date typed while the
    // payment was late is wiped as soon as the type changes. The third INSS type, without a GPS,
    // counts as not late and has no date either.
    const bool fora = tipo->currentText() == ForaPrazo;
    if (!fora)
        data->setDate(QDate());
    data->setEnabled(fora);
}

}  // namespace

// Adapts the controls inherited from the base form, then builds four group boxes in a two by two
// grid. The order matters: widgets are created and given their opening values first, and the
// signals are connected last.
TfrmIntegracaoSEFIP::TfrmIntegracaoSEFIP(QWidget* parent)
    : TfrmPadraoSelecaoEmpFilaCCFuncIntegracao(QStringLiteral("SEFIP.RE"), parent)
{
    setWindowTitle(QStringLiteral("S.E.F.I.P."));
    lblTituloRelatorio->setText(QStringLiteral("S.E.F.I.P."));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    Dica(ComboEditSelecaoEmpresaFila, s("Seleção de Empresa."));
    Dica(odTreeComboBoxEmpresasFilas, s("Seleção de empresa."));

    // the competence is typed, the 13th salary's too; the month picker follows a month unseen. It
    // opens on the last month the office calculated, the one it declares next (before any
    // calculation, on the last month ended)
    dtRef->setDate(QDate::currentDate().addMonths(-1));
    // Starts from dtRef's date, so the visible and the hidden field open on the same month.
    medtMesAno = comNome(new vcl::MonthEdit(dtRef->date(), grpEmpresa), "medtMesAno");
    medtMesAno->setThirteenthAllowed(true);
    Dica(medtMesAno, s("Mês Ano|Informe a competência."));
    // replaceWidget hands over the place in the layout but leaves the old widget a visible child
    // of its parent, hence the hide below. dtRef must go on existing: get_Periodo and
    // dialogoSelecao still read the month from it.
    layoutEmpresa()->replaceWidget(dtRef, medtMesAno);
    dtRef->hide();
    TrabalhaNaCompetencia(medtMesAno);
    // Qt's tab order follows creation, and this field was created after the inherited ones.
    // Without this line Tab would reach it only after them, not straight after the company.
    QWidget::setTabOrder(odTreeComboBoxEmpresasFilas, medtMesAno);

    lblNomeArquivoExportacao->setText(QStringLiteral("Caminho do arquivo ...."));
    Dica(edtArquivo, s("Caminho do Arquivo.|Informe o caminho do arquivo."));
    Dica(ComboBoxTipoFolha, s("Tipo de Folha.|Informe tipo de folha."));
    SaveDialog->setNameFilter(QStringLiteral("Arquivos SEFIP (*.RE)"));

    auto* corpo = new QWidget(this);
    auto* grade = new QGridLayout(corpo);
    grade->setContentsMargins(0, 0, 0, 0);
    // Makes one box and places it in the grid. The member pointer g is set before declara runs,
    // and declara in turn fills the members of the fields it adds; m.fim() must come after the
    // last of them.
    auto grupo = [&](QGroupBox*& g, const char* nome, const char* titulo, int linha, int coluna, auto declara) {
        g = comNome(new QGroupBox(s(titulo), corpo), nome);
        TMontador m(g, nullptr);
        declara(m);
        m.fim();
        grade->addWidget(g, linha, coluna);
    };
    // Payment dates start disabled because both type combos open on the on-time entry and
    // habilitaData is not connected yet to say so.
    auto data = [](QWidget* pai, const char* nome) {
        auto* d = comNome(new vcl::DateEdit(pai), nome);
        d->setEnabled(false);
        return Largura(d, TMontador::LarguraData);
    };
    grupo(GroupBoxINSS, "GroupBoxINSS", "  Recolhimento INSS ", 0, 0, [&](TMontador& m) {
        ComboBoxTipoInss = comNome(new QComboBox(m.pagina()), "ComboBoxTipoInss");
        ComboBoxTipoInss->addItems({s("1 -  NO PRAZO"), ForaPrazo, s("3 -  SEM GPS")});
        ComboBoxTipoInss->setCurrentIndex(0);  // paid on time, as the guides usually are
        m.poe(s("Tipo "), ComboBoxTipoInss);
        m.quebra();
        dbeDataINSS = data(m.pagina(), "dbeDataINSS");
        m.poe(s("Data "), dbeDataINSS);
    });
    grupo(GroupBoxFGTS, "GroupBoxFGTS", "  Recolhimento FGTS ", 0, 1, [&](TMontador& m) {
        ComboBoxCodigoFGTS = Largura(m.codigo("ComboBoxCodigoFGTS", QStringLiteral("9999;0;_"), &edtDescricaoFGTS,
                                              "edtDescricaoFGTS"),
                                     70);
        Dica(ComboBoxCodigoFGTS, s("Código FGTS.|Informe o código do FGTS. F2 - Consulta."));
        ComboBoxCodigoFGTS->setToolTip(s("Código FGTS."));
        edtDescricaoFGTS->setReadOnly(true);
        edtDescricaoFGTS->setMinimumWidth(220);
        QFont negrito = edtDescricaoFGTS->font();
        negrito.setBold(true);
        edtDescricaoFGTS->setFont(negrito);
        m.poeCodigo(s("Código"), ComboBoxCodigoFGTS, edtDescricaoFGTS);
        m.quebra();
        ComboBoxTipoFGTS = comNome(new QComboBox(m.pagina()), "ComboBoxTipoFGTS");
        ComboBoxTipoFGTS->addItems(Pagamentos);
        ComboBoxTipoFGTS->setCurrentIndex(0);
        m.poe(s("Tipo "), ComboBoxTipoFGTS);
        m.quebra();
        dbeDataFGTS = data(m.pagina(), "dbeDataFGTS");
        m.poe(s("Data "), dbeDataFGTS);
    });
    grupo(GroupBox13Salario, "GroupBox13Salario", "  Tipo de Folha  ", 1, 0, [&](TMontador& m) {
        // The opening ticks are those medtMesAnoChange gives a plain month: monthly payroll on,
        // both instalments off. Change them in both places or the form will differ before and
        // after the first change of month.
        CheckBoxMensal = comNome(new QCheckBox(s("Mensal"), m.pagina()), "CheckBoxMensal");
        CheckBoxMensal->setChecked(true);
        CheckBox1Parcela = comNome(new QCheckBox(s("13º Sal - 1º Parcela"), m.pagina()), "CheckBox1Parcela");
        CheckBox2Parcela = comNome(new QCheckBox(s("13º Sal - 2º Parcela"), m.pagina()), "CheckBox2Parcela");
        m.poe(CheckBoxMensal, 1);
        m.poe(CheckBox1Parcela, 1);
        m.poe(CheckBox2Parcela, 1);
    });
    grupo(GroupBoxModal, "GroupBoxModal", "  Modalidade  ", 1, 1, [&](TMontador& m) {
        ComboBoxModalidade = comNome(new QComboBox(m.pagina()), "ComboBoxModalidade");
        m.poe(s("Código"), ComboBoxModalidade);
    });
    grade->setColumnStretch(1, 1);
    layoutCorpo()->addWidget(corpo);
    CriaResponsaveis(s(" Responsável pela  Integrações"));
    ProgressBar = comNome(new QProgressBar(this), "ProgressBar");
    layoutCorpo()->addWidget(ProgressBar);
    ProgressBar->hide();

    // Connected only now, when every widget the handlers touch exists and holds its opening value.
    // The settings above thus trigger nothing, and the modalities wait for FormShow to fill them.
    connect(medtMesAno, &vcl::MonthEdit::dateChanged, this, Protegido(this, [this] { medtMesAnoChange(); }));
    connect(medtMesAno, &vcl::MonthEdit::onExit, this, Protegido(this, [this](QWidget*) { medtMesAnoExit(); }));
    connect(ComboBoxTipoInss, &QComboBox::currentIndexChanged, this, [this] { habilitaData(ComboBoxTipoInss, dbeDataINSS); });
    connect(ComboBoxTipoFGTS, &QComboBox::currentIndexChanged, this, [this] { habilitaData(ComboBoxTipoFGTS, dbeDataFGTS); });
    connect(ComboBoxCodigoFGTS, &vcl::ComboEdit::buttonClicked, this,
            Protegido(this, [this] { ComboBoxCodigoFGTSButtonClick(); }));
    connect(ComboBoxCodigoFGTS, &vcl::MaskEdit::onExit, this,
            Protegido(this, [this](QWidget* proximo) { ComboBoxCodigoFGTSExit(proximo); }));
}

// Loads the current company's collection code before the modalities, because the list of
// modalities depends on that code. Without a current company, or with none registered for it, the
// code field is left as it was.
void TfrmIntegracaoSEFIP::FormShow()
{
    TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::FormShow();
    ProgressBar->hide();
    // the current company's own collection code, in red when the code is no longer in force
    mostraCodigoAtivo(true);
    if (iIDEmp > 0) {
        vcl::Transaction tr(GlobalDataModule.IBGeral);
        tr.setReadOnly(true);
        const QVariant id = vcl::selectValue(
            tr, QStringLiteral("select sefip_id_cod_rec_fgts from ge_empresas_folha where id_empresa = :E"),
            {{QStringLiteral("E"), iIDEmp}});
        if (!id.isNull() && id.isValid()) {
            // Unseen widgets serve as the lookup's key and as the receiver of ATIVO. The widgets
            // and the column names pair up by position, so the two lists must be changed together.
            // Unlike the clerk's own lookups, this filter does not ask for ativo='S': a retired
            // code has to be found to be shown in red.
            QLineEdit chave(id.toString());
            QLabel ativo;
            ConsultaHelp({&chave, ComboBoxCodigoFGTS, edtDescricaoFGTS, &ativo},
                         {QStringLiteral("ID"), QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("ATIVO")},
                         false, 3, pvPreenche, nullptr, nullptr, "chave=201", 3);
            // Only an explicit N counts as retired; a blank ATIVO is shown in the normal colour.
            mostraCodigoAtivo(ativo.text().trimmed() != u"N");
        }
    }
    ComboBoxTipoFolha->setCurrentIndex(0);  // the normal payroll
    preencheModalidades();
}

// The palette is rebuilt from the application's on every call, so a return to an active code drops
// the red without remembering the former colour. The cast gives both elements of the braced list
// the same pointer type.
void TfrmIntegracaoSEFIP::mostraCodigoAtivo(bool ativo)
{
    edtDescricaoFGTS->setCursorPosition(0);  // a long description shows its beginning
    for (QLineEdit* e : {static_cast<QLineEdit*>(ComboBoxCodigoFGTS), edtDescricaoFGTS}) {
        QPalette cores = QApplication::palette(e);
        if (!ativo)
            cores.setColor(QPalette::Text, Qt::red);
        e->setPalette(cores);
    }
}

// Clearing the combo loses the clerk's choice, so the usual modality is chosen anew. An index of
// -1 leaves the combo without a choice, which the OK checks report.
void TfrmIntegracaoSEFIP::preencheModalidades()
{
    ComboBoxModalidade->clear();
    ComboBoxModalidade->addItems(modalidades(SemBrancos(ComboBoxCodigoFGTS->fieldText())));
    ComboBoxModalidade->setCurrentIndex(modalidadeUsual(competencia13()));
}

// Returns a position in the combo, not a modality code. Position 0 is the blank-coded collection
// entry in both lists; the entry coded 1 is searched for because only the longer list has it, at
// position 1. The result is -1 when it is absent.
int TfrmIntegracaoSEFIP::modalidadeUsual(bool decimo) const
{
    // a month collects and declares; the 13th salary is only declared
    if (!decimo)
        return 0;
    for (int i = 0; i < ComboBoxModalidade->count(); ++i)
        if (ComboBoxModalidade->itemText(i).startsWith(u'1'))
            return i;
    return -1;
}

bool TfrmIntegracaoSEFIP::competencia13() const { return medtMesAno->isThirteenth(); }

bool TfrmIntegracaoSEFIP::competenciaValida() const { return medtMesAno->refusal().isEmpty(); }

// Runs at each change of the competence, so a value still half typed, which is not valid, leaves
// the ticks and the modality alone.
void TfrmIntegracaoSEFIP::medtMesAnoChange()
{
    if (!competenciaValida())
        return;
    // The current modality is compared with the usual one of the other kind of competence. Going
    // from 05/2023 to 13/2023 with position 0 chosen, modalidadeUsual(false) gives 0, they match,
    // and the combo moves to the entry coded 1. With a confirmation, coded 9, chosen instead,
    // nothing matches and it stays.
    const bool decimo = competencia13();
    // the usual modality follows the competence, unless the clerk chose another
    if (ComboBoxModalidade->currentIndex() == modalidadeUsual(!decimo))
        ComboBoxModalidade->setCurrentIndex(modalidadeUsual(decimo));
    CheckBoxMensal->setEnabled(!decimo);
    CheckBox1Parcela->setEnabled(!decimo);
    CheckBox2Parcela->setEnabled(true);
    if (decimo) {
        CheckBoxMensal->setChecked(false);
        CheckBox2Parcela->setChecked(true);
    } else {
        // This also runs when one plain month is changed for another, so instalments ticked
        // earlier are cleared. Ticks have to be made after the competence is typed.
        CheckBoxMensal->setChecked(true);
        CheckBox1Parcela->setChecked(false);
        CheckBox2Parcela->setChecked(false);
    }
}

// At a 13th-salary competence dtRef keeps the month it had. Code that needs a period must
// therefore ask competencia13() first and, when it is true, take only the year from medtMesAno.
void TfrmIntegracaoSEFIP::medtMesAnoExit()
{
    if (competenciaValida() && !competencia13())
        dtRef->setDate(medtMesAno->date());
}

// The id label merely receives the third column and is then dropped. The filter admits active
// codes only, so a successful choice always ends the red; a cancelled one leaves the colour as it
// is.
void TfrmIntegracaoSEFIP::ComboBoxCodigoFGTSButtonClick()
{
    QLabel id;
    if (ConsultaHelp({ComboBoxCodigoFGTS, edtDescricaoFGTS, &id},
                     {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("ID")}, false, 3, pvConsulta,
                     nullptr, nullptr, "chave=201 and ativo='S'", 2))
        mostraCodigoAtivo(true);
}

void TfrmIntegracaoSEFIP::ComboBoxCodigoFGTSExit(QWidget* proximo)
{
    // A clerk on the way to Cancel must not be held by a lookup over an incomplete code.
    if (proximo == bbtnCancelRel)
        return;
    // an empty code is passed over with Tab: the lookup is F2's, or a code's that is not there
    if (TiraMask(ComboBoxCodigoFGTS->fieldText()).trimmed().isEmpty()) {
        edtDescricaoFGTS->clear();
        mostraCodigoAtivo(true);
        return;
    }
    QLabel id;
    const bool achou = ConsultaHelp({ComboBoxCodigoFGTS, edtDescricaoFGTS, &id},
                                    {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("ID")}, false, 5,
                                    pvVerificaOuConsulta, nullptr, nullptr, "chave=201 and ativo='S'", 2);
    // A code that was not confirmed is erased together with its description, so the field never
    // keeps a number whose description belongs to another code.
    if (!achou || TiraMask(ComboBoxCodigoFGTS->fieldText()).trimmed().isEmpty()) {
        ComboBoxCodigoFGTS->setFieldText(QString());
        edtDescricaoFGTS->clear();
    }
    mostraCodigoAtivo(true);
}

// Narrows the worker and cost-centre dialogs to the payrolls and dates the file will cover. The
// types are joined with a bar after each one: a plain month with the monthly payroll and an
// instalment ticked gives "1090|1093|1094|1095|".
void TfrmIntegracaoSEFIP::dialogoSelecao(TfrmPadraoSelecaoDlgAux& d) const
{
    const bool mensal = CheckBoxMensal->isChecked();
    const bool primeira = CheckBox1Parcela->isChecked();
    const bool segunda = CheckBox2Parcela->isChecked();
    // a month's vacations and terminations with the payrolls ticked, so that a person whose only
    // movement in the competence is a vacation or the termination is declared
    QString tipos = mensal ? QStringLiteral("1090|") : QString();
    if (primeira || segunda)
        tipos += QStringLiteral("1093|");
    if (!competencia13())
        tipos += QStringLiteral("1094|1095|");
    d.Pagamentos = tipos;
    // The instalment number narrows the list only when the 13th salary is the sole type and
    // exactly one instalment is ticked. At 13/2023 with just the second ticked, tipos is "1093|"
    // and Seq is "2". A plain month also carries 1094 and 1095, so the comparison fails and Seq
    // stays "%".
    d.Seq = tipos == QLatin1String("1093|") && primeira != segunda ? (primeira ? QStringLiteral("1") : QStringLiteral("2"))
                                                                   : QStringLiteral("%");
    d.Complemento = QStringLiteral("N");
    if (competencia13()) {
        const int ano = medtMesAno->date().year();
        d.DataIni = QDate(ano, 1, 1);
        d.DataFim = QDate(ano, 12, 31);
    } else {
        const QDate m = dtRef->date();
        d.DataIni = QDate(m.year(), m.month(), 1);
        // Going to the next month's first day and back one day gives the right end for any month
        // length: from 01/02/2024, 01/03/2024 less a day is 29/02/2024.
        d.DataFim = d.DataIni.addMonths(1).addDays(-1);
    }
}

bool TfrmIntegracaoSEFIP::SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& dialogo)
{
    if (!TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::SelecaoFuncionarioLoadParams(dialogo))
        return false;
    // Applied after the base class has set its own parameters, so the competence and the ticks of
    // this form prevail.
    dialogoSelecao(dialogo);
    return true;
}

bool TfrmIntegracaoSEFIP::SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& dialogo)
{
    if (!TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::SelecaoCentroCustoLoadParams(dialogo))
        return false;
    dialogoSelecao(dialogo);
    return true;
}

// The 13th salary is asked about first and takes the whole year, since dtRef then still holds some
// earlier month. Without a chosen company, a negative number, the base class decides.
TPeriodoIniFin TfrmIntegracaoSEFIP::get_Periodo() const
{
    if (competencia13())
        return {QDate(medtMesAno->date().year(), 1, 1), QDate(medtMesAno->date().year(), 12, 31)};
    if (get_Empresa() < 0)
        return TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::get_Periodo();
    return SelecionaPeriodo(get_Empresa(), Sequencia(), get_TipoPgto(), dtRef->date());
}

// Takes a copy of the form's inputs, so the checks and the records written later work from the
// same values whatever happens to the widgets.
TParametrosSEFIP TfrmIntegracaoSEFIP::Parametros() const
{
    TParametrosSEFIP p;
    // A QDate has no month 13, so the month is asked of the edit itself and only the year comes
    // from its date.
    p.mes = medtMesAno->month();
    p.ano = medtMesAno->date().year();
    p.codigo = SemBrancos(ComboBoxCodigoFGTS->fieldText());
    p.tipoFgts = ComboBoxTipoFGTS->currentText();
    p.dataFgts = dbeDataFGTS->date();
    p.tipoInss = ComboBoxTipoInss->currentText();
    p.dataInss = dbeDataINSS->date();
    p.modalidade = ComboBoxModalidade->currentText();
    p.mensal = CheckBoxMensal->isChecked();
    p.primeiraParcela = CheckBox1Parcela->isChecked();
    p.segundaParcela = CheckBox2Parcela->isChecked();
    // Indexed by the position in ComboBoxTipoFolha, so the order here must follow that combo's
    // entries. No choice, -1, falls back to "N" merely to keep the index in range; the OK checks
    // still refuse it.
    static const QString complementos[] = {QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("A")};
    const int folha = ComboBoxTipoFolha->currentIndex();
    p.complemento = folha >= 0 && folha < 3 ? complementos[folha] : QStringLiteral("N");
    p.cnpjFornecedor = CnpjFornecedorSEFIP();
    return p;
}

TSelecaoSEFIP TfrmIntegracaoSEFIP::selecao() const
{
    TSelecaoSEFIP sel;
    for (const QVariantMap& e : EmpresasClientDataSet)
        sel.empresas.push_back(e.value(QStringLiteral("ID_EMPRESA")).toLongLong());
    for (const QVariantMap& f : FuncionariosClientDataSet)
        sel.funcionarios.push_back(f.value(QStringLiteral("ID_FUNCIONARIO")).toLongLong());
    for (const QVariantMap& c : tabCCusto) {
        const QVariant id = c.value(QStringLiteral("ID"));
        // A cost-centre row may have a null ID. It is passed on as nullopt, because toLongLong
        // would turn it into 0 and make it look like a real ID.
        sel.centros.push_back(id.isNull() || !id.isValid() ? std::nullopt : std::optional<qint64>(id.toLongLong()));
    }
    return sel;
}

// Fills d from the caller's transaction. It returns false, after telling the clerk, when the
// selected companies have no movement; missing data such as the header's person is left for the OK
// checks to report.
bool TfrmIntegracaoSEFIP::AberturArquivos(vcl::Transaction& tr, const TParametrosSEFIP& p, TDadosArquivoSEFIP& d)
{
    const TSelecaoSEFIP sel = selecao();

    // a list is declared when any of its companies has movement; the others get no record
    PreencheLista(tr, QStringLiteral("EMPRESAS"), sel.empresas);
    // The query finds the companies through ge_lista_ids, so the list must be filled just before
    // it. A movement counts only if it has at least one event; one such movement in any selected
    // company is enough.
    const QVariant movimento = vcl::selectValue(
        tr, QStringLiteral("select first 1 1 from fp_movimento m"
                           " join fp_funcionario_sade f on f.id = m.id_func_sade"
                           " where m.data_ref between :DATA_INI and :DATA_FIM"
                           " and exists (select 1 from ge_lista_ids l where l.lista = 'EMPRESAS' and l.id = f.id_empresa)"
                           " and exists (select 1 from fp_movimento_eventos e where e.id_movimento = m.id)"),
        {{QStringLiteral("DATA_INI"), p.inicio()}, {QStringLiteral("DATA_FIM"), p.fim()}});
    if (movimento.isNull() || !movimento.isValid()) {
        MsgInformacao(s("Empresa sem movimentação no período selecionado."), this);
        return false;
    }

    MostraStatus(s("Abertura do registro 00. Aguarde..."));
    d.responsavel = SelecionaResponsavelReg00(tr, TiraMask(cbResponsaveisIntegracoes->fieldText()).trimmed());
    MostraStatus(s("Abertura do registro 10. Aguarde..."));
    d.empresas = SelecionaFuncionarioReg10(tr, p, sel.empresas);
    d.salarioFamilia = SelecionaFuncDadosReg10(tr, p, sel);
    d.salarioMaternidade = SelecionaFuncDadosMater10(tr, p, sel);
    d.maternidade13 = SelecionaFuncDados13Mater10(tr, p, sel);
    d.dadosEmpresas = SelecionaFuncionarioReg12(tr, p, sel.empresas);
    // Under other codes compensacoes stays empty, while the service takers below are read under
    // every code. bbtnOkRelClick relies on that list being empty or not to decide whether to
    // compare the companies' codes.
    if (ProcuraTexto(QString::fromLatin1(CodigosTomadorSEFIP), p.codigo)) {
        MostraStatus(s("Abertura do registro 21. Aguarde..."));
        d.compensacoes = SelecionaCentroCustoReg21(tr, p, sel);
    } else {
        MostraStatus(s("Abertura do registro 12. Aguarde..."));
    }
    MostraStatus(s("Abertura do registro 20. Aguarde..."));
    d.tomadores = SelecionaCentroCustoReg20(tr, p, sel);
    MostraStatus(s("Abertura do registro 30. Aguarde..."));
    d.trabalhadores = SelecionaCentroCustoReg30(tr, p, sel);
    MostraStatus(s("Abertura do registro 32. Aguarde..."));
    d.movimentacoes = SelecionaFuncionarioReg32(tr, p, sel);
    return true;
}

void TfrmIntegracaoSEFIP::bbtnOkRelClick()
{
    TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::bbtnOkRelClick();
    // An invalid competence ends the run at once and is not added to the error list, because the
    // parameters and all the reads below depend on its period.
    if (!competenciaValida()) {
        MsgAviso(s("Data de referência inválida!"), this);
        medtMesAno->setFocus();
        return;
    }
    if (FuncionariosClientDataSet.empty()) {
        MsgAviso(s("Informe o funcionário!"), this);
        ComboEditSelecaoFuncionario->setFocus();
        return;
    }
    ProgressBar->hide();

    const TParametrosSEFIP p = Parametros();
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    TDadosArquivoSEFIP d;
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    {
        // This block bounds the first lock: it covers the reading and the checks and ends before
        // the error list is shown. A second one is taken further down for the generation.
        TTravaGeracao trava(*this);
        if (!AberturArquivos(tr, p, d))
            return;
        if (rbSelecaoEmpresa->isChecked() && !odTreeComboBoxEmpresasFilas->temEscolha())
            SetaErroBotaoOk(erros, s("Empresa."), -1, ComboEditSelecaoEmpresaFila);
        if (ComboBoxTipoFolha->currentIndex() < 0)
            SetaErroBotaoOk(erros, s("Tipo Folha."), -1, ComboBoxTipoFolha);
        if (ComboBoxTipoInss->currentIndex() < 0)
            SetaErroBotaoOk(erros, s("Tipo INSS."), -1, ComboBoxTipoInss);
        if (p.tipoInss == ForaPrazo && dbeDataINSS->isEmptyDate())
            SetaErroBotaoOk(erros, s("Data INSS."), -1, dbeDataINSS);
        if (p.codigo.isEmpty())
            SetaErroBotaoOk(erros, s("Código FGTS."), -1, ComboBoxCodigoFGTS);
        if (ComboBoxTipoFGTS->currentIndex() < 0)
            SetaErroBotaoOk(erros, s("Tipo FGTS."), -1, ComboBoxTipoFGTS);
        if (p.tipoFgts == ForaPrazo && dbeDataFGTS->isEmptyDate())
            SetaErroBotaoOk(erros, s("Data FGTS."), -1, dbeDataFGTS);
        // The error points at the first box the clerk can actually tick. At the 13th-salary
        // competence the first two are disabled, so it falls to the second instalment.
        if (!p.mensal && !p.primeiraParcela && !p.segundaParcela)
            SetaErroBotaoOk(erros, s(" Tipo de Folha. "), -1,
                            CheckBoxMensal->isEnabled()     ? CheckBoxMensal
                            : CheckBox1Parcela->isEnabled() ? CheckBox1Parcela
                                                            : CheckBox2Parcela);
        // a month's file declares every payroll paid in it: one calculated and left unticked is named
        // (none ticked is said above)
        if (!p.competencia13() && (p.mensal || p.primeiraParcela || p.segundaParcela)) {
            // With 05/2023 typed, only the monthly payroll ticked and a first instalment
            // calculated too, the list gets "13º Sal - 1º Parcela (folha calculada na competência
            // 05/2023)." and points at that box.
            const TFolhasCompetenciaSEFIP calculadas = FolhasCalculadasSEFIP(tr, p, selecao());
            for (const auto& [calculada, caixa] : {std::pair{calculadas.mensal, CheckBoxMensal},
                                                   std::pair{calculadas.primeiraParcela, CheckBox1Parcela},
                                                   std::pair{calculadas.segundaParcela, CheckBox2Parcela}})
                if (calculada && !caixa->isChecked())
                    SetaErroBotaoOk(erros, s("%1 (folha calculada na competência %2/%3).")
                                               .arg(caixa->text())
                                               .arg(p.mes, 2, 10, QChar(u'0'))
                                               .arg(p.ano),
                                    -1, caixa);
        }
        // A combo without a choice has an empty text, which would fail the 13th-salary test as
        // well. The else keeps one omission from being listed twice.
        if (ComboBoxModalidade->currentIndex() < 0)
            SetaErroBotaoOk(erros, s("Código Modalidade."), -1, ComboBoxModalidade);
        // the 13th salary is declared or confirmed, never collected: the program refuses the blank
        else if (p.competencia13() && !p.modalidade.startsWith(u'1') && !p.modalidade.startsWith(u'9'))
            SetaErroBotaoOk(erros, s("Código Modalidade (na competência 13, 1 ou 9)."), -1, ComboBoxModalidade);
        // the header's person: a single company's is typed in the company form, a list's here
        if (!d.responsavel)
            SetaErroBotaoOk(erros, ResponsavelAusente(), -1, rbSelecaoFila->isChecked() ? cbResponsaveisIntegracoes : nullptr);
        if (edtArquivo->text().isEmpty())
            SetaErroBotaoOk(erros, s("Caminho do arquivo."), -1, bbtnSelecaoDir);
        // the header names the payroll software's supplier, by a CNPJ the program checks as any other
        if (p.cnpjFornecedor.size() != 14 || ApenasNumerosStr(p.cnpjFornecedor) != p.cnpjFornecedor
            || !DocumentoValido(TDocumento::Cnpj, p.cnpjFornecedor))
            SetaErroBotaoOk(erros, s("CNPJ do fornecedor da folha de pagamento (informe em \"%1\", Arquivos).")
                                       .arg(TelaConfiguracoesInstalacao()),
                            -1, nullptr);
        // the program refuses a header or a record 10 with a mandatory field blank; a company
        // without workers has no record 10
        if (d.responsavel)
            for (const QString& campo : CamposAusentesRegistro00(*d.responsavel))
                SetaErroBotaoOk(erros, AusenteResponsavelSEFIP(campo, *d.responsavel), -1, nullptr);
        // A company with no worker rows gets an empty list here and so no complaint. Both arms of
        // the conditional must be a QStringList, and the range loop keeps that temporary alive
        // until it ends.
        for (const TEmpresaSEFIP& e : d.empresas)
            for (const QString& campo : std::any_of(d.trabalhadores.begin(), d.trabalhadores.end(),
                                                    [&](const TTrabalhadorSEFIP& t) { return t.idEmpresa == e.id; })
                                            ? CodigosAusentesRegistro10(p, e)
                                            : QStringList())
                SetaErroBotaoOk(erros, s("%1 da empresa %2 - %3%4.").arg(campo, e.codigo.trimmed(), e.nome.trimmed(),
                                                                            OndeInformarRegistro10(campo)),
                                -1, nullptr);
        // a numeric field holds digits alone: the program would read a letter as another number
        for (const TTrabalhadorSEFIP& t : d.trabalhadores)
            for (const QString& campo : CamposNaoNumericosRegistro30(t))
                SetaErroBotaoOk(erros, NaoNumericoFuncionario(campo, t.codigo, t.nome), -1, nullptr);
        // nor a contract that ends before it begins
        for (const TTrabalhadorSEFIP& t : d.trabalhadores)
            if (!AdmissaoAposDesligamento(t.admissao, t.desligamento).isEmpty())
                SetaErroBotaoOk(erros, AdmissaoAposDesligamentoFuncionario(t.codigo, t.nome, t.admissao, t.desligamento), -1, nullptr);
    }
    // Any gathered error stops the run here, before a question is asked or a file is touched. What
    // follows may count on a complete form and on d.responsavel having a value.
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;

    TTravaGeracao trava(*this);
    // without a service taker every company collects under the code typed
    if (d.tomadores.empty())
        for (const TEmpresaSEFIP& e : d.empresas)
            if (SemBrancos(e.codRecFgts) != p.codigo) {
                // The first company that differs ends the run, so only one is named at a time.
                // Blanks are stripped from the stored code because Parametros has already stripped
                // them from the typed one.
                MsgAviso(s("Código FGTS da Empresa/Centro de Custo\nincompatível com código FGTS informado.\nEmpresa %1 - %2")
                             .arg(e.codigo.trimmed(), e.nome.trimmed()),
                         this);
                ComboBoxCodigoFGTS->setFocus();
                stbCadastro->clearMessage();
                return;
            }
    stbCadastro->clearMessage();

    if (d.empresas.empty()) {
        MsgErro(s("Cadastro da empresa obrigatório."), this);
        return;
    }
    if (d.trabalhadores.empty()) {
        MsgErro(s("Cadastro do trabalhador obrigatório."), this);
        return;
    }
    // from 03/2024 the month belongs to the eSocial and the FGTS Digital: the file, if the clerk
    // wants it, is only the month's checking copy
    const QString competencia = QStringLiteral("%1/%2").arg(p.mes, 2, 10, QChar(u'0')).arg(p.ano);
    // Decided once for the question here and for the closing message. It does not alter the
    // records, which are the same for a checking copy; answering no leaves nothing written.
    const bool conferencia = CompetenciaDoFgtsDigital(p.ano, p.mes);
    if (conferencia && !MsgPergunta(PerguntaConferenciaFgtsDigital(QStringLiteral("SEFIP"), competencia), this, false))
        return;
    // one FPAS per establishment: a cost centre of another FPAS goes under its company's, which
    // its GPS does not
    if (const QStringList centros = CentrosComFpasProprioSEFIP(tr, d.empresas, d.trabalhadores); !centros.isEmpty())
        MsgAviso(s("A SEFIP declara um só FPAS por estabelecimento, o da empresa: os trabalhadores destes centros de"
                   " custo de FPAS próprio vão declarados no FPAS da empresa, e suas outras entidades diferem das"
                   " da GPS do centro de custo.\n")
                     + centros.join(u'\n'),
                 this);
    if (!IniciaGeracao(ProgressBar, d.linhasLidas()))
        return;

    // Counts records written, whereas the bar's limit counts rows read. Rows that make no record
    // leave the bar short of its end.
    int posicao = 0;
    // Filled from the finished lines, not from the rows read, so the names in the closing message
    // match what the file declares. It stays empty at the 13th-salary competence.
    QStringList semRemuneracao;
    const bool gravado = GeraArquivo(
        [&](QStringList& linhas) {
            // The same counter serves the header, the trailer and, passed on as a callback, every
            // record MontaEmpresasSEFIP adds between them.
            auto registro = [&] { GeraProgressBar(ProgressBar, ++posicao); };
            linhas << registroTipo00(p, *d.responsavel);
            registro();
            MontaEmpresasSEFIP(tr, p, d, linhas, registro);
            linhas << registroTipo90();
            registro();
            // the 13th salary's competence declares its bases in other fields
            if (!p.competencia13())
                semRemuneracao = TrabalhadoresSemRemuneracaoSEFIP(linhas);
        },
        TFimLinha::EntreLinhas);
    // the layout takes a worker without remuneration (away the whole month), but a contract is
    // never without a salary: the clerk sees who went so
    if (gravado) {
        // Reached only when the file was written; otherwise this form adds no closing message. The
        // zero-remuneration names are a notice after the fact and do not hold the file back.
        const QString fim = conferencia ? ConferenciaFgtsDigitalGravada(QStringLiteral("SEFIP"), competencia)
                                        : s("Integração terminada com sucesso");
        MsgInformacao(semRemuneracao.isEmpty()
                          ? fim
                          : fim + s("\n\nDeclarados com remuneração zero; confira o cadastro e o movimento:\n")
                                + semRemuneracao.join(u'\n'),
                      this);
    }
    ProgressBar->hide();
}
