#pragma once
// Font families. Where a control asks for 宋体 or 黑体 and the machine has
// neither, the Noto CJK SC faces stand in; the families are set explicitly
// because under a C or English locale Qt otherwise picks Japanese glyphs.
#include <QFont>

class QApplication;

namespace numpick {

QFont songFont(double pointSize = 9);
QFont heiFont(double pointSize = 9);
void installApplicationFont(QApplication& app);

} // namespace numpick
