/*
 * Edits one F.P.A.S. code with its rates, a row of FP_FPAS. The percentages are checked twice by
 * the same function: at each field as it is typed, and again on OK against the values in the
 * record. The code of the other entities is padded with zeros on leaving its field and once more
 * on OK. Saving goes to the base class's Grava after the errors have been collected and shown
 * together.
 */
#include "companies/UnitFPASCad.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QRegularExpressionValidator>

#include "controls/DBControls.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmFPASCad, "Cadastro de F.P.A.S.", Empresas);

namespace {
constexpr int LarguraCodigoTerceiros = 4;

// Rates are percentages below 100; the exemption may be whole.
vcl::Currency TetoAliquota() { return vcl::Currency::fromScaled(9999, 2); }
// Kept apart from the rate limit because here 100.00 is a valid value, where a rate stops at
// 99.99.
vcl::Currency TetoIsencao() { return vcl::Currency::fromInt(100); }

// Returns an empty text when the value is accepted, otherwise the message to show. Both ends are
// included: 0.00 and 99.99 pass as a rate, -0.01 and 100.00 do not. The test is written with the
// less-than operator alone, as "not below zero and not above the limit".
QString RecusaPercentual(vcl::Currency v, vcl::Currency teto)
{
    if (!(v < vcl::Currency()) && !(teto < v))
        return QString();
    return QString::fromUtf8("O percentual vai de 0,00 a %1: \"%2\" não é aceito.").arg(teto.toBrazilian(2), v.toBrazilian(2));
}

// Puts controls that already exist into a titled box, one labelled row each. The builder created
// them for the fields panel, so they are moved to the box before the layout takes them.
QGroupBox* grupo(QWidget* pai, const QString& titulo, std::initializer_list<std::pair<QString, QWidget*>> linhas)
{
    auto* g = new QGroupBox(titulo, pai);
    auto* l = new QFormLayout(g);
    for (const auto& [rotulo, controle] : linhas) {
        controle->setParent(g);
        l->addRow(rotulo, controle);
    }
    return g;
}
}  // namespace

TfrmFPASCad::TfrmFPASCad(QWidget* parent) : TfrmPadraoCadCodigo(parent)
{
    setWindowTitle(QStringLiteral("Cadastro de F.P.A.S."));
    dbedtDescricao = DefineDescricao(QStringLiteral("DESCRICAO"), 35, QStringLiteral("Descrição "));
    DefineCodigo(QStringLiteral("CODIGO"), 6, QStringLiteral("999\\-999;0;_"), QStringLiteral("Código "));
    DefineConsulta(ConsultaFPAS);
    regra.exigeCodigo = true;
    regra.recusaZero = true;

    TMontador m(pnlCampos, nullptr, &tab);  // laid in the groups below
    dbePercentualEmpresa = Tamanho(m.numero("dbePercentualEmpresa", "PERC_EMPRES"), 6);
    dbeIsencaoFilantropia = Tamanho(m.numero("dbeIsencaoFilantropia", "ISENFILAN"), 6);
    // The width must be the one dbeCodigoTerceirosExit pads to, hence the shared constant.
    dbeCodigoTerceiros = m.digitos("dbeCodigoTerceiros", "COD_TERC", LarguraCodigoTerceiros);
    dbePercentualTerceiros = Tamanho(m.numero("dbePercentualTerceiros", "PERC_TERC"), 6);
    dbePercentualSAT = Tamanho(m.numero("dbePercentualSAT", "PERC_SAT"), 6);
    dbePercentualSADE = Tamanho(m.numero("dbePercentualSADE", "PERC_SADE"), 6);
    layoutCampos()->addWidget(grupo(pnlCampos, QStringLiteral(" Empresa "),
                                    {{QStringLiteral("Alíquota (%)"), dbePercentualEmpresa},
                                     {QStringLiteral("Isenção (%)"), dbeIsencaoFilantropia}}));
    layoutCampos()->addWidget(grupo(pnlCampos, QStringLiteral(" Outras Entidades "),
                                    {{QStringLiteral("Código"), dbeCodigoTerceiros},
                                     {QStringLiteral("Alíquota (%)"), dbePercentualTerceiros}}));
    layoutCampos()->addWidget(
        grupo(pnlCampos, QStringLiteral(" SAT "), {{QStringLiteral("Alíquota (%)"), dbePercentualSAT}}));
    layoutCampos()->addWidget(
        grupo(pnlCampos, QStringLiteral("S.A.D.E."), {{QStringLiteral("Alíquota (%)"), dbePercentualSADE}}));
    // each rate refused at its field, its range said
    const std::pair<vcl::DBCurrencyEdit*, vcl::Currency> taxas[] = {
        {dbePercentualEmpresa, TetoAliquota()}, {dbeIsencaoFilantropia, TetoIsencao()}, {dbePercentualTerceiros, TetoAliquota()},
        {dbePercentualSAT, TetoAliquota()},     {dbePercentualSADE, TetoAliquota()}};
    // Each check keeps its own copy of the limit, since the taxas array is gone once the
    // constructor ends.
    for (const auto& taxa : taxas)
        taxa.first->setValueCheck([teto = taxa.second](vcl::Currency v) { return RecusaPercentual(v, teto); });
    connect(dbeCodigoTerceiros, &vcl::MaskEdit::onExit, this, [this](QWidget*) { dbeCodigoTerceirosExit(); });

    Datalink.SetSQL(QStringLiteral("select codigo, descricao, perc_empres, cod_terc, perc_terc, perc_sat, isenfilan, "
                                   "perc_sade from fp_fpas"));
    Datalink.GetKeyParams() = QStringList{QStringLiteral("codigo")};
    Datalink.GetKeyParamsValues() = QStringList{QString()};
    DataSetProvider.setUpdateTable(QStringLiteral("FP_FPAS"));
    DataSetProvider.setKeyFields(QStringLiteral("CODIGO"));
    resize(420, 420);
}

