/*
 * Edits one row of FP_ADIC_SAT: an occurrence, a month and the rate that applies. The occurrence
 * and month controls are not bound to the table, so preparaRegistro copies the row into them and
 * their exit handlers look up or check what was typed and write ID_OCORRENCIA and DATA back. The
 * rate is bound to its field directly, and RecusaAdicionalSAT judges it both in the control and
 * again on OK. After a successful OK the form, if still visible, is prepared for the next row.
 */
#include "companies/UnitAdicionalSATCad.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "controls/MonthEdit.h"
#include "core/UnitTrataErros.h"
#include "forms/UnitErroGravacao.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmAdicionalSATCad, "Cadastro de Adicional SAT", Empresas);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

// Compares for equality, not range: 9 matches on the second pass and returns an empty string,
// while 7 or 0 matches nothing and returns the sentence for the user.
QString RecusaAdicionalSAT(vcl::Currency percentual)
{
    for (const int pontos : {6, 9, 12})
        if (percentual == vcl::Currency::fromInt(pontos))
            return QString();
    return s("O adicional do SAT é de 6, 9 ou 12 pontos percentuais (Lei 8.213/91, art. 57, § 6º): \"%1\" não é aceito.")
        .arg(percentual.toBrazilian(2));
}

QString TfrmAdicionalSATCad::SqlPadrao() { return s("select data, id_ocorrencia, percentual from fp_adic_sat"); }

TfrmAdicionalSATCad::TfrmAdicionalSATCad(QWidget* parent) : TfrmPadraoCad(parent)
{
    setWindowTitle(s("Cadastro de Adicional SAT"));
    auto* form = new QFormLayout;
    TMontador m(pnlCampos, form, &tab);
    cbeOcorrencia = Largura(m.codigo("cbeOcorrencia", s("!99;0;_")), 60);
    memoOcorrencia = comNome(new QPlainTextEdit(pnlCampos), "memoOcorrencia");
    memoOcorrencia->setReadOnly(true);
    // The memo only shows the description the lookup found, so Tab passes over it.
    memoOcorrencia->setFocusPolicy(Qt::NoFocus);
    memoOcorrencia->setFixedHeight(48);
    // a new row's month starts unknown, as its occurrence does; OK asks for it
    medtMesAno = Dica(comNome(new vcl::MonthEdit(QDate(), pnlCampos), "medtMesAno"), s("Mês Ano|Digite aqui o Mês/Ano do G.P.S."));
    medtMesAno->setEmptyAllowed(true);
    medtMesAno->setFixedWidth(medtMesAno->minimumWidth());
    dbedtPercentual = Largura(Tamanho(m.numero("dbedtPercentual", "PERCENTUAL"), 6), 90);
    auto* ocorrencia = new QHBoxLayout;
    ocorrencia->addWidget(cbeOcorrencia, 0, Qt::AlignTop);
    ocorrencia->addWidget(memoOcorrencia, 1);
    m.poe(s("Ocorrência"), ocorrencia);
    m.poe(s("Mês/Ano"), medtMesAno);
    m.poe(s("Percentual (%)"), dbedtPercentual);
    layoutCampos()->addLayout(form);
    layoutCampos()->addStretch();

    Datalink.SetSQL(SqlPadrao());
    Datalink.GetKeyParams() = QStringList{s("id_ocorrencia"), s("data")};
    Datalink.GetKeyParamsValues() = QStringList{QString(), QString()};
    // Occurrence and month together identify a row for the update, which is why both are locked
    // once the row is stored.
    DataSetProvider.setUpdateTable(s("FP_ADIC_SAT"));
    DataSetProvider.setKeyFields(s("ID_OCORRENCIA;DATA"));

    // The exit handlers of the occurrence and the month receive the widget the focus goes to, so
    // that they can leave the user alone on the way to Cancel.
    connect(cbeOcorrencia, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { cbeOcorrenciaExit(p); }));
    connect(cbeOcorrencia, &vcl::ComboEdit::buttonClicked, this, Protegido(this, [this] { cbeOcorrenciaButtonClick(); }));
    connect(medtMesAno, &vcl::MonthEdit::onExit, this, Protegido(this, [this](QWidget* p) { medtMesAnoExit(p); }));
    dbedtPercentual->setValueCheck([](vcl::Currency v) { return RecusaAdicionalSAT(v); });
    connect(dbedtPercentual, &vcl::CurrencyEdit::onExit, this, Protegido(this, [this] { dbedtPercentualExit(); }));
    resize(560, 240);
}

void TfrmAdicionalSATCad::FormShow()
{
    // The base class goes first, since preparaRegistro reads the current row and its state from
    // tab.
    TfrmPadraoCad::FormShow();
    preparaRegistro();
}

