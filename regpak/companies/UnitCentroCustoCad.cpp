/*
 * Edits one cost centre and its GPS lines, a nested set written together with it. The constructor
 * builds both pages; FormShow prepares the record, gives a new one its defaults and ends in
 * mostraRegistro, which fills the controls not bound to a field. Exit handlers check the code and
 * the document as the user moves on; bbtnOkClick checks the record as a whole, copies document
 * type and number into it and saves. After an ordinary save FormShow runs again for the next cost
 * centre, so whatever it calls must bear being repeated.
 */
#include "companies/UnitCentroCustoCad.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>

#include <functional>

#include "Mensagens.h"
#include "companies/UnitCentroCustoDlgAux.h"
#include "companies/UnitMesAno13.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "core/GlobalDataModule.h"
#include "forms/UnitMontador.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitPadraoCodigos.h"
#include "helpers/UnitFuncoes.h"
#include "helpers/UnitFuncoesEdit.h"
#include "lookups/UnitCodigosConsulta.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

// The quick-add hub opens forms by their registered class; without the registration it makes no
// offer.
FOLHA_REGISTRA_CLASSE(TfrmCentroCustoCad, "Cadastro de Centro de Custo", Empresas);

namespace {
// Three, three and four digits: the ten that dbedtCodigoExit and bbtnOkClick use as the width of
// the code.
const QString MascaraCodigo = QStringLiteral("999\\.999\\.9999;0;_");
// These follow the order of the addTab calls in the constructor and also tell the error list which
// page to open.
constexpr int PaginaDados = 0;
constexpr int PaginaGPS = 1;
}  // namespace


// The table's id is read under the name id_custo, the name that the link to the GPS lines, the key
// fields and the id hook all use.
QString TfrmCentroCustoCad::SqlPadrao()
{
    return QStringLiteral("select id as id_custo,id_empresa,c_custo,nome,endereco,bairro,id_cidade,cep,ddd,telefone,"
                          "tipo_doc,num_doc,id_fpas,id_cod_gps,tomador,id_cod_fgts,periodicidade,id_logradouro,"
                          "nome_sefip from fp_centro_custo");
}

