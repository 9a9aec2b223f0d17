/*
 * Moves one or more employees from a fixed origin company to a chosen destination company, through
 * a dialog that gathers exit and admission dates, movement codes and the kinds of records to carry
 * along. AbreTransferencia sets the origin company and the refresh callback before it runs the
 * form, because FormShow reads that company while preparing the fields. Choosing people or a
 * destination keeps the proposed employee code and the overwrite consent up to date, and the OK
 * handler validates all of it before executa moves people one by one. Failures are gathered per
 * person and shown in a second dialog, after which the caller's list is refreshed and the form is
 * cleared for another run.
 */
#include "employees/UnitFuncionarioSADETransferencia.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "UnitTreeComboEmpresas.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "employees/UnitCodigoHelp.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitFuncoesForm.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"

namespace {
// Guarded pointer to the open form. The form deletes itself on close, and QPointer then turns
// null, so AbreTransferencia can test it without touching freed memory.
QPointer<TfrmFuncionarioSADETransferencia> frmFuncionarioSADETransferencia;


// Positions in m_codigos. The order must match the push_back calls in the constructor: validation,
// the Ajusta hooks and executa all reach a code helper by these indexes, so a helper inserted out
// of order would send, for example, a FGTS id as the CAGED one.
enum { OrigemRAIS, OrigemFGTS, OrigemCaged, DestRAIS, DestCaged };
}  // namespace

