/*
 * Edits one leave of an employee as a line of the record set behind linhas(). Dates and months are
 * bound to the line, while the three codes are unbound edits run from the table m_codigos: each is
 * looked up on leaving, and its id, code and description are written to the line.
 * CopiaAfastamentos has to be called before a new line is confirmed, since bbtnOkClick compares
 * the new period with the ones it copied. The line is passed to GravaLinha only after the field
 * checks, the date checks and the overlap test.
 */
#include "employees/UnitAfastamentoCadDlgAux.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "dataset/RecordSet.h"
#include "employees/UnitCodigoHelp.h"
#include "employees/UnitFuncionarioCad.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"

TfrmAfastamentoCadDlgAux::TfrmAfastamentoCadDlgAux(QWidget* parent) : TfrmPadraoCadDlgAux(parent)
{
    setWindowTitle(QStringLiteral("Afastamento"));
    auto* f = new QFormLayout;
    TMontador m(pnlCampos, f, nullptr);  // bound to the line the dialog is given
    // Makes a code edit with its description beside it. descricao is a reference to the member
    // pointer: m.codigo sets it, and only then can the next lines place it. No column is bound, so
    // FormShow loads the texts and copiaCodigo stores them.
    auto codigo = [&m](const char* nome, QLineEdit*& descricao, const QString& rotulo) {
        auto* e = LarguraMaxima(m.codigo(nome, QString(), &descricao), 70);
        auto* linha = new QHBoxLayout;
        linha->addWidget(e);
        linha->addWidget(descricao, 1);
        m.poe(rotulo, linha);
        return e;
    };
    dbdtAfastamento = m.data("dbdtAfastamento", "DATA_AFASTAMENTO");
    m.poe(QStringLiteral("Data do Afastamento"), dbdtAfastamento);
    cbedtCodAfastamento = codigo("cbedtCodAfastamento", edtDesAfastamento, QStringLiteral("Código Afastamento"));
    dbdtRetorno = m.data("dbdtRetorno", "DATA_RETORNO");
    m.poe(QStringLiteral("Data do Retorno"), dbdtRetorno);
    cbedtCodRetorno = codigo("cbedtCodRetorno", edtDesRetorno, QStringLiteral("Código Retorno"));
    cbedtCodRais = codigo("cbedtCodRais", edtDesRais, QStringLiteral("Código RAIS"));
    dbedtMesesMedia = m.edit("dbedtMesesMedia", "MESES_MEDIA", 0, QString(), false);
    m.poe(QStringLiteral("Meses p/ Média"), dbedtMesesMedia);
    lblDataBaixa = m.rotulo(QStringLiteral("Data da Baixa"));
    dbdtBaixa = m.data("dbdtBaixa", "DATA_BAIXA");
    m.poe(lblDataBaixa, dbdtBaixa);
    layoutCampos()->addLayout(f);
    resize(560, 300);

    // The table is filled after the controls exist, because it copies their pointers. The order
    // counts: dbdtRetornoExit takes the return code as m_codigos[1].
    m_codigos = {{cbedtCodAfastamento, edtDesAfastamento, "ID_COD_AFASTAMENTO", "COD_AFASTAMENTO", "DES_AFASTAMENTO", 204},
                 {cbedtCodRetorno, edtDesRetorno, "ID_COD_RETORNO", "COD_RETORNO", "DES_RETORNO", 205},
                 {cbedtCodRais, edtDesRais, "ID_COD_RAIS", "COD_RAIS", "DES_RAIS", 108}};
    for (const Codigo& c : m_codigos) {
        vcl::ComboEdit* e = c.edit;
        // Leave and return codes are upper case.
        ConfiguraCodigoLinha(e, c.chave != 108);
        // The handlers keep the edit and find its entry again through codigoDe when they run, so
        // they hold no reference into the table.
        connect(e, &vcl::MaskEdit::onExit, this, [this, e](QWidget* p) { codigoExit(e, p); });
        // The button opens the lookup only while the line is being edited, and the texts are
        // copied only when the lookup returns true.
        connect(e, &vcl::ComboEdit::buttonClicked, this, [this, e] {
            if (Codigo* c = codigoDe(e); c && editando() && consulta(*c, pvConsulta))
                copiaCodigo(*c);
        });
    }
    connect(dbdtRetorno, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbdtRetornoExit(p); });
    connect(dbedtMesesMedia, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbedtMesesMediaExit(p); });
}

