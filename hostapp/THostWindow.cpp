#include "THostWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

#include "Mensagens.h"
#include "MolduraDaJanela.h"
#include "core/GlobalDataModule.h"
#include "core/Texto.h"
#include "forms/UnitFormFuncionario.h"
#include "registry/ClassRegistry.h"
#include "registry/NomesDoFormulario.h"

namespace {
const QString kChaveRecentes = QStringLiteral("Host/Recentes");
const QString kGeometria = QStringLiteral("Host/Geometria");
const QString kEmpresas = QStringLiteral("TfrmEmpresasCon");
constexpr int kMaxRecentes = 8;
constexpr int kClasse = Qt::UserRole;         // the registered name behind an entry
constexpr int kRecentes = Qt::UserRole + 1;   // marks the group of the last forms opened
constexpr int kTag = Qt::UserRole + 2;        // the kind the entry opens its class with
constexpr int kCaption = Qt::UserRole + 3;    // the entry's caption as compared, without its complement
constexpr int kTitulo = Qt::UserRole + 4;     // the title its form shows, as compared, when registered
constexpr int kOrdem = Qt::UserRole + 5;      // its place in the list as built
constexpr int kNomes = Qt::UserRole + 6;      // the everyday names of its paper, as compared

// Where the forms of a group sit in the list: the registers under "Cadastros", the rest apart.
QStringList caminhoDoGrupo(TGrupoFormulario grupo)
{
    switch (grupo) {
    case TGrupoFormulario::Empresas:
        return {QStringLiteral("Cadastros"), QStringLiteral("Empresas e tabelas")};
    case TGrupoFormulario::Folha:
        return {QStringLiteral("Cadastros"), QStringLiteral("Configuração da folha")};
    case TGrupoFormulario::Funcionarios:
        return {QStringLiteral("Cadastros"), QStringLiteral("Funcionários")};
    case TGrupoFormulario::Calculo:
        return {QStringLiteral("Cálculo")};
    case TGrupoFormulario::Relatorios:
        return {QStringLiteral("Relatórios")};
    case TGrupoFormulario::Documentos:
        return {QStringLiteral("Documentos")};
    case TGrupoFormulario::Arquivos:
        return {QStringLiteral("Arquivos")};
    }
    return {};
}

constexpr TGrupoFormulario kGrupos[] = {TGrupoFormulario::Empresas,  TGrupoFormulario::Folha,
                                        TGrupoFormulario::Funcionarios, TGrupoFormulario::Calculo,
                                        TGrupoFormulario::Relatorios, TGrupoFormulario::Documentos,
                                        TGrupoFormulario::Arquivos};

// A caption as the filter compares it: "Férias" and "ferias" alike; "S.E.F.I.P." and "sefip" (the
// dots of an abbreviation spelled letter by letter go, those ending a shortened word part it:
// "Cód.Automáticos", "Cad. Condução"); "R.A.I.S.  2010" and "rais 2010"; "décimo terceiro" and
// "decimo" read as the "13" the captions write.
QString comparavel(const QString& texto)
{
    const QString t = vcl::SemAcentos(texto).toCaseFolded();
    QString r;
    r.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] != u'.') {
            r += t[i];
            continue;
        }
        const bool letraSo = i > 0 && t[i - 1].isLetterOrNumber() && (i == 1 || !t[i - 2].isLetterOrNumber());
        if (!letraSo)
            r += u' ';
    }
    static const QRegularExpression decimo(QStringLiteral("\\bdecimo( terceiro)?\\b"));
    return r.simplified().replace(decimo, QStringLiteral("13"));
}

// The words of a text as compared: "Lançamento: 13º Salário" is "lancamento", "13", "salario".
QStringList palavrasDe(const QString& comparado)
{
    static const QRegularExpression separa(QStringLiteral("[^a-z0-9]+"));
    return comparado.split(separa, Qt::SkipEmptyParts);
}

