/*
 * Limits group opacity to 0 through 1; 1.5 is stored as 1.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

void CanvasGroup::SetAlpha(float alpha) {
    m_alpha = std::clamp(alpha, 0.0f, 1.0f);
}
