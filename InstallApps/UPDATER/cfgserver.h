#pragma once
// The connection dialog: asked when no database server answers. Its fields start empty; the
// caller takes those typed after OK.

#include "ConnectionSettings.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TFrmCfgServer : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCfgServer(QWidget* parent = nullptr);

    // The five fields as typed (address, user, password, main and updates databases).
    TConnectionSettings Typed() const;

    QLabel* lblIP;
    QLineEdit* edtIP;
    QPushButton* sbtnAvancado;
    QPushButton* btnok;
    QPushButton* btnCancel;
    QLabel* lblPrincipal;
    QLineEdit* edtPrincipal;
    QLabel* lblUpdates;
    QLineEdit* edtUpdates;
    QLabel* lblUsuario;
    QLineEdit* edtUsuario;
    QLabel* lblPassword;
    QLineEdit* edtPassword;

    // The advanced part opens once and stays open: the button latches down.
    void sbtnAvancadoClick();

protected:
    void showEvent(QShowEvent* event) override;
};
