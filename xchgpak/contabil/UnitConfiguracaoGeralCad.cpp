#include "contabil/UnitConfiguracaoGeralCad.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "dbf/UnitTabelaDBF.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitCodigosConsulta.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmConfiguracaoGeralCad, "Configuração Geral", Arquivos);

namespace {
QString c(const char* texto) { return QString::fromUtf8(texto); }

const char* const Indisponivel = "Descrição do Histórico indisponível!!";

// One side of the accounts: " Débito " or " Crédito ", its four edits on one row.
struct TLado {
    vcl::DBEdit* normal;
    vcl::DBEdit* acesso;
    vcl::DBEdit* auxiliar;
    vcl::DBEdit* outras;
};

TLado ladoContas(QWidget* pai, QVBoxLayout* destino, vcl::RecordSet* tab, const char* titulo, const char* prefixo,
                 const char* colunas)
{
    auto* grupo = new QGroupBox(c(titulo), pai);
    auto* grade = new QGridLayout(grupo);
    TMontador m(grupo, grade, tab);
    const QString p = QString::fromLatin1(prefixo);
    const QString col = QString::fromLatin1(colunas);
    const auto nome = [&](const char* parte) { return (p + QString::fromLatin1(parte)).toLatin1(); };
    const QByteArray nNormal = nome("Normal"), nAcesso = nome("Acesso"), nAuxiliar = nome("Auxiliar"),
                     nOutras = nome("Outras");
    TLado lado{Largura(m.digitos(nNormal.constData(), col + c("_NORMAL"), 19), 170),
               Largura(m.digitos(nAcesso.constData(), col + c("_RED_ACESSO"), 3), 45),
               Largura(m.digitos(nAuxiliar.constData(), col + c("_RED_AUXILIAR"), 5), 65),
               Largura(m.digitos(nOutras.constData(), col + c("_OUTRAS"), 19), 170)};
    m.poe(c("Normal"), lado.normal);
    m.poe(c("Reduzido"), lado.acesso);
    m.poe(lado.auxiliar, 1);
    m.poe(c("Outras"), lado.outras);
    grade->setColumnStretch(grade->columnCount(), 1);
    destino->addWidget(grupo);
    return lado;
}

bool dado(const QLineEdit* e) { return !e->text().trimmed().isEmpty(); }
bool iguais(const QLineEdit* a, const QLineEdit* b)
{
    return a->text().trimmed().compare(b->text().trimmed(), Qt::CaseInsensitive) == 0;
}
}  // namespace

QString TfrmConfiguracaoGeralCad::SqlPadrao()
{
    return c("select fp_intctb_config_geral.id_evento, fp_intctb_config_geral.deb_normal, "
             "fp_intctb_config_geral.deb_red_acesso, fp_intctb_config_geral.deb_red_auxiliar, "
             "fp_intctb_config_geral.deb_outras, fp_intctb_config_geral.cred_normal, "
             "fp_intctb_config_geral.cred_red_acesso, fp_intctb_config_geral.cred_red_auxiliar, "
             "fp_intctb_config_geral.cred_outras, fp_intctb_config_geral.cod_historico, "
             "fp_intctb_config_geral.complemento from fp_intctb_config_geral "
             "where fp_intctb_config_geral.id_evento = :id_evento");
}

