/*
 * Writes the same fixed event for many insured persons in one go, through its own insert statement
 * and not through the bound record of the base form. The user picks an event, dates, amounts and
 * options, then either a cost-centre range or a list of employees chosen in a separate dialog.
 * bbtnOkClick checks the input, asks pessoas() who is concerned and inserts row by row inside one
 * transaction. limpa() then returns the form to its starting state for another batch, and the
 * selected employees live in m_selecionados only until then.
 */
#include "employees/UnitFuncionarioSADEFixosCadFaixa.h"

#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <tuple>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "companies/UnitCadastroAuxiliar.h"
#include "controls/CurrencyEdit.h"
#include "controls/ExitHook.h"
#include "controls/MaskEdit.h"
#include "controls/LookupComboBox.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "employees/UnitFuncionarioSADEFixosCad.h"
#include "employees/UnitFuncionarioSelecao.h"
#include "employees/UnitOpcoesFixos.h"
#include "forms/UnitErroGravacao.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "payconfig/UnitCodigoEvento.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmFuncionarioSADEFixosCadFaixa, "Fixos por Faixa", Funcionarios);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

TfrmFuncionarioSADEFixosCadFaixa::TfrmFuncionarioSADEFixosCadFaixa(QWidget* parent) : TfrmPadraoCad(parent)
{
    setWindowTitle(s("Fixos por Faixa"));
    // The edit form's row without the 13th salary, which this form does not offer.
    Datalink.SetSQL(TfrmFuncionarioSADEFixosCad::SqlPadrao().replace(s("calc_13, "), QString()));
    // Same key order as the single-row form, with empty values, because no stored row is opened
    // here.
    Datalink.GetKeyParams() = QStringList{s("id_func_sade"), s("id_evento"), s("data_inicial")};
    Datalink.GetKeyParamsValues() = QStringList{QString(), QString(), QString()};

    auto* topo = new QFormLayout;
    layoutCampos()->addLayout(topo);
    std::tie(cbCodigoEvento, edtDescricaoEvento) = TOpcoesFixos::CampoEvento(pnlCampos, topo);
    // Carries the event id between the code lookup and OK. Empty text means that no event has been
    // accepted, and OK relies on that.
    lblID_Evento = new QLabel(pnlCampos);
    lblID_Evento->setObjectName(s("lblID_Evento"));
    lblID_Evento->hide();
    dtInicial = new vcl::DateEdit(pnlCampos);
    dtInicial->setObjectName(s("dtInicial"));
    dtFinal = new vcl::DateEdit(pnlCampos);
    dtFinal->setObjectName(s("dtFinal"));
    auto* linhaDatas = new QHBoxLayout;
    linhaDatas->addWidget(dtInicial);
    linhaDatas->addWidget(new QLabel(s("Data Final"), pnlCampos));
    linhaDatas->addWidget(dtFinal);
    linhaDatas->addStretch();
    topo->addRow(s("Data Inicial"), linhaDatas);

    auto* linhaValores = new QHBoxLayout;
    // Unlike the boxes of the single-row form, these are not bound to a column; OK reads their
    // values directly.
    auto valor = [&](const char* nome, const char* titulo, int tamanho) {
        auto* grupo = new QGroupBox(s(titulo), pnlCampos);
        auto* e = new vcl::CurrencyEdit(grupo);
        e->setObjectName(s(nome));
        e->setMaxLength(tamanho);
        e->setFixedWidth(120);
        (new QHBoxLayout(grupo))->addWidget(e);
        linhaValores->addWidget(grupo);
        // A negative amount becomes 0.
        connect(e, &vcl::CurrencyEdit::onExit, this, [e](QWidget*) {
            if (e->value() < vcl::Currency())
                e->setValue(vcl::Currency());
        });
        return e;
    };
    edtReferencia = valor("edtReferencia", "Referência", 6);
    edtValor = valor("edtValor", "Valor (R$)", 14);
    layoutCampos()->addLayout(linhaValores);
    // No record set is passed, so the choices are collected through Valores() when the batch is
    // written.
    opcoes = std::make_unique<TOpcoesFixos>(pnlCampos, linhaValores, layoutCampos(), nullptr, TOpcoesFixos::Uso::Lote);
    linhaValores->addStretch();

    rgSelecao = new vcl::RadioGroup(pnlCampos);
    rgSelecao->setObjectName(s("rgSelecao"));
    rgSelecao->setTitle(s(" Seleção por: "));
    rgSelecao->setItems({s("Centro de Custo"), s("Funcionários")});
    auto* linhaSelecao = new QHBoxLayout;
    linhaSelecao->addWidget(rgSelecao);
    auto* faixa = new QFormLayout;
    auto centroCusto = [&](const char* nome, const char* rotulo) {
        auto* e = new vcl::ComboEdit(pnlCampos);
        e->setObjectName(s(nome));
        e->setEditMask(s("999\\.999\\.9999;0;_"));
        e->setFixedWidth(130);
        // The lambda reads IDEmpresa through this at the moment of the click, so it uses the
        // company set by the opener or by FormShow and not the -1 present during construction.
        connect(e, &vcl::ComboEdit::buttonClicked, this, Protegido(this, [this, e] {
                    ConsultaCentroCusto({e}, {s("C_CUSTO")}, false, 1, pvConsulta, nullptr, nullptr, IDEmpresa);
                }));
        faixa->addRow(s(rotulo), e);
        return e;
    };
    cbCentroCustoIni = centroCusto("cbCentroCustoIni", "Centro Custo inicial");
    cbCentroCustoFin = centroCusto("cbCentroCustoFin", "Centro Custo Final");
    linhaSelecao->addLayout(faixa);
    btnSelecao = new QPushButton(s("&Abrir seleção de funcionários"), pnlCampos);
    btnSelecao->setObjectName(s("btnSelecao"));
    linhaSelecao->addWidget(btnSelecao);
    linhaSelecao->addStretch();
    layoutCampos()->addLayout(linhaSelecao);

    connect(cbCodigoEvento, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { cbCodigoEventoExit(p); }));
    connect(cbCodigoEvento, &vcl::ComboEdit::buttonClicked, this, Protegido(this, [this] {
                ConsultaEventos({cbCodigoEvento}, {s("codigo")}, false, 1, pvConsulta, nullptr, nullptr);
            }));
    connect(dtInicial, &vcl::MaskEdit::onExit, this, [this](QWidget*) { dtInicialExit(); });
    connect(dtFinal, &vcl::MaskEdit::onExit, this, [this](QWidget*) { dtFinalExit(); });
    connect(rgSelecao, &vcl::RadioGroup::itemClicked, this, [this](int) { rgSelecaoClick(); });
    connect(btnSelecao, &QPushButton::clicked, this, Protegido(this, [this] { btnSelecaoClick(); }));
    resize(940, 740);
}

