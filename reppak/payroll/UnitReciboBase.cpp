/*
 * Gathers the data of a month's payslips and turns it into what the print template shows.
 * imprime() drives a print: it loads the template, lets the derived class's preparaRecibos() read
 * the headers, lines and footer figures, then sends the report on. The statements are built from
 * shared conditions and run through one reader that binds the period; header, line and footer rows
 * meet under the text key of person and cost centre. The event lines are reworked after reading,
 * so that the income tax, its reduction and any amount not withheld agree within each cost centre.
 * SqlImpressos collects the statements on the way: the header one must be in it before cabecalho()
 * runs, and a developer's run writes them out at the end.
 */
#include "payroll/UnitReciboBase.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

#include "calculo/UnitArredondamento.h"
#include "core/Currency.h"
#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitMontador.h"
#include "Mensagens.h"
#include "helpers/UnitFuncoes.h"
#include "impressao/UnitImpressao.h"
#include "payroll/UnitResumoFolha.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"
#include "report/ReportFormat.h"

// linhas is the number of rows the event table is filled up to, and limite the highest line count
// for which the filler is still rebuilt. tabEspaco is held by shared pointer because
// registraDivisao() hands the same table to the report, which then sees the rows
// CompletaDivisaoColuna() puts in it while printing.
TfrmReciboBase::TfrmReciboBase(int linhas, int limite, QWidget* parent)
    : TfrmPadraoSelecaoEmpFilaCCFunc(parent),
      tabEspaco(std::make_shared<vcl::ReportTable>(QStringList{QStringLiteral("ESPACO")})),
      m_linhasTabela(linhas),
      m_limiteTabela(limite)
{
    cbDesigner = comNome(new QCheckBox(QString::fromUtf8("Debugar o Relatório em Run Time"), this), "cbDesigner");
    cbDesigner->setVisible(false);
}

void TfrmReciboBase::FormShow()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::FormShow();
    // Set again at each show, so the box follows the developer mode in force when the form opens.
    // desenvolvedor() relies on this visibility.
    cbDesigner->setVisible(ModoDesenvolvedor());
}

// Builds the one-row table that holds the form's options. The order matters: the columns must
// exist before createDataSet(), and the row must be appended before its default values are set,
// hence two passes over the same list. Names and defaults are read as Latin-1.
void TfrmReciboBase::criaOpcoes(std::initializer_list<Opcao> opcoes)
{
    for (const Opcao& o : opcoes)
        tabRecibo.addField(QString::fromLatin1(o.coluna), vcl::FieldType::String, o.tamanho);
    tabRecibo.createDataSet();
    tabRecibo.append();
    for (const Opcao& o : opcoes)
        tabRecibo.fieldByName(QString::fromLatin1(o.coluna)).setValue(QString::fromLatin1(o.valor));
    tabRecibo.post();
}

// Reads the single row made by criaOpcoes(), which must have run before. Trimming makes an option
// of blanks compare equal to an empty one.
QString TfrmReciboBase::valorOpcao(const char* coluna) const
{
    return tabRecibo.fieldByName(QString::fromLatin1(coluna)).asString().trimmed();
}

// The number of copies typed, or 0 when it can't be used: "2" gives 2, while "", "abc", "0" and
// "-1" give 0. Callers must be ready for the 0.
int TfrmReciboBase::vias() const
{
    bool ok = false;
    const int n = valorOpcao("QTD_VIAS").toInt(&ok);
    return ok && n > 0 ? n : 0;
}

// Qt reports a widget as visible only while its window is shown as well, so this is false before
// the form opens, even with the box checked.
bool TfrmReciboBase::desenvolvedor() const { return cbDesigner->isVisible() && cbDesigner->isChecked(); }

// Fills the rest of the event table with rows holding only the column rule, n being the lines
// already printed. With a table of 20 lines and n = 17, three rows are added. An n from the
// table's size up to the limit empties the filler; above the limit the filler is left untouched.
void TfrmReciboBase::CompletaDivisaoColuna(int n)
{
    if (n > m_limiteTabela)
        return;
    tabEspaco->clear();
    for (int i = n; i < m_linhasTabela; ++i)
        tabEspaco->append({QStringLiteral("|")});
}

// Each '9' of the model takes the next character of digitos and the other characters are copied.
// It stops at the first '9' with nothing left to take, after the punctuation before it was
// written: "123" on "999.999" gives "123.". Characters beyond the model's last '9' are dropped,
// and an empty input gives an empty text for models that start with '9'.
QString TfrmReciboBase::Mascara(const QString& digitos, const QString& modelo)
{
    QString r;
    int i = 0;
    for (QChar c : modelo) {
        if (c == u'9') {
            if (i >= digitos.size())
                break;
            r += digitos[i++];
        } else {
            r += c;
        }
    }
    return r;
}

// Picks the mask by document type; another type returns the number trimmed but unmasked. The
// number must be stored as bare digits, since Mascara() doesn't skip punctuation. Type "3" with
// "12345678000199" gives "12.345.678/0001-99".
QString TfrmReciboBase::DocumentoEmpresa(const QString& tipo, const QString& numero)
{
    const QString d = numero.trimmed();
    if (tipo == QLatin1String("1"))
        return Mascara(d, QStringLiteral("999.999.999-99"));
    if (tipo == QLatin1String("2"))
        return Mascara(d, QStringLiteral("99.999.99999/999"));
    if (tipo == QLatin1String("3"))
        return Mascara(d, QStringLiteral("99.999.999/9999-99"));
    return d;
}

// The key that joins headers, event lines and footers, which come from separate statements: person
// 12 in centre 5 is "12|5", and without a centre "12|". A null centre has to give the same text
// everywhere, or those payslips would lose their lines and figures.
QString TfrmReciboBase::Chave(const QVariant& pessoa, const QVariant& centro)
{
    return pessoa.toString() + u'|' + (centro.isNull() || !centro.isValid() ? QString() : centro.toString());
}

// ---- statements

TSQLCondicoes TfrmReciboBase::condicaoEmpresas(const QString& coluna) const
{
    // The persons chosen are picked from the header rows: a list of a thousand ids searched on
    // every movement line costs more than reading the month of the chosen companies.
    return CondicaoEmpresas(coluna);
}

// The month, payment type, complement and sequence conditions shared by the statements. tabela may
// be the movement table or the footer view, so it must offer these columns under the same names.
// DATA_INI and DATA_FIM are only named here; executa() binds them.
TSQLCondicoes TfrmReciboBase::condicaoMovimento(const QString& tabela) const
{
    TSQLCondicoes c(tabela + QStringLiteral(".data_ref between :DATA_INI and :DATA_FIM"));
    c.e(SQL_TipoPgto(tabela + QStringLiteral(".id_tp_pagamento")));
    c.e(set_SQL_Complemento(tabela + QStringLiteral(".complemento")));
    c.e(tabela + QStringLiteral(".sequencia = :SEQUENCIA"), {{QStringLiteral("SEQUENCIA"), QString::number(Sequencia())}});
    return c;
}

