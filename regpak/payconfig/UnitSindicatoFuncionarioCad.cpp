/*
 * Edits one employees' union together with three nested sets: its single settings row, its
 * largest-remuneration events and its stability periods. The constructor declares the nested sets
 * before it lays the screen, because the edits, combos and grids bind to their pointers.
 * AnexaConfiguracao puts the settings row back in edit state after an insert, a load, a failed
 * save or a refused close, so that its controls can be typed in. Additions, changes and deletions
 * of lines stay in memory until bbtnOkClick checks the counts, ends the settings edit and calls
 * Grava. During that save beforeUpdateRecord gives the new rows their union id.
 */
#include "payconfig/UnitSindicatoFuncionarioCad.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "core/UnitTrataErros.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "payconfig/UnitSindicatoFuncionarioDlg.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmSindicatoFuncionarioCad, "Cadastro de Sindicato Funcionários", Folha);

bool bEstabilidade = false;

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }

// The first text of each pair is the middle of a field name, MES_MED_FER_1 for instance, and the
// second is the row's label. The order is also that of the rows of dbedtMeses, and the loop in
// montaTela repeats the 5.
const char* const LinhasMeses[5][2] = {{"FER", "Férias"},
                                       {"COM", "Comissão"},
                                       {"13", "13º Salário"},
                                       {"MOR", "Maior Remuner."},
                                       {"AVIND", "Aviso Indenizado"}};

QStringList meses()
{
    return {s("01 - Janeiro"), s("02 - Fevereiro"), s("03 - Março"),   s("04 - Abril"),
            s("05 - Maio"),    s("06 - Junho"),     s("07 - Julho"),   s("08 - Agosto"),
            s("09 - Setembro"), s("10 - Outubro"),  s("11 - Novembro"), s("12 - Dezembro")};
}
// The stored values "01" to "12", in step with the captions of meses(): position 3 pairs "03" with
// "03 - Março". A change in the order or number of one list must be made in the other.
QStringList valoresMeses()
{
    QStringList v;
    for (int m = 1; m <= 12; ++m)
        v << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    return v;
}

const QString Titulo = QString::fromUtf8("Cadastro de Sindicato Funcionários");
}  // namespace

TfrmSindicatoFuncionarioCad::TfrmSindicatoFuncionarioCad(QWidget* parent)
    : TfrmSindicatoCad(QStringLiteral("F"), parent)
{
    setWindowTitle(Titulo);
    montaDetalhes();
    montaTela();
    // From here on the registry data sits in the first tab, so the base's field errors have to
    // point at page 0 instead of its default -1.
    paginaRegistro = 0;
    bFechaAposIncluir = true;

    // Runs for the records being saved and acts only on inserts that carry ID_SINDICATOS. An id of
    // 1 or more is kept. For a new union still at -1, level 0 draws an id, say 57, and keeps it in
    // masterID; its settings, event and stability rows without an id then take the same 57. This
    // depends on the union's record coming before those of its details.
    DataSetProvider.beforeUpdateRecord = [this](vcl::UpdateRecord& r) {
        if (r.kind() != vcl::UpdateKind::Insert || !r.hasField(s("ID_SINDICATOS")))
            return;
        const QVariant atual = r.value(s("ID_SINDICATOS"));
        if (!atual.isNull() && atual.toLongLong() >= 1)
            return;
        if (r.level() == 0)
            masterID = vcl::generatorValue(r.transaction(), s("GEN_FP_SINDICATOS_ID"));
        r.setValue(s("ID_SINDICATOS"), masterID);
    };
    resize(760, 700);
}

