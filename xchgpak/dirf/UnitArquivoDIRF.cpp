/*
 * Builds the lines of the yearly DIRF file out of rows read through database procedures. The
 * reading functions return maps keyed by column name, and MontaArquivoDIRF turns them into one
 * type 1 record for the company followed by type 2 records for each declared CPF. TRegistro puts
 * each record together field by field, so the order of the calls is the file layout and the widths
 * must add up to 730. Monthly amounts are fetched through a callback, one beneficiary at a time,
 * while two other callbacks report progress and let the caller interrupt by throwing.
 */
#include "dirf/UnitArquivoDIRF.h"

#include <map>
#include <set>

#include "base/UnitArquivoExportacao.h"
#include "calculo/UnitDireitosDoTipo.h"
#include "db/FbDatabase.h"
#include "helpers/UnitFuncoes.h"

namespace {

QString filial(bool filiais) { return filiais ? QStringLiteral("S") : QStringLiteral("N"); }

QString texto(const QVariantMap& linha, const char* coluna) { return linha.value(QString::fromLatin1(coluna)).toString(); }

// A column that is not in the row gives a default amount instead of an error; the months without
// movement rely on this.
vcl::Currency valor(const QVariantMap& linha, const char* coluna)
{
    return linha.value(QString::fromLatin1(coluna)).value<vcl::Currency>();
}

// The zero-filled digits of a telephone typed "3214 5678": a too long number stops the run.
void Telefone(TRegistro& r, const char* campo, const QString& t, int largura)
{
    // Punctuation goes before the padding: an area code typed "(11)" in a field of 4 becomes
    // "0011".
    r.PadL(campo, ApenasNumerosStr(t.trimmed()), largura, u'0');
}

// The beneficiaries with the establishment that paid them, and who of them is declared.
const QString SqlBeneficiarios = QStringLiteral(
    "select nome_emp, tipo_doc_emp, doc_emp, id_func_sade, nome_func, doc_func, tipo_sade"
    " from get_filial_dirf(:id_empresa, :Filial,:ano) order by  get_filial_dirf.doc_func nulls first");
const QString SqlParametros = QStringLiteral(
    "select doc_func, codigo, nome_func, bimporta from totais_parametros_dirf(:Id_empresa, :Filial, :ano)"
    " order by  totais_parametros_dirf.doc_func nulls first");

// The rows of a procedure of the company's year, called with the company id as text, "S" or "N"
// for the branches and the year.
std::vector<QVariantMap> DoAno(vcl::Transaction& tr, const QString& sql, qint64 empresa, bool filiais, int ano)
{
    vcl::Query q(tr, sql);
    q.setParam(QStringLiteral("id_empresa"), QString::number(empresa));
    q.setParam(QStringLiteral("Filial"), filial(filiais));
    q.setParam(QStringLiteral("ano"), ano);
    return LinhasLidas(q);
}

}  // namespace

// A company without a contact for the DIRF still comes back, with null contact columns, because
// that join is a left one. Without a payroll row the inner join finds nothing and the result is an
// empty map.
QVariantMap EmpresaDIRF(vcl::Transaction& tr, qint64 empresa)
{
    vcl::Query q(tr, QStringLiteral(
                         "Select ge_empresas.num_doc as num_doc_emp, ge_empresas.tipo_doc as tipo_doc_emp,"
                         " ge_empresas_folha.data_encerramento, ge_empresas.nome as nome_empresa,"
                         " ge_responsaveis.nome as nome_resp, ge_responsaveis.num_doc as num_doc_resp,"
                         " ge_responsaveis.tipo_doc as tipo_doc_resp, ge_responsaveis.ddd, ge_responsaveis.telefone,"
                         " ge_responsaveis.ramal, ge_responsaveis.fax, ge_responsaveis.e_mail"
                         " from ge_empresas inner join ge_empresas_folha on ge_empresas_folha.id_empresa = ge_empresas.id"
                         " left join ge_responsaveis on ge_responsaveis.id = ge_empresas_folha.id_resp_contato_dirf"
                         " where ge_empresas.id = :id_empresa"));
    q.setParam(QStringLiteral("id_empresa"), empresa);
    const std::vector<QVariantMap> r = LinhasLidas(q);
    return r.empty() ? QVariantMap() : r.front();
}

