/*
 * Lays out controls bound to the fields of tab and then answers three moments: a field left, OK
 * pressed, a save refused. Leaving the history code stores it and looks its name up in
 * m_arquivoHistoricos, which verificaHistoricos has to set first; m_campoAtivo and m_historico
 * carry the outcome to the derived forms. OK checks the event, then asks regraQuebrada, and only
 * then hands over to the base form. A rule answers with a message and a control, and it is the
 * null control that says the rule is kept.
 */
#include "contabil/UnitConfiguracaoContabilCad.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "dbf/UnitTabelaDBF.h"
#include "forms/UnitErroGravacao.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitCodigosConsulta.h"
#include "lookups/UnitConsultas.h"

namespace {
QString c(const char* texto) { return QString::fromUtf8(texto); }

// Stands in for the name when the history table cannot be read or does not hold the code. The text
// has accents, so it has to pass through c(), which reads it as UTF-8.
const char* const Indisponivel = "Descrição do Histórico indisponível!!";

// Carries one side's edits from ladoContas to the constructor, which copies the pointers into the
// form's members. The order of the fields matters: ladoContas fills them by position.
struct TLado {
    vcl::DBComboEdit* normal;
    vcl::DBComboEdit* acesso;
    vcl::DBEdit* auxiliar;
    vcl::DBEdit* outras;
};

// An account typed as digits, its lookup button shown only where a form offers it.
vcl::DBComboEdit* conta(TMontador& m, const QByteArray& nome, const QString& campo, int tamanho, int largura)
{
    vcl::DBComboEdit* e = Tamanho(Largura(m.chave(nome.constData(), campo, QString()), largura), tamanho);
    // With a size of 5 the pattern becomes \d{0,5}: letters are refused and an empty text is
    // accepted, so an account can be cleared again. The edit is the validator's parent and deletes
    // it.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(c("\\d{0,%1}").arg(tamanho)), e));
    e->setButtonVisible(false);
    return e;
}

// One side of the accounts, its four edits on one row.
TLado ladoContas(QWidget* pai, QVBoxLayout* destino, vcl::RecordSet* tab, const char* titulo, const char* prefixo,
                 const char* colunas)
{
    auto* grupo = new QGroupBox(c(titulo), pai);
    auto* grade = new QGridLayout(grupo);
    TMontador m(grupo, grade, tab);
    const QString p = QString::fromLatin1(prefixo);
    const QString col = QString::fromLatin1(colunas);
    // Joins prefix and part, so "edtDeb" and "Normal" give "edtDebNormal". The result is a
    // temporary: a constData() taken from it holds only until the end of the full expression it is
    // used in.
    const auto nome = [&](const char* parte) { return (p + QString::fromLatin1(parte)).toLatin1(); };
    // Braced values are evaluated left to right, so the edits are created in the order of TLado.
    // Swapping two entries of the same type would still compile and bind the wrong column, as
    // DEB_NORMAL is reached by position alone.
    TLado lado{conta(m, nome("Normal"), col + c("_NORMAL"), 19, 170),
               conta(m, nome("Acesso"), col + c("_RED_ACESSO"), 3, 60),
               Largura(m.digitos(nome("Auxiliar").constData(), col + c("_RED_AUXILIAR"), 5), 65),
               Largura(m.digitos(nome("Outras").constData(), col + c("_OUTRAS"), 19), 170)};
    m.poe(c("Normal"), lado.normal);
    m.poe(c("Reduzido"), lado.acesso);
    m.poe(lado.auxiliar, 1);
    m.poe(c("Outras"), lado.outras);
    // The index is one past the last column used: an empty column takes the spare width and the
    // edits keep theirs.
    grade->setColumnStretch(grade->columnCount(), 1);
    destino->addWidget(grupo);
    return lado;
}
}  // namespace

