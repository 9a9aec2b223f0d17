/*
 * Edits one acquisition period of an insured person's vacation together with its enjoyment lines.
 * AbreFeriasFuncionario drives it: it copies the stored periods, proposes dates for a new one,
 * takes save points on both record sets, runs the modal dialog and reverts both on Cancel. In the
 * dialog, absences and their discount give the entitlement, the lines' days paid are taken from
 * it, and the rest is what a further line may use. DefineGozos has to run before the dialog is
 * shown, because it builds the grid that showing and OK rely on.
 */
#include "employees/UnitFuncionarioSadeFeriasCadDlgAux.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "controls/LookupComboBox.h"
#include "dataset/RecordSet.h"
#include "employees/UnitFuncionarioCad.h"
#include "employees/UnitFuncionarioSadeFeriasGozoCadDlgAux.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitGradeDetalhe.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"

namespace {

const QString CampoIni = QStringLiteral("PERIODO_AQUIS_INI");
const QString CampoFim = QStringLiteral("PERIODO_AQUIS_FIM");

// 29 February is the one start with no same day a year later, so both period builders below treat
// it apart.
bool vinteENoveDeFevereiro(const QDate& d) { return d.month() == 2 && d.day() == 29; }

// The end of the period of the insured person that starts last.
QDate fimDoUltimo(vcl::RecordSet& periodos)
{
    // The rows may come in any order, so the latest start is searched for rather than taken from
    // the last row.
    const int ini = periodos.fieldIndex(CampoIni);
    const int fim = periodos.fieldIndex(CampoFim);
    QDate inicio, ultimo;
    for (int i = 0; i < periodos.recordCount(); ++i) {
        const QDate d = periodos.valueAt(i, ini).toDate();
        // Rows without a start are skipped, and on equal starts the later row wins. If the winning
        // row has no end, the result is an invalid date and the proposal falls back to the
        // admission date.
        if (d.isValid() && (!inicio.isValid() || d >= inicio)) {
            inicio = d;
            ultimo = periodos.valueAt(i, fim).toDate();
        }
    }
    return ultimo;
}

}  // namespace

// With a last end of 30/06/2023 the proposal is 01/07/2023 to 30/06/2024. With neither a last end
// nor an admission date, both dates stay invalid.
TPeriodoAquisitivo PropoePeriodoAquisitivo(const QDate& fimUltimo, const QDate& admissao)
{
    TPeriodoAquisitivo p;
    p.inicio = fimUltimo.isValid() ? fimUltimo.addDays(1) : admissao;
    if (!p.inicio.isValid())
        return p;
    // No 29 February a year later: the period ends on the last day of that February.
    p.fim = vinteENoveDeFevereiro(p.inicio) ? QDate(p.inicio.year() + 1, 2, 28) : p.inicio.addYears(1).addDays(-1);
    return p;
}

// Unlike the proposal, a 29 February start is moved back, so 29/02/2024 gives 28/02/2024 to
// 27/02/2025. An invalid start leaves the end invalid too.
TPeriodoAquisitivo PeriodoDoInicio(const QDate& inicio)
{
    TPeriodoAquisitivo p;
    p.inicio = vinteENoveDeFevereiro(inicio) ? inicio.addDays(-1) : inicio;
    if (p.inicio.isValid())
        p.fim = p.inicio.addYears(1).addDays(-1);
    return p;
}

// The third is an integer division made before the multiplication. With 30 days due, 20 paid, one
// bonus line and 10 left, the sum is 20 + 1 * 3 = 23 and the period is still open; with 30 paid
// and no bonus it is settled.
bool PeriodoLiquidado(double diasPagos, int linhasComAbono, int diasDireito, int diasAGozar)
{
    return diasDireito != 0 && diasPagos + linhasComAbono * (diasAGozar / 3) >= diasDireito;
}

