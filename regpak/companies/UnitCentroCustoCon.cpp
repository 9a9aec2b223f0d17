/*
 * Lists the cost centres of one company, opens the edit form on them, explains refused deletes and
 * prints the report. The constructor copies the current company and builds the query, the search
 * and the report page from that copy. A delete first notes the row's id, so that a refusal can
 * later name a worker who still uses the cost centre. Printing checks the options, builds one SQL
 * for the cost centres and hands the report two detail callbacks, which supply the registration
 * data and the GPS lines of one cost centre at a time.
 */
#include "companies/UnitCentroCustoCon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include "Mensagens.h"
#include "companies/UnitCentroCustoCad.h"
#include "companies/UnitMesAno13.h"
#include "controls/MaskEdit.h"
#include "controls/MonthEdit.h"
#include "core/EditMask.h"
#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"
#include "forms/UnitDocumento.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitFuncoesForm.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

FOLHA_REGISTRA_CLASSE(TfrmCentroCustoCon, "Cadastro de Centro de Custo", Empresas);

namespace {
// The dots are escaped literals and the 0 in the second part keeps them out of the stored value:
// 0010020003 is stored and 001.002.0003 is shown.
const QString MascaraCodigo = QStringLiteral("999\\.999\\.9999;0;_");

// An empty value gives an empty string; formatting it would leave the bare punctuation of the mask
// on screen or paper.
QString comMascara(const QString& mascara, const QVariant& valor)
{
    const QString v = valor.toString().trimmed();
    return v.isEmpty() ? QString() : vcl::FormatMaskText(mascara, v);
}

// The document type selects the mask. With an unknown or blank type the number is returned trimmed
// but unmasked, so it still shows.
QString documento(const QVariant& tipo, const QVariant& numero)
{
    const TTipoDocumento* t = TipoDocumento(tipo.toString());
    return t ? comMascara(t->mascara, numero) : numero.toString().trimmed();
}

// None while the month cannot be read (OK names it).
QDate primeiroDia(const vcl::MonthEdit* e)
{
    // An unreadable month becomes a null QDate, which bbtnOkRelClick detects with isValid().
    return vcl::MonthEdit::parse(e->text()).value_or(QDate());
}
}  // namespace