TfrmConfiguracaoContabilCad::TfrmConfiguracaoContabilCad(QWidget* parent, const QString& titulo,
                                                         const QString& tituloHistorico, QString duplicado)
    : TfrmPadraoCad(parent), m_duplicado(std::move(duplicado))
{
    setWindowTitle(titulo);
    // One mapping, then back to the list.
    bFechaAposIncluir = true;

    m_gradeChave = new QGridLayout;
    layoutCampos()->addLayout(m_gradeChave);
    TMontador m(pnlCampos, m_gradeChave, &tab);
    // The description edit is handed back through the pointer argument, so edtDescricao can be
    // used only after this call.
    dbedtCodigo = Dica(m.codigo("dbedtCodigo", c("9999;0;_"), &edtDescricao, "edtDescricao"),
                       c("Evento|Código do evento. F2 - Consulta."));
    Largura(dbedtCodigo, 70);
    m.poeCodigo(c("Evento"), dbedtCodigo, edtDescricao);
    m_gradeChave->setColumnStretch(2, 1);

    const TLado debito = ladoContas(pnlCampos, layoutCampos(), &tab, " Débito ", "edtDeb", "DEB");
    const TLado credito = ladoContas(pnlCampos, layoutCampos(), &tab, " Crédito ", "edtCred", "CRED");
    edtDebNormal = debito.normal;
    edtDebAcesso = debito.acesso;
    edtDebAuxiliar = debito.auxiliar;
    edtDebOutras = debito.outras;
    edtCredNormal = credito.normal;
    edtCredAcesso = credito.acesso;
    edtCredAuxiliar = credito.auxiliar;
    edtCredOutras = credito.outras;

    auto* historicos = new QGroupBox(tituloHistorico, pnlCampos);
    auto* gradeHistorico = new QGridLayout(historicos);
    TMontador h(historicos, gradeHistorico, &tab);
    // The limit of 5 digits is the width historicoSaiu gives to Strzero; change both together.
    cbCodigoHistorico = conta(h, "cbCodigoHistorico", c("COD_HISTORICO"), 5, 80);
    edtDescricaoHistorico = h.descricao("edtDescricaoHistorico");
    h.poe(c("Código"), cbCodigoHistorico);
    h.poe(c("Descrição "), edtDescricaoHistorico);
    h.quebra();
    meComplemento = Tamanho(h.memo("meComplemento", c("COMPLEMENTO"), 48), 106);
    h.poe(c("Complemento "), meComplemento, 3);
    gradeHistorico->setColumnStretch(3, 1);
    layoutCampos()->addWidget(historicos);
    layoutCampos()->addStretch(1);

    m_codigos = new TCodigosConsulta(this, IBTransaction, bbtnCancela);
    TCodigoConsulta eventos;
    eventos.edit = dbedtCodigo;
    eventos.descricao = edtDescricao;
    eventos.dataSet = &tab;
    eventos.campoId = c("ID_EVENTO");
    eventos.colunaDescricao = c("DESCRICAO");
    eventos.consulta = ConsultaDoCodigo(ConsultaEventos);
    // The virtual call sits in a lambda, so it resolves when an event is found and reaches the
    // derived form's override. Called directly in this constructor it would reach the empty one of
    // this class.
    eventos.verificado = [this] { eventoVerificado(); };
    eventos.naoEncontrado = [this](const QString& digitado) { RecusaCodigo(dbedtCodigo, digitado, this); };
    m_codigos->Adiciona(eventos);

    connect(cbCodigoHistorico, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { historicoSaiu(p); });
    connect(cbCodigoHistorico, &vcl::ComboEdit::buttonClicked, this, [this] {
        if (m_campoAtivo && tab.isActive()
            && ConsultaHistPadrao(m_arquivoHistoricos, {cbCodigoHistorico, edtDescricaoHistorico})) {
            // The code was picked from the table itself, so it counts as known without a pass
            // through preencheDescHistorico.
            m_historico = true;
            meComplemento->setFocus();
        }
    });
    resize(660, 420);
}

QString TfrmConfiguracaoContabilCad::pastaContabil()
{
    // Null and empty values are filtered inside the query, so that "first 1" is not spent on a row
    // without a folder.
    return vcl::selectValue(IBTransaction,
                            c("select first 1 fp_parametro_valores.valor from fp_parametro_valores "
                              "where (fp_parametro_valores.id_parametro = 430) and (fp_parametro_valores.valor is "
                              "not null and fp_parametro_valores.valor <> '')"))
        .toString();
}

// Opens the table only to learn whether it can be read: the object ends with this call, and later
// lookups are given the path. A stored mapping keeps its code here, and the caller fills in the
// name with preencheDescHistorico.
void TfrmConfiguracaoContabilCad::verificaHistoricos(const QString& arquivo)
{
    m_arquivoHistoricos = arquivo;
    TTabelaDBF historicos;
    // An empty path stops at the first test, so Abre is not tried.
    m_campoAtivo = !arquivo.isEmpty() && historicos.Abre(arquivo);
    if (!m_campoAtivo) {
        // The user is warned only when the table gives a reason; otherwise the lookup just
        // disappears.
        if (!historicos.Recusa().isEmpty())
            MsgAviso(historicos.Recusa(), this);
        ocultaHistoricos();
        return;
    }
    cbCodigoHistorico->setButtonVisible(true);
    if (registroNovo()) {
        tab.fieldByName(c("COD_HISTORICO")).clear();
        edtDescricaoHistorico->clear();
        cbCodigoHistorico->setEnabled(true);
    }
}

