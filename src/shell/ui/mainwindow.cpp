#include "shell/ui/mainwindow.h"

#include "catalogue/ui/referencepage.h"
#include "forecast/ui/forecastpage.h"
#include "help/ui/helppage.h"
#include "history/ui/historypage.h"
#include "live/ui/livepage.h"
#include "memo/ui/memopage.h"
#include "picking/ui/pickingpage.h"
#include "platform/appinfo.h"
#include "platform/files.h"
#include "settings/ui/settingspage.h"
#include "shell/ui/artwork.h"
#include "shell/ui/navbutton.h"
#include "shell/ui/startupmarks.h"
#include "stats/ui/statspage.h"
#include "update/ui/updatepage.h"
#include "widgets/page.h"
#include "widgets/prompt.h"
#include "widgets/themes.h"
#include "widgets/webpanel.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>

namespace numpick {

const std::array<NavEntry, 9> kNavTable = {{
    {46, u"首页", u"挑码"},
    {96, u"统计器", u"统计器"},
    {146, u"分析预测", u"分析预测"},
    {196, u"开奖直播", u"开奖直播"},
    {246, u"备忘录", u"备忘录"},
    {296, u"开奖记录", u"开奖记录"},
    {346, u"号码属性", u"号码属性"},
    {396, u"软件设置", u"软件设置"},
    {446, u"帮助", u"帮助"},
}};

namespace {

QString qs(std::u16string_view s)
{
    return QString::fromUtf16(s.data(), qsizetype(s.size()));
}

// A picture button of the title bar with a normal and a hover picture,
// painted by itself: a style sheet per button would load the style sheet
// machinery for the first paint.
class TitleButton : public QAbstractButton {
public:
    TitleButton(bool close, QWidget* parent) : QAbstractButton(parent)
    {
        normal_ = titleButtonPixmap(close, false);
        hover_ = titleButtonPixmap(close, true);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawPixmap(0, 0, underMouse() && isEnabled() ? hover_ : normal_);
    }
    void enterEvent(QEnterEvent* e) override
    {
        update();
        QAbstractButton::enterEvent(e);
    }
    void leaveEvent(QEvent* e) override
    {
        update();
        QAbstractButton::leaveEvent(e);
    }

private:
    QPixmap normal_, hover_;
};

} // namespace

MainWindow::MainWindow(ProgramDir dir, QWidget* parent) : QWidget(parent), dir_(std::move(dir))
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(qs(kWindowTitle));
    setWindowIcon(applicationIcon());
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(1024, 768);
    move(50, 50);
    buildFrame();
    startupMark("frame");
    buildPages();
    startupMark("first page");
    pressNav(PagePicking);
    refreshNavCaption();

    panelTimer_.setInterval(100);
    connect(&panelTimer_, &QTimer::timeout, this, &MainWindow::panelTick);
    connect(this, &MainWindow::panelTick, this, &MainWindow::refreshNavCaption);
    updateTimer_.setInterval(5000);
    connect(&updateTimer_, &QTimer::timeout, this, &MainWindow::updateCheck);
    panelTimer_.start();
    updateTimer_.start();
}

MainWindow::~MainWindow()
{
    // The destroy step: a verified update is swapped in and started. Only a
    // built update page can have downloaded one.
    if (update_)
        update_->replaceOnExit();
    // The pages go while the window is still whole: a dialog of theirs that
    // is still up holds a ModalGuard, which calls back into this window as it
    // goes, and once this body has run only the QWidget part is left. The
    // window is going, so there is no always-on-top to put back.
    destroying_ = true;
    delete pages_;
    pages_ = nullptr;
    built_.fill(nullptr);
    update_ = nullptr;
}

const CategoryCatalogue& MainWindow::catalogue() const
{
    return CategoryCatalogue::forYear(settings_.catalogueYear);
}

