#include "forms/UnitDocumento.h"

#include "Mensagens.h"
#include "controls/MaskEdit.h"
#include "core/EditMask.h"
#include "db/FbDatabase.h"
#include "helpers/UnitConferenciaCadastro.h"
#include "helpers/UnitDigitoRepetido.h"
#include "helpers/UnitFuncoes.h"

const std::vector<TTipoDocumento>& TiposDocumento()
{
    static const std::vector<TTipoDocumento> tipos{
        {QStringLiteral("1"), QStringLiteral("C.P.F."), QStringLiteral("999\\.999\\.999\\-99;0;_")},
        {QStringLiteral("2"), QStringLiteral("C.E.I."), QStringLiteral("99\\.999\\.99999\\/99;0;_")},
        {QStringLiteral("3"), QStringLiteral("C.N.P.J."), QStringLiteral("99\\.999\\.999\\/9999\\-99;0;_")},
    };
    return tipos;
}

const TTipoDocumento* TipoDocumento(const QString& valor)
{
    for (const TTipoDocumento& t : TiposDocumento())
        if (t.valor == valor.trimmed())
            return &t;
    return nullptr;
}

QString DocumentoFormatado(const QString& tipo, const QString& numero)
{
    const TTipoDocumento* t = TipoDocumento(tipo);
    const QString n = numero.trimmed();
    return t && !n.isEmpty() ? vcl::FormatMaskText(t->mascara, n) : n;
}

void TDocumentoAceito::Aceita(const QString& tipo, const QString& numero)
{
    m_tipo = tipo.trimmed();
    m_numero = numero.trimmed();
}

bool TDocumentoAceito::Valido(const QString& tipo, const QString& numero) const
{
    const QString n = numero.trimmed();
    if (n.isEmpty() || ApenasNumerosStr(n) != n)
        return false;
    const QString t = tipo.trimmed();
    QString provavel;
    bool certo = false;
    if (t == QLatin1String("1")) {
        if (n.size() < 9 || n.size() > 11)
            return false;
        certo = CalculaCnpjCpf(n, provavel);
    } else if (t == QLatin1String("3")) {
        if (n.size() < 12 || n.size() > 14)
            return false;
        certo = CalculaCnpjCpf(n, provavel);
    } else {
        if (n.size() != 12)
            return false;
        certo = CalculaCEI(n, provavel);
    }
    return certo || (t == m_tipo && n == m_numero);
}

bool SaidaDocumento(const QString& tipo, QString& numero, QWidget* parent)
{
    const QString t = tipo.trimmed();
    numero = ApenasNumerosStr(numero);
    QString provavel;
    bool certo = false;
    QString primeira = QStringLiteral("Número do documento inválido !");
    if (t == QLatin1String("2") || t.isEmpty()) {
        numero = Strzero(numero.left(12), 12);
        certo = CalculaCEI(numero, provavel);
        primeira = QStringLiteral("Número do C.E.I. inválido !");
    } else {
        if (t == QLatin1String("1") && numero.size() < 9) {
            MsgInformacao(QStringLiteral("A quantidade de dígitos do CPF deve ser superior a 9"), parent);
            return false;
        }
        if (t == QLatin1String("3") && numero.size() < 12) {
            MsgInformacao(QStringLiteral("A quantidade de dígitos do CNPJ deve ser superior a 12"), parent);
            return false;
        }
        certo = CalculaCnpjCpf(numero, provavel);
    }
    if (certo)
        return true;
    return MessageBox(primeira + QLatin1Char('\n') + LinhaProvavel(numero, provavel) + QLatin1Char('\n')
                          + QStringLiteral("Deseja corrigir ?"),
                      ApplicationTitle(), TMsgIcone::Pergunta, mbYes | mbNo, mbYes, parent)
           != mbYes;
}

QString LinhaProvavel(const QString& numero, const QString& provavel)
{
    if (DigitoRepetido(numero))
        return QStringLiteral("Um número de um só dígito repetido não é válido.");
    // a C.E.I. of the same length always has a probable number
    if (provavel.isEmpty() && CnpjSemOrdem(numero))
        return QStringLiteral("A ordem 0000 não existe: os estabelecimentos de um CNPJ são numerados a partir de 0001.");
    return QStringLiteral("Provável: ") + provavel;
}

namespace {
// A wrong number asks whether to correct it; Yes gives the edit the focus back.
void corrige(bool certo, const QString& primeira, const QString& numero, const QString& provavel, vcl::MaskEdit* edit,
             QWidget* parent)
{
    if (!certo
        && MsgPergunta(primeira + u'\r' + LinhaProvavel(numero, provavel) + QStringLiteral("\rDeseja corrigir ?"), parent))
        edit->setFocus();
}
}  // namespace

void SaidaCPFPessoa(vcl::MaskEdit* edit, QWidget* parent, const QString& invalido)
{
    const QString digitos = ApenasNumerosStr(TiraMask(edit->text()));
    if (digitos.isEmpty())
        return;
    if (digitos.size() < 9) {
        MsgInformacao(QStringLiteral("A quantidade de dígitos do CPF deve ser superior a 9"), parent);
        edit->setFocus();
        return;
    }
    QString provavel;
    const bool certo = CalculaCnpjCpf(digitos, provavel);
    corrige(certo, invalido, digitos, provavel, edit, parent);
}

void SaidaPISPessoa(vcl::MaskEdit* edit, QWidget* parent)
{
    const QString digitos = ApenasNumerosStr(TiraMask(edit->text()));
    if (digitos.isEmpty())
        return;
    const QString pis = Strzero(digitos, 11);
    edit->setFieldText(pis);
    QString provavel;
    const bool certo = CalculaPIS(pis, provavel);
    corrige(certo, QStringLiteral("Número do P.I.S. inválido !"), pis, provavel, edit, parent);
}

bool TCpfDeOutraPessoa::Confere(vcl::Database& db, vcl::MaskEdit* edit, qint64 idPessoa, const QString& nome,
                                const QDate& nascimento, const QString& pis, QWidget* parent)
{
    const QString cpf = ApenasNumerosStr(TiraMask(edit->text()));
    QString provavel;
    if (cpf.isEmpty() || !CalculaCnpjCpf(cpf, provavel))
        return false;
    const QString chave = QStringLiteral("%1|%2|%3|%4").arg(cpf, TextoLimpo(nome), nascimento.toString(Qt::ISODate), pis);
    if (chave == m_mantido)
        return false;
    QStringList outras;
    {
        vcl::Transaction tr(db);
        tr.setReadOnly(true);
        outras = OutrasPessoasDoCpf(tr, cpf, idPessoa, nome, nascimento, pis);
        tr.commit();
    }
    if (outras.isEmpty())
        return false;
    if (MsgPergunta(PerguntaCpfDeOutraPessoa(DocumentoFormatado(QStringLiteral("1"), cpf), outras), parent)) {
        edit->setFocus();
        return true;
    }
    m_mantido = chave;
    return false;
}
