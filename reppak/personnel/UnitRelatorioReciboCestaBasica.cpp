/*
 * Gathers the choices on a form and turns them into three report tables that share the employee
 * id: the persons, one basket row for each entry kept, and, in group mode, the movement lines
 * behind the value. GruposEventosClientDataSet decides the mode: empty means the typed value
 * counts, filled means the database gives it. The text of the groups' box follows that list, and
 * its change signal locks or frees the value field, whose enabled state Valida then reads. Prepara
 * filters the persons, runs the queries and fills the tables; ReportParametersLoad hands them on
 * with the variables.
 */
#include "personnel/UnitRelatorioReciboCestaBasica.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QGridLayout>
#include <QKeyEvent>
#include <QProgressBar>
#include <QScopeGuard>

#include "Mensagens.h"
#include "controls/CurrencyEdit.h"
#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "helpers/UnitFuncoesEdit.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"

FOLHA_REGISTRA_CLASSE(TFrmRelatorioReciboCestaBasica, "Recibo Cesta Básica", Documentos);

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// Columns of the persons table built at the end of Prepara. CPF and CTPS are written into each
// person's map there, so the keys used in both places must stay the same.
const QStringList ColunasFuncionarios{
    QStringLiteral("ID_PESSOA"),       QStringLiteral("ID_FUNCIONARIO"),   QStringLiteral("ID_EMPRESA"),
    QStringLiteral("COD_EMPRESA"),     QStringLiteral("COD_FUNCIONARIO"),  QStringLiteral("NOME_FUNCIONARIO"),
    QStringLiteral("NOME_EMPRESA"),    QStringLiteral("TIPO"),             QStringLiteral("CENTROCUSTO"),
    QStringLiteral("DATAADMISSAO"),    QStringLiteral("DATADESLIGAMENTO"), QStringLiteral("TIPO_SADE"),
    QStringLiteral("ID_CENTROCUSTO"),  QStringLiteral("CCDESC"),           QStringLiteral("CPF"),
    QStringLiteral("CTPS")};

// Numbers the months in one unbroken sequence, so a plain comparison works across a year end:
// December 2023 gives 24288 and January 2024 gives 24289.
int mes(const QDate& d) { return d.year() * 12 + d.month(); }

