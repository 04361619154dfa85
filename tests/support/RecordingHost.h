#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace test {

// A host for tests: records every call of its service function (with the virtual time), answers
// per request name, and can call back the callbacks it was given, as a real host does later.
class RecordingHost {
public:
    struct Request {
        std::string name;
        eng::Value data;
        double time = 0;
    };
    using Answer = std::function<eng::Value(const eng::Value& data)>;

    RecordingHost();
    ~RecordingHost();  // takes itself out of the slot
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    // Puts the service function into the host slot now, or at a virtual time of the frame loop.
    void install();
    void installAt(double ms);
    void uninstall();
    bool installed() const;

    void answer(const std::string& name, eng::Value value);
    void answer(const std::string& name, Answer fn);
    // The service function throws while it handles this request.
    void failOn(const std::string& name);

    const std::vector<Request>& requests() const;
    std::vector<std::string> names() const;
    std::vector<Request> requestsNamed(const std::string& name) const;
    int count(const std::string& name) const;
    // The newest request of that name (throws when there is none).
    const Request& last(const std::string& name) const;
    void clear();

    // Calls the "handler" callback of the newest request of that name, as the host would.
    eng::Value callBack(const std::string& name, const eng::ValueList& args = {});

private:
    struct State;
    std::shared_ptr<State> _state;
};

}  // namespace test
