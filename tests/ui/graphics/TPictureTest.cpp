/*
 * Drives a TPicture through loads from files and from memory and checks when pixels are decoded,
 * how often OnChange fires and what survives a failed load. The fixture starts each test with an
 * emptied decode cache, a good.jpg on disk and a change counter at zero. Loads only make the size
 * available; Drawn plays the part of a paint and triggers the decode. DecodeCount keeps running
 * from test to test, so the tests compare it with a value read beforehand, and the place of that
 * reading among the loads and draws matters.
 */
#include "TPicture.h"
#include "DecodedPictureCache.h"
#include "Exceptions.h"
#include "JpegFixtures.h"
#include "PictureCases.h"
#include "TJPEGImage.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <typeinfo>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// The numbers the player sees are this libjpeg's message codes.
static_assert(JERR_INPUT_EMPTY == 42 && JERR_NO_SOI == 53);

// What a draw of the container shows, as decoded: nothing while it is empty.
Bitmap Drawn(TPicture& picture)
{
    TJPEGImage* graphic = picture.Graphic();
    if (graphic == nullptr)
        return Bitmap();
    // Needed before the bitmap is read, because a load alone decodes nothing. Drawing the same
    // graphic again leaves DecodeCount as it was.
    graphic->DecodeOnce();
    // Callers compare this result after later loads have replaced the graphic, so it must not
    // depend on the graphic staying alive.
    return CopyOf(graphic->Bitmap());
}

class Container : public PictureTest {
protected:
    Container()
    {
        // Pictures decoded by earlier tests must not spare this one a decode;
        // the capacity is what a program with a few files to read again gives.
        TPicture::FileCache().Clear();
        TPicture::FileCache().SetCapacity(4);
        WriteFile("good.jpg", EncodeJpeg(Halves(110, 70, Red, Blue)));
        // Counts notifications: a successful load is expected to add one, a failed load none.
        picture.OnChange = [this] { ++changes; };
    }
    // The cache is static state that outlives the fixture, so it is left empty and with capacity 0
    // for whatever test runs next.
    ~Container() override
    {
        TPicture::FileCache().Clear();
        TPicture::FileCache().SetCapacity(0);
    }

    TPicture picture;
    int changes = 0;
};

TEST_F(Container, LoadReplacesThePictureAndDecodingWaitsForTheDraw)
{
    WriteFile("b1.jpg", EncodeJpeg(Halves(200, 100, Red, Blue)));
    WriteFile("b2.jpg", EncodeJpeg(Halves(40, 20, Blue, Red), {JpegColour::Rgb, true}));
    EXPECT_TRUE(Drawn(picture).IsNull());  // empty: draws nothing

    const long before = TJPEGImage::DecodeCount();
    picture.LoadFromFile("b1.jpg");
    EXPECT_EQ(changes, 1);
    ASSERT_NE(picture.Graphic(), nullptr);
    EXPECT_EQ(picture.Graphic()->Width(), 200);
    EXPECT_EQ(picture.Graphic()->Height(), 100);
    // Width and height are already known here although the count has not moved, so they cannot
    // have come from a decode.
    EXPECT_EQ(TJPEGImage::DecodeCount(), before);
    const Bitmap b1 = Drawn(picture);
    // JPEG is lossy, so colours are compared within a tolerance of 10 instead of exactly.
    EXPECT_TRUE(Near(b1.Pixel(0, 0), Red, 10));
    EXPECT_EQ(TJPEGImage::DecodeCount(), before + 1);

    picture.LoadFromFile("b2.jpg");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(picture.Graphic()->Width(), 40);
    EXPECT_TRUE(picture.Graphic()->ProgressiveEncoding());
    EXPECT_TRUE(Near(Drawn(picture).Pixel(0, 0), Blue, 10));
    EXPECT_EQ(TJPEGImage::DecodeCount(), before + 2);

    // The same bytes again, also under another name, are read again and
    // drawn from their first decode; new bytes under an old name are decoded.
    std::filesystem::copy_file("b1.jpg", "b5.jpg");
    // Two more loads take changes from 2 to 4 while the decodes stay at before + 2. b5.jpg has
    // never been loaded, so its pixels can only be found by its bytes, not by its name.
    for (const char* name : {"b1.jpg", "b5.jpg"}) {
        picture.LoadFromFile(name);
        EXPECT_TRUE(SamePixels(Drawn(picture), b1)) << name;
    }
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(TJPEGImage::DecodeCount(), before + 2);
    // Name and dimensions stay the same and only the colours swap sides. A cache matching by name
    // or size would still show red at the left edge.
    WriteFile("b1.jpg", EncodeJpeg(Halves(200, 100, Blue, Red)));
    picture.LoadFromFile("b1.jpg");
    EXPECT_TRUE(Near(Drawn(picture).Pixel(0, 0), Blue, 10));
    EXPECT_EQ(TJPEGImage::DecodeCount(), before + 3);
}

