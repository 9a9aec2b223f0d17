/*
 * Keeps a typed bank and branch in step with one stored branch id. Leaving the bank resolves its
 * name and hidden id, leaving the branch only pads its code, and leaving the check digit looks the
 * whole branch up within that bank and writes the id. Entering the next control repeats the bank
 * and branch match in the database. Input that cannot be resolved ends in Limpa, which empties the
 * controls and the stored id together. The exit checks work only while the record set is in insert
 * or edit; Preenche goes the other way, from the stored id to the controls.
 */
#include "companies/UnitParBanco.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "Mensagens.h"
#include "companies/UnitCadastroAuxiliar.h"
#include "controls/DBControls.h"
#include "dataset/RecordSet.h"
#include "db/FbDatabase.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"

namespace {

QLineEdit* linha(QWidget* pai, const QString& nome, bool visivel, bool somenteLeitura)
{
    auto* d = new QLineEdit(pai);
    d->setObjectName(nome);
    d->setVisible(visivel);
    // Names and descriptions come from lookups, so they are kept out of typing and of the tab
    // order.
    if (somenteLeitura) {
        d->setReadOnly(true);
        d->setFocusPolicy(Qt::NoFocus);
    }
    return d;
}

vcl::ComboEdit* codigo(QWidget* pai, const QString& nome, const QString& mascara)
{
    auto* e = new vcl::ComboEdit(pai);
    e->setObjectName(nome);
    e->setEditMask(mascara);
    return e;
}

}  // namespace

// The form owns this object, while the controls belong to the page. The owner sets dataSet,
// campoAgencia and the other public members afterwards; until dataSet is set, editavel is false
// and the exit checks do nothing.
TParBanco::TParBanco(QWidget* pagina, const QString& sufixo, QWidget* form) : QObject(form), m_form(form)
{
    banco = codigo(pagina, QStringLiteral("cbedtBanco") + sufixo, QStringLiteral("999;0;_"));
    bancoDesc = linha(pagina, QStringLiteral("edtBanco") + sufixo + QStringLiteral("Desc"), true, true);
    agencia = codigo(pagina, QStringLiteral("cbedtAgencia") + sufixo, QStringLiteral("9999;1;_"));
    digito = linha(pagina, QStringLiteral("edtDV") + sufixo, true, false);
    digito->setMaxLength(1);
    // Branch check digits are letters or digits.
    digito->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\w?")), digito));
    agenciaDesc = linha(pagina, QStringLiteral("edtAgencia") + sufixo + QStringLiteral("Desc"), true, true);
    idBanco = linha(pagina, QStringLiteral("edtIdBanco") + sufixo, false, false);
    codigoCompleto = linha(pagina, QStringLiteral("edtCodAgencia") + sufixo, false, false);

    connect(banco, &vcl::ComboEdit::buttonClicked, this, [this] { bancoButtonClick(); });
    connect(banco, &vcl::MaskEdit::onExit, this, [this](QWidget* w) { bancoExit(w); });
    connect(agencia, &vcl::ComboEdit::buttonClicked, this, [this] { agenciaButtonClick(); });
    connect(agencia, &vcl::MaskEdit::onExit, this, [this](QWidget* w) { agenciaExit(w); });
    // The digit is a plain QLineEdit without the onExit signal of the masked edits, so its exit is
    // caught as an event.
    digito->installEventFilter(this);
}

void TParBanco::DefineSeguinte(QWidget* seguinte)
{
    m_seguinte = seguinte;
    seguinte->installEventFilter(this);
}

bool TParBanco::eventFilter(QObject* objeto, QEvent* evento)
{
    // When FocusOut arrives, Qt's focusWidget already gives the control that receives the focus,
    // which digitoAgenciaExit compares with cancela.
    if (objeto == digito && evento->type() == QEvent::FocusOut)
        digitoAgenciaExit(QApplication::focusWidget());
    else if (objeto == m_seguinte && evento->type() == QEvent::FocusIn)
        Verifica();
    return QObject::eventFilter(objeto, evento);
}

