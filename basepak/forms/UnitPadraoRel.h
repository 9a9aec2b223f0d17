#pragma once
// Base of the listings over the active company, another company or a company list: the three
// choices with the box of companies or lists, a title, OK and Cancel. The listing asks for its
// companies as one bound condition.

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

#include "forms/UnitFormPadrao.h"
#include "helpers/UnitSQLCondicoes.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QVBoxLayout;

namespace vcl {
class Report;
class ReportRow;
class ReportTable;
}

// Keeps a button disabled while it lives: a print that fails or returns early enables it again.
class TBotaoDesabilitado {
public:
    explicit TBotaoDesabilitado(QWidget* botao);
    ~TBotaoDesabilitado();
    TBotaoDesabilitado(const TBotaoDesabilitado&) = delete;
    TBotaoDesabilitado& operator=(const TBotaoDesabilitado&) = delete;

private:
    QPointer<QWidget> m_botao;
};

class TfrmPadraoRel : public TFormPadrao {
    Q_OBJECT
public:
    explicit TfrmPadraoRel(QWidget* parent = nullptr);

    QLabel* lblTituloRelatorio;
    QGroupBox* grpSelecao;
    QRadioButton* rbtnEmpresaAtiva;
    QRadioButton* rbtnEmpresaIndividual;
    QRadioButton* rbtnFilaEmpresa;
    // "code - name" of a company, or a list's name.
    QComboBox* cboxSelecao;
    QPushButton* bbtnOkRel;
    QPushButton* bbtnCancelRel;
    QStatusBar* stbCadastro;

    // The current company when the form was opened.
    QString sCodigoEmpresaAtiva;
    qint64 iIdEmpresaAtiva = -1;

    // The chosen company's code (the active one, or the first four characters of the box); empty
    // for a list.
    QString CodigoEmpresa() const;
    // The chosen list's name; empty for a company.
    QString NomeFila() const;
    // The companies chosen, as a condition on a column holding a company id.
    TSQLCondicoes SQL_Empresa(const QString& colunaIdEmpresa) const;

    virtual void bbtnOkRelClick() {}

protected:
    void FormShow() override;
    QVBoxLayout* layoutCorpo() const { return m_corpo; }
    // The end of a listing's OK: with rows read, the report (and its dot-matrix twin, when it has
    // one) goes to the output; with none, "Não há dados compatíveis com a opção informada !".
    void ImprimeDados(int linhas, vcl::Report& relatorio, vcl::Report* matricial = nullptr);
    // The listings of a page per company: each row of empresas gets its rows from linhas (the
    // template's detail `detalhe` under its band over `fonteEmpresas`); a company without rows is
    // left out, and ImprimeDados ends it with the count of all rows. A dot-matrix twin gets the
    // same rows.
    using LinhasEmpresa = std::function<std::shared_ptr<vcl::ReportTable>(const vcl::ReportRow& empresa)>;
    void ImprimePorEmpresa(vcl::Report& relatorio, const std::shared_ptr<vcl::ReportTable>& empresas,
                           const QString& fonteEmpresas, const QString& detalhe, const LinhasEmpresa& linhas,
                           vcl::Report* matricial = nullptr);

private:
    void carregaSelecao();
    QVBoxLayout* m_corpo;
};
