#include "screens/UnitPadraoLancamentoEventoCon.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <array>
#include <numeric>

#include "Mensagens.h"
#include "calculo/UnitCritica.h"
#include "calculo/Unitclasseerros.h"
#include "controls/CurrencyEdit.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "core/UnitArquivosDoUsuario.h"
#include "core/UnitTrataErros.h"
#include "dataset/RecordChangedError.h"
#include "engine/UnitCalculo.h"
#include "engine/UnitCalculos.h"
#include "engine/UnitEmpresa.h"
#include "engine/UnitEvento.h"
#include "engine/UnitFolha.h"
#include "engine/UnitFontesCalculo.h"
#include "engine/UnitFuncionario.h"
#include "forms/UnitErroGravacao.h"
#include "helpers/UnitHoras.h"
#include "screens/UnitGradeLancamentos.h"
#include "screens/UnitPadraoLancamentoEventoCCCAD.h"

using namespace CamposLancamento;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// Where the grids keep their layout and the form its placement.
const QString ChaveGrades = QStringLiteral("Preferencias/lancamentosEventos/");
std::unique_ptr<QSettings> Posicoes()
{
    return RegistroUsuario(QStringLiteral("HOSTAPP"));
}

QToolButton* botao(QWidget* pai, const char* nome, const QString& texto, const QString& dica = {})
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setToolTip(dica);
    b->setStatusTip(dica);
    b->setMinimumWidth(76);
    b->setFocusPolicy(Qt::NoFocus);  // the keys act on the launch grid's node
    return b;
}

const Qt::Alignment Direita = Qt::AlignRight | Qt::AlignVCenter;

// The grids' own column widths: a grid is never narrower than them, so that every column (the
// launch's "Valor", the result's codes under their group) shows at the opening size.
constexpr std::array LargurasLancamento{130, 220, 90, 100};
constexpr std::array LargurasCalculo{90, 190, 70, 85, 85, 85, 85};

template <size_t N>
void LarguraDasColunas(QTreeView* grade, const std::array<int, N>& larguras)
{
    grade->setMinimumWidth(std::accumulate(larguras.begin(), larguras.end(), 0) + 2 * grade->frameWidth()
                           + grade->verticalScrollBar()->sizeHint().width());
}

}  // namespace

