#pragma once

#include <QVariantMap>

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCad.h"

class QLabel;
class QLineEdit;

// The bank branch edit form ("Cadastro de agências"). The branch number and its check character
// are typed apart and stored together in CODIGO; a branch code is unique within its bank only.
// It is also the quick-add target of CadastroAuxiliarAgencias, which fills the bank, the number,
// the check character and the bank id before showing it.
class TfrmAgenciasCad : public TfrmPadraoCad {
    Q_OBJECT
public:
    explicit TfrmAgenciasCad(QWidget* parent = nullptr);

    vcl::ComboEdit* cbEdtBnc;     // bank code
    QLineEdit* edtBancoDesc;      // bank name (read only)
    vcl::ComboEdit* dbedtCodAg;   // branch number, four digits
    vcl::MaskEdit* edtDV;         // check character
    vcl::DBEdit* dbedtDescricao;
    vcl::DBEdit* dbedtEndereco;
    vcl::ComboEdit* cbEdtCidade;
    QLabel* lblCidade;            // the city's name " - " its state
    QLineEdit* EditID_banco;      // the bank id given by the quick-add caller (hidden)

    bool bbtnOkClick() override;
    void cbEdtBncExit(QWidget* proximo);
    void dbedtCodAgButtonClick();
    void codigoAgenciaExit(QWidget* proximo);  // the number or the check character left
    void cbEdtCidadeExit(QWidget* proximo);
    void cbEdtCidadeButtonClick();

protected:
    void FormShow() override;

private:
    qint64 idBanco();
    void preencheBanco();
    void preencheCidade();
    void mostraCidade(const QString& nome, const QString& uf);
    void separaCodigo(const QString& codigo);
    void preparaRegistro();
    void guardaValores();
    void restauraValores();
    bool duplicada(const QString& codigo);

    QVariantMap m_salvos;   // the branch as shown, to undo a refused change
    QStringList m_textosSalvos;
};
