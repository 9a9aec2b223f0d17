/*
 * Lists holidays from FERIADOS_VIEW, searches them by period, description or city, copies them
 * through a separate dialog and prints a filtered report. The view supplies the state and city
 * names for reading, while editing and deleting go to the table fp_feriados by the holiday's id.
 * The constructor sets up the list and the search, then montaRelatorio builds the report options.
 * bbtnOkRelClick reads those options and turns them into one SQL condition with its parameters.
 */
#include "companies/UnitFeriadosCon.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QToolBar>

#include "Mensagens.h"
#include "companies/UnitFeriadosCad.h"
#include "companies/UnitFeriadosCop.h"
#include "controls/DBGrid.h"
#include "controls/MaskEdit.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmFeriadosCon, "Cadastro de Feriados", Empresas);

namespace {
const QString MascaraCidade = QStringLiteral("99\\-99999;0;_");

// Any other number gives an empty text, so a row with an unknown kind shows a blank cell.
QString textoTipo(int tipo)
{
    switch (tipo) {
    case 1: return QStringLiteral("1 - Federal");
    case 2: return QStringLiteral("2 - Estadual");
    case 3: return QStringLiteral("3 - Municipal");
    default: return {};
    }
}

}  // namespace

TfrmFeriadosCon::TfrmFeriadosCon(QWidget* parent) : TfrmPadraoCon(parent)
{
    setWindowTitle(QStringLiteral("Cadastro de Feriados"));
    Datalink.SetSQL(QStringLiteral("SELECT FERIADO_ID, FERIADO_ID_UF, FERIADO_ID_MUNICIPIO, FERIADO_DATA, FERIADO_TIPO, "
                                   "ESTADO, MUNICIPIO, FERIADO_DESCRICAO FROM  FERIADOS_VIEW"));
    Datalink.SetOrdem(QStringLiteral("FERIADO_DATA, FERIADO_TIPO"));
    // The edit form reads the table, whose key is called id; the same value is FERIADO_ID in the
    // view. mnuAlterarClick passes it from one to the other.
    SetCadastro(QStringLiteral("select id, data, tipo, id_uf, id_municipio, descricao from fp_feriados"),
                {QStringLiteral("id")});
    DataSetProvider.setKeyFields(QStringLiteral("FERIADO_ID"));
    // The list reads a view: its delete goes to the table by the holiday's id.
    DataSetProvider.beforeUpdateRecord = [](vcl::UpdateRecord& r) {
        // Only deletes are taken over here; other updates leave the handler untouched.
        if (r.kind() != vcl::UpdateKind::Delete)
            return;
        // The query runs in the transaction of the update, so the delete is kept or undone
        // together with it. The old value is used because it is the id the row was read with.
        vcl::Query q(r.transaction(), QStringLiteral("DELETE FROM FP_FERIADOS WHERE ID = :FERIADO_ID"));
        q.setParam(QStringLiteral("FERIADO_ID"), r.oldValue(QStringLiteral("FERIADO_ID")));
        q.execute();
        // Marks the record as dealt with, so that no second delete is made for it against the
        // view.
        r.applied = true;
    };

    // These two columns exist only in memory. They are declared here because the grid columns
    // below refer to them by name.
    tab.addCalculatedField(QStringLiteral("TIPO_TEXTO"), vcl::FieldType::String, 15);
    tab.addCalculatedField(QStringLiteral("municipioEstado"), vcl::FieldType::String, 50);
    tab.onCalcFields = [](vcl::RecordSet& rs) {
        const int tipo = rs.fieldByName(QStringLiteral("FERIADO_TIPO")).asInt();
        rs.fieldByName(QStringLiteral("TIPO_TEXTO")).setValue(textoTipo(tipo));
        QString municipio = rs.fieldByName(QStringLiteral("MUNICIPIO")).asString().trimmed();
        // Only a municipal holiday has a city to complete with its state, giving a text such as
        // "City - UF". For the other kinds the suffix would leave a lone separator in the cell.
        if (tipo == 3)
            municipio += QStringLiteral(" - ") + rs.fieldByName(QStringLiteral("ESTADO")).asString().trimmed();
        rs.fieldByName(QStringLiteral("municipioEstado")).setValue(municipio);
    };
    DefineColunasGrade({{QStringLiteral("FERIADO_DATA"), QStringLiteral("Data")},
                        {QStringLiteral("FERIADO_DESCRICAO"), QStringLiteral("Descrição")},
                        {QStringLiteral("TIPO_TEXTO"), QStringLiteral("Tipo")},
                        {QStringLiteral("ESTADO"), QStringLiteral("Estado"), Qt::AlignCenter},
                        {QStringLiteral("municipioEstado"), QStringLiteral("Município")}});

    // Search: a date range, the description or the city.
    rbtnCodigo->setText(QStringLiteral("&Data"));
    rbtnDesc->setText(QStringLiteral("D&escrição"));
    rbtnMunicipio = new QRadioButton(QStringLiteral("&Município"), PnlProcura);
    rbtnMunicipio->setObjectName(QStringLiteral("rbtnMunicipio"));
    // Relies on the first item of the search layout being the horizontal row of radio buttons;
    // position 2 puts the new button after the first two. The cast is not checked at run time, so
    // a change to that layout in the base form must be followed here.
    static_cast<QHBoxLayout*>(layoutProcura()->itemAt(0)->layout())->insertWidget(2, rbtnMunicipio);
    connect(rbtnMunicipio, &QRadioButton::clicked, this, [this] { AtivaPesquisaTexto(QStringLiteral("MUNICIPIO"), 30); });
    // The period search on the date column is created once here; rbtnCodigoClick later switches to
    // it.
    CriaPesquisaPeriodo(QStringLiteral("FERIADO_DATA"));

    // The toolbar button and the menu entry run the same handler, so its test for an empty list
    // covers both.
    tlbtnCopiar = TlBar->addAction(QStringLiteral("&Copiar Feriado"), this, [this] { mnuCopiarFeriadoClick(); });
    tlbtnCopiar->setStatusTip(QStringLiteral("Copiar Feriados<C>|Copia feriados de um ano para outro."));
    mnuCopiarFeriado = pmnu->addAction(QStringLiteral("Copiar Feriado"), this, [this] { mnuCopiarFeriadoClick(); });
    mnuCopiarFeriado->setShortcut(Qt::Key_C);

    montaRelatorio();
}

