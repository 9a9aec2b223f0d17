#pragma once
// The report manager: the templates of the documents that keep none of their own, in
// GE_MODELOS_RELATORIO by form class. Each document ships one default (PADRAO 'S'), listed first
// and never changed by the office; the office imports, exports, copies, renames and deletes its
// own. A template is our JSON, checked by ReportTemplate::loadJson before it is stored, and runs
// no SQL: the form hands it its data and typed variables.

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <functional>
#include <stdexcept>
#include <vector>

#include "forms/UnitFormPadrao.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QToolButton;
class TodTreeComboBox;

namespace vcl {
class Report;
}

struct TModeloRelatorio {
    qint64 id = -1;
    QString nome;
    bool padrao = false;
};

// A template or a name the manager refuses, with the reason in the user's words.
class EModeloRelatorio : public std::runtime_error {
public:
    explicit EModeloRelatorio(const QString& motivo) : std::runtime_error(motivo.toStdString()), m_motivo(motivo) {}
    QString motivo() const { return m_motivo; }

private:
    QString m_motivo;
};

// The table's rows; the statements change only the office's own templates.
class TModelosRelatorio {
public:
    // The class's templates, the shipped default first, then by name.
    static std::vector<TModeloRelatorio> Lista(const QString& classe);
    static QByteArray Conteudo(qint64 id);
    // A new template of the office; refused when the JSON is not a template or the name is taken.
    static qint64 Importa(const QString& classe, const QString& nome, const QByteArray& json);
    static qint64 Copia(qint64 id, const QString& nome);
    static void Renomeia(qint64 id, const QString& nome);
    static void Exclui(qint64 id);
    // The shipped default as this release has it: stored when missing, brought up to date when it
    // differs. A name the office already uses for a template of its own keeps the office's.
    static void GarantePadrao(const QString& classe, const QString& nome, const QByteArray& json);
};

// The manager of one form class's templates: a list with Importar, Exportar, Copiar, Renomear,
// Excluir. The shipped default can only be exported and copied.
class TfrmGerenciadorRelatorios : public TFormPadrao {
    Q_OBJECT
public:
    explicit TfrmGerenciadorRelatorios(const QString& classe, QWidget* parent = nullptr);

    QTableWidget* grdModelos;
    QPushButton* bbtnImportar;
    QPushButton* bbtnExportar;
    QPushButton* bbtnCopiar;
    QPushButton* bbtnRenomear;
    QPushButton* bbtnExcluir;
    QPushButton* bbtnFechar;

    void Carrega(qint64 escolher = -1);
    const TModeloRelatorio* Atual() const;

    void bbtnImportarClick();
    void bbtnExportarClick();
    void bbtnCopiarClick();
    void bbtnRenomearClick();
    void bbtnExcluirClick();

private:
    // The name the user types; empty when cancelled.
    QString PedeNome(const QString& titulo, const QString& sugestao);
    void atualizaBotoes();
    QString m_classe;
    std::vector<TModeloRelatorio> m_modelos;
};

// The template choice of a report-manager form: the tree of its class's templates, the manager's
// button and, in developer mode, cbDesigner; then the print.
class TEscolhaModelo : public QWidget {
    Q_OBJECT
public:
    explicit TEscolhaModelo(QWidget* parent = nullptr);

    QLabel* lblRelatorio;
    TodTreeComboBox* odTreeComboBoxReports;
    QToolButton* sbManageRels;
    QCheckBox* cbDesigner;

    // The document's shipped default (a template of the package's resources), stored at the
    // first listing.
    void DefinePadrao(const QString& nome, const QString& recurso);
    // Lists the templates of the form's class; the choice is kept when it is still there, else
    // the first (the default).
    void Carrega(const QString& classe);
    qint64 Escolhido() const;
    void sbManageRelsClick();

    // Loads the chosen template, lets prepara give it its data and variables, saves template and
    // data for the developer when cbDesigner is ticked, and previews it. False when nothing was
    // printed (no template, a template that does not load, no data).
    bool Imprime(QWidget* form, const std::function<void(vcl::Report&)>& prepara);

private:
    QString m_classe;
    QString m_padraoNome;
    QString m_padraoRecurso;
};
