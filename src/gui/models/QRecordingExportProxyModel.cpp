/*
 * Turns rows of recording exports into the texts, icons and alignments of nine columns. A view
 * asks data(), which finds the row's item, takes its export and, for display texts, also the local
 * export that carries the download state. Rows without an export and roles not handled here go to
 * the base class through baseData(). The helpers for sizes and icon names are static and keep no
 * state.
 */
#include "gui/models/QRecordingExportProxyModel.h"

#include "app/texts/TsHelper.h"
#include "gui/models/ModelDateText.h"
#include "gui/models/QRecordingExportItem.h"
#include "gui/widgets/icons/QIconFallbackLoader.h"
#include "model/NamedStreamDevice.h"
#include "toolkit/core/BytesTool.h"

QRecordingExportProxyModel::QRecordingExportProxyModel(QObject *parent) : QColumnProxyModel(ColumnCount, parent) {}

// A negative size counts as 0; cast directly, -1 would become 18446744073709551615 bytes. The unit
// is chosen from the whole byte count first, then the count is converted to that unit as a double.
QString QRecordingExportProxyModel::sizeText(int64_t bytes)
{
    const uint64_t count = bytes < 0 ? 0 : uint64_t(bytes);
    const int unit = TkCore::BytesTool::bestUnit(count, TkCore::BytesTool::UnitBytes, TkCore::BytesTool::Family1000);
    const double value = TkCore::BytesTool::convertUnit(double(count), TkCore::BytesTool::UnitBytes, unit);
    // getByteSizeText writes the number with QString::number: C locale digits.
    return TsHelper::getByteSizeText(value, unit);
}

QString QRecordingExportProxyModel::securityIconName(int level)
{
    if (level == 1)
        return QStringLiteral("lock-open");
    if (level == 2 || level == 3)
        return QStringLiteral("lock");
    return QStringLiteral("question");
}

QVariant QRecordingExportProxyModel::data(const QModelIndex &index, int role) const
{
    // A null item or one of another type makes the cast yield null, so own stays empty and the
    // base class answers.
    auto *item = dynamic_cast<QRecordingExportItem *>(rowItem(index));
    const QSharedPointer<RecordingExport> own = item ? item->getRecordingExport() : QSharedPointer<RecordingExport>();
    if (!own)
        return baseData(index, role);
    const int column = index.column();
    if (role == Qt::TextAlignmentRole)
        return column == 2 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    if (role == Qt::DecorationRole && column == 0)
        return QIconFallbackLoader::icon(securityIconName(own->getSecurityLevel()), QIcon());
    if (role != Qt::DisplayRole)
        return baseData(index, role);
    const QSharedPointer<RecordingExport> local = item->getLocalExport();
    switch (column) {
    case 0:
        return QVariant();
    case 1:
        return ModelDateText::local(tr("%m/%d/%Y %H:%M"), own->getDateAdded());
    case 2:
        return own->getLabel();
    case 3: {
        const QSharedPointer<NamedStreamDevice> stream = own->getStream();
        return stream ? TsHelper::getStreamTitle(stream) : own->getRemoteStreamName();
    }
    case 4:
        return ModelDateText::local(tr("%m/%d/%Y %H:%M:%S"), own->getBeginTime());
    case 5:
        return ModelDateText::local(tr("%m/%d/%Y %H:%M:%S"), own->getEndTime());
    case 6: {
        // Length of the period in seconds, formatted as UTC so that no local offset is added: 3725
        // seconds give 01h02m05s. An end at or before the begin gives an empty text.
        const int64_t seconds = own->getEndTime() - own->getBeginTime();
        return seconds <= 0 ? QString() : ModelDateText::utc(tr("%Hh%Mm%Ss"), seconds);
    }
    case 7:
        // Once a local export exists, its download state replaces the extraction state. Every case
        // of the inner switch returns, so the switch below it runs only without a local export.
        if (local) {
            switch (local->getDownloadStatus()) {
            case RecordingExport::DownloadWaiting:
                return tr("Waiting for download");
            case RecordingExport::DownloadRunning:
                return tr("Downloading (%0%)").arg(QString::number(local->getProgress(), 'f', 2));
            case RecordingExport::DownloadDone:
                return tr("Downloaded");
            case RecordingExport::DownloadStopped:
                return tr("Download stopped");
            default:
                return tr("Download error");
            }
        }
        switch (own->getStatus()) {
        case RecordingExport::StatusWaiting:
            return tr("Waiting for extraction");
        case RecordingExport::StatusProcessing:
            return tr("Extracting (%0%)").arg(QString::number(own->getProgress(), 'f', 2));
        case RecordingExport::StatusDone:
            return tr("Extracted");
        default:
            return tr("Extraction error");
        }
    case 8:
        // With a local export, the bytes fetched and the total; otherwise the size appears only
        // once the extraction is done.
        if (local)
            return tr("%0/%1").arg(sizeText(local->getDownloadedFileSize()), sizeText(local->getFileSize()));
        return own->getStatus() == RecordingExport::StatusDone ? sizeText(own->getFileSize()) : QString();
    default:
        return baseData(index, role);
    }
}
