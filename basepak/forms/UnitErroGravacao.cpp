/*
 * Turns a refused database write into a sentence the user can act on. TraduzErroGravacao picks the
 * wording from the error's class or engine code, takes column and constraint names from the
 * engine's text or the RDB$ system tables, and asks the caller's rotulo function for the label the
 * form shows. The sentence and the engine's text travel together in TErroGravacao until
 * ExibeErroGravacao shows them. RotuloDoCampo and RotuloDoControle find labels by walking the Qt
 * layouts around a control. A name that cannot be found only makes the sentence more general.
 */
#include "forms/UnitErroGravacao.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QRegularExpression>
#include <QWidget>

#include <ibase.h>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "controls/ExitHook.h"
#include "dataset/RecordChangedError.h"
#include "dataset/RecordSet.h"
#include "db/FbDatabase.h"

namespace {

// Trims before looking for the colon, so that a trailing blank does not hide it, and again after,
// for a blank left in front of it: "&Nome : " becomes "Nome : ", "Nome :", "Nome " and at last
// "Nome".
QString limpaRotulo(QString texto)
{
    texto.remove(QLatin1Char('&'));
    texto = texto.trimmed();
    while (texto.endsWith(QLatin1Char(':')))
        texto.chop(1);
    return texto.trimmed();
}

// The label laid beside w in the layout that holds it (form row, grid cell on its left, or the
// widget before it in a row).
QString rotuloNoLayout(QLayout* layout, const QWidget* w)
{
    if (!layout)
        return {};
    // labelForField answers only for a widget that is itself the field of a row. The casts drop
    // const because Qt's lookups take a plain pointer; nothing is changed through it.
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(const_cast<QWidget*>(w))))
            return label->text();
        // a row whose field is a code and its description laid side by side
        for (int linha = 0; linha < form->rowCount(); ++linha) {
            QLayoutItem* campo = form->itemAt(linha, QFormLayout::FieldRole);
            QLayoutItem* rotulo = form->itemAt(linha, QFormLayout::LabelRole);
            auto* label = rotulo ? qobject_cast<QLabel*>(rotulo->widget()) : nullptr;
            // indexOf sees the direct items of the row's layout, not those nested deeper; the
            // recursion below reaches these.
            if (label && campo && campo->layout() && campo->layout()->indexOf(const_cast<QWidget*>(w)) >= 0)
                return label->text();
        }
    }
    // Depth first: a nested layout that yields no label does not end the search, the next item is
    // tried.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->layout()) {
            const QString r = rotuloNoLayout(item->layout(), w);
            if (!r.isEmpty())
                return r;
            continue;
        }
        if (item->widget() != w)
            continue;
        // In a grid the order of insertion says nothing about position, so the neighbour is taken
        // by row and column. A control in column 0 has nothing on its left and gets no label here.
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            int linha = 0, coluna = 0, linhas = 0, colunas = 0;
            grid->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
            if (coluna > 0)
                if (QLayoutItem* antes = grid->itemAtPosition(linha, coluna - 1))
                    if (auto* label = qobject_cast<QLabel*>(antes->widget()))
                        return label->text();
        } else if (i > 0 && !qobject_cast<QFormLayout*>(layout)) {
            // The item before may be a spacer or a nested layout; its widget() is then null, the
            // cast gives null and no label is returned.
            if (auto* label = qobject_cast<QLabel*>(layout->itemAt(i - 1)->widget()))
                return label->text();
        }
        // w was found and has no label beside it, so the remaining items of this layout cannot
        // help.
        return {};
    }
    return {};
}

// Climbs from w to its window and, at each parent, looks for a label beside w and then beside the
// child the climb came through. A code edit inside a composite control laid in the row "Banco:"
// finds nothing in the composite's own layout; one step up, the composite itself is found and
// gives "Banco:".
QString rotuloDoControle(const QWidget* w)
{
    if (auto* grupo = qobject_cast<const QGroupBox*>(w); grupo && !grupo->title().trimmed().isEmpty())
        return grupo->title();
    // a field made of several controls (a code and its description) is labelled as a whole
    for (const QWidget *pai = w->parentWidget(), *filho = w; pai; filho = pai, pai = pai->parentWidget()) {
        QString r = rotuloNoLayout(pai->layout(), w);
        if (r.isEmpty() && filho != w)
            r = rotuloNoLayout(pai->layout(), filho);
        if (!r.isEmpty())
            return r;
        // The window's own layout has been searched by now; going further would pick up labels of
        // the window that owns this one.
        if (pai->isWindow())
            break;
    }
    return {};
}

