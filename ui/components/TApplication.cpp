#include "TApplication.h"

#include "Accessibility.h"
#include "EventLoop.h"
#include "Faces.h"
#include "Guard.h"
#include "HeldKeyFilter.h"
#include "HintController.h"
#include "QtPlatformSettings.h"
#include "TForm.h"
#include "TGraphicControl.h"
#include "TJPEGImage.h"
#include "TerminationSignals.h"

#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QPixmapCache>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cctype>
#include <utility>

TApplication* Application = nullptr;

namespace {

void ShowMessageBox(const std::string& caption, const std::string& text)
{
    // Over the window that was active, so it opens on that window's monitor.
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(caption), QString::fromStdString(text),
        QMessageBox::Ok, QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    // On Wayland the pointer keeps the box's look after the box is gone: give
    // it back the look of the control beneath it.
    if (const QWidget* beneath = QApplication::widgetAt(QCursor::pos()); beneath != nullptr)
        if (QWindow* window = beneath->window()->windowHandle(); window != nullptr)
            window->setCursor(beneath->cursor());
}

// The platform's settings go first, as Qt reads them as it connects; the
// faces the program brings need the application object.
std::unique_ptr<QApplication> MakeQtApplication(int& argc, char** argv)
{
    ApplyQtPlatformSettings();
    auto application = std::make_unique<QApplication>(argc, argv);
    LoadBundledFaces();
    return application;
}

}  // namespace

TApplication::TApplication(int& argc, char** argv)
    : qt_(MakeQtApplication(argc, argv)),
      terminationSignals_(std::make_unique<TerminationSignals>([this] { Guarded([this] { Terminate(); }); })),
      hints_(std::make_unique<HintController>()),
      presenter_(ShowMessageBox)
{
    Application = this;
    qt_->installEventFilter(new HeldKeyFilter(qt_.get()));
    title_ = TitleFromPath(QCoreApplication::applicationFilePath().toStdString());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        TJPEGImage::SetScreenBitsPerPixel(screen->depth());
    InstallAccessibility();
    // Qt's pixmap cache ages what it holds on a 30 s timer, which would wake
    // the idle program. Without room in it the style draws its buttons the
    // same way, through a pixmap it then drops; ours repaint rarely.
    QPixmapCache::setCacheLimit(0);
}

TApplication::~TApplication()
{
    forms_.clear();
    if (Application == this)
        Application = nullptr;
}

void TApplication::SetIdentity(const std::string& appId, const std::string& version)
{
    // Qt's xcb plugin makes the X11 class of the application name (the
    // instance stays the executable's name) when it maps the first window.
    QCoreApplication::setApplicationName(QString::fromStdString(appId));
    QGuiApplication::setDesktopFileName(QString::fromStdString(appId));
    QCoreApplication::setApplicationVersion(QString::fromStdString(version));
}

void TApplication::SetIcon(std::span<const std::span<const unsigned char>> pngs)
{
    QIcon icon;
    for (const auto png : pngs) {
        QPixmap picture;
        if (picture.loadFromData(png.data(), static_cast<uint>(png.size()), "PNG"))
            icon.addPixmap(picture);
    }
    QApplication::setWindowIcon(icon);
}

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
    return RunEventLoop(*qt_);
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
    if (!EventLoopRunning())
        QMetaObject::invokeMethod(
            qt_.get(), [] { EndEventLoop(0); }, Qt::QueuedConnection);
    else
        EndEventLoop(0);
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
    Guarded([&] { presenter_(title_, text); });
    inReport_ = false;
    if (std::exchange(terminateAfterReport_, false))
        Terminate();
}
