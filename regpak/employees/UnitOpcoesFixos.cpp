/*
 * Builds the option controls of a fixed event and moves their values in two ways. With a record
 * set the controls are bound to its columns and the row holds the values; without one they are
 * plain and hold the values themselves. Each control carries its column name in the property
 * "coluna", and each group its stored codes in "valores", so Valores() needs no table of its own.
 * The record set decides the binding, while Uso decides captions, object names and whether rg13
 * exists. Plain controls are set by Reinicia() and read by Valores(); a new bound row gets its
 * first values from ValoresIniciais().
 */
#include "employees/UnitOpcoesFixos.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenu>

#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "dataset/RecordSet.h"
#include "forms/UnitMontador.h"

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }

// Column name first, then the caption, which also ends the object name. The position is the index
// into chkMeses.
const char* const Meses[12][2] = {{"JANEIRO", "Jan"}, {"FEVEREIRO", "Fev"}, {"MARCO", "Mar"},   {"ABRIL", "Abr"},
                                  {"MAIO", "Mai"},    {"JUNHO", "Jun"},     {"JULHO", "Jul"},   {"AGOSTO", "Ago"},
                                  {"SETEMBRO", "Set"}, {"OUTUBRO", "Out"},  {"NOVEMBRO", "Nov"}, {"DEZEMBRO", "Dez"}};
// The columns that start at "0". ZERA_LANCAMENTO, CALC_ADIANTAMENTO and the months hold letters,
// so ValoresIniciais sets them apart.
const char* const OpcoesZero[] = {"CALC_MENSAL_ADMISSAO", "CALC_MENSAL_MESFERIAS", "CALC_MENSAL_AFASTAMENTO",
                                  "CALC_RESCISAO", "CALC_13", "TIPO_CALC_13_SALARIO", "TIPO_CALC_13_INDENIZADO",
                                  "TIPO_CALC_FERIAS", "TIPO_CALC_FERIAS_RESCISAO", "TIPO_CALC_AVISO_INDENIZADO"};
}  // namespace

