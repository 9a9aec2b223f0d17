/*
 * Edits a payroll event together with its composition, its incidences, up to five averages and its
 * RAIS and DIRF flags. The event and the two line lists belong to one master-detail record set
 * saved by the base form; averages and flags live in unbound controls and are written by
 * bbtnOkClick after that commit, in transactions of their own. A new event carries a negative id
 * so that lines can link to it, until the insert draws the real one. Loading goes through
 * carregaEvento and a blank form through preparaNovoEvento, and both must reset the unbound
 * controls, as the record set will not.
 */
#include "payconfig/UnitEventosCad.h"

#include <QEvent>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "controls/ExitHook.h"
#include "forms/UnitComandosGrade.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "forms/UnitErroGravacao.h"
#include "lookups/UnitConsultas.h"
#include "payconfig/UnitEventosCadDlgAux.h"
#include "payconfig/UnitdmEventosCad.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmEventosCad, "Cadastro de Eventos", Folha);

namespace {

QString s(const char* texto) { return QString::fromUtf8(texto); }

// Provisional ids of new events: -1, -2, ... while the package is loaded.
qint64 g_idProvisorio = 0;

// The averages' names in their messages, by kind (1 to 5).
const char* const NomesMedias[5] = {"Férias", "13º Salário", "Aviso Indenizado", "Férias na Rescisão",
                                    "13º Salário Indenizado"};

// The position of each text is the position in cboxCalculoCC and also the digit saved in
// TIPO_CALCULO_CC, so the three must keep the same order.
const QStringList TextosCalculoCC{
    s("0 - Distribuído pelos Centros de Custo com base apenas no próprio Centro Custo"),
    s("1 - Integral ou igual em todos os Centros de Custo"),
    s("2 - Distribuído pelos Centros de Custo com base somada de todos os Centro Custo")};

// A line of the composition or of the incidences: the other event's code, description and class
// come from the join and are never written; "Operação" shows the sign.
void preparaLinhas(vcl::RecordSet& linhas)
{
    linhas.addCalculatedField(QStringLiteral("SINAL_AUX"), vcl::FieldType::String, 1);
    linhas.onCalcFields = [](vcl::RecordSet& rs) {
        // A null sign shows nothing, a negative one "-", and zero or more "+".
        const vcl::Field& sinal = rs.fieldByName(QStringLiteral("SINAL"));
        rs.fieldByName(QStringLiteral("SINAL_AUX"))
            .setValue(sinal.isNull() ? QString() : sinal.asInt() < 0 ? QStringLiteral("-") : QStringLiteral("+"));
    };
}

// The grids show code, description and operation; the fields exist once the event is open.
void mostraColunas(vcl::RecordSet& linhas)
{
    // Called again after each load. Hiding every field before showing three keeps ids, and
    // whatever else is added to the statement, out of the grids.
    if (!linhas.findField(QStringLiteral("CODIGO")))
        return;
    linhas.setIndexFieldNames(QStringLiteral("CODIGO"));
    for (int i = 0; i < linhas.fieldCount(); ++i)
        linhas.field(i).setVisible(false);
    const std::pair<const char*, const char*> colunas[] = {
        {"CODIGO", "Código"}, {"DESCRICAO", "Descrição"}, {"SINAL_AUX", "Operação"}};
    for (const auto& [campo, titulo] : colunas) {
        vcl::Field& f = linhas.fieldByName(QString::fromLatin1(campo));
        f.setVisible(true);
        f.setDisplayLabel(s(titulo));
    }
}

}  // namespace

// Brings an index to digits, a comma and exactly four decimals. "1.234,5" gives "1234,5000", ",5"
// gives "0,5000" and "007" gives "7,0000". Extra decimals are cut, not rounded: "1,23456" gives
// "1,2345". A text with neither digits nor comma gives an empty one.
QString NormalizaIndice(const QString& texto)
{
    QString limpo;
    for (const QChar c : texto)
        if (c.isDigit() || c == QLatin1Char(','))
            limpo += c;
    if (limpo.isEmpty())
        return QString();
    const int virgula = limpo.indexOf(QLatin1Char(','));
    QString inteiro = virgula < 0 ? limpo : limpo.left(virgula);
    // Only the first comma separates; later ones are dropped, so "1,2,3" gives "1,2300".
    QString decimais = virgula < 0 ? QString() : limpo.mid(virgula + 1).remove(QLatin1Char(','));
    while (inteiro.startsWith(QLatin1Char('0')))
        inteiro.remove(0, 1);
    if (inteiro.isEmpty())
        inteiro = QStringLiteral("0");
    decimais = decimais.left(4).leftJustified(4, QLatin1Char('0'));
    return inteiro + QLatin1Char(',') + decimais;
}

// Shows a stored index in the form NormalizaIndice produces, so that leaving the field untouched
// does not change its text. A null index is shown as blank, not as zero.
QString TextoIndice(const QVariant& indice)
{
    if (!indice.isValid() || indice.isNull())
        return QString();
    // A value that already is a Currency is used as it stands; only other types go through a
    // double.
    const vcl::Currency valor = indice.metaType() == QMetaType::fromType<vcl::Currency>()
                                    ? indice.value<vcl::Currency>()
                                    : vcl::Currency::fromDouble(indice.toDouble());
    return NormalizaIndice(valor.toBrazilian(4, false));
}

QString TfrmEventosCad::SqlPadrao()
{
    // ID is renamed ID_EVENTOS because the composition and the incidences link to the event by
    // that name.
    return QStringLiteral("SELECT ID AS ID_EVENTOS, CODIGO, DESCRICAO, CLASSE, TIPO, TIPOINDICE, INDICE, NUMERADOR, "
                          "DENOMINADOR, PROPORCIONAL, EMITE_REFER, TIPO_CALCULO_CC FROM FP_EVENTOS");
}