TfrmFuncionarioSadeFeriasCadDlgAux::TfrmFuncionarioSadeFeriasCadDlgAux(QWidget* parent) : TfrmPadraoCadDlgAux(parent)
{
    setWindowTitle(QStringLiteral(" Férias -  Período Aquisitivo"));
    auto* periodo = new QGroupBox(QStringLiteral("Período Aquisitivo"), pnlCampos);
    auto* g = new QGridLayout(periodo);
    // Puts a caption on row 0 and its control on row 1 of the same column, and hands the control
    // back with its own type so that it can be assigned to the member directly.
    auto data = [&](auto* d, const char* nome, const QString& rotulo, int coluna) {
        d->setObjectName(QLatin1String(nome));
        d->setMaximumWidth(110);
        g->addWidget(new QLabel(rotulo, periodo), 0, coluna);
        g->addWidget(d, 1, coluna);
        return d;
    };
    TMontador m(periodo, g, nullptr);  // bound to the line the dialog is given
    dbdtPeriodoIni = data(m.data(nullptr, CampoIni), "dbdtPeriodoIni", QStringLiteral("Início"), 0);
    dbdtPeriodoFim = data(m.data(nullptr, CampoFim), "dbdtPeriodoFim", QStringLiteral("Fim"), 1);
    dtAdmissao = data(new vcl::DateEdit(periodo), "dtAdmissao", QStringLiteral("Data Admissão"), 2);
    dtAdmissao->setEnabled(false);
    // This group is not bound to a field: gravaEscolha copies its choice to DESCONTA_FALTAS and
    // FormShow reads it back.
    rgDescontaFaltas = new vcl::RadioGroup(periodo);
    rgDescontaFaltas->setObjectName(QStringLiteral("rgDescontaFaltas"));
    rgDescontaFaltas->setTitle(QStringLiteral("Desconta Faltas"));
    // The order matters, as descontaFaltas and FormShow take index 0 for Sim and index 1 for Não.
    rgDescontaFaltas->setItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    g->addWidget(rgDescontaFaltas, 2, 0, 2, 1);
    dbedtFaltas = LarguraMaxima(m.numero("dbedtFaltas", "FALTA_NO_PERIODO"), 110);
    g->addWidget(new QLabel(QStringLiteral("Faltas"), periodo), 2, 1);
    g->addWidget(dbedtFaltas, 3, 1);
    auto dias = [&](const QString& rotulo, int coluna) {
        auto* l = new QLabel(periodo);
        g->addWidget(new QLabel(rotulo, periodo), 4, coluna);
        g->addWidget(l, 5, coluna);
        return l;
    };
    lblDiasDireito = dias(QStringLiteral("Total Dias a Gozar"), 0);
    lblDiasGozados = dias(QStringLiteral("Dias Gozados"), 1);
    lblDiasAGozar = dias(QStringLiteral("Dias a Gozar"), 2);
    g->setColumnStretch(3, 1);
    layoutCampos()->addWidget(periodo);
    resize(900, 540);

    connect(dbdtPeriodoIni, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbdtPeriodoIniExit(p); });
    // The new choice changes the entitlement, so the labels are refreshed at once; the days taken
    // do not depend on it and need no writing.
    connect(rgDescontaFaltas, &vcl::RadioGroup::itemClicked, this, [this] {
        gravaEscolha();
        reconta(false);
    });
    connect(dbedtFaltas, &vcl::CurrencyEdit::valueEdited, this, [this] { reconta(false); });
}

