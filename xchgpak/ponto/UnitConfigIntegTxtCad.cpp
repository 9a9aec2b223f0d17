#include "ponto/UnitConfigIntegTxtCad.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitGradeDetalhe.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "ponto/UnitConfigIntegTxtDlgAux.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmConfigIntegTxtCad, "Configuração Integração Cartão de Ponto", Arquivos);

namespace {
QString c(const char* texto) { return QString::fromUtf8(texto); }

const char* const Colunas[][2] = {{"DESCRICAO_CAMPO", "DEscrição"}, {"ORDEM", "Ordem"},
                                  {"POS_INI", "Pos INI"},           {"POS_FIM", "Pos Fim"},
                                  {"TAMANHO", "Tamanho"},           {"TIPO_TEXTO", "Tipo"},
                                  {"MASCARA", "Mascara"},           {"SEPARADOR_DECIMAL", "Separador Decimal"}};
}  // namespace

QString TfrmConfigIntegTxtCad::SqlPadrao()
{
    return c("select ID, CODIGO, DESCRICAO, VARIAVEL, SEPARADOR from FP_LAYOUT_TXT");
}

QString TfrmConfigIntegTxtCad::TextoTipo(const QString& tipo)
{
    static const QStringList textos{c("Caracter"), c("Data"), c("Numerico"), c("Hora")};
    const int i = tipo.trimmed().size() == 1 ? tipo.trimmed()[0].unicode() - u'1' : -1;
    return i >= 0 && i < textos.size() ? textos[i] : QString();
}

TfrmConfigIntegTxtCad::TfrmConfigIntegTxtCad(QWidget* parent) : TfrmPadraoCad(parent)
{
    setWindowTitle(c("Configuração Integração Cartão de Ponto"));
    bFechaAposIncluir = true;
    // The fields are a nested set of the layout, applied with it.
    tab.addDataSetField(c("CAMPOS"));
    tabConfig = &tab.detail(c("CAMPOS"));
    vcl::DataSetProvider& campos = DataSetProvider.addDetail(c("CAMPOS"), c("ID_LAYOUT_TXT"), c("ID"));
    campos.setSelectSql(c("select ID, ID_LAYOUT_TXT, DESCRICAO_CAMPO, ORDEM, POS_INI, POS_FIM, TAMANHO, TIPO, MASCARA, "
                          "SEPARADOR_DECIMAL from FP_LAYOUT_TXT_DETALHE where FP_LAYOUT_TXT_DETALHE.ID_LAYOUT_TXT = :ID "
                          "order by ORDEM"));
    campos.setUpdateTable(c("FP_LAYOUT_TXT_DETALHE"));
    campos.setKeyFields(c("ID"));
    DataSetProvider.setUpdateTable(c("FP_LAYOUT_TXT"));
    DataSetProvider.setKeyFields(c("ID"));
    DataSetProvider.setFieldFlags(c("ID"), {.inUpdate = true, .inWhere = true, .inKey = true});
    DataSetProvider.beforeUpdateRecord = [this](vcl::UpdateRecord& r) {
        if (r.kind() != vcl::UpdateKind::Insert)
            return;
        if (r.level() == 0) {
            m_idLayout = vcl::generatorValue(r.transaction(), c("GEN_FP_LAYOUT_TXT_ID"));
            r.setValue(c("ID"), m_idLayout);
            return;
        }
        r.setValue(c("ID"), vcl::generatorValue(r.transaction(), c("GEN_FP_LAYOUT_TXT_DETALHE_ID")));
        if (r.value(c("ID_LAYOUT_TXT")).toLongLong() < 1)
            r.setValue(c("ID_LAYOUT_TXT"), r.parent() ? r.parent()->value(c("ID")) : QVariant(m_idLayout));
    };
    tabConfig->onNewRecord = [this](vcl::RecordSet& rs) {
        rs.fieldByName(c("ID")).setValue(--m_idConfig);
        rs.fieldByName(c("ID_LAYOUT_TXT")).setValue(tab.fieldByName(c("ID")).value());
    };
    tabConfig->addCalculatedField(c("TIPO_TEXTO"), vcl::FieldType::String, 10);
    tabConfig->onCalcFields = [](vcl::RecordSet& rs) {
        rs.fieldByName(c("TIPO_TEXTO")).setValue(TextoTipo(rs.fieldByName(c("TIPO")).asString()));
    };
    tab.afterOpen = [this](vcl::RecordSet&) {
        for (const auto& [campo, titulo] : Colunas)
            tabConfig->fieldByName(c(campo)).setDisplayLabel(c(titulo));
    };
    Datalink.SetSQL(SqlPadrao());
    Datalink.GetKeyParams() = QStringList{c("CODIGO")};
    Datalink.GetKeyParamsValues() = QStringList{QString()};

    gbTitulo = new QGroupBox(c("Título Integração"), pnlCampos);
    gbTitulo->setObjectName(c("gbTitulo"));
    layoutCampos()->addWidget(gbTitulo);
    auto* grade = new QGridLayout(gbTitulo);
    TMontador m(gbTitulo, grade, &tab);
    dbEdtCodigo = Largura(m.digitos("dbEdtCodigo", "CODIGO", 5), 70);
    dbEdtDescricao = Largura(m.edit("dbEdtDescricao", "DESCRICAO", 50), 320);
    dbCbVariavel = Largura(m.combo("dbCbVariavel", "VARIAVEL", {c("SIM"), c("NÃO")}, {c("S"), c("N")}), 80);
    dbEdtSeparador = Largura(m.edit("dbEdtSeparador", "SEPARADOR", 1, {}, false), 40);
    m.poe(c("Código"), dbEdtCodigo);
    m.poe(c("Título Integração"), dbEdtDescricao, 3);
    m.quebra();
    m.poe(c("Campos Variáveis"), dbCbVariavel);
    m.poe(c("Separador"), dbEdtSeparador);
    m.quebra();
    grade->setColumnStretch(5, 1);

    gbConfiguracao = new QGroupBox(c("Configuração"), pnlCampos);
    gbConfiguracao->setObjectName(c("gbConfiguracao"));
    layoutCampos()->addWidget(gbConfiguracao, 1);
    auto* vConfig = new QVBoxLayout(gbConfiguracao);
    dbgConfig = new TGradeDetalhe(tabConfig, c("Config"), gbConfiguracao);
    dbgConfig->grade->setObjectName(c("dbgConfig"));
    QStringList colunas;
    for (const auto& coluna : Colunas)
        colunas << c(coluna[0]);
    dbgConfig->grade->setColumns(colunas);
    dbgConfig->bbtnAdicionar->setObjectName(c("BitBtn1"));
    dbgConfig->bbtnAlterar->setObjectName(c("BitBtn2"));
    dbgConfig->bbtnExcluir->setObjectName(c("BitBtn3"));
    dbgConfig->bbtnAdicionar->setText(c("&Incluir"));
    dbgConfig->bbtnAlterar->setText(c("&Editar"));
    dbgConfig->bbtnExcluir->setText(c("E&xcluir"));
    dbgConfig->abreDialogo = [this](bool novo) { abreCampo(novo); };
    // A field deleted from a layout that was only looked at is saved with it at OK.
    dbgConfig->aposExcluir = [this] {
        if (tab.state() == vcl::DataSetState::Browse)
            tab.edit();
    };
    vConfig->addWidget(dbgConfig, 1);

    connect(dbEdtCodigo, &vcl::MaskEdit::onExit, this, [this](QWidget* proximo) {
        if (proximo != bbtnCancela)
            dbEdtCodigoExit();
    });
    resize(900, 460);
}