// ID_FUNCIONARIO must stay the first column, because cabecalho() filters on position 0. condicao
// goes into the inner select and may only name the three tables joined there, while ordem is put
// as SQL text after the outer select and may use its tables. Nothing here looks at the value of
// the lines, so a header can come back for a payslip that has no printable line.
TfrmReciboBase::TSqlImpresso TfrmReciboBase::sqlCabecalho(const TSQLCondicoes& condicao, const QString& ordem) const
{
    TSQLCondicoes c = condicaoMovimento(QStringLiteral("fp_movimento"));
    c.e(condicaoEmpresas(QStringLiteral("fp_funcionario_sade.id_empresa")));
    c.e(CondicaoCentros(QStringLiteral("fp_movimento_eventos.id_centro_custo")));
    c.e(condicao);
    // one header row per person and cost centre of its lines: the pairs are found first, so that
    // the person's columns and procedures are read once per receipt
    return {QStringLiteral(
                "select fp_funcionario_sade.id as ID_FUNCIONARIO, fp_funcionario_sade.codigo as CODIGO,"
                " ge_pessoas.nome_red as NOME_RED, fp_funcionario_sade.data_admissao as DATA_ADMISSAO,"
                " recibos.id_centro_custo as ID_CENTRO_CUSTO, fp_centro_custo.c_custo as C_CUSTO,"
                " fp_funcionario_sade.tipo_sade as TIPO_SADE, fp_funcionario_sade.id_empresa as ID_EMPRESA,"
                " fp_funcionario_sade.data_desligamento as DATA_DESLIGAMENTO, ge_pessoas.data_nascimento as DATA_NASCIMENTO,"
                " ge_pessoas.documento as DOCUMENTO, ge_pessoas.pis as PIS, ge_pessoas.rg as RG,"
                " ge_pessoas.insc_inss as INSC_INSS, ge_bancos.nome as NOME_BANCO, ge_agencias.codigo as COD_AGENCIA,"
                " fp_funcionario_sade.conta_pagamento as CONTA_PAGAMENTO,"
                " (select first 1 a.data_afastamento from verifica_afastamento(fp_funcionario_sade.id, :DATA_INI, :DATA_FIM) a)"
                " as DATA_AFAST,"
                " (select first 1 a.desc_afast from verifica_afastamento(fp_funcionario_sade.id, :DATA_INI, :DATA_FIM) a)"
                " as DESC_AFAST,"
                " (select v.situacao_abrv from verifica_situacao(fp_funcionario_sade.id, :DATA_FIM) v) as SITUACAO,"
                " (select b.salario from busca_salario(:DATA_FIM, fp_funcionario_sade.id) b) as SAL_BASE,"
                " (select b.cod_cbo from busca_salario(:DATA_FIM, fp_funcionario_sade.id) b) as CBO,"
                " (select d.qtd_dep_sf from dependentes_sf(fp_funcionario_sade.id, :DATA_FIM) d) as QTD_DEP_SF,"
                " (select d.qtd_dep_ir from dependentes_ir(fp_funcionario_sade.id, :DATA_FIM) d) as QTD_DEP_IR,"
                " (select b.nome_cargo from busca_salario(:DATA_FIM, fp_funcionario_sade.id) b) as DESC_CARGO,"
                " (select b.cod_cargo from busca_salario(:DATA_FIM, fp_funcionario_sade.id) b) as COD_CARGO"
                " from (select distinct fp_movimento.id_func_sade, fp_movimento_eventos.id_centro_custo"
                " from fp_movimento"
                " join fp_funcionario_sade on fp_funcionario_sade.id = fp_movimento.id_func_sade"
                " join fp_movimento_eventos on fp_movimento_eventos.id_movimento = fp_movimento.id"
                " where ")
                + c.texto()
                + QStringLiteral(
                    ") recibos"
                    " join fp_funcionario_sade on fp_funcionario_sade.id = recibos.id_func_sade"
                    " join ge_pessoas on ge_pessoas.id = fp_funcionario_sade.id_pessoas"
                    " left join fp_centro_custo on fp_centro_custo.id = recibos.id_centro_custo"
                    " left join ge_agencias on ge_agencias.id = fp_funcionario_sade.id_agencia"
                    " left join ge_bancos on ge_bancos.id = ge_agencias.id_banco"
                    " order by ")
                + ordem,
            c.parametros()};
}

// Person and cost centre must stay the first two columns, as linhas() builds its keys from
// positions 0 and 1. A line whose event isn't found in fp_eventos drops out in spite of the left
// join, because comparing its null class is not true. The persons chosen are not filtered here
// either: the surplus lines are simply never looked up by a header.
TfrmReciboBase::TSqlImpresso TfrmReciboBase::sqlEventos(const TSQLCondicoes& condicao) const
{
    TSQLCondicoes c = condicaoMovimento(QStringLiteral("fp_movimento"));
    c.e(condicaoEmpresas(QStringLiteral("fp_funcionario_sade.id_empresa")));
    c.e(CondicaoCentros(QStringLiteral("fp_movimento_eventos.id_centro_custo")));
    // other events and lines without a positive value never print, but for the income tax's reduction
    // and the income tax it lowered, even to zero, in the same movement and cost centre
    c.e(QStringLiteral("(fp_eventos.classe <> '3' or %1)").arg(SqlReducaoIRRF(QStringLiteral("fp_eventos.id"))));
    // The text of this condition is used in the where clause and twice in the select list. Its
    // parameter has one name, so adding it once, with the where clause, covers every use.
    const TSQLCondicoes imposto = SqlImpostoComReducao(QStringLiteral("fp_eventos.id"));
    // A tax of 0.00 is kept when its movement has a reduction of, say, 50.00 in the same cost
    // centre; without a reduction a zero line is left out. "is not distinct from" lets two lines
    // without a cost centre match, which "=" would not do with nulls.
    c.e(QStringLiteral("(fp_movimento_eventos.valor > 0 or (%1 and exists (select reduzida.id_evento from fp_movimento_eventos reduzida"
                       " where reduzida.id_movimento = fp_movimento_eventos.id_movimento"
                       " and reduzida.id_centro_custo is not distinct from fp_movimento_eventos.id_centro_custo"
                       " and reduzida.valor > 0 and %2)))")
            .arg(imposto.texto(), SqlReducaoIRRF(QStringLiteral("reduzida.id_evento"))),
        imposto.parametros());
    c.e(condicao);
    // CENTROS_IMPOSTO counts the tax's lines without looking at the cost centres chosen: a tax
    // split over three centres gives 3 even when only one of them is printed, and
    // MarcaImpostoProporcional() depends on that. Lines that are not such a tax get 1.
    return {QStringLiteral("select fp_movimento.id_func_sade as ID_FUNCIONARIO,"
                           " fp_movimento_eventos.id_centro_custo as ID_CENTRO_CUSTO, fp_funcionario_sade.id_empresa as ID_EMPRESA,"
                           " fp_movimento_eventos.id_movimento as ID_MOVIMENTO,"
                           " case when %1 then 1 else 0 end as IMPOSTO_REDUZIVEL,"
                           // over how many cost centres the movement's income tax was shared
                           " case when %1 then (select count(*) from fp_movimento_eventos outro"
                           " where outro.id_movimento = fp_movimento_eventos.id_movimento"
                           " and outro.id_evento = fp_movimento_eventos.id_evento) else 1 end as CENTROS_IMPOSTO,")
                    .arg(imposto.texto())
                + QStringLiteral(
                           " fp_movimento.data_ref as DATA_REF, fp_movimento_eventos.referencia as REFERENCIA,"
                           " fp_movimento_eventos.valor as VALOR, fp_movimento_eventos.valor_base as VALOR_BASE,"
                           " fp_eventos.codigo as COD_EVENTO, fp_eventos.descricao as DESC_EVENTO, fp_eventos.classe as CLASSE,"
                           " fp_eventos.id as ID_EVENTO, fp_eventos.tipo as TIPO"
                           " from fp_movimento"
                           " join fp_movimento_eventos on fp_movimento_eventos.id_movimento = fp_movimento.id"
                           " left join fp_eventos on fp_eventos.id = fp_movimento_eventos.id_evento"
                           " join fp_funcionario_sade on fp_funcionario_sade.id = fp_movimento.id_func_sade"
                           " left join fp_centro_custo on fp_centro_custo.id = fp_movimento_eventos.id_centro_custo"
                           " where ")
                + c.texto(),
            c.parametros()};
}

