/*
 * Lists the rates in adicional_sat_view and prints them for a range of codes or a range of months.
 * The constructor sets up the query, the grid and the search, then puts a hidden month edit beside
 * each code edit of the inherited range. The filter combo decides which pair is visible, and the
 * report's OK reads the same combo to decide which pair goes into the where clause. Both pairs are
 * emptied on each filter change, so a value entered under one filter doesn't survive into the
 * other.
 */
#include "companies/UnitAdicionalSATCon.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <tuple>

#include "Mensagens.h"
#include "companies/UnitAdicionalSATCad.h"
#include "controls/MaskEdit.h"
#include "controls/MonthEdit.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmAdicionalSATCon, "Cadastro de Adicional SAT", Empresas);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
const QString MascaraCodigo = QStringLiteral("99;0;_");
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
    // The captions swap the usual meaning of the inherited buttons: here rbtnCodigo searches by
    // month and rbtnDesc by code, which the two click handlers below follow.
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
    // each month edit shares its row with the code it stands in for
    QFormLayout* linhas = nullptr;
    // Finds the form layout that directly holds the initial code edit. MontaFaixa has to come
    // first, since the range edits and their rows are used from here on.
    for (QFormLayout* l : cbCodIni->parentWidget()->findChildren<QFormLayout*>())
        if (l->indexOf(cbCodIni) >= 0)
            linhas = l;
    // The month edits and labels are passed by address because the loop assigns them; the code
    // edits already exist.
    for (auto [codigo, mes, rotulo, nome] : {std::tuple{cbCodIni, &medtMesIni, &m_rotuloIni, "medtMesIni"},
                                             std::tuple{cbCodFin, &medtMesFin, &m_rotuloFin, "medtMesFin"}}) {
        int linha = -1;
        QFormLayout::ItemRole papel;
        // The row and its label are read while the code edit is still the row's field; once it is
        // taken out, neither can be found through it.
        linhas->getWidgetPosition(codigo, &linha, &papel);
        *rotulo = qobject_cast<QLabel*>(linhas->labelForField(codigo));
        *mes = new vcl::MonthEdit(QDate(), codigo->parentWidget());
        (*mes)->setObjectName(QString::fromLatin1(nome));
        (*mes)->setEmptyAllowed(true);
        (*mes)->setFixedWidth((*mes)->minimumWidth());
        (*mes)->hide();
        auto* campo = new QHBoxLayout;
        campo->setContentsMargins(0, 0, 0, 0);
        // The edit leaves its cell first because setLayout needs that cell free. The row and its
        // label stay, so the box lands beside the same caption.
        linhas->removeWidget(codigo);
        campo->addWidget(codigo);
        campo->addWidget(*mes);
        linhas->setLayout(linha, QFormLayout::FieldRole, campo);
    }
    // Connected last, so that filling the combo above doesn't call the handler before the month
    // edits exist.
    connect(cboxFiltro, &QComboBox::currentIndexChanged, this, [this] { cboxFiltroChange(); });
}

void TfrmAdicionalSATCon::rbtnCodigoClick() { AtivaPesquisaPeriodo(s("DATA")); }

// Ends the period search, then runs the base handler of the other button, because the code search
// sits under this one.
void TfrmAdicionalSATCon::rbtnDescClick()
{
    DesativaPesquisaPeriodo();
    // The occurrence's code, zero-filled as typed.
    TfrmPadraoConFaixa::rbtnCodigoClick();
}

void TfrmAdicionalSATCon::shtRelatorioShow()
{
    TfrmPadraoConFaixa::shtRelatorioShow();
    // The combo signals only a real change of index. When it is already at 0 the explicit call
    // below still empties the edits.
    cboxFiltro->setCurrentIndex(0);
    cboxFiltroChange();
}

void TfrmAdicionalSATCon::cboxFiltroChange()
{
    const bool porCodigo = cboxFiltro->currentIndex() == 0;
    faixa->Limpa();
    for (auto [codigo, mes, rotulo] : {std::tuple{cbCodIni, medtMesIni, m_rotuloIni}, std::tuple{cbCodFin, medtMesFin, m_rotuloFin}}) {
        mes->setDate(QDate());
        codigo->setVisible(porCodigo);
        mes->setVisible(!porCodigo);
        // The buddy follows the visible edit, so the label's shortcut letter never points at a
        // hidden one.
        if (rotulo)
            rotulo->setBuddy(porCodigo ? static_cast<QWidget*>(codigo) : mes);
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
        // Text that can't be read as a month becomes an invalid date, which the loop below
        // refuses; the initial month is tested first and gets the focus first.
        const QDate inicio = vcl::MonthEdit::parse(medtMesIni->text()).value_or(QDate());
        const QDate fim = vcl::MonthEdit::parse(medtMesFin->text()).value_or(QDate());
        for (auto [mes, edit] : {std::pair{inicio, medtMesIni}, std::pair{fim, medtMesFin}}) {
            if (!mes.isValid()) {
                MsgAviso(s("Mês/Ano inválido, verificar !"), this);
                edit->setFocus();
                return;
            }
        }
        // Equal months pass, so a single month is printed by entering it twice.
        if (inicio > fim) {
            MsgInformacao(s("Valor final não pode ser menor do que o inicial !"), this);
            medtMesFin->setFocus();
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
