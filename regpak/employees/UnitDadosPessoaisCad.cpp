#include "employees/UnitDadosPessoaisCad.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "companies/UnitCodigoCidade.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "core/GlobalDataModule.h"
#include "employees/UnitCodigoHelp.h"
#include "employees/UnitFuncionarioSADE.h"
#include "employees/UnitGrupoFoto.h"
#include "forms/UnitDocumento.h"
#include "forms/UnitErrosBotaoOk.h"
#include "helpers/UnitFuncoes.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmDadosPessoaisCad, "Dados Pessoais", Funcionarios);

namespace {

const QString SqlPessoa = QStringLiteral(
    "SELECT P.*, HC.CODIGO AS COD_COR_RACA, HD.CODIGO AS COD_DEFICIENTE FROM GE_PESSOAS P "
    "LEFT JOIN GE_HELP HC ON HC.ID = P.COR_RACA LEFT JOIN GE_HELP HD ON HD.ID = P.DEFICIENTE_FISICO");

const QString SqlDependentes = QStringLiteral(
    "SELECT CODIGO, CAST(NOME AS VARCHAR(50)) AS NOME, "
    "CAST(SUBSTRING(CODIGO_GRAU_PARENTESCO || ' - ' || DESC_GRAU_PARENTESCO FROM 1 FOR 38) AS VARCHAR(38)) AS PARENTESCO "
    "FROM DEPENDENTES_VIEW WHERE ID_PESSOA_RESP = :ID ORDER BY CODIGO");

const QString SqlVinculos = QStringLiteral(
    "SELECT F.CODIGO, CAST(CASE F.TIPO_SADE WHEN '0' THEN 'Funcionário' WHEN '1' THEN 'Sócio' "
    "WHEN '2' THEN 'Autônomo' WHEN '3' THEN 'Doméstica' WHEN '4' THEN 'Estagiário' ELSE '' END AS VARCHAR(11)) "
    "AS TIPO_SADE_DESC, CAST(IIF(F.DATA_DESLIGAMENTO IS NULL, 'ATIVO', 'DESLIGADO') AS VARCHAR(9)) AS SITUACAO, "
    "CAST(E.CODIGO || ' - ' || E.NOME_RED AS VARCHAR(80)) AS EMPRESA "
    "FROM FP_FUNCIONARIO_SADE F JOIN GE_EMPRESAS E ON E.ID = F.ID_EMPRESA "
    "WHERE F.ID_PESSOAS = :ID ORDER BY F.CODIGO, E.CODIGO");

const QStringList& sufixos()
{
    static const QStringList s{QStringLiteral("[Dados Pessoais]"), QStringLiteral("[Documentos]"),
                               QStringLiteral("[Dependentes]"), QStringLiteral("[Vinculos com Empresas]")};
    return s;
}

template <class T>
T* nomeado(T* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// Places labelled controls of one page or group left to right, wrapping with quebra().
class Linhas {
public:
    Linhas(QWidget* dono, vcl::RecordSet* ds) : m_dono(dono), m_ds(ds), m_g(new QGridLayout(dono)) {}

    template <class T>
    T* liga(T* w, const char* nome, const char* coluna)
    {
        nomeado(w, nome);
        w->setDataSet(m_ds);
        w->setFieldName(QString::fromLatin1(coluna));
        return w;
    }
    vcl::DBEdit* texto(const char* nome, const char* coluna, int tamanho, bool maiusculas = false, const char* mascara = nullptr)
    {
        auto* e = liga(new vcl::DBEdit(m_dono), nome, coluna);
        if (mascara)
            e->setEditMask(QString::fromUtf8(mascara));
        else
            e->setMaxLength(tamanho);
        e->setUpperCase(maiusculas);
        return e;
    }
    vcl::DBDateEdit* data(const char* nome, const char* coluna) { return liga(new vcl::DBDateEdit(m_dono), nome, coluna); }
    vcl::DBComboBox* uf(const char* nome, const char* coluna) { return liga(new vcl::DBComboBox(m_dono), nome, coluna); }
    vcl::ComboEdit* codigo(const char* nome, const char* mascara, QLabel** descricao, const char* nomeDescricao)
    {
        auto* e = nomeado(new vcl::ComboEdit(m_dono), nome);
        e->setEditMask(QString::fromUtf8(mascara));
        e->setFixedWidth(90);
        *descricao = nomeado(new QLabel(m_dono), nomeDescricao);
        return e;
    }
    void poe(const char* rotulo, QWidget* w, int span = 1)
    {
        m_g->addWidget(new QLabel(QString::fromUtf8(rotulo), m_dono), m_linha, m_col);
        m_g->addWidget(w, m_linha, m_col + 1, 1, span);
        m_col += 1 + span;
    }
    void poeCodigo(const char* rotulo, vcl::ComboEdit* e, QLabel* descricao)
    {
        poe(rotulo, e);
        m_g->addWidget(descricao, m_linha, m_col, 1, 3);
        m_col += 3;
    }
    void poeInteiro(QWidget* w, int span)
    {
        m_g->addWidget(w, m_linha, m_col, 1, span);
        m_col += span;
    }
    void quebra()
    {
        ++m_linha;
        m_col = 0;
    }
    QGridLayout* grade() const { return m_g; }
    void fim() { m_g->setRowStretch(m_linha + 1, 1); }

private:
    QWidget* m_dono;
    vcl::RecordSet* m_ds;
    QGridLayout* m_g;
    int m_linha = 0;
    int m_col = 0;
};

vcl::DBRadioGroup* radios(QWidget* dono, vcl::RecordSet* ds, const char* nome, const char* titulo, const char* coluna,
                          const QStringList& itens, const QStringList& valores)
{
    auto* r = nomeado(new vcl::DBRadioGroup(dono), nome);
    r->setTitle(QString::fromUtf8(titulo));
    r->setItems(itens);
    r->setValues(valores);
    r->setDataSet(ds);
    r->setFieldName(QString::fromLatin1(coluna));
    return r;
}

bool editando(const vcl::RecordSet& rs)
{
    return rs.state() == vcl::DataSetState::Insert || rs.state() == vcl::DataSetState::Edit;
}

}  // namespace

QString TfrmDadosPessoaisCad::SqlPadrao() { return SqlPessoa; }

TfrmDadosPessoaisCad::TfrmDadosPessoaisCad(QWidget* parent)
    : TfrmPadraoCad(parent),
      m_trListas(GlobalDataModule.IBGeral),
      m_dspDependentes(m_trListas),
      m_dspVinculos(m_trListas),
      m_dspLogradouros(m_trListas)
{
    setObjectName(QStringLiteral("frmDadosPessoaisCad"));
    setWindowTitle(QStringLiteral("Dados Pessoais"));
    Datalink.SetSQL(SqlPessoa);
    Datalink.GetKeyParams() = QStringList{QStringLiteral("P.id")};
    Datalink.GetKeyParamsValues() = QStringList{QString()};
    DataSetProvider.setUpdateTable(QStringLiteral("GE_PESSOAS"));
    DataSetProvider.setKeyFields(QStringLiteral("ID"));
    // A new person gets its id from the persons' generator, as on the insured-person form.
    DataSetProvider.beforeUpdateRecord = [](vcl::UpdateRecord& r) {
        if (r.kind() != vcl::UpdateKind::Insert)
            return;
        const QVariant id = r.value(QStringLiteral("ID"));
        if (id.isNull() || id.toLongLong() < 1)
            r.setValue(QStringLiteral("ID"), vcl::generatorValue(r.transaction(), QStringLiteral("GEN_GE_PESSOAS_ID")));
    };
    for (const char* c : {"COD_COR_RACA", "COD_DEFICIENTE"})
        DataSetProvider.setFieldFlags(QLatin1String(c), {false, false, false});
    m_dspDependentes.setSelectSql(SqlDependentes);
    m_dspVinculos.setSelectSql(SqlVinculos);
    m_dspLogradouros.setSelectSql(QStringLiteral("SELECT ID, DESCRICAO FROM GE_LOGRADOURO ORDER BY DESCRICAO"));

    PageControl = nomeado(new QTabWidget(pnlCampos), "PageControl");
    PageControl->addTab(montaDadosPessoais(), QStringLiteral("&Dados Pessoais"));
    PageControl->addTab(montaDocumentos(), QStringLiteral("Docu&mentos"));
    montaListas();
    layoutCampos()->addWidget(PageControl, 1);
    SetPaginasEnter(PageControl);
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int p) { MudaPagina(p); });

    // While a new person is typed, its short name is also its full name.
    connect(dbedtNomeRed, &QLineEdit::textEdited, this, [this](const QString& texto) {
        if (emInclusao())
            tab.fieldByName(QStringLiteral("NOME")).setValue(texto.toUpper());
    });
    connect(dbedtCPF, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbedtCPFExit(p); });
    connect(dbedtPIS, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbedtPISExit(p); });
    connect(dbedtNumCarteira, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { carteiraExit(dbedtNumCarteira, 8, p); });
    connect(dbedtSerieCarteira, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { carteiraExit(dbedtSerieCarteira, 5, p); });

    m_cidades.push_back(std::make_unique<TCodigoCidade>(cbedtCidade, lblCidade, &tab, QStringLiteral("ID_CIDADE")));
    m_cidades.push_back(std::make_unique<TCodigoCidade>(cbedtNaturalidade, lblNaturalidade, &tab, QStringLiteral("ID_NATURALIDADE")));
    for (auto& c : m_cidades) {
        TCodigoCidade* cidade = c.get();
        connect(cidade->edit(), &vcl::MaskEdit::onExit, this, [this, cidade](QWidget* p) {
            if (p != bbtnCancela && editando(tab))
                cidade->Verifica();
        });
        connect(cidade->edit(), &vcl::ComboEdit::buttonClicked, this, [this, cidade] {
            if (editando(tab))
                cidade->Escolhe();
        });
    }
    const struct {
        int chave;
        vcl::ComboEdit* edit;
        QLabel* descricao;
        const char* coluna;
    } helps[] = {{102, cbedtEstadoCivil, lblEstadoCivil, "ID_ESTADO_CIVIL"},
                 {105, cbedtNacionalidade, lblNacionalidade, "ID_NACIONALIDADE"},
                 {103, cbedtGrauInstrucao, lblGrauInstrucao, "ID_GRAU_INSTRUCAO"},
                 {106, cbedtCorRaca, lblCorRaca, "COR_RACA"},
                 {109, cbedtDeficiencia, lblDeficiencia, "DEFICIENTE_FISICO"}};
    for (const auto& h : helps) {
        auto* codigo = new TCodigoHelp(h.chave, h.edit, h.descricao);
        m_helps.emplace_back(codigo);
        const QString coluna = QString::fromLatin1(h.coluna);
        m_colunasHelp.push_back(coluna);
        auto grava = [this, codigo, coluna] {
            if (codigo->id() > 0)
                tab.fieldByName(coluna).setValue(codigo->id());
            else
                tab.fieldByName(coluna).clear();
        };
        connect(h.edit, &vcl::MaskEdit::onExit, this, [this, codigo, grava](QWidget* p) {
            if (p == bbtnCancela || !editando(tab))
                return;
            codigo->Verifica();
            grava();
        });
        connect(h.edit, &vcl::ComboEdit::buttonClicked, this, [this, codigo, grava] {
            if (editando(tab) && codigo->Escolhe())
                grava();
        });
    }
    resize(900, 680);
}