void TfrmSindicatoFuncionarioCad::montaDetalhes()
{
    // Declares one nested set twice under the same name, as a field of tab and as a detail of the
    // provider, joined on ID_SINDICATOS. The names must match, since tab.detail() below looks the
    // sets up by them. The provider's address is returned for settings that only one detail needs.
    auto detalhe = [this](const char* nome, const QString& sql, const char* tabela, const char* chaves) {
        tab.addDataSetField(s(nome));
        vcl::DataSetProvider& p = DataSetProvider.addDetail(s(nome), s("ID_SINDICATOS"), s("ID_SINDICATOS"));
        p.setSelectSql(sql);
        p.setUpdateTable(s(tabela));
        p.setKeyFields(s(chaves));
        return &p;
    };
    detalhe("SIND_FUNCIONARIOS", s("select * from fp_sind_funcionarios where id_sindicatos = :ID_SINDICATOS"),
            "FP_SIND_FUNCIONARIOS", "ID_SINDICATOS");
    vcl::DataSetProvider* maior = detalhe(
        "MAIOR_REMUN",
        s("select id_sindicatos, id_evento, codigo_evento, descricao_evento from sindicato_maior_remun_view "
          "where id_sindicatos = :ID_SINDICATOS order by codigo_evento"),
        "FP_SIND_MAIOR_REMUN", "ID_SINDICATOS;ID_EVENTO");
    // Read through the view: the two key columns are the table's, the event's code and name are not.
    maior->setFieldFlags(s("ID_SINDICATOS"), {true, true, true});
    maior->setFieldFlags(s("ID_EVENTO"), {true, true, true});
    // The left join keeps a stability row whose ID_HELP_AFAST finds nothing in ge_help; its code
    // and description then come out null. The description is cut to 80 characters.
    detalhe("ESTABILIDADE",
            s("select e.id_sindicatos, e.data, e.id_help_afast, e.dias_estabilidade, h.codigo as codigo_afast, "
              "cast(substring(h.descricao from 1 for 80) as varchar(80)) as descricao_afast "
              "from fp_sind_estabilidade e left join ge_help h on h.id = e.id_help_afast "
              "where e.id_sindicatos = :ID_SINDICATOS order by e.data"),
            "FP_SIND_ESTABILIDADE", "ID_SINDICATOS;DATA;ID_HELP_AFAST");
    cdsSindFuncionarios = &tab.detail(s("SIND_FUNCIONARIOS"));
    cdsMaiorRemuneracao = &tab.detail(s("MAIOR_REMUN"));
    cdsEstabilidade = &tab.detail(s("ESTABILIDADE"));

    // A duplicate is refused in memory, before anything reaches the database.
    tab.afterOpen = [this](vcl::RecordSet&) {
        // The index is dropped before it is added because this handler runs again at later
        // openings and reuses the name chave_idx. With the stability key, the same afastamento may
        // appear under two dates, but not twice under one date.
        auto indice = [](vcl::RecordSet* linhas, const char* campos) {
            if (!linhas->isActive())
                return;
            linhas->deleteIndex(s("chave_idx"));
            linhas->addIndex({.name = s("chave_idx"), .fields = s(campos).split(QLatin1Char(';')), .unique = true, .descFields = {}});
        };
        indice(cdsMaiorRemuneracao, "ID_SINDICATOS;ID_EVENTO");
        indice(cdsEstabilidade, "ID_SINDICATOS;DATA;ID_HELP_AFAST");
        const std::pair<const char*, const char*> maior[] = {{"CODIGO_EVENTO", "Código"},
                                                             {"DESCRICAO_EVENTO", "Descrição do Evento"}};
        const std::pair<const char*, const char*> estab[] = {{"DATA", "Data Validade"},
                                                             {"DIAS_ESTABILIDADE", "Dias Estabilidade"},
                                                             {"CODIGO_AFAST", "Cód.Afast"},
                                                             {"DESCRICAO_AFAST", "Descrição Afastamento"}};
        // Hides every field first and then shows the listed ones, so that id columns stay in the
        // set, where the keys need them, without appearing in the grid. A column added to a select
        // stays hidden until it is listed here.
        auto colunas = [](vcl::RecordSet* linhas, const auto& lista) {
            if (!linhas->isActive())
                return;
            for (int i = 0; i < linhas->fieldCount(); ++i)
                linhas->field(i).setVisible(false);
            for (const auto& [campo, titulo] : lista) {
                vcl::Field& f = linhas->fieldByName(s(campo));
                f.setVisible(true);
                f.setDisplayLabel(s(titulo));
            }
        };
        colunas(cdsMaiorRemuneracao, maior);
        colunas(cdsEstabilidade, estab);
    };
}

