#pragma once

#include "core/Registered.h"

/// The rating prompt. The review service implements this and registers itself; until it does,
/// ServiceCalls logs each request instead.
class InAppReview : public Registered<InAppReview> {
public:
    static constexpr const char* kMissing = "Review: no review service is registered; review requests are logged only";

    /// The in-app review flow; with `OpenStoreOnFail`, the store page when the flow cannot run.
    virtual void Show(bool OpenStoreOnFail) = 0;

protected:
    ~InAppReview() = default;
};
