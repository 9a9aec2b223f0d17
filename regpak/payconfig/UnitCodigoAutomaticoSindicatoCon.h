#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCon.h"

// "Sindicatos - Códigos Automáticos": the automatic event codes (C.A.S.) of one employees' union,
// handed over by the union list; its report covers every union. Opened by name without a union it
// says where the codes are kept and closes.
class TfrmCodigoAutomaticoSindicatoCon : public TfrmPadraoCon {
    Q_OBJECT
public:
    explicit TfrmCodigoAutomaticoSindicatoCon(QWidget* parent = nullptr);

    // The union whose codes the list shows and the edit form keeps.
    void DefineSindicato(qint64 id, const QString& codigo, const QString& nome);

    vcl::ComboEdit* cbSindIni;
    vcl::ComboEdit* cbSindFin;
    vcl::ComboEdit* cbEventoIni;
    vcl::ComboEdit* cbEventoFin;
    vcl::DateEdit* dtIni;
    vcl::DateEdit* dtFin;

    void mnuIncluirClick() override;
    void mnuAlterarClick() override;
    void bbtnOkRelClick() override;

protected:
    void FormShow() override;
    void rbtnCodigoClick() override;
    void rbtnDescClick() override;
    void ProcuraExibida(bool visivel) override;
    void shtRelatorioShow() override;
    void RelatorioSemDados() override;

private:
    void abreCadastro(bool novo);
    bool condicao(QString& filtro, QVariantMap& params);
    qint64 m_id = -1;
    QString m_codigo;
    QString m_nome;
};
