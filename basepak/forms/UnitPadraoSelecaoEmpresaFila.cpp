/*
 * Lets the user pick one company or a stored list of companies, by code or in a tree combo, and
 * turns the pick into company rows that reports and exports read. A new pick goes through
 * odTreeComboBoxEmpresasFilasChange, which rebuilds EmpresasClientDataSet from the database and
 * writes the code back to the edit, so that tree, edit and rows agree. The tree must be loaded
 * before a code can be matched, which FormShow does. Two forms build on this base: one adds a
 * month and an export destination, the other prints a chosen template over the company rows.
 */
#include "forms/UnitPadraoSelecaoEmpresaFila.h"

#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "UnitTreeComboEmpresas.h"
#include "controls/ExitHook.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitGerenciadorRelatorios.h"
#include "forms/UnitPadraoMultiselecaoFuncionariosSimples.h"
#include "forms/UnitMontador.h"
#include "forms/UnitPadraoMultiselecaoFuncionariosSimples.h"
#include "helpers/UnitFuncoes.h"
#include "helpers/UnitListaIds.h"
#include "impressao/UnitImpressao.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

namespace {
// A list has no code of its own: its number stands for it in the code edit.
QString codigoFila(qint64 id) { return QString::number(id).rightJustified(4, u'0'); }

}  // namespace

// Copies the rows into a table of their own, so a later change of the choice does not reach a
// report already given its data.
std::shared_ptr<vcl::ReportTable> TabelaRelatorio(const std::vector<QVariantMap>& linhas, const QStringList& colunas)
{
    auto t = std::make_shared<vcl::ReportTable>(colunas);
    for (const QVariantMap& l : linhas) {
        QVariantList valores;
        // The order of colunas decides the order of the values. A key the row lacks gives an
        // invalid QVariant rather than being skipped, so the values stay aligned with their
        // headings.
        for (const QString& c : colunas)
            valores << l.value(c);
        t->append(valores);
    }
    return t;
}

namespace {

// Entered by Tab, the code is selected whole: a code typed then replaces it, never overwrites the
// first digits of the one chosen ("1" over "0001" giving "1001").
class TCodigoSelecionadoAoEntrar : public QObject {
public:
    // The edit is also the filter's parent, so the filter is destroyed with it and m_edit never
    // dangles.
    explicit TCodigoSelecionadoAoEntrar(QLineEdit* edit) : QObject(edit), m_edit(edit) {}

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto != m_edit || evento->type() != QEvent::FocusIn)
            return false;
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
        // A mouse click is left alone, so the cursor lands where the user clicked; only Tab and
        // Shift+Tab select the code.
        if (motivo != Qt::TabFocusReason && motivo != Qt::BacktabFocusReason)
            return false;
        // the edit takes the focus its own way (a mask puts the cursor on its first place), then
        // the whole code is selected
        static_cast<QObject*>(m_edit)->event(evento);
        m_edit->selectAll();
        // The edit has already handled the event above, and that direct call does not pass through
        // event filters again. Returning false would deliver the focus event a second time, and
        // the edit could then undo the selection.
        return true;
    }

private:
    QLineEdit* m_edit;
};

}  // namespace

