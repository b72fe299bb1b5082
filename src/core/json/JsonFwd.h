#pragma once

// Forward declarations for headers that only name the JSON decoding helper.
namespace pellory::json {
class Value;
class Object;
class DecodeError;
class EncodeError;
class ObjectWriter;
} // namespace pellory::json