// The word and, when it reads as a plural, its singulars ("holerites" holerite, "rescisoes" rescisao,
// "guias" guia, "mensais" mensal); a short word is only itself ("gps", "rais").
QStringList singulares(const QString& palavra)
{
    QStringList r{palavra};
    if (palavra.size() < 5)
        return r;
    static const std::pair<const char16_t*, const char16_t*> finais[] = {
        {u"oes", u"ao"}, {u"aes", u"ao"}, {u"ais", u"al"}, {u"eis", u"el"}, {u"ns", u"m"}, {u"es", u""}, {u"s", u""}};
    for (const auto& [plural, singular] : finais)
        if (palavra.endsWith(QStringView(plural)))
            r << palavra.chopped(QStringView(plural).size()) + QString::fromUtf16(singular);
    return r;
}

// A text holds the word typed as it writes it, or in the plural: "responsavel" is in "Sócios,
// Contadores e Responsáveis" as "holerite" is in "Holerites".
bool contem(const QString& texto, const QString& palavra)
{
    if (texto.contains(palavra))
        return true;
    const QStringList suas = palavrasDe(texto);
    return std::any_of(suas.begin(), suas.end(), [&](const QString& sua) {
        const QStringList formas = singulares(sua);
        return std::any_of(formas.begin() + 1, formas.end(), [&](const QString& f) { return f.contains(palavra); });
    });
}

// A word of a caption is the word typed in the singular or the plural ("empresa", "Empresas").
bool mesmaPalavra(const QString& sua, const QString& digitada)
{
    const QStringList a = singulares(sua), b = singulares(digitada);
    return std::any_of(a.begin(), a.end(), [&](const QString& x) { return b.contains(x); });
}

bool mesmasPalavras(const QStringList& suas, const QStringList& digitadas)
{
    return suas.size() == digitadas.size() && std::equal(suas.begin(), suas.end(), digitadas.begin(), mesmaPalavra);
}

// What a caption names once the kind of form it starts with is left out: "Cadastro de Empresas"
// names the companies, "Cálculo de Rescisão" the termination.
QStringList nomeSemEspecie(const QStringList& palavras)
{
    static const QList<QStringList> especies{{QStringLiteral("cadastro"), QStringLiteral("de")},
                                             {QStringLiteral("cadastro"), QStringLiteral("do")},
                                             {QStringLiteral("cadastro"), QStringLiteral("da")},
                                             {QStringLiteral("consulta"), QStringLiteral("de")},
                                             {QStringLiteral("relatorio"), QStringLiteral("de")},
                                             {QStringLiteral("relatorio")},
                                             {QStringLiteral("calculo"), QStringLiteral("de")}};
    for (const QStringList& especie : especies)
        if (palavras.size() > especie.size() && palavras.mid(0, especie.size()) == especie)
            return palavras.mid(especie.size());
    return palavras;
}

// How well an entry answers the words typed, the smaller the better: its caption, title or an
// everyday name of its paper is what was typed; what it names is; every word typed is a word of
// it, then starts one, the earlier the better. Of those alike a report comes after the other forms
// ("grrf" is the file the clerk sends), a register's list before its other forms, and the text
// saying least beyond the words first ("gps" is "GPS Folha", "guia" its "Guia da Previdência
// Social"); the list's order settles the rest.
struct Nota {
    int grau = 0;
    int posicao = 0;
    bool relatorio = false;
    bool naoLista = false;
    qsizetype tamanho = 0;
    int ordem = 0;
    bool operator<(const Nota& o) const
    {
        return std::tie(grau, posicao, relatorio, naoLista, tamanho, ordem)
            < std::tie(o.grau, o.posicao, o.relatorio, o.naoLista, o.tamanho, o.ordem);
    }
};

// Where each word typed is a word of the caption's (whole, or its start): the place of the first,
// or -1 when some word typed is none.
int ondeEstao(const QStringList& suas, const QStringList& digitadas, bool inteira)
{
    int primeira = -1;
    for (const QString& p : digitadas) {
        const auto onde = std::find_if(suas.begin(), suas.end(), [&](const QString& s) {
            return inteira ? mesmaPalavra(s, p) : s.startsWith(p);
        });
        if (onde == suas.end())
            return -1;
        if (primeira < 0)
            primeira = int(onde - suas.begin());
    }
    return primeira;
}

