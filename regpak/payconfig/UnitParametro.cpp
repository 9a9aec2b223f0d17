/*
 * Shows the payroll parameters as a tree of groups, subgroups and parameters with their current
 * values, and lets the user edit, delete and print those values. The form's Tag property chooses
 * between the general values, stored without a company, and those of the current company.
 * MontaArvore loads the three catalogue sets, and abreParametro later locates rows in them, so it
 * has to run first. abreParametro turns a row into a TParametroAberto, whose options, type and
 * mask decide which control TEditorValorParametro uses. The catalogue is read through
 * IBTransaction, which is read-only; deletions open a transaction of their own.
 */
#include "payconfig/UnitParametro.h"

#include <QBrush>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

#include "Mensagens.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "dataset/DataSetProvider.h"
#include "forms/UnitErroGravacao.h"
#include "forms/UnitFuncoesForm.h"
#include "helpers/UnitFuncoes.h"
#include "impressao/UnitImpressao.h"
#include "lookups/UnitConsultas.h"
#include "payconfig/UnitArvoreCatalogo.h"
#include "payconfig/UnitParametroDlgAux.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

FOLHA_REGISTRA_CLASSE(TfrmParametro, "Configuração de Parametro", Folha);

namespace {

QString s(const char* texto) { return QString::fromUtf8(texto); }
// Item data role holding the parameter's ID. Folder nodes carry none, which is how the handlers
// tell them from parameters.
constexpr int PapelId = Qt::UserRole;

// Zero or a negative count gives an empty text instead of a repeated character.
QString noves(int n) { return n > 0 ? QString(n, QLatin1Char('9')) : QString(); }

void abre(vcl::Transaction& tr, vcl::RecordSet& rs, const QString& sql)
{
    vcl::DataSetProvider p(tr);
    p.setSelectSql(sql);
    p.open(rs);
}

// A value that is not a whole number, the empty one included, gives an empty text without querying
// the database.
QString codigoGPS(vcl::Transaction& tr, const QString& id)
{
    bool ok = false;
    const qint64 n = id.trimmed().toLongLong(&ok);
    if (!ok)
        return QString();
    return vcl::selectValue(tr, QStringLiteral("select CODIGO from GE_HELP where ID = :ID"), {{QStringLiteral("ID"), n}})
        .toString()
        .trimmed();
}

}  // namespace

// Builds the edit mask from the type, the total width and the decimals. The comma takes one
// position of the width: type "$" with width 10 and 2 decimals leaves 10 - 2 - 1 = 7 integer
// digits, giving "!R$ 9999999,99;1;_". A null decimais, not a zero, selects the form without a
// comma. Types not listed here, such as "C", return an empty mask, which makes the editor use its
// plain text field.
QString MascaraParametro(const QString& tipo, int tamanho, const QVariant& decimais)
{
    const bool comDecimais = decimais.isValid() && !decimais.isNull();
    const int d = comDecimais ? decimais.toInt() : 0;
    const int i = tamanho - d - 1;
    // Money or percentage without decimals: an integer of the whole width.
    const QString numero = comDecimais ? noves(i) + QLatin1Char(',') + noves(d) : noves(tamanho);
    if (tipo == QLatin1String("$"))
        return QStringLiteral("!R$ ") + numero + QStringLiteral(";1;_");
    if (tipo == QLatin1String("%"))
        return QStringLiteral("!") + numero + QStringLiteral(" %;1;_");
    if (tipo == QLatin1String("N"))
        return numero + QStringLiteral(";1;_");
    if (tipo == QLatin1String("D"))
        return QString::fromLatin1(MascaraData);
    if (tipo == QLatin1String("P"))
        return noves(tamanho) + QStringLiteral(";0;_");
    return QString();
}

