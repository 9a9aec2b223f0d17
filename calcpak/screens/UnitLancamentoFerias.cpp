/*
 * Lists the employees of one company who were admitted by a reference date and have no dismissal
 * date, each with the vacation acquisition period found at that date. The company, reference, code
 * and name fields all lead to updatedata, which reads the list into CDSFuncionarios only when one
 * of those four values has changed. CalculaLinha then fills the calculated columns of the current
 * record. The button, a double click or Enter on the grid opens the periods dialog for the current
 * row, and the second button opens it for an employee picked in a lookup. After the dialog closes,
 * only that employee's row is calculated again.
 */
#include "screens/UnitLancamentoFerias.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "calculo/UnitCritica.h"
#include "controls/DBGrid.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "engine/UnitFolha.h"
#include "forms/UnitCursorEspera.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitPadraoMultiselecaoFuncionariosSimples.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"
#include "screens/UnitDatasLancamento.h"
#include "screens/UnitLancamentoFeriasPeriodoAquisitivo.h"
#include "UnitTreeComboEmpresas.h"

FOLHA_REGISTRA_CLASSE(TfrmLancamentoFerias, "Cálculo de Férias", Calculo);

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// An invalid date gives an empty string, so a date that is not set shows as blank.
QString textoData(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

}  // namespace

