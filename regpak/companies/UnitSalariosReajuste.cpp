#include "companies/UnitSalariosReajuste.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "core/Currency.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "helpers/UnitFuncoes.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmSalariosReajuste, "Reajuste Automático de Salários", Empresas);

namespace {
constexpr qint64 Milionesimos = 1000000;
}

std::optional<qint64> PercentualReajuste(const QString& texto)
{
    static const QRegularExpression numero(QStringLiteral("^\\s*(-?)(\\d{0,9})(?:[.,](\\d{0,6}))?\\s*%?\\s*$"));
    const auto m = numero.match(texto);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    const qint64 inteiro = m.captured(2).isEmpty() ? 0 : m.captured(2).toLongLong();
    const qint64 fracao = m.captured(3).leftJustified(6, u'0').toLongLong();
    const qint64 valor = inteiro * Milionesimos + fracao;
    return m.captured(1).isEmpty() ? valor : -valor;
}

namespace {

// old + old * percent / 100, to the currency's four decimals (half away from zero), in integers.
vcl::Currency reajusta(vcl::Currency antigo, qint64 percentual)
{
    const __int128 produto = static_cast<__int128>(antigo.raw()) * percentual;
    const __int128 divisor = static_cast<__int128>(100) * Milionesimos;
    __int128 acrescimo = produto / divisor;
    const __int128 resto = produto % divisor;
    if (2 * (resto < 0 ? -resto : resto) >= divisor)
        acrescimo += produto < 0 ? -1 : 1;
    return vcl::Currency::fromRaw(antigo.raw() + static_cast<int64_t>(acrescimo));
}

vcl::Currency arredonda(vcl::Currency valor, int arredondamento)
{
    switch (arredondamento) {
    case 2:
        return ArredondaValor(valor, 1, true);
    case 3:
        return ArredondaValor(valor, 2, true);
    default:
        // The column keeps cents: without rounding the rest is cut off.
        return ArredondaValor(valor, 1, false);
    }
}

}  // namespace

int ReajustaSalarios(vcl::Database& banco, const QString& codigoInicial, const QString& codigoFinal,
                     const QDate& referencia, qint64 percentualMilionesimos, int arredondamento)
{
    const vcl::Currency minimo = vcl::Currency::fromInt(10);
    // The stored percentage keeps two decimals.
    const vcl::Currency percentual =
        vcl::Currency::fromRaw(percentualMilionesimos / 100).roundedTo(2);
    vcl::Transaction tr(banco);
    tr.start();
    try {
        QList<qint64> cargos;
        {
            vcl::Query q(tr, QStringLiteral("SELECT ID FROM FP_CARGOS WHERE CODIGO BETWEEN :INICIAL AND :FINAL "
                                            "ORDER BY CODIGO"));
            q.setParam(QStringLiteral("INICIAL"), codigoInicial);
            q.setParam(QStringLiteral("FINAL"), codigoFinal);
            q.open();
            while (q.next())
                cargos << q.asInt64(QStringLiteral("ID"));
        }
        vcl::Query anterior(tr, QStringLiteral("SELECT FIRST 1 VALOR FROM FP_SALARIOS WHERE ID_CARGO = :ID_CARGO "
                                               "AND DATA < :DATA ORDER BY DATA DESC"));
        vcl::Query grava(tr, QStringLiteral("UPDATE OR INSERT INTO FP_SALARIOS (ID_CARGO, DATA, VALOR, PERCENTUAL) "
                                            "VALUES (:ID_CARGO, :DATA, :VALOR, :PERCENTUAL) MATCHING (ID_CARGO, DATA)"));
        int reajustados = 0;
        for (const qint64 cargo : cargos) {
            anterior.setParam(QStringLiteral("ID_CARGO"), cargo);
            anterior.setParam(QStringLiteral("DATA"), referencia);
            anterior.open();
            const bool tem = anterior.next();
            const vcl::Currency antigo = tem ? anterior.asCurrency(QStringLiteral("VALOR")) : vcl::Currency();
            anterior.close();
            if (!tem || antigo < minimo)
                continue;
            grava.setParam(QStringLiteral("ID_CARGO"), cargo);
            grava.setParam(QStringLiteral("DATA"), referencia);
            grava.setParam(QStringLiteral("VALOR"),
                           QVariant::fromValue(arredonda(reajusta(antigo, percentualMilionesimos), arredondamento)));
            grava.setParam(QStringLiteral("PERCENTUAL"), QVariant::fromValue(percentual));
            grava.execute();
            ++reajustados;
        }
        tr.commit();
        return reajustados;
    } catch (...) {
        if (tr.isActive())
            tr.rollback();
        throw;
    }
}

