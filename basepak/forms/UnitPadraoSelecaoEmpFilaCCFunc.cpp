/*
 * Lets a clerk narrow a payroll listing by company, month, payment kind, cost centre and person,
 * and hands the choice over as SQL conditions, id lists and report sources. The options live in
 * the one row of tabOpcoes, bound to the controls; the people and centres live in
 * FuncionariosClientDataSet and tabCCusto as whole rows taken from the selection dialogs. A button
 * posts the options, a LoadParams method copies the form's state into the dialog, and on OK the
 * ticked rows replace the old ones. The list conditions read id lists in the database, so
 * PreencheSelecao has to run in the query's transaction before the query opens. Changing the
 * company empties both selections.
 */
#include "forms/UnitPadraoSelecaoEmpFilaCCFunc.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QKeyEvent>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "UnitTreeComboEmpresas.h"
#include "controls/DBControls.h"
#include "controls/ReadOnlyGrid.h"
#include "controls/ExitHook.h"
#include "controls/MaskEdit.h"
#include "controls/Refusal.h"
#include "forms/UnitMontador.h"
#include "Mensagens.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitPadraoMultiselecaoFuncionariosSimples.h"
#include "forms/UnitGerenciadorRelatorios.h"
#include "helpers/UnitFuncoes.h"
#include "helpers/UnitListaIds.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

namespace {

// Event filter owned by the grid it watches, so it is destroyed with it. It relies on an item in
// column 0 of each row, which Carrega puts there.
class TMarcaTodas : public QObject {
public:
    explicit TMarcaTodas(QTableWidget* grade) : QObject(grade), m_grade(grade) {}

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto != m_grade || evento->type() != QEvent::KeyPress
            || !static_cast<QKeyEvent*>(evento)->matches(QKeySequence::SelectAll))
            return false;
        // One unticked row is enough to make this false. With 2 of 3 rows ticked the key ticks all
        // 3, and pressing it again unticks all 3.
        bool marcadas = true;
        for (int i = 0; i < m_grade->rowCount() && marcadas; ++i)
            marcadas = m_grade->item(i, 0)->checkState() == Qt::Checked;
        for (int i = 0; i < m_grade->rowCount(); ++i)
            m_grade->item(i, 0)->setCheckState(marcadas ? Qt::Unchecked : Qt::Checked);
        // Consumes the key, so the grid does not go on to select its cells.
        return true;
    }

private:
    QTableWidget* m_grade;
};

}  // namespace

TfrmPadraoSelecaoDlgAux::TfrmPadraoSelecaoDlgAux(Colunas colunas, QWidget* parent)
    : TFormPadrao(parent), m_colunas(std::move(colunas))
{
    setWindowTitle(QStringLiteral("Seleção"));
    auto* v = new QVBoxLayout(this);
    grdSelecao = new QTableWidget(this);
    grdSelecao->setObjectName(QStringLiteral("grdSelecao"));
    grdSelecao->verticalHeader()->hide();
    vcl::setReadOnlyGrid(grdSelecao);
    v->addWidget(grdSelecao, 1);
    MontaBotoesOkCancela(v, bbtnOk, bbtnCancela);
    connect(bbtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbtnCancela, &QPushButton::clicked, this, &QDialog::reject);
    // Ctrl+A ticks every row (all ticked: unticks them), as the clerk picks a whole company; the
    // grid would take the key for selecting its cells
    grdSelecao->installEventFilter(new TMarcaTodas(grdSelecao));
    grdSelecao->setToolTip(QStringLiteral("Espaço marca a linha; Ctrl+A marca todas."));
    resize(640, 460);
}

// Fills the grid from SQL and from the public fields the opener has set, which must be complete
// before this runs. A second call starts from nothing and ticks by Marcados again, so ticks made
// by hand in between are lost.
void TfrmPadraoSelecaoDlgAux::Carrega()
{
    const QStringList& cols = m_colunas.campos;
    grdSelecao->clear();
    grdSelecao->setRowCount(0);
    grdSelecao->setColumnCount(cols.size());
    grdSelecao->setHorizontalHeaderLabels(m_colunas.titulos);
    // Column 1 takes the spare width, so a dialog needs at least two columns; the sets built below
    // have two to four.
    grdSelecao->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_linhas.clear();
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    // The id lists are written through tr, the transaction the query runs in, and before it opens,
    // so that the query can see them.
    PreencheLista(tr, QStringLiteral("EMPRESAS"), Empresas);
    PreencheCentros(tr, CCustos);
    // With a filter the query becomes a derived table, so the conditions can name its output
    // columns, such as ID_FUNCIONARIO. Both places are filled in a single pass, which leaves a %1
    // inside SQL untouched.
    vcl::Query q(tr, Filtro.vazia() ? SQL : QStringLiteral("select * from (%1) where %2").arg(SQL, Filtro.texto()));
    // An unset date goes in as a null value and not as an invalid date.
    const QVariantMap valores{{QStringLiteral("DATA_INI"), DataIni.isValid() ? QVariant(DataIni) : QVariant()},
                              {QStringLiteral("DATA_FIM"), DataFim.isValid() ? QVariant(DataFim) : QVariant()},
                              {QStringLiteral("PAGAMENTOS"), Pagamentos},
                              {QStringLiteral("TIPOS"), Tipos},
                              {QStringLiteral("COMPLEMENTO"), Complemento},
                              {QStringLiteral("SEQ"), Seq}};
    // Goes by the parameters the statement has, since the centres' query takes no :TIPOS and
    // another may take none at all. Names missing from the map, such as FILTRO_CODFUNC, get an
    // empty string.
    for (const QString& p : q.paramNames())
        q.setParam(p, valores.value(p.toUpper(), QString()));
    // Comes after the loop above, which may have put an empty string in the filter's own
    // parameters; in the other order the filter's values would be overwritten.
    Filtro.aplica(q);
    q.open();
    while (q.next()) {
        QVariantMap linha;
        // Keeps all columns of the query, not just the shown ones: the form later reads ids such
        // as ID_FUNCIONARIO from the chosen rows.
        for (int c = 0; c < q.columnCount(); ++c)
            linha.insert(q.column(c).name, q.value(c));
        const int r = grdSelecao->rowCount();
        grdSelecao->insertRow(r);
        for (int c = 0; c < cols.size(); ++c) {
            auto* item = new QTableWidgetItem(linha.value(cols[c]).toString());
            if (c == 0) {
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                // Ticked by the key column and not by the shown code, as two companies can use the
                // same code.
                item->setCheckState(Marcados.contains(linha.value(m_colunas.chave).toString()) ? Qt::Checked : Qt::Unchecked);
            }
            grdSelecao->setItem(r, c, item);
        }
        // Position i here is grid row i, and Escolhidos depends on it. Sorting the grid or
        // removing a row without doing the same here would return the wrong people.
        m_linhas.push_back(linha);
    }
    grdSelecao->resizeColumnToContents(0);
}

