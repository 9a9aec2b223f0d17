/*
 * Edits one insured person over eleven tabbed pages, with the FP_FUNCIONARIO_SADE row in tab and
 * the linked GE_PESSOAS row in tabPessoas. The opener stores a key and a page, FormShow opens the
 * record, and for a new record leaving the code field decides between a stored person, passed to
 * PassaParaEdicao, and a new one, started by NovaPessoa. bbtnOkClick checks the fields, makes both
 * rows name the same person id and calls the base to save, with GravaAntes writing the person
 * first and GravouAntes merging the change logs after success. m_mudandoPagina keeps MudaPagina
 * quiet while code, not the user, turns the page.
 */
#include "employees/UnitFuncionarioCad.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "companies/UnitCadastroAuxiliar.h"
#include "companies/UnitParBanco.h"
#include "controls/DBControls.h"
#include "controls/MonthEdit.h"
#include "controls/LookupComboBox.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "employees/UnitFuncionarioSADE.h"
#include "forms/UnitDocumento.h"
#include "forms/UnitErroGravacao.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitFuncoesForm.h"
#include "helpers/UnitFuncoes.h"
#include "helpers/UnitFuncoesEdit.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmFuncionarioCad, "Cadastro de Funcionário/SADE", Funcionarios);

QDate DatAdmim;

namespace {

// Window title endings, looked up by the index of the current tab. The order must therefore stay
// that of the tabs added in the constructor.
const QStringList& sufixosPaginas()
{
    static const QStringList s{
        QStringLiteral("[Dados Principais]"), QStringLiteral("[Dados Pessoais]"), QStringLiteral("[Documentos]"),
        QStringLiteral("[Integrações]"),      QStringLiteral("[Salário]"),        QStringLiteral("[Exames]"),
        QStringLiteral("[Afastamentos]"),     QStringLiteral("[Conduções]"),      QStringLiteral("[Ocorrência]"),
        QStringLiteral("[Férias]"),           QStringLiteral("[Dependentes]")};
    return s;
}

// The joined city, birthplace and street type columns are there for display. They use LEFT JOIN so
// that a person with none of them filled in is still found. Opening with an id that has no row, as
// NovaPessoa does with -1, gives an empty but active set that can take an append.
const QString& pessoaSql()
{
    static const QString sql = QStringLiteral(
        "SELECT P.ID, P.NOME_RED, P.NOME, P.ENDERECO, P.ID_LOGRADOURO, P.BAIRRO, P.ID_CIDADE, P.CEP, P.DDD, "
        "P.TELEFONE, P.EMAIL, P.DATA_NASCIMENTO, P.SEXO, P.NOME_PAI, P.NOME_MAE, P.NOME_MAE_COMPLETO, P.CONJUGE, "
        "P.ID_ESTADO_CIVIL, P.ID_NACIONALIDADE, P.ID_GRAU_INSTRUCAO, P.COR_RACA, P.DEFICIENTE_FISICO, "
        "P.ID_NATURALIDADE, P.ANO_CHEGADA_BRASIL, P.ALVARA, P.FOTO, P.DOCUMENTO, P.TIPO_DOC, P.RG, "
        "P.RG_NAOFORMATADO, P.UF_RG, P.RG_DATA_EMISSAO, P.RG_LOCAL_EMISSAO, P.NUMERO_CARTEIRA, P.SERIE_CARTEIRA, "
        "P.UF_CARTEIRA, P.CARTEIRA_DATA_EXPEDICAO, P.PIS, P.PIS_DATA_CADASTRO, P.INSC_INSS, P.RESERVISTA, "
        "P.CARTEIRA_HABILITACAO, P.CNH_DATA_EMISSAO, P.CNH_DATA_VALIDADE, P.DATA_VAL_HABILITACAO, "
        "P.TITULO_ELEITOR, P.TITULO_ZONA, P.TITULO_SECAO, P.REG_CONS_REG_NUMERO, P.REG_CONS_REG_NOME, "
        "P.REG_CONS_REG_SIGLA, P.REG_CONS_REG_DATA_VENC, P.ESTRANGEIRO, P.DATA_CHEGADA_BRASIL, "
        "P.CASADO_BRASILEIRO, P.NOME_CONJUGE_BRASILEIRO, P.NATURALIZADO, P.FILHOS_BRASILEIROS, P.QUANTOS, "
        "P.CART_MOD_19, P.REGISTRO_GERAL_INTERNACIONAL, "
        "C.CODIGO AS COD_CIDADE, C.NOME AS CIDADE, N.CODIGO AS COD_NATURALIDADE, N.NOME AS NATURALIDADE, "
        "L.CODIGO AS COD_LOGRADOURO, L.DESCRICAO AS LOGRADOURO "
        "FROM GE_PESSOAS P "
        "LEFT JOIN GE_CIDADES C ON C.ID = P.ID_CIDADE "
        "LEFT JOIN GE_CIDADES N ON N.ID = P.ID_NATURALIDADE "
        "LEFT JOIN GE_LOGRADOURO L ON L.ID = P.ID_LOGRADOURO "
        "WHERE (P.id = :id)");
    return sql;
}

// True while the row can be written to, whether new or stored. The exit handlers test this first,
// since setting a field outside these two states is not possible in a data set of this kind.
bool editando(const vcl::RecordSet& rs)
{
    return rs.state() == vcl::DataSetState::Insert || rs.state() == vcl::DataSetState::Edit;
}

// A GE_HELP category as the lookups filter it: the active codes to choose, every code to show.
struct FiltroHelp {
    TTextoSQL ativos;
    TTextoSQL todos;
};

FiltroHelp filtroHelp(int chave)
{
    switch (chave) {
    case 100: return {"chave=100 and ativo='S'", "chave=100"};
    case 102: return {"chave=102 and ativo='S'", "chave=102"};
    case 103: return {"chave=103 and ativo='S'", "chave=103"};
    case 105: return {"chave=105 and ativo='S'", "chave=105"};
    case 106: return {"chave=106 and ativo='S'", "chave=106"};
    case 107: return {"chave= 107 and ativo='S'", "chave=107"};
    case 109: return {"chave=109 and ativo='S'", "chave=109"};
    default: return {"chave=300 and ativo='S'", "chave=300"};
    }
}

// A closed set or an unknown column gives empty text, so callers can compare the result without
// testing first. The const_cast is there because findField is called on a set received as const.
QString textoCampo(const vcl::RecordSet& rs, const char* campo)
{
    if (!rs.isActive())
        return {};
    const vcl::Field* f = const_cast<vcl::RecordSet&>(rs).findField(QLatin1String(campo));
    return f ? f->asString().trimmed() : QString();
}

}  // namespace

// Turns the letters returned by the admission check into labels, in the order they come: "SE"
// gives "Salário." and then "Exame.". Unknown letters are skipped, so the list can be empty even
// when there is a conflict.
QStringList RotulosControleAdmissao(const QString& controle)
{
    QStringList rotulos;
    for (const QChar c : controle) {
        switch (c.toLatin1()) {
        case 'S': rotulos << QStringLiteral("Salário."); break;
        case 'A': rotulos << QStringLiteral("Afastamento."); break;
        case 'E': rotulos << QStringLiteral("Exame."); break;
        case 'C': rotulos << QStringLiteral("Condução."); break;
        case 'F': rotulos << QStringLiteral("Férias."); break;
        case 'O': rotulos << QStringLiteral("Ocorrência."); break;
        default: break;
        }
    }
    return rotulos;
}

// The table name is trimmed and put in capitals before the search, so padding or case does not
// matter. An empty result means the table has no message of its own, and MostraErroGravacao then
// leaves the error to the base.
QString MsgLinhaRepetida(const QString& tabela)
{
    static const std::map<QString, QString> mensagens{
        {QStringLiteral("FP_FUNCIONARIO_SADE_SALARIO"),
         QStringLiteral("Já existe esta configuração de salário para este funcionário. Verifique !")},
        {QStringLiteral("FP_FUNCIONARIO_SADE_AFAST"),
         QStringLiteral("Já existe esta configuração de afastamento para este funcionário. Verifique !")},
        {QStringLiteral("FP_FUNCIONARIO_SADE_EXAMES"),
         QStringLiteral("Já existe esta configuração de exame para este funcionário. Verifique !")},
        {QStringLiteral("FP_FUNCIONARIO_CONDUCOES"),
         QStringLiteral("Já existe esta configuração de condução para este funcionário. Verifique !")},
        {QStringLiteral("FP_FUNC_SADE_OCORRENCIA"),
         QStringLiteral("Já existe esta configuração de ocorrência para este funcionário. Verifique !")},
        {QStringLiteral("FP_FUNC_SADE_FERIAS_GOZO"),
         QStringLiteral("Já existe esta configuração de período de gozo para este período aquisitivo. Verifique !")},
    };
    const auto m = mensagens.find(tabela.trimmed().toUpper());
    return m == mensagens.end() ? QString() : m->second;
}

