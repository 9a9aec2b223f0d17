/*
 * Shows the persons of one company in a grid and starts the work done on them: searching, extra
 * columns, report options, the person's other forms and deletion. The constructor sets the first
 * query and builds search bar, menu and options page; after that the list is loaded again through
 * procura, which always binds the company next to the searched column. Changing the search or the
 * column boxes alters query, order or columns first and calls procura last. Commands read their
 * keys from the grid's current row, so they test for an open, non-empty dataset before touching a
 * field. Forms of one person run modally, and the list is reloaded once they are gone.
 */
#include "employees/UnitFuncionarioCon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>

#include <memory>

#include "Mensagens.h"
#include "controls/DBGrid.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "employees/UnitFuncionarioDesligamento.h"
#include "employees/UnitFuncionarioSADEReajusteSalarial.h"
#include "employees/UnitFuncionarioSADETransferencia.h"
#include "forms/UnitFormFuncionario.h"
#include "forms/UnitPadraoCad.h"
#include "forms/UnitPadraoCodigos.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmFuncionarioCon, "Cadastro de Funcionários e Segurados", Funcionarios);

namespace {

// Not all of these columns are shown. ID_FUNC_SADE, ID_EMPRESA, CODIGO and TIPO are the keys the
// commands read from the current row, and TIPO_SADE feeds the calculated type text, so both
// queries in MontaColunas select them too.
const QString ColunasLista = QStringLiteral(
    "select id_func_sade, id_pessoas, id_empresa, tipo_sade, codigo, tipo, nome_red, pis, documento, rg, "
    "rg_naoformatado, situacao, data_entrada, data_saida, flag_transferido from funcionarios_view");
// The order at opening and after each change of the extra columns; escolhePesquisa replaces it
// with the order of the chosen search.
const QString Ordem = QStringLiteral("tipo_sade, codigo");

// One row per search radio: caption, column compared, order of the list, and the mask, length and
// width given to the search box.
struct TPesquisaFuncionario {
    const char* rotulo;
    const char* coluna;
    const char* ordem;
    const char* mascara;
    int tamanho;
    int largura;
};
// The position is the link to the radios: row i belongs to m_radios[i], and the base's two radio
// handlers use rows 0 and 1 directly. Inserting a row means changing m_radios and those handlers
// as well. The R.G. search compares the unformatted column, while the grid shows RG.
const TPesquisaFuncionario Pesquisas[] = {
    {"Có&digo", "CODIGO", "CODIGO", "99999;0;_", 5, 70},
    {"&Nome", "NOME_RED", "NOME_RED", "", 50, 220},
    {"C.P.&F.", "DOCUMENTO", "DOCUMENTO", "999\\.999\\.999\\-99;0;_", 15, 150},
    {"R.&G.", "RG_NAOFORMATADO", "RG_NAOFORMATADO", "", 15, 150},
    {"P.&I.S.", "PIS", "PIS nulls first, nome", "999\\.99999\\.99\\.9;0;_", 11, 150},
};

using TColuna = TfrmPadraoCon::TColunaGrade;

// The nine columns every grid shows (after the first click of a column box: the view's kind text).
const std::vector<TColuna> ColunasBasicas = {
    {QStringLiteral("TIPO_SADE_DESC"), QStringLiteral("Tipo")},
    {QStringLiteral("CODIGO"), QStringLiteral("Código")},
    {QStringLiteral("NOME_RED"), QStringLiteral("Nome")},
    {QStringLiteral("RG"), QStringLiteral("R.G.")},
    {QStringLiteral("DOCUMENTO"), QStringLiteral("C.P.F.")},
    {QStringLiteral("PIS"), QStringLiteral("PIS")},
    {QStringLiteral("SITUACAO"), QStringLiteral("Situação")},
    {QStringLiteral("DATA_ENTRADA"), QStringLiteral("Data Admissão")},
    {QStringLiteral("DATA_SAIDA"), QStringLiteral("Data Desligamento")},
};
// Added once as soon as any extra box is ticked, whichever it is. Each field name in these lists
// must also stand in the select text that MontaColunas builds, since the two are kept apart.
const std::vector<TColuna> ColunasComuns = {
    {QStringLiteral("JORNADA_SEMANAL"), QStringLiteral("Jornada Semanal")},
    {QStringLiteral("DATA_NASCIMENTO"), QStringLiteral("Data Nascimento")},
    {QStringLiteral("SEXO"), QStringLiteral("Sexo")},
    {QStringLiteral("COR_RACA"), QStringLiteral("Cor raça")},
    {QStringLiteral("DEFICIENTE"), QStringLiteral("Tipo de Deficiência")},
    {QStringLiteral("COD_CBO"), QStringLiteral("CBO")},
    {QStringLiteral("COD_GRAUINSTRUCAO"), QStringLiteral("Grau Instrucao")},
    {QStringLiteral("NUMERO_CARTEIRA"), QStringLiteral("Numero Carteira")},
    {QStringLiteral("SERIE_CARTEIRA"), QStringLiteral("Série Carteira")},
};
// Goes with the "caged." block of the query. COD_APRENDIZ is selected there but has no grid column
// here.
const std::vector<TColuna> ColunasCaged = {
    {QStringLiteral("UF_CARTEIRA"), QStringLiteral("UF da Carteira")},
    {QStringLiteral("SALARIOATUAL"), QStringLiteral("Salario Atual")},
    {QStringLiteral("COD_CAGED_MOV_ENT"), QStringLiteral("CAGED Mov.Entrada")},
    {QStringLiteral("COD_CAGED_MOV_SAIDA"), QStringLiteral("CAGED Mov.Saída")},
};
// Goes with the "rais." block of the query, which also selects ID_NACIONALIDADE without showing
// it.
const std::vector<TColuna> ColunasRais = {
    {QStringLiteral("NACIONALIDADE"), QStringLiteral("Nacionalidade")},
    {QStringLiteral("ANO_CHEGADA_BRASIL"), QStringLiteral("Ano chegada Brasil")},
    {QStringLiteral("ALVARA"), QStringLiteral("Alvara")},
    {QStringLiteral("RAIS_DATA_ADM"), QStringLiteral("Data Adm.RAIS")},
    {QStringLiteral("RAIS_TIPO_ADM"), QStringLiteral("Tipo Adm.RAIS")},
    {QStringLiteral("TIPOSALARIOCONTRATUAL"), QStringLiteral("Tipo Salário Contratual")},
    {QStringLiteral("HORARIO"), QStringLiteral("Horario")},
    {QStringLiteral("VINCULO"), QStringLiteral("Vinculo Empregatício")},
    {QStringLiteral("FUNCIONARIO_FILIADA_SINDICATO"), QStringLiteral("Filiado a Sindicato")},
};
// Goes with the "sefip." block; with ten columns it is the longest of the optional lists.
const std::vector<TColuna> ColunasSefip = {
    {QStringLiteral("TIPO_DOC_TOMADOR"), QStringLiteral("Tipo Doc.Tomador")},
    {QStringLiteral("NUM_DOC_TOMADOR"), QStringLiteral("Número Doc.Tomador")},
    {QStringLiteral("C_CUSTO"), QStringLiteral("Centro de Custo")},
    {QStringLiteral("TOMADOR"), QStringLiteral("Tomador")},
    {QStringLiteral("COD_FGTS_CC"), QStringLiteral("Cod.FGTS Centro Custo")},
    {QStringLiteral("INSC_INSS"), QStringLiteral("Inscrição INSS")},
    {QStringLiteral("MATRICULA"), QStringLiteral("Matricula")},
    {QStringLiteral("DATA_OPC_FGTS"), QStringLiteral("Data Opção FGTS")},
    {QStringLiteral("FAIXA_GRCI"), QStringLiteral("Faixa GRCI")},
    {QStringLiteral("COD_CATSEFIP"), QStringLiteral("Cod.Categ.SEFIP")},
};

const QString MsgSemFuncionario = QStringLiteral("Nenhum funcionário cadastrado!");
const QString MascaraCodigo = QStringLiteral("99999;0;_");
const QString MascaraCentroCusto = QStringLiteral("999\\.999\\.9999;0;_");

// Turns the one-digit type code into the short text of the first grid. "1" gives "Sócio" and " 4 "
// gives "Estag"; empty text, letters, "7" or "12" give an empty string.
QString tipoCurto(const QString& tipoSade)
{
    // The type code is the index, so the order is fixed by the stored codes. The longest texts
    // have five characters, the size given to TIPO_TXT in the constructor.
    static const QStringList textos = {QStringLiteral("Func"), QStringLiteral("Sócio"), QStringLiteral("Aut"),
                                       QStringLiteral("Dom"), QStringLiteral("Estag")};
    bool ok = false;
    const int i = tipoSade.trimmed().toInt(&ok);
    // The whole chain of && is the condition of the ?:, and the range test comes before textos[i]
    // is read. The length test turns away forms toInt would accept, such as "01" or "+1".
    return ok && i >= 0 && i < textos.size() && tipoSade.trimmed().size() == 1 ? textos[i] : QString();
}

}  // namespace

