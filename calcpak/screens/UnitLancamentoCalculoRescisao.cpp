#include "screens/UnitLancamentoCalculoRescisao.h"

#include <cmath>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedLayout>
#include <QStatusBar>
#include <QVBoxLayout>

#include <optional>

#include "Mensagens.h"
#include "calculo/UnitCritica.h"
#include "calculo/UnitNaoDefinido.h"
#include "calculo/UnitTiposCalculo.h"
#include "calculo/Unitclasseerros.h"
#include "controls/CurrencyEdit.h"
#include "controls/DBGrid.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "engine/UnitCalculo.h"
#include "engine/UnitCalculos.h"
#include "engine/UnitFolha.h"
#include "engine/UnitFontesCalculo.h"
#include "engine/UnitFuncionario.h"
#include "engine/UnitGravacaoEmLote.h"
#include "engine/UnitRescisaoDoMes.h"
#include "forms/UnitCursorEspera.h"
#include "forms/UnitErroGravacao.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitOrdemTabulacao.h"
#include "forms/UnitPadraoMultiselecaoFuncionariosSimples.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"
#include "registry/NomesDoFormulario.h"
#include "screens/UnitCadastroAuxiliarRegpak.h"
#include "screens/UnitDatasLancamento.h"
#include "screens/UnitPadraoLancamentoEventoCon.h"
#include "UnitTreeComboEmpresas.h"

FOLHA_REGISTRA_CLASSE(TfrmLancamentoCalculoRescisao, "Cálculo de Rescisão", Calculo);
FOLHA_NOMES_DO_FORMULARIO(TfrmLancamentoCalculoRescisao, "Demissão");

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

const QStringList SimNao{QStringLiteral("1 - SIM"), s("2 - NÃO")};

bool indenizado(const QComboBox* tipo) { return tipo->currentIndex() == 1 || tipo->currentIndex() == 2; }

QString sn(const QComboBox* c)
{
    return c->currentIndex() == 0 ? QStringLiteral("S") : c->currentIndex() == 1 ? QStringLiteral("N") : QString();
}

void defineSN(QComboBox* c, const QVariant& v)
{
    const QString t = v.toString();
    c->setCurrentIndex(t == QLatin1String("S") ? 0 : t == QLatin1String("N") ? 1 : -1);
}

// a list stored as the character of its index plus Primeiro ('0' or '1')
QVariant codigoLista(const QComboBox* c, char Primeiro)
{
    return c->currentIndex() < 0 ? QVariant() : QVariant(QString(QLatin1Char(char(Primeiro + c->currentIndex()))));
}

void defineLista(QComboBox* c, const QVariant& v, char Primeiro)
{
    const QString t = v.toString().trimmed();
    const int i = t.isEmpty() ? -1 : t.at(0).toLatin1() - Primeiro;
    c->setCurrentIndex(i >= 0 && i < c->count() ? i : -1);
}

QVariant valorOuNulo(const vcl::CurrencyEdit* e) { return e->isEmpty() ? QVariant() : QVariant::fromValue(e->value()); }

QVariant dataOuNula(const vcl::DateEdit* e) { return e->date().isValid() ? QVariant(e->date()) : QVariant(); }

QVariant idOuNulo(qint64 id) { return id > 0 ? QVariant(id) : QVariant(); }

QString letraTipoSade(const QString& t)
{
    static const QString letras = QStringLiteral("FSADE");
    bool ok = false;
    const int i = t.toInt(&ok);
    return ok && i >= 0 && i < letras.size() ? QString(letras.at(i)) : t;
}

}  // namespace

