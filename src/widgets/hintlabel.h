#pragma once
// A status label that shows one message at a time and hides itself when its
// one-shot timer ends; a new message restarts the period.
#include <QLabel>
#include <QTimer>

namespace numpick {

class HintLabel : public QLabel {
    Q_OBJECT
public:
    explicit HintLabel(QWidget* parent = nullptr);
    void showHint(const QString& text, int milliseconds = 5000);
    QTimer* timer() { return &timer_; }

private:
    QTimer timer_;
};

} // namespace numpick