// Builds the select from the column list by putting "F." before each name, so CODIGO becomes ",
// F.CODIGO". The row id is renamed ID_FUNC_SADE, which is the name the provider's key and the
// other methods use. A new stored column goes in the list; a column of a joined table goes in the
// text below it.
QString TfrmFuncionarioCad::SqlPadrao()
{
    static const QStringList colunas{
        "ID_PESSOAS", "ID_EMPRESA", "CODIGO", "TIPO", "TIPO_SADE", "DATA_ADMISSAO", "DATA_OPC_FGTS",
        "ID_CENTRO_CUSTO", "ID_HORARIO_TRABALHO", "JORNADA_SEMANAL", "QUANTIDADE_SEMANAS", "VALE_TRANSPORTE",
        "PER_ADIANTAMENTO", "DEPENDENTE_SF", "DEPENDENTE_IR", "ID_AGENCIA", "CONTA_PAGAMENTO", "DIGITO_CONTA",
        "TIPO_CONTA_PAGAMENTO", "COD_OPER", "CARTAO_PONTO", "MATRICULA", "UNIDADE_TRABALHO", "RAIS_DATA_ADM",
        "RAIS_TIPO_ADM", "CAGED_MOV_ENT", "VINCULO", "SEFIP_OCORRENCIA", "SEFIP_TIPO_ADM",
        "FUNCIONARIO_FILIADA_SINDICATO", "ID_SINDICATO", "PROX_CONTRIB_SINDICAL", "DIAS_CONTR_EXP1",
        "DIAS_CONTR_EXP2", "DATA_FIM_CONTR", "LIVRO_FOLHA", "NUM_FICHA", "PERIODICIDADE", "PERC_BASE", "PERC_INSS",
        "FAIXA_GRPS", "FAIXA_GRCI", "SAL_BASE", "AUT_TERC", "P_IRRF_AUTONOMO", "TRIM_GRCI", "ABAT_GRCI",
        "ALIQ_REMUN", "ALIQUOTA"};
    QString sql = QStringLiteral("SELECT F.ID AS ID_FUNC_SADE");
    for (const QString& c : colunas)
        sql += QStringLiteral(", F.") + c;
    // Shown beside the codes, never written.
    sql += QStringLiteral(
        ", CC.C_CUSTO, CC.NOME AS CENTRO_CUSTO, AG.CODIGO AS COD_AGENCIA, AG.DESCRICAO AS AGENCIA, AG.ID_BANCO, "
        "B.CODIGO AS COD_BANCO, B.NOME AS BANCO, H.CODIGO AS COD_HORARIO_TRABALHO, H.DESCRICAO AS HORARIO_TRABALHO, "
        "HR.CODIGO AS COD_RAIS_TIPO_ADM, HR.DESCRICAO AS DESC_RAIS_TIPO_ADM, "
        "HC.CODIGO AS COD_CAGED_MOV_ENT, HC.DESCRICAO AS DESC_CAGED_MOV_ENT, "
        "HV.CODIGO AS COD_VINCULO, HV.DESCRICAO AS DESC_VINCULO, S.CODIGO AS COD_SINDICATO, S.NOME AS SINDICATO "
        "FROM FP_FUNCIONARIO_SADE F "
        "LEFT JOIN FP_CENTRO_CUSTO CC ON CC.ID = F.ID_CENTRO_CUSTO "
        "LEFT JOIN GE_AGENCIAS AG ON AG.ID = F.ID_AGENCIA "
        "LEFT JOIN GE_BANCOS B ON B.ID = AG.ID_BANCO "
        "LEFT JOIN FP_HORARIOS H ON H.ID = F.ID_HORARIO_TRABALHO "
        "LEFT JOIN FP_SINDICATOS S ON S.ID = F.ID_SINDICATO "
        "LEFT JOIN GE_HELP HR ON HR.ID = F.RAIS_TIPO_ADM "
        "LEFT JOIN GE_HELP HC ON HC.ID = F.CAGED_MOV_ENT "
        "LEFT JOIN GE_HELP HV ON HV.ID = F.VINCULO");
    return sql;
}

// The order of these keys is the order in which AbreFuncionario fills the values: company, code,
// kind. Change one and the other must follow.
QStringList TfrmFuncionarioCad::ChavesPadrao()
{
    return {QStringLiteral("f.id_empresa"), QStringLiteral("f.codigo"), QStringLiteral("f.tipo")};
}

// Builds the window in a fixed order: header, pages, the controls on them, the details, and last
// the lookups and rules. montaCodigos and conectaRegras use pointers to controls, so those
// controls must exist by then. No record is opened here; that waits for FormShow.
TfrmFuncionarioCad::TfrmFuncionarioCad(QWidget* parent)
    : TfrmPadraoCad(parent),
      dspPessoas(IBTransaction),
      dspPessoasDep(IBTransaction),
      m_trLogradouro(GlobalDataModule.IBGeral),
      m_logradourosProvider(m_trLogradouro)
{
    setWindowTitle(QStringLiteral("Cadastro de Funcionário/SADE - [Dados Principais]"));

    DataSetProvider.setUpdateTable(QStringLiteral("FP_FUNCIONARIO_SADE"));
    DataSetProvider.setKeyFields(QStringLiteral("ID_FUNC_SADE"));
    // Gives new rows their ids at the moment of writing. Detail rows, whose level is not 0, go to
    // idsDosDetalhes; the main row takes a generator value when its id is null or below 1, and
    // keeps a positive id it already has. Changes and deletions pass untouched.
    DataSetProvider.beforeUpdateRecord = [this](vcl::UpdateRecord& r) {
        if (r.kind() != vcl::UpdateKind::Insert)
            return;
        if (r.level() != 0) {
            idsDosDetalhes(r);
            return;
        }
        const QVariant id = r.value(QStringLiteral("ID_FUNC_SADE"));
        if (id.isNull() || id.toLongLong() < 1)
            r.setValue(QStringLiteral("ID_FUNC_SADE"),
                       vcl::generatorValue(r.transaction(), QStringLiteral("GEN_FUNCIONARIO_SADE_ID")));
    };
    Datalink.SetSQL(SqlPadrao());
    Datalink.GetKeyParams() = ChavesPadrao();
    // Three empty values, one for each key, stand until AbreFuncionario fills them. FormShow reads
    // the first one as the company.
    Datalink.GetKeyParamsValues() = QStringList{QString(), QString(), QString()};

    // The person is written before the insured person, in the same transaction; its change log is
    // merged only once everything committed.
    dspPessoas.setSelectSql(pessoaSql());
    dspPessoas.setUpdateTable(QStringLiteral("GE_PESSOAS"));
    dspPessoas.setKeyFields(QStringLiteral("ID"));
    dspPessoas.setCommitOnApply(false);
    dspPessoas.setMergeOnApply(false);
    // The person normally has an id already, drawn by SorteiaPessoa so that tab can point to it.
    // That positive id must be kept here; drawing another would leave ID_PESSOAS naming a
    // different person. The generator serves a row that arrives without one.
    dspPessoas.beforeUpdateRecord = [](vcl::UpdateRecord& r) {
        if (r.kind() != vcl::UpdateKind::Insert)
            return;
        const QVariant id = r.value(QStringLiteral("ID"));
        if (id.isNull() || id.toLongLong() < 1)
            r.setValue(QStringLiteral("ID"), vcl::generatorValue(r.transaction(), QStringLiteral("GEN_GE_PESSOAS_ID")));
    };
    tabPessoas.afterInsert = [](vcl::RecordSet& rs) { DefaultsPessoa(rs); };
    m_logradourosProvider.setSelectSql(QStringLiteral("SELECT ID, DESCRICAO FROM GE_LOGRADOURO ORDER BY DESCRICAO"));

    montaCabecalho();
    PageControl = new QTabWidget(pnlCampos);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // One letter per page, none of them a letter of the grids' buttons (Alt+A adds a line) or of
    // the window's own buttons.
    const QStringList abas{QStringLiteral("&Dados Principais"), QStringLiteral("Dados &Pessoais"),
                           QStringLiteral("Docu&mentos"),       QStringLiteral("&Integrações"),
                           QStringLiteral("Sa&lário"),          QStringLiteral("&Exames"),
                           QStringLiteral("Afa&stamentos"),     QStringLiteral("Cond&uções"),
                           QStringLiteral("Oco&rrências"),      QStringLiteral("&Férias"),
                           QStringLiteral("Depe&ndentes")};
    // The tabs are created in the order of the captions, and the pg indexes used below and the
    // titles in sufixosPaginas count on it.
    for (const QString& a : abas)
        PageControl->addTab(new QWidget(PageControl), a);
    // Every page's tab in sight, none behind scroll arrows: eleven captions fit whole in compact
    // tabs; only a screen narrower than 1024 shortens them.
    AbasCompactas(PageControl);
    PageControl->setUsesScrollButtons(false);
    // Tab goes from the header's short name straight on to the page's first field; the pages are
    // reached by their Alt letters, Ctrl+Tab or Enter on a page's last field.
    PageControl->tabBar()->setFocusPolicy(Qt::ClickFocus);
    PageControl->setElideMode(Qt::ElideRight);
    layoutCampos()->addWidget(PageControl, 1);
    SetPaginasEnter(PageControl);
    montaDadosPrincipais(PageControl->widget(pgDadosPrincipais));
    montaDadosPessoais(PageControl->widget(pgDadosPessoais));
    montaDocumentos(PageControl->widget(pgDocumentos));
    montaIntegracoes(PageControl->widget(pgIntegracoes));
    // The pages from Salário to Dependentes get an empty layout here, before montaDetalhes runs;
    // the four pages before them were handed to builders of their own.
    for (int p = pgSalario; p <= pgDependentes; ++p)
        new QVBoxLayout(PageControl->widget(p));
    montaDetalhes();
    montaCodigos();
    conectaRegras();

    // Both state lists offer every state.
    try {
        // A short read-only transaction of its own, apart from the one that holds the record,
        // because this runs while the window is still being built.
        vcl::Transaction tr(GlobalDataModule.IBGeral);
        tr.setReadOnly(true);
        vcl::Query q(tr, QStringLiteral("select sigla from ge_uf order by sigla"));
        q.open();
        QStringList ufs;
        while (q.next())
            ufs << q.value(0).toString().trimmed();
        // Items and values are the same list, so what is stored is the abbreviation the user sees.
        for (vcl::DBComboBox* c : {dbcboUFRG, dbcboUFCarteira}) {
            c->setItems(ufs);
            c->setValues(ufs);
        }
    } catch (const vcl::DatabaseError&) {
        // Without a database the lists stay empty; the form reports the failure when it opens.
    }
    resize(900, 680);
}

TfrmFuncionarioCad::~TfrmFuncionarioCad() = default;

