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
#include "registry/ClassRegistry.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"
#include "report/ReportFormat.h"

FOLHA_REGISTRA_CLASSE(TfrmRecibo, "Recibo", Relatorios);

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

using TSqlImpresso = TfrmRelatorioFolha::TSqlImpresso;

// The payment kinds by their boxes' columns, in the order a single kind is answered (the last
// ticked wins); both instalments of the 13th salary are its payment.
struct Tipo {
    const char* coluna;
    qint64 id;
};
const Tipo Tipos[] = {{"MENSAL", 1090},     {"ADIANTAMENTO", 1089},    {"SEMANAL", 1091},           {"AVULSA", 1096},
                      {"QUINZENAL", 1092}, {"DECIMO_TERCEIRO", 1093}, {"DECIMO_TERCEIRO_2", 1093}};

// The nine footer figures: the column the sheet carries, the system events and what is summed.
enum class Soma { Valor, Base, MaiorReferencia };
struct Figura {
    const char* coluna;
    QList<int> sistemas;
    Soma soma;
};
const QList<int> SistemasIRRF{800, 5100, 5150, 5200, 5300};
const Figura Figuras[] = {
    {"TOTAL_VENCIMENTOS", {4500}, Soma::Valor},
    {"TOTAL_DESCONTOS", {4550}, Soma::Valor},
    {"VALOR_LIQUIDO", {4750}, Soma::Valor},
    {"SALARIO_BASE", {1950}, Soma::Valor},
    {"BASE_INSS", {900, 5400, 5450, 3100, 5500, 5550, 450, 3500, 5700}, Soma::Base},
    {"BASE_FGTS", {750, 3600}, Soma::Base},
    {"FGTS", {750, 3600}, Soma::Valor},
    {"BASE_IRRF", SistemasIRRF, Soma::Base},
    {"FAIXA_IRRF", SistemasIRRF, Soma::MaiorReferencia},
};

const char* const Meses[] = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};

QString chave(const QVariant& pessoa, const QVariant& centro)
{
    return pessoa.toString() + u'|' + (centro.isNull() || !centro.isValid() ? QString() : centro.toString());
}

// Digits laid into a mask of 9s: "12345678901" in "999.999.999-99".
QString mascara(const QString& digitos, const QString& modelo)
{
    QString r;
    int i = 0;
    for (QChar c : modelo) {
        if (c == u'9') {
            if (i >= digitos.size())
                break;
            r += digitos[i++];
        } else {
            r += c;
        }
    }
    return r;
}

// The company's document by its kind: CPF, CEI or CNPJ.
QString DocumentoEmpresa(const QString& tipo, const QString& numero)
{
    const QString d = numero.trimmed();
    if (tipo == QLatin1String("1"))
        return mascara(d, QStringLiteral("999.999.999-99"));
    if (tipo == QLatin1String("2"))
        return mascara(d, QStringLiteral("99.999.99999/999"));
    if (tipo == QLatin1String("3"))
        return mascara(d, QStringLiteral("99.999.999/9999-99"));
    return d;
}

struct Empresa {
    QString nome, endereco, documento;
    bool horasEmMinutos = false;  // parameter 30: '1' prints hours as hours and minutes
};

}  // namespace

