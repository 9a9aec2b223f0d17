/*
 * Prints the month's receipts of partners or of the self-employed, with the copies and printing
 * date the user sets. The kind read by tipo() steers the rest: the persons and cost centres asked
 * for, the template and the source of the INSS figures. A change of kind empties the selection, so
 * the two do not mix. The OK button checks the options and calls imprime(), which has
 * preparaRecibos() read the movement and lay out one master row per sheet and copy. The detail
 * queries set there pick each sheet's lines from the tables already read. Most options live in
 * tabRecibo, the date in its control alone.
 */
#include "payroll/UnitReciboProLaboreAutonomos.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "calculo/UnitDireitosDoTipo.h"
#include "controls/DBControls.h"
#include "core/Currency.h"
#include "core/UnitTrataErros.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "impressao/UnitImpressao.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"
#include "report/ReportFormat.h"

FOLHA_REGISTRA_CLASSE(TfrmReciboProLaboreAutonomos, "Pro-Labore / RPA", Relatorios);

namespace {

// The literals carry accents in UTF-8 ("Sócios"), which a Latin-1 conversion would garble.
QString s(const char* t) { return QString::fromUtf8(t); }

// The receipts' figures. The income tax of partners and the self-employed is that of pró-labore
// and of the self-employed; the self-employed's INSS (its base, rate and value) is their own line
// of 5450, the partners' the sum of the bases.
using Soma = TfrmReciboBase::Soma;
// Used for the BASE_IRRF and FAIXA_IRRF figures and for basesIRRF() in preparaRecibos(): with one
// list, the whole base that replaces BASE_IRRF comes from the same system events as the figure it
// replaces.
const QList<int> SistemasIRRF{800, 5200, 5300, 5350};
const QList<int> SistemaINSSAutonomo{5450};
// The order counts: preparaRecibos() names the columns from this list and appends the values in
// the same order. Both kinds get the same columns, and only the events behind BASE_INSS differ.
std::vector<TfrmReciboBase::Figura> Figuras(bool autonomo)
{
    return {
        {"TOTAL_VENCIMENTOS", {4500}, Soma::Valor},
        {"TOTAL_DESCONTOS", {4550}, Soma::Valor},
        {"VALOR_LIQUIDO", {4750}, Soma::Valor},
        {"SALARIO_BASE", {1950}, Soma::Valor},
        {"BASE_INSS", autonomo ? SistemaINSSAutonomo : QList<int>{900, 5400, 5450, 3100, 5500, 5550, 450, 3500, 5700}, Soma::Base},
        {"BASE_FGTS", {750, 3600}, Soma::Base},
        {"FGTS", {750, 3600, 760, 3610}, Soma::Valor},  // with the domestic worker's 3,2 %
        {"BASE_IRRF", SistemasIRRF, Soma::Base},
        {"FAIXA_IRRF", SistemasIRRF, Soma::MaiorReferencia},
        {"VALOR_INSS", SistemaINSSAutonomo, Soma::Valor},
        {"ALIQUOTA_INSS", SistemaINSSAutonomo, Soma::MaiorReferencia},
    };
}

}  // namespace

