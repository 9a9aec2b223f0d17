/*
 * Reads a company's year for the delimited DIRF and turns the rows into the lines of the file. The
 * readers return rows keyed by upper-case column names, and the builder works on those rows alone,
 * fetching monthly values through its valores callback. Under a declarant, a section per revenue
 * code writes a beneficiary's line and then has valoresBeneficiario add the value records. TCampos
 * assembles most other lines field by field and checks widths on the way. Lines go into the
 * caller's linhas as they are made, so an exception leaves the earlier ones there.
 */
#include "dirf/UnitArquivoDIRF2011.h"

#include <algorithm>

#include "base/UnitArquivoExportacao.h"
#include "db/FbDatabase.h"
#include "core/Currency.h"
#include "helpers/UnitFuncoes.h"

// Both lists come from the same procedure: declarados picks the filter on bimporta and the
// columns. The two sets of columns differ, so TIPO_MSG, COD_EMP and NOME_EMP are absent from
// declared rows and CODIGO_RECEITA from the rows left out. A row whose bimporta is neither 'S' nor
// 'N' appears in neither list.
std::vector<QVariantMap> BeneficiariosDIRF(vcl::Transaction& tr, qint64 empresa, bool filiais, int ano,
                                           const QString& codigoReceita, bool declarados)
{
    vcl::Query q(tr, declarados
                         ? QStringLiteral("select codigo_receita, doc_func, nome_func, bimporta"
                                          " from GET_FILIAL_DIRF(:Id_empresa, :Filial, :ano, :COD_RECEITA)"
                                          " Where GET_FILIAL_DIRF.bimporta = 'S'"
                                          " order by GET_FILIAL_DIRF.codigo_receita, GET_FILIAL_DIRF.doc_func nulls first")
                         : QStringLiteral("select cod_emp, nome_emp, doc_func, nome_func, bimporta, tipo_msg"
                                          " from GET_FILIAL_DIRF(:Id_empresa, :Filial, :ano, :COD_RECEITA)"
                                          " where GET_FILIAL_DIRF.bimporta = 'N'"
                                          " order by GET_FILIAL_DIRF.doc_func nulls first"));
    q.setParam(QStringLiteral("Id_empresa"), QString::number(empresa));
    q.setParam(QStringLiteral("Filial"), filiais ? QStringLiteral("S") : QStringLiteral("N"));
    q.setParam(QStringLiteral("ano"), QString::number(ano));
    q.setParam(QStringLiteral("COD_RECEITA"), codigoReceita);
    return LinhasLidas(q);
}

// The procedure takes the year as its single parameter, so the companies reach it through the list
// EMPRESAS. That list must be filled in the same transaction before the query is read.
std::vector<QVariantMap> DeclarantesDIRF(vcl::Transaction& tr, const std::vector<int64_t>& empresas, int ano)
{
    // int64_t and qint64 may be different types of the same size (long and long long on 64-bit
    // Linux), and then the vectors do not convert; hence the copy through iterators.
    PreencheLista(tr, QStringLiteral("EMPRESAS"), std::vector<qint64>(empresas.begin(), empresas.end()));
    vcl::Query q(tr, QStringLiteral("select id_empresa, nome_empresa, tipo_doc_empresa, num_doc_empresa, data_encerramento,"
                                    " identificador_registro, identificador_situacao, data_evento, tipo_evento, num_doc_resp"
                                    " from dirf_declarante(:ano)"));
    q.setParam(QStringLiteral("ano"), QString::number(ano));
    return LinhasLidas(q);
}

// The flag chooses which column of the company the join follows. A column name cannot be a bound
// parameter, so it is put into the text, from two fixed literals. The join is an inner one: a
// company whose column is null gives no row, and the result is an empty map.
QVariantMap ResponsavelDIRF(vcl::Transaction& tr, qint64 empresa, bool contato)
{
    vcl::Query q(tr, QStringLiteral("select first 1 ge_responsaveis.codigo as cod_resp, ge_responsaveis.nome as Nom_resp,"
                                    " ge_responsaveis.tipo_doc, ge_responsaveis.num_doc, ge_responsaveis.ddd,"
                                    " ge_responsaveis.telefone, ge_responsaveis.ramal, ge_responsaveis.fax, ge_responsaveis.e_mail"
                                    " from ge_empresas_folha join ge_responsaveis on ge_responsaveis.id = %1"
                                    " where ge_empresas_folha.id_empresa  = :id_empresa")
                         .arg(contato ? QStringLiteral("ge_empresas_folha.id_resp_contato_dirf")
                                      : QStringLiteral("ge_empresas_folha.id_resp_integracoes")));
    q.setParam(QStringLiteral("id_empresa"), empresa);
    const std::vector<QVariantMap> r = LinhasLidas(q);
    return r.empty() ? QVariantMap() : r.front();
}

