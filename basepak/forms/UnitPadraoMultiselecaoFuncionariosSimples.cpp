#include "forms/UnitPadraoMultiselecaoFuncionariosSimples.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "UnitTreeComboEmpresas.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "forms/UnitPadraoMultiselecaoFuncionariosSimplesDlgAux.h"
#include "lookups/UnitConsultas.h"

void LoadEmpresas(TodTreeComboBox* arvore)
{
    QList<TodTreeComboBox::No> nos;
    for (const TEmpresaResumo& e : ListaEmpresas())
        nos.append({e.id, e.codigo, e.nome, false, {}});
    arvore->setNos(nos);
}

void LoadEmpresasFilasComEmpresas(TodTreeComboBox* arvore)
{
    QList<TodTreeComboBox::No> nos;
    for (const TEmpresaResumo& e : ListaEmpresas())
        nos.append({e.id, e.codigo, e.nome, false, {}});
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    vcl::Query q(tr, QStringLiteral("select F.ID as ID_FILA, F.NOME as NOME_FILA, E.ID, E.CODIGO, E.NOME_RED"
                                    " from GE_FILAS F join GE_EMPRESAS_FILAS EF on EF.ID_FILA = F.ID"
                                    " join GE_EMPRESAS E on E.ID = EF.ID_EMPRESA order by F.NOME, F.ID, E.CODIGO"));
    q.open();
    qint64 fila = -1;
    while (q.next()) {
        if (nos.isEmpty() || !nos.last().fila || q.asInt64(QStringLiteral("ID_FILA")) != fila) {
            fila = q.asInt64(QStringLiteral("ID_FILA"));
            nos.append({-1, QString::number(fila).rightJustified(4, u'0'), q.asString(QStringLiteral("NOME_FILA")), true, {}});
        }
        nos.last().filhos.append({q.asInt64(QStringLiteral("ID")), q.asString(QStringLiteral("CODIGO")),
                                  q.asString(QStringLiteral("NOME_RED")), false, {}});
    }
    arvore->setNos(nos);
}

bool SelecionaEmpresaAtual(TodTreeComboBox* arvore)
{
    return !sCodEmp.trimmed().isEmpty() && arvore->SelecionaCodigo(sCodEmp);
}

QDate UltimaCompetenciaCalculada()
{
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    const QDate d = vcl::selectValue(tr, QStringLiteral("select max(DATA_REF) from FP_MOVIMENTO")).toDate();
    return d.isValid() ? QDate(d.year(), d.month(), 1) : QDate();
}

std::vector<TFuncionarioSelecionado> CarregaFuncionariosSelecionados(const QList<qint64>& ids)
{
    std::vector<TFuncionarioSelecionado> lista;
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    vcl::Query q(tr, QStringLiteral("select f.id_pessoas, f.id, f.id_empresa, e.codigo as cod_empresa, f.codigo, p.nome,"
                                    " e.nome as nome_empresa, f.tipo, f.flag_transferido, f.data_desligamento, f.tipo_sade"
                                    " from fp_funcionario_sade f join ge_pessoas p on p.id = f.id_pessoas"
                                    " join ge_empresas e on e.id = f.id_empresa where f.id = :ID"));
    for (qint64 id : ids) {
        q.setParam(QStringLiteral("ID"), id);
        q.open();
        if (q.next()) {
            TFuncionarioSelecionado f;
            f.ID_PESSOA = q.asInt64(QStringLiteral("ID_PESSOAS"));
            f.ID_FUNCIONARIO = id;
            f.ID_EMPRESA = q.asInt64(QStringLiteral("ID_EMPRESA"));
            f.COD_EMPRESA = q.asString(QStringLiteral("COD_EMPRESA"));
            f.COD_FUNCIONARIO = q.asString(QStringLiteral("CODIGO"));
            f.NOME_FUNCIONARIO = q.asString(QStringLiteral("NOME"));
            f.NOME_EMPRESA = q.asString(QStringLiteral("NOME_EMPRESA"));
            f.TIPO = q.asString(QStringLiteral("TIPO"));
            f.FLAG_TRANSFERENCIA = q.asString(QStringLiteral("FLAG_TRANSFERIDO")) == QLatin1String("S")
                                       ? QStringLiteral("S")
                                       : QStringLiteral("N");
            f.DATA_DESLIGAMENTO = q.asDate(QStringLiteral("DATA_DESLIGAMENTO"));
            f.TIPO_SADE = q.asString(QStringLiteral("TIPO_SADE"));
            lista.push_back(f);
        }
        q.close();
    }
    return lista;
}