// Matches the text of column 0, the code, where Carrega matches the key. A code present in two
// companies ticks both lines, and a code not in the grid is ignored.
void TfrmPadraoSelecaoDlgAux::Marca(const QStringList& codigos)
{
    for (int i = 0; i < grdSelecao->rowCount(); ++i)
        grdSelecao->item(i, 0)->setCheckState(codigos.contains(grdSelecao->item(i, 0)->text()) ? Qt::Checked
                                                                                               : Qt::Unchecked);
}

// Returns the full query rows in grid order; with nothing ticked the result is empty, which the
// form takes as no selection.
std::vector<QVariantMap> TfrmPadraoSelecaoDlgAux::Escolhidos() const
{
    std::vector<QVariantMap> e;
    for (int i = 0; i < grdSelecao->rowCount(); ++i)
        if (grdSelecao->item(i, 0)->checkState() == Qt::Checked)
            e.push_back(m_linhas[size_t(i)]);
    return e;
}

// The procedure's name is put into the text because an identifier cannot be bound; the arguments
// stay parameters that Carrega fills by name. Their order is the procedure's, so a replacement
// procedure must take the same eight and return these columns.
QString SQLSelecaoFuncionarios(const QString& procedimento)
{
    return QStringLiteral("select ID_PESSOA,ID_FUNCIONARIO,ID_EMPRESA,COD_EMPRESA,COD_FUNCIONARIO,NOME_FUNCIONARIO,NOME_EMPRESA,TIPO,"
                          "CENTROCUSTO,DATAADMISSAO,DATADESLIGAMENTO,TIPO_SADE,ID_CENTROCUSTO,CCDESC from %1("
                          ":DATA_INI,:DATA_FIM,:PAGAMENTOS,:TIPOS,:COMPLEMENTO,:SEQ,:FILTRO_CODFUNC,:FILTRO_NOMEFUNC)")
        .arg(procedimento);
}

// Same pattern as for the people, but with seven arguments: :TIPOS is absent, and the two filters
// go by centre code and name.
QString SQLSelecaoCentrosCusto(const QString& procedimento)
{
    return QStringLiteral("select ID, C_CUSTO, NOME, ID_EMPRESA, NOME_EMPRESA, COD_EMPRESA from %1("
                          ":DATA_INI, :DATA_FIM, :PAGAMENTOS, :COMPLEMENTO, :SEQ, :FILTRO_CCC, :FILTRO_NOME)")
        .arg(procedimento);
}

// Overwrites payment kinds, complement and sequence, so it belongs after the form's LoadParams,
// which would otherwise put its own values back. The payments text is a list of one id, closed by
// its bar.
void SelecaoMovimentoRescisao(TfrmPadraoSelecaoDlgAux& d, bool soFgtsGRRF)
{
    d.Pagamentos = QStringLiteral("1095|");
    d.Complemento = QStringLiteral("N");
    d.Seq = QStringLiteral("1");
    // ID_FUNCIONARIO is a column of the derived table that Carrega puts around SQL, so this filter
    // needs a query that returns that column.
    if (soFgtsGRRF)
        // one row per person, however many entries a termination and its complements left
        d.Filtro = TSQLCondicoes(QStringLiteral("exists (select 1 from fp_lancamento_rescisao r"
                                                " join fp_rescisao_config c on c.id = r.id_resc_config"
                                                " where r.id_func_sade = ID_FUNCIONARIO and c.dest_fgts = :DEST_FGTS)"),
                                 {{QStringLiteral("DEST_FGTS"), QStringLiteral("1")}});
}

