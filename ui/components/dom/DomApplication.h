#pragma once

#include "WidgetSet.h"

// The program in a page: the browser's loop is the program's loop. Run
// hands control to it and returns no more; the end comes from a task of its
// own, and the page then hears of it (its onExit).
class DomApplication : public ApplicationPeer {
public:
    DomApplication() = default;
    ~DomApplication() override;
    DomApplication(const DomApplication&) = delete;
    DomApplication& operator=(const DomApplication&) = delete;

    std::string ExecutablePath() const override { return "zunk"; }
    int ScreenBitsPerPixel() const override { return 24; }
    // A canvas takes its pixels as bytes red, green, blue and alpha.
    Bitmap::Format TrueColourFormat() const override { return Bitmap::Format::RgbaBytes; }
    void SetIdentity(const std::string&, const std::string&) override {}
    void SetIcon(std::span<const std::span<const unsigned char>>) override {}
    int RunLoop() override;
    bool LoopRunning() const override { return running_; }
    void EndLoop(int code) override;
    void Post(std::function<void()> call) override;
    // Returns at once: the program goes on under the box, which tells of
    // its closing through the browser's loop.
    void ShowErrorBox(
        const std::string& caption, const std::string& text, std::function<void()> closed) override;

private:
    bool running_ = false;
};
