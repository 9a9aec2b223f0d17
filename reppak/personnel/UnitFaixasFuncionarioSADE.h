#pragma once
// The code ranges of the personnel listings printed by code: one range of employees (TIPO 'F')
// and one of the other insured persons (TIPO 'S', "SADE"), five-digit codes each. An initial
// code "00000" means that kind is not asked for. Leaving an edit, or pressing OK, turns an empty
// or short code into its five digits; OK refuses an inverted range and two ranges not asked for.
// The chosen codes reach the statement only as bound values.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoRel.h"
#include "helpers/UnitSQLCondicoes.h"

class QBoxLayout;
class QHBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QGroupBox;
class QWidget;
class TMontador;

namespace vcl {
class ReportRow;
class ReportTable;
}

// Entering the edit, by the mouse as by Tab, selects what it holds, so typing replaces it.
void SelecionaAoEntrar(QLineEdit* edit);
// A group of radio buttons of a listing's options, with the item chosen.
vcl::RadioGroup* GrupoOpcoes(QWidget* form, const char* nome, const QString& titulo, const QStringList& itens, int escolhido);

// The table with the named columns added to every row, computed from the row as read: the
// listings' calculated fields.
void CalculaCampos(std::shared_ptr<vcl::ReportTable>& t, const QStringList& colunas,
                   const std::function<QVariantList(const vcl::ReportRow&)>& campos);

// The months these listings offer, "01 - Janeiro" to "12 - Dezembro".
QStringList MesesReferencia();

// "Mês Referência" and "Ano  Ref." of the listings of a month: the month list and a year of four
// digits, checked on leaving it (unless the user is cancelling) and at OK.
class TMesAnoReferencia : public QObject {
    Q_OBJECT
public:
    // Lays both label + control pairs through m; leaving the year towards cancelar checks nothing.
    TMesAnoReferencia(QWidget* form, TMontador& m, QWidget* cancelar);

    QLabel* lblMes;
    QComboBox* cboxMes;
    QLabel* lblAno;
    vcl::MaskEdit* rxcedtAno;

    // The current year, normalised as on leaving the edit.
    void AnoAtual();
    // Leaving the year: nothing typed becomes "0"; a text that is no year says "Formato de ano
    // inválido !" and takes the focus back.
    void rxcedtAnoExit(QWidget* proximo);
    // OK's check: a year 0 says "Favor informar um ano válido !" with the focus on the edit.
    bool ValidaAno();

    int Mes() const;
    int Ano() const;
    // "FEVEREIRO": the chosen item's name in capitals.
    QString NomeMes() const;

private:
    // The year typed as a four-digit year: "" when it is none.
    QString anoValido() const;
    QWidget* m_form;
    QWidget* m_cancelar;
};

// A cost-centre code of a listing, shown 999.999.9999; its button (F2) looks the code up among the
// cost centres of the company empresa() answers.
vcl::ComboEdit* CodigoCentroCusto(QWidget* pai, const char* nome, std::function<qint64()> empresa);

class TFaixasFuncionarioSADE : public QObject {
    Q_OBJECT
public:
    // Adds the groups " Funcionário " and " SADE " to the layout, in the order the user fills them.
    TFaixasFuncionarioSADE(QWidget* form, QBoxLayout* layout);

    QGroupBox* grpFuncionario;
    QGroupBox* grpSADE;
    vcl::ComboEdit* cbCodigoFuncIni;
    vcl::ComboEdit* cbCodigoFuncFin;
    vcl::ComboEdit* cbCodigoSADEIni;
    vcl::ComboEdit* cbCodigoSADEFin;

    // Leaving a code edit: nothing typed becomes "0", then zero-filled to five digits.
    static void cbCodigoExit(vcl::ComboEdit* edit);

    // The checks of OK, in order: each edit completed as on leaving it; a final code below its
    // initial one (as numbers) says "Código final deve ser maior ou igual ao inicial !"; both
    // initial codes "00000" show the validation list with entradaSemCodigo, the focus on the
    // initial employee code. True when the listing may print.
    bool Valida(const QString& entradaSemCodigo);

    // The five-digit bounds as the edits show them.
    QString FuncionarioInicial() const;
    QString FuncionarioFinal() const;
    QString SADEInicial() const;
    QString SADEFinal() const;

    // The persons of alias (an FP_FUNCIONARIO_SADE) in either range asked for: employees between
    // the employee bounds or SADE persons between the SADE bounds, bounds included.
    TSQLCondicoes Condicao(const QString& alias) const;
    // Only the employees between the employee bounds.
    TSQLCondicoes CondicaoFuncionarios(const QString& alias) const;

private:
    QWidget* m_form;
};

// Base of the listings printed by code range: the two ranges on a row of the form's body.
class TfrmFaixasRel : public TfrmPadraoRel {
    Q_OBJECT
public:
    explicit TfrmFaixasRel(QWidget* parent = nullptr) : TfrmPadraoRel(parent) {}

    TFaixasFuncionarioSADE* faixas = nullptr;
    vcl::ComboEdit* cbCodigoFuncIni = nullptr;
    vcl::ComboEdit* cbCodigoFuncFin = nullptr;
    vcl::ComboEdit* cbCodigoSADEIni = nullptr;
    vcl::ComboEdit* cbCodigoSADEFin = nullptr;

protected:
    // Adds the ranges' row where the form wants them; the row takes the form's own groups after.
    QHBoxLayout* PoeFaixas();
};
