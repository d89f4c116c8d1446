/*
 * Connects the picking panel's state to its widgets. A user action changes panel_ first, and then
 * sync() or syncNumbers() copies the state back into the buttons and boxes, so panel_ remains the
 * one source of what is shown. The constructor creates the widgets before it places and fills
 * them, because the later steps index into the widget arrays. Settings, catalogue changes,
 * start-up steps and hand-offs from elsewhere enter through the handlers at the end.
 */
#include "picking/ui/pickingpage.h"

#include "bets/entry.h"
#include "picking/arrangement.h"
#include "picking/paneltips.h"
#include "picking/report.h"
#include "picking/ui/betdialog.h"
#include "picking/ui/combinationsdialog.h"
#include "picking/yearhint.h"
#include "platform/clock.h"
#include "widgets/appshell.h"
#include "widgets/controls.h"
#include "widgets/fonts.h"
#include "widgets/prompt.h"
#include "widgets/qtext.h"
#include "widgets/webpanel.h"

#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolTip>

#include <algorithm>

namespace numpick {
namespace {

QRect qrect(const Rect& r)
{
    return {r.x, r.y, r.width, r.height};
}

const QColor kGreyCaption(128, 128, 128);
const QColor kHintText(192, 192, 192);

// The caption colour as a style rule too: a colour look's style sheet would
// otherwise paint every button's text in the look's own colour.
QString captionRule(const QColor& c)
{
    return QStringLiteral("QPushButton{color:%1;}").arg(c.name());
}

} // namespace

PickingPage::PickingPage(AppShell& shell, QWidget* parent) : Page(shell, parent), panel_(shell.catalogue())
{
    setObjectName(QStringLiteral("Page_挑码"));
    buildPanel();
    buildGroups();
    yearHint_ = placed<QLabel>(this, QStringLiteral("A标签_生肖年份提示"), qrect(kYearHintRect));
    QFont hintFont = yearHint_->font();
    hintFont.setPixelSize(12);
    yearHint_->setFont(hintFont);
    // A palette, not a style sheet: a style sheet of its own would bring the
    // style sheet machinery into the first paint.
    QPalette hintPalette = yearHint_->palette();
    hintPalette.setColor(QPalette::WindowText, QColor(160, 0, 0));
    yearHint_->setPalette(hintPalette);
    showYearHint();
    // From here on every widget exists. The arrangement from the settings replaces the positions
    // buildPanel() gave, then the panel's state is shown.
    applyLayout(shell_.settings().layout);
    sync();
    refreshCount();
}

void PickingPage::showYearHint()
{
    const DateTime now = appClock().now();
    const NewYear newYear = shell_.settings().newYear;
    // The hint depends on today's date, the catalogue's year and the new year setting, so it is
    // worked out again whenever one of them may have changed. An empty text hides the label.
    const QString text = qs(catalogueYearHint(shell_.settings().catalogueYear,
                                              lotteryYear(CivilDate{now.year, now.month, now.day}, newYear), newYear));
    yearHint_->setText(text);
    yearHint_->setVisible(!text.isEmpty());
}

void PickingPage::activated()
{
    // The new year may have come while the program ran.
    showYearHint();
}

void PickingPage::buildPanel()
{
    for (int k = 1; k <= 12; ++k) {
        // The caption is whichever animal the catalogue gives position k, so setCatalogue() has to
        // rewrite it while the button and its handler stay.
        auto* b = new QPushButton(qs(zodiacName(panel_.catalogue().animalOf(k))), this);
        b->setObjectName(QStringLiteral("肖%1").arg(k, 2, 10, QLatin1Char('0')));
        b->setCheckable(true);
        b->setFont(heiFont(12));
        b->resize(kPanelButtonSize, kPanelButtonSize);
        // The button flips itself; the panel flips its own state to match.
        connect(b, &QPushButton::clicked, this, [this, k] {
            // Clicking can change numbers, captions and other controls, so the whole page is
            // synchronised.
            panel_.toggleZodiac(k);
            sync();
        });
        zodiacs_[size_t(k - 1)] = b;
    }
    for (int n = 1; n <= kNumberCount; ++n) {
        auto* b = new NumberButton(n, this);
        b->resize(kPanelButtonSize, kPanelButtonSize);
        connect(b, &QAbstractButton::clicked, this, [this, n] {
            // Unlike the zodiac buttons, a number button keeps no checked state; its picture comes
            // from the panel, and only the number buttons are refreshed.
            panel_.toggleNumber(n);
            syncNumbers();
        });
        numbers_[size_t(n - 1)] = b;
    }

    countLabel_ = new CountLabel(this);

    // The position from layout_ is provisional for this button and the two after it; applyLayout()
    // moves them at the end of construction.
    copyButton_ = placed<QPushButton>(this, QStringLiteral("复制剩余号码"), QStringLiteral("CopyRemainingButton"),
                                      qrect(copyButtonRect(layout_)));
    connect(copyButton_, &QPushButton::clicked, this, &PickingPage::copyRemaining);

    resetButton_ = placed<QPushButton>(this, QStringLiteral("复　位"), QStringLiteral("ResetPanelButton"),
                                       qrect(resetButtonRect(layout_)));
    connect(resetButton_, &QPushButton::clicked, this, &PickingPage::resetPanel);

    combinationsButton_ = placed<QPushButton>(this, QStringLiteral("组合"), QStringLiteral("CombinationsButton"),
                                              qrect(combinationsButtonRect(layout_)));
    combinationsButton_->setToolTip(QStringLiteral("剩余号码的复式组合（连码）"));
    connect(combinationsButton_, &QPushButton::clicked, this, &PickingPage::openCombinations);

    webPanel_ = placed<WebPanel>(this, QStringLiteral("PickingWebPanel"), qrect(kWebPanelRect));

    auto* line = placed<QFrame>(this, QStringLiteral("PickingSeparator"), qrect(kSeparatorRect));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
}

void PickingPage::buildGroups()
{
    std::array<QGroupBox*, kGroupBoxes.size()> groups{};
    for (size_t g = 0; g < kGroupBoxes.size(); ++g) {
        groups[g] = placed<PanelGroup>(this, qs(kGroupBoxes[g].caption), {}, qrect(kGroupBoxes[g].rect));
    }

    const auto& categories = panel_.catalogue().panelCategories();
    // boxes_ runs parallel to the catalogue's panel categories, so one index serves both. A
    // category without a place on the page keeps a null entry, which sync() has to skip.
    boxes_.assign(categories.size(), nullptr);
    for (size_t i = 0; i < categories.size(); ++i) {
        const Category& c = *categories[i];
        const CategoryBoxPlace* place = categoryBoxPlace(c.key);
        if (!place)
            continue;
        // The box is a child of its group, so its rectangle counts from the group's corner. Its
        // object name, prefix plus category key, is how registerTips() finds it again.
        auto* box = placed<QCheckBox>(groups[size_t(place->group)], qs(c.caption), qs(kCategoryBoxPrefix) + qs(c.key),
                                      qrect(place->rect()));
        // toggled also fires when code changes the box, not just on a click, which is why sync()
        // blocks the signal while it sets boxes.
        connect(box, &QCheckBox::toggled, this, [this, i](bool on) {
            panel_.setCategory(int(i), on);
            sync();
        });
        boxes_[i] = box;
    }

    QGroupBox* elements = groups[5];
    placed<QLabel>(elements, QStringLiteral("(号码)"), {}, qrect(kElementNumberLabelRect));
    placed<QLabel>(elements, QStringLiteral("(生肖)"), {}, qrect(kElementAnimalLabelRect));

    buildKillKeep(groups[size_t(kKillKeepGroup)]);
}

// Fills the group with the mode buttons, the text box and its two action buttons. Changing the
// mode, the flag or the text does nothing to the panel until applyKillKeep() reads them all
// together.
void PickingPage::buildKillKeep(QGroupBox* group)
{
    killKeepGroup_ = group;
    group->setObjectName(QStringLiteral("KillKeepGroup"));

    killRadio_ =
        placed<QRadioButton>(group, QStringLiteral("杀码"), QStringLiteral("KillModeButton"), qrect(kKillRadioRect));
    // Radio buttons under one parent exclude each other, so checking keepRadio_ later clears this
    // one without further code.
    killRadio_->setChecked(true);
    keepRadio_ =
        placed<QRadioButton>(group, QStringLiteral("出码"), QStringLiteral("KeepModeButton"), qrect(kKeepRadioRect));
    accumulateBox_ =
        placed<QCheckBox>(group, QStringLiteral("累计"), QStringLiteral("AccumulateFlag"), qrect(kAccumulateRect));

    auto* box = placed<KillKeepEdit>(group, QStringLiteral("KillKeepBox"), qrect(kKillKeepBoxRect));
    killKeepBox_ = box;
    killKeepBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette pal = killKeepBox_->palette();
    // The text colour is given here and again as a style rule below, because a window's style
    // sheet takes precedence over a palette.
    pal.setColor(QPalette::Text, kHintText);
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Window, Qt::white);
    killKeepBox_->setPalette(pal);
    killKeepBox_->setAutoFillBackground(true);
    killKeepBox_->setStyleSheet(QStringLiteral("QPlainTextEdit{color:%1;}").arg(kHintText.name()));
    // The text goes in before showWholeLines(), which measures the first line of the document.
    killKeepBox_->setPlainText(qs(panel_.killKeepText()));
    box->showWholeLines(true);
    // The page watches the box's focus events to let it grow; see eventFilter().
    killKeepBox_->installEventFilter(this);