TfrmEventosCad::TfrmEventosCad(QWidget* parent) : TfrmPadraoCadCodigo(parent)
{
    setWindowTitle(s("Cadastro de Eventos"));

    // The composition lists the rows where this event is composed; the incidences the rows where
    // it is the component, read with the two ids swapped so that both link to the event by
    // ID_EVENTOS. Written back, an incidence is a composition row of the other event.
    tab.addDataSetField(QStringLiteral("COMPOSICAO"));
    tab.addDataSetField(QStringLiteral("INCIDE"));
    cdsComposicao = &tab.detail(QStringLiteral("COMPOSICAO"));
    cdsIncide = &tab.detail(QStringLiteral("INCIDE"));
    preparaLinhas(*cdsComposicao);
    preparaLinhas(*cdsIncide);
    // Both lists are FP_EVENTOS_COMPOSICAO rows joined with the other event; "de" is the column
    // holding the edited event, "para" the one holding the other event.
    auto linhas = [this](const char* campo, const char* de, const char* para) {
        // Take a row saying that event 10 is composed of event 20. Opened on 10, COMPOSICAO reads
        // it as ID_EVENTOS 10 with 20 as the other event; opened on 20, INCIDE reads it as
        // ID_EVENTOS 20 with 10 as the other. In both cases code, description and class belong to
        // the other event.
        vcl::DataSetProvider& p =
            DataSetProvider.addDetail(QString::fromLatin1(campo), QStringLiteral("ID_EVENTOS"), QStringLiteral("ID_EVENTOS"));
        p.setSelectSql(QStringLiteral(
            "SELECT FP_EVENTOS_COMPOSICAO.%1 AS ID_EVENTOS, FP_EVENTOS_COMPOSICAO.%2 AS ID_EVENTOS_COMPOSICAO, "
            "FP_EVENTOS_COMPOSICAO.SINAL, FP_EVENTOS.CODIGO, FP_EVENTOS.DESCRICAO, FP_EVENTOS.CLASSE "
            "FROM FP_EVENTOS_COMPOSICAO LEFT OUTER JOIN FP_EVENTOS ON FP_EVENTOS.ID = FP_EVENTOS_COMPOSICAO.%2 "
            "WHERE FP_EVENTOS_COMPOSICAO.%1 = :ID_EVENTOS ORDER BY FP_EVENTOS.CODIGO")
                           .arg(QString::fromLatin1(de), QString::fromLatin1(para)));
        p.setUpdateTable(QStringLiteral("FP_EVENTOS_COMPOSICAO"));
        p.setKeyFields(QStringLiteral("ID_EVENTOS;ID_EVENTOS_COMPOSICAO"));
    };
    linhas("COMPOSICAO", "ID_EVENTOS", "ID_EVENTOS_COMPOSICAO");
    linhas("INCIDE", "ID_EVENTOS_COMPOSICAO", "ID_EVENTOS");

    DataSetProvider.setUpdateTable(QStringLiteral("FP_EVENTOS"));
    DataSetProvider.setKeyFields(QStringLiteral("ID_EVENTOS"));
    // The quick-add statement reads the id a second time as ID; only ID_EVENTOS writes it.
    DataSetProvider.setFieldFlags(QStringLiteral("ID"), {false, false, false});
    // Level 0 is the event itself; the detail rows pass through unchanged. A null or provisional
    // id is replaced by one from the generator, while an id of 1 or more is kept. Generators are
    // not rolled back, so a failed insert leaves a gap in the numbering.
    DataSetProvider.beforeUpdateRecord = [](vcl::UpdateRecord& r) {
        if (r.level() != 0 || r.kind() != vcl::UpdateKind::Insert)
            return;
        const QVariant atual = r.value(QStringLiteral("ID_EVENTOS"));
        if (atual.isNull() || atual.toLongLong() < 1)
            r.setValue(QStringLiteral("ID_EVENTOS"),
                       vcl::generatorValue(r.transaction(), QStringLiteral("GEN_FP_EVENTOS_ID")));
    };

    Datalink.SetSQL(SqlPadrao());
    Datalink.GetKeyParams() = QStringList{QStringLiteral("codigo")};
    Datalink.GetKeyParamsValues() = QStringList{QString()};

    // The screen comes first because the loop below needs the five average controls it creates.
    // Until dmEventosCad exists, CarregaMedias and LimpaMedias work without it.
    montaTela();
    dmEventosCad = std::make_unique<TdmEventosCad>(IBTransaction.database());
    for (int k = 1; k <= 5; ++k) {
        // Kinds run from 1 to 5 and the array from 0, hence the k - 1 here and in the other
        // average methods.
        vcl::ComboEdit* codigo = medias[size_t(k - 1)].codigo;
        codigo->installEventFilter(this);
        connect(codigo, &vcl::MaskEdit::onExit, this, [this, k](QWidget* p) { mediaExit(k, p); });
        connect(codigo, &vcl::ComboEdit::buttonClicked, this, [this, k] {
            // The lookup needs a control to put the id in, so a temporary one takes it. The slot's
            // id changes only when an event was picked.
            TSlotMedia& slot = medias[size_t(k - 1)];
            QLineEdit id;
            if (ConsultaEventos({slot.codigo, slot.descricao, &id}, {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"),
                                QStringLiteral("ID")}, true, 1, pvConsulta, nullptr, nullptr))
                slot.idMedia = id.text().toLongLong();
        });
    }
}

// Tells when an average's code gains the focus, which has no signal connected here. The event is
// not consumed and still goes on to the base.
bool TfrmEventosCad::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn)
        for (int k = 1; k <= 5; ++k)
            if (objeto == medias[size_t(k - 1)].codigo)
                mediaEnter(k);
    return TfrmPadraoCadCodigo::eventFilter(objeto, evento);
}

// Defined here, where TdmEventosCad is a complete type, as the unique_ptr needs in order to delete
// it.
TfrmEventosCad::~TfrmEventosCad() = default;