bool TParBanco::editavel() const
{
    return dataSet && (dataSet->state() == vcl::DataSetState::Insert || dataSet->state() == vcl::DataSetState::Edit);
}

// Searched on each call, because the record set and the field name are assigned after
// construction; null while either cannot be resolved, so callers test it.
vcl::Field* TParBanco::campo() const { return dataSet ? dataSet->findField(campoAgencia) : nullptr; }

void TParBanco::LimpaControles()
{
    for (QLineEdit* e : {static_cast<QLineEdit*>(banco), bancoDesc, idBanco, static_cast<QLineEdit*>(agencia), digito,
                         agenciaDesc, codigoCompleto})
        e->clear();
}

void TParBanco::mostraAgencia()
{
    // The full code is four branch characters followed by the digit: "01234" shows as "0123" and
    // "4". A code of four characters leaves the digit empty.
    const QString cod = codigoCompleto->text().trimmed();
    agencia->setFieldText(cod.left(4));
    digito->setText(cod.mid(4, 1));
}

void TParBanco::Limpa()
{
    LimpaControles();
    // The stored id is touched only in insert or edit; otherwise just the controls are emptied.
    if (editavel())
        if (vcl::Field* f = campo(); f && !f->isNull())
            f->clear();
}

void TParBanco::Preenche()
{
    LimpaControles();
    // Without a stored id the pair simply stays empty.
    vcl::Field* f = campo();
    if (!f || f->isNull())
        return;
    // ID leads the lists because, with the controls just cleared, the stored id is the only value
    // known; bank and branch are both filled from it.
    if (ConsultaAgencias({f, codigoCompleto, agenciaDesc, banco, bancoDesc, idBanco},
                         {QStringLiteral("ID"), QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"),
                          QStringLiteral("CODIGO_BANCO"), QStringLiteral("BANCO"), QStringLiteral("ID_BANCO")},
                         false, 3, pvPreenche, nullptr, nullptr))
        mostraAgencia();
}

void TParBanco::bancoButtonClick()
{
    // Edit mode comes first, otherwise the old branch id could not be cleared below.
    if (!editavel() && preparaEdicao)
        preparaEdicao();
    // A branch belongs to one bank, so choosing a bank discards it. The hidden bank id goes too,
    // and agenciaButtonClick asks for the bank until a lookup fills it again.
    for (QLineEdit* e : {static_cast<QLineEdit*>(agencia), digito, agenciaDesc, idBanco, codigoCompleto})
        e->clear();
    if (vcl::Field* f = campo(); f && !f->isNull() && editavel())
        f->clear();
    if (!ConsultaBancos({banco, bancoDesc, idBanco}, {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("ID")},
                        true, 1, pvConsulta, nullptr, nullptr))
        banco->setFocus();
}

void TParBanco::bancoExit(QWidget* proximo)
{
    if (proximo == cancela || !editavel())
        return;
    const QString digitado = TiraMask(banco->text()).trimmed();
    // Padded to three digits before the lookup, so "1" is searched as "001".
    if (!digitado.isEmpty())
        banco->setFieldText(Strzero(digitado, 3));
    // An empty or unknown bank clears the whole pair. A different valid bank leaves the branch in
    // place here; digitoAgenciaExit or Verifica settles whether it fits.
    if (digitado.isEmpty()
        || !ConsultaBancos({banco, bancoDesc, idBanco}, {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("ID")},
                           false, 3, pvPreenche, nullptr, nullptr))
        Limpa();
}