// Company id, name and code are taken once, at construction. Title, searches, lookups and commands
// use these members, so the window stays on the company it was opened for.
TfrmFuncionarioCon::TfrmFuncionarioCon(QWidget* parent)
    : TfrmPadraoCon(parent), m_idEmpresa(iIDEmp), m_nomeEmpresa(sNomeEmp), m_codEmpresa(sCodEmp)
{
    setWindowTitle(QStringLiteral("Cadastro de Funcionários e Segurados: ") + m_codEmpresa + QStringLiteral(" - ")
                   + m_nomeEmpresa.left(50));
    Datalink.SetSQL(ColunasLista);
    Datalink.SetOrdem(Ordem);
    // Only the current company's persons, from the first load on: the company is the fixed search
    // column, its id bound.
    Datalink.GetKeyParams() = {QStringLiteral("ID_EMPRESA")};
    // Names and values are parallel lists matched by position. procura replaces both together and
    // keeps the company first, so a search can't leave the company.
    Datalink.GetKeyParamsValues() = {QString::number(m_idEmpresa)};

    // TIPO_TXT doesn't come from the database: onCalcFields fills it for each record from
    // TIPO_SADE. Only the first set of columns shows it; MontaColunas switches to TIPO_SADE_DESC.
    tab.addCalculatedField(QStringLiteral("TIPO_TXT"), vcl::FieldType::String, 5);
    tab.onCalcFields = [](vcl::RecordSet& rs) {
        if (vcl::Field* tipo = rs.findField(QStringLiteral("TIPO_TXT")))
            tipo->setValue(tipoCurto(rs.fieldByName(QStringLiteral("TIPO_SADE")).asString()));
    };
    // SALARIOATUAL is in the query only while CAGED is ticked, so a missing field is normal here.
    // The format is set after each opening because the set of fields changes with the query.
    tab.afterOpen = [this](vcl::RecordSet& rs) {
        if (vcl::Field* salario = rs.findField(QStringLiteral("SALARIOATUAL")))
            salario->setDisplayFormat(QStringLiteral("#0.00"));
    };
    DefineColunasGrade({{QStringLiteral("TIPO_TXT"), QStringLiteral("Tipo")},
                        {QStringLiteral("CODIGO"), QStringLiteral("Código")},
                        {QStringLiteral("NOME_RED"), QStringLiteral("Nome")},
                        {QStringLiteral("DOCUMENTO"), QStringLiteral("C.P.F.")},
                        {QStringLiteral("RG"), QStringLiteral("R.G.")},
                        {QStringLiteral("PIS"), QStringLiteral("P.I.S.")},
                        {QStringLiteral("SITUACAO"), QStringLiteral("Situação")},
                        {QStringLiteral("DATA_ENTRADA"), QStringLiteral("Data Admissão")},
                        {QStringLiteral("DATA_SAIDA"), QStringLiteral("Data Desligamento")}});
    // Has to equal the number of columns in the list just above; MontaColunas later takes it from
    // the size of its own list.
    m_colunas = 9;

    montaPesquisa();
    montaMenu();
    montaOpcoes();
    resize(900, 560);
}