TfrmRecibo::TfrmRecibo(QWidget* parent)
    : TfrmPadraoSelecaoEmpFilaCCFunc(parent), tabEspaco(std::make_shared<vcl::ReportTable>(QStringList{QStringLiteral("ESPACO")}))
{
    setWindowTitle(s("Recibo"));
    lblTituloRelatorio->setText(s("Recibo de Pagamento"));
    cb13Sal->setText(s("13º Salário 1ª Parc"));

    const struct {
        const char* coluna;
        int tamanho;
        const char* valor;
    } opcoes[] = {{"TIPO", 1, "1"},    {"QTD_VIAS", 2, ""}, {"MSG_ANIVERSARIO", 1, "N"}, {"IMP_DEMITIDOS", 1, "N"},
                  {"MSG1", 60, ""},    {"MSG2", 60, ""},    {"DECIMO_TERCEIRO_2", 1, "N"}};
    for (const auto& o : opcoes)
        tabRecibo.addField(QString::fromLatin1(o.coluna), vcl::FieldType::String, o.tamanho);
    tabRecibo.createDataSet();
    tabRecibo.append();
    for (const auto& o : opcoes)
        tabRecibo.fieldByName(QString::fromLatin1(o.coluna)).setValue(QString::fromLatin1(o.valor));
    tabRecibo.post();

    {
        // the second instalment beside the first
        TMontador m(gbTipoPgto, nullptr, &tabRecibo);
        cb13Sal2Parc = m.caixa("cb13Sal2Parc", QStringLiteral("DECIMO_TERCEIRO_2"), s("13º Salário 2ª Parc"));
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

    cbDesigner = comNome(new QCheckBox(s("Debugar o Relatório em Run Time"), this), "cbDesigner");
    cbDesigner->setVisible(false);
    layoutCorpo()->addWidget(cbDesigner);
    lblMontandoRelatorio = comNome(new QLabel(s("Preparando dados do Relatório"), this), "lblMontandoRelatorio");
    pbPreparandoDados = comNome(new QProgressBar(this), "pbPreparandoDados");
    for (QWidget* w : std::initializer_list<QWidget*>{lblMontandoRelatorio, pbPreparandoDados}) {
        w->setVisible(false);
        layoutCorpo()->addWidget(w);
    }

    connect(cbTipo, &QComboBox::activated, this, Protegido(this, [this] { cbTipoChange(); }));
    for (vcl::DBCheckBox* c : {cb13Sal, cb13Sal2Parc})
        connect(c, &QCheckBox::clicked, this, Protegido(this, [this, c] { cb13SalClick(c); }));
}

void TfrmRecibo::FormShow()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::FormShow();
    CentralizaForm(this);
    cbDesigner->setVisible(ModoDesenvolvedor());
    cbTipoChange();
}

bool TfrmRecibo::opcao(const char* coluna) const { return valorOpcao(coluna) == QLatin1String("S"); }

QString TfrmRecibo::valorOpcao(const char* coluna) const
{
    return tabRecibo.fieldByName(QString::fromLatin1(coluna)).asString().trimmed();
}

TfrmRecibo::TTipoRecibo TfrmRecibo::tipo() const
{
    const int t = valorOpcao("TIPO").toInt();
    return t == 2 ? Lab : t == 3 ? Branco : Pro;
}

int TfrmRecibo::vias() const
{
    bool ok = false;
    const int n = valorOpcao("QTD_VIAS").toInt(&ok);
    return ok && n > 0 ? n : 0;
}

void TfrmRecibo::cbTipoChange()
{
    tabRecibo.checkBrowseMode();
    // copies are for the plain sheets: the continuous forms print one
    const bool branco = tipo() == Branco;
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
    if (opcao("DECIMO_TERCEIRO_2"))
        d.Pagamentos += QStringLiteral("1093|");
    return true;
}

bool TfrmRecibo::SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& d)
{
    TfrmPadraoSelecaoEmpFilaCCFunc::SelecaoCentroCustoLoadParams(d);
    tabRecibo.checkBrowseMode();
    if (opcao("DECIMO_TERCEIRO_2"))
        d.Pagamentos += QStringLiteral("1093|");
    return true;
}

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

qint64 TfrmRecibo::get_TipoPgto() const
{
    qint64 id = -1;
    for (const Tipo& t : Tipos)
        if ((qstrcmp(t.coluna, "DECIMO_TERCEIRO_2") == 0 ? tabRecibo : tabOpcoes).fieldByName(QString::fromLatin1(t.coluna)).asString()
            == QLatin1String("S"))
            id = t.id;
    return id;
}

int TfrmRecibo::LinhasPorFolha(TTipoRecibo tipo) { return tipo == Pro ? 15 : tipo == Lab ? 17 : 16; }