TfrmPadraoSelecaoEmpFilaCCFuncDlgAux::TfrmPadraoSelecaoEmpFilaCCFuncDlgAux(QWidget* parent)
    : TfrmPadraoSelecaoDlgAux({{QStringLiteral("COD_FUNCIONARIO"), QStringLiteral("NOME_FUNCIONARIO"), QStringLiteral("COD_EMPRESA"), QStringLiteral("CENTROCUSTO")},
                               {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Empresa"), QStringLiteral("C. Custo")},
                               QStringLiteral("ID_FUNCIONARIO")},
                              parent)
{
}

TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux::TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux(QWidget* parent)
    : TfrmPadraoSelecaoDlgAux({{QStringLiteral("C_CUSTO"), QStringLiteral("NOME"), QStringLiteral("COD_EMPRESA")},
                               {QStringLiteral("C. Custo"), QStringLiteral("Nome"), QStringLiteral("Empresa")},
                               QStringLiteral("ID")},
                              parent)
{
}

TfrmPadraoSelecaoEventosDlgAux::TfrmPadraoSelecaoEventosDlgAux(QWidget* parent)
    : TfrmPadraoSelecaoDlgAux({{QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")},
                               {QStringLiteral("Código"), QStringLiteral("Descrição")},
                               QStringLiteral("ID")},
                              parent)
{
}

TfrmPadraoSelecaoSindicatosDlgAux::TfrmPadraoSelecaoSindicatosDlgAux(QWidget* parent)
    : TfrmPadraoSelecaoDlgAux({{QStringLiteral("COD_SINDICATOS"), QStringLiteral("NOM_SINDICATOS")},
                               {QStringLiteral("Código"), QStringLiteral("Sindicato")},
                               QStringLiteral("ID")},
                              parent)
{
}

TfrmPadraoSelecaoGruposEventosDlgAux::TfrmPadraoSelecaoGruposEventosDlgAux(QWidget* parent)
    : TfrmPadraoSelecaoDlgAux({{QStringLiteral("COD_GRUPOSEVENTOS"), QStringLiteral("DESC_GRUPOSEVENTOS")},
                               {QStringLiteral("Código"), QStringLiteral("Grupo de Eventos")},
                               QStringLiteral("ID")},
                              parent)
{
}

// The count is joined directly to the word, so both texts bring their own leading space: with "
// item" and " itens", 1 gives "1 item", 5 gives "5 itens" and 0 gives an empty text.
QString TextoSelecionados(qsizetype n, const QString& um, const QString& varios)
{
    return n == 0 ? QString() : QString::number(n) + (n == 1 ? um : varios);
}

namespace {

// The order matters twice: the constructor pairs these rows by position with its check boxes, and
// TiposPgto returns the ids in this order, which decides what get_TipoPgto takes as first. The
// option column must be a field of tabOpcoes.
const char* const Kinds[][3] = {
    // box caption, option column, payment-kind id
    {"Mensal", "MENSAL", "1090"},       {"Adiantamento", "ADIANTAMENTO", "1089"}, {"Avulsa", "AVULSA", "1096"},
    {"Semanal", "SEMANAL", "1091"},     {"Quinzenal", "QUINZENAL", "1092"},       {"13º  Salário", "DECIMO_TERCEIRO", "1093"},
};

QString s(const char* t) { return QString::fromUtf8(t); }

}  // namespace

// Gives the dates covered by one sequence of a payment kind within the month of data. The day of
// data plays no part, and idEmpresa counts just for the kind read from the calendar procedure.
TPeriodoIniFin SelecionaPeriodo(qint64 idEmpresa, int sequencia, qint64 idTipoPgto, QDate data)
{
    const QDate inicio(data.year(), data.month(), 1);
    // Stepping to the next month and back a day gives the right month end: from 01/02/2024 to
    // 01/03/2024 to 29/02/2024.
    const QDate fim = inicio.addMonths(1).addDays(-1);
    // Sequence 2 runs from day 16 (day 1 plus 15) to the month's end; any other sequence gives
    // days 1 to 15.
    if (idTipoPgto == 1092)
        return sequencia == 2 ? TPeriodoIniFin{inicio.addDays(15), fim} : TPeriodoIniFin{inicio, inicio.addDays(14)};
    if (idTipoPgto == 1091) {
        vcl::Transaction tr(GlobalDataModule.IBGeral);
        tr.setReadOnly(true);
        vcl::Query q(tr, QStringLiteral("select INICIO, FIM from GETSEMANACALENDARIO(:ID, :ANO, :MES, :SEQ)"));
        q.setParam(QStringLiteral("ID"), idEmpresa);
        q.setParam(QStringLiteral("ANO"), data.year());
        q.setParam(QStringLiteral("MES"), data.month());
        q.setParam(QStringLiteral("SEQ"), sequencia);
        q.open();
        // No such week in the calendar gives an empty period, which the caller has to check before
        // using its dates.
        if (!q.next())
            return {};
        return {q.asDate(QStringLiteral("INICIO")), q.asDate(QStringLiteral("FIM"))};
    }
    return {inicio, fim};
}

TfrmPadraoSelecaoEmpFilaCCFunc::TfrmPadraoSelecaoEmpFilaCCFunc(QWidget* parent) : TfrmPadraoSelecaoEmpresaFila(parent)
{
    for (const char* c : {"MENSAL", "ADIANTAMENTO", "AVULSA", "SEMANAL", "QUINZENAL", "DECIMO_TERCEIRO", "COMPLEMENTO",
                          "SEQUENCIA", "SEPARA_CCUSTO", "ORDENA_CCUSTO", "ORDEM"})
        // a sequence may name two ("1-2")
        tabOpcoes.addField(QString::fromLatin1(c), vcl::FieldType::String, qstrcmp(c, "SEQUENCIA") == 0 ? 3 : 1);
    tabOpcoes.createDataSet();
    // The options are this single row. It exists with all its defaults before the controls below
    // are bound to it, and post leaves it in browse state, where DefineOpcao and the controls can
    // start an edit.
    tabOpcoes.append();
    for (const char* c : {"ADIANTAMENTO", "AVULSA", "SEMANAL", "QUINZENAL", "DECIMO_TERCEIRO", "COMPLEMENTO", "SEPARA_CCUSTO",
                          "ORDENA_CCUSTO"})
        tabOpcoes.fieldByName(QString::fromLatin1(c)).setValue(QStringLiteral("N"));
    tabOpcoes.fieldByName(QStringLiteral("MENSAL")).setValue(QStringLiteral("S"));
    tabOpcoes.fieldByName(QStringLiteral("SEQUENCIA")).setValue(QStringLiteral("1"));
    tabOpcoes.fieldByName(QStringLiteral("ORDEM")).setValue(QStringLiteral("C"));
    tabOpcoes.post();

    {
        // The first free row of the base class's grid, so the month goes below whatever the base
        // has put there.
        const int r = layoutEmpresa()->rowCount();
        // the month being worked is today's: a form that wants another sets it
        dtRef = comNome(new vcl::MonthEdit(QDate::currentDate(), grpEmpresa), "dtRef");
        lblDtRef = comNome(new QLabel(s("Mês/Ano"), grpEmpresa), "lblDtRef");
        layoutEmpresa()->addWidget(lblDtRef, r, 0);
        layoutEmpresa()->addWidget(dtRef, r, 1, 1, 2);
        TrabalhaNaCompetencia(dtRef);
    }
    QVBoxLayout* v = layoutCorpo();

    gbTipoPgto = new QGroupBox(s("Folha"), this);
    gbTipoPgto->setObjectName(QStringLiteral("gbTipoPgto"));
    {
        TMontador m(gbTipoPgto, &tabOpcoes);
        // Pointers to the members, so that one loop can create the boxes. caixas, nomes and Kinds
        // run in parallel: a new kind needs an entry at the same place in all three, and the
        // loop's limit raised.
        vcl::DBCheckBox** caixas[] = {&cbMensal, &cbAdiantamento, &cbAvulsa, &cbSemanal, &cbQuinzenal, &cb13Sal};
        const char* nomes[] = {"cbMensal", "cbAdiantamento", "cbAvulsa", "cbSemanal", "cbQuinzenal", "cb13Sal"};
        for (int i = 0; i < 6; ++i) {
            *caixas[i] = m.caixa(nomes[i], Kinds[i][1], s(Kinds[i][0]));
            m.poe(*caixas[i], 1);
            if (i == 2)
                m.quebra();
        }
        m.quebra();
        cbComplemento = m.caixa("cbComplemento", "COMPLEMENTO", s("Complemento"));
        m.poe(cbComplemento, 1);
        const QStringList sequencias{"1", "2", "3", "4", "5", "6", "7", "8", "9"};
        cbSequencia = Largura(m.combo("cbSequencia", "SEQUENCIA", sequencias, sequencias), 60);
        m.poe(s("Sequência :"), cbSequencia);
        m.fim();
    }
    v->addWidget(gbTipoPgto);

    gbCentroCusto = new QGroupBox(s("Centros de Custo"), this);
    gbCentroCusto->setObjectName(QStringLiteral("gbCentroCusto"));
    {
        TMontador m(gbCentroCusto, &tabOpcoes);
        // Read-only because its text is just a view of tabCCusto; the choice is made through its
        // button. The people's box below works the same way.
        ComboEditSelecaoCentroCusto = SomenteLeitura(m.codigo("ComboEditSelecaoCentroCusto", QString()));
        m.poe(ComboEditSelecaoCentroCusto, 1);
        m.fim();
    }
    v->addWidget(gbCentroCusto);
    gbFuncionarios = new QGroupBox(s("Funcionários"), this);
    gbFuncionarios->setObjectName(QStringLiteral("gbFuncionarios"));
    {
        TMontador m(gbFuncionarios, &tabOpcoes);
        ComboEditSelecaoFuncionario = SomenteLeitura(m.codigo("ComboEditSelecaoFuncionario", QString()));
        m.poe(ComboEditSelecaoFuncionario, 1);
        m.fim();
    }
    v->addWidget(gbFuncionarios);

    pnlOrdem = new QWidget(this);
    pnlOrdem->setObjectName(QStringLiteral("pnlOrdem"));
    {
        TMontador m(pnlOrdem, &tabOpcoes);
        m.grade()->setContentsMargins(0, 0, 0, 0);
        cbSeparaCCusto = m.combo("cbSeparaCCusto", "SEPARA_CCUSTO", {s("1 - SIM"), s("2 -  NÃO")}, {"S", "N"});
        m.poe(s("Separar :"), cbSeparaCCusto);
        cbOrdenarCCusto = m.caixa("cbOrdenarCCusto", "ORDENA_CCUSTO", s("Ordenar por C. Custo"));
        m.poe(cbOrdenarCCusto, 1);
        cbOrdem = m.combo("cbOrdem", "ORDEM", {s("Alfabética"), s("Cód.do Func/SADE")}, {"A", "C"});
        lblOrdem = m.rotulo(s("Ordem :"), "lblOrdem");
        m.poe(lblOrdem, cbOrdem);
        m.fim();
    }
    v->addWidget(pnlOrdem);

    novoCorpo();
    connect(ComboEditSelecaoFuncionario, &vcl::ComboEdit::buttonClicked, this,
            Protegido(this, [this] { SelecionaFuncionarios(); }));
    connect(ComboEditSelecaoCentroCusto, &vcl::ComboEdit::buttonClicked, this,
            Protegido(this, [this] { SelecionaCentrosCusto(); }));
    // Both selections are still empty, so this puts the blank text in the two boxes.
    mostraSelecao();
}

// The chosen people and centres belong to the companies chosen before, so keeping them would leave
// a selection that does not fit the new company.
void TfrmPadraoSelecaoEmpFilaCCFunc::odTreeComboBoxEmpresasFilasChange()
{
    TfrmPadraoSelecaoEmpresaFila::odTreeComboBoxEmpresasFilasChange();
    FuncionariosClientDataSet.clear();
    tabCCusto.clear();
    mostraSelecao();
}

// The boxes do not watch the two vectors, so each change to either must be followed by this call.
// Two people show as "00012, 00034".
void TfrmPadraoSelecaoEmpFilaCCFunc::mostraSelecao()
{
    // nothing chosen reads four blanks, as the company box
    auto texto = [](const std::vector<QVariantMap>& linhas, const char* coluna) {
        QStringList t;
        for (const QVariantMap& l : linhas)
            t << l.value(QLatin1String(coluna)).toString();
        return t.isEmpty() ? QStringLiteral("    ") : t.join(QStringLiteral(", "));
    };
    ComboEditSelecaoFuncionario->setText(texto(FuncionariosClientDataSet, "COD_FUNCIONARIO"));
    ComboEditSelecaoCentroCusto->setText(texto(tabCCusto, "C_CUSTO"));
}

// The same people as text, for a statement that takes the ids in a parameter instead of reading
// the list PreencheSelecao writes.
QString TfrmPadraoSelecaoEmpFilaCCFunc::FuncionariosParaSQL() const
{
    std::vector<int64_t> ids;
    for (const QVariantMap& f : FuncionariosClientDataSet)
        ids.push_back(f.value(QStringLiteral("ID_FUNCIONARIO")).toLongLong());
    return MontaListaParaSQL(ids);
}

// Writes companies, people and centres where CondicaoEmpresas, CondicaoFuncionarios and
// CondicaoCentros look for them. The listing must call it with the transaction its own query uses,
// as another one would not see rows not yet committed.
QString TfrmPadraoSelecaoEmpFilaCCFunc::PreencheSelecao(vcl::Transaction& tr) const
{
    PreencheEmpresas(tr);
    PreencheLista(tr, QStringLiteral("FUNCIONARIOS"), Ids(FuncionariosClientDataSet, QStringLiteral("ID_FUNCIONARIO")));
    return PreencheCentros(tr, tabCCusto);
}

// A row already being edited is not put in edit again: the value joins the pending changes and
// everything is posted together, which leaves the row readable for the next caller.
void TfrmPadraoSelecaoEmpFilaCCFunc::DefineOpcao(vcl::RecordSet& opcoes, const char* coluna, const QVariant& valor)
{
    if (opcoes.state() == vcl::DataSetState::Browse)
        opcoes.edit();
    opcoes.fieldByName(QString::fromLatin1(coluna)).setValue(valor);
    opcoes.post();
}

// Puts campo where the month was but keeps dtRef alive, since get_Periodo and MesReferencia go on
// reading it. The caller must therefore feed campo's value into dtRef.
void TfrmPadraoSelecaoEmpFilaCCFunc::poeNoLugarDoMes(QWidget* campo)
{
    // replaceWidget hands back the layout item of the old widget, which nobody owns any more;
    // deleting it does not delete dtRef.
    delete layoutEmpresa()->replaceWidget(dtRef, campo);
    // a day or a year is typed instead: the form works on no month
    TrabalhaNaCompetencia(nullptr);
    // Puts campo right after dtRef in the tab chain, so the keyboard reaches it at the month's old
    // place.
    QWidget::setTabOrder(dtRef, campo);
    dtRef->hide();
    // The names are swapped so that a lookup of "dtRef" finds the field on screen and not the
    // hidden one.
    dtRef->setObjectName(QStringLiteral("dtRefMes"));
    campo->setObjectName(QStringLiteral("dtRef"));
}

vcl::DateEdit* TfrmPadraoSelecaoEmpFilaCCFunc::DataNoLugarDoMes()
{
    m_dia = Largura(new vcl::DateEdit(grpEmpresa), TMontador::LarguraData);
    m_dia->setDate(QDate::currentDate());
    poeNoLugarDoMes(m_dia);
    // a day is a date, whatever the month's caption said
    if (lblDtRef && lblDtRef->text() == s("Mês/Ano"))
        lblDtRef->setText(s("Data"));
    // A half-typed date is not passed on, so dtRef keeps the last valid day, and get_Periodo gives
    // the month of that day. Using dtRef as context ends the connection with it.
    connect(m_dia, &QLineEdit::textChanged, dtRef, [this] {
        if (m_dia->isValidDate())
            dtRef->setDate(m_dia->date());
    });
    connect(m_dia, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* proximo) { DiaExit(m_dia, proximo); }));
    return m_dia;
}