// Builds the screen from top to bottom: the event's fields, the two line lists, then the averages
// beside the flags. Controls made through TMontador are bound to fields of tab; those made
// directly are not, and have to be filled and read by hand.
void TfrmEventosCad::montaTela()
{
    auto* grpEventos = new QGroupBox(s("Eventos"), pnlCampos);
    auto* eventos = new QGridLayout(grpEventos);
    layoutCampos()->insertWidget(0, grpEventos);
    // The base's rows (the code first) go into the group.
    layoutCampos()->removeItem(campos());
    // Qt refuses to add a layout that still has a parent, so the link is cut before the layout
    // goes into the group.
    campos()->setParent(nullptr);
    DefineCodigo(QStringLiteral("CODIGO"), 4, QStringLiteral("9999;0;_"), s("Código "));
    dbedtCodigo->setFixedWidth(70);
    dbedtCodigo->setStatusTip(s("Código do evento. F2 - Consulta."));
    eventos->addLayout(campos(), 0, 0, 1, 2);

    TMontador m(grpEventos, campos(), &tab);
    dbedtDescricao = m.edit("dbedtDescricao", "DESCRICAO", 30);
    m.poe(s("Descrição "), dbedtDescricao);
    edicaoDescricao = dbedtDescricao;
    regra.exigeCodigo = true;
    regra.recusaZero = true;

    // Texts and stored values pair by position: CLASSE 1 is Vencimento, 2 is Desconto and 3 is
    // Outros. Those values are tested by cboxClasseChange, carregaEvento and linhaAlterar.
    cboxClasse = m.combo("cboxClasse", "CLASSE", {s("Vencimento"), s("Desconto"), s("Outros")},
                         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    cboxTipo = m.combo("cboxTipo", "TIPO", {s("Dias"), s("Horas"), s("Referência"), s("Valor")},
                       {QStringLiteral("D"), QStringLiteral("H"), QStringLiteral("R"), QStringLiteral("V")});
    cboxTpIndice = m.combo("cboxTpIndice", "TIPOINDICE", {s("Índice"), s("Fração")},
                           {QStringLiteral("I"), QStringLiteral("F")});
    m.poe(s("Classe"), cboxClasse);
    m.poe(s("Tipo"), cboxTipo);
    m.poe(s("Tipo de índice"), cboxTpIndice);

    auto* linhaIndice = new QHBoxLayout;
    lblIndice = new QLabel(s("Índice"), grpEventos);
    // The index is not bound to the table: TextoIndice fills it on loading and dbEdtIndiceExit
    // writes it to INDICE.
    dbEdtIndice = new vcl::MaskEdit(grpEventos);
    dbEdtIndice->setObjectName(QStringLiteral("dbEdtIndice"));
    dbEdtIndice->setMaxLength(10);
    dbEdtIndice->setFixedWidth(100);
    dbEdtIndice->setAlignment(Qt::AlignRight);
    // The dot is let through so that it can be typed; the textEdited handler below turns it into a
    // comma.
    dbEdtIndice->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ,.]*")), dbEdtIndice));
    lblFracao = new QLabel(s("Fração"), grpEventos);
    auto numero = [&m](const char* nome, const char* campo) { return Largura(m.digitos(nome, campo, 9), 70); };
    dbedtNumerador = numero("dbedtNumerador", "NUMERADOR");
    lblBarra = new QLabel(QStringLiteral("/"), grpEventos);
    dbedtDenominador = numero("dbedtDenominador", "DENOMINADOR");
    linhaIndice->addWidget(lblIndice);
    linhaIndice->addWidget(dbEdtIndice);
    linhaIndice->addWidget(lblFracao);
    linhaIndice->addWidget(dbedtNumerador);
    linhaIndice->addWidget(lblBarra);
    linhaIndice->addWidget(dbedtDenominador);
    linhaIndice->addStretch();
    campos()->addRow(linhaIndice);

    auto simNao = [&m](const char* nome, const char* campo, const char* titulo) {
        return m.opcoes(nome, campo, s(titulo), {s("Sim"), s("Não")}, {QStringLiteral("S"), QStringLiteral("N")});
    };
    rgProporcional = simNao("rgProporcional", "PROPORCIONAL", " Proporcional ");
    rgReferencia = simNao("rgReferencia", "EMITE_REFER", " Referência ");
    auto* radios = new QHBoxLayout;
    radios->addWidget(rgProporcional);
    radios->addWidget(rgReferencia);
    radios->addStretch();
    campos()->addRow(radios);

    // Unbound as well: carregaEvento sets its position and bbtnOkClick saves that position as the
    // value.
    cboxCalculoCC = new QComboBox(grpEventos);
    cboxCalculoCC->setObjectName(QStringLiteral("cboxCalculoCC"));
    cboxCalculoCC->addItems({s("Distribuído com base apenas no próprio centro custo"),
                             s("Integral ou igual em todos Centro Custo"),
                             s("Distribuido com base somada de todos os centro custo")});
    campos()->addRow(s("Cálculo no Centro Custo"), cboxCalculoCC);

    // Composition and incidences side by side, each with its three commands.
    auto lista = [&](const char* titulo, const char* nomeGrade, std::array<QToolButton*, 3>& botoes,
                     vcl::RecordSet* linhas, vcl::DBGrid*& grade) {
        auto* g = new QGroupBox(s(titulo), pnlCampos);
        auto* l = new QVBoxLayout(g);
        auto* barra = new QHBoxLayout;
        const char* textos[] = {"Incluir", "Alterar", "Excluir"};
        for (int i = 0; i < 3; ++i) {
            botoes[size_t(i)] = new QToolButton(g);
            botoes[size_t(i)]->setText(QString::fromLatin1(textos[i]));
            barra->addWidget(botoes[size_t(i)]);
        }
        barra->addStretch();
        l->addLayout(barra);
        grade = new vcl::DBGrid(g);
        grade->setObjectName(QString::fromLatin1(nomeGrade));
        grade->setDataSet(linhas);
        grade->setMinimumHeight(110);
        l->addWidget(grade);
        return g;
    };
    grpComposicao = lista("Composição", "dbGrdComposicao", sbtnComposicao, cdsComposicao, dbGrdComposicao);
    grpIncidencia = lista("Incidência", "dbGrdIncide", sbtnIncide, cdsIncide, dbGrdIncide);
    auto* listas = new QHBoxLayout;
    listas->addWidget(grpComposicao);
    listas->addWidget(grpIncidencia);
    // Both lists share the same three handlers; the flag tells them which record set to work on.
    for (const bool composicao : {true, false}) {
        const auto& b = composicao ? sbtnComposicao : sbtnIncide;
        ConectaComandosGrade(composicao ? dbGrdComposicao : dbGrdIncide, {b[0], b[1], b[2]},
                             {[this, composicao] { linhaIncluir(composicao); },
                              [this, composicao] { linhaAlterar(composicao); },
                              [this, composicao] { linhaExcluir(composicao); }});
    }
    layoutCampos()->addLayout(listas, 1);

    grpMedias = new QGroupBox(s(" Médias "), pnlCampos);
    auto* gradeMedias = new QGridLayout(grpMedias);
    // The rows follow the kinds 1 to 5, in the same order as NomesMedias. Changing one order
    // without the other would save an average under the wrong kind.
    const std::pair<const char*, const char*> nomes[5][2] = {
        {{"edtFerias", "Férias"}, {"edtDescFerias", ""}},
        {{"edt13sal", "13º salário"}, {"edtDesc13Sal", ""}},
        {{"edtAvisoInd", "Aviso indenizado"}, {"edtDescAvisoInd", ""}},
        {{"edtFeriasResc", "Férias na rescisão"}, {"edtDescFeriasResc", ""}},
        {{"edt13SalInd", "13º sal.indenizado"}, {"edtDesc13SalInd", ""}}};
    for (int i = 0; i < 5; ++i) {
        TSlotMedia& slot = medias[size_t(i)];
        slot.codigo = new vcl::ComboEdit(grpMedias);
        slot.codigo->setObjectName(QString::fromLatin1(nomes[i][0].first));
        slot.codigo->setEditMask(QStringLiteral("9999;0;_"));
        slot.codigo->setFixedWidth(70);
        slot.descricao = new vcl::MaskEdit(grpMedias);
        slot.descricao->setObjectName(QString::fromLatin1(nomes[i][1].first));
        slot.descricao->setMaxLength(30);
        slot.descricao->setUpperCase(true);
        // The description opens for typing only when mediaExit finds that the code belongs to no
        // event yet.
        slot.descricao->setReadOnly(true);
        gradeMedias->addWidget(new QLabel(s(nomes[i][0].second), grpMedias), i, 0);
        gradeMedias->addWidget(slot.codigo, i, 1);
        gradeMedias->addWidget(slot.descricao, i, 2);
    }

    auto* grpRaisDirf = new QGroupBox(pnlCampos);
    auto* raisDirf = new QVBoxLayout(grpRaisDirf);
    chkRais = new QCheckBox(QStringLiteral("RAIS"), grpRaisDirf);
    chkRais->setObjectName(QStringLiteral("chkRais"));
    chkDirf = new QCheckBox(QStringLiteral("DIRF"), grpRaisDirf);
    chkDirf->setObjectName(QStringLiteral("chkDirf"));
    chkDirf13 = new QCheckBox(s("DIRF 13º Salário"), grpRaisDirf);
    chkDirf13->setObjectName(QStringLiteral("chkDirf13"));
    raisDirf->addWidget(chkRais);
    raisDirf->addWidget(chkDirf);
    raisDirf->addWidget(chkDirf13);
    bbtnImportar = new QPushButton(s("&Importar Configurações"), grpRaisDirf);
    bbtnImportar->setObjectName(QStringLiteral("bbtnImportar"));
    raisDirf->addWidget(bbtnImportar);
    ConectaBotao(bbtnImportar, [this] { bbtnImportarClick(); });
    raisDirf->addStretch();
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(grpMedias, 1);
    rodape->addWidget(grpRaisDirf);
    layoutCampos()->addLayout(rodape);

    lblPainelStatus = new QLabel(stbCadastro);
    stbCadastro->addPermanentWidget(lblPainelStatus, 1);

    // "activated" comes only from a choice by the user, so loading an event does not run
    // cboxClasseChange, which could empty its averages. The cost-centre text uses
    // currentIndexChanged because it has to follow changes made by code too.
    connect(cboxClasse, qOverload<int>(&QComboBox::activated), this, [this] { cboxClasseChange(); });
    connect(cboxTpIndice, qOverload<int>(&QComboBox::activated), this, [this] { cboxTpIndiceChange(); });
    connect(cboxCalculoCC, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { cboxCalculoCCChange(); });
    connect(dbEdtIndice, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbEdtIndiceExit(p); });
    // setText does not emit textEdited, so this does not call itself. It does move the cursor to
    // the end, which is why the position is put back; the replacement keeps the length, so that
    // position still holds.
    connect(dbEdtIndice, &QLineEdit::textEdited, this, [this](const QString& texto) {
        if (!texto.contains(QLatin1Char('.')))
            return;
        const int cursor = dbEdtIndice->cursorPosition();
        dbEdtIndice->setText(QString(texto).replace(QLatin1Char('.'), QLatin1Char(',')));
        dbEdtIndice->setCursorPosition(cursor);
    });
    resize(820, 700);
}