int TfrmRecibo::Folhas(TTipoRecibo tipo, int linhas)
{
    const int n = LinhasPorFolha(tipo);
    if (tipo == Branco)
        return linhas / n + 1;
    return qMax(1, (linhas + n - 1) / n);
}

QString TfrmRecibo::TipoMesRecibo(const QDate& referencia, const QString& parametro160)
{
    if (parametro160.trimmed() == QLatin1String("2"))
        return QString::fromLatin1(Meses[referencia.month() - 1]) + u'/' + QString::number(referencia.year());
    return referencia.toString(QStringLiteral("MM/yyyy"));
}

void TfrmRecibo::CompletaDivisaoColuna(int n)
{
    if (n > 16)
        return;
    tabEspaco->clear();
    for (int i = n; i < 16; ++i)
        tabEspaco->append({QStringLiteral("|")});
}

// ---- statements

TSQLCondicoes TfrmRecibo::condicaoEmpresas(const QString& coluna) const
{
    // The persons chosen are picked from the header rows: a list of a thousand ids searched on
    // every movement line costs more than reading the month of the chosen companies.
    return CondicaoLista(coluna, QStringLiteral("EMPRESAS"), Ids(EmpresasClientDataSet, QStringLiteral("ID_EMPRESA")));
}

TSQLCondicoes TfrmRecibo::condicaoMovimento(const QString& tabela) const
{
    // the payslip's payment: its month, kinds, complement and sequence
    TSQLCondicoes c(tabela + QStringLiteral(".data_ref between :DATA_INI and :DATA_FIM"));
    c.e(SQL_TipoPgto(tabela + QStringLiteral(".id_tp_pagamento")));
    c.e(set_SQL_Complemento(tabela + QStringLiteral(".complemento")));
    c.e(tabela + QStringLiteral(".sequencia = :SEQUENCIA"), {{QStringLiteral("SEQUENCIA"), QString::number(Sequencia())}});
    return c;
}