// Builds the origin, destination and movement groups first, then the code helpers, then the signal
// connections. The helpers take pointers to edits and description labels, so those widgets must
// exist before m_codigos is filled.
TfrmFuncionarioSADETransferencia::TfrmFuncionarioSADETransferencia(QWidget* parent)
    : TfrmPadraoMultiselecaoFuncionariosSimples(parent)
{
    setWindowTitle(QStringLiteral("Transferência de Funcionário(s)"));
    bbtnOk->setText(QStringLiteral("&Transferir"));
    QGridLayout* o = layoutOrigem();
    auto codigo = [this](QWidget* pai, const char* nome, int largura) {
        auto* e = new vcl::ComboEdit(pai);
        e->setObjectName(QString::fromLatin1(nome));
        e->setFixedWidth(largura);
        return e;
    };
    auto data = [](QWidget* pai, const char* nome) {
        auto* d = new vcl::DateEdit(pai);
        d->setObjectName(QString::fromLatin1(nome));
        d->setFixedWidth(100);
        return d;
    };
    edtDataAdmissao = RotuloDescricao(grpOrigem, 220);
    edtDataAdmissao->setObjectName(QStringLiteral("edtDataAdmissao"));
    edtDataAdmissao->setMinimumWidth(100);
    dtSaida = data(grpOrigem, "dtSaida");
    o->addWidget(new QLabel(QStringLiteral("Data Admissão :"), grpOrigem), 4, 0);
    o->addWidget(edtDataAdmissao, 5, 0);
    o->addWidget(new QLabel(QStringLiteral("Data Saída :"), grpOrigem), 4, 1);
    o->addWidget(dtSaida, 5, 1);
    cbOrigemRAIS = codigo(grpOrigem, "cbOrigemRAIS", 60);
    cbOrigemRAIS->setEditMask(QStringLiteral("99;0;_"));
    edtOrigemRAIS = RotuloDescricao(grpOrigem, 220);
    cbOrigemFGTS = codigo(grpOrigem, "cbOrigemFGTS", 60);
    cbOrigemFGTS->setUpperCase(true);
    cbOrigemFGTS->setMaxLength(3);
    edtOrigemFGTS = RotuloDescricao(grpOrigem, 220);
    cbOrigemCaged = codigo(grpOrigem, "cbOrigemCaged", 60);
    cbOrigemCaged->setEditMask(QStringLiteral("99;0;_"));
    edtOrigemCaged = RotuloDescricao(grpOrigem, 220);
    // The two dates take rows 4 and 5 of the origin grid, so the three code lines land on rows 6,
    // 7 and 8.
    int linha = 6;
    for (auto [rotulo, e, d] : {std::tuple{"RAIS", cbOrigemRAIS, edtOrigemRAIS},
                                {"SEFIP / FGTS", cbOrigemFGTS, edtOrigemFGTS}, {"CAGED", cbOrigemCaged, edtOrigemCaged}}) {
        o->addWidget(new QLabel(QString::fromUtf8(rotulo), grpOrigem), linha, 0);
        o->addWidget(e, linha, 1);
        o->addWidget(d, linha, 2, 1, 2);
        ++linha;
    }

    auto* destino = new QGroupBox(QStringLiteral("Destino"), this);
    auto* d = new QGridLayout(destino);
    ComboEditSelecaoEmpresaDestino = codigo(destino, "ComboEditSelecaoEmpresaDestino", 70);
    ComboEditSelecaoEmpresaDestino->setEditMask(QStringLiteral("9999;0; "));
    odTreeComboBoxEmpresaDestino = new TodTreeComboBox(destino);
    odTreeComboBoxEmpresaDestino->setObjectName(QStringLiteral("odTreeComboBoxEmpresaDestino"));
    d->addWidget(new QLabel(QStringLiteral("Empresa"), destino), 0, 0);
    d->addWidget(ComboEditSelecaoEmpresaDestino, 1, 0);
    d->addWidget(odTreeComboBoxEmpresaDestino, 1, 1, 1, 3);
    dtAdmRais = data(destino, "dtAdmRais");
    d->addWidget(new QLabel(QStringLiteral("Data Adm. RAIS"), destino), 2, 0);
    d->addWidget(dtAdmRais, 3, 0);
    cbCodigo = codigo(destino, "cbCodigo", 80);
    cbCodigo->setEditMask(QStringLiteral("99999;0; "));
    edtNome = RotuloDescricao(destino, 220);
    d->addWidget(new QLabel(QStringLiteral("Código do Funcionário"), destino), 2, 1);
    d->addWidget(cbCodigo, 3, 1);
    d->addWidget(edtNome, 3, 2, 1, 2);
    cbDestRAIS = codigo(destino, "cbDestRAIS", 60);
    cbDestRAIS->setMaxLength(2);
    edtDestRAIS = RotuloDescricao(destino, 220);
    cbDestCaged = codigo(destino, "cbDestCaged", 60);
    cbDestCaged->setEditMask(QStringLiteral("99;0;_"));
    edtDestCaged = RotuloDescricao(destino, 220);
    d->addWidget(new QLabel(QStringLiteral("RAIS"), destino), 4, 0);
    d->addWidget(cbDestRAIS, 4, 1);
    d->addWidget(edtDestRAIS, 4, 2, 1, 2);
    d->addWidget(new QLabel(QStringLiteral("CAGED"), destino), 5, 0);
    d->addWidget(cbDestCaged, 5, 1);
    d->addWidget(edtDestCaged, 5, 2, 1, 2);
    layoutCorpo()->addWidget(destino);

    auto* mov = new QGroupBox(QStringLiteral("Movimentações"), this);
    auto* m = new QGridLayout(mov);
    int n = 0;
    // Creates a ticked box and places it five to a row by its running number: the fifth box (n =
    // 4) goes to row 0, column 4, and the sixth (n = 5) starts row 1. The order of the calls below
    // therefore puts the five optional kinds on the first row and the five fixed ones on the
    // second.
    auto caixa = [&](const char* nome, const char* texto, bool fixa) {
        auto* c = new QCheckBox(QString::fromUtf8(texto), mov);
        c->setObjectName(QString::fromLatin1(nome));
        c->setChecked(true);
        c->setEnabled(!fixa);  // these kinds always go with the person
        m->addWidget(c, n / 5, n % 5);
        ++n;
        return c;
    };
    chkAfastamento = caixa("chkAfastamento", "Afastamento", false);
    chkFixos = caixa("chkFixos", "Cód. Fixos", false);
    chkConducoes = caixa("chkConducoes", "Conduções", false);
    chkFichaFinanceira = caixa("chkFichaFinanceira", "Ficha Financeira", false);
    chkPensao = caixa("chkPensao", "Pensão", false);
    chkDependentes = caixa("chkDependentes", "Dependentes", true);
    chkOcorrencias = caixa("chkOcorrencias", "Ocorrências", true);
    chkSalario = caixa("chkSalario", "Salário", true);
    chkExames = caixa("chkExames", "Exames", true);
    chkFerias = caixa("chkFerias", "Férias", true);
    layoutCorpo()->addWidget(mov);
    resize(760, 600);

    m_codigos.push_back(std::make_unique<TCodigoHelp>(101, cbOrigemRAIS, edtOrigemRAIS));
    m_codigos.push_back(std::make_unique<TCodigoHelp>(202, cbOrigemFGTS, edtOrigemFGTS));
    m_codigos.push_back(std::make_unique<TCodigoHelp>(300, cbOrigemCaged, edtOrigemCaged));
    m_codigos.push_back(std::make_unique<TCodigoHelp>(100, cbDestRAIS, edtDestRAIS));
    m_codigos.push_back(std::make_unique<TCodigoHelp>(300, cbDestCaged, edtDestCaged));
    // Codes are brought to two characters before use, and the padding side matters: "1" becomes "
    // 1" for both CAGED fields but "1 " for the destination RAIS field. Trimming first keeps a
    // code that is already padded from changing.
    const auto caged = [](const QString& c) { return c.trimmed().rightJustified(2, u' '); };
    m_codigos[OrigemCaged]->Ajusta = caged;
    m_codigos[DestCaged]->Ajusta = caged;
    m_codigos[DestRAIS]->Ajusta = [](const QString& c) { return c.trimmed().leftJustified(2, u' '); };
    for (const auto& c : m_codigos) {
        // The lambdas capture the raw helper pointer, not the unique_ptr or the loop reference. It
        // stays valid as long as m_codigos keeps the helper, even if the vector moves its
        // elements.
        TCodigoHelp* h = c.get();
        connect(h->edit(), &vcl::ComboEdit::buttonClicked, this, Protegido(this, [h] { h->Escolhe(); }));
        // On leaving a code field, a filled one is verified unless focus is going to Cancel, so a
        // wrong code can't hold up someone who is giving up. An empty field is cleared whatever
        // comes next, and a filled one left for Cancel stays untouched.
        connect(h->edit(), &vcl::MaskEdit::onExit, this, Protegido(this, [this, h](QWidget* proximo) {
                    if (proximo != bbtnCancela && !h->vazio())
                        h->Verifica();
                    else if (h->vazio())
                        h->Limpa();
                }));
    }
    connect(dtSaida, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { dtSaidaExit(p); }));
    // The destination id is reset before the exit handler runs. That handler returns early when
    // the tree has no choice, and the id then stays at -1, which the rest of the form reads as "no
    // destination", instead of keeping the previous company.
    connect(odTreeComboBoxEmpresaDestino, &TodTreeComboBox::noEscolhido, this, Protegido(this, [this] {
                m_idEscolhido = odTreeComboBoxEmpresaDestino->idEscolhido();
                m_idEmpresaDestino = -1;
                odTreeComboBoxEmpresaDestinoExit();
            }));
    connect(ComboEditSelecaoEmpresaDestino, &vcl::MaskEdit::onExit, this,
            Protegido(this, [this](QWidget* p) { ComboEditSelecaoEmpresaDestinoExit(p); }));
    // The lookup fills the code edit, and the exit handler is then called as if the user had typed
    // the code. Passing nullptr means that focus isn't going to Cancel, so the handler does its
    // full work.
    connect(ComboEditSelecaoEmpresaDestino, &vcl::ComboEdit::buttonClicked, this, Protegido(this, [this] {
                QLabel id;
                if (ConsultaEmpresas({ComboEditSelecaoEmpresaDestino, &id}, {QStringLiteral("CODIGO"), QStringLiteral("ID")},
                                     false, 1, pvConsulta, nullptr, nullptr))
                    ComboEditSelecaoEmpresaDestinoExit(nullptr);
            }));
    connect(cbCodigo, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { cbCodigoExit(p); }));
    connect(cbCodigo, &vcl::ComboEdit::buttonClicked, this, Protegido(this, [this] { cbCodigoButtonClick(); }));
}

