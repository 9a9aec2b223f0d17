#include "personnel/UnitEtiquetasRel.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "calculo/UnitDireitosDoTipo.h"
#include "controls/LookupComboBox.h"
#include "controls/MaskEdit.h"
#include "core/UnitTrataErros.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "personnel/UnitFaixasFuncionarioSADE.h"
#include "personnel/UnitRolEtiquetas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE_TIPOS(TfrmEtiquetasRel, "Relatório de Etiquetas", Documentos,
                            {1, "Etiquetas - Cartão de ponto"}, {2, "Etiquetas - Contrato de Trabalho"},
                            {3, "Etiquetas - Opção de FGTS"}, {4, "Etiquetas - Contrato de Experiência"});

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

enum TipoEtiqueta { CartaoPonto = 1, ContratoTrabalho = 2, OpcaoFGTS = 3, ContratoExperiencia = 4 };

// The insured person's latest salary line.
const char* UltimoSalario = "(select max(S.DATA) from FP_FUNCIONARIO_SADE_SALARIO S where S.ID_FUNC_SADE = %1.ID)";

}  // namespace

TfrmEtiquetasRel::TfrmEtiquetasRel(QWidget* parent) : TfrmFaixasRel(parent)
{
    setWindowTitle(s("Relatório de Etiquetas"));
    QVBoxLayout* corpo = layoutCorpo();

    QHBoxLayout* faixasLinha = PoeFaixas();
    grpCarreiras = comNome(new QGroupBox(s(" Carreiras "), this), "grpCarreiras");
    auto* carreiras = new QVBoxLayout(grpCarreiras);
    cboxQuantidade = Dica(comNome(new QComboBox(grpCarreiras), "cboxQuantidade"), s("Quantidade de Carreiras (Colunas)."));
    carreiras->addWidget(cboxQuantidade);
    carreiras->addStretch();
    faixasLinha->addWidget(grpCarreiras);

    auto* datas = new QGridLayout;
    TMontador m(this, datas, nullptr);
    mesAno = new TMesAnoReferencia(this, m, bbtnCancelRel);
    lblMes = mesAno->lblMes;
    cboxMes = mesAno->cboxMes;
    lblAno = mesAno->lblAno;
    rxcedtAno = mesAno->rxcedtAno;
    rxcedtAno->setEnabled(false);
    dedtReferencia = comNome(new vcl::DateEdit(this), "dedtReferencia");
    Largura(dedtReferencia, TMontador::LarguraData);
    lblReferencia = m.rotulo(s("Data Referência"), "lblReferencia");
    m.poe(lblReferencia, dedtReferencia);
    corpo->addLayout(datas);

    rgModeloEtiquetaCartaoPonto = comNome(new vcl::RadioGroup(this), "rgModeloEtiquetaCartaoPonto");
    rgModeloEtiquetaCartaoPonto->setTitle(s(" Modelo da Etiqueta "));
    rgModeloEtiquetaCartaoPonto->setItems({s("81 x 36,5"), s("89 x 23")});
    rgModeloEtiquetaCartaoPonto->setItemIndex(0);
    corpo->addWidget(rgModeloEtiquetaCartaoPonto);

    dtm = new TdtmRolEtiquetas(this);
}

void TfrmEtiquetasRel::FormShow()
{
    TfrmPadraoRel::FormShow();
    const int tipo = TagDoFormulario(this);
    if (tipo < CartaoPonto || tipo > ContratoExperiencia)
        return;
    static const char* titulos[] = {"Cartão de ponto", "Contrato de Trabalho", "Opção de FGTS", "Contrato de Experiência"};
    lblTituloRelatorio->setText(s(titulos[tipo - 1]));
    cboxQuantidade->clear();
    for (int i = 1; i <= (tipo == CartaoPonto ? 4 : 3); ++i)
        cboxQuantidade->addItem(QString::number(i));
    cboxQuantidade->setCurrentIndex(0);
    const bool mes = tipo == CartaoPonto;
    lblMes->setEnabled(mes);
    cboxMes->setEnabled(mes);
    const bool referencia = tipo == ContratoExperiencia;
    lblReferencia->setEnabled(referencia);
    dedtReferencia->setEnabled(referencia);
    rgModeloEtiquetaCartaoPonto->setVisible(tipo == CartaoPonto);
    if (tipo == CartaoPonto) {
        lblAno->setEnabled(true);
        rxcedtAno->setEnabled(true);
        mesAno->AnoAtual();
    }
    if (tipo == ContratoExperiencia) {
        faixas->grpSADE->setEnabled(false);
        dedtReferencia->setDate(QDate::currentDate());
    }
}