TfrmCentroCustoCon::TfrmCentroCustoCon(QWidget* parent) : TfrmPadraoCon(parent)
{
    // The globals are read once. The title, the filter, the edit form and the report work from
    // these copies, so a later change of the current company cannot mix two companies in one
    // window.
    IdEmpresaCusto = iIDEmp;
    sCodEmpresa = sCodEmp;
    sNomeEmpresa = sNomeEmp;
    setWindowTitle(QStringLiteral("Cadastro de Centro de Custo: ") + sCodEmpresa + QStringLiteral(" - ")
                   + sNomeEmpresa.left(50));
    // ID is not a grid column but mnuExcluirClick needs it; TOMADOR, TIPO_DOC and NUM_DOC are read
    // by the calculated fields below. Dropping one of them here breaks those readers.
    Datalink.SetSQL(QStringLiteral("select id, id_empresa, c_custo, nome, tomador, tipo_doc, num_doc from fp_centro_custo "));
    Datalink.SetFiltro(QStringLiteral("id_empresa = %1").arg(IdEmpresaCusto));
    Datalink.SetOrdem(QStringLiteral("c_custo"));
    // The order of these key columns is the order in which mnuAlterarClick passes its values: code
    // first, company second. Change both together.
    SetCadastro(TfrmCentroCustoCad::SqlPadrao(), {QStringLiteral("c_custo"), QStringLiteral("id_empresa")});
    DataSetProvider.setUpdateTable(QStringLiteral("FP_CENTRO_CUSTO"));

    // The sizes fit the longest texts the fields receive: "Sim" and "Não" take 3 characters,
    // "C.N.P.J." takes 8.
    tab.addCalculatedField(QStringLiteral("TOMADOR_TXT"), vcl::FieldType::String, 3);
    tab.addCalculatedField(QStringLiteral("TIPODOC"), vcl::FieldType::String, 8);
    tab.addCalculatedField(QStringLiteral("NUMERODOC"), vcl::FieldType::String, 20);
    // Turns the stored codes into grid text: S gives "Sim", N gives "Não", and another value
    // leaves the cell blank. An unknown document type leaves TIPODOC blank while NUMERODOC still
    // shows the raw number.
    tab.onCalcFields = [](vcl::RecordSet& rs) {
        const QString tomador = rs.fieldByName(QStringLiteral("TOMADOR")).asString().trimmed();
        rs.fieldByName(QStringLiteral("TOMADOR_TXT"))
            .setValue(tomador == QLatin1String("S") ? QStringLiteral("Sim")
                      : tomador == QLatin1String("N") ? QStringLiteral("Não") : QString());
        const TTipoDocumento* t = TipoDocumento(rs.fieldByName(QStringLiteral("TIPO_DOC")).asString());
        rs.fieldByName(QStringLiteral("TIPODOC")).setValue(t ? t->rotulo : QString());
        rs.fieldByName(QStringLiteral("NUMERODOC"))
            .setValue(documento(rs.fieldByName(QStringLiteral("TIPO_DOC")).value(),
                                rs.fieldByName(QStringLiteral("NUM_DOC")).value()));
    };
    // The mask is applied in afterOpen, so the code column gets it again whenever the query is
    // reopened.
    tab.afterOpen = [](vcl::RecordSet& rs) { rs.fieldByName(QStringLiteral("C_CUSTO")).setEditMask(MascaraCodigo); };
    DefineColunasGrade({{QStringLiteral("C_CUSTO"), QStringLiteral("Código")},
                        {QStringLiteral("NOME"), QStringLiteral("Nome")},
                        {QStringLiteral("TOMADOR_TXT"), QStringLiteral("Tomador"), Qt::AlignCenter},
                        {QStringLiteral("TIPODOC"), QStringLiteral("Tipo Doc.")},
                        {QStringLiteral("NUMERODOC"), QStringLiteral("Número Documento")}});

    rbtnCodigo->setText(QStringLiteral("&Código"));
    // An alias, not a second button: rbtnNome and the base form's rbtnDesc are the same widget, so
    // the new caption shows on both.
    rbtnNome = rbtnDesc;
    rbtnNome->setText(QStringLiteral("&Nome"));
    ConfiguraPesquisa({.estilo = EstiloPesquisa::Simples,
                       .colunaCodigo = QStringLiteral("C_CUSTO"),
                       .colunaDescricao = QStringLiteral("NOME"),
                       .tamanhoDescricao = 35,
                       .mascaraCodigo = MascaraCodigo});
    // The search runs on the stored NUM_DOC, not on the calculated NUMERODOC that the grid
    // displays.
    rbtnDocumento = AdicionaPesquisaTexto(QStringLiteral("&Documento"), QStringLiteral("rbtnDocumento"),
                                          QStringLiteral("NUM_DOC"), 15, 150);
    montaRelatorio();
}

// The list is the form's Qt parent, so the form is destroyed with the list at the latest.
TfrmPadraoCad* TfrmCentroCustoCon::CriaCadastro() { return new TfrmCentroCustoCad(this); }

void TfrmCentroCustoCon::PreparaCadastro(TfrmPadraoCad* cadastro)
{
    // The cast is unchecked and holds because CriaCadastro creates exactly this type. If that
    // method ever returns another form, this line must change with it.
    auto* c = static_cast<TfrmCentroCustoCad*>(cadastro);
    c->IdEmpresaCusto = IdEmpresaCusto;
    // The edit form gets the database of the list's own transaction, so both work on the same one.
    c->DefineBancoDadosAuxiliar(IBTransaction.database());
}