TfrmLancamentoFerias::TfrmLancamentoFerias(QWidget* parent) : TFormPadrao(parent)
{
    setObjectName(QStringLiteral("frmLancamentoFerias"));
    // Closing the form deletes it, so it has to be created with new and no pointer to it may be
    // used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(s("Cálculo de Férias"));
    resize(900, 560);

    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    v->addLayout(g);
    odTreeComboBoxEmpresas = new TodTreeComboBox(this);
    odTreeComboBoxEmpresas->setObjectName(QStringLiteral("odTreeComboBoxEmpresas"));
    odTreeComboBoxEmpresas->setStatusTip(s("Empresa|Empresa dos funcionários listados"));
    dedtReferencia = new vcl::DateEdit(this);
    dedtReferencia->setObjectName(QStringLiteral("dedtReferencia"));
    dedtReferencia->setStatusTip(s("Referência|Data em que o período aquisitivo é procurado"));
    edtCodigo = new QLineEdit(this);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    // Five characters is also the size of the CODIGO field and the width given to Strzero in
    // updatedata; the three have to agree.
    edtCodigo->setMaxLength(5);
    // digits only (the editing keys pass)
    edtCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtCodigo));
    edtCodigo->setStatusTip(s("Código|Lista a partir deste código"));
    edtNome = new QLineEdit(this);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setMaxLength(30);
    edtNome->setStatusTip(s("Nome|Lista os nomes que começam assim"));
    const auto rotulo = [this](const char* texto, QWidget* campo) {
        auto* r = new QLabel(s(texto), this);
        r->setBuddy(campo);
        return r;
    };
    g->addWidget(rotulo("Empresa:", odTreeComboBoxEmpresas), 0, 0);
    g->addWidget(odTreeComboBoxEmpresas, 0, 1, 1, 3);
    g->addWidget(rotulo("Referência:", dedtReferencia), 0, 4);
    g->addWidget(dedtReferencia, 0, 5);
    g->addWidget(rotulo("Código:", edtCodigo), 1, 0);
    g->addWidget(edtCodigo, 1, 1);
    g->addWidget(rotulo("Nome:", edtNome), 1, 2);
    g->addWidget(edtNome, 1, 3, 1, 3);
    g->setColumnStretch(3, 1);

    // The order of these fields is the order of the values appendLoadedRow receives in updatedata,
    // so a field added or moved here must be added or moved there too.
    CDSFuncionarios.addField(QStringLiteral("ID"), vcl::FieldType::BigInt);
    CDSFuncionarios.addField(QStringLiteral("DATA_ADMISSAO"), vcl::FieldType::Date).setDisplayLabel(s("Admissão"));
    CDSFuncionarios.addField(QStringLiteral("CODIGO"), vcl::FieldType::String, 5).setDisplayLabel(s("Código"));
    CDSFuncionarios.addField(QStringLiteral("NOME_RED"), vcl::FieldType::String, 30).setDisplayLabel(s("Nome"));
    // Not a grid column: it is kept because CalculaLinha passes it to the stored procedure.
    CDSFuncionarios.addField(QStringLiteral("DATA_DESLIGAMENTO"), vcl::FieldType::Date);
    CDSFuncionarios.addField(QStringLiteral("periodo"), vcl::FieldType::String, 50).setDisplayLabel(s("Período Aquisitivo"));
    // A single blank as label leaves the heading of this column empty in the grid.
    CDSFuncionarios.addField(QStringLiteral("afastado"), vcl::FieldType::String, 50).setDisplayLabel(QStringLiteral(" "));
    CDSFuncionarios.addField(QStringLiteral("status"), vcl::FieldType::String, 50).setDisplayLabel(s("Integ/Parc"));
    CDSFuncionarios.createDataSet();

    auto* h = new QHBoxLayout;
    v->addLayout(h, 1);
    GridFuncionarios = new vcl::DBGrid(this);
    GridFuncionarios->setObjectName(QStringLiteral("GridFuncionarios"));
    GridFuncionarios->setDataSet(&CDSFuncionarios);
    GridFuncionarios->setColumns({QStringLiteral("CODIGO"), QStringLiteral("NOME_RED"), QStringLiteral("DATA_ADMISSAO"),
                                  QStringLiteral("periodo"), QStringLiteral("status"), QStringLiteral("afastado")});
    GridFuncionarios->setFieldAlignment(QStringLiteral("CODIGO"), Qt::AlignCenter);
    // Lets eventFilter see the grid's key presses before the grid handles them.
    GridFuncionarios->installEventFilter(this);
    h->addWidget(GridFuncionarios, 1);
    auto* botoes = new QVBoxLayout;
    h->addLayout(botoes);
    bbtnPeriodo = new QPushButton(this);
    bbtnPeriodo->setObjectName(QStringLiteral("bbtnPeriodo"));
    bbtnOutro = new QPushButton(this);
    bbtnOutro->setObjectName(QStringLiteral("bbtnOutro"));
    bbtnFechar = new QPushButton(s("&Fechar"), this);
    bbtnFechar->setObjectName(QStringLiteral("bbtnFechar"));
    for (QPushButton* b : {bbtnPeriodo, bbtnOutro})
        b->setMinimumHeight(44);
    botoes->addWidget(bbtnPeriodo);
    botoes->addWidget(bbtnOutro);
    botoes->addStretch();
    botoes->addWidget(bbtnFechar);
    stbStatus = new QStatusBar(this);
    stbStatus->setObjectName(QStringLiteral("stbStatus"));
    v->addWidget(stbStatus);

    bbtnPeriodo->setText(s("&Período\nAquisitivo"));
    bbtnOutro->setText(s("&Outro\nFuncionário"));

    ConectaBotao(bbtnPeriodo, [this] { bbtnPeriodoClick(); });
    ConectaBotao(bbtnOutro, [this] { bbtnOutroClick(); });
    ConectaBotao(bbtnFechar, [this] { close(); });
    connect(GridFuncionarios, &QAbstractItemView::doubleClicked, this, Protegido(this, [this] { bbtnPeriodoClick(); }));
    // textChanged fires at each keystroke, so the list follows the typing; updatedata drops the
    // calls that leave the filter as it was, such as a blank typed after the code.
    connect(edtCodigo, &QLineEdit::textChanged, this, Protegido(this, [this] { updatedata(); }));
    connect(edtNome, &QLineEdit::textChanged, this, Protegido(this, [this] { updatedata(); }));
    connect(dedtReferencia, &vcl::DateEdit::onExit, this, Protegido(this, [this](QWidget* proximo) {
                dedtReferenciaExit(proximo);
            }));
    connect(odTreeComboBoxEmpresas, &TodTreeComboBox::noEscolhido, this,
            Protegido(this, [this] { odTreeComboBoxEmpresasChange(); }));
    // Leaving the combo applies the choice again. When noEscolhido has already done so, the filter
    // values are unchanged and updatedata returns without reading.
    connect(odTreeComboBoxEmpresas, &TodTreeComboBox::onExit, this, Protegido(this, [this] {
                if (odTreeComboBoxEmpresas->temEscolha())
                    odTreeComboBoxEmpresasChange();
            }));
}