TfrmSalariosReajuste::TfrmSalariosReajuste(QWidget* parent) : TFormPadrao(parent)
{
    setWindowTitle(QStringLiteral("Reajuste Automático de Salários"));
    auto* raiz = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    auto cargo = [this](const char* nome) {
        auto* e = new vcl::MaskEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(4);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), e));
        e->setText(QStringLiteral("0000"));
        e->setFixedWidth(60);
        connect(e, &vcl::MaskEdit::onExit, this, [e] {
            if (!e->text().trimmed().isEmpty())
                e->setText(Strzero(e->text().trimmed(), 4));
        });
        return e;
    };
    edtCargoIni = cargo("edtCargoIni");
    edtCargoFin = cargo("edtCargoFin");
    campos->addRow(QStringLiteral("Cargo Inicial"), edtCargoIni);
    campos->addRow(QStringLiteral("Cargo Final"), edtCargoFin);
    dtedtDataReferencia = new vcl::DateEdit(this);
    dtedtDataReferencia->setObjectName(QStringLiteral("dtedtDataReferencia"));
    dtedtDataReferencia->setDate(QDate::currentDate());
    dtedtDataReferencia->setFixedWidth(90);
    campos->addRow(QStringLiteral("Data Referência"), dtedtDataReferencia);
    edtPercentual = new QLineEdit(this);
    edtPercentual->setObjectName(QStringLiteral("edtPercentual"));
    edtPercentual->setMaxLength(8);
    edtPercentual->setPlaceholderText(QStringLiteral("0,000000 %"));
    edtPercentual->setFixedWidth(90);
    campos->addRow(QStringLiteral("Percentual"), edtPercentual);
    cboxArredondamento = new QComboBox(this);
    cboxArredondamento->setObjectName(QStringLiteral("cboxArredondamento"));
    cboxArredondamento->addItems({QStringLiteral("1 - Sem Arredondamento"), QStringLiteral("2 - Centavos"),
                                  QStringLiteral("3 - Unidades")});
    campos->addRow(QStringLiteral("Arredondamento"), cboxArredondamento);
    raiz->addLayout(campos);
    MontaBotoesOkCancela(raiz, bbtnOk, bbtnCancela);
    ConectaBotao(bbtnOk, [this] { bbtnOkClick(); });
    ConectaBotao(bbtnCancela, [this] { reject(); });
}

void TfrmSalariosReajuste::bbtnOkClick()
{
    if (!dtedtDataReferencia->isValidDate()) {
        MsgInformacao(QStringLiteral("Formato de data inválido, favor verificar !"), this);
        dtedtDataReferencia->setFocus();
        return;
    }
    if (!MsgPergunta(QStringLiteral("Confirma o reajuste ?"), this))
        return;
    try {
        ReajustaSalarios(GlobalDataModule.IBGeral, edtCargoIni->text().trimmed(), edtCargoFin->text().trimmed(),
                         dtedtDataReferencia->date(), PercentualReajuste(edtPercentual->text()).value_or(0),
                         cboxArredondamento->currentIndex() + 1);
    } catch (const vcl::DatabaseError&) {
        MsgErro(QStringLiteral("Falha no processo de atualização automática de salário !"), this);
        return;
    }
    accept();
}
