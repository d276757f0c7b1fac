/*
 * Counts context ids up from 1, leaving 0 to mean no context.
 */
#include "platform/render/GpuContext.h"

uint32_t GpuContext::NewId() {
    return s_next++;
}
