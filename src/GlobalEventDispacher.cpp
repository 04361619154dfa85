/*
 * Creates the shared channel on the first call to instance() and returns the same pointer from
 * then on.
 */
#include "GlobalEventDispacher.h"

namespace tc {

struct GlobalEventDispacher::Token {};

GlobalEventDispacher::GlobalEventDispacher(const Token&) {}

const std::shared_ptr<GlobalEventDispacher>& GlobalEventDispacher::instance() {
    static const std::shared_ptr<GlobalEventDispacher> channel = std::make_shared<GlobalEventDispacher>(Token{});
    return channel;
}

}  // namespace tc