TfrmLancamentoFerias::~TfrmLancamentoFerias()
{
    // CDSFuncionarios is a member and is destroyed before the child widgets, which go in the
    // QWidget destructor. The grid is detached first so that it does not keep a pointer to a
    // destroyed record set.
    GridFuncionarios->setDataSet(nullptr);
    // Folha was built on IBTransactionFolha, so it is deleted here in the body, while that member
    // still exists.
    delete Folha;
}

void TfrmLancamentoFerias::FormShow()
{
    const TCursorEspera espera;
    LoadEmpresas(odTreeComboBoxEmpresas);
    if (SelecionaEmpresaAtual(odTreeComboBoxEmpresas))
        m_idEmpresa = odTreeComboBoxEmpresas->idEscolhido();
    // The date must be set before updatedata, which returns without reading while the reference is
    // invalid.
    dedtReferencia->setDate(QDate::currentDate());
    updatedata();
    GridFuncionarios->setFocus();
}

void TfrmLancamentoFerias::HintAlterado() { MostraHint(stbStatus); }

void TfrmLancamentoFerias::odTreeComboBoxEmpresasChange()
{
    // In either case m_idEmpresa and the list stay on the company shown before.
    if (!odTreeComboBoxEmpresas->temEscolha() || odTreeComboBoxEmpresas->filaEscolhida())
        return;
    m_idEmpresa = odTreeComboBoxEmpresas->idEscolhido();
    updatedata();
}

bool TfrmLancamentoFerias::dedtReferenciaExit(QWidget* Proximo)
{
    Q_UNUSED(Proximo);
    // A refused date returns false before updatedata runs, so the list still shows the previous
    // reference.
    if (!DataDesdeInicioDoSistema(dedtReferencia, this))
        return false;
    updatedata();
    return true;
}

