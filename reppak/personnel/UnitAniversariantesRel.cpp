#include "personnel/UnitAniversariantesRel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/LookupComboBox.h"
#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "impressao/UnitImpressao.h"
#include "personnel/UnitFaixasFuncionarioSADE.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"

FOLHA_REGISTRA_CLASSE(TfrmAniversariantesRel, "Relatório de Aniversariantes", Documentos);

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

}  // namespace

TfrmAniversariantesRel::TfrmAniversariantesRel(QWidget* parent) : TfrmFaixasRel(parent)
{
    setWindowTitle(s("Relatório de Aniversariantes"));
    lblTituloRelatorio->setText(s("Aniversariantes"));
    QVBoxLayout* corpo = layoutCorpo();

    auto* mes = new QGridLayout;
    TMontador m(this, mes, nullptr);
    cboxMes = Dica(comNome(new QComboBox(this), "cboxMes"), s("Informe o mês em referência."));
    cboxMes->addItems(MesesReferencia());
    m.poe(s("Mês Referência"), cboxMes);
    mes->setColumnStretch(2, 1);
    corpo->addLayout(mes);

    PoeFaixas();

    auto* opcoes = new QHBoxLayout;
    rgImprimirDemitidos = GrupoOpcoes(this, "rgImprimirDemitidos", s(" Imprimir Demitidos "), {s("Sim"), s("Não")}, 1);
    rgOrdemImpressao = GrupoOpcoes(this, "rgOrdemImpressao", s(" Ordem de Impressão "), {s("Data"), s("Nome"), s("Código")}, 0);
    rgSepararFuncSADE = GrupoOpcoes(this, "rgSepararFuncSADE", s(" Separar Funcionário / SADE "), {s("Sim"), s("Não")}, 1);
    for (QWidget* w : {rgImprimirDemitidos, rgOrdemImpressao, rgSepararFuncSADE})
        opcoes->addWidget(w);
    corpo->addLayout(opcoes);
}

void TfrmAniversariantesRel::bbtnOkRelClick()
{
    if (!faixas->Valida(s("Código de funcionário e/ou S.A.D.E.")))
        return;
    TBotaoDesabilitado ocupado(bbtnOkRel);

    const int mes = cboxMes->currentIndex() + 1;
    const int ordem = rgOrdemImpressao->itemIndex();
    const bool separa = rgSepararFuncSADE->itemIndex() == 0;
    static const char* nomesOrdem[] = {"DIA", "NOME", "CÓDIGO"};
    // the day, the name or the code: the third, second or first column; then kind and code, so
    // that equal days and codes print in one order
    static const char* colunasOrdem[] = {"3", "2", "1"};

    vcl::Report relatorio;
    if (!CarregaModelo(relatorio, QStringLiteral(":/reports/AniversariantesRel.json"), this))
        return;
    relatorio.findGroup(QStringLiteral("GroupHeaderFuncSADE"))->startNewPage = separa;
    relatorio.setMemoText(QStringLiteral("MemoTitulo"), s("MÊS: ") + cboxMes->currentText().toUpper()
                                                            + s("    /    ORDEM DE IMPRESSÃO: ") + s(nomesOrdem[ordem]));

    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    const TSQLCondicoes empresas = SQL_Empresa(QStringLiteral("EMP.ID"));
    vcl::Query qEmpresas(tr, QStringLiteral("select EMP.ID, EMP.CODIGO, EMP.NOME_RED from EMPRESAS_VIEW EMP where ")
                                 + empresas.texto() + QStringLiteral(" order by EMP.CODIGO"));
    empresas.aplica(qEmpresas);

    TSQLCondicoes pessoas(QStringLiteral("F.ID_EMPRESA = :EMP"));
    pessoas.e(QStringLiteral("extract(month from P.DATA_NASCIMENTO) = :MES"), {{QStringLiteral("MES"), mes}});
    pessoas.e(faixas->Condicao(QStringLiteral("F")));
    if (rgImprimirDemitidos->itemIndex() != 0)
        pessoas.e(QStringLiteral("F.DATA_DESLIGAMENTO is null"));
    vcl::Query qPessoas(tr, QStringLiteral("select F.CODIGO, P.NOME_RED, cast(extract(day from P.DATA_NASCIMENTO) as smallint) as DIA,"
                                           " F.TIPO from FP_FUNCIONARIO_SADE F"
                                           " left outer join GE_PESSOAS P on (F.ID_PESSOAS = P.ID) where ")
                                + pessoas.texto() + QStringLiteral(" order by ") + (separa ? QStringLiteral("4, ") : QString())
                                + QString::fromLatin1(colunasOrdem[ordem]) + QStringLiteral(", 4, 1"));
    ImprimePorEmpresa(relatorio, vcl::ReportTable::fromQuery(qEmpresas), QStringLiteral("Empresas"), QStringLiteral("Pessoas"),
                      [&](const vcl::ReportRow& empresa) {
                          qPessoas.close();
                          pessoas.aplica(qPessoas);
                          qPessoas.setParam(QStringLiteral("EMP"), empresa.value(QStringLiteral("ID")));
                          return vcl::ReportTable::fromQuery(qPessoas);
                      });
}
