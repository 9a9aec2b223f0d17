/*
 * Offers the active company, another company or a company list, and turns the choice into a code,
 * a list name or a bound SQL condition. The radio buttons decide what the box holds:
 * carregaSelecao refills it when the form is shown and when a radio button is switched on.
 * CodigoEmpresa, NomeFila and SQL_Empresa keep no copy and read the radio buttons and the box when
 * called. A listing ends in ImprimeDados, directly or through ImprimePorEmpresa, which first drops
 * the companies without rows.
 */
#include "forms/UnitPadraoRel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitMontador.h"
#include "impressao/UnitImpressao.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"

TBotaoDesabilitado::TBotaoDesabilitado(QWidget* botao) : m_botao(botao) { botao->setEnabled(false); }

TBotaoDesabilitado::~TBotaoDesabilitado()
{
    // The QPointer turns null when the button is destroyed, so a form closed during its print
    // leaves nothing to enable here.
    if (m_botao)
        m_botao->setEnabled(true);
}

TfrmPadraoRel::TfrmPadraoRel(QWidget* parent)
    : TFormPadrao(parent), sCodigoEmpresaAtiva(sCodEmp), iIdEmpresaAtiva(iIDEmp)
{
    auto* v = new QVBoxLayout(this);
    lblTituloRelatorio = RotuloTituloRelatorio(this);
    v->addWidget(lblTituloRelatorio);

    grpSelecao = comNome(new QGroupBox(QStringLiteral("Empresa"), this), "grpSelecao");
    auto* g = new QGridLayout(grpSelecao);
    rbtnEmpresaAtiva = comNome(new QRadioButton(QStringLiteral("Empresa &Ativa"), grpSelecao), "rbtnEmpresaAtiva");
    rbtnEmpresaIndividual = comNome(new QRadioButton(QStringLiteral("Empresa &Individual"), grpSelecao), "rbtnEmpresaIndividual");
    rbtnFilaEmpresa = comNome(new QRadioButton(QStringLiteral("&Fila de Empresas"), grpSelecao), "rbtnFilaEmpresa");
    // Checked before the signals are connected below, so no query runs in the constructor;
    // FormShow does the first load.
    rbtnEmpresaAtiva->setChecked(true);
    cboxSelecao = comNome(new QComboBox(grpSelecao), "cboxSelecao");
    cboxSelecao->setMinimumWidth(320);
    g->addWidget(rbtnEmpresaAtiva, 0, 0);
    g->addWidget(rbtnEmpresaIndividual, 0, 1);
    g->addWidget(rbtnFilaEmpresa, 0, 2);
    g->addWidget(cboxSelecao, 1, 0, 1, 3);
    v->addWidget(grpSelecao);

    m_corpo = MontaCorpoRelatorio(v, bbtnOkRel, bbtnCancelRel, stbCadastro, [this] { bbtnOkRelClick(); });
    // toggled fires for the button going off as well as for the one going on; testing ligado gives
    // one reload per switch instead of two.
    for (QRadioButton* rb : {rbtnEmpresaAtiva, rbtnEmpresaIndividual, rbtnFilaEmpresa})
        connect(rb, &QRadioButton::toggled, this, Protegido(this, [this](bool ligado) {
                    if (ligado)
                        carregaSelecao();
                }));
}

void TfrmPadraoRel::FormShow() { carregaSelecao(); }

void TfrmPadraoRel::carregaSelecao()
{
    cboxSelecao->clear();
    // The lists go in by name alone, without an id as item data, so SQL_Empresa looks them up by
    // NOME.
    if (rbtnFilaEmpresa->isChecked()) {
        vcl::Transaction tr(GlobalDataModule.IBGeral);
        tr.setReadOnly(true);
        vcl::Query q(tr, QStringLiteral("select NOME from GE_FILAS order by NOME"));
        q.open();
        while (q.next())
            cboxSelecao->addItem(q.asString(QStringLiteral("NOME")));
    } else {
        // With the active company chosen, the code test lets just that company in, and the box is
        // disabled below.
        for (const TEmpresaResumo& e : ListaEmpresas())
            if (rbtnEmpresaIndividual->isChecked() || e.codigo == sCodigoEmpresaAtiva)
                cboxSelecao->addItem(e.codigo + QStringLiteral(" - ") + e.nome, e.id);
    }
    cboxSelecao->setEnabled(!rbtnEmpresaAtiva->isChecked());
}

