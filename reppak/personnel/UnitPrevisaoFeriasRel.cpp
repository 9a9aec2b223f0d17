#include "personnel/UnitPrevisaoFeriasRel.h"

#include <QComboBox>
#include <QLabel>
#include <QHBoxLayout>

#include "controls/DBControls.h"
#include "controls/LookupComboBox.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "personnel/UnitFaixasFuncionarioSADE.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"

FOLHA_REGISTRA_CLASSE(TfrmPrevisaoFeriasRel, "Previsão de Férias", Documentos);

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

const QStringList ColunasFuncionarios{
    QStringLiteral("ID_PESSOA"),       QStringLiteral("ID_FUNCIONARIO"),   QStringLiteral("ID_EMPRESA"),
    QStringLiteral("COD_EMPRESA"),     QStringLiteral("COD_FUNCIONARIO"),  QStringLiteral("NOME_FUNCIONARIO"),
    QStringLiteral("NOME_EMPRESA"),    QStringLiteral("TIPO"),             QStringLiteral("CENTROCUSTO"),
    QStringLiteral("DATAADMISSAO"),    QStringLiteral("DATADESLIGAMENTO"), QStringLiteral("TIPO_SADE"),
    QStringLiteral("ID_CENTROCUSTO")};

}  // namespace

TfrmPrevisaoFeriasRel::TfrmPrevisaoFeriasRel(QWidget* parent)
    : TfrmRelatorioSelecaoMultiRel(s("Previsão de Férias"), QStringLiteral("PrevisaoFeriasRel"), parent)
{
    // a day, not a month: the periods ended by that day are the ones due
    lblDtRef->setText(s("Data Referência"));
    dtRef = DataNoLugarDoMes();
    cbOrdenarCCusto->setText(QStringLiteral("Totalizar"));
    Dica(cbOrdenarCCusto, QStringLiteral("Totalizar por Centro de Custo|Selecione esta opção para totalizar por Centro de Custo."));
    RGTipoFerias = Dica(GrupoOpcoes(this, "RGTipoFerias", s(" Tipo de Férias "), {s("Vencidas"), s("A vencer"), s("Ambas")}, 0),
                        s("Tipo de Férias.|Informe tipo de férias. "));
    auto* linha = new QHBoxLayout;
    linha->addWidget(RGTipoFerias);
    linha->addStretch();
    layoutCorpo()->addLayout(linha);
    connect(cbSeparaCCusto, &QComboBox::activated, this, Protegido(this, [this] { cbSeparaCCustoClick(); }));
}

void TfrmPrevisaoFeriasRel::FormShow()
{
    TfrmRelatorioSelecaoMultiRel::FormShow();
    cbSeparaCCustoClick();
}

void TfrmPrevisaoFeriasRel::cbSeparaCCustoClick()
{
    const bool separa = separaCC();
    if (!separa)
        DefineOpcao(tabOpcoes, "ORDENA_CCUSTO", QStringLiteral("N"));
    cbOrdenarCCusto->setEnabled(separa);
}

bool TfrmPrevisaoFeriasRel::SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& d)
{
    if (!TemEmpresa() || !SelecaoFuncionarioCadastro(d))
        return false;
    d.SQL = SQLSelecaoFuncionarios(QStringLiteral("GET_FUNC_DO_CAD_SEM_DESLIG"));
    return true;
}

bool TfrmPrevisaoFeriasRel::SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& d)
{
    return TemEmpresa() && SelecaoCentroCustoCadastro(d);
}

void TfrmPrevisaoFeriasRel::Valida(TErrosBotaoOk& erros)
{
    if (RGTipoFerias->itemIndex() < 0)
        SetaErroBotaoOk(erros, s("Tipo Férias"), -1, RGTipoFerias);
}

bool TfrmPrevisaoFeriasRel::Prepara()
{
    std::vector<QVariantMap> copia = FuncionariosClientDataSet;
    QStringList ordem{QStringLiteral("COD_EMPRESA"), QStringLiteral("TIPO")};
    if (separaCC())
        ordem << QStringLiteral("CENTROCUSTO");
    ordem << (ordemAlfabetica() ? QStringLiteral("NOME_FUNCIONARIO") : QStringLiteral("COD_FUNCIONARIO"));
    Ordena(copia, ordem);
    frxDBDatasetFuncionarios = TabelaRelatorio(copia, ColunasFuncionarios);

    // each person's acquisition period, and whether it has ended by the date
    m_periodos = std::make_shared<vcl::ReportTable>(QStringList{QStringLiteral("ID_FUNCIONARIO"), QStringLiteral("PERIODO_AQUIS_INI"),
                                                                QStringLiteral("PERIODO_AQUIS_FIM"), QStringLiteral("VENCIDA")});
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    vcl::Query q(tr, QStringLiteral("SELECT PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM FROM CALCPERAQ(:ID_FUNCIONARIO)"));
    for (const QVariantMap& f : copia) {
        q.close();
        q.setParam(QStringLiteral("ID_FUNCIONARIO"), f.value(QStringLiteral("ID_FUNCIONARIO")));
        q.open();
        if (!q.next() || q.isNull(QStringLiteral("PERIODO_AQUIS_FIM")))
            continue;
        const QDate fim = q.asDate(QStringLiteral("PERIODO_AQUIS_FIM"));
        m_periodos->append({f.value(QStringLiteral("ID_FUNCIONARIO")), q.asDate(QStringLiteral("PERIODO_AQUIS_INI")), fim,
                            fim <= dtRef->date() ? QStringLiteral("S") : QStringLiteral("N")});
    }
    return true;
}

void TfrmPrevisaoFeriasRel::ReportParametersLoad(vcl::Report& report)
{
    if (m_periodos)
        report.setDataSource(QStringLiteral("PeriodosAquisitivos"), m_periodos);
    const auto simNao = [](bool sim) { return sim ? QStringLiteral("SIM") : QStringLiteral("NAO"); };
    report.setVariable(QStringLiteral("SeparaCC"), simNao(separaCC()));
    report.setVariable(QStringLiteral("TotalCC"), simNao(ordenaCC()));
    report.setVariable(QStringLiteral("Ordem"), ordemAlfabetica() ? QStringLiteral("ALFABETICA") : QStringLiteral("CODIGO"));
    const int tipo = RGTipoFerias->itemIndex();
    report.setVariable(QStringLiteral("TipoFerias"), tipo == 0   ? QStringLiteral("VENCIDAS ")
                                                     : tipo == 1 ? QStringLiteral("A VENCER")
                                                                 : QStringLiteral("AMBAS"));
    report.setVariable(QStringLiteral("DataRef"), dtRef->date().toString(QStringLiteral("dd/MM/yyyy")));
}