TEST_F(Container, AcceptsJpegExtensionsInAnyCase)
{
    std::filesystem::create_directory("frames.d");
    // The last name has a dot in its folder as well, which must not be taken for the extension.
    // Names that mean the same file on some systems, such as b1.jpg and B1.JPG, do no harm, since
    // each file is written just before its load.
    for (const char* name : {"B1.JPG", "b1.jpeg", "b1.JpEg", "./b1.jpg", "frames.d/b1.jpg"}) {
        SCOPED_TRACE(name);
        WriteFile(name, EncodeJpeg(Halves(110, 70, Red, Blue)));
        EXPECT_NO_THROW(picture.LoadFromFile(name));
        EXPECT_EQ(picture.Graphic()->Width(), 110);
    }
    EXPECT_EQ(changes, 5);
}

// A failed load changes nothing: same picture, same decoded pixels, no
// repaint asked for.
struct FailedLoad {
    const char* name;
    // Runs after good.jpg has been loaded and drawn, so a case may even remove that file.
    std::function<void()> prepare;
    const char* fileName;
    // A reference is enough: type_info objects last until the program ends, so copies of the case
    // stay valid.
    const std::type_info& error;
    const char* message;
    friend void PrintTo(const FailedLoad& c, std::ostream* out) { *out << c.name; }
};

class LoadFails : public Container, public ::testing::WithParamInterface<FailedLoad> {};

// Loads and draws good.jpg, lets the case set up its file, then expects the second load to throw.
// Afterwards the graphic must be the same object, with the same pixels and without another decode.
TEST_P(LoadFails, KeepsThePreviousPicture)
{
    const FailedLoad& f = GetParam();
    picture.LoadFromFile("good.jpg");
    const Bitmap shown = Drawn(picture);
    const TJPEGImage* previous = picture.Graphic();
    // Read after the first draw, so the decode of good.jpg is already counted and any further one
    // would show.
    const long decodes = TJPEGImage::DecodeCount();
    f.prepare();

    try {
        picture.LoadFromFile(f.fileName);
        FAIL() << "loaded";
    } catch (const Exception& e) {
        // Looks at the type actually thrown, so an exception merely derived from the expected
        // class fails the case.
        EXPECT_EQ(typeid(e), f.error);
        EXPECT_EQ(std::string(e.what()), f.message);
    }
    // The one change is the load of good.jpg.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(picture.Graphic(), previous);
    EXPECT_TRUE(SamePixels(Drawn(picture), shown));
    EXPECT_EQ(TJPEGImage::DecodeCount(), decodes);
}

void Nothing() {}
// The content is a proper JPEG, so a refusal can only be due to the name.
void ValidJpegAs(const std::string& name) { WriteFile(name, EncodeJpeg(Halves(110, 70, Red, Blue))); }

