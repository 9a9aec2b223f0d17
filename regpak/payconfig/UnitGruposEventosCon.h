#pragma once

#include "forms/UnitPadraoCon.h"

// "Grupos de eventos": the event groups with their number of events. Groups are kept in their edit
// form; this list neither prints nor deletes.
class TfrmGruposEventosCon : public TfrmPadraoCon {
    Q_OBJECT
public:
    explicit TfrmGruposEventosCon(QWidget* parent = nullptr);

    void mnuExcluirClick() override {}

protected:
    TfrmPadraoCad* CriaCadastro() override;
};
