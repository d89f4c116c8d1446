#include "analysis/ui/picture.h"

#include "platform/files.h"
#include "widgets/qtext.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace numpick::analysis {
namespace {

constexpr int kGap = 6;

int rowsOf(const PicturePart& part)
{
    return part.rowHeight > 0 ? part.widget->height() / part.rowHeight : 0;
}

// The height of the parts when every strip keeps at most `rows` rows.
long long stackedHeight(const std::vector<PicturePart>& parts, int rows)
{
    long long height = kGap * (static_cast<long long>(parts.size()) - 1);
    for (const PicturePart& part : parts)
        height += part.rowHeight > 0 ? std::min(part.widget->height(), rows * part.rowHeight) : part.widget->height();
    return height;
}

} // namespace

StackedPicture stackPictures(const std::vector<PicturePart>& parts, int maxHeight)
{
    std::vector<PicturePart> shown;
    int width = 0, longest = 0;
    for (const PicturePart& part : parts) {
        QWidget* w = part.widget;
        if (!w || w->isHidden() || w->width() <= 0 || w->height() <= 0)
            continue;
        shown.push_back(part);
        width = std::max(width, w->width());
        longest = std::max(longest, rowsOf(part));
    }
    if (shown.empty())
        return {};
    // Whole strips when they fit, else the most rows that do.
    StackedPicture out;
    int rows = longest;
    if (stackedHeight(shown, rows) > maxHeight) {
        int lo = 0, hi = longest;
        while (lo < hi) {
            const int mid = lo + (hi - lo + 1) / 2;
            if (stackedHeight(shown, mid) <= maxHeight)
                lo = mid;
            else
                hi = mid - 1;
        }
        rows = lo;
        out.rowsKept = rows;
    }
    out.image = QImage(width, int(std::max(1LL, stackedHeight(shown, rows))), QImage::Format_RGB32);
    out.image.fill(Qt::white);
    QPainter p(&out.image);
    int y = 0;
    for (const PicturePart& part : shown) {
        QWidget* w = part.widget;
        const int height = part.rowHeight > 0 ? std::min(w->height(), rows * part.rowHeight) : w->height();
        // Only the kept rows are drawn, so a cut strip never exists whole.
        if (height > 0)
            p.drawPixmap(0, y, w->grab(QRect(0, w->height() - height, w->width(), height)));
        y += height + kGap;
    }
    return out;
}

Result<void> savePng(const QImage& picture, const QString& path)
{
    if (picture.isNull())
        return Error{u"没有可以导出的图片。"};
    // Encoded first and written like the program's own files, so a full
    // disk or a kill leaves a picture already there as it was.
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG"))
        return Error{u"无法保存图片“" + u16(QDir::toNativeSeparators(path)) + u"”。"};
    return writeFileAtomic(pathFromU16(u16(path)), std::string_view(png.constData(), size_t(png.size())));
}

} // namespace numpick::analysis