// The street-type list has a transaction of its own, on the general database until
// DefineBancoDadosAuxiliar gives it another one.
TfrmCentroCustoCad::TfrmCentroCustoCad(QWidget* parent)
    : TfrmPadraoCad(parent), m_trLogradouro(GlobalDataModule.IBGeral), m_logradourosProvider(m_trLogradouro)
{
    setWindowTitle(QStringLiteral("Cadastro de Centro de Custo - [Dados Cadastrais]"));
    IdEmpresaCusto = iIDEmp;
    // Never shown: it gives the code lookup a control holding the company id, to stand beside the
    // code as the second search value.
    m_idEmpresa = new QLabel(this);
    m_idEmpresa->hide();

    // The GPS lines are a nested set of the cost centre, applied with it under the id drawn for it.
    tab.addDataSetField(QStringLiteral("GPS"));
    tabGPS = &tab.detail(QStringLiteral("GPS"));
    vcl::DataSetProvider& gps = DataSetProvider.addDetail(QStringLiteral("GPS"), QStringLiteral("ID_CUSTO"),
                                                          QStringLiteral("ID_CUSTO"));
    gps.setSelectSql(QStringLiteral("select id_empresa, id_custo, data, sequencia, valor, aliq_rec_nf, per_inicial, "
                                    "per_final, observacao, flag_data_13, flag_per_inicial_13, flag_per_final_13 "
                                    "from fp_centro_custo_gps where id_custo = :ID_CUSTO order by data"));
    gps.setUpdateTable(QStringLiteral("FP_CENTRO_CUSTO_GPS"));
    gps.setKeyFields(QStringLiteral("ID_EMPRESA;ID_CUSTO;DATA;SEQUENCIA"));
    DataSetProvider.setUpdateTable(QStringLiteral("FP_CENTRO_CUSTO"));
    DataSetProvider.setKeyFields(QStringLiteral("ID_CUSTO"));
    // Gives new rows their real id while they are being applied. A new cost centre carries -1, so
    // level 0 draws a number, say 57, and keeps it in m_idSorteado; its new GPS lines, also below
    // 1, then receive the same 57. A row that already has an id, such as 12, is left alone. This
    // relies on the cost centre being handled before its lines.
    DataSetProvider.beforeUpdateRecord = [this](vcl::UpdateRecord& r) {
        if (r.kind() != vcl::UpdateKind::Insert || r.value(QStringLiteral("ID_CUSTO")).toLongLong() >= 1)
            return;
        if (r.level() == 0)
            m_idSorteado = vcl::generatorValue(r.transaction(), QStringLiteral("gen_fp_centro_custo_id"));
        r.setValue(QStringLiteral("ID_CUSTO"), m_idSorteado);
    };
    Datalink.SetSQL(SqlPadrao());
    // Two key columns need two values, in the same order; both empty stand for a new record.
    Datalink.GetKeyParams() = QStringList{QStringLiteral("c_custo"), QStringLiteral("id_empresa")};
    Datalink.GetKeyParamsValues() = QStringList{QString(), QString()};
    m_logradourosProvider.setSelectSql(QStringLiteral("SELECT ID, DESCRICAO FROM GE_LOGRADOURO ORDER BY DESCRICAO"));

    TMontador cabecalho(pnlCampos, nullptr, &tab);
    dbedtCodigo = Largura(cabecalho.chave("dbedtCodigo", "C_CUSTO", MascaraCodigo), 120);
    dbedtNome = cabecalho.edit("dbedtNome", "NOME", 35);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Código"), pnlCampos));
    topo->addWidget(dbedtCodigo);
    topo->addWidget(new QLabel(QStringLiteral("Nome"), pnlCampos));
    topo->addWidget(dbedtNome, 1);
    layoutCampos()->addLayout(topo);

    PageControl = comNome(new QTabWidget(pnlCampos), "PageControl");
    tsheetDadosCadastrais = comNome(new QWidget(PageControl), "tsheetDadosCadastrais");
    tsheetGPS = comNome(new QWidget(PageControl), "tsheetGPS");
    PageControl->addTab(tsheetDadosCadastrais, QStringLiteral("&Dados Cadastrais"));
    PageControl->addTab(tsheetGPS, QStringLiteral("&G.P.S."));
    layoutCampos()->addWidget(PageControl, 1);
    SetPaginasEnter(PageControl);
    montaDados(tsheetDadosCadastrais);
    montaGPS(tsheetGPS);

    connect(PageControl, &QTabWidget::currentChanged, this, [this](int p) { PageControlChange(p); });
    connect(dbedtCodigo, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbedtCodigoExit(p); });
    // The button brings back just the code. The check, and the loading of an existing record,
    // belong to dbedtCodigoExit.
    connect(dbedtCodigo, &vcl::ComboEdit::buttonClicked, this, [this] {
        ConsultaCentroCusto({dbedtCodigo}, {QStringLiteral("C_CUSTO")}, true, 1, pvConsulta, nullptr, nullptr,
                            IdEmpresaCusto);
    });
    tab.afterOpen = [this](vcl::RecordSet&) {
        // A line repeats neither competence nor sequence of its cost centre.
        tabGPS->addIndex({QStringLiteral("chave_idx"), {QStringLiteral("id_empresa;id_custo;data;sequencia")}, true,
                          false, {}});
    };
    resize(760, 560);
}

TfrmCentroCustoCad::~TfrmCentroCustoCad() = default;

// Must be called before the form is shown, because FormShow opens the street-type list first of
// all.
void TfrmCentroCustoCad::DefineBancoDadosAuxiliar(vcl::Database& banco) { m_trLogradouro.setDatabase(banco); }