TfrmPadraoMultiselecaoFuncionariosSimples::TfrmPadraoMultiselecaoFuncionariosSimples(QWidget* parent)
    : TFormPadrao(parent)
{
    auto* v = new QVBoxLayout(this);
    grpOrigem = new QGroupBox(QStringLiteral("Origem"), this);
    m_origem = new QGridLayout(grpOrigem);
    ComboEditSelecaoEmpresa = new vcl::ComboEdit(grpOrigem);
    ComboEditSelecaoEmpresa->setObjectName(QStringLiteral("ComboEditSelecaoEmpresa"));
    ComboEditSelecaoEmpresa->setEditMask(QStringLiteral("9999;0; "));
    ComboEditSelecaoEmpresa->setFixedWidth(70);
    odTreeComboBoxEmpresas = new TodTreeComboBox(grpOrigem);
    odTreeComboBoxEmpresas->setObjectName(QStringLiteral("odTreeComboBoxEmpresas"));
    m_origem->addWidget(new QLabel(QStringLiteral("Empresa"), grpOrigem), 0, 0);
    m_origem->addWidget(ComboEditSelecaoEmpresa, 1, 0);
    m_origem->addWidget(odTreeComboBoxEmpresas, 1, 1, 1, 3);
    lblSelecaoFuncionario = new QLabel(QStringLiteral("Seleção de funcionários. "), grpOrigem);
    ComboEditSelecaoFuncionario = new vcl::ComboEdit(grpOrigem);
    ComboEditSelecaoFuncionario->setObjectName(QStringLiteral("ComboEditSelecaoFuncionario"));
    ComboEditSelecaoFuncionario->setReadOnly(true);
    m_origem->addWidget(lblSelecaoFuncionario, 2, 0, 1, 2);
    m_origem->addWidget(ComboEditSelecaoFuncionario, 3, 0, 1, 4);
    v->addWidget(grpOrigem);
    m_corpo = new QVBoxLayout;
    v->addLayout(m_corpo);
    v->addStretch();
    MontaBotoesOkCancela(v, bbtnOk, bbtnCancela);
    ConectaBotao(bbtnOk, [this] { bbtnOkClick(); });
    connect(bbtnCancela, &QPushButton::clicked, this, &QDialog::reject);
    connect(ComboEditSelecaoFuncionario, &vcl::ComboEdit::buttonClicked, this,
            Protegido(this, [this] { SelecionaFuncionarios(); }));
    connect(odTreeComboBoxEmpresas, &TodTreeComboBox::noEscolhido, this,
            Protegido(this, [this] { odTreeComboBoxEmpresasExit(); }));
    connect(ComboEditSelecaoEmpresa, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget*) {
                const QString codigo = ComboEditSelecaoEmpresa->fieldText().trimmed();
                if (codigo.isEmpty())
                    return;
                if (odTreeComboBoxEmpresas->SelecionaCodigo(codigo.rightJustified(4, u'0')))
                    odTreeComboBoxEmpresasExit();
                else
                    ComboEditSelecaoEmpresa->setFieldText(QString());
            }));
}

void TfrmPadraoMultiselecaoFuncionariosSimples::FormShow() { LoadEmpresas(odTreeComboBoxEmpresas); }

void TfrmPadraoMultiselecaoFuncionariosSimples::odTreeComboBoxEmpresasExit()
{
    const qint64 id = odTreeComboBoxEmpresas->idEscolhido();
    ComboEditSelecaoEmpresa->setFieldText(odTreeComboBoxEmpresas->codigoEscolhido());
    if (id != m_idEmpresa)
        LimpaSelecao();
    m_idEmpresa = id;
}

void TfrmPadraoMultiselecaoFuncionariosSimples::LimpaSelecao()
{
    cdsFuncionarios.clear();
    cdsEmpresas.clear();
    mostraSelecao();
}

void TfrmPadraoMultiselecaoFuncionariosSimples::mostraSelecao()
{
    QStringList codigos;
    for (const TFuncionarioSelecionado& f : cdsFuncionarios)
        codigos << f.COD_FUNCIONARIO;
    ComboEditSelecaoFuncionario->setText(codigos.join(QStringLiteral(", ")));
}

void TfrmPadraoMultiselecaoFuncionariosSimples::DefineSelecao(const QList<qint64>& idsFuncionarios)
{
    cdsFuncionarios = CarregaFuncionariosSelecionados(idsFuncionarios);
    cdsEmpresas.clear();
    for (const TFuncionarioSelecionado& f : cdsFuncionarios)
        if (!cdsEmpresas.contains(f.ID_EMPRESA))
            cdsEmpresas << f.ID_EMPRESA;
    mostraSelecao();
    ComboEditSelecaoFuncionarioExit();
}

void TfrmPadraoMultiselecaoFuncionariosSimples::SelecionaFuncionarios()
{
    if (m_idEmpresa < 1)
        return;
    QList<qint64> marcados;
    for (const TFuncionarioSelecionado& f : cdsFuncionarios)
        marcados << f.ID_FUNCIONARIO;
    TfrmPadraoMultiselecaoFuncionariosSimplesDlgAux dlg(m_idEmpresa, marcados, this);
    if (dlg.exec() == QDialog::Accepted)
        DefineSelecao(dlg.Marcados());
}
