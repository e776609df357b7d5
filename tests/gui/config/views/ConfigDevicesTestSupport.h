#pragma once
// What the tests of the devices page share: a page with a recording handler,
// the rows of a form layout as the operator sees them, and widgets by name.

#include "gui/config/views/QConfigDevices.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ConfigDevicesTest
{

// Every call of the page into its controller, in order.
class RecordingHandler : public QConfigDevicesHandler
{
public:
    void addDeviceTypeChosen(int formType) override { calls.push_back("type " + std::to_string(formType)); }
    void resetFormCache() override { calls.push_back("reset"); }
    std::vector<std::string> calls;
};

struct FormRow {
    QString caption;
    QWidget *field = nullptr;
    bool visible = false;
};

// The rows of the form layout installed on a container.
inline std::vector<FormRow> formRows(const QWidget *container)
{
    std::vector<FormRow> rows;
    auto *form = qobject_cast<QFormLayout *>(container->layout());
    if (!form) {
        ADD_FAILURE() << container->objectName().toStdString() << " has no form layout";
        return rows;
    }
    for (int row = 0; row < form->rowCount(); ++row) {
        FormRow r;
        if (QLayoutItem *label = form->itemAt(row, QFormLayout::LabelRole)) {
            if (auto *caption = qobject_cast<QLabel *>(label->widget()))
                r.caption = caption->text();
        }
        if (QLayoutItem *field = form->itemAt(row, QFormLayout::FieldRole))
            r.field = field->widget();
        r.visible = r.field && !r.field->isHidden();
        rows.push_back(r);
    }
    return rows;
}

inline QStringList captionsOf(const std::vector<FormRow> &rows)
{
    QStringList captions;
    for (const FormRow &row : rows)
        captions << row.caption;
    return captions;
}

// The names of the row widgets, in order.
inline QStringList fieldsOf(const std::vector<FormRow> &rows)
{
    QStringList names;
    for (const FormRow &row : rows)
        names << (row.field ? row.field->objectName() : QStringLiteral("(none)"));
    return names;
}

inline bool allVisible(const std::vector<FormRow> &rows)
{
    for (const FormRow &row : rows) {
        if (!row.visible)
            return false;
    }
    return true;
}

// Labels among the container's children that no row of its layout holds and
// that are not hidden: captions left behind by a rebuild.
inline QStringList strayLabels(const QWidget *container)
{
    QStringList stray;
    const QLayout *layout = container->layout();
    for (QLabel *label : container->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        if (!label->isHidden() && (!layout || layout->indexOf(label) < 0))
            stray << label->text();
    }
    return stray;
}

inline void fillCombo(QComboBox *combo, const QList<std::pair<QString, QVariant>> &items)
{
    combo->clear();
    for (const auto &[text, data] : items)
        combo->addItem(text, data);
}

class PageTest : public ::testing::Test
{
protected:
    static constexpr const char *Organisation = "Talvenor Test";

    void SetUp() override
    {
        savedOrganisation = QCoreApplication::organizationName();
        QCoreApplication::setOrganizationName(QString::fromLatin1(Organisation));
        page = std::make_unique<QConfigDevices>();
        page->setHandler(&handler);
    }
    void TearDown() override
    {
        page.reset();
        QCoreApplication::setOrganizationName(savedOrganisation);
    }

    template <typename W = QWidget> W *child(const char *name) const
    {
        W *widget = page->findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << "no widget " << name;
        return widget;
    }
    std::vector<FormRow> rowsOf(const char *container) const { return formRows(child(container)); }
    QStringList captions(const char *container) const { return captionsOf(rowsOf(container)); }
    // Shows page 1 to edit an item of the form type: every row set rebuilt, no reset.
    void rebuild(int formType, int pageNumber = QConfigDevices::PageDevice)
    {
        page->showForm(pageNumber, false, false, formType, false);
    }
    // Whether the form is marked modified (Save and Cancel enabled).
    bool modified() const { return page->saveButton()->isEnabled() && page->cancelButton()->isEnabled(); }

    RecordingHandler handler;
    std::unique_ptr<QConfigDevices> page;
    QString savedOrganisation;
};

} // namespace ConfigDevicesTest
