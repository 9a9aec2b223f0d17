// The financial record report of the list's report tab: the stored movement lines of the chosen
// persons over a span of months, by person, person and cost centre or cost centre and person, or
// totalled per person and event, with the grand total per event.
#include "employees/UnitFichaFinanceiraCompletaCon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>

#include <algorithm>
#include <map>
#include <tuple>

#include "Mensagens.h"
#include "controls/MaskEdit.h"
#include "controls/MonthEdit.h"
#include "core/Currency.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitPadraoMultiselecaoFuncionariosSimplesDlgAux.h"
#include "forms/UnitPadraoSelecaoEmpFilaCCFunc.h"
#include "helpers/UnitFuncoes.h"
#include "impressao/UnitImpressao.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"

namespace {

// The literals hold accented letters, so they are decoded as UTF-8.
QString s(const char* texto) { return QString::fromUtf8(texto); }

// The order matters: bbtnOkRelClick addresses these columns by position, with the amounts at 8 to
// 10, the sort keys at 11, 3, 1, 5 and 6, and the company at 0. A column put in the middle shifts
// them all; one added at the end does not.
const QStringList ColunasLinha{"EMPRESA", "CODIGO", "FUNCIONARIO", "TIPO", "DATA_REF", "DATES", "CODIGO_EVENTO",
                               "DESCRICAO", "VALOR", "VALOR_BASE", "REFERENCIA", "C_CUSTO", "NOME", "FOLHA",
                               "FOLHA_DESCRICAO", "COMPLEMENTO"};

// The first day of the month typed as "mm/yyyy" (mask characters as zeros); invalid otherwise.
// None while the month is empty or cannot be read (OK names it).
QDate mesDigitado(const vcl::MonthEdit* e)
{
    return vcl::MonthEdit::parse(e->text()).value_or(QDate());
}

QString selecionados(qsizetype n, const char* um, const char* varios) { return TextoSelecionados(n, s(um), s(varios)); }

}  // namespace

