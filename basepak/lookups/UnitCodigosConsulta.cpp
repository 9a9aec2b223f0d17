#include "lookups/UnitCodigosConsulta.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include "Mensagens.h"

#include "controls/MaskEdit.h"
#include "db/FbDatabase.h"
#include "dataset/RecordSet.h"
#include "helpers/UnitFuncoes.h"
#include "helpers/UnitFuncoesEdit.h"
#include "lookups/UnitConsultas.h"

namespace {
bool editando(const vcl::RecordSet& rs)
{
    return rs.state() == vcl::DataSetState::Insert || rs.state() == vcl::DataSetState::Edit;
}
}  // namespace

TFuncConsultaCodigo ConsultaOficial(TTextoSQL todos, TTextoSQL ativos)
{
    return [todos, ativos](const TControles& c, const QStringList& colunas, bool flag, int modo, int processamento,
                           TFuncCadastroAuxiliar cadastroAuxiliar) {
        return ConsultaHelp(c, colunas, flag, modo, processamento, nullptr, cadastroAuxiliar,
                            processamento == pvPreenche ? todos : ativos);
    };
}

bool SaiCodigoLinha(vcl::RecordSet& linha, vcl::ComboEdit* edit, QLineEdit* descricao, const QString& campoId,
                    int largura, const TFuncConsultaCodigo& consulta, TFuncCadastroAuxiliar cadastroAuxiliar,
                    const QStringList& colunas)
{
    vcl::Field& id = linha.fieldByName(campoId);
    const QString digitado = TiraMask(edit->text()).trimmed();
    if (!digitado.isEmpty() && largura > 0)
        edit->setFieldText(Strzero(digitado, largura));
    if (!digitado.isEmpty() && consulta({edit, descricao, &id}, colunas, false, 1, pvVerifica, cadastroAuxiliar))
        return true;
    edit->clear();
    descricao->clear();
    id.clear();
    return false;
}

TCodigosConsulta::TCodigosConsulta(QObject* dono, vcl::Transaction& transacao, QWidget* cancela)
    : QObject(dono), m_transacao(transacao), m_cancela(cancela)
{
    verificaAoSair = [](const TCodigoConsulta& c) { return c.dataSet->isActive() && editando(*c.dataSet); };
}

TCodigoConsulta& TCodigosConsulta::Adiciona(TCodigoConsulta c)
{
    vcl::ComboEdit* e = c.edit;
    if (!c.dicaAtivo.isEmpty())
        e->setStatusTip(c.dicaAtivo);
    connect(e, &vcl::MaskEdit::onExit, this, [this, e](QWidget* p) { Sai(e, p); });
    connect(e, &vcl::ComboEdit::buttonClicked, this, [this, e] { Escolhe(e); });
    m_itens.push_back(std::move(c));
    return m_itens.back();
}

TCodigoConsulta* TCodigosConsulta::De(vcl::ComboEdit* edit)
{
    for (TCodigoConsulta& c : m_itens)
        if (c.edit == edit)
            return &c;
    return nullptr;
}

bool TCodigosConsulta::consulta(const TCodigoConsulta& c, TControles controles, QStringList colunas, bool flag,
                                int modo, int processamento, TFuncCadastroAuxiliar cadastroAuxiliar)
{
    QLabel complemento;
    if (!c.colunaComplemento.isEmpty()) {
        controles.push_back(&complemento);
        colunas << c.colunaComplemento;
    }
    if (!c.consulta(controles, colunas, flag, modo, processamento, cadastroAuxiliar))
        return false;
    if (!complemento.text().trimmed().isEmpty())
        c.descricao->setText(c.descricao->text().trimmed() + QStringLiteral(" - ") + complemento.text().trimmed());
    return true;
}

void TCodigosConsulta::Limpa(TCodigoConsulta& c)
{
    c.edit->clear();
    c.descricao->clear();
    if (vcl::Field* f = c.dataSet->isActive() ? c.dataSet->findField(c.campoId) : nullptr;
        f && !f->isNull() && editando(*c.dataSet))
        f->clear();
    if (c.pintaInativo)
        PintaInativo(c);
    if (c.depois)
        c.depois();
}