// Defined here, where TCodigoHelp is a complete type, because destroying the unique_ptr elements
// of m_codigos needs its full definition.
TfrmFuncionarioSADETransferencia::~TfrmFuncionarioSADETransferencia() = default;

// Loads the destination tree and resets the form, then selects the origin company from sCodEmpresa
// and clears the people selection again after that choice. The origin controls are disabled last,
// so the user can only pick people within the company the form was opened for.
void TfrmFuncionarioSADETransferencia::FormShow()
{
    TfrmPadraoMultiselecaoFuncionariosSimples::FormShow();
    LoadEmpresas(odTreeComboBoxEmpresaDestino);
    LimpaForm();
    if (odTreeComboBoxEmpresas->SelecionaCodigo(sCodEmpresa))
        odTreeComboBoxEmpresasExit();
    LimpaSelecao();
    ComboEditSelecaoEmpresa->setEnabled(false);
    odTreeComboBoxEmpresas->setEnabled(false);
    ComboEditSelecaoFuncionario->setFocus();
}

// Returns the form to its starting state, both on show and after a run. Both destination ids go to
// -1 and the next code to 0, and overwrite consent is withdrawn. m_codigoConfirmado can keep its
// old value because it is consulted only while m_sobreescreve is true.
void TfrmFuncionarioSADETransferencia::LimpaForm()
{
    for (QCheckBox* c : {chkAfastamento, chkFixos, chkConducoes, chkFichaFinanceira, chkFerias, chkDependentes,
                         chkSalario, chkExames, chkOcorrencias, chkPensao})
        c->setChecked(true);
    m_sobreescreve = false;
    ComboEditSelecaoEmpresaDestino->setFieldText(QString());
    odTreeComboBoxEmpresaDestino->Limpa();
    m_idEscolhido = -1;
    m_idEmpresaDestino = -1;
    LimpaSelecao();
    edtDataAdmissao->clear();
    dtSaida->setDate(QDate());
    dtAdmRais->setDate(QDate());
    for (const auto& c : m_codigos)
        c->Limpa();
    cbCodigo->setFieldText(QString());
    cbCodigo->setEnabled(false);
    edtNome->clear();
    m_proximoCodigo = 0;
}

