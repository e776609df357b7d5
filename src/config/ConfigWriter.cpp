#include "config/ConfigWriter.h"

#include "app/paths/AppPaths.h"
#include "app/paths/ProgramDeviceList.h"
#include "app/paths/ProgramObjects.h"
#include "config/ConfigConstants.h"
#include "config/ConfigXmlText.h"
#include "config/DocumentSecurity.h"
#include "config/MapImageStaging.h"
#include "model/CycleStreamDevice.h"
#include "model/DeviceAction.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/Preferences.h"
#include "model/ServiceInfos.h"
#include "model/WindowGroup.h"
#include "records/RecordingExport.h"
#include "support/QStringCipher.h"
#include "support/RequestUrlSecrets.h"
#include "support/SecretSettings.h"
#include "support/TkQtConversions.h"
#include "toolkit/core/Properties.h"
#include "toolkit/system/HttpConnector.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <turbojpeg.h>

#include <memory>

namespace
{

// The sections of the document, in their order.
constexpr const char *SectionNames[] = {"preferences", "services",      "devices",        "mosaics",
                                        "cycles",      "window_groups", "device_actions", "map_images"};

QString text(const TkCore::String &value)
{
    return qStringFromTkString(value);
}

// Planar sizes the picture may take, as the image reader's limit says.
bool withinAllocationLimit(int width, int height)
{
    return width > 0 && height > 0 &&
           qint64(width) * height * 4 <= qint64(ConfigFormat::ImageAllocationLimitMiB) * 1024 * 1024;
}

QByteArray compressRgb(const unsigned char *pixels, int width, int pitch, int height)
{
    tjhandle encoder = tjInitCompress();
    if (!encoder)
        return {};
    unsigned char *out = nullptr;
    unsigned long outSize = 0;
    QByteArray jpeg;
    if (tjCompress2(encoder, pixels, width, pitch, height, TJPF_RGB, &out, &outSize, TJSAMP_420,
                    ConfigFormat::JpegQuality, 0) == 0)
        jpeg = QByteArray(reinterpret_cast<const char *>(out), qsizetype(outSize));
    tjFree(out);
    tjDestroy(encoder);
    return jpeg;
}

// A JPEG file is decoded by TurboJPEG into its own planes and encoded again
// from them (no colour conversion either way); other formats, and JPEG files
// in CMYK, go through the image reader.
QByteArray encodeJpeg(const QByteArray &bytes)
{
    const auto *source = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto sourceSize = static_cast<unsigned long>(bytes.size());
    tjhandle decoder = tjInitDecompress();
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (decoder && tjDecompressHeader3(decoder, source, sourceSize, &width, &height, &subsampling, &colorspace) == 0 &&
        colorspace != TJCS_CMYK && colorspace != TJCS_YCCK) {
        QByteArray jpeg;
        if (withinAllocationLimit(width, height)) {
            // Not zeroed: the decoder writes every byte.
            std::unique_ptr<unsigned char[]> planes(new unsigned char[tjBufSizeYUV2(width, 1, height, subsampling)]);
            tjhandle encoder = tjInitCompress();
            unsigned char *out = nullptr;
            unsigned long outSize = 0;
            if (encoder && tjDecompressToYUV2(decoder, source, sourceSize, planes.get(), width, 1, height, 0) == 0 &&
                tjCompressFromYUV(encoder, planes.get(), width, 1, height, subsampling, &out, &outSize,
                                  ConfigFormat::JpegQuality, 0) == 0)
                jpeg = QByteArray(reinterpret_cast<const char *>(out), qsizetype(outSize));
            tjFree(out);
            if (encoder)
                tjDestroy(encoder);
        }
        tjDestroy(decoder);
        return jpeg;
    }
    if (decoder)
        tjDestroy(decoder);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    applyMapImageAllocationLimit();
    QImageReader reader(&buffer);
    QImage image;
    if (!reader.read(&image) || image.isNull() || !withinAllocationLimit(image.width(), image.height()))
        return {};
    image = image.convertToFormat(QImage::Format_RGB888);
    return compressRgb(image.constBits(), image.width(), int(image.bytesPerLine()), image.height());
}

// A device's or a stream's position: both coordinates, as the database keeps it.
void writePosition(ConfigXmlText &out, double latitude, double longitude)
{
    out.attribute("pos_latitude", ConfigWriter::realText(latitude));
    out.attribute("pos_longitude", ConfigWriter::realText(longitude));
}

} // namespace