void TfrmCentroCustoCad::montaDados(QWidget* pagina)
{
    // Controls made with a column name are bound to the record. The code edits, the document type
    // and the document number are not: the first go through m_codigos, the other two through
    // mostraRegistro and bbtnOkClick.
    TMontador m(pagina, &tab);
    dbcboLogradouro = m.lista("dbcboLogradouro", "ID_LOGRADOURO", &m_logradouros);
    dbedtEndereco = m.edit("dbedtEndereco", "ENDERECO", 30);
    dbedtBairro = m.edit("dbedtBairro", "BAIRRO", 20);
    cbeCodigoCidade = Largura(m.codigo("cbeCodigoCidade", QStringLiteral("99\\-99999;0;_"), &edtCidade, "edtCidade"), 90);
    dbedtCEP = m.edit("dbedtCEP", "CEP", 0, QStringLiteral("99\\.999\\-999;0;_"));
    dbedtDDD = Largura(m.edit("dbedtDDD", "DDD", 3), 50);
    dbedtTelefone = m.telefone("dbedtTelefone", "TELEFONE");
    cboTipoDoc = new QComboBox(pagina);
    cboTipoDoc->setObjectName(QStringLiteral("cboTipoDoc"));
    // The items keep the order of TiposDocumento, since the other methods use the combo's index to
    // pick the entry from that list.
    for (const TTipoDocumento& t : TiposDocumento())
        cboTipoDoc->addItem(t.rotulo);
    // The initial item, the label below and the mask of the document edit must all mean the same
    // entry, number 2.
    cboTipoDoc->setCurrentIndex(2);
    lblDocumento = m.rotulo(QStringLiteral("C.N.P.J."));
    medtDocumento = m.mascara("medtDocumento", TiposDocumento()[2].mascara);
    cbeCodigoFPAS = Largura(m.codigo("cbeCodigoFPAS", QStringLiteral("999\\-999;0;_"), &edtFPAS, "edtFPAS"), 80);
    cbeCodigoGPS = Largura(m.codigo("cbeCodigoGPS", {}, &edtGPS, "edtGPS"), 70);
    cbeCodigoFGTS = Largura(m.codigo("cbeCodigoFGTS", {}, &edtFGTS, "edtFGTS"), 70);
    // Up to four digits for GPS and three for FGTS. The pattern also accepts an empty text, so a
    // code can be erased.
    for (auto [e, tamanho] : {std::pair{cbeCodigoGPS, 4}, std::pair{cbeCodigoFGTS, 3}}) {
        e->setMaxLength(tamanho);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
    }
    dbedtPeriodicidade = Largura(m.digitos("dbedtPeriodicidade", "PERIODICIDADE", 5), 60);
    // Sim is item 0 and stores S; the code that tests itemIndex() == 0 depends on that order.
    dbgrpTomador = m.opcoes("dbgrpTomador", "TOMADOR", QStringLiteral(" Tomador/Obra"),
                            {QStringLiteral("&Sim"), QStringLiteral("&Não")}, {QStringLiteral("S"), QStringLiteral("N")});
    Label3 = m.rotulo(QStringLiteral("Nome SEFIP"));
    DBEDTSEFIP = m.edit("DBEDTSEFIP", "NOME_SEFIP", 35);

    m.poe(QStringLiteral("Logradouro"), dbcboLogradouro); m.poe(QStringLiteral("Endereço"), dbedtEndereco); m.quebra();
    m.poe(QStringLiteral("Bairro"), dbedtBairro); m.poe(QStringLiteral("CEP"), dbedtCEP); m.quebra();
    m.poeCodigo(QStringLiteral("Cód. Cidade"), cbeCodigoCidade, edtCidade, 2); m.quebra();
    m.poe(QStringLiteral("DDD"), dbedtDDD); m.poe(QStringLiteral("Telefone"), dbedtTelefone); m.quebra();
    m.poe(QStringLiteral("Tipo Doc."), cboTipoDoc); m.poe(lblDocumento, medtDocumento); m.quebra();
    m.poeCodigo(QStringLiteral("Cód. F.P.A.S."), cbeCodigoFPAS, edtFPAS, 2); m.quebra();
    m.poeCodigo(QStringLiteral("Cód. G.P.S."), cbeCodigoGPS, edtGPS, 2); m.quebra();
    m.poeCodigo(QStringLiteral("Cód. F.G.T.S."), cbeCodigoFGTS, edtFGTS, 2); m.quebra();
    m.poe(QStringLiteral("Periodicidade"), dbedtPeriodicidade); m.quebra();
    m.poe(dbgrpTomador, 2); m.poe(Label3, DBEDTSEFIP);
    m.fim();
    m.grade()->setColumnStretch(3, 1);

    m_codigos = new TCodigosConsulta(this, IBTransaction, bbtnCancela);
    // The parts shared by all four codes: the edit shows the code, the read-only text its
    // description, and the named field of the record keeps the id.
    auto novo = [this](vcl::ComboEdit* edit, QLineEdit* descricao, const char* campoId, const char* colunaDescricao) {
        TCodigoConsulta c;
        c.edit = edit;
        c.descricao = descricao;
        c.dataSet = &tab;
        c.campoId = QString::fromLatin1(campoId);
        c.colunaDescricao = QString::fromLatin1(colunaDescricao);
        c.flagF2 = true;
        return c;
    };
    TCodigoConsulta cidade = novo(cbeCodigoCidade, edtCidade, "ID_CIDADE", "NOME");
    cidade.colunaComplemento = QStringLiteral("UF");
    cidade.consulta = ConsultaDoCodigo(ConsultaCidade);
    // A typed city code that does not exist can be registered on the spot; the FPAS code below has
    // such a callback too, the two official lists have none.
    cidade.cadastroAuxiliar = CadastroAuxiliarCidade;
    m_codigos->Adiciona(cidade);
    TCodigoConsulta fpas = novo(cbeCodigoFPAS, edtFPAS, "ID_FPAS", "DESCRICAO");
    fpas.consulta = ConsultaDoCodigo(ConsultaFPAS);
    fpas.cadastroAuxiliar = CadastroAuxiliarFPAS;
    m_codigos->Adiciona(fpas);
    // GPS and FGTS codes of the official lists: a stored code shows even when retired (in red); a
    // typed or picked one must be active.
    auto oficial = [&](vcl::ComboEdit* edit, QLineEdit* descricao, const char* campoId, TTextoSQL todos,
                       TTextoSQL ativos, const char* nome) {
        TCodigoConsulta c = novo(edit, descricao, campoId, "DESCRICAO");
        c.consulta = ConsultaOficial(todos, ativos);
        const QString n = QString::fromUtf8(nome);
        c.naoCadastrado = QStringLiteral("Código de %1 não cadastrado").arg(n);
        c.pintaInativo = true;
        c.dicaAtivo = QStringLiteral("Código do %1|Informe o código do %1 F2 - Consulta.").arg(n);
        c.dicaInativo =
            QStringLiteral("Código do %1|Informe um novo código do %1, pois este não esta mais ativo ! F2 - Consulta.").arg(n);
        m_codigos->Adiciona(c);
    };
    oficial(cbeCodigoGPS, edtGPS, "ID_COD_GPS", "chave=4", "chave=4 and ativo='S'", "G.P.S.");
    oficial(cbeCodigoFGTS, edtFGTS, "ID_COD_FGTS", "chave=201", "chave=201 and ativo='S'", "F.G.T.S.");

    // The signal activated comes from a choice by the user and not from setCurrentText. With
    // currentIndexChanged, mostraRegistro would set off cboTipoDocChange and wipe the stored
    // number while showing it.
    connect(cboTipoDoc, &QComboBox::activated, this, [this] { cboTipoDocChange(); });
    connect(medtDocumento, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { medtDocumentoExit(p); });
    connect(dbgrpTomador, &vcl::RadioGroup::itemClicked, this, [this] {
        dbgrpTomadorClick();
        dbedtNome->setFocus();
    });
    // The rule is applied again on leaving the group, unless the user is heading for Cancel or
    // nothing is being edited.
    connect(dbgrpTomador, &vcl::RadioGroup::onExit, this, [this](QWidget* p) {
        if (p != bbtnCancela && tab.state() != vcl::DataSetState::Browse)
            dbgrpTomadorClick();
    });
}