QString TfrmPadraoRel::CodigoEmpresa() const
{
    if (rbtnEmpresaAtiva->isChecked())
        return sCodigoEmpresaAtiva;
    // The text was built as code, " - " and name: "0012 - Padaria" gives "0012". This relies on
    // four-character codes; an empty box gives an empty code.
    if (rbtnEmpresaIndividual->isChecked())
        return cboxSelecao->currentText().trimmed().left(4);
    return {};
}

QString TfrmPadraoRel::NomeFila() const
{
    return rbtnFilaEmpresa->isChecked() ? cboxSelecao->currentText().trimmed() : QString();
}

TSQLCondicoes TfrmPadraoRel::SQL_Empresa(const QString& colunaIdEmpresa) const
{
    if (rbtnFilaEmpresa->isChecked())
        return TSQLCondicoes(colunaIdEmpresa + QStringLiteral(" in (select EF.ID_EMPRESA from GE_EMPRESAS_FILAS EF"
                                                              " join GE_FILAS FI on FI.ID = EF.ID_FILA where FI.NOME = :FILA_REL)"),
                             {{QStringLiteral("FILA_REL"), NomeFila()}});
    // The "=" needs at most one company per CODIGO. An empty or unknown code makes the subquery
    // null, so the condition matches no row.
    return TSQLCondicoes(colunaIdEmpresa + QStringLiteral(" = (select ID from GE_EMPRESAS where CODIGO = :EMPRESA_REL)"),
                         {{QStringLiteral("EMPRESA_REL"), CodigoEmpresa()}});
}

void TfrmPadraoRel::ImprimeDados(int linhas, vcl::Report& relatorio, vcl::Report* matricial)
{
    if (linhas > 0)
        ProcessarImpressao(relatorio, matricial, true);
    else
        MsgInformacao(QStringLiteral("Não há dados compatíveis com a opção informada !"), this);
}

void TfrmPadraoRel::ImprimePorEmpresa(vcl::Report& relatorio, const std::shared_ptr<vcl::ReportTable>& empresas,
                                      const QString& fonteEmpresas, const QString& detalhe, const LinhasEmpresa& linhas,
                                      vcl::Report* matricial)
{
    // comLinhas and porEmpresa grow together, so the same index means the same company in both.
    // With companies A, B and C having 3, 0 and 2 rows, both hold A and C, C moves from index 2 to
    // 1, and total is 5.
    auto comLinhas = std::make_shared<vcl::ReportTable>(empresas->columns());
    std::vector<std::shared_ptr<vcl::ReportTable>> porEmpresa;
    int total = 0;
    for (int i = 0; i < empresas->rowCount(); ++i) {
        std::shared_ptr<vcl::ReportTable> l = linhas(vcl::ReportRow(empresas.get(), i));
        if (l->rowCount() == 0)
            continue;
        comLinhas->append(empresas->rows()[size_t(i)]);
        porEmpresa.push_back(l);
        total += l->rowCount();
    }
    for (vcl::Report* r : {&relatorio, matricial}) {
        if (!r)
            continue;
        r->setDataSource(fonteEmpresas, comLinhas);
        // The index counts in comLinhas, the source set just above, and not in empresas. The
        // capture is by value, so the detail tables live as long as the report keeps this
        // function.
        r->setDetailQuery(detalhe, [porEmpresa](const vcl::ReportRow& empresa) -> vcl::ReportDataSourcePtr {
            return porEmpresa[size_t(empresa.index())];
        });
    }
    ImprimeDados(total, relatorio, matricial);
}
