/*
 * Edits one fixed event row of one insured person, with the record set tab bound to the fields on
 * screen. FormShow loads the event's text from the stored id, the exit handlers check the code and
 * the start date as the user leaves them, and bbtnOkClick repeats the essential checks before the
 * base class saves. Person, event and start date form the key, so they can be typed only while a
 * row is being included. The person comes from the context, which the caller has to set before the
 * form is shown.
 */
#include "employees/UnitFuncionarioSADEFixosCad.h"

#include <QFormLayout>
#include <tuple>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "companies/UnitCadastroAuxiliar.h"
#include "controls/DBControls.h"
#include "core/UnitTrataErros.h"
#include "employees/UnitOpcoesFixos.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "payconfig/UnitCodigoEvento.h"
#include "forms/UnitMontador.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmFuncionarioSADEFixosCad, "Fixos", Funcionarios);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

// Column list without a where clause; the key columns go to Datalink separately. The batch form
// reuses this text and cuts out "calc_13, " by exact match, so that spelling, comma and space
// included, has to stay.
QString TfrmFuncionarioSADEFixosCad::SqlPadrao()
{
    return s("select id_func_sade, id_evento, data_inicial, data_final, referencia, valor, zera_lancamento, janeiro, "
             "fevereiro, marco, abril, maio, junho, julho, agosto, setembro, outubro, novembro, dezembro, "
             "calc_mensal_admissao, calc_mensal_mesferias, calc_mensal_afastamento, calc_adiantamento, calc_rescisao, "
             "calc_13, tipo_calc_13_salario, tipo_calc_13_indenizado, tipo_calc_ferias, tipo_calc_ferias_rescisao, "
             "tipo_calc_aviso_indenizado from fp_funcionario_sade_fixos");
}

TfrmFuncionarioSADEFixosCad::TfrmFuncionarioSADEFixosCad(QWidget* parent) : TfrmPadraoCad(parent)
{
    setWindowTitle(s("Fixos: "));
    Datalink.SetSQL(SqlPadrao());
    // Callers fill GetKeyParamsValues by position, so this order of person, event and start date
    // is a contract with the list form. Three empty values ask for a new row.
    Datalink.GetKeyParams() = QStringList{s("id_func_sade"), s("id_evento"), s("data_inicial")};
    Datalink.GetKeyParamsValues() = QStringList{QString(), QString(), QString()};
    DataSetProvider.setUpdateTable(s("FP_FUNCIONARIO_SADE_FIXOS"));
    DataSetProvider.setKeyFields(s("ID_FUNC_SADE;ID_EVENTO;DATA_INICIAL"));

    auto* topo = new QFormLayout;
    layoutCampos()->addLayout(topo);
    std::tie(cbCodigoEvento, edtDescricaoEvento) = TOpcoesFixos::CampoEvento(pnlCampos, topo);
    std::tie(dbdateDataInicial, dbdateDataFinal) =
        TMontador(pnlCampos, topo, &tab).periodo(s("Início validade"), s("Fim validade"),
                                                 {"dbdateDataInicial", "dbdateDataFinal"}, {"DATA_INICIAL", "DATA_FINAL"});

    auto* linhaValores = new QHBoxLayout;
    // Builds one titled amount box bound to a column. The exit handler outlives the constructor,
    // so it captures campo by value; the pointer stays good because the callers pass string
    // literals.
    auto valor = [&](const char* nome, const char* titulo, const char* campo, const char* sufixo, int tamanho) {
        auto* grupo = new QGroupBox(s(titulo), pnlCampos);
        auto* e = Largura(Tamanho(TMontador(grupo, nullptr, &tab).numero(nome, campo), tamanho), 120);
        e->setSuffix(s(sufixo));
        (new QHBoxLayout(grupo))->addWidget(e);
        linhaValores->addWidget(grupo);
        // A negative amount becomes 0.
        connect(e, &vcl::CurrencyEdit::onExit, this, [this, campo](QWidget*) {
            // Outside insert and edit the row is only being looked at, and leaving the box must
            // not write to it.
            if (!digitando())
                return;
            vcl::Field& f = tab.fieldByName(s(campo));
            // Null stays null, so an amount never typed is not turned into 0; -5 becomes 0.
            if (!f.isNull() && f.asDouble() < 0)
                f.setValue(0);
        });
        return e;
    };
    rxdbReferencia = valor("rxdbReferencia", " Referência ", "REFERENCIA", " h", 6);
    rxdbValor = valor("rxdbValor", " Valor ", "VALOR", "", 14);
    layoutCampos()->addLayout(linhaValores);
    opcoes = std::make_unique<TOpcoesFixos>(pnlCampos, linhaValores, layoutCampos(), &tab, TOpcoesFixos::Uso::Cadastro);
    linhaValores->addStretch();

    connect(cbCodigoEvento, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { cbCodigoEventoExit(p); }));
    connect(cbCodigoEvento, &vcl::ComboEdit::buttonClicked, this, Protegido(this, [this] { cbCodigoEventoButtonClick(); }));
    connect(dbdateDataInicial, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { dbdateDataInicialExit(p); }));
    // The key boxes follow the mode again whenever another row becomes current.
    connect(&tab, &vcl::RecordSet::currentChanged, this, [this](int) { habilitaChave(); });
    resize(900, 740);
}