// Only the button and the name are withdrawn. The code edit is left as it is, so a code can still
// be typed without the table.
void TfrmConfiguracaoContabilCad::ocultaHistoricos()
{
    m_campoAtivo = false;
    cbCodigoHistorico->setButtonVisible(false);
    edtDescricaoHistorico->setText(c(Indisponivel));
}

// Reads the edit, not the field. No code gives a blank name while the table is readable and the
// unavailable text otherwise; a code gives its name, or the unavailable text when none is found.
void TfrmConfiguracaoContabilCad::preencheDescHistorico()
{
    const QString codigo = cbCodigoHistorico->text().trimmed();
    if (codigo.isEmpty()) {
        m_historico = false;
        edtDescricaoHistorico->setText(m_campoAtivo ? QString() : c(Indisponivel));
        return;
    }
    const std::optional<QString> nome =
        m_campoAtivo ? NomeHistPadrao(m_arquivoHistoricos, codigo) : std::optional<QString>();
    // A code found with an empty name shows a blank description but still counts as unknown.
    m_historico = nome && !nome->isEmpty();
    edtDescricaoHistorico->setText(nome ? *nome : c(Indisponivel));
}

void TfrmConfiguracaoContabilCad::historicoSaiu(QWidget* proximo)
{
    // On the way to Cancel nothing is written, and a closed tab has no record to write to.
    if (proximo == bbtnCancela || !tab.isActive())
        return;
    const QString codigo = cbCodigoHistorico->text().trimmed();
    if (!codigo.isEmpty())
        tab.fieldByName(c("COD_HISTORICO")).setValue(Strzero(codigo, 5));
    // Comes after the write because it reads the text of the edit bound to that field.
    preencheDescHistorico();
}

bool TfrmConfiguracaoContabilCad::dado(const QLineEdit* e) { return !e->text().trimmed().isEmpty(); }

// Compares text, not numbers: "1" and "01" differ. Two empty edits are equal, so callers test dado
// as well.
bool TfrmConfiguracaoContabilCad::iguais(const QLineEdit* a, const QLineEdit* b)
{
    return a->text().trimmed().compare(b->text().trimmed(), Qt::CaseInsensitive) == 0;
}

std::pair<QString, QWidget*> TfrmConfiguracaoContabilCad::regraNormais() const
{
    if (dado(edtDebNormal) && !dado(edtCredNormal))
        return {c("Informe a conta Crédito Normal !"), edtCredNormal};
    if (dado(edtCredNormal) && !dado(edtDebNormal))
        return {c("Informe a conta Débito Normal !"), edtDebNormal};
    // Past the two tests above both sides are filled or both are empty, so testing the debit side
    // is enough to keep an empty pair from counting as equal.
    if (dado(edtDebNormal) && iguais(edtDebNormal, edtCredNormal))
        return {c("Valores iguais entre a conta Crédito e Débito Normal! "), edtCredNormal};
    return {};
}

// The order of the tests narrows the cases: after the first two, both access accounts are filled
// or both are empty.
std::pair<QString, QWidget*> TfrmConfiguracaoContabilCad::regraReduzidas() const
{
    if (dado(edtDebAcesso) && !dado(edtCredAcesso))
        return {c("Informe a conta Crédito Reduzido Acesso !"), edtCredAcesso};
    if (dado(edtCredAcesso) && !dado(edtDebAcesso))
        return {c("Informe a conta Débito Reduzido Acesso!"), edtDebAcesso};
    // Here an empty debit access means the credit one is empty too. Auxiliaries 10 and 20 without
    // access stop here; 10 and nothing falls through to the next test, which asks for the credit
    // auxiliary.
    if (!dado(edtDebAcesso) && dado(edtDebAuxiliar) && dado(edtCredAuxiliar))
        return {c("Informe a conta Débito e Crédito Reduzido Acesso !"), edtDebAcesso};
    if (dado(edtDebAuxiliar) && !dado(edtCredAuxiliar))
        return {c("Informe a conta Crédito Reduzido Auxiliar!"), edtCredAuxiliar};
    if (dado(edtCredAuxiliar) && !dado(edtDebAuxiliar))
        return {c("Informe a conta Débito Reduzido Auxiliar!"), edtDebAuxiliar};
    return {};
}

