/*
 * Edits one enjoyment line of an acquisition period and supplies the line helpers the period
 * dialog shares: copying rows, counting days and filling the display columns. The opener hands
 * over the row, the period's figures and copies of the other lines; the dialog then keeps
 * dependent choices consistent while the user types. OK checks required entries first, then the
 * dates, then overlaps for a new line, and last the days used against the limit. The checks work
 * on the copies, so they do not move through the record set being edited.
 */
#include "employees/UnitFuncionarioSadeFeriasGozoCadDlgAux.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "core/Currency.h"
#include "core/GlobalDataModule.h"
#include "dataset/RecordSet.h"
#include "db/FbDatabase.h"
#include "employees/UnitFuncionarioCad.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"

namespace {

// These are the stored values of the yes/no columns; the radio groups map Sim and Não to them, and
// comparisons trim the field text first.
const QString Sim = QStringLiteral("S");
const QString Nao = QStringLiteral("N");
// Stored for the blank choice of the licence combo. OK treats it as missing when the vacation is
// collective.
const QString SemLicenca = QStringLiteral("0");

// The choices of a line and the display column of each.
const std::pair<const char*, const char*> Escolhas[] = {{"MEDIA_CALCULAR", "MEDIA_CALCULAR_AUX"},
                                                        {"MEDIA_DISCRIMINAR", "MEDIA_DISCRIMINAR_AUX"},
                                                        {"ABONO_PECUNIARIO", "ABONO_PECUNIARIO_AUX"},
                                                        {"PARCELA_13", "PARCELA_13_AUX"},
                                                        {"COLETIVA", "COLETIVA_AUX"}};

QString textoData(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Days paid are a decimal column.
double dias(const QVariant& v)
{
    // A Currency inside a variant is a custom type, so it is unpacked and converted by its own
    // method. Other values go through QVariant, where a null gives 0.
    return v.userType() == qMetaTypeId<vcl::Currency>() ? v.value<vcl::Currency>().toDouble() : v.toDouble();
}

}  // namespace

// Both ends count: 01/06 to 30/06 is 30 days and a single date is 1. An end before the start gives
// 0 or less.
int DiasGozo(const QDate& inicio, const QDate& fim) { return int(inicio.daysTo(fim)) + 1; }

// The bonus sells a third, rounded down, and more than 12 days must remain. A base of 19 leaves 19
// - 6 = 13 and is allowed; 18 leaves 12 and is not. Once the end date is known, the line must also
// fit in what remains: with a base of 30, up to 20 days.
bool AbonoPermitido(int base, int dias, bool fimConhecido)
{
    const int resto = base - base / 3;
    return resto > 12 && !(fimConhecido && dias > resto);
}

// A bonus line uses its days plus a third of the entitlement: with 30 due, 20 days and a bonus
// make 30. The line's older copy in the list is skipped by key, so an edited line is not counted
// twice.
double DiasUtilizados(const QList<TLinhaGozo>& outras, const TLinhaGozo& linha, int diasDireito)
{
    auto usados = [diasDireito](const TLinhaGozo& l) { return l.diasPagos + (l.abono ? diasDireito / 3 : 0); };
    double total = usados(linha);
    for (const TLinhaGozo& l : outras)
        if (l.id != linha.id)
            total += usados(l);
    return total;
}

// Gives "S" when at least one event is set up with TP_MEDIA '1'. The query runs in a read-only
// transaction of its own that lasts for this call.
QString MediaDeFeriasPorPadrao()
{
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    const bool ligadas =
        vcl::selectValue(tr, QStringLiteral("select count(*) from FP_EVENTOS_MEDIAS where TP_MEDIA = '1'")).toInt() > 0;
    return ligadas ? Sim : Nao;
}

// Reads rows by position, so the current row of the set stays where it is, even in the middle of
// an edit.
QList<TLinhaGozo> CopiaLinhasGozo(vcl::RecordSet& gozos)
{
    QList<TLinhaGozo> linhas;
    // Column positions are looked up once, before the loop. The values below are given by position
    // and must follow the member order of TLinhaGozo.
    const int id = gozos.fieldIndex(QStringLiteral("ID"));
    const int ini = gozos.fieldIndex(QStringLiteral("GOZO_INI"));
    const int fim = gozos.fieldIndex(QStringLiteral("GOZO_FIM"));
    const int pagos = gozos.fieldIndex(QStringLiteral("DIAS_PAGOS"));
    const int abono = gozos.fieldIndex(QStringLiteral("ABONO_PECUNIARIO"));
    const int parcela = gozos.fieldIndex(QStringLiteral("PARCELA_13"));
    // A line being added is not among the rows yet.
    for (int i = 0; i < gozos.recordCount(); ++i)
        linhas.push_back({gozos.valueAt(i, id).toLongLong(), gozos.valueAt(i, ini).toDate(), gozos.valueAt(i, fim).toDate(),
                          dias(gozos.valueAt(i, pagos)), gozos.valueAt(i, abono).toString().trimmed() == Sim,
                          gozos.valueAt(i, parcela).toString().trimmed() == Sim});
    return linhas;
}

// Adds the readable columns that the period dialog shows in its grid, so it has to run before
// DefineGozos asks for them by name.
void DefineCamposGozo(vcl::RecordSet& gozos)
{
    for (const auto& escolha : Escolhas)
        gozos.addCalculatedField(QLatin1String(escolha.second), vcl::FieldType::String, 3);
    // The size of 31 is exactly the length of the longest text set below, LICENÇA NO PAGAMENTO DAS
    // FÉRIAS; a longer text needs a larger field.
    gozos.addCalculatedField(QStringLiteral("COLETIVA_TIPO_LIC_REMUN_AUX"), vcl::FieldType::String, 31);
    // The texts are derived from the stored codes, so the dialog writes just the codes. Anything
    // but "S" reads as NÃO, null included.
    gozos.onCalcFields = [](vcl::RecordSet& rs) {
        for (const auto& escolha : Escolhas)
            rs.fieldByName(QLatin1String(escolha.second))
                .setValue(rs.fieldByName(QLatin1String(escolha.first)).asString().trimmed() == Sim ? QStringLiteral("SIM")
                                                                                                    : QStringLiteral("NÃO"));
        // Codes other than 1 and 2, among them the "0" of no licence, are shown as blank.
        const QString tipo = rs.fieldByName(QStringLiteral("COLETIVA_TIPO_LIC_REMUN")).asString().trimmed();
        rs.fieldByName(QStringLiteral("COLETIVA_TIPO_LIC_REMUN_AUX"))
            .setValue(tipo == QLatin1String("1")   ? QStringLiteral("LICENÇA NO RECIBO DE FÉRIAS")
                      : tipo == QLatin1String("2") ? QStringLiteral("LICENÇA NO PAGAMENTO DAS FÉRIAS")
                                                   : QString());
    };
}

TfrmFuncionarioSadeFeriasGozoCadDlgAux::TfrmFuncionarioSadeFeriasGozoCadDlgAux(QWidget* parent)
    : TfrmPadraoCadDlgAux(parent)
{
    setWindowTitle(QStringLiteral("Férias -  Período de Gozo"));
    auto* aquisitivo = new QGroupBox(QStringLiteral("Período Aquisitivo"), pnlCampos);
    auto* cab = new QHBoxLayout(aquisitivo);
    lblPeriodo = new QLabel(aquisitivo);
    lblDescontaFaltas = new QLabel(aquisitivo);
    lblQuantidade = new QLabel(aquisitivo);
    cab->addWidget(lblPeriodo);
    cab->addWidget(lblDescontaFaltas);
    cab->addWidget(lblQuantidade);
    cab->addStretch();
    layoutCampos()->addWidget(aquisitivo);

    auto* gozo = new QGroupBox(QStringLiteral("Período de Gozo"), pnlCampos);
    auto* datas = new QFormLayout(gozo);
    TMontador d(gozo, datas, nullptr);  // bound to the line the dialog is given
    dbdtGozoIni = LarguraMaxima(d.data("dbdtGozoIni", "GOZO_INI"), 110);
    dbdtGozoFim = LarguraMaxima(d.data("dbdtGozoFim", "GOZO_FIM"), 110);
    d.poe(QStringLiteral("Início"), dbdtGozoIni);
    d.poe(QStringLiteral("Fim"), dbdtGozoFim);
    layoutCampos()->addWidget(gozo);

    auto* grade = new QGridLayout;
    TMontador m(pnlCampos, grade, nullptr);
    // Builds a Sim/Não group bound to its field and places it in the grid; the five choices differ
    // only in field, title and cell.
    auto escolha = [&](const char* nome, const char* campo, const QString& titulo, int linha, int coluna) {
        auto* g = m.opcoes(nome, campo, titulo, {QStringLiteral("Sim"), QStringLiteral("Não")}, {Sim, Nao});
        grade->addWidget(g, linha, coluna);
        return g;
    };
    dbrgMediaCalcular = escolha("dbrgMediaCalcular", "MEDIA_CALCULAR", QStringLiteral("Calcular Média"), 0, 0);
    dbrgMediaDiscriminar = escolha("dbrgMediaDiscriminar", "MEDIA_DISCRIMINAR", QStringLiteral("Discriminar Média"), 0, 1);
    dbrgAbono = escolha("dbrgAbono", "ABONO_PECUNIARIO", QStringLiteral("Abono Pecuniário"), 1, 0);
    dbrgParcela13 = escolha("dbrgParcela13", "PARCELA_13", QStringLiteral("Parcela 13º"), 1, 1);
    dbrgColetiva = escolha("dbrgColetiva", "COLETIVA", QStringLiteral("Coletiva"), 2, 0);
    auto* licenca = new QGroupBox(QStringLiteral("Tipo de Licença Remunerada"), pnlCampos);
    auto* l = new QHBoxLayout(licenca);
    // The texts and the stored codes are matched by position, so both lists must keep the same
    // order and length.
    dbcboTipoLicenca = TMontador(licenca, nullptr, nullptr)
                           .combo("dbcboTipoLicenca", "COLETIVA_TIPO_LIC_REMUN",
                                  {QString(), QStringLiteral("Licença no Recibo de Férias"),
                                   QStringLiteral("Licença no Pagamento das Férias")},
                                  {SemLicenca, QStringLiteral("1"), QStringLiteral("2")});
    l->addWidget(dbcboTipoLicenca);
    grade->addWidget(licenca, 2, 1);
    layoutCampos()->addLayout(grade);
    resize(560, 420);

    // Averages and the collective choice each govern another control, so a click on either
    // re-evaluates both pairs.
    connect(dbrgMediaCalcular, &vcl::RadioGroup::itemClicked, this, [this] { escolhasDependentes(); });
    connect(dbrgColetiva, &vcl::RadioGroup::itemClicked, this, [this] { escolhasDependentes(); });
    // On a click, earlier bonuses are deducted only when the period has more than one line;
    // leaving the end date deducts them in any case.
    connect(dbrgAbono, &vcl::RadioGroup::itemClicked, this, [this] { limiteAbono(m_linhas.size() > 1); });
    connect(dbdtGozoIni, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbdtGozoIniExit(p); });
    connect(dbdtGozoFim, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbdtGozoFimExit(p); });
}

