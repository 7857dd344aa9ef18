#include "Accessibility.h"
#include "EventLoop.h"
#include "Faces.h"
#include "HeldKeyFilter.h"
#include "HintController.h"
#include "QtPlatformSettings.h"
#include "QtWidgets.h"
#include "TApplication.h"
#include "WidgetSet.h"

#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QPixmapCache>
#include <QScreen>
#include <QWindow>

namespace {

HintController* hints = nullptr;

// The platform's settings go first, as Qt reads them as it connects; the
// faces the program brings need the application object.
std::unique_ptr<QApplication> MakeQtApplication(int& argc, char** argv)
{
    ApplyQtPlatformSettings();
    auto application = std::make_unique<QApplication>(argc, argv);
    LoadBundledFaces();
    return application;
}

class QtApplicationPeer final : public ApplicationPeer {
public:
    QtApplicationPeer(int& argc, char** argv)
        : qt_(MakeQtApplication(argc, argv)),
          hints_(std::make_unique<HintController>())
    {
        hints = hints_.get();
        qt_->installEventFilter(new HeldKeyFilter(qt_.get()));
        InstallAccessibility();
        // Qt's pixmap cache ages what it holds on a 30 s timer, which would
        // wake the idle program. Without room in it the style draws its
        // buttons the same way, through a pixmap it then drops; ours
        // repaint rarely.
        QPixmapCache::setCacheLimit(0);
    }
    ~QtApplicationPeer() override
    {
        if (hints == hints_.get())
            hints = nullptr;
    }

    std::string ExecutablePath() const override
    {
        return QCoreApplication::applicationFilePath().toStdString();
    }

    int ScreenBitsPerPixel() const override
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen != nullptr ? screen->depth() : 32;
    }

    Bitmap::Format TrueColourFormat() const override { return Bitmap::Format::Rgb32; }

    void SetIdentity(const std::string& appId, const std::string& version) override
    {
        // Qt's xcb plugin makes the X11 class of the application name (the
        // instance stays the executable's name) when it maps the first window.
        QCoreApplication::setApplicationName(QString::fromStdString(appId));
        QGuiApplication::setDesktopFileName(QString::fromStdString(appId));
        QCoreApplication::setApplicationVersion(QString::fromStdString(version));
    }

    void SetIcon(std::span<const std::span<const unsigned char>> pngs) override
    {
        QIcon icon;
        for (const auto png : pngs) {
            QPixmap picture;
            if (picture.loadFromData(png.data(), static_cast<uint>(png.size()), "PNG"))
                icon.addPixmap(picture);
        }
        QApplication::setWindowIcon(icon);
    }

    int RunLoop() override { return RunEventLoop(*qt_); }
    bool LoopRunning() const override { return EventLoopRunning(); }
    void EndLoop(int code) override { EndEventLoop(code); }

    void Post(std::function<void()> call) override
    {
        QMetaObject::invokeMethod(qt_.get(), std::move(call), Qt::QueuedConnection);
    }

    void ShowErrorBox(
        const std::string& caption, const std::string& text, std::function<void()> closed) override
    {
        // Over the window that was active, so it opens on that window's monitor.
        QMessageBox box(QMessageBox::Critical, QString::fromStdString(caption), QString::fromStdString(text),
            QMessageBox::Ok, QApplication::activeWindow());
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
        // On Wayland the pointer keeps the box's look after the box is
        // gone: give it back the look of the control beneath it.
        if (const QWidget* beneath = QApplication::widgetAt(QCursor::pos()); beneath != nullptr)
            if (QWindow* window = beneath->window()->windowHandle(); window != nullptr)
                window->setCursor(beneath->cursor());
        closed();
    }

private:
    std::unique_ptr<QApplication> qt_;
    std::unique_ptr<HintController> hints_;
};

}  // namespace

std::unique_ptr<ApplicationPeer> NewApplicationPeer(TApplication&, int& argc, char** argv)
{
    return std::make_unique<QtApplicationPeer>(argc, argv);
}

HintController& Hints() { return *hints; }
