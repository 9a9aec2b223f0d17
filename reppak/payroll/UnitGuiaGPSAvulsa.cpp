#include "payroll/UnitGuiaGPSAvulsa.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "core/Currency.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "helpers/UnitListaIds.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitMontador.h"
#include "impressao/UnitImpressao.h"
#include "payroll/UnitGuiaGPSFolha.h"
#include "registry/ClassRegistry.h"
#include "registry/NomesDoFormulario.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"

FOLHA_REGISTRA_CLASSE(TfrmGuiaGPSAvulsa, "GPS Avulsa", Relatorios);
FOLHA_NOMES_DO_FORMULARIO(TfrmGuiaGPSAvulsa, "Guia da Previdência Social avulsa");

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

}  // namespace

TfrmGuiaGPSAvulsa::TfrmGuiaGPSAvulsa(QWidget* parent) : TfrmPadraoSelecaoEmpFilaCCFunc(parent)
{
    setWindowTitle(s("GPS Avulsa"));
    lblTituloRelatorio->setText(s("GPS Avulsa"));

    tabGuia.addField(QStringLiteral("TELEFONE"), vcl::FieldType::String, 15);
    tabGuia.addField(QStringLiteral("CODIGO_PAGAMENTO"), vcl::FieldType::String, 15);
    for (const char* c : {"VALOR_INSS", "VALOR_OUTRAS", "VALOR_ATM", "VALOR_TOTAL"})
        tabGuia.addField(QString::fromLatin1(c), vcl::FieldType::Currency);
    tabGuia.addField(QStringLiteral("OBSERVACAO"), vcl::FieldType::String, 60);
    tabGuia.createDataSet();
    tabGuia.append();
    tabGuia.post();

    // one guide typed whole: no month of movement, payment kinds or cost centres
    rbSelecaoEmpresa->setVisible(false);
    rbSelecaoFila->setVisible(false);
    lblDtRef->setVisible(false);
    dtRef->setVisible(false);
    gbTipoPgto->setVisible(false);
    gbCentroCusto->setVisible(false);
    pnlOrdem->setVisible(false);
    gbFuncionarios->setTitle(s(" S.A.D.E"));
    ComboEditSelecaoFuncionario->setToolTip(s("Seleção de sócios."));

    // the guide's own choice stands where the company or list choice stood
    rbSelecaoEmp = comNome(new QRadioButton(s("&Empresa"), grpEmpresa), "rbSelecaoEmp");
    rbSelecaoSADE = comNome(new QRadioButton(s("&SADE"), grpEmpresa), "rbSelecaoSADE");
    // exclusive between themselves only: the hidden company choice stays on "Empresa"
    auto* para = new QButtonGroup(this);
    para->addButton(rbSelecaoEmp);
    para->addButton(rbSelecaoSADE);
    rbSelecaoEmp->setChecked(true);
    delete layoutEmpresa()->replaceWidget(rbSelecaoEmpresa, rbSelecaoEmp);
    delete layoutEmpresa()->replaceWidget(rbSelecaoFila, rbSelecaoSADE);

    auto* gbGuia = comNome(new QGroupBox(s("Guia"), this), "gbGuia");
    {
        TMontador m(gbGuia, &tabGuia);
        MaskEditTelefone = m.edit("MaskEditTelefone", QStringLiteral("TELEFONE"), 0, QStringLiteral("(####)#########"));
        m.poe(s(" Telefone "), MaskEditTelefone);
        EditCodigoPagamento = m.edit("EditCodigoPagamento", QStringLiteral("CODIGO_PAGAMENTO"), 15);
        m.poe(s(" Código Pagamento "), EditCodigoPagamento);
        m.quebra();
        dbeDataEmissao = comNome(new vcl::MonthEdit(QDate::currentDate(), gbGuia), "dbeDataEmissao");
        m.poe(s("Competência"), dbeDataEmissao);
        m.quebra();
        const auto valores = ValoresGuia(m, tabGuia,
                                         {"CurrencyEditValorINSS", "CurrencyEditOutrasEntidades", "CurrencyEditATMultaJuros",
                                          "CurrencyEditValorTotal"},
                                         {"VALOR_INSS", "VALOR_OUTRAS", "VALOR_ATM", "VALOR_TOTAL"},
                                         {" Valor do INSS ", " Valor Outras Entidades  ", " ATM/Multa/Juros ", " Valor Total "});
        CurrencyEditValorINSS = valores[0];
        CurrencyEditOutrasEntidades = valores[1];
        CurrencyEditATMultaJuros = valores[2];
        CurrencyEditValorTotal = valores[3];
        EditObserv = m.edit("EditObserv", QStringLiteral("OBSERVACAO"), 60);
        m.poe(s(" Observação "), EditObserv, 3);
        m.fim();
    }
    layoutCorpo()->addWidget(gbGuia);

    for (QRadioButton* rb : {rbSelecaoEmp, rbSelecaoSADE})
        connect(rb, &QRadioButton::toggled, this, Protegido(this, [this] { rbSelecaoEmpExit(); }));
}

void TfrmGuiaGPSAvulsa::FormShow()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::FormShow();
    rbSelecaoEmp->setFocus();
    rbSelecaoEmpExit();
    if (rbSelecaoEmp->isChecked())
        ComboEditSelecaoEmpresaFila->setFocus();
}

