/*
 * Asks for a target year and the kinds of holiday, then has the database copy one year's holidays
 * into another. The constructor fixes the source year and wires OK to bbtnOkClick, which checks
 * the choices before calling copia. copia runs the check for existing holidays and the stored
 * procedure in one transaction, and reports its own outcome. The dialog closes as accepted only
 * when copia returns true, so after a refusal or failure the user can change the choices and try
 * again.
 */
#include "companies/UnitFeriadosCop.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "forms/UnitErroGravacao.h"
#include "Mensagens.h"
#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"

TfrmFeriadosCop::TfrmFeriadosCop(const QDate& origem, QWidget* parent) : TFormPadrao(parent)
{
    setWindowTitle(QStringLiteral("Copiar Feriados"));
    // Closing deletes the dialog, so it must be created with new and not used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* root = new QVBoxLayout(this);

    auto* periodo = new QGroupBox(QStringLiteral(" Período "), this);
    auto* f = new QFormLayout(periodo);
    auto ano = [this](const char* nome) {
        auto* d = new QDateEdit(this);
        d->setObjectName(QString::fromLatin1(nome));
        d->setDisplayFormat(QStringLiteral("yyyy"));
        return d;
    };
    dtpAnoOrigem = ano("dtpAnoOrigem");
    dtpAnoDestino = ano("dtpAnoDestino");
    dtpAnoOrigem->setDate(origem);
    dtpAnoOrigem->setEnabled(false);
    // If the source is also the current year, bbtnOkClick refuses this default until the user
    // picks another year.
    dtpAnoDestino->setDate(QDate::currentDate());
    f->addRow(QStringLiteral("Do Ano:"), dtpAnoOrigem);
    f->addRow(QStringLiteral("Para Ano:"), dtpAnoDestino);
    root->addWidget(periodo);

    auto* tipos = new QGroupBox(QStringLiteral(" Tipos de Feriado "), this);
    auto* t = new QVBoxLayout(tipos);
    chkFederal = new QCheckBox(QStringLiteral("1 - Federal"), tipos);
    chkEstadual = new QCheckBox(QStringLiteral("2 - Estadual"), tipos);
    chkMunicipal = new QCheckBox(QStringLiteral("3 - Municipal"), tipos);
    for (QCheckBox* c : {chkFederal, chkEstadual, chkMunicipal})
        t->addWidget(c);
    root->addWidget(tipos);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    bbtnOk = new QPushButton(QStringLiteral("&OK"), this);
    bbtnCancela = new QPushButton(QStringLiteral("&Cancela"), this);
    botoes->addWidget(bbtnOk);
    botoes->addWidget(bbtnCancela);
    root->addLayout(botoes);
    connect(bbtnOk, &QPushButton::clicked, this, [this] { bbtnOkClick(); });
    connect(bbtnCancela, &QPushButton::clicked, this, [this] { reject(); });
}

void TfrmFeriadosCop::bbtnOkClick()
{
    // Only the years count: 2024-03-01 and 2024-12-25 are equal here, although the editors hold
    // full dates.
    if (dtpAnoOrigem->date().year() == dtpAnoDestino->date().year()) {
        MsgInformacao(QStringLiteral("Os anos Origem/Destino do período, não podem ser iguais, verificar !"), this);
        dtpAnoDestino->setFocus();
        return;
    }
    if (!chkFederal->isChecked() && !chkEstadual->isChecked() && !chkMunicipal->isChecked()) {
        MsgInformacao(QStringLiteral("Informar um ou mais tipo(s) de feriado para ser copiado !"), this);
        return;
    }
    // OK stays disabled while copia runs, including while its message boxes are open, so a second
    // click cannot start another copy.
    bbtnOk->setEnabled(false);
    const bool copiado = copia();
    bbtnOk->setEnabled(true);
    if (copiado)
        accept();
}

// Returns true only after the commit. At least one kind must be checked, as bbtnOkClick ensures:
// with none, the joined condition would be an empty pair of parentheses and the SQL would be
// invalid.
bool TfrmFeriadosCop::copia()
{
    const QString origem = QString::number(dtpAnoOrigem->date().year()).rightJustified(4, u'0');
    const QString destino = QString::number(dtpAnoDestino->date().year()).rightJustified(4, u'0');
    QStringList tipos;
    if (chkFederal->isChecked())
        tipos << QStringLiteral("feriados_view.feriado_tipo = '1'");
    if (chkEstadual->isChecked())
        tipos << QStringLiteral("feriados_view.feriado_tipo = '2'");
    if (chkMunicipal->isChecked())
        tipos << QStringLiteral("feriados_view.feriado_tipo = '3'");
    try {
        vcl::Transaction tr(GlobalDataModule.IBGeral);
        // With Federal and Municipal checked, the filter ends in "(feriados_view.feriado_tipo =
        // '1' or feriados_view.feriado_tipo = '3')". The parentheses keep the year condition
        // applied to every kind. One row is enough to show there is something to copy.
        vcl::Query q(tr, QStringLiteral("SELECT FIRST 1 FERIADO_ID FROM FERIADOS_VIEW "
                                        "where extract(year from feriados_view.feriado_data) = :ANO and (")
                             + tipos.join(QStringLiteral(" or ")) + QStringLiteral(")"));
        q.setParam(QStringLiteral("ANO"), origem.toInt());
        q.open();
        if (!q.next()) {
            MsgInformacao(QStringLiteral("Não há dados compatíveis com a opção informada !"), this);
            return false;
        }
        q.close();
        vcl::Query p(tr, QStringLiteral("EXECUTE PROCEDURE COPIAR_FERIADOS(:SEST, :SFED, :SMUN, :CANOORI, :CANODES)"));
        // Each kind is passed as its own code, or 0 when unchecked: Federal and Municipal give
        // SEST 0, SFED 1 and SMUN 3.
        p.setParam(QStringLiteral("SEST"), chkEstadual->isChecked() ? 2 : 0);
        p.setParam(QStringLiteral("SFED"), chkFederal->isChecked() ? 1 : 0);
        p.setParam(QStringLiteral("SMUN"), chkMunicipal->isChecked() ? 3 : 0);
        p.setParam(QStringLiteral("CANOORI"), origem);
        p.setParam(QStringLiteral("CANODES"), destino);
        p.execute();
        // The commit is inside the try, so a database error raised by it also takes the failure
        // path instead of showing the success message.
        tr.commit();
    } catch (const vcl::DatabaseError& e) {
        // A failed copy is said, not swallowed: the user must know nothing was copied.
        ExibeErroGravacao(e.className(), TraduzErroGravacao(e, nullptr, {}), this);
        return false;
    }
    MsgInformacao(QStringLiteral("Processo efetuado com sucesso !!!"), this);
    return true;
}