    auto* apply = placed<QPushButton>(group, QStringLiteral("确定"), QStringLiteral("ApplyKillKeepButton"),
                                      qrect(kApplyButtonRect));

    connect(apply, &QPushButton::clicked, this, &PickingPage::applyKillKeep);

    betsButton_ = placed<QPushButton>(group, QStringLiteral("加入投注"), QStringLiteral("AddToBetsButton"),
                                      qrect(kAddToBetsButtonRect));
    betsButton_->setToolTip(QStringLiteral("把剩余号码加入我的投注：特码或平码，每个号码一注"));
    connect(betsButton_, &QPushButton::clicked, this, &PickingPage::addRemainingToBets);
}

QWidget* PickingPage::focusTarget()
{
    return numbers_[0];
}

void PickingPage::changeEvent(QEvent* event)
{
    // The window's look came or went: the zodiac captions follow it.
    if (event->type() == QEvent::StyleChange)
        sync();
    Page::changeEvent(event);
}

bool PickingPage::eventFilter(QObject* watched, QEvent* event)
{
    // The box is enlarged while it has the focus and goes back to its small size when it loses it.
    if (watched == killKeepBox_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool grow = event->type() == QEvent::FocusIn;
        // Grown, the group lies over the group boxes below it.
        if (grow)
            killKeepGroup_->raise();
        killKeepGroup_->resize(killKeepGroup_->width(), grow ? kKillKeepGroupFocusHeight : kKillKeepGroupHeight);
        killKeepBox_->resize(killKeepBox_->width(), grow ? kKillKeepBoxFocusHeight : kKillKeepBoxHeight);
        // Must follow the resize, because the margin is computed from the box's current height.
        // The enlarged box drops the margin and uses its full area.
        static_cast<KillKeepEdit*>(killKeepBox_)->showWholeLines(!grow);
    }
    // The event is passed on and not swallowed, so the box still handles its own focus change.
    return Page::eventFilter(watched, event);
}

