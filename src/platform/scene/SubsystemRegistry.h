#pragma once

#include "platform/scene/EngineSubsystem.h"

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

/// The engine's subsystems, one per type, in creation order (which is also their call order).
class SubsystemRegistry {
public:
    /// The subsystem of type T, created with `args` on first use.
    template <class T, class... Args>
    T& Get(Args&&... args) {
        for (auto& [type, s] : m_items)
            if (type == std::type_index(typeid(T))) return static_cast<T&>(*s);
        auto created = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *created;
        m_items.emplace_back(std::type_index(typeid(T)), std::move(created));
        return ref;
    }
    /// The subsystem of type T if it exists, else nullptr.
    template <class T>
    T* Find() const {
        for (auto& [type, s] : m_items)
            if (type == std::type_index(typeid(T))) return static_cast<T*>(s.get());
        return nullptr;
    }
    /// Calls `phase` on every subsystem; subsystems created meanwhile wait for the next call.
    template <class F>
    void Each(F&& phase) {
        for (size_t i = 0, n = m_items.size(); i < n; ++i) phase(*m_items[i].second);
    }
    void Clear() {
        while (!m_items.empty()) m_items.pop_back();
    }

private:
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineSubsystem>>> m_items;
};