ConfigWriter::ConfigWriter(bool embedMapImages, bool includeRecordingExports, bool includeTrustEntries)
    : embedMapImages(embedMapImages), includeTrustEntries(includeTrustEntries)
{
    ConfigXmlText out;
    out.startElement("config");
    out.attribute("version", ConfigFormat::Version);
    using Section = void (ConfigWriter::*)(ConfigXmlText &);
    static constexpr Section sections[] = {&ConfigWriter::writePreferences,   &ConfigWriter::writeServices,
                                           &ConfigWriter::writeDevices,       &ConfigWriter::writeMosaics,
                                           &ConfigWriter::writeCycles,        &ConfigWriter::writeWindowGroups,
                                           &ConfigWriter::writeDeviceActions, &ConfigWriter::writeMapImages};
    for (size_t i = 0; i < std::size(sections); ++i) {
        out.startElement(SectionNames[i]);
        (this->*sections[i])(out);
        out.endElement();
    }
    if (includeRecordingExports) {
        out.startElement("recording_exports");
        writeRecordingExports(out);
        out.endElement();
    }
    out.endElement();
    m_text = out.take();
}

ConfigWriter::~ConfigWriter() = default;

QDomDocument ConfigWriter::getDocument() const
{
    if (!m_documentBuilt) {
        m_document.setContent(m_text);
        m_documentBuilt = true;
    }
    return m_document;
}

quint64 ConfigWriter::passwordKey()
{
    return SecretSettings::storedPasswordKey();
}

QString ConfigWriter::realText(double value)
{
    return QString::number(value, 'g', 16);
}

QString ConfigWriter::real32Text(float value)
{
    return QString::number(double(value), 'g', 6);
}

QString ConfigWriter::protocolText(int protocol)
{
    return text(IAccessProtocol::name(protocol));
}

QString ConfigWriter::encodeImageFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > ConfigFormat::MaxPictureBytes)
        return QString();
    const QByteArray bytes = file.readAll();
    const QByteArray jpeg = encodeJpeg(bytes);
    return jpeg.isEmpty() ? QString() : QString::fromLatin1(jpeg.toBase64());
}

void ConfigWriter::writePreferences(ConfigXmlText &out)
{
    const QSharedPointer<Preferences> preferences = getPreferences();
    QByteArray base64;
    if (preferences) {
        // One consistent state of the preferences, held until the text is made.
        preferences->lockForRead();
        TkCore::Properties properties = preferences->getProperties();
        preferences->unlock();
        if (!includeTrustEntries)
            DocumentSecurity::removeTrustEntries(properties);
        // Passwords leave the program only in the database's ciphered form.
        DocumentSecurity::cipherPasswordValues(properties);
        const TkCore::String lines = properties.toText(true);
        base64 = QByteArray::fromRawData(lines.c_str() ? lines.c_str() : "", lines.length()).toBase64();
    }
    out.startElement("properties");
    out.text(QString::fromLatin1(base64));
    out.endElement();
}

void ConfigWriter::writeServices(ConfigXmlText &out)
{
    const QSharedPointer<ServiceInfosList> services = getServiceInfosList();
    if (!services)
        return;
    QStringCipher cipher(passwordKey());
    for (const QSharedPointer<ServiceInfos> &service : *services) {
        if (!service)
            continue;
        out.startElement("service");
        out.attribute("id", service->getId());
        out.attribute("category", service->getCategory());
        out.attribute("hostport", int(service->getHostPort()));
        out.attribute("hostname", service->getHostname());
        if (!service->getAuthUser().isEmpty())
            out.attribute("authuser", service->getAuthUser());
        if (!service->getAuthPassword().isEmpty())
            out.attribute("authpassword", cipher.encryptToString(service->getAuthPassword()));
        out.endElement();
    }
}

