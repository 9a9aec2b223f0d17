/*
 * Edits one company together with its payroll settings and detail lines, and stores them in one
 * apply. The settings are a nested set of the company record, so a change on either side must keep
 * both in edit state; AnexaFolha does that after an insert, after an edit and again around OK.
 * Leaving the code field decides whether the form enters a new company or switches to a stored
 * one, and the pages stay locked until then. Leaving other fields normalises the document number
 * and copies the address into the settings. OK gathers the errors, asks about a document used
 * twice, posts the settings and then lets the base form save.
 */
#include "companies/UnitEmpresasCad.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>

#include "Mensagens.h"
#include "companies/UnitCadastroAuxiliar.h"
#include "companies/UnitEmpresasCon.h"
#include "companies/UnitParBanco.h"
#include "forms/UnitMontador.h"
#include "forms/UnitGradeDetalhe.h"
#include "controls/DBGrid.h"
#include "controls/DBControls.h"
#include "core/GlobalDataModule.h"
#include "forms/UnitDocumento.h"
#include "forms/UnitErroGravacao.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitFuncoesForm.h"
#include "db/FbDatabase.h"
#include "helpers/UnitConferenciaCadastro.h"
#include "helpers/UnitFuncoes.h"
#include "helpers/UnitFuncoesEdit.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmEmpresasCad, "Cadastro de Empresas", Empresas);

namespace {

constexpr int LarguraCodigoEmpresa = 4;

// Page names for the window caption, without the & of the tab labels. AtualizaCaption indexes them
// by tab position, so their order must stay that of the tabs made in the constructor.
const QStringList& nomesPaginas()
{
    static const QStringList n{QStringLiteral("Dados Cadastrais"), QStringLiteral("Complementos"),
                               QStringLiteral("Governo"),          QStringLiteral("Folha"),
                               QStringLiteral("Geral"),            QStringLiteral("PAT"),
                               QStringLiteral("Contas"),           QStringLiteral("Simples"),
                               QStringLiteral("Salários")};
    return n;
}

const QString& folhaSql()
{
    // Agencies and banks are joined twice under different aliases, once for the SEFIP agency and
    // once for the FGTS one. The joins are LEFT so that a settings row with no agency still comes
    // back. The parameter carries the name of the field that links the settings to the company.
    static const QString sql = QStringLiteral(
        "SELECT GE_EMPRESAS_FOLHA.ID_EMPRESA, GE_EMPRESAS_FOLHA.NOME_ATIVIDADE, GE_EMPRESAS_FOLHA.CAGED_ENCE, "
        "GE_EMPRESAS_FOLHA.CAGED_ALTER, GE_EMPRESAS_FOLHA.CAGED_PRI, GE_EMPRESAS_FOLHA.CAGED_ENDER, "
        "GE_EMPRESAS_FOLHA.CAGED_BAIRRO, GE_EMPRESAS_FOLHA.CAGED_CIDADE, GE_EMPRESAS_FOLHA.RAIS_QT_SOCIOS, "
        "GE_EMPRESAS_FOLHA.RAIS_MES_DATABASE, GE_EMPRESAS_FOLHA.RAIS_CAUSA_ALTERACAO, "
        "GE_EMPRESAS_FOLHA.RAIS_ID_NAT_JUR, GE_EMPRESAS_FOLHA.EMPRESA_FILIADA_SINDICATO, "
        "GE_EMPRESAS_FOLHA.SEFIP_TP_CENTRAL, GE_EMPRESAS_FOLHA.SEFIP_ID_COD_REC_FGTS, "
        "GE_EMPRESAS_FOLHA.SEFIP_ID_AGENCIA, GE_EMPRESAS_FOLHA.SEFIP_CONTA, GE_EMPRESAS_FOLHA.SAL_MENSAL_TIPO, "
        "GE_EMPRESAS_FOLHA.TIPO_REGIME, GE_EMPRESAS_FOLHA.DATA_ENCERRAMENTO, GE_EMPRESAS_FOLHA.TIPO_ESTAB, "
        "GE_EMPRESAS_FOLHA.QUANT_ESTAB, GE_EMPRESAS_FOLHA.ARRED_TIPO, GE_EMPRESAS_FOLHA.ARRED_ADTO, "
        "GE_EMPRESAS_FOLHA.ARRED_MENSAL, GE_EMPRESAS_FOLHA.PIS_FOLHA, GE_EMPRESAS_FOLHA.ID_AGENCIA_FGTS, "
        "GE_EMPRESAS_FOLHA.ID_HORTRAB, GE_EMPRESAS_FOLHA.ID_GPS, GE_EMPRESAS_FOLHA.ID_FPAS, "
        "GE_EMPRESAS_FOLHA.DEB_CONTA, GE_EMPRESAS_FOLHA.ID_LAYOUTEC, GE_EMPRESAS_FOLHA.INT_LAYOUTEC, "
        "GE_EMPRESAS_FOLHA.INT_TIPO_CONF, GE_EMPRESAS_FOLHA.INT_TIPO_CONTA, GE_EMPRESAS_FOLHA.INT_TIPO, "
        "GE_EMPRESAS_FOLHA.INT_POR_CCUSTO, GE_EMPRESAS_FOLHA.INT_COD_EMP_CTB, "
        "GE_EMPRESAS_FOLHA.ID_RESP_INTEGRACOES, GE_EMPRESAS_FOLHA.ID_RESP_EMPRESAS, "
        "GE_EMPRESAS_FOLHA.ID_RESP_CONTATO_DIRF, GE_EMPRESAS_FOLHA.INT_ANO_EMP_CTB, "
        "AGS.ID_BANCO AS IDSEFIP, BS.CODIGO AS CODIGOBANCOSEFIP, BS.NOME AS NOMEBANCOSEFIP, "
        "AGF.ID_BANCO AS IDFGTS, BF.CODIGO AS CODIGOBANCOFGTS, BF.NOME AS NOMEBANCOFGTS "
        "FROM GE_EMPRESAS_FOLHA "
        "LEFT JOIN GE_AGENCIAS AGS ON AGS.ID = GE_EMPRESAS_FOLHA.SEFIP_ID_AGENCIA "
        "LEFT JOIN GE_BANCOS BS ON BS.ID = AGS.ID_BANCO "
        "LEFT JOIN GE_AGENCIAS AGF ON AGF.ID = GE_EMPRESAS_FOLHA.ID_AGENCIA_FGTS "
        "LEFT JOIN GE_BANCOS BF ON BF.ID = AGF.ID_BANCO "
        "WHERE GE_EMPRESAS_FOLHA.ID_EMPRESA = :ID_EMPRESA");
    return sql;
}

}  // namespace