TfrmPadraoLancamentoEventoCon::TfrmPadraoLancamentoEventoCon(QWidget* parent)
    : TFormPadrao(parent), m_resultado(new QStandardItemModel(this))
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setObjectName(QStringLiteral("frmPadraoLancamentoEventoCon"));
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setWindowTitle(s("Lançamentos"));
    setMinimumSize(605, 464);

    // --- record sets ---
    DefineLancamentos(cdsLancamentosEventos, cdsLancamentosCCs);
    cdsLancamentosEventos.fieldByName(cCODEvento).setDisplayLabel(s("Evento"));

    cdsCalculo.setObjectName(QStringLiteral("cdsCalculo"));
    cdsCalculo.addField(QStringLiteral("ID_CENTRO_CUSTO"), vcl::FieldType::BigInt).setVisible(false);
    cdsCalculo.addField(cCODCentroCusto, vcl::FieldType::String, 10);
    cdsCalculo.addField(cCentroCusto, vcl::FieldType::String, 50).setDisplayLabel(s("Descrição"));
    cdsCalculo.addField(QStringLiteral("ID_EVENTO"), vcl::FieldType::BigInt).setVisible(false);
    cdsCalculo.addField(cCODEvento, vcl::FieldType::String, 4);
    cdsCalculo.addField(cEvento, vcl::FieldType::String, 50);
    cdsCalculo.addField(QStringLiteral("REFERENCIA"), vcl::FieldType::Currency).setDisplayLabel(s("Referência"));
    cdsCalculo.addField(QStringLiteral("VENCIMENTO"), vcl::FieldType::Currency).setDisplayLabel(s("Vencimento"));
    cdsCalculo.addField(QStringLiteral("DESCONTO"), vcl::FieldType::Currency).setDisplayLabel(s("Desconto"));
    cdsCalculo.addField(QStringLiteral("OUTROS"), vcl::FieldType::Currency).setDisplayLabel(s("Outros"));
    cdsCalculo.addField(QStringLiteral("VALOR_BASE"), vcl::FieldType::Currency).setDisplayLabel(s("Valor da base"));
    cdsCalculo.addField(QStringLiteral("RefCC"), vcl::FieldType::Currency);
    cdsCalculo.createDataSet();
    cdsCalculo.setIndexFieldNames(QStringLiteral("ID_CENTRO_CUSTO;CODEvento"));

    CDSCentrosCusto.setObjectName(QStringLiteral("CDSCentrosCusto"));
    CDSCentrosCusto.addField(QStringLiteral("ID"), vcl::FieldType::BigInt);
    CDSCentrosCusto.addField(QStringLiteral("NOME"), vcl::FieldType::String, 60);
    CDSCentrosCusto.addField(QStringLiteral("Ref"), vcl::FieldType::String, 20);
    CDSCentrosCusto.createDataSet();
    CDSCentrosCusto.setIndexFieldNames(QStringLiteral("NOME"));

    m_resultado->setHorizontalHeaderLabels({s("Evento"), s("Descrição"), s("Referência"), s("Vencimento"), s("Desconto"),
                                            s("Outros"), s("Valor da base")});

    // --- controls ---
    auto* v = new QVBoxLayout(this);
    lblNome = new QLabel(this);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    QFont negrito = lblNome->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    lblNome->setFont(negrito);
    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    v->addWidget(lblNome);
    v->addWidget(lblTitulo);

    Splitter = new QSplitter(Qt::Vertical, this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    Splitter->setChildrenCollapsible(false);
    v->addWidget(Splitter, 1);

    PanelLancamentos = new QWidget(Splitter);
    PanelLancamentos->setObjectName(QStringLiteral("PanelLancamentos"));
    PanelLancamentos->setMinimumHeight(161);
    {
        auto* h = new QHBoxLayout(PanelLancamentos);
        h->setContentsMargins(0, 0, 0, 0);
        GridLancamento = new QTreeView(PanelLancamentos);
        GridLancamento->setObjectName(QStringLiteral("GridLancamento"));
        m_grade = std::make_unique<TGradeLancamentos>(
            GridLancamento, cdsLancamentosEventos, cdsLancamentosCCs,
            [this](qint64 evento, const QVariant& referencia) { return TextoReferencia(evento, referencia); });
        GridLancamento->installEventFilter(this);
        LarguraDasColunas(GridLancamento, LargurasLancamento);
        h->addWidget(GridLancamento, 1);
        auto* botoes = new QVBoxLayout;
        sbtAddEvento = botao(PanelLancamentos, "sbtAddEvento", s("&Evento"), s("Adicionar evento [ins] ou [+]"));
        sbtDeleteEvento = botao(PanelLancamentos, "sbtDeleteEvento", s("E&xcluir"), s("Excluir [del] ou [-]"));
        sbtAddCentroCusto = botao(PanelLancamentos, "sbtAddCentroCusto", s("C.C&usto"));
        sbAtualizar = botao(PanelLancamentos, "sbAtualizar", s("A&tualizar"), s("Atualizar [*] ou [ctrl-r]"));
        for (QToolButton* b : {sbtAddEvento, sbtDeleteEvento, sbtAddCentroCusto, sbAtualizar})
            botoes->addWidget(b);
        botoes->addStretch();
        PanelDataPagamento = new QWidget(PanelLancamentos);
        PanelDataPagamento->setObjectName(QStringLiteral("PanelDataPagamento"));
        auto* vd = new QVBoxLayout(PanelDataPagamento);
        vd->setContentsMargins(0, 0, 0, 0);
        vd->addWidget(new QLabel(s("Data pagamento:"), PanelDataPagamento));
        DateEditDataPagamento = new vcl::DateEdit(PanelDataPagamento);
        DateEditDataPagamento->setObjectName(QStringLiteral("DateEditDataPagamento"));
        DateEditDataPagamento->setMaximumWidth(100);
        vd->addWidget(DateEditDataPagamento);
        PanelDataPagamento->hide();
        botoes->addWidget(PanelDataPagamento);
        h->addLayout(botoes);
    }

    PageControl = new QTabWidget(Splitter);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    TabSheetCalculo = new QWidget(PageControl);
    TabSheetCalculo->setObjectName(QStringLiteral("TabSheetCalculo"));
    {
        auto* vc = new QVBoxLayout(TabSheetCalculo);
        vc->setContentsMargins(2, 2, 2, 2);
        GridCalculo = new QTreeView(TabSheetCalculo);
        GridCalculo->setObjectName(QStringLiteral("GridCalculo"));
        GridCalculo->setModel(m_resultado);
        GridCalculo->setEditTriggers(QAbstractItemView::NoEditTriggers);
        GridCalculo->setSelectionBehavior(QAbstractItemView::SelectRows);
        GridCalculo->setAllColumnsShowFocus(true);
        GridCalculo->installEventFilter(this);
        LarguraDasColunas(GridCalculo, LargurasCalculo);
        vc->addWidget(GridCalculo, 1);
        auto* totais = new QHBoxLayout;
        const auto total = [&](const char* nome, const QString& rotulo) {
            auto* l = new QLabel(rotulo, TabSheetCalculo);
            auto* e = new vcl::CurrencyEdit(TabSheetCalculo);
            e->setObjectName(QString::fromLatin1(nome));
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
            e->setMaximumWidth(100);
            l->setBuddy(e);
            totais->addWidget(l, 0, Qt::AlignRight);
            totais->addWidget(e);
            return e;
        };
        totais->addStretch();
        edtVencimentos = total("edtVencimentos", s("Vencimentos"));
        edtDescontos = total("edtDescontos", s("Descontos"));
        edtLiquido = total("edtLiquido", s("Líquido"));
        edtFGTS = total("edtFGTS", s("F.G.T.S"));
        vc->addLayout(totais);
    }
    const auto gradeCritica = [this](QWidget* pagina, const char* nome) {
        auto* vg = new QVBoxLayout(pagina);
        vg->setContentsMargins(2, 2, 2, 2);
        auto* g = new vcl::DBGrid(pagina);
        g->setObjectName(QString::fromLatin1(nome));
        g->setColumns({TCritica::CampoLinha});
        g->horizontalHeader()->hide();
        g->setWordWrap(true);
        g->installEventFilter(this);
        vg->addWidget(g);
        return g;
    };
    TabSheetAlerta = new QWidget(PageControl);
    TabSheetAlerta->setObjectName(QStringLiteral("TabSheetAlerta"));
    DBGridAlerta = gradeCritica(TabSheetAlerta, "DBGridAlerta");
    TabSheetErros = new QWidget(PageControl);
    TabSheetErros->setObjectName(QStringLiteral("TabSheetErros"));
    DBGridErro = gradeCritica(TabSheetErros, "DBGridErro");
    PageControl->addTab(TabSheetCalculo, s("Cálculo"));
    PageControl->addTab(TabSheetAlerta, s("Alertas"));
    PageControl->addTab(TabSheetErros, s("Erros"));
    Splitter->setStretchFactor(0, 1);
    Splitter->setStretchFactor(1, 1);

    auto* baixo = new QHBoxLayout;
    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setToolTip(s("Informação de férias e afastamentos no\nperiodo do calculo (com dados atualizados)"));
    baixo->addWidget(lblInfo, 1);
    bbtnOk = new QPushButton(s("&OK"), this);
    bbtnOk->setObjectName(QStringLiteral("bbtnOk"));
    bbtnCancela = new QPushButton(s("&Cancela"), this);
    bbtnCancela->setObjectName(QStringLiteral("bbtnCancela"));
    for (QPushButton* b : {bbtnOk, bbtnCancela}) {
        b->setAutoDefault(false);
        baixo->addWidget(b);
    }
    v->addLayout(baixo);

    ConectaBotao(bbtnOk, [this] { bbtnOkClick(); });
    connect(bbtnCancela, &QPushButton::clicked, this, [this] { bbtnCancelaClick(); });
    connect(sbtAddEvento, &QToolButton::clicked, this, Protegido(this, [this] { sbtAddEventoClick(); }));
    connect(sbtDeleteEvento, &QToolButton::clicked, this, Protegido(this, [this] { sbtDeleteClick(); }));
    connect(sbtAddCentroCusto, &QToolButton::clicked, this, Protegido(this, [this] { sbtAddCentroCustoClick(); }));
    connect(sbAtualizar, &QToolButton::clicked, this, Protegido(this, [this] { sbAtualizarClick(); }));
    connect(GridLancamento, &QAbstractItemView::doubleClicked, this,
            Protegido(this, [this] { GridLancamentoDblClick(); }));
    connect(DateEditDataPagamento, &vcl::MaskEdit::onExit, this,
            Protegido(this, [this](QWidget* proximo) { DateEditDataPagamentoExit(proximo); }));
    connect(&cdsCalculo, &vcl::RecordSet::rowsReset, this, [this] { MontaResultado(); });

    resize(605, 550);
    QApplication::restoreOverrideCursor();
}