TSqlImpresso TfrmRecibo::sqlCabecalho() const
{
    TSQLCondicoes c = condicaoMovimento(QStringLiteral("fp_movimento"));
    c.e(condicaoEmpresas(QStringLiteral("fp_funcionario_sade.id_empresa")));
    c.e(CondicaoCentros(QStringLiteral("fp_movimento_eventos.id_centro_custo")));
    // persons dismissed before or during the month print only when asked for
    if (!opcao("IMP_DEMITIDOS"))
        c.e(QStringLiteral("fp_funcionario_sade.data_desligamento is null or fp_funcionario_sade.data_desligamento > :DATA_FIM"));
    QString ordem = QStringLiteral("fp_funcionario_sade.id_empresa, ");
    if (ordenaCC())
        ordem += QStringLiteral("fp_centro_custo.c_custo, ");
    ordem += ordemAlfabetica() ? QStringLiteral("ge_pessoas.nome_red, fp_funcionario_sade.codigo")
                               : QStringLiteral("fp_funcionario_sade.codigo");
    ordem += QStringLiteral(", fp_centro_custo.c_custo");
    // one header row per person and cost centre of its lines: the pairs are found first, so that
    // the person's columns and procedures are read once per payslip
    return {QStringLiteral(
                "select fp_funcionario_sade.id as ID_FUNCIONARIO, fp_funcionario_sade.codigo as CODIGO,"
                " ge_pessoas.nome_red as NOME_RED, fp_funcionario_sade.data_admissao as DATA_ADMISSAO,"
                " recibos.id_centro_custo as ID_CENTRO_CUSTO, fp_centro_custo.c_custo as C_CUSTO,"
                " fp_funcionario_sade.tipo_sade as TIPO_SADE, fp_funcionario_sade.id_empresa as ID_EMPRESA,"
                " fp_funcionario_sade.data_desligamento as DATA_DESLIGAMENTO, ge_pessoas.data_nascimento as DATA_NASCIMENTO,"
                " ge_pessoas.documento as DOCUMENTO, ge_bancos.nome as NOME_BANCO, ge_agencias.codigo as COD_AGENCIA,"
                " fp_funcionario_sade.conta_pagamento as CONTA_PAGAMENTO,"
                " (select first 1 a.data_afastamento from verifica_afastamento(fp_funcionario_sade.id, :DATA_INI, :DATA_FIM) a)"
                " as DATA_AFAST,"
                " (select first 1 a.desc_afast from verifica_afastamento(fp_funcionario_sade.id, :DATA_INI, :DATA_FIM) a)"
                " as DESC_AFAST,"
                " (select v.situacao_abrv from verifica_situacao(fp_funcionario_sade.id, :DATA_FIM) v) as SITUACAO,"
                " (select b.salario from busca_salario(:DATA_FIM, fp_funcionario_sade.id) b) as SAL_BASE,"
                " (select b.cod_cbo from busca_salario(:DATA_FIM, fp_funcionario_sade.id) b) as CBO,"
                " (select d.qtd_dep_sf from dependentes_sf(fp_funcionario_sade.id, :DATA_FIM) d) as QTD_DEP_SF,"
                " (select d.qtd_dep_ir from dependentes_ir(fp_funcionario_sade.id, :DATA_FIM) d) as QTD_DEP_IR,"
                " (select b.nome_cargo from busca_salario(:DATA_FIM, fp_funcionario_sade.id) b) as DESC_CARGO,"
                " (select b.cod_cargo from busca_salario(:DATA_FIM, fp_funcionario_sade.id) b) as COD_CARGO"
                " from (select distinct fp_movimento.id_func_sade, fp_movimento_eventos.id_centro_custo"
                " from fp_movimento"
                " join fp_funcionario_sade on fp_funcionario_sade.id = fp_movimento.id_func_sade"
                " join fp_movimento_eventos on fp_movimento_eventos.id_movimento = fp_movimento.id"
                " where ")
                + c.texto()
                + QStringLiteral(
                    ") recibos"
                    " join fp_funcionario_sade on fp_funcionario_sade.id = recibos.id_func_sade"
                    " join ge_pessoas on ge_pessoas.id = fp_funcionario_sade.id_pessoas"
                    " left join fp_centro_custo on fp_centro_custo.id = recibos.id_centro_custo"
                    " left join ge_agencias on ge_agencias.id = fp_funcionario_sade.id_agencia"
                    " left join ge_bancos on ge_bancos.id = ge_agencias.id_banco"
                    " order by ")
                + ordem,
            c.parametros()};
}

TSqlImpresso TfrmRecibo::sqlEventos() const
{
    TSQLCondicoes c = condicaoMovimento(QStringLiteral("fp_movimento"));
    c.e(condicaoEmpresas(QStringLiteral("fp_funcionario_sade.id_empresa")));
    c.e(CondicaoCentros(QStringLiteral("fp_movimento_eventos.id_centro_custo")));
    // other events and lines without a positive value never print
    c.e(QStringLiteral("fp_eventos.classe <> '3'"));
    c.e(QStringLiteral("fp_movimento_eventos.valor > 0"));
    return {QStringLiteral("select fp_movimento.id_func_sade as ID_FUNCIONARIO,"
                           " fp_movimento_eventos.id_centro_custo as ID_CENTRO_CUSTO, fp_funcionario_sade.id_empresa as ID_EMPRESA,"
                           " fp_movimento.data_ref as DATA_REF, fp_movimento_eventos.referencia as REFERENCIA,"
                           " fp_movimento_eventos.valor as VALOR, fp_movimento_eventos.valor_base as VALOR_BASE,"
                           " fp_eventos.codigo as COD_EVENTO, fp_eventos.descricao as DESC_EVENTO, fp_eventos.classe as CLASSE,"
                           " fp_eventos.id as ID_EVENTO, fp_eventos.tipo as TIPO"
                           " from fp_movimento"
                           " join fp_movimento_eventos on fp_movimento_eventos.id_movimento = fp_movimento.id"
                           " left join fp_eventos on fp_eventos.id = fp_movimento_eventos.id_evento"
                           " join fp_funcionario_sade on fp_funcionario_sade.id = fp_movimento.id_func_sade"
                           " left join fp_centro_custo on fp_centro_custo.id = fp_movimento_eventos.id_centro_custo"
                           " where ")
                + c.texto(),
            c.parametros()};
}