// Called once the record set is known, so the grid is built here and not in the constructor. The
// *_AUX columns must already exist in the set; DefineCamposGozo adds them.
void TfrmFuncionarioSadeFeriasCadDlgAux::DefineGozos(vcl::RecordSet* gozos)
{
    m_gozos = gozos;
    for (int i = 0; i < gozos->fieldCount(); ++i)
        gozos->field(i).setVisible(false);
    const std::pair<const char*, const char*> colunas[] = {
        {"GOZO_INI", "Inicio Gozo"},           {"GOZO_FIM", "Fim Gozo"},
        {"DIAS_PAGOS", "Dias"},                {"MEDIA_CALCULAR_AUX", "Calcular Média"},
        {"MEDIA_DISCRIMINAR_AUX", "Discriminar Média"}, {"ABONO_PECUNIARIO_AUX", "Abono Pecuniário"},
        {"PARCELA_13_AUX", "Parcela 13º"},     {"COLETIVA_AUX", "Coletiva"},
        {"COLETIVA_TIPO_LIC_REMUN_AUX", "Tipo de Licença Remunerada"}};
    // The titles hold accented letters in narrow literals and need the UTF-8 conversion, while the
    // field names are plain ASCII.
    for (const auto& [campo, titulo] : colunas) {
        vcl::Field& f = gozos->fieldByName(QLatin1String(campo));
        f.setVisible(true);
        f.setDisplayLabel(QString::fromUtf8(titulo));
    }
    auto* grupo = new QGroupBox(QStringLiteral("Períodos de Gozo"), pnlCampos);
    auto* v = new QVBoxLayout(grupo);
    grdGozo = new TGradeDetalhe(gozos, QStringLiteral("Gozo"), grupo);
    grdGozo->grade->setToolTip(QStringLiteral("Duplo clique altera."));
    v->addWidget(grdGozo);
    layoutCampos()->addWidget(grupo, 1);
    grdGozo->podeAdicionar = [this] { return podeAdicionarGozo(); };
    grdGozo->abreDialogo = [this](bool novo) { abreGozo(novo); };
    // A deletion must be remembered for the close question, lowers the stored total of days taken
    // and, once no line is left, frees the absences again.
    grdGozo->aposExcluir = [this] {
        m_linhasAlteradas = true;
        reconta(true);
        habilitaFaltas(m_gozos->isEmpty());
    };
}

// Has to run before the dialog changes anything: confere compares with these dates, and abreGozo
// passes on these lines, as they were at opening.
void TfrmFuncionarioSadeFeriasCadDlgAux::CopiaPeriodos(vcl::RecordSet& periodos)
{
    m_periodos.clear();
    const int id = periodos.fieldIndex(QStringLiteral("ID_FERIAS"));
    const int ini = periodos.fieldIndex(CampoIni);
    const int fim = periodos.fieldIndex(CampoFim);
    // A period being added is not among the rows yet.
    for (int i = 0; i < periodos.recordCount(); ++i)
        m_periodos.push_back(
            {periodos.valueAt(i, id).toLongLong(), periodos.valueAt(i, ini).toDate(), periodos.valueAt(i, fim).toDate()});
    // The lines of every period, without moving the form's own cursor off the period being edited.
    m_gozosDosPeriodos.clear();
    // Walking the periods is needed to reach the nested lines of each one, and a cloned cursor can
    // do that on its own.
    vcl::RecordSet cursor;
    cursor.cloneCursor(periodos);
    for (cursor.first(); !cursor.eof(); cursor.next())
        m_gozosDosPeriodos.insert(cursor.fieldByName(QStringLiteral("ID_FERIAS")).asInt64(),
                                  CopiaLinhasGozo(cursor.detail(QStringLiteral("GOZO"))));
}

// With nothing chosen the result is a null string, which podeAdicionarGozo refuses by testing the
// index.
QString TfrmFuncionarioSadeFeriasCadDlgAux::descontaFaltas() const
{
    switch (rgDescontaFaltas->itemIndex()) {
    case 0: return QStringLiteral("S");
    case 1: return QStringLiteral("N");
    default: return {};
    }
}

// Takes the discount from the radio group on screen and the absences from the row, so a choice
// just clicked counts at once. A negative result is raised to 0.
int TfrmFuncionarioSadeFeriasCadDlgAux::DiasDireito() const
{
    return std::max(DiasDireitoFerias(descontaFaltas(), linhas()->fieldByName(QStringLiteral("FALTA_NO_PERIODO")).asDouble()),
                    0);
}

