#include "screens/UnitPadraoLancamento.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "UnitTreeComboEmpresas.h"
#include "calculo/Unitclasseerros.h"
#include "controls/CurrencyEdit.h"
#include "controls/DBGrid.h"
#include "controls/MaskEdit.h"
#include "controls/MonthEdit.h"
#include "core/GlobalDataModule.h"
#include "core/UnitArquivosDoUsuario.h"
#include "core/UnitTrataErros.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitPadraoMultiselecaoFuncionariosSimples.h"
#include "lookups/UnitConsultas.h"
#include "screens/UnitDatasLancamento.h"

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

const QString SufixoComplemento = QStringLiteral(" - Complemento");

// The placement of the wizards, kept where the host keeps its forms'.
std::unique_ptr<QSettings> Posicoes()
{
    return RegistroUsuario(QStringLiteral("HOSTAPP"));
}

QToolButton* botaoLateral(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    b->setMinimumWidth(100);
    // Tab reaches it (it acts on the grid's current row, as its key does in the grid)
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

}  // namespace

TfrmPadraoLancamento::TfrmPadraoLancamento(QWidget* parent) : TFormPadrao(parent), IBTransaction(GlobalDataModule.IBGeral)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(s("Cálculo"));
    setMinimumSize(560, 550);
    IBTransaction.setReadOnly(true);
    IBTransaction.setCommitOnStop(true);

    CDSFuncionarios.setObjectName(QStringLiteral("CDSFuncionarios"));
    CDSFuncionarios.addField(QStringLiteral("ID"), vcl::FieldType::BigInt).setVisible(false);
    CDSFuncionarios.addField(QStringLiteral("CODIGO"), vcl::FieldType::String, 5).setDisplayLabel(s("Código"));
    CDSFuncionarios.addField(QStringLiteral("TIPOSADE"), vcl::FieldType::String, 1).setDisplayLabel(QStringLiteral(" "));
    CDSFuncionarios.addField(QStringLiteral("NOME"), vcl::FieldType::String, 70).setDisplayLabel(s("Nome"));
    CDSFuncionarios.createDataSet();
    CDSFuncionarios.addIndex({QStringLiteral("IDXAUX"), {QStringLiteral("ID")}, true, false, {}});
    CDSFuncionarios.setIndexFieldNames(QStringLiteral("CODIGO"));

    auto* v = new QVBoxLayout(this);
    lblTitulo = new QLabel(s("Cálculo"), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont titulo(QStringLiteral("Arial"));
    titulo.setPointSize(21);
    titulo.setBold(true);
    lblTitulo->setFont(titulo);
    v->addWidget(lblTitulo);

    paginas = new QStackedWidget(this);
    paginas->setObjectName(QStringLiteral("paginas"));
    v->addWidget(paginas, 1);

    // --- first page ---
    PanelCalculo = new QWidget(paginas);
    PanelCalculo->setObjectName(QStringLiteral("PanelCalculo"));
    {
        auto* g = new QGridLayout(PanelCalculo);
        lblEmpresa = new QLabel(s("Empresa:"), PanelCalculo);
        lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
        odTCBEmpresasFilas = new TodTreeComboBox(PanelCalculo);
        odTCBEmpresasFilas->setObjectName(QStringLiteral("odTCBEmpresasFilas"));
        odTCBEmpresasFilas->setStatusTip(s("Seleção de empresa"));
        odTCBEmpresasFilas->setMinimumWidth(380);
        lblreferencia = new QLabel(s("Referência:"), PanelCalculo);
        lblreferencia->setObjectName(QStringLiteral("lblreferencia"));
        dteMesRef = new vcl::MonthEdit(PanelCalculo);
        dteMesRef->setObjectName(QStringLiteral("dteMesRef"));
        dteMesRef->setMaximumWidth(180);
        lblDataPagamento = new QLabel(s("Data de pagamento:"), PanelCalculo);
        lblDataPagamento->setObjectName(QStringLiteral("lblDataPagamento"));
        dtePagamento = new vcl::DateEdit(PanelCalculo);
        dtePagamento->setObjectName(QStringLiteral("dtePagamento"));
        dtePagamento->setMaximumWidth(110);

        auto* pnlSequencia = new QWidget(PanelCalculo);
        pnlSequencia->setObjectName(QStringLiteral("pnlSequencia"));
        auto* hs = new QHBoxLayout(pnlSequencia);
        hs->setContentsMargins(0, 0, 0, 0);
        cbComplemento = new QCheckBox(s("Complemento"), pnlSequencia);
        cbComplemento->setObjectName(QStringLiteral("cbComplemento"));
        lblSequencia = new QLabel(s("Sequência :"), pnlSequencia);
        lblSequencia->setObjectName(QStringLiteral("lblSequencia"));
        cbSequencia = new QComboBox(pnlSequencia);
        cbSequencia->setObjectName(QStringLiteral("cbSequencia"));
        for (int i = 1; i <= 9; ++i)
            cbSequencia->addItem(QString::number(i));
        cbSequencia->setCurrentIndex(0);
        cbSequencia->setEnabled(false);
        hs->addWidget(cbComplemento);
        hs->addSpacing(20);
        hs->addWidget(lblSequencia);
        hs->addWidget(cbSequencia);
        hs->addStretch();

        CheckBoxGerarComplementoRetroativo = new QCheckBox(s("Gerar eventos de complemento retroativo"), PanelCalculo);
        CheckBoxGerarComplementoRetroativo->setObjectName(QStringLiteral("CheckBoxGerarComplementoRetroativo"));
        CheckBoxGerarComplementoRetroativo->setChecked(true);
        lblDiasUteisVT = new QLabel(s("Dias uteis para calculo de vale-transporte"), PanelCalculo);
        lblDiasUteisVT->setObjectName(QStringLiteral("lblDiasUteisVT"));
        CalcEditDiasUteisVT = new vcl::CurrencyEdit(PanelCalculo);
        CalcEditDiasUteisVT->setObjectName(QStringLiteral("CalcEditDiasUteisVT"));
        CalcEditDiasUteisVT->setDecimals(0);
        CalcEditDiasUteisVT->setAllowNegative(false);
        CalcEditDiasUteisVT->setMaximumWidth(60);
        BtnAvancar = new QPushButton(s("&Avançar"), PanelCalculo);
        BtnAvancar->setObjectName(QStringLiteral("BtnAvancar"));
        BtnAvancar->setAutoDefault(false);
        LabelCalculo = new QLabel(s("Cálculo"), PanelCalculo);
        LabelCalculo->setObjectName(QStringLiteral("LabelCalculo"));
        LabelFuncionario = new QLabel(s("Funcionario"), PanelCalculo);
        LabelFuncionario->setObjectName(QStringLiteral("LabelFuncionario"));
        for (QLabel* l : {LabelCalculo, LabelFuncionario}) {
            l->setStyleSheet(QStringLiteral("color: red"));
            l->hide();
        }

        lblEmpresa->setBuddy(odTCBEmpresasFilas);
        lblreferencia->setBuddy(dteMesRef);
        lblDataPagamento->setBuddy(dtePagamento);
        lblSequencia->setBuddy(cbSequencia);
        lblDiasUteisVT->setBuddy(CalcEditDiasUteisVT);
        g->addWidget(lblEmpresa, 0, 0);
        g->addWidget(odTCBEmpresasFilas, 0, 1, 1, 2);
        g->addWidget(lblreferencia, 1, 0);
        g->addWidget(dteMesRef, 1, 1);
        g->addWidget(lblDataPagamento, 2, 0);
        g->addWidget(dtePagamento, 2, 1);
        g->addWidget(pnlSequencia, 3, 1, 1, 2);
        g->addWidget(CheckBoxGerarComplementoRetroativo, 4, 1, 1, 2);
        auto* hv = new QHBoxLayout;
        hv->addWidget(lblDiasUteisVT);
        hv->addWidget(CalcEditDiasUteisVT);
        hv->addStretch();
        g->addLayout(hv, 5, 1, 1, 2);
        auto* ha = new QHBoxLayout;
        ha->addStretch();
        ha->addWidget(BtnAvancar);
        g->addLayout(ha, 6, 1, 1, 2);
        g->addWidget(LabelCalculo, 7, 0);
        g->addWidget(LabelFuncionario, 7, 1);
        g->setColumnStretch(2, 1);
        g->setRowStretch(8, 1);
    }
    paginas->addWidget(PanelCalculo);

    // --- second page ---
    PanelFuncionario = new QWidget(paginas);
    PanelFuncionario->setObjectName(QStringLiteral("PanelFuncionario"));
    {
        auto* g = new QGridLayout(PanelFuncionario);
        lblIdentificacaoEmpresa = new QLabel(PanelFuncionario);
        lblIdentificacaoEmpresa->setObjectName(QStringLiteral("lblIdentificacaoEmpresa"));
        QFont empresa(QStringLiteral("Arial"));
        empresa.setPointSize(16);
        empresa.setBold(true);
        lblIdentificacaoEmpresa->setFont(empresa);
        DBGridFuncionarios = new vcl::DBGrid(PanelFuncionario);
        DBGridFuncionarios->setObjectName(QStringLiteral("DBGridFuncionarios"));
        DBGridFuncionarios->setDataSet(&CDSFuncionarios);
        DBGridFuncionarios->setColumns({QStringLiteral("CODIGO"), QStringLiteral("TIPOSADE"), QStringLiteral("NOME")});
        DBGridFuncionarios->setEditTriggers(QAbstractItemView::NoEditTriggers);
        DBGridFuncionarios->setSelectionBehavior(QAbstractItemView::SelectRows);
        DBGridFuncionarios->setSelectionMode(QAbstractItemView::SingleSelection);
        DBGridFuncionarios->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        DBGridFuncionarios->setColumnWidth(0, 48);
        DBGridFuncionarios->setColumnWidth(1, 20);
        DBGridFuncionarios->setColumnWidth(2, 290);
        DBGridFuncionarios->installEventFilter(this);
        CheckBoxIncluiSemLancamento = new QCheckBox(s("Visualizar funcionários com calculo sem lançamentos"), PanelFuncionario);
        CheckBoxIncluiSemLancamento->setObjectName(QStringLiteral("CheckBoxIncluiSemLancamento"));

        auto* botoes = new QVBoxLayout;
        sbAddFuncionario = botaoLateral(PanelFuncionario, "sbAddFuncionario", s(" &Adicionar [ins]"));
        sbDelFuncionario = botaoLateral(PanelFuncionario, "sbDelFuncionario", s("E&xcluir [del]"));
        sbEditFuncionario = botaoLateral(PanelFuncionario, "sbEditFuncionario", s("&Editar [enter]"));
        sbEditAddEventosFuncionarios = botaoLateral(PanelFuncionario, "sbEditAddEventosFuncionarios", s("&Lote [home]"));
        sbEditExcluiEventos = botaoLateral(PanelFuncionario, "sbEditExcluiEventos", s("Excluir \nEven&tos [end]"));
        BtnVoltar = new QPushButton(s("&Voltar"), PanelFuncionario);
        BtnVoltar->setObjectName(QStringLiteral("BtnVoltar"));
        BtnVoltar->setAutoDefault(false);
        for (QToolButton* b : {sbAddFuncionario, sbDelFuncionario, sbEditFuncionario, sbEditAddEventosFuncionarios,
                               sbEditExcluiEventos})
            botoes->addWidget(b);
        for (QToolButton* b : {sbEditAddEventosFuncionarios, sbEditExcluiEventos})
            b->setEnabled(false);
        botoes->addStretch();
        botoes->addWidget(BtnVoltar);

        g->addWidget(lblIdentificacaoEmpresa, 0, 0, 1, 2);
        g->addWidget(DBGridFuncionarios, 1, 0);
        g->addLayout(botoes, 1, 1);
        g->addWidget(CheckBoxIncluiSemLancamento, 2, 0, 1, 2);
        g->setRowStretch(1, 1);
        g->setColumnStretch(0, 1);
    }
    paginas->addWidget(PanelFuncionario);

    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    bbtnExit = new QPushButton(s("&Fechar"), this);
    bbtnExit->setObjectName(QStringLiteral("bbtnExit"));
    bbtnExit->setAutoDefault(false);
    baixo->addWidget(bbtnExit);
    v->addLayout(baixo);
    stbLancamento = new QStatusBar(this);
    stbLancamento->setObjectName(QStringLiteral("stbLancamento"));
    stbLancamento->setSizeGripEnabled(false);
    PainelHint(stbLancamento);
    v->addWidget(stbLancamento);

    connect(bbtnExit, &QPushButton::clicked, this, &QDialog::close);
    ConectaBotao(BtnAvancar, [this] { BtnAvancarClick(); });
    ConectaBotao(BtnVoltar, [this] { BtnVoltarClick(); });
    connect(cbComplemento, &QCheckBox::clicked, this, Protegido(this, [this] { cbComplementoClick(); }));
    connect(CheckBoxIncluiSemLancamento, &QCheckBox::clicked, this,
            Protegido(this, [this] { CheckBoxIncluiSemLancamentoClick(); }));
    connect(dteMesRef, &vcl::MonthEdit::dateChanged, this, Protegido(this, [this] { dteMesRefChange(); }));
    connect(dtePagamento, &vcl::MaskEdit::onExit, this, [this](QWidget* proximo) { dtePagamentoExit(proximo); });
    connect(odTCBEmpresasFilas, &TodTreeComboBox::onExit, this,
            Protegido(this, [this](QWidget* proximo) { odTCBEmpresasFilasExit(proximo); }));
    connect(sbAddFuncionario, &QToolButton::clicked, this, Protegido(this, [this] { sbAddFuncionarioClick(); }));
    connect(sbDelFuncionario, &QToolButton::clicked, this, Protegido(this, [this] { sbDelFuncionarioClick(); }));
    connect(sbEditFuncionario, &QToolButton::clicked, this, Protegido(this, [this] { sbEditFuncionarioClick(); }));
    connect(sbEditAddEventosFuncionarios, &QToolButton::clicked, this,
            Protegido(this, [this] { sbEditAddEventosFuncionariosClick(); }));
    connect(sbEditExcluiEventos, &QToolButton::clicked, this, Protegido(this, [this] { sbEditExcluiEventosClick(); }));
    connect(DBGridFuncionarios, &QAbstractItemView::doubleClicked, this,
            Protegido(this, [this] { DBGridFuncionariosDblClick(); }));

    resize(640, 560);
    QApplication::restoreOverrideCursor();
}