void TfrmCentroCustoCad::montaGPS(QWidget* pagina)
{
    auto* v = new QVBoxLayout(pagina);
    // These three texts exist only in memory. Each is worked out from a date and its flag, so the
    // select of the GPS lines has to keep both columns of each pair.
    tabGPS->addCalculatedField(QStringLiteral("COMPETENCIA"), vcl::FieldType::String, 7);
    tabGPS->addCalculatedField(QStringLiteral("PERIODO_INICIAL"), vcl::FieldType::String, 7);
    tabGPS->addCalculatedField(QStringLiteral("PERIODO_FINAL"), vcl::FieldType::String, 7);
    tabGPS->onCalcFields = [](vcl::RecordSet& rs) {
        auto mes = [&rs](const char* data, const char* flag) {
            return TMesAno::DaData(rs.fieldByName(QString::fromLatin1(data)).asDate(),
                                   rs.fieldByName(QString::fromLatin1(flag)).asString())
                .texto();
        };
        rs.fieldByName(QStringLiteral("COMPETENCIA")).setValue(mes("DATA", "FLAG_DATA_13"));
        rs.fieldByName(QStringLiteral("PERIODO_INICIAL")).setValue(mes("PER_INICIAL", "FLAG_PER_INICIAL_13"));
        rs.fieldByName(QStringLiteral("PERIODO_FINAL")).setValue(mes("PER_FINAL", "FLAG_PER_FINAL_13"));
    };
    tabGPS->afterOpen = [](vcl::RecordSet& rs) {
        // Everything is hidden first and six columns are shown again, so a column added to the
        // select stays out of the grid until it is listed here.
        for (int i = 0; i < rs.fieldCount(); ++i)
            rs.field(i).setVisible(false);
        const std::pair<const char*, const char*> colunas[] = {
            {"COMPETENCIA", "Competência"}, {"SEQUENCIA", "Sequência"},        {"VALOR", "Valor"},
            {"ALIQ_REC_NF", "Aliq. Ref. NF."}, {"PERIODO_INICIAL", "Período Inicial"}, {"PERIODO_FINAL", "Período Final"}};
        for (const auto& [campo, titulo] : colunas) {
            vcl::Field& f = rs.fieldByName(QString::fromLatin1(campo));
            f.setVisible(true);
            f.setDisplayLabel(QString::fromUtf8(titulo));
        }
        rs.fieldByName(QStringLiteral("SEQUENCIA")).setDisplayFormat(QStringLiteral("00"));
        rs.fieldByName(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral("###,###,##0.00"));
        rs.fieldByName(QStringLiteral("ALIQ_REC_NF")).setDisplayFormat(QStringLiteral("##0.00 %"));
    };
    dbgGPS = comNome(new vcl::DBGrid(pagina), "dbgGPS");
    dbgGPS->setDataSet(tabGPS);
    // Sends the grid's keys through eventFilter, which maps Enter, Insert and Delete to the three
    // buttons.
    dbgGPS->installEventFilter(this);
    v->addWidget(dbgGPS, 1);
    auto* botoes = new QHBoxLayout;
    bbtnAdicionar = comNome(new QPushButton(QStringLiteral("&Adicionar"), pagina), "bbtnAdicionar");
    bbtnAlterar = comNome(new QPushButton(QStringLiteral("Alterar"), pagina), "bbtnAlterar");
    bbtnExcluir = comNome(new QPushButton(QStringLiteral("&Excluir"), pagina), "bbtnExcluir");
    botoes->addStretch();
    for (QPushButton* b : {bbtnAdicionar, bbtnAlterar, bbtnExcluir}) {
        // In a dialog Qt makes push buttons auto-default, and Enter could then press one of these
        // instead of doing what the form intends.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    v->addLayout(botoes);
    connect(bbtnAdicionar, &QPushButton::clicked, this, [this] { bbtnAdicionarClick(); });
    connect(bbtnAlterar, &QPushButton::clicked, this, [this] { bbtnAlterarClick(); });
    connect(bbtnExcluir, &QPushButton::clicked, this, [this] { bbtnExcluirClick(); });
    connect(dbgGPS, &QAbstractItemView::doubleClicked, this, [this] { bbtnAlterarClick(); });
}

void TfrmCentroCustoCad::abreLogradouros()
{
    // Closed before opening because FormShow comes here again after each ordinary save. The commit
    // ends the reading transaction once the rows are loaded. A database error is reported and goes
    // no further, so the form still opens, without a usable list.
    try {
        m_logradouros.close();
        m_logradourosProvider.open(m_logradouros);
        if (m_trLogradouro.isActive())
            m_trLogradouro.commit();
    } catch (const vcl::DatabaseError&) {
        MessageBox(QStringLiteral("Erro na abertura do arquivo de tipo de logradouro !"), ApplicationTitle(),
                   TMsgIcone::Erro, mbOK, mbOK, this);
    }
}

void TfrmCentroCustoCad::FormShow()
{
    // The list is opened ahead of the base form's work so that the street-type combo has its items
    // when the record appears.
    abreLogradouros();
    TfrmPadraoCad::FormShow();
    m_idEmpresa->setText(QString::number(IdEmpresaCusto));
    PageControl->setCurrentIndex(PaginaDados);
    // Defaults go in only where the field is still null, except the company, which is always that
    // of IdEmpresaCusto. The id -1 marks the row as not yet numbered; the hook set in the
    // constructor replaces it during the save.
    if (emInclusao()) {
        tab.fieldByName(QStringLiteral("ID_EMPRESA")).setValue(IdEmpresaCusto);
        if (tab.fieldByName(QStringLiteral("TOMADOR")).isNull())
            tab.fieldByName(QStringLiteral("TOMADOR")).setValue(QStringLiteral("N"));
        if (tab.fieldByName(QStringLiteral("ID_CUSTO")).isNull())
            tab.fieldByName(QStringLiteral("ID_CUSTO")).setValue(qint64(-1));
        dbedtCodigo->setEnabled(true);
        edtCidade->clear();
        dbedtCodigo->setFocus();
    } else {
        // The code of a stored cost centre cannot be changed here, and a disabled edit cannot take
        // the focus, so the name gets it.
        dbedtCodigo->setEnabled(false);
        dbedtNome->setFocus();
    }
    // Comes after the defaults, because it reads TOMADOR to enable or disable the SEFIP name.
    mostraRegistro();
}

void TfrmCentroCustoCad::mostraRegistro()
{
    const bool tomador = tab.fieldByName(QStringLiteral("TOMADOR")).asString() == QLatin1String("S");
    Label3->setEnabled(tomador);
    DBEDTSEFIP->setEnabled(tomador);
    // A record with an empty or unknown type leaves combo, mask and label as they were; a new
    // record therefore keeps the type last shown.
    if (const TTipoDocumento* t = TipoDocumento(tab.fieldByName(QStringLiteral("TIPO_DOC")).asString())) {
        cboTipoDoc->setCurrentText(t->rotulo);
        medtDocumento->setEditMask(t->mascara);
        lblDocumento->setText(t->rotulo);
    }
    // Set after the mask, so that the number is laid out by the mask of its own type.
    medtDocumento->setFieldText(tab.fieldByName(QStringLiteral("NUM_DOC")).asString().trimmed());
    m_codigos->PreencheTodos();
}

bool TfrmCentroCustoCad::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == dbgGPS && evento->type() == QEvent::KeyPress) {
        // Returning true uses the key up. Otherwise Enter would travel on and could act on the
        // dialog as well as open the line.
        switch (static_cast<QKeyEvent*>(evento)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: bbtnAlterarClick(); return true;
        case Qt::Key_Insert: bbtnAdicionarClick(); return true;
        case Qt::Key_Delete: bbtnExcluirClick(); return true;
        default: break;
        }
    }
    return TfrmPadraoCad::eventFilter(objeto, evento);
}