// Runs a lookup in the system tables, whose only parameter is N, and returns its first column. A
// missing or closed database, an empty name and a query without rows all give an empty list, which
// callers take as "not known".
QStringList colunas(vcl::Database* banco, const QString& sql, const QString& nome)
{
    QStringList r;
    if (!banco || !banco->isOpen() || nome.isEmpty())
        return r;
    // The lookup has a transaction of its own and swallows its database errors, so that a failure
    // here does not take the place of the refusal being explained.
    try {
        vcl::Transaction tr(*banco);
        vcl::Query q(tr, sql);
        q.setParam(QStringLiteral("N"), nome);
        q.open();
        // The system tables keep names in fixed-width columns padded with blanks; untrimmed, they
        // would not match the form's field names.
        while (q.next())
            r << q.value(0).toString().trimmed();
        q.close();
        tr.commit();
    } catch (const vcl::DatabaseError&) {
        // The message then names what the engine's text names.
    }
    return r;
}

// An empty list gives an empty string, since value(0) has a default; one label stands alone, and
// three read "A, B e C".
QString junta(const QStringList& rotulos)
{
    if (rotulos.size() <= 1)
        return rotulos.value(0);
    return QStringList(rotulos.mid(0, rotulos.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" e ")
           + rotulos.last();
}

// A column no control shows, in words: "ID_BANCO" is "banco", "TIPO_CONTA" "tipo conta".
QString colunaEmPalavras(const QString& coluna)
{
    QString t = coluna.toLower();
    if (t.startsWith(QLatin1String("id_")))
        t.remove(0, 3);
    // Skipping empty parts keeps a doubled underscore from leaving two blanks in the sentence.
    // "CODIGO_FUNCIONARIO" ends as "código funcionário"; a word not in the table stays as it is.
    QStringList palavras = t.split(QLatin1Char('_'), Qt::SkipEmptyParts);
    // the columns' names are written without accents
    static const QHash<QString, QString> acentos = {{QStringLiteral("codigo"), QStringLiteral("código")},
                                                    {QStringLiteral("descricao"), QStringLiteral("descrição")},
                                                    {QStringLiteral("numero"), QStringLiteral("número")},
                                                    {QStringLiteral("funcionario"), QStringLiteral("funcionário")}};
    for (QString& p : palavras)
        p = acentos.value(p, p);
    return palavras.join(QLatin1Char(' '));
}

// Gives the first group of the first match, or an empty string when the engine's text has another
// shape. Each pattern passed here must therefore have a capturing group.
QString capturado(const QString& texto, const QString& padrao)
{
    const auto m = QRegularExpression(padrao).match(texto);
    return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace

QString RotuloDoCampo(const QWidget* form, const QString& campo)
{
    if (!form)
        return {};
    // Several controls may be bound to the same column; one without a label is passed over and the
    // next is tried.
    for (const QWidget* w : form->findChildren<QWidget*>()) {
        auto* ligado = dynamic_cast<const vcl::FieldBound*>(w);
        if (!ligado || ligado->link()->fieldName().compare(campo, Qt::CaseInsensitive) != 0)
            continue;
        const QString r = limpaRotulo(rotuloDoControle(w));
        if (!r.isEmpty())
            return r;
    }
    return {};
}

QString RotuloDoControle(const QWidget* w)
{
    return w ? limpaRotulo(rotuloDoControle(w)) : QString();
}

bool RecusaCodigo(QWidget* codigo, const QString& digitado, QWidget* form)
{
    // Only an empty code may be left backwards: a code that was typed and not found is refused
    // even with Shift+Tab.
    if (digitado.trimmed().isEmpty() && vcl::exitGoesBack())
        return true;
    QString rotulo = RotuloDoControle(codigo);
    if (rotulo.isEmpty())
        rotulo = QStringLiteral("Código");
    MsgAviso(digitado.trimmed().isEmpty() ? QStringLiteral("Preencha o campo %1.").arg(rotulo)
                                          : QStringLiteral("%1 \"%2\" não consta do cadastro.").arg(rotulo, digitado.trimmed()),
             form);
    // Set after the box has closed, as the box holds the focus while it is open.
    codigo->setFocus();
    return false;
}

// Stops at the first character refused. The control codes must be tested before the 0xFF limit,
// because they lie below it and would pass as accepted: U+0007 is reported by its number, as it
// has no visible form.
QString CaractereRecusado(const QString& rotulo, const QString& texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        // the control codes the database refuses: all but tab and line breaks
        if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || (c >= 0x7F && c <= 0x9F))
            return QStringLiteral("O campo %1 não aceita o caractere de controle U+%2.")
                .arg(rotulo)
                .arg(uint(texto[i].unicode()), 4, 16, QLatin1Char('0'));
        // ISO 8859-1 is the first 256 code points of Unicode, so the value alone decides: "ç"
        // (U+00E7) passes, "€" (U+20AC) does not.
        if (texto[i].unicode() <= 0xFF)
            continue;
        // A character beyond U+FFFF takes two UTF-16 units; both are quoted, since half a pair
        // would show as garbage.
        const qsizetype n = texto[i].isHighSurrogate() && i + 1 < texto.size() ? 2 : 1;
        return QStringLiteral("O campo %1 não aceita o caractere \"%2\".").arg(rotulo, texto.mid(i, n));
    }
    return {};
}

