// The plug-in's own thread that tells a host of news when the host gives no turn of its own:
// it asks for the news after the grace, and when the host is inside a controller call right
// then ("try later"), it asks again one grace later instead of dropping the news.
#include "vst3/deferredrestartsender.h"

#include "tools/vst3host/componenthandler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Steinberg::Vst::Trevok;
using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kGrace{40};

// Answers from a script, one entry per ask (0 once the script is done), noting when it was asked.
class ScriptedNews
{
public:
    explicit ScriptedNews(std::vector<int32> answers) : script(std::move(answers)) {}

    int32 ask()
    {
        std::lock_guard<std::mutex> guard(lock);
        askedAt.push_back(Clock::now());
        return askedAt.size() <= script.size() ? script[askedAt.size() - 1] : 0;
    }
    std::vector<Clock::time_point> asks()
    {
        std::lock_guard<std::mutex> guard(lock);
        return askedAt;
    }

private:
    const std::vector<int32> script;
    std::mutex lock;
    std::vector<Clock::time_point> askedAt;
};

bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto until = Clock::now() + limit;
    while (!done() && Clock::now() < until)
        std::this_thread::sleep_for(2ms);
    return done();
}

} // namespace

TEST(DeferredRestartSender, NewsTheHostCouldNotTakeYetIsAskedForAgainAfterTheGrace)
{
    vst3host::ComponentHandler host;
    ScriptedNews news({DeferredRestartSender::kTryLater, DeferredRestartSender::kTryLater, kLatencyChanged});
    DeferredRestartSender sender(kGrace, [&news] { return news.ask(); });
    sender.setHandler(&host);
    const auto scheduled = Clock::now();
    sender.schedule();

    ASSERT_TRUE(waitFor([&] { return !host.restartRequests().empty(); }, 3s));
    EXPECT_EQ(host.restartRequests(), std::vector<int32>{kLatencyChanged});
    const std::vector<Clock::time_point> asks = news.asks();
    ASSERT_EQ(asks.size(), 3u);
    EXPECT_GE(asks[0] - scheduled, kGrace);
    EXPECT_GE(asks[1] - asks[0], kGrace);
    EXPECT_GE(asks[2] - asks[1], kGrace);
    EXPECT_EQ(host.restartsOffTheUiThread(), 1u) << "from the sender's own thread";
}

TEST(DeferredRestartSender, NothingIsAskedOrSentOnceStopped)
{
    vst3host::ComponentHandler host;
    // A grace long enough that the stop surely comes before the second ask is due.
    ScriptedNews news({DeferredRestartSender::kTryLater, kLatencyChanged});
    DeferredRestartSender sender(500ms, [&news] { return news.ask(); });
    sender.setHandler(&host);
    sender.schedule();
    ASSERT_TRUE(waitFor([&] { return !news.asks().empty(); }, 3s));
    sender.stop();  // the thread has ended once it returns
    EXPECT_EQ(news.asks().size(), 1u);
    EXPECT_TRUE(host.restartRequests().empty());
}
