/*
 * Builds a fixed-size warning dialog entirely in its constructor, with a picture, a wrapped
 * message and two buttons. The buttons end the dialog through accept and reject, so the caller
 * learns the choice from the dialog's result. The dialog is the parent of each widget, so Qt
 * deletes them with it.
 */
#include "dberror.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

TfrmDBbusy::TfrmDBbusy(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDBbusy"));
    setWindowTitle(QStringLiteral("Erro"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    QFont sans(QStringLiteral("MS Sans Serif"));
    sans.setPixelSize(11);
    setFont(sans);
    setAutoFillBackground(true);
    QPalette face = palette();
    face.setColor(QPalette::Window, QColor(212, 208, 200));
    setPalette(face);
    // The children below are placed by absolute pixels, so this size and their geometry change
    // together: the right button ends at 253 + 140 = 393 of 398.
    setFixedSize(398, 105);

    auto* picture = new QLabel(this);
    picture->setGeometry(10, 10, 36, 36);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    auto* text = new QLabel(QStringLiteral("A base de dados está em uso. É necessário que todos os usuários desconectem "
                                           "para que seja feita a atualização."),
                            this);
    QFont thirteen = sans;
    thirteen.setPixelSize(13);
    text->setFont(thirteen);
    text->setWordWrap(true);
    text->setGeometry(56, 8, 334, 52);

    btnDenovo = new QPushButton(QStringLiteral("&Tentar novamente"), this);
    btnDenovo->setObjectName(QStringLiteral("btnDenovo"));
    btnDenovo->setGeometry(106, 67, 140, 33);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setGeometry(253, 67, 140, 33);
    setTabOrder(btnCancelar, btnDenovo);
    // Focus starts on Cancel, so a key pressed at once does not retry.
    btnCancelar->setFocus();
    connect(btnDenovo, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);  // Esc rejects as well

    // Needs the size set above: on a 1920x1080 area at the origin, (959, 539) minus (198, 52) puts
    // the corner at (761, 487).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
