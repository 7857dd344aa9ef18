#include "TForm1.h"

#include "DecodedPictureCache.h"
#include "StoredPictures.h"
#include "Tuning.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

TForm1* Form1 = nullptr;

namespace {

TFont BoldFont(const char* name, int height, TColor color = TColor::clWindowText)
{
    return TFont {name, height, true, color};
}

void StorePicture(TImage* image, std::span<const unsigned char> jpeg)
{
    image->Picture.LoadFromMemory(jpeg.data(), jpeg.size());
}

void ShowOwnHint(TControl* control, const char* hint)
{
    control->SetHint(hint);
    control->ShowHint = true;
    control->ParentShowHint = false;
}

// The frame files the birds are drawn from, each read again whenever a step
// shows it: the flight pictures, from the first frame to bird 3's lead past
// the last, and a falling picture for each frame of the wing beat.
constexpr std::size_t FlightFrameFiles = zunk::LastFrame + zunk::Bird3FrameLead - zunk::FirstFrame + 1;
constexpr std::size_t FallingFrameFiles = zunk::LastFrame - zunk::FirstFrame + 1;
constexpr std::size_t FrameFiles = FlightFrameFiles + FallingFrameFiles;

// The faces of the definition, each with the nearest faces with Cyrillic
// glyphs, the first one installed taken: a Linux desktop's, then Windows'.
const std::pair<const char*, std::vector<std::string>> FaceSubstitutes[] = {
    {"Elephant", {"DejaVu Serif", "Georgia"}},
    {"Courier New", {"Liberation Mono", "Courier"}},
    {"MS Sans Serif", {"DejaVu Sans", "Microsoft Sans Serif"}},
};

}  // namespace

// The window definition: the window's own settings, then every component in
// creation order with the values that differ from its kind's defaults.
// Creation order sets the stacking: later drawn controls lie on top.
// Pictures carry the names a screen reader speaks for them. A label takes
// the size of its text as it gets either, so its font comes first: its text
// is not measured in the default face, which nothing draws.
TForm1::TForm1()
{
    // Their pixels decoded once each, for as long as their bytes stay the same.
    TPicture::FileCache().SetCapacity(FrameFiles);
    for (const auto& [face, substitute] : FaceSubstitutes)
        SubstituteMissingFace(face, substitute);
    SetPosition(185, 196);
    SetClientSize(689, 478);
    SetCaption("ZUNK!!!");
    SetCursor(TCursor::crCross);
    ShowHint = false;
    AutoScroll = true;
    OnCreate = [this](TObject* s) { FormCreate(s); };
    // Most texts share one font; the levels' is black whatever the scheme.
    const TFont captionFont = BoldFont("Elephant", -13);
    const TFont levelFont = BoldFont("Elephant", -13, TColor::clBlack);

    Image4 = Make<TImage>();
    Image4->SetBounds(0, 0, 689, 478);
    Image4->SetAlign(TAlign::alClient);
    Image4->Stretch = true;
    StorePicture(Image4, zunk::assets::Background());
    Image4->SetAccessibleName("Landscape");

    Image1 = Make<TImage>();
    Image1->SetBounds(592, 72, 73, 33);
    Image1->Stretch = true;
    // Transparent too, which a JPEG picture ignores: drawn opaque as the others.
    StorePicture(Image1, zunk::assets::Bird(1));
    Image1->SetAccessibleName("Duck 1");
    Image1->OnClick = [this](TObject* s) { Image1Click(s); };

    Label1 = Make<TLabel>();
    Label1->SetBounds(24, 11, 65, 17);
    Label1->SetFont(captionFont);
    Label1->SetCaption("LOOSE!");
    Label1->SetCursor(TCursor::crCross);
    ShowOwnHint(Label1, "Упущено добычи");
    Label1->Transparent = true;

    Label2 = Make<TLabel>();
    Label2->SetBounds(144, 11, 33, 17);
    Label2->SetFont(captionFont);
    Label2->SetCaption("HIT");
    Label2->SetCursor(TCursor::crCross);
    ShowOwnHint(Label2, "Убито птиц");
    Label2->Transparent = true;

    Image2 = Make<TImage>();
    Image2->SetBounds(584, 120, 73, 33);
    Image2->Stretch = true;
    StorePicture(Image2, zunk::assets::Bird(2));
    Image2->SetAccessibleName("Duck 2");
    Image2->OnClick = [this](TObject* s) { Image2Click(s); };

    Image3 = Make<TImage>();
    Image3->SetBounds(616, 176, 73, 33);
    Image3->Stretch = true;
    StorePicture(Image3, zunk::assets::Bird(3));
    Image3->SetAccessibleName("Duck 3");
    Image3->OnClick = [this](TObject* s) { Image3Click(s); };

    Label3 = Make<TLabel>();
    Label3->SetBounds(152, 128, 14, 27);
    Label3->SetFont(BoldFont("Courier New", -24));
    Label3->SetCaption(" ");
    Label3->Transparent = true;

    Label4 = Make<TLabel>();
    Label4->SetBounds(316, 12, 65, 31);
    Label4->SetFont(BoldFont("Elephant", -24));
    Label4->SetCaption("0:00");
    Label4->SetCursor(TCursor::crCross);
    ShowOwnHint(Label4, "Времени осталось");
    Label4->Transparent = true;

    Label5 = Make<TLabel>();
    Label5->SetBounds(510, 11, 92, 17);
    Label5->SetFont(captionFont);
    Label5->SetCaption("SCORES=0");
    Label5->SetCursor(TCursor::crCross);
    ShowOwnHint(Label5,
        "Очки - чем быстрее птица, тем больше. Итоговые очки уменьшаются на количество "
        "упущеных птиц.");
    Label5->Transparent = true;

    Button1 = Make<TButton>();
    Button1->SetBounds(48, 428, 145, 25);
    Button1->SetCaption("START");
    Button1->SetCursor(TCursor::crCross);
    Button1->SetFont(captionFont);
    Button1->SetTabOrder(0);
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };

    Button2 = Make<TButton>();
    Button2->SetBounds(272, 428, 153, 25);
    Button2->SetCaption("PAUSE");
    Button2->SetCursor(TCursor::crCross);
    Button2->SetFont(captionFont);
    Button2->SetTabOrder(1);
    Button2->OnClick = [this](TObject* s) { Button2Click(s); };

    Button3 = Make<TButton>();
    Button3->SetBounds(496, 428, 153, 25);
    Button3->SetCaption("EXIT");
    Button3->SetCursor(TCursor::crCross);
    Button3->SetFont(captionFont);
    Button3->SetTabOrder(2);
    Button3->OnClick = [this](TObject* s) { Button3Click(s); };

    RadioButton1 = Make<TRadioButton>();
    RadioButton1->SetBounds(272, 184, 169, 25);
    RadioButton1->SetCaption("NOVICE");
    RadioButton1->SetColor(TColor::clActiveBorder);
    RadioButton1->SetCursor(TCursor::crCross);
    RadioButton1->SetFont(levelFont);
    ShowOwnHint(RadioButton1, "Легкий уровень сложности");
    RadioButton1->SetTabOrder(3);

    RadioButton2 = Make<TRadioButton>();
    RadioButton2->SetBounds(272, 208, 169, 25);
    RadioButton2->SetCaption("HUNTER");
    RadioButton2->SetColor(TColor::clGray);
    RadioButton2->SetCursor(TCursor::crCross);
    RadioButton2->SetFont(levelFont);
    ShowOwnHint(RadioButton2, "Средний уровень сложности");
    RadioButton2->SetTabOrder(4);

    RadioButton3 = Make<TRadioButton>();
    RadioButton3->SetBounds(272, 232, 169, 25);
    RadioButton3->SetCaption("SNIPER");
    RadioButton3->SetColor(TColor::clBackground);
    RadioButton3->SetCursor(TCursor::crCross);
    RadioButton3->SetFont(levelFont);
    ShowOwnHint(RadioButton3, "Тяжелый уровень сложности");
    RadioButton3->SetTabOrder(5);

    Timer1 = Make<TTimer>();
    Timer1->SetInterval(zunk::FlightStepMs);
    Timer1->SetOnTimer([this](TObject* s) { Timer1Timer(s); });

    Timer2 = Make<TTimer>();
    Timer2->SetInterval(zunk::ClockTickMs);
    Timer2->SetOnTimer([this](TObject* s) { Timer2Timer(s); });
}