// Keeps copies of the figures and lines as they were when the dialog opened; the later checks read
// these and not the period row.
void TfrmFuncionarioSadeFeriasGozoCadDlgAux::DefinePeriodo(const TPeriodoDoGozo& periodo, const QList<TLinhaGozo>& linhas)
{
    m_periodo = periodo;
    m_linhas = linhas;
    lblPeriodo->setText(QStringLiteral("%1 a %2").arg(textoData(periodo.inicio), textoData(periodo.fim)));
    lblDescontaFaltas->setText(QStringLiteral("Desconta Faltas : %1")
                                   .arg(periodo.descontaFaltas ? QStringLiteral("SIM") : QStringLiteral("NÃO")));
    // Formatted with two decimals and a comma, so 2.5 absences read 2,50.
    lblQuantidade->setText(
        QStringLiteral("Quantidade : %1").arg(QString::number(periodo.faltas, 'f', 2).replace(u'.', u',')));
    // The number of absences matters to the user only if it reduces the vacation, so it is hidden
    // otherwise.
    lblQuantidade->setVisible(periodo.descontaFaltas);
}

// Skipping the write outside an edit lets the dependency rules run while the dialog is merely
// being shown.
void TfrmFuncionarioSadeFeriasGozoCadDlgAux::escreve(const char* campo, const QString& valor)
{
    if (editando())
        linhas()->fieldByName(QLatin1String(campo)).setValue(valor);
}