// textos: the caption, then the title and the everyday names the form is known by; the one that
// answers best is the one the entry is measured by.
Nota notaDe(const QStringList& textos, const QStringList& digitadas)
{
    Nota nota;
    const auto algum = [&](auto&& atende) {
        const auto t = std::find_if(textos.begin(), textos.end(), atende);
        if (t == textos.end())
            return false;
        nota.tamanho = t->size();
        return true;
    };
    if (algum([&](const QString& t) { return mesmasPalavras(palavrasDe(t), digitadas); }))
        return nota;
    nota.grau = 1;
    if (algum([&](const QString& t) { return mesmasPalavras(nomeSemEspecie(palavrasDe(t)), digitadas); }))
        return nota;
    for (const bool inteira : {true, false}) {
        ++nota.grau;
        if (algum([&](const QString& t) { return (nota.posicao = ondeEstao(palavrasDe(t), digitadas, inteira)) >= 0; }))
            return nota;
    }
    nota.grau = 4;
    nota.posicao = 0;
    nota.tamanho = textos.front().size();
    return nota;
}

QTreeWidgetItem* novoGrupo(const QString& texto)
{
    auto* item = new QTreeWidgetItem({texto});
    QFont fonte = item->font(0);
    fonte.setBold(true);
    item->setFont(0, fonte);
    return item;
}

// The list and the edit form of one register share their caption: the list (...Con) keeps it, the
// others (the edit form, its dialog, and one person's list beside the company's) say what they
// open, so the clerk tells them apart and the list comes first.
QString complemento(const QString& className)
{
    if (className.endsWith(QLatin1String("Cad")))
        return QStringLiteral(" (inclusão)");
    if (className.endsWith(QLatin1String("DlgAux")))
        return QStringLiteral(" (diálogo)");
    return {};
}

// One entry of the list: a registered class, or one kind of a class opened in several kinds.
struct Entrada {
    QString classe;
    int tag = 0;
    QString caption;
    QString titulo;
    QStringList nomes;
    // What the recent forms keep: the class, and the kind after a colon.
    QString chave() const { return tag ? classe + QLatin1Char(':') + QString::number(tag) : classe; }
};

QList<Entrada> entradasRegistradas()
{
    QList<Entrada> entradas;
    for (const QString& name : RegisteredClasses()) {
        const QList<TEntradaClasse> tipos = EntriesOfClass(name);
        if (tipos.isEmpty())
            entradas.append({name, 0, CaptionOfClass(name), TitleOfClass(name), NamesOfClass(name)});
        for (const TEntradaClasse& t : tipos)
            entradas.append({name, t.tag, t.caption, {}, {}});
    }
    return entradas;
}

// The text of each entry: its caption, with the complement where another form of its group has
// the same caption.
QHash<QString, QString> textosDasEntradas(const QList<Entrada>& entradas)
{
    auto chave = [](const Entrada& e) {
        return QString::number(int(GroupOfClass(e.classe))) + QLatin1Char('|') + comparavel(e.caption);
    };
    QHash<QString, int> vezes;
    QSet<QString> classes;
    for (const Entrada& e : entradas) {
        ++vezes[chave(e)];
        classes.insert(chave(e) + QLatin1Char('|') + e.classe);
    }
    // one person's list beside the register's list of the company (...FuncionarioCon beside ...Con)
    static const QLatin1String umaPessoa("FuncionarioCon");
    const auto deUmaPessoa = [&](const Entrada& e) {
        return e.classe.endsWith(umaPessoa)
               && classes.contains(chave(e) + QLatin1Char('|') + e.classe.chopped(umaPessoa.size()) + QStringLiteral("Con"));
    };
    QHash<QString, QString> textos;
    for (const Entrada& e : entradas)
        textos.insert(e.chave(), e.caption + (vezes.value(chave(e)) <= 1 ? QString()
                                              : deUmaPessoa(e)     ? QStringLiteral(" (do funcionário)")
                                                                   : complemento(e.classe)));
    return textos;
}

