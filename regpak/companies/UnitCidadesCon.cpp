/*
 * Lists the cities of GE_CIDADES, searches them by code or by name and state, and prints the city
 * report. Each search button resets the filter, sets the key columns and the order, reloads and
 * arranges the search boxes. Typing and Enter then replace only the key values, through
 * montaValores, and reload. Names and values of the keys are matched by position, so the button
 * chosen and the values built must agree. The report uses its own range filter, apart from the
 * search.
 */
#include "companies/UnitCidadesCon.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

#include "Mensagens.h"
#include "companies/UnitCidadesCad.h"
#include "forms/UnitPadraoCodigos.h"
#include "controls/DBGrid.h"
#include "controls/MaskEdit.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmCidadesCon, "Cadastro de Cidades", Empresas);

namespace {
// Two digits, a literal hyphen and five digits, so 3550308 shows as 35-50308. The 0 in the second
// part leaves the hyphen out of the stored value, and blanks show as underscores.
const QString MascaraCodigoCidade = QStringLiteral("99\\-99999;0;_");
constexpr int LarguraCodigoCidade = 7;
}  // namespace

TfrmCidadesCon::TfrmCidadesCon(QWidget* parent) : TfrmPadraoConFaixa(parent)
{
    setWindowTitle(QStringLiteral("Cadastro de Cidades"));
    Datalink.SetSQL(QStringLiteral("SELECT ID, CODIGO, NOME, UF, ID_UF FROM GE_CIDADES"));
    Datalink.SetOrdem(QStringLiteral("CODIGO"));
    SetCadastro(QStringLiteral("SELECT CODIGO, NOME, UF, ID_UF FROM GE_CIDADES"), {QStringLiteral("CODIGO")});
    DataSetProvider.setUpdateTable(QStringLiteral("GE_CIDADES"));

    tab.afterOpen = [](vcl::RecordSet& rs) {
        rs.fieldByName(QStringLiteral("CODIGO")).setEditMask(MascaraCodigoCidade);
    };
    DefineColunasGrade({{QStringLiteral("CODIGO"), QStringLiteral("Código"), Qt::AlignCenter},
                        {QStringLiteral("NOME"), QStringLiteral("Nome")},
                        {QStringLiteral("UF"), QStringLiteral("UF"), Qt::AlignCenter}});

    rbtnDesc->setText(QStringLiteral("&Nome"));
    UsaPesquisaPropria();
    medtUf = new vcl::MaskEdit(PnlProcura);
    medtUf->setObjectName(QStringLiteral("medtUf"));
    medtUf->setMaxLength(2);
    medtUf->setFixedWidth(40);
    // Enter in this box is handled by the returnPressed connection below, which decides between
    // searching and moving the focus.
    medtUf->setProperty(TFormPadrao::EnterProprio, true);
    medtUf->hide();
    layoutLinhaProcura()->insertWidget(1, medtUf);
    medtUf->setUpperCase(true);
    // textEdited fires for typing but not for setText, so clearing the box in code starts no
    // search. Both boxes share one handler, which does nothing while medtProc is empty, even if a
    // state is typed.
    connect(medtUf, &QLineEdit::textEdited, this, [this] { medtProcChange(); });
    connect(medtUf, &QLineEdit::returnPressed, this, [this] { medtProcEnter(); });

    // The code has 7 digits, and the hyphen of the mask brings the text to 8 characters, hence the
    // two sizes.
    MontaFaixa({.mascara = MascaraCodigoCidade,
                .largura = LarguraCodigoCidade,
                .tamanhoMaximo = 8,
                .msgFinalMenor = QStringLiteral("Código final deve ser maior ou igual ao inicial !"),
                .msgSemFinal = QStringLiteral("Informar o código final !"),
                .consulta = [](vcl::ComboEdit* e) {
                    ConsultaCidade({e}, {QStringLiteral("CODIGO")}, false, 1, 0, nullptr, nullptr);
                }},
               {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("UF+Nome")});
}