void PickingPage::syncNumbers()
{
    // Compares nothing here: setKilled() itself returns early for buttons whose state is
    // unchanged.
    for (int n = 1; n <= kNumberCount; ++n)
        numbers_[size_t(n - 1)]->setKilled(!panel_.isRemaining(n));
}

void PickingPage::sync()
{
    syncNumbers();
    for (int k = 1; k <= 12; ++k) {
        QPushButton* b = zodiacs_[size_t(k - 1)];
        // setChecked() does not emit clicked, so this does not run the button's handler and toggle
        // the panel again.
        b->setChecked(panel_.zodiacPressed(k));
        const QColor caption = panel_.captionGrey(k) ? kGreyCaption : QColor(Qt::black);
        // Palette and style rule are written only when they differ, since each change makes Qt
        // restyle and repaint the button, and this loop runs after nearly every action.
        if (b->palette().color(QPalette::ButtonText) != caption) {
            QPalette pal = b->palette();
            pal.setColor(QPalette::ButtonText, caption);
            b->setPalette(pal);
        }
        // Only a colour look needs the rule; a style sheet on each button in
        // the standard look would load the style sheet machinery for the
        // first paint.
        const QString rule = window()->styleSheet().isEmpty() ? QString() : captionRule(caption);
        if (b->styleSheet() != rule)
            b->setStyleSheet(rule);
    }
    for (size_t i = 0; i < boxes_.size(); ++i) {
        if (!boxes_[i] || boxes_[i]->isChecked() == panel_.ticked(int(i)))
            continue;
        // Only the user's tick runs the box's handler.
        const QSignalBlocker quiet(boxes_[i]);
        boxes_[i]->setChecked(panel_.ticked(int(i)));
    }
}

