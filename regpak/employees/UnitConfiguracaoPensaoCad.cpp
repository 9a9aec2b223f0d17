#include "employees/UnitConfiguracaoPensaoCad.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "Mensagens.h"
#include "companies/UnitCadastroAuxiliar.h"
#include "controls/DBControls.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmConfiguracaoPensaoCad, "Configuração de Pensão", Funcionarios);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

TfrmConfiguracaoPensaoCad::TfrmConfiguracaoPensaoCad(QWidget* parent) : TfrmPadraoCadCodigo(parent)
{
    setWindowTitle(s("Configuração de Pensão"));
    dbedtDescricao = DefineDescricao(s("DESCRICAO"), 30);
    DefineCodigo(s("CODIGO"), 3, QString(), s("Código"));
    DefineConsulta(ConsultaConfiguracaoPensao, dbedtDescricao, QStringLiteral("DESCRICAO"));
    dbedtCodigo->setFixedWidth(60);
    regra.exigeCodigo = true;
    regra.recusaZero = true;

    TMontador m(pnlCampos, nullptr, &tab);
    auto grupo = [this, &m](const char* nome, const char* titulo, const char* campo, const QStringList& itens,
                            const QStringList& valores) {
        auto* g = m.opcoes(nome, campo, s(titulo), itens, valores);
        layoutCampos()->addWidget(g);
        return g;
    };
    dbrgTipo = grupo("dbrgTipo", "Tipo", "TIPO", {s("&Valor fixo"), s("&Percentual"), s("Sobre o &líquido")},
                     {s("F"), s("P"), s("L")});

    auto* grpEventos = new QGroupBox(s("Eventos"), pnlCampos);
    auto* linhasEventos = new QFormLayout(grpEventos);
    layoutCampos()->addWidget(grpEventos);
    const std::array<std::tuple<const char*, const char*, const char*, int>, 4> definicoes{{
        {"cbedtEventoMensal", "Mensal", "EVENTO_MENSAL", 1700},
        {"cbedtEventoFerias", "Férias", "EVENTO_FERIAS", 1700},
        {"cbedtEvento13", "13º Salário", "EVENTO_13", 1750},
        {"cbedtEventoFeriasRescisao", "Férias Rescisão", "EVENTO_FERIAS_RESCISAO", 1700},
    }};
    for (size_t i = 0; i < eventos.size(); ++i) {
        const auto& [nome, rotulo, campo, sistema] = definicoes[i];
        TEventoPensao& e = eventos[i];
        e.codigo = new vcl::ComboEdit(grpEventos);
        e.codigo->setObjectName(s(nome));
        e.codigo->setMaxLength(4);
        e.codigo->setFixedWidth(70);
        e.codigo->setValidator(new QRegularExpressionValidator(QRegularExpression(s("\\d*")), e.codigo));
        e.descricao = new QLineEdit(grpEventos);
        e.descricao->setReadOnly(true);
        e.descricao->setFocusPolicy(Qt::NoFocus);
        e.campo = campo;
        e.sistema = sistema;
        auto* linha = new QHBoxLayout;
        linha->addWidget(e.codigo);
        linha->addWidget(e.descricao, 1);
        linhasEventos->addRow(s(rotulo), linha);
        connect(e.codigo, &vcl::MaskEdit::onExit, this, [this, i](QWidget* p) { eventoExit(eventos[i], p); });
        connect(e.codigo, &vcl::ComboEdit::buttonClicked, this, [this, i] {
            TEventoPensao& ev = eventos[i];
            ConsultaEventos({ev.codigo, ev.descricao, &tab.fieldByName(s(ev.campo))},
                            {s("CODIGO"), s("DESCRICAO"), s("ID")}, false, 1, pvConsulta, nullptr, nullptr);
        });
    }

    dbrgTipoCalculoCC = grupo("dbrgTipoCalculoCC", "Cálculo por Centro de Custo", "TIPO_CALCULO_CC",
                              {s("&Distribuído com base apenas no próprio centro custo"),
                               s("&Integral ou igual em todos Centro Custo"),
                               s("Distribuido com &base somada de todos os centro custo")},
                              {s("0"), s("1"), s("2")});

    Datalink.SetSQL(s("select codigo, descricao, tipo, evento_mensal, evento_ferias, evento_13, "
                      "evento_ferias_rescisao,TIPO_CALCULO_CC from fp_config_pensao"));
    Datalink.GetKeyParams() = QStringList{s("codigo")};
    Datalink.GetKeyParamsValues() = QStringList{QString()};
    DataSetProvider.setUpdateTable(s("FP_CONFIG_PENSAO"));
    DataSetProvider.setKeyFields(s("CODIGO"));
    resize(560, 520);
}

