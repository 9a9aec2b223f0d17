/*
 * Edits one work schedule: a code, a description, four times and a rest day. The times live in
 * unbound edits, so they are copied by hand in both directions: mostraHoras fills them when a
 * record is shown or a code is loaded, and bbtnOkClick writes them back just before Grava. Each
 * time is checked when its edit is left and again on OK, where it also becomes mandatory. The
 * rest-day texts defined here also serve the schedule list.
 */
#include "companies/UnitHorariosCad.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTime>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmHorariosCad, "Cadastro de Horários", Empresas);

namespace {
// The order is shared with the edit arrays in mostraHoras and bbtnOkClick, which pair edit and
// column by index; reordering one alone would store times in the wrong columns.
const char* const CamposHora[] = {"ENTRADA", "INI_INTERVALO", "FIM_INTERVALO", "SAIDA"};
}

// The position of a text is its code minus 1, and its first character is the code itself;
// TextoDiaDescanso and the save on OK depend on both.
const QStringList& TextosDiaDescanso()
{
    static const QStringList textos{
        QStringLiteral("1 - Domingo"),      QStringLiteral("2 - Segunda-Feira"), QStringLiteral("3 - Terça-Feira"),
        QStringLiteral("4 - Quarta-Feira"), QStringLiteral("5 - Quinta-Feira"),  QStringLiteral("6 - Sexta-Feira"),
        QStringLiteral("7 - Sábado"),       QStringLiteral("8 - Sábado/Domingo"), QStringLiteral("9 - Variável"),
    };
    return textos;
}

QString TextoDiaDescanso(const QString& codigo)
{
    const QString c = codigo.trimmed();
    // Code "3" gives index 2, "3 - Terça-Feira". The length test keeps "12" from being read as 1,
    // and "0" or an empty code falls through to the invalid text.
    if (c.size() == 1 && c[0] >= u'1' && c[0] <= u'9')
        return TextosDiaDescanso()[c[0].unicode() - u'1'];
    return QStringLiteral("Vazio ou Inválido...");
}

TfrmHorariosCad::TfrmHorariosCad(QWidget* parent) : TfrmPadraoCadCodigo(parent)
{
    setWindowTitle(QStringLiteral("Cadastro de Horários"));
    dbedtDescricao = DefineDescricao(QStringLiteral("DESCRICAO"), 20);
    DefineCodigo(QStringLiteral("CODIGO"), 4, QString(), QStringLiteral("Código"));
    DefineConsulta(ConsultaHorarios, dbedtDescricao, QStringLiteral("DESCRICAO"));
    regra.exigeCodigo = true;
    regra.recusaZero = true;

    TMontador m(pnlCampos, campos(), &tab);
    const QString hora = QStringLiteral("!99:99;1; ");
    mskedtEntrada = Largura(m.mascara("mskedtEntrada", hora), 60);
    mskedtIntervaloIni = Largura(m.mascara("mskedtIntervaloIni", hora), 60);
    mskedtIntervaloFim = Largura(m.mascara("mskedtIntervaloFim", hora), 60);
    mskedtSaida = Largura(m.mascara("mskedtSaida", hora), 60);
    // The second list holds the stored codes and must stay parallel to TextosDiaDescanso.
    cbboxDescanso = m.combo("cbboxDescanso", "DIA_DESC", TextosDiaDescanso(),
                            {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                             QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                             QStringLiteral("9")});
    auto* intervalo = new QHBoxLayout;
    intervalo->addWidget(mskedtIntervaloIni);
    intervalo->addWidget(m.rotulo(QStringLiteral("-")));
    intervalo->addWidget(mskedtIntervaloFim);
    intervalo->addStretch();
    m.poe(QStringLiteral("Entrada"), mskedtEntrada);
    m.poe(QStringLiteral("I n t e r v a l o"), intervalo);
    m.poe(QStringLiteral("Saída"), mskedtSaida);
    m.poe(QStringLiteral("Descanso"), cbboxDescanso);
    // The edit is captured by value, so each connection keeps its own edit after the loop variable
    // has moved on.
    for (vcl::MaskEdit* e : {mskedtEntrada, mskedtIntervaloIni, mskedtIntervaloFim, mskedtSaida})
        connect(e, &vcl::MaskEdit::onExit, this, [this, e](QWidget* proximo) { mskedtHoraExit(e, proximo); });

    Datalink.SetSQL(QStringLiteral("SELECT CODIGO, DESCRICAO, ENTRADA, INI_INTERVALO, FIM_INTERVALO, SAIDA, DIA_DESC "
                                   "FROM FP_HORARIOS"));
    Datalink.GetKeyParams() = QStringList{QStringLiteral("CODIGO")};
    Datalink.GetKeyParamsValues() = QStringList{QString()};
    DataSetProvider.setUpdateTable(QStringLiteral("FP_HORARIOS"));
    DataSetProvider.setKeyFields(QStringLiteral("CODIGO"));
    resize(380, 260);
}

bool TfrmHorariosCad::HoraVazia(const QString& texto) { return TiraMask(texto).isEmpty(); }

