#include "payroll/UnitGuiaDarfAvulsa.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>

#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "core/Currency.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "forms/UnitDocumento.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitMontador.h"
#include "impressao/UnitImpressao.h"
#include "payroll/UnitGuiaGPSFolha.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"

FOLHA_REGISTRA_CLASSE(TfrmGuiaDarfAvulsa, "DARF Avulso", Relatorios);

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// A typed value as the printed form reads it: "0" when there is none.
QString valorGuia(const vcl::DBCurrencyEdit* e) { return e->value() == vcl::Currency() ? QStringLiteral("0") : e->text(); }

// A typed date as the printed form reads it: empty when none was typed.
QString dataGuia(const vcl::DateEdit* e) { return e->isEmptyDate() ? QString() : e->date().toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

TfrmGuiaDarfAvulsa::TfrmGuiaDarfAvulsa(QWidget* parent) : TfrmPadraoSelecaoEmpresaFila(parent)
{
    setWindowTitle(s("DARF Avulso"));
    lblTituloRelatorio->setText(s("DARF Avulso"));
    rbSelecaoFila->setVisible(false);
    ComboEditSelecaoEmpresaFila->setStatusTip(s("Seleção de Empresa. "));

    tabGuia.addField(QStringLiteral("TELEFONE"), vcl::FieldType::String, 15);
    tabGuia.addField(QStringLiteral("CODIGO_RECEITA"), vcl::FieldType::String, 4);
    tabGuia.addField(QStringLiteral("NUMERO_REFERENCIA"), vcl::FieldType::String, 18);
    for (const char* c : {"VALOR_PRINCIPAL", "VALOR_MULTA", "VALOR_JUROS", "VALOR_TOTAL"})
        tabGuia.addField(QString::fromLatin1(c), vcl::FieldType::Currency);
    tabGuia.addField(QStringLiteral("OBSERVACAO"), vcl::FieldType::String, 60);
    tabGuia.createDataSet();
    tabGuia.append();
    tabGuia.post();

    auto* gbGuia = comNome(new QGroupBox(s("Guia"), this), "gbGuia");
    {
        TMontador m(gbGuia, &tabGuia);
        MaskEditTelefone = m.edit("MaskEditTelefone", QStringLiteral("TELEFONE"), 0, QStringLiteral("(####)#########;1;_"));
        m.poe(s("Telefone"), MaskEditTelefone);
        EditCodigoReceita = m.digitos("EditCodigoReceita", QStringLiteral("CODIGO_RECEITA"), 4);
        m.poe(s(" Código da receita  "), EditCodigoReceita);
        m.quebra();
        // either date may stay empty
        dbeDataApuracao = Largura(comNome(new vcl::DateEdit(gbGuia), "dbeDataApuracao"), TMontador::LarguraData);
        m.poe(s(" Data da apuração "), dbeDataApuracao);
        dbeDataVencimento = Largura(comNome(new vcl::DateEdit(gbGuia), "dbeDataVencimento"), TMontador::LarguraData);
        m.poe(s(" Data do vencimento "), dbeDataVencimento);
        m.quebra();
        EditNumeroReferencia = m.digitos("EditNumeroReferencia", QStringLiteral("NUMERO_REFERENCIA"), 18);
        m.poe(s(" Nº Referência "), EditNumeroReferencia, 3);
        m.quebra();
        const auto valores = ValoresGuia(m, tabGuia,
                                         {"CurrencyEditValorPrincipal", "CurrencyEditValorMulta", "CurrencyEditValorJuros",
                                          "CurrencyEditValorTotal"},
                                         {"VALOR_PRINCIPAL", "VALOR_MULTA", "VALOR_JUROS", "VALOR_TOTAL"},
                                         {" Valor principal  ", " Valor da multa ", " Valor do juros ", " Valor total "});
        CurrencyEditValorPrincipal = valores[0];
        CurrencyEditValorMulta = valores[1];
        CurrencyEditValorJuros = valores[2];
        CurrencyEditValorTotal = valores[3];
        EditObserv = m.edit("EditObserv", QStringLiteral("OBSERVACAO"), 60);
        m.poe(s(" Observação "), EditObserv, 3);
        m.fim();
    }
    layoutCorpo()->addWidget(gbGuia);
}

void TfrmGuiaDarfAvulsa::FormShow()
{
    TfrmPadraoSelecaoEmpresaFila::FormShow();
}

void TfrmGuiaDarfAvulsa::odTreeComboBoxEmpresasFilasChange()
{
    TfrmPadraoSelecaoEmpresaFila::odTreeComboBoxEmpresasFilasChange();
    leEmpresa();
}

void TfrmGuiaDarfAvulsa::ComboEditSelecaoEmpresaFilaExit()
{
    TfrmPadraoSelecaoEmpresaFila::ComboEditSelecaoEmpresaFilaExit();
    leEmpresa();
}

void TfrmGuiaDarfAvulsa::leEmpresa()
{
    if (ComboEditSelecaoEmpresaFila->fieldText().trimmed().isEmpty() || get_Empresa() < 0)
        return;
    vcl::Query q(GlobalTransaction(), QStringLiteral("select nome_red, tipo_doc, num_doc, ddd, telefone from empresas_view"
                                                     " where id = :id_empresa"));
    q.setParam(QStringLiteral("ID_EMPRESA"), get_Empresa());
    q.open();
    QVariant telefone;
    if (q.next()) {
        m_nome = q.asString(QStringLiteral("NOME_RED")).trimmed();
        m_tipoDoc = q.asString(QStringLiteral("TIPO_DOC")).trimmed();
        m_documento = q.asString(QStringLiteral("NUM_DOC")).trimmed();
        m_ddd = q.asString(QStringLiteral("DDD")).trimmed();
        if (m_ddd.isEmpty())
            m_ddd = QStringLiteral("00");
        telefone = TelefoneGuia(m_ddd, q.asString(QStringLiteral("TELEFONE")));
    }
    if (tabGuia.state() == vcl::DataSetState::Browse)
        tabGuia.edit();
    tabGuia.fieldByName(QStringLiteral("TELEFONE")).setValue(telefone);
    tabGuia.post();
}

void TfrmGuiaDarfAvulsa::bbtnOkRelClick()
{
    tabGuia.checkBrowseMode();
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (ComboEditSelecaoEmpresaFila->fieldText().trimmed().isEmpty() || get_Empresa() < 0)
        SetaErroBotaoOk(erros, s("Empresa."), -1, ComboEditSelecaoEmpresaFila);
    // a date may be left empty, never half typed
    if (!dbeDataApuracao->isEmptyDate() && !dbeDataApuracao->isValidDate())
        SetaErroBotaoOk(erros, s("Data da apuração."), -1, dbeDataApuracao);
    if (!dbeDataVencimento->isEmptyDate() && !dbeDataVencimento->isValidDate())
        SetaErroBotaoOk(erros, s(" Data do vencimento."), -1, dbeDataVencimento);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;

    vcl::Report relatorio;
    if (!CarregaModelo(relatorio, QStringLiteral(":/reports/GuiaDarfAvulsa.json"), this))
        return;
    RegistraFormataSalario(relatorio);
    relatorio.setVariable(QStringLiteral("Telefone"), TelefoneImpresso(MaskEditTelefone->text()));
    relatorio.setVariable(QStringLiteral("Documento"), DocumentoFormatado(m_tipoDoc, m_documento));
    relatorio.setVariable(QStringLiteral("NomeEmpresa"), m_nome);
    relatorio.setVariable(QStringLiteral("CodigoReceita"), EditCodigoReceita->text());
    relatorio.setVariable(QStringLiteral("NumeroRef"), EditNumeroReferencia->text());
    relatorio.setVariable(QStringLiteral("DataApuracao"), dataGuia(dbeDataApuracao));
    relatorio.setVariable(QStringLiteral("DataVencimento"), dataGuia(dbeDataVencimento));
    relatorio.setVariable(QStringLiteral("ValorPrincipal"), valorGuia(CurrencyEditValorPrincipal));
    relatorio.setVariable(QStringLiteral("ValorMulta"), valorGuia(CurrencyEditValorMulta));
    relatorio.setVariable(QStringLiteral("ValorJuros"), valorGuia(CurrencyEditValorJuros));
    relatorio.setVariable(QStringLiteral("ValorTotal"), valorGuia(CurrencyEditValorTotal));
    relatorio.setVariable(QStringLiteral("Observacao"), EditObserv->text());
    // the two copies of the page, one above the other
    Vias = std::make_shared<vcl::ReportTable>(QStringList{QStringLiteral("ID_EMPRESA")});
    for (int via = 0; via < 2; ++via)
        Vias->append({get_Empresa()});
    if (!ConfirmaEmpresasSemEndereco({get_Empresa()}, this))
        return;
    relatorio.setDataSource(QStringLiteral("frxDBDatasetDarfAvulsa"), Vias);
    ProcessPreview(relatorio, nullptr, true);
}
