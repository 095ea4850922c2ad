// Everything about drop-down lists, in one place.
#include "ComboBoxRow.h"

#include "FormMetrics.h"
#include "RowParts.h"
#include "TVexlor.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace Form {

namespace {

class ComboBoxControl final : public BoundControl {
public:
    ComboBoxControl(const ComboBoxSpec &spec, QComboBox *box, QWidget *holder)
        : BoundControl(holder), spec_(spec), box_(box)
    {
    }

    // Only the user's pick raises activated: a refresh from the record commits nothing.
    void Wire(const FormHooks &hooks) override
    {
        QObject::connect(box_, &QComboBox::activated, box_, [this, change = hooks.change] {
            change([this](TVexlor &record) { (record.*spec_.set)(spec_.toSetting(box_->currentIndex())); });
        });
    }

    void Refresh(const TVexlor &record) override { box_->setCurrentIndex(spec_.toIndex(record.*spec_.value)); }
    void AddToFocusOrder(std::vector<QWidget *> &order) const override { order.push_back(box_); }

private:
    const ComboBoxSpec &spec_;
    QComboBox *box_;
};

class ComboBoxRow final : public ControlRow {
public:
    explicit ComboBoxRow(ComboBoxSpec spec) : spec_(std::move(spec)) {}

    QString LeftCaption() const override { return QString::fromLatin1(spec_.caption); }
    bool GrowsWide() const override { return true; }
    QSize Need(int captionWidth, const FormMetrics &metrics) const override
    {
        const int width = metrics.ComboBoxSize(spec_.items).width();
        return spec_.caption ? FieldRowNeed(spec_.names.panel != nullptr, captionWidth, width, metrics)
                             : QSize(width, metrics.RowHeight());
    }

    // Its own least width is its longest item's: a list never cuts an item.
    std::unique_ptr<BoundControl> Build(int captionWidth, const FormMetrics &metrics) const override
    {
        auto *box = Named(new QComboBox, spec_.names.box);
        for (const char *item : spec_.items)
            box->addItem(QString::fromLatin1(item));
        box->setCurrentIndex(-1);
        box->setFixedHeight(metrics.RowHeight());
        if (!spec_.caption)
            return std::make_unique<ComboBoxControl>(spec_, box, box);
        QWidget *holder = RowHolder(spec_.names.panel);
        QHBoxLayout *layout = RowLayout(holder, spec_.names.panel != nullptr);
        layout->addWidget(LeftCaptionLabel(LeftCaption(), captionWidth, box));
        layout->addWidget(box, 1);
        return std::make_unique<ComboBoxControl>(spec_, box, holder);
    }

private:
    const ComboBoxSpec spec_;
};

} // namespace

std::shared_ptr<const ControlRow> ComboBoxField(ComboBoxSpec spec)
{
    return std::make_shared<ComboBoxRow>(std::move(spec));
}

} // namespace Form