// Builds the select once and keeps it in a static. The company's ID comes out as ID_EMPRESA, the
// same name the settings row uses, which lets the detail link and the id hook in the constructor
// treat both records alike.
QString TfrmEmpresasCad::SqlPadrao()
{
    static const QStringList colunas{
        QStringLiteral("CODIGO"),       QStringLiteral("NOME"),       QStringLiteral("NOME_RED"),
        QStringLiteral("ID_LOGRADOURO"), QStringLiteral("ENDERECO"),  QStringLiteral("NUMERO"),
        QStringLiteral("COMPLEMENTO"),  QStringLiteral("BAIRRO"),     QStringLiteral("DISTRITO"),
        QStringLiteral("SUB_DIST"),     QStringLiteral("ID_CIDADE"),  QStringLiteral("CEP"),
        QStringLiteral("DDD"),          QStringLiteral("TELEFONE"),   QStringLiteral("FAX"),
        QStringLiteral("E_MAIL"),       QStringLiteral("TIPO_DOC"),   QStringLiteral("NUM_DOC"),
        QStringLiteral("INSC_EST"),     QStringLiteral("INSC_MUN"),   QStringLiteral("ORGAO"),
        QStringLiteral("NUMREGORG"),    QStringLiteral("DATAREGORG"), QStringLiteral("ID_CNAE"),
        QStringLiteral("ID_CNAEF"),     QStringLiteral("PERIODICIDADE"), QStringLiteral("DIGITO_CONTA")};
    QString sql = QStringLiteral("SELECT GE_EMPRESAS.ID AS ID_EMPRESA");
    for (const QString& c : colunas)
        sql += QStringLiteral(", GE_EMPRESAS.") + c;
    // Shown with the city code, never written.
    sql += QStringLiteral(", GE_CIDADES.NOME AS CIDADE, GE_CIDADES.UF AS ESTADO, GE_CIDADES.ID_UF "
                          "FROM GE_EMPRESAS LEFT JOIN GE_CIDADES ON GE_CIDADES.ID = GE_EMPRESAS.ID_CIDADE");
    return sql;
}

// Sets up the data side first and the screen after it. The order matters: the nested settings set
// must exist before a page binds a control to it, the pages before their controls are registered
// as code lookups, and the layout of the Simples page before its label is added.
TfrmEmpresasCad::TfrmEmpresasCad(QWidget* parent)
    : TfrmPadraoCad(parent),
      m_trLogradouro(GlobalDataModule.IBGeral),
      m_logradourosProvider(m_trLogradouro),
      m_trLayout(GlobalDataModule.IBGeral),
      m_layoutsProvider(m_trLayout)
{
    setWindowTitle(QStringLiteral("Cadastro de Empresas - [Dados Cadastrais]"));

    // The settings row is a nested set of the company, applied with it under the id drawn for it.
    tab.addDataSetField(QStringLiteral("FOLHA"));
    // The pointer is taken from tab, which owns the nested set. The pages, the code lookups and
    // the OK checks all reach the settings through it.
    m_folha = &tab.detail(QStringLiteral("FOLHA"));
    vcl::DataSetProvider& folhaProvider =
        DataSetProvider.addDetail(QStringLiteral("FOLHA"), QStringLiteral("ID_EMPRESA"), QStringLiteral("ID_EMPRESA"));
    folhaProvider.setSelectSql(folhaSql());
    folhaProvider.setUpdateTable(QStringLiteral("GE_EMPRESAS_FOLHA"));
    folhaProvider.setKeyFields(QStringLiteral("ID_EMPRESA"));
    montaLinhas();

    DataSetProvider.setUpdateTable(QStringLiteral("GE_EMPRESAS"));
    DataSetProvider.setKeyFields(QStringLiteral("CODIGO"));
    // Gives inserted records their company id at apply time. A company with -1 or null draws a
    // number from the generator, say 57, and keeps it in m_idSorteado; a nested row that has no id
    // yet then receives the same 57. This relies on the company, level 0, being applied before its
    // nested rows. An id of 1 or more is left as it is.
    DataSetProvider.beforeUpdateRecord = [this](vcl::UpdateRecord& r) {
        if (r.kind() != vcl::UpdateKind::Insert || !r.hasField(QStringLiteral("ID_EMPRESA")))
            return;
        // Runs before the early return below, so it also sees inserted rows whose company id is
        // already filled in.
        idsDasLinhas(r);
        const QVariant atual = r.value(QStringLiteral("ID_EMPRESA"));
        if (!atual.isNull() && atual.toLongLong() >= 1)
            return;
        if (r.level() == 0)
            m_idSorteado = vcl::generatorValue(r.transaction(), QStringLiteral("GEN_GE_EMPRESAS_ID"));
        r.setValue(QStringLiteral("ID_EMPRESA"), m_idSorteado);
    };
    Datalink.SetSQL(SqlPadrao());
    Datalink.GetKeyParams() = QStringList{KeyColumn()};
    Datalink.GetKeyParamsValues() = QStringList{QString()};

    m_logradourosProvider.setSelectSql(QStringLiteral("SELECT ID, DESCRICAO FROM GE_LOGRADOURO ORDER BY DESCRICAO"));
    m_layoutsProvider.setSelectSql(QStringLiteral("SELECT ID, NOME, CTB_TAVORIS FROM FP_INTCTB_LAYOUT ORDER BY NOME"));

    TMontador cabecalho(pnlCampos, nullptr, &tab);
    dbedtCodigo = Dica(cabecalho.chave("dbedtCodigo", "CODIGO", QStringLiteral("9999;0;_")),
                       QStringLiteral("Código da Empresa|Informe o código da empresa. F2 - Consulta."));
    dbedtNomeRed = cabecalho.edit("dbedtNomeRed", "NOME_RED", 50);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Código"), pnlCampos));
    topo->addWidget(dbedtCodigo);
    topo->addWidget(new QLabel(QStringLiteral("Nome Abreviado"), pnlCampos));
    topo->addWidget(dbedtNomeRed, 1);
    layoutCampos()->addLayout(topo);

    // The pages are added in the order of the pg constants, which serve as tab indexes throughout
    // the form. A page inserted in the middle shifts those after it, both here and in
    // nomesPaginas.
    PageControl = comNome(new QTabWidget(pnlCampos), "PageControl");
    const QStringList abas{QStringLiteral("&Dados Cadastrais"), QStringLiteral("Co&mplementos"),
                           QStringLiteral("&Governo"),          QStringLiteral("&Folha"),
                           QStringLiteral("G&eral"),            QStringLiteral("P.A.T"),
                           QStringLiteral("Contas"),            QStringLiteral("Simples"),
                           QStringLiteral("Salários")};
    for (const QString& a : abas)
        PageControl->addTab(new QWidget(PageControl), a);
    // Hiding the tab keeps its place in the widget, so the page indexes stay valid and the salary
    // grid can still be laid out on its page.
    PageControl->setTabVisible(pgSalarios, false);
    // Tab goes from the header's short name straight on to the page's first field, as in the
    // employee form; the pages are reached by their Alt letters, Ctrl+Tab or Enter on a page's last
    // field.
    PageControl->tabBar()->setFocusPolicy(Qt::ClickFocus);
    layoutCampos()->addWidget(PageControl, 1);
    SetPaginasEnter(PageControl);

    montaDadosCadastrais(PageControl->widget(pgDados));
    montaComplementos(PageControl->widget(pgComplementos));
    montaGoverno(PageControl->widget(pgGoverno));
    montaFolha(PageControl->widget(pgFolha));
    montaGeral(PageControl->widget(pgGeral));
    // Pairs each grid with its page and moves the grid into it. FormShow later finds the grid to
    // focus by comparing its parent with the page, so the grid has to remain a direct child.
    for (auto [pagina, grade] : {std::pair{pgPAT, grdPAT}, std::pair{pgContas, grdContas},
                                 std::pair{pgSimples, grdSimples}, std::pair{pgSalarios, grdSalarios}}) {
        auto* v = new QVBoxLayout(PageControl->widget(pagina));
        grade->setParent(PageControl->widget(pagina));
        v->addWidget(grade);
    }
    // the employer's share is computed from these lines: a clerk who leaves them empty is told what
    // the guide then lacks
    lblOpcaoSimples = comNome(new QLabel(QString::fromUtf8("Sem opção pelo Simples em vigor a empresa é não optante e paga a"
                                                           " parte da empresa, pelo FPAS e pelo RAT informados aqui; sem"
                                                           " FPAS, a GPS e o resumo da folha saem sem a parte da empresa e"
                                                           " sem outras entidades."),
                                         PageControl->widget(pgSimples)),
                              "lblOpcaoSimples");
    lblOpcaoSimples->setWordWrap(true);
    // The page has a layout because the loop above has just given it one; before that loop
    // layout() would return null.
    PageControl->widget(pgSimples)->layout()->addWidget(lblOpcaoSimples);
    // The lookups copy the pointers of the code edits, so the pages that create those edits must
    // have been built by now.
    montaCodigos();
    montaFolhaRegras();

    connect(PageControl, &QTabWidget::currentChanged, this, [this] { AtualizaCaption(); });
    // The handler receives the control that takes the focus, which is how it can tell a move to
    // Cancel from an ordinary move.
    connect(dbedtCodigo, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbedtCodigoExit(p); });
    connect(dbedtCodigo, &vcl::ComboEdit::buttonClicked, this, [this] {
        if (!ConsultaEmpresas({dbedtCodigo}, {QStringLiteral("CODIGO")}, true, 1, pvConsulta, nullptr, nullptr))
            dbedtCodigo->setFocus();
    });
    // While a company is being entered its short name is also its full name until typed apart.
    connect(dbedtNomeRed, &QLineEdit::textEdited, this, [this](const QString& texto) {
        // textEdited comes from typing and not from setText, so loading a record does not
        // overwrite the full name. The enabled code field marks a company still being entered,
        // since the form disables it for a stored one.
        if ((tab.state() == vcl::DataSetState::Insert || tab.state() == vcl::DataSetState::Edit)
            && dbedtCodigo->isEnabled())
            tab.fieldByName(QStringLiteral("NOME")).setValue(texto);
    });

    // Editing the company also puts its settings row in edit, or appends one if the company has
    // none. Inserts take the same step in tabAfterInsert.
    tab.afterEdit = [this](vcl::RecordSet&) { AnexaFolha(); };
    resize(760, 560);
}