bool TfrmCentroCustoCad::semCodigo() const
{
    // A code made of zeros counts as none: 000.000.0000 becomes 0000000000, whose value is 0,
    // while 000.000.0012 has the value 12 and counts as a code.
    const QString codigo = TiraMask(dbedtCodigo->fieldText()).trimmed();
    return codigo.isEmpty() || codigo.toLongLong() == 0;
}

void TfrmCentroCustoCad::keyPressEvent(QKeyEvent* event)
{
    // A new record without a code (the one that follows a save too) has nothing to lose: Esc
    // closes at once, as Cancel does.
    if (event->key() == Qt::Key_Escape && emInclusao() && semCodigo()) {
        bbtnCancelaClick();
        return;
    }
    TfrmPadraoCad::keyPressEvent(event);
}

void TfrmCentroCustoCad::bbtnCancelaClick()
{
    // Drops the row being typed first and then the pending changes, GPS lines included, and closes
    // without going through the base form's Cancel.
    if (emInclusao() && semCodigo()) {
        tab.cancel();
        tab.cancelUpdates();
        reject();
        return;
    }
    TfrmPadraoCad::bbtnCancelaClick();
    // The base Cancel can leave the form open on a new record, and typing then starts again at the
    // code.
    if (isVisible() && emInclusao())
        dbedtCodigo->setFocus();
}

