#include "history/ui/backtestpanel.h"

#include "history/ui/parts.h"
#include "widgets/appshell.h"
#include "widgets/controls.h"
#include "widgets/fonts.h"
#include "widgets/qtext.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QThread>

namespace numpick::analysis {
namespace {

const QColor kHitColour(0, 160, 64);
const QColor kMissColour(220, 32, 32);

QString issueText(std::uint32_t issueCode)
{
    return QStringLiteral("%1").arg(issueCode, 7, 10, QLatin1Char('0'));
}

} // namespace

ResultStrip::ResultStrip(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ResultStrip::setResult(std::shared_ptr<const BacktestResult> result)
{
    result_ = std::move(result);
    const int rows = result_ ? result_->tested() : 0;
    constexpr int kMaxRows = QWIDGETSIZE_MAX / kRowHeight;
    count_ = std::min(rows, kMaxRows);
    first_ = size_t(rows - count_);
    resize(width(), std::max(1, count_ * kRowHeight));
    update();
}

int ResultStrip::hitAt(int row) const
{
    return row >= 0 && row < count_ ? int(result_->rows[first_ + size_t(row)].hit) : -1;
}

QColor ResultStrip::colourAt(int row) const
{
    return hitAt(row) == 1 ? kHitColour : kMissColour;
}

void ResultStrip::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.fillRect(e->rect(), palette().base());
    const int firstRow = std::max(0, e->rect().top() / kRowHeight);
    const int lastRow = std::min(count_ - 1, e->rect().bottom() / kRowHeight);
    QFont font = songFont();
    font.setPixelSize(12);
    p.setFont(font);
    for (int r = firstRow; r <= lastRow; ++r) {
        const BacktestRow& row = result_->rows[first_ + size_t(r)];
        const int y = r * kRowHeight;
        p.setPen(palette().text().color());
        p.drawText(QRect(4, y, 58, kRowHeight), Qt::AlignVCenter | Qt::AlignLeft, issueText(row.issueCode));
        p.drawText(QRect(64, y, 22, kRowHeight), Qt::AlignCenter, qs(numberText(row.special)));
        const QRect cell(90, y + 1, 40, kRowHeight - 2);
        p.fillRect(cell, colourAt(r));
        p.setPen(Qt::white);
        p.drawText(cell, Qt::AlignCenter, row.hit ? QStringLiteral("对") : QStringLiteral("错"));
    }
}

void BacktestModel::setResult(std::shared_ptr<const BacktestResult> result)
{
    beginResetModel();
    result_ = std::move(result);
    endResetModel();
}

int BacktestModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !result_ ? 0 : result_->tested();
}

int BacktestModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant BacktestModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !result_)
        return {};
    const BacktestRow& row = result_->rows[size_t(index.row())];
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role == Qt::ForegroundRole && index.column() == Outcome)
        return row.hit ? kHitColour : kMissColour;
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Issue:
        return issueText(row.issueCode);
    case Special:
        return qs(numberText(row.special));
    case Remaining:
        return int(row.remaining);
    default:
        return row.hit ? QStringLiteral("对") : QStringLiteral("错");
    }
}

QVariant BacktestModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char16_t* kHeaders[] = {u"期数", u"特码", u"剩余", u"结果"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf16(kHeaders[section]) : QVariant();
}