TfrmPadraoCad* TfrmFeriadosCon::CriaCadastro() { return new TfrmFeriadosCad(this); }

void TfrmFeriadosCon::mnuAlterarClick()
{
    // Unlike a list that opens a blank form when it has no rows, this one does nothing, since
    // there is no id to open.
    if (!tab.isActive() || tab.isEmpty())
        return;
    AbreCadastro({tab.fieldByName(QStringLiteral("FERIADO_ID")).asString()});
}

void TfrmFeriadosCon::mnuCopiarFeriadoClick()
{
    if (!tab.isActive() || tab.isEmpty())
        return;
    // The date of the current row is handed to the dialog, which is why a row is required above.
    auto* copia = new TfrmFeriadosCop(tab.fieldByName(QStringLiteral("FERIADO_DATA")).asDate(), this);
    copia->exec();
    // The list is refreshed whatever the dialog returned, so copied holidays show up without a
    // separate step.
    PostReload();
}

void TfrmFeriadosCon::rbtnCodigoClick() { AtivaPesquisaPeriodo(QStringLiteral("FERIADO_DATA")); }

void TfrmFeriadosCon::rbtnDescClick() { AtivaPesquisaTexto(QStringLiteral("FERIADO_DESCRICAO"), 30); }


void TfrmFeriadosCon::medtProcChange()
{
    if (PeriodoAtivo())
        return;  // a date range is searched when its boxes are left
    // Each change of the text searches again with the trimmed text as the only key value.
    Datalink.GetKeyParamsValues() = {medtProc->text().trimmed()};
    Reload();
}

