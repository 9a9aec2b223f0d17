#include "payroll/UnitRelatorioRelacaoBancaria.h"

#include <QLabel>
#include <QRadioButton>
#include <QSet>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "impressao/UnitImpressao.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioRelacaoBancaria, "Relação Bancária", Relatorios);

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
const QString DuasSequencias = QStringLiteral("1-2");
}  // namespace

TfrmRelatorioRelacaoBancaria::TfrmRelatorioRelacaoBancaria(QWidget* parent)
    : TfrmRelatorioMovimento(s("Relação Bancária"),
                             {QStringLiteral("CHEQUE"), QStringLiteral("SEPARA_AGENCIA"), QStringLiteral("ORDENA_AGENCIA"),
                              QStringLiteral("IMPRIME_VALE"), QStringLiteral("DIAS")},
                             parent)
{
    DefineOpcao(tabRelatorio, "CHEQUE", QString());
    DefineOpcao(tabRelatorio, "DIAS", QString());
    DefineOpcao(tabRelatorio, "SEPARA_AGENCIA", QStringLiteral("S"));
    const QStringList sequencias{"1", "2", "3", "4", "5", "6", "7", "8", "9", DuasSequencias};
    cbSequencia->setItems(sequencias);
    cbSequencia->setValues(sequencias);
    cbOrdem->setItems({s("Alfabética"), s("Código ")});
    grupo(s(" Cheque "), [this](TMontador& m) {
        EditCheque = Largura(m.digitos("EditCheque", "CHEQUE", 9), 90);
        m.poe(s("Nº do primeiro :"), EditCheque);
    });
    grupo(s(" Agência "), [this](TMontador& m) {
        cbSeparaAgencia = m.combo("cbSeparaAgencia", "SEPARA_AGENCIA", {s("1 -  SIM"), s("2 -  NÃO")}, {"S", "N"});
        m.poe(s("Separar :"), cbSeparaAgencia);
        cbOrdenarAgencia = m.caixa("cbOrdenarAgencia", "ORDENA_AGENCIA", s("Ordenar"));
        m.poe(cbOrdenarAgencia, 1);
    });
    grupo(s(" Vale Transporte "), [this](TMontador& m) {
        cbImprimirVale = m.combo("cbImprimirVale", "IMPRIME_VALE", {s("1 -  SIM"), s("2 -  NÃO")}, {"S", "N"});
        m.poe(s("Imprimir :"), cbImprimirVale);
        EditDias = Largura(m.digitos("EditDias", "DIAS", 2), 50);
        m.poe(s("Nº de Dias :"), EditDias);
    });
    connect(cbSeparaAgencia, &QComboBox::activated, this, Protegido(this, [this] { cbSeparaAgenciaClick(); }));
    connect(cbImprimirVale, &QComboBox::activated, this, Protegido(this, [this] {
                cbImprimirValeClick();
                if (EditDias->isEnabled())
                    EditDias->setFocus();
            }));
}

void TfrmRelatorioRelacaoBancaria::FormShow()
{
    TfrmRelatorioMovimento::FormShow();
    cbSeparaAgenciaClick();
    cbImprimirValeClick();
}

void TfrmRelatorioRelacaoBancaria::cbSeparaAgenciaClick()
{
    const bool separa = cbSeparaAgencia->currentIndex() == 0;
    DefineOpcao(tabRelatorio, "ORDENA_AGENCIA", separa ? QStringLiteral("S") : QStringLiteral("N"));
    cbOrdenarAgencia->setEnabled(separa);
}

void TfrmRelatorioRelacaoBancaria::cbImprimirValeClick() { EditDias->setEnabled(cbImprimirVale->currentIndex() == 0); }

void TfrmRelatorioRelacaoBancaria::cb13SalClick() { DefineOpcao(tabOpcoes, "SEQUENCIA", DuasSequencias); }

bool TfrmRelatorioRelacaoBancaria::duasSequencias() const
{
    return tabOpcoes.fieldByName(QStringLiteral("DECIMO_TERCEIRO")).asString() == QLatin1String("S")
           || tabOpcoes.fieldByName(QStringLiteral("SEQUENCIA")).asString() == DuasSequencias;
}

// With sequences 1 and 2 the dialogs list the movement of every sequence, and need a company.
bool TfrmRelatorioRelacaoBancaria::todasSequencias(TfrmPadraoSelecaoDlgAux& d, bool carregado) const
{
    if (carregado && duasSequencias())
        d.Seq = QStringLiteral("%");
    return carregado;
}

bool TfrmRelatorioRelacaoBancaria::SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& d)
{
    return (!duasSequencias() || TemEmpresa()) && todasSequencias(d, TfrmRelatorioMovimento::SelecaoFuncionarioLoadParams(d));
}

bool TfrmRelatorioRelacaoBancaria::SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& d)
{
    return (!duasSequencias() || TemEmpresa()) && todasSequencias(d, TfrmRelatorioMovimento::SelecaoCentroCustoLoadParams(d));
}