TfrmPadraoLancamento::~TfrmPadraoLancamento()
{
    odTCBEmpresasFilas->setNos({});
}

QString TfrmPadraoLancamento::ChavePosicao() const
{
    return QString::fromLatin1(metaObject()->className()) + QStringLiteral("/Geometria");
}

void TfrmPadraoLancamento::FormShow()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (const QByteArray posicao = Posicoes()->value(ChavePosicao()).toByteArray(); !posicao.isEmpty())
        restoreGeometry(posicao);
    LoadEmpresasFilasComEmpresas(odTCBEmpresasFilas);
    if (SelecionaEmpresaAtual(odTCBEmpresasFilas)) {
        IDEmpresa = odTCBEmpresasFilas->idEscolhido();
        DescricaoEmpresa = odTCBEmpresasFilas->currentText().trimmed();
    }
    // the office's last calculated month, as every form working on a company's month opens
    const QDate calculada = UltimaCompetenciaCalculada();
    const QDate mes = calculada.isValid() ? calculada : PrimeiroDiaDoMes(QDate::currentDate());
    dteMesRef->setDate(mes);
    dtePagamento->setDate(UltimoDiaDoMes(mes));
    MostraPrimeiraPagina();
    QApplication::restoreOverrideCursor();
}

void TfrmPadraoLancamento::FormClose()
{
    Posicoes()->setValue(ChavePosicao(), saveGeometry());
}

