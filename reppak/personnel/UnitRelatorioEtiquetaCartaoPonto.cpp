/*
 * Prepares time card labels for the chosen employees. Prepara sorts a copy of the selection and
 * builds two tables from it, the plain list of people and the cards, for which it queries each
 * person's address, schedule and cost centre. ReportParametersLoad hands over the cards and the
 * options picked in the three boxes. Both addresses and the cost centre's name go into each card
 * whatever was picked, and the options travel separately as numbers.
 */
#include "personnel/UnitRelatorioEtiquetaCartaoPonto.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>

#include "controls/DBControls.h"
#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"
#include "forms/UnitMontador.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioEtiquetaCartaoPonto, "Cartão de Ponto", Documentos);

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

}  // namespace

TfrmRelatorioEtiquetaCartaoPonto::TfrmRelatorioEtiquetaCartaoPonto(QWidget* parent)
    : TfrmRelatorioSelecaoMultiRel(s("Cartão de Ponto"), QStringLiteral("EtiquetaCartaoPonto"), parent)
{
    cbSeparaCCusto->hide();
    // The label is found by its buddy or, failing that, by its text, so changing that caption in
    // the base would matter here.
    cbOrdenarCCusto->hide();
    // the separation's label too
    for (QLabel* l : pnlOrdem->findChildren<QLabel*>())
        if (l->buddy() == cbSeparaCCusto || l->text() == QStringLiteral("Separar :"))
            l->hide();
    auto* grade = new QGridLayout;
    TMontador m(this, grade, nullptr);
    // Each list starts on its first item, so the index is valid from the start.
    // ReportParametersLoad sends positions, not texts, so reordering the items changes what the
    // report receives.
    const auto lista = [&](const char* nome, const QString& rotulo, const QStringList& itens) {
        auto* c = comNome(new QComboBox(this), nome);
        c->addItems(itens);
        c->setCurrentIndex(0);
        m.poe(rotulo, c);
        return c;
    };
    edtNumeroCarreiras = Dica(lista("edtNumeroCarreiras", s("Número de Carteiras:"),
                                    {QStringLiteral("1 - Carreira"), QStringLiteral("2 - Carreiras"), QStringLiteral("3 - Carreiras"),
                                     QStringLiteral("4 - Carreiras")}),
                              s("|Informe o número de carreiras à serem impressas no relatório."));
    comboEndereco = lista("comboEndereco", s("Endereço:"), {QStringLiteral("Empresa"), QStringLiteral("Centro de Custo")});
    comboUltimaLinha = lista("comboUltimaLinha", s("Última Linha:"), {QStringLiteral("Horario de trabalho"), QStringLiteral("Nome do Centro de Custo")});
    grade->setColumnStretch(6, 1);
    layoutCorpo()->addLayout(grade);
}