// Reduces a masked amount or percentage to the bare number that is stored. "R$      12,5 " becomes
// "12,50": blanks before the comma are skipped, the one after it counts as zero. "R$        ,05"
// becomes "0,05".
QString TiraMascaraValor(const QString& texto, const QString& mascara)
{
    const int pos = int(texto.indexOf(QRegularExpression(QStringLiteral("[%$]"))));
    if (pos < 0)
        return texto;  // a number keeps its text as the mask gives it
    // The cut is by position: the last two characters for " %", the first three for "R$ ". The
    // text must therefore have exactly the shape that textoNaMascara produces.
    const QString numero = texto.at(pos) == QLatin1Char('%') ? texto.left(texto.size() - 2) : texto.mid(3);
    QString r;
    int pecas = 0;
    bool digito = false, decimais = false;
    for (const QChar c : numero) {
        // pecas counts the characters written to the result, which ends at 20.
        if (pecas >= 20)
            break;
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9')) {
            digito = true;
            r += c;
            ++pecas;
        } else if (c == QLatin1Char('0') && !decimais) {
            // Zeros before the first digit from 1 to 9 are leading zeros and are dropped; later
            // ones belong to the number.
            if (digito) {
                r += c;
                ++pecas;
            }
        } else if ((c == QLatin1Char('0') || c == QLatin1Char(' ')) && decimais) {
            // A decimal position left blank is worth zero, so the number keeps all the decimals of
            // the mask.
            r += QLatin1Char('0');
            ++pecas;
        } else if (c == QLatin1Char(',')) {
            // With no integer digit written yet, a zero goes before the comma.
            if (r.isEmpty()) {
                r += QLatin1Char('0');
                ++pecas;
            }
            r += QLatin1Char(',');
            ++pecas;
            decimais = true;
        }
    }
    return r;
}

// Only the argument is trimmed, because abreParametro has already trimmed the codes in the list.
// An unknown code gives an empty text.
QString TParametroAberto::descricaoOpcao(const QString& codigo) const
{
    for (const auto& [c, d] : opcoes)
        if (c == codigo.trimmed())
            return d;
    return QString();
}

// Turns a stored value into display text. Options take precedence over the type, and only type "P"
// needs the transaction, to translate the stored id into its code.
QString TParametroAberto::textoValor(const QString& valor, vcl::Transaction& tr) const
{
    if (temOpcoes())
        return descricaoOpcao(valor);
    if (tipoValor == QLatin1String("%"))
        return valor + QStringLiteral(" %");
    if (tipoValor == QLatin1String("$"))
        return QStringLiteral("R$ ") + valor;
    if (tipoValor == QLatin1String("P"))
        return codigoGPS(tr, valor);
    return valor;
}

// ---- the value control ----

TEditorValorParametro::TEditorValorParametro(const TParametroAberto& parametro, vcl::Transaction& tr, QWidget* parent)
    : QWidget(parent), m_parametro(parametro), m_tr(tr)
{
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    medtValor = new vcl::MaskEdit(this);
    medtValor->setObjectName(QStringLiteral("medtValor"));
    edtValor = new vcl::MaskEdit(this);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    dtValor = new vcl::DateEdit(this);
    dtValor->setObjectName(QStringLiteral("dtValor"));
    dtValor->setFixedWidth(100);
    cbeGPS = new vcl::ComboEdit(this);
    cbeGPS->setObjectName(QStringLiteral("cbeGPS"));
    cbeGPS->setFixedWidth(80);
    edtDescGPS = new vcl::MaskEdit(this);
    edtDescGPS->setObjectName(QStringLiteral("edtDescGPS"));
    edtDescGPS->setEnabled(false);
    QFont negrito = edtDescGPS->font();
    negrito.setBold(true);
    edtDescGPS->setFont(negrito);
    edtDescGPS->setStyleSheet(QStringLiteral("background: palette(button)"));
    cboOpcoes = new QComboBox(this);
    cboOpcoes->setObjectName(QStringLiteral("cboOpcoes"));
    // All the controls exist from the start but are hidden. The choice below makes one of them
    // m_controle and shows it, and the other methods branch on that pointer.
    for (QWidget* w : std::initializer_list<QWidget*>{medtValor, edtValor, dtValor, cbeGPS, edtDescGPS, cboOpcoes}) {
        l->addWidget(w);
        w->hide();
    }
    l->addStretch();

    const QString& mascara = parametro.mascara;
    // Options are tested first because abreParametro gives such parameters a mask of their own,
    // which would otherwise send them to one of the mask branches below.
    if (parametro.temOpcoes()) {
        for (const auto& op : parametro.opcoes)
            cboOpcoes->addItem(op.second, op.first);
        // Starts with nothing selected, so valor() can tell that the user has not chosen yet.
        cboOpcoes->setCurrentIndex(-1);
        m_controle = cboOpcoes;
    } else if (parametro.tipoValor == QLatin1String("P")) {
        cbeGPS->setEditMask(mascara);
        edtDescGPS->show();
        m_controle = cbeGPS;
        connect(cbeGPS, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { gpsExit(p); });
        connect(cbeGPS, &vcl::ComboEdit::buttonClicked, this, [this] {
            // The lookup writes the id into this temporary edit. It reaches m_idGPS only after a
            // choice, so a cancelled lookup keeps the previous id.
            QLineEdit id;
            if (ConsultaHelp({cbeGPS, edtDescGPS, &id}, {QStringLiteral("codigo"), QStringLiteral("descricao"),
                             QStringLiteral("id")}, true, 1, pvConsulta, nullptr, nullptr, "chave=4 and ativo='S'"))
                m_idGPS = id.text();
        });
    } else if (mascara == QLatin1String(MascaraData)) {
        m_controle = dtValor;
    } else if (mascara.isEmpty()) {
        // abreParametro fills tamanhoMax only for types "C" and "P"; without a positive value the
        // limit is 60.
        edtValor->setMaxLength(parametro.tamanhoMax > 0 ? parametro.tamanhoMax : 60);
        m_controle = edtValor;
    } else {
        medtValor->setEditMask(mascara);
        medtValor->setAlignment(Qt::AlignRight);
        // About ten pixels for each character of the mask, its suffix included: "!R$
        // 9999999,99;1;_" has 18 characters and gives 180. The minimum is 90.
        medtValor->setFixedWidth(qMax(90, 10 * int(mascara.size())));
        m_controle = medtValor;
        connect(medtValor, &vcl::MaskEdit::onExit, this, [this](QWidget*) { normaliza(); });
    }
    m_controle->show();
}