// Placed here because TOpcoesFixos is only forward-declared in the header, and unique_ptr must see
// the whole type to destroy it.
TfrmFuncionarioSADEFixosCadFaixa::~TfrmFuncionarioSADEFixosCadFaixa() = default;

void TfrmFuncionarioSADEFixosCadFaixa::FormShow()
{
    // A company given by the opener wins; 0 or less falls back to the current one. This has to be
    // settled before a lookup or pessoas() uses it.
    if (IDEmpresa <= 0)
        IDEmpresa = iIDEmp;
    TfrmPadraoCad::FormShow();
    // Rows are written by the batch; the form's own record stays untouched.
    tab.cancel();
    tab.cancelUpdates();
    limpa();
}

// Empties the event, dates, amounts, options and selected persons, but keeps the company and the
// chosen kind of selection, so a run of similar batches need not set them again.
void TfrmFuncionarioSADEFixosCadFaixa::limpa()
{
    // The list type is spelled out because the boxes have different classes and a plain braced
    // list could not deduce a common one.
    for (vcl::MaskEdit* e : std::initializer_list<vcl::MaskEdit*>{cbCentroCustoIni, cbCentroCustoFin, cbCodigoEvento, dtInicial, dtFinal})
        e->setFieldText(QString());
    edtDescricaoEvento->clear();
    lblID_Evento->clear();
    edtReferencia->setEmpty();
    edtValor->setEmpty();
    opcoes->Reinicia();
    m_selecionados.clear();
    if (rgSelecao->itemIndex() < 0)
        rgSelecao->setItemIndex(0);
    // Called directly so that the boxes are enabled correctly even when the index did not change.
    rgSelecaoClick();
}