void TfrmEventosCad::FormShow()
{
    // The base goes first, since the state it leaves in tab decides between loading an event and
    // preparing a blank one.
    TfrmPadraoCadCodigo::FormShow();
    if (tab.isActive()) {
        mostraColunas(*cdsComposicao);
        mostraColunas(*cdsIncide);
    }
    if (tab.state() == vcl::DataSetState::Edit)
        carregaEvento();
    else
        preparaNovoEvento();
}

// bbtnOkClick requires both fields. Class, type and index type are required too but get no default
// here, so the user has to choose them.
void TfrmEventosCad::tabAfterInsert()
{
    // The radio groups start at "Sim"; the calculation in the cost centres at its first item.
    tab.fieldByName(QStringLiteral("PROPORCIONAL")).setValue(QStringLiteral("S"));
    tab.fieldByName(QStringLiteral("EMITE_REFER")).setValue(QStringLiteral("S"));
}

// Brings the form to a blank event. The controls it empties are not bound to the table and would
// otherwise keep the previous event's values. With m_idEvento at 0, the average checks run without
// an owner until the save supplies the real id.
void TfrmEventosCad::preparaNovoEvento()
{
    m_existente = false;
    m_idEvento = 0;
    rgProporcional->setEnabled(true);
    rgReferencia->setEnabled(true);
    chkRais->setChecked(false);
    chkDirf->setChecked(false);
    chkDirf13->setChecked(false);
    dbEdtIndice->clear();
    cboxCalculoCC->setCurrentIndex(0);
    grpMedias->setEnabled(true);
    grpComposicao->setEnabled(true);
    LimpaMedias();
    aplicaTipoIndice();
}

