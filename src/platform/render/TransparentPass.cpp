/*
 * Sorts one camera's transparent items by squared distance, farthest first, and hands them one by
 * one to the shared SurfaceDrawer. Blending is turned on and depth writes off for that loop, then
 * both are put back.
 */
#include "platform/render/TransparentPass.h"

#include "platform/render/CameraView.h"
#include "platform/render/FrameLists.h"
#include "platform/render/PassContext.h"
#include "platform/render/SurfaceDrawer.h"

#include <GLES3/gl3.h>

#include <algorithm>

void TransparentPass::Draw(const PassContext& pass, const CameraView& view, SurfaceDrawer& surfaces,
                           std::vector<int>& transparent) {
    if (transparent.empty()) return;
    const std::vector<DrawItem>& items = pass.lists.items;
    std::sort(transparent.begin(), transparent.end(), [&](int a, int b) {
        return (items[size_t(a)].center - view.position).SqrMagnitude() >
               (items[size_t(b)].center - view.position).SqrMagnitude();
    });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Without batching DrawNext takes one item per call, which keeps the sorted order.
    for (size_t i = 0; i < transparent.size();)
        i += surfaces.DrawNext(transparent, i, false);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}