TfrmReciboProLaboreAutonomos::TfrmReciboProLaboreAutonomos(QWidget* parent)
    : TfrmReciboBase(8, LinhasPorFolha, parent)
{
    setWindowTitle(s("Pro-Labore / RPA"));
    lblTituloRelatorio->setText(s("Pro-Labore / RPA"));
    gbFuncionarios->setTitle(s("SADE"));

    // The controls below are bound to these columns by name, so the row is made first. TIPO starts
    // blank, which tipo() reads as no kind chosen.
    criaOpcoes({{"TIPO", 1, ""}, {"QTD_VIAS", 2, "01"}, {"IMP_DEMITIDOS", 1, "N"}, {"SERVICOS", 140, ""}});

    gbTipoRelat = comNome(new QGroupBox(s(" Tipo de Relatório "), this), "gbTipoRelat");
    {
        TMontador m(gbTipoRelat, &tabRecibo);
        cbTipoRelat = m.combo("cbTipoRelat", QStringLiteral("TIPO"), {s("1 - Sócios"), s("2 - RPA")}, {"1", "2"});
        m.poe(s("Tipo :"), cbTipoRelat, 3);
        m.fim();
    }
    auto* gbOpcoes = comNome(new QGroupBox(s("Recibo"), this), "gbOpcoes");
    {
        TMontador m(gbOpcoes, &tabRecibo);
        edtQtdVias = Largura(m.digitos("edtQtdVias", QStringLiteral("QTD_VIAS"), 2), 40);
        m.poe(s("Quantidades de Vias"), edtQtdVias);
        cbImpDemitidos = m.combo("cbImpDemitidos", QStringLiteral("IMP_DEMITIDOS"), {s("SIM"), s("NÃO")}, {"S", "N"});
        m.poe(s("Imprimir Desligados"), cbImpDemitidos);
        // typed as every other day of the program, "06/03/2010", in one field
        dtImpressao = Largura(comNome(new vcl::DateEdit(gbOpcoes), "dtImpressao"), TMontador::LarguraData);
        m.poe(s("Data para Impressão"), dtImpressao);
        m.fim();
    }
    gbServicoPresatados = comNome(new QGroupBox(s("Serviços Prestados"), this), "gbServicoPresatados");
    {
        TMontador m(gbServicoPresatados, &tabRecibo);
        memoServicos = m.memo("memoServicos", QStringLiteral("SERVICOS"), 50);
        // The same 140 as the size of the SERVICOS column above; the two have to change together.
        memoServicos->setMaxLength(140);
        m.poe(memoServicos, 3);
        m.fim();
    }
    // Stays hidden until the selection holds someone paid by service;
    // ComboEditSelecaoFuncionarioExit() shows it.
    gbServicoPresatados->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{gbTipoRelat, gbOpcoes, gbServicoPresatados, cbDesigner})
        layoutCorpo()->addWidget(w);
    QWidget::setTabOrder(cbTipoRelat, ComboEditSelecaoFuncionario);

    connect(dtImpressao, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { DiaExit(dtImpressao, p); }));
    // Qt sends activated for the user's choice even when the same item is picked again, so picking
    // the current kind once more also empties the selection.
    connect(cbTipoRelat, &QComboBox::activated, this, Protegido(this, [this] { cbTipoRelatChange(); }));
    // after the base's dialog has given the persons chosen
    connect(ComboEditSelecaoFuncionario, &vcl::ComboEdit::buttonClicked, this,
            Protegido(this, [this] { ComboEditSelecaoFuncionarioExit(); }));
}

void TfrmReciboProLaboreAutonomos::FormShow()
{
    TfrmReciboBase::FormShow();
    // Each showing of the form starts again from one copy and today's date, while the kind is left
    // as it was and decides whether persons can be chosen.
    DefineOpcao(tabRecibo, "QTD_VIAS", QStringLiteral("01"));
    dtImpressao->setDate(QDate::currentDate());
    ComboEditSelecaoFuncionario->setEnabled(tipo() >= 0);
    resize(width(), qMax(460, minimumSizeHint().height()));
}

// Gives -1 for a blank or unknown TIPO, which callers test as below zero. It reads the stored
// option, so handlers call checkBrowseMode() first to post an edit still pending in the control.
int TfrmReciboProLaboreAutonomos::tipo() const
{
    const QString t = valorOpcao("TIPO");
    return t == QLatin1String("1") ? Socios : t == QLatin1String("2") ? RPA : -1;
}

void TfrmReciboProLaboreAutonomos::cbTipoRelatChange()
{
    tabRecibo.checkBrowseMode();
    // the persons and cost centres chosen were of the other kind
    ComboEditSelecaoFuncionario->setEnabled(tipo() >= 0);
    FuncionariosClientDataSet.clear();
    tabCCusto.clear();
    mostraSelecao();
    // With the selection now empty, this clears the services text and hides its box.
    ComboEditSelecaoFuncionarioExit();
}

void TfrmReciboProLaboreAutonomos::ComboEditSelecaoFuncionarioExit()
{
    // the services rendered are described for whoever is paid by them
    const bool autonomo = std::any_of(FuncionariosClientDataSet.cbegin(), FuncionariosClientDataSet.cend(), [](const QVariantMap& l) {
        return DireitosDoTipo(l.value(QStringLiteral("TIPO_SADE")).toString()).PagoPorServico;
    });
    // The text is dropped at each call, even when the same persons are confirmed again.
    DefineOpcao(tabRecibo, "SERVICOS", QString());
    gbServicoPresatados->setVisible(autonomo);
    // The layout has to take in the box just shown or hidden before minimumSizeHint() is read, or
    // the height would follow the earlier state.
    layout()->activate();
    resize(width(), qMax(autonomo ? 538 : 460, minimumSizeHint().height()));
}

bool TfrmReciboProLaboreAutonomos::SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& d)
{
    TfrmReciboBase::SelecaoFuncionarioLoadParams(d);
    tabRecibo.checkBrowseMode();
    // With no kind chosen this would fall to partners, but the persons' field is disabled then.
    d.Tipos = tipo() == RPA ? QStringLiteral("2|") : QStringLiteral("1|");
    return true;
}

