#include "employees/UnitFuncionarioSADEReajusteSalarial.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "Mensagens.h"
#include "UnitTreeComboEmpresas.h"
#include "controls/CurrencyEdit.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "forms/UnitErroGravacao.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitFuncoesForm.h"
#include "helpers/UnitFuncoes.h"
#include "impressao/UnitImpressao.h"
#include "lookups/UnitConsultas.h"
#include "companies/UnitCadastroAuxiliar.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"

namespace {
QPointer<TfrmFuncionarioSADEReajusteSalarial> frmFuncionarioSADEReajusteSalarial;


const char* const SqlReajuste =
    "select get_valores_reajuste.codigo, get_valores_reajuste.nome, get_valores_reajuste.salario, "
    "get_valores_reajuste.reajuste, get_valores_reajuste.porcento, get_valores_reajuste.novo_salario, "
    "get_valores_reajuste.situacao, get_valores_reajuste.motivo, get_valores_reajuste.id_empresa, "
    "get_valores_reajuste.id_centro_custo, get_valores_reajuste.nome_empresa, get_valores_reajuste.nome_centro_custo "
    "from get_valores_reajuste ( :data, :porcento, :sindicato, :empresa, :data_adm, :demitidos, "
    ":processa, :arredondar, :motivo ) order by get_valores_reajuste.id_empresa, ";
}  // namespace

