#pragma once

// The stand-in's request-head parser has no header of its own yet: it is local
// to the server's source file and only reached through a socket, so this
// target compiles that file in. Once the parser stands alone (bytes in, a
// parsed head or a refusal out), include its header here instead.
#include "HttpServer.cpp"

namespace pellory::fuzz {
using StandInHead = marrowby::ParsedHead;
inline bool parseStandInHead(const QByteArray& head, StandInHead& out) { return marrowby::parseHead(head, out); }
} // namespace pellory::fuzz
