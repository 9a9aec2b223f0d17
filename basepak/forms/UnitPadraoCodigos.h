#pragma once
// Pieces shared by the registers of codes (banks, reasons, legal natures, CNAE, CBO, FPAS,
// schedules...), on top of the list and edit base forms:
//   TfrmPadraoConReferencia  a list of reference data the user only searches and prints: no
//                            Incluir / Alterar / Excluir in the menu or the toolbar;
//   TFaixaCodigos            the report tab's initial and final code with their lookup button,
//                            the two range checks and the bound BETWEEN filter;
//   TfrmPadraoConFaixa<B>    a list (B: TfrmPadraoCon or TfrmPadraoConReferencia) printed by code
//                            range, with an optional "Ordem :" choice below the range;
//   SaidaCodigoProprio       leaving the own code of an edit form: zero-filled, checked, and an
//                            existing code turns the new record into the edit of that record;
//   MostraDescricaoQuebrada  long descriptions drawn word-wrapped on two-line rows of the list;
//   TfrmPadraoCadCodigo      an edit form keyed by a typed code with an F2 lookup: the code is
//                            enabled only on a new record, left through SaidaCodigoProprio, and
//                            gets the focus back after a new record was saved.

#include <QComboBox>
#include <QGroupBox>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCad.h"
#include "forms/UnitPadraoCon.h"
#include "lookups/UnitFuncCadastroAuxiliar.h"

class QFormLayout;
class QTabWidget;
class TErrosBotaoOk;
class QLabel;
class QVBoxLayout;

class TfrmPadraoConReferencia : public TfrmPadraoCon {
    Q_OBJECT
public:
    explicit TfrmPadraoConReferencia(QWidget* parent = nullptr);

    // The rows ship with the database: nothing to add or delete here.
    void mnuIncluirClick() override {}
    void mnuExcluirClick() override {}
};

class TFaixaCodigos : public QObject {
    Q_OBJECT
public:
    struct Opcoes {
        QString mascara;      // Delphi mask of the code ("999\\-9;0;_")
        int largura = 0;      // digits of the code: a typed code is rewritten zero-filled to it
        int tamanhoMaximo = 0;  // 0: the mask bounds it
        QString rotuloInicial = QStringLiteral("Código inicial :");
        QString rotuloFinal = QStringLiteral("Código final :");
        QString msgFinalMenor = QStringLiteral("Valor final não pode ser menor do que o inicial !");
        QString msgSemFinal = QStringLiteral("Informar o parâmetro final para consulta !");
        QString coluna = QStringLiteral("CODIGO");
        // The lookup of the button, F2 and Enter in an empty edit (the range-pick shape).
        std::function<void(vcl::ComboEdit*)> consulta;
    };

    // Adds both edits as rows of the layout (the report options of the form).
    TFaixaCodigos(QWidget* form, QFormLayout* layout, Opcoes opcoes);

    vcl::ComboEdit* cbCodIni;
    vcl::ComboEdit* cbCodFin;

    void Limpa();
    // Leaving a filled edit rewrites it as its number zero-filled to the code's width.
    void Reescreve(vcl::ComboEdit* edit) const;
    QString Inicial() const;
    QString Final() const;
    // In this order: a final code below the initial one, then an initial code without a final
    // one, each with its message and the focus on the final code (false). Otherwise true, and
    // when a code is given `filtro` gets " where <coluna> between :INICIAL and :FINAL" with the
    // two codes bound in params (an empty initial code stays empty).
    bool MontaFiltro(QString& filtro, QVariantMap& params);

private:
    QWidget* m_form;
    Opcoes m_opcoes;
};

// The report options of a list printed by code range (built by TfrmPadraoConFaixa).
struct TOpcoesFaixa {
    TFaixaCodigos* faixa = nullptr;
    QComboBox* ordem = nullptr;  // "Ordem :" (cmbboxOrdem); nullptr when the report has one order
};
// The range rows and, when `ordens` has items, the order combo, added to the report options.
TOpcoesFaixa MontaOpcoesFaixa(QWidget* form, QWidget* grupo, QVBoxLayout* layout, TFaixaCodigos::Opcoes opcoes,
                              const QStringList& ordens);
// " order by <column>" of the chosen order; colunas are in the order of the combo's items (the
// first one when there is no combo).
QString OrdemEscolhida(const QComboBox* ordem, const QStringList& colunas);

// A list printed by code range: cbCodIni and cbCodFin (and cmbboxOrdem when the report can be
// sorted) in the report options; entering the report tab empties the range and picks the first
// order. The derived list calls MontaFaixa once in its constructor and builds its report SQL
// with FiltroFaixa and OrdemRelatorio.
template <class Base>
class TfrmPadraoConFaixa : public Base {
public:
    using Base::Base;