BacktestPanel::BacktestPanel(AppShell& shell, QWidget* parent) : QWidget(parent), shell_(shell)
{
    setObjectName(QStringLiteral("G回测"));
    setAutoFillBackground(true);

    auto* intro = new QLabel(QStringLiteral("每期开奖前按下列步骤杀码，看特码是否留下（对）或被杀（错）。"), this);
    intro->setGeometry(0, 0, 300, 36);
    intro->setWordWrap(true);

    dynamic_ = new QComboBox(this);
    dynamic_->setObjectName(QStringLiteral("G下拉框_回测步骤"));
    dynamic_->setGeometry(0, 40, 300, 26);
    for (const DynamicStepInfo& d : dynamicSteps())
        dynamic_->addItem(qs(d.caption), qs(d.word));
    auto* kLabel = new QLabel(QStringLiteral("K"), this);
    kLabel->setGeometry(0, 70, 14, 26);
    k_ = new QSpinBox(this);
    k_->setObjectName(QStringLiteral("G数字框_回测K"));
    k_->setGeometry(16, 70, 60, 26);
    k_->setRange(1, kNumberCount);
    k_->setValue(5);
    k_->setToolTip(QStringLiteral("杀几个号码"));
    auto* mLabel = new QLabel(QStringLiteral("M"), this);
    mLabel->setGeometry(84, 70, 14, 26);
    m_ = new QSpinBox(this);
    m_->setObjectName(QStringLiteral("G数字框_回测M"));
    m_->setGeometry(100, 70, 80, 26);
    m_->setRange(1, 99999);
    m_->setValue(10);
    m_->setToolTip(QStringLiteral("看前几期"));
    addDynamic_ = placed<QPushButton>(this, QStringLiteral("添加"), QStringLiteral("G按钮_回测添加步骤"),
                                      QRect{200, 70, 100, 26});

    formulaKind_ = new QComboBox(this);
    formulaKind_->setObjectName(QStringLiteral("G下拉框_回测公式"));
    formulaKind_->setGeometry(0, 104, 90, 26);
    formulaKind_->addItem(QStringLiteral("公式杀号"), QStringLiteral("formula"));
    formulaKind_->addItem(QStringLiteral("公式杀尾"), QStringLiteral("formula-tail"));
    formula_ = new QLineEdit(this);
    formula_->setObjectName(QStringLiteral("G编辑框_回测公式"));
    formula_->setGeometry(94, 104, 150, 26);
    formula_->setPlaceholderText(QStringLiteral("如 T+P1*2"));
    formula_->setToolTip(QStringLiteral("上一期的号码：T 特码，P1..P6 落球序平码，Q 期数后三位；\n"
                                        "+ - * / % 与括号，/ 与 % 向下取整。杀号：((结果−1) mod 49)+1；"
                                        "杀尾：尾数为 结果 mod 10 的号码。"));
    addFormula_ = placed<QPushButton>(this, QStringLiteral("添加"), QStringLiteral("G按钮_回测添加公式"),
                                      QRect{248, 104, 52, 26});
    formulaCheck_ = new QLabel(this);
    formulaCheck_->setObjectName(QStringLiteral("G标签_回测公式检查"));
    formulaCheck_->setGeometry(0, 132, 300, 20);

    steps_ = new QListWidget(this);
    steps_->setObjectName(QStringLiteral("G列表_回测步骤"));
    steps_->setGeometry(0, 156, 300, 280);
    auto* fromPanel = placed<QPushButton>(this, QStringLiteral("从挑码面版开始"),
                                          QStringLiteral("G按钮_回测从面版开始"), QRect{0, 440, 120, 28});
    auto* remove = placed<QPushButton>(this, QStringLiteral("删除"), QStringLiteral("G按钮_回测删除步骤"),
                                       QRect{124, 440, 84, 28});
    auto* clear = placed<QPushButton>(this, QStringLiteral("清空"), QStringLiteral("G按钮_回测清空步骤"),
                                      QRect{212, 440, 88, 28});

    auto* windowLabel = new QLabel(QStringLiteral("期数："), this);
    windowLabel->setGeometry(0, 476, 40, 28);
    window_ = windowBox(this, QStringLiteral("G下拉框_回测期数"), QRect(40, 477, 110, 26));
    run_ = placed<QPushButton>(this, QStringLiteral("开始回测"), QStringLiteral("G按钮_开始回测"),
                               QRect{160, 476, 140, 28});
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("G进度条_回测"));
    progress_->setGeometry(0, 512, 300, 20);
    progress_->hide();

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("G标签_回测结果"));
    summary_->setGeometry(310, 0, 622, 40);
    summary_->setWordWrap(true);

    stripArea_ = new QScrollArea(this);
    stripArea_->setObjectName(QStringLiteral("G滚动区_回测对错"));
    stripArea_->setGeometry(310, 44, 160, 506);
    stripArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stripArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    stripArea_->setWidgetResizable(false);
    strip_ = new ResultStrip;
    strip_->setObjectName(QStringLiteral("G图_回测对错"));
    strip_->resize(136, 1);
    stripArea_->setWidget(strip_);

    model_ = new BacktestModel(this);
    table_ = readOnlyTable(this, QStringLiteral("G表格_回测"), model_);
    table_->setGeometry(476, 44, 456, 506);

    toMemo_ = placed<QPushButton>(this, QStringLiteral("复制到备忘录"), QStringLiteral("G按钮_回测复制到备忘录"),
                                  QRect{310, 556, 160, 30});
    toMemo_->setEnabled(false);

    progressTimer_.setInterval(50);
    connect(&progressTimer_, &QTimer::timeout, this, [this] { progress_->setValue(int(done_ ? done_->load() : 0)); });
    connect(dynamic_, &QComboBox::currentIndexChanged, this, [this](int i) {
        const bool counts = dynamicSteps()[size_t(i)].takesCounts;
        k_->setEnabled(counts);
        m_->setEnabled(counts);
    });
    emit dynamic_->currentIndexChanged(0);
    connect(addDynamic_, &QPushButton::clicked, this, &BacktestPanel::addDynamicStep);
    connect(formula_, &QLineEdit::textChanged, this, &BacktestPanel::checkFormula);
    connect(formula_, &QLineEdit::returnPressed, this, &BacktestPanel::addFormulaStep);
    connect(addFormula_, &QPushButton::clicked, this, &BacktestPanel::addFormulaStep);
    connect(fromPanel, &QPushButton::clicked, this, &BacktestPanel::startFromPanel);
    connect(remove, &QPushButton::clicked, this, [this] { delete steps_->currentItem(); });
    connect(clear, &QPushButton::clicked, steps_, &QListWidget::clear);
    connect(run_, &QPushButton::clicked, this, &BacktestPanel::run);
    connect(toMemo_, &QPushButton::clicked, this, &BacktestPanel::copyToMemo);
    checkFormula();
}