TfrmEmpresasCad::~TfrmEmpresasCad() = default;

// Creates the controls of the first page, bound to the company record, then places them row by
// row. The exits connected at the end feed the CAGED address in the settings, so these three
// fields write to both records.
void TfrmEmpresasCad::montaDadosCadastrais(QWidget* pagina)
{
    TMontador m(pagina, &tab);
    dbedtNome = m.edit("dbedtNome", "NOME", 80);
    // The list shows m_logradouros, which is still empty at this point; FormShow fills it.
    dbcboLogradouro = m.lista("dbcboLogradouro", "ID_LOGRADOURO", &m_logradouros);
    dbedtEndereco = m.edit("dbedtEndereco", "ENDERECO", 50);
    dbedtNumero = m.digitos("dbedtNumero", "NUMERO", 5);
    dbedtComplemento = m.edit("dbedtComplemento", "COMPLEMENTO", 15);
    dbedtBairro = m.edit("dbedtBairro", "BAIRRO", 50);
    dbedtDistrito = m.edit("dbedtDistrito", "DISTRITO", 15);
    dbedtSubDist = m.edit("dbedtSubDist", "SUB_DIST", 15);
    // No field name is given, as the edit shows a code while the record stores an id. montaCodigos
    // ties the two through ID_CIDADE. The 0 in the second part of the mask means that its literals
    // are not part of the stored text.
    cbedtCidade = m.codigo("cbedtCidade", QStringLiteral("99\\-99999;0;_"), &edtCidadeDesc, "edtCidadeDesc");
    dbedtEmail = Minusculas(m.edit("dbedtEmail", "E_MAIL", 50, {}, false));  // the one text kept in lower case
    dbedtDDD = m.edit("dbedtDDD", "DDD", 0, QStringLiteral("99;0;_"));
    dbedtTelefone = m.telefone("dbedtTelefone", "TELEFONE");
    dbedtFax = m.telefone("dbedtFax", "FAX");
    dbedtCEP = m.edit("dbedtCEP", "CEP", 0, QStringLiteral("99999\\-999;0;_"));

    m.poe(QStringLiteral("Nome Completo"), dbedtNome, 3); m.quebra();
    m.poe(QStringLiteral("Tipo Logradouro"), dbcboLogradouro); m.poe(QStringLiteral("Endereço"), dbedtEndereco); m.quebra();
    m.poe(QStringLiteral("Número"), dbedtNumero); m.poe(QStringLiteral("Complemento"), dbedtComplemento); m.quebra();
    m.poe(QStringLiteral("Bairro"), dbedtBairro, 3); m.quebra();
    m.poe(QStringLiteral("Distrito"), dbedtDistrito); m.poe(QStringLiteral("Sub-Distrito"), dbedtSubDist); m.quebra();
    m.poeCodigo(QStringLiteral("Cód. Cidade"), cbedtCidade, edtCidadeDesc, 2); m.quebra();
    m.poe(QStringLiteral("E-mail"), dbedtEmail, 3); m.quebra();
    m.poe(QStringLiteral("DDD"), dbedtDDD); m.poe(QStringLiteral("Telefone"), dbedtTelefone); m.quebra();
    m.poe(QStringLiteral("Fax"), dbedtFax); m.poe(QStringLiteral("CEP"), dbedtCEP);
    m.fim();

    connect(dbedtEndereco, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbedtEnderecoExit(p); });
    connect(dbedtNumero, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbedtNumeroExit(p); });
    connect(dbedtBairro, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbedtBairroExit(p); });
}

