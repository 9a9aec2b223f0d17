#include "personnel/UnitRelatorioAvisoReciboFerias.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <set>

#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "helpers/UnitSQLCondicoes.h"
#include "payroll/UnitGuiaGPSFolha.h"
#include "payroll/UnitReciboBase.h"
#include "payroll/UnitResumoFolha.h"
#include "personnel/UnitFaixasFuncionarioSADE.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"

FOLHA_REGISTRA_CLASSE(TFrmRelatorioAvisoReciboFerias, "Aviso e Recibo de Férias", Documentos);

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

constexpr qint64 IdFerias = 1094;

}  // namespace

TFrmRelatorioAvisoReciboFerias::TFrmRelatorioAvisoReciboFerias(QWidget* parent)
    : TfrmRelatorioSelecao(s("Aviso e Recibo de Férias"), parent)
{
    lblDtRef->setText(s("Período de referência"));
    gbFuncionarios->setTitle(s("  Funcionários  "));
    gbCentroCusto->setTitle(s("  Centro de Custo  "));
    // one notice per vacation: neither separated nor ordered by the user
    pnlOrdem->hide();

    auto* linha = new QHBoxLayout;
    gbDatas = comNome(new QGroupBox(s("  Datas  "), this), "gbDatas");
    {
        auto* grade = new QGridLayout(gbDatas);
        TMontador m(gbDatas, grade, nullptr);
        const QString dica = s("Data do Aviso Prévio|Informe a data do aviso prévio.");
        dbeDataAviso = Dica(Largura(comNome(new vcl::DateEdit(gbDatas), "dbeDataAviso"), TMontador::LarguraData), dica);
        dbeDataRecibo = Dica(Largura(comNome(new vcl::DateEdit(gbDatas), "dbeDataRecibo"), TMontador::LarguraData), dica);
        m.poe(s("Aviso"), dbeDataAviso);
        m.poe(s("Recibo"), dbeDataRecibo);
    }
    gbSeparar = comNome(new QGroupBox(s("  Separar  "), this), "gbSeparar");
    {
        auto* grade = new QGridLayout(gbSeparar);
        TMontador m(gbSeparar, grade, nullptr);
        CBSepararRecibo = Dica(comNome(new QComboBox(gbSeparar), "CBSepararRecibo"),
                               s("Separar Recibo|Selecione uma opção para separar recibo."));
        CBSepararRecibo->addItems({s("1 -  SIM"), s("2 -  NÃO")});
        CBSepararRecibo->setCurrentIndex(0);
        m.poe(s(" Recibo"), CBSepararRecibo);
    }
    linha->addWidget(gbDatas);
    linha->addWidget(gbSeparar);
    linha->addStretch();
    layoutCorpo()->addLayout(linha);

    connect(ComboEditSelecaoFuncionario, &QLineEdit::textChanged, this, Protegido(this, [this] { atualizaDatas(); }));
    connect(ComboEditSelecaoFuncionario, &vcl::MaskEdit::onExit, this, Protegido(this, [this] { atualizaDatas(); }));
    atualizaDatas();
}

bool TFrmRelatorioAvisoReciboFerias::SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& d)
{
    if (!TemEmpresa() || !TfrmPadraoSelecaoEmpFilaCCFunc::SelecaoFuncionarioLoadParams(d))
        return false;
    d.Pagamentos = QStringLiteral("1094|");
    d.Complemento = QStringLiteral("N");
    d.Seq = QStringLiteral("1");
    return true;
}

bool TFrmRelatorioAvisoReciboFerias::SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& d)
{
    if (!TemEmpresa() || !TfrmPadraoSelecaoEmpFilaCCFunc::SelecaoCentroCustoLoadParams(d))
        return false;
    d.Pagamentos = QStringLiteral("1094|");
    d.Complemento = QStringLiteral("N");
    d.Seq = QStringLiteral("1");
    return true;
}

qint64 TFrmRelatorioAvisoReciboFerias::funcionarioUnico() const
{
    // a person with lines in two cost centres is listed once per cost centre
    std::set<qint64> ids;
    for (const QVariantMap& l : FuncionariosClientDataSet)
        ids.insert(l.value(QStringLiteral("ID_FUNCIONARIO")).toLongLong());
    return ids.size() == 1 ? *ids.begin() : -1;
}

