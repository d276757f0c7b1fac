#pragma once

#include "platform/log/Log.h"
#include "platform/math/Random.h"

#include <utility>
#include <vector>

/// A random pick that never repeats the previous one: the pick moves to the front, and the front
/// is never picked.
class RandomizeSequence {
public:
    /// Picks an element other than the first and swaps it to the front. With one element, logs the
    /// error and gives it; with none, logs the error and leaves `GetValue` as it was.
    template <class T>
    static void GetRandomizedValue(T& GetValue, std::vector<T>& objList) {
        GetRandomizedValue(GetValue, objList.data(), objList.size());
    }
    template <class T, size_t N>
    static void GetRandomizedValue(T& GetValue, T (&objArray)[N]) {
        GetRandomizedValue(GetValue, objArray, N);
    }

private:
    static constexpr const char* kTooFew = "At least 2 elements are needed to get randomize value!";

    template <class T>
    static void GetRandomizedValue(T& GetValue, T* items, size_t count) {
        if (count > 1) {
            int i = Random::Range(1, static_cast<int>(count));
            GetValue = items[i];
            std::swap(items[i], items[0]);
            return;
        }
        Log::Error(kTooFew);
        if (count == 1) GetValue = items[0];
    }
};
