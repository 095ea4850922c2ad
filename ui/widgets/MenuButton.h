// A push button that opens a menu and shows a text of any length in a width of
// its own: about as wide as twenty characters of its font, whatever the text,
// which is cut with an ellipsis where it does not fit, and as high as a button
// with an icon. Screen readers
// get the whole text as the button's name.
#pragma once

#include <QPushButton>

class MenuButton : public QPushButton {
public:
    explicit MenuButton(QWidget *parent = nullptr);

    // The text as given: '&' shows as itself, and no letter of it is an access key.
    void SetWholeText(const QString &text);
    const QString &WholeText() const { return whole_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ShowText();

    QString whole_;
};