std::vector<QVariantMap> BeneficiariosFiliaisDIRF(vcl::Transaction& tr, qint64 empresa, bool filiais, int ano)
{
    return DoAno(tr, SqlBeneficiarios, empresa, filiais, ano);
}

// Meant to run before the file is built, because MontaArquivoDIRF keeps only the first row of each
// CPF and could not tell two people apart. It looks at all the establishments of the declaration
// together, over the whole calendar year. An empty result lets the run go on; otherwise it is the
// message to show, with one pair per line.
QString RecusaCpfCompartilhadosDIRF(vcl::Transaction& tr, qint64 empresa, bool filiais, int ano)
{
    vcl::Query q(tr, QStringLiteral("SELECT ID FROM DIRF_ESTABELECIMENTOS(:E, :F)"));
    q.setParam(QStringLiteral("E"), empresa);
    q.setParam(QStringLiteral("F"), filiais ? QStringLiteral("S") : QStringLiteral("N"));
    std::vector<qint64> empresas;
    for (q.open(); q.next();)
        empresas.push_back(q.value(0).toLongLong());
    q.close();
    const QStringList pares = CpfCompartilhadosNoPeriodo(tr, empresas, QDate(ano, 1, 1), QDate(ano, 12, 31));
    return pares.isEmpty() ? QString()
                           : QStringLiteral("Não foi possível integrar: pessoas diferentes com o mesmo CPF seriam declaradas como "
                                            "um só beneficiário, os rendimentos de uma como da outra. Corrija o cadastro; nenhum "
                                            "arquivo foi gravado.\n\n")
                                 + pares.join(u'\n');
}

std::vector<QVariantMap> TotaisParametrosDIRF(vcl::Transaction& tr, qint64 empresa, bool filiais, int ano)
{
    return DoAno(tr, SqlParametros, empresa, filiais, ano);
}

// The rows are matched to their places by the MESES column, so registroTipo02DIRF needs neither a
// fixed order nor a row for each month.
std::vector<QVariantMap> DadosMensaisDIRF(vcl::Transaction& tr, int ano, const QString& documento, bool filiais,
                                          qint64 empresa)
{
    vcl::Query q(tr, QStringLiteral("Select meses, rendtrib, deducao, irrf, prevoficial, dependentes, pensao_alimenticia,"
                                    " fapi_prevprivada from  dados_integra_dirf(:ANO, :DOCUMENTO,:FILIAL,:ID_EMPRESA)"));
    q.setParam(QStringLiteral("ANO"), ano);
    q.setParam(QStringLiteral("DOCUMENTO"), documento);
    q.setParam(QStringLiteral("FILIAL"), filial(filiais));
    q.setParam(QStringLiteral("ID_EMPRESA"), QString::number(empresa));
    return LinhasLidas(q);
}

