#include "platform/input/Input.h"

#include <algorithm>

void Input::AddSource(InputSource* source) {
    if (source && std::find(m_sources.begin(), m_sources.end(), source) == m_sources.end())
        m_sources.push_back(source);
}

void Input::RemoveSource(InputSource* source) { std::erase(m_sources, source); }

void Input::Sample() {
    m_previous = std::move(m_current);
    m_current = InputFrame{};
    for (InputSource* source : m_sources) source->Contribute(m_current);
    m_current.keys[static_cast<size_t>(KeyCode::None)] = false;
}