void TfrmEtiquetasRel::bbtnOkRelClick()
{
    if (!faixas->Valida(s("Código de Funcionário e/ou S.A.D.E.")))
        return;
    const int tipo = TagDoFormulario(this);
    if (tipo == CartaoPonto && !mesAno->ValidaAno())
        return;
    if (tipo < CartaoPonto || tipo > ContratoExperiencia)
        return;
    TBotaoDesabilitado ocupado(bbtnOkRel);
    dtm->MesItem = cboxMes->currentText();
    dtm->Ano = rxcedtAno->text().trimmed();
    dtm->DataReferencia = dedtReferencia->editText().replace(QLatin1Char('/'), QLatin1Char('.'));
    // the data are closed after the print, whatever way it ends
    struct Fecha {
        TdtmRolEtiquetas* d;
        ~Fecha() { d->Fecha(); }
    } fecha{dtm};
    switch (tipo) {
    case CartaoPonto: Etiq_CartaoPonto(); break;
    case ContratoTrabalho: Etiq_ContratoTrabalho(); break;
    case OpcaoFGTS: Etiq_OpcaoFGTS(); break;
    case ContratoExperiencia: Etiq_ContratoExperiencia(); break;
    }
}

void TfrmEtiquetasRel::Etiq_CartaoPonto()
{
    const TSQLCondicoes empresas = SQL_Empresa(QStringLiteral("EMP.ID"));
    dtm->IBQueryRolCartaoPonto.Define(
        QStringLiteral("select EMP.ID, EMP.NOME, LOG.ABREVIATURA, EMP.ENDERECO, EMP.NUMERO, EMP.COMPLEMENTO,"
                       " EMP.TIPO_DOC, EMP.NUM_DOC, CNAE.CODIGO as CNAE_CODIGO"
                       " from GE_EMPRESAS EMP"
                       " left outer join FP_CNAE CNAE on (EMP.ID_CNAE = CNAE.ID)"
                       " left outer join GE_CIDADES CID on (EMP.ID_CIDADE = CID.ID)"
                       " left outer join GE_LOGRADOURO LOG on (EMP.ID_LOGRADOURO = LOG.ID)"
                       " where ")
            + empresas.texto() + QStringLiteral(" order by EMP.CODIGO"),
        empresas);

    // the first day of the month: admitted by then and not dismissed by then
    const QDate primeiroDia(dtm->Ano.toInt(), dtm->MesItem.left(2).toInt(), 1);
    TSQLCondicoes pessoas = faixas->Condicao(QStringLiteral("F"));
    pessoas.e(QStringLiteral("F.ID_EMPRESA = :EMP"));
    pessoas.e(QStringLiteral("F.DATA_DESLIGAMENTO is null or F.DATA_DESLIGAMENTO > :PRIMEIRO_DIA"),
              {{QStringLiteral("PRIMEIRO_DIA"), primeiroDia}});
    pessoas.e(QStringLiteral("F.DATA_ADMISSAO <= :PRIMEIRO_DIA"));
    // only the kinds that keep working hours have a time card
    pessoas.e(CondicaoTiposSADE(QStringLiteral("F.TIPO_SADE")),
              {{QStringLiteral("TIPOS_SADE"), TiposSADEQue([](const TDireitosDoTipo& d) { return d.CartaoDePonto; })}});
    dtm->IBQueryRolCartaoPontoDetalhe.Define(
        QStringLiteral(
            "select P.NOME, F.CODIGO, F.CARTAO_PONTO, P.NUMERO_CARTEIRA, P.SERIE_CARTEIRA, P.UF_CARTEIRA,"
            " (select CAR.NOME from FP_FUNCIONARIO_SADE_SALARIO FSS join FP_CARGOS CAR on (CAR.ID = FSS.ID_CARGO)"
            "  where FSS.ID_FUNC_SADE = F.ID and FSS.DATA = %1) as FUNCAO,"
            " substring(cast(H.ENTRADA as varchar(13)) from 1 for 5) || '-'"
            "  || substring(cast(H.INI_INTERVALO as varchar(13)) from 1 for 5) || ' / '"
            "  || substring(cast(H.FIM_INTERVALO as varchar(13)) from 1 for 5) || '-'"
            "  || substring(cast(H.SAIDA as varchar(13)) from 1 for 5) as HORARIO,"
            " case H.DIA_DESC when '1' then '1-Domingo' when '2' then '2-Segunda-Feira' when '3' then '3-Terca-Feira'"
            "  when '4' then '4-Quarta-Feira' when '5' then '5-Quinta-Feira' when '6' then '6-Sexta-Feira'"
            "  when '7' then '7-Sabado' when '8' then '8-Sabado/Domingo' when '9' then '9-Variavel' end as DESCANSO,"
            " LOG.ABREVIATURA, CC.ENDERECO, CC.BAIRRO, CC.TOMADOR"
            " from FP_FUNCIONARIO_SADE F"
            " left outer join GE_PESSOAS P on (F.ID_PESSOAS = P.ID)"
            " left outer join FP_HORARIOS H on (F.ID_HORARIO_TRABALHO = H.ID)"
            " left outer join FP_CENTRO_CUSTO CC on (F.ID_CENTRO_CUSTO = CC.ID)"
            " left outer join GE_LOGRADOURO LOG on (CC.ID_LOGRADOURO = LOG.ID)"
            " where %2 order by F.TIPO, P.NOME, F.ID_EMPRESA")
            .arg(QString::fromLatin1(UltimoSalario).arg(QLatin1String("F")), pessoas.texto()),
        pessoas);
    ImprimeDados(dtm->AbreCartaoPonto(), dtm->frxReportRolCartaoPonto, &dtm->frxReportRolCartaoPontoMatricial);
}

