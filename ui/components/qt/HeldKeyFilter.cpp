#include "HeldKeyFilter.h"

#include <QKeyEvent>

bool HeldKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        lastRelease_ = {key->nativeScanCode(), key->timestamp()};
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape)
            && IsRepeat(*key))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

// X11 repeats a held key as a release and a press at the same moment.
// Qt marks the pair as a repeat only when the press has reached it by the
// time it handles the release, which in a busy program it often has not.
bool HeldKeyFilter::IsRepeat(const QKeyEvent& press) const
{
    return press.isAutoRepeat()
        || (press.nativeScanCode() != 0 && press.timestamp() != 0
            && lastRelease_ == std::pair {press.nativeScanCode(), press.timestamp()});
}