void TfrmSindicatoFuncionarioCad::montaTela()
{
    PageControl = new QTabWidget(pnlCampos);
    tbsDadosCadastrais = new QWidget;
    tbsMaiorRemuneracao = new QWidget;
    tbsEstabilidade = new QWidget;
    PageControl->addTab(tbsDadosCadastrais, s("&Dados Cadastrais"));
    PageControl->addTab(tbsMaiorRemuneracao, s("&Maior Remuneração"));
    PageControl->addTab(tbsEstabilidade, s("&Estabilidade"));
    // removeItem takes the base's rows out of the form's layout but leaves their parent set, and
    // Qt does not accept a layout that still has a parent. Both steps must therefore come before
    // addLayout puts the rows on the first page.
    layoutCampos()->removeItem(registro());
    registro()->setParent(nullptr);
    auto* dados = new QVBoxLayout(tbsDadosCadastrais);
    dados->addLayout(registro());
    layoutCampos()->addWidget(PageControl, 1);

    auto* baixo = new QHBoxLayout;
    auto* grpMeses = new QGroupBox(s(" Meses para Média "), tbsDadosCadastrais);
    auto* grade = new QGridLayout(grpMeses);
    for (int c = 0; c < 4; ++c)
        grade->addWidget(new QLabel(QString::number(c + 1), grpMeses), 0, c + 1, Qt::AlignCenter);
    TMontador mesesMedia(grpMeses, nullptr, cdsSindFuncionarios);  // laid in the grid of months
    for (int l = 0; l < 5; ++l) {
        grade->addWidget(new QLabel(s(LinhasMeses[l][1]), grpMeses), l + 1, 0);
        for (int c = 0; c < 4; ++c) {
            // Row 2, column 0 gives MES_MED_13_1: the key comes from LinhasMeses and the count is
            // numbered from 1. The object name is the same text after "dbedt".
            const QString campo = QStringLiteral("MES_MED_%1_%2").arg(QString::fromLatin1(LinhasMeses[l][0])).arg(c + 1);
            auto* e = Largura(mesesMedia.edit(nullptr, campo, 3, QString(), false), 40);
            e->setObjectName(QStringLiteral("dbedt") + campo);
            e->setAlignment(Qt::AlignRight);
            // Limits the typing to an optional minus and two digits, which still lets through an
            // empty text, a lone "-", "45" or "-3". mesExit and bbtnOkClick hold the value to 0 to
            // 12.
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,2}")), e));
            connect(e, &vcl::MaskEdit::onExit, this, Protegido(this, [this, e](QWidget* p) { mesExit(e, p); }));
            dbedtMeses[size_t(l)][size_t(c)] = e;
            grade->addWidget(e, l + 1, c + 1);
        }
    }
    baixo->addWidget(grpMeses);

    auto* grpOutros = new QGroupBox(s(" Outros "), tbsDadosCadastrais);
    auto* outros = new QFormLayout(grpOutros);
    TMontador o(grpOutros, outros, cdsSindFuncionarios);
    auto combo = [&o](const char* nome, const char* campo, const QStringList& itens, const QStringList& valores) {
        return o.combo(nome, campo, itens, valores);
    };
    const QStringList medias{s("1 - Período aquisitivo"), s("2 - Últimos meses")};
    dbcboMesDissidio = combo("dbcboMesDissidio", "MES_DISSIDIO", meses(), valoresMeses());
    // The contribution month alone has a blank choice, stored as "00", so a union may go without
    // one. The blank is put in front of both lists to keep captions and values aligned.
    dbcboMesContribuicao = combo("dbcboMesContribuicao", "MES_CONTRIB_SINDICAL", QStringList{QString()} + meses(),
                                 QStringList{s("00")} + valoresMeses());
    dbcboMediasFerias = combo("dbcboMediasFerias", "PERMEDFER", medias, {s("1"), s("2")});
    dbcboMediasComissao = combo("dbcboMediasComissao", "PERMEDCOM", medias, {s("1"), s("2")});
    outros->addRow(s("Mês do Dissídio"), dbcboMesDissidio);
    outros->addRow(s("Mês Contribuição Sindical"), dbcboMesContribuicao);
    outros->addRow(s("Médias Variáveis Férias"), dbcboMediasFerias);
    outros->addRow(s("Médias Período Comissão"), dbcboMediasComissao);
    baixo->addWidget(grpOutros, 1);
    dados->addLayout(baixo);
    dados->addStretch();

    // Builds a page with a grid over a button bar. The grid pointer and the buttons are handed
    // back through the arguments, so both calls must come before the connects below. The event
    // filter on the grid is what brings its keys to eventFilter.
    auto pagina = [this](QWidget* p, vcl::RecordSet* linhas, const char* nomeGrade, vcl::DBGrid*& grade,
                         std::initializer_list<std::pair<QPushButton**, const char*>> botoes) {
        auto* l = new QVBoxLayout(p);
        grade = new vcl::DBGrid(p);
        grade->setObjectName(s(nomeGrade));
        grade->setDataSet(linhas);
        grade->installEventFilter(this);
        l->addWidget(grade, 1);
        auto* barra = new QHBoxLayout;
        barra->addStretch();
        for (const auto& [botao, texto] : botoes) {
            *botao = new QPushButton(s(texto), p);
            barra->addWidget(*botao);
        }
        l->addLayout(barra);
    };
    pagina(tbsMaiorRemuneracao, cdsMaiorRemuneracao, "dbgrdMaiorRemuneracao", dbgrdMaiorRemuneracao,
           {{&bbtnAdicionarMR, "&Adicionar"}, {&bbtnExcluirMR, "E&xcluir"}});
    pagina(tbsEstabilidade, cdsEstabilidade, "dbgrdEstabilidade", dbgrdEstabilidade,
           {{&bbtnAdicionarEst, "&Adicionar"}, {&bbtnAlterarEst, "Al&terar"}, {&bbtnExcluirEst, "E&xcluir"}});
    connect(bbtnAdicionarMR, &QPushButton::clicked, this, Protegido(this, [this] { bbtnAdicionarMRClick(); }));
    connect(bbtnExcluirMR, &QPushButton::clicked, this, Protegido(this, [this] { bbtnExcluirMRClick(); }));
    connect(bbtnAdicionarEst, &QPushButton::clicked, this, Protegido(this, [this] { bbtnAdicionarEstClick(); }));
    connect(bbtnAlterarEst, &QPushButton::clicked, this, Protegido(this, [this] { bbtnAlterarEstClick(); }));
    connect(bbtnExcluirEst, &QPushButton::clicked, this, Protegido(this, [this] { bbtnExcluirEstClick(); }));
    connect(dbgrdEstabilidade, &QAbstractItemView::doubleClicked, this, Protegido(this, [this] { bbtnAlterarEstClick(); }));

    // The indexes follow the addTab order above: 1 is the largest remuneration and 2 the
    // stability. Inserting a tab before them would send the focus to the wrong button.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            bbtnAdicionarMR->setFocus();
        else if (i == 2)
            bbtnAdicionarEst->setFocus();
        else
            setWindowTitle(Titulo + s(" - [Dados Cadastrais]"));
    });
    // Enter in the telephone goes to the first count; in the commission averages, to the events.
    dbedtTelefone->installEventFilter(this);
    dbcboMediasComissao->installEventFilter(this);
}

