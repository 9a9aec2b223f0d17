#include "companies/UnitEmpresasSimplesCadDlgAux.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Mensagens.h"
#include "companies/UnitCadastroAuxiliar.h"
#include "controls/DBControls.h"
#include "dataset/RecordSet.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitCodigosConsulta.h"
#include "lookups/UnitConsultas.h"

namespace {
// The FAP rate exists from this year on.
constexpr int PrimeiroAnoFAP = 2010;
}

const QStringList& OpcoesSimples()
{
    static const QStringList o{QStringLiteral("NAO OPTANTE"),
                               QStringLiteral("MICRO-EMPRESA"),
                               QStringLiteral("EMPRESA PEQUENO PORTE"),
                               QStringLiteral("EPP FATURAMENTO > 1,2 MILHOES"),
                               QStringLiteral("NAO OPTANTE RURAL FATURAMENTO > 1,2 MILHOES"),
                               QStringLiteral("NAO OPTANTE COM LIMINAR"),
                               QStringLiteral("OPTANTE COM LIMINAR FATURAMENTO > 1,2 MILHOES")};
    return o;
}

TfrmEmpresasSimplesCadDlgAux::TfrmEmpresasSimplesCadDlgAux(QWidget* parent) : TfrmPadraoCadDlgAux(parent)
{
    setWindowTitle(QStringLiteral("Cadastro Simples"));
    auto* g = new QGridLayout;
    layoutCampos()->addLayout(g);
    TMontador m(pnlCampos, g, nullptr);  // bound to the line the dialog is given
    QStringList valores;
    for (int i = 0; i < OpcoesSimples().size(); ++i)
        valores << QString::number(i);
    dbdtData = m.data("dbdtData", "DATA");
    dbcboSimples = m.combo("dbcboSimples", "SIMPLES", OpcoesSimples(), valores);
    cbedtGPS = m.codigo("cbedtGPS", QStringLiteral("9999;0;_"), &edtGPSDesc, "edtGPSDesc");
    cbedtFPAS = m.codigo("cbedtFPAS", QStringLiteral("999\\-999;0;_"), &edtFPASDesc, "edtFPASDesc");
    dbedtRAT = m.numero("dbedtRAT", "RAT", 2);
    dbedtFAP = m.numero("dbedtFAP", "FAP", 4);
    m.poe(QStringLiteral("Data"), dbdtData); m.quebra();
    m.poe(QStringLiteral("Simples"), dbcboSimples, 2); m.quebra();
    m.poeCodigo(QStringLiteral("Código G.P.S."), cbedtGPS, edtGPSDesc, 1); m.quebra();
    m.poeCodigo(QStringLiteral("Código F.P.A.S."), cbedtFPAS, edtFPASDesc, 1); m.quebra();
    m.poe(QStringLiteral("Alíquota RAT (%)"), dbedtRAT); m.quebra();
    m.poe(QStringLiteral("Alíquota FAP (%)"), dbedtFAP);
    g->setColumnStretch(2, 1);

    connect(dbdtData, &QLineEdit::textChanged, this, [this] { dbdtDataChange(); });
    connect(cbedtGPS, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { cbedtGPSExit(p); });
    connect(cbedtFPAS, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { cbedtFPASExit(p); });
    connect(cbedtGPS, &vcl::ComboEdit::buttonClicked, this, [this] {
        ConsultaHelp({cbedtGPS, edtGPSDesc}, {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")}, true, 1,
                     pvConsulta, nullptr, nullptr, "chave=4 and ativo='S'");
    });
    connect(cbedtFPAS, &vcl::ComboEdit::buttonClicked, this, [this] {
        ConsultaFPAS({cbedtFPAS, edtFPASDesc}, {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")}, true, 1,
                     pvConsulta, nullptr, nullptr);
    });
    resize(560, 220);
}

void TfrmEmpresasSimplesCadDlgAux::Prepara(bool)
{
    const vcl::RecordSet& l = *linhas();
    cbedtGPS->setFieldText(l.fieldByName(QStringLiteral("COD_GPS")).asString().trimmed());
    edtGPSDesc->setText(l.fieldByName(QStringLiteral("DESC_GPS")).asString().trimmed());
    cbedtFPAS->setFieldText(l.fieldByName(QStringLiteral("COD_FPAS")).asString().trimmed());
    edtFPASDesc->setText(l.fieldByName(QStringLiteral("DESC_FPAS")).asString().trimmed());
}

void TfrmEmpresasSimplesCadDlgAux::FormShow()
{
    dbdtData->setEnabled(novo());
    ajustaFAP();
    if (novo())
        dbdtData->setFocus();
    else
        dbcboSimples->setFocus();
}

bool TfrmEmpresasSimplesCadDlgAux::alterado() const
{
    if (novo() && dbdtData->isEmptyDate())
        return false;
    return TfrmPadraoCadDlgAux::alterado();
}

void TfrmEmpresasSimplesCadDlgAux::ajustaFAP()
{
    // Before 2010 there is no FAP rate: the line keeps none.
    const QDate data = dbdtData->date();
    const bool temFAP = data.isValid() && data.year() >= PrimeiroAnoFAP;
    dbedtFAP->setEnabled(temFAP);
    if (!temFAP && editando() && !linhas()->fieldByName(QStringLiteral("FAP")).isNull())
        linhas()->fieldByName(QStringLiteral("FAP")).clear();
}

void TfrmEmpresasSimplesCadDlgAux::dbdtDataChange()
{
    if (linhas() && dbdtData->isValidDate())
        ajustaFAP();
}

void TfrmEmpresasSimplesCadDlgAux::cbedtGPSExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || !editando())
        return;
    vcl::RecordSet& l = *linhas();
    SaiCodigoLinha(l, cbedtGPS, edtGPSDesc, QStringLiteral("ID_GPS"), 4, ConsultaOficial("chave=4", "chave=4 and ativo='S'"));
    l.fieldByName(QStringLiteral("COD_GPS")).setValue(TiraMask(cbedtGPS->text()).trimmed());
    l.fieldByName(QStringLiteral("DESC_GPS")).setValue(edtGPSDesc->text());
}