// Builds the page with the document, the registrations and the activity. The controls belong to
// the company record except the activity name, which is kept in the settings.
void TfrmEmpresasCad::montaComplementos(QWidget* pagina)
{
    TMontador m(pagina, &tab);
    // Labels and stored values run in parallel: the first option stores "1", the second "2", the
    // third "3". The document checks compare against these strings, so a reordered label needs its
    // value moved with it.
    dbrgTipoDoc = m.opcoes("dbrgTipoDoc", "TIPO_DOC", QStringLiteral("Tipo doc."),
                           {QStringLiteral("C.P.F."), QStringLiteral("C.E.I."), QStringLiteral("C.N.P.J.")},
                           {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    lblDocumento = m.rotulo(QStringLiteral("C.N.P.J."), "lblDocumento");
    // This edit has no mask and no field of its own. AjustaDocumento sets the mask from the chosen
    // type, and the exit handler and OK write NUM_DOC by hand, in the form numeroDocumento gives.
    medtDocumento = m.mascara("medtDocumento", {});
    dbedtInscEst = m.edit("dbedtInscEst", "INSC_EST", 20);
    dbedtInscMun = m.edit("dbedtInscMun", "INSC_MUN", 20);
    dbedtOrgao = m.edit("dbedtOrgao", "ORGAO", 50);
    dbedtNumRegOrg = m.edit("dbedtNumRegOrg", "NUMREGORG", 50);
    dbdtDataRegOrg = m.data("dbdtDataRegOrg", "DATAREGORG");
    cbedtCNAE = m.codigo("cbedtCNAE", QStringLiteral("9999\\-9\\/99;0;_"), &edtCNAEDesc, "edtCNAEDesc");
    cbedtCNAEF = m.codigo("cbedtCNAEF", QStringLiteral("9999\\-9\\/99;0;_"), &edtCNAEFDesc, "edtCNAEFDesc");
    // The second activity code is hidden but still created, because montaCodigos registers it like
    // the visible ones.
    cbedtCNAEF->setVisible(false);
    edtCNAEFDesc->setVisible(false);
    // A builder over m_folha is needed for this one field, since the page's own builder binds to
    // the company record.
    dbedtNomeAtividade = TMontador(pagina, nullptr, m_folha).edit("dbedtNomeAtividade", "NOME_ATIVIDADE", 30);
    dbedtPeriodicidade = m.digitos("dbedtPeriodicidade", "PERIODICIDADE", 2);

    m.poe(dbrgTipoDoc, 2); m.poe(lblDocumento, medtDocumento); m.quebra();
    m.poe(QStringLiteral("Inscrição estadual"), dbedtInscEst); m.poe(QStringLiteral("Inscrição municipal"), dbedtInscMun); m.quebra();
    m.poe(QStringLiteral("Órgão"), dbedtOrgao); m.poe(QStringLiteral("Número"), dbedtNumRegOrg); m.quebra();
    m.poe(QStringLiteral("Data"), dbdtDataRegOrg); m.quebra();
    m.poeCodigo(QStringLiteral("C.N.A.E."), cbedtCNAE, edtCNAEDesc, 2); m.quebra();
    m.poeCodigo(QString(), cbedtCNAEF, edtCNAEFDesc, 2); m.quebra();
    m.poe(QStringLiteral(" Atividade Econômica"), dbedtNomeAtividade); m.poe(QStringLiteral("Meses"), dbedtPeriodicidade);
    m.fim();

    // A number typed for one type does not fit the mask of another, so a click on a type empties
    // the edit before the mask changes. With the edit empty numeroDocumento returns nothing, and
    // OK asks for the document again.
    connect(dbrgTipoDoc, &vcl::RadioGroup::itemClicked, this, [this] {
        medtDocumento->clear();
        AjustaDocumento();
    });
    connect(dbrgTipoDoc, &vcl::RadioGroup::onExit, this, [this](QWidget* p) { dbrgTipoDocExit(p); });
    connect(medtDocumento, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { medtDocumentoExit(p); });
}

// Describes each code field to one shared helper: which edit and description it has, which record
// and id field it fills, and which search serves it. Leaving a field and F2 then work alike for
// them. A new code field needs an entry here besides its control on the page.
void TfrmEmpresasCad::montaCodigos()
{
    // Leaving a code checks it with mode 3, F2 searches for what was typed.
    m_codigos = new TCodigosConsulta(this, IBTransaction, bbtnCancela);
    // Passed as a function, not as a value, because dbedtCodigoExit can turn a new company into an
    // existing one while the form is open.
    m_codigos->novo = [this] { return m_novaEmpresa; };
    // A template for the entries below, with the settings record as default target. Codes stored
    // in the company record must replace dataSet with tab, as the city and activity codes do.
    auto novo = [this] {
        TCodigoConsulta c;
        c.dataSet = m_folha;
        c.modoSaida = 3;
        c.flagF2 = true;
        return c;
    };
    TCodigoConsulta cidade = novo();
    cidade.edit = cbedtCidade;
    cidade.descricao = edtCidadeDesc;
    cidade.dataSet = &tab;
    cidade.campoId = QStringLiteral("ID_CIDADE");
    cidade.colunaDescricao = QStringLiteral("NOME");
    cidade.soInclusao = true;
    cidade.consulta = ConsultaDoCodigo(ConsultaCidade);
    cidade.cadastroAuxiliar = CadastroAuxiliarCidade;
    cidade.colunaComplemento = QStringLiteral("UF");
    // Once the city is verified, its name goes to the CAGED city in capitals, cut to 16
    // characters: "Campos dos Goytacazes" becomes "CAMPOS DOS GOYTA". Nothing is written unless
    // the settings row is in edit or insert.
    cidade.verificado = [this] {
        if (folhaEditavel())
            m_folha->fieldByName(QStringLiteral("CAGED_CIDADE")).setValue(vcl::upperLatin1(edtCidadeDesc->text().trimmed()).left(16));
    };
    m_codigos->Adiciona(cidade);

    TCodigoConsulta cnae = novo();
    cnae.edit = cbedtCNAE;
    cnae.descricao = edtCNAEDesc;
    cnae.dataSet = &tab;
    cnae.campoId = QStringLiteral("ID_CNAE");
    cnae.colunaDescricao = QStringLiteral("DESCRICAO");
    cnae.soInclusao = true;
    cnae.consulta = ConsultaDoCodigo(ConsultaCNAE);
    m_codigos->Adiciona(cnae);

    // Copied from the entry above, so it inherits the company record, the description column and
    // the insert rule. What differs is set below; a change to cnae therefore reaches this entry
    // too.
    TCodigoConsulta cnaef = cnae;
    cnaef.edit = cbedtCNAEF;
    cnaef.descricao = edtCNAEFDesc;
    cnaef.campoId = QStringLiteral("ID_CNAEF");
    cnaef.consulta = ConsultaDoCodigo(ConsultaCNAEF);
    m_codigos->Adiciona(cnaef);

    TCodigoConsulta natJur = novo();
    natJur.edit = cbedtNatJur;
    natJur.descricao = edtNatJurDesc;
    natJur.dataSet = m_folha;
    natJur.campoId = QStringLiteral("RAIS_ID_NAT_JUR");
    natJur.colunaDescricao = QStringLiteral("DESCRICAO");
    natJur.soInclusao = true;
    natJur.consulta = ConsultaDoCodigo(ConsultaNatJuridica);
    m_codigos->Adiciona(natJur);

    TCodigoConsulta fgts = novo();
    fgts.edit = cbedtCodRecFGTS;
    fgts.descricao = edtCodRecFGTSDesc;
    fgts.dataSet = m_folha;
    fgts.campoId = QStringLiteral("SEFIP_ID_COD_REC_FGTS");
    fgts.colunaDescricao = QStringLiteral("DESCRICAO");
    fgts.zeros = false;
    fgts.pintaInativo = true;
    fgts.dicaAtivo = QStringLiteral("Código de Recolhimento|Informe o código de recolhimento do F.G.T.S. F2 - Consulta.");
    fgts.dicaInativo = QStringLiteral(
        "Código de Recolhimento|Informe um novo código de recolhimento do F.G.T.S. pois este não esta mais ativo !");
    // The two conditions differ in ativo='S' alone, which separates the full list of codes from
    // those still active. The hints above make the same distinction for the user.
    fgts.consulta = ConsultaOficial("chave=201", "chave=201 and ativo='S'");
    m_codigos->Adiciona(fgts);

    TCodigoConsulta horario = novo();
    horario.edit = cbedtHorario;
    horario.descricao = edtHorarioDesc;
    horario.dataSet = m_folha;
    horario.campoId = QStringLiteral("ID_HORTRAB");
    horario.colunaDescricao = QStringLiteral("DESCRICAO");
    horario.consulta = ConsultaDoCodigo(ConsultaHorarios);
    horario.cadastroAuxiliar = CadastroAuxiliarHorarios;
    m_codigos->Adiciona(horario);

    const std::pair<vcl::ComboEdit*, QLineEdit*> pessoas[] = {{cbedtRespIntegracoes, edtRespIntegracoesDesc},
                                                              {cbedtRespEmpresas, edtRespEmpresasDesc},
                                                              {cbedtRespContatoDirf, edtRespContatoDirfDesc}};
    // Read in step with pessoas: index 0 is the person for integrations, 1 for companies, 2 for
    // the DIRF contact. Changing the order of one array would store a person under the wrong
    // responsibility.
    const QString campos[] = {QStringLiteral("ID_RESP_INTEGRACOES"), QStringLiteral("ID_RESP_EMPRESAS"),
                              QStringLiteral("ID_RESP_CONTATO_DIRF")};
    for (int i = 0; i < 3; ++i) {
        TCodigoConsulta p = novo();
        p.edit = pessoas[i].first;
        p.descricao = pessoas[i].second;
        p.dataSet = m_folha;
        p.campoId = campos[i];
        p.colunaDescricao = QStringLiteral("NOME");
        p.consulta = ConsultaDoCodigo(ConsultaSocContResp);
        p.cadastroAuxiliar = CadastroAuxiliarSocContResp;
        m_codigos->Adiciona(p);
    }

}

// The settings can be written in insert or edit state alone. Handlers that copy address data ask
// this first and skip the copy in any other state.
bool TfrmEmpresasCad::folhaEditavel() const
{
    return m_folha->state() == vcl::DataSetState::Insert || m_folha->state() == vcl::DataSetState::Edit;
}

void TfrmEmpresasCad::codigoExit(vcl::ComboEdit* edit, QWidget* proximo) { m_codigos->Sai(edit, proximo); }

void TfrmEmpresasCad::codigoButtonClick(vcl::ComboEdit* edit) { m_codigos->Escolhe(edit); }

// ---------------------------------------------------------------------------------------------
// Opening, the company's own code, the document

void TfrmEmpresasCad::FormShow()
{
    // The lists read the database the form was given.
    for (vcl::Transaction* t : {&m_trLogradouro, &m_trLayout})
        if (!t->isActive())
            t->setDatabase(IBTransaction.database());
    // The rows are read into m_logradouros and the transaction is committed at once, so it does
    // not stay open while the user works. A failed read gives a message and the form still opens.
    try {
        m_logradourosProvider.open(m_logradouros);
        if (m_trLogradouro.isActive())
            m_trLogradouro.commit();
    } catch (const vcl::DatabaseError&) {
        MessageBox(QStringLiteral("Erro na abertura do arquivo de tipo de logradouro !"), ApplicationTitle(),
                   TMsgIcone::Erro, mbOK, mbOK, this);
    }
    // Handled apart from the street types, so that a failure in one list does not stop the other
    // from loading.
    try {
        m_layoutsProvider.open(m_layouts);
        if (m_trLayout.isActive())
            m_trLayout.commit();
    } catch (const vcl::DatabaseError&) {
        MessageBox(QStringLiteral("Erro na abertura do arquivo de Layout !"), ApplicationTitle(), TMsgIcone::Erro,
                   mbOK, mbOK, this);
    }
    TfrmPadraoCad::FormShow();
    PageControl->setCurrentIndex(pgDados);
    AtualizaCaption();
    // Fills the controls that are not bound to a field, such as the document and the code
    // descriptions, and sets which parts of the form are enabled.
    PreencheTela();

    struct Detalhe {
        bool* flag;
        int pagina;
    };
    // A caller can ask for a detail page by setting its flag before the form is shown. The struct
    // holds a pointer so that the flag itself is cleared and the next opening starts on the first
    // page again. If several flags were set, the last one in this list would win.
    for (const Detalhe& d : {Detalhe{&bPat, pgPAT}, Detalhe{&bContas, pgContas}, Detalhe{&bSimples, pgSimples},
                             Detalhe{&bSalarios, pgSalarios}}) {
        if (*d.flag) {
            PageControl->setCurrentIndex(d.pagina);
            AtualizaCaption();
            *d.flag = false;
            // The constructor made each grid a child of its page, so the parent identifies the
            // grid that belongs to the page just opened.
            for (TGradeDetalhe* g : {grdPAT, grdContas, grdSimples, grdSalarios})
                if (g->parentWidget() == PageControl->widget(d.pagina))
                    g->grade->setFocus();
        }
    }
}

// Brings the screen in line with the current record. It runs when the form opens, when a typed
// code turns out to be a stored company, and after a save that goes on to the next company. It
// also moves the focus, so callers that want another field focused set it afterwards.
void TfrmEmpresasCad::PreencheTela()
{
    const bool nova = registroNovo();
    dbedtCodigo->setEnabled(nova);
    // A stored company has its pages open at once; a new one needs something in the code field
    // first.
    HabilitaPaginas(!nova || !TiraMask(dbedtCodigo->text()).trimmed().isEmpty());
    CarregaDocumento();
    m_codigos->PreencheTodos();
    m_parSefip->Preenche();
    m_parFgts->Preenche();
    AjustaTipoConfiguracao();
    AjustaEstabelecimento();
    AjustaTiposConta(true);
    AtualizaModo();
    if (nova)
        dbedtCodigo->setFocus();
    else
        dbedtNomeRed->setFocus();
}

void TfrmEmpresasCad::HabilitaPaginas(bool on)
{
    PageControl->setEnabled(on);
}

void TfrmEmpresasCad::AtualizaCaption()
{
    const int i = PageControl->currentIndex();
    // currentIndex is -1 when no page is selected, and the bounds test keeps the old caption then.
    if (i >= 0 && i < nomesPaginas().size())
        setWindowTitle(QStringLiteral("Cadastro de Empresas - [") + nomesPaginas()[i] + QLatin1Char(']'));
}

// Prepares a new company. The id of -1 is a placeholder that the hook in the constructor replaces
// when the record is applied, and "3" preselects C.N.P.J. as document type. The settings row is
// appended now so that its fields can be typed into from the start.
void TfrmEmpresasCad::tabAfterInsert()
{
    m_novaEmpresa = true;
    tab.fieldByName(QStringLiteral("ID_EMPRESA")).setValue(qint64(-1));
    tab.fieldByName(QStringLiteral("TIPO_DOC")).setValue(QStringLiteral("3"));
    AnexaFolha();
    dbedtCodigo->setEnabled(true);
}

// Makes sure the settings row can be written: it appends one if the set is empty and edits the
// existing one otherwise. A call while the row is already in insert or edit does nothing, so
// repeated calls do no harm. A failure is reported and swallowed, leaving the set as it was; OK
// therefore checks for an empty set before it saves.
void TfrmEmpresasCad::AnexaFolha()
{
    vcl::RecordSet& f = *m_folha;
    if (f.state() != vcl::DataSetState::Browse)
        return;
    // Kept from before the attempt, because the message in the catch must say which of the two
    // operations failed.
    const bool vazia = f.isEmpty();
    try {
        if (vazia)
            f.append();
        else
            f.edit();
    } catch (const std::exception&) {
        MessageBox(vazia ? QStringLiteral("Erro ao tentar incluir informações referente a folha. Tabela: "
                                          "GE_EMPRESAS_FOLHA !")
                         : QStringLiteral("Erro ao tentar editar informações referente a folha. Tabela: "
                                          "GE_EMPRESAS_FOLHA !"),
                   ApplicationTitle(), TMsgIcone::Erro, mbOK, mbOK, this);
    }
}

// Decides what the typed code means. An empty, zero or non-numeric code is refused, a free code
// opens the pages for a new company, and a code already stored moves the form to that company.
void TfrmEmpresasCad::dbedtCodigoExit(QWidget* proximo)
{
    // On the way to Cancel the code is not checked, as otherwise a bad code would hold the user in
    // the field. The other two conditions skip the check when no code is being entered.
    if (tab.state() == vcl::DataSetState::Browse || proximo == bbtnCancela || !dbedtCodigo->isEnabled())
        return;
    const QString digitado = TiraMask(dbedtCodigo->text()).trimmed();
    if (digitado.isEmpty()) {
        HabilitaPaginas(false);
        RecusaCodigo(dbedtCodigo, QString(), this);  // says why; Shift+Tab goes back
        return;
    }
    // Codes are stored with leading zeros: "12" becomes "0012". The text "0" becomes "0000" and is
    // refused below, where toLongLong also gives 0 for anything that is not a number.
    const QString codigo = Strzero(digitado, LarguraCodigoEmpresa);
    tab.fieldByName(QStringLiteral("CODIGO")).setText(codigo);
    if (codigo.toLongLong() == 0) {
        MsgAviso(QStringLiteral("Código inválido!"), this);
        dbedtCodigo->setFocus();
        return;
    }
    if (ConsultaEmpresas({dbedtCodigo}, {QStringLiteral("CODIGO")}, false, 3, pvVerifica, &Datalink, nullptr)) {
        HabilitaPaginas(true);
        // The edit state after the search is the sign that a stored company was loaded in place of
        // the new record.
        if (tab.state() == vcl::DataSetState::Edit) {
            // An existing company typed into a new one: the form edits that company now.
            m_novaEmpresa = false;
            PreencheTela();
            // These lines follow PreencheTela because it sets the focus itself; the last setFocus
            // is the one that counts. The code is locked, since it is the key of the stored
            // company.
            dbedtCodigo->setEnabled(false);
            PageControl->setCurrentIndex(pgDados);
            dbedtNome->setFocus();
        }
        return;
    }
    HabilitaPaginas(true);
}

void TfrmEmpresasCad::AjustaDocumento()
{
    // A type that is not in the table gives a null pointer, and the previous mask and label then
    // stay.
    if (const TTipoDocumento* tipo = TipoDocumento(dbrgTipoDoc->value())) {
        medtDocumento->setEditMask(tipo->mascara);
        lblDocumento->setText(tipo->rotulo);
    }
}

void TfrmEmpresasCad::CarregaDocumento()
{
    // The mask must be set before the text, so that the number is laid out by the mask of its own
    // type.
    AjustaDocumento();
    const vcl::Field* doc = tab.findField(QStringLiteral("NUM_DOC"));
    const QString numero = doc ? doc->asString().trimmed() : QString();
    medtDocumento->setFieldText(numero);
    // What is stored was let through before.
    m_documento.Aceita(dbrgTipoDoc->value(), numero);
}

// The document number as it is to be stored: digits alone, without the mask. For C.E.I., or when
// no type is chosen, it is cut or zero-filled to 12 digits, so "1234567" gives "000001234567". An
// empty edit stays empty instead of turning into twelve zeros, which lets callers test for a
// missing number.
QString TfrmEmpresasCad::numeroDocumento() const
{
    const QString numero = ApenasNumerosStr(TiraMask(medtDocumento->text()).trimmed());
    const QString tipo = dbrgTipoDoc->value();
    if (!numero.isEmpty() && (tipo == QLatin1String("2") || tipo.isEmpty()))
        return Strzero(numero.left(12), 12);
    return numero;
}

void TfrmEmpresasCad::dbrgTipoDocExit(QWidget* proximo)
{
    if (proximo == bbtnCancela)
        return;
    AjustaDocumento();
}

// Checks the number when the field is left, offers the probable one if the check fails, and writes
// the result to NUM_DOC. An empty field passes here without a message; OK is where it gets
// refused.
void TfrmEmpresasCad::medtDocumentoExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || tab.state() == vcl::DataSetState::Browse)
        return;
    const QString digitado = TiraMask(medtDocumento->text()).trimmed();
    if (digitado.isEmpty())
        return;
    const QString tipo = dbrgTipoDoc->value();
    QString numero = ApenasNumerosStr(digitado);
    QString provavel;
    bool certo = false;
    QString primeiraLinha = QStringLiteral("Número do documento inválido !");
    if (tipo == QLatin1String("2") || tipo.isEmpty()) {
        // The number is brought to 12 digits before the check, in the same form numeroDocumento
        // returns. Otherwise OK would compare a different string with the one accepted here.
        numero = Strzero(numero.left(12), 12);
        medtDocumento->setFieldText(numero);
        certo = CalculaCEI(numero, provavel);
        primeiraLinha = QStringLiteral("Número do C.E.I. inválido !");
    } else {
        // A C.P.F. has 9 digits before its two check digits and a C.N.P.J. has 12. With 8 or 11
        // digits the base number itself is incomplete, so the user goes back to the field before
        // any check is made.
        if (tipo == QLatin1String("1") && numero.size() < 9) {
            MsgInformacao(QStringLiteral("A quantidade de dígitos do CPF deve ser superior a 9"), this);
            medtDocumento->setFocus();
            return;
        }
        if (tipo == QLatin1String("3") && numero.size() < 12) {
            MsgInformacao(QStringLiteral("A quantidade de dígitos do CNPJ deve ser superior a 12"), this);
            medtDocumento->setFocus();
            return;
        }
        certo = CalculaCnpjCpf(numero, provavel);
    }
    if (!certo) {
        const QString texto = primeiraLinha + QLatin1Char('\n') + LinhaProvavel(numero, provavel)
            + QLatin1Char('\n') + QStringLiteral("Deseja corrigir ?");
        // Yes replaces the typed number by the probable one, or returns to the field without
        // storing if none was found. No keeps the number as typed, and the code goes on to store
        // it.
        if (MessageBox(texto, ApplicationTitle(), TMsgIcone::Pergunta, mbYes | mbNo, mbYes, this) == mbYes) {
            // Corrected: the probable number takes the place of the typed one.
            if (provavel.isEmpty()) {
                medtDocumento->setFocus();
                return;
            }
            numero = provavel;
            medtDocumento->setFieldText(numero);
        }
    }
    // Recorded even when the user kept a number that failed the check, because OK asks m_documento
    // about it instead of checking the digits again.
    m_documento.Aceita(tipo, numero);
    tab.fieldByName(QStringLiteral("NUM_DOC")).setValue(numero);
    // The result is not needed here: if the user wants to correct the number, the call has already
    // moved the focus back to it.
    ConfereDocumentoDeOutraEmpresa();
}