// Stores what to open; nothing is read until FormShow. Company 3, code "125" and kind "F" give the
// keys "3", "125", "F". A blank code gives three empty keys, and the company then travels in
// IDEmpresa alone.
void TfrmFuncionarioCad::AbreFuncionario(qint64 idEmpresa, const QString& codigo, const QString& tipo, int pagina)
{
    IDEmpresa = idEmpresa;
    if (codigo.trimmed().isEmpty())
        Datalink.GetKeyParamsValues() = QStringList{QString(), QString(), QString()};
    else
        Datalink.GetKeyParamsValues() = QStringList{QString::number(idEmpresa), codigo, tipo};
    m_paginaInicial = pagina;
}

// Translates the public page names into tab indexes. AbreFuncionario sets the same member, so when
// both are used this call has to come after it.
void TfrmFuncionarioCad::SetPaginaInicial(TPaginaFuncionario pagina)
{
    switch (pagina) {
    case TPaginaFuncionario::Principal: m_paginaInicial = pgDadosPrincipais; break;
    case TPaginaFuncionario::Salario: m_paginaInicial = pgSalario; break;
    case TPaginaFuncionario::Exame: m_paginaInicial = pgExames; break;
    case TPaginaFuncionario::Afastamento: m_paginaInicial = pgAfastamentos; break;
    case TPaginaFuncionario::Conducoes: m_paginaInicial = pgConducoes; break;
    case TPaginaFuncionario::Ocorrencia: m_paginaInicial = pgOcorrencias; break;
    case TPaginaFuncionario::Ferias: m_paginaInicial = pgFerias; break;
    case TPaginaFuncionario::Dependente: m_paginaInicial = pgDependentes; break;
    }
}

// Connects the rules that run when a field is left. The onExit handlers receive the widget that
// takes the focus next, which lets them do nothing when the user is on the way to Cancel.
void TfrmFuncionarioCad::conectaRegras()
{
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int p) { MudaPagina(p); });
    connect(dbedtCodigo, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbedtCodigoExit(p); });
    // The search writes the choice into the code, the company field and the kind label together.
    // When nothing is chosen the focus goes back to the code.
    connect(dbedtCodigo, &vcl::ComboEdit::buttonClicked, this, [this] {
        vcl::Field& empresa = tab.fieldByName(QStringLiteral("ID_EMPRESA"));
        if (!ConsultaFuncionario_SADE({dbedtCodigo, &empresa, Variavel_lblTipo},
                                      {QStringLiteral("CODIGO"), QStringLiteral("ID_EMPRESA"), QStringLiteral("TIPO")},
                                      false, 1, pvConsulta, nullptr, nullptr,
                                      FiltroFuncionariosDaEmpresa(IDEmpresa, Variavel_lblTipo->text())))
            dbedtCodigo->setFocus();
    });
    connect(cbTipoSADE, &QComboBox::currentIndexChanged, this, [this] { cbTipoSADEChange(); });
    connect(cbTipoSADE, &vcl::DBComboBox::onExit, this, [this](QWidget* p) { cbTipoSADEExit(p); });
    connect(edtNomeRed, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { edtNomeRedExit(p); });
    // While a new insured person is typed its short name is also its full name.
    connect(edtNomeRed, &QLineEdit::textEdited, this, [this](const QString& texto) {
        // textEdited reports typing, not setText, so loading a person does not touch the full
        // name. The code field is enabled just while a new record's header is open; after a reuse
        // it is disabled, and correcting the short name then leaves the stored full name alone.
        if (dbedtCodigo->isEnabled() && pessoaEditando())
            tabPessoas.fieldByName(QStringLiteral("NOME")).setValue(texto);
    });
    connect(bbtnReaproveitar, &QPushButton::clicked, this, Protegido(this, [this] { bbtnReaproveitarClick(); }));
    connect(dbdtAdmissao, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbdtAdmissaoExit(p); });
    connect(dbedtDiasExp1, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { diasContratoExit(dbedtDiasExp1, p); });
    connect(dbedtDiasExp2, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { diasContratoExit(dbedtDiasExp2, p); });
    connect(dbedtJornada, &vcl::CurrencyEdit::onExit, this, [this](QWidget* p) { dbedtJornadaExit(p); });
    connect(medtProxContrib, &vcl::MonthEdit::onExit, this, [this](QWidget* p) { medtProxContribExit(p); });
    connect(dbedtCPF, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbedtCPFExit(p); });
    connect(dbedtPIS, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbedtPISExit(p); });
    connect(dbedtNumCarteira, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { carteiraExit(dbedtNumCarteira, 8, p); });
    connect(dbedtSerieCarteira, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { carteiraExit(dbedtSerieCarteira, 5, p); });
    connect(dbedtAnoChegada, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbedtAnoChegadaExit(p); });
    // The bank block writes the branch into tab under ID_AGENCIA and works in the form's
    // transaction. It is told which button is Cancel so that it can tell that exit from the
    // others.
    ParBanco->dataSet = &tab;
    ParBanco->campoAgencia = QStringLiteral("ID_AGENCIA");
    ParBanco->cancela = bbtnCancela;
    ParBanco->transacao = &IBTransaction;
    // Called by the bank block to get tab ready for writing; a row already being inserted or
    // edited is left as it is.
    ParBanco->preparaEdicao = [this] {
        if (!editando(tab))
            tab.edit();
    };
    ParBanco->DefineSeguinte(dbedtConta);
}

// ---------------------------------------------------------------------------------------------
// Lookups of the codes

void TfrmFuncionarioCad::montaCodigos()
{
    using C = TControles;
    // Registers the code fields in one object, so that leaving a field, opening its search and
    // filling its description follow the same path. codigoExit, codigoButtonClick and
    // PreencheDescricoes just pass the work on to it.
    m_codigos = new TCodigosConsulta(this, IBTransaction, bbtnCancela);
    m_codigos->novo = [this] { return registroNovo(); };
    // The codes are checked while the insured person is being edited, the person's too.
    m_codigos->verificaAoSair = [this](const TCodigoConsulta& c) { return c.dataSet->isActive() && editando(tab); };
    // Fills the five members that the lookups have in common: the code edit, its description, the
    // data set, the id column and the description column. What differs from one lookup to another
    // is set after the call.
    auto novo = [](vcl::ComboEdit* e, QLineEdit* d, vcl::RecordSet* ds, const char* id, const char* desc) {
        TCodigoConsulta c;
        c.edit = e;
        c.descricao = d;
        c.dataSet = ds;
        c.campoId = QLatin1String(id);
        c.colunaDescricao = QLatin1String(desc);
        return c;
    };

    TCodigoConsulta cc = novo(cbedtCentroCusto, edtCentroCustoDesc, &tab, "ID_CENTRO_CUSTO", "NOME");
    cc.colunaCodigo = QStringLiteral("C_CUSTO");
    // The lambda captures the form and not the company, so IDEmpresa is read when the search runs.
    // At this point, in the constructor, FormShow has not yet set it.
    cc.consulta = [this](const C& c, const QStringList& cols, bool f, int m, int p, TFuncCadastroAuxiliar ca) {
        return ConsultaCentroCusto(c, cols, f, m, p, nullptr, ca, IDEmpresa);
    };
    cc.cadastroAuxiliar = CadastroAuxiliarCentroCusto;
    m_codigos->Adiciona(cc);

    TCodigoConsulta horario = novo(cbedtHorario, edtHorarioDesc, &tab, "ID_HORARIO_TRABALHO", "DESCRICAO");
    horario.consulta = ConsultaDoCodigo(ConsultaHorarios);
    horario.cadastroAuxiliar = CadastroAuxiliarHorarios;
    horario.modoSaida = 3;
    m_codigos->Adiciona(horario);

    // The union edit is hidden; it keeps the employees' union of a loaded record.
    TCodigoConsulta sindicato = novo(cbedtSindicato, edtSindicatoDesc, &tab, "ID_SINDICATO", "NOME");
    sindicato.consulta = ConsultaDoCodigo(ConsultaSindicatos, TTextoSQL("tipo = 'F'"));
    sindicato.cadastroAuxiliar = CadastroAuxiliarSindicatoFuncionario;
    sindicato.modoF2 = 3;
    sindicato.modoSaida = 2;
    m_codigos->Adiciona(sindicato);

    TCodigoConsulta cidade = novo(cbedtCidade, edtCidadeDesc, &tabPessoas, "ID_CIDADE", "NOME");
    cidade.consulta = ConsultaDoCodigo(ConsultaCidade);
    cidade.cadastroAuxiliar = CadastroAuxiliarCidade;
    cidade.soInclusao = true;
    cidade.colunaComplemento = QStringLiteral("UF");
    m_codigos->Adiciona(cidade);

    TCodigoConsulta naturalidade = novo(cbedtNaturalidade, edtNaturalidadeDesc, &tabPessoas, "ID_NATURALIDADE", "NOME");
    naturalidade.consulta = ConsultaDoCodigo(ConsultaCidade);
    naturalidade.cadastroAuxiliar = CadastroAuxiliarCidade;
    naturalidade.soInclusao = true;
    naturalidade.colunaComplemento = QStringLiteral("UF");
    naturalidade.modoSaida = 3;
    m_codigos->Adiciona(naturalidade);

    // One row for each code kept in GE_HELP: its controls, the data set and column that store it,
    // the category searched, the two search modes and the hints for an active and an inactive
    // code.
    struct Help {
        vcl::ComboEdit* edit;
        QLineEdit* descricao;
        vcl::RecordSet* ds;
        const char* campo;
        int chave;
        int modoF2;
        int modoSaida;
        const char* ativo;
        const char* inativo;
    };
    // The data set differs by row: the codes about the person go to tabPessoas and the three about
    // the employment go to tab. A wrong pointer here would look for the column in the other table.
    const Help helps[] = {
        {cbedtEstadoCivil, edtEstadoCivilDesc, &tabPessoas, "ID_ESTADO_CIVIL", 102, 3, 3,
         "Estado Civil|Informe o estado civil. F2 - Consulta.",
         "Estado Civil|Informe um novo Estado Civil pois este não esta mais ativo ! F2 - Consulta."},
        {cbedtNacionalidade, edtNacionalidadeDesc, &tabPessoas, "ID_NACIONALIDADE", 105, 3, 5,
         "Nacionalidade|Informe a nacionalidade. F2 - Consulta.",
         "Nacionalidade|Informe uma nova nacionalidade pois esta não esta mais ativa ! F2 - Consulta."},
        {cbedtGrauInstrucao, edtGrauInstrucaoDesc, &tabPessoas, "ID_GRAU_INSTRUCAO", 103, 5, 5,
         "Grau de Instrução|Informe o grau de instrução. F2 - Consulta.",
         "Grau de Instrução|Informe um novo grau de instrução pois este não esta mais ativa ! F2 - Consulta."},
        {cbedtRacaCor, edtRacaCorDesc, &tabPessoas, "COR_RACA", 106, 5, 5, "", ""},
        {cbedtDeficiencia, edtDeficienciaDesc, &tabPessoas, "DEFICIENTE_FISICO", 109, 5, 5, "", ""},
        {cbedtRaisTipoAdm, edtRaisTipoAdmDesc, &tab, "RAIS_TIPO_ADM", 100, 5, 5,
         "Tipo Admissão RAIS|Informe o tipo de admissão RAIS. F2 - Consulta.",
         "Tipo Admissão RAIS|Informe um novo tipo de admissão RAIS, pois esta não esta mais ativo ! F2 - Consulta."},
        {cbedtCagedMov, edtCagedMovDesc, &tab, "CAGED_MOV_ENT", 300, 3, 5,
         "Movimento CAGE |Informe o movimento CAGED. F2 - Consulta.",
         "Movimento CAGED entrada|Informe um novo movimento CAGED. pois este não esta mais ativo ! F2 - Consulta."},
        {cbedtVinculo, edtVinculoDesc, &tab, "VINCULO", 107, 3, 5, "Vínculo|Informe o vínculo. F2 - Consulta.",
         "Vínculo|Informe um novo vínculo. pois este não esta mais ativo ! F2 - Consulta."},
    };
    // Turns the rows into lookups. The category is copied into the lambda because h is gone when
    // the search finally runs.
    for (const Help& h : helps) {
        TCodigoConsulta c = novo(h.edit, h.descricao, h.ds, h.campo, "DESCRICAO");
        c.pintaInativo = true;
        c.zeros = false;
        c.modoF2 = h.modoF2;
        c.modoSaida = h.modoSaida;
        c.modoPreenche = 5;
        c.dicaAtivo = QString::fromUtf8(h.ativo);
        c.dicaInativo = QString::fromUtf8(h.inativo);
        // Category 100 is searched with 3 and the other categories with 2; filling a description,
        // below, passes 3 for both.
        const int opcao = h.chave == 100 ? 3 : 2;
        c.consulta = [chave = h.chave, opcao](const C& ctl, const QStringList& cols, bool f, int m, int p,
                                             TFuncCadastroAuxiliar ca) {
            const FiltroHelp filtro = filtroHelp(chave);
            // Filling a description looks among the inactive codes too, so that an old record
            // still shows the text of a code no longer in use. Choosing or checking a code goes
            // through the active ones.
            if (p == pvPreenche)
                return ConsultaHelp(ctl, cols, f, m, p, nullptr, ca, filtro.todos, 3);
            return ConsultaHelp(ctl, cols, f, m, p, nullptr, ca, filtro.ativos, opcao);
        };
        m_codigos->Adiciona(c);
    }

}