bool TfrmEventosCad::ConsultaPropria()
{
    // The new event takes its provisional id as soon as it has a code: the lines of its
    // composition and incidences link to it until the save draws the real one.
    if (emInclusao()) {
        vcl::Field& id = tab.fieldByName(QStringLiteral("ID_EVENTOS"));
        // An id already negative is kept, so checking the code a second time does not cut off
        // lines added since the first. The first new event gets -1, the next -2.
        if (id.isNull() || id.asInt64() >= 0)
            id.setValue(--g_idProvisorio);
    }
    return ConsultaEventos({dbedtCodigo}, {QStringLiteral("CODIGO")}, false, 3, pvVerifica, &Datalink, nullptr);
}

bool TfrmEventosCad::ConsultaEscolha()
{
    // The lookup only fills in the code; the answer is true whether or not one was picked.
    ConsultaEventos({dbedtCodigo}, {QStringLiteral("CODIGO")}, true, 1, pvConsulta, nullptr, nullptr);
    return true;
}

void TfrmEventosCad::CodigoCarregado()
{
    // The columns can be set up now that the event is open. The code is then locked, so that the
    // loaded event cannot be turned into another by typing over it.
    mostraColunas(*cdsComposicao);
    mostraColunas(*cdsIncide);
    carregaEvento();
    dbedtCodigo->setEnabled(false);
    dbedtDescricao->setFocus();
}

// Fills what the bound controls do not cover. m_idEvento has to be set first, because the
// averages, the query on FP_EVENTOS_MEDIAS and the flags all search by it.
void TfrmEventosCad::carregaEvento()
{
    m_existente = true;
    m_idEvento = tab.fieldByName(QStringLiteral("ID_EVENTOS")).asInt64();
    CarregaMedias();
    aplicaTipoIndice();
    QString calculo = tab.fieldByName(QStringLiteral("TIPO_CALCULO_CC")).asString().trimmed();
    // A blank calculation counts as 0, and one outside the list is brought to the nearest
    // position, so 7 would select 2.
    if (calculo.isEmpty())
        calculo = QStringLiteral("0");
    cboxCalculoCC->setCurrentIndex(qBound(0, calculo.toInt(), 2));
    grpMedias->setEnabled(tab.fieldByName(QStringLiteral("CLASSE")).asString() != QLatin1String("2"));
    grpComposicao->setEnabled(true);
    // An event that serves as an average of another may have neither averages nor a composition of
    // its own. The test comes after the groups were enabled above and overrides that.
    const bool ehMedia =
        vcl::selectValue(IBTransaction, QStringLiteral("SELECT COUNT(*) FROM FP_EVENTOS_MEDIAS WHERE ID_EVENTOS_MEDIA = :ID"),
                         {{QStringLiteral("ID"), m_idEvento}})
            .toInt()
        > 0;
    if (ehMedia) {
        grpMedias->setEnabled(false);
        grpComposicao->setEnabled(false);
    }
    dbEdtIndice->setText(TextoIndice(tab.fieldByName(QStringLiteral("INDICE")).value()));
    rgReferencia->setEnabled(true);
    carregaRaisDirf();
}

void TfrmEventosCad::carregaRaisDirf()
{
    // Each flag is an association of the event with one system event: 4600 for RAIS, 4650 for DIRF
    // and 4700 for the DIRF of the 13th salary. The boxes are cleared before reading, so a missing
    // row means unticked.
    vcl::Query q(IBTransaction, QStringLiteral("SELECT IDEVENTOSISTEMA FROM FP_EVENTOS_SISTEMA_CONFIG "
                                               "WHERE IDEVENTO = :ID AND IDEVENTOSISTEMA IN (4600, 4650, 4700)"));
    q.setParam(QStringLiteral("ID"), m_idEvento);
    q.open();
    chkRais->setChecked(false);
    chkDirf->setChecked(false);
    chkDirf13->setChecked(false);
    while (q.next()) {
        switch (q.value(0).toLongLong()) {
        case 4600: chkRais->setChecked(true); break;
        case 4650: chkDirf->setChecked(true); break;
        case 4700: chkDirf13->setChecked(true); break;
        }
    }
    q.close();
}

void TfrmEventosCad::aplicaTipoIndice()
{
    // Only "F" shows the fraction; a type still empty shows the index. The active test comes first
    // because the field cannot be read from a closed set.
    const bool fracao = tab.isActive() && tab.fieldByName(QStringLiteral("TIPOINDICE")).asString() == QLatin1String("F");
    lblIndice->setVisible(!fracao);
    dbEdtIndice->setVisible(!fracao);
    lblFracao->setVisible(fracao);
    dbedtNumerador->setVisible(fracao);
    lblBarra->setVisible(fracao);
    dbedtDenominador->setVisible(fracao);
}

void TfrmEventosCad::cboxTpIndiceChange() { aplicaTipoIndice(); }

// Applies what a class implies. The class is read from the row and not from the combo, so the
// bound combo must already have written it.
void TfrmEventosCad::cboxClasseChange()
{
    const QString classe = tab.fieldByName(QStringLiteral("CLASSE")).asString();
    // The S or N defaults are given only to a new event; an existing one keeps its stored choices.
    // "Outros" sets both to N and locks the reference.
    if (emInclusao()) {
        const bool outros = classe == QLatin1String("3");
        const QString valor = outros ? QStringLiteral("N") : QStringLiteral("S");
        tab.fieldByName(QStringLiteral("PROPORCIONAL")).setValue(valor);
        tab.fieldByName(QStringLiteral("EMITE_REFER")).setValue(valor);
        rgReferencia->setEnabled(!outros);
    }
    if (classe == QLatin1String("2") || classe == QLatin1String("3")) {
        // Deductions and others have no averages: each slot is emptied as if left empty.
        for (int k = 1; k <= 5; ++k) {
            // With the code cleared, mediaExit takes its empty branch and resets description, id
            // and kind. The null pointer stands for no next control, so the test for the cancel
            // button does not stop it.
            medias[size_t(k - 1)].codigo->clear();
            mediaExit(k, nullptr);
        }
        grpMedias->setEnabled(false);
    } else if (classe == QLatin1String("1")) {
        grpMedias->setEnabled(true);
    }
}

