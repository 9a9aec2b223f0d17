/*
 * Shows the program's boxes and returns the button chosen, as one of the mb flags. Each box is
 * first offered to the installed handler; without one, an offscreen run prints to stderr, and
 * otherwise a modal Qt dialog opens. The plain boxes and the Msg shortcuts pass through mostra,
 * while the list box and the details box build their own dialogs but keep the same order of
 * checks. The title and the handler are shared by the whole process. TMensagensRoteiro takes the
 * handler's place for as long as it lives.
 */
#include "Mensagens.h"
#include "AlertaGenerico.h"
#include "controls/Refusal.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <cstdio>

#include <QDebug>

namespace {
// The static is built on first call, so the title can be read even while other static objects are
// still being initialised. Returning a reference lets the getter and the setter share it.
QString& titulo()
{
    static QString t = QStringLiteral("Folha de Pagamento");
    return t;
}

// An empty function means no handler is installed, and callers test it before calling, since
// calling an empty std::function throws.
TMensagemHandler& handler()
{
    static TMensagemHandler h;
    return h;
}

// Ties a flag of TMsgBotao to Qt's button and to its caption, so one table serves both for adding
// the buttons and for turning the click back into a flag.
struct BotaoQt {
    int botao;
    QMessageBox::StandardButton qt;
    const char* texto;
};

// Portuguese captions whatever the system locale says.
const BotaoQt botoes[] = {
    {mbOK, QMessageBox::Ok, "OK"},          {mbCancel, QMessageBox::Cancel, "Cancelar"},
    {mbYes, QMessageBox::Yes, "&Sim"},      {mbNo, QMessageBox::No, "&Não"},
    {mbAbort, QMessageBox::Abort, "&Anular"}, {mbRetry, QMessageBox::Retry, "&Repetir"},
    {mbIgnore, QMessageBox::Ignore, "&Ignorar"},
};

// Picks by table order: mbYes | mbNo gives mbYes. A set with no known flag gives mbOK.
int primeiroBotao(int buttons)
{
    for (const auto& b : botoes)
        if (buttons & b.botao)
            return b.botao;
    return mbOK;
}
}  // namespace

QString ApplicationTitle() { return titulo(); }
void SetApplicationTitle(const QString& title) { titulo() = title; }

namespace {
// Expects a default that is already among the buttons, as its callers ensure, because that value
// is returned unchanged offscreen and as the last resort after closing. A handler's answer is
// returned without being checked against the buttons offered.
int mostra(TMensagem m, QWidget* parent)
{
    const int buttons = m.buttons, defaultButton = m.defaultButton;
    const QString caption = m.caption, text = m.text;
    const TMsgIcone icon = m.icon;
    if (handler()) {
        m.answer = handler()(m);
        return m.answer;
    }
    // Nobody can see a box on the offscreen platform: say it on stderr and take the default.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
        return defaultButton;
    }

    QMessageBox box(parent ? parent : QApplication::activeWindow());
    box.setWindowTitle(caption);
    box.setText(text);
    switch (icon) {
    case TMsgIcone::Informacao: box.setIcon(QMessageBox::Information); break;
    case TMsgIcone::Aviso: box.setIcon(QMessageBox::Warning); break;
    case TMsgIcone::Erro: box.setIcon(QMessageBox::Critical); break;
    case TMsgIcone::Pergunta: box.setIcon(QMessageBox::Question); break;
    case TMsgIcone::Nenhum: break;
    }
    for (const auto& b : botoes) {
        if (!(buttons & b.botao))
            continue;
        QPushButton* pb = box.addButton(b.qt);
        // Index into rotulos: 0 for mbOK, 1 for mbCancel, -1 for buttons that have no caption of
        // their own. The size test below makes an empty list fall back to the table's caption.
        const int proprio = b.botao == mbOK ? 0 : b.botao == mbCancel ? 1 : -1;
        pb->setText(proprio >= 0 && proprio < m.rotulos.size() ? m.rotulos[proprio] : QString::fromUtf8(b.texto));
        if (b.botao == defaultButton)
            box.setDefaultButton(pb);
    }
    box.exec();
    // A button that is not a standard one, or none at all, gives NoButton, which matches no row of
    // the table and so falls through to the closing rules below.
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& b : botoes)
        if (b.qt == clicked)
            return b.botao;
    // Closed with Esc or the window's close box: the safest answer the box offers.
    if (buttons & mbCancel) return mbCancel;
    // With neither Cancel nor No on offer, as in Abort/Retry/Ignore, the default is the answer.
    if (buttons & mbNo) return mbNo;
    return defaultButton;
}
}  // namespace

