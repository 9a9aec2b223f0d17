#include "screens/UnitLancamentoCalculo13Salario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "controls/CurrencyEdit.h"
#include "controls/LookupComboBox.h"
#include "core/UnitTrataErros.h"
#include "engine/UnitCalculos.h"
#include "screens/UnitDatasLancamento.h"
#include "engine/UnitFolha.h"
#include "registry/ClassRegistry.h"
#include "screens/UnitPadraoLancamentoEventoCon.h"

FOLHA_REGISTRA_CLASSE(TfrmLancamentoCalculo13Salario, "Lançamento: 13º Salário", Calculo);

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

vcl::RadioGroup* grupo(QWidget* pai, const char* nome, const char* titulo, const QStringList& itens, int escolhido,
                       const char* dica)
{
    auto* g = new vcl::RadioGroup(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setTitle(s(titulo));
    g->setItems(itens);
    g->setItemIndex(escolhido);
    g->setStatusTip(s(dica));
    return g;
}

// The entry's title names the instalment too (PrefixoTituloEntrada). It opens under the caption
// the host lists it by, not untitled.
const TTipoLancamento DecimoTerceiro{"Lançamento: 13º Salário",
                                     "13º Salário",
                                     "Lançamento: 13º Salário",
                                     "Lançamento: 13º Salário",
                                     "Lançamento: 13º Salário - ",
                                     "Lançamento: Complemento do 13º Salário ",
                                     tp13Salario,
                                     tpComplemento13Salario,
                                     true,
                                     false};

}  // namespace

TfrmLancamentoCalculo13Salario::TfrmLancamentoCalculo13Salario(QWidget* parent)
    : TfrmLancamentoCalculoPadrao(DecimoTerceiro, parent)
{
    setObjectName(QStringLiteral("frmLancamentoCalculo13Salario"));
    lblDiasUteisVT->hide();
    CalcEditDiasUteisVT->hide();
    CheckBoxGerarComplementoRetroativo->hide();

    RG13SalarioParcelas = grupo(PanelCalculo, "RG13SalarioParcelas", "  Parcelas 13 º Salário ",
                                {s("1ª Parcela "), s("2ª Parcela ")}, 0,
                                "Parcelas do 13 º Salário|Informe parcelas do 13º Salário.");
    RGCalcularMedia = grupo(PanelCalculo, "RGCalcularMedia", "  Calcular Média ", {s("Sim"), s("Não")}, MediasPorPadrao() ? 0 : 1,
                            "Calcular Média|Informe se calcula média.");
    RGDiscriminarMedia = grupo(PanelCalculo, "RGDiscriminarMedia", "  Discriminar Média  ", {s("Sim"), s("Não")}, 0,
                               "Discriminar Média|Informe se discrimina média.");
    auto* g = static_cast<QGridLayout*>(PanelCalculo->layout());
    auto* h = new QHBoxLayout;
    h->addWidget(RG13SalarioParcelas);
    h->addWidget(RGCalcularMedia);
    h->addWidget(RGDiscriminarMedia);
    h->addStretch();
    g->setRowStretch(8, 0);
    g->addLayout(h, 8, 0, 1, 3);
    g->setRowStretch(9, 1);

    connect(RG13SalarioParcelas, &vcl::RadioGroup::itemClicked, this,
            Protegido(this, [this] { RG13SalarioParcelasClick(); }));
    connect(RGCalcularMedia, &vcl::RadioGroup::itemClicked, this, Protegido(this, [this] { RGCalcularMediaClick(); }));
    connect(RGCalcularMedia, &vcl::RadioGroup::onExit, this, Protegido(this, [this] { RGCalcularMediaClick(); }));
}

void TfrmLancamentoCalculo13Salario::FormShow()
{
    TfrmLancamentoCalculoPadrao::FormShow();
    RGCalcularMediaClick();
}

int TfrmLancamentoCalculo13Salario::SequenciaDoPagamento() const
{
    return cbSequencia->currentIndex() + 1;
}

void TfrmLancamentoCalculo13Salario::RG13SalarioParcelasClick()
{
    cbSequencia->setCurrentIndex(RG13SalarioParcelas->itemIndex() == 1 ? 1 : 0);
}

void TfrmLancamentoCalculo13Salario::RGCalcularMediaClick()
{
    const bool media = RGCalcularMedia->itemIndex() == 0;
    RGDiscriminarMedia->setEnabled(media);
    RGDiscriminarMedia->setItemIndex(media ? 0 : 1);
}

void TfrmLancamentoCalculo13Salario::AntesDeAvancar()
{
    CriaFolha();
    Folha()->CalcularMedia = RGCalcularMedia->itemIndex() == 0;
    // the engine's flag groups the averages into one event
    Folha()->DiscriminarMedia = RGDiscriminarMedia->itemIndex() == 1;
}

QString TfrmLancamentoCalculo13Salario::PrefixoTituloEntrada() const
{
    const QString parcela = RG13SalarioParcelas->itemIndex() == 1 ? s("2ª Parcela ") : s("1ª Parcela - ");
    return TfrmLancamentoCalculoPadrao::PrefixoTituloEntrada() + parcela;
}

void TfrmLancamentoCalculo13Salario::PreparaEntrada(TfrmPadraoLancamentoEventoCon& Entrada, TCalculo& Calculo)
{
    Entrada.OcultaCentroCusto = true;
    if (auto* decimo = dynamic_cast<TCalculo13Salario*>(&Calculo))
        decimo->SegundaParcela = RG13SalarioParcelas->itemIndex() == 1;
}
