#pragma once

#include "platform/scene/EngineObject.h"

#include <cassert>

/// Non-owning handle to a scene object or component. Reads as empty once the target
/// is destroyed, so it can be held across frames without dangling.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_ptr(target) {
        if (target) m_life = static_cast<const EngineObject*>(target)->LifeToken();
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    /// The target, or nullptr once it has been destroyed.
    T* Get() const { return m_life.expired() ? nullptr : m_ptr; }
    T* operator->() const {
        T* p = Get();
        assert(p && "dereferenced an empty Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// True when both name the same live target, or both are empty.
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    void Reset() { *this = Ref(); }

private:
    T* m_ptr = nullptr;
    std::weak_ptr<const void> m_life;
};