void TfrmFuncionarioCad::codigoExit(vcl::ComboEdit* edit, QWidget* proximo) { m_codigos->Sai(edit, proximo); }

void TfrmFuncionarioCad::codigoButtonClick(vcl::ComboEdit* edit) { m_codigos->Escolhe(edit); }

// The bank block is not among the registered codes, so it needs a call of its own whenever the
// descriptions are filled again.
void TfrmFuncionarioCad::PreencheDescricoes()
{
    m_codigos->PreencheTodos();
    ParBanco->Preenche();
}

// ---------------------------------------------------------------------------------------------
// Opening

void TfrmFuncionarioCad::FormShow()
{
    // Runs when no opener has set the company: the first key gives it, and iIDEmp serves when that
    // key is empty too. It has to come before the base opens the record, because tabAfterInsert
    // passes IDEmpresa to the defaults.
    if (IDEmpresa < 1) {
        const QString chave = Datalink.GetKeyParamsValues().value(0).trimmed();
        IDEmpresa = chave.isEmpty() ? iIDEmp : chave.toLongLong();
    }
    // The street types have their own transaction, which is pointed at the form's database the
    // first time and left alone while active.
    if (!m_trLogradouro.isActive())
        m_trLogradouro.setDatabase(IBTransaction.database());
    dspPessoas.setTransaction(IBTransaction);
    // Forgets the rows selected in the detail pages by an earlier showing, before the base opens
    // another record.
    m_idFerias = 0;
    m_idGozo = 0;
    m_idDependente = 0;
    m_idPessoaDep = 0;
    tabPessoasDep.close();
    TfrmPadraoCad::FormShow();
    // Going to the first page here is not a choice of the user, so the page rules are held off;
    // the title is therefore refreshed by hand.
    m_mudandoPagina = true;
    PageControl->setCurrentIndex(pgDadosPrincipais);
    m_mudandoPagina = false;
    AtualizaCaption();

    // The person can be opened just now, because its id comes from the row the base has loaded. A
    // new record has none yet and skips this.
    const QVariant pessoa = tab.isActive() ? tab.fieldByName(QStringLiteral("ID_PESSOAS")).value() : QVariant();
    if (!pessoa.isNull())
        AbrePessoa(pessoa.toLongLong());
    // A new record leaves the header open and starts on the kind. A stored one goes through
    // PassaParaEdicao, which closes the header, since kind and code identify the record.
    if (registroNovo()) {
        bInclusao = true;
        dbedtCodigo->setEnabled(true);
        cbTipoSADE->setEnabled(true);
        bbtnReaproveitar->setEnabled(true);
        cbTipoSADE->setFocus();
    } else {
        PassaParaEdicao();
        // the header's kind and code are closed: the first page's first field, never OK, takes
        // the keys (a page asked for below takes them over)
        SetaPrimeiroElementoNaAba(PageControl, true);
    }
    // Remembers the company the record was opened with, for bbtnOkClick to compare before saving.
    // The -1 used without an open record switches that comparison off.
    IDEmpresaInicial = tab.isActive() ? tab.fieldByName(QStringLiteral("ID_EMPRESA")).value().toLongLong() : -1;
    cbTipoSADEChange();
    // The page asked for by the opener is opened without the flag, so MudaPagina runs and may send
    // the user back over the admission date. The request is then cleared, so that the next showing
    // starts on the first page.
    if (m_paginaInicial != pgDadosPrincipais) {
        PageControl->setCurrentIndex(m_paginaInicial);
        m_paginaInicial = pgDadosPrincipais;
    }
}

void TfrmFuncionarioCad::FormClose()
{
    TfrmPadraoCad::FormClose();
}

// Gives a new row its defaults, which depend on the company, and marks the form as inserting.
void TfrmFuncionarioCad::tabAfterInsert()
{
    DefaultsFuncionarioSADE(tab, IDEmpresa);
    bInclusao = true;
}

// Opens the person with this id in place of the one shown before, whose unsaved changes are
// dropped by the close. When tab is being edited the person is put into edit as well, so that both
// halves of the form accept typing. An id without a row leaves the set open and empty.
void TfrmFuncionarioCad::AbrePessoa(qint64 id)
{
    tabPessoas.close();
    dspPessoas.open(tabPessoas, {{QStringLiteral("id"), id}});
    // The street types are read again with every person.
    try {
        // A failure here is reported and goes no further: the person stays open, and just the list
        // of street types is missing.
        m_logradourosProvider.open(m_logradouros);
        if (m_trLogradouro.isActive())
            m_trLogradouro.commit();
    } catch (const vcl::DatabaseError&) {
        MessageBox(QStringLiteral("Erro na abertura do arquivo de tipo de logradouro !"), ApplicationTitle(),
                   TMsgIcone::Erro, mbOK, mbOK, this);
    }
    if (!tabPessoas.isEmpty() && editando(tab))
        tabPessoas.edit();
}

// Opening -1 finds no row and gives the empty set that append needs. The row has no id yet;
// edtNomeRedExit or bbtnOkClick gives it one.
void TfrmFuncionarioCad::NovaPessoa()
{
    AbrePessoa(-1);
    tabPessoas.append();
}

// Draws the number in a separate transaction that is committed at once, so the form's own
// transaction is not touched. Cancelling the record afterwards leaves a gap in the numbers, not a
// row.
qint64 TfrmFuncionarioCad::SorteiaPessoa()
{
    vcl::Transaction tr(IBTransaction.database());
    const qint64 id = vcl::generatorValue(tr, QStringLiteral("GEN_GE_PESSOAS_ID"));
    tr.commit();
    return id;
}

// Turns the form over to a stored record, both from FormShow and when a typed code turns out to
// exist. Kind, code and reuse are closed, and the controls that are not filled by the data set are
// refreshed by hand.
void TfrmFuncionarioCad::PassaParaEdicao()
{
    bInclusao = false;
    cbTipoSADE->setEnabled(false);
    dbedtCodigo->setEnabled(false);
    bbtnReaproveitar->setEnabled(false);
    const QVariant pessoa = tab.fieldByName(QStringLiteral("ID_PESSOAS")).value();
    // The person is opened again just when another one is loaded; reopening the same one would
    // throw away what has been typed in it.
    if (!pessoa.isNull() && (!tabPessoas.isActive() || textoCampo(tabPessoas, "ID") != pessoa.toString()))
        AbrePessoa(pessoa.toLongLong());
    edtNomeRed->setText(textoCampo(tabPessoas, "NOME_RED"));
    PreencheDescricoes();
    MostraProxContrib();
    cbTipoSADEChange();
    AtualizaModo();
}

