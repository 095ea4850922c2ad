// The message that the emulator stopped soon after its start: how long it ran, how
// it ended and the last lines it wrote, which can be selected and copied, with a
// way to open its whole log. It waits beside the window and blocks nothing.
#pragma once

#include <QDialog>
#include <QString>

#include <string>

struct EarlyStop;

class EarlyStopBox : public QDialog {
    Q_OBJECT

public:
    EarlyStopBox(const EarlyStop &stop, QWidget *owner);

    // The whole message as it reads, for Ctrl+C.
    const QString &Text() const { return text_; }

signals:
    // "Open Log" was pressed: the whole log at path is wanted.
    void logAsked(const std::string &path);

protected:
    // Ctrl+C copies the whole message, as in the error box, wherever no part of
    // it is selected.
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QString text_;
};
