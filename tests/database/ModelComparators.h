/*
 * Compares two devices by recording one GoogleTest expectation per field, so a single run lists
 * the differing fields together. expectSameDevice is the entry point for a whole device: it checks
 * the device's own fields, passes the driver objects to expectSameDriver and hands each pair of
 * streams to expectSameStream. Fatal assertions stand where a later line would dereference a null
 * pointer; they leave only the function they are in.
 */
#pragma once
// Field-by-field comparison of configuration objects after a trip through the
// database; every round trip of the database tests goes through these.

#include "devices/model/Device.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "support/TkQtConversions.h"

#include <gtest/gtest.h>

namespace DbTest
{

inline QString text(const TkCore::String &s)
{
    return qStringFromTkString(s);
}

inline void expectSameDriver(const TkDevice::Device &a, const TkDevice::Device &b)
{
    EXPECT_EQ(text(a.accessHostname()), text(b.accessHostname()));
    EXPECT_EQ(a.accessProtocol(), b.accessProtocol());
    EXPECT_EQ(a.accessPort(), b.accessPort());
    EXPECT_EQ(text(a.accessHostnameLoopback()), text(b.accessHostnameLoopback()));
    EXPECT_EQ(a.accessProtocolLoopback(), b.accessProtocolLoopback());
    EXPECT_EQ(a.accessPortLoopback(), b.accessPortLoopback());
    EXPECT_EQ(text(a.accessInput()), text(b.accessInput()));
    EXPECT_EQ(text(a.accessUsername()), text(b.accessUsername()));
    EXPECT_EQ(text(a.accessPassword()), text(b.accessPassword()));
    // For a polymorphic class, typeid of a reference gives the dynamic type, so two different
    // driver classes with equal access values still fail.
    EXPECT_EQ(typeid(a), typeid(b));
}

inline void expectSameStream(const NamedStreamDevice &a, const NamedStreamDevice &b)
{
    // Adds the stream name to each failure below. When called from expectSameDevice, the device
    // name is shown as well.
    SCOPED_TRACE(a.getName().toStdString());
    EXPECT_EQ(a.getId(), b.getId());
    EXPECT_EQ(a.getName(), b.getName());
    EXPECT_EQ(a.getType(), b.getType());
    EXPECT_EQ(a.isImported(), b.isImported());
    EXPECT_EQ(a.getImageParams(), b.getImageParams());
    EXPECT_EQ(a.getCapacityPtz(), b.getCapacityPtz());
    EXPECT_EQ(a.hasPosition(), b.hasPosition());
    // A position present on one side only is already reported above, so the coordinates are read
    // only if both have one.
    if (a.hasPosition() && b.hasPosition()) {
        EXPECT_DOUBLE_EQ(a.getLatitude(), b.getLatitude());
        EXPECT_DOUBLE_EQ(a.getLongitude(), b.getLongitude());
    }
    const auto ca = a.getDeviceContext();
    const auto cb = b.getDeviceContext();
    ASSERT_TRUE(ca && cb);
    EXPECT_EQ(ca->frameRate().isNull(), cb->frameRate().isNull());
    if (!ca->frameRate().isNull()) {
        EXPECT_EQ(ca->frameRate().count(), cb->frameRate().count());
        EXPECT_EQ(ca->frameRate().unit(), cb->frameRate().unit());
    }
    EXPECT_EQ(ca->rotation(), cb->rotation());
    // name() can be a null pointer; it is turned into "", so a missing name equals an empty one.
    EXPECT_EQ(QString::fromLatin1(ca->resolution().name() ? ca->resolution().name() : ""),
              QString::fromLatin1(cb->resolution().name() ? cb->resolution().name() : ""));
    EXPECT_EQ(text(ca->codec()), text(cb->codec()));
    EXPECT_EQ(text(ca->channelId()), text(cb->channelId()));
    EXPECT_EQ(ca->channelIds().size(), cb->channelIds().size());
    EXPECT_EQ(text(ca->requestUri()), text(cb->requestUri()));
    EXPECT_EQ(ca->accessProtocol(), cb->accessProtocol());
    EXPECT_EQ(ca->accessPort(), cb->accessPort());
    EXPECT_EQ(ca->accessOptions(), cb->accessOptions());
    EXPECT_EQ(text(ca->videoCrop()), text(cb->videoCrop()));
}

inline void expectSameDevice(const NamedDevice &a, const NamedDevice &b)
{
    SCOPED_TRACE(a.getName().toStdString());
    EXPECT_EQ(a.getId(), b.getId());
    EXPECT_EQ(a.getName(), b.getName());
    EXPECT_EQ(a.getUuid(), b.getUuid());
    EXPECT_EQ(a.getCategory(), b.getCategory());
    EXPECT_EQ(a.getSubCategory(), b.getSubCategory());
    EXPECT_EQ(a.getProductId(), b.getProductId());
    EXPECT_EQ(a.getServiceId(), b.getServiceId());
    EXPECT_EQ(a.getServiceRemoteId(), b.getServiceRemoteId());
    EXPECT_EQ(a.hasPosition(), b.hasPosition());
    if (a.hasPosition() && b.hasPosition()) {
        EXPECT_DOUBLE_EQ(a.getLatitude(), b.getLatitude());
        EXPECT_DOUBLE_EQ(a.getLongitude(), b.getLongitude());
    }
    // Past this point both drivers are null or both are set, so testing one of them is enough
    // before dereferencing the two.
    ASSERT_EQ(a.getDevice().isNull(), b.getDevice().isNull());
    if (a.getDevice())
        expectSameDriver(*a.getDevice(), *b.getDevice());
    const auto sa = a.getStreams();
    const auto sb = b.getStreams();
    // A null list counts as empty. If sa has entries, equal sizes also prove that sb is not null,
    // which the loop relies on.
    ASSERT_EQ(sa ? sa->size() : 0, sb ? sb->size() : 0);
    // Streams load ordered by channel: matched by identifier.
    for (qsizetype i = 0; sa && i < sa->size(); ++i) {
        const auto other = sb->getById(sa->at(i)->getId());
        // Stops before the dereference below and prints the id that was not found.
        ASSERT_TRUE(other) << sa->at(i)->getId();
        expectSameStream(*sa->at(i), *other);
    }
}

} // namespace DbTest
