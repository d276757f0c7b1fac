#pragma once

#include "platform/scene/Component.h"

/// A marker with no fields and no behaviour.
class ReferencedFrom final : public Component {};