void TfrmCentroCustoCad::dbedtCodigoExit(QWidget* proximo)
{
    // Neither a way out through Cancel nor a record at rest may start the lookup or be written to.
    if (proximo == bbtnCancela || tab.state() == vcl::DataSetState::Browse)
        return;
    tab.fieldByName(QStringLiteral("ID_EMPRESA")).setValue(IdEmpresaCusto);
    if (!emInclusao())
        return;
    // Has to be set before the lookup below, which reads the company from this label along with
    // the code.
    m_idEmpresa->setText(QString::number(IdEmpresaCusto));
    // The code is required, may not be zero and is ten digits wide. The lookup searches within the
    // company and is given Datalink, so a code already in use can bring up its record.
    TCodigoProprio regra;
    regra.largura = 10;
    regra.exigeCodigo = true;
    regra.recusaZero = true;
    regra.focoEdicao = dbedtNome;
    regra.consulta = [this] {
        return ConsultaCentroCusto({dbedtCodigo, m_idEmpresa}, {QStringLiteral("C_CUSTO"), QStringLiteral("ID_EMPRESA")},
                                   false, 3, pvVerifica, &Datalink, nullptr, IdEmpresaCusto);
    };
    // A true answer means the controls must be shown anew; those not bound to a field do not
    // follow the record by themselves.
    if (SaidaCodigoProprio(*this, dbedtCodigo, proximo, regra))
        mostraRegistro();
}