// Reads the admission date in a short read-only transaction of its own. A null date comes back as
// an invalid QDate, which Qt orders before every valid date, so the "exit before admission"
// comparisons don't refuse anyone for lacking one.
QDate TfrmFuncionarioSADETransferencia::admissao(qint64 idFuncionario) const
{
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    return vcl::selectValue(tr, QStringLiteral("select data_admissao from fp_funcionario_sade where id = :ID"),
                            {{QStringLiteral("ID"), idFuncionario}})
        .toDate();
}

// Adapts the form to how many people are selected. The code field is open only for a single
// person, since several people get consecutive codes in executa. For one person, the next free
// code is proposed at once if a destination is already chosen; otherwise
// odTreeComboBoxEmpresaDestinoExit proposes it later. Without exactly one person, an earlier
// consent to overwrite is dropped.
void TfrmFuncionarioSADETransferencia::ComboEditSelecaoFuncionarioExit()
{
    cbCodigo->setFieldText(QString());
    edtNome->clear();
    if (umFuncionario()) {
        edtDataAdmissao->setText(admissao(cdsFuncionarios.front().ID_FUNCIONARIO).toString(QStringLiteral("dd/MM/yyyy")));
        vcl::Transaction tr(GlobalDataModule.IBGeral);
        tr.setReadOnly(true);
        cbCodigo->setEnabled(true);
        if (m_idEmpresaDestino > 0)
            cbCodigo->setFieldText(ProximoCodigoFuncionario(tr, m_idEmpresaDestino));
        return;
    }
    cbCodigo->setEnabled(false);
    edtDataAdmissao->clear();
    m_sobreescreve = false;
}

// Takes the tree's choice as the destination and works out the next employee code there. A single
// person gets it as an editable proposal, which also cancels consent given for another company's
// code. The number is kept in m_proximoCodigo too, where a run with several people starts
// counting.
void TfrmFuncionarioSADETransferencia::odTreeComboBoxEmpresaDestinoExit()
{
    if (!odTreeComboBoxEmpresaDestino->temEscolha())
        return;
    m_idEmpresaDestino = odTreeComboBoxEmpresaDestino->idEscolhido();
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    const QString proximo = ProximoCodigoFuncionario(tr, m_idEmpresaDestino);
    if (umFuncionario()) {
        cbCodigo->setEnabled(true);
        cbCodigo->setFieldText(proximo);
        edtNome->clear();
        m_sobreescreve = false;
    }
    m_proximoCodigo = proximo.toInt();
    // The text is written only when it differs, which keeps the edit and the tree on the same
    // company whichever of them was used.
    if (ComboEditSelecaoEmpresaDestino->fieldText() != odTreeComboBoxEmpresaDestino->codigoEscolhido())
        ComboEditSelecaoEmpresaDestino->setFieldText(odTreeComboBoxEmpresaDestino->codigoEscolhido());
}