// The fraction is dropped from the sum, not from each line: 10.5 + 10.5 gives 21, where truncating
// line by line would give 20.
int TfrmFuncionarioSadeFeriasCadDlgAux::TotGozados() const
{
    double total = 0;
    for (const TLinhaGozo& l : CopiaLinhasGozo(*m_gozos))
        total += l.diasPagos;
    return int(total);
}

// Lines may exceed an entitlement that has since shrunk: 24 due with 30 taken gives 0, not -6.
int TfrmFuncionarioSadeFeriasCadDlgAux::DiasAGozar() const { return std::max(DiasDireito() - TotGozados(), 0); }

void TfrmFuncionarioSadeFeriasCadDlgAux::FormShow()
{
    dtAdmissao->setDate(DatAdmim);
    // The dates can be typed only while the period is new; on a stored one they are read-only,
    // which is why confere tests the control before focusing it.
    dbdtPeriodoIni->setEnabled(novo());
    dbdtPeriodoFim->setEnabled(novo());
    if (novo()) {
        // A new period starts with Não, and as the group is unbound the default has to be written
        // to the row as well.
        rgDescontaFaltas->setItemIndex(1);
        gravaEscolha();
    } else {
        // Whatever is not "S", null included, is shown as Não without touching the row.
        rgDescontaFaltas->setItemIndex(
            linhas()->fieldByName(QStringLiteral("DESCONTA_FALTAS")).asString().trimmed() == QLatin1String("S") ? 0 : 1);
    }
    // A stored period opens with the absences locked even if it has no lines; podeAdicionarGozo
    // unlocks them when it finds the list empty.
    habilitaFaltas(novo());
    reconta(false);
    if (novo())
        dbdtPeriodoIni->setFocus();
    else
        grdGozo->grade->setFocus();
}

// Absences and their discount make the entitlement the lines were taken from.
void TfrmFuncionarioSadeFeriasCadDlgAux::habilitaFaltas(bool livres)
{
    dbedtFaltas->setEnabled(livres);
    rgDescontaFaltas->setEnabled(livres);
}

// Leaves the row in edit state; gravaPeriodo posts it later, or Cancel rolls it back.
void TfrmFuncionarioSadeFeriasCadDlgAux::gravaEscolha()
{
    vcl::Field& f = linhas()->fieldByName(QStringLiteral("DESCONTA_FALTAS"));
    const QString valor = descontaFaltas();
    // Without this return, choosing the value already stored would open an edit and make the row
    // look changed.
    if (f.asString().trimmed() == valor)
        return;
    if (!editando())
        linhas()->edit();
    f.setValue(valor);
}

// The days taken are the days paid of the lines; the period's row shows them in the form's grid.
void TfrmFuncionarioSadeFeriasCadDlgAux::reconta(bool grava)
{
    const int gozados = TotGozados();
    lblDiasDireito->setText(QString::number(DiasDireito()));
    lblDiasGozados->setText(QString::number(gozados));
    lblDiasAGozar->setText(QString::number(DiasAGozar()));
    vcl::Field& campo = linhas()->fieldByName(QStringLiteral("DIAS_GOZADOS"));
    // An unchanged total must not open an edit. A null counts as different even from 0, so a
    // period without lines ends up with 0 stored.
    if (!grava || (!campo.isNull() && campo.asInt() == gozados))
        return;
    // Posts only an edit opened here. If the user's own edit is in progress the total just joins
    // it, since posting now would store half-typed data.
    const bool posta = !editando();
    if (posta)
        linhas()->edit();
    campo.setValue(gozados);
    if (posta)
        linhas()->post();
}