// Rewrites a typed amount or percentage in its aligned form; other masks are left as typed. The
// mask's "_" placeholders become spaces first, so that TiraMascaraValor reads an empty decimal as
// zero: "R$ _____12,5_" ends up as "R$      12,50".
void TEditorValorParametro::normaliza()
{
    const QString mascara = m_parametro.mascara;
    if (m_controle != medtValor || !(mascara.contains(QLatin1Char('$')) || mascara.contains(QLatin1Char('%'))))
        return;
    medtValor->setFieldText(textoNaMascara(TiraMascaraValor(medtValor->editText().replace(QLatin1Char('_'), QLatin1Char(' ')), mascara)));
}

QString TEditorValorParametro::textoNaMascara(const QString& numero) const
{
    // The integer part right-aligned in the mask's integer positions, as the edit shows amounts.
    const QString& mascara = m_parametro.mascara;
    const int inicio = int(mascara.indexOf(QLatin1Char('9')));
    const int virgula = int(mascara.indexOf(QLatin1Char(',')));
    QString texto = numero;
    // The distance from the first 9 to the comma is the number of integer positions: 11 - 4 = 7 in
    // "!R$ 9999999,99;1;_", so "12,50" gets five spaces in front. A longer integer part is not
    // cut, and a mask without a comma gets no padding.
    if (inicio >= 0 && virgula > inicio) {
        const int posicao = int(numero.indexOf(QLatin1Char(',')));
        const QString inteiro = posicao < 0 ? numero : numero.left(posicao);
        const QString resto = posicao < 0 ? QString() : numero.mid(posicao);
        texto = inteiro.rightJustified(virgula - inicio) + resto;
    }
    if (mascara.contains(QLatin1Char('$')))
        return QStringLiteral("R$ ") + texto;
    if (mascara.contains(QLatin1Char('%')))
        return texto + QStringLiteral(" %");
    return texto;
}

// Puts a stored value into the active control. For amounts it expects the bare number that valor()
// returns, without "R$" or "%".
void TEditorValorParametro::carrega(const QString& valor)
{
    if (m_controle == cboOpcoes) {
        // A code that is no longer among the options gives index -1, which leaves the list
        // unselected.
        cboOpcoes->setCurrentIndex(cboOpcoes->findData(valor.trimmed()));
    } else if (m_controle == cbeGPS) {
        // The stored value is the id of the GPS code.
        m_idGPS = valor.trimmed();
        if (m_idGPS.isEmpty())
            return;
        // The label only carries the id into the lookup as its search value. Unlike the lookups
        // for typing and choosing, this one does not ask for ativo='S', so a stored code that has
        // since been deactivated is still displayed.
        QLabel id;
        id.setText(m_idGPS);
        ConsultaHelp({&id, cbeGPS, edtDescGPS}, {QStringLiteral("id"), QStringLiteral("codigo"), QStringLiteral("descricao")},
                     false, 1, pvPreenche, nullptr, nullptr, "chave=4");
    } else if (m_controle == edtValor) {
        edtValor->setText(valor);
    } else if (m_controle == medtValor) {
        medtValor->setFieldText(textoNaMascara(valor));
    }
    // A date value starts empty: the user types it again.
}

