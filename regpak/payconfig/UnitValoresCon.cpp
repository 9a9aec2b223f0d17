/*
 * Lists one row per event and date, and passes the selected row's DATA and ID_EVENTO on to the
 * edit form, the delete and the copy dialog, so that pair identifies a table throughout. The
 * constructor sets up the list query, the delete hook, the search and the report options before
 * any handler runs. The report handler turns the event range and the period into one where clause
 * with named parameters. The copy dialog keeps its source date and event from construction, asks
 * for a target date, and closes as accepted only when the copy reports success.
 */
#include "payconfig/UnitValoresCon.h"

#include <tuple>

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "forms/UnitErroGravacao.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "payconfig/UnitValoresCad.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmValoresCon, "Tabela de Valores", Folha);

namespace {
// Accented texts go through UTF-8 decoding here; the same helper also builds the SQL and parameter
// names of the copy.
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

TfrmValoresCon::TfrmValoresCon(QWidget* parent) : TfrmPadraoCon(parent)
{
    setWindowTitle(QStringLiteral("Tabela de Valores"));
    Datalink.SetSQL(QStringLiteral("select ID_Valores, id_evento, data, evento, Codigo  from Valores_view"));
    Datalink.SetOrdem(QStringLiteral("EVENTO, DATA"));
    // The key columns are given as data, then id_evento. mnuAlterarClick passes its values in this
    // same order, so a change here has to be made there too.
    SetCadastro(QStringLiteral("select id ID_valores , data , id_evento from fp_valores"),
                {QStringLiteral("data"), QStringLiteral("id_evento")});
    // The list reads a view: a table is deleted by its date and event (its brackets go with it).
    DataSetProvider.setKeyFields(QStringLiteral("ID_VALORES"));
    // Only deletes are handled here; other kinds of update return untouched. The statement runs in
    // the transaction of the update itself, so it is committed or undone together with it.
    DataSetProvider.beforeUpdateRecord = [](vcl::UpdateRecord& r) {
        if (r.kind() != vcl::UpdateKind::Delete)
            return;
        vcl::Query q(r.transaction(), QStringLiteral("delete from fp_valores where (data = :data) and (id_evento = :id_evento)"));
        // The old values identify the row as it was read, which is what the delete has to match.
        q.setParam(QStringLiteral("data"), r.oldValue(QStringLiteral("DATA")));
        q.setParam(QStringLiteral("id_evento"), r.oldValue(QStringLiteral("ID_EVENTO")));
        q.execute();
        // Marks the record as already dealt with, since the delete above has done the work on
        // fp_valores and the list itself comes from a view.
        r.applied = true;
    };
    DefineColunasGrade({{QStringLiteral("DATA"), QStringLiteral("Data"), Qt::AlignCenter},
                        {QStringLiteral("EVENTO"), QStringLiteral("Evento")}});

    // Search: the event's zero-filled code, or a period of dates.
    ConfiguraPesquisa({.estilo = EstiloPesquisa::Zeros, .digitos = 4, .colunaCodigo = QStringLiteral("EVENTO"),
                       .colunaDescricao = QStringLiteral("DATA"), .ordemCodigo = QStringLiteral("EVENTO"),
                       .ordemDescricao = QStringLiteral("DATA"), .mascaraCodigo = QStringLiteral("9999;0;_")});
    rbtnCodigo->setText(QStringLiteral("&Evento"));
    rbtnDesc->setText(QStringLiteral("&Data"));
    CriaPesquisaPeriodo(QStringLiteral("EVENTO"));

    tlbtnCopiar = TlBar->addAction(QStringLiteral("Copiar Faixa"), this, [this] { mnuCopiarClick(); });
    tlbtnCopiar->setObjectName(QStringLiteral("tlbtnCopiar"));
    mnuCopiar = pmnu->addAction(QStringLiteral("Copiar Faixa"), this, [this] { mnuCopiarClick(); });

    // Report: a range of events, the order and a period of dates.
    TFaixaCodigos::Opcoes opcoes{.mascara = QStringLiteral("9999;0;_"), .largura = 4, .tamanhoMaximo = 4, .consulta = {}};
    opcoes.rotuloInicial = QStringLiteral("Evento &inicial:");
    opcoes.rotuloFinal = QStringLiteral("Evento &final:");
    opcoes.msgFinalMenor = QStringLiteral("Evento inicial deve ser maior que o final !");
    opcoes.msgSemFinal = QStringLiteral("Informe o evento final para consulta !");
    opcoes.coluna = QStringLiteral("CODIGO_EVENTO");
    opcoes.consulta = [](vcl::ComboEdit* e) {
        ConsultaEventos({e}, {QStringLiteral("CODIGO")}, false, 1, 0, nullptr, nullptr);
    };
    const TOpcoesFaixa o =
        MontaOpcoesFaixa(this, grpOpcoes, layoutOpcoes(), opcoes, {QStringLiteral("Evento"), QStringLiteral("Data")});
    faixa = o.faixa;
    cmbboxOrdem = o.ordem;
    // The pair comes back as start, then end; bbtnOkRelClick relies on that order when it compares
    // the dates and fills DATAINI and DATAFIM.
    std::tie(dtedtInicio, dtedtFim) = CriaPeriodoRelatorio(QStringLiteral(" Período "), QStringLiteral("Listar valores entre : "));
}

TfrmPadraoCad* TfrmValoresCon::CriaCadastro() { return new TfrmValoresCad(this); }

void TfrmValoresCon::mnuAlterarClick()
{
    // With a closed or empty list there is no current row to take the key from.
    if (!tab.isActive() || tab.isEmpty())
        return;
    // The values follow the key order given to SetCadastro: date first, then event. The date goes
    // as text with dots, so 5 March 2024 becomes 05.03.2024.
    AbreCadastro({tab.fieldByName(QStringLiteral("DATA")).asDate().toString(QStringLiteral("dd.MM.yyyy")),
                  tab.fieldByName(QStringLiteral("ID_EVENTO")).asString()});
}

void TfrmValoresCon::mnuCopiarClick()
{
    if (!tab.isActive() || tab.isEmpty())
        return;
    TfrmFaixaValoresCop copia(tab.fieldByName(QStringLiteral("DATA")).asDate(),
                              tab.fieldByName(QStringLiteral("ID_EVENTO")).asInt64(),
                              tab.fieldByName(QStringLiteral("EVENTO")).asString(), this);
    copia.exec();
    // Runs after the dialog closes, whether it was confirmed or cancelled, so a table just copied
    // can appear in the list.
    PostReload();
}

void TfrmValoresCon::rbtnDescClick() { AtivaPesquisaPeriodo(QStringLiteral("DATA")); }

void TfrmValoresCon::shtRelatorioShow()
{
    // Each time the report page shows, the event range starts blank and the order returns to the
    // first choice, by event. The period dates are not touched here.
    faixa->Limpa();
    cmbboxOrdem->setCurrentIndex(0);
}

void TfrmValoresCon::RelatorioSemDados() { MsgInformacao(s("Não há dados compatíveis com as opções informadas !"), this); }

void TfrmValoresCon::bbtnOkRelClick()
{
    QString filtro;
    QVariantMap params;
    // A false result ends the report before any query is built. Otherwise filtro is either empty
    // or already holds a where clause, which the period below depends on.
    if (!faixa->MontaFiltro(filtro, params))
        return;
    // The period is optional only as a whole: with both dates empty there is no date filter, while
    // filling just one brings both under the validity check.
    if (!dtedtInicio->isEmptyDate() || !dtedtFim->isEmptyDate()) {
        for (vcl::DateEdit* e : {dtedtInicio, dtedtFim})
            if (!e->isValidDate()) {
                MsgInformacao(s("Data inválida. Verifique !"), this);
                e->setFocus();
                return;
            }
        // Equal dates pass, and because between includes both ends, 10/03 to 10/03 lists the
        // tables of that single day.
        if (dtedtInicio->date() > dtedtFim->date()) {
            MsgInformacao(s("Data final deve ser maior que a inicial !"), this);
            dtedtFim->setFocus();
            return;
        }
        // The first condition opens the clause and a later one extends it: with an event range
        // already in filtro the period is joined by "and", without one it starts with "where".
        filtro += (filtro.isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and "))
                  + QStringLiteral("DATA between :DATAINI and :DATAFIM");
        params.insert(QStringLiteral("DATAINI"), dtedtInicio->date());
        params.insert(QStringLiteral("DATAFIM"), dtedtFim->date());
    }
    // Index 1 is "Data"; any other index, including no selection, sorts by event. FAIXA comes last
    // in both orders, which keeps the brackets of a table in sequence.
    const QString ordem = cmbboxOrdem->currentIndex() == 1 ? QStringLiteral(" order by data, FAIXA")
                                                           : QStringLiteral(" order by ID_EVENTO, DATA, FAIXA");
    ImprimeRelatorio(QStringLiteral(":/reports/ValoresCon.json"),
                     QStringLiteral("select ID, ID_VALORES, EVE_DATA, DATA, FAIXA, VALORINI, VALORFIM, PERCENTUAL, "
                                    "VR_ADISUB, ID_EVENTO, CODIGO_EVENTO, DESCRICAO_EVENTO  from valores_view_faixa")
                         + filtro + ordem,
                     params);
}

// ---- the copy ----

TfrmFaixaValoresCop::TfrmFaixaValoresCop(const QDate& data, qint64 idEvento, const QString& evento, QWidget* parent)
    : TFormPadrao(parent), m_data(data), m_idEvento(idEvento)
{
    setWindowTitle(s("Cópia de faixas"));
    auto* root = new QVBoxLayout(this);
    lblEvento = new QLabel(evento, this);
    lblEvento->setObjectName(QStringLiteral("lblEvento"));
    root->addWidget(lblEvento);
    auto* f = new QFormLayout;
    dtedtDe = new vcl::DateEdit(this);
    dtedtDe->setObjectName(QStringLiteral("dtedtDe"));
    dtedtDe->setDate(data);
    // Shown for reference only: the copy reads m_data, not this field.
    dtedtDe->setEnabled(false);
    dtedtPara = new vcl::DateEdit(this);
    dtedtPara->setObjectName(QStringLiteral("dtedtPara"));
    f->addRow(QStringLiteral("Da Data:"), dtedtDe);
    f->addRow(QStringLiteral("Para Data:"), dtedtPara);
    root->addLayout(f);
    MontaBotoesOkCancela(root, bbtnOk, bbtnCancela);
    bbtnCancela->setText(QStringLiteral("&Cancela"));
    ConectaBotao(bbtnOk, [this] { bbtnOkClick(); });
    connect(bbtnCancela, &QPushButton::clicked, this, [this] { reject(); });
    resize(340, 160);
}

void TfrmFaixaValoresCop::bbtnOkClick()
{
    if (!dtedtPara->isValidDate()) {
        MsgInformacao(s("Data de destino inválida!"), this);
        dtedtPara->clear();
        dtedtPara->setFocus();
        return;
    }
    // A copy onto its own date would have the same date and event as its source, so it is refused
    // before the database is called. The dialog stays open for another date.
    if (dtedtPara->date() == m_data) {
        MsgInformacao(s("As Datas Origem/Destino do período, não podem ser iguais, verificar !"), this);
        return;
    }
    // Kept disabled while the copy runs, so a second click cannot start it again.
    bbtnOk->setEnabled(false);
    const QString destino = dtedtPara->date().toString(QStringLiteral("dd/MM/yyyy"));
    const QString evento = QString::number(m_idEvento);
    // The procedure and the lookup query receive the same target date and event, so the lookup
    // concerns exactly the table the copy would create. Dates travel as dd/MM/yyyy text, a
    // different format from the one mnuAlterarClick uses.
    const bool copiado = ExecutaCopia(
        GlobalDataModule.IBGeral, s("execute procedure COPIAR_DATA_VALORES(:CDATAORI, :CDATADES, :ID_EVENTO_VALORES)"),
        {{s("CDATAORI"), m_data.toString(s("dd/MM/yyyy"))}, {s("CDATADES"), destino}, {s("ID_EVENTO_VALORES"), evento}},
        s("select get_id_valores.id from get_id_valores(:cdatades, :id_evento_valores)"),
        {{s("cdatades"), destino}, {s("id_evento_valores"), evento}}, s("A data/evento já existente na tabela!!!"), this);
    bbtnOk->setEnabled(true);
    // On failure the dialog remains open with the target date still filled in, ready to be
    // changed.
    if (copiado)
        accept();
}