// Extends the base's search bar from two radios to five and adds the row of extra-column boxes,
// hidden at first.
void TfrmFuncionarioCon::montaPesquisa()
{
    UsaPesquisaPropria();
    // The same widget under a second name: the base's description radio serves as the name search.
    rbtnNome = rbtnDesc;
    rbtnCPF = new QRadioButton(PnlProcura);
    rbtnRG = new QRadioButton(PnlProcura);
    rbtnPIS = new QRadioButton(PnlProcura);
    // Must keep the order of Pesquisas, because the index of a radio selects its row in that
    // table.
    m_radios = {rbtnCodigo, rbtnNome, rbtnCPF, rbtnRG, rbtnPIS};
    // The cast is unchecked: it relies on the first item of the base's search layout being a
    // horizontal layout that holds the two existing radios. A change there must be followed here.
    auto* linha = static_cast<QHBoxLayout*>(layoutProcura()->itemAt(0)->layout());
    for (int i = 0; i < int(m_radios.size()); ++i) {
        QRadioButton* r = m_radios[i];
        r->setText(QString::fromUtf8(Pesquisas[i].rotulo));
        // Radios 0 and 1 are already placed and connected by the base, so connecting them again
        // would run each search twice. The three new ones go in at positions 2, 3 and 4, right
        // after them.
        if (i >= 2) {
            linha->insertWidget(i, r);
            // clicked reacts to the user only. toggled would also fire for the radio losing its
            // mark and for setChecked in ProcuraExibida, giving extra reloads. The index is
            // captured by value because the loop variable is gone when the click comes.
            connect(r, &QRadioButton::clicked, this, Protegido(this, [this, i] { escolhePesquisa(i); }));
        }
    }
    medtProc->setUpperCase(true);

    pnlColunas = new QGroupBox(QStringLiteral("Colunas adicionais :"), shtConsulta);
    auto* caixas = new QHBoxLayout(pnlColunas);
    chkCaged = new QCheckBox(QStringLiteral(" CAGED"), pnlColunas);
    chkRais = new QCheckBox(QStringLiteral(" RAIS"), pnlColunas);
    chkSefip = new QCheckBox(QStringLiteral(" SEFIP"), pnlColunas);
    chkFebraban = new QCheckBox(QStringLiteral(" FEBRABAN"), pnlColunas);
    // All four boxes share one handler, which rebuilds the query from the state of every box, so
    // it doesn't matter which one was clicked.
    for (QCheckBox* c : {chkCaged, chkRais, chkSefip, chkFebraban}) {
        caixas->addWidget(c);
        connect(c, &QCheckBox::clicked, this, Protegido(this, [this] { MontaColunas(); }));
    }
    caixas->addStretch();
    pnlColunas->hide();
    // Index 2 is a position in the base's vertical layout, so it depends on what the base puts
    // before it. The group stays hidden until mnuConsultaClick toggles it.
    static_cast<QVBoxLayout*>(shtConsulta->layout())->insertWidget(2, pnlColunas);
}

// Appends this form's commands to the base's popup from one table and gives the grid a Ctrl
// shortcut for those whose key is free.
void TfrmFuncionarioCon::montaMenu()
{
    struct TComando {
        // Address of the member that receives the created action, so one loop can fill all the mnu
        // pointers.
        QAction** acao;
        const char* texto;
        Qt::Key tecla;
        std::function<void()> executa;
    };
    // tecla is the Ctrl letter and the & in the caption is the menu letter; the two agree where
    // both exist. Consulta, Transferências and Reajuste Salarial have no &, so their only key is
    // the Ctrl one. A new entry whose Ctrl key is reserved needs an & in its caption.
    const TComando comandos[] = {
        {&mnuConsulta, "Consulta", Qt::Key_U, [this] { mnuConsultaClick(); }},
        {&mnuSalario, "&Salário", Qt::Key_S, [this] { AlteraNaPagina(TPaginaFuncionario::Salario); }},
        {&mnuExames, "&Exames", Qt::Key_E, [this] { AlteraNaPagina(TPaginaFuncionario::Exame); }},
        {&mnuAfastamento, "&Afastamento", Qt::Key_A, [this] { AlteraNaPagina(TPaginaFuncionario::Afastamento); }},
        {&mnuConducao, "&Condução", Qt::Key_C, [this] { AlteraNaPagina(TPaginaFuncionario::Conducoes); }},
        {&mnuOcorrencia, "Ocorrênc&ia", Qt::Key_I, [this] { AlteraNaPagina(TPaginaFuncionario::Ocorrencia); }},
        {&mnuFerias, "&Férias", Qt::Key_F, [this] { AlteraNaPagina(TPaginaFuncionario::Ferias); }},
        {&mnuDependentes, "&Dependentes", Qt::Key_D, [this] { AlteraNaPagina(TPaginaFuncionario::Dependente); }},
        {&mnuPensao, "Pensã&o", Qt::Key_O, [this] { mnuPensaoClick(); }},
        {&mnuFixosIndividuais, "Fixos Indi&viduais", Qt::Key_V, [this] { mnuFixosIndividuaisClick(); }},
        {&mnuFixosFaixa, "Fi&xos Por Faixa", Qt::Key_X, [this] { mnuFixosFaixaClick(); }},
        {&mnuDesligamento, "Des&ligamento", Qt::Key_L, [this] { mnuDesligamentoClick(); }},
        {&mnuTransferencias, "Transferências", Qt::Key_T, [this] { mnuTransferenciasClick(); }},
        {&mnuReajuste, "Reajuste Salarial", Qt::Key_J, [this] { mnuReajusteClick(); }},
    };
    // Keys whose meaning stays everywhere: copy, paste, cut, select all, undo, redo, and the
    // list's own search (Procurar).
    QList<QKeySequence> reservadas = mnuProcurar->shortcuts();
    // keyBindings returns the platform's own keys. With the usual Ctrl+A, C, V and X taken,
    // Afastamento, Condução, Fixos Individuais and Fixos Por Faixa get no shortcut.
    for (QKeySequence::StandardKey k : {QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Cut,
                                        QKeySequence::SelectAll, QKeySequence::Undo, QKeySequence::Redo})
        reservadas += QKeySequence::keyBindings(k);
    pmnu->addSeparator();
    for (const TComando& c : comandos) {
        QAction* a = pmnu->addAction(QString::fromUtf8(c.texto), this, Protegido(this, c.executa));
        // Ctrl and the menu key works on the grid, the key alone on the open menu: a name typed
        // in the grid searches it, never runs a command letter by letter. A command whose Ctrl
        // key is reserved goes by its letter on the menu only (its caption's mnemonic).
        const QKeySequence atalho(Qt::CTRL | c.tecla);
        if (!reservadas.contains(atalho)) {
            a->setShortcut(atalho);
            // With WidgetShortcut an action answers only while a widget it was added to has the
            // focus. Adding it to the grid below is therefore what makes the key work there and
            // leaves it alone in the search box.
            a->setShortcutContext(Qt::WidgetShortcut);
            rxdbgrdConsulta->addAction(a);
        }
        *c.acao = a;
    }
}