// The period against the others as they stood when the dialog opened (itself left out): it may
// touch another on a shared first or last day, never start, end or lie around it.
bool TfrmFuncionarioSadeFeriasCadDlgAux::confere(bool dentro, bool igual)
{
    // The period's own copy is among the stored ones, so it is left out by key; otherwise a stored
    // period would conflict with itself.
    const qint64 id = linhas()->fieldByName(QStringLiteral("ID_FERIAS")).asInt64();
    const QDate ini = dbdtPeriodoIni->date();
    const QDate fim = dbdtPeriodoFim->date();
    for (const TPeriodoAquisitivo& p : m_periodos) {
        if (p.id == id)
            continue;
        QString conflito;
        // Equality is tested first because identical dates would also meet the last test and get
        // its less exact message. Against 01/07/2023 to 30/06/2024, a start on 30/06/2024 passes
        // and one on 29/06/2024 is refused.
        if (igual && ini == p.inicio && fim == p.fim)
            conflito = QStringLiteral("Já existe este período aquisitivo cadastrado.");
        else if (dentro && ini > p.inicio && ini < p.fim)
            conflito = QStringLiteral("Este período aquisitivo está iniciando dentro de um outro período já existente.");
        else if (dentro && fim > p.inicio && fim < p.fim)
            conflito = QStringLiteral("Este período aquisitivo está terminando dentro de um outro período já existente.");
        else if (dentro && ini <= p.inicio && fim >= p.fim)
            conflito = QStringLiteral("Este período aquisitivo abrange um outro período já existente.");
        if (conflito.isEmpty())
            continue;
        MsgAviso(conflito, this);
        if (dbdtPeriodoIni->isEnabled())
            dbdtPeriodoIni->setFocus();
        return false;
    }
    return true;
}

// Does nothing when the row is not being edited, so callers need not check. Empty absences are
// stored as 0.
void TfrmFuncionarioSadeFeriasCadDlgAux::gravaPeriodo()
{
    if (!editando())
        return;
    vcl::Field& faltas = linhas()->fieldByName(QStringLiteral("FALTA_NO_PERIODO"));
    if (faltas.isNull())
        faltas.setValue(0);
    linhas()->post();
}

// Returning true leaves the period posted with its total up to date, ready to receive a line. The
// checks go from the dates to the entitlement, because the latter means little until the period
// itself is accepted.
bool TfrmFuncionarioSadeFeriasCadDlgAux::podeAdicionarGozo()
{
    // A start on the admission day itself passes, as it must: that is the day proposed for a first
    // period.
    if (dbdtPeriodoIni->isValidDate() && dbdtPeriodoIni->date() < DatAdmim) {
        MsgInformacao(QStringLiteral("A data de inicio deve ser maior que data de admissão."), this);
        dbdtPeriodoIni->setFocus();
        return false;
    }
    // Missing entries are gathered and shown together, so the user need not retry for each one.
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (!dbdtPeriodoIni->isValidDate())
        SetaErroBotaoOk(erros, QStringLiteral("Inicio do período."), -1, dbdtPeriodoIni);
    if (!dbdtPeriodoFim->isValidDate())
        SetaErroBotaoOk(erros, QStringLiteral("Fim do período."), -1, dbdtPeriodoFim);
    if (rgDescontaFaltas->itemIndex() < 0)
        SetaErroBotaoOk(erros, QStringLiteral("Desconta faltas ."), -1, rgDescontaFaltas);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return false;
    habilitaFaltas(m_gozos->isEmpty());
    // Outside an edit the dates cannot have changed, so there is nothing to compare again.
    if (editando() && !confere(true, true))
        return false;
    double diasPagos = 0;
    int comAbono = 0;
    for (const TLinhaGozo& l : CopiaLinhasGozo(*m_gozos)) {
        diasPagos += l.diasPagos;
        comAbono += l.abono ? 1 : 0;
    }
    if (PeriodoLiquidado(diasPagos, comAbono, DiasDireito(), DiasAGozar())) {
        MsgInformacao(QStringLiteral("Este período aquisitivo já foi liquidado."), this);
        return false;
    }
    // The lines hang on a posted period.
    gravaPeriodo();
    // With the period just posted, reconta opens and posts its own edit if the total differs, so
    // the row is back in a posted state when it ends.
    reconta(true);
    return true;
}