TfrmConfiguracaoGeralCad::TfrmConfiguracaoGeralCad(QWidget* parent) : TfrmPadraoCad(parent)
{
    setWindowTitle(c("Configuração Geral "));
    // One mapping, then back to the list.
    bFechaAposIncluir = true;
    Datalink.SetSQL(SqlPadrao());
    Datalink.GetKeyParams() = QStringList{c("id_evento")};
    Datalink.GetKeyParamsValues() = QStringList{QString()};
    DataSetProvider.setUpdateTable(c("FP_INTCTB_CONFIG_GERAL"));
    DataSetProvider.setKeyFields(c("ID_EVENTO"));
    // The key is the event: written as any column, no generator.
    DataSetProvider.setFieldFlags(c("ID_EVENTO"), {.inUpdate = true, .inWhere = true, .inKey = true});

    auto* evento = new QGridLayout;
    layoutCampos()->addLayout(evento);
    TMontador m(pnlCampos, evento, &tab);
    dbedtCodigo = Dica(m.codigo("dbedtCodigo", c("9999;0;_"), &edtDescricao, "edtDescricao"),
                       c("Evento|Código do evento. F2 - Consulta."));
    Largura(dbedtCodigo, 70);
    m.poeCodigo(c("Evento"), dbedtCodigo, edtDescricao);
    evento->setColumnStretch(2, 1);

    const TLado debito = ladoContas(pnlCampos, layoutCampos(), &tab, " Débito ", "edtDeb", "DEB");
    const TLado credito = ladoContas(pnlCampos, layoutCampos(), &tab, " Crédito ", "edtCred", "CRED");
    edtDebNormal = debito.normal;
    edtDebAcesso = debito.acesso;
    edtDebAuxiliar = debito.auxiliar;
    edtDebOutras = debito.outras;
    edtCredNormal = credito.normal;
    edtCredAcesso = credito.acesso;
    edtCredAuxiliar = credito.auxiliar;
    edtCredOutras = credito.outras;

    auto* historico = new QGroupBox(c(" Histórico Padrão "), pnlCampos);
    auto* gradeHistorico = new QGridLayout(historico);
    TMontador h(historico, gradeHistorico, &tab);
    cbCodigoHistorico = Largura(h.chave("cbCodigoHistorico", c("COD_HISTORICO"), QString()), 80);
    cbCodigoHistorico->setValidator(new QRegularExpressionValidator(QRegularExpression(c("\\d{0,5}")), cbCodigoHistorico));
    edtDescricaoHistorico = h.descricao("edtDescricaoHistorico");
    h.poe(c("Código"), cbCodigoHistorico);
    h.poe(c("Descrição "), edtDescricaoHistorico);
    h.quebra();
    meComplemento = Tamanho(h.memo("meComplemento", c("COMPLEMENTO"), 48), 106);
    h.poe(c("Complemento "), meComplemento, 3);
    gradeHistorico->setColumnStretch(3, 1);
    layoutCampos()->addWidget(historico);
    layoutCampos()->addStretch(1);

    m_codigos = new TCodigosConsulta(this, IBTransaction, bbtnCancela);
    TCodigoConsulta eventos;
    eventos.edit = dbedtCodigo;
    eventos.descricao = edtDescricao;
    eventos.dataSet = &tab;
    eventos.campoId = c("ID_EVENTO");
    eventos.colunaDescricao = c("DESCRICAO");
    eventos.consulta = ConsultaDoCodigo(ConsultaEventos);
    eventos.verificado = [this] { eventoVerificado(); };
    eventos.naoEncontrado = [this] { dbedtCodigo->setFocus(); };
    m_codigos->Adiciona(eventos);
    connect(cbCodigoHistorico, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { historicoSaiu(p); });
    connect(cbCodigoHistorico, &vcl::ComboEdit::buttonClicked, this, [this] {
        if (m_campoAtivo && tab.isActive()
            && ConsultaHistPadrao(m_tabAuxCGHP, {cbCodigoHistorico, edtDescricaoHistorico}))
            meComplemento->setFocus();
    });
    resize(660, 400);
}

void TfrmConfiguracaoGeralCad::FormShow()
{
    TfrmPadraoCad::FormShow();
    m_tabAuxCGHP.clear();
    mostraMapeamento();
}