// Builds the options page: person types, code ranges, order and situation, period, and the
// sections to print. The enabled state of the ranges is not set here; AtualizaTipos does that when
// the form is shown.
void TfrmFuncionarioCon::montaOpcoes()
{
    auto* tipos = new QGridLayout;
    chkTodos = new QCheckBox(QStringLiteral("Todos "), grpOpcoes);
    chkFuncionario = new QCheckBox(QStringLiteral("Funcionário"), grpOpcoes);
    chkSocio = new QCheckBox(QStringLiteral("Sócio"), grpOpcoes);
    chkAutonomo = new QCheckBox(QStringLiteral("Autônomo"), grpOpcoes);
    chkDomestico = new QCheckBox(QStringLiteral("Doméstico"), grpOpcoes);
    chkEstagiario = new QCheckBox(QStringLiteral("Estágiario"), grpOpcoes);
    chkFuncionario->setChecked(true);
    int coluna = 0;
    for (QCheckBox* c : {chkTodos, chkFuncionario, chkSocio, chkAutonomo, chkDomestico, chkEstagiario}) {
        tipos->addWidget(c, 0, coluna++);
        // clicked isn't emitted by setChecked, so the boxes that this handler and AtualizaTipos
        // tick from code don't start it again.
        connect(c, &QCheckBox::clicked, this, Protegido(this, [this, c] {
            if (c == chkTodos && !chkTodos->isChecked())
                chkFuncionario->setChecked(true);
            AtualizaTipos();
        }));
    }
    layoutOpcoes()->addLayout(tipos);

    // Builds one code range in its own group box, hands the group back through the reference and
    // returns the range. The lookup runs long after this lambda has ended, so tipo is captured by
    // value.
    auto faixa = [this](const QString& titulo, QGroupBox*& grupo, const QString& tipo) {
        grupo = new QGroupBox(titulo, grpOpcoes);
        auto* form = new QFormLayout(grupo);
        auto* f = new TFaixaCodigos(this, form,
                                    {.mascara = MascaraCodigo,
                                     .largura = 5,
                                     .tamanhoMaximo = 5,
                                     .consulta = [this, tipo](vcl::ComboEdit* e) {
                                         // The lookup offers only persons of this company and of
                                         // the range's own kind, "F" or "S".
                                         ConsultaFuncionario_SADE({e}, {QStringLiteral("CODIGO")}, false, 1, 0, nullptr,
                                                                  nullptr, FiltroFuncionariosDaEmpresa(m_idEmpresa, tipo));
                                     }});
        return f;
    };
    auto* faixas = new QHBoxLayout;
    faixaFuncionario = faixa(QStringLiteral(" Funcionário "), grpFaixaFuncionario, QStringLiteral("F"));
    faixaSADE = faixa(QStringLiteral(" S.A.D.E. "), grpFaixaSADE, QStringLiteral("S"));
    auto* grpCentro = new QGroupBox(QStringLiteral(" Centro de Custo "), grpOpcoes);
    auto* formCentro = new QFormLayout(grpCentro);
    // This range is independent of the person types: AtualizaTipos neither disables nor empties
    // it. The limit of 12 is the full mask with its points, 3 + 1 + 3 + 1 + 4.
    faixaCentroCusto = new TFaixaCodigos(this, formCentro,
                                         {.mascara = MascaraCentroCusto,
                                          .largura = 10,
                                          .tamanhoMaximo = 12,
                                          .coluna = QStringLiteral("C_CUSTO"),
                                          .consulta = [this](vcl::ComboEdit* e) {
                                              ConsultaCentroCusto({e}, {QStringLiteral("C_CUSTO")}, false, 1, 0, nullptr,
                                                                  nullptr, m_idEmpresa);
                                          }});
    faixaCentroCusto->cbCodIni->setUpperCase(true);
    faixaCentroCusto->cbCodFin->setUpperCase(true);
    faixas->addWidget(grpFaixaFuncionario);
    faixas->addWidget(grpFaixaSADE);
    faixas->addWidget(grpCentro);
    layoutOpcoes()->addLayout(faixas);

    auto* escolhas = new QFormLayout;
    cmbOrdem = new QComboBox(grpOpcoes);
    cmbOrdem->addItems({QStringLiteral("Código"), QStringLiteral("Nome")});
    cmbOrdemCCusto = new QComboBox(grpOpcoes);
    cmbOrdemCCusto->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    // Index 1 is "Não", so the report starts without ordering by cost centre. The other two combos
    // start on their first item.
    cmbOrdemCCusto->setCurrentIndex(1);
    cmbSituacao = new QComboBox(grpOpcoes);
    cmbSituacao->addItems({QStringLiteral("Ativos"), QStringLiteral("Ativos sem afastamento"), QStringLiteral("Admitidos"),
                           QStringLiteral("Demitidos"), QStringLiteral("Afastados"), QStringLiteral("Todos")});
    escolhas->addRow(QStringLiteral("Ordem Impressão"), cmbOrdem);
    escolhas->addRow(QStringLiteral("Ordenar por C.Custo"), cmbOrdemCCusto);
    escolhas->addRow(QStringLiteral("Situação"), cmbSituacao);
    lblPeriodo = new QLabel(grpOpcoes);
    dtInicial = new vcl::DateEdit(grpOpcoes);
    dtFinal = new vcl::DateEdit(grpOpcoes);
    auto* datas = new QHBoxLayout;
    datas->addWidget(dtInicial);
    datas->addWidget(dtFinal);
    datas->addStretch();
    escolhas->addRow(lblPeriodo, datas);
    layoutOpcoes()->addLayout(escolhas);
    auto situacao = [this] {
        const bool todos = cmbSituacao->currentText() == QLatin1String("Todos");
        lblPeriodo->setText(todos ? QString() : cmbSituacao->currentText() + QStringLiteral(" entre :"));
        dtInicial->setEnabled(!todos);
        dtFinal->setEnabled(!todos);
    };
    connect(cmbSituacao, &QComboBox::currentIndexChanged, this, Protegido(this, situacao));
    // The items were added before the connection was made, so one direct call is needed to set
    // label and dates for the first item.
    situacao();
    // On leaving a date box its content is either a valid date or nothing: an invalid entry is
    // reported and cleared. Each box checks itself; the two dates are not compared with each
    // other.
    for (vcl::DateEdit* d : {dtInicial, dtFinal})
        connect(d, &vcl::MaskEdit::onExit, this, Protegido(this, [this, d](QWidget*) {
            if (d->isEmptyDate()) {
                d->setDate(QDate());
            } else if (!d->isValidDate()) {
                MsgAviso(QStringLiteral("Data inválida, verificar !"), this);
                d->setDate(QDate());
            }
        }));

    auto* grpImprimir = new QGroupBox(QStringLiteral(" Imprimir "), grpOpcoes);
    auto* secoes = new QGridLayout(grpImprimir);
    // The order is also the index in chkSecoes, so code reading a section by position depends on
    // it.
    const char* nomes[] = {"Dados Principais", "Dados Pessoais", "Documentos", "Integrações", "Salário",
                           "Exames", "Afastamento", "Conduções", "Ocorrência Sefip", "Férias",
                           "Fixos", "Dependentes", "Pensão", "Desligamento"};
    int i = 0;
    for (const char* nome : nomes) {
        auto* c = new QCheckBox(QString::fromUtf8(nome), grpImprimir);
        c->setChecked(true);
        secoes->addWidget(c, i / 5, i % 5);
        chkSecoes.push_back(c);
        ++i;
    }
    // Kept out of chkSecoes because it is a switch, not a section. The connection goes one way: it
    // sets the sections, and a click on a section doesn't change it.
    chkTodasSecoes = new QCheckBox(QStringLiteral("TODOS"), grpImprimir);
    chkTodasSecoes->setChecked(true);
    secoes->addWidget(chkTodasSecoes, i / 5, i % 5);
    connect(chkTodasSecoes, &QCheckBox::clicked, this, [this](bool marcado) {
        for (QCheckBox* c : chkSecoes)
            c->setChecked(marcado);
    });
    layoutOpcoes()->addWidget(grpImprimir);
}