TfrmLancamentoCalculoRescisao::TfrmLancamentoCalculoRescisao(QWidget* parent) : TFormPadrao(parent)
{
    setObjectName(QStringLiteral("frmLancamentoCalculoRescisao"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_tituloBase = s("Cálculo de Rescisão");
    setWindowTitle(m_tituloBase);
    resize(900, 600);

    auto* v = new QVBoxLayout(this);
    lblTitulo = new QLabel(m_tituloBase, this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont negrito = lblTitulo->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    lblTitulo->setFont(negrito);
    v->addWidget(lblTitulo);
    auto* empresa = new QHBoxLayout;
    v->addLayout(empresa);
    odTreeComboBoxEmpresas = new TodTreeComboBox(this);
    odTreeComboBoxEmpresas->setObjectName(QStringLiteral("odTreeComboBoxEmpresas"));
    odTreeComboBoxEmpresas->setStatusTip(s("Empresa|Empresa dos lançamentos de rescisão"));
    empresa->addWidget(new QLabel(s("Empresa:"), this));
    empresa->addWidget(odTreeComboBoxEmpresas, 1);

    // --- the entry list
    PanelFuncionario = new QWidget(this);
    PanelFuncionario->setObjectName(QStringLiteral("PanelFuncionario"));
    auto* lista = new QHBoxLayout(PanelFuncionario);
    lista->setContentsMargins(0, 0, 0, 0);
    tabRescisao.addField(QStringLiteral("ID"), vcl::FieldType::BigInt).setVisible(false);
    tabRescisao.addField(QStringLiteral("ID_FUNC_SADE"), vcl::FieldType::BigInt).setVisible(false);
    tabRescisao.addField(QStringLiteral("TIPO"), vcl::FieldType::String, 1).setDisplayLabel(QStringLiteral(" "));
    tabRescisao.addField(QStringLiteral("CODIGO"), vcl::FieldType::String, 5).setDisplayLabel(s("Código"));
    tabRescisao.addField(QStringLiteral("NOME_RED"), vcl::FieldType::String, 30).setDisplayLabel(s("Nome"));
    tabRescisao.addField(QStringLiteral("COMPLEMENTO"), vcl::FieldType::String, 1).setDisplayLabel(s("Compl."));
    tabRescisao.addField(QStringLiteral("DATADESLIG"), vcl::FieldType::Date).setDisplayLabel(s("Desligamento"));
    tabRescisao.createDataSet();
    DBGridRescisao = new vcl::DBGrid(PanelFuncionario);
    DBGridRescisao->setObjectName(QStringLiteral("DBGridRescisao"));
    DBGridRescisao->setDataSet(&tabRescisao);
    DBGridRescisao->setColumns({QStringLiteral("TIPO"), QStringLiteral("CODIGO"), QStringLiteral("NOME_RED"),
                                QStringLiteral("COMPLEMENTO"), QStringLiteral("DATADESLIG")});
    DBGridRescisao->installEventFilter(this);
    lista->addWidget(DBGridRescisao, 1);
    auto* botoesLista = new QVBoxLayout;
    lista->addLayout(botoesLista);
    sbAdicionar = new QPushButton(s("&Adicionar [ins]"), PanelFuncionario);
    sbAdicionar->setObjectName(QStringLiteral("sbAdicionar"));
    sbEditar = new QPushButton(s("&Editar [enter]"), PanelFuncionario);
    sbEditar->setObjectName(QStringLiteral("sbEditar"));
    sbExcluir = new QPushButton(s("E&xcluir [del]"), PanelFuncionario);
    sbExcluir->setObjectName(QStringLiteral("sbExcluir"));
    BtnAvancar = new QPushButton(s("A&vançar"), PanelFuncionario);
    BtnAvancar->setObjectName(QStringLiteral("BtnAvancar"));
    for (QPushButton* b : {sbAdicionar, sbEditar, sbExcluir})
        botoesLista->addWidget(b);
    botoesLista->addStretch();
    botoesLista->addWidget(BtnAvancar);

    // --- the entry editor
    PanelCalculo = new QWidget(this);
    PanelCalculo->setObjectName(QStringLiteral("PanelCalculo"));
    auto* editor = new QVBoxLayout(PanelCalculo);
    editor->setContentsMargins(0, 0, 0, 0);
    lblFuncionario = new QLabel(PanelCalculo);
    lblFuncionario->setObjectName(QStringLiteral("lblFuncionario"));
    lblFuncionario->setFont(negrito);
    editor->addWidget(lblFuncionario);
    auto* g = new QGridLayout;
    editor->addLayout(g);
    const auto combo = [this](const char* nome, const QStringList& itens) {
        auto* c = new QComboBox(PanelCalculo);
        c->setObjectName(QString::fromLatin1(nome));
        c->addItems(itens);
        c->setCurrentIndex(-1);
        return c;
    };
    const auto data = [this](const char* nome) {
        auto* d = new vcl::DateEdit(PanelCalculo);
        d->setObjectName(QString::fromLatin1(nome));
        return d;
    };
    const auto valor = [this](const char* nome, int decimais, int tamanho) {
        auto* e = new vcl::CurrencyEdit(PanelCalculo);
        e->setObjectName(QString::fromLatin1(nome));
        e->setDecimals(decimais);
        e->setMaxLength(tamanho);
        e->setAllowNegative(false);  // days and amounts of the entry
        e->setEmpty();
        return e;
    };
    dedtDATAAVISO = data("dedtDATAAVISO");
    cbTIPOAVISO = combo("cbTIPOAVISO", {s("1 - TRABALHADO"), s("2 - INDENIZADO"), s("3 - TRAB/ INDENI"),
                                        s("4 - AUSENCIA/DISPENSA")});
    edtDIASAVISO = valor("edtDIASAVISO", 2, 9);
    dedtDATADESLIG = data("dedtDATADESLIG");
    edtCOD_RESCISAO = new vcl::ComboEdit(PanelCalculo);
    edtCOD_RESCISAO->setObjectName(QStringLiteral("edtCOD_RESCISAO"));
    edtCOD_RESCISAO->setMaxLength(3);
    edtCOD_RESCISAO->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtCOD_RESCISAO));
    edtCOD_RESCISAO->setStatusTip(s("Código rescisão|F2 consulta as configurações de rescisão"));
    edtDESC_RESCISAO = new QLineEdit(PanelCalculo);
    edtDESC_RESCISAO->setObjectName(QStringLiteral("edtDESC_RESCISAO"));
    edtDESC_RESCISAO->setReadOnly(true);
    edtDESC_RESCISAO->setFocusPolicy(Qt::NoFocus);
    cbDESCONTARAVISO = combo("cbDESCONTARAVISO", SimNao);
    edtDIASDESCONTARAVISO = valor("edtDIASDESCONTARAVISO", 2, 4);
    cbCALCULAR_MEDIA = combo("cbCALCULAR_MEDIA", {s("1 - MAIOR REMUNERAÇÃO"), s("2 - SEM MÉDIAS"), s("3 - COM MÉDIAS")});
    // What the choice decides, in the clerk's words.
    {
        const QString dica = s("Como a rescisão calcula férias, 13º salário e aviso prévio: pela maior remuneração, "
                               "sem médias ou com as médias das verbas variáveis (horas extras, comissões...)");
        cbCALCULAR_MEDIA->setToolTip(dica);
        cbCALCULAR_MEDIA->setStatusTip(s("Cálculo férias/13º/aviso|") + dica);
    }
    cbDISCRIMINAR_MEDIA = combo("cbDISCRIMINAR_MEDIA", {s("1 - EMBUTIDAS NAS VERBAS"), s("2 - DISCRIMINADAS UMA A UMA"),
                                                        s("3 - DISCRIMINADAS EM UM EVENTO")});
    edtFGTSMESANTERIOR = valor("edtFGTSMESANTERIOR", 2, 10);
    edtSALDOFGTS = valor("edtSALDOFGTS", 2, 10);
    edtSALDOFGTS->setStatusTip(s("Saldo FGTS|Saldo para fins rescisórios do extrato, sem os depósitos do mês anterior, do "
                                 "mês da rescisão e da própria rescisão, que o cálculo soma à base da multa"));
    cbFALTA_FERIAS = combo("cbFALTA_FERIAS", SimNao);
    dedtDATA_HOMOL = data("dedtDATA_HOMOL");
    cbREP_VAGA = combo("cbREP_VAGA", SimNao);
    cbINSSAVISOINDENIZADO = combo("cbINSSAVISOINDENIZADO", SimNao);
    cbINSS13INDENIZADO = combo("cbINSS13INDENIZADO", SimNao);
    cbIRSOBFERIAS = combo("cbIRSOBFERIAS", SimNao);
    chkCOMPLEMENTO = new QCheckBox(s("Complemento"), PanelCalculo);
    chkCOMPLEMENTO->setObjectName(QStringLiteral("chkCOMPLEMENTO"));
    chkCOMPLEMENTO->setEnabled(false);  // a complement is not entered here

    const auto linha = [&](int l, int c, const char* rotulo, QWidget* w, int colunas = 1) {
        auto* r = new QLabel(s(rotulo), PanelCalculo);
        r->setBuddy(w);
        g->addWidget(r, l, c);
        g->addWidget(w, l, c + 1, 1, colunas);
    };
    linha(0, 0, "Data do aviso:", dedtDATAAVISO);
    linha(0, 2, "Tipo aviso:", cbTIPOAVISO);
    linha(0, 4, "Dias aviso:", edtDIASAVISO);
    linha(1, 0, "Desligamento:", dedtDATADESLIG);
    auto* config = new QHBoxLayout;
    config->addWidget(edtCOD_RESCISAO);
    config->addWidget(edtDESC_RESCISAO, 1);
    auto* rotuloRescisao = new QLabel(s("Código rescisão:"), PanelCalculo);
    rotuloRescisao->setBuddy(edtCOD_RESCISAO);
    g->addWidget(rotuloRescisao, 1, 2);
    g->addLayout(config, 1, 3, 1, 3);
    linha(2, 0, "Descontar aviso:", cbDESCONTARAVISO);
    linha(2, 2, "Dias a descontar:", edtDIASDESCONTARAVISO);
    linha(3, 0, "Cálculo férias/13º/aviso:", cbCALCULAR_MEDIA);
    linha(3, 2, "Tipo Pagto.:", cbDISCRIMINAR_MEDIA, 3);
    linha(4, 0, "FGTS mês anterior:", edtFGTSMESANTERIOR);
    linha(4, 2, "Saldo FGTS:", edtSALDOFGTS);
    linha(5, 0, "Faltas nas férias:", cbFALTA_FERIAS);
    linha(5, 2, "Homologação:", dedtDATA_HOMOL);
    linha(5, 4, "Vaga:", cbREP_VAGA);
    linha(6, 0, "INSS Aviso Indenizado:", cbINSSAVISOINDENIZADO);
    linha(6, 2, "INSS 13ºSal. Indenizado:", cbINSS13INDENIZADO);
    linha(6, 4, "IR s/ Férias:", cbIRSOBFERIAS);
    lblAvisoMetade = new QLabel(PanelCalculo);
    lblAvisoMetade->setObjectName(QStringLiteral("lblAvisoMetade"));
    g->addWidget(lblAvisoMetade, 8, 0, 1, 6);
    g->addWidget(chkCOMPLEMENTO, 7, 1);
    g->setColumnStretch(5, 1);
    editor->addStretch();
    auto* botoesEditor = new QHBoxLayout;
    editor->addLayout(botoesEditor);
    BtnVoltar = new QPushButton(s("&Voltar"), PanelCalculo);
    BtnVoltar->setObjectName(QStringLiteral("BtnVoltar"));
    BtnCalcular = new QPushButton(s("&Calcular"), PanelCalculo);
    BtnCalcular->setObjectName(QStringLiteral("BtnCalcular"));
    botoesEditor->addStretch();
    botoesEditor->addWidget(BtnVoltar);
    botoesEditor->addWidget(BtnCalcular);
    // Tab goes down the first column, the dates, before the lists beside them: a dismissal date
    // typed after the notice's never lands in "Tipo aviso"
    OrdenaTabulacaoPorColunas(PanelCalculo);

    m_paineis = new QStackedLayout;
    m_paineis->addWidget(PanelFuncionario);
    m_paineis->addWidget(PanelCalculo);
    v->addLayout(m_paineis, 1);
    auto* rodape = new QHBoxLayout;
    v->addLayout(rodape);
    bbtnFechar = new QPushButton(s("&Fechar"), this);
    bbtnFechar->setObjectName(QStringLiteral("bbtnFechar"));
    rodape->addStretch();
    rodape->addWidget(bbtnFechar);
    stbStatus = new QStatusBar(this);
    stbStatus->setObjectName(QStringLiteral("stbStatus"));
    v->addWidget(stbStatus);

    CDSFuncionarios.addField(QStringLiteral("ID"), vcl::FieldType::BigInt);
    CDSFuncionarios.addField(QStringLiteral("CODIGO"), vcl::FieldType::String, 5);
    CDSFuncionarios.addField(QStringLiteral("TIPOSADE"), vcl::FieldType::String, 20);
    CDSFuncionarios.addField(QStringLiteral("NOME"), vcl::FieldType::String, 20);
    CDSFuncionarios.createDataSet();

    ConectaBotao(sbAdicionar, [this] { sbAdicionarClick(); });
    ConectaBotao(sbEditar, [this] { sbEditarClick(); });
    ConectaBotao(sbExcluir, [this] { sbExcluirClick(); });
    ConectaBotao(BtnAvancar, [this] { BtnAvancarClick(); });
    ConectaBotao(BtnVoltar, [this] { BtnVoltarClick(); });
    ConectaBotao(BtnCalcular, [this] { BtnCalcularClick(); });
    ConectaBotao(bbtnFechar, [this] { close(); });
    connect(edtCOD_RESCISAO, &vcl::ComboEdit::buttonClicked, this, Protegido(this, [this] { sbConfiguracaoClick(); }));
    // a code typed anew is looked up again
    connect(edtCOD_RESCISAO, &QLineEdit::textEdited, this, [this] { m_idConfiguracao = -1; });
    connect(edtCOD_RESCISAO, &vcl::MaskEdit::onExit, this,
            Protegido(this, [this](QWidget* proximo) { edtCOD_RESCISAOExit(proximo); }));
    connect(DBGridRescisao, &QAbstractItemView::doubleClicked, this, Protegido(this, [this] { sbEditarClick(); }));
    connect(dedtDATAAVISO, &QLineEdit::textChanged, this, [this] { AvisoAlterado(); });
    connect(edtDIASAVISO, &QLineEdit::textChanged, this, Protegido(this, [this] { MostraAvisoMetade(); }));
    connect(cbTIPOAVISO, &QComboBox::currentIndexChanged, this, Protegido(this, [this] { MostraAvisoMetade(); }));
    connect(cbTIPOAVISO, &QComboBox::currentIndexChanged, this, [this] { TipoAvisoAlterado(); });
    connect(dedtDATADESLIG, &QLineEdit::textChanged, this, [this] { DesligamentoAlterado(); });
    connect(cbDESCONTARAVISO, &QComboBox::currentIndexChanged, this, [this] { DescontarAvisoAlterado(); });
    connect(cbCALCULAR_MEDIA, &QComboBox::currentIndexChanged, this, [this] { MediaAlterada(); });
    connect(chkCOMPLEMENTO, &QCheckBox::toggled, this, [this] { ComplementoAlterado(); });
    connect(odTreeComboBoxEmpresas, &TodTreeComboBox::noEscolhido, this,
            Protegido(this, [this] { odTreeComboBoxEmpresasChange(); }));
    connect(odTreeComboBoxEmpresas, &TodTreeComboBox::onExit, this, Protegido(this, [this] {
                if (odTreeComboBoxEmpresas->temEscolha() && odTreeComboBoxEmpresas->idEscolhido() != m_idEmpresa)
                    odTreeComboBoxEmpresasChange();
            }));

    MostraLista();
}

TfrmLancamentoCalculoRescisao::~TfrmLancamentoCalculoRescisao()
{
    DBGridRescisao->setDataSet(nullptr);
    if (m_pagamento)
        m_pagamento->SetinterfaceCDS(nullptr);
    m_pagamento.reset();
    delete Folha;
}

void TfrmLancamentoCalculoRescisao::FormShow()
{
    const TCursorEspera espera;
    LoadEmpresasFilasComEmpresas(odTreeComboBoxEmpresas);
    if (SelecionaEmpresaAtual(odTreeComboBoxEmpresas))
        m_idEmpresa = odTreeComboBoxEmpresas->idEscolhido();
    if (!Folha) {
        IBTransaction = std::make_unique<vcl::Transaction>(GlobalDataModule.IBGeral);
        IBTransaction->setReadOnly(true);
        Folha = new TFolha(*IBTransaction);
    }
    MostraLista();
    AbreLista();
}

void TfrmLancamentoCalculoRescisao::FormClose()
{
    if (m_pagamento)
        m_pagamento->SetinterfaceCDS(nullptr);
    m_pagamento.reset();
}

void TfrmLancamentoCalculoRescisao::HintAlterado() { MostraHint(stbStatus); }

void TfrmLancamentoCalculoRescisao::odTreeComboBoxEmpresasChange()
{
    if (!odTreeComboBoxEmpresas->temEscolha() || odTreeComboBoxEmpresas->filaEscolhida())
        return;
    m_idEmpresa = odTreeComboBoxEmpresas->idEscolhido();
    AbreLista();
}

void TfrmLancamentoCalculoRescisao::AbreLista(qint64 IDPosicionar)
{
    const TCursorEspera espera;
    if (m_pagamento)
        m_pagamento->SetinterfaceCDS(nullptr);
    m_pagamento.reset();
    CDSFuncionarios.emptyDataSet();
    tabRescisao.emptyDataSet();
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    vcl::Query q(tr, QStringLiteral(
                         "select r.ID, r.ID_FUNC_SADE, f.TIPO, f.CODIGO, p.NOME_RED, r.COMPLEMENTO, r.DATADESLIG "
                         "from FP_LANCAMENTO_RESCISAO r join FP_FUNCIONARIO_SADE f on f.ID = r.ID_FUNC_SADE "
                         "left join GE_PESSOAS p on p.ID = f.ID_PESSOAS where f.ID_EMPRESA = :idEmpresa "
                         "order by f.TIPO, f.CODIGO"));
    q.setParam(QStringLiteral("idEmpresa"), m_idEmpresa);
    q.open();
    while (q.next())
        tabRescisao.appendLoadedRow({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6)});
    tabRescisao.endLoad();
    tabRescisao.first();
    if (IDPosicionar > 0)
        tabRescisao.locate(QStringLiteral("ID"), IDPosicionar);
    AjustaColunas();
}

