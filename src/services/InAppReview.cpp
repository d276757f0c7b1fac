#include "services/InAppReview.h"

#include "platform/routine/Wait.h"
#include "platform/services/ServicePlatform.h"
#include "services/StorePage.h"

void InAppReview::Awake() {
    CreateInstance(true);
}

void InAppReview::Trace(const char* event) {
    Engine::Current().Trace().Emit("review", {{"event", event}});
}

void InAppReview::Show(bool OpenStoreOnFail) {
    if (OpenStoreOnFail && !ServicePlatform::Of(Engine::Current()).IsInternetReachable()) {
        StopRoutine(m_routine);
        OpenStorePage();
        return;
    }
    if (isInProcess) return;
    isInProcess = true;
    m_routine = StartRoutine(ReviewRoutine(OpenStoreOnFail));
}

Routine InAppReview::ReviewRoutine(bool openStoreOnFail) {
    co_await Wait::EndOfFrame();
    Trace("requested");
    ReviewService* service = ServicePlatform::Of(Engine::Current()).review.get();
    struct Answer {
        bool done = false;
        std::optional<ReviewToken> token;
        int error = 0;
    };
    auto answer = std::make_shared<Answer>();
    reviewManager = service ? service->CreateClient() : nullptr;
    if (reviewManager) {
        reviewManager->RequestReviewFlow([answer](std::optional<ReviewToken> token, int error) {
            *answer = {true, std::move(token), error};
        });
        co_await Wait::Until([answer] { return answer->done; });
    }
    if (!answer->token) {
        Trace("request failed");
        if (openStoreOnFail) {
            OpenStorePage();
        } else {
            isInProcess = false;
        }
        co_return;
    }
    playReviewInfo = answer->token;
    auto launched = std::make_shared<bool>(false);
    Trace("launched");
    reviewManager->LaunchReviewFlow(*playReviewInfo, [launched] { *launched = true; });
    co_await Wait::Until([launched] { return *launched; });
    playReviewInfo.reset();
    isInProcess = false;
    Trace("done");
}

void InAppReview::OpenStorePage() {
    isInProcess = false;
    Trace("store page");
    StorePage::Open();
}
