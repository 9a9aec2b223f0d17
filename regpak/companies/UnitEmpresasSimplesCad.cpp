#include "companies/UnitEmpresasSimplesCad.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "Mensagens.h"
#include "companies/UnitEmpresasSimplesCadDlgAux.h"
#include "companies/UnitPadraoConEmpresa.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "core/UnitTrataErros.h"
#include "forms/UnitMontador.h"

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }

// The options as the grid shows them: "0-NAO OPTANTE" to "6-...".
QStringList OpcoesNumeradas()
{
    QStringList o;
    for (int i = 0; i < OpcoesSimples().size(); ++i)
        o << QString::number(i) + u'-' + OpcoesSimples()[i];
    return o;
}
}  // namespace

TfrmEmpresasSimplesCad::TfrmEmpresasSimplesCad(QWidget* parent) : TfrmPadraoCad(parent)
{
    setWindowTitle(s("Cadastro de Simples"));
    DataSetProvider.setSelectSql(
        s("select id_empresa, data, simples from ge_empresas_simples where id_empresa = :ID_EMPRESA order by data"));
    DataSetProvider.setUpdateTable(s("GE_EMPRESAS_SIMPLES"));
    DataSetProvider.setKeyFields(s("ID_EMPRESA;DATA"));

    tab.addCalculatedField(s("OPCAO"), vcl::FieldType::String, 60);
    tab.onCalcFields = [](vcl::RecordSet& rs) {
        const vcl::Field& f = rs.fieldByName(s("SIMPLES"));
        const int i = f.asString().trimmed().toInt();
        rs.fieldByName(s("OPCAO")).setValue(f.isNull() || i < 0 || i >= OpcoesSimples().size() ? QString()
                                                                                              : OpcoesNumeradas()[i]);
    };
    tab.afterOpen = [](vcl::RecordSet& rs) {
        for (int i = 0; i < rs.fieldCount(); ++i)
            rs.field(i).setVisible(false);
        for (const auto& [campo, titulo] : {std::pair{"DATA", "Data"}, std::pair{"OPCAO", "Simples"}}) {
            rs.fieldByName(s(campo)).setVisible(true);
            rs.fieldByName(s(campo)).setDisplayLabel(s(titulo));
        }
        rs.addIndex({s("chave_idx"), {s("ID_EMPRESA;DATA")}, true, false, {}});
    };
    // A date the company already has: the row goes and the user adds it again.
    tab.beforePost = [this](vcl::RecordSet& rs) {
        const int data = rs.fieldIndex(s("DATA"));
        const QVariant valor = rs.fieldByName(s("DATA")).value();
        const int atual = rs.state() == vcl::DataSetState::Edit ? rs.recNo() : -1;
        for (int i = 0; i < rs.recordCount(); ++i) {
            if (i != atual && rs.valueAt(i, data).toDate() == valor.toDate()) {
                MsgAviso(s("Já existe este código para esta empresa, verificar !"), this);
                rs.cancel();
                bbtnAdicionar->setFocus();
                throw vcl::OperationAborted();
            }
        }
    };

    dbgSimples = new vcl::DBGrid(pnlCampos);
    dbgSimples->setObjectName(s("dbgSimples"));
    dbgSimples->setDataSet(&tab);
    layoutCampos()->addWidget(dbgSimples, 1);

    auto* linha = new QHBoxLayout;
    TMontador m(pnlCampos, nullptr, &tab);
    QStringList valores;
    for (int i = 0; i < OpcoesSimples().size(); ++i)
        valores << QString::number(i);
    dbdtData = m.data("dbdtData", "DATA");
    dbcboSimples = m.combo("dbcboSimples", "SIMPLES", OpcoesNumeradas(), valores);
    auto* rotuloData = m.rotulo(s("&Data"));
    rotuloData->setBuddy(dbdtData);
    auto* rotuloSimples = m.rotulo(s("&Simples"));
    rotuloSimples->setBuddy(dbcboSimples);
    linha->addWidget(rotuloData);
    linha->addWidget(dbdtData);
    linha->addWidget(rotuloSimples);
    linha->addWidget(dbcboSimples, 1);
    layoutCampos()->addLayout(linha);

    auto* botoes = new QHBoxLayout;
    bbtnAdicionar = new QPushButton(s("&Adicionar"), pnlCampos);
    bbtnAdicionar->setObjectName(s("bbtnAdicionar"));
    bbtnExcluir = new QPushButton(s("&Excluir"), pnlCampos);
    bbtnExcluir->setObjectName(s("bbtnExcluir"));
    botoes->addWidget(bbtnAdicionar);
    botoes->addWidget(bbtnExcluir);
    botoes->addStretch();
    layoutCampos()->addLayout(botoes);
    ConectaBotao(bbtnAdicionar, [this] { bbtnAdicionarClick(); });
    ConectaBotao(bbtnExcluir, [this] { bbtnExcluirClick(); });
    resize(560, 400);
}

