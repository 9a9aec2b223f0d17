// The lookup of payroll events (declared in UnitConsultas.h).

#include "lookups/UnitConsultas.h"

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

const TDescricaoConsulta& DescricaoEventos()
{
    static const TDescricaoConsulta d{
        .tabela = s("FP_EVENTOS"),
        .titulo = s("Consulta de Eventos"),
        .colunaCodigo = s("CODIGO"),
        .colunaDescricao = s("DESCRICAO"),
        .colunaId = s("ID"),
        .colunas = {s("CODIGO"), s("DESCRICAO"), s("ID"), s("CLASSE"), s("TIPO"), s("TIPOINDICE"), s("INDICE"),
                    s("PROPORCIONAL"), s("EMITE_REFER")},
        .colunasGrade = {s("CODIGO"), s("DESCRICAO")},
        .titulosGrade = {s("Código"), s("Descrição")},
        .codigoComZeros = true,
        .larguraCodigo = 4,
        .formularioCadastro = s("TfrmEventosCad"),
    };
    return d;
}

bool ConsultaEventos(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                     int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar)
{
    return Consulta(DescricaoEventos(), controles, colunas, bFlag, iModo, processamento, Datalink, cadastroAuxiliar);
}

namespace {
TDescricaoConsulta descricaoCodigo(const char* tabela, const char* titulo, int largura, const char* formulario)
{
    return TDescricaoConsulta{
        .tabela = s(tabela),
        .titulo = s(titulo),
        .colunaCodigo = s("CODIGO"),
        .colunaDescricao = s("DESCRICAO"),
        .colunaId = s("ID"),
        .colunas = {s("CODIGO"), s("DESCRICAO"), s("ID")},
        .colunasGrade = {s("CODIGO"), s("DESCRICAO")},
        .titulosGrade = {s("Código"), s("Descrição")},
        .codigoComZeros = true,
        .larguraCodigo = largura,
        .formularioCadastro = s(formulario),
    };
}
}  // namespace

const TDescricaoConsulta& DescricaoGruposFixos()
{
    static const TDescricaoConsulta d =
        descricaoCodigo("FP_GRUPOS_FIXOS", "Consulta de Grupos Fixos", 4, "TfrmGruposFixosCad");
    return d;
}

bool ConsultaGruposFixos(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                         int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar)
{
    return Consulta(DescricaoGruposFixos(), controles, colunas, bFlag, iModo, processamento, Datalink,
                    cadastroAuxiliar);
}

const TDescricaoConsulta& DescricaoConfiguracaoPensao()
{
    // The alimony form also takes the kind, which sets how its amount is entered.
    static const TDescricaoConsulta d = [] {
        TDescricaoConsulta c =
            descricaoCodigo("FP_CONFIG_PENSAO", "Consulta de Configuração de Pensão", 3, "TfrmConfiguracaoPensaoCad");
        c.colunas << s("TIPO");
        return c;
    }();
    return d;
}

bool ConsultaConfiguracaoPensao(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                                int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar)
{
    return Consulta(DescricaoConfiguracaoPensao(), controles, colunas, bFlag, iModo, processamento, Datalink,
                    cadastroAuxiliar);
}

const TDescricaoConsulta& DescricaoGrupos()
{
    static const TDescricaoConsulta d =
        descricaoCodigo("FP_EVENTOS_GRUPOS", "Consulta de Grupos de Eventos", 5, "TfrmGruposEventosCad");
    return d;
}

bool ConsultaGrupos(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo, int processamento,
                    TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar)
{
    return Consulta(DescricaoGrupos(), controles, colunas, bFlag, iModo, processamento, Datalink, cadastroAuxiliar);
}

const TDescricaoConsulta& DescricaoConfigRecisao()
{
    static const TDescricaoConsulta d =
        descricaoCodigo("FP_RESCISAO_CONFIG", "Consulta de Configurações de Rescisão", 3, "TfrmRescisaoConfigCad");
    return d;
}

bool ConsultaConfigRecisao(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                           int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar)
{
    return Consulta(DescricaoConfigRecisao(), controles, colunas, bFlag, iModo, processamento, Datalink,
                    cadastroAuxiliar);
}

const TDescricaoConsulta& DescricaoInfRend()
{
    static const TDescricaoConsulta d =
        descricaoCodigo("FP_INFR_LAYOUT", "Consulta de Layouts de Informe de Rendimentos", 2, "TfrmInformeRendimentoCad");
    return d;
}

bool ConsultaInfRend(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo, int processamento,
                     TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar)
{
    return Consulta(DescricaoInfRend(), controles, colunas, bFlag, iModo, processamento, Datalink, cadastroAuxiliar);
}

bool ConsultaRubricasInternas(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                              int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar)
{
    static const TDescricaoConsulta d = descricaoCodigo("FP_HN_RUB_INT", "Consulta de Rubricas Internas", 3,
                                                        "TfrmHomolognetRubricasInternasCad");
    return Consulta(d, controles, colunas, bFlag, iModo, processamento, Datalink, cadastroAuxiliar);
}

bool ConsultaRubricasExternas(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                              int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar)
{
    // The form takes the type too, which decides the events it offers.
    static const TDescricaoConsulta d = [] {
        TDescricaoConsulta c = descricaoCodigo("FP_HN_RUB_EXT", "Consulta de Rubricas Externas", 3,
                                               "TfrmHomolognetRubricasExternasCad");
        c.colunas << s("TIPO_CODIGO");
        return c;
    }();
    return Consulta(d, controles, colunas, bFlag, iModo, processamento, Datalink, cadastroAuxiliar);
}
