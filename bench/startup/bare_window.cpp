// The yardstick of bench/startup.sh: a window of numpick's size showing one
// label of Chinese text in numpick's application font, linked against the
// same libraries and started like numpick, that quits once its first paint
// has reached the screen.
#include "widgets/fonts.h"
#include "widgets/webpanel.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QTimer>
#include <cstdio>

namespace {

class Label : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QLabel::paintEvent(e);
        if (painted_)
            return;
        painted_ = true;
        QTimer::singleShot(0, this, [] {
            std::printf("first-paint %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }

private:
    bool painted_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    numpick::WebPanel::prepareProcess();
    QApplication app(argc, argv);
    numpick::installApplicationFont(app);
    Label w(QStringLiteral(
        "墨川选号助理2019：挑码、统计器、分析预测、开奖直播、备忘录、开奖记录、号码属性、软件设置、帮助"));
    w.setAlignment(Qt::AlignCenter);
    w.setFixedSize(1024, 768);
    w.show();
    return app.exec();
}
