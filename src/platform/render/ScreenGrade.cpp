/*
 * Writes a look over the matching post-effect fields; calling it again with another look replaces
 * the first completely.
 */
#include "platform/render/ScreenGrade.h"

#include "platform/render/PostEffectSettings.h"

void ScreenGrade::ApplyTo(PostEffectSettings& post) const {
    post.saturation = saturation;
    post.contrast = contrast;
    post.tintR = tint.r, post.tintG = tint.g, post.tintB = tint.b;
    post.liftR = lift.r, post.liftG = lift.g, post.liftB = lift.b;
    post.vignette = vignette;
    post.grain = grain;
}