void TParBanco::agenciaButtonClick()
{
    const qint64 id = idBanco->text().toLongLong();
    // The hidden id is needed as well as the typed code, since the branch list is filtered by it.
    if (id < 1 || TiraMask(banco->text()).trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Informe o banco."), m_form);
        banco->setFocus();
        return;
    }
    if (!editavel() && preparaEdicao)
        preparaEdicao();
    vcl::Field* f = campo();
    if (!f)
        return;
    // The lookup works on the joined code, so what was typed is joined first and mostraAgencia
    // splits the result again.
    codigoCompleto->setText(TiraMask(agencia->text()).trimmed() + digito->text().trimmed());
    if (ConsultaAgencias({codigoCompleto, agenciaDesc, f, banco},
                         {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("ID"),
                          QStringLiteral("CODIGO_BANCO")},
                         true, 1, pvConsulta, nullptr, nullptr, FiltroAgenciasDoBanco(id))) {
        mostraAgencia();
        digito->setFocus();
    }
}

// Leaving an empty branch empties the bank as well, through Limpa. A filled one is only padded,
// "12" to "0012"; the lookup waits for the digit, which is part of the code.
void TParBanco::agenciaExit(QWidget* proximo)
{
    if (proximo == cancela || !editavel())
        return;
    const QString digitado = TiraMask(agencia->text()).trimmed();
    if (digitado.isEmpty()) {
        Limpa();
        if (focaBancoAoLimpar)
            banco->setFocus();
        return;
    }
    agencia->setFieldText(Strzero(digitado, 4));
}

// Resolves the bank and then the branch, and clears everything if either is not found. A disabled
// branch control skips the check.
void TParBanco::digitoAgenciaExit(QWidget* proximo)
{
    if (proximo == cancela || !editavel() || !agencia->isEnabled())
        return;
    const QString codBanco = TiraMask(banco->text()).trimmed();
    const QString codAgencia = TiraMask(agencia->text()).trimmed();
    // The focus stays where the user sent it (Tab, Shift+Tab or the mouse): the check only
    // fills or clears the pair.
    if (codBanco.isEmpty() || codAgencia.isEmpty()) {
        Limpa();
        return;
    }
    // Branch 0000 with digit 0 is refused before any lookup; "0" counts too, because it is padded
    // first.
    if (Strzero(codAgencia, 4) == QLatin1String("0000") && digito->text().trimmed() == QLatin1String("0")) {
        MsgAviso(QStringLiteral("Código agência inválido!"), m_form);
        agencia->setFocus();
        return;
    }
    // The bank goes first because its id, filled here, limits the branch lookup below.
    bool achou = ConsultaBancos({banco, bancoDesc, idBanco},
                                {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("ID")}, false, 3,
                                pvPreenche, nullptr, nullptr);
    vcl::Field* f = campo();
    if (achou && f) {
        // Branch "123" with digit "4" is searched as "01234".
        codigoCompleto->setText(Strzero(codAgencia, 4) + digito->text().trimmed());
        achou = ConsultaAgencias({codigoCompleto, agenciaDesc, f, banco, bancoDesc, idBanco},
                                 {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("ID"),
                                  QStringLiteral("CODIGO_BANCO"), QStringLiteral("BANCO"), QStringLiteral("ID_BANCO")},
                                 false, 3, pvVerifica, nullptr, CadastroAuxiliarAgencias,
                                 FiltroAgenciasDoBanco(idBanco->text().toLongLong()));
        if (achou)
            mostraAgencia();
    }
    if (!achou)
        Limpa();
}

// Covers the ways into the next control that do not pass through the digit, such as retyping the
// bank and clicking ahead: a stored branch that is not of the current bank is cleared.
void TParBanco::Verifica()
{
    if (!editavel() || !transacao)
        return;
    vcl::Field* f = campo();
    if (!f || f->isNull())
        return;
    vcl::Query q(*transacao, QStringLiteral("SELECT COUNT(*) FROM GE_AGENCIAS WHERE ID = :ID AND ID_BANCO = :ID_BANCO"));
    q.setParam(QStringLiteral("ID"), f->value());
    // An empty hidden id converts to 0.
    q.setParam(QStringLiteral("ID_BANCO"), idBanco->text().toLongLong());
    q.open();
    const bool existe = q.next() && q.value(0).toInt() > 0;
    q.close();
    if (!existe)
        Limpa();
}
