#include "payroll/UnitRelatorioSindicais.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "core/UnitTrataErros.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioSindicais, "Sindicais", Relatorios);

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }

// The columns the contributions are summed over.
const QStringList Colunas{"id_empresas", "cod_emp",   "nome_red_emp", "grupo",       "desc_gruposeventos", "cod_func",
                          "nome_red",    "cod_sind",  "sindicato",    "id_sind",     "data_ref",           "c_custo",
                          "nom_centro",  "id_centro_custo", "salario_base", "cargo_func"};

QString colunas()
{
    QStringList c;
    for (const QString& n : Colunas)
        c << QStringLiteral("procuraeventosmovimento.") + n;
    return c.join(QStringLiteral(", "));
}
}  // namespace

TfrmRelatorioSindicais::TfrmRelatorioSindicais(QWidget* parent)
    : TfrmRelatorioMovimento(s("Sindicais"), {QStringLiteral("ORDEM_SIND")}, parent, false)
{
    DefineOpcao(tabRelatorio, "ORDEM_SIND", QStringLiteral("C"));
    // every person of the companies and every payment kind; the order is the union box's
    gbFuncionarios->hide();
    gbTipoPgto->hide();
    lblOrdem->hide();
    cbOrdem->hide();
    grupo(s(" Grupos de Eventos "), [this](TMontador& m) {
        ComboEditSelecaoGruposEventos = SomenteLeitura(m.codigo("ComboEditSelecaoGruposEventos", QString()));
        m.poe(ComboEditSelecaoGruposEventos, 1);
    });
    grupo(s(" Sindicatos "), [this](TMontador& m) {
        ComboEditSelecaoSindicatos = SomenteLeitura(m.codigo("ComboEditSelecaoSindicatos", QString()));
        m.poe(ComboEditSelecaoSindicatos, 1);
        ComboBoxOrdem = m.combo("ComboBoxOrdem", "ORDEM_SIND", {s("Alfabética"), s("Código ")}, {"A", "C"});
        m.poe(s(" Ordem "), ComboBoxOrdem);
    });
    for (vcl::ComboEdit* c : {ComboEditSelecaoGruposEventos, ComboEditSelecaoSindicatos})
        c->installEventFilter(this);
    connect(ComboEditSelecaoSindicatos, &vcl::ComboEdit::buttonClicked, this,
            Protegido(this, [this] { ComboEditSelecaoSindicatosButtonClick(); }));
    connect(ComboEditSelecaoGruposEventos, &vcl::ComboEdit::buttonClicked, this,
            Protegido(this, [this] { ComboEditSelecaoGruposEventosButtonClick(); }));
}

bool TfrmRelatorioSindicais::eventFilter(QObject* objeto, QEvent* evento)
{
    // a double click or the space bar opens the selector's dialog, as its button does
    auto* selecao = qobject_cast<vcl::ComboEdit*>(objeto);
    const bool abre = evento->type() == QEvent::MouseButtonDblClick
                      || (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Space);
    if (selecao && abre) {
        selecao->clickButton();
        return true;
    }
    return TfrmRelatorioMovimento::eventFilter(objeto, evento);
}

void TfrmRelatorioSindicais::seleciona(TfrmPadraoSelecaoDlgAux& d, const QString& sql, std::vector<QVariantMap>& escolhidos)
{
    if (EmpresasClientDataSet.empty()) {
        MsgInformacao(s("Selecione uma empresa válida."), this);
        return;
    }
    d.SQL = sql;
    for (const QVariantMap& l : escolhidos)
        d.Marcados << l.value(QStringLiteral("ID")).toString();
    if (d.exec() != QDialog::Accepted)
        return;  // cancel keeps the choice as it was
    escolhidos = d.Escolhidos();
    mostraEscolhas();
}

void TfrmRelatorioSindicais::ComboEditSelecaoSindicatosButtonClick()
{
    TfrmPadraoSelecaoSindicatosDlgAux d(this);
    // the employees' unions only
    seleciona(d,
              s("select fp_sindicatos.id, fp_sindicatos.codigo as COD_SINDICATOS, fp_sindicatos.nome as NOM_SINDICATOS,"
                " fp_sindicatos.tipo from fp_sindicatos where fp_sindicatos.tipo = 'F'"
                " order by fp_sindicatos.codigo, fp_sindicatos.nome"),
              SindicatosClientDataSet);
}