void MainWindow::buildFrame()
{
    minimiseButton_ = new TitleButton(false, this);
    minimiseButton_->setObjectName(QStringLiteral("TitleMinimise"));
    minimiseButton_->setGeometry(886, 1, 45, 24);
    minimiseButton_->setToolTip(QStringLiteral("最小化"));
    connect(minimiseButton_, &QAbstractButton::clicked, this, [this] { setWindowState(Qt::WindowMinimized); });

    closeButton_ = new TitleButton(true, this);
    closeButton_->setObjectName(QStringLiteral("TitleClose"));
    closeButton_->setGeometry(978, 1, 45, 24);
    closeButton_->setToolTip(QStringLiteral("关闭"));
    connect(closeButton_, &QAbstractButton::clicked, this, &QWidget::close);

    for (int i = 0; i < 9; ++i) {
        auto* b = new NavButton(i, QString::fromUtf16(kNavTable[size_t(i)].caption), this);
        b->move(kNavTable[size_t(i)].x, 34);
        connect(b, &QAbstractButton::clicked, this, [this, i] { selectPage(i); });
        connect(b, &NavButton::hovered, this, [this, i] { hoverNav(i); });
        nav_[size_t(i)] = b;
    }
    navCaption_ = new QLabel(this);
    navCaption_->setObjectName(QStringLiteral("NavCaption"));
    navCaption_->setAlignment(Qt::AlignCenter);
    navCaption_->setGeometry(46, 82, 48, 14);
    QFont f = navCaption_->font();
    f.setPixelSize(12);
    navCaption_->setFont(f);
}

void MainWindow::buildPages()
{
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("PageArea"));
    pages_->setGeometry(30, 94, Page::kWidth, Page::kHeight);
    for (int i = 0; i < PageCount; ++i)
        pages_->addWidget(new QWidget);
    buildPage(PagePicking);
}

void MainWindow::buildPage(int index)
{
    Page* p = nullptr;
    switch (index) {
    case PagePicking:
        p = picking_ = new PickingPage(*this);
        connect(this, &MainWindow::panelTick, picking_, &PickingPage::refreshCount);
        break;
    case PageStats:
        p = new StatsPage(*this);
        break;
    case PageForecast:
        p = forecast_ = new ForecastPage(*this);
        break;
    case PageLive: {
        auto* live = new LivePage(*this);
        live->fillAddresses();
        p = live;
        break;
    }
    case PageMemo:
        p = memo_ = new MemoPage(*this);
        break;
    case PageHistory:
        p = new history::HistoryPage(*this);
        break;
    case PageReference:
        p = new ReferencePage(*this);
        break;
    case PageSettings:
        p = new SettingsPage(*this);
        break;
    case PageHelp:
        p = new HelpPage(*this);
        break;
    default:
        p = update_ = new UpdatePage(*this);
        connect(update_, &UpdatePage::closeAllowed, closeButton_, &QWidget::setEnabled);
        connect(update_, &UpdatePage::downloadReady, this, &MainWindow::finishUpdate);
        break;
    }
    connect(p, &Page::settingEdited, this, &MainWindow::settingChanged);
    connect(p, &Page::handOff, this, &MainWindow::deliver);
    startupMark(p->metaObject()->className());
    built_[size_t(index)] = p;
    const int current = pages_->currentIndex();
    QWidget* placeholder = pages_->widget(index);
    pages_->insertWidget(index, p);
    pages_->removeWidget(placeholder);
    delete placeholder;
    pages_->setCurrentIndex(current);
}

Page* MainWindow::page(int index) const
{
    if (index < 0 || index >= PageCount)
        return nullptr;
    if (!built_[size_t(index)])
        const_cast<MainWindow*>(this)->buildPage(index);
    return built_[size_t(index)];
}

ForecastPage* MainWindow::forecastPage() const
{
    page(PageForecast);
    return forecast_;
}

MemoPage* MainWindow::memoPage() const
{
    page(PageMemo);
    return memo_;
}

UpdatePage* MainWindow::updatePage() const
{
    page(PageUpdate);
    return update_;
}

