#include "personnel/UnitPrevisaoExamesRel.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

#include "Mensagens.h"
#include "calculo/UnitDireitosDoTipo.h"
#include "controls/ExitHook.h"
#include "controls/LookupComboBox.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "forms/UnitDocumento.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitListaIds.h"
#include "impressao/UnitImpressao.h"
#include "personnel/UnitFaixasFuncionarioSADE.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"

FOLHA_REGISTRA_CLASSE(TfrmPrevisaoExamesRel, "Relatório - Previsão de Exame Médico", Documentos);

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
}  // namespace

TfrmPrevisaoExamesRel::TfrmPrevisaoExamesRel(QWidget* parent) : TfrmPadraoRel(parent)
{
    setWindowTitle(s("Relatório - Previsão de Exame Médico"));
    lblTituloRelatorio->setText(s("Previsão de Exame Médico"));
    auto* linha = new QGridLayout;
    TMontador m(this, linha, nullptr);
    dtpDataRelatorio = Dica(comNome(new vcl::DateEdit(this), "dtpDataRelatorio"), s("Data base para geração de relatório."));
    Largura(dtpDataRelatorio, TMontador::LarguraData);
    m.poe(s("Data:"), dtpDataRelatorio);
    linha->setColumnStretch(2, 1);
    layoutCorpo()->addLayout(linha);
    rgroupOrdenarPor = GrupoOpcoes(this, "rgroupOrdenarPor", s(" Ordem "), {s("Código"), s("Nome")}, 0);
    layoutCorpo()->addWidget(rgroupOrdenarPor);
    connect(dtpDataRelatorio, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { dtpDataRelatorioExit(p); }));
}

void TfrmPrevisaoExamesRel::FormShow()
{
    TfrmPadraoRel::FormShow();
    dtpDataRelatorio->setDate(QDate::currentDate());
}

void TfrmPrevisaoExamesRel::dtpDataRelatorioExit(QWidget* proximo)
{
    // left backwards it stays as typed: OK names it
    if ((proximo && proximo == bbtnCancelRel) || vcl::exitGoesBack())
        return;
    if (!dtpDataRelatorio->isValidDate()) {
        MsgAviso(s("Data inválida. Verifique !"), this);
        dtpDataRelatorio->setFocus();
    }
}

void TfrmPrevisaoExamesRel::bbtnOkRelClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (!dtpDataRelatorio->isValidDate())
        SetaErroBotaoOk(erros, s("Data."), -1, dtpDataRelatorio);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;

    vcl::Report relatorio;
    if (!CarregaModelo(relatorio, QStringLiteral(":/reports/PrevisaoExamesRel.json"), this))
        return;
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    const TSQLCondicoes empresas = SQL_Empresa(QStringLiteral("E.ID"));
    vcl::Query qEmpresas(tr, QStringLiteral("select E.ID, E.CODIGO, E.NOME_RED, E.TIPO_DOC, E.NUM_DOC from GE_EMPRESAS E where ")
                                 + empresas.texto()
                                 + (rgroupOrdenarPor->itemIndex() == 1 ? QStringLiteral(" order by E.NOME") : QStringLiteral(" order by E.CODIGO")));
    empresas.aplica(qEmpresas);
    qEmpresas.open();
    // the document on its kind's mask, under the kind's label
    auto lista = std::make_shared<vcl::ReportTable>(
        QStringList{QStringLiteral("ID"), QStringLiteral("CODIGO"), QStringLiteral("NOME_RED"), QStringLiteral("TIPO_DOC"),
                    QStringLiteral("NUM_DOC")});
    while (qEmpresas.next()) {
        const QString tipo = qEmpresas.asString(QStringLiteral("TIPO_DOC"));
        const TTipoDocumento* t = TipoDocumento(tipo);
        lista->append({qEmpresas.value(0), qEmpresas.value(1), qEmpresas.value(2), t ? t->rotulo : QString(),
                       DocumentoFormatado(tipo, qEmpresas.asString(QStringLiteral("NUM_DOC")))});
    }

    vcl::Query qPessoas(tr, QStringLiteral(
                                "select codigo_func, nome_func, documento_func, num_meses_atrasados,"
                                " %1 as tipo_func"
                                " from previsao_exames_medico(:DATA_REFERENCIA)"
                                " order by num_meses_atrasados desc, codigo_func")
                                .arg(LegendaDoTipoSQL(QStringLiteral("tipo_func"), true)));
    const QDate data = dtpDataRelatorio->date();
    ImprimePorEmpresa(relatorio, lista, QStringLiteral("Empresas"), QStringLiteral("Pessoas"), [&](const vcl::ReportRow& empresa) {
        qPessoas.close();
        // the procedure reads its companies from the run's list: this one alone, every person of it
        PreencheLista(tr, QStringLiteral("EMPRESAS"), std::vector<qint64>{empresa.value(QStringLiteral("ID")).toLongLong()});
        PreencheLista(tr, QStringLiteral("FUNCIONARIOS"), std::vector<qint64>{});
        qPessoas.setParam(QStringLiteral("DATA_REFERENCIA"), data);
        return vcl::ReportTable::fromQuery(qPessoas);
    });
}