// Depends on the order given to setItems: index 0 is the cost centre, and any other index means
// the employee list.
bool TfrmFuncionarioSADEFixosCadFaixa::porCentroCusto() const { return rgSelecao->itemIndex() == 0; }

// Leaves only the inputs of the chosen mode enabled and moves the focus there, which is why
// callers wanting the focus elsewhere must set it afterwards.
void TfrmFuncionarioSADEFixosCadFaixa::rgSelecaoClick()
{
    const bool cc = porCentroCusto();
    cbCentroCustoIni->setEnabled(cc);
    cbCentroCustoFin->setEnabled(cc);
    btnSelecao->setEnabled(!cc);
    if (cc)
        cbCentroCustoIni->setFocus();
    else
        btnSelecao->setFocus();
}

void TfrmFuncionarioSADEFixosCadFaixa::cbCodigoEventoExit(QWidget* proximo)
{
    if (proximo == bbtnCancela)
        return;
    // The code is padded to four digits before the lookup, so 12 is searched and shown as 0012.
    QString digitado = TiraMask(cbCodigoEvento->fieldText()).trimmed();
    if (!digitado.isEmpty()) {
        digitado = Strzero(digitado, 4);
        cbCodigoEvento->setFieldText(digitado);
    }
    // One lookup fills the code, the description and the hidden id together, which keeps the three
    // in step.
    if (!digitado.isEmpty()
        && ConsultaEventos({cbCodigoEvento, edtDescricaoEvento, lblID_Evento}, {s("codigo"), s("descricao"), s("id")}, false, 1,
                           pvVerifica, nullptr, &CadastroAuxiliarEventos)) {
        ReferenciaDoEvento(edtReferencia, lblID_Evento->text().toLongLong());
        return;
    }
    // Reached with an empty or unknown code. Clearing the id as well makes OK refuse the batch, so
    // an event accepted earlier cannot slip in under a blank code.
    cbCodigoEvento->setFieldText(QString());
    edtDescricaoEvento->clear();
    lblID_Evento->clear();
    ReferenciaDoEvento(edtReferencia, 0);
}

// When the two dates contradict each other the final one is erased and the start kept: with a
// start of 10/05 and an end of 01/05, the end goes blank. Equal days pass.
void TfrmFuncionarioSADEFixosCadFaixa::dtInicialExit()
{
    // a day of no calendar left backwards stays as typed: OK asks for it
    if (!dtInicial->isValidDate() && vcl::exitGoesBack())
        return;
    if (!dtInicial->isEmptyDate() && !dtInicial->isValidDate()) {
        MsgAviso(s("Data inválida. Verifique !"), this);
        dtInicial->setFieldText(QString());
    } else if (dtInicial->isValidDate() && dtFinal->isValidDate() && dtFinal->date() < dtInicial->date()) {
        MsgAviso(s("Intervalo de datas inválido. Verifique !"), this);
        dtFinal->setFieldText(QString());
    }
}

// Same rules seen from the other box; here too it is the final date that gives way.
void TfrmFuncionarioSADEFixosCadFaixa::dtFinalExit()
{
    if (!dtFinal->isValidDate() && vcl::exitGoesBack())
        return;
    if (!dtFinal->isEmptyDate() && !dtFinal->isValidDate()) {
        MsgAviso(s("Data inválida. Verifique !"), this);
        dtFinal->setFieldText(QString());
    } else if (dtFinal->isValidDate() && dtInicial->isValidDate() && dtFinal->date() < dtInicial->date()) {
        MsgAviso(s("Intervalo de datas inválido. Verifique !"), this);
        dtFinal->setFieldText(QString());
    }
}