TfrmDadosPessoaisCad::~TfrmDadosPessoaisCad() = default;

QWidget* TfrmDadosPessoaisCad::montaDadosPessoais()
{
    auto* pagina = new QWidget(PageControl);
    Linhas p(pagina, &tab);
    dbedtNomeRed = p.texto("dbedtNomeRed", "NOME_RED", 30, true);
    dbedtNome = p.texto("dbedtNome", "NOME", 70, true);
    dbedtEndereco = p.texto("dbedtEndereco", "ENDERECO", 40, true);
    dbedtBairro = p.texto("dbedtBairro", "BAIRRO", 20, true);
    dblcbLogradouro = p.liga(new vcl::DBLookupComboBox(pagina), "dblcbLogradouro", "ID_LOGRADOURO");
    dblcbLogradouro->setListSource(&m_logradouros, QStringLiteral("ID"), QStringLiteral("DESCRICAO"));
    cbedtCidade = p.codigo("cbedtCidade", "99\\-99999;0;_", &lblCidade, "lblCidade");
    dbedtCEP = p.texto("dbedtCEP", "CEP", 8, false, "99999\\-999;0;_");
    dbedtDDD = p.texto("dbedtDDD", "DDD", 2);
    dbedtTelefone = p.texto("dbedtTelefone", "TELEFONE", 15, false, "!9999-9999;0;_");
    dbdtNascimento = p.data("dbdtNascimento", "DATA_NASCIMENTO");
    dbrgSexo = radios(pagina, &tab, "dbrgSexo", " Sexo ", "SEXO", {QStringLiteral("&Masculino"), QStringLiteral("&Feminino")},
                      {QStringLiteral("M"), QStringLiteral("F")});
    cbedtEstadoCivil = p.codigo("cbedtEstadoCivil", "9;0;_", &lblEstadoCivil, "lblEstadoCivil");
    cbedtNacionalidade = p.codigo("cbedtNacionalidade", "99;0;_", &lblNacionalidade, "lblNacionalidade");
    dbedtAnoChegada = p.texto("dbedtAnoChegada", "ANO_CHEGADA_BRASIL", 4);
    cbedtGrauInstrucao = p.codigo("cbedtGrauInstrucao", "99;0;_", &lblGrauInstrucao, "lblGrauInstrucao");
    cbedtNaturalidade = p.codigo("cbedtNaturalidade", "99\\-99999;0;_", &lblNaturalidade, "lblNaturalidade");
    cbedtCorRaca = p.codigo("cbedtCorRaca", "99;0;_", &lblCorRaca, "lblCorRaca");
    cbedtDeficiencia = p.codigo("cbedtDeficiencia", "99;0;_", &lblDeficiencia, "lblDeficiencia");
    dbrgAlvara = radios(pagina, &tab, "dbrgAlvara", " Alvará ", "ALVARA", {QStringLiteral("&Sim"), QStringLiteral("&Não")},
                        {QStringLiteral("S"), QStringLiteral("N")});
    dbedtConjuge = p.texto("dbedtConjuge", "CONJUGE", 30);
    dbedtPai = p.texto("dbedtPai", "NOME_PAI", 32);
    dbedtMae = p.texto("dbedtMae", "NOME_MAE", 33);
    dbedtMaeCompleto = p.texto("dbedtMaeCompleto", "NOME_MAE_COMPLETO", 65);
    dbedtEmail = p.texto("dbedtEmail", "EMAIL", 80);
    dbedtDDD->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), dbedtDDD));
    dbedtAnoChegada->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), dbedtAnoChegada));
    for (QWidget* w : {static_cast<QWidget*>(dbedtDDD), static_cast<QWidget*>(dbedtAnoChegada)})
        w->setFixedWidth(60);
    dbedtCEP->setFixedWidth(90);
    dbedtTelefone->setFixedWidth(110);
    cbedtEstadoCivil->setStatusTip(QStringLiteral("Informe o estado civil. F2 - Consulta."));
    cbedtNacionalidade->setStatusTip(QStringLiteral("Informe a nacionalidade. F2 - Consulta."));

    p.poe("Nome Abreviado", dbedtNomeRed, 2); p.quebra();
    p.poe("Nome Completo", dbedtNome, 4); p.quebra();
    p.poe("Tipo Logradouro", dblcbLogradouro); p.poe("Endereço", dbedtEndereco, 2); p.quebra();
    p.poe("Bairro", dbedtBairro); p.poeCodigo("Cód. Cidade", cbedtCidade, lblCidade); p.quebra();
    p.poe("CEP", dbedtCEP); p.poe("DDD", dbedtDDD); p.poe("Telefone", dbedtTelefone); p.quebra();
    p.poe("Data Nascimento", dbdtNascimento); p.poeInteiro(dbrgSexo, 2); p.poeInteiro(dbrgAlvara, 2); p.quebra();
    p.poeCodigo("Estado Civil", cbedtEstadoCivil, lblEstadoCivil); p.quebra();
    p.poeCodigo("Nacionalidade", cbedtNacionalidade, lblNacionalidade); p.poe("Ano Cheg.Brasil", dbedtAnoChegada); p.quebra();
    p.poeCodigo("Grau Instrução", cbedtGrauInstrucao, lblGrauInstrucao); p.quebra();
    p.poeCodigo("Naturalidade", cbedtNaturalidade, lblNaturalidade); p.quebra();
    p.poeCodigo("Cor Raça", cbedtCorRaca, lblCorRaca); p.quebra();
    p.poeCodigo("Deficiência Física", cbedtDeficiencia, lblDeficiencia); p.quebra();
    p.poe("Conjuge", dbedtConjuge, 2); p.quebra();
    p.poe("Nome do Pai", dbedtPai, 2); p.quebra();
    p.poe("Nome da mãe abreviado", dbedtMae, 2); p.quebra();
    p.poe("Nome da Mãe", dbedtMaeCompleto, 4); p.quebra();
    p.poe("E-mail", dbedtEmail, 4);
    p.fim();
    grpFoto = new TGrupoFoto(&tab, pagina);
    p.grade()->addWidget(grpFoto, 0, 8, 8, 1, Qt::AlignTop);
    return pagina;
}