void TfrmPadraoLancamento::HintAlterado()
{
    MostraHint(stbLancamento);
}

void TfrmPadraoLancamento::MostraPrimeiraPagina()
{
    PanelCalculo->setEnabled(true);
    PanelFuncionario->setEnabled(false);
    paginas->setCurrentWidget(PanelCalculo);
}

void TfrmPadraoLancamento::MostraSegundaPagina()
{
    PanelCalculo->setEnabled(false);
    PanelFuncionario->setEnabled(true);
    paginas->setCurrentWidget(PanelFuncionario);
}

bool TfrmPadraoLancamento::SegundaPaginaAtiva() const
{
    return PanelFuncionario->isEnabled();
}

void TfrmPadraoLancamento::OfereceLote()
{
    for (QToolButton* b : {sbEditAddEventosFuncionarios, sbEditExcluiEventos})
        b->setEnabled(true);
}

void TfrmPadraoLancamento::odTCBEmpresasFilasExit(QWidget* Proximo)
{
    if (!odTCBEmpresasFilas->temEscolha())
        return;
    if (!odTCBEmpresasFilas->filaEscolhida()) {
        IDEmpresa = odTCBEmpresasFilas->idEscolhido();
        DescricaoEmpresa = odTCBEmpresasFilas->currentText().trimmed();
        return;
    }
    // a company list is no company: the tree takes the focus back and opens again
    if (Proximo == bbtnExit)
        return;
    odTCBEmpresasFilas->setFocus();
    odTCBEmpresasFilas->showPopup();
}

