/*
 * Shows one employee's acquisition periods as a two-level tree, with the enjoyments below their
 * period, and creates, edits and deletes both in the database. The code here reads IDFuncionario
 * and Folha but does not set them, so the opener provides them and calls Carrega to fill the tree.
 * The handlers take database ids from the data stored on the rows; after a change RecarregaFocando
 * rebuilds the whole tree, so row pointers do not outlive an operation. A new enjoyment goes
 * through btnPagarFeriasClick, with NovoPeriodoAquisitivo when a period is needed, to EditGozo,
 * which runs the calculation's screen and its store. Other users may work on the same employee, so
 * the writes check the database again instead of relying on the tree.
 */
#include "screens/UnitLancamentoFeriasPeriodoAquisitivo.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <optional>

#include "Mensagens.h"
#include "calculo/UnitCritica.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "engine/UnitCalculos.h"
#include "engine/UnitFolha.h"
#include "engine/UnitFuncionario.h"
#include "forms/UnitCursorEspera.h"
#include "forms/UnitFuncoesForm.h"
#include "screens/UnitLancamentoFeriasEventoCon.h"
#include "screens/UnitLancamentoFeriasPeriodoAquisitivoCAD.h"
#include "calculo/Unitclasseerros.h"
#include "engine/UnitFontesCalculo.h"