// Looks for other companies with the same document and returns true if the user chooses to correct
// it, which stops OK. Choosing to keep it is remembered as type and number together, so leaving
// the field and pressing OK ask once between them. Another type or number is asked about anew.
bool TfrmEmpresasCad::ConfereDocumentoDeOutraEmpresa()
{
    const TTipoDocumento* tipo = TipoDocumento(dbrgTipoDoc->value());
    const QString numero = numeroDocumento();
    if (!tipo || numero.isEmpty() || m_documentoMantido == tipo->valor + u'|' + numero)
        return false;
    const vcl::Field* id = tab.findField(QStringLiteral("ID_EMPRESA"));
    // The company's own id is handed over with the search so that a stored company can be told
    // from the others. A new one has no real id and uses -1.
    const qint64 propria = id && !id->isNull() ? id->asInt64() : qint64(-1);
    QStringList outras;
    {
        // The search has a transaction of its own, read-only and ended with this block, so none
        // stays open while the question below waits for an answer.
        vcl::Transaction tr(IBTransaction.database());
        tr.setReadOnly(true);
        outras = EmpresasComDocumento(tr, tipo->valor, numero, propria);
        tr.commit();
    }
    if (outras.isEmpty())
        return false;
    if (MsgPergunta(QStringLiteral("O %1 %2 já é da empresa %3.\rUm estabelecimento se cadastra uma vez: os arquivos o "
                                   "declarariam duas vezes.\rDeseja corrigir ?")
                        .arg(tipo->rotulo, DocumentoFormatado(tipo->valor, numero), outras.join(QStringLiteral(", empresa "))),
                    this)) {
        // Order matters: a control on a disabled or hidden page cannot take the focus, so the
        // pages are enabled and the right one selected first.
        HabilitaPaginas(true);
        PageControl->setCurrentIndex(pgComplementos);
        medtDocumento->setFocus();
        return true;
    }
    m_documentoMantido = tipo->valor + u'|' + numero;
    return false;
}

