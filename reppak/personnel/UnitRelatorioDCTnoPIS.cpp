/*
 * Prints a registration form per chosen person, with the number of copies typed by the user.
 * Statement reads the people from a stored procedure for the reference month, and CompletaLinhas
 * then appends to each row the texts that need formatting: documents, phones, sex and the two
 * parts of the voter title. Those texts come from the static helpers TituloEleitor and Telefone
 * and from DocumentoFormatado. Valida and the copy count both go through Vias, so they read the
 * typed text in the same way.
 */
#include "personnel/UnitRelatorioDCTnoPIS.h"

#include <QGridLayout>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "controls/MaskEdit.h"
#include "core/EditMask.h"
#include "forms/UnitDocumento.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "registry/ClassRegistry.h"
#include "report/ReportDataSource.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioDCTnoPIS, "DCT - PIS", Documentos);

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
}  // namespace

TfrmRelatorioDCTnoPIS::TfrmRelatorioDCTnoPIS(QWidget* parent) : TfrmRelatorioSelecao(s("DCT - PIS"), parent)
{
    auto* linha = new QGridLayout;
    TMontador m(this, linha, nullptr);
    numVias = Dica(Largura(m.mascara("numVias", QString()), 40), s("Número de Vias|Informe o número de vias à serem impressas."));
    // Lets only digits be typed, but also an empty box; Valida catches that case, as well as zero.
    numVias->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), numVias));
    numVias->setText(QStringLiteral("1"));
    m.poe(s("Nº de Vias:"), numVias);
    linha->setColumnStretch(2, 1);
    layoutCorpo()->addLayout(linha);
}

void TfrmRelatorioDCTnoPIS::FormShow()
{
    TfrmRelatorioSelecao::FormShow();
    // Goes back to one copy each time the form is shown, so a larger number from an earlier use is
    // not carried over.
    numVias->setText(QStringLiteral("1"));
}

void TfrmRelatorioDCTnoPIS::Valida(TErrosBotaoOk& erros)
{
    if (Vias() <= 0)
        SetaErroBotaoOk(erros, s("Nº de Vias."), -1, numVias);
}

// Empty text, or a number too large for an int, converts to 0, which Valida rejects.
int TfrmRelatorioDCTnoPIS::Vias() const { return numVias->text().trimmed().toInt(); }

QString TfrmRelatorioDCTnoPIS::Statement(QVariantMap& valores) const
{
    // Both ends of the reference month are bound, as the procedure takes a date range.
    const TPeriodoIniFin mes = get_Periodo();
    valores.insert(QStringLiteral("DATA_INI"), mes.Inicio);
    valores.insert(QStringLiteral("DATA_FIM"), mes.Fim);
    return QStringLiteral(
               "select SRC.EMP_ID, SRC.EMP_TIPO, SRC.EMP_CGC, SRC.EMP_NOME, SRC.EMP_CID, SRC.EMP_END, SRC.EMP_NUM,"
               " SRC.EMP_BAI, SRC.EMP_CEP, SRC.EMP_TEL, SRC.EMP_FAX, SRC.EMP_DDD, SRC.ID, SRC.CODIGO, SRC.NOME,"
               " SRC.DATA_NASCIMENTO, SRC.SEXO, SRC.NOME_MAE, SRC.CIDADE_NASCIMENTO, SRC.UF_NASCIMENTO,"
               " SRC.COD_NACIONALIDADE, SRC.NUMERO_CARTEIRA, SRC.SERIE_CARTEIRA, SRC.UF_CARTEIRA, SRC.CPF, SRC.RG,"
               " SRC.EMISSOR, SRC.TITULO_ELEITOR, SRC.ENDERECO, SRC.BAIRRO, SRC.CIDADE, SRC.UF, SRC.CEP"
               " from DCT_PIS_RETORNA_FUNCIONARIOS(:DATA_INI, :DATA_FIM) SRC")
           + (ordemAlfabetica() ? QStringLiteral(" order by SRC.NOME, SRC.CODIGO") : QStringLiteral(" order by SRC.CODIGO, SRC.NOME"))
           // one order for a code two kinds or companies share
           + QStringLiteral(", SRC.EMP_ID, SRC.ID");
}

QStringList TfrmRelatorioDCTnoPIS::TituloEleitor(const QString& titulo)
{
    QString t = titulo;
    for (QChar c : {u'-', u'.', u'/'})
        t.replace(c, u' ');
    t = t.trimmed();
    // The number keeps the blank left by a separator: "123456/78" gives "123456 " and "78". With
    // fewer than two characters the number is empty and the digits hold what there is. Two items
    // come back even for an empty title, so CompletaLinhas can index them directly.
    return {t.left(qMax(0, t.size() - 2)), t.right(qMin<qsizetype>(2, t.size()))};
}

QString TfrmRelatorioDCTnoPIS::Telefone(const QString& ddd, const QString& numero)
{
    if (numero.trimmed().isEmpty())
        return {};
    QString area = ddd.trimmed();
    // "011" becomes "11", which drops a leading trunk zero; a missing code keeps two blanks so the
    // brackets hold their width.
    area = area.isEmpty() ? QStringLiteral("  ") : area.right(2);
    return u'(' + area + u')' + vcl::phoneText(numero);
}

void TfrmRelatorioDCTnoPIS::CompletaLinhas(vcl::ReportTable& linhas)
{
    // the texts the form's boxes print, worked out once per person
    const QStringList colunas = linhas.columns();
    // The names looked up must match the columns selected in Statement, since the positions found
    // are used on the rows unchecked.
    auto indice = [&](const char* c) { return colunas.indexOf(QLatin1String(c)); };
    const int tipo = indice("EMP_TIPO"), cgc = indice("EMP_CGC"), ddd = indice("EMP_DDD"), tel = indice("EMP_TEL"),
              fax = indice("EMP_FAX"), sexo = indice("SEXO"), cpf = indice("CPF"), titulo = indice("TITULO_ELEITOR");
    // New columns go at the end, so the positions found above stay valid. The values appended to
    // each row below must follow this same order.
    linhas.setColumns(colunas + QStringList{QStringLiteral("EMP_DOCUMENTO"), QStringLiteral("TELEFONE"), QStringLiteral("FAX"),
                                            QStringLiteral("SEXO_EXTENSO"), QStringLiteral("CPF_MASCARA"),
                                            QStringLiteral("TITULO_NUMERO"), QStringLiteral("TITULO_DV")});
    for (QVariantList& l : linhas.rows()) {
        const QString sx = l[sexo].toString().trimmed();
        const QStringList t = TituloEleitor(l[titulo].toString());
        l << DocumentoFormatado(l[tipo].toString(), l[cgc].toString()) << Telefone(l[ddd].toString(), l[tel].toString())
          << Telefone(l[ddd].toString(), l[fax].toString())
          << (sx == QLatin1String("F") ? s("Feminino") : sx == QLatin1String("M") ? s("Masculino") : QString())
          << DocumentoFormatado(QStringLiteral("1"), l[cpf].toString()) << t[0] << t[1];
    }
}
