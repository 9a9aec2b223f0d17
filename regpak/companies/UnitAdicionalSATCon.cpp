#include "companies/UnitAdicionalSATCon.h"

#include <QComboBox>
#include <QFormLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "companies/UnitAdicionalSATCad.h"
#include "controls/MaskEdit.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmAdicionalSATCon, "Cadastro de Adicional SAT", Empresas);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
const QString MascaraCodigo = QStringLiteral("99;0;_");
const QString MascaraMes = QStringLiteral("!99/9999;0;_");
}  // namespace

TfrmAdicionalSATCon::TfrmAdicionalSATCon(QWidget* parent) : TfrmPadraoConFaixa(parent)
{
    setWindowTitle(s("Cadastro de Adicional SAT"));
    Datalink.SetSQL(s("select data, id_ocorrencia, percentual, ocorrencia, codigo from adicional_sat_view"));
    Datalink.SetOrdem(s("data,codigo"));
    tab.afterOpen = [](vcl::RecordSet& rs) {
        rs.fieldByName(s("DATA")).setDisplayFormat(s("MM/yyyy"));
        rs.fieldByName(s("PERCENTUAL")).setDisplayFormat(s("###,###,##0.00 %"));
    };
    MostraDescricaoQuebrada(*this, s("OCORRENCIA"));
    DefineColunasGrade({{s("CODIGO"), s("Código"), Qt::AlignCenter},
                        {s("NOVO"), s("Descrição da Ocorrência")},
                        {s("DATA"), s("Mês / Ano"), Qt::AlignCenter},
                        {s("PERCENTUAL"), s("Percentual"), Qt::AlignRight}});

    // Search by a period of months or by the occurrence's code.
    ConfiguraPesquisa({.estilo = EstiloPesquisa::Zeros, .digitos = 2, .colunaCodigo = s("CODIGO")});
    rbtnCodigo->setText(s("&Mês/Ano"));
    rbtnDesc->setText(s("&Código"));
    CriaPesquisaPeriodo(s("DATA"), true, s("data desc"));

    auto* filtro = new QFormLayout;
    cboxFiltro = new QComboBox(grpOpcoes);
    cboxFiltro->setObjectName(s("cboxFiltro"));
    cboxFiltro->addItems({s("Código"), s("Mês/Ano")});
    filtro->addRow(s("Filtrar por :"), cboxFiltro);
    layoutOpcoes()->addLayout(filtro);
    MontaFaixa({.mascara = MascaraCodigo,
                .largura = 2,
                .rotuloInicial = s("&Inicial:"),
                .rotuloFinal = s("&Final:"),
                .consulta = [](vcl::ComboEdit* e) {
                    ConsultaHelp({e}, {s("CODIGO")}, false, 1, pvConsulta, nullptr, nullptr, "chave=203 and ativo='S'");
                }});
    connect(cboxFiltro, &QComboBox::currentIndexChanged, this, [this] { cboxFiltroChange(); });
}

void TfrmAdicionalSATCon::rbtnCodigoClick() { AtivaPesquisaPeriodo(s("DATA")); }

void TfrmAdicionalSATCon::rbtnDescClick()
{
    DesativaPesquisaPeriodo();
    // The occurrence's code, zero-filled as typed.
    TfrmPadraoConFaixa::rbtnCodigoClick();
}

void TfrmAdicionalSATCon::shtRelatorioShow()
{
    TfrmPadraoConFaixa::shtRelatorioShow();
    cboxFiltro->setCurrentIndex(0);
    cboxFiltroChange();
}

void TfrmAdicionalSATCon::cboxFiltroChange()
{
    const bool porCodigo = cboxFiltro->currentIndex() == 0;
    faixa->Limpa();
    for (vcl::ComboEdit* e : {cbCodIni, cbCodFin}) {
        e->setEditMask(porCodigo ? MascaraCodigo : MascaraMes);
        e->setButtonVisible(porCodigo);
    }
}

void TfrmAdicionalSATCon::bbtnOkRelClick()
{
    QString filtro;
    QVariantMap params;
    if (cboxFiltro->currentIndex() == 0) {
        if (!FiltroFaixa(filtro, params))
            return;
    } else {
        const QDate inicio = MesAnoAdicionalSAT(cbCodIni->fieldText());
        const QDate fim = MesAnoAdicionalSAT(cbCodFin->fieldText());
        for (auto [mes, edit] : {std::pair{inicio, cbCodIni}, std::pair{fim, cbCodFin}}) {
            if (!mes.isValid()) {
                MsgAviso(s("Mês/Ano inválido, verificar !"), this);
                edit->setFocus();
                return;
            }
        }
        if (inicio > fim) {
            MsgInformacao(s("Valor final não pode ser menor do que o inicial !"), this);
            cbCodFin->setFocus();
            return;
        }
        filtro = s(" where DATA between :INICIAL and :FINAL");
        params.insert(s("INICIAL"), inicio);
        params.insert(s("FINAL"), fim);
    }
    ImprimeRelatorio(s(":/reports/AdicionalSATCon.json"),
                     s("select data, percentual, ocorrencia, codigo from adicional_sat_view ") + filtro
                         + s(" order by CODIGO"),
                     params);
}
