#pragma once

#include <cstdint>
#include <memory>

/// Base of everything a Ref can point at (scene objects and components).
/// Its life token expires when the object is destroyed, which empties every Ref to it.
class EngineObject {
public:
    EngineObject();
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;
    virtual ~EngineObject();

    /// Unique for the run; never reused.
    uint64_t InstanceId() const { return m_instanceId; }
    /// Weak view of the life token: expired once the object is destroyed.
    std::weak_ptr<const void> LifeToken() const { return m_life; }

private:
    std::shared_ptr<const void> m_life;
    uint64_t m_instanceId;
};
