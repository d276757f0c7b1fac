/*
 * Grants each review request a token through the main thread queue, then turns the launch step
 * into a RatingCard whose closing reports the flow as over.
 */
#include "platform/review/DesktopReviewService.h"

#include "platform/review/RatingCard.h"
#include "platform/scene/Engine.h"
#include "platform/services/MainThreadQueue.h"

namespace {
class DesktopReviewClient final : public ReviewClient {
public:
    explicit DesktopReviewClient(Engine& engine) : m_engine(engine) {}

    void RequestReviewFlow(std::function<void(std::optional<ReviewToken>, int)> done) override {
        MainThreadQueue::Of(m_engine).Post([done = std::move(done)] { done(ReviewToken{"desktop"}, 0); });
    }
    void LaunchReviewFlow(const ReviewToken&, std::function<void()> done) override {
        // The lambda copies `done`, so the original is still there to post when Open returns
        // nullptr. The star count is dropped.
        if (RatingCard::Open(m_engine, [done](int) { done(); })) return;
        MainThreadQueue::Of(m_engine).Post(std::move(done));
    }

private:
    Engine& m_engine;
};
} // namespace

std::unique_ptr<ReviewClient> DesktopReviewService::CreateClient() {
    return std::make_unique<DesktopReviewClient>(m_engine);
}
