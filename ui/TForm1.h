/*
 * Joins the rules in Game to the controls on the window. The rules name controls by number; each
 * operation turns the number into a control through BirdImage, LabelNo, RadioButtonNo or TimerNo
 * and acts on it. Game holds no control pointers through this interface.
 */
#pragma once

#include "Game.h"
#include "Random.h"
#include "TButton.h"
#include "TForm.h"
#include "TImage.h"
#include "TLabel.h"
#include "TRadioButton.h"
#include "TTimer.h"

// The game's window: seventeen controls in the order of its definition, the
// handlers wired to their events, and the window operations the rules use.
class TForm1 : public TForm, public zunk::GameWindow {
public:
    TForm1();

    // These pointers have no initial value here, so each must be set before a handler or window
    // operation reads it.
    TImage* Image1;
    TTimer* Timer1;
    TLabel* Label1;
    TLabel* Label2;
    TImage* Image2;
    TImage* Image3;
    TButton* Button1;
    TButton* Button2;
    TButton* Button3;
    TImage* Image4;
    TLabel* Label3;
    TTimer* Timer2;
    TLabel* Label4;
    TLabel* Label5;
    TRadioButton* RadioButton1;
    TRadioButton* RadioButton2;
    TRadioButton* RadioButton3;

    void Timer1Timer(TObject* Sender);
    void FormCreate(TObject* Sender);
    void Image1Click(TObject* Sender);
    void Image2Click(TObject* Sender);
    void Image3Click(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Timer2Timer(TObject* Sender);

    // Built from a reference to a form still under construction and before random_, which is
    // declared later. Its constructor must therefore not draw random numbers through the window.
    zunk::Game Game {*this};

    // The window operations of the rules.
    int32_t ClientWidth() override { return TForm::ClientWidth(); }
    // The TForm:: qualifier matters: a plain ClientHeight() would find this override again and
    // recurse without end.
    int32_t ClientHeight() override { return TForm::ClientHeight(); }
    int32_t ImageLeft(int image) override { return BirdImage(image)->Left(); }
    int32_t ImageTop(int image) override { return BirdImage(image)->Top(); }
    void SetImageLeft(int image, int32_t left) override { BirdImage(image)->SetLeft(left); }
    void SetImageTop(int image, int32_t top) override { BirdImage(image)->SetTop(top); }
    void LoadImagePicture(int image, const std::string& fileName) override;
    void SetLabelCaption(int label, const std::string& caption) override;
    void SetRadioButtonVisible(int radioButton, bool visible) override;
    bool RadioButtonChecked(int radioButton) override;
    void CheckRadioButton(int radioButton) override;
    void SetTimerEnabled(int timer, bool enabled) override;
    void Close() override { TForm::Close(); }
    void Randomize() override;
    int32_t Random(int32_t n) override { return random_.Below(n); }

    // The control of that number; a number that names none throws std::out_of_range.
    TImage* BirdImage(int image) const;
    TLabel* LabelNo(int label) const;
    TRadioButton* RadioButtonNo(int radioButton) const;
    TTimer* TimerNo(int timer) const;

private:
    zunk::RandomGenerator random_;
};

// When this is passed to CreateForm, it is set after the constructor has returned and before the
// creation handler runs, so the constructor cannot rely on it.
extern TForm1* Form1;
