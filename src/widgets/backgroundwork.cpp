/*
 * Runs one job at a time on a pool thread and reports its progress from a timer on the owner's
 * thread. The job writes to a shared progress object, the timer reads it, and a queued call brings
 * the end back.
 */
#include "widgets/backgroundwork.h"

namespace numpick {

BackgroundWork::BackgroundWork(QObject* owner) : QObject(owner)
{
    pool_.setMaxThreadCount(1);
    // A negative expiry keeps the idle thread alive.
    pool_.setExpiryTimeout(-1);
    timer_.setInterval(50);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (progress_)
            emit progressed(progress_->done());
    });
}

BackgroundWork::~BackgroundWork()
{
    // Cancel comes first, otherwise the wait could last the job's full length.
    cancel();
    pool_.waitForDone();
}

bool BackgroundWork::start(std::function<void(WorkProgress&)> job, std::function<void()> finished)
{
    if (running_)
        return false;
    running_ = true;
    progress_ = std::make_shared<WorkProgress>();
    timer_.start();
    pool_.start([this, job = std::move(job), finished = std::move(finished), progress = progress_] {
        job(*progress);
        // The owner outlives the job: this object's destructor waits for it.
        QMetaObject::invokeMethod(
            this,
            [this, finished] {
                // Cleared before finished runs, so finished may start the next job.
                running_ = false;
                timer_.stop();
                if (progress_)
                    emit progressed(progress_->done());
                if (finished)
                    finished();
            },
            Qt::QueuedConnection);
    });
    return true;
}

void BackgroundWork::cancel()
{
    if (progress_)
        progress_->cancel();
}

} // namespace numpick