void MainWindow::startUp()
{
    dir_.removeSaveLeftovers();
    startupTrace_ << QStringLiteral("LoadSettings");
    loadSettingsStep();
    // The window can paint with the settings applied before the rest.
    if (deferredStart_ && !painted_) {
        startPending_ = true;
        return;
    }
    finishStartUp();
}

void MainWindow::finishStartUp()
{
    startPending_ = false;
    for (int i = 0; i < PageCount; ++i)
        page(i);
    static constexpr std::pair<StartUpStep, const char*> kSteps[] = {
        {StartUpStep::LoadMemo, "loadMemo"},
        {StartUpStep::RegisterTips, "registerTips"},
        {StartUpStep::SetForecastDate, "setForecastDate"},
        {StartUpStep::PointPickingWebPanel, "pointPickingWebPanel"},
    };
    for (const auto& [step, name] : kSteps) {
        startupTrace_ << QString::fromLatin1(name);
        for (Page* p : built_)
            p->startUpStep(step);
    }
    startupMark("start-up steps");
}

void MainWindow::loadSettingsStep()
{
    // A missing file gets the defaults and the window keeps its design
    // state in this start; an existing one is applied to the window.
    const LoadedSettings loaded = loadSettings(dir_.configFile(), settings_);
    settings_ = loaded.boxes;
    if (loaded.applied) {
        setAlwaysOnTop(loaded.applied->alwaysOnTop);
        if (loaded.applied->look)
            applyLook(*loaded.applied->look);
        tellPages(SettingId::Layout);
    }
    if (settings_.catalogueYear != kDefaultCatalogueYearSetting)
        catalogueChanged();
    // Pages built later read the settings themselves.
    for (Page* p : built_)
        if (p)
            p->startUpStep(StartUpStep::LoadSettings);
}

void MainWindow::applyLook(ThemeStyle look)
{
    look_ = look;
    applyTheme(this, look);
}

void MainWindow::settingChanged(SettingId id)
{
    if (id == SettingId::AlwaysOnTop)
        setAlwaysOnTop(settings_.alwaysOnTop);
    else if (id == SettingId::Style && settings_.style)
        applyLook(*settings_.style);
    tellPages(id);
    if (id == SettingId::CatalogueYear)
        catalogueChanged();
}

void MainWindow::tellPages(SettingId id)
{
    for (Page* p : built_)
        if (p)
            p->settingChanged(id);
}

void MainWindow::catalogueChanged()
{
    for (Page* p : built_)
        if (p)
            p->catalogueChanged();
}

void MainWindow::deliver(HandOff kind, const QString& text)
{
    // Which page receives each hand-off, and whether it is shown first.
    struct Route {
        HandOff kind;
        int page;
        bool show;
    };
    static constexpr Route kRoutes[] = {
        {HandOff::AppendToMemo, PageMemo, true},
        {HandOff::CountInStatistics, PageStats, false},
        {HandOff::ShowInPanel, PagePicking, false},
    };
    for (const Route& r : kRoutes) {
        if (r.kind != kind)
            continue;
        if (r.show)
            showPage(r.page);
        page(r.page)->receive(kind, text);
    }
}

void MainWindow::pressNav(int index)
{
    for (int i = 0; i < 9; ++i)
        nav_[size_t(i)]->setSelected(i == index);
}

int MainWindow::pressedNavButton() const
{
    for (int i = 0; i < 9; ++i)
        if (nav_[size_t(i)]->isSelected())
            return i;
    return -1;
}

void MainWindow::selectPage(int index)
{
    if (index < 0 || index >= 9)
        return;
    pressNav(index);
    pages_->setCurrentIndex(index);
    Page* p = page(index);
    if (QWidget* target = p->focusTarget())
        target->setFocus(Qt::OtherFocusReason);
    p->activated();
}

void MainWindow::showPage(int index)
{
    if (index < 0 || index >= PageCount)
        return;
    if (index < 9)
        pressNav(index);
    pages_->setCurrentIndex(index);
}

