#pragma once

#include "platform/ui/UiQuad.h"

#include <cstddef>
#include <vector>

/// The output of a UI pass: quads in draw order (later ones on top). Built on the main thread; a renderer
/// reads it after the frame.
class UiDrawList {
public:
    void Clear() { m_quads.clear(); }
    /// Adds `quad` unless it is empty or fully transparent (it would draw nothing).
    void Add(const UiQuad& quad);
    /// A plain colour rectangle.
    void AddRect(const Rect& rect, const Color& color);
    /// Appends every quad of `other`, in order.
    void Append(const UiDrawList& other);

    const std::vector<UiQuad>& Quads() const { return m_quads; }
    size_t Size() const { return m_quads.size(); }
    bool Empty() const { return m_quads.empty(); }

private:
    std::vector<UiQuad> m_quads;
};