// Shows the record the form is on: a new one to be typed from its event, or a stored one.
void TfrmConfiguracaoGeralCad::mostraMapeamento()
{
    verificaParametro();
    const bool novo = registroNovo();
    dbedtCodigo->setEnabled(novo);
    if (novo) {
        dbedtCodigo->clear();
        edtDescricao->clear();
        dbedtCodigo->setFocus();
        return;
    }
    m_codigos->PreencheTodos();
    preencheDescHistorico();
    edtDebNormal->setFocus();
}

void TfrmConfiguracaoGeralCad::verificaParametro()
{
    const QVariant pasta = vcl::selectValue(
        IBTransaction, c("select first 1 fp_parametro_valores.valor from fp_parametro_valores "
                         "where (fp_parametro_valores.id_parametro = 430) and (fp_parametro_valores.valor is not null "
                         "and fp_parametro_valores.valor <> '')"));
    m_tabAuxCGHP = pasta.isNull() ? QString() : CaminhoContabil(pasta.toString(), {c("Cghp.dbf")});
    TTabelaDBF historicos;
    m_campoAtivo = !pasta.isNull() && QFileInfo(QFileInfo(m_tabAuxCGHP).path()).isDir() && historicos.Abre(m_tabAuxCGHP);
    cbCodigoHistorico->setButtonVisible(m_campoAtivo);
    if (!m_campoAtivo) {
        edtDescricaoHistorico->setText(c(Indisponivel));
        return;
    }
    if (registroNovo()) {
        tab.fieldByName(c("COD_HISTORICO")).clear();
        edtDescricaoHistorico->clear();
        cbCodigoHistorico->setEnabled(true);
    }
}

void TfrmConfiguracaoGeralCad::preencheDescHistorico()
{
    const QString codigo = cbCodigoHistorico->text().trimmed();
    if (codigo.isEmpty()) {
        edtDescricaoHistorico->setText(m_campoAtivo ? QString() : c(Indisponivel));
        return;
    }
    const std::optional<QString> nome = m_campoAtivo ? NomeHistPadrao(m_tabAuxCGHP, codigo) : std::nullopt;
    edtDescricaoHistorico->setText(nome ? *nome : c(Indisponivel));
}

void TfrmConfiguracaoGeralCad::eventoVerificado()
{
    // An event already mapped: its mapping is what is being typed.
    if (registroNovo() && ConsultaConfiguracaoGeral(Datalink, tab.fieldByName(c("ID_EVENTO")).asInt64())) {
        AtualizaModo();
        mostraMapeamento();
    }
}

void TfrmConfiguracaoGeralCad::historicoSaiu(QWidget* proximo)
{
    if (proximo == bbtnCancela || !tab.isActive())
        return;
    const QString codigo = cbCodigoHistorico->text().trimmed();
    if (!codigo.isEmpty())
        tab.fieldByName(c("COD_HISTORICO")).setValue(Strzero(codigo, 5));
    preencheDescHistorico();
}