    TFaixaCodigos* faixa = nullptr;
    vcl::ComboEdit* cbCodIni = nullptr;
    vcl::ComboEdit* cbCodFin = nullptr;
    QComboBox* cmbboxOrdem = nullptr;

protected:
    // Without a mask of its own the range takes the code search's mask and width.
    void MontaFaixa(TFaixaCodigos::Opcoes opcoes, const QStringList& ordens = {})
    {
        if (opcoes.mascara.isEmpty()) {
            opcoes.mascara = this->MascaraPesquisaCodigo();
            if (opcoes.largura == 0)
                opcoes.largura = this->DigitosPesquisaCodigo();
        }
        const TOpcoesFaixa o = MontaOpcoesFaixa(this, this->grpOpcoes, this->layoutOpcoes(), std::move(opcoes), ordens);
        faixa = o.faixa;
        cbCodIni = faixa->cbCodIni;
        cbCodFin = faixa->cbCodFin;
        cmbboxOrdem = o.ordem;
    }
    void shtRelatorioShow() override
    {
        faixa->Limpa();
        if (cmbboxOrdem)
            cmbboxOrdem->setCurrentIndex(0);
    }
    // False when a range check failed (its message was given).
    bool FiltroFaixa(QString& filtro, QVariantMap& params) { return faixa->MontaFiltro(filtro, params); }
    QString OrdemRelatorio(const QStringList& colunas) const { return OrdemEscolhida(cmbboxOrdem, colunas); }
};

struct TCodigoProprio {
    int largura = 0;              // zero-filled to this width in insert state (0: as typed)
    // An empty code, or one of value zero, sends the focus back before any lookup; with
    // recusaZero a non-empty zero code first says "Código inválido!".
    bool exigeCodigo = false;
    bool recusaZero = false;
    bool letras = false;          // a code of letters (a state's abbreviation), not a number
    std::function<bool()> consulta;  // the own-code check with the form's Datalink
    QWidget* focoEdicao = nullptr;   // where the focus goes when an existing record was loaded
    // The data link's key values after the code (a code unique only within a kind: the kind).
    QStringList outrasChaves{};
};

// The exit of an edit form's own code. Does nothing in browse state or when the focus goes to
// Cancel. Returns true when the code existed and the form is now the edit of that record (the
// code edit is then disabled).
bool SaidaCodigoProprio(TfrmPadraoCad& form, vcl::DBComboEdit* codigo, QWidget* proximo, const TCodigoProprio& regra);

// The list shows the description field through a calculated column NOVO (255 characters),
// drawn word-wrapped on rows two lines high. Call in the constructor, before the list opens.
void MostraDescricaoQuebrada(TfrmPadraoCon& form, const QString& campoDescricao);

// A register's Consulta... function: (controls, columns, bFlag, iModo, processing, data link, quick-add).
using TFuncConsultaRegistro = bool (*)(const TControles&, const QStringList&, bool, int, int, TDatalinkCAD*,
                                       TFuncCadastroAuxiliar);

class TfrmPadraoCadCodigo : public TfrmPadraoCad {
    Q_OBJECT
public:
    explicit TfrmPadraoCadCodigo(QWidget* parent = nullptr);

    vcl::DBComboEdit* dbedtCodigo;

    void dbedtCodigoExit(QWidget* proximo);
    void dbedtCodigoButtonClick();

protected:
    void FormShow() override;

    // The own-code check (false, 3, 2, &Datalink, nullptr) and the F2 pick (true, 1, 0, ...);
    // by default through the register's lookup (DefineConsulta).
    virtual bool ConsultaPropria();
    virtual bool ConsultaEscolha();
    // The register's lookup: on leaving a new record's code it fills the code (and the
    // description's column into descricao, when given); F2 picks a code.
    void DefineConsulta(TFuncConsultaRegistro consulta, QWidget* descricao = nullptr,
                        const QString& colunaDescricao = QStringLiteral("DESCRICAO"));
    // An existing code was typed into the new record and the form now edits that record.
    virtual void CodigoCarregado() {}
    // The edit's field, width, mask (empty: digits only) and label.
    void DefineCodigo(const QString& campo, int largura, const QString& mascara, const QString& rotulo);
    // The description edit (named nome) of the field, upper case, as a row below the code; it
    // becomes edicaoDescricao.
    vcl::DBEdit* DefineDescricao(const QString& campo, int tamanho, const QString& rotulo = QStringLiteral("Descrição"),
                                 const char* nome = "dbedtDescricao");
    // The base save, after the code's rules and the form's own checks (ChecaCampos) went into one
    // validation list (the code's errors on `pagina` of `paginas`); afterwards, on the next new
    // record, the code is enabled again and, when the description edit is empty, focused.
    // Returns whether it saved.
    bool Grava(QTabWidget* paginas = nullptr, int pagina = -1);
    virtual void ChecaCampos(TErrosBotaoOk&) {}

    QFormLayout* campos() const { return m_campos; }
    TCodigoProprio regra;               // consulta and focoEdicao are filled by this class
    QWidget* edicaoDescricao = nullptr;  // focused on an existing record; emptied on a new one
    bool focaCodigoSemEscolha = false;   // F2 cancelled: the focus goes back to the code

private:
    QFormLayout* m_campos;
    TFuncConsultaRegistro m_consulta = nullptr;
    QWidget* m_descricaoConsulta = nullptr;
    QString m_colunaDescricao;
};