TSqlImpresso TfrmRecibo::sqlRodape(const QList<int>& sistemas, const QString& figura) const
{
    TSQLCondicoes c = condicaoMovimento(QStringLiteral("relatorio_folha_rodape_view"));
    c.e(condicaoEmpresas(QStringLiteral("relatorio_folha_rodape_view.id_empresa")));
    c.e(CondicaoCentros(QStringLiteral("relatorio_folha_rodape_view.id_centro_custo")));
    c.e(CondicaoLista(QStringLiteral("relatorio_folha_rodape_view.ideventosistema"), QStringLiteral("SISTEMAS"),
                      std::vector<int64_t>(sistemas.cbegin(), sistemas.cend())));
    return {QStringLiteral("select relatorio_folha_rodape_view.id_func_sade, relatorio_folha_rodape_view.id_centro_custo, %1"
                           " from relatorio_folha_rodape_view where %2 group by 1, 2")
                .arg(figura, c.texto()),
            c.parametros()};
}

QString TfrmRecibo::parametro(int numero, qint64 empresa, bool geral) const
{
    // the company's row, else the general one; "any company" takes the first row stored
    vcl::Query q(GlobalTransaction(),
                 geral ? QStringLiteral("select first 1 VALOR from FP_PARAMETRO_VALORES where ID_PARAMETRO = :P"
                                        " and (ID_EMPRESA = :E or ID_EMPRESA is null) order by ID_EMPRESA nulls last")
                       : QStringLiteral("select first 1 VALOR from FP_PARAMETRO_VALORES where ID_PARAMETRO = :P order by ID"));
    q.setParam(QStringLiteral("P"), numero);
    if (geral)
        q.setParam(QStringLiteral("E"), empresa);
    q.open();
    return q.next() ? q.asString(QStringLiteral("VALOR")).trimmed() : QString();
}

// ---- printing

void TfrmRecibo::bbtnOkRelClick()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::bbtnOkRelClick();
    tabRecibo.checkBrowseMode();
    if (EmpresasClientDataSet.empty()) {
        MsgInformacao(s("Selecione uma empresa válida."), this);
        return;
    }
    if (FuncionariosClientDataSet.empty()) {
        MsgInformacao(s("Selecione um funcionário válido."), this);
        return;
    }
    if (tipo() == Branco && vias() == 0) {
        MsgInformacao(s("Entre com uma quantidade de vias válida."), this);
        edtQtdVias->setFocus();
        return;
    }
    static const char* const Modelos[] = {":/reports/ReciboPro.json", ":/reports/ReciboLab.json", ":/reports/ReciboBranco.json"};
    vcl::Report relatorio;
    if (!CarregaModelo(relatorio, QString::fromLatin1(Modelos[tipo()]), this))
        return;
    if (!preparaRecibos(relatorio)) {
        MsgInformacao(s("Não há dados compatíveis com a opção informada !"), this);
        return;
    }
    if (cbDesigner->isVisible() && cbDesigner->isChecked())
        TfrmRelatorioFolha::GravaSqlDesenvolvedor(QStringLiteral("sqlrecibo.txt"), SqlImpressos);
    ProcessarImpressao(relatorio, nullptr, true);
}