void TfrmRelatorioRelacaoBancaria::Valida(TErrosBotaoOk& erros)
{
    TfrmRelatorioMovimento::Valida(erros);
    if (opcao("IMPRIME_VALE") && valorOpcao("DIAS").isEmpty())
        SetaErroBotaoOk(erros, s("Nº de Dias."), -1, EditDias);
}

QString TfrmRelatorioRelacaoBancaria::Select() const
{
    return SelectMovimento(
        QStringLiteral(
            "distinct ge_empresas.codigo as COD_EMP, ge_empresas.nome_red as NOME_RED_EMP,"
            " fp_movimento.id_func_sade as ID_FUNC_SADE, fp_funcionario_sade.codigo as COD_FUNC,"
            " fp_funcionario_sade.tipo_sade as TIPO_SADE, fp_funcionario_sade.tipo as TIPO,"
            " case when coalesce(trim(fp_funcionario_sade.digito_conta), '') <> ''"
            " then trim(fp_funcionario_sade.conta_pagamento) || '-' || trim(fp_funcionario_sade.digito_conta)"
            " else fp_funcionario_sade.conta_pagamento end as CONTA,"
            " ge_pessoas.nome_red as NOME_RED, ge_pessoas.documento as DOCUMENTO,"
            " ge_agencias.codigo as COD_AGENCIA, ge_agencias.descricao as DESC_AGENCIA,"
            " ge_bancos.codigo as CODBANCO, ge_bancos.nome as NOMBANCO,"
            " fp_movimento.data_ref as DATA_REF, fp_movimento.id_tp_pagamento as ID_TP_PAGAMENTO,"
            " ge_help.codigo as COD_PAG, cast(substring(ge_help.descricao from 1 for 40) as varchar(40)) as DESC_PAG,"
            " fp_movimento.complemento as COMPLEMENTO, fp_movimento.sequencia as SEQUENCIA,"
            " fp_movimento_eventos.id_centro_custo as ID_CENTRO_CUSTO, fp_centro_custo.c_custo as C_CUSTO,"
            " fp_centro_custo.nome as NOM_CENTRO, fp_movimento_eventos.id_evento as ID_EVENTO,"
            " fp_movimento_eventos.valor as VALOR"),
        QStringLiteral(" join ge_agencias on ge_agencias.id = fp_funcionario_sade.id_agencia"
                       " join ge_bancos on ge_bancos.id = ge_agencias.id_banco"));
}

TSQLCondicoes TfrmRelatorioRelacaoBancaria::Condicoes() const
{
    TSQLCondicoes c = CondicaoEventos({4750});
    c.e(selecao());
    return c;
}

TSQLCondicoes TfrmRelatorioRelacaoBancaria::selecao() const
{
    TSQLCondicoes c = CondicaoSelecao(QStringLiteral("fp_funcionario_sade.id"), QStringLiteral("fp_centro_custo.id"));
    c.e(CondicaoPagamento());
    return c;
}

TSQLCondicoes TfrmRelatorioRelacaoBancaria::CondicaoSequencia() const
{
    if (duasSequencias())
        return TSQLCondicoes(QStringLiteral("fp_movimento.sequencia in ('1', '2')"));
    return TfrmRelatorioMovimento::CondicaoSequencia();
}

QString TfrmRelatorioRelacaoBancaria::Ordem() const
{
    const QString pessoa = ordemAlfabetica() ? QStringLiteral("ge_pessoas.nome_red, fp_funcionario_sade.codigo")
                                             : QStringLiteral("fp_funcionario_sade.codigo");
    return QStringLiteral("ge_empresas.codigo, ")
           + (ordenaCC() ? QStringLiteral("fp_centro_custo.c_custo nulls first, ") : QString()) + OrdemTipo()
           + (opcao("ORDENA_AGENCIA") ? QStringLiteral(", ge_agencias.codigo, ") : QStringLiteral(", ")) + pessoa
           + QStringLiteral(", fp_movimento.sequencia, fp_centro_custo.c_custo nulls first");
}

QString TfrmRelatorioRelacaoBancaria::Modelo() const { return QStringLiteral(":/reports/RelatorioRelacaoBancaria.json"); }

void TfrmRelatorioRelacaoBancaria::Variaveis(vcl::Report& relatorio) const
{
    TfrmRelatorioMovimento::Variaveis(relatorio);
    const QString cheque = valorOpcao("CHEQUE");
    relatorio.setVariable(QStringLiteral("Cheque"), cheque.isEmpty() ? QStringLiteral("0") : cheque);
    relatorio.setVariable(QStringLiteral("SeparaAgencia"), opcao("SEPARA_AGENCIA") ? QStringLiteral("SIM") : QStringLiteral("NAO"));
    relatorio.setVariable(QStringLiteral("ValeTransporte"), opcao("IMPRIME_VALE") ? QStringLiteral("SIM") : QStringLiteral("NAO"));
}