void TfrmEtiquetasRel::Etiq_ContratoTrabalho()
{
    TSQLCondicoes c(CondicaoTiposSADE(QStringLiteral("FUN.TIPO_SADE")),
                    {{QStringLiteral("TIPOS_SADE"), TiposSADEQue([](const TDireitosDoTipo& d) { return d.VinculoDeEmprego; })}});
    c.e(faixas->Condicao(QStringLiteral("FUN")));
    c.e(SQL_Empresa(QStringLiteral("EMP.ID")));
    dtm->IBQueryRolContrTrab.Define(
        QStringLiteral(
            "select EMP.NOME, EMP.TIPO_DOC, EMP.NUM_DOC, LOG.ABREVIATURA, EMP.ENDERECO, EMP.NUMERO, EMP.BAIRRO,"
            " CID.NOME as CIDADE, CID.UF, FUN.DATA_ADMISSAO, FUN.LIVRO_FOLHA, FUN.NUM_FICHA,"
            " CAR.NOME as FUNCAO, CBO.CODIGO as CBO,"
            " case FSS.ORIGEM_SALARIO when '1' then FSS.VALOR"
            "  when '2' then (select SAL.VALOR from FP_SALARIOS SAL where SAL.ID_CARGO = FSS.ID_CARGO and SAL.DATA ="
            "   (select max(S2.DATA) from FP_SALARIOS S2 where S2.ID_CARGO = FSS.ID_CARGO)) end as VALOR_SALARIO,"
            " TSAL.CODIGO as TIPO_SALARIO, FUN.JORNADA_SEMANAL, FUN.QUANTIDADE_SEMANAS"
            " from GE_EMPRESAS EMP"
            " left outer join FP_FUNCIONARIO_SADE FUN on (EMP.ID = FUN.ID_EMPRESA)"
            " left outer join GE_LOGRADOURO LOG on (EMP.ID_LOGRADOURO = LOG.ID)"
            " left outer join GE_CIDADES CID on (EMP.ID_CIDADE = CID.ID)"
            " left outer join FP_FUNCIONARIO_SADE_SALARIO FSS on (FSS.ID_FUNC_SADE = FUN.ID and FSS.DATA = %1)"
            " left outer join FP_CARGOS CAR on (FSS.ID_CARGO = CAR.ID)"
            " left outer join FP_CBO CBO on (CAR.CBO = CBO.ID)"
            " left outer join GE_HELP TSAL on (FSS.ID_TIPO_SALARIO = TSAL.ID)"
            " where %2 order by EMP.CODIGO, FUN.CODIGO")
            .arg(QString::fromLatin1(UltimoSalario).arg(QLatin1String("FUN")), c.texto()),
        c);
    ImprimeDados(dtm->AbreContrTrab(), dtm->frxReportRolContrTrab, &dtm->frxReportRolContrTrabMatricial);
}

