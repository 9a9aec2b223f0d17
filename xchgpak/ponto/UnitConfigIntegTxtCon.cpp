#include "ponto/UnitConfigIntegTxtCon.h"

#include <QRadioButton>

#include "controls/DBGrid.h"
#include "ponto/UnitConfigIntegTxtCad.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmConfigIntegTxtCon, "Configuração Integração TXT", Arquivos);

namespace {
QString c(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

TfrmConfigIntegTxtCon::TfrmConfigIntegTxtCon(QWidget* parent) : TfrmPadraoCon(parent)
{
    setWindowTitle(c("Configuração Integração TXT"));
    Datalink.SetSQL(TfrmConfigIntegTxtCad::SqlPadrao());
    Datalink.SetOrdem(c("CODIGO"));
    SetCadastro(TfrmConfigIntegTxtCad::SqlPadrao(), {c("CODIGO")});
    DataSetProvider.setUpdateTable(c("FP_LAYOUT_TXT"));
    DataSetProvider.setKeyFields(c("ID"));
    tab.addCalculatedField(c("VARIAVEL_TEXTO"), vcl::FieldType::String, 3);
    tab.onCalcFields = [](vcl::RecordSet& rs) {
        const QString v = rs.fieldByName(c("VARIAVEL")).asString().trimmed();
        rs.fieldByName(c("VARIAVEL_TEXTO")).setValue(v == c("S") ? c("SIM") : v == c("N") ? c("NÃO") : QString());
    };
    DefineColunasGrade({{c("CODIGO"), c("Código"), Qt::AlignCenter},
                        {c("DESCRICAO"), c("Descrição")},
                        {c("VARIAVEL_TEXTO"), c("Integ. Variável"), Qt::AlignCenter},
                        {c("SEPARADOR"), c("Separador"), Qt::AlignCenter}});
    // the calculated text comes after the selected columns: the grid puts it before the separator
    rxdbgrdConsulta->setColumns({c("CODIGO"), c("DESCRICAO"), c("VARIAVEL_TEXTO"), c("SEPARADOR")});
    rbtnCodigo->setText(c("&Código"));
    rbtnDesc->setText(c("&Descrição"));
    ConfiguraPesquisa({.estilo = EstiloPesquisa::Zeros,
                       .digitos = 5,
                       .colunaCodigo = c("CODIGO"),
                       .colunaDescricao = c("DESCRICAO"),
                       .tamanhoDescricao = 50});
    SemRelatorio();
}

TfrmPadraoCad* TfrmConfigIntegTxtCon::CriaCadastro() { return new TfrmConfigIntegTxtCad(this); }