TfrmPadraoLancamentoEventoCon::~TfrmPadraoLancamentoEventoCon()
{
    DBGridAlerta->setDataSet(nullptr);
    DBGridErro->setDataSet(nullptr);
}

TCalculo* TfrmPadraoLancamentoEventoCon::Calculo() const
{
    return Funcionario ? Funcionario->GetCalculo() : nullptr;
}

qint64 TfrmPadraoLancamentoEventoCon::EmpresaDosLancamentos() const
{
    return Funcionario && Funcionario->Empresa ? Funcionario->Empresa->ID : -1;
}

TEventosCache* TfrmPadraoLancamentoEventoCon::EventosDosLancamentos()
{
    TCalculo* c = Calculo();
    return c && c->Folha ? c->Folha->EventosCache : nullptr;
}

bool TfrmPadraoLancamentoEventoCon::FracaoDeHorasDosLancamentos() const
{
    const TCalculo* c = Calculo();
    return !c || c->FracaoDeHoras;
}

void TfrmPadraoLancamentoEventoCon::MostraDataPagamento()
{
    PanelDataPagamento->show();
    PanelLancamentos->setMinimumHeight(191);
}

void TfrmPadraoLancamentoEventoCon::AssociaCalculo(const TLancamentoDigitado* Digitado)
{
    TCalculo* c = Calculo();
    c->EventosLancados->LoadEventosLancamentoFromDB();
    LancamentoLido = c->EventosLancados->Linhas();
    if (Digitado)
        ReaplicaDigitado(*c, *Digitado);
    m_comDigitado = Digitado != nullptr;
    c->interfaceCentrosCustoCDS = &CDSCentrosCusto;
    c->SetinterfaceResultadoCDS(&cdsCalculo);
    c->LoadEventosMovimentoFromDB(nullptr);
    if (Digitado)
        c->SetDataPagamento(Digitado->DataPagamento);
    if (c->Count() > 0 && !Digitado)
        c->CarregaResultadoParaCDS(&cdsCalculo);
    else
        c->Calcula();
    LigaLancamentos(*c);
}

void TfrmPadraoLancamentoEventoCon::ReaplicaDigitado(TCalculo& Calculo, const TLancamentoDigitado& Digitado)
{
    Calculo.EventosLancados->ReaplicaDigitado(Digitado.Lido, Digitado.Digitado, [this](const TConflitoLancamento& c) {
        return MessageBox(c.Descricao + s(": ") + c.Gravado + s(" gravado por outro usuário; o seu: ") + c.Digitado +
                              s(".\rDeseja substituir o valor gravado pelo seu?"),
                          s("Atenção"), TMsgIcone::Pergunta, mbYes | mbNo, mbNo, this) == mbYes;
    });
}

void TfrmPadraoLancamentoEventoCon::LigaLancamentos(TCalculo& Calculo)
{
    Calculo.EventosLancados->SetinterfaceCDSeventos(&cdsLancamentosEventos);
    Calculo.EventosLancados->SetinterfaceCDSCentrosCusto(&cdsLancamentosCCs);
    DBGridAlerta->setDataSet(&Critica->Alertas());
    DBGridErro->setDataSet(&Critica->Erros());
    DBGridAlerta->setColumns({TCritica::CampoLinha});
    DBGridErro->setColumns({TCritica::CampoLinha});
}