TfrmFuncionarioSADEReajusteSalarial::TfrmFuncionarioSADEReajusteSalarial(QWidget* parent)
    : TfrmPadraoSelecaoEmpFilaCCFuncMultiRel(parent)
{
    setWindowTitle(QStringLiteral("Reajuste Salarial"));
    lblTituloRelatorio->setText(QStringLiteral("Reajuste Salarial"));
    // the registry's salaries: no payment kind; separation and order are the form's own below
    gbTipoPgto->hide();
    pnlOrdem->hide();
    auto* grupo = new QGroupBox(this);
    auto* g = new QGridLayout(grupo);
    auto rotulo = [grupo](const QString& t) { return new QLabel(t, grupo); };
    dtAdm = new QDateEdit(grupo);
    dtAdm->setObjectName(QStringLiteral("dtAdm"));
    dtAdm->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    cbDemitidos = new QComboBox(grupo);
    cbDemitidos->setObjectName(QStringLiteral("cbDemitidos"));
    cbDemitidos->addItems({QStringLiteral("1 - SIM"), QStringLiteral("2 - NÃO")});
    cbDemitidos->setCurrentIndex(1);
    edtPercentual = new vcl::CurrencyEdit(grupo);
    edtPercentual->setObjectName(QStringLiteral("edtPercentual"));
    edtPercentual->setSuffix(QStringLiteral("%"));
    edtPercentual->setMaxLength(6);
    edtPercentual->setValue(vcl::Currency());
    cbArredondamento = new QComboBox(grupo);
    cbArredondamento->setObjectName(QStringLiteral("cbArredondamento"));
    cbArredondamento->addItems(
        {QStringLiteral("0 - Sem arredondamento"), QStringLiteral("1 - Centavos"), QStringLiteral("2 - Unidade")});
    g->addWidget(rotulo(QStringLiteral("Admitidos até:")), 0, 0);
    g->addWidget(dtAdm, 1, 0);
    g->addWidget(rotulo(QStringLiteral("Demitidos nos mês")), 0, 1);
    g->addWidget(cbDemitidos, 1, 1);
    g->addWidget(rotulo(QStringLiteral("% Reajuste")), 0, 2);
    g->addWidget(edtPercentual, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Arredondamento")), 0, 3);
    g->addWidget(cbArredondamento, 1, 3);

    auto* sindicato = new QGroupBox(QStringLiteral(" Sindicato "), grupo);
    auto* s = new QHBoxLayout(sindicato);
    cbSindicato = new vcl::ComboEdit(sindicato);
    cbSindicato->setObjectName(QStringLiteral("cbSindicato"));
    cbSindicato->setEditMask(QStringLiteral("999;0;_"));
    cbSindicato->setFixedWidth(70);
    edtDescSindicato = RotuloDescricao(sindicato, 220);
    s->addWidget(cbSindicato);
    s->addWidget(edtDescSindicato, 1);
    g->addWidget(sindicato, 2, 0, 1, 2);
    auto* motivo = new QGroupBox(QStringLiteral(" Motivo do Reajuste "), grupo);
    auto* m = new QHBoxLayout(motivo);
    cedtMotivoReajuste = new vcl::ComboEdit(motivo);
    cedtMotivoReajuste->setObjectName(QStringLiteral("cedtMotivoReajuste"));
    cedtMotivoReajuste->setEditMask(QStringLiteral("99;0;_"));
    cedtMotivoReajuste->setFixedWidth(60);
    edtMotivo = RotuloDescricao(motivo, 220);
    hiddenID = new QLineEdit(motivo);
    hiddenID->setObjectName(QStringLiteral("hiddenID"));
    hiddenID->hide();
    m->addWidget(cedtMotivoReajuste);
    m->addWidget(edtMotivo, 1);
    g->addWidget(motivo, 2, 2, 1, 2);

    cbSepara = new QComboBox(grupo);
    cbSepara->setObjectName(QStringLiteral("cbSepara"));
    cbSepara->addItems({QStringLiteral("1 -  SIM"), QStringLiteral("2 -  NÃO")});
    chkOrdena = new QCheckBox(QStringLiteral("Ordenar"), grupo);
    chkOrdena->setObjectName(QStringLiteral("chkOrdena"));
    chkOrdena->setChecked(true);
    chkOrdena->setEnabled(false);
    cbFuncOrdem = new QComboBox(grupo);
    cbFuncOrdem->setObjectName(QStringLiteral("cbFuncOrdem"));
    cbFuncOrdem->addItems({QStringLiteral("Alfabética"), QStringLiteral("Código de Funcionário")});
    g->addWidget(rotulo(QStringLiteral("Separar :")), 3, 0);
    g->addWidget(cbSepara, 4, 0);
    g->addWidget(chkOrdena, 4, 1);
    g->addWidget(rotulo(QStringLiteral("Ordem :")), 3, 2);
    g->addWidget(cbFuncOrdem, 4, 2);
    layoutCorpo()->addWidget(grupo);
    resize(720, 600);

    connect(dtRef, &vcl::MonthEdit::dateChanged, this, [this] { dtRefChange(); });
    connect(cbSepara, &QComboBox::currentIndexChanged, this, [this] { cbSeparaChange(); });
    connect(cbSindicato, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { cbSindicatoExit(p); }));
    connect(cbSindicato, &vcl::ComboEdit::buttonClicked, this, Protegido(this, [this] {
                ConsultaSindicatos({cbSindicato, edtDescSindicato}, {QStringLiteral("CODIGO"), QStringLiteral("NOME")},
                                   false, 3, pvConsulta, nullptr, nullptr, "tipo='F'");
            }));
    connect(cedtMotivoReajuste, &vcl::MaskEdit::onExit, this,
            Protegido(this, [this](QWidget* p) { cedtMotivoReajusteExit(p); }));
    connect(cedtMotivoReajuste, &vcl::ComboEdit::buttonClicked, this, Protegido(this, [this] {
                ConsultaMotivoReajuste({cedtMotivoReajuste, edtMotivo, hiddenID},
                                       {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("ID")},
                                       false, 1, pvConsulta, nullptr, nullptr);
            }));
}

