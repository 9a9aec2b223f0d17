#include "lookups/UnitConsulta.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSet>

#include <optional>
#include <stdexcept>

#include "core/GlobalDataModule.h"
#include "datalink/UnitDatalink.h"
#include "db/FbDatabase.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitDlgConsulta.h"

namespace {

const QString PrefixoInterno = QStringLiteral("CONSULTA_");

int indiceColuna(const QStringList& lista, const QString& nome)
{
    const QString procurada = NomeColunaSimples(nome);
    for (int i = 0; i < lista.size(); ++i)
        if (NomeColunaSimples(lista[i]) == procurada)
            return i;
    return -1;
}

// The column as the description spells it: only the description's columns reach the SQL.
QString colunaDaTabela(const TDescricaoConsulta& d, const QString& pedida)
{
    const int i = indiceColuna(d.colunas, pedida);
    if (i < 0)
        throw std::invalid_argument(
            QStringLiteral("Coluna '%1' não pertence à consulta de %2").arg(pedida, d.tabela).toStdString());
    return NomeColunaSimples(d.colunas[i]);
}

struct Condicoes {
    QStringList textos;
    QVariantMap valores;
};

Condicoes condicoesBase(const TDescricaoConsulta& d, const TFiltroConsulta& filtro, bool soAtivos)
{
    Condicoes c;
    if (!d.filtroFixo.vazio()) {
        ValidaFiltro(d.filtroFixo.texto(), {});
        c.textos << QStringLiteral("(") + d.filtroFixo.texto() + QStringLiteral(")");
    }
    if (!filtro.texto.vazio()) {
        ValidaFiltro(filtro.texto.texto(), filtro.parametros);
        c.textos << QStringLiteral("(") + filtro.texto.texto() + QStringLiteral(")");
        for (auto it = filtro.parametros.cbegin(); it != filtro.parametros.cend(); ++it)
            c.valores.insert(it.key().toUpper(), it.value());
    }
    if (soAtivos && !d.colunaAtivo.isEmpty())
        c.textos << d.colunaAtivo + QStringLiteral(" = 'S'");
    return c;
}

// The typed value bound as the column wants it: ids as numbers, everything else as text.
std::optional<QVariant> valorDaColuna(const TDescricaoConsulta& d, const QString& coluna, const QString& texto)
{
    const QString nome = NomeColunaSimples(coluna);
    const bool numerica = (!d.colunaId.isEmpty() && nome == NomeColunaSimples(d.colunaId)) || nome.startsWith(QStringLiteral("ID_"));
    if (!numerica)
        return QVariant(texto);
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;  // not a number: no row can have it
    return QVariant(n);
}

QStringList colunasSelecionadas(const TDescricaoConsulta& d, const QStringList& pedidas, const QStringList& extras = {})
{
    QStringList sel;
    QSet<QString> vistas;
    auto junta = [&](const QString& c) {
        if (c.isEmpty())
            return;
        const QString nome = colunaDaTabela(d, c);
        if (!vistas.contains(nome)) {
            vistas.insert(nome);
            sel << nome;
        }
    };
    for (const QString& c : pedidas)
        junta(c);
    for (const QString& c : extras)
        junta(c);
    return sel;
}

// The first row matching the conditions plus column = value for each pair, or nothing.
std::optional<QVariantMap> localiza(const TDescricaoConsulta& d, const QStringList& colunas, Condicoes c,
                                    const QList<QPair<QString, QString>>& chaves)
{
    QStringList colunasChave;
    QList<QVariant> valoresChave;
    for (int i = 0; i < chaves.size(); ++i) {
        const QString coluna = colunaDaTabela(d, chaves[i].first);
        const auto valor = valorDaColuna(d, coluna, chaves[i].second);
        if (!valor)
            return std::nullopt;
        const QString p = PrefixoInterno + QStringLiteral("V%1").arg(i);
        QStringList formas{valor->toString()};
        if (coluna == NomeColunaSimples(d.colunaCodigo))
            formas += FormasDoCodigo(d, formas[0]);
        QStringList nomes;
        for (int k = 0; k < formas.size(); ++k) {
            nomes << QStringLiteral(":") + p + (k ? QStringLiteral("_%1").arg(k) : QString());
            c.valores.insert(nomes.last().mid(1), k ? QVariant(formas[k]) : *valor);
        }
        c.textos << (nomes.size() == 1 ? coluna + QStringLiteral(" = ") + nomes[0]
                                       : coluna + QStringLiteral(" IN (") + nomes.join(QStringLiteral(", ")) + u')');
        colunasChave << coluna;
        valoresChave << *valor;
    }
    const QStringList sel = colunasSelecionadas(d, colunas, QStringList{d.colunaCodigo} + colunasChave);
    QString sql = QStringLiteral("SELECT FIRST 1 ") + sel.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + d.tabela;
    if (!c.textos.isEmpty())
        sql += QStringLiteral(" WHERE ") + c.textos.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ") + NomeColunaSimples(d.colunaCodigo);

    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    vcl::Query q(tr, sql);
    q.prepare();
    // A typed text longer than its column cannot be stored there: no row has it.
    for (int i = 0; i < colunasChave.size(); ++i) {
        const int k = q.columnIndex(colunasChave[i]);
        if (k >= 0 && q.column(k).type == vcl::FieldType::String && q.column(k).size > 0
            && valoresChave[i].typeId() == QMetaType::QString && valoresChave[i].toString().size() > q.column(k).size)
            return std::nullopt;
    }
    const QStringList nomes = q.paramNames();
    for (auto it = c.valores.cbegin(); it != c.valores.cend(); ++it)
        if (nomes.contains(it.key(), Qt::CaseInsensitive))
            q.setParam(it.key(), it.value());
    try {
        q.open();
    } catch (const vcl::EncodingError&) {
        return std::nullopt;  // a character no row can hold
    }
    if (!q.next())
        return std::nullopt;
    QVariantMap linha;
    for (int i = 0; i < q.columnCount(); ++i)
        linha.insert(q.column(i).name.toUpper(), q.value(i));
    return linha;
}

void preenche(const TControles& controles, const QStringList& colunas, const QVariantMap& linha)
{
    for (int i = 0; i < colunas.size() && i < int(controles.size()); ++i) {
        if (controles[size_t(i)].vazio())
            continue;
        SetValor(controles[size_t(i)], linha.value(NomeColunaSimples(colunas[i])));
    }
}

// Own code: reopens the edit form's record set on the record with these key values.
bool reabreCadastro(TDatalinkCAD& datalink, const QStringList& valores)
{
    datalink.GetKeyParamsValues() = valores;
    return datalink.LoadQuery();
}

QStringList valoresChave(const TDescricaoConsulta& d, TDatalinkCAD& datalink, const TControles& controles,
                         const QStringList& colunas, const QString& codigo)
{
    QStringList valores;
    for (const QString& chave : datalink.GetKeyParams()) {
        const int i = indiceColuna(colunas, chave);
        if (i < 0 || i >= int(controles.size()))
            throw std::invalid_argument(
                QStringLiteral("A chave '%1' de %2 não está entre as colunas da consulta").arg(chave, d.tabela).toStdString());
        valores << (i == 0 ? codigo : GetTexto(controles[size_t(i)]).trimmed());
    }
    return valores;
}

bool escolhe(const TDescricaoConsulta& d, const TControles& controles, const QStringList& colunas, bool bFlag,
             int iModo, TDatalinkCAD* datalink, const TFiltroConsulta& filtro)
{
    const Condicoes c = condicoesBase(d, filtro, true);
    QStringList extras{d.colunaCodigo, d.colunaDescricao};
    extras += d.colunasGrade;
    if (datalink)
        for (const QString& chave : datalink->GetKeyParams())
            extras << chave;

    TfrmDlgConsulta::Parametros p;
    p.titulo = d.titulo;
    p.selectBase = QStringLiteral("SELECT ") + colunasSelecionadas(d, colunas, extras).join(QStringLiteral(", "))
                   + QStringLiteral(" FROM ") + d.tabela;
    p.condicoes = c.textos;
    p.valores = c.valores;
    p.colunaCodigo = NomeColunaSimples(d.colunaCodigo);
    p.colunaDescricao = NomeColunaSimples(d.colunaDescricao);
    for (const QString& g : d.colunasGrade)
        p.colunasGrade << NomeColunaSimples(g);
    p.titulosGrade = d.titulosGrade;
    p.procuraDescricao = iModo == 0;
    p.formasDoCodigo = [&d](const QString& texto) { return FormasDoCodigo(d, texto); };
    if (bFlag)
        p.textoInicial = GetTexto(controles[0]).trimmed();

    TfrmDlgConsulta dlg(GlobalDataModule.IBGeral, p, QApplication::activeWindow());
    if (dlg.exec() != QDialog::Accepted || dlg.LinhaEscolhida().isEmpty())
        return false;
    const QVariantMap linha = dlg.LinhaEscolhida();
    if (datalink) {
        QStringList valores;
        for (const QString& chave : datalink->GetKeyParams())
            valores << TextoDoValor(linha.value(NomeColunaSimples(chave)));
        return reabreCadastro(*datalink, valores);
    }
    preenche(controles, colunas, linha);
    return true;
}

const QSet<QString>& palavrasProibidas()
{
    static const QSet<QString> p{
        QStringLiteral("SELECT"),  QStringLiteral("INSERT"), QStringLiteral("UPDATE"),  QStringLiteral("DELETE"),
        QStringLiteral("MERGE"),   QStringLiteral("EXECUTE"), QStringLiteral("DROP"),    QStringLiteral("ALTER"),
        QStringLiteral("CREATE"),  QStringLiteral("RECREATE"), QStringLiteral("GRANT"),  QStringLiteral("REVOKE"),
        QStringLiteral("UNION"),   QStringLiteral("INTO"),   QStringLiteral("COMMIT"),  QStringLiteral("ROLLBACK"),
        QStringLiteral("SET"),     QStringLiteral("DECLARE"), QStringLiteral("BEGIN"),
    };
    return p;
}

}  // namespace

