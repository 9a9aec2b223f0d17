#pragma once
// The class registry: each main form registers its class by name when its package loads and
// unregisters when it unloads; the host creates forms through these names. Each class carries the
// caption its window shows and the group of what the user does with it, so the host lists the forms
// for the user without creating one. Exported callbacks (the quick-add hub's, which calcpak binds by
// name) live in a registry of the same kind.

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <utility>

class QWidget;

using TFormFactory = std::function<QWidget*(QWidget* parent)>;

// What the user does with a form; the host shows the forms grouped by it.
enum class TGrupoFormulario {
    Empresas,       // companies, company lists, cost centres and the reference tables
    Folha,          // payroll configuration: events, parameters, values, unions
    Funcionarios,   // insured persons and what hangs on them
    Calculo,        // payroll entry and calculation
    Relatorios,     // payroll reports and statutory guides
    Documentos,     // personnel documents and listings
    Arquivos,       // statutory files and integrations
};

// A form that does one of several kinds of work by the tag it is opened with (the kind of label
// it prints): the host lists each kind as an entry of its own, under its caption. A form of one
// kind whose window caption does not say what it prints ("Etiquetas") is listed by one entry of
// tag 0 that does.
struct TEntradaClasse {
    int tag = 0;
    QString caption;
};

void RegisterClass(const QString& className, const QString& package, const QString& caption, TGrupoFormulario group,
                   TFormFactory factory, const QList<TEntradaClasse>& entries = {}, const QString& title = {});
void UnRegisterClass(const QString& className);
bool IsClassRegistered(const QString& className);
QStringList RegisteredClasses();                       // sorted
QString PackageOfClass(const QString& className);      // "" when not registered
QString CaptionOfClass(const QString& className);      // "" when not registered
// The title the form shows over its work (lblTituloRelatorio) when the clerk may know it by that
// rather than by its caption ("Recibo de Pagamento" of "Recibo"); "" for most forms.
QString TitleOfClass(const QString& className);
TGrupoFormulario GroupOfClass(const QString& className);
// The kinds a class is opened with; empty for a class of one kind (opened with tag 0).
QList<TEntradaClasse> EntriesOfClass(const QString& className);
// A new instance of the registered class, or nullptr when no package registered that name. The
// form holds the tag (TagDoFormulario) before it is shown.
QWidget* CreateRegisteredForm(const QString& className, QWidget* parent = nullptr, int tag = 0);
// The tag the form was created with (0 when none).
int TagDoFormulario(const QWidget* form);
void DefineTagDoFormulario(QWidget* form, int tag);
// The name a form was created under (its class's name when it was not created by name): what its
// settings and report templates are kept by.
QString ClasseDoFormulario(const QWidget* form);

void RegisterExport(const QString& name, void* function);
void UnRegisterExport(const QString& name);
void* FindExport(const QString& name);
template <class F>
F* FindExportAs(const QString& name) { return reinterpret_cast<F*>(FindExport(name)); }

// One static object per form unit: registers on load, unregisters on unload. The counter of the
// unit makes a unit initialised twice register once.
template <class T>
class TRegistroClasse {
public:
    TRegistroClasse(const char* className, const char* package, const char* caption, TGrupoFormulario group,
                    std::initializer_list<std::pair<int, const char*>> tipos = {}, const char* titulo = "")
        : m_name(QString::fromLatin1(className))
    {
        QList<TEntradaClasse> entradas;
        for (const auto& [tag, texto] : tipos)
            entradas.append(TEntradaClasse{tag, QString::fromUtf8(texto)});
        if (counter()++ == 0)
            RegisterClass(m_name, QString::fromLatin1(package), QString::fromUtf8(caption), group,
                          [](QWidget* parent) -> QWidget* { return new T(parent); }, entradas,
                          QString::fromUtf8(titulo));
    }
    ~TRegistroClasse()
    {
        if (--counter() == 0)
            UnRegisterClass(m_name);
    }

private:
    static int& counter() { static int n = 0; return n; }
    QString m_name;
};

template <class F>
class TRegistroExport {
public:
    TRegistroExport(const char* name, F* function) : m_name(QString::fromLatin1(name))
    {
        RegisterExport(m_name, reinterpret_cast<void*>(function));
    }
    ~TRegistroExport() { UnRegisterExport(m_name); }

private:
    QString m_name;
};

// FOLHA_REGISTRA_CLASSE(TfrmBancosCon, "Cadastro de bancos", Empresas): the caption is the fixed
// part of the form's window title, the group one of TGrupoFormulario.
#define FOLHA_REGISTRA_CLASSE(Classe, Caption, Grupo)                                          \
    static const TRegistroClasse<Classe> registroClasse_##Classe(#Classe, FOLHA_PACKAGE, Caption, \
                                                                 TGrupoFormulario::Grupo)
// FOLHA_REGISTRA_CLASSE_TITULO(TfrmRecibo, "Recibo", "Recibo de Pagamento", Relatorios): the host
// finds the form by its title too.
#define FOLHA_REGISTRA_CLASSE_TITULO(Classe, Caption, Titulo, Grupo)                           \
    static const TRegistroClasse<Classe> registroClasse_##Classe(#Classe, FOLHA_PACKAGE, Caption, \
                                                                 TGrupoFormulario::Grupo, {}, Titulo)
// FOLHA_REGISTRA_CLASSE_TIPOS(TfrmEtiquetasRel, "Relatório de Etiquetas", Documentos,
//                             {1, "Etiquetas - Cartão de ponto"}, {2, ...}): one entry per tag.
#define FOLHA_REGISTRA_CLASSE_TIPOS(Classe, Caption, Grupo, ...)                                 \
    static const TRegistroClasse<Classe> registroClasse_##Classe(#Classe, FOLHA_PACKAGE, Caption, \
                                                                 TGrupoFormulario::Grupo, {__VA_ARGS__})
#define FOLHA_EXPORTA(Funcao) \
    static const TRegistroExport<decltype(Funcao)> registroExport_##Funcao(#Funcao, &Funcao)