vcl::Currency TfrmRelatorioRelacaoBancaria::SalarioMensal(const Vale& v)
{
    return v.horista ? v.salario * v.jornadaSemanal * v.semanas : v.salario;
}

vcl::Currency TfrmRelatorioRelacaoBancaria::CusteioEmpresa(const Vale& v, int dias)
{
    const vcl::Currency custo = v.custoDiario * vcl::Currency::fromInt(dias);
    const vcl::Currency teto = SalarioMensal(v) * v.percentual / vcl::Currency::fromInt(100);
    return teto >= custo ? vcl::Currency() : custo;
}

TfrmRelatorioRelacaoBancaria::Vale TfrmRelatorioRelacaoBancaria::vale(qint64 pessoa, QDate data) const
{
    Vale v;
    vcl::Transaction& tr = GlobalTransaction();
    vcl::Query salario(tr, QStringLiteral("select SALARIO, COD_TP_SAL from BUSCA_SALARIO(:DATA, :ID)"));
    salario.setParam(QStringLiteral("DATA"), data);
    salario.setParam(QStringLiteral("ID"), pessoa);
    salario.open();
    if (salario.next()) {
        v.salario = salario.asCurrency(QStringLiteral("SALARIO"));
        v.horista = salario.asString(QStringLiteral("COD_TP_SAL")).trimmed() == QLatin1String("5");
    }
    vcl::Query f(tr, QStringLiteral("select VALE_TRANSPORTE, JORNADA_SEMANAL, QUANTIDADE_SEMANAS from FP_FUNCIONARIO_SADE where ID = :ID"));
    f.setParam(QStringLiteral("ID"), pessoa);
    f.open();
    if (f.next()) {
        v.percentual = f.asCurrency(QStringLiteral("VALE_TRANSPORTE"));
        v.jornadaSemanal = f.asCurrency(QStringLiteral("JORNADA_SEMANAL"));
        v.semanas = f.asCurrency(QStringLiteral("QUANTIDADE_SEMANAS"));
    }
    vcl::Query conducoes(tr, QStringLiteral("select QUANTIDADE, VALORUNITARIO from RELATORIO_VALE_TRANSPORTE(:ID, :DATA)"));
    conducoes.setParam(QStringLiteral("ID"), pessoa);
    conducoes.setParam(QStringLiteral("DATA"), data);
    conducoes.open();
    while (conducoes.next())
        v.custoDiario += vcl::Currency::fromInt(conducoes.asInt64(QStringLiteral("QUANTIDADE")))
                         * conducoes.asCurrency(QStringLiteral("VALORUNITARIO"));
    return v;
}

bool TfrmRelatorioRelacaoBancaria::Imprime(vcl::Report& relatorio, const std::shared_ptr<vcl::ReportTable>& linhas)
{
    // the voucher goes with the person's first line, once however many lines the pay has
    const int coluna = linhas->columns().size();
    linhas->setColumns(linhas->columns() << QStringLiteral("CusteioEmpresa") << QStringLiteral("ValorFinal"));
    const int idPessoa = linhas->columnIndex(QStringLiteral("ID_FUNC_SADE"));
    const int valor = linhas->columnIndex(QStringLiteral("VALOR"));
    const bool comVale = opcao("IMPRIME_VALE");
    const int dias = valorOpcao("DIAS").toInt();
    const QDate ultimoDia = get_Periodo().Fim;
    bool algumVale = false;
    QSet<qint64> vistos;
    for (QVariantList& linha : linhas->rows()) {
        vcl::Currency custeio;
        const qint64 pessoa = linha.value(idPessoa).toLongLong();
        if (comVale && !vistos.contains(pessoa)) {
            vistos.insert(pessoa);
            const Vale v = vale(pessoa, ultimoDia);
            if (v.percentual > vcl::Currency()) {
                algumVale = true;
                custeio = CusteioEmpresa(v, dias);
            }
        }
        // a net pay the movement does not hold leaves the final amount blank too, never the voucher alone
        const QVariant liquido = linha.value(valor);
        linha.resize(coluna);
        linha << QVariant::fromValue(custeio)
              << (liquido.isNull() || !liquido.isValid() ? QVariant()
                                                          : QVariant::fromValue(liquido.value<vcl::Currency>() + custeio));
    }
    if (comVale && !algumVale) {
        MsgInformacao(FuncionariosClientDataSet.size() == 1
                          ? s("Funcionário/SADE selecionado não tem percentual de desconto no cadastro !")
                          : s("Funcionário/SADE selecionados não têm percentual de desconto no cadastro !"),
                      this);
        ComboEditSelecaoFuncionario->setFocus();
        return false;
    }
    relatorio.setVariable(QStringLiteral("SemLiquido"), PessoasSemLiquido(selecao(), {4750}));
    return TfrmRelatorioMovimento::Imprime(relatorio, linhas);
}