void TfrmFeriadosCon::medtProcEnter()
{
    // In a period search the base class handles the key, since the text box is not what is being
    // searched.
    if (PeriodoAtivo())
        return TfrmPadraoCon::medtProcEnter();
    // With nothing typed the focus just moves on, and no search is made.
    if (medtProc->text().trimmed().isEmpty()) {
        focusNextChild();
        return;
    }
    Datalink.GetKeyParamsValues() = {medtProc->text().trimmed()};
    Reload();
    // After a search the focus goes to the grid, so the user can move through the rows at once.
    rxdbgrdConsulta->setFocus();
}

// Builds the report options first and connects their signals last, so the ticks and list entries
// set while building do not run the handlers that clear the state and city.
void TfrmFeriadosCon::montaRelatorio()
{
    auto* tipos = new QHBoxLayout;
    chkFederal = new QCheckBox(QStringLiteral("Federal"), grpOpcoes);
    chkEstadual = new QCheckBox(QStringLiteral("Estadual"), grpOpcoes);
    chkMunicipal = new QCheckBox(QStringLiteral("Municipal"), grpOpcoes);
    // With all three kinds ticked, the report starts out covering every kind of holiday.
    for (QCheckBox* c : {chkFederal, chkEstadual, chkMunicipal}) {
        c->setChecked(true);
        tipos->addWidget(c);
    }
    tipos->addStretch();
    layoutOpcoes()->addLayout(tipos);

    auto* f = new QFormLayout;
    cboxUF = new QComboBox(grpOpcoes);
    cboxUF->setObjectName(QStringLiteral("cboxUF"));
    // The blank first entry means no particular state; bbtnOkRelClick adds a state condition only
    // when the text is not empty.
    cboxUF->addItem(QString());
    for (const char* uf : {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                           "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"})
        cboxUF->addItem(QString::fromLatin1(uf));
    cboxUF->setFixedWidth(60);
    f->addRow(QStringLiteral("Estado"), cboxUF);

    auto* cidade = new QHBoxLayout;
    cbMunicipioIni = new vcl::ComboEdit(grpOpcoes);
    cbMunicipioIni->setObjectName(QStringLiteral("cbMunicipioIni"));
    cbMunicipioIni->setEditMask(MascaraCidade);
    cbMunicipioIni->setFixedWidth(90);
    lblMunicipioNome = new QLabel(grpOpcoes);
    QFont negrito = lblMunicipioNome->font();
    negrito.setBold(true);
    lblMunicipioNome->setFont(negrito);
    cidade->addWidget(cbMunicipioIni);
    cidade->addWidget(lblMunicipioNome, 1);
    f->addRow(QStringLiteral("Município"), cidade);
    layoutOpcoes()->addLayout(f);

    auto* periodo = new QGroupBox(QStringLiteral(" Período "), grpOpcoes);
    auto* p = new QHBoxLayout(periodo);
    medtDataIni = new vcl::DateEdit(periodo);
    medtDataIni->setObjectName(QStringLiteral("medtDataIni"));
    medtDataFim = new vcl::DateEdit(periodo);
    medtDataFim->setObjectName(QStringLiteral("medtDataFim"));
    p->addWidget(new QLabel(QStringLiteral("Listar feriados entre : "), periodo));
    p->addWidget(medtDataIni);
    p->addWidget(new QLabel(QStringLiteral("e"), periodo));
    p->addWidget(medtDataFim);
    p->addStretch();
    layoutOpcoes()->addWidget(periodo);

    // Unticking the kind goes back to the blank entry at index 0, so a disabled box does not keep
    // showing a state.
    connect(chkEstadual, &QCheckBox::toggled, this, [this](bool marcado) {
        cboxUF->setEnabled(marcado);
        if (!marcado)
            cboxUF->setCurrentIndex(0);
    });
    // The same for the city: its code and name are dropped together when municipal holidays are
    // left out.
    connect(chkMunicipal, &QCheckBox::toggled, this, [this](bool marcado) {
        cbMunicipioIni->setEnabled(marcado);
        if (!marcado) {
            cbMunicipioIni->setFieldText(QString());
            lblMunicipioNome->clear();
        }
    });
    connect(cboxUF, &QComboBox::currentIndexChanged, this, [this] {
        if (chkMunicipal->isChecked()) {
            cbMunicipioIni->setFieldText(QString());
            lblMunicipioNome->clear();
        }
    });
    auto depoisDaCidade = [this](const QString& uf) {
        if (chkEstadual->isChecked() && !uf.isEmpty())
            cboxUF->setCurrentText(uf);
    };
    connect(cbMunicipioIni, &vcl::ComboEdit::buttonClicked, this, [this, depoisDaCidade] {
        QLabel uf;
        if (ConsultaCidade_UF({cbMunicipioIni, lblMunicipioNome, &uf},
                              {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("UF")},
                              cboxUF->currentText(), false, 1, pvConsulta, nullptr, nullptr)) {
            const QString sigla = uf.text();
            depoisDaCidade(sigla);
        }
    });
    connect(cbMunicipioIni, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { cbMunicipioIniExit(p); });
    // Both date boxes share one handler, so each connection captures its own box to tell the
    // handler which one was left.
    for (vcl::DateEdit* d : {medtDataIni, medtDataFim})
        connect(d, &vcl::MaskEdit::onExit, this, [this, d] { dataRelatorioExit(d); });
}