// Returning true ends the key here, so the control does not handle it as well; whatever is not
// matched goes on to the base form. The filter sees only the objects it was installed on in
// montaTela, besides those the base watches.
bool TfrmSindicatoFuncionarioCad::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        if (enter && objeto == dbedtTelefone) {
            dbedtMeses[0][0]->setFocus();
            return true;
        }
        if (enter && objeto == dbcboMediasComissao) {
            PageControl->setCurrentWidget(tbsMaiorRemuneracao);
            bbtnAdicionarMR->setFocus();
            return true;
        }
        if (objeto == dbgrdMaiorRemuneracao && (tecla == Qt::Key_Insert || tecla == Qt::Key_Delete)) {
            tecla == Qt::Key_Insert ? bbtnAdicionarMRClick() : bbtnExcluirMRClick();
            return true;
        }
        // Enter changes the current period here. The events grid has no such case because its
        // lines can only be added or removed.
        if (objeto == dbgrdEstabilidade && (enter || tecla == Qt::Key_Insert || tecla == Qt::Key_Delete)) {
            if (enter)
                bbtnAlterarEstClick();
            else if (tecla == Qt::Key_Insert)
                bbtnAdicionarEstClick();
            else
                bbtnExcluirEstClick();
            return true;
        }
    }
    return TfrmSindicatoCad::eventFilter(objeto, evento);
}

void TfrmSindicatoFuncionarioCad::DefineBancoDadosAuxiliar(vcl::Database&)
{
    // The union's id is drawn inside the apply, on the transaction the form was given: nothing
    // else of the form reads the database on its own.
}

