#pragma once
// "导出图片": the charts a view shows, stacked into one picture and saved as
// PNG. Each part is drawn at its full size, so a strip that scrolls in the
// view comes out whole.
#include "platform/result.h"

#include <QImage>
#include <QString>

#include <vector>

class QWidget;

namespace numpick::analysis {

// The widgets one under the other on white, in the given order, with a
// small gap between them; hidden or empty widgets are left out.
QImage stackPictures(const std::vector<QWidget*>& parts);

Result<void> savePng(const QImage& picture, const QString& path);

} // namespace numpick::analysis
