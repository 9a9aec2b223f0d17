#include "personnel/UnitQuadroHorarioRel.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include "controls/LookupComboBox.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "impressao/UnitImpressao.h"
#include "lookups/UnitConsultas.h"
#include "payroll/UnitRelatorioFolha.h"
#include "personnel/UnitFaixasFuncionarioSADE.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"
#include "report/ReportFormat.h"

FOLHA_REGISTRA_CLASSE(TfrmQuadroHorarioRel, "Relatório - Quadro de Horário", Documentos);

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// The digits of a cost-centre edit as the ten-digit code; empty when none was typed.
QString CodigoCentro(const vcl::ComboEdit* edit)
{
    const QString digitos = TiraMask(edit->fieldText()).trimmed();
    return digitos.isEmpty() ? QString() : digitos.rightJustified(10, u'0');
}

}  // namespace

THorarioSabado::THorarioSabado(QWidget* form, QBoxLayout* layout, const QString& rotuloObservacao) : QObject(form)
{
    gbSabado = comNome(new QGroupBox(s(" Sábado "), form), "gbSabado");
    auto* g = new QGridLayout(gbSabado);
    TMontador m(gbSabado, g, nullptr);
    mskedtEntrada = Dica(Largura(m.mascara("mskedtEntrada", QStringLiteral("!99:99;1;_")), 60), s("Data de entrada no sábado."));
    m.poe(s("Entrada"), mskedtEntrada);
    mskedtSaida = Dica(Largura(m.mascara("mskedtSaida", QStringLiteral("!99:99;1;_")), 60), s("Data de saída no sábado."));
    m.poe(s("Saída"), mskedtSaida);
    calcedtIntervalo = Dica(Largura(m.mascara("calcedtIntervalo", QString()), 60), s("Intervalo em minutos no sábado."));
    calcedtIntervalo->setMaxLength(3);
    calcedtIntervalo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), calcedtIntervalo));
    calcedtIntervalo->setAlignment(Qt::AlignRight);
    calcedtIntervalo->setText(QStringLiteral("0"));
    connect(calcedtIntervalo, &vcl::MaskEdit::onExit, this, [this] {
        if (calcedtIntervalo->text().isEmpty())
            calcedtIntervalo->setText(QStringLiteral("0"));
    });
    m.poe(s("Intervalo em Minutos"), calcedtIntervalo);
    g->setColumnStretch(g->columnCount(), 1);
    layout->addWidget(gbSabado);

    auto* linha = new QGridLayout;
    TMontador o(form, linha, nullptr);
    MemoObservacao = Dica(o.mascara("MemoObservacao", QString()), s("Observação."));
    MemoObservacao->setUpperCase(true);
    o.poe(rotuloObservacao, MemoObservacao);
    layout->addLayout(linha);
}

QString THorarioSabado::Mensagem() const
{
    // an hour not typed keeps its colon, as the mask shows it
    auto hora = [](const vcl::MaskEdit* e) { return e->fieldText().isEmpty() ? QStringLiteral("  :  ") : e->fieldText(); };
    return s("O horário aos sábados é das ") + hora(mskedtEntrada) + QStringLiteral(" as ") + hora(mskedtSaida)
           + QStringLiteral(" com intervalo de ") + (calcedtIntervalo->text().isEmpty() ? QStringLiteral("0") : calcedtIntervalo->text())
           + QStringLiteral(" minutos.");
}