void TfrmLancamentoCalculoRescisao::AjustaColunas()
{
    const int resto = DBGridRescisao->viewport()->width() - DBGridRescisao->columnWidth(0) - DBGridRescisao->columnWidth(1)
                      - DBGridRescisao->columnWidth(3) - DBGridRescisao->columnWidth(4) - 3;
    if (resto > 0)
        DBGridRescisao->setColumnWidth(2, resto);
}

void TfrmLancamentoCalculoRescisao::resizeEvent(QResizeEvent* event)
{
    TFormPadrao::resizeEvent(event);
    AjustaColunas();
}

bool TfrmLancamentoCalculoRescisao::EditorAtivo() const { return PanelCalculo->isEnabled(); }

void TfrmLancamentoCalculoRescisao::MostraLista()
{
    PanelCalculo->setEnabled(false);
    PanelFuncionario->setEnabled(true);
    m_paineis->setCurrentWidget(PanelFuncionario);
    lblFuncionario->clear();
    DBGridRescisao->setFocus();
}

void TfrmLancamentoCalculoRescisao::MostraEditor()
{
    PanelFuncionario->setEnabled(false);
    PanelCalculo->setEnabled(true);
    m_paineis->setCurrentWidget(PanelCalculo);
    lblFuncionario->setText(m_codigo + QStringLiteral(" - ") + m_nome);
    dedtDATAAVISO->setFocus();
}

// --- the editor's reactions --------------------------------------------------------------------

void TfrmLancamentoCalculoRescisao::AvisoAlterado()
{
    const bool vazio = dedtDATAAVISO->isEmptyDate();
    if (vazio)
        cbTIPOAVISO->setCurrentIndex(-1);
    cbTIPOAVISO->setEnabled(!vazio);
}

void TfrmLancamentoCalculoRescisao::TipoAvisoAlterado()
{
    edtDIASAVISO->setEmpty();
    edtDIASAVISO->setEnabled(indenizado(cbTIPOAVISO));
    DesligamentoAlterado();
}

void TfrmLancamentoCalculoRescisao::DesligamentoAlterado()
{
    const QDate d = dedtDATADESLIG->date();
    const bool desde2009 = d.isValid() && d.year() >= 2009;
    if (d.isValid()) {
        if (!desde2009)
            cbIRSOBFERIAS->setCurrentIndex(0);
        cbIRSOBFERIAS->setEnabled(desde2009);
    }
    // social security on the indemnified notice and 13th salary only from 2009 on
    const bool inss = desde2009 && indenizado(cbTIPOAVISO);
    for (QComboBox* c : {cbINSSAVISOINDENIZADO, cbINSS13INDENIZADO}) {
        if (!inss)
            c->setCurrentIndex(1);
        c->setEnabled(inss);
    }
    edtDIASAVISO->setEnabled(indenizado(cbTIPOAVISO));
}

void TfrmLancamentoCalculoRescisao::DescontarAvisoAlterado()
{
    edtDIASDESCONTARAVISO->setEmpty();
    edtDIASDESCONTARAVISO->setEnabled(cbDESCONTARAVISO->currentIndex() == 0);
}

void TfrmLancamentoCalculoRescisao::MediaAlterada()
{
    // the averages' usual payment is embedded in their items
    cbDISCRIMINAR_MEDIA->setCurrentIndex(cbCALCULAR_MEDIA->currentIndex() == 2 ? 0 : -1);
    cbDISCRIMINAR_MEDIA->setEnabled(cbCALCULAR_MEDIA->currentIndex() == 2 || cbCALCULAR_MEDIA->currentIndex() < 0);
}

void TfrmLancamentoCalculoRescisao::ComplementoAlterado()
{
    const QString titulo = m_tituloBase + (chkCOMPLEMENTO->isChecked() ? QStringLiteral(" - Complemento") : QString());
    setWindowTitle(titulo);
    lblTitulo->setText(titulo);
}

void TfrmLancamentoCalculoRescisao::sbConfiguracaoClick()
{
    if (!EditorAtivo())
        return;
    QLineEdit codigo, descricao, id;
    if (!ConsultaConfigRecisao({&codigo, &descricao, &id}, {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"),
                                                              QStringLiteral("ID")},
                               false, 1, pvConsulta, nullptr, nullptr))
        return;
    edtCOD_RESCISAO->setText(codigo.text());
    edtDESC_RESCISAO->setText(descricao.text().trimmed().toUpper());
    m_idConfiguracao = id.text().toLongLong();
    m_descConfiguracao = edtDESC_RESCISAO->text();
    MostraAvisoMetade();
}

bool TfrmLancamentoCalculoRescisao::AvisoPelaMetade()
{
    if (m_idConfiguracao <= 0)
        return false;
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    return vcl::selectValue(tr, QStringLiteral("select AVISO_METADE from FP_RESCISAO_CONFIG where ID = :ID"),
                            {{QStringLiteral("ID"), m_idConfiguracao}})
               .toString()
           == QLatin1String("S");
}

void TfrmLancamentoCalculoRescisao::MostraAvisoMetade()
{
    QString texto;
    const double dias = edtDIASAVISO->value().toDouble();
    if (indenizado(cbTIPOAVISO) && dias > 0 && AvisoPelaMetade())
        texto = s("Acordo do art. 484-A da CLT: aviso indenizado pela metade, %1 de %2 dias pagos e projetados.")
                    .arg(TextoDias(dias / 2), TextoDias(dias));
    lblAvisoMetade->setText(texto);
}

