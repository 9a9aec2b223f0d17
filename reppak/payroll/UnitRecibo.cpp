/*
 * Prints payslips on two continuous forms or on plain sheets. Ok settles the options, checks the
 * selection and the copies, and starts the print with the template of the chosen type.
 * preparaRecibos reads headers, lines and footer figures in bulk, then lays out one row per
 * payslip, sheet and copy, while a detail query cuts out the lines belonging to a sheet. The
 * options are split over two record sets: the payment kinds are in tabOpcoes, but the second
 * 13th-salary instalment and this form's own choices are in tabRecibo. Pending edits of tabRecibo
 * must be settled before its options are read.
 */
#include "payroll/UnitRecibo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "core/Currency.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "impressao/UnitImpressao.h"
#include "payroll/UnitResumoFolha.h"
#include "registry/ClassRegistry.h"
#include "registry/NomesDoFormulario.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"
#include "report/ReportFormat.h"

FOLHA_REGISTRA_CLASSE_TITULO(TfrmRecibo, "Recibo", "Recibo de Pagamento", Relatorios);
// the payslip, by the names clerks and employees call it
FOLHA_NOMES_DO_FORMULARIO(TfrmRecibo, "Holerite", "Contracheque", "Contra-cheque", "Demonstrativo de Pagamento");

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

using TSqlImpresso = TfrmRelatorioFolha::TSqlImpresso;

// The payment kinds by their boxes' columns, in the order a single kind is answered (the last
// ticked wins); both instalments of the 13th salary are its payment.
struct Tipo {
    // Column of tabOpcoes, except DECIMO_TERCEIRO_2, which the readers of this table fetch from
    // tabRecibo.
    const char* coluna;
    qint64 id;
};
const Tipo Tipos[] = {{"MENSAL", 1090},     {"ADIANTAMENTO", 1089},    {"SEMANAL", 1091},           {"AVULSA", 1096},
                      {"QUINZENAL", 1092}, {"DECIMO_TERCEIRO", 1093}, {"DECIMO_TERCEIRO_2", 1093}};

// The nine footer figures.
using Soma = TfrmReciboBase::Soma;
// Shared by the two IRRF figures and by the basesIRRF query, so that they cover the same systems.
const QList<int> SistemasIRRF{800, 5100, 5150, 5200, 5300};
// The order counts: preparaRecibos adds the report columns in this order and appends the values in
// the same one. BASE_INSS is also looked up by name there, so that entry must stay.
const std::vector<TfrmReciboBase::Figura> Figuras{
    {"TOTAL_VENCIMENTOS", {4500}, Soma::Valor},
    {"TOTAL_DESCONTOS", {4550}, Soma::Valor},
    {"VALOR_LIQUIDO", {4750}, Soma::Valor},
    {"SALARIO_BASE", {1950}, Soma::Valor},
    {"BASE_INSS", {900, 5400, 5450, 3100, 5500, 5550, 450, 3500, 5700}, Soma::Base},
    {"BASE_FGTS", {750, 3600}, Soma::Base},
    {"FGTS", {750, 3600, 760, 3610}, Soma::Valor},  // with the domestic worker's 3,2 %
    {"BASE_IRRF", SistemasIRRF, Soma::Base},
    {"FAIXA_IRRF", SistemasIRRF, Soma::MaiorReferencia},
};
// Indexed by month number less one.
const char* const Meses[] = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};

}  // namespace

