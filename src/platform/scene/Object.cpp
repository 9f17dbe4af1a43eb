/*
 * Gives each object, new or copied, its own life token and the next id from one process-wide count
 * that starts at 1.
 */
#include "platform/scene/Object.h"

namespace ws {
namespace {

uint64_t nextInstanceId() {
    static uint64_t next = 0;
    return ++next;
}

std::shared_ptr<const char> newToken() { return std::make_shared<const char>('\0'); }

}  // namespace

Object::Object() : token_(newToken()), id_(nextInstanceId()) {}

Object::Object(const Object& other) : token_(newToken()), name_(other.name_), id_(nextInstanceId()) {}

Object::~Object() = default;

}  // namespace ws
