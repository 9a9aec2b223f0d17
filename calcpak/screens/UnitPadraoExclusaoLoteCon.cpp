#include "screens/UnitPadraoExclusaoLoteCon.h"

#include <QCheckBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>

#include "lookups/UnitConsultas.h"
#include "screens/UnitGradeLancamentos.h"

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

using namespace CamposLancamento;
constexpr int PapelEvento = TGradeLancamentos::PapelEvento;

}  // namespace

TfrmPadraoExclusaoLoteCon::TfrmPadraoExclusaoLoteCon(QWidget* parent) : TfrmPadraoLancamentoLoteCon(parent)
{
    setMinimumSize(500, 350);
    sbtAddCentroCusto->hide();
    CheckBoxSubstEventos->hide();
    CheckBoxRecalcular->setChecked(true);
    bbtnOkRel->setText(s("&Excluir e Calcular"));
    cdsLancamentosEventos.setIndexFieldNames(cCODEvento);
    resize(500, 350);
    MontaGrade();
}

void TfrmPadraoExclusaoLoteCon::MontaGrade()
{
    m_modelo->clear();
    m_modelo->setHorizontalHeaderLabels({s("Evento"), s("Descrição")});
    const int eID = cdsLancamentosEventos.fieldIndex(cIDEvento), eCOD = cdsLancamentosEventos.fieldIndex(cCODEvento),
              eNome = cdsLancamentosEventos.fieldIndex(cEvento);
    for (int r = 0; r < cdsLancamentosEventos.recordCount(); ++r) {
        auto* codigo = new QStandardItem(cdsLancamentosEventos.valueAt(r, eCOD).toString());
        codigo->setTextAlignment(Qt::AlignCenter);
        codigo->setData(cdsLancamentosEventos.valueAt(r, eID), PapelEvento);
        auto* nome = new QStandardItem(cdsLancamentosEventos.valueAt(r, eNome).toString());
        m_modelo->appendRow({codigo, nome});
    }
}

void TfrmPadraoExclusaoLoteCon::sbtAddEventoClick()
{
    cdsLancamentosEventos.append();
    bool escolhido = false;
    try {
        escolhido = ConsultaEventos({&cdsLancamentosEventos.fieldByName(cCODEvento),
                                     &cdsLancamentosEventos.fieldByName(cEvento),
                                     &cdsLancamentosEventos.fieldByName(cIDEvento)},
                                    {s("codigo"), s("descricao"), s("id")}, false, 1, pvConsulta, nullptr, nullptr);
    } catch (...) {
        cdsLancamentosEventos.cancel();
        throw;
    }
    // a row without its event would be listed and remove nothing
    if (!escolhido || cdsLancamentosEventos.fieldByName(cIDEvento).isNull()) {
        cdsLancamentosEventos.cancel();
        return;
    }
    const QVariant evento = cdsLancamentosEventos.fieldByName(cIDEvento).value();
    cdsLancamentosEventos.post();
    MontaGrade();
    for (int i = 0; i < m_modelo->rowCount(); ++i)
        if (m_modelo->item(i)->data(PapelEvento).toLongLong() == evento.toLongLong())
            GridLancamento->setCurrentIndex(m_modelo->index(i, 0));
}

void TfrmPadraoExclusaoLoteCon::sbtDeleteEventoClick()
{
    const QModelIndex atual = GridLancamento->currentIndex();
    if (!atual.isValid())
        return;
    if (cdsLancamentosEventos.locate(cIDEvento, atual.siblingAtColumn(0).data(PapelEvento)))
        cdsLancamentosEventos.remove();
    MontaGrade();
}

void TfrmPadraoExclusaoLoteCon::bbtnOkRelClick()
{
    Executa(false);
}
