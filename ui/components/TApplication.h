#pragma once

#include "TObject.h"

#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class ApplicationPeer;
class TForm;
class TerminationSignals;

// The one application object: it owns the platform's application (its
// peer) and the forms, runs the message loop and is the one place where
// failures are caught and shown to the player.
class TApplication : public TObject {
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // The title is the executable's file name up to its first dot, every
    // letter after the first in lower case: "zunk" stays "zunk", "GAME.EXE"
    // gives "Game".
    const std::string& Title() const { return title_; }
    static std::string TitleFromPath(const std::string& path);

    // Names the program to the desktop; call it before the first form. The
    // id is the desktop entry's name, the Wayland app id and the X11 class.
    void SetIdentity(const std::string& appId, const std::string& version);

    // The windows' icon, from PNG pictures of its sizes: for the caption,
    // the task switcher and the taskbar. A picture that does not load is
    // left out. A Wayland compositor takes the icon of the desktop entry
    // the application id names instead.
    void SetIcon(std::span<const std::span<const unsigned char>> pngs);

    // Builds a window the application owns; the first one built is the
    // main window. The variable names it once it is built, before its
    // creation handler runs. A window that fails to build is reported, stays
    // unnamed, and Run then ends at once.
    template <class T> void CreateForm(T*& reference)
    {
        std::unique_ptr<T> form;
        try {
            form = std::make_unique<T>();
        } catch (...) {
            FailedToCreate(std::current_exception());
            return;
        }
        reference = form.get();
        AdoptForm(std::move(form));
    }
    // Destroys a window the application built. Once the main window is gone
    // the next window built is the main one.
    void DestroyForm(TForm* form);

    // Shows the main window and runs the loop until it closes; the exit code.
    int Run();
    // Ends the loop, as closing the main window does; so do the termination
    // signals. Asked while an error report is open, the end comes when the
    // player has closed the box.
    void Terminate();
    TForm* MainForm() const { return mainForm_; }

    // The error report: text is the failure's message, with a period added
    // when its last character comes after "." in the code table. It opens
    // the platform's box, unless a presenter was set, which reports it
    // before it returns; none puts the box back.
    using ErrorPresenter = std::function<void(const std::string& caption, const std::string& text)>;
    void SetErrorPresenter(ErrorPresenter presenter) { presenter_ = std::move(presenter); }
    void ShowException(const std::exception_ptr& failure);
    static std::string ReportText(const std::string& message);
    bool InReport() const { return inReport_; }

    // Runs the call from the loop, after the handler now running.
    void Post(std::function<void()> call);
    ApplicationPeer& Peer() const { return *peer_; }

private:
    void AdoptForm(std::unique_ptr<TForm> form);
    void ReportClosed();
    void FailedToCreate(const std::exception_ptr& failure);

    std::unique_ptr<ApplicationPeer> peer_;
    std::unique_ptr<TerminationSignals> terminationSignals_;
    std::string title_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    ErrorPresenter presenter_;
    bool inReport_ = false;
    bool terminateAfterReport_ = false;
    bool failedToStart_ = false;
};

extern TApplication* Application;