TfrmPadraoCad* TfrmCidadesCon::CriaCadastro() { return new TfrmCidadesCad(this); }

void TfrmCidadesCon::limpaPesquisa()
{
    Datalink.GetKeyParams().clear();
    Datalink.GetKeyParamsValues().clear();
    medtProc->setText(QString());
    medtUf->setText(QString());
}

void TfrmCidadesCon::ProcuraExibida(bool visivel)
{
    // The state box belongs to the name search alone, so it is hidden here whatever visivel says;
    // rbtnDescClick shows it again.
    medtUf->hide();
    TfrmPadraoCon::ProcuraExibida(visivel);
}

void TfrmCidadesCon::rbtnCodigoClick()
{
    limpaPesquisa();
    // One key name with one empty value: montaValores must supply exactly one value while this
    // search is active.
    Datalink.GetKeyParams() = {QStringLiteral("CODIGO")};
    Datalink.GetKeyParamsValues() = {QString()};
    Datalink.SetOrdem(QStringLiteral("CODIGO"));
    Reload();
    medtProc->setEditMask(MascaraCodigoCidade);
    medtProc->setEnabled(true);
    medtProc->setFixedWidth(70);
    medtProc->show();
    medtProc->setFocus();
    medtUf->hide();
}

void TfrmCidadesCon::rbtnDescClick()
{
    limpaPesquisa();
    // Two keys, name first and state second, the same order in which montaValores fills them.
    Datalink.GetKeyParams() = {QStringLiteral("NOME"), QStringLiteral("UF")};
    Datalink.GetKeyParamsValues() = {QString(), QString()};
    Datalink.SetOrdem(QStringLiteral("NOME,UF"));
    Reload();
    medtProc->setEditMask(QString());
    medtProc->setMaxLength(50);
    medtProc->setEnabled(true);
    medtProc->setFixedWidth(200);
    medtProc->show();
    medtProc->setFocus();
    medtUf->setText(QString());
    medtUf->show();
}

void TfrmCidadesCon::montaValores()
{
    // For the name search, SANTOS and SP become the values of NOME and UF; the code search gives a
    // single value.
    if (rbtnDesc->isChecked())
        Datalink.GetKeyParamsValues() = {medtProc->text().trimmed(), medtUf->text().trimmed()};
    else
        Datalink.GetKeyParamsValues() = {medtProc->fieldText().trimmed()};
}

void TfrmCidadesCon::medtProcChange()
{
    // An emptied search keeps the last filter.
    if (medtProc->fieldText().trimmed().isEmpty())
        return;
    montaValores();
    Reload();
}

void TfrmCidadesCon::medtProcEnter()
{
    // A code is enough by itself, but a name search also needs the state. With SANTOS typed and no
    // state, Enter in the name box moves to the state box; Enter there while it is still empty
    // just moves on. Once both are filled, the list reloads and the grid takes the focus.
    const bool completo = !medtProc->fieldText().trimmed().isEmpty()
        && (!rbtnDesc->isChecked() || !medtUf->text().trimmed().isEmpty());
    if (!completo) {
        if (rbtnDesc->isChecked() && focusWidget() == medtProc)
            medtUf->setFocus();
        else
            focusNextChild();
        return;
    }
    montaValores();
    Reload();
    rxdbgrdConsulta->setFocus();
}

void TfrmCidadesCon::bbtnOkRelClick()
{
    QString filtro;
    QVariantMap params;
    if (!FiltroFaixa(filtro, params))
        return;
    // The filter is joined straight to the FROM clause with no space added here. The three orders
    // follow the sequence of the labels given to MontaFaixa, so a change in one list needs the
    // same change in the other.
    ImprimeRelatorio(QStringLiteral(":/reports/CidadesCon.json"),
                     QStringLiteral("SELECT ID, CODIGO, NOME, UF, ID_UF FROM GE_CIDADES") + filtro
                         + OrdemRelatorio({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("UF, NOME")}),
                     params);
}