// The error classes are tested first and the bare engine codes after them; the last branch takes
// whatever is left, so mensagem is always filled. banco may be null: the lookups then return
// nothing and the general wording is used.
TErroGravacao TraduzErroGravacao(const vcl::DatabaseError& erro, vcl::Database* banco,
                                 const std::function<QString(const QString&)>& rotulo, const QVariantMap& valores,
                                 bool exclusao)
{
    const QString texto = erro.message();
    // Column names become labels, a column without one keeping its own name. rotulo itself may be
    // empty, as ExecutaCopia passes it, and calling an empty std::function throws, hence the test.
    auto nomes = [&](const QStringList& campos) {
        QStringList r;
        for (const QString& c : campos) {
            const QString l = rotulo ? rotulo(c) : QString();
            r << (l.isEmpty() ? c : l);
        }
        return junta(r);
    };
    TErroGravacao t{QString(), texto};

    if (dynamic_cast<const vcl::LockConflictError*>(&erro)) {
        t.mensagem = QStringLiteral("O registro está sendo alterado por outro usuário. Tente novamente.");
    } else if (dynamic_cast<const vcl::EncodingError*>(&erro)) {
        // The field is the one whose text holds a character outside ISO 8859-1.
        for (auto it = valores.cbegin(); it != valores.cend() && t.mensagem.isEmpty(); ++it)
            t.mensagem = CaractereRecusado(nomes({it.key()}), it.value().toString());
        // Reached when valores is empty or none of its texts is refused; the character is then
        // taken from between the first double quotes of the engine's text, without naming a field.
        if (t.mensagem.isEmpty())
            t.mensagem = QStringLiteral("O texto informado tem o caractere \"%1\", que o banco de dados não aceita.")
                             .arg(capturado(texto, QStringLiteral("\"(.+?)\"")));
    } else if (dynamic_cast<const vcl::UniqueKeyError*>(&erro)) {
        // "Problematic key value is ("ID_BANCO" = 1, "CODIGO" = '1234X')"
        QStringList campos;
        // The group is greedy and runs to the last parenthesis of the line, so a value such as 'A
        // (B)' does not cut the key short. The next pattern takes only names in double quotes
        // followed by "=", which leaves out the values in single quotes.
        const QString chave = capturado(texto, QStringLiteral("Problematic key value is \\((.*)\\)"));
        auto it = QRegularExpression(QStringLiteral("\"([^\"]+)\"\\s*=")).globalMatch(chave);
        while (it.hasNext())
            campos << it.next().captured(1);
        // Without key values in the text, the constraint's name leads to its index and the index
        // to its columns, in key order.
        if (campos.isEmpty())
            campos = colunas(banco,
                             QStringLiteral("select s.RDB$FIELD_NAME from RDB$RELATION_CONSTRAINTS c "
                                            "join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
                                            "where c.RDB$CONSTRAINT_NAME = :N order by s.RDB$FIELD_POSITION"),
                             capturado(texto, QStringLiteral("constraint \"([^\"]+)\"")));
        // The fields the user typed are named by their labels; the company and the other columns
        // the form fills itself are the record's place, said as such or left out.
        QStringList digitados;
        QStringList outros;
        bool naEmpresa = false;
        for (const QString& c : campos) {
            const QString l = rotulo ? rotulo(c) : QString();
            if (!l.isEmpty())
                digitados << l;
            else if (c.compare(QLatin1String("ID_EMPRESA"), Qt::CaseInsensitive) == 0)
                naEmpresa = true;
            else
                outros << colunaEmPalavras(c);
        }
        // The unlabelled columns are named only when no labelled one exists. For ID_BANCO and
        // CODIGO, with a label "Código" for the second alone, the user reads "o mesmo valor em
        // Código" and "banco" is dropped; without any label both are named.
        if (digitados.isEmpty())
            digitados = outros;
        // Carries its own leading blank so that the sentence closes properly without it. A key of
        // ID_EMPRESA alone, unlabelled, leaves both lists empty and gives "Já existe um registro
        // com esta chave nesta empresa."
        const QString ondeFica = naEmpresa ? QStringLiteral(" nesta empresa") : QString();
        // "o mesmo valor em": the labels are of either gender
        if (digitados.isEmpty())
            t.mensagem = QStringLiteral("Já existe um registro com esta chave%1.").arg(ondeFica);
        else
            t.mensagem = (digitados.size() == 1 ? QStringLiteral("Já existe um registro com o mesmo valor em %1%2.")
                                                : QStringLiteral("Já existe um registro com os mesmos valores em %1%2."))
                             .arg(junta(digitados), ondeFica);
    } else if (auto* fk = dynamic_cast<const vcl::ForeignKeyError*>(&erro)) {
        // The same engine error has two opposite meanings: on a delete other rows still point to
        // this one, on an insert or update this row points to one that does not exist. Only
        // exclusao tells them apart.
        if (exclusao) {
            t.mensagem = QStringLiteral("Registro em uso na tabela %1, não pode ser excluído.").arg(fk->referencingTable());
        } else {
            const QStringList campos =
                colunas(banco,
                        QStringLiteral("select s.RDB$FIELD_NAME from RDB$RELATION_CONSTRAINTS c "
                                       "join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
                                       "where c.RDB$CONSTRAINT_NAME = :N order by s.RDB$FIELD_POSITION"),
                        fk->constraintName());
            // The foreign key's constraint names the unique or primary key it refers to, and that
            // key's constraint gives the table where the value should have been registered.
            const QString tabela = colunas(banco,
                                           QStringLiteral("select u.RDB$RELATION_NAME from RDB$REF_CONSTRAINTS r "
                                                          "join RDB$RELATION_CONSTRAINTS u "
                                                          "on u.RDB$CONSTRAINT_NAME = r.RDB$CONST_NAME_UQ "
                                                          "where r.RDB$CONSTRAINT_NAME = :N"),
                                           fk->constraintName())
                                       .value(0);
            t.mensagem = QStringLiteral("%1 não cadastrado na tabela %2.")
                             .arg(campos.isEmpty() ? QStringLiteral("Registro") : nomes(campos),
                                  tabela.isEmpty() ? fk->referencingTable() : tabela);
        }
    } else if (dynamic_cast<const vcl::RecordChangedError*>(&erro)) {
        t.mensagem = texto;  // the reason, said by the record set in the user's words
    } else if (dynamic_cast<const vcl::UserExceptionError*>(&erro)) {
        t.mensagem = texto;  // raised by the database's own rules, already in the user's words
    } else if (erro.hasCode(isc_check_constraint)) {
        // Firebird enforces a CHECK through system triggers, so the columns it tests are found as
        // the dependencies of those triggers. distinct is needed because insert and update have a
        // trigger each, which would name every column twice.
        const QStringList campos =
            colunas(banco,
                    QStringLiteral("select distinct d.RDB$FIELD_NAME from RDB$CHECK_CONSTRAINTS c "
                                   "join RDB$DEPENDENCIES d on d.RDB$DEPENDENT_NAME = c.RDB$TRIGGER_NAME "
                                   "where c.RDB$CONSTRAINT_NAME = :N and d.RDB$DEPENDED_ON_TYPE = 0 "
                                   "and d.RDB$FIELD_NAME is not null"),
                    capturado(texto, QStringLiteral("CHECK constraint \"?([A-Za-z0-9_$]+)\"?")));
        t.mensagem = campos.isEmpty() ? QStringLiteral("Valor inválido para o registro.")
                                      : QStringLiteral("Valor inválido em %1.").arg(nomes(campos));
    } else if (erro.hasCode(isc_not_valid)) {
        // validation error for column "GE_BANCOS"."NOME", value "*** null ***"
        const QString campo = capturado(texto, QStringLiteral("column \"[^\"]+\"\\.\"([^\"]+)\""));
        // For the text quoted above, campo is NOME, and a form that labels it "Nome" gives
        // "Preencha o campo Nome."
        t.mensagem = campo.isEmpty() ? QStringLiteral("Há um campo obrigatório sem valor.")
                                     : QStringLiteral("Preencha o campo %1.").arg(nomes({campo}));
    } else if (erro.hasCode(isc_string_truncation) || erro.hasCode(isc_arith_except)) {
        t.mensagem = QStringLiteral("Valor maior do que o campo aceita.");
    } else {
        t.mensagem = QStringLiteral("Não foi possível gravar o registro.");
    }
    return t;
}

