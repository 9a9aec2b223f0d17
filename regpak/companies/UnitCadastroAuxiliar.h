#pragma once
// The quick-add hub: when a code typed in a lookup does not exist, the lookup calls one of these
// callbacks, which asks whether to register it, opens the edit form that owns it on a new record
// holding the typed code, and tells whether the user saved it. Each callback is exported by its
// name (calcpak binds CadastroAuxiliarEventos and CadastroAuxiliarRescisao that way).
//
// Every callback is one row of a table run by the same body:
//   the form's class is registered (else no offer) -> MapCheck_CadastroAuxiliar -> the question
//   (Yes/No) -> the form, created without owner, gets the lookup's database, bCadastroAuxiliar,
//   the row's edit statement and key columns (all empty) and opens a new record -> the typed
//   code goes into its code control (text and field) -> modal -> true exactly on OK -> the code
//   goes back into the lookup's control (on OK the form's code; otherwise what was typed) -> the
//   form is freed. An exception on the way is shown (the box of an apply failure), the form freed
//   and the answer is false: it must not cross the event loop of the field that called the lookup.

#include <QString>
#include <QStringList>

#include <vector>

#include "lookups/UnitFuncCadastroAuxiliar.h"

// A quick-add form with database components besides IBTransaction (IBTransactionLograd, IBSQL),
// or that must know the current company, implements this; the hub calls it before loading.
class TAlvoCadastroAuxiliar {
public:
    virtual ~TAlvoCadastroAuxiliar() = default;
    virtual void DefineBancoDadosAuxiliar(vcl::Database& banco) = 0;
    // The company the new record belongs to (cost centres: IdEmpresaCusto).
    virtual void DefineEmpresaCadastroAuxiliar(qint64 idEmpresa) { Q_UNUSED(idEmpresa); }
};

// The text at one of the callback's positions (a slice of it) into a control of the form.
struct TEntradaCadastroAuxiliar {
    QString controle;   // object name of the form's control
    int posicao = 0;    // position of MapCheck_CadastroAuxiliar
    int inicio = 0;
    int tamanho = -1;   // -1: to the end
};

// What goes back to one position after the form closed with OK: its controls' texts joined.
struct TSaidaCadastroAuxiliar {
    int posicao = 0;
    QStringList controles;
};

struct TLinhaCadastroAuxiliar {
    QString nome;               // the exported name
    QString pergunta;
    QString classe;             // the registered class of the form opened
    QString sql;                // edit statement; empty: the one the form sets for itself
    QStringList chaves;         // key columns, all given the empty value (a new record)
    std::vector<TEntradaCadastroAuxiliar> entrada;
    std::vector<TSaidaCadastroAuxiliar> saida;
    bool bancoAuxiliar = false;  // the form has further database components (TAlvoCadastroAuxiliar)
    bool empresaAtual = false;   // the new record belongs to the current company (iIDEmp)
    // The employee form's dependants dialog: no database, flag or statement of its own; it works
    // only while the employee edit form is open, and is created as its child.
    bool dialogoFuncionario = false;
};

// The 18 rows, in the order the callbacks are listed below.
const std::vector<TLinhaCadastroAuxiliar>& LinhasCadastroAuxiliar();
const TLinhaCadastroAuxiliar* LinhaCadastroAuxiliar(const QString& nome);

// The body every callback runs with its row.
bool ExecutaCadastroAuxiliar(const TLinhaCadastroAuxiliar& linha, vcl::Database& banco, const QStringList& colunas,
                             const QStringList& colunasCadastro, const TControles& controles);

// The visible employee edit form, or nullptr (the dependants dialog needs it).
QWidget* FormularioFuncionarioAberto();

#define FOLHA_DECLARA_CADASTRO_AUXILIAR(Nome)                                                           \
    bool Nome(vcl::Database& banco, const QStringList& colunas, const QStringList& colunasCadastro, \
              const TControles& controles)

FOLHA_DECLARA_CADASTRO_AUXILIAR(CadastroAuxiliarCidade);
FOLHA_DECLARA_CADASTRO_AUXILIAR(CadastroAuxiliarCargos);
FOLHA_DECLARA_CADASTRO_AUXILIAR(CadastroEmpresaValeTransp);
FOLHA_DECLARA_CADASTRO_AUXILIAR(CadastroAuxiliarEventos);
FOLHA_DECLARA_CADASTRO_AUXILIAR(CadastroAuxiliarEstados);
FOLHA_DECLARA_CADASTRO_AUXILIAR(CadastroAuxiliarAgencias);
FOLHA_DECLARA_CADASTRO_AUXILIAR(CadastroAuxiliarFPAS);
FOLHA_DECLARA_CADASTRO_AUXILIAR(CadastroAuxiliarHorarios);
FOLHA_DECLARA_CADASTRO_AUXILIAR(CadastroAuxiliarSocContResp);
FOLHA_DECLARA_CADASTRO_AUXILIAR(CadastroAuxiliarConfiguracaoPensao);
FOLHA_DECLARA_CADASTRO_AUXILIAR(CadastroAuxiliarDependentes);
FOLHA_DECLARA_CADASTRO_AUXILIAR(CadastroAuxiliarCentroCusto);
FOLHA_DECLARA_CADASTRO_AUXILIAR(CadastroAuxiliarPerimetro);
FOLHA_DECLARA_CADASTRO_AUXILIAR(CadastroAuxiliarSindicatoFuncionario);
FOLHA_DECLARA_CADASTRO_AUXILIAR(CadastroAuxiliarSindicatoPatronal);
FOLHA_DECLARA_CADASTRO_AUXILIAR(CadastroAuxiliarGruposFixos);
FOLHA_DECLARA_CADASTRO_AUXILIAR(CadastroAuxiliarMotivoReajuste);
FOLHA_DECLARA_CADASTRO_AUXILIAR(CadastroAuxiliarRescisao);