// Kept apart from sync(): the click handlers leave the label alone, so it shows the count as of
// the last call of this method.
void PickingPage::refreshCount()
{
    panel_.refreshCount();
    countLabel_->setText(CountLabel::textFor(panel_.remainingCount()));
}

// Moves the existing widgets and never resizes or recreates them, so their state and connections
// survive a change of arrangement. The category groups are not affected.
void PickingPage::applyLayout(PanelLayout layout)
{
    layout_ = layout;
    for (int k = 1; k <= 12; ++k)
        zodiacs_[size_t(k - 1)]->move(zodiacButtonRect(layout, k).x, zodiacButtonRect(layout, k).y);
    for (int n = 1; n <= kNumberCount; ++n)
        numbers_[size_t(n - 1)]->move(numberButtonRect(layout, n).x, numberButtonRect(layout, n).y);
    copyButton_->move(copyButtonRect(layout).x, copyButtonRect(layout).y);
    resetButton_->move(resetButtonRect(layout).x, resetButtonRect(layout).y);
    countLabel_->move(countLabelRect(layout).x, countLabelRect(layout).y);
    combinationsButton_->move(combinationsButtonRect(layout).x, combinationsButtonRect(layout).y);
}

void PickingPage::registerTips()
{
    // The tips are built once; setCatalogue() clears the flag when they have to be built again.
    if (tipsRegistered_)
        return;
    tipsRegistered_ = true;
    QToolTip::setFont(songFont(9));
    // Boxes are looked up by object name, and a tip whose category has no box on the page is
    // skipped.
    for (const PanelTip& tip : panelTips(panel_.catalogue()))
        if (auto* box = findChild<QWidget*>(qs(kCategoryBoxPrefix) + qs(tip.category->key)))
            box->setToolTip(qs(tip.html));
}

void PickingPage::setCatalogue(const CategoryCatalogue& catalogue)
{
    // The panel has to get the catalogue first, because registerTips() reads it back from there.
    panel_.setCatalogue(catalogue);
    for (int k = 1; k <= 12; ++k)
        zodiacs_[size_t(k - 1)]->setText(qs(zodiacName(catalogue.animalOf(k))));
    // If the tips have not been registered yet, nothing is done now; the start-up step will build
    // them from the new catalogue.
    if (tipsRegistered_) {
        tipsRegistered_ = false;
        registerTips();
    }
}

void PickingPage::resetPanel()
{
    // Resets the panel's state and then shows it; what is typed in the kill/keep box is not
    // touched here.
    panel_.resetPanel();
    sync();
}

void PickingPage::applyKillKeep()
{
    // The panel does not follow these widgets as they change, so text, mode and flag are copied in
    // just before applying. Leaving one out would apply the value of the previous run.
    panel_.setKillKeepText(u16(killKeepBox_->toPlainText()));
    panel_.setKillKeepMode(keepRadio_->isChecked() ? KillKeepMode::Keep : KillKeepMode::Kill);
    panel_.setAccumulate(accumulateBox_->isChecked());
    panel_.applyKillKeep();
    syncNumbers();
}