void ConfigWriter::writeDevices(ConfigXmlText &out)
{
    const QSharedPointer<NamedDeviceList> devices = getNamedDeviceList();
    if (!devices)
        return;
    QStringCipher cipher(passwordKey());
    for (const QSharedPointer<NamedDevice> &device : *devices) {
        if (!device)
            continue;
        out.startElement("device");
        out.attribute("id", device->getId());
        if (!device->getName().isEmpty())
            out.attribute("name", device->getName());
        out.attribute("service_id", device->getServiceId());
        out.attribute("service_remote_id", device->getServiceRemoteId());
        out.attribute("category", device->getCategory());
        out.attribute("product_code", device->getProductId());
        // A device whose category or product the factory does not know has no
        // driver: its always-written access attributes are then empty or 0.
        const QSharedPointer<TkDevice::Device> driver = device->getDevice();
        out.attribute("access_protocol", driver ? protocolText(driver->accessProtocol()) : QString());
        out.attribute("access_port", driver ? driver->accessPort() : 0);
        out.attribute("access_hostname", driver ? text(driver->accessHostname()) : QString());
        out.attribute("access_protocol_loopback", driver ? protocolText(driver->accessProtocolLoopback()) : QString());
        // Crossed on purpose: readers of every version expect the port under
        // the host name's attribute and the host name under the port's.
        out.attribute("access_hostname_loopback", driver ? driver->accessPortLoopback() : 0);
        out.attribute("access_port_loopback", driver ? text(driver->accessHostnameLoopback()) : QString());
        if (driver) {
            if (!driver->accessUsername().isEmpty())
                out.attribute("access_username", text(driver->accessUsername()));
            if (!driver->accessPassword().isEmpty())
                out.attribute("access_password_crypted", cipher.encryptToString(text(driver->accessPassword())));
            if (!driver->accessInput().isEmpty())
                out.attribute("access_input", text(driver->accessInput()));
        }
        // Only when set, as for a stream: a device without one is written as before.
        if (device->hasPosition())
            writePosition(out, device->getLatitude(), device->getLongitude());
        if (const auto &streams = device->getStreams()) {
            for (const QSharedPointer<NamedStreamDevice> &stream : *streams) {
                if (!stream)
                    continue;
                out.startElement("stream");
                out.attribute("id", stream->getId());
                if (!stream->getName().isEmpty())
                    out.attribute("name", stream->getName());
                out.attribute("imported", stream->isImported() ? 1 : 0);
                out.attribute("type", stream->getType());
                const QSharedPointer<TkDevice::DeviceContext> context = stream->getDeviceContext();
                if (context) {
                    const TkCore::Frequency &rate = context->frameRate();
                    if (!rate.isNull())
                        out.attribute("stream_framerate", text(rate.toString()));
                    if (context->rotation() != 0)
                        out.attribute("stream_rotation", context->rotation());
                    const char *resolution = context->resolution().name();
                    if (resolution && *resolution)
                        out.attribute("stream_resolution", QString::fromUtf8(resolution));
                    if (!context->channelIds().isEmpty())
                        out.attribute("stream_channelid", text(context->channelIds().at(0)));
                    if (!context->requestUri().isEmpty()) {
                        // Its credentials only ciphered, apart: an older reader gets the URL without them.
                        const RequestUrlSecrets::Split url = RequestUrlSecrets::split(text(context->requestUri()));
                        if (!url.publicUrl.isEmpty())
                            out.attribute("stream_requesturl", url.publicUrl);
                        if (!url.secrets.isEmpty())
                            out.attribute("stream_credentials_crypted", cipher.encryptToString(url.secrets));
                    }
                }
                out.attribute("capacity_ptz", stream->getCapacityPtz());
                if (context && context->accessProtocol() != -1)
                    out.attribute("access_protocol", protocolText(context->accessProtocol()));
                if (context && context->accessPort() > 0)
                    out.attribute("access_port", context->accessPort());
                // What a stream is played and shown with beyond the attributes above, each only when set, so
                // that a stream without them is written as before and older readers pass over them.
                if (context && !context->codec().isEmpty())
                    out.attribute("stream_codec", text(context->codec()));
                if (context && context->accessOptions() != 0)
                    out.attribute("access_options", context->accessOptions());
                if (context && !context->videoCrop().isEmpty())
                    out.attribute("video_crop", text(context->videoCrop()));
                const QString imageParams = stream->getImageParams();
                if (!imageParams.isEmpty())
                    out.attribute("image_params", imageParams);
                if (stream->hasPosition())
                    writePosition(out, stream->getLatitude(), stream->getLongitude());
                out.endElement();
            }
        }
        if (const auto &programs = device->getPrograms()) {
            for (const QSharedPointer<NamedProgramDevice> &program : *programs) {
                if (!program)
                    continue;
                out.startElement("program");
                out.attribute("id", program->getId());
                if (!program->getName().isEmpty())
                    out.attribute("name", program->getName());
                out.attribute("remote_id", program->getRemoteId());
                out.attribute("enabled", program->isEnabled() ? 1 : 0);
                out.attribute("event_type", program->getEventType());
                out.attribute("triggerable", program->isTriggerable() ? 1 : 0);
                out.attribute("activate_state_changeable", program->isActivateStateChangeable() ? 1 : 0);
                out.attribute("imported", program->isImported() ? 1 : 0);
                out.endElement();
            }
        }
        out.endElement();
    }
}