// The expected error tells how far a load got: EInvalidGraphic when the extension is refused,
// EFOpenError when the name passes but the file cannot be opened, EJPEG when the bytes are no
// JPEG. A name without a usable extension is reported with a lone dot, as for b1, frames.jpg/b1
// and b1.jpg:1.
INSTANTIATE_TEST_SUITE_P(Pictures, LoadFails,
    ::testing::Values(FailedLoad {"TextFile", [] { WriteFile("b1.jpg", std::string("not a picture\r\n")); },
                          "b1.jpg", typeid(EJPEG), "JPEG error #53"},
        FailedLoad {"MissingFile", Nothing, "b5.jpg", typeid(EFOpenError), "Cannot open file b5.jpg"},
        // Its pixels may be at hand, but the file is read at every load.
        FailedLoad {"RemovedAfterItsDecode", [] { std::filesystem::remove("good.jpg"); }, "good.jpg",
            typeid(EFOpenError), "Cannot open file good.jpg"},
        FailedLoad {"MissingInFolder", Nothing, "frames/b5.jpg", typeid(EFOpenError),
            "Cannot open file frames/b5.jpg"},
        FailedLoad {"Directory", [] { std::filesystem::create_directory("b1.jpg"); }, "b1.jpg",
            typeid(EFOpenError), "Cannot open file b1.jpg"},
        FailedLoad {"OtherExtension", [] { ValidJpegAs("b1.png"); }, "b1.png", typeid(EInvalidGraphic),
            "Unknown picture file extension (.png)"},
        // The extension decides before the file is looked for.
        FailedLoad {"ExtensionBeforeOpen", Nothing, "b5.bmp", typeid(EInvalidGraphic),
            "Unknown picture file extension (.bmp)"},
        FailedLoad {"LastDotIsTheExtension", [] { ValidJpegAs("b1.jpg.bak"); }, "b1.jpg.bak",
            typeid(EInvalidGraphic), "Unknown picture file extension (.bak)"},
        FailedLoad {"DotInFolderOnly",
            [] {
                std::filesystem::create_directory("frames.jpg");
                ValidJpegAs("frames.jpg/b1");
            },
            "frames.jpg/b1", typeid(EInvalidGraphic), "Unknown picture file extension (.)"},
        FailedLoad {"ColonAfterDot", [] { ValidJpegAs("b1.jpg:1"); }, "b1.jpg:1", typeid(EInvalidGraphic),
            "Unknown picture file extension (.)"},
        FailedLoad {"NoExtension", [] { ValidJpegAs("b1"); }, "b1", typeid(EInvalidGraphic),
            "Unknown picture file extension (.)"}),
    ByName {});

// An empty file is accepted by the load, which replaces the picture and notifies as usual; the
// error comes only from the first decode.
TEST_F(Container, EmptyFileLoadsAndFailsAtItsFirstDrawOnly)
{
    WriteFile("d1.jpg", std::string());
    picture.LoadFromFile("good.jpg");
    Drawn(picture);
    ASSERT_NO_THROW(picture.LoadFromFile("d1.jpg"));
    EXPECT_EQ(changes, 2);
    const long before = TJPEGImage::DecodeCount();

    try {
        picture.Graphic()->DecodeOnce();
        FAIL() << "the first draw reported nothing";
    } catch (const EJPEG& e) {
        // 42 is JERR_INPUT_EMPTY, whereas text in place of a picture gives 53, JERR_NO_SOI.
        EXPECT_STREQ(e.what(), "JPEG error #42");
    }
    EXPECT_TRUE(picture.Graphic()->Bitmap().IsNull());
    EXPECT_NO_THROW(EXPECT_TRUE(Drawn(picture).IsNull()));
    // The failed attempt counts as the one decode. The draw after it neither throws nor tries
    // again, so a broken picture reports its error once and then shows nothing.
    EXPECT_EQ(TJPEGImage::DecodeCount(), before + 1);
}

TEST_F(Container, StoredPictureReadsItsHeaderNowAndDecodesAtFirstPaint)
{
    const std::vector<unsigned char> stored
        = EncodeJpeg(Halves(551, 472, Red, Blue), {JpegColour::Rgb, false, true, 75});
    const long before = TJPEGImage::DecodeCount();
    picture.LoadFromMemory(stored.data(), stored.size());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(picture.Graphic()->Width(), 551);
    EXPECT_EQ(picture.Graphic()->Height(), 472);
    EXPECT_EQ(TJPEGImage::DecodeCount(), before);
    EXPECT_TRUE(Near(Drawn(picture).Pixel(0, 0), Red, 10));
    EXPECT_EQ(TJPEGImage::DecodeCount(), before + 1);

    // Bytes from memory that are no JPEG fail during the load itself, because the header is read
    // there. The picture already shown stays, and changes remains 1.
    const TJPEGImage* previous = picture.Graphic();
    const std::string text = "not a picture";
    try {
        picture.LoadFromMemory(reinterpret_cast<const unsigned char*>(text.data()), text.size());
        FAIL() << "loaded";
    } catch (const EJPEG& e) {
        EXPECT_STREQ(e.what(), "JPEG error #53");
    }
    EXPECT_EQ(picture.Graphic(), previous);
    EXPECT_EQ(changes, 1);
}

}  // namespace
