#pragma once

#include <QObject>
#include <QtGlobal>

#include <utility>

class QKeyEvent;

// A key held down repeats its press for as long as it stays down, and one
// whose release never comes (a stuck key, an input tool that died in between)
// repeats for ever. Enter and Esc act at their press: repeated, they would
// click the focused button again and again and close each error box as it
// opens, unread. So they act once, at their first press. Installed on the
// application, it sees every key before any window does.
class HeldKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsRepeat(const QKeyEvent& press) const;

    std::pair<quint32, quint64> lastRelease_ {0, 0};
};
