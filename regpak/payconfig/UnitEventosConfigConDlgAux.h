#pragma once

#include "controls/ControlsFwd.h"
#include "dataset/DataSetProvider.h"
#include "db/FbDatabase.h"
#include "forms/UnitPadraoCadDlgAux.h"

class QLabel;

// "Consulta de Eventos": the payroll events of a grouping system event. Lines are added, altered
// and removed in memory; OK applies them together and gives the tree its new count.
class TfrmEventosConfigConDlgAux : public TfrmPadraoCadDlgAux {
    Q_OBJECT
public:
    TfrmEventosConfigConDlgAux(vcl::Database& banco, qint64 sistema, const QString& descricaoSistema,
                               QWidget* parent = nullptr);

    QLabel* lblEventoSistema;
    vcl::DBGrid* dbgrdEventos;
    QPushButton* bbtnAdicionar;
    QPushButton* bbtnAlterar;
    QPushButton* bbtnExcluir;

    vcl::Transaction IBTransaction;
    vcl::RecordSet cds;
    vcl::DataSetProvider provider;

    void bbtnAdicionarClick();
    void bbtnAlterarClick();
    void bbtnExcluirClick();
    void bbtnOkClick();
    void bbtnCancelaClick();

    // "| Configuração possui N evento(s) associados" after OK ("" when it was not confirmed).
    QString textoNo() const { return m_textoNo; }

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void abreLinha();
    qint64 m_sistema;
    QString m_descricao;
    QString m_textoNo;
    bool m_fechando = false;
};
