#pragma once

#include "core/Registered.h"

/// The rating prompt level code asks for, answered by the review service in a higher folder, which
/// registers itself; without one, Current() is nullptr.
class ReviewRequests : public Registered<ReviewRequests> {
public:
    static constexpr const char* kMissing = "Levels: no review service is registered; review requests are dropped";

    /// One attempt at the store's rating dialog.
    virtual void AskForReview() = 0;

protected:
    ~ReviewRequests() = default;
};