bool TfrmFuncionarioCad::mestreEditando() const { return editando(tab); }
bool TfrmFuncionarioCad::pessoaEditando() const { return tabPessoas.isActive() && editando(tabPessoas); }

QString TfrmFuncionarioCad::tipoDoCombo() const
{
    return TipoDoTipoSADE(cbTipoSADE->value());
}

// ---------------------------------------------------------------------------------------------
// Header: kind, code, short name, reuse

void TfrmFuncionarioCad::cbTipoSADEChange()
{
    const QString tipoSade = cbTipoSADE->value();
    // An empty kind counts as an employee, like "0", and shows the employee panel with the label
    // "F"; the other kinds show the SADE panel with "S". The hidden panel is also disabled, so the
    // keyboard cannot reach it.
    const bool funcionario = tipoSade.isEmpty() || tipoSade == QLatin1String("0");
    pnlSADE->setVisible(!funcionario);
    pnlSADE->setEnabled(!funcionario);
    pnlFuncionario->setVisible(funcionario);
    pnlFuncionario->setEnabled(funcionario);
    Variavel_lblTipo->setText(funcionario ? QStringLiteral("F") : QStringLiteral("S"));
    CamposSADE();
}

// Enables the contribution fields that apply to the chosen kind. Disabling a field does not clear
// it, so a value typed under another kind stays until something else removes it.
void TfrmFuncionarioCad::CamposSADE()
{
    // Which contribution fields each kind fills: employee, partner, self-employed, domestic, intern.
    struct Linha {
        QWidget* campo;
        bool porTipo[5];
    };
    const Linha matriz[] = {
        {dbedtOutrasEntidades, {true, false, true, true, false}},
        {dbedtIRRFAutonomo, {true, false, true, true, false}},
        {dbedtFaixaGPSIndiv, {true, false, true, true, false}},
        {dbcboGPSTrim, {true, true, true, false, false}},
        {dbedtPercBase, {true, true, true, false, false}},
        {dbedtFaixaGPS, {true, true, true, true, false}},
        {dbedtSalarioBase, {true, true, true, true, false}},
        {dbcboDeduzirINSS, {true, true, true, true, false}},
        {dbedtPercINSS, {true, true, true, true, false}},
    };
    // The kind is the column of the table: empty text reads as 0, an employee, and a number above
    // 4 is held at 4 so the index stays inside the five columns. Kind 1, for example, leaves
    // dbedtIRRFAutonomo closed and dbedtPercBase open.
    const int tipo = qBound(0, cbTipoSADE->value().toInt(), 4);
    for (const Linha& l : matriz)
        l.campo->setEnabled(l.porTipo[tipo]);
}

// Sets the kind letter on leaving the list and leads a new record on to its code. Moving to
// Cancel, to OK or to the code itself is left as the user asked.
void TfrmFuncionarioCad::cbTipoSADEExit(QWidget* proximo)
{
    if (proximo == bbtnCancela)
        return;
    Variavel_lblTipo->setText(tipoDoCombo().isEmpty() ? QStringLiteral("F") : tipoDoCombo());
    // OK pressed on the kind goes on to its checks, which name the missing code.
    if (registroNovo() && dbedtCodigo->isEnabled() && proximo != dbedtCodigo && proximo != bbtnOk)
        dbedtCodigo->setFocus();
}

// Decides whether the typed code belongs to a stored person or starts a new one. The code is
// normalised and placed in the row, the search is made by code, company and kind, and then either
// PassaParaEdicao or NovaPessoa takes over. bbtnReaproveitarClick calls it directly, so its checks
// also hold for that button.
void TfrmFuncionarioCad::dbedtCodigoExit(QWidget* proximo)
{
    // A disabled code belongs to a record already identified, so looking it up again would have no
    // purpose.
    if (proximo == bbtnCancela || !tab.isActive() || !editando(tab) || !dbedtCodigo->isEnabled())
        return;
    QString codigo;
    // Both refusals return before the row is changed; just a valid code, in its normalised form,
    // goes on to the search.
    switch (NormalizaCodigoFuncionario(TiraMask(dbedtCodigo->text()), codigo)) {
    case TCodigoFuncionario::Vazio:
        RecusaCodigo(dbedtCodigo, QString(), this);
        return;
    case TCodigoFuncionario::Invalido:
        MsgAviso(MsgCodigoFuncionarioInvalido(), this);
        dbedtCodigo->setFocus();
        return;
    case TCodigoFuncionario::Valido:
        break;
    }
    tab.fieldByName(QStringLiteral("CODIGO")).setValue(codigo);
    const QString tipo = tipoDoCombo().isEmpty() ? QStringLiteral("F") : tipoDoCombo();
    Variavel_lblTipo->setText(tipo);
    // The company is filled in when the row has none, since the search below takes it from this
    // field as part of the key.
    vcl::Field& empresa = tab.fieldByName(QStringLiteral("ID_EMPRESA"));
    if (empresa.isNull())
        empresa.setValue(IDEmpresa);
    // Kept before the search, which works on the same record through Datalink, so that the user's
    // choice can be put back if TIPO_SADE no longer matches it.
    const QString tipoSade = cbTipoSADE->value();
    // pvVerifica checks the typed code, unlike the pvConsulta of the search button. A true result
    // means the person exists.
    if (ConsultaFuncionario_SADE({dbedtCodigo, &tab.fieldByName(QStringLiteral("ID_EMPRESA")), Variavel_lblTipo},
                                 {QStringLiteral("CODIGO"), QStringLiteral("ID_EMPRESA"), QStringLiteral("TIPO")},
                                 false, 1, pvVerifica, &Datalink, nullptr,
                                 FiltroFuncionariosDaEmpresa(IDEmpresa, tipo))) {
        // A stored insured person: the form edits it now.
        PassaParaEdicao();
        dbedtNome->setFocus();
        return;
    }
    // A new one: the kind chosen stays, and a new person is started.
    if (tab.fieldByName(QStringLiteral("TIPO_SADE")).asString() != tipoSade && !tipoSade.isEmpty())
        tab.fieldByName(QStringLiteral("TIPO_SADE")).setValue(tipoSade);
    tab.fieldByName(QStringLiteral("TIPO")).setValue(tipo);
    // Once the short name is given the row has a person id, so coming back to the code later does
    // not replace the person already typed.
    if (tab.fieldByName(QStringLiteral("ID_PESSOAS")).isNull())
        NovaPessoa();
    if (edtNomeRed->isEnabled())
        edtNomeRed->setFocus();
}

// Makes sure there is an editable person behind the short name. With no id in the row, one is
// drawn and given to both rows; with an id but no edit in progress, that person is opened if
// needed and put into edit. After that the name is stored.
void TfrmFuncionarioCad::edtNomeRedExit(QWidget* proximo)
{
    // Kept also when the focus goes on to the reuse button (Alt+V, the mouse): a person picked
    // there replaces this one anyway.
    if (proximo == bbtnCancela || !tab.isActive() || !editando(tab))
        return;
    const QString nome = edtNomeRed->text().trimmed();
    // A blank name stores nothing and draws no number; bbtnOkClick is the one that refuses it.
    if (nome.isEmpty())
        return;
    vcl::Field& idPessoa = tab.fieldByName(QStringLiteral("ID_PESSOAS"));
    if (idPessoa.isNull()) {
        // The person gets its id as soon as it has a name.
        const qint64 id = SorteiaPessoa();
        // The blank person started by NovaPessoa is used when it is still being edited and has no
        // id. Otherwise a fresh one is started, so that the new number is not written over another
        // person.
        if (!tabPessoas.isActive() || !editando(tabPessoas) || !textoCampo(tabPessoas, "ID").isEmpty())
            NovaPessoa();
        // The same number goes into both rows, which is what ties the insured person to its
        // person.
        tabPessoas.fieldByName(QStringLiteral("ID")).setValue(id);
        idPessoa.setValue(id);
    } else if (!pessoaEditando()) {
        if (!tabPessoas.isActive())
            AbrePessoa(idPessoa.asInt64());
        // The id may name a person with no row; a row is then appended, and bbtnOkClick gives it
        // this id before saving.
        if (tabPessoas.isEmpty())
            tabPessoas.append();
        else
            tabPessoas.edit();
    }
    tabPessoas.fieldByName(QStringLiteral("NOME_RED")).setValue(nome);
    // The full name is taken from the short one when it is still blank, so a full name already
    // typed is kept.
    if (tabPessoas.fieldByName(QStringLiteral("NOME")).asString().trimmed().isEmpty())
        tabPessoas.fieldByName(QStringLiteral("NOME")).setValue(nome);
    // The person's fields shown again undo the selection Tab made in the full name, which holds
    // the short one: typed over, never appended to.
    if (proximo == dbedtNome && dbedtNome->hasFocus())
        dbedtNome->selectAll();
}

