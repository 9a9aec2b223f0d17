#pragma once
// The busy dialog: the live database is in use and cannot be locked. Try again (accepted) or
// cancel (rejected; also the close box and Esc).

#include <QDialog>

class QPushButton;

class TfrmDBbusy : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDBbusy(QWidget* parent = nullptr);

    QPushButton* btnDenovo;
    QPushButton* btnCancelar;
};