void ValidaFiltro(const QString& filtro, const QVariantMap& parametros)
{
    auto recusa = [&](const QString& motivo) {
        throw std::invalid_argument(QStringLiteral("Filtro de consulta recusado (%1): %2").arg(motivo, filtro).toStdString());
    };
    QSet<QString> nomes;
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it) {
        if (it.key().toUpper().startsWith(PrefixoInterno))
            recusa(QStringLiteral("parâmetro reservado"));
        nomes.insert(it.key().toUpper());
    }
    int parenteses = 0;
    for (int i = 0; i < filtro.size();) {
        const QChar ch = filtro[i];
        if (ch == u'\'') {
            int j = i + 1;
            for (;;) {
                if (j >= filtro.size())
                    recusa(QStringLiteral("aspas sem fechar"));
                if (filtro[j] == u'\'') {
                    if (j + 1 < filtro.size() && filtro[j + 1] == u'\'') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            i = j + 1;
            continue;
        }
        if (ch == u';' || ch == u'"' || ch == u'?')
            recusa(QStringLiteral("caractere '%1'").arg(ch));
        if (filtro.mid(i, 2) == QStringLiteral("--") || filtro.mid(i, 2) == QStringLiteral("/*"))
            recusa(QStringLiteral("comentário"));
        if (ch == u'(') {
            ++parenteses;
        } else if (ch == u')') {
            if (--parenteses < 0)
                recusa(QStringLiteral("parênteses"));
        } else if (ch == u':') {
            int j = i + 1;
            while (j < filtro.size() && (filtro[j].isLetterOrNumber() || filtro[j] == u'_'))
                ++j;
            const QString nome = filtro.mid(i + 1, j - i - 1).toUpper();
            if (nome.isEmpty() || !nomes.contains(nome))
                recusa(QStringLiteral("parâmetro sem valor"));
            i = j;
            continue;
        } else if (ch.isLetter() || ch == u'_') {
            int j = i;
            while (j < filtro.size() && (filtro[j].isLetterOrNumber() || filtro[j] == u'_' || filtro[j] == u'$'))
                ++j;
            if (palavrasProibidas().contains(filtro.mid(i, j - i).toUpper()))
                recusa(QStringLiteral("comando"));
            i = j;
            continue;
        }
        ++i;
    }
    if (parenteses != 0)
        recusa(QStringLiteral("parênteses"));
}

QString NormalizaCodigo(const TDescricaoConsulta& descricao, const QString& texto)
{
    const QString t = texto.trimmed();
    if (descricao.codigoComZeros && descricao.larguraCodigo > 0 && !t.isEmpty()
        && QRegularExpression(QStringLiteral("^\\d+$")).match(t).hasMatch())
        return Strzero(t, descricao.larguraCodigo);
    return t;
}

QStringList FormasDoCodigo(const TDescricaoConsulta& descricao, const QString& texto)
{
    const QString t = texto.trimmed();
    QStringList formas;
    if (!QRegularExpression(QStringLiteral("^\\d+$")).match(t).hasMatch())
        return formas;
    auto junta = [&](const QString& forma) {
        if (forma != t && !formas.contains(forma))
            formas << forma;
    };
    junta(NormalizaCodigo(descricao, t));
    // Old CAGED codes are stored as " 5".
    if (descricao.zerosDaCategoria)
        for (qsizetype largura = t.size() + 1; largura <= descricao.larguraCodigo; ++largura) {
            junta(t.rightJustified(largura, u'0'));
            junta(t.rightJustified(largura, u' '));
        }
    return formas;
}

bool Consulta(const TDescricaoConsulta& descricao, const TControles& controles, const QStringList& colunas,
              bool bFlag, int iModo, int processamento, TDatalinkCAD* Datalink,
              TFuncCadastroAuxiliar cadastroAuxiliar, const TFiltroConsulta& filtro)
{
    if (colunas.isEmpty() || controles.empty())
        return false;
    for (const QString& c : colunas)
        colunaDaTabela(descricao, c);  // a column outside the description is a program error
    if (Datalink && descricao.formularioCadastro.isEmpty())
        throw std::invalid_argument(
            QStringLiteral("%1 não é o código próprio de nenhum formulário").arg(descricao.tabela).toStdString());

    // The first column is the one typed.
    const QString colunaDigitada = colunas[0];
    const bool digitaCodigo = NomeColunaSimples(colunaDigitada) == NomeColunaSimples(descricao.colunaCodigo);
    auto digitado = [&] {
        const QString texto = GetTexto(controles[0]).trimmed();
        return digitaCodigo ? NormalizaCodigo(descricao, texto) : texto;
    };

    if (processamento == pvConsulta || (processamento == pvVerificaOuConsulta && digitado().isEmpty()))
        return escolhe(descricao, controles, colunas, bFlag, iModo, Datalink, filtro);

    const QString codigo = digitado();
    if (codigo.isEmpty())
        return false;

    if (Datalink) {
        // Own code: the keys of the edit form decide which record is meant.
        const QStringList valores = valoresChave(descricao, *Datalink, controles, colunas, codigo);
        QList<QPair<QString, QString>> chaves;
        for (int i = 0; i < valores.size(); ++i)
            chaves << qMakePair(Datalink->GetKeyParams()[i], valores[i]);
        if (!localiza(descricao, colunas, condicoesBase(descricao, filtro, false), chaves))
            return false;
        return reabreCadastro(*Datalink, valores);
    }

    const bool soAtivos = processamento != pvPreenche;
    auto procura = [&](const QString& valor) {
        return localiza(descricao, colunas, condicoesBase(descricao, filtro, soAtivos), {qMakePair(colunaDigitada, valor)});
    };
    if (auto linha = procura(codigo)) {
        preenche(controles, colunas, *linha);
        return true;
    }
    if (processamento != pvVerifica || !cadastroAuxiliar)
        return false;

    const QStringList colunasCadastro = descricao.colunasCadastroAuxiliar.isEmpty()
                                            ? QStringList{descricao.colunaCodigo}
                                            : descricao.colunasCadastroAuxiliar;
    if (!cadastroAuxiliar(GlobalDataModule.IBGeral, colunas, colunasCadastro, controles))
        return false;
    // The record just saved: its code is back in the control; its row fills the others.
    if (auto linha = procura(digitado())) {
        preenche(controles, colunas, *linha);
        return true;
    }
    return false;
}
