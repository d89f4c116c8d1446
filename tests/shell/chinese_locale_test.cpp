// The toolkit's own formatting in Chinese under the machine's default
// locale (LANG=C.UTF-8), started as the program starts: file dialogs and the
// browser engine's own pages.
#include "shell/ui/translations.h"
#include "support/temp_dir.h"
#include "widgets/webpanel.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QColorDialog>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeView>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

using namespace numpick;

class ChineseLocaleTest : public QObject {
    Q_OBJECT
private slots:
    void fileDialogListsSizesAndDatesInChinese();
    void colourDialogSpeaksChinese();
    void browserEnginesOwnPagesAreChinese();
};

void ChineseLocaleTest::fileDialogListsSizesAndDatesInChinese()
{
    test::TempDir dir;
    test::writeBytes(dir / "开奖记录.csv", std::string(322, 'x'));
    const QString file = QString::fromStdString((dir / "开奖记录.csv").string());
    // Sizes as a Chinese desktop writes them: KB and MB of 1024, one decimal.
    const std::pair<qint64, const char16_t*> sizes[] = {
        {1023, u"1,023 字节"}, {30106, u"29.4 KB"}, {1048575, u"1.0 MB"}, {46976204, u"44.8 MB"}};
    for (const auto& [bytes, shown] : sizes) {
        test::writeBytes(dir / ("size" + std::to_string(bytes)), "");
        std::filesystem::resize_file(dir / ("size" + std::to_string(bytes)), std::uintmax_t(bytes));
    }

    QFileDialog dialog(nullptr, QStringLiteral("导入CSV"), QString::fromStdString(dir.path().string()));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    auto* files = dialog.findChild<QFileSystemModel*>();
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    QVERIFY(files && view);
    // The row as the detail view shows it.
    const auto shownOf = [&](const QString& path, int column) {
        QModelIndex index = files->index(path).siblingAtColumn(column);
        if (auto* proxy = qobject_cast<QAbstractProxyModel*>(view->model()))
            index = proxy->mapFromSource(index);
        return view->model()->data(index).toString();
    };
    const auto shown = [&](int column) { return shownOf(file, column); };
    QTRY_VERIFY_WITH_TIMEOUT(!shown(1).isEmpty(), 5000);
    QCOMPARE(shown(1), QStringLiteral("322 字节"));
    for (const auto& [bytes, text] : sizes)
        QCOMPARE(shownOf(QString::fromStdString((dir / ("size" + std::to_string(bytes))).string()), 1),
                 QString::fromUtf16(text));
    const QDateTime modified = QFileInfo(file).lastModified();
    QCOMPARE(shown(3), QLocale(QLocale::Chinese, QLocale::China).toString(modified, QLocale::ShortFormat));
    QVERIFY2(shown(3).contains(QString::number(modified.date().year()) + QLatin1Char('/')), qPrintable(shown(3)));
    // The dialog works through the proxy as before.
    QCOMPARE(dialog.directory().absolutePath(), QDir(QString::fromStdString(dir.path().string())).absolutePath());
    dialog.selectFile(file);
    QCOMPARE(dialog.selectedFiles(), QStringList{file});
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QVERIFY(buttons);
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
}

void ChineseLocaleTest::colourDialogSpeaksChinese()
{
    QColorDialog dialog(Qt::red);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.show();
    // Every caption is Chinese but for its key ("(&H)").
    const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    const auto caption = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("\\(&.\\)|&"))); };
    QStringList english;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (caption(label->text()).contains(latin))
            english << label->text();
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (caption(button->text()).contains(latin))
            english << button->text();
    QVERIFY2(english.isEmpty(), qPrintable(english.join(QStringLiteral(" | "))));
}

void ChineseLocaleTest::browserEnginesOwnPagesAreChinese()
{
    // Port 9 is one the engine refuses to open: its error page at once,
    // without any traffic.
    QString text; // outlives the view, whose pending answers may still come
    QWebEngineView view;
    view.resize(640, 480);
    view.show();
    QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
    view.load(QUrl(QStringLiteral("http://127.0.0.1:9/")));
    QVERIFY(loaded.wait(30000));
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            view.page()->toPlainText([&text](const QString& t) { text = t; });
            return text.contains(QStringLiteral("无法访问此网站"));
        }(),
        10000);
    QVERIFY2(!text.contains(QStringLiteral("This site")), qPrintable(text));
}

int main(int argc, char** argv)
{
    // The machine's default locale, as a player's system may have it.
    qputenv("LANG", "C.UTF-8");
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LC_TIME", "LC_NUMERIC", "LANGUAGE"})
        qunsetenv(name);
    WebPanel::prepareProcess();
    QApplication app(argc, argv);
    useChineseLocale(app);
    installToolkitTranslations(app);
    ChineseLocaleTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "chinese_locale_test.moc"
