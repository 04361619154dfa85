/*
 * Keeps the list of screens and the root's children in step. A pop, or a push onto a list that
 * already has an entry, starts two slides at once, one for the screen that leaves and one for the
 * screen that arrives. The other ways out of the list take an entry off the root directly. The
 * root is looked up anew on each call, and without it a push or pop does nothing.
 */
#include "game/uistack/UIStackBase.h"

#include <algorithm>

#include "game/uistack/PushUIBase.h"

namespace tc {

UIStackBase::UIStackBase(eng::Container& root) : _root(&root) {}

eng::ContainerPtr UIStackBase::root() const {
    eng::Container* root = _root.get();
    return root ? std::static_pointer_cast<eng::Container>(root->pin()) : nullptr;
}

eng::Container* UIStackBase::liveRoot() const { return _root.get(); }

void UIStackBase::takeOutOfRoot(const PushUIBasePtr& entry) {
    if (eng::Container* r = liveRoot(); r && entry->parentRaw() == r) r->removeChild(entry);
}

void UIStackBase::push(const PushUIBasePtr& entry, StackCallback callback) {
    if (!entry) return;
    eng::Container* r = liveRoot();
    if (!r) return;
    entry->_uiStack = this;
    _uiStack.push_back(entry);
    r->addChild(entry);
    // The first entry has nothing to slide over: it is shown as it is and the callback is not run.
    if (_uiStack.size() < 2) return;
    PushUIBasePtr below = _uiStack[_uiStack.size() - 2];
    entry->pushFromRight(std::move(callback));
    below->popToLeft();
}

PushUIBasePtr UIStackBase::pop(int count, StackCallback callback) {
    // One entry must stay: with 3 entries, pop(2) works, while pop(3) returns null and changes
    // nothing.
    if (count < 1 || _uiStack.size() < static_cast<std::size_t>(count) + 1) return nullptr;
    eng::Container* r = liveRoot();
    if (!r) return nullptr;
    PushUIBasePtr top = _uiStack.back();
    _uiStack.pop_back();
    top->popToRight();
    for (int i = 1; i < count; ++i) {
        PushUIBasePtr skipped = _uiStack.back();
        _uiStack.pop_back();
        takeOutOfRoot(skipped);
    }
    PushUIBasePtr uncovered = _uiStack.back();
    r->addChild(uncovered);  // a move within the root: the screen is not started again
    uncovered->pushFromLeft(std::move(callback));
    return top;
}

void UIStackBase::splice(int start, unsigned deleteCount) {
    int n = length();
    // A negative start counts from the end: of 5 entries, -2 means index 3, and -9 is held at 0.
    if (start < 0) start = std::max(0, n + start);
    if (start >= n || deleteCount == 0) return;
    auto first = _uiStack.begin() + start;
    auto last = first + std::min<std::ptrdiff_t>(deleteCount, n - start);
    // Copied out first, so the list is already final when the entries leave the root.
    std::vector<PushUIBasePtr> dropped(first, last);
    _uiStack.erase(first, last);
    for (auto& e : dropped) takeOutOfRoot(e);
}

void UIStackBase::clean(bool flag) {
    int n = length() - (flag ? 1 : 0);
    for (int i = 0; i < n && !_uiStack.empty(); ++i) {
        PushUIBasePtr bottom = _uiStack.front();
        _uiStack.erase(_uiStack.begin());
        takeOutOfRoot(bottom);
    }
}

}  // namespace tc