// The progress bar moved on, and the screen painted.
void GeraProgressBar(QProgressBar* bar, int posicao)
{
    bar->setValue(posicao);
    // User input is held back while painting goes on. A click or key handled here could change the
    // selection while Prepara is still looping over it.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

TFrmRelatorioReciboCestaBasica::TFrmRelatorioReciboCestaBasica(QWidget* parent)
    : TfrmRelatorioSelecaoMultiRel(s("Recibo Cesta Básica"), QStringLiteral("ReciboCestaBasica"), parent)
{
    // a day, not a month: the receipt is dated on the day typed; its month is the basket's
    lblDtRef->setText(s("Data da Emissão"));
    // The class's own dtRef takes the day field; the methods here read the date through it.
    dtRef = DataNoLugarDoMes();
    auto* grade = new QGridLayout;
    TMontador m(this, grade, nullptr);
    // Read only, because the text is just a caption for the list of chosen groups. Whether it is
    // empty is what ComboEditSelecaoGruposEventosExit tests.
    ComboEditSelecaoGruposEventos = Dica(SomenteLeitura(m.codigo("ComboEditSelecaoGruposEventos", QString())),
                                         s("Seleção de Grupos de Eventos|Seleção de grupos de eventos."));
    m.poe(QStringLiteral("Grupo de eventos"), ComboEditSelecaoGruposEventos, 3);
    m.quebra();
    CurEditValorCestaBasica = Dica(Largura(comNome(new vcl::CurrencyEdit(this), "CurEditValorCestaBasica"), 100),
                                   s("Valor da Cesta basica|Informe o valor da cesta básica."));
    m.poe(s("Valor da Cesta Básica :"), CurEditValorCestaBasica);
    edtQtdVias = Dica(Largura(EditVias(m.mascara("edtQtdVias", QString())), 30),
                      s("Numero de Vias|Informe a quantidade de vias a serem impressas."));
    edtQtdVias->setFieldText(QStringLiteral("1"));
    m.poe(QStringLiteral("Qtd. Vias"), edtQtdVias);
    m.quebra();
    cbImprimeNomeCC = comNome(new QCheckBox(s("Imprimir Nome do C.Custo"), this), "cbImprimeNomeCC");
    m.poe(cbImprimeNomeCC, 2);
    checkImprimeDemitido = comNome(new QCheckBox(s("Imprimir Demitidos no mês"), this), "checkImprimeDemitido");
    m.poe(checkImprimeDemitido, 2);
    // Column 8 takes the spare width, so the fields stay together on the left.
    grade->setColumnStretch(8, 1);
    layoutCorpo()->addLayout(grade);
    ProgressBar = comNome(new QProgressBar(this), "ProgressBar");
    ProgressBar->hide();
    layoutCorpo()->addWidget(ProgressBar);

    // Lets eventFilter see the box's keys before the box itself does.
    ComboEditSelecaoGruposEventos->installEventFilter(this);
    connect(ComboEditSelecaoGruposEventos, &vcl::ComboEdit::buttonClicked, this,
            Protegido(this, [this] { ComboEditSelecaoGruposEventosButtonClick(); }));
    // textChanged also fires for setText and clear called from code, so the value field follows
    // both the dialog's result and a change of companies without a separate call.
    connect(ComboEditSelecaoGruposEventos, &QLineEdit::textChanged, this, Protegido(this, [this] { ComboEditSelecaoGruposEventosExit(); }));
}

// Opens the group dialog on the space key. The key is swallowed by returning true; other events go
// on to the base class, which may have filters of its own.
bool TFrmRelatorioReciboCestaBasica::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == ComboEditSelecaoGruposEventos && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Space) {
        // Protegido gives back a callable, which is run at once here, so the key goes through the
        // same wrapper as the button's signal.
        Protegido(this, [this] { ComboEditSelecaoGruposEventosButtonClick(); })();
        return true;
    }
    return TfrmRelatorioSelecaoMultiRel::eventFilter(objeto, evento);
}

void TFrmRelatorioReciboCestaBasica::FormShow()
{
    // The base runs first and the copies are set afterwards, so each showing starts at one copy
    // whatever the field held before.
    TfrmRelatorioSelecaoMultiRel::FormShow();
    edtQtdVias->setFieldText(QStringLiteral("1"));
}

void TFrmRelatorioReciboCestaBasica::odTreeComboBoxEmpresasFilasChange()
{
    // the groups chosen were of the companies left
    GruposEventosClientDataSet.clear();
    // Clearing a non-empty caption fires textChanged, which enables the value field again. The
    // list is emptied first, so list and caption agree by the time the handler runs.
    ComboEditSelecaoGruposEventos->clear();
    TfrmRelatorioSelecaoMultiRel::odTreeComboBoxEmpresasFilasChange();
}

void TFrmRelatorioReciboCestaBasica::ComboEditSelecaoGruposEventosExit()
{
    const bool grupos = !ComboEditSelecaoGruposEventos->text().isEmpty();
    // A value typed earlier is wiped once groups are chosen, so it cannot reach the report
    // variable ValorCestaBasica beside the movement's values.
    if (grupos)
        CurEditValorCestaBasica->setValue(vcl::Currency());
    // The enabled state is more than display: Valida demands a value only while this field is
    // enabled.
    CurEditValorCestaBasica->setEnabled(!grupos);
}