bool TfrmRelatorioEtiquetaCartaoPonto::Prepara()
{
    // Sorting works on a copy, which leaves the selection itself in its own order. Both tables are
    // built from this copy and so list the people alike.
    std::vector<QVariantMap> copia = FuncionariosClientDataSet;
    OrdenaPessoas(copia, true);
    frxDBDatasetFuncionarios = TabelaRelatorio(copia, {QStringLiteral("ID_FUNCIONARIO"), QStringLiteral("COD_EMPRESA"),
                                                       QStringLiteral("NOME_EMPRESA"), QStringLiteral("COD_FUNCIONARIO"),
                                                       QStringLiteral("NOME_FUNCIONARIO"), QStringLiteral("CENTROCUSTO")});
    // what each label shows besides the name: its card, both addresses, the hours (the person's
    // own schedule, else the company's) and the cost centre's name
    m_cartoes = std::make_shared<vcl::ReportTable>(QStringList{
        QStringLiteral("COD_EMPRESA"), QStringLiteral("NOME_EMPRESA"), QStringLiteral("COD_FUNCIONARIO"), QStringLiteral("NOME_FUNCIONARIO"),
        QStringLiteral("CARTAO_PONTO"), QStringLiteral("ENDERECO_EMPRESA"), QStringLiteral("ENDERECO_CENTRO"), QStringLiteral("HORARIO"),
        QStringLiteral("NOME_CENTRO")});
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    // In SQL, joining text to a null gives null, so each optional part is wrapped with its
    // separator in a COALESCE and vanishes whole: "R", "Augusta" and "10" give "R Augusta, 10",
    // and without a number "R Augusta". The schedule has no such guard, so one missing time blanks
    // all of it. The left joins keep people who have no cost centre or street type.
    vcl::Query q(tr, QStringLiteral(
        "SELECT F.CARTAO_PONTO,"
        " TRIM(COALESCE(TRIM(LE.ABREVIATURA) || ' ', '') || COALESCE(TRIM(E.ENDERECO), '')"
        "  || COALESCE(', ' || TRIM(E.NUMERO), '')) AS ENDERECO_EMPRESA,"
        " TRIM(COALESCE(TRIM(LC.ABREVIATURA) || ' ', '') || COALESCE(TRIM(C.ENDERECO), '')) AS ENDERECO_CENTRO,"
        " (SELECT H.ENTRADA || ' - ' || H.INI_INTERVALO || ' / ' || H.FIM_INTERVALO || ' - ' || H.SAIDA"
        "    FROM HORARIO_TRABALHO(F.ID, F.ID_EMPRESA) H) AS HORARIO,"
        " C.NOME AS NOME_CENTRO"
        " FROM FP_FUNCIONARIO_SADE F"
        " JOIN GE_EMPRESAS E ON E.ID = F.ID_EMPRESA"
        " LEFT JOIN GE_LOGRADOURO LE ON LE.ID = E.ID_LOGRADOURO"
        " LEFT JOIN FP_CENTRO_CUSTO C ON C.ID = F.ID_CENTRO_CUSTO"
        " LEFT JOIN GE_LOGRADOURO LC ON LC.ID = C.ID_LOGRADOURO"
        " WHERE F.ID = :ID"));
    // One query is reopened for each person, which keeps the cards in the sorted order.
    for (const QVariantMap& f : copia) {
        q.close();
        q.setParam(QStringLiteral("ID"), f.value(QStringLiteral("ID_FUNCIONARIO")));
        q.open();
        const bool achou = q.next();
        // When the query finds no row, the looked-up cells stay empty, but the person still gets a
        // card with name and codes.
        const auto col = [&](const char* c) { return achou ? q.value(QString::fromLatin1(c)) : QVariant(); };
        // Values are matched to the columns by position, so this order must follow the list given
        // when the table was created.
        m_cartoes->append({f.value(QStringLiteral("COD_EMPRESA")), f.value(QStringLiteral("NOME_EMPRESA")),
                           f.value(QStringLiteral("COD_FUNCIONARIO")), f.value(QStringLiteral("NOME_FUNCIONARIO")), col("CARTAO_PONTO"),
                           col("ENDERECO_EMPRESA"), col("ENDERECO_CENTRO"), col("HORARIO"), col("NOME_CENTRO")});
    }
    return true;
}

void TfrmRelatorioEtiquetaCartaoPonto::ReportParametersLoad(vcl::Report& report)
{
    // The table exists only once Prepara has run.
    if (m_cartoes)
        report.setDataSource(QStringLiteral("Cartoes"), m_cartoes);
    // the month's last day, the day the cards are made for
    const QDate d = dtRef->date();
    // Whatever day the edit holds, the month's length replaces it: 10/02/2024 gives "29/02/2024".
    report.setVariable(QStringLiteral("DataIni"), QDate(d.year(), d.month(), d.daysInMonth()).toString(QStringLiteral("dd/MM/yyyy")));
    // The number across is the position plus one, so the first item sends "1". The two options
    // below send the bare position: "0" for the company's address or the working hours, "1" for
    // the cost centre's address or name.
    report.setVariable(QStringLiteral("NumeroCarreiras"), QString::number(edtNumeroCarreiras->currentIndex() + 1));
    report.setVariable(QStringLiteral("UltimaLinha"), QString::number(comboUltimaLinha->currentIndex()));
    report.setVariable(QStringLiteral("Endereco"), QString::number(comboEndereco->currentIndex()));
}