TfrmRecibo::TfrmRecibo(QWidget* parent)
    : TfrmReciboBase(16, 16, parent)
{
    setWindowTitle(s("Recibo"));
    lblTituloRelatorio->setText(s("Recibo de Pagamento"));
    cb13Sal->setText(s("13º Salário 1ª Parc"));

    // The columns are made first, since the boxes built below are tied to them by name. The 60 of
    // MSG1 and MSG2 is repeated in their edits.
    criaOpcoes({{"TIPO", 1, "1"},    {"QTD_VIAS", 2, ""}, {"MSG_ANIVERSARIO", 1, "N"}, {"IMP_DEMITIDOS", 1, "N"},
                  {"MSG1", 60, ""},    {"MSG2", 60, ""},    {"DECIMO_TERCEIRO_2", 1, "N"}});

    {
        // the second instalment beside the first
        TMontador m(gbTipoPgto, nullptr, &tabRecibo);
        // This box stands among the payment kinds but writes to tabRecibo, so code that walks the
        // kinds has to switch record sets for it.
        cb13Sal2Parc = m.caixa("cb13Sal2Parc", QStringLiteral("DECIMO_TERCEIRO_2"), s("13º Salário 2ª Parc"));
        // Using rowCount() as the row index opens a new row under the existing ones. The group box
        // must keep a grid layout, or the cast gives null.
        auto* g = qobject_cast<QGridLayout*>(gbTipoPgto->layout());
        g->addWidget(cb13Sal2Parc, g->rowCount(), 2);
        QWidget::setTabOrder(cb13Sal, cb13Sal2Parc);
    }

    auto* gbOpcoes = comNome(new QGroupBox(s("Recibo"), this), "gbOpcoes");
    {
        TMontador m(gbOpcoes, &tabRecibo);
        cbTipo = m.combo("cbTipo", QStringLiteral("TIPO"),
                         {s("1 - Pró (21,20 x 15,30)"), s("2 - Lab (20,10 x 14,00)"), s("3 - Folha em Branco")}, {"1", "2", "3"});
        m.poe(s("Tipo :"), cbTipo, 5);
        m.quebra();
        edtQtdVias = Largura(m.digitos("edtQtdVias", QStringLiteral("QTD_VIAS"), 2), 40);
        m.poe(s("Qtd. Vias"), edtQtdVias);
        cbMsgAniversario = m.combo("cbMsgAniversario", QStringLiteral("MSG_ANIVERSARIO"), {s("SIM"), s("NÃO")}, {"S", "N"});
        m.poe(s("Msg Aniversario"), cbMsgAniversario);
        cbImpDemitidos = m.combo("cbImpDemitidos", QStringLiteral("IMP_DEMITIDOS"), {s("SIM"), s("NÃO")}, {"S", "N"});
        m.poe(s("Imp. Demitidos"), cbImpDemitidos);
        m.fim();
    }
    layoutCorpo()->addWidget(gbOpcoes);
    auto* gbMensagens = comNome(new QGroupBox(s("Mensagens"), this), "gbMensagens");
    {
        TMontador m(gbMensagens, &tabRecibo);
        edtMsg1 = m.edit("edtMsg1", QStringLiteral("MSG1"), 60, {}, false);
        m.poe(s("Frase 1 :"), edtMsg1);
        m.quebra();
        edtMsg2 = m.edit("edtMsg2", QStringLiteral("MSG2"), 60, {}, false);
        m.poe(s("Frase 2 :"), edtMsg2);
        m.fim();
    }
    layoutCorpo()->addWidget(gbMensagens);

    layoutCorpo()->addWidget(cbDesigner);
    lblMontandoRelatorio = comNome(new QLabel(s("Preparando dados do Relatório"), this), "lblMontandoRelatorio");
    pbPreparandoDados = comNome(new QProgressBar(this), "pbPreparandoDados");
    for (QWidget* w : std::initializer_list<QWidget*>{lblMontandoRelatorio, pbPreparandoDados}) {
        // Hidden until preparaRecibos shows them for the time it works.
        w->setVisible(false);
        layoutCorpo()->addWidget(w);
    }

    // activated and clicked answer to the user and not to values set by code, hence the call to
    // cbTipoChange in FormShow.
    connect(cbTipo, &QComboBox::activated, this, Protegido(this, [this] { cbTipoChange(); }));
    for (vcl::DBCheckBox* c : {cb13Sal, cb13Sal2Parc})
        connect(c, &QCheckBox::clicked, this, Protegido(this, [this, c] { cb13SalClick(c); }));
}

void TfrmRecibo::FormShow()
{
    TfrmReciboBase::FormShow();
    escolheEmpresaAtual();
    // Brings the copies field in line with the type the form opens with.
    cbTipoChange();
}

bool TfrmRecibo::opcao(const char* coluna) const { return valorOpcao(coluna) == QLatin1String("S"); }

// Text other than 2 or 3, an empty one included, counts as Pro.
TfrmRecibo::TTipoRecibo TfrmRecibo::tipo() const
{
    const int t = valorOpcao("TIPO").toInt();
    return t == 2 ? Lab : t == 3 ? Branco : Pro;
}