// Builds the company group, then the body with its buttons, and connects the signals last: the
// button checked here by default therefore triggers no load, and the database is first read in
// FormShow.
TfrmPadraoSelecaoEmpresaFila::TfrmPadraoSelecaoEmpresaFila(QWidget* parent) : TFormPadrao(parent)
{
    auto* v = new QVBoxLayout(this);
    lblTituloRelatorio = RotuloTituloRelatorio(this);
    v->addWidget(lblTituloRelatorio);

    grpEmpresa = new QGroupBox(this);
    grpEmpresa->setObjectName(QStringLiteral("grpEmpresa"));
    {
        TMontador m(grpEmpresa, nullptr);
        rbSelecaoEmpresa = comNome(new QRadioButton(QStringLiteral("&Empresa"), grpEmpresa), "rbSelecaoEmpresa");
        rbSelecaoEmpresa->setChecked(true);
        rbSelecaoFila = comNome(new QRadioButton(QStringLiteral("F&ila"), grpEmpresa), "rbSelecaoFila");
        m.poe(rbSelecaoEmpresa, 1);
        m.poe(rbSelecaoFila, 1);
        m.quebra();
        ComboEditSelecaoEmpresaFila = Largura(m.codigo("ComboEditSelecaoEmpresaFila", QStringLiteral("9999;1; ")), 70);
        odTreeComboBoxEmpresasFilas = comNome(new TodTreeComboBox(grpEmpresa), "odTreeComboBoxEmpresasFilas");
        m.poe(QString(), ComboEditSelecaoEmpresaFila);
        m.poe(odTreeComboBoxEmpresasFilas, 4);
        m_empresa = m.grade();
    }
    v->addWidget(grpEmpresa);

    m_corpo = MontaCorpoRelatorio(v, bbtnOkRel, bbtnCancelRel, stbCadastro, [this] {
        // a code left unknown by Shift+Tab is not the choice the report would print: it is said now
        const auto pendente = [this] {
            // Pending means that something is typed and, padded to four digits, differs from the
            // tree's choice: "12" is compared as "0012". An empty, hidden or disabled field is not
            // pending.
            const QString codigo = ComboEditSelecaoEmpresaFila->fieldText().trimmed();
            return ComboEditSelecaoEmpresaFila->isVisible() && ComboEditSelecaoEmpresaFila->isEnabled() && !codigo.isEmpty()
                   && codigo.rightJustified(4, u'0') != odTreeComboBoxEmpresasFilas->codigoEscolhido();
        };
        if (pendente()) {
            // The exit handler tries to turn the typed code into a choice. If it finds one, the
            // second test passes and OK goes on; if not, the user has been told and OK stops here.
            ComboEditSelecaoEmpresaFilaExit();
            if (pendente())
                return;
        }
        bbtnOkRelClick();
    });
    connect(odTreeComboBoxEmpresasFilas, &TodTreeComboBox::noEscolhido, this,
            Protegido(this, [this] { odTreeComboBoxEmpresasFilasChange(); }));
    connect(ComboEditSelecaoEmpresaFila, &vcl::MaskEdit::onExit, this,
            Protegido(this, [this](QWidget*) { ComboEditSelecaoEmpresaFilaExit(); }));
    ComboEditSelecaoEmpresaFila->installEventFilter(new TCodigoSelecionadoAoEntrar(ComboEditSelecaoEmpresaFila));
    for (QRadioButton* rb : {rbSelecaoEmpresa, rbSelecaoFila})
        connect(rb, &QRadioButton::toggled, this, Protegido(this, [this](bool ligado) {
                    // Switching between the two buttons emits toggled twice, once for the button
                    // going off and once for the one going on. Acting only on the latter loads the
                    // tree once.
                    if (ligado)
                        carregaArvore();
                }));
}

void TfrmPadraoSelecaoEmpresaFila::FormShow() { carregaArvore(); }

void TfrmPadraoSelecaoEmpresaFila::FormShowFeito()
{
    // over whatever the derived form set: the office works on its company and its latest month
    if (!m_competencia || m_competencia->isHidden())
        return;
    escolheEmpresaAtual();
    // An invalid date means there is no calculated month to show, and the month edit then keeps
    // its value.
    if (const QDate calculada = UltimaCompetenciaCalculada(); calculada.isValid())
        m_competencia->setDate(calculada);
}

// Applies only while companies are listed, not company lists. The change handler is called
// directly because the rows and the code edit must follow the company just selected in the tree.
void TfrmPadraoSelecaoEmpresaFila::escolheEmpresaAtual()
{
    if (rbSelecaoEmpresa->isChecked() && SelecionaEmpresaAtual(odTreeComboBoxEmpresasFilas))
        odTreeComboBoxEmpresasFilasChange();
}

// Nests a new layout at the end of the current body and makes it the body from then on. What was
// added before stays above; the zero margins keep both parts aligned.
void TfrmPadraoSelecaoEmpresaFila::novoCorpo()
{
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(0, 0, 0, 0);
    m_corpo->addLayout(corpo);
    m_corpo = corpo;
}