void TfrmRelatorioSindicais::ComboEditSelecaoGruposEventosButtonClick()
{
    TfrmPadraoSelecaoGruposEventosDlgAux d(this);
    seleciona(d,
              s("select fp_eventos_grupos.id, fp_eventos_grupos.codigo as COD_GRUPOSEVENTOS,"
                " fp_eventos_grupos.descricao as DESC_GRUPOSEVENTOS from fp_eventos_grupos"
                " order by fp_eventos_grupos.codigo, fp_eventos_grupos.descricao"),
              GruposEventosClientDataSet);
}

void TfrmRelatorioSindicais::mostraEscolhas()
{
    ComboEditSelecaoSindicatos->setText(
        TextoSelecionados(qsizetype(SindicatosClientDataSet.size()), s(" Sindicatos selecionado"), s(" Sindicatos selecionados")));
    ComboEditSelecaoGruposEventos->setText(TextoSelecionados(qsizetype(GruposEventosClientDataSet.size()),
                                                             s(" Grupo Evento selecionado"), s(" Grupos Eventos selecionados")));
}

void TfrmRelatorioSindicais::odTreeComboBoxEmpresasFilasChange()
{
    SindicatosClientDataSet.clear();
    GruposEventosClientDataSet.clear();
    mostraEscolhas();
    TfrmRelatorioMovimento::odTreeComboBoxEmpresasFilasChange();
}

bool TfrmRelatorioSindicais::SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& d)
{
    if (!TemEmpresa())
        return false;
    TfrmRelatorioMovimento::SelecaoCentroCustoLoadParams(d);
    d.Pagamentos = QStringLiteral("1089|1090|1091|1092|1093|1094|1095|1096|");
    return true;
}

void TfrmRelatorioSindicais::Valida(TErrosBotaoOk& erros)
{
    TfrmRelatorioMovimento::Valida(erros);
    if (SindicatosClientDataSet.empty())
        SetaErroBotaoOk(erros, s("Sindicatos."), -1, ComboEditSelecaoSindicatos);
    if (GruposEventosClientDataSet.empty())
        SetaErroBotaoOk(erros, s("Grupos de Eventos."), -1, ComboEditSelecaoGruposEventos);
}

QString TfrmRelatorioSindicais::Select() const
{
    return QStringLiteral("select ") + colunas()
           + QStringLiteral(", sum(procuraeventosmovimento.valor) as CONTRIBUICAO"
                            " from procuraeventosmovimento(:DATA_INI, :DATA_FIM)");
}

TSQLCondicoes TfrmRelatorioSindicais::Condicoes() const
{
    const QString id = QStringLiteral("ID");
    TSQLCondicoes c = CondicaoEmpresas(QStringLiteral("procuraeventosmovimento.id_empresas"));
    c.e(CondicaoLista(QStringLiteral("procuraeventosmovimento.grupo"), QStringLiteral("GRUPOS"),
                      Ids(GruposEventosClientDataSet, id)));
    c.e(CondicaoLista(QStringLiteral("procuraeventosmovimento.id_sind"), QStringLiteral("SINDICATOS"),
                      Ids(SindicatosClientDataSet, id)));
    c.e(CondicaoCentros(QStringLiteral("procuraeventosmovimento.id_centro_custo")));
    return c;
}

QString TfrmRelatorioSindicais::Agrupamento() const { return QStringLiteral(" group by ") + colunas(); }

QString TfrmRelatorioSindicais::Ordem() const
{
    return QStringLiteral("procuraeventosmovimento.cod_emp, procuraeventosmovimento.grupo, procuraeventosmovimento.cod_sind")
           + (ordenaCC() ? QStringLiteral(", procuraeventosmovimento.c_custo nulls first") : QString())
           + (valorOpcao("ORDEM_SIND") == QLatin1String("A")
                  ? QStringLiteral(", procuraeventosmovimento.nome_red, procuraeventosmovimento.cod_func")
                  : QStringLiteral(", procuraeventosmovimento.cod_func"));
}

QString TfrmRelatorioSindicais::Modelo() const { return QStringLiteral(":/reports/RelatorioSindicais.json"); }