// ---------------------------------------------------------------------------------------------
// The CAGED address follows the address of the first page

void TfrmEmpresasCad::dbedtEnderecoExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || !folhaEditavel())
        return;
    // The outer trim removes the joining blank when either part is empty: "Rua" and "das Flores"
    // give "Rua das Flores", and without a street type the result is "das Flores".
    const QString rua = (dbcboLogradouro->currentText().trimmed() + QLatin1Char(' ') + dbedtEndereco->text().trimmed())
                            .trimmed();
    m_folha->fieldByName(QStringLiteral("CAGED_ENDER")).setValue(rua.left(40));
}

void TfrmEmpresasCad::dbedtNumeroExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || !folhaEditavel())
        return;
    // The street is put together again from the edits instead of being read from CAGED_ENDER, so
    // leaving the number twice does not append it twice.
    QString rua = (dbcboLogradouro->currentText().trimmed() + QLatin1Char(' ') + dbedtEndereco->text().trimmed())
                      .trimmed();
    const QString numero = dbedtNumero->text().trimmed();
    if (!numero.isEmpty())
        rua += QStringLiteral(", ") + numero;
    // The cut to 40 characters comes after the number is joined: "Rua das Flores" and "120" give
    // "Rua das Flores, 120", while a very long street can push the number out.
    m_folha->fieldByName(QStringLiteral("CAGED_ENDER")).setValue(rua.left(40));
}

