#include "forms/UnitPadraoSelecaoEmpFilaCCFunc.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "UnitTreeComboEmpresas.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "forms/UnitPadraoMultiselecaoFuncionariosSimples.h"
#include "helpers/UnitFuncoes.h"

QString MontaListaParaSQL2(const std::vector<QVariantMap>& linhas, const QString& coluna1, const QString& coluna2)
{
    QString lista;
    for (const QVariantMap& l : linhas)
        lista += l.value(coluna1).toString() + u';' + l.value(coluna2).toString() + u'|';
    return lista;
}

TfrmPadraoSelecaoDlgAux::TfrmPadraoSelecaoDlgAux(Colunas colunas, QWidget* parent)
    : TFormPadrao(parent), m_colunas(std::move(colunas))
{
    setWindowTitle(QStringLiteral("Seleção"));
    auto* v = new QVBoxLayout(this);
    grdSelecao = new QTableWidget(this);
    grdSelecao->setObjectName(QStringLiteral("grdSelecao"));
    grdSelecao->verticalHeader()->hide();
    grdSelecao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSelecao->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->addWidget(grdSelecao, 1);
    MontaBotoesOkCancela(v, bbtnOk, bbtnCancela);
    connect(bbtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbtnCancela, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 460);
}

void TfrmPadraoSelecaoDlgAux::Carrega()
{
    const QStringList& cols = m_colunas.campos;
    grdSelecao->clear();
    grdSelecao->setRowCount(0);
    grdSelecao->setColumnCount(cols.size());
    grdSelecao->setHorizontalHeaderLabels(m_colunas.titulos);
    grdSelecao->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_linhas.clear();
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    vcl::Query q(tr, SQL);
    const QVariantMap valores{{QStringLiteral("DATA_INI"), DataIni.isValid() ? QVariant(DataIni) : QVariant()},
                              {QStringLiteral("DATA_FIM"), DataFim.isValid() ? QVariant(DataFim) : QVariant()},
                              {QStringLiteral("EMPRESAS"), Empresas},
                              {QStringLiteral("PAGAMENTOS"), Pagamentos},
                              {QStringLiteral("CCUSTOS"), CCustos},
                              {QStringLiteral("TIPOS"), Tipos},
                              {QStringLiteral("COMPLEMENTO"), Complemento},
                              {QStringLiteral("SEQ"), Seq}};
    for (const QString& p : q.paramNames())
        q.setParam(p, valores.value(p.toUpper(), QString()));
    q.open();
    while (q.next()) {
        QVariantMap linha;
        for (int c = 0; c < q.columnCount(); ++c)
            linha.insert(q.column(c).name, q.value(c));
        const int r = grdSelecao->rowCount();
        grdSelecao->insertRow(r);
        for (int c = 0; c < cols.size(); ++c) {
            auto* item = new QTableWidgetItem(linha.value(cols[c]).toString());
            if (c == 0) {
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Marcados.contains(linha.value(m_colunas.chave).toString()) ? Qt::Checked : Qt::Unchecked);
            }
            grdSelecao->setItem(r, c, item);
        }
        m_linhas.push_back(linha);
    }
    grdSelecao->resizeColumnToContents(0);
}

void TfrmPadraoSelecaoDlgAux::Marca(const QStringList& codigos)
{
    for (int i = 0; i < grdSelecao->rowCount(); ++i)
        grdSelecao->item(i, 0)->setCheckState(codigos.contains(grdSelecao->item(i, 0)->text()) ? Qt::Checked
                                                                                               : Qt::Unchecked);
}

std::vector<QVariantMap> TfrmPadraoSelecaoDlgAux::Escolhidos() const
{
    std::vector<QVariantMap> e;
    for (int i = 0; i < grdSelecao->rowCount(); ++i)
        if (grdSelecao->item(i, 0)->checkState() == Qt::Checked)
            e.push_back(m_linhas[size_t(i)]);
    return e;
}