// Takes a copy of the periods, so the overlap test does not move the cursor of the record set. An
// earlier copy is dropped first. A null return date becomes an invalid QDate, which bbtnOkClick
// reads as a leave still open.
void TfrmAfastamentoCadDlgAux::CopiaAfastamentos(vcl::RecordSet& afastamentos)
{
    m_periodos.clear();
    const int inicio = afastamentos.fieldIndex(QStringLiteral("DATA_AFASTAMENTO"));
    const int retorno = afastamentos.fieldIndex(QStringLiteral("DATA_RETORNO"));
    // The line being added has no leave date yet.
    for (int i = 0; i < afastamentos.recordCount(); ++i) {
        const QVariant a = afastamentos.valueAt(i, inicio);
        if (!a.isNull())
            m_periodos.push_back({a.toDate(), afastamentos.valueAt(i, retorno).toDate()});
    }
}

// Returns a pointer into m_codigos, or null for an edit that is not in the table; callers test it
// before use.
TfrmAfastamentoCadDlgAux::Codigo* TfrmAfastamentoCadDlgAux::codigoDe(vcl::ComboEdit* edit)
{
    for (Codigo& c : m_codigos)
        if (c.edit == edit)
            return &c;
    return nullptr;
}

// The lookup gets three places to fill: the code edit, the description edit and the id field of
// the line. The id is therefore set here, and copiaCodigo adds only the two texts.
bool TfrmAfastamentoCadDlgAux::consulta(Codigo& c, int processamento)
{
    return ConsultaCodigoLinha(c.chave, {c.edit, c.descricao, &linhas()->fieldByName(QLatin1String(c.campoId))},
                               processamento);
}

// The line keeps code and description next to the id, and FormShow reads them back from there
// without another lookup.
void TfrmAfastamentoCadDlgAux::copiaCodigo(const Codigo& c)
{
    linhas()->fieldByName(QLatin1String(c.campoCodigo)).setValue(c.edit->text().trimmed());
    linhas()->fieldByName(QLatin1String(c.campoDescricao)).setValue(c.descricao->text().trimmed());
}

// The edits are emptied before copiaCodigo runs, so the blank texts reach the line and no part of
// the former code remains in it.
void TfrmAfastamentoCadDlgAux::limpaCodigo(Codigo& c)
{
    linhas()->fieldByName(QLatin1String(c.campoId)).clear();
    c.edit->clear();
    c.descricao->clear();
    copiaCodigo(c);
}

// Tells whether the leave takes a "Data da Baixa". An R anywhere in the code counts, in either
// case: "R1" and "r" do, "Q1" does not. It reads the edit and not the line, so it already answers
// before the lookup has confirmed the code.
bool TfrmAfastamentoCadDlgAux::codigoComR() const
{
    return cbedtCodAfastamento->text().contains(QLatin1Char('R'), Qt::CaseInsensitive);
}

// Only switches the label and the edit; a date already in the line is not touched.
void TfrmAfastamentoCadDlgAux::habilitaBaixa(bool on)
{
    lblDataBaixa->setEnabled(on);
    dbdtBaixa->setEnabled(on);
}

// Loads the unbound code edits from the line, then opens or closes the fields that depend on
// others: the "Data da Baixa" on the leave code, the return code on the return date.
void TfrmAfastamentoCadDlgAux::FormShow()
{
    for (const Codigo& c : m_codigos) {
        c.edit->setText(linhas()->fieldByName(QLatin1String(c.campoCodigo)).asString().trimmed());
        c.descricao->setText(linhas()->fieldByName(QLatin1String(c.campoDescricao)).asString().trimmed());
    }
    // A blank number of months counts as 0, and it is written only while the line is being edited.
    vcl::Field& meses = linhas()->fieldByName(QStringLiteral("MESES_MEDIA"));
    if (meses.isNull() && editando())
        meses.setValue(0);
    // A new line starts with this date closed; codigoExit opens it once a code with R has been
    // entered.
    habilitaBaixa(!novo() && codigoComR());
    // The leave date is part of the key of a stored leave.
    dbdtAfastamento->setEnabled(novo());
    cbedtCodRetorno->setEnabled(!linhas()->fieldByName(QStringLiteral("DATA_RETORNO")).isNull());
    // The leave date is disabled on a stored line and could not take the focus, so the work starts
    // at the leave code.
    if (novo())
        dbdtAfastamento->setFocus();
    else
        cbedtCodAfastamento->setFocus();
}

