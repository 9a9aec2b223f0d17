#include "screens/UnitCalculoSimples.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "controls/LookupComboBox.h"
#include "controls/MaskEdit.h"
#include "controls/MonthEdit.h"
#include "core/UnitTrataErros.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitMontador.h"
#include "forms/UnitPadraoMultiselecaoFuncionariosSimples.h"
#include "registry/ClassRegistry.h"
#include "screens/UnitCalculoProcesso.h"
#include "screens/UnitDatasLancamento.h"

FOLHA_REGISTRA_CLASSE(TfrmCalculoSimples, "Cálculo", Calculo);

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

}  // namespace

TfrmCalculoSimples::TfrmCalculoSimples(QWidget* parent) : TfrmPadraoSelecaoEmpFilaCCFunc(parent)
{
    setWindowTitle(s("Cálculo"));
    lblTituloRelatorio->setText(s("Cálculo"));
    bbtnOkRel->setText(s("&Calcular"));
    bbtnCancelRel->setText(s("&Fechar"));
    lblDtRef->hide();
    dtRef->hide();
    pnlOrdem->hide();

    const QDate hoje = QDate::currentDate();
    tabCalculo.addField(QStringLiteral("PAGAMENTO"), vcl::FieldType::Date);
    for (const char* c : {"PARCELA", "CALCULAR_MEDIA", "DISCRIMINAR_MEDIA", "RECALCULAR", "COMPLEMENTO_RETROATIVO"})
        tabCalculo.addField(QString::fromLatin1(c), vcl::FieldType::String, 1);
    tabCalculo.createDataSet();
    tabCalculo.append();
    tabCalculo.fieldByName(QStringLiteral("PAGAMENTO")).setValue(UltimoDiaDoMes(hoje));
    tabCalculo.fieldByName(QStringLiteral("PARCELA")).setValue(QStringLiteral("1"));
    tabCalculo.fieldByName(QStringLiteral("CALCULAR_MEDIA")).setValue(MediasPorPadrao() ? QStringLiteral("S") : QStringLiteral("N"));
    tabCalculo.fieldByName(QStringLiteral("DISCRIMINAR_MEDIA")).setValue(QStringLiteral("S"));
    tabCalculo.fieldByName(QStringLiteral("RECALCULAR")).setValue(QStringLiteral("S"));
    tabCalculo.fieldByName(QStringLiteral("COMPLEMENTO_RETROATIVO")).setValue(QStringLiteral("N"));
    tabCalculo.post();

    {
        QGridLayout* g = layoutEmpresa();
        const int r = g->rowCount();
        dteMesRef = new vcl::MonthEdit(PrimeiroDiaDoMes(hoje), grpEmpresa);
        dteMesRef->setObjectName(QStringLiteral("dteMesRef"));
        lblreferencia = new QLabel(s("Referência:"), grpEmpresa);
        lblreferencia->setObjectName(QStringLiteral("lblreferencia"));
        lblreferencia->setBuddy(dteMesRef);
        g->addWidget(lblreferencia, r, 0);
        g->addWidget(dteMesRef, r, 1);
        TrabalhaNaCompetencia(dteMesRef);
        TMontador m(grpEmpresa, nullptr, &tabCalculo);
        dtePagamento = m.data("dtePagamento", QStringLiteral("PAGAMENTO"));
        dtePagamento->setMaximumWidth(TMontador::LarguraData);
        lblDataPagamento = new QLabel(s("Data de pagamento:"), grpEmpresa);
        lblDataPagamento->setObjectName(QStringLiteral("lblDataPagamento"));
        lblDataPagamento->setBuddy(dtePagamento);
        g->addWidget(lblDataPagamento, r + 1, 0);
        g->addWidget(dtePagamento, r + 1, 1);
    }

    GBox13Sal = new QGroupBox(s(" 13 º Salário "), this);
    GBox13Sal->setObjectName(QStringLiteral("GBox13Sal"));
    {
        TMontador m(GBox13Sal, &tabCalculo);
        RG13SalarioParcelas = m.opcoes("RG13SalarioParcelas", QStringLiteral("PARCELA"), s("  Parcelas  "),
                                       {s("1ª Parcela "), s("2ª Parcela ")}, {"1", "2"});
        m.poe(RG13SalarioParcelas, 1);
        RGCalcularMedia = m.opcoes("RGCalcularMedia", QStringLiteral("CALCULAR_MEDIA"), s("  Calcular Média "),
                                   {s("Sim"), s("Não")}, {"S", "N"});
        m.poe(RGCalcularMedia, 1);
        RGDiscriminarMedia = m.opcoes("RGDiscriminarMedia", QStringLiteral("DISCRIMINAR_MEDIA"), s("  Discriminar Média  "),
                                      {s("Sim"), s("Não")}, {"S", "N"});
        m.poe(RGDiscriminarMedia, 1);
        m.fim();
    }
    layoutCorpo()->addWidget(GBox13Sal);
    auto* opcoes = new QWidget(this);
    opcoes->setObjectName(QStringLiteral("pnlOpcoesCalculo"));
    {
        TMontador m(opcoes, &tabCalculo);
        m.grade()->setContentsMargins(0, 0, 0, 0);
        CheckBoxRecalcular = m.caixa("CheckBoxRecalcular", QStringLiteral("RECALCULAR"),
                                     s("Reprocessar os que estão calculados"));
        m.poe(CheckBoxRecalcular, 1);
        m.quebra();
        CheckBoxGerarComplementoRetroativo = m.caixa("CheckBoxGerarComplementoRetroativo",
                                                     QStringLiteral("COMPLEMENTO_RETROATIVO"),
                                                     s("Gerar eventos de complemento retroativo"));
        m.poe(CheckBoxGerarComplementoRetroativo, 1);
        m.fim();
    }
    layoutCorpo()->addWidget(opcoes);

    for (vcl::DBCheckBox* c : {cbAdiantamento, cbMensal, cbSemanal, cbQuinzenal, cbAvulsa, cb13Sal})
        connect(c, &QCheckBox::clicked, this, Protegido(this, [this, c] { OnlyCanBeOne(c); }));
    connect(RG13SalarioParcelas, &vcl::RadioGroup::itemClicked, this, Protegido(this, [this] { RG13SalarioParcelasClick(); }));
    connect(RGCalcularMedia, &vcl::RadioGroup::itemClicked, this, Protegido(this, [this] { RGCalcularMediaClick(); }));
    connect(dteMesRef, &vcl::MonthEdit::dateChanged, this, Protegido(this, [this] { dteMesRefChange(); }));
    connect(dtePagamento, &vcl::MaskEdit::onExit, this, [this](QWidget* proximo) { dtePagamentoExit(proximo); });
    OnlyCanBeOne(cbMensal);
}

