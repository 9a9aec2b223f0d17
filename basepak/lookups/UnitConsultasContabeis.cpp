// The lookups of the accounting mappings and of the accounting system's own tables (declared in
// UnitConsultas.h).

#include <QApplication>

#include <algorithm>
#include <vector>

#include "Mensagens.h"
#include "core/GlobalDataModule.h"
#include "datalink/UnitDatalink.h"
#include "dbf/UnitTabelaDBF.h"
#include "lookups/UnitConsultas.h"
#include "lookups/UnitDlgConsulta.h"

namespace {

QString s(const char* texto) { return QString::fromUtf8(texto); }

// The live rows of a table, the texts of the columns asked for; nothing when the table does not
// read or lacks one of them.
std::optional<std::vector<QStringList>> leColunas(const QString& arquivo, const std::vector<const char*>& colunas,
                                                  bool dizRecusa = false)
{
    TTabelaDBF tabela;
    if (!tabela.Abre(arquivo)) {
        // Only callers that pass dizRecusa show the reason for a refusal. The pick lookups do;
        // NomeHistPadrao and AuxiliarDaConta stay silent and just return nothing.
        if (dizRecusa && !tabela.Recusa().isEmpty())
            MsgAviso(tabela.Recusa());
        return std::nullopt;
    }
    // The column positions are resolved once, before any row is read. Each row then holds its
    // texts in the order of colunas, not in that of the file, and the callers rely on this when
    // they use l[0], l[1] and so on.
    std::vector<int> indices;
    for (const char* coluna : colunas) {
        indices.push_back(tabela.Coluna(coluna));
        if (indices.back() < 0)
            return std::nullopt;
    }
    std::vector<QStringList> linhas;
    for (int r = 0; r < tabela.Registros(); ++r) {
        // A deleted DBF record stays in the file with a mark, so it has to be skipped here.
        if (tabela.Apagado(r))
            continue;
        QStringList linha;
        for (int i : indices)
            linha << tabela.Texto(r, i);
        linhas.push_back(linha);
    }
    // A table without live rows gives an empty list, which callers can tell from the nullopt of a
    // table that could not be read.
    return linhas;
}

// The pick dialog over rows of another program's table: the code column (0) searched by its
// beginning, the description column by any part. The chosen row, or nothing when cancelled.
std::optional<QStringList> escolheLinha(const QString& titulo, const std::vector<QStringList>& linhas,
                                        const QStringList& colunas, const QStringList& titulos, int descricao)
{
    TfrmDlgConsulta::Parametros p;
    p.titulo = titulo;
    p.colunaCodigo = colunas[0];
    p.colunaDescricao = colunas[descricao];
    p.colunasGrade = colunas;
    p.titulosGrade = titulos;
    // The dialog calls this to fill its record set. It captures the parameters by reference, which
    // holds because the dialog is run and destroyed within this function.
    p.linhas = [&](vcl::RecordSet& tab, const QString& texto, bool porCodigo) {
        // The fields are defined only on the first fill; later searches find the set active and
        // merely empty it.
        if (!tab.isActive()) {
            for (const QString& coluna : colunas)
                tab.addField(coluna, vcl::FieldType::String, 60);
            tab.createDataSet();
        }
        tab.emptyDataSet();
        const int procurada = porCodigo ? 0 : descricao;
        std::vector<const QStringList*> achadas;
        // An empty text keeps every row. By code, "11" finds "1101" but not "2110"; by
        // description, the text may stand anywhere and case is ignored.
        for (const QStringList& l : linhas)
            if (texto.isEmpty() || (porCodigo ? l[0].startsWith(texto) : l[descricao].contains(texto, Qt::CaseInsensitive)))
                achadas.push_back(&l);
        // Rows are ordered by the searched column, compared as text, so "10" comes before "9". The
        // stable sort leaves rows with equal texts in file order.
        std::stable_sort(achadas.begin(), achadas.end(), [procurada](const QStringList* a, const QStringList* b) {
            return (*a)[procurada].compare((*b)[procurada], Qt::CaseInsensitive) < 0;
        });
        for (const QStringList* l : achadas) {
            QVariantList valores;
            for (const QString& v : *l)
                valores << v;
            tab.appendLoadedRow(valores);
        }
        tab.endLoad();
    };
    TfrmDlgConsulta dlg(GlobalDataModule.IBGeral, p, QApplication::activeWindow());
    if (dlg.exec() != QDialog::Accepted || dlg.LinhaEscolhida().isEmpty())
        return std::nullopt;
    QStringList escolhida;
    // The row is rebuilt in the order of colunas, so callers can index it as they do the rows they
    // passed in. The values are fetched under upper-case names.
    for (const QString& coluna : colunas)
        escolhida << dlg.LinhaEscolhida().value(coluna.toUpper()).toString();
    return escolhida;
}

}  // namespace

