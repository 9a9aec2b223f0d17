/*
 * Records, changes or takes back the dismissal of one person on their FP_FUNCIONARIO_SADE record.
 * The date box is bound to the record, while each of the three code boxes works through a
 * TCodigoHelp whose id is written to the field after a choice or when the box is left. The date
 * rules the codes: without it they are cleared, with it all three are required. FormShow keeps the
 * loaded values, and OK compares against them when the person was transferred, to decide whether a
 * warning is needed before the usual checks and the save.
 */
#include "employees/UnitFuncionarioDesligamento.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "core/GlobalDataModule.h"
#include "employees/UnitCodigoHelp.h"
#include "employees/UnitTransferencia.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitMontador.h"

namespace {
// These names bind, load, compare and clear the fields, so each must stay among the columns that
// SqlPadrao selects.
const QString Data = QStringLiteral("DATA_DESLIGAMENTO");
const QString Caged = QStringLiteral("CAGED_MOV_SAI");
const QString Rais = QStringLiteral("RAIS_TIPO_DESLIGAMENTO");
const QString Sefip = QStringLiteral("SEFIP_TIPO_DESLIGAMENTO");
const QString MsgDemissaoAntes = QStringLiteral("Data de demissão incompatível com a data da admissão. Verifique !");

}  // namespace

// The statement has no where clause; the person is given apart from it, as the value of the key
// parameter id. FLAG_TRANSFERIDO and DATA_ADMISSAO have no box on the form but are read by the
// checks on OK, so they must stay in the list.
QString TfrmFuncionarioDesligamento::SqlPadrao()
{
    return QStringLiteral("select id, data_desligamento, caged_mov_sai, rais_tipo_desligamento, sefip_tipo_desligamento, "
                          "FLAG_TRANSFERIDO, DATA_ADMISSAO from fp_funcionario_sade ");
}