// Defined here because the header only forward-declares TOpcoesFixos, and unique_ptr needs the
// complete type to delete it.
TfrmFuncionarioSADEFixosCad::~TfrmFuncionarioSADEFixosCad() = default;

bool TfrmFuncionarioSADEFixosCad::digitando() const
{
    return tab.state() == vcl::DataSetState::Insert || tab.state() == vcl::DataSetState::Edit;
}

// The person is written straight into the new row, since no box on the form asks for it.
void TfrmFuncionarioSADEFixosCad::tabAfterInsert()
{
    TOpcoesFixos::ValoresIniciais(tab);
    tab.fieldByName(s("ID_FUNC_SADE")).setValue(ContextoFuncionario().IDFuncSADE);
}

// Changing the event or start date of a stored row would change its identity, so both boxes are
// open only during inclusion. The final date stays editable.
void TfrmFuncionarioSADEFixosCad::habilitaChave()
{
    cbCodigoEvento->setEnabled(emInclusao());
    dbdateDataInicial->setEnabled(emInclusao());
}

// Does nothing on a new row, whose ID_EVENTO is still null. Otherwise it also sets m_idEvento,
// which the start date handler uses later.
void TfrmFuncionarioSADEFixosCad::preencheEvento()
{
    if (tab.fieldByName(s("ID_EVENTO")).isNull())
        return;
    // the stored row names its event by id: the lookup fills code and description from it
    ConsultaEventos({&tab.fieldByName(s("ID_EVENTO")), cbCodigoEvento, edtDescricaoEvento}, {s("id"), s("codigo"), s("descricao")},
                    false, 1, pvPreenche, nullptr, nullptr);
    m_idEvento = tab.fieldByName(s("ID_EVENTO")).asInt64();
    ReferenciaDoEvento(rxdbReferencia, m_idEvento);
}

void TfrmFuncionarioSADEFixosCad::FormShow()
{
    // Without a person the base FormShow is not reached.
    if (!ExigeFuncionario(this))
        return;
    TfrmPadraoCad::FormShow();
    const TContextoFuncionario& f = ContextoFuncionario();
    setWindowTitle(s("Fixos: ") + f.Codigo + s(" - ") + f.NomeRed);
    preencheEvento();
    habilitaChave();
    // On a stored row the key boxes are disabled, so the focus starts at the final date, the first
    // box that can be changed.
    if (emInclusao())
        cbCodigoEvento->setFocus();
    else
        dbdateDataFinal->setFocus();
}

// Turns the typed code into an event. When SaidaCodigoEvento answers false, m_idEvento keeps the
// event accepted before.
void TfrmFuncionarioSADEFixosCad::cbCodigoEventoExit(QWidget* proximo)
{
    // Going to Cancel skips the check, so an unfinished code cannot hold the user in the box.
    if (tab.state() == vcl::DataSetState::Browse || tab.state() == vcl::DataSetState::Inactive || proximo == bbtnCancela)
        return;
    if (!SaidaCodigoEvento(cbCodigoEvento, edtDescricaoEvento, tab, emInclusao(), this))
        return;
    m_idEvento = tab.fieldByName(s("ID_EVENTO")).asInt64();
    ReferenciaDoEvento(rxdbReferencia, m_idEvento);
    if (dbdateDataInicial->isEmptyDate())
        dbdateDataInicial->setFocus();
}

void TfrmFuncionarioSADEFixosCad::cbCodigoEventoButtonClick()
{
    if (!emInclusao())
        return;
    ConsultaEventos({cbCodigoEvento}, {s("codigo")}, false, 1, pvConsulta, nullptr, nullptr);
}