QWidget* TfrmDadosPessoaisCad::montaDocumentos()
{
    auto* pagina = new QWidget(PageControl);
    auto* g = new QGridLayout(pagina);
    auto grupo = [&](const char* titulo, int linha, int coluna) {
        auto* box = new QGroupBox(QString::fromUtf8(titulo), pagina);
        g->addWidget(box, linha, coluna);
        return box;
    };
    QGroupBox* cpf = grupo(" CPF / RG ", 0, 0);
    Linhas a(cpf, &tab);
    dbedtCPF = a.texto("dbedtCPF", "DOCUMENTO", 14, false, "999\\.999\\.999\\-99;0;_");
    dbedtRG = a.texto("dbedtRG", "RG", 16);
    dbcboUFRG = a.uf("dbcboUFRG", "UF_RG");
    dbdtEmissaoRG = a.data("dbdtEmissaoRG", "RG_DATA_EMISSAO");
    dbedtLocalRG = a.texto("dbedtLocalRG", "RG_LOCAL_EMISSAO", 20);
    a.poe("C.P.F.", dbedtCPF); a.quebra();
    a.poe("Número RG", dbedtRG); a.poe("UF RG", dbcboUFRG); a.quebra();
    a.poe("Data Emissão RG", dbdtEmissaoRG); a.quebra();
    a.poe("Local de Emissão RG", dbedtLocalRG, 3);

    QGroupBox* ctps = grupo(" CTPS ", 0, 1);
    Linhas b(ctps, &tab);
    dbedtNumCarteira = b.texto("dbedtNumCarteira", "NUMERO_CARTEIRA", 8);
    dbedtSerieCarteira = b.texto("dbedtSerieCarteira", "SERIE_CARTEIRA", 5);
    dbcboUFCarteira = b.uf("dbcboUFCarteira", "UF_CARTEIRA");
    dbdtExpCarteira = b.data("dbdtExpCarteira", "CARTEIRA_DATA_EXPEDICAO");
    b.poe("Número", dbedtNumCarteira); b.poe("Série", dbedtSerieCarteira); b.quebra();
    b.poe("U.F.", dbcboUFCarteira); b.poe("Data Exp.", dbdtExpCarteira);

    QGroupBox* conselho = grupo(" Registro Conselho Regional ", 1, 0);
    Linhas c(conselho, &tab);
    dbedtConselhoNumero = c.texto("dbedtConselhoNumero", "REG_CONS_REG_NUMERO", 15);
    dbedtConselhoNome = c.texto("dbedtConselhoNome", "REG_CONS_REG_NOME", 30);
    dbedtConselhoSigla = c.texto("dbedtConselhoSigla", "REG_CONS_REG_SIGLA", 8);
    dbdtConselhoVenc = c.data("dbdtConselhoVenc", "REG_CONS_REG_DATA_VENC");
    c.poe("Número ", dbedtConselhoNumero); c.poe("Sigla", dbedtConselhoSigla); c.quebra();
    c.poe("Nome Órgão ", dbedtConselhoNome, 3); c.quebra();
    c.poe("Data Vencimento", dbdtConselhoVenc);

    QGroupBox* titulo = grupo(" Título de Eleitor ", 1, 1);
    Linhas d(titulo, &tab);
    dbedtTitulo = d.texto("dbedtTitulo", "TITULO_ELEITOR", 13);
    dbedtZona = d.texto("dbedtZona", "TITULO_ZONA", 3);
    dbedtSecao = d.texto("dbedtSecao", "TITULO_SECAO", 4);
    d.poe("Número", dbedtTitulo, 3); d.quebra();
    d.poe("Zona", dbedtZona); d.poe("Seção", dbedtSecao);

    QGroupBox* cnh = grupo(" CNH ", 2, 0);
    Linhas e(cnh, &tab);
    dbedtCNH = e.texto("dbedtCNH", "CARTEIRA_HABILITACAO", 12);
    dbdtEmissaoCNH = e.data("dbdtEmissaoCNH", "CNH_DATA_EMISSAO");
    dbdtValidadeCNH = e.data("dbdtValidadeCNH", "CNH_DATA_VALIDADE");
    e.poe("Número", dbedtCNH, 3); e.quebra();
    e.poe("Data Emissão", dbdtEmissaoCNH); e.poe("Data Validade", dbdtValidadeCNH);

    QGroupBox* pis = grupo(" PIS ", 2, 1);
    Linhas f(pis, &tab);
    dbedtPIS = f.texto("dbedtPIS", "PIS", 11, false, "999\\.99999\\.99\\-9;0;_");
    dbdtCadastroPIS = f.data("dbdtCadastroPIS", "PIS_DATA_CADASTRO");
    f.poe("Inscrição", dbedtPIS); f.quebra();
    f.poe("Data Cadastro ", dbdtCadastroPIS);

    auto* outros = new QWidget(pagina);
    Linhas o(outros, &tab);
    dbedtInscINSS = o.texto("dbedtInscINSS", "INSC_INSS", 11);
    dbedtReservista = o.texto("dbedtReservista", "RESERVISTA", 12);
    o.poe("Inscrição INSS", dbedtInscINSS); o.poe("Reservista", dbedtReservista);
    g->addWidget(outros, 3, 0, 1, 2);
    g->setRowStretch(4, 1);
    return pagina;
}