// Refills the tree with companies or with lists, as the radio buttons say, and then runs the
// change handler so that the rows of the former mode are not kept beside the new tree.
void TfrmPadraoSelecaoEmpresaFila::carregaArvore()
{
    if (rbSelecaoEmpresa->isChecked()) {
        LoadEmpresas(odTreeComboBoxEmpresasFilas);
    } else {
        QList<TodTreeComboBox::No> nos;
        vcl::Transaction tr(GlobalDataModule.IBGeral);
        tr.setReadOnly(true);
        vcl::Query q(tr, QStringLiteral("select ID, NOME from GE_FILAS order by NOME"));
        q.open();
        while (q.next()) {
            const qint64 id = q.asInt64(QStringLiteral("ID"));
            // A list gets its padded number as its code, so the code edit can find it just as it
            // finds a company: ID 7 is shown and typed as "0007".
            nos.append({id, codigoFila(id), q.asString(QStringLiteral("NOME")), true, {}});
        }
        odTreeComboBoxEmpresasFilas->setNos(nos);
    }
    odTreeComboBoxEmpresasFilasChange();
}

// Rebuilds the company rows from the tree's choice. A single company gives one row, a list gives
// one row for each company in it, ordered by code. With nothing chosen, or a list without
// companies, the rows stay empty, so callers must allow for that.
void TfrmPadraoSelecaoEmpresaFila::odTreeComboBoxEmpresasFilasChange()
{
    EmpresasClientDataSet.clear();
    if (odTreeComboBoxEmpresasFilas->temEscolha()) {
        vcl::Transaction tr(GlobalDataModule.IBGeral);
        tr.setReadOnly(true);
        vcl::Query q(tr, odTreeComboBoxEmpresasFilas->filaEscolhida()
                             ? QStringLiteral("select E.ID, E.CODIGO, E.NOME from GE_EMPRESAS_FILAS F"
                                              " join GE_EMPRESAS E on E.ID = F.ID_EMPRESA where F.ID_FILA = :ID"
                                              " order by E.CODIGO")
                             : QStringLiteral("select ID, CODIGO, NOME from GE_EMPRESAS where ID = :ID"));
        q.setParam(QStringLiteral("ID"), odTreeComboBoxEmpresasFilas->idEscolhido());
        q.open();
        while (q.next())
            EmpresasClientDataSet.push_back({{QStringLiteral("ID_EMPRESA"), q.asInt64(QStringLiteral("ID"))},
                                             {QStringLiteral("COD_EMPRESA"), q.asString(QStringLiteral("CODIGO"))},
                                             {QStringLiteral("NOME_EMPRESA"), q.asString(QStringLiteral("NOME"))}});
    }
    // Writing the code back also normalizes what was typed: after "1" finds company "0001", the
    // field shows "0001", and the next exit sees no difference.
    ComboEditSelecaoEmpresaFila->setFieldText(odTreeComboBoxEmpresasFilas->codigoEscolhido());
}

// Gives the ID of the first row, or -1 when there is none. For a list this is the company with the
// lowest code, since the rows come ordered by code.
qint64 TfrmPadraoSelecaoEmpresaFila::get_Empresa() const
{
    return EmpresasClientDataSet.empty() ? -1 : EmpresasClientDataSet.front().value(QStringLiteral("ID_EMPRESA")).toLongLong();
}

std::vector<qint64> TfrmPadraoSelecaoEmpresaFila::IdsEmpresas() const
{
    std::vector<qint64> ids;
    for (const QVariantMap& e : EmpresasClientDataSet)
        ids.push_back(e.value(QStringLiteral("ID_EMPRESA")).toLongLong());
    return ids;
}

// Fills the list 'EMPRESAS' inside the caller's transaction; the statements that read the list
// should run in that same transaction.
void TfrmPadraoSelecaoEmpresaFila::PreencheEmpresas(vcl::Transaction& tr) const
{
    PreencheLista(tr, QStringLiteral("EMPRESAS"), IdsEmpresas());
}

