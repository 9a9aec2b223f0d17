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
#include "calculo/UnitDireitosDoTipo.h"
#include "companies/UnitCodigoCidade.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "core/GlobalDataModule.h"
#include "employees/UnitCodigoHelp.h"
#include "employees/UnitFuncionarioSADE.h"
#include "employees/UnitGrupoFoto.h"
#include "forms/UnitDocumento.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "helpers/UnitFuncoesEdit.h"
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

QString sqlVinculos()
{
    return QStringLiteral(
               "SELECT F.CODIGO, CAST(%1 AS VARCHAR(11)) "
               "AS TIPO_SADE_DESC, CAST(IIF(F.DATA_DESLIGAMENTO IS NULL, 'ATIVO', 'DESLIGADO') AS VARCHAR(9)) AS SITUACAO, "
               "CAST(E.CODIGO || ' - ' || E.NOME_RED AS VARCHAR(80)) AS EMPRESA "
               "FROM FP_FUNCIONARIO_SADE F JOIN GE_EMPRESAS E ON E.ID = F.ID_EMPRESA "
               "WHERE F.ID_PESSOAS = :ID ORDER BY F.CODIGO, E.CODIGO")
        .arg(LegendaDoTipoSQL(QStringLiteral("F.TIPO_SADE")));
}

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
    m_dspVinculos.setSelectSql(sqlVinculos());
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
    TMontador p(pagina, &tab);
    dbedtNomeRed = p.edit("dbedtNomeRed", "NOME_RED", 30, {}, true);
    dbedtNome = p.edit("dbedtNome", "NOME", 70, {}, true);
    dbedtEndereco = p.edit("dbedtEndereco", "ENDERECO", 40, {}, true);
    dbedtBairro = p.edit("dbedtBairro", "BAIRRO", 20, {}, true);
    dblcbLogradouro = p.lista("dblcbLogradouro", "ID_LOGRADOURO", &m_logradouros);
    cbedtCidade = Largura(p.codigo("cbedtCidade", QStringLiteral("99\\-99999;0;_")), 90);
    lblCidade = p.rotulo({}, "lblCidade");
    dbedtCEP = Largura(p.edit("dbedtCEP", "CEP", 8, QStringLiteral("99999\\-999;0;_"), false), 90);
    dbedtDDD = Largura(p.digitos("dbedtDDD", "DDD", 2), 60);
    dbedtTelefone = p.telefone("dbedtTelefone", "TELEFONE");
    dbdtNascimento = p.data("dbdtNascimento", "DATA_NASCIMENTO");
    dbrgSexo = p.opcoes("dbrgSexo", "SEXO", QStringLiteral(" Sexo "),
                        {QStringLiteral("Mascu&lino"), QStringLiteral("&Feminino")}, {QStringLiteral("M"), QStringLiteral("F")});
    cbedtEstadoCivil = Dica(Largura(p.codigo("cbedtEstadoCivil", QStringLiteral("9;0;_")), 90),
                            QStringLiteral("Informe o estado civil. F2 - Consulta."));
    lblEstadoCivil = p.rotulo({}, "lblEstadoCivil");
    cbedtNacionalidade = Dica(Largura(p.codigo("cbedtNacionalidade", QStringLiteral("99;0;_")), 90),
                              QStringLiteral("Informe a nacionalidade. F2 - Consulta."));
    lblNacionalidade = p.rotulo({}, "lblNacionalidade");
    dbedtAnoChegada = Largura(p.digitos("dbedtAnoChegada", "ANO_CHEGADA_BRASIL", 4), 60);
    cbedtGrauInstrucao = Largura(p.codigo("cbedtGrauInstrucao", QStringLiteral("99;0;_")), 90);
    lblGrauInstrucao = p.rotulo({}, "lblGrauInstrucao");
    cbedtNaturalidade = Largura(p.codigo("cbedtNaturalidade", QStringLiteral("99\\-99999;0;_")), 90);
    lblNaturalidade = p.rotulo({}, "lblNaturalidade");
    cbedtCorRaca = Largura(p.codigo("cbedtCorRaca", QStringLiteral("99;0;_")), 90);
    lblCorRaca = p.rotulo({}, "lblCorRaca");
    cbedtDeficiencia = Largura(p.codigo("cbedtDeficiencia", QStringLiteral("99;0;_")), 90);
    lblDeficiencia = p.rotulo({}, "lblDeficiencia");
    dbrgAlvara = p.opcoes("dbrgAlvara", "ALVARA", QStringLiteral(" Alvará "),
                          {QStringLiteral("&Sim"), QStringLiteral("&Não")}, {QStringLiteral("S"), QStringLiteral("N")});
    dbedtConjuge = p.edit("dbedtConjuge", "CONJUGE", 30, {}, false);
    dbedtPai = p.edit("dbedtPai", "NOME_PAI", 32, {}, false);
    dbedtMae = p.edit("dbedtMae", "NOME_MAE", 33, {}, false);
    dbedtMaeCompleto = p.edit("dbedtMaeCompleto", "NOME_MAE_COMPLETO", 65, {}, false);
    dbedtEmail = p.edit("dbedtEmail", "EMAIL", 80, {}, false);

    p.poe("Nome Abreviado", dbedtNomeRed, 2); p.quebra();
    p.poe("Nome Completo", dbedtNome, 4); p.quebra();
    p.poe("Tipo Logradouro", dblcbLogradouro); p.poe("Endereço", dbedtEndereco, 2); p.quebra();
    p.poe("Bairro", dbedtBairro); p.poeCodigo("Cód. Cidade", cbedtCidade, lblCidade); p.quebra();
    p.poe("CEP", dbedtCEP); p.poe("DDD", dbedtDDD); p.poe("Telefone", dbedtTelefone); p.quebra();
    p.poe("Data Nascimento", dbdtNascimento); p.poe(dbrgSexo, 2); p.poe(dbrgAlvara, 2); p.quebra();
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
    TMontador a(cpf, &tab);
    dbedtCPF = a.edit("dbedtCPF", "DOCUMENTO", 14, QStringLiteral("999\\.999\\.999\\-99;0;_"), false);
    dbedtRG = a.edit("dbedtRG", "RG", 16, {}, false);
    dbcboUFRG = a.combo("dbcboUFRG", "UF_RG", {}, {});
    dbdtEmissaoRG = a.data("dbdtEmissaoRG", "RG_DATA_EMISSAO");
    dbedtLocalRG = a.edit("dbedtLocalRG", "RG_LOCAL_EMISSAO", 20, {}, false);
    a.poe("C.P.F.", dbedtCPF); a.quebra();
    a.poe("Número RG", dbedtRG); a.poe("UF RG", dbcboUFRG); a.quebra();
    a.poe("Data Emissão RG", dbdtEmissaoRG); a.quebra();
    a.poe("Local de Emissão RG", dbedtLocalRG, 3);

    QGroupBox* ctps = grupo(" CTPS ", 0, 1);
    TMontador b(ctps, &tab);
    dbedtNumCarteira = b.edit("dbedtNumCarteira", "NUMERO_CARTEIRA", 8, {}, false);
    dbedtSerieCarteira = b.edit("dbedtSerieCarteira", "SERIE_CARTEIRA", 5, {}, false);
    dbcboUFCarteira = b.combo("dbcboUFCarteira", "UF_CARTEIRA", {}, {});
    dbdtExpCarteira = b.data("dbdtExpCarteira", "CARTEIRA_DATA_EXPEDICAO");
    b.poe("Número", dbedtNumCarteira); b.poe("Série", dbedtSerieCarteira); b.quebra();
    b.poe("U.F.", dbcboUFCarteira); b.poe("Data Exp.", dbdtExpCarteira);

    QGroupBox* conselho = grupo(" Registro Conselho Regional ", 1, 0);
    TMontador c(conselho, &tab);
    dbedtConselhoNumero = c.edit("dbedtConselhoNumero", "REG_CONS_REG_NUMERO", 15, {}, false);
    dbedtConselhoNome = c.edit("dbedtConselhoNome", "REG_CONS_REG_NOME", 30, {}, false);
    dbedtConselhoSigla = c.edit("dbedtConselhoSigla", "REG_CONS_REG_SIGLA", 8, {}, false);
    dbdtConselhoVenc = c.data("dbdtConselhoVenc", "REG_CONS_REG_DATA_VENC");
    c.poe("Número ", dbedtConselhoNumero); c.poe("Sigla", dbedtConselhoSigla); c.quebra();
    c.poe("Nome Órgão ", dbedtConselhoNome, 3); c.quebra();
    c.poe("Data Vencimento", dbdtConselhoVenc);

    QGroupBox* titulo = grupo(" Título de Eleitor ", 1, 1);
    TMontador d(titulo, &tab);
    dbedtTitulo = d.edit("dbedtTitulo", "TITULO_ELEITOR", 13, {}, false);
    dbedtZona = d.edit("dbedtZona", "TITULO_ZONA", 3, {}, false);
    dbedtSecao = d.edit("dbedtSecao", "TITULO_SECAO", 4, {}, false);
    d.poe("Número", dbedtTitulo, 3); d.quebra();
    d.poe("Zona", dbedtZona); d.poe("Seção", dbedtSecao);

    QGroupBox* cnh = grupo(" CNH ", 2, 0);
    TMontador e(cnh, &tab);
    dbedtCNH = e.edit("dbedtCNH", "CARTEIRA_HABILITACAO", 12, {}, false);
    dbdtEmissaoCNH = e.data("dbdtEmissaoCNH", "CNH_DATA_EMISSAO");
    dbdtValidadeCNH = e.data("dbdtValidadeCNH", "CNH_DATA_VALIDADE");
    e.poe("Número", dbedtCNH, 3); e.quebra();
    e.poe("Data Emissão", dbdtEmissaoCNH); e.poe("Data Validade", dbdtValidadeCNH);

    QGroupBox* pis = grupo(" PIS ", 2, 1);
    TMontador f(pis, &tab);
    dbedtPIS = f.edit("dbedtPIS", "PIS", 11, QStringLiteral("999\\.99999\\.99\\-9;0;_"), false);
    dbdtCadastroPIS = f.data("dbdtCadastroPIS", "PIS_DATA_CADASTRO");
    f.poe("Inscrição", dbedtPIS); f.quebra();
    f.poe("Data Cadastro ", dbdtCadastroPIS);

    auto* outros = new QWidget(pagina);
    TMontador o(outros, &tab);
    dbedtInscINSS = o.edit("dbedtInscINSS", "INSC_INSS", 11, {}, false);
    dbedtReservista = o.edit("dbedtReservista", "RESERVISTA", 12, {}, false);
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
    if (proximo == bbtnCancela || !editando(tab))
        return;
    SaidaCPFPessoa(dbedtCPF, this);
    ConfereCpfDeOutraPessoa();
}

