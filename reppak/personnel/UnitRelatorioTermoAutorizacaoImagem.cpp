/*
 * Prints an image-use authorisation for each row a stored procedure gives for the selection. The
 * base runs the print and calls back here: Valida checks the issue date, Variaveis passes it to
 * the template, Statement gives the query and CompletaLinhas adds a ready-made phrase with the
 * company's document. The reference date sets the issue date whenever the form is shown.
 */
#include "personnel/UnitRelatorioTermoAutorizacaoImagem.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/MaskEdit.h"
#include "forms/UnitDocumento.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioTermoAutorizacaoImagem, "Termo de Autorização de Uso de Imagem", Documentos);

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
}  // namespace

TfrmRelatorioTermoAutorizacaoImagem::TfrmRelatorioTermoAutorizacaoImagem(QWidget* parent)
    : TfrmRelatorioSelecaoVias(s("Termo de Autorização de Uso de Imagem"), s("Qtd. Vias"), parent)
{
    lblDtRef->setText(s("Data de Referência"));
    dtRef = DataNoLugarDoMes();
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
    // The base goes first, so the issue date starts from the reference date it leaves; a date
    // typed at an earlier showing is replaced.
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
    // The left join keeps a person whose company has no GE_EMPRESAS row; TIPO_DOC and NUM_DOC are
    // then null and the phrase stays empty.
    return QStringLiteral(
               "select T.CODIGO_EMPRESA, T.COD_FUNC, T.CODIGO_CC, T.NOME_EMPRESA, T.NOME_FUNCIONARIO, T.RG, T.CPF,"
               " T.DATA_ADMISSAO, T.CIDADE, E.TIPO_DOC, E.NUM_DOC"
               " from TERMO_AUTORIZACAO_IMAGEM(:SO_CENTROS) T"
               " left join GE_EMPRESAS E on E.CODIGO = T.CODIGO_EMPRESA order by T.CODIGO_EMPRESA, ")
           + (ordenaCC() ? QStringLiteral("T.CODIGO_CC nulls first, ") : QString())
           + (ordemAlfabetica() ? QStringLiteral("T.NOME_FUNCIONARIO, T.COD_FUNC") : QStringLiteral("T.COD_FUNC, T.NOME_FUNCIONARIO"));
}

void TfrmRelatorioTermoAutorizacaoImagem::CompletaLinhas(vcl::ReportTable& linhas)
{
    // the employer the worker authorises, named by its registration as well
    const QStringList colunas = linhas.columns();
    const int tipo = colunas.indexOf(QStringLiteral("TIPO_DOC"));
    const int numero = colunas.indexOf(QStringLiteral("NUM_DOC"));
    // The new column goes last, so the indexes taken above stay valid and each row needs just one
    // value appended, even an empty one, to match the columns.
    linhas.setColumns(colunas + QStringList{QStringLiteral("DOC_EMPRESA")});
    const std::pair<const char*, const char*> tipos[] = {{"1", "CPF"}, {"2", "CEI"}, {"3", "CNPJ"}};
    for (QVariantList& l : linhas.rows()) {
        const QString t = l[tipo].toString().trimmed();
        const QString n = l[numero].toString().trimmed();
        QString doc;
        // Type 3 with a number gives ", inscrita no CNPJ sob o nº " and the masked number. The
        // leading comma belongs to the phrase, so an unknown type or an empty number leaves
        // nothing behind.
        for (const auto& [valor, nome] : tipos)
            if (t == QLatin1String(valor) && !n.isEmpty())
                doc = QStringLiteral(", inscrita no %1 sob o nº %2").arg(QLatin1String(nome), DocumentoFormatado(t, n));
        l << doc;
    }
}

void TfrmRelatorioTermoAutorizacaoImagem::Variaveis(vcl::Report& relatorio) const
{
    relatorio.setVariable(QStringLiteral("dataEmissao"), dtEmissao->date());
}