bool TfrmLancamentoCalculoRescisao::edtCOD_RESCISAOExit(QWidget* Proximo)
{
    Q_UNUSED(Proximo);
    const QString typed = edtCOD_RESCISAO->text().trimmed();
    if (typed.isEmpty()) {
        edtDESC_RESCISAO->clear();
        m_idConfiguracao = -1;
        m_descConfiguracao.clear();
        return true;
    }
    QLineEdit codigo(Strzero(typed, 3)), descricao, id;
    const bool achou = ConsultaConfigRecisao({&codigo, &descricao, &id}, {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"),
                                                                            QStringLiteral("ID")},
                                             false, 1, pvVerifica, nullptr, CadastroAuxiliarRegpak().Rescisao);
    if (!achou) {
        edtCOD_RESCISAO->clear();
        edtDESC_RESCISAO->clear();
        m_idConfiguracao = -1;
        m_descConfiguracao.clear();
        return true;
    }
    edtCOD_RESCISAO->setText(Strzero(codigo.text().trimmed(), 3));
    edtDESC_RESCISAO->setText(descricao.text().trimmed().toUpper());
    m_idConfiguracao = id.text().toLongLong();
    m_descConfiguracao = edtDESC_RESCISAO->text();
    MostraAvisoMetade();
    return true;
}

// --- list actions -------------------------------------------------------------------------------

void TfrmLancamentoCalculoRescisao::LimpaEditor()
{
    for (vcl::DateEdit* d : {dedtDATAAVISO, dedtDATADESLIG, dedtDATA_HOMOL})
        d->setDate(QDate());
    for (vcl::CurrencyEdit* e : {edtDIASAVISO, edtDIASDESCONTARAVISO, edtFGTSMESANTERIOR, edtSALDOFGTS})
        e->setEmpty();
    for (QComboBox* c : {cbTIPOAVISO, cbDESCONTARAVISO, cbCALCULAR_MEDIA, cbDISCRIMINAR_MEDIA, cbFALTA_FERIAS, cbREP_VAGA,
                         cbINSSAVISOINDENIZADO, cbINSS13INDENIZADO, cbIRSOBFERIAS})
        c->setCurrentIndex(-1);
    // the usual answers: the vacancy is not replaced, and the vacation a termination pays goes
    // without income tax (indemnified, since 2009; a dismissal before that sets "1 - SIM")
    cbREP_VAGA->setCurrentIndex(1);
    cbIRSOBFERIAS->setCurrentIndex(1);
    // no notice to deduct, the averages as the plan pays them in the 13th salary, embedded in the
    // items they belong to
    cbDESCONTARAVISO->setCurrentIndex(1);
    cbCALCULAR_MEDIA->setCurrentIndex(MediasPorPadrao() ? 2 : 1);
    cbDISCRIMINAR_MEDIA->setCurrentIndex(cbCALCULAR_MEDIA->currentIndex() == 2 ? 0 : -1);
    edtCOD_RESCISAO->clear();
    edtDESC_RESCISAO->clear();
    chkCOMPLEMENTO->setChecked(false);
    for (QWidget* w : {static_cast<QWidget*>(cbTIPOAVISO), static_cast<QWidget*>(edtDIASAVISO),
                       static_cast<QWidget*>(edtDIASDESCONTARAVISO)})
        w->setEnabled(false);
    cbDISCRIMINAR_MEDIA->setEnabled(cbCALCULAR_MEDIA->currentIndex() == 2);
    cbIRSOBFERIAS->setEnabled(true);
    for (QComboBox* c : {cbINSSAVISOINDENIZADO, cbINSS13INDENIZADO}) {
        c->setCurrentIndex(1);
        c->setEnabled(false);
    }
}

QString TfrmLancamentoCalculoRescisao::EstadoEditor() const
{
    QStringList e;
    for (const vcl::DateEdit* d : {dedtDATAAVISO, dedtDATADESLIG, dedtDATA_HOMOL})
        e << d->text();
    for (const vcl::CurrencyEdit* c : {edtDIASAVISO, edtDIASDESCONTARAVISO, edtFGTSMESANTERIOR, edtSALDOFGTS})
        e << c->text();
    for (const QComboBox* c : {cbTIPOAVISO, cbDESCONTARAVISO, cbCALCULAR_MEDIA, cbDISCRIMINAR_MEDIA, cbFALTA_FERIAS,
                               cbREP_VAGA, cbINSSAVISOINDENIZADO, cbINSS13INDENIZADO, cbIRSOBFERIAS})
        e << QString::number(c->currentIndex());
    e << edtCOD_RESCISAO->text();
    return e.join(QLatin1Char('|'));
}

void TfrmLancamentoCalculoRescisao::sbAdicionarClick()
{
    if (EditorAtivo())
        return;
    QLabel codigo, nome, id, tipo, tipoSade;
    if (!ConsultaFuncionario_SADE({&codigo, &nome, &id, &tipo, &tipoSade},
                                  {QStringLiteral("CODIGO"), QStringLiteral("NOME_RED"), QStringLiteral("ID_FUNC_SADE"),
                                   QStringLiteral("TIPO"), QStringLiteral("TIPO_SADE")},
                                  false, 1, pvConsulta, nullptr, nullptr, FiltroFuncionariosDaEmpresa(m_idEmpresa)))
        return;
    bool ok = false;
    const qint64 idFuncionario = id.text().toLongLong(&ok);
    if (!ok)
        return;
    if (tabRescisao.locate(QStringLiteral("ID_FUNC_SADE"), idFuncionario)) {
        if (MessageBox(s("Func/SADE: ") + codigo.text() + QStringLiteral("-") + nome.text()
                           + s(" já tem rescisão cadastrada. Deseja editar ?"),
                       s("Confirmação"), TMsgIcone::Pergunta, mbYes | mbNo, mbNo, this)
            == mbYes)
            sbEditarClick();
        return;
    }
    m_novo = true;
    m_idLancamento = -1;
    m_idFuncionario = idFuncionario;
    m_codigo = codigo.text();
    m_nome = nome.text();
    m_tipo = tipo.text();
    m_tipoSade = letraTipoSade(tipoSade.text());
    m_idConfiguracao = -1;
    m_descConfiguracao.clear();
    m_desligamentoAnterior = QDate();
    m_idMovimentoAnterior = -1;
    LimpaEditor();
    m_estadoInicial = EstadoEditor();
    MostraEditor();
}

void TfrmLancamentoCalculoRescisao::CarregaEditor()
{
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    vcl::Query q(tr, QStringLiteral("select r.*, c.CODIGO as COD_RESCISAO, c.DESCRICAO as DESC_RESCISAO from "
                                    "FP_LANCAMENTO_RESCISAO r left join FP_RESCISAO_CONFIG c on c.ID = r.ID_RESC_CONFIG "
                                    "where r.ID = :ID"));
    q.setParam(QStringLiteral("ID"), m_idLancamento);
    q.open();
    if (!q.next())
        throw EFolhaException(s("O lançamento de rescisão não existe mais."));
    LimpaEditor();
    // the loaded values stay: the reactions only set what each field allows
    dedtDATAAVISO->setDate(q.asDate(QStringLiteral("DATAAVISO")));
    defineLista(cbTIPOAVISO, q.value(QStringLiteral("TIPOAVISO")), '0');
    dedtDATADESLIG->setDate(q.asDate(QStringLiteral("DATADESLIG")));
    defineSN(cbDESCONTARAVISO, q.value(QStringLiteral("DESCONTARAVISO")));
    defineLista(cbCALCULAR_MEDIA, q.value(QStringLiteral("CALCULAR_MEDIA")), '1');
    defineLista(cbDISCRIMINAR_MEDIA, q.value(QStringLiteral("DISCRIMINAR_MEDIA")), '1');
    defineSN(cbFALTA_FERIAS, q.value(QStringLiteral("FALTA_FERIAS")));
    defineSN(cbREP_VAGA, q.value(QStringLiteral("REP_VAGA")));
    defineSN(cbINSSAVISOINDENIZADO, q.value(QStringLiteral("INSSAVISOINDENIZADO")));
    defineSN(cbINSS13INDENIZADO, q.value(QStringLiteral("INSS13INDENIZADO")));
    defineSN(cbIRSOBFERIAS, q.value(QStringLiteral("IRSOBFERIAS")));
    for (auto [edit, coluna] : {std::pair{edtDIASAVISO, "DIASAVISO"}, std::pair{edtDIASDESCONTARAVISO, "DIASDESCONTARAVISO"},
                                std::pair{edtFGTSMESANTERIOR, "FGTSMESANTERIOR"}, std::pair{edtSALDOFGTS, "SALDOFGTS"}}) {
        if (q.isNull(QString::fromLatin1(coluna)))
            edit->setEmpty();
        else
            edit->setValue(q.asCurrency(QString::fromLatin1(coluna)));
    }
    dedtDATA_HOMOL->setDate(q.asDate(QStringLiteral("DATA_HOMOL")));
    chkCOMPLEMENTO->setChecked(q.asString(QStringLiteral("COMPLEMENTO")) == QLatin1String("S"));
    edtCOD_RESCISAO->setText(q.asString(QStringLiteral("COD_RESCISAO")));
    edtDESC_RESCISAO->setText(q.asString(QStringLiteral("DESC_RESCISAO")).trimmed().toUpper());
    m_idConfiguracao = q.isNull(QStringLiteral("ID_RESC_CONFIG")) ? -1 : q.asInt64(QStringLiteral("ID_RESC_CONFIG"));
    m_descConfiguracao = edtDESC_RESCISAO->text();
    m_desligamentoAnterior = q.asDate(QStringLiteral("DATADESLIG"));
    m_idMovimentoAnterior = q.isNull(QStringLiteral("ID_MOVIMENTO")) ? -1 : q.asInt64(QStringLiteral("ID_MOVIMENTO"));
    MostraAvisoMetade();
    // enabling follows the loaded choices
    const bool comAviso = !dedtDATAAVISO->isEmptyDate();
    cbTIPOAVISO->setEnabled(comAviso);
    edtDIASAVISO->setEnabled(comAviso && indenizado(cbTIPOAVISO));
    edtDIASDESCONTARAVISO->setEnabled(cbDESCONTARAVISO->currentIndex() == 0);
    cbDISCRIMINAR_MEDIA->setEnabled(cbCALCULAR_MEDIA->currentIndex() == 2 || cbCALCULAR_MEDIA->currentIndex() < 0);
    const QDate d = dedtDATADESLIG->date();
    const bool desde2009 = !d.isValid() || d.year() >= 2009;
    cbIRSOBFERIAS->setEnabled(desde2009);
    const bool inss = comAviso && d.isValid() && d.year() >= 2009 && indenizado(cbTIPOAVISO);
    cbINSSAVISOINDENIZADO->setEnabled(inss);
    cbINSS13INDENIZADO->setEnabled(inss);
    if (!comAviso)
        for (QComboBox* c : {cbINSSAVISOINDENIZADO, cbINSS13INDENIZADO})
            c->setCurrentIndex(1);
}