// Builds the statement of a single figure, which rodapes() stores for the developer without
// running it. Values and bases are summed, but the reference takes the highest: two lines with a
// reference of 30 give 30, not 60.
TfrmReciboBase::TSqlImpresso TfrmReciboBase::sqlRodape(const Figura& f) const
{
    TSQLCondicoes c = condicaoMovimento(QStringLiteral("relatorio_folha_rodape_view"));
    c.e(condicaoEmpresas(QStringLiteral("relatorio_folha_rodape_view.id_empresa")));
    c.e(CondicaoCentros(QStringLiteral("relatorio_folha_rodape_view.id_centro_custo")));
    c.e(CondicaoLista(QStringLiteral("relatorio_folha_rodape_view.ideventosistema"), QStringLiteral("SISTEMAS"),
                      std::vector<int64_t>(f.sistemas.cbegin(), f.sistemas.cend())));
    const QString soma = f.soma == Soma::Valor  ? QStringLiteral("sum(relatorio_folha_rodape_view.valor)")
                         : f.soma == Soma::Base ? QStringLiteral("sum(relatorio_folha_rodape_view.valor_base)")
                                                : QStringLiteral("max(relatorio_folha_rodape_view.referencia)");
    return {QStringLiteral("select relatorio_folha_rodape_view.id_func_sade, relatorio_folha_rodape_view.id_centro_custo, %1"
                           " from relatorio_folha_rodape_view where %2 group by 1, 2")
                .arg(soma, c.texto()),
            c.parametros()};
}

// With geral, the company's own row wins over the one without company. "nulls last" is what
// ensures it, as Firebird would otherwise sort the null row first. Without geral the company is
// ignored, and E is not bound because that statement doesn't have it. The result is empty when no
// row is found.
QString TfrmReciboBase::parametro(int numero, qint64 empresa, bool geral) const
{
    // the company's row, else the general one; "any company" takes the first row stored
    vcl::Query q(GlobalTransaction(),
                 geral ? QStringLiteral("select first 1 VALOR from FP_PARAMETRO_VALORES where ID_PARAMETRO = :P"
                                        " and (ID_EMPRESA = :E or ID_EMPRESA is null) order by ID_EMPRESA nulls last")
                       : QStringLiteral("select first 1 VALOR from FP_PARAMETRO_VALORES where ID_PARAMETRO = :P order by ID"));
    q.setParam(QStringLiteral("P"), numero);
    if (geral)
        q.setParam(QStringLiteral("E"), empresa);
    q.open();
    return q.next() ? q.asString(QStringLiteral("VALOR")).trimmed() : QString();
}

// ---- reading

std::shared_ptr<vcl::ReportTable> TfrmReciboBase::executa(const TSqlImpresso& sql) const
{
    // The one place where the payslip statements are run. The period is read at each call, so
    // statements stored in SqlImpressos carry no dates of their own.
    const TPeriodoIniFin periodo = get_Periodo();
    // the chosen persons and cost centres, whatever their number, in the lists of this transaction
    PreencheSelecao(GlobalTransaction());
    vcl::Query q(GlobalTransaction(), sql.texto);
    QVariantMap p = sql.parametros;
    p.insert(QStringLiteral("DATA_INI"), periodo.Inicio);
    p.insert(QStringLiteral("DATA_FIM"), periodo.Fim);
    // Goes by the names the statement really has, so a parameter it doesn't use does no harm. They
    // are looked up in upper case: a condition must therefore name its parameters in upper case in
    // the map, or the lookup yields an empty value.
    for (const QString& n : q.paramNames())
        q.setParam(n, p.value(n.toUpper()));
    return vcl::ReportTable::fromQuery(q);
}

// Runs the header statement that the caller stored under sSql_Cabecalho, then drops the rows of
// persons not in the selection. With nobody selected no row remains.
std::shared_ptr<vcl::ReportTable> TfrmReciboBase::cabecalho()
{
    const auto c = executa(SqlImpressos.value(QStringLiteral("sSql_Cabecalho")));
    const std::vector<int64_t> escolhidos = Ids(FuncionariosClientDataSet, QStringLiteral("ID_FUNCIONARIO"));
    const QSet<qint64> pessoas(escolhidos.cbegin(), escolhidos.cend());
    std::erase_if(c->rows(), [&](const QVariantList& r) { return !pessoas.contains(r.value(0).toLongLong()); });
    return c;
}

