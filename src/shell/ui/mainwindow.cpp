#include "shell/ui/mainwindow.h"

#include "platform/appinfo.h"
#include "platform/files.h"
#include "shell/ui/artwork.h"
#include "shell/ui/navigation.h"
#include "shell/ui/startupmarks.h"
#include "shell/ui/titlebar.h"
#include "widgets/page.h"
#include "widgets/prompt.h"
#include "widgets/themes.h"
#include "widgets/webpanel.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QPainter>
#include <QStackedWidget>

#include <algorithm>
#include <vector>

namespace numpick {

namespace {

QString qs(std::u16string_view s)
{
    return QString::fromUtf16(s.data(), qsizetype(s.size()));
}

} // namespace

MainWindow::MainWindow(ProgramDir dir, QWidget* parent) : QWidget(parent), dir_(std::move(dir)), lotteries_(dir_)
{
    setObjectName(QStringLiteral("MainWindow"));
    showTitle();
    setWindowIcon(applicationIcon());
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(1024, 768);
    move(50, 50);
    buildFrame();
    startupMark("frame");
    buildPages();
    startupMark("first page");
    nav_->press(0);
    nav_->refreshCaption();

    panelTimer_.setInterval(100);
    connect(&panelTimer_, &QTimer::timeout, this, &MainWindow::panelTick);
    connect(this, &MainWindow::panelTick, this, [this] { tellPages(WindowEvent::RefreshTick); });
    connect(this, &MainWindow::panelTick, nav_, &Navigation::refreshCaption);
    updateTimer_.setInterval(5000);
    connect(&updateTimer_, &QTimer::timeout, this, &MainWindow::updateCheck);
    panelTimer_.start();
    updateTimer_.start();
}

MainWindow::~MainWindow()
{
    // The destroy step: a verified update is swapped in and started.
    tellPages(WindowEvent::Destroying);
    // The pages go while the window is still whole: a dialog of theirs that
    // is still up holds a ModalGuard, which calls back into this window as it
    // goes, and once this body has run only the QWidget part is left. The
    // window is going, so there is no always-on-top to put back.
    destroying_ = true;
    delete pages_;
    pages_ = nullptr;
    std::fill(built_.begin(), built_.end(), nullptr);
}

const CategoryCatalogue& MainWindow::catalogue() const
{
    return CategoryCatalogue::forYear(settings_.catalogueYear);
}

void MainWindow::buildFrame()
{
    titleBar_ = new TitleBar(this);
    nav_ = new Navigation(this);
    connect(nav_, &Navigation::clicked, this, &MainWindow::selectPage);
}

void MainWindow::buildPages()
{
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("PageArea"));
    pages_->setGeometry(30, 94, Page::kWidth, Page::kHeight);
    built_.assign(pageTable().size(), nullptr);
    for (int i = 0; i < navigationCount(); ++i)
        inFront_.push_back(i);
    for (size_t i = 0; i < built_.size(); ++i)
        pages_->addWidget(new QWidget);
    buildPage(0);
}

void MainWindow::buildPage(int index)
{
    Page* p = pageTable()[size_t(index)].make(*this);
    connect(p, &Page::handOff, this, &MainWindow::deliver);
    connect(p, &Page::closeAllowed, titleBar_->closeButton(), &QWidget::setEnabled);
    connect(p, &Page::quitRequested, this, [this, p] { quitFor(p); });
    connect(p, &Page::showRequested, this, [this, p] { showPage(*p); });
    connect(p, &Page::leaveRequested, this, [this] { showPage(0); });
    connect(p, &Page::navigationAllowed, this, &MainWindow::setNavigationEnabled);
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
    if (index < 0 || index >= int(built_.size()))
        return nullptr;
    if (!built_[size_t(index)])
        const_cast<MainWindow*>(this)->buildPage(index);
    return built_[size_t(index)];
}