// Resolves a typed company code into a tree choice. An empty field leaves the current destination
// as it is, while a code that the lookup or the tree doesn't find clears the edit, the tree and
// the destination id together, so OK then reports the company as missing.
void TfrmFuncionarioSADETransferencia::ComboEditSelecaoEmpresaDestinoExit(QWidget* proximo)
{
    if (proximo == bbtnCancela)
        return;
    const QString digitado = ComboEditSelecaoEmpresaDestino->fieldText().trimmed();
    if (digitado.isEmpty())
        return;
    const QString codigo = Strzero(digitado, 4);
    ComboEditSelecaoEmpresaDestino->setFieldText(codigo);
    // An unchanged company stops here. Going on would run odTreeComboBoxEmpresaDestinoExit again,
    // which replaces an employee code the user has typed with a new proposal and drops the
    // overwrite consent.
    if (codigo == odTreeComboBoxEmpresaDestino->codigoEscolhido() && m_idEmpresaDestino > 0)
        return;
    QLabel id;
    if (ConsultaEmpresas({ComboEditSelecaoEmpresaDestino, &id}, {QStringLiteral("CODIGO"), QStringLiteral("ID")}, false, 1,
                         pvPreenche, nullptr, nullptr)
        && odTreeComboBoxEmpresaDestino->SelecionaCodigo(codigo)) {
        m_idEscolhido = odTreeComboBoxEmpresaDestino->idEscolhido();
        odTreeComboBoxEmpresaDestinoExit();
        return;
    }
    ComboEditSelecaoEmpresaDestino->setFieldText(QString());
    odTreeComboBoxEmpresaDestino->Limpa();
    m_idEmpresaDestino = -1;
}

// Tells whether the destination already has this code for the same TIPO as the first selected
// person; the same code under another type is no clash. Without a destination or a selection it
// returns false before front() is reached. The name is written only on a match, and callers that
// need just the answer can omit the pointer.
bool TfrmFuncionarioSADETransferencia::codigoNoDestino(const QString& codigo, QString* nome) const
{
    if (m_idEmpresaDestino < 1 || cdsFuncionarios.empty())
        return false;
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    vcl::Query q(tr, QStringLiteral("select p.nome_red from fp_funcionario_sade f join ge_pessoas p on p.id = f.id_pessoas"
                                    " where f.id_empresa = :ID_EMPRESA and f.codigo = :CODIGO and f.tipo = :TIPO"));
    q.setParam(QStringLiteral("ID_EMPRESA"), m_idEmpresaDestino);
    q.setParam(QStringLiteral("CODIGO"), codigo);
    q.setParam(QStringLiteral("TIPO"), cdsFuncionarios.front().TIPO);
    q.open();
    if (!q.next())
        return false;
    if (nome)
        *nome = q.asString(QStringLiteral("NOME_RED"));
    return true;
}

void TfrmFuncionarioSADETransferencia::cbCodigoButtonClick()
{
    if (m_idEmpresaDestino < 1) {
        MsgAviso(QStringLiteral("Selecione a empresa de Destino!"), this);
        return;
    }
    // An empty field is filled with "00000" before the lookup. If the user then picks nobody, the
    // placeholder isn't kept: the next exit from the field reads it as zero and clears it.
    if (cbCodigo->fieldText().trimmed().isEmpty())
        cbCodigo->setFieldText(QStringLiteral("00000"));
    if (ConsultaFuncionario_SADE({cbCodigo, edtNome}, {QStringLiteral("CODIGO"), QStringLiteral("NOME_RED")}, false, 1,
                                 pvConsulta, nullptr, nullptr, FiltroFuncionariosDaEmpresa(m_idEmpresaDestino)))
        cbCodigoExit(nullptr);
}

// Decides whether the typed code is free or would overwrite someone. Empty, zero or non-numeric
// text clears the field. A free code withdraws any earlier consent; a taken one shows its holder's
// name and asks, with No as the default button. Refusing clears the field and returns focus to it,
// so a taken code doesn't stay there without consent.
void TfrmFuncionarioSADETransferencia::cbCodigoExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || m_idEmpresaDestino < 1)
        return;
    const QString digitado = cbCodigo->fieldText().trimmed();
    if (digitado.isEmpty() || digitado.toInt() == 0) {
        cbCodigo->setFieldText(QString());
        edtNome->clear();
        return;
    }
    const QString codigo = Strzero(digitado, 5);
    cbCodigo->setFieldText(codigo);
    QString nome;
    if (!codigoNoDestino(codigo, &nome)) {
        m_sobreescreve = false;
        edtNome->clear();
        return;
    }
    edtNome->setText(nome);
    // Consent belongs to one code, so both the flag and the code are compared. After a yes for
    // 00012, leaving the field with 00012 passes silently, but changing it to an existing 00015
    // asks again.
    if (m_sobreescreve && codigo == m_codigoConfirmado)
        return;  // leaving it again for the button asks no second time
    if (MessageBox(QStringLiteral("O código selecionado já existe na empresa destino.\n\rDeseja Sobreescrever este código?"),
                   QStringLiteral("Confirmação !"), TMsgIcone::Pergunta, mbYes | mbNo, mbNo, this)
        == mbYes) {
        m_sobreescreve = true;
        m_codigoConfirmado = codigo;
        return;
    }
    m_sobreescreve = false;
    cbCodigo->setFieldText(QString());
    edtNome->clear();
    cbCodigo->setFocus();
}