// Brings the type boxes and the two code ranges into line with the current ticks. It runs on each
// click of a type box and when the form is shown.
void TfrmFuncionarioCon::AtualizaTipos()
{
    const bool todos = chkTodos->isChecked();
    for (QCheckBox* c : {chkFuncionario, chkSocio, chkAutonomo, chkDomestico, chkEstagiario}) {
        if (todos)
            c->setChecked(true);
        c->setEnabled(!todos);
    }
    // Enabling or disabling a range empties it.
    auto habilita = [](QGroupBox* grupo, TFaixaCodigos* faixa, bool ligado) {
        // A range keeps its codes only if it was enabled and stays so. Ticking Sócio while
        // Autônomo is already ticked keeps the S.A.D.E. codes; ticking it as the first of its four
        // types empties them.
        if (grupo->isEnabled() != ligado || !ligado)
            faixa->Limpa();
        grupo->setEnabled(ligado);
    };
    habilita(grpFaixaFuncionario, faixaFuncionario, chkFuncionario->isChecked());
    // One range serves the four types other than Funcionário, so it stays open until the last of
    // them is unticked.
    habilita(grpFaixaSADE, faixaSADE,
             chkSocio->isChecked() || chkAutonomo->isChecked() || chkDomestico->isChecked() || chkEstagiario->isChecked());
}

// The constructor ticks only Funcionário and leaves both ranges enabled; this call disables the
// S.A.D.E. range before the user sees the options.
void TfrmFuncionarioCon::FormShow()
{
    TfrmPadraoCon::FormShow();
    AtualizaTipos();
}