void TfrmEventosCad::cboxCalculoCCChange()
{
    lblPainelStatus->setText(TextosCalculoCC.value(cboxCalculoCC->currentIndex()));
}

// Normalises the typed index and copies it to the row. Going to the cancel button skips this, as
// the edit is about to be dropped. bbtnOkClick calls it with a null pointer, because OK may be
// triggered while the focus is still in the field.
void TfrmEventosCad::dbEdtIndiceExit(QWidget* proximo)
{
    if (proximo == bbtnCancela)
        return;
    dbEdtIndice->setText(NormalizaIndice(dbEdtIndice->text()));
    if (tab.state() == vcl::DataSetState::Insert || tab.state() == vcl::DataSetState::Edit)
        tab.fieldByName(QStringLiteral("INDICE")).setText(dbEdtIndice->text());
}

// Recognises the database's refusal of a composition by the marks EEV1- and EEV2- in the error
// text. The readable part is taken from 18 characters after the start of the mark, 50 at most.
// EEV1- means that an event would end up inside itself, and gets a heading of its own. False lets
// the callers show the error in the ordinary way.
bool TfrmEventosCad::MostraRecusaComposicao(const QString& mensagem)
{
    const bool recursiva = mensagem.contains(QLatin1String("EEV1-"));
    if (!recursiva && !mensagem.contains(QLatin1String("EEV2-")))
        return false;
    const int inicio = std::max(0, int(mensagem.indexOf(QLatin1String("EEV"))));
    const QString parte = mensagem.mid(inicio + 18, 50);
    MsgInformacao(recursiva ? s("Tentativa de inserção de Evento Recursivo (Loop):") + QLatin1Char('\r') + parte : parte,
                  this);
    return true;
}

void TfrmEventosCad::MostraErroGravacao(const vcl::DatabaseError& erro)
{
    // Both overloads try the composition refusal first, so it reads the same whether the error
    // comes from the database directly or from applying a row.
    if (!MostraRecusaComposicao(erro.message()))
        TfrmPadraoCadCodigo::MostraErroGravacao(erro);
}

void TfrmEventosCad::MostraErroGravacao(const vcl::ReconcileError& erro)
{
    if (!MostraRecusaComposicao(erro.message()))
        TfrmPadraoCadCodigo::MostraErroGravacao(erro);
}

// Saves in two stages: the row is completed and checked, the base form commits the event with its
// lines, and only then are averages and flags written. Returning false keeps the form open with
// nothing saved; once the base has committed, the answer is true even if the second stage reports
// a failure.
bool TfrmEventosCad::bbtnOkClick()
{
    if (tab.state() == vcl::DataSetState::Insert || tab.state() == vcl::DataSetState::Edit) {
        dbEdtIndiceExit(nullptr);
        // A code given by a lookup's quick-add was never left: it is zero-filled here.
        vcl::Field& codigo = tab.fieldByName(QStringLiteral("CODIGO"));
        const QString digitado = codigo.asString().trimmed();
        if (!digitado.isEmpty() && digitado.size() < 4)
            codigo.setValue(Strzero(digitado, 4));
    }
    auto vazio = [this](const char* campo) { return tab.fieldByName(QString::fromLatin1(campo)).asString().trimmed().isEmpty(); };
    // The missing fields are collected and shown in one message, rather than one at a time.
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (vazio("DESCRICAO"))
        SetaErroBotaoOk(erros, s("Descrição."), -1, dbedtDescricao);
    if (vazio("CODIGO"))
        SetaErroBotaoOk(erros, s("Código."), -1, dbedtCodigo);
    if (vazio("CLASSE"))
        SetaErroBotaoOk(erros, s("Classe."), -1, cboxClasse);
    if (vazio("TIPO"))
        SetaErroBotaoOk(erros, s("Tipo."), -1, cboxTipo);
    if (vazio("TIPOINDICE"))
        SetaErroBotaoOk(erros, s("Tipo de índice."), -1, cboxTpIndice);
    if (vazio("PROPORCIONAL"))
        SetaErroBotaoOk(erros, s("Proporcional."), -1, rgProporcional);
    if (vazio("EMITE_REFER"))
        SetaErroBotaoOk(erros, s("Referência ."), -1, rgReferencia);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return false;

    // Only one of the two ways of giving the index is kept. The other is zeroed, so a value typed
    // before the type was switched is not saved.
    if (tab.fieldByName(QStringLiteral("TIPOINDICE")).asString() == QLatin1String("I")) {
        tab.fieldByName(QStringLiteral("NUMERADOR")).setValue(0);
        tab.fieldByName(QStringLiteral("DENOMINADOR")).setValue(0);
    } else {
        tab.fieldByName(QStringLiteral("INDICE")).setValue(0);
    }
    // The averages are checked before the event is saved, because they are written after its
    // commit, when it is too late to refuse.
    if (!ChecaMedias())
        return false;
    tab.fieldByName(QStringLiteral("TIPO_CALCULO_CC")).setValue(QString::number(cboxCalculoCC->currentIndex()));

    // What the steps after the commit need, before continuous entry empties the form.
    const QString codigo = tab.fieldByName(QStringLiteral("CODIGO")).asString().trimmed();
    m_dadosEvento = {codigo, tab.fieldByName(QStringLiteral("TIPO")).asString(), dbEdtIndice->text(),
                     tab.fieldByName(QStringLiteral("PROPORCIONAL")).asString() == QLatin1String("S") ? QStringLiteral("S")
                                                                                                : QStringLiteral("N"),
                     tab.fieldByName(QStringLiteral("EMITE_REFER")).asString() == QLatin1String("S") ? QStringLiteral("S")
                                                                                               : QStringLiteral("N")};
    // Read now for the same reason as the data above: the save may clear the boxes.
    const bool rais = chkRais->isChecked(), dirf = chkDirf->isChecked(), dirf13 = chkDirf13->isChecked();
    // Worked out before the base runs, since saving changes the state these questions depend on.
    const bool continua = registroNovo() && !bCadastroAuxiliar && !bFechaAposIncluir;
    if (!TfrmPadraoCadCodigo::bbtnOkClick())
        return false;

    // The averages and the RAIS/DIRF flags follow the event's own commit: a failure there leaves
    // the event saved and is reported.
    try {
        // The id is read back by code, because a new event's real id is drawn only during the
        // insert. This transaction is ended before the averages open theirs.
        vcl::Transaction leitura(IBTransaction.database());
        const qint64 id = vcl::selectValue(leitura, QStringLiteral("select id from fp_eventos where codigo=:codeve"),
                                           {{QStringLiteral("CODEVE"), codigo}})
                              .toLongLong();
        leitura.commit();
        GravaMedias(id);
        gravaRaisDirf(id, rais, dirf, dirf13);
    } catch (const vcl::DatabaseError& e) {
        TfrmPadraoCadCodigo::MostraErroGravacao(e);
    }
    // In continuous entry the base has moved on to a new row, so the grid columns and the unbound
    // controls are prepared again.
    if (continua) {
        mostraColunas(*cdsComposicao);
        mostraColunas(*cdsIncide);
        preparaNovoEvento();
    }
    return true;
}

