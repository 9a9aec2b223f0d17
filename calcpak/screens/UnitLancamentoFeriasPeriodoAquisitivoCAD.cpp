#include "screens/UnitLancamentoFeriasPeriodoAquisitivoCAD.h"

#include <QCheckBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/MaskEdit.h"

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
}  // namespace

TfrmLancamentoFeriasPeriodoAquisitivoCAD::TfrmLancamentoFeriasPeriodoAquisitivoCAD(QWidget* parent)
    : TFormPadrao(parent)
{
    setObjectName(QStringLiteral("frmLancamentoFeriasPeriodoAquisitivoCAD"));
    setWindowTitle(s("Período Aquisitivo"));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    v->addLayout(g);
    PERIODO_AQUIS_INI = new vcl::DateEdit(this);
    PERIODO_AQUIS_INI->setObjectName(QStringLiteral("PERIODO_AQUIS_INI"));
    PERIODO_AQUIS_FIM = new vcl::DateEdit(this);
    PERIODO_AQUIS_FIM->setObjectName(QStringLiteral("PERIODO_AQUIS_FIM"));
    DESCONTA_FALTAS = new QCheckBox(s("Descontar faltas"), this);
    DESCONTA_FALTAS->setObjectName(QStringLiteral("DESCONTA_FALTAS"));
    FALTA_NO_PERIODO = new QLineEdit(this);
    FALTA_NO_PERIODO->setObjectName(QStringLiteral("FALTA_NO_PERIODO"));
    FALTA_NO_PERIODO->setMaxLength(6);
    auto* validador = new QDoubleValidator(0, 999.99, 2, FALTA_NO_PERIODO);
    validador->setNotation(QDoubleValidator::StandardNotation);
    validador->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    FALTA_NO_PERIODO->setValidator(validador);
    g->addWidget(new QLabel(s("Início:"), this), 0, 0);
    g->addWidget(PERIODO_AQUIS_INI, 0, 1);
    g->addWidget(new QLabel(s("Fim:"), this), 0, 2);
    g->addWidget(PERIODO_AQUIS_FIM, 0, 3);
    g->addWidget(DESCONTA_FALTAS, 1, 0, 1, 2);
    g->addWidget(new QLabel(s("Total de faltas (dias):"), this), 2, 0, 1, 2);
    g->addWidget(FALTA_NO_PERIODO, 2, 2, 1, 2);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    bbtnOk = new QPushButton(s("&OK"), this);
    bbtnOk->setObjectName(QStringLiteral("bbtnOk"));
    bbtnCancela = new QPushButton(s("&Cancela"), this);
    bbtnCancela->setObjectName(QStringLiteral("bbtnCancela"));
    botoes->addWidget(bbtnOk);
    botoes->addWidget(bbtnCancela);
    v->addLayout(botoes);
    ConectaBotao(bbtnOk, [this] { accept(); });
    ConectaBotao(bbtnCancela, [this] { reject(); });
    connect(DESCONTA_FALTAS, &QCheckBox::clicked, this, [this] { DESCONTA_FALTASClick(); });
}

double TfrmLancamentoFeriasPeriodoAquisitivoCAD::Faltas() const
{
    bool ok = false;
    const double valor = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(FALTA_NO_PERIODO->text().trimmed(), &ok);
    return ok ? valor : 0.0;
}

void TfrmLancamentoFeriasPeriodoAquisitivoCAD::setFaltas(double Valor)
{
    FALTA_NO_PERIODO->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(Valor, 'f', 2));
}

void TfrmLancamentoFeriasPeriodoAquisitivoCAD::DESCONTA_FALTASClick()
{
    FALTA_NO_PERIODO->setEnabled(DESCONTA_FALTAS->isChecked());
}

void TfrmLancamentoFeriasPeriodoAquisitivoCAD::FormShow()
{
    DESCONTA_FALTASClick();
    PERIODO_AQUIS_INI->setFocus();
    PERIODO_AQUIS_INI->selectAll();
}
