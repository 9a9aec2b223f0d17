/*
 * Maintains a table of value brackets for one event and reference date, as a master row with
 * nested bracket rows. Event and date come first; if a table for that pair is already stored, it
 * is loaded in place of the new one. Brackets are then entered in a second dialog that works on
 * the same record set and starts each one a cent above the end of the one before. OK checks this
 * chain once more through FaixaInvalida before the base class saves. New rows carry provisional
 * ids until the provider inserts them.
 */
#include "payconfig/UnitValoresCad.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "companies/UnitCadastroAuxiliar.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "forms/UnitComandosGrade.h"
#include "forms/UnitErroGravacao.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmValoresCad, "Cadastro de Valores", Folha);

namespace {

QString s(const char* texto) { return QString::fromUtf8(texto); }
// A raw unit is a ten-thousandth, so 100 of them make 0.01.
const vcl::Currency UmCentavo = vcl::Currency::fromRaw(100);
// The bounds are stored with 14 digits, two of them decimals.
const vcl::Currency LimiteValores = vcl::Currency::fromInt(1000000000000);
// The order matches the targets in the ConsultaEventos calls that use it: code edit, description
// edit, id field. Changing one list means changing the other.
const QStringList ColunasEvento{QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("ID")};

vcl::Currency valor(const vcl::RecordSet& rs, const char* campo)
{
    return rs.fieldByName(QString::fromLatin1(campo)).asCurrency();
}

}  // namespace

int FaixaInvalida(const std::vector<TFaixaValor>& faixas)
{
    vcl::Currency anterior;
    for (size_t i = 0; i < faixas.size(); ++i) {
        // No comparison is made while the previous end is zero, which lets the first bracket start
        // at any value.
        if (anterior != vcl::Currency() && faixas[i].inicial != anterior + UmCentavo)
            return int(i);
        anterior = faixas[i].final_;
    }
    return -1;
}

// ---- the table ----