void TfrmFeriadosCon::cbMunicipioIniExit(QWidget*)
{
    // An empty box is accepted as no particular city and must not be padded, or it would become
    // seven zeros and be searched as a code.
    const QString codigo = TiraMask(cbMunicipioIni->fieldText()).trimmed();
    if (codigo.isEmpty())
        return;
    // Codes are compared at their full seven digits, so a typed 1234 is looked up as 0001234.
    cbMunicipioIni->setFieldText(Strzero(codigo, 7));
    QLabel uf;
    if (ConsultaCidade_UF({cbMunicipioIni, lblMunicipioNome, &uf},
                          {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("UF")},
                          cboxUF->currentText(), false, 1, pvVerificaOuConsulta, nullptr, nullptr)) {
        if (chkEstadual->isChecked())
            cboxUF->setCurrentText(uf.text());
    } else {
        lblMunicipioNome->clear();
    }
}

// A date that cannot be read is reported and then wiped, so the report finds either a valid date
// or an empty box. The user is not held in the box.
void TfrmFeriadosCon::dataRelatorioExit(vcl::DateEdit* edit)
{
    if (edit->isEmptyDate()) {
        edit->setText(QString());
        return;
    }
    if (!edit->isValidDate()) {
        MsgAviso(QStringLiteral("Data inválida, verificar !"), this);
        edit->setText(QString());
    }
}

void TfrmFeriadosCon::RelatorioSemDados()
{
    MessageBox(QStringLiteral("Não há dados compatíveis com a opção informada!"), QStringLiteral("Atenção"),
               TMsgIcone::Aviso, mbOK, mbOK, this);
}