// The query has no order by, and valoresBeneficiario numbers the months by the position of the
// rows, so it relies on the procedure returning them in month order.
std::vector<QVariantMap> ValoresMensaisDIRF(vcl::Transaction& tr, int ano, const QString& documento, bool filiais,
                                            qint64 empresa)
{
    vcl::Query q(tr, QStringLiteral("Select meses, rendtrib, prevoficial, fapi_prevprivada, dependentes, pensao_alimenticia,"
                                    " irrf, diarias_ajuda_custo, ind_resc_contrato_trabalho, abono_pecuniario,"
                                    " pensao_apos_ref_molestia_grave, parc_isenta_apos_maiores_65anos,"
                                    " lucros_div_pagos_apartir_1996, vr_pg_socio_me_epp, rend_isentos_outros, inf_complementares"
                                    " from  DIRF_INTEGRA_VALORES_MENSAIS(:ANO, :DOCUMENTO,:FILIAL,:ID_EMPRESA)"));
    q.setParam(QStringLiteral("ANO"), ano);
    q.setParam(QStringLiteral("DOCUMENTO"), documento);
    q.setParam(QStringLiteral("FILIAL"), filiais ? QStringLiteral("S") : QStringLiteral("N"));
    q.setParam(QStringLiteral("ID_EMPRESA"), empresa);
    return LinhasLidas(q);
}