bool PerguntaRecarregarRegistro(const vcl::DatabaseError& erro, const QString& digitado, QWidget* parent)
{
    // Any answer other than Yes counts as No. digitado follows the question on the same line.
    return MessageBox(erro.message() + QStringLiteral("\nDeseja recarregar o registro ? ") + digitado,
                      ApplicationTitle(), TMsgIcone::Pergunta, mbYes | mbNo, mbNo, parent)
           == mbYes;
}

TErroGravacao TraduzErroGravacao(const vcl::ReconcileError& erro, vcl::Database* banco,
                                 const std::function<QString(const QString&)>& rotulo)
{
    // The reconcile error knows the row that was sent and the kind of update, so this overload
    // supplies the two arguments that otherwise stay at their defaults: the values for finding a
    // refused character, and whether a foreign key refusal came from a delete.
    TErroGravacao t = TraduzErroGravacao(erro.error(), banco, rotulo, erro.values(),
                                         erro.kind() == vcl::UpdateKind::Delete);
    t.detalhes = QStringLiteral("Tabela: %1\n%2").arg(erro.table(), t.detalhes);
    return t;
}

void ExibeErroGravacao(const QString& classe, const TErroGravacao& erro, QWidget* parent, const QString& prefixo)
{
    // The sentence is for the clerk; the class names the fault for whoever reads the details.
    MessageBoxDetalhes(prefixo + erro.mensagem, QStringLiteral("Exceção : ") + classe + QLatin1Char('\n') + erro.detalhes,
                       QStringLiteral("Erro"), TMsgIcone::Erro, parent);
}