void TfrmDadosPessoaisCad::montaListas()
{
    auto lista = [this](vcl::RecordSet* rs, const char* nome, const QString& titulo) {
        auto* pagina = new QWidget(PageControl);
        auto* l = new QVBoxLayout(pagina);
        auto* grade = nomeado(new vcl::DBGrid(pagina), nome);
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grade->setDataSet(rs);
        l->addWidget(grade);
        PageControl->addTab(pagina, titulo);
        return grade;
    };
    grdDependentes = lista(&qryDependentes, "grdDependentes", QStringLiteral("D&ependentes"));
    grdVinculos = lista(&qryVinculos, "grdVinculos", QStringLiteral("&Vínculos com Empresas"));
    qryDependentes.afterOpen = [](vcl::RecordSet& rs) {
        rs.fieldByName(QStringLiteral("CODIGO")).setDisplayLabel(QStringLiteral("Código"));
        rs.fieldByName(QStringLiteral("NOME")).setDisplayLabel(QStringLiteral("Nome"));
        rs.fieldByName(QStringLiteral("PARENTESCO")).setDisplayLabel(QStringLiteral("Grau de Parentesco"));
    };
    qryVinculos.afterOpen = [](vcl::RecordSet& rs) {
        rs.fieldByName(QStringLiteral("CODIGO")).setDisplayLabel(QStringLiteral("Código Func./SADE"));
        rs.fieldByName(QStringLiteral("TIPO_SADE_DESC")).setDisplayLabel(QStringLiteral("Tipo Func./SADE"));
        rs.fieldByName(QStringLiteral("SITUACAO")).setDisplayLabel(QStringLiteral("Situação"));
        rs.fieldByName(QStringLiteral("EMPRESA")).setDisplayLabel(QStringLiteral("Código - Nome da Empresa"));
    };
}