void TfrmPadraoLancamentoEventoCon::DesassociaCalculo()
{
    TCalculo* c = Calculo();
    if (!c)
        return;
    c->SetinterfaceResultadoCDS(nullptr);
    c->interfaceCentrosCustoCDS = nullptr;
    if (c->EventosLancados) {
        c->EventosLancados->SetinterfaceCDSeventos(nullptr);
        c->EventosLancados->SetinterfaceCDSCentrosCusto(nullptr);
    }
    DBGridAlerta->setDataSet(nullptr);
    DBGridErro->setDataSet(nullptr);
}

int TfrmPadraoLancamentoEventoCon::Executa(std::optional<TLancamentoDigitado>& Destino)
{
    QApplication::restoreOverrideCursor();
    const int resultado = exec();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DesassociaCalculo();
    if (resultado == Recarregar)
        Destino = Digitado;
    return resultado;
}

QString TfrmPadraoLancamentoEventoCon::InformacaoFeriasAfastamentos() const
{
    TCalculo* c = Calculo();
    if (!c || dynamic_cast<TCalculoFerias*>(c))
        return QString();
    if (auto* complemento = dynamic_cast<TCalculoComplemento*>(c); complemento && complemento->CalculoAtualizado)
        c = complemento->CalculoAtualizado;
    if (!c->Ferias || !c->Afastamentos)
        return QString();
    QString texto;
    if (c->Ferias->Count() > 0)
        texto = s("Férias: ") + QString::number(c->Ferias->TotalDias) + QStringLiteral("      ");
    if (c->Afastamentos->Count() > 0)
        texto += s("Afastamento: ") + QString::number(c->Afastamentos->TotalDias);
    return texto;
}

void TfrmPadraoLancamentoEventoCon::FormShow()
{
    TCalculo* c = Calculo();
    if (OcultaCentroCusto)
        sbtAddCentroCusto->hide();
    lblInfo->setText(InformacaoFeriasAfastamentos());
    if (c)
        DateEditDataPagamento->setDate(c->DataPagamento.date());
    // the totals' events, each on its own: one the office left unconfigured counts nothing
    if (TEventosCache* cache = EventosDosLancamentos())
        for (auto [sistema, id] : {std::pair{750, &m_idFGTS}, std::pair{3600, &m_idFGTS13},
                                   std::pair{4500, &m_idVencimentos}, std::pair{4550, &m_idDescontos},
                                   std::pair{4750, &m_idLiquido}}) {
            try {
                *id = cache->GetEventobySISTEMA(sistema)->ID();
            } catch (const EFolhaException&) {
                *id = -1;
            }
        }
    RestauraGrades();
    m_grade->Monta();
    UpdateDisplay(true);
    // what the opener filled is no change of the user's
    cdsLancamentosEventos.mergeChangeLog();
    cdsLancamentosCCs.mergeChangeLog();
    m_alterado = m_comDigitado;
    GridLancamento->setFocus();
    if (m_grade->Modelo()->rowCount() > 0)
        GridLancamento->setCurrentIndex(m_grade->Modelo()->index(0, 0));
}

void TfrmPadraoLancamentoEventoCon::FormClose()
{
    GuardaGrades();
}

void TfrmPadraoLancamentoEventoCon::RestauraGrades()
{
    const auto registro = RegistroUsuario();
    // the widths the user left, else the grids' own
    if (!GridLancamento->header()->restoreState(
            registro->value(ChaveGrades + QStringLiteral("GridLancamento")).toByteArray()))
        for (int coluna = 0; coluna < int(LargurasLancamento.size()); ++coluna)
            GridLancamento->setColumnWidth(coluna, LargurasLancamento[size_t(coluna)]);
    if (!GridCalculo->header()->restoreState(registro->value(ChaveGrades + QStringLiteral("GridCalculo")).toByteArray()))
        for (int coluna = 0; coluna < int(LargurasCalculo.size()); ++coluna)
            GridCalculo->setColumnWidth(coluna, LargurasCalculo[size_t(coluna)]);
    const auto posicoes = Posicoes();
    if (const QByteArray p = posicoes->value(QStringLiteral("TfrmPadraoLancamentoEventoCon/Geometria")).toByteArray();
        !p.isEmpty())
        restoreGeometry(p);
    const int altura = posicoes->value(QStringLiteral("TfrmPadraoLancamentoEventoCon/PanelLancamentos"), 0).toInt();
    // a stored height of zero gives the launches their default room
    const int cima = altura > 0 ? altura : 190;
    Splitter->setSizes({cima, std::max(1, height() - cima)});
}

void TfrmPadraoLancamentoEventoCon::GuardaGrades()
{
    const auto registro = RegistroUsuario();
    registro->setValue(ChaveGrades + QStringLiteral("GridLancamento"), GridLancamento->header()->saveState());
    registro->setValue(ChaveGrades + QStringLiteral("GridCalculo"), GridCalculo->header()->saveState());
    const auto posicoes = Posicoes();
    posicoes->setValue(QStringLiteral("TfrmPadraoLancamentoEventoCon/Geometria"), saveGeometry());
    posicoes->setValue(QStringLiteral("TfrmPadraoLancamentoEventoCon/PanelLancamentos"), PanelLancamentos->height());
}