// Reads the event lines and indexes them by payslip. The order of the steps counts:
// TomaReducaoDoImposto() may append rows, which must then be marked as proportional and indexed
// like the others. porRecibo holds row numbers of eventos, so removing or reordering rows
// afterwards would make it point to the wrong lines.
TfrmReciboBase::Linhas TfrmReciboBase::linhas(const TSqlImpresso& sql)
{
    SqlImpressos.insert(QStringLiteral("sSql_Eventos"), sql);
    Linhas l{executa(sql), std::make_shared<QHash<QString, std::vector<int>>>()};
    TomaReducaoDoImposto(*l.eventos);
    MarcaImpostoProporcional(*l.eventos);
    const vcl::ReportTable& eventos = *l.eventos;
    for (int r = 0; r < eventos.rowCount(); ++r)
        (*l.porRecibo)[Chave(eventos.value(r, 0), eventos.value(r, 1))].push_back(r);
    // each receipt's lines by event code, ordered here rather than by the engine over the month
    const int iCodigo = eventos.columnIndex(QStringLiteral("COD_EVENTO"));
    // Codes compare as text, so "10" comes before "9" unless the codes are padded. The sort must
    // be stable: the line of the tax not withheld is a copy of the reduction line with the same
    // code, appended at the end of the table, and stays behind the reduction only because equal
    // codes keep their row order.
    for (std::vector<int>& v : *l.porRecibo)
        std::stable_sort(v.begin(), v.end(), [&](int a, int b) {
            return eventos.value(a, iCodigo).toString() < eventos.value(b, iCodigo).toString();
        });
    return l;
}

// Works on the rows in place. It first gathers the reductions by movement and cost centre, then
// pairs each with the income tax line of the same key, gives the reduction line its centre's share
// and adds a line for what was not withheld. Tax lines themselves keep their stored value.
void TfrmReciboBase::TomaReducaoDoImposto(vcl::ReportTable& eventos)
{
    const int iMovimento = eventos.columnIndex(QStringLiteral("ID_MOVIMENTO"));
    const int iCentro = eventos.columnIndex(QStringLiteral("ID_CENTRO_CUSTO"));
    const int iClasse = eventos.columnIndex(QStringLiteral("CLASSE"));
    const int iImposto = eventos.columnIndex(QStringLiteral("IMPOSTO_REDUZIVEL"));
    const int iValor = eventos.columnIndex(QStringLiteral("VALOR"));
    const int iEvento = eventos.columnIndex(QStringLiteral("ID_EVENTO"));
    const int iDescricao = eventos.columnIndex(QStringLiteral("DESC_EVENTO"));
    const auto chave = [&](const QVariantList& l) { return l.value(iMovimento).toString() + u'|' + l.value(iCentro).toString(); };
    // the reductions of each movement and cost centre, and the line that prints each
    QHash<QString, vcl::Currency> reducoes;
    QHash<QString, int> linhasReducao;
    for (int r = 0; r < eventos.rowCount(); ++r)
        if (eventos.rows()[r].value(iClasse).toString().trimmed() == QLatin1String("3")) {
            reducoes[chave(eventos.rows()[r])] += MoedaDaCelula(eventos.value(r, iValor));
            linhasReducao.insert(chave(eventos.rows()[r]), r);
        }
    // the income tax prints what was withheld, as every paper of the month does under its code; the
    // reduction and what the minimum withholding let go print beside it as information
    const int linhas = eventos.rowCount();
    // The row count was taken before the loop, so the rows appended below are not visited.
    for (int r = 0; r < linhas; ++r) {
        QVariantList& l = eventos.rows()[r];
        if (l.value(iImposto).toInt() != 1)
            continue;
        const auto it = reducoes.find(chave(l));
        if (it == reducoes.end())
            continue;
        // Asks for the split of the whole movement, since the rows read here may cover only the
        // chosen cost centres. It costs a query for each tax line that has a reduction beside it,
        // and gives nothing when the centre isn't among the parts.
        const std::optional<TImpostoNoCentro> parte = ImpostoNoCentro(
            ImpostoPorCentro(GlobalTransaction(), l.value(iMovimento).toLongLong(), l.value(iEvento).toLongLong()),
            l.value(iCentro));
        const vcl::Currency reducao = parte && parte->reducao ? *parte->reducao : *it;
        const vcl::Currency naoRetido = parte ? parte->naoRetido : vcl::Currency();
        // The share is unset when the movement has more than one income tax; the reduction line
        // then keeps the value it was read with.
        if (parte && parte->reducao)
            eventos.rows()[linhasReducao.value(it.key())][iValor] = QVariant::fromValue(reducao);
        // The new line is a copy of the reduction line, so it keeps the class, code, movement and
        // cost centre by which it is later marked, indexed and printed as information. Only the
        // description and the amount change.
        if (naoRetido > vcl::Currency()) {
            QVariantList linha = eventos.rows()[linhasReducao.value(it.key())];
            linha[iDescricao] = DescricaoIRRFNaoRetido;
            linha[iValor] = QVariant::fromValue(naoRetido);
            // Appending may move the rows in memory, so the reference l must not be used after
            // this point of the iteration.
            eventos.rows().push_back(linha);
        }
        // A reduction is used once: a second income tax in the same movement and cost centre no
        // longer finds it and adds no lines of its own.
        reducoes.erase(it);
    }
}

void TfrmReciboBase::MarcaImpostoProporcional(vcl::ReportTable& eventos)
{
    // A tax split over cost centres is the person's tax in the share of each centre's base: its
    // line, the reduction and what was not withheld beside it say so, as no base printed on one
    // payslip gives them.
    const int iMovimento = eventos.columnIndex(QStringLiteral("ID_MOVIMENTO"));
    const int iCentro = eventos.columnIndex(QStringLiteral("ID_CENTRO_CUSTO"));
    const int iClasse = eventos.columnIndex(QStringLiteral("CLASSE"));
    const int iImposto = eventos.columnIndex(QStringLiteral("IMPOSTO_REDUZIVEL"));
    const int iCentros = eventos.columnIndex(QStringLiteral("CENTROS_IMPOSTO"));
    const int iDescricao = eventos.columnIndex(QStringLiteral("DESC_EVENTO"));
    // A table read without the CENTROS_IMPOSTO column can't tell which taxes were split, and is
    // left as it is.
    if (iCentros < 0)
        return;
    const auto chave = [&](const QVariantList& l) { return l.value(iMovimento).toString() + u'|' + l.value(iCentro).toString(); };
    // Two passes, because a reduction line may stand before its tax: the first marks the split
    // taxes and remembers their keys, the second marks the class 3 lines under those keys. The
    // suffix is added without checking for an earlier one, so the method must run just once on a
    // table.
    QSet<QString> repartidos;
    for (QVariantList& l : eventos.rows())
        if (l.value(iImposto).toInt() == 1 && l.value(iCentros).toInt() > 1) {
            l[iDescricao] = DescricaoProporcional(l.value(iDescricao).toString());
            repartidos.insert(chave(l));
        }
    for (QVariantList& l : eventos.rows())
        if (l.value(iClasse).toString().trimmed() == QLatin1String("3") && repartidos.contains(chave(l)))
            l[iDescricao] = DescricaoProporcional(l.value(iDescricao).toString());
}