BacktestPanel::~BacktestPanel()
{
    if (worker_) {
        cancel_->store(true);
        worker_->wait();
        delete worker_;
    }
}

void BacktestPanel::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The first time the part opens, the recipe is what the panel shows now.
    if (!started_) {
        started_ = true;
        startFromPanel();
    }
}

void BacktestPanel::setHistory(history::SharedHistory history, std::shared_ptr<const DrawSeries> series)
{
    history_ = std::move(history);
    series_ = std::move(series);
    draws_.reset();
}

void BacktestPanel::startFromPanel()
{
    steps_->clear();
    const NumberSet struck = shell_.struckNumbers();
    if (!struck.empty())
        steps_->addItem(QStringLiteral("kill:") + qs(struck.text()));
}

QStringList BacktestPanel::steps() const
{
    QStringList out;
    for (int i = 0; i < steps_->count(); ++i)
        out << steps_->item(i)->text();
    return out;
}

void BacktestPanel::addDynamicStep()
{
    const DynamicStepInfo& d = dynamicSteps()[size_t(dynamic_->currentIndex())];
    QString step = qs(d.word);
    if (d.takesCounts)
        step += QStringLiteral(":%1:%2").arg(k_->value()).arg(m_->value());
    steps_->addItem(step);
    steps_->item(steps_->count() - 1)->setToolTip(qs(d.caption));
}