// True lets the clerk leave the field. False means that a message was shown and the focus was put
// back.
bool TfrmPadraoSelecaoEmpFilaCCFunc::DiaExit(vcl::DateEdit* dia, QWidget* proximo)
{
    // Tested before the date, so that a wrong date does not keep the clerk from cancelling.
    if (proximo && proximo == bbtnCancelRel)
        return true;
    // left backwards (to mend the company above), empty or wrong, it is asked for again by OK
    if (vcl::exitGoesBack())
        return true;
    if (dia->isValidDate())
        return true;
    vcl::showRefusal(dia, dia->isEmptyDate()
                              ? s("Informe a data, como 06/03/2010.")
                              : s("Data inválida: \"%1\".\rDigite a data como 06/03/2010.").arg(dia->editText()));
    dia->setFocus(Qt::OtherFocusReason);
    return false;
}

// Catches at OK what DiaExit let pass, such as a wrong date left by going backwards. It does
// nothing on a form that kept the month.
void TfrmPadraoSelecaoEmpFilaCCFunc::ValidaDia(TErrosBotaoOk& erros)
{
    if (m_dia && !m_dia->isValidDate()) {
        QString rotulo = lblDtRef->text();
        // Takes the caption's ending off before the full stop goes on: "Data :" becomes "Data" and
        // is listed as "Data.".
        while (rotulo.endsWith(u':') || rotulo.endsWith(u' '))
            rotulo.chop(1);
        SetaErroBotaoOk(erros, rotulo + u'.', -1, m_dia);
    }
}

