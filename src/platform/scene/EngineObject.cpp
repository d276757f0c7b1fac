/*
 * Gives every object its own life token and the next id, from 1.
 */
#include "platform/scene/EngineObject.h"

namespace {
uint64_t g_nextInstanceId = 1;
}

EngineObject::EngineObject() : m_life(std::make_shared<char>(0)), m_instanceId(g_nextInstanceId++) {}

EngineObject::~EngineObject() = default;
