#pragma once
// Writes the program's configuration (the program-wide preferences and model
// lists) as the configuration document. The constructor builds the whole
// text; toText() is what the export and the user-session save write (UTF-8,
// LF line ends, attributes in a fixed order, so that equal configurations give
// equal bytes); getDocument() gives the same document as a DOM tree.

#include <QByteArray>
#include <QDomDocument>
#include <QString>

#include <cstdint>

class ConfigXmlText;

class ConfigWriter
{
public:
    ConfigWriter(bool embedMapImages, bool includeRecordingExports);
    ~ConfigWriter();
    ConfigWriter(const ConfigWriter &) = delete;
    ConfigWriter &operator=(const ConfigWriter &) = delete;

    // The document text: UTF-8 without byte-order mark, LF line ends.
    const QByteArray &toText() const { return m_text; }
    // The same document as a tree; every call gives a handle on one tree,
    // which stays valid after the writer is gone.
    QDomDocument getDocument() const;

    // The picture file as Base64 text of a JPEG encoding (the encoder's default
    // quality); empty when the file cannot be read as a picture.
    static QString encodeImageFile(const QString &path);

    // The configuration-file password key (settings-backed, with its built-in default).
    static quint64 passwordKey();

    // Numbers as the file writes them: 16 significant digits, and for a 32-bit float 6.
    static QString realText(double value);
    static QString real32Text(float value);
    // The name of an access-protocol code; empty for a code outside the table.
    static QString protocolText(int protocol);

private:
    void writePreferences(ConfigXmlText &out);
    void writeServices(ConfigXmlText &out);
    void writeDevices(ConfigXmlText &out);
    void writeMosaics(ConfigXmlText &out);
    void writeCycles(ConfigXmlText &out);
    void writeWindowGroups(ConfigXmlText &out);
    void writeDeviceActions(ConfigXmlText &out);
    void writeMapImages(ConfigXmlText &out);
    void writeRecordingExports(ConfigXmlText &out);

    bool embedMapImages;
    QByteArray m_text;
    mutable QDomDocument m_document;
    mutable bool m_documentBuilt = false;
};
