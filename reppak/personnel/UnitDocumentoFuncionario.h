#pragma once
// The documents printed per insured person through the report manager: the form lays its inputs,
// OK lists every failing check in one box, and the chosen template prints over the persons chosen,
// once or, with "Qtd. Vias", each person's copies one after the other; no person chosen says so.
// A document that applies only to some persons asks the database about each one first and prints
// for those it applies to; the user's selection comes back afterwards, whatever happened.

#include <QDate>
#include <QString>
#include <QVariant>

#include <vector>

#include "forms/UnitPadraoMultiselecaoFuncionarios.h"

class QGridLayout;
class TErrosBotaoOk;
class TMontador;

class QGroupBox;

namespace vcl {
class Query;
class DateEdit;
class DBMemo;
class MaskEdit;
}

class TfrmDocumentoFuncionario : public TfrmPadraoMultiselecaoFuncionariosMultiRel {
    Q_OBJECT
public:
    // Whether the form prints copies, and who lays their edit: the inputs' grid or the form.
    enum class Vias { Nao, Sim, NoFormulario };
    // titulo: the form's title; modelo: the shipped default template (":/reports/<modelo>.json"),
    // listed under the title.
    TfrmDocumentoFuncionario(const QString& titulo, const QString& modelo, Vias vias, QWidget* parent = nullptr);
    ~TfrmDocumentoFuncionario() override;

    // One digit, 1 to 9, "1" whenever the form is shown; only on the forms that print copies.
    vcl::MaskEdit* edtQtdVias = nullptr;

    void bbtnOkRelClick() override;

protected:
    void FormShow() override;
    // The form's checks: each failing one adds its message and control.
    virtual void Valida(TErrosBotaoOk& erros) { Q_UNUSED(erros); }
    // After the checks passed: false stops (the form has said why).
    virtual bool Confirma() { return true; }
    // The builder of the form's inputs, on a grid of their own under the choice of persons.
    TMontador& entradas();
    // A date edit laid with its label.
    vcl::DateEdit* CampoData(const char* nome, const QString& rotulo);
    // A memo of at most maximo characters in a group box of its own across the form; quebras: Enter
    // breaks the line, else the text is one paragraph.
    vcl::DBMemo* CampoMemo(const char* nome, const QString& grupo, int maximo, bool quebras = false);
    // A group box across the form, for inputs the form lays in it.
    QGroupBox* Grupo(const QString& titulo);
    // The date edit must hold a date of the calendar (blank fails).
    static void ExigeData(TErrosBotaoOk& erros, vcl::DateEdit* data, const QString& mensagem);
    // The date edit's text, "" when no digit was typed.
    static QString TextoData(const vcl::DateEdit* data);
    // How many times each person prints: the copies typed, 1 when blank.
    virtual int vias() const;

    // The statement asked about each chosen person before printing; none (the default) prints for
    // everybody chosen.
    virtual QString SQLFiltro() const { return {}; }
    // Given that statement (its parameters to set, then opened): whether the person of the current
    // row of SelectedClientDataSet gets the document. It may amend the row for the print.
    virtual bool Aplica(vcl::Query& consulta)
    {
        Q_UNUSED(consulta);
        return true;
    }
    // The order of the print, once the persons were filtered.
    virtual void OrdenaSelecao() {}
    // Whether the persons left out stay out of the selection after the print; by default the
    // selection comes back as the user left it, on every path.
    virtual bool MantemFiltrados() const { return false; }
    // Nobody to print.
    virtual void SemDados();
    // A column of the current row of the selection.
    QVariant Atual(const char* campo) const;
    // The person of the current row has an experience period in this column of the statement's
    // row (neither blank nor "0"), and the row is that person's, of that company.
    bool TemPeriodoExperiencia(const vcl::Query& consulta, const char* coluna) const;
    // The dependants' statement (:ID_FUNCIONARIO, :DATAREF) names one for the current person.
    bool TemDependente(vcl::Query& consulta, const QDate& data) const;

private:
    // The selection as it stands, once or in copies, or the no-data message.
    void imprimeSelecao();
    void restauraSelecao(const std::vector<QVariantList>& linhas);
    QGridLayout* m_grade = nullptr;
    TMontador* m_entradas = nullptr;
};

// The documents whose only input is a date, handed to the template as its text ("dd/mm/yyyy").
class TfrmDocumentoData : public TfrmDocumentoFuncionario {
    Q_OBJECT
public:
    struct Data {
        const char* nome;   // the edit's object name
        QString rotulo;
        QString mensagem;   // of the check
        QString variavel;
    };
    TfrmDocumentoData(const QString& titulo, const QString& modelo, const Data& data, QWidget* parent = nullptr);

    vcl::DateEdit* data;

    void ReportParametersLoad(vcl::Report& report) override;

protected:
    void Valida(TErrosBotaoOk& erros) override;

private:
    QString m_mensagem;
    QString m_variavel;
};