// Checks a typed GPS code when the focus leaves. Going to the cancel button skips the check, so a
// wrong code does not hold up someone who is giving up; a null proximo does not skip it.
void TEditorValorParametro::gpsExit(QWidget* proximo)
{
    if (proximo && proximo->objectName() == QLatin1String("bbtnCancela"))
        return;
    const QString codigo = TiraMask(cbeGPS->fieldText()).trimmed();
    QLineEdit id;
    if (!codigo.isEmpty()
        && ConsultaHelp({cbeGPS, edtDescGPS, &id}, {QStringLiteral("codigo"), QStringLiteral("descricao"), QStringLiteral("id")},
                        false, 1, pvVerifica, nullptr, nullptr, "chave=4 and ativo='S'")) {
        m_idGPS = id.text();
        return;
    }
    if (!codigo.isEmpty())
        MsgInformacao(s("Código de G.P.S. não cadastrado"), this);
    // An empty or unknown code clears the id together with the visible fields; otherwise the id of
    // an earlier code would still be saved.
    cbeGPS->clear();
    edtDescGPS->clear();
    m_idGPS.clear();
}

// Returns two forms of the input: valor is what gets stored, texto is what gets displayed. On
// false the message has been shown, the focus is back on the control and neither output has been
// changed.
bool TEditorValorParametro::valor(QString& valor, QString& texto)
{
    if (m_controle == cboOpcoes) {
        if (cboOpcoes->currentIndex() < 0) {
            MsgInformacao(s("Selecione uma opção válida."), this);
            cboOpcoes->setFocus();
            return false;
        }
        // The option's own code, so that gapped codes still read back.
        valor = cboOpcoes->currentData().toString();
        texto = cboOpcoes->currentText();
    } else if (m_controle == cbeGPS) {
        // The id is stored and the code displayed. An empty GPS code is accepted and gives an
        // empty value.
        valor = m_idGPS;
        texto = TiraMask(cbeGPS->fieldText()).trimmed();
    } else if (m_controle == edtValor) {
        valor = texto = edtValor->text();
    } else if (m_controle == dtValor) {
        if (dtValor->isEmptyDate()) {
            MsgInformacao(s("Selecione uma data válida."), this);
            dtValor->setFocus();
            return false;
        }
        valor = texto = dtValor->text();
    } else {
        // Normalised here too, because the value can be asked for while the focus is still in the
        // field, before its exit handler has run.
        normaliza();
        const QString& m = m_parametro.mascara;
        if (m.contains(QLatin1Char('$')) || m.contains(QLatin1Char('%')))
            valor = TiraMascaraValor(medtValor->fieldText(), m);
        else
            valor = medtValor->editText().replace(QLatin1Char('_'), QLatin1Char(' '));
        // Amounts and percentages are displayed with their symbol. A plain number uses the stored
        // text for both outputs, with unfilled positions as spaces.
        texto = medtValor->fieldText();
        if (!m.contains(QLatin1Char('$')) && !m.contains(QLatin1Char('%')))
            texto = valor;
    }
    return true;
}

// ---- the tree form ----

TfrmParametro::TfrmParametro(QWidget* parent) : TFormPadrao(parent), IBTransaction(GlobalDataModule.IBGeral)
{
    setWindowTitle(s("Configuração de Parametro"));
    // Qt deletes the form when it closes, so it must be created with new and the pointer not used
    // after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    IBTransaction.setReadOnly(true);
    IBTransaction.setCommitOnStop(true);
    auto* root = new QVBoxLayout(this);
    const TArvoreCatalogo arvore = MontaArvoreCatalogo(
        this, root, QStringLiteral("tvParametro"),
        s("Mensagem : Tecle [ENTER] para configurar Parâmetro ou [DEL] para excluir a configuração."));
    tvParametro = arvore.arvore;
    stbStatus = arvore.status;
    pmnu = arvore.menu;
    mnuRelatorio = pmnu->addAction(s("Relatório de Configuração de Parametros"), this, [this] { ImprimeRelatorio(); });
    mnuExcluirEmpresa = pmnu->addAction(s("Excluir Parâmetros desta Empresa"), this, [this] { ExcluiParametrosEmpresa(); });
    connect(tvParametro, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* no) { AbreParametro(no); });
    resize(760, 560);
}