// Runs the employee dialog and takes its result from a file. The earlier selection is replaced
// only after a confirmed dialog and a successful read, so cancelling leaves it as it was.
void TfrmFuncionarioSADEFixosCadFaixa::btnSelecaoClick()
{
    btnSelecao->setEnabled(false);
    {
        TfrmFuncionarioSelecao selecao(this);
        selecao.IBTransaction.setDatabase(IBTransaction.database());
        selecao.IDEmpresa = IDEmpresa;
        selecao.exec();
        const QString arquivo = ArquivoFuncionariosSelecionados();
        vcl::RecordSet lidos;
        bool lido = false;
        // exists() follows links and answers false for one whose target is gone. The extra test
        // lets such a link reach loadFromFile, where the failure is reported instead of passing
        // unnoticed.
        if (selecao.bSelecaoConfirmada && (QFileInfo::exists(arquivo) || QFileInfo(arquivo).isSymLink())) {
            try {
                lidos.loadFromFile(arquivo);
                lido = true;
            } catch (const vcl::RecordSetError& e) {
                // what is not the selection's own file is said, and left where it is
                MsgErro(QString::fromStdString(e.what()), this);
            }
        }
        if (lido) {
            // The file is consumed once read, so a later opening of the dialog cannot pick up this
            // selection again.
            QFile::remove(arquivo);
            m_selecionados.clear();
            for (lidos.first(); !lidos.eof(); lidos.next())
                m_selecionados.push_back({lidos.fieldByName(s("ID_FUNC_SADE")).asInt64(),
                                          lidos.fieldByName(s("CODIGO")).asString() + s(" - ")
                                              + lidos.fieldByName(s("NOME")).asString()});
        }
    }
    // Not simply enabled: the button belongs to the employee mode only.
    btnSelecao->setEnabled(!porCentroCusto());
}

// Answers who gets the event. The selected list is returned as a copy; the cost-centre range is
// read inside the caller's transaction, in the same view of the data as the checks and inserts.
std::vector<TfrmFuncionarioSADEFixosCadFaixa::TPessoa> TfrmFuncionarioSADEFixosCadFaixa::pessoas(vcl::Transaction& tr) const
{
    if (!porCentroCusto())
        return m_selecionados;
    // Every insured person of the range, whatever the situation or kind.
    vcl::Query q(tr, s("select id_func_sade, codigo, nome_red from funcionarios_view where id_empresa = :E "
                       "and c_custo between :I and :F order by codigo, tipo"));
    // Both ends of the range belong to it, so giving the same code twice selects that one cost
    // centre. The codes are passed without their mask.
    q.setParam(s("E"), IDEmpresa);
    q.setParam(s("I"), TiraMask(cbCentroCustoIni->fieldText()).trimmed());
    q.setParam(s("F"), TiraMask(cbCentroCustoFin->fieldText()).trimmed());
    q.open();
    std::vector<TPessoa> lista;
    while (q.next())
        lista.push_back({q.asInt64(s("ID_FUNC_SADE")), q.asString(s("CODIGO")) + s(" - ") + q.asString(s("NOME_RED"))});
    return lista;
}