// Gives the new record a person already registered instead of a new one. The code goes through its
// own exit rule first, because the header is closed at the end and could not be corrected
// afterwards.
void TfrmFuncionarioCad::bbtnReaproveitarClick()
{
    dbedtCodigoExit(bbtnReaproveitar);
    if (TiraMask(dbedtCodigo->text()).trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Código de Funcionário/SADE inválido !"), this);
        dbedtCodigo->setFocus();
        return;
    }
    // The search writes its choice straight into ID_PESSOAS, so the row must accept changes before
    // it runs.
    if (!editando(tab))
        tab.edit();
    vcl::Field& idPessoa = tab.fieldByName(QStringLiteral("ID_PESSOAS"));
    if (!ConsultaPessoas({&idPessoa}, {QStringLiteral("ID")}, false, 1, pvConsulta, nullptr, nullptr))
        return;
    AbrePessoa(idPessoa.asInt64());
    if (!tabPessoas.isEmpty())
        tabPessoas.edit();
    edtNomeRed->setText(textoCampo(tabPessoas, "NOME_RED"));
    if (!editando(tab))
        return;
    // Bold marks the two names as those of a reused person; LimpaCabecalho turns it off again for
    // the next record.
    for (QWidget* w : {static_cast<QWidget*>(edtNomeRed), static_cast<QWidget*>(dbedtNome)}) {
        w->setEnabled(true);
        QFont f = w->font();
        f.setBold(true);
        w->setFont(f);
    }
    edtNomeRed->setFocus();
    // With the code disabled, typing in the short name no longer copies itself over the full name
    // of the reused person.
    cbTipoSADE->setEnabled(false);
    dbedtCodigo->setEnabled(false);
    bbtnReaproveitar->setEnabled(false);
    // Just the codes kept in the person have changed, so the descriptions that come from tab are
    // not searched again.
    for (TCodigoConsulta& c : m_codigos->itens())
        if (c.dataSet == &tabPessoas)
            m_codigos->Preenche(c);
}

// ---------------------------------------------------------------------------------------------
// Rules of leaving the fields

void TfrmFuncionarioCad::dbdtAdmissaoExit(QWidget* proximo)
{
    // Applies to kind "0", the employee. The FGTS option date follows the admission each time the
    // field is left, so an option date typed before is replaced.
    if (proximo == bbtnCancela || !editando(tab) || cbTipoSADE->value() != QLatin1String("0"))
        return;
    tab.fieldByName(QStringLiteral("DATA_OPC_FGTS")).setValue(tab.fieldByName(QStringLiteral("DATA_ADMISSAO")).value());
}

void TfrmFuncionarioCad::diasContratoExit(vcl::DBEdit* edit, QWidget* proximo)
{
    if (proximo == bbtnCancela)
        return;
    // The two periods count together: 45 and 45 make 90 and pass, 60 and 45 make 105 and bring the
    // question. Text that is not a number counts as 0. Answering no leaves the days as typed.
    const int dias = dbedtDiasExp1->text().trimmed().toInt() + dbedtDiasExp2->text().trimmed().toInt();
    if (dias > 90
        && MsgPergunta(QStringLiteral("O prazo máximo para contrato de trabalho não pode exceder 90 dias !\rDeseja corrigir ?"),
                       this))
        edit->setFocus();
}

void TfrmFuncionarioCad::dbedtJornadaExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || !editando(tab))
        return;
    vcl::Field& jornada = tab.fieldByName(QStringLiteral("JORNADA_SEMANAL"));
    // A negative week is brought to 0, which bbtnOkClick then refuses; an empty field stays empty.
    if (!jornada.isNull() && jornada.asCurrency() < vcl::Currency())
        jornada.setValue(0);
}

void TfrmFuncionarioCad::MostraProxContrib()
{
    // stored as "MMyyyy"; anything else (or nothing) shows no month
    medtProxContrib->setDate(QDate::fromString(textoCampo(tab, "PROX_CONTRIB_SINDICAL"), QStringLiteral("MMyyyy")));
}

// Stores the month as text, so March 2021 becomes "032021", the form MostraProxContrib reads back.
void TfrmFuncionarioCad::medtProxContribExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || !editando(tab))
        return;
    vcl::Field& campo = tab.fieldByName(QStringLiteral("PROX_CONTRIB_SINDICAL"));
    // the month control has refused what it cannot read; left empty, no month is stored
    if (medtProxContrib->isEmpty()) {
        campo.clear();
        return;
    }
    campo.setValue(medtProxContrib->date().toString(QStringLiteral("MMyyyy")));
    // Leads on to the first field of the panel the kind shows: the contract days for "0", the GPS
    // range for "1" to "3". For "4" the focus follows its normal way, as that kind has the GPS
    // fields disabled.
    const QString tipo = cbTipoSADE->value();
    if (tipo == QLatin1String("0"))
        dbedtDiasExp1->setFocus();
    else if (tipo == QLatin1String("1") || tipo == QLatin1String("2") || tipo == QLatin1String("3"))
        dbedtFaixaGPS->setFocus();
}

// Two checks in turn: the CPF itself, and then whether another person already has it.
void TfrmFuncionarioCad::dbedtCPFExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || !pessoaEditando())
        return;
    SaidaCPFPessoa(dbedtCPF, this);
    ConfereCpfDeOutraPessoa();
}

// A true result makes bbtnOkClick stop. Name, birth and PIS go along for the comparison, which is
// why the check is repeated on OK, when they may have changed. A person without an id is passed as
// -1, and a birth date that is not valid as an empty date.
bool TfrmFuncionarioCad::ConfereCpfDeOutraPessoa()
{
    const vcl::Field* id = tabPessoas.isActive() ? tabPessoas.findField(QStringLiteral("ID")) : nullptr;
    return m_cpfDeOutraPessoa.Confere(IBTransaction.database(), dbedtCPF, id && !id->isNull() ? id->asInt64() : qint64(-1),
                                      dbedtNome->text(), dbdtNascimento->isValidDate() ? dbdtNascimento->date() : QDate(),
                                      TiraMask(dbedtPIS->text()), this);
}

void TfrmFuncionarioCad::dbedtPISExit(QWidget* proximo)
{
    if (proximo != bbtnCancela && pessoaEditando())
        SaidaPISPessoa(dbedtPIS, this);
}

// Serves both work card fields; the connections in conectaRegras give the width, 8 for the number
// and 5 for the series.
void TfrmFuncionarioCad::carteiraExit(vcl::DBEdit* edit, int largura, QWidget* proximo)
{
    if (proximo != bbtnCancela && pessoaEditando())
        ZeraCarteira(edit, largura);
}

void TfrmFuncionarioCad::dbedtAnoChegadaExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || !pessoaEditando())
        return;
    vcl::Field& ano = tabPessoas.fieldByName(QStringLiteral("ANO_CHEGADA_BRASIL"));
    const QString texto = dbedtAnoChegada->text().trimmed();
    // Text that does not read as a number gives 0 as well, and clears the year just as an empty
    // field does.
    if (texto.isEmpty() || texto.toInt() == 0) {
        ano.clear();
        return;
    }
    // A two-digit year: 00-49 are this century's, 50-99 the last one's.
    if (texto.size() <= 2) {
        // "19" becomes 2019 and "75" becomes 1975. A four-digit year is stored when 1 January of
        // it is a valid date; other lengths store nothing here.
        const int aa = texto.toInt();
        ano.setValue(QString::number(aa < 50 ? 2000 + aa : 1900 + aa));
    } else if (texto.size() == 4 && ValidaData(QStringLiteral("01/01/") + texto)) {
        ano.setValue(texto);
    }
}

// ---------------------------------------------------------------------------------------------
// Pages and Enter

void TfrmFuncionarioCad::AtualizaCaption()
{
    const int i = PageControl->currentIndex();
    // With no current tab the index is -1, and the title then stays as it was.
    if (i >= 0 && i < sufixosPaginas().size())
        setWindowTitle(QStringLiteral("Cadastro de Funcionário/SADE - ") + sufixosPaginas()[i]);
}

// Runs when the user changes page, and returns at once when code does so under m_mudandoPagina.
// Moving on puts the title and the focus in step with the new page.
void TfrmFuncionarioCad::MudaPagina(int pagina)
{
    if (m_mudandoPagina)
        return;
    // The admission date is on the first page, so it is checked on the way to the others. On a
    // conflict verificaDatAdmissaoControle has already gone back to the first page, and what
    // remains is to put the focus on the date.
    if (tab.isActive() && pagina != pgDadosPrincipais && verificaDatAdmissaoControle()) {
        dbdtAdmissao->setFocus();
        return;
    }
    m_paginaAtual = PageControl->currentIndex();
    AtualizaCaption();
    SetaPrimeiroElementoNaAba(PageControl, true);
}

// Finds the field on which Enter turns the page. On the first page it depends on the kind, because
// the panels and enabled fields differ: "3", for example, ends on dbedtIRRFAutonomo, and an
// employee on dbedtNumFicha. The other pages are searched for their last active control.
QWidget* TfrmFuncionarioCad::UltimoControlePagina() const
{
    if (PageControl->currentIndex() != pgDadosPrincipais)
        return EncontraUltimoComponenteAtivo(PageControl);
    const QString tipo = cbTipoSADE->value();
    if (tipo == QLatin1String("1") || tipo == QLatin1String("2"))
        return dbedtPercBase;
    if (tipo == QLatin1String("3"))
        return dbedtIRRFAutonomo;
    if (tipo == QLatin1String("4"))
        return medtProxContrib;
    return dbedtNumFicha;
}

// Enter on the page's last field goes to the next page; a negative index means there is none, and
// the key then goes to the base like the others. The change is made without the flag, so
// MudaPagina still checks the admission date.
void TfrmFuncionarioCad::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && focusWidget() && focusWidget() == UltimoControlePagina()) {
        const int proxima = ProximaAba(PageControl);
        if (proxima >= 0) {
            PageControl->setCurrentIndex(proxima);
            return;
        }
    }
    TfrmPadraoCad::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------------
// OK and Cancel