void TFrmRelatorioAvisoReciboFerias::atualizaDatas()
{
    const qint64 id = funcionarioUnico();
    if (id < 0) {
        for (vcl::DateEdit* d : {dbeDataAviso, dbeDataRecibo}) {
            d->setFieldText(QString());
            d->setEnabled(false);
        }
        m_datasDe = -1;
        return;
    }
    dbeDataAviso->setEnabled(true);
    dbeDataRecibo->setEnabled(true);
    // the dates the user typed for this employee stay
    if (id == m_datasDe)
        return;
    m_datasDe = id;
    const TPeriodoIniFin mes = get_Periodo();
    vcl::Query q(GlobalTransaction(), QStringLiteral("select distinct id_func_sade, datautil, datapagamento"
                                                     " from buscagozoavisoreciboferias(:data_ini, :data_fim)"
                                                     " where buscagozoavisoreciboferias.id_func_sade = :id_func_sade"));
    q.setParam(QStringLiteral("data_ini"), mes.Inicio);
    q.setParam(QStringLiteral("data_fim"), mes.Fim);
    q.setParam(QStringLiteral("id_func_sade"), id);
    q.open();
    // the last vacation of the month wins
    while (q.next()) {
        dbeDataAviso->setDate(q.value(1).toDate());
        dbeDataRecibo->setDate(q.value(2).toDate());
    }
}

void TFrmRelatorioAvisoReciboFerias::bbtnOkRelClick()
{
    // the choice may have changed to another single employee without its text changing
    atualizaDatas();
    TfrmRelatorioSelecao::bbtnOkRelClick();
}

void TFrmRelatorioAvisoReciboFerias::Valida(TErrosBotaoOk& erros)
{
    if (dbeDataAviso->isEnabled() && !dbeDataAviso->isEmptyDate() && !dbeDataAviso->isValidDate())
        SetaErroBotaoOk(erros, s("Data do aviso."), -1, dbeDataAviso);
    if (dbeDataRecibo->isEnabled() && !dbeDataRecibo->isEmptyDate() && !dbeDataRecibo->isValidDate())
        SetaErroBotaoOk(erros, s("Data do recibo."), -1, dbeDataRecibo);
}

QString TFrmRelatorioAvisoReciboFerias::Statement(QVariantMap& valores) const
{
    const TSQLCondicoes c = CondicaoSelecao(QStringLiteral("buscagozoavisoreciboferias.id_func_sade"),
                                            QStringLiteral("buscagozoavisoreciboferias.id_centro_custo"));
    valores = c.parametros();
    const TSQLCondicoes imposto = SqlImpostoComReducao(QStringLiteral("(select e.id from fp_eventos e"
                                                                      " where e.codigo = buscagozoavisoreciboferias.cod_evento)"));
    valores.insert(imposto.parametros());
    const TPeriodoIniFin mes = get_Periodo();
    valores.insert(QStringLiteral("DATA_INI"), mes.Inicio);
    valores.insert(QStringLiteral("DATA_FIM"), mes.Fim);
    valores.insert(QStringLiteral("TIPO_FERIAS"), IdFerias);
    return QStringLiteral(
               "select distinct id_func_sade, numero_carteira, serie_carteira, uf_carteira, nome_cargo, salario,"
               " periodo_aquis_ini, periodo_aquis_fim, gozo_ini, gozo_fim, falta_no_periodo, id_empresa, cod_funcionario,"
               " nome_red_funcionario, id_centro_custo, c_custo, nome_cidade, abreviatura, endereco, numero, complemento,"
               " bairro, tipo_doc, num_doc, referencia, valor, cod_evento, desc_evento, tipo_evento, datapagamento, datautil,"
               " total_vencimentos, total_descontos, total_liquido,"
               // the income tax's reduction prints as the payslip prints it, the other events never
               " iif(buscagozoavisoreciboferias.valor > 0 and %1, 'S', 'N') as REDUCAO_IRRF,"
               " iif(%2, 'S', 'N') as IMPOSTO_REDUZIVEL,"
               // the vacation's movement and the line's event, which the income tax's shares read
               " (select max(m.id) from fp_movimento m where m.id_func_sade = buscagozoavisoreciboferias.id_func_sade"
               " and m.id_tp_pagamento = :TIPO_FERIAS and m.complemento = 'N' and m.data_ref = buscagozoavisoreciboferias.gozo_ini)"
               " as ID_MOVIMENTO,"
               " (select e.id from fp_eventos e where e.codigo = buscagozoavisoreciboferias.cod_evento) as ID_EVENTO"
               " from buscagozoavisoreciboferias(:DATA_INI, :DATA_FIM)"
               " where ")
               .arg(SqlReducaoIRRF(QStringLiteral("(select e.id from fp_eventos e"
                                                  " where e.codigo = buscagozoavisoreciboferias.cod_evento)")),
                    imposto.texto())
           + (c.vazia() ? QStringLiteral("1 = 1") : c.texto())
           + QStringLiteral(" order by buscagozoavisoreciboferias.id_func_sade, buscagozoavisoreciboferias.gozo_ini,"
                            " buscagozoavisoreciboferias.id_centro_custo nulls first, buscagozoavisoreciboferias.cod_evento");
}

