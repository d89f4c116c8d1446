/*
 * Forks a child that saves without end and kills it after a random delay, with a fixed seed so the
 * delays repeat from run to run.
 */
#include "support/killed_saves.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace numpick::test {

void killSavesAtRandom(const std::function<void(int i)>& save, const std::function<void(int round)>& check)
{
    std::mt19937 random(20190205);
    for (int round = 0; round < 12; ++round) {
        const pid_t pid = fork();
        if (pid == 0) {
            for (int i = 0;; ++i)
                save(i);
        }
        // Between 2 and just under 32 milliseconds.
        usleep(2000 + random() % 30000);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << WEXITSTATUS(status);
        check(round);
        // A fatal failure inside check only leaves check itself.
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

} // namespace numpick::test
