#pragma once

#include "contabil/UnitConfiguracaoContabilCad.h"

// "Configuração Geral ": the debit and credit accounts (normal, reduced, other) and the standard
// history or complement of one payroll event, for every company alike. The history's name comes
// from the accounting system's table "Cghp.dbf" in the folder of parameter 430; without it the
// mapping is still kept, unchecked.
class TfrmConfiguracaoGeralCad : public TfrmConfiguracaoContabilCad {
    Q_OBJECT
public:
    explicit TfrmConfiguracaoGeralCad(QWidget* parent = nullptr);

    static QString SqlPadrao();

protected:
    void FormShow() override;
    std::pair<QString, QWidget*> regraQuebrada() const override;
    void eventoVerificado() override;

private:
    void mostraMapeamento();
};
