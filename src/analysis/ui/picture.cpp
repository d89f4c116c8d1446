#include "analysis/ui/picture.h"

#include "widgets/qtext.h"

#include <QDir>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace numpick::analysis {
namespace {

constexpr int kGap = 6;

} // namespace

QImage stackPictures(const std::vector<QWidget*>& parts)
{
    std::vector<QWidget*> shown;
    int width = 0, height = 0;
    for (QWidget* w : parts) {
        if (!w || w->isHidden() || w->width() <= 0 || w->height() <= 0)
            continue;
        shown.push_back(w);
        width = std::max(width, w->width());
        height += (shown.size() > 1 ? kGap : 0) + w->height();
    }
    if (shown.empty())
        return {};
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    int y = 0;
    for (QWidget* w : shown) {
        p.drawPixmap(0, y, w->grab());
        y += w->height() + kGap;
    }
    return picture;
}

Result<void> savePng(const QImage& picture, const QString& path)
{
    if (picture.isNull())
        return Error{u"没有可以导出的图片。"};
    if (!picture.save(path, "PNG"))
        return Error{u"无法保存图片“" + u16(QDir::toNativeSeparators(path)) + u"”。"};
    return success();
}

} // namespace numpick::analysis
