#pragma once

#include <map>
#include <memory>
#include <typeindex>

/// Data assets that outlive every scene (one record per type), created on first use with the
/// type's initial values. Owned by the engine; references to them stay valid for the run.
class AssetStore {
public:
    template <class T>
    T& Get() {
        auto& slot = m_assets[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

private:
    std::map<std::type_index, std::shared_ptr<void>> m_assets;
};