namespace {

// What the money, reference, hour and month edits cannot take is told through the program's boxes
// (and so answered by the tests' scripts): an error box with the program's caption.
const bool g_recusaDasEdicoes = [] {
    // Runs during static initialisation, before main. The title is read when a refusal happens,
    // not here, so a later SetApplicationTitle still counts.
    vcl::setRefusalHandler(
        [](QWidget* edit, const QString& texto) { MessageBox(texto, ApplicationTitle(), TMsgIcone::Erro, mbOK, mbOK, edit); });
    return true;
}();

}  // namespace

int MessageBox(const QString& text, const QString& caption, TMsgIcone icon, int buttons, int defaultButton,
               QWidget* parent)
{
    // A default that is not among the buttons, including the 0 of the declaration, becomes the
    // first button offered: mbYes | mbNo with 0 defaults to mbYes.
    if (!(defaultButton & buttons))
        defaultButton = primeiroBotao(buttons);
    return mostra(TMensagem{caption, text, icon, buttons, defaultButton, 0, {}, {}}, parent);
}

int MessageBoxRotulos(const QString& text, const QString& caption, TMsgIcone icon, const QString& captionOk,
                      const QString& captionCancel, int defaultButton, QWidget* parent)
{
    // Anything other than mbOK, 0 included, falls to mbCancel, so an unclear default never
    // confirms.
    if (defaultButton != mbOK)
        defaultButton = mbCancel;
    // The captions must stay in this order, OK then Cancel, because mostra looks them up by
    // position.
    return mostra(TMensagem{caption, text, icon, mbOK | mbCancel, defaultButton, 0, {}, {captionOk, captionCancel}}, parent);
}

// Has no answer to return, so the handler's result is dropped. The items reach the handler joined
// by line breaks in detalhes, not in text.
void AlertaGenerico(const QString& cabecalho, const QStringList& itens, QWidget* parent)
{
    // a script reads the list where the technical text of other boxes goes
    TMensagem m{titulo(), cabecalho, TMsgIcone::Aviso, mbOK, mbOK, 0, itens.join(u'\n'), {}};
    if (handler()) {
        handler()(m);
        return;
    }
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        std::fprintf(stderr, "%s: %s\n%s\n", qPrintable(titulo()), qPrintable(cabecalho), qPrintable(itens.join(u'\n')));
        return;
    }
    // The dialog lives on the stack and owns the widgets and layouts created below, so they go
    // with it when the function returns.
    QDialog box(parent ? parent : QApplication::activeWindow());
    box.setWindowTitle(titulo());
    auto* layout = new QVBoxLayout(&box);
    auto* linha = new QHBoxLayout;
    auto* icone = new QLabel(&box);
    icone->setPixmap(box.style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    linha->addWidget(icone, 0, Qt::AlignTop);
    auto* texto = new QLabel(cabecalho, &box);
    texto->setWordWrap(true);
    linha->addWidget(texto, 1);
    layout->addLayout(linha);
    auto* lista = new QListWidget(&box);
    lista->addItems(itens);
    lista->setMinimumSize(420, 160);
    layout->addWidget(lista);
    auto* botoesBox = new QDialogButtonBox(&box);
    QPushButton* ok = botoesBox->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    // The OK button has the accept role, so clicking it makes the button box emit accepted, which
    // ends exec.
    QObject::connect(botoesBox, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    layout->addWidget(botoesBox);
    box.exec();
}

void MessageBoxDetalhes(const QString& text, const QString& detalhes, const QString& caption, TMsgIcone icon,
                        QWidget* parent)
{
    // The technical text goes to the log whoever answers the box.
    qWarning().noquote() << caption << ":" << text << "\n" << detalhes;
    TMensagem m{caption, text, icon, mbOK, mbOK, 0, detalhes, {}};
    if (handler()) {
        handler()(m);
        return;
    }
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        // Only the main text is printed, as the details have already been written by the warning
        // above.
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
        return;
    }

    QDialog box(parent ? parent : QApplication::activeWindow());
    box.setWindowTitle(caption);
    auto* layout = new QVBoxLayout(&box);
    auto* linha = new QHBoxLayout;
    auto* icone = new QLabel(&box);
    // Only Aviso and Informacao have a picture of their own here; Pergunta and Nenhum get the
    // critical one, like Erro.
    const QStyle::StandardPixmap pixmap = icon == TMsgIcone::Aviso       ? QStyle::SP_MessageBoxWarning
                                          : icon == TMsgIcone::Informacao ? QStyle::SP_MessageBoxInformation
                                                                          : QStyle::SP_MessageBoxCritical;
    icone->setPixmap(box.style()->standardIcon(pixmap).pixmap(32, 32));
    linha->addWidget(icone, 0, Qt::AlignTop);
    auto* texto = new QLabel(text, &box);
    texto->setWordWrap(true);
    texto->setTextInteractionFlags(Qt::TextSelectableByMouse);
    linha->addWidget(texto, 1);
    layout->addLayout(linha);
    auto* tecnico = new QPlainTextEdit(detalhes, &box);
    tecnico->setReadOnly(true);
    tecnico->setMinimumSize(480, 160);
    // Starts hidden and is shown by the toggle of the details button.
    tecnico->hide();
    layout->addWidget(tecnico);
    auto* botoesBox = new QDialogButtonBox(&box);
    QPushButton* ok = botoesBox->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* mais = botoesBox->addButton(QStringLiteral("&Detalhes"), QDialogButtonBox::ActionRole);
    // Must be checkable: toggled is emitted only when the checked state changes, and its new value
    // is what shows or hides the text.
    mais->setCheckable(true);
    mais->setEnabled(!detalhes.isEmpty());
    QObject::connect(mais, &QPushButton::toggled, tecnico, &QWidget::setVisible);
    // Only OK closes the box. The details button has the action role and leaves it open.
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    ok->setDefault(true);
    layout->addWidget(botoesBox);
    box.exec();
}