TfrmPadraoSelecaoEmpFilaCCFuncDlgAux::TfrmPadraoSelecaoEmpFilaCCFuncDlgAux(QWidget* parent)
    : TfrmPadraoSelecaoDlgAux({{QStringLiteral("COD_FUNCIONARIO"), QStringLiteral("NOME_FUNCIONARIO"), QStringLiteral("COD_EMPRESA"), QStringLiteral("CENTROCUSTO")},
                               {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Empresa"), QStringLiteral("C. Custo")},
                               QStringLiteral("ID_FUNCIONARIO")},
                              parent)
{
}

TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux::TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux(QWidget* parent)
    : TfrmPadraoSelecaoDlgAux({{QStringLiteral("C_CUSTO"), QStringLiteral("NOME"), QStringLiteral("COD_EMPRESA")},
                               {QStringLiteral("C. Custo"), QStringLiteral("Nome"), QStringLiteral("Empresa")},
                               QStringLiteral("ID")},
                              parent)
{
}

TfrmPadraoSelecaoEventosDlgAux::TfrmPadraoSelecaoEventosDlgAux(QWidget* parent)
    : TfrmPadraoSelecaoDlgAux({{QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")},
                               {QStringLiteral("Código"), QStringLiteral("Descrição")},
                               QStringLiteral("ID")},
                              parent)
{
}

TfrmPadraoSelecaoEmpFilaCCFuncMultiRel::TfrmPadraoSelecaoEmpFilaCCFuncMultiRel(QWidget* parent) : TFormPadrao(parent)
{
    auto* v = new QVBoxLayout(this);
    lblTitulo = new QLabel(this);
    QFont f = lblTitulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    lblTitulo->setFont(f);
    v->addWidget(lblTitulo);
    grpEmpresa = new QGroupBox(this);
    auto* g = new QGridLayout(grpEmpresa);
    ComboEditSelecaoEmpresaFila = new vcl::ComboEdit(grpEmpresa);
    ComboEditSelecaoEmpresaFila->setObjectName(QStringLiteral("ComboEditSelecaoEmpresaFila"));
    ComboEditSelecaoEmpresaFila->setEditMask(QStringLiteral("9999;1; "));
    ComboEditSelecaoEmpresaFila->setFixedWidth(70);
    odTreeComboBoxEmpresasFilas = new TodTreeComboBox(grpEmpresa);
    odTreeComboBoxEmpresasFilas->setObjectName(QStringLiteral("odTreeComboBoxEmpresasFilas"));
    g->addWidget(new QLabel(QStringLiteral("Empresa"), grpEmpresa), 0, 0);
    g->addWidget(ComboEditSelecaoEmpresaFila, 1, 0);
    g->addWidget(odTreeComboBoxEmpresasFilas, 1, 1, 1, 3);
    dtRef = new QDateEdit(grpEmpresa);
    dtRef->setObjectName(QStringLiteral("dtRef"));
    dtRef->setDisplayFormat(QStringLiteral("MMMM/yyyy"));
    dtRef->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    g->addWidget(new QLabel(QStringLiteral("Mês/Ano"), grpEmpresa), 2, 0);
    g->addWidget(dtRef, 3, 0, 1, 2);
    ComboEditSelecaoCentroCusto = new vcl::ComboEdit(grpEmpresa);
    ComboEditSelecaoCentroCusto->setObjectName(QStringLiteral("ComboEditSelecaoCentroCusto"));
    ComboEditSelecaoCentroCusto->setReadOnly(true);
    g->addWidget(new QLabel(QStringLiteral("Centros de Custo"), grpEmpresa), 4, 0, 1, 2);
    g->addWidget(ComboEditSelecaoCentroCusto, 5, 0, 1, 4);
    ComboEditSelecaoFuncionario = new vcl::ComboEdit(grpEmpresa);
    ComboEditSelecaoFuncionario->setObjectName(QStringLiteral("ComboEditSelecaoFuncionario"));
    ComboEditSelecaoFuncionario->setReadOnly(true);
    g->addWidget(new QLabel(QStringLiteral("Funcionários"), grpEmpresa), 6, 0, 1, 2);
    g->addWidget(ComboEditSelecaoFuncionario, 7, 0, 1, 4);
    v->addWidget(grpEmpresa);
    m_corpo = new QVBoxLayout;
    v->addLayout(m_corpo);
    v->addStretch();
    MontaBotoesOkCancela(v, bbtnOkRel, bbtnCancela);
    ConectaBotao(bbtnOkRel, [this] { bbtnOkRelClick(); });
    connect(bbtnCancela, &QPushButton::clicked, this, &QDialog::reject);
    connect(ComboEditSelecaoFuncionario, &vcl::ComboEdit::buttonClicked, this,
            Protegido(this, [this] { SelecionaFuncionarios(); }));
    connect(ComboEditSelecaoCentroCusto, &vcl::ComboEdit::buttonClicked, this,
            Protegido(this, [this] { SelecionaCentrosCusto(); }));
    connect(odTreeComboBoxEmpresasFilas, &TodTreeComboBox::noEscolhido, this,
            Protegido(this, [this] { odTreeComboBoxEmpresasFilasChange(); }));
    mostraSelecao();
}

void TfrmPadraoSelecaoEmpFilaCCFuncMultiRel::FormShow() { LoadEmpresas(odTreeComboBoxEmpresasFilas); }

void TfrmPadraoSelecaoEmpFilaCCFuncMultiRel::odTreeComboBoxEmpresasFilasChange()
{
    cdsEmpresas.clear();
    if (odTreeComboBoxEmpresasFilas->temEscolha())
        cdsEmpresas << odTreeComboBoxEmpresasFilas->idEscolhido();
    ComboEditSelecaoEmpresaFila->setFieldText(odTreeComboBoxEmpresasFilas->codigoEscolhido());
    cdsFuncionarios.clear();
    cdsCentrosCusto.clear();
    mostraSelecao();
}

void TfrmPadraoSelecaoEmpFilaCCFuncMultiRel::mostraSelecao()
{
    // nothing chosen reads four blanks, as the company box
    auto texto = [](const std::vector<QVariantMap>& linhas, const char* coluna) {
        QStringList t;
        for (const QVariantMap& l : linhas)
            t << l.value(QLatin1String(coluna)).toString();
        return t.isEmpty() ? QStringLiteral("    ") : t.join(QStringLiteral(", "));
    };
    ComboEditSelecaoFuncionario->setText(texto(cdsFuncionarios, "COD_FUNCIONARIO"));
    ComboEditSelecaoCentroCusto->setText(texto(cdsCentrosCusto, "C_CUSTO"));
}

TPeriodoIniFin TfrmPadraoSelecaoEmpFilaCCFuncMultiRel::get_Periodo() const
{
    const QDate d = dtRef->date();
    const QDate inicio(d.year(), d.month(), 1);
    return {inicio, inicio.addMonths(1).addDays(-1)};
}

void TfrmPadraoSelecaoEmpFilaCCFuncMultiRel::preparaDialogo(TfrmPadraoSelecaoDlgAux& d,
                                                            const std::vector<QVariantMap>& escolhidos,
                                                            const QString& chave) const
{
    std::vector<int64_t> ids(cdsEmpresas.begin(), cdsEmpresas.end());
    d.Empresas = MontaListaParaSQL(ids);
    const TPeriodoIniFin p = get_Periodo();
    d.DataIni = p.Inicio;
    d.DataFim = p.Fim;
    for (const QVariantMap& l : escolhidos)
        d.Marcados << l.value(chave).toString();
}

bool TfrmPadraoSelecaoEmpFilaCCFuncMultiRel::SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& d)
{
    preparaDialogo(d, cdsFuncionarios, QStringLiteral("ID_FUNCIONARIO"));
    return true;
}

bool TfrmPadraoSelecaoEmpFilaCCFuncMultiRel::SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& d)
{
    preparaDialogo(d, cdsCentrosCusto, QStringLiteral("ID"));
    return true;
}

void TfrmPadraoSelecaoEmpFilaCCFuncMultiRel::SelecionaFuncionarios()
{
    TfrmPadraoSelecaoEmpFilaCCFuncDlgAux d(this);
    if (!SelecaoFuncionarioLoadParams(d))
        return;
    if (d.exec() != QDialog::Accepted)
        return;  // cancel undoes the visit
    cdsFuncionarios = d.Escolhidos();
    mostraSelecao();
}

void TfrmPadraoSelecaoEmpFilaCCFuncMultiRel::SelecionaCentrosCusto()
{
    TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux d(this);
    if (!SelecaoCentroCustoLoadParams(d))
        return;
    if (d.exec() != QDialog::Accepted)
        return;
    cdsCentrosCusto = d.Escolhidos();
    mostraSelecao();
}