bool TfrmReciboProLaboreAutonomos::SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& d)
{
    TfrmReciboBase::SelecaoCentroCustoLoadParams(d);
    tabRecibo.checkBrowseMode();
    // the cost centres with movement of that kind of insured person
    d.SQL = QStringLiteral("select ID, C_CUSTO, NOME, ID_EMPRESA, NOME_EMPRESA, COD_EMPRESA from GET_CC_MOVIMENTO_BYSADE("
                           ":DATA_INI, :DATA_FIM, :PAGAMENTOS, :COMPLEMENTO, :SEQ, :FILTRO_CCC, :FILTRO_NOME, :TIPOS)");
    // The kind goes here without the bar that the persons' dialog gets.
    d.Tipos = tipo() == RPA ? QStringLiteral("2") : QStringLiteral("1");
    return true;
}

// The net pay in figures and in words, filled with asterisks to exactly 140 characters so that
// nothing can be written after it. A net pay of zero gives an empty line.
QString TfrmReciboProLaboreAutonomos::LinhaValor(vcl::Currency liquido)
{
    if (liquido == vcl::Currency())
        return {};
    QString t = QStringLiteral("importancia de R$ ") + liquido.toBrazilian(2, false) + QStringLiteral(" * ")
                + Extenso(liquido) + u' ';
    // Two characters are added at a time, so an odd length overshoots: 139 becomes 141, and left()
    // brings it back to 140. A text already longer is cut there too.
    while (t.size() < 140)
        t += QStringLiteral(" *");
    return t.left(140);
}

// Empty unless the person's kind is an individual contributor and the document's kind is 1 to 3; a
// blank or non-numeric kind converts to 0 and is refused, which also keeps the index into Prefixos
// in range. Kind 3 takes Prefixos[2], "CNPJ-", before the masked number. Whoever is paid by
// service gets the label as well.
QString TfrmReciboProLaboreAutonomos::DocumentoRecibo(const QString& tipoSade, const QString& tipoDoc, const QString& numero)
{
    static const char* const Prefixos[] = {"CPF-", "CEI-", "CNPJ-"};
    const int t = tipoDoc.trimmed().toInt();
    const TDireitosDoTipo& tipo = DireitosDoTipo(tipoSade);
    if (t < 1 || t > 3 || !tipo.ContribuinteIndividual)
        return {};
    const QString documento = QString::fromLatin1(Prefixos[t - 1]) + DocumentoEmpresa(tipoDoc.trimmed(), numero);
    return tipo.PagoPorServico ? QStringLiteral("Matricula             :") + documento : documento;
}

// ---- printing

TfrmReciboProLaboreAutonomos::TSqlImpresso TfrmReciboProLaboreAutonomos::sqlCabecalho() const
{
    // "SIM" prints the dismissed alone, "NÃO" the others
    const TSQLCondicoes c(valorOpcao("IMP_DEMITIDOS") == QLatin1String("S") ? QStringLiteral("fp_funcionario_sade.data_desligamento is not null")
                                                                            : QStringLiteral("fp_funcionario_sade.data_desligamento is null"));
    QString ordem = ordenaCC() ? QStringLiteral("fp_centro_custo.c_custo, ") : QString();
    ordem += ordemAlfabetica() ? QStringLiteral("ge_pessoas.nome_red, fp_funcionario_sade.codigo") : QStringLiteral("fp_funcionario_sade.codigo");
    // The cost centre closes the order so that a person with several receipts has them in a fixed
    // sequence. When ordering by centre it already leads, and the repetition changes nothing.
    return TfrmReciboBase::sqlCabecalho(c, ordem + QStringLiteral(", fp_centro_custo.c_custo"));
}

void TfrmReciboProLaboreAutonomos::bbtnOkRelClick()
{
    TfrmReciboBase::bbtnOkRelClick();
    // Posts what is still being typed, so that the checks below and the print read the current
    // options.
    tabRecibo.checkBrowseMode();
    if (tipo() < 0) {
        MsgAviso(s("Informe o tipo de relatório."), this);
        cbTipoRelat->setFocus();
        return;
    }
    if (FuncionariosClientDataSet.empty()) {
        MsgInformacao(s("Selecione um funcionário válido."), this);
        ComboEditSelecaoFuncionario->setFocus();  // where F2 chooses them
        return;
    }
    if (vias() == 0) {
        MsgInformacao(s("Entre com uma quantidade de vias válida."), this);
        edtQtdVias->setFocus();
        return;
    }
    // The same check the field runs on being left; a false result stops the print.
    if (!DiaExit(dtImpressao, nullptr))
        return;
    imprime(tipo() == RPA ? QStringLiteral("ReciboRPA") : QStringLiteral("ReciboProLabore"));
}