// Matches the typed code against the tree when the edit is left. An unchanged code does nothing,
// an empty one clears the choice, and a known one becomes the choice.
void TfrmPadraoSelecaoEmpresaFila::ComboEditSelecaoEmpresaFilaExit()
{
    const QString codigo = ComboEditSelecaoEmpresaFila->fieldText().trimmed();
    if (codigo == odTreeComboBoxEmpresasFilas->codigoEscolhido())
        return;
    if (codigo.isEmpty()) {
        odTreeComboBoxEmpresasFilas->Limpa();
        odTreeComboBoxEmpresasFilasChange();
        return;
    }
    // The search below moves the combo's current item to read each code, so the starting index is
    // kept and put back when no code matches.
    const int anterior = odTreeComboBoxEmpresasFilas->currentIndex();
    const QString zeros = codigo.rightJustified(4, u'0');
    for (int i = 0; i < odTreeComboBoxEmpresasFilas->count(); ++i) {
        odTreeComboBoxEmpresasFilas->setCurrentIndex(i);
        if (odTreeComboBoxEmpresasFilas->codigoEscolhido() == zeros) {
            odTreeComboBoxEmpresasFilasChange();
            return;
        }
    }
    // a code of nothing never empties the choice unseen: the one made stays, and so does the
    // typed code, in the field the focus returns to for its correction (Shift+Tab goes back to
    // mend what is above, and OK asks for it then)
    odTreeComboBoxEmpresasFilas->setCurrentIndex(anterior);
    if (vcl::exitGoesBack())
        return;
    MessageBox(rbSelecaoFila->isChecked() ? QStringLiteral("Fila não cadastrada!") : QStringLiteral("Empresa não cadastrada!"),
               ApplicationTitle(), TMsgIcone::Aviso, mbOK, mbOK, this);
    ComboEditSelecaoEmpresaFila->setFocus();
    ComboEditSelecaoEmpresaFila->selectAll();
}

// ---------------------------------------------------------------------------------------------

TfrmPadraoSelecaoEmpresaFilaIntegracao::TfrmPadraoSelecaoEmpresaFilaIntegracao(QWidget* parent)
    : TfrmPadraoSelecaoEmpresaFila(parent)
{
    auto* g = layoutEmpresa();
    // Taken once before adding anything: the label and the month edit must share the first row
    // below those the base form has filled.
    int r = g->rowCount();
    DateTimePicker = comNome(new vcl::MonthEdit(QDate::currentDate(), grpEmpresa), "DateTimePicker");
    lblDateTimePicker = comNome(new QLabel(QStringLiteral("Mês/Ano"), grpEmpresa), "lblDateTimePicker");
    g->addWidget(lblDateTimePicker, r, 0);
    g->addWidget(DateTimePicker, r, 1, 1, 2);

    auto* grpArquivo = comNome(new QGroupBox(QStringLiteral("Arquivo"), this), "grpArquivo");
    auto* a = new QGridLayout(grpArquivo);
    lblNomeArquivoExportacao = comNome(new QLabel(QStringLiteral("Nome do Arquivo"), grpArquivo), "lblNomeArquivoExportacao");
    edtArquivo = comNome(new QLineEdit(grpArquivo), "edtArquivo");
    // Both edits are read-only because SalvaArquivo sets the name and the path together; typing in
    // one would let them disagree.
    edtArquivo->setReadOnly(true);
    bbtnSelecaoDir = comNome(new QPushButton(QStringLiteral("..."), grpArquivo), "bbtnSelecaoDir");
    // In a dialog an auto-default button can take the Enter key, which would open the file choice
    // instead of confirming the form.
    bbtnSelecaoDir->setAutoDefault(false);
    bbtnSelecaoDir->setStatusTip(QStringLiteral("Seleção de Diretório | Clique para selecionar o destino do arquivo."));
    lblCaminhoExportacao = comNome(new QLabel(QStringLiteral("Caminho de Exportação"), grpArquivo), "lblCaminhoExportacao");
    edtCaminho = comNome(new QLineEdit(grpArquivo), "edtCaminho");
    edtCaminho->setReadOnly(true);
    a->addWidget(lblNomeArquivoExportacao, 0, 0);
    a->addWidget(edtArquivo, 1, 0);
    a->addWidget(bbtnSelecaoDir, 1, 1);
    a->addWidget(lblCaminhoExportacao, 2, 0);
    a->addWidget(edtCaminho, 3, 0, 1, 2);
    layoutCorpo()->addWidget(grpArquivo);
    ConectaBotao(bbtnSelecaoDir, [this] { bbtnSelecaoDirClick(); });
}