bool TfrmConfiguracaoPensaoCad::digitando() const
{
    return tab.state() == vcl::DataSetState::Insert || tab.state() == vcl::DataSetState::Edit;
}

void TfrmConfiguracaoPensaoCad::tabAfterInsert() { tab.fieldByName(s("TIPO")).setValue(s("F")); }

void TfrmConfiguracaoPensaoCad::FormShow()
{
    TfrmPadraoCadCodigo::FormShow();
    if (!emInclusao())
        mostraEventos();
}

bool TfrmConfiguracaoPensaoCad::ConsultaEscolha()
{
    return ConsultaConfiguracaoPensao({dbedtCodigo, dbedtDescricao}, {s("codigo"), s("descricao")}, true, 1, 0,
                                      nullptr, nullptr);
}

void TfrmConfiguracaoPensaoCad::CodigoCarregado() { mostraEventos(); }

void TfrmConfiguracaoPensaoCad::mostraEventos()
{
    limpaEventos();
    for (TEventoPensao& e : eventos) {
        vcl::Field& id = tab.fieldByName(s(e.campo));
        if (!id.isNull())
            ConsultaEventos({&id, e.codigo, e.descricao}, {s("ID"), s("CODIGO"), s("DESCRICAO")}, false, 1,
                            pvPreenche, nullptr, nullptr);
    }
}

void TfrmConfiguracaoPensaoCad::limpaEventos()
{
    for (TEventoPensao& e : eventos) {
        e.codigo->clear();
        e.descricao->clear();
    }
}

void TfrmConfiguracaoPensaoCad::eventoExit(TEventoPensao& evento, QWidget* proximo)
{
    if (!digitando() || proximo == bbtnCancela)
        return;
    vcl::Field& id = tab.fieldByName(s(evento.campo));
    const QString codigo = evento.codigo->text().trimmed();
    if (!codigo.isEmpty()) {
        evento.codigo->setText(Strzero(codigo, 4));
        if (ConsultaEventos({evento.codigo, evento.descricao, &id}, {s("CODIGO"), s("DESCRICAO"), s("ID")}, false, 1,
                            pvVerifica, nullptr, CadastroAuxiliarEventos))
            return;
    }
    evento.codigo->clear();
    evento.descricao->clear();
    id.clear();
}

bool TfrmConfiguracaoPensaoCad::bbtnOkClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (eventos[Mensal].codigo->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, s("Evento Mensal."), -1, eventos[Mensal].codigo);
    if (dbedtCodigo->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, s("código"), -1, dbedtCodigo);
    if (dbedtDescricao->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, s("descrição"), -1, dbedtDescricao);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return false;

    // Four different events, checked only once all four are given.
    auto codigo = [this](int i) { return eventos[size_t(i)].codigo->text().trimmed(); };
    if (digitando() && !codigo(Mensal).isEmpty() && !codigo(Ferias).isEmpty() && !codigo(Decimo).isEmpty()
        && !codigo(FeriasRescisao).isEmpty()) {
        for (int i = Mensal; i < FeriasRescisao; ++i) {
            for (int j = i + 1; j <= FeriasRescisao; ++j) {
                if (codigo(i) == codigo(j)) {
                    MsgAviso(s("Evento já existe nesta configuração."), this);
                    eventos[size_t(i)].codigo->setFocus();
                    return false;
                }
            }
        }
    }

    const bool salvo = Grava();
    if (salvo && emInclusao()) {
        dbedtCodigo->setFocus();
        limpaEventos();
    }
    return salvo;
}

bool TfrmConfiguracaoPensaoCad::GravaAntes(vcl::Transaction& gravacao)
{
    // The calculation finds these events through their system events; a link already there
    // (another configuration's) is kept as it is. Links are never removed here.
    for (const TEventoPensao& e : eventos) {
        const vcl::Field& id = tab.fieldByName(s(e.campo));
        if (id.isNull())
            continue;
        vcl::Query existe(gravacao, s("select IDEVENTO from FP_EVENTOS_SISTEMA_CONFIG "
                                      "where (IDEVENTOSISTEMA = :SISTEMA) and (IDEVENTO = :ID_EVENTO)"));
        existe.setParam(s("SISTEMA"), e.sistema);
        existe.setParam(s("ID_EVENTO"), id.asInt64());
        existe.open();
        const bool ha = existe.next();
        existe.close();
        if (ha)
            continue;
        vcl::Query insere(gravacao, s("insert into FP_EVENTOS_SISTEMA_CONFIG(IDEVENTOSISTEMA,IDEVENTO) "
                                      "values(:SISTEMA, :ID_EVENTO)"));
        insere.setParam(s("SISTEMA"), e.sistema);
        insere.setParam(s("ID_EVENTO"), id.asInt64());
        insere.execute();
    }
    return true;
}
