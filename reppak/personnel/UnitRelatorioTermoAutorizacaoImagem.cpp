#include "personnel/UnitRelatorioTermoAutorizacaoImagem.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/MaskEdit.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioTermoAutorizacaoImagem, "Termo de Autorização de Uso de Imagem", Documentos);

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
}  // namespace

TfrmRelatorioTermoAutorizacaoImagem::TfrmRelatorioTermoAutorizacaoImagem(QWidget* parent)
    : TfrmRelatorioSelecaoVias(s("Termo de Autorização de Uso de Imagem"), s("Qtd. Vias"), parent)
{
    lblDtRef->setText(s("Data de Referência"));
    dtRef->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    auto* linha = new QGridLayout;
    TMontador m(this, linha, nullptr);
    dtEmissao = Dica(comNome(new vcl::DateEdit(this), "dtEmissao"), s("Informe a data de Emissão"));
    Largura(dtEmissao, TMontador::LarguraData);
    m.poe(s("Data de Emissão"), dtEmissao);
    linha->setColumnStretch(2, 1);
    layoutCorpo()->addLayout(linha);
}

void TfrmRelatorioTermoAutorizacaoImagem::FormShow()
{
    TfrmRelatorioSelecaoVias::FormShow();
    dtEmissao->setDate(dtRef->date());
}

void TfrmRelatorioTermoAutorizacaoImagem::Valida(TErrosBotaoOk& erros)
{
    if (!dtEmissao->isValidDate())
        SetaErroBotaoOk(erros, s("Data de Emissão"), -1, dtEmissao);
}

QString TfrmRelatorioTermoAutorizacaoImagem::Statement(QVariantMap& valores) const
{
    Q_UNUSED(valores);  // the choice goes through the run's lists
    return QStringLiteral(
               "select T.CODIGO_EMPRESA, T.COD_FUNC, T.CODIGO_CC, T.NOME_EMPRESA, T.NOME_FUNCIONARIO, T.RG, T.CPF,"
               " T.DATA_ADMISSAO, T.CIDADE"
               " from TERMO_AUTORIZACAO_IMAGEM(:SO_CENTROS) T order by T.CODIGO_EMPRESA, ")
           + (ordenaCC() ? QStringLiteral("T.CODIGO_CC nulls first, ") : QString())
           + (ordemAlfabetica() ? QStringLiteral("T.NOME_FUNCIONARIO, T.COD_FUNC") : QStringLiteral("T.COD_FUNC, T.NOME_FUNCIONARIO"));
}

void TfrmRelatorioTermoAutorizacaoImagem::Variaveis(vcl::Report& relatorio) const
{
    relatorio.setVariable(QStringLiteral("dataEmissao"), dtEmissao->date());
}