void TfrmEmpresasSimplesCad::DefineEmpresa(qint64 idEmpresa, const QString& codigo, const QString& nome,
                                           const QDate& data)
{
    m_idEmpresa = idEmpresa;
    m_data = data;
    setWindowTitle(s("Cadastro de Simples: ") + codigo + s(" - ") + nome);
}

void TfrmEmpresasSimplesCad::FormShow()
{
    try {
        DataSetProvider.open(tab, {{s("ID_EMPRESA"), m_idEmpresa}});
    } catch (const vcl::ConnectionLostError&) {
        TrataExcecao(this);
    } catch (const vcl::DatabaseError& e) {
        MostraErroGravacao(e);
    }
    AtualizaModo();
}

bool TfrmEmpresasSimplesCad::postaLinha()
{
    if (tab.state() != vcl::DataSetState::Edit && tab.state() != vcl::DataSetState::Insert)
        return true;
    try {
        tab.post();
    } catch (const vcl::OperationAborted&) {
        return false;
    } catch (const vcl::RecordSetError& e) {
        MostraErroGravacao(s("EDatabaseError"), QString::fromStdString(e.what()), QString());
        return false;
    }
    return true;
}

void TfrmEmpresasSimplesCad::bbtnAdicionarClick()
{
    if (!tab.isActive() || !postaLinha())
        return;
    tab.append();
    tab.fieldByName(s("ID_EMPRESA")).setValue(m_idEmpresa);
    if (m_data.isValid())
        tab.fieldByName(s("DATA")).setValue(m_data);
    dbdtData->setFocus();
}

void TfrmEmpresasSimplesCad::bbtnExcluirClick()
{
    if (!tab.isActive() || (tab.isEmpty() && tab.state() != vcl::DataSetState::Insert))
        return;
    if (MessageBox(s("Deseja realmente excluir este registro ?"), QString(), TMsgIcone::Pergunta, mbYes | mbNo, mbNo,
                   this)
        != mbYes)
        return;
    if (tab.state() == vcl::DataSetState::Insert)
        tab.cancel();
    else
        tab.remove();
}

bool TfrmEmpresasSimplesCad::bbtnOkClick()
{
    if (!tab.isActive() || !postaLinha())
        return false;
    if (tab.hasPendingChanges()) {
        // Every change goes in one transaction, stopping at the first refusal; a refused save
        // keeps the form and its pending rows so the user can put them right.
        vcl::ApplyResult resultado;
        try {
            vcl::Transaction gravacao(IBTransaction.database());
            resultado = DataSetProvider.applyUpdates(tab, gravacao, 0);
        } catch (const vcl::ConnectionLostError&) {
            OfereceReconexao(this);
            return false;
        } catch (const vcl::DatabaseError& e) {
            MostraErroGravacao(e);
            return false;
        }
        if (!resultado.ok()) {
            MostraErroGravacao(resultado.errors.front());
            return false;
        }
    }
    accept();
    return true;
}

bool AbreEmpresaSimplesCad(QWidget* parent, qint64 idEmpresa, const QString& codigo, const QString& nome,
                           const QDate& data)
{
    if (SemEmpresaEscolhida(idEmpresa, parent))
        return false;
    TfrmEmpresasSimplesCad editor(parent);
    editor.DefineEmpresa(idEmpresa, codigo, nome, data);
    return editor.exec() == QDialog::Accepted;
}
