#pragma once
// The fake recording server's cash-register answers for the search tests and
// the cash benchmark: a list of six events of stream 11, ten seconds apart,
// and the detail route answering each event by its id (routes of
// tests/peers/http_peer.py, matched on the exact query).

#include "support/devices/DevicePeer.h"

#include <string>
#include <vector>

namespace SearchCashRoutes
{

inline constexpr const char kCashListPath[] = "/service/cash/list_events";
inline constexpr const char kCashShowPath[] = "/service/cash/show_event";

// One cash event of the fake: listed with a type, its detail answered with
// another type (0: an empty list), a status and a delay.
struct CashRoute {
    int id;
    int listedType;
    int answeredType;
    int status;
    int delayMs;
    const char *title;
};
inline constexpr CashRoute kCash[] = {
    {1, 2, 2, 200, 0, "Drawer one"},            // a drawer opening
    {2, 3, 3, 200, 0, "Ticket two"},            // a ticket
    {3, 2, 2, 200, 1000, "Drawer late"},        // answered after a second
    {4, 2, 2, 500, 0, "Drawer failing"},        // a server error
    {5, 2, 3, 200, 0, "Ticket as drawer"},      // an answer of another type
    {6, 2, 0, 200, 0, "Drawer without detail"}, // an empty list
};

// The raw query the client sends for an event.
inline std::string detailQuery(const CashRoute &route)
{
    return "event_id=" + std::to_string(route.id) + "&type_event=" + std::to_string(route.listedType);
}

// The cash search's answer: every event of the table, the first at begin + 10 s.
inline std::string listAnswer(long long begin)
{
    std::string list = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cash_events>";
    for (const CashRoute &route : kCash)
        list += "<cash_event type_event=\"" + std::to_string(route.listedType) + "\" id=\"" + std::to_string(route.id) +
                "\" stream_id=\"11\"><time_event>" + std::to_string(begin + 10 * route.id) + ",0</time_event><title>" +
                route.title + "</title></cash_event>";
    return list + "</cash_events>";
}

// The detail routes, one per event of the table.
inline std::vector<std::string> detailRoutes()
{
    std::vector<std::string> routes;
    for (const CashRoute &route : kCash) {
        std::string body = "<cash_events/>";
        if (route.answeredType > 0)
            body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cash_events><cash_event type_event=\"" +
                   std::to_string(route.answeredType) + "\" id=\"" + std::to_string(route.id) +
                   "\" stream_id=\"11\"><title>" + route.title +
                   "</title><ticket_line id=\"1\"><definition>soap</definition><total_price>2</total_price>"
                   "</ticket_line></cash_event></cash_events>";
        routes.push_back(std::string("{\"path\":\"") + kCashShowPath + "\",\"query\":\"" + detailQuery(route) +
                         "\",\"status\":" + std::to_string(route.status) +
                         ",\"headers\":{\"Content-Type\":\"application/xml\"},\"delay_ms\":" +
                         std::to_string(route.delayMs) + ",\"body\":" + DeviceTest::DevicePeer::quoted(body) + "}");
    }
    return routes;
}

} // namespace SearchCashRoutes