void TfrmEmpresasSimplesCadDlgAux::cbedtFPASExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || !editando())
        return;
    vcl::RecordSet& l = *linhas();
    const QString digitado = TiraMask(cbedtFPAS->text()).trimmed();
    if (!digitado.isEmpty()) {
        cbedtFPAS->setFieldText(Strzero(digitado, 6));
        if (Strzero(digitado, 6) == QLatin1String("000000")) {
            MsgAviso(QStringLiteral("Código inválido!"), this);
            cbedtFPAS->setFocus();
            return;
        }
    }
    if (digitado.isEmpty()
        || !ConsultaFPAS({cbedtFPAS, edtFPASDesc, &l.fieldByName(QStringLiteral("ID_FPAS"))},
                         {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("ID")}, false, 1,
                         pvVerifica, nullptr, CadastroAuxiliarFPAS)) {
        cbedtFPAS->clear();
        edtFPASDesc->clear();
        l.fieldByName(QStringLiteral("ID_FPAS")).clear();
    }
    l.fieldByName(QStringLiteral("COD_FPAS")).setValue(TiraMask(cbedtFPAS->text()).trimmed());
    l.fieldByName(QStringLiteral("DESC_FPAS")).setValue(edtFPASDesc->text());
}

void TfrmEmpresasSimplesCadDlgAux::bbtnOkClick()
{
    if (dbdtData->isEnabled())
        dbdtData->setFocus();
    if (!editando()) {
        accept();
        return;
    }
    vcl::RecordSet& l = *linhas();
    ajustaFAP();
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (!dbdtData->isValidDate())
        SetaErroBotaoOk(erros, QStringLiteral("Data."), -1, dbdtData);
    if (dbcboSimples->currentIndex() < 0)
        SetaErroBotaoOk(erros, QStringLiteral("Simples."), -1, dbcboSimples);
    if (TiraMask(cbedtGPS->text()).trimmed().isEmpty() || l.fieldByName(QStringLiteral("ID_GPS")).isNull())
        SetaErroBotaoOk(erros, QStringLiteral("Código G.P.S."), -1, cbedtGPS);
    if (TiraMask(cbedtFPAS->text()).trimmed().isEmpty() || l.fieldByName(QStringLiteral("ID_FPAS")).isNull())
        SetaErroBotaoOk(erros, QStringLiteral("F.P.A.S."), -1, cbedtFPAS);
    // the rates of Lei 8.212/91 art. 22 II by the activity's risk, which every option paying the
    // employer share pays (the Simples options 1, 2, 3 and 6 do not); the FAP multiplies it by 0,5000
    // to 2,0000 (Decreto 3.048/99 art. 202-A par. 1)
    const vcl::Field& rat = l.fieldByName(QStringLiteral("RAT"));
    const bool pagaRAT = dbcboSimples->currentIndex() < 0 || !QList<int>{1, 2, 3, 6}.contains(dbcboSimples->currentIndex());
    if (rat.isNull() ? pagaRAT
                     : rat.asCurrency() != vcl::Currency::fromInt(1) && rat.asCurrency() != vcl::Currency::fromInt(2)
                           && rat.asCurrency() != vcl::Currency::fromInt(3))
        SetaErroBotaoOk(erros, QStringLiteral("Alíquota RAT(%) deve ser 1, 2 ou 3."), -1, dbedtRAT);
    const vcl::Field& fap = l.fieldByName(QStringLiteral("FAP"));
    if (!fap.isNull() && (fap.asCurrency() < vcl::Currency::fromRaw(5000) || fap.asCurrency() > vcl::Currency::fromInt(2)))
        SetaErroBotaoOk(erros, QStringLiteral("Alíquota FAP(%) deve estar entre 0,5000 e 2,0000."), -1, dbedtFAP);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;
    GravaLinha(QStringLiteral("Já existe este código para esta empresa, verificar !"), dbdtData);
}