// --- the grids ----------------------------------------------------------------------------------

QString TfrmPadraoLancamentoEventoCon::TextoReferencia(qint64 IDEvento, const QVariant& Referencia) const
{
    TCalculo* c = Calculo();
    return TextoReferenciaLancamento(c && c->Folha ? c->Folha->EventosCache : nullptr, c && c->FracaoDeHoras, IDEvento,
                                     Referencia);
}

void TfrmPadraoLancamentoEventoCon::MontaResultado()
{
    // the cost centres of the result, each once, named by code and name with its days
    CDSCentrosCusto.emptyDataSet();
    const int iCC = cdsCalculo.fieldIndex(QStringLiteral("ID_CENTRO_CUSTO")),
              iCOD = cdsCalculo.fieldIndex(cCODCentroCusto), iNome = cdsCalculo.fieldIndex(cCentroCusto),
              iRefCC = cdsCalculo.fieldIndex(QStringLiteral("RefCC"));
    QList<QVariant> ids;
    for (int r = 0; r < cdsCalculo.recordCount(); ++r) {
        const QVariant id = cdsCalculo.valueAt(r, iCC);
        bool existe = false;
        for (const QVariant& i : ids)
            existe = existe || MesmoCentro(i, id);
        if (existe)
            continue;
        ids << id;
        const QString nome = cdsCalculo.valueAt(r, iNome).toString();
        const QVariant refcc = cdsCalculo.valueAt(r, iRefCC);
        QString texto = QStringLiteral(" "), ref = QStringLiteral(" ");
        if (!nome.isEmpty()) {
            texto = TextoCodigoCentro(cdsCalculo.valueAt(r, iCOD)) + QStringLiteral("-") + nome;
            if (!Nulo(refcc) && refcc.value<vcl::Currency>() > vcl::Currency())
                ref = s("Dias: ") + TextoDias(refcc.value<vcl::Currency>());
        }
        CDSCentrosCusto.appendLoadedRow({id, texto, ref});
    }
    CDSCentrosCusto.endLoad();

    m_resultado->removeRows(0, m_resultado->rowCount());
    QList<QStandardItem*> centros;
    for (int r = 0; r < CDSCentrosCusto.recordCount(); ++r) {
        QString texto = CDSCentrosCusto.valueAt(r, 1).toString().trimmed();
        const QString ref = CDSCentrosCusto.valueAt(r, 2).toString().trimmed();
        if (!OcultaCentroCusto && !ref.isEmpty())
            texto += QStringLiteral("    ") + ref;
        auto* no = CelulaLancamento(texto);
        no->setData(CDSCentrosCusto.valueAt(r, 0), TGradeLancamentos::PapelCentro);
        m_resultado->appendRow(no);
        centros << no;
    }
    const int iEvento = cdsCalculo.fieldIndex(QStringLiteral("ID_EVENTO")),
              iCODEvento = cdsCalculo.fieldIndex(cCODEvento), iDesc = cdsCalculo.fieldIndex(cEvento),
              iRef = cdsCalculo.fieldIndex(QStringLiteral("REFERENCIA")),
              iVenc = cdsCalculo.fieldIndex(QStringLiteral("VENCIMENTO")),
              iDesconto = cdsCalculo.fieldIndex(QStringLiteral("DESCONTO")),
              iOutros = cdsCalculo.fieldIndex(QStringLiteral("OUTROS")),
              iBase = cdsCalculo.fieldIndex(QStringLiteral("VALOR_BASE"));
    for (int r = 0; r < cdsCalculo.recordCount(); ++r) {
        QStandardItem* pai = nullptr;
        for (QStandardItem* c : centros)
            if (MesmoCentro(c->data(TGradeLancamentos::PapelCentro), cdsCalculo.valueAt(r, iCC)))
                pai = c;
        if (!pai)
            continue;
        const qint64 evento = cdsCalculo.valueAt(r, iEvento).toLongLong();
        QList<QStandardItem*> linha{CelulaLancamento(cdsCalculo.valueAt(r, iCODEvento).toString()),
                                    CelulaLancamento(cdsCalculo.valueAt(r, iDesc).toString()),
                                    CelulaLancamento(TextoReferencia(evento, cdsCalculo.valueAt(r, iRef)), Direita),
                                    CelulaLancamento(TextoDinheiro(cdsCalculo.valueAt(r, iVenc)), Direita),
                                    CelulaLancamento(TextoDinheiro(cdsCalculo.valueAt(r, iDesconto)), Direita),
                                    CelulaLancamento(TextoDinheiro(cdsCalculo.valueAt(r, iOutros)), Direita),
                                    CelulaLancamento(TextoDinheiro(cdsCalculo.valueAt(r, iBase)), Direita)};
        linha[0]->setData(evento, TGradeLancamentos::PapelEvento);
        pai->appendRow(linha);
    }
    for (int i = 0; i < m_resultado->rowCount(); ++i)
        GridCalculo->setFirstColumnSpanned(i, QModelIndex(), true);
    TCalculo* c = Calculo();
    GridCalculo->setColumnHidden(5, !(c && c->MostraEventosOutros));
    GridCalculo->expandAll();
}

