#pragma once

#include "platform/review/ReviewService.h"

class Engine;

/// The desktop's review service: every request is granted the next frame, and launching the flow shows
/// the RatingCard until the player picks stars or "Not now" (or at once when another card is up).
class DesktopReviewService final : public ReviewService {
public:
    explicit DesktopReviewService(Engine& engine) : m_engine(engine) {}
    std::unique_ptr<ReviewClient> CreateClient() override;

private:
    Engine& m_engine;
};
