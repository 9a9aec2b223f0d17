// The photo capture dialog and the photo of a person on the insured-person form: the initial 4:3
// selection, rotations and their undo, the clipboard, scanners found through SANE, and the photo
// written into the person's row as JPEG.
#include "support/Cadastros.h"
#include "support/FormTest.h"
#include "regpak/employees/ConfiguracaoSane.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <sys/stat.h>

#include "controls/DBControls.h"
#include "core/GlobalDataModule.h"
#include "employees/UnitCapturaImagem.h"
#include "employees/UnitFuncionarioCad.h"
#include "employees/UnitGrupoFoto.h"
#include "employees/UnitScanner.h"
#include "registry/ClassRegistry.h"
#include "support/FormNaTela.h"
#include "support/processo/ProcessoDeTeste.h"

using namespace testsupport;

namespace {

// A picture whose top-left quarter is red, the rest blue: orientation shows after a turn.
QImage figura(int largura, int altura)
{
    QImage img(largura, altura, QImage::Format_RGB32);
    img.fill(Qt::blue);
    // A quarter of each side is painted: a picture of 40 by 20 gets a red block of 10 by 5 pixels.
    // The single-pixel checks below depend on this block covering the corner.
    for (int y = 0; y < altura / 4; ++y)
        for (int x = 0; x < largura / 4; ++x)
            img.setPixel(x, y, qRgb(255, 0, 0));
    return img;
}

// Loose limits instead of an exact colour, so a small shift in the channels still counts as red.
bool vermelho(QRgb c) { return qRed(c) > 200 && qBlue(c) < 60; }

class CapturaImagem : public FormTest {
protected:
    // The dialog as the forms show it (sized, on screen), with the scanners of the configuration.
    std::unique_ptr<TfrmCapturaImagem> mostra(const QImage& inicial = {})
    {
        // The picture is set before the dialog is shown, and a null one is not set at all, so the
        // dialog then starts empty. The caller owns the dialog, which goes away at the end of the
        // caller's scope.
        auto d = std::make_unique<TfrmCapturaImagem>();
        if (!inicial.isNull())
            d->DefineImagem(inicial);
        d->show();
        // Lets Qt handle the pending show and layout events, so that the view has its real size
        // when a test measures it.
        QApplication::processEvents();
        return d;
    }