QString TfrmSindicatoFuncionarioCad::Cabecalho() const
{
    return tab.fieldByName(s("CODIGO")).asString() + s(" - ") + tab.fieldByName(s("NOME")).asString();
}

void TfrmSindicatoFuncionarioCad::tabAfterInsert()
{
    TfrmSindicatoCad::tabAfterInsert();
    // A provisional id: being below 1, it is replaced by a drawn one when beforeUpdateRecord meets
    // the insert.
    tab.fieldByName(s("ID_SINDICATOS")).setValue(qint64(-1));
    AnexaConfiguracao();
    dbedtCodigo->setEnabled(true);
    // An insert can happen before the form is on screen, and then the focus is left alone.
    if (isVisible())
        dbedtCodigo->setFocus();
}

// Acts only when the settings set is in browse state, so calling it again during an edit changes
// nothing. An existing row goes into edit; an empty set gets a new row, which keeps the union to
// one settings row.
void TfrmSindicatoFuncionarioCad::AnexaConfiguracao()
{
    vcl::RecordSet& f = *cdsSindFuncionarios;
    if (!f.isActive() || f.state() != vcl::DataSetState::Browse)
        return;
    if (!f.isEmpty()) {
        f.edit();
        return;
    }
    f.append();
    // Five keys by four counts put 0 in twenty fields, MES_MED_FER_1 to MES_MED_AVIND_4. The
    // combos' fields are not filled here, and ChecaCampos asks for three of them.
    for (const char* const* linha : LinhasMeses)
        for (int c = 1; c <= 4; ++c)
            f.fieldByName(QStringLiteral("MES_MED_%1_%2").arg(QString::fromLatin1(linha[0])).arg(c)).setValue(0);
}

void TfrmSindicatoFuncionarioCad::FormShow()
{
    TfrmSindicatoCad::FormShow();
    AnexaConfiguracao();
    PageControl->setCurrentWidget(tbsDadosCadastrais);
    // Set after the page change, whose handler may just have put the longer title with the page's
    // name.
    setWindowTitle(Titulo);
    if (bEstabilidade) {
        // Cleared as soon as it is read, so that the next opening starts on the registry page
        // again.
        bEstabilidade = false;
        PageControl->setCurrentWidget(tbsEstabilidade);
        dbgrdEstabilidade->setFocus();
    }
}

void TfrmSindicatoFuncionarioCad::CodigoCarregado()
{
    TfrmSindicatoCad::CodigoCarregado();
    // The settings row must be in edit state for the union now in the form, or its counts and
    // combos could not be changed. The focus then goes on to the name, as the code is settled.
    AnexaConfiguracao();
    AtualizaModo();
    PageControl->setCurrentWidget(tbsDadosCadastrais);
    dbedtNome->setFocus();
}

// Runs when a count loses the focus to proximo. Nothing is checked on the way to Cancel, so a
// wrong count cannot hold the user in the form, nor while the settings row is not being edited.
void TfrmSindicatoFuncionarioCad::mesExit(vcl::DBEdit* edit, QWidget* proximo)
{
    if (proximo == bbtnCancela || cdsSindFuncionarios->state() == vcl::DataSetState::Browse
        || !cdsSindFuncionarios->isActive())
        return;
    vcl::Field* campo = edit->link()->field();
    const QString texto = edit->text().trimmed();
    // An emptied count is stored as 0 instead of staying null, and so is a lone minus sign.
    if (texto.isEmpty() || texto == QLatin1String("-")) {
        if (campo)
            campo->setValue(0);
        return;
    }
    const int meses = texto.toInt();
    // 0 and 12 pass; 13 or -1 brings the message and the focus back to the same edit.
    if (meses < 0 || meses > 12) {
        MsgAviso(s("Número do mês deve estar entre \"0\" e \"12\", corrigir !"), this);
        edit->setFocus();
    }
}