void TFrmRelatorioReciboCestaBasica::ComboEditSelecaoGruposEventosButtonClick()
{
    // Companies come first because a change of companies discards the chosen groups.
    if (EmpresasClientDataSet.empty()) {
        MsgInformacao(s("Selecione uma empresa válida."), this);
        ComboEditSelecaoEmpresaFila->setFocus();
        return;
    }
    TfrmPadraoSelecaoGruposEventosDlgAux d(this);
    // The statement has no parameter: the dialog lists the groups of the table whatever companies
    // are chosen.
    d.SQL = QStringLiteral("Select fp_eventos_grupos.id, fp_eventos_grupos.codigo as Cod_GruposEventos,"
                           " fp_eventos_grupos.descricao as Desc_GruposEventos from fp_eventos_grupos"
                           " order by      fp_eventos_grupos.codigo, fp_eventos_grupos.descricao ");
    // Marks the groups already chosen by their id, so opening the dialog again continues from the
    // present choice.
    for (const QVariantMap& g : GruposEventosClientDataSet)
        d.Marcados << g.value(QStringLiteral("ID")).toString();
    // cancel keeps the groups chosen before
    if (d.exec() != QDialog::Accepted)
        return;
    // The accepted choice replaces the old list as a whole; nothing is merged.
    GruposEventosClientDataSet = d.Escolhidos();
    Ordena(GruposEventosClientDataSet, {QStringLiteral("COD_GRUPOSEVENTOS"), QStringLiteral("DESC_GRUPOSEVENTOS")});
    ComboEditSelecaoGruposEventos->setText(TextoSelecionados(qsizetype(GruposEventosClientDataSet.size()),
                                                             QStringLiteral(" Grupo Evento selecionado"),
                                                             QStringLiteral(" Grupos Eventos selecionados")));
}

void TFrmRelatorioReciboCestaBasica::Valida(TErrosBotaoOk& erros)
{
    // In group mode the field is disabled and zero, and that zero must not be reported as a
    // missing value.
    if (CurEditValorCestaBasica->isEnabled() && CurEditValorCestaBasica->value().isZero())
        SetaErroBotaoOk(erros, s("Valor Cesta Básica."), -1, CurEditValorCestaBasica);
}

