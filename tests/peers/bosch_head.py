"""Fake PTZ head of a Bosch camera for tests/peers/http_peer.py.

A route {"path": "/rcp.xml", "bosch_head": {...}} answers the PTZ pass-through
command (0x09a5, WRITE, payload "0x" and hexadecimal digits) from a head it
keeps in the route: "pan", "tilt", "zoom" (positions), "bitmap" (list of 32-bit
occupancy groups, bit k of group i being preset 8 i + k - 1), "names" ({preset
number as decimal text: name}). Moves, presets and names written by the client
change the head; reads answer from it. Any other command answers "err".
"""
import urllib.parse

HEADER = "0x81 00 06 01 12 "  # twelve characters once the blanks are gone


def reply(value):
    return ("<rcp><command><hex>0x09a5</hex></command><result><str>%s</str></result></rcp>" % value).encode()


def error():
    return b"<rcp><result><err>0x0b</err></result></rcp>"


def signed(text):
    value = int(text, 16)
    if len(text) > 4 and value >= 1 << 31:
        value -= 1 << 32
    return value


def preset_bit(number):
    group = (number + 1) // 8
    return group, number + 1 - 8 * group


def answer(head, query):
    items = urllib.parse.parse_qs(query, keep_blank_values=True)
    if items.get("command", [""])[0] != "0x09a5":
        return error()
    payload = items.get("payload", [""])[0]
    if not payload.startswith("0x"):
        return error()
    message = payload[2:]
    axes = {"12": "pan", "13": "tilt", "14": "zoom"}
    if message.startswith("81000601") and message[8:10] in axes:
        axis = axes[message[8:10]]
        if message[10:12] == "01":
            return reply(HEADER + "%04X" % (head.get(axis, 0) & 0xFFFF))
        if message[10:12] == "03":
            head[axis] = signed(message[12:])
            return reply("")
    if message.startswith("800006011085"):
        head["continuous"] = message[12:]
        return reply("")
    if message == "810006200082":
        groups = "".join("%08X" % group for group in head.get("bitmap", []))
        return reply(HEADER + groups)
    if message.startswith("80000201B0800705"):
        head["recall2"] = int(message[16:], 16)
        return reply("")
    if message.startswith("8100062") and len(message) >= 12:
        number = int(message[7:9], 16)
        rest = message[9:]
        bitmap = head.setdefault("bitmap", [0])
        names = head.setdefault("names", {})
        if rest == "101":
            head["recall1"] = number
            return reply("")
        if rest == "080":
            group, bit = preset_bit(number)
            while len(bitmap) <= group:
                bitmap.append(0)
            bitmap[group] |= 1 << bit
            return reply("")
        if rest.startswith("203"):
            words = rest[3:]
            name = bytes(int(words[at + 2:at + 4], 16) for at in range(0, len(words) - 3, 4))
            names[str(number)] = name.decode("utf-8", "replace")
            return reply("")
        if rest == "201":
            name = names.get(str(number), "").encode("utf-8")
            words = " ".join("00%02X" % byte for byte in name)
            return reply("0x8100062%02X2 " % number + words + " 0000")
        if rest == "7030001":
            group, bit = preset_bit(number)
            if group < len(bitmap):
                bitmap[group] &= ~(1 << bit)
            names.pop(str(number), None)
            return reply("")
    return error()
