// Everything about paragraphs of explanation on a page, in one place.
#include "ui/form/kinds/HelpTextRow.h"

#include "ui/form/FormMetrics.h"
#include "ui/form/RowParts.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextLayout>

#include <cmath>

namespace Form {

namespace {

// The room around the lines inside their box.
constexpr int DocumentMargin = 4;
// The width it asks for, in average characters: where the page has more, it takes
// it, and the paragraph wraps into fewer lines.
constexpr int AskedColumns = 40;

// The height of the text laid out as the paragraph's box lays it out (line by
// line, the leading included, within the margins), in a box that wide.
int WrappedHeight(const QString &text, const QFont &font, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(width - 2 * DocumentMargin);
        height += line.height() + (line.leading() < 0 ? std::ceil(line.leading()) : 0);
    }
    layout.endLayout();
    return int(std::ceil(height)) + 2 * DocumentMargin;
}

int AskedWidth(const QFont &font)
{
    return AskedColumns * QFontMetrics(font).averageCharWidth() + 2 * DocumentMargin;
}

// Text that lies on the page: the page shows through it, so its text takes the
// theme's colour for text on a window rather than the one for text in a field,
// also when the desktop's theme changes while it shows. Its height follows the
// width it is given.
class PageText final : public QPlainTextEdit {
public:
    PageText()
    {
        viewport()->setAutoFillBackground(false);
        FollowTheme();
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return WrappedHeight(toPlainText(), font(), width); }
    QSize sizeHint() const override
    {
        const int width = AskedWidth(font());
        return {width, heightForWidth(width)};
    }
    // No narrower than it asks to be: on a page that has that, it never scrolls.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::PaletteChange)
            FollowTheme();
        QPlainTextEdit::changeEvent(event);
    }

private:
    // Setting what the theme already gives changes nothing, and raises no
    // further change.
    void FollowTheme()
    {
        QPalette own = palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            own.setBrush(group, QPalette::Text, own.brush(group, QPalette::WindowText));
        setPalette(own);
    }
};

class HelpTextControl final : public BoundControl {
public:
    using BoundControl::BoundControl;

    void Wire(const FormHooks &) override {}
    void Refresh(const TVexlor &) override {}
    void AddToFocusOrder(std::vector<QWidget *> &) const override {}
};

class HelpTextKind final : public RowOf<HelpTextRow> {
public:
    using RowOf::RowOf;

    bool GrowsWide() const override { return true; }

    // The width it asks for, and its wrapped lines there, at the window's font.
    QSize Need(int, const FormMetrics &metrics) const override
    {
        const int width = AskedWidth(metrics.Font());
        return {width, WrappedHeight(QString::fromLatin1(row_.text), metrics.Font(), width)};
    }

    std::unique_ptr<BoundControl> Build(int, const FormMetrics &metrics) const override
    {
        auto *text = Named(new PageText, row_.name);
        // The window's font from the start: lines laid out at another font would
        // leave the box scrolled.
        text->setFont(metrics.Font());
        text->setReadOnly(true);
        text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        text->setPlainText(QString::fromLatin1(row_.text));
        text->document()->setDocumentMargin(DocumentMargin);
        text->setFrameShape(QFrame::NoFrame);
        text->setFocusPolicy(Qt::NoFocus);
        text->setTextInteractionFlags(Qt::NoTextInteraction);
        text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return std::make_unique<HelpTextControl>(text);
    }
};

} // namespace

std::shared_ptr<const ControlRow> HelpText(HelpTextRow row)
{
    return std::make_shared<HelpTextKind>(std::move(row));
}

} // namespace Form