// Proposes the day after the exit as the RAIS admission date, for example 31/01 gives 01/02. It
// does so on each exit from the field with a valid date, so a RAIS date typed earlier is replaced.
void TfrmFuncionarioSADETransferencia::dtSaidaExit(QWidget* proximo)
{
    if (proximo != bbtnCancela && dtSaida->isValidDate())
        dtAdmRais->setDate(dtSaida->date().addDays(1));
}

TMovimentacoesTransferencia TfrmFuncionarioSADETransferencia::movimentacoes() const
{
    TMovimentacoesTransferencia m;
    m.Afastamento = chkAfastamento->isChecked();
    m.Fixos = chkFixos->isChecked();
    m.Conducoes = chkConducoes->isChecked();
    m.FichaFinanceira = chkFichaFinanceira->isChecked();
    m.Pensao = chkPensao->isChecked();
    // dependants, occurrences, salaries, exams and vacations always go along
    return m;
}

// Gives the reason why this person can't be moved, or an empty string when the move may go ahead.
// It is called for each person during the run, so a refusal becomes one line in the failure list
// while the others continue.
QString TfrmFuncionarioSADETransferencia::recusa(const TFuncionarioSelecionado& f, const QString& codigo,
                                                 const QDate& saida) const
{
    // The destination would be admitted (RAIS) before the origin's admission.
    if (saida.isValid() && saida < admissao(f.ID_FUNCIONARIO))
        return QStringLiteral("Data de saída anterior à admissão. Transferência não Concluída");
    const bool transferido = f.FLAG_TRANSFERENCIA == QLatin1String("S");
    const bool desligado = f.DATA_DESLIGAMENTO.isValid();
    // A single person who has left may be sent again only to the place already recorded. If the
    // earlier transfer went to company 7 with code 00012, repeating 7/00012 is accepted, while
    // 7/00013 or another company is refused. When no earlier transfer is recorded, the checks
    // below decide: a person flagged "S" passes, and one who isn't flagged is refused as
    // dismissed.
    if ((transferido || m_sobreescreve) && umFuncionario() && desligado) {
        vcl::Transaction tr(GlobalDataModule.IBGeral);
        tr.setReadOnly(true);
        const TOrigemTransferencia o = OrigemTransferencia(tr, f.ID_FUNCIONARIO);
        if (o.Existe) {
            if (o.IdEmpresaDestino == m_idEmpresaDestino && o.CodDestino == codigo)
                return {};
            return QStringLiteral("Funcionário já transferido para outra empresa. Transferência não Concluída");
        }
    }
    // In a group, a person already flagged as transferred is refused outright; the repeat allowed
    // above needs exactly one person selected.
    if (transferido && !umFuncionario())
        return QStringLiteral("Funcionário já transferido. Transferência não Concluída");
    if (!transferido && desligado)
        return QStringLiteral("Funcionário desligado da empresa. Transferência não Concluída");
    return {};
}