void TfrmCalculoSimples::FormShow()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::FormShow();
    cb13SalExit();
}

QString TfrmCalculoSimples::opcao(const char* Coluna) const
{
    return tabCalculo.fieldByName(QString::fromLatin1(Coluna)).asString();
}

void TfrmCalculoSimples::OnlyCanBeOne(vcl::DBCheckBox* Caixa)
{
    if (m_clicando)
        return;
    m_clicando = true;
    struct Tipo {
        vcl::DBCheckBox* caixa;
        const char* coluna;
        TTipoPagamento tipo;
        int sequencias;  // items of the sequence list; 0: the base's, the first chosen, disabled
    };
    const Tipo tipos[] = {{cbAdiantamento, "ADIANTAMENTO", tpAdiantamento, 0}, {cbMensal, "MENSAL", tpMensal, 0},
                          {cbSemanal, "SEMANAL", tpSemanal, 6},             {cbQuinzenal, "QUINZENAL", tpQuinzenal, 2},
                          {cbAvulsa, "AVULSA", tpAvulso, 0},                {cb13Sal, "DECIMO_TERCEIRO", tp13Salario, 0}};
    for (const Tipo& t : tipos) {
        DefineOpcao(tabOpcoes, t.coluna, t.caixa == Caixa ? QStringLiteral("S") : QStringLiteral("N"));
        if (t.caixa != Caixa)
            continue;
        TipoPagamento = t.tipo;
        QStringList itens;
        for (int i = 1; i <= (t.sequencias > 0 ? t.sequencias : 9); ++i)
            itens << QString::number(i);
        cbSequencia->setItems(itens);
        cbSequencia->setValues(itens);
        DefineOpcao(tabOpcoes, "SEQUENCIA", QStringLiteral("1"));
        cbSequencia->setEnabled(t.sequencias > 0);
    }
    m_clicando = false;
    cb13SalExit();
}

void TfrmCalculoSimples::cb13SalExit()
{
    const bool decimo = cb13Sal->isChecked();
    GBox13Sal->setEnabled(decimo);
    for (QWidget* w : {static_cast<QWidget*>(RG13SalarioParcelas), static_cast<QWidget*>(RGCalcularMedia),
                       static_cast<QWidget*>(RGDiscriminarMedia)})
        w->setEnabled(decimo);
    if (decimo)
        RGCalcularMediaClick();
}

