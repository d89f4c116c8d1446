// render_pictures: draws the pictures the first paint shows (and their other
// looks) with the program's own drawing code and writes them as a C++ source
// file of pixel arrays, the picture book the program installs at start.
#include "picking/arrangement.h"
#include "picking/ui/pickingpage.h"
#include "shell/ui/artwork.h"
#include "shell/ui/pagetable.h"
#include "widgets/balls.h"
#include "widgets/fonts.h"
#include "widgets/picturebook.h"
#include "widgets/themes.h"

#include <QApplication>
#include <QImage>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using numpick::PictureKind;

// The meaning of a and b depends on kind: number and size for a ball, icon and look for a
// navigation picture, close and hover for a title button, and two colours for the texts. dpi stays
// 0 except for the two texts, which keep the resolution they were drawn at.
struct Drawn {
    PictureKind kind;
    int a;
    int b;
    int dpi;
    QImage image;
};

// The result is pasted after "PictureKind::" in the written source, so each name must match its
// enumerator exactly. A kind without a case gives an empty name, and the written file then fails
// to compile.
const char* kindName(PictureKind kind)
{
    switch (kind) {
    case PictureKind::Ball:
        return "Ball";
    case PictureKind::Killed:
        return "Killed";
    case PictureKind::Nav:
        return "Nav";
    case PictureKind::TitleButton:
        return "TitleButton";
    case PictureKind::TitleText:
        return "TitleText";
    case PictureKind::CountText:
        return "CountText";
    }
    return "";
}

// Needs a running QApplication with the application font installed. The order in which pictures
// are added becomes their order in kBook and the number in each kPixels name.
std::vector<Drawn> drawAll()
{
    std::vector<Drawn> all;
    // The conversion gives 32 bits a pixel, which lets write() read each scan line as quint32
    // values.
    const auto add = [&all](PictureKind kind, int a, int b, const QPixmap& pm) {
        all.push_back({kind, a, b, 0, pm.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied)});
    };
    for (int n = 1; n <= numpick::kNumberCount; ++n)
        add(PictureKind::Ball, n, numpick::kPanelButtonSize, numpick::ballPixmap(n, numpick::kPanelButtonSize));
    add(PictureKind::Killed, 0, numpick::kPanelButtonSize, numpick::killedPixmap(numpick::kPanelButtonSize));
    // The title bar's ball and the window icon's sizes (a window system asks
    // for all of them when the window is shown).
    for (int size : {16, 20, 24, 32, 48, 64, 128})
        add(PictureKind::Ball, 1, size, numpick::ballPixmap(1, size));
    // Three pictures for each page, keyed by the page's icon and not by its place in the table.
    for (int i = 0; i < numpick::navigationCount(); ++i) {
        const numpick::NavIcon icon = numpick::pageTable()[size_t(i)].icon;
        for (auto look : {numpick::ButtonLook::Normal, numpick::ButtonLook::Hot, numpick::ButtonLook::Pressed})
            add(PictureKind::Nav, int(icon), int(look), numpick::navPixmap(icon, look));
    }
    for (int close : {0, 1})
        for (int hover : {0, 1})
            add(PictureKind::TitleButton, close, hover, numpick::titleButtonPixmap(close != 0, hover != 0));
    for (auto look : {numpick::ThemeStyle::Standard, numpick::ThemeStyle::Blue, numpick::ThemeStyle::Green,
                      numpick::ThemeStyle::Silver}) {
        const numpick::ThemeColours colours = numpick::themeColours(look);
        const QImage title = numpick::drawnTitleText(colours);
        // The key is the pair of colours, not the style. An opaque colour has its top bit set, so
        // it turns negative as an int. This picture skips add() and its conversion, so
        // drawnTitleText must give 32-bit pixels.
        all.push_back({PictureKind::TitleText, int(colours.titleTop.rgba()), int(colours.titleBottom.rgba()),
                       title.logicalDpiY(), title});
    }
    // The count under a full panel, in the standard look.
    QWidget host;
    // The label belongs to host, which deletes it when the function returns.
    auto* count = new numpick::CountLabel(&host);
    count->setText(numpick::CountLabel::textFor(numpick::kNumberCount));
    // Text blends differently onto a transparent picture: it is drawn onto
    // the opaque background it stands on in the window.
    QImage text(count->size(), QImage::Format_RGB32);
    text.fill(numpick::CountLabel::bookBackground());
    // DrawChildren alone leaves out the widget's own window background, so the fill above stays as
    // it is.
    count->render(&text, QPoint(), QRegion(), QWidget::DrawChildren);
    all.push_back({PictureKind::CountText, int(count->palette().color(QPalette::WindowText).rgba()),
                   int(numpick::CountLabel::bookBackground().rgba()), count->logicalDpiY(),
                   text.convertToFormat(QImage::Format_ARGB32_Premultiplied)});
    return all;
}

// Builds the whole text in memory before opening the file. Returns false when opening, writing or
// closing fails.
bool write(const std::vector<Drawn>& all, const char* path)
{
    std::string out = "// Written by render_pictures from the drawing code; not edited by hand.\n"
                      "#include \"widgets/picturebook.h\"\n\nnamespace numpick {\nnamespace {\n\n";
    char buf[128];
    for (size_t i = 0; i < all.size(); ++i) {
        const QImage& image = all[i].image;
        std::snprintf(buf, sizeof buf, "const quint32 kPixels%zu[] = {", i);
        out += buf;
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // Pixels are counted across rows, with a line break before every sixteenth: in a
                // picture 20 wide, x 12 of row 1 is pixel 32 and starts a new line.
                std::snprintf(buf, sizeof buf, "%s0x%x,", (y * image.width() + x) % 16 == 0 ? "\n" : "", row[x]);
                out += buf;
            }
        }
        out += "\n};\n";
    }
    // Entry i names the array kPixels i, so both loops must go through the pictures in the same
    // order.
    out += "\nconst BookPicture kBook[] = {\n";
    for (size_t i = 0; i < all.size(); ++i) {
        std::snprintf(buf, sizeof buf, "    {PictureKind::%s, %d, %d, %d, %d, %d, kPixels%zu},\n",
                      kindName(all[i].kind), all[i].a, all[i].b, all[i].dpi, all[i].image.width(),
                      all[i].image.height(), i);
        out += buf;
    }
    out += "};\n\n} // namespace\n\nstd::span<const BookPicture> builtPictureBook()\n{\n    return kBook;\n}\n\n"
           "} // namespace numpick\n";
    std::FILE* f = std::fopen(path, "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // fclose comes first so that the file is closed even after a short write. Its result counts
    // too, because buffered data may fail to reach the disk only then.
    return std::fclose(f) == 0 && ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_pictures OUT.cpp\n");
        return 2;
    }
    // Drawn off any screen, as the build has none.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt chooses its platform plugin here, so the variable has to be set before this line. A value
    // already in the environment is kept.
    QApplication app(argc, argv);
    numpick::installApplicationFont(app);
    if (!write(drawAll(), argv[1])) {
        std::fprintf(stderr, "render_pictures: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