    // The configuration folder is shared by the whole process. Writing it anew for each test,
    // before any dialog exists, keeps the devices of one test out of the next.
    ConfiguracaoSane semScanner{0};
};

TEST_F(CapturaImagem, theInitialSelectionIsTheLargest4By3RectangleAtTheTopLeftCorner)
{
    struct Caso {
        QSize imagem;
        QRect selecao;
    };
    // The expected width is the shorter side of the picture and the height is three quarters of
    // that. For 1000 by 800 this gives 800 and 800 * 3 / 4 = 600; for 300 by 700 it gives 300 and
    // 225.
    const std::vector<Caso> casos = {{{1000, 800}, {0, 0, 800, 600}},
                                     {{600, 600}, {0, 0, 600, 450}},
                                     {{300, 700}, {0, 0, 300, 225}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.imagem.width());
        auto d = mostra(figura(c.imagem.width(), c.imagem.height()));
        EXPECT_EQ(d->ImageEnView->selecao(), c.selecao);
        // The whole picture fits the view, and the zoom slider shows the zoom.
        const QSize area = d->scrImagem->viewport()->size();
        // The zoom is a percentage, and the extra pixel allows for rounding.
        EXPECT_LE(d->ImageEnView->imagem().width() * d->ImageEnView->zoom() / 100, area.width() + 1);
        EXPECT_LE(d->ImageEnView->imagem().height() * d->ImageEnView->zoom() / 100, area.height() + 1);
        // The slider holds whole numbers, so the zoom is rounded before the two are compared.
        EXPECT_EQ(d->tbZoom->value(), qRound(d->ImageEnView->zoom()));
        EXPECT_EQ(d->Selecao().size(), c.selecao.size());
    }
}

TEST_F(CapturaImagem, fourTurnsAreUndoneThreeTimesAtMost)
{
    auto d = mostra(figura(40, 20));
    for (int i = 0; i < 4; ++i)
        d->btnGirar->click();
    EXPECT_EQ(d->ImageEnView->imagem().size(), QSize(40, 20));
    // Only three steps are kept, so the fourth turn pushes out the picture as it was before the
    // first.
    EXPECT_EQ(d->PassosGuardados(), 3);

    // The sizes after each undo: the third turn, the second, the first, and the first again,
    // because the fourth click finds nothing left to undo.
    const std::vector<QSize> depois = {{20, 40}, {40, 20}, {20, 40}, {20, 40}};
    for (const QSize& s : depois) {
        d->btnDesfazer->click();
        EXPECT_EQ(d->ImageEnView->imagem().size(), s);
    }
    EXPECT_EQ(d->PassosGuardados(), 0);
    // Back to the first turn: the red corner went from top-left to top-right.
    const QImage& img = d->ImageEnView->imagem();
    // The picture is now 20 by 40 with a red block 5 wide and 10 high at the top right. Pixel (18,
    // 1) lies inside it and (1, 1) does not.
    EXPECT_TRUE(vermelho(img.pixel(img.width() - 2, 1)));
    EXPECT_FALSE(vermelho(img.pixel(1, 1)));
    EXPECT_EQ(d->tbRotacao->value(), 0);
}

TEST_F(CapturaImagem, cropKeepsTheSelectionAndUndoBringsTheWholeImageBack)
{
    auto d = mostra(figura(1000, 800));
    d->btnRecortar->click();
    EXPECT_EQ(d->ImageEnView->imagem().size(), QSize(800, 600));
    // A new selection is made for the cropped picture by the same rule: the shorter side is 600,
    // and three quarters of it are 450.
    EXPECT_EQ(d->ImageEnView->selecao(), QRect(0, 0, 600, 450));
    d->btnDesfazer->click();
    EXPECT_EQ(d->ImageEnView->imagem().size(), QSize(1000, 800));
}

TEST_F(CapturaImagem, theRotationSliderTurnsTheImageAsItWasBeforeTheSliderMoved)
{
    auto d = mostra(figura(1000, 800));
    d->tbRotacao->setValue(90);
    EXPECT_EQ(d->ImageEnView->imagem().size(), QSize(800, 1000));
    d->tbRotacao->setValue(-90);  // not 180 degrees from the start
    EXPECT_EQ(d->ImageEnView->imagem().size(), QSize(800, 1000));
    // Turns of 90 and -90 degrees give the same size, so a pixel has to tell them apart. Only the
    // turn to the left brings the red corner to the bottom left; after 90 degrees it is at the top
    // right.
    EXPECT_TRUE(vermelho(d->ImageEnView->imagem().pixel(1, 998)));
    // One undo takes back both moves of the slider and sets it to 0 again.
    d->btnDesfazer->click();
    EXPECT_EQ(d->ImageEnView->imagem().size(), QSize(1000, 800));
    EXPECT_EQ(d->tbRotacao->value(), 0);
}

TEST_F(CapturaImagem, copyAndPasteGoThroughTheClipboard)
{
    auto d = mostra(figura(120, 90));
    d->btnCopiar->click();
    // The whole picture is copied, not the selection, which would be only 90 pixels wide.
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(120, 90));
    // A picture of another size replaces the copy, so the paste cannot be mistaken for the
    // dialog's own picture.
    QApplication::clipboard()->setImage(figura(640, 480));
    d->btnColar->click();
    EXPECT_EQ(d->ImageEnView->imagem().size(), QSize(640, 480));
    d->btnDesfazer->click();
    EXPECT_EQ(d->ImageEnView->imagem().size(), QSize(120, 90));
}

TEST_F(CapturaImagem, aFileChosenInTheOpenDialogIsLoadedAndRemembered)
{
    const QString arquivo = QDir(testDatabase().folder()).filePath(QStringLiteral("retrato.png"));
    ASSERT_TRUE(figura(400, 300).save(arquivo));
    auto d = mostra();
    comModal([&] { d->btnArquivo->click(); },
             [&](QWidget* w) { preencheDialogoArquivo(w, arquivo); });
    EXPECT_EQ(d->ImageEnView->imagem().size(), QSize(400, 300));
    EXPECT_EQ(d->NomeArquivo, arquivo);
    // The loaded file gets its initial selection like any other picture: the shorter side 300, and
    // 225 high.
    EXPECT_EQ(d->ImageEnView->selecao(), QRect(0, 0, 300, 225));
}

