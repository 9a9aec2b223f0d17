/*
 * Searches employers' unions and prints them by code range. Kind 'E' goes to the base class and is
 * repeated in the lookup and the report query, so the three must agree. The range edits set up in
 * the constructor are read back by FiltroFaixa, and a refused range stops the report before its
 * query is built.
 */
#include "payconfig/UnitSindicatoPatronalCon.h"

#include "controls/MaskEdit.h"
#include "lookups/UnitConsultas.h"
#include "payconfig/UnitSindicatoPatronalCad.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmSindicatoPatronalCon, "Cadastro de Sindicato Patronal", Folha);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

TfrmSindicatoPatronalCon::TfrmSindicatoPatronalCon(QWidget* parent) : TfrmSindicatoCon(QStringLiteral("E"), parent)
{
    setWindowTitle(s("Cadastro de Sindicato Patronal"));
    MontaFaixa({.mascara = s("999;0;_"),
                .largura = 3,
                .rotuloInicial = s("&Inicial:"),
                .rotuloFinal = s("&Final:"),
                .msgFinalMenor = s("Código final deve ser maior ou igual ao inicial !"),
                .msgSemFinal = s("Informe o código final !"),
                .consulta =
                    [](vcl::ComboEdit* e) {
                        // The edit arrives as an argument, so one callback can serve both ends of
                        // the range.
                        ConsultaSindicatos({e}, {s("CODIGO")}, false, 1, pvConsulta, nullptr, nullptr, "tipo='E'");
                    }},
               {s("Código"), s("Nome")});
}

TfrmPadraoCad* TfrmSindicatoPatronalCon::CriaCadastro() { return new TfrmSindicatoPatronalCad(this); }

void TfrmSindicatoPatronalCon::bbtnOkRelClick()
{
    QString faixa;
    QVariantMap params;
    if (!FiltroFaixa(faixa, params))
        return;
    // The query already has its where clause, so the range text must continue it; the range values
    // travel in params. Keep the order columns in step with the captions given to MontaFaixa.
    ImprimeRelatorio(s(":/reports/SindicatoPatronalCon.json"),
                     s("select codigo, nome, tipo, endereco, numero, complemento, bairro, cep, ddd, telefone, num_doc, "
                       "cod_entidade, codigo_cidade, nome_cidade, estado_cidade from sind_patronal_view where tipo='E'")
                         + FaixaDoTipo(faixa) + OrdemRelatorio({s("codigo"), s("nome")}),
                     params);
}
