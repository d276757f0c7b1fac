/*
 * Runs the native helper calls against a desktop bridge whose toast and clipboard callbacks write
 * into the fixture. A call goes from the helper through the installed bridge to those callbacks,
 * and the tests compare what arrived there and what was logged. A test has to install the bridge
 * itself, which leaves room to check the behaviour without one.
 */
#include "EngineFixture.h"

#include "core/utils/AndroidNativeX.h"
#include "platform/log/LogRecorder.h"
#include "platform/native/DesktopJavaBridge.h"

using Ombrel::Utils::AndroidNativeX;

namespace {
class NativeCalls : public EngineFixture {
protected:
    // The text is recorded even when clipboardWorks is false; only the returned result tells the
    // bridge that copying failed.
    void InstallDesktopBridge(bool clipboardWorks = true) {
        engine.Assets().Get<NativePlatform>().java = std::make_unique<DesktopJavaBridge>(
            [this](const std::string& text, bool isLong) { toasts.emplace_back(text, isLong); },
            [this, clipboardWorks](const std::string& text) {
                clipboard = text;
                return clipboardWorks;
            });
    }
    std::vector<std::pair<std::string, bool>> toasts;
    std::string clipboard;
};
} // namespace

TEST_F(NativeCalls, ToastsBecomeOnScreenToastsOfTheirLength) {
    InstallDesktopBridge();
    // Leaving out the second argument asks for a long toast.
    AndroidNativeX::ShowToast("Quality Changed!");
    AndroidNativeX::ShowToast("Short one", false);
    ASSERT_EQ(toasts.size(), 2u);
    using Toast = std::pair<std::string, bool>;
    EXPECT_EQ(toasts[0], Toast("Quality Changed!", true));
    EXPECT_EQ(toasts[1], Toast("Short one", false));
}

TEST_F(NativeCalls, SharingCopiesTheLinkAndSaysSo) {
    InstallDesktopBridge();
    LogRecorder log;
    AndroidNativeX::ShareApp("Wickmaw", "https://example.invalid/store/apps/details?id=org.wickmaw");
    EXPECT_EQ(clipboard, "https://example.invalid/store/apps/details?id=org.wickmaw");
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].first, DesktopJavaBridge::kCopiedToast);
    EXPECT_EQ(log.Count("Share Working!"), 1);
}

TEST_F(NativeCalls, FailuresStaySilent) {
    LogRecorder log;
    // This call must add no log line, because the count below leaves room only for the one from
    // sharing.
    AndroidNativeX::ShowToast("nobody listens"); // no bridge at all
    InstallDesktopBridge(false);
    AndroidNativeX::ShareApp("s", "link"); // the clipboard refuses
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(log.Lines().size(), 1u) << "only the share's own warning";
}

TEST_F(NativeCalls, BuildVersionReadsZeroOnTheDesktop) {
    InstallDesktopBridge();
    JavaResult sdk = engine.Assets().Get<NativePlatform>().java->GetStaticField("android.os.Build$VERSION", "SDK_INT");
    // Stops the test here on failure, before std::get reads the value as an int.
    ASSERT_TRUE(sdk.ok);
    EXPECT_EQ(std::get<int>(sdk.value), 0);
    EXPECT_FALSE(engine.Assets().Get<NativePlatform>().java->GetStaticField("java.lang.Nope", "X").ok);
}