QString DescricaoProporcional(const QString& descricao) { return descricao.trimmed() + QStringLiteral(" PROPORCIONAL"); }

// Shares one tax event of a movement among its cost centres, in the order of the centre ids. Each
// part gets the amount not withheld and, if this is the movement's only income tax, the reduction.
// The list is empty when the movement has no line of the event.
std::vector<TImpostoNoCentro> ImpostoPorCentro(vcl::Transaction& tr, qint64 movimento, qint64 evento)
{
    // the tax of the movement over its cost centres, chosen or not, the reductions it took and
    // how many income taxes they lowered
    const TSQLCondicoes imposto = SqlImpostoComReducao(QStringLiteral("o.ID_EVENTO"));
    vcl::Query q(tr, QStringLiteral("select l.ID_CENTRO_CUSTO, l.VALOR, l.VALOR_BASE, m.DATAPAGAMENTO,"
                                    " (select sum(red.VALOR) from FP_MOVIMENTO_EVENTOS red where red.ID_MOVIMENTO = m.ID and %1) as REDUCAO,"
                                    " (select count(distinct o.ID_EVENTO) from FP_MOVIMENTO_EVENTOS o where o.ID_MOVIMENTO = m.ID"
                                    " and o.VALOR_BASE > 0 and %2) as IMPOSTOS"
                                    " from FP_MOVIMENTO m join FP_MOVIMENTO_EVENTOS l on l.ID_MOVIMENTO = m.ID"
                                    " where m.ID = :M and l.ID_EVENTO = :E order by l.ID_CENTRO_CUSTO")
                         .arg(SqlReducaoIRRF(QStringLiteral("red.ID_EVENTO")), imposto.texto()));
    imposto.aplica(q);
    q.setParam(QStringLiteral("M"), movimento);
    q.setParam(QStringLiteral("E"), evento);
    std::vector<TImpostoNoCentro> partes;
    vcl::Currency base, retido, reducao;
    int impostos = 0;
    QDate pago;
    const auto moeda = [&](const char* campo) {
        return q.isNull(QLatin1String(campo)) ? vcl::Currency() : q.asCurrency(QLatin1String(campo));
    };
    // Base and withheld tax add up over the rows, whereas the reduction, the number of taxes and
    // the payment date belong to the movement and repeat on each row, so they are assigned and not
    // summed. A negative base counts as zero, so it takes no share.
    for (q.open(); q.next();) {
        partes.push_back({q.value(QStringLiteral("ID_CENTRO_CUSTO")), std::max(moeda("VALOR_BASE"), vcl::Currency()), {}, {}});
        base += partes.back().base;
        retido += moeda("VALOR");
        reducao = moeda("REDUCAO");
        impostos = q.value(QStringLiteral("IMPOSTOS")).toInt();
        pago = q.value(QStringLiteral("DATAPAGAMENTO")).toDate();
    }
    if (partes.empty())
        return partes;
    // what was withheld took no minimum: only a tax wholly let go leaves something under it
    vcl::Currency naoRetido;
    // If nothing was withheld in the whole movement, the tax is found again from the table on the
    // summed base. A table tax of 8.00 with a reduction of 3.00 leaves 5.00 not withheld; a
    // reduction as large as the tax leaves zero, and so does a missing table.
    if (retido.isZero()) {
        const std::optional<vcl::Currency> tabela = ImpostoDaTabela(tr, evento, pago, base);
        naoRetido = tabela ? std::max(*tabela - reducao, vcl::Currency()) : vcl::Currency();
    }
    // shared by the cost centres' bases, the last the rest
    const auto reparte = [&](vcl::Currency total, auto campo) {
        vcl::Currency resto = total;
        for (size_t k = 0; k < partes.size(); ++k) {
            const vcl::Currency parte = k + 1 < partes.size()
                                            ? (base > vcl::Currency()
                                                   ? std::min((TValorExato(total) * partes[k].base / base).Arredonda(2), resto)
                                                   : vcl::Currency())
                                            : resto;
            campo(partes[k]) = parte;
            resto -= parte;
        }
    };
    reparte(naoRetido, [](TImpostoNoCentro& p) -> vcl::Currency& { return p.naoRetido; });
    // With several income taxes the movement's reduction can't be given to this one alone, so
    // reducao stays unset, which readers must tell apart from a share of zero.
    if (impostos <= 1)
        reparte(reducao, [](TImpostoNoCentro& p) -> vcl::Currency& { return p.reducao.emplace(); });
    return partes;
}

// Finds the part of a cost centre, comparing ids as integers so that the type each query gave them
// doesn't matter. A null centre matches only a null one, never an id of 0. The result is empty
// when the centre has no part.
std::optional<TImpostoNoCentro> ImpostoNoCentro(const std::vector<TImpostoNoCentro>& partes, const QVariant& centro)
{
    for (const TImpostoNoCentro& p : partes)
        // a line without cost centre reads null, however its reader types it
        if (p.centro.isNull() ? centro.isNull() : !centro.isNull() && p.centro.toLongLong() == centro.toLongLong())
            return p;
    return std::nullopt;
}

const QString DescricaoIRRFNaoRetido = QStringLiteral("IRRF NÃO RETIDO (ABAIXO DO MÍNIMO)");

