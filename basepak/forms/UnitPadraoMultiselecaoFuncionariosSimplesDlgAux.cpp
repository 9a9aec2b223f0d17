#include "forms/UnitPadraoMultiselecaoFuncionariosSimplesDlgAux.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "controls/ReadOnlyGrid.h"
#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"

TfrmPadraoMultiselecaoFuncionariosSimplesDlgAux::TfrmPadraoMultiselecaoFuncionariosSimplesDlgAux(
    qint64 idEmpresa, const QList<qint64>& marcados, QWidget* parent)
    : TFormPadrao(parent)
{
    setWindowTitle(QStringLiteral("Seleção de Funcionários"));
    auto* v = new QVBoxLayout(this);
    grdFuncionarios = new QTableWidget(this);
    grdFuncionarios->setObjectName(QStringLiteral("grdFuncionarios"));
    grdFuncionarios->setColumnCount(4);
    grdFuncionarios->setHorizontalHeaderLabels(
        {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Tipo"), QStringLiteral("Situação")});
    grdFuncionarios->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdFuncionarios->verticalHeader()->hide();
    vcl::setReadOnlyGrid(grdFuncionarios);
    v->addWidget(grdFuncionarios, 1);
    bbtnMarcaTodos = new QPushButton(QStringLiteral("&Marcar todos"), this);
    bbtnMarcaTodos->setAutoDefault(false);
    v->addWidget(bbtnMarcaTodos, 0, Qt::AlignLeft);
    MontaBotoesOkCancela(v, bbtnOk, bbtnCancela);
    connect(bbtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbtnCancela, &QPushButton::clicked, this, &QDialog::reject);
    connect(bbtnMarcaTodos, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < grdFuncionarios->rowCount(); ++i)
            grdFuncionarios->item(i, 0)->setCheckState(Qt::Checked);
    });
    resize(620, 460);

    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    vcl::Query q(tr, QStringLiteral("select f.id, f.codigo, p.nome, f.tipo_sade, f.data_desligamento"
                                    " from fp_funcionario_sade f join ge_pessoas p on p.id = f.id_pessoas"
                                    " where f.id_empresa = :ID_EMPRESA order by f.tipo_sade, f.codigo"));
    q.setParam(QStringLiteral("ID_EMPRESA"), idEmpresa);
    q.open();
    static const QStringList tipos{QStringLiteral("Func"), QStringLiteral("Sócio"), QStringLiteral("Aut"),
                                   QStringLiteral("Dom"), QStringLiteral("Estag")};
    while (q.next()) {
        const int r = grdFuncionarios->rowCount();
        grdFuncionarios->insertRow(r);
        auto* codigo = new QTableWidgetItem(q.asString(QStringLiteral("CODIGO")));
        const qint64 id = q.asInt64(QStringLiteral("ID"));
        codigo->setData(Qt::UserRole, id);
        codigo->setFlags(codigo->flags() | Qt::ItemIsUserCheckable);
        codigo->setCheckState(marcados.contains(id) ? Qt::Checked : Qt::Unchecked);
        grdFuncionarios->setItem(r, 0, codigo);
        grdFuncionarios->setItem(r, 1, new QTableWidgetItem(q.asString(QStringLiteral("NOME"))));
        grdFuncionarios->setItem(r, 2, new QTableWidgetItem(tipos.value(q.asString(QStringLiteral("TIPO_SADE")).toInt())));
        grdFuncionarios->setItem(r, 3, new QTableWidgetItem(q.isNull(QStringLiteral("DATA_DESLIGAMENTO"))
                                                                ? QStringLiteral("ATIVO")
                                                                : QStringLiteral("DESLIGADO")));
    }
    grdFuncionarios->resizeColumnToContents(0);
}

void TfrmPadraoMultiselecaoFuncionariosSimplesDlgAux::Marca(const QStringList& codigos)
{
    for (int i = 0; i < grdFuncionarios->rowCount(); ++i)
        grdFuncionarios->item(i, 0)->setCheckState(codigos.contains(grdFuncionarios->item(i, 0)->text()) ? Qt::Checked
                                                                                                        : Qt::Unchecked);
}

QList<qint64> TfrmPadraoMultiselecaoFuncionariosSimplesDlgAux::Marcados() const
{
    QList<qint64> ids;
    for (int i = 0; i < grdFuncionarios->rowCount(); ++i)
        if (grdFuncionarios->item(i, 0)->checkState() == Qt::Checked)
            ids << grdFuncionarios->item(i, 0)->data(Qt::UserRole).toLongLong();
    return ids;
}
