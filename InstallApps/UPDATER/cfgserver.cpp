/*
 * Builds a small connection dialog from pixel coordinates and hands back what was typed as a
 * TConnectionSettings. The constructor creates the widgets and hides the advanced labels and
 * fields; sbtnAvancadoClick later shows them, enlarges the window and moves OK and Cancel below
 * them. These two buttons map straight to accept and reject, and no field is checked on the way,
 * so the caller reads Typed() after acceptance and has to judge the text itself.
 */
#include "cfgserver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const int Left = 132;
const int EditWidth = 285;
}  // namespace

TFrmCfgServer::TFrmCfgServer(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCfgServer"));
    setWindowTitle(QStringLiteral("Conexão ao banco de dados"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont arial(QStringLiteral("Arial"));
    // A size in pixels keeps the text in step with the pixel geometry below; a size in points
    // would grow with the screen's DPI and overrun the labels.
    arial.setPixelSize(12);
    setFont(arial);
    setFixedSize(433, 126);

    auto label = [this](const QString& text, int top) {
        auto* l = new QLabel(text, this);
        l->setGeometry(Left, top, EditWidth, 16);
        return l;
    };
    auto edit = [this](const char* name, int top) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(Left, top, EditWidth, 21);
        return e;
    };
    lblIP = label(QStringLiteral("Endereço do servidor (IP):"), 32);
    edtIP = edit("edtIP", 48);
    sbtnAvancado = new QPushButton(QStringLiteral("Avançado"), this);
    sbtnAvancado->setObjectName(QStringLiteral("sbtnAvancado"));
    sbtnAvancado->setGeometry(Left, 76, 69, 25);
    sbtnAvancado->setCheckable(true);
    btnok = new QPushButton(QStringLiteral("&OK"), this);
    btnok->setObjectName(QStringLiteral("btnok"));
    btnok->setGeometry(257, 94, 81, 25);
    btnok->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(345, 94, 81, 25);
    lblPrincipal = label(QStringLiteral("Base Principal:"), 104);
    edtPrincipal = edit("edtPrincipal", 120);
    lblUpdates = label(QStringLiteral("Base Updates:"), 144);
    edtUpdates = edit("edtUpdates", 160);
    lblUsuario = label(QStringLiteral("Usuário"), 184);
    edtUsuario = edit("edtUsuario", 200);
    lblPassword = label(QStringLiteral("Senha:"), 224);
    edtPassword = edit("edtPassword", 240);
    edtPassword->setEchoMode(QLineEdit::Password);
    edtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // "*"
    // The first advanced label starts at 104, inside the closed window's height of 126, so these
    // widgets must be hidden and not merely cut off. Hidden fields are also skipped by the Tab
    // key.
    for (QWidget* w : {(QWidget*)lblPrincipal, (QWidget*)edtPrincipal, (QWidget*)lblUpdates, (QWidget*)edtUpdates,
                       (QWidget*)lblUsuario, (QWidget*)edtUsuario, (QWidget*)lblPassword, (QWidget*)edtPassword})
        w->hide();

    // The user name arrives in upper case, whatever was typed.
    connect(edtUsuario, &QLineEdit::textEdited, this, [this](const QString& text) {
        // setText() puts the cursor at the end, which would disturb typing in the middle of a
        // name, so the position is put back. It emits no textEdited, so this handler does not call
        // itself.
        const int cursor = edtUsuario->cursorPosition();
        edtUsuario->setText(text.toUpper());
        edtUsuario->setCursorPosition(cursor);
    });
    connect(sbtnAvancado, &QPushButton::clicked, this, &TFrmCfgServer::sbtnAvancadoClick);
    connect(btnok, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(edtIP, btnok);
    setTabOrder(btnok, btnCancel);
    setTabOrder(btnCancel, edtPrincipal);
    setTabOrder(edtPrincipal, edtUpdates);
    setTabOrder(edtUpdates, edtUsuario);
    setTabOrder(edtUsuario, edtPassword);
}

void TFrmCfgServer::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A parent of 800 x 600 at (100, 100) has its centre at (499, 399); less this dialog's own
    // (216, 62), the corner goes to (283, 337).
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    edtIP->setFocus();
}

void TFrmCfgServer::sbtnAvancadoClick()
{
    sbtnAvancado->setChecked(true);  // latched: a second click does not raise it
    const bool down = sbtnAvancado->isChecked();
    for (QWidget* w : {(QWidget*)lblPrincipal, (QWidget*)edtPrincipal, (QWidget*)lblUpdates, (QWidget*)edtUpdates,
                       (QWidget*)lblUsuario, (QWidget*)edtUsuario, (QWidget*)lblPassword, (QWidget*)edtPassword})
        w->setVisible(down);
    // The constructor fixed the height, so it has to be fixed anew. The last field ends at 240 +
    // 21 = 261; the buttons at 276 end at 301, within the 339.
    setFixedSize(width(), down ? 339 : 180);
    btnok->move(btnok->x(), down ? 276 : 116);
    btnCancel->move(btnCancel->x(), down ? 276 : 116);
    (down ? static_cast<QWidget*>(edtPrincipal) : btnok)->setFocus();
}

TConnectionSettings TFrmCfgServer::Typed() const
{
    // The texts are taken as they stand, untrimmed; a field left alone, hidden or not, gives an
    // empty string.
    TConnectionSettings typed;
    typed.Server = edtIP->text();
    typed.User = edtUsuario->text();
    typed.Password = edtPassword->text();
    typed.MainDatabase = edtPrincipal->text();
    typed.UpdatesDatabase = edtUpdates->text();
    return typed;
}