void TfrmCentroCustoCad::cboTipoDocChange()
{
    // An empty combo has index -1, which would become a huge position as size_t; the lower bound
    // turns it into entry 0.
    const TTipoDocumento& t = TiposDocumento()[size_t(std::max(0, cboTipoDoc->currentIndex()))];
    medtDocumento->setEditMask(t.mascara);
    lblDocumento->setText(t.rotulo);
    // A number typed for one type does not fit the mask of another, so it is dropped. The edit is
    // not bound, hence the field is cleared separately.
    medtDocumento->setFieldText(QString());
    if (tab.state() != vcl::DataSetState::Browse)
        tab.fieldByName(QStringLiteral("NUM_DOC")).clear();
}

void TfrmCentroCustoCad::medtDocumentoExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || tab.state() == vcl::DataSetState::Browse)
        return;
    QString numero = TiraMask(medtDocumento->fieldText()).trimmed();
    // An empty document may be left here; it is bbtnOkClick that asks for it, when the cost centre
    // is a Tomador.
    if (numero.isEmpty())
        return;
    const TTipoDocumento& t = TiposDocumento()[size_t(std::max(0, cboTipoDoc->currentIndex()))];
    // The number is put back into the edit whether accepted or not. After a refusal the data page
    // is brought to the front first, because a control on a hidden page cannot take the focus.
    const bool aceito = SaidaDocumento(t.valor, numero, this);
    medtDocumento->setFieldText(numero);
    if (!aceito) {
        PageControl->setCurrentIndex(PaginaDados);
        medtDocumento->setFocus();
    }
}

void TfrmCentroCustoCad::dbgrpTomadorClick()
{
    const bool tomador = dbgrpTomador->itemIndex() == 0;
    Label3->setEnabled(tomador);
    DBEDTSEFIP->setEnabled(tomador);
    // The SEFIP name belongs to a Tomador only, so choosing Não also erases what was typed.
    // Without an edit under way just the controls change.
    if (!tomador && tab.state() != vcl::DataSetState::Browse)
        tab.fieldByName(QStringLiteral("NOME_SEFIP")).clear();
}

void TfrmCentroCustoCad::PageControlChange(int pagina)
{
    if (pagina == PaginaGPS) {
        // GPS lines are for a Tomador. Going back to the data page changes the tab, so this method
        // runs again for that page and sets the title; the outer call only has to return.
        if (tab.fieldByName(QStringLiteral("TOMADOR")).asString() != QLatin1String("S")) {
            MsgInformacao(QStringLiteral("Este Centro de Custo não é tomador de serviço !"), this);
            PageControl->setCurrentIndex(PaginaDados);
            return;
        }
        setWindowTitle(QStringLiteral("Cadastro de Centro de Custo - [G.P.S.]"));
        dbgGPS->setFocus();
        return;
    }
    setWindowTitle(QStringLiteral("Cadastro de Centro de Custo - [Dados Cadastrais]"));
}

void TfrmCentroCustoCad::AbreDialogo(bool novo)
{
    // The dialog lives for this one call. Prepara must come before exec, as it tells the dialog
    // which form it serves and whether the line is new.
    TfrmCentroCustoCadDlgAux dialogo(this);
    dialogo.Prepara(this, novo);
    dialogo.exec();
}

void TfrmCentroCustoCad::bbtnAdicionarClick()
{
    AbreDialogo(true);
    if (tab.state() != vcl::DataSetState::Browse)
        bbtnAdicionar->setFocus();
}

void TfrmCentroCustoCad::bbtnAlterarClick()
{
    // Enter or a double click can arrive with no line in the grid, and there is then nothing to
    // open.
    if (!tabGPS->isActive() || tabGPS->isEmpty())
        return;
    AbreDialogo(false);
}

void TfrmCentroCustoCad::bbtnExcluirClick()
{
    if (!tabGPS->isActive() || tabGPS->isEmpty())
        return;
    // No is the default answer. The line leaves the nested set at once, but the database only when
    // the cost centre is saved.
    if (MessageBox(QStringLiteral("Deseja realmente excluir este registro ?"), ApplicationTitle(), TMsgIcone::Pergunta,
                   mbYes | mbNo, mbNo, this)
        == mbYes)
        tabGPS->remove();
}