QTreeWidgetItem* novaEntrada(QTreeWidgetItem* grupo, const Entrada& e, const QString& texto)
{
    auto* item = new QTreeWidgetItem(grupo, {texto});
    item->setToolTip(0, e.classe);
    item->setData(0, kClasse, e.classe);
    item->setData(0, kTag, e.tag);
    item->setData(0, kCaption, comparavel(e.caption));
    item->setData(0, kTitulo, comparavel(e.titulo));
    QStringList nomes;
    for (const QString& nome : e.nomes)
        nomes << comparavel(nome);
    item->setData(0, kNomes, nomes);
    return item;
}

bool ehEntrada(const QTreeWidgetItem* item) { return item->data(0, kClasse).isValid(); }

// What an entry is compared by: its caption, then its form's title and the everyday names of its
// paper.
QStringList textosDe(const QTreeWidgetItem* item)
{
    QStringList textos{item->data(0, kCaption).toString()};
    if (const QString titulo = item->data(0, kTitulo).toString(); !titulo.isEmpty())
        textos << titulo;
    return textos + item->data(0, kNomes).toStringList();
}

// An entry is shown when its text, its form's title or one of its everyday names holds every word
// typed (formas: each word's forms, see formasProcuradas).
bool responde(const QTreeWidgetItem* item, const QList<QStringList>& formas)
{
    QStringList textos = textosDe(item);
    textos.front() = comparavel(item->text(0));
    return std::any_of(textos.begin(), textos.end(), [&](const QString& t) {
        return std::all_of(formas.begin(), formas.end(), [&](const QStringList& f) {
            return std::any_of(f.begin(), f.end(), [&](const QString& p) { return contem(t, p); });
        });
    });
}

// Each word typed as the list looks for it: itself where some entry holds it; a plural no entry
// holds, by its singulars too ("holerites" finds the "Holerite" of the payslip, while "etiquetas"
// keeps to the entries that write it so).
QList<QStringList> formasProcuradas(const QTreeWidget* arvore, const QStringList& palavras)
{
    QList<QStringList> formas;
    for (const QString& p : palavras) {
        bool achada = false;
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(arvore)); *it && !achada; ++it) {
            if (!ehEntrada(*it))
                continue;
            QStringList textos = textosDe(*it);
            textos.front() = comparavel((*it)->text(0));
            achada = std::any_of(textos.begin(), textos.end(), [&](const QString& t) { return contem(t, p); });
        }
        formas << (achada ? QStringList{p} : singulares(p));
    }
    return formas;
}

bool ehRecente(const QTreeWidgetItem* item) { return item->parent() && item->parent()->data(0, kRecentes).toBool(); }

// The group's entries and groups in the list's order, but the one on `caminho` (an entry and the
// groups holding it) first, and so on down to that entry.
void ordena(QTreeWidgetItem* grupo, const QSet<const QTreeWidgetItem*>& caminho)
{
    QList<QTreeWidgetItem*> filhos = grupo->takeChildren();
    std::stable_sort(filhos.begin(), filhos.end(), [&](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return std::pair(!caminho.contains(a), a->data(0, kOrdem).toInt())
            < std::pair(!caminho.contains(b), b->data(0, kOrdem).toInt());
    });
    grupo->addChildren(filhos);
    for (QTreeWidgetItem* filho : filhos)
        if (!ehEntrada(filho))
            ordena(filho, caminho);
}

void apagaVazios(QTreeWidgetItem* grupo)
{
    for (int i = grupo->childCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* filho = grupo->child(i);
        if (ehEntrada(filho))
            continue;
        apagaVazios(filho);
        if (filho->childCount() == 0)
            delete filho;
    }
}

// True when some entry below (or the item itself) holds every word. With no word typed, the groups
// show as at the start: the recent forms open, the others closed under their headings, so the
// whole of the list fits the window; with words, every group holding a match opens.
bool filtraItem(QTreeWidgetItem* item, const QList<QStringList>& palavras)
{
    bool visivel = false;
    if (ehEntrada(item)) {
        visivel = responde(item, palavras);
    } else {
        bool temEntradas = false;
        for (int i = 0; i < item->childCount(); ++i) {
            visivel = filtraItem(item->child(i), palavras) || visivel;
            temEntradas = temEntradas || ehEntrada(item->child(i));
        }
        if (!palavras.isEmpty())
            item->setExpanded(visivel);
        else
            item->setExpanded(!temEntradas || item->data(0, kRecentes).toBool());
    }
    item->setHidden(!visivel);
    return visivel;
}
}  // namespace