// --- search ---------------------------------------------------------------------------------

int TfrmFuncionarioCon::pesquisaEscolhida() const
{
    for (int i = 0; i < int(m_radios.size()); ++i)
        if (m_radios[i]->isChecked())
            return i;
    // No radio is ticked, for instance before a search has been chosen. procura then falls back to
    // row 0, and MontaColunas searches with an empty value.
    return -1;
}

// Binds company and searched value and reloads. The value is passed as received, so callers do the
// trimming and padding.
void TfrmFuncionarioCon::procura(const QString& valor)
{
    // max turns the -1 of "no radio" into 0, the code column, which keeps the array index valid.
    const int i = std::max(0, pesquisaEscolhida());
    Datalink.GetKeyParams() = {QStringLiteral("ID_EMPRESA"), QString::fromLatin1(Pesquisas[i].coluna)};
    Datalink.GetKeyParamsValues() = {QString::number(m_idEmpresa), valor};
    Reload();
}

// Switches to another search: new order, a reload with an empty value, then the search box
// refitted for the new column. The matching radio must already be ticked, because procura takes
// the column from the radios and not from indice.
void TfrmFuncionarioCon::escolhePesquisa(int indice)
{
    const TPesquisaFuncionario& p = Pesquisas[indice];
    // Comes before procura, whose reload is what brings the new order into the list.
    Datalink.SetOrdem(QString::fromLatin1(p.ordem));
    procura(QString());
    // Emptied before the new mask is set, so text typed for the previous column isn't fitted into
    // the new mask.
    medtProc->setText(QString());
    medtProc->setEditMask(QString::fromLatin1(p.mascara));
    medtProc->setMaxLength(p.tamanho);
    medtProc->setFixedWidth(p.largura);
    // Enabled and shown before setFocus, since a disabled widget can't take the focus.
    medtProc->setEnabled(true);
    medtProc->show();
    medtProc->setFocus();
}

// Showing the search bar starts with the code search and leaves out the base's handling; hiding it
// is left to the base.
void TfrmFuncionarioCon::ProcuraExibida(bool visivel)
{
    if (visivel) {
        // setChecked doesn't emit clicked, so the search has to be started by the explicit call
        // that follows.
        rbtnCodigo->setChecked(true);
        escolhePesquisa(0);
        return;
    }
    TfrmPadraoCon::ProcuraExibida(false);
}

void TfrmFuncionarioCon::medtProcChange()
{
    QString texto = medtProc->fieldText().trimmed();
    // Codes are brought to five positions before comparing, so 12 is looked up as 00012. Empty
    // text is left empty, so clearing the box doesn't search for a code.
    if (rbtnCodigo->isChecked() && !texto.isEmpty())
        texto = Strzero(texto, 5);
    procura(texto);
}

// With nothing typed the focus just moves on. Otherwise the search runs and the focus goes to the
// grid, where the Ctrl shortcuts of the commands work.
void TfrmFuncionarioCon::medtProcEnter()
{
    const QString texto = medtProc->fieldText().trimmed();
    if (texto.isEmpty()) {
        focusNextChild();
        return;
    }
    procura(texto);
    rxdbgrdConsulta->setFocus();
}

// The base connects its code and description radios to these: the first two rows of the table.
void TfrmFuncionarioCon::rbtnCodigoClick() { escolhePesquisa(0); }
void TfrmFuncionarioCon::rbtnDescClick() { escolhePesquisa(1); }

// --- extra columns --------------------------------------------------------------------------

void TfrmFuncionarioCon::mnuConsultaClick() { pnlColunas->setVisible(!pnlColunas->isVisible()); }

