#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

/// What a review-flow request hands back, to launch the flow with.
struct ReviewToken {
    std::string id;
};

/// One review attempt's client of the store's in-app review service. Completions run on the main thread in
/// a later frame.
class ReviewClient {
public:
    virtual ~ReviewClient() = default;
    /// `done` gets a token, or nothing and an error code.
    virtual void RequestReviewFlow(std::function<void(std::optional<ReviewToken>, int error)> done) = 0;
    /// `done` runs when the flow is over; whether a dialog was shown is the service's business.
    virtual void LaunchReviewFlow(const ReviewToken& token, std::function<void()> done) = 0;
};

/// The store's in-app review service.
class ReviewService {
public:
    virtual ~ReviewService() = default;
    virtual std::unique_ptr<ReviewClient> CreateClient() = 0;
};