void TfrmPadraoLancamentoEventoCon::UpdateDisplay(bool AlertasEmFrente)
{
    GridCalculo->setUpdatesEnabled(false);
    TCalculo* c = Calculo();
    const auto soma = [c](int64_t id) {
        vcl::Currency total;
        if (!c || id < 0)
            return total;
        for (TEvento* e : c->FindEventos(id)) {
            try {
                total += e->GetValor();
            } catch (const EFolhaException&) {
            }
        }
        return total;
    };
    edtVencimentos->setValue(soma(m_idVencimentos));
    edtDescontos->setValue(soma(m_idDescontos));
    edtLiquido->setValue(soma(m_idLiquido));
    edtFGTS->setValue(soma(m_idFGTS) + soma(m_idFGTS13));
    MontaResultado();
    GridCalculo->setUpdatesEnabled(true);

    const bool erros = Critica && Critica->QuantidadeErros() > 0;
    const bool alertas = Critica && Critica->QuantidadeAlertas() > 0;
    PageControl->setTabVisible(PageControl->indexOf(TabSheetErros), erros);
    PageControl->setTabVisible(PageControl->indexOf(TabSheetAlerta), alertas);
    if (erros)
        PageControl->setCurrentWidget(TabSheetErros);
    else if (alertas && AlertasEmFrente)
        PageControl->setCurrentWidget(TabSheetAlerta);
    else
        PageControl->setCurrentWidget(TabSheetCalculo);
    for (vcl::DBGrid* g : {DBGridAlerta, DBGridErro}) {
        g->setColumnWidth(0, g->viewport()->width());
        g->resizeRowsToContents();
    }
}

void TfrmPadraoLancamentoEventoCon::StartUpdate()
{
    if (m_suspensoes++ == 0)
        GridLancamento->setUpdatesEnabled(false);
}

void TfrmPadraoLancamentoEventoCon::FinishUpdate()
{
    if (--m_suspensoes > 0)
        return;
    m_suspensoes = 0;
    m_grade->Monta();
    GridLancamento->setUpdatesEnabled(true);
}

// --- the user's actions -------------------------------------------------------------------------

void TfrmPadraoLancamentoEventoCon::GravaNovaLinha(int Resposta, vcl::RecordSet& Linhas)
{
    Atualiza([&] {
        if (Resposta != QDialog::Accepted) {
            TGradeLancamentos::RemoveLinha(Linhas);
            return;
        }
        Critica->Limpa();
        if (m_grade->GravaNovo(Linhas, this))
            m_alterado = true;
    });
}

void TfrmPadraoLancamentoEventoCon::sbtAddEventoClick()
{
    QVariant cc, evento;
    GravaNovaLinha(m_grade->AbreNovoEvento(*this, this, cc, evento), cdsLancamentosEventos);
    m_grade->Posiciona(cc, evento);
}

void TfrmPadraoLancamentoEventoCon::sbtAddCentroCustoClick()
{
    QVariant cc;
    const int resposta = m_grade->AbreNovoCentro(*this, this, cc);
    if (resposta < 0)
        return;
    GravaNovaLinha(resposta, cdsLancamentosCCs);
    m_grade->Posiciona(cc, {});
}

void TfrmPadraoLancamentoEventoCon::GridLancamentoDblClick()
{
    int resposta = QDialog::Rejected;
    QVariant cc, evento;
    const int nivel = m_grade->AbreEdicao(*this, this, resposta, cc, evento);
    if (nivel < 0)
        return;
    vcl::RecordSet& linhas = nivel == 0 ? cdsLancamentosCCs : cdsLancamentosEventos;
    if (resposta == QDialog::Accepted) {
        StartUpdate();
        try {
            Critica->Limpa();
            linhas.post();
            m_alterado = true;
            UpdateDisplay(false);
        } catch (...) {
            linhas.cancel();
        }
        FinishUpdate();
    } else {
        linhas.cancel();
    }
    if (nivel == 1 && !cdsLancamentosEventos.fieldByName(cIDEvento).isNull())
        evento = cdsLancamentosEventos.fieldByName(cIDEvento).value();
    m_grade->Posiciona(cc, evento);
}

void TfrmPadraoLancamentoEventoCon::sbtDeleteClick()
{
    const int nivel = m_grade->Sincroniza();
    if (nivel < 0)
        return;
    try {
        if (nivel == 1 && !cdsLancamentosEventos.isEmpty()) {
            if (MessageBox(s("Deseja apagar o lançamento?"), QString(), TMsgIcone::Aviso, mbYes | mbNo, mbNo, this)
                != mbYes)
                return;
            Atualiza([&] {
                Critica->Limpa();
                const QVariant cc = cdsLancamentosEventos.fieldByName(cIDCentroCusto).value();
                cdsLancamentosEventos.remove();
                m_alterado = true;
                // the launches without cost centre go with their last event
                bool restam = false;
                for (int r = 0; r < cdsLancamentosEventos.recordCount(); ++r)
                    restam = restam
                             || MesmoCentro(cdsLancamentosEventos.valueAt(r, cdsLancamentosEventos.fieldIndex(cIDCentroCusto)), cc);
                if (!restam && Nulo(cc) && cdsLancamentosCCs.locate(cIDCentroCusto, QVariant()))
                    cdsLancamentosCCs.remove();
            });
        } else if (nivel == 0 && !cdsLancamentosCCs.isEmpty()) {
            if (MessageBox(s("Deseja apagar o centro de custo?"), QString(), TMsgIcone::Aviso, mbYes | mbNo, mbNo, this)
                != mbYes)
                return;
            Atualiza([&] {
                Critica->Limpa();
                cdsLancamentosCCs.remove();
                m_alterado = true;
            });
        }
    } catch (const EFolhaError& e) {
        MessageBox(e.Message(), s("Erro"), TMsgIcone::Erro, mbOK, mbOK, this);
        UpdateDisplay(false);
    }
}