QString SQLHorarioQuadro(const QString& proprio, const QString& empresa)
{
    // the person's schedule when it has an entry time, else the company's
    const QString h = QStringLiteral("IIF(%1.ENTRADA IS NULL, %2.%3, %1.%3)");
    auto hora = [&](const char* coluna) {
        return QStringLiteral("SUBSTRING(CAST(") + h.arg(proprio, empresa, QString::fromLatin1(coluna))
               + QStringLiteral(" AS VARCHAR(13)) FROM 1 FOR 5)");
    };
    return hora("ENTRADA") + QStringLiteral(" AS ENTRADA, ") + hora("INI_INTERVALO") + QStringLiteral(" || '-' || ")
           + hora("FIM_INTERVALO") + QStringLiteral(" AS INTERVALO, ") + hora("SAIDA") + QStringLiteral(" AS SAIDA, CASE ")
           + h.arg(proprio, empresa, QStringLiteral("DIA_DESC"))
           + s(" WHEN '1' THEN 'domingo' WHEN '2' THEN 'segunda-feira' WHEN '3' THEN 'terça-feira'"
               " WHEN '4' THEN 'quarta-feira' WHEN '5' THEN 'quinta-feira' WHEN '6' THEN 'sexta-feira'"
               " WHEN '7' THEN 'sábado' WHEN '8' THEN 'sábado/domingo' WHEN '9' THEN 'variável' END AS DESCANSO");
}

QString NumeroSerieCTPS(const QString& numero, const QString& serie)
{
    return QStringLiteral("%1/%2").arg(numero.trimmed().toLongLong(), 7, 10, QLatin1Char('0')).arg(serie.trimmed().toLongLong(), 5, 10, QLatin1Char('0'));
}

TfrmQuadroHorarioRel::TfrmQuadroHorarioRel(QWidget* parent) : TfrmPadraoRel(parent)
{
    setWindowTitle(s("Relatório - Quadro de Horário"));
    lblTituloRelatorio->setText(s("Quadro de Horário de Trabalho"));
    QVBoxLayout* corpo = layoutCorpo();
    auto* linha = new QGridLayout;
    TMontador m(this, linha, nullptr);
    dtpDataRelatorio = Dica(comNome(new vcl::DateEdit(this), "dtpDataRelatorio"), s("Data base para geração de relatório."));
    Largura(dtpDataRelatorio, TMontador::LarguraData);
    m.poe(s("Data Referência:"), dtpDataRelatorio);
    linha->setColumnStretch(2, 1);
    corpo->addLayout(linha);
    sabado = new THorarioSabado(this, corpo, s("Observação"));

    auto* opcoes = new QHBoxLayout;
    rgDemitidos = GrupoOpcoes(this, "rgDemitidos", s(" Demitidos "), {s("Sim"), s("Não")}, 1);
    rgSepararCC = GrupoOpcoes(this, "rgSepararCC", s(" Separar Centro Custo "), {s("Sim"), s("Não")}, 1);
    opcoes->addWidget(rgDemitidos);
    opcoes->addWidget(rgSepararCC);

    gbCentroCusto = comNome(new QGroupBox(s(" Centro de Custo "), this), "gbCentroCusto");
    auto* faixa = new QFormLayout(gbCentroCusto);
    auto codigo = [&](const char* nome, const QString& dica) {
        return Dica(CodigoCentroCusto(gbCentroCusto, nome, [this] { return idEmpresaEscolhida(); }), dica);
    };
    cbCodigoCCIni = codigo("cbCodigoCCIni", s("Centro de custo inicial."));
    cbCodigoCCFin = codigo("cbCodigoCCFin", s("Centro de custo final."));
    lblCodigoCCIni = new QLabel(s("I&nicial:"), gbCentroCusto);
    lblCodigoCCFin = new QLabel(s("Fina&l:"), gbCentroCusto);
    lblCodigoCCIni->setBuddy(cbCodigoCCIni);
    lblCodigoCCFin->setBuddy(cbCodigoCCFin);
    faixa->addRow(lblCodigoCCIni, cbCodigoCCIni);
    faixa->addRow(lblCodigoCCFin, cbCodigoCCFin);
    opcoes->addWidget(gbCentroCusto);
    corpo->addLayout(opcoes);

    for (QRadioButton* rb : {rbtnEmpresaAtiva, rbtnEmpresaIndividual, rbtnFilaEmpresa})
        connect(rb, &QRadioButton::toggled, this, Protegido(this, [this](bool ligado) {
                    if (ligado)
                        rgSepararCCClick();
                }));
    for (int i = 0; i < 2; ++i)
        connect(rgSepararCC->button(i), &QRadioButton::toggled, this, Protegido(this, [this] { rgSepararCCClick(); }));
    connect(cboxSelecao, &QComboBox::currentIndexChanged, this, Protegido(this, [this] {
                cbCodigoCCIni->clear();
                cbCodigoCCFin->clear();
            }));
}