void TfrmLancamentoCalculoRescisao::sbEditarClick()
{
    if (EditorAtivo() || tabRescisao.isEmpty() || tabRescisao.recNo() < 0)
        return;
    m_novo = false;
    m_idLancamento = tabRescisao.fieldByName(QStringLiteral("ID")).asInt64();
    m_idFuncionario = tabRescisao.fieldByName(QStringLiteral("ID_FUNC_SADE")).asInt64();
    m_codigo = tabRescisao.fieldByName(QStringLiteral("CODIGO")).asString();
    m_nome = tabRescisao.fieldByName(QStringLiteral("NOME_RED")).asString();
    m_tipo = tabRescisao.fieldByName(QStringLiteral("TIPO")).asString();
    {
        vcl::Transaction tr(GlobalDataModule.IBGeral);
        tr.setReadOnly(true);
        m_tipoSade = letraTipoSade(vcl::selectValue(tr, QStringLiteral("select TIPO_SADE from FP_FUNCIONARIO_SADE where ID = :ID"),
                                                    {{QStringLiteral("ID"), m_idFuncionario}})
                                       .toString());
    }
    CarregaEditor();
    m_estadoInicial = EstadoEditor();
    MostraEditor();
}

void TfrmLancamentoCalculoRescisao::BtnAvancarClick()
{
    if (tabRescisao.isEmpty()) {
        MessageBox(s("Informe o funcionário!"), QString(), TMsgIcone::Aviso, mbOK, mbOK, this);
        return;
    }
    sbEditarClick();
}

void TfrmLancamentoCalculoRescisao::BtnVoltarClick()
{
    if (EstadoEditor() != m_estadoInicial
        && MessageBox(s("Deseja cancelar operação ?"), s("Confirmação !"), TMsgIcone::Pergunta, mbYes | mbNo, mbNo, this)
               != mbYes)
        return;
    MostraLista();
}

void TfrmLancamentoCalculoRescisao::sbExcluirClick()
{
    if (EditorAtivo() || tabRescisao.isEmpty() || tabRescisao.recNo() < 0)
        return;
    if (MessageBox(s("Esta operação vai apagar o lançamento e o calculo do funcionário.\rDeseja continuar?"), s("Atenção"),
                   TMsgIcone::Aviso, mbYes | mbNo, mbNo, this)
        != mbYes)
        return;
    const qint64 id = tabRescisao.fieldByName(QStringLiteral("ID")).asInt64();
    // The entry, its termination movement and its launches go together or not at all: an entry
    // deleted alone would leave a termination the monthly payroll still takes in.
    try {
        vcl::Transaction tr(GlobalDataModule.IBGeral);
        vcl::Query q(tr, QStringLiteral("select ID_FUNC_SADE, COMPLEMENTO, DATADESLIG, ID_MOVIMENTO, REGISTRO_ANTERIOR, "
                                        "ANTERIOR_DESLIGAMENTO, ANTERIOR_RAIS_DESLIG, ANTERIOR_SEFIP_DESLIG, "
                                        "ANTERIOR_CAGED_MOV_SAI from FP_LANCAMENTO_RESCISAO where ID = :ID"));
        q.setParam(QStringLiteral("ID"), id);
        q.open();
        if (q.next()) {
            const qint64 funcionario = q.asInt64(QStringLiteral("ID_FUNC_SADE"));
            const QString complemento = q.asString(QStringLiteral("COMPLEMENTO")) == QLatin1String("S") ? QStringLiteral("S")
                                                                                                      : QStringLiteral("N");
            const QDate desligamento = q.asDate(QStringLiteral("DATADESLIG"));
            const QVariant movimento = q.value(QStringLiteral("ID_MOVIMENTO"));
            std::optional<TRegistroAnterior> registro;
            if (q.asString(QStringLiteral("REGISTRO_ANTERIOR")) == QLatin1String("S"))
                registro = TRegistroAnterior{q.value(QStringLiteral("ANTERIOR_DESLIGAMENTO")),
                                             q.value(QStringLiteral("ANTERIOR_RAIS_DESLIG")),
                                             q.value(QStringLiteral("ANTERIOR_SEFIP_DESLIG")),
                                             q.value(QStringLiteral("ANTERIOR_CAGED_MOV_SAI"))};
            q.close();
            const QString tipo = GetCodigoFromTipoPagamento(complemento == QLatin1String("S") ? tpComplementoRescisao
                                                                                                : tpRescisao);
            if (!movimento.isNull()) {
                vcl::Query apaga(tr, QStringLiteral("delete from FP_MOVIMENTO where ID = :ID"));
                apaga.setParam(QStringLiteral("ID"), movimento);
                apaga.execute();
            }
            if (desligamento.isValid()) {
                const QDate inicio(desligamento.year(), desligamento.month(), 1);
                const QVariantMap chave{{QStringLiteral("F"), funcionario},
                                        {QStringLiteral("TP"), tipo},
                                        {QStringLiteral("C"), complemento},
                                        {QStringLiteral("INI"), inicio},
                                        {QStringLiteral("FIM"), inicio.addMonths(1).addDays(-1)}};
                vcl::Query mov(tr, QStringLiteral("delete from FP_MOVIMENTO where ID_FUNC_SADE = :F and ID_TP_PAGAMENTO = "
                                                  "(select ID from GE_HELP where CHAVE = 10 and CODIGO = :TP) and "
                                                  "COMPLEMENTO = :C and DATA_REF between :INI and :FIM"));
                vcl::Query lanc(tr, QStringLiteral("delete from FP_LANCAMENTO where ID_FUNC_SADE = :F and TP_PAGAMENTO = "
                                                   "(select ID from GE_HELP where CHAVE = 10 and CODIGO = :TP) and "
                                                   "COMPLEMENTO = :C and DATA_REF between :INI and :FIM"));
                for (vcl::Query* d : {&mov, &lanc}) {
                    for (auto it = chave.begin(); it != chave.end(); ++it)
                        d->setParam(it.key(), it.value());
                    d->execute();
                }
            }
            vcl::Query entrada(tr, QStringLiteral("delete from FP_LANCAMENTO_RESCISAO where ID = :ID"));
            entrada.setParam(QStringLiteral("ID"), id);
            entrada.execute();
            RestauraRegistro(tr, funcionario, desligamento, registro);
        }
        tr.commit();
    } catch (const vcl::DatabaseError& e) {
        MessageBox(e.message(), s("Erro"), TMsgIcone::Erro, mbOK, mbOK, this);
    }
    AbreLista();
}