void TfrmFuncionarioSADEReajusteSalarial::FormShow()
{
    TfrmPadraoSelecaoEmpFilaCCFuncMultiRel::FormShow();
    dtRef->setDate(QDate::currentDate());
    dtRefChange();
    if (!sCodEmpresa.isEmpty() && odTreeComboBoxEmpresasFilas->SelecionaCodigo(sCodEmpresa))
        odTreeComboBoxEmpresasFilasChange();
    // the adjustment always concerns the list's company
    ComboEditSelecaoEmpresaFila->setEnabled(false);
    odTreeComboBoxEmpresasFilas->setEnabled(false);
    rbSelecaoEmpresa->setEnabled(false);
    rbSelecaoFila->setEnabled(false);
}

void TfrmFuncionarioSADEReajusteSalarial::dtRefChange()
{
    const QDate d = dtRef->date();
    dtAdm->setDate(QDate(d.year(), d.month(), 1).addDays(-1));
}

void TfrmFuncionarioSADEReajusteSalarial::cbSeparaChange()
{
    const bool separa = cbSepara->currentIndex() == 0;
    chkOrdena->setChecked(separa);
    chkOrdena->setEnabled(!separa);
}

void TfrmFuncionarioSADEReajusteSalarial::cbSindicatoExit(QWidget* proximo)
{
    // only the code goes to the adjustment (as a number): the union's id is not kept
    if (proximo == bbtnCancelRel)
        return;
    if (TiraMask(cbSindicato->fieldText()).trimmed().isEmpty()) {
        cbSindicato->setFieldText(QString());
        edtDescSindicato->clear();
        return;
    }
    if (!ConsultaSindicatos({cbSindicato, edtDescSindicato}, {QStringLiteral("codigo"), QStringLiteral("nome")}, false, 5,
                            pvVerificaOuConsulta, nullptr, nullptr, "tipo = 'F'")
        || TiraMask(cbSindicato->fieldText()).trimmed().isEmpty()) {
        cbSindicato->setFieldText(QString());
        edtDescSindicato->clear();
    }
}

void TfrmFuncionarioSADEReajusteSalarial::cedtMotivoReajusteExit(QWidget* proximo)
{
    if (proximo == bbtnCancelRel)
        return;
    const QString codigo = TiraMask(cedtMotivoReajuste->fieldText()).trimmed();
    if (!codigo.isEmpty())
        cedtMotivoReajuste->setFieldText(Strzero(codigo, 2));
    if (codigo.isEmpty()
        || !ConsultaMotivoReajuste({cedtMotivoReajuste, edtMotivo, hiddenID},
                                   {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("ID")}, false, 5,
                                   pvVerifica, nullptr, CadastroAuxiliarMotivoReajuste)
        || TiraMask(cedtMotivoReajuste->fieldText()).trimmed().isEmpty()) {
        // the id goes with the code: a failed look-up leaves no reason behind
        cedtMotivoReajuste->setFieldText(QString());
        edtMotivo->clear();
        hiddenID->clear();
    }
}

bool TfrmFuncionarioSADEReajusteSalarial::SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& d)
{
    return TemEmpresa() && SelecaoFuncionarioCadastro(d);
}

bool TfrmFuncionarioSADEReajusteSalarial::SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& d)
{
    return TemEmpresa() && SelecaoCentroCustoCadastro(d);
}

QString TfrmFuncionarioSADEReajusteSalarial::sql() const
{
    QString s = QString::fromUtf8(SqlReajuste);
    if (chkOrdena->isChecked())
        s += QStringLiteral("get_valores_reajuste.id_centro_custo, ");
    s += cbFuncOrdem->currentIndex() == 1 ? QStringLiteral("get_valores_reajuste.codigo")
                                          : QStringLiteral("get_valores_reajuste.nome");
    return s;
}

