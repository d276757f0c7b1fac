/*
 * Runs the store's review flow as a routine, one at a time. Show either opens the store page or
 * starts ReviewRoutine, which requests a token, waits for the reply, launches the prompt with it
 * and waits again. isInProcess is set by Show and cleared on success, on failure and by
 * OpenStorePage.
 */
#include "services/InAppReview.h"

#include "platform/routine/Wait.h"
#include "platform/services/ServicePlatform.h"
#include "services/StorePage.h"

namespace {
// `done` is kept apart from the token because a failed request also answers, with no token.
struct Answer {
    bool done = false;
    std::optional<ReviewToken> token;
};

// Built outside the routine: lambdas made inside a coroutine body may capture its frame.
std::function<void(std::optional<ReviewToken>, int)> Collect(std::shared_ptr<Answer> answer) {
    // The captured pointer keeps the answer alive even if the routine is stopped before the reply
    // comes.
    return [answer](std::optional<ReviewToken> token, int) { *answer = {true, std::move(token)}; };
}

std::function<void()> Flag(std::shared_ptr<bool> flag) {
    return [flag] { *flag = true; };
}

std::function<bool()> IsSet(std::shared_ptr<bool> flag) {
    return [flag] { return *flag; };
}

std::function<bool()> IsDone(std::shared_ptr<Answer> answer) {
    return [answer] { return answer->done; };
}
} // namespace

void InAppReview::Awake() {
    CreateInstance(true);
    // A duplicate stays unregistered, so disabling it cannot unregister the instance in use.
    m_registered = !InstanceAlreadyExists();
}

void InAppReview::OnEnable() {
    if (m_registered) ReviewRequests::Register(*this);
}

void InAppReview::OnDisable() {
    if (m_registered) ReviewRequests::Unregister(*this);
}

void InAppReview::Trace(const char* event) {
    Engine::Current().Trace().Emit("review", {{"event", event}});
}

void InAppReview::Show(bool OpenStoreOnFail) {
    if (OpenStoreOnFail && !ServicePlatform::Of(Engine::Current()).IsInternetReachable()) {
        // Comes before the isInProcess test, so it also cuts short a running flow, which must not
        // carry on once OpenStorePage clears the flag.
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
    auto answer = std::make_shared<Answer>();
    // Without a service there is no client and no wait; the empty answer falls through to the
    // failure branch.
    reviewManager = service ? service->CreateClient() : nullptr;
    if (reviewManager) {
        reviewManager->RequestReviewFlow(Collect(answer));
        co_await Wait::Until(IsDone(answer));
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
    reviewManager->LaunchReviewFlow(*playReviewInfo, Flag(launched));
    co_await Wait::Until(IsSet(launched));
    // A token serves one launch; the next Show requests its own.
    playReviewInfo.reset();
    isInProcess = false;
    Trace("done");
}

void InAppReview::OpenStorePage() {
    isInProcess = false;
    Trace("store page");
    StorePage::Open();
}