// Returns, by payslip key, a list of figures in the order of figuras. That order links the values
// to their meaning, and figurasDe() and PoeBaseIRRF() count on it. A payslip with no matching line
// has no entry, and a figure without lines of its own comes back null.
QHash<QString, QVariantList> TfrmReciboBase::rodapes(const std::vector<Figura>& figuras)
{
    // Each figure keeps its own statement for the developer; the sheets read them all in one pass
    // over the period's lines, a column per figure over the lines of its own system events.
    const QString visao = QStringLiteral("relatorio_folha_rodape_view");
    TSQLCondicoes c = condicaoMovimento(visao);
    c.e(condicaoEmpresas(visao + QStringLiteral(".id_empresa")));
    c.e(CondicaoCentros(visao + QStringLiteral(".id_centro_custo")));
    QStringList colunas;
    QVariantMap parametros;
    std::vector<int64_t> todos;
    for (size_t i = 0; i < figuras.size(); ++i) {
        SqlImpressos.insert(QStringLiteral("sSql_") + QString::fromLatin1(figuras[i].coluna), sqlRodape(figuras[i]));
        const std::vector<int64_t> sistemas(figuras[i].sistemas.cbegin(), figuras[i].sistemas.cend());
        // The lists of all the figures meet in one statement, so each gets its own parameter name:
        // SISTEMAS_0, SISTEMAS_1 and so on. Under a shared name one list would replace the others
        // in the map.
        const TSQLCondicoes dela =
            CondicaoLista(visao + QStringLiteral(".ideventosistema"), QStringLiteral("SISTEMAS_%1").arg(i), sistemas);
        const Soma soma = figuras[i].soma;
        colunas << QStringLiteral("%1(case when %2 then %3.%4 end)")
                       .arg(soma == Soma::MaiorReferencia ? QStringLiteral("max") : QStringLiteral("sum"), dela.texto(), visao,
                            soma == Soma::Valor  ? QStringLiteral("valor")
                            : soma == Soma::Base ? QStringLiteral("valor_base")
                                                 : QStringLiteral("referencia"));
        parametros.insert(dela.parametros());
        todos.insert(todos.end(), sistemas.cbegin(), sistemas.cend());
    }
    // Restricts the rows to the system events that at least one figure uses. Without it the view
    // would also be read for lines that no column counts.
    c.e(CondicaoLista(visao + QStringLiteral(".ideventosistema"), QStringLiteral("SISTEMAS"), todos));
    parametros.insert(c.parametros());
    const TSqlImpresso todas{QStringLiteral("select %1.id_func_sade, %1.id_centro_custo, %2 from %1 where %3 group by 1, 2")
                                 .arg(visao, colunas.join(QStringLiteral(", ")), c.texto()),
                             parametros};
    SqlImpressos.insert(QStringLiteral("sSql_Rodapes"), todas);

    QHash<QString, QVariantList> rodapes;
    const auto r = executa(todas);
    for (int l = 0; l < r->rowCount(); ++l) {
        QVariantList& f = rodapes[Chave(r->value(l, 0), r->value(l, 1))];
        // The first two columns are the key, so figure i sits in column i + 2. The grouping gives
        // one row per key, hence each list ends up with as many values as there are figures.
        for (size_t i = 0; i < figuras.size(); ++i)
            f.append(r->value(l, int(i) + 2));
    }
    return rodapes;
}

// Sums the base by person alone. A person with 1000.00 in one cost centre and 500.00 in another
// gets 1500.00 for both payslips, to be put there by PoeBaseIRRF().
QHash<QString, QVariant> TfrmReciboBase::basesIRRF(const QList<int>& sistemas)
{
    // every cost centre of the person, chosen or not: the base the table's tax was found on
    const QString visao = QStringLiteral("relatorio_folha_rodape_view");
    TSQLCondicoes c = condicaoMovimento(visao);
    c.e(condicaoEmpresas(visao + QStringLiteral(".id_empresa")));
    c.e(CondicaoLista(visao + QStringLiteral(".ideventosistema"), QStringLiteral("SISTEMAS"),
                      std::vector<int64_t>(sistemas.cbegin(), sistemas.cend())));
    const TSqlImpresso sql{QStringLiteral("select %1.id_func_sade, sum(%1.valor_base) from %1 where %2 group by 1").arg(visao, c.texto()),
                           c.parametros()};
    SqlImpressos.insert(QStringLiteral("sSql_BaseIRRFPessoa"), sql);
    QHash<QString, QVariant> bases;
    const auto linhas = executa(sql);
    for (const QVariantList& l : linhas->rows())
        bases.insert(l.value(0).toString(), l.value(1));
    return bases;
}

// Replaces the BASE_IRRF figure with the person's whole base. figuras must already have the size
// and order of lista, as figurasDe() leaves it; on a shorter list nothing is written. The figure
// also stays as it was when lista has no BASE_IRRF or the person has no base.
void TfrmReciboBase::PoeBaseIRRF(QVariantList& figuras, const std::vector<Figura>& lista, const QHash<QString, QVariant>& bases,
                                 const QVariant& pessoa)
{
    const auto f = std::find_if(lista.cbegin(), lista.cend(), [](const Figura& x) { return qstrcmp(x.coluna, "BASE_IRRF") == 0; });
    const auto b = bases.constFind(pessoa.toString());
    if (f != lista.cend() && b != bases.cend() && !b->isNull() && f - lista.cbegin() < figuras.size())
        figuras[f - lista.cbegin()] = *b;
}

// Returns the insured person's contribution base by payslip key, with the ceiling in force at the
// end of the period. Each family of system events is read and limited on its own, and the results
// of the families add up under the same key.
QHash<QString, vcl::Currency> TfrmReciboBase::basesSegurado()
{
    const QString visao = QStringLiteral("relatorio_folha_rodape_view");
    const std::optional<vcl::Currency> teto = TetoINSS(GlobalTransaction(), get_Periodo().Fim);
    QHash<QString, vcl::Currency> bases;
    int n = 0;
    for (const QList<int>& familia : FamiliasINSSSegurado) {
        // every cost centre of the person, chosen or not, takes its part of the ceiling
        TSQLCondicoes c = condicaoMovimento(visao);
        c.e(condicaoEmpresas(visao + QStringLiteral(".id_empresa")));
        c.e(CondicaoLista(visao + QStringLiteral(".ideventosistema"), QStringLiteral("SISTEMAS"),
                          std::vector<int64_t>(familia.cbegin(), familia.cend())));
        const TSqlImpresso sql{QStringLiteral("select %1.id_func_sade, %1.id_centro_custo, sum(%1.valor_base) from %1"
                                              " where %2 group by 1, 2 order by 1, 2")
                                   .arg(visao, c.texto()),
                               c.parametros()};
        SqlImpressos.insert(QStringLiteral("sSql_BaseSegurado%1").arg(++n), sql);
        // A new one for each family, so that what a person used of the ceiling in one family
        // doesn't reduce the next. The statement is ordered by person and cost centre to hand it
        // the bases in a fixed sequence.
        TTetoPorPessoa segurado(teto);
        const auto linhas = executa(sql);
        for (const QVariantList& l : linhas->rows())
            bases[Chave(l.value(0), l.value(1))] += segurado.Parte(l.value(0).toString(), MoedaDaCelula(l.value(2)));
    }
    return bases;
}

// Gives a payslip's figures in full length: a key without footer rows starts from an empty list,
// which resize() fills with empty values. These then become 0.00, except where the figure's list
// is exactly one of the three system events tested here, which stay empty. A longer list that
// contains one of them gets the zero.
QVariantList TfrmReciboBase::figurasDe(const QHash<QString, QVariantList>& rodapes, const QString& chave,
                                       const std::vector<Figura>& figuras)
{
    QVariantList f = rodapes.value(chave);
    f.resize(qsizetype(figuras.size()));
    for (qsizetype i = 0; i < f.size(); ++i) {
        const QList<int>& s = figuras[size_t(i)].sistemas;
        const bool total = s == QList<int>{4500} || s == QList<int>{4550} || s == QList<int>{4750};
        if ((f[i].isNull() || !f[i].isValid()) && !total)
            f[i] = QVariant::fromValue(vcl::Currency());
    }
    return f;
}