void ConfigWriter::writeMosaics(ConfigXmlText &out)
{
    const QSharedPointer<MosaicMediaList> mosaics = getMosaicMediaList();
    if (!mosaics)
        return;
    for (const QSharedPointer<MosaicMedia> &mosaic : *mosaics) {
        if (!mosaic)
            continue;
        out.startElement("mosaic");
        out.attribute("id", mosaic->getId());
        out.attribute("name", mosaic->getName());
        out.attribute("pattern_id", mosaic->getPatternId());
        for (const MosaicMediaItem &cell : mosaic->getItems()) {
            out.startElement("stream");
            if (cell.getStream())
                out.attribute("id", cell.getStream()->getId());
            else if (cell.getMapImage())
                out.attribute("map_id", cell.getMapImage()->getId());
            else if (cell.getProgram())
                out.attribute("program_id", cell.getProgram()->getId());
            out.attribute("rank", int(cell.getRank()));
            out.endElement();
        }
        out.endElement();
    }
}

void ConfigWriter::writeCycles(ConfigXmlText &out)
{
    const QSharedPointer<CycleStreamDeviceList> cycles = getCycleStreamDeviceList();
    if (!cycles)
        return;
    for (const QSharedPointer<CycleStreamDevice> &cycle : *cycles) {
        if (!cycle)
            continue;
        out.startElement("cycle");
        out.attribute("id", cycle->getId());
        out.attribute("name", cycle->getName());
        out.attribute("delay", uint32_t(cycle->getDelay()));
        for (const CycleStreamDeviceItem &entry : cycle->getItems()) {
            out.startElement("item");
            if (entry.getMosaic()) {
                out.attribute("id", entry.getMosaic()->getId());
                out.attribute("type", CycleStreamDeviceItem::ItemTypeMosaic);
            } else if (entry.getStream()) {
                out.attribute("id", entry.getStream()->getId());
                out.attribute("type", CycleStreamDeviceItem::ItemTypeStream);
            }
            out.attribute("rank", int(entry.getRank()));
            out.endElement();
        }
        out.endElement();
    }
}

void ConfigWriter::writeWindowGroups(ConfigXmlText &out)
{
    const QSharedPointer<WindowGroupList> groups = getWindowGroupList();
    if (!groups)
        return;
    for (const QSharedPointer<WindowGroup> &group : *groups) {
        if (!group)
            continue;
        out.startElement("window_group");
        out.attribute("id", group->getId());
        out.attribute("name", group->getName());
        for (const QSharedPointer<WindowGroupItem> &window : group->getItems()) {
            if (!window)
                continue;
            out.startElement("item");
            if (window->getMosaic()) {
                out.attribute("id", window->getMosaic()->getId());
                out.attribute("type", ConfigFormat::WindowTypeMosaic);
            } else if (window->getStream()) {
                out.attribute("id", window->getStream()->getId());
                out.attribute("type", ConfigFormat::WindowTypeStream);
            } else if (window->getCycle()) {
                out.attribute("id", window->getCycle()->getId());
                out.attribute("type", ConfigFormat::WindowTypeCycle);
            } else if (window->getMapImage()) {
                out.attribute("id", window->getMapImage()->getId());
                out.attribute("type", ConfigFormat::WindowTypeMapImage);
            }
            out.attribute("x", window->getPosX());
            out.attribute("y", window->getPosY());
            out.attribute("width", window->getWidth());
            out.attribute("height", window->getHeight());
            out.attribute("fullscreen", int(window->getScreen()));
            out.attribute("rank", int(window->getRank()));
            out.endElement();
        }
        out.endElement();
    }
}

void ConfigWriter::writeDeviceActions(ConfigXmlText &out)
{
    const QSharedPointer<DeviceActionList> actions = getDeviceActionList();
    if (!actions)
        return;
    for (const QSharedPointer<DeviceAction> &action : *actions) {
        if (!action)
            continue;
        out.startElement("device_action");
        out.attribute("id", action->getId());
        out.attribute("custom_identifier", action->getCustomIdentifier());
        out.attribute("device_id", action->getDeviceId());
        out.attribute("event_type", action->getEventType());
        out.attribute("event_id", action->getEventId());
        out.attribute("action_type", action->getActionType());
        out.attribute("action_id", action->getActionId());
        out.endElement();
    }
}