void TfrmEtiquetasRel::Etiq_OpcaoFGTS()
{
    TSQLCondicoes c = SQL_Empresa(QStringLiteral("EMP.ID"));
    c.e(faixas->Condicao(QStringLiteral("FU")));
    c.e(CondicaoTiposSADE(QStringLiteral("FU.TIPO_SADE")),
        {{QStringLiteral("TIPOS_SADE"), TiposSADEQue([](const TDireitosDoTipo& d) { return d.FGTS == TFGTSDoTipo::Empregado; })}});
    dtm->IBQueryRolOpcaoFGTS.Define(
        QStringLiteral("select EMP.NOME, FU.DATA_OPC_FGTS, BA.CODIGO || '-' || BA.NOME as BANCO,"
                       " AG.CODIGO || '-' || AG.DESCRICAO as AGENCIA, CID.NOME as NOME_CIDADE, CID.UF"
                       " from GE_EMPRESAS EMP"
                       " left outer join FP_FUNCIONARIO_SADE FU on (EMP.ID = FU.ID_EMPRESA)"
                       " left outer join GE_AGENCIAS AG on (FU.ID_AGENCIA = AG.ID)"
                       " left outer join GE_BANCOS BA on (AG.ID_BANCO = BA.ID)"
                       " left outer join GE_CIDADES CID on (AG.ID_CIDADE = CID.ID)"
                       " where ")
            + c.texto() + QStringLiteral(" order by EMP.CODIGO, FU.CODIGO"),
        c);
    ImprimeDados(dtm->AbreOpcaoFGTS(), dtm->frxReportRolOpcaoFGTS, &dtm->frxReportRolOpcaoFGTSMatricial);
}

void TfrmEtiquetasRel::Etiq_ContratoExperiencia()
{
    // no experience term is stored blank or "0 ": both count as none
    const QString dias = QStringLiteral("coalesce(cast(nullif(trim(FUN.DIAS_CONTR_EXP1), '') as integer), 0)");
    TSQLCondicoes c = SQL_Empresa(QStringLiteral("EMP.ID"));
    c.e(faixas->CondicaoFuncionarios(QStringLiteral("FUN")));
    c.e(CondicaoTiposSADE(QStringLiteral("FUN.TIPO_SADE")),
        {{QStringLiteral("TIPOS_SADE"), TiposSADEQue([](const TDireitosDoTipo& d) { return d.VinculoDeEmprego; })}});
    c.e(dias + QStringLiteral(" > 0"));
    c.e(QStringLiteral("FUN.DATA_DESLIGAMENTO is null or FUN.DATA_DESLIGAMENTO > :DATA_REF"),
        {{QStringLiteral("DATA_REF"), dedtReferencia->date()}});
    c.e(QStringLiteral("FUN.DATA_ADMISSAO = :DATA_REF"));
    dtm->IBQueryRolContExp.Define(
        QStringLiteral("select CID.NOME as CIDADE, FUN.DATA_ADMISSAO, FUN.DIAS_CONTR_EXP1,"
                       " cast(FUN.DATA_ADMISSAO + %1 as date) as FINAL_EXP1"
                       " from GE_EMPRESAS EMP"
                       " left outer join GE_CIDADES CID on (EMP.ID_CIDADE = CID.ID)"
                       " left outer join FP_FUNCIONARIO_SADE FUN on (EMP.ID = FUN.ID_EMPRESA)"
                       " where %2 order by EMP.CODIGO, FUN.CODIGO")
            .arg(dias, c.texto()),
        c);
    ImprimeDados(dtm->AbreContExp(), dtm->frxReportRolContExp, &dtm->frxReportRolContExpMatricial);
}
