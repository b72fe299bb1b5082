#pragma once

// The engine client's answer reader has no header of its own yet: it is local
// to the exchange's source file, so this target compiles that file in. Once
// the reader has a header, include that here instead; the target only needs
// feed(bytes), closed(), state(), hasHead(), answer() and takeBody().
#include "engine/client/RawHttpExchange.cpp"

namespace pellory::fuzz {
using AnswerReader = pellory::engine::detail::AnswerReader;
} // namespace pellory::fuzz