// Pads the code to four digits: 15 becomes 0015. An empty code stays empty, and a code already
// padded is not written again, which leaves the record unmodified. The new text goes through the
// bound field, so that the record holds it as well as the screen; without a field nothing happens.
void TfrmFPASCad::dbeCodigoTerceirosExit()
{
    const QString codigo = dbeCodigoTerceiros->text().trimmed();
    if (!codigo.isEmpty() && codigo != Strzero(codigo, LarguraCodigoTerceiros))
        if (vcl::Field* campo = dbeCodigoTerceiros->link()->field())
            campo->setText(Strzero(codigo, LarguraCodigoTerceiros));
}

// Collects the problems first and shows them in one go, each tied to the control it concerns.
// Nothing is saved while one remains.
bool TfrmFPASCad::bbtnOkClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (TiraMask(dbedtCodigo->text()).trimmed().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Código."), -1, dbedtCodigo);
    if (dbedtDescricao->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Descrição."), -1, dbedtDescricao);
    // OK can be reached while the code edit still has the focus, so the padding is repeated here.
    dbeCodigoTerceirosExit();

    const vcl::Currency maximo = TetoAliquota();
    const vcl::Currency cem = TetoIsencao();
    // One row per percentage: the column to read, its limit, the name used in the message and the
    // control to point at.
    struct Limite {
        const char* campo;
        vcl::Currency teto;
        const char* rotulo;
        QWidget* controle;
    };
    const Limite limites[] = {
        {"PERC_EMPRES", maximo, "Alíquota empresa", dbePercentualEmpresa},
        {"ISENFILAN", cem, "Isenção", dbeIsencaoFilantropia},
        {"PERC_TERC", maximo, "Alíquota outras entidades", dbePercentualTerceiros},
        {"PERC_SAT", maximo, "Alíquota SAT", dbePercentualSAT},
        {"PERC_SADE", maximo, "Alíquota SADE", dbePercentualSADE},
    };
    for (const Limite& l : limites) {
        // Reads the record and not the edit, so a value that did not come through typing is
        // checked too. An exemption of 100.00 passes, while a SAT rate of 100.00 is reported with
        // the range 0,00 to 99,99.
        const vcl::Currency valor = tab.fieldByName(QString::fromLatin1(l.campo)).asCurrency();
        if (!RecusaPercentual(valor, l.teto).isEmpty())
            SetaErroBotaoOk(erros, QString::fromUtf8("%1 (de 0,00 a %2).").arg(QString::fromUtf8(l.rotulo), l.teto.toBrazilian(2)),
                            -1, l.controle);
    }
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return false;

    // Set after the checks, so that a refused save leaves the field blank on screen; a blank code
    // is stored as 0.
    if (tab.fieldByName(QStringLiteral("COD_TERC")).asString().trimmed().isEmpty())
        tab.fieldByName(QStringLiteral("COD_TERC")).setValue(QStringLiteral("0"));
    return Grava();
}
