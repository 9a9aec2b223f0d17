// The lookups of the accounting mappings and of the accounting system's own tables (declared in
// UnitConsultas.h).

#include <QApplication>

#include <algorithm>
#include <vector>

#include "core/GlobalDataModule.h"
#include "datalink/UnitDatalink.h"
#include "dbf/UnitTabelaDBF.h"
#include "lookups/UnitConsultas.h"
#include "lookups/UnitDlgConsulta.h"

namespace {

QString s(const char* texto) { return QString::fromUtf8(texto); }

struct TLinhaDBF {
    QString codigo;
    QString nome;
};

// The live rows of a table's code and name columns; nothing when it does not read or lacks them.
std::optional<std::vector<TLinhaDBF>> leCodigoNome(const QString& arquivo, const char* colunaCodigo,
                                                   const char* colunaNome)
{
    TTabelaDBF tabela;
    if (!tabela.Abre(arquivo))
        return std::nullopt;
    const int codigo = tabela.Coluna(colunaCodigo);
    const int nome = tabela.Coluna(colunaNome);
    if (codigo < 0 || nome < 0)
        return std::nullopt;
    std::vector<TLinhaDBF> linhas;
    for (int r = 0; r < tabela.Registros(); ++r)
        if (!tabela.Apagado(r))
            linhas.push_back({tabela.Texto(r, codigo), tabela.Texto(r, nome)});
    return linhas;
}

}  // namespace

bool ConsultaConfiguracaoGeral(TDatalinkCAD& Datalink, qint64 idEvento)
{
    if (idEvento <= 0)
        return false;
    const QStringList valores{QString::number(idEvento)};
    if (!Datalink.Existe(valores))
        return false;
    Datalink.GetKeyParamsValues() = valores;
    return Datalink.LoadQuery();
}

bool ConsultaHistPadrao(const QString& arquivo, const TControles& controles)
{
    const auto historicos = leCodigoNome(arquivo, "CODIGO", "NOME");
    if (!historicos)
        return false;
    TfrmDlgConsulta::Parametros p;
    p.titulo = s("Consulta de Histórico Padrão");
    p.colunaCodigo = s("CODIGO");
    p.colunaDescricao = s("NOME");
    p.colunasGrade = {s("CODIGO"), s("NOME")};
    p.titulosGrade = {s("Codigo"), s("Nome")};
    p.linhas = [&historicos](vcl::RecordSet& tab, const QString& texto, bool porCodigo) {
        if (!tab.isActive()) {
            tab.addField(s("CODIGO"), vcl::FieldType::String, 5);
            tab.addField(s("NOME"), vcl::FieldType::String, 50);
            tab.createDataSet();
        }
        tab.emptyDataSet();
        std::vector<const TLinhaDBF*> achadas;
        for (const TLinhaDBF& l : *historicos)
            if (texto.isEmpty() || (porCodigo ? l.codigo.startsWith(texto) : l.nome.contains(texto, Qt::CaseInsensitive)))
                achadas.push_back(&l);
        std::stable_sort(achadas.begin(), achadas.end(), [porCodigo](const TLinhaDBF* a, const TLinhaDBF* b) {
            return porCodigo ? a->codigo < b->codigo : a->nome.compare(b->nome, Qt::CaseInsensitive) < 0;
        });
        for (const TLinhaDBF* l : achadas)
            tab.appendLoadedRow({l->codigo, l->nome});
        tab.endLoad();
    };
    TfrmDlgConsulta dlg(GlobalDataModule.IBGeral, p, QApplication::activeWindow());
    if (dlg.exec() != QDialog::Accepted || dlg.LinhaEscolhida().isEmpty())
        return false;
    const QVariantMap linha = dlg.LinhaEscolhida();
    if (!controles.empty())
        SetTexto(controles[0], linha.value(s("CODIGO")).toString());
    if (controles.size() > 1)
        SetTexto(controles[1], linha.value(s("NOME")).toString());
    return true;
}

std::optional<QString> NomeHistPadrao(const QString& arquivo, const QString& codigo)
{
    const auto historicos = leCodigoNome(arquivo, "CODIGO", "NOME");
    if (!historicos)
        return std::nullopt;
    const QString procurado = codigo.trimmed();
    for (const TLinhaDBF& l : *historicos)
        if (l.codigo == procurado)
            return l.nome;
    return QString();
}