namespace {

// A column that is missing or null reads as empty text, so a mistyped name raises no error. The
// keys are case-sensitive.
QString texto(const QVariantMap& linha, const char* coluna) { return linha.value(QString::fromLatin1(coluna)).toString(); }

// A missing column, or a value that does not convert to Currency, gives a default Currency, which
// the sums below take as zero.
vcl::Currency valor(const QVariantMap& linha, const char* coluna)
{
    return linha.value(QString::fromLatin1(coluna)).value<vcl::Currency>();
}

// An amount as the layout writes it: whole cents, no fill; a negative one stops the run naming the
// record, the row and the field (the month), as the fixed-width layouts do.
QString Montante(const char* registro, const QString& linha, const QString& campo, vcl::Currency v)
{
    // Holds the UTF-8 bytes while the next statement uses the pointer to them.
    const QByteArray c = campo.toUtf8();
    return TRegistro(QString::fromLatin1(registro), linha).Montante(c.constData(), v, TArredondamento::Arredonda).texto();
}

// The fields of one record, each checked as the fixed-width ones are: a value too long for its
// width stops the run naming the record, the field and the row.
class TCampos {
public:
    // The identifier serves twice: as the first field of the line and as the record's name in
    // errors. linha describes the row and appears in errors, not in the file.
    TCampos(const char* identificador, QString linha) : m_nome(QString::fromLatin1(identificador)), m_linha(std::move(linha))
    {
        m_campos << m_nome;
    }
    // The other field methods end here, so the order of the calls is the order of the fields in
    // the line.
    TCampos& texto(const QString& t)
    {
        m_campos << t;
        return *this;
    }
    TCampos& PadL(const char* campo, const QString& t, int largura, QChar preenche)
    {
        return texto(TRegistro(m_nome, m_linha).PadL(campo, t, largura, preenche).texto());
    }
    TCampos& Documento(const char* campo, TDocumento tipo, const QString& t, int largura)
    {
        return texto(TRegistro(m_nome, m_linha).Documento(campo, tipo, t, largura).texto());
    }
    TCampos& DocumentoExigido(const char* campo, TDocumento tipo, const QString& t, int largura)
    {
        return texto(TRegistro(m_nome, m_linha).DocumentoExigido(campo, tipo, t, largura).texto());
    }
    TCampos& Declarante(const char* campo, TDocumento tipo, const QString& t, int largura)
    {
        return texto(TRegistro(m_nome, m_linha).Declarante(campo, tipo, t, largura).texto());
    }
    // The digits of the text as a number, zero-filled (a telephone typed "3214 5678").
    TCampos& Strzero(const char* campo, const QString& t, int largura)
    {
        // A text without digits converts to 0, so an absent telephone is written as zeros and not
        // left blank.
        QString digitos;
        for (QChar c : t)
            if (c.isDigit())
                digitos += c;
        return texto(TRegistro(m_nome, m_linha).Strzero(campo, digitos.toLongLong(), largura).texto());
    }
    // The line, ending with a bar.
    QString linha() const { return LinhaDelimitada(QStringList(m_campos) << QString()); }

private:
    QString m_nome;
    QString m_linha;
    QStringList m_campos;
};

// The value records of one beneficiary, in the layout's order and conditions.
void valoresBeneficiario(const TOpcoesDIRF2011& opcoes, const QVariantMap& beneficiario, bool receita0561, bool decpj,
                         const std::vector<QVariantMap>& meses, QStringList& linhas)
{
    // One list per monthly record, with an entry added for each month read, so that a position in
    // the list stands for a month. The amounts below are yearly totals, for the records that carry
    // a single figure or depend on one.
    QStringList rtrt, rtpo, rtpp, rtdp, rtpa, rtirf, ridac, riirp, riap, rimog, rip65;
    vcl::Currency molestia, lucros, socios, outros, medicas;
    const QString linha = QStringLiteral("Beneficiário %1 - %2").arg(texto(beneficiario, "DOC_FUNC"), texto(beneficiario, "NOME_FUNC"));
    const QString ano = QStringLiteral("total do ano");
    // the rows are the months from the first row's up to the 13th salary
    auto mes = meses.cbegin();
    // Without rows m starts at 14 and the loop is skipped before mes is read. Otherwise MESES is
    // taken from the first row alone and m counts on from there: rows 1 to 13 give 13 fields per
    // record. The fields match the months when the rows start at 1 and have no gap; starting at 3
    // would give 11 fields, the first being March.
    for (int m = mes == meses.cend() ? 14 : texto(*mes, "MESES").toInt(); m <= 13 && mes != meses.cend(); ++m, ++mes) {
        const QVariantMap& l = *mes;
        const QString nomeMes = MesPorExtenso(m);
        const auto montante = [&](const char* registro, const char* coluna) { return Montante(registro, linha, nomeMes, valor(l, coluna)); };
        rtrt << montante("RTRT", "RENDTRIB");
        rtpo << montante("RTPO", "PREVOFICIAL");
        rtpp << montante("RTPP", "FAPI_PREVPRIVADA");
        rtdp << montante("RTDP", "DEPENDENTES");
        rtpa << montante("RTPA", "PENSAO_ALIMENTICIA");
        rtirf << montante("RTIRF", "IRRF");
        // no daily allowance, indemnity or cash allowance is paid with the 13th salary
        ridac << (m <= 12 ? montante("RIDAC", "DIARIAS_AJUDA_CUSTO") : QString());
        // The empty text keeps the 13th place, so the line has as many bars as the other monthly
        // records.
        riirp << (m <= 12 ? montante("RIIRP", "IND_RESC_CONTRATO_TRABALHO") : QString());
        riap << (m <= 12 ? montante("RIAP", "ABONO_PECUNIARIO") : QString());
        rimog << montante("RIMOG", "PENSAO_APOS_REF_MOLESTIA_GRAVE");
        // Under the other revenue code these totals stay zero, as the records that depend on them
        // belong to 0561.
        if (receita0561) {
            molestia = molestia + valor(l, "PENSAO_APOS_REF_MOLESTIA_GRAVE");
            lucros = lucros + valor(l, "LUCROS_DIV_PAGOS_APARTIR_1996");
            socios = socios + valor(l, "VR_PG_SOCIO_ME_EPP");
        }
        rip65 << montante("RIP65", "PARC_ISENTA_APOS_MAIORES_65ANOS");
        outros = outros + valor(l, "REND_ISENTOS_OUTROS");
        medicas = medicas + valor(l, "INF_COMPLEMENTARES");
    }
    // a record only when it has a value: the layout leaves out the empty ones
    const auto registro = [&](const char* id, const QStringList& campos) {
        // The test relies on Montante writing a zero amount as "0", without fill. A single month
        // with a value is enough to write the whole record, zeros included. An empty list also
        // passes the test, so a beneficiary without monthly rows gets no value records.
        if (std::all_of(campos.begin(), campos.end(), [](const QString& c) { return c.isEmpty() || c == u"0"; }))
            return;
        linhas << LinhaDelimitada(QStringList{QString::fromLatin1(id)} + campos + QStringList{QString()});
    };
    registro("RTRT", rtrt);
    registro("RTPO", rtpo);
    // The amounts were gathered and checked for both codes, so a negative one stops the run under
    // 0588 too, although the record is not written there.
    if (receita0561)
        registro("RTPP", rtpp);
    registro("RTDP", rtdp);
    registro("RTPA", rtpa);
    registro("RTIRF", rtirf);
    registro("RIDAC", ridac);
    registro("RIIRP", riirp);
    registro("RIAP", riap);
    if (receita0561 && decpj && molestia > vcl::Currency())
        registro("RIMOG", rimog);
    registro("RIP65", rip65);
    // These two carry one field, the total of the year, which registro still drops when it is
    // zero.
    if (receita0561 && decpj) {
        registro("RIL96", {Montante("RIL96", linha, ano, lucros)});
        registro("RIPTS", {Montante("RIPTS", linha, ano, socios)});
    }
    // Needs both a description and an amount. The test is for different from zero, not greater, so
    // a negative total reaches Montante and stops the run instead of being passed over.
    if (!opcoes.descricao.trimmed().isEmpty() && outros != vcl::Currency())
        registro("RIO", {Montante("RIO", linha, ano, outros), TextoLimpo(opcoes.descricao)});
    if (medicas > vcl::Currency()) {
        // Splitting whole cents avoids any formatting of decimals: 123405 gives 1234 and 5, the
        // latter padded to two digits, hence "1234,05".
        const qint64 c = Centavos(medicas, TArredondamento::Arredonda);
        // the decimal comma of the layout, whatever the machine's
        registro("INF", {ChaveDocumento(TDocumento::Cpf, texto(beneficiario, "DOC_FUNC")), QStringLiteral("DESPESAS MEDICO-ODONTO-HOPITALARES R$ %1,%2")
                                                               .arg(c / 100)
                                                               .arg(c % 100, 2, 10, QLatin1Char('0'))});
    }
}

}  // namespace