// Editing the year leaves the month at today's, and dtRef follows with that month. get_Periodo
// therefore still gives one month, and a yearly listing has to build its own range from the year.
QDateEdit* TfrmPadraoSelecaoEmpFilaCCFunc::AnoNoLugarDoMes()
{
    auto* ano = new QDateEdit(QDate::currentDate(), grpEmpresa);
    ano->setDisplayFormat(QStringLiteral("yyyy"));
    ano->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    poeNoLugarDoMes(ano);
    connect(ano, &QDateEdit::dateChanged, dtRef, &vcl::MonthEdit::setDate);
    return ano;
}

QString TfrmPadraoSelecaoEmpFilaCCFunc::MesReferencia() const { return dtRef->date().toString(QStringLiteral("MM/yyyy")); }

// The immediate check, with its own message; ValidaSelecao instead gathers the faults of the whole
// form for one message at OK.
bool TfrmPadraoSelecaoEmpFilaCCFunc::TemEmpresa()
{
    if (!EmpresasClientDataSet.empty())
        return true;
    MessageBox(s("Não há empresa selecionada!"), QString(), TMsgIcone::Erro, mbOK, mbOK, this);
    return false;
}

// Adds to erros without stopping at the first fault, in the order of the fields on the form.
// pessoas is both switch and text: empty skips the check of the people, otherwise it is the line
// shown for them.
void TfrmPadraoSelecaoEmpFilaCCFunc::ValidaSelecao(TErrosBotaoOk& erros, bool centros, const QString& pessoas)
{
    if (EmpresasClientDataSet.empty())
        SetaErroBotaoOk(erros, rbSelecaoFila->isChecked() ? s("Fila.") : s("Empresa."), -1, ComboEditSelecaoEmpresaFila);
    ValidaDia(erros);
    // isHidden tells whether the form itself hid the group; isVisible would also be false while
    // the form is not on screen, and would skip the check. A hidden group cannot be filled in, so
    // it is not demanded.
    if (!pessoas.isEmpty() && !gbFuncionarios->isHidden() && FuncionariosClientDataSet.empty())
        SetaErroBotaoOk(erros, pessoas, -1, ComboEditSelecaoFuncionario);
    if (centros && tabCCusto.empty())
        SetaErroBotaoOk(erros, s("Centro Custo."), -1, ComboEditSelecaoCentroCusto);
}