void TfrmQuadroHorarioRel::FormShow()
{
    TfrmPadraoRel::FormShow();
    rgSepararCCClick();
}

void TfrmQuadroHorarioRel::rgSepararCCClick()
{
    const bool faixa = rgSepararCC->itemIndex() == 0 && !rbtnFilaEmpresa->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{lblCodigoCCIni, lblCodigoCCFin, cbCodigoCCIni, cbCodigoCCFin})
        w->setEnabled(faixa);
    cbCodigoCCIni->clear();
    cbCodigoCCFin->clear();
}

qint64 TfrmQuadroHorarioRel::idEmpresaEscolhida() const
{
    if (rbtnEmpresaAtiva->isChecked())
        return iIdEmpresaAtiva;
    if (rbtnEmpresaIndividual->isChecked())
        return cboxSelecao->currentData().toLongLong();
    return 0;
}

void TfrmQuadroHorarioRel::bbtnOkRelClick()
{
    vcl::Report relatorio;
    if (!CarregaModelo(relatorio, QStringLiteral(":/reports/QuadroHorarioRel.json"), this))
        return;
    relatorio.setMemoText(QStringLiteral("MemoHorarioSabado"), sabado->Mensagem());
    relatorio.setMemoText(QStringLiteral("MemoObservacao"), sabado->MemoObservacao->text());
    TBotaoDesabilitado ocupado(bbtnOkRel);
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (!dtpDataRelatorio->isValidDate())
        SetaErroBotaoOk(erros, s("Data Referência."), -1, dtpDataRelatorio);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;
    const QDate data = dtpDataRelatorio->date();
    const bool separa = rgSepararCC->itemIndex() == 0;
    // a page per cost centre, or one group per company
    relatorio.setGroupCondition(QStringLiteral("GroupHeaderCentroCusto"), separa ? QStringLiteral("Funcionarios.EMPRESA_CCUSTO") : QString());

    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    const TSQLCondicoes empresas = SQL_Empresa(QStringLiteral("E.ID"));
    SQLRelatorio = QStringLiteral("select E.ID, E.NOME, E.NOME_RED, E.ENDERECO, EF.NOME_ATIVIDADE, CID.NOME as CIDADE"
                                  " from GE_EMPRESAS E"
                                  " left join GE_EMPRESAS_FOLHA EF on EF.ID_EMPRESA = E.ID"
                                  " left join GE_CIDADES CID on CID.ID = E.ID_CIDADE where ")
                   + empresas.texto() + QStringLiteral(" order by E.NOME");
    TfrmRelatorioFolha::GravaSqlDesenvolvedor(QStringLiteral("sql_relatorio.txt"), {{QStringLiteral("Empresas"), {SQLRelatorio, empresas.parametros()}}});
    vcl::Query qEmpresas(tr, SQLRelatorio);
    empresas.aplica(qEmpresas);
    // the place and date under each company's table
    auto lista = vcl::ReportTable::fromQuery(qEmpresas);
    QStringList colunas = lista->columns();
    lista->setColumns(colunas << QStringLiteral("LOCAL_DATA"));
    const QString dataExtenso = vcl::formatDateTime(QStringLiteral("dd \"de\" mmmm \"de\" yyyy"), data.startOfDay()).toUpper();
    const int cidade = lista->columnIndex(QStringLiteral("CIDADE"));
    for (QVariantList& l : lista->rows())
        l << l[cidade].toString().toUpper() + QStringLiteral(", ") + dataExtenso;

    TSQLCondicoes c(QStringLiteral("fs.ID_EMPRESA = :ID_EMPRESA and fs.DATA_ADMISSAO <= :DATA_BASE and fs.TIPO = 'F'"));
    if (rgDemitidos->itemIndex() == 1)
        c.e(QStringLiteral("fs.DATA_DESLIGAMENTO is null"));
    const QString ini = separa ? CodigoCentro(cbCodigoCCIni) : QString();
    const QString fin = separa ? CodigoCentro(cbCodigoCCFin) : QString();
    // an open end keeps the persons without cost centre; a closed range leaves them out
    if (!ini.isEmpty() && !fin.isEmpty())
        c.e(QStringLiteral("cc.C_CUSTO between :CC_INI and :CC_FIN"), {{QStringLiteral("CC_INI"), ini}, {QStringLiteral("CC_FIN"), fin}});
    else if (!ini.isEmpty())
        c.e(QStringLiteral("(cc.C_CUSTO >= :CC_INI or cc.C_CUSTO is null)"), {{QStringLiteral("CC_INI"), ini}});
    else if (!fin.isEmpty())
        c.e(QStringLiteral("(cc.C_CUSTO is null or cc.C_CUSTO <= :CC_FIN)"), {{QStringLiteral("CC_FIN"), fin}});
    SQLDetalhe = QStringLiteral("select fs.ID_EMPRESA || '-' || coalesce(cc.C_CUSTO, 'NULO') as EMPRESA_CCUSTO, fs.CODIGO,"
                                " cc.C_CUSTO, gpe.NOME, gpe.NUMERO_CARTEIRA, gpe.SERIE_CARTEIRA,"
                                " (select NOME_CARGO from BUSCA_SALARIO(:DATA_BASE, fs.ID)) as DESCRICAO, ")
                 + SQLHorarioQuadro(QStringLiteral("H"), QStringLiteral("H_II"))
                 + QStringLiteral(" from FP_FUNCIONARIO_SADE fs"
                                  " join GE_PESSOAS gpe on gpe.ID = fs.ID_PESSOAS"
                                  " left join FP_HORARIOS H on H.ID = fs.ID_HORARIO_TRABALHO"
                                  " left join GE_EMPRESAS_FOLHA emp on emp.ID_EMPRESA = fs.ID_EMPRESA"
                                  " left join FP_HORARIOS H_II on H_II.ID = emp.ID_HORTRAB"
                                  " left join FP_CENTRO_CUSTO cc on cc.ID = fs.ID_CENTRO_CUSTO where ")
                 + c.texto() + QStringLiteral(" order by cc.C_CUSTO, fs.DATA_ADMISSAO, fs.CODIGO");
    QVariantMap valores = c.parametros();
    valores.insert(QStringLiteral("DATA_BASE"), data);
    // the statement runs once per company
    QStringList ids;
    for (int i = 0; i < lista->rowCount(); ++i)
        ids << lista->value(i, QStringLiteral("ID")).toString();
    valores.insert(QStringLiteral("ID_EMPRESA"), ids);
    TfrmRelatorioFolha::GravaSqlDesenvolvedor(QStringLiteral("sql_detalhe.txt"), {{QStringLiteral("Funcionarios"), {SQLDetalhe, valores}}});

    vcl::Query qPessoas(tr, SQLDetalhe);
    ImprimePorEmpresa(relatorio, lista, QStringLiteral("Empresas"), QStringLiteral("Funcionarios"), [&](const vcl::ReportRow& empresa) {
        valores.insert(QStringLiteral("ID_EMPRESA"), empresa.value(QStringLiteral("ID")));
        qPessoas.close();
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            qPessoas.setParam(it.key(), it.value());
        auto linhas = vcl::ReportTable::fromQuery(qPessoas);
        QStringList cols = linhas->columns();
        linhas->setColumns(cols << QStringLiteral("NumeroSerieCTPS"));
        const int numero = linhas->columnIndex(QStringLiteral("NUMERO_CARTEIRA"));
        const int serie = linhas->columnIndex(QStringLiteral("SERIE_CARTEIRA"));
        for (QVariantList& l : linhas->rows())
            l << NumeroSerieCTPS(l[numero].toString(), l[serie].toString());
        return linhas;
    });
}
