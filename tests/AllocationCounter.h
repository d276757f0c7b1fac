#pragma once

#include <cstddef>
#include <functional>

/// Bytes allocated with operator new on this thread while `work` runs (the test binary replaces the
/// global operator new and delete to count them).
size_t BytesAllocatedBy(const std::function<void()>& work);