std::pair<QString, QWidget*> TfrmConfiguracaoGeralCad::regraQuebrada() const
{
    const bool contas = dado(edtDebNormal) || dado(edtCredNormal) || dado(edtDebAcesso) || dado(edtCredAcesso)
                        || dado(edtDebAuxiliar) || dado(edtCredAuxiliar) || dado(edtDebOutras) || dado(edtCredOutras);
    if (!contas)
        return {c("Informe pelo menos um conjunto de contas !"), edtDebNormal};
    if (dado(edtDebNormal) && !dado(edtCredNormal))
        return {c("Informe a conta Crédito Normal !"), edtCredNormal};
    if (dado(edtCredNormal) && !dado(edtDebNormal))
        return {c("Informe a conta Débito Normal !"), edtDebNormal};
    if (dado(edtDebNormal) && iguais(edtDebNormal, edtCredNormal))
        return {c("Valores iguais entre a conta Crédito e Débito Normal! "), edtCredNormal};
    if (dado(edtDebAcesso) && !dado(edtCredAcesso))
        return {c("Informe a conta Crédito Reduzido Acesso !"), edtCredAcesso};
    if (dado(edtCredAcesso) && !dado(edtDebAcesso))
        return {c("Informe a conta Débito Reduzido Acesso!"), edtDebAcesso};
    if (!dado(edtDebAcesso) && dado(edtDebAuxiliar) && dado(edtCredAuxiliar))
        return {c("Informe a conta Débito e Crédito Reduzido Acesso !"), edtDebAcesso};
    if (dado(edtDebAuxiliar) && !dado(edtCredAuxiliar))
        return {c("Informe a conta Crédito Reduzido Auxiliar!"), edtCredAuxiliar};
    if (dado(edtCredAuxiliar) && !dado(edtDebAuxiliar))
        return {c("Informe a conta Débito Reduzido Auxiliar!"), edtDebAuxiliar};
    if (dado(edtDebAcesso) && dado(edtDebAuxiliar) && iguais(edtDebAcesso, edtCredAcesso)
        && iguais(edtDebAuxiliar, edtCredAuxiliar))
        return {c("Valores iguais entre a conta Crédito e Débito Reduzido Acesso e Auxiliar! "), edtCredAcesso};
    if (dado(edtDebOutras) && !dado(edtCredOutras))
        return {c("Informe a conta Crédito Outras !"), edtCredOutras};
    if (dado(edtCredOutras) && !dado(edtDebOutras))
        return {c("Informe a conta Débito Outras !"), edtDebOutras};
    if (dado(edtDebOutras) && iguais(edtDebOutras, edtCredOutras))
        return {c("Valores iguais entre a conta Crédito e Débito Outras! "), edtCredOutras};
    if (!dado(cbCodigoHistorico) && meComplemento->toPlainText().trimmed().isEmpty())
        return {c("Informe a código Histórico Padrão ou Complemento!"), meComplemento};
    return {};
}

bool TfrmConfiguracaoGeralCad::bbtnOkClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (tab.fieldByName(c("ID_EVENTO")).isNull())
        SetaErroBotaoOk(erros, c("Evento"), -1, dbedtCodigo);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return false;
    if (tab.state() == vcl::DataSetState::Insert || tab.state() == vcl::DataSetState::Edit) {
        const auto [mensagem, controle] = regraQuebrada();
        if (controle) {
            MsgAviso(mensagem, this);
            controle->setFocus();
            return false;
        }
    }
    return TfrmPadraoCad::bbtnOkClick();
}

bool TfrmConfiguracaoGeralCad::eventoJaMapeado(const vcl::DatabaseError& erro)
{
    // Another user mapped the same event meanwhile.
    if (!dynamic_cast<const vcl::UniqueKeyError*>(&erro))
        return false;
    MsgAviso(c("Já existe uma Configuração Geral igual a esta , verificar !"), this);
    dbedtCodigo->setFocus();
    return true;
}

void TfrmConfiguracaoGeralCad::MostraErroGravacao(const vcl::DatabaseError& erro)
{
    if (!eventoJaMapeado(erro))
        TfrmPadraoCad::MostraErroGravacao(erro);
}

void TfrmConfiguracaoGeralCad::MostraErroGravacao(const vcl::ReconcileError& erro)
{
    if (!eventoJaMapeado(erro.error()))
        TfrmPadraoCad::MostraErroGravacao(erro);
}

void TfrmConfiguracaoGeralCad::bbtnCancelaClick()
{
    // A new mapping is dropped without a question (FormCloseQuery).
    if (emInclusao())
        reject();
    else
        TfrmPadraoCad::bbtnCancelaClick();
}

bool TfrmConfiguracaoGeralCad::FormCloseQuery()
{
    // A new mapping is dropped without a question (Esc or Cancel while typing it).
    if (emInclusao()) {
        tab.cancel();
        tab.cancelUpdates();
    }
    return TfrmPadraoCad::FormCloseQuery();
}