void TfrmFuncionarioSadeFeriasGozoCadDlgAux::FormShow()
{
    for (vcl::DBRadioGroup* grupo : {dbrgMediaCalcular, dbrgMediaDiscriminar, dbrgAbono, dbrgParcela13, dbrgColetiva}) {
        grupo->setEnabled(true);
        // Defaults are for a new line: No for every choice except averages, which follow the event
        // setup. A stored line keeps its values.
        if (novo() && editando())
            grupo->link()->field()->setValue(grupo == dbrgMediaCalcular ? MediaDeFeriasPorPadrao() : Nao);
    }
    // Has to come after the defaults, because it reads the groups they have just filled.
    escolhasDependentes();
    dbdtGozoIni->setFocus();
}

// Itemised averages need averages; a kind of paid leave needs a collective vacation.
void TfrmFuncionarioSadeFeriasGozoCadDlgAux::escolhasDependentes()
{
    // Switching averages off also resets the itemised choice, so a disabled control does not keep
    // an "S" in the row.
    const bool media = dbrgMediaCalcular->value() == Sim;
    dbrgMediaDiscriminar->setEnabled(media);
    if (!media)
        escreve("MEDIA_DISCRIMINAR", Nao);
    // The same holds for the licence: without a collective vacation its code goes back to "0".
    const bool coletiva = dbrgColetiva->value() == Sim;
    dbcboTipoLicenca->setEnabled(coletiva);
    if (!coletiva)
        escreve("COLETIVA_TIPO_LIC_REMUN", SemLicenca);
}