// The two lists of beneficiaries are common to the declarants: they are written again under each
// one, and valores receives the declarant to tell the amounts apart. A beneficiary whose amounts
// are all zero still has its BPFDEC line.
void MontaArquivoDIRF2011(const TOpcoesDIRF2011& opcoes, const QVariantMap& responsavel,
                          const std::vector<QVariantMap>& declarantes, const std::vector<QVariantMap>& beneficiarios0561,
                          const std::vector<QVariantMap>& beneficiarios0588,
                          const std::function<std::vector<QVariantMap>(const QVariantMap&, const QVariantMap&)>& valores,
                          const std::function<void(const QVariantMap&)>& avanca, QStringList& linhas)
{
    {
        TCampos r("Dirf", QStringLiteral("Declaração %1").arg(opcoes.ano));
        r.texto(QStringLiteral("2011")).texto(QString::number(opcoes.ano)).texto(opcoes.retificadora ? QStringLiteral("S") : QStringLiteral("N"));
        // an original declaration has no receipt: the field is empty
        if (opcoes.recibo.trimmed().isEmpty())
            r.texto(QString());
        else
            r.PadL("Número do recibo", opcoes.recibo.trimmed(), 12, u' ');
        linhas << r.texto(QStringLiteral("6E0E0AF")).linha();
    }
    {
        const QString nome = texto(responsavel, "NOM_RESP");
        TCampos r("RESPO", QStringLiteral("Responsável %1 - %2").arg(texto(responsavel, "COD_RESP").trimmed(), nome));
        // a responsible registered by a CNPJ or a CEI has no CPF to give, which the record requires
        r.DocumentoExigido("CPF", TDocumento::Cpf,
                           texto(responsavel, "TIPO_DOC") == QLatin1String("1") ? texto(responsavel, "NUM_DOC").trimmed() : QString(),
                           11);
        r.texto(TextoLimpo(nome).left(60));
        // DDD and telephone are checked against their widths and stop the run when too long,
        // whereas name, extension and e-mail are cut to fit.
        r.Strzero("DDD", texto(responsavel, "DDD"), 2);
        r.Strzero("Telefone", texto(responsavel, "TELEFONE"), 8);
        r.texto(texto(responsavel, "RAMAL").trimmed().left(8));
        r.texto(texto(responsavel, "FAX").trimmed());
        r.texto(EmailLimpo(texto(responsavel, "E_MAIL")).left(50));
        linhas << r.linha();
    }
    for (const QVariantMap& d : declarantes) {
        const QString tipo = texto(d, "IDENTIFICADOR_REGISTRO").trimmed();
        // Besides choosing the record, this decides what follows it: the section of 0588 and the
        // records RIMOG, RIL96 and RIPTS are written for a DECPJ alone.
        const bool decpj = tipo == QLatin1String("DECPJ");
        const QString linha = QStringLiteral("Declarante %1").arg(texto(d, "NOME_EMPRESA"));
        if (tipo == QLatin1String("DECPF")) {
            TCampos r("DECPF", linha);
            r.DocumentoExigido("CPF", TDocumento::Cpf, texto(d, "NUM_DOC_EMPRESA").trimmed(), 11).texto(TextoLimpo(texto(d, "NOME_EMPRESA")));
            r.texto(QStringLiteral("N")).texto(QStringLiteral("N")).texto(QStringLiteral("N"));
            r.texto(texto(d, "IDENTIFICADOR_SITUACAO")).texto(texto(d, "DATA_EVENTO").trimmed());
            linhas << r.texto(opcoes.encerramentoEspolio ? QStringLiteral("1") : QStringLiteral("2")).linha();
        } else if (decpj) {
            // Apart from position 5, natureza goes out as its position in the list (3 gives "3").
            // The caller must have had it chosen, since the default -1 would be written as it
            // stands.
            TCampos r("DECPJ", linha);
            r.Declarante("CNPJ", TDocumento::Cnpj, texto(d, "NUM_DOC_EMPRESA").trimmed(), 14).texto(TextoLimpo(texto(d, "NOME_EMPRESA")));
            // the sixth nature is the entity whose legal nature changed, coded 8
            r.texto(opcoes.natureza == 5 ? QStringLiteral("8") : QString::number(opcoes.natureza));
            r.DocumentoExigido("CPF do responsável", TDocumento::Cpf, texto(d, "NUM_DOC_RESP").trimmed(), 11);
            for (int i = 0; i < 5; ++i)
                r.texto(QStringLiteral("N"));
            r.texto(texto(d, "IDENTIFICADOR_SITUACAO")).texto(texto(d, "DATA_EVENTO").trimmed());
            linhas << r.linha();
        } else {
            // a company inscribed by a CEI has no declarant record: refused as the other DIRF refuses it
            TCampos("DECPJ", linha).Declarante("CNPJ", DocumentoCadastro(texto(d, "TIPO_DOC_EMPRESA")),
                                               texto(d, "NUM_DOC_EMPRESA").trimmed(), 14);
        }
        // Callers pass a non-empty list, so an IDREC line has at least one beneficiary under it.
        const auto secao = [&](const QString& codigo, const std::vector<QVariantMap>& beneficiarios) {
            linhas << LinhaDelimitada({QStringLiteral("IDREC"), codigo, QString()});
            for (const QVariantMap& b : beneficiarios) {
                const QString nome = texto(b, "NOME_FUNC");
                TCampos r("BPFDEC", QStringLiteral("Beneficiário %1 - %2").arg(texto(b, "DOC_FUNC"), nome));
                const QString cpf = texto(b, "DOC_FUNC");
                // the delimited layout pads no field: the name as it is, within its 60 characters
                linhas << r.DocumentoExigido("CPF", TDocumento::Cpf, cpf, LarguraDocumento(TDocumento::Cpf))
                              .texto(TextoLimpo(nome).left(60))
                              .texto(QString())
                              .linha();
                // The value records must follow their BPFDEC line directly, since they carry no
                // key tying them to the beneficiary except in INF.
                valoresBeneficiario(opcoes, b, codigo == Receita0561, decpj, valores(d, b), linhas);
                // Called once per beneficiary and declarant. With 2 DECPJ declarants, 10
                // beneficiaries of 0561 and 3 of 0588, that makes 26 calls, the figure a progress
                // total has to allow for.
                avanca(b);
            }
        };
        if (!beneficiarios0561.empty())
            secao(Receita0561, beneficiarios0561);
        if (decpj && !beneficiarios0588.empty())
            secao(Receita0588, beneficiarios0588);
    }
    // Written whole, with its closing bar, as it does not pass through LinhaDelimitada.
    linhas << QStringLiteral("FIMDirf|");
}