// Empty text passes, so a field can be left blank while moving through the form; bbtnOkClick tests
// HoraVazia as well. Otherwise four digits are needed: "0830" is valid, "830" fails on its length
// and "0875" on its minutes.
bool TfrmHorariosCad::HoraValida(const QString& texto)
{
    const QString digitos = TiraMask(texto);
    if (digitos.isEmpty())
        return true;
    if (digitos.size() != 4)
        return false;
    return QTime::fromString(digitos, QStringLiteral("HHmm")).isValid();
}

void TfrmHorariosCad::mskedtHoraExit(vcl::MaskEdit* edit, QWidget* proximo)
{
    // Going to Cancel skips the check, otherwise a half-typed time would pull the focus back and
    // get in the way of leaving the form.
    if (proximo == bbtnCancela)
        return;
    const QString digitos = TiraMask(edit->text());
    // Midnight typed as 24 is the start of the day.
    if (digitos.left(2) == QStringLiteral("24"))
        edit->setFieldText(QStringLiteral("00:") + digitos.mid(2, 2));
    // The text is read again because the step above may have rewritten it: 24:30 is now 00:30 and
    // passes, while 24:75 became 00:75 and is refused.
    if (!HoraValida(edit->text())) {
        MessageBox(QStringLiteral("Hora Inválida! "), QStringLiteral("Atenção"), TMsgIcone::Informacao, mbOK, mbOK,
                   this);
        edit->setFocus();
    }
}

// Copies the four times of the current row into the edits. A null time empties its edit, so
// nothing remains from the record shown before.
void TfrmHorariosCad::mostraHoras()
{
    vcl::MaskEdit* edits[] = {mskedtEntrada, mskedtIntervaloIni, mskedtIntervaloFim, mskedtSaida};
    for (int i = 0; i < 4; ++i) {
        const QVariant v = tab.fieldByName(QString::fromLatin1(CamposHora[i])).value();
        edits[i]->setFieldText(v.isNull() ? QString() : v.toTime().toString(QStringLiteral("HH:mm")));
    }
}

void TfrmHorariosCad::limpaHoras()
{
    for (vcl::MaskEdit* e : {mskedtEntrada, mskedtIntervaloIni, mskedtIntervaloFim, mskedtSaida})
        e->setFieldText(QString());
    // With no item selected, the next OK reports the rest day as missing until one is chosen.
    cbboxDescanso->setCurrentIndex(-1);
}

void TfrmHorariosCad::FormShow()
{
    TfrmPadraoCadCodigo::FormShow();
    // Only a record opened for editing has stored times to show; for a new one the edits are left
    // alone.
    if (tab.state() == vcl::DataSetState::Edit)
        mostraHoras();
}

// The time edits are not bound to the record, so they have to be refilled when another code is
// loaded.
void TfrmHorariosCad::CodigoCarregado() { mostraHoras(); }

// Gathers all missing or invalid fields first, so the user sees them together, and touches the
// record only once there are none.
bool TfrmHorariosCad::bbtnOkClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (TiraMask(dbedtCodigo->text()).trimmed().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Código."), -1, dbedtCodigo);
    if (dbedtDescricao->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Descrição."), -1, dbedtDescricao);
    // Same order as CamposHora, since the loop that stores the times uses one index for both.
    const std::pair<vcl::MaskEdit*, const char*> horas[] = {{mskedtEntrada, "Entrada."},
                                                            {mskedtIntervaloIni, "Intervalo inicial."},
                                                            {mskedtIntervaloFim, "Intervalo final."},
                                                            {mskedtSaida, "Saída."}};
    // HoraValida accepts an empty time, so emptiness is tested separately; this makes all four
    // times mandatory.
    for (const auto& [edit, rotulo] : horas)
        if (HoraVazia(edit->text()) || !HoraValida(edit->text()))
            SetaErroBotaoOk(erros, QString::fromUtf8(rotulo), -1, edit);
    if (cbboxDescanso->currentIndex() < 0)
        SetaErroBotaoOk(erros, QStringLiteral("Descanso."), -1, cbboxDescanso);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return false;

    // A dataset in browse state does not accept field values, so it is switched to edit before the
    // first setValue.
    if (tab.state() == vcl::DataSetState::Browse)
        tab.edit();
    // Only the leading digit is stored: "8 - Sábado/Domingo" becomes "8".
    tab.fieldByName(QStringLiteral("DIA_DESC")).setValue(cbboxDescanso->currentText().left(1));
    for (int i = 0; i < 4; ++i)
        tab.fieldByName(QString::fromLatin1(CamposHora[i]))
            .setValue(QTime::fromString(TiraMask(horas[i].first->text()), QStringLiteral("HHmm")));
    const bool salvo = Grava();
    // The state is read after the save: the focus returns to the code only if the record is open
    // for typing again.
    if (salvo) {
        // Ready for the next schedule. A refused save keeps what was typed.
        if (tab.state() == vcl::DataSetState::Insert || tab.state() == vcl::DataSetState::Edit)
            dbedtCodigo->setFocus();
        limpaHoras();
    }
    return salvo;
}
