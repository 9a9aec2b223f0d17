#include "personnel/UnitFichaControleEntregaEPI.h"

#include <QHeaderView>
#include <QTableWidget>

#include "controls/MaskEdit.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

FOLHA_REGISTRA_CLASSE(TfrmFichaControleEntregaEPI, "Ficha Controle de Entrega de EPI", Documentos);

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

constexpr int Linhas = 6;

}  // namespace

TfrmFichaControleEntregaEPI::TfrmFichaControleEntregaEPI(QWidget* parent)
    : TfrmDocumentoFuncionario(s("Ficha Controle de Entrega de EPI"), QStringLiteral("FichaControleEntregaEPI"), Vias::Sim, parent)
{
    dedtEmissao = CampoData("dedtEmissao", s("Data de Emissão :"));
    stgEquipamentos = Dica(comNome(new QTableWidget(Linhas, 4, this), "stgEquipamentos"),
                           s("Equipamento de Proteção Individual.<Enter>muda linha,<Tab>ou seta direcional muda coluna ."));
    stgEquipamentos->setHorizontalHeaderLabels({s("Equipamento"), s("Data"), s("N° do CA - Lote"), s("Tipo/Modelo")});
    stgEquipamentos->verticalHeader()->hide();
    stgEquipamentos->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    int largura = 0;
    for (const auto& [coluna, pixels] : {std::pair{0, 225}, std::pair{1, 77}, std::pair{2, 127}, std::pair{3, 134}}) {
        stgEquipamentos->setColumnWidth(coluna, pixels);
        largura += pixels;
    }
    stgEquipamentos->setTabKeyNavigation(true);
    stgEquipamentos->setFixedWidth(largura + 2 * stgEquipamentos->frameWidth());
    stgEquipamentos->setFixedHeight(stgEquipamentos->horizontalHeader()->sizeHint().height()
                                    + Linhas * stgEquipamentos->verticalHeader()->defaultSectionSize()
                                    + 2 * stgEquipamentos->frameWidth());
    entradas().quebra();
    entradas().poe(stgEquipamentos, 10);
}

void TfrmFichaControleEntregaEPI::Valida(TErrosBotaoOk& erros)
{
    ExigeData(erros, dedtEmissao, s("Data de Emissão."));
}

void TfrmFichaControleEntregaEPI::ReportParametersLoad(vcl::Report& report)
{
    report.setVariable(QStringLiteral("dataEmissao"), dedtEmissao->editText());
}
