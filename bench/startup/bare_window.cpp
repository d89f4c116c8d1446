// A plain window of numpick's size that quits after its first paint, linked
// against the same libraries (the browser ones included), for comparing
// start-up times.
#include "widgets/webpanel.h"

#include <QApplication>
#include <QDateTime>

#include <QTimer>
#include <QWebEngineView>
#include <QWidget>
#include <cstdio>

namespace {

class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!painted_) {
            painted_ = true;
            QTimer::singleShot(0, [] {
                std::printf("first-paint %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
    }

private:
    bool painted_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    numpick::WebPanel::prepareProcess();
    QApplication app(argc, argv);
    // Keeps the browser library a real dependency, as it is for numpick.
    const QMetaObject* volatile browser = &QWebEngineView::staticMetaObject;
    (void)browser;
    Window w;
    w.setFixedSize(1024, 768);
    w.show();
    return app.exec();
}