// A pipe chosen as the photo is refused at once, in words; the picture shown stays.
TEST_F(CapturaImagem, aPipeChosenInTheOpenDialogIsRefusedAtOnceInWords)
{
    // The name ends in .png, so it is the kind of file and not its extension that has to cause the
    // refusal.
    const QString pipe = QDir(testDatabase().folder()).filePath(QStringLiteral("retrato.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Opening a pipe for reading normally blocks until someone opens it for writing. This object
    // tells afterwards, through soltou, whether such a wait had to be ended.
    testsupport::SoltaPipe solta(pipe);
    auto d = mostra(figura(120, 90));
    mensagens().limpar();
    comModal([&] { d->btnArquivo->click(); }, [&](QWidget* w) { preencheDialogoArquivo(w, pipe); });
    EXPECT_FALSE(solta.soltou()) << "the photo waited on the pipe";
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("%1 é um pipe, não um arquivo comum; o Folha não o lê.").arg(pipe)});
    EXPECT_EQ(d->ImageEnView->imagem().size(), QSize(120, 90));
}

TEST_F(CapturaImagem, scannerButtonFollowsTheDevicesSaneFinds)
{
    if (!ScannerSuportado())
        GTEST_SKIP() << "built without SANE";
    {
        auto d = mostra();
        EXPECT_FALSE(d->btnScanner->isEnabled());
    }
    {
        // The configuration has to be written before the dialog is made, as the button already
        // reflects the devices once the dialog is shown. The separate blocks also end each dialog
        // before the next configuration.
        ConfiguracaoSane um(1);
        auto d = mostra();
        ASSERT_TRUE(d->btnScanner->isEnabled());
        EXPECT_EQ(d->btnScanner->menu(), nullptr);
        d->btnScanner->click();  // one device scans at once
        EXPECT_FALSE(d->ImageEnView->vazia());
        EXPECT_GT(d->ImageEnView->imagem().width(), 50);
        // The scan counts as a step that can be undone, even though the view was empty before it.
        EXPECT_EQ(d->PassosGuardados(), 1);
    }
    {
        ConfiguracaoSane tres(3);
        auto d = mostra();
        // With several devices the button carries a menu, so that the user picks the one to scan
        // from.
        ASSERT_NE(d->btnScanner->menu(), nullptr);
        QStringList nomes;
        for (QAction* a : d->pmFontes->actions())
            nomes << a->text();
        EXPECT_EQ(nomes, (QStringList{QStringLiteral("test:0"), QStringLiteral("test:1"), QStringLiteral("test:2")}));
        // The entries are numbered from zero, so this is the third device, "test:2".
        d->pmFontes->actions().at(2)->trigger();
        EXPECT_FALSE(d->ImageEnView->vazia());
    }
}

// The photo group of the insured-person form, page "Dados Pessoais".
class FotoFuncionario : public FormTest {
protected:
    void SetUp() override
    {
        // The base comes first because the inserts use its database. The company precedes the
        // employee, whose row needs its id.
        FormTest::SetUp();
        empresa = insereEmpresa(db(), QStringLiteral("0001"));
        SetEmpresaAtual(empresa, QStringLiteral("0001"), QStringLiteral("EMPRESA TESTE LTDA"));
        insereFuncionario(db(), {.idEmpresa = empresa, .codigo = QStringLiteral("00007")});
    }

    TfrmFuncionarioCad* abreFuncionario()
    {
        auto* f = qobject_cast<TfrmFuncionarioCad*>(CreateRegisteredForm(QStringLiteral("TfrmFuncionarioCad")));
        // The fixture owns the form, and a second call would destroy the first one. The returned
        // pointer is for use within the test.
        m_form.reset(f);
        f->AbreFuncionario(empresa, QStringLiteral("00007"), QStringLiteral("F"), TfrmFuncionarioCad::pgDadosPessoais);
        f->show();
        QApplication::processEvents();
        return f;
    }

    QByteArray fotoGravada()
    {
        // The photo belongs to the person's row, reached through the employee's ID_PESSOAS. A null
        // photo comes back as an empty array.
        return valor(QStringLiteral("SELECT P.FOTO FROM GE_PESSOAS P JOIN FP_FUNCIONARIO_SADE F ON F.ID_PESSOAS = P.ID "
                                    "WHERE F.CODIGO = '00007'"))
            .toByteArray();
    }

