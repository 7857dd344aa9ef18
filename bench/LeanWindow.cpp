// The game's animation as lean as a Qt programmer would write it, to measure
// the game against. One widget draws the background and the three birds; the
// rest of the window is a clock label and a focused START button. After START
// the birds fly as the game's do at its default level (the same speeds, the
// same way back at the right edge, no shot fired), and only their old and new
// rectangles are repainted.
// - lean_window scales the background and the five flight frames once, at
//   start: what the toolkit itself costs for this animation;
// - floor_window (LEAN_FLOOR) also does exactly the work the game's rules ask
//   of every step and paint: it reads the three frame files at every step and
//   parses their headers, decodes them at the next paint with the game's
//   libjpeg settings, and scales them into the birds' rectangles at every
//   paint. What the game spends beyond it is its own.
// Both read the frame files from the working directory, as the game does.

#include "StoredPictures.h"
#include "WindowControls.h"
#include "WindowMain.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <jpeglib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

#ifdef LEAN_FLOOR
constexpr bool Floor = true;
#else
constexpr bool Floor = false;
#endif

constexpr int ClientWidth = 689;
constexpr int ClientHeight = 478;
constexpr QSize BirdSize(73, 33);
// The game's default level: base speed, and each bird's speed at START.
constexpr int BaseSpeed = 8;
constexpr std::array<int, 3> StartSpeeds {BaseSpeed + 1, BaseSpeed + 2, BaseSpeed - 2};
constexpr std::array<QPoint, 3> StoredPlaces {QPoint(592, 72), QPoint(584, 120), QPoint(616, 176)};

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "%s\n", what.c_str());
    std::exit(1);
}

std::string FrameName(int frame) { return "b" + std::to_string(frame) + ".jpg"; }

// The game's read: the whole file, through a descriptor, at its stat size.
std::vector<unsigned char> ReadWholeFile(const std::string& name)
{
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0)
        Fail("cannot open " + name);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(status.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            Fail("cannot read " + name);
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    return bytes;
}

// One libjpeg decompressor over a file's bytes. libjpeg's own error exit
// ends the program: the frames measured are sound.
class Decompressor {
public:
    explicit Decompressor(const std::vector<unsigned char>& bytes)
    {
        cinfo_.err = jpeg_std_error(&errors_);
        jpeg_create_decompress(&cinfo_);
        jpeg_mem_src(&cinfo_, bytes.data(), static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&cinfo_, TRUE);
    }
    ~Decompressor() { jpeg_destroy_decompress(&cinfo_); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    // The game's settings: own size, floating-point DCT, block smoothing,
    // colour straight into 32-bit rows.
    QImage Decode()
    {
        cinfo_.scale_num = 1;
        cinfo_.scale_denom = 1;
        cinfo_.dct_method = JDCT_FLOAT;
        cinfo_.do_block_smoothing = TRUE;
        cinfo_.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
        jpeg_start_decompress(&cinfo_);
        QImage image(static_cast<int>(cinfo_.output_width), static_cast<int>(cinfo_.output_height),
            QImage::Format_RGB32);
        while (cinfo_.output_scanline < cinfo_.output_height) {
            JSAMPROW row = image.scanLine(static_cast<int>(cinfo_.output_scanline));
            jpeg_read_scanlines(&cinfo_, &row, 1);
        }
        jpeg_finish_decompress(&cinfo_);
        return image;
    }

private:
    jpeg_decompress_struct cinfo_ {};
    jpeg_error_mgr errors_ {};
};

struct Bird {
    QRect rect;
    int speed = 0;
    // Lean: the frame's picture, scaled once. Floor: the file read at the
    // last step, decoded at the first paint after it.
    const QPixmap* scaled = nullptr;
    std::vector<unsigned char> file;
    QImage decoded;
};

class Window : public QWidget {
public:
    Window()
    {
        setWindowTitle(Floor ? "floor window" : "lean window");
        move(185, 196);
        resize(ClientWidth, ClientHeight);
        setAttribute(Qt::WA_OpaquePaintEvent);
        const auto stored = zunk::assets::Background();
        QImage background;
        background.loadFromData(stored.data(), static_cast<int>(stored.size()), "JPG");
        background_ = QPixmap::fromImage(background.scaled(size()));
        for (int frame = 1; frame <= 5 && !Floor; ++frame) {
            const QImage picture(QString::fromStdString(FrameName(frame)));
            if (picture.isNull())
                Fail("cannot read " + FrameName(frame));
            frames_[static_cast<std::size_t>(frame - 1)] = QPixmap::fromImage(picture.scaled(BirdSize));
        }
        for (std::size_t i = 0; i < birds_.size(); ++i) {
            birds_[i].rect = QRect(StoredPlaces[i], BirdSize);
            Show(birds_[i], static_cast<int>(i) + 1);
        }
        controls_ = std::make_unique<WindowControls>(
            this, QStringLiteral("0:00"), [this] { Start(); }, [this] { Step(); });
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        // Qt scales an image quickly only under a clip of one rectangle.
        for (const QRect& dirty : event->region()) {
            painter.setClipRect(dirty);
            painter.drawPixmap(dirty.topLeft(), background_, dirty);
            for (Bird& bird : birds_) {
                if (bird.rect.intersects(dirty))
                    Draw(painter, bird);
            }
        }
    }

private:
    static void Draw(QPainter& painter, Bird& bird)
    {
        if (!Floor) {
            painter.drawPixmap(bird.rect.topLeft(), *bird.scaled);
            return;
        }
        if (bird.decoded.isNull())
            bird.decoded = Decompressor(bird.file).Decode();
        painter.drawImage(bird.rect, bird.decoded);
    }

    void Show(Bird& bird, int frame)
    {
        if (Floor) {
            bird.file = ReadWholeFile(FrameName(frame));
            const Decompressor header(bird.file);  // as a load reads it
            bird.decoded = QImage();
        } else {
            bird.scaled = &frames_[static_cast<std::size_t>(frame - 1)];
        }
        update(bird.rect);
    }

    void MoveTo(Bird& bird, const QPoint& place)
    {
        update(bird.rect);
        bird.rect.moveTopLeft(place);
        update(bird.rect);
    }

    void Start()
    {
        frame_ = 0;
        for (std::size_t i = 0; i < birds_.size(); ++i) {
            MoveTo(birds_[i], QPoint(width() - 100, birds_[i].rect.top()));
            birds_[i].speed = StartSpeeds[i];
        }
        controls_->StartTimers();
    }

    void Step()
    {
        for (Bird& bird : birds_) {
            if (bird.rect.left() < 3 * BaseSpeed) {
                MoveTo(bird, QPoint(width() - 100, 30 + static_cast<int>(random_() % 200)));
                bird.speed = BaseSpeed;
            }
        }
        for (Bird& bird : birds_)
            MoveTo(bird, bird.rect.topLeft() - QPoint(bird.speed, 0));
        frame_ = frame_ % 4 + 1;
        // Bird 1 forwards, bird 2 backwards, bird 3 one frame ahead of bird 1.
        const std::array<int, 3> frames {frame_, 5 - frame_, frame_ + 1};
        for (std::size_t i = 0; i < birds_.size(); ++i)
            Show(birds_[i], frames[i]);
    }

    QPixmap background_;
    std::array<QPixmap, 5> frames_;
    std::array<Bird, 3> birds_;
    std::unique_ptr<WindowControls> controls_;
    std::minstd_rand random_;
    int frame_ = 0;
};

}  // namespace

std::unique_ptr<QWidget> MakeMeasuredWindow() { return std::make_unique<Window>(); }