// Accepts the typed code if the lookup confirms it and otherwise clears the whole entry, so that
// the id of an earlier code cannot stay behind a new text.
void TfrmAfastamentoCadDlgAux::codigoExit(vcl::ComboEdit* edit, QWidget* proximo)
{
    Codigo* c = codigoDe(edit);
    if (!c || proximo == bbtnCancela || !editando())
        return;
    // Done from the typed text before the lookup; if the code is then refused, the date is closed
    // again below.
    if (edit == cbedtCodAfastamento)
        habilitaBaixa(codigoComR());
    if (edit->text().trimmed().isEmpty() || !consulta(*c, pvVerifica)) {
        limpaCodigo(*c);
        if (edit == cbedtCodAfastamento)
            habilitaBaixa(false);
        return;
    }
    copiaCodigo(*c);
}

// The return code follows the return date: without a date it is cleared and disabled, with one it
// is opened.
void TfrmAfastamentoCadDlgAux::dbdtRetornoExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || !editando())
        return;
    if (dbdtRetorno->isEmptyDate()) {
        limpaCodigo(m_codigos[1]);
        cbedtCodRetorno->setEnabled(false);
        // Past the return code, unless OK was pressed: an open leave goes on to its checks.
        if (proximo != bbtnOk)
            cbedtCodRais->setFocus();
        return;
    }
    // a return is declared with its code, whatever the leave
    cbedtCodRetorno->setEnabled(true);
    // The next stop is the "Data da Baixa" for a leave code with R, and the return code for the
    // others. The target is enabled before it gets the focus, since a disabled widget cannot take
    // it.
    if (codigoComR()) {
        habilitaBaixa(true);
        dbdtBaixa->setFocus();
    } else {
        cbedtCodRetorno->setFocus();
    }
}

// Accepts 0 to 12, and a blank counts as 0. Above the range, as with 13, the field is set back to
// 0; a negative number is left for the user to correct. Both return the focus to the edit.
void TfrmAfastamentoCadDlgAux::dbedtMesesMediaExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || !editando())
        return;
    vcl::Field& meses = linhas()->fieldByName(QStringLiteral("MESES_MEDIA"));
    const QString texto = dbedtMesesMedia->text().trimmed();
    if (texto.isEmpty()) {
        meses.setValue(0);
        return;
    }
    const int n = texto.toInt();
    if (n < 0) {
        MsgAviso(QStringLiteral("Meses p/ média não pode ser menor que 0 (zero)"), this);
        dbedtMesesMedia->setFocus();
    } else if (n > 12) {
        MsgAviso(QStringLiteral("Meses p/ média não pode ser maior que 12 !"), this);
        meses.setValue(0);
        dbedtMesesMedia->setFocus();
    }
}