bool ConsultaConfiguracaoGeral(TDatalinkCAD& Datalink, qint64 idEvento)
{
    if (idEvento <= 0)
        return false;
    const QStringList valores{QString::number(idEvento)};
    // Existence is checked first, so an event without a configuration returns before the key
    // values are replaced and the query is loaded.
    if (!Datalink.Existe(valores))
        return false;
    Datalink.GetKeyParamsValues() = valores;
    return Datalink.LoadQuery();
}

bool ConsultaConfiguracaoEspecifica(TDatalinkCAD& Datalink, qint64 idEmpresa, qint64 idEvento, qint64 idCentroCusto)
{
    if (idEmpresa <= 0 || idEvento <= 0)
        return false;
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    // A cost centre of 0 or less means the configuration without one. It needs its own SQL,
    // because in SQL "= NULL" matches no row. The two conditional expressions must stay in step:
    // the text with :C goes with the map that holds C.
    const QVariant id = vcl::selectValue(
        tr,
        idCentroCusto > 0
            ? s("select ID from FP_INTCTB_CONFIG_ESPECIFICA where ID_EMP = :E and ID_EVENTO = :V and ID_CCUSTO = :C")
            : s("select ID from FP_INTCTB_CONFIG_ESPECIFICA where ID_EMP = :E and ID_EVENTO = :V and ID_CCUSTO is null"),
        idCentroCusto > 0 ? QVariantMap{{s("E"), idEmpresa}, {s("V"), idEvento}, {s("C"), idCentroCusto}}
                          : QVariantMap{{s("E"), idEmpresa}, {s("V"), idEvento}});
    if (id.isNull())
        return false;
    // The record is loaded by the ID just found, not by company, event and cost centre.
    Datalink.GetKeyParamsValues() = QStringList{id.toString()};
    return Datalink.LoadQuery();
}

bool ConsultaHistPadrao(const QString& arquivo, const TControles& controles)
{
    const auto historicos = leColunas(arquivo, {"CODIGO", "NOME"}, true);
    if (!historicos)
        return false;
    const auto linha = escolheLinha(s("Consulta de Histórico Padrão"), *historicos, {s("CODIGO"), s("NOME")},
                                    {s("Codigo"), s("Nome")}, 1);
    if (!linha)
        return false;
    // The first control gets the code and the second the name; one control alone gets just the
    // code, and further ones are left untouched.
    for (size_t i = 0; i < controles.size() && i < 2; ++i)
        SetTexto(controles[i], (*linha)[int(i)]);
    return true;
}

std::optional<QString> NomeHistPadrao(const QString& arquivo, const QString& codigo)
{
    // There are three outcomes: nullopt when the table cannot be read, an empty string when the
    // code is not in it, and otherwise the name of the first row with that code.
    const auto historicos = leColunas(arquivo, {"CODIGO", "NOME"});
    if (!historicos)
        return std::nullopt;
    const QString procurado = codigo.trimmed();
    for (const QStringList& l : *historicos)
        if (l[0] == procurado)
            return l[1];
    return QString();
}

bool ConsultaContas(const QString& arquivo, const TControles& controles, const QStringList& colunas)
{
    const auto plano = leColunas(arquivo, {"ACESSO", "CODIGO", "AUXILIAR", "TIPO"}, true);
    if (!plano)
        return false;
    // Only accounts whose TIPO is "A" are offered. mid(0, 3) then drops TIPO, which leaves the
    // three texts in the order of nomes below.
    std::vector<QStringList> analiticas;
    for (const QStringList& l : *plano)
        if (l[3] == s("A"))
            analiticas.push_back(l.mid(0, 3));
    const QStringList nomes{s("ACESSO"), s("CODIGO"), s("AUXILIAR")};
    const auto linha = escolheLinha(s("Consulta de Contas"), analiticas, nomes, {s("Acesso"), s("Codigo"), s("Auxiliar")}, 1);
    if (!linha)
        return false;
    // Controls and colunas pair up by position, and the shorter list ends the loop. Each name must
    // be one of nomes, in any letter case: "auxiliar" gives index 2, the third text of the chosen
    // row.
    for (size_t i = 0; i < controles.size() && int(i) < colunas.size(); ++i)
        SetTexto(controles[i], (*linha)[int(nomes.indexOf(colunas[int(i)].toUpper()))]);
    return true;
}

std::optional<QString> AuxiliarDaConta(const QString& arquivo, const QString& acesso)
{
    const auto plano = leColunas(arquivo, {"ACESSO", "AUXILIAR"});
    if (!plano)
        return std::nullopt;
    // The search goes on after a hit in order to notice a second one. A single match gives its
    // AUXILIAR, which may be empty; no match gives nullopt, as does an unreadable table. Rows of
    // every TIPO count here, unlike in ConsultaContas.
    std::optional<QString> achado;
    for (const QStringList& l : *plano) {
        if (l[0] != acesso.trimmed())
            continue;
        if (achado)
            return std::nullopt;  // an access code of two accounts names none
        achado = l[1];
    }
    return achado;
}