// Runs the line dialog on a row of m_gozos. It works on copies of the period's figures and of the
// other lines, so it needs no access to the period row.
void TfrmFuncionarioSadeFeriasCadDlgAux::abreGozo(bool novo)
{
    // Changing a line does not go through podeAdicionarGozo, so pending period dates are checked
    // for overlap here.
    if (!novo && editando() && !confere(true, false))
        return;
    // Taken before the line is handed to the dialog, so that Cancel there undoes this line alone
    // and keeps earlier ones.
    const vcl::SavePoint antes = m_gozos->savePoint();
    TfrmFuncionarioSadeFeriasGozoCadDlgAux d(this);
    d.LblCabecalho->setText(LblCabecalho->text());
    d.LblCabecalho->setVisible(!LblCabecalho->text().isEmpty());
    d.DefineLinha(m_gozos, novo);
    TPeriodoDoGozo periodo;
    periodo.inicio = linhas()->fieldByName(CampoIni).asDate();
    periodo.fim = linhas()->fieldByName(CampoFim).asDate();
    periodo.descontaFaltas = descontaFaltas() == QLatin1String("S");
    periodo.faltas = linhas()->fieldByName(QStringLiteral("FALTA_NO_PERIODO")).asDouble();
    periodo.diasDireito = DiasDireito();
    periodo.diasAGozar = DiasAGozar();
    d.DefinePeriodo(periodo, CopiaLinhasGozo(*m_gozos));
    // Lines of the other periods go separately, because they are checked for overlapping dates but
    // do not count towards this period's days. The current period's lines went with DefinePeriodo.
    QList<TLinhaGozo> outras;
    const qint64 idPeriodo = linhas()->fieldByName(QStringLiteral("ID_FERIAS")).asInt64();
    for (auto p = m_gozosDosPeriodos.cbegin(); p != m_gozosDosPeriodos.cend(); ++p)
        if (p.key() != idPeriodo)
            outras += p.value();
    d.DefineLinhasOutrosPeriodos(outras);
    if (d.exec() == QDialog::Accepted)
        m_linhasAlteradas = true;
    else
        m_gozos->revertToSavePoint(antes);
    reconta(true);
    habilitaFaltas(m_gozos->isEmpty());
}

// Completes the end from the typed start. Leaving the field for the Cancel button changes nothing.
void TfrmFuncionarioSadeFeriasCadDlgAux::dbdtPeriodoIniExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || !editando())
        return;
    if (dbdtPeriodoIni->isEmptyDate()) {
        linhas()->fieldByName(CampoFim).clear();
        return;
    }
    if (!dbdtPeriodoIni->isValidDate())
        return;
    const QDate inicio = dbdtPeriodoIni->date();
    // An untouched proposal is kept as it is: 29/02/2024 to 28/02/2025 would otherwise become
    // 28/02/2024 to 27/02/2025 just by leaving the field.
    const TPeriodoAquisitivo p = inicio == m_proposta.inicio ? m_proposta : PeriodoDoInicio(inicio);
    if (p.inicio != inicio)
        linhas()->fieldByName(CampoIni).setValue(p.inicio);
    linhas()->fieldByName(CampoFim).setValue(p.fim);
}