// Called once by the constructor. It creates the controls and their connections; shtRelatorioShow
// sets the starting choices later.
void TfrmFichaFinanceiraCompletaCon::montaRelatorio()
{
    auto* grpTipo = new QGroupBox(s(" Tipo de pagamento "), grpOpcoes);
    auto* tipos = new QGridLayout(grpTipo);
    chkMensal = new QCheckBox(s("Mensal"), grpTipo);
    chkAdiantamento = new QCheckBox(s("Adiantamento"), grpTipo);
    chk13Salario = new QCheckBox(s("13º  Salário"), grpTipo);
    chkFerias = new QCheckBox(s("Férias"), grpTipo);
    chkRescisao = new QCheckBox(s("Rescisão"), grpTipo);
    int i = 0;
    for (QCheckBox* c : {chkMensal, chkAdiantamento, chk13Salario, chkFerias, chkRescisao})
        tipos->addWidget(c, 0, i++);
    cmbComplemento = new QComboBox(grpTipo);
    cmbComplemento->addItems({s("1 - NÃO"), s("2 - SIM"), s("3 - AMBOS")});
    // Index -1 means no choice was made, and the report then adds no condition on the complement.
    cmbComplemento->setCurrentIndex(-1);
    cmbSequencia = new QComboBox(grpTipo);
    for (int n = 1; n <= 9; ++n)
        cmbSequencia->addItem(QString::number(n));
    // The user cannot change it. The first item added to an empty combo becomes current, so the
    // cost-centre picker receives "1".
    cmbSequencia->setEnabled(false);
    auto* linha = new QFormLayout;
    linha->addRow(s("Folha Complementar :"), cmbComplemento);
    linha->addRow(s("Sequência :"), cmbSequencia);
    tipos->addLayout(linha, 1, 0, 1, 5);
    layoutOpcoes()->addWidget(grpTipo);

    auto* grpPeriodo = new QGroupBox(s(" Período  "), grpOpcoes);
    auto* periodo = new QFormLayout(grpPeriodo);
    medtMesIni = new vcl::MonthEdit(QDate(), grpPeriodo);
    medtMesFim = new vcl::MonthEdit(QDate(), grpPeriodo);
    for (vcl::MonthEdit* m : {medtMesIni, medtMesFim}) {
        m->setEmptyAllowed(true);  // the period starts unknown; OK asks for it
        m->setFixedWidth(m->minimumWidth());
    }
    periodo->addRow(s("Mês inicial :"), medtMesIni);
    periodo->addRow(s("Mês final :"), medtMesFim);

    // Takes the member pointer by reference so that it can fill it, and the method to run on the
    // button. The field is read-only because it shows just a count such as "3 Eventos
    // selecionados"; the real selection is in the cds lists.
    auto selecao = [this](QGroupBox* g, vcl::ComboEdit*& e, void (TfrmFichaFinanceiraCompletaCon::*abre)()) {
        e = new vcl::ComboEdit(g);
        e->setReadOnly(true);
        connect(e, &vcl::ComboEdit::buttonClicked, this, Protegido(this, [this, abre] { (this->*abre)(); }));
        return e;
    };
    auto* grpFunc = new QGroupBox(s(" Funcionário / SADE "), grpOpcoes);
    (new QVBoxLayout(grpFunc))->addWidget(selecao(grpFunc, edtFuncionarios, &TfrmFichaFinanceiraCompletaCon::SelecionaFuncionarios));
    edtFuncionarios->setMinimumWidth(190);
    auto* grpEventos = new QGroupBox(s(" Evento(s) "), grpOpcoes);
    auto* ev = new QFormLayout(grpEventos);
    ev->addRow(selecao(grpEventos, edtEventos, &TfrmFichaFinanceiraCompletaCon::SelecionaEventos));
    cmbTotalizar = new QComboBox(grpEventos);
    cmbTotalizaGeral = new QComboBox(grpEventos);
    // The code tests the index, not the number in the label: index 0 is SIM and index 1 is NÃO.
    for (QComboBox* c : {cmbTotalizar, cmbTotalizaGeral})
        c->addItems({s("1 -  SIM"), s("2 -  NÃO")});
    ev->addRow(s("Totalizar :"), cmbTotalizar);
    ev->addRow(s("Totaliza Geral  :"), cmbTotalizaGeral);
    auto* grpCC = new QGroupBox(s(" Centro(s) de Custo "), grpOpcoes);
    auto* cc = new QFormLayout(grpCC);
    cc->addRow(selecao(grpCC, edtCentrosCusto, &TfrmFichaFinanceiraCompletaCon::SelecionaCentrosCusto));
    cmbSeparar = new QComboBox(grpCC);
    cmbOrdenar = new QComboBox(grpCC);
    cmbOrdenar->addItems({s("1 - FUNC/SADE"), s("2 - CENTRO CUSTO")});
    cc->addRow(s("Separar :"), cmbSeparar);
    cc->addRow(s("Ordenar :"), cmbOrdenar);
    auto* linhaBaixo = new QHBoxLayout;
    for (QGroupBox* g : {grpPeriodo, grpFunc, grpEventos, grpCC})
        linhaBaixo->addWidget(g);
    layoutOpcoes()->addLayout(linhaBaixo);

    connect(cmbTotalizar, &QComboBox::currentIndexChanged, this, Protegido(this, [this] { totalizarChange(); }));
    // activated fires for a choice made by the user, not for changes made in code, so
    // totalizarChange can rebuild this combo without running the lambda.
    connect(cmbSeparar, &QComboBox::activated, this, Protegido(this, [this] {
                // Index 1 is SIM and exists only in the two-item list. Ordenar opens empty on each
                // choice, so the user has to pick an order and OK checks that.
                const bool separa = cmbSeparar->count() > 1 && cmbSeparar->currentIndex() == 1;
                cmbOrdenar->setCurrentIndex(-1);
                cmbOrdenar->setEnabled(separa);
                if (separa)
                    cmbOrdenar->setFocus();
            }));
    // Brings Separar and Ordenar into line with Totalizar before anything is shown.
    totalizarChange();
}

// Totals per person and event carry no cost centre, so separating by cost centre is offered only
// when Totalizar is NÃO. Otherwise Separar has a single NÃO entry and is disabled.
void TfrmFichaFinanceiraCompletaCon::totalizarChange()
{
    cmbSeparar->clear();
    if (cmbTotalizar->currentIndex() != 1) {
        cmbSeparar->addItem(s("2 -  NÃO"));
        cmbSeparar->setEnabled(false);
    } else {
        cmbSeparar->addItems({s("1 -  NÃO"), s("2 -  SIM")});
        cmbSeparar->setEnabled(true);
    }
    cmbSeparar->setCurrentIndex(0);
    // The list above was rebuilt with NÃO selected, so an earlier order no longer applies.
    cmbOrdenar->setCurrentIndex(-1);
    cmbOrdenar->setEnabled(false);
}