void MsgInformacao(const QString& text, QWidget* parent)
{
    MessageBox(text, ApplicationTitle(), TMsgIcone::Informacao, mbOK, mbOK, parent);
}

void MsgAviso(const QString& text, QWidget* parent)
{
    MessageBox(text, ApplicationTitle(), TMsgIcone::Aviso, mbOK, mbOK, parent);
}

void MsgErro(const QString& text, QWidget* parent)
{
    MessageBox(text, ApplicationTitle(), TMsgIcone::Erro, mbOK, mbOK, parent);
}

// True only for mbYes. Closing the box counts as No even when Yes is the default, whereas an
// offscreen run takes the default.
bool MsgPergunta(const QString& text, QWidget* parent, bool defaultYes)
{
    return MessageBox(text, ApplicationTitle(), TMsgIcone::Pergunta, mbYes | mbNo, defaultYes ? mbYes : mbNo,
                      parent) == mbYes;
}

// There is a single slot, so a new handler replaces the previous one.
void SetMensagemHandler(TMensagemHandler h) { handler() = std::move(h); }
void ClearMensagemHandler() { handler() = nullptr; }

// The handler keeps a pointer to this object, so the script must stay at the same address while
// installed. Only one can be active at a time, since the destructor empties the slot and does not
// restore an earlier handler.
TMensagensRoteiro::TMensagensRoteiro()
{
    SetMensagemHandler([this](const TMensagem& m) {
        TMensagem shown = m;
        if (!m_answers.empty()) {
            // Answers leave in the order queued: after responder(mbNo) and responder(mbYes), the
            // first box gets mbNo, the second mbYes and a third its default.
            shown.answer = m_answers.front();
            m_answers.erase(m_answers.begin());
        } else {
            shown.answer = m.defaultButton;
        }
        m_shown.push_back(shown);
        return shown.answer;
    });
}

// Without this the slot would keep calling into a destroyed object.
TMensagensRoteiro::~TMensagensRoteiro() { ClearMensagemHandler(); }

void TMensagensRoteiro::responder(int button) { m_answers.push_back(button); }

// Gives the main texts in the order shown since the last limpar; captions and details are left
// out.
QStringList TMensagensRoteiro::textos() const
{
    QStringList t;
    for (const auto& m : m_shown)
        t << m.text;
    return t;
}
