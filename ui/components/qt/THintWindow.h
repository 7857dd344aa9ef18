#pragma once

#include <memory>
#include <string>

class QLabel;
class QPoint;
class QWidget;

// The application's one hint window: a line of text in the desktop's
// tooltip look, opened just below the pointer. It never takes the focus or
// the mouse, so showing it changes nothing about the window beneath.
class THintWindow {
public:
    THintWindow();
    ~THintWindow();
    THintWindow(const THintWindow&) = delete;
    THintWindow& operator=(const THintWindow&) = delete;

    // Distance from the pointer's hot spot down to the hint: about the
    // height of a pointer, which we cannot ask the desktop for.
    static constexpr int PointerDrop = 20;

    // Opens the hint for a pointer at the given screen point. The text stays
    // on one line unless it is wider than the screen, where it wraps at the
    // screen's width; the window is moved back inside the screen.
    void ActivateHint(const QPoint& pointer, const std::string& text);
    void Hide();

    bool Showing() const;
    std::string Text() const;
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    QWidget* Handle() const;

private:
    std::unique_ptr<QLabel> label_;
};