// The occurrence and month of the row shown; a stored row changes only its rate.
void TfrmAdicionalSATCad::preparaRegistro()
{
    cbeOcorrencia->setFieldText(QString());
    memoOcorrencia->clear();
    // These line edits are never shown; they only carry values into and out of ConsultaHelp.
    QLineEdit id(tab.fieldByName(s("ID_OCORRENCIA")).asString());
    QLineEdit descricao;
    // Unlike the lookups for typing, this filter does not ask for ativo='S', so a stored row can
    // still show an occurrence no longer active.
    if (!id.text().isEmpty())
        ConsultaHelp({&id, cbeOcorrencia, &descricao}, {s("ID"), s("CODIGO"), s("DESCRICAO")}, false, 3, pvPreenche,
                     nullptr, nullptr, "chave=203");
    memoOcorrencia->setPlainText(descricao.text());
    const QDate data = tab.fieldByName(s("DATA")).asDate();
    medtMesAno->setDate(data);
    const bool novo = emInclusao();
    // Enabling comes before the focus is set below, because Qt gives no focus to a disabled
    // widget.
    cbeOcorrencia->setEnabled(novo);
    medtMesAno->setEnabled(novo);
    if (novo) {
        // Only a null rate becomes 0, so one already in the row is kept; 0 itself is refused on OK
        // until 6, 9 or 12 is entered.
        if (tab.fieldByName(s("PERCENTUAL")).isNull())
            tab.fieldByName(s("PERCENTUAL")).setValue(0);
        cbeOcorrencia->setFocus();
    } else {
        dbedtPercentual->setFocus();
    }
}

// Turns the typed code into ID_OCORRENCIA through the lookup, which also brings the description. A
// code that is not found is refused, and so is an empty one on a new row.
void TfrmAdicionalSATCad::cbeOcorrenciaExit(QWidget* proximo)
{
    if (tab.state() == vcl::DataSetState::Browse)
        return;
    QString codigo = TiraMask(cbeOcorrencia->fieldText()).trimmed();
    if (emInclusao() && !codigo.isEmpty()) {
        codigo = Strzero(codigo, 2);
        cbeOcorrencia->setFieldText(codigo);
    }
    // Someone cancelling must not be held back by a lookup or a refusal over a half-typed code.
    if (proximo == bbtnCancela)
        return;
    QLineEdit descricao;
    if (!codigo.isEmpty()
        && ConsultaHelp({cbeOcorrencia, &descricao, &tab.fieldByName(s("ID_OCORRENCIA"))},
                        {s("CODIGO"), s("DESCRICAO"), s("ID")}, false, 1, pvVerificaOuConsulta, nullptr, nullptr,
                        "chave=203 and ativo='S'")) {
        memoOcorrencia->setPlainText(descricao.text());
        return;
    }
    memoOcorrencia->clear();
    if (!codigo.isEmpty() || emInclusao())
        RecusaCodigo(cbeOcorrencia, codigo, this);
}

// Chooses from the list instead of typing; when the lookup returns false, the description on
// screen stays as it was.
void TfrmAdicionalSATCad::cbeOcorrenciaButtonClick()
{
    QLineEdit descricao;
    if (ConsultaHelp({cbeOcorrencia, &descricao, &tab.fieldByName(s("ID_OCORRENCIA"))},
                     {s("CODIGO"), s("DESCRICAO"), s("ID")}, false, 1, pvConsulta, nullptr, nullptr,
                     "chave=203 and ativo='S'"))
        memoOcorrencia->setPlainText(descricao.text());
}

void TfrmAdicionalSATCad::medtMesAnoExit(QWidget* proximo)
{
    if (tab.state() == vcl::DataSetState::Browse || proximo == bbtnCancela)
        return;
    // the month control has refused what it cannot read
    const QDate data = medtMesAno->date();
    if (!data.isValid())
        return;
    // DATA is written before the check for an existing rate, so a duplicate has to be undone in
    // both the field and the control before the focus returns to the month.
    tab.fieldByName(s("DATA")).setValue(data);
    if (ConsultaAdicionalSAT(TiraMask(cbeOcorrencia->fieldText()), data)) {
        MsgInformacao(s("Configuração de adicional sat já existente, verificar !"), this);
        tab.fieldByName(s("DATA")).clear();
        medtMesAno->setDate(QDate());
        medtMesAno->setFocus();
    }
}

void TfrmAdicionalSATCad::dbedtPercentualExit()
{
    vcl::Field& f = tab.fieldByName(s("PERCENTUAL"));
    // A negative rate such as -3 becomes 0 here, which OK then refuses.
    if (tab.state() != vcl::DataSetState::Browse && f.asDouble() < 0)
        f.setValue(0);
}

bool TfrmAdicionalSATCad::bbtnOkClick()
{
    // OK may come without leaving the rate: the rule of its field once more
    if (const QString recusa = RecusaAdicionalSAT(tab.fieldByName(s("PERCENTUAL")).asCurrency()); !recusa.isEmpty()) {
        MsgAviso(recusa, this);
        // Returning before the base class's OK keeps a refused rate from being saved, with the
        // focus back on the field to correct.
        dbedtPercentual->setFocus();
        return false;
    }
    if (!TfrmPadraoCad::bbtnOkClick())
        return false;
    // Continuous entry: the next row starts from its occurrence.
    if (isVisible())
        preparaRegistro();
    return true;
}