bool TfrmFuncionarioCad::verificaDatAdmissaoControle()
{
    // True means the admission date conflicts with other data of the person and the caller must
    // stop. By then the alert has been shown and the first page is open, so callers just place the
    // focus. Without an open record there is nothing to check.
    if (!tab.isActive())
        return false;
    const vcl::Field& id = tab.fieldByName(QStringLiteral("ID_FUNC_SADE"));
    const vcl::Field& admissao = tab.fieldByName(QStringLiteral("DATA_ADMISSAO"));
    QString controle;
    bool resultado = false;
    {
        // The query runs in the shared global transaction, which is committed as soon as the
        // answer is read, before the alert waits for the user.
        vcl::Transaction& tr = GlobalTransaction();
        vcl::Query q(tr, QStringLiteral("SELECT RESULTADO, CONTROLE FROM VERIFICADATADMISSAO(:ID_FUNC_SADE, :DATA_ADMISSAO)"));
        // A person not yet saved has no id and is asked about as -1.
        q.setParam(QStringLiteral("ID_FUNC_SADE"), id.isNull() ? QVariant(qint64(-1)) : id.value());
        q.setParam(QStringLiteral("DATA_ADMISSAO"), admissao.value());
        q.open();
        if (q.next()) {
            // The answer is text, and a first letter T or Y counts as yes, so "T", "true" and
            // "YES" are alike. No row at all counts as no conflict.
            const QString r = q.value(0).toString().trimmed().toUpper();
            resultado = r.startsWith(QLatin1Char('T')) || r.startsWith(QLatin1Char('Y'));
            controle = q.value(1).toString().trimmed();
        }
        q.close();
        if (tr.isActive())
            tr.commit();
    }
    if (!resultado)
        return false;
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    for (const QString& rotulo : RotulosControleAdmissao(controle))
        SetaErroBotaoOk(erros, rotulo, -1, nullptr);
    // A conflict the procedure does not name still blocks; the user is told why.
    ExibeAlertaFuncionario(erros, this);
    // The flag is needed here: without it the page change would enter MudaPagina in the middle of
    // this check.
    m_mudandoPagina = true;
    PageControl->setCurrentIndex(pgDadosPrincipais);
    m_mudandoPagina = false;
    AtualizaCaption();
    return true;
}

// True when the admission is later than the stored termination date, which blocks saving. The date
// is read from the table because SqlPadrao does not select it. With a termination on 15/03/2020,
// an admission on the 15th passes and one on the 16th is refused.
bool TfrmFuncionarioCad::admissaoAposDesligamento()
{
    const QVariant id = tab.fieldByName(QStringLiteral("ID_FUNC_SADE")).value();
    // A record not yet stored cannot have a termination date in the table, so the query is spared.
    if (id.isNull() || id.toLongLong() < 1)
        return false;
    QDate desligamento;
    {
        vcl::Transaction tr(IBTransaction.database());
        tr.setReadOnly(true);
        desligamento = vcl::selectValue(tr, QStringLiteral("select data_desligamento from fp_funcionario_sade where id = :ID"),
                                        {{QStringLiteral("ID"), id}})
                           .toDate();
    }
    if (!desligamento.isValid() || dbdtAdmissao->date() <= desligamento)
        return false;
    MsgAviso(QStringLiteral("Data de admissão posterior ao desligamento em ") + desligamento.toString(QStringLiteral("dd/MM/yyyy"))
                 + QStringLiteral(". Verifique !"),
             this);
    m_mudandoPagina = true;
    PageControl->setCurrentIndex(pgDadosPrincipais);
    m_mudandoPagina = false;
    AtualizaCaption();
    return true;
}

// Works in stages: field checks gathered into one list, then the checks that ask the database,
// then the person's id, and last the base, which saves. Returning false keeps the record unsaved
// at whichever stage stopped it. The id is settled after the checks so that a refused record draws
// no number here.
bool TfrmFuncionarioCad::bbtnOkClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    auto vazio = [](const QString& s) { return s.trimmed().isEmpty(); };
    // An empty date passes this test, so it suits optional dates; the admission, which is
    // required, has its own condition.
    auto dataRuim = [](vcl::DateEdit* e) { return !e->isEmptyDate() && !e->isValidDate(); };
    // An empty field counts as zero: the required amounts refuse it, while the optional
    // percentages let it pass.
    auto valor = [this](const char* campo) {
        const vcl::Field& f = tab.fieldByName(QLatin1String(campo));
        return f.isNull() ? vcl::Currency() : f.asCurrency();
    };
    const vcl::Currency zero;
    const vcl::Currency cem = vcl::Currency::fromInt(100);

    if (vazio(TiraMask(dbedtCodigo->text())))
        SetaErroBotaoOk(erros, QStringLiteral("Código."), -1, dbedtCodigo);
    if (cbTipoSADE->currentIndex() < 0)
        SetaErroBotaoOk(erros, QStringLiteral("Tipo de funcionário."), -1, cbTipoSADE);
    // At least five characters are needed: "Ana B" passes and "Rosa" does not. The short name is
    // read from the person's row, the full name below from its control.
    if (textoCampo(tabPessoas, "NOME_RED").size() <= 4)
        SetaErroBotaoOk(erros, QStringLiteral("Nome abreviado."), -1, edtNomeRed);
    if (dbedtNome->text().trimmed().size() <= 4)
        SetaErroBotaoOk(erros, QStringLiteral("Nome completo."), pgDadosPrincipais, dbedtNome);
    if (dbdtAdmissao->isEmptyDate() || !dbdtAdmissao->isValidDate())
        SetaErroBotaoOk(erros, QStringLiteral("Data admissão."), pgDadosPrincipais, dbdtAdmissao);
    const vcl::Currency jornada = valor("JORNADA_SEMANAL");
    // The limits belong to the range: 48 hours pass, while 0 and 48.5 are refused. The number of
    // weeks works the same way, up to 6.
    if (jornada <= zero || jornada > vcl::Currency::fromInt(48))
        SetaErroBotaoOk(erros, QStringLiteral("Jornada semanal."), pgDadosPrincipais, dbedtJornada);
    const vcl::Currency semanas = valor("QUANTIDADE_SEMANAS");
    if (semanas <= zero || semanas > vcl::Currency::fromInt(6))
        SetaErroBotaoOk(erros, QStringLiteral("Quantidade de semanas."), pgDadosPrincipais, dbedtSemanas);
    const vcl::Currency vale = valor("VALE_TRANSPORTE");
    // Zero or empty means the percentage is not used; otherwise it may go up to 100, that
    // included.
    if (vale != zero && (vale < zero || vale > cem))
        SetaErroBotaoOk(erros, QStringLiteral("Vale transporte."), pgDadosPrincipais, dbedtValeTransporte);
    const vcl::Currency adiantamento = valor("PER_ADIANTAMENTO");
    if (adiantamento != zero && (adiantamento < zero || adiantamento > cem))
        SetaErroBotaoOk(erros, QStringLiteral("Percentual de adiantamento."), pgDadosPrincipais, dbedtAdiantamento);
    if (dataRuim(dbdtOpcaoFGTS))
        SetaErroBotaoOk(erros, QStringLiteral("Opção F.G.T.S."), pgDadosPrincipais, dbdtOpcaoFGTS);
    // The second period extends the first, so days there need days in the first.
    if (dbedtDiasExp1->text().trimmed().toInt() == 0 && dbedtDiasExp2->text().trimmed().toInt() > 0)
        SetaErroBotaoOk(erros, QStringLiteral("Dias contrato de experiência / prorrogação."), pgDadosPrincipais,
                        dbedtDiasExp1);
    if (dataRuim(dbdtFimContrato))
        SetaErroBotaoOk(erros, QStringLiteral("Data fim contrato."), pgDadosPrincipais, dbdtFimContrato);
    // every statutory file declares the birth, and the age rules of the contracts need it, as the
    // personal-data form asks: asked of a new person and where the clerk clears it; a person stored
    // long ago without one (older or imported data) is saved as it was, and the files name it
    const vcl::Field* nascimento = tabPessoas.isActive() ? tabPessoas.findField(QStringLiteral("DATA_NASCIMENTO")) : nullptr;
    const bool pessoaNova = !tabPessoas.isActive() || tabPessoas.state() == vcl::DataSetState::Insert;
    // The old value is what the record was loaded with, so this tells a date the clerk has removed
    // from one that was missing from the start.
    const bool nascimentoApagado = nascimento && !nascimento->oldValue().isNull();
    if (dataRuim(dbdtNascimento) || (dbdtNascimento->isEmptyDate() && (pessoaNova || nascimentoApagado)))
        SetaErroBotaoOk(erros, QStringLiteral("Data nascimento."), pgDadosPessoais, dbdtNascimento);
    if (CepIncompleto(dbedtCEP))
        SetaErroBotaoOk(erros, QStringLiteral("CEP (8 dígitos)."), pgDadosPessoais, dbedtCEP);
    if (dataRuim(dbdtEmissaoRG))
        SetaErroBotaoOk(erros, QStringLiteral("Data emissão RG."), pgDocumentos, dbdtEmissaoRG);
    if (dataRuim(dbdtExpCarteira))
        SetaErroBotaoOk(erros, QStringLiteral("Data exp."), pgDocumentos, dbdtExpCarteira);
    if (dataRuim(dbdtConselhoVenc))
        SetaErroBotaoOk(erros, QStringLiteral("Data vencimento."), pgDocumentos, dbdtConselhoVenc);
    if (dataRuim(dbdtCadastroPIS))
        SetaErroBotaoOk(erros, QStringLiteral("PIS - Data cadastro."), pgDocumentos, dbdtCadastroPIS);
    if (dataRuim(dbdtEmissaoCNH))
        SetaErroBotaoOk(erros, QStringLiteral("CNH - Data Emissão."), pgDocumentos, dbdtEmissaoCNH);
    if (dataRuim(dbdtValidadeCNH))
        SetaErroBotaoOk(erros, QStringLiteral("CNH - Data validade."), pgDocumentos, dbdtValidadeCNH);
    if (dataRuim(dbdtRaisAdm))
        SetaErroBotaoOk(erros, QStringLiteral("Data adm.RAIS."), pgIntegracoes, dbdtRaisAdm);
    // an employee's admission in a month CAGED declares needs its movement type, which the CAGED
    // program requires; from January 2020 eSocial took CAGED's place (Portaria SEPRT 1.127/2019).
    // Asked where the clerk enters or changes the admission or clears the code: a person stored
    // long ago without one (older or imported data) is saved as it was, and CAGED names it.
    const QString tipoSade = cbTipoSADE->value();
    const bool empregado = tipoSade.isEmpty() || tipoSade == QLatin1String("0");
    const vcl::Field& movCaged = tab.fieldByName(QStringLiteral("CAGED_MOV_ENT"));
    const vcl::Field& admissao = tab.fieldByName(QStringLiteral("DATA_ADMISSAO"));
    // Three cases call for the code: a new record, an admission different from the one loaded, and
    // a record that had a movement code when loaded. An old record with neither changed nor coded
    // admission is let through.
    const bool admissaoDigitada = tab.state() == vcl::DataSetState::Insert
                                  || (!admissao.oldValue().isNull() && admissao.value() != admissao.oldValue())
                                  || !movCaged.oldValue().isNull();
    // An admission on 31/12/2019 without the code is refused, and one on 01/01/2020 is not.
    if (empregado && admissaoDigitada && dbdtAdmissao->isValidDate() && !dbdtAdmissao->isEmptyDate()
        && dbdtAdmissao->date() < QDate(2020, 1, 1) && movCaged.isNull())
        SetaErroBotaoOk(erros, QStringLiteral("Movimento CAGED."), pgIntegracoes, cbedtCagedMov);
    // The errors are shown together, so the user can correct them in one go. The flag is up
    // because the routine receives the page control and may turn to the page at fault.
    if (!erros.vazia()) {
        m_mudandoPagina = true;
        ExibeErrosBotaoOk(erros, PageControl, this);
        m_mudandoPagina = false;
        AtualizaCaption();
        return false;
    }

    // These checks ask the database and rely on a valid admission date, so they come after the
    // field checks.
    if (admissaoAposDesligamento()) {
        dbdtAdmissao->setFocus();
        return false;
    }
    if (verificaDatAdmissaoControle()) {
        dbdtAdmissao->setFocus();
        return false;
    }
    // the name and birth may have been typed after the CPF was left
    if (pessoaEditando() && ConfereCpfDeOutraPessoa()) {
        m_mudandoPagina = true;
        // The CPF is on the documents page, which must be in front before the field can take the
        // focus.
        PageControl->setCurrentIndex(pgDocumentos);
        m_mudandoPagina = false;
        dbedtCPF->setFocus();
        return false;
    }

    // Runs once the checks have passed and before the base saves, so the values that depend on the
    // kind go into this same save.
    if (editando(tab))
        AplicaRegrasDoTipo(tab, IDEmpresa);
    // The insured person and its person always name the same id.
    vcl::Field& idPessoa = tab.fieldByName(QStringLiteral("ID_PESSOAS"));
    // The row has no person id yet, for instance when the short name was not left in the usual
    // way. The id of the open person is taken if there is one; otherwise a number is drawn and a
    // person row is started when none is being edited.
    if (idPessoa.isNull()) {
        QVariant id = tabPessoas.isActive() ? tabPessoas.fieldByName(QStringLiteral("ID")).value() : QVariant();
        if (id.isNull()) {
            id = SorteiaPessoa();
            if (!tabPessoas.isActive() || !editando(tabPessoas)) {
                AbrePessoa(-1);
                tabPessoas.append();
            }
            tabPessoas.fieldByName(QStringLiteral("ID")).setValue(id);
        }
        idPessoa.setValue(id);
    }
    // The other direction: a person row appended without an id takes the one the insured person
    // already names.
    if (tabPessoas.isActive() && tabPessoas.fieldByName(QStringLiteral("ID")).isNull())
        tabPessoas.fieldByName(QStringLiteral("ID")).setValue(idPessoa.value());

    // The record must be saved under the company it was opened with. If that differs, the changes
    // in both sets are dropped and the dialog is closed through QDialog directly. An
    // IDEmpresaInicial of zero or less skips this.
    if (IDEmpresaInicial > 0 && tab.fieldByName(QStringLiteral("ID_EMPRESA")).asInt64() != IDEmpresaInicial) {
        MsgErro(QStringLiteral("Atenção, o ID da empresa foi trocado. Refaça as alterações no cadastro !!!"), this);
        tabPessoas.cancel();
        tabPessoas.cancelUpdates();
        tab.cancel();
        tab.cancelUpdates();
        QDialog::reject();
        return false;
    }

    // Read before the base saves, because afterwards the record may no longer count as new.
    const bool novo = registroNovo();
    if (!TfrmPadraoCad::bbtnOkClick())
        return false;
    // The cleaning below is for a new record whose window stays open; a changed record, or a
    // window already closed or accepted, ends here.
    if (!novo || !isVisible() || result() == QDialog::Accepted)
        return true;
    // Continuous entry: the next insured person on a clean header.
    LimpaCabecalho();
    return true;
}

