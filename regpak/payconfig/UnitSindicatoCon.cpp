/*
 * Sets up the list of one kind of union: the constructor fixes the kind in the filter and
 * describes the query, keys, grid and search to the base list. FaixaDoTipo then lets a report's
 * statement, which already has its own where, take the code range as well.
 */
#include "payconfig/UnitSindicatoCon.h"

#include <QRadioButton>

#include "payconfig/UnitSindicatoCad.h"

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

TfrmSindicatoCon::TfrmSindicatoCon(const QString& tipo, QWidget* parent) : TfrmPadraoConFaixa(parent), m_tipo(tipo)
{
    Datalink.SetSQL(s("select id as id_sindicatos, codigo, tipo, nome from fp_sindicatos"));
    // The kind is fixed by the program, never typed.
    Datalink.SetFiltro(tipo == QLatin1String("E") ? s("TIPO = 'E'") : s("TIPO = 'F'"));
    Datalink.SetOrdem(s("CODIGO"));
    SetCadastro(TfrmSindicatoCad::SqlPadrao(), {s("codigo"), s("tipo")});
    DataSetProvider.setUpdateTable(s("FP_SINDICATOS"));
    DataSetProvider.setKeyFields(s("ID_SINDICATOS"));
    DefineColunasGrade({{s("CODIGO"), s("Código"), Qt::AlignCenter}, {s("NOME"), s("Nome")}});
    rbtnCodigo->setText(s("&Código"));
    rbtnDesc->setText(s("&Nome"));
    ConfiguraPesquisa({.estilo = EstiloPesquisa::Zeros,
                       .digitos = 3,
                       .colunaCodigo = s("CODIGO"),
                       .colunaDescricao = s("NOME"),
                       .tamanhoDescricao = 80,
                       .mascaraCodigo = s("999;0;_")});
    resize(640, 460);
}

QString TfrmSindicatoCon::FaixaDoTipo(const QString& faixa)
{
    if (faixa.isEmpty())
        return QString();
    QString condicao = faixa;
    // " where CODIGO between 1 and 9" becomes " and ( CODIGO between 1 and 9)". The bracket closed
    // below is opened only here, so the range must contain " where " with both spaces.
    condicao.replace(s(" where "), s(" and ( "));
    return condicao + s(")");
}
