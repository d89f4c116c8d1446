#pragma once
// The painted title bar's working parts: the minimise and close picture
// buttons, and dragging the frameless window by the bar. The window paints
// the bar itself (artwork.h).
#include <QObject>
#include <QPoint>

class QAbstractButton;
class QWidget;

namespace numpick {

class TitleBar : public QObject {
    Q_OBJECT
public:
    static constexpr int kHeight = 26;
    // Makes the buttons on window and watches its mouse for drags.
    explicit TitleBar(QWidget* window);
    QAbstractButton* closeButton() const { return close_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QAbstractButton* minimise_ = nullptr;
    QAbstractButton* close_ = nullptr;
    QPoint dragOffset_;
    bool dragging_ = false;
};

} // namespace numpick
