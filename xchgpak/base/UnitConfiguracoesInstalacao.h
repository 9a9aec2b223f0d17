#pragma once
// The office's installation data that the statutory files write and no company holds: who supplied
// the payroll software (the SEFIP's header, the MANAD's record 0100). Typed on "Configurações da
// Instalação"; kept in the user's settings, an administrator's machine-wide settings answering for
// what the user has not typed.

#include <QString>

#include "forms/UnitFormPadrao.h"

class QPushButton;
class QStatusBar;
namespace vcl {
class MaskEdit;
}

// The screen's caption, which a file's refusal names.
QString TelaConfiguracoesInstalacao();
// The value kept under the key: the user's, else the machine's; trimmed.
QString ValorDaInstalacao(const QString& chave);

class TfrmConfiguracoesInstalacao : public TFormPadrao {
    Q_OBJECT
public:
    explicit TfrmConfiguracoesInstalacao(QWidget* parent = nullptr);

    vcl::MaskEdit* edtCnpjFornecedor;
    vcl::MaskEdit* edtNomeFornecedor;
    vcl::MaskEdit* edtTelefoneFornecedor;
    vcl::MaskEdit* edtEmailFornecedor;
    QPushButton* bbtnOk;
    QPushButton* bbtnCancela;
    QStatusBar* stbCadastro;

    void bbtnOkClick();
};
