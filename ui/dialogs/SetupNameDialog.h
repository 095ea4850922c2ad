// Asks for a set-up's name, for a new set-up or a renamed one. OK takes a name
// only once it is known to be free: whether it is depends on the files in the
// set-ups' folder, checked away from the window's thread, and what is wrong shows
// under the name as the user types.
#pragma once

#include "ui/text/ByteText.h"

#include <QDialog>
#include <QFuture>

#include <functional>
#include <optional>
#include <string>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

class SetupNameDialog : public QDialog {
    Q_OBJECT

public:
    // Why a name cannot be given, "" when it can; the answer may come later.
    using FaultCheck = std::function<QFuture<std::string>(const std::string &name)>;

    // What the name starts as: a rename's old name, which OK does not take
    // unchanged, or a name suggested for a new set-up, which it takes once free.
    enum class StartName { Renamed, Suggested };

    SetupNameDialog(QWidget *parent, const QString &title, const std::string &name, FaultCheck check,
                    StartName start = StartName::Renamed);

    // The name as typed, in UTF-8; the bytes it started from while they show unchanged.
    std::string Name() const;

    QLineEdit *NameEdit;
    QLabel *FaultIcon;
    QLabel *FaultText;
    QDialogButtonBox *Buttons;

private:
    void Check();
    void ShowFault(const std::string &fault);

    FaultCheck check_;
    ShownBytes start_;
    const std::string initial_;
    // The name of the latest check; none when the name typed needed none.
    std::optional<std::string> checking_;
};