// Mode 1 is per company. A Tag that is absent or has some other value means the general
// configuration.
int TfrmParametro::modo() const { return property("Tag").toInt() == 1 ? 1 : 0; }

// The null of general mode is meaningful: it selects the rows without a company in textoNo's
// query.
QVariant TfrmParametro::empresa() const { return modo() == 1 ? QVariant(qint64(iIDEmp)) : QVariant(); }

// modo() is read when the timer fires, so Tag must be set before control returns to the event
// loop. Passing this as the context drops the call if the form is destroyed first.
void TfrmParametro::FormShow()
{
    // The window shows first; the tree is built right after.
    QTimer::singleShot(0, this, [this] {
        MontaArvore();
        setWindowTitle(s("Configuração de Parametro") + (modo() == 1 ? s(" por Empresa") : s(" Geral")));
    });
}

void TfrmParametro::MontaArvore()
{
    tvParametro->clear();
    mnuExcluirEmpresa->setVisible(modo() == 1);
    try {
        // Ends the previous reading transaction, so that a rebuild reads the tables in a new one.
        if (IBTransaction.isActive())
            IBTransaction.commit();
        abre(IBTransaction, tabGrupos, QStringLiteral("select * from FP_PARAMETRO_GRUPO order by ID"));
        abre(IBTransaction, tabSubGrupos, QStringLiteral("select * from FP_PARAMETRO_SUBGRUPO order by ID"));
        abre(IBTransaction, tabParametros, QStringLiteral("select * from FP_PARAMETRO order by ID"));
    } catch (const vcl::DatabaseError& e) {
        ExibeErroGravacao(e.className(), TraduzErroGravacao(e, &IBTransaction.database(), {}), this);
        return;
    }
    // Runs on through all the groups and counts only the parameters that enter the tree.
    int linha = 0;
    for (tabGrupos.first(); !tabGrupos.eof(); tabGrupos.next()) {
        const qint64 grupo = tabGrupos.fieldByName(QStringLiteral("ID")).asInt64();
        auto* noGrupo = NoPastaCatalogo(nullptr, tvParametro, tabGrupos.fieldByName(QStringLiteral("DESCRICAO")).asString());
        for (tabSubGrupos.first(); !tabSubGrupos.eof(); tabSubGrupos.next()) {
            if (tabSubGrupos.fieldByName(QStringLiteral("ID_GRUPO")).asInt64() != grupo)
                continue;
            const qint64 subgrupo = tabSubGrupos.fieldByName(QStringLiteral("ID")).asInt64();
            auto* noSub = NoPastaCatalogo(noGrupo, tvParametro, tabSubGrupos.fieldByName(QStringLiteral("DESCRICAO")).asString());
            for (tabParametros.first(); !tabParametros.eof(); tabParametros.next()) {
                if (tabParametros.fieldByName(QStringLiteral("ID_SUBGRUPO")).asInt64() != subgrupo)
                    continue;
                // Company mode leaves out parameters that cannot be set per company. Their folders
                // were already added, so a subgroup may appear empty.
                if (modo() == 1 && tabParametros.fieldByName(QStringLiteral("POR_EMPRESA")).asString() != QLatin1String("S"))
                    continue;
                const qint64 id = tabParametros.fieldByName(QStringLiteral("ID")).asInt64();
                // textoNo locates this same ID in tabParametros, which leaves the cursor on the
                // row this loop is visiting. Locating a different row here would make the loop
                // skip or repeat parameters.
                auto* no = NoItemCatalogo(noSub, tabParametros.fieldByName(QStringLiteral("DESCRICAO")).asString(),
                                          textoNo(id), ++linha);
                no->setData(0, PapelId, id);
            }
        }
    }
    if (tvParametro->topLevelItemCount() > 0)
        tvParametro->setCurrentItem(tvParametro->topLevelItem(0));
    tvParametro->setFocus();
}