void TfrmDadosPessoaisCad::FormShow()
{
    m_trListas.setDatabase(IBTransaction.database());
    // Both state drop-downs offer the abbreviations of GE_UF.
    QStringList siglas;
    try {
        vcl::Transaction tr(IBTransaction.database());
        tr.setReadOnly(true);
        vcl::Query q(tr, QStringLiteral("select sigla from ge_uf order by sigla"));
        q.open();
        while (q.next())
            siglas << q.value(0).toString().trimmed();
        tr.commit();
    } catch (const vcl::DatabaseError&) {
    }
    for (vcl::DBComboBox* c : {dbcboUFRG, dbcboUFCarteira}) {
        c->setItems(siglas);
        c->setValues(siglas);
    }
    TfrmPadraoCad::FormShow();
    AbreListas();
    PageControl->setCurrentIndex(pgDadosPessoais);
    MudaPagina(pgDadosPessoais);
    PreencheDescricoes();
    dbedtNomeRed->setFocus();
}

void TfrmDadosPessoaisCad::AbreListas()
{
    const QVariant id = tab.isActive() ? tab.fieldByName(QStringLiteral("ID")).value() : QVariant();
    const QVariantMap params{{QStringLiteral("ID"), id.isNull() ? QVariant(qint64(-1)) : id}};
    // Each list is read on its own; one that fails is reported and left empty.
    const struct {
        vcl::DataSetProvider* dsp;
        vcl::RecordSet* rs;
        const char* erro;
    } listas[] = {{&m_dspVinculos, &qryVinculos, "Erro na abertura do arquivo de relacionamentos !!!"},
                  {&m_dspDependentes, &qryDependentes, "Erro na abertura do arquivo de dependentes !!!"},
                  {&m_dspLogradouros, &m_logradouros, "Erro na abertura do arquivo de tipo de logradouro !"}};
    for (const auto& l : listas) {
        try {
            l.rs->close();
            l.dsp->open(*l.rs, params);
            if (m_trListas.isActive())
                m_trListas.commit();
        } catch (const vcl::DatabaseError&) {
            if (m_trListas.isActive())
                m_trListas.rollback();
            MessageBox(QString::fromUtf8(l.erro), ApplicationTitle(), TMsgIcone::Erro, mbOK, mbOK, this);
        }
    }
}

