/*
 * Sorts the item indices so that equal materials and meshes lie side by side, then lets
 * SurfaceDrawer consume them run by run.
 */
#include "platform/render/OpaquePass.h"

#include "platform/render/FrameLists.h"
#include "platform/render/PassContext.h"
#include "platform/render/SurfaceDrawer.h"

#include <algorithm>

void OpaquePass::Draw(const PassContext& pass, SurfaceDrawer& surfaces, std::vector<int>& opaque) {
    const std::vector<DrawItem>& items = pass.lists.items;
    std::sort(opaque.begin(), opaque.end(), [&](int a, int b) {
        const DrawItem &ia = items[size_t(a)], &ib = items[size_t(b)];
        // Compares addresses: the order itself means nothing, only the grouping counts.
        if (ia.material != ib.material) return ia.material < ib.material;
        return ia.mesh < ib.mesh;
    });
    // DrawNext returns how many indices it used, which moves the loop on.
    for (size_t i = 0; i < opaque.size();)
        i += surfaces.DrawNext(opaque, i, true);
}