// Rebuilds query and grid columns together from the ticked boxes, then loads the list again with
// the current search. Query, columns and order must all be in place before procura.
void TfrmFuncionarioCon::MontaColunas()
{
    // The open dataset still has the old fields; it is closed before query and columns are
    // exchanged, and the reload at the end opens it anew.
    tab.close();
    // A copy, because the optional lists are appended to it. With CAGED and SEFIP ticked it grows
    // to 9 + 9 + 4 + 10 = 32 columns.
    std::vector<TColuna> colunas = ColunasBasicas;
    // FEBRABAN counts here but has no block of its own below, so ticked alone it gives the basic
    // and common columns, 18 in all.
    const bool algum = chkCaged->isChecked() || chkRais->isChecked() || chkSefip->isChecked() || chkFebraban->isChecked();
    if (!algum) {
        // Differs from ColunasLista by tipo_sade_desc, which the basic columns show in place of
        // the calculated TIPO_TXT.
        Datalink.SetSQL(QStringLiteral("select id_func_sade, id_pessoas, id_empresa, tipo_sade, tipo_sade_desc, codigo, "
                                       "tipo, nome_red, pis, documento, rg, rg_naoformatado, situacao, data_entrada, "
                                       "data_saida, flag_transferido from funcionarios_view"));
        m_sqlEstendido.clear();
    } else {
        // Repeats the key columns of the simple query, so that the commands find them in the
        // current row whichever query is loaded.
        QString sql = QStringLiteral(
            "select campoComum.ID_FUNC_SADE, campoComum.TIPO, campoComum.ID_PESSOAS, campoComum.TIPO_SADE, "
            "campoComum.TIPO_SADE_DESC, campoComum.ID_EMPRESA, campoComum.CODIGO, campoComum.NOME, "
            "campoComum.NOME_RED, campoComum.RG, campoComum.RG_NAOFORMATADO, campoComum.DOCUMENTO, campoComum.PIS, "
            "campoComum.SITUACAO, campoComum.DATA_ENTRADA, campoComum.DATA_SAIDA, campoComum.JORNADA_SEMANAL, "
            "campoComum.DATA_NASCIMENTO, campoComum.SEXO, campoComum.COR_RACA, campoComum.DEFICIENTE, "
            "campoComum.COD_CBO, campoComum.COD_GRAUINSTRUCAO, campoComum.NUMERO_CARTEIRA, campoComum.SERIE_CARTEIRA");
        colunas.insert(colunas.end(), ColunasComuns.begin(), ColunasComuns.end());
        if (chkCaged->isChecked()) {
            sql += QStringLiteral(", caged.UF_CARTEIRA, caged.SALARIOATUAL, caged.COD_CAGED_MOV_ENT, "
                                  "caged.COD_CAGED_MOV_SAIDA, caged.COD_APRENDIZ");
            colunas.insert(colunas.end(), ColunasCaged.begin(), ColunasCaged.end());
        }
        if (chkRais->isChecked()) {
            sql += QStringLiteral(", rais.ID_NACIONALIDADE, rais.NACIONALIDADE, rais.ANO_CHEGADA_BRASIL, rais.ALVARA, "
                                  "rais.RAIS_DATA_ADM, rais.RAIS_TIPO_ADM, rais.TIPOSALARIOCONTRATUAL, rais.HORARIO, "
                                  "rais.VINCULO, rais.FUNCIONARIO_FILIADA_SINDICATO");
            colunas.insert(colunas.end(), ColunasRais.begin(), ColunasRais.end());
        }
        if (chkSefip->isChecked()) {
            sql += QStringLiteral(", sefip.TIPO_DOC_TOMADOR, sefip.NUM_DOC_TOMADOR, sefip.C_CUSTO, sefip.TOMADOR, "
                                  "sefip.COD_FGTS_CC, sefip.INSC_INSS, sefip.MATRICULA, sefip.DATA_OPC_FGTS, "
                                  "sefip.FAIXA_GRCI, sefip.COD_CATSEFIP");
            colunas.insert(colunas.end(), ColunasSefip.begin(), ColunasSefip.end());
        }
        // The three views are joined whatever is ticked; the boxes only decide which columns are
        // selected. As these are inner joins, a person without a row in any one of them is not
        // listed. The leading space separates this text from the last column name.
        sql += QStringLiteral(
            " from CAMPOS_CONSULTA_FUNC_VIEW campoComum"
            " inner join CAMPOS_CAGED_FUNCIONARIOSVIEW caged on caged.id_func_sade = campoComum.id_func_sade"
            " inner join CAMPOS_RAIS_FUNCIONARIOS_VIEW rais on rais.id_func_sade = campoComum.id_func_sade"
            " inner join CAMPOS_SEFIP_FUNCIONARIOS_VIEW sefip on sefip.id_func_sade = campoComum.id_func_sade");
        m_sqlEstendido = sql;
        Datalink.SetSQL(sql);
    }
    // Counted before std::move, which may leave the vector empty.
    m_colunas = int(colunas.size());
    DefineColunasGrade(std::move(colunas));
    // Goes back to type and code even when another search is ticked; that search's order returns
    // when its radio is clicked again.
    Datalink.SetOrdem(Ordem);
    // Keeps the text already typed, so ticking a box doesn't lose the search. With no radio ticked
    // the box is ignored.
    procura(pesquisaEscolhida() < 0 ? QString() : medtProc->fieldText().trimmed());
}

// --- commands -------------------------------------------------------------------------------

bool TfrmFuncionarioCon::temFuncionario()
{
    // isActive comes first, so isEmpty is asked only of an open dataset.
    if (tab.isActive() && !tab.isEmpty())
        return true;
    MsgInformacao(MsgSemFuncionario, this);
    return false;
}

// Opens the master form for the given key and reloads the list afterwards, whether or not the form
// was confirmed, because the result of exec isn't looked at.
void TfrmFuncionarioCon::abreCadastro(const QStringList& valoresChave, TPaginaFuncionario pagina)
{
    std::unique_ptr<QWidget> form(CreateRegisteredForm(QStringLiteral("TfrmFuncionarioCad"), this));
    // Also null when no form was created. The command then ends silently, and the unique_ptr
    // removes whatever was created.
    auto* cadastro = dynamic_cast<TfrmPadraoCad*>(form.get());
    if (!cadastro)
        return;
    // The form gets the same database but works in its own transaction, apart from the list's.
    cadastro->IBTransaction.setDatabase(IBTransaction.database());
    // Matched by position with valoresChave: company, code, type. Callers must pass exactly these
    // three in this order; mnuIncluirClick passes three empty strings.
    cadastro->Datalink.GetKeyParams() = {QStringLiteral("f.id_empresa"), QStringLiteral("f.codigo"), QStringLiteral("f.tipo")};
    cadastro->Datalink.GetKeyParamsValues() = valoresChave;
    // Has to come before exec, which doesn't return until the form is closed.
    if (auto* paginas = dynamic_cast<IPaginaInicialFuncionario*>(form.get()))
        paginas->SetPaginaInicial(pagina);
    cadastro->exec();
    // Destroys the form, and its transaction with it, before the list is asked to reload.
    form.reset();
    PostReload();
}

void TfrmFuncionarioCon::mnuIncluirClick()
{
    // An insured person belongs to a stored company: without one nothing typed could be saved.
    bool empresa = false;
    // A zero or negative id is refused without a query; a positive one must still exist in
    // ge_empresas, so a count of 0 is refused as well.
    if (m_idEmpresa > 0) {
        vcl::Transaction tr(IBTransaction.database());
        tr.setReadOnly(true);
        empresa = vcl::selectValue(tr, QStringLiteral("select count(*) from ge_empresas where id = :ID"),
                                   {{QStringLiteral("ID"), m_idEmpresa}})
                      .toInt()
                  > 0;
    }
    if (!empresa) {
        MsgAviso(QStringLiteral("Não há empresa selecionada!"), this);
        return;
    }
    abreCadastro({QString(), QString(), QString()}, TPaginaFuncionario::Principal);
}

