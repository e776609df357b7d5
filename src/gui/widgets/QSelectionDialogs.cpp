#include "gui/widgets/QSelectionDialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

QItemSelectionDialog::QItemSelectionDialog(QWidget *parent)
    : QDialog(parent, Qt::WindowFlags()), m_list(new QListWidget(this)), m_label(new QLabel(this))
{
    auto *layout = new QVBoxLayout;
    setLayout(layout);
    layout->addWidget(m_label);
    layout->addWidget(m_list);
    layout->addStretch();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QItemSelectionDialog::~QItemSelectionDialog() = default;

void QItemSelectionDialog::setCheckable(bool checkable)
{
    m_checkable = checkable;
}

void QItemSelectionDialog::setText(const QString &text)
{
    m_label->setText(text);
}

void QItemSelectionDialog::addItem(const QString &text, const QVariant &value)
{
    auto *item = new QListWidgetItem(text);
    if (m_checkable) {
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Checked);
    } else {
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    item->setData(Qt::UserRole, value);
    m_list->addItem(item);
    if (!m_checkable && m_list->count() == 1)
        item->setSelected(true);
}

QList<QVariant> QItemSelectionDialog::selectedValues() const
{
    QList<QVariant> values;
    for (int row = 0; row < m_list->count(); ++row) {
        const QListWidgetItem *item = m_list->item(row);
        // Partly checked entries are left out.
        const bool chosen = m_checkable ? item->data(Qt::CheckStateRole).toInt() == Qt::Checked : item->isSelected();
        if (chosen)
            values.append(item->data(Qt::UserRole));
    }
    return values;
}

QTimedMessageBox::QTimedMessageBox(int seconds, QMessageBox::Icon icon, const QString &title, const QString &text,
                                   QMessageBox::StandardButtons buttons, QWidget *parent)
    : QTimedMessageBox(
          seconds, icon, title, [text](int left) { return text.arg(left); }, buttons, parent)
{
}

QTimedMessageBox::QTimedMessageBox(int seconds, QMessageBox::Icon icon, const QString &title, const SecondsText &text,
                                   QMessageBox::StandardButtons buttons, QWidget *parent)
    : QMessageBox(icon, title, text(seconds), buttons, parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      m_text(text), m_remaining(seconds)
{
    m_timer.setInterval(TvDialogs::kTickMsecs);
    connect(&m_timer, &QTimer::timeout, this, &QTimedMessageBox::tick);
}

QTimedMessageBox::~QTimedMessageBox() = default;

void QTimedMessageBox::showEvent(QShowEvent *event)
{
    QMessageBox::showEvent(event);
    tick();
    m_timer.start();
}

void QTimedMessageBox::tick()
{
    --m_remaining;
    if (m_remaining < 0) {
        m_timer.stop();
        accept();
        return;
    }
    setText(m_text(m_remaining));
}

QProgressDialogStoppableNotifier::QProgressDialogStoppableNotifier(QProgressDialog *dialog, QObject *parent)
    : QStoppableNotifier(nullptr, parent), m_dialog(dialog)
{
    // Recorded before the request goes on, for the jobs that start later.
    connect(dialog, &QProgressDialog::canceled, this, [this] { m_canceled = true; });
    connect(dialog, &QDialog::finished, this, [this] { m_canceled = true; });
    connect(dialog, &QProgressDialog::canceled, this, &QStoppableNotifier::aboutToStop);
    connect(dialog, &QDialog::finished, this, &QStoppableNotifier::aboutToStop);
}

QProgressDialogStoppableNotifier::~QProgressDialogStoppableNotifier() = default;

void QProgressDialogStoppableNotifier::setValue(int value)
{
    if (m_dialog)
        m_dialog->setValue(value);
}

bool QProgressDialogStoppableNotifier::wasCanceled() const
{
    return m_canceled;
}

QBoxInputGate::QBoxInputGate(QWidget *box) : m_box(box)
{
    qApp->installEventFilter(this);
}

QBoxInputGate::~QBoxInputGate()
{
    qApp->removeEventFilter(this);
}

bool QBoxInputGate::insideBox(const QObject *object) const
{
    const auto inside = [object](const QWidget *box) {
        if (!box)
            return false;
        // A window system event first reaches the box's native window, then its widgets.
        const QWindow *boxWindow = box->windowHandle();
        for (const QObject *o = object; o; o = o->parent())
            if (o == box || (boxWindow && o == boxWindow))
                return true;
        return false;
    };
    return inside(m_box) ||
           std::any_of(m_opened.begin(), m_opened.end(), [&](const QPointer<QWidget> &box) { return inside(box); });
}

bool QBoxInputGate::eventFilter(QObject *watched, QEvent *event)
{
    // Every event of the GUI thread passes here: the type is all that is looked at first.
    switch (event->type()) {
    case QEvent::Show:
        // A modal window the program opens during the wait runs a loop of its own, which the wait cannot end before
        // it is answered. Each window opened from one that takes input (a list's popup, a box) is kept too: its
        // native window, which its input reaches first, has no parent leading back.
        if (!event->spontaneous() && watched->isWidgetType()) {
            auto *window = static_cast<QWidget *>(watched);
            if (window->isWindow() && (window->isModal() || insideBox(window)) && !m_opened.contains(window))
                m_opened.append(window);
        }
        return false;
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        break;
    case QEvent::Close:
        // A close the program asks for itself goes on; the window manager's does not. Only the
        // widget's own close event tells them apart (its native window gets both as spontaneous).
        if (!watched->isWidgetType() || !event->spontaneous() || insideBox(watched))
            return false;
        event->ignore();
        return true;
    default:
        if (!event->isInputEvent())
            return false;
        break;
    }
    return !insideBox(watched);
}