void TfrmRecibo::cbTipoChange()
{
    tabRecibo.checkBrowseMode();
    // copies are for the plain sheets: the continuous forms print one
    const bool branco = tipo() == Branco;
    // Each change of type resets the copies: a plain sheet starts again at 1, and a continuous
    // form empties the field.
    DefineOpcao(tabRecibo, "QTD_VIAS", branco ? QStringLiteral("1") : QString());
    edtQtdVias->setEnabled(branco);
}

void TfrmRecibo::cb13SalClick(QObject* sender)
{
    // the second instalment is the 13th salary's second payment
    if (sender == cb13Sal2Parc && cb13Sal2Parc->isChecked())
        DefineOpcao(tabOpcoes, "SEQUENCIA", QStringLiteral("2"));
}

bool TfrmRecibo::SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& d)
{
    TfrmPadraoSelecaoEmpFilaCCFunc::SelecaoFuncionarioLoadParams(d);
    tabRecibo.checkBrowseMode();
    // The second instalment's tick is in tabRecibo, so its kind is added here, after the base
    // class has dealt with the dialog. The trailing bar ends the entry in the list.
    if (opcao("DECIMO_TERCEIRO_2"))
        d.Pagamentos += QStringLiteral("1093|");
    return true;
}

bool TfrmRecibo::SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& d)
{
    TfrmPadraoSelecaoEmpFilaCCFunc::SelecaoCentroCustoLoadParams(d);
    tabRecibo.checkBrowseMode();
    // The same addition as for the persons' dialog, so that both offer movement of the same kinds.
    if (opcao("DECIMO_TERCEIRO_2"))
        d.Pagamentos += QStringLiteral("1093|");
    return true;
}

// Collects the ticked kinds without repeats: MENSAL with both 13th-salary instalments gives 1090
// and 1093 once. With nothing ticked the result holds no condition at all.
TSQLCondicoes TfrmRecibo::SQL_TipoPgto(const QString& coluna) const
{
    std::vector<int64_t> ids;
    for (const Tipo& t : Tipos) {
        const bool marcado = (qstrcmp(t.coluna, "DECIMO_TERCEIRO_2") == 0 ? tabRecibo : tabOpcoes)
                                 .fieldByName(QString::fromLatin1(t.coluna))
                                 .asString() == QLatin1String("S");
        if (marcado && std::find(ids.begin(), ids.end(), t.id) == ids.end())
            ids.push_back(t.id);
    }
    if (ids.empty())
        return {};
    return CondicaoLista(coluna, QStringLiteral("TIPOS_PGTO"), ids);
}

// Goes through the whole table without stopping, so a later tick replaces an earlier one: MENSAL
// and ADIANTAMENTO together give 1089. It stays at -1 when nothing is ticked.
qint64 TfrmRecibo::get_TipoPgto() const
{
    qint64 id = -1;
    for (const Tipo& t : Tipos)
        if ((qstrcmp(t.coluna, "DECIMO_TERCEIRO_2") == 0 ? tabRecibo : tabOpcoes).fieldByName(QString::fromLatin1(t.coluna)).asString()
            == QLatin1String("S"))
            id = t.id;
    return id;
}

// Used both to count the sheets and to cut out their lines; the two must agree, or lines would be
// lost or repeated between sheets.
int TfrmRecibo::LinhasPorFolha(TTipoRecibo tipo) { return tipo == Pro ? 15 : tipo == Lab ? 17 : 16; }

// The continuous forms round up with a minimum of one sheet: for Pro, 0 or 15 lines take 1 sheet
// and 16 take 2. The plain sheet always leaves room after the last line: 15 lines take 1 sheet, 16
// take 2.
int TfrmRecibo::Folhas(TTipoRecibo tipo, int linhas)
{
    const int n = LinhasPorFolha(tipo);
    if (tipo == Branco)
        return linhas / n + 1;
    return qMax(1, (linhas + n - 1) / n);
}

// Gives "mar/2024" when the parameter is 2, and "03/2024" for other values, blank included. The
// date must be valid, because an invalid one has month 0 and would index before the start of
// Meses.
QString TfrmRecibo::TipoMesRecibo(const QDate& referencia, const QString& parametro160)
{
    if (parametro160.trimmed() == QLatin1String("2"))
        return QString::fromLatin1(Meses[referencia.month() - 1]) + u'/' + QString::number(referencia.year());
    return referencia.toString(QStringLiteral("MM/yyyy"));
}