bool TfrmDadosPessoaisCad::ConfereCpfDeOutraPessoa()
{
    const vcl::Field* id = tab.findField(QStringLiteral("ID"));
    return m_cpfDeOutraPessoa.Confere(IBTransaction.database(), dbedtCPF, id && !id->isNull() ? id->asInt64() : qint64(-1),
                                      dbedtNome->text(), dbdtNascimento->isValidDate() ? dbdtNascimento->date() : QDate(),
                                      TiraMask(dbedtPIS->text()), this);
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
    // every statutory file declares the birth, and the age rules of the contracts need it
    if (dbdtNascimento->isEmptyDate())
        SetaErroBotaoOk(erros, QStringLiteral("Data Nascimento."), pgDadosPessoais, dbdtNascimento);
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
    if (CepIncompleto(dbedtCEP))
        SetaErroBotaoOk(erros, QStringLiteral("CEP (8 dígitos)."), pgDadosPessoais, dbedtCEP);
    if (ExibeErrosBotaoOk(erros, PageControl, this))
        return false;
    // the name and birth may have been typed after the CPF was left
    if (editando(tab) && ConfereCpfDeOutraPessoa()) {
        PageControl->setCurrentIndex(pgDocumentos);
        dbedtCPF->setFocus();
        return false;
    }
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