void BacktestPanel::checkFormula()
{
    const QString text = formula_->text();
    if (text.trimmed().isEmpty()) {
        formulaCheck_->setText(QString());
        addFormula_->setEnabled(false);
        return;
    }
    auto parsed = Formula::parse(u16(text));
    formulaCheck_->setStyleSheet(parsed ? QStringLiteral("color: rgb(0,128,0);") : QStringLiteral("color: red;"));
    formulaCheck_->setText(parsed ? QStringLiteral("公式正确") : qs(parsed.error().message));
    addFormula_->setEnabled(parsed.ok());
}

void BacktestPanel::addFormulaStep()
{
    if (!addFormula_->isEnabled())
        return;
    steps_->addItem(formulaKind_->currentData().toString() + QLatin1Char(':') + formula_->text());
}

void BacktestPanel::run()
{
    if (worker_)
        return;
    std::vector<std::u16string> texts;
    for (const QString& s : steps())
        texts.push_back(u16(s));
    auto recipe = parseRecipe(texts, shell_.settings().catalogueYear);
    if (!recipe) {
        showResult(recipe.error());
        return;
    }
    if (!draws_)
        draws_ = std::make_shared<const BacktestSeries>(
            series_ && history_ ? BacktestSeries::fromSeries(*series_, *history_) : BacktestSeries());
    const int window = window_->currentData().toInt();
    ranRecipe_ = QStringLiteral("回测（%1）：%2").arg(window_->currentText(), steps().join(QLatin1Char(' ')));
    const size_t draws = draws_->size();
    const size_t tested = draws < 2 ? 0 : window == kAllDraws ? draws - 1 : std::min(draws - 1, size_t(window));
    if (tested <= size_t(kBackgroundDraws)) {
        showResult(runBacktest(*draws_, *recipe, window));
        return;
    }
    // A long run: the worker has its own copies and touches nothing of the
    // page; the timer shows how far it got.
    done_ = std::make_shared<std::atomic<size_t>>(0);
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    auto outcome = std::make_shared<Result<BacktestResult>>(Error{});
    worker_ =
        QThread::create([draws = draws_, r = std::move(*recipe), window, done = done_, cancel = cancel_, outcome] {
            *outcome = runBacktest(*draws, r, window, [&](size_t d, size_t) {
                done->store(d);
                return !cancel->load();
            });
        });
    progress_->setRange(0, int(tested));
    progress_->setValue(0);
    setBusy(true);
    connect(worker_, &QThread::finished, this, [this, outcome] {
        worker_->deleteLater();
        worker_ = nullptr;
        setBusy(false);
        showResult(std::move(*outcome));
    });
    worker_->start();
}

void BacktestPanel::setBusy(bool busy)
{
    run_->setEnabled(!busy);
    progress_->setVisible(busy);
    if (busy)
        progressTimer_.start();
    else
        progressTimer_.stop();
}

void BacktestPanel::showResult(Result<BacktestResult> outcome)
{
    if (!outcome) {
        result_.reset();
        summary_->setText(qs(outcome.error().message));
    } else {
        result_ = std::make_shared<const BacktestResult>(std::move(*outcome));
        const BacktestResult& r = *result_;
        summary_->setText(QStringLiteral("回测期数 %1，正确 %2，正确率 %3，基准 %4；最长连对 %5，最长连错 %6，当前 %7")
                              .arg(r.tested())
                              .arg(r.hits)
                              .arg(qs(percentText(r.rate())), qs(percentText(r.baseline)))
                              .arg(r.longestHits)
                              .arg(r.longestMisses)
                              .arg(qs(currentRunText(r))));
    }
    strip_->setResult(result_);
    model_->setResult(result_);
    toMemo_->setEnabled(result_ != nullptr);
    // The newest draw at the bottom, in view.
    QTimer::singleShot(0, stripArea_, [area = stripArea_] {
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    });
    table_->scrollToBottom();
    emit finished();
}

QString BacktestPanel::reportText() const
{
    return result_ ? ranRecipe_ + QLatin1Char('\n') + qs(backtestText(*result_)) : QString();
}

void BacktestPanel::copyToMemo()
{
    if (result_)
        emit handOff(HandOff::AppendToMemo, reportText());
}

} // namespace numpick::analysis
