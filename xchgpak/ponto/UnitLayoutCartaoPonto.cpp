#include "ponto/UnitLayoutCartaoPonto.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "forms/UnitFuncoesForm.h"
#include "impressao/UnitImpressao.h"
#include "ponto/UnitCartaoPonto.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"

FOLHA_REGISTRA_CLASSE(TfrmLayoutCartaoPonto, "Layout do Cartão de Ponto", Arquivos);

namespace {
QString c(const char* texto) { return QString::fromUtf8(texto); }

QString linhas(const std::vector<const char*>& textos)
{
    QStringList l;
    for (const char* t : textos)
        l << c(t);
    return l.join(u'\n');
}
}  // namespace

TfrmLayoutCartaoPonto::TfrmLayoutCartaoPonto(QWidget* parent) : TfrmPadraoSelecaoEmpresaFila(parent)
{
    setWindowTitle(c("Layout do Cartão de Ponto"));
    lblTituloRelatorio->setText(c("Layout do Cartão de Ponto"));
    grpEmpresa->setVisible(false);
    bbtnOkRel->setText(c("&Imprimir"));
}

void TfrmLayoutCartaoPonto::FormShow()
{
    TfrmPadraoSelecaoEmpresaFila::FormShow();
    bbtnOkRel->setFocus();
}

void TfrmLayoutCartaoPonto::bbtnOkRelClick()
{
    vcl::Report relatorio;
    if (!CarregaModelo(relatorio, c(":/reports/LayoutCartaoPonto.json"), this))
        return;
    auto campos = std::make_shared<vcl::ReportTable>(
        QStringList{c("CAMPO"), c("INICIO"), c("FIM"), c("TAMANHO"), c("TIPO"), c("DESCRICAO")});
    for (const TCampoCartaoPonto& campo : LayoutCartaoPonto())
        campos->append({c(campo.campo), campo.inicio, campo.fim, campo.tamanho(), QString(QLatin1Char(campo.tipo)),
                        linhas(campo.descricao)});
    relatorio.setDataSource(c("Campos"), campos);
    relatorio.setVariable(c("Observacao"), ObservacaoLayoutCartaoPonto().join(u'\n'));
    ProcessPreview(relatorio, nullptr, true);
}
