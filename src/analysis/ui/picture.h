#pragma once
// "导出图片": the charts a view shows, stacked into one picture and saved as
// PNG. Each part is drawn at its full size, so a strip that scrolls in the
// view comes out whole, unless the picture would grow beyond a height any
// viewer holds: then the strips keep their newest rows (at the bottom).
#include "platform/result.h"

#include <QImage>
#include <QString>

#include <vector>

class QWidget;

namespace numpick::analysis {

// 16,384 px: about 800 draws of the trend strip under the bar chart, a
// picture of some 40 MB in memory where the whole strip of 100,000 draws
// would take gigabytes.
inline constexpr int kMaxPictureHeight = 16384;

struct PicturePart {
    QWidget* widget = nullptr;
    // A strip of rows this tall, newest at the bottom, which may be cut to
    // its newest rows; 0 for a part that is always whole.
    int rowHeight = 0;
};

struct StackedPicture {
    QImage image;
    // When a strip was cut: the newest rows every strip kept; else -1.
    int rowsKept = -1;
};

// The parts one under the other on white, in the given order, with a small
// gap between them; hidden or empty widgets are left out. The picture is at
// most maxHeight tall as long as the whole parts fit.
StackedPicture stackPictures(const std::vector<PicturePart>& parts, int maxHeight = kMaxPictureHeight);

// Replaces the file in one step: on failure an existing file is unchanged.
Result<void> savePng(const QImage& picture, const QString& path);

} // namespace numpick::analysis
