#pragma once

#include "core/utils/SingletonX.h"
#include "level/ReviewRequests.h"
#include "platform/review/ReviewService.h"

#include <memory>
#include <optional>

/// Asks the store's in-app review service for its rating dialog, one attempt at a time; can fall back to
/// the store page. Kept across scenes. Traced as "review".
class InAppReview : public Ombrel::Utils::SingletonX<InAppReview>, public ReviewRequests {
public:
    std::unique_ptr<ReviewClient> reviewManager;
    std::optional<ReviewToken> playReviewInfo;
    bool isInProcess = false;

    /// A review attempt. With `OpenStoreOnFail` the store page opens when offline (at once, stopping a
    /// running attempt) or when the request fails.
    void Show(bool OpenStoreOnFail = false);
    /// Show without the store page: what a finished level asks for.
    void AskForReview() override { Show(false); }

    void Awake() override;
    /// Answers the review requests while enabled (the registered instance only).
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine ReviewRoutine(bool openStoreOnFail);
    void OpenStorePage();
    static void Trace(const char* event);

    RoutineHandle m_routine{};
    bool m_registered = false;
};