TfrmFuncionarioDesligamento::TfrmFuncionarioDesligamento(QWidget* parent) : TfrmPadraoCad(parent)
{
    setWindowTitle(QStringLiteral("Desligamento de Funcionário\\SADE"));
    DataSetProvider.setUpdateTable(QStringLiteral("FP_FUNCIONARIO_SADE"));
    DataSetProvider.setKeyFields(QStringLiteral("ID"));
    Datalink.SetSQL(SqlPadrao());
    Datalink.GetKeyParams() = QStringList{QStringLiteral("id")};
    // The key stays empty until CriaDesligamento puts the person's id in it.
    Datalink.GetKeyParamsValues() = QStringList{QString()};

    auto* g = new QGridLayout;
    layoutCampos()->addLayout(g);
    auto rotulo = [this](const QString& t) { return new QLabel(t, pnlCampos); };
    lblCodigo = rotulo(QString());
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    lblNome = rotulo(QString());
    lblNome->setObjectName(QStringLiteral("lblNome"));
    g->addWidget(lblCodigo, 0, 0);
    g->addWidget(lblNome, 0, 1);
    TMontador m(pnlCampos, g, &tab);
    dbedtDataDesligamento = Largura(m.data("dbedtDataDesligamento", Data), TMontador::LarguraData);
    g->addWidget(rotulo(QStringLiteral("Data Desligamento")), 1, 0);
    g->addWidget(dbedtDataDesligamento, 2, 0);

    // Builds one code entry over two grid rows: the label on row linha, the box and its
    // description on the next. That is why the calls below step by two, 3, 5 and 7. The
    // description label is handed back through desc into the member the caller names.
    auto codigo = [&](const char* nome, const QString& texto, int linha, QLabel*& desc) {
        auto* e = new vcl::ComboEdit(pnlCampos);
        e->setObjectName(QString::fromLatin1(nome));
        e->setFixedWidth(70);
        desc = RotuloDescricao(pnlCampos, 320);
        g->addWidget(rotulo(texto), linha, 0, 1, 2);
        g->addWidget(e, linha + 1, 0);
        g->addWidget(desc, linha + 1, 1);
        return e;
    };
    cbCaged = codigo("cbCaged", QStringLiteral("Mov.CAGED Saída"), 3, edtCaged);
    cbCaged->setEditMask(QStringLiteral("99;0;_"));
    cbRais = codigo("cbRais", QStringLiteral("Tipo Deslig.RAIS"), 5, edtRais);
    cbRais->setEditMask(QStringLiteral("99;0;_"));
    cbSefip = codigo("cbSefip", QStringLiteral("Tipo Deslig.SEFIP"), 7, edtSefip);
    cbSefip->setUpperCase(true);
    cbSefip->setMaxLength(3);
    g->setColumnStretch(1, 1);
    resize(560, 300);

    m_caged = std::make_unique<TCodigoHelp>(300, cbCaged, edtCaged);
    // A code of one character gets a blank in front, so "5" becomes " 5"; a longer one is left as
    // typed.
    m_caged->Ajusta = [](const QString& c) { return c.trimmed().size() == 1 ? QLatin1Char(' ') + c.trimmed() : c; };
    m_rais = std::make_unique<TCodigoHelp>(101, cbRais, edtRais);
    m_sefip = std::make_unique<TCodigoHelp>(202, cbSefip, edtSefip);
    const std::pair<TCodigoHelp*, QString> codigos[] = {{m_caged.get(), Caged}, {m_rais.get(), Rais}, {m_sefip.get(), Sefip}};
    for (const auto& [c, campo] : codigos) {
        // The init-captures copy the pointer and the field name into the handler, which runs long
        // after this loop and its local array are gone. The helpers themselves are members, so the
        // pointer stays good for the life of the form.
        connect(c->edit(), &vcl::ComboEdit::buttonClicked, this, [this, c = c, campo = campo] {
            if (c->Escolhe())
                tab.fieldByName(campo).setValue(c->id());
        });
        // Leaving for Cancel must not start a lookup, and in Browse no edit is under way that
        // could take the value. Otherwise the field follows the box: the id of a code that was
        // found, or null.
        connect(c->edit(), &vcl::MaskEdit::onExit, this, [this, c = c, campo = campo](QWidget* proximo) {
            if (proximo == bbtnCancela || tab.state() == vcl::DataSetState::Browse)
                return;
            if (c->Verifica())
                tab.fieldByName(campo).setValue(c->id());
            else
                tab.fieldByName(campo).clear();
        });
    }
    connect(dbedtDataDesligamento, &vcl::MaskEdit::onExit, this,
            [this](QWidget* p) { dbedtDataDesligamentoExit(p); });
}

TfrmFuncionarioDesligamento::~TfrmFuncionarioDesligamento() = default;

void TfrmFuncionarioDesligamento::FormShow()
{
    TfrmPadraoCad::FormShow();
    lblCodigo->setText(ContextoFuncionario().Codigo);
    lblNome->setText(ContextoFuncionario().NomeRed);
    // The date decides what is shown. Without one the code boxes start blank; with one they are
    // filled from the stored ids.
    if (tab.fieldByName(Data).isNull()) {
        m_caged->Limpa();
        m_rais->Limpa();
        m_sefip->Limpa();
    } else {
        m_rais->Preenche(tab.fieldByName(Rais).asInt64());
        m_sefip->Preenche(tab.fieldByName(Sefip).asInt64());
        m_caged->Preenche(tab.fieldByName(Caged).asInt64());
    }
    // The state that alterado compares with. The order of the four values, date, CAGED, RAIS,
    // SEFIP, must be the same in both places.
    m_carregados = {tab.fieldByName(Data).asString(), tab.fieldByName(Caged).asString(), tab.fieldByName(Rais).asString(),
                    tab.fieldByName(Sefip).asString()};
    dbedtDataDesligamento->setFocus();
}

// Compares the field texts with those loaded, so a value that was changed and then put back counts
// as unchanged.
bool TfrmFuncionarioDesligamento::alterado() const
{
    const QStringList agora{tab.fieldByName(Data).asString(), tab.fieldByName(Caged).asString(),
                            tab.fieldByName(Rais).asString(), tab.fieldByName(Sefip).asString()};
    return agora != m_carregados;
}