void TfrmDadosPessoaisCad::PreencheDescricoes()
{
    for (auto& c : m_cidades)
        c->Preenche();
    for (size_t i = 0; i < m_helps.size(); ++i) {
        const vcl::Field* f = tab.isActive() ? tab.findField(m_colunasHelp[i]) : nullptr;
        m_helps[i]->Preenche(f && !f->isNull() ? f->asInt64() : -1);
    }
    AtualizaDicas();
}

void TfrmDadosPessoaisCad::LimpaDescricoes()
{
    for (auto& c : m_cidades) {
        c->edit()->setFieldText(QString());
    }
    for (QLabel* l : {lblCidade, lblNaturalidade})
        l->clear();
    for (auto& h : m_helps) {
        h->edit()->setFieldText(QString());
    }
    for (QLabel* l : {lblEstadoCivil, lblNacionalidade, lblGrauInstrucao, lblCorRaca, lblDeficiencia})
        l->clear();
}

void TfrmDadosPessoaisCad::AtualizaDicas()
{
    // A stored marital status or nationality that is no longer offered asks for a new one.
    auto inativo = [this](const char* coluna) {
        const vcl::Field* f = tab.isActive() ? tab.findField(QLatin1String(coluna)) : nullptr;
        if (!f || f->isNull())
            return false;
        vcl::Transaction tr(IBTransaction.database());
        tr.setReadOnly(true);
        vcl::Query q(tr, QStringLiteral("SELECT ATIVO FROM GE_HELP WHERE ID = :ID"));
        q.setParam(QStringLiteral("ID"), f->value());
        q.open();
        const bool retirado = q.next() && q.value(0).toString().trimmed() != QLatin1String("S");
        q.close();
        tr.commit();
        return retirado;
    };
    cbedtEstadoCivil->setToolTip(
        inativo("ID_ESTADO_CIVIL") ? QStringLiteral("Estado Civil|Informe um novo Estado Civil pois este não esta mais ativo ! F2 - Consulta.")
                                   : QStringLiteral("Estado Civil|Informe o estado civil. F2 - Consulta."));
    cbedtNacionalidade->setToolTip(
        inativo("ID_NACIONALIDADE") ? QStringLiteral("Nacionalidade|Informe uma nova nacionalidade pois esta não esta mais ativa !F2 - Consulta.")
                                    : QStringLiteral("Nacionalidade|Informe a nacionalidade. F2 - Consulta."));
    for (vcl::ComboEdit* e : {cbedtEstadoCivil, cbedtNacionalidade})
        e->setStatusTip(e->toolTip().section(QLatin1Char('|'), 1));
}

