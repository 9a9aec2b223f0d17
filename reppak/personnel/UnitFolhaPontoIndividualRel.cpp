#include "personnel/UnitFolhaPontoIndividualRel.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/LookupComboBox.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"
#include "forms/UnitDocumento.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitMontador.h"
#include "impressao/UnitImpressao.h"
#include "personnel/UnitFaixasFuncionarioSADE.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"

FOLHA_REGISTRA_CLASSE(TfrmFolhaPontoIndividualRel, "Relatório de Folha de Ponto Individual", Documentos);

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

const char* const SQLEmpresas = "select EMP.ID, EMP.CODIGO from EMPRESAS_VIEW EMP where %1 order by EMP.CODIGO";

// The active persons of the ranges; a cost centre is joined only when it is a service taker, whose
// place then replaces the company's on the sheet.
const char* const SQLPessoas =
    "select F.TIPO, P.NOME_RED, F.CARTAO_PONTO, P.NUMERO_CARTEIRA, P.SERIE_CARTEIRA, P.UF_CARTEIRA,"
    " (select first 1 CAR.DESCRICAO from FP_FUNCIONARIO_SADE_SALARIO FSS join FP_CARGOS CAR on (CAR.ID = FSS.ID_CARGO)"
    "  where FSS.ID_FUNC_SADE = F.ID order by FSS.DATA desc) as FUNCAO,"
    " 'DAS ' || substring(cast(H.ENTRADA as varchar(13)) from 1 for 5)"
    "  || ' AS ' || substring(cast(H.INI_INTERVALO as varchar(13)) from 1 for 5)"
    "  || ' E DAS ' || substring(cast(H.FIM_INTERVALO as varchar(13)) from 1 for 5)"
    "  || ' AS ' || substring(cast(H.SAIDA as varchar(13)) from 1 for 5) as HORARIO,"
    " CC.TIPO_DOC as TIPO_DOC_CC, CC.NUM_DOC as NUM_DOC_CC, CC.NOME as NOME_CC, LOG1.ABREVIATURA as ABREVIATURA_CC,"
    " CC.ENDERECO as ENDERECO_ORIG_CC, CC.BAIRRO as BAIRRO_CC, CC.TOMADOR as TOMADOR_CC,"
    " EMP.TIPO_DOC as TIPO_DOC_EMP, EMP.NUM_DOC as NUM_DOC_EMP, EMP.NOME as NOME_EMP, LOG2.ABREVIATURA as ABREVIATURA_EMP,"
    " EMP.ENDERECO as ENDERECO_ORIG_EMP, EMP.NUMERO as NUMERO_EMP, EMP.BAIRRO as BAIRRO_EMP"
    " from FP_FUNCIONARIO_SADE F"
    " left outer join GE_PESSOAS P on (F.ID_PESSOAS = P.ID)"
    " left outer join FP_HORARIOS H on (F.ID_HORARIO_TRABALHO = H.ID)"
    " left outer join FP_CENTRO_CUSTO CC on ((F.ID_CENTRO_CUSTO = CC.ID) and (CC.TOMADOR = 'S'))"
    " left outer join GE_LOGRADOURO LOG1 on (CC.ID_LOGRADOURO = LOG1.ID)"
    " left outer join GE_EMPRESAS EMP on (F.ID_EMPRESA = EMP.ID)"
    " left outer join GE_LOGRADOURO LOG2 on (EMP.ID_LOGRADOURO = LOG2.ID)"
    " where F.DATA_DESLIGAMENTO is null and F.ID_EMPRESA = :EMP and (%1)"
    " order by F.TIPO, P.NOME_RED, F.CODIGO";

QString texto(const QVariant& v) { return v.toString().trimmed(); }

const QStringList ColunasCalculadas = {QStringLiteral("Endereco_EMP"), QStringLiteral("Endereco_CC"), QStringLiteral("CTPS"),
                                       QStringLiteral("DOCUMENTO"), QStringLiteral("NOME_EMPREGADOR"),
                                       QStringLiteral("ENDERECO_EMPREGADOR"), QStringLiteral("BAIRRO_EMPREGADOR")};