// Returns true if at least one row was written, even when others were refused. Input errors are
// caught before the transaction starts, with the focus put on the box to correct.
bool TfrmFuncionarioSADEFixosCadFaixa::bbtnOkClick()
{
    if (porCentroCusto()
        && (TiraMask(cbCentroCustoIni->fieldText()).trimmed().isEmpty() || TiraMask(cbCentroCustoFin->fieldText()).trimmed().isEmpty())) {
        MsgAviso(s("Código de centro de custo inválido !"), this);
        (TiraMask(cbCentroCustoIni->fieldText()).trimmed().isEmpty() ? cbCentroCustoIni : cbCentroCustoFin)->setFocus();
        return false;
    }
    // The id is required besides the text because only an accepted lookup fills it.
    if (TiraMask(cbCodigoEvento->fieldText()).trimmed().isEmpty() || lblID_Evento->text().isEmpty()) {
        MsgAviso(s("Código de evento inválido !"), this);
        cbCodigoEvento->setFocus();
        return false;
    }
    if (dtInicial->isEmptyDate() || !dtInicial->isValidDate()) {
        MsgAviso(s("Data inicial inválida !"), this);
        dtInicial->setFocus();
        return false;
    }
    // the final day is optional, but one typed is a day of the calendar (not taken as none)
    if (!dtFinal->isEmptyDate() && !dtFinal->isValidDate()) {
        MsgAviso(s("Data inválida. Verifique !"), this);
        dtFinal->setFocus();
        return false;
    }
    if (!porCentroCusto() && m_selecionados.empty()) {
        MsgAviso(s("Nenhum empregado selecionado. Verifique !"), this);
        return false;
    }
    // Stops a second click from starting the batch again. Each return below this point enables the
    // button first.
    bbtnOk->setEnabled(false);
    // The map uses column names as keys and holds what is equal for every person; only the person
    // id is added for each row.
    QVariantMap valores = opcoes->Valores();
    valores.insert(s("ID_EVENTO"), lblID_Evento->text().toLongLong());
    valores.insert(s("DATA_INICIAL"), dtInicial->date());
    // An invalid QVariant stands for null, which makes the new row open-ended.
    valores.insert(s("DATA_FINAL"), dtFinal->isValidDate() ? QVariant(dtFinal->date()) : QVariant());
    valores.insert(s("REFERENCIA"), edtReferencia->value().toDouble());
    valores.insert(s("VALOR"), edtValor->value().toDouble());
    QStringList colunas = valores.keys();
    // Columns and parameters come from the same list, so their positions always agree:
    // ID_FUNC_SADE pairs with :ID_FUNC_SADE, DATA_FINAL with :DATA_FINAL. Values never enter the
    // SQL text.
    colunas.prepend(s("ID_FUNC_SADE"));
    QStringList parametros;
    for (const QString& c : colunas)
        parametros << s(":") + c;
    const QString insert = s("insert into fp_funcionario_sade_fixos (") + colunas.join(s(", ")) + s(") values (")
                           + parametros.join(s(", ")) + s(")");

    int gravados = 0;
    QStringList recusados;
    // One transaction covers the list of persons, the checks and the inserts, separate from the
    // form's own.
    vcl::Transaction gravacao(IBTransaction.database());
    try {
        for (const TPessoa& p : pessoas(gravacao)) {
            // Sees rows inserted earlier in this same transaction. If a person appears twice in an
            // open-ended batch, the first insert makes the second count 1 and that repeat is
            // skipped.
            const int abertos =
                vcl::selectValue(gravacao,
                                 s("select count(*) as Qtde from fp_funcionario_sade_fixos where id_func_sade = :F "
                                   "and id_evento = :E and data_final is null"),
                                 {{s("F"), p.id}, {s("E"), valores.value(s("ID_EVENTO"))}})
                    .toInt();
            if (abertos > 0)
                continue;
            // A row the database refuses leaves the others; the person is named at the end.
            try {
                vcl::Query q(gravacao, insert);
                q.setParam(s("ID_FUNC_SADE"), p.id);
                for (auto it = valores.cbegin(); it != valores.cend(); ++it)
                    q.setParam(it.key(), it.value());
                q.execute();
                // Counted only once execute has returned, so a refused row does not raise the
                // total.
                ++gravados;
            } catch (const vcl::ConnectionLostError&) {
                // Must stand before the DatabaseError handler: a lost connection ends the whole
                // batch instead of being noted as a refusal for one person after another.
                throw;
            } catch (const vcl::DatabaseError& e) {
                recusados << p.descricao + s(": ") + TraduzErroGravacao(e, &IBTransaction.database(), {}).mensagem;
            }
        }
        // Accepted rows are kept together even if others were refused: of three persons with one
        // refusal, two are saved. If the commit itself throws, the handlers below roll everything
        // back.
        gravacao.commit();
    } catch (const vcl::ConnectionLostError&) {
        gravacao.rollback();
        bbtnOk->setEnabled(true);
        // Called inside the catch block, while the exception is still the current one.
        TrataExcecao(this);
        return false;
    } catch (const std::exception&) {
        gravacao.rollback();
        MsgErro(s("Falha na gravação dos registros !"), this);
        bbtnOk->setEnabled(true);
        return false;
    }
    if (!recusados.isEmpty())
        MsgAviso(QString::number(gravados) + s(" registro(s) incluído(s). Não foram incluídos:\r") + recusados.join(s("\r")),
                 this);
    else if (gravados > 0)
        MsgInformacao(s("Registros incluídos com sucesso !"), this);
    limpa();
    // Comes after limpa(), which moves the focus to the cost centre or the selection button.
    rgSelecao->setFocus();
    bbtnOk->setEnabled(true);
    return gravados > 0;
}

void TfrmFuncionarioSADEFixosCadFaixa::bbtnCancelaClick()
{
    m_selecionados.clear();
    TfrmPadraoCad::bbtnCancelaClick();
}
