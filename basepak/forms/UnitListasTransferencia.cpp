#include "forms/UnitListasTransferencia.h"

#include <QItemSelectionModel>

#include <algorithm>

#include "controls/DBGrid.h"
#include "dataset/RecordSet.h"

QList<qint64> LinhasSelecionadas(vcl::DBGrid* grade, vcl::RecordSet& rs, const QString& campoId)
{
    QList<qint64> ids;
    if (!rs.isActive() || rs.isEmpty())
        return ids;
    const int campo = rs.fieldIndex(campoId);
    QList<int> linhas{rs.recNo()};
    if (grade->selectionModel())
        for (const QModelIndex& i : grade->selectionModel()->selectedRows())
            linhas << i.row();
    std::sort(linhas.begin(), linhas.end());
    linhas.erase(std::unique(linhas.begin(), linhas.end()), linhas.end());
    for (int l : linhas)
        if (l >= 0 && l < rs.recordCount())
            ids << rs.valueAt(l, campo).toLongLong();
    return ids;
}

int TListasTransferencia::move(int origem, bool todos)
{
    const Lado& de = m_lados[origem];
    QList<qint64> ids;
    if (todos) {
        const int campo = de.rs->fieldIndex(de.campos.first());
        for (int i = 0; i < de.rs->recordCount(); ++i)
            ids << de.rs->valueAt(i, campo).toLongLong();
    } else {
        ids = LinhasSelecionadas(de.grade, *de.rs, de.campos.first());
    }
    int movidas = 0;
    for (qint64 id : ids)
        movidas += moveUma(origem, id) ? 1 : 0;
    de.grade->clearSelection();
    return movidas;
}

bool TListasTransferencia::moveUma(int origem, qint64 id)
{
    const Lado& de = m_lados[origem];
    const Lado& para = m_lados[1 - origem];
    if (!de.rs->locate(de.campos.first(), id))
        return false;
    try {
        para.rs->append();
        for (int i = 0; i < de.campos.size() && i < para.campos.size(); ++i)
            para.rs->fieldByName(para.campos[i]).setValue(de.rs->fieldByName(de.campos[i]).value());
        if (origem == 0 && completaEscolhido)
            completaEscolhido(*para.rs);
        para.rs->post();
    } catch (const std::exception&) {
        if (para.rs->state() != vcl::DataSetState::Browse)
            para.rs->cancel();
        return false;
    }
    de.rs->remove();
    return true;
}