TfrmValoresCad::TfrmValoresCad(QWidget* parent) : TfrmPadraoCad(parent)
{
    setWindowTitle(s("Cadastro de Valores"));
    bFechaAposIncluir = true;
    auto* campos = new QFormLayout;
    layoutCampos()->addLayout(campos);
    cbeCodigo = new vcl::ComboEdit(pnlCampos);
    cbeCodigo->setObjectName(QStringLiteral("cbeCodigo"));
    cbeCodigo->setEditMask(QStringLiteral("9999;0;_"));
    cbeCodigo->setFixedWidth(70);
    cbeCodigo->setStatusTip(s("Código do evento. F2 - Consulta."));
    edtDescricao = new QLineEdit(pnlCampos);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setReadOnly(true);
    edtDescricao->setFocusPolicy(Qt::NoFocus);
    auto* evento = new QHBoxLayout;
    evento->addWidget(cbeCodigo);
    evento->addWidget(edtDescricao, 1);
    campos->addRow(QStringLiteral("Código Evento"), evento);
    TMontador m(pnlCampos, campos, &tab);
    dbeDataReferencia = Largura(m.data("dbeDataReferencia", "DATA"), TMontador::LarguraData);
    m.poe(s("Data Referência"), dbeDataReferencia);

    // Captions, handlers and the indexes read from grade.botoes below share one order; a button
    // inserted in the middle shifts all three.
    const TGradeComBotoes grade = MontaGradeComBotoes(
        pnlCampos, layoutCampos(), QStringLiteral("dbgFaixas"),
        {QStringLiteral("&Adicionar"), QStringLiteral("Al&terar"), QStringLiteral("E&xcluir")},
        {[this] { bbtnAdicionarClick(); }, [this] { bbtnAlterarClick(); }, [this] { bbtnExcluirClick(); }});
    dbgFaixas = grade.grade;
    dbgFaixas->setToolTip(s("Duplo clique altera."));
    bbtnAdicionar = grade.botoes[0];
    bbtnAlterar = grade.botoes[1];
    bbtnExcluir = grade.botoes[2];

    // The nested field has to exist before its record set can be asked for, and its name is the
    // one the provider's detail uses further down.
    tab.addDataSetField(QStringLiteral("FAIXAS"));
    cdsFaixas = &tab.detail(QStringLiteral("FAIXAS"));
    Datalink.SetSQL(QStringLiteral("select id ID_valores , data , id_evento from fp_valores"));
    // Names and values are matched by position, date first and event second; procuraTabela passes
    // its values to CarregaRegistro in this order.
    Datalink.GetKeyParams() = QStringList{QStringLiteral("data"), QStringLiteral("id_evento")};
    Datalink.GetKeyParamsValues() = QStringList{QString(), QString()};
    DataSetProvider.setUpdateTable(QStringLiteral("FP_VALORES"));
    DataSetProvider.setKeyFields(QStringLiteral("ID_VALORES"));
    vcl::DataSetProvider& faixas =
        DataSetProvider.addDetail(QStringLiteral("FAIXAS"), QStringLiteral("ID_VALORES"), QStringLiteral("ID_VALORES"));
    faixas.setSelectSql(QStringLiteral("select f.id , f.id_valores, f.faixa, f.valorini, f.valorfim, f.percentual, "
                                       "f.vr_adisub from fp_valores_faixa f Where f.id_valores = :id_valores"));
    faixas.setUpdateTable(QStringLiteral("FP_VALORES_FAIXA"));
    faixas.setKeyFields(QStringLiteral("ID"));
    // Replaces provisional ids with generator values just before an insert; updates and deletes
    // keep their keys. A new table arrives with -1 and gets a real id because it is below 1.
    // Bracket rows get a new id on every insert, whatever proximoIdFaixa gave them on screen.
    DataSetProvider.beforeUpdateRecord = [](vcl::UpdateRecord& r) {
        if (r.kind() != vcl::UpdateKind::Insert)
            return;
        if (r.level() == 0 && r.value(QStringLiteral("ID_VALORES")).toLongLong() < 1)
            r.setValue(QStringLiteral("ID_VALORES"),
                       vcl::generatorValue(r.transaction(), QStringLiteral("GEN_FP_VALORES_ID")));
        else if (r.level() == 1)
            r.setValue(QStringLiteral("ID"), vcl::generatorValue(r.transaction(), QStringLiteral("GEN_FP_VALORES_FAIXA_ID")));
    };

    connect(cbeCodigo, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { cbeCodigoExit(p); });
    connect(cbeCodigo, &vcl::ComboEdit::buttonClicked, this, [this] {
        if (!digitando())
            return;
        if (ConsultaEventos({cbeCodigo, edtDescricao, &tab.fieldByName(QStringLiteral("ID_EVENTO"))}, ColunasEvento, true,
                            1, pvConsulta, nullptr, nullptr))
            procuraTabela();
    });
    connect(dbeDataReferencia, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbeDataReferenciaExit(p); });
    resize(640, 420);
}

// True only while the row accepts writes; the handlers test it before they set fields of tab.
bool TfrmValoresCad::digitando() const
{
    return tab.state() == vcl::DataSetState::Insert || tab.state() == vcl::DataSetState::Edit;
}

// Gives the new table a provisional key, so that its brackets have something to refer to before
// the database id exists.
void TfrmValoresCad::tabAfterInsert() { tab.fieldByName(QStringLiteral("ID_VALORES")).setValue(-1); }