TfrmRecibo::TSqlImpresso TfrmRecibo::sqlCabecalho() const
{
    // persons dismissed before or during the month print only when asked for
    TSQLCondicoes c;
    // The comparison is strict: with a period ending on the 31st, someone dismissed that day is
    // left out and someone dismissed on the 1st of the next month stays.
    if (!opcao("IMP_DEMITIDOS"))
        c.e(QStringLiteral("fp_funcionario_sade.data_desligamento is null or fp_funcionario_sade.data_desligamento > :DATA_FIM"));
    // Company comes first, then the cost centre if asked for, then the person. The code after the
    // name settles namesakes, and the closing cost centre gives a fixed order to the payslips of a
    // person who has several.
    QString ordem = QStringLiteral("fp_funcionario_sade.id_empresa, ");
    if (ordenaCC())
        ordem += QStringLiteral("fp_centro_custo.c_custo, ");
    ordem += ordemAlfabetica() ? QStringLiteral("ge_pessoas.nome_red, fp_funcionario_sade.codigo")
                               : QStringLiteral("fp_funcionario_sade.codigo");
    return TfrmReciboBase::sqlCabecalho(c, ordem + QStringLiteral(", fp_centro_custo.c_custo"));
}

// ---- printing

void TfrmRecibo::bbtnOkRelClick()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::bbtnOkRelClick();
    // Comes before tipo() and vias(), which read the options as last typed.
    tabRecibo.checkBrowseMode();
    if (EmpresasClientDataSet.empty()) {
        MsgInformacao(s("Selecione uma empresa válida."), this);
        return;
    }
    if (FuncionariosClientDataSet.empty()) {
        MsgInformacao(s("Selecione um funcionário válido."), this);
        ComboEditSelecaoFuncionario->setFocus();  // where F2 chooses them
        return;
    }
    // Copies are checked for the plain sheet alone, as the field is emptied for the continuous
    // forms.
    if (tipo() == Branco && vias() == 0) {
        MsgInformacao(s("Entre com uma quantidade de vias válida."), this);
        edtQtdVias->setFocus();
        return;
    }
    // Indexed by tipo(), so the order must match that of the enumerators.
    static const char* const Modelos[] = {"ReciboPro", "ReciboLab", "ReciboBranco"};
    imprime(QString::fromLatin1(Modelos[tipo()]));
}