void MainWindow::startUp()
{
    dir_.removeSaveLeftovers();
    lotteries_.removeSaveLeftovers();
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
    for (size_t i = 0; i < built_.size(); ++i)
        page(int(i));
    static constexpr std::pair<StartUpStep, const char*> kSteps[] = {
        {StartUpStep::LoadFiles, "loadFiles"},
        {StartUpStep::RegisterTips, "registerTips"},
        {StartUpStep::FillInputs, "fillInputs"},
        {StartUpStep::OpenWebPanels, "openWebPanels"},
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

void MainWindow::showTitle()
{
    QString title = qs(kWindowTitle);
    titleBarText_ = qs(kTitleBarText);
    if (lotteries_.size() > 1) {
        const QString name = QStringLiteral(" - ") + qs(lotteries_.current().name);
        title += name;
        titleBarText_ += name;
    }
    setWindowTitle(title);
    update(0, 0, width(), TitleBar::kHeight);
}

void MainWindow::followSetting(SettingId id)
{
    if (id == SettingId::LotteryList || id == SettingId::CurrentLottery)
        showTitle();
    else if (id == SettingId::AlwaysOnTop)
        setAlwaysOnTop(settings_.alwaysOnTop);
    else if (id == SettingId::Style && settings_.style)
        applyLook(*settings_.style);
}

void MainWindow::tellPages(SettingId id)
{
    for (Page* p : built_)
        if (p)
            p->settingChanged(id);
}

Result<void> MainWindow::changeSettings(const SettingsChange& change)
{
    auto keys = applySettingsChange(dir_.configFile(), settings_, change);
    if (!keys)
        return keys.error();
    // Only a change of the running settings moves the window: 保存 writes
    // what it already follows.
    const bool edited = bool(change.edit);
    for (SettingId id : *keys) {
        if (edited)
            followSetting(id);
        tellPages(id);
        if (edited && id == SettingId::CatalogueYear)
            catalogueChanged();
    }
    return success();
}

void MainWindow::tellPages(WindowEvent event)
{
    for (Page* p : built_)
        if (p)
            p->windowEvent(event);
}

void MainWindow::catalogueChanged()
{
    for (Page* p : built_)
        if (p)
            p->catalogueChanged();
}

void MainWindow::deliver(HandOff kind, const QString& text)
{
    for (size_t i = 0; i < pageTable().size(); ++i) {
        const PageRow& row = pageTable()[i];
        if (std::find(row.receives.begin(), row.receives.end(), kind) == row.receives.end())
            continue;
        if (row.showsOnHandOff)
            showPage(int(i));
        page(int(i))->receive(kind, text);
    }
}

void MainWindow::selectPage(int index)
{
    if (index < 0 || index >= nav_->count())
        return;
    nav_->press(index);
    const int shown = inFront_[size_t(index)];
    pages_->setCurrentIndex(shown);
    Page* p = page(shown);
    if (QWidget* target = p->focusTarget())
        target->setFocus(Qt::OtherFocusReason);
    p->activated();
}

void MainWindow::showPage(int index)
{
    if (index < 0 || index >= int(built_.size()))
        return;
    if (const int button = navigationButtonOf(index); button >= 0) {
        nav_->press(button);
        inFront_[size_t(button)] = index;
    }
    pages_->setCurrentIndex(index);
}

void MainWindow::showPage(Page& page)
{
    const auto it = std::find(built_.begin(), built_.end(), &page);
    if (it != built_.end())
        showPage(int(it - built_.begin()));
}

void MainWindow::setNavigationEnabled(bool on)
{
    nav_->setEnabled(on);
}

SiteUrl MainWindow::publisherUrl(const QString& path) const
{
    return joinSiteUrl(qs(settings_.siteUrl), path);
}

NumberSet MainWindow::ask(NumbersQuery query) const
{
    for (Page* p : built_)
        if (p)
            if (auto answer = p->answer(query))
                return *answer;
    return {};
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
    // Only pages that exist can hold edits; the question names each part,
    // in page order, then what waits in the other lotteries.
    std::vector<Page*> unsaved;
    QStringList parts;
    for (Page* p : built_)
        if (p)
            if (const QStringList own = p->unsavedChanges(); !own.isEmpty()) {
                unsaved.push_back(p);
                parts << own;
            }
    QStringList notes;
    for (Page* p : unsaved)
        if (const QString note = p->unsavedNote(); !note.isEmpty())
            notes << note;
    const QStringList others = otherLotteriesUnsaved(notes);
    if (parts.isEmpty() && others.isEmpty())
        return false;
    parts << others;
    QString question = parts.join(QStringLiteral("、")) + QStringLiteral(" 尚未保存，是否保存？");
    for (const QString& note : notes)
        question += QStringLiteral("\n\n") + note;
    ModalGuard modal(*this);
    const auto answer =
        askQuestion(this, QStringLiteral("提醒"), question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // 是 saves every page with edits and every lottery's bets and odds. A
    // failed save keeps the window open on the first page that failed,
    // which shows why; the edits are still there to save again.
    Page* failed = nullptr;
    std::optional<size_t> failedLottery;
    if (answer == QMessageBox::Yes) {
        for (Page* p : unsaved)
            if (!p->saveChanges() && !failed)
                failed = p;
        failedLottery = saveOtherLotteries();
    }
    if (answer == QMessageBox::No || (answer == QMessageBox::Yes && !failed && !failedLottery)) {
        modal.dismiss(); // closing
        return false;
    }
    if (!failed && failedLottery) {
        // Its page says why, once that lottery is in force: the save is
        // tried once more there.
        (void)switchLottery(*failedLottery);
        for (Page* p : built_)
            if (p && p->hasUnsavedChanges() && !p->saveChanges() && !failed)
                failed = p;
        if (!failed && !saveOtherLotteries()) {
            modal.dismiss();
            return false;
        }
    }
    if (failed)
        showPage(*failed);
    return true;
}

QStringList MainWindow::otherLotteriesUnsaved(QStringList& notes) const
{
    QStringList parts;
    for (size_t i = 0; i < lotteries_.size(); ++i) {
        if (i == lotteries_.currentIndex())
            continue;
        const lottery::Lottery& l = lotteries_.at(i);
        for (const std::u16string& part : bets::unsavedParts(*l.bets, l.name))
            parts << qs(part);
        if (const std::u16string note = bets::unsavedNote(*l.bets); !note.empty())
            notes << qs(u"彩种“" + l.name + u"”：" + note);
    }
    return parts;
}

std::optional<size_t> MainWindow::saveOtherLotteries()
{
    std::optional<size_t> failed;
    for (size_t i = 0; i < lotteries_.size(); ++i) {
        if (i == lotteries_.currentIndex())
            continue;
        bets::BetStore& store = *lotteries_.at(i).bets;
        const bool saved = store.saveUnsavedBets().done();
        if (!(store.saveUnsavedOdds().done() && saved) && !failed)
            failed = i;
    }
    return failed;
}

void MainWindow::quitFor(Page* page)
{
    // Unsaved memo text is asked about first; 取消 keeps the program running.
    if (closeRequest()) {
        page->quitDeclined();
        return;
    }
    emit updateDownloaded();
}

void MainWindow::updateCheck()
{
    updateTimer_.stop();
    // Every page hears it, built or not (the update check is on a page
    // nobody opens).
    for (size_t i = 0; i < built_.size(); ++i)
        page(int(i));
    tellPages(WindowEvent::Settled);
}

void MainWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintWindowBackground(p, size(), titleBarText_, themeColours(look_));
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

void MainWindow::closeEvent(QCloseEvent* e)
{
    if (closeRequest())
        e->ignore();
    else
        e->accept();
}

} // namespace numpick