void TfrmCentroCustoCon::mnuAlterarClick()
{
    // With no open query or no row there is no code to read, so the command does nothing.
    if (!tab.isActive() || tab.isEmpty())
        return;
    // The values follow the key order given to SetCadastro. The code goes in as text and the
    // company id is converted to text as well.
    AbreCadastro({tab.fieldByName(QStringLiteral("C_CUSTO")).asString(), QString::number(IdEmpresaCusto)});
}

void TfrmCentroCustoCon::rbtnCodigoClick()
{
    // The base handler runs first so that the width set after it is the one that stays.
    TfrmPadraoCon::rbtnCodigoClick();
    medtProc->setFixedWidth(120);
}

void TfrmCentroCustoCon::mnuExcluirClick()
{
    // The id is saved before the base class starts the delete, because tabReconcileError runs
    // later, when the current row may no longer be the refused one. With an empty list the earlier
    // value stays.
    if (tab.isActive() && !tab.isEmpty())
        m_idExcluido = tab.fieldByName(QStringLiteral("ID")).asInt64();
    TfrmPadraoCon::mnuExcluirClick();
}

// Turns a refused delete into a sentence about what still uses the cost centre. The table named in
// the database error picks the text; errors that name no table, or one not listed here, go to the
// base class.
void TfrmCentroCustoCon::tabReconcileError(const vcl::ReconcileError& erro)
{
    // Upper case, because the comparisons below are exact and written in capitals.
    const QString tabela = DescricaoTabela(erro.error()).toUpper();
    if (tabela.isEmpty()) {
        // A lock conflict or any other refusal is said too: the row was not deleted.
        TfrmPadraoCon::tabReconcileError(erro);
        return;
    }
    QString texto;
    if (tabela == QLatin1String("FP_CENTRO_CUSTO_GPS")) {
        texto = QStringLiteral("Esse centro de custo está sendo utilizado por um GPS.");
    } else if (tabela == QLatin1String("FP_FUNCIONARIO_SADE")) {
        texto = QStringLiteral("Existe um funcionário utilizando este centro de custo.");
        // The general text is already set, so this query can only improve it. If it fails or finds
        // no row, the user still gets the general message.
        try {
            // A transaction of its own keeps this read apart from the list's transaction, in which
            // the delete has just been refused.
            vcl::Transaction tr(IBTransaction.database());
            vcl::Query q(tr, QStringLiteral("Select  ge_pessoas.nome_red,  fp_funcionario_sade.codigo from  "
                                            "fp_funcionario_sade  left join  ge_pessoas on ge_pessoas.id = "
                                            "fp_funcionario_sade.id_pessoas where  fp_funcionario_sade.id_centro_custo "
                                            "= :ID"));
            q.setParam(QStringLiteral("ID"), m_idExcluido);
            q.open();
            // Only the first worker found is named, even if several use the cost centre. The left
            // join keeps that worker when no person record matches; the name is then blank but the
            // code still shows.
            if (q.next())
                texto = QStringLiteral("O funcionário ") + q.asString(QStringLiteral("NOME_RED")).trimmed()
                        + QStringLiteral(" Cód. ") + q.asString(QStringLiteral("CODIGO")).trimmed()
                        + QStringLiteral(" está utilizando este centro de custo.");
        } catch (const vcl::DatabaseError&) {
            // The general text stands.
        }
    } else if (tabela == QLatin1String("FP_FUNCIONARIO_SADE_CCUSTO")) {
        // the dated centres keep the months a person spent there
        texto = QStringLiteral("Existe um funcionário que esteve neste centro de custo.");
    } else if (tabela == QLatin1String("FP_LANCAMENTO") || tabela == QLatin1String("FP_LANCAMENTO_EVENTOS")
               || tabela == QLatin1String("FP_LANCAMENTO_CENTROSCUSTO")) {
        // The three tables of postings share one message, since the user sees them all as a
        // "Lançamento".
        texto = QStringLiteral("Existe um Lançamento utilizando este centro de custo.");
    } else if (tabela == QLatin1String("FP_MOVIMENTO_EVENTOS")) {
        texto = QStringLiteral("Existe um evento da Ficha Financeira utilizando este centro de custo.");
    } else {
        // another table: said in words by the base, the class behind "Detalhes"
        TfrmPadraoCon::tabReconcileError(erro);
        return;
    }
    // Reached only by the branches that filled texto; the others have already returned.
    MsgAviso(QStringLiteral("Este registro está sendo associado em outra tabela e não pode ser excluido !\n") + texto,
             this);
}

