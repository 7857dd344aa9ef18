#pragma once

#include <QWidget>

class TForm;

// The Qt side of a form: the top-level window. It relays resizing and
// closing to the form and takes the window's keys from its windowed
// controls before Qt's own focus handling sees them. Closing the main
// window ends the program, also when asked while an error report is open.
class FormWindow : public QWidget {
public:
    explicit FormWindow(TForm& form);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TForm& form_;
};