bool AbreFormulario(const QString& className, QWidget* parent, int tag)
{
    QWidget* form = CreateRegisteredForm(className, parent, tag);
    if (!form) {
        MsgErro(QStringLiteral("Formulário não registrado: %1").arg(className));
        return false;
    }
    form->setAttribute(Qt::WA_DeleteOnClose);
    // a form of one insured person gets the person the user picks; picking none, it refuses itself
    PedeFuncionarioParaFormulario(form);
    if (parent)
        form->setWindowFlag(Qt::Window);
    form->show();
    return true;
}

THostWindow::THostWindow(QWidget* parent)
    : QMainWindow(parent), m_filtro(new QLineEdit(this)), m_tree(new QTreeWidget(this)), m_empresas(new QComboBox(this))
{
    QToolBar* barra = addToolBar(QStringLiteral("Empresa"));
    barra->setMovable(false);
    barra->addWidget(new QLabel(QStringLiteral("Empresa: "), barra));
    m_empresas->setObjectName(QStringLiteral("cbEmpresa"));
    m_empresas->setMinimumContentsLength(40);
    m_empresas->setPlaceholderText(QStringLiteral("Nenhuma empresa cadastrada"));
    barra->addWidget(m_empresas);
    connect(m_empresas, &QComboBox::activated, this, [this](int i) {
        SetEmpresaAtual(m_empresas->itemData(i).toLongLong(), m_empresas->itemData(i, Qt::UserRole + 1).toString(),
                        m_empresas->itemData(i, Qt::UserRole + 2).toString());
        RegistroUsuario()->setValue(QStringLiteral("Host/Empresa"), sCodEmp);
    });
    if (IsClassRegistered(kEmpresas)) {
        auto* lista = new QToolButton(barra);
        lista->setObjectName(QStringLiteral("btnEmpresas"));
        lista->setText(CaptionOfClass(kEmpresas));
        lista->setToolTip(kEmpresas);
        connect(lista, &QToolButton::clicked, this, [this] { abre(kEmpresas); });
        barra->addWidget(lista);
    }
    carregaEmpresas();
    setWindowTitle(ApplicationTitle());

    auto* central = new QWidget(this);
    auto* coluna = new QVBoxLayout(central);
    auto* linha = new QHBoxLayout;
    auto* rotulo = new QLabel(QStringLiteral("&Procurar:"), central);
    rotulo->setBuddy(m_filtro);
    m_filtro->setObjectName(QStringLiteral("edtFiltro"));
    m_filtro->setPlaceholderText(QStringLiteral("parte do nome do formulário; Enter abre o primeiro"));
    m_filtro->setClearButtonEnabled(true);
    linha->addWidget(rotulo);
    linha->addWidget(m_filtro);
    coluna->addLayout(linha);
    m_tree->setObjectName(QStringLiteral("tvFormularios"));
    m_tree->setHeaderHidden(true);
    coluna->addWidget(m_tree);
    setCentralWidget(central);
    connect(m_filtro, &QLineEdit::textChanged, this, &THostWindow::filtra);
    // Enter opens the entry the list marks
    connect(m_filtro, &QLineEdit::returnPressed, this, [this] {
        QTreeWidgetItem* atual = m_tree->currentItem();
        openItem(atual && !atual->isHidden() && ehEntrada(atual) ? atual : escolhido());
    });
    connect(m_tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { openItem(item); });
    statusBar()->showMessage(GlobalDataModule.IBGeral.params().database);
    refresh();
    setFocusProxy(m_filtro);
    m_filtro->setFocus();

    // First start: the whole of a 1024x768 screen, or that much of a larger one; the size is set
    // as well, since without a window manager nobody maximizes.
    if (!restoreGeometry(RegistroUsuario()->value(kGeometria).toByteArray())) {
        const QRect tela = screen()->availableGeometry();
        resize(QSize(1024, 768).boundedTo(tela.size()));
        move(tela.center() - rect().center());
        if (tela.width() <= 1024 || tela.height() <= 768)
            setWindowState(Qt::WindowMaximized);
    } else if (!isMaximized() && !isFullScreen()) {
        // Never smaller than what the layout asks for, whatever was kept.
        resize(size().expandedTo(sizeHint()));
        cabeNaTela(margensConhecidas());
    }
}

