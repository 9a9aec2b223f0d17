/*
 * Holds the shared rules for insured-person and person rows as free functions over a record set
 * handed in by the form. They only set or clear field values; posting and applying stay with the
 * caller. The defaults suit a row just inserted, while AplicaRegrasDoTipo and CompletaPessoa run
 * before a save and may undo some of those defaults.
 */
#include "employees/UnitFuncionarioSADE.h"

#include "calculo/UnitDireitosDoTipo.h"
#include "controls/DBControls.h"
#include "dataset/RecordSet.h"
#include "helpers/UnitFuncoes.h"

#include <QRegularExpression>

namespace {
constexpr int LarguraCodigo = 5;

void Limpa(vcl::RecordSet& tab, std::initializer_list<const char*> colunas)
{
    for (const char* coluna : colunas)
        tab.fieldByName(QLatin1String(coluna)).clear();
}

// Drops everything that is not a digit, letters included: "12.345.678-X" becomes "12345678".
QString SoDigitos(const QString& texto)
{
    QString digitos;
    for (const QChar c : texto)
        if (c.isDigit())
            digitos += c;
    return digitos;
}
}  // namespace

// codigo is written only for Valido; with the other two results the caller's string keeps its old
// value.
TCodigoFuncionario NormalizaCodigoFuncionario(const QString& digitado, QString& codigo)
{
    QString texto = digitado;
    texto.remove(QRegularExpression(QStringLiteral("[\\s._/-]")));
    // Must come before the zeros test, since an empty text has as many zeros as characters (0 = 0)
    // and would be taken for invalid.
    if (texto.isEmpty())
        return TCodigoFuncionario::Vazio;
    if (texto.count(QLatin1Char('0')) == texto.size())
        return TCodigoFuncionario::Invalido;
    // rightJustified pads but does not cut, so a text longer than five characters comes through
    // whole.
    codigo = texto.rightJustified(LarguraCodigo, QLatin1Char('0'));
    return TCodigoFuncionario::Valido;
}

QString MsgCodigoFuncionarioInvalido() { return QStringLiteral("Código inválido!"); }

QString TipoDoTipoSADE(const QString& tipoSade) { return QString::fromLatin1(DireitosDoTipo(tipoSade).Cadastro); }

void DefaultsFuncionarioSADE(vcl::RecordSet& tab, qint64 idEmpresa)
{
    tab.fieldByName(QStringLiteral("ID_FUNC_SADE")).setValue(-1);
    tab.fieldByName(QStringLiteral("ID_EMPRESA")).setValue(idEmpresa);
    tab.fieldByName(QStringLiteral("TIPO_SADE")).setValue(QStringLiteral("0"));
    tab.fieldByName(QStringLiteral("ABAT_GRCI")).setValue(QStringLiteral("N"));
    tab.fieldByName(QStringLiteral("TRIM_GRCI")).setValue(QStringLiteral("N"));
    // Six of these zeros and both 'N' flags last only while the row is not saved as kind '0':
    // AplicaRegrasDoTipo then clears them to null. JORNADA_SEMANAL, the two dependant counts and
    // P_IRRF_AUTONOMO are kept for every kind.
    for (const char* coluna : {"JORNADA_SEMANAL", "DEPENDENTE_SF", "DEPENDENTE_IR", "PERC_BASE", "PERC_INSS",
                               "ALIQ_REMUN", "AUT_TERC", "P_IRRF_AUTONOMO", "ALIQUOTA", "SAL_BASE"})
        tab.fieldByName(QLatin1String(coluna)).setValue(0);
}

void DefaultsPessoa(vcl::RecordSet& pessoa)
{
    pessoa.fieldByName(QStringLiteral("SEXO")).setValue(QStringLiteral("M"));
    pessoa.fieldByName(QStringLiteral("ALVARA")).setValue(QStringLiteral("N"));
}

void AplicaRegrasDoTipo(vcl::RecordSet& tab, qint64 idEmpresa)
{
    const QString tipoSade = tab.fieldByName(QStringLiteral("TIPO_SADE")).asString().trimmed();
    const QString tipo = TipoDoTipoSADE(tipoSade);
    // A kind with no class leaves the TIPO already in the row untouched.
    if (!tipo.isEmpty())
        tab.fieldByName(QStringLiteral("TIPO")).setValue(tipo);
    vcl::Field& empresa = tab.fieldByName(QStringLiteral("ID_EMPRESA"));
    // Only a missing company is filled in; a row that has one keeps it, even if the opener's
    // differs.
    if (empresa.isNull())
        empresa.setValue(idEmpresa);
    // A blank kind matches neither branch, so nothing is cleared until the kind is known.
    if (tipoSade == QLatin1String("0"))
        Limpa(tab, {"PERC_BASE", "PERC_INSS", "FAIXA_GRPS", "ALIQ_REMUN", "AUT_TERC", "ALIQUOTA", "SAL_BASE",
                    "FAIXA_GRCI", "ABAT_GRCI", "TRIM_GRCI"});
    else if (!tipoSade.isEmpty())
        Limpa(tab, {"ID_SINDICATO", "DIAS_CONTR_EXP1", "DIAS_CONTR_EXP2", "DATA_FIM_CONTR", "LIVRO_FOLHA", "NUM_FICHA"});
}

void CompletaPessoa(vcl::RecordSet& pessoa)
{
    vcl::Field& nome = pessoa.fieldByName(QStringLiteral("NOME"));
    if (nome.asString().trimmed().isEmpty())
        nome.setValue(pessoa.fieldByName(QStringLiteral("NOME_RED")).asString());
    // findField is used with a null test so that a record set read without RG or RG_NAOFORMATADO
    // passes through unchanged.
    if (vcl::Field* rg = pessoa.findField(QStringLiteral("RG")))
        if (vcl::Field* semMascara = pessoa.findField(QStringLiteral("RG_NAOFORMATADO")))
            semMascara->setValue(SoDigitos(rg->asString()));
}

void ZeraCarteira(vcl::DBEdit* edit, int largura)
{
    const QString texto = edit->text().trimmed();
    // The padded text goes to the field and not to the edit, so the data set holds the same value.
    // A blank edit or one with no field is left as it is.
    if (!texto.isEmpty() && edit->link()->field())
        edit->link()->field()->setValue(Strzero(texto, largura));
}