// Writes the persons before the insured person, using the transaction it is given, so that a later
// failure undoes them as well. Dependents' persons go first, then the main one. False tells the
// caller to give up the save, after the error has been shown.
bool TfrmFuncionarioCad::GravaAntes(vcl::Transaction& gravacao)
{
    if (!GravaPessoasDependentes(gravacao))
        return false;
    if (!tabPessoas.isActive())
        return true;
    try {
        if (editando(tabPessoas)) {
            // The last values are filled in before post, while the row can still be changed.
            CompletaPessoa(tabPessoas);
            tabPessoas.post();
        }
        // Opening a record puts the person into edit, so a post may bring no change; nothing is
        // then sent to the table.
        if (!tabPessoas.hasPendingChanges())
            return true;
        // No error is tolerated: the 0 is the number allowed, and the first one is enough to stop.
        const vcl::ApplyResult r = dspPessoas.applyUpdates(tabPessoas, gravacao, 0);
        if (!r.ok()) {
            MostraErroGravacao(r.errors.front());
            // The row goes back into edit after the failed write, so the user can correct it and
            // press OK again.
            tabPessoas.edit();
            return false;
        }
    } catch (const vcl::DatabaseError& e) {
        MostraErroGravacao(e);
        if (tabPessoas.isActive() && !tabPessoas.isEmpty())
            tabPessoas.edit();
        return false;
    }
    return true;
}

// A repeated detail line would be reported by its key, which says little to the user, so it gets
// the sentence from MsgLinhaRepetida. The technical details still go along with it.
void TfrmFuncionarioCad::MostraErroGravacao(const vcl::ReconcileError& erro)
{
    // A detail line's key is its parent and a date or code: said as its dialog says it.
    const QString repetida = MsgLinhaRepetida(erro.table());
    // Both conditions are needed: a table with its own sentence, and a failure caused by a
    // repeated key. Other failures of the same table go to the base.
    if (repetida.isEmpty() || !dynamic_cast<const vcl::UniqueKeyError*>(&erro.error())) {
        TfrmPadraoCad::MostraErroGravacao(erro);
        return;
    }
    MostraErroGravacao(erro.error().className(), repetida,
                       TraduzErroGravacao(erro, &IBTransaction.database(), {}).detalhes);
}

// Called once the save has succeeded. Up to here the change logs are kept, so that a save that
// failed can be tried again with the same changes; merging them earlier would make the rows look
// already stored.
void TfrmFuncionarioCad::GravouAntes()
{
    if (tabPessoas.isActive())
        tabPessoas.mergeChangeLog();
    if (tabPessoasDep.isActive())
        tabPessoasDep.mergeChangeLog();
    m_pessoasDep.clear();
}

// Prepares the window for the next new person after a save. The controls filled by hand have to be
// cleared by hand, the two person sets are closed, and the header is opened again.
void TfrmFuncionarioCad::LimpaCabecalho()
{
    m_mudandoPagina = true;
    PageControl->setCurrentIndex(pgDadosPrincipais);
    m_mudandoPagina = false;
    edtNomeRed->clear();
    // The codes and descriptions were put there by the lookups, so a new row in tab is not relied
    // on to empty them.
    for (TCodigoConsulta& c : m_codigos->itens()) {
        c.edit->clear();
        c.descricao->clear();
    }
    ParBanco->LimpaControles();
    medtProxContrib->setDate(QDate());
    // The next person starts from a closed set, so nothing of the one just saved can be carried
    // into it; leaving the code then calls NovaPessoa.
    tabPessoas.close();
    tabPessoasDep.close();
    // Undoes the bold that bbtnReaproveitarClick gave to the names.
    for (QWidget* w : {static_cast<QWidget*>(edtNomeRed), static_cast<QWidget*>(dbedtNome)}) {
        w->setEnabled(true);
        QFont f = w->font();
        f.setBold(false);
        w->setFont(f);
    }
    bInclusao = true;
    cbTipoSADE->setEnabled(true);
    dbedtCodigo->setEnabled(true);
    bbtnReaproveitar->setEnabled(true);
    // Brings the panels and enabled fields in line with the kind the new row starts with.
    cbTipoSADEChange();
    AtualizaCaption();
    if (cbTipoSADE->isEnabled())
        cbTipoSADE->setFocus();
    else
        dbedtCodigo->setFocus();
}

// The base goes first and settles what happens to tab. The person's and the dependents' changes
// are dropped just when tab is no longer being edited; while it still is, they are kept so that
// the parts of the form do not come apart.
void TfrmFuncionarioCad::bbtnCancelaClick()
{
    TfrmPadraoCad::bbtnCancelaClick();
    if (!editando(tab) && tabPessoas.isActive()) {
        tabPessoas.cancel();
        tabPessoas.cancelUpdates();
    }
    if (!editando(tab) && tabPessoasDep.isActive()) {
        tabPessoasDep.cancel();
        tabPessoasDep.cancelUpdates();
    }
}