TOpcoesFixos::TOpcoesFixos(QWidget* pai, QBoxLayout* linhaValores, QBoxLayout* layout, vcl::RecordSet* tab, Uso uso) : m_tab(tab)
{
    const bool lote = uso == Uso::Lote;
    // The two lists run in parallel: the item at a position is stored as the value at the same
    // position, so "Integral", at index 1 of tipos, is kept as "1". An item added to one list
    // needs its value in the other.
    auto radio = [tab](QWidget* dono, const char* nome, const char* titulo, const char* campo, const QStringList& itens,
                       const QStringList& valores) {
        // Unbound, a plain group: the data-aware one would show its missing field as no choice.
        vcl::RadioGroup* r;
        if (tab) {
            r = TMontador(dono, nullptr, tab).opcoes(nome, campo, s(titulo), itens, valores);
        } else {
            r = new vcl::RadioGroup(dono);
            r->setObjectName(s(nome));
            r->setTitle(s(titulo));
            r->setItems(itens);
        }
        // Set in both modes; without these properties Valores() could not tell which column a
        // group stands for.
        r->setProperty("coluna", s(campo));
        r->setProperty("valores", valores);
        return r;
    };
    const QStringList tipos{s("Não"), s("Integral"), s("Proporcional")};
    const QStringList medias{s("Não"), s("Integral"), s("Média")};
    const QStringList zeroUmDois{s("0"), s("1"), s("2")};

    // The bulk form puts "Não" first, the edit form "Sim". The values are swapped along with the
    // items, so the stored letter is right in both, and index 0 means "N" only in the bulk form,
    // where Reinicia() counts on it.
    rgZerarValor = lote ? radio(pai, "rgZerarValor", " Zerar Valor ", "ZERA_LANCAMENTO", {s("Não"), s("Sim")}, {s("N"), s("S")})
                        : radio(pai, "dbrgZerarValor", " Zerar Valor ", "ZERA_LANCAMENTO", {s("Sim"), s("Não")}, {s("S"), s("N")});
    linhaValores->addWidget(rgZerarValor);

    auto* grpMensal = new QGroupBox(s(" Cálculo mensal "), pai);
    auto* mensal = new QVBoxLayout(grpMensal);
    auto* grpMeses = new QGroupBox(s(" Meses de Incidência "), grpMensal);
    auto* meses = new QHBoxLayout(grpMeses);
    for (int m = 0; m < 12; ++m) {
        QCheckBox* k;
        if (tab) {
            k = TMontador(grpMeses, nullptr, tab).caixa(nullptr, s(Meses[m][0]), s(Meses[m][1]));
        } else {
            k = new QCheckBox(s(Meses[m][1]), grpMeses);
        }
        k->setObjectName((lote ? s("chk") : s("dbcb")) + s(Meses[m][1]));
        k->setProperty("coluna", s(Meses[m][0]));
        chkMeses[size_t(m)] = k;
        meses->addWidget(k);
    }
    auto* popup = new QMenu(grpMeses);
    // The actions keep a pointer to this object but live as long as grpMeses. The object must
    // therefore stay alive, and at the same address, while the menu can be used.
    popup->addAction(s("&Marcar Todos"), grpMeses, [this] { MarcaMeses(true); });
    popup->addAction(s("&Desmarcar todos"), grpMeses, [this] { MarcaMeses(false); });
    // The signal connected below is sent only under this policy. Its point is relative to the
    // group, so it is mapped to the screen before the menu opens.
    grpMeses->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(grpMeses, &QWidget::customContextMenuRequested, grpMeses,
                     [popup, grpMeses](const QPoint& p) { popup->popup(grpMeses->mapToGlobal(p)); });
    mensal->addWidget(grpMeses);
    auto* grpOcorrencias = new QGroupBox(s(" Tipos de ocorrência "), grpMensal);
    auto* ocorrencias = new QHBoxLayout(grpOcorrencias);
    rgAdmissao = radio(grpOcorrencias, "rgAdmissao", " Admissão ", "CALC_MENSAL_ADMISSAO", tipos, zeroUmDois);
    rgMesFerias = radio(grpOcorrencias, "rgMesFerias", " Mês das férias ", "CALC_MENSAL_MESFERIAS", tipos, zeroUmDois);
    rgAfastamento = radio(grpOcorrencias, "rgAfastamento", lote ? " Com afastam. " : " Com afastamento  ",
                          "CALC_MENSAL_AFASTAMENTO", tipos, zeroUmDois);
    for (auto* r : {rgAdmissao, rgMesFerias, rgAfastamento})
        ocorrencias->addWidget(r);
    mensal->addWidget(grpOcorrencias);
    layout->addWidget(grpMensal);

    auto* grpOutros = new QGroupBox(s(" Outros Pagamentos "), pai);
    auto* outros = new QHBoxLayout(grpOutros);
    rgAdiantamento = radio(grpOutros, "rgAdiantamento", lote ? " Adiantamento " : "Adiantamento ", "CALC_ADIANTAMENTO",
                           {s("Não"), s("Sim")}, {s("N"), s("S")});
    rgRescisao = radio(grpOutros, "rgRescisao", lote ? " Rescisão " : "Mês da Rescisão ", "CALC_RESCISAO", tipos, zeroUmDois);
    outros->addWidget(rgAdiantamento);
    outros->addWidget(rgRescisao);
    // In the bulk form rg13 stays null, so code that goes through the groups has to test it.
    if (!lote) {
        rg13 = radio(grpOutros, "rg13", "13° Salário ", "CALC_13", tipos, zeroUmDois);
        outros->addWidget(rg13);
    }
    layout->addWidget(grpOutros);

    auto* grpMedias = new QGroupBox(s(" Médias "), pai);
    auto* linhaMedias = new QHBoxLayout(grpMedias);
    rgMedia13 = radio(grpMedias, "rgMedia13", " 13º Salário ", "TIPO_CALC_13_SALARIO", medias, zeroUmDois);
    rgMedia13Indenizado = radio(grpMedias, "rgMedia13Indenizado", " 13º Indeniz. ", "TIPO_CALC_13_INDENIZADO", medias, zeroUmDois);
    rgMediaFerias = radio(grpMedias, "rgMediaFerias", " Férias ", "TIPO_CALC_FERIAS", medias, zeroUmDois);
    rgMediaFeriasRescisao = radio(grpMedias, "rgMediaFeriasRescisao", lote ? " Férias Rescisão " : " Férias Resc. ",
                                  "TIPO_CALC_FERIAS_RESCISAO", medias, zeroUmDois);
    rgMediaAviso = radio(grpMedias, "rgMediaAviso", lote ? " Aviso Indeniz. " : " Aviso Indeniz.",
                         "TIPO_CALC_AVISO_INDENIZADO", medias, zeroUmDois);
    for (auto* r : {rgMedia13, rgMedia13Indenizado, rgMediaFerias, rgMediaFeriasRescisao, rgMediaAviso})
        linhaMedias->addWidget(r);
    layout->addWidget(grpMedias);
}

