#pragma once
// Pictures of the Numbers: a ball in the Number's wave colour, and the one
// grey picture that stands for a killed Number.
#include "catalogue/catalogue.h"

#include <QColor>
#include <QPixmap>

namespace numpick {

QColor waveColour(WaveColour wave);
// 36 × 36 unless asked otherwise; drawn once per size and cached.
QPixmap ballPixmap(int number, int size = 36);
QPixmap killedPixmap(int size = 36);

} // namespace numpick
