#include "personnel/UnitRelatorioFolhaPontoIndividual.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "Mensagens.h"
#include "controls/MaskEdit.h"
#include "core/UnitTrataErros.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioFolhaPontoIndividual, "Folha de Ponto Individual", Documentos);

TfrmRelatorioFolhaPontoIndividual::TfrmRelatorioFolhaPontoIndividual(QWidget* parent)
    : TfrmDocumentoFuncionario(QStringLiteral("Folha de Ponto Individual"), QStringLiteral("FolhaPontoIndividual"), Vias::NoFormulario,
                               parent)
{
    lblTituloRelatorio->hide();
    // the period and the copies in one group
    QGroupBox* g = Grupo(QString::fromUtf8("  Período de referência  "));
    auto* grade = new QGridLayout(g);
    TMontador m(g, grade, nullptr);
    DateEditInicial = Largura(comNome(new vcl::DateEdit(g), "DateEditInicial"), TMontador::LarguraData);
    m.poe(QStringLiteral("Inicial :"), DateEditInicial);
    DateEditFinal = Largura(comNome(new vcl::DateEdit(g), "DateEditFinal"), TMontador::LarguraData);
    m.poe(QStringLiteral("Final :"), DateEditFinal);
    edtQtdVias->setParent(g);
    m.poe(QStringLiteral("Qtd. Vias"), edtQtdVias);
    grade->setColumnStretch(6, 1);
    connect(DateEditInicial, &vcl::MaskEdit::onExit, this, Protegido(this, [this] { DateEditInicialExit(); }));
}

void TfrmRelatorioFolhaPontoIndividual::DateEditInicialExit()
{
    if (ChecaVazio(DateEditInicial->editText()) || !ValidaData(DateEditInicial->editText()))
        return;
    // 16 March proposes 15 April, 1 March proposes 31 March
    const QDate d = DateEditInicial->date();
    DateEditFinal->setDate(QDate(d.year(), d.month(), d.daysInMonth()).addDays(d.day() - 1));
}

void TfrmRelatorioFolhaPontoIndividual::Valida(TErrosBotaoOk& erros)
{
    ExigeData(erros, DateEditInicial, QStringLiteral("Data inicial."));
    ExigeData(erros, DateEditFinal, QStringLiteral("Data final."));
}

bool TfrmRelatorioFolhaPontoIndividual::Confirma()
{
    const QDate ini = DateEditInicial->date();
    const QDate fim = DateEditFinal->date();
    QString erro;
    if (fim < ini)
        erro = QString::fromUtf8("Data final deve ser maior que à data inicial.");
    else if (ini.daysTo(fim) + 1 > 31)
        erro = QString::fromUtf8("Intervalo de datas inválido (Maior de 31 dias).");
    if (erro.isEmpty())
        return true;
    MessageBox(erro, QApplication::applicationDisplayName(), TMsgIcone::Informacao, mbOK, mbOK, this);
    DateEditFinal->setFocus();
    return false;
}

void TfrmRelatorioFolhaPontoIndividual::ReportParametersLoad(vcl::Report& report)
{
    report.setVariable(QStringLiteral("DataInicial"), DateEditInicial->editText());
    report.setVariable(QStringLiteral("DataFinal"), DateEditFinal->editText());
}