bool ExecutaCopia(vcl::Database& banco, const QString& sql, const QVariantMap& parametros,
                  const QString& sqlDestino, const QVariantMap& parametrosDestino, const QString& jaExiste,
                  QWidget* parent)
{
    // The commit is inside the try, so a refusal that only appears at commit is handled like one
    // from the statement. tr is destroyed before the catch body runs, so the check below does not
    // read through the failed transaction.
    try {
        vcl::Transaction tr(banco);
        vcl::Query q(tr, sql);
        for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
            q.setParam(it.key(), it.value());
        q.execute();
        tr.commit();
    } catch (const vcl::DatabaseError& e) {
        bool existe = false;
        // If this read fails too, existe stays false and the user gets the original refusal, not
        // the error of the check.
        try {
            vcl::Transaction leitura(banco);
            existe = !vcl::selectValue(leitura, sqlDestino, parametrosDestino).isNull();
        } catch (const vcl::DatabaseError&) {
        }
        if (existe)
            MessageBox(jaExiste, ApplicationTitle(), TMsgIcone::Erro, mbOK, mbOK, parent);
        else
            ExibeErroGravacao(e.className(), TraduzErroGravacao(e, &banco, {}), parent);
        return false;
    }
    MsgInformacao(QStringLiteral("Processo efetuado com sucesso !!!"), parent);
    return true;
}
