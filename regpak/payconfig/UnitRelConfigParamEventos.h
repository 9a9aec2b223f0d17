#pragma once

#include <vector>

#include "forms/UnitFormPadrao.h"

class QCheckBox;
class QPushButton;

// "Relatório de Configuração de Parametros": the system events of the chosen catalogue groups,
// each with its configured payroll events.
class TfrmRelConfigParamEventos : public TFormPadrao {
    Q_OBJECT
public:
    explicit TfrmRelConfigParamEventos(QWidget* parent = nullptr);

    struct TCaixaGrupo {
        QCheckBox* caixa;
        qint64 idGrupo;
    };
    std::vector<TCaixaGrupo> caixas;
    QCheckBox* chkTodos;
    QPushButton* bbtnOk;
    QPushButton* bbtnCancela;

    void chkTodosClick();
    // Prints the ticked groups; afterwards every box is unticked. Returns whether it printed.
    bool bbtnOkClick();
};