void TfrmPadraoLancamento::dteMesRefChange()
{
    if (MesDeReferenciaAceito(dteMesRef))
        dtePagamento->setDate(UltimoDiaDoMes(dteMesRef->date()));
}

bool TfrmPadraoLancamento::dtePagamentoExit(QWidget* Proximo)
{
    return Proximo == bbtnExit || DataDesdeInicioDoSistema(dtePagamento, this, true);
}

void TfrmPadraoLancamento::cbComplementoClick()
{
    QString titulo = lblTitulo->text();
    if (cbComplemento->isChecked()) {
        titulo += SufixoComplemento;
    } else {
        const int i = titulo.indexOf(SufixoComplemento);
        if (i >= 0)
            titulo.remove(i, SufixoComplemento.size());
    }
    lblTitulo->setText(titulo);
}

void TfrmPadraoLancamento::BtnAvancarClick()
{
    if (!DataPagamentoDoMes(dteMesRef->date(), dtePagamento, this, cbComplemento->isChecked()))
        return;
    MostraSegundaPagina();
    lblIdentificacaoEmpresa->setText(odTCBEmpresasFilas->currentText().trimmed());
    AjustaColunas();
    DBGridFuncionarios->setFocus();
}

void TfrmPadraoLancamento::BtnVoltarClick()
{
    MostraPrimeiraPagina();
}