void MainWindow::hoverNav(int index)
{
    navCaption_->setText(nav_[size_t(index)]->caption());
    navCaption_->move(kNavTable[size_t(index)].x, 82);
}

void MainWindow::refreshNavCaption()
{
    for (int i = 0; i < 9; ++i) {
        if (nav_[size_t(i)]->isSelected()) {
            navCaption_->setText(nav_[size_t(i)]->caption());
            navCaption_->move(kNavTable[size_t(i)].x, 82);
        }
    }
}

void MainWindow::setNavigationEnabled(bool on)
{
    for (NavButton* b : nav_)
        b->setEnabled(on);
}

bool MainWindow::isOpened(const QString& pageName) const
{
    return openedPages_.contains(pageName + QStringLiteral("=开"));
}

void MainWindow::markOpened(const QString& pageName)
{
    openedPages_ += pageName + QStringLiteral("=开 ");
}

SiteUrl MainWindow::publisherUrl(const QString& path) const
{
    return joinSiteUrl(qs(settings_.siteUrl), path);
}

bool MainWindow::memoModified() const
{
    return memoPage()->memoModified();
}

bool MainWindow::saveMemo()
{
    return memoPage()->saveMemo();
}

NumberSet MainWindow::struckNumbers() const
{
    return picking_->panel().killed();
}

void MainWindow::setAlwaysOnTop(bool on)
{
    if (bool(windowFlags() & Qt::WindowStaysOnTopHint) == on)
        return;
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (wasVisible)
        show();
}

void MainWindow::suspendAlwaysOnTop()
{
    if (destroying_)
        return;
    setAlwaysOnTop(false);
}

void MainWindow::restoreAlwaysOnTop()
{
    if (!destroying_ && settings_.alwaysOnTop)
        setAlwaysOnTop(true);
}

bool MainWindow::closeRequest()
{
    if (!memoModified())
        return false;
    ModalGuard modal(*this);
    const auto answer = askQuestion(this, QStringLiteral("提醒"), QStringLiteral("内容已经被修改，是否保存？"),
                                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // A failed save keeps the window open: MemoHint shows the failure and
    // the edits are still there to save again.
    if (answer == QMessageBox::No || (answer == QMessageBox::Yes && saveMemo())) {
        modal.dismiss(); // closing
        return false;
    }
    return true;
}

void MainWindow::finishUpdate()
{
    // Unsaved memo text is asked about first; 取消 keeps the program running.
    if (closeRequest()) {
        update_->keepForNextClose();
        return;
    }
    emit updateDownloaded();
}

void MainWindow::updateCheck()
{
    updateTimer_.stop();
    updatePage()->runCheck();
}

void MainWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintWindowBackground(p, size(), qs(kTitleBarText), themeColours(look_));
    if (!painted_) {
        painted_ = true;
        startupMark("first paint");
        // Browsers, the other pages and the rest of the start-up follow
        // once this paint has reached the screen.
        QTimer::singleShot(0, this, [this] {
            emit firstPainted();
            if (stopAfterFirstPaint_)
                return;
            if (startPending_)
                finishStartUp();
            WebPanel::windowPainted();
        });
    }
}

void MainWindow::mousePressEvent(QMouseEvent* e)
{
    // The title bar moves the frameless window.
    if (e->button() == Qt::LeftButton && e->position().y() < 26) {
        dragging_ = true;
        dragOffset_ = e->globalPosition().toPoint() - frameGeometry().topLeft();
    }
    QWidget::mousePressEvent(e);
}

void MainWindow::mouseMoveEvent(QMouseEvent* e)
{
    if (dragging_)
        move(e->globalPosition().toPoint() - dragOffset_);
    QWidget::mouseMoveEvent(e);
}

void MainWindow::mouseReleaseEvent(QMouseEvent* e)
{
    dragging_ = false;
    QWidget::mouseReleaseEvent(e);
}

void MainWindow::closeEvent(QCloseEvent* e)
{
    if (closeRequest())
        e->ignore();
    else
        e->accept();
}

} // namespace numpick