// Builds the options of the report page: code range, order, the two sections and the GPS period.
// The constructor calls it once, and bbtnOkRelClick reads these widgets later.
void TfrmCentroCustoCon::montaRelatorio()
{
    auto* f = new QFormLayout;
    // Makes both ends of the code range alike, so that mask, width, lookup button and Enter key
    // cannot drift apart.
    auto codigo = [this](const char* nome) {
        auto* e = new vcl::ComboEdit(grpOpcoes);
        e->setObjectName(QString::fromLatin1(nome));
        e->setEditMask(MascaraCodigo);
        e->setFixedWidth(120);
        // The box is captured by value because the local pointer is gone once the lambda returns.
        // With the form as context object, the connection ends when the form is destroyed.
        connect(e, &vcl::ComboEdit::buttonClicked, this, [this, e] {
            ConsultaCentroCusto({e}, {QStringLiteral("C_CUSTO")}, false, 1, pvConsulta, nullptr, nullptr, IdEmpresaCusto);
        });
        // Enter in an empty box opens the lookup. The mask characters are stripped first, because
        // a box holding only punctuation must count as empty; with a code typed, this handler does
        // nothing.
        connect(e, &QLineEdit::returnPressed, this, [e] {
            if (TiraMask(e->fieldText()).trimmed().isEmpty())
                e->clickButton();
        });
        return e;
    };
    cbCodigoIni = codigo("cbCodigoIni");
    cbCodigoFin = codigo("cbCodigoFin");
    f->addRow(QStringLiteral("Código inicial :"), cbCodigoIni);
    f->addRow(QStringLiteral("Código final :"), cbCodigoFin);
    cmbboxOrdem = new QComboBox(grpOpcoes);
    cmbboxOrdem->setObjectName(QStringLiteral("cmbboxOrdem"));
    cmbboxOrdem->addItems({QStringLiteral("Código"), QStringLiteral("Nome")});
    f->addRow(QStringLiteral("Ordem :"), cmbboxOrdem);
    layoutOpcoes()->addLayout(f);
    auto* marcas = new QHBoxLayout;
    chkCadastrais = new QCheckBox(QStringLiteral("&Dados Cadastrais"), grpOpcoes);
    chkGPS = new QCheckBox(QStringLiteral("Dados &G.P.S"), grpOpcoes);
    for (QCheckBox* c : {chkCadastrais, chkGPS}) {
        c->setChecked(true);
        marcas->addWidget(c);
    }
    marcas->addStretch();
    layoutOpcoes()->addLayout(marcas);
    auto* periodo = new QGroupBox(QStringLiteral("Período GPS"), grpOpcoes);
    auto* p = new QHBoxLayout(periodo);
    // the period is optional: both months empty print every competence
    auto mes = [periodo](const char* nome) {
        // A null QDate starts the box empty, and together with setEmptyAllowed this makes the
        // period optional.
        auto* e = new vcl::MonthEdit(QDate(), periodo);
        e->setObjectName(QString::fromLatin1(nome));
        e->setEmptyAllowed(true);
        e->setFixedWidth(e->minimumWidth());
        return e;
    };
    medtPeriodoIni = mes("medtPeriodoIni");
    medtPeriodoFim = mes("medtPeriodoFim");
    p->addWidget(medtPeriodoIni);
    p->addWidget(new QLabel(QStringLiteral("a"), periodo));
    p->addWidget(medtPeriodoFim);
    p->addStretch();
    layoutOpcoes()->addWidget(periodo);
    // Connected after the boxes were checked and the months created, so building the page does not
    // trigger it. Switching the GPS section either way clears both months, so a disabled period
    // can never go on filtering.
    connect(chkGPS, &QCheckBox::toggled, this, [this](bool marcado) {
        for (vcl::MonthEdit* e : {medtPeriodoIni, medtPeriodoFim}) {
            e->setEnabled(marcado);
            e->setDate(QDate());
        }
    });
}

