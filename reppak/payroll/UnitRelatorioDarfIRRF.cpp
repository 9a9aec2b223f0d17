#include "payroll/UnitRelatorioDarfIRRF.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <map>
#include <tuple>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "core/Currency.h"
#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitMontador.h"
#include "UnitTreeComboEmpresas.h"
#include "helpers/UnitFuncoes.h"
#include "helpers/UnitSQLCondicoes.h"
#include "impressao/UnitImpressao.h"
#include "payroll/UnitGuiaGPSFolha.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"

// listed apart from the guide summed by the form: the same title twice in a list tells the clerk nothing
FOLHA_REGISTRA_CLASSE_TIPOS(TfrmRelatorioGuiaDarfIRRF, "Relatório DARF- IRRF", Relatorios, {0, "Relatório DARF- IRRF (apurado)"});
FOLHA_REGISTRA_CLASSE(TfrmRelatorioDarfIRRF, "Relatório DARF- IRRF", Relatorios);

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// The columns of a guide as the forms hand it to the template.
const QStringList ColunasGuia{QStringLiteral("ID_EMPRESA"),     QStringLiteral("NOME"),      QStringLiteral("DDD"),
                              QStringLiteral("TELEFONE"),       QStringLiteral("NUM_DOC"),   QStringLiteral("CODIGO_RECEITA"),
                              QStringLiteral("TIPO_SADE"),      QStringLiteral("VALOR_GUIA")};

// The revenue codes of the kinds ticked: 0561 employees, partners and domestic workers; 0588 the
// self-employed and interns.
TSQLCondicoes condicaoReceita(const QString& coluna, bool socio, bool autonomo)
{
    QStringList codigos;
    if (socio)
        codigos << QStringLiteral("561");
    if (autonomo)
        codigos << QStringLiteral("588");
    return TSQLCondicoes(coluna + QStringLiteral(" IN (") + codigos.join(QStringLiteral(", ")) + u')');
}

// The chosen companies, read from the run's list 'EMPRESAS' (PreencheEmpresas).
TSQLCondicoes condicaoEmpresas(const QString& coluna)
{
    return TSQLCondicoes(QStringLiteral("EXISTS (SELECT * FROM GE_LISTA_IDS L WHERE L.LISTA = 'EMPRESAS' AND L.ID = %1)").arg(coluna));
}

}  // namespace

QList<qint64> EmpresasDasGuias(const vcl::ReportDataSource& guias)
{
    QList<qint64> empresas;
    for (int i = 0; i < guias.rowCount(); ++i)
        if (const qint64 id = guias.value(i, QStringLiteral("ID_EMPRESA")).toLongLong(); !empresas.contains(id))
            empresas << id;
    return empresas;
}

bool VencimentoAntesDoPeriodo(const QDate& vencimento, const QDate& fimPeriodo, QWidget* edit, QWidget* form)
{
    if (vencimento >= fimPeriodo)
        return false;
    MsgInformacao(s("O vencimento deve ser maior ou igual à data de referência."), form);
    edit->setFocus();
    return true;
}