// Each line with cash bonus already sold a third of what was left when descontaAbonos.
void TfrmFuncionarioSadeFeriasGozoCadDlgAux::limiteAbono(bool descontaAbonos)
{
    // The deductions compound. From 30 days left, one bonus line gives 20 and a second gives 20 -
    // 6 = 14. A base of 20 still allows a bonus for up to 14 days, while 14 leaves just 10 and
    // does not.
    int base = m_periodo.diasAGozar;
    if (descontaAbonos && !dbdtGozoFim->isEmptyDate())
        for (const TLinhaGozo& l : m_linhas)
            if (l.abono)
                base -= base / 3;
    const bool fimConhecido = dbdtGozoFim->isValidDate();
    // Without a valid start the length is taken as 0, which leaves only the test on the remaining
    // days.
    const int dias = fimConhecido && dbdtGozoIni->isValidDate() ? DiasGozo(dbdtGozoIni->date(), dbdtGozoFim->date()) : 0;
    // Can only turn the bonus off; choosing it stays with the user.
    if (!AbonoPermitido(base, dias, fimConhecido))
        escreve("ABONO_PECUNIARIO", Nao);
}

// An end without a start has no meaning, so emptying the start empties the end. Nothing happens
// when the focus goes to Cancel.
void TfrmFuncionarioSadeFeriasGozoCadDlgAux::dbdtGozoIniExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || !editando())
        return;
    if (dbdtGozoIni->isEmptyDate())
        linhas()->fieldByName(QStringLiteral("GOZO_FIM")).clear();
}