bool TfrmRecibo::preparaRecibos(vcl::Report& relatorio)
{
    const TPeriodoIniFin periodo = get_Periodo();
    auto executa = [&](const TSqlImpresso& sql) {
        vcl::Query q(GlobalTransaction(), sql.texto);
        QVariantMap p = sql.parametros;
        p.insert(QStringLiteral("DATA_INI"), periodo.Inicio);
        p.insert(QStringLiteral("DATA_FIM"), periodo.Fim);
        for (const QString& n : q.paramNames())
            q.setParam(n, p.value(n.toUpper()));
        return vcl::ReportTable::fromQuery(q);
    };

    SqlImpressos.clear();
    SqlImpressos.insert(QStringLiteral("sSql_Cabecalho"), sqlCabecalho());
    SqlImpressos.insert(QStringLiteral("sSql_Eventos"), sqlEventos());
    for (const Figura& f : Figuras) {
        const QString soma = f.soma == Soma::Valor  ? QStringLiteral("sum(relatorio_folha_rodape_view.valor)")
                             : f.soma == Soma::Base ? QStringLiteral("sum(relatorio_folha_rodape_view.valor_base)")
                                                    : QStringLiteral("max(relatorio_folha_rodape_view.referencia)");
        SqlImpressos.insert(QStringLiteral("sSql_") + QString::fromLatin1(f.coluna), sqlRodape(f.sistemas, soma));
    }

    lblMontandoRelatorio->setVisible(true);
    pbPreparandoDados->setVisible(true);
    struct Esconde {
        QWidget* a;
        QWidget* b;
        ~Esconde()
        {
            a->setVisible(false);
            b->setVisible(false);
        }
    } esconde{lblMontandoRelatorio, pbPreparandoDados};

    const auto cabecalho = executa(SqlImpressos.value(QStringLiteral("sSql_Cabecalho")));
    const std::vector<int64_t> escolhidos = Ids(FuncionariosClientDataSet, QStringLiteral("ID_FUNCIONARIO"));
    const QSet<qint64> pessoas(escolhidos.cbegin(), escolhidos.cend());
    std::erase_if(cabecalho->rows(), [&](const QVariantList& r) { return !pessoas.contains(r.value(0).toLongLong()); });
    if (cabecalho->rowCount() == 0)
        return false;
    pbPreparandoDados->setRange(0, cabecalho->rowCount());
    pbPreparandoDados->setValue(0);

    // the lines and footer figures of every payslip, read once
    const auto eventos = executa(SqlImpressos.value(QStringLiteral("sSql_Eventos")));
    auto linhas = std::make_shared<QHash<QString, std::vector<int>>>();
    for (int r = 0; r < eventos->rowCount(); ++r)
        (*linhas)[chave(eventos->value(r, 0), eventos->value(r, 1))].push_back(r);
    // each payslip's lines by event code, ordered here rather than by the engine over the month
    const int iCodigo = eventos->columnIndex(QStringLiteral("COD_EVENTO"));
    for (std::vector<int>& l : *linhas)
        std::stable_sort(l.begin(), l.end(), [&](int a, int b) {
            return eventos->value(a, iCodigo).toString() < eventos->value(b, iCodigo).toString();
        });
    QHash<QString, QVariantList> rodapes;
    for (size_t i = 0; i < std::size(Figuras); ++i) {
        const auto r = executa(SqlImpressos.value(QStringLiteral("sSql_") + QString::fromLatin1(Figuras[i].coluna)));
        for (int l = 0; l < r->rowCount(); ++l) {
            QVariantList& figuras = rodapes[chave(r->value(l, 0), r->value(l, 1))];
            figuras.resize(qsizetype(std::size(Figuras)));
            figuras[qsizetype(i)] = r->value(l, 2);
        }
    }

    // the companies' header lines and hours setting
    QHash<qint64, Empresa> empresas;
    auto empresa = [&](qint64 id) -> const Empresa& {
        auto it = empresas.find(id);
        if (it != empresas.end())
            return *it;
        Empresa e;
        vcl::Query q(GlobalTransaction(),
                     QStringLiteral("select e.NOME_RED, l.ABREVIATURA, e.ENDERECO, e.NUMERO, e.COMPLEMENTO, e.TIPO_DOC, e.NUM_DOC"
                                    " from GE_EMPRESAS e left join GE_LOGRADOURO l on l.ID = e.ID_LOGRADOURO where e.ID = :ID"));
        q.setParam(QStringLiteral("ID"), id);
        q.open();
        if (q.next()) {
            e.nome = q.asString(QStringLiteral("NOME_RED")).trimmed();
            QStringList partes;
            for (const char* c : {"ABREVIATURA", "ENDERECO"})
                if (!q.asString(QString::fromLatin1(c)).trimmed().isEmpty())
                    partes << q.asString(QString::fromLatin1(c)).trimmed();
            e.endereco = partes.join(u' ');
            for (const char* c : {"NUMERO", "COMPLEMENTO"})
                if (!q.asString(QString::fromLatin1(c)).trimmed().isEmpty())
                    e.endereco += QStringLiteral(", ") + q.asString(QString::fromLatin1(c)).trimmed();
            e.documento = DocumentoEmpresa(q.asString(QStringLiteral("TIPO_DOC")).trimmed(), q.asString(QStringLiteral("NUM_DOC")));
        }
        vcl::Query p(GlobalTransaction(), QStringLiteral("select VALOR from BUSCA_PARAMENTRO_POR_DATA_REF(30, :ID, :DATA)"));
        p.setParam(QStringLiteral("ID"), id);
        p.setParam(QStringLiteral("DATA"), periodo.Fim);
        p.open();
        e.horasEmMinutos = p.next() && p.asString(QStringLiteral("VALOR")).trimmed() == QLatin1String("1");
        return *empresas.insert(id, e);
    };

    // the texts every payslip shares
    const bool fila = rbSelecaoFila->isChecked();
    const QString mes = TipoMesRecibo(periodo.Inicio, parametro(160, fila ? qint64(-1) : get_Empresa(), true));
    const QString aniversario = opcao("MSG_ANIVERSARIO") ? parametro(150, -1, false) : QString();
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
    const int nCabecalho = int(colunas.size());
    colunas << QStringLiteral("CPF") << QStringLiteral("CBO_TEXTO") << QStringLiteral("CENTRO") << QStringLiteral("EMPRESA_NOME")
            << QStringLiteral("EMPRESA_ENDERECO") << QStringLiteral("EMPRESA_DOCUMENTO") << QStringLiteral("NUMERO_RECIBO")
            << QStringLiteral("NUMERO_VIA") << QStringLiteral("FOLHA") << QStringLiteral("IMP_VALORES_RODAPE")
            << QStringLiteral("FRASE_ANIVERSARIO") << QStringLiteral("MENSAGEM1") << QStringLiteral("MENSAGEM2");
    for (const Figura& f : Figuras)
        colunas << QString::fromLatin1(f.coluna);
    auto folhas = std::make_shared<vcl::ReportTable>(colunas);
    auto texto = [&](int r, const char* c) { return cabecalho->value(r, QString::fromLatin1(c)).toString().trimmed(); };
    for (int r = 0; r < cabecalho->rowCount(); ++r) {
        const QString k = chave(cabecalho->value(r, 0), cabecalho->value(r, QStringLiteral("ID_CENTRO_CUSTO")));
        const Empresa& e = empresa(cabecalho->value(r, QStringLiteral("ID_EMPRESA")).toLongLong());
        QVariantList base;
        for (int c = 0; c < nCabecalho; ++c)
            base << cabecalho->value(r, c);
        const QString cbo = texto(r, "CBO");
        base << mascara(texto(r, "DOCUMENTO"), QStringLiteral("999.999.999-99"))
             << (cbo.isEmpty() ? QString() : cbo.left(4) + u'-' + cbo.mid(4, 2)) << CodigoCentro(texto(r, "C_CUSTO")) << e.nome
             << e.endereco << e.documento;
        const QDate nascimento = cabecalho->value(r, QStringLiteral("DATA_NASCIMENTO")).toDate();
        const QString frase = nascimento.isValid() && nascimento.month() == periodo.Inicio.month() ? aniversario : QString();
        QString linha1 = valorOpcao("MSG1"), linha2 = valorOpcao("MSG2");
        if (banco) {
            linha2 = linha1;
            linha1 = texto(r, "CONTA_PAGAMENTO").isEmpty()
                         ? QString()
                         : QStringLiteral("Bco.: ") + texto(r, "NOME_BANCO") + QStringLiteral(" Ag.: ") + texto(r, "COD_AGENCIA")
                               + QStringLiteral(" C/C : ") + texto(r, "CONTA_PAGAMENTO");
        }
        QVariantList figuras = rodapes.value(k);
        figuras.resize(qsizetype(std::size(Figuras)));
        for (QVariant& v : figuras)
            if (v.isNull() || !v.isValid())
                v = QVariant::fromValue(vcl::Currency());
        const int n = Folhas(formato, int(linhas->value(k).size()));
        for (int folha = 1; folha <= n; ++folha)
            for (int via = 1; via <= copias; ++via) {
                QVariantList row = base;
                row << folha << via << QStringLiteral("%1").arg(folha, 2, 10, QLatin1Char('0'))
                    << (folha == n ? QStringLiteral("S") : QStringLiteral("N")) << frase << linha1 << linha2;
                folhas->append(row + figuras);
            }
        pbPreparandoDados->setValue(r + 1);
    }
    RecibosImpressos = folhas;
    relatorio.setDataSource(QStringLiteral("Recibos"), folhas);

    // the lines of a sheet, filled up with blank ones to the sheet's table
    const QStringList colunasLinhas{QStringLiteral("COD_EVENTO"), QStringLiteral("DESC_EVENTO"), QStringLiteral("REFERENCIA"),
                                    QStringLiteral("VENCIMENTO"),  QStringLiteral("DESCONTO"),    QStringLiteral("CLASSE")};
    auto horas = std::make_shared<QHash<qint64, bool>>();
    for (auto it = empresas.cbegin(); it != empresas.cend(); ++it)
        horas->insert(it.key(), it->horasEmMinutos);
    relatorio.setDetailQuery(QStringLiteral("Linhas"), [=](const vcl::ReportRow& m) -> vcl::ReportDataSourcePtr {
        auto t = std::make_shared<vcl::ReportTable>(colunasLinhas);
        const std::vector<int> doRecibo = linhas->value(chave(m.value(QStringLiteral("ID_FUNCIONARIO")), m.value(QStringLiteral("ID_CENTRO_CUSTO"))));
        const bool minutos = horas->value(m.value(QStringLiteral("ID_EMPRESA")).toLongLong());
        const int primeira = (m.value(QStringLiteral("NUMERO_RECIBO")).toInt() - 1) * porFolha;
        for (int i = primeira; i < primeira + porFolha; ++i) {
            if (i >= int(doRecibo.size())) {
                t->append({QString(), QString(), QVariant(), QVariant(), QVariant(), QStringLiteral("0")});
                continue;
            }
            const int r = doRecibo[size_t(i)];
            const QString classe = eventos->value(r, QStringLiteral("CLASSE")).toString().trimmed();
            // a reference of zero or none is left blank; hours in minutes where the company says so
            QVariant referencia;
            double d = 0;
            if (vcl::reportNumber(eventos->value(r, QStringLiteral("REFERENCIA")), &d) && d != 0)
                referencia = minutos && eventos->value(r, QStringLiteral("TIPO")).toString().trimmed() == QLatin1String("H")
                                 ? DecToMin(d)
                                 : d;
            const QVariant valor = eventos->value(r, QStringLiteral("VALOR"));
            t->append({eventos->value(r, QStringLiteral("COD_EVENTO")), eventos->value(r, QStringLiteral("DESC_EVENTO")), referencia,
                       classe == QLatin1String("1") ? valor : QVariant(), classe == QLatin1String("2") ? valor : QVariant(), classe});
        }
        return t;
    });
    relatorio.setDataSource(QStringLiteral("tabEspaco"), tabEspaco);
    relatorio.registerFunction(QStringLiteral("CompletaDivisaoColuna"), [this](const QVariantList& a) -> QVariant {
        CompletaDivisaoColuna(a.value(0).toString().toInt());
        return {};
    });
    return true;
}