void TfrmLancamentoCalculoRescisao::RestauraRegistro(vcl::Transaction& Transacao, qint64 IDFuncionario, const QDate& Desligamento,
                                                     const std::optional<TRegistroAnterior>& Anterior)
{
    // another entry of the person (the termination of a complement deleted) still holds the dismissal
    if (vcl::selectValue(Transacao, QStringLiteral("select count(*) from FP_LANCAMENTO_RESCISAO where ID_FUNC_SADE = :F"),
                         {{QStringLiteral("F"), IDFuncionario}})
            .toInt()
        > 0)
        return;
    // the month's launches its store took in go back to the month
    DevolveLancamentosDoMes(Transacao, IDFuncionario);
    vcl::Query func(Transacao);
    if (Anterior) {
        func.setSql(QStringLiteral("update FP_FUNCIONARIO_SADE set DATA_DESLIGAMENTO = :D, RAIS_TIPO_DESLIGAMENTO = :R, "
                                   "SEFIP_TIPO_DESLIGAMENTO = :S, CAGED_MOV_SAI = :C where ID = :F"));
        func.setParam(QStringLiteral("D"), Anterior->desligamento);
        func.setParam(QStringLiteral("R"), Anterior->rais);
        func.setParam(QStringLiteral("S"), Anterior->sefip);
        func.setParam(QStringLiteral("C"), Anterior->caged);
    } else {
        // an entry stored before the registry was kept with it: the dismissal its store wrote goes
        func.setSql(QStringLiteral("update FP_FUNCIONARIO_SADE set DATA_DESLIGAMENTO = null, RAIS_TIPO_DESLIGAMENTO = null, "
                                   "SEFIP_TIPO_DESLIGAMENTO = null, CAGED_MOV_SAI = null where ID = :F and "
                                   "DATA_DESLIGAMENTO = :DESLIG"));
        func.setParam(QStringLiteral("DESLIG"), Desligamento);
    }
    func.setParam(QStringLiteral("F"), IDFuncionario);
    func.execute();
}

// --- calculation --------------------------------------------------------------------------------

bool TfrmLancamentoCalculoRescisao::Valida()
{
    if (m_idConfiguracao < 0 && !edtCOD_RESCISAO->text().trimmed().isEmpty())
        edtCOD_RESCISAOExit(nullptr);
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    const QDate desligamento = dedtDATADESLIG->date();
    if (!desligamento.isValid())
        SetaErroBotaoOk(erros, s("Data do desligamento."), -1, dedtDATADESLIG);
    if (edtCOD_RESCISAO->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, s("Código rescisao."), -1, edtCOD_RESCISAO);
    const bool comAviso = !dedtDATAAVISO->isEmptyDate();
    if (comAviso && !dedtDATAAVISO->isValidDate())
        SetaErroBotaoOk(erros, s("Data do aviso prévio."), -1, dedtDATAAVISO);
    if (comAviso) {
        cbTIPOAVISO->setEnabled(true);
        if (cbTIPOAVISO->currentIndex() < 0)
            SetaErroBotaoOk(erros, s("Tipo aviso."), -1, cbTIPOAVISO);
    }
    if (cbDESCONTARAVISO->currentIndex() < 0)
        SetaErroBotaoOk(erros, s("Descontar aviso."), -1, cbDESCONTARAVISO);
    if (cbCALCULAR_MEDIA->currentIndex() < 0)
        SetaErroBotaoOk(erros, s("Cálculo férias/13º/aviso."), -1, cbCALCULAR_MEDIA);
    else if (cbCALCULAR_MEDIA->currentIndex() == 0)
        SetaErroBotaoOk(erros, s("Cálculo férias/13º/aviso - Opção não suportada"), -1, cbCALCULAR_MEDIA);
    if (cbCALCULAR_MEDIA->currentIndex() == 2 && cbDISCRIMINAR_MEDIA->currentIndex() < 0)
        SetaErroBotaoOk(erros, s("Tipo Pagto."), -1, cbDISCRIMINAR_MEDIA);
    const bool depoisDe2008 = desligamento.isValid() && desligamento.year() > 2008;
    if (depoisDe2008 && indenizado(cbTIPOAVISO)) {
        if (cbINSSAVISOINDENIZADO->currentIndex() < 0)
            SetaErroBotaoOk(erros, s("INSS Aviso Indenizado."), -1, cbINSSAVISOINDENIZADO);
        if (cbINSS13INDENIZADO->currentIndex() < 0)
            SetaErroBotaoOk(erros, s("INSS 13ºSal. Indenizado."), -1, cbINSS13INDENIZADO);
    }
    if (depoisDe2008) {
        cbIRSOBFERIAS->setEnabled(true);
        if (cbIRSOBFERIAS->currentIndex() < 0)
            SetaErroBotaoOk(erros, s("IR s/ Férias."), -1, cbIRSOBFERIAS);
    }
    if (cbREP_VAGA->currentIndex() < 0)
        SetaErroBotaoOk(erros, s("Vaga."), -1, cbREP_VAGA);
    if (!dedtDATA_HOMOL->isEmptyDate() && !dedtDATA_HOMOL->isValidDate())
        SetaErroBotaoOk(erros, s("Data de Homologacao."), -1, dedtDATA_HOMOL);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return false;

    const QDate aviso = dedtDATAAVISO->date();
    if (aviso.isValid() && desligamento < aviso) {
        MessageBox(s("A data de desligamento deve ser igual ou maior que a data do aviso!"), QString(), TMsgIcone::Aviso,
                   mbOK, mbOK, this);
        dedtDATADESLIG->setFocus();
        return false;
    }
    const QDate homologacao = dedtDATA_HOMOL->date();
    if (homologacao.isValid()) {
        const int meses = (homologacao.year() - desligamento.year()) * 12 + homologacao.month() - desligamento.month();
        if (meses < 0 || meses > 1) {
            MessageBox(s("A data de homologação deve estar no intervalo entre o mês de desligamento e o mes seguinte!"),
                       QString(), TMsgIcone::Aviso, mbOK, mbOK, this);
            dedtDATA_HOMOL->setFocus();
            return false;
        }
    }
    // the legal notice is 30 days at least (Lei 12.506/2011 art. 1): fewer on a configuration that
    // halves it were likely typed halved already, and the clerk says whether half of them is due
    const double dias = edtDIASAVISO->value().toDouble();
    if (indenizado(cbTIPOAVISO) && dias > 0 && dias < 30 && AvisoPelaMetade()
        && MessageBox(s("Acordo do art. 484-A da CLT: o aviso de %1 dias, menor que os 30 dias da lei, será pago pela "
                        "metade, %2 dias. Confirma?")
                          .arg(TextoDias(dias), TextoDias(dias / 2)),
                      s("Confirmação"), TMsgIcone::Pergunta, mbYes | mbNo, mbNo, this)
               != mbYes) {
        edtDIASAVISO->setFocus();
        return false;
    }
    return true;
}

bool TfrmLancamentoCalculoRescisao::Duplicado()
{
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    return vcl::selectValue(tr, QStringLiteral("select count(*) from FP_LANCAMENTO_RESCISAO where ID_FUNC_SADE = :F and "
                                               "coalesce(COMPLEMENTO, 'N') = :C and ID <> :ID"),
                            {{QStringLiteral("F"), m_idFuncionario},
                             {QStringLiteral("C"), chkCOMPLEMENTO->isChecked() ? QStringLiteral("S") : QStringLiteral("N")},
                             {QStringLiteral("ID"), m_idLancamento}})
               .toInt()
           > 0;
}

std::vector<TfrmLancamentoCalculoRescisao::TMovimentoAntigo> TfrmLancamentoCalculoRescisao::MovimentosAntigos()
{
    std::vector<TMovimentoAntigo> antigos;
    const QDate desligamento = dedtDATADESLIG->date();
    if (!m_desligamentoAnterior.isValid() || m_desligamentoAnterior == desligamento || m_idMovimentoAnterior <= 0)
        return antigos;
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    // the dismissal moved: the entry's own termination movement of the old date gives way to the
    // new one; a month's payroll is a payment made and no termination removes it (its store
    // refuses a payroll stored in the month it pays)
    vcl::Query q(tr, QStringLiteral("select m.ID, m.DATA_REF, m.COMPLEMENTO, h.DESCRICAO from FP_MOVIMENTO m left join "
                                    "GE_HELP h on h.ID = m.ID_TP_PAGAMENTO where m.ID = :idMov"));
    q.setParam(QStringLiteral("idMov"), m_idMovimentoAnterior);
    q.open();
    while (q.next()) {
        QString texto = QStringLiteral("  - ") + q.asString(QStringLiteral("DESCRICAO")).trimmed();
        if (q.asString(QStringLiteral("COMPLEMENTO")) == QLatin1String("S"))
            texto += s(" (complemento)");
        texto += s(" Ref: ") + q.asDate(QStringLiteral("DATA_REF")).toString(QStringLiteral("MM/yyyy"));
        antigos.push_back({q.asInt64(QStringLiteral("ID")), texto});
    }
    return antigos;
}

void TfrmLancamentoCalculoRescisao::BtnCalcularClick()
{
    if (!EditorAtivo() || !Valida())
        return;
    // before anything is calculated or stored: a refused entry leaves no movement behind
    if (Duplicado()) {
        MessageBox(s("Já existe o cálculo cadastrado para este funcionario."), QApplication::applicationName(),
                   TMsgIcone::Aviso, mbOK, mbOK, this);
        edtCOD_RESCISAO->setFocus();
        return;
    }
    Folha->CalcularMedia = cbCALCULAR_MEDIA->currentIndex() == 2;
    Folha->DiscriminarMedia = cbDISCRIMINAR_MEDIA->currentIndex() == 2;
    bool gravado = false;
    try {
        gravado = LancarEventosFuncionario();
    } catch (const EFolhaException& e) {
        MessageBox(e.Message(), s("Erro"), TMsgIcone::Erro, mbOK, mbOK, this);
    } catch (const EFolhaStop& e) {
        MessageBox(e.Message(), s("Erro"), TMsgIcone::Erro, mbOK, mbOK, this);
    }
    if (gravado) {
        MostraLista();
        AbreLista(m_idLancamento);
    }
}

