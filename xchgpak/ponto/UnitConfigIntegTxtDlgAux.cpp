#include "ponto/UnitConfigIntegTxtDlgAux.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include "controls/DBControls.h"
#include "dataset/RecordSet.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmConfigIntegTxtDlgAux, "Configuração Integração Cartão de Ponto", Arquivos);

namespace {
QString c(const char* texto) { return QString::fromUtf8(texto); }

QString texto(const vcl::DBEdit* e) { return e->fieldText().trimmed(); }
}  // namespace

TfrmConfigIntegTxtDlgAux::TfrmConfigIntegTxtDlgAux(QWidget* parent) : TfrmPadraoCadDlgAux(parent)
{
    setWindowTitle(c("Configuração Integração Cartão de Ponto"));
    auto* pagina = new QWidget(pnlCampos);
    layoutCampos()->addWidget(pagina, 1);
    // Bound to the fields the layout form hands over (DefineLinha).
    TMontador m(pagina, nullptr);
    dbedtDescricao = m.edit("dbedtDescricao", "DESCRICAO_CAMPO", 50);
    dbedtOrdem = Largura(m.digitos("dbedtOrdem", "ORDEM", 4), 60);
    dbedtPosIni = Largura(m.digitos("dbedtPosIni", "POS_INI", 4), 60);
    dbedtPosFim = Largura(m.digitos("dbedtPosFim", "POS_FIM", 4), 60);
    dbedtTamanho = Largura(m.digitos("dbedtTamanho", "TAMANHO", 4), 60);
    dbcbTipo = m.combo("dbcbTipo", "TIPO", {c("1 -> Caracter"), c("2 -> Data"), c("3 -> Numerico"), c("4 -> Hora")},
                       {c("1"), c("2"), c("3"), c("4")});
    dbedtMascara = m.edit("dbedtMascara", "MASCARA", 30, {}, false);
    rgSeparadorDecimal = m.opcoes("rgSeparadorDecimal", "SEPARADOR_DECIMAL", c("Separador Decimal"),
                                  {c("Ponto (.)"), c("Virgula (,)")}, {c("."), c(",")});
    m.poe(c("Descrição"), dbedtDescricao, 5);
    m.quebra();
    m.poe(c("Ordem"), dbedtOrdem);
    m.poe(c("Pos Ini"), dbedtPosIni);
    m.poe(c("Pos Fim"), dbedtPosFim);
    m.quebra();
    m.poe(c("Tamanho"), dbedtTamanho);
    m.poe(c("Tipo"), dbcbTipo, 3);
    m.quebra();
    m.poe(c("Marcara"), dbedtMascara, 5);
    m.quebra();
    m.poe(rgSeparadorDecimal, 6);
    m.fim();

    connect(dbedtPosIni, &vcl::MaskEdit::onExit, this, [this](QWidget* p) {
        if (p != bbtnCancela)
            dbedtPosIniExit();
    });
    connect(dbedtPosFim, &vcl::MaskEdit::onExit, this, [this](QWidget* p) {
        if (p != bbtnCancela)
            dbedtPosFimExit();
    });
    connect(dbedtTamanho, &vcl::MaskEdit::onExit, this, [this](QWidget* p) {
        if (p != bbtnCancela)
            dbedtTamanhoExit();
    });
    resize(520, 300);
}

void TfrmConfigIntegTxtDlgAux::Prepara(const QString& tituloLayout)
{
    LblCabecalho->setText(tituloLayout);
    stbCadastro->showMessage(novo() ? c("Modo : Inclusão") : c("Modo : Edição"));
}

void TfrmConfigIntegTxtDlgAux::FormShow()
{
    if (!linhas()) {
        AbertoSemCadastro();
        return;
    }
    dbedtDescricao->setFocus();
}

void TfrmConfigIntegTxtDlgAux::dbedtPosFimExit()
{
    if (!editando())
        return;
    vcl::Field& tamanho = linhas()->fieldByName(c("TAMANHO"));
    if (texto(dbedtPosFim).isEmpty()) {
        dbedtTamanho->setEnabled(true);
        tamanho.clear();
        return;
    }
    if (texto(dbedtPosIni).isEmpty())
        return;
    tamanho.setValue(texto(dbedtPosFim).toInt() - texto(dbedtPosIni).toInt() + 1);
    dbedtTamanho->setEnabled(false);
}

void TfrmConfigIntegTxtDlgAux::dbedtTamanhoExit()
{
    if (!editando())
        return;
    vcl::Field& fim = linhas()->fieldByName(c("POS_FIM"));
    if (texto(dbedtTamanho).isEmpty()) {
        dbedtPosFim->setEnabled(true);
        fim.clear();
        return;
    }
    if (texto(dbedtPosIni).isEmpty())
        return;
    fim.setValue(texto(dbedtPosIni).toInt() + texto(dbedtTamanho).toInt() - 1);
    dbedtPosFim->setEnabled(false);
}

void TfrmConfigIntegTxtDlgAux::dbedtPosIniExit()
{
    if (!editando() || texto(dbedtPosIni).isEmpty())
        return;
    if (dbedtPosFim->isEnabled() && !texto(dbedtPosFim).isEmpty())
        dbedtPosFimExit();
    else if (dbedtTamanho->isEnabled() && !texto(dbedtTamanho).isEmpty())
        dbedtTamanhoExit();
}

void TfrmConfigIntegTxtDlgAux::bbtnOkClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    const std::pair<vcl::DBEdit*, const char*> exigidos[] = {{dbedtOrdem, "Ordem."},
                                                             {dbedtPosIni, "Posição Inicial."},
                                                             {dbedtPosFim, "Posição Final."},
                                                             {dbedtTamanho, "Tamanho."}};
    for (const auto& [edit, rotulo] : exigidos)
        if (texto(edit).isEmpty())
            SetaErroBotaoOk(erros, c(rotulo), -1, edit);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;
    if (!editando()) {
        accept();
        return;
    }
    GravaLinha(QString(), dbedtOrdem);
}