// Reads the list again when the company, code, name or reference differs from the last reading.
// The rows are loaded first with empty calculated columns, which are then filled row by row.
void TfrmLancamentoFerias::updatedata()
{
    const QDate referencia = dedtReferencia->date();
    if (!referencia.isValid())
        return;
    const QString codigo = edtCodigo->text().trimmed();
    // The name is not trimmed, unlike the code: a blank typed after a first name is part of the
    // prefix and narrows the search.
    const QString nome = edtNome->text();
    // With the same four values nothing is read, so data changed elsewhere does not show up by
    // this path. That is why the period handlers recalculate their row themselves instead of
    // calling updatedata.
    if (m_lido && m_ultimaEmpresa == m_idEmpresa && m_ultimoCodigo == codigo && m_ultimoNome == nome &&
        m_ultimaReferencia == referencia)
        return;
    m_lido = true;
    m_ultimaEmpresa = m_idEmpresa;
    m_ultimoCodigo = codigo;
    m_ultimoNome = nome;
    m_ultimaReferencia = referencia;

    const TCursorEspera espera;
    CDSFuncionarios.emptyDataSet();
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    // The condition on nome_red also drops employees without a matching person, since a null never
    // satisfies LIKE, in spite of the left join. Dismissed employees are left out whatever the
    // reference date is.
    vcl::Query q(tr, QStringLiteral("select fp_funcionario_sade.id , fp_funcionario_sade.data_admissao , "
                                    "fp_funcionario_sade.data_desligamento , fp_funcionario_sade.codigo , "
                                    "ge_pessoas.nome_red from fp_funcionario_sade left outer join ge_pessoas on  "
                                    "fp_funcionario_sade.id_pessoas = ge_pessoas.id WHERE "
                                    "(fp_funcionario_sade.id_empresa = :idempresa) and (fp_funcionario_sade.data_admissao "
                                    "<= :REFERENCIA) and (fp_funcionario_sade.data_desligamento is null) and "
                                    "(fp_funcionario_sade.codigo >=  :scodigo) and (ge_pessoas.nome_red like :snome) "
                                    "order by fp_funcionario_sade.CODIGO"));
    q.setParam(QStringLiteral("idempresa"), m_idEmpresa);
    q.setParam(QStringLiteral("REFERENCIA"), referencia);
    // Codes are compared as text, where "12" would sort after "00100"; the typed code is therefore
    // brought to the five positions of the stored ones.
    q.setParam(QStringLiteral("scodigo"), Strzero(codigo, 5));
    // An empty name becomes "%" and so matches every name that is not null.
    q.setParam(QStringLiteral("snome"), nome + QLatin1Char('%'));
    q.open();
    while (q.next())
        CDSFuncionarios.appendLoadedRow({q.value(QStringLiteral("ID")), q.value(QStringLiteral("DATA_ADMISSAO")),
                                         q.value(QStringLiteral("CODIGO")), q.value(QStringLiteral("NOME_RED")),
                                         q.value(QStringLiteral("DATA_DESLIGAMENTO")), QVariant(), QVariant(), QVariant()});
    CDSFuncionarios.endLoad();
    for (int i = 0; i < CDSFuncionarios.recordCount(); ++i) {
        // CalculaLinha works on the current record, so the record set has to stand on the row
        // before each call.
        CDSFuncionarios.moveTo(i);
        CalculaLinha(tr);
    }
    // Takes the calculated values into the loaded data, so that they do not remain as pending
    // changes.
    CDSFuncionarios.mergeChangeLog();
    // The loop leaves the record set on the last row; the list should open on the first.
    CDSFuncionarios.first();
}

// Runs the forecast procedure for the current record of CDSFuncionarios and writes period, leave
// and status back to it. The caller positions the record, supplies the transaction and merges the
// change log afterwards.
void TfrmLancamentoFerias::CalculaLinha(vcl::Transaction& Transacao)
{
    vcl::Query q(Transacao, QStringLiteral("select PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, INTEIROS, PARCIAIS, AFASTADO, STATUS "
                                           "from LISTA_PREVISAO_FERIAS_RED(:REFERENCIA, :ID, :DATA_ADMISSAO, :DDESLIGAMENTO)"));
    q.setParam(QStringLiteral("REFERENCIA"), dedtReferencia->date());
    q.setParam(QStringLiteral("ID"), CDSFuncionarios.fieldByName(QStringLiteral("ID")).value());
    q.setParam(QStringLiteral("DATA_ADMISSAO"), CDSFuncionarios.fieldByName(QStringLiteral("DATA_ADMISSAO")).value());
    q.setParam(QStringLiteral("DDESLIGAMENTO"), CDSFuncionarios.fieldByName(QStringLiteral("DATA_DESLIGAMENTO")).value());
    q.open();
    QString periodo, afastado, status;
    // When the procedure returns no row the three texts stay empty and are still written below,
    // which clears what an earlier calculation left in the record.
    if (q.next()) {
        // A period from 01/03/2023 to 29/02/2024 shows as "01/03/2023 - 29/02/2024". Without a
        // start date the whole text stays empty, so no lone dash appears.
        if (!q.isNull(QStringLiteral("PERIODO_AQUIS_INI")))
            periodo = textoData(q.asDate(QStringLiteral("PERIODO_AQUIS_INI"))) + QStringLiteral(" - ") +
                      textoData(q.asDate(QStringLiteral("PERIODO_AQUIS_FIM")));
        afastado = q.asString(QStringLiteral("AFASTADO"));
        status = q.asString(QStringLiteral("STATUS"));
    }
    CDSFuncionarios.edit();
    CDSFuncionarios.fieldByName(QStringLiteral("periodo")).setValue(periodo);
    CDSFuncionarios.fieldByName(QStringLiteral("afastado")).setValue(afastado);
    CDSFuncionarios.fieldByName(QStringLiteral("status")).setValue(status);
    CDSFuncionarios.post();
}