// Company data, read once per id and then kept. The reference points into the cache, which
// carregaModelo() clears, so don't hold it from one print to the next. An id that isn't found is
// kept too, with empty texts.
const TfrmReciboBase::Empresa& TfrmReciboBase::empresa(qint64 id)
{
    auto it = m_empresas.find(id);
    if (it != m_empresas.end())
        return *it;
    Empresa e;
    vcl::Query q(GlobalTransaction(),
                 QStringLiteral("select e.NOME_RED, l.ABREVIATURA, e.ENDERECO, e.NUMERO, e.COMPLEMENTO, e.TIPO_DOC, e.NUM_DOC,"
                                " c.NOME as CIDADE"
                                " from GE_EMPRESAS e left join GE_LOGRADOURO l on l.ID = e.ID_LOGRADOURO"
                                " left join GE_CIDADES c on c.ID = e.ID_CIDADE where e.ID = :ID"));
    q.setParam(QStringLiteral("ID"), id);
    q.open();
    if (q.next()) {
        auto campo = [&](const char* c) { return q.asString(QString::fromLatin1(c)).trimmed(); };
        e.nome = campo("NOME_RED");
        // Empty pieces are skipped so that no stray separators remain: "R", "CENTRAL", "10" and
        // "SALA 2" give "R CENTRAL, 10, SALA 2", and without the complement "R CENTRAL, 10".
        QStringList partes;
        for (const char* c : {"ABREVIATURA", "ENDERECO"})
            if (!campo(c).isEmpty())
                partes << campo(c);
        e.endereco = partes.join(u' ');
        for (const char* c : {"NUMERO", "COMPLEMENTO"})
            if (!campo(c).isEmpty())
                e.endereco += QStringLiteral(", ") + campo(c);
        e.tipoDocumento = campo("TIPO_DOC");
        e.numeroDocumento = campo("NUM_DOC");
        e.documento = DocumentoEmpresa(e.tipoDocumento, e.numeroDocumento);
        e.cidade = campo("CIDADE");
    }
    // This setting depends on the period, as the parameter is looked up at its last day. Only the
    // value "1" turns it on; another value or no row leaves it off.
    vcl::Query p(GlobalTransaction(), QStringLiteral("select VALOR from BUSCA_PARAMENTRO_POR_DATA_REF(30, :ID, :DATA)"));
    p.setParam(QStringLiteral("ID"), id);
    p.setParam(QStringLiteral("DATA"), get_Periodo().Fim);
    p.open();
    e.horasEmMinutos = p.next() && p.asString(QStringLiteral("VALOR")).trimmed() == QLatin1String("1");
    return *m_empresas.insert(id, e);
}

// ---- the template

bool TfrmReciboBase::carregaModelo(vcl::Report& relatorio, const QString& nome)
{
    // Company data is kept for one print only. Without this, a changed registration or another
    // period, which decides horasEmMinutos, would not show up while the form stays open.
    m_empresas.clear();
    // the developer tries a changed template from the developer's folder before it is built in
    const QString local = QDir(PastaDesenvolvedor()).filePath(nome + QStringLiteral(".json"));
    // Both conditions are needed: a file left in that folder has no effect on a normal user's
    // print, and a developer without one gets the built-in template.
    if (desenvolvedor() && QFile::exists(local))
        return CarregaModelo(relatorio, local, this);
    return CarregaModelo(relatorio, QStringLiteral(":/reports/") + nome + QStringLiteral(".json"), this);
}

// Connects the template with the filler table. The function captures this, so the form must
// outlive the report. An argument that isn't a number counts as 0 lines printed, which asks for a
// full table of filler rows.
void TfrmReciboBase::registraDivisao(vcl::Report& relatorio)
{
    relatorio.setDataSource(QStringLiteral("tabEspaco"), tabEspaco);
    relatorio.registerFunction(QStringLiteral("CompletaDivisaoColuna"), [this](const QVariantList& a) -> QVariant {
        CompletaDivisaoColuna(a.value(0).toString().toInt());
        return {};
    });
}

// A condition that is true for events tied to system event 820. It has no parameters and can be
// repeated freely in a statement. The column passed in must not be qualified with r, as the inner
// table uses that alias and would capture it.
QString SqlReducaoIRRF(const QString& idEvento)
{
    return QStringLiteral("exists (select r.idevento from fp_eventos_sistema_config r where r.idevento = %1"
                          " and r.ideventosistema = 820)")
        .arg(idEvento);
}

// The bars on both sides make the search match whole numbers: "|800|" is not found inside
// "|5800|". The list is 75 characters long, so one more four-digit number fits the varchar(80)
// exactly and a second would not; the cast must grow with it. The column passed in must not use
// the alias s.
TSQLCondicoes SqlImpostoComReducao(const QString& idEvento)
{
    // the income taxes the monthly reduction lowers: every one but profit sharing's (850)
    return TSQLCondicoes(QStringLiteral("exists (select s.idevento from fp_eventos_sistema_config s where s.idevento = %1"
                                        " and position('|' || s.ideventosistema || '|' in cast(:SISTEMAS_IRRF as varchar(80))) > 0)")
                             .arg(idEvento),
                         {{QStringLiteral("SISTEMAS_IRRF"),
                           QStringLiteral("|800|3200|3550|4400|5100|5300|5350|5600|5650|5750|5800|5850|5900|5950|6000|")}});
}

