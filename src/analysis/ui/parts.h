#pragma once
// What the parts of the 走势分析 view share: the box of windows they offer
// and the colours of 对 and 错.
#include <QColor>
#include <QString>

class QComboBox;

namespace numpick::analysis {

// A kill that held (对) or failed (错), in the strip, the tables and the record.
QColor outcomeColour(bool hit);

// "最近100期", "全部" for kAllDraws.
QString windowCaption(int window);

// The windows of kWindows offered by a box, each item's data its window,
// the last 100 draws chosen.
void offerWindows(QComboBox* box);

} // namespace numpick::analysis