// Checks the period, then builds the condition from two independent parts, the period and the
// kinds. Each parameter is added in the same branch as the text that names it, so the query never
// has a placeholder without its value. The first bad date ends the click with the focus on its
// box.
void TfrmFeriadosCon::bbtnOkRelClick()
{
    QVariantMap params;
    // Period.
    QString periodo;
    // The period hangs on the start date: without it no date condition is made, and the end date
    // is not read.
    if (!medtDataIni->isEmptyDate()) {
        if (!medtDataIni->isValidDate()) {
            MsgAviso(QStringLiteral("Data inválida, verificar !"), this);
            medtDataIni->setFocus();
            return;
        }
        params.insert(QStringLiteral("DATA_INI"), medtDataIni->date());
        // A start date alone asks for that single day, not for everything from that day on.
        if (medtDataFim->isEmptyDate()) {
            periodo = QStringLiteral(" FERIADO_DATA = :DATA_INI");
        } else {
            if (!medtDataFim->isValidDate()) {
                MsgAviso(QStringLiteral("Data inválida, verificar !"), this);
                medtDataFim->setFocus();
                return;
            }
            // Equal dates pass, and since BETWEEN includes both ends they list that one day.
            if (medtDataIni->date() > medtDataFim->date()) {
                MsgInformacao(QStringLiteral("Data final não pode ser menor do que a inicial !"), this);
                medtDataFim->setFocus();
                return;
            }
            periodo = QStringLiteral(" FERIADO_DATA between :DATA_INI AND :DATA_FIM");
            params.insert(QStringLiteral("DATA_FIM"), medtDataFim->date());
        }
    }
    // Kinds, each with its state or city when one is chosen.
    QStringList tipos;
    // With no kind ticked this list stays empty and the report is not limited by kind at all.
    if (chkFederal->isChecked())
        tipos << QStringLiteral(" feriado_tipo = '1'");
    if (chkEstadual->isChecked()) {
        QString t = QStringLiteral(" feriado_tipo = '2'");
        if (!cboxUF->currentText().isEmpty()) {
            // The state belongs to this kind only. AND binds tighter than OR in SQL, so it does
            // not restrict the federal or municipal holidays joined to it later.
            t += QStringLiteral(" and estado = :ESTADO");
            params.insert(QStringLiteral("ESTADO"), cboxUF->currentText());
        }
        tipos << t;
    }
    if (chkMunicipal->isChecked()) {
        QString t = QStringLiteral(" feriado_tipo = '3'");
        const QString codigo = TiraMask(cbMunicipioIni->fieldText()).trimmed();
        if (!codigo.isEmpty()) {
            t += QStringLiteral(" and cod_municipio = :COD_MUNICIPIO");
            // Padded here as well, so the value matches a stored seven-digit code whatever the box
            // holds at this moment.
            params.insert(QStringLiteral("COD_MUNICIPIO"), Strzero(codigo, 7));
        }
        tipos << t;
    }
    QString condicao;
    // The brackets hold the kinds together. With federal and state ticked and a state chosen, the
    // text is ( feriado_tipo = '1' OR feriado_tipo = '2' and estado = :ESTADO). Without the
    // brackets, a period added with AND would apply only to the last kind.
    const QString partTipos = tipos.isEmpty() ? QString() : QStringLiteral("(") + tipos.join(QStringLiteral(" OR ")) + QStringLiteral(")");
    // Four cases: both parts, kinds alone, period alone, or neither, where the condition stays
    // empty and the whole view is listed.
    if (!partTipos.isEmpty() && !periodo.isEmpty())
        condicao = QStringLiteral(" WHERE ") + partTipos + QStringLiteral(" and (") + periodo + QStringLiteral(")");
    else if (!partTipos.isEmpty())
        condicao = QStringLiteral(" WHERE ") + partTipos;
    else if (!periodo.isEmpty())
        condicao = QStringLiteral(" WHERE (") + periodo + QStringLiteral(")");
    // Sorted by kind before date, so the holidays of one kind come together in the report, each
    // group in date order.
    const QString sql = QStringLiteral("select feriado_data, feriado_tipo, feriado_descricao, estado, municipio, "
                                       "tipo_descricao from feriados_view ")
        + condicao + QStringLiteral(" order by Feriado_tipo, feriado_data");
    ImprimeRelatorio(QStringLiteral(":/reports/FeriadosCon.json"), sql, params);
}
