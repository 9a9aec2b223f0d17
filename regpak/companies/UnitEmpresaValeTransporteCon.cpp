/*
 * Lists the transport-voucher companies of a view in a grid, searches them by code or name and
 * prints a chosen range. The constructor hands the base form its query, columns, search rules and
 * range panel. Grid and report both turn the stored means-of-transport digit into text, but
 * separately: the grid through a calculated field, the report through a CASE inside its SQL. A
 * change to the seven means therefore has to be made on both paths.
 */
#include "companies/UnitEmpresaValeTransporteCon.h"

#include <QRadioButton>

#include "companies/UnitEmpresaValeTransporteCad.h"
#include "controls/MaskEdit.h"
#include "forms/UnitFuncoesForm.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmEmpresaValeTransporteCon, "Cadastro de Empresa Vale Transporte", Empresas);

namespace {
QString c(const char* texto) { return QString::fromUtf8(texto); }

// The means of transport as the list shows it.
QString textoMeio(const QString& codigo)
{
    const QString m = codigo.trimmed();
    // The size test comes first, so m[0] is not read from an empty string. The list counts from 0:
    // code "3" gives index 2, while "0", "8" or "12" fall through to the text below.
    if (m.size() == 1 && m[0] >= u'1' && m[0] <= u'7')
        return MeiosTransporte()[m[0].unicode() - u'1'];
    return c("Conteúdo Vazio ou Inválido");
}
}  // namespace

TfrmEmpresaValeTransporteCon::TfrmEmpresaValeTransporteCon(QWidget* parent) : TfrmPadraoConFaixa(parent)
{
    setWindowTitle(c("Cadastro de Empresa Vale Transporte"));
    Datalink.SetSQL(c("SELECT ID, CODIGO, NOME, NOME_CIDADE, MEIO_TRANSP, OUT_MEIOTRANSP FROM VT_EMPRESAS_VIEW "));
    Datalink.SetOrdem(c("CODIGO"));
    SetCadastro(TfrmEmpresaValeTransporteCad::SqlPadrao(), {c("CODIGO")});
    // Rows are read from the view but written to the table, where ID finds them.
    DataSetProvider.setUpdateTable(c("FP_VT_EMPRESAS"));
    DataSetProvider.setKeyFields(c("ID"));

    tab.addCalculatedField(c("MEIO_TEXTO"), vcl::FieldType::String, 30);
    tab.onCalcFields = [](vcl::RecordSet& rs) {
        rs.fieldByName(c("MEIO_TEXTO")).setValue(textoMeio(rs.fieldByName(c("MEIO_TRANSP")).asString()));
    };
    DefineColunasGrade({{c("CODIGO"), c("Código"), Qt::AlignCenter},
                        {c("NOME"), c("Nome")},
                        {c("MEIO_TEXTO"), c("Meio Transp.")},
                        {c("OUT_MEIOTRANSP"), c("Outro Meio Transp.")}});

    rbtnCodigo->setText(c("&Código"));
    rbtnDesc->setText(c("&Nome"));
    ConfiguraPesquisa({.estilo = EstiloPesquisa::Zeros,
                       .digitos = 4,
                       .colunaCodigo = c("CODIGO"),
                       .colunaDescricao = c("NOME"),
                       .tamanhoDescricao = 40});
    MontaFaixa({.mascara = QString(), .tamanhoMaximo = 4,
                .consulta =
                    [](vcl::ComboEdit* e) {
                        ConsultaEmpresaValeTransporte({e}, {c("CODIGO")}, false, 1, 0, nullptr, nullptr);
                    }},
               {c("Código"), c("Nome")});
}

TfrmPadraoCad* TfrmEmpresaValeTransporteCon::CriaCadastro() { return new TfrmEmpresaValeTransporteCad(this); }

void TfrmEmpresaValeTransporteCon::bbtnOkRelClick()
{
    QString filtro;
    QVariantMap params;
    // A refused range leaves without printing. Otherwise params already holds the range values
    // when the loop below adds its own.
    if (!FiltroFaixa(filtro, params))
        return;
    // The texts of the means of transport are bound, not spliced; the report prints them without accents.
    static const char* const meios[] = {"1 - Onibus",        "2 - Metro",        "3 - Trem",  "4 - Onibus e Metro",
                                        "5 - Metro e Trem", "6 - Trem e Onibus", "7 - Outros"};
    QString meio = c("CASE MEIO_TRANSP");
    for (int i = 0; i < 7; ++i) {
        // arg replaces both %1 marks, so i = 0 gives WHEN '1' THEN CAST(:M1 AS VARCHAR(30)). The
        // CAST gives the parameter a type, which a bare parameter in a select list lacks.
        meio += c(" WHEN '%1' THEN CAST(:M%1 AS VARCHAR(30))").arg(i + 1);
        params.insert(c("M%1").arg(i + 1), QString::fromLatin1(meios[i]));
    }
    meio += c(" END AS MEIO");
    // Joining with a null gives null in SQL, hence the COALESCE for a city without a state.
    // Document type 2 gets no label here, and the ELSE prints its number as stored.
    const QString sql =
        c("SELECT CODIGO, NOME, ENDERECO, COMPLEMENTO, BAIRRO, DISTRITO, SUB_DISTRITO, "
          "SUBSTRING(CEP FROM 1 FOR 5) || '-' || SUBSTRING(CEP FROM 6 FOR 3) AS CEP, "
          "CASE TIPO_DOC WHEN '1' THEN 'C.P.F.' WHEN '3' THEN 'C.N.P.J.' END AS TIPO_DOC, "
          "CASE TIPO_DOC WHEN '1' THEN SUBSTRING(NUM_DOC FROM 1 FOR 3) || '.' || SUBSTRING(NUM_DOC FROM 4 FOR 3) || "
          "'.' || SUBSTRING(NUM_DOC FROM 7 FOR 3) || '-' || SUBSTRING(NUM_DOC FROM 10 FOR 2) "
          "WHEN '3' THEN SUBSTRING(NUM_DOC FROM 1 FOR 2) || '.' || SUBSTRING(NUM_DOC FROM 3 FOR 3) || '.' || "
          "SUBSTRING(NUM_DOC FROM 6 FOR 3) || '/' || SUBSTRING(NUM_DOC FROM 9 FOR 4) || '-' || "
          "SUBSTRING(NUM_DOC FROM 13 FOR 2) ELSE NUM_DOC END AS NUM_DOC, "
          "INSC_ESTADUAL, DDD, TELEFONE, FAX, EMAIL, OUT_MEIOTRANSP, "
          "NOME_CIDADE || ' - ' || COALESCE(ESTADO_CIDADE, '') AS CIDADE, ")
        + meio + c(" FROM VT_EMPRESAS_VIEW ");
    ImprimeRelatorio(c(":/reports/EmpresaValeTransporteCon.json"),
                     sql + filtro + OrdemRelatorio({c("CODIGO"), c("NOME")}), params);
}