void PickingPage::openCombinations()
{
    // open() returns at once, so the dialog lives on the heap and deletes itself on closing. It
    // receives the numbers remaining now, and later clicks do not reach it.
    auto* dialog = new CombinationsDialog(shell_, panel_.remaining(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Signal to signal: what the dialog hands off leaves as the page's own hand-off.
    connect(dialog, &CombinationsDialog::handOff, this, &Page::handOff);
    dialog->open();
}

void PickingPage::addRemainingToBets()
{
    // Held by value and captured below, so the numbers named in the dialog are the ones the bet is
    // made on.
    const NumberSet numbers = panel_.remaining();
    const QString what = QStringLiteral("剩余号码（%1码）：%2").arg(numbers.size()).arg(qs(numbers.text()));
    BetDialog dialog(
        shell_, what, bets::playsOfSize(1),
        [numbers](std::u16string_view issue, bets::Play play,
                  std::u16string_view stake) -> Result<std::vector<bets::Bet>> {
            auto bet = bets::numberBet(issue, play, numbers, stake);
            if (!bet)
                return bet.error();
            // One bet covers the whole set, but the dialog expects a list, so it is wrapped in a
            // vector of one.
            return std::vector<bets::Bet>{std::move(*bet)};
        },
        this);
    // BetDialog holds no guard of its own, so one is needed here for the time exec() runs. When
    // the combinations dialog opens it, that dialog's guard already serves.
    const ModalGuard modal(shell_);
    if (dialog.exec() == QDialog::Accepted)
        emit handOff(HandOff::AddBets, qs(bets::betLinesText(dialog.bets())));
}

// Goes through the same widgets as a typed entry, so afterwards the box and the mode button show
// what was applied.
void PickingPage::showInPanel(const QString& text)
{
    killKeepBox_->setPlainText(text);
    keepRadio_->setChecked(true);
    applyKillKeep();
}

void PickingPage::copyRemaining()
{
    ReportOptions options;
    // The report follows the arrangement box of the settings, which after
    // "恢复默认设置" may differ from the panel's arrangement until the next start.
    options.layout = shell_.settings().layout;
    options.onlyNumbers = shell_.settings().onlyNumbers;
    const std::u16string title = u16(shell_.titleText());
    options.title = title;
    const QString report = qs(buildRemainingReport(panel_, options));
    // The clipboard is filled before the question is asked, so the copy is there whichever answer
    // is given.
    QGuiApplication::clipboard()->setText(report);

    const ModalGuard modal(shell_);
    const auto answer =
        askQuestion(window(), qs(kMemoPromptTitle), qs(kMemoPromptText), QMessageBox::Yes | QMessageBox::No);
    // The memo receives the same string as the clipboard, not a newly built report.
    if (answer == QMessageBox::Yes)
        emit handOff(HandOff::AppendToMemo, report);
}

namespace {
const QString kSoftPagePath = QStringLiteral("/soft/soft.htm");
} // namespace

void PickingPage::startUpStep(StartUpStep step)
{
    // Work put off until after construction: tips and the web page wait for their start-up step,
    // and other steps are ignored.
    if (step == StartUpStep::RegisterTips)
        registerTips();
    else if (step == StartUpStep::OpenWebPanels)
        webPanel_->setPublisherPage(shell_.publisherUrl(kSoftPagePath));
}

void PickingPage::settingChanged(SettingId id)
{
    // Only the settings that show on this page are handled; the rest pass without effect.
    // copyRemaining() needs no entry here because it reads its settings at the time of copying.
    if (id == SettingId::Layout)
        applyLayout(shell_.settings().layout);
    else if (id == SettingId::SiteUrl)
        webPanel_->followPublisherPage(shell_.publisherUrl(kSoftPagePath));
    else if (id == SettingId::NewYear)
        showYearHint();
}

void PickingPage::catalogueChanged()
{
    // The page takes the shell's current catalogue, and the hint is checked again because it
    // depends on the catalogue's year.
    setCatalogue(shell_.catalogue());
    showYearHint();
}

void PickingPage::receive(HandOff kind, const QString& text)
{
    // Any other kind of hand-off is ignored.
    if (kind == HandOff::ShowInPanel)
        showInPanel(text);
}

} // namespace numpick