void TfrmLancamentoFerias::bbtnPeriodoClick()
{
    // An empty list, or one with no current record, has no employee to open.
    if (CDSFuncionarios.isEmpty() || CDSFuncionarios.recNo() < 0)
        return;
    AbrePeriodos(CDSFuncionarios.fieldByName(QStringLiteral("ID")).asInt64(),
                 CDSFuncionarios.fieldByName(QStringLiteral("CODIGO")).asString(),
                 CDSFuncionarios.fieldByName(QStringLiteral("NOME_RED")).asString());
    // This transaction is opened only after the dialog has closed, so the row is calculated from
    // what was committed while it was open.
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    CalculaLinha(tr);
    CDSFuncionarios.mergeChangeLog();
}

void TfrmLancamentoFerias::bbtnOutroClick()
{
    // These labels are never shown: they only receive the columns of the lookup, in the same order
    // as the names listed below, and the id comes back as text.
    QLabel codigo, nome, id;
    if (!ConsultaFuncionario_SADE({&codigo, &nome, &id},
                                  {QStringLiteral("CODIGO"), QStringLiteral("NOME_RED"), QStringLiteral("ID_FUNC_SADE")},
                                  false, 1, pvConsulta, nullptr, nullptr, FiltroFuncionariosDaEmpresa(m_idEmpresa)))
        return;
    bool ok = false;
    const qint64 idFuncionario = id.text().toLongLong(&ok);
    // An empty or non-numeric id fails the conversion, and no dialog is opened.
    if (!ok)
        return;
    AbrePeriodos(idFuncionario, codigo.text(), nome.text());
    // The employee picked may be outside the list, for instance because of the code or name
    // filter; then there is no row to refresh. When he is found, locate also makes his row the
    // current one, which CalculaLinha needs.
    if (CDSFuncionarios.locate(QStringLiteral("ID"), idFuncionario)) {
        vcl::Transaction tr(GlobalDataModule.IBGeral);
        tr.setReadOnly(true);
        CalculaLinha(tr);
        CDSFuncionarios.mergeChangeLog();
    }
}

void TfrmLancamentoFerias::AbrePeriodos(qint64 ID, const QString& Codigo, const QString& Nome)
{
    // Created at the first opening and reused for the following ones until the form is destroyed.
    if (!Folha) {
        // the run context only reads: what the periods form writes has transactions of its own
        IBTransactionFolha = std::make_unique<vcl::Transaction>(GlobalDataModule.IBGeral);
        IBTransactionFolha->setReadOnly(true);
        Folha = new TFolha(*IBTransactionFolha);
    }
    TfrmLancamentoFeriasPeriodoAquisitivo periodos(this);
    // The dialog gets the engine and the employee before Carrega, and is loaded before exec shows
    // it. Folha is lent to it: this form's destructor deletes it.
    periodos.Folha = Folha;
    periodos.IDFuncionario = ID;
    periodos.lblFuncionario->setText(Codigo + QStringLiteral(" - ") + Nome);
    periodos.Carrega();
    // Blocks until the dialog is closed, which lets the callers recalculate the row right after
    // this method returns.
    periodos.exec();
}

bool TfrmLancamentoFerias::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == GridFuncionarios && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // Protegido returns a callable, invoked at once here, so Enter runs the handler under
            // the same wrapper as the double click.
            Protegido(this, [this] { bbtnPeriodoClick(); })();
            // The key is consumed, so the grid does not process Enter as well.
            return true;
        }
    }
    return TFormPadrao::eventFilter(objeto, evento);
}