void TfrmCentroCustoCad::limpaCodigos()
{
    // These edits and descriptions are not bound to the record, so a new record does not empty
    // them.
    for (const TCodigoConsulta& c : m_codigos->itens()) {
        c.edit->setFieldText(QString());
        c.descricao->clear();
    }
    medtDocumento->setFieldText(QString());
}

bool TfrmCentroCustoCad::bbtnOkClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    // The code's own rules once more: a code handed over by a lookup was never left.
    if (registroNovo()) {
        // An accepted code is written at its full width, so that 12 is stored as 0000000012, the
        // form the lookup works with.
        if (semCodigo())
            SetaErroBotaoOk(erros, QStringLiteral("Código."), PaginaDados, dbedtCodigo);
        else
            tab.fieldByName(QStringLiteral("C_CUSTO")).setValue(Strzero(TiraMask(dbedtCodigo->fieldText()).trimmed(), 10));
        tab.fieldByName(QStringLiteral("ID_EMPRESA")).setValue(IdEmpresaCusto);
    }
    if (TiraMask(dbedtNome->text()).trimmed().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Nome."), PaginaDados, dbedtNome);
    // The assignments below need an edit state even if the user changed nothing in a stored
    // record.
    if (tab.state() == vcl::DataSetState::Browse)
        tab.edit();
    // Type and number reach the record here and nowhere else in the form, since neither control is
    // bound. Without digits the number is stored as null, not as an empty text.
    const TTipoDocumento& t = TiposDocumento()[size_t(std::max(0, cboTipoDoc->currentIndex()))];
    tab.fieldByName(QStringLiteral("TIPO_DOC")).setValue(t.valor);
    const QString numero = ApenasNumerosStr(TiraMask(medtDocumento->fieldText()));
    tab.fieldByName(QStringLiteral("NUM_DOC")).setValue(numero.isEmpty() ? QVariant() : QVariant(numero));
    // Asked of every cost centre; the address block below is required of a Tomador alone.
    if (CepIncompleto(dbedtCEP))
        SetaErroBotaoOk(erros, QStringLiteral("CEP (8 dígitos)."), PaginaDados, dbedtCEP);
    // Each entry pairs a test with its message and control. The tests are worked out as the array
    // is built, so numero must already be final. The street type is judged by its field because
    // the combo stores an id.
    if (dbgrpTomador->itemIndex() == 0) {
        const std::pair<bool, std::pair<const char*, QWidget*>> exigidos[] = {
            {tab.fieldByName(QStringLiteral("ID_LOGRADOURO")).isNull(), {"Logradouro.", dbcboLogradouro}},
            {dbedtEndereco->text().trimmed().isEmpty(), {"Endereço.", dbedtEndereco}},
            {dbedtBairro->text().trimmed().isEmpty(), {"Bairro.", dbedtBairro}},
            {TiraMask(cbeCodigoCidade->fieldText()).trimmed().isEmpty(), {"Código da cidade.", cbeCodigoCidade}},
            {TiraMask(dbedtCEP->fieldText()).trimmed().isEmpty(), {"CEP.", dbedtCEP}},
            {dbedtDDD->text().trimmed().isEmpty(), {"DDD.", dbedtDDD}},
            {TiraMask(dbedtTelefone->fieldText()).trimmed().isEmpty(), {"Telefone.", dbedtTelefone}},
            {numero.isEmpty(), {"Documento.", medtDocumento}},
        };
        // Goes through all entries, so the user sees everything that is missing in one message.
        for (const auto& [falta, erro] : exigidos)
            if (falta)
                SetaErroBotaoOk(erros, QString::fromUtf8(erro.first), PaginaDados, erro.second);
    }
    if (ExibeErrosBotaoOk(erros, PageControl, this))
        return false;
    const bool salvo = TfrmPadraoCad::bbtnOkClick();
    // In a quick-add the hub still reads the code from this form after it closes, so nothing may
    // be emptied then. Otherwise the form stays open, and FormShow prepares the next record with
    // its company, defaults and placeholder id.
    if (salvo && !bCadastroAuxiliar && isVisible()) {
        // The next cost centre starts with empty codes.
        limpaCodigos();
        FormShow();
    }
    return salvo;
}