void TfrmPadraoLancamento::CheckBoxIncluiSemLancamentoClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DBGridFuncionarios->setUpdatesEnabled(false);
    CDSFuncionarios.first();
    AjustaColunas();
    DBGridFuncionarios->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

void TfrmPadraoLancamento::resizeEvent(QResizeEvent* event)
{
    TFormPadrao::resizeEvent(event);
    AjustaColunas();
}

void TfrmPadraoLancamento::AjustaColunas(int Folga)
{
    const int resto = DBGridFuncionarios->viewport()->width() - DBGridFuncionarios->columnWidth(0)
                      - DBGridFuncionarios->columnWidth(1) - Folga;
    if (resto > 0)
        DBGridFuncionarios->setColumnWidth(2, resto);
}

TFiltroConsulta TfrmPadraoLancamento::FiltroFuncionarios(qint64 IDEmpresa, const QDate& Referencia)
{
    // employed at some time in the month: still employed after it, dismissed or admitted in it
    return TFiltroConsulta{
        "(ID_EMPRESA = :ID_EMPRESA) and (((DATA_SAIDA > :ULTIMO) and (DATA_ENTRADA <= :PRIMEIRO)) or "
        "((DATA_SAIDA is null) and (DATA_ENTRADA <= :PRIMEIRO)) or "
        "((DATA_SAIDA <= :ULTIMO) and (DATA_SAIDA >= :PRIMEIRO)) or "
        "((DATA_ENTRADA <= :ULTIMO) and (DATA_ENTRADA >= :PRIMEIRO)))",
        {{QStringLiteral("ID_EMPRESA"), IDEmpresa},
         {QStringLiteral("PRIMEIRO"), PrimeiroDiaDoMes(Referencia)},
         {QStringLiteral("ULTIMO"), UltimoDiaDoMes(Referencia)}}};
}

template <class F>
void TfrmPadraoLancamento::ComExcecoesDaFolha(F&& acao)
{
    try {
        acao();
    } catch (const EFolhaException& e) {
        MessageBox(e.Message(), s("Erro"), TMsgIcone::Erro, mbOK, mbOK, this);
    } catch (const EFolhaStop& e) {
        MessageBox(e.Message(), s("Erro"), TMsgIcone::Erro, mbOK, mbOK, this);
    }
}

