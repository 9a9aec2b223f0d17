#include "UnitDireitosDoTipo.h"

#include <QStringList>

namespace {

// One row per kind; the system events are those the plan's taxes answer.
const TDireitosDoTipo Tabela[] = {
    {.Tipo = 0, .Nome = "empregado", .Legenda = "Funcionário", .Cadastro = "F", .SistemaSalario = 50, .DecimoTerceiro = true, .SistemaFerias = 2500,
     .TercoDeFerias = true, .AvisoPrevio = true, .Rescisao = true, .SalarioFamilia = true, .IndenizacoesDaCLT = true,
     .FGTS = TFGTSDoTipo::Empregado, .MultaFGTS = true, .ExigeINSS = true, .Segurado = true, .VinculoDeEmprego = true, .CartaoDePonto = true,
     .AposentadoriaEspecial = true, .Rais = TRaisDoTipo::Vinculo, .IRRF = 800, .INSS = 900,
     .IRRFParticipacao = 850, .IRRFAdiantamento = 5100, .IRRF13 = 3550, .INSS13 = 3500, .IRRFFerias = 3200,
     .INSSFerias = 3100, .IRRFFeriasRescisao = 4400},
    {.Tipo = 1, .Nome = "sócio", .Legenda = "Sócio", .SistemaSalario = 200,
     .SemDecimoTerceiro = "sócio recebe pró-labore, sem 13º salário", .Rescisao = false,
     .FGTS = TFGTSDoTipo::Diretor, .Segurado = true, .ContribuinteIndividual = true, .Rais = TRaisDoTipo::Diretor, .IRRF = 5300, .INSS = 5400,
     .IRRFAdiantamento = 5150, .IRRF13 = 5750, .INSS13 = 5700, .IRRFFerias = 5600, .INSSFerias = 5500,
     .IRRFFeriasRescisao = 5800},
    {.Tipo = 2, .Nome = "autônomo", .Legenda = "Autônomo", .SistemaSalario = 250,
     .SemDecimoTerceiro = "autônomo recebe pelo serviço prestado, sem 13º salário", .Rescisao = false,
     .Segurado = true, .ContribuinteIndividual = true, .IRRFPorPercentual = true, .PagoPorServico = true, .ReceitaIRRF = "0588", .IRRF = 5350, .INSS = 5450,
     .IRRFAdiantamento = 5200, .IRRFFerias = 5650, .INSSFerias = 5550, .IRRFFeriasRescisao = 5850},
    {.Tipo = 3, .Nome = "empregado doméstico", .Legenda = "Doméstica", .SistemaSalario = 300, .DecimoTerceiro = true, .SistemaFerias = 2500,
     .TercoDeFerias = true, .AvisoPrevio = true, .Rescisao = true, .FGTS = TFGTSDoTipo::Empregado, .ExigeINSS = true,
     .Segurado = true, .VinculoDeEmprego = true, .CartaoDePonto = true, .GuiaPropria = true,
     .IRRF = 800, .INSS = 900, .IRRFParticipacao = 850, .IRRFAdiantamento = 5100, .IRRF13 = 3550, .INSS13 = 3500,
     .IRRFFerias = 3200, .INSSFerias = 3100, .IRRFFeriasRescisao = 4400, .FGTSCompensatorio = 760,
     .FGTSCompensatorio13 = 3610},
    {.Tipo = 4, .Nome = "estagiário", .Legenda = "Estagiário", .SistemaSalario = 350,
     .SemDecimoTerceiro = "estagiário recebe bolsa e recesso, sem 13º salário (Lei 11.788/2008)",
     .SistemaFerias = 2501, .Rescisao = true, .CartaoDePonto = true, .ReceitaIRRF = "0588", .IRRF = 800, .IRRFParticipacao = 850, .IRRFAdiantamento = 5100,
     .IRRF13 = 3550, .IRRFFerias = 3200},
};

const TDireitosDoTipo Nenhum{.Tipo = -1, .Nome = "tipo desconhecido", .Cadastro = "", .SistemaSalario = NaoDefinido, .ReceitaIRRF = "0588"};

QString Texto(const char* t) { return QString::fromUtf8(t); }

}  // namespace