// The boxes are not bound to the fields, so each code is cleared in both places; clearing one
// alone would let the form show something other than what is saved.
void TfrmFuncionarioDesligamento::limpaCodigos()
{
    for (const auto& [c, campo] : {std::pair{m_caged.get(), Caged}, {m_rais.get(), Rais}, {m_sefip.get(), Sefip}}) {
        c->Limpa();
        tab.fieldByName(campo).clear();
    }
}

void TfrmFuncionarioDesligamento::dbedtDataDesligamentoExit(QWidget* proximo)
{
    if (proximo == bbtnCancela)
        return;
    // Emptying the date takes the dismissal back. The codes go with it, and the focus skips their
    // boxes and lands on OK.
    if (dbedtDataDesligamento->isEmptyDate()) {
        tab.fieldByName(Data).clear();
        limpaCodigos();
        bbtnOk->setFocus();
        return;
    }
    if (!dbedtDataDesligamento->isValidDate()) {
        MsgAviso(QStringLiteral("Data inválida. Verifique !"), this);
        dbedtDataDesligamento->setFocus();
        return;
    }
    // An early warning only: checaESalva tests the same again before saving. A dismissal on the
    // day of admission is accepted.
    if (dbedtDataDesligamento->date() < tab.fieldByName(QStringLiteral("DATA_ADMISSAO")).asDate()) {
        MsgAviso(MsgDemissaoAntes, this);
        dbedtDataDesligamento->setFocus();
    }
}

// The checks go from the form's own values to the database: the date, then the three codes, then
// the lines still running after the date. Nothing is saved until all have passed. An empty date
// skips them, since there is no dismissal to check. The caller brings its own wording for an
// invalid date.
bool TfrmFuncionarioDesligamento::checaESalva(const QString& msgDataInvalida)
{
    if (dbedtDataDesligamento->isEmptyDate()) {
        // not, or no longer, dismissed
        tab.fieldByName(Data).clear();
        limpaCodigos();
        return TfrmPadraoCad::bbtnOkClick();
    }
    if (!dbedtDataDesligamento->isValidDate()) {
        MsgAviso(msgDataInvalida, this);
        dbedtDataDesligamento->setFocus();
        return false;
    }
    if (tab.fieldByName(QStringLiteral("DATA_ADMISSAO")).asDate() > dbedtDataDesligamento->date()) {
        MsgInformacao(MsgDemissaoAntes, this);
        dbedtDataDesligamento->setFocus();
        return false;
    }
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    // The missing codes are collected and shown in one message, each tied to the box it belongs
    // to.
    if (m_rais->vazio())
        SetaErroBotaoOk(erros, QStringLiteral("Tipo Deslig.RAIS."), -1, cbRais);
    if (m_sefip->vazio())
        SetaErroBotaoOk(erros, QStringLiteral("Tipo Deslig.SEFIP."), -1, cbSefip);
    if (m_caged->vazio())
        SetaErroBotaoOk(erros, QStringLiteral("Mov.CAGED Saída."), -1, cbCaged);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return false;
    if (!confirmaPendencias())
        return false;
    return TfrmPadraoCad::bbtnOkClick();
}

// Needs a valid date in the box, which checaESalva has made sure of by the time it calls.
bool TfrmFuncionarioDesligamento::confirmaPendencias()
{
    // Lines that go on after the dismissal are the user's to settle; they are said, not refused.
    const QDate data = dbedtDataDesligamento->date();
    QStringList pendencias;
    {
        // The transaction lives only inside this block, so it is over before the question below
        // waits for an answer.
        vcl::Transaction tr(IBTransaction.database());
        tr.setReadOnly(true);
        const QVariantMap p{{QStringLiteral("ID"), tab.fieldByName(QStringLiteral("ID")).value()},
                            {QStringLiteral("DATA"), data}};
        // Only later salaries count: with a dismissal on 10 March, one dated 10 March passes and
        // one dated 11 March is reported.
        if (vcl::selectValue(tr, QStringLiteral("select count(*) from fp_funcionario_sade_salario "
                                                "where id_func_sade = :ID and data > :DATA"), p).toInt() > 0)
            pendencias << QStringLiteral("Há salário com data posterior ao desligamento.");
        // An alimony without a final date counts as still running; one that ends on the day of the
        // dismissal does not.
        if (vcl::selectValue(tr, QStringLiteral("select count(*) from fp_pensao_funcionario where id_func_sade = :ID "
                                                "and (data_final is null or data_final > :DATA)"), p).toInt() > 0)
            pendencias << QStringLiteral("Há pensão alimentícia em aberto após o desligamento.");
    }
    // With nothing pending the question is never asked. A refusal returns to the date, and the
    // caller then does not save.
    if (pendencias.isEmpty()
        || MsgPergunta(pendencias.join(QLatin1Char('\r')) + QStringLiteral("\rConfirma o desligamento ?"), this, false))
        return true;
    dbedtDataDesligamento->setFocus();
    return false;
}