// Prepares the grid, the event text and the enabled state for the record in tab. procuraTabela
// calls it again after loading a stored table, so everything here must bear being repeated.
void TfrmValoresCad::FormShow()
{
    TfrmPadraoCad::FormShow();
    // Bracket numbers are text with two digits, so text order equals numeric order: 02 comes
    // before 10.
    cdsFaixas->setIndexFieldNames(QStringLiteral("FAIXA"));
    const std::pair<const char*, const char*> colunas[] = {{"FAIXA", "Faixa"},           {"VALORINI", "Valor Inicial"},
                                                           {"VALORFIM", "Valor Final"},  {"PERCENTUAL", "Percentual"},
                                                           {"VR_ADISUB", "Valor"}};
    // Hides every column first, so that the ids and any field added to the query later stay out of
    // the grid unless listed above.
    for (int i = 0; i < cdsFaixas->fieldCount(); ++i)
        cdsFaixas->field(i).setVisible(false);
    for (const auto& [campo, titulo] : colunas) {
        vcl::Field& f = cdsFaixas->fieldByName(QString::fromLatin1(campo));
        f.setVisible(true);
        f.setDisplayLabel(QString::fromLatin1(titulo));
        f.setDisplayFormat(QString::fromLatin1(campo) == QLatin1String("PERCENTUAL") ? QStringLiteral(",0.00 %")
                                                                                      : QStringLiteral("###,###,##0.00"));
    }
    dbgFaixas->setDataSet(cdsFaixas);
    mostraEvento();
    // Event and date identify a table, so they can be chosen only for a new one; for a stored
    // table the focus goes straight to the brackets.
    const bool novo = emInclusao();
    cbeCodigo->setEnabled(novo);
    dbeDataReferencia->setEnabled(novo);
    if (novo)
        cbeCodigo->setFocus();
    else
        dbgFaixas->setFocus();
}