void TfrmDadosPessoaisCad::tabAfterInsert() { DefaultsPessoa(tab); }

void TfrmDadosPessoaisCad::MudaPagina(int pagina)
{
    setWindowTitle(QStringLiteral("Dados Pessoais - ") + sufixos().value(pagina));
}

void TfrmDadosPessoaisCad::dbedtCPFExit(QWidget* proximo)
{
    if (proximo != bbtnCancela && editando(tab))
        SaidaCPFPessoa(dbedtCPF, this);
}

void TfrmDadosPessoaisCad::dbedtPISExit(QWidget* proximo)
{
    if (proximo != bbtnCancela && editando(tab))
        SaidaPISPessoa(dbedtPIS, this);
}

void TfrmDadosPessoaisCad::carteiraExit(vcl::DBEdit* edit, int largura, QWidget* proximo)
{
    if (proximo != bbtnCancela && editando(tab))
        ZeraCarteira(edit, largura);
}

bool TfrmDadosPessoaisCad::bbtnOkClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (dbedtNomeRed->text().trimmed().size() < 5)
        SetaErroBotaoOk(erros, QStringLiteral("Nome abreviado."), pgDadosPessoais, dbedtNomeRed);
    if (dbedtNome->text().trimmed().size() < 5)
        SetaErroBotaoOk(erros, QStringLiteral("Nome completo."), pgDadosPessoais, dbedtNome);
    const struct {
        vcl::DBDateEdit* data;
        const char* rotulo;
        int pagina;
    } datas[] = {{dbdtNascimento, "Data Nascimento.", pgDadosPessoais},
                 {dbdtEmissaoRG, "Data Emissão RG.", pgDocumentos},
                 {dbdtExpCarteira, "Data Exp.", pgDocumentos},
                 {dbdtConselhoVenc, "Data Vencimento.", pgDocumentos},
                 {dbdtCadastroPIS, "PIS - Data Cadastro.", pgDocumentos},
                 {dbdtEmissaoCNH, "CNH - Data Emissão.", pgDocumentos},
                 {dbdtValidadeCNH, "CNH - Data Validade.", pgDocumentos}};
    for (const auto& d : datas)
        if (!d.data->isEmptyDate() && !d.data->isValidDate())
            SetaErroBotaoOk(erros, QString::fromUtf8(d.rotulo), d.pagina, d.data);
    if (ExibeErrosBotaoOk(erros, PageControl, this))
        return false;
    CompletaPessoa(tab);
    if (!TfrmPadraoCad::bbtnOkClick())
        return false;
    LimpaDescricoes();
    if (emInclusao()) {
        AbreListas();
        PageControl->setCurrentIndex(pgDadosPessoais);
        dbedtNomeRed->setFocus();
    }
    return true;
}
