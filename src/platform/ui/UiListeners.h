#pragma once

#include <functional>
#include <utility>
#include <vector>

/// Listener list of a UI event (a button's click, a toggle's or slider's value change).
template <class... Args> class UiListeners {
public:
    using Listener = std::function<void(Args...)>;

    /// Returns an id for Remove; an empty function is ignored (id 0).
    int Add(Listener listener) {
        if (!listener) return 0;
        m_items.emplace_back(++m_lastId, std::move(listener));
        return m_lastId;
    }
    void Remove(int id) {
        std::erase_if(m_items, [id](const auto& item) { return item.first == id; });
    }
    void Clear() { m_items.clear(); }
    int Count() const { return static_cast<int>(m_items.size()); }

    /// Calls every listener in the order added. Works on a copy, so listeners may add, remove, or destroy
    /// the owner; the ones registered when the call began all run.
    void Invoke(Args... args) const {
        auto snapshot = m_items;
        for (auto& item : snapshot)
            item.second(args...);
    }

private:
    std::vector<std::pair<int, Listener>> m_items;
    int m_lastId = 0;
};