// Ids of the ticked kinds in the order of Kinds: Mensal and Avulsa ticked give 1090 and 1096,
// whichever was ticked first.
QList<qint64> TfrmPadraoSelecaoEmpFilaCCFunc::TiposPgto() const
{
    QList<qint64> tipos;
    for (const auto& k : Kinds)
        if (tabOpcoes.fieldByName(QString::fromLatin1(k[1])).asString() == QLatin1String("S"))
            tipos << QByteArray(k[2]).toLongLong();
    return tipos;
}

// Text that is not a single number converts to 0 and so becomes 1. This includes "1-2", so a form
// that offers double sequences must read the field itself.
int TfrmPadraoSelecaoEmpFilaCCFunc::Sequencia() const
{
    return qMax(1, tabOpcoes.fieldByName(QStringLiteral("SEQUENCIA")).asString().toInt());
}

QString TfrmPadraoSelecaoEmpFilaCCFunc::Complemento() const
{
    return tabOpcoes.fieldByName(QStringLiteral("COMPLEMENTO")).asString() == QLatin1String("S") ? QStringLiteral("S")
                                                                                               : QStringLiteral("N");
}

// The datasets follow each choice as it is made; the options' row is posted here.
void TfrmPadraoSelecaoEmpFilaCCFunc::bbtnOkRelClick() { tabOpcoes.checkBrowseMode(); }

// Joins two pieces without a leading separator. Just a may be empty: b is not tested, and an empty
// one would leave the separator hanging.
QString TfrmPadraoSelecaoEmpFilaCCFunc::SQL_Aux(const QString& a, const QString& b, const QString& separador) const
{
    return a.isEmpty() ? b : a + separador + b;
}

// The whole month of dtRef, whatever kinds are ticked; for the dates of a fortnight or a week, use
// SelecionaPeriodo.
TPeriodoIniFin TfrmPadraoSelecaoEmpFilaCCFunc::get_Periodo() const
{
    const QDate d = dtRef->date();
    const QDate inicio(d.year(), d.month(), 1);
    return {inicio, inicio.addMonths(1).addDays(-1)};
}

// For listings that work on one kind: the first ticked in the order of Kinds, or -1 with none,
// which a caller must handle.
qint64 TfrmPadraoSelecaoEmpFilaCCFunc::get_TipoPgto() const
{
    const QList<qint64> tipos = TiposPgto();
    return tipos.isEmpty() ? -1 : tipos.front();
}

TSQLCondicoes TfrmPadraoSelecaoEmpFilaCCFunc::set_SQL_Complemento(const QString& coluna) const
{
    return TSQLCondicoes(coluna + QStringLiteral(" = :COMPLEMENTO"), {{QStringLiteral("COMPLEMENTO"), Complemento()}});
}

// The kinds travel as one bound text, so the statement stays the same however many are ticked.
TSQLCondicoes TfrmPadraoSelecaoEmpFilaCCFunc::SQL_TipoPgto(const QString& coluna) const
{
    const QList<qint64> tipos = TiposPgto();
    // No kind ticked means no restriction and not an empty result; a listing that needs a kind
    // must check for it first.
    if (tipos.isEmpty())
        return {};
    // The bars on both sides make whole ids match: with 1090 and 1096 ticked, "|1096|" is found in
    // the list, while an id 109 would look for "|109|" and fail. A null column gives no match.
    return TSQLCondicoes(QStringLiteral("POSITION('|' || %1 || '|' IN '|' || CAST(:TIPOS_PGTO AS VARCHAR(100))) > 0").arg(coluna),
                         {{QStringLiteral("TIPOS_PGTO"), MontaListaParaSQL(std::vector<int64_t>(tipos.begin(), tipos.end()))}});
}

// Copies the state common to both dialogs. It sets payments, dates, sequence and complement
// outright, so a form's own values have to be assigned after it.
void TfrmPadraoSelecaoEmpFilaCCFunc::preparaDialogo(TfrmPadraoSelecaoDlgAux& d, const std::vector<QVariantMap>& escolhidos,
                                                    const QString& chave) const
{
    d.Empresas = IdsEmpresas();
    const QList<qint64> tipos = TiposPgto();
    d.Pagamentos = MontaListaParaSQL(std::vector<int64_t>(tipos.begin(), tipos.end()));
    d.CCustos = tabCCusto;
    d.Seq = QString::number(Sequencia());
    d.Complemento = Complemento();
    const TPeriodoIniFin p = get_Periodo();
    d.DataIni = p.Inicio;
    d.DataFim = p.Fim;
    // Passes the earlier choice on so that the dialog opens with it ticked. chave must be the key
    // column that dialog was built with, as Carrega compares the two as text.
    for (const QVariantMap& l : escolhidos)
        d.Marcados << l.value(chave).toString();
}