void TfrmGuiaGPSAvulsa::rbSelecaoEmpExit()
{
    const bool sade = rbSelecaoSADE->isChecked();
    ComboEditSelecaoEmpresaFila->setEnabled(true);
    gbFuncionarios->setEnabled(sade);
}

void TfrmGuiaGPSAvulsa::ComboEditSelecaoEmpresaFilaExit()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::ComboEditSelecaoEmpresaFilaExit();
    QString telefone;
    if (get_Empresa() >= 0) {
        vcl::Query q(GlobalTransaction(), QStringLiteral("select distinct ddd, telefone from dadosgpsavulsa(:id_empresa, 'S')"));
        q.setParam(QStringLiteral("ID_EMPRESA"), get_Empresa());
        q.open();
        if (q.next())
            telefone = TelefoneGuia(q.asString(QStringLiteral("DDD")), q.asString(QStringLiteral("TELEFONE")));
    }
    DefineOpcao(tabGuia, "TELEFONE", telefone.isEmpty() ? QVariant() : QVariant(telefone));
}

bool TfrmGuiaGPSAvulsa::SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& d)
{
    if (!TemEmpresa())
        return false;
    TfrmPadraoSelecaoEmpFilaCCFunc::SelecaoFuncionarioLoadParams(d);
    d.SQL = SQLSelecaoFuncionarios(QStringLiteral("GET_FUNC_DO_CADASTRO"));
    return true;
}

bool TfrmGuiaGPSAvulsa::SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& d)
{
    return TemEmpresa() && SelecaoCentroCustoCadastro(d);
}

void TfrmGuiaGPSAvulsa::bbtnOkRelClick()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::bbtnOkRelClick();
    tabGuia.checkBrowseMode();
    const bool sade = rbSelecaoSADE->isChecked();
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    ValidaSelecao(erros, false, sade ? s("Funcionário.") : QString());
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;

    // the chosen persons' rows of the company, their ids in the transaction's list
    QString sql = QStringLiteral("select id, nome, endereco, numero, bairro, cep, logradouro, ddd, telefone, cidade, uf, documento,"
                                 " pis, tipo_doc, sequencia from dadosgpsavulsa(:id_empresa, :bempresa)");
    TSQLCondicoes condicao;
    if (sade) {
        condicao = CondicaoFuncionarios(QStringLiteral("dadosgpsavulsa.id"));
        sql += QStringLiteral(" where ") + condicao.texto();
    }
    vcl::Transaction transacao(GlobalDataModule.IBGeral);
    transacao.setReadOnly(true);
    PreencheLista(transacao, QStringLiteral("FUNCIONARIOS"), Ids(FuncionariosClientDataSet, QStringLiteral("ID_FUNCIONARIO")));
    vcl::Query q(transacao, sql);
    q.setParam(QStringLiteral("ID_EMPRESA"), get_Empresa());
    q.setParam(QStringLiteral("BEMPRESA"), sade ? QStringLiteral("N") : QStringLiteral("S"));
    condicao.aplica(q);
    Guias = vcl::ReportTable::fromQuery(q);

    vcl::Report relatorio;
    if (!CarregaModelo(relatorio, QStringLiteral(":/reports/GuiaGPSAvulsa.json"), this))
        return;
    RegistraFormataSalario(relatorio);
    relatorio.setVariable(QStringLiteral("Telefone"), TelefoneImpresso(MaskEditTelefone->text()));
    relatorio.setVariable(QStringLiteral("CodigoPagamento"), EditCodigoPagamento->text());
    relatorio.setVariable(QStringLiteral("Competencia"), dbeDataEmissao->date().toString(QStringLiteral("MM/yyyy")));
    relatorio.setVariable(QStringLiteral("ValorINSS"), CurrencyEditValorINSS->text());
    relatorio.setVariable(QStringLiteral("ValorOutrasEnt"), CurrencyEditOutrasEntidades->text());
    relatorio.setVariable(QStringLiteral("ValorATMultaJuros"), CurrencyEditATMultaJuros->text());
    relatorio.setVariable(QStringLiteral("ValorTotal"), CurrencyEditValorTotal->text());
    relatorio.setVariable(QStringLiteral("Observacao"), EditObserv->text());
    relatorio.setVariable(QStringLiteral("EmpresaSade"), sade ? QStringLiteral("SADE") : QStringLiteral("EMPRESA"));
    relatorio.setDataSource(QStringLiteral("frxDBDatasetGPSAvulsa"), Guias);

    if (Guias->rowCount() == 0) {
        MessageBox(s("Não há dados compatíveis com a opção informada !"), QApplication::applicationName(), TMsgIcone::Informacao,
                   mbOK, mbOK, this);
        return;
    }
    // a guide below the minimum is printed only when the user says so
    static const vcl::Currency minimo = vcl::Currency::fromInt(29);
    if (CurrencyEditValorINSS->value() <= minimo
        && MessageBox(s("Valor GPS tem que ser maior que R$ 29,00.\nDeseja Imprimir?"), QApplication::applicationName(),
                      TMsgIcone::Pergunta, mbYes | mbNo, mbYes, this) != mbYes) {
        CurrencyEditValorINSS->setFocus();
        return;
    }
    if (!ConfirmaSemEndereco(SemEndereco(*Guias, QStringLiteral("ENDERECO"), QString(), QStringLiteral("NOME")), this))
        return;
    ProcessPreview(relatorio, nullptr, true);
}