// The overlap test waits until both dates are known to be valid and in order, since its
// comparisons assume that.
void TfrmFuncionarioSadeFeriasCadDlgAux::bbtnOkClick()
{
    const QDate ini = dbdtPeriodoIni->date();
    if (ini.isValid() && ini < DatAdmim) {
        MsgInformacao(QStringLiteral("A data de inicio deve ser maior que data de admissão."), this);
        dbdtPeriodoIni->setFocus();
        return;
    }
    if (!confere(false, true))
        return;
    if (dbdtPeriodoIni->isEmptyDate() && dbdtPeriodoFim->isEmptyDate())
        return;
    for (vcl::DBDateEdit* d : {dbdtPeriodoIni, dbdtPeriodoFim})
        if (!d->isValidDate()) {
            MsgAviso(QStringLiteral("Data inválida, verificar !"), this);
            d->setFocus();
            return;
        }
    // Start and end on the same day are refused too. The start is cleared, so it has to be typed
    // again.
    if (ini >= dbdtPeriodoFim->date()) {
        MsgAviso(QStringLiteral("A data final não pode ser menor ou igual a inicial, verificar !"), this);
        linhas()->fieldByName(CampoIni).clear();
        dbdtPeriodoIni->setFocus();
        return;
    }
    if (!confere(true, false))
        return;
    // For a row still in edit the total is only set here, and gravaPeriodo below posts it with the
    // rest.
    reconta(true);
    // Asked for new periods alone; a stored period may be left without lines unasked. On No the
    // focus goes to the grid's add button.
    if (m_gozos->isEmpty() && novo()
        && MessageBox(QStringLiteral("Deseja cadastrar período aquisitivo sem período de gozo?"),
                      QStringLiteral("Confirmação !"), TMsgIcone::Pergunta, mbYes | mbNo, mbYes, this)
               != mbYes) {
        grdGozo->bbtnAdicionar->setFocus();
        return;
    }
    gravaPeriodo();
    accept();
}

// Adding a line posts the period, after which the row no longer shows as modified;
// m_linhasAlteradas keeps the question alive in that case.
bool TfrmFuncionarioSadeFeriasCadDlgAux::FormCloseQuery()
{
    // The opener rolls the period and its lines back to where they were.
    const bool alterado = (editando() && linhas()->modified()) || m_linhasAlteradas;
    return !alterado
        || MessageBox(QStringLiteral("Deseja cancelar operação ?"), QStringLiteral("Confirmação !"), TMsgIcone::Pergunta,
                      mbYes | mbNo, mbYes, this)
               == mbYes;
}

// For a new period the caller must already have the row open for insertion, since the proposed
// dates are written straight into it.
void AbreFeriasFuncionario(TfrmFuncionarioCad& form, bool novo)
{
    vcl::RecordSet& periodos = *form.tabFerias;
    vcl::RecordSet& gozos = *form.tabFeriasGozo;
    gozos.addIndex({QStringLiteral("chave_idx"), {QStringLiteral("ID_FERIAS;GOZO_INI;GOZO_FIM")}, true, false, {}});
    TfrmFuncionarioSadeFeriasCadDlgAux d(&form);
    // Must precede the writes below, so that the copies hold the periods as they were.
    d.CopiaPeriodos(periodos);
    if (novo) {
        const TPeriodoAquisitivo p = PropoePeriodoAquisitivo(fimDoUltimo(periodos), DatAdmim);
        periodos.fieldByName(CampoIni).setValue(p.inicio);
        periodos.fieldByName(CampoFim).setValue(p.fim);
        d.DefineProposta(p);
    }
    // Taken with the new period still unposted: Cancel undoes its insert with every line of it.
    const vcl::SavePoint antesGozos = gozos.savePoint();
    const vcl::SavePoint antesPeriodos = periodos.savePoint();
    d.DefineLinha(&periodos, novo);
    d.DefineGozos(&gozos);
    d.Identifica_funcSade(form.cbTipoSADE->currentText(), TiraMask(form.dbedtCodigo->text()).trimmed(),
                          form.edtNomeRed->text().trimmed());
    // On both paths the lines are settled before the period they belong to.
    if (d.exec() == QDialog::Accepted) {
        gozos.checkBrowseMode();
        periodos.checkBrowseMode();
    } else {
        gozos.revertToSavePoint(antesGozos);
        periodos.revertToSavePoint(antesPeriodos);
    }
}