    // "Carregar Imagem", then what the user does in the dialog.
    void carrega(TfrmFuncionarioCad* f, const std::function<void(TfrmCapturaImagem*)>& faz)
    {
        comModal([&] { f->grpFoto->btnCarregarImagem->click(); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmCapturaImagem*>(w);
                     ASSERT_NE(d, nullptr);
                     faz(d);
                 });
        // The form is the active window again once the dialog is gone.
        f->activateWindow();
        QApplication::processEvents();
    }

    qint64 empresa = -1;
    std::unique_ptr<QWidget> m_form;
    ConfiguracaoSane semScanner{0};
};

TEST_F(FotoFuncionario, thePastedPictureIsStoredAsJpegOfItsSelection)
{
    auto* f = abreFuncionario();
    EXPECT_EQ(f->PageControl->currentIndex(), int(TfrmFuncionarioCad::pgDadosPessoais));
    testsupport::GuardaImagem(f, QStringLiteral("funcionario-cad-foto.png"));
    // The default selection of this picture is 800 by 600, the size expected of the stored photo
    // at the end.
    QApplication::clipboard()->setImage(figura(1000, 800));
    carrega(f, [](TfrmCapturaImagem* d) {
        EXPECT_TRUE(d->ImageEnView->vazia());  // no photo yet
        d->btnColar->click();
        testsupport::GuardaImagem(d, QStringLiteral("captura-imagem.png"));
        d->bbtnOk->click();
    });
    // The form has the photo as soon as the dialog is accepted, while the database gets it only
    // with the form's own OK.
    EXPECT_FALSE(f->grpFoto->Imagem().isNull());
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    const QByteArray foto = fotoGravada();
    ASSERT_FALSE(foto.isEmpty());
    // A JPEG stream begins with the bytes FF D8.
    EXPECT_TRUE(foto.startsWith("\xFF\xD8"));
    QBuffer b;
    b.setData(foto);
    QImageReader leitor(&b);
    // The reader works on the bare bytes, with no file name to go by, so the format comes from the
    // content.
    EXPECT_EQ(leitor.format(), QByteArray("jpeg"));
    EXPECT_EQ(leitor.size(), QSize(800, 600));
}

TEST_F(FotoFuncionario, cancelKeepsThePhotoAndOkOnAnEmptyViewStoresNothing)
{
    // There is no where clause, so every person gets this photo, the employee's included. It has
    // to be stored before the form is opened, since the form is expected to show it.
    executa(QStringLiteral("UPDATE GE_PESSOAS SET FOTO = :F"), {{QStringLiteral("F"), TGrupoFoto::Jpeg(figura(200, 150))}});
    const QByteArray antes = fotoGravada();
    auto* f = abreFuncionario();
    EXPECT_EQ(f->grpFoto->Imagem().size(), QSize(200, 150));
    QApplication::clipboard()->setImage(figura(64, 48));
    carrega(f, [](TfrmCapturaImagem* d) {
        EXPECT_EQ(d->ImageEnView->imagem().size(), QSize(200, 150));  // the current photo to start from
        // The shorter side is 150, and three quarters of it are 112.5, rounded up to 113.
        EXPECT_EQ(d->ImageEnView->selecao(), QRect(0, 0, 150, 113));
        d->btnColar->click();
        d->bbtnCancela->click();
    });
    // The pasted 64 by 48 picture went away with the cancelled dialog.
    EXPECT_EQ(f->grpFoto->Imagem().size(), QSize(200, 150));

    // "Excluir Imagem" empties the photo of the row being edited; a dialog left empty adds none.
    f->grpFoto->btnExcluirImagem->click();
    EXPECT_TRUE(f->grpFoto->Imagem().isNull());
    carrega(f, [](TfrmCapturaImagem* d) {
        EXPECT_TRUE(d->ImageEnView->vazia());
        d->bbtnOk->click();
    });
    // OK on an empty view leaves the group empty and does not bring the deleted photo back.
    EXPECT_TRUE(f->grpFoto->Imagem().isNull());
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    // Shows that a photo was stored at the start, so that the empty column below is the result of
    // the deletion.
    EXPECT_FALSE(antes.isEmpty());
    EXPECT_TRUE(fotoGravada().isEmpty());
}

}  // namespace
