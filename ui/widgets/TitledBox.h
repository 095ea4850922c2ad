// A framed group of controls whose title may carry an access key.
#pragma once

#include <QGroupBox>

// The title's access key takes the user to the group's first Tab stop, which for
// a group of radio buttons is its checked one; the key's mark takes no room.
class TitledBox : public QGroupBox {
    Q_OBJECT

public:
    explicit TitledBox(const QString &title, QWidget *parent = nullptr);

    // The group's own measure counts the '&' of its title as a character.
    QSize minimumSizeHint() const override;
    // The first widget inside that Tab stops at, in the window's tab order.
    QWidget *FirstTabStop() const;

protected:
    bool event(QEvent *event) override;
};