// The end date settles the length of the line, so a bonus chosen earlier may no longer fit and is
// tested again.
void TfrmFuncionarioSadeFeriasGozoCadDlgAux::dbdtGozoFimExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || !editando())
        return;
    limiteAbono(true);
}

// Both dates must be valid before this is called. The days are counted from the calendar and not
// read from DIAS_PAGOS, which may still hold an older figure.
TLinhaGozo TfrmFuncionarioSadeFeriasGozoCadDlgAux::linhaDigitada() const
{
    const QDate ini = dbdtGozoIni->date();
    const QDate fim = dbdtGozoFim->date();
    return {linhas()->fieldByName(QStringLiteral("ID")).asInt64(), ini, fim, double(DiasGozo(ini, fim)),
            dbrgAbono->value() == Sim, dbrgParcela13->value() == Sim};
}

// A new line next to the others: no overlap beyond a shared first or last day, and one 13th
// parcel a year.
bool TfrmFuncionarioSadeFeriasGozoCadDlgAux::confereOutrasLinhas()
{
    const TLinhaGozo nova = linhaDigitada();
    // Shows the message, moves the focus and returns false, so each check can refuse in a single
    // return.
    auto recusa = [this](const QString& texto, QWidget* foco) {
        MsgAviso(texto, this);
        foco->setFocus();
        return false;
    };
    for (const TLinhaGozo& l : m_linhas) {
        // Against a line from 01/06 to 10/06, a new one starting on 10/06 passes and one starting
        // on 09/06 is refused.
        if (nova.inicio >= l.inicio && nova.inicio < l.fim)
            return recusa(QStringLiteral("Este período de gozo está iniciando dentro de um outro período já existente."),
                          dbdtGozoIni);
        if (nova.fim > l.inicio && nova.fim <= l.fim)
            return recusa(QStringLiteral("Este período de gozo está terminando dentro de um outro período já existente."),
                          dbdtGozoIni);
        // A repeated line of several days is already stopped by the start test; what gets here is
        // a repeated one-day line, whose start is not before its end.
        if (nova.inicio == l.inicio && nova.fim == l.fim)
            return recusa(QStringLiteral("Já existe este período de Gozo cadastrado."), dbdtGozoIni);
        // Catches a new line that surrounds a shorter one, where neither of its own ends falls
        // inside the other.
        if (nova.inicio <= l.inicio && nova.fim >= l.fim)
            return recusa(QStringLiteral("Este período de gozo abrange um outro período já existente."), dbdtGozoIni);
    }
    // Lines of other periods follow the same rule as the period's own.
    for (const TLinhaGozo& l : m_linhasOutros)
        if ((nova.inicio >= l.inicio && nova.inicio < l.fim) || (nova.fim > l.inicio && nova.fim <= l.fim)
            || (nova.inicio <= l.inicio && nova.fim >= l.fim))
            return recusa(QStringLiteral("Este período de gozo utiliza dias de gozo de um outro período aquisitivo."),
                          dbdtGozoIni);
    // The year is that of the start: a line from 20/12/2023 to 08/01/2024 counts for 2023. The
    // comparison covers the lines of this period.
    if (nova.parcela13)
        for (const TLinhaGozo& l : m_linhas)
            if (l.parcela13 && l.inicio.year() == nova.inicio.year())
                return recusa(QStringLiteral("Já exite parcela 13º cadastrado para este ano."), dbrgParcela13);
    return true;
}

