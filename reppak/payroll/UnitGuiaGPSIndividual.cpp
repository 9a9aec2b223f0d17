#include "payroll/UnitGuiaGPSIndividual.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "core/Currency.h"
#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"
#include "helpers/UnitListaIds.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitMontador.h"
#include "impressao/UnitImpressao.h"
#include "payroll/UnitGuiaGPSFolha.h"
#include "registry/ClassRegistry.h"
#include "registry/NomesDoFormulario.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"

FOLHA_REGISTRA_CLASSE(TfrmGuiaGPSIndividual, "GPS Individual", Relatorios);
FOLHA_NOMES_DO_FORMULARIO(TfrmGuiaGPSIndividual, "Guia da Previdência Social individual");

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

}  // namespace

TfrmGuiaGPSIndividual::TfrmGuiaGPSIndividual(QWidget* parent) : TfrmPadraoSelecaoEmpFilaCCFunc(parent)
{
    setWindowTitle(s("GPS Individual"));
    lblTituloRelatorio->setText(s("GPS Individual"));

    tabGuia.addField(QStringLiteral("TIPO_FOLHA"), vcl::FieldType::String, 1);
    tabGuia.addField(QStringLiteral("VENC_GUIA"), vcl::FieldType::String, 1);
    tabGuia.addField(QStringLiteral("OBSERVACAO"), vcl::FieldType::String, 60);
    tabGuia.createDataSet();
    tabGuia.append();
    tabGuia.post();

    // the kind of payroll stands for the payment kinds; a person's guide is not split
    gbTipoPgto->setVisible(false);
    gbCentroCusto->setVisible(false);
    pnlOrdem->setVisible(false);
    gbFuncionarios->setTitle(s("  S.A.D.E."));
    ComboEditSelecaoFuncionario->setStatusTip(s("Seleção de S.A.D.E.|Informe o S.A.D.E."));

    auto* gbGuia = comNome(new QGroupBox(s("Guia"), this), "gbGuia");
    {
        auto* g = new QGridLayout(gbGuia);
        TMontador m(gbGuia, nullptr, &tabGuia);
        ComBoxFolha = m.combo("ComBoxFolha", QStringLiteral("TIPO_FOLHA"), {s("1 -  MENSAL"), s("2 -  13º SALÁRIO"), s("3 -  AMBOS")},
                              {"0", "1", "2"});
        ComboBoxVencGuia = m.combo("ComboBoxVencGuia", QStringLiteral("VENC_GUIA"), {s("1 -  SIM"), s("2 -  NÃO")}, {"0", "1"});
        EditObserv = m.edit("EditObserv", QStringLiteral("OBSERVACAO"), 60);
        auto* gbFolha = comNome(new QGroupBox(s(" Tipo de Folha "), gbGuia), "gbFolha");
        (new QGridLayout(gbFolha))->addWidget(ComBoxFolha, 0, 0);
        gbVencGuia = comNome(new QGroupBox(s("  Pago no vencimento  "), gbGuia), "gbVencGuia");
        (new QGridLayout(gbVencGuia))->addWidget(ComboBoxVencGuia, 0, 0);
        g->addWidget(gbFolha, 0, 0);
        g->addWidget(gbVencGuia, 0, 1);
        auto* lblObserv = comNome(new QLabel(s("Observação"), gbGuia), "lblObserv");
        lblObserv->setBuddy(EditObserv);
        g->addWidget(lblObserv, 1, 0);
        g->addWidget(EditObserv, 1, 1, 1, 2);
        g->setColumnStretch(2, 1);
    }
    layoutCorpo()->insertWidget(0, gbGuia);
}

void TfrmGuiaGPSIndividual::FormShow()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::FormShow();
}

QString TfrmGuiaGPSIndividual::pagamentos() const
{
    switch (ComBoxFolha->currentIndex()) {
    case 0: return QStringLiteral("1090|");
    case 1: return QStringLiteral("1093|");
    case 2: return QStringLiteral("1090|1093|");
    default: return QString();
    }
}