// Builds the text of a node's value column. It starts with "| ", which stands alone when there is
// nothing to show.
QString TfrmParametro::textoNo(qint64 id)
{
    TParametroAberto p;
    QString porData;
    if (!abreParametro(id, p, porData))
        return QStringLiteral("| ");
    // The undated value, or the latest dated one, of the mode's level.
    const QVariant v = vcl::selectValue(
        IBTransaction,
        QStringLiteral("select first 1 VALOR from FP_PARAMETRO_VALORES where ID_PARAMETRO = :P and "
                       "ID_EMPRESA is not distinct from :E and ((:DATADO = 'N' and DATA is null) or "
                       "(:DATADO = 'S' and DATA is not null)) order by DATA descending"),
        {{QStringLiteral("P"), id}, {QStringLiteral("E"), empresa()}, {QStringLiteral("DATADO"), porData}});
    const QString valor = v.toString();
    if (porData != QLatin1String("S") && porData != QLatin1String("N"))
        return QStringLiteral("| ");
    // An undated value shows its option's description only for type "C", a dated one only when it
    // is a single character. Other values go on to the formatting by type.
    if (p.temOpcoes() && !v.isNull()
        && ((porData == QLatin1String("N") && p.tipoValor == QLatin1String("C")) ||
            (porData == QLatin1String("S") && valor.trimmed().size() == 1)))
        return QStringLiteral("| ") + p.descricaoOpcao(valor);
    if (p.tipoValor == QLatin1String("D"))
        return QStringLiteral("| ");
    // Without a stored value, money and percentage still go on and show their symbol alone, as in
    // "| R$ ".
    if (v.isNull() && p.tipoValor != QLatin1String("$") && p.tipoValor != QLatin1String("%"))
        return QStringLiteral("| ");
    // textoValor would look for a description whenever there are options, so the raw value is
    // formatted through a copy without them.
    TParametroAberto semOpcoes = p;
    semOpcoes.opcoes.clear();
    return QStringLiteral("| ") + semOpcoes.textoValor(valor, IBTransaction);
}

// Moves the cursor of tabParametros to the parameter and fills p from that row. Options are
// appended, so p must be newly created or they would be listed twice.
bool TfrmParametro::abreParametro(qint64 id, TParametroAberto& p, QString& porData)
{
    if (!tabParametros.locate(QStringLiteral("ID"), id))
        return false;
    auto campo = [this](const char* nome) -> vcl::Field& { return tabParametros.fieldByName(QString::fromLatin1(nome)); };
    p.id = id;
    p.tipoValor = campo("TIPOVALOR").asString().trimmed();
    p.descricao = campo("DESCRICAO").asString();
    p.mensagem = campo("MENSAGEM").asString();
    // DECIMAIS goes as a variant, not as an integer, so that MascaraParametro can tell null from
    // zero.
    p.mascara = MascaraParametro(p.tipoValor, campo("TAMANHO").asInt(), campo("DECIMAIS").value());
    if (p.tipoValor == QLatin1String("C") || p.tipoValor == QLatin1String("P"))
        p.tamanhoMax = campo("TAMANHO").asInt();
    p.idEmpresa = empresa();
    porData = campo("POR_DATA").asString().trimmed();
    vcl::Query q(IBTransaction, QStringLiteral("select CODIGO, DESCRICAO from FP_PARAMETRO_OPCOES where ID_PARAMETRO = :P "
                                               "order by CODIGO"));
    q.setParam(QStringLiteral("P"), id);
    q.open();
    while (q.next())
        p.opcoes.emplace_back(q.asString(QStringLiteral("CODIGO")).trimmed(), q.asString(QStringLiteral("DESCRICAO")));
    q.close();
    // Replaces the mask built from the type, since such a value is chosen from a list and not
    // typed.
    if (p.temOpcoes())
        p.mascara = QString::fromLatin1(MascaraOpcoes);
    return true;
}

QTreeWidgetItem* TfrmParametro::NoDoParametro(qint64 id) const
{
    // Folders have no id. Without the isValid() test their missing data would convert to 0 and
    // match a search for 0.
    for (QTreeWidgetItemIterator it(tvParametro); *it; ++it)
        if ((*it)->data(0, PapelId).isValid() && (*it)->data(0, PapelId).toLongLong() == id)
            return *it;
    return nullptr;
}

void TfrmParametro::keyPressEvent(QKeyEvent* event)
{
    QTreeWidgetItem* no = tvParametro->currentItem();
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && no) {
        AbreParametro(no);
        return;
    }
    if (event->key() == Qt::Key_Delete && no) {
        ExcluiParametro(no);
        return;
    }
    TFormPadrao::keyPressEvent(event);
}