void TForm1::Timer1Timer(TObject*) { Game.Timer1Timer(); }
void TForm1::FormCreate(TObject*) { Game.FormCreate(); }
void TForm1::Image1Click(TObject*) { Game.Image1Click(); }
void TForm1::Image2Click(TObject*) { Game.Image2Click(); }
void TForm1::Image3Click(TObject*) { Game.Image3Click(); }
void TForm1::Button1Click(TObject*) { Game.Button1Click(); }
void TForm1::Button2Click(TObject*) { Game.Button2Click(); }
void TForm1::Button3Click(TObject*) { Game.Button3Click(); }
void TForm1::Timer2Timer(TObject*) { Game.Timer2Timer(); }

TImage* TForm1::BirdImage(int image) const
{
    std::array<TImage*, 3> images {Image1, Image2, Image3};
    return zunk::ByNumber(images, image, "Image");
}

TLabel* TForm1::LabelNo(int label) const
{
    std::array<TLabel*, 5> labels {Label1, Label2, Label3, Label4, Label5};
    return zunk::ByNumber(labels, label, "Label");
}

TRadioButton* TForm1::RadioButtonNo(int radioButton) const
{
    std::array<TRadioButton*, 3> radioButtons {RadioButton1, RadioButton2, RadioButton3};
    return zunk::ByNumber(radioButtons, radioButton, "RadioButton");
}

TTimer* TForm1::TimerNo(int timer) const
{
    std::array<TTimer*, 2> timers {Timer1, Timer2};
    return zunk::ByNumber(timers, timer, "Timer");
}

void TForm1::LoadImagePicture(int image, const std::string& fileName)
{
    BirdImage(image)->Picture.LoadFromFile(fileName);
}

void TForm1::SetLabelCaption(int label, const std::string& caption) { LabelNo(label)->SetCaption(caption); }

void TForm1::SetRadioButtonVisible(int radioButton, bool visible)
{
    RadioButtonNo(radioButton)->SetVisible(visible);
}

bool TForm1::RadioButtonChecked(int radioButton) { return RadioButtonNo(radioButton)->Checked(); }

void TForm1::CheckRadioButton(int radioButton) { RadioButtonNo(radioButton)->SetChecked(true); }

void TForm1::SetTimerEnabled(int timer, bool enabled) { TimerNo(timer)->SetEnabled(enabled); }

void TForm1::Randomize()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    random_.Seed(zunk::MillisecondsSinceMidnightUtc(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
}