// Clears the code range whenever the page is shown. The order, the sections and the period keep
// what the user last chose.
void TfrmCentroCustoCon::shtRelatorioShow()
{
    cbCodigoIni->setFieldText(QString());
    cbCodigoFin->setFieldText(QString());
}

// Besides serving as the base class's hook, it is called directly from bbtnOkRelClick when the
// period holds no GPS entry. The focus goes to the end month, a likely place to widen the search.
void TfrmCentroCustoCon::RelatorioSemDados()
{
    MsgInformacao(QStringLiteral("Não há dados disponíveis com a opção informada !"), this);
    medtPeriodoFim->setFocus();
}

// Validates in stages and stops at the first stage that fails: sections and code range, order of
// the codes, then the period and whether it holds data. Only after that are the SQL and the report
// callbacks put together.
void TfrmCentroCustoCon::bbtnOkRelClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (!chkCadastrais->isChecked() && !chkGPS->isChecked())
        SetaErroBotaoOk(erros, QStringLiteral("Dados Cadastrais ou GPS."), -1, chkCadastrais);
    const QString inicial = TiraMask(cbCodigoIni->fieldText()).trimmed();
    const QString final_ = TiraMask(cbCodigoFin->fieldText()).trimmed();
    // The code range needs both ends or neither. One end alone is reported against the box that is
    // still empty, and with both empty no code filter is added.
    if (!inicial.isEmpty() && final_.isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Código Final."), -1, cbCodigoFin);
    if (inicial.isEmpty() && !final_.isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Código Inicial."), -1, cbCodigoIni);
    // A true result means errors were shown. Past this point erros holds none, so the period check
    // below can go on using the same object.
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;
    // Both codes are zero-filled to ten digits because they are compared as text, here and in the
    // SQL. Unpadded, "9" would sort after "10"; as 0000000009 and 0000000010 they sort as numbers
    // do.
    const QString codIni = inicial.isEmpty() ? QString() : Strzero(inicial, 10);
    const QString codFim = final_.isEmpty() ? QString() : Strzero(final_, 10);
    // Equal codes pass and print a single cost centre. An empty range skips the test.
    if (!codIni.isEmpty() && codIni > codFim) {
        MsgInformacao(QStringLiteral("Código final deve ser maior que o inicial !"), this);
        cbCodigoIni->setFocus();
        return;
    }
    QVariantMap params{{QStringLiteral("ID_EMPRESA"), IdEmpresaCusto}};
    QDate mesIni, mesFim;
    // The period filters only when both months are filled in. The flag is also captured by the GPS
    // callback, so the check here and the printed lines follow the same rule.
    const bool comPeriodo = !medtPeriodoIni->isEmpty() && !medtPeriodoFim->isEmpty();
    if (comPeriodo) {
        mesIni = primeiroDia(medtPeriodoIni);
        mesFim = primeiroDia(medtPeriodoFim);
        // The box is not empty here, so a null date means that its text could not be read as a
        // month.
        if (!mesIni.isValid())
            SetaErroBotaoOk(erros, QStringLiteral("Inicio Período."), -1, medtPeriodoIni);
        if (!mesFim.isValid())
            SetaErroBotaoOk(erros, QStringLiteral("Fim Período."), -1, medtPeriodoFim);
        if (ExibeErrosBotaoOk(erros, nullptr, this))
            return;
        // Equal months are accepted and select that one month.
        if (mesIni > mesFim) {
            MsgInformacao(QStringLiteral("Período final deve ser maior que o inicial !"), this);
            medtPeriodoFim->setFocus();
            return;
        }
        // Counts the GPS entries in the period before any report is started. The main SQL below
        // has no date condition, so without this count a period with no entry would go unnoticed
        // until printing.
        try {
            vcl::Transaction tr(IBTransaction.database());
            const QVariant n = vcl::selectValue(tr,
                QStringLiteral("select count(*) from CENTRO_CUSTO_VIEW where id_empresa = :ID_EMPRESA "
                               "and DATA between :INI and :FIM"),
                {{QStringLiteral("ID_EMPRESA"), IdEmpresaCusto}, {QStringLiteral("INI"), mesIni},
                 {QStringLiteral("FIM"), mesFim}});
            if (n.toInt() == 0) {
                RelatorioSemDados();
                return;
            }
        } catch (const vcl::DatabaseError& e) {
            MsgErro(e.message(), this);
            return;
        }
    }

    // The view also has a DATA column, so a cost centre can appear in it once per GPS entry.
    // DISTINCT over a column list without DATA folds those rows into one; adding DATA here would
    // repeat the cost centre in the report.
    QString sql = QStringLiteral(
        "SELECT distinct ID_CUSTO, C_CUSTO, NOME, ENDERECO, BAIRRO, CEP, DDD, TELEFONE, TIPO_DOC, NUM_DOC, TOMADOR, "
        "CIDADE, ESTADO, CODIGO_FPAS, CODIGO_GPS, CODIGO_FGTS, PERIODICIDADE, DESCRICAO_LOGRAD,NOME_SEFIP FROM "
        "CENTRO_CUSTO_VIEW  where id_empresa = :ID_EMPRESA");
    // With the registration section off, a cost centre without GPS entries would print as an empty
    // heading, so only rows with a date are kept.
    if (!chkCadastrais->isChecked())
        sql += QStringLiteral(" and Data is not null");
    // The parameters are added together with the condition that names them, so the SQL and the map
    // always match.
    if (!codIni.isEmpty()) {
        sql += QStringLiteral(" and C_CUSTO between :COD_INI and :COD_FIM");
        params.insert(QStringLiteral("COD_INI"), codIni);
        params.insert(QStringLiteral("COD_FIM"), codFim);
    }
    // Index 1 is "Nome"; another index, including no selection, sorts by code.
    sql += cmbboxOrdem->currentIndex() == 1 ? QStringLiteral(" order by nome") : QStringLiteral(" order by c_custo");

    // Plain copies for the callbacks, which then depend on the options as they were when OK was
    // pressed and not on the widgets.
    const bool cadastrais = chkCadastrais->isChecked();
    const bool gps = chkGPS->isChecked();
    vcl::Database& banco = IBTransaction.database();
    // The callback runs once the report has its data. The banco reference names the database
    // object itself, not a local, so the nested GPS callback can keep using it.
    ImprimeRelatorio(QStringLiteral(":/reports/CentroCustoCon.json"), sql, params, [=, &banco, this](vcl::Report& r) {
        r.setMemoText(QStringLiteral("MemoEmpresa"), QStringLiteral("EMPRESA: ") + sCodEmpresa + QLatin1Char('-') + sNomeEmpresa);
        // The texts of each cost centre as the report prints them.
        const vcl::ReportDataSourcePtr base = r.dataSource(QStringLiteral("frxDBDataset"));
        // A new table with the query's columns followed by three text columns. The original
        // columns must stay, because the detail callbacks read them from the same rows.
        auto centros = std::make_shared<vcl::ReportTable>(
            base->columns() + QStringList{QStringLiteral("CODIGO_TXT"), QStringLiteral("DOCUMENTO_TXT"),
                                          QStringLiteral("TOMADOR_TXT")});
        for (int i = 0; i < base->rowCount(); ++i) {
            QVariantList linha;
            for (int c = 0; c < base->columns().size(); ++c)
                linha << base->value(i, c);
            const TTipoDocumento* t = TipoDocumento(base->value(i, QStringLiteral("TIPO_DOC")).toString());
            QString rotulo = t ? t->rotulo : QString();
            // The label of this type already ends in a dot, so the colon follows directly:
            // "C.N.P.J.:". Other labels get a space before it, and an unknown type gets no label
            // at all.
            if (rotulo == QLatin1String("C.N.P.J."))
                rotulo = QStringLiteral("C.N.P.J.:");
            else if (!rotulo.isEmpty())
                rotulo += QStringLiteral(" :");
            // Appended in the order of the three extra columns: code, document, taker. Here a
            // value other than exactly "S" prints "NÃO", whereas the grid leaves values other than
            // S and N blank.
            linha << comMascara(MascaraCodigo, base->value(i, QStringLiteral("C_CUSTO")))
                  << rotulo + QLatin1Char(' ')
                         + documento(base->value(i, QStringLiteral("TIPO_DOC")), base->value(i, QStringLiteral("NUM_DOC")))
                  << (base->value(i, QStringLiteral("TOMADOR")).toString() == QLatin1String("S") ? QStringLiteral("SIM")
                                                                                               : QStringLiteral("NÃO"));
            centros->append(linha);
        }
        // Replaces the query's data under the same name, so the report layout finds the extra
        // columns without knowing of the change.
        r.setDataSource(QStringLiteral("frxDBDataset"), centros);
        // Gives the registration detail of one cost centre: a single row, or no row when the
        // section is off. The columns exist in both cases, so fields that refer to them still
        // resolve.
        r.setDetailQuery(QStringLiteral("Cadastrais"), [cadastrais](const vcl::ReportRow& m) {
            auto t = std::make_shared<vcl::ReportTable>(
                QStringList{QStringLiteral("ENDERECO_TXT"), QStringLiteral("BAIRRO"), QStringLiteral("CEP_TXT"),
                            QStringLiteral("CIDADE_TXT"), QStringLiteral("TELEFONE_TXT"), QStringLiteral("FPAS_TXT"),
                            QStringLiteral("CODIGO_GPS"), QStringLiteral("CODIGO_FGTS"), QStringLiteral("PERIODICIDADE_TXT"),
                            QStringLiteral("NOME_SEFIP")});
            if (!cadastrais)
                return t;
            // Chooses the unit by count: 0 prints as "0", 1 as "1 MÊS" and 3 as "3 MESES". A null
            // value converts to 0.
            const int meses = m.value(QStringLiteral("PERIODICIDADE")).toInt();
            const QString cidade = m.value(QStringLiteral("CIDADE")).toString().trimmed();
            // The values must follow the column list above, since they are matched by position.
            // The outer trim removes the leading space left when the cost centre has no street
            // type.
            t->append({(m.value(QStringLiteral("DESCRICAO_LOGRAD")).toString().trimmed() + QLatin1Char(' ')
                        + m.value(QStringLiteral("ENDERECO")).toString().trimmed())
                           .trimmed(),
                       m.value(QStringLiteral("BAIRRO")),
                       comMascara(QStringLiteral("99\\.999\\-999;0;_"), m.value(QStringLiteral("CEP"))),
                       cidade.isEmpty() ? QString() : cidade + QLatin1Char('-') + m.value(QStringLiteral("ESTADO")).toString(),
                       QStringLiteral("( ") + m.value(QStringLiteral("DDD")).toString().trimmed() + QStringLiteral(") ")
                           + vcl::phoneText(m.value(QStringLiteral("TELEFONE")).toString()),
                       comMascara(QStringLiteral("999\\-999;0;_"), m.value(QStringLiteral("CODIGO_FPAS"))),
                       m.value(QStringLiteral("CODIGO_GPS")), m.value(QStringLiteral("CODIGO_FGTS")),
                       meses == 0 ? QString::number(meses)
                                  : QString::number(meses) + (meses == 1 ? QStringLiteral(" MÊS") : QStringLiteral(" MESES")),
                       m.value(QStringLiteral("NOME_SEFIP"))});
            return t;
        });
        // Runs one query for each cost centre printed and returns its GPS lines. The options are
        // captured by value; only the database is held by reference.
        r.setDetailQuery(QStringLiteral("GPS"), [gps, comPeriodo, mesIni, mesFim, &banco](const vcl::ReportRow& m) {
            auto t = std::make_shared<vcl::ReportTable>(
                QStringList{QStringLiteral("COMPETENCIA"), QStringLiteral("SEQUENCIA_TXT"), QStringLiteral("VALOR"),
                            QStringLiteral("ALIQ_REC_NF"), QStringLiteral("PER_INICIAL_TXT"),
                            QStringLiteral("PER_FINAL_TXT"), QStringLiteral("OBSERVACAO")});
            if (!gps)
                return t;
            // Transaction and query are local, so nothing stays open between one cost centre and
            // the next.
            vcl::Transaction tr(banco);
            vcl::Query q(tr, QStringLiteral("select DATA, SEQUENCIA, VALOR, ALIQ_REC_NF, PER_INICIAL, PER_FINAL, "
                                            "OBSERVACAO, FLAG_DATA_13, FLAG_PER_INICIAL_13, FLAG_PER_FINAL_13 "
                                            "from FP_CENTRO_CUSTO_GPS where ID_CUSTO = :ID_CUSTO")
                                 + (comPeriodo ? QStringLiteral(" and DATA between :INI and :FIM") : QString())
                                 + QStringLiteral(" order by DATA, SEQUENCIA"));
            // ID_CUSTO comes from the master row, which is why the main SQL selects it although no
            // text is built from it.
            q.setParam(QStringLiteral("ID_CUSTO"), m.value(QStringLiteral("ID_CUSTO")));
            // INI and FIM exist in the SQL only when the period condition was added, so they are
            // set under the same flag.
            if (comPeriodo) {
                q.setParam(QStringLiteral("INI"), mesIni);
                q.setParam(QStringLiteral("FIM"), mesFim);
            }
            q.open();
            // A month is stored as a date plus a flag, and TMesAno needs both to give the right
            // text. The lambda reads the current row of q, so it must be used inside the loop.
            auto mes = [&q](const char* data, const char* flag) {
                return TMesAno::DaData(q.asDate(QString::fromLatin1(data)), q.asString(QString::fromLatin1(flag))).texto();
            };
            // One output row per GPS line, in the order of the column list. The sequence is
            // zero-filled to two digits, so 3 prints as 03.
            while (q.next())
                t->append({mes("DATA", "FLAG_DATA_13"),
                           QStringLiteral("%1").arg(q.value(QStringLiteral("SEQUENCIA")).toInt(), 2, 10, QLatin1Char('0')),
                           q.value(QStringLiteral("VALOR")), q.value(QStringLiteral("ALIQ_REC_NF")),
                           mes("PER_INICIAL", "FLAG_PER_INICIAL_13"), mes("PER_FINAL", "FLAG_PER_FINAL_13"),
                           q.value(QStringLiteral("OBSERVACAO"))});
            return t;
        });
        // An empty detail table alone could still leave its band on the page, so the bands of
        // unchosen sections are hidden as well.
        r.setBandVisible(QStringLiteral("DetailCadastrais"), cadastrais);
        r.setBandVisible(QStringLiteral("DetailGPS"), gps);
    });
}
