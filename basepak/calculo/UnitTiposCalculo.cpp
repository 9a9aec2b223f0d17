/*
 * Translates payment kinds to and from the id, code and complement flag of the code table, and
 * gives their captions. The outgoing conversions pass through tipoRegular, which folds a
 * complement onto its regular kind and throws EFolhaError for any other value; the way back from
 * stored text checks both parts before it builds a kind. All of this rests on a complement lying
 * exactly 8 above its regular kind, so both blocks of the enum must keep the same order.
 */
#include "calculo/UnitTiposCalculo.h"

#include "calculo/Unitclasseerros.h"

namespace {

// The regular kind (1 to 8) that a kind 1 to 16 stands for in the code table.
int tipoRegular(TTipoPagamento Tipo)
{
    if (Tipo >= tpAdiantamento && Tipo <= tpAvulso)
        return Tipo;
    // Kind 14 (tpComplementoFerias) gives 6, the value of tpFerias.
    if (Tipo >= tpComplementoAdiantamento && Tipo <= tpComplementoAvulso)
        return Tipo - 8;
    throw EFolhaError(QStringLiteral("Tipo de pagamento inválido: %1").arg(int(Tipo)));
}

}  // namespace

bool EhComplemento(TTipoPagamento Tipo)
{
    return Tipo >= tpComplementoAdiantamento && Tipo <= tpComplementoAvulso;
}

int64_t GetIDFromTipoPagamento(TTipoPagamento Tipo)
{
    // Kinds 1 and 9 give 1089, kinds 8 and 16 give 1096.
    return 1088 + tipoRegular(Tipo);
}

QString GetCodigoFromTipoPagamento(TTipoPagamento Tipo)
{
    return QString::number(tipoRegular(Tipo));
}

int GetCodigoFromTipoPagamentoN(TTipoPagamento Tipo)
{
    return tipoRegular(Tipo);
}

QString GetComplementoFromTipoPagamento(TTipoPagamento Tipo)
{
    // Called only for its throw: without it kinds such as 0 or 17 would be answered with "N".
    tipoRegular(Tipo);
    return EhComplemento(Tipo) ? QStringLiteral("S") : QStringLiteral("N");
}

int GetComplementoFromTipoPagamentoN(TTipoPagamento Tipo)
{
    tipoRegular(Tipo);
    return EhComplemento(Tipo) ? 1 : 0;
}

TTipoPagamento GetTipoPagamentoDoComplemento(TTipoPagamento Tipo)
{
    // Tested before the subtraction, as kind 6 would otherwise become -2, which is no kind.
    if (!EhComplemento(Tipo))
        throw EFolhaError(QStringLiteral("Tipo de pagamento não é complemento: %1").arg(int(Tipo)));
    return TTipoPagamento(Tipo - 8);
}

TTipoPagamento GetTipoPagamentoFromCodigoComplemento(const QString& Codigo, const QString& Complemento)
{
    bool ok = false;
    // Text that is no number, empty text included, leaves ok false and is refused below.
    const int codigo = Codigo.trimmed().toInt(&ok);
    const QString flag = Complemento.trimmed().toUpper();
    if (!ok || codigo < tpAdiantamento || codigo > tpAvulso || (flag != u"S" && flag != u"N"))
        throw EFolhaError(QStringLiteral("Tipo de pagamento inválido: %1 %2").arg(Codigo, Complemento));
    // Code "6" gives 14 with "S" or "s" and 6 with "N".
    return TTipoPagamento(flag == u"S" ? codigo + 8 : codigo);
}

QString DescricaoPagamento(TTipoPagamento Tipo)
{
    switch (Tipo) {
    case tpAdiantamento: return QStringLiteral("Adiantamento");
    case tpMensal: return QStringLiteral("Mensal");
    case tpSemanal: return QStringLiteral("Semanal");
    case tpQuinzenal: return QStringLiteral("Quinzenal");
    case tp13Salario: return QStringLiteral("13°");
    case tpFerias: return QStringLiteral("Férias");
    case tpRescisao: return QStringLiteral("Rescisão");
    case tpAvulso: return QStringLiteral("Avulso");
    case tpComplementoAdiantamento: return QStringLiteral("Complemento de adiantamento");
    case tpComplementoMensal: return QStringLiteral("Complemento de mensal");
    case tpComplementoSemanal: return QStringLiteral("Complemento de semanal");
    case tpComplementoQuinzenal: return QStringLiteral("Complemento de quinzenal");
    case tpComplemento13Salario: return QStringLiteral("Complemento de 13°");
    case tpComplementoFerias: return QStringLiteral("Complemento de férias");
    case tpComplementoRescisao: return QStringLiteral("Complemento de rescisão");
    case tpComplementoAvulso: return QStringLiteral("Complemento de avulso");
    // Unlike the conversions, a kind without a caption does not throw.
    default: return QString();
    }
}