// Works in one pass over the chosen persons: drop by dates, ask for the basket, drop those without
// a value in group mode, read the documents, then append the rows. Copies and sorting come after
// the pass. Returning false means that nobody was left to print.
bool TFrmRelatorioReciboCestaBasica::Prepara()
{
    const QDate referencia = dtRef->date();
    // The typed day is widened to its whole month: 15/02/2024 gives 01/02/2024 to 29/02/2024.
    const QDate ini(referencia.year(), referencia.month(), 1);
    const QDate fim(referencia.year(), referencia.month(), referencia.daysInMonth());
    const bool porGrupos = !GruposEventosClientDataSet.empty();
    QString grupos;
    // Each id is followed by a bar, so groups 3 and 12 become "3|12|". With no groups the text
    // stays empty.
    for (const QVariantMap& g : GruposEventosClientDataSet)
        grupos += g.value(QStringLiteral("ID")).toString() + u'|';

    // The order of these columns matters: the row is filled in this order further down, and
    // positions 1 and 9 are then overwritten by index.
    m_cestas = std::make_shared<vcl::ReportTable>(QStringList{
        QStringLiteral("ID_EMPRESA"), QStringLiteral("ID_FUNCIONARIO"), QStringLiteral("NOME_EMP_SADE"), QStringLiteral("LOGRADOURO"),
        QStringLiteral("ENDERECO"), QStringLiteral("NUMERO"), QStringLiteral("NUM_DOC"), QStringLiteral("NOME_CIDADE"),
        QStringLiteral("NOME_FUNC_SADE"), QStringLiteral("VALORCESTABASICA"), QStringLiteral("TIPO_DOC")});
    m_eventos = std::make_shared<vcl::ReportTable>(QStringList{QStringLiteral("ID_FUNCIONARIO"), QStringLiteral("CODIGO"),
                                                               QStringLiteral("DESCRICAO"), QStringLiteral("VALOR")});
    std::vector<QVariantMap> ficam;
    // the user's choice itself is never touched: the filter works on a copy
    const auto esconde = qScopeGuard([this] { ProgressBar->hide(); });
    ProgressBar->setRange(0, int(FuncionariosClientDataSet.size()));
    GeraProgressBar(ProgressBar, 0);
    // The guard declared above hides the bar again however the method ends, by return or by
    // exception.
    ProgressBar->show();
    // One transaction serves the three statements below. They are built once and reopened for each
    // person with new parameters.
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    vcl::Query q(tr, QStringLiteral("Select distinct relatorio_recibocestabasica.id as ID_EMPRESA, id_func_sade as ID_FUNCIONARIO,"
                                    " nome_emp_sade, logradouro, endereco, numero, num_doc, nome_cidade, nome_func_sade, valorCestaBasica,"
                                    " tipo_doc"
                                    " from relatorio_recibocestabasica(:ID_EMPRESA, :Data_ini, :Data_FIM, :id_funcionario, :GRUPOS)"));
    // The groups are tested with EXISTS instead of a join, so an event that belongs to two chosen
    // groups is summed once. The bars on both sides make the match exact: for "|3|12|" group 2
    // looks for "|2|" and finds nothing, although 12 contains a 2.
    vcl::Query linhas(tr, QStringLiteral("SELECT E.CODIGO, E.DESCRICAO, SUM(ME.VALOR) FROM FP_MOVIMENTO M"
                                         " JOIN FP_MOVIMENTO_EVENTOS ME ON ME.ID_MOVIMENTO = M.ID"
                                         " JOIN FP_EVENTOS E ON E.ID = ME.ID_EVENTO"
                                         " WHERE M.ID_FUNC_SADE = :F AND M.DATA_REF BETWEEN :I AND :M"
                                         " AND EXISTS (SELECT 1 FROM FP_EVENTOS_GRUPOS_ITENS G WHERE G.IDEVENTOS = ME.ID_EVENTO"
                                         " AND POSITION('|' || G.ID || '|' IN '|' || CAST(:GRUPOS AS VARCHAR(8000))) > 0)"
                                         " GROUP BY E.CODIGO, E.DESCRICAO ORDER BY E.CODIGO"));
    // the worker signs with the documents that name him: CPF and work book
    vcl::Query documentos(tr, QStringLiteral("SELECT P.DOCUMENTO, P.NUMERO_CARTEIRA, P.SERIE_CARTEIRA, P.UF_CARTEIRA"
                                             " FROM FP_FUNCIONARIO_SADE F JOIN GE_PESSOAS P ON P.ID = F.ID_PESSOAS"
                                             " WHERE F.ID = :F"));
    int kept = 0;
    for (const QVariantMap& pessoa : FuncionariosClientDataSet) {
        // A copy, because CPF and CTPS are added to it.
        QVariantMap f = pessoa;
        // the month's dismissed only when asked, those dismissed before it and those admitted after it never
        const QDate desligamento = f.value(QStringLiteral("DATADESLIGAMENTO")).toDate();
        const QDate admissao = f.value(QStringLiteral("DATAADMISSAO")).toDate();
        // With March as the reference, somebody dismissed in March stays only if the box is
        // checked, somebody dismissed in February is dropped either way, and somebody dismissed in
        // April stays either way. Without a dismissal date the test is passed over.
        if (desligamento.isValid()
            && (checkImprimeDemitido->isChecked() ? mes(referencia) > mes(desligamento) : mes(referencia) >= mes(desligamento)))
            continue;
        // Admission during the reference month itself still counts, and a missing date drops
        // nobody.
        if (admissao.isValid() && mes(admissao) > mes(referencia))
            continue;
        // The query is closed before the next person's parameters are set, since it is still open
        // from the previous round.
        q.close();
        q.setParam(QStringLiteral("ID_EMPRESA"), f.value(QStringLiteral("ID_EMPRESA")));
        q.setParam(QStringLiteral("Data_ini"), ini);
        q.setParam(QStringLiteral("Data_FIM"), fim);
        q.setParam(QStringLiteral("id_funcionario"), f.value(QStringLiteral("ID_FUNCIONARIO")));
        q.setParam(QStringLiteral("GRUPOS"), grupos);
        q.open();
        // Only the first row is read, and it counts only if it names this company and this person.
        // The query must stay on that row, because the basket columns and the value are taken from
        // it further down; in group mode a person without such a row is skipped before the value
        // is read.
        const bool achou = q.next() && q.asInt64(QStringLiteral("ID_EMPRESA")) == f.value(QStringLiteral("ID_EMPRESA")).toLongLong()
                           && q.asInt64(QStringLiteral("ID_FUNCIONARIO")) == f.value(QStringLiteral("ID_FUNCIONARIO")).toLongLong();
        // a value under one real is a value: only none leaves the person out
        if (porGrupos && (!achou || q.asCurrency(QStringLiteral("VALORCESTABASICA")).isZero()))
            continue;
        documentos.close();
        documentos.setParam(QStringLiteral("F"), f.value(QStringLiteral("ID_FUNCIONARIO")));
        documentos.open();
        // Without a row here, the person keeps whatever the selection held under CPF and CTPS.
        if (documentos.next()) {
            f.insert(QStringLiteral("CPF"), documentos.asString(QStringLiteral("DOCUMENTO")).trimmed());
            QString ctps = documentos.asString(QStringLiteral("NUMERO_CARTEIRA")).trimmed();
            // The first part added follows a slash and the next a hyphen: number 12345, series 001
            // and state SP give "12345/001-SP", and without a series "12345/SP". If the number is
            // blank the other parts are left out as well.
            for (const char* parte : {"SERIE_CARTEIRA", "UF_CARTEIRA"}) {
                const QString p = documentos.asString(QString::fromLatin1(parte)).trimmed();
                if (!ctps.isEmpty() && !p.isEmpty())
                    ctps += (ctps.contains(u'/') ? u'-' : u'/') + p;
            }
            f.insert(QStringLiteral("CTPS"), ctps);
        }
        // Only persons who passed each test get here, so the persons table and the basket table
        // hold the same people.
        ficam.push_back(f);
        GeraProgressBar(ProgressBar, ++kept);
        QVariantList linha;
        // With a typed value a person may have no row from the procedure; the columns are then
        // filled with nulls and the person still gets a receipt.
        for (const QString& c : m_cestas->columns())
            linha << (achou ? q.value(c) : QVariant());
        // Written again because it would be null when no row was found, and the basket row could
        // then not be matched to its person.
        linha[1] = f.value(QStringLiteral("ID_FUNCIONARIO"));
        // what the receipt gives: the movement's value, else the one typed
        linha[9] = QVariant::fromValue(porGrupos ? q.asCurrency(QStringLiteral("VALORCESTABASICA")) : CurEditValorCestaBasica->value());
        // Added once for each entry kept, whatever the number of copies, since copies repeat only
        // the persons.
        m_cestas->append(linha);
        // The detail lines exist only in group mode; otherwise m_eventos stays an empty table with
        // its columns defined. Each line starts with the employee's id, which ties it to the
        // person.
        if (porGrupos) {
            linhas.close();
            linhas.setParam(QStringLiteral("F"), f.value(QStringLiteral("ID_FUNCIONARIO")));
            linhas.setParam(QStringLiteral("I"), ini);
            linhas.setParam(QStringLiteral("M"), fim);
            linhas.setParam(QStringLiteral("GRUPOS"), grupos);
            linhas.open();
            while (linhas.next())
                m_eventos->append({f.value(QStringLiteral("ID_FUNCIONARIO")), linhas.value(0), linhas.value(1), linhas.value(2)});
        }
    }
    // A blank field turns into 0, and anything below 2 leaves the list as it is, so it prints one
    // copy.
    const int vias = TiraMask(edtQtdVias->fieldText()).trimmed().toInt();
    if (vias > 1) {
        std::vector<QVariantMap> copias;
        // Two persons and three copies give six entries.
        for (const QVariantMap& f : ficam)
            for (int i = 0; i < vias; ++i)
                copias.push_back(f);
        ficam = copias;
    }
    QStringList ordem{QStringLiteral("ID_EMPRESA")};
    if (ordenaCC())
        ordem << QStringLiteral("CENTROCUSTO");
    // The employee id comes last as a tie-breaker, so two persons with the same name are not mixed
    // and the copies of each stay together.
    ordem << (ordemAlfabetica() ? QStringLiteral("NOME_FUNCIONARIO") : QStringLiteral("COD_FUNCIONARIO")) << QStringLiteral("ID_FUNCIONARIO");
    Ordena(ficam, ordem);
    // Tested after the filters, since a valid selection can still lose everybody to the dates or
    // to missing values.
    if (ficam.empty()) {
        MsgInformacao(s("Não há dados compatíveis com a opção informada !"), this);
        return false;
    }
    frxDBDatasetFuncionarios = TabelaRelatorio(ficam, ColunasFuncionarios);
    return true;
}