const TDireitosDoTipo& DireitosDoTipo(int TipoSADE)
{
    for (const TDireitosDoTipo& d : Tabela)
        if (d.Tipo == TipoSADE)
            return d;
    return Nenhum;
}

const TDireitosDoTipo& DireitosDoTipo(const QString& TipoSADE)
{
    bool numero = false;
    const int tipo = TipoSADE.trimmed().toInt(&numero);
    return numero ? DireitosDoTipo(tipo) : Nenhum;
}

QString TiposSADEQue(bool (*Tem)(const TDireitosDoTipo&))
{
    QString tipos = QStringLiteral("|");
    for (const TDireitosDoTipo& d : Tabela)
        if (Tem(d))
            tipos += QString::number(d.Tipo) + u'|';
    return tipos;
}

QString CondicaoTiposSADE(const QString& Coluna, const QString& Parametro)
{
    return QStringLiteral("position('|' || %1 || '|' in cast(:%2 as varchar(40))) > 0").arg(Coluna, Parametro);
}

QString EventosINSSQue(bool (*Tem)(const TDireitosDoTipo&), bool Decimo)
{
    QString eventos = QStringLiteral("|");
    const auto poe = [&eventos](int64_t Evento) {
        const QString e = QString::number(Evento) + u'|';
        if (Evento != NaoDefinido && !eventos.contains(u'|' + e))
            eventos += e;
    };
    for (const TDireitosDoTipo& d : Tabela)
        if (Tem(d)) {
            if (Decimo) {
                poe(d.INSS13);
            } else {
                poe(d.INSS);
                poe(d.INSSFerias);
            }
        }
    return eventos;
}

QStringList TiposSADE()
{
    QStringList tipos;
    for (const TDireitosDoTipo& d : Tabela)
        tipos << QString::number(d.Tipo);
    return tipos;
}

QString LegendaDoTipo(const QString& TipoSADE) { return Texto(DireitosDoTipo(TipoSADE).Legenda); }

QString LegendaDoTipoSQL(const QString& Coluna, bool Maiusculas)
{
    // the captions are the table's own words, never typed: they go in the text as literals
    QString sql = QStringLiteral("CASE %1").arg(Coluna);
    for (const TDireitosDoTipo& d : Tabela) {
        const QString legenda = Texto(d.Legenda);
        sql += QStringLiteral(" WHEN '%1' THEN '%2'").arg(d.Tipo).arg(Maiusculas ? legenda.toUpper() : legenda);
    }
    return sql + QStringLiteral(" ELSE '' END");
}

std::optional<QString> TDireitosDoTipo::VinculoRais(const QString& Digitado, bool Optante, const QString& CategoriaSEFIP) const
{
    switch (Rais) {
    case TRaisDoTipo::Vinculo: return Digitado;
    case TRaisDoTipo::Diretor:
        if (DepositaFGTS(Optante, CategoriaSEFIP))
            return QStringLiteral("80");
        break;
    case TRaisDoTipo::Nenhuma: break;
    }
    return std::nullopt;
}

bool TDireitosDoTipo::DepositaFGTS(bool Optante, const QString& CategoriaSEFIP) const
{
    switch (FGTS) {
    case TFGTSDoTipo::Empregado: return Optante;
    case TFGTSDoTipo::Diretor: return Optante && CategoriaSEFIP == QLatin1String("05");
    case TFGTSDoTipo::Nenhum: break;
    }
    return false;
}

QString TDireitosDoTipo::MotivoSemFerias() const
{
    // the partner and the self-employed are individual contributors, not employees: CLT art. 129
    // is the employee's
    return QStringLiteral("Func/SADE sem direito a férias: %1 é contribuinte individual (Lei 8.212/91 art. 12 V), "
                          "sem férias.")
        .arg(Texto(Nome));
}

QString TDireitosDoTipo::MotivoSemRescisao() const
{
    return QStringLiteral("Func/SADE sem rescisão: %1 não tem férias, 13º salário nem aviso prévio; o pagamento do mês "
                          "da saída é o da folha mensal.")
        .arg(Texto(Nome));
}
