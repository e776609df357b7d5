/*
 * Shows preferences as editable key and value cells whose texts live in a shared Property, not in
 * the items. The model builds rows whose cells point to one Property, and the proxy answers data()
 * from it and writes edits back to it. Secret values are replaced on the way out, and setData()
 * has to match what data() gives the editor.
 */
#include "gui/models/QPreferenceModel.h"

#include "support/TkQtConversions.h"

Property::Property(const TkCore::String &key, const TkCore::String &value) : m_key(key), m_value(value) {}

Property::~Property() = default;

QString Property::getKeyString() const
{
    return qStringFromTkString(m_key);
}

QString Property::getValueString() const
{
    return qStringFromTkString(m_value);
}

QPreferenceItem::QPreferenceItem(const QSharedPointer<Property> &property) : m_property(property) {}

QPreferenceItem::~QPreferenceItem() = default;

QPreferenceModel::QPreferenceModel(QObject *parent) : QStandardItemModel(parent) {}

Qt::ItemFlags QPreferenceModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags base = QStandardItemModel::flags(index);
    // Only the key column loses its editable flag; the other columns keep what the item allows.
    return index.column() == 0 ? (base & ~Qt::ItemIsEditable) : base;
}

void QPreferenceModel::appendPropertyRow(QStandardItem *item)
{
    auto *first = dynamic_cast<QPreferenceItem *>(item);
    // An item of another class is not added, so it stays with the caller; added items belong to
    // the model.
    if (!first)
        return;
    QList<QStandardItem *> row{first};
    // The column count must be set beforehand: with 2 columns one partner cell is added, with 0 or
    // 1 the row holds the key cell alone.
    for (int c = 1; c < columnCount(); ++c)
        row << new QPreferenceItem(first->getProperty());
    appendRow(row);
}

const QString QPreferenceProxyModel::SecretMask = QStringLiteral("********");

const QStringList &QPreferenceProxyModel::secretKeys()
{
    // A new password preference must be listed here, or its value is shown in plain text. Whole
    // keys are compared, case-sensitively: "settings.security.password" does not cover
    // "settings.security.password.exit".
    static const QStringList keys{
        QStringLiteral("settings.database.password"),
        QStringLiteral("settings.screencast.ftp.password"),
        QStringLiteral("settings.security.password"),
        QStringLiteral("settings.security.password.startup"),
        QStringLiteral("settings.security.password.preference"),
        QStringLiteral("settings.security.password.exit"),
    };
    return keys;
}

bool QPreferenceProxyModel::isSecretKey(const QString &key)
{
    return secretKeys().contains(key);
}

QPreferenceProxyModel::QPreferenceProxyModel(QObject *parent) : QSortFilterProxyModel(parent) {}

void QPreferenceProxyModel::setSourceModel(QAbstractItemModel *source)
{
    // Set before the base call, whose model reset makes views ask for data() at once. A source
    // that is not a QStandardItemModel leaves it null, and the base class then answers for the
    // cells.
    m_source = qobject_cast<QStandardItemModel *>(source);
    QSortFilterProxyModel::setSourceModel(source);
}

QSharedPointer<Property> QPreferenceProxyModel::propertyAt(const QModelIndex &proxyIndex) const
{
    if (!m_source || !proxyIndex.isValid())
        return {};
    auto *item = dynamic_cast<QPreferenceItem *>(m_source->itemFromIndex(mapToSource(proxyIndex)));
    return item ? item->getProperty() : QSharedPointer<Property>();
}

QVariant QPreferenceProxyModel::data(const QModelIndex &index, int role) const
{
    const QSharedPointer<Property> property = propertyAt(index);
    if (!property)
        return QSortFilterProxyModel::data(index, role);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignVCenter);
    const bool secret = index.column() == 1 && isSecretKey(property->getKeyString());
    // The mask has a fixed length, so it tells that a secret is set but not how long it is.
    if (secret && (role == Qt::DisplayRole || role == Qt::ToolTipRole))
        return property->getValueString().isEmpty() ? QString() : SecretMask;
    if (secret && role == Qt::EditRole)
        return QString();
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (index.column() == 0)
            return property->getKeyString();
        if (index.column() == 1)
            return property->getValueString();
    }
    return QSortFilterProxyModel::data(index, role);
}

bool QPreferenceProxyModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The Property is written before the base call, because that call can emit dataChanged() and
    // views then read the cell back from the Property.
    if (const QSharedPointer<Property> property = propertyAt(index)) {
        const QString text = value.toString();
        if (index.column() == 0) {
            property->setKey(tkStringFromUtf8(text));
        } else if (index.column() == 1) {
            // The editor of a secret starts empty: leaving it so keeps the secret.
            if (!(text.isEmpty() && isSecretKey(property->getKeyString())))
                property->setValue(tkStringFromUtf8(text));
        }
    }
    return QSortFilterProxyModel::setData(index, value, role);
}
