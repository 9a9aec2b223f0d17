#include "lookups/UnitDlgConsulta.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

#include "controls/DBGrid.h"
#include "controls/MaskEdit.h"
#include "core/UnitTrataErros.h"

TfrmDlgConsulta::TfrmDlgConsulta(vcl::Database& banco, Parametros parametros, QWidget* parent)
    : TFormPadrao(parent), m_tr(banco), m_provider(m_tr), m_p(std::move(parametros))
{
    m_tr.setReadOnly(true);
    setWindowTitle(m_p.titulo);
    auto* raiz = new QVBoxLayout(this);

    auto* procura = new QHBoxLayout;
    rbtnCodigo = new QRadioButton(QStringLiteral("&Código"), this);
    rbtnDescricao = new QRadioButton(QStringLiteral("&Descrição"), this);
    edtProcura = new vcl::MaskEdit(this);
    edtProcura->setObjectName(QStringLiteral("edtProcura"));
    edtProcura->setProperty(EnterProprio, true);
    edtProcura->setMaxLength(100);
    procura->addWidget(rbtnCodigo);
    procura->addWidget(rbtnDescricao);
    procura->addWidget(edtProcura, 1);
    raiz->addLayout(procura);

    grdConsulta = new vcl::DBGrid(this);
    grdConsulta->setObjectName(QStringLiteral("grdConsulta"));
    grdConsulta->setDataSet(&tab);
    raiz->addWidget(grdConsulta, 1);

    MontaBotoesOkCancela(raiz, bbtnOk, bbtnCancela);

    (m_p.procuraDescricao ? rbtnDescricao : rbtnCodigo)->setChecked(true);
    edtProcura->setText(m_p.textoInicial);

    edtProcura->installEventFilter(this);
    grdConsulta->installEventFilter(this);
    connect(edtProcura, &QLineEdit::textChanged, this, Protegido(this, [this] { Pesquisa(); }));
    connect(rbtnCodigo, &QRadioButton::toggled, this, Protegido(this, [this](bool on) {
        if (on)
            Pesquisa();
    }));
    connect(rbtnDescricao, &QRadioButton::toggled, this, Protegido(this, [this](bool on) {
        if (on)
            Pesquisa();
    }));
    connect(grdConsulta, &QAbstractItemView::doubleClicked, this, Protegido(this, [this] { Escolhe(); }));
    connect(bbtnOk, &QPushButton::clicked, this, Protegido(this, [this] { Escolhe(); }));
    connect(bbtnCancela, &QPushButton::clicked, this, [this] { reject(); });
    resize(560, 380);
}

TfrmDlgConsulta::~TfrmDlgConsulta()
{
    tab.close();
}

void TfrmDlgConsulta::FormShow()
{
    Pesquisa();
    edtProcura->setFocus();
}

void TfrmDlgConsulta::Pesquisa()
{
    const QString texto = edtProcura->text().trimmed();
    // a word no code begins with is looked for among the descriptions, as the clerk meant it
    const auto palavraSemCodigo = [&] {
        if (rbtnCodigo->isChecked() && tab.isEmpty() && std::any_of(texto.begin(), texto.end(), [](QChar c) { return c.isLetter(); })) {
            rbtnDescricao->setChecked(true);
            return true;
        }
        return false;
    };
    if (m_p.linhas) {
        m_p.linhas(tab, texto, rbtnCodigo->isChecked());
        if (palavraSemCodigo())
            return;
        ajustaColunas();
        if (!tab.isEmpty())
            tab.first();
        return;
    }
    QStringList condicoes = m_p.condicoes;
    QVariantMap valores = m_p.valores;
    if (!texto.isEmpty()) {
        // Codes by their beginning, descriptions by any part ignoring case and accents (PT_BR),
        // as the list searches do.
        if (rbtnCodigo->isChecked()) {
            QString porCodigo = m_p.colunaCodigo + QStringLiteral(" STARTING WITH CAST(:CONSULTA_PROCURA AS VARCHAR(100))");
            // "1" finds "00001": codes are stored filled to their width, the clerk types the number.
            const QStringList formas = m_p.formasDoCodigo ? m_p.formasDoCodigo(texto) : QStringList();
            QStringList nomes;
            for (int i = 0; i < formas.size(); ++i) {
                // as the prefix, cast: a form longer than the column matches nothing, never fails
                nomes << QStringLiteral("CAST(:CONSULTA_FORMA%1 AS VARCHAR(100))").arg(i);
                valores.insert(QStringLiteral("CONSULTA_FORMA%1").arg(i), formas[i]);
            }
            if (!nomes.isEmpty())
                porCodigo = u'(' + porCodigo + QStringLiteral(" OR ") + m_p.colunaCodigo + QStringLiteral(" IN (")
                            + nomes.join(QStringLiteral(", ")) + QStringLiteral("))");
            condicoes << porCodigo;
        } else
            condicoes << m_p.colunaDescricao
                             + QStringLiteral(" COLLATE PT_BR CONTAINING CAST(:CONSULTA_PROCURA AS VARCHAR(100))");
        valores.insert(QStringLiteral("CONSULTA_PROCURA"), texto);
    }
    QString sql = m_p.selectBase;
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ")
           + (rbtnCodigo->isChecked() ? m_p.colunaCodigo : m_p.colunaDescricao);
    m_provider.setSelectSql(sql);
    try {
        m_provider.open(tab, valores);
    } catch (const vcl::EncodingError&) {
        // A character no row can hold: nothing matches.
        if (tab.isActive())
            tab.emptyDataSet();
        return;
    }
    if (palavraSemCodigo())
        return;
    ajustaColunas();
    if (!tab.isEmpty())
        tab.first();
}

void TfrmDlgConsulta::ajustaColunas()
{
    const QStringList grade = m_p.colunasGrade.isEmpty() ? QStringList{m_p.colunaCodigo, m_p.colunaDescricao}
                                                         : m_p.colunasGrade;
    for (int i = 0; i < tab.fieldCount(); ++i) {
        vcl::Field& f = tab.field(i);
        int achada = -1;
        for (int g = 0; g < grade.size(); ++g)
            if (grade[g].compare(f.name(), Qt::CaseInsensitive) == 0)
                achada = g;
        f.setVisible(achada >= 0);
        if (achada >= 0 && achada < m_p.titulosGrade.size())
            f.setDisplayLabel(m_p.titulosGrade[achada]);
    }
}

void TfrmDlgConsulta::Escolhe()
{
    if (!tab.isActive() || tab.isEmpty() || tab.recNo() < 0)
        return;
    m_escolhida.clear();
    for (int i = 0; i < tab.fieldCount(); ++i)
        m_escolhida.insert(tab.field(i).name().toUpper(), tab.field(i).value());
    accept();
}

bool TfrmDlgConsulta::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(event);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        if (enter && (watched == edtProcura || watched == grdConsulta)) {
            Escolhe();
            return true;
        }
        // Arrows in the search edit move through the list without leaving the edit.
        if (watched == edtProcura && (tecla->key() == Qt::Key_Down || tecla->key() == Qt::Key_Up)) {
            if (tab.isActive() && !tab.isEmpty()) {
                if (tecla->key() == Qt::Key_Down)
                    tab.next();
                else
                    tab.prior();
            }
            return true;
        }
    }
    return TFormPadrao::eventFilter(watched, event);
}