bool TfrmSindicatoFuncionarioCad::bbtnOkClick()
{
    // The counts are checked when each edit is left; one still out of range stops here too.
    for (const auto& linha : dbedtMeses)
        for (vcl::DBEdit* e : linha) {
            // An empty text converts to 0 and passes, so only a typed number outside 0 to 12 stops
            // the save.
            const int n = e->text().trimmed().toInt();
            if (n < 0 || n > 12) {
                PageControl->setCurrentWidget(tbsDadosCadastrais);
                MsgAviso(s("Número do mês deve estar entre \"0\" e \"12\", corrigir !"), this);
                e->setFocus();
                return false;
            }
        }
    // The settings row must exist before the save, so it is appended here if still missing.
    // checkBrowseMode then ends its edit, so that what was typed is in the set when Grava runs.
    AnexaConfiguracao();
    cdsSindFuncionarios->checkBrowseMode();
    const bool salvo = Grava(PageControl, 0);
    // After a failed save the form stays open with the record, and the settings row, which left
    // edit state above, has to return to it before the user can correct anything.
    if (!salvo) {
        AnexaConfiguracao();
        AtualizaModo();
    }
    // The city is emptied whatever the outcome; after a failure it is filled again from the record
    // still in the form.
    LimpaCidade();
    if (!salvo)
        PreencheCidade();
    return salvo;
}

// Adds to the base's errors the three choices that must be made, each with its page, 0, and the
// control concerned. The contribution month is not asked for, since its blank entry is a valid
// choice.
void TfrmSindicatoFuncionarioCad::ChecaCampos(TErrosBotaoOk& erros)
{
    TfrmSindicatoCad::ChecaCampos(erros);
    const std::pair<vcl::DBComboBox*, const char*> escolhas[] = {{dbcboMesDissidio, "Mês do Dissídio."},
                                                                 {dbcboMediasFerias, "Médias Variáveis Férias."},
                                                                 {dbcboMediasComissao, "Médias Período Comissão."}};
    for (const auto& [combo, rotulo] : escolhas)
        if (combo->value().trimmed().isEmpty())
            SetaErroBotaoOk(erros, s(rotulo), 0, combo);
}

// When the base refuses the close, the user is taken back to the first page, on a new record to
// the code or, if that is disabled, to the name. The settings row then returns to edit state.
bool TfrmSindicatoFuncionarioCad::FormCloseQuery()
{
    if (TfrmSindicatoCad::FormCloseQuery())
        return true;
    PageControl->setCurrentWidget(tbsDadosCadastrais);
    if (emInclusao())
        (dbedtCodigo->isEnabled() ? static_cast<QWidget*>(dbedtCodigo) : dbedtNome)->setFocus();
    AnexaConfiguracao();
    return false;
}

void TfrmSindicatoFuncionarioCad::bbtnAdicionarMRClick()
{
    if (!tab.isActive())
        return;
    TfrmMaiorRemuneracao dlg(this);
    dlg.exec();
}

// Shared by both grids. No is the default answer, so a stray Enter deletes nothing.
void TfrmSindicatoFuncionarioCad::excluiLinha(vcl::RecordSet* linhas)
{
    if (!linhas->isActive() || linhas->isEmpty())
        return;
    if (MessageBox(s("Deseja realmente excluir este registro ?"), ApplicationTitle(), TMsgIcone::Pergunta, mbYes | mbNo,
                   mbNo, this)
        != mbYes)
        return;
    // The union goes into edit state before its nested line is removed, as the line is part of the
    // union's record. The table itself changes only when the form is saved.
    if (tab.state() == vcl::DataSetState::Browse)
        tab.edit();
    linhas->remove();
}

void TfrmSindicatoFuncionarioCad::bbtnExcluirMRClick() { excluiLinha(cdsMaiorRemuneracao); }

void TfrmSindicatoFuncionarioCad::abreEstabilidade(bool novo)
{
    TfrmSindicatoEstabilidadeCadDlgAux dlg(this);
    // Prepara has to come before exec: it tells the dialog which form it serves and whether it
    // adds a period or changes the current one.
    dlg.Prepara(this, novo);
    dlg.exec();
}

void TfrmSindicatoFuncionarioCad::bbtnAdicionarEstClick()
{
    if (!tab.isActive())
        return;
    abreEstabilidade(true);
}

void TfrmSindicatoFuncionarioCad::bbtnAlterarEstClick()
{
    // The button, a double click and Enter in the grid all arrive here, so the test for an empty
    // grid covers the three.
    if (!cdsEstabilidade->isActive() || cdsEstabilidade->isEmpty()) {
        MsgInformacao(s("Não há registros para serem alterados !"), this);
        return;
    }
    abreEstabilidade(false);
}

void TfrmSindicatoFuncionarioCad::bbtnExcluirEstClick() { excluiLinha(cdsEstabilidade); }
