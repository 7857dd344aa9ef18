#include "TApplication.h"

#include "Guard.h"
#include "TForm.h"
#include "TGraphicControl.h"
#include "TJPEGImage.h"
#include "TerminationSignals.h"
#include "WidgetSet.h"

#include <algorithm>
#include <cctype>
#include <utility>

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv)
    : peer_(NewApplicationPeer(*this, argc, argv)),
      terminationSignals_(std::make_unique<TerminationSignals>([this] { Guarded([this] { Terminate(); }); }))
{
    Application = this;
    title_ = TitleFromPath(peer_->ExecutablePath());
    TJPEGImage::SetScreenBitsPerPixel(peer_->ScreenBitsPerPixel());
    TJPEGImage::SetTrueColourFormat(peer_->TrueColourFormat());
}

TApplication::~TApplication()
{
    forms_.clear();
    if (Application == this)
        Application = nullptr;
}

void TApplication::SetIdentity(const std::string& appId, const std::string& version)
{
    peer_->SetIdentity(appId, version);
}

void TApplication::SetIcon(std::span<const std::span<const unsigned char>> pngs) { peer_->SetIcon(pngs); }

void TApplication::Post(std::function<void()> call) { peer_->Post(std::move(call)); }

std::string TApplication::TitleFromPath(const std::string& path)
{
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.find('.'));
    for (size_t i = 1; i < name.size(); ++i)
        name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    return name;
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form)
{
    TForm* raw = form.get();
    forms_.push_back(std::move(form));
    if (mainForm_ == nullptr)
        mainForm_ = raw;
    raw->DoCreate();
}

void TApplication::DestroyForm(TForm* form)
{
    const auto owned = std::find_if(
        forms_.begin(), forms_.end(), [form](const std::unique_ptr<TForm>& f) { return f.get() == form; });
    if (owned == forms_.end())
        return;
    // Out of the list before it goes, whatever its going sets off.
    const std::unique_ptr<TForm> going = std::move(*owned);
    forms_.erase(owned);
    if (mainForm_ == form)
        mainForm_ = nullptr;
}

void TApplication::FailedToCreate(const std::exception_ptr& failure)
{
    ShowException(failure);
    failedToStart_ = true;
}

int TApplication::Run()
{
    if (failedToStart_ || mainForm_ == nullptr)
        return 1;
    mainForm_->Show();
    return peer_->RunLoop();
}

void TApplication::Terminate()
{
    // The loop running during a report is the box's own: ending it would
    // take the box away unread, and the next failure would open another.
    if (inReport_) {
        terminateAfterReport_ = true;
        return;
    }
    // Asked before the loop runs (from the report of a failing creation
    // handler), the end waits for the loop to start.
    if (!peer_->LoopRunning())
        peer_->Post([this] { peer_->EndLoop(0); });
    else
        peer_->EndLoop(0);
}

std::string TApplication::ReportText(const std::string& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

void TApplication::ShowException(const std::exception_ptr& failure)
{
    // A failure that repeats at every tick while the box is open would pile
    // up one box per tick; the one on screen already tells the player.
    if (inReport_)
        return;
    inReport_ = true;
    TGraphicControl::CancelMode();
    const std::string text = ReportText(FailureMessage(failure));
    if (presenter_) {
        Guarded([&] { presenter_(title_, text); });
        ReportClosed();
        return;
    }
    // A box that fails to open closes the report at once.
    bool opened = false;
    Guarded([&] {
        peer_->ShowErrorBox(title_, text, [this] { ReportClosed(); });
        opened = true;
    });
    if (!opened)
        ReportClosed();
}

void TApplication::ReportClosed()
{
    if (!inReport_)
        return;
    inReport_ = false;
    if (std::exchange(terminateAfterReport_, false))
        Terminate();
}