// A form with another source of people overrides this. Returning false makes SelecionaFuncionarios
// give up without opening the dialog or touching the selection.
bool TfrmPadraoSelecaoEmpFilaCCFunc::SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& d)
{
    preparaDialogo(d, FuncionariosClientDataSet, QStringLiteral("ID_FUNCIONARIO"));
    d.SQL = SQLSelecaoFuncionarios(QStringLiteral("GET_FUNC_DO_MOV"));
    return true;
}

bool TfrmPadraoSelecaoEmpFilaCCFunc::SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& d)
{
    preparaDialogo(d, tabCCusto, QStringLiteral("ID"));
    d.SQL = SQLSelecaoCentrosCusto(QStringLiteral("GET_CENTROSCUSTO_MOVIMENTO"));
    return true;
}

// The variant over the register instead of the month's entries: the payment kinds are dropped,
// while companies, centres, sequence and complement stay.
bool TfrmPadraoSelecaoEmpFilaCCFunc::SelecaoFuncionarioCadastro(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& d, bool ativos)
{
    // The qualified name matters: a plain call would reach an override such as the one in
    // TfrmPadraoSelecaoEmpFilaCCFuncCadastroMultiRel, which calls this method again without end.
    TfrmPadraoSelecaoEmpFilaCCFunc::SelecaoFuncionarioLoadParams(d);
    d.Pagamentos.clear();
    d.SQL = SQLSelecaoFuncionarios(ativos ? QStringLiteral("GET_FUNC_DO_CADASTRO_ATIVO") : QStringLiteral("GET_FUNC_DO_CADASTRO"));
    // Just the query for active people keeps the month; for the whole register the dates become
    // invalid, and Carrega sends them as null.
    if (!ativos) {
        d.DataIni = QDate();
        d.DataFim = QDate();
    }
    return true;
}

// Unlike the people's variant for the whole register, this one keeps the month's dates. The
// qualified call is there for the same reason as in SelecaoFuncionarioCadastro.
bool TfrmPadraoSelecaoEmpFilaCCFunc::SelecaoCentroCustoCadastro(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& d)
{
    TfrmPadraoSelecaoEmpFilaCCFunc::SelecaoCentroCustoLoadParams(d);
    d.Pagamentos.clear();
    d.SQL = SQLSelecaoCentrosCusto(QStringLiteral("GET_CENTROSCUSTO_CADASTRO"));
    return true;
}

bool TfrmPadraoSelecaoEmpFilaCCFunc::separaCC() const
{
    return tabOpcoes.fieldByName(QStringLiteral("SEPARA_CCUSTO")).asString() == QLatin1String("S");
}

bool TfrmPadraoSelecaoEmpFilaCCFunc::ordenaCC() const
{
    return tabOpcoes.fieldByName(QStringLiteral("ORDENA_CCUSTO")).asString() == QLatin1String("S");
}

bool TfrmPadraoSelecaoEmpFilaCCFunc::ordemAlfabetica() const
{
    return tabOpcoes.fieldByName(QStringLiteral("ORDEM")).asString() == QLatin1String("A");
}

// A row without the column gives the id 0 and no error, so a misspelt column name shows up as a
// list of zeros.
std::vector<int64_t> TfrmPadraoSelecaoEmpFilaCCFunc::Ids(const std::vector<QVariantMap>& linhas, const QString& coluna)
{
    std::vector<int64_t> ids;
    for (const QVariantMap& l : linhas)
        ids.push_back(l.value(coluna).toLongLong());
    return ids;
}

// For a query that takes its ids in a parameter instead of the database lists. parametro is both
// the name in the text and the bound name, so two lists in one statement need two names. The text
// holds 32000 characters: with six-digit ids and their bars, about 4570 ids.
TSQLCondicoes TfrmPadraoSelecaoEmpFilaCCFunc::CondicaoLista(const QString& coluna, const QString& parametro,
                                                           const std::vector<int64_t>& ids)
{
    // the list begins with its bar: nothing is joined to it per row
    return TSQLCondicoes(QStringLiteral("POSITION('|' || %1 || '|' IN CAST(:%2 AS VARCHAR(32000))) > 0").arg(coluna, parametro),
                         {{parametro, u'|' + MontaListaParaSQL(ids)}});
}

// Covers people and centres but not the companies, for which the listing adds CondicaoEmpresas.
// Each column argument is SQL text, so it can carry an alias.
TSQLCondicoes TfrmPadraoSelecaoEmpFilaCCFunc::CondicaoSelecao(const QString& colunaFuncionario, const QString& colunaCentro) const
{
    TSQLCondicoes c = CondicaoFuncionarios(colunaFuncionario);
    return c.e(CondicaoCentros(colunaCentro));
}

TSQLCondicoes TfrmPadraoSelecaoEmpFilaCCFunc::CondicaoEmpresas(const QString& colunaEmpresa)
{
    return TSQLCondicoes(NaLista(QStringLiteral("EMPRESAS"), colunaEmpresa));
}

// Static, so it cannot see whether anyone was chosen: the condition is written in any case and
// depends on the list PreencheSelecao has filled.
TSQLCondicoes TfrmPadraoSelecaoEmpFilaCCFunc::CondicaoFuncionarios(const QString& colunaFuncionario)
{
    return TSQLCondicoes(NaLista(QStringLiteral("FUNCIONARIOS"), colunaFuncionario));
}

TSQLCondicoes TfrmPadraoSelecaoEmpFilaCCFunc::CondicaoCentros(const QString& colunaCentro) const
{
    // No centre chosen puts no condition in the statement, so rows of all centres, and those
    // without one, come through.
    if (tabCCusto.empty())
        return {};
    // a cost centre chosen as "none" (of any company) lets the rows without one through
    return TSQLCondicoes(NaLista(QStringLiteral("CENTROS"), colunaCentro)
                         + QStringLiteral(" OR (%1 IS NULL AND EXISTS (SELECT * FROM GE_LISTA_IDS L_SEM WHERE L_SEM.LISTA = 'SEM_CENTRO'))")
                               .arg(colunaCentro));
}