void TFrmRelatorioReciboCestaBasica::ReportParametersLoad(vcl::Report& report)
{
    // Gives the template a function for the amount in words. Without an argument it words a zero
    // amount.
    report.registerFunction(QStringLiteral("Extenso"), [](const QVariantList& a) -> QVariant {
        if (a.isEmpty())
            return Extenso(vcl::Currency());
        // A real Currency is used as it is, which avoids a trip through text or floating point.
        // The exact type is compared because canConvert also accepts types that merely can be
        // converted.
        if (a.front().canConvert<vcl::Currency>() && a.front().metaType() == QMetaType::fromType<vcl::Currency>())
            return Extenso(a.front().value<vcl::Currency>());
        // Other types are read as text first, and the double is used only when that text does not
        // parse.
        return Extenso(vcl::Currency::parse(a.front().toString()).value_or(vcl::Currency::fromDouble(a.front().toDouble())));
    });
    // The tables are null until Prepara has run once, and a null source is not handed over.
    if (m_cestas)
        report.setDataSource(QStringLiteral("CestaBasica"), m_cestas);
    if (m_eventos)
        report.setDataSource(QStringLiteral("EventosCestaBasica"), m_eventos);
    const QDate d = dtRef->date();
    report.setVariable(QStringLiteral("Data_emissao"), d.toString(QStringLiteral("dd/MM/yyyy")));
    // The same month limits that Prepara used for its queries, so the period shown agrees with the
    // values.
    report.setVariable(QStringLiteral("Data_ini"), QDate(d.year(), d.month(), 1).toString(QStringLiteral("dd/MM/yyyy")));
    report.setVariable(QStringLiteral("Data_fim"), QDate(d.year(), d.month(), d.daysInMonth()).toString(QStringLiteral("dd/MM/yyyy")));
    // Rounding to cents has to come first, because the cut removes the last two characters of the
    // text whatever they are.
    report.setVariable(QStringLiteral("ValorCestaBasica"), CurEditValorCestaBasica->value().roundedTo(2).toString().chopped(2));
    report.setVariable(QStringLiteral("ImprimeNomeCC"), cbImprimeNomeCC->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    // Groups 3 and 12 give " WHERE id_grupo in ( 3 , 12)". Without groups the variable is not set
    // here.
    if (!GruposEventosClientDataSet.empty()) {
        // the condition as text for the template to show; no statement is built from it
        QStringList ids;
        for (const QVariantMap& g : GruposEventosClientDataSet)
            ids << QStringLiteral(" ") + g.value(QStringLiteral("ID")).toString();
        report.setVariable(QStringLiteral("sql"), QStringLiteral(" WHERE id_grupo in (") + ids.join(QStringLiteral(" ,")) + u')');
    }
}