// Works in stages, each stopping before the next: the missing or invalid fields are shown
// together, then the dates are compared with the admission and with each other, and a new leave is
// last compared with the copied ones.
void TfrmAfastamentoCadDlgAux::bbtnOkClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (novo() && (dbdtAfastamento->isEmptyDate() || !dbdtAfastamento->isValidDate()))
        SetaErroBotaoOk(erros, QStringLiteral("Data do afastamento."), -1, dbdtAfastamento);
    // The id is tested and not the text: a code the lookup has not confirmed has no id and counts
    // as missing.
    if (linhas()->fieldByName(QStringLiteral("ID_COD_AFASTAMENTO")).isNull())
        SetaErroBotaoOk(erros, QStringLiteral("Código."), -1, cbedtCodAfastamento);
    if (!dbdtRetorno->isEmptyDate() && !dbdtRetorno->isValidDate() && dbdtRetorno->isEnabled())
        SetaErroBotaoOk(erros, QStringLiteral("Data do Retorno."), -1, dbdtRetorno);
    // Enabled first, so that the user can get into the field when the error list points to it.
    if (codigoComR()) {
        habilitaBaixa(true);
        if (dbdtBaixa->isEmptyDate() || !dbdtBaixa->isValidDate())
            SetaErroBotaoOk(erros, QStringLiteral("Data da Baixa."), -1, dbdtBaixa);
    }
    // the files declare a return by its code: a return date without it is written blank, which
    // the SEFIP refuses
    if (!dbdtRetorno->isEmptyDate() && linhas()->fieldByName(QStringLiteral("ID_COD_RETORNO")).isNull()) {
        cbedtCodRetorno->setEnabled(true);
        SetaErroBotaoOk(erros, QStringLiteral("Código do retorno."), -1, cbedtCodRetorno);
    }
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;

    const QDate inicio = linhas()->fieldByName(QStringLiteral("DATA_AFASTAMENTO")).value().toDate();
    // A leave beginning on the day of admission itself passes.
    if (inicio < DatAdmim) {
        MsgInformacao(QStringLiteral("A data deve ser maior que data de admissão."), this);
        dbdtAfastamento->setFocus();
        return;
    }
    vcl::Field& campoRetorno = linhas()->fieldByName(QStringLiteral("DATA_RETORNO"));
    // As in m_periodos, an invalid date stands for a leave without a return.
    const QDate retorno = campoRetorno.isNull() ? QDate() : campoRetorno.value().toDate();
    if (!retorno.isValid()) {
        cbedtCodRetorno->setEnabled(false);
    } else if (inicio > retorno) {
        MsgAviso(QStringLiteral("Data de retorno deve ser maior que a data de afastamento !"), this);
        if (dbdtRetorno->isEnabled()) {
            dbdtRetorno->setFocus();
            campoRetorno.clear();
            return;
        }
    } else {
        cbedtCodRetorno->setEnabled(true);
    }

    // Only a new line is compared. A stored one cannot change its leave date and would meet its
    // own period among the copied ones.
    if (novo()) {
        // The comparisons are strict at the edges. Against a leave from the 10th to the 20th, a
        // new one starting on the 15th starts inside it, one from the 5th to the 15th ends inside
        // it, and one from the 5th to the 25th covers it. One from the 20th to the 25th passes, as
        // does one from the 5th to the 10th. A copied leave still open stops any new one, whatever
        // its dates.
        for (const Periodo& p : m_periodos) {
            QString conflito;
            // The focus goes to the leave date, except when it is the return that falls inside
            // another leave.
            QWidget* foco = dbdtAfastamento;
            if (!p.retorno.isValid())
                conflito = QStringLiteral("Existe um afastamento em Aberto.");
            else if (p.inicio < inicio && inicio < p.retorno)
                conflito = QStringLiteral("Afastamento iniciando dentro de um outro já cadastrado.");
            else if (retorno.isValid() && p.inicio < retorno && retorno < p.retorno) {
                conflito = QStringLiteral("Afastamento finalizando dentro de um outro já cadastrado.");
                foco = dbdtRetorno;
            } else if (inicio <= p.inicio && (!retorno.isValid() || retorno >= p.retorno))
                // An open leave goes on past every later one, closed or not.
                conflito = QStringLiteral("Existe outro afastamento utilizando o mesmo período.");
            if (!conflito.isEmpty()) {
                MsgInformacao(conflito, this);
                foco->setFocus();
                return;
            }
        }
    }
    // The zero set by FormShow can have been cleared since, so the field is filled once more
    // before the line is stored.
    vcl::Field& meses = linhas()->fieldByName(QStringLiteral("MESES_MEDIA"));
    if (meses.isNull())
        meses.setValue(0);
    // The leave date is part of the key, so its edit goes along with the message for a repeated
    // line.
    GravaLinha(MsgLinhaRepetida(QStringLiteral("FP_FUNCIONARIO_SADE_AFAST")),
               dbdtAfastamento);
}
