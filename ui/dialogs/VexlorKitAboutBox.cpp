// The About box: the program's name as a picture, its version, the maker's notice
// and the notices the licence asks for.
#include "ui/dialogs/VexlorKitAboutBox.h"

#include "ui/icons/BundledIcon.h"
#include "ui/dialogs/VexlorKitTitlePicture.h"
#include "ui/dialogs/OuterPlacement.h"
#include "ui/text/ProgramNotices.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

// The box and its button as they were designed, before the notices.
constexpr QSize DesignedSize(473, 178);
constexpr QRect DesignedButton(199, 144, 75, 25);
// The notices: apart from the box's sides, from each other, and from the button.
constexpr int Margin = 8;
constexpr int NoticeSpacing = 2;
constexpr int ButtonGap = 8;

// A label of 19-pixel text centred in its designed box, in the theme's colour for
// text on a window. Where the desktop's font needs more width than the box gives,
// the box grows evenly on both sides, so the text stays whole and centred where it
// was designed to be.
QLabel *CentredLabel(const QString &text, const QRect &designed, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = QApplication::font();
    font.setPixelSize(19);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);

    const int needed = label->fontMetrics().horizontalAdvance(text) + 4;
    const int width = qMax(designed.width(), needed);
    const int left = designed.x() + (designed.width() - width) / 2;
    label->setGeometry(left, designed.y(), width, designed.height());
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                         | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About VexlorKit..."));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 457, 57);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The picture's own black, in every theme: it holds no text of the theme's.
    QPalette black = Panel1->palette();
    black.setColor(QPalette::Window, Qt::black);
    Panel1->setPalette(black);
    Panel1->setAutoFillBackground(true);

    ProgramIcon = new TitlePicture(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->move(11, 8);

    Version = CentredLabel(QStringLiteral("Version 1.1"), QRect(189, 72, 95, 24), this);
    Version->setObjectName(QStringLiteral("Version"));

    MakerLabel = CentredLabel(QStringLiteral("Made by the VexlorKit developers"),
                              QRect(86, 112, 302, 24), this);
    MakerLabel->setObjectName(QStringLiteral("MakerLabel"));

    // The notices the licence asks for, a line each at the desktop's font, where
    // the button stood; the button and the box's foot move down to make room.
    int top = DesignedButton.top();
    int widest = 0;
    for (const QString &text : {QStringLiteral("Copyright \u00a9 %1").arg(QLatin1String(CopyrightYearsAndHolder)),
                                QStringLiteral("This program comes with ABSOLUTELY NO WARRANTY."),
                                QStringLiteral("Licence: %1, %2").arg(QLatin1String(LicenceName),
                                                                       QLatin1String(LicenceAddress))}) {
        auto *notice = new QLabel(text, this);
        notice->setObjectName(QStringLiteral("NoticeLabel"));
        notice->setAlignment(Qt::AlignCenter);
        const QSize size = notice->sizeHint();
        notice->setGeometry(0, top, size.width(), size.height());
        Notices << notice;
        widest = std::max(widest, size.width());
        top += size.height() + NoticeSpacing;
    }

    BitBtn1 = new QPushButton(BundledIcon("ok"), QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    const QSize button = DesignedButton.size().expandedTo(BitBtn1->sizeHint());

    // As wide as designed, or as the widest notice needs at this font; what was
    // designed stays centred in the width.
    const int width = std::max(DesignedSize.width(), widest + 2 * Margin);
    const int shift = (width - DesignedSize.width()) / 2;
    for (QWidget *designed : {static_cast<QWidget *>(Panel1), static_cast<QWidget *>(Version),
                              static_cast<QWidget *>(MakerLabel)})
        designed->move(designed->pos() + QPoint(shift, 0));
    for (QLabel *notice : Notices)
        notice->setGeometry(Margin, notice->y(), width - 2 * Margin, notice->height());
    top += ButtonGap - NoticeSpacing;
    BitBtn1->setGeometry((width - button.width()) / 2, top, button.width(), button.height());
    setFixedSize(width, top + button.height() + DesignedSize.height() - DesignedButton.bottom() - 1);

    // Centred anew at every showing, frame included, on the screen of the owner's
    // window.
    new OuterPlacement(this, [this](const QMargins &frame) {
        const QScreen *screen = parentWidget() ? parentWidget()->window()->screen()
                                               : QGuiApplication::primaryScreen();
        QRect outer(QPoint(), size().grownBy(frame));
        outer.moveCenter(screen->availableGeometry().center());
        return outer;
    });
}