// All four edits must be filled and both parts must match. Access 101 on both sides with
// auxiliaries 10 and 20 is accepted; with 10 and 10 it is refused.
std::pair<QString, QWidget*> TfrmConfiguracaoContabilCad::regraReduzidasIguais() const
{
    if (dado(edtDebAcesso) && dado(edtCredAcesso) && dado(edtDebAuxiliar) && dado(edtCredAuxiliar)
        && iguais(edtDebAcesso, edtCredAcesso) && iguais(edtDebAuxiliar, edtCredAuxiliar))
        return {c("Valores iguais entre a conta Crédito e Débito Reduzido Acesso e Auxiliar! "), edtCredAcesso};
    return {};
}

// iguaisFoco must not be null: OK looks at the control alone and would take the broken rule as
// kept. The name also leaves iguais free for the comparison called below.
std::pair<QString, QWidget*> TfrmConfiguracaoContabilCad::regraOutras(QWidget* iguaisFoco) const
{
    if (dado(edtDebOutras) && !dado(edtCredOutras))
        return {c("Informe a conta Crédito Outras !"), edtCredOutras};
    if (dado(edtCredOutras) && !dado(edtDebOutras))
        return {c("Informe a conta Débito Outras !"), edtDebOutras};
    if (dado(edtDebOutras) && iguais(edtDebOutras, edtCredOutras))
        return {c("Valores iguais entre a conta Crédito e Débito Outras! "), iguaisFoco};
    return {};
}

// Either one is enough, and the code is not checked against the history table here.
std::pair<QString, QWidget*> TfrmConfiguracaoContabilCad::regraHistorico() const
{
    if (!dado(cbCodigoHistorico) && meComplemento->toPlainText().trimmed().isEmpty())
        return {c("Informe a código Histórico Padrão ou Complemento!"), meComplemento};
    return {};
}

bool TfrmConfiguracaoContabilCad::bbtnOkClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (tab.fieldByName(c("ID_EVENTO")).isNull())
        SetaErroBotaoOk(erros, c("Evento"), -1, dbedtCodigo);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return false;
    // A record only being viewed has nothing typed to check and goes straight to the base form.
    if (tab.state() == vcl::DataSetState::Insert || tab.state() == vcl::DataSetState::Edit) {
        const auto [mensagem, controle] = regraQuebrada();
        if (controle) {
            MsgAviso(mensagem, this);
            controle->setFocus();
            return false;
        }
    }
    return TfrmPadraoCad::bbtnOkClick();
}

// True means the error was told to the user and is settled; false leaves it to the base form's
// message.
bool TfrmConfiguracaoContabilCad::jaMapeado(const vcl::DatabaseError& erro)
{
    // Another user mapped the same key meanwhile.
    if (!dynamic_cast<const vcl::UniqueKeyError*>(&erro))
        return false;
    MsgAviso(m_duplicado, this);
    dbedtCodigo->setFocus();
    return true;
}

void TfrmConfiguracaoContabilCad::MostraErroGravacao(const vcl::DatabaseError& erro)
{
    if (!jaMapeado(erro))
        TfrmPadraoCad::MostraErroGravacao(erro);
}

// The database error is wrapped in the reconcile error, so it is taken out for the same test as in
// the other overload.
void TfrmConfiguracaoContabilCad::MostraErroGravacao(const vcl::ReconcileError& erro)
{
    if (!jaMapeado(erro.error()))
        TfrmPadraoCad::MostraErroGravacao(erro);
}

void TfrmConfiguracaoContabilCad::bbtnCancelaClick()
{
    // A new mapping is dropped without a question (FormCloseQuery).
    if (emInclusao())
        reject();
    else
        TfrmPadraoCad::bbtnCancelaClick();
}

bool TfrmConfiguracaoContabilCad::FormCloseQuery()
{
    // A new mapping is dropped without a question (Esc or Cancel while typing it).
    if (emInclusao()) {
        // First the record being typed is abandoned, then the changes still waiting to be applied
        // are dropped, before the base form asks its own question.
        tab.cancel();
        tab.cancelUpdates();
    }
    return TfrmPadraoCad::FormCloseQuery();
}