// Lists and texts must be cleared together: OK checks the texts to see whether something was
// chosen, but the query uses the lists.
void TfrmFichaFinanceiraCompletaCon::limpaSelecoes()
{
    cdsFuncionarios.clear();
    cdsEventos.clear();
    cdsCentrosCusto.clear();
    for (vcl::ComboEdit* e : {edtFuncionarios, edtEventos, edtCentrosCusto})
        e->setText(QString());
    for (QCheckBox* c : {chkMensal, chkAdiantamento, chk13Salario, chkFerias, chkRescisao})
        c->setChecked(false);
    medtMesIni->setDate(QDate());
    medtMesFim->setDate(QDate());
}

void TfrmFichaFinanceiraCompletaCon::shtRelatorioShow()
{
    limpaSelecoes();
    cmbTotalizar->setCurrentIndex(0);
    cmbTotalizaGeral->setCurrentIndex(0);
    // Called directly because setCurrentIndex(0) sends no signal when the index was already 0, and
    // Separar would then keep its old state.
    totalizarChange();
}

void TfrmFichaFinanceiraCompletaCon::SelecionaFuncionarios()
{
    // The dialog starts from the persons already chosen. If it is cancelled, both the list and the
    // text stay as they were.
    TfrmPadraoMultiselecaoFuncionariosSimplesDlgAux d(iIDEmp, cdsFuncionarios, this);
    if (d.exec() != QDialog::Accepted)
        return;
    cdsFuncionarios = d.Marcados();
    edtFuncionarios->setText(selecionados(cdsFuncionarios.size(), " Funcionário selecionado", " Funcionários selecionados"));
}

void TfrmFichaFinanceiraCompletaCon::SelecionaEventos()
{
    TfrmPadraoSelecaoEventosDlgAux d(this);
    d.SQL = s("Select fp_eventos.id, fp_eventos.codigo, fp_eventos.descricao from fp_eventos "
              "order by fp_eventos.codigo, fp_eventos.descricao ");
    // The earlier choice is marked again by id, passed as text.
    for (const QVariantMap& e : cdsEventos)
        d.Marcados << e.value(QStringLiteral("ID")).toString();
    if (d.exec() != QDialog::Accepted)
        return;
    cdsEventos = d.Escolhidos();
    edtEventos->setText(selecionados(qsizetype(cdsEventos.size()), " Evento selecionado", " Eventos selecionados"));
}

// The picker works on the movements of the period, so both months must be readable before it
// opens. Only the first wrong one is reported.
void TfrmFichaFinanceiraCompletaCon::SelecionaCentrosCusto()
{
    const QDate ini = mesDigitado(medtMesIni), fim = mesDigitado(medtMesFim);
    if (!ini.isValid()) {
        MessageBox(s("Data inicial inválida!"), QString(), TMsgIcone::Erro, mbOK, mbOK, this);
        medtMesIni->setFocus();
        return;
    }
    if (!fim.isValid()) {
        MessageBox(s("Data final inválida!"), QString(), TMsgIcone::Erro, mbOK, mbOK, this);
        medtMesFim->setFocus();
        return;
    }
    TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux d(this);
    d.SQL = SQLSelecaoCentrosCusto(s("GET_CENTROSCUSTO_MOVIMENTO"));
    d.DataIni = ini;
    // The picker gets the last day of the final month: February 2024 is read as 01/02/2024, goes
    // to 01/03/2024 and then back to 29/02/2024.
    d.DataFim = fim.addMonths(1).addDays(-1);
    d.Empresas = {iIDEmp};
    // Each code ends with its own separator, so they can simply be joined: Mensal and Férias give
    // "1090|1094|". The numbers must match those in bbtnOkRelClick.
    const std::pair<QCheckBox*, const char*> kinds[] = {
        {chkMensal, "1090|"}, {chkAdiantamento, "1089|"}, {chk13Salario, "1093|"}, {chkFerias, "1094|"}, {chkRescisao, "1095|"}};
    d.Pagamentos.clear();
    for (const auto& [c, id] : kinds)
        if (c->isChecked())
            d.Pagamentos += s(id);
    const int comp = cmbComplemento->currentIndex();
    // "3 - AMBOS" and no choice both give an empty text, which sets no complement for the picker.
    d.Complemento = comp == 0 ? s("N") : comp == 1 ? s("S") : QString();
    d.Seq = cmbSequencia->currentText();
    for (const QVariantMap& c : cdsCentrosCusto)
        d.Marcados << c.value(QStringLiteral("ID")).toString();
    if (d.exec() != QDialog::Accepted)
        return;
    cdsCentrosCusto = d.Escolhidos();
    edtCentrosCusto->setText(
        selecionados(qsizetype(cdsCentrosCusto.size()), " Centro de Custo selecionado", " Centro de Custos selecionados"));
}

