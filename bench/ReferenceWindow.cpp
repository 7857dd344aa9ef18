// What plain Qt Widgets costs for the game's animation, written as a Qt
// programmer would: the game window's place and size with its background
// picture, a START button with the focus, and after START three 73 x 33
// sprites moving left every 100 ms and a label counting down every second
// for 60 s. scripts/perf measures the game against two builds of it:
// - cached_window decodes the five flight frames once, at start;
// - naive_window (REFERENCE_NAIVE) re-reads and decodes the three frame
//   files with QImage at every step, as the game must.
// Both read the frame files from the working directory, as the game does.

#include "StoredPictures.h"
#include "WindowControls.h"
#include "WindowMain.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <array>
#include <cstdio>
#include <memory>

namespace {

#ifdef REFERENCE_NAIVE
constexpr bool Naive = true;
#else
constexpr bool Naive = false;
#endif

QString FrameName(int frame) { return QStringLiteral("b%1.jpg").arg(frame); }

class Sprite : public QWidget {
public:
    explicit Sprite(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(73, 33);
    }
    void Show(const QPixmap& frame)
    {
        pixmap_ = frame;
        update();
    }
    void Show(const QImage& frame)
    {
        image_ = frame;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (Naive)
            painter.drawImage(rect(), image_);
        else
            painter.drawPixmap(rect(), pixmap_);
    }

private:
    QPixmap pixmap_;
    QImage image_;
};

class Window : public QWidget {
public:
    Window()
    {
        setWindowTitle(Naive ? "naive window" : "cached window");
        move(185, 196);
        resize(689, 478);
        setAttribute(Qt::WA_OpaquePaintEvent);
        const auto stored = zunk::assets::Background();
        background_.loadFromData(stored.data(), static_cast<uint>(stored.size()), "JPG");
        if (!Naive) {
            for (int frame = 1; frame <= 5; ++frame)
                frames_[frame - 1] = QPixmap(FrameName(frame));
        }
        for (std::size_t i = 0; i < sprites_.size(); ++i) {
            sprites_[i] = new Sprite(this);
            sprites_[i]->move(590, 70 + 50 * static_cast<int>(i));
        }
        controls_ = std::make_unique<WindowControls>(
            this, QStringLiteral("1:00"), [this] { Start(); }, [this] { Step(); });
        Step();  // the first frames are on screen before START
    }

protected:
    void resizeEvent(QResizeEvent*) override { scaled_ = background_.scaled(size()); }
    void paintEvent(QPaintEvent*) override { QPainter(this).drawPixmap(0, 0, scaled_); }

private:
    void Start() { controls_->StartTimers(); }

    void Step()
    {
        frame_ = frame_ % 4 + 1;
        // Bird 1 forwards, bird 2 backwards, bird 3 one frame ahead of bird 1.
        const std::array<int, 3> frames {frame_, 5 - frame_, frame_ + 1};
        for (std::size_t i = 0; i < sprites_.size(); ++i) {
            Sprite* sprite = sprites_[i];
            int x = sprite->x() - 7 - 2 * static_cast<int>(i);
            if (x < 18)
                x = width() - 100;
            sprite->move(x, sprite->y());
            if (Naive)
                sprite->Show(QImage(FrameName(frames[i])));
            else
                sprite->Show(frames_[static_cast<std::size_t>(frames[i] - 1)]);
        }
    }

    QPixmap background_;
    QPixmap scaled_;
    std::array<QPixmap, 5> frames_;
    std::array<Sprite*, 3> sprites_ {};
    std::unique_ptr<WindowControls> controls_;
    int frame_ = 0;
};

}  // namespace

std::unique_ptr<QWidget> MakeMeasuredWindow() { return std::make_unique<Window>(); }