// Returns false when the header statement gives no receipt, before anything is set on the report.
bool TfrmReciboProLaboreAutonomos::preparaRecibos(vcl::Report& relatorio)
{
    const bool autonomo = tipo() == RPA;
    const TPeriodoIniFin periodo = get_Periodo();
    SqlImpressos.clear();
    // The statement is stored before cabecalho() is called, since that method takes none as an
    // argument and works from the header statement.
    SqlImpressos.insert(QStringLiteral("sSql_Cabecalho"), sqlCabecalho());
    const auto cabecalho = TfrmReciboBase::cabecalho();
    if (cabecalho->rowCount() == 0)
        return false;

    // The self-employed's INSS is in its own block, never among the lines: the events configured
    // for it are left out (none configured, nothing is).
    TSQLCondicoes semINSS;
    // 5450 is also the number in SistemaINSSAutonomo, which feeds the INSS block. If the two
    // parted, an event could print in both places or in neither. For partners the condition stays
    // empty and their INSS remains among the lines.
    if (autonomo)
        semINSS.e(QStringLiteral("not exists (select 1 from fp_eventos_sistema_config inss where inss.idevento ="
                                 " fp_movimento_eventos.id_evento and inss.ideventosistema = :SISTEMA_INSS)"),
                  {{QStringLiteral("SISTEMA_INSS"), 5450}});
    const Linhas lidas = linhas(sqlEventos(semINSS));
    const std::vector<Figura> figuras = Figuras(autonomo);
    const QHash<QString, QVariantList> rodapes = TfrmReciboBase::rodapes(figuras);
    // the person's whole income tax base, beside a tax split over cost centres
    const QHash<QString, QVariant> basesIRRF = TfrmReciboBase::basesIRRF(SistemasIRRF);

    relatorio.setVariable(QStringLiteral("DataExtenso"), dtImpressao->date().toString(QStringLiteral("dd/MM/yyyy")));
    relatorio.setVariable(QStringLiteral("Frase1"), valorOpcao("SERVICOS"));
    relatorio.setVariable(QStringLiteral("DataRef"), periodo.Inicio.toString(QStringLiteral("MM/yyyy")));
    relatorio.setVariable(QStringLiteral("Data_Ini"), periodo.Inicio.toString(QStringLiteral("dd/MM/yyyy")));
    relatorio.setVariable(QStringLiteral("Data_Fim"), periodo.Fim.toString(QStringLiteral("dd/MM/yyyy")));

    QStringList colunas = cabecalho->columns();
    const int nCabecalho = int(colunas.size());
    // These names pair by position with the values appended in the loop below: the six up to
    // CIDADE with base, the five from NUMERO_RECIBO with row, then the figures. A column added
    // here needs its value at the same place there.
    colunas << QStringLiteral("CPF") << QStringLiteral("CENTRO") << QStringLiteral("EMPRESA_NOME") << QStringLiteral("EMPRESA_ENDERECO")
            << QStringLiteral("EMPRESA_DOCUMENTO") << QStringLiteral("CIDADE") << QStringLiteral("NUMERO_RECIBO")
            << QStringLiteral("NUMERO_VIA") << QStringLiteral("FOLHA") << QStringLiteral("IMP_VALORES_RODAPE")
            << QStringLiteral("LINHA_VALOR");
    for (const Figura& f : figuras)
        colunas << QString::fromLatin1(f.coluna);
    qsizetype iLiquido = 0;
    // The search has no end test and relies on Figuras() listing VALOR_LIQUIDO, which it finds at
    // index 2 for both kinds.
    while (qstrcmp(figuras[size_t(iLiquido)].coluna, "VALOR_LIQUIDO") != 0)
        ++iLiquido;
    auto folhas = std::make_shared<vcl::ReportTable>(colunas);
    auto texto = [&](int r, const char* c) { return cabecalho->value(r, QString::fromLatin1(c)).toString().trimmed(); };
    const int copias = vias();
    for (int r = 0; r < cabecalho->rowCount(); ++r) {
        // Column 0 has to hold the same id as ID_FUNCIONARIO, because the lines' query below
        // rebuilds this key from that name.
        const QString k = Chave(cabecalho->value(r, 0), cabecalho->value(r, QStringLiteral("ID_CENTRO_CUSTO")));
        const Empresa& e = empresa(cabecalho->value(r, QStringLiteral("ID_EMPRESA")).toLongLong());
        QVariantList base;
        for (int c = 0; c < nCabecalho; ++c)
            base << cabecalho->value(r, c);
        base << Mascara(texto(r, "DOCUMENTO"), QStringLiteral("999.999.999-99")) << CodigoCentro(texto(r, "C_CUSTO")) << e.nome
             << e.endereco << DocumentoRecibo(texto(r, "TIPO_SADE"), e.tipoDocumento, e.numeroDocumento) << e.cidade;
        QVariantList valores = figurasDe(rodapes, k, figuras);
        // Comes after figurasDe(), whose BASE_IRRF covers this cost centre alone, and puts the
        // person's whole base in its place.
        PoeBaseIRRF(valores, figuras, basesIRRF, cabecalho->value(r, 0));
        double d = 0;
        vcl::Currency liquido;
        bool exato = false;
        // The exact amount is preferred; the double is converted only when no exact one is
        // reported.
        vcl::reportNumber(valores.value(iLiquido), &d, &liquido, &exato);
        if (!exato)
            liquido = vcl::Currency::fromDouble(d);
        // Sheets rounded up: a full sheet's lines give 1 and one line more gives 2. No lines at
        // all would give 0, so the minimum of 1 still prints a sheet with the figures.
        const int n = qMax(1, int((lidas.porRecibo->value(k).size() + LinhasPorFolha - 1) / LinhasPorFolha));
        // the copies of a receipt one after the other, each numbering its sheets from "01"
        for (int via = 1; via <= copias; ++via)
            for (int folha = 1; folha <= n; ++folha) {
                // Two copies of a two-sheet receipt give copy 1 sheets 01 and 02, then copy 2
                // sheets 01 and 02. Every row carries the figures, but IMP_VALORES_RODAPE is "S"
                // on the last sheet alone.
                QVariantList row = base;
                row << folha << via << QStringLiteral("%1").arg(folha, 2, 10, QLatin1Char('0'))
                    << (folha == n ? QStringLiteral("S") : QStringLiteral("N")) << LinhaValor(liquido);
                folhas->append(row + valores);
            }
    }
    RecibosImpressos = folhas;
    relatorio.setDataSource(QStringLiteral("Recibos"), folhas);

    // A sheet's lines, the column rules that fill its table up to nine lines, and one row for
    // the figures under them.
    const auto eventos = lidas.eventos;
    const auto porRecibo = lidas.porRecibo;
    // The shared tables are captured by value, so they outlive this method while the report runs
    // the query. NUMERO_RECIBO is the sheet's number within the copy: sheet 2 starts at index
    // LinhasPorFolha of the receipt's lines.
    relatorio.setDetailQuery(QStringLiteral("Linhas"), [=, this](const vcl::ReportRow& m) -> vcl::ReportDataSourcePtr {
        auto t = std::make_shared<vcl::ReportTable>(ColunasLinha);
        const std::vector<int> doRecibo = porRecibo->value(Chave(m.value(QStringLiteral("ID_FUNCIONARIO")), m.value(QStringLiteral("ID_CENTRO_CUSTO"))));
        const int primeira = (m.value(QStringLiteral("NUMERO_RECIBO")).toInt() - 1) * LinhasPorFolha;
        // A receipt without lines never enters the loop, and would otherwise keep the column rules
        // left by the receipt before it.
        if (primeira == 0)
            CompletaDivisaoColuna(0);
        for (int i = primeira; i < primeira + LinhasPorFolha && i < int(doRecibo.size()); ++i) {
            CompletaDivisaoColuna(i);
            // the reference always with two decimals
            t->append(LinhaImpressa(*eventos, doRecibo[size_t(i)], false));
        }
        return t;
    });
    relatorio.setDetailQuery(QStringLiteral("Espaco"), [this](const vcl::ReportRow&) -> vcl::ReportDataSourcePtr {
        // Takes a copy of the rules as the lines' query last left them, so that query has to run
        // first for the same sheet. Being a copy, it does not change when the next sheet refills
        // tabEspaco.
        return std::make_shared<vcl::ReportTable>(tabEspaco->columns(), tabEspaco->rows());
    });
    relatorio.setDetailQuery(QStringLiteral("Rodape"), [](const vcl::ReportRow&) -> vcl::ReportDataSourcePtr {
        auto t = std::make_shared<vcl::ReportTable>(QStringList{QStringLiteral("RODAPE")});
        t->append({QStringLiteral("S")});
        return t;
    });
    registraDivisao(relatorio);
    return true;
}