void ConfigWriter::writeMapImages(ConfigXmlText &out)
{
    const QSharedPointer<MapImageList> maps = getMapImageList();
    if (!maps)
        return;
    for (const QSharedPointer<MapImage> &map : *maps) {
        if (!map)
            continue;
        out.startElement("map_image");
        out.attribute("id", map->getId());
        out.attribute("name", map->getName());
        out.attribute("type", map->getType());
        if (map->getType() == MapImage::TypeGeographic) {
            out.attribute("latitude", realText(map->getLatitude()));
            out.attribute("longitude", realText(map->getLongitude()));
            out.attribute("zoom", map->getZoom());
        } else if (map->getType() == MapImage::TypeImage && embedMapImages) {
            out.attribute("imagedata", encodeImageFile(getMapImageFilePath(map->getId())));
        }
        if (const auto &items = map->getItems()) {
            for (const QSharedPointer<MapImageItem> &item : *items) {
                if (!item)
                    continue;
                out.startElement("map_image_item");
                out.attribute("id", uint32_t(item->getId()));
                const QSharedPointer<MapImage> linked = item->getMapImage();
                if (item->getStream()) {
                    out.attribute("item_type", ConfigFormat::ItemTypeStream);
                    out.attribute("item_id", item->getStream()->getId());
                } else if (item->getDevice()) {
                    out.attribute("item_type", ConfigFormat::ItemTypeDevice);
                    out.attribute("item_id", item->getDevice()->getId());
                } else if (item->getMosaic()) {
                    out.attribute("item_type", ConfigFormat::ItemTypeMosaic);
                    out.attribute("item_id", item->getMosaic()->getId());
                } else if (item->getProgram()) {
                    out.attribute("item_type", ConfigFormat::ItemTypeProgram);
                    out.attribute("item_id", item->getProgram()->getId());
                } else if (linked) {
                    out.attribute("item_type", ConfigFormat::ItemTypeMapImage);
                    out.attribute("item_id", linked->getId());
                }
                out.attribute("pos_x", realText(item->getPosX()));
                out.attribute("pos_y", realText(item->getPosY()));
                out.attribute("direction", real32Text(item->getDirection()));
                out.attribute("radius", real32Text(item->getRadius()));
                out.attribute("angle", real32Text(item->getAngle()));
                out.attribute("pos_mode", item->getPosMode());
                out.endElement();
            }
        }
        out.endElement();
    }
}

void ConfigWriter::writeRecordingExports(ConfigXmlText &out)
{
    const QSharedPointer<RecordingExportList> exports = getRecordingExportList();
    if (!exports)
        return;
    for (const QSharedPointer<RecordingExport> &record : *exports) {
        if (!record)
            continue;
        out.startElement("recording_export");
        out.attribute("id", record->getId());
        // Time seconds are 64-bit, as the record keeps them (texts of 32-bit values read the same).
        out.attribute("datetime_added", record->getDateAdded());
        out.attribute("label", record->getLabel());
        out.attribute("datetime_begin", record->getBeginTime());
        out.attribute("datetime_end", record->getEndTime());
        out.attribute("datetime_done", record->getDateDone());
        out.attribute("status", record->getStatus());
        out.attribute("filesize", record->getFileSize());
        out.attribute("remote_id", record->getRemoteId());
        out.attribute("remote_stream_id", record->getRemoteStreamId());
        out.attribute("security_level", record->getSecurityLevel());
        out.attribute("remote_stream_name", record->getRemoteStreamName());
        out.attribute("download_status", record->getDownloadStatus());
        out.attribute("download_filesize", record->getDownloadedFileSize());
        out.attribute("download_filepath", record->getDownloadFilePath());
        out.attribute("download_progress", realText(record->getProgress()));
        out.attribute("download_stopped", record->isDownloadStopped() ? 1 : 0);
        out.attribute("device_uuid", record->getDeviceUuid());
        if (record->getDevice())
            out.attribute("device_id", record->getDevice()->getId());
        if (record->getStream())
            out.attribute("stream_id", record->getStream()->getId());
        out.endElement();
    }
}