void THostWindow::cabeNaTela(const QMargins& moldura)
{
    // A place kept on a larger screen (or one since gone) is restored as it was: the window then
    // opens partly off the screen it lands on. The whole of it, frame included, goes onto that
    // screen, at the size kept where it fits.
    const QRect tela = screen()->availableGeometry();
    const QSize margens(moldura.left() + moldura.right(), moldura.top() + moldura.bottom());
    const QSize cabe = size().boundedTo(tela.size() - margens);
    // Placed by its inside: before the window is shown the platform takes a place as the inside's,
    // whatever it knows of the frame, and the manager frames it around that place.
    const QPoint recuo(moldura.left(), moldura.top());
    const QPoint canto = geometry().topLeft() - recuo;
    const QSize fora = cabe + margens;
    const int x = std::clamp(canto.x(), tela.left(), std::max(tela.left(), tela.right() + 1 - fora.width()));
    const int y = std::clamp(canto.y(), tela.top(), std::max(tela.top(), tela.bottom() + 1 - fora.height()));
    const QRect lugar(QPoint(x, y) + recuo, cabe);
    if (lugar != geometry())
        setGeometry(lugar);
}

void THostWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_geometriaMostrada.isEmpty()) {
        // Not yet mapped: under X11 a window manager's frame is known only once asked for, and
        // without it a window as large as the screen ends under its bottom edge.
        if (!isMaximized() && !isFullScreen())
            cabeNaTela(MargensDaMoldura(this).value_or(margensConhecidas()));
        m_geometriaMostrada = saveGeometry();
    }
}

QMargins THostWindow::margensConhecidas() const
{
    const QRect fora = frameGeometry();
    const QRect dentro = geometry();
    return QMargins(dentro.left() - fora.left(), dentro.top() - fora.top(), fora.right() - dentro.right(),
                    fora.bottom() - dentro.bottom());
}

void THostWindow::refresh()
{
    m_tree->clear();
    QHash<TGrupoFormulario, QTreeWidgetItem*> grupos;
    QHash<QString, QTreeWidgetItem*> porNome;
    for (TGrupoFormulario g : kGrupos) {
        QTreeWidgetItem* pai = nullptr;
        for (const QString& nome : caminhoDoGrupo(g)) {
            QTreeWidgetItem*& item = porNome[nome];
            if (!item) {
                item = novoGrupo(nome);
                if (pai)
                    pai->addChild(item);
                else
                    m_tree->addTopLevelItem(item);
            }
            pai = item;
        }
        grupos.insert(g, pai);
    }

    QList<Entrada> entradas = entradasRegistradas();
    const QHash<QString, QString> textos = textosDasEntradas(entradas);
    std::stable_sort(entradas.begin(), entradas.end(), [&](const Entrada& a, const Entrada& b) {
        return comparavel(textos.value(a.chave())) < comparavel(textos.value(b.chave()));
    });
    QHash<QString, Entrada> porChave;
    for (const Entrada& e : entradas) {
        novaEntrada(grupos.value(GroupOfClass(e.classe)), e, textos.value(e.chave()));
        porChave.insert(e.chave(), e);
    }

    QTreeWidgetItem* recentes = novoGrupo(QStringLiteral("Recentes"));
    recentes->setData(0, kRecentes, true);
    for (const QString& chave : RegistroUsuario()->value(kChaveRecentes).toStringList())
        if (porChave.contains(chave))
            novaEntrada(recentes, porChave.value(chave), textos.value(chave));
    m_tree->insertTopLevelItem(0, recentes);

    apagaVazios(m_tree->invisibleRootItem());
    int ordem = 0;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        (*it)->setData(0, kOrdem, ordem++);
    filtra();
}

