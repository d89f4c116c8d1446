#pragma once
// An embedded browser pane. The browser itself is created the first time the
// panel is given an address, so pages that never show one cost nothing.
#include <QUrl>
#include <QWidget>

namespace numpick {

class WebPanel : public QWidget {
    Q_OBJECT
public:
    explicit WebPanel(QWidget* parent = nullptr);
    void setAddress(const QUrl& url);
    QUrl address() const { return address_; }

signals:
    void loadFinished(bool ok);

private:
    QUrl address_;
};

} // namespace numpick