std::vector<vcl::RadioGroup*> TOpcoesFixos::grupos() const
{
    // Reinicia() and Valores() both go through this list; a group added to the form but not here
    // would be neither reset nor read.
    std::vector<vcl::RadioGroup*> g{rgZerarValor, rgAdmissao, rgMesFerias, rgAfastamento, rgAdiantamento, rgRescisao,
                                      rgMedia13, rgMedia13Indenizado, rgMediaFerias, rgMediaFeriasRescisao, rgMediaAviso};
    if (rg13)
        g.push_back(rg13);
    return g;
}

void TOpcoesFixos::MarcaMeses(bool marcar)
{
    // Plain boxes hold the state, so they are ticked directly. When bound, the columns are written
    // instead, so the change belongs to the row and is posted or cancelled with it.
    if (!m_tab) {
        for (auto* k : chkMeses)
            k->setChecked(marcar);
        return;
    }
    if (m_tab->state() != vcl::DataSetState::Insert && m_tab->state() != vcl::DataSetState::Edit)
        return;
    for (const auto& mes : Meses)
        m_tab->fieldByName(s(mes[0])).setValue(marcar ? s("S") : s("N"));
}

void TOpcoesFixos::Reinicia()
{
    // For the bulk form this gives the same start as ValoresIniciais(): "N" for both letter
    // options, "0" for the numbered ones and "S" for the months.
    for (auto* r : grupos())
        r->setItemIndex(0);
    for (auto* k : chkMeses)
        k->setChecked(true);
}

QVariantMap TOpcoesFixos::Valores() const
{
    QVariantMap v;
    // A group with no choice has index -1, for which value() gives an empty string: its column is
    // still in the map, but blank. The bulk form yields 23 entries, 11 groups and 12 months; rg13
    // makes the 24th.
    for (auto* r : grupos())
        v.insert(r->property("coluna").toString(), r->property("valores").toStringList().value(r->itemIndex()));
    for (auto* k : chkMeses)
        v.insert(k->property("coluna").toString(), k->isChecked() ? s("S") : s("N"));
    return v;
}

void TOpcoesFixos::ValoresIniciais(vcl::RecordSet& tab)
{
    tab.fieldByName(s("ZERA_LANCAMENTO")).setValue(s("N"));
    for (const auto& mes : Meses)
        tab.fieldByName(s(mes[0])).setValue(s("S"));
    for (const char* campo : OpcoesZero)
        tab.fieldByName(s(campo)).setValue(s("0"));
    tab.fieldByName(s("CALC_ADIANTAMENTO")).setValue(s("N"));
}

std::pair<vcl::ComboEdit*, vcl::MaskEdit*> TOpcoesFixos::CampoEvento(QWidget* pai, QFormLayout* layout)
{
    // Only the widgets are made here, as children of pai; the button, the exit check and the
    // filling of the description are for the caller to connect.
    auto* codigo = new vcl::ComboEdit(pai);
    codigo->setObjectName(s("cbCodigoEvento"));
    codigo->setEditMask(s("9999;0;_"));
    codigo->setFixedWidth(80);
    auto* descricao = new vcl::MaskEdit(pai);
    descricao->setObjectName(s("edtDescricaoEvento"));
    descricao->setReadOnly(true);
    // The description only shows a result, so Tab and the mouse pass over it.
    descricao->setFocusPolicy(Qt::NoFocus);
    auto* linha = new QHBoxLayout;
    linha->addWidget(codigo);
    linha->addWidget(descricao, 1);
    layout->addRow(s("Código  Evento"), linha);
    return {codigo, descricao};
}