void THostWindow::filtra()
{
    const QStringList palavras = comparavel(m_filtro->text()).split(u' ', Qt::SkipEmptyParts);
    // The entry Enter opens goes first, with its groups: the mark is on the first row shown.
    QTreeWidgetItem* item = escolhido();
    QSet<const QTreeWidgetItem*> caminho;
    for (const QTreeWidgetItem* i = item; i; i = i->parent())
        caminho.insert(i);
    ordena(m_tree->invisibleRootItem(), caminho);
    const QList<QStringList> formas = formasProcuradas(m_tree, palavras);
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        filtraItem(m_tree->topLevelItem(i), formas);
    if (item) {
        m_tree->setCurrentItem(item);
        m_tree->scrollToItem(item);
    }
}

QTreeWidgetItem* THostWindow::escolhido() const
{
    // The recent forms are listed again in their groups: what Enter opens never depends on which
    // was opened last.
    const QString digitado = comparavel(m_filtro->text());
    const QStringList palavras = digitado.split(u' ', Qt::SkipEmptyParts);
    if (palavras.isEmpty())
        return nullptr;
    const QStringList digitadas = palavrasDe(digitado);
    const QList<QStringList> formas = formasProcuradas(m_tree, palavras);
    QTreeWidgetItem* melhor = nullptr;
    Nota melhorNota;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        QTreeWidgetItem* item = *it;
        if (!ehEntrada(item) || ehRecente(item) || !responde(item, formas))
            continue;
        const QString classe = item->data(0, kClasse).toString();
        Nota nota = notaDe(textosDe(item), digitadas);
        nota.relatorio = GroupOfClass(classe) == TGrupoFormulario::Relatorios;
        nota.naoLista = !classe.endsWith(QLatin1String("Con"));
        nota.ordem = item->data(0, kOrdem).toInt();
        if (!melhor || nota < melhorNota) {
            melhor = item;
            melhorNota = nota;
        }
    }
    return melhor;
}

void THostWindow::carregaEmpresas()
{
    QList<TEmpresaResumo> empresas;
    try {
        empresas = ListaEmpresas();
    } catch (const vcl::DatabaseError& e) {
        MsgErro(e.message(), this);
    }
    const QString atual = sCodEmp.isEmpty() ? RegistroUsuario()->value(QStringLiteral("Host/Empresa")).toString()
                                            : sCodEmp;
    m_empresas->clear();
    m_empresas->setEnabled(!empresas.isEmpty());
    int escolhida = empresas.isEmpty() ? -1 : 0;
    for (const TEmpresaResumo& e : empresas) {
        m_empresas->addItem(e.codigo + QStringLiteral(" - ") + e.nome, e.id);
        const int i = m_empresas->count() - 1;
        m_empresas->setItemData(i, e.codigo, Qt::UserRole + 1);
        m_empresas->setItemData(i, e.nome, Qt::UserRole + 2);
        if (e.codigo == atual)
            escolhida = i;
    }
    if (escolhida < 0) {
        SetEmpresaAtual(0, {}, {});
        return;
    }
    m_empresas->setCurrentIndex(escolhida);
    emit m_empresas->activated(escolhida);
}

void THostWindow::changeEvent(QEvent* event)
{
    // Companies registered in a form show up when the user comes back to the host.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        carregaEmpresas();
    QMainWindow::changeEvent(event);
}

void THostWindow::closeEvent(QCloseEvent* event)
{
    const QByteArray geometria = saveGeometry();
    if (geometria != m_geometriaMostrada)
        RegistroUsuario()->setValue(kGeometria, geometria);
    QMainWindow::closeEvent(event);
}

void THostWindow::openItem(QTreeWidgetItem* item)
{
    if (item && ehEntrada(item))
        abre(item->data(0, kClasse).toString(), item->data(0, kTag).toInt());
}

void THostWindow::abre(const QString& className, int tag)
{
    if (!AbreFormulario(className, this, tag))
        return;
    const QString chave = Entrada{className, tag, {}, {}, {}}.chave();
    QStringList recentes = RegistroUsuario()->value(kChaveRecentes).toStringList();
    recentes.removeAll(chave);
    recentes.prepend(chave);
    RegistroUsuario()->setValue(kChaveRecentes, recentes.mid(0, kMaxRecentes));
    // The entry that asked may be the one the list is rebuilt without: rebuild after its signal.
    QMetaObject::invokeMethod(this, &THostWindow::refresh, Qt::QueuedConnection);
}
