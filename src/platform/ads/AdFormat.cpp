/*
 * Maps each advert format to a fixed lowercase word, with "unknown" for values outside the enum.
 */
#include "platform/ads/AdFormat.h"

const char* AdFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Rectangle: return "rectangle";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    }
    return "unknown";
}