QString registroTipo01DIRF(const TOpcoesDIRF& opcoes, const QVariantMap& e)
{
    // the four situations come down to "1" (normal) or "2" (the others), and so 122 stays blank
    const QChar situacao = opcoes.situacao == 0 ? u'1' : u'2';
    // Depends on both year and situation. Up to 2006 it is blank; 2007 gives "0" for a normal
    // declaration and blank for the others; 2008 gives "0" and "1"; later years give "0" for both.
    QChar versao = u'0';
    if (opcoes.ano <= 2006 || (opcoes.ano == 2007 && situacao == u'2'))
        versao = u' ';
    else if (opcoes.ano == 2008 && situacao == u'2')
        versao = u'1';
    const QString docResp = texto(e, "NUM_DOC_RESP").trimmed();
    TRegistro r(QStringLiteral("Registro 1"), QStringLiteral("Empresa %1").arg(texto(e, "NOME_EMPRESA")), 730);
    r.Strzero("Sequência", 1, 8).Fixo(QStringLiteral("1"));
    r.Declarante("CNPJ/CPF do declarante", DocumentoCadastro(texto(e, "TIPO_DOC_EMP")), texto(e, "NUM_DOC_EMP").trimmed(), 14);
    r.Fixo(QStringLiteral("DIRF")).Strzero("Ano", opcoes.ano, 4);
    r.Fixo(opcoes.retificadora ? QStringLiteral("R") : QStringLiteral("O")).Fixo(situacao);
    r.Fixo(texto(e, "TIPO_DOC_EMP").trimmed() == QLatin1String("3") ? QStringLiteral("2") : QStringLiteral("1"));
    r.Strzero("Natureza do declarante", opcoes.natureza, 1);
    r.Fixo(QStringLiteral("0")).Fixo(QStringLiteral("2010")).Fixo(QStringLiteral("0")).Fixo(versao);
    r.Limpo("Nome", texto(e, "NOME_EMPRESA"), 60);
    // Eleven blanks stand in when the document is missing or of another length, so the fields
    // after it keep their positions.
    if (docResp.size() == 11)
        r.Documento("CPF do responsável", TDocumento::Cpf, docResp, 11);
    else
        r.Space(11);
    r.Data("Data do encerramento", e.value(QStringLiteral("DATA_ENCERRAMENTO")).toDate(), QStringLiteral("ddMMyyyy"));
    r.Space(1).Space(42);
    // The number of the earlier declaration goes out only in a rectifying one; otherwise its 12
    // places are blank, even if the options carry a number.
    r.PadR("Última declaração", opcoes.retificadora ? opcoes.ultimaDeclaracao : QString(), 12);
    r.Space(229);
    r.Documento("CPF do contato", TDocumento::Cpf, docResp, 11);
    r.Limpo("Nome do contato", texto(e, "NOME_RESP"), 60);
    Telefone(r, "DDD", texto(e, "DDD"), 4);
    r.Telefone("Telefone", ApenasNumerosStr(texto(e, "TELEFONE")), 8, u'0');
    Telefone(r, "Ramal", texto(e, "RAMAL"), 6);
    r.Telefone("Fax", ApenasNumerosStr(texto(e, "FAX")), 8, u'0');
    r.PadR("E-mail", EmailLimpo(texto(e, "E_MAIL")), 50);
    // The fields so far take 552 places; 177 blanks and the closing "9" bring the record to 730. A
    // field added or widened above must be taken out of a blank stretch.
    return r.Space(177).Fixo(QStringLiteral("9")).texto();
}

// One record holds three amounts for each of thirteen months, and the type chooses which three.
// The start of the record is the same for all types; what tells them apart is the mark near the
// end.
QString registroTipo02DIRF(const TOpcoesDIRF& opcoes, int sequencia, const QVariantMap& b, TTipoRegistro2 tipo,
                           const std::vector<QVariantMap>& meses, const std::function<void()>& verifica)
{
    TRegistro r(QStringLiteral("Registro 2"),
                QStringLiteral("Beneficiário %1 - %2").arg(texto(b, "DOC_FUNC").trimmed(), texto(b, "NOME_FUNC")), 730);
    r.Strzero("Sequência", sequencia, 8).Fixo(QStringLiteral("2"));
    r.Documento("CNPJ/CPF do estabelecimento", DocumentoCadastro(texto(b, "TIPO_DOC_EMP")), texto(b, "DOC_EMP").trimmed(), 14);
    r.Fixo(QString::fromLatin1(DireitosDoTipo(texto(b, "TIPO_SADE")).ReceitaIRRF)).Fixo(QStringLiteral("1"));
    r.Documento("CPF", TDocumento::Cpf, texto(b, "DOC_FUNC").trimmed(), 14);
    r.Limpo("Nome", texto(b, "NOME_FUNC"), 60);

    // Holds pointers into meses, which must stay unchanged while the record is built. emplace
    // keeps the first row if a month is repeated; later ones are ignored, not added up.
    std::map<int, const QVariantMap*> porMes;
    for (const QVariantMap& m : meses)
        porMes.emplace(texto(m, "MESES").toInt(), &m);
    const bool comDeducao = opcoes.ano < 2007;
    // All thirteen places are written even without movement, at 3 x 15 digits each, or 585 in
    // total. Skipping a month would shift everything after it.
    for (int mes = 1; mes <= 13; ++mes) {
        verifica();
        const auto achado = porMes.find(mes);
        const QVariantMap vazio;
        // A month without a row reads from the empty map, so its amounts come out as zero.
        const QVariantMap& m = achado == porMes.end() ? vazio : *achado->second;
        // Starts at zero on each turn. Type C fills only the first amount, and the other two are
        // still written to keep the width.
        vcl::Currency v[3];
        switch (tipo) {
        case TTipoRegistro2::A:
            v[0] = valor(m, "RENDTRIB");
            // from 2007 on the deductions have a record of their own
            v[1] = comDeducao ? valor(m, "DEDUCAO") : vcl::Currency();
            v[2] = valor(m, "IRRF");
            break;
        case TTipoRegistro2::B:
            v[0] = valor(m, "PREVOFICIAL");
            v[1] = valor(m, "DEPENDENTES");
            v[2] = valor(m, "PENSAO_ALIMENTICIA");
            break;
        case TTipoRegistro2::C:
            v[0] = valor(m, "FAPI_PREVPRIVADA");
            break;
        }
        const QString campo = QStringLiteral("Mês %1").arg(mes);
        for (const vcl::Currency& x : v)
            r.Valor(campo.toUtf8().constData(), x, 15, TArredondamento::Arredonda);
    }
    r.Fixo(QStringLiteral("0"));
    switch (tipo) {
    case TTipoRegistro2::A:
        // The mark follows the same year limit as the deductions: blank before 2007, when this was
        // the only type 2 record, and "0" from then on, beside "1" and "2" for types B and C.
        r.Fixo(comDeducao ? QStringLiteral(" ") : QStringLiteral("0"));
        break;
    case TTipoRegistro2::B:
        r.Fixo(QStringLiteral("1"));
        break;
    case TTipoRegistro2::C:
        r.Fixo(QStringLiteral("2"));
        break;
    }
    return r.Space(40).Fixo(QStringLiteral("9")).texto();
}