std::optional<vcl::Currency> ImpostoDaTabela(vcl::Transaction& tr, qint64 evento, const QDate& data, vcl::Currency base)
{
    // Takes the newest table dated up to data. The sort puts brackets that reach the base first,
    // lowest start first. With 0 to 1000, 1000.01 to 2000 and 2000.01 to 3000, a base of 1500
    // takes the second. For 5000 none reaches it; the large constant minus the start then makes
    // the highest start the smallest key, so the third is taken.
    vcl::Query q(tr, QStringLiteral("select first 1 f.PERCENTUAL, f.VR_ADISUB from FP_VALORES_FAIXA f"
                                    " where f.ID_VALORES = (select first 1 v.ID from FP_VALORES v"
                                    // an event may take another's table
                                    " where v.ID_EVENTO = coalesce((select e.ID_EV_TABVALORES from FP_EVENTOS e"
                                    " where e.ID = :EVENTO), :EVENTO) and v.DATA <= :DATA order by v.DATA desc)"
                                    // the bracket that holds the base; above them all, the last
                                    " order by iif(f.VALORFIM is null or f.VALORFIM >= :BASE, f.VALORINI,"
                                    " 1000000000000000 - f.VALORINI)"));
    q.setParam(QStringLiteral("EVENTO"), evento);
    q.setParam(QStringLiteral("DATA"), data);
    q.setParam(QStringLiteral("BASE"), QVariant::fromValue(base));
    q.open();
    if (!q.next())
        return std::nullopt;
    // A null rate or deduction counts as zero. The deduction is added further down, so it lowers
    // the tax only when it is stored as a negative amount.
    const vcl::Currency percentual = q.isNull(QStringLiteral("PERCENTUAL")) ? vcl::Currency() : q.asCurrency(QStringLiteral("PERCENTUAL"));
    const vcl::Currency deducao = q.isNull(QStringLiteral("VR_ADISUB")) ? vcl::Currency() : q.asCurrency(QStringLiteral("VR_ADISUB"));
    // exact in units of 10^-10: base x rate / 100 plus the deduction, then cut to cents once
    const __int128 exato = __int128(base.raw()) * percentual.raw() + __int128(deducao.raw()) * 1000000;
    // Currency counts in units of 10^-4. A base of 3000.00 at 15 with -300.00 gives 30000000 x
    // 150000 - 3000000 x 1000000 = 1500000000000, and divided by this unit 15000 cents, or 150.00.
    // The 128-bit type leaves room for the product of two raw values.
    const __int128 unidade = 100000000;  // a cent in those units
    __int128 centavos = exato / unidade, resto = exato % unidade;
    // C++ division cuts toward zero. For a negative amount this moves to the cent below, so that
    // the remainder is never negative and the rounding test works the same for both signs.
    if (resto < 0) {
        resto += unidade;
        --centavos;
    }
    // Rounds to the nearest cent, and an exact half to the even one: 1012.5 cents become 1012, and
    // 1013.5 become 1014.
    if (resto * 2 > unidade || (resto * 2 == unidade && (centavos & 1)))
        ++centavos;
    // A cent is 100 raw units. A result below zero, where the deduction outweighs the tax, counts
    // as no tax.
    return std::max(vcl::Currency::fromRaw(int64_t(centavos) * 100), vcl::Currency());
}

// Splits one reduction among several income taxes, each given as the amount withheld and the tax
// of its table, and returns the parts in the same order. A part starts as the table's tax less
// what was withheld, never below zero; a tax without a table starts at zero.
std::vector<TParteDaReducao> PartesDaReducao(vcl::Currency reducao,
                                             const std::vector<std::pair<vcl::Currency, std::optional<vcl::Currency>>>& impostos)
{
    std::vector<TParteDaReducao> partes;
    vcl::Currency soma;
    for (const auto& [retido, tabela] : impostos) {
        partes.push_back({tabela ? std::max(*tabela - retido, vcl::Currency()) : vcl::Currency(), {}});
        soma += partes.back().reducao;
    }
    // more than the reduction: the minimum let go the rest of a tax of which nothing was withheld,
    // the largest, as a smaller one on a gross under the reduction's bound is wholly reduced
    if (soma > reducao) {
        std::optional<size_t> maior;
        // Only a tax of which nothing was withheld, and whose part covers the whole excess, can
        // take it, so its reduction never turns negative. Among equal parts the first wins.
        for (size_t k = 0; k < partes.size(); ++k)
            if (impostos[k].first.isZero() && !(partes[k].reducao < soma - reducao)
                && (!maior || partes[k].reducao > partes[*maior].reducao))
                maior = k;
        if (maior) {
            // With a reduction of 100.00, a tax of 120.00 withheld at 50.00 starts with 70.00 and
            // one of 35.00 not withheld with 35.00. The sum exceeds the reduction by 5.00, so the
            // second ends with 30.00 reduced and 5.00 not withheld, and the parts add up to
            // 100.00.
            partes[*maior].naoRetido = soma - reducao;
            partes[*maior].reducao -= partes[*maior].naoRetido;
            soma = reducao;
        }
    }
    // When the parts still don't add up to the reduction, the split is given up and the first tax
    // takes it whole: parts of 40.00 and 30.00 against 100.00 become 100.00 and 0.00. Thus the
    // parts add up to the reduction whenever there is at least one tax.
    if (soma != reducao && !partes.empty()) {
        std::fill(partes.begin(), partes.end(), TParteDaReducao{});
        partes.front().reducao = reducao;
    }
    return partes;
}

// Must keep the order of the values LinhaImpressa() returns, which are matched to these names by
// position.
const QStringList TfrmReciboBase::ColunasLinha{QStringLiteral("COD_EVENTO"), QStringLiteral("DESC_EVENTO"),
                                               QStringLiteral("REFERENCIA"), QStringLiteral("VENCIMENTO"),
                                               QStringLiteral("DESCONTO"),   QStringLiteral("CLASSE")};

// Turns an event row into the six printed columns. Class "1" puts the value under VENCIMENTO and
// class "2" under DESCONTO; the other of the two stays empty, and for any other class both do.
QVariantList TfrmReciboBase::LinhaImpressa(const vcl::ReportTable& eventos, int r, bool minutos)
{
    const QString classe = eventos.value(r, QStringLiteral("CLASSE")).toString().trimmed();
    const QVariant valor = eventos.value(r, QStringLiteral("VALOR"));
    if (classe == QLatin1String("3")) {
        // the tax's reduction (or what the minimum let go): information, its amount in the
        // reference, the tax line already holding what was withheld
        return {eventos.value(r, QStringLiteral("COD_EVENTO")), eventos.value(r, QStringLiteral("DESC_EVENTO")),
                QVariant::fromValue(MoedaDaCelula(valor)), QVariant(), QVariant(), classe};
    }
    QVariant referencia;
    double d = 0;
    // A reference that is zero or not a number prints as an empty cell. The conversion by
    // DecToMin() applies only to events of type "H", and only when minutos asks for it.
    if (vcl::reportNumber(eventos.value(r, QStringLiteral("REFERENCIA")), &d) && d != 0)
        referencia = minutos && eventos.value(r, QStringLiteral("TIPO")).toString().trimmed() == QLatin1String("H") ? DecToMin(d) : d;
    return {eventos.value(r, QStringLiteral("COD_EVENTO")), eventos.value(r, QStringLiteral("DESC_EVENTO")), referencia,
            classe == QLatin1String("1") ? valor : QVariant(), classe == QLatin1String("2") ? valor : QVariant(), classe};
}

// The template is loaded first, as this also empties the company cache that preparaRecibos() may
// fill again. If it can't be loaded the print ends here; if there are no payslips the user is told
// and nothing is printed.
void TfrmReciboBase::imprime(const QString& modelo)
{
    vcl::Report relatorio;
    if (!carregaModelo(relatorio, modelo))
        return;
    if (!preparaRecibos(relatorio)) {
        MsgInformacao(QString::fromUtf8("Não há dados compatíveis com a opção informada !"), this);
        return;
    }
    // Done after preparaRecibos(), because the statements enter SqlImpressos while the data is
    // being read.
    if (desenvolvedor())
        TfrmRelatorioFolha::GravaSqlDesenvolvedor(QStringLiteral("sqlrecibo.txt"), SqlImpressos);
    ProcessarImpressao(relatorio, nullptr, true);
}