// Checks the start date and, once the key is complete, looks for a row already stored under it.
// Going back to the event box is let through, as the date may depend on a code still to be
// corrected.
void TfrmFuncionarioSADEFixosCad::dbdateDataInicialExit(QWidget* proximo)
{
    if (tab.state() == vcl::DataSetState::Browse || tab.state() == vcl::DataSetState::Inactive || proximo == bbtnCancela
        || proximo == cbCodigoEvento)
        return;
    if (!dbdateDataInicial->isEmptyDate() && !dbdateDataInicial->isValidDate()) {
        MsgAviso(s("Data inicial inválida. Verifique !"), this);
        dbdateDataInicial->setFocus();
        return;
    }
    const QDate data = dbdateDataInicial->date();
    const TContextoFuncionario& f = ContextoFuncionario();
    // The admission day itself is accepted: with admission on 10/03/2024, 09/03/2024 is refused
    // and 10/03/2024 passes. If either date is missing, nothing is compared.
    if (data.isValid() && f.DataAdmissao.isValid() && data < f.DataAdmissao) {
        MsgAviso(s("Data inicial não pode ser anterior à data de admissão !"), this);
        dbdateDataInicial->setFocus();
        return;
    }
    // Both texts are copied before the lookup, because opening the stored row can change what the
    // boxes show.
    const QString codigo = cbCodigoEvento->fieldText(), descricao = edtDescricaoEvento->text();
    if (!TiraMask(codigo).trimmed().isEmpty() && data.isValid()) {
        // A stored key typed into a new row opens that row; the event shown stays.
        if (emInclusao() && ConsultaFuncSadeFixos(Datalink, f.IDFuncSADE, m_idEvento, data)) {
            AtualizaModo();
            cbCodigoEvento->setFieldText(codigo);
            edtDescricaoEvento->setText(descricao);
            habilitaChave();
        }
        if (dbdateDataInicial->isEmptyDate())
            dbdateDataInicial->setFocus();
        else
            dbdateDataFinal->setFocus();
    }
    // Only null key fields are filled, so a stored row opened just above keeps its own person and
    // event.
    if (tab.fieldByName(s("ID_FUNC_SADE")).isNull())
        tab.fieldByName(s("ID_FUNC_SADE")).setValue(f.IDFuncSADE);
    if (tab.fieldByName(s("ID_EVENTO")).isNull() && m_idEvento > 0)
        tab.fieldByName(s("ID_EVENTO")).setValue(m_idEvento);
}

bool TfrmFuncionarioSADEFixosCad::bbtnOkClick()
{
    // The text alone is not enough: a code may be typed without having been resolved to an id.
    if (TiraMask(cbCodigoEvento->fieldText()).trimmed().isEmpty() || tab.fieldByName(s("ID_EVENTO")).isNull()) {
        MsgAviso(s("Código de evento inválido. Verifique !"), this);
        cbCodigoEvento->setFocus();
        return false;
    }
    const QDate inicio = dbdateDataInicial->date();
    // A period that ends before it starts is refused rather than saved open-ended.
    if (!dbdateDataFinal->isEmptyDate() && (!dbdateDataFinal->isValidDate() || dbdateDataFinal->date() < inicio)) {
        MsgAviso(s("Intervalo de datas inválido. Verifique !"), this);
        dbdateDataFinal->setFocus();
        return false;
    }
    // The start date is excluded from the count so that an open-ended row being edited does not
    // find itself. With a row open since 01/01/2024, a second one from 01/06/2024 without a final
    // date counts 1; rows that have a final date are not counted.
    if (dbdateDataFinal->isEmptyDate() &&
        OutroPeriodoAberto(IBTransaction.database(),
                           s("select count(*) as Qtde from fp_funcionario_sade_fixos where (id_func_sade = :F) "
                             "and (id_evento = :E) and (data_inicial <> :D) and (data_final is null)"),
                           {{s("F"), ContextoFuncionario().IDFuncSADE},
                            {s("E"), tab.fieldByName(s("ID_EVENTO")).asInt64()},
                            {s("D"), inicio}},
                           this))
        return false;
    const bool salvo = TfrmPadraoCad::bbtnOkClick();
    // If the form is still on screen after saving, the event texts are emptied by hand and the key
    // boxes are set for the mode the form is now in.
    if (salvo && isVisible()) {
        cbCodigoEvento->setFieldText(QString());
        edtDescricaoEvento->clear();
        habilitaChave();
        if (emInclusao() && cbCodigoEvento->isEnabled())
            cbCodigoEvento->setFocus();
    }
    return salvo;
}

// Leaves by the shortest way that loses nothing: a row without an event code is dropped, an
// untouched one just closes, and changed data goes through the base class.
void TfrmFuncionarioSADEFixosCad::bbtnCancelaClick()
{
    // The qualified call goes directly to QDialog and passes over any override of reject() in
    // between.
    if (DescartaSemCodigoEvento(cbCodigoEvento, tab, emInclusao())) {
        QDialog::reject();
        return;
    }
    if (!tab.modified() && !tab.hasPendingChanges()) {
        reject();
        return;
    }
    TfrmPadraoCad::bbtnCancelaClick();
}