void TfrmFuncionarioCon::mnuAlterarClick() { AlteraNaPagina(TPaginaFuncionario::Principal); }

// Opens the person of the current row on the given page. On an empty list a detail page brings a
// message, while Principal falls through to the silent test below.
void TfrmFuncionarioCon::AlteraNaPagina(TPaginaFuncionario pagina)
{
    // A detail page needs a person; plain Alterar on an empty list does nothing.
    if (pagina != TPaginaFuncionario::Principal && !temFuncionario())
        return;
    if (!tab.isActive() || tab.isEmpty())
        return;
    abreCadastro({tab.fieldByName(QStringLiteral("ID_EMPRESA")).asString(), tab.fieldByName(QStringLiteral("CODIGO")).asString(),
                  tab.fieldByName(QStringLiteral("TIPO")).asString()},
                 pagina);
}

// Reads the current row, so callers check temFuncionario first.
TContextoFuncionario TfrmFuncionarioCon::contextoAtual()
{
    return CarregaContextoFuncionario(IBTransaction.database(), tab.fieldByName(QStringLiteral("ID_FUNC_SADE")).asInt64());
}

// Common path for the forms that need only a person: the class is created by its registered name
// and receives the person's context before it is shown.
void TfrmFuncionarioCon::abreDoFuncionario(const QString& classe)
{
    if (!temFuncionario())
        return;
    std::unique_ptr<QWidget> form(CreateRegisteredForm(classe, this));
    // Null if nothing was created or the class isn't a dialog; the command then ends without a
    // reload.
    auto* dialogo = qobject_cast<QDialog*>(form.get());
    if (!dialogo)
        return;
    EntregaContextoFuncionario(dialogo, contextoAtual());
    dialogo->exec();
    form.reset();
    PostReload();
}

void TfrmFuncionarioCon::mnuPensaoClick() { abreDoFuncionario(QStringLiteral("TfrmPensaoCon")); }
void TfrmFuncionarioCon::mnuFixosIndividuaisClick() { abreDoFuncionario(QStringLiteral("TfrmFuncionarioSADEFixosCon")); }
void TfrmFuncionarioCon::mnuFixosFaixaClick() { abreDoFuncionario(QStringLiteral("TfrmFuncionarioSADEFixosCadFaixa")); }

void TfrmFuncionarioCon::mnuDesligamentoClick()
{
    if (!temFuncionario())
        return;
    AbreDesligamento(this, contextoAtual());
    PostReload();
}

// Transfer and adjustment work on the company's persons, not on the current row: they keep the
// list as it is (the transfer refreshes it itself once persons have moved).
void TfrmFuncionarioCon::mnuTransferenciasClick()
{
    if (temFuncionario())
        AbreTransferencia(this, m_codEmpresa, [this] { Reload(); });
}

void TfrmFuncionarioCon::mnuReajusteClick()
{
    if (temFuncionario())
        AbreReajusteSalarial(this, m_codEmpresa);
}

// Asks once for the deletion and a second time if the person was transferred, then leaves the work
// to a stored procedure. Nothing is changed before both answers are yes.
void TfrmFuncionarioCon::mnuExcluirClick()
{
    if (!temFuncionario())
        return;
    // Anything other than mbYes cancels, which includes closing the box without an answer.
    if (MessageBox(QStringLiteral("Confirma a exclusão do Funcionário/SADE e todos os seus vínculos ?"),
                   QStringLiteral("Confirmação !"), TMsgIcone::Pergunta, mbYes | mbNo, mbNo, this)
        != mbYes)
        return;
    const qint64 id = tab.fieldByName(QStringLiteral("ID_FUNC_SADE")).asInt64();
    try {
        // Stays empty for a person without a transfer and becomes "S" only after the second
        // confirmation; the procedure receives it as REATIVA.
        QString reativa;
        {
            // The check runs in the list's own transaction. The inner block ends the query before
            // the deletion starts its separate transaction.
            vcl::Query checa(IBTransaction, QStringLiteral("SELECT RESULT, DESTINO FROM CHECK_HIST_TRANSF_FUNC(:ID)"));
            checa.setParam(QStringLiteral("ID"), id);
            checa.open();
            // No row, or a RESULT other than "S", means there is nothing more to ask, and the
            // deletion goes on.
            if (checa.next() && checa.asString(QStringLiteral("RESULT")) == QLatin1String("S")) {
                const QString pergunta = QStringLiteral("O Funcionário/SADE foi transferido da empresa:\r")
                                         + checa.asString(QStringLiteral("DESTINO"))
                                         + QStringLiteral("\rEle será reativado na empresa de origem. Deseja continuar ?");
                if (MessageBox(pergunta, QStringLiteral("Confirmação !"), TMsgIcone::Pergunta, mbYes | mbNo, mbNo, this)
                    != mbYes)
                    return;
                reativa = QStringLiteral("S");
            }
        }
        // A transaction of its own keeps the deletion apart from the list's reading. Only the
        // commit at the end makes it permanent, and an exception in execute skips that commit.
        vcl::Transaction exclusao(IBTransaction.database());
        vcl::Query deleta(exclusao, QStringLiteral("EXECUTE PROCEDURE TRANSF_DELETA(:ID_FUNCIONARIO, :REATIVA)"));
        deleta.setParam(QStringLiteral("ID_FUNCIONARIO"), id);
        deleta.setParam(QStringLiteral("REATIVA"), reativa);
        deleta.execute();
        exclusao.commit();
    } catch (const vcl::ConnectionLostError&) {
        TrataExcecao(this);
        return;
    } catch (const vcl::DatabaseError& e) {
        MostraErroBanco(e);
        return;
    }
    // Reached only after the commit: both handlers and each refused question return earlier and
    // leave the list as it was.
    Reload();
}
