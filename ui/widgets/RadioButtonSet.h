// Radio buttons that exclude one another and are one Tab stop together.
#pragma once

#include <QButtonGroup>

class QAbstractButton;
class QWidget;

// Checking one button unchecks the others; Tab stops at the checked button, or at
// the first while none is checked, and the arrow keys move the check among them
// as a click does. Qt makes a button that takes the focus the Tab stop; once the
// focus has left the set, the checked one is again.
class RadioButtonSet : public QButtonGroup {
    Q_OBJECT

public:
    explicit RadioButtonSet(QObject *parent);

    // The set of the radio buttons that a widget holds, made when first asked for:
    // radio buttons in one box belong together.
    static RadioButtonSet *Of(QWidget *box);

    void Add(QAbstractButton *button, int id);
    QAbstractButton *TabStop() const;

signals:
    void tabStopPlaced(QAbstractButton *stop);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PlaceTabStop();
};