// Checks the choices, builds one SQL text and runs it once per person, collecting rows and totals
// in the same pass. The rows are then sorted across all persons and given to the report layout
// that fits the options.
void TfrmFichaFinanceiraCompletaCon::bbtnOkRelClick()
{
    const QDate ini = mesDigitado(medtMesIni), fim = mesDigitado(medtMesFim);
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (edtFuncionarios->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, s("Funcionários"), -1, edtFuncionarios);
    if (edtEventos->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, s("Eventos"), -1, edtEventos);
    if (!ini.isValid())
        SetaErroBotaoOk(erros, s("Período Inicial."), -1, medtMesIni);
    if (!fim.isValid())
        SetaErroBotaoOk(erros, s("Período Final."), -1, medtMesFim);
    // Ordenar is enabled only while Separar is SIM, so it is demanded only then.
    if (cmbOrdenar->isEnabled() && cmbOrdenar->currentIndex() < 0)
        SetaErroBotaoOk(erros, s("Ordenar"), -1, cmbOrdenar);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;
    // the kinds in the order the condition lists them
    const std::pair<QCheckBox*, int> kinds[] = {
        {chkAdiantamento, 1089}, {chkMensal, 1090}, {chk13Salario, 1093}, {chkFerias, 1094}, {chkRescisao, 1095}};
    // These numbers are constants of the program and go straight into the text. Mensal and Férias
    // give two conditions, folha = 1090 and folha = 1094, later joined with "or".
    QStringList folhas;
    for (const auto& [c, id] : kinds)
        if (c->isChecked())
            folhas << s("relatorio_ficha_financeira.folha = %1").arg(id);
    // With no kind ticked the SQL would contain an empty pair of brackets.
    if (folhas.isEmpty()) {
        MsgInformacao(s("Selecione um Tipo de Pagamento válido."), this);
        return;
    }
    // Equal months pass and give a report of a single month.
    if (fim < ini) {
        MsgAviso(s("O Período inicial não pode ser maior que o Período Final, verificar !"), this);
        medtMesFim->setFocus();
        return;
    }

    // the chosen events and cost centres are bound, one parameter each
    QVariantMap params;
    QStringList eventos, centros;
    // The index makes the names unique: two events give :EV0 and :EV1, and the same names are the
    // keys in params.
    for (size_t i = 0; i < cdsEventos.size(); ++i) {
        eventos << s("relatorio_ficha_financeira.evento = :EV%1").arg(i);
        params.insert(s("EV%1").arg(i), cdsEventos[i].value(QStringLiteral("ID")));
    }
    // An entry without an id adds no condition or parameter. When the selection holds nothing
    // else, centros stays empty and the query asks for lines whose cost centre is null.
    for (size_t i = 0; i < cdsCentrosCusto.size(); ++i) {
        const QVariant id = cdsCentrosCusto[i].value(QStringLiteral("ID"));
        if (id.isNull())
            continue;
        centros << s("relatorio_ficha_financeira.centrocusto = :CC%1").arg(i);
        params.insert(s("CC%1").arg(i), id);
    }
    QString sql = s("select distinct ") + ColunasLinha.join(s(", ")) +
                  s(" from relatorio_ficha_financeira(:ID_EMPRESA, :DATA_INI, :DATA_FIM, :FUNC) where (")
                  + eventos.join(s(" or ")) + u')';
    // without a cost-centre selection the lines without a cost centre come too
    if (!cdsCentrosCusto.empty())
        sql += centros.isEmpty() ? s(" and ( relatorio_ficha_financeira.centrocusto is null )")
                                 : s(" and (") + centros.join(s(" or ")) + u')';
    // The brackets are needed because "and" binds tighter than "or"; without them the later
    // alternatives would escape the other conditions.
    sql += s(" and (") + folhas.join(s(" or ")) + u')';
    // "3 - AMBOS" still requires N or S and so leaves out a null complement, while no choice adds
    // nothing and lets it in.
    switch (cmbComplemento->currentIndex()) {
    case 0: sql += s(" and ( relatorio_ficha_financeira.complemento = 'N')"); break;
    case 1: sql += s(" and ( relatorio_ficha_financeira.complemento = 'S')"); break;
    case 2: sql += s(" and ( relatorio_ficha_financeira.complemento = 'N' or relatorio_ficha_financeira.complemento = 'S')"); break;
    default: break;
    }
    sql += s(" order by relatorio_ficha_financeira.tipo, relatorio_ficha_financeira.codigo, relatorio_ficha_financeira.dates");

    // every row is kept: the sort keys order the rows, they do not make them unique
    std::vector<QVariantList> linhas;
    // chave holds the six describing columns, taken from the first row of the group; while it is
    // empty the group is new.
    struct Total {
        QVariantList chave;
        vcl::Currency referencia, valor, base;
    };
    // The maps keep their keys sorted, so the totals come out by type, code and event without
    // another sort, in text order. In porEvento the description is part of the key, so one code
    // with two descriptions gives two totals.
    std::map<std::tuple<QString, QString, QString>, Total> porFuncionario;
    std::map<std::pair<QString, QString>, Total> porEvento;
    // With nothing selected, totals per person count as wanted and the grand total does not.
    const bool totalizar = cmbTotalizar->currentIndex() != 1;
    const bool geral = cmbTotalizaGeral->currentIndex() == 0;
    try {
        // One read-only transaction serves the queries of all the persons.
        vcl::Transaction tr(IBTransaction.database());
        tr.setReadOnly(true);
        tr.setCommitOnStop(true);
        // The procedure takes one person at a time, so the query's own order holds only within
        // that person.
        for (qint64 func : cdsFuncionarios) {
            vcl::Query q(tr, sql);
            for (auto it = params.cbegin(); it != params.cend(); ++it)
                q.setParam(it.key(), it.value());
            q.setParam(s("ID_EMPRESA"), iIDEmp);
            q.setParam(s("DATA_INI"), ini);
            q.setParam(s("DATA_FIM"), fim);
            q.setParam(s("FUNC"), func);
            q.open();
            while (q.next()) {
                QVariantList l;
                // Columns are found by name, which puts the values into the order of ColunasLinha
                // whatever order the query returns.
                for (const QString& c : ColunasLinha)
                    l << q.value(q.columnIndex(c));
                const vcl::Currency ref = q.asCurrency(s("REFERENCIA")), val = q.asCurrency(s("VALOR")),
                                    base = q.asCurrency(s("VALOR_BASE"));
                // an empty amount prints and counts as 0
                l[8] = val.toDouble();
                l[9] = base.toDouble();
                l[10] = ref.toDouble();
                linhas.push_back(l);
                // Sums are kept as Currency and become doubles only when the report tables are
                // filled, so no rounding error builds up over many rows.
                auto soma = [&](Total& t) {
                    t.referencia += ref;
                    t.valor += val;
                    t.base += base;
                };
                const QString evento = q.asString(s("CODIGO_EVENTO"));
                // Both totals are fed from the same row independently, so the grand total works
                // with Totalizar on or off.
                if (geral) {
                    Total& t = porEvento[{evento, q.asString(s("DESCRICAO"))}];
                    soma(t);
                }
                if (totalizar) {
                    Total& t = porFuncionario[{q.asString(s("TIPO")), q.asString(s("CODIGO")), evento}];
                    if (t.chave.isEmpty())
                        t.chave = {q.value(q.columnIndex(s("EMPRESA"))), q.value(q.columnIndex(s("CODIGO"))),
                                   q.value(q.columnIndex(s("FUNCIONARIO"))), q.value(q.columnIndex(s("TIPO"))),
                                   evento, q.value(q.columnIndex(s("DESCRICAO")))};
                    soma(t);
                }
            }
        }
    } catch (const vcl::ConnectionLostError&) {
        // A lost connection is passed on to the caller. Other database errors are shown here and
        // end the report, without printing the rows already read.
        throw;
    } catch (const vcl::DatabaseError& e) {
        MostraErroBanco(e);
        return;
    }
    if (linhas.empty()) {
        RelatorioSemDados();
        return;
    }
    // Ordenar is at -1 unless Separar is SIM, so without separation the order by person applies.
    const bool porCC = cmbOrdenar->currentIndex() == 1;
    // C_CUSTO 11, TIPO 3, CODIGO 1, DATES 5, CODIGO_EVENTO 6
    const std::vector<int> ordem = porCC ? std::vector<int>{11, 3, 1, 5, 6} : std::vector<int>{3, 1, 11, 5, 6};
    // The first differing key decides. By person the keys are type, code, cost centre, date and
    // event; by cost centre the cost centre moves to the front. Values that cannot be ordered
    // count as equal, and rows equal in all keys stay in query order.
    std::stable_sort(linhas.begin(), linhas.end(), [&ordem](const QVariantList& a, const QVariantList& b) {
        for (int c : ordem) {
            const int r = QVariant::compare(a[c], b[c]) == QPartialOrdering::Less      ? -1
                          : QVariant::compare(a[c], b[c]) == QPartialOrdering::Greater ? 1
                                                                                       : 0;
            if (r != 0)
                return r < 0;
        }
        return false;
    });
    auto tabela = std::make_shared<vcl::ReportTable>(ColunasLinha, linhas);
    // The first six names must follow the order of chave and the last three the order of the
    // amounts appended below.
    const QStringList colunasTotal{"EMPRESA", "CODIGO", "FUNCIONARIO", "TIPO", "CODIGO_EVENTO", "DESCRICAO",
                                   "VALOR", "VALOR_BASE", "REFERENCIA"};
    auto totais = std::make_shared<vcl::ReportTable>(colunasTotal);
    for (const auto& [k, t] : porFuncionario)
        totais->append(t.chave + QVariantList{t.valor.toDouble(), t.base.toDouble(), t.referencia.toDouble()});
    auto totalGeral = std::make_shared<vcl::ReportTable>(
        QStringList{"CODIGO_EVENTO", "DESCRICAO", "VALOR", "VALOR_BASE", "REFERENCIA"});
    for (const auto& [k, t] : porEvento)
        totalGeral->append({k.first, k.second, t.valor.toDouble(), t.base.toDouble(), t.referencia.toDouble()});

    vcl::Report relatorio;
    if (!CarregaModelo(relatorio, QStringLiteral(":/reports/FichaFinanceiraCompletaCon.json"), this))
        return;
    const bool separa = cmbSeparar->count() > 1 && cmbSeparar->currentIndex() == 1;
    // Totalizar wins over the other options. Without it, no separation gives LinhasFunc, and with
    // separation Ordenar decides: index 1 gives LinhasCCFunc, index 0 LinhasFuncCC.
    const QString layout = totalizar ? s("TotaisFunc")
                           : !separa ? s("LinhasFunc")
                           : porCC   ? s("LinhasCCFunc")
                                     : s("LinhasFuncCC");
    // All four sources are set. The three not chosen get an empty table with their own columns, so
    // they have names to bind to but no rows.
    for (const char* nome : {"TotaisFunc", "LinhasFunc", "LinhasFuncCC", "LinhasCCFunc"}) {
        const QString n = s(nome);
        if (n != layout)
            relatorio.setDataSource(n, std::make_shared<vcl::ReportTable>(n == QLatin1String("TotaisFunc") ? colunasTotal
                                                                                                             : ColunasLinha));
        else
            relatorio.setDataSource(n, totalizar ? totais : tabela);
    }
    // The same is done for the grand total when it is not wanted.
    relatorio.setDataSource(s("TotalGeral"), geral ? totalGeral : std::make_shared<vcl::ReportTable>(totalGeral->columns()));
    relatorio.setVariable(s("TotalizarEvento"), totalizar ? s("SIM") : s("NAO"));
    relatorio.setVariable(s("TotalizarGeral"), geral ? s("SIM") : s("NAO"));
    relatorio.setVariable(s("SepararCC"), separa ? s("SIM") : s("NAO"));
    // At most one of the two order variables is SIM, and both are NAO when nothing is separated.
    relatorio.setVariable(s("OrdernarFuncSade"), separa && !porCC ? s("SIM") : s("NAO"));
    relatorio.setVariable(s("OrdernarCC"), separa && porCC ? s("SIM") : s("NAO"));
    relatorio.setVariable(s("Mes_Ini"), mesDigitado(medtMesIni).toString(s("MM/yyyy")));
    relatorio.setVariable(s("Mes_Fim"), mesDigitado(medtMesFim).toString(s("MM/yyyy")));
    // Row 0 exists because an empty result has already returned above, and column 0 is EMPRESA.
    relatorio.setVariable(s("vEmpresa"), tabela->value(0, 0));
    ProcessPreview(relatorio, nullptr, true);
}
