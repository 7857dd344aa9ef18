#pragma once

#include <QWidget>

class TForm;

// The Qt side of a form: the top-level window. It relays resizing and
// closing to the form, takes the window's keys from its windowed controls
// before Qt's own focus handling sees them, and hands a left press to the
// control under the pointer even while another mouse button is held.
// Closing the main window ends the program, also while an error report is open.
class FormWindow : public QWidget {
public:
    explicit FormWindow(TForm& form);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool FilterKey(QObject* watched, const QKeyEvent* key);
    bool PressAlone(QObject* watched, QMouseEvent* press);

    TForm& form_;
};