bool TfrmGuiaGPSIndividual::SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& d)
{
    tabGuia.checkBrowseMode();
    const auto recusa = [this](const char* texto, QWidget* controle) {
        MessageBox(s(texto), QApplication::applicationName(), TMsgIcone::Informacao, mbOK, mbOK, this);
        controle->setFocus();
        return false;
    };
    if (EmpresasClientDataSet.empty())
        return recusa(rbSelecaoFila->isChecked() ? "Informe a fila.!" : "Informe a empresa.!", ComboEditSelecaoEmpresaFila);
    if (ComBoxFolha->currentIndex() < 0)
        return recusa("Informe tipo de folha.!", ComBoxFolha);
    TfrmPadraoSelecaoEmpFilaCCFunc::SelecaoFuncionarioLoadParams(d);
    d.Pagamentos = pagamentos();
    d.Tipos = QStringLiteral("1|2|3|");
    d.Complemento = QStringLiteral("N");
    d.Seq = QStringLiteral("%");
    return true;
}

bool TfrmGuiaGPSIndividual::SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& d)
{
    TfrmPadraoSelecaoEmpFilaCCFunc::SelecaoCentroCustoLoadParams(d);
    d.Pagamentos = pagamentos();
    d.Complemento = QStringLiteral("N");
    d.Seq = QStringLiteral("%");
    return true;
}

bool TfrmGuiaGPSIndividual::SemGuiaDomestica(vcl::ReportTable& Guias, const QDate& Competencia)
{
    // from competence 10/2015 the domestic worker's INSS, FGTS and IRRF are paid on the eSocial's
    // DAE (LC 150/2015 arts. 34-35): the individual GPS of code 1600 is no longer issued
    if (Competencia < QDate(2015, 10, 1))
        return true;
    const QStringList colunas = Guias.columns();
    const int iPagamento = int(colunas.indexOf(QStringLiteral("CODIGO_PAGAMENTO")));
    const int iCodigo = int(colunas.indexOf(QStringLiteral("COD_FUNC"))), iNome = int(colunas.indexOf(QStringLiteral("NOME_SADE")));
    QStringList domesticos;
    std::vector<QVariantList> outras;
    for (const QVariantList& linha : Guias.rows()) {
        if (linha.value(iPagamento).toString().trimmed() != QLatin1String("1600")) {
            outras.push_back(linha);
            continue;
        }
        const QString quem = linha.value(iCodigo).toString().trimmed() + u'-' + linha.value(iNome).toString().trimmed();
        if (!domesticos.contains(quem))
            domesticos << quem;
    }
    if (domesticos.isEmpty())
        return true;
    MessageBox(s("A GPS do empregado doméstico (código 1600) não é emitida para a competência %1: desde 10/2015 o "
                 "doméstico recolhe pelo DAE do eSocial (LC 150/2015 arts. 34 e 35).\n%2")
                   .arg(Competencia.toString(QStringLiteral("MM/yyyy")), domesticos.join(u'\n')),
               QApplication::applicationName(), TMsgIcone::Informacao, mbOK, mbOK, this);
    Guias.rows() = std::move(outras);
    return !Guias.rows().empty();
}