void TfrmConfigIntegTxtCad::FormShow()
{
    TfrmPadraoCad::FormShow();
    m_idLayout = 0;
    m_idConfig = 0;
    // a stored layout keeps its code
    dbEdtCodigo->setEnabled(emInclusao());
    (emInclusao() ? static_cast<QWidget*>(dbEdtCodigo) : dbEdtDescricao)->setFocus();
}

void TfrmConfigIntegTxtCad::tabAfterInsert() { tab.fieldByName(c("ID")).setValue(qint64(-1)); }

void TfrmConfigIntegTxtCad::dbEdtCodigoExit()
{
    if (tab.state() == vcl::DataSetState::Browse)
        return;
    const QString codigo = TiraMask(dbEdtCodigo->fieldText()).trimmed();
    if (!codigo.isEmpty())
        tab.fieldByName(c("CODIGO")).setValue(Strzero(codigo, 5));
}

void TfrmConfigIntegTxtCad::abreCampo(bool novo)
{
    TfrmConfigIntegTxtDlgAux dialogo(this);
    dialogo.DefineLinha(tabConfig, novo);
    dialogo.Prepara(dbEdtDescricao->text().trimmed());
    dialogo.exec();
}

bool TfrmConfigIntegTxtCad::bbtnOkClick()
{
    dbEdtCodigoExit();
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (TiraMask(dbEdtCodigo->fieldText()).trimmed().isEmpty())
        SetaErroBotaoOk(erros, c("Código."), -1, dbEdtCodigo);
    if (dbEdtDescricao->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, c("Título da Integração."), -1, dbEdtDescricao);
    if (dbCbVariavel->currentIndex() < 0)
        SetaErroBotaoOk(erros, c("Campos Variáveis."), -1, dbCbVariavel);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return false;
    return TfrmPadraoCad::bbtnOkClick();
}