void TfrmPadraoLancamentoEventoCon::sbAtualizarClick()
{
    Atualiza([&] {
        // the pages show this calculation's entries only
        if (Critica)
            Critica->Limpa();
        TCalculo* c = Calculo();
        if (c->Calcula())
            c->CarregaResultadoParaCDS(&cdsCalculo);
        m_alterado = true;
        lblInfo->setText(InformacaoFeriasAfastamentos());
    });
}

void TfrmPadraoLancamentoEventoCon::AlternaEventosOutros()
{
    TCalculo* c = Calculo();
    c->MostraEventosOutros = !c->MostraEventosOutros;
    sbAtualizarClick();
}

bool TfrmPadraoLancamentoEventoCon::DateEditDataPagamentoExit(QWidget* Proximo)
{
    if (Proximo == bbtnCancela)
        return true;
    TCalculo* c = Calculo();
    const QDate data = DateEditDataPagamento->date();
    const QDate referencia = c->DataReferencia.date();
    const QDate inicio(referencia.year(), referencia.month(), 1);
    const QDate fim = inicio.addMonths(2).addDays(-1);
    if (!data.isValid() || data < inicio || data > fim) {
        MessageBox(s("Data de pagamento inválida!"), QString(), TMsgIcone::Erro, mbOK, mbOK, this);
        DateEditDataPagamento->setFocus();
        return false;
    }
    if (data == c->DataPagamento.date())
        return true;
    Atualiza([&] {
        Critica->Limpa();
        c->SetDataPagamento(TDateTime(data));
        c->checkDataPagamento();
        if (c->Calcula())
            c->CarregaResultadoParaCDS(&cdsCalculo);
        m_alterado = true;
        lblInfo->setText(InformacaoFeriasAfastamentos());
    });
    return true;
}

void TfrmPadraoLancamentoEventoCon::bbtnOkClick()
{
    if (Critica && Critica->QuantidadeErros() > 0) {
        MessageBox(s("Existem erros no calculo!"), QString(), TMsgIcone::Erro, mbOK, mbOK, this);
        return;
    }
    if (PanelDataPagamento->isVisible() && DateEditDataPagamento->date().isValid())
        Calculo()->SetDataPagamento(TDateTime(DateEditDataPagamento->date()));
    if (Grava && !GravaNaEntrada())
        return;
    accept();
}

bool TfrmPadraoLancamentoEventoCon::GravaNaEntrada()
{
    const auto tentaNovamente = [this](const char* Mensagem) {
        return MessageBox(s(Mensagem), s("Erro"), TMsgIcone::Erro, mbYes | mbNo, mbNo, this) == mbYes;
    };
    for (;;) {
        try {
            return Grava();
        } catch (const EGravacaoLancamentoLockError&) {
            if (!tentaNovamente("Outro usuário está modificando o lançamento!\rDeseja tentar novamente?"))
                return false;
        } catch (const EGravacaoMovimentoLockError&) {
            if (!tentaNovamente("Outro usuário está modificando o calculo!\rDeseja tentar novamente?"))
                return false;
        } catch (const vcl::RecordChangedError& e) {
            // the person deleted meanwhile: nothing is left to read again, the entry closes
            if (FuncionarioExcluido()) {
                MessageBox(e.message(), s("Erro"), TMsgIcone::Erro, mbOK, mbOK, this);
                done(QDialog::Rejected);
                return false;
            }
            // No keeps the entry as typed; Yes has the opener read the employee again
            if (PerguntaRecarregarRegistro(e, s("Os lançamentos digitados serão mantidos."), this)) {
                TCalculo* c = Calculo();
                Digitado = TLancamentoDigitado{LancamentoLido, c->EventosLancados->Linhas(), c->DataPagamento};
                done(Recarregar);
            }
            return false;
        } catch (const vcl::ConnectionLostError&) {
            // reconnected, the next OK stores what is still on the screen
            OfereceReconexao(this);
            return false;
        } catch (const vcl::ForeignKeyError& e) {
            const QString texto = TextoRecusaPorExclusao(e);
            if (texto.isEmpty())
                ExibeErroGravacao(e.className(), TraduzErroGravacao(e, &GlobalDataModule.IBGeral, {}), this);
            else
                MessageBox(texto, s("Erro"), TMsgIcone::Erro, mbOK, mbOK, this);
            return false;
        } catch (const vcl::DatabaseError& e) {
            ExibeErroGravacao(e.className(), TraduzErroGravacao(e, &GlobalDataModule.IBGeral, {}), this);
            return false;
        } catch (const EFolhaException& e) {
            MessageBox(e.Message(), s("Erro"), TMsgIcone::Erro, mbOK, mbOK, this);
            return false;
        }
    }
}

bool TfrmPadraoLancamentoEventoCon::FuncionarioExcluido() const
{
    if (!Funcionario)
        return false;
    try {
        vcl::Transaction tr(GlobalDataModule.IBGeral);
        tr.setReadOnly(true);
        return vcl::selectValue(tr, QStringLiteral("select count(*) from FP_FUNCIONARIO_SADE where ID = :F"),
                                {{QStringLiteral("F"), qint64(Funcionario->ID)}})
                   .toInt()
               == 0;
    } catch (const vcl::DatabaseError&) {
        return false;
    }
}