// Collects all missing fields into one message before the checks that need complete data. The two
// dates are required only while their fields are enabled. The later checks stop at the first
// problem and put focus on the field to correct.
void TfrmFuncionarioSADETransferencia::bbtnOkClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (cdsFuncionarios.empty())
        SetaErroBotaoOk(erros, QStringLiteral("Funcionário."), -1, ComboEditSelecaoFuncionario);
    if (!dtSaida->isValidDate() && dtSaida->isEnabled())
        SetaErroBotaoOk(erros, QStringLiteral("Data de saída."), -1, dtSaida);
    if (m_codigos[OrigemRAIS]->vazio())
        SetaErroBotaoOk(erros, QStringLiteral("Código RAIS de origem."), -1, cbOrigemRAIS);
    if (m_codigos[OrigemFGTS]->vazio())
        SetaErroBotaoOk(erros, QStringLiteral("Código SEFIP/FGTS de origem."), -1, cbOrigemFGTS);
    if (m_codigos[OrigemCaged]->vazio())
        SetaErroBotaoOk(erros, QStringLiteral("Código CAGED de origem."), -1, cbOrigemCaged);
    if (m_idEmpresaDestino < 1)
        SetaErroBotaoOk(erros, QStringLiteral("Empresa Destino."), -1, ComboEditSelecaoEmpresaDestino);
    if (!dtAdmRais->isValidDate() && dtAdmRais->isEnabled())
        SetaErroBotaoOk(erros, QStringLiteral("Data de admissão RAIS."), -1, dtAdmRais);
    if (m_codigos[DestRAIS]->vazio())
        SetaErroBotaoOk(erros, QStringLiteral("Código RAIS de destino."), -1, cbDestRAIS);
    if (m_codigos[DestCaged]->vazio())
        SetaErroBotaoOk(erros, QStringLiteral("Código CAGED de destino."), -1, cbDestCaged);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;
    if (cbCodigo->isEnabled()) {
        const QString codigo = cbCodigo->fieldText().trimmed();
        if (codigo.isEmpty() || codigo.toInt() == 0) {
            MsgAviso(QStringLiteral("Selecionar um código do funcionário válido!"), this);
            cbCodigo->setFocus();
            return;
        }
        // The code is looked up again here because the field can hold a proposal that was never
        // checked by cbCodigoExit, or one that has been taken since. A code confirmed for
        // overwriting skips the lookup.
        if (!m_sobreescreve && codigoNoDestino(Strzero(codigo, 5))) {
            MsgAviso(QStringLiteral("Código já existente na empresa de destino!"), this);
            cbCodigo->setFocus();
            return;
        }
    }
    // Only a single person is checked here. With several, recusa compares each one's own admission
    // date, so one late admission doesn't block the whole group.
    if (umFuncionario() && dtSaida->isEnabled() && dtSaida->date() < admissao(cdsFuncionarios.front().ID_FUNCIONARIO)) {
        MsgAviso(QStringLiteral("Data de saída anterior à data de admissão. Verifique !"), this);
        dtSaida->setFocus();
        return;
    }
    if (idEmpresa() == m_idEmpresaDestino) {
        MsgAviso(QStringLiteral("A empresa Destino não pode ser a mesma da Origem!"), this);
        ComboEditSelecaoEmpresaDestino->setFocus();
        return;
    }
    // Disabling the form keeps clicks and keys from changing the selection or starting a second
    // run while this one works. It is enabled again on both paths, since an exception passed on
    // with the form still disabled would leave it unusable.
    setEnabled(false);
    QApplication::processEvents();  // the form shows its disabled state before the run
    try {
        executa();
    } catch (...) {
        setEnabled(true);
        throw;
    }
    setEnabled(true);
}

// Fills the arguments shared by the whole run once, then changes only the person and the code
// inside the loop. Every person ends up either moved or in m_falhas, unless an exception leaves
// the loop.
void TfrmFuncionarioSADETransferencia::executa()
{
    m_falhas.clear();
    TArgumentosTransferencia a;
    a.IdEmpresaSaida = idEmpresa();
    a.IdEmpresaEnt = m_idEmpresaDestino;
    a.DataSaida = dtSaida->date();
    a.IdRaisSaida = m_codigos[OrigemRAIS]->id();
    a.IdFgtsSaida = m_codigos[OrigemFGTS]->id();
    a.IdCagedSaida = m_codigos[OrigemCaged]->id();
    a.IdCagedEnt = m_codigos[DestCaged]->id();
    a.IdRaisEnt = m_codigos[DestRAIS]->id();
    a.DataAdmRais = dtAdmRais->date();
    a.Mov = movimentacoes();
    a.Sobreescreve = m_sobreescreve;
    const bool um = umFuncionario();
    const std::vector<TFuncionarioSelecionado> selecionados = cdsFuncionarios;
    for (const TFuncionarioSelecionado& f : selecionados) {
        a.IdFuncionario = f.ID_FUNCIONARIO;
        // One person takes the code from the field; several take consecutive numbers from
        // m_proximoCodigo. Starting at 41 with three people of whom recusa turns down the second,
        // the first gets 41 and the third 42. The counter advances after each attempted move, so
        // an attempt that was rolled back also uses up its number.
        a.CodigoFuncionario = um ? Strzero(cbCodigo->fieldText().trimmed(), 5) : CodigoFuncionario(m_proximoCodigo);
        QString falha = recusa(f, a.CodigoFuncionario, a.DataSaida);
        if (falha.isEmpty()) {
            // each person in a transaction of its own: a refusal undoes only that person's move
            vcl::Transaction tr(GlobalDataModule.IBGeral);
            try {
                ExecutaTransferencia(tr, a);
                tr.commit();
            } catch (const vcl::DatabaseError& e) {
                // A lost connection ends the run, because the remaining people would fail the same
                // way. The exception skips the result message, the list refresh and the form
                // reset, while people committed earlier stay moved. Other database errors are
                // rolled back and recorded with the first 100 characters of their message.
                if (dynamic_cast<const vcl::ConnectionLostError*>(&e))
                    throw;
                tr.rollback();
                falha = e.message().left(100);
            }
            ++m_proximoCodigo;
        }
        if (!falha.isEmpty())
            m_falhas.push_back({f.COD_FUNCIONARIO, f.NOME_FUNCIONARIO, falha});
    }
    if (m_falhas.empty()) {
        MessageBox(QStringLiteral("Transferência Concluída"), ApplicationTitle(), TMsgIcone::Aviso, mbOK, mbOK, this);
    } else {
        MessageBox(QStringLiteral("Transferência Concluída com Falhas"), ApplicationTitle(), TMsgIcone::Aviso, mbOK, mbOK,
                   this);
        TfrmFuncionarioSADETransferenciaCritica critica(m_falhas, this);
        critica.exec();
    }
    // The callback is optional, and calling an empty std::function would throw. The refresh also
    // runs after partial failures, since some people may have been moved.
    if (AtualizaLista)
        AtualizaLista();
    // Clearing comes last because it resets the destination, the codes and the selection the run
    // was built from.
    LimpaForm();
}