void TfrmPadraoSelecaoEmpresaFilaIntegracao::bbtnSelecaoDirClick() { SalvaArquivo(true, edtArquivo->text()); }

// Asks for a file (bArquivo) or for a folder in which nome will be written, and stores the result
// in both edits. Cancelling, or refusing to replace an existing file in folder mode, empties both
// edits, an earlier choice included, and returns false.
bool TfrmPadraoSelecaoEmpresaFilaIntegracao::SalvaArquivo(bool bArquivo, const QString& nome)
{
    const QString anterior = edtCaminho->text();
    // Starts in the folder of the last choice: "C:/saida/a.txt" gives "C:/saida".
    const QString pasta = anterior.isEmpty() ? PastaDeExportacao() : QFileInfo(anterior).absolutePath();
    QString caminho;
    if (bArquivo) {
        caminho = EscolheArquivoGravacao(this, QStringLiteral("Salvar arquivo"), QDir(pasta).filePath(nome), Filtro);
    } else {
        caminho = EscolhePasta(this, QStringLiteral("Selecionar diretório"), pasta);
        if (!caminho.isEmpty()) {
            // The final slash marks the path as a folder. Without it, absolutePath above would
            // read "C:/saida" as a file named "saida" and start the next dialog one level too
            // high.
            caminho = QDir(caminho).absolutePath() + u'/';
            if (!nome.isEmpty() && !ConfirmaSubstituicao(caminho + nome, this))
                caminho.clear();
        }
    }
    edtCaminho->setText(caminho);
    edtArquivo->setText(caminho.isEmpty() ? QString() : bArquivo ? QFileInfo(caminho).fileName() : nome);
    return !caminho.isEmpty();
}

// To be called before writing: opens the dialog only if no path was chosen yet, and returns true
// only when the destination folder exists.
bool TfrmPadraoSelecaoEmpresaFilaIntegracao::VerificaNomeArquivo(bool bArquivo, const QString& nome)
{
    if (edtCaminho->text().isEmpty() && !SalvaArquivo(bArquivo, nome)) {
        MsgInformacao(bArquivo ? QStringLiteral("Informe o arquivo a ser gerado.")
                               : QStringLiteral("Informe o diretório dos arquivos a serem gerados."),
                      this);
        return false;
    }
    const QFileInfo destino(edtCaminho->text());
    // With a file the folder checked is its parent; in folder mode it is the path itself. It is
    // checked even for a path chosen earlier, as the folder may have been removed or renamed
    // since.
    const QFileInfo pasta(bArquivo ? destino.absolutePath() : destino.absoluteFilePath());
    if (!pasta.isDir() || (bArquivo && destino.isDir())) {
        MsgInformacao(QStringLiteral("Diretório inexistente: %1").arg(pasta.absoluteFilePath()), this);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------

TfrmPadraoSelecaoEmpresaFilaMultiRel::TfrmPadraoSelecaoEmpresaFilaMultiRel(QWidget* parent)
    : TfrmPadraoSelecaoEmpresaFila(parent)
{
    Modelos = new TEscolhaModelo(this);
    layoutCorpo()->addWidget(Modelos);
}

void TfrmPadraoSelecaoEmpresaFilaMultiRel::FormShow()
{
    TfrmPadraoSelecaoEmpresaFila::FormShow();
    // Templates are looked up by the form's class. This waits for FormShow because, while the
    // constructor above runs, the object is not yet of its derived class.
    Modelos->Carrega(ClasseDoFormulario(this));
}

void TfrmPadraoSelecaoEmpresaFilaMultiRel::bbtnOkRelClick()
{
    // The companies are set before ReportParametersLoad runs, so a derived form finds them already
    // in the report when it adds its own variables.
    Modelos->Imprime(this, [this](vcl::Report& report) {
        report.setDataSource(QStringLiteral("Empresas"),
                             TabelaRelatorio(EmpresasClientDataSet, {QStringLiteral("ID_EMPRESA"), QStringLiteral("COD_EMPRESA"),
                                                            QStringLiteral("NOME_EMPRESA")}));
        ReportParametersLoad(report);
    });
}