void TfrmEmpresasCad::dbedtBairroExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || !folhaEditavel())
        return;
    // The CAGED district holds 20 characters here, so a longer name is cut in the settings while
    // the company record keeps its own value.
    m_folha->fieldByName(QStringLiteral("CAGED_BAIRRO")).setValue(dbedtBairro->text().trimmed().left(20));
}

// ---------------------------------------------------------------------------------------------
// OK

bool TfrmEmpresasCad::bbtnOkClick()
{
    vcl::RecordSet& f = *m_folha;
    // Reads the settings record, not the controls. A field that does not exist counts as empty, as
    // do null and blanks.
    auto vazio = [&](const QString& campo) {
        const vcl::Field* c = f.findField(campo);
        return !c || c->isNull() || c->asString().trimmed().isEmpty();
    };
    // Errors are collected and shown together, so the user sees them in one go. A page of -1
    // stands for a field in the header, outside the pages.
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (TiraMask(dbedtCodigo->text()).trimmed().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Código."), -1, dbedtCodigo);
    else if (m_novaEmpresa)
        ChecaCodigoNovo(erros, QStringLiteral("Código."), -1, dbedtCodigo, QStringLiteral("CODIGO"),
                        LarguraCodigoEmpresa, true);
    if (dbedtNomeRed->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Nome abreviado."), -1, dbedtNomeRed);
    if (dbedtNome->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Nome completo."), pgDados, dbedtNome);
    // the establishment's address: every statutory file declares its street and district
    if (!EnderecoInformado(dbedtEndereco->text()))
        SetaErroBotaoOk(erros, QStringLiteral("Endereço."), pgDados, dbedtEndereco);
    if (!EnderecoInformado(dbedtBairro->text()))
        SetaErroBotaoOk(erros, QStringLiteral("Bairro."), pgDados, dbedtBairro);
    // A code typed but never looked up (left towards Cancel) has no city behind it.
    if (TiraMask(cbedtCidade->text()).trimmed().isEmpty() || tab.fieldByName(QStringLiteral("ID_CIDADE")).isNull())
        SetaErroBotaoOk(erros, QStringLiteral("Cód. Cidade."), pgDados, cbedtCidade);
    if (CepIncompleto(dbedtCEP))
        SetaErroBotaoOk(erros, QStringLiteral("CEP (8 dígitos)."), pgDados, dbedtCEP);
    // With no known document type this whole check is skipped. Otherwise the number must be
    // present and valid, and NUM_DOC is brought up to date, because the edit is not bound and may
    // have been left towards Cancel without storing.
    if (const TTipoDocumento* tipo = TipoDocumento(dbrgTipoDoc->value())) {
        const QString numero = numeroDocumento();
        if (numero.isEmpty() || !m_documento.Valido(tipo->valor, numero))
            SetaErroBotaoOk(erros, QStringLiteral("Documento ") + tipo->rotulo, pgComplementos, medtDocumento);
        else if (tab.fieldByName(QStringLiteral("NUM_DOC")).asString() != numero)
            tab.fieldByName(QStringLiteral("NUM_DOC")).setValue(numero);
    }
    // An empty date is allowed; one that is half typed or impossible is not.
    if (!dbdtDataRegOrg->isEmptyDate() && !dbdtDataRegOrg->isValidDate())
        SetaErroBotaoOk(erros, QStringLiteral("Data."), pgComplementos, dbdtDataRegOrg);
    if (vazio(QStringLiteral("RAIS_MES_DATABASE")))
        SetaErroBotaoOk(erros, QStringLiteral("Mês dissídio."), pgGoverno, dbcboMesDissidio);
    if (vazio(QStringLiteral("SAL_MENSAL_TIPO")))
        SetaErroBotaoOk(erros, QStringLiteral("Salário mensalista."), pgFolha, dbrgSalMensal);
    if (vazio(QStringLiteral("TIPO_REGIME")))
        SetaErroBotaoOk(erros, QStringLiteral("Tipo de regime."), pgFolha, dbrgTipoRegime);
    if (vazio(QStringLiteral("ARRED_TIPO")))
        SetaErroBotaoOk(erros, QStringLiteral("Tipo de arredondamento."), pgFolha, dbrgArredTipo);
    if (vazio(QStringLiteral("ARRED_ADTO")))
        SetaErroBotaoOk(erros, QStringLiteral("Tipo de arredondamento adiantamento."), pgFolha, dbcboArredAdto);
    if (!dbdtDataEncerramento->isEmptyDate() && !dbdtDataEncerramento->isValidDate())
        SetaErroBotaoOk(erros, QStringLiteral("Data encerramento."), pgFolha, dbdtDataEncerramento);
    // The account type is required once an integration layout has been chosen, and may stay empty
    // without one.
    if (!vazio(QStringLiteral("ID_LAYOUTEC")) && vazio(QStringLiteral("INT_TIPO_CONTA")))
        SetaErroBotaoOk(erros, QStringLiteral("Tipo de Conta."), pgGeral, dbrgTipoConta);
    if (!erros.vazia()) {
        // The pages stay locked until a code is accepted; an error on a page opens them.
        HabilitaPaginas(true);
        ExibeErrosBotaoOk(erros, PageControl, this);
        return false;
    }

    // Asked after the field checks, so the user is not questioned about a form that would be
    // refused anyway. Nothing has been posted yet, and the form can simply stay open.
    if (ConfereDocumentoDeOutraEmpresa())
        return false;
    // The calculation joins every company to its settings row: no company is stored without it.
    AnexaFolha();
    const QString erroFolha = QStringLiteral("Erro na gravação das informações referente a folha. Tabela: GE_EMPRESA_FOLHA");
    try {
        // Ends the pending edit of the settings so that the row is part of what the base form
        // applies.
        f.checkBrowseMode();
    } catch (const std::exception&) {
        // What the user typed stays on the form to be fixed.
        MessageBox(erroFolha, ApplicationTitle(), TMsgIcone::Erro, mbOK, mbOK, this);
        return false;
    }
    // AnexaFolha reports a failed append but does not stop, so the set can still be empty here.
    // This test keeps a company from being stored without settings.
    if (f.isEmpty()) {
        MessageBox(erroFolha, ApplicationTitle(), TMsgIcone::Erro, mbOK, mbOK, this);
        return false;
    }

    // The company, its settings and its detail lines in one apply of the form's transaction;
    // a refused row rolls everything back and the form keeps what was typed.
    if (!TfrmPadraoCad::bbtnOkClick()) {
        // The settings left edit state above, and after a refused save they are put back into it
        // so that the user can go on typing.
        AnexaFolha();
        return false;
    }
    // A form that is closing or already accepted needs no preparation for another record.
    if (!isVisible() || result() == QDialog::Accepted)
        return true;
    // Continuous entry: the next company.
    PageControl->setCurrentIndex(pgDados);
    // PreencheTela works on the record that is now current. The code is then enabled and focused
    // explicitly, since the next company starts with it.
    PreencheTela();
    dbedtCodigo->setEnabled(true);
    dbedtCodigo->setFocus();
    AtualizaCaption();
    return true;
}

// The base form decides whether to close. If the form stays open, the focus goes to the code while
// that can still be typed, and otherwise to the full name, because a disabled edit cannot take it.
bool TfrmEmpresasCad::FormCloseQuery()
{
    const bool fecha = TfrmPadraoCad::FormCloseQuery();
    if (!fecha) {
        if (dbedtCodigo->isEnabled())
            dbedtCodigo->setFocus();
        else
            dbedtNome->setFocus();
    }
    return fecha;
}
