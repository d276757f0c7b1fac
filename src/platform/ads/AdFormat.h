#pragma once

enum class AdFormat { Banner, Rectangle, Interstitial, Rewarded };

/// "banner", "rectangle", "interstitial", "rewarded" (trace fields).
const char* AdFormatName(AdFormat format);