void TFrmRelatorioAvisoReciboFerias::Variaveis(vcl::Report& relatorio) const
{
    RegistraFormataSalario(relatorio);
    // the dates typed print in place of the stored ones, for the one employee they were read for
    if (funcionarioUnico() >= 0) {
        if (dbeDataAviso->isValidDate())
            relatorio.setVariable(QStringLiteral("DataAviso"), dbeDataAviso->date());
        if (dbeDataRecibo->isValidDate())
            relatorio.setVariable(QStringLiteral("DataRecibo"), dbeDataRecibo->date());
    }
    const bool separa = CBSepararRecibo->currentIndex() != 1;
    relatorio.setVariable(QStringLiteral("SepararRecibo"), separa ? QStringLiteral("SIM") : QStringLiteral("NAO"));
    // the receipt on a page of its own, or right under the notice
    if (vcl::ReportBand* recibo = relatorio.findBand(QStringLiteral("ChildRecibo")))
        recibo->startNewPage = separa;
}

void TFrmRelatorioAvisoReciboFerias::CompletaLinhas(vcl::ReportTable& linhas)
{
    // the company's name, as the selection holds it
    QHash<qint64, QString> nomes;
    for (const QVariantMap& e : EmpresasClientDataSet)
        nomes.insert(e.value(QStringLiteral("ID_EMPRESA")).toLongLong(), e.value(QStringLiteral("NOME_EMPRESA")).toString());
    const int empresa = int(linhas.columns().indexOf(QStringLiteral("ID_EMPRESA")));
    for (QVariantList& linha : linhas.rows())
        linha << nomes.value(linha.value(empresa).toLongLong());
    linhas.setColumns(linhas.columns() << QStringLiteral("NOME_EMPRESA"));
    // The law takes the reduction off the tax the table found: the income tax of the vacation prints
    // that tax, the reduction and what the minimum withholding let go of the rest, less, among the
    // deductions, which add up to what was withheld; over cost centres each its share of the whole
    // by its base (ImpostoPorCentro).
    const auto coluna = [&](const char* nome) { return int(linhas.columns().indexOf(QString::fromLatin1(nome))); };
    const int reducao = coluna("REDUCAO_IRRF"), imposto = coluna("IMPOSTO_REDUZIVEL"), classe = coluna("TIPO_EVENTO"),
              referencia = coluna("REFERENCIA"), valor = coluna("VALOR"), descricao = coluna("DESC_EVENTO"),
              centro = coluna("ID_CENTRO_CUSTO");
    const auto recibo = [&](const QVariantList& linha) {
        return QStringList{linha.value(coluna("ID_FUNC_SADE")).toString(), linha.value(coluna("GOZO_INI")).toString(),
                           linha.value(centro).toString()}
            .join(u'|');
    };
    QHash<QString, vcl::Currency> reducoes;
    QHash<QString, int> linhasReducao;
    for (int r = 0; r < linhas.rowCount(); ++r) {
        QVariantList& linha = linhas.rows()[r];
        if (linha.value(reducao).toString() == QLatin1String("S")) {
            const vcl::Currency v = MoedaDaCelula(linha.value(valor));
            reducoes[recibo(linha)] += v;
            linhasReducao.insert(recibo(linha), r);
            linha[valor] = QVariant::fromValue(-v);
            linha[referencia] = QVariant();
            linha[classe] = QStringLiteral("2");
        }
    }
    std::vector<std::pair<int, QVariantList>> abaixo;  // the lines of what was not withheld, after their reduction's
    for (QVariantList& linha : linhas.rows()) {
        const auto it = linha.value(imposto).toString() == QLatin1String("S") ? reducoes.find(recibo(linha)) : reducoes.end();
        if (it == reducoes.end())
            continue;
        const std::optional<TImpostoNoCentro> parte = ImpostoNoCentro(
            ImpostoPorCentro(GlobalTransaction(), linha.value(coluna("ID_MOVIMENTO")).toLongLong(),
                             linha.value(coluna("ID_EVENTO")).toLongLong()),
            linha.value(centro));
        const int r = linhasReducao.value(it.key());
        const vcl::Currency reduzido = parte && parte->reducao ? *parte->reducao : *it;
        const vcl::Currency naoRetido = parte ? parte->naoRetido : vcl::Currency();
        linha[valor] = QVariant::fromValue(MoedaDaCelula(linha.value(valor)) + reduzido + naoRetido);
        if (parte && parte->reducao)
            linhas.rows()[r][valor] = QVariant::fromValue(-reduzido);
        if (naoRetido > vcl::Currency()) {
            QVariantList n = linhas.rows()[r];
            n[descricao] = DescricaoIRRFNaoRetido;
            n[valor] = QVariant::fromValue(-naoRetido);
            abaixo.emplace_back(r + 1, n);
        }
        reducoes.erase(it);
    }
    // from the last, so that the earlier places stay where they were
    std::sort(abaixo.begin(), abaixo.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [r, linha] : abaixo)
        linhas.rows().insert(linhas.rows().begin() + r, linha);
}
