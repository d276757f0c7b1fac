/*
 * Writes the zoomed or the unzoomed pair of view angle and far distance to the camera, if there is
 * one.
 */
#include "weapons/SniperZooming.h"

#include "platform/render/Camera.h"

void SniperZooming::ZoomIn() const {
    if (Camera* cam = camera.Get()) {
        cam->SetFieldOfView(endFOV);
        cam->SetFarClipPlane(endFarClip);
    }
}

void SniperZooming::ZoomOut() const {
    if (Camera* cam = camera.Get()) {
        cam->SetFieldOfView(startFov);
        cam->SetFarClipPlane(startFarClip);
    }
}
