#include "employees/UnitConfiguracaoPensaoCon.h"

#include <QRadioButton>

#include "controls/MaskEdit.h"
#include "employees/UnitConfiguracaoPensaoCad.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmConfiguracaoPensaoCon, "Configuração de Pensão", Funcionarios);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

TfrmConfiguracaoPensaoCon::TfrmConfiguracaoPensaoCon(QWidget* parent) : TfrmPadraoConFaixa(parent)
{
    setWindowTitle(s("Configuração de Pensão"));
    Datalink.SetSQL(s("select codigo ,descricao ,case   when (tipo = 'F') then 'FIXO'  when (tipo = 'P') then "
                      "'PERCENTUAL'  when (tipo = 'L') then 'SOBRE O LÍQUIDO' end as tipo ,evento_mensal "
                      ",evento_ferias ,evento_13 ,evento_ferias_rescisao from fp_config_pensao"));
    Datalink.SetOrdem(s("codigo"));
    SetCadastro(s("select codigo, descricao, tipo, evento_mensal, evento_ferias, evento_13, "
                  "evento_ferias_rescisao,TIPO_CALCULO_CC from fp_config_pensao"),
                {s("codigo")});
    DataSetProvider.setUpdateTable(s("FP_CONFIG_PENSAO"));
    DataSetProvider.setKeyFields(s("CODIGO"));
    DefineColunasGrade({{s("CODIGO"), s("Código"), Qt::AlignCenter},
                        {s("DESCRICAO"), s("Descrição")},
                        {s("TIPO"), s("Tipo")}});

    rbtnCodigo->setText(s("&Código"));
    rbtnDesc->setText(s("Desc&rição"));
    ConfiguraPesquisa({.estilo = EstiloPesquisa::Zeros,
                       .digitos = 3,
                       .colunaCodigo = s("codigo"),
                       .colunaDescricao = s("descricao"),
                       .tamanhoDescricao = 30});

    MontaFaixa({.mascara = {},
                .rotuloInicial = s("Código &inicial:"),
                .rotuloFinal = s("Código &final:"),
                .coluna = s("CP.codigo"),
                .consulta = [](vcl::ComboEdit* e) {
                    ConsultaConfiguracaoPensao({e}, {s("codigo")}, false, 1, 0, nullptr, nullptr);
                }});
}

TfrmPadraoCad* TfrmConfiguracaoPensaoCon::CriaCadastro() { return new TfrmConfiguracaoPensaoCad(this); }

void TfrmConfiguracaoPensaoCon::bbtnOkRelClick()
{
    QString filtro;
    QVariantMap params;
    if (!FiltroFaixa(filtro, params))
        return;
    const QString sql = s("select\n"
                          "  CP.codigo\n"
                          "  ,CP.descricao\n"
                          "  ,case\n"
                          "    when (CP.tipo = 'F') then 'FIXO'\n"
                          "    when (CP.tipo = 'P') then 'PERCENTUAL'\n"
                          "    when (CP.tipo = 'L') then 'SOBRE O LÍQUIDO'\n"
                          "  end as tipo\n"
                          "  ,EV1.codigo EV_MENSAL\n"
                          "  ,EV2.codigo EV_FERIAS\n"
                          "  ,EV3.codigo EV_13\n"
                          "  ,EV4.codigo EV_FERIAS_RESCISAO\n"
                          "from fp_config_pensao CP\n"
                          "  left outer join fp_eventos EV1 on (EV1.id = CP.evento_mensal)\n"
                          "  left outer join fp_eventos EV2 on (EV2.id = CP.evento_ferias)\n"
                          "  left outer join fp_eventos EV3 on (EV3.id = CP.evento_13)\n"
                          " left outer join fp_eventos EV4 on (EV4.id = CP.evento_ferias_rescisao)\n");
    ImprimeRelatorio(s(":/reports/ConfiguracaoPensaoCon.json"), sql + filtro + s(" order by CP.codigo"), params);
}