QString TextoExcluidoPorOutroUsuario(const QString& Tabela, const QString& Codigo)
{
    const QString tabela = Tabela.trimmed().toUpper();
    if (tabela == QLatin1String("FP_FUNCIONARIO_SADE_FERIAS"))
        return s("O período aquisitivo foi excluído por outro usuário; crie-o de novo.");
    if (tabela == QLatin1String("FP_FUNC_SADE_FERIAS_GOZO"))
        return s("O gozo de férias foi excluído por outro usuário; gravado agora, ele será gravado como um novo gozo.");
    if (tabela == QLatin1String("FP_EVENTOS"))
        return Codigo.isEmpty() ? s("Um evento do lançamento foi excluído por outro usuário; retire-o do lançamento.")
                                : s("O evento ") + Codigo +
                                      s(" foi excluído por outro usuário; retire-o do lançamento.");
    if (tabela == QLatin1String("FP_CENTRO_CUSTO"))
        return s("Um centro de custo do lançamento foi excluído por outro usuário; retire-o do lançamento.");
    return {};
}

QString TfrmPadraoLancamentoEventoCon::TextoRecusaPorExclusao(const vcl::ForeignKeyError& Erro) const
{
    // the row the store refers to, missing: the table the constraint points at
    QString tabela;
    QString codigo;
    try {
        vcl::Transaction tr(GlobalDataModule.IBGeral);
        tr.setReadOnly(true);
        tabela = vcl::selectValue(tr,
                                  QStringLiteral("select u.RDB$RELATION_NAME from RDB$REF_CONSTRAINTS r join "
                                                 "RDB$RELATION_CONSTRAINTS u on u.RDB$CONSTRAINT_NAME = r.RDB$CONST_NAME_UQ "
                                                 "where r.RDB$CONSTRAINT_NAME = :N"),
                                  {{QStringLiteral("N"), Erro.constraintName()}})
                     .toString()
                     .trimmed();
        if (tabela.compare(QLatin1String("FP_EVENTOS"), Qt::CaseInsensitive) == 0) {
            // the first launched event no longer stored
            const TLinhasLancamento linhas = Calculo()->EventosLancados->Linhas();
            for (const auto& [chave, valores] : linhas.Eventos) {
                if (vcl::selectValue(tr, QStringLiteral("select count(*) from FP_EVENTOS where ID = :ID"),
                                     {{QStringLiteral("ID"), qint64(chave.second)}})
                        .toInt() > 0)
                    continue;
                if (TCentroCusto* cc = Calculo()->EventosLancados->FindCentroCusto(chave.first))
                    if (TEvento* e = cc->FindEvento(chave.second))
                        codigo = e->codigo();
                break;
            }
        }
    } catch (const vcl::DatabaseError&) {
        return {};
    }
    return TextoExcluidoPorOutroUsuario(tabela, codigo);
}

void TfrmPadraoLancamentoEventoCon::bbtnCancelaClick()
{
    reject();
}

bool TfrmPadraoLancamentoEventoCon::FormCloseQuery()
{
    const bool alterado = m_alterado || cdsLancamentosEventos.hasPendingChanges() || cdsLancamentosCCs.hasPendingChanges();
    return !alterado
           || MessageBox(s("O calculo foi alterado!\rDeseja mesmo cancelar?"), QString(), TMsgIcone::Pergunta,
                         mbYes | mbNo, mbNo, this)
                  == mbYes;
}

void TfrmPadraoLancamentoEventoCon::resizeEvent(QResizeEvent* event)
{
    TFormPadrao::resizeEvent(event);
    for (vcl::DBGrid* g : {DBGridAlerta, DBGridErro})
        g->setColumnWidth(0, g->viewport()->width());
}

bool TfrmPadraoLancamentoEventoCon::TeclaDoLancamento(QKeyEvent* event, QWidget* Alvo)
{
    const bool naGrade = Alvo == GridLancamento;
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_Insert:
    case Qt::Key_Plus:
        sbtAddEventoClick();
        return true;
    case Qt::Key_Delete:
    case Qt::Key_Minus:
        // deleting acts on the launch grid's node only
        if (naGrade)
            sbtDeleteClick();
        return true;
    case Qt::Key_Asterisk:
        sbAtualizarClick();
        return true;
    case Qt::Key_R:
        if (mods == Qt::ControlModifier) {
            sbAtualizarClick();
            return true;
        }
        return false;
    case Qt::Key_O:
        if (mods == (Qt::ControlModifier | Qt::AltModifier)) {
            AlternaEventosOutros();
            return true;
        }
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (naGrade) {
            GridLancamentoDblClick();
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool TfrmPadraoLancamentoEventoCon::eventFilter(QObject* watched, QEvent* event)
{
    // the grids would take + - * as a search of their rows: the form's keys come first
    if (event->type() == QEvent::KeyPress
        && (watched == GridLancamento || watched == GridCalculo || watched == DBGridAlerta || watched == DBGridErro)) {
        bool tratada = false;
        Protegido(this, [&] { tratada = TeclaDoLancamento(static_cast<QKeyEvent*>(event), static_cast<QWidget*>(watched)); })();
        return tratada;
    }
    return TFormPadrao::eventFilter(watched, event);
}

void TfrmPadraoLancamentoEventoCon::keyPressEvent(QKeyEvent* event)
{
    bool tratada = false;
    Protegido(this, [&] { tratada = TeclaDoLancamento(event, focusWidget()); })();
    if (!tratada)
        TFormPadrao::keyPressEvent(event);
}