void TfrmEventosCad::gravaRaisDirf(qint64 idEvento, bool rais, bool dirf, bool dirf13)
{
    // A ticked box is sent as "I" and an unticked one as "D". All three go on each save, so
    // removing a tick reaches the procedure as well.
    auto flag = [](bool marcado) { return marcado ? QStringLiteral("I") : QStringLiteral("D"); };
    vcl::Transaction tr(IBTransaction.database());
    vcl::Query q(tr, QStringLiteral("execute procedure grava_dirf_rais(:ID_Evento,:Dirf,:Dirf13,:Rais)"));
    // Parameters are set by name, as the procedure's order differs from that of the arguments. An
    // error here goes up to bbtnOkClick, which reports it.
    q.setParam(QStringLiteral("ID_Evento"), idEvento);
    q.setParam(QStringLiteral("Dirf"), flag(dirf));
    q.setParam(QStringLiteral("Dirf13"), flag(dirf13));
    q.setParam(QStringLiteral("Rais"), flag(rais));
    q.execute();
    tr.commit();
}

// ---- averages ----

void TfrmEventosCad::CarregaMedias()
{
    LimpaMedias();
    if (!dmEventosCad)
        return;
    for (const TdmEventosCad::TMediaLida& m : dmEventosCad->PegaMedias(m_idEvento)) {
        // The kind must be from 1 to 5 to fall inside the array. tipoMedia stays at 0 as
        // LimpaMedias left it, which marks a slot loaded but not yet gone through by the user.
        TSlotMedia& slot = medias[size_t(m.tipo - 1)];
        slot.codigo->setFieldText(m.codigo);
        slot.descricao->setText(m.descricao);
        slot.idMedia = m.idMedia;
    }
}

void TfrmEventosCad::mediaEnter(int k)
{
    // On entering a slot its present code is passed on, zero-filled, before the user can change
    // it; mediaExit reports the new one on leaving.
    const QString codigo = TiraMask(medias[size_t(k - 1)].codigo->fieldText()).trimmed();
    if (!codigo.isEmpty())
        dmEventosCad->ControlaMedias(Strzero(codigo, 4), k);
}

// Checks the code typed for average k. The steps go from cheap to costly: empty, same as the main
// event, refused by CheckMedias, then the database lookups. A refusal puts the focus back in the
// slot; only an accepted code reaches the last call to ControlaMedias.
void TfrmEventosCad::mediaExit(int k, QWidget* proximo)
{
    if (proximo == bbtnCancela)
        return;
    TSlotMedia& slot = medias[size_t(k - 1)];
    QString codigo = TiraMask(slot.codigo->fieldText()).trimmed();
    // Records that the user left this slot with a code. GravaMedias compares it with k to tell
    // such slots from untouched ones.
    slot.tipoMedia = codigo.isEmpty() ? 0 : k;
    auto limpa = [&] {
        slot.codigo->clear();
        slot.descricao->clear();
        slot.descricao->setReadOnly(true);
        slot.idMedia = 0;
        dmEventosCad->ControlaMedias(QString(), k);
        slot.codigo->setFocus();
    };
    // An empty slot is valid, so unlike the refusals below it does not pull the focus back.
    if (codigo.isEmpty()) {
        slot.descricao->clear();
        slot.descricao->setReadOnly(true);
        slot.idMedia = 0;
        dmEventosCad->ControlaMedias(QString(), k);
        return;
    }
    // Filled to four digits before comparing, so "12" is recognised as the main event "0012".
    codigo = Strzero(codigo, 4);
    slot.codigo->setFieldText(codigo);
    if (codigo == tab.fieldByName(QStringLiteral("CODIGO")).asString().trimmed()) {
        MsgAviso(s("Mesmo código do evento principal."), this);
        slot.codigo->setFocus();
        return;
    }
    if (dmEventosCad->CheckMedias(k, codigo, ApplicationTitle(), this)) {
        slot.codigo->setFocus();
        return;
    }
    tEventoMedia& media = *dmEventosCad->medias[size_t(k - 1)];
    // The helper needs code, owner and kind before its searches. For a new event the owner is
    // still 0 here.
    media.CodMedia = codigo;
    media.IdEvento = m_idEvento;
    media.TipoMedia = QString::number(k);
    const qint64 id = media.buscaIdEvento();
    // The code belongs to an existing event. It is refused if another event already uses it as an
    // average or if it is of monthly use; otherwise its stored description is shown and cannot be
    // edited.
    if (id > 0) {
        media.IdMedia = id;
        if (media.CheckMedia()) {
            limpa();
            MsgInformacao(s("Média já utilizada em outro evento!!!"), this);
            return;
        }
        if (dmEventosCad->temMedia(id)) {
            limpa();
            MsgInformacao(s("Esse evento não pode ser usado como média") + QLatin1Char('\r') +
                              s(" pois é de utilização mensal."),
                          this);
            return;
        }
        vcl::Transaction tr(IBTransaction.database());
        slot.descricao->setText(vcl::selectValue(tr, QStringLiteral("SELECT DESCRICAO FROM FP_EVENTOS WHERE ID = :ID"),
                                                 {{QStringLiteral("ID"), id}})
                                    .toString());
        slot.descricao->setReadOnly(true);
        slot.idMedia = id;
    } else {
        // A new average event: the user names it; the save creates it.
        slot.idMedia = 0;
        slot.descricao->setReadOnly(false);
        slot.descricao->setFocus();
    }
    dmEventosCad->ControlaMedias(codigo, k);
}