TfrmPadraoDarfIRRF::TfrmPadraoDarfIRRF(QWidget* parent, const QString& classe, int tamanhoObservacao)
    : TfrmPadraoSelecaoEmpresaFila(parent), m_modelo(QStringLiteral(":/reports/") + classe.mid(4) + QStringLiteral(".json"))
{
    setWindowTitle(s("Relatório DARF- IRRF"));
    lblTituloRelatorio->setText(s("Relatório DARF- IRRF"));

    tabGuia.addField(QStringLiteral("OBSERVACAO"), vcl::FieldType::String, tamanhoObservacao);
    tabGuia.addField(QStringLiteral("SEPARA"), vcl::FieldType::String, 1);
    tabGuia.createDataSet();
    tabGuia.append();
    tabGuia.fieldByName(QStringLiteral("SEPARA")).setValue(QStringLiteral("1"));
    tabGuia.post();

    auto* gbGuia = comNome(new QGroupBox(this), "gbGuia");
    {
        TMontador m(gbGuia, &tabGuia);
        const auto data = [&](const char* nome) {
            return Largura(comNome(new vcl::DateEdit(gbGuia), nome), TMontador::LarguraData);
        };
        dtApuracaoInicial = data("dtApuracaoInicial");
        m.poe(s("Data Apuração"), dtApuracaoInicial);
        dtApuracaoFinal = data("dtApuracaoFinal");
        m.poe(s("a"), dtApuracaoFinal);
        deVencimento = data("deVencimento");
        m.poe(s("Vencimento"), deVencimento);
        m.quebra();
        edtObservacao = m.edit("edtObservacao", QStringLiteral("OBSERVACAO"), tamanhoObservacao);
        m.poe(s("Observação"), edtObservacao, 5);
        m.fim();
    }
    layoutCorpo()->addWidget(gbGuia);

    auto* gbFolha = comNome(new QGroupBox(s("Folha"), this), "gbFolha");
    {
        auto* g = new QGridLayout(gbFolha);
        QCheckBox** caixas[] = {&cbAdiantamento, &cbAvulsa, &cbMensal, &cbSemanal, &cbQuinzenal, &cb13Sal, &cbRescisao, &cbFerias};
        const char* nomes[] = {"cbAdiantamento", "cbAvulsa", "cbMensal", "cbSemanal", "cbQuinzenal", "cb13Sal", "cbRescisao", "cbFerias"};
        const char* textos[] = {"Adiantamento", "Avulsa", "Mensal", "Semanal", "Quinzenal", "13º  Salário", "Rescisão", "Férias"};
        for (int i = 0; i < 8; ++i) {
            *caixas[i] = comNome(new QCheckBox(s(textos[i]), gbFolha), nomes[i]);
            g->addWidget(*caixas[i], i / 4, i % 4);
        }
    }
    layoutCorpo()->addWidget(gbFolha);

    auto* gbTipo = comNome(new QGroupBox(this), "gbTipo");
    {
        auto* g = new QGridLayout(gbTipo);
        cbSocio = comNome(new QCheckBox(s("Sócio/Funcionário"), gbTipo), "cbSocio");
        cbAutonomo = comNome(new QCheckBox(s("Autônomo/Estagiário"), gbTipo), "cbAutonomo");
        TMontador m(gbTipo, nullptr, &tabGuia);
        cbSeparaSocioFunc = m.combo("cbSeparaSocioFunc", QStringLiteral("SEPARA"), {s("1 -  SIM"), s("2 -  NÃO")}, {"0", "1"});
        auto* lblSepara = comNome(new QLabel(s("Separar :"), gbTipo), "lblSepara");
        lblSepara->setBuddy(cbSeparaSocioFunc);
        g->addWidget(cbSocio, 0, 0);
        g->addWidget(cbAutonomo, 0, 1);
        g->addWidget(lblSepara, 0, 2);
        g->addWidget(cbSeparaSocioFunc, 0, 3);
        g->setColumnStretch(4, 1);
    }
    layoutCorpo()->addWidget(gbTipo);

    ProgressBar1 = comNome(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setVisible(false);
    layoutCorpo()->addWidget(ProgressBar1);
}

void TfrmPadraoDarfIRRF::FormShow()
{
    TfrmPadraoSelecaoEmpresaFila::FormShow();
}

bool TfrmPadraoDarfIRRF::separa() const { return cbSeparaSocioFunc->currentIndex() == 0; }

std::vector<int64_t> TfrmPadraoDarfIRRF::pagamentos() const
{
    const std::pair<const QCheckBox*, int64_t> caixas[] = {{cbMensal, 1090},   {cbAdiantamento, 1089}, {cbSemanal, 1091},
                                                          {cbQuinzenal, 1092}, {cbAvulsa, 1096},       {cb13Sal, 1093},
                                                          {cbRescisao, 1095},  {cbFerias, 1094}};
    std::vector<int64_t> ids;
    for (const auto& [caixa, id] : caixas)
        if (caixa->isChecked())
            ids.push_back(id);
    return ids;
}

void TfrmPadraoDarfIRRF::GeraProgressBar(int posicao)
{
    ProgressBar1->setValue(posicao);
    QApplication::processEvents();
}

void TfrmPadraoDarfIRRF::bbtnOkRelClick()
{
    tabGuia.checkBrowseMode();
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (!odTreeComboBoxEmpresasFilas->temEscolha())
        SetaErroBotaoOk(erros, rbSelecaoFila->isChecked() ? s("Fila.") : s("Empresa."), -1, ComboEditSelecaoEmpresaFila);
    const auto dataRuim = [](const vcl::DateEdit* d) { return d->isEmptyDate() || !d->isValidDate(); };
    if (dataRuim(dtApuracaoInicial))
        SetaErroBotaoOk(erros, s("Data de apuração inicial."), -1, dtApuracaoInicial);
    if (dataRuim(dtApuracaoFinal))
        SetaErroBotaoOk(erros, s("Data de apuração final."), -1, dtApuracaoFinal);
    if (dataRuim(deVencimento))
        SetaErroBotaoOk(erros, s("Vencimento."), -1, deVencimento);
    if (pagamentos().empty())
        SetaErroBotaoOk(erros, s("Folha."), -1, cbAdiantamento);
    if (!cbSocio->isChecked() && !cbAutonomo->isChecked())
        SetaErroBotaoOk(erros, s("Sócio/Funcionário,Autônomo/Estagiário."), -1, cbSocio);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;
    const QDate inicio = dtApuracaoInicial->date(), fim = dtApuracaoFinal->date();
    const auto informa = [this](const char* texto, QWidget* controle) {
        MsgInformacao(s(texto), this);
        controle->setFocus();
    };
    if (inicio.month() != fim.month() || inicio.year() != fim.year())
        return informa("As datas tem que estar dentro do mesmo mês/ano.", dtApuracaoFinal);
    if (inicio > fim)
        return informa("Data de apuração final deve ser maior ou igual à data de apuração inicial!", dtApuracaoFinal);
    if (VencimentoAntesDoPeriodo(deVencimento->date(), fim, deVencimento, this))
        return;

    // the buttons come back however the print ends
    bbtnOkRel->setEnabled(false);
    bbtnCancelRel->setEnabled(false);
    struct Reabilita {
        QWidget *ok, *cancela;
        ~Reabilita()
        {
            ok->setEnabled(true);
            cancela->setEnabled(true);
        }
    } reabilita{bbtnOkRel, bbtnCancelRel};

    Guias = guias(inicio, fim);
    if (Guias->rowCount() == 0) {
        MsgInformacao(s("Não há dados compatíveis com a opção informada !"), this);
        return;
    }
    vcl::Report relatorio;
    if (!CarregaModelo(relatorio, m_modelo, this))
        return;
    RegistraFormataSalario(relatorio);
    relatorio.setVariable(QStringLiteral("Vencimento"), deVencimento->text());
    relatorio.setVariable(QStringLiteral("Observacao"), edtObservacao->text());
    relatorio.setVariable(QStringLiteral("Periodo_Apuracao"), fim.toString(QStringLiteral("dd/MM/yyyy")));
    relatorio.setVariable(QStringLiteral("SepararTipo"), QString::number(cbSeparaSocioFunc->currentIndex()));
    if (!ConfirmaEmpresasSemEndereco(EmpresasDasGuias(*Guias), this))
        return;
    relatorio.setDataSource(QStringLiteral("frxDBDatasetRelatorio"), Guias);
    ProcessPreview(relatorio, nullptr, true);
}

TfrmRelatorioGuiaDarfIRRF::TfrmRelatorioGuiaDarfIRRF(QWidget* parent)
    : TfrmPadraoDarfIRRF(parent, QStringLiteral("TfrmRelatorioGuiaDarfIRRF"), 114)
{
}

std::shared_ptr<vcl::ReportTable> TfrmRelatorioGuiaDarfIRRF::guias(const QDate& inicio, const QDate& fim)
{
    // a domestic worker's tax goes with the employees' (0561)
    QString tipos;
    if (cbSocio->isChecked())
        tipos += QStringLiteral("0|1|3|");
    if (cbAutonomo->isChecked())
        tipos += QStringLiteral("2|4|");
    // one guide per company and revenue code, or per kind of insured person too; none of 0
    const QString tipo = separa() ? QStringLiteral(", tipo_sade") : QString();
    PreencheEmpresas(GlobalTransaction());
    vcl::Query q(GlobalTransaction(),
                 QStringLiteral("select id_empresa, nome, ddd, telefone, num_doc, codigo_receita%1%2, sum(total_guia) as valor_guia"
                                " from guia_darf_irrf(:data_ini, :data_fim, :tipopagamento, :tipofuncionario)"
                                " group by id_empresa, nome, ddd, telefone, num_doc, codigo_receita%1 having sum(total_guia) > 0"
                                " order by id_empresa, codigo_receita%1")
                     .arg(tipo, separa() ? QString() : QStringLiteral(", cast(null as integer) as tipo_sade")));
    q.setParam(QStringLiteral("DATA_INI"), inicio);
    q.setParam(QStringLiteral("DATA_FIM"), fim);
    q.setParam(QStringLiteral("TIPOPAGAMENTO"), MontaListaParaSQL(pagamentos()));
    q.setParam(QStringLiteral("TIPOFUNCIONARIO"), tipos);
    return vcl::ReportTable::fromQuery(q);
}

TfrmRelatorioDarfIRRF::TfrmRelatorioDarfIRRF(QWidget* parent) : TfrmPadraoDarfIRRF(parent, QStringLiteral("TfrmRelatorioDarfIRRF"), 60) {}

std::shared_ptr<vcl::ReportTable> TfrmRelatorioDarfIRRF::guias(const QDate& inicio, const QDate& fim)
{
    const TSQLCondicoes condicao = condicaoEmpresas(QStringLiteral("id_empresa"))
                                       .e(condicaoReceita(QStringLiteral("codigo_receita"), cbSocio->isChecked(),
                                                          cbAutonomo->isChecked()));
    const auto abre = [&](vcl::Query& q) {
        q.setParam(QStringLiteral("DATA_INI"), inicio);
        q.setParam(QStringLiteral("DATA_FIM"), fim);
        q.setParam(QStringLiteral("SEPARAR"), separa() ? QStringLiteral("S") : QStringLiteral("N"));
        condicao.aplica(q);
        q.open();
    };
    vcl::Transaction transacao(GlobalDataModule.IBGeral);
    transacao.setReadOnly(true);
    PreencheEmpresas(transacao);
    vcl::Query cabecalhos(transacao, QStringLiteral("select distinct id_empresa, nome, ddd, telefone, num_doc, codigo_receita, tipo_sade,"
                                                    " valor_guia from darf_irrf(:data_ini, :data_fim, :separar) where ")
                                         + condicao.texto() + QStringLiteral(" order by id_empresa, codigo_receita, tipo_sade"));
    abre(cabecalhos);
    auto guias = vcl::ReportTable::fromQuery(cabecalhos);

    // each guide's tax of the payment kinds ticked, summed exactly
    vcl::Query valores(transacao, QStringLiteral("select id_empresa, codigo_receita, tipo_sade, id_tp_pagamento, total"
                                                 " from darf_irrf(:data_ini, :data_fim, :separar) where total <> 0 and ")
                                      + condicao.texto());
    abre(valores);
    const std::vector<int64_t> ticados = pagamentos();
    using Chave = std::tuple<qint64, qint64, qint64>;
    std::map<Chave, vcl::Currency> somas;
    while (valores.next()) {
        const qint64 pagamento = valores.value(QStringLiteral("ID_TP_PAGAMENTO")).toLongLong();
        if (std::find(ticados.cbegin(), ticados.cend(), pagamento) == ticados.cend())
            continue;
        const QVariant tipo = valores.value(QStringLiteral("TIPO_SADE"));
        somas[{valores.value(QStringLiteral("ID_EMPRESA")).toLongLong(), valores.value(QStringLiteral("CODIGO_RECEITA")).toLongLong(),
               tipo.isNull() ? -1 : tipo.toLongLong()}] += valores.value(QStringLiteral("TOTAL")).value<vcl::Currency>();
    }

    // a guide with nothing to pay for the kinds ticked is not printed
    ProgressBar1->setRange(0, guias->rowCount());
    ProgressBar1->setVisible(true);
    struct Esconde {
        QWidget* w;
        ~Esconde() { w->setVisible(false); }
    } esconde{ProgressBar1};
    auto impressas = std::make_shared<vcl::ReportTable>(ColunasGuia);
    int posicao = 0;
    for (QVariantList linha : guias->rows()) {
        GeraProgressBar(++posicao);
        const QVariant tipo = linha.value(6);
        const vcl::Currency valor = somas[{linha.value(0).toLongLong(), linha.value(5).toLongLong(), tipo.isNull() ? -1 : tipo.toLongLong()}];
        if (valor <= vcl::Currency())
            continue;
        linha[7] = QVariant::fromValue(valor);
        impressas->append(linha);
    }
    return impressas;
}
