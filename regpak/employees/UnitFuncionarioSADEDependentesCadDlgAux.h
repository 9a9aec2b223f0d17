#pragma once

#include <QDate>

#include <optional>

#include "controls/ControlsFwd.h"
#include "dataset/RecordSet.h"
#include "employees/UnitFuncionarioSADEDepEmpresaCadDlgAux.h"
#include "forms/UnitPadraoCadDlgAux.h"

class QLineEdit;
class TGradeDetalhe;
class TfrmFuncionarioCad;

// "Dependentes": one dependant of the insured person's person (code, name, sex, kinship, birth,
// C.P.F., birthplace, certificate data, end of dependency) with its income-tax and
// family-allowance periods, kept in the insured-person form's datasets until that form saves.
// The dependant's person is a row of the form's dependants' persons, or an existing person picked
// by name. Cancel gives the form's dependants back as they were when the dialog opened.
class TfrmFuncionarioSADEDependentesCadDlgAux : public TfrmPadraoCadDlgAux {
    Q_OBJECT
public:
    // parent: the insured-person form whose current dependant line the dialog edits.
    explicit TfrmFuncionarioSADEDependentesCadDlgAux(QWidget* parent = nullptr);
    ~TfrmFuncionarioSADEDependentesCadDlgAux() override;

    vcl::DBEdit* dbedtCodigo;
    vcl::DBComboEdit* dbedtNome;
    vcl::DBRadioGroup* rgSexo;
    vcl::ComboEdit* cbedtParentesco;
    QLineEdit* edtParentescoDesc;
    vcl::DBDateEdit* dbdtNascimento;
    vcl::DBEdit* dbedtCPF;
    vcl::ComboEdit* cbedtNaturalidade;
    QLineEdit* edtNaturalidadeDesc;
    vcl::DBEdit* dbedtRegistro;
    vcl::DBEdit* dbedtCartorio;
    vcl::DBEdit* dbedtLivro;
    vcl::DBEdit* dbedtFolha;
    vcl::DBDateEdit* dbdtEntregaRegistro;
    vcl::DBDateEdit* dbdtFimDependencia;
    TGradeDetalhe* grdIR;  // income-tax periods ('I')
    TGradeDetalhe* grdSF;  // family-allowance periods ('S')

    void bbtnOkClick() override;
    void dbedtCodigoExit(QWidget* proximo);
    void dbedtNomeButtonClick();
    void cbedtParentescoExit(QWidget* proximo);
    void cbedtNaturalidadeExit(QWidget* proximo);
    void dbedtCPFExit(QWidget* proximo);
    void dbdtFimDependenciaExit(QWidget* proximo);
    // Opens the period dialog: modo 'I' a new period, 'A' the current one; tipo 'I' or 'S'.
    void ConfigDepEmpresa(QChar modo, QChar tipo);

    // The periods of one kind of the dependant being edited (every insured person's).
    vcl::RecordSet& periodos(QChar tipo) { return tipo == QLatin1Char('I') ? m_ir : m_sf; }
    // The end of dependency typed in the dialog (invalid when none).
    QDate fimDependencia() const;
    QDate nascimento() const;

protected:
    void FormShow() override;
    void done(int result) override;
    bool alterado() const override;

private:
    vcl::Field& campo(const char* nome);
    bool codigoExiste(const QString& codigo) const;
    bool consultaNaturalidade(int processamento);
    void mostraNaturalidade();
    bool podeAdicionarPeriodo(QChar tipo);
    void abrePeriodo(QChar tipo, bool novoPeriodo);
    bool confereDatasDosPeriodos();
    void ajustaFinais(QChar tipo, const QDate& fim);

    TfrmFuncionarioCad* m_cad;
    vcl::RecordSet m_ir;
    vcl::RecordSet m_sf;
    std::optional<vcl::SavePoint> m_pontoDependentes;
    std::optional<vcl::SavePoint> m_pontoPessoas;
    std::optional<vcl::SavePoint> m_pontoPeriodos;
    QString m_codigoInicial;
    TParentescoLinha m_parentesco;
    QDate m_fimInicial;  // the end of dependency as the line held it when the dialog was shown
};
