/*
 * Checks that the pictures of a prebuilt book match what the drawing code makes without one. The
 * installed book is state shared by the whole process: an empty list sends painting back to the
 * drawing code, while builtPictureBook() fills the lookups behind bookPixmap. A test that compares
 * therefore paints with the empty book first, installs the full one and paints again. Each test
 * installs the book it needs at its start, so one that stopped early cannot disturb the next.
 */
#include "picking/arrangement.h"
#include "picking/ui/pickingpage.h"
#include "platform/appinfo.h"
#include "platform/programdir.h"
#include "shell/ui/artwork.h"
#include "shell/ui/mainwindow.h"
#include "support/temp_dir.h"
#include "widgets/balls.h"
#include "widgets/fonts.h"
#include "widgets/picturebook.h"
#include "widgets/themes.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace numpick;

namespace {

// What the drawing code makes of one book entry, with no book installed.
QImage drawn(const BookPicture& p)
{
    // Stays null when no case fills it, as with title colours that belong to none of the four
    // themes. The null image that results tells the caller to skip the entry.
    QPixmap pm;
    switch (p.kind) {
    case PictureKind::Ball:
        pm = ballPixmap(p.a, p.b);
        break;
    case PictureKind::Killed:
        // Only b, the size, selects this picture; a plays no part.
        pm = killedPixmap(p.b);
        break;
    case PictureKind::Nav:
        pm = navPixmap(NavIcon(p.a), ButtonLook(p.b));
        break;
    case PictureKind::TitleButton:
        pm = titleButtonPixmap(p.a != 0, p.b != 0);
        break;
    case PictureKind::TitleText:
        // A title entry is keyed by its two gradient colours, not by a theme, so the theme is
        // found again by comparing them. Both sides are colours cast to int, so opaque ones
        // compare correctly although they turn negative.
        for (auto look : {ThemeStyle::Standard, ThemeStyle::Blue, ThemeStyle::Green, ThemeStyle::Silver})
            if (const ThemeColours c = themeColours(look);
                int(c.titleTop.rgba()) == p.a && int(c.titleBottom.rgba()) == p.b)
                return drawnTitleText(c);
        break;
    case PictureKind::CountText:
        // Only the whole window shows it (pickingPageIsTheSameWithTheBook).
        return {};
    }
    // QImage compares pixels only between like formats, so both sides of the test are brought to
    // this one.
    return pm.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class PictureBookTest : public QObject {
    Q_OBJECT
private slots:
    void bookHoldsWhatTheDrawingCodeDraws();
    void bookCoversTheFirstPaint();
    void windowBackgroundIsTheSameWithTheBook();
    void pickingPageIsTheSameWithTheBook();

private:
    test::TempDir dir_;
};

void PictureBookTest::bookHoldsWhatTheDrawingCodeDraws()
{
    // The expected pictures must be made while the book is empty, or the book could end up being
    // compared with itself.
    installPictureBook({});
    const auto book = builtPictureBook();
    std::vector<QImage> expected;
    for (const BookPicture& p : book)
        expected.push_back(drawn(p));
    installPictureBook(book);
    for (size_t i = 0; i < book.size(); ++i) {
        const BookPicture& p = book[i];
        // Entries that drawn() cannot make alone, such as CountText, have no picture to compare
        // here.
        if (expected[i].isNull())
            continue;
        const auto got = bookPixmap(p.kind, p.a, p.b, p.dpi);
        QVERIFY(got);
        const QImage image = got->toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (image != expected[i])
            QFAIL(qPrintable(
                QStringLiteral("picture %1 (%2, %3) differs from its drawing").arg(int(p.kind)).arg(p.a).arg(p.b)));
    }
    installPictureBook({});
}

void PictureBookTest::bookCoversTheFirstPaint()
{
    installPictureBook(builtPictureBook());
    struct Wanted {
        PictureKind kind;
        int a, b;
    };
    // Fields are kind, a and b as in a book entry; for a ball that is the number and the size.
    std::vector<Wanted> wanted = {{PictureKind::Killed, 0, kPanelButtonSize}, {PictureKind::Ball, 1, 20}};
    for (int n = 1; n <= kNumberCount; ++n)
        wanted.push_back({PictureKind::Ball, n, kPanelButtonSize});
    for (int i = 0; i < navigationCount(); ++i)
        for (ButtonLook look : {ButtonLook::Normal, ButtonLook::Hot, ButtonLook::Pressed})
            wanted.push_back({PictureKind::Nav, int(pageTable()[size_t(i)].icon), int(look)});
    for (int close : {0, 1})
        for (int hover : {0, 1})
            wanted.push_back({PictureKind::TitleButton, close, hover});
    // No dpi is passed, so the lookup relies on the default resolution.
    for (const Wanted& w : wanted)
        QVERIFY2(bookPixmap(w.kind, w.a, w.b),
                 qPrintable(QStringLiteral("%1 %2 %3").arg(int(w.kind)).arg(w.a).arg(w.b)));
    installPictureBook({});
}

void PictureBookTest::windowBackgroundIsTheSameWithTheBook()
{
    const auto paint = [](ThemeStyle look) {
        QImage image(1024, 768, QImage::Format_RGB32);
        // A new QImage holds uninitialised memory; without the fill, pixels left unpainted could
        // differ between two equal paintings.
        image.fill(Qt::black);
        QPainter p(&image);
        paintWindowBackground(p, image.size(), QString::fromUtf16(kTitleBarText.data(), kTitleBarText.size()),
                              themeColours(look));
        return image;
    };
    for (auto look : {ThemeStyle::Standard, ThemeStyle::Blue, ThemeStyle::Green, ThemeStyle::Silver}) {
        // The previous round left the full book installed, so it is emptied again for each theme.
        installPictureBook({});
        const QImage drawn = paint(look);
        installPictureBook(builtPictureBook());
        // Without this lookup the comparison below could pass simply because both images were
        // drawn.
        QVERIFY(bookPixmap(PictureKind::TitleText, int(themeColours(look).titleTop.rgba()),
                           int(themeColours(look).titleBottom.rgba()), drawn.logicalDpiY()));
        QVERIFY2(paint(look) == drawn, qPrintable(QString::number(int(look))));
    }
    installPictureBook({});
}

void PictureBookTest::pickingPageIsTheSameWithTheBook()
{
    installPictureBook({});
    // One window serves both grabs, so nothing but the book changes between them.
    MainWindow w{ProgramDir(dir_.path())};
    const QImage drawn = w.grab().toImage();
    installPictureBook(builtPictureBook());
    const auto* count = w.findChild<CountLabel*>(QStringLiteral("CountLabel"));
    QVERIFY(count);
    QVERIFY(bookPixmap(PictureKind::CountText, int(count->palette().color(QPalette::WindowText).rgba()),
                       int(CountLabel::bookBackground().rgba()), count->logicalDpiY()));
    QVERIFY(w.grab().toImage() == drawn);
    installPictureBook({});
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The build drew the book in the program's font.
    installApplicationFont(app);
    PictureBookTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "picturebook_test.moc"
