#include "employees/UnitPensaoCon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

#include "Mensagens.h"
#include "controls/DBGrid.h"
#include "controls/MaskEdit.h"
#include "core/UnitTrataErros.h"
#include "employees/UnitPensaoCad.h"
#include "forms/UnitFuncoesForm.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmPensaoCon, "Cadastro de Pensão", Funcionarios);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

TfrmPensaoCon::TfrmPensaoCon(QWidget* parent) : TfrmPadraoCon(parent)
{
    setWindowTitle(s("Cadastro de Pensão"));
    Datalink.SetSQL(s("select id_pensao_funcionario, codigo, id_func_sade, id_config_pensao, perc_valor_total, "
                      "data_inicial, data_final, tipo, codigo_config_pensao||' - '||desc_config_pensao as ConfigPensao, "
                      "codigo_config_pensao, desc_config_pensao from pensao_funcionario_view"));
    // No person yet: nothing to list until one is handed over.
    Datalink.SetFiltro(s("id_func_sade = :ID_FUNC_SADE"), {{s("ID_FUNC_SADE"), qint64(-1)}});
    Datalink.SetOrdem(s("data_inicial desc"));
    // The amount is a value or a percentage, as the configuration's kind says.
    tab.addCalculatedField(s("VALOR_PERC"), vcl::FieldType::String, 20);
    tab.onCalcFields = [](vcl::RecordSet& rs) {
        const vcl::Field& valor = rs.fieldByName(s("PERC_VALOR_TOTAL"));
        const QString texto = valor.isNull() ? QString() : valor.asCurrency().toBrazilian(2);
        const bool percentual = rs.fieldByName(s("TIPO")).asString() != s("F");
        rs.fieldByName(s("VALOR_PERC")).setValue(percentual && !texto.isEmpty() ? texto + s(" %") : texto);
    };
    DefineColunasGrade({{s("CODIGO"), s("Código"), Qt::AlignCenter},
                        {s("VALOR_PERC"), s("Valor/Perc."), Qt::AlignRight},
                        {s("DATA_INICIAL"), s("Data Inicial"), Qt::AlignCenter},
                        {s("DATA_FINAL"), s("Data Final"), Qt::AlignCenter},
                        {s("CONFIGPENSAO"), s("Código/Descrição de Configuração de Pensão")}});

    lblFuncionario = new QLabel(shtConsulta);
    lblFuncionario->setObjectName(s("lblFuncionario"));
    QFont negrito = lblFuncionario->font();
    negrito.setBold(true);
    lblFuncionario->setFont(negrito);
    static_cast<QVBoxLayout*>(shtConsulta->layout())->insertWidget(1, lblFuncionario);

    rbtnCodigo->setText(s("&Código"));
    rbtnDesc->setText(s("&Descrição Conf.Pensão"));
    ConfiguraPesquisa({.estilo = EstiloPesquisa::Zeros,
                       .digitos = 3,
                       .colunaCodigo = s("codigo"),
                       .colunaDescricao = s("desc_config_pensao"),
                       .tamanhoDescricao = 20});
    rbtnCodigoConfig = AdicionaPesquisaTexto(s("Códig&o Conf.Pensão"), s("rbtnCodigoConfig"), s("codigo_config_pensao"),
                                             3, 70, s("999;0;_"));
    auto* radios = static_cast<QHBoxLayout*>(layoutProcura()->itemAt(0)->layout());
    radios->removeWidget(rbtnCodigoConfig);
    radios->insertWidget(radios->indexOf(rbtnCodigo) + 1, rbtnCodigoConfig);
    SemRelatorio();
    resize(820, 420);
}

void TfrmPensaoCon::SetContextoFuncionario(const TContextoFuncionario& contexto)
{
    TComFuncionario::SetContextoFuncionario(contexto);
    Datalink.SetFiltro(s("id_func_sade = :ID_FUNC_SADE"), {{s("ID_FUNC_SADE"), contexto.IDFuncSADE}});
}

void TfrmPensaoCon::FormShow()
{
    if (!ExigeFuncionario(this))
        return;
    const TContextoFuncionario& f = ContextoFuncionario();
    lblFuncionario->setText((f.TipoSADE.trimmed() == s("0") ? s("FUNC : ") : s("SADE : ")) + f.Codigo + s(" - ")
                            + f.NomeRed);
    TfrmPadraoCon::FormShow();
    // The amount is computed after the select's columns but shows second.
    rxdbgrdConsulta->setColumns({s("CODIGO"), s("VALOR_PERC"), s("DATA_INICIAL"), s("DATA_FINAL"), s("CONFIGPENSAO")});
    rxdbgrdConsulta->setFocus();
}

void TfrmPensaoCon::medtProcChange()
{
    // The configuration's code is zero-filled as typed, like the alimony's own.
    if (rbtnCodigoConfig->isChecked()) {
        preencherCampo = procuraInvertida(Datalink, medtProc, preencherCampo, s("000"));
        return;
    }
    TfrmPadraoCon::medtProcChange();
}

void TfrmPensaoCon::abreCadastro(const QString& codigo)
{
    auto cadastro = std::make_unique<TfrmPensaoCad>(this);
    cadastro->IBTransaction.setDatabase(IBTransaction.database());
    cadastro->SetContextoFuncionario(ContextoFuncionario());
    // a new alimony has no key yet
    QStringList chave{QString(), QString()};
    if (!codigo.isEmpty())
        chave = {codigo, QString::number(ContextoFuncionario().IDFuncSADE)};
    cadastro->Datalink.GetKeyParamsValues() = chave;
    cadastro->exec();
    cadastro.reset();
    PostReload();
}

void TfrmPensaoCon::mnuIncluirClick() { abreCadastro(QString()); }

void TfrmPensaoCon::mnuAlterarClick()
{
    if (!tab.isActive() || tab.isEmpty()) {
        MsgAviso(s("Não há registros para serem alterados !"), this);
        return;
    }
    abreCadastro(tab.fieldByName(s("CODIGO")).asString());
}

void TfrmPensaoCon::mnuExcluirClick()
{
    if (!tab.isActive() || tab.isEmpty())
        return;
    if (MessageBox(s("Todas as configurações de pensão referente a essa pensão será excluída, deseja continuar ?"),
                   s("Confirmação !"), TMsgIcone::Pergunta, mbYes | mbNo, mbNo, this)
        != mbYes)
        return;
    // The beneficiaries go with their alimony (a cascading key).
    try {
        vcl::Transaction gravacao(IBTransaction.database());
        vcl::Query exclui(gravacao, s("delete from fp_pensao_funcionario where id = :id_pensao_funcionario"));
        exclui.setParam(s("id_pensao_funcionario"), tab.fieldByName(s("ID_PENSAO_FUNCIONARIO")).asInt64());
        exclui.execute();
        gravacao.commit();
    } catch (const vcl::DatabaseError& erro) {
        MostraErroBanco(erro);
    }
    Reload();
}
