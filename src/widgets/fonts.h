#pragma once
// Font families. Where a control asks for 宋体 or 黑体 and the machine has
// neither, the Noto CJK SC faces stand in; the families are set explicitly
// because under a C or English locale Qt otherwise picks Japanese glyphs.
#include <QFont>

class QApplication;

namespace numpick {

QFont songFont(double pointSize = 9);
// For texts laid out as tables (reports padded with spaces): 宋体 gives
// every ASCII character half the width of a Chinese one, and so does the
// monospaced CJK face that stands in for it.
QFont songMonoFont(double pointSize = 9);
QFont heiFont(double pointSize = 9);
void installApplicationFont(QApplication& app);

} // namespace numpick