// The addresses and the booklet as the sheet prints them, and the employer block: the service
// taker's when the person works for one, else the company's.
QVariantList CamposCalculados(const vcl::ReportRow& p)
{
    auto campo = [&](const char* c) { return texto(p[QString::fromLatin1(c)]); };
    const QString enderecoEmp = campo("ABREVIATURA_EMP") + u' ' + campo("ENDERECO_ORIG_EMP") + QStringLiteral(", ") + campo("NUMERO_EMP");
    const QString enderecoCC = campo("ABREVIATURA_CC") + u' ' + campo("ENDERECO_ORIG_CC");
    const QString ctps = TfrmFolhaPontoIndividualRel::CTPS(campo("NUMERO_CARTEIRA"), campo("SERIE_CARTEIRA"), campo("UF_CARTEIRA"));
    if (campo("TOMADOR_CC") == QLatin1String("S"))
        return {enderecoEmp, enderecoCC, ctps, DocumentoFormatado(campo("TIPO_DOC_CC"), campo("NUM_DOC_CC")), campo("NOME_CC"),
                enderecoCC, campo("BAIRRO_CC")};
    return {enderecoEmp, enderecoCC, ctps, DocumentoFormatado(campo("TIPO_DOC_EMP"), campo("NUM_DOC_EMP")), campo("NOME_EMP"),
            enderecoEmp, campo("BAIRRO_EMP")};
}

}  // namespace

TfrmFolhaPontoIndividualRel::TfrmFolhaPontoIndividualRel(QWidget* parent) : TfrmFaixasRel(parent)
{
    setWindowTitle(s("Relatório de Folha de Ponto Individual"));
    lblTituloRelatorio->setText(s("Folha de Ponto Individual"));
    PoeFaixas();

    auto* datas = new QGridLayout;
    TMontador m(this, datas, nullptr);
    // the year is chosen with the month: a December sheet printed in January keeps its year
    mesAno = new TMesAnoReferencia(this, m, bbtnCancelRel);
    cboxMes = Dica(mesAno->cboxMes, s("Informe o mês em referência."));
    rxcedtAno = mesAno->rxcedtAno;
    datas->setColumnStretch(datas->columnCount(), 1);
    layoutCorpo()->addLayout(datas);
    mesAno->AnoAtual();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmFolhaPontoIndividualRel::FormShow()
{
    TfrmPadraoRel::FormShow();
}

QString TfrmFolhaPontoIndividualRel::Periodo(int mes, const QString& nomeMes, int ano)
{
    return QStringLiteral("DE 01 A %1 DE %2 DE %3").arg(QDate(ano, mes, 1).daysInMonth()).arg(nomeMes).arg(ano);
}

QString TfrmFolhaPontoIndividualRel::CTPS(const QString& numero, const QString& serie, const QString& uf)
{
    return (QStringLiteral("00000000") + numero.trimmed()).right(7) + u'/' + (QStringLiteral("00000") + serie.trimmed()).right(5)
           + u'/' + uf.trimmed();
}

void TfrmFolhaPontoIndividualRel::bbtnOkRelClick()
{
    if (!faixas->Valida(s("Código de Funcionário/SADE")) || !mesAno->ValidaAno())
        return;
    TBotaoDesabilitado ocupado(bbtnOkRel);
    vcl::Report relatorio;
    if (!CarregaModelo(relatorio, QStringLiteral(":/reports/FolhaPontoIndividualRel.json"), this))
        return;
    relatorio.setMemoText(QStringLiteral("MemoPERIODO"), Periodo(mesAno->Mes(), mesAno->NomeMes(), mesAno->Ano()));

    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    const TSQLCondicoes empresas = SQL_Empresa(QStringLiteral("EMP.ID"));
    vcl::Query qEmpresas(tr, QString::fromLatin1(SQLEmpresas).arg(empresas.texto()));
    empresas.aplica(qEmpresas);
    const TSQLCondicoes pessoas = faixas->Condicao(QStringLiteral("F"));
    vcl::Query qPessoas(tr, QString::fromLatin1(SQLPessoas).arg(pessoas.texto()));
    ImprimePorEmpresa(relatorio, vcl::ReportTable::fromQuery(qEmpresas), QStringLiteral("Empresas"), QStringLiteral("Pessoas"),
                      [&](const vcl::ReportRow& empresa) {
                          qPessoas.close();
                          pessoas.aplica(qPessoas);
                          qPessoas.setParam(QStringLiteral("EMP"), empresa.value(QStringLiteral("ID")));
                          std::shared_ptr<vcl::ReportTable> t = vcl::ReportTable::fromQuery(qPessoas);
                          CalculaCampos(t, ColunasCalculadas, CamposCalculados);
                          return t;
                      });
}