// A person not marked as transferred goes straight to the usual checks. For one who is, the
// transfer history decides: without an entry the usual checks apply, and with one a changed record
// needs the user's consent first.
bool TfrmFuncionarioDesligamento::bbtnOkClick()
{
    const QString msgData = QStringLiteral("Data de saída inválida. Verifique !");
    if (tab.fieldByName(QStringLiteral("FLAG_TRANSFERIDO")).asString() != QLatin1String("S"))
        return checaESalva(msgData);
    THistoricoTransferencia h;
    {
        // The history is copied into h, so the read-only transaction can end before any message is
        // shown.
        vcl::Transaction tr(IBTransaction.database());
        tr.setReadOnly(true);
        h = ChecaHistoricoTransferencia(tr, tab.fieldByName(QStringLiteral("ID")).asInt64());
    }
    if (!h.Existe)
        return checaESalva(msgData);  // nothing proves where the person went: the usual checks
    // An untouched record of a transferred person goes to the base class without the warning and
    // without the date and code checks.
    if (registroNovo() || !alterado())
        return TfrmPadraoCad::bbtnOkClick();
    if (MessageBox(QStringLiteral("Este funcionario foi transferido para a empresa ") + h.Empresa + QStringLiteral("\n\r")
                       + QStringLiteral("Com o Código: ") + h.Codigo + QStringLiteral(" - ") + h.Nome
                       + QStringLiteral(" Deseja continuar? "),
                   ApplicationTitle(), TMsgIcone::Aviso, mbOK | mbCancel, mbOK, this)
        != mbOK) {
        // Declining drops the edit and the pending changes before closing, and reject makes
        // AbreDesligamento return false.
        tab.cancel();
        tab.cancelUpdates();
        reject();
        return false;
    }
    return checaESalva(QStringLiteral("Data de saída inválida. Verifique  !"));
}

void TfrmFuncionarioDesligamento::bbtnCancelaClick()
{
    // With no edit under way and no changes waiting, the form closes at once; the base class
    // handles the cancel only when something would be lost.
    if (!tab.modified() && !tab.hasPendingChanges()) {
        reject();
        return;
    }
    TfrmPadraoCad::bbtnCancelaClick();
}

// The caller owns the returned form and may delete it before lista, its Qt parent, goes away.
TfrmFuncionarioDesligamento* CriaDesligamento(QWidget* lista, const TContextoFuncionario& funcionario)
{
    auto* form = new TfrmFuncionarioDesligamento(lista);
    form->SetContextoFuncionario(funcionario);
    form->Datalink.SetSQL(TfrmFuncionarioDesligamento::SqlPadrao());
    form->Datalink.GetKeyParams() = QStringList{QStringLiteral("id")};
    form->Datalink.GetKeyParamsValues() = QStringList{QString::number(funcionario.IDFuncSADE)};
    form->setWindowTitle(funcionario.Tipo == QLatin1String("F")   ? QStringLiteral("Desligamento de Funcionário")
                         : funcionario.Tipo == QLatin1String("S") ? QStringLiteral("Desligamento de SADE")
                                                                  : QStringLiteral("Desligamento de Funcionário\\SADE"));
    return form;
}

bool AbreDesligamento(QWidget* lista, const TContextoFuncionario& funcionario)
{
    // The form is destroyed on return. A QObject leaves its parent's list when destroyed, so lista
    // does not delete it a second time.
    std::unique_ptr<TfrmFuncionarioDesligamento> form(CriaDesligamento(lista, funcionario));
    return form->exec() == QDialog::Accepted;
}