bool TfrmLancamentoCalculoRescisao::LancarEventosFuncionario()
{
    const TCursorEspera espera;
    if (m_pagamento)
        m_pagamento->SetinterfaceCDS(nullptr);
    m_pagamento.reset();
    const QDate desligamento = dedtDATADESLIG->date();
    const TDateTime data(desligamento);
    m_pagamento = std::make_unique<TPagamento>(Folha, chkCOMPLEMENTO->isChecked() ? tpComplementoRescisao : tpRescisao, data,
                                               data, 1, tplNenhum, m_idEmpresa, MinDateTime, MinDateTime);
    m_pagamento->SetinterfaceCDS(&CDSFuncionarios);
    TFuncionario* funcionario = m_pagamento->GetFuncionario(m_idFuncionario, false, nullptr);
    funcionario->setDigitacaoRescisao(m_idConfiguracao);
    TDigitacaoRescisao* d = funcionario->DigitacaoRescisao;
    d->DATAAVISO = dedtDATAAVISO->date().isValid() ? TDateTime(dedtDATAAVISO->date()) : MinDateTime;
    d->setDataDeligamento(data);
    d->COMPLEMENTO = chkCOMPLEMENTO->isChecked();
    d->TIPOAVISO = cbTIPOAVISO->currentIndex() < 0 ? 4 : cbTIPOAVISO->currentIndex();
    d->DIASAVISO = edtDIASAVISO->value().toDouble();
    // an indemnified notice left empty takes the law's days, which the entry then shows and stores
    if (indenizado(cbTIPOAVISO) && !(d->DIASAVISO > 0)) {
        d->DIASAVISO = d->DiasAviso();
        edtDIASAVISO->setValue(vcl::Currency::fromDouble(d->DIASAVISO));
    }
    d->DESCONTARAVISO = cbDESCONTARAVISO->currentIndex() == 0;
    d->DIASDESCONTARAVISO = edtDIASDESCONTARAVISO->value().toDouble();
    d->CALCULAR_MEDIA = cbCALCULAR_MEDIA->currentIndex() < 0 ? 3 : cbCALCULAR_MEDIA->currentIndex();
    d->DISCRIMINAR_MEDIA = cbDISCRIMINAR_MEDIA->currentIndex() < 0 ? 3 : cbDISCRIMINAR_MEDIA->currentIndex();
    d->INSSAVISOINDENIZADO = cbINSSAVISOINDENIZADO->currentIndex() == 0;
    d->INSS13INDENIZADO = cbINSS13INDENIZADO->currentIndex() == 0;
    d->FALTA_FERIAS = cbFALTA_FERIAS->currentIndex() == 0;
    d->IRSOBFERIAS = cbIRSOBFERIAS->currentIndex() == 0;
    d->REP_VAGA = cbREP_VAGA->currentIndex() == 0;
    d->FGTSMESANTERIOR = edtFGTSMESANTERIOR->value();
    d->SALDOFGTS = edtSALDOFGTS->value();
    d->DATA_HOMOL = dedtDATA_HOMOL->date().isValid() ? TDateTime(dedtDATA_HOMOL->date()) : MinDateTime;
    const qint64 idRais = d->Configuracao ? d->Configuracao->ID_HELP_RAIS : -1;
    const qint64 idSefip = d->Configuracao ? d->Configuracao->ID_HELP_SEFIP : -1;
    const qint64 idCaged = d->Configuracao ? d->Configuracao->ID_HELP_CAGED : -1;

    // A store refused because another user stored this employee meanwhile opens the entry again on
    // what is stored now, with what the clerk typed back on top, when the clerk asks.
    std::optional<TLancamentoDigitado> digitado;
    for (;;) {
        auto* entrada = new TfrmPadraoLancamentoEventoCon(this);
        entrada->Critica = Folha->Critica;
        entrada->Funcionario = funcionario;
        bool gravado = false;
        bool recarrega = false;
        const auto libera = [&] {
            QApplication::restoreOverrideCursor();
            QApplication::setOverrideCursor(Qt::WaitCursor);
            if (Folha->Critica)
                Folha->Critica->Limpa();
            funcionario->CalculoFree();
            delete entrada;
        };
        try {
            TCalculo* calculo = funcionario->GetCalculo();
            calculo->DataReferencia = data;
            // a person with no vacation period recorded is paid every year since the admission
            // only on the clerk's word
            if (auto* r = dynamic_cast<TCalculoRecisao*>(calculo); r && !d->FeriasSemPeriodoConfirmadas) {
                if (const QStringList periodos = r->PeriodosFeriasSemRegistro(); !periodos.isEmpty()) {
                    if (MessageBox(r->MensagemFeriasSemRegistro(periodos) + s("\r\rConfirma o pagamento desses períodos ?"),
                                   s("Atenção"), TMsgIcone::Aviso, mbYes | mbNo, mbNo, this)
                        != mbYes) {
                        libera();
                        // the clerk who will not pay them unregistered is told where they are registered
                        MessageBox(s("Os períodos aquisitivos de %1 se registram em \"Cadastro de Férias\" (Cadastros ›"
                                     " Funcionários); registrados, calcule a rescisão de novo.")
                                       .arg(m_nome.trimmed()),
                                   s("Atenção"), TMsgIcone::Informacao, mbOK, mbOK, this);
                        return false;
                    }
                    d->FeriasSemPeriodoConfirmadas = true;
                }
            }
            // the lines launched in the month's payroll go into the termination, said to the clerk
            calculo->EventosLancados->TomaLancamentoDoMes = !chkCOMPLEMENTO->isChecked();
            entrada->AssociaCalculo(digitado ? &*digitado : nullptr);
            if (const QStringList& doMes = calculo->EventosLancados->LinhasDoMes; !doMes.isEmpty())
                MessageBox(s("Os eventos lançados no cálculo mensal de ") + desligamento.toString(QStringLiteral("MM/yyyy"))
                               + s(" de ") + m_nome.trimmed() + s(" entram nesta rescisão e saem do mensal:\r\r  ")
                               + doMes.join(QStringLiteral("\r  ")),
                           s("Atenção"), TMsgIcone::Informacao, mbOK, mbOK, this);
            entrada->lblTitulo->setText(chkCOMPLEMENTO->isChecked()
                                            ? s("Lançamento: Complemento da Rescisão ") + desligamento.toString(QStringLiteral("MM/yyyy"))
                                            : s("Lançamento: Rescisão - ") + desligamento.toString(QStringLiteral("MM/yyyy")));
            entrada->lblNome->setText(m_codigo + QStringLiteral("-") + m_nome);
            // the launch, the movement and the entry with its consequences in one transaction, stored
            // by OK while the entry is open: a No or a refusal leaves the clerk in it
            entrada->Grava = [&, calculo] {
                std::vector<TMovimentoAntigo> antigos = MovimentosAntigos();
                QString lista;
                for (const TMovimentoAntigo& m : antigos)
                    lista += m.texto + QLatin1Char('\r');
                if (!antigos.empty()
                    && MessageBox(s("Os seguintes calculos serão apagados do movimento:\r\r") + lista + QStringLiteral("\r")
                                      + s("Deseja continuar ?"),
                                  s("Atenção"), TMsgIcone::Aviso, mbYes | mbNo, mbNo, entrada)
                           != mbYes)
                    return false;
                const TCursorEspera espera;
                TGravacaoEmLote gravacao(GlobalDataModule.IBGeral);
                struct TRestaura {
                    TFolha* f;
                    ~TRestaura() { f->GravacaoEmLote = nullptr; }
                } restaura{Folha};
                Folha->GravacaoEmLote = &gravacao;
                calculo->SaveLancamentosEMovimentoToDB(nullptr);
                const qint64 idMovimento = calculo->ID;
                gravacao.Grava([&](vcl::Transaction& t) {
                    grava(t, idMovimento, idRais, idSefip, idCaged, antigos, d->FeriasSemPeriodoConfirmadas);
                });
                gravacao.Confirma();
                return true;
            };
            const int resultado = entrada->Executa(digitado);
            gravado = resultado == QDialog::Accepted;
            recarrega = resultado == TfrmPadraoLancamentoEventoCon::Recarregar;
        } catch (...) {
            libera();
            throw;
        }
        libera();
        if (!recarrega)
            return gravado;
    }
}