void TfrmFuncionarioSADEReajusteSalarial::parametros(vcl::Transaction& tr, vcl::Query& q, const QString& processa) const
{
    PreencheSelecao(tr);
    const QDate ref = get_Periodo().Inicio;
    q.setParam(QStringLiteral("data"), ref);
    q.setParam(QStringLiteral("porcento"), edtPercentual->value().toDouble());
    q.setParam(QStringLiteral("sindicato"), TiraMask(cbSindicato->fieldText()).trimmed().toInt());
    q.setParam(QStringLiteral("empresa"), get_Empresa());
    q.setParam(QStringLiteral("data_adm"), dtAdm->date());
    q.setParam(QStringLiteral("demitidos"), cbDemitidos->currentIndex() == 0 ? QStringLiteral("S") : QStringLiteral("N"));
    q.setParam(QStringLiteral("processa"), processa);
    q.setParam(QStringLiteral("arredondar"), cbArredondamento->currentIndex());
    q.setParam(QStringLiteral("motivo"), hiddenID->text().toLongLong());
}

QString TfrmFuncionarioSADEReajusteSalarial::TextoMotivos(const QString& situacao)
{
    QStringList linhas;
    for (QChar c : situacao) {
        switch (c.unicode()) {
        case 'S':
            linhas << QStringLiteral("Não pertence ao sindicato selecionado. ");
            break;
        case 'A':
            linhas << QStringLiteral("Fora do período de admitidos indicado. ");
            break;
        case 'D':
            linhas << QStringLiteral("Esta demitido neste mês. ");
            break;
        case 'R':
            linhas << QStringLiteral("Registro de salário ja existe nesta data. ");
            break;
        case 'T':
            linhas << QStringLiteral("Rescisão já gravada com o salário anterior: lance o reajuste no histórico de "
                                     "salários do funcionário e calcule o complemento da rescisão. ");
            break;
        default:
            break;
        }
    }
    return linhas.join(u'\n');
}

std::shared_ptr<vcl::ReportTable> TfrmFuncionarioSADEReajusteSalarial::LinhasRelatorio(vcl::Query& q, bool separa)
{
    auto t = std::make_shared<vcl::ReportTable>(QStringList{
        QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("SALARIO"), QStringLiteral("REAJUSTE"),
        QStringLiteral("PORCENTO"), QStringLiteral("NOVO_SALARIO"), QStringLiteral("SITUACAO"), QStringLiteral("MOTIVO"),
        QStringLiteral("NOME_EMPRESA"), QStringLiteral("NOME_CENTRO_CUSTO"), QStringLiteral("GRUPO"),
        QStringLiteral("TEXTO_SITUACAO"), QStringLiteral("TEXTO_MOTIVO")});
    auto valor = [&q](const char* c) { return q.asCurrency(QLatin1String(c)).toBrazilian(2, false); };
    while (q.next()) {
        const QString situacao = q.asString(QStringLiteral("SITUACAO")).trimmed();
        const QString grupo = q.asString(QStringLiteral("ID_EMPRESA"))
                              + (separa ? u'/' + q.asString(QStringLiteral("ID_CENTRO_CUSTO")) : QString());
        t->append({q.asString(QStringLiteral("CODIGO")), q.asString(QStringLiteral("NOME")),
                   QStringLiteral("R$ ") + valor("SALARIO"), QStringLiteral("R$ ") + valor("REAJUSTE"),
                   valor("PORCENTO") + u'%', QStringLiteral("R$ ") + valor("NOVO_SALARIO"), situacao,
                   q.asString(QStringLiteral("MOTIVO")), q.asString(QStringLiteral("NOME_EMPRESA")),
                   q.asString(QStringLiteral("NOME_CENTRO_CUSTO")), grupo,
                   situacao.isEmpty() ? QStringLiteral("REAJUSTE OK") : QStringLiteral("SEM REAJUSTE"),
                   situacao.isEmpty() ? q.asString(QStringLiteral("MOTIVO")) : TextoMotivos(situacao)});
    }
    return t;
}