void TCodigosConsulta::Preenche(TCodigoConsulta& c)
{
    c.edit->clear();
    c.descricao->clear();
    vcl::Field* f = c.dataSet->isActive() ? c.dataSet->findField(c.campoId) : nullptr;
    if (f && !f->isNull())
        consulta(c, {f, c.edit, c.descricao}, {QStringLiteral("ID"), c.colunaCodigo, c.colunaDescricao}, false,
                 c.modoPreenche, pvPreenche, nullptr);
    if (c.pintaInativo)
        PintaInativo(c);
    if (c.depois)
        c.depois();
}

void TCodigosConsulta::PreencheTodos()
{
    for (TCodigoConsulta& c : m_itens)
        Preenche(c);
}

void TCodigosConsulta::PintaInativo(const TCodigoConsulta& c)
{
    bool inativo = false;
    const vcl::Field* id = c.dataSet->isActive() ? c.dataSet->findField(c.campoId) : nullptr;
    if (id && !id->isNull()) {
        vcl::Query q(m_transacao, QStringLiteral("SELECT ATIVO FROM GE_HELP WHERE ID = :ID"));
        q.setParam(QStringLiteral("ID"), id->value());
        q.open();
        inativo = q.next() && q.value(0).toString().trimmed() == QLatin1String("N");
        q.close();
    }
    for (QLineEdit* e : {static_cast<QLineEdit*>(c.edit), c.descricao}) {
        QPalette p = e->palette();
        p.setColor(QPalette::Text, inativo ? QColor(Qt::red) : QApplication::palette(e).color(QPalette::Text));
        e->setPalette(p);
    }
    if (!c.dicaAtivo.isEmpty())
        c.edit->setStatusTip(inativo ? c.dicaInativo : c.dicaAtivo);
}

void TCodigosConsulta::Sai(vcl::ComboEdit* edit, QWidget* proximo)
{
    TCodigoConsulta* c = De(edit);
    if (!c || proximo == m_cancela || !verificaAoSair(*c))
        return;
    if (TiraMask(edit->text()).trimmed().isEmpty()) {
        Limpa(*c);
        return;
    }
    if (!editando(*c->dataSet))
        c->dataSet->edit();
    if (c->zeros && (!c->soInclusao || (novo && novo())))
        edit->setFieldText(Str0Mask(edit));
    vcl::Field& id = c->dataSet->fieldByName(c->campoId);
    if (!consulta(*c, {edit, c->descricao, &id}, {c->colunaCodigo, c->colunaDescricao, QStringLiteral("ID")}, false,
                  c->modoSaida, pvVerifica, c->cadastroAuxiliar)) {
        const QString digitado = TiraMask(edit->text()).trimmed();
        if (!c->naoCadastrado.isEmpty())
            MsgInformacao(c->naoCadastrado, edit->window());
        Limpa(*c);
        if (c->naoEncontrado)
            c->naoEncontrado(digitado);
        return;
    }
    if (c->pintaInativo)
        PintaInativo(*c);
    if (c->depois)
        c->depois();
    if (c->verificado)
        c->verificado();
}

void TCodigosConsulta::Escolhe(vcl::ComboEdit* edit)
{
    TCodigoConsulta* c = De(edit);
    if (!c || !c->dataSet->isActive())
        return;
    if (!editando(*c->dataSet))
        c->dataSet->edit();
    vcl::Field& id = c->dataSet->fieldByName(c->campoId);
    if (!consulta(*c, {edit, c->descricao, &id}, {c->colunaCodigo, c->colunaDescricao, QStringLiteral("ID")},
                  c->flagF2, c->modoF2, pvConsulta, nullptr)) {
        edit->setFocus();
        return;
    }
    if (c->pintaInativo)
        PintaInativo(*c);
    if (c->depois)
        c->depois();
}