void TfrmLancamentoCalculoRescisao::grava(vcl::Transaction& Transacao, qint64 IDMovimento, qint64 IDRais, qint64 IDSefip,
                                          qint64 IDCaged, const std::vector<TMovimentoAntigo>& Antigos,
                                          bool FeriasSemPeriodoConfirmadas)
{
    const QString complemento = chkCOMPLEMENTO->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    const QString colunas = QStringLiteral(
        "ID_RESC_CONFIG = :ID_RESC_CONFIG, DATAAVISO = :DATAAVISO, TIPOAVISO = :TIPOAVISO, DIASAVISO = :DIASAVISO, "
        "DATADESLIG = :DATADESLIG, DESCONTARAVISO = :DESCONTARAVISO, DIASDESCONTARAVISO = :DIASDESCONTARAVISO, "
        "CALCULAR_MEDIA = :CALCULAR_MEDIA, DISCRIMINAR_MEDIA = :DISCRIMINAR_MEDIA, FGTSMESANTERIOR = :FGTSMESANTERIOR, "
        "SALDOFGTS = :SALDOFGTS, FALTA_FERIAS = :FALTA_FERIAS, DATA_HOMOL = :DATA_HOMOL, REP_VAGA = :REP_VAGA, "
        "INSSAVISOINDENIZADO = :INSSAVISOINDENIZADO, INSS13INDENIZADO = :INSS13INDENIZADO, IRSOBFERIAS = :IRSOBFERIAS, "
        "FERIAS_SEM_PERIODO = :FERIAS_SEM_PERIODO");
    vcl::Query q(Transacao);
    if (m_novo)
        q.setSql(QStringLiteral(
            "insert into FP_LANCAMENTO_RESCISAO (ID_FUNC_SADE, COMPLEMENTO, ID_RESC_CONFIG, DATAAVISO, TIPOAVISO, DIASAVISO, "
            "DATADESLIG, DESCONTARAVISO, DIASDESCONTARAVISO, CALCULAR_MEDIA, DISCRIMINAR_MEDIA, FGTSMESANTERIOR, SALDOFGTS, "
            "FALTA_FERIAS, DATA_HOMOL, REP_VAGA, INSSAVISOINDENIZADO, INSS13INDENIZADO, IRSOBFERIAS, "
            "FERIAS_SEM_PERIODO) values (:ID_FUNC_SADE, :COMPLEMENTO, :ID_RESC_CONFIG, :DATAAVISO, :TIPOAVISO, "
            ":DIASAVISO, :DATADESLIG, :DESCONTARAVISO, :DIASDESCONTARAVISO, :CALCULAR_MEDIA, :DISCRIMINAR_MEDIA, :FGTSMESANTERIOR, :SALDOFGTS, "
            ":FALTA_FERIAS, :DATA_HOMOL, :REP_VAGA, :INSSAVISOINDENIZADO, :INSS13INDENIZADO, :IRSOBFERIAS, "
            ":FERIAS_SEM_PERIODO)"));
    else
        q.setSql(QStringLiteral("update FP_LANCAMENTO_RESCISAO set ") + colunas + QStringLiteral(" where ID = :ID"));
    if (m_novo) {
        q.setParam(QStringLiteral("ID_FUNC_SADE"), m_idFuncionario);
        q.setParam(QStringLiteral("COMPLEMENTO"), complemento);
    } else {
        q.setParam(QStringLiteral("ID"), m_idLancamento);
    }
    q.setParam(QStringLiteral("ID_RESC_CONFIG"), idOuNulo(m_idConfiguracao));
    q.setParam(QStringLiteral("DATAAVISO"), dataOuNula(dedtDATAAVISO));
    q.setParam(QStringLiteral("TIPOAVISO"), codigoLista(cbTIPOAVISO, '0'));
    q.setParam(QStringLiteral("DIASAVISO"), valorOuNulo(edtDIASAVISO));
    q.setParam(QStringLiteral("DATADESLIG"), dataOuNula(dedtDATADESLIG));
    q.setParam(QStringLiteral("DESCONTARAVISO"), sn(cbDESCONTARAVISO));
    q.setParam(QStringLiteral("DIASDESCONTARAVISO"), valorOuNulo(edtDIASDESCONTARAVISO));
    q.setParam(QStringLiteral("CALCULAR_MEDIA"), codigoLista(cbCALCULAR_MEDIA, '1'));
    q.setParam(QStringLiteral("DISCRIMINAR_MEDIA"), codigoLista(cbDISCRIMINAR_MEDIA, '1'));
    q.setParam(QStringLiteral("FGTSMESANTERIOR"), valorOuNulo(edtFGTSMESANTERIOR));
    q.setParam(QStringLiteral("SALDOFGTS"), valorOuNulo(edtSALDOFGTS));
    q.setParam(QStringLiteral("FALTA_FERIAS"), sn(cbFALTA_FERIAS).isEmpty() ? QVariant() : QVariant(sn(cbFALTA_FERIAS)));
    q.setParam(QStringLiteral("DATA_HOMOL"), dataOuNula(dedtDATA_HOMOL));
    q.setParam(QStringLiteral("REP_VAGA"), sn(cbREP_VAGA));
    q.setParam(QStringLiteral("INSSAVISOINDENIZADO"), sn(cbINSSAVISOINDENIZADO));
    q.setParam(QStringLiteral("INSS13INDENIZADO"), sn(cbINSS13INDENIZADO));
    q.setParam(QStringLiteral("IRSOBFERIAS"), sn(cbIRSOBFERIAS));
    q.setParam(QStringLiteral("FERIAS_SEM_PERIODO"),
               FeriasSemPeriodoConfirmadas ? QStringLiteral("S") : QStringLiteral("N"));
    q.execute();
    if (m_novo)
        // the database gives the key: the person and complement flag find the row
        m_idLancamento = vcl::selectValue(Transacao, QStringLiteral("select ID from FP_LANCAMENTO_RESCISAO where "
                                                                    "ID_FUNC_SADE = :F and COMPLEMENTO = :C"),
                                          {{QStringLiteral("F"), m_idFuncionario}, {QStringLiteral("C"), complemento}})
                             .toLongLong();

    if (m_novo) {
        // the registry's dismissal as it stands before this store, which deleting the entry gives back
        vcl::Query anterior(Transacao, QStringLiteral(
                                           "update FP_LANCAMENTO_RESCISAO r set r.REGISTRO_ANTERIOR = 'S', "
                                           "r.ANTERIOR_DESLIGAMENTO = (select f.DATA_DESLIGAMENTO from FP_FUNCIONARIO_SADE f "
                                           "where f.ID = r.ID_FUNC_SADE), r.ANTERIOR_RAIS_DESLIG = (select "
                                           "f.RAIS_TIPO_DESLIGAMENTO from FP_FUNCIONARIO_SADE f where f.ID = r.ID_FUNC_SADE), "
                                           "r.ANTERIOR_SEFIP_DESLIG = (select f.SEFIP_TIPO_DESLIGAMENTO from "
                                           "FP_FUNCIONARIO_SADE f where f.ID = r.ID_FUNC_SADE), r.ANTERIOR_CAGED_MOV_SAI = "
                                           "(select f.CAGED_MOV_SAI from FP_FUNCIONARIO_SADE f where f.ID = r.ID_FUNC_SADE) "
                                           "where r.ID = :ID"));
        anterior.setParam(QStringLiteral("ID"), m_idLancamento);
        anterior.execute();
    }

    vcl::Query func(Transacao, QStringLiteral(
                                   " update fp_funcionario_sade  set fp_funcionario_sade.data_desligamento = :dDeslig ,  "
                                   "fp_funcionario_sade.rais_tipo_desligamento = :idRaisDeslig,  "
                                   "fp_funcionario_sade.sefip_tipo_desligamento = :idsefipDeslig,  "
                                   "fp_funcionario_sade.caged_mov_sai = :idCaged  where fp_funcionario_sade.id = :idFunc "));
    func.setParam(QStringLiteral("dDeslig"), dedtDATADESLIG->date());
    func.setParam(QStringLiteral("idRaisDeslig"), idOuNulo(IDRais));
    func.setParam(QStringLiteral("idsefipDeslig"), idOuNulo(IDSefip));
    func.setParam(QStringLiteral("idCaged"), idOuNulo(IDCaged));
    func.setParam(QStringLiteral("idFunc"), m_idFuncionario);
    func.execute();

    // the entry's termination movement of its old date, which the user agreed to remove; never the
    // movement just stored
    vcl::Query apaga(Transacao, QStringLiteral(" delete from fp_movimento  where id = :idMov "));
    for (const TMovimentoAntigo& m : Antigos) {
        if (m.id == IDMovimento)
            continue;
        apaga.setParam(QStringLiteral("idMov"), m.id);
        apaga.execute();
    }

    vcl::Query mov(Transacao, QStringLiteral(" update FP_LANCAMENTO_RESCISAO  set ID_MOVIMENTO = :idMov   where id = :idlanc "));
    mov.setParam(QStringLiteral("idMov"), idOuNulo(IDMovimento));
    mov.setParam(QStringLiteral("idlanc"), m_idLancamento);
    mov.execute();
}

// --- keys ---------------------------------------------------------------------------------------

void TfrmLancamentoCalculoRescisao::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    TFormPadrao::keyPressEvent(event);
}

bool TfrmLancamentoCalculoRescisao::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGridRescisao && event->type() == QEvent::KeyPress && PanelFuncionario->isEnabled()) {
        auto* tecla = static_cast<QKeyEvent*>(event);
        std::function<void()> acao;
        switch (tecla->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            acao = [this] { sbEditarClick(); };
            break;
        case Qt::Key_Insert:
        case Qt::Key_Plus:
            acao = [this] { sbAdicionarClick(); };
            break;
        case Qt::Key_Delete:
        case Qt::Key_Minus:
            acao = [this] { sbExcluirClick(); };
            break;
        default:
            break;
        }
        if (acao) {
            Protegido(this, acao)();
            return true;
        }
    }
    return TFormPadrao::eventFilter(watched, event);
}