void TfrmPadraoLancamento::sbAddFuncionarioClick()
{
    QLabel codigo, nome, id, tipo;
    const QStringList colunas{QStringLiteral("CODIGO"), QStringLiteral("NOME_RED"), QStringLiteral("ID_FUNC_SADE"),
                              QStringLiteral("TIPO")};
    if (!ConsultaFuncionario_SADE({&codigo, &nome, &id, &tipo}, colunas, false, 1, pvConsulta, nullptr, nullptr,
                                  FiltroFuncionarios(IDEmpresa, dteMesRef->date()))
        || id.text().isEmpty()) {
        AjustaColunas();
        return;
    }
    const qint64 escolhido = id.text().toLongLong();
    // undoes the row of the chosen employee: the list stays as it was before
    const auto desfaz = [this, escolhido] {
        if (CDSFuncionarios.state() == vcl::DataSetState::Insert) {
            CDSFuncionarios.cancel();
        } else if (CDSFuncionarios.state() == vcl::DataSetState::Browse && !CDSFuncionarios.isEmpty()
                   && CDSFuncionarios.fieldByName(QStringLiteral("ID")).asInt64() == escolhido) {
            CDSFuncionarios.remove();
        }
    };
    try {
        if (!CDSFuncionarios.locate(QStringLiteral("ID"), escolhido)) {
            CDSFuncionarios.append();
            CDSFuncionarios.fieldByName(QStringLiteral("ID")).setValue(escolhido);
            CDSFuncionarios.fieldByName(QStringLiteral("CODIGO")).setValue(codigo.text());
            CDSFuncionarios.fieldByName(QStringLiteral("TIPOSADE")).setValue(tipo.text());
            CDSFuncionarios.fieldByName(QStringLiteral("NOME")).setValue(nome.text());
            CDSFuncionarios.post();
            LancarEventosFuncionario(true);
        } else {
            LancarEventosFuncionario(false);
        }
    } catch (const EFolhaException& e) {
        desfaz();
        MessageBox(e.Message(), s("Erro"), TMsgIcone::Erro, mbOK, mbOK, this);
    } catch (const EFolhaStop& e) {
        desfaz();
        MessageBox(e.Message(), s("Erro"), TMsgIcone::Erro, mbOK, mbOK, this);
    } catch (...) {
        desfaz();
        AjustaColunas();
        throw;
    }
    AjustaColunas();
}

void TfrmPadraoLancamento::sbDelFuncionarioClick()
{
    if (CDSFuncionarios.isEmpty())
        return;
    ComExcecoesDaFolha([this] {
        if (MessageBox(s("Esta operação vai apagar o lançamento e o calculo do funcionário.\rDeseja continuar?"),
                       s("Atenção"), TMsgIcone::Aviso, mbYes | mbNo, mbNo, this)
            == mbYes
            && ApagarEventosFuncionario())
            CDSFuncionarios.remove();
    });
    AjustaColunas();
}

void TfrmPadraoLancamento::sbEditFuncionarioClick()
{
    if (CDSFuncionarios.isEmpty())
        return;
    ComExcecoesDaFolha([this] { LancarEventosFuncionario(false); });
}

bool TfrmPadraoLancamento::TeclaDaLista(QKeyEvent* event, QWidget* Alvo)
{
    if (!SegundaPaginaAtiva())
        return false;
    const bool semModificador = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // on a button Enter presses that button
        if (qobject_cast<QAbstractButton*>(Alvo))
            return false;
        sbEditFuncionarioClick();
        return true;
    case Qt::Key_Home:
    case Qt::Key_End: {
        // Ctrl+Home and Ctrl+End still go to the first and last rows
        if (!semModificador)
            return false;
        QToolButton* botao = event->key() == Qt::Key_Home ? sbEditAddEventosFuncionarios : sbEditExcluiEventos;
        if (botao->isEnabled())
            botao->click();
        return true;
    }
    case Qt::Key_Insert:
    case Qt::Key_Plus:
        sbAddFuncionarioClick();
        return true;
    case Qt::Key_Delete:
    case Qt::Key_Minus:
        sbDelFuncionarioClick();
        return true;
    default:
        return false;
    }
}

bool TfrmPadraoLancamento::eventFilter(QObject* watched, QEvent* event)
{
    // the grid would take + and - as a search of its rows: the list's keys come first
    if (watched == DBGridFuncionarios && event->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(event);
        if (tecla->key() == Qt::Key_Escape)
            return false;
        bool tratada = false;
        Protegido(this, [&] { tratada = TeclaDaLista(tecla, DBGridFuncionarios); })();
        return tratada;
    }
    return TFormPadrao::eventFilter(watched, event);
}

void TfrmPadraoLancamento::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    bool tratada = false;
    Protegido(this, [&] { tratada = TeclaDaLista(event, focusWidget()); })();
    if (!tratada)
        TFormPadrao::keyPressEvent(event);
}