namespace {

// The literals carry accents, so they are decoded as UTF-8 before they reach a widget or a
// message.
QString s(const char* t) { return QString::fromUtf8(t); }

// The id's table depends on the row: on a top-level row it is the period's, on a child row the
// enjoyment's. Test PapelGozo before using it.
constexpr int PapelID = Qt::UserRole;
constexpr int PapelGozo = Qt::UserRole + 1;  // true on an enjoyment's row
// Set on enjoyment rows only, so that an enjoyment can be opened without going through its parent
// row.
constexpr int PapelIDFerias = Qt::UserRole + 2;
constexpr int PapelSequencia = Qt::UserRole + 3;
// Kept as a date, because the column's text starts with the day and would sort 05/12 before 10/01
// of the same year.
constexpr int PapelInicio = Qt::UserRole + 4;

// What EditGozo returns besides the dialog's results.
constexpr int mrOk = 1;
// Nothing was stored. btnPagarFeriasClick takes this as the sign to remove a period it has just
// created.
constexpr int mrCancel = 2;
// The period has no days left for a new enjoyment; btnPagarFeriasClick answers it by creating the
// next period.
constexpr int mrAbort = 3;

// An invalid date, such as a null column read as one, gives an empty text instead of a malformed
// date.
QString textoData(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// Reads the query to its end, one line for each payment, such as "  - X (complemento) Ref:
// 01/2026". An empty result means there were no rows, which is what both callers test. The query
// must be open and give PAGAMENTO, COMPLEMENTO and DATAREF, hence the column aliases in
// btnExcluirGozoClick. A query passed here is used up and cannot be listed again.
QString dependencias(vcl::Query& q)
{
    QString lista;
    while (q.next()) {
        lista += QStringLiteral("  - ") + q.asString(QStringLiteral("PAGAMENTO"));
        if (q.asString(QStringLiteral("COMPLEMENTO")) == QLatin1String("S"))
            lista += s(" (complemento)");
        lista += s(" Ref: ") + q.asDate(QStringLiteral("DATAREF")).toString(QStringLiteral("MM/yyyy")) + QLatin1Char('\r');
    }
    return lista;
}

}  // namespace

// Builds the widgets and their connections only: the tree stays empty until Carrega runs, and the
// five action buttons get their captions in FormShow.
TfrmLancamentoFeriasPeriodoAquisitivo::TfrmLancamentoFeriasPeriodoAquisitivo(QWidget* parent) : TFormPadrao(parent)
{
    setObjectName(QStringLiteral("frmLancamentoFeriasPeriodoAquisitivo"));
    setWindowTitle(s("Períodos Aquisitivos"));
    resize(760, 480);
    auto* v = new QVBoxLayout(this);
    lblFuncionario = new QLabel(this);
    lblFuncionario->setObjectName(QStringLiteral("lblFuncionario"));
    QFont negrito = lblFuncionario->font();
    negrito.setBold(true);
    lblFuncionario->setFont(negrito);
    v->addWidget(lblFuncionario);

    auto* h = new QHBoxLayout;
    v->addLayout(h);
    cxGrid = new QTreeWidget(this);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    cxGrid->setColumnCount(5);
    cxGrid->setHeaderLabels({s("Período de gozo"), s("Dias pagos"), s("Médias"), s("Abono pecuniário"), s("Parcela 13º")});
    cxGrid->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    cxGrid->header()->setStretchLastSection(false);
    // Sends the tree's key presses through eventFilter first, which holds back the Delete key.
    cxGrid->installEventFilter(this);
    h->addWidget(cxGrid, 1);

    auto* botoes = new QVBoxLayout;
    h->addLayout(botoes);
    // Takes the pointer by reference, so the member itself receives the new button; the handlers
    // and atualizaBotoes use it afterwards.
    const auto botao = [&](QPushButton*& b, const char* nome) {
        b = new QPushButton(this);
        b->setObjectName(QLatin1String(nome));
        b->setMinimumHeight(44);
        botoes->addWidget(b);
    };
    botao(btnNovoPeriodo, "btnNovoPeriodo");
    botao(btnExcluirPeriodo, "btnExcluirPeriodo");
    botao(btnEditarGozo, "btnEditarGozo");
    botao(btnExcluirGozo, "btnExcluirGozo");
    botao(btnPagarFerias, "btnPagarFerias");
    botoes->addStretch();
    bbtnFechar = new QPushButton(s("&Fechar"), this);
    bbtnFechar->setObjectName(QStringLiteral("bbtnFechar"));
    botoes->addWidget(bbtnFechar);

    // Both buttons run the same handler: the balance of the last period, and not the button
    // pressed, decides whether a new period is created.
    ConectaBotao(btnNovoPeriodo, [this] { btnPagarFeriasClick(); });
    ConectaBotao(btnPagarFerias, [this] { btnPagarFeriasClick(); });
    ConectaBotao(btnExcluirPeriodo, [this] { btnExcluirPeriodoClick(); });
    ConectaBotao(btnEditarGozo, [this] { btnEditarGozoClick(); });
    ConectaBotao(btnExcluirGozo, [this] { btnExcluirGozoClick(); });
    ConectaBotao(bbtnFechar, [this] { close(); });
    // A double click on an enjoyment edits it; on a period's row it starts a new enjoyment, which
    // goes to the last period of the tree and not necessarily to the row clicked.
    connect(cxGrid, &QTreeWidget::itemDoubleClicked, this, Protegido(this, [this](QTreeWidgetItem* item, int) {
                if (item && item->data(0, PapelGozo).toBool())
                    btnEditarGozoClick();
                else
                    btnPagarFeriasClick();
            }));
    connect(cxGrid, &QTreeWidget::currentItemChanged, this, [this] { atualizaBotoes(); });
}

void TfrmLancamentoFeriasPeriodoAquisitivo::FormShow()
{
    btnNovoPeriodo->setText(s("Novo Período\nAquisitivo"));
    btnExcluirPeriodo->setText(s("Excluir Período\nAquisitivo"));
    btnEditarGozo->setText(s("Editar Gozo"));
    btnExcluirGozo->setText(s("Excluir Gozo"));
    btnPagarFerias->setText(s("Novo Gozo"));
    cxGrid->setFocus();
}

// Rebuilds the tree in two passes within one read-only transaction: first the periods, indexed by
// id, then the enjoyments, hung on the period they belong to. Item pointers taken before this call
// are dangling after it, because the clear deletes the rows.
void TfrmLancamentoFeriasPeriodoAquisitivo::Carrega()
{
    cxGrid->clear();
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    // The order by the period's start matters beyond display: btnPagarFeriasClick takes the last
    // top-level row as the latest period.
    vcl::Query periodos(tr, QStringLiteral("select id, id_func_sade, periodo_aquis_ini, periodo_aquis_fim, falta_no_periodo, "
                                           "desconta_faltas, abono_pecuniario from fp_funcionario_sade_ferias where "
                                           "id_func_sade = :IDFUNC order by periodo_aquis_ini"));
    periodos.setParam(QStringLiteral("IDFUNC"), IDFuncionario);
    periodos.open();
    QHash<qint64, QTreeWidgetItem*> porId;
    while (periodos.next()) {
        auto* item = new QTreeWidgetItem(cxGrid);
        const qint64 id = periodos.asInt64(QStringLiteral("ID"));
        QString texto = s("Período aquisitivo: ") + textoData(periodos.asDate(QStringLiteral("PERIODO_AQUIS_INI"))) +
                        QStringLiteral(" - ") + textoData(periodos.asDate(QStringLiteral("PERIODO_AQUIS_FIM")));
        if (periodos.asString(QStringLiteral("DESCONTA_FALTAS")) == QLatin1String("S"))
            texto += QStringLiteral("    ") + s("Desconto de ") +
                     periodos.asCurrency(QStringLiteral("FALTA_NO_PERIODO")).toString() + s(" faltas.");
        item->setText(0, texto);
        // Works only on an item already in a tree, which holds here because the item was
        // constructed with cxGrid as its parent.
        item->setFirstColumnSpanned(true);
        item->setData(0, PapelID, id);
        item->setData(0, PapelGozo, false);
        porId.insert(id, item);
    }
    // The left join also returns one row with a null g.id for a period without enjoyments; the
    // loop skips it.
    vcl::Query gozos(tr, QStringLiteral("select g.id, g.id_ferias, g.gozo_ini, g.gozo_fim, g.dias_pagos, g.media_calcular, "
                                        "g.media_discriminar, g.abono_pecuniario, g.parcela_13, g.coletiva, "
                                        "g.coletiva_tipo_lic_remun, g.sequencia_gozo, g.ativo from  FP_FUNCIONARIO_SADE_FERIAS "
                                        "f LEFT JOIN fp_func_sade_ferias_gozo g ON (g.id_ferias = f.id) where f.id_func_sade "
                                        "= :IDFUNC order by g.sequencia_gozo"));
    gozos.setParam(QStringLiteral("IDFUNC"), IDFuncionario);
    gozos.open();
    while (gozos.next()) {
        if (gozos.isNull(QStringLiteral("ID")))
            continue;  // a period without enjoyments
        // value gives a null pointer for an id that the first pass did not read, and such an
        // enjoyment is left out rather than hung on a wrong period.
        QTreeWidgetItem* pai = porId.value(gozos.asInt64(QStringLiteral("ID_FERIAS")));
        if (!pai)
            continue;
        auto* item = new QTreeWidgetItem(pai);
        item->setText(0, textoData(gozos.asDate(QStringLiteral("GOZO_INI"))) + QStringLiteral(" - ") +
                             textoData(gozos.asDate(QStringLiteral("GOZO_FIM"))));
        // A null number of days shows as blank, which keeps it apart from a stored zero, shown as
        // "0,0".
        item->setText(1, gozos.isNull(QStringLiteral("DIAS_PAGOS")) ? QString()
                                                                    : QLocale(QLocale::Portuguese, QLocale::Brazil)
                                                                          .toString(gozos.asCurrency(QStringLiteral("DIAS_PAGOS")).toDouble(), 'f', 1));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        // The check state makes the box appear, and removing the user-checkable flag keeps a click
        // from changing it: the boxes only show what is stored. Anything other than "S", null
        // included, shows unchecked.
        const auto marca = [&](int coluna, const char* campo) {
            item->setCheckState(coluna, gozos.asString(QLatin1String(campo)) == QLatin1String("S") ? Qt::Checked : Qt::Unchecked);
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        };
        marca(2, "MEDIA_CALCULAR");
        marca(3, "ABONO_PECUNIARIO");
        marca(4, "PARCELA_13");
        item->setData(0, PapelID, gozos.asInt64(QStringLiteral("ID")));
        item->setData(0, PapelGozo, true);
        item->setData(0, PapelInicio, gozos.asDate(QStringLiteral("GOZO_INI")));
        item->setData(0, PapelIDFerias, gozos.asInt64(QStringLiteral("ID_FERIAS")));
        // A null sequence counts as 1, the same rule as the coalesce in btnExcluirGozoClick; the
        // two must agree for an enjoyment to find its own movement.
        item->setData(0, PapelSequencia,
                      gozos.isNull(QStringLiteral("SEQUENCIA_GOZO")) ? 1 : int(gozos.asInt64(QStringLiteral("SEQUENCIA_GOZO"))));
    }
    // the enjoyments of a period in their date order
    for (int i = 0; i < cxGrid->topLevelItemCount(); ++i) {
        QTreeWidgetItem* periodo = cxGrid->topLevelItem(i);
        // The children are detached, sorted and put back as a list. The sort is stable, so
        // enjoyments starting on the same day keep the sequence order the query gave them.
        QList<QTreeWidgetItem*> filhos = periodo->takeChildren();
        std::stable_sort(filhos.begin(), filhos.end(), [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
            return a->data(0, PapelInicio).toDate() < b->data(0, PapelInicio).toDate();
        });
        periodo->addChildren(filhos);
    }
    // Comes after the children are put back, since rows have to be in the tree to be expanded.
    cxGrid->expandAll();
    cxGrid->resizeColumnToContents(1);
    for (int c = 2; c < 5; ++c)
        cxGrid->resizeColumnToContents(c);
    if (cxGrid->topLevelItemCount() > 0) {
        QTreeWidgetItem* ultimo = cxGrid->topLevelItem(cxGrid->topLevelItemCount() - 1);
        // The starting selection is the last enjoyment of the last period, or the period itself
        // when it has none.
        cxGrid->setCurrentItem(ultimo->childCount() > 0 ? ultimo->child(ultimo->childCount() - 1) : ultimo);
    }
    // Needed even though a change of current row already updates the buttons: in an empty tree no
    // row becomes current, and the buttons must still be disabled.
    atualizaBotoes();
}

// Editing and deleting an enjoyment need an enjoyment's row, deleting a period needs a period's
// row, and with no current row all three are disabled. The handlers test the row again, because a
// double click reaches them without the button.
void TfrmLancamentoFeriasPeriodoAquisitivo::atualizaBotoes()
{
    const QTreeWidgetItem* item = cxGrid->currentItem();
    const bool gozo = item && item->data(0, PapelGozo).toBool();
    btnEditarGozo->setEnabled(gozo);
    btnExcluirGozo->setEnabled(gozo);
    btnExcluirPeriodo->setEnabled(item && !gozo);
}

// Reloads and puts the selection back by position. With a null pai the choice made by Carrega
// stands. With a pai and an indice of -1, or one beyond the children now present, the period is
// selected: indice 1 in a period left with one enjoyment selects the period's row.
void TfrmLancamentoFeriasPeriodoAquisitivo::RecarregaFocando(int indice, QTreeWidgetItem* pai)
{
    // The position has to be taken before Carrega, which deletes the item pai points to.
    const int periodo = pai ? cxGrid->indexOfTopLevelItem(pai) : -1;
    Carrega();
    QTreeWidgetItem* alvo = nullptr;
    if (periodo >= 0 && periodo < cxGrid->topLevelItemCount()) {
        QTreeWidgetItem* p = cxGrid->topLevelItem(periodo);
        alvo = indice >= 0 && indice < p->childCount() ? p->child(indice) : p;
    }
    if (alvo)
        cxGrid->setCurrentItem(alvo);
}

// Gives the number after the highest stored one, so gaps left by deletions are not filled: with 1
// and 3 stored the next is 4. It is 1 when the maximum is null, as in a period without enjoyments.
int TfrmLancamentoFeriasPeriodoAquisitivo::ProximaSequenciaGozo(qint64 IDFerias)
{
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    const QVariant maior = vcl::selectValue(
        tr, QStringLiteral("select max(SEQUENCIA_GOZO) from FP_FUNC_SADE_FERIAS_GOZO where ID_FERIAS = :ID_FERIAS"),
        {{QStringLiteral("ID_FERIAS"), IDFerias}});
    return maior.isNull() ? 1 : maior.toInt() + 1;
}

// Proposes the next period, lets the clerk adjust it and stores it. Returns the new period's id,
// or -1 when the clerk cancels, the database refuses to propose a period, or another user has
// already stored one that collides. Other refusals return to the same dialog with the typed values
// still in it.
qint64 TfrmLancamentoFeriasPeriodoAquisitivo::NovoPeriodoAquisitivo()
{
    QDate inicio, fim;
    double faltas = 0;
    try {
        vcl::Transaction tr(GlobalDataModule.IBGeral);
        tr.setReadOnly(true);
        vcl::Query q(tr, QStringLiteral("select INICIO,FIM,FALTAS from GET_NOVO_PERIODO_AQUISITIVO(:ID)"));
        q.setParam(QStringLiteral("ID"), IDFuncionario);
        q.open();
        if (q.next()) {
            inicio = q.asDate(QStringLiteral("INICIO"));
            fim = q.asDate(QStringLiteral("FIM"));
            faltas = q.asCurrency(QStringLiteral("FALTAS")).toDouble();
        }
    } catch (const vcl::UserExceptionError& e) {
        // the reason follows the exception's first line when the server sends its name before it
        QString motivo = e.message();
        // Drops the first line of the message. For "ERRO_X\r\nSem saldo" the break is found at 6,
        // mid(7) gives "\nSem saldo" and trimmed leaves "Sem saldo". A message without a line
        // break is shown whole.
        const int quebra = motivo.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
        if (quebra >= 0)
            motivo = motivo.mid(quebra + 1).trimmed();
        MessageBox(s("Não é possivel estabelecer um novo periodo aquisitivo.\r") + motivo, s("Erro"), TMsgIcone::Erro,
                   mbOK, mbOK, this);
        return -1;
    }

    // Declared outside the loop so that a refused period comes back with what the clerk typed.
    TfrmLancamentoFeriasPeriodoAquisitivoCAD dialogo(this);
    dialogo.PERIODO_AQUIS_INI->setDate(inicio);
    dialogo.PERIODO_AQUIS_FIM->setDate(fim);
    dialogo.DESCONTA_FALTAS->setChecked(false);
    dialogo.setFaltas(faltas);
    for (;;) {
        if (dialogo.exec() != QDialog::Accepted)
            return -1;
        try {
            // A new transaction for each attempt, so the checks see what other users have
            // committed while the dialog was open, and check and insert go together.
            vcl::Transaction tr(GlobalDataModule.IBGeral);
            QDate calculado;
            {
                // The database computes the end that belongs to the typed start, and only that end
                // is accepted. If it answers 28/02/2026, a typed 27/02/2026 is refused. An invalid
                // start is sent as null; when no end comes back, the period is refused too.
                vcl::Query q(tr, QStringLiteral("select INICIO,FIM,FALTAS from AUX_LOOP_PERIODO_AQUISITIVO(:ID,:data)"));
                q.setParam(QStringLiteral("ID"), IDFuncionario);
                q.setParam(QStringLiteral("data"), dialogo.PERIODO_AQUIS_INI->date().isValid()
                                                       ? QVariant(dialogo.PERIODO_AQUIS_INI->date())
                                                       : QVariant());
                q.open();
                if (q.next())
                    calculado = q.asDate(QStringLiteral("FIM"));
            }
            if (!calculado.isValid() || calculado != dialogo.PERIODO_AQUIS_FIM->date()) {
                tr.rollback();
                MessageBox(s("Período inválido!"), QString(), TMsgIcone::Erro, mbOK, mbOK, this);
                continue;
            }
            // A period gives its days once: one stored over the same dates, or overlapping them,
            // is named; one another clerk stored since this tree was read ends the new period.
            if (const auto outro = PeriodoCadastrado(tr, IDFuncionario, dialogo.PERIODO_AQUIS_INI->date(),
                                                     dialogo.PERIODO_AQUIS_FIM->date())) {
                tr.rollback();
                // The tree holds the periods as this screen last read them, so a colliding period
                // missing from it was stored elsewhere since then. In that case the method gives
                // up and the caller's reload shows it; otherwise the clerk can correct the dates.
                const bool deOutro = !periodoNaArvore(outro->ID);
                MessageBox(TextoPeriodoCadastrado(*outro, dialogo.PERIODO_AQUIS_INI->date(),
                                                  dialogo.PERIODO_AQUIS_FIM->date(), deOutro),
                           s("Erro"), TMsgIcone::Erro, mbOK, mbOK, this);
                if (deOutro)
                    return -1;
                continue;
            }
            // The id is taken before the insert because the method returns it, and the caller
            // opens the first enjoyment with it.
            const qint64 id = vcl::selectValue(tr, QStringLiteral("select ID from GET_NEWID_FERIAS")).toLongLong();
            vcl::Query insere(tr, QStringLiteral("insert into FP_FUNCIONARIO_SADE_FERIAS (ID, ID_FUNC_SADE, PERIODO_AQUIS_INI, "
                                                 "PERIODO_AQUIS_FIM, FALTA_NO_PERIODO, DESCONTA_FALTAS) values (:ID, "
                                                 ":ID_FUNC_SADE, :PERIODO_AQUIS_INI, :PERIODO_AQUIS_FIM, :FALTA_NO_PERIODO, "
                                                 ":DESCONTA_FALTAS)"));
            const bool desconta = dialogo.DESCONTA_FALTAS->isChecked();
            insere.setParam(QStringLiteral("ID"), id);
            insere.setParam(QStringLiteral("ID_FUNC_SADE"), IDFuncionario);
            insere.setParam(QStringLiteral("PERIODO_AQUIS_INI"), dialogo.PERIODO_AQUIS_INI->date());
            insere.setParam(QStringLiteral("PERIODO_AQUIS_FIM"), dialogo.PERIODO_AQUIS_FIM->date());
            insere.setParam(QStringLiteral("FALTA_NO_PERIODO"), dialogo.Faltas());
            insere.setParam(QStringLiteral("DESCONTA_FALTAS"), desconta ? QStringLiteral("S") : QStringLiteral("N"));
            insere.execute();
            tr.commit();
            return id;
        } catch (const vcl::UniqueKeyError&) {
            // stored by another clerk between the check and the insert: the database's own key
            vcl::Transaction tr(GlobalDataModule.IBGeral);
            tr.setReadOnly(true);
            // The failed attempt's transaction went out of scope with the try block, so the lookup
            // for the colliding period uses the new one.
            const auto outro = PeriodoCadastrado(tr, IDFuncionario, dialogo.PERIODO_AQUIS_INI->date(),
                                                 dialogo.PERIODO_AQUIS_FIM->date());
            TPeriodoCadastrado periodo;
            if (outro)
                periodo = *outro;
            else
                periodo = {-1, dialogo.PERIODO_AQUIS_INI->date(), dialogo.PERIODO_AQUIS_FIM->date(), QString()};
            MessageBox(TextoPeriodoCadastrado(periodo, dialogo.PERIODO_AQUIS_INI->date(),
                                              dialogo.PERIODO_AQUIS_FIM->date(), true),
                       s("Erro"), TMsgIcone::Erro, mbOK, mbOK, this);
            return -1;
        } catch (const vcl::DatabaseError& e) {
            // After the message the loop goes round to the dialog again, so the clerk can try once
            // more or cancel.
            MessageBox(e.message(), s("Erro"), TMsgIcone::Erro, mbOK, mbOK, this);
        }
    }
}

// Finds the earliest stored period of the employee that shares at least one day with the given
// dates, both ends included. Against a stored 01/03/2024 to 28/02/2025, a new start on 28/02/2025
// collides, while one on 01/03/2025 does not. It reads in the caller's transaction, so the answer
// belongs to the same view of the data as the insert that follows. The person is left-joined, so a
// missing one only leaves the name empty.
std::optional<TPeriodoCadastrado> TfrmLancamentoFeriasPeriodoAquisitivo::PeriodoCadastrado(vcl::Transaction& Transacao,
                                                                                       qint64 IDFuncionario,
                                                                                       const QDate& Inicio,
                                                                                       const QDate& Fim)
{
    vcl::Query q(Transacao, QStringLiteral("select first 1 f.ID, f.PERIODO_AQUIS_INI, f.PERIODO_AQUIS_FIM, p.NOME_RED "
                                           "from FP_FUNCIONARIO_SADE_FERIAS f join FP_FUNCIONARIO_SADE fs on fs.ID = "
                                           "f.ID_FUNC_SADE left join GE_PESSOAS p on p.ID = fs.ID_PESSOAS where "
                                           "f.ID_FUNC_SADE = :IDFUNC and f.PERIODO_AQUIS_INI <= :FIM and "
                                           "f.PERIODO_AQUIS_FIM >= :INICIO order by f.PERIODO_AQUIS_INI"));
    q.setParam(QStringLiteral("IDFUNC"), IDFuncionario);
    q.setParam(QStringLiteral("INICIO"), Inicio);
    q.setParam(QStringLiteral("FIM"), Fim);
    q.open();
    if (!q.next())
        return std::nullopt;
    return TPeriodoCadastrado{q.asInt64(QStringLiteral("ID")), q.asDate(QStringLiteral("PERIODO_AQUIS_INI")),
                              q.asDate(QStringLiteral("PERIODO_AQUIS_FIM")), q.asString(QStringLiteral("NOME_RED")).trimmed()};
}

// Chooses between two messages: equal dates say the period is already stored, while a partial
// overlap names both periods. The name and the mention of another user are added only when they
// apply.
QString TfrmLancamentoFeriasPeriodoAquisitivo::TextoPeriodoCadastrado(const TPeriodoCadastrado& Cadastrado,
                                                                      const QDate& Inicio, const QDate& Fim,
                                                                      bool PorOutroUsuario)
{
    const QString de = Cadastrado.Nome.isEmpty() ? QString() : s(" de ") + Cadastrado.Nome;
    const QString quem = PorOutroUsuario ? s(" por outro usuário") : QString();
    const QString cadastrado = textoData(Cadastrado.Inicio) + s(" a ") + textoData(Cadastrado.Fim);
    if (Cadastrado.Inicio == Inicio && Cadastrado.Fim == Fim)
        return s("O período aquisitivo ") + cadastrado + de + s(" já está cadastrado") + quem + QLatin1Char('.');
    return s("O período aquisitivo ") + textoData(Inicio) + s(" a ") + textoData(Fim) + s(" intercepta o período ") +
           cadastrado + de + s(", já cadastrado") + quem + QLatin1Char('.');
}

// Compares top-level rows only, because a child's PapelID belongs to another table and could hold
// the same number.
bool TfrmLancamentoFeriasPeriodoAquisitivo::periodoNaArvore(qint64 IDFerias) const
{
    for (int i = 0; i < cxGrid->topLevelItemCount(); ++i)
        if (cxGrid->topLevelItem(i)->data(0, PapelID).toLongLong() == IDFerias)
            return true;
    return false;
}

// Returns true when the period no longer exists after the call, and false when an enjoyment or
// another user's work keeps it. Database errors of other kinds go on to the caller.
bool TfrmLancamentoFeriasPeriodoAquisitivo::ApagaPeriodo(qint64 IDFerias)
{
    // One statement in a transaction of its own (the run context only reads): the period goes only
    // while no enjoyment hangs on it. An enjoyment another clerk stored, or is storing now, keeps
    // it, and with it that clerk's vacation and payment.
    try {
        vcl::Transaction tr(GlobalDataModule.IBGeral);
        vcl::Query q(tr, QStringLiteral("delete from FP_FUNCIONARIO_SADE_FERIAS f where f.ID = :ID and not exists "
                                        "(select 1 from FP_FUNC_SADE_FERIAS_GOZO g where g.ID_FERIAS = f.ID)"));
        q.setParam(QStringLiteral("ID"), IDFerias);
        q.execute();
        // No row affected has two meanings, and the count tells them apart: zero rows left means
        // somebody had already deleted the period, which counts as done; a row still there means
        // an enjoyment holds it.
        const bool apagado = q.rowsAffected() > 0 ||
                             vcl::selectValue(tr, QStringLiteral("select count(*) from FP_FUNCIONARIO_SADE_FERIAS where ID = :ID"),
                                              {{QStringLiteral("ID"), IDFerias}})
                                     .toInt() == 0;
        tr.commit();
        return apagado;
    } catch (const vcl::LockConflictError&) {
        // The not exists test cannot see an enjoyment that another transaction has not committed
        // yet; the conflict, or the foreign key below, is how such an enjoyment shows itself.
        return false;
    } catch (const vcl::ForeignKeyError&) {
        return false;
    }
}

// Adds an enjoyment to the last period, or creates a period first when there is none or the last
// one has no days left. A period created here is removed again if its enjoyment is cancelled, so
// that cancelling does not leave an empty period behind.
void TfrmLancamentoFeriasPeriodoAquisitivo::btnPagarFeriasClick()
{
    const auto novoPeriodoEGozo = [this] {
        const qint64 periodo = NovoPeriodoAquisitivo();
        if (periodo < 0)
            return;
        // The sequence is 1 because the period has just been created, and -1 stands for an
        // enjoyment not stored yet.
        if (EditGozo(1, periodo, -1) == mrCancel)
            ApagaPeriodo(periodo);
    };
    // Painting of the tree is held until the operation ends. Both the normal path and the catch
    // must turn it on again, or the tree would stay frozen.
    cxGrid->setUpdatesEnabled(false);
    try {
        if (cxGrid->topLevelItemCount() == 0) {
            novoPeriodoEGozo();
        } else {
            const qint64 ultimo = cxGrid->topLevelItem(cxGrid->topLevelItemCount() - 1)->data(0, PapelID).toLongLong();
            if (EditGozo(ProximaSequenciaGozo(ultimo), ultimo, -1) == mrAbort)
                novoPeriodoEGozo();
        }
    } catch (...) {
        cxGrid->setUpdatesEnabled(true);
        // The reload happens on failure too, since a period may already have been committed before
        // the exception.
        RecarregaFocando(-1, nullptr);
        throw;
    }
    cxGrid->setUpdatesEnabled(true);
    RecarregaFocando(-1, nullptr);
}

void TfrmLancamentoFeriasPeriodoAquisitivo::btnEditarGozoClick()
{
    QTreeWidgetItem* item = cxGrid->currentItem();
    if (!item || !item->data(0, PapelGozo).toBool())
        return;
    QTreeWidgetItem* pai = item->parent();
    // Parent and position are noted before the screen opens and handed to RecarregaFocando
    // afterwards. The tree must not be reloaded in between, because pai would then point to a
    // deleted row.
    const int indice = pai->indexOfChild(item);
    cxGrid->setUpdatesEnabled(false);
    try {
        EditGozo(item->data(0, PapelSequencia).toInt(), item->data(0, PapelIDFerias).toLongLong(),
                 item->data(0, PapelID).toLongLong());
    } catch (...) {
        cxGrid->setUpdatesEnabled(true);
        RecarregaFocando(indice, pai);
        throw;
    }
    cxGrid->setUpdatesEnabled(true);
    RecarregaFocando(indice, pai);
}

// Deletes an enjoyment together with its own vacation payment, in one transaction. Payrolls that
// already paid days of it block the deletion; its own payment is listed and needs a second
// confirmation. A lock conflict offers a retry, which starts over with a new transaction and
// repeats both checks, as the other user may have changed their outcome.
void TfrmLancamentoFeriasPeriodoAquisitivo::btnExcluirGozoClick()
{
    QTreeWidgetItem* item = cxGrid->currentItem();
    if (!item || !item->data(0, PapelGozo).toBool())
        return;
    if (MessageBox(s("Deseja apagar o gozo ?"), QString(), TMsgIcone::Pergunta, mbYes | mbNo, mbNo, this) != mbYes)
        return;
    const qint64 idGozo = item->data(0, PapelID).toLongLong();
    QTreeWidgetItem* pai = item->parent();
    for (;;) {
        try {
            vcl::Transaction tr(GlobalDataModule.IBGeral);
            {
                // a stored payroll that paid days of the enjoyment stays as it was paid: the clerk
                // removes it first
                vcl::Query q(tr, QStringLiteral("select distinct IDMOV, PAGAMENTO, SEQUENCIA, DATAREF, COMPLEMENTO from "
                                                "GET_DEPENDENCIA_FERIAS(:IDFUNC, :INICIO, :FIM,:IDGOZO)"));
                q.setParam(QStringLiteral("IDFUNC"), IDFuncionario);
                q.setParam(QStringLiteral("INICIO"), QDate(1899, 12, 30));
                q.setParam(QStringLiteral("FIM"), QDate(1899, 12, 30));
                q.setParam(QStringLiteral("IDGOZO"), idGozo);
                q.open();
                if (const QString pagos = dependencias(q); !pagos.isEmpty()) {
                    MessageBox(s("Os seguintes calculos estão gravados e pagam dias deste gozo:\r\r") + pagos +
                                   QStringLiteral("\r") + s("Exclua-os antes de apagar o gozo."),
                               s("Atenção"), TMsgIcone::Erro, mbOK, mbOK, this);
                    // Leaves before anything has been deleted; the transaction ends without a
                    // commit.
                    return;
                }
            }
            // The movement is found by key values and not by an id: its reference date is the
            // enjoyment's first day and its sequence the enjoyment's, with null read as 1. An
            // enjoyment starting on 05/01/2026 with sequence 2 matches the movement of that date
            // and sequence 2, so a change in how the store builds the key must be repeated in this
            // join.
            QString lista;
            {
                // the vacation's own payment: the delete removes it with the enjoyment
                vcl::Query q(tr, QStringLiteral("select m.ID as IDMOV, h.DESCRICAO as PAGAMENTO, m.SEQUENCIA, m.DATA_REF as "
                                                "DATAREF, m.COMPLEMENTO from FP_FUNC_SADE_FERIAS_GOZO g join FP_MOVIMENTO m "
                                                "on m.DATA_REF = g.GOZO_INI and m.SEQUENCIA = coalesce(g.SEQUENCIA_GOZO, 1) "
                                                "and m.COMPLEMENTO = 'N' join GE_HELP h on h.ID = m.ID_TP_PAGAMENTO where "
                                                "g.ID = :IDGOZO and m.ID_FUNC_SADE = :IDFUNC and h.CHAVE = 10 and h.CODIGO = "
                                                "'6'"));
                q.setParam(QStringLiteral("IDFUNC"), IDFuncionario);
                q.setParam(QStringLiteral("IDGOZO"), idGozo);
                q.open();
                lista = dependencias(q);
            }
            if (!lista.isEmpty() &&
                MessageBox(s("Os seguintes calculos serão apagados do movimento:\r\r") + lista + QStringLiteral("\r") +
                               s("Deseja continuar ?"),
                           s("Atenção"), TMsgIcone::Aviso, mbYes | mbNo, mbNo, this) != mbYes)
                return;
            // Runs while the enjoyment's row still exists, since the procedure is given only its
            // id and the employee's. Both deletions are committed together, so a failure in the
            // second does not leave the enjoyment without its payment.
            vcl::Query dep(tr, QStringLiteral("execute procedure DELETA_DEPENDENCIA_FERIAS(:IDGOZO, :IDFUNC)"));
            dep.setParam(QStringLiteral("IDGOZO"), idGozo);
            dep.setParam(QStringLiteral("IDFUNC"), IDFuncionario);
            dep.execute();
            vcl::Query apaga(tr, QStringLiteral("delete from FP_FUNC_SADE_FERIAS_GOZO where ID = :ID"));
            apaga.setParam(QStringLiteral("ID"), idGozo);
            apaga.execute();
            tr.commit();
            break;
        } catch (const vcl::LockConflictError&) {
            if (MessageBox(s("Outro usuário está modificando o calculo ou lançamento!\rDeseja tentar novamente?"),
                           s("Erro"), TMsgIcone::Erro, mbYes | mbNo, mbNo, this) != mbYes)
                return;
        }
    }
    RecarregaFocando(-1, pai);
}

// Deletes a period without enjoyments. The children in the tree give a quick answer before the
// question, but ApagaPeriodo decides, because an enjoyment may have been stored since the tree was
// read.
void TfrmLancamentoFeriasPeriodoAquisitivo::btnExcluirPeriodoClick()
{
    QTreeWidgetItem* item = cxGrid->currentItem();
    if (!item || item->data(0, PapelGozo).toBool())
        return;
    if (item->childCount() > 0) {
        MessageBox(s("Não é possivel apagar o período aquisitivo,\r existem gozos associados."), QString(),
                   TMsgIcone::Erro, mbOK, mbOK, this);
        return;
    }
    if (MessageBox(s("Deseja apagar o período aquisitivo ?"), QString(), TMsgIcone::Pergunta, mbOK | mbCancel,
                   mbCancel, this) != mbOK)
        return;
    // The id is read before the reload deletes the row, and the message waits until after it, so
    // the clerk sees the enjoyment that kept the period.
    const bool apagado = ApagaPeriodo(item->data(0, PapelID).toLongLong());
    RecarregaFocando(-1, nullptr);
    if (!apagado)
        MessageBox(s("Não é possivel apagar o período aquisitivo,\r existem gozos associados."), QString(),
                   TMsgIcone::Erro, mbOK, mbOK, this);
}

// Tells what is gone from the database before a refused store is tried again. The period is tested
// first, because without it the enjoyment's state no longer matters. An IDGozo of -1 skips the
// second test: an enjoyment not stored yet cannot have been deleted.
TfrmLancamentoFeriasPeriodoAquisitivo::TExcluido TfrmLancamentoFeriasPeriodoAquisitivo::ExcluidoPorOutro(qint64 IDFerias,
                                                                                                       qint64 IDGozo)
{
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    const auto existe = [&](const char* Sql, qint64 ID) {
        return vcl::selectValue(tr, QLatin1String(Sql), {{QStringLiteral("ID"), ID}}).toInt() > 0;
    };
    if (!existe("select count(*) from FP_FUNCIONARIO_SADE_FERIAS where ID = :ID", IDFerias))
        return TExcluido::Periodo;
    if (IDGozo != -1 && !existe("select count(*) from FP_FUNC_SADE_FERIAS_GOZO where ID = :ID", IDGozo))
        return TExcluido::Gozo;
    return TExcluido::Nada;
}

// Opens an enjoyment in its calculation screen, a new one when IDGozo is -1. Returns mrOk when the
// screen was accepted, mrAbort when a new enjoyment finds no days left in the period, and mrCancel
// otherwise. Exceptions are passed on after the calculation is released, and the callers then
// reload the tree.
int TfrmLancamentoFeriasPeriodoAquisitivo::EditGozo(int SequenciaGozo, qint64 IDFerias, qint64 IDGozo)
{
    if (IDFerias == -1)
        return mrCancel;
    // the payment carries the enjoyment's sequence: a further enjoyment of a period is stored
    // under a movement key of its own
    auto pagamento = std::make_unique<TPagamento>(Folha, tpFerias, MinDateTime, MinDateTime, SequenciaGozo, tplNenhum,
                                                  -1, MinDateTime, MinDateTime);
    TFuncionario* funcionario = pagamento->GetFuncionario(IDGozo, IDFerias, IDFuncionario);
    // Frees the calculation and empties the message log, which belongs to Folha and would
    // otherwise carry this enjoyment's messages into the next one. It runs on the early returns
    // below, after the loop and when the loop throws; calculo must not be used afterwards.
    const auto libera = [&] {
        funcionario->CalculoFree();
        if (Folha->Critica)
            Folha->Critica->Limpa();
    };
    auto* calculo = dynamic_cast<TCalculoFerias*>(funcionario->GetCalculo());
    if (!calculo) {
        libera();
        return mrCancel;
    }
    // Applies to new enjoyments only, so a stored one can still be opened when the period is used
    // up. A balance of 10 goes on to the screen; zero or less returns mrAbort.
    if (IDGozo == -1 && !(vcl::Currency() < calculo->DiasSaldo)) {
        libera();
        return mrAbort;
    }
    int resultado = mrCancel;
    // A store refused because another user stored this employee meanwhile opens the enjoyment
    // again on what is stored now, with what the clerk typed (launches, dates, options) back on
    // top, when the clerk asks.
    std::optional<TLancamentoDigitado> digitado;
    // Both stay empty on the first pass and are filled together when the screen asks to be
    // reopened; digitado having a value is what marks a repeated pass.
    std::optional<TGozoDigitado> gozo;
    try {
        for (bool recarrega = true; recarrega;) {
            recarrega = false;
            if (digitado) {
                // What another clerk deleted meanwhile is said: without its period nothing can be
                // stored; without its enjoyment the screen opens again as a new enjoyment, stored
                // only when the clerk confirms it again.
                const TExcluido excluido = ExcluidoPorOutro(IDFerias, IDGozo);
                if (excluido == TExcluido::Periodo) {
                    MessageBox(TextoExcluidoPorOutroUsuario(QStringLiteral("FP_FUNCIONARIO_SADE_FERIAS")), s("Erro"),
                               TMsgIcone::Erro, mbOK, mbOK, this);
                    // Leaves the loop with resultado still mrCancel, so the caller treats the
                    // enjoyment as not stored.
                    break;
                }
                if (excluido == TExcluido::Gozo) {
                    MessageBox(TextoExcluidoPorOutroUsuario(QStringLiteral("FP_FUNC_SADE_FERIAS_GOZO")), s("Atenção"),
                               TMsgIcone::Aviso, mbOK, mbOK, this);
                    // From here on the enjoyment is a new one, also for a further pass, where
                    // ExcluidoPorOutro then tests the period alone.
                    IDGozo = -1;
                }
                // read as the first time: the enjoyment by its period and id, never by a date; the
                // log says only what the enjoyment read again meets
                funcionario->CalculoFree();
                if (Folha->Critica)
                    Folha->Critica->Limpa();
                // The ids are set again before GetCalculo so that the new calculation is built for
                // this period and enjoyment. CalculoFree has released the old one, so calculo has
                // to be replaced before the screen and its store use it.
                funcionario->IDFerias = IDFerias;
                funcionario->IDGozo = IDGozo;
                calculo = dynamic_cast<TCalculoFerias*>(funcionario->GetCalculo());
            }
            // A new screen for each pass, because the previous one was bound to a calculation that
            // has been freed.
            TfrmLancamentoFeriasEventoCon tela(this);
            tela.Critica = Folha->Critica;
            tela.Funcionario = funcionario;
            tela.OcultaCentroCusto = true;
            tela.PreparaGozo(digitado ? &*digitado : nullptr, gozo ? &*gozo : nullptr);
            // launches, enjoyment and movement in the transaction OK began, committed only when the
            // store succeeded; every other way out rolls it back
            tela.Grava = [&tela, calculo] {
                // calculo is captured by value, so the function stores the calculation of this
                // pass. It returns true only after the commit; on failure it rolls back and passes
                // the exception on.
                try {
                    const TCursorEspera espera;
                    // OK normally began the transaction already; it is started here only when it
                    // is not active, so the save does not run outside one.
                    if (!tela.Transacao->isActive())
                        tela.Transacao->start();
                    calculo->SaveLancamentosEMovimentoToDB(tela.Transacao.get());
                    tela.Transacao->commit();
                } catch (...) {
                    if (tela.Transacao->isActive())
                        tela.Transacao->rollback();
                    throw;
                }
                return true;
            };
            const int fim = tela.exec();
            if (fim == QDialog::Accepted)
                resultado = mrOk;
            // The typed data is copied out while the screen still exists and is still bound to the
            // calculation; the next pass hands it to PreparaGozo.
            if (fim == TfrmPadraoLancamentoEventoCon::Recarregar) {
                recarrega = true;
                digitado = tela.Digitado;
                gozo = tela.GozoDigitado();
            }
            // Unbinds the calculation before the screen is destroyed at the end of the pass and
            // before the calculation is freed, so neither is left pointing at the other.
            tela.DesassociaCalculo();
            // Catches a transaction that OK started and no store finished, so its locks do not
            // outlast the screen.
            if (tela.Transacao && tela.Transacao->isActive())
                tela.Transacao->rollback();
        }
    } catch (...) {
        libera();
        throw;
    }
    libera();
    return resultado;
}

// Returning true ends the handling of the key here, before the tree receives it; other events take
// the normal route through the base class.
bool TfrmLancamentoFeriasPeriodoAquisitivo::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == cxGrid && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Delete)
            return true;  // nothing is deleted without its button's question
    }
    return TFormPadrao::eventFilter(objeto, evento);
}