// Shows one framed panel per failure in a scrolling area, so a long list doesn't stretch the
// dialog. The texts are copied into labels here, and the vector isn't needed once the constructor
// returns.
TfrmFuncionarioSADETransferenciaCritica::TfrmFuncionarioSADETransferenciaCritica(
    const std::vector<TFalhaTransferencia>& falhas, QWidget* parent)
    : TFormPadrao(parent)
{
    setWindowTitle(QStringLiteral("Falhas"));
    setSizeGripEnabled(true);
    auto* v = new QVBoxLayout(this);
    auto* rolagem = new QScrollArea(this);
    rolagem->setWidgetResizable(true);
    auto* corpo = new QWidget(rolagem);
    corpo->setObjectName(QStringLiteral("pnlFalhas"));
    auto* lista = new QVBoxLayout(corpo);
    for (const TFalhaTransferencia& f : falhas) {
        auto* painel = new QFrame(corpo);
        painel->setFrameShape(QFrame::StyledPanel);
        auto* g = new QGridLayout(painel);
        const std::pair<QString, QString> linhas[] = {
            {QStringLiteral("Código :"), f.Codigo}, {QStringLiteral("Nome :"), f.Nome}, {QStringLiteral("Mensagem :"), f.Mensagem}};
        int l = 0;
        for (const auto& [rotulo, texto] : linhas) {
            g->addWidget(new QLabel(rotulo, painel), l, 0, Qt::AlignTop);
            auto* valor = new QLabel(texto, painel);
            valor->setWordWrap(true);
            g->addWidget(valor, l++, 1);
        }
        g->setColumnStretch(1, 1);
        lista->addWidget(painel);
    }
    // The stretch takes up the spare height, so a few panels stay together at the top instead of
    // spreading out.
    lista->addStretch();
    rolagem->setWidget(corpo);
    v->addWidget(rolagem, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    bbtnOk = new QPushButton(QStringLiteral("&OK"), this);
    bbtnOk->setObjectName(QStringLiteral("bbtnOk"));
    botoes->addWidget(bbtnOk);
    v->addLayout(botoes);
    connect(bbtnOk, &QPushButton::clicked, this, &QDialog::accept);
    resize(520, 360);
}

// Reads the texts back from the labels under pnlFalhas, searching nested panels too. Captions are
// included, so each failure yields six strings: caption and value for code, name and message. The
// object name must stay as set in the constructor, or findChild returns null here.
QStringList TfrmFuncionarioSADETransferenciaCritica::Textos() const
{
    QStringList t;
    for (const QLabel* l : findChild<QWidget*>(QStringLiteral("pnlFalhas"))->findChildren<QLabel*>())
        t << l->text();
    return t;
}

// Runs the form modally and returns after it closes. The form is created when none is alive, and
// an existing one is reused. Company and callback are assigned on each call, before exec, so a
// reused form doesn't keep the previous caller's values.
void AbreTransferencia(QWidget* lista, const QString& codEmpresa, std::function<void()> atualizaLista)
{
    if (!frmFuncionarioSADETransferencia) {
        frmFuncionarioSADETransferencia = new TfrmFuncionarioSADETransferencia(lista);
        frmFuncionarioSADETransferencia->setAttribute(Qt::WA_DeleteOnClose);
    }
    frmFuncionarioSADETransferencia->sCodEmpresa = codEmpresa;
    frmFuncionarioSADETransferencia->AtualizaLista = std::move(atualizaLista);
    frmFuncionarioSADETransferencia->exec();
}