// Lines are appended to linhas as they are made, so an exception from a callback leaves a partial
// list that must not be saved. avanca runs once for the company and once per beneficiary row,
// skipped rows included, which makes the total the number of rows plus one.
void MontaArquivoDIRF(const TOpcoesDIRF& opcoes, const QVariantMap& empresa, const std::vector<QVariantMap>& beneficiarios,
                      const std::vector<QVariantMap>& parametros,
                      const std::function<std::vector<QVariantMap>(const QVariantMap&)>& valores,
                      const std::function<void()>& avanca, const std::function<void()>& verifica, QStringList& linhas)
{
    linhas << registroTipo01DIRF(opcoes, empresa);
    avanca();
    // who is declared, found by CPF whatever rows either side has
    std::set<QString> declarados;
    // Only rows marked "S" with a CPF count. As a blank CPF never enters the set, beneficiaries
    // without one are left out of the file.
    for (const QVariantMap& p : parametros)
        if (texto(p, "BIMPORTA") == QLatin1String("S") && !texto(p, "DOC_FUNC").trimmed().isEmpty())
            declarados.insert(texto(p, "DOC_FUNC").trimmed());
    std::set<QString> escritos;
    // The company record has taken number 1. From 2007 on the first beneficiary gets 2, 3 and 4
    // and the next 5, 6 and 7; before that they get 2 and 3.
    int sequencia = 1;
    for (const QVariantMap& b : beneficiarios) {
        verifica();
        const QString cpf = texto(b, "DOC_FUNC").trimmed();
        // The insertion succeeds only the first time, so a CPF found in several rows is declared
        // once, with the name, establishment and kind of its first row. The amounts are read only
        // after this test, which spares a query for each skipped row.
        if (declarados.count(cpf) && escritos.insert(cpf).second) {
            const std::vector<QVariantMap> meses = valores(b);
            // Up to 2006 a beneficiary has one record, with the deductions inside it; from 2007 on
            // it has three, in the order A, B, C.
            std::vector<TTipoRegistro2> tipos{TTipoRegistro2::A};
            if (opcoes.ano >= 2007)
                tipos.insert(tipos.end(), {TTipoRegistro2::B, TTipoRegistro2::C});
            for (TTipoRegistro2 tipo : tipos) {
                verifica();
                linhas << registroTipo02DIRF(opcoes, ++sequencia, b, tipo, meses, verifica);
            }
        }
        avanca();
    }
}
