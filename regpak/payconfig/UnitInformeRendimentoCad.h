#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCadDlgAux.h"
#include "forms/UnitPadraoCodigos.h"

class QLineEdit;
class TGradeDetalhe;

// "Cadastro de layout Informe de Rendimentos": a layout with its groups, their lines and the
// lines' events, all saved in one apply. A layout needs at least one group.
class TfrmInformeRendimentoCad : public TfrmPadraoCadCodigo {
    Q_OBJECT
public:
    explicit TfrmInformeRendimentoCad(QWidget* parent = nullptr);

    static QString SqlPadrao();

    vcl::DBEdit* dbedtDescricao;
    TGradeDetalhe* dbgGrupos;
    vcl::RecordSet* cdsGrupos;

    bool bbtnOkClick() override;

    // Provisional ids of new groups and lines: -1, -2, ... per level, restarted when the form opens.
    qint64 proximoIdGrupo() { return --m_idGrupo; }
    qint64 proximoIdLinha() { return --m_idLinha; }

protected:
    void FormShow() override;
    void tabAfterInsert() override;
    void ChecaCampos(TErrosBotaoOk& erros) override;

private:
    bool validaLayout();
    qint64 m_idGrupo = 0;
    qint64 m_idLinha = 0;
};

// One level of the layout's tree in a dialog: its code (two digits) and description and the grid of
// the level below. The row is posted before its first child is added; a new row left without
// children by Cancel is taken out again.
class TfrmInformeRendimentoNivelDlgAux : public TfrmPadraoCadDlgAux {
    Q_OBJECT
public:
    struct Nivel {
        const char* titulo;
        const char* campoFilhos;     // the nested set of the level below
        int tamanhoDescricao;
        const char* codigoExiste;    // a new row repeating a code of its parent
        const char* repetido;        // the in-memory refusal of a repeated key
        const char* tituloFilhos;    // of the grid
    };
    TfrmInformeRendimentoNivelDlgAux(vcl::RecordSet* linhas, bool novo, const Nivel& nivel, QWidget* parent);

    vcl::DBEdit* dbedtCodigo;
    vcl::DBEdit* dbedtDescricao;
    TGradeDetalhe* dbgFilhos;
    vcl::RecordSet* filhos;

    void bbtnOkClick() override;

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    // Checks of the level's own fields; false when refused (the message was given).
    bool validaNivel();
    // The child dialog, for a child row in insert (novo) or edit.
    virtual void abreFilho(bool novo) = 0;
    // A complementary group takes no lines.
    virtual bool exigeFilhos() const { return false; }
    QVBoxLayout* layoutNivel() const { return m_nivel; }

private:
    bool codigoRepetido() const;
    Nivel m_def;
    QVBoxLayout* m_nivel;
    bool m_postadoNovo = false;
};

class TfrmInformeRendimentoGrupoCadDlgAux : public TfrmInformeRendimentoNivelDlgAux {
    Q_OBJECT
public:
    TfrmInformeRendimentoGrupoCadDlgAux(TfrmInformeRendimentoCad& layout, bool novo, QWidget* parent = nullptr);

    vcl::DBRadioGroup* rgInfComplementar;

protected:
    void FormShow() override;
    void abreFilho(bool novo) override;
    bool exigeFilhos() const override;

private:
    void habilitaLinhas();
    TfrmInformeRendimentoCad& m_layout;
};

class TfrmInformeRendimentoLinhaCadDlgAux : public TfrmInformeRendimentoNivelDlgAux {
    Q_OBJECT
public:
    TfrmInformeRendimentoLinhaCadDlgAux(TfrmInformeRendimentoCad& layout, vcl::RecordSet* linhas, bool novo,
                                        QWidget* parent = nullptr);

protected:
    void abreFilho(bool novo) override;
};

// "Cadastro de Eventos Informe de Rendimentos": one event of a line; new events are taken one after
// another.
class TfrmInformeRendimentoEventosCadDlgAux : public TfrmPadraoCadDlgAux {
    Q_OBJECT
public:
    TfrmInformeRendimentoEventosCadDlgAux(vcl::RecordSet* eventos, bool novo, QWidget* parent = nullptr);

    vcl::ComboEdit* edtCodEve;
    QLineEdit* edtDescricao;

    void edtCodEveExit(QWidget* proximo);
    void bbtnOkClick() override;

protected:
    void FormShow() override;
};
