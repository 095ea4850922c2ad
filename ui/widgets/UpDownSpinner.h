// The up-down spinner attached to the right of a number field's edit.
#pragma once

#include <QWidget>

class QFont;
class QLineEdit;
class QToolButton;

// Steps the number its edit shows by the increment, stopping at Min and Max, and
// writes the result back as plain digits. It also steps on the Up and Down keys
// while the edit has the focus, and never takes the focus itself. What it writes
// reaches the settings when the edit is committed, like typed text.
class UpDownSpinner : public QWidget {
    Q_OBJECT

public:
    UpDownSpinner(QLineEdit *associate, int min, int max, int increment, int position, QWidget *parent = nullptr);

    // The arrows' width at a font: as wide as a line of its text is high, and no
    // narrower than at the font the window was designed for. They follow the
    // spinner's font.
    static int ArrowWidth(const QFont &font);

    QLineEdit *Associate() const { return associate_; }
    int Position() const { return position_; }

    // One step up (+1) or down (-1).
    void Step(int direction);
    // Names the field the arrows step, for screen readers: "Increase" and
    // "Decrease" are the arrows' own names.
    void SetFieldName(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void FollowFont();

    QLineEdit *associate_;
    QToolButton *up_;
    QToolButton *down_;
    int min_;
    int max_;
    int increment_;
    int position_;
};