void TfrmFuncionarioSADEReajusteSalarial::bbtnOkRelClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (EmpresasClientDataSet.empty())
        SetaErroBotaoOk(erros, QStringLiteral("Empresa."), -1, ComboEditSelecaoEmpresaFila);
    if (FuncionariosClientDataSet.empty())
        SetaErroBotaoOk(erros, QStringLiteral("Funcionario."), -1, ComboEditSelecaoFuncionario);
    // An adjustment raises salaries; the procedure returns the rate as numeric(4,2). The line says
    // which way the typed rate is out.
    const vcl::Currency percentual = edtPercentual->value();
    if (percentual <= vcl::Currency())
        SetaErroBotaoOk(erros, QStringLiteral("% Reajuste: informe um percentual maior que zero."), -1, edtPercentual);
    else if (percentual > vcl::Currency::fromScaled(9999, 2))
        SetaErroBotaoOk(erros, QStringLiteral("% Reajuste: o percentual vai até 99,99 %."), -1, edtPercentual);
    if (hiddenID->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Motivo."), -1, cedtMotivoReajuste);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;

    vcl::Report relatorio;
    if (!CarregaModelo(relatorio, QStringLiteral(":/reports/FuncionarioSADEReajusteSalarial.json"), this))
        return;
    const bool separa = cbSepara->currentIndex() == 0;
    relatorio.setVariable(QStringLiteral("dataref"), get_Periodo().Inicio.toString(QStringLiteral("MM/yyyy")));
    relatorio.setVariable(QStringLiteral("separa"), separa ? QStringLiteral("0") : QStringLiteral("1"));
    bool algumReajuste = false;
    {
        vcl::Transaction tr(GlobalDataModule.IBGeral);
        tr.setReadOnly(true);
        vcl::Query q(tr, sql());
        parametros(tr, q, QStringLiteral("N"));
        q.open();
        auto linhas = LinhasRelatorio(q, separa);
        if (linhas->rowCount() == 0) {
            MsgInformacao(QStringLiteral("Nenhum resultado à exibir."), this);
            return;
        }
        for (int r = 0; r < linhas->rowCount() && !algumReajuste; ++r)
            algumReajuste = linhas->value(r, 6).toString().isEmpty();
        relatorio.setDataSource(QStringLiteral("Reajuste"), linhas);
        ProcessPreview(relatorio, nullptr, true);
    }
    if (!algumReajuste) {
        MessageBox(QStringLiteral("Não há funcionário para reajuste salarial."), ApplicationTitle(), TMsgIcone::Erro, mbOK,
                   mbOK, this);
        return;
    }
    if (MessageBox(QStringLiteral("Este procedimento grava, de forma definitiva, os registros no histórico de salários.\r"
                                  "Não será possível desfazer as alterações!\r\rConfirma a alteração de salários ?"),
                   ApplicationTitle(), TMsgIcone::Aviso, mbYes | mbNo, mbNo, this)
        != mbYes)
        return;
    // the writing run in a transaction of its own, committed before success is told
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    try {
        vcl::Query q(tr, sql());
        parametros(tr, q, QStringLiteral("S"));
        q.open();
        while (q.next()) {
        }
        q.close();
        tr.commit();
    } catch (const vcl::DatabaseError& e) {
        if (dynamic_cast<const vcl::ConnectionLostError*>(&e))
            throw;
        tr.rollback();
        ExibeErroGravacao(e.className(), TraduzErroGravacao(e, &GlobalDataModule.IBGeral, {}), this);
        return;
    }
    MsgInformacao(QStringLiteral("Alterações realizadas com sucesso."), this);
}

void AbreReajusteSalarial(QWidget* lista, const QString& codEmpresa)
{
    if (!frmFuncionarioSADEReajusteSalarial) {
        frmFuncionarioSADEReajusteSalarial = new TfrmFuncionarioSADEReajusteSalarial(lista);
        frmFuncionarioSADEReajusteSalarial->setAttribute(Qt::WA_DeleteOnClose);
    }
    frmFuncionarioSADEReajusteSalarial->sCodEmpresa = codEmpresa;
    frmFuncionarioSADEReajusteSalarial->exec();
}