bool TfrmEventosCad::ChecaMedias()
{
    // Only a slot with a code needs a description. The first one lacking it, in this order of
    // kinds, is reported and gets the focus.
    for (const int k : {2, 5, 1, 4, 3}) {
        TSlotMedia& slot = medias[size_t(k - 1)];
        if (!TiraMask(slot.codigo->fieldText()).trimmed().isEmpty() && slot.descricao->text().trimmed().isEmpty()) {
            MsgInformacao(s("A média de %1 deve ter uma descrição").arg(s(NomesMedias[k - 1])), this);
            slot.descricao->setFocus();
            return false;
        }
    }
    return true;
}

// Writes the five averages of a saved event. Each helper gets the data kept in m_dadosEvento,
// since the form may already have been emptied for the next event.
void TfrmEventosCad::GravaMedias(qint64 idEvento)
{
    for (const int k : {2, 5, 1, 3, 4}) {
        TSlotMedia& slot = medias[size_t(k - 1)];
        tEventoMedia& media = *dmEventosCad->medias[size_t(k - 1)];
        // Replaces the owner set by mediaExit, which for a new event was 0, with the real id.
        media.IdEvento = idEvento;
        media.IdMedia = slot.idMedia;
        media.TipoMedia = QString::number(k);
        const QString codigo = TiraMask(slot.codigo->fieldText()).trimmed();
        media.CodMedia = codigo.isEmpty() ? QString() : Strzero(codigo, 4);
        media.DescMedia = slot.descricao->text().trimmed();
        media.Tipo = m_dadosEvento.tipo;
        media.Indice = m_dadosEvento.indice;
        media.Proporcional = m_dadosEvento.proporcional;
        media.EmiteRefer = m_dadosEvento.referencia;
        // Each kind is saved on its own: a failed one is reported and the others still go in.
        try {
            // The flag is true only for a slot the user left with a code. The association comes
            // second and the slot then takes the helper's id, which a newly created average did
            // not have before.
            media.incluiMedia(slot.tipoMedia == k);
            media.associaMedia();
            slot.idMedia = media.IdMedia;
        } catch (const vcl::DatabaseError& e) {
            MsgAviso(s("Não foi possível gravar a média de %1 (%2): ").arg(s(NomesMedias[k - 1]), media.CodMedia)
                         + TraduzErroGravacao(e, &IBTransaction.database(), {}).mensagem,
                     this);
        }
    }
    // Cleared so that a second save does not treat these slots as freshly typed.
    for (TSlotMedia& slot : medias)
        slot.tipoMedia = 0;
}

void TfrmEventosCad::LimpaMedias()
{
    for (TSlotMedia& slot : medias) {
        slot.codigo->clear();
        slot.descricao->clear();
        slot.descricao->setReadOnly(true);
        slot.idMedia = 0;
        slot.tipoMedia = 0;
    }
    // The working list is emptied along with the slots, or codes of the previous event would
    // remain in it.
    if (dmEventosCad)
        dmEventosCad->cdsMediasTmp.emptyDataSet();
}

// ---- composition and incidence lines ----

bool TfrmEventosCad::exigeCodigo(QWidget* origem)
{
    // Guards the commands that need an event to attach to: the row must be in edit and must have a
    // code. The text on screen is checked first, to give a proper message; the row's own field is
    // checked last, because only the pending exit brings the typed code into it and that exit may
    // refuse it.
    if (tab.state() != vcl::DataSetState::Insert && tab.state() != vcl::DataSetState::Edit)
        return false;
    if (TiraMask(dbedtCodigo->fieldText()).trimmed().isEmpty()) {
        TErrosBotaoOk erros = InicializaErroBotaoOk();
        SetaErroBotaoOk(erros, s("Código."), -1, dbedtCodigo);
        ExibeErrosBotaoOk(erros, nullptr, this);
        return false;
    }
    // The code being typed is left first: its check gives the new event its provisional id.
    return vcl::runPendingExit(origem) && !tab.fieldByName(QStringLiteral("CODIGO")).asString().trimmed().isEmpty();
}

void TfrmEventosCad::linhaIncluir(bool composicao)
{
    if (!exigeCodigo(composicao ? dbGrdComposicao : dbGrdIncide))
        return;
    TfrmEventosCadDlgAux dialogo(*this, composicao, true, this);
    dialogo.exec();
}

void TfrmEventosCad::linhaAlterar(bool composicao)
{
    vcl::RecordSet& linhas = composicao ? *cdsComposicao : *cdsIncide;
    // Nothing happens while a line is still being inserted or edited.
    if (!linhas.isActive() || linhas.isEmpty() || linhas.state() != vcl::DataSetState::Browse)
        return;
    // The class is that of the other event, read through the join. Only lines whose other event is
    // of class 3, Outros, may be altered.
    if (linhas.fieldByName(QStringLiteral("CLASSE")).asString().trimmed() != QLatin1String("3")) {
        MsgInformacao(s("Este evento não pode ser alterado."), this);
        return;
    }
    TfrmEventosCadDlgAux dialogo(*this, composicao, false, this);
    dialogo.exec();
}

void TfrmEventosCad::linhaExcluir(bool composicao)
{
    vcl::RecordSet& linhas = composicao ? *cdsComposicao : *cdsIncide;
    if (!linhas.isActive() || linhas.isEmpty() || linhas.state() != vcl::DataSetState::Browse)
        return;
    // Unlike linhaAlterar, this accepts a line of any class, but asks first.
    if (MsgPergunta(composicao ? s("Deseja excluir o evento da composição ?") : s("Deseja excluir essa incidência ?"),
                    this, false))
        linhas.remove();
}

void TfrmEventosCad::bbtnImportarClick()
{
    // The copy dialog works on this form, so the event must already have a code to receive what is
    // imported.
    if (!exigeCodigo(bbtnImportar))
        return;
    TfrmEventosSelecaoCopiaConfigCadDlgAux dialogo(*this, this);
    dialogo.exec();
}
