#pragma once
// The code edits of an edit form: each types a code, shows its description beside it and keeps the
// row's id in a column of the form's record. Leaving an edit zero-fills and checks the code (with
// the table's quick-add), F2 picks one, a loaded record fills them all back. A code of an official
// list (GE_HELP) that is no longer active shows in red with its own hint.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <type_traits>
#include <vector>

#include "controls/ControlsFwd.h"
#include "lookups/UnitConsulta.h"

class QLineEdit;
class QWidget;

namespace vcl {
class Transaction;
}

// What a code edit calls to look its code up: (controls, columns, bFlag, iModo, processing, quick-add).
using TFuncConsultaCodigo =
    std::function<bool(const TControles&, const QStringList&, bool, int, int, TFuncCadastroAuxiliar)>;

// A table's Consulta... function as a code edit calls it: no data link, and the table's fixed
// filter when it takes one (ConsultaDoCodigo(ConsultaSindicatos, "tipo = 'F'")).
template <class F, class... Filtro>
TFuncConsultaCodigo ConsultaDoCodigo(F consulta, Filtro... filtro)
{
    return [=](const TControles& c, const QStringList& colunas, bool flag, int modo, int processamento,
               TFuncCadastroAuxiliar cadastroAuxiliar) {
        // A pointer to a lookup whose filter has a default carries no default: pass it empty.
        if constexpr (std::is_invocable_v<F, const TControles&, const QStringList&, bool, int, int, std::nullptr_t,
                                          TFuncCadastroAuxiliar, Filtro...>)
            return consulta(c, colunas, flag, modo, processamento, nullptr, cadastroAuxiliar, filtro...);
        else
            return consulta(c, colunas, flag, modo, processamento, nullptr, cadastroAuxiliar, filtro..., TTextoSQL{});
    };
}

// A code of an official list (GE_HELP): a stored code is shown even when retired (todos), a typed
// or picked one must be active (ativos).
TFuncConsultaCodigo ConsultaOficial(TTextoSQL todos, TTextoSQL ativos);

// A detail dialog leaving a code edit of its line: the typed code, zero-filled to largura (0: as
// typed), is looked up into edit, descricao and the line's column campoId; an empty or unknown
// code clears the three. Whether a code was found.
bool SaiCodigoLinha(vcl::RecordSet& linha, vcl::ComboEdit* edit, QLineEdit* descricao, const QString& campoId,
                    int largura, const TFuncConsultaCodigo& consulta, TFuncCadastroAuxiliar cadastroAuxiliar = nullptr,
                    const QStringList& colunas = {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"),
                                                  QStringLiteral("ID")});

struct TCodigoConsulta {
    vcl::ComboEdit* edit = nullptr;
    QLineEdit* descricao = nullptr;
    vcl::RecordSet* dataSet = nullptr;
    QString campoId;
    QString colunaCodigo = QStringLiteral("CODIGO");
    QString colunaDescricao;
    QString colunaComplemento;  // shown after the description: "SÃO PAULO - SP"
    QString naoCadastrado;      // said when a typed code is not found (lookups without quick-add)
    bool zeros = true;        // zero-filled to the mask on leaving
    bool soInclusao = false;  // zero-filled only while the record is new
    bool pintaInativo = false;        // a GE_HELP code: a retired one shows in red
    QString dicaAtivo, dicaInativo;   // hints of a code that is active / retired
    // (controls, columns, bFlag, iModo, processing, quick-add); the filter is the lookup's own.
    TFuncConsultaCodigo consulta;
    TFuncCadastroAuxiliar cadastroAuxiliar = nullptr;
    bool flagF2 = false;
    int modoF2 = 1;
    int modoSaida = 1;
    int modoPreenche = 3;
    std::function<void()> depois;     // after a fill, check, pick or clear (descriptions of several columns)
    std::function<void()> verificado; // after a code typed was found
    std::function<void(const QString& digitado)> naoEncontrado;  // after a code typed was not found (and cleared)
};

class TCodigosConsulta : public QObject {
public:
    // transacao: where the retired codes are read; cancela: leaving towards it checks nothing.
    TCodigosConsulta(QObject* dono, vcl::Transaction& transacao, QWidget* cancela);

    // Whether the record is new (for soInclusao) and whether leaving a code checks it; by default
    // a code is checked while its record set is being edited.
    std::function<bool()> novo;
    std::function<bool(const TCodigoConsulta&)> verificaAoSair;

    TCodigoConsulta& Adiciona(TCodigoConsulta c);
    TCodigoConsulta* De(vcl::ComboEdit* edit);
    std::vector<TCodigoConsulta>& itens() { return m_itens; }

    void Sai(vcl::ComboEdit* edit, QWidget* proximo);
    void Escolhe(vcl::ComboEdit* edit);
    void Preenche(TCodigoConsulta& c);
    void PreencheTodos();
    void Limpa(TCodigoConsulta& c);
    void PintaInativo(const TCodigoConsulta& c);

private:
    // The item's lookup; its complement column, when it has one, is appended to the description.
    bool consulta(const TCodigoConsulta& c, TControles controles, QStringList colunas, bool flag, int modo,
                  int processamento, TFuncCadastroAuxiliar cadastroAuxiliar);

    vcl::Transaction& m_transacao;
    QWidget* m_cancela;
    std::vector<TCodigoConsulta> m_itens;
};