void TfrmGuiaGPSIndividual::bbtnOkRelClick()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::bbtnOkRelClick();
    tabGuia.checkBrowseMode();
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    ValidaSelecao(erros, false, QString());
    if (ComBoxFolha->currentIndex() < 0)
        SetaErroBotaoOk(erros, s("Tipo Folha."), -1, ComBoxFolha);
    if (FuncionariosClientDataSet.empty())
        SetaErroBotaoOk(erros, s("S.A.D.E."), -1, ComboEditSelecaoFuncionario);
    if (ComboBoxVencGuia->currentIndex() < 0)
        SetaErroBotaoOk(erros, s("Pago no vencimento."), -1, ComboBoxVencGuia);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;

    // One guide per person and company: the month's INSS is the person's whole, whatever the
    // sequences of its movement. The chosen persons' ids go in the transaction's list.
    const TSQLCondicoes condicao = CondicaoFuncionarios(QStringLiteral("dados_guia_gpsindividual.id"));
    const TPeriodoIniFin periodo = get_Periodo();
    vcl::Transaction transacao(GlobalDataModule.IBGeral);
    transacao.setReadOnly(true);
    PreencheLista(transacao, QStringLiteral("FUNCIONARIOS"), Ids(FuncionariosClientDataSet, QStringLiteral("ID_FUNCIONARIO")));
    vcl::Query q(transacao,
                 QStringLiteral("select distinct nome_sade, log_sade, end_sade, ddd, telefone, cidade, sigla, cep, codigo_pagamento,"
                                " id, id_empresa, cod_func, pis, insc_inss,"
                                " (select valor_inss from soma_valores_gpsindividual(dados_guia_gpsindividual.id, :data_ini,"
                                " :data_fim, :tipo_folha, dados_guia_gpsindividual.id_empresa)) as valor_guia"
                                " from dados_guia_gpsindividual(:data_ini, :data_fim) where ")
                     + condicao.texto());
    q.setParam(QStringLiteral("DATA_INI"), periodo.Inicio);
    q.setParam(QStringLiteral("DATA_FIM"), periodo.Fim);
    q.setParam(QStringLiteral("TIPO_FOLHA"), QString::number(ComBoxFolha->currentIndex()));
    condicao.aplica(q);
    tabGPSIndividual = vcl::ReportTable::fromQuery(q);
    if (tabGPSIndividual->rowCount() == 0) {
        MessageBox(s("Não há dados compatíveis com a opção informada !"), QApplication::applicationName(), TMsgIcone::Informacao,
                   mbOK, mbOK, this);
        return;
    }

    const QStringList colunas = tabGPSIndividual->columns();
    if (!SemGuiaDomestica(*tabGPSIndividual, periodo.Inicio))
        return;
    // a guide of 29,00 or less is held back; its person is named once
    const int iValor = int(colunas.indexOf(QStringLiteral("VALOR_GUIA"))), iId = int(colunas.indexOf(QStringLiteral("ID")));
    const int iCodigo = int(colunas.indexOf(QStringLiteral("COD_FUNC"))), iNome = int(colunas.indexOf(QStringLiteral("NOME_SADE")));
    const vcl::Currency minimo = vcl::Currency::fromInt(29);
    GuiasImpressas = std::make_shared<vcl::ReportTable>(colunas);
    TErrosBotaoOk baixos = InicializaErroBotaoOk();
    QVariant anterior;
    for (const QVariantList& linha : tabGPSIndividual->rows()) {
        if (linha.value(iValor).value<vcl::Currency>() > minimo) {
            GuiasImpressas->append(linha);
            continue;
        }
        if (linha.value(iId) != anterior)
            SetaErroBotaoOk(baixos, linha.value(iCodigo).toString().trimmed() + u'-' + linha.value(iNome).toString().trimmed(), -1,
                            nullptr);
        anterior = linha.value(iId);
    }
    if (!baixos.vazia()
        && ExibeAlertaGenerico(baixos.quantidade() == 1 ? s("O seguinte SADE tem valor de GPS menor que R$29,00")
                                                        : s("Os seguintes SADE tem valor de GPS menor que R$29,00"),
                               baixos, this))
        GuiasImpressas->rows() = tabGPSIndividual->rows();
    if (GuiasImpressas->rowCount() == 0
        || !ConfirmaSemEndereco(SemEndereco(*GuiasImpressas, QStringLiteral("END_SADE"), QStringLiteral("COD_FUNC"),
                                            QStringLiteral("NOME_SADE")),
                                this))
        return;

    vcl::Report relatorio;
    if (!CarregaModelo(relatorio, QStringLiteral(":/reports/GuiaGPSIndividual.json"), this))
        return;
    RegistraFormataSalario(relatorio);
    relatorio.setVariable(QStringLiteral("Observacao"), EditObserv->text());
    relatorio.setVariable(QStringLiteral("VencGuia"), QString::number(ComboBoxVencGuia->currentIndex()));
    relatorio.setVariable(QStringLiteral("Competencia"), MesReferencia());
    relatorio.setDataSource(QStringLiteral("frxDBDatasetGPSIndividual"), GuiasImpressas);
    ProcessPreview(relatorio, nullptr, true);
}
