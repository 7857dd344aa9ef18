#pragma once

// What the plain reference programs share with the game's window besides the
// flight: the clock label, the START button with the focus (so Return
// presses it), and the two timers at the game's rhythm, the clock counting
// down from 60 s and stopping both at zero.

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

class WindowControls {
public:
    WindowControls(
        QWidget* window, const QString& clockText, std::function<void()> start, std::function<void()> step)
        : clock_(new QLabel(clockText, window)),
          start_(std::move(start)),
          step_(std::move(step))
    {
        QFont font = clock_->font();
        font.setPixelSize(24);
        font.setBold(true);
        clock_->setFont(font);
        clock_->setGeometry(316, 12, 65, 31);
        auto* button = new QPushButton(QStringLiteral("START"), window);
        button->setAutoDefault(true);
        button->setGeometry(48, 428, 145, 25);
        button->setFocus();
        QObject::connect(button, &QPushButton::clicked, [this] { start_(); });
        QObject::connect(&flight_, &QTimer::timeout, [this] { step_(); });
        QObject::connect(&second_, &QTimer::timeout, [this] { Tick(); });
        flight_.setTimerType(Qt::PreciseTimer);
        second_.setTimerType(Qt::PreciseTimer);
    }

    void StartTimers()
    {
        left_ = 60;
        flight_.start(100);
        second_.start(1000);
    }

private:
    void Tick()
    {
        --left_;
        clock_->setText(QString::asprintf("0:%02d", left_));
        if (left_ == 0) {
            flight_.stop();
            second_.stop();
        }
    }

    QLabel* clock_;
    std::function<void()> start_;
    std::function<void()> step_;
    QTimer flight_;
    QTimer second_;
    int left_ = 60;
};