// data is SQL text, a column or a parameter of the listing's query, and not a date value; a
// parameter named there is bound by the listing.
TSQLCondicoes TfrmPadraoSelecaoEmpFilaCCFunc::SQL_Situacao(const QString& colunaFuncionario, const QString& data,
                                                          const QString& situacao)
{
    // Two values are bound in each case, so the statement keeps one form: "D" gives DESLIGADO
    // twice, "A" gives ATIVO twice, and any other letter gives ATIVO and DESLIGADO, which accepts
    // both.
    const QString a = situacao == QLatin1String("D") ? QStringLiteral("DESLIGADO") : QStringLiteral("ATIVO");
    const QString b = situacao == QLatin1String("A") ? QStringLiteral("ATIVO") : QStringLiteral("DESLIGADO");
    return TSQLCondicoes(QStringLiteral("(select verifica_situacao.situacao from verifica_situacao(%1, %2)) in (:SITUACAO_A, :SITUACAO_B)")
                             .arg(colunaFuncionario, data),
                         {{QStringLiteral("SITUACAO_A"), a}, {QStringLiteral("SITUACAO_B"), b}});
}

void TfrmPadraoSelecaoEmpFilaCCFunc::SelecionaFuncionarios()
{
    // Posts an option still being edited, so that the dialog is prepared with the kinds and
    // sequence seen on screen.
    tabOpcoes.checkBrowseMode();
    TfrmPadraoSelecaoEmpFilaCCFuncDlgAux d(this);
    if (!SelecaoFuncionarioLoadParams(d))
        return;
    if (d.exec() != QDialog::Accepted)
        return;  // cancel undoes the visit
    // Replaces the selection rather than adding to it. OK with nothing ticked therefore clears it.
    FuncionariosClientDataSet = d.Escolhidos();
    mostraSelecao();
}

// Same steps as for the people. The people already chosen are kept, even when they are not in the
// new centres; the centres narrow the list the next time the people's dialog opens.
void TfrmPadraoSelecaoEmpFilaCCFunc::SelecionaCentrosCusto()
{
    tabOpcoes.checkBrowseMode();
    TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux d(this);
    if (!SelecaoCentroCustoLoadParams(d))
        return;
    if (d.exec() != QDialog::Accepted)
        return;
    tabCCusto = d.Escolhidos();
    mostraSelecao();
}

TfrmPadraoSelecaoEmpFilaCCFuncCadastroMultiRel::TfrmPadraoSelecaoEmpFilaCCFuncCadastroMultiRel(QWidget* parent)
    : TfrmPadraoSelecaoEmpFilaCCFunc(parent)
{
    Modelos = new TEscolhaModelo(this);
    layoutCorpo()->addWidget(Modelos);
    novoCorpo();
}

void TfrmPadraoSelecaoEmpFilaCCFuncCadastroMultiRel::FormShow()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::FormShow();
    // Done at show time, when the object has its final class; in the constructor a virtual lookup
    // on this would still find the base form.
    Modelos->Carrega(ClasseDoFormulario(this));
}

bool TfrmPadraoSelecaoEmpFilaCCFuncCadastroMultiRel::SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& d)
{
    return SelecaoFuncionarioCadastro(d);
}

bool TfrmPadraoSelecaoEmpFilaCCFuncCadastroMultiRel::SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& d)
{
    return SelecaoCentroCustoCadastro(d);
}

// Posts the options, then prints the chosen model from three sources: companies, people and
// centres. Rows a derived form left in frxDBDatasetFuncionarios are taken out before printing
// starts, so a failed or cancelled print does not leave them for the next OK.
void TfrmPadraoSelecaoEmpFilaCCFuncCadastroMultiRel::bbtnOkRelClick()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::bbtnOkRelClick();
    static const QStringList colunasFuncionarios{
        QStringLiteral("ID_PESSOA"),       QStringLiteral("ID_FUNCIONARIO"),   QStringLiteral("ID_EMPRESA"),
        QStringLiteral("COD_EMPRESA"),     QStringLiteral("COD_FUNCIONARIO"),  QStringLiteral("NOME_FUNCIONARIO"),
        QStringLiteral("NOME_EMPRESA"),    QStringLiteral("TIPO"),             QStringLiteral("CENTROCUSTO"),
        QStringLiteral("DATAADMISSAO"),    QStringLiteral("DATADESLIGAMENTO"), QStringLiteral("TIPO_SADE"),
        QStringLiteral("ID_CENTROCUSTO")};
    // the form's own rows serve one print
    const std::shared_ptr<vcl::ReportDataSource> funcionarios =
        std::exchange(frxDBDatasetFuncionarios, nullptr);
    // The function captures this method's locals by reference, so it may run just while Imprime is
    // running and must not be stored.
    Modelos->Imprime(this, [&](vcl::Report& report) {
        report.setDataSource(QStringLiteral("Empresas"),
                             TabelaRelatorio(EmpresasClientDataSet, {QStringLiteral("ID_EMPRESA"), QStringLiteral("COD_EMPRESA"),
                                                                     QStringLiteral("NOME_EMPRESA")}));
        // The form's own rows win when there are some; otherwise the people picked in the dialog
        // go in, with the columns listed above. With nobody picked and no own rows, the table has
        // columns but no rows.
        report.setDataSource(QStringLiteral("Funcionarios"),
                             funcionarios ? funcionarios : TabelaRelatorio(FuncionariosClientDataSet, colunasFuncionarios));
        report.setDataSource(QStringLiteral("CentrosDeCusto"),
                             TabelaRelatorio(tabCCusto, {QStringLiteral("ID_EMPRESA"), QStringLiteral("ID"),
                                                         QStringLiteral("C_CUSTO"), QStringLiteral("NOME")}));
        // Called last, when the three sources are already in the report, so a form can set its
        // parameters or replace a source here.
        ReportParametersLoad(report);
    });
}