void TfrmCalculoSimples::RG13SalarioParcelasClick()
{
    DefineOpcao(tabOpcoes, "SEQUENCIA", opcao("PARCELA") == QLatin1String("2") ? QStringLiteral("2") : QStringLiteral("1"));
}

void TfrmCalculoSimples::RGCalcularMediaClick()
{
    const bool media = opcao("CALCULAR_MEDIA") == QLatin1String("S");
    if (!media)
        DefineOpcao(tabCalculo, "DISCRIMINAR_MEDIA", QStringLiteral("N"));
    RGDiscriminarMedia->setEnabled(media && cb13Sal->isChecked());
}

void TfrmCalculoSimples::dteMesRefChange()
{
    if (!MesDeReferenciaAceito(dteMesRef))
        return;
    if (tabCalculo.state() == vcl::DataSetState::Browse)
        tabCalculo.edit();
    tabCalculo.fieldByName(QStringLiteral("PAGAMENTO")).setValue(UltimoDiaDoMes(dteMesRef->date()));
    tabCalculo.post();
    ComboEditSelecaoCentroCusto->clear();
    ComboEditSelecaoFuncionario->clear();
    tabCCusto.clear();
    FuncionariosClientDataSet.clear();
    mostraSelecao();
}

bool TfrmCalculoSimples::dtePagamentoExit(QWidget* Proximo)
{
    // leaving the form needs no date
    return Proximo == bbtnCancelRel || DataDesdeInicioDoSistema(dtePagamento, this);
}

bool TfrmCalculoSimples::SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& d)
{
    return TemEmpresa() && SelecaoFuncionarioCadastro(d);
}

bool TfrmCalculoSimples::SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& d)
{
    return TemEmpresa() && SelecaoCentroCustoCadastro(d);
}

TPeriodoIniFin TfrmCalculoSimples::get_Periodo() const
{
    return {PrimeiroDiaDoMes(dteMesRef->date()), UltimoDiaDoMes(dteMesRef->date())};
}

TTipoPagamento TfrmCalculoSimples::TipoDoCalculo() const
{
    if (Complemento() != QLatin1String("S"))
        return TipoPagamento;
    switch (TipoPagamento) {
    case tpAdiantamento: return tpComplementoAdiantamento;
    case tpMensal: return tpComplementoMensal;
    case tpSemanal: return tpComplementoSemanal;
    case tpQuinzenal: return tpComplementoQuinzenal;
    case tp13Salario: return tpComplemento13Salario;
    case tpAvulso: return tpComplementoAvulso;
    default: return TipoPagamento;
    }
}

void TfrmCalculoSimples::bbtnOkRelClick()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::bbtnOkRelClick();
    tabCalculo.checkBrowseMode();
    if (FuncionariosClientDataSet.empty()) {
        MessageBox(s("Não há funcionário selecionado!\rEscolha os funcionários com F2 (Ctrl+A marca todos)."), QString(),
                   TMsgIcone::Aviso, mbOK, mbOK, this);
        ComboEditSelecaoFuncionario->setFocus();
        return;
    }
    if (!DataPagamentoDoMes(dteMesRef->date(), dtePagamento, this, Complemento() == QLatin1String("S")))
        return;
    const QDate referencia = PrimeiroDiaDoMes(dteMesRef->date());
    const QDate pagamento = dtePagamento->date();

    TfrmCalculoProcesso processo(this);
    TOpcoesProcessoCalculo& o = processo.Opcoes;
    // an employee chosen in two cost centres is calculated once
    QSet<qint64> escolhidos;
    for (const QVariantMap& f : FuncionariosClientDataSet)
        if (!escolhidos.contains(f.value(QStringLiteral("ID_FUNCIONARIO")).toLongLong())) {
            escolhidos.insert(f.value(QStringLiteral("ID_FUNCIONARIO")).toLongLong());
            o.Funcionarios.push_back(f);
        }
    o.Recalcular = opcao("RECALCULAR") == QLatin1String("S");
    o.TipoPagamento = TipoDoCalculo();
    o.DataReferencia = referencia;
    o.DataPagamento = pagamento;
    o.Sequencia = Sequencia();
    if (TipoPagamento == tp13Salario) {
        o.CalcularMedia = opcao("CALCULAR_MEDIA") == QLatin1String("S");
        o.DiscriminarMedia = opcao("DISCRIMINAR_MEDIA") == QLatin1String("S");
    }
    processo.exec();
}