// Fills the report's variables, its sheets and their detail lines. Answers false when no payslip
// matches, before anything is put in the report.
bool TfrmRecibo::preparaRecibos(vcl::Report& relatorio)
{
    const TPeriodoIniFin periodo = get_Periodo();
    SqlImpressos.clear();
    SqlImpressos.insert(QStringLiteral("sSql_Cabecalho"), sqlCabecalho());

    lblMontandoRelatorio->setVisible(true);
    pbPreparandoDados->setVisible(true);
    // The destructor hides the label and the bar on whichever way out is taken: the early return,
    // the normal end or an exception from a query.
    struct Esconde {
        QWidget* a;
        QWidget* b;
        ~Esconde()
        {
            a->setVisible(false);
            b->setVisible(false);
        }
    } esconde{lblMontandoRelatorio, pbPreparandoDados};

    const auto cabecalho = TfrmReciboBase::cabecalho();
    if (cabecalho->rowCount() == 0)
        return false;
    // Set after the check for no rows, because a range of 0 to 0 would turn the bar into a busy
    // indicator.
    pbPreparandoDados->setRange(0, cabecalho->rowCount());
    pbPreparandoDados->setValue(0);

    // the lines and footer figures of every payslip, read once
    const Linhas lidas = TfrmReciboBase::linhas(sqlEventos());
    // Taken out of lidas so that the detail query can capture them by copy.
    const auto eventos = lidas.eventos;
    const auto linhas = lidas.porRecibo;
    const QHash<QString, QVariantList> rodapes = TfrmReciboBase::rodapes(Figuras);
    // "Sal.Contr.INSS" is the employee's base, capped at the ceiling per person; the stored base is the employer's
    const QHash<QString, vcl::Currency> segurados = basesSegurado();
    // Found by name, so Figuras can be reordered without touching the replacement made further
    // down.
    const auto iBaseINSS = std::find_if(Figuras.cbegin(), Figuras.cend(), [](const Figura& f) {
                               return qstrcmp(f.coluna, "BASE_INSS") == 0;
                           }) - Figuras.cbegin();
    // "Base Calculo IRRF" is the person's whole base, on which the table found her tax; a tax split
    // over cost centres prints as her tax shared
    const QHash<QString, QVariant> basesIRRF = TfrmReciboBase::basesIRRF(SistemasIRRF);

    // the texts every payslip shares
    const bool fila = rbSelecaoFila->isChecked();
    // With selection by queue, parameter 160 is asked for with -1 in place of the company, and the
    // one month text serves all payslips of the run.
    const QString mes = TipoMesRecibo(periodo.Inicio, parametro(160, fila ? qint64(-1) : get_Empresa(), true));
    const QString aniversario = opcao("MSG_ANIVERSARIO") ? parametro(150, -1, false) : QString();
    // The two switches default differently: bank details need an explicit 1, while the signature
    // is on unless the parameter is 2.
    const bool banco = parametro(180, -1, false) == QLatin1String("1");
    const bool assinatura = parametro(170, -1, false) != QLatin1String("2");
    relatorio.setVariable(QStringLiteral("DataRef"), mes);
    relatorio.setVariable(QStringLiteral("Data_Ini"), periodo.Inicio.toString(QStringLiteral("dd/MM/yyyy")));
    relatorio.setVariable(QStringLiteral("Data_Fim"), periodo.Fim.toString(QStringLiteral("dd/MM/yyyy")));
    relatorio.setVariable(QStringLiteral("Assinatura"), assinatura ? QStringLiteral("S") : QStringLiteral("N"));

    const TTipoRecibo formato = tipo();
    const int porFolha = LinhasPorFolha(formato);
    const int copias = formato == Branco ? vias() : 1;
    QStringList colunas = cabecalho->columns();
    // Counted before the columns below are added, so that the copying loop takes just the header's
    // own.
    const int nCabecalho = int(colunas.size());
    // The values are appended by position in the loop below, so this order must match it: person
    // and company texts, then sheet and copy, then phrases, then the figures. NUMERO_RECIBO holds
    // the sheet's number within its payslip, which the detail query counts from.
    colunas << QStringLiteral("CPF") << QStringLiteral("CBO_TEXTO") << QStringLiteral("CENTRO") << QStringLiteral("EMPRESA_NOME")
            << QStringLiteral("EMPRESA_ENDERECO") << QStringLiteral("EMPRESA_DOCUMENTO") << QStringLiteral("NUMERO_RECIBO")
            << QStringLiteral("NUMERO_VIA") << QStringLiteral("FOLHA") << QStringLiteral("IMP_VALORES_RODAPE")
            << QStringLiteral("FRASE_ANIVERSARIO") << QStringLiteral("MENSAGEM1") << QStringLiteral("MENSAGEM2");
    for (const Figura& f : Figuras)
        colunas << QString::fromLatin1(f.coluna);
    auto folhas = std::make_shared<vcl::ReportTable>(colunas);
    auto texto = [&](int r, const char* c) { return cabecalho->value(r, QString::fromLatin1(c)).toString().trimmed(); };
    for (int r = 0; r < cabecalho->rowCount(); ++r) {
        // A payslip is a person in a cost centre. The detail query builds the same key from
        // ID_FUNCIONARIO by name, so column 0 has to hold that id.
        const QString k = Chave(cabecalho->value(r, 0), cabecalho->value(r, QStringLiteral("ID_CENTRO_CUSTO")));
        const Empresa& e = empresa(cabecalho->value(r, QStringLiteral("ID_EMPRESA")).toLongLong());
        QVariantList base;
        for (int c = 0; c < nCabecalho; ++c)
            base << cabecalho->value(r, c);
        // Printed with a dash after the fourth digit: 123456 becomes 1234-56.
        const QString cbo = texto(r, "CBO");
        base << Mascara(texto(r, "DOCUMENTO"), QStringLiteral("999.999.999-99"))
             << (cbo.isEmpty() ? QString() : cbo.left(4) + u'-' + cbo.mid(4, 2)) << CodigoCentro(texto(r, "C_CUSTO")) << e.nome
             << e.endereco << e.documento;
        const QDate nascimento = cabecalho->value(r, QStringLiteral("DATA_NASCIMENTO")).toDate();
        // The month of birth is compared with the month in which the period starts; without a
        // valid date of birth there is no phrase.
        const QString frase = nascimento.isValid() && nascimento.month() == periodo.Inicio.month() ? aniversario : QString();
        QString linha1 = valorOpcao("MSG1"), linha2 = valorOpcao("MSG2");
        // The bank account takes the first line and the first typed phrase moves down to the
        // second, in place of MSG2. Without an account the first line stays blank.
        if (banco) {
            linha2 = linha1;
            linha1 = texto(r, "CONTA_PAGAMENTO").isEmpty()
                         ? QString()
                         : QStringLiteral("Bco.: ") + texto(r, "NOME_BANCO") + QStringLiteral(" Ag.: ") + texto(r, "COD_AGENCIA")
                               + QStringLiteral(" C/C : ") + texto(r, "CONTA_PAGAMENTO");
        }
        QVariantList figuras = figurasDe(rodapes, k, Figuras);
        // Replaces the figure summed with the others, so it must come after figurasDe.
        figuras[iBaseINSS] = QVariant::fromValue(segurados.value(k));
        // Looked up by the person alone and not by k, since this base is not split over cost
        // centres.
        PoeBaseIRRF(figuras, Figuras, basesIRRF, cabecalho->value(r, 0));
        const int n = Folhas(formato, int(linhas->value(k).size()));
        // Copies of a sheet follow one another: 20 lines on plain paper with 2 copies make 2
        // sheets and 4 rows, in the order 1/1, 1/2, 2/1, 2/2.
        for (int folha = 1; folha <= n; ++folha)
            for (int via = 1; via <= copias; ++via) {
                QVariantList row = base;
                // All sheets carry the figures; the flag is S on the last one alone and tells it
                // from the others.
                row << folha << via << QStringLiteral("%1").arg(folha, 2, 10, QLatin1Char('0'))
                    << (folha == n ? QStringLiteral("S") : QStringLiteral("N")) << frase << linha1 << linha2;
                folhas->append(row + figuras);
            }
        pbPreparandoDados->setValue(r + 1);
    }
    RecibosImpressos = folhas;
    relatorio.setDataSource(QStringLiteral("Recibos"), folhas);

    // the lines of a sheet, filled up with blank ones to the sheet's table
    auto horas = std::make_shared<QHash<qint64, bool>>();
    // Gathered per company beforehand, so the detail query needs just this map and not the company
    // records.
    for (int r = 0; r < cabecalho->rowCount(); ++r) {
        const qint64 id = cabecalho->value(r, QStringLiteral("ID_EMPRESA")).toLongLong();
        horas->insert(id, empresa(id).horasEmMinutos);
    }
    // Captures by copy, shared pointers included, because the report keeps the function beyond the
    // locals of this method. The copy number plays no part, so all copies of a sheet get the same
    // lines.
    relatorio.setDetailQuery(QStringLiteral("Linhas"), [=](const vcl::ReportRow& m) -> vcl::ReportDataSourcePtr {
        auto t = std::make_shared<vcl::ReportTable>(ColunasLinha);
        const std::vector<int> doRecibo = linhas->value(Chave(m.value(QStringLiteral("ID_FUNCIONARIO")), m.value(QStringLiteral("ID_CENTRO_CUSTO"))));
        const bool minutos = horas->value(m.value(QStringLiteral("ID_EMPRESA")).toLongLong());
        const int primeira = (m.value(QStringLiteral("NUMERO_RECIBO")).toInt() - 1) * porFolha;
        for (int i = primeira; i < primeira + porFolha; ++i) {
            // A payslip without lines gives an empty vector, so its sheet is made of blank rows
            // alone. A blank row must have as many values as ColunasLinha has columns.
            if (i >= int(doRecibo.size())) {
                t->append({QString(), QString(), QVariant(), QVariant(), QVariant(), QStringLiteral("0")});
                continue;
            }
            // hours in minutes where the company says so
            t->append(LinhaImpressa(*eventos, doRecibo[size_t(i)], minutos));
        }
        return t;
    });
    registraDivisao(relatorio);
    return true;
}
