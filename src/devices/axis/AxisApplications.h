/*
 * Holds one record per installed application and the XML handler that collects them. A caller
 * creates an AxisApplicationListHandler, passes the device's answer to parse, checks the result
 * and then reads applications(). The records are filled during parsing by startElement and live in
 * the handler's own list.
 */
#pragma once
// The installed camera applications of an Axis device, read from
// "/axis-cgi/applications/list.cgi".

#include "toolkit/core/LinkedList.h"
#include "toolkit/core/String.h"
#include "toolkit/system/XmlHandler.h"

namespace TkDevice
{

// A plain copyable value; the setters store what they are given without checking it.
class AxisApplication
{
public:
    AxisApplication() = default;
    AxisApplication(const AxisApplication &) = default;
    AxisApplication &operator=(const AxisApplication &) = default;
    virtual ~AxisApplication() = default;

    int id() const { return m_id; }
    void setId(int id) { m_id = id; }
    const TkCore::String &name() const { return m_name; }
    void setName(const TkCore::String &name) { m_name = name; }
    TkCore::String niceName() const { return m_niceName; }
    void setNiceName(const TkCore::String &name) { m_niceName = name; }
    const TkCore::String &vendor() const { return m_vendor; }
    void setVendor(const TkCore::String &vendor) { m_vendor = vendor; }
    const TkCore::String &version() const { return m_version; }
    void setVersion(const TkCore::String &version) { m_version = version; }
    bool isRunning() const { return m_running; }
    void setRunning(bool running) { m_running = running; }

private:
    // These defaults are what a caller sees for an attribute the device left out: id 0, empty
    // texts and not running.
    int m_id = 0;
    TkCore::String m_name = "";
    TkCore::String m_niceName = "";
    TkCore::String m_vendor = "";
    TkCore::String m_version = "";
    bool m_running = false;
};

class AxisApplicationListHandler : public TkCore::XmlDefaultHandler
{
public:
    AxisApplicationListHandler() = default;
    ~AxisApplicationListHandler() override = default;

    // Every "application" element, at any depth, in document order.
    void startElement(const TkCore::String &prefix, const TkCore::String &localName, const TkCore::String &qName,
                      const TkCore::XmlAttributes &attributes) override;
    // Refers to the handler's own list, so it must not be used after the handler is gone, and
    // changes made through it change the handler. Entries added before a fatal parse error are
    // still in it.
    TkCore::LinkedList<AxisApplication> &applications() { return m_applications; }

    // Parses one answer with a fresh reader; false on a fatal error.
    bool parse(const TkCore::String &answer);

private:
    TkCore::LinkedList<AxisApplication> m_applications;
};

} // namespace TkDevice