// Opens the dialog for the node's parameter: the list of dated values when POR_DATA is "S", the
// single value otherwise. Folder nodes are ignored.
void TfrmParametro::AbreParametro(QTreeWidgetItem* no)
{
    if (!no || !no->data(0, PapelId).isValid())
        return;
    TParametroAberto p;
    QString porData;
    try {
        if (!abreParametro(no->data(0, PapelId).toLongLong(), p, porData)) {
            MsgInformacao(s("Parametro não encontrado."), this);
            return;
        }
        QString texto;
        if (porData == QLatin1String("S")) {
            TfrmParametroDataConDlgAux dialogo(p, this);
            dialogo.exec();
            texto = dialogo.textoNo();
        } else {
            TfrmParametroEmpresaCadDlgAux dialogo(p, modo(), this);
            dialogo.exec();
            texto = dialogo.textoNo();
        }
        // An empty text from the dialog means there is nothing new to show, and the node keeps
        // what it had.
        if (!texto.isEmpty())
            no->setText(1, texto);
    } catch (const vcl::DatabaseError& e) {
        ExibeErroGravacao(e.className(), TraduzErroGravacao(e, &IBTransaction.database(), {}), this);
    }
}

// Deletes the undated configuration at the current mode's level only: in company mode the general
// value stays, and the reverse.
void TfrmParametro::ExcluiParametro(QTreeWidgetItem* no)
{
    if (!no || !no->data(0, PapelId).isValid())
        return;
    const qint64 id = no->data(0, PapelId).toLongLong();
    if (!tabParametros.locate(QStringLiteral("ID"), id)) {
        MsgInformacao(s("Parametro não encontrado."), this);
        return;
    }
    // Dated values are deleted one by one in their list.
    if (tabParametros.fieldByName(QStringLiteral("POR_DATA")).asString() == QLatin1String("S")) {
        AbreParametro(no);
        return;
    }
    if (MessageBox(s("Deseja apagar a configuração do parâmetro ?"), s("Confirmação !"), TMsgIcone::Pergunta,
                   mbYes | mbNo, mbYes, this)
        != mbYes)
        return;
    try {
        vcl::Transaction tr(IBTransaction.database());
        // General mode needs its own statement because "id_empresa = null" matches no row. That
        // statement has no id_empresa parameter, so the parameter is set only in company mode.
        vcl::Query q(tr, modo() == 1 ? QStringLiteral("delete from fp_parametro_valores where id_empresa = :id_empresa "
                                                      "and id_parametro = :id_parametro")
                                     : QStringLiteral("delete from fp_parametro_valores where id_empresa is null and "
                                                      "id_parametro = :id_parametro"));
        if (modo() == 1)
            q.setParam(QStringLiteral("id_empresa"), qint64(iIDEmp));
        q.setParam(QStringLiteral("id_parametro"), id);
        q.execute();
        tr.commit();
    } catch (const vcl::DatabaseError& e) {
        ExibeErroGravacao(e.className(), TraduzErroGravacao(e, &IBTransaction.database(), {}), this);
        return;
    }
    MsgInformacao(s("Configuração Apagada."), this);
    no->setText(1, QStringLiteral("| "));
}

// Removes all the company's values, dated ones included. The mode is tested again here, so the
// deletion cannot run from the general configuration even though the menu item is hidden there.
void TfrmParametro::ExcluiParametrosEmpresa()
{
    if (modo() != 1)
        return;
    if (MessageBox(s("Deseja apagar os Parâmetros ?"), s("Confirmação !"), TMsgIcone::Pergunta, mbYes | mbNo, mbYes, this)
        != mbYes)
        return;
    try {
        vcl::Transaction tr(IBTransaction.database());
        vcl::Query q(tr, QStringLiteral("delete from fp_parametro_valores where id_empresa = :id_empresa"));
        q.setParam(QStringLiteral("id_empresa"), qint64(iIDEmp));
        q.execute();
        tr.commit();
    } catch (const vcl::DatabaseError& e) {
        ExibeErroGravacao(e.className(), TraduzErroGravacao(e, &IBTransaction.database(), {}), this);
        return;
    }
    MsgInformacao(s("Parametro Apagados."), this);
    // Many nodes may have changed, so the tree is rebuilt instead of correcting a single text.
    MontaArvore();
}