// Runs the lookup in reverse, from the stored id to code and description, since neither edit is
// bound to tab. A null id leaves both empty.
void TfrmValoresCad::mostraEvento()
{
    cbeCodigo->clear();
    edtDescricao->clear();
    vcl::Field& id = tab.fieldByName(QStringLiteral("ID_EVENTO"));
    if (!id.isNull())
        ConsultaEventos({&id, cbeCodigo, edtDescricao}, {QStringLiteral("ID"), QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")},
                        false, 1, pvPreenche, nullptr, nullptr);
}

// Resolves the typed code into an event and then looks for a stored table. An empty or unknown
// code does not get past this point, except on the way to Cancel.
void TfrmValoresCad::cbeCodigoExit(QWidget* proximo)
{
    if (!digitando() || proximo == bbtnCancela)
        return;
    vcl::Field& evento = tab.fieldByName(QStringLiteral("ID_EVENTO"));
    const QString codigo = TiraMask(cbeCodigo->fieldText()).trimmed();
    if (!codigo.isEmpty())
        cbeCodigo->setFieldText(Strzero(codigo, 4));
    if (codigo.isEmpty()) {
        RecusaCodigo(cbeCodigo, QString(), this);
        return;
    }
    if (!ConsultaEventos({cbeCodigo, edtDescricao, &evento}, ColunasEvento, false, 1, pvVerifica, nullptr,
                            CadastroAuxiliarEventos)) {
        // All three go together, so no id from an earlier event stays behind a code that was
        // refused.
        cbeCodigo->clear();
        edtDescricao->clear();
        evento.clear();
        cbeCodigo->setFocus();
        return;
    }
    // Kept so that procuraTabela can restore the event if the field is null by the time the date
    // is entered.
    m_ultimoEvento = evento.asInt64();
    procuraTabela();
}

// An empty date keeps the focus here. One that is filled but not valid passes, and procuraTabela
// then does nothing with it.
void TfrmValoresCad::dbeDataReferenciaExit(QWidget* proximo)
{
    if (!digitando() || proximo == bbtnCancela)
        return;
    if (dbeDataReferencia->isEmptyDate()) {
        dbeDataReferencia->setFocus();
        return;
    }
    procuraTabela();
}

// Called after either the event or the date changes, and acts once both are known. If a table for
// the pair is stored, the new entry gives way to it, so the user continues on the existing
// brackets and does not create a second table.
void TfrmValoresCad::procuraTabela()
{
    vcl::Field& evento = tab.fieldByName(QStringLiteral("ID_EVENTO"));
    // The event chosen last comes back when the field was emptied meanwhile.
    if (evento.isNull() && m_ultimoEvento != 0 && !TiraMask(cbeCodigo->fieldText()).trimmed().isEmpty())
        evento.setValue(m_ultimoEvento);
    if (!emInclusao() || evento.isNull() || !dbeDataReferencia->isValidDate())
        return;
    const QDate data = dbeDataReferencia->date();
    const QVariant existe = vcl::selectValue(
        IBTransaction, QStringLiteral("select ID from FP_VALORES where ID_EVENTO = :E and DATA = :D"),
        {{QStringLiteral("E"), evento.asInt64()}, {QStringLiteral("D"), data}});
    if (existe.isNull())
        return;
    // Copied before the load, because evento refers to a field of tab and tab is about to receive
    // another record.
    const qint64 idEvento = evento.asInt64();
    CarregaRegistro({data.toString(QStringLiteral("dd.MM.yyyy")), QString::number(idEvento)});
    // Shows the loaded record and sets the enabled state again, now for a stored table.
    FormShow();
    bbtnOk->setEnabled(!cdsFaixas->isEmpty());
}

// Opens the bracket dialog for new rows once event and date are filled. The master id is settled
// first because novaFaixa copies it into each bracket.
void TfrmValoresCad::bbtnAdicionarClick()
{
    if (!digitando())
        return;
    vcl::Field& id = tab.fieldByName(QStringLiteral("ID_VALORES"));
    if (id.isNull() || id.asInt64() < 1)
        id.setValue(-1);
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (TiraMask(cbeCodigo->fieldText()).trimmed().isEmpty())
        SetaErroBotaoOk(erros, s("Código."), 0, cbeCodigo);
    if (dbeDataReferencia->isEmptyDate())
        SetaErroBotaoOk(erros, s("Data."), 0, dbeDataReferencia);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;
    TfrmValores_faixaCadDlgAux dialogo(*this, true, this);
    dialogo.exec();
    // Enabled even if the dialog added nothing; bbtnOkClick refuses an empty table itself.
    bbtnOk->setEnabled(true);
}

void TfrmValoresCad::bbtnAlterarClick()
{
    if (cdsFaixas->isEmpty()) {
        MsgInformacao(s("Não há registros para serem alterados !"), this);
        return;
    }
    // The dialog edits the row the grid stands on, as both use the same record set.
    TfrmValores_faixaCadDlgAux dialogo(*this, false, this);
    dialogo.exec();
}

// Removes the current bracket and those after it, because taking one out of the middle would leave
// a gap in the chain. With 01 to 05 and the cursor on 03, it deletes 05, 04 and 03 and stops at
// 02.
void TfrmValoresCad::bbtnExcluirClick()
{
    if (cdsFaixas->isEmpty())
        return;
    if (!MsgPergunta(s("Esta faixa e as posteriores serão excluidas. Confirma?"), this, false))
        return;
    // From the last bracket back to the current one.
    const QString atual = cdsFaixas->fieldByName(QStringLiteral("FAIXA")).asString();
    // The current number was copied as text beforehand, since its own row is among those removed.
    // Going back to the last row after each removal fixes the position for the next test.
    cdsFaixas->last();
    while (!cdsFaixas->isEmpty() && cdsFaixas->fieldByName(QStringLiteral("FAIXA")).asString() >= atual) {
        cdsFaixas->remove();
        cdsFaixas->last();
    }
}

// Refuses an empty table or a broken chain, then leaves the saving to the base class.
bool TfrmValoresCad::bbtnOkClick()
{
    if (cdsFaixas->isEmpty()) {
        MsgInformacao(s("Adicionar uma faixa de valores!"), this);
        bbtnAdicionar->setFocus();
        return false;
    }
    std::vector<TFaixaValor> faixas;
    // Walks a clone with its own position and order, so the grid's current row does not move
    // during the check.
    vcl::RecordSet linhas;
    linhas.cloneCursor(*cdsFaixas);
    linhas.setIndexFieldNames(QStringLiteral("FAIXA"));
    for (linhas.first(); !linhas.eof(); linhas.next())
        faixas.push_back({linhas.fieldByName(QStringLiteral("FAIXA")).asInt(), valor(linhas, "VALORINI"),
                          valor(linhas, "VALORFIM")});
    const int invalida = FaixaInvalida(faixas);
    if (invalida >= 0) {
        MsgInformacao(s("Existe(m) Faixa(s) Invalida(s)!"), this);
        // Turns the index back into the stored key: index 2 holding bracket 3 is located as 03,
        // and the user lands on the row to correct.
        cdsFaixas->locate(QStringLiteral("FAIXA"), QString::number(faixas[size_t(invalida)].faixa).rightJustified(2, QLatin1Char('0')));
        bbtnAlterar->setFocus();
        return false;
    }
    // A failed save is shown by the base and keeps what was typed.
    return TfrmPadraoCad::bbtnOkClick();
}

void TfrmValoresCad::bbtnCancelaClick()
{
    // A new table with an event and no date has nothing worth asking about.
    if (emInclusao() && dbeDataReferencia->isEmptyDate() && cdsFaixas->isEmpty()) {
        // Drops both the open row and the logged changes, then closes without the base class's
        // cancel handling.
        tab.cancel();
        tab.cancelUpdates();
        reject();
        return;
    }
    TfrmPadraoCad::bbtnCancelaClick();
}

// ---- one bracket ----

TfrmValores_faixaCadDlgAux::TfrmValores_faixaCadDlgAux(TfrmValoresCad& tabela, bool novo, QWidget* parent)
    : TfrmPadraoCadDlgAux(parent), m_tabela(tabela), m_faixas(*tabela.cdsFaixas), m_novo(novo)
{
    setWindowTitle(QStringLiteral("Faixa de Valores"));
    auto* f = new QFormLayout;
    layoutCampos()->addLayout(f);
    // Event and date are copied as plain text; the dialog runs modally, so they cannot change in
    // the form behind it.
    edtEvento = new QLineEdit(tabela.cbeCodigo->fieldText() + QStringLiteral(" - ") + tabela.edtDescricao->text(), pnlCampos);
    edtEvento->setEnabled(false);
    edtData = new QLineEdit(tabela.dbeDataReferencia->text(), pnlCampos);
    edtData->setEnabled(false);
    edtData->setFixedWidth(100);
    TMontador m(pnlCampos, f, &m_faixas);
    dbeFaixa = m.edit("dbeFaixa", "FAIXA", 0, QString(), false);
    dbeFaixa->setToolTip(QStringLiteral("(01 a 99)"));
    dbeFaixa->setFixedWidth(40);
    // Number and initial value are computed from the preceding bracket, so both edits are locked;
    // the user enters the end, the percentage and the value.
    dbeFaixa->setEnabled(false);
    auto valorEdit = [&m](const char* nome, const char* campo, int tamanho) {
        return Largura(Tamanho(m.numero(nome, campo), tamanho), 140);
    };
    dbeValorInicial = valorEdit("dbeValorInicial", "VALORINI", 14);
    dbeValorInicial->setEnabled(false);
    dbeValorFinal = valorEdit("dbeValorFinal", "VALORFIM", 14);
    dbePercentual = valorEdit("dbePercentual", "PERCENTUAL", 5);
    dbeValor = valorEdit("dbeValor", "VR_ADISUB", 14);
    dbeValor->setDecimals(4);  // published deductions carry four decimals
    f->addRow(QStringLiteral("Evento"), edtEvento);
    f->addRow(QStringLiteral("Data"), edtData);
    f->addRow(QStringLiteral("Faixa"), dbeFaixa);
    f->addRow(QStringLiteral("Valor Inicial"), dbeValorInicial);
    f->addRow(QStringLiteral("Valor Final"), dbeValorFinal);
    f->addRow(QStringLiteral("Percentual"), dbePercentual);
    f->addRow(QStringLiteral("Valor ( + / - )"), dbeValor);
    connect(dbePercentual, &vcl::CurrencyEdit::onExit, this, [this](QWidget* p) { dbePercentualExit(p); });
    resize(420, 300);
}

void TfrmValores_faixaCadDlgAux::mostraModo()
{
    stbCadastro->showMessage(m_novo ? s("Modo : Inclusão") : s("Modo : Alteração"));
}

// Starts a new bracket or puts the current row into edit state. Either way the final value is the
// first thing to type.
void TfrmValores_faixaCadDlgAux::FormShow()
{
    mostraModo();
    if (m_novo)
        novaFaixa();
    else
        m_faixas.edit();
    dbeValorFinal->setFocus();
}

void TfrmValores_faixaCadDlgAux::novaFaixa()
{
    // The new bracket follows the last one by number, 0,01 above its final value.
    int numero = 1;
    QVariant inicial = QVariant::fromValue(vcl::Currency());
    vcl::RecordSet linhas;
    // The last bracket is read through a clone, which keeps the shared cursor where it is until
    // the append.
    linhas.cloneCursor(m_faixas);
    linhas.setIndexFieldNames(QStringLiteral("FAIXA"));
    linhas.last();
    // If the last bracket is 02 and ends at 1500.00, the new one is 03 and starts at 1500.01. In
    // an empty table the first is 01 and starts at 0.00.
    if (!linhas.isEmpty()) {
        numero = linhas.fieldByName(QStringLiteral("FAIXA")).asInt() + 1;
        inicial = QVariant::fromValue(valor(linhas, "VALORFIM") + UmCentavo);
    }
    m_faixas.append();
    // A provisional id, replaced by the generator value when the row is inserted in the database.
    m_faixas.fieldByName(QStringLiteral("ID")).setValue(m_tabela.proximoIdFaixa());
    m_faixas.fieldByName(QStringLiteral("ID_VALORES")).setValue(m_tabela.tab.fieldByName(QStringLiteral("ID_VALORES")).value());
    m_faixas.fieldByName(QStringLiteral("FAIXA")).setValue(QString::number(numero).rightJustified(2, QLatin1Char('0')));
    m_faixas.fieldByName(QStringLiteral("VALORINI")).setValue(inicial);
    dbeValorFinal->setFocus();
}

void TfrmValores_faixaCadDlgAux::dbePercentualExit(QWidget* proximo)
{
    if (proximo == bbtnCancela)
        return;
    // Text of six or more characters is refused: 99,99 has five and passes, 100,00 has six and
    // does not. The sign is tested on the field, not on this text. An empty entry becomes zero.
    const QString texto = dbePercentual->text().trimmed();
    if (texto.isEmpty() && (m_faixas.state() == vcl::DataSetState::Insert || m_faixas.state() == vcl::DataSetState::Edit))
        m_faixas.fieldByName(QStringLiteral("PERCENTUAL")).setValue(QVariant::fromValue(vcl::Currency()));
    else if (texto.size() >= 6 || percentualNegativo()) {
        MsgInformacao(s("Percentual Inválido!"), this);
        dbePercentual->setFocus();
    }
}

bool TfrmValores_faixaCadDlgAux::percentualNegativo() const
{
    return valor(m_faixas, "PERCENTUAL") < vcl::Currency();
}

// Validates the bracket, posts it and decides what comes next. A new bracket leads to another new
// one; a changed bracket leads to the one after it, until the last closes the dialog. Each refusal
// returns before the post, so the row stays open.
void TfrmValores_faixaCadDlgAux::bbtnOkClick()
{
    if (m_faixas.state() != vcl::DataSetState::Insert && m_faixas.state() != vcl::DataSetState::Edit)
        return;
    vcl::Field& faixa = m_faixas.fieldByName(QStringLiteral("FAIXA"));
    // The number is stored in two digits, which limits a table to 99 brackets.
    const int numero = faixa.asString().trimmed().toInt();
    if (numero < 1 || numero > 99) {
        MsgInformacao(s("Faixa Invalida!"), this);
        faixa.clear();
        dbeFaixa->setFocus();
        return;
    }
    // Equal bounds are accepted; only an end below the start is refused.
    if (valor(m_faixas, "VALORINI") > valor(m_faixas, "VALORFIM")) {
        MsgInformacao(s("Valor Final deve ser maior que o valor Inicial!"), this);
        m_faixas.fieldByName(QStringLiteral("VALORFIM")).clear();
        dbeValorFinal->setFocus();
        return;
    }
    // A bracket without its final value (none typed, or one its edit refused) is no bracket.
    if (m_faixas.fieldByName(QStringLiteral("VALORFIM")).isNull() || valor(m_faixas, "VALORFIM") >= LimiteValores ||
        valor(m_faixas, "VALORINI") >= LimiteValores) {
        MsgInformacao(s("Valor final inválido!"), this);
        m_faixas.fieldByName(QStringLiteral("VALORFIM")).clear();
        dbeValorFinal->setFocus();
        return;
    }
    if (percentualNegativo()) {
        MsgInformacao(s("Percentual Inválido!"), this);
        dbePercentual->setFocus();
        return;
    }
    // Amounts left blank are posted as zero, so no bracket is stored with a null amount.
    for (const char* campo : {"VALORINI", "VALORFIM", "PERCENTUAL", "VR_ADISUB"})
        if (m_faixas.fieldByName(QString::fromLatin1(campo)).isNull())
            m_faixas.fieldByName(QString::fromLatin1(campo)).setValue(QVariant::fromValue(vcl::Currency()));
    // Final value, change flag and number are all taken before the post. The flag needs the old
    // value of the row still in edit, and the other two are used after the cursor has moved to
    // another bracket.
    const vcl::Currency final_ = valor(m_faixas, "VALORFIM");
    const bool finalMudou = !m_novo && m_faixas.fieldByName(QStringLiteral("VALORFIM")).oldValue() != m_faixas.fieldByName(QStringLiteral("VALORFIM")).value();
    const QString atual = faixa.asString();
    vcl::RecordSet linhas;
    linhas.cloneCursor(m_faixas);
    linhas.setIndexFieldNames(QStringLiteral("FAIXA"));
    linhas.last();
    // Compared with "at or below" instead of "equal", so the answer also holds when the open row
    // is not in the clone yet and its number is above those listed.
    const bool ultima = linhas.isEmpty() || linhas.fieldByName(QStringLiteral("FAIXA")).asString() <= atual;
    if (finalMudou && !ultima)
        MsgInformacao(s("Houve alteração no(s) valor(es).\rA(s) próxima(s) faixa(s)\r deve(m) ser ajustada(s)."), this);
    m_faixas.post();
    if (m_novo) {
        // After bracket 99 no further number fits, so the dialog ends in place of opening another
        // row.
        if (numero >= 99) {
            // Tells FormCloseQuery that this close is a confirmed one; otherwise the pending
            // changes would bring up the cancel question.
            m_fechando = true;
            accept();
            return;
        }
        novaFaixa();
        return;
    }
    if (ultima) {
        m_fechando = true;
        accept();
        return;
    }
    // The next bracket starts right above this one; the user goes on through the rest.
    m_faixas.setIndexFieldNames(QStringLiteral("FAIXA"));
    // Finds the posted bracket again after the order is set, so that next() leads to the bracket
    // with the following number.
    m_faixas.locate(QStringLiteral("FAIXA"), atual);
    m_faixas.next();
    m_faixas.edit();
    // If 02 now ends at 250.00, bracket 03 is given the start 250.01 and waits for its own end.
    // This happens even when the end was not changed; only the warning above depends on that.
    m_faixas.fieldByName(QStringLiteral("VALORINI")).setValue(QVariant::fromValue(final_ + UmCentavo));
    dbeValorFinal->setFocus();
}

// Lets a confirmed close through at once. Otherwise it asks when the open row was modified or the
// record set has pending changes, and any answer but yes keeps the dialog open.
bool TfrmValores_faixaCadDlgAux::FormCloseQuery()
{
    if (m_fechando)
        return true;
    const bool editando = m_faixas.state() == vcl::DataSetState::Insert || m_faixas.state() == vcl::DataSetState::Edit;
    if (((editando && m_faixas.modified()) || m_faixas.hasPendingChanges())
        && MessageBox(s("Deseja cancelar operação ?"), s("Confirmação !"), TMsgIcone::Pergunta, mbYes | mbNo, mbYes, this)
               != mbYes)
        return false;
    return true;
}

void TfrmValores_faixaCadDlgAux::FormClose()
{
    // The bracket being typed is dropped; brackets confirmed before stay in the table's list.
    if (m_faixas.state() == vcl::DataSetState::Insert || m_faixas.state() == vcl::DataSetState::Edit)
        m_faixas.cancel();
}
