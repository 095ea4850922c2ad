// The About box: the program's name as a picture, its version, the maker's notice,
// and one line each of the copyright, the absence of any warranty and where the
// licence is, as the licence asks an interactive program to show them.
#pragma once

#include <QDialog>
#include <QList>

class QFrame;
class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
    Q_OBJECT

public:
    // Builds the box; the opener shows it with exec(). Each showing centres it
    // on the owner's screen. It is as large as designed, and grows to hold the
    // notices whole at the desktop's font.
    explicit TAboutBox(QWidget *owner);

    QFrame *Panel1;
    QLabel *ProgramIcon;
    QLabel *Version;
    QLabel *MakerLabel;
    QList<QLabel *> Notices;
    QPushButton *BitBtn1;
};