// Each later check relies on the earlier ones: the day counts need valid dates, and the total
// needs a line that is acceptable by itself.
void TfrmFuncionarioSadeFeriasGozoCadDlgAux::bbtnOkClick()
{
    if (!editando())
        return;
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (!dbdtGozoIni->isValidDate())
        SetaErroBotaoOk(erros, QStringLiteral("Início do período do gozo."), -1, dbdtGozoIni);
    if (!dbdtGozoFim->isValidDate())
        SetaErroBotaoOk(erros, QStringLiteral("Fim do período do gozo."), -1, dbdtGozoFim);
    if (dbrgMediaCalcular->itemIndex() < 0)
        SetaErroBotaoOk(erros, QStringLiteral("Calcular Média."), -1, dbrgMediaCalcular);
    if (dbrgMediaDiscriminar->itemIndex() < 0)
        SetaErroBotaoOk(erros, QStringLiteral("Discriminar Média."), -1, dbrgMediaDiscriminar);
    if (dbrgColetiva->itemIndex() < 0)
        SetaErroBotaoOk(erros, QStringLiteral("Coletiva."), -1, dbrgColetiva);
    // The kind is required only while its combo is enabled, that is, for a collective vacation.
    // Both an empty value and "0" count as not chosen.
    const QString licenca = dbcboTipoLicenca->value().trimmed();
    if (dbcboTipoLicenca->isEnabled() && (licenca.isEmpty() || licenca == SemLicenca))
        SetaErroBotaoOk(erros, QStringLiteral("Tipo de Licença Remunerada."), -1, dbcboTipoLicenca);
    if (dbrgAbono->itemIndex() < 0)
        SetaErroBotaoOk(erros, QStringLiteral("Abono Pecuniário."), -1, dbrgAbono);
    if (dbrgParcela13->itemIndex() < 0)
        SetaErroBotaoOk(erros, QStringLiteral("Parcela 13º."), -1, dbrgParcela13);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;

    const QDate ini = dbdtGozoIni->date();
    const QDate fim = dbdtGozoFim->date();
    const QString excede = QStringLiteral("Quantidade de dias de gozo excede a quantidade disponível para gozar.");
    // The limit of 30 holds for a line by itself: 01/06 to 30/06 passes, 01/06 to 01/07 does not.
    // Reversed dates give 0 or less, pass here and are caught further down.
    if (DiasGozo(ini, fim) > 30) {
        MsgInformacao(excede, this);
        dbdtGozoFim->setFocus();
        return;
    }
    // Only the start of the acquisition period is a bound; its end is not tested, so enjoyment may
    // begin before or after it.
    if (ini < m_periodo.inicio) {
        MsgInformacao(QStringLiteral("O inicio do período de gozo não pode ser menor que o inicio do período aquisitivo."),
                      this);
        dbdtGozoIni->setFocus();
        return;
    }
    if (fim < ini) {
        MsgAviso(QStringLiteral("A data final deve ser maior ou igual à data inicial !"), this);
        linhas()->fieldByName(QStringLiteral("GOZO_FIM")).clear();
        dbdtGozoFim->setFocus();
        return;
    }
    // The comparison is made for new lines alone. A changed line is among the copies itself and
    // would conflict with its own dates.
    if (novo() && !confereOutrasLinhas())
        return;

    // A stored line keeps the days it was paid; a line of this session is paid its calendar days.
    TLinhaGozo linha = linhaDigitada();
    if (novo() || linha.id < 0) {
        // Written before the limit is tested. If the line is then refused, the figure stays in the
        // open row and the next OK overwrites it.
        linhas()->fieldByName(QStringLiteral("DIAS_PAGOS")).setValue(linha.diasPagos);
    } else {
        // Swaps the typed line for its copy, so the total below uses the days stored for it and
        // not the calendar count.
        for (const TLinhaGozo& l : m_linhas)
            if (l.id == linha.id)
                linha = l;
    }
    const double usados = DiasUtilizados(m_linhas, linha, m_periodo.diasDireito);
    // Without the discount the ceiling is 30; with it, the reduced entitlement. Reaching it
    // exactly is allowed: with 30 due, 20 days and a bonus use 30 and pass, but a further line of
    // 5 days makes 35 and is refused.
    if (usados > (m_periodo.descontaFaltas ? m_periodo.diasDireito : 30)) {
        MsgInformacao(excede, this);
        dbdtGozoFim->setFocus();
        return;
    }
    GravaLinha(MsgLinhaRepetida(QStringLiteral("FP_FUNC_SADE_FERIAS_GOZO")),
               dbdtGozoIni);
}
