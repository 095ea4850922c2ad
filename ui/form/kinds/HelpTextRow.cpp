// Everything about lines of explanation on a page, in one place.
#include "ui/form/kinds/HelpTextRow.h"

#include "ui/form/FormMetrics.h"
#include "ui/form/RowParts.h"

#include <QFontMetrics>
#include <QPlainTextEdit>

namespace Form {

namespace {

// The room around the lines inside their box.
constexpr int DocumentMargin = 4;

// Text that lies on the page: the page shows through it, so its text takes the
// theme's colour for text on a window rather than the one for text in a field,
// also when the desktop's theme changes while it shows.
class PageText final : public QPlainTextEdit {
public:
    PageText()
    {
        viewport()->setAutoFillBackground(false);
        FollowTheme();
    }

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

    // Every line whole, at the window's font.
    QSize Need(int, const FormMetrics &metrics) const override
    {
        const QFontMetrics font(metrics.Font());
        int widest = 0;
        for (const char *line : row_.lines)
            widest = std::max(widest, font.horizontalAdvance(QString::fromLatin1(line)));
        const int lines = int(row_.lines.size());
        return {widest + 2 * DocumentMargin + 2, lines * font.lineSpacing() + 2 * DocumentMargin + 2};
    }

    std::unique_ptr<BoundControl> Build(int, const FormMetrics &metrics) const override
    {
        auto *text = Named(new PageText, row_.name);
        // The window's font from the start: lines laid out at another font would
        // leave the box scrolled.
        text->setFont(metrics.Font());
        text->setReadOnly(true);
        text->setLineWrapMode(QPlainTextEdit::NoWrap);
        for (const char *line : row_.lines)
            text->appendPlainText(QString::fromLatin1(line));
        text->document()->setDocumentMargin(DocumentMargin);
        text->setFrameShape(QFrame::NoFrame);
        text->setFocusPolicy(Qt::NoFocus);
        text->setTextInteractionFlags(Qt::NoTextInteraction);
        text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        const QSize need = Need(0, metrics);
        text->setMinimumWidth(need.width());
        text->setFixedHeight(need.height());
        return std::make_unique<HelpTextControl>(text);
    }
};

} // namespace

std::shared_ptr<const ControlRow> HelpText(HelpTextRow row)
{
    return std::make_shared<HelpTextKind>(std::move(row));
}

} // namespace Form
