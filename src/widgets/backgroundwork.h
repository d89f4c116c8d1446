#pragma once
// The one way pages run long core work: on a worker thread of its own (kept
// between runs, so a second count starts at once), with a count of work
// done and a cancel flag shared with the page, and the end handed back on
// the window's thread. The job works on its own copies and touches nothing
// of the page; the page waits for it when it goes.
#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace numpick {

// What a running job and its page share.
class WorkProgress {
public:
    // The job's progress callback: records how far it got and says whether
    // to go on.
    bool report(std::uint64_t done)
    {
        done_.store(done, std::memory_order_relaxed);
        return !cancelled_.load(std::memory_order_relaxed);
    }
    bool cancelled() const { return cancelled_.load(std::memory_order_relaxed); }
    std::uint64_t done() const { return done_.load(std::memory_order_relaxed); }
    void cancel() { cancelled_.store(true, std::memory_order_relaxed); }

private:
    std::atomic<std::uint64_t> done_{0};
    std::atomic<bool> cancelled_{false};
};

class BackgroundWork : public QObject {
    Q_OBJECT
public:
    explicit BackgroundWork(QObject* owner);
    // A job still running is cancelled and waited for.
    ~BackgroundWork() override;

    // Starts job on the worker thread; finished runs on the owner's thread
    // once it returned. False, and nothing started, while a job runs.
    bool start(std::function<void(WorkProgress&)> job, std::function<void()> finished);
    bool isRunning() const { return running_; }
    // Asks the running job to stop; its finished still runs.
    void cancel();

signals:
    // Every 50 ms while a job runs: how far it got.
    void progressed(std::uint64_t done);

private:
    QThreadPool pool_;
    QTimer timer_;
    std::shared_ptr<WorkProgress> progress_;
    bool running_ = false;
};

} // namespace numpick