// Loads the report model, gathers the catalogue and the values in one read-only transaction and
// prints. It returns false when the model does not load or the database fails.
bool TfrmParametro::ImprimeRelatorio()
{
    vcl::Report relatorio;
    if (!CarregaModelo(relatorio, QStringLiteral(":/reports/Parametro.json"), this))
        return false;
    try {
        vcl::Transaction tr(GlobalDataModule.IBGeral);
        tr.setReadOnly(true);
        tr.setCommitOnStop(true);
        auto tabela = [&](const QString& sql) {
            vcl::Query q(tr, sql);
            return vcl::ReportTable::fromQuery(q);
        };
        auto grupos = tabela(QStringLiteral("select ID, DESCRICAO from FP_PARAMETRO_GRUPO order by ID"));
        auto subgrupos = tabela(QStringLiteral("select ID, ID_GRUPO, DESCRICAO from FP_PARAMETRO_SUBGRUPO order by ID"));
        auto parametros = tabela(QStringLiteral("select ID, ID_SUBGRUPO, DESCRICAO from FP_PARAMETRO order by ID"));
        // The values of each parameter, two to a line.
        auto valores = std::make_shared<vcl::ReportTable>(
            QStringList{QStringLiteral("ID_PARAMETRO"), QStringLiteral("VALOR1"), QStringLiteral("VALOR2")});
        vcl::Query q(tr, QStringLiteral("select VALOR, DATA from RELATORIO_PARAMETRO_VALORES(:id,:id_empresa)"));
        // The procedure receives 0 for the general configuration, not the null used by the other
        // queries.
        const qint64 idEmpresa = modo() == 1 ? qint64(iIDEmp) : 0;
        for (int r = 0; r < parametros->rowCount(); ++r) {
            const QVariant id = parametros->value(r, 0);
            q.setParam(QStringLiteral("id"), id);
            q.setParam(QStringLiteral("id_empresa"), idEmpresa);
            q.open();
            // True while the last line still has its second column free. It restarts for each
            // parameter, so two parameters never share a line: three dated values give one full
            // line and one with VALOR2 empty.
            bool metade = false;
            while (q.next()) {
                const QString texto = TextoRelatorioParametro(q.asString(QStringLiteral("VALOR")), q.asDate(QStringLiteral("DATA")));
                auto& linhas = valores->rows();
                if (q.isNull(QStringLiteral("DATA"))) {
                    // An undated value takes a whole line, and the next dated one starts another.
                    valores->append({id, texto, QString()});
                    metade = false;
                } else if (metade) {
                    linhas.back()[2] = texto;
                    metade = false;
                } else {
                    valores->append({id, texto, QString()});
                    metade = true;
                }
            }
            q.close();
        }
        relatorio.setVariable(QStringLiteral("id_empresa"), QString::number(idEmpresa));
        relatorio.setDataSource(QStringLiteral("Grupos"), grupos);
        relatorio.setDataSource(QStringLiteral("Subgrupos"), subgrupos);
        relatorio.setDataSource(QStringLiteral("Parametros"), parametros);
        relatorio.setDataSource(QStringLiteral("Valores"), valores);
        return ProcessarImpressao(relatorio, nullptr, true);
    } catch (const vcl::DatabaseError& e) {
        ExibeErroGravacao(e.className(), TraduzErroGravacao(e, &GlobalDataModule.IBGeral, {}), this);
    }
    return false;
}

// Formats one value for the report. An undated value is returned as stored; a dated one gets the
// date in front and its integer part padded, so that amounts line up below each other.
QString TextoRelatorioParametro(const QString& valor, const QDate& data)
{
    if (!data.isValid())
        return valor;
    QString texto = valor;
    const int virgula = int(valor.indexOf(QLatin1Char(',')));
    // "5,00 %" becomes "  5,00 %", with three integer positions. "R$ 12,50" has its comma at 5, so
    // the two characters from position 3 are padded to seven: "R$      12,50". Requiring the comma
    // at 3 or later keeps that count from going negative, which mid() would take as the whole
    // rest. A value without a comma is not padded.
    if (valor.endsWith(QLatin1String(" %")) && virgula >= 0)
        texto = valor.left(virgula).rightJustified(3) + valor.mid(virgula);
    else if (valor.startsWith(QLatin1String("R$")) && virgula >= 3)
        texto = QStringLiteral("R$ ") + valor.mid(3, virgula - 3).trimmed().rightJustified(7) + valor.mid(virgula);
    return data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  ") + texto;
}
